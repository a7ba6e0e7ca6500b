// The price-list draw items on a page of a small document: texts of every
// kind and detail under the price kinds, surcharges, formulas, records of
// older versions, and pixel probes of the range view and the range bars.
#include "base/exceptions.h"
#include "document/items/page_variable_item.h"
#include "document/items/range_bar_items.h"
#include "document/items/range_view_item.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/pages/page_variables.h"
#include "document/records/document_settings.h"
#include "document/records/price_assignment.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_stream.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_prices.h"
#include "model/lenses/lens.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_groups.h"
#include "support/model_builder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A document with the price model of the model builder (lens PRICE1:
// list purchase price 100 + 10 x sph group + cyl group at 70, calculated
// selling price = list purchase price x 2; coating AR9; surcharges Z1 20,
// Z2 30, Z3 40) and one page. Price field 1 shows the list purchase price
// under the purchase price, the recommended price under the recommended
// price and the calculated selling price under the calculated price; field 2
// the bonus purchase price under the purchase price. The active kind is the
// purchase price.
struct PriceDocument {
    // Tests the price data items: each test puts items on a PriceDocument page, sets the active
    // kind on the document's price assignment, refreshes with UpdateText or the page's
    // VYNElementeAktualisieren, and compares the resulting text. An item's price is the lens
    // price, plus or minus its surcharge prices, times its multiplier; a formula adds or subtracts
    // the values of other items found by name. Several tests take a snapshot of the model's XML
    // and require lookups, refreshes and painting to leave it byte for byte unchanged. Record
    // tests write with TZorWriter and read back with TZorReader. The range view and range bar
    // tests paint onto a yellow QImage and read pixel colours at points given in cm.
    TVyn6DesignerBaseObject Doc;
    PriceModel Model;
    TVyn6DesiSeite* Page = nullptr;

    // Field 3 is deliberately left without codes, and the unassigned-field case relies on that.
    PriceDocument()
    {
        registerDocumentClasses();
        ModelBuilder lBuild(Doc.EigenesVyn6Dataobject());
        lBuild.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
        Model = lBuild.BuildPriceModel();
        Tvyn6DesiPreiszuordnung& lAssignment = Doc.Preiszuordnung();
        lAssignment.SetPreisfeld(1, dpEK, pftListenEk);
        lAssignment.SetPreisfeld(1, dpVk, pftEmpfVk);
        lAssignment.SetPreisfeld(1, dpKalkVK, pftKalkVK);
        lAssignment.SetPreisfeld(2, dpEK, pftBonusEk);
        lAssignment.SetAktiverDesiPreis(dpEK);
        // The page list takes ownership and hands back a base pointer, which is cast back to the
        // page type.
        Page = static_cast<TVyn6DesiSeite*>(Doc.Seitenliste().AddCont(std::make_unique<TVyn6DesiSeite>()));
    }

    // Setup runs before the item joins the page. Adding it computes its text, as later tests read
    // GetText without calling UpdateText. The returned pointer stays valid for as long as the page
    // owns the item.
    TZorDIVYNData* AddPrice(const QString& aName, std::function<void(TZorDIVYNData&)> aSetup)
    {
        auto lItem = std::make_unique<TZorDIVYNData>();
        TZorDIVYNData* p = lItem.get();
        aSetup(*p);
        Page->AddDrawItemX(std::move(lItem), aName);
        return p;
    }
};

// The common keys of a priced lens item: PRICE1, sph group 04, cyl group 02,
// diameter 70 (list purchase price 142).
void Price1At4_2(TZorDIVYNData& i)
{
    // In the builder's model, sph group 4 and cyl group 2 give 100 + 10 x 4 + 2 = 142 at diameter
    // 70.
    i.SetGlascode(u"PRICE1"_s);
    i.SetPreisgruppeSph(u"04"_s);
    i.SetPreisgruppeCyl(u"02"_s);
    i.SetDMSlash(u"70"_s);
}

// Collects the callback's output in memory so that the record tests can read it back.
QByteArray Write(const std::function<void(TZorWriter&)>& aWrite)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    TZorWriter lWriter(lBuffer, 1000);
    aWrite(lWriter);
    lWriter.Close();
    return lBytes;
}

