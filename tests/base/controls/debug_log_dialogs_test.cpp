// The trace facility's message box in a program with windows: an information
// box asked through the dialog service, with the log's caption and text.
#include "base/controls/debug_log_dialogs.h"

#include "base/controls/message_dialog.h"
#include "base/debug_log.h"
#include "support/scripted_answerer.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(DebugLogDialogs, ShowMessageAsksAnInformationBoxThroughTheDialogService)
{
    TkvDebugLog log;
    InstallDebugLogDialogs(log);
    log.SetHeader(QStringLiteral("Kopf"));
    ScriptedDialogAnswerer answerer;
    QString message;
    bool okOnly = false;
    answerer.Then([&](QDialog& aDialog) {
        auto& form = dynamic_cast<TFormKVMessageDlg&>(aDialog);
        message = form.LabInfo->text();
        okOnly = form.BtnOk->isVisible() && !form.BtnYes->isVisible() && !form.BtnNo->isVisible()
                 && !form.BtnCancel->isVisible();
        return int(kvMrOk);
    });
    ScopedDialogAnswerer scope(answerer);
    log.ShowMessage(QStringLiteral("nicht aufgezeichnet"));
    log.SetRecording(true);
    log.SetShowMessageAferAddInfo(true);
    log.AddInfo(QStringLiteral("Zeile"));

    ASSERT_EQ(answerer.Asked(), 1) << "nothing is shown while not recording, once after AddInfo";
    EXPECT_EQ(answerer.Titles().front(), QStringLiteral("kvDebug"));
    EXPECT_EQ(message.remove(QLatin1Char('\r')), QStringLiteral("Kopf\nZeile"));  // the header, a line break, the text
    EXPECT_TRUE(okOnly);
}
