#pragma once
// A dialog answerer for widget tests: each dialog the code under test shows is
// answered by the next step of a script, and nothing ever blocks.
//
// The dialog is shown (not modally) while its step runs, so a step can look
// at it, type into it or press its keys with QTest. When the step closes the
// dialog (done(), a button, Esc), that code is the answer; otherwise the
// step's return value is. A dialog that finds no step left is answered with
// 0 and counted in Unexpected().
//
// Include only from test programs that link base_controls.
#include "base/controls/dialog_answerer.h"

#include <QDialog>
#include <QObject>
#include <QProgressDialog>
#include <QStringList>

#include <deque>
#include <functional>

class ScriptedDialogAnswerer : public DialogAnswerer {
public:
    using Step = std::function<int(QDialog&)>;

    // A step that answers with a fixed code (as if that button was pressed).
    ScriptedDialogAnswerer& ThenAnswer(int aCode)
    {
        return Then([aCode](QDialog&) { return aCode; });
    }
    ScriptedDialogAnswerer& Then(Step aStep)
    {
        FSteps.push_back(std::move(aStep));
        return *this;
    }

    int Answer(QDialog& aDialog) override
    {
        FTitles.append(aDialog.windowTitle());
        FNames.append(aDialog.objectName());
        if (FSteps.empty()) {
            ++FUnexpected;
            return 0;
        }
        Step lStep = std::move(FSteps.front());
        FSteps.pop_front();
        bool lClosed = false;
        int lClosedCode = 0;
        const auto lConnection = QObject::connect(&aDialog, &QDialog::finished,
                                                  [&](int aCode) {
                                                      lClosed = true;
                                                      lClosedCode = aCode;
                                                  });
        aDialog.show();
        const int lStepCode = lStep(aDialog);
        QObject::disconnect(lConnection);
        aDialog.hide();
        return lClosed ? lClosedCode : lStepCode;
    }

    // Progress dialogs are not questions: each is counted and handed to
    // OnProgress (when set), which may cancel it.
    std::function<void(QProgressDialog&)> OnProgress;
    void Progress(QProgressDialog& aDialog) override
    {
        ++FProgressShown;
        FProgressLabels.append(aDialog.labelText());
        if (OnProgress)
            OnProgress(aDialog);
    }
    int ProgressShown() const { return FProgressShown; }
    const QStringList& ProgressLabels() const { return FProgressLabels; }

    // Window titles and object names of the dialogs asked, in order.
    const QStringList& Titles() const { return FTitles; }
    const QStringList& Names() const { return FNames; }
    int Asked() const { return int(FTitles.size()); }
    int Unexpected() const { return FUnexpected; }
    bool AllStepsUsed() const { return FSteps.empty(); }

private:
    std::deque<Step> FSteps;
    QStringList FTitles;
    QStringList FNames;
    int FUnexpected = 0;
    int FProgressShown = 0;
    QStringList FProgressLabels;
};
