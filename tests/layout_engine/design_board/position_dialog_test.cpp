// The position dialog: value or formula, dropped empty rows, every term of
// a position kept, item terms by name.
#include "board_test_support.h"

#include "base/controls/num_edit.h"
#include "layout_engine/design_board/position_dialog.h"
#include "layout_engine/zor_language.h"
#include "layout_engine/zor_position.h"
#include "support/scripted_answerer.h"

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace boardtest;

namespace {

// Answers a dialog with Accepted without changing any field.
int Accept(QDialog&)
{
    return QDialog::Accepted;
}

} // namespace

TEST(PositionDialog, AValueWithoutTermsRoundTrips)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 2.5, 1, 1, 1);
    ScriptedDialogAnswerer lAnswers;
    lAnswers.Then([](QDialog& d) {
        auto& lForm = static_cast<TFormZorDialogPosition&>(d);
        // A plain value opens in value mode, with the number in the value box and the minimum
        // number of empty rows.
        EXPECT_FALSE(lForm.IsFormel());
        EXPECT_DOUBLE_EQ(lForm.EdWert->value(), 2.5);
        EXPECT_EQ(lForm.Rows().size(), TFormZorDialogPosition::MinRowCount);
        return int(QDialog::Accepted);
    });
    ScopedDialogAnswerer lScope(lAnswers);
    EXPECT_TRUE(TFormZorDialogPosition::Execute(nullptr, a->Left()));
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 2.5);
    // Accepting a plain value keeps it and adds no terms.
    EXPECT_EQ(a->Left().SourceValueCount(), 0);
}

TEST(PositionDialog, EmptyFixRowsAreDroppedAndEveryTermIsKept)
{
    BoardFixture f;
    TZorDrawItem* b = AddBox(f.Page, QStringLiteral("B"), 1, 1, 2, 1);
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 0, 3, 1, 1);
    TZorPosition& p = a->Left();
    p.CreateAddSourceValueItem(b->Uid(), stRight);
    for (double v : {0.5, 0.25, 0.125, 1.0, 2.0})
        p.CreateAddSourceValueItem(v);
    ASSERT_EQ(p.SourceValueCount(), 6);
    // B's right, 1 + 2 = 3, plus the fixed terms 0.5 + 0.25 + 0.125 + 1 + 2 = 3.875.
    const double lBefore = p.GetSimpleValue(); // 3 + 3.875

    ScriptedDialogAnswerer lAnswers;
    lAnswers.Then([](QDialog& d) {
        auto& lForm = static_cast<TFormZorDialogPosition&>(d);
        EXPECT_TRUE(lForm.IsFormel());
        // One row per term: six terms fill six rows, and row 0 shows the item B with its right
        // side.
        EXPECT_EQ(lForm.Rows().size(), 6);
        EXPECT_EQ(lForm.Rows()[0]->CbDrawItem->currentText(), QStringLiteral("B"));
        EXPECT_EQ(lForm.Rows()[0]->CbDrawItemPosition->currentText(), QStringLiteral("rechts"));
        return int(QDialog::Accepted);
    });
    ScopedDialogAnswerer lScope(lAnswers);
    ASSERT_TRUE(TFormZorDialogPosition::Execute(nullptr, p));
    EXPECT_EQ(p.SourceValueCount(), 6);
    EXPECT_DOUBLE_EQ(p.GetSimpleValue(), lBefore);
    b->Left().SetSimpleValue(2);
    // Moving B's left from 1 to 2 moves its right from 3 to 4, so the position grows by 1.
    EXPECT_DOUBLE_EQ(p.GetSimpleValue(), lBefore + 1); // still follows B

    // A fixed row of 0 is dropped, 0.001 is kept; a missing item gives an empty uid.
    TFormZorDialogPosition lForm;
    lForm.LoadPosition(p);
    lForm.Rows()[1]->EdFixValue->SetValue(0);
    lForm.Rows()[2]->EdFixValue->SetValue(0.001);
    lForm.Rows()[3]->SetSourceType(vsDrawitem);
    lForm.Rows()[3]->CbDrawItem->setEditable(true);
    lForm.Rows()[3]->CbDrawItem->setEditText(QStringLiteral("Gibtsnicht"));
    // Row 1 is dropped, which leaves five terms. Row 2 becomes term 1, and row 3 becomes term 2.
    lForm.SavePosition(p);
    ASSERT_EQ(p.SourceValueCount(), 5);
    EXPECT_DOUBLE_EQ(p.SourceValueItem(1)->Value(), 0.001);
    EXPECT_EQ(p.SourceValueItem(2)->ValueType(), vsDrawitem);
    // The unknown name gives an item term with an empty uid instead of dropping the row.
    EXPECT_TRUE(p.SourceValueItem(2)->DrawItemId().isEmpty());
}

TEST(PositionDialog, IndividuellRemovesTheTermsAndCancelChangesNothing)
{
    BoardFixture f;
    TZorDrawItem* b = AddBox(f.Page, QStringLiteral("B"), 1, 1, 2, 1);
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 0, 3, 1, 1);
    a->Left().CreateAddSourceValueItem(b->Uid(), stRight);
    ScriptedDialogAnswerer lAnswers;
    lAnswers
        .Then([](QDialog& d) {
            // The first dialog switches to a single value but is cancelled.
            static_cast<TFormZorDialogPosition&>(d).RbIndividuell->setChecked(true);
            return int(QDialog::Rejected);
        })
        .Then([](QDialog& d) {
            auto& lForm = static_cast<TFormZorDialogPosition&>(d);
            lForm.RbIndividuell->setChecked(true);
            lForm.EdWert->SetValue(7.25);
            return Accept(d);
        });
    ScopedDialogAnswerer lScope(lAnswers);
    EXPECT_FALSE(TFormZorDialogPosition::Execute(nullptr, a->Left()));
    // Cancelling keeps B's term and returns false.
    EXPECT_EQ(a->Left().SourceValueCount(), 1);
    EXPECT_TRUE(TFormZorDialogPosition::Execute(nullptr, a->Left()));
    // Accepting a single value removes every term and sets 7.25.
    EXPECT_EQ(a->Left().SourceValueCount(), 0);
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 7.25);
}

TEST(PositionDialog, APositionFieldOfTheSelectionIsCopiedToEveryItem)
{
    BoardFixture f;
    AddBox(f.Page, QStringLiteral("A"), 1, 1, 1, 1);
    AddBox(f.Page, QStringLiteral("B"), 4, 1, 1, 1);
    f.B().SelectAllDrawItems();
    ScriptedDialogAnswerer lAnswers;
    lAnswers.Then([](QDialog& d) {
        static_cast<TFormZorDialogPosition&>(d).EdWert->SetValue(3);
        return Accept(d);
    });
    ScopedDialogAnswerer lScope(lAnswers);
    // Picks the field by the language text for the frame's left side and returns true once the
    // dialog is accepted.
    EXPECT_TRUE(f.B().EditFieldOfSelection(LanguageItemText(TkvLanguageItems_Zor::kvLng_cZorDiFrameLeft)));
    // Both selected items receive the dialog's value.
    for (TZorDrawItem* i : f.Page.Itemlist())
        EXPECT_DOUBLE_EQ(i->Left().GetSimpleValue(), 3);
}
