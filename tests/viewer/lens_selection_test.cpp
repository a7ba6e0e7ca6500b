// The lens selection on the demo document: prescriptions for both eyes, a
// lens and coatings chosen by designation or by code, the prices of the
// chosen price field per side and the sums, the combination rules' error
// marks, and the frame that shows it all. The expected prices were worked
// out by hand from the demo's price lines and are cross-checked against the
// container generator's own record of them.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/root/designer_base_object.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "model/core/data_object.h"
#include "rm2_generator/rm2_generator.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "viewer/lens_selection/comparison_list_frame.h"
#include "viewer/lens_selection/lens_selection_frame.h"
#include "viewer/lens_selection/lens_selection_model.h"
#include "settings/viewer_ini.h"

#include "base/controls/error_color.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/num_edit.h"
#include "base/controls/sph_cyl_edit.h"
#include "base/exceptions.h"
#include "base/controls/message_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::named;
using testsupport::TempDir;

// The demo document as the build makes it (two price pages).
class LensSelectionOnDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sDir = new TempDir;
        DemoDocumentOptions o;
        o.PricePages = 2;
        BuildDemoDocument(o, sDir->file(QStringLiteral("demo.kvg")));
        Rm2GeneratorOptions r;
        r.Lenses = o.Lenses;
        r.Coatings = o.Coatings;
        r.Seed = o.Seed;
        sRecord = new Rm2GeneratedRecord(Rm2GenerateRecord(r));
    }
    static void TearDownTestSuite()
    {
        delete sDir;
        delete sRecord;
    }
    void SetUp() override
    {
        ASSERT_TRUE(fDoc.open(sDir->file(QStringLiteral("demo.kvg"))));
        // "Preisanzeige": purchase prices (field 1 is the list purchase price).
        fDoc.setPriceKind(dpEK);
    }
    QByteArray ModelXml()
    {
        DocumentAccess::root(fDoc).Vyn6Dataobject().SetProgrammVersion(QStringLiteral("6.0.0"));
        return DocumentAccess::root(fDoc).Vyn6Dataobject().XmlBytes();
    }

    static TempDir* sDir;
    static Rm2GeneratedRecord* sRecord;
    PriceListDocument fDoc;
};
TempDir* LensSelectionOnDemo::sDir = nullptr;
Rm2GeneratedRecord* LensSelectionOnDemo::sRecord = nullptr;

// EK5001 "Einstärken Basis 1.5 Ø 65-80" (plastic, single vision), diameters 65 to
// 80; the coatings A00006 "Entspiegelung Easy Clean 6", F00001
// "Kantenfilter 1", L00001 "Polarisierend 1".
void ChooseDemoSelection(LensSelectionModel& m)
{
    m.Initialise();
    m.SetRefraktion(lsRechts, -2, -1, 0);
    m.SetRefraktion(lsLinks, 1.5, 0, 0);
    m.SetGlasEdv(QStringLiteral("EK5001"));
    m.SetCoatingName(lsVerguetung, QStringLiteral("Entspiegelung Easy Clean 6"));
    m.SetCoatingCode(lsFarbe, QStringLiteral("F00001"));
    m.SetCoatingName(lsOption1, QStringLiteral("Polarisierend 1"));
}

} // namespace

