#pragma once
// The splash window: a borderless grey window with the program's picture and
// a running progress bar, shown while the program starts, while an update
// is installed and as the about box.
//
// Its picture: "vyn6ViewerAltSplash.bmp" beside the document file when there
// is one (with the edition marker file the window then fills the screen and
// the picture is scaled to it); otherwise the document's own splash picture
// when its settings ask for it, else the built-in one. The document settings
// are read from the member "evynkonfig.dat" of the document file; the
// document writes that member as "EvynKonfig.dat", and member names are
// looked up without regard to case, so both spellings find it.
//
// A picture that can't be read leaves the built-in one (the window never
// fails to open over a bad picture).

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;

// The splash settings of a document file: whether the member exists and has
// lines, the document's splash picture (null unless "SplashLogoVerwenden" is
// above 0 and the picture could be read) and the progress bar colour (a
// Windows colour value; 0 for none).
struct SplashDocumentSettings {
    bool HasLines = false;
    QImage Picture;
    quint32 ProgressbarColor = 0;
};
// Never raises: a missing or unreadable file gives no lines.
SplashDocumentSettings ReadSplashDocumentSettings(const QString& aDocumentFile, int aVariante);

// Where the full-screen picture goes on a panel of that size: scaled to the
// panel's width when it is wider than the panel in proportion, else to the
// panel's height less 32; centred horizontally, 16 pixels from the top.
QRect FullScreenSplashPictureRect(const QSize& aPicture, const QSize& aPanel);

class TFormVyn6ViewerSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 486;
    static constexpr int DesignHeight = 378;

    // aDocumentFile and aDataDir as decided at start-up; aVariante the
    // document variant of the settings (1..3). aScreen: the screen size for
    // the full-screen form (empty: the primary screen's).
    TFormVyn6ViewerSplash(const QString& aDocumentFile, const QString& aDataDir, int aVariante,
                          const QSize& aScreen = QSize());

    QFrame* PanelImage;
    QLabel* Image1;
    QToolButton* SbClose;
    QLabel* LabRm2Import;
    QFrame* Panel3;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

    bool IsFullScreenPicture() const { return FFullScreen; }

    // Shows the window and lets events run until it has painted once, for
    // at most aMaxMilliseconds (a display that never answers holds the
    // caller no longer). True once painted.
    bool ShowPainted(int aMaxMilliseconds = 2000);
    bool Painted() const { return FPainted; }

signals:
    void FirstPainted();

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;
    // Centres the window on the available area of its screen when it is
    // first shown (the full-screen picture fills the screen instead).
    void showEvent(QShowEvent* aEvent) override;

private:
    void Timer1Timer();
    void SizeToPicture(const QSize& aPicture);
    void PlaceChildren();

    bool FFullScreen = false;
    bool FPainted = false;
    bool FPlaced = false;
};
