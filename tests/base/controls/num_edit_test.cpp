/*
 * Feeds characters, key sequences, wheel events and focus changes into TNumEdit and its character
 * filter NumEditAcceptsChar, then checks the resulting text, value, palette and callbacks. Typed
 * builds a fresh edit for each sequence, so one case never inherits another's text, caret or
 * settings. SendWheel sends one synthetic vertical wheel event straight to the widget. The
 * character rules sit in a table, so a failing row reports its character, text and selection.
 */
#include "base/controls/num_edit.h"
#include "support/test_print.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Types the keys into a fresh edit holding aStart with the caret at the end.
QString Typed(int aDecimals, const QString& aStart, const std::function<void(TNumEdit&)>& aKeys)
{
    TNumEdit lEdit;
    lEdit.SetDecimals(aDecimals);
    lEdit.setText(aStart);
    // end(false) puts the caret after the start text without selecting it, so the keys that follow
    // are appended rather than replacing the text.
    lEdit.end(false);
    aKeys(lEdit);
    return lEdit.text();
}

void SendWheel(QWidget& aWidget, int aDelta, Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
{
    // Only the angle delta is set; in Qt, 120 is one wheel notch, so 240 counts as two notches and
    // -360 as three notches down.
    QWheelEvent lEvent(QPointF(5, 5), aWidget.mapToGlobal(QPointF(5, 5)), QPoint(),
                       QPoint(0, aDelta), Qt::NoButton, aModifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&aWidget, &lEvent);
}

} // namespace

TEST(NumEditFilter, CharacterRules)
{
    struct Case {
        char Typed;
        const char* Text;
        int SelStart;
        int SelLength;
        int Decimals;
        bool Accepted;
    };
    // SelStart and SelLength describe the selection the typed character would replace; both '.'
    // and ',' count as the separator. Example: '9' into "1.25" is accepted with the caret at 1, in
    // front of the separator, but refused at 2, because two decimals already follow.
    const Case lCases[] = {
        {'5', "", 0, 0, 0, true},
        {'a', "", 0, 0, 2, false},
        {' ', "", 0, 0, 2, false},
        {'.', "12", 2, 0, 0, false},     // no decimals, no separator
        {',', "12", 2, 0, 2, true},
        {'.', "1.5", 3, 0, 2, false},    // a second separator
        {',', "1.5", 3, 0, 2, false},
        {',', "1.5", 1, 1, 2, true},     // replaces the selected one
        {'.', "1,5", 0, 3, 2, true},     // all selected
        {'+', "-5", 2, 0, 2, false},
        {'-', "-5", 0, 0, 2, false},     // no selection at the start
        {'+', "-5", 0, 1, 2, true},      // the sign selected
        {'-', "5", 0, 0, 2, true},
        {'3', "1,25", 4, 0, 2, false},   // decimals full behind the separator
        {'3', "1,2", 3, 0, 2, true},
        {'9', "1,25", 0, 0, 2, true},    // in front of the separator
        {'9', "1.25", 1, 0, 2, true},    // directly in front of the "."
        {'9', "1.25", 2, 0, 2, false},
        {'9', "1.25", 2, 2, 2, false},   // the caret stands behind the "." even over a selection
    };
    for (const Case& c : lCases)
        EXPECT_EQ(NumEditAcceptsChar(QLatin1Char(c.Typed), QLatin1String(c.Text), c.SelStart,
                                     c.SelLength, c.Decimals),
                  c.Accepted)
            << "'" << c.Typed << "' into " << c.Text << " at " << c.SelStart << "+" << c.SelLength;
}

