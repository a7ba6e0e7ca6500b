#include "demo_document/demo_price_pages.h"
#include "demo_document/demo_style.h"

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
#include "layout_engine/zor_di_text.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/price_groups.h"

#include <functional>
#include <memory>

namespace {

template <class TItem>
TItem* PlaceItem(TZorContainer& aPage, const QString& aName, double aLeft, double aTop, double aWidth, double aHeight,
                 const std::function<void(TItem&)>& aSetup = {})
{
    auto lItem = std::make_unique<TItem>();
    TItem* p = lItem.get();
    p->Left().SetSimpleValue(aLeft);
    p->Top().SetSimpleValue(aTop);
    p->Width().SetSimpleValue(aWidth);
    p->Height().SetSimpleValue(aHeight);
    if (aSetup)
        aSetup(*p);
    aPage.AddDrawItemX(std::move(lItem), aName);
    return p;
}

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
    lRow.Sph = lGroups.SphMenge() > 0 ? QStringLiteral("%1").arg(lGroups.SphByIndex(1), 2, 10, QLatin1Char('0')) : QString();
    lRow.Cyl = lGroups.CylMenge() > 0 ? QStringLiteral("%1").arg(lGroups.CylByIndex(1), 2, 10, QLatin1Char('0')) : QString();
    if (const Tvyn6DataGlasWirkung* lRange = aLens.WirkungsListe()->WirkungsObjectByIndex(0))
        lRow.Dm = lRange->DM.AsString();
    return lRow;
}