// The bytes are taken by value because QBuffer needs a non-const array.
void Read(QByteArray aBytes, const std::function<void(TZorReader&)>& aRead)
{
    QBuffer lBuffer(&aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader lReader(lBuffer, 1000);
    aRead(lReader);
}

// An image of a few centimetres at 96 dpi, filled yellow.
QImage Canvas(double aWidthCm, double aHeightCm)
{
    const double lDpm = 96 / 0.0254;
    // 37.8 pixels per cm matches 96 dpi (96 / 2.54). The extra 4 pixels keep probes at the far
    // edge inside the image.
    QImage lImage(int(aWidthCm * 37.8) + 4, int(aHeightCm * 37.8) + 4, QImage::Format_RGB32);
    lImage.setDotsPerMeterX(int(lDpm + 0.5));
    lImage.setDotsPerMeterY(int(lDpm + 0.5));
    lImage.fill(Qt::yellow);
    return lImage;
}

void Paint(QImage& aImage, TZorDrawItem& aItem)
{
    QPainter lPainter(&aImage);
    PaintCanvas lCanvas(lPainter);
    // Paints with a default context, with no page or preview state.
    aItem.Draw(lCanvas, TZorPaintContext{});
}

// The pixel at a point given in cm.
QColor At(const QImage& aImage, double x, double y)
{
    // Converts cm to pixels and truncates; for example, 0.1 cm gives pixel 3.
    return aImage.pixelColor(int(x * 96 / 2.54), int(y * 96 / 2.54));
}

// Colours the probes expect: green and navy for drawn ranges, red for the frame of a clipped bar,
// and yellow for untouched canvas.
const QColor kGreen(0, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kYellow(Qt::yellow);
const QColor kRed(Qt::red);

} // namespace

// --- texts ------------------------------------------------------------------------

struct TextCase {
    // Label printed when a case fails.
    const char* What;
    std::function<void(TZorDIVYNData&)> Setup;
    bool Komma;
    const char* Expected;
    // The active price kind for the case; dpEK unless the row names another.
    Tvyn6DesiPreis Kind = dpEK;
};

TEST(PriceItemText, KindsDetailsPriceKindsAndSurcharges)
{
    auto lLens = [](TZorDIVYNData& i) { Price1At4_2(i); };
    const std::vector<TextCase> lCases = {
        // Lens 142 (list purchase price, Preis 1) plus AR9 at the special
        // price of PRICE1 (25).
        {"list price with coating", [&](TZorDIVYNData& i) { lLens(i); i.SetZuschlagCode(1, u"AR9"_s); }, false, "167.00"},
        {"comma rule of the page", [&](TZorDIVYNData& i) { lLens(i); i.SetZuschlagCode(1, u"AR9"_s); }, true, "167,00"},
        // The calculated selling price: everything x 2, from rows that do
        // not exist yet (priced as the model prices the rows it makes).
        {"calculated selling price", [&](TZorDIVYNData& i) { lLens(i); i.SetZuschlagCode(1, u"AR9"_s); }, false, "334.00", dpKalkVK},
        // 142 + Z1 20 - AR9 25.
        {"subtracted surcharge",
         [&](TZorDIVYNData& i) {
             lLens(i);
             i.SetZuschlagCode(1, u"Z1"_s);
             i.SetZuschlagCode(2, u"AR9"_s);
             i.SetZuschlagAbziehen(2, true);
         },
         false, "137.00"},
        {"multiplier", [&](TZorDIVYNData& i) { lLens(i); i.SetPreismultiplikator(0.5); }, false, "71.00"},
        // The recommended price has no rows and no formula: the lens price 0
        // suppresses the surcharges.
        {"zero lens price, no surcharges", [&](TZorDIVYNData& i) { lLens(i); i.SetZuschlagCode(1, u"AR9"_s); }, false, "0.00", dpVk},
        {"zero hidden", [&](TZorDIVYNData& i) { lLens(i); i.SetNullAusblendenVyn(true); }, false, "", dpVk},
        // Field 2 under the purchase price: the bonus purchase price (no rows).
        {"second price field", [&](TZorDIVYNData& i) { lLens(i); i.SetZuschlagCode(1, u"AR9"_s); i.SetAnzeigetypZusatz(ZorVynATZPreis2); }, false, "0.00"},
        // Field 3 is not assigned: no designation, the lens price is missing.
        {"unassigned price field", [&](TZorDIVYNData& i) { lLens(i); i.SetZuschlagCode(1, u"AR9"_s); i.SetAnzeigetypZusatz(ZorVynATZPreis3); }, false, "0.00"},
        // A lens code without groups and diameter: the surcharges alone
        // (AR9 25 + Z1 20).
        {"surcharges only",
         [&](TZorDIVYNData& i) {
             i.SetGlascode(u"PRICE1"_s);
             i.SetPreisgruppeSph(QString());
             i.SetPreisgruppeCyl(QString());
             i.SetZuschlagCode(1, u"AR9"_s);
             i.SetZuschlagCode(3, u"Z1"_s);
         },
         false, "45.00"},
        {"missing lens", [&](TZorDIVYNData& i) { lLens(i); i.SetGlascode(u"NOPE"_s); i.SetZuschlagCode(1, u"Z1"_s); }, false, "0.00"},
        {"name", [&](TZorDIVYNData& i) { lLens(i); i.SetZuschlagCode(2, u"AR9"_s); i.SetAnzeigeTyp(ZorVynATName); }, false, "Preisglas Super ET"},
        {"edv", [&](TZorDIVYNData& i) { lLens(i); i.SetZuschlagCode(2, u"AR9"_s); i.SetAnzeigeTyp(ZorVynATEDV); }, false, "PRICE1 AR9"},
        {"groups",
         [&](TZorDIVYNData& i) {
             lLens(i);
             i.SetPreisgruppeSph(u"05"_s);
             i.SetAnzeigeTyp(ZorVynATGlasstaerke);
             i.SetAnzeigetypZusatz(ZorVynATZSphCyl);
         },
         false, "5/2"},
        {"blank sph group",
         [&](TZorDIVYNData& i) { i.SetPreisgruppeSph(QString()); i.SetAnzeigeTyp(ZorVynATGlasstaerke); i.SetAnzeigetypZusatz(ZorVynATZSph); },
         false, "0"},
        {"diameter", [&](TZorDIVYNData& i) { lLens(i); i.SetAnzeigeTyp(ZorVynATDurchmesser); }, false, "70"},
        {"description has no source", [&](TZorDIVYNData& i) { lLens(i); i.SetAnzeigeTyp(ZorVynATGlasBeschreibung); }, false, "??"},
        {"power-range line beyond the lines",
         [&](TZorDIVYNData& i) { lLens(i); i.SetAnzeigeTyp(ZorVynATLieferbereich); i.SetAnzeigetypZusatz(ZorVynATZNr9); }, false, "??"},
        {"price type HWL", [&](TZorDIVYNData& i) { i.SetAnzeigeTyp(ZorVynATPreisTyp); i.SetAnzeigetypZusatz(ZorVynATZHWL); }, false, "HWL"},
        {"price type of a price field",
         [&](TZorDIVYNData& i) { i.SetAnzeigeTyp(ZorVynATPreisTyp); i.SetAnzeigetypZusatz(ZorVynATZPreis1); }, false, "??"},
        {"caption of the price kind", [&](TZorDIVYNData& i) { i.SetAnzeigeTyp(ZorVynATPreisBezeichnung); }, false, "Kalkuliert", dpKalkVK},
    };
    // Each case gets a fresh document, so rows or flags set by one case cannot affect the next.
    for (const TextCase& c : lCases) {
        PriceDocument d;
        d.Doc.Preiszuordnung().SetAktiverDesiPreis(c.Kind);
        // Names the designation of field 1 under dpKalkVK, which the caption case expects to see
        // as Kalkuliert.
        d.Doc.EvynVorgaben().SetPreisbezeichnung(1, dpKalkVK, u"Kalkuliert"_s);
        d.Page->SetKommaSeparatorKommaStattPunkt(c.Komma);
        TZorDIVYNData* lItem = d.AddPrice(u"P"_s, c.Setup);
        lItem->UpdateText();
        EXPECT_EQ(lItem->GetText(), QString::fromUtf8(c.Expected)) << c.What;
    }
}

TEST(PriceItemText, NewItemHiddenPricesFillModeAndRedMark)
{
    // An item with no document computes a price of 0, shown as 0.00, or as nothing when zeros are
    // hidden.
    TZorDIVYNData lNew;
    lNew.UpdateText();
    EXPECT_EQ(lNew.GetText(), u"0.00"_s);
    lNew.SetNullAusblendenVyn(true);
    lNew.UpdateText();
    EXPECT_EQ(lNew.GetText(), QString());

    PriceDocument d;
    TZorDIVYNData* lPrice = d.AddPrice(u"Preis"_s, Price1At4_2);
    TZorDIVYNData* lName = d.AddPrice(u"Name"_s, [](TZorDIVYNData& i) {
        Price1At4_2(i);
        i.SetAnzeigeTyp(ZorVynATName);
    });
    TZorDIVYNData* lMissing = d.AddPrice(u"Fehlt"_s, [](TZorDIVYNData& i) {
        Price1At4_2(i);
        i.SetGlascode(u"NOPE"_s);
        i.SetZuschlagCode(2, u"NOPE2"_s);
    });
    // The text is already there from adding the item: 142 with no surcharges.
    EXPECT_EQ(lPrice->GetText(), u"142.00"_s);
    EXPECT_FALSE(lPrice->HilightBackground());
    // An unknown lens and an unknown surcharge mark the background. PreisOK then answers false and
    // fills the error text.
    EXPECT_TRUE(lMissing->HilightBackground());
    QString lFehler;
    EXPECT_FALSE(lMissing->PreisOK(lFehler));
    EXPECT_EQ(lFehler, u"Glaspreis Option2 "_s);

    // Hiding price data blanks only the price texts; the name item still shows its text.
    d.Page->SetVYNPreisdatenAusblenden(true);
    EXPECT_EQ(lPrice->GetText(), QString());
    EXPECT_EQ(lName->GetText(), u"Preisglas"_s);
    // Filling with XX overrides both price and name texts.
    d.Page->SetVYNTextMitXXFuellen(true);
    EXPECT_EQ(lPrice->GetText(), u"XX"_s);
    EXPECT_EQ(lName->GetText(), u"XX"_s);

    // The preview does not mark.
    d.Page->SetVYNTextMitXXFuellen(false);
    // Preview is switched on and the mark cleared first, so the check shows that UpdateText in
    // preview does not set the mark again.
    d.Page->SetIsPreview(true);
    lMissing->SetHilightBackground(false);
    lMissing->UpdateText();
    EXPECT_FALSE(lMissing->HilightBackground());
}

TEST(PriceItemText, ReadOnlyLookupAnswersWhatTheCreatingLookupAnswers)
{
    PriceDocument d;
    Tvyn6Dataobject& lModel = d.Doc.EigenesVyn6Dataobject();
    // Snapshot of the model; the read-only lookups below must leave it unchanged.
    const QByteArray lBefore = lModel.XmlBytes();
    d.Doc.Preiszuordnung().SetAktiverDesiPreis(dpKalkVK);
    TZorDIVYNData* lLens = d.AddPrice(u"L"_s, Price1At4_2);
    // Under the calculated kind, the lens comes to 142 x 2 = 284, priced from a row that does not
    // exist yet.
    const double lReadOnly = lLens->GetGlasPreis();
    EXPECT_EQ(lModel.XmlBytes(), lBefore); // no row, no id
    // Z2 at 30 doubles to 60 the same way.
    const double lCoatingReadOnly = lLens->GetZuschlagPreis(u"Z2"_s);
    EXPECT_EQ(lModel.XmlBytes(), lBefore);

    // The same lookups with creation (as the model offers them) add rows
    // and answer the same prices.
    const double lCreated = d.Model.Lens->GlasPreisListe()
                                ->GetGlaspreis(4, 2, PriceModel::Dm70(), d.Model.Ids.KalkVk, 0, true)
                                ->GetPreis();
    // Passing true to these lookups creates the rows they miss, which is why the snapshot differs
    // afterwards.
    Tvyn6DataBeschichtung* lZ2 = lModel.Beschichtungsliste()->BeschichtungsObjectByEdvCode(u"Z2"_s, 1);
    const double lCoatingCreated =
        lZ2->BeschichtungsPreisListe()
            ->GetBeschichtungspreisEgalVerwenden(
                QString(), TvynxBeschichtungsPreisRm2Prop::create(emKunststoff, bstTorisch, bemMehrstaerken, u"PRICE1"_s),
                d.Model.Ids.KalkVk, true)
            ->GetPreis();
    EXPECT_NE(lModel.XmlBytes(), lBefore);
    EXPECT_DOUBLE_EQ(lReadOnly, 284);
    EXPECT_DOUBLE_EQ(lCreated, lReadOnly);
    EXPECT_DOUBLE_EQ(lCoatingReadOnly, 60);
    EXPECT_DOUBLE_EQ(lCoatingCreated, lCoatingReadOnly);
}

TEST(PriceItemText, RefreshingAndPaintingLeaveTheModelUnchanged)
{
    PriceDocument d;
    Tvyn6Dataobject& lModel = d.Doc.EigenesVyn6Dataobject();
    const QByteArray lBefore = lModel.XmlBytes();
    // Nine items: three price fields times three diameters, each with two surcharges. A range bar
    // is added, and all are refreshed and painted under three kinds.
    for (int lDetail : {ZorVynATZPreis1, ZorVynATZPreis2, ZorVynATZPreis3})
        for (const char* lDm : {"70", "65", "60"})
            d.AddPrice(u"P"_s, [&](TZorDIVYNData& i) {
                Price1At4_2(i);
                i.SetDMSlash(QString::fromLatin1(lDm));
                i.SetAnzeigetypZusatz(TZorVYNDataAnzeigetypZusatz(lDetail));
                i.SetZuschlagCode(1, u"AR9"_s);
                i.SetZuschlagCode(2, u"Z3"_s);
            });
    auto lBar = std::make_unique<TZorDIVYNRangeBar>();
    lBar->SetGlascode(u"PRICE1"_s);
    lBar->SetDMSlash(u"70"_s);
    d.Page->AddDrawItemX(std::move(lBar), u"Bar"_s);
    QImage lImage = Canvas(21, 29.7);
    {
        QPainter lPainter(&lImage);
        PaintCanvas lCanvas(lPainter);
        for (Tvyn6DesiPreis lKind : {dpEK, dpVk, dpKalkVK}) {
            d.Doc.Preiszuordnung().SetAktiverDesiPreis(lKind);
            d.Page->VYNElementeAktualisieren();
            d.Page->Draw(lCanvas, TZorPaintContext{});
        }
    }
    EXPECT_EQ(lModel.XmlBytes(), lBefore);
}

TEST(PriceItemText, SurchargeOnlyItemFindsTheLensRowWithoutDiameter)
{
    // A lens that flags the groups 0 has a row (made on demand) for a lens
    // code without groups and diameter: its price is found, so the item is
    // not marked; the text is the surcharge total (AR9 25 + Z1 20).
    PriceDocument d;
    // Flagging sph group 0 happens before the snapshot, so only the item's own effects are checked
    // against the model.
    d.Model.Lens->Preisgruppen()->SetSph(0, true);
    const QByteArray lBefore = d.Doc.EigenesVyn6Dataobject().XmlBytes();
    TZorDIVYNData* lItem = d.AddPrice(u"Zuschlaege"_s, [](TZorDIVYNData& i) {
        i.SetGlascode(u"PRICE1"_s);
        i.SetPreisgruppeSph(QString());
        i.SetPreisgruppeCyl(QString());
        i.SetZuschlagCode(1, u"AR9"_s);
        i.SetZuschlagCode(3, u"Z1"_s);
    });
    // The surcharges alone come to 25 + 20 = 45, doubled to 90 under the calculated kind.
    for (const auto& [lKind, lText] : {std::pair{dpEK, "45.00"}, std::pair{dpKalkVK, "90.00"}}) {
        d.Doc.Preiszuordnung().SetAktiverDesiPreis(lKind);
        d.Page->VYNElementeAktualisieren();
        EXPECT_EQ(lItem->GetText(), QString::fromLatin1(lText));
        EXPECT_FALSE(lItem->HilightBackground());
        QString lFehler;
        EXPECT_TRUE(lItem->PreisOK(lFehler)) << lFehler.toStdString();
    }
    EXPECT_EQ(d.Doc.EigenesVyn6Dataobject().XmlBytes(), lBefore);
}

TEST(PriceItemText, SpecialPriceCoatingRowPricesOnTheFirstPass)
{
    // Coating SP1 lists PRICE1 as special-price lens: list purchase price
    // 10.50 for plastic, 7.50 for PRICE1. The calculated selling price has
    // a row for plastic only; PRICE1's own row (made on demand) is priced by
    // the formula group from its special price: 7.50 x 2 = 15, not the
    // plastic row's 21.
    PriceDocument d;
    Tvyn6Dataobject& lModel = d.Doc.EigenesVyn6Dataobject();
    ModelBuilder lBuild(lModel);
    Tvyn6DataBeschichtung* lSp1 = lBuild.AddCoating(u"SP1"_s, u"Sonderpreis"_s);
    lBuild.SetCoatingKeys(lSp1, {emKunststoff}, {u"PRICE1"_s});
    const TvynxBeschichtungsPreisRm2Prop lPlastic =
        TvynxBeschichtungsPreisRm2Prop::create(emKunststoff, bstEgal, bemEgal, QString());
    lBuild.AddCoatingPrice(lSp1, lPlastic, d.Model.Ids.ListenEk, 10.5);
    lBuild.AddCoatingPrice(lSp1, TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, u"PRICE1"_s),
                           d.Model.Ids.ListenEk, 7.5);
    Tvyn6DataBeschichtungspreis* lKalkPlastic =
        lSp1->BeschichtungsPreisListe()->GetBeschichtungspreis(QString(), lPlastic, d.Model.Ids.KalkVk, true);
    ASSERT_NE(lKalkPlastic, nullptr);
    ASSERT_DOUBLE_EQ(lKalkPlastic->GetPreis(), 21);
    const QByteArray lBefore = lModel.XmlBytes();

    TZorDIVYNData* lItem = d.AddPrice(u"P"_s, [](TZorDIVYNData& i) {
        Price1At4_2(i);
        i.SetZuschlagCode(1, u"SP1"_s);
    });
    const struct {
        Tvyn6DesiPreis Kind;
        const char* Text;
    } lCases[] = {{dpEK, "149.50"}, {dpKalkVK, "299.00"}};
    for (const auto& c : lCases) {
        d.Doc.Preiszuordnung().SetAktiverDesiPreis(c.Kind);
        d.Page->VYNElementeAktualisieren();
        EXPECT_EQ(lItem->GetText(), QString::fromLatin1(c.Text));
        lItem->UpdateText(); // outside the page's refresh too
        EXPECT_EQ(lItem->GetText(), QString::fromLatin1(c.Text));
    }
    // The lookup runs under the last kind set, KalkVK, where 7.50 x 2 = 15.
    EXPECT_DOUBLE_EQ(lItem->GetZuschlagPreis(u"SP1"_s), 15);
    // Nothing was added to the model, no id taken.
    EXPECT_EQ(lModel.XmlBytes(), lBefore);
}

