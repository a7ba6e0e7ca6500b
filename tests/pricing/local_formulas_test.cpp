// Local formulas of lens and coating cells: open parts taking the owner's
// values, the three coating source paths, the automatic TJ9 matching, hints
// and the XML forms.
#include "pricing/local_formulas.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "pricing/formula_calc.h"
#include "support/fake_price_model.h"

#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Members are built in declaration order, so fRoot exists before fModel takes it, and fIds, fLens
// and fCoating all come from the finished fModel.
class LocalFormulaTest : public ::testing::Test {
protected:
    LocalFormulaTest() : fModel(fRoot), fIds(fModel.Ids()), fLens(fModel.Lens()), fCoating(fModel.Coating()) {}

    // The price starts at -1 so that a call which writes nothing stays visible in the returned
    // pair.
    std::pair<TvynxGetPreisResultEnum, double> Price(PriceCellView& aCell)
    {
        double price = -1;
        const TvynxGetPreisResultEnum result = aCell.GetPreis(price, true);
        return {result, price};
    }

    QString DesignationName(int aId) const
    {
        return fRoot.Preisbezeichnungsliste()->PreisbezeichnungNameByID(aId);
    }

    Tvyn6Dataobject fRoot;
    FakePriceModel fModel;
    PriceDesignationIds fIds;
    FakeLens& fLens;
    FakeCoating& fCoating;
};

} // namespace

TEST_F(LocalFormulaTest, LensFormulaWithOpenPartsTakesTheOwnersValues)
{
    FakeLensCell* cell = fLens.Cell(2, 2, FakePriceModel::Dm65(), fIds.KalkVk);
    cell->SetPreisquelle(pqtLokaleFormel);
    Tvyn6DataFormelLokalGlas* formula = cell->LokaleFormel();
    // Everything open: the source is the owning cell, which the guard stops.
    EXPECT_EQ(formula->FormelGlaspreisQuelle(), cell);
    EXPECT_EQ(Price(*cell), std::make_pair(prError, 0.0));
    EXPECT_TRUE(fRoot.RekursionsListe().empty());

    // Only the designation given: the same cell in the list purchase price.
    fLens.Sibling(*cell, fIds.ListenEk)->SetPreis(80);
    formula->SetQuellePreisBezeichnungsID(fIds.ListenEk);
    formula->Formel()->SetStep(1, ftPlusWertProzent, 0, 25);
    EXPECT_EQ(Price(*cell), std::make_pair(prOK, 100.0));
    EXPECT_EQ(formula->GlasEDV(), u"GL1"_s);
    EXPECT_EQ(formula->Sph(), 2);
    EXPECT_EQ(formula->DM(), FakePriceModel::Dm65());
    EXPECT_EQ(formula->Preisbezeichnung(), DesignationName(fIds.ListenEk));
    EXPECT_EQ(formula->Lieferbereichsname(), u"Bereich 0"_s);
    EXPECT_EQ(formula->ProtokollPrefix(protNeutral, QString()), u"lokale Formel Glas : GL1"_s);

    // A zero source price is used unchanged.
    fLens.Sibling(*cell, fIds.ListenEk)->SetPreis(0);
    // A source price of 0 yields prOK with 0, not an error.
    EXPECT_EQ(Price(*cell), std::make_pair(prOK, 0.0));
}

TEST_F(LocalFormulaTest, LensFormulaOnAnotherLensNeverCreatesCells)
{
    FakeLens& other = fModel.AddLens(u"GL2"_s, u"Zweites Glas"_s);
    FakeLensCell* cell = fLens.Cell(2, 0, FakePriceModel::Dm65(), fIds.KalkVk);
    cell->SetPreisquelle(pqtLokaleFormel);
    Tvyn6DataFormelLokalGlas* formula = cell->LokaleFormel();
    // The code is given in lower case and still reaches lens "GL2". Until its cell exists the
    // price is an error, and the lookup never creates the cell (CellCount stays 0).
    formula->SetQuelleGlasEDV(u"gl2"_s);
    formula->SetQuelleSph(4);
    formula->SetQuelleDM(FakePriceModel::Dm70E());
    formula->SetQuellePreisBezeichnungsID(fIds.ListenEk);
    formula->Formel()->SetStep(1, ftMalWert, 0, 2);

    EXPECT_EQ(Price(*cell), std::make_pair(prError, 0.0));
    EXPECT_EQ(other.CellCount(), 0);
    EXPECT_EQ(formula->Hint(), u"Fehler"_s);

    FakeLensCell* source = other.Cell(4, 0, FakePriceModel::Dm70E(), fIds.ListenEk);
    source->SetPreis(100);
    source->SetHint(u"Quelle"_s);
    // The hint lists the source price, code and name, then the source keys (the open cylinder
    // shows as -1), the step, the rounding, 41 dashes and finally the source cell's own hint.
    EXPECT_EQ(Price(*cell), std::make_pair(prOK, 200.0));
    EXPECT_EQ(formula->QuelleGlasName(), u"Zweites Glas"_s);
    EXPECT_EQ(formula->Hint(), u"100.00 (gl2 Zweites Glas)(4/-1/70/65E)\r\nmal 2\r\nkeine Rundung\r\n\r\n"_s
                                   + QString(41, u'-') + u"\r\nQuelle"_s);
    // Setting a lens name that matches no lens throws instead of leaving the code unchanged.
    EXPECT_THROW(formula->SetQuelleGlasName(u"x"_s), EkvException);
}