// The price pages are the screen-optimised pages of the document: they get
// a main register of their own (colour group 4) and each links to the
// product page of the same number, so the viewer's page kinds and the jump
// between linked pages have something to show.
void AddPricePageRegister(TVyn6DesignerBaseObject& aDoc, int aCount)
{
    TVyn6DesiSeitenListe& lPages = aDoc.Seitenliste();
    const int lFirstPrice = lPages.Count() - aCount;
    if (aCount <= 0 || lFirstPrice < 0)
        return;
    TVyn6EvynHauptregister* lRegister = aDoc.EvynHauptregisterListe().NeuesHauptregister();
    lRegister->SetBezeichnung(kvLtDe, QStringLiteral("Preise"));
    lRegister->SetBezeichnung(kvLtFr, QStringLiteral("Prix"));
    lRegister->SetBezeichnung(kvLtIt, QStringLiteral("Prezzi"));
    lRegister->SetFarbgruppe(4);
    lRegister->SetInAlleSeitenAnzeigen(true);
    for (int v = 1; v <= 3; ++v)
        lRegister->SetEvynVariante(v, true);
    for (int p = 0; p < aCount; ++p) {
        TVyn6DesiSeite* lPage = lPages.DesiSeiteFromIndex(lFirstPrice + p);
        lPage->SetRechtsLinks(vyn6DesigBildschirmoptimiertRechts);
        TVyn6EvynUnterregister* lSub = lRegister->UnterregisterListe().NeuesUnterregister();
        lSub->SetBezeichnung(1, QStringLiteral("Preise\r\nSeite ") + QString::number(p + 1));
        lSub->SetBezeichnung(2, QStringLiteral("Prix\r\nPage ") + QString::number(p + 1));
        lSub->SetBezeichnung(3, QStringLiteral("Prezzi\r\nPagina ") + QString::number(p + 1));
        lSub->SetDesiSeiteId(lPage->ContainerId());
        if (p < lFirstPrice)
            aDoc.EvynSeitenverknuepfung().SetVerknuepfteSeiten(
                QString::number(lPage->ContainerId()), {QString::number(lPages.DesiSeiteFromIndex(p)->ContainerId())});
    }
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

void AddDemoPricePages(TVyn6DesignerBaseObject& aDoc, TVyn6DesiSeitenVorlage& aVorlage, int aCount)
{
    Tvyn6Dataobject& lModel = aDoc.EigenesVyn6Dataobject();
    const int lLensCount = lModel.Glasliste()->Count();
    const int lCoatingCount = lModel.Beschichtungsliste()->Count();
    if (lLensCount == 0)
        return;
    auto lCoating = [&](int i) {
        return lCoatingCount > 0 ? lModel.Beschichtungsliste()->BeschichtungsObjectByIndex(i % lCoatingCount)->GetEDVCode(1)
                                 : QString();
    };
    for (int p = 1; p <= aCount; ++p) {
        TVyn6DesiSeite* lPage = aDoc.Seitenliste().SeiteEinfuegen(QStringLiteral("Preisseite ") + QString::number(p));
        lPage->SetSeitenVorlagenName(aVorlage.ContainerName());
        lPage->SetSeitennummer(QStringLiteral("P") + QString::number(p));
        lPage->SetDruckName(QStringLiteral("Preise Seite ") + QString::number(p));

        // Page variables: four lenses of the page with a surcharge each.
        TVyn6DesignerSeitenVariablenObject& lVars = lPage->SeitenVariablen();
        for (int n = 1; n <= 4; ++n) {
            const Tvyn6DataGlas* lGlas = lModel.Glasliste()->GlasObjectByIndex(((p - 1) * 4 + n - 1) % lLensCount);
            lVars.SetGlasEDV(n, lGlas->GetEDVCode(1));
            lVars.SetGlasTitel(n, 1, QStringLiteral("Glas ") + QString::number(n));
            lVars.SetGlasDurchmesserStr(n, RowOf(*lGlas).Dm);
            lVars.SetGlasZuschlagEdv(n, 1, lCoating(n));
        }
        lVars.SetLieferbereichsbalkenMin(-12);
        lVars.SetLieferbereichsbalkenMax(8);

        // A light frame round the page's content, the table's header band
        // (white column names on house blue) and light bands under every
        // other row; drawn first, under the texts.
        using namespace demostyle;
        auto lBox = [&](const QString& aName, double aLeft, double aTop, double aWidth, double aHeight, TColor aFill,
                        TColor aBorder) {
            return PlaceItem<TZorDIRectangle>(*lPage, aName, aLeft, aTop, aWidth, aHeight, [&](TZorDIRectangle& i) {
                i.SetColor(aFill);
                i.SetBorderColor(aBorder);
                i.SetBorderPosition(bpInner);
            });
        };
        lBox(QStringLiteral("Rahmen"), MarginLeft, 4.1, ContentWidth, 14.7, FrameFill(), FrameBorder())->SetBorderWidth(0.03);
        lBox(QStringLiteral("Kopfband"), MarginLeft, 4.1, ContentWidth, 0.7, HouseBlue(), HouseBlue());
        // The column names over the columns below (the numbers align right).
        struct Column {
            const char* Name;
            double Left;
            double Width;
            TAlignment Alignment;
        };
        for (const Column& c : {Column{"Glas", 1.2, 5.8, taLeftJustify}, Column{"EDV", 7, 2, taLeftJustify},
                                Column{"Gr.", 9, 1.5, taRightJustify}, Column{"DM", 10.5, 1, taRightJustify},
                                Column{"Preis 1", 11.5, 2, taRightJustify}, Column{"Preis 2", 13.5, 2, taRightJustify},
                                Column{"mit Zuschl.", 15, 2.5, taRightJustify}}) {
            PlaceItem<TZorDIText>(*lPage, QStringLiteral("Spalte"), c.Left, 4.2, c.Width, 0.5, [&](TZorDIText& i) {
                i.SetText(QString::fromUtf8(c.Name));
                i.SetColor(HeaderText());
                i.SetFontStyle(1);
                i.SetTextHight(0.35);
                i.SetAlignment(c.Alignment);
            });
        }

        // A table: one row per lens with name, code, groups, diameter and
        // the prices of both price fields, with and without a surcharge.
        const double lTop = 5;
        for (int r = 0; r < 8; ++r) {
            const Tvyn6DataGlas* lGlas = lModel.Glasliste()->GlasObjectByIndex(((p - 1) * 8 + r) % lLensCount);
            const LensRow lRow = RowOf(*lGlas);
            const double y = lTop + 0.6 * r;
            if (r % 2 == 1)
                lBox(QStringLiteral("Zeilenband"), MarginLeft, y - 0.05, ContentWidth, 0.6, RowBand(), RowBand());
            auto lKeys = [&](TZorDIVYNData& i) {
                i.SetGlascode(lRow.Code);
                i.SetPreisgruppeSph(lRow.Sph);
                i.SetPreisgruppeCyl(lRow.Cyl);
                i.SetDMSlash(lRow.Dm);
                i.SetTextHight(0.35);
            };
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Name"), 1.2, y, 5.8, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigeTyp(ZorVynATName);
                i.SetAlignment(taLeftJustify);
            });
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("EDV"), 7, y, 2, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigeTyp(ZorVynATEDV);
                i.SetAlignment(taLeftJustify);
            });
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Gruppen"), 9, y, 1.5, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigeTyp(ZorVynATGlasstaerke);
                i.SetAnzeigetypZusatz(ZorVynATZSphCyl);
            });
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("DM"), 10.5, y, 1, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigeTyp(ZorVynATDurchmesser);
            });
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Preis1_") + QString::number(r + 1), 11.5, y, 2, 0.5, lKeys);
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Preis2"), 13.5, y, 2, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetAnzeigetypZusatz(ZorVynATZPreis2);
                i.SetNullAusblendenVyn(true);
            });
            PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("MitZuschlag"), 15.5, y, 2, 0.5, [&](TZorDIVYNData& i) {
                lKeys(i);
                i.SetZuschlagCode(1, lCoating(r));
                i.SetZuschlagCode(2, lCoating(r + 1));
                i.SetZuschlagAbziehen(2, r % 3 == 0);
            });
        }

        // Special items: the price kind, a price type, a power-range line,
        // a surcharge alone, a multiplier, a formula and a missing lens.
        const LensRow lFirst = RowOf(*lModel.Glasliste()->GlasObjectByIndex(((p - 1) * 8) % lLensCount));
        double y = lTop + 5.2;
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Preisart"), 1.2, y, 4.8, 0.5, [&](TZorDIVYNData& i) {
            i.SetAnzeigeTyp(ZorVynATPreisBezeichnung);
            i.SetAlignment(taLeftJustify);
        });
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Preistyp"), 6, y, 3, 0.5, [&](TZorDIVYNData& i) {
            i.SetAnzeigeTyp(ZorVynATPreisTyp);
            i.SetAnzeigetypZusatz(ZorVynATZHWL);
        });
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Lieferbereich"), 9, y, 6, 0.5, [&](TZorDIVYNData& i) {
            i.SetGlascode(lFirst.Code);
            i.SetAnzeigeTyp(ZorVynATLieferbereich);
            i.SetAnzeigetypZusatz(ZorVynATZNr1);
            i.SetAlignment(taLeftJustify);
        });
        y += 0.6;
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("NurZuschlag"), 1.2, y, 1.8, 0.5, [&](TZorDIVYNData& i) {
            i.SetGlascode(lFirst.Code);
            i.SetPreisgruppeSph(QString());
            i.SetPreisgruppeCyl(QString());
            i.SetZuschlagCode(1, lCoating(p));
        });
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Halber"), 3.5, y, 2, 0.5, [&](TZorDIVYNData& i) {
            i.SetGlascode(lFirst.Code);
            i.SetPreisgruppeSph(lFirst.Sph);
            i.SetPreisgruppeCyl(lFirst.Cyl);
            i.SetDMSlash(lFirst.Dm);
            i.SetPreismultiplikator(0.5);
        });
        PlaceItem<TZorDIText>(*lPage, QStringLiteral("Montage"), 6.5, y, 2, 0.5,
                              [](TZorDIText& i) { i.SetText(QStringLiteral("12,50")); });
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Summe"), 9.5, y, 2, 0.5, [&](TZorDIVYNData& i) {
            i.SetVynFormel(QStringLiteral("+Preis1_1 +Montage -Halber"));
        });
        PlaceItem<TZorDIVYNData>(*lPage, QStringLiteral("Fehlt"), 12.5, y, 2, 0.5, [&](TZorDIVYNData& i) {
            i.SetGlascode(QStringLiteral("FEHLT"));
            i.SetPreisgruppeSph(lFirst.Sph);
            i.SetDMSlash(lFirst.Dm);
        });

        // Page-variable texts of the page's lenses.
        y += 0.8;
        for (int n = 1; n <= 4; ++n) {
            const auto lKind = TZorVYNSeitenvariableAnzeigetyp(ZorVYNSVATGlas1 + n - 1);
            PlaceItem<TZorDIVYNSeitenVariable>(*lPage, QStringLiteral("SVName"), 1.2, y + 0.6 * (n - 1), 5.8, 0.5,
                                               [&](TZorDIVYNSeitenVariable& i) {
                                                   i.SetAnzeigeTyp(lKind);
                                                   i.SetAnzeigetypZusatz(ZorVYNSVATZGlasName);
                                               });
            PlaceItem<TZorDIVYNSeitenVariable>(*lPage, QStringLiteral("SVWirkung"), 7, y + 0.6 * (n - 1), 4, 0.5,
                                               [&](TZorDIVYNSeitenVariable& i) {
                                                   i.SetAnzeigeTyp(lKind);
                                                   i.SetAnzeigetypZusatz(ZorVYNSVATZGlasWirkungSphVonBis1);
                                               });
            PlaceItem<TZorDIVYNSeitenVariable>(*lPage, QStringLiteral("SVPreis"), 17.0, y + 0.6 * (n - 1), 1.9, 0.5,
                                               [&](TZorDIVYNSeitenVariable& i) {
                                                   i.SetAnzeigeTyp(lKind);
                                                   i.SetAnzeigetypZusatz(ZorVYNSVATZGlasPreisS1C1);
                                               });
            PlaceItem<TZorDIVYNSeitenVariableRangeBar>(*lPage, QStringLiteral("SVBalken"), 11.5, y + 0.6 * (n - 1) + 0.1,
                                                       5.3, 0.3, [&](TZorDIVYNSeitenVariableRangeBar& i) {
                                                           i.SetAnzeigeTyp(lKind);
                                                       });
        }

        // A range view and a bar of a fixed lens.
        y += 2.6;
        PlaceItem<TZorDIVYNRangeView>(*lPage, QStringLiteral("Lieferbereich"), 1.2, y, 1.8, 4);
        PlaceItem<TZorDIVYNRangeBar>(*lPage, QStringLiteral("Balken"), 4, y, 4, 0.4, [&](TZorDIVYNRangeBar& i) {
            i.SetOrientation(rboVertical);  // 0.4 cm x 4 cm, the maximum at the top
            i.SetGlascode(lFirst.Code);
            i.SetDMSlash(lFirst.Dm);
        });
        lPage->SeitenVariablenAktualisierenLokal();
    }
    AddPricePageRegister(aDoc, aCount);
}
