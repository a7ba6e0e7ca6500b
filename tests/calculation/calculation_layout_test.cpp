// The calculation screens as a user sees them: every variant of the
// calculation page, every page of its tabs, and the dialogs of the
// calculation side, shown on the demo document in a window of 1600 x 1000
// (maximized) and at the main window's default size, are checked by the
// layout check: values beside and right of their captions, captions right
// above the lists they name, no cut texts, item texts, tab captions or
// column titles, no input behind a sideways scroll, no rows spread apart, no
// dialog larger than the screen. The price table of a chosen lens shows its
// columns without a sideways scroll (at least up to the selling price on a
// small screen), and a width the user chose outlasts the measured ones.
//
// The screen is one of 1600 x 1000 pixels, as the users' is (the offscreen
// platform's own is 800 x 600): the platform is told so before the test
// program starts its application, which makes it the screen of every test of
// this program.
#include "base/controls/layout_check.h"
#include "base/number_format.h"
#include "base/texts/language_types.h"
#include "calculation/formula_tool/formula_tool_main.h"
#include "calculation/formula_tool/help_dialogs.h"
#include "calculation/formula_tool/hkkb_simple_detail.h"
#include "calculation/formula_tool/lens_price_table_model.h"
#include "calculation/formula_tool/price_preset_dialogs.h"
#include "calculation/formula_tool/wizard_form.h"
#include "calculation/formula_tool_calculation_frame.h"
#include "calculation/simple_calculation_frame.h"
#include "calculation/swiss_calculation_frame.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/root/designer_base_object.h"
#include "settings/viewer_ini.h"
#include "support/named_child.h"

#include <QApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const bool kWideScreen = [] {
    const QByteArray lPlatform = qgetenv("QT_QPA_PLATFORM");
    if (!lPlatform.isEmpty() && lPlatform != "offscreen")
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LPL_FIXTURE_DIR "/screen_1600x1000.json");
    return true;
}();

// The calculation page's room in a maximized window and in the main
// window's default size.
const QSize kSizes[] = {QSize(1600, 1000), QSize(1276, 745)};

class CalculationLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        ASSERT_TRUE(fData.isValid());
        DemoDocumentOptions lOptions;
        lOptions.PricePages = 1;
        const QString lFile = fDir.filePath(u"demo.kvg"_s);
        BuildDemoDocument(lOptions, lFile);
        ASSERT_TRUE(fDoc.open(lFile));
    }
    void TearDown() override { NumberFormat::SetDisplay(NumberFormat()); }

    // Shows the page, made and filled, alone in aWindow at aSize.
    static void ShowPage(QWidget& aWindow, TFrameKalkulationTemplate& aPage, QSize aSize)
    {
        aWindow.setObjectName(u"Window"_s);
        auto* lLayout = new QVBoxLayout(&aWindow);
        lLayout->setContentsMargins(0, 0, 0, 0);
        lLayout->addWidget(&aPage);
        aPage.DoCreate();
        aPage.SetLanguage();
        aPage.LoadData();
        aWindow.resize(aSize);
        aWindow.show();
        QApplication::processEvents();
    }

    // Shows the page in a window of aSize and checks it with all its tabs.
    QStringList PageFaults(TFrameKalkulationTemplate& aPage, QSize aSize)
    {
        QWidget lWindow;
        ShowPage(lWindow, aPage, aSize);
        const QStringList lFaults = LayoutFaultTextsAllPages(&aPage);
        aPage.setParent(nullptr);
        return lFaults;
    }

    // Shows the dialog at its own size and checks it with all its tabs.
    static QStringList DialogFaults(QWidget& aDialog)
    {
        aDialog.show();
        QApplication::processEvents();
        const QStringList lFaults = LayoutFaultTextsAllPages(&aDialog);
        aDialog.hide();
        return lFaults;
    }

    QTemporaryDir fDir;
    QTemporaryDir fData;
    PriceListDocument fDoc;
};