TEST_F(LocalFormulaTest, LensFormulaXmlInWriteOrderAndExactCopies)
{
    FakeLensCell* cell = fLens.Cell(2, 0, FakePriceModel::Dm65(), fIds.KalkVk);
    Tvyn6DataFormelLokalGlas* formula = cell->LokaleFormel();
    formula->SetQuelleGlasEDV(u"A&B"_s);
    formula->SetQuelleCyl(2);
    formula->SetQuelleDM(FakePriceModel::Dm70E());
    formula->Formel()->SetStep(2, ftMinusWert, 0, 1.5);
    // The base part's ED and OID numbers differ per object, so they are masked before comparing.
    static const QRegularExpression base(u"<ED>[0-9]+</ED><OID>[0-9]+</OID>"_s);
    const QString xml = QString::fromLatin1(formula->XmlBytes()).replace(base, u"#"_s);
    // Open parts are written as -1, "&" is escaped, and the formula element carries only the step
    // that was set (step 2).
    EXPECT_EQ(xml, u"<DFGL>#<QGEdv>A&amp;B</QGEdv><QSph>-1</QSph><QCyl>2</QCyl><QPBID>-1</QPBID><QLBI>-1</QLBI>"
                   u"<QDM>70/65E</QDM><DFOC>#<FI2>3</FI2><VAL2>1.5</VAL2></DFOC></DFGL>"_s);

    // A copy over a formula with other values takes exactly the source's
    // parts; a diameter that is no diameter reads as open.
    Tvyn6DataFormelLokalGlas* target = fLens.Cell(4, 0, FakePriceModel::Dm65(), fIds.KalkVk)->LokaleFormel();
    target->SetQuelleSph(4);
    target->Formel()->SetStep(1, ftMalWert, 0, 3);
    // The target's own sphere 4 and step 1 vanish, so Assign replaces every part rather than
    // merging.
    target->Assign(*formula);
    EXPECT_EQ(QString::fromLatin1(target->XmlBytes()).replace(base, u"#"_s), xml);
    QBuffer buffer;
    buffer.setData("<DFGL><QDM>xx</QDM><QSph>3</QSph></DFGL>");
    buffer.open(QIODevice::ReadOnly);
    // Loading resets parts the element leaves out: the cylinder returns to -1. An unreadable
    // diameter ("xx") reads as 0.
    target->LoadFromXMLStream(buffer);
    EXPECT_EQ(target->QuelleDM().GetDm1(), 0);
    EXPECT_EQ(target->QuelleSph(), 3);
    EXPECT_EQ(target->QuelleCyl(), -1);
}

