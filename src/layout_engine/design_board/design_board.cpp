// The design board: construction, settings, the cached image with its
// refresh bracket, painting, scrolling, zooming, preview mode and action
// areas. Design-mode editing lives in design_board_edit.cpp, undo, clipboard
// and the board record in design_board_store.cpp.

#include "layout_engine/design_board/design_board.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "layout_engine/design_board/design_board_hooks.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_metafile_jobs.h"
#include "layout_engine/zor_procs.h"

#include <QPaintEngine>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Grey used for the ruler lines and for the page border that DrawBoard draws when FShowBorder is
// set.
const QColor cRulerColor(0xC0, 0xC0, 0xC0);
// Colour of the dashed help lines drawn by PaintHilfslinie.
const QColor cHilfslinieColor(0x00, 0x80, 0x00);

// Size of the primary screen, or 1024 by 768 when Qt reports no primary screen. The cached image
// starts at this size, and ResizeCacheBmp uses it as an upper bound.
QSize ScreenSize()
{
    if (const QScreen* lScreen = QGuiApplication::primaryScreen())
        return lScreen->size();
    return {1024, 768};
}

// Restores a flag on every path.
class FlagRestorer {
public:
    // Saves the flag's current value before setting the new one, so the destructor puts back the
    // earlier value rather than plain false. A nested use therefore leaves the outer setting in
    // force. The restore also runs when an exception leaves the scope.
    FlagRestorer(bool& aFlag, bool aValue) : FFlag(aFlag), FOld(aFlag) { FFlag = aValue; }
    ~FlagRestorer() { FFlag = FOld; }
    FlagRestorer(const FlagRestorer&) = delete;
    FlagRestorer& operator=(const FlagRestorer&) = delete;

private:
    // A reference to the caller's flag. Every use in this file is a local object that ends before
    // the flag's owner does.
    bool& FFlag;
    bool FOld;
};

// The page's fixed-on-board items drawn as all others while the board draws.
class FixedItemsScope {
public:
    // Turns FixedondesignboardEnabled off for as long as the scope lives. The destructor restores
    // the value it found, also when drawing throws.
    explicit FixedItemsScope(TZorContainer& aPage)
        : FPage(aPage), FWas(aPage.FixedondesignboardEnabled())
    {
        FPage.SetFixedondesignboardEnabled(false);
    }
    ~FixedItemsScope() { FPage.SetFixedondesignboardEnabled(FWas); }
    FixedItemsScope(const FixedItemsScope&) = delete;
    FixedItemsScope& operator=(const FixedItemsScope&) = delete;

private:
    TZorContainer& FPage;
    bool FWas;
};

} // namespace

// The board owns a local container and an undo list from the start. Which container Page() returns
// is decided elsewhere.
TZORDesignBoard::TZORDesignBoard(QWidget* aOwner)
    : QWidget(aOwner), flocalZorContainer(std::make_unique<TZorContainer>()),
      FUndoList(std::make_unique<TStringList>())
{
    // The local container starts 10 by 10 in the units that CmToPixelX and CmToPixelY convert
    // (centimetres).
    flocalZorContainer->SetDrawDrawWidth(10);
    flocalZorContainer->SetDrawDrawHeight(10);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the widget before painting. paintEvent therefore fills the drag strips and
    // every part the image leaves uncovered itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CreateScrollbars();
    // The image gets the screen's size now and its drawing when it is first
    // needed (painted or asked for): an owner sets the board up first.
    fCacheBmpStale = true;
    const QSize lScreen = ScreenSize();
    ResizeCacheBmp(lScreen.width(), lScreen.height());
    // Set to zero only after the first ResizeCacheBmp. At zero, RefreshCacheBmp is not held back
    // by a bracket. The value -10 makes the Begin and End calls return without effect.
    FRefreshCacheBmpUpdateCount = 0;
    // When background metafile conversions finish, the board redraws so that their placeholders
    // are replaced by the finished pictures.
    connect(&MetafileConversionEvents::Instance(), &MetafileConversionEvents::conversionsFinished, this,
            [this] { RefreshCacheBmp(); });
}

TZORDesignBoard::~TZORDesignBoard() = default;

void TZORDesignBoard::CreateScrollbars()
{
    // Both bars are children of the board and are laid out over its right and bottom edges by
    // UpdateScrollbars.
    FScrollbarHor = new QScrollBar(Qt::Horizontal, this);
    FScrollbarVer = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* lBar : {FScrollbarHor, FScrollbarVer}) {
        // The range 0 to 100 is read as a percentage of how far the page overflows the view (see
        // ScrollbarScroll). The bars stay hidden until UpdateScrollbars decides they are needed.
        lBar->setRange(0, 100);
        lBar->setPageStep(10);
        lBar->setFocusPolicy(Qt::NoFocus);
        lBar->hide();
        // A value set by the board's own code under fSettingScrollbars is not fed back into the
        // offsets. Only changes made by the user reach ScrollbarScroll.
        connect(lBar, &QScrollBar::valueChanged, this, [this, lBar](int) {
            if (!fSettingScrollbars)
                ScrollbarScroll(lBar);
        });
    }
}

// --- page and settings ------------------------------------------------------

void TZORDesignBoard::SetZorContainer(TZorContainer* aValue)
{
    // Only stores the pointer. Nothing is redrawn here.
    fZorContainer = aValue;
}

void TZORDesignBoard::SetIsPreview(bool aValue)
{
    // When leaving preview, a stale image is drawn while FIsPreview still has its old value,
    // before the mode changes.
    if (!aValue)
        EnsureCacheBmp();
    FIsPreview = aValue;
    Page().SetIsPreview(aValue);
    // In preview without scroll bars the board shows an open hand for dragging the page. Otherwise
    // the cursor value 0 unsets the cursor.
    SetBoardCursor(FIsPreview && !FShowScroller ? crHandOffen : 0);
}

void TZORDesignBoard::SetScale(double aValue)
{
    // The bracket holds back the refreshes that the resize and scroll bar steps would cause. When
    // it closes, the board is redrawn once and then updated.
    DesignBoardRefreshBracket lBracket(*this, true);
    // Only an upper bound is applied. A zero or negative scale is passed through as given.
    FScale = std::min(aValue, MaxScale);
    CacheBmpToDrawSize();
    UpdateScrollbars();
}

void TZORDesignBoard::SetShowRuler(bool aValue)
{
    FShowRuler = aValue;
    RefreshCacheBmp();
}