TEST_F(LensSelectionOnDemo, BothEyesGiveTheHandWorkedPricesAndSums)
{
    const QByteArray lBefore = ModelXml();
    LensSelectionModel m(fDoc);
    ChooseDemoSelection(m);
    m.SetFassungspreis(89);
    m.SetSonstigesPreis(10.5);

    EXPECT_EQ(m.GlasName(), QStringLiteral("Einstärken Basis 1.5 Ø 65-80"));
    EXPECT_EQ(m.Coating(lsVerguetung).Code, QStringLiteral("A00006"));
    EXPECT_EQ(m.Coating(lsFarbe).Name, QStringLiteral("Kantenfilter 1"));
    EXPECT_EQ(m.Side(lsRechts).DurchmesserText(), QStringLiteral("65"));
    EXPECT_EQ(m.Side(lsLinks).Durchmesser, (QStringList{QStringLiteral("65"), QStringLiteral("70"),
                                                         QStringLiteral("75"), QStringLiteral("80")}));
    // Right: toric lens 13.70 + 42.10 + 14.80 + 51.50 = 122.10.
    // Left: spherical lens 11.70 + 42.10 + 14.80 + 51.50 = 120.10.
    const std::array<double, 6> lRight = {13.70, 42.10, 14.80, 51.50, 0, 0};
    const std::array<double, 6> lLeft = {11.70, 42.10, 14.80, 51.50, 0, 0};
    for (int p = 0; p < 6; ++p) {
        EXPECT_NEAR(m.Side(lsRechts).Preise[p], lRight[p], 1e-9) << p;
        EXPECT_NEAR(m.Side(lsLinks).Preise[p], lLeft[p], 1e-9) << p;
    }
    EXPECT_NEAR(m.SummeRechts(), 122.10, 1e-9);
    EXPECT_NEAR(m.SummeLinks(), 120.10, 1e-9);
    EXPECT_NEAR(m.SummeRL(), 242.20, 1e-9);
    // With frame 89.00 and other costs 10.50.
    EXPECT_NEAR(m.SummeGesamt(), 341.70, 1e-9);
    EXPECT_TRUE(m.Info().isEmpty());

    // The container's own record gives the same prices.
    EXPECT_NEAR(*sRecord->ExpectedLensPrice(QStringLiteral("EK5001"), Tvyn6Durchmesser::Create(65, 0, false), -2, -1),
                13.70, 1e-9);
    EXPECT_NEAR(*sRecord->ExpectedCoatingPrice(QStringLiteral("A00006"), QStringLiteral("EK5001"), bstTorisch), 42.10,
                1e-9);

    // Asking changed nothing in the document.
    EXPECT_EQ(ModelXml(), lBefore);
}

TEST_F(LensSelectionOnDemo, TableOfLensesCoatingsAndPrescriptions)
{
    struct Case {
        const char* Name;
        const char* Glas;
        double SphR, CylR, SphL;
        std::array<const char*, 3> Codes;  // Vergütung, Farbe, Option 1
        bool FarbeAngeboten;                // F00001 among the Farbe choices
        double SummeR, SummeL;
        std::array<bool, 3> Fehler;
    };
    const Case lCases[] = {
        // 13.70 + 42.10 + 14.80 + 51.50 and 11.70 + the same coatings.
        {"EK5001 toric right", "EK5001", -2, -1, 1.5, {"A00006", "F00001", "L00001"}, true, 122.10, 120.10,
         {false, false, false}},
        // The lens price of a spherical right eye: 11.70.
        {"EK5001 spherical", "EK5001", -2, 0, 1.5, {"A00006", "", ""}, true, 53.80, 53.80, {false, false, false}},
        // EK6001 18.90 on both eyes; its rules do not deliver the tints.
        {"EK6001", "EK6001", -2, -1, 1.5, {"A00006", "", "L00002"}, false, 112.50, 112.50, {false, false, false}},
        // Two anti-reflection coatings are refused together.
        {"EK6001 two coatings", "EK6001", -2, -1, 1.5, {"A00006", "", "A00009"}, false, 18.90 + 42.10 + 29.80,
         18.90 + 42.10 + 29.80, {true, false, true}},
    };
    LensSelectionModel m(fDoc);
    m.Initialise();
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        m.SetRefraktion(lsRechts, c.SphR, c.CylR, 0);
        m.SetRefraktion(lsLinks, c.SphL, 0, 0);
        m.SetGlasEdv(QString::fromLatin1(c.Glas));
        EXPECT_EQ(m.Coating(lsFarbe).Namen.contains(QStringLiteral("Kantenfilter 1")), c.FarbeAngeboten);
        for (int i = 0; i < 3; ++i)
            m.SetCoatingCode(LensSelectionCoating(i), QString::fromLatin1(c.Codes[size_t(i)]));
        EXPECT_NEAR(m.SummeRechts(), c.SummeR, 1e-9);
        EXPECT_NEAR(m.SummeLinks(), c.SummeL, 1e-9);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m.Coating(LensSelectionCoating(i)).Fehler, c.Fehler[size_t(i)]) << i;
    }
}

