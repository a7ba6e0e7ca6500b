// The price-list items over a model of 3,000 lenses and 100 coatings.
//
// 1. A page of 500 price items (50 rows of ten: lens prices of two price
//    fields with and without one or two surcharges): refreshing every text
//    for a price kind and then painting the page at 96 dpi, beside painting
//    the same page with its texts already set (the static paint).
// 2. Switching the price kind (purchase price <-> calculated selling price)
//    on a document of 200 pages of 20 price items each and showing every
//    page under the new kind as the page viewer does (the document's
//    setPriceKind, then per page the page renderer's refresh and the page's
//    layers for the screen), beside the same number of bare lookups of the
//    model (lens row, then coating row, as a caller that asks the model
//    directly does) in a second, equal model.
//
// Every lens is a copy of the calculation model's lens with list purchase
// prices at 65; the calculated selling price comes from a formula group
// (list purchase price unchanged), so its rows do not exist before they are
// looked up.
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/records/price_assignment.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/lens_prices.h"
#include "support/model_builder.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench_compare.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kItemsLenses = 3000;
constexpr int kItemsCoatings = 100;

struct ItemKeys {
    QString Lens;
    int Sph = 0;
    int Cyl = 0;
    QString Coating1;
    QString Coating2;
    int Field = 1;
};

// A document of 3,000 lenses; field 1 shows the list purchase price under
// the purchase price and the calculated selling price under the calculated
// price, field 2 the list purchase price under both.
struct PriceDocument {
    PriceListDocument Owner;
    TVyn6DesignerBaseObject& Doc = DocumentAccess::root(Owner);
    PriceDesignationIds Ids;

    PriceDocument()
    {
        registerDocumentClasses();
        Tvyn6Dataobject& lRoot = Doc.EigenesVyn6Dataobject();
        ModelBuilder lBuild(lRoot);
        Ids = lBuild.AddPriceDesignations();
        lRoot.LieferbereichsListe()->CreateStandardLieferbereiche();
        for (int n = 1; n <= kItemsLenses; ++n) {
            Tvyn6DataGlas* lLens = lBuild.AddCalculationLens(ModelBuilder::LensCode(n), ModelBuilder::LensName(n));
            for (int sph : {0, 2, 4})
                for (int cyl : {0, 2, 4})
                    lLens->GlasPreisListe()
                        ->GetGlaspreis(sph, cyl, CalculationModel::Dm65(), Ids.ListenEk, 0, true)
                        ->SetPreis(100 + n % 7 + sph + cyl);
        }
        lBuild.AddFormulaGroup(u"VK"_s, Ids.ListenEk, Ids.KalkVk);
        for (int n = 1; n <= kItemsCoatings; ++n) {
            Tvyn6DataBeschichtung* lCoating = lBuild.AddCoating(u"C"_s + QString::number(n), u"Schicht "_s + QString::number(n));
            lCoating->SetRm2ImportMaterialSet({emKunststoff});
            lBuild.AddCoatingPrice(lCoating, CalculationModel::Key(), Ids.ListenEk, 20 + n % 11);
        }
        lRoot.Beschichtungsliste()->ReorgToTJ9OptionPriceGroupMatching();
        Tvyn6DesiPreiszuordnung& lAssignment = Doc.Preiszuordnung();
        lAssignment.SetPreisfeld(1, dpEK, pftListenEk);
        lAssignment.SetPreisfeld(1, dpKalkVK, pftKalkVK);
        lAssignment.SetPreisfeld(2, dpEK, pftListenEk);
        lAssignment.SetPreisfeld(2, dpKalkVK, pftListenEk);
        lAssignment.SetAktiverDesiPreis(dpEK);
    }
};

std::vector<ItemKeys> RandomKeys(int aCount, unsigned aSeed)
{
    std::mt19937 lRandom(aSeed);
    std::uniform_int_distribution<int> lLens(1, kItemsLenses);
    std::uniform_int_distribution<int> lCoating(1, kItemsCoatings);
    std::uniform_int_distribution<int> lGroup(0, 2);
    std::vector<ItemKeys> lKeys;
    for (int i = 0; i < aCount; ++i) {
        ItemKeys k;
        k.Lens = ModelBuilder::LensCode(lLens(lRandom));
        k.Sph = 2 * lGroup(lRandom);
        k.Cyl = 2 * lGroup(lRandom);
        if (i % 3 != 0)
            k.Coating1 = u"C"_s + QString::number(lCoating(lRandom));
        if (i % 5 == 0)
            k.Coating2 = u"C"_s + QString::number(lCoating(lRandom));
        k.Field = i % 4 == 3 ? 2 : 1;
        lKeys.push_back(k);
    }
    return lKeys;
}

