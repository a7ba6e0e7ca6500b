/*
 * Tests the message dialog from its pure layout computation up to the shown box.
 * ComputeMessageDlgLayout is checked on numbers alone. Most other tests run the box functions
 * under a ScopedDialogAnswerer whose chained steps receive each modal dialog in turn. These steps
 * read its buttons, focus, label and scroll state through Form and VisibleCaptions, then press
 * keys or buttons; the value the box function returns is compared with the expected result. One
 * test instead drives the dialog's own modal loop with timers, and the last ones check how wide
 * messages are broken for display without changing the message text.
 */
#include "base/controls/message_dialog.h"
#include "base/texts/language_types.h"
#include "platform/screen_cursor.h"
#include "support/scripted_answerer.h"
#include "support/test_print.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <bit>
#include <gtest/gtest.h>

namespace {

TFormKVMessageDlg& Form(QDialog& aDialog)
{
    // A dynamic_cast to a reference throws std::bad_cast if the dialog shown is of another class,
    // so the test fails instead of working on a wrong type.
    return dynamic_cast<TFormKVMessageDlg&>(aDialog);
}

QStringList VisibleCaptions(TFormKVMessageDlg& aForm)
{
    // Captions come in the fixed order Yes, No, Ok, Cancel. isVisible holds only for buttons of a
    // shown dialog, so this is called inside a script step.
    QStringList lCaptions;
    for (QPushButton* lButton : {aForm.BtnYes, aForm.BtnNo, aForm.BtnOk, aForm.BtnCancel})
        if (lButton->isVisible())
            lCaptions.append(lButton->text());
    return lCaptions;
}

// Sets GlobalActiveLanguage for one test and restores the old value when the scope ends, so later
// tests see the language they started with.
class LanguageScope {
public:
    explicit LanguageScope(TkvLanguageType aLanguage) : FOld(GlobalActiveLanguage)
    {
        GlobalActiveLanguage = aLanguage;
    }
    ~LanguageScope() { GlobalActiveLanguage = FOld; }

private:
    TkvLanguageType FOld;
};

} // namespace

TEST(MessageDlgLayout, WidthHeightAndButtonPlaces)
{
    MessageDlgLayoutInput lInput;
    lInput.Label = EdgeRect::FromBounds(16, 16, 40, 14);
    lInput.VisibleButtonWidths = {88, 88, 88, 88};
    lInput.Screen = QSize(1024, 768);
    // FromBounds here gives left 16, top 16, width 40 and height 14, so the label's bottom is 30
    // and its right edge 56, far below the 280 minimum width.
    MessageDlgLayout lLayout = ComputeMessageDlgLayout(lInput);
    // 8 + 4 x 96 with all four buttons
    EXPECT_EQ(lLayout.Client.width(), 392);
    // label bottom 30 + top 16 + panel 38 + 10, but at least panel + 30
    EXPECT_EQ(lLayout.Client.height(), 94);
    EXPECT_EQ(lLayout.ButtonLefts, (QList<int>{8, 104, 200, 296}));

    // one button sits flush right; a short message keeps the width of 280
    lInput.VisibleButtonWidths = {88};
    lLayout = ComputeMessageDlgLayout(lInput);
    EXPECT_EQ(lLayout.Client.width(), 280);
    // The single button's left is 280 - 8 - 88 = 184.
    EXPECT_EQ(lLayout.ButtonLefts, (QList<int>{184}));

    // a label wider and taller than the screen: screen - 40 and screen - 60
    lInput.Label = EdgeRect::FromBounds(16, 16, 5000, 3000);
    lLayout = ComputeMessageDlgLayout(lInput);
    // The 1024 x 768 screen caps the client at 984 x 708.
    EXPECT_EQ(lLayout.Client, QSize(984, 708));
    // the label's right edge + 28 when it lies between
    lInput.Label = EdgeRect::FromBounds(16, 16, 400, 10);
    // The label's right edge is 16 + 400 = 416; adding 28 gives 444.
    EXPECT_EQ(ComputeMessageDlgLayout(lInput).Client.width(), 444);
    // a tiny screen still gives 280 and panel + 30
    lInput.Screen = QSize(100, 50);
    // On a 100 x 50 screen the caps fall below the minimums, which win: 280 wide and 38 + 30 = 68
    // high.
    EXPECT_EQ(ComputeMessageDlgLayout(lInput).Client, QSize(280, 68));
}

