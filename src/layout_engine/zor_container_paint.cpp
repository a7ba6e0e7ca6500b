// Painting a page: items in list order with layers, hidden items, bleed and
// the background page; the page for professional printing with crop marks
// and registration crosses; size from content before each paint; moving
// items.
#include "layout_engine/zor_container.h"

#include <algorithm>
#include <cmath>

#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_metafile_jobs.h"
#include "layout_engine/zor_procs.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <QRegion>
#include <QSet>

namespace {

// Gives the painter's clip back as it was when the scope ends.
class TClipScope {
public:
    explicit TClipScope(QPainter& aPainter)
        : FPainter(aPainter), FHadClip(aPainter.hasClipping()), FClip(aPainter.clipRegion())
    {
    }
    ~TClipScope()
    {
        if (FHadClip)
            FPainter.setClipRegion(FClip);
        else
            FPainter.setClipping(false);
    }
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

private:
    QPainter& FPainter;
    bool FHadClip;
    QRegion FClip;
};

// Sets a flag while it lives and puts the former value back.
class TFlagScope {
public:
    TFlagScope(bool& aFlag, bool aValue) : FFlag(aFlag), FOld(aFlag) { FFlag = aValue; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

// Begins the conversions of the metafiles a page to be printed shows, ahead
// of the screen's: its items', its background page's and its group pages'
// (as deep as they are drawn), each page once.
void StartMetafileConversions(const TZorContainer& aPage)
{
    QSet<const TZorContainer*> lMet{&aPage};
    QList<std::pair<const TZorContainer*, int>> lToWalk{{&aPage, 0}};
    while (!lToWalk.isEmpty()) {
        const auto [lPage, lDepth] = lToWalk.takeLast();
        const auto lWalk = [&](const TZorContainer* aNext, int aDepth) {
            if (aNext != nullptr && aDepth <= cZorMaxGroupDepth && !lMet.contains(aNext)) {
                lMet.insert(aNext);
                lToWalk.append({aNext, aDepth});
            }
        };
        lWalk(lPage->BackgroundConatiner1(), lDepth);
        for (int i = 0; i < lPage->DrawItemCount(); ++i) {
            const TZorDrawItem* lItem = lPage->DrawItemByIndex(i);
            if (const auto* lMetafile = dynamic_cast<const TZorDIMetafile*>(lItem))
                lMetafile->Metafile().StartConversion(true);
            else
                lWalk(lItem->ObjektGruppeContainer(), lDepth + 1);
        }
    }
}

constexpr TColor cWatermarkGrey = 0x808080;
constexpr TColor cSwitchedOffLayerRed = 0x0000FF;

} // namespace

void TZorContainer::RefreshDrawItemSize(PaintCanvas& aCanvas)
{
    for (const auto& lItem : fItems)
        lItem->RefreshSizeFromContent(aCanvas);
}

void TZorContainer::PrepareItemBleed(TZorDrawItem& aItem)
{
    aItem.SetSchnittmarkeErweitern(FSchnittmarkeErweitern);
    aItem.SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet());
    if (!FSchnittmarkeErweitern)
        return;
    TSchnittmarkenueberhangSet lEdges;
    if (fSchnittmarkenueberhang.Contains(zorsuhLeft) && doubZero(aItem.Left().GetSimpleValue()))
        lEdges.Include(zorsuhLeft);
    if (fSchnittmarkenueberhang.Contains(zorsuhTop) && doubZero(aItem.Top().GetSimpleValue()))
        lEdges.Include(zorsuhTop);
    if (fSchnittmarkenueberhang.Contains(zorsuhRight)
        && aItem.Right().GetSimpleValue() + 0.001 > DrawDrawWidth())
        lEdges.Include(zorsuhRight);
    if (fSchnittmarkenueberhang.Contains(zorsuhBottom)
        && aItem.Bottom().GetSimpleValue() + 0.001 > DrawDrawHeight())
        lEdges.Include(zorsuhBottom);
    aItem.SetSchnittmarkenueberhang(lEdges);
    aItem.SetSchnittmarkenueberhangWert(fSchnittmarkenueberhangWert);
}

void TZorContainer::DrawItemConnectionHilight(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                                              TZorDrawItem& aItem)
{
    if (fPositionAnchorData->VisibleDrawItemAmount() == pavdNone)
        return;
    aItem.DrawConncetionHilight(aCanvas, aContext, AnchorHilightData(&aItem));
}

void TZorContainer::DrawItemConnectionError(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                                            TZorDrawItem& aItem)
{
    aItem.DrawConncetionError(aCanvas, aContext);
}

void TZorContainer::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    // A page reached again through its background pages is not painted twice.
    if (fPainting)
        return;
    const bool lPrinted = !aContext.PicturesInBackground && aContext.PictureDeadline.isForever();
    if (aContext.GroupBudget == nullptr || lPrinted) {
        // The painting of a page begins: what it may spend on object groups
        // in all; a page painted to be printed has its metafiles converted
        // together while it is painted, and waits for them for a bounded
        // time.
        GroupPaintBudget lBudget;
        TZorPaintContext lContext = aContext;
        if (lContext.GroupBudget == nullptr)
            lContext.GroupBudget = &lBudget;
        if (lPrinted) {
            StartMetafileConversions(*this);
            lContext.PictureDeadline = QDeadlineTimer(PageMetafileWaitLimit());
        }
        Draw(aCanvas, lContext);
        return;
    }
    TFlagScope lPainting(fPainting, true);
    RefreshDrawItemSize(aCanvas);