void TZORDesignBoard::SetShowHelplines(bool aValue)
{
    FShowHelplines = aValue;
    RefreshCacheBmp();
}

void TZORDesignBoard::SetDrawOffsetX(double aValue)
{
    FDrawOffsetX = aValue;
    RefreshCacheBmp();
}

void TZORDesignBoard::SetDrawOffsetY(double aValue)
{
    FDrawOffsetY = aValue;
    RefreshCacheBmp();
}

double TZORDesignBoard::DrawDrawWidth() const
{
    return Page().DrawDrawWidth();
}

void TZORDesignBoard::SetDrawDrawWidth(double aValue)
{
    // The page size decides the design-mode image size, so the image is resized before it is
    // redrawn.
    Page().SetDrawDrawWidth(aValue);
    CacheBmpToDrawSize();
    RefreshCacheBmp();
}

double TZORDesignBoard::DrawDrawHeight() const
{
    return Page().DrawDrawHeight();
}

void TZORDesignBoard::SetDrawDrawHeight(double aValue)
{
    Page().SetDrawDrawHeight(aValue);
    CacheBmpToDrawSize();
    RefreshCacheBmp();
}

QString TZORDesignBoard::Boardname() const
{
    return Page().ContainerName();
}

void TZORDesignBoard::SetDesignBoardBackgroundIndexString(const QString& aValue)
{
    // Only the file name: a stored record can't point the owner elsewhere.
    QString lName = aValue;
    // Backslashes become slashes first, so QFileInfo also strips Windows-style folders on every
    // platform. For example, "C:\bg\a.brd" keeps just "a.brd".
    lName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    fDesignBoardBackgroundIndexString = QFileInfo(lName).fileName();
    // An empty name, or a path ending in a separator, drops the background board.
    if (fDesignBoardBackgroundIndexString.isEmpty()) {
        fDesignBoardBackground.reset();
        return;
    }
    // The background board is created once and reused. Its content comes only from the callback;
    // without one it keeps whatever it held before.
    if (!fDesignBoardBackground)
        fDesignBoardBackground = std::make_unique<TZORDesignBoard>();
    if (OnDesignbordBackgroundLoadFromfile)
        OnDesignbordBackgroundLoadFromfile(this, fDesignBoardBackground.get(),
                                           fDesignBoardBackgroundIndexString);
}

void TZORDesignBoard::SetPositionAnchorVisibility(
    TZorPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount, bool aRootVisible,
    int aVisibleDestinationDepth, int aVisibleOriginDepth)
{
    FPositionAnchorVisibleDrawItems = aVisibleDrawItemAmount;
    FRootVisible = aRootVisible;
    FVisibleDestinationDepth = aVisibleDestinationDepth;
    FVisibleOriginDepth = aVisibleOriginDepth;
    // The page receives the new anchor visibility before the redraw that shows it.
    DesignBoardHooks::PassAnchorVisibility(*this, Page());
    RefreshCacheBmp();
}

// --- refresh bracket --------------------------------------------------------

void TZORDesignBoard::RefreshCacheBmpBeginUpdate()
{
    // A negative count means the bracket is not in use. The value -10 is accepted silently, and
    // any other negative value raises.
    if (FRefreshCacheBmpUpdateCount < 0) {
        if (FRefreshCacheBmpUpdateCount == -10)
            return;
        RaiseKvException(QStringLiteral("TZORDesignBoard.RefreshCacheBmpBeginUpdate"),
                         QStringLiteral("Während der Initialisierung darf kein "
                                        "RefreshCacheBmpBeginUpdate aufgerufen werden"));
    }
    ++FRefreshCacheBmpUpdateCount;
}

void TZORDesignBoard::RefreshCacheBmpEndUpdate(bool aDoRefreshCacheBmp)
{
    // Mirrors BeginUpdate: -10 turns the call into a no-op. Without that early return, the check
    // below would raise.
    if (FRefreshCacheBmpUpdateCount == -10)
        return;
    if (FRefreshCacheBmpUpdateCount <= 0)
        RaiseKvException(QStringLiteral("TZORDesignBoard.RefreshCacheBmpEndUpdate"),
                         QStringLiteral("Fehlendes RefreshCacheBmpBeginUpdate"));
    // RefreshCacheBmp does nothing while the count is above zero. So when brackets nest, only the
    // outermost End actually redraws.
    --FRefreshCacheBmpUpdateCount;
    if (aDoRefreshCacheBmp)
        RefreshCacheBmp();
}

DesignBoardRefreshBracket::~DesignBoardRefreshBracket()
{
    // Exceptions are swallowed because an exception leaving a destructor during stack unwinding
    // would terminate the program. With FRefresh set, the parameterless End also calls update();
    // otherwise only the count drops.
    try {
        if (FRefresh)
            FBoard.RefreshCacheBmpEndUpdate();
        else
            FBoard.RefreshCacheBmpEndUpdate(false);
    } catch (...) {
    }
}

void TZORDesignBoard::RefreshCacheBmpEndUpdate()
{
    RefreshCacheBmpEndUpdate(true);
    update();
}

void TZORDesignBoard::RefreshCacheBmp(bool aForceUpdate)
{
    // Skipped while a drawing is running, so a page callback that asks for a refresh cannot start
    // a second drawing into the same image.
    if (fIsRefreshingCacheBmp)
        return;
    // Inside a bracket, refreshes wait for the closing End unless they are forced.
    // CacheBmpToScreensize and GetAutoHeightValue force one.
    if (!aForceUpdate && FRefreshCacheBmpUpdateCount != 0)
        return;
    // Counts only the refreshes that get past both gates above.
    ++fRefreshCacheBmpCount;
    // In preview with an existing image, the drawing is left to paintEvent. Clearing
    // fPaintedStraight allows the next paint to draw the page straight onto the widget once.
    if (FIsPreview && !cacheBmp.isNull()) {
        fCacheBmpStale = true;
        fPaintedStraight = false;
        update();
        return;
    }
    fCacheBmpStale = true;
    // In design mode, or before any image exists, the image is drawn at once.
    EnsureCacheBmp();
    update();
}

