/*
 * Drives the viewer from a script file for automated checks. TakeScriptOptions strips the script
 * options from the command line. The ScriptRunner constructor reads the script into word lists and
 * queues its leading dialog answers for start-up questions. After Start, Run executes the
 * remaining steps once the event loop runs. ScriptDialogAnswerer, installed as the global dialog
 * answerer, takes queued replies whenever the program opens a dialog, fills its controls and
 * returns a result code. Every step logs into FLog, only the first failure is recorded, and Finish
 * writes the log once and ends the application with 0 for a pass or 2 for a failure.
 */
#include "viewer/main_window/script_runner.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/layout_check.h"
#include "base/controls/message_dialog.h"
#include "base/controls/sph_cyl_edit.h"
#include "document/app/page_directory.h"
#include "document/app/price_list_document.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "platform/safe_save.h"
#include "services/update_procs.h"
#include "viewer/main_window/main_window.h"
#include "viewer/page_viewer.h"
#include "viewer/register_list.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QItemSelectionModel>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>

#include <deque>
#include <utility>

namespace {

// How long a whole script may take before it is stopped as hung.
constexpr int ScriptTimeLimitMs = 120000;
// How large a script may be; scripts are a few kilobytes.
constexpr qint64 ScriptSizeLimit = 1024 * 1024;

double NumberOf(const QString& aText)
{
    return QLocale::c().toDouble(QString(aText).replace(QLatin1Char(','), QLatin1Char('.')));
}

// Sets the value the way a user would, so the handlers the program connects to user signals run.
// Control types this function does not handle are left unchanged.
void SetControl(QWidget* aControl, const QString& aValue)
{
    if (auto* sc = qobject_cast<TSphCylEdit*>(aControl)) {
        sc->SetValue(NumberOf(aValue));
        // OnChange is called only when set.
        if (sc->OnChange)
            sc->OnChange(sc);
    } else if (auto* c = qobject_cast<QCheckBox*>(aControl)) {
        // Only "1" and "true" check the box; any other value unchecks it.
        const bool lWanted = aValue == QLatin1String("1") || aValue == QLatin1String("true");
        // click() toggles and emits the user signals, so it is used only when the state has to
        // change.
        if (c->isChecked() != lWanted)
            c->click();
    } else if (auto* e = qobject_cast<QLineEdit*>(aControl)) {
        e->setText(aValue);
        // setText does not emit textEdited, so it and editingFinished are emitted here as typing
        // would.
        emit e->textEdited(aValue);
        emit e->editingFinished();
    } else if (auto* b = qobject_cast<QComboBox*>(aControl)) {
        // MatchFixedString compares the whole item text without regard to case.
        int i = b->findText(aValue, Qt::MatchFixedString);
        // An editable combo box that lacks the text takes it as edit text, and no activated
        // signals are emitted.
        if (i < 0 && b->isEditable()) {
            b->setEditText(aValue);
            return;
        }
        // Otherwise the value is an item index: "3" selects item 3, and text that is not a number
        // gives index 0.
        if (i < 0)
            i = aValue.toInt();
        b->setCurrentIndex(i);
        // setCurrentIndex does not emit the user signals activated and textActivated, so they are
        // emitted here.
        emit b->activated(i);
        emit b->textActivated(b->itemText(i));
    } else if (auto* s = qobject_cast<QSpinBox*>(aControl)) {
        s->setValue(aValue.toInt());
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(aControl)) {
        d->setValue(NumberOf(aValue));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(aControl)) {
        p->setPlainText(aValue);
    } else if (auto* t = qobject_cast<QTabBar*>(aControl)) {
        t->setCurrentIndex(aValue.toInt());
    } else if (auto* w = qobject_cast<QTabWidget*>(aControl)) {
        w->setCurrentIndex(aValue.toInt());
    }
}

// A control inside aRoot by its object name (the visible one first), or
// "Name/..." inside a named one.
QWidget* FindIn(QWidget* aRoot, const QString& aName)
{
    // "Dialog/Edit" first looks for "Dialog" inside aRoot and then for "Edit" inside it. Longer
    // paths recurse the same way. A leading "/" is not a separator.
    const int lSlash = aName.indexOf(QLatin1Char('/'));
    if (lSlash > 0) {
        QWidget* lParent = FindIn(aRoot, aName.left(lSlash));
        return lParent == nullptr ? nullptr : FindIn(lParent, aName.mid(lSlash + 1));
    }
    // The root itself counts as a match.
    if (aRoot->objectName() == aName)
        return aRoot;
    // findChildren searches all descendants. Among several controls with the same name, the first
    // visible one wins, otherwise the first one found.
    const QList<QWidget*> lFound = aRoot->findChildren<QWidget*>(aName);
    for (QWidget* lControl : lFound)
        if (lControl->isVisible())
            return lControl;
    return lFound.isEmpty() ? nullptr : lFound.first();
}

// Declared ahead because DumpControls uses it.
QString TextOf(QWidget* aControl);

// Every control inside aRoot with its object name ("-" for none), class and
// text.
QStringList DumpControls(QWidget* aRoot)
{
    // Each line reads "  name Class "text"", with " (hidden)" added when the control is hidden
    // relative to aRoot. This way a dump of a dialog that is not shown yet still tells what it
    // would show.
    QStringList lLines;
    for (QWidget* lChild : aRoot->findChildren<QWidget*>())
        lLines << QStringLiteral("  %1 %2 \"%3\"%4")
                      .arg(lChild->objectName().isEmpty() ? QStringLiteral("-") : lChild->objectName(),
                           QLatin1String(lChild->metaObject()->className()), TextOf(lChild).simplified(),
                           lChild->isVisibleTo(aRoot) ? QString() : QStringLiteral(" (hidden)"));
    return lLines;
}

// The first matching type decides. A spin box gives its displayed text, a combo box its current
// item, and any other widget its window title, which is usually empty for child widgets.
QString TextOf(QWidget* aControl)
{
    if (auto* l = qobject_cast<QLabel*>(aControl))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(aControl))
        return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(aControl))
        return b->text();
    if (auto* c = qobject_cast<QComboBox*>(aControl))
        return c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(aControl))
        return s->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(aControl))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(aControl))
        return t->toPlainText();
    if (auto* g = qobject_cast<QGroupBox*>(aControl))
        return g->title();
    return aControl->windowTitle();
}