void AddItems(TVyn6DesiSeite& aPage, const std::vector<ItemKeys>& aKeys, size_t aFrom, size_t aCount)
{
    for (size_t i = 0; i < aCount; ++i) {
        const ItemKeys& k = aKeys[aFrom + i];
        auto lItem = std::make_unique<TZorDIVYNData>();
        lItem->Left().SetSimpleValue(1 + 1.9 * double(i % 10));
        lItem->Top().SetSimpleValue(1 + 0.55 * double(i / 10));
        lItem->Width().SetSimpleValue(1.8);
        lItem->Height().SetSimpleValue(0.5);
        lItem->SetTextHight(0.35);
        lItem->SetGlascode(k.Lens);
        lItem->SetPreisgruppeSph(QString::number(k.Sph));
        lItem->SetPreisgruppeCyl(QString::number(k.Cyl));
        lItem->SetDMSlash(u"65"_s);
        lItem->SetZuschlagCode(1, k.Coating1);
        lItem->SetZuschlagCode(2, k.Coating2);
        lItem->SetAnzeigetypZusatz(k.Field == 2 ? ZorVynATZPreis2 : ZorVynATZPreis1);
        aPage.AddDrawItemX(std::move(lItem), u"Preis"_s);
    }
}

// --- 1. one page of 500 items ----------------------------------------------------

struct OnePage {
    PriceDocument Document;
    TVyn6DesiSeite* Page = nullptr;
    QImage Image{794, 1123, QImage::Format_RGB32};

    OnePage()
    {
        SetZorFontFamiliesSource([] { return QStringList{QStringLiteral("Arial")}; });
        Page = Document.Doc.Seitenliste().SeiteEinfuegen(u"Preise"_s);
        Page->SetDrawDrawWidth(21);
        Page->SetDrawDrawHeight(29.7);
        AddItems(*Page, RandomKeys(500, 17), 0, 500);
        Image.setDotsPerMeterX(3780);
        Image.setDotsPerMeterY(3780);
        Refresh(dpKalkVK);
        Paint();  // warm the text pictures
    }
    void Refresh(Tvyn6DesiPreis aKind)
    {
        Page->VYNElementeAktualisieren(aKind);
    }
    void Paint()
    {
        Image.fill(Qt::white);
        QPainter lPainter(&Image);
        PaintCanvas lCanvas(lPainter);
        Page->Draw(lCanvas, TZorPaintContext{});
    }
};

OnePage& Page500()
{
    static OnePage lPage;
    return lPage;
}

void BM_PriceItemsRefreshAndPaint(benchmark::State& state)
{
    OnePage& p = Page500();
    const Tvyn6DesiPreis lKind = state.range(0) == 0 ? dpEK : dpKalkVK;
    for (auto _ : state) {
        p.Refresh(lKind);
        p.Paint();
    }
}

void BM_PriceItemsStaticPaint(benchmark::State& state)
{
    OnePage& p = Page500();
    p.Refresh(dpKalkVK);
    for (auto _ : state)
        p.Paint();
}

// --- 2. switching the price kind on 200 pages ----------------------------------------

constexpr int kItemsPages = 200;
constexpr int kPriceItemsPerPage = 20;

struct LargeDocument {
    PriceDocument Document;
    std::vector<TVyn6DesiSeite*> Pages;
    std::vector<ItemKeys> Keys = RandomKeys(kItemsPages * kPriceItemsPerPage, 23);

    LargeDocument()
    {
        for (int p = 0; p < kItemsPages; ++p) {
            TVyn6DesiSeite* lPage = Document.Doc.Seitenliste().SeiteEinfuegen(u"Seite"_s);
            AddItems(*lPage, Keys, size_t(p) * kPriceItemsPerPage, kPriceItemsPerPage);
            Pages.push_back(lPage);
        }
    }
    // The user's switch, then each page shown under the new kind through
    // the calls the page viewer makes for the page it shows.
    void Switch(Tvyn6DesiPreis aKind)
    {
        PriceListDocument& lDoc = Document.Owner;
        lDoc.setPriceKind(aKind);
        PageRenderOptions lOptions;
        lOptions.PriceKind = lDoc.priceKind();
        lOptions.SprachNr = lDoc.languageNumber();
        lOptions.Bildschirm = true;
        for (TVyn6DesiSeite* lPage : Pages) {
            PageRenderer(lDoc).refresh(*lPage, lOptions);
            lDoc.showLayers(*lPage, lOptions.SprachNr, lOptions.PriceKind);
        }
    }
};