TEST_F(LensSelectionOnDemo, EachPriceFieldPricesByItsOwnDesignation)
{
    LensSelectionModel m(fDoc);
    ChooseDemoSelection(m);
    ASSERT_EQ(m.PreisfeldNamen(), (QStringList{QStringLiteral("Einkaufspreis"), QStringLiteral("Verkaufspreis")}));
    for (int lField : {1, 2}) {
        SCOPED_TRACE(lField);
        m.SetPreisfeld(m.PreisfeldNamen()[lField - 1]);
        EXPECT_EQ(m.PreisbezeichnungsId(), lField);
        const double lLens =
            *sRecord->ExpectedLensPrice(QStringLiteral("EK5001"), Tvyn6Durchmesser::Create(65, 0, false), 1.5, 0, lField);
        double lCoatings = 0;
        for (const char* c : {"A00006", "F00001", "L00001"})
            lCoatings += *sRecord->ExpectedCoatingPrice(QString::fromLatin1(c), QStringLiteral("EK5001"),
                                                        bstSphaerisch, lField);
        EXPECT_NEAR(m.SummeLinks(), lLens + lCoatings, 1e-9);
    }
}

TEST_F(LensSelectionOnDemo, SidesDiametersAndUnknownCodes)
{
    LensSelectionModel m(fDoc);
    ChooseDemoSelection(m);

    // Without a right lens the right side counts nothing.
    m.SetGlasVorhanden(lsRechts, false);
    EXPECT_EQ(m.SummeRechts(), 0);
    EXPECT_NEAR(m.SummeRL(), 120.10, 1e-9);
    m.SetGlasVorhanden(lsRechts, true);

    // Min-DM: the first diameter that reaches it; beyond every diameter none
    // is chosen and the lens has no price on that side.
    m.SetMinDm(lsLinks, 72);
    EXPECT_EQ(m.Side(lsLinks).DurchmesserText(), QStringLiteral("75"));
    m.SetMinDm(lsLinks, 85);
    EXPECT_EQ(m.Side(lsLinks).DurchmesserIndex, -1);
    EXPECT_EQ(m.Side(lsLinks).Preise[0], 0);
    EXPECT_NEAR(m.SummeLinks(), 42.10 + 14.80 + 51.50, 1e-9);

    // A typed price counts in the sums until the next computation.
    m.SetPreis(lsRechts, 0, 20);
    EXPECT_NEAR(m.SummeRechts(), 128.40, 1e-9);

    // An unknown lens code: no name, no diameters, no coatings, prices 0.
    m.SetGlasEdv(QStringLiteral("XX999"));
    EXPECT_EQ(m.GlasEdv(), QStringLiteral("XX999"));
    EXPECT_TRUE(m.GlasName().isEmpty());
    EXPECT_TRUE(m.Side(lsRechts).Durchmesser.isEmpty());
    EXPECT_EQ(m.Coating(lsVerguetung).Namen, QStringList{QString()});
    EXPECT_EQ(m.SummeRL(), 0);

    // A code of a lens outside the type filter adds its designation.
    m.SetTyp(QStringLiteral("Kunststoff Bifo"));
    ASSERT_FALSE(m.GlasNamen().contains(QStringLiteral("Einstärken Basis 1.5 Ø 65-80")));
    m.SetGlasEdv(QStringLiteral("EK5001"));
    EXPECT_TRUE(m.GlasNamen().contains(QStringLiteral("Einstärken Basis 1.5 Ø 65-80")));
    EXPECT_EQ(m.GlasName(), QStringLiteral("Einstärken Basis 1.5 Ø 65-80"));
    // An unknown coating code costs nothing.
    m.SetCoatingCode(lsOption2, QStringLiteral("ZZZ"));
    EXPECT_EQ(m.Side(lsRechts).Preise[1 + lsOption2], 0);
}

