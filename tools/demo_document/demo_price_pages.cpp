/*
 * Builds the price pages and their register. Each page is inserted on the given template and gets
 * four page variables from the first four lenses of its table. It then gets, in order, a title, an
 * eight-row lens table of data items, a block of surcharges, services and an offer, the power
 * ranges of its page variables, the delivery range of the table's first lens, and a footnote and
 * surcharge-code key. Every lens is taken through TableLens, so the page variables, the items, the
 * register caption and the page links all see the same eight lenses per page. After all pages
 * exist, AddPricePageRegister takes the last aCount pages as the price pages, gives them a main
 * register and links them both ways to the product pages whose listed codes share a lens with
 * their table.
 */
#include "demo_document/demo_price_pages.h"
#include "demo_document/demo_style.h"

#include "base/number_format.h"
#include "catalogue_types/diameter.h"
#include "document/items/page_variable_item.h"
#include "document/items/range_bar_items.h"
#include "document/items/range_view_item.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/pages/page_variables.h"
#include "document/records/document_settings.h"
#include "document/records/registers.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/price_groups.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using demostyle::PlaceItem;

// The lenses of a price page's table.
constexpr int kTableRows = 8;

// Row aRow of price page aPage's lens table (both counted from 1 and 0):
// eight lenses a page in the list's order, from the first again after the
// last. The model has lenses.
const Tvyn6DataGlas* TableLens(Tvyn6Dataobject& aModel, int aPage, int aRow)
{
    // The modulo wraps any page and row into the list. For example, with 20 lenses, page 3 row 5
    // gives (2*8+5) % 20 = 1, the second lens. The modulo needs Count() above zero, and
    // AddDemoPricePages returns before any call when the list is empty.
    const Tvyn6DataGlasliste& lLenses = *aModel.Glasliste();
    return lLenses.GlasObjectByIndex(((aPage - 1) * kTableRows + aRow) % lLenses.Count());
}

// The kind of lens a price page's register entry names.
QString FocalWord(Tvyn6Einmehrstaerken aTyp)
{
    // Gives the German word for each of the six focal kinds; the caption uses it in all three
    // languages.
    switch (aTyp) {
    case emEinstaerken:
        return QStringLiteral("Einstärken");
    case emEinstaerkenExtended:
        return QStringLiteral("Nahkomfort");
    case emGleitsicht:
        return QStringLiteral("Gleitsicht");
    case emOffice:
        return QStringLiteral("Office");
    case emBifo:
        return QStringLiteral("Bifokal");
    case emTrifo:
        return QStringLiteral("Trifokal");
    }
    // Reached only for a value outside the six cases; PricePageCaption leaves the empty result out
    // of the caption.
    return QString();
}

// A price page's register entry: "Preise" over the kinds of lens its table
// holds, in the table's order, two to a line ("Preise\r\nBifokal, Einstärken").
QString PricePageCaption(Tvyn6Dataobject& aModel, int aPage)
{
    // Distinct kinds in the order they first appear over the eight rows; a lens repeated by the
    // wrap-around adds nothing.
    QStringList lKinds;
    for (int r = 0; r < kTableRows; ++r) {
        const QString lKind = FocalWord(TableLens(aModel, aPage, r)->EinMehrstaerken());
        if (!lKind.isEmpty() && !lKinds.contains(lKind))
            lKinds.append(lKind);
    }
    QString lCaption = QStringLiteral("Preise");
    // Even positions start a new line and odd ones follow after a comma. Three kinds A, B, C give
    // "Preise\r\nA, B\r\nC".
    for (int k = 0; k < lKinds.size(); ++k)
        lCaption += (k % 2 == 0 ? QStringLiteral("\r\n") : QStringLiteral(", ")) + lKinds[k];
    return lCaption;
}

// The keys a data item needs to find one lens price: the article code, the first sph and cyl price
// groups and the diameter of the first power range.
struct LensRow {
    QString Code;
    QString Sph;
    QString Cyl;
    QString Dm;
};

LensRow RowOf(const Tvyn6DataGlas& aLens)
{
    LensRow lRow;
    lRow.Code = aLens.GetEDVCode(1);
    const Tvyn6DataPreisgruppen& lGroups = *aLens.Preisgruppen();
    // The first price group is written with two digits, so group 3 becomes "03"; a lens with no
    // sph groups leaves the field empty, and the same holds for cyl below.
    lRow.Sph = lGroups.SphMenge() > 0 ? QStringLiteral("%1").arg(lGroups.SphByIndex(1), 2, 10, QLatin1Char('0')) : QString();
    lRow.Cyl = lGroups.CylMenge() > 0 ? QStringLiteral("%1").arg(lGroups.CylByIndex(1), 2, 10, QLatin1Char('0')) : QString();
    // Only the first power range counts; a lens without one keeps Dm empty, and then DMSlash items
    // get an empty diameter.
    if (const Tvyn6DataGlasWirkung* lRange = aLens.WirkungsListe()->WirkungsObjectByIndex(0))
        lRow.Dm = lRange->DM.AsString();
    return lRow;
}