// --- formulas -----------------------------------------------------------------------

TEST(PriceItemFormula, TermsOfTextAndPriceItems)
{
    PriceDocument d;
    auto lBrutto = std::make_unique<TZorDIText>();
    // The decimal comma in a text item's value is read as a decimal point when the formula takes
    // its value.
    lBrutto->SetText(u"100,00"_s);
    d.Page->AddDrawItemX(std::move(lBrutto), u"Brutto"_s);
    auto lPreis = std::make_unique<TZorDIText>();
    lPreis->SetText(u"7"_s);
    d.Page->AddDrawItemX(std::move(lPreis), u"Preis"_s);
    // Z1 for plastic without lens: 20 x 0.25 = 5.
    d.AddPrice(u"Rabatt"_s, [](TZorDIVYNData& i) {
        i.SetZuschlagmaterial(emKunststoff);
        i.SetZuschlagCode(1, u"Z1"_s);
        i.SetPreismultiplikator(0.25);
    });
    TZorDIVYNData* lItem = d.AddPrice(u"Summe"_s, [](TZorDIVYNData& i) {
        Price1At4_2(i);
        i.SetVynFormel(u"+Brutto -Rabatt"_s);
    });
    lItem->UpdateText();
    EXPECT_EQ(lItem->GetText(), u"237.00"_s); // 142 + 100 - 5
    // The missing item "Fehlt" contributes nothing: 142 + 7 = 149.
    lItem->SetVynFormel(u"+Preis 1 +Fehlt"_s); // "Preis 1" looks up "Preis"
    lItem->UpdateText();
    EXPECT_EQ(lItem->GetText(), u"149.00"_s);
}