    QPainter& lPainter = aCanvas.Painter();
    TClipScope lClip(lPainter);
    if (aContext.ClipRegion) {
        // Only the left edge moves: to the outer edge of the bleed.
        QRect lRect = lPainter.hasClipping() ? lPainter.clipBoundingRect().toAlignedRect()
                                             : QRect(0, 0, lPainter.device()->width(),
                                                     lPainter.device()->height());
        lRect.setLeft(CmToPixelX(aCanvas, -aContext.OffsetX - fSchnittmarkenueberhangWert,
                                 aContext.Scale));
        lPainter.setClipRect(lRect);
    }
    CanvasStateGuard lState(aCanvas);
    aCanvas.SetPenWidth(0);

    if (FBackgroundConatiner1 != nullptr) {
        TZorContainer& lBackground = *FBackgroundConatiner1;
        lBackground.SetSchnittmarkenueberhangWert(fSchnittmarkenueberhangWert);
        lBackground.SetSchnittmarkeErweitern(FSchnittmarkeErweitern);
        lBackground.AssignLayer(*this);
        lBackground.AusgeblendeteItems().Assign(*fAusgeblendeteItems);
        lBackground.Draw(aCanvas, aContext);
    }

    TZorPaintContext lHidden = aContext;
    lHidden.DrawType = ZorDtAusgeblendet;
    for (size_t i = 0; i < fItems.size(); ++i) {
        TZorDrawItem& lItem = *fItems[i];
        if (!GetEnabledLayer(lItem.LayerNr())) {
            if (FUnvisibleLayerRed) {
                // A stand-in with the item's frame, never put on the page.
                TZorDiDummy lDummy;
                lDummy.SetName(QStringLiteral("lDummyDrawItem"));
                lDummy.SetParentContainerNotUsed(true);
                lDummy.TakeFrameOf(lItem);
                lDummy.DrawBackgroundRectangle(aCanvas, aContext, Qt::BDiagPattern,
                                               cSwitchedOffLayerRed);
            }
            continue;
        }
        PrepareItemBleed(lItem);
        if (TZorContainer* lGroupPage = lItem.ObjektGruppeContainer()) {
            lGroupPage->AusgeblendeteItems().Assign(*fAusgeblendeteItems);
            lGroupPage->AssignLayer(*this);
            lGroupPage->SetUnvisibleLayerRed(FUnvisibleLayerRed);
        }
        const bool lHiddenItem = ItemIstAusgeblendet(&lItem) || lItem.AusgeblendetwegenBezugsElement();
        if (!lHiddenItem) {
            lItem.Draw(aCanvas, aContext);
            DrawItemConnectionHilight(aCanvas, aContext, lItem);
        } else if (FParentZorContainerList != nullptr
                   && FParentZorContainerList->ShowHiddenAsWatermark()) {
            // A page without a page list has nobody to ask: hidden items stay unpainted.
            lItem.DrawBackgroundRectangle(aCanvas, aContext, Qt::BDiagPattern, cWatermarkGrey);
            lItem.Draw(aCanvas, lHidden);
            DrawItemConnectionHilight(aCanvas, aContext, lItem);
        }
        DrawItemConnectionError(aCanvas, aContext, lItem);
    }
}

