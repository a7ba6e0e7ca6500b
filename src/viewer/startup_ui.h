#pragma once
// The widget form of what start-up shows: the Fusion style, the application
// title, the splash window and the message box of the program.

#include "viewer/startup_controller.h"

#include <QPointer>

class TFormVyn6ViewerSplash;

class WidgetStartupUi : public StartupUi {
public:
    ~WidgetStartupUi() override;
    void SetUpApplication() override;
    void SetWaitMessageEnabled(bool aEnabled) override;
    void SetApplicationIcon(const QString& aIconFile) override;
    void ShowSplash(const QString& aDocumentFile, const QString& aDataDir, int aVariante) override;
    void CloseSplash() override;
    void ShowMessage(const QString& aMessage) override;

    TFormVyn6ViewerSplash* Splash() const { return FSplash; }

private:
    QPointer<TFormVyn6ViewerSplash> FSplash;
};
