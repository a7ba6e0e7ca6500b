#include "viewer/startup_ui.h"

#include "base/colors.h"
#include "base/controls/message_dialog.h"
#include "base/controls/wait_message.h"
#include "viewer/splash_window.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <QToolButton>

WidgetStartupUi::~WidgetStartupUi()
{
    CloseSplash();
}

void WidgetStartupUi::SetUpApplication()
{
    // When the style is missing the default look stays.
    if (QStyle* lStyle = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(lStyle);
    // Every list, tree and table of the program draws its selected rows
    // with this palette's selection colours.
    QApplication::setPalette(WithReadableSelection(QApplication::palette()));
    QApplication::setApplicationDisplayName(QStringLiteral("elektronische Preisliste"));
}

void WidgetStartupUi::SetWaitMessageEnabled(bool aEnabled)
{
    if (aEnabled)
        EnableInfoMessage();
    else
        DisableInfoMessage();
}

void WidgetStartupUi::SetApplicationIcon(const QString& aIconFile)
{
    const QIcon lIcon(aIconFile);
    if (!lIcon.isNull())
        QApplication::setWindowIcon(lIcon);
}

void WidgetStartupUi::ShowSplash(const QString& aDocumentFile, const QString& aDataDir,
                                 int aVariante)
{
    CloseSplash();
    FSplash = new TFormVyn6ViewerSplash(aDocumentFile, aDataDir, aVariante);
    FSplash->SbClose->hide();
    // The picture is on the screen before the document load holds the
    // event loop.
    FSplash->ShowPainted();
}

void WidgetStartupUi::CloseSplash()
{
    if (FSplash)
        FSplash->close(); // frees itself
    FSplash = nullptr;
}

void WidgetStartupUi::ShowMessage(const QString& aMessage)
{
    InfoMessageBox(nullptr, aMessage);
}