TEST(PriceItemFormula, CyclesOfTwoAndThreeEnd)
{
    // The loop builds rings of two and three items, each of whose formulas adds the next item, to
    // check that evaluation stops instead of recursing forever.
    for (const QStringList& lNames : {QStringList{u"A"_s, u"B"_s}, QStringList{u"A"_s, u"B"_s, u"C"_s}}) {
        PriceDocument d;
        QList<TZorDIVYNData*> lItems;
        for (int k = 0; k < lNames.size(); ++k)
            lItems.append(d.AddPrice(lNames[k], [&](TZorDIVYNData& i) {
                Price1At4_2(i);
                i.SetVynFormel(u"+"_s + lNames[(k + 1) % lNames.size()]);
            }));
        for (TZorDIVYNData* lItem : lItems)
            lItem->UpdateText();
        // After every refresh, the guard that tracks items being evaluated must be empty again.
        EXPECT_TRUE(VynFormelRecursionGuard().isEmpty());
        // Each adds its neighbour's current text to its own 142.
        for (TZorDIVYNData* lItem : lItems)
            EXPECT_GE(lItem->TextAsFloat(), 284) << lNames.size();
    }
}

// --- errors -----------------------------------------------------------------------

TEST(PriceItemErrors, NonPriceDetailRaisesButThePageRefreshGoesOn)
{
    PriceDocument d;
    TZorDIVYNData* lBad = d.AddPrice(u"Bad"_s, [](TZorDIVYNData& i) {
        Price1At4_2(i);
        // Nr1 is not a price detail, so computing this item's price throws.
        i.SetAnzeigetypZusatz(ZorVynATZNr1);
    });
    TZorDIVYNData* lGood = d.AddPrice(u"Good"_s, Price1At4_2);
    EXPECT_THROW(lBad->UpdateText(), Exception);
    lGood->SetText(QString());
    QStringList lErrors;
    // The page refresh catches each item's error, records it as "name: message" and goes on to the
    // next item.
    EXPECT_NO_THROW(d.Page->VYNElementeAktualisieren(&lErrors));
    EXPECT_EQ(lGood->GetText(), u"142.00"_s);
    EXPECT_EQ(lErrors, QStringList{u"Bad: IndexFromZorVynATZPreis -> Ungültiger Type"_s});
    EXPECT_EQ(lBad->GetText(), QString());  // the text computed so far
    // The surcharge lookup raises even without lens or code.
    TZorDIVYNData lAlone;
    lAlone.SetAnzeigetypZusatz(ZorVynATZHWL);
    // A surcharge lookup under the HWL detail throws even for an item with no lens and no code.
    EXPECT_THROW(lAlone.UpdateText(), Exception);
    EXPECT_EQ(lAlone.GetText(), QString());
    TStringList lChoices;
    lAlone.SetAnzeigeTyp(ZorVynATName);
    // Asking for choices of a field that the Name kind does not offer also throws.
    EXPECT_THROW(lAlone.GetStringFieldVorgaben(u"Anzeigetyp Zusatz"_s, lChoices), Exception);
}

