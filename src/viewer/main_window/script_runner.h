#pragma once
// A test aid: runs a script of steps on the main window after start-up and
// writes what each step saw into a result file. The program runs a script
// when started with
//
//   lens-price-list <document> --run-script steps.txt [--script-log result.txt]
//
// (the result file defaults to the script's name with ".log" appended). The
// last line of the result file is "RESULT: PASS" or "RESULT: FAIL"; the
// program ends with exit code 0 or 2. The first failing step ends the
// script and the program (without further questions).
//
// Every question the program asks while the script runs goes through the
// program's dialog answerer: the script answers it with a "dialog" step given
// before the command that asks. A question nobody answered is a failure.
//
// One step per line; words are separated by blanks, "double quotes" keep
// blanks in a word; "#" starts a comment line. Controls are named by their
// Qt object names (e.g. "LabSeitebezeichnung", "totalPriceLabel"), never by
// their place among a window's children, so that a changed layout keeps the
// scripts working; a control is looked for among the main window's children
// and then among all visible top-level windows, and "Name/Inner" names one
// inside a named control. Relative file names are taken from the folder of
// the result file.
//
//   dialog <answer> [name=value ...] queue the answer of the next question:
//                                    ok|cancel|yes|no|accept|reject|<code>.
//                                    name=value first sets a control of the
//                                    dialog (names as below, inside the
//                                    dialog); file=<path> chooses a file in a
//                                    file dialog; press=<button> presses a
//                                    button once, next=<button> until the
//                                    dialog ends; pdf=<file> makes a print
//                                    dialog print into a PDF file; dump logs
//                                    its controls.
//                                    Dialog steps at the top of the script
//                                    answer start-up questions.
//   expect-dialog <text>             the last question answered showed <text>
//   menu <action>                    triggers a menu item (visible, enabled)
//   expect-disabled <action>         the menu item can't be chosen
//   expect-enabled <action>          the menu item can be chosen
//   set <control> <value>            line edit, combo box, spin box, check box
//   keys <control> <text>            types the text key by key into the control
//   click <control>                  clicks a button
//   select-row <view> <row>          chooses a row of a list or table view
//   select-rows <view> <row>...      marks these rows (and no others)
//   expect <control> [<text>]        the control shows exactly <text> (none)
//   expect-contains <control> <text> the control's text contains <text>
//   expect-visible <control>, expect-hidden <control>
//   expect-cell <view> <row> <column> <text>   a cell of a table or list view
//   remember-cell <view> <row> <column> <name> keeps a cell's text
//   expect-sum <name> <name>... = <text>       the remembered prices add up
//   register-tab <index>             the register tab of the page viewer
//   register <caption>               chooses a register entry by its caption
//   expect-registers <caption>|...   the register list shows these entries
//   expect-page <caption>            the header names the shown page
//   page-text <item> <name>          keeps the text of an item of the shown page
//   expect-page-text <item> <text>   an item of the shown page shows <text>
//   expect-page-text-changed <item> <name>  ... differs from the one kept
//   expect-file <path> [<text>]      the file exists (and contains <text>);
//                                    a "*" pattern waits up to 15 s for a match
//   expect-pdf-pages <path> <n>      a PDF file of n pages
//   expect-same-file <path> <path>   two files of the same bytes
//   expect-file-missing <path>       the file does not exist
//   update-check                     runs the automatic update check now
//                                    (the script stops its start-up timer)
//   screenshot <file.png> [<width>]  writes a picture of the main window
//                                    (scaled to the width)
//   wait <ms>                        lets the program work for a while
//   wait-for <control> <text>        waits (up to 20 s) until the control's
//                                    text contains <text>
//   close                            closes the main window; it must close
//   expect-closed                    the main window closed by itself
//   expect-started <text>            a program the window started (an
//                                    update's restart) names <text>; while a
//                                    script runs such programs are only noted
//   dump <control>                   logs the controls inside one with their
//                                    object names and classes (for script
//                                    authors)
//   check-layout <control>           the layout check (base/controls/
//                                    layout_check.h) finds no fault in the
//                                    control, every page of its tabs shown in
//                                    turn; a "layout" word in a dialog step
//                                    checks the dialog the same way (shown,
//                                    at its own size) where it stands
//                                    ("dialog cancel layout press=BtnWeiter
//                                    layout")
//
// The runner reads only what a user sees: control texts, cells, page items,
// files, the texts of the questions.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class PriceListDocument;
class TFormVyn6ViewerHf;
class QWidget;

struct ScriptOptions {
    QString ScriptFile;
    QString ResultFile;
    bool Enabled() const { return !ScriptFile.isEmpty(); }
};

// Takes "--run-script <file>" and "--script-log <file>" out of the program's
// arguments (the remaining arguments are the program's usual ones).
ScriptOptions TakeScriptOptions(QStringList& aArguments);

class ScriptDialogAnswerer;

class ScriptRunner : public QObject {
    Q_OBJECT
public:
    // Reads the script and installs the script's dialog answerer at once, so
    // that start-up questions are answered too.
    explicit ScriptRunner(const ScriptOptions& aOptions, QObject* aParent = nullptr);
    ~ScriptRunner() override;

    // Runs the steps on the window (from the event loop) and ends the
    // program with the result.
    void Start(TFormVyn6ViewerHf& aWindow, PriceListDocument& aDocument);
    // A start-up that ended without a main window.
    void StartupEnded(int aExitCode);

    bool Failed() const { return FFailed; }

private:
    void Run();
    bool Step(const QStringList& aWords);
    void Log(const QString& aLine);
    void Fail(const QString& aWhy);
    void Finish();
    QWidget* Control(const QString& aName) const;
    QString ControlText(QWidget* aControl) const;
    QString CellText(const QString& aView, int aRow, int aColumn, QString* aWhy) const;
    QString PageItemText(const QString& aItem, QString* aWhy) const;
    QString Path(const QString& aFile) const;

    ScriptOptions FOptions;
    QList<QStringList> FSteps;
    int FFirstStep = 0;
    std::unique_ptr<ScriptDialogAnswerer> FAnswerer;
    TFormVyn6ViewerHf* FWindow = nullptr;
    PriceListDocument* FDocument = nullptr;
    QHash<QString, QString> FKept;
    QStringList FStarted;
    QStringList FLog;
    bool FFailed = false;
    bool FFinished = false;
};