void TZorContainer::DrawMitSchnittmarke(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                                        const TZorSchnittmarkenSettings& aSettings)
{
    const double A = aSettings.Schnittmarkenabstand;
    const double L = aSettings.Schnittmarkenlaenge;
    const double K = aSettings.LegekreuzAbstand;
    const double D = aSettings.LegekreuzDM;
    const double B = aSettings.FarbFlaechenUeberhangWert;
    const double W = DrawDrawWidth();
    const double H = DrawDrawHeight();
    const double s = aContext.Scale;
    const bool lEnlarge = aSettings.FarbFlaechenUeberhangDurchVergroessern;

    // 1. Bleed by enlarging the whole page, or by extending the edge items.
    if (lEnlarge) {
        fSchnittmarkenueberhangWert = 0;
        FSchnittmarkeErweitern = false;
    } else {
        fSchnittmarkenueberhangWert = B;
        FSchnittmarkeErweitern = true;
    }
    struct TBleedOff {
        bool& Flag;
        ~TBleedOff() { Flag = false; }
    } lBleedOff{FSchnittmarkeErweitern};
    CanvasStateGuard lState(aCanvas);

    // 2. and 3. The margin and the pixel values.
    const double M = A + L;
    auto X = [&](double aCm) { return CmToPixelX(aCanvas, aCm, s); };
    auto Y = [&](double aCm) { return CmToPixelY(aCanvas, aCm, s); };
    const int a = Y(A);
    const int l = Y(L);
    const int kx = X(K);
    const int ky = Y(K);
    const int dx = X(D);
    const int dy = Y(D);
    const int x0 = X(M - aContext.OffsetX);
    const int y0 = Y(M - aContext.OffsetY);
    const int x1 = x0 + X(W);
    const int y1 = y0 + Y(H);
    // The crosses sit on the middle of the page's edges, wherever the
    // offset puts the page.
    const int cx = x0 + (x1 - x0) / 2;
    const int cy = y0 + (y1 - y0) / 2;

    // 4. The page content.
    TZorPaintContext lPage = aContext;
    lPage.ClipRegion = true;
    lPage.OffsetX = aContext.OffsetX - M;
    lPage.OffsetY = aContext.OffsetY - M;
    if (lEnlarge && W > 0) {
        lPage.Scale = s * (W + 2 * B) / W;
        lPage.OffsetX += B;
        lPage.OffsetY += B;
    }
    if (aSettings.SchnittmarkenImVordergrund)
        Draw(aCanvas, lPage);

    // 5. Crop marks, at least 0.1 mm wide on any device (one pixel of a
    // 1200 dpi printer would be too thin for the print shop to see).
    aCanvas.SetPenWidth(std::max(1, int(std::ceil(aCanvas.DpiX() * 0.01 / 2.54 - 1e-9))));
    aCanvas.Line(x0, y0 - a, x0, y0 - l - a);
    aCanvas.Line(x0 - a, y0, x0 - l - a, y0);
    aCanvas.Line(x1, y0 - a, x1, y0 - l - a);
    aCanvas.Line(x1 + a, y0, x1 + l + a, y0);
    aCanvas.Line(x0, y1 + a, x0, y1 + l + a);
    aCanvas.Line(x0 - a, y1, x0 - l - a, y1);
    aCanvas.Line(x1, y1 + a, x1, y1 + l + a);
    aCanvas.Line(x1 + a, y1, x1 + l + a, y1);

    // 6. Registration crosses.
    if (K > 0.001 && D > 0.001) {
        const int hx = dx / 2;
        const int hy = dy / 2;
        for (const int lCentreX : {x0 - kx, x1 + kx}) {
            aCanvas.Ellipse(lCentreX - hx, cy - hy, lCentreX + hx, cy + hy);
            aCanvas.Line(lCentreX, cy - hy, lCentreX, cy + hy);
            aCanvas.Line(lCentreX - hy, cy, lCentreX + hy, cy);
        }
        for (const int lCentreY : {y0 - ky, y1 + ky}) {
            aCanvas.Ellipse(cx - hx, lCentreY - hy, cx + hx, lCentreY + hy);
            aCanvas.Line(cx - hx, lCentreY, cx + hx, lCentreY);
            aCanvas.Line(cx, lCentreY - hy, cx, lCentreY + hy);
        }
    }

    if (!aSettings.SchnittmarkenImVordergrund)
        Draw(aCanvas, lPage);
}

void TZorContainer::MoveItems(double aHorizontal, double aVertical)
{
    MoveItems(Itemlist(), aHorizontal, aVertical);
}

void TZorContainer::MoveItems(const QList<TZorDrawItem*>& aItems, double aHorizontal,
                              double aVertical)
{
    // Items fixed on the design board move too.
    TFlagScope lFixed(FixedondesignboardEnabled_, false);
    for (TZorDrawItem* lItem : aItems) {
        if (lItem == nullptr)
            continue;
        lItem->MoveHorizontal(aHorizontal);
        lItem->MoveVertical(aVertical);
    }
}