void TZORDesignBoard::EnsureCacheBmp()
{
    // Returns when the image is current, or when a drawing is already running (for example the
    // straight path in paintEvent, which sets fIsRefreshingCacheBmp).
    if (!fCacheBmpStale || fIsRefreshingCacheBmp)
        return;
    FlagRestorer lRunning(fIsRefreshingCacheBmp, true);
    // The stale flag is cleared before drawing. A drawing that throws is therefore reported once
    // and not retried on every paint until the next refresh.
    fCacheBmpStale = false;
    FixedItemsScope lFixed(Page());
    try {
        DrawCacheBmp();
    } catch (const std::exception& e) {
        // Drawing errors are reported, not passed on, so callers of CacheBmp and paintEvent still
        // get an image.
        DesignBoardHooks::ReportPaintError(QString::fromUtf8(e.what()));
    } catch (...) {
        DesignBoardHooks::ReportPaintError(QString());
    }
}

const QImage& TZORDesignBoard::CacheBmp()
{
    EnsureCacheBmp();
    return cacheBmp;
}

// The page drawn into the cached image, with everything around it.
void TZORDesignBoard::DrawCacheBmp()
{
    // Before the first ResizeCacheBmp there is no image to draw into.
    if (cacheBmp.isNull())
        return;
    cacheBmp.fill(Qt::white);
    QPainter lPainter(&cacheBmp);
    DrawBoard(lPainter);
}

// Drawing order: ruler, help lines placed behind, border, background board page, page, help lines
// placed in front, then a white mask outside the page. The page origin lands at (-lOffX, -lOffY).
// For example, if CmToPixelX gives 40 for the scroll offset, the page's left edge is at x = -40.
void TZORDesignBoard::DrawBoard(QPainter& lPainter)
{
    // Converted with the image's resolution. ResizeCacheBmp gives it the widget's DPI so both
    // sides agree, even when this runs on the widget's painter.
    const int lOffX = ::CmToPixelX(&cacheBmp, FDrawOffsetX, FScale);
    const int lOffY = ::CmToPixelY(&cacheBmp, FDrawOffsetY, FScale);
    const int lW = ::CmToPixelX(&cacheBmp, DrawDrawWidth(), FScale);
    const int lH = ::CmToPixelY(&cacheBmp, DrawDrawHeight(), FScale);

    // A zero or negative scale draws no ruler.
    if (FShowRuler && FScale > 0)
        PaintRuler(lPainter, lOffX, lOffY, lW, lH);
    if (!FHilfslienieNachVorne)
        PaintHilfslinie(lPainter, lOffX, lOffY, lW, lH);
    if (FShowBorder) {
        lPainter.setPen(QPen(cRulerColor, 1, Qt::SolidLine));
        lPainter.setBrush(Qt::NoBrush);
        lPainter.drawRect(QRect(QPoint(-lOffX, -lOffY), QPoint(lW - lOffX, lH - lOffY)));
    }

    TZorPaintContext lContext;
    lContext.OffsetX = FDrawOffsetX;
    lContext.OffsetY = FDrawOffsetY;
    lContext.Scale = FScale;
    lContext.DrawType = ZorDtAll;
    lContext.ClipRegion = fClipRegion;
    // Metafiles still being converted show their placeholder; the board
    // paints again when they are ready.
    lContext.PicturesInBackground = true;
    {
        // The painter state is saved around the page drawing so that nothing the items set leaks
        // into the help lines and mask drawn afterwards. On an exception it is restored before
        // rethrowing.
        PaintCanvas lCanvas(lPainter);
        lPainter.save();
        try {
            // A background board's page is drawn first, with the same offsets and scale, so the
            // page's items appear over it.
            if (fDesignBoardBackground)
                fDesignBoardBackground->Page().Draw(lCanvas, lContext);
            Page().Draw(lCanvas, lContext);
        } catch (...) {
            lPainter.restore();
            throw;
        }
        lPainter.restore();
    }

    if (FHilfslienieNachVorne)
        PaintHilfslinie(lPainter, lOffX, lOffY, lW, lH);

    // Only with a clip region and no bleed value. The four strips cover the image to the left,
    // above, right of and below the page. For example, with lOffX = -20 (page shown 20 px from the
    // left), the left strip is 20 px wide.
    if (fClipRegion && IsZero(Page().SchnittmarkenueberhangWert())) {
        // Nothing an item paints beyond the edge of a page without bleed shows.
        const int lImgW = cacheBmp.width();
        const int lImgH = cacheBmp.height();
        // Clipping left over from the item drawing is switched off, so the strips can reach the
        // image edges.
        lPainter.setClipping(false);
        if (-lOffX > 0)
            lPainter.fillRect(QRect(0, 0, -lOffX, lImgH), Qt::white);
        if (-lOffY > 0)
            lPainter.fillRect(QRect(0, 0, lImgW, -lOffY), Qt::white);
        if (lW - lOffX < lImgW)
            lPainter.fillRect(QRect(lW - lOffX, 0, lImgW - (lW - lOffX), lImgH), Qt::white);
        if (lH - lOffY < lImgH)
            lPainter.fillRect(QRect(0, lH - lOffY, lImgW, lImgH - (lH - lOffY)), Qt::white);
    }
}

// The label size follows the scale: 9 × 1.0 gives 9 points. At a scale below about 0.056 it rounds
// to 0, and labels are skipped entirely.
void TZORDesignBoard::PaintRuler(QPainter& aPainter, int aOffXpx, int aOffYpx, int aW, int aH)
{
    const int lFontSize = int(std::nearbyint(9 * FScale));
    QFont lFont(QStringLiteral("Arial"));
    if (lFontSize > 0)
        lFont.setPointSize(lFontSize);
    aPainter.setFont(lFont);
    aPainter.setBackgroundMode(Qt::TransparentMode);
    const QPen lSolid(cRulerColor, 1, Qt::SolidLine);
    const QPen lDashed(cRulerColor, 1, Qt::DashLine);
    const int lTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    // Labels are drawn into a zero-size rectangle with clipping off, so the text starts at the
    // given point and runs freely.
    auto lLabel = [&](int x, int y, double c) {
        if (lFontSize > 0) {
            aPainter.setPen(lSolid);
            aPainter.drawText(QRect(x, y, 0, 0), lTextFlags, ZorFloatToDisplayText(c, 6));
        }
    };
    // Vertical lines: a solid line with its label every cm, dashed halves.
    double c = 0;
    int p = 0;
    // Each pass draws a solid labelled line at a whole centimetre and, while still inside the
    // page, a dashed one half a centimetre later. The loop stops at the page edge or at 200 cm, so
    // a zero scale cannot loop forever.
    while (p < aW && c < 200) {
        p = ::CmToPixelX(&cacheBmp, c, FScale);
        aPainter.setPen(lSolid);
        aPainter.drawLine(p - aOffXpx, -aOffYpx, p - aOffXpx, aH - aOffYpx);
        // The label y is kept at 0 or below the page top. When the page is scrolled down past its
        // top, the labels stay at the top edge of the image.
        lLabel(p - aOffXpx, std::max(-aOffYpx, 0), c);
        c += 0.5;
        if (p < aW) {
            p = ::CmToPixelX(&cacheBmp, c, FScale);
            aPainter.setPen(lDashed);
            aPainter.drawLine(p - aOffXpx, -aOffYpx, p - aOffXpx, aH - aOffYpx);
        }
        c += 0.5;
    }
    // Horizontal lines alike.
    c = 0;
    p = 0;
    while (p < aH && c < 200) {
        p = ::CmToPixelY(&cacheBmp, c, FScale);
        aPainter.setPen(lSolid);
        aPainter.drawLine(-aOffXpx, p - aOffYpx, aW - aOffXpx, p - aOffYpx);
        lLabel(std::max(-aOffXpx, 0), p - aOffYpx, c);
        c += 0.5;
        if (p < aH) {
            p = ::CmToPixelY(&cacheBmp, c, FScale);
            aPainter.setPen(lDashed);
            aPainter.drawLine(-aOffXpx, p - aOffYpx, aW - aOffXpx, p - aOffYpx);
        }
        c += 0.5;
    }
}

