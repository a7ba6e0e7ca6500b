/*
 * Tests a dioptre value editor and the picker dialog it opens. DioptreGrid lays values out in rows
 * of quarter or eighth steps with zero heading two rows, and it handles moves, bounds and the top
 * shown row. DioptreGeometry places the cells and the down, cancel and up boxes on the picker
 * form. The editor tests check step settings, decimals and key stepping. The picker tests queue
 * ScriptedDialogAnswerer steps, each of which drives the next dialog the editor opens, while
 * ScopedDialogAnswerer keeps the script active for the test's scope.
 */
#include "base/controls/num_edit.h"
#include "base/controls/sph_cyl_edit.h"
#include "base/exceptions.h"
#include "support/scripted_answerer.h"
#include "support/test_print.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// One Move case: Eighth selects eighth steps, From is the start value, Columns and Rows are the
// offsets passed to Move, and Expected and ExpectedTop are the value and top row afterwards.
struct MoveCase {
    bool Eighth;
    double From;
    int Columns;
    int Rows;
    double Expected;
    int ExpectedTop;
};

std::unique_ptr<TSphCylEdit> MakeEdit(double aMin, double aMax)
{
    auto lEdit = std::make_unique<TSphCylEdit>();
    lEdit->SetMinvalue(aMin);
    lEdit->SetMaxvalue(aMax);
    return lEdit;
}

// Finds the grid cell holding aValue and returns its centre in picker coordinates; for a value not
// on the grid the expectation fails and row and column stay -1.
QPoint CellCentre(const TFormSphCylPopup& aPicker, double aValue)
{
    int lRow = -1;
    int lColumn = -1;
    EXPECT_TRUE(aPicker.Grid().FindCell(aValue, lRow, lColumn)) << aValue;
    return aPicker.Geometry().CellRect(lRow, lColumn).ToQRect().center();
}

} // namespace