TEST(MessageDialog, InfoBoxShowsOkUnderConfirmationTitleAndEscGivesCancel)
{
    LanguageScope lGerman(kvLtDe);
    ScriptedDialogAnswerer lScript;
    QStringList lCaptions;
    int lCursorDepth = -1;
    Qt::CursorShape lCursor = Qt::BusyCursor;
    lScript.Then([&](QDialog& aDialog) {
        lCaptions = VisibleCaptions(Form(aDialog));
        // The cursor state is read while the box is shown; the test expects one more arrow cursor
        // on the stack, popped again after the box closes.
        lCursorDepth = ScreenCursorStackDepth();
        lCursor = ShownScreenCursor();
        QTest::keyClick(&aDialog, Qt::Key_Escape);
        return 99;
    });
    ScopedDialogAnswerer lScope(lScript);
    const int lDepthBefore = ScreenCursorStackDepth();
    // Escape decides the result: ShowInfoBox gives kvMrCancel, not the 99 the script step returns.
    EXPECT_EQ(ShowInfoBox(QStringLiteral("Gespeichert.")), kvMrCancel);
    EXPECT_EQ(lScript.Titles(), QStringList{QStringLiteral("Bestätigung")});
    EXPECT_EQ(lScript.Names(), QStringList{QStringLiteral("TFormKVMessageDlg")});
    EXPECT_EQ(lCaptions, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(lCursorDepth, lDepthBefore + 1);
    EXPECT_EQ(lCursor, Qt::ArrowCursor);
    EXPECT_EQ(ScreenCursorStackDepth(), lDepthBefore);
}

TEST(MessageDialog, ButtonsReturnTheirResults)
{
    struct Case {
        int Buttons;
        const char* Press;
        int Result;
    };
    // Each press must close the box with its own result. Escape and closing the window give
    // kvMrCancel, even in a yes/no box or one with no buttons.
    const Case lCases[] = {
        {kvMbYes | kvMbNo, "BtnYes", kvMrYes},
        {kvMbYes | kvMbNo, "BtnNo", kvMrNo},
        {kvMbOk | kvMbCancel, "BtnOk", kvMrOk},
        {kvMbOk | kvMbCancel, "BtnCancel", kvMrCancel},
        {kvMbYes | kvMbNo, "Esc", kvMrCancel},   // Esc in a yes/no box
        {0, "Esc", kvMrCancel},                  // no button at all
        {kvMbYes | kvMbNo | kvMbCancel, "Close", kvMrCancel},
    };
    for (const Case& lCase : lCases) {
        ScriptedDialogAnswerer lScript;
        int lVisible = -1;
        lScript.Then([&](QDialog& aDialog) {
            lVisible = int(VisibleCaptions(Form(aDialog)).size());
            const QString lPress = QLatin1String(lCase.Press);
            if (lPress == QStringLiteral("Esc"))
                QTest::keyClick(&aDialog, Qt::Key_Escape);
            else if (lPress == QStringLiteral("Close"))
                aDialog.close();
            else
                QTest::mouseClick(aDialog.findChild<QPushButton*>(lPress), Qt::LeftButton);
            return 99;
        });
        ScopedDialogAnswerer lScope(lScript);
        EXPECT_EQ(LanguageMessageBox(nullptr, QStringLiteral("T"), QStringLiteral("Frage?"),
                                     lCase.Buttons),
                  lCase.Result)
            << lCase.Buttons << " " << lCase.Press;
        // Each set button flag shows one button, so yes | no shows 2 and 0 shows none.
        EXPECT_EQ(lVisible, std::popcount(unsigned(lCase.Buttons)));
    }
}

TEST(MessageDialog, FirstButtonHasTheFocusSoEnterAndSpacePressIt)
{
    struct Case {
        int Buttons;
        const char* Focused;  // the button that has the focus when shown
        int Tabs;             // Tab presses before the key
        Qt::Key Key;
        int Result;
    };
    const int lYesNoCancel = kvMbYes | kvMbNo | kvMbCancel;
    // The focus starts on the first shown button in the order Yes, No, Ok, Cancel, and each Tab
    // moves to the next. In OK | Cancel, one Tab then Return gives kvMrCancel; in yes/no/cancel,
    // one Tab then Space gives kvMrNo.
    const Case lCases[] = {
        {kvMbOk, "BtnOk", 0, Qt::Key_Return, kvMrOk},
        {kvMbOk, "BtnOk", 0, Qt::Key_Enter, kvMrOk},
        {kvMbOk, "BtnOk", 0, Qt::Key_Space, kvMrOk},
        {kvMbOk, "BtnOk", 0, Qt::Key_Escape, kvMrCancel},
        {kvMbOk | kvMbCancel, "BtnOk", 0, Qt::Key_Return, kvMrOk},
        {kvMbOk | kvMbCancel, "BtnOk", 0, Qt::Key_Space, kvMrOk},
        {kvMbOk | kvMbCancel, "BtnOk", 0, Qt::Key_Escape, kvMrCancel},
        {kvMbOk | kvMbCancel, "BtnOk", 1, Qt::Key_Return, kvMrCancel},
        {lYesNoCancel, "BtnYes", 0, Qt::Key_Return, kvMrYes},
        {lYesNoCancel, "BtnYes", 0, Qt::Key_Space, kvMrYes},
        {lYesNoCancel, "BtnYes", 0, Qt::Key_Escape, kvMrCancel},
        {lYesNoCancel, "BtnYes", 1, Qt::Key_Space, kvMrNo},
        {lYesNoCancel, "BtnYes", 2, Qt::Key_Return, kvMrCancel},
        {kvMbNo | kvMbOk, "BtnNo", 0, Qt::Key_Return, kvMrNo},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(testing::Message() << lCase.Buttons << " " << lCase.Tabs << " " << lCase.Key);
        ScriptedDialogAnswerer lScript;
        QString lFocused;
        lScript.Then([&](QDialog& aDialog) {
            // Keys go where the window system sends them: to the focus
            // widget of the active window.
            aDialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&aDialog));
            QWidget* lFocus = QApplication::focusWidget();
            lFocused = lFocus != nullptr ? lFocus->objectName() : QString();
            for (int i = 0; i < lCase.Tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Key clicks go to the focus widget itself, so Return and Space press whichever button
            // holds the focus.
            QTest::keyClick(QApplication::focusWidget(), lCase.Key);
            return 99;
        });
        ScopedDialogAnswerer lScope(lScript);
        EXPECT_EQ(LanguageMessageBox(nullptr, QStringLiteral("T"), QStringLiteral("Frage?"),
                                     lCase.Buttons),
                  lCase.Result);
        EXPECT_EQ(lFocused, QLatin1String(lCase.Focused));
    }
}