void TZORDesignBoard::PaintHilfslinie(QPainter& aPainter, int aOffXpx, int aOffYpx, int aW, int aH)
{
    if (!FShowHelplines)
        return;
    aPainter.setPen(QPen(cHilfslinieColor, 1, Qt::DashLine));
    // Both lists hold positions in centimetres from the page origin, converted with the image's
    // resolution like the ruler.
    for (int i = int(fHilfslinienHorList.size()) - 1; i >= 0; --i) {
        const int py = ::CmToPixelY(&cacheBmp, fHilfslinienHorList[i], FScale);
        aPainter.drawLine(-aOffXpx, py - aOffYpx, aW - aOffXpx, py - aOffYpx);
    }
    for (int i = int(fHilfslinienVerList.size()) - 1; i >= 0; --i) {
        const int px = ::CmToPixelX(&cacheBmp, fHilfslinienVerList[i], FScale);
        aPainter.drawLine(px - aOffXpx, -aOffYpx, px - aOffXpx, aH - aOffYpx);
    }
}

// --- cached image size ------------------------------------------------------

void TZORDesignBoard::ResizeCacheBmp(int aWidth, int aHeight)
{
    const QSize lScreen = ScreenSize();
    // The size is held between 1 pixel and the screen size, so even a large page at a high zoom
    // never allocates more than one screen's worth.
    aWidth = std::clamp(aWidth, 1, std::max(1, lScreen.width()));
    aHeight = std::clamp(aHeight, 1, std::max(1, lScreen.height()));
    // An unchanged size keeps the current image and its drawing.
    if (cacheBmp.width() == aWidth && cacheBmp.height() == aHeight)
        return;
    cacheBmp = QImage(aWidth, aHeight, QImage::Format_RGB32);
    // The widget's resolution, so that centimetres convert alike on both.
    cacheBmp.setDotsPerMeterX(int(std::lround(logicalDpiX() / 0.0254)));
    cacheBmp.setDotsPerMeterY(int(std::lround(logicalDpiY() / 0.0254)));
    // An image still to be drawn is filled when it is drawn.
    if (!fCacheBmpStale)
        cacheBmp.fill(Qt::white);
}

void TZORDesignBoard::CacheBmpToScreensize()
{
    const QSize lScreen = ScreenSize();
    ResizeCacheBmp(lScreen.width(), lScreen.height());
    // Forced, so the image is drawn at the new size even inside a bracket.
    RefreshCacheBmp(true);
}

void TZORDesignBoard::CacheBmpToDrawSize()
{
    // A preview image only covers the visible widget area. A design image covers the whole page
    // plus 0.2 cm, subject to the screen-size bound in ResizeCacheBmp.
    if (FIsPreview)
        ResizeCacheBmp(width(), height());
    else
        ResizeCacheBmp(CmToPixelX(DrawDrawWidth() + 0.2), CmToPixelY(DrawDrawHeight() + 0.2));
}

void TZORDesignBoard::MinmizeCacheBmp()
{
    // Shrinks the image to one pixel to release its memory. The next CacheBmpToDrawSize restores a
    // usable size.
    ResizeCacheBmp(1, 1);
}

// --- units --------------------------------------------------------------------

int TZORDesignBoard::CmToPixelX(double aValue) const
{
    // Uses the widget's own resolution and the board's current scale.
    return ::CmToPixelX(this, aValue, FScale);
}

int TZORDesignBoard::CmToPixelY(double aValue) const
{
    return ::CmToPixelY(this, aValue, FScale);
}

double TZORDesignBoard::PixelToCmX(double aPixels) const
{
    return ::PixelToCmX(this, aPixels, FScale);
}

double TZORDesignBoard::PixelToCmY(double aPixels) const
{
    return ::PixelToCmY(this, aPixels, FScale);
}

QPointF TZORDesignBoard::PixelToPagePoint(const QPoint& aPos) const
{
    // Turns a widget pixel into page centimetres by adding the scroll offset to the converted
    // distance.
    return {PixelToCmX(aPos.x()) + FDrawOffsetX, PixelToCmY(aPos.y()) + FDrawOffsetY};
}

// --- painting -----------------------------------------------------------------

bool TZORDesignBoard::CanPaintStraight(QPainter& aPainter, const QPaintEvent& aEvent,
                                       const QRect& aImageDest) const
{
    // The straight path is only taken when the image would be shown unshifted and whole. A drag
    // shift, or an image larger than the visible area, rules it out.
    if (cachebmpOffsetx != 0 || cachebmpOffsety != 0 || aImageDest != cacheBmp.rect())
        return false;
    // Qt initialises a widget painter's font from the widget, while an image painter starts with
    // the default font. A non-default widget font, or a scaled display, would make the result
    // differ from the cached image.
    if (!qFuzzyCompare(devicePixelRatioF(), 1.0) || font() != QFont())
        return false;
    // The image the painter really paints on (the window's backing store).
    const QPaintEngine* lEngine = aPainter.paintEngine();
    const QPaintDevice* lDevice = lEngine != nullptr ? lEngine->paintDevice() : nullptr;
    // The target must be an image of the same format, so that drawing straight gives the same
    // pixels as drawing into cacheBmp.
    if (lDevice == nullptr || lDevice->devType() != QInternal::Image
        || static_cast<const QImage*>(lDevice)->format() != cacheBmp.format())
        return false;
    // True only if this paint event covers the whole image area. A partial repaint takes the
    // cached-image path instead.
    return (QRegion(aImageDest) - aEvent.region()).isEmpty();
}

