/*
 * Connects the trace log's message and beep hooks to Qt's information box and system beep.
 */
#include "base/controls/debug_log_dialogs.h"

#include "base/controls/message_dialog.h"
#include "base/debug_log.h"

#include <QApplication>

void InstallDebugLogDialogs(TkvDebugLog& aLog)
{
    aLog.SetMessageBox([](const QString& aCaption, const QString& aText) {
        // Under a bare QCoreApplication the cast fails and the message shows no box.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
            InfoMessageBox(nullptr, aText, aCaption);
    });
    SetDebugBeeper([] { QApplication::beep(); });
}

void InstallDebugLogDialogs()
{
    InstallDebugLogDialogs(DebugLog());
}