// A prescription change computes the prices anew as the full computation
// does: prices typed on either side give way to the computed ones, also
// where the change only recomputes one side.
TEST_F(LensSelectionOnDemo, PrescriptionChangeReplacesTypedPricesOnBothSides)
{
    LensSelectionModel m(fDoc);
    ChooseDemoSelection(m);
    const auto lRight = m.Side(lsRechts).Preise;
    const auto lLeft = m.Side(lsLinks).Preise;

    m.SetPreis(lsRechts, 1, 99);
    m.SetPreis(lsLinks, 0, 99);
    m.SetPreis(lsLinks, 2, 99);
    // Same sphere again and the same cylinder kind on the right.
    m.SetRefraktion(lsRechts, -2, -1, 0);
    EXPECT_EQ(m.Side(lsRechts).Preise, lRight);
    EXPECT_EQ(m.Side(lsLinks).Preise, lLeft);
    EXPECT_NEAR(m.SummeRL(), 242.20, 1e-9);

    m.SetPreis(lsRechts, 3, 99);
    m.SetDurchmesserIndex(lsLinks, 0);
    EXPECT_EQ(m.Side(lsRechts).Preise, lRight);
    m.SetPreis(lsLinks, 1, 99);
    m.SetMinDm(lsRechts, 0);
    EXPECT_EQ(m.Side(lsLinks).Preise, lLeft);
}

TEST_F(LensSelectionOnDemo, CombinationRulesMarkTheCoatingsInError)
{
    LensSelectionModel m(fDoc);
    m.Initialise();
    m.SetGlasEdv(QStringLiteral("EK5001"));
    // Coatings the rules refuse with this lens are not offered.
    EXPECT_FALSE(m.BeschNichtLieferbar().isEmpty());
    for (const QString& n : m.BeschNichtLieferbar())
        EXPECT_FALSE(m.Coating(lsVerguetung).Namen.contains(n)) << n.toStdString();

    struct Case {
        const char* Name;
        QStringList Codes;  // Vergütung, Farbe, Option 1
        std::array<bool, 3> Fehler;
    };
    const Case lCases[] = {
        {"allowed", {QStringLiteral("A00006"), QStringLiteral("F00001"), QStringLiteral("L00001")}, {false, false, false}},
        // A rule of the lens family refuses the tint F00002 alone ...
        {"refused tint", {QString(), QStringLiteral("F00002"), QString()}, {false, true, false}},
        // ... but allows it with an anti-reflection coating.
        {"tint with coating", {QStringLiteral("A00006"), QStringLiteral("F00002"), QString()}, {false, false, false}},
        // Two anti-reflection coatings exclude each other.
        {"two coatings", {QStringLiteral("A00006"), QString(), QStringLiteral("A00009")}, {true, false, true}},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        for (int i = 0; i < 3; ++i)
            m.SetCoatingCode(LensSelectionCoating(i), c.Codes[i]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m.Coating(LensSelectionCoating(i)).Fehler, c.Fehler[size_t(i)]) << i;
    }
}

TEST_F(LensSelectionOnDemo, CoatingsARuleDemandsAreAskedFor)
{
    // A rule that delivers the lens only with the coating S00001 ("Übergröße 1").
    Tvyn6DataRm2Kombination* r = DocumentAccess::root(fDoc).Vyn6Dataobject().KombinationsListe()->AddKombination();
    r->SetData(QStringLiteral("EK5001"), koNurLieferbar, QStringLiteral("S00001"), QString(), QString(), QString(),
               LensCatalogue(fDoc).firstAddressKey());
    LensSelectionModel m(fDoc);
    m.Initialise();
    m.SetGlasEdv(QStringLiteral("EK5001"));
    m.SetCoatingCode(lsVerguetung, QStringLiteral("A00006"));
    EXPECT_EQ(m.Info(), QStringLiteral("Bitte wählen Sie:\nÜbergröße 1"));
    // With the demanded coating alone the rule is met.
    m.SetCoatingCode(lsVerguetung, QString());
    m.SetCoatingCode(lsOption1, QStringLiteral("S00001"));
    EXPECT_TRUE(m.Info().isEmpty()) << m.Info().toStdString();
}

