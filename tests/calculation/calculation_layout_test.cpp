// The calculation screens as a user sees them: every variant of the
// calculation page, every page of its tabs, and the dialogs of the
// calculation side, shown on the demo document in a window of 1600 x 1000
// (maximized) and at the main window's default size, are checked by the
// layout check: values beside and right of their captions, captions right
// above the lists they name, no cut texts, item texts, tab captions or
// column titles, no input behind a sideways scroll, no rows spread apart, no
// dialog larger than the screen.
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
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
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
        // Every tab on the way to the page of all lenses.
        for (QWidget* w = lFrame; w->parentWidget() != nullptr; w = w->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
                t != nullptr && qobject_cast<QStackedWidget*>(w->parentWidget()) != nullptr)
                t->setCurrentWidget(w);
        QApplication::processEvents();
        auto* lList = testsupport::named<QTableView>(*lFrame, "ListGlaeser");
        lList->selectRow(3);
        QApplication::processEvents();
        ASSERT_TRUE(testsupport::named<QWidget>(*lFrame, "PanelFormeltypGlaspreis")->isVisible());
        EXPECT_LT(lList->width(), lFrame->width() / 2);
        const QStringList lFaults = LayoutFaultTexts(lFrame);
        EXPECT_TRUE(lFaults.isEmpty()) << Lines(lFaults);
    }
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