// Without GUID and lens code the source is found by the RM2 properties;
// with a lens code by the special price; with a GUID by the matching.
TEST_F(LocalFormulaTest, CoatingFormulaSourcePaths)
{
    FakeCoatingCell* owner = fCoating.Cell(emKunststoff, fIds.KalkVk);
    owner->SetPreisquelle(pqtLokaleFormel);
    Tvyn6DataFormelLokalBeschichtung* formula = owner->LokaleFormel();
    EXPECT_EQ(formula->QuellePreisBezeichnungsID(), 0);
    // A new coating formula has designation 0, which resolves to no source at all.
    EXPECT_EQ(formula->FormelBeschichtungspreisQuelle(), nullptr);  // designation 0

    formula->SetQuellePreisBezeichnungsID(fIds.ListenEk);
    formula->SetQuelleMaterial(3);
    formula->Formel()->SetStep(1, ftMalWert, 0, 2);
    // The source cell does not exist yet, so pricing fails. The count afterwards grows only by the
    // cell the test creates, so the lookup itself created none.
    EXPECT_EQ(Price(*owner), std::make_pair(prError, 0.0));
    const int cells = fCoating.CellCount();
    FakeCoatingCell* poly = fCoating.Cell(emPolycarbonat, fIds.ListenEk);
    poly->SetPreis(40);
    EXPECT_EQ(Price(*owner), std::make_pair(prOK, 80.0));
    EXPECT_EQ(fCoating.CellCount(), cells + 1);
    EXPECT_EQ(formula->Hint(), u"Preisquelle: \r\nSuperentspiegelung\r\n"_s + DesignationName(fIds.ListenEk)
                                   + u"\r\nRM2\r\nPolycarbonat\r\n\r\nBetrag der Preisquelle:40.00\r\n"
                                     u"\r\nmal 2\r\nkeine Rundung\r\n"_s);

    // Open parts (negative) take the owner's RM2 values.
    formula->SetQuelleMaterial(-1);
    EXPECT_EQ(formula->QMaterial(), emKunststoff);
    fCoating.Cell(emKunststoff, fIds.ListenEk)->SetPreis(30);
    EXPECT_EQ(Price(*owner), std::make_pair(prOK, 60.0));

    // A special price of a lens.
    fModel.AddLens(u"SP1"_s, u"Sonderglas"_s);
    // The lens is found by name regardless of case, and its code SP1 keys a source cell whose
    // other keys are "egal": 7 × 2 = 14.
    formula->SetQuelleSonderpreisGlasName(1, blkLang, u"sonderglas"_s);
    EXPECT_EQ(formula->QSonderpreisGlasEDV(), u"SP1"_s);
    fCoating.Cell(QString(), TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, u"SP1"_s), fIds.ListenEk)
        ->SetPreis(7);
    EXPECT_EQ(Price(*owner), std::make_pair(prOK, 14.0));
    EXPECT_TRUE(formula->Hint().contains(u"\r\nRM2\r\n(SP1) Sonderglas\r\n\r\n"_s)) << qPrintable(formula->Hint());

    // Another coating by name; a coating that does not exist: no source.
    FakeCoating& hart = fModel.AddCoating(u"HC1"_s, u"Hartschicht"_s);
    // The special-price code must be cleared before a coating named "HARTSCHICHT" is found as HC1
    // and its plastic cell priced: 5 × 2 = 10.
    formula->SetQuelleSonderpreisGlasCode(QString());
    formula->SetQuelleBeschichtungName(u"HARTSCHICHT"_s);
    EXPECT_EQ(formula->QuelleBeschichtungEDV(), u"HC1"_s);
    hart.Cell(emKunststoff, fIds.ListenEk)->SetPreis(5);
    EXPECT_EQ(Price(*owner), std::make_pair(prOK, 10.0));
    formula->SetQuelleBeschichtungEDV(u"XX"_s);
    // An unknown coating code gives an error, and the hint then starts with the error line.
    EXPECT_EQ(Price(*owner), std::make_pair(prError, 0.0));
    EXPECT_TRUE(formula->Hint().startsWith(u"Fehler bei der Preisquelle\r\n"_s));
}

