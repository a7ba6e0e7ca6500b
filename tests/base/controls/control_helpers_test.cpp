/*
 * Tests widget helpers shared by the forms: finding and reading texts in combo and list boxes, a
 * stack that saves and restores item indexes per control, enabling or showing mixed groups of
 * widgets and actions, lining up controls by alignment mode, bounding rectangles and panel
 * fitting, hiding a single tab's bar, header widths, and taking over the parent's background.
 * Unsupported controls and bad arguments raise Exception with German messages naming the helper;
 * ExpectRaises compares these messages exactly.
 */
#include "base/controls/control_helpers.h"
#include "base/controls/radio_group.h"
#include "support/test_print.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

QStringList Abc()
{
    return {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
}

// Fails the test when the call returns normally and compares the whole message when it raises.
void ExpectRaises(const std::function<void()>& aCall, const QString& aMessage)
{
    try {
        aCall();
        ADD_FAILURE() << "no exception, expected " << aMessage.toStdString();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), aMessage);
    }
}

} // namespace

TEST(ControlHelpers, ComboBoxTexts)
{
    QComboBox lList;
    lList.addItems(Abc());
    // Matching ignores case and selects the item as spelt in the list; a missing text clears the
    // selection unless the last argument is true, in which case the text is added as a new item
    // and selected.
    SelectComboBoxText(QStringLiteral("beta"), &lList, false);
    EXPECT_EQ(lList.currentIndex(), 1);
    EXPECT_EQ(GetComboBoxText(&lList), QStringLiteral("Beta"));
    SelectComboBoxText(QStringLiteral("Delta"), &lList, false);
    EXPECT_EQ(lList.currentIndex(), -1);
    EXPECT_EQ(GetComboBoxText(&lList), QString());
    SelectComboBoxText(QStringLiteral("Delta"), &lList, true);
    EXPECT_EQ(lList.count(), 4);
    EXPECT_EQ(GetComboBoxText(&lList), QStringLiteral("Delta"));

    // An editable box takes any text into its edit field without adding an item.
    QComboBox lEditable;
    lEditable.setEditable(true);
    lEditable.addItems(Abc());
    SelectComboBoxText(QStringLiteral("frei"), &lEditable, false);
    EXPECT_EQ(GetComboBoxText(&lEditable), QStringLiteral("frei"));
    EXPECT_EQ(lEditable.count(), 3);

    // SetItemindex clamps to the items
    SetItemindex(&lList, 99);
    // 99 is clamped to the last of the four items, index 3, and -5 to 0; an empty box stays at -1.
    EXPECT_EQ(lList.currentIndex(), 3);
    SetItemindex(&lList, -5);
    EXPECT_EQ(lList.currentIndex(), 0);
    SetItemindex(&lEditable, 2);
    EXPECT_EQ(GetComboBoxText(&lEditable), QStringLiteral("Gamma"));
    QComboBox lEmpty;
    SetItemindex(&lEmpty, 3);
    EXPECT_EQ(lEmpty.currentIndex(), -1);
}