void TZORDesignBoard::paintEvent(QPaintEvent* aEvent)
{
    // A widget with neither parent nor window status has nothing to paint on.
    if (parentWidget() == nullptr && !isWindow())
        return;
    try {
        QPainter lPainter(this);
        // The visible area excludes the visible scroll bars. The extra pixel is part of the
        // rectangle taken from the image and shown.
        int lW = width() + 1;
        int lH = height() + 1;
        if (FScrollbarVer->isVisible())
            lW -= FScrollbarVer->width();
        if (FScrollbarHor->isVisible())
            lH -= FScrollbarHor->height();
        const QRect lSource(0, 0, lW, lH);
        // During a preview drag, the image is shown shifted by cachebmpOffsetx and
        // cachebmpOffsety.
        const QRect lDest = lSource.translated(cachebmpOffsetx, cachebmpOffsety);
        // Strips the shifted image leaves uncovered.
        const QBrush lStrip = palette().window();
        // For example, a drag 30 px to the right leaves a 30 px strip at the left that no part of
        // the image covers. It is filled with the window colour.
        if (cachebmpOffsetx > 0)
            lPainter.fillRect(QRect(0, 0, cachebmpOffsetx, lH), lStrip);
        else if (cachebmpOffsetx < 0)
            lPainter.fillRect(QRect(lW + cachebmpOffsetx, 0, -cachebmpOffsetx, lH), lStrip);
        if (cachebmpOffsety > 0)
            lPainter.fillRect(QRect(0, 0, lW, cachebmpOffsety), lStrip);
        else if (cachebmpOffsety < 0)
            lPainter.fillRect(QRect(0, lH + cachebmpOffsety, lW, -cachebmpOffsety), lStrip);
        // Beyond the image (a design-mode image smaller than the widget).
        const QRect lImageDest = QRect(lDest.topLeft(), cacheBmp.size()).intersected(lDest);
        const QRegion lUncovered = QRegion(lDest.intersected(rect())) - QRegion(lImageDest);
        for (const QRect& lPart : lUncovered)
            lPainter.fillRect(lPart, Qt::white);
        // Taken at most once per preview refresh. After it, the image is still stale, so the next
        // paint that cannot go straight draws it into cacheBmp through EnsureCacheBmp. In design
        // mode RefreshCacheBmp draws at once, so the image is seldom stale here.
        if (fCacheBmpStale && !fPaintedStraight && CanPaintStraight(lPainter, *aEvent, lImageDest)) {
            // The page straight onto the widget, in the state a fresh image's
            // painter starts with.
            fPaintedStraight = true;
            // Blocks EnsureCacheBmp and any refresh triggered by drawing, just as a normal image
            // drawing does.
            FlagRestorer lRunning(fIsRefreshingCacheBmp, true);
            FixedItemsScope lFixed(Page());
            lPainter.save();
            lPainter.setClipRect(lImageDest);
            // Resets the painter to the state a new QPainter on a fresh image has, so the page
            // looks the same as when it is drawn into cacheBmp.
            lPainter.setPen(QPen());
            lPainter.setBrush(QBrush());
            lPainter.setBackground(QBrush(Qt::white));
            lPainter.setBackgroundMode(Qt::TransparentMode);
            lPainter.setLayoutDirection(Qt::LayoutDirectionAuto);
            lPainter.fillRect(lImageDest, Qt::white);
            try {
                DrawBoard(lPainter);
            } catch (...) {
                lPainter.restore();
                throw;
            }
            lPainter.restore();
        } else {
#ifdef LPL_CHECK_CACHES
            // Records whether the image was current before EnsureCacheBmp. A freshly drawn image
            // is not compared.
            const bool lHit = !fCacheBmpStale;
#endif
            EnsureCacheBmp();
#ifdef LPL_CHECK_CACHES
            // A preview's image at rest against one drawn anew.
            if (lHit && FIsPreview && cachebmpOffsetx == 0 && cachebmpOffsety == 0
                && FRefreshCacheBmpUpdateCount == 0 && !cacheBmp.isNull()) {
                QImage lFresh(cacheBmp.size(), cacheBmp.format());
                lFresh.setDotsPerMeterX(cacheBmp.dotsPerMeterX());
                lFresh.setDotsPerMeterY(cacheBmp.dotsPerMeterY());
                lFresh.fill(Qt::white);
                {
                    FlagRestorer lRunning(fIsRefreshingCacheBmp, true);
                    FixedItemsScope lFixed(Page());
                    QPainter lFreshPainter(&lFresh);
                    DrawBoard(lFreshPainter);
                }
                if (lFresh != cacheBmp)
                    qFatal("TZORDesignBoard: the cached image differs from one drawn anew");
            }
#endif
            // Only the part of the image that fits the visible area is copied, starting from its
            // top-left corner.
            lPainter.drawImage(lImageDest.topLeft(), cacheBmp,
                               QRect(QPoint(0, 0), lImageDest.size()));
        }
        // Selection and drag frames from the board's state.
        if (!FIsPreview) {
            lPainter.setBrush(Qt::NoBrush);
            const QList<TDragFrame> lFrames = DragFrames();
            for (const TDragFrame& lFrame : lFrames) {
                // A handle is a solid black square. Other frames are dotted rectangles, normalised
                // and shrunk by one pixel so that their right and bottom lines fall inside the
                // rectangle.
                if (lFrame.Handle) {
                    lPainter.fillRect(lFrame.Rect, Qt::black);
                    continue;
                }
                lPainter.setPen(QPen(Qt::black, 1, Qt::DotLine));
                lPainter.drawRect(lFrame.Rect.normalized().adjusted(0, 0, -1, -1));
            }
        }
        if (hasFocus()) {
            lPainter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
            lPainter.setBrush(Qt::NoBrush);
            // The focus frame runs along the visible area, inside the scroll bars.
            lPainter.drawRect(QRect(0, 0, lW - 2, lH - 2));
        }
    } catch (const std::exception& e) {
        DesignBoardHooks::ReportPaintError(QString::fromUtf8(e.what()));
    } catch (...) {
        DesignBoardHooks::ReportPaintError(QString());
    }
    // Both scroll bars are asked to repaint after every board paint, including one that failed.
    FScrollbarHor->update();
    FScrollbarVer->update();
}