std::string Lines(const QStringList& aFaults)
{
    return aFaults.join(u'\n').toStdString();
}

// Selects the pages of every tab widget on the way to aWidget.
void ShowTabsOf(QWidget* aWidget)
{
    for (QWidget* w = aWidget; w->parentWidget() != nullptr; w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
            t != nullptr && qobject_cast<QStackedWidget*>(w->parentWidget()) != nullptr)
            t->setCurrentWidget(w);
    QApplication::processEvents();
}

// How many columns of aTable, from the left, lie within its view with their
// titles whole (a title of two lines by its wider line).
int ColumnsShownWhole(const QTableView& aTable)
{
    const QHeaderView* lHeader = aTable.horizontalHeader();
    const int lMargin = lHeader->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, lHeader);
    int lShown = 0;
    for (int lVisual = 0; lVisual < lHeader->count(); ++lVisual) {
        const int lLogical = lHeader->logicalIndex(lVisual);
        const QString lTitle = aTable.model()->headerData(lLogical, Qt::Horizontal).toString();
        const int lLeft = lHeader->sectionViewportPosition(lLogical);
        const int lWidth = lHeader->sectionSize(lLogical);
        if (lLeft < 0 || lLeft + lWidth > aTable.viewport()->width()
            || lWidth < lHeader->fontMetrics().size(0, lTitle).width() + 2 * lMargin)
            break;
        ++lShown;
    }
    return lShown;
}

// "title: left+width" of every column, and the view's width.
std::string ColumnLayout(const QTableView& aTable)
{
    const QHeaderView* lHeader = aTable.horizontalHeader();
    QStringList lColumns;
    for (int c = 0; c < lHeader->count(); ++c)
        lColumns << u"%1: %2+%3"_s.arg(aTable.model()->headerData(c, Qt::Horizontal).toString().replace(u'\n', u' '))
                        .arg(lHeader->sectionViewportPosition(c))
                        .arg(lHeader->sectionSize(c));
    return (lColumns.join(u", "_s) + u"; view %1"_s.arg(aTable.viewport()->width())).toStdString();
}

} // namespace

TEST_F(CalculationLayout, EveryVariantOfTheCalculationPageLaysOutAtBothSizes)
{
    const struct {
        const char* Name;
        std::function<std::unique_ptr<TFrameKalkulationTemplate>(TVyn6ViewerIni&)> Page;
    } lVariants[] = {
        {"simple",
         [this](TVyn6ViewerIni& aIni) -> std::unique_ptr<TFrameKalkulationTemplate> {
             return std::make_unique<TFrameKalkulationEinfach>(aIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                                               CalculationDocumentSettings{});
         }},
        {"swiss",
         [this](TVyn6ViewerIni& aIni) -> std::unique_ptr<TFrameKalkulationTemplate> {
             return std::make_unique<TFrameKalkulationCH2>(aIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                                           CalculationDocumentSettings{});
         }},
        {"formula tool",
         [this](TVyn6ViewerIni& aIni) -> std::unique_ptr<TFrameKalkulationTemplate> {
             return std::make_unique<TFrameKalkulationFormelTool>(aIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                                                 &DocumentAccess::root(fDoc).FormelvorgabenList());
         }},
    };
    for (const auto& v : lVariants)
        for (const QSize lSize : kSizes) {
            SCOPED_TRACE(std::string(v.Name) + " at " + std::to_string(lSize.width()));
            TVyn6ViewerIni lIni(fData.path());
            std::unique_ptr<TFrameKalkulationTemplate> lPage = v.Page(lIni);
            const QStringList lFaults = PageFaults(*lPage, lSize);
            EXPECT_TRUE(lFaults.isEmpty()) << Lines(lFaults);
        }
}

