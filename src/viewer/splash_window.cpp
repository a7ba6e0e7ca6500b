/*
 * Builds the start-up splash window and picks its picture. The constructor lays out a grey picture
 * panel, with a close button and a hidden import notice, above a bottom strip that holds a looping
 * progress bar. It then tries the alternative picture beside the document first, then the
 * document's own settings via ReadSplashDocumentSettings, and otherwise keeps the built-in title
 * text. PlaceChildren lays the panels out from the current window size, so every sizing path
 * resizes the window first and sets Image1's geometry afterwards. ShowPainted works with
 * paintEvent: the first paint sets FPainted and emits FirstPainted, which ends ShowPainted's local
 * event loop.
 */
#include "viewer/splash_window.h"

#include "base/colors.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/zip_file.h"
#include "document/records/document_settings.h"
#include "viewer/global_objects.h"
#include "viewer/startup_log.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

// Height of the bottom strip that holds the progress bar; the picture panel takes the rest of the
// window height.
constexpr int kBottomStrip = 19;
// Margin of the picture label from the panel's top-left corner in the design-size and picture-size
// layouts.
constexpr int kPanelBorder = 5;
// The 20-pixel close button's right edge sits this far left of the panel's right edge.
constexpr int kCloseFromRight = 16;

// Red comes from the lowest byte, green from the next and blue from the third; higher bits are
// dropped. For example, 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
QColor FromWindowsColor(quint32 aColor)
{
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

} // namespace

SplashDocumentSettings ReadSplashDocumentSettings(const QString& aDocumentFile, int aVariante)
{
    // These defaults (no lines, null picture, colour 0) are what every early return and any caught
    // Exception give back.
    SplashDocumentSettings lSettings;
    try {
        // The loader writes "EvynKonfig.dat"; the lookup ignores case.
        TStringList lLines;
        // A missing member and an empty member both count as no lines, which makes the constructor
        // keep the built-in picture.
        if (!TkvZipFile::ExtractFile(aDocumentFile, QStringLiteral("evynkonfig.dat"), lLines)
            || lLines.Count() == 0)
            return lSettings;
        lSettings.HasLines = true;
        // Only a value above 0 asks for the document's own splash picture.
        if (StrToIntOrZero(lLines.Values(QStringLiteral("SplashLogoVerwenden"))) > 0) {
            // The bitmap is extracted into memory and decoded from there; a failed extraction or
            // undecodable data leaves Picture null.
            QBuffer lBuffer;
            lBuffer.open(QIODevice::ReadWrite);
            // A variant outside 1..3 falls back to 1 when naming the bitmap member.
            const int lVariante = aVariante >= 1 && aVariante <= 3 ? aVariante : 1;
            if (TkvZipFile::ExtractFile(
                    aDocumentFile, Tvyn6EvynVorgaben::SplashBitmapFilename(lVariante), lBuffer))
                lSettings.Picture.loadFromData(lBuffer.data());
        }
        // Only a positive value is kept; zero or a negative value leaves ProgressbarColor at 0,
        // which the constructor reads as no colour.
        const int lColor = StrToIntOrZero(lLines.Values(QStringLiteral("SplashProgressbarColor")));
        if (lColor > 0)
            lSettings.ProgressbarColor = quint32(lColor);
    } catch (const Exception&) {
        // An unreadable document keeps the built-in picture.
    }
    return lSettings;
}

QRect FullScreenSplashPictureRect(const QSize& aPicture, const QSize& aPanel)
{
    // Empty sizes would divide by zero below; the picture then takes the full panel width and the
    // height less 32, floored at 0.
    if (aPicture.isEmpty() || aPanel.isEmpty())
        return QRect(0, 16, aPanel.width(), std::max(0, aPanel.height() - 32));
    const double a = double(aPicture.width()) / aPicture.height();
    const double p = double(aPanel.width()) / aPanel.height();
    int lWidth, lHeight;
    // Picture wider in proportion: for example, 800x200 (a = 4) on a 1000x600 panel gives 1000x250
    // at x = 0. Otherwise, 400x300 on 1000x600 gives height 568, width lround(568 × 1.333) = 757,
    // and x = (1000 - 757) / 2 = 121.
    if (a > p) {
        lWidth = aPanel.width();
        lHeight = int(std::lround(aPanel.width() / a));
    } else {
        lHeight = aPanel.height() - 32;
        lWidth = int(std::lround(lHeight * a));
    }
    return QRect((aPanel.width() - lWidth) / 2, 16, lWidth, lHeight);
}