TEST_F(LensSelectionOnDemo, ResetClearsThePrescriptionAndTheLens)
{
    LensSelectionModel m(fDoc);
    ChooseDemoSelection(m);
    m.SetFassungspreis(50);
    m.SetMinDm(lsRechts, 70);
    m.Reset();
    EXPECT_EQ(m.Side(lsRechts).Sph, 0);
    EXPECT_EQ(m.Side(lsRechts).Cyl, 0);
    EXPECT_EQ(m.Side(lsRechts).MinDm, 0);
    EXPECT_EQ(m.Fassungspreis(), 0);
    EXPECT_TRUE(m.GlasEdv().isEmpty());
    EXPECT_EQ(m.SummeGesamt(), 0);
}

// --- the frame -------------------------------------------------------------

class LensSelectionFrameTest : public LensSelectionOnDemo {
protected:
    TempDir fIniDir;
    TVyn6ViewerIni fIni{fIniDir.path()};
};

// The frame fills when it is first shown or used, not when it is made; a
// document opened while it is hidden is shown when the frame is shown again.
TEST_F(LensSelectionFrameTest, FillsWhenFirstShownAndAgainAfterADocumentOpenedWhileHidden)
{
    TFrameGlasauswahl f(fDoc, fIni);
    auto* lGlas = named<QComboBox>(f, "CbGlas");
    auto* lGlasEdv = named<QLineEdit>(f, "EdGlasEDV");
    f.CalcAll();  // nothing to calculate before the frame filled
    EXPECT_EQ(lGlas->count(), 0);
    f.show();
    const int lLenses = lGlas->count();
    EXPECT_GT(lLenses, 1);
    lGlas->setCurrentText(QStringLiteral("Einstärken Basis 1.5 Ø 65-80"));
    EXPECT_EQ(lGlasEdv->text(), QStringLiteral("EK5001"));

    f.hide();
    DemoDocumentOptions o;
    o.Lenses = 10;
    const QString lOther = fIniDir.file(QStringLiteral("other.kvg"));
    BuildDemoDocument(o, lOther);
    ASSERT_TRUE(fDoc.open(lOther));
    EXPECT_EQ(lGlas->count(), lLenses);  // hidden: not yet refilled
    f.show();
    EXPECT_LT(lGlas->count(), lLenses);
    EXPECT_GT(lGlas->count(), 1);
    EXPECT_TRUE(lGlasEdv->text().isEmpty());

    // The model handed out is filled as well.
    TFrameGlasauswahl g(fDoc, fIni);
    EXPECT_EQ(g.Model().GlasNamen().size(), lGlas->count());
}