TEST_F(CalculationLayout, FormulaToolPageFitsTheRoomOfASmallScreen)
{
    // The main window fits a screen of 1024 x 768: its calculation page asks
    // for no more than 1000 pixels whichever tab is shown, and in the room
    // the window gives it there (1024 x 705) the button rows of the formula
    // pages go on in a further row rather than cut a caption, in German and
    // in French.
    for (const TkvLanguageType lLanguage : {kvLtDe, kvLtFr}) {
        SCOPED_TRACE(int(lLanguage));
        GlobalActiveLanguage = lLanguage;
        TVyn6ViewerIni lIni(fData.path());
        QWidget lWindow;
        TFrameKalkulationFormelTool lPage(lIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                          &DocumentAccess::root(fDoc).FormelvorgabenList());
        ShowPage(lWindow, lPage, QSize(1024, 705));
        EXPECT_LE(lPage.minimumSizeHint().width(), 1000);
        const QStringList lFaults = LayoutFaultTextsAllPages(&lPage);
        EXPECT_TRUE(lFaults.isEmpty()) << Lines(lFaults);
        // The coating page's buttons take two rows, the lens page's one.
        auto* lMainTabs = testsupport::named<QTabWidget>(lPage, "PageControlHf");
        const struct {
            const char* Tab;
            const char* Page;
            int Rows;
        } lRows[] = {{"TsKalkulationGlas", "FrameFormelGlaspreisPBAuswahl", 1},
                     {"TsKalkulationBeschichtungen", "FrameFormelBeschichtungspreisPBAuswahl", 2}};
        for (const auto& r : lRows) {
            SCOPED_TRACE(r.Tab);
            lMainTabs->setCurrentWidget(testsupport::named<QWidget>(lPage, r.Tab));
            QApplication::processEvents();
            auto* lPanel = testsupport::named<QWidget>(*testsupport::named<QWidget>(lPage, r.Page), "PanelButtons");
            QSet<int> lRowMiddles;
            for (const QWidget* c : lPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisible()) {
                    lRowMiddles.insert(c->geometry().center().y());
                    EXPECT_TRUE(lPanel->rect().contains(c->geometry())) << c->objectName().toStdString();
                }
            EXPECT_EQ(lRowMiddles.size(), r.Rows);
        }
        lPage.setParent(nullptr);
    }
    GlobalActiveLanguage = kvLtDe;
}

TEST_F(CalculationLayout, AllLensesListKeepsTheNamesWholeBesideAChosenLens)
{
    // A chosen lens opens its formula and prices beside the list: the list
    // gives up room, but not its lenses' names.
    for (const QSize lSize : kSizes) {
        SCOPED_TRACE(lSize.width());
        TVyn6ViewerIni lIni(fData.path());
        QWidget lWindow;
        TFrameKalkulationFormelTool lPage(lIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                          &DocumentAccess::root(fDoc).FormelvorgabenList());
        ShowPage(lWindow, lPage, lSize);
        auto* lMainTabs = testsupport::named<QTabWidget>(lPage, "PageControlHf");
        lMainTabs->setCurrentWidget(testsupport::named<QWidget>(lPage, "TsKalkulationGlas"));
        QApplication::processEvents();
        auto* lFrame = testsupport::named<QWidget>(lPage, "FrameAlleGlaeser");
        ShowTabsOf(lFrame);
        auto* lList = testsupport::named<QTableView>(*lFrame, "ListGlaeser");
        lList->selectRow(3);
        QApplication::processEvents();
        ASSERT_TRUE(testsupport::named<QWidget>(*lFrame, "PanelFormeltypGlaspreis")->isVisible());
        EXPECT_LT(lList->width(), lFrame->width() / 2);
        const QStringList lFaults = LayoutFaultTexts(lFrame);
        EXPECT_TRUE(lFaults.isEmpty()) << Lines(lFaults);
    }
}