// All texts a dialog shows: its title and its labels.
QString DialogText(QDialog& aDialog)
{
    // A message dialog reports only LabInfo. Other dialogs report their title and every non-empty
    // label, joined with " | ". expect-dialog matches by containment.
    if (auto* m = qobject_cast<TFormKVMessageDlg*>(&aDialog))
        return m->LabInfo->text();
    QStringList lTexts{aDialog.windowTitle()};
    for (QLabel* l : aDialog.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            lTexts << l->text();
    return lTexts.join(QStringLiteral(" | "));
}

} // namespace

// Answers every question from the script's queue.
class ScriptDialogAnswerer : public DialogAnswerer {
public:
    // Code is the result word (yes, no, ok, accept, cancel, reject) or a number. Values are name
    // and value pairs applied in script order.
    struct Reply {
        QString Code;
        QList<std::pair<QString, QString>> Values;
    };

    // Called for each dialog the program opens. Replies are taken first in, first out, so the
    // script must list its answers in the order the questions come.
    int Answer(QDialog& aDialog) override
    {
        // A download's progress is no question: it runs to its end.
        if (qobject_cast<QProgressDialog*>(&aDialog) != nullptr) {
            Log(QStringLiteral("progress: ") + aDialog.windowTitle());
            return QDialog::Accepted;
        }
        LastText = DialogText(aDialog);
        // With no reply left, the text goes into Unexpected, which makes Run fail after the
        // current step. The dialog is cancelled.
        if (FQueue.empty()) {
            Unexpected << LastText;
            Log(QStringLiteral("question without an answer: ") + LastText);
            return IsMessage(aDialog) ? kvMrCancel : int(QDialog::Rejected);
        }
        const Reply lAnswer = std::move(FQueue.front());
        FQueue.pop_front();
        Log(QStringLiteral("question: ") + LastText.simplified() + QStringLiteral(" -> ")
            + lAnswer.Code);
        bool lFinished = false;
        int lFinishedCode = 0;
        // A pressed button or accept() may close the dialog during this call. The lambda records
        // the dialog's real result code, and that code wins over the reply's Code. It captures
        // locals by reference and is disconnected before they end.
        const auto lConnection = QObject::connect(&aDialog, &QDialog::finished, [&](int aCode) {
            lFinished = true;
            lFinishedCode = aCode;
        });
        for (const auto& [lName, lValue] : lAnswer.Values) {
            // "file" is applied only to a file dialog and ignored by other dialogs.
            if (lName == QLatin1String("file")) {
                if (auto* f = qobject_cast<QFileDialog*>(&aDialog))
                    f->selectFile(lValue);
                continue;
            }
            if (lName == QLatin1String("pdf")) {
                // A print dialog prints into a PDF file.
                if (auto* d = qobject_cast<QPrintDialog*>(&aDialog)) {
                    d->printer()->setOutputFormat(QPrinter::PdfFormat);
                    d->printer()->setOutputFileName(lValue);
                }
                continue;
            }
            if (lName == QLatin1String("dump")) {
                for (const QString& lLine : DumpControls(&aDialog))
                    Log(lLine);
                continue;
            }
            // The layout check needs the dialog shown. It is shown for the check and hidden again
            // if it was hidden before. Any fault marks the question as unexpected, so the script
            // fails.
            if (lName == QLatin1String("layout")) {
                const bool lShown = aDialog.isVisible();
                aDialog.show();
                const QStringList lFaults = LayoutFaultTextsAllPages(&aDialog);
                if (!lShown)
                    aDialog.hide();
                for (const QString& lFault : lFaults)
                    Log(QStringLiteral("  layout: ") + lFault);
                if (!lFaults.isEmpty())
                    Unexpected << LastText;
                continue;
            }
            // For "next" and "press" the value names the button. For every other name, the name is
            // the control and the value is what it gets.
            QWidget* lControl = FindIn(
                &aDialog,
                lName == QLatin1String("next") || lName == QLatin1String("press") ? lValue : lName);
            // A name that finds no control marks the question as unexpected, but the remaining
            // values are still applied.
            if (lControl == nullptr) {
                Log(QStringLiteral("  the question has no control ") + lName);
                Unexpected << LastText;
                continue;
            }
            if (lName == QLatin1String("press") || lName == QLatin1String("next")) {
                // "next": presses the button until the dialog ends.
                auto* b = qobject_cast<QAbstractButton*>(lControl);
                // "press" clicks once. "next" clicks up to 30 times and stops as soon as the
                // dialog has finished, so a four-page wizard ends after four clicks. A control
                // that is no button is not clicked.
                for (int i = 0;
                     b != nullptr && !lFinished && i < (lName == QLatin1String("next") ? 30 : 1);
                     ++i)
                    b->click();
                continue;
            }
            SetControl(lControl, lValue);
        }
        // "accept" runs the dialog's own accept (its checks and what it
        // stores), except in file and print dialogs, whose accept may ask
        // questions of its own.
        if (!lFinished && lAnswer.Code == QLatin1String("accept") && !IsMessage(aDialog)
            && qobject_cast<QFileDialog*>(&aDialog) == nullptr
            && qobject_cast<QPrintDialog*>(&aDialog) == nullptr) {
            // If the dialog's accept refuses, for example because its checks fail, finished is
            // never emitted. The question is then logged, marked unexpected and reported as
            // rejected.
            aDialog.accept();
            if (!lFinished) {
                Log(QStringLiteral("  the question was not accepted"));
                Unexpected << LastText;
                lFinished = true;
                lFinishedCode = QDialog::Rejected;
            }
        }
        QObject::disconnect(lConnection);
        // The code is the one the dialog finished with, otherwise the code mapped from the reply
        // word.
        return lFinished ? lFinishedCode : Code(aDialog, lAnswer.Code);
    }