TEST_F(LensSelectionFrameTest, CodeAndBoxesFollowEachOtherAndShowTheSums)
{
    TFrameGlasauswahl f(fDoc, fIni);
    f.resize(1200, 800);
    f.show();
    auto* lGlas = named<QComboBox>(f, "CbGlas");
    auto* lGlasEdv = named<QLineEdit>(f, "EdGlasEDV");
    auto* lTint = named<QComboBox>(f, "tintCombo");
    auto* lTintCode = named<QLineEdit>(f, "tintCodeEdit");
    auto* lCoating = named<QComboBox>(f, "coatingCombo");
    auto* lLeftSphere = named<TSphCylEdit>(f, "leftSphereEdit");
    // Typing the lens code chooses the lens in its box.
    lGlasEdv->setFocus();
    QTest::keyClicks(lGlasEdv, QStringLiteral("EK5001"));
    EXPECT_EQ(lGlas->currentText(), QStringLiteral("Einstärken Basis 1.5 Ø 65-80"));
    EXPECT_EQ(lGlasEdv->text(), QStringLiteral("EK5001"));
    // Typing a coating code chooses the designation; the rules refuse this
    // tint alone, so its box is marked.
    lTintCode->setFocus();
    QTest::keyClicks(lTintCode, QStringLiteral("F00002"));
    EXPECT_EQ(lTint->currentText(), QStringLiteral("Tönung Verlauf 2"));
    EXPECT_TRUE(TkvErrorColor::HasEC(lTint));
    // Choosing a coating writes its code; with it the tint is allowed.
    lCoating->setCurrentText(QStringLiteral("Entspiegelung Easy Clean 6"));
    EXPECT_EQ(named<QLineEdit>(f, "coatingCodeEdit")->text(), QStringLiteral("A00006"));
    EXPECT_FALSE(TkvErrorColor::HasEC(lTint));
    EXPECT_FALSE(TkvErrorColor::HasEC(lCoating));
    // The prescription comes from the dioptre edits.
    lLeftSphere->SetValue(1.5);
    lLeftSphere->OnChange(lLeftSphere);
    EXPECT_EQ(f.Model().Side(lsLinks).Sph, 1.5);
    // Prices in the document's decimal form (the demo writes a comma).
    EXPECT_EQ(named<QLineEdit>(f, "leftLensPriceEdit")->text(), QStringLiteral("11,70"));
    EXPECT_EQ(named<QLabel>(f, "totalPriceLabel")->text(), QString::number(f.Model().SummeGesamt(), 'f', 2).replace(u'.', u','));
    // The price-field box is shown: the demo has two fields.
    EXPECT_TRUE(named<QComboBox>(f, "CbPreisZuordnungsname")->isVisible());
}

