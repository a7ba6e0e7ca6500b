// Tabs in several rows: every tab whole as a button, wrapped to the width,
// the buttons following the tabs and the current page; one scrolling row
// when multi-row is off. And the layout check on tab rows and forms.
#include "base/controls/layout_check.h"
#include "base/controls/multi_row_tab_widget.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct TabWindow {
    TabWindow()
    {
        Window.setObjectName(u"Window"_s);
        auto* l = new QVBoxLayout(&Window);
        Tabs = new MultiRowTabWidget(&Window);
        Tabs->setObjectName(u"PageControl"_s);
        l->addWidget(Tabs->TabRows());
        l->addWidget(Tabs, 1);
        for (int i = 0; i < 12; ++i)
            Tabs->addTab(new QWidget, u"Kunststoffgläser Gruppe %1"_s.arg(i));
        Window.resize(600, 400);
    }
    QList<QToolButton*> Buttons() const { return Tabs->TabRows()->findChildren<QToolButton*>(); }

    QWidget Window;
    MultiRowTabWidget* Tabs;
};

} // namespace

TEST(MultiRowTabWidget, ShowsEveryTabWholeInRowsAndFollowsTheTabs)
{
    TabWindow w;
    w.Tabs->SetMultiRow(true);
    w.Window.show();
    QApplication::processEvents();
    EXPECT_EQ(w.Tabs->TabRows()->objectName(), u"PageControlTabRows"_s);
    EXPECT_TRUE(w.Tabs->TabRows()->isVisible());
    EXPECT_FALSE(w.Tabs->tabBar()->isVisible());
    ASSERT_EQ(w.Buttons().size(), 12);
    // Several rows, each button inside the window and as wide as its text.
    QSet<int> lRows;
    for (QToolButton* b : w.Buttons()) {
        lRows.insert(b->y());
        EXPECT_LE(b->geometry().right(), w.Tabs->TabRows()->width());
        EXPECT_GE(b->width(), b->sizeHint().width());
    }
    EXPECT_GT(lRows.size(), 1);
    EXPECT_LE(w.Tabs->TabRows()->y() + w.Tabs->TabRows()->height(), w.Tabs->y());
    EXPECT_TRUE(LayoutFaultTexts(&w.Window).isEmpty()) << LayoutFaultTexts(&w.Window).join(u'\n').toStdString();

    // A button chooses its page; the current page presses its button.
    w.Buttons()[5]->click();
    EXPECT_EQ(w.Tabs->currentIndex(), 5);
    w.Tabs->setCurrentIndex(7);
    EXPECT_TRUE(w.Buttons()[7]->isChecked());
    EXPECT_FALSE(w.Buttons()[5]->isChecked());

    // Tabs removed, renamed and added.
    w.Tabs->removeTab(0);
    w.Tabs->setTabText(0, u"Neu"_s);
    w.Tabs->addTab(new QWidget, u"Zuletzt"_s);
    QApplication::processEvents();
    ASSERT_EQ(w.Buttons().size(), 12);
    EXPECT_EQ(w.Buttons()[0]->text(), u"Neu"_s);
    EXPECT_EQ(w.Buttons()[11]->text(), u"Zuletzt"_s);

    // Hidden with the tab widget.
    w.Tabs->hide();
    EXPECT_FALSE(w.Tabs->TabRows()->isVisible());
    w.Tabs->show();
    EXPECT_TRUE(w.Tabs->TabRows()->isVisible());
}

TEST(MultiRowTabWidget, OneScrollingRowWhenMultiRowIsOff)
{
    TabWindow w;
    w.Tabs->SetMultiRow(true);
    w.Tabs->SetMultiRow(false);
    w.Window.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.Tabs->TabRows()->isVisible());
    EXPECT_TRUE(w.Tabs->tabBar()->isVisible());
}

TEST(LayoutCheck, FindsValuesOffTheirCaptionsAndCutTexts)
{
    QWidget lWindow;
    lWindow.setObjectName(u"Window"_s);
    auto* l = new QVBoxLayout(&lWindow);
    // A form: caption beside value.
    auto* lForm = new QFormLayout;
    auto* lGood = new QLineEdit(&lWindow);
    lGood->setObjectName(u"EdGood"_s);
    lForm->addRow(u"Bonus %"_s, lGood);
    l->addLayout(lForm);
    // A value below its caption.
    auto* lCaption = new QLabel(u"Index"_s, &lWindow);
    auto* lBelow = new QLineEdit(&lWindow);
    lBelow->setObjectName(u"EdBelow"_s);
    lCaption->setBuddy(lBelow);
    l->addWidget(lCaption);
    l->addWidget(lBelow);
    // A caption cut short.
    auto* lCut = new QLabel(u"Logistikzuschlag Nettogläser"_s, &lWindow);
    lCut->setObjectName(u"LabCut"_s);
    lCut->setFixedWidth(30);
    l->addWidget(lCut);
    lWindow.show();
    QApplication::processEvents();

    const QStringList lFaults = LayoutFaultTexts(&lWindow);
    const QString lAll = lFaults.join(u'\n');
    EXPECT_TRUE(lAll.contains(u"caption: Window/EdBelow"_s)) << lAll.toStdString();
    EXPECT_TRUE(lAll.contains(u"cut: Window/LabCut"_s)) << lAll.toStdString();
    EXPECT_FALSE(lAll.contains(u"EdGood"_s)) << lAll.toStdString();
    EXPECT_EQ(lFaults.size(), 2) << lAll.toStdString();
}
