// The layout check's findings about views and captions, each on a small
// window built twice: once with the fault (the finding is there) and once
// laid out soundly (no finding at all).
#include "base/controls/layout_check.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Three columns of 150 pixels each, 450 in all; the vertical header is hidden so the first column
// starts at the view's left. Cell (r, c) holds r * 3 + c, so row 2, column 1 reads "7".
QTableWidget* NewWorkTable(QWidget* aParent, int aRows)
{
    auto* lTable = new QTableWidget(aRows, 3, aParent);
    lTable->setObjectName(u"Table"_s);
    lTable->setHorizontalHeaderLabels({u"Pos-Nr."_s, u"Min"_s, u"eig. Wert"_s});
    lTable->verticalHeader()->hide();
    for (int r = 0; r < aRows; ++r)
        for (int c = 0; c < 3; ++c)
            lTable->setItem(r, c, new QTableWidgetItem(QString::number(r * 3 + c)));
    for (int c = 0; c < 3; ++c)
        lTable->setColumnWidth(c, 150);
    return lTable;
}

// One scenario for the check: a name for the trace, a builder that lays out the window both ways,
// and the prefix of the expected finding. An empty Finding means even the faulty window must give
// no finding.
struct CheckCase {
    const char* Name;
    // Builds the window's content, with the fault when aFaulty.
    std::function<void(QWidget& aWindow, bool aFaulty)> Build;
    QString Finding;  // the start of the finding the faulty window gives
};

