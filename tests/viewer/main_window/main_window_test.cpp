// The main window on the demo document: title and menus, the register list
// of the page viewer, the jump between linked pages, zoom, history,
// favourites, the price kind on a page, the calculation password and the
// help file choice. Every question is answered from a script.
#include "viewer/main_window/main_window.h"
#include "viewer/main_window/menu_mnemonics.h"

#include "base/colors.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/layout_check.h"
#include "base/controls/message_dialog.h"
#include "base/texts/language_types.h"
#include "calculation/calculation_page.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "document/records/registers.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/design_board/design_board.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "six_page_demo.h"
#include "viewer/page_sheet_host.h"
#include "viewer/page_viewer.h"
#include "viewer/lens_selection/comparison_list_frame.h"
#include "viewer/register_list.h"
#include "viewer/lens_selection/lens_selection_frame.h"
#include "viewer/lens_selection/lens_selection_model.h"
#include "settings/viewer_ini.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QScrollBar>
#include <QToolButton>

#include <QSignalSpy>
#include <gtest/gtest.h>

using testsupport::named;
using testsupport::TempDir;

namespace {

class MainWindow : public SixPageDemoWindowTest {
protected:
    std::unique_ptr<TFormVyn6ViewerHf> Open(bool aShow = true)
    {
        auto w = NewWindow();
        if (aShow) {
            w->show();
            QApplication::processEvents();
        }
        return w;
    }

    QStringList Captions(TFramePreislistenseiten& aFrame)
    {
        QStringList l;
        for (const TVyn6EvynUnterregister* r : aFrame.RegisterModel().Entries())
            l << r->BezeichnungOhneCr(1);
        return l;
    }

    int PageId(int aIndex)
    {
        return DocumentAccess::root(document).Seitenliste().DesiSeiteFromIndex(aIndex)->ContainerId();
    }

    // The header's look: the edition's, and the document's title-bar colour
    // of the active colour group (0: none).
    enum class Edition { None, Nuvik, TandrelDe, Wolkrath };
    // A window of that edition on the page viewer, the document's title-bar
    // colour set and the price kind of the menu item aPriceKindItem chosen.
    std::unique_ptr<TFormVyn6ViewerHf> OpenWithHeader(Edition aLook, quint32 aTitelleiste,
                                                      const char* aPriceKindItem);
};

QAction* Item(QWidget& aWindow, const char* aName)
{
    return aWindow.findChild<QAction*>(QString::fromLatin1(aName));
}

std::unique_ptr<TFormVyn6ViewerHf> MainWindow::OpenWithHeader(Edition aLook, quint32 aTitelleiste,
                                                              const char* aPriceKindItem)
{
    ini.SetIsNuvikPreisliste(aLook == Edition::Nuvik);
    ini.SetIsTandrelDePreisliste(aLook == Edition::TandrelDe);
    ini.SetIsWolkrathPreisliste(aLook == Edition::Wolkrath);
    auto w = Open();
    w->SetActiveTabSheet(w->TsPreislistenseiten);
    DocumentAccess::root(document).EvynVorgaben().SetTitelleisteFarbe(
        w->FramePreislistenseiten->RegisterAktiveFarbgruppe(), aTitelleiste);
    Item(*w, aPriceKindItem)->trigger();
    return w;
}

} // namespace

TEST_F(MainWindow, OpensOnThePageViewerWithTitleAndMenus)
{
    const auto w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("elektronische Preisliste"));
    EXPECT_EQ(w->ActiveTabSheet(), w->TsPreislistenseiten);
    EXPECT_TRUE(w->MiAnsichtPreislisteSeiten->isChecked());
    EXPECT_TRUE(named<QLabel>(*w, "LabSeitebezeichnung")->text().startsWith(QStringLiteral("Preislistenseiten  (")))
        << named<QLabel>(*w, "LabSeitebezeichnung")->text().toStdString();
    QStringList lMenus;
    for (QAction* a : w->menuBar()->actions())
        lMenus << WithoutMnemonic(a->text());
    EXPECT_EQ(lMenus, (QStringList{QStringLiteral("Datei"), QStringLiteral("Ansicht"),
                                   QStringLiteral("Extras"), QStringLiteral("Hilfe")}));
    // Always hidden, and hidden by the document's settings.
    EXPECT_FALSE(w->MiInternetFernwartung->isVisible());
    EXPECT_FALSE(w->MiAnsichtAufkleber->isVisible());
    EXPECT_FALSE(w->MiAnsichtUebersicht->isVisible());
    EXPECT_FALSE(w->MiHilfePremiumDruck->isVisible());
    // Three languages, two named variants.
    EXPECT_TRUE(w->MiSprache->menuAction()->isVisible());
    EXPECT_TRUE(w->MiVarianten[1]->isVisible());
    EXPECT_FALSE(w->MiVarianten[2]->isVisible());
    // The demo offers no recommended prices: list, bonus and calculated.
    EXPECT_TRUE(w->MiPreisanzeige[dpEK]->isVisible());
    EXPECT_TRUE(w->MiPreisanzeige[dpKalkVK]->isVisible());
    EXPECT_FALSE(w->MiPreisanzeige[dpVk]->isVisible());
    EXPECT_FALSE(w->MiPreisanzeige[dpKalkVK90]->isVisible());
    // The print command only on the page viewer and the print page.
    EXPECT_TRUE(w->MiDateiDruck->isEnabled());
    EXPECT_TRUE(answers.AllStepsUsed());
    EXPECT_EQ(answers.Unexpected(), 0);
    // The page viewer shows the first register's page.
    EXPECT_EQ(w->FramePreislistenseiten->ActiveSeitenId(), PageId(0));
}