void TZORDesignBoard::resizeEvent(QResizeEvent*)
{
    // Scroll bars first, since hiding one resets its offset to zero. Then the image gets its new
    // size and is redrawn with the final offsets.
    UpdateScrollbars();
    CacheBmpToDrawSize();
    RefreshCacheBmp();
}

// --- scroll bars ----------------------------------------------------------------

void TZORDesignBoard::UpdateScrollbars()
{
    // A preview never shows scroll bars here and keeps its offsets.
    if (FIsPreview)
        return;
    FlagRestorer lSetting(fSettingScrollbars, true);
    const int lW = CmToPixelX(DrawDrawWidth());
    const int lH = CmToPixelY(DrawDrawHeight());
    // A bar appears only when the page in pixels is at least as large as the widget in that
    // direction, and only when FShowScroller is set.
    const bool lHor = lW >= width() && FShowScroller;
    const bool lVer = lH >= height() && FShowScroller;
    // With no bar, the page snaps back to its origin in that direction. This is done without a
    // redraw; callers refresh afterwards.
    if (!lHor) {
        FScrollbarHor->setValue(0);
        FDrawOffsetX = 0;
    }
    if (!lVer) {
        FScrollbarVer->setValue(0);
        FDrawOffsetY = 0;
    }
    FScrollbarHor->setVisible(lHor);
    FScrollbarVer->setVisible(lVer);
    const int lBarH = FScrollbarHor->sizeHint().height();
    const int lBarW = FScrollbarVer->sizeHint().width();
    // When both bars are visible, the vertical bar is shortened by the horizontal bar's height,
    // and the horizontal bar by the vertical bar's width.
    if (lVer)
        FScrollbarVer->setGeometry(width() - lBarW, 0, lBarW, height() - (lHor ? lBarH : 0));
    if (lHor)
        FScrollbarHor->setGeometry(0, height() - lBarH, width() - (lVer ? lBarW : 0), lBarH);
}

void TZORDesignBoard::ScrollbarScroll(QScrollBar* aBar)
{
    if (aBar == FScrollbarHor) {
        const int lW = CmToPixelX(DrawDrawWidth());
        // The bar value is a percentage of the overflow plus 1 cm. For example, 10 cm of overflow
        // at value 50 gives an offset of 50 × 11 / 100 = 5.5 cm.
        SetDrawOffsetX(aBar->value() * (PixelToCmX(lW - width()) + 1) / 100);
    } else {
        const int lH = CmToPixelY(DrawDrawHeight());
        SetDrawOffsetY(aBar->value() * (PixelToCmY(lH - height()) + 1) / 100);
    }
}

void TZORDesignBoard::ScrollTop()
{
    SetDrawOffsetY(0);
}

void TZORDesignBoard::ScrollLeft()
{
    SetDrawOffsetX(0);
}

void TZORDesignBoard::ScrollBottom()
{
    // The visible height in centimetres, converted with the image's resolution. The offset is held
    // at zero or above for pages shorter than the view.
    const double lVisible = ::PixelToCmY(&cacheBmp, height(), FScale);
    SetDrawOffsetY(std::max(0.0, DrawDrawHeight() - lVisible));
}

void TZORDesignBoard::ScrollRight()
{
    // Not clamped: a page narrower than the view sits at its right edge.
    const double lVisible = ::PixelToCmX(&cacheBmp, width(), FScale);
    SetDrawOffsetX(DrawDrawWidth() - lVisible);
}

int TZORDesignBoard::DrawOffsetXPx() const
{
    return CmToPixelX(FDrawOffsetX);
}

int TZORDesignBoard::DrawOffsetYPx() const
{
    return CmToPixelY(FDrawOffsetY);
}

// Sets both offsets from pixel values at the current scale and redraws once.
void TZORDesignBoard::SetDrawOffsetPx(int aX, int aY)
{
    FDrawOffsetX = PixelToCmX(aX);
    FDrawOffsetY = PixelToCmY(aY);
    RefreshCacheBmp();
}

// Adds a pixel movement to both offsets, converted at the current scale.
void TZORDesignBoard::AddDrawOffsetPx(int aX, int aY)
{
    FDrawOffsetX += PixelToCmX(aX);
    FDrawOffsetY += PixelToCmY(aY);
    RefreshCacheBmp();
}

void TZORDesignBoard::ZoomToPosition(double aleft, double atop, double awidth, double aheight)
{
    {
        // The bracket collects the refresh from SetScale, so the board redraws once, at the new
        // offsets and scale, before the callback below runs.
        DesignBoardRefreshBracket lBracket(*this, true);
        // A negative width or height means the rectangle was given from its opposite corner, so
        // the offset is moved to the smaller edge.
        FDrawOffsetX = awidth < 0 ? aleft + awidth : aleft;
        FDrawOffsetY = aheight < 0 ? atop + aheight : atop;
        const double vw = PixelToCmX(width());
        const double vh = PixelToCmY(height());
        if (!doubZero(vw) && !doubZero(vh)) {
            // The scale is divided by whichever of the rectangle's width and height fills more of
            // the view. For example, a 10 cm wide rectangle in a 20 cm view (0.5) and a 5 cm tall
            // one in a 15 cm view (0.33) give d = 0.5, which doubles the scale.
            const double d = std::max(std::abs(aheight) / vh, std::abs(awidth) / vw);
            if (!doubZero(d))
                SetScale(FScale / d);
        }
        // One percent of the overflow at the new scale. The bar values are computed back from the
        // offsets, and set under fSettingScrollbars so the offsets are not recomputed from them.
        const double lStepX = (DrawDrawWidth() - PixelToCmX(width())) / 100;
        const double lStepY = (DrawDrawHeight() - PixelToCmY(height())) / 100;
        FlagRestorer lSetting(fSettingScrollbars, true);
        if (!doubZero(lStepX))
            FScrollbarHor->setValue(int(std::nearbyint(FDrawOffsetX / lStepX)));
        if (!doubZero(lStepY))
            FScrollbarVer->setValue(int(std::nearbyint(FDrawOffsetY / lStepY)));
    }
    // Called after the bracket has closed, so the callback sees the board already redrawn.
    if (OnDesignBoardZoomed)
        OnDesignBoardZoomed(this);
}