    void Queue(Reply aAnswer) { FQueue.push_back(std::move(aAnswer)); }
    // Run counts the replies still queued at the end as a failure.
    int Left() const { return int(FQueue.size()); }

    // The text of the last dialog seen, answered or not, which expect-dialog compares against.
    QString LastText;
    QStringList Unexpected;
    // Does nothing until the runner's constructor sets it.
    std::function<void(const QString&)> Log = [](const QString&) {};

private:
    static bool IsMessage(QDialog& aDialog) { return qobject_cast<TFormKVMessageDlg*>(&aDialog); }
    // Message dialogs get kvMr codes, other dialogs get QDialog codes. "reject" is always
    // Rejected. Any other word is read as a number, and a non-number gives 0, which equals
    // QDialog::Rejected.
    static int Code(QDialog& aDialog, const QString& aCode)
    {
        if (aCode == QLatin1String("yes"))
            return kvMrYes;
        if (aCode == QLatin1String("no"))
            return kvMrNo;
        if (aCode == QLatin1String("ok") || aCode == QLatin1String("accept"))
            return IsMessage(aDialog) ? kvMrOk : int(QDialog::Accepted);
        if (aCode == QLatin1String("cancel"))
            return IsMessage(aDialog) ? kvMrCancel : int(QDialog::Rejected);
        if (aCode == QLatin1String("reject"))
            return QDialog::Rejected;
        return aCode.toInt();
    }

    std::deque<Reply> FQueue;
};

// Removes each option together with its value, so the rest of the program never sees them. i is
// not advanced after a removal. An option in last place without a value is left in the list.
ScriptOptions TakeScriptOptions(QStringList& aArguments)
{
    ScriptOptions lOptions;
    for (int i = 0; i + 1 < aArguments.size();) {
        if (aArguments[i] == QLatin1String("--run-script")) {
            // Made absolute against the current directory at the time the arguments are read.
            lOptions.ScriptFile = QFileInfo(aArguments[i + 1]).absoluteFilePath();
            aArguments.remove(i, 2);
        } else if (aArguments[i] == QLatin1String("--script-log")) {
            lOptions.ResultFile = QFileInfo(aArguments[i + 1]).absoluteFilePath();
            aArguments.remove(i, 2);
        } else {
            ++i;
        }
    }
    // Without --script-log the log goes next to the script, so "run.txt" logs to "run.txt.log".
    if (lOptions.Enabled() && lOptions.ResultFile.isEmpty())
        lOptions.ResultFile = lOptions.ScriptFile + QStringLiteral(".log");
    return lOptions;
}

ScriptRunner::ScriptRunner(const ScriptOptions& aOptions, QObject* aParent)
    : QObject(aParent), FOptions(aOptions), FAnswerer(std::make_unique<ScriptDialogAnswerer>())
{
    FAnswerer->Log = [this](const QString& aLine) { Log(aLine); };
    // The answerer is installed here, before Start, so dialogs shown during start-up are already
    // answered from the queue.
    SetDialogAnswerer(FAnswerer.get());
    // The script decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    QFile lFile(FOptions.ScriptFile);
    // A failure here leaves no steps to run, and Finish later writes a FAIL result.
    if (!lFile.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("the script can't be read: ") + FOptions.ScriptFile);
        return;
    }
    if (lFile.size() > ScriptSizeLimit) {
        Fail(QStringLiteral("the script is larger than %1 bytes: ").arg(ScriptSizeLimit)
             + FOptions.ScriptFile);
        return;
    }
    QTextStream lIn(&lFile);
    while (!lIn.atEnd()) {
        // Lines are trimmed. Empty lines and lines starting with "#" are skipped. splitCommand
        // honours quotes, so `set Edit "a b"` becomes three words.
        const QString lLine = lIn.readLine(ScriptSizeLimit).trimmed();
        if (lLine.isEmpty() || lLine.startsWith(QLatin1Char('#')))
            continue;
        // A line of nothing but quotes holds no command.
        const QStringList lWords = QProcess::splitCommand(lLine);
        if (!lWords.isEmpty())
            FSteps << lWords;
    }
    // Answers at the top are there for start-up questions.
    while (FFirstStep < FSteps.size() && FSteps[FFirstStep].first() == QLatin1String("dialog")) {
        Step(FSteps[FFirstStep]);
        // FFirstStep makes Run skip these steps, so their answers are not queued twice. Dialog
        // steps that come later are queued when Run reaches them.
        ++FFirstStep;
    }
}