// --- records and fields -----------------------------------------------------------

TEST(PriceItemRecord, OldVersionsAndDetailCodes)
{
    registerDocumentClasses();
    // Version 2: the material is a flag (1 = plastic).
    const QByteArray lV2 = Write([](TZorWriter& w) {
        // A version 2 record: the base text data is followed by the version number and the fields
        // in the old layout.
        TZorDIVYNData lBase;
        lBase.TZorDIText::WriteData(w);
        w.WriteInteger(2);
        w.WriteInteger(12); // Preistyp
        w.WriteInteger(11); // Listen-EK
        w.WriteString(u"02"_s);
        w.WriteString(u"00"_s);
        w.WriteBoolean(true);
        w.WriteString(u"ES"_s);
        w.WriteString(u"X1"_s);
        w.WriteString(u"65"_s);
        for (int k = 0; k < 9; ++k)
            w.WriteString(QString());
        w.WriteInteger(1);
    });
    TZorDIVYNData lItem;
    // The leading string is read first so that the reader sits at the item's data when ReadData
    // runs.
    Read(lV2, [&](TZorReader& r) { r.ReadString(); lItem.ReadData(r); });
    EXPECT_EQ(lItem.Zuschlagmaterial(), emKunststoff);
    EXPECT_EQ(lItem.AnzeigeTyp(), ZorVynATPreisTyp);
    EXPECT_EQ(lItem.AnzeigetypZusatz(), ZorVynATZPreis1);
    EXPECT_EQ(lItem.Glascode(), u"X1"_s);
    // Version 2 has no multiplier, so it reads as 1.
    EXPECT_DOUBLE_EQ(lItem.Preismultiplikator(), 1.0);
    lItem.UpdateText();
    EXPECT_EQ(lItem.GetText(), u"??"_s);

    // Version 9 round trip; the detail "+ HWL" has no code and reads as none.
    TZorDIVYNData lFull;
    lFull.SetAnzeigeTyp(ZorVynATPreisTyp);
    lFull.SetAnzeigetypZusatz(ZorVynATZBerechneterVKPlusHWL);
    lFull.SetZuschlagmaterial(emTrivex);
    lFull.SetVynFormel(u"+A"_s);
    lFull.SetZuschlagAbziehen(4, true);
    lFull.SetSteuercode(u"S9"_s);
    lFull.SetPreismultiplikator(1.5);
    const QByteArray lV9 = Write([&](TZorWriter& w) { lFull.WriteData(w); });
    TZorDIVYNData lBack;
    Read(lV9, [&](TZorReader& r) { r.ReadString(); lBack.ReadData(r); });
    // The detail has no code of its own, so it is lost, while all the other fields survive the
    // round trip.
    EXPECT_EQ(lBack.AnzeigetypZusatz(), ZorVynATZNone);
    EXPECT_EQ(lBack.Zuschlagmaterial(), emTrivex);
    EXPECT_EQ(lBack.VynFormel(), u"+A"_s);
    EXPECT_TRUE(lBack.ZuschlagAbziehen(4));
    EXPECT_EQ(lBack.Steuercode(), u"S9"_s);
    EXPECT_DOUBLE_EQ(lBack.Preismultiplikator(), 1.5);

    // Codes: an unknown kind reads as Bezeichnung, an unknown detail as Sph,
    // 0 as none.
    EXPECT_EQ(ZorVynATTypFromIndex(99), ZorVynATName);
    EXPECT_EQ(ZorVynATZTypFromIndex(99), ZorVynATZSph);
    // 0 reads as no detail, unlike other unknown codes, which give Sph.
    EXPECT_EQ(ZorVynATZTypFromIndex(0), ZorVynATZNone);
    EXPECT_EQ(ZorVynATZIndexFromTyp(ZorVynATZInfozeile89), 189);
    EXPECT_EQ(ZorVynATZTypFromName(u"preis 3"_s), ZorVynATZPreis3);
}

