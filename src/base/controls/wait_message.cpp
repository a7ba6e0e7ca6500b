/*
 * Keeps one lazily created, always-on-top tool window for progress texts, reached only through the
 * free functions below. gForm is a guarded pointer, so after FreeInfoMessage deletes the window
 * the next ShowInfoMessage builds a new one. gEnabled gates only ShowInfoMessage;
 * DisableInfoMessage also hides the window. Hiding shows again the window remembered at the last
 * show, if it still exists.
 */
#include "base/controls/wait_message.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

namespace {

bool gEnabled = true;
QPointer<TFormInfoMessage> gForm;

constexpr int kWidth = 386;
constexpr int kHeight = 61;
constexpr int kBorder = 2;
constexpr int kInfoHeight = 26;

QFrame* FilledPanel(QWidget* aParent, const char* aName, const QColor& aColor)
{
    auto* lPanel = new QFrame(aParent);
    lPanel->setObjectName(QLatin1String(aName));
    lPanel->setAutoFillBackground(true);
    QPalette lPalette = lPanel->palette();
    lPalette.setColor(QPalette::Window, aColor);
    lPanel->setPalette(lPalette);
    return lPanel;
}

QWidget* MainWindow()
{
    for (QWidget* lWidget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(lWidget) != nullptr && !lWidget->isHidden())
            return lWidget;
    return nullptr;
}

void CentreOverMainWindow(QWidget& aForm)
{
    // Centres on the first visible main window among the top-level widgets; if there is none it
    // uses the primary screen's free area, and without either the form stays where it is.
    QRect lArea;
    if (const QWidget* lMain = MainWindow())
        lArea = lMain->frameGeometry();
    else if (const QScreen* lScreen = QGuiApplication::primaryScreen())
        lArea = lScreen->availableGeometry();
    if (lArea.isValid())
        aForm.move(lArea.center() - QPoint(aForm.width() / 2, aForm.height() / 2));
}

void SetLabelText(QLabel& aLabel, const QString& aText)
{
    // Unchanged texts are skipped; a changed one is painted at once with repaint, because the
    // caller's long operation may not return to the event loop before the next update.
    if (aLabel.text() == aText)
        return;
    aLabel.setText(aText);
    aLabel.repaint();
}

} // namespace

TFormInfoMessage::TFormInfoMessage()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFormInfoMessage"));
    // Shown without activation, so the window that has the focus keeps it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);

    // A black outer panel and a 2-pixel inset inner panel form the border: 386 x 61 outside leaves
    // 382 x 57 inside. The bottom 26 pixels of that are the white info strip under the bold title.
    PanelMain = FilledPanel(this, "PanelMain", Qt::black);
    PanelMain->setGeometry(0, 0, kWidth, kHeight);
    PanelInnerMain = FilledPanel(PanelMain, "PanelInnerMain", palette().color(QPalette::Button));
    PanelInnerMain->setGeometry(kBorder, kBorder, kWidth - 2 * kBorder, kHeight - 2 * kBorder);

    LabTitel = new QLabel(QStringLiteral("Bitte warten ..."), PanelInnerMain);
    LabTitel->setObjectName(QStringLiteral("LabTitel"));
    LabTitel->setTextFormat(Qt::PlainText);
    LabTitel->setGeometry(8, 4, PanelInnerMain->width() - 16, kInfoHeight - 6);
    QFont lTitleFont = LabTitel->font();
    lTitleFont.setBold(true);
    LabTitel->setFont(lTitleFont);

    PanelInfo = FilledPanel(PanelInnerMain, "PanelInfo", Qt::white);
    PanelInfo->setGeometry(0, PanelInnerMain->height() - kInfoHeight, PanelInnerMain->width(),
                           kInfoHeight);
    labInfo = new QLabel(QStringLiteral("Infostring"), PanelInfo);
    labInfo->setObjectName(QStringLiteral("labInfo"));
    labInfo->setTextFormat(Qt::PlainText);
    labInfo->setGeometry(8, 0, PanelInfo->width() - 16, kInfoHeight);
}

void ShowInfoMessage(const QString& aInfo, const QString& aTitle, bool aShow,
                     QWidget* aLastWindow)
{
    if (!gEnabled)
        return;
    if (gForm.isNull()) {
        gForm = new TFormInfoMessage;
        // The static makes the connect run once per process, so recreating the window does not add
        // another quit handler.
        static const bool lFreedAtQuit =
            bool(QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { FreeInfoMessage(); }));
        Q_UNUSED(lFreedAtQuit);
    }
    if (aShow) {
        CentreOverMainWindow(*gForm);
        gForm->show();
        gForm->raise();
        // aLastWindow is replaced only by calls that show the window; text-only updates leave it
        // alone.
        gForm->lLastWindow = aLastWindow;
    }
    if (!aTitle.isEmpty())
        SetLabelText(*gForm->LabTitel, aTitle);
    SetLabelText(*gForm->labInfo, aInfo);
}

void HideInfoMessage()
{
    if (gForm.isNull())
        return;
    gForm->hide();
    // The guarded pointer is null if the remembered window has been deleted in the meantime.
    if (!gForm->lLastWindow.isNull())
        gForm->lLastWindow->show();
}

void EnableInfoMessage()
{
    gEnabled = true;
}

void DisableInfoMessage()
{
    gEnabled = false;
    HideInfoMessage();
}

bool InfoMessageEnabled()
{
    return gEnabled;
}

TFormInfoMessage* InfoMessageForm()
{
    return gForm.data();
}

void FreeInfoMessage()
{
    // Deleting the window nulls gForm, and deleting a null pointer does nothing, so a second call
    // does nothing.
    delete gForm.data();
}