TEST_F(MainWindow, RegisterListFollowsFilterSearchAndTab)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    ASSERT_TRUE(f.PanelUmschaltungBildschirmoptimiert->isVisibleTo(&f));
    struct Case {
        const char* Filter;
        const char* Search;
        int Tab;
        QStringList Expected;
    };
    // The entries of pages 1 to 6 and of the two price pages.
    const QString s1 = QStringLiteral("Titelseite"), s2 = QStringLiteral("Gleitsicht- und Officegläser"),
                  s3 = QStringLiteral("Veredelungen"), s4 = QStringLiteral("Einstärkengläser"),
                  s5 = QStringLiteral("Bi- und Trifokalgläser"), s6 = QStringLiteral("Tönungen und Zuschläge"),
                  p1 = QStringLiteral("Preise - Bifokal, Einstärken"), p2 = QStringLiteral("Preise - Einstärken");
    const Case lCases[] = {
        // Variant 1 holds the first two chapters and the prices.
        {"alle Gläser", "", 2, {s1, s4, s2, s5, p1, p2}},
        {"alle Gläser", "", 0, {p1, p2}},
        {"alle Gläser", "", 1, {s1, s4, s2, s5}},
        {"Mehrstärken", "", 2, {s2, s5}},
        {"MEHRSTÄRKEN", "", 2, {s2, s5}},
        {"alle Gläser", "einstärken", 2, {s4, p1, p2}},
        {"Preise", "", 1, {}},
        {"alle Gläser", "nichts", 2, {}},
    };
    for (const Case& c : lCases) {
        f.TabControlBildschirmoptimiert->setCurrentIndex(c.Tab);
        f.EdSuchbegriff->setText(QString::fromUtf8(c.Search));
        const int lIndex = f.CbFilter->findText(QString::fromUtf8(c.Filter), Qt::MatchFixedString);
        ASSERT_GE(lIndex, 0) << c.Filter;
        f.CbFilter->setCurrentIndex(lIndex);
        f.CbFilterChange();
        EXPECT_EQ(Captions(f), c.Expected) << c.Filter << " / " << c.Search << " / " << c.Tab;
        if (c.Expected.isEmpty()) {
            EXPECT_EQ(f.ActiveSeitenId(), -1) << "an empty list shows the empty page";
        }
    }
    Q_UNUSED(s3);
    Q_UNUSED(s6);
}

TEST_F(MainWindow, TabSwitchJumpsToTheLinkedPageAndHighlightsIt)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    f.TabControlBildschirmoptimiert->setCurrentIndex(0); // price pages
    ASSERT_EQ(Captions(f).size(), 2);
    f.SelectRegisterIndex(1);
    f.LbRegisterClick();
    const int lPricePage2 = PageId(7);
    ASSERT_EQ(f.ActiveSeitenId(), lPricePage2);
    // Product information: the pages linked to price page 2 are those that
    // list its lenses; the first of them is shown, and every one is
    // highlighted.
    QStringList lLinked;
    DocumentAccess::root(document).EvynSeitenverknuepfung().GetVerknuepfteSeiten(QString::number(lPricePage2),
                                                                                lLinked);
    ASSERT_FALSE(lLinked.isEmpty());
    f.TabControlBildschirmoptimiert->setCurrentIndex(1);
    EXPECT_EQ(f.ActiveSeitenId(), lLinked.first().toInt());
    const int lRow = f.SelectedRegisterIndex();
    ASSERT_GE(lRow, 0);
    EXPECT_EQ(Captions(f).value(lRow).toStdString(), "Einstärkengläser");
    EXPECT_EQ(f.RegisterModel().Highlights().size(), lLinked.size());
    EXPECT_TRUE(f.RegisterModel().IsHighlighted(lRow));
    // A click on another entry clears the highlights.
    f.SelectRegisterIndex(lRow == 0 ? 1 : 0);
    f.LbRegisterClick();
    EXPECT_TRUE(f.RegisterModel().Highlights().isEmpty());
}

TEST_F(MainWindow, ZoomStepsAreStoredAsScaleAndRestored)
{
    {
        const auto w = Open();
        TFramePreislistenseiten& f = *w->FramePreislistenseiten;
        w->SbNaviClick(w->SbGroesser);
        f.SbGroesserClick();
        EXPECT_NEAR(f.fZORDesignBoard->Scale(), 1.21, 1e-9);
        EXPECT_EQ(ini.ReadInt(QStringLiteral("Vorgabe"), QStringLiteral("Scale")), 121);
        f.SbKleinerClick();
        EXPECT_EQ(ini.ReadInt(QStringLiteral("Vorgabe"), QStringLiteral("Scale")), 110);
    }
    {
        const auto w = Open();
        TFramePreislistenseiten& f = *w->FramePreislistenseiten;
        EXPECT_NEAR(f.fZORDesignBoard->Scale(), 1.1, 1e-9);
        f.SbEinsZuEinsClick();
        EXPECT_EQ(ini.ReadInt(QStringLiteral("Vorgabe"), QStringLiteral("Scale")), 100);
        // The sheet grows with the zoom and stays inside its host.
        const int lWidth1 = f.fZORDesignBoard->width();
        f.SbKleinerClick();
        EXPECT_LT(f.fZORDesignBoard->width(), lWidth1);
        EXPECT_TRUE(f.PanelDesignboard->rect().contains(f.fZORDesignBoard->geometry()));
    }
}