TEST_F(CalculationLayout, PriceTableOfAChosenLensShowsItsColumnsUpToTheSellingPrice)
{
    // A lens chosen on "Kalkulation Glas" shows its price table beside the
    // list. In the main window's default size every column of the table lies
    // in its view with its title whole; in the room of a 1024 x 768 screen
    // at least the columns up to the selling price do, so the optician sees
    // the selling price without scrolling sideways. The same on the page of
    // all lenses, on a formula's page and on the page of individual
    // formulas, in German and in French.
    const struct {
        QSize Size;
        int Columns; // shown whole from the left, at least
    } lRooms[] = {{QSize(1276, 745), LensPriceTableModel::ColumnCount},
                  {QSize(1024, 705), LensPriceTableModel::ColVerkaufspreis + 1}};
    for (const TkvLanguageType lLanguage : {kvLtDe, kvLtFr})
        for (const auto& r : lRooms) {
            SCOPED_TRACE(std::to_string(int(lLanguage)) + " at " + std::to_string(r.Size.width()));
            GlobalActiveLanguage = lLanguage;
            TVyn6ViewerIni lIni(fData.path());
            QWidget lWindow;
            TFrameKalkulationFormelTool lPage(lIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                              &DocumentAccess::root(fDoc).FormelvorgabenList());
            ShowPage(lWindow, lPage, r.Size);
            // The stored list layouts, as the main window hands them (none
            // stored here).
            lPage.LoadIni();
            auto* lMainTabs = testsupport::named<QTabWidget>(lPage, "PageControlHf");
            lMainTabs->setCurrentWidget(testsupport::named<QWidget>(lPage, "TsKalkulationGlas"));
            QApplication::processEvents();
            // The page of all lenses: one lens chosen; it gets an individual
            // formula, so that the page of individual formulas lists it.
            auto* lAll = testsupport::named<QWidget>(lPage, "FrameAlleGlaeser");
            ShowTabsOf(lAll);
            testsupport::named<QTableView>(*lAll, "ListGlaeser")->selectRow(3);
            QApplication::processEvents();
            testsupport::named<QRadioButton>(*lAll, "RbIndividuelleFormel")->click();
            QApplication::processEvents();
            const char* const lFrames[] = {"FrameAlleGlaeser", "FrameGlasPreis4CA0E473B925483B81D4B1602D5A7C58",
                                           "FrameIndividuelleFormel"};
            for (const char* lName : lFrames) {
                SCOPED_TRACE(lName);
                auto* lFrame = testsupport::named<QWidget>(lPage, lName);
                ShowTabsOf(lFrame);
                auto* lList = testsupport::named<QTableView>(*lFrame, "ListGlaeser");
                ASSERT_GT(lList->model()->rowCount(), 0);
                lList->clearSelection();
                lList->selectRow(0);
                QApplication::processEvents();
                auto* lTable = testsupport::named<QTableView>(*lFrame, "TablePreise");
                ASSERT_TRUE(lTable->isVisible());
                ASSERT_GT(lTable->model()->rowCount(), 0);
                EXPECT_GE(ColumnsShownWhole(*lTable), r.Columns) << ColumnLayout(*lTable);
                // The list beside it keeps its lenses' names whole; on the
                // small screen at least their codes.
                if (r.Columns == LensPriceTableModel::ColumnCount) {
                    const QStringList lFaults = LayoutFaultTexts(lList);
                    EXPECT_TRUE(lFaults.isEmpty()) << Lines(lFaults);
                } else {
                    EXPECT_GE(ColumnsShownWhole(*lList), 1) << ColumnLayout(*lList);
                }
            }
            lPage.setParent(nullptr);
        }
    GlobalActiveLanguage = kvLtDe;
}