void TZORDesignBoard::DesignboardsizeToDrawsize()
{
    // Sizes the widget to the page at the current scale, plus room for each visible scroll bar.
    int lW = CmToPixelX(DrawDrawWidth());
    int lH = CmToPixelY(DrawDrawHeight());
    if (FScrollbarVer->isVisible())
        lW += FScrollbarVer->width();
    if (FScrollbarHor->isVisible())
        lH += FScrollbarHor->height();
    resize(lW, lH);
}

void TZORDesignBoard::DesignboardAjust()
{
    // The same 0.2 cm margin as a design-mode image, so that widget and image cover the same area.
    resize(CmToPixelX(DrawDrawWidth() + 0.2), CmToPixelY(DrawDrawHeight() + 0.2));
    CacheBmpToDrawSize();
}

// --- wheel ----------------------------------------------------------------------

void TZORDesignBoard::wheelEvent(QWheelEvent* aEvent)
{
    // Uses the vertical delta, and the horizontal one only when the vertical delta is zero, as
    // with sideways touchpad movement.
    int lDelta = aEvent->angleDelta().y();
    if (lDelta == 0)
        lDelta = aEvent->angleDelta().x();
    // One standard wheel notch of 120 moves a bar by 12. Deltas between -9 and 9 give 0 and do not
    // scroll.
    const int lStep = lDelta / 10; // truncated toward zero
    if (aEvent->modifiers() & Qt::ControlModifier) {
        // By the sign of the delta: the small deltas of a touchpad zoom in
        // and out like a wheel does (turning away from the user zooms out).
        if (lDelta < 0)
            SetScale(FScale * 1.1);
        else if (lDelta > 0)
            SetScale(FScale / 1.1);
    } else {
        QScrollBar* lBar = (aEvent->modifiers() & Qt::ShiftModifier) ? FScrollbarHor : FScrollbarVer;
        // For example, value 40 and delta 120 give 28. The top end is held one below the maximum,
        // and the bar's own range clamps the bottom end. The value is set without the signal, and
        // ScrollbarScroll then runs exactly once.
        int lPos = lBar->value() - lStep;
        lPos = std::min(lPos, lBar->maximum() - 1);
        {
            FlagRestorer lSetting(fSettingScrollbars, true);
            lBar->setValue(lPos);
        }
        ScrollbarScroll(lBar);
    }
    // Redraws in every case, even when neither scale nor offsets changed.
    RefreshCacheBmp();
    aEvent->accept();
}

// --- cursors --------------------------------------------------------------------