TEST_F(LocalFormulaTest, CoatingFormulaFollowsTheBestTj9Matching)
{
    fCoating.Matchings.insert(u"AAA1"_s, {u"Kunststoff-Gläser"_s, Tvyn6MaterialSet{emKunststoff}});
    fCoating.Matchings.insert(u"BBB2"_s, {u"Alle Gläser"_s, Tvyn6MaterialSet{emKunststoff, emSilikat}});
    fCoating.SetOptimalMatchingGuid(u"AAA1"_s);
    FakeCoatingCell* owner = fCoating.Cell(emKunststoff, fIds.KalkVk);
    fCoating.Cell(u"AAA1"_s, TvynxBeschichtungsPreisRm2Prop::createEgal(), fIds.KalkVk)->SetPreis(11);
    fCoating.Cell(u"BBB2"_s, TvynxBeschichtungsPreisRm2Prop::createEgal(), fIds.KalkVk)->SetPreis(22);
    Tvyn6DataFormelLokalBeschichtung* formula = owner->LokaleFormel();
    formula->SetQuelleMaterial(4);
    // Switching to automatic matching also resets the material to 0 and the designation to the
    // owner's, while the cell keeps its local-formula source.
    formula->SetQuelleTj9MatchingToTj9Auto();
    EXPECT_EQ(owner->Preisquelle(), pqtLokaleFormel);
    EXPECT_EQ(formula->QuelleMaterial(), 0);
    EXPECT_EQ(formula->QuellePreisBezeichnungsID(), fIds.KalkVk);
    EXPECT_TRUE(formula->QuelleTJ9MatchingGuidIsTj9Auto());
    // The price follows whichever matching is currently optimal: 11 under AAA1, then 22 once BBB2
    // becomes optimal.
    EXPECT_EQ(Price(*owner), std::make_pair(prOK, 11.0));
    fCoating.SetOptimalMatchingGuid(u"BBB2"_s);
    EXPECT_EQ(Price(*owner), std::make_pair(prOK, 22.0));
    EXPECT_EQ(formula->QTJ9MatchingName(), u"TJ9-Auto. -> Alle Gläser"_s);
    // The automatic GUID in lower case is recognised by name, but only the
    // exact text follows the best matching.
    formula->SetQuelleTJ9MatchingGuid(formula->QuelleTJ9MatchingGuid().toLower());
    EXPECT_TRUE(formula->QuelleTJ9MatchingGuidIsTj9Auto());
    EXPECT_EQ(Price(*owner), std::make_pair(prError, 0.0));

    // Names and GUIDs of matchings.
    EXPECT_EQ(formula->MatchingNameFromGuid(QString()), u"RM2"_s);
    EXPECT_EQ(formula->MatchingNameFromGuid(u"bbb2"_s), u"Alle Gläser"_s);
    EXPECT_EQ(formula->MatchingNameFromGuid(u"CCC3"_s), u"RM2"_s);
    EXPECT_EQ(formula->MatchingGuidFromName(u"rm2"_s), QString());
    EXPECT_EQ(formula->MatchingGuidFromName(u"tj9-auto."_s), Tvyn6DataFormelLokalBeschichtung::MatchingGuidTJ9Auto());
    EXPECT_EQ(formula->MatchingGuidFromName(u"kunststoff-gläser"_s), u"AAA1"_s);
    formula->SetQuelleTJ9MatchingName(u"Alle Gläser"_s);
    EXPECT_EQ(formula->QuelleTJ9MatchingGuid(), u"BBB2"_s);
    TStringList names;
    // The list is refilled on each call. For an unmatched owner it starts with "RM2" and the
    // automatic entry; a cell that already has a matching GUID gets only the matchings, and a null
    // coating gives an empty list.
    formula->MatchingNamesToStrings(names, &fCoating);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"RM2"_s, u"TJ9-Auto."_s, u"Alle Gläser"_s, u"Kunststoff-Gläser"_s}));
    FakeCoatingCell* matched = fCoating.Cell(u"AAA1"_s, TvynxBeschichtungsPreisRm2Prop::createEgal(), fIds.ListenEk);
    matched->LokaleFormel()->MatchingNamesToStrings(names, &fCoating);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"Alle Gläser"_s, u"Kunststoff-Gläser"_s}));
    matched->LokaleFormel()->MatchingNamesToStrings(names, nullptr);
    EXPECT_EQ(names.Count(), 0);
}

TEST_F(LocalFormulaTest, CoatingSourceThatDiffersOnlyInTheDesignation)
{
    FakeCoatingCell* owner = fCoating.Cell(emKunststoff, fIds.KalkVk);
    Tvyn6DataFormelLokalBeschichtung* formula = owner->LokaleFormel();
    // All source keys are open and only the designation differs, so the source equals the owner's
    // cell apart from its designation.
    formula->SetQuelleSphTor(-1);
    formula->SetQuelleEinMehrstaerken(-1);
    formula->SetQuelleMaterial(-1);
    formula->SetQuellePreisBezeichnungsID(fIds.ListenEk);
    EXPECT_TRUE(formula->PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId());
    formula->SetQuelleBeschichtungEDV(u"ar1"_s);
    formula->SetQuelleMaterial(2);  // the owner's material
    // Naming the owner's coating code (in other case) and its own material 2 still counts as the
    // same cell.
    EXPECT_TRUE(formula->PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId());
    const std::function<void()> breaks[] = {
        [&] { formula->SetQuellePreisBezeichnungsID(fIds.KalkVk); },
        [&] { formula->SetQuellePreisBezeichnungsID(-1); },
        [&] { formula->SetQuelleMaterial(3); },
        [&] { formula->SetQuelleSphTor(2); },
        [&] { formula->SetQuelleBeschichtungEDV(u"HC1"_s); },
        [&] { formula->SetQuelleSonderpreisGlasCode(u"SP1"_s); },
    };
    // Each change must break the equality. Reloading the XML saved beforehand must restore it, so
    // loading brings back every part that was changed.
    for (const auto& change : breaks) {
        const QByteArray before = formula->XmlBytes();
        change();
        EXPECT_FALSE(formula->PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId());
        QBuffer buffer;
        buffer.setData(before);
        buffer.open(QIODevice::ReadOnly);
        formula->LoadFromXMLStream(buffer);
        EXPECT_TRUE(formula->PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId());
    }
    static const QRegularExpression base(u"<ED>[0-9]+</ED><OID>[0-9]+</OID>"_s);
    EXPECT_EQ(QString::fromLatin1(formula->XmlBytes()).replace(base, u"#"_s),
              u"<DFBL>#<QEdv>ar1</QEdv><QSphTor>-1</QSphTor><QEM>-1</QEM><QMat>2</QMat><QPBID>%1</QPBID>"
              u"<DFOC>#</DFOC></DFBL>"_s.arg(fIds.ListenEk));
}