TEST_F(CalculationLayout, ChosenListWidthAndColumnWidthsOutlastTheMeasuredOnes)
{
    // The measured layout is not stored, so that it is measured again on the
    // next start; a width the user gives the list or a column is kept, also
    // when another lens is chosen, and comes back from the settings.
    TVyn6ViewerIni lIni(fData.path());
    const auto lShowLens = [](TFrameKalkulationFormelTool& aPage, int aRow) {
        testsupport::named<QTabWidget>(aPage, "PageControlHf")
            ->setCurrentWidget(testsupport::named<QWidget>(aPage, "TsKalkulationGlas"));
        QApplication::processEvents();
        auto* lFrame = testsupport::named<QWidget>(aPage, "FrameAlleGlaeser");
        ShowTabsOf(lFrame);
        testsupport::named<QTableView>(*lFrame, "ListGlaeser")->selectRow(aRow);
        QApplication::processEvents();
        return lFrame;
    };
    {
        QWidget lWindow;
        TFrameKalkulationFormelTool lPage(lIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                          &DocumentAccess::root(fDoc).FormelvorgabenList());
        ShowPage(lWindow, lPage, kSizes[1]);
        lPage.LoadIni();
        QWidget* lFrame = lShowLens(lPage, 3);
        lPage.SaveIni();
        EXPECT_EQ(lIni.GetListAlleGlaeserWidth(), 0);
        EXPECT_EQ(lIni.GetGlasPreisKalkHeaderSize(), QList<int>({0}));

        auto* lSplitter = testsupport::named<QSplitter>(*lFrame, "Splitter1");
        const int lTotal = lSplitter->sizes().value(0) + lSplitter->sizes().value(1);
        lSplitter->setSizes({500, lTotal - 500});
        Q_EMIT lSplitter->splitterMoved(500, 1);
        auto* lHeader = testsupport::named<QTableView>(*lFrame, "TablePreise")->horizontalHeader();
        lHeader->resizeSection(LensPriceTableModel::ColBezeichnung, 150);
        lShowLens(lPage, 5);
        EXPECT_EQ(lSplitter->sizes().value(0), 500);
        EXPECT_EQ(lHeader->sectionSize(LensPriceTableModel::ColBezeichnung), 150);
        lPage.SaveIni();
        EXPECT_EQ(lIni.GetListAlleGlaeserWidth(), 500);
        EXPECT_EQ(lIni.GetGlasPreisKalkHeaderSize().value(LensPriceTableModel::ColBezeichnung), 150);
        lPage.setParent(nullptr);
    }
    QWidget lWindow;
    TFrameKalkulationFormelTool lPage(lIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                      &DocumentAccess::root(fDoc).FormelvorgabenList());
    ShowPage(lWindow, lPage, kSizes[1]);
    lPage.LoadIni();
    QWidget* lFrame = lShowLens(lPage, 3);
    EXPECT_EQ(testsupport::named<QSplitter>(*lFrame, "Splitter1")->sizes().value(0), 500);
    EXPECT_EQ(testsupport::named<QTableView>(*lFrame, "TablePreise")
                  ->horizontalHeader()
                  ->sectionSize(LensPriceTableModel::ColBezeichnung),
              150);
    lPage.setParent(nullptr);
}