TEST_F(MainWindow, HistoryGoesBackAndForward)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    TVyn6DesiSeitenListe& lPages = DocumentAccess::root(document).Seitenliste();
    const int a = PageId(0), b = PageId(1), c = PageId(2);
    f.ShowSeite(*lPages.DesiSeiteFromId(b));
    f.ShowSeite(*lPages.DesiSeiteFromId(c));
    f.ShowSeite(*lPages.DesiSeiteFromId(a));
    EXPECT_EQ(f.History().Pages().mid(0, 3), (QList<int>{a, c, b}));
    f.SbZurueckClick();
    EXPECT_EQ(f.ActiveSeitenId(), c);
    f.SbZurueckClick();
    EXPECT_EQ(f.ActiveSeitenId(), b);
    f.SbVorClick();
    EXPECT_EQ(f.ActiveSeitenId(), c);
    // The history menu names the pages, most recent first.
    f.SbVerlaufClick();
    EXPECT_EQ(f.fVerlaufItemArray[0]->text(), lPages.SeitenNameFromId(c));
    EXPECT_TRUE(f.fVerlaufItemArray[0]->isVisible());
    f.PopupMenuVerlauf->hide();
    f.MiVerlaufClick(1);
    EXPECT_NE(f.ActiveSeitenId(), c);
    // The header buttons act only on the page viewer.
    w->SetActiveTabSheet(w->TsDruck);
    const int lShown = f.ActiveSeitenId();
    w->SbNaviClick(w->SbZurueck);
    EXPECT_EQ(f.ActiveSeitenId(), lShown);
}

// A favourite whose page the document no longer has disappears from the
// settings when the program ends, although the favourites were not touched.
TEST_F(MainWindow, FavouritesOfPagesTheDocumentLacksVanishWhenTheProgramEnds)
{
    const QString lGone = QStringLiteral("987654");
    ini.SaveFavoritenId({QString::number(PageId(1)), lGone, QString::number(PageId(0))});
    {
        const auto w = Open();
        EXPECT_EQ(w->FramePreislistenseiten->Favourites().Pages(), (QList<int>{PageId(1), PageId(0)}));
        QStringList lStored;
        ini.LoadFavoritenId(lStored);
        EXPECT_TRUE(lStored.contains(lGone));  // still there while the program runs
    }
    QStringList lStored;
    TVyn6ViewerIni(dir.path()).LoadFavoritenId(lStored);
    EXPECT_EQ(lStored, (QStringList{QString::number(PageId(1)), QString::number(PageId(0))}));
}

// The two shift buttons (the page viewer's and the header's copy) show the
// stored "Schieben" from the start: after a click that stores a value, quit
// and start again, each button shows what the click had shown.
TEST_F(MainWindow, ShiftButtonsShowTheStoredShiftAfterARestart)
{
    QString lPageViewerGlyph[2];
    QString lHeaderGlyph[2];
    for (const int lStored : {0, 1}) {
        SCOPED_TRACE(lStored);
        TVyn6ViewerIni(dir.path()).SetVorgabe_Schieben(1 - lStored);
        {
            const auto w = Open();
            // The header's click runs the page viewer's too.
            w->SbObenUntenClick();
            ASSERT_EQ(TVyn6ViewerIni(dir.path()).GetVorgabe_Schieben(), lStored);
            lPageViewerGlyph[lStored] = w->FramePreislistenseiten->SbObenUnten->text();
            lHeaderGlyph[lStored] = w->SbObenUnten->text();
        }
        const auto w = Open();
        EXPECT_EQ(w->FramePreislistenseiten->SbObenUnten->text(), lPageViewerGlyph[lStored]);
        EXPECT_EQ(w->SbObenUnten->text(), lHeaderGlyph[lStored]);
    }
    EXPECT_NE(lPageViewerGlyph[0], lPageViewerGlyph[1]);
    EXPECT_NE(lHeaderGlyph[0], lHeaderGlyph[1]);
}

TEST_F(MainWindow, FavouritesWithLinkedPagesSurviveANewSettingsObject)
{
    {
        const auto w = Open();
        TFramePreislistenseiten& f = *w->FramePreislistenseiten;
        // Product page 1 links to product page 2.
        ASSERT_EQ(f.RegisterModel().Entry(0)->DesiSeiteId(), PageId(0));
        f.SelectRegisterIndex(0);
        f.SbFavoritenZufuegenClick();
        f.SbFavoritenZufuegenClick();
        EXPECT_EQ(f.Favourites().Pages(), (QList<int>{PageId(0), PageId(1)}));
        // No shut-down: the favourites are stored already.
    }
    TVyn6ViewerIni lAgain(dir.path());
    QStringList lStored;
    lAgain.LoadFavoritenId(lStored);
    EXPECT_EQ(lStored, (QStringList{QString::number(PageId(0)), QString::number(PageId(1))}));

    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    f.CbFilter->setCurrentIndex(1);
    f.EdSuchbegriff->setText(QStringLiteral("no such page")); // no effect on favourites
    EXPECT_EQ(Captions(f), (QStringList{QStringLiteral("Titelseite"), QStringLiteral("Gleitsicht- und Officegläser")}));
    f.SelectRegisterIndex(1);
    f.SbFavoritenEntfernenClick();
    f.SelectRegisterIndex(0);
    f.SbFavoritenEntfernenClick();
    EXPECT_EQ(f.RegisterModel().rowCount(), 0);
    EXPECT_EQ(f.ActiveSeitenId(), -1);
    TVyn6ViewerIni lThird(dir.path());
    lThird.LoadFavoritenId(lStored);
    EXPECT_TRUE(lStored.isEmpty());
}