TEST(NumEdit, TypedKeySequences)
{
    auto lType = [](const char* aKeys) {
        return [aKeys](TNumEdit& e) { QTest::keyClicks(&e, QLatin1String(aKeys)); };
    };
    EXPECT_EQ(Typed(2, QString(), lType("1,25")), QStringLiteral("1,25"));
    // The third decimal is refused because Decimals is 2, so "1,253" stays "1,25".
    EXPECT_EQ(Typed(2, QString(), lType("1,253")), QStringLiteral("1,25"));
    EXPECT_EQ(Typed(2, QString(), [](TNumEdit& e) {
                  QTest::keyClicks(&e, QStringLiteral("1,25"));
                  QTest::keyClick(&e, Qt::Key_Home);
                  QTest::keyClick(&e, Qt::Key_7);
              }),
              QStringLiteral("71,25"));
    // ".," adds nothing to "1.5" because a second separator is refused; once the "." is selected,
    // "," replaces it.
    EXPECT_EQ(Typed(2, QStringLiteral("1.5"), lType(".,")), QStringLiteral("1.5"));
    EXPECT_EQ(Typed(2, QStringLiteral("1.5"),
                    [](TNumEdit& e) {
                        e.setSelection(1, 1);
                        QTest::keyClicks(&e, QStringLiteral(","));
                    }),
              QStringLiteral("1,5"));
    // With 0 decimals the separator and the letter are both dropped, so "12.5x" leaves "125".
    EXPECT_EQ(Typed(0, QString(), lType("12.5x")), QStringLiteral("125"));
    EXPECT_EQ(Typed(2, QString(), lType("-2-")), QStringLiteral("-2"));
    // backspace and shortcuts still reach the edit
    EXPECT_EQ(Typed(2, QStringLiteral("12"),
                    [](TNumEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); }),
              QStringLiteral("1"));
    // Ctrl+A and Delete pass the filter, so the whole text is cleared.
    EXPECT_EQ(Typed(2, QStringLiteral("12"),
                    [](TNumEdit& e) {
                        QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClick(&e, Qt::Key_Delete);
                    }),
              QString());
}

TEST(NumEdit, ValueTextAndRounding)
{
    TNumEdit lEdit;
    lEdit.SetDecimals(2);
    // With SetPlusZeigen(true), positive values get a leading '+', and SetValue writes '.' with
    // two decimals. Reading "2,5" through intvalue gives 2, while "3.5" through Longintvalue gives
    // 4. Text that is not a number reads as 0.
    lEdit.SetPlusZeigen(true);
    lEdit.SetValue(1.5);
    EXPECT_EQ(lEdit.text(), QStringLiteral("+1.50"));
    EXPECT_DOUBLE_EQ(lEdit.value(), 1.5);
    lEdit.SetValue(-0.25);
    EXPECT_EQ(lEdit.text(), QStringLiteral("-0.25"));
    lEdit.setText(QStringLiteral("2,5"));
    EXPECT_EQ(lEdit.intvalue(), 2);
    lEdit.setText(QStringLiteral("3.5"));
    EXPECT_EQ(lEdit.Longintvalue(), 4);
    lEdit.setText(QStringLiteral("kein"));
    EXPECT_EQ(lEdit.value(), 0);
    // new decimals rewrite the value
    lEdit.setText(QStringLiteral("1.256"));
    // Lowering the decimals rewrites the current text: "1.256" becomes "+1.3".
    lEdit.SetDecimals(1);
    EXPECT_EQ(lEdit.text(), QStringLiteral("+1.3"));
}

TEST(NumEdit, StepsColoursAndRange)
{
    TNumEdit lEdit;
    lEdit.SetNormalfarbe(Qt::white);
    lEdit.SetFehlerfarbe(Qt::red);
    // The maximum comes first, so the range here is -10 to 10.
    lEdit.SetMinMaxValue(10, -10);
    lEdit.SetDecimals(3);
    struct Case {
        bool Quarter;
        bool Eighth;
        double Value;
        bool InRange;
        bool Red;
    };
    // Each row sets the step flags, then a value. With SetVirtelschritte, 1.3 is out of range and
    // painted red, while 1.75 is not. With SetAchtelschritte, 2.9 is out of range but stays white.
    // With neither flag set, only the bounds matter, so -10.5 is out and red.
    const Case lCases[] = {
        {true, false, 1.3, false, true},      {true, false, 1.75, true, false},
        {true, false, -1.25, true, false},    {true, false, 11, false, true},
        {false, true, 2.875, true, false},    {false, true, 2.9, false, false},
        {false, true, -0.375, true, false},   {false, false, 2.9, true, false},
        {false, false, -10.5, false, true},
    };
    for (const Case& c : lCases) {
        lEdit.SetVirtelschritte(c.Quarter);
        lEdit.SetAchtelschritte(c.Eighth);
        lEdit.SetValue(c.Value);
        EXPECT_EQ(lEdit.IsValueInRange(), c.InRange) << c.Value;
        EXPECT_EQ(lEdit.palette().color(QPalette::Base), c.Red ? QColor(Qt::red) : QColor(Qt::white))
            << c.Value;
    }
    // quarter and eighth steps exclude each other
    lEdit.SetVirtelschritte(true);
    // Setting one of the two step flags clears the other, in either order.
    lEdit.SetAchtelschritte(true);
    EXPECT_FALSE(lEdit.Virtelschritte());
    lEdit.SetVirtelschritte(true);
    EXPECT_FALSE(lEdit.Achtelschritte());
}