void BM_SwitchPriceKind200Pages(benchmark::State& state)
{
    static LargeDocument lDoc;
    bool lKalk = false;
    for (auto _ : state) {
        lKalk = !lKalk;
        lDoc.Switch(lKalk ? dpKalkVK : dpEK);
    }
    state.counters["items"] = double(lDoc.Keys.size());
}

// For the split of the switch: the items' price lookups alone (no text set),
// same items and kinds.
void BM_ItemPriceLookups200Pages(benchmark::State& state)
{
    static LargeDocument lDoc;
    bool lKalk = false;
    for (auto _ : state) {
        lKalk = !lKalk;
        double lSum = 0;
        for (TVyn6DesiSeite* lPage : lDoc.Pages)
            for (TZorDrawItem* lItem : lPage->Itemlist()) {
                auto* lData = static_cast<TZorDIVYNData*>(lItem);
                lData->SetPreisArt(lKalk ? dpKalkVK : dpEK);
                lSum += lData->GlasUndZuschlagPreisMalPreismultiplikator();
            }
        benchmark::DoNotOptimize(lSum);
    }
    state.counters["items"] = double(lDoc.Keys.size());
}

// The peer: the same lookups asked of the model directly (lens row with its
// create flag, as callers of the model do, then each surcharge by the
// coating list's price for a lens), alternating the designations as the
// switch does, in a document of its own.
void BM_BarePriceLookups200Pages(benchmark::State& state)
{
    static PriceDocument lDoc;
    static const std::vector<ItemKeys> lKeys = RandomKeys(kItemsPages * kPriceItemsPerPage, 23);
    Tvyn6Dataobject& lModel = lDoc.Doc.EigenesVyn6Dataobject();
    Tvyn6DataGlasliste& lLenses = *lModel.Glasliste();
    Tvyn6DataBeschichtungsliste& lCoatings = *lModel.Beschichtungsliste();
    const Tvyn6Durchmesser lDm = CalculationModel::Dm65();
    bool lKalk = false;
    for (auto _ : state) {
        lKalk = !lKalk;
        double lSum = 0;
        for (const ItemKeys& k : lKeys) {
            const int lId = k.Field == 1 && lKalk ? lDoc.Ids.KalkVk : lDoc.Ids.ListenEk;
            Tvyn6DataGlas* lLens = lLenses.GlasObjectByEdvCode(k.Lens, 1);
            lSum += lLens->GlasPreisListe()->GetGlaspreisValue(k.Sph, k.Cyl, lDm, lId, 0, true);
            for (const QString& c : {k.Coating1, k.Coating2})
                if (!c.isEmpty())
                    lSum += lCoatings.GetBeschichtungspreisMitGlasEdvValue(c, bstEgal, lId, k.Lens);
        }
        benchmark::DoNotOptimize(lSum);
    }
    state.counters["items"] = double(lKeys.size());
}

} // namespace

BENCHMARK(BM_PriceItemsRefreshAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceItemsStaticPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchPriceKind200Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePriceLookups200Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemPriceLookups200Pages)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("500 price items: refresh (purchase price) + paint at 96 dpi vs static paint",
                  "BM_PriceItemsRefreshAndPaint/0", "BM_PriceItemsStaticPaint", 2.0);
LPL_BENCH_COMPARE("500 price items: refresh (calculated price) + paint at 96 dpi vs static paint",
                  "BM_PriceItemsRefreshAndPaint/1", "BM_PriceItemsStaticPaint", 2.0);
LPL_BENCH_COMPARE("Price kind switch on 200 pages (4,000 items) vs the same bare lookups",
                  "BM_SwitchPriceKind200Pages", "BM_BarePriceLookups200Pages", 1.5);
LPL_BENCH_COMPARE("  of it the items' price lookups alone vs the same bare lookups", "BM_ItemPriceLookups200Pages",
                  "BM_BarePriceLookups200Pages", 0);
