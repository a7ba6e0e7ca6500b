// The program: start-up on the document named on the command line (or
// "vyn6viewer.kvg" beside the program), the main window and its message
// loop.
//
//   lens-price-list build/demo.kvg
#include "base/command_line.h"
#include "base/controls/message_dialog.h"
#include "base/exceptions.h"
#include "base/controls/debug_log_dialogs.h"
#include "base/version_info.h"
#include "document/app/price_list_document.h"
#include "services/internet_procs.h"
#include "services/update_procs.h"
#include "viewer/global_objects.h"
#include "viewer/main_window/main_window.h"
#include "viewer/main_window/script_runner.h"
#include "viewer/page_viewer.h"
#include "viewer/qt_translations.h"
#include "settings/viewer_ini.h"
#include "settings/viewer_texts.h"
#include "startup_heap.h"
#include "viewer/splash_window.h"
#include "viewer/startup_controller.h"
#include "viewer/startup_ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// For the start-up benchmark only (the environment variable
// LPL_BENCH_FIRST_PAINT set): once the widget has painted for the first time
// the program prints "first page painted" with the milliseconds since main()
// began and ends at once.
class FirstPaintMarker : public QObject {
public:
    explicit FirstPaintMarker(const QElapsedTimer& aSinceMain) : FSinceMain(aSinceMain) {}
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::Paint && !FDone) {
            FDone = true;
            // After the paint event has been handled and the window flushed.
            QTimer::singleShot(0, [this] {
                std::printf("first page painted %lld\n", static_cast<long long>(FSinceMain.elapsed()));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    const QElapsedTimer& FSinceMain;
    bool FDone = false;
};

// An error raised by a command ends the command with its message, as the
// program's error report shows it; it never ends the program.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* aReceiver, QEvent* aEvent) override
    {
        try {
            return QApplication::notify(aReceiver, aEvent);
        } catch (const Exception& e) {
            Report(e.Message());
        } catch (const std::exception& e) {
            Report(QString::fromUtf8(e.what()));
        }
        return false;
    }

private:
    void Report(const QString& aMessage)
    {
        // One report at a time: an error raised while its message is shown
        // is not reported again.
        if (FReporting)
            return;
        FReporting = true;
        InfoMessageBox(activeWindow(), aMessage);
        FReporting = false;
    }
    bool FReporting = false;
};

// Installs a freshly downloaded copy of the program over the installed one
// (started with "doUpdate"), showing the splash window meanwhile.
class ServicesProgramUpdater : public ProgramUpdater {
public:
    explicit ServicesProgramUpdater(const QString& aDataDir) : FDataDir(aDataDir) {}

    bool InstallProgramUpdate() override
    {
        QPointer<TFormVyn6ViewerSplash> lSplash;
        InstallOptions lOptions;
        lOptions.ShowProgress = [&lSplash](bool aShow) {
            if (aShow && !lSplash) {
                lSplash = new TFormVyn6ViewerSplash(QString(), QString(), 1);
                lSplash->SbClose->hide();
                lSplash->LabRm2Import->setText(
                    QStringLiteral("Update wird installiert. Bitte warten Sie"));
                lSplash->LabRm2Import->show();
                lSplash->ShowPainted();
            } else if (!aShow && lSplash) {
                lSplash->close();
            }
        };
        return ::InstallProgramUpdate(QApplication::applicationFilePath(), ProgramVersionText(),
                                      QApplication::arguments(), lOptions);
    }

    void SetDataDir(const QString& aDataDir) { FDataDir = aDataDir; }

private:
    QString FDataDir;
};

// Makes the main window once the document is loaded.
class MainWindows : public MainWindowFactory {
public:
    MainWindows(ViewerGlobalObjects& aGlobals, const Tvyn6ViewerParamStr& aParams)
        : FGlobals(aGlobals), FParams(aParams)
    {
    }

    void CreateMainWindow(const StartupState& aState) override
    {
        TVyn6ViewerIni& lIni = FGlobals.GlobalViewerIni();
        // The hidden window of the internet procedures (the PDF renderer is
        // linked with the program: nothing to fetch for it here).
        FProcs = std::make_unique<TFormInternetProcs>(
            &lIni, &FGlobals.Document().settings());
        FProcs->SetAddressKey(FGlobals.Document().firstAddressKey());
        MainWindowContext lContext;
        lContext.Ini = &lIni;
        lContext.Document = &FGlobals.Document();
        lContext.Params = &FParams;
        lContext.State = aState;
        lContext.SettingsFileExisted = FSettingsFileExisted;
        lContext.InternetProcs = FProcs.get();
        Window = std::make_unique<TFormVyn6ViewerHf>(lContext);
    }

    bool FSettingsFileExisted = true;
    std::unique_ptr<TFormVyn6ViewerHf> Window;

private:
    ViewerGlobalObjects& FGlobals;
    const Tvyn6ViewerParamStr& FParams;
    std::unique_ptr<TFormInternetProcs> FProcs;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer lSinceMain;
    lSinceMain.start();
    ReserveStartupHeap();
    GuardedApplication lApp(argc, argv);
    InstallDebugLogDialogs();
    // Qt's dialogs in the user's language; the main window follows a
    // switch of the language.
    InstallQtTranslations(LocaleOfLanguage(StartupLanguage()));
    InstallViewerPriceKindCaptions();
    // A test aid: "--run-script <file>" runs a script of steps on the main
    // window (script_runner.h); the other arguments are the program's own.
    QStringList lArguments = QApplication::arguments();
    const ScriptOptions lScript = TakeScriptOptions(lArguments);
    std::unique_ptr<ScriptRunner> lRunner;
    if (lScript.Enabled())
        lRunner = std::make_unique<ScriptRunner>(lScript);
    SetProcessArguments(lArguments);

    const auto lParams = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(lArguments);
    const Tvyn6ViewerFiles lFiles = ViewerFilesFromParams(*lParams);
    ViewerGlobalObjects lGlobals(lFiles.DataDir);
    TVyn6ViewerIni& lIni = lGlobals.GlobalViewerIni();

    StartupFileSystem lFileSystem;
    WidgetStartupUi lUi;
    ServicesProgramUpdater lUpdater(lFiles.DataDir);
    MainWindows lWindows(lGlobals, *lParams);
    lWindows.FSettingsFileExisted = QFileInfo::exists(lIni.vyn6ViewerIniFile());
    StartupController lStartup(lIni, lGlobals.Document(), *lParams, lFileSystem, lUi, lUpdater,
                               lWindows);
    StartupOutcome lOutcome = StartupOutcome::Failed;
    try {
        lOutcome = lStartup.Run();
    } catch (const std::exception& e) {
        InfoMessageBox(nullptr, QString::fromUtf8(e.what()));
        if (lRunner)
            lRunner->StartupEnded(1);
        return 1;
    }
    if (lOutcome != StartupOutcome::RunMessageLoop || !lWindows.Window) {
        const int lCode = lOutcome == StartupOutcome::Failed ? 1 : 0;
        if (lRunner) {
            lRunner->StartupEnded(lCode);
            return 2;
        }
        return lCode;
    }
    lWindows.Window->SetStartupState(lStartup.State());
    FirstPaintMarker lFirstPaint(lSinceMain);
    if (qEnvironmentVariableIsSet("LPL_BENCH_FIRST_PAINT"))
        lWindows.Window->FramePreislistenseiten->PageWidget()->installEventFilter(&lFirstPaint);
    lWindows.Window->show();
    if (lRunner)
        lRunner->Start(*lWindows.Window, lGlobals.Document());
    const int lResult = QApplication::exec();
    lWindows.Window.reset();
    return lResult;
}
