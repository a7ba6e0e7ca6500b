/*
 * Checks TkvErrorColor: the fixed colour of each colour type and the exceptions for ctUndefined
 * and out-of-range values, marking and unmarking per control kind, the exceptions for unsupported
 * controls, the empty-value check, and placing a menu under a button. RaisedMessage turns a thrown
 * Exception into its message so expectations compare text.
 */
#include "base/controls/error_color.h"
#include "base/controls/num_edit.h"
#include "base/exceptions.h"
#include "support/test_print.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Returns the message of an Exception thrown by the call, or a marker text when nothing is thrown,
// so a missing throw fails with a readable value; other exception types leave the test.
QString RaisedMessage(const std::function<void()>& aCall)
{
    try {
        aCall();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nothing raised)");
}

} // namespace

TEST(ErrorColor, Colours)
{
    EXPECT_EQ(TkvErrorColor::ColorFromColorType(ctNone), QColor(255, 255, 255));
    EXPECT_EQ(TkvErrorColor::ColorFromColorType(ctError), QColor(255, 94, 94));
    EXPECT_EQ(TkvErrorColor::ColorFromColorType(ctHint), QColor(191, 191, 127));
    // ctUndefined has no colour and raises; a value outside the known types raises with a message
    // naming the parameter.
    EXPECT_TRUE(RaisedMessage([] { TkvErrorColor::ColorFromColorType(ctUndefined); })
                    .contains(QStringLiteral("ctUndefined darf nicht für eine Farbe verwendet werden")));
    EXPECT_TRUE(RaisedMessage([] {
                    TkvErrorColor::ColorFromColorType(static_cast<TkvErrorColorType>(9));
                }).contains(QStringLiteral("aColorType")));
}

TEST(ErrorColor, MarkAndUnmarkEachKind)
{
    QWidget lForm;
    auto* lLabel = new QLabel(QStringLiteral("Name"), &lForm);
    auto* lEdit = new QLineEdit(&lForm);
    auto* lNum = new TNumEdit(&lForm);
    auto* lCombo = new QComboBox(&lForm);
    auto* lPanel = new QFrame(&lForm);
    const QColor lEditBase = lEdit->palette().color(QPalette::Base);
    const QColor lLabelText = lLabel->palette().color(QPalette::WindowText);

    // Labels, line edits, number edits and combo boxes all report an error mark, but a hint colour
    // does not count as one and ctNone clears it; the palette checks after the loop show the
    // original colours come back.
    for (QWidget* lControl : QList<QWidget*>{lLabel, lEdit, lNum, lCombo}) {
        TkvErrorColor::SetEC(lControl, true, ctError);
        EXPECT_TRUE(TkvErrorColor::HasEC(lControl)) << lControl->metaObject()->className();
        TkvErrorColor::SetEC(lControl, ctHint);
        EXPECT_FALSE(TkvErrorColor::HasEC(lControl)) << "a hint is no error";
        TkvErrorColor::SetEC(lControl, ctNone);
        EXPECT_FALSE(TkvErrorColor::HasEC(lControl));
    }
    EXPECT_EQ(lEdit->palette().color(QPalette::Base), lEditBase);
    EXPECT_EQ(lLabel->palette().color(QPalette::WindowText), lLabelText);

    // A frame is coloured through its Window role with background filling switched on, and
    // unmarking switches filling off again.
    TkvErrorColor::SetEC(lPanel, ctError);
    EXPECT_TRUE(lPanel->autoFillBackground());
    EXPECT_EQ(lPanel->palette().color(QPalette::Window), TkvErrorColor::ErrorColor());
    TkvErrorColor::SetEC(lPanel, ctNone);
    EXPECT_FALSE(lPanel->autoFillBackground());

    // a panel in a list raises on testing; an unknown control on marking
    EXPECT_EQ(RaisedMessage([&] { TkvErrorColor::HasEC({lEdit, lPanel}); }),
              QStringLiteral("HasSpecialColor -> Control nicht unterstützt -> QFrame"));
    QPushButton lButton;
    EXPECT_EQ(RaisedMessage([&] { TkvErrorColor::SetEC(&lButton, ctError); }),
              QStringLiteral("SetSpecialColor -> Control nicht unterstützt"));
    // the list test stops at the first marked control
    TkvErrorColor::SetEC(lEdit, ctError);
    // With lEdit marked, the list test returns true before reaching the frame, so the frame's
    // raise never happens; list order matters.
    EXPECT_TRUE(TkvErrorColor::HasEC({lEdit, lPanel}));
    // ctUndefined raises before anything changes
    EXPECT_FALSE(RaisedMessage([&] { TkvErrorColor::SetEC(lLabel, true, ctUndefined); }).isEmpty());
    EXPECT_FALSE(TkvErrorColor::HasEC(lLabel));
    EXPECT_EQ(lLabel->palette().color(QPalette::WindowText), lLabelText);
}

TEST(ErrorColor, EmptyValues)
{
    QWidget lForm;
    auto* lEdit = new QLineEdit(&lForm);
    auto* lCombo = new QComboBox(&lForm);
    auto* lLabel = new QLabel(&lForm);
    // Empty edits and combo boxes without a current item get marked; the label is left unmarked.
    TkvErrorColor::SetErrorOnEmptyValue({lEdit, lCombo, lLabel});
    EXPECT_TRUE(TkvErrorColor::HasEC(lEdit));
    EXPECT_TRUE(TkvErrorColor::HasEC(lCombo));
    EXPECT_FALSE(TkvErrorColor::HasEC(lLabel));
    lEdit->setText(QStringLiteral("x"));
    lCombo->addItem(QStringLiteral("y"));
    lCombo->setCurrentIndex(0);
    TkvErrorColor::SetErrorOnEmptyValue({lEdit, lCombo});
    EXPECT_FALSE(TkvErrorColor::HasEC(lEdit));
    EXPECT_FALSE(TkvErrorColor::HasEC(lCombo));
    // an invisible empty edit is unmarked
    lEdit->clear();
    TkvErrorColor::SetEC(lEdit, ctError);
    lEdit->hide();
    // A hidden control is unmarked even when empty.
    TkvErrorColor::SetErrorOnEmptyValue(lEdit);
    EXPECT_FALSE(TkvErrorColor::HasEC(lEdit));
}

TEST(ErrorColor, MenuBelowButton)
{
    QWidget lForm;
    lForm.setGeometry(100, 100, 200, 200);
    auto* lButton = new QPushButton(QStringLiteral("..."), &lForm);
    lButton->setGeometry(10, 20, 30, 25);
    lForm.show();
    QMenu lMenu;
    lMenu.addAction(QStringLiteral("eins"));
    TkvErrorColor::PopupMenuBelowButton(lButton, &lMenu);
    EXPECT_TRUE(lMenu.isVisible());
    // The menu's top-left meets the button's bottom-left corner: 25 is the button's height.
    EXPECT_EQ(lMenu.pos(), lButton->mapToGlobal(QPoint(0, 25)));
    lMenu.hide();
}