TEST(NumEdit, ErrorEventRightAfterCreation)
{
    // A fresh edit has min and max both 0, so SetValue(3) and setText("3.0") each raise
    // OnNumEditError with 0, 0 and 3, and each fires OnChange. The base colour stays Normalfarbe.
    TNumEdit lEdit;
    int lErrors = 0;
    int lChanges = 0;
    lEdit.OnNumEditError = [&](TNumEdit*, double aMax, double aMin, double& aValue) {
        ++lErrors;
        EXPECT_EQ(aMax, 0);
        EXPECT_EQ(aMin, 0);
        EXPECT_EQ(aValue, 3);
    };
    lEdit.OnChange = [&](QObject*) { ++lChanges; };
    lEdit.SetValue(3);
    lEdit.setText(QStringLiteral("3.0"));
    EXPECT_EQ(lErrors, 2);
    EXPECT_EQ(lChanges, 2);
    EXPECT_EQ(lEdit.palette().color(QPalette::Base), lEdit.Normalfarbe());
}

TEST(NumEdit, ArrowKeysAndWheel)
{
    TNumEdit lEdit;
    lEdit.SetDecimals(2);
    lEdit.SetMinMaxValue(1.1, -1);
    lEdit.SetWheelValue(0.25);
    lEdit.SetWheelValueShift(1);
    lEdit.SetValue(1.0);
    // The arrow keys step by the wheel values and clamp to the range. Up from 1.0 would give 1.25
    // but is clamped to 1.10. Down gives 0.85. Shift+Down steps by 1 to -0.15, and then to -1.15,
    // which is clamped to -1.00.
    QTest::keyClick(&lEdit, Qt::Key_Up);
    EXPECT_EQ(lEdit.text(), QStringLiteral("1.10"));
    QTest::keyClick(&lEdit, Qt::Key_Down);
    EXPECT_EQ(lEdit.text(), QStringLiteral("0.85"));
    QTest::keyClick(&lEdit, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(lEdit.text(), QStringLiteral("-0.15"));
    QTest::keyClick(&lEdit, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(lEdit.text(), QStringLiteral("-1.00"));

    lEdit.SetValue(0);
    // Two notches of 0.25 give 0.50. A Shift notch of 1 would give 1.50 and is clamped to 1.10.
    // Three Shift notches down would reach -1.90 and are clamped to -1.00.
    SendWheel(lEdit, 240);
    EXPECT_EQ(lEdit.text(), QStringLiteral("0.50"));
    SendWheel(lEdit, 120, Qt::ShiftModifier);
    EXPECT_EQ(lEdit.text(), QStringLiteral("1.10"));
    SendWheel(lEdit, -120);
    EXPECT_EQ(lEdit.text(), QStringLiteral("0.85"));
    SendWheel(lEdit, -360, Qt::ShiftModifier);
    EXPECT_EQ(lEdit.text(), QStringLiteral("-1.00"));
}

TEST(NumEdit, FocusSelectsAndLeavingFormats)
{
    TNumEdit lEdit;
    lEdit.SetDecimals(2);
    lEdit.setText(QStringLiteral("1,5"));
    QFocusEvent lIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&lEdit, &lIn);
    // Focus-in selects the whole text. Focus-out reformats it to the set decimals, and text that
    // does not parse becomes "0.00".
    EXPECT_EQ(lEdit.selectedText(), QStringLiteral("1,5"));
    QFocusEvent lOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&lEdit, &lOut);
    EXPECT_EQ(lEdit.text(), QStringLiteral("1.50"));
    lEdit.setText(QStringLiteral("abc"));
    QApplication::sendEvent(&lEdit, &lOut);
    EXPECT_EQ(lEdit.text(), QStringLiteral("0.00"));
}

TEST(EdRight, RightAligned)
{
    TEdRight lEdit;
    EXPECT_TRUE(lEdit.alignment().testFlag(Qt::AlignRight));
}