void TZORDesignBoard::SetBoardCursor(int aCursor)
{
    // Kept so that the preview mouse handlers can tell whether a drag with the closed hand is in
    // progress. Zero or any unlisted value removes the board's cursor.
    fCursor = aCursor;
    switch (aCursor) {
    case crHandOffen:
        setCursor(Qt::OpenHandCursor);
        break;
    case crHandZu:
        setCursor(Qt::ClosedHandCursor);
        break;
    case crAction:
        setCursor(Qt::PointingHandCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

// --- mouse ----------------------------------------------------------------------

void TZORDesignBoard::RecordMousePress(const QPoint& aPos)
{
    // A click gives the board the keyboard focus, which also triggers focusInEvent.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    fMouseDownPosAbsX = aPos.x();
    fMouseDownPosAbsY = aPos.y();
    const QPointF lCm = PixelToPagePoint(aPos);
    fMouseDownPosCmX = lCm.x();
    fMouseDownPosCmY = lCm.y();
    // The offsets at the press are the base from which PreviewMouseMove computes the offsets while
    // dragging.
    fDrawOffsetXAtPress = FDrawOffsetX;
    fDrawOffsetYAtPress = FDrawOffsetY;
    FDragOffsetX = 0;
    FDragOffsetY = 0;
    // Collects the items under the pressed point. The first item of that list is the one taken as
    // hit.
    fDrawItemsAtMouseDownPos = Page().DrawItemsAtPos(lCm.x(), lCm.y(), false, true);
    fDrawItemAtMouseDownPos = fDrawItemsAtMouseDownPos.isEmpty() ? nullptr
                                                                 : fDrawItemsAtMouseDownPos.first();
}

void TZORDesignBoard::mousePressEvent(QMouseEvent* aEvent)
{
    // Only exceptions of the project's Exception type are reported here. Any other exception
    // leaves the handler.
    try {
        if (FIsPreview)
            PreviewMousePress(aEvent);
        else
            DesignMousePress(aEvent, false);
    } catch (const Exception& e) {
        DesignBoardHooks::ReportPaintError(e.Message());
    }
}

void TZORDesignBoard::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    try {
        // In preview, a double click acts like a press. In design mode the handler is told that it
        // was a double click.
        if (FIsPreview)
            PreviewMousePress(aEvent);
        else
            DesignMousePress(aEvent, true);
    } catch (const Exception& e) {
        DesignBoardHooks::ReportPaintError(e.Message());
    }
}

void TZORDesignBoard::mouseMoveEvent(QMouseEvent* aEvent)
{
    try {
        if (FIsPreview)
            PreviewMouseMove(aEvent);
        else
            DesignMouseMove(aEvent);
    } catch (const Exception& e) {
        DesignBoardHooks::ReportPaintError(e.Message());
    }
}

void TZORDesignBoard::mouseReleaseEvent(QMouseEvent* aEvent)
{
    try {
        if (FIsPreview)
            PreviewMouseRelease(aEvent);
        else
            DesignMouseRelease(aEvent);
    } catch (const Exception& e) {
        DesignBoardHooks::ReportPaintError(e.Message());
    }
}

void TZORDesignBoard::PreviewMousePress(QMouseEvent* aEvent)
{
    // The bracket ends with a refresh, so the action highlight below is drawn once, when this
    // method returns.
    DesignBoardRefreshBracket lBracket(*this, true);
    const QPoint lPos = aEvent->position().toPoint();
    RecordMousePress(lPos);
    if (FActionEnabled) {
        TZorDrawItem* lTop = Page().DrawItemAtPos(fMouseDownPosCmX, fMouseDownPosCmY, false, true);
        // A press on an action item highlights that item alone and reports its name through
        // OnVYNAction. The flag the callback may change is not used, and no drag starts.
        if (lTop != nullptr && DesignBoardHooks::IsActionItem(*lTop)) {
            for (TZorDrawItem* lAction : ActionItems())
                DesignBoardHooks::SetShowActionRect(*lAction, lAction == lTop);
            RefreshCacheBmp();
            bool lShow = true;
            if (OnVYNAction)
                OnVYNAction(this, DesignBoardHooks::ActionName(*lTop), lShow);
            return;
        }
    }
    // With scroll bars hidden, the press starts a drag with the closed hand.
    if (!FShowScroller)
        SetBoardCursor(crHandZu);
}

void TZORDesignBoard::PreviewMouseMove(QMouseEvent* aEvent)
{
    const QPoint lPos = aEvent->position().toPoint();
    if (fCursor == crHandZu && (aEvent->buttons() != Qt::NoButton)) {
        // The image at the offsets of the press, shifted while dragging.
        EnsureCacheBmp();
        DesignBoardRefreshBracket lBracket(*this, false);
        // The page moves opposite to the mouse. For example, dragging 50 px to the right lowers
        // the offset by the centimetres those 50 px stand for, always measured from the offsets at
        // the press.
        SetDrawOffsetX(fDrawOffsetXAtPress + PixelToCmX(fMouseDownPosAbsX) - PixelToCmX(lPos.x()));
        SetDrawOffsetY(fDrawOffsetYAtPress + PixelToCmY(fMouseDownPosAbsY) - PixelToCmY(lPos.y()));
        cachebmpOffsetx = lPos.x() - fMouseDownPosAbsX;
        cachebmpOffsety = lPos.y() - fMouseDownPosAbsY;
        update();
        return;
    }
    if (FActionEnabled) {
        const QPointF lCm = PixelToPagePoint(lPos);
        TZorDrawItem* lTop = Page().DrawItemAtPos(lCm.x(), lCm.y(), false, true);
        // The action cursor is shown only over action items that have a non-empty name.
        const bool lOverAction = lTop != nullptr && DesignBoardHooks::IsActionItem(*lTop)
                                 && !DesignBoardHooks::ActionName(*lTop).isEmpty();
        if (lOverAction)
            SetBoardCursor(crAction);
        else if (fCursor == crAction)
            SetBoardCursor(!FShowScroller ? crHandOffen : 0);
    }
}

void TZORDesignBoard::PreviewMouseRelease(QMouseEvent*)
{
    // When the bracket closes, the board is redrawn at the offsets the drag left. The shift is
    // cleared first, so that redraw is shown unshifted.
    DesignBoardRefreshBracket lBracket(*this, true);
    if (fCursor == crHandZu)
        SetBoardCursor(crHandOffen);
    cachebmpOffsetx = 0;
    cachebmpOffsety = 0;
    ClearDragState();
    update();
}

void TZORDesignBoard::ClearDragState()
{
    // Resets the drag and selection state shared with the design-mode handlers.
    fMouseIsDown = false;
    IsSizeing = false;
    IsBereichmarkieren = false;
    FDragOffsetX = 0;
    FDragOffsetY = 0;
}

// --- action areas -------------------------------------------------------------

QList<TZorDrawItem*> TZORDesignBoard::ActionItems() const
{
    // Action items in the order of the page's item list.
    QList<TZorDrawItem*> lActions;
    for (TZorDrawItem* lItem : Page().Itemlist())
        if (DesignBoardHooks::IsActionItem(*lItem))
            lActions.append(lItem);
    return lActions;
}

void TZORDesignBoard::HighlightActionByActionname(const QString& ActionName)
{
    // Highlights every action item whose name matches, ignoring case, and removes the highlight
    // from all others.
    for (TZorDrawItem* lAction : ActionItems())
        DesignBoardHooks::SetShowActionRect(
            *lAction,
            DesignBoardHooks::ActionName(*lAction).compare(ActionName, Qt::CaseInsensitive) == 0);
    RefreshCacheBmp();
}

void TZORDesignBoard::HighlightActionByMostTop()
{
    const QList<TZorDrawItem*> lActions = ActionItems();
    for (TZorDrawItem* lAction : lActions)
        DesignBoardHooks::SetShowActionRect(*lAction, false);
    // Only the last action item in the list is highlighted. A page without action items ends up
    // with no highlight.
    if (!lActions.isEmpty())
        DesignBoardHooks::SetShowActionRect(*lActions.last(), true);
    RefreshCacheBmp();
}

QString TZORDesignBoard::GetActionFromHighlighted() const
{
    const QList<TZorDrawItem*> lActions = ActionItems();
    // Searches from the end of the list. An empty string means no action item is highlighted.
    for (auto it = lActions.crbegin(); it != lActions.crend(); ++it)
        if (DesignBoardHooks::ShowActionRect(**it))
            return DesignBoardHooks::ActionName(**it);
    return QString();
}

void TZORDesignBoard::DoAction(const QString& ActionName, bool& showActionRect)
{
    if (OnVYNAction)
        OnVYNAction(this, ActionName, showActionRect);
}

// Without auto height, the page height as set is returned. With auto height, the page is drawn
// first, even inside a bracket, and then its largest used y position plus FAutoHeightAddValue is
// returned.
double TZORDesignBoard::GetAutoHeightValue()
{
    if (!FAutoHeight)
        return DrawDrawHeight();
    RefreshCacheBmp(true);
    return Page().MaxUsedYPosition() + FAutoHeightAddValue;
}

void TZORDesignBoard::Clear()
{
    // The board's pointers to items and frames are dropped before the page is cleared, so none of
    // them is kept pointing into it.
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    DrawItemDeleteWhenMouseUpNoMove = nullptr;
    fDrawItemsAtMouseDownPos.clear();
    fDrawItemAtMouseDownPos = nullptr;
    Page().Clear();
    fHilfslinienHorList.clear();
    fHilfslinienVerList.clear();
    RefreshCacheBmp();
}

// --- focus --------------------------------------------------------------------

void TZORDesignBoard::focusInEvent(QFocusEvent* aEvent)
{
    // Gaining focus clears the items recorded at the mouse position. In design mode the draw item
    // names are announced again. The repaint shows the focus frame.
    QWidget::focusInEvent(aEvent);
    ClearItemsAtMousePos();
    if (!FIsPreview)
        NotifyDrawItemNamesChanged();
    if (OnPropertyValueChanged)
        OnPropertyValueChanged(this);
    UpdateScrollbars();
    update();
}

void TZORDesignBoard::focusOutEvent(QFocusEvent* aEvent)
{
    // The repaint removes the focus frame drawn by paintEvent.
    QWidget::focusOutEvent(aEvent);
    if (OnPropertyValueChanged)
        OnPropertyValueChanged(this);
    update();
}