ScriptRunner::~ScriptRunner()
{
    // Uninstalls the answerer so that no later dialog reaches the destroyed one.
    SetDialogAnswerer(nullptr);
}

void ScriptRunner::Start(TFormVyn6ViewerHf& aWindow, PriceListDocument& aDocument)
{
    // Most steps need the window and document. Before Start, FWindow is null and Control searches
    // only top-level widgets.
    FWindow = &aWindow;
    FDocument = &aDocument;
    // The automatic update check runs when the script says so.
    FWindow->TimerUpdate->stop();
    // A program the window would start (an update's restart) is only noted.
    FWindow->StartProgram = [this](const QString& aProgram, const QStringList& aArguments,
                                   const QString&) {
        // The program's file name is logged with its arguments, and true is returned as though it
        // had started. expect-started checks these entries.
        FStarted
            << (QStringList{QFileInfo(aProgram).fileName()} + aArguments).join(QLatin1Char(' '));
        Log(QStringLiteral("  started: ") + FStarted.last());
        return true;
    };
    // A zero-delay timer runs the script after Start returns and the event loop is running.
    QTimer::singleShot(0, this, [this] { Run(); });
    // After 120 s the script fails and the result is written. Finish ignores any later call, so a
    // script that has already ended is not affected.
    QTimer::singleShot(ScriptTimeLimitMs, this, [this] {
        Fail(QStringLiteral("the script took longer than its time limit"));
        Finish();
    });
}

// Reached when start-up ends with no main window. The script fails and ends with the exit code in
// its log.
void ScriptRunner::StartupEnded(int aExitCode)
{
    Fail(QStringLiteral("start-up ended without a main window (exit code %1)").arg(aExitCode));
    Finish();
}

void ScriptRunner::Run()
{
    // Stops at the first failure or at a step that returns false.
    for (int i = FFirstStep; i < FSteps.size() && !FFailed; ++i) {
        Log(QStringLiteral("> ") + FSteps[i].join(QLatin1Char(' ')));
        if (!Step(FSteps[i]))
            break;
        // Lets queued work such as timers and deferred dialogs run before the step's result is
        // judged.
        QApplication::processEvents();
        if (!FAnswerer->Unexpected.isEmpty())
            Fail(QStringLiteral("a question was asked that the script did not answer"));
    }
    // Replies still queued mean the script expected questions that never came.
    if (!FFailed && FAnswerer->Left() > 0)
        Fail(QStringLiteral("%1 answer(s) of the script were never asked for")
                 .arg(FAnswerer->Left()));
    Finish();
}