TEST(PriceItemFields, KindResetsDetailAndFieldsRecomputeTheText)
{
    PriceDocument d;
    TZorDIVYNData* lItem = d.AddPrice(u"P"_s, Price1At4_2);
    // Switching to the Information kind resets the detail to Infozeile80.
    lItem->SetStringField(u"Anzeigetyp"_s, u"Information"_s);
    EXPECT_EQ(lItem->AnzeigetypZusatz(), ZorVynATZInfozeile80);
    // Preistyp keeps the current detail, even though it is an info line.
    lItem->SetStringField(u"Anzeigetyp"_s, u"Preistyp"_s);
    EXPECT_EQ(lItem->AnzeigetypZusatz(), ZorVynATZInfozeile80);
    // Field names are matched regardless of case. Choosing the Preis kind resets the detail to
    // Preis1, and the text comes back to 142.
    lItem->SetStringField(u"anzeigetyp"_s, u"Preis"_s);
    EXPECT_EQ(lItem->AnzeigetypZusatz(), ZorVynATZPreis1);
    EXPECT_EQ(lItem->GetText(), u"142.00"_s);
    // A surcharge set by its caption stores its code AR9, and the text becomes 142 + 25 = 167.
    lItem->SetStringField(u"Zuschlag 1"_s, u"Super ET"_s);
    EXPECT_EQ(lItem->GetZuschlagCode(1), u"AR9"_s);
    EXPECT_EQ(lItem->GetText(), u"167.00"_s);
    EXPECT_EQ(lItem->GetStringField(u"Glas"_s), u"Preisglas"_s);
    // The multiplier recomputes the text: 167 x 2 = 334.
    lItem->SetFloatField(u"Preismultiplikator"_s, 2);
    EXPECT_EQ(lItem->GetText(), u"334.00"_s);
    lItem->SetBooleanField(u"Zuschlag abziehen 1"_s, true);
    EXPECT_EQ(lItem->GetText(), u"234.00"_s); // (142 - 25) x 2
    EXPECT_EQ(lItem->GetFieldNameType(u"Zuschlag abziehen 5"_s), FtBoolean);
    EXPECT_EQ(lItem->HasStringFieldVorgaben(u"Zuschlag EDV 3"_s), 2);
    lItem->SetPreisgruppeSph(QString());
    lItem->SetPreisgruppeCyl(QString());
    lItem->SetDMSlash(QString());
    // Once groups and diameter are cleared, the surcharge caption says there is no lens price.
    EXPECT_EQ(lItem->GetStringField(u"Zuschlag EDV 1"_s), u"AR9 (Ohne Glaspreis)"_s);

    TZorDIVYNData lNoDoc;
    TStringList lChoices;
    // With no document, the choices still end with the fixed "Glas Variable 1" entry.
    lNoDoc.GetStringFieldVorgaben(u"Glas"_s, lChoices);
    ASSERT_GT(lChoices.Count(), 0);
    EXPECT_EQ(lChoices[lChoices.Count() - 1], u"Glas Variable 1"_s);
}

// --- page-variable text item --------------------------------------------------------

TEST(PageVariableItem, RecordsAndKindChanges)
{
    registerDocumentClasses();
    // A version 1 record holds only the kind and the detail, so the price combination and info
    // line number take defaults on reading.
    const QByteArray lV1 = Write([](TZorWriter& w) {
        TZorDIVYNSeitenVariable lBase;
        lBase.TZorDIText::WriteData(w);
        w.WriteInteger(1);
        w.WriteInteger(ZorVYNSVATIndexFromTyp(ZorVYNSVATGlas3));
        w.WriteInteger(ZorVYNSVATZIndexFromTyp(ZorVYNSVATZGlasName));
    });
    TZorDIVYNSeitenVariable lItem;
    Read(lV1, [&](TZorReader& r) { r.ReadString(); lItem.ReadData(r); });
    EXPECT_EQ(lItem.AnzeigeTyp(), ZorVYNSVATGlas3);
    EXPECT_EQ(lItem.AnzeigetypPreiskombination(), ZorVYNSVATPKGlasAlleZuschlaege);
    EXPECT_EQ(lItem.AnzeigetypInfozeilennummer(), 1);

    lItem.SetAnzeigetypInfozeilennummer(4);
    lItem.SetAnzeigetypPreiskombination(TZorVYNSeitenvariableAnzeigetypPreiskombination(3));
    const QByteArray lV2 = Write([&](TZorWriter& w) { lItem.WriteData(w); });
    TZorDIVYNSeitenVariable lBack;
    Read(lV2, [&](TZorReader& r) { r.ReadString(); lBack.ReadData(r); });
    EXPECT_EQ(lBack.AnzeigetypInfozeilennummer(), 4);
    EXPECT_EQ(lBack.AnzeigetypPreiskombination(), TZorVYNSeitenvariableAnzeigetypPreiskombination(3));

    TZorDIVYNSeitenVariable lKind;
    // A new page-variable item has the name "SV-Daten".
    EXPECT_EQ(lKind.Name(), u"SV-Daten"_s);
    lKind.SetAnzeigetypZusatz(ZorVYNSVATZGlasDurchmesser1);
    // ZorVYNSVATZuschlag1 + 2 is Zuschlag 3. Changing to a surcharge kind resets the detail to
    // ZuschlagName, and a surcharge kind has no price combination and no combination choices.
    lKind.SetStringField(u"Anzeigetyp"_s, ZorVYNSVATNameFromTyp(TZorVYNSeitenvariableAnzeigetyp(ZorVYNSVATZuschlag1 + 2)));
    EXPECT_EQ(lKind.AnzeigetypZusatz(), ZorVYNSVATZZuschlagName);
    EXPECT_EQ(lKind.GetStringField(u"Anzeigetyp Preiskombination"_s), QString());
    TStringList lChoices;
    lKind.GetStringFieldVorgaben(u"Anzeigetyp Preiskombination"_s, lChoices);
    EXPECT_EQ(lChoices.Count(), 0);
    // Changing back to a glass kind resets the detail to GlasName.
    lKind.SetStringField(u"Anzeigetyp"_s, ZorVYNSVATNameFromTyp(ZorVYNSVATGlas1));
    EXPECT_EQ(lKind.AnzeigetypZusatz(), ZorVYNSVATZGlasName);
}