const CheckCase kCases[] = {
    {"an input column beyond a table's view",
     [](QWidget& w, bool aFaulty) {
         auto* l = new QVBoxLayout(&w);
         l->addWidget(NewWorkTable(&w, 3));
         // 450 pixels of columns don't fit into a 340-wide window, so the third column, starting
         // at 300, lies beyond the view; 560 leaves room for all three.
         w.setFixedSize(aFaulty ? 340 : 560, 200);
     },
     u"scrolled: Window/Table: column \"eig. Wert\""_s},
    {"a read-only column beyond a table's view is left to scrolling",
     [](QWidget& w, bool aFaulty) {
         auto* l = new QVBoxLayout(&w);
         QTableWidget* lTable = NewWorkTable(&w, 3);
         // Without edit triggers the table is read-only. Its empty Finding expects silence even at
         // 260 wide, where the columns run out of view.
         lTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
         l->addWidget(lTable);
         w.setFixedSize(aFaulty ? 260 : 360, 200);
     },
     QString()},
    {"an input of a scroll area's rows beyond its view",
     [](QWidget& w, bool aFaulty) {
         auto* l = new QVBoxLayout(&w);
         auto* lArea = new QScrollArea(&w);
         lArea->setObjectName(u"Area"_s);
         lArea->setWidgetResizable(true);
         auto* lRow = new QWidget(lArea);
         auto* r = new QHBoxLayout(lRow);
         auto* lDesignation = new QLabel(u"Sph/Tor, Gruppe 0-2, Einst."_s, lRow);
         // The 300-pixel label plus the 60-pixel edit need over 360 pixels, so at 250 the edit
         // lies beyond the area's view while at 500 it fits.
         lDesignation->setFixedWidth(300);
         r->addWidget(lDesignation);
         auto* lOwn = new QLineEdit(lRow);
         lOwn->setObjectName(u"EdOwnValue"_s);
         lOwn->setFixedWidth(60);
         r->addWidget(lOwn);
         lArea->setWidget(lRow);
         l->addWidget(lArea);
         w.setFixedSize(aFaulty ? 250 : 500, 120);
     },
     u"scrolled: Window/Area: "_s},
    {"a caption far above the list it names",
     [](QWidget& w, bool aFaulty) {
         auto* l = new QVBoxLayout(&w);
         auto* lCaption = new QLabel(u"Aktionsgläser"_s, &w);
         lCaption->setObjectName(u"LabCaption"_s);
         l->addWidget(lCaption);
         // Only the faulty build pushes the list 80 pixels below its caption.
         if (aFaulty)
             l->addSpacing(80);
         auto* lList = new QListWidget(&w);
         lList->setObjectName(u"List"_s);
         l->addWidget(lList, 1);
         w.setFixedSize(300, 300);
     },
     u"caption: Window/LabCaption: \"Aktionsgläser\" stands"_s},
    {"a head row over a grid: a head whose column starts further down needs a neighbour over its own input",
     [](QWidget& w, bool aFaulty) {
         // The sound build adds a head "Sph" 2 pixels above its own edit. The head "R" needs such
         // a neighbour because its combo starts 64 pixels below it (26 to 90).
         if (!aFaulty) {
             auto* lSph = new QLabel(u"Sph"_s, &w);
             lSph->setGeometry(10, 10, 60, 16);
             auto* lSphEdit = new QLineEdit(&w);
             lSphEdit->setGeometry(10, 28, 60, 22);
         }
         auto* lHead = new QLabel(u"R"_s, &w);
         lHead->setObjectName(u"LabR"_s);
         lHead->setGeometry(100, 10, 60, 16);
         auto* lPrice = new QComboBox(&w);
         lPrice->setGeometry(100, 90, 160, 22);
         // A value, not a caption, however far above the next button.
         auto* lSum = new QLabel(u"0,00"_s, &w);
         lSum->setGeometry(280, 10, 60, 16);
         auto* lButton = new QPushButton(u"→"_s, &w);
         lButton->setGeometry(280, 150, 30, 22);
         w.setFixedSize(360, 200);
     },
     u"caption: Window/LabR: \"R\" stands"_s},
    {"an item text wider than its list",
     [](QWidget& w, bool aFaulty) {
         auto* l = new QVBoxLayout(&w);
         auto* lList = new QListWidget(&w);
         lList->setObjectName(u"List"_s);
         lList->addItems({u"EK5001"_s, u"Einstärken Premium Silikat 1.8 Blue"_s});
         l->addWidget(lList);
         // "EK5001" fits either way; the long item text needs more than the 120-pixel window
         // gives.
         w.setFixedSize(aFaulty ? 120 : 400, 200);
     },
     u"cut: Window/List: an item: \"Einstärken Premium Silikat 1.8 Blue\""_s},
    {"an item text of a late row wider than its column",
     [](QWidget& w, bool aFaulty) {
         auto* l = new QVBoxLayout(&w);
         auto* lTable = new QTableWidget(200, 1, &w);
         lTable->setObjectName(u"Table"_s);
         lTable->setHorizontalHeaderLabels({u"Bezeichnung"_s});
         lTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
         // Row 150 lies far below the 200-pixel window, so the check has to look at rows outside
         // the view; 100 pixels cut its text, 300 do not.
         for (int r = 0; r < 200; ++r)
             lTable->setItem(r, 0, new QTableWidgetItem(r == 150 ? u"Gleitsicht Individual Silikat 1.8"_s
                                                                 : u"BK%1"_s.arg(r)));
         lTable->setColumnWidth(0, aFaulty ? 100 : 300);
         l->addWidget(lTable);
         w.setFixedSize(400, 200);
     },
     u"cut: Window/Table: column \"Bezeichnung\": \"Gleitsicht Individual Silikat 1.8\""_s},
};

} // namespace

// Each case is built faulty and sound in a fresh window named "Window", which is why every
// expected finding starts with a path under "Window/".
TEST(LayoutCheck, FindsViewsAndCaptionsThatHideWhatTheUserNeeds)
{
    for (const CheckCase& c : kCases)
        for (const bool lFaulty : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (lFaulty ? ", faulty" : ", sound"));
            QWidget lWindow;
            lWindow.setObjectName(u"Window"_s);
            c.Build(lWindow, lFaulty);
            // Showing the window and running pending events lets the layouts assign their geometry
            // before LayoutFaultTexts reads it.
            lWindow.show();
            QApplication::processEvents();
            const QStringList lFaults = LayoutFaultTexts(&lWindow);
            const std::string lAll = lFaults.join(u'\n').toStdString();
            if (lFaulty && !c.Finding.isEmpty()) {
                // ASSERT_EQ returns from the whole test on failure, so a wrong finding count also
                // ends the remaining cases; the joined findings are printed with each failure.
                ASSERT_EQ(lFaults.size(), 1) << lAll;
                EXPECT_TRUE(lFaults.first().startsWith(c.Finding)) << lAll;
            } else {
                EXPECT_TRUE(lFaults.isEmpty()) << lAll;
            }
        }
}