// Runs one command word list, which the constructor guarantees is non-empty. It returns false to
// stop the script. Many branches return !FFailed because a dialog answered during the action may
// have failed the script.
bool ScriptRunner::Step(const QStringList& w)
{
    const QString& c = w.first();
    // Counts arguments without the command word itself.
    auto Need = [&](int aCount) {
        if (w.size() - 1 >= aCount)
            return true;
        Fail(QStringLiteral("\"%1\" needs %2 argument(s)").arg(c).arg(aCount));
        return false;
    };
    // Compares for equality, or for containment when aContains is set, and logs the result or
    // fails.
    auto Expect = [&](const QString& aWhat, const QString& aSeen, const QString& aWanted,
                      bool aContains = false) {
        const bool lOk = aContains ? aSeen.contains(aWanted) : aSeen == aWanted;
        if (lOk)
            Log(QStringLiteral("  ok: %1 shows \"%2\"").arg(aWhat, aSeen.simplified()));
        else
            Fail(QStringLiteral("%1 shows \"%2\", expected %3\"%4\"")
                     .arg(aWhat, aSeen,
                          aContains ? QStringLiteral("a text containing ") : QString(), aWanted));
        return lOk;
    };
    auto Find = [&](const QString& aName) -> QWidget* {
        QWidget* lControl = Control(aName);
        if (lControl == nullptr)
            Fail(QStringLiteral("no control named ") + aName);
        return lControl;
    };

    if (c == QLatin1String("dialog")) {
        if (!Need(1))
            return false;
        ScriptDialogAnswerer::Reply lAnswer;
        lAnswer.Code = w[1];
        for (int i = 2; i < w.size(); ++i) {
            // "dialog ok file=out.csv x=1" gives Code "ok" and the pairs (file, path of out.csv)
            // and (x, 1). A word without "=" has index -1, so left(-1) returns the whole word and
            // mid(0) does too: "dump" becomes the pair (dump, dump).
            const int lEq = w[i].indexOf(QLatin1Char('='));
            QString lValue = w[i].mid(lEq + 1);
            // File and PDF names are resolved against the log file's folder.
            if (w[i].left(lEq) == QLatin1String("file") || w[i].left(lEq) == QLatin1String("pdf"))
                lValue = Path(lValue);
            lAnswer.Values.append({w[i].left(lEq), lValue});
        }
        FAnswerer->Queue(std::move(lAnswer));
        return true;
    }
    if (c == QLatin1String("expect-dialog"))
        return Need(1)
               && Expect(QStringLiteral("the last question"), FAnswerer->LastText, w[1], true);
    if (c == QLatin1String("menu") || c == QLatin1String("expect-disabled")
        || c == QLatin1String("expect-enabled")) {
        if (!Need(1))
            return false;
        // Menu items are found by object name among the main window's children.
        QAction* a = FWindow->findChild<QAction*>(w[1]);
        if (a == nullptr) {
            Fail(QStringLiteral("no menu item named ") + w[1]);
            return false;
        }
        if (c == QLatin1String("expect-enabled")) {
            // An item can be chosen only when it is both enabled and visible.
            if (!a->isEnabled() || !a->isVisible())
                Fail(QStringLiteral("the menu item \"%1\" can't be chosen").arg(a->text()));
            return !FFailed;
        }
        if (c == QLatin1String("expect-disabled")) {
            if (a->isEnabled() && a->isVisible())
                Fail(QStringLiteral("the menu item \"%1\" can be chosen").arg(a->text()));
            return !FFailed;
        }
        if (!a->isEnabled() || !a->isVisible()) {
            Fail(QStringLiteral("the menu item \"%1\" can't be chosen").arg(a->text()));
            return false;
        }
        Log(QStringLiteral("  menu item \"%1\"").arg(a->text()));
        // trigger() runs the command at once. Any dialog it opens is answered from the queue
        // before this returns.
        a->trigger();
        return !FFailed;
    }
    if (c == QLatin1String("set") || c == QLatin1String("keys") || c == QLatin1String("click")) {
        if (!Need(c == QLatin1String("click") ? 1 : 2))
            return false;
        QWidget* lControl = Find(w[1]);
        if (lControl == nullptr)
            return false;
        if (c == QLatin1String("set")) {
            SetControl(lControl, w[2]);
        } else if (c == QLatin1String("click")) {
            auto* b = qobject_cast<QAbstractButton*>(lControl);
            // A disabled button fails the step instead of being clicked silently.
            if (b == nullptr || !b->isEnabled()) {
                Fail(w[1] + QStringLiteral(" is no button that can be pressed"));
                return false;
            }
            b->click();
        } else {
            // Each character is sent as a press and a release that carry only text (key code 0),
            // with events processed in between, so handlers react once per key.
            lControl->setFocus();
            for (const QChar ch : w[2]) {
                QKeyEvent lPress(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QKeyEvent lRelease(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(lControl, &lPress);
                QApplication::sendEvent(lControl, &lRelease);
                QApplication::processEvents();
            }
        }
        return !FFailed;
    }
    if (c == QLatin1String("select-row")) {
        if (!Need(2))
            return false;
        auto* v = qobject_cast<QAbstractItemView*>(Find(w[1]));
        // Only column 0 is used, and a row at or beyond rowCount fails the step.
        if (v == nullptr || v->model() == nullptr || w[2].toInt() >= v->model()->rowCount()) {
            Fail(QStringLiteral("no row %1 in %2").arg(w[2], w[1]));
            return false;
        }
        const QModelIndex lIndex = v->model()->index(w[2].toInt(), 0);
        v->setCurrentIndex(lIndex);
        // setCurrentIndex does not emit clicked, so it is emitted here as a mouse click would.
        emit v->clicked(lIndex);
        return !FFailed;
    }
    if (c == QLatin1String("select-rows")) {
        if (!Need(2))
            return false;
        auto* v = qobject_cast<QAbstractItemView*>(Find(w[1]));
        if (v == nullptr || v->model() == nullptr || v->selectionModel() == nullptr) {
            Fail(w[1] + QStringLiteral(" is no list"));
            return false;
        }
        // Selects whole rows through the selection model without emitting clicked.
        v->clearSelection();
        for (int i = 2; i < w.size(); ++i)
            v->selectionModel()->select(v->model()->index(w[i].toInt(), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return !FFailed;
    }
    if (c == QLatin1String("expect-visible") || c == QLatin1String("expect-hidden")) {
        if (!Need(1))
            return false;
        QWidget* lControl = Find(w[1]);
        if (lControl == nullptr)
            return false;
        const bool lWanted = c == QLatin1String("expect-visible");
        // isVisible is also false when an ancestor is hidden.
        if (lControl->isVisible() != lWanted)
            Fail(QStringLiteral("%1 is %2")
                     .arg(w[1], lWanted ? QStringLiteral("hidden") : QStringLiteral("shown")));
        return !FFailed;
    }
    if (c == QLatin1String("expect") || c == QLatin1String("expect-contains")) {
        // "expect <control>" alone: the control shows no text.
        if (!Need(1))
            return false;
        // With no third word, w.value(2) gives an empty text.
        QWidget* lControl = Find(w[1]);
        return lControl != nullptr
               && Expect(w[1], ControlText(lControl), w.value(2),
                         c == QLatin1String("expect-contains"));
    }
    if (c == QLatin1String("expect-cell") || c == QLatin1String("remember-cell")) {
        if (!Need(4))
            return false;
        QString lWhy;
        // A failure is told through lWhy and not through the text, since a cell may rightly be
        // empty.
        const QString lText = CellText(w[1], w[2].toInt(), w[3].toInt(), &lWhy);
        if (!lWhy.isEmpty()) {
            Fail(lWhy);
            return false;
        }
        if (c == QLatin1String("remember-cell")) {
            FKept[w[4]] = lText;
            Log(QStringLiteral("  %1 = \"%2\"").arg(w[4], lText));
            return true;
        }
        return Expect(QStringLiteral("%1 row %2 column %3").arg(w[1], w[2], w[3]), lText, w[4]);
    }
    if (c == QLatin1String("expect-sum")) {
        // Form: "expect-sum a b = 12,50". lEq < 2 means no name came before "=".
        const int lEq = w.indexOf(QStringLiteral("="));
        if (lEq < 2 || lEq + 1 >= w.size()) {
            Fail(QStringLiteral("expect-sum <name>... = <text>"));
            return false;
        }
        const QLocale lGerman(QLocale::German, QLocale::Germany);
        qint64 lCents = 0;
        for (int i = 1; i < lEq; ++i) {
            bool lOk = false;
            // Kept texts are read in German format with the thousands dots removed, so "1.234,50"
            // reads as 1234.5. A name never kept gives an empty text, which fails.
            const double lValue =
                lGerman.toDouble(FKept.value(w[i]).remove(QLatin1Char('.')).trimmed(), &lOk);
            if (!lOk) {
                Fail(QStringLiteral("\"%1\" (%2) is no price").arg(FKept.value(w[i]), w[i]));
                return false;
            }
            // Summing whole cents avoids floating-point drift: "1.234,50" and "0,75" give 123450 +
            // 75 = 123525.
            lCents += qRound64(lValue * 100);
        }
        // The total is formatted by the German locale with two decimals and must equal the
        // expected text exactly.
        return Expect(QStringLiteral("the sum"), lGerman.toString(double(lCents) / 100, 'f', 2),
                      w[lEq + 1]);
    }
    if (c == QLatin1String("register-tab")) {
        if (!Need(1))
            return false;
        // Switches the tab directly by index.
        FWindow->FramePreislistenseiten->TabControlBildschirmoptimiert->setCurrentIndex(
            w[1].toInt());
        return true;
    }
    if (c == QLatin1String("register") || c == QLatin1String("expect-registers")) {
        if (!Need(1))
            return false;
        TFramePreislistenseiten& f = *FWindow->FramePreislistenseiten;
        QStringList lCaptions;
        // Captions are simplified and joined with "|", so expect-registers compares the whole list
        // as one text, such as "A|B|C".
        for (int r = 0; r < f.RegisterModel().rowCount(); ++r)
            lCaptions << f.RegisterModel().index(r, 0).data().toString().simplified();
        if (c == QLatin1String("expect-registers"))
            return Expect(QStringLiteral("the register list"), lCaptions.join(QLatin1Char('|')),
                          w[1]);
        const int lRow = lCaptions.indexOf(w[1]);
        if (lRow < 0) {
            Fail(QStringLiteral("no register entry \"%1\" in %2")
                     .arg(w[1], lCaptions.join(QLatin1Char('|'))));
            return false;
        }
        // The row is selected and the list's click handler is run, as a user's click would do.
        f.SelectRegisterIndex(lRow);
        f.LbRegisterClick();
        return true;
    }
    if (c == QLatin1String("expect-page")) {
        if (!Need(1))
            return false;
        // With no page shown (id below 0) the page viewer shows an empty text.
        const int lId = FWindow->FramePreislistenseiten->ActiveSeitenId();
        return Expect(QStringLiteral("the page viewer"),
                      lId < 0 ? QString() : PageDirectory(*FDocument).pageName(lId),
                      w[1]);
    }
    if (c == QLatin1String("page-text") || c == QLatin1String("expect-page-text")
        || c == QLatin1String("expect-page-text-changed")) {
        if (!Need(2))
            return false;
        QString lWhy;
        const QString lText = PageItemText(w[1], &lWhy);
        if (!lWhy.isEmpty()) {
            Fail(lWhy);
            return false;
        }
        if (c == QLatin1String("page-text")) {
            FKept[w[2]] = lText;
            Log(QStringLiteral("  %1 = \"%2\"").arg(w[2], lText));
            return true;
        }
        if (c == QLatin1String("expect-page-text"))
            return Expect(QStringLiteral("page item ") + w[1], lText, w[2]);
        // The expect-page-text-changed step fails while the item still shows the text kept under
        // that name by an earlier page-text.
        if (lText == FKept.value(w[2])) {
            Fail(QStringLiteral("page item %1 still shows \"%2\"").arg(w[1], lText));
            return false;
        }
        Log(QStringLiteral("  ok: page item %1 changed from \"%2\" to \"%3\"")
                .arg(w[1], FKept.value(w[2]), lText));
        return true;
    }
    if (c == QLatin1String("expect-same-file")) {
        if (!Need(2))
            return false;
        QFile a(Path(w[1]));
        QFile b(Path(w[2]));
        // Bytes are compared. A file that can't be read fails as well.
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)
            || a.readAll() != b.readAll())
            Fail(QStringLiteral("%1 and %2 differ").arg(w[1], w[2]));
        return !FFailed;
    }
    if (c == QLatin1String("expect-pdf-pages")) {
        if (!Need(2))
            return false;
        QFile f(Path(w[1]));
        const QByteArray lBytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        if (!lBytes.startsWith("%PDF")) {
            Fail(QStringLiteral("no PDF file ") + f.fileName());
            return false;
        }
        // "(?!s)" excludes the page-tree "/Pages" objects, so only page objects are counted. The
        // bytes are read as Latin-1, so each byte stays one character.
        const int lPages = int(QString::fromLatin1(lBytes).count(
            QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
        return Expect(QStringLiteral("the pages of ") + w[1], QString::number(lPages), w[2]);
    }
    if (c == QLatin1String("expect-file") || c == QLatin1String("expect-file-missing")) {
        if (!Need(1))
            return false;
        QString lFile = Path(w[1]);
        // "*" makes the file name a pattern: expect-file waits up to 15 s for a match, polling in
        // 50 ms rounds, and expect-file-missing looks once. With no match the pattern stays the
        // path, so it is reported as absent.
        if (lFile.contains(QLatin1Char('*'))) {
            // A pattern: the first matching file (waiting a while for it).
            const QFileInfo lPattern(lFile);
            QDeadlineTimer lUntil(c == QLatin1String("expect-file") ? 15000 : 0);
            QStringList lMatches;
            do {
                lMatches =
                    QDir(lPattern.absolutePath()).entryList({lPattern.fileName()}, QDir::Files);
                if (lMatches.isEmpty() && !lUntil.hasExpired())
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
            } while (lMatches.isEmpty() && !lUntil.hasExpired());
            if (!lMatches.isEmpty())
                lFile = QDir(lPattern.absolutePath()).filePath(lMatches.first());
        }
        if (c == QLatin1String("expect-file-missing")) {
            if (QFileInfo::exists(lFile))
                Fail(QStringLiteral("the file exists: ") + lFile);
            return !FFailed;
        }
        QFile f(lFile);
        if (!f.open(QIODevice::ReadOnly)) {
            Fail(QStringLiteral("no file ") + lFile);
            return false;
        }
        const QByteArray lBytes = f.readAll();
        // The optional third word must occur in the file's bytes as UTF-8.
        if (w.size() > 2 && !lBytes.contains(w[2].toUtf8())) {
            Fail(QStringLiteral("%1 does not contain \"%2\"").arg(lFile, w[2]));
            return false;
        }
        Log(QStringLiteral("  ok: %1 (%2 bytes)").arg(lFile).arg(lBytes.size()));
        return true;
    }
    if (c == QLatin1String("dump")) {
        // For script authors: every control inside one, with its address.
        if (!Need(1))
            return false;
        QWidget* lParent = Find(w[1]);
        if (lParent == nullptr)
            return false;
        for (const QString& lLine : DumpControls(lParent))
            Log(lLine);
        return true;
    }
    if (c == QLatin1String("check-layout")) {
        if (!Need(1))
            return false;
        QWidget* lControl = Find(w[1]);
        if (lControl == nullptr)
            return false;
        // Checks the control on all of its pages.
        const QStringList lFaults = LayoutFaultTextsAllPages(lControl);
        for (const QString& lFault : lFaults)
            Log(QStringLiteral("  layout: ") + lFault);
        if (!lFaults.isEmpty()) {
            Fail(QStringLiteral("%1: %2 layout faults").arg(w[1]).arg(lFaults.size()));
            return false;
        }
        Log(QStringLiteral("  ok: %1 lays out").arg(w[1]));
        return true;
    }
    if (c == QLatin1String("update-check")) {
        // The check's requests run in the background; the step waits for
        // them and for the questions after them.
        FWindow->TimerUpdateTimer();
        // The timer was stopped in Start, so the check runs only here. The step waits up to 60 s
        // for its background requests and the questions after them.
        if (!WaitForUpdateCheck(60000)) {
            Fail(QStringLiteral("the update check did not end within 60 s"));
            return false;
        }
        return !FFailed;
    }
    if (c == QLatin1String("screenshot")) {
        if (!Need(1))
            return false;
        const QString lFile = Path(w[1]);
        // Missing folders on the path are created.
        QDir().mkpath(QFileInfo(lFile).absolutePath());
        QPixmap lPicture = FWindow->grab();
        // With a width given, the picture is scaled to it and keeps its aspect ratio.
        if (w.size() > 2)
            lPicture = lPicture.scaledToWidth(w[2].toInt(), Qt::SmoothTransformation);
        if (!lPicture.save(lFile)) {
            Fail(QStringLiteral("can't write ") + lFile);
            return false;
        }
        return true;
    }
    if (c == QLatin1String("wait-for")) {
        // Work that runs on (an upload): waits up to 20 s for the text.
        if (!Need(2))
            return false;
        QDeadlineTimer lUntil(20000);
        QWidget* lControl = Control(w[1]);
        // The control is looked up again each round, since it may appear only later. With no such
        // control after 20 s the step fails.
        while ((lControl == nullptr || !ControlText(lControl).contains(w[2]))
               && !lUntil.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            lControl = Control(w[1]);
        }
        if (lControl == nullptr) {
            Fail(QStringLiteral("no control named ") + w[1]);
            return false;
        }
        return Expect(w[1], ControlText(lControl), w[2], true);
    }
    if (c == QLatin1String("wait")) {
        if (!Need(1))
            return false;
        // The step processes events for the given milliseconds; a value that is no number gives 0
        // and no wait.
        QDeadlineTimer lUntil(w[1].toInt());
        while (!lUntil.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return !FFailed;
    }
    if (c == QLatin1String("expect-started")) {
        if (!Need(1))
            return false;
        return Expect(QStringLiteral("the programs started"), FStarted.join(QStringLiteral(" | ")),
                      w[1], true);
    }
    if (c == QLatin1String("expect-closed")) {
        // Lets a pending close take effect before the check.
        QApplication::processEvents();
        if (FWindow->isVisible())
            Fail(QStringLiteral("the main window is still open"));
        return !FFailed;
    }
    if (c == QLatin1String("close")) {
        // The window's close handling may refuse. The step then fails because the window is still
        // shown.
        FWindow->close();
        QApplication::processEvents();
        if (FWindow->isVisible()) {
            Fail(QStringLiteral("the main window did not close"));
            return false;
        }
        Log(QStringLiteral("  ok: the main window closed"));
        return true;
    }
    Fail(QStringLiteral("unknown step \"%1\"").arg(c));
    return false;
}

// The main window is searched first, then each visible top-level widget (dialogs and other
// windows) in the order the application lists them.
QWidget* ScriptRunner::Control(const QString& aName) const
{
    if (FWindow != nullptr)
        if (QWidget* lControl = FindIn(FWindow, aName))
            return lControl;
    for (QWidget* lTop : QApplication::topLevelWidgets())
        if (lTop->isVisible())
            if (QWidget* lControl = FindIn(lTop, aName))
                return lControl;
    return nullptr;
}

QString ScriptRunner::ControlText(QWidget* aControl) const
{
    return TextOf(aControl);
}

QString ScriptRunner::CellText(const QString& aView, int aRow, int aColumn, QString* aWhy) const
{
    auto* v = qobject_cast<QAbstractItemView*>(Control(aView));
    // On failure *aWhy is set and an empty text returned. aWhy must not be null.
    if (v == nullptr || v->model() == nullptr) {
        *aWhy = QStringLiteral("no table named ") + aView;
        return {};
    }
    const QModelIndex lIndex = v->model()->index(aRow, aColumn);
    if (!lIndex.isValid()) {
        *aWhy = QStringLiteral("no cell %1/%2 in %3 (%4 rows, %5 columns)")
                    .arg(aRow)
                    .arg(aColumn)
                    .arg(aView)
                    .arg(v->model()->rowCount())
                    .arg(v->model()->columnCount());
        return {};
    }
    // The display role gives the text the cell shows.
    return lIndex.data(Qt::DisplayRole).toString();
}

QString ScriptRunner::PageItemText(const QString& aItem, QString* aWhy) const
{
    // Needs Start to have run, because FWindow and FDocument are dereferenced.
    const int lId = FWindow->FramePreislistenseiten->ActiveSeitenId();
    TVyn6DesiSeite* lPage =
        lId < 0 ? nullptr : FDocument->page(lId);
    if (lPage == nullptr) {
        *aWhy = QStringLiteral("the page viewer shows no page");
        return {};
    }
    // Only items of type TZorDIVYNData count as price texts; any other item by that name fails
    // like a name that finds nothing.
    auto* lData = dynamic_cast<TZorDIVYNData*>(lPage->DrawItemByName(aItem));
    if (lData == nullptr) {
        *aWhy = QStringLiteral("the shown page has no price text ") + aItem;
        return {};
    }
    return lData->text();
}

QString ScriptRunner::Path(const QString& aFile) const
{
    // Relative names resolve against the log file's folder. An absolute name stays as it is.
    return QDir(QFileInfo(FOptions.ResultFile).absolutePath()).absoluteFilePath(aFile);
}

void ScriptRunner::Log(const QString& aLine)
{
    // Lines are kept in memory and written only by Finish.
    FLog << aLine;
}

void ScriptRunner::Fail(const QString& aWhy)
{
    // Only the first reason is recorded; later failures change nothing.
    if (FFailed)
        return;
    FFailed = true;
    Log(QStringLiteral("FAIL: ") + aWhy);
    // A picture of the visible main window is saved as failure.png next to the log.
    if (FWindow != nullptr && FWindow->isVisible())
        FWindow->grab().save(Path(QStringLiteral("failure.png")));
}

void ScriptRunner::Finish()
{
    // Guards against a second call from the time limit or from start-up ending, so the result is
    // written only once.
    if (FFinished)
        return;
    FFinished = true;
    Log(FFailed ? QStringLiteral("RESULT: FAIL") : QStringLiteral("RESULT: PASS"));
    SaveFileSafely(FOptions.ResultFile, FLog.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Asks the event loop to end with 2 for a failure and 0 for a pass.
    QCoreApplication::exit(FFailed ? 2 : 0);
}