TEST(ControlHelpers, ListBoxTexts)
{
    QListWidget lList;
    lList.addItems(Abc());
    // As with combo boxes: case is ignored, a missing text clears the selection, and true appends
    // the text.
    SelectListBoxText(QStringLiteral("GAMMA"), &lList, false);
    EXPECT_EQ(GetListBoxText(&lList), QStringLiteral("Gamma"));
    SelectListBoxText(QStringLiteral("Zeta"), &lList, false);
    EXPECT_EQ(GetListBoxText(&lList), QString());
    SelectListBoxText(QStringLiteral("Zeta"), &lList, true);
    EXPECT_EQ(GetListBoxText(&lList), QStringLiteral("Zeta"));

    lList.setSelectionMode(QAbstractItemView::MultiSelection);
    SelectAllListBoxItems(&lList, true);
    TStringList lSelected;
    lSelected.Add(QStringLiteral("old"));
    // The target list is emptied first: "old" is gone and only the four selected texts remain.
    GetListBoxSelectedItems(&lList, lSelected);
    EXPECT_EQ(lSelected.Count(), 4);
    lList.item(2)->setSelected(false);
    GetListBoxSelectedItems(&lList, lSelected);
    EXPECT_EQ(lSelected.ToQStringList(),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    SelectAllListBoxItems(&lList, false);
    GetListBoxSelectedItems(&lList, lSelected);
    EXPECT_EQ(lSelected.Count(), 0);
}

TEST(ControlHelpers, ItemIndexStack)
{
    QListWidget lList;
    lList.addItems(Abc());
    lList.setCurrentRow(2);
    QComboBox lCombo;
    lCombo.addItems(Abc());
    lCombo.setCurrentIndex(1);
    RadioGroup lGroup;
    lGroup.SetItems(Abc());
    lGroup.SetItemIndex(0);

    // Each push records a control with its current index. A pop restores the newest record of that
    // same control, so the combo box and the group are popped in a different order from their
    // pushes and each still gets its own index back.
    PushItemindex(&lList);
    PushItemindex(&lCombo);
    PushItemindex(&lGroup);
    lCombo.setCurrentIndex(2);
    lGroup.SetItemIndex(2);
    PopItemindex(&lCombo);
    PopItemindex(&lGroup);
    EXPECT_EQ(lCombo.currentIndex(), 1);
    EXPECT_EQ(lGroup.ItemIndex(), 0);

    // refilled with fewer items: the saved index 2 lies beyond the end
    lList.clear();
    lList.addItem(QStringLiteral("neu"));
    lList.setCurrentRow(0);
    // The saved row 2 lies past the single new item and comes back as row 0.
    PopItemindex(&lList);
    EXPECT_EQ(lList.currentRow(), 0);

    // the newest entry of a control counts
    lCombo.setCurrentIndex(0);
    PushItemindex(&lCombo);
    lCombo.setCurrentIndex(2);
    PushItemindex(&lCombo);
    lCombo.setCurrentIndex(1);
    PopItemindex(&lCombo);
    EXPECT_EQ(lCombo.currentIndex(), 2);
    PopItemindex(&lCombo);
    EXPECT_EQ(lCombo.currentIndex(), 0);

    // Both records of the combo box are used up by now, so a further pop raises; a label is not
    // supported by either call.
    QLabel lLabel;
    ExpectRaises([&] { PopItemindex(&lCombo); },
                 QStringLiteral("PopItemindex -> Komponente nicht auf dem Stack"));
    ExpectRaises([&] { PushItemindex(&lLabel); },
                 QStringLiteral("PushItemindex -> Komponente nicht unterstützt"));
    ExpectRaises([&] { PopItemindex(&lLabel); },
                 QStringLiteral("PopItemindex -> Komponente nicht unterstützt"));
}

TEST(ControlHelpers, EnableAndShowGroups)
{
    QWidget lParent;
    auto* lEdit = new QLabel(&lParent);
    QAction lAction(QStringLiteral("Menü"));
    // Widgets and actions can be mixed in one list. A null entry is skipped when showing, while a
    // plain QObject raises, and the visibility message adds its class name.
    SetEnabledToControls(false, {lEdit, &lAction});
    EXPECT_FALSE(lEdit->isEnabled());
    EXPECT_FALSE(lAction.isEnabled());
    SetVisibleToControls(false, {lEdit, nullptr, &lAction});
    // isHidden is checked because the parent is never shown, so isVisible would be false either
    // way.
    EXPECT_TRUE(lEdit->isHidden());
    EXPECT_FALSE(lAction.isVisible());
    QObject lPlain;
    ExpectRaises([&] { SetEnabledToControls(true, {&lPlain}); },
                 QStringLiteral("SetEnabledToControls -> Komponente nicht unterstützt"));
    ExpectRaises([&] { SetVisibleToControls(true, {&lPlain}); },
                 QStringLiteral("SetVisibleToControls -> Komponente nicht unterstützt: QObject"));
}

TEST(ControlHelpers, AlignModes)
{
    // previous control at (10, 20) 50 x 30; the placed one is 20 x 10 at (0, 0)
    struct Case {
        int Mode;
        QPoint Expected;
    };
    // With gap 4 behind A at (10,20) 50x30, B (20x10) goes below A in modes 0 to 3 at y 20+30+4 =
    // 54, left-aligned at 10, right-aligned at 10+50-20 = 40, centred at 25, or keeping its own x
    // 0. In modes 8 to 11 it goes right of A at x 64, top-aligned at 20, bottom-aligned at 40,
    // centred at 30 or keeping y 0. Mode 12 puts it left of A at 10-4-20 = -14. The rectangle that
    // is returned is the union of both controls.
    const Case lCases[] = {
        {0, {10, 54}},  {1, {40, 54}},  {2, {25, 54}},  {3, {0, 54}},  {8, {64, 20}},
        {9, {64, 40}},  {10, {64, 30}}, {11, {64, 0}},  {12, {-14, 20}},
    };
    for (const Case& lCase : lCases) {
        QWidget lParent;
        auto* lA = new QWidget(&lParent);
        auto* lB = new QWidget(&lParent);
        lA->setGeometry(10, 20, 50, 30);
        lB->setGeometry(0, 0, 20, 10);
        EdgeRect lRect;
        kvAlignControls({lA, lB}, 4, lCase.Mode, lRect);
        EXPECT_EQ(lB->pos(), lCase.Expected) << "mode " << lCase.Mode;
        EXPECT_EQ(lRect, UnionRect(EdgeRect::FromQRect(lA->geometry()),
                                   EdgeRect::FromQRect(lB->geometry())));
    }
    // Modes 4 to 7, 13 and -1 are not handled and raise.
    for (int lMode : {4, 7, 13, -1}) {
        EdgeRect lRect;
        ExpectRaises([&] { kvAlignControls({}, 0, lMode, lRect); },
                     QStringLiteral("kvAlignControls -> Verwendete Ausrichtung wird noch nicht unterstützt"));
    }
}

TEST(ControlHelpers, AlignSpecialCases)
{
    QWidget lParent;
    lParent.resize(300, 100);
    auto* lHidden = new QWidget(&lParent);
    auto* lA = new QWidget(&lParent);
    auto* lB = new QWidget(&lParent);
    lHidden->setGeometry(5, 6, 10, 10);
    lHidden->hide();
    lA->setGeometry(100, 100, 50, 20);
    lB->setGeometry(0, 0, 50, 20);
    EdgeRect lRect;
    // a hidden first element reserves the anchor; two 50-pixel controls, gap 4
    kvAlignControls({lHidden, lA, lB}, 4, 8, lRect);
    // A takes the position of the hidden first control, and B follows 50 + 4 pixels to its right.
    EXPECT_EQ(lA->pos(), QPoint(5, 6));
    EXPECT_EQ(lB->x() - lA->x(), 54);
    EXPECT_EQ(lRect, EdgeRect::FromBounds(5, 6, 104, 20));

    // a row from right to left with a right margin of 10
    kvAlignControls({lA, lB}, 2, 12, lRect, 10);
    // With no visible control ahead, A is placed flush against the parent's width 300 less the
    // margin 10, and B 2 pixels to the left of A.
    EXPECT_EQ(lA->x(), 300 - 10 - 50);
    EXPECT_EQ(lB->x(), lA->x() - 2 - 50);

    // mode 9 behind an empty label keeps the label's left edge
    auto* lLabel = new QLabel(&lParent);
    lLabel->setGeometry(40, 10, 30, 15);
    kvAlignControls({lLabel, lB}, 4, 9, lRect);
    // The label's bottom edge 10+15 = 25 becomes B's bottom, so B's top is 25-20 = 5.
    EXPECT_EQ(lB->pos(), QPoint(40, 5));

    // nothing visible: empty rectangle
    lA->hide();
    lB->hide();
    lLabel->hide();
    kvAlignControls({lA, lB}, 4, 0, lRect);
    EXPECT_TRUE(lRect.IsEmpty());
}

TEST(ControlHelpers, BoundsAndPanels)
{
    QWidget lForm;
    auto* lPanel = new QWidget(&lForm);
    lPanel->setGeometry(7, 8, 10, 10);
    auto* lC1 = new QWidget(lPanel);
    auto* lC2 = new QWidget(lPanel);
    auto* lHiddenChild = new QWidget(lPanel);
    lC1->setGeometry(2, 3, 40, 10);
    lC2->setGeometry(20, 30, 5, 25);
    lHiddenChild->setGeometry(0, 0, 500, 500);
    lHiddenChild->hide();
    EXPECT_EQ(ChildrenMaxRect(lPanel), EdgeRect::FromBounds(7, 8, 42, 55));
    // The hidden 500-pixel child does not count: with margins 4 and 6 the panel becomes 46 by 61,
    // the visible children's furthest right edge 42 and bottom edge 55 plus the margins, and the
    // call returns true; a second call has nothing to change and returns false.
    EXPECT_TRUE(FitPanelToChildren(lPanel, 4, 6));
    EXPECT_EQ(lPanel->geometry(), QRect(7, 8, 46, 61));
    EXPECT_FALSE(FitPanelToChildren(lPanel, 4, 6));
    ExpectRaises([] { ChildrenMaxRect(nullptr); },
                 QStringLiteral("ChildrenMaxRect -> aControl = nil"));

    EdgeRect lRect;
    // The rectangle is given in the parent's coordinates, from C1's top left (2,3) to C2's bottom
    // right (42,55), and the hidden child is skipped; controls with different parents raise.
    BoundsFromControls({lC1, lC2, lHiddenChild}, lRect);
    EXPECT_EQ(lRect, (EdgeRect{2, 3, 42, 55}));
    ExpectRaises([&] { BoundsFromControls({lC1, lPanel}, lRect); },
                 QStringLiteral("BoundsFromControls -> Controls besitzen nicht den gleichen parent"));
}

TEST(ControlHelpers, PointInRectIncludesAllEdges)
{
    const EdgeRect lRect{10, 20, 30, 40};
    // All four edges count as inside, so (30,40) is a hit, while 31 to the right or 41 below is a
    // miss.
    EXPECT_TRUE(PointInRect({30, 40}, lRect));
    EXPECT_TRUE(PointInRect({10, 20}, lRect));
    EXPECT_TRUE(PointInRect({30, 25}, lRect));
    EXPECT_FALSE(PointInRect({31, 25}, lRect));
    EXPECT_FALSE(PointInRect({15, 41}, lRect));
    EXPECT_FALSE(PointInRect({9, 25}, lRect));
}

TEST(ControlHelpers, TabsAndHeaders)
{
    QTabWidget lTwo;
    lTwo.addTab(new QWidget, QStringLiteral("a"));
    lTwo.addTab(new QWidget, QStringLiteral("b"));
    HideTabsIfOnlyOne(&lTwo);
    EXPECT_FALSE(lTwo.tabBar()->isHidden());
    lTwo.setTabVisible(1, false);
    HideTabsIfOnlyOne(&lTwo);
    // One visible tab is left, so the bar is hidden; the widget also ends up with NoFocus, and the
    // hidden tab can still be made current by its index.
    EXPECT_TRUE(lTwo.tabBar()->isHidden());
    EXPECT_EQ(lTwo.focusPolicy(), Qt::NoFocus);
    lTwo.setCurrentIndex(1);
    EXPECT_EQ(lTwo.currentIndex(), 1);

    QStandardItemModel lModel(1, 3);
    QHeaderView lHeader(Qt::Horizontal);
    lHeader.setModel(&lModel);
    // Widths beyond the three sections are ignored, and a shorter list sets only the leading
    // sections and leaves the rest as they were.
    SetHeaderWidths(&lHeader, {40, 50, 60, 70});
    EXPECT_EQ(GetHeaderWidths(&lHeader), (QList<int>{40, 50, 60}));
    SetHeaderWidths(&lHeader, {45});
    EXPECT_EQ(GetHeaderWidths(&lHeader), (QList<int>{45, 50, 60}));
}

TEST(ControlHelpers, ParentColour)
{
    QWidget lParent;
    QPalette lParentPalette = lParent.palette();
    lParentPalette.setColor(QPalette::Window, Qt::yellow);
    lParent.setPalette(lParentPalette);
    auto* lChild = new QLabel(&lParent);
    QPalette lOwn = lChild->palette();
    lOwn.setColor(QPalette::Window, Qt::blue);
    lChild->setPalette(lOwn);
    lChild->setAutoFillBackground(true);
    // The child's own Window colour gives way to the parent's yellow, and background filling is
    // switched off, so the child paints no background of its own.
    SetParentColorAndBackground(lChild);
    EXPECT_EQ(lChild->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_FALSE(lChild->autoFillBackground());
}