// The price pages are the screen-optimised pages of the document: they get
// a main register of their own (colour group 4) and each links to the
// product pages that list a lens of its table, and each such product page
// back to its price pages, so the viewer's page kinds and the jump between
// linked pages have something to show.
void AddPricePageRegister(TVyn6DesignerBaseObject& aDoc, int aCount, const QList<QStringList>& aListedCodes)
{
    TVyn6DesiSeitenListe& lPages = aDoc.Seitenliste();
    // The price pages are taken to be the last aCount pages of the list, so this must run after
    // they are inserted and before any other page is added. lFirstPrice is also the number of
    // pages before them, i.e. the product pages the links below may point to.
    const int lFirstPrice = lPages.Count() - aCount;
    // Does nothing when there are no price pages or fewer pages than aCount.
    if (aCount <= 0 || lFirstPrice < 0)
        return;
    TVyn6EvynHauptregister* lRegister = aDoc.EvynHauptregisterListe().NeuesHauptregister();
    lRegister->SetBezeichnung(kvLtDe, QStringLiteral("Preise"));
    lRegister->SetBezeichnung(kvLtFr, QStringLiteral("Prix"));
    lRegister->SetBezeichnung(kvLtIt, QStringLiteral("Prezzi"));
    lRegister->SetFarbgruppe(4);
    // The register appears on every page and in all three variants.
    lRegister->SetInAlleSeitenAnzeigen(true);
    for (int v = 1; v <= 3; ++v)
        lRegister->SetEvynVariante(v, true);
    QMap<int, QStringList> lLinkedBack;  // product page index: its price pages
    for (int p = 0; p < aCount; ++p) {
        TVyn6DesiSeite* lPage = lPages.DesiSeiteFromIndex(lFirstPrice + p);
        // Marks each price page with the screen-optimised page kind that the register's comment
        // above refers to.
        lPage->SetRechtsLinks(vyn6DesigBildschirmoptimiertRechts);
        TVyn6EvynUnterregister* lSub = lRegister->UnterregisterListe().NeuesUnterregister();
        // The kinds of lens are the first words of the lenses' names, the
        // same in every language.
        const QString lCaption = PricePageCaption(aDoc.EigenesVyn6Dataobject(), p + 1);
        lSub->SetBezeichnung(1, lCaption);
        // mid(6) drops the six letters of "Preise" and keeps the kind lines, so the French and
        // Italian entries reuse the German kind words.
        lSub->SetBezeichnung(2, QStringLiteral("Prix") + lCaption.mid(6));
        lSub->SetBezeichnung(3, QStringLiteral("Prezzi") + lCaption.mid(6));
        // The sub-register points at its page by container id, the same id used as the key in the
        // page links.
        lSub->SetDesiSeiteId(lPage->ContainerId());
        QStringList lTableCodes;
        // The article codes of the page's eight rows, computed the same way as in the table itself
        // so that the links match what the page shows.
        for (int r = 0; r < kTableRows; ++r)
            lTableCodes.append(TableLens(aDoc.EigenesVyn6Dataobject(), p + 1, r)->GetEDVCode(1));
        QStringList lLinked;
        // Only pages before the price pages are tested, and only as far as aListedCodes reaches.
        // Entry i of aListedCodes is taken as the codes listed on page i.
        for (int i = 0; i < std::min<int>(lFirstPrice, int(aListedCodes.size())); ++i)
            if (std::any_of(lTableCodes.begin(), lTableCodes.end(),
                            [&](const QString& lCode) { return aListedCodes[i].contains(lCode); })) {
                // A match records the product page in the price page's links and the price page in
                // that product page's pending back links.
                lLinked.append(QString::number(lPages.DesiSeiteFromIndex(i)->ContainerId()));
                lLinkedBack[i].append(QString::number(lPage->ContainerId()));
            }
        // A price page that shares no lens with any product page gets no link entry at all.
        if (!lLinked.isEmpty())
            aDoc.EvynSeitenverknuepfung().SetVerknuepfteSeiten(QString::number(lPage->ContainerId()), lLinked);
    }
    // Back links are written after the loop, so each product page gets one entry holding all of
    // its price pages instead of being overwritten by each price page in turn.
    for (auto it = lLinkedBack.cbegin(); it != lLinkedBack.cend(); ++it)
        aDoc.EvynSeitenverknuepfung().SetVerknuepfteSeiten(
            QString::number(lPages.DesiSeiteFromIndex(it.key())->ContainerId()), it.value());
    // These colours belong to colour group 4, the group given to the register above; the other
    // groups are left as they are.
    Tvyn6EvynVorgaben& v = aDoc.EvynVorgaben();
    v.SetRegisterFarbe1Hintergrund(4, 0xC8F0FF);  // light yellow
    v.SetRegisterFarbe1Schrift(4, 0x000000);
    v.SetRegisterFarbe2Hintergrund(4, 0xA0E0FF);  // deeper yellow
    v.SetRegisterFarbe2Schrift(4, 0x000000);
    v.SetRegisterFarbeAusgewaehltHintergrund(4, 0x3030C0);  // red
    v.SetRegisterFarbeAusgewaehltSchrift(4, 0xFFFFFF);
    v.SetRegisterFarbeHervorgehobenSchrift(4, 0x0000FF);
    v.SetTitelleisteFarbe(4, 0x3070D0);
}

} // namespace