TEST_F(MainWindow, PriceKindChangesThePriceOnTheShownPage)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    // Price page 1, chosen in the register list.
    f.TabControlBildschirmoptimiert->setCurrentIndex(0);
    TVyn6DesiSeite* lPage = DocumentAccess::root(document).Seitenliste().DesiSeiteFromIndex(6);
    ASSERT_EQ(f.ActiveSeitenId(), lPage->ContainerId());
    auto lText = [&] {
        return dynamic_cast<TZorDIVYNData&>(*lPage->DrawItemByName(QStringLiteral("Preis1_1")))
            .text();
    };
    // Price field 1 is the list purchase price under "Listen-EK" and the
    // recommended price under "empf. VK".
    Item(*w, "MiPreisanzeigeListenEK")->trigger();
    EXPECT_EQ(document.priceKind(), dpEK);
    EXPECT_EQ(ini.GetVorgabe_Preistyp(), dpEK);
    EXPECT_EQ(lText(), QStringLiteral("44,60"));
    EXPECT_TRUE(named<QLabel>(*w, "LabSeitebezeichnung")->text().endsWith(QStringLiteral("(Listen-EK)")));
    Item(*w, "MiPreisanzeigeEmpfVK")->trigger();
    EXPECT_EQ(document.priceKind(), dpVk);
    EXPECT_EQ(lText(), QStringLiteral("116,00"));
    EXPECT_EQ(f.ActiveSeitenId(), lPage->ContainerId());
}

// One choice in the price menu: the document tells its views once, and each
// view (the page, the lens selection and both its comparison lists)
// calculates once under the kind the menu entry carries.
TEST_F(MainWindow, OnePriceKindChoiceRecalculatesEachViewOnce)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    f.TabControlBildschirmoptimiert->setCurrentIndex(0);
    LensSelectionModel& lSelection = w->FrameGlasauswahl()->Model();
    QSignalSpy lKind(&document, &PriceListDocument::priceKindChanged);
    QSignalSpy lPages(&f, &TFramePreislistenseiten::pageRefreshed);
    QSignalSpy lLenses(&lSelection, &LensSelectionModel::pricesCalculated);
    QSignalSpy lList1(w->FrameGlasauswahl()->FrameGlaeservergleichsliste(1),
                      &TFrameGlaeservergleichsliste::itemsCalculated);
    QSignalSpy lList2(w->FrameGlasauswahl()->FrameGlaeservergleichsliste(2),
                      &TFrameGlaeservergleichsliste::itemsCalculated);
    QAction* lEk = Item(*w, "MiPreisanzeigeListenEK");
    QAction* lVk = Item(*w, "MiPreisanzeigeEmpfVK");
    const Tvyn6DesiPreis lFirst = document.priceKind() == dpEK ? dpVk : dpEK;
    (lFirst == dpEK ? lEk : lVk)->trigger();
    EXPECT_EQ(lKind.count(), 1);
    EXPECT_EQ(lPages.count(), 1);
    EXPECT_EQ(lLenses.count(), 1);
    EXPECT_EQ(lList1.count(), 1);
    EXPECT_EQ(lList2.count(), 1);
    EXPECT_EQ(f.PriceKind(), lFirst);
    EXPECT_EQ(lSelection.priceKind(), lFirst);
    // The entry's own kind counts, not the check marks of the others.
    lVk->setChecked(true);
    lEk->setChecked(true);
    (lFirst == dpEK ? lVk : lEk)->trigger();
    EXPECT_EQ(lKind.count(), 2);
    EXPECT_EQ(lPages.count(), 2);
    EXPECT_EQ(lLenses.count(), 2);
    EXPECT_EQ(lList1.count(), 2);
    EXPECT_EQ(lList2.count(), 2);
    EXPECT_EQ(document.priceKind(), lFirst == dpEK ? dpVk : dpEK);
    EXPECT_EQ(f.PriceKind(), document.priceKind());
    EXPECT_EQ(lSelection.priceKind(), document.priceKind());
}