// The third constructor value is the top row, so row 0 starts at 1 and each row holds four quarter
// steps. Zero heads two rows, the positive one counting up and the negative one counting down, and
// -1 follows them.
TEST(DioptreGrid, RowsReadUpAndDownWithZeroTwice)
{
    DioptreGrid lGrid(-20, 20, 1);
    const double lExpected[4][4] = {{1, 1.25, 1.5, 1.75},
                                    {0, 0.25, 0.5, 0.75},
                                    {0, -0.25, -0.5, -0.75},
                                    {-1, -1.25, -1.5, -1.75}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_DOUBLE_EQ(lGrid.Cell(i, j), lExpected[i][j]) << i << "," << j;
    // Eighth steps double the columns to 8 and need 3 decimals; cell (2, 7) is the last entry of
    // the negative zero row, -7/8.
    lGrid.SetAchtelDpt(true);
    EXPECT_EQ(lGrid.ColCount(), 8);
    EXPECT_EQ(lGrid.Nachkommastellen(), 3);
    EXPECT_DOUBLE_EQ(lGrid.Cell(2, 7), -0.875);
    int lRow = 0;
    int lColumn = 0;
    // 0 is found last in the negative zero row
    EXPECT_TRUE(lGrid.FindCell(0, lRow, lColumn));
    EXPECT_EQ(lRow, 2);
    EXPECT_EQ(lColumn, 0);
}

// Columns walk along a row and wrap into the next row: 0.5 left gives 0.25, and 1 left wraps to
// the end of row 2, giving 2.75. Moving left from 0.25 or right from 1.75 passes over the positive
// zero. With top 5 the twelve rows end at -5, so -5.5 moved down to -6.5 scrolls the top to 4.
TEST(DioptreGrid, Moves)
{
    // top row 5 over bounds -20 to 20 unless the value moves it
    const MoveCase lCases[] = {
        {false, 0.25, -1, 0, 1.75, 5},
        {false, 1.75, 1, 0, 0.25, 5},
        {false, 0.75, 1, 0, 0, 5},      // first cell of the row below
        {false, 0, 1, 0, -0.25, 5},     // 0 is found in the negative zero row
        {false, 0, 0, -1, 1, 5},
        {false, 0, -1, 0, 0.75, 5},     // end of the row above
        {false, 0.5, -1, 0, 0.25, 5},
        {false, -0.25, -1, 0, 0, 5},
        {false, 1, 0, 1, 0, 5},
        {false, -1, 0, -1, 0, 5},
        {false, 1, -1, 0, 2.75, 5},
        {false, 5, 0, -1, 6, 6},        // above the first row: the grid scrolls
        {false, -5.5, 0, 1, -6.5, 4},   // below the last row
        {false, 0, 0, 5, -5, 5},        // Page Down
        {false, 2, 0, -5, 7, 7},        // Page Up past the top
        {false, 0.3, 1, 0, 4, 5},       // not on the grid: column 0 of row 1
        {true, 0.125, -1, 0, 1.875, 5},
        {true, 1.875, 1, 0, 0.125, 5},
        {true, 0.875, 1, 0, 0, 5},
        {true, 0, 1, 0, -0.125, 5},
    };
    // Page Down from 0 starts in the negative zero row, display row 6, and adds 5 rows to reach
    // row 11, which holds -5.
    for (const MoveCase& c : lCases) {
        // Each case gets a fresh grid with bounds -20 to 20 and top 5, so no case depends on the
        // one before.
        DioptreGrid lGrid(-20, 20, 5);
        lGrid.SetAchtelDpt(c.Eighth);
        lGrid.SetValue(c.From);
        lGrid.Move(c.Columns, c.Rows);
        EXPECT_DOUBLE_EQ(lGrid.Value(), c.Expected)
            << c.From << " by " << c.Columns << "," << c.Rows << (c.Eighth ? " eighth" : "");
        EXPECT_EQ(lGrid.TopValue(), c.ExpectedTop) << c.From;
    }
}

TEST(DioptreGrid, ValueBoundsAndTopRow)
{
    // Bounds 0 to 20 clamp both SetValue and Move, so -0.25 and a row down from 0.5 both end at 0.
    DioptreGrid lGrid(0, 20, 11);
    lGrid.SetValue(-0.25);
    EXPECT_EQ(lGrid.Value(), 0);
    lGrid.SetValue(0.5);
    lGrid.Move(0, 1);  // into the negative rows: limited to 0
    EXPECT_EQ(lGrid.Value(), 0);
    // a value outside the shown rows moves the top row to value + 6
    lGrid.SetValue(14.5);
    EXPECT_EQ(lGrid.TopValue(), 20);   // 20.5 halves to even
    lGrid.SetValue(13.5);
    EXPECT_EQ(lGrid.TopValue(), 20);   // still shown
    lGrid.SetValue(8);
    EXPECT_EQ(lGrid.TopValue(), 20);   // 20 <= 8 + 12
    lGrid.SetValue(7.5);
    EXPECT_EQ(lGrid.TopValue(), 14);   // 13.5 halves to even

    // SetValue alone leaves the top at 60 + 6 = 66; the next Move brings it into range, 50 here
    // and -40 after the value -70.
    DioptreGrid lWide(-100, 100, 5);
    lWide.SetValue(60);
    EXPECT_EQ(lWide.TopValue(), 66);
    lWide.Move(1, 0);
    EXPECT_EQ(lWide.TopValue(), 50);   // the top row stays within -40 to 50
    lWide.SetValue(-70);
    lWide.Move(1, 0);
    EXPECT_EQ(lWide.TopValue(), -40);
}

// Hit-testing a cell's centre returns the same row and column, and the centre of the down box is
// no cell. The boxes are as high as the second value, and the up box sits the third value in from
// the right. The cancel box lies between the down and up boxes with 8 pixels on each side.
TEST(DioptreGeometry, BoxesAndCells)
{
    const DioptreGeometry g{40, 15, 4};
    const QSize lClient = g.FormSize();
    EXPECT_EQ(lClient, QSize(167, 203));
    int lRow = -1;
    int lColumn = -1;
    ASSERT_TRUE(g.CellAt(g.CellRect(11, 3).ToQRect().center(), lRow, lColumn));
    EXPECT_EQ(lRow, 11);
    EXPECT_EQ(lColumn, 3);
    EXPECT_FALSE(g.CellAt(g.DownBox(lClient).ToQRect().center(), lRow, lColumn));
    EXPECT_EQ(g.DownBox(lClient).Height(), 15);
    EXPECT_EQ(g.UpBox(lClient).Right, lClient.width() - 4);
    EXPECT_EQ(g.CancelBox(lClient).Left, g.DownBox(lClient).Right + 8);
    EXPECT_EQ(g.CancelBox(lClient).Right, g.UpBox(lClient).Left - 8);
    // the bottom boxes lie below the grid
    EXPECT_GE(g.DownBox(lClient).Top, g.CellRect(11, 0).Bottom);
}

// A new editor uses quarter steps, with two decimals, a wheel step of 0.25 and a step of 1 with
// Shift. Its width is 50 and its height follows the inner edit. With a minimum of 0 a negative
// value is clamped and NurPositiveWerte reports true.
TEST(SphCylEdit, StepsDecimalsAndBounds)
{
    auto lEdit = MakeEdit(0, 20);
    TNumEdit* lInner = lEdit->EditField();
    EXPECT_EQ(lEdit->Steps(), spstep0250);
    EXPECT_EQ(lInner->Decimals(), 2);
    EXPECT_EQ(lInner->WheelValue(), 0.25);
    EXPECT_EQ(lInner->WheelValueShift(), 1);
    EXPECT_EQ(lEdit->width(), 50);
    EXPECT_EQ(lEdit->height(), lInner->height());

    lEdit->SetValue(-0.25);
    EXPECT_EQ(lEdit->Value(), 0);
    EXPECT_TRUE(lEdit->NurPositiveWerte());

    // Each step setting updates the inner edit's decimals and wheel step: eighths need 3 decimals
    // and hundredths 2. SetMinDecimals can raise the count, here to 4.
    lEdit->SetSteps(spstep0125);
    EXPECT_TRUE(lEdit->AchtelSchritte());
    EXPECT_FALSE(lEdit->ViertelSchritte());
    EXPECT_EQ(lInner->Decimals(), 3);
    EXPECT_EQ(lInner->WheelValue(), 0.125);
    lEdit->SetSteps(spstep0010);
    EXPECT_EQ(lEdit->Steps(), spstep0010);
    EXPECT_EQ(lInner->Decimals(), 2);
    EXPECT_EQ(lInner->WheelValue(), 0.01);
    lEdit->SetMinDecimals(4);
    EXPECT_EQ(lInner->Decimals(), 4);
    // A value outside the step enum throws Exception with a fixed message.
    EXPECT_THROW(lEdit->SetSteps(static_cast<TSphCylEditSteps>(7)), Exception);
    try {
        lEdit->SetSteps(static_cast<TSphCylEditSteps>(7));
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TSphCylEdit.SetSteps -> Undefinierte Eigenschaft"));
    }

    // arrow keys of the inner edit step by the wheel value, 1 with Shift
    lEdit->SetSteps(spstep0250);
    // Goes back to two decimals so the texts below read "+1.25" rather than four places.
    lEdit->SetMinDecimals(2);
    lEdit->SetPlusZeigen(true);
    lEdit->SetValue(1);
    // From +1, Up adds 0.25 to give +1.25, and Shift+Down takes 1 off to give +0.25. A second
    // Shift+Down would give -0.75, which the minimum clamps to 0, shown without a plus sign.
    QTest::keyClick(lInner, Qt::Key_Up);
    EXPECT_EQ(lInner->text(), QStringLiteral("+1.25"));
    QTest::keyClick(lInner, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(lInner->text(), QStringLiteral("+0.25"));
    QTest::keyClick(lInner, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(lInner->text(), QStringLiteral("0.00"));
}

// The first picker opens with F4 in the inner edit, the second with OpenPicker and the third with
// the pop button; the three Then steps answer them in that order.
TEST(SphCylEdit, PickerByKeys)
{
    auto lEdit = MakeEdit(-20, 20);
    int lChanges = 0;
    lEdit->OnChange = [&](QObject*) { ++lChanges; };
    lEdit->SetValue(0.25);
    // Reset after SetValue so the count covers only changes made through the pickers.
    lChanges = 0;
    ScriptedDialogAnswerer lScript;
    int lTop = 0;
    lScript.Then([&](QDialog& aDialog) {
        auto& lPicker = dynamic_cast<TFormSphCylPopup&>(aDialog);
        lTop = lPicker.Grid().TopValue();
        // Keys follow DioptreGrid::Move: Left from 0.25 wraps past the positive zero to 1.75, and
        // Right from 0.75 reaches the first cell of the negative zero row.
        QTest::keyClick(&aDialog, Qt::Key_Left);   // 1.75
        QTest::keyClick(&aDialog, Qt::Key_Down);   // 0.75
        QTest::keyClick(&aDialog, Qt::Key_Right);  // 0
        QTest::keyClick(&aDialog, Qt::Key_Right);  // -0.25
        QTest::keyClick(&aDialog, Qt::Key_Return);
        return 0;
    });
    // Escape leaves the value; OnChange still comes
    lScript.Then([](QDialog& aDialog) {
        QTest::keyClick(&aDialog, Qt::Key_PageDown);
        QTest::keyClick(&aDialog, Qt::Key_Escape);
        return 1;
    });
    // Home goes back to 0
    lScript.Then([](QDialog& aDialog) {
        QTest::keyClick(&aDialog, Qt::Key_PageUp);
        QTest::keyClick(&aDialog, Qt::Key_Home);
        // Home sets 0 with the top row at 5, whatever Page Up did before.
        EXPECT_EQ(dynamic_cast<TFormSphCylPopup&>(aDialog).Grid().TopValue(), 5);
        QTest::keyClick(&aDialog, Qt::Key_Enter);
        return 0;
    });
    ScopedDialogAnswerer lScope(lScript);
    QTest::keyClick(lEdit->EditField(), Qt::Key_F4);
    EXPECT_EQ(lTop, 5);
    EXPECT_EQ(lEdit->Value(), -0.25);
    EXPECT_EQ(lChanges, 2);  // the text and the picker's close
    // Escape in the second dialog left -0.25 in place, but OnChange still fired once more.
    lEdit->OpenPicker();
    EXPECT_EQ(lEdit->Value(), -0.25);
    EXPECT_EQ(lChanges, 3);
    // Clicking the pop button opens the third dialog, whose Home and Enter set 0.
    QTest::mouseClick(lEdit->PopButton(), Qt::LeftButton);
    EXPECT_EQ(lEdit->Value(), 0);
    // Names records the class name of each dialog answered.
    EXPECT_EQ(lScript.Names().first(), QStringLiteral("TFormSphCylPopup"));
}

// With a minimum of 0 and the value 2, the picker opens with top row 11 and no negative cell in
// its last row.
TEST(SphCylEdit, PickerByMouseAndWheel)
{
    auto lEdit = MakeEdit(0, 20);
    lEdit->SetValue(2);
    ScriptedDialogAnswerer lScript;
    int lTop = 0;
    bool lNegativeShown = true;
    // press on 3.25, drag to 4.5, release there
    lScript.Then([&](QDialog& aDialog) {
        auto& lPicker = dynamic_cast<TFormSphCylPopup&>(aDialog);
        lTop = lPicker.Grid().TopValue();
        lNegativeShown = lPicker.Grid().Cell(11, 0) < 0;
        const QPoint lFrom = CellCentre(lPicker, 3.25);
        const QPoint lTo = CellCentre(lPicker, 4.5);
        QTest::mousePress(&aDialog, Qt::LeftButton, Qt::NoModifier, lFrom);
        // QTest::mouseMove takes no button state, so the move is sent by hand with the left button
        // held. Releasing over 4.5 picks that cell rather than the pressed 3.25.
        QMouseEvent lMove(QEvent::MouseMove, QPointF(lTo), aDialog.mapToGlobal(QPointF(lTo)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&aDialog, &lMove);
        QTest::mouseRelease(&aDialog, Qt::LeftButton, Qt::NoModifier, lTo);
        return 0;
    });
    // the wheel moves three rows a notch; the up box five rows; the cancel box cancels
    lScript.Then([](QDialog& aDialog) {
        auto& lPicker = dynamic_cast<TFormSphCylPopup&>(aDialog);
        // One notch of 120 moves three rows of 1 each, from 4.5 to 7.5; the up box then moves five
        // rows, to 12.5.
        QWheelEvent lWheel(QPointF(10, 10), aDialog.mapToGlobal(QPointF(10, 10)), QPoint(),
                           QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&aDialog, &lWheel);
        EXPECT_EQ(lPicker.Value(), 7.5);
        QTest::mouseClick(&aDialog, Qt::LeftButton, Qt::NoModifier,
                          lPicker.Geometry().UpBox(aDialog.size()).ToQRect().center());
        EXPECT_EQ(lPicker.Value(), 12.5);
        // The cancel box closes the dialog without taking 12.5, so the editor keeps 4.5.
        QTest::mouseClick(&aDialog, Qt::LeftButton, Qt::NoModifier,
                          lPicker.Geometry().CancelBox(aDialog.size()).ToQRect().center());
        return 0;
    });
    ScopedDialogAnswerer lScope(lScript);
    lEdit->OpenPicker();
    EXPECT_EQ(lTop, 11);
    EXPECT_FALSE(lNegativeShown);
    EXPECT_EQ(lEdit->Value(), 4.5);
    lEdit->OpenPicker();
    EXPECT_EQ(lEdit->Value(), 4.5);
    // Both scripted steps were used, so both pickers were opened and answered.
    EXPECT_TRUE(lScript.AllStepsUsed());
}