// --- range view -----------------------------------------------------------------------

TEST(RangeView, GridWithSlopeCutsAndSize)
{
    PriceDocument d;
    auto lOwned = std::make_unique<TZorDIVYNRangeView>();
    TZorDIVYNRangeView* lView = lOwned.get();
    d.Page->AddDrawItemX(std::move(lOwned), u"RV"_s);
    // Painting recomputes the size from the cell counts, so the width of 1 set here becomes 1.8
    // cm, with a height of 4.0 cm.
    lView->Width().SetSimpleValue(1);
    QImage lImage = Canvas(3, 5);
    Paint(lImage, *lView);
    EXPECT_DOUBLE_EQ(lView->Width().GetSimpleValue(), 1.8);
    EXPECT_DOUBLE_EQ(lView->Height().GetSimpleValue(), 4.0);
    // Converts a 1-based cell, column a and row r, to the cm point at its centre, with cells 0.2
    // cm square.
    auto lCell = [&](int a, int r) { return At(lImage, (a - 0.5) * 0.2, (r - 0.5) * 0.2); };
    EXPECT_EQ(lCell(1, 1), kGreen);
    EXPECT_EQ(lCell(1, 12), kGreen);
    EXPECT_EQ(lCell(1, 13), kYellow);
    EXPECT_EQ(lCell(9, 8), kYellow);
    EXPECT_EQ(lCell(9, 9), kGreen);
    EXPECT_EQ(lCell(9, 20), kGreen);

    lView->SetStringField(u"Slope oben"_s, u"kein"_s);
    lView->SetStringField(u"Slope unten"_s, u"ansteigend"_s);
    // "schief" is not a valid slope, so the value set just before stays, and "ansteigend" reads as
    // -1.
    lView->SetStringField(u"Slope unten"_s, u"schief"_s); // left as it was
    EXPECT_EQ(lView->SlopeBottom(), -1);
    lView->SetSlopeBottom(0);
    lImage = Canvas(3, 5);
    Paint(lImage, *lView);
    EXPECT_EQ(lCell(9, 1), kGreen);
    EXPECT_EQ(lCell(1, 20), kGreen);

    // With no columns the width drops to 0 and no cell is drawn.
    lView->SetItemCountHor(0);
    lImage = Canvas(3, 5);
    Paint(lImage, *lView);
    EXPECT_DOUBLE_EQ(lView->Width().GetSimpleValue(), 0);
    EXPECT_EQ(lCell(1, 1), kYellow);
}

TEST(RangeView, DamagedCountsFromAFileStillPaintAtOnce)
{
    // Counts near the int limit, as a damaged file may give them: painting
    // visits a bounded number of cells and still draws the first ones.
    PriceDocument d;
    auto lOwned = std::make_unique<TZorDIVYNRangeView>();
    TZorDIVYNRangeView* lView = lOwned.get();
    d.Page->AddDrawItemX(std::move(lOwned), u"RV"_s);
    // The painting must cap the cells it visits, otherwise these counts would loop for a very long
    // time.
    lView->SetItemCountHor(std::numeric_limits<int>::max());
    lView->SetItemCountVer(std::numeric_limits<int>::max());
    lView->SetSlopeTop(0);
    lView->SetSlopeBottom(1);
    QImage lImage = Canvas(3, 5);
    Paint(lImage, *lView);
    EXPECT_EQ(At(lImage, 0.1, 0.1), kGreen);
}

TEST(RangeView, RecordAndColourNames)
{
    registerDocumentClasses();
    TZorDIVYNRangeView lView;
    lView.SetColorname(u"Rot"_s);
    lView.SetItemCountVer(7);
    const QByteArray lBytes = Write([&](TZorWriter& w) { lView.WriteData(w); });
    TZorDIVYNRangeView lBack;
    Read(lBytes, [&](TZorReader& r) { r.ReadString(); lBack.ReadData(r); });
    EXPECT_EQ(lBack.Colorname(), u"Rot"_s);
    EXPECT_EQ(lBack.ItemCountVer(), 7);
    // The old colour name is matched regardless of case ("ROT" matches "Rot").
    lBack.ChangeColorName(u"ROT"_s, u"Blau"_s);
    EXPECT_EQ(lBack.Colorname(), u"Blau"_s);
}

// --- range bars ---------------------------------------------------------------------