void AddDemoPricePages(TVyn6DesignerBaseObject& aDoc, TVyn6DesiSeitenVorlage& aVorlage, int aCount,
                       const QList<QStringList>& aListedCodes)
{
    Tvyn6Dataobject& lModel = aDoc.EigenesVyn6Dataobject();
    // Both counts are read once. The pages made here add no lenses or coatings, so the counts stay
    // valid for the whole loop.
    const int lLensCount = lModel.Glasliste()->Count();
    const int lCoatingCount = lModel.Beschichtungsliste()->Count();
    // Without lenses, no page and no register is made, since TableLens needs at least one lens.
    if (lLensCount == 0)
        return;
    // lCoating and lCoatingName wrap the index over the coating list. Both give an empty string
    // when there are no coatings, so surcharge texts and codes are then blank.
    auto lCoating = [&](int i) {
        return lCoatingCount > 0 ? lModel.Beschichtungsliste()->BeschichtungsObjectByIndex(i % lCoatingCount)->GetEDVCode(1)
                                 : QString();
    };
    auto lCoatingName = [&](int i) {
        return lCoatingCount > 0
                   ? lModel.Beschichtungsliste()->BeschichtungsObjectByIndex(i % lCoatingCount)->GetBezeichnung(1, blkLang)
                   : QString();
    };
    auto lTableLens = [&](int p, int r) { return TableLens(lModel, p, r); };
    // Dioptres as the power-range texts of the page write them.
    const NumberFormat lDioptres;
    // Pages are counted from 1, the numbering TableLens and PricePageCaption expect.
    for (int p = 1; p <= aCount; ++p) {
        TVyn6DesiSeite* lPage = aDoc.Seitenliste().SeiteEinfuegen(QStringLiteral("Preisseite ") + QString::number(p));
        lPage->SetSeitenVorlagenName(aVorlage.ContainerName());
        // The page numbers run "P1", "P2", ..., apart from the numbers of the other pages.
        lPage->SetSeitennummer(QStringLiteral("P") + QString::number(p));
        lPage->SetDruckName(QStringLiteral("Preise Seite ") + QString::number(p));
        // The surcharges whose codes the page shows (indices into the coating
        // list), each explained in the page's key.
        QList<int> lShown;
        // Records each wrapped coating index the first time its code is shown on this page, so the
        // key at the foot lists every shown code exactly once. It returns the same code as
        // lCoating.
        auto lShownCoating = [&](int i) {
            if (lCoatingCount > 0 && !lShown.contains(i % lCoatingCount))
                lShown.append(i % lCoatingCount);
            return lCoating(i);
        };

        // Page variables: the first four lenses of the page's table with a
        // surcharge each.
        TVyn6DesignerSeitenVariablenObject& lVars = lPage->SeitenVariablen();
        // Variables 1 to 4 take rows 0 to 3 of the table. Variable n's surcharge is coating n, so
        // variable 1 carries coating 1, not coating 0.
        for (int n = 1; n <= 4; ++n) {
            const Tvyn6DataGlas* lGlas = lTableLens(p, n - 1);
            lVars.SetGlasEDV(n, lGlas->GetEDVCode(1));
            lVars.SetGlasTitel(n, 1, QStringLiteral("Glas ") + QString::number(n));
            lVars.SetGlasDurchmesserStr(n, RowOf(*lGlas).Dm);
            lVars.SetGlasZuschlagEdv(n, 1, lCoating(n));
        }
        // The dioptre scale of the page-variable bars. The same ends are printed as scale texts
        // and used to place the zero label below.
        constexpr double kBarMin = -12;
        constexpr double kBarMax = 8;
        lVars.SetLieferbereichsbalkenMin(kBarMin);
        lVars.SetLieferbereichsbalkenMax(kBarMax);

        // The house style: each block of the page is a section title, a
        // header band of white column heads on house blue and rows on a
        // light frame with a band under every other row. Boxes come first,
        // under the texts.
        using namespace demostyle;
        // lBox places a rectangle whose border lies on the inner edge, so the border does not
        // widen the box.
        auto lBox = [&](const QString& aName, double aLeft, double aTop, double aWidth, double aHeight, TColor aFill,
                        TColor aBorder) {
            return PlaceItem<TZorDIRectangle>(*lPage, aName, aLeft, aTop, aWidth, aHeight, [&](TZorDIRectangle& i) {
                i.SetColor(aFill);
                i.SetBorderColor(aBorder);
                i.SetBorderPosition(bpInner);
            });
        };
        // Every text is 0.5 high with a text height of 0.35. Callers change this afterwards
        // through the returned pointer, as the title and section helpers do.
        auto lText = [&](const QString& aName, const QString& aText, double aLeft, double aTop, double aWidth,
                         TAlignment aAlignment = taLeftJustify, TColor aColour = PackRGB(30, 30, 30)) {
            return PlaceItem<TZorDIText>(*lPage, aName, aLeft, aTop, aWidth, 0.5, [&](TZorDIText& i) {
                i.SetText(aText);
                i.SetColor(aColour);
                i.SetTextHight(0.35);
                i.SetAlignment(aAlignment);
            });
        };
        // Column heads are bold and in the header colour; all of them share the item name
        // "Spalte".
        auto lHead = [&](const QString& aText, double aLeft, double aTop, double aWidth, TAlignment aAlignment) {
            TZorDIText* i = lText(QStringLiteral("Spalte"), aText, aLeft, aTop, aWidth, aAlignment, HeaderText());
            i->SetFontStyle(1);
            return i;
        };
        auto lSection = [&](const QString& aText, double aTop) {
            TZorDIText* i = lText(QStringLiteral("Abschnitt"), aText, MarginLeft, aTop, ContentWidth, taLeftJustify,
                                  TitleText());
            i->SetTextHight(0.42);
            i->SetFontStyle(1);
            return i;
        };
        // A block: its frame, its header band and the bands under every
        // other row.
        auto lBlock = [&](double aTop, int aRows, double aRowHeight, double aExtra = 0) {
            // Frame height = header band 0.7 + gap 0.1 + the rows + bottom margin 0.15 + aExtra.
            // The lens table with 8 rows of 0.6 is 0.7+0.1+4.8+0.15 = 5.75 high.
            lBox(QStringLiteral("Rahmen"), MarginLeft, aTop, ContentWidth, 0.7 + 0.1 + aRows * aRowHeight + 0.15 + aExtra,
                 FrameFill(), FrameBorder())
                ->SetBorderWidth(0.03);
            lBox(QStringLiteral("Kopfband"), MarginLeft, aTop, ContentWidth, 0.7, HouseBlue(), HouseBlue());
            // Bands lie under rows 1, 3, 5, ..., starting 0.75 below the top plus aExtra, so a
            // block with extra space above its rows still has its bands aligned with them.
            for (int r = 1; r < aRows; r += 2)
                lBox(QStringLiteral("Zeilenband"), MarginLeft + 0.05, aTop + 0.75 + aExtra + r * aRowHeight,
                     ContentWidth - 0.1, aRowHeight, RowBand(), RowBand());
        };

        // The title: what the page lists and in which currency.
        TZorDIText* lTitle = lText(QStringLiteral("Titel"), QStringLiteral("Preisliste Brillengläser – Seite ")
                                                             + QString::number(p),
                                   MarginLeft, 2.75, ContentWidth, taLeftJustify, TitleText());
        lTitle->SetTextHight(0.6);
        lTitle->SetFontStyle(1);
        lText(QStringLiteral("Untertitel"),
              QStringLiteral("Preise in EUR je Glas, gültig ab 1. Januar 2024"), MarginLeft, 3.45, ContentWidth);

        // The lens table: one row per lens with name, article number, price
        // groups, diameter, the price of field 1 under the chosen price kind
        // (its column head names the kind), the recommended retail price of
        // field 2, and the price of field 1 with two surcharges (the second
        // taken off every third row), the surcharges named beside it.
        const double lTableTop = 4.2;
        // The lens table block: 8 rows of 0.6.
        lBlock(lTableTop, kTableRows, 0.6);
        struct Column {
            const char* Name;
            double Left;
            double Width;
            TAlignment Alignment;
        };
        // The gap from 10.1 to 12.1 between "Ø mm" and "UVP" is left for the price-kind caption
        // item placed after this loop.
        for (const Column& c : {Column{"Glas", 1.2, 4.6, taLeftJustify}, Column{"Art.-Nr.", 5.9, 1.6, taLeftJustify},
                                Column{"Preisgr.", 7.5, 1.5, taRightJustify}, Column{"Ø mm", 9, 1.1, taRightJustify},
                                Column{"UVP", 12.1, 1.9, taRightJustify}, Column{"Zuschläge", 14.3, 2.6, taLeftJustify},
                                Column{"Gesamt", 16.8, 2, taRightJustify}})
            lHead(QString::fromUtf8(c.Name), c.Left, lTableTop + 0.1, c.Width, c.Alignment);
        // The price kind's caption heads the first price column.
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Preisart"), 10.1, lTableTop + 0.1, 2, 0.5, [&](TZorDIVYNData& i) {
            i.SetAnzeigeTyp(ZorVynATPreisBezeichnung);
            i.SetAlignment(taRightJustify);
            i.SetColor(HeaderText());
            i.SetFontStyle(1);
            i.SetTextHight(0.35);
        });
        // Rows start 0.85 below the table top. Each band begins at top+0.75+0.6r, so every
        // 0.5-high row sits 0.1 inside its 0.6 band.
        const double lTop = lTableTop + 0.85;
        for (int r = 0; r < kTableRows; ++r) {
            const Tvyn6DataGlas* lGlas = lTableLens(p, r);
            const LensRow lRow = RowOf(*lGlas);
            const double y = lTop + 0.6 * r;
            // All data items of a row get the same lens keys. They find the same lens and differ
            // only in which part of it their display type shows.
            auto lKeys = [&](TZorDIVYNData& i) {
                i.SetGlascode(lRow.Code);
                i.SetPreisgruppeSph(lRow.Sph);
                i.SetPreisgruppeCyl(lRow.Cyl);
                i.SetDMSlash(lRow.Dm);
                i.SetTextHight(0.35);
            };
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Name"), 1.2, y, 4.6, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigeTyp(ZorVynATName);
                i.SetAlignment(taLeftJustify);
            });
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("EDV"), 5.9, y, 1.6, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigeTyp(ZorVynATEDV);
                i.SetAlignment(taLeftJustify);
            });
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Gruppen"), 7.5, y, 1.5, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigeTyp(ZorVynATGlasstaerke);
                i.SetAnzeigetypZusatz(ZorVynATZSphCyl);
            });
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("DM"), 9, y, 1.1, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigeTyp(ZorVynATDurchmesser);
            });
            // The only row item without SetAnzeigeTyp. Its name carries the row number (Preis1_1
            // to Preis1_8), and the offer formula below refers to Preis1_1 by that name.
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Preis1_") + QString::number(r + 1), 10.1, y, 2, 0.5, lKeys);
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Preis2"), 12.1, y, 1.9, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigetypZusatz(ZorVynATZPreis2);
                i.SetNullAusblendenVyn(true);
            });
            // Rows 0, 3 and 6 take the second surcharge off. The text shows " - " there, and the
            // total item sets SetZuschlagAbziehen(2) to match.
            const bool lTakenOff = r % 3 == 0;
            // Row r shows coatings r and r+1, so neighbouring rows share one code; lShownCoating
            // records both for the key.
            lText(QStringLiteral("Zuschlaege"),
                  QStringLiteral("+ ") + lShownCoating(r)
                      + (lTakenOff ? QStringLiteral(" - ") : QStringLiteral(" + "))
                      + lShownCoating(r + 1),
                  14.3, y, 2.6);
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("MitZuschlag"), 16.8, y, 2, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                // Uses lCoating, not lShownCoating, because the text beside it has already
                // recorded these codes.
                i.SetZuschlagCode(1, lCoating(r));
                i.SetZuschlagCode(2, lCoating(r + 1));
                i.SetZuschlagAbziehen(2, lTakenOff);
            });
        }

        // Surcharges, services and an offer: each price with what it is
        // and its code - a surcharge alone, the fitting (a fixed text of the
        // price kind "HWL"), a lens at half price, the offer price (an item
        // formula: lens + fitting - half the lens) and a withdrawn article.
        const Tvyn6DataGlas& lFirstLens = *lTableLens(p, 0);
        // The table's first lens also feeds the offer, the withdrawn article and the
        // delivery-range chart and bar below.
        const LensRow lFirst = RowOf(lFirstLens);
        const QString lFirstName = lFirstLens.GetBezeichnung(1, blkLang);
        const double lServicesTop = 10.25;
        constexpr double kServiceRow = 0.5;
        lSection(QStringLiteral("Zuschläge, Leistungen und Angebote"), lServicesTop);
        const double lServicesBand = lServicesTop + 0.65;
        lBlock(lServicesBand, 5, kServiceRow);
        lHead(QStringLiteral("Leistung"), 1.2, lServicesBand + 0.1, 10, taLeftJustify);
        lHead(QStringLiteral("Code"), 12.1, lServicesBand + 0.1, 2.4, taLeftJustify);
        lHead(QStringLiteral("Preis"), 16.8, lServicesBand + 0.1, 2, taRightJustify);
        double y = lServicesBand + 0.85;
        // Coating p of the list (wrapped) is shown by name here and by code beside it; the code is
        // recorded for the key.
        lText(QStringLiteral("Leistung"), QStringLiteral("Zuschlag ") + lCoatingName(p) + QStringLiteral(" je Glas"), 1.2, y,
              10.7);
        lText(QStringLiteral("Code"), lShownCoating(p), 12.1, y, 2.4);
        // The lens code with empty price groups and one surcharge set; per the block's comment,
        // this item shows the surcharge alone.
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("NurZuschlag"), 16.8, y, 2, 0.5, [&](TZorDIVYNData& i) {
            i.SetGlascode(lFirst.Code);
            i.SetPreisgruppeSph(QString());
            i.SetPreisgruppeCyl(QString());
            i.SetZuschlagCode(1, lCoating(p));
            i.SetTextHight(0.35);
        });
        y += kServiceRow;
        lText(QStringLiteral("Leistung"), QStringLiteral("Montage (Handwerksleistung) je Glas"), 1.2, y, 10.7);
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Preistyp"), 12.1, y, 2.4, 0.5, [&](TZorDIVYNData& i) {
            i.SetAnzeigeTyp(ZorVynATPreisTyp);
            i.SetAnzeigetypZusatz(ZorVynATZHWL);
            i.SetAlignment(taLeftJustify);
            i.SetTextHight(0.35);
        });
        // A plain text item, not a data item. Its name "Montage" is the one the offer formula
        // uses.
        PlaceItem<TZorDIText>(*lPage, QStringLiteral("Montage"), 16.8, y, 2, 0.5, [](TZorDIText& i) {
            i.SetText(QStringLiteral("12,50"));
            i.SetTextHight(0.35);
            i.SetAlignment(taRightJustify);
        });
        y += kServiceRow;
        lText(QStringLiteral("Leistung"), QStringLiteral("Angebot: ") + lFirstName + QStringLiteral(" zum halben Preis"),
              1.2, y, 10.7);
        lText(QStringLiteral("Code"), lFirst.Code, 12.1, y, 2.4);
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Halber"), 16.8, y, 2, 0.5, [&](TZorDIVYNData& i) {
            i.SetGlascode(lFirst.Code);
            i.SetPreisgruppeSph(lFirst.Sph);
            i.SetPreisgruppeCyl(lFirst.Cyl);
            i.SetDMSlash(lFirst.Dm);
            // The multiplier 0.5 halves the first lens's price looked up with its full keys.
            i.SetPreismultiplikator(0.5);
            i.SetTextHight(0.35);
        });
        y += kServiceRow;
        lText(QStringLiteral("Leistung"),
              QStringLiteral("Angebotspreis mit Montage (Glaspreis Zeile 1 + Montage - halber Preis)"), 1.2, y, 10.7);
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Summe"), 16.8, y, 2, 0.5, [&](TZorDIVYNData& i) {
            // Refers to items on this page by name: the row-1 price Preis1_1, the fitting Montage
            // and the half price Halber. Renaming any of those items changes what this sum finds.
            i.SetVynFormel(QStringLiteral("+Preis1_1 +Montage -Halber"));
            i.SetTextHight(0.35);
            i.SetFontStyle(1);
        });
        y += kServiceRow;
        lText(QStringLiteral("Leistung"), QStringLiteral("Auslaufartikel, nicht mehr lieferbar"), 1.2, y, 10.7);
        lText(QStringLiteral("Code"), QStringLiteral("FEHLT"), 12.1, y, 2.4);
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Fehlt"), 16.8, y, 2, 0.5, [&](TZorDIVYNData& i) {
            // Unlike every other lookup on the page, this one uses the fixed code "FEHLT" instead
            // of a code taken from the model.
            i.SetGlascode(QStringLiteral("FEHLT"));
            i.SetPreisgruppeSph(lFirst.Sph);
            i.SetDMSlash(lFirst.Dm);
            i.SetTextHight(0.35);
        });

        // The power ranges of the page's four lenses (its page variables):
        // name, sph range, a bar on the page's dioptre scale (its key and
        // scale in the header) and the price of the first price group.
        const double lRangesTop = 14.6;
        lSection(QStringLiteral("Lieferbereiche der Gläser dieser Seite"), lRangesTop);
        const double lRangesBand = lRangesTop + 0.65;
        constexpr double kBarLeft = 10.9;
        constexpr double kBarWidth = 5.3;
        lBlock(lRangesBand, 4, 0.6, 0.45);
        lHead(QStringLiteral("Glas"), 1.2, lRangesBand + 0.1, 5.5, taLeftJustify);
        lHead(QStringLiteral("Sph von/bis (dpt)"), 6.9, lRangesBand + 0.1, 3.8, taLeftJustify);
        lHead(QStringLiteral("Sph-Bereich (dpt)"), kBarLeft, lRangesBand + 0.1, kBarWidth, taCenter);
        lHead(QStringLiteral("Gr. 1/1"), 16.8, lRangesBand + 0.1, 2, taRightJustify);
        // The bar's scale: its two ends and the zero.
        const double lScaleTop = lRangesBand + 0.75;
        // The x position of zero dioptres on the bar: 10.9 + 5.3 * (0 - -12) / (8 - -12) = 10.9 +
        // 3.18 = 14.08.
        const double lZero = kBarLeft + kBarWidth * (0 - kBarMin) / (kBarMax - kBarMin);
        const QString lDpt = QStringLiteral(" dpt");
        lText(QStringLiteral("Skala"), lDioptres.Format(kBarMin, 0, true) + lDpt, kBarLeft, lScaleTop, 1.4);
        // The zero label is 1.2 wide and starts 0.6 left of lZero, so it is centred on the zero.
        lText(QStringLiteral("Skala"), lDioptres.Format(0, 0), lZero - 0.6, lScaleTop, 1.2, taCenter);
        lText(QStringLiteral("Skala"), lDioptres.Format(kBarMax, 0, true) + lDpt, kBarLeft + kBarWidth - 1.4, lScaleTop, 1.4,
              taRightJustify);
        const TColor lMinus = HouseBlue();
        const TColor lPlus = Accent();
        // Rows start 0.45 below the scale, the aExtra given to lBlock. Band row r then lies at
        // band+0.75+0.45+0.6r = lScaleTop+0.45+0.6r, under row r.
        y = lScaleTop + 0.45;
        for (int n = 1; n <= 4; ++n) {
            // The display kind is counted up from ZorVYNSVATGlas1 for n from 1 to 4, matching the
            // four page variables set at the top of the page.
            const auto lKind = TZorVYNSeitenvariableAnzeigetyp(ZorVYNSVATGlas1 + n - 1);
            const double lRowY = y + 0.6 * (n - 1);
            PlaceItem<TZorDIVYNSeitenVariable>(*lPage, QStringLiteral("SVName"), 1.2, lRowY, 5.5, 0.5,
                                               [&](TZorDIVYNSeitenVariable& i) {
                                                   i.SetAnzeigeTyp(lKind);
                                                   i.SetAnzeigetypZusatz(ZorVYNSVATZGlasName);
                                                   i.SetTextHight(0.35);
                                               });
            PlaceItem<TZorDIVYNSeitenVariable>(*lPage, QStringLiteral("SVWirkung"), 6.9, lRowY, 3.8, 0.5,
                                               [&](TZorDIVYNSeitenVariable& i) {
                                                   i.SetAnzeigeTyp(lKind);
                                                   i.SetAnzeigetypZusatz(ZorVYNSVATZGlasWirkungSphVonBis1);
                                                   i.SetTextHight(0.35);
                                               });
            PlaceItem<TZorDIVYNSeitenVariableRangeBar>(*lPage, QStringLiteral("SVBalken"), kBarLeft, lRowY + 0.1,
                                                       kBarWidth, 0.3, [&](TZorDIVYNSeitenVariableRangeBar& i) {
                                                           i.SetAnzeigeTyp(lKind);
                                                           i.SetColorMinus(lMinus);
                                                           i.SetBorderColorMinus(lMinus);
                                                           i.SetColorPlus(lPlus);
                                                           i.SetBorderColorPlus(lPlus);
                                                       });
            PlaceItem<TZorDIVYNSeitenVariable>(*lPage, QStringLiteral("SVPreis"), 16.8, lRowY, 2, 0.5,
                                               [&](TZorDIVYNSeitenVariable& i) {
                                                   i.SetAnzeigeTyp(lKind);
                                                   i.SetAnzeigetypZusatz(ZorVYNSVATZGlasPreisS1C1);
                                                   i.SetAlignment(taRightJustify);
                                                   i.SetTextHight(0.35);
                                               });
        }

        // The delivery range of the first lens: its power-range line, a
        // chart of its sph x cyl range (one cell per dioptre of sph and per
        // half dioptre of cyl) and a bar of its sph range, each with its
        // scale; the colour key below.
        const double lChartTop = 19.3;
        lSection(QStringLiteral("Lieferbereich ") + lFirstName, lChartTop);
        const double lBarLeft = 10.9;
        lText(QStringLiteral("Lieferbereich_Text"), QStringLiteral("Ø / Sph von - bis:"), lBarLeft, lChartTop + 0.65, 3);
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Lieferbereich"), lBarLeft + 3, lChartTop + 0.65, 5, 0.5,
                                 [&](TZorDIVYNData& i) {
                                     i.SetGlascode(lFirst.Code);
                                     i.SetAnzeigeTyp(ZorVynATLieferbereich);
                                     i.SetAnzeigetypZusatz(ZorVynATZNr1);
                                     i.SetAlignment(taLeftJustify);
                                     i.SetTextHight(0.35);
                                 });
        // The range used when the first lens has no power range.
        double lSphFrom = -6, lSphTo = 6, lCylFrom = 0, lCylTo = -2;
        if (const Tvyn6DataGlasWirkung* lRange = lFirstLens.WirkungsListe()->WirkungsObjectByIndex(0)) {
            lSphFrom = lRange->sphVon;
            lSphTo = lRange->sphbis;
            // Cyl is ordered with lCylFrom the larger and lCylTo the smaller value, whichever way
            // round the range stores them, so the column count below is never negative.
            lCylFrom = std::max(lRange->CylVon(), lRange->CylBis());
            lCylTo = std::min(lRange->CylVon(), lRange->CylBis());
        }
        // One chart row per dioptre of sph, clamped to 1..16; the fallback -6..6 gives 12 rows.
        const int lChartRows = std::clamp(int(std::lround(lSphTo - lSphFrom)), 1, 16);
        // Two columns per dioptre of cyl, clamped to 1..8; the fallback 0..-2 gives (0+2)*2 = 4
        // columns.
        const int lChartColumns = std::clamp(int(std::lround((lCylFrom - lCylTo) * 2)), 1, 8);
        const double lGridLeft = MarginLeft + 2.4;
        const double lGridTop = lChartTop + 1.25;
        constexpr double kCellWidth = 0.5;
        // Cells are 0.25 high up to 12 rows, which keeps the chart within 3 cm; 16 rows give 3/16
        // = 0.1875.
        const double lCellHeight = std::min(0.25, 3.0 / lChartRows);
        // The axis labels sit around the grid: cyl ends above it, sph top and bottom to its left,
        // the bottom one moving with the row count.
        lText(QStringLiteral("Achse"), QStringLiteral("Cyl ") + lDioptres.Format(lCylFrom, 2, true), lGridLeft - 0.6,
              lGridTop - 0.55, 2.2);
        lText(QStringLiteral("Achse"), lDioptres.Format(lCylTo, 2, true), lGridLeft + lChartColumns * kCellWidth - 1.6,
              lGridTop - 0.55, 2.2, taRightJustify);
        lText(QStringLiteral("Achse"), QStringLiteral("Sph ") + lDioptres.Format(lSphTo, 2, true), MarginLeft,
              lGridTop - 0.1, 2.1, taRightJustify);
        lText(QStringLiteral("Achse"), lDioptres.Format(lSphFrom, 2, true), MarginLeft,
              lGridTop + lChartRows * lCellHeight - 0.4, 2.1, taRightJustify);
        PlaceItem<TZorDIVYNRangeView>(*lPage, QStringLiteral("Lieferbereich"), lGridLeft, lGridTop,
                                      lChartColumns * kCellWidth, lChartRows * lCellHeight, [&](TZorDIVYNRangeView& i) {
                                          i.SetItemCountHor(lChartColumns);
                                          i.SetItemCountVer(lChartRows);
                                          i.SetItemWidth(kCellWidth);
                                          i.SetItemHeight(lCellHeight);
                                          i.SetSlopeTop(0);
                                          i.SetSlopeBottom(0);
                                          i.SetColor(ChartFill());
                                          i.SetBorderColor(clZorWhite);
                                          i.SetBorderWidth(0.02);
                                      });
        // The bar of the first lens on the scale -10 .. +10 dpt.
        const double lBarTop = lChartTop + 1.4;
        constexpr double kBarLength = 3;
        // Fixed labels for the bar's scale of +10, 0 and -10 dpt, placed top, middle and bottom
        // along the bar's 3 cm length.
        lText(QStringLiteral("Achse"), lDioptres.Format(10, 0, true) + lDpt, lBarLeft + 0.6, lBarTop - 0.2, 1.4);
        lText(QStringLiteral("Achse"), lDioptres.Format(0, 0), lBarLeft + 0.6, lBarTop + kBarLength / 2 - 0.25, 1.2);
        lText(QStringLiteral("Achse"), lDioptres.Format(-10, 0, true) + lDpt, lBarLeft + 0.6, lBarTop + kBarLength - 0.3,
              1.4);
        lText(QStringLiteral("Achse"), QStringLiteral("Sph-Bereich Ø ") + lFirst.Dm, lBarLeft + 2.3, lBarTop, 5);
        PlaceItem<TZorDIVYNRangeBar>(*lPage, QStringLiteral("Balken"), lBarLeft, lBarTop, kBarLength, 0.4,
                                     [&](TZorDIVYNRangeBar& i) {
                                         i.SetOrientation(rboVertical);  // 0.4 cm x 3 cm, the maximum at the top
                                         i.SetGlascode(lFirst.Code);
                                         i.SetDMSlash(lFirst.Dm);
                                         i.SetColorMinus(lMinus);
                                         i.SetBorderColorMinus(lMinus);
                                         i.SetColorPlus(lPlus);
                                         i.SetBorderColorPlus(lPlus);
                                     });
        // The colour key.
        const double lKeyTop = lBarTop + 1.5;
        struct Key {
            const char* Text;
            TColor Colour;
        };
        // The key rows are 0.5 apart, each with a 0.3 square 0.1 below the text's top.
        double lKeyY = lKeyTop;
        for (const Key& k : {Key{"lieferbar (Sph x Cyl)", ChartFill()}, Key{"Minusbereich", lMinus},
                             Key{"Plusbereich", lPlus}}) {
            lBox(QStringLiteral("Legende"), lBarLeft + 2.3, lKeyY + 0.1, 0.3, 0.3, k.Colour, k.Colour);
            lText(QStringLiteral("Legende_Text"), QString::fromUtf8(k.Text), lBarLeft + 2.75, lKeyY, 5.2);
            lKeyY += 0.5;
        }

        // The footnotes at the foot of the page and above them the key of
        // the surcharge codes the page shows ("Z1 = Zylinder über 4 bis 6
        // dpt", the surcharge's name in the data), in the coating list's
        // order, down three columns.
        constexpr double kNoteLine = 0.35;
        constexpr double kNotesTop = 25.25;
        // Three lines of kNoteLine fill the item's height.
        TZorDIStrings* lNotes = PlaceItem<TZorDIStrings>(
            *lPage, QStringLiteral("Hinweise"), MarginLeft, kNotesTop, ContentWidth, 3 * kNoteLine);
        lNotes->Lines().Clear();  // a new item's placeholder line
        lNotes->Lines().Add(
            QStringLiteral("Alle Preise in EUR je Glas; die erste Preisspalte zeigt die gewählte "
                           "Preisart. UVP: unverbindliche Preisempfehlung."));
        lNotes->Lines().Add(QStringLiteral("Preisgr.: Preisgruppe Sph/Cyl. Ø: Durchmesser in mm. dpt: Dioptrien. "
                                           "Gr. 1/1: Preis der Preisgruppe Sph 1 / Cyl 1."));
        lNotes->Lines().Add(
            QStringLiteral("Gesamt: Glaspreis mit den genannten Zuschlägen; ein \"-\" vor dem "
                           "Code zieht den Zuschlag ab. HWL: Handwerksleistung."));
        lNotes->SetTextHight(kNoteLine);
        lNotes->SetColor(PackRGB(30, 30, 30));
        // Sorting puts the key in coating-list order instead of the order in which the codes
        // appeared on the page.
        std::sort(lShown.begin(), lShown.end());
        constexpr int kCodeColumns = 3;
        constexpr double kCodeRow = 0.4;
        constexpr double kCodesLeft = 4.1;
        // Three equal columns from x 4.1 to the right edge of the content.
        const double lCodeColumn = (MarginLeft + ContentWidth - kCodesLeft) / kCodeColumns;
        // Rows per column, rounded up: 7 codes give 3 rows.
        const int lCodeRows = (int(lShown.size()) + kCodeColumns - 1) / kCodeColumns;
        // The key ends 0.15 above the notes, so it grows upward as more codes are shown.
        const double lCodesTop = kNotesTop - 0.15 - lCodeRows * kCodeRow;
        if (!lShown.isEmpty())
            lText(QStringLiteral("Codes"), QStringLiteral("Zuschlagscodes:"), MarginLeft, lCodesTop,
                  kCodesLeft - MarginLeft - 0.2)
                ->SetFontStyle(1);
        // Codes fill a column top to bottom before the next one: with 3 rows, code k goes to
        // column k/3, row k%3. The loop runs only when there are codes, so lCodeRows is at least 1
        // inside it.
        for (int k = 0; k < lShown.size(); ++k) {
            const Tvyn6DataBeschichtung* lSurcharge =
                lModel.Beschichtungsliste()->BeschichtungsObjectByIndex(lShown[k]);
            lText(QStringLiteral("Code_Text"),
                  lSurcharge->GetEDVCode(1) + QStringLiteral(" = ")
                      + lSurcharge->GetBezeichnung(1, blkLang),
                  kCodesLeft + lCodeColumn * (k / lCodeRows),
                  lCodesTop + kCodeRow * (k % lCodeRows), lCodeColumn - 0.2);
        }
        // Called once per page, after all of the page's items and page variables are in place.
        lPage->SeitenVariablenAktualisierenLokal();
    }
    // Runs after every price page has been appended, since the register finds them as the last
    // aCount pages.
    AddPricePageRegister(aDoc, aCount, aListedCodes);
}