TEST(MessageDialog, EnterClosesAnInfoBoxInItsOwnModalLoop)
{
    // No scripted answerer: the dialog runs its own modal loop, and a timer
    // presses Enter where the focus is. A second timer ends a dialog that
    // the key did not close, so that a fault fails instead of blocking.
    int lPressed = 0;
    QTimer lPress;
    // The timer fires every 10 ms until the modal box exists, then stops itself so that Enter is
    // pressed only once, which lPressed confirms.
    QObject::connect(&lPress, &QTimer::timeout, [&] {
        if (QWidget* lModal = QApplication::activeModalWidget()) {
            lPress.stop();
            QWidget* lFocus = lModal->focusWidget();
            QTest::keyClick(lFocus != nullptr ? lFocus : lModal, Qt::Key_Return);
            ++lPressed;
        }
    });
    lPress.start(10);
    QTimer lRescue;
    lRescue.setSingleShot(true);
    // After 20 seconds a dialog still open is ended with 99, which fails the kvMrOk expectation
    // instead of hanging the run.
    QObject::connect(&lRescue, &QTimer::timeout, [] {
        if (auto* lModal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            lModal->done(99);
    });
    lRescue.start(20000);
    EXPECT_EQ(ShowInfoBox(QStringLiteral("Export beendet.")), kvMrOk);
    EXPECT_EQ(lPressed, 1);
}

TEST(MessageDialog, BoxRoutinesUseTheirButtonSetsAndLanguage)
{
    LanguageScope lEnglish(kvLtEn);
    ScriptedDialogAnswerer lScript;
    QList<QStringList> lCaptions;
    auto lRecord = [&](QDialog& aDialog) {
        lCaptions.append(VisibleCaptions(Form(aDialog)));
        return kvMrYes;
    };
    // Three steps for the three boxes; each records the captions and answers kvMrYes.
    lScript.Then(lRecord).Then(lRecord).Then(lRecord);
    ScopedDialogAnswerer lScope(lScript);
    EXPECT_EQ(AskYesNo(QStringLiteral("?")), kvMrYes);
    AskOkCancel(QStringLiteral("?"));
    AskYesNoCancel(QStringLiteral("?"));
    ASSERT_EQ(lCaptions.size(), 3);
    // In English the yes/no box shows "yes" first. OK/Cancel shows two buttons and yes/no/cancel
    // three, and the test expects no unexpected dialog.
    EXPECT_EQ(lCaptions[0].size(), 2);
    EXPECT_EQ(lCaptions[0].first(), QStringLiteral("yes"));
    EXPECT_EQ(lCaptions[1].size(), 2);
    EXPECT_EQ(lCaptions[2].size(), 3);
    EXPECT_EQ(lScript.Unexpected(), 0);
}

TEST(MessageDialog, WrapsLongLinesAndScrollsAWideMessage)
{
    ScriptedDialogAnswerer lScript;
    QString lShown;
    int lWidth = 0;
    bool lScrolls = false;
    lScript.Then([&](QDialog& aDialog) {
        lShown = Form(aDialog).LabInfo->text();
        return kvMrOk;
    });
    lScript.Then([&](QDialog& aDialog) {
        lWidth = aDialog.width();
        lScrolls = Form(aDialog).ScrollBox->horizontalScrollBar()->maximum() > 0;
        return kvMrOk;
    });
    ScopedDialogAnswerer lScope(lScript);
    // The last argument 3 breaks "abcdefgh" into lines of three characters, each ending in a
    // newline.
    InfoMessageBox(nullptr, QStringLiteral("abcdefgh"), QStringLiteral("Titel"), 3);
    EXPECT_EQ(lShown, QStringLiteral("abc\ndef\ngh\n"));
    EXPECT_EQ(lScript.Titles().first(), QStringLiteral("Titel"));

    // 4000 W's are far wider than any screen, so the box takes the screen width minus 40 and the
    // label scrolls sideways.
    ShowInfoBox(QString(4000, QLatin1Char('W')));
    EXPECT_EQ(lWidth, QGuiApplication::primaryScreen()->geometry().width() - 40);
    EXPECT_TRUE(lScrolls);
}

namespace {

// A folder path of exactly 139 characters under /home.
QString LongDataFolder()
{
    QString lFolder = QStringLiteral("/home/optiker/Dokumente/Preislisten");
    for (int i = 1; lFolder.size() < 139; ++i)
        lFolder += QStringLiteral("/Ausgabe_2024_Teil%1").arg(i);
    return lFolder.left(139);
}

QStringList ShownLines(const QString& aShown)
{
    // The label marks its breaks with QChar::LineSeparator; both kinds of break split lines here.
    QString lText = aShown;
    lText.replace(QChar::LineSeparator, u'\n');
    return lText.split(u'\n');
}

bool IsSeparator(QChar aChar)
{
    return aChar == u'/' || aChar == u'\\';
}

} // namespace

TEST(MessageDialog, LongPathsBreakAfterTheirSeparatorsWithoutSidewaysScrolling)
{
    ASSERT_EQ(LongDataFolder().size(), 139);
    QString lTall = QStringLiteral("Hilfedatei \"") + LongDataFolder()
                    + QStringLiteral("/vyn6Viewerhilfe.pdf\" nicht vorhanden");
    for (int i = 0; i < 60; ++i)
        lTall += QStringLiteral("\nZeile %1").arg(i);
    struct Case {
        const char* Name;
        QString Message;
        bool Breaks;  // the message is wider than the widest box and has a path
    };
    // The posix and windows messages are single lines with long paths. "tall" adds 60 short lines
    // after one. "spaces" repeats a sentence four times with no path separator at all.
    const Case lCases[] = {
        {"posix",
         QStringLiteral("Hilfedatei \"") + LongDataFolder()
             + QStringLiteral("/vyn6Viewerhilfe.pdf\" nicht vorhanden"),
         true},
        {"windows",
         QStringLiteral("Hilfedatei \"C:\\Users\\Optiker\\AppData\\Roaming\\Linsenpreisliste\\"
                        "Daten\\Ausgabe_2024_Fruehjahr\\Kataloge\\Glaeser_und_Fassungen\\"
                        "Sonderanfertigungen\\vyn6ViewerhilfeFr.pdf\" nicht vorhanden"),
         true},
        {"tall", lTall, true},
        {"spaces",
         QStringLiteral("Die Preisliste wurde nicht geladen, weil die Daten fehlen. ").repeated(4),
         false},
    };
    const int lScreenWidth = QGuiApplication::primaryScreen()->geometry().width();
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.Name);
        ScriptedDialogAnswerer lScript;
        QString lText;
        QString lShown;
        int lDialogWidth = 0;
        int lLabelRight = 0;
        int lViewWidth = 0;
        int lSideways = -1;
        int lWidestLine = 0;
        lScript.Then([&](QDialog& aDialog) {
            TFormKVMessageDlg& lForm = Form(aDialog);
            // The scroll box shows or hides its bars once events run.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            lText = lForm.LabInfo->text();
            lShown = lForm.LabInfo->ShownText();
            lDialogWidth = aDialog.width();
            // geometry().right() is one less than the edge, hence + 1 for the label's right edge
            // in viewport pixels.
            lLabelRight = lForm.LabInfo->geometry().right() + 1;
            lViewWidth = lForm.ScrollBox->viewport()->width();
            lSideways = lForm.ScrollBox->horizontalScrollBar()->maximum();
            for (const QString& lLine : ShownLines(lShown))
                lWidestLine = std::max(lWidestLine,
                                       lForm.LabInfo->fontMetrics().horizontalAdvance(lLine));
            return kvMrOk;
        });
        ScopedDialogAnswerer lScope(lScript);
        InfoMessageBox(nullptr, lCase.Message);

        // The message itself is unchanged; the breaks are for the eye only.
        EXPECT_EQ(lText, lCase.Message);
        EXPECT_EQ(QString(lShown).remove(QChar::LineSeparator), lCase.Message);
        EXPECT_LE(lDialogWidth, lScreenWidth - 40);
        if (!lCase.Breaks) {
            // Without a path the shown text is the message as given, with no LineSeparator
            // inserted.
            EXPECT_EQ(lShown, lCase.Message);
            continue;
        }
        ASSERT_TRUE(lShown.contains(QChar::LineSeparator)) << lShown.toStdString();
        // Every inserted break must come right after a / or \, so paths break only after their
        // separators.
        for (qsizetype i = 0; i < lShown.size(); ++i) {
            if (lShown[i] == QChar::LineSeparator) {
                EXPECT_TRUE(IsSeparator(lShown[i - 1])) << lShown.left(i).toStdString();
            }
        }
        // After breaking, nothing scrolls sideways, every shown line fits within the label less 16
        // pixels, and the label fits the viewport.
        EXPECT_EQ(lSideways, 0);
        EXPECT_LE(lWidestLine, lLabelRight - 16);
        EXPECT_LE(lLabelRight, lViewWidth);
    }
}