// The header's title (large bold text) reads at 3:1 or more on every ground
// the header can have. Where neither the document nor the edition colours
// the header, its ground is chosen so that the title of every price kind
// reads in that kind's colour; on the edition's colour or a colour the
// document gives, the title keeps the kind's colour where that reads, else
// it becomes black or white, whichever reads better.
TEST_F(MainWindow, HeaderTitleOfEveryPriceKindReadsOnTheHeaderGround)
{
    const QColor lRed(Qt::red);
    const QColor lSilver(0xC0, 0xC0, 0xC0);
    const QColor lWhite(Qt::white);
    const QColor lBlack(Qt::black);
    struct Case {
        const char* Name;
        Edition Look;
        quint32 Titelleiste; // 0: none
        const char* Item;
        QColor Title;
    };
    const Case lCases[] = {
        {"default ground, list prices", Edition::None, 0, "MiPreisanzeigeListenEK", lRed},
        {"default ground, bonus", Edition::None, 0, "MiPreisanzeigeBonusEK", lRed},
        {"default ground, recommended", Edition::None, 0, "MiPreisanzeigeEmpfVK", lSilver},
        {"default ground, calculated", Edition::None, 0, "MiPreisanzeigeKalkVK", lWhite},
        {"Nuvik, calculated", Edition::Nuvik, 0, "MiPreisanzeigeKalkVK", lBlack},
        {"Nuvik, list prices", Edition::Nuvik, 0, "MiPreisanzeigeListenEK", lRed},
        {"Tandrel blue, list prices", Edition::TandrelDe, 0, "MiPreisanzeigeListenEK",
         lWhite}, // red 1.66:1
        {"Tandrel blue, recommended", Edition::TandrelDe, 0, "MiPreisanzeigeEmpfVK",
         lSilver}, // 3.65:1
        {"Tandrel blue, calculated", Edition::TandrelDe, 0, "MiPreisanzeigeKalkVK", lWhite},
        {"Wolkrath black, list prices", Edition::Wolkrath, 0, "MiPreisanzeigeListenEK",
         lRed}, // 5.25:1
        {"Wolkrath black, calculated", Edition::Wolkrath, 0, "MiPreisanzeigeKalkVK", lWhite},
        {"document orange, list prices", Edition::None, 0x3070D0, "MiPreisanzeigeListenEK",
         lBlack}, // red 1.15:1, black 6.04:1, white 3.48:1
        {"document orange, calculated", Edition::None, 0x3070D0, "MiPreisanzeigeKalkVK",
         lWhite}, // 3.48:1
        {"document light, list prices", Edition::None, 0xE0F0F0, "MiPreisanzeigeListenEK",
         lRed}, // 3.47:1
        {"document light, recommended", Edition::None, 0xE0F0F0, "MiPreisanzeigeEmpfVK",
         lBlack}, // silver 1.58:1
        {"document light, calculated", Edition::None, 0xE0F0F0, "MiPreisanzeigeKalkVK",
         lBlack}, // white 1.15:1
    };
    ini.SetOptiker_Name(QStringLiteral("Optik Muster")); // the Wolkrath header shows
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        const auto w = OpenWithHeader(c.Look, c.Titelleiste, c.Item);
        QApplication::processEvents();
        QLabel* lTitle = named<QLabel>(*w, "LabSeitebezeichnung");
        const QColor lGround = w->PanelSeitenbezeichnung->palette().color(QPalette::Window);
        if (c.Titelleiste != 0) {
            EXPECT_EQ(lGround, PackedToColor(c.Titelleiste));
        }
        const QColor lColour = lTitle->palette().color(QPalette::WindowText);
        EXPECT_EQ(lColour, c.Title)
            << lColour.name().toStdString() << " on " << lGround.name().toStdString();
        EXPECT_GE(ContrastRatio(lColour, lGround), MinimumLargeTextContrast)
            << lGround.name().toStdString();
        // On the screen: the header's ground beside the title, and the
        // title's strokes in their colour.
        const QImage lImage = w->PanelSeitenbezeichnung->grab().toImage();
        const QColor lShownGround = lImage.pixelColor(2, lImage.height() - 2);
        EXPECT_EQ(lShownGround, lGround);
        const QRect lText = lTitle->geometry().translated(lTitle->parentWidget()->pos());
        int lStrokePixels = 0;
        for (int y = lText.top(); y <= lText.bottom(); ++y)
            for (int x = lText.left(); x <= lText.right(); ++x)
                lStrokePixels += lImage.pixelColor(x, y) == c.Title ? 1 : 0;
        EXPECT_GT(lStrokePixels, 50);
    }
}

// The note "Es werden importierte Preise verwendet" is small text: it reads
// at 4.5:1 or more on every ground the header can have (the default ground,
// the edition's colour, a colour the document gives), in the title's colour
// where that reads, else in black or white.
TEST_F(MainWindow, ImportedPricesNoteReadsOnEveryHeaderGround)
{
    const QColor lRed(Qt::red);
    const QColor lWhite(Qt::white);
    const QColor lBlack(Qt::black);
    struct Case {
        const char* Name;
        Edition Look;
        quint32 Titelleiste; // 0: none
        const char* Item;
        QColor Note;
    };
    const Case lCases[] = {
        {"default ground, list prices", Edition::None, 0, "MiPreisanzeigeListenEK",
         lWhite}, // red 3.66:1
        {"default ground, calculated", Edition::None, 0, "MiPreisanzeigeKalkVK", lWhite},
        {"light ground, Nuvik calculated", Edition::Nuvik, 0, "MiPreisanzeigeKalkVK", lBlack},
        {"Tandrel blue, list prices", Edition::TandrelDe, 0, "MiPreisanzeigeListenEK",
         lWhite}, // red 1.66:1
        {"Wolkrath black, list prices", Edition::Wolkrath, 0, "MiPreisanzeigeListenEK", lRed},
        {"document orange, list prices", Edition::None, 0x3070D0, "MiPreisanzeigeListenEK", lBlack},
        {"document light, list prices", Edition::None, 0xE0F0F0, "MiPreisanzeigeListenEK",
         lBlack}, // red 3.47:1 (the large title keeps it)
        {"document grey, calculated", Edition::None, 0x777777, "MiPreisanzeigeKalkVK",
         lBlack}, // white 4.48:1
        {"document navy, calculated", Edition::None, 0x401000, "MiPreisanzeigeKalkVK", lWhite},
    };
    ini.SetOptiker_Name(QStringLiteral("Optik Muster")); // the Wolkrath header shows
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        const auto w = OpenWithHeader(c.Look, c.Titelleiste, c.Item);
        // Shown as with a document that uses imported prices.
        QLabel* lNote = named<QLabel>(*w, "LabEsWerdenImportiertePreiseVerwendet");
        lNote->show();
        QApplication::processEvents();
        const QColor lGround = w->PanelSeitenbezeichnung->palette().color(QPalette::Window);
        const QColor lColour = lNote->palette().color(QPalette::WindowText);
        EXPECT_EQ(lColour, c.Note)
            << lColour.name().toStdString() << " on " << lGround.name().toStdString();
        EXPECT_GE(ContrastRatio(lColour, lGround), MinimumTextContrast)
            << lGround.name().toStdString();
        // On the screen: the note's strongest pixels are its colour on the
        // header's ground.
        const QImage lImage = w->PanelSeitenbezeichnung->grab().toImage();
        const QRect lText = lNote->geometry().translated(lNote->parentWidget()->pos());
        ASSERT_TRUE(lImage.rect().contains(lText));
        EXPECT_EQ(lImage.pixelColor(lText.topLeft()), lGround);
        QColor lStrongest = lGround;
        int lStrokePixels = 0;
        for (int y = lText.top(); y <= lText.bottom(); ++y)
            for (int x = lText.left(); x <= lText.right(); ++x) {
                const QColor p = lImage.pixelColor(x, y);
                if (ContrastRatio(p, lGround) > ContrastRatio(lStrongest, lGround))
                    lStrongest = p;
                lStrokePixels += p == lColour ? 1 : 0;
            }
        EXPECT_EQ(lStrongest, lColour);
        EXPECT_GE(lStrokePixels, 10);
    }
}