TFormVyn6ViewerSplash::TFormVyn6ViewerSplash(const QString& aDocumentFile, const QString& aDataDir,
                                             int aVariante, const QSize& aScreen)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen)
{
    setObjectName(QStringLiteral("FormVyn6ViewerSplash"));
    // Closing, by the button or by a key, deletes the window, so holders of the pointer must not
    // use it after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette lGrey = palette();
    lGrey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(lGrey);

    PanelImage = new QFrame(this);
    PanelImage->setAutoFillBackground(true);
    Image1 = new QLabel(PanelImage);
    Image1->setAlignment(Qt::AlignCenter);
    // This title text is what the built-in picture shows; a later setPixmap replaces it.
    Image1->setText(QStringLiteral("elektronische Preisliste"));
    QFont lTitleFont = Image1->font();
    lTitleFont.setPointSize(18);
    lTitleFont.setBold(true);
    Image1->setFont(lTitleFont);
    SbClose = new QToolButton(PanelImage);
    SbClose->setText(QStringLiteral("X"));
    SbClose->setAutoRaise(true);
    QFont lBold = SbClose->font();
    lBold.setBold(true);
    SbClose->setFont(lBold);
    connect(SbClose, &QToolButton::clicked, this, &QWidget::close);
    LabRm2Import = new QLabel(QStringLiteral("RM2-Daten werden importiert"), PanelImage);
    LabRm2Import->setFont(lBold);
    // Red where red reads on the grey panel, else black or white.
    QPalette lRed = LabRm2Import->palette();
    lRed.setColor(QPalette::WindowText,
                  ReadableTextColour(Qt::red, PanelImage->palette().color(QPalette::Window)));
    LabRm2Import->setPalette(lRed);
    LabRm2Import->move(8, 8);
    LabRm2Import->hide();

    Panel3 = new QFrame(this);
    ProgressBar1 = new QProgressBar(Panel3);
    // With Timer1Timer stepping once every 500 ms, the bar runs through 0..9 and wraps to 0. It
    // never shows 10, so one cycle takes 5 seconds.
    ProgressBar1->setRange(0, 10);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TFormVyn6ViewerSplash::Timer1Timer);
    Timer1->start();

    // The design size comes first so that every early return has a layout. Image1 starts at
    // 476x349: 486 less 10 wide, and 378 less 19 less 10 high.
    resize(DesignWidth, DesignHeight);
    Image1->setGeometry(kPanelBorder, kPanelBorder, DesignWidth - 2 * kPanelBorder,
                        DesignHeight - kBottomStrip - 2 * kPanelBorder);

    // With no document file, the built-in picture stays at the design size.
    if (!QFileInfo::exists(aDocumentFile)) {
        PlaceChildren();
        return;
    }
    const QString lFolder = QFileInfo(aDocumentFile).absolutePath();
    // An empty folder leaves the bare file name, which is relative to the working directory.
    const QString lAltName =
        lFolder.isEmpty() ? AltSplashFileName() : QDir(lFolder).filePath(AltSplashFileName());
    QImage lPicture;
    // Only an alternative picture that exists and loads wins; one that fails to load falls through
    // to the document settings.
    if (QFileInfo::exists(lAltName) && lPicture.load(lAltName)) {
        Image1->setPixmap(QPixmap::fromImage(lPicture));
        if (EditionMarkerFileExists(aDataDir)) {
            FFullScreen = true;
            QSize lScreen = aScreen;
            if (lScreen.isEmpty() && QGuiApplication::primaryScreen())
                lScreen = QGuiApplication::primaryScreen()->size();
            // The window must take the screen size before PlaceChildren, because the picture rect
            // is computed from PanelImage's new size.
            resize(lScreen);
            // FFullScreen also keeps showEvent from centring this maximised window.
            setWindowState(Qt::WindowMaximized);
            Image1->setScaledContents(true);
            PlaceChildren();
            Image1->setGeometry(FullScreenSplashPictureRect(lPicture.size(), PanelImage->size()));
        } else {
            SizeToPicture(lPicture.size());
        }
        return;
    }
    const SplashDocumentSettings lSettings = ReadSplashDocumentSettings(aDocumentFile, aVariante);
    // A document without settings lines keeps the built-in picture at the design size.
    if (!lSettings.HasLines) {
        PlaceChildren();
        return;
    }
    // Without a document picture this size is 476x348, so SizeToPicture gives back exactly the
    // design size of 486x378.
    QSize lSize(DesignWidth - 10, DesignHeight - 30);
    if (!lSettings.Picture.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(lSettings.Picture));
        lSize = lSettings.Picture.size();
    }
    // Only a positive colour tints the bar's highlight; otherwise the style's colour stays.
    if (lSettings.ProgressbarColor > 0) {
        QPalette lBar = ProgressBar1->palette();
        lBar.setColor(QPalette::Highlight, FromWindowsColor(lSettings.ProgressbarColor));
        ProgressBar1->setPalette(lBar);
    }
    SizeToPicture(lSize);
}