TEST_F(CalculationLayout, PriceTableShowsTheSameColumnsAfterALanguageSwitchAndBack)
{
    // In the room of a 1024 x 768 screen the price table of a lens chosen on
    // "Alle Gläser" shows every column whole. After French and back to
    // German it shows its columns no wider than before, all of them whole
    // and without a sideways scroll; widths the user gave the columns are
    // kept through both switches.
    const auto lSwitchToFrenchAndBack = [](TFrameKalkulationFormelTool& aPage) {
        for (const TkvLanguageType lLanguage : {kvLtFr, kvLtDe}) {
            GlobalActiveLanguage = lLanguage;
            aPage.SetLanguage();
            // The splitter lays out again once the table has.
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
        }
    };
    TVyn6ViewerIni lIni(fData.path());
    QWidget lWindow;
    TFrameKalkulationFormelTool lPage(lIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                      &DocumentAccess::root(fDoc).FormelvorgabenList());
    ShowPage(lWindow, lPage, QSize(1024, 705));
    lPage.LoadIni();
    testsupport::named<QTabWidget>(lPage, "PageControlHf")
        ->setCurrentWidget(testsupport::named<QWidget>(lPage, "TsKalkulationGlas"));
    QApplication::processEvents();
    auto* lFrame = testsupport::named<QWidget>(lPage, "FrameAlleGlaeser");
    ShowTabsOf(lFrame);
    testsupport::named<QTableView>(*lFrame, "ListGlaeser")->selectRow(3);
    QApplication::processEvents();
    auto* lTable = testsupport::named<QTableView>(*lFrame, "TablePreise");
    ASSERT_TRUE(lTable->isVisible());
    const QHeaderView* lHeader = lTable->horizontalHeader();
    const auto lWidths = [&] {
        QList<int> lSizes;
        for (int c = 0; c < LensPriceTableModel::ColGrafik; ++c)
            lSizes.append(lHeader->sectionSize(c));
        return lSizes;
    };
    const QList<int> lBefore = lWidths();
    const std::string lColumns = ColumnLayout(*lTable);
    ASSERT_EQ(ColumnsShownWhole(*lTable), LensPriceTableModel::ColumnCount) << lColumns;
    ASSERT_FALSE(lTable->horizontalScrollBar()->isVisible());

    // No column comes back wider than it was (the names take the room the
    // view leaves them).
    lSwitchToFrenchAndBack(lPage);
    const QList<int> lAfter = lWidths();
    for (int c = 0; c < LensPriceTableModel::ColGrafik; ++c) {
        if (c != LensPriceTableModel::ColBezeichnung) {
            EXPECT_LE(lAfter[c], lBefore[c]) << c << ": " << ColumnLayout(*lTable) << " before " << lColumns;
        }
    }
    EXPECT_EQ(ColumnsShownWhole(*lTable), LensPriceTableModel::ColumnCount) << ColumnLayout(*lTable);
    EXPECT_FALSE(lTable->horizontalScrollBar()->isVisible());

    lTable->horizontalHeader()->resizeSection(LensPriceTableModel::ColBezeichnung, 150);
    QApplication::processEvents();
    const QList<int> lChosen = lWidths();
    lSwitchToFrenchAndBack(lPage);
    EXPECT_EQ(lWidths(), lChosen) << ColumnLayout(*lTable);
    lPage.setParent(nullptr);
}

TEST_F(CalculationLayout, DialogsOfTheCalculationSideLayOut)
{
    TFormKalkulationEinfachEingabe lDeviating;
    TFormVyn6FormeltoolPreisVorgaben lPresets;
    TFormVyn6FormeltoolPreisVorgabenBeschichtung lCoatingPresets;
    TFormFormelToolHilfeHkkbFelder lHelpCosts;
    TFormFormelToolHilfeFormelFelder lHelpFormula;
    TFormFormelToolHkkbSimpleDetail lDetail;
    for (QWidget* d : std::initializer_list<QWidget*>{&lDeviating, &lPresets, &lCoatingPresets, &lHelpCosts,
                                                      &lHelpFormula, &lDetail}) {
        SCOPED_TRACE(d->objectName().toStdString());
        const QStringList lFaults = DialogFaults(*d);
        EXPECT_TRUE(lFaults.isEmpty()) << Lines(lFaults);
    }
}

TEST_F(CalculationLayout, WizardKeepsOneWidthAndEveryStepLaysOut)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().width(), 1600)
        << (kWideScreen ? "" : "not on the offscreen platform");
    TFormWizzard lWizard;
    lWizard.SetVyn6Data(&DocumentAccess::root(fDoc).Vyn6Dataobject());
    lWizard.show();
    QApplication::processEvents();
    // As wide as the work values' rows need (the layout check finds an own
    // value behind a sideways scroll), far from the screen's width.
    const int lWidth = lWizard.width();
    EXPECT_LE(lWidth, 1000);
    auto* lPages = testsupport::named<QStackedWidget>(lWizard, "Pages");
    for (int i = 0; i < lPages->count(); ++i) {
        SCOPED_TRACE(i);
        lPages->setCurrentIndex(i);
        QApplication::processEvents();
        const QStringList lFaults = LayoutFaultTextsAllPages(&lWizard);
        EXPECT_TRUE(lFaults.isEmpty()) << Lines(lFaults);
        EXPECT_EQ(lWizard.width(), lWidth);
    }
}