TEST(MessageDialog, BrokenMessagePaintsEveryLine)
{
    ScriptedDialogAnswerer lScript;
    QImage lImage;
    QList<int> lLineWidths;
    lScript.Then([&](QDialog& aDialog) {
        TMessageLabel* lLabel = Form(aDialog).LabInfo;
        lImage = lLabel->grab().toImage();
        for (const QString& lLine : ShownLines(lLabel->ShownText()))
            lLineWidths.append(lLabel->fontMetrics().horizontalAdvance(lLine));
        return kvMrOk;
    });
    ScopedDialogAnswerer lScope(lScript);
    InfoMessageBox(nullptr, QStringLiteral("Hilfedatei \"") + LongDataFolder()
                                + QStringLiteral("/vyn6Viewerhilfe.pdf\" nicht vorhanden"));
    ASSERT_GE(lLineWidths.size(), 2);
    // In the band of each shown line, dark text pixels end where that line
    // ends.
    const int lBand = lImage.height() / int(lLineWidths.size());
    for (int lLine = 0; lLine < lLineWidths.size(); ++lLine) {
        int lRightmostInk = -1;
        for (int y = lLine * lBand; y < (lLine + 1) * lBand; ++y)
            for (int x = 0; x < lImage.width(); ++x)
                if (qGray(lImage.pixel(x, y)) < 100)
                    lRightmostInk = std::max(lRightmostInk, x);
        // Ink past half the line's measured width shows the line was painted, and ink at most 2
        // pixels past that width shows nothing was drawn further right.
        EXPECT_GT(lRightmostInk, lLineWidths[lLine] / 2) << "line " << lLine;
        EXPECT_LE(lRightmostInk, lLineWidths[lLine] + 2) << "line " << lLine;
    }
}