// The window fits a screen of 1024 x 768 pixels: no page asks for more, and
// at that size nothing is cut on any page, in German or in French (a page
// that needs more room scrolls inside the window).
TEST_F(MainWindow, FitsAScreenOf1024By768)
{
    const auto w = Open();
    QWidget* const lPages[] = {w->TsUebersicht, w->TsPreislistenseiten, w->TsGlasauswahl,
                               w->TsKalkulation, w->TsDruck};
    for (QAction* lLanguage : {w->MiSprachen[0], w->MiSprachen[1]}) {
        lLanguage->trigger();
        for (QWidget* lPage : lPages) {
            SCOPED_TRACE(lPage->objectName().toStdString() + " "
                         + WithoutMnemonic(lLanguage->text()).toStdString());
            ASSERT_TRUE(w->SetActiveTabSheet(lPage));
            QApplication::processEvents();
            const QSize lMinimum = w->minimumSizeHint().expandedTo(w->minimumSize());
            EXPECT_LE(lMinimum.width(), 1024);
            EXPECT_LE(lMinimum.height(), 768);
            w->resize(1024, 768);
            QApplication::processEvents();
            EXPECT_EQ(w->size(), QSize(1024, 768));
            // The page fits the window as it is: no scroll bar around it.
            const auto* lScroller = qobject_cast<const QAbstractScrollArea*>(lPage->parentWidget()->parentWidget());
            ASSERT_NE(lScroller, nullptr);
            EXPECT_FALSE(lScroller->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(lScroller->verticalScrollBar()->isVisible());
            QStringList lFaults;
            for (const LayoutFault& f : CheckLayout(w.get()))
                if (f.Kind != QStringLiteral("screen"))
                    lFaults << f.Text();
            EXPECT_TRUE(lFaults.isEmpty()) << lFaults.join(u'\n').toStdString();
        }
    }
    GlobalActiveLanguage = kvLtDe;
}

TEST_F(MainWindow, RegisterRowsAreDrawnInTheGroupColours)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    f.CbFilter->setCurrentIndex(f.CbFilter->findText(QStringLiteral("Preise")));
    f.CbFilterChange();
    ASSERT_EQ(f.RegisterAktiveFarbgruppe(), 4);
    QApplication::processEvents();
    const QImage lImage = f.LbRegister->viewport()->grab().toImage();
    const QRect r0 = f.LbRegister->visualRect(f.RegisterModel().index(0));
    const QRect r1 = f.LbRegister->visualRect(f.RegisterModel().index(1));
    // Row 0 is selected (red), row 1 an odd row (deeper yellow).
    EXPECT_EQ(lImage.pixelColor(r0.right() - 4, r0.bottom() - 2), QColor(0xC0, 0x30, 0x30));
    EXPECT_EQ(lImage.pixelColor(r1.right() - 2, r1.bottom() - 1), QColor(0xFF, 0xE0, 0xA0));
    // Two caption lines: 2 x 15 + 6 pixels.
    EXPECT_EQ(r0.height(), 36);
    // The page sits on a darker background, not melting into white.
    const QImage lHost = f.PanelDesignboard->grab().toImage();
    EXPECT_EQ(lHost.pixelColor(2, 2), PageSheetHost::BackgroundColour());
}