TEST(RangeBar, MinusAndPlusPartsClippingAndFrame)
{
    TZorDIVYNRangeBarCustom lBar;
    lBar.Width().SetSimpleValue(4);
    lBar.Height().SetSimpleValue(0.5);
    QImage lImage = Canvas(5, 1);
    Paint(lImage, lBar);
    // Axis -10..10 over 4 cm: 0.2 cm per dioptre.
    EXPECT_EQ(At(lImage, 1.5, 0.25), kGreen);  // -2.5
    // Range 2 covers the plus side.
    EXPECT_EQ(At(lImage, 2.5, 0.25), kNavy);   // +2.5
    EXPECT_EQ(At(lImage, 0.5, 0.25), kYellow); // -7.5
    EXPECT_EQ(lImage.pixelColor(0, 0), kYellow);

    // -12 lies below the axis minimum of -10, so the bar is clipped and its frame turns red.
    lBar.SetSphVon(1, -12);
    lBar.SetSphBis(1, 4);
    lBar.SetSphVon(2, 2);
    lBar.SetSphBis(2, 6);
    lImage = Canvas(5, 1);
    Paint(lImage, lBar);
    EXPECT_EQ(At(lImage, 0.1, 0.25), kGreen);
    // 3.1 cm maps to 3.1 / 0.2 - 10 = +5.5, inside range 2 (2..6).
    EXPECT_EQ(At(lImage, 3.1, 0.25), kNavy); // +5.5 of range 2
    EXPECT_EQ(lImage.pixelColor(0, 0), kRed);

    // An axis without span draws nothing.
    lBar.SetMinValue(3);
    // With no span, the scale is 0 cm per dioptre instead of a division by zero, and neither the
    // bar nor its frame is painted.
    lBar.SetMaxValue(3);
    EXPECT_DOUBLE_EQ(lBar.CmProDpt(), 0);
    lImage = Canvas(5, 1);
    Paint(lImage, lBar);
    EXPECT_EQ(At(lImage, 0.1, 0.25), kYellow);
    EXPECT_EQ(lImage.pixelColor(0, 0), kYellow);
}

TEST(RangeBar, VerticalPageVariableBarUsesThePageLimits)
{
    TZorDIVYNSeitenVariableRangeBar lBar;
    lBar.Width().SetSimpleValue(4);
    lBar.Height().SetSimpleValue(0.5);
    // Switching to vertical swaps width and height.
    lBar.SetStringField(u"Orientation"_s, u"Vertikal"_s);
    EXPECT_DOUBLE_EQ(lBar.Width().GetSimpleValue(), 0.5);
    EXPECT_DOUBLE_EQ(lBar.Height().GetSimpleValue(), 4);
    // An unknown orientation throws and leaves the orientation as it was.
    EXPECT_THROW(lBar.SetStringField(u"Orientation"_s, u"Schräg"_s), Exception);
    EXPECT_EQ(lBar.Orientation(), rboVertical);
    lBar.Height().SetSimpleValue(3);

    // Limits -8 .. 4 over 3 cm: 0.25 cm per dioptre, 0 at 1 cm from the top.
    TVyn6DesignerSeitenVariablenObject lVariablen(nullptr);
    lVariablen.SetLieferbereichsbalkenMin(-8);
    lVariablen.SetLieferbereichsbalkenMax(4);
    lBar.UpdateData(lVariablen); // lens slot empty: the ranges stay (-5 .. 5)
    QImage lImage = Canvas(1, 3.5);
    Paint(lImage, lBar);
    // The top is +4, so 0.5 cm down is 4 - 2 = +2 (navy), 1.5 cm down is -2 (green), and 2.75 cm
    // down is -7, below the range's -5 (yellow).
    EXPECT_EQ(At(lImage, 0.25, 0.5), kNavy);
    EXPECT_EQ(At(lImage, 0.25, 1.5), kGreen);
    EXPECT_EQ(At(lImage, 0.25, 2.75), kYellow);
    EXPECT_EQ(lImage.pixelColor(0, 0), kRed); // 5 clipped at 4

    // Without page limits the bar's own axis applies.
    lVariablen.SetLieferbereichsbalkenMin(0);
    lVariablen.SetLieferbereichsbalkenMax(0);
    lBar.UpdateData(lVariablen);
    // Page limits of 0 and 0 count as none, so the bar falls back to its own -10..10 axis.
    EXPECT_DOUBLE_EQ(lBar.MinValueToDraw(), -10);
    EXPECT_DOUBLE_EQ(lBar.MaxValueToDraw(), 10);
}

TEST(RangeBar, FixedLensBarTakesTheRangesOfItsDiameter)
{
    PriceDocument d;
    auto lOwned = std::make_unique<TZorDIVYNRangeBar>();
    TZorDIVYNRangeBar* lBar = lOwned.get();
    lBar->SetGlascode(u"PRICE1"_s);
    lBar->SetDMSlash(u"70"_s);
    d.Page->AddDrawItemX(std::move(lOwned), u"Bar"_s);
    // The ranges come from the model's data for PRICE1 at diameter 70. Range 2 is empty there.
    EXPECT_DOUBLE_EQ(lBar->GetSphVon(1), -8);
    EXPECT_DOUBLE_EQ(lBar->GetSphBis(1), 6);
    EXPECT_DOUBLE_EQ(lBar->GetSphBis(2), 0);
    lBar->SetStringField(u"GlasEDV"_s, u"NOPE"_s);
    // An unknown lens code resets the ranges to the default -10..10.
    EXPECT_DOUBLE_EQ(lBar->GetSphVon(1), -10);
    EXPECT_DOUBLE_EQ(lBar->GetSphBis(1), 10);

    const QByteArray lBytes = Write([&](TZorWriter& w) { lBar->WriteData(w); });
    TZorDIVYNRangeBar lBack;
    Read(lBytes, [&](TZorReader& r) { r.ReadString(); lBack.ReadData(r); });
    EXPECT_EQ(lBack.Glascode(), u"NOPE"_s);
    EXPECT_EQ(lBack.DMSlash(), u"70"_s);
    // The code and diameter text survive the record round trip, and the range reads -10, as it did
    // for NOPE before writing.
    EXPECT_DOUBLE_EQ(lBack.GetSphVon(1), -10);
}

TEST(PriceItemText, TheDiameterIsReadAgainWhenItsTextChanges)
{
    PriceDocument d;
    // Creates a row for diameter 65 priced at 150, so that each diameter has a price of its own.
    d.Model.Lens->GlasPreisListe()
        ->GetGlaspreis(4, 2, Tvyn6Durchmesser::Create(u"65"_s), d.Model.Ids.ListenEk, 0, true)
        ->SetPreis(150);
    TZorDIVYNData* lItem = d.AddPrice(u"P"_s, Price1At4_2);
    const struct {
        QString Dm;
        QString Text;
    } lCases[] = {{u"70"_s, u"142.00"_s}, {u"65"_s, u"150.00"_s}, {u"70"_s, u"142.00"_s}};
    for (const auto& c : lCases) {
        lItem->SetDMSlash(c.Dm);
        // Each refresh reads the diameter from its current text again, so going back to 70 gives
        // 142 once more.
        d.Page->VYNElementeAktualisieren();
        EXPECT_EQ(lItem->GetText(), c.Text) << c.Dm.toStdString();
    }
}
