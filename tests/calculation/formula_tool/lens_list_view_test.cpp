// The lens list of the formula pages: sorting by column (the manufacturer's
// sort order as a number), marks that survive a reload of the same lenses,
// the column layout text the pages share, and the room the list takes
// beside a price table.
#include "calculation/formula_tool/lens_list_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QSplitter>
#include <QToolTip>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a list row holding only the three fields the columns here show.
LensListRow Row(const QString& aCode, const QString& aName, int aSort)
{
    LensListRow lRow;
    lRow.EdvCode = aCode;
    lRow.Bezeichnung = aName;
    lRow.HerstellerSortierung = aSort;
    return lRow;
}

QStringList Codes(const LensListModel& aModel)
{
    QStringList lCodes;
    for (const LensListRow& lRow : aModel.Rows())
        lCodes.append(lRow.EdvCode);
    return lCodes;
}

// Fixture: three lenses loaded out of order, with codes in mixed case and sort numbers whose text
// order differs from their number order.
class LensListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fView.SetColumns({LensListColumn::EdvCode, LensListColumn::Bezeichnung, LensListColumn::Herstellersortierung},
                         {u"EDV-Code"_s, u"Bezeichnung"_s, u"Herstellersortierung"_s});
        fView.resize(400, 300);
        fView.LoadRows({Row(u"C"_s, u"beta"_s, 10), Row(u"a"_s, u"Gamma"_s, 9), Row(u"B"_s, u"Alpha"_s, 100)});
    }
    LensListView fView;
};

} // namespace

TEST_F(LensListViewTest, SortsByCodeFirstThenByTheClickedColumn)
{
    // Loading sorts by code without case: a, B, C.
    EXPECT_EQ(Codes(*fView.Model()), (QStringList{u"a"_s, u"B"_s, u"C"_s})) << "rebuilt in code order";
    fView.sortByColumn(2, Qt::AscendingOrder);
    // Compared as text, "10" < "100" < "9". Compared as numbers the order is a (9), C (10), B
    // (100).
    EXPECT_EQ(Codes(*fView.Model()), (QStringList{u"a"_s, u"C"_s, u"B"_s})) << "9 < 10 < 100 as numbers";
    fView.sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(Codes(*fView.Model()), (QStringList{u"B"_s, u"C"_s, u"a"_s}));
    fView.sortByColumn(1, Qt::AscendingOrder);
    // The names sort without case: Alpha (B), beta (C), Gamma (a).
    EXPECT_EQ(Codes(*fView.Model()), (QStringList{u"B"_s, u"C"_s, u"a"_s})) << "Alpha, beta, Gamma";
}