TEST(MessageDialog, BreakWideMessageLinesPicksSeparatorsThenSpacesThenAnywhere)
{
    const QFont lFont = QApplication::font();
    const QFontMetrics lMetrics(lFont);
    // The widest label of a box on a 1024 x 768 screen.
    const int lWidth = 1024 - 40 - 28 - 16;
    const QString lLongPart(200, u'x');
    struct Case {
        const char* Name;
        QString Text;
        int Width;
        QString Shown;  // empty: checked by the rules below only
    };
    const QChar lBreak = QChar::LineSeparator;
    // A text that fits, a zero width and a 300-character run without a separator all come back
    // unchanged. In a multi-line text only the line that is too wide gets a break, after its last
    // separator that fits. A case with an empty Shown is checked only by the generic rules in the
    // loop.
    const Case lCases[] = {
        {"fits", QStringLiteral("Hilfedatei \"/a/b/c.pdf\" nicht vorhanden"), lWidth,
         QStringLiteral("Hilfedatei \"/a/b/c.pdf\" nicht vorhanden")},
        {"no width", QStringLiteral("/a/b/c"), 0, QStringLiteral("/a/b/c")},
        {"no separator", QString(300, u'W'), lWidth, QString(300, u'W')},
        {"posix", QStringLiteral("Hilfedatei \"") + LongDataFolder()
                      + QStringLiteral("/vyn6Viewerhilfe.pdf\" nicht vorhanden"),
         lWidth, {}},
        {"part wider than the box", QStringLiteral("/daten/") + lLongPart + QStringLiteral("/x.pdf"),
         lMetrics.horizontalAdvance(QString(50, u'x')), {}},
        {"only the wide line", QStringLiteral("Zeile eins\n/a/bb/ccc\nZeile drei"),
         lMetrics.horizontalAdvance(QStringLiteral("/a/bb/")),
         QStringLiteral("Zeile eins\n/a/bb/") + lBreak + QStringLiteral("ccc\nZeile drei")},
        {"space when no separator fits",
         QStringLiteral("Die Datei fehlt: /a/b"),
         lMetrics.horizontalAdvance(QStringLiteral("Die Datei fehlt:")),
         QStringLiteral("Die Datei fehlt: ") + lBreak + QStringLiteral("/a/b")},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.Name);
        // Removing the breaks must give back the text. The generic cases must contain a break, and
        // each line, trimmed of spaces, must fit the width.
        const QString lShown = BreakWideMessageLines(lCase.Text, lMetrics, lCase.Width);
        EXPECT_EQ(QString(lShown).remove(lBreak), lCase.Text);
        if (!lCase.Shown.isEmpty()) {
            EXPECT_EQ(lShown, lCase.Shown);
            continue;
        }
        EXPECT_TRUE(lShown.contains(lBreak));
        for (const QString& lLine : ShownLines(lShown))
            EXPECT_LE(lMetrics.horizontalAdvance(lLine.trimmed()), lCase.Width)
                << lLine.toStdString();
    }
    // A name part wider than the box breaks inside, but the line before it
    // ends at its separator.
    const QString lShown = BreakWideMessageLines(
        QStringLiteral("/daten/") + lLongPart + QStringLiteral("/x.pdf"), lMetrics,
        lMetrics.horizontalAdvance(QString(50, u'x')));
    // With room for 50 x's, the 200-character part fits nowhere and is cut inside itself, yet
    // "/daten/" still ends its own line at its slash.
    EXPECT_TRUE(lShown.startsWith(QStringLiteral("/daten/") + lBreak)) << lShown.toStdString();

    // A box narrower than one character: each character on a line of its
    // own, one of two code units kept whole.
    const QString lFace = QString::fromUtf8("\xF0\x9F\x98\x80");
    // A width of 1 forces a break after every character: one after "/" and one between the two
    // lFace characters, none inside lFace.
    EXPECT_EQ(BreakWideMessageLines(QStringLiteral("/") + lFace + lFace, lMetrics, 1),
              QStringLiteral("/") + lBreak + lFace + lBreak + lFace);
}