TEST_F(MainWindow, CalculationPasswordIgnoresCaseAndSlowsRepeatedFailures)
{
    ini.SetPasswordIterations(1000);
    ini.SetVorgabe_PasswortKalkulation(QStringLiteral("Geheim"));
    const auto w = Open();
    QList<int> lWaits;
    w->KalkulationPasswordGate() = PasswordGate([&](int aMs) { lWaits << aMs; });
    auto lType = [](const QString& aText) {
        return [aText](QDialog& d) {
            dynamic_cast<TFormInputDlg&>(d).EditInput->setText(aText);
            return int(kvMrOk);
        };
    };
    // Three wrong answers, each with "Passwort fehlerhaft".
    for (int i = 0; i < 3; ++i) {
        answers.Then(lType(QStringLiteral("falsch"))).ThenAnswer(kvMrOk);
        EXPECT_FALSE(w->SetActiveTabSheet(w->TsKalkulation));
        EXPECT_EQ(w->ActiveTabSheet(), w->TsPreislistenseiten);
    }
    EXPECT_TRUE(lWaits.isEmpty());
    EXPECT_TRUE(w->MiAnsichtPreislisteSeiten->isChecked());
    // The fourth question waits first; the right text in other case opens.
    answers.Then(lType(QStringLiteral("GEHEIM")));
    EXPECT_TRUE(w->SetActiveTabSheet(w->TsKalkulation));
    EXPECT_EQ(lWaits, QList<int>{PasswordGate::DelayMs});
    EXPECT_EQ(w->ActiveTabSheet(), w->TsKalkulation);
    EXPECT_TRUE(w->MiAnsichtKalkulation->isChecked());
    EXPECT_TRUE(named<QLabel>(*w, "LabSeitebezeichnung")->text().startsWith(QStringLiteral("Kalkulation")));
    // Cancel refuses without a message.
    w->SetActiveTabSheet(w->TsPreislistenseiten);
    answers.ThenAnswer(kvMrCancel);
    EXPECT_FALSE(w->SetActiveTabSheet(w->TsKalkulation));
    EXPECT_TRUE(answers.AllStepsUsed());
    EXPECT_EQ(answers.Unexpected(), 0);
    const QStringList lTitles = answers.Titles();
    EXPECT_EQ(lTitles.count(QStringLiteral("Passwort")), 5);
}

TEST_F(MainWindow, StoredNumbersOutsideTheirRangeAreClamped)
{
    struct Case {
        int Sprache;
        int Variante;
        int CheckedSprache;
        int CheckedVariante;
    };
    for (const Case c : {Case{-4, 0, 1, 1}, Case{7, 5, 3, 3}, Case{1, 2, 2, 2}}) {
        ini.WriteInt(QStringLiteral("Vorgabe"), QStringLiteral("Sprache"), c.Sprache);
        ini.WriteInt(QStringLiteral("Vorgabe"), QStringLiteral("EvynVariante"), c.Variante);
        const auto w = Open(false);
        EXPECT_TRUE(w->MiSprachen[c.CheckedSprache - 1]->isChecked()) << c.Sprache;
        EXPECT_TRUE(w->MiVarianten[c.CheckedVariante - 1]->isChecked()) << c.Variante;
        EXPECT_EQ(w->FramePreislistenseiten->ActiveEvynVariante(), c.CheckedVariante);
        EXPECT_EQ(DocumentAccess::root(document).AktiveSprachNr(), c.CheckedSprache);
        EXPECT_EQ(ini.GetVorgabe_Sprache(), c.CheckedSprache - 1);
    }
    GlobalActiveLanguage = kvLtDe;
}

TEST_F(MainWindow, LanguageSwitchChangesTextsAndRegisterCaptions)
{
    const auto w = Open();
    w->MiSprachen[1]->trigger(); // Français
    EXPECT_EQ(GlobalActiveLanguage, kvLtFr);
    EXPECT_EQ(ini.GetVorgabe_Sprache(), 1);
    EXPECT_EQ(DocumentAccess::root(document).AktiveSprachNr(), 2);
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    EXPECT_EQ(f.RegisterModel().data(f.RegisterModel().index(0), Qt::DisplayRole).toString(),
              QStringLiteral("Couverture"));
    EXPECT_GE(f.CbFilter->findText(QStringLiteral("Prix")), 0);
    // The toolbar's words in French where the text table has them: the
    // print button (in the page viewer's bar and the header's) and the
    // hints. The caption "Bild" and the variant names of the document have
    // no French text and stay.
    for (QToolButton* lPrint : {f.SbDruck, w->SbDruck}) {
        EXPECT_EQ(lPrint->text(), QStringLiteral("Impression"));
        EXPECT_EQ(lPrint->toolTip(), QStringLiteral("Imprimer"));
        EXPECT_GE(lPrint->width(), lPrint->fontMetrics().horizontalAdvance(lPrint->text()));
    }
    EXPECT_EQ(f.SbEinsZuEins->toolTip(), QStringLiteral("Taille originale"));
    EXPECT_EQ(w->SbEinsZuEins->toolTip(), QStringLiteral("Taille originale"));
    EXPECT_EQ(f.SbTechnischeZeichnung->text(), QStringLiteral("Bild"));
    EXPECT_EQ(f.SbTechnischeZeichnung->toolTip(), QStringLiteral("Dessin technique"));
    EXPECT_EQ(f.SbVariantenButtons[0]->text(), QStringLiteral("Standardvariante"));
    EXPECT_EQ(f.SbVariantenButtons[1]->text(), QStringLiteral("Fachhandel"));
    // The bar places the wider print button: its neighbour follows it.
    EXPECT_GT(f.SbTechnischeZeichnung->x(), f.SbDruck->geometry().right());
    // French help: only the French file counts.
    testsupport::writeAll(dir.file(QStringLiteral("vyn6Viewerhilfe.pdf")), "%PDF");
    const TFormVyn6ViewerHf::HelpChoice lHelp = w->ChooseHelpFile();
    EXPECT_TRUE(lHelp.File.isEmpty());
    // The missing file is named by its path in the data directory.
    EXPECT_EQ(lHelp.Message, QStringLiteral("Hilfedatei \"") + dir.file(QStringLiteral("vyn6ViewerFr.hlp"))
                                 + QStringLiteral("\" nicht vorhanden"));
    w->MiSprachen[0]->trigger();
    EXPECT_EQ(f.SbDruck->text(), QStringLiteral("Druck"));
    EXPECT_EQ(w->ChooseHelpFile().File, dir.file(QStringLiteral("vyn6Viewerhilfe.pdf")));
    QFile::remove(dir.file(QStringLiteral("vyn6Viewerhilfe.pdf")));
    EXPECT_EQ(w->ChooseHelpFile().Message, QStringLiteral("Hilfedatei \"")
                                               + dir.file(QStringLiteral("vyn6Viewer.hlp"))
                                               + QStringLiteral("\" nicht vorhanden"));
    GlobalActiveLanguage = kvLtDe;
}