TEST_F(LensListViewTest, SameLensesKeepMarksOtherLensesStartAfresh)
{
    fView.SetMultiSelect(true);
    // Marks rows 2 and 0, which are C and a in code order.
    fView.selectionModel()->select(fView.Model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fView.selectionModel()->select(fView.Model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Marked codes come back in list order, not in the order they were marked.
    EXPECT_EQ(fView.MarkedCodes(), (QStringList{u"a"_s, u"C"_s}));
    // The row's selected field mirrors the selection model.
    EXPECT_TRUE(fView.Model()->Rows()[2].selected);

    LensListRow lRenamed = Row(u"A"_s, u"Gamma neu"_s, 9);
    // The same lenses again, with the code case and GL "a"'s name changed. The marks follow the
    // codes, and the rows take the new data.
    fView.LoadRows({Row(u"B"_s, u"Alpha"_s, 100), lRenamed, Row(u"c"_s, u"beta"_s, 10)});
    EXPECT_EQ(fView.MarkedCodes(), (QStringList{u"A"_s, u"c"_s})) << "codes compared without case";
    EXPECT_EQ(fView.Model()->Rows()[0].Bezeichnung, u"Gamma neu"_s);

    // A different set of lenses starts without marks.
    fView.LoadRows({Row(u"B"_s, u"Alpha"_s, 100)});
    EXPECT_TRUE(fView.MarkedCodes().isEmpty());
    fView.LoadRows({});
    EXPECT_EQ(fView.Model()->rowCount(), 0);
    // An empty load leaves no current lens.
    EXPECT_EQ(fView.CurrentCode(), QString());
}

TEST_F(LensListViewTest, CurrentLensByCode)
{
    fView.SetCurrentCode(u"b"_s);
    // Lookup ignores case, but the stored spelling "B" is returned.
    EXPECT_EQ(fView.CurrentCode(), u"B"_s);
    // An unknown code clears the current lens instead of keeping the old one.
    fView.SetCurrentCode(u"ZZ"_s);
    EXPECT_EQ(fView.CurrentCode(), QString());
}

TEST_F(LensListViewTest, ColumnLayoutTextCarriesWidthsAndOrderWithoutEcho)
{
    int lReported = 0;
    fView.OnColSizePosChanged = [&](QObject*) { ++lReported; };
    fView.horizontalHeader()->resizeSection(1, 177);
    fView.horizontalHeader()->moveSection(2, 0);
    // One resize and one move give exactly one report each.
    EXPECT_EQ(lReported, 2);

    LensListView lOther;
    lOther.SetColumns({LensListColumn::EdvCode, LensListColumn::Bezeichnung, LensListColumn::Herstellersortierung},
                      {u"EDV-Code"_s, u"Bezeichnung"_s, u"Herstellersortierung"_s});
    int lOtherReported = 0;
    lOther.OnColSizePosChanged = [&](QObject*) { ++lOtherReported; };
    // Applying another view's layout text gives the same widths and order without firing
    // OnColSizePosChanged.
    lOther.SetIniHeaderData(fView.IniHeaderData());
    EXPECT_EQ(lOtherReported, 0) << "an applied layout is not reported back";
    EXPECT_EQ(lOther.horizontalHeader()->sectionSize(1), 177);
    EXPECT_EQ(lOther.horizontalHeader()->visualIndex(2), 0);
    EXPECT_EQ(lOther.IniHeaderData(), fView.IniHeaderData());
}

TEST_F(LensListViewTest, LayoutTextHasTheFormOfTheStoredListLayouts)
{
    fView.horizontalHeader()->resizeSection(0, 60);
    fView.horizontalHeader()->resizeSection(1, 120);
    fView.horizontalHeader()->resizeSection(2, 80);
    // Each pair is a 1-based column number and its width, in visual order. After ";" comes a
    // second row, empty here, and "$0$u" closes the text while no column has been clicked for
    // sorting.
    EXPECT_EQ(fView.IniHeaderData(), u"1:60,2:120,3:80;$0$u"_s);

    // A stored layout: third column first, sorted downwards by it; a second
    // row of the text follows the first; unknown columns are ignored.
    fView.SetIniHeaderData(u"3:90,1:70;2:150,9:10$3$d"_s);
    // The visual order read is 3, 1, 2, so visual 0 is logical column 2 and visual 1 is logical
    // column 0. Column 9 does not exist and is skipped.
    EXPECT_EQ(fView.horizontalHeader()->logicalIndex(0), 2);
    EXPECT_EQ(fView.horizontalHeader()->logicalIndex(1), 0);
    EXPECT_EQ(fView.horizontalHeader()->sectionSize(1), 150);
    // "$3$d" sorts by the third column downwards: B (100), C (10), a (9).
    EXPECT_EQ(Codes(*fView.Model()), (QStringList{u"B"_s, u"C"_s, u"a"_s})) << "100, 10, 9";
    // A stored width narrower than the column's title gives way to the
    // title (no title is cut).
    const int lThird = std::max(90, fView.horizontalHeader()->sectionSizeHint(2));
    // The header's size hint is the title's width, so each stored width is raised to at least
    // that.
    const int lFirst = std::max(70, fView.horizontalHeader()->sectionSizeHint(0));
    const QString lStored = u"3:%1,1:%2,2:150;$3$d"_s.arg(lThird).arg(lFirst);
    EXPECT_EQ(fView.IniHeaderData(), lStored);
    // Text that cannot be parsed leaves widths, order, sort and layout text as they were.
    fView.SetIniHeaderData(u"kaputt"_s);
    EXPECT_EQ(fView.IniHeaderData(), lStored) << "an unreadable text changes nothing";
}

TEST_F(LensListViewTest, ListBesideAPriceTableTakesTheRoomInTurn)
{
    // The room goes to the table's columns up to the selling price, the
    // list's codes, the rest of the table (its names shortened), the list's
    // names, the table whole, and further list columns within a third.
    QSplitter lSplitter(Qt::Horizontal);
    // The list is the splitter's first pane and a plain widget the second, so sizes().value(0) is
    // the list's width.
    auto* lList = new LensListView(&lSplitter);
    lList->SetColumns({LensListColumn::EdvCode, LensListColumn::Bezeichnung, LensListColumn::Herstellersortierung},
                      {u"EDV-Code"_s, u"Bezeichnung"_s, u"Herstellersortierung"_s});
    lList->LoadRows({Row(u"C"_s, u"beta"_s, 10), Row(u"a"_s, u"Gamma Gleitsicht lang"_s, 9)});
    new QWidget(&lSplitter);
    lSplitter.setStretchFactor(1, 1);
    auto* lKeeper = new SplitterWidthKeeper(&lSplitter, lList);
    // The table's three widths: up to the selling price 400, shortened names 450, whole 500.
    const SplitterWidthKeeper::PaneNeed lNeed{400, 450, 500};
    lKeeper->SetSecondPaneNeed([&] { return lNeed; });
    // The two measures the list grows between. The asserts below check they are far enough apart,
    // and wider than the list's minimum, for every case to be distinct.
    const int lCodes = lList->WidthForColumns(0, 1);
    const int lNames = lList->WidthForColumns(0);
    ASSERT_GT(lNames - lCodes, 20);
    ASSERT_LT(lList->minimumSizeHint().width(), lCodes - 10);
    const struct {
        int Room;
        int List;
        const char* Why;
    } lCases[] = {
        {400 + lCodes - 10, lCodes - 10, "the essential columns before the codes"},
        {400 + lCodes + 20, lCodes, "the codes before the rest of the table"},
        {450 + lCodes + 10, lCodes + 10, "the rest of the table before the names"},
        {450 + lNames + 20, lNames, "the names before the table's names whole"},
        {500 + lNames + 20, lNames, "the table whole before further columns"},
        {3000, lList->WidthForColumns(1000), "further columns within a third"},
    };
    lSplitter.show();
    for (const auto& c : lCases) {
        // The handle width is added so that Room is exactly the sum of the two panes. For example,
        // the first case leaves 400 for the table and lCodes - 10 for the list.
        lSplitter.resize(c.Room + lSplitter.handleWidth(), 300);
        // Lets the resize events reach the keeper before the sizes are read.
        QApplication::processEvents();
        EXPECT_EQ(lSplitter.sizes().value(0), c.List) << c.Why;
    }
}

TEST_F(LensListViewTest, NameTheViewCutsShortShowsWholeAsToolTip)
{
    LensListView lView;
    lView.SetColumns({LensListColumn::EdvCode, LensListColumn::Bezeichnung, LensListColumn::Herstellersortierung},
                     {u"EDV-Code"_s, u"Bezeichnung"_s, u"Herstellersortierung"_s});
    const QString lLong = u"Gleitsicht Start 1.74 Kanal 18 mm"_s;
    lView.LoadRows({Row(u"a"_s, lLong, 1), Row(u"b"_s, u"Alpha"_s, 2)});
    // Wide enough for every column, so even the long name fits.
    lView.resize(lView.WidthForColumns(0), 300);
    lView.show();
    QApplication::processEvents();
    // Puts a "-" tip up first, then sends a tooltip event to the name cell. If the view shows no
    // tip, the placeholder stays, and the lambda turns that into an empty text.
    const auto lTip = [&](int aRow) {
        // A tip hidden goes after a delay: a placeholder tip shows first, and
        // stays where the cell shows none.
        const QPoint lAt = lView.visualRect(lView.Model()->index(aRow, 1)).topLeft() + QPoint(4, 4);
        QHelpEvent lEvent(QEvent::ToolTip, lAt, lView.viewport()->mapToGlobal(lAt));
        QToolTip::showText(lEvent.globalPos(), u"-"_s, lView.viewport());
        QApplication::sendEvent(lView.viewport(), &lEvent);
        return QToolTip::text() == u"-"_s ? QString() : QToolTip::text();
    };
    EXPECT_EQ(lTip(0), QString()) << "the name shows whole";
    // The view ends inside the names column.
    const int lNameLeft = lView.horizontalHeader()->sectionViewportPosition(1);
    // The width outside the viewport (frame and scroll bar) is kept, and the viewport then ends 60
    // pixels into the names column, cutting the long name but not "Alpha".
    lView.resize(lView.width() - lView.viewport()->width() + lNameLeft + 60, 300);
    QApplication::processEvents();
    EXPECT_EQ(lTip(0), lLong);
    EXPECT_EQ(lTip(1), QString()) << "a short name shows whole";
    QToolTip::hideText();
}