TEST_F(LensSelectionFrameTest, UncheckedSideIsHiddenAndTheFrameChangesNothing)
{
    const QByteArray lBefore = ModelXml();
    TFrameGlasauswahl f(fDoc, fIni);
    f.show();
    f.Model().SetGlasEdv(QStringLiteral("EK5001"));
    named<QCheckBox>(f, "ChkRGlasVorhanden")->click();
    EXPECT_FALSE(f.Model().Side(lsRechts).GlasVorhanden);
    EXPECT_FALSE(named<QComboBox>(f, "CbDMR")->isVisible());
    EXPECT_FALSE(named<QLineEdit>(f, "rightLensPriceEdit")->isVisible());
    EXPECT_TRUE(named<QLineEdit>(f, "leftLensPriceEdit")->isVisible());
    EXPECT_EQ(named<QLabel>(f, "rightPriceLabel")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(named<QLabel>(f, "leftPriceLabel")->text(), QStringLiteral("11,70"));
    // The comparison lists hear of it.
    EXPECT_FALSE(f.FrameGlaeservergleichsliste(2)->CalcParams().GlasRechtsVorhanden);
    // Reset after "Ja".
    ScriptedDialogAnswerer lAnswers;
    ScopedDialogAnswerer lScope(lAnswers);
    lAnswers.ThenAnswer(kvMrYes);
    named<QPushButton>(f, "resetButton")->click();
    EXPECT_TRUE(named<QLineEdit>(f, "EdGlasEDV")->text().isEmpty());
    EXPECT_EQ(ModelXml(), lBefore);
}

// A price-kind switch while the lens selection is shown: both comparison
// lists price their rows under the new kind, each computed once.
TEST_F(LensSelectionFrameTest, PriceKindSwitchRepricesBothComparisonListsOnce)
{
    TFrameGlasauswahl f(fDoc, fIni);
    f.resize(1200, 800);
    f.show();
    LensSelectionModel& m = f.Model();
    m.SetRefraktion(lsRechts, -2, -1, 0);
    m.SetRefraktion(lsLinks, 1.5, 0, 0);
    m.SetGlasEdv(QStringLiteral("EK5001"));
    m.SetCoatingCode(lsVerguetung, QStringLiteral("A00006"));
    f.SbGlasKopierenZurListeClick(1);
    f.SbGlasKopierenZurListeClick(2);
    const std::array<TFrameGlaeservergleichsliste*, 2> lListen{f.FrameGlaeservergleichsliste(1),
                                                               f.FrameGlaeservergleichsliste(2)};
    // A row's prices against the selection's own sums, side by side.
    auto lRowMatchesSelection = [&m](TFrameGlaeservergleichsliste* l) {
        const TGlaeservergleichslisteListenDataObject& r = l->GetItemData(0);
        EXPECT_NEAR(r.GlasUndZuschlagPreis(RlRechts, gvlpaPreisTypEk), m.SummeRechts(), 1e-9);
        EXPECT_NEAR(r.GlasUndZuschlagPreis(RLLinks, gvlpaPreisTypEk), m.SummeLinks(), 1e-9);
    };
    for (TFrameGlaeservergleichsliste* l : lListen) {
        ASSERT_EQ(l->Count(), 1);
        EXPECT_EQ(l->CalcParams().PftEk, pftListenEk);
        lRowMatchesSelection(l);
    }
    EXPECT_NEAR(lListen[0]->GetItemData(0).GlasUndZuschlagPreis(RlRechts, gvlpaPreisTypEk), 13.70 + 42.10, 1e-9);
    const double lEkSumme = m.SummeRL();
    QSignalSpy lCalculated1(lListen[0], &TFrameGlaeservergleichsliste::itemsCalculated);
    QSignalSpy lCalculated2(lListen[1], &TFrameGlaeservergleichsliste::itemsCalculated);

    // Field 1 is the recommended price under "empf. VK".
    fDoc.setPriceKind(dpVk);
    ASSERT_NE(m.SummeRL(), lEkSumme);
    for (TFrameGlaeservergleichsliste* l : lListen) {
        EXPECT_EQ(l->CalcParams().PftEk, pftEmpfVk);
        lRowMatchesSelection(l);
    }
    EXPECT_EQ(lCalculated1.count(), 1);
    EXPECT_EQ(lCalculated2.count(), 1);
}

TEST_F(LensSelectionFrameTest, ComparisonGroupsAreStoredAndRenamed)
{
    ScriptedDialogAnswerer lAnswers;
    ScopedDialogAnswerer lScope(lAnswers);
    {
        TFrameGlasauswahl f(fDoc, fIni);
        f.Model().SetRefraktion(lsRechts, -2, -1, 0);
        f.Model().SetGlasEdv(QStringLiteral("EK5001"));
        f.Model().SetCoatingCode(lsVerguetung, QStringLiteral("A00006"));
        // A new group, then the selection copied into list 1.
        lAnswers.Then([](QDialog& d) {
            named<QLineEdit>(d, "EditInput")->setText(QStringLiteral("Kunde Meier"));
            return kvMrOk;
        });
        f.SbGlasGruppeNeuClick();
        EXPECT_EQ(f.Glasgruppe(), QStringLiteral("Kunde Meier"));
        f.SbGlasKopierenZurListeClick(1);
        TFrameGlaeservergleichsliste* l1 = f.FrameGlaeservergleichsliste(1);
        ASSERT_EQ(l1->Count(), 1);
        EXPECT_TRUE(l1->ItemIsSelected());
        EXPECT_NEAR(l1->GetItemData(0).GlasUndZuschlagPreis(RlRechts, gvlpaPreisTypEk), 13.70 + 42.10, 1e-9);
        // Renamed in other letter case: same group, new spelling, same entries.
        lAnswers.Then([](QDialog& d) {
            named<QLineEdit>(d, "EditInput")->setText(QStringLiteral("KUNDE MEIER"));
            return kvMrOk;
        });
        f.SbGlasGruppeAendernClick();
        // "Nein" to the delete question keeps it.
        lAnswers.ThenAnswer(kvMrNo);
        f.SbGlasGruppeLoeschenClick();
        EXPECT_THROW(f.FrameGlaeservergleichsliste(3), EkvException);
    }
    QStringList lGroups;
    fIni.GlasgruppenToStrings(lGroups);
    EXPECT_EQ(lGroups, QStringList{QStringLiteral("KUNDE MEIER")});
    TGlaeservergleichslisteBasisDataList lData;
    fIni.LoadGlasgruppe(QStringLiteral("kunde meier"), &lData);
    ASSERT_EQ(lData.size(), 1);
    EXPECT_EQ(lData[0].GlasEdv, QStringLiteral("EK5001"));
    EXPECT_EQ(lData[0].VergEdv, QStringLiteral("A00006"));
    EXPECT_EQ(lAnswers.Unexpected(), 0);
}

// Switching, creating, renaming and deleting groups while list 1 is shown
// with a row selected.
TEST_F(LensSelectionFrameTest, GroupChangesWithASelectedRowInTheShownList)
{
    ScriptedDialogAnswerer lAnswers;
    ScopedDialogAnswerer lScope(lAnswers);
    TFrameGlasauswahl f(fDoc, fIni);
    f.resize(1200, 800);
    f.show();
    f.Model().SetRefraktion(lsRechts, -2, -1, 0);
    f.Model().SetGlasEdv(QStringLiteral("EK5001"));
    TFrameGlaeservergleichsliste* l1 = f.FrameGlaeservergleichsliste(1);
    auto lName = [&lAnswers](const QString& aName) {
        lAnswers.Then([aName](QDialog& d) {
            named<QLineEdit>(d, "EditInput")->setText(aName);
            return kvMrOk;
        });
    };
    // The user picks a group in the box.
    auto* lGroupBox = named<QComboBox>(f, "CbGlasgruppen");
    auto lSwitch = [lGroupBox](const QString& aName) {
        const int i = lGroupBox->findText(aName);
        ASSERT_GE(i, 0);
        lGroupBox->setCurrentIndex(i);
        emit lGroupBox->textActivated(aName);
    };
    auto lSelectLast = [&] {
        l1->SetSelectedIndex(l1->Count() - 1);
        QApplication::processEvents();
        ASSERT_TRUE(l1->ItemIsSelected());
    };
    lName(QStringLiteral("Kunde A"));
    f.SbGlasGruppeNeuClick();
    f.SbGlasKopierenZurListeClick(1);
    f.SbGlasKopierenZurListeClick(1);
    ASSERT_EQ(l1->Count(), 2);
    lSelectLast();
    // A new group: its list is empty.
    lName(QStringLiteral("Kunde B"));
    EXPECT_NO_THROW(f.SbGlasGruppeNeuClick());
    EXPECT_EQ(l1->Count(), 0);
    f.SbGlasKopierenZurListeClick(1);
    // Back to the group of two, then renamed, then to the group of one.
    EXPECT_NO_THROW(lSwitch(QStringLiteral("Kunde A")));
    ASSERT_EQ(l1->Count(), 2);
    lSelectLast();
    lName(QStringLiteral("Kunde C"));
    EXPECT_NO_THROW(f.SbGlasGruppeAendernClick());
    EXPECT_EQ(f.Glasgruppe(), QStringLiteral("Kunde C"));
    EXPECT_EQ(l1->Count(), 2);
    lSelectLast();
    EXPECT_NO_THROW(lSwitch(QStringLiteral("Kunde B")));
    EXPECT_EQ(l1->Count(), 1);
    lSelectLast();
    // Deleted: the standard group, empty.
    lAnswers.ThenAnswer(kvMrYes);
    EXPECT_NO_THROW(f.SbGlasGruppeLoeschenClick());
    EXPECT_EQ(l1->Count(), 0);
    QStringList lGroups;
    fIni.GlasgruppenToStrings(lGroups);
    EXPECT_EQ(lGroups, QStringList{QStringLiteral("Kunde C")});
    EXPECT_NO_THROW(QApplication::processEvents());
    EXPECT_NO_THROW(f.grab());
    EXPECT_EQ(lAnswers.Unexpected(), 0);
}
