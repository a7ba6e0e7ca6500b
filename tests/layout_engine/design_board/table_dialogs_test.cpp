// The table defaults and fixed values dialogs, and the board commands that
// open them.
#include "board_test_support.h"

#include "base/controls/num_edit.h"
#include "layout_engine/design_board/table_dialogs.h"
#include "support/scripted_answerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace boardtest;

TEST(TableDialog, TextControlsFollowTheBoxAndEverythingIsReadBack)
{
    TZorContainer lPage;
    TZorCreateTableItemsVorgabe v;
    v.ColCount = 3;
    v.RowCount = 4;
    v.ColWidth = 2;
    v.RowHeight = 0.5;
    v.Fontname = QStringLiteral("Arial");
    v.FontSize = 12;
    v.Alignnent = taRightJustify;
    TFormZorDialogTabellenvorgaben lForm;
    lForm.LoadData(v, lPage);
    // The alignment group is hidden while text items are not ticked. The right-justified default
    // still ticks its radio button.
    EXPECT_TRUE(lForm.GrpAusrichtung->isHidden());
    EXPECT_TRUE(lForm.RbRechts->isChecked());
    lForm.ChkTextelemente->setChecked(true);
    EXPECT_FALSE(lForm.GrpAusrichtung->isHidden());
    lForm.ChkTextelemente->setChecked(false);
    // The hidden radio button is still read back, as the check on taCenter below shows.
    lForm.RbMittig->setChecked(true); // hidden, still read back
    lForm.EdZeilen->SetValue(7);
    // A font size with a decimal comma.
    lForm.CbSchriftgroesse->setEditText(QStringLiteral("12,5"));
    lForm.SaveData(v);
    EXPECT_EQ(v.RowCount, 7);
    EXPECT_EQ(v.Alignnent, taCenter);
    // Saves 10 instead of the 12 that was loaded.
    EXPECT_DOUBLE_EQ(v.FontSize, 10); // not a whole number
    EXPECT_FALSE(v.CreateTextItems);
}

TEST(TableDialog, TheBoardCreatesTheTableOnOk)
{
    BoardFixture f;
    ScriptedDialogAnswerer lAnswers;
    // The first dialog is cancelled, and the second is accepted with the defaults it loads.
    lAnswers.ThenAnswer(QDialog::Rejected).ThenAnswer(QDialog::Accepted);
    ScopedDialogAnswerer lScope(lAnswers);
    f.B().CreateTableItems();
    // The cancelled dialog creates nothing.
    EXPECT_EQ(f.Page.DrawItemCount(), 0);
    f.B().CreateTableItems();
    EXPECT_EQ(f.Page.DrawItemCount(), 12); // 3 columns, 4 rows
}

TEST(FixValuesDialog, ALoadedValueTicksItsSideAndCancelKeepsTheValues)
{
    TZorPositionEditValues v;
    v.Clear();
    v.SetValues = false;
    v.AddValues = true;
    v.TopValue = 1.5;
    TFormZorDialogFrameFixValues lForm;
    lForm.LoadData(v);
    // AddValues in the data ticks the add radio button.
    EXPECT_TRUE(lForm.RbAddieren->isChecked());
    // Each side's box is ticked when its loaded value is not zero.
    EXPECT_TRUE(lForm.Checks[1]->isChecked());  // Oben: 1.500
    EXPECT_FALSE(lForm.Checks[0]->isChecked()); // Links: 0.000
    // Entering a value in the fourth edit ticks its box. Saving reads it back as the bottom side
    // with value 2.
    lForm.Edits[3]->SetValue(2);
    EXPECT_TRUE(lForm.Checks[3]->isChecked());
    TZorPositionEditValues lOut;
    lForm.SaveData(lOut);
    EXPECT_TRUE(lOut.AddValues);
    EXPECT_FALSE(lOut.SetValues);
    EXPECT_TRUE(lOut.Bottom);
    EXPECT_DOUBLE_EQ(lOut.BottomValue, 2);

    ScriptedDialogAnswerer lAnswers;
    lAnswers.ThenAnswer(QDialog::Rejected);
    ScopedDialogAnswerer lScope(lAnswers);
    TZorPositionEditValues lKept = v;
    // Cancel returns false and leaves the passed values as they were.
    EXPECT_FALSE(TFormZorDialogFrameFixValues::Execute(nullptr, lKept));
    EXPECT_DOUBLE_EQ(lKept.TopValue, 1.5);
}