TEST_F(MainWindow, DocumentChangeNoticeOnlyAfterAChangedFile)
{
    {
        const auto w = Open(false);
    }
    EXPECT_EQ(answers.Asked(), 0);
    EXPECT_FALSE(ini.GetVorgabe_LastKVGDateYmdhn().isEmpty());
    ini.SetVorgabe_LastKVGDateYmdhn(QStringLiteral("200001010000"));
    answers.ThenAnswer(kvMrOk);
    {
        const auto w = Open(false);
    }
    ASSERT_EQ(answers.Asked(), 1);
    EXPECT_TRUE(answers.AllStepsUsed());
}

TEST_F(MainWindow, UpdateTimerIsOneShotAfterThreeSeconds)
{
    MainWindowContext c;
    c.Ini = &ini;
    c.Document = &document;
    c.State.DataDir = dir.path();
    c.StartUpdateTimer = true;
    TFormVyn6ViewerHf w(c);
    EXPECT_TRUE(w.TimerUpdate->isActive());
    EXPECT_TRUE(w.TimerUpdate->isSingleShot());
    EXPECT_EQ(w.TimerUpdate->interval(), 3000);
    w.TimerUpdate->stop();
    // The demo names no update address: the update commands are off.
    EXPECT_FALSE(w.MiInternetUpdate->isEnabled());
    EXPECT_FALSE(w.MiInternetAktuelleInformationen->isEnabled());
}

TEST_F(MainWindow, VariantButtonSwitchesTheRegistersToThatVariant)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    ASSERT_TRUE(f.SbVariantenButtons[1]->isVisible());
    EXPECT_FALSE(f.SbVariantenButtons[2]->isVisible());
    EXPECT_FALSE(Captions(f).contains(QStringLiteral("Veredelungen")));
    f.SbVariantenButtons[1]->click();
    EXPECT_TRUE(w->MiVarianten[1]->isChecked());
    EXPECT_EQ(ini.GetVorgabe_EvynVariante(), 2);
    EXPECT_EQ(f.ActiveEvynVariante(), 2);
    // Variant 2 holds the third chapter too.
    EXPECT_TRUE(Captions(f).contains(QStringLiteral("Veredelungen")));
    EXPECT_GE(f.CbFilter->findText(QStringLiteral("Zuschläge")), 0);
}

TEST_F(MainWindow, ExpiredPriceListIsAnnouncedWhenTheDocumentAsksForIt)
{
    {
        const auto w = Open(false);
    }
    EXPECT_EQ(answers.Asked(), 0);
    DocumentAccess::root(document).EvynVorgaben().SetVersionsInfoHinweisAbgelaufenePreisliste(
        true); // valid until 31.12.2024
    QString lShown;
    answers.Then([&](QDialog& d) {
        lShown = dynamic_cast<TFormKVMessageDlg&>(d).LabInfo->text();
        return int(kvMrOk);
    });
    {
        const auto w = Open(false);
    }
    EXPECT_TRUE(lShown.startsWith(QStringLiteral("Achtung!"))) << lShown.toStdString();
    EXPECT_TRUE(answers.AllStepsUsed());
}

TEST_F(MainWindow, KeyboardAndMouseInTheRegisterListShowTheirPage)
{
    const auto w = Open();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    f.LbRegister->setFocus();
    ASSERT_EQ(f.SelectedRegisterIndex(), 0);
    QTest::keyClick(f.LbRegister, Qt::Key_Down);
    EXPECT_EQ(f.SelectedRegisterIndex(), 1);
    EXPECT_EQ(f.ActiveSeitenId(), f.RegisterModel().Entry(1)->DesiSeiteId());
    const QRect lRow2 = f.LbRegister->visualRect(f.RegisterModel().index(2));
    QTest::mouseClick(f.LbRegister->viewport(), Qt::LeftButton, {}, lRow2.center());
    EXPECT_EQ(f.ActiveSeitenId(), f.RegisterModel().Entry(2)->DesiSeiteId());
    // Back, then a click on the chosen row shows its page again.
    f.SbZurueckClick();
    EXPECT_EQ(f.ActiveSeitenId(), f.RegisterModel().Entry(1)->DesiSeiteId());
    QTest::mouseClick(f.LbRegister->viewport(), Qt::LeftButton, {}, lRow2.center());
    EXPECT_EQ(f.ActiveSeitenId(), f.RegisterModel().Entry(2)->DesiSeiteId());
}