void TFormVyn6ViewerSplash::SizeToPicture(const QSize& aPicture)
{
    // The window is the picture plus 10 pixels wide (5 on each side) and plus 30 high (a 5-pixel
    // top border, the 19-pixel strip, and the rest below). For example, 400x300 gives 410x330,
    // with the panel at 410x311.
    resize(aPicture.width() + 10, aPicture.height() + 30);
    PlaceChildren();
    Image1->setGeometry(kPanelBorder, kPanelBorder, aPicture.width(), aPicture.height());
}

void TFormVyn6ViewerSplash::PlaceChildren()
{
    // Each child follows the window's current size; Image1 is left for the caller to place.
    PanelImage->setGeometry(0, 0, width(), height() - kBottomStrip);
    Panel3->setGeometry(0, height() - kBottomStrip, width(), kBottomStrip);
    // The bar is inset 6 pixels on each side and 3 from the strip's top, and is 13 pixels high.
    // Its width floors at 0 for windows narrower than 12 pixels.
    ProgressBar1->setGeometry(6, 3, std::max(0, width() - 12), kBottomStrip - 6);
    // At the design width of 486, the button's left edge lands at 450, 4 pixels from the top.
    SbClose->setGeometry(PanelImage->width() - kCloseFromRight - 20, 4, 20, 20);
}

void TFormVyn6ViewerSplash::resizeEvent(QResizeEvent*)
{
    PlaceChildren();
}

bool TFormVyn6ViewerSplash::ShowPainted(int aMaxMilliseconds)
{
    show();
    // Once painted, this returns at once. Otherwise the loop ends on FirstPainted or on the
    // timeout, whichever comes first, so false means the timeout ran out.
    if (!FPainted) {
        QEventLoop lLoop;
        connect(this, &TFormVyn6ViewerSplash::FirstPainted, &lLoop, &QEventLoop::quit);
        QTimer::singleShot(aMaxMilliseconds, &lLoop, &QEventLoop::quit);
        lLoop.exec();
    }
    return FPainted;
}

void TFormVyn6ViewerSplash::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    // Centring happens only on the first show, and never for the full-screen picture.
    if (FPlaced || FFullScreen)
        return;
    FPlaced = true;
    if (const QScreen* lScreen = screen()) {
        // The frame geometry is used so that any window decoration counts in the centring.
        QRect lFrame = frameGeometry();
        lFrame.moveCenter(lScreen->availableGeometry().center());
        move(lFrame.topLeft());
    }
}

void TFormVyn6ViewerSplash::paintEvent(QPaintEvent* aEvent)
{
    QWidget::paintEvent(aEvent);
    // Only the first paint emits, so ShowPainted waits for a single paint at most.
    if (!FPainted) {
        FPainted = true;
        qCInfo(lcStartup) << "splash window painted";
        emit FirstPainted();
    }
}

void TFormVyn6ViewerSplash::Timer1Timer()
{
    const int lNext = ProgressBar1->value() + 1;
    ProgressBar1->setValue(lNext >= 10 ? 0 : lNext);
}

void TFormVyn6ViewerSplash::keyPressEvent(QKeyEvent* aEvent)
{
    // Any key closes the window while the close button is visible; otherwise the key is ignored
    // and left to other handlers.
    if (!SbClose->isHidden())
        close();
    else
        aEvent->ignore();
}
