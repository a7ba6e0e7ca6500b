// The formula-tool calculation variant on a real document: the wizard sets
// up the formulas, the store is saved and read back by a new variant, the
// page shows the formulas' selling prices, and the menu's formula commands.
#include "calculation/formula_tool/aw_value_row.h"
#include "calculation/formula_tool/base_price_master_data.h"
#include "calculation/formula_tool/base_price_master_data_ch.h"
#include "calculation/formula_tool/coating_formula_selection.h"
#include "calculation/formula_tool/coating_price_frame.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/formula_tool_main.h"
#include "calculation/formula_tool/formula_tool_page_set.h"
#include "calculation/formula_tool/lens_formula_selection.h"
#include "calculation/formula_tool/lens_list_frames.h"
#include "calculation/formula_tool/wizard_form.h"
#include "calculation/formula_tool_calculation_frame.h"
#include "calculation/simple_calculation.h"

#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/number_format.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "pricing/formel_simple.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"
#include "settings/viewer_ini.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// The demo's price page (see the calculation tests): BK5001 bifocal 44.60,
// BK6701 bifocal 120.80, EK5001 single-vision net lens 11.70.
class FormulaToolOnDocument : public ::testing::Test {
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
        fPage = DocumentAccess::root(fDoc).Seitenliste().Count() - 1;
    }
    // Opening the document made its number format the display format; the
    // tests after this one start from the default again.
    void TearDown() override { NumberFormat::SetDisplay(NumberFormat()); }

    QMap<QString, QString> PriceTexts(Tvyn6DesiPreis aKind)
    {
        QImage lImage(800, 1130, QImage::Format_RGB32);
        QPainter lPainter(&lImage);
        PageRenderOptions lOptions;
        lOptions.PriceKind = aKind;
        const PageRenderer::Result lResult = PageRenderer(fDoc).render(lPainter, fPage, lOptions);
        EXPECT_TRUE(lResult.Ok);
        QMap<QString, QString> lTexts;
        for (int i = 1; i <= 8; ++i)
            if (auto* lItem = dynamic_cast<TZorDIVYNData*>(
                    DocumentAccess::root(fDoc).Seitenliste().ContObjectByIndex(fPage)->DrawItemByName(u"Preis1_%1"_s.arg(i))))
                lTexts.insert(lItem->Glascode(), lItem->text());
        return lTexts;
    }

    std::unique_ptr<TFrameKalkulationFormelTool> NewVariant(TVyn6ViewerIni& aIni)
    {
        auto lFrame = std::make_unique<TFrameKalkulationFormelTool>(aIni, DocumentAccess::root(fDoc).Vyn6Dataobject(),
                                                                    &DocumentAccess::root(fDoc).FormelvorgabenList());
        lFrame->DoCreate();
        lFrame->SetLanguage();
        lFrame->SetClock([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
        return lFrame;
    }

    QString BackupDir() const { return QDir(fData.path()).filePath(u"formelbackup"_s); }

    QTemporaryDir fDir;
    QTemporaryDir fData;
    PriceListDocument fDoc;
    int fPage = 0;
};

// Answers the wizard: every lens group x 2 + 10, every coating group x 1,
// no rounding, through to "speichern".
int RunWizard(QDialog& aDialog)
{
    auto& w = dynamic_cast<TFormWizzard&>(aDialog);
    named<QComboBox>(w, "CbRundung")->setCurrentIndex(0);
    for (int i = 1; i <= 12; ++i) {
        named<TNumEdit>(w, u"lensGroup%1MultiplierEdit"_s.arg(i))->SetValue(2);
        named<TNumEdit>(w, u"lensGroup%1ConstantEdit"_s.arg(i))->SetValue(10);
    }
    for (int i = 1; i <= 6; ++i)
        named<TNumEdit>(w, u"coatingGroup%1MultiplierEdit"_s.arg(i))->SetValue(1);
    while (w.isVisible())
        w.NaechsteSeite();
    return int(QDialog::Rejected);
}

} // namespace

TEST_F(FormulaToolOnDocument, WizardSetsUpFormulasThatAreSavedReloadedAndPriced)
{
    ASSERT_EQ(PriceTexts(dpEK).value(u"BK5001"_s), u"44,60"_s);
    TVyn6ViewerIni lIni(fData.path());
    auto lVariant = NewVariant(lIni);
    lVariant->LoadData();  // no store yet
    EXPECT_FALSE(QFile::exists(lVariant->StoreFile()));

    ScriptedDialogAnswerer lAnswers;
    lAnswers.ThenAnswer(kvMrOk).Then(RunWizard);
    {
        ScopedDialogAnswerer lScope(lAnswers);
        named<QPushButton>(*lVariant, "BtnStandardWerte2")->click();
    }
    EXPECT_TRUE(lAnswers.AllStepsUsed());
    EXPECT_EQ(lAnswers.Unexpected(), 0);
    EXPECT_TRUE(QFile::exists(lVariant->StoreFile()));
    EXPECT_FALSE(lVariant->IsCalcChanged());
    // The coating page shows one tab per coating formula.
    auto* lCoatings =
        dynamic_cast<CoatingSelectionAdapter*>(lVariant->FrameFormeltoolMain()->FrameFormelBeschichtungspreisPBAuswahl);
    ASSERT_NE(lCoatings, nullptr);
    EXPECT_EQ(lCoatings->Frame()->Frames().size(),
              lVariant->FrameFormeltoolMain()->Vyn6FormelSimple()->BeschichtungsFormeln()->Count());
    // Five ticked groups; the page adds the standard coating formula back.
    EXPECT_EQ(lVariant->FrameFormeltoolMain()->Vyn6FormelSimple()->BeschichtungsFormeln()->Count(), 6);

    const QMap<QString, QString> lExpected{
        {u"BK5001"_s, u"99,20"_s},   // 44.60 x 2 + 10
        {u"BK6701"_s, u"251,60"_s},  // 120.80 x 2 + 10
        {u"EK5001"_s, u"33,40"_s},   // 11.70 x 2 + 10 (ECO group)
    };
    QMap<QString, QString> lShown = PriceTexts(dpKalkVK);
    for (auto it = lExpected.cbegin(); it != lExpected.cend(); ++it)
        EXPECT_EQ(lShown.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();

    // A new variant (the next program start) reads the store back.
    TVyn6ViewerIni lIni2(fData.path());
    auto lVariant2 = NewVariant(lIni2);
    lVariant2->LoadData();
    EXPECT_FALSE(lVariant2->IsCalcChanged());
    const TVyn6FormelSimpleMulKonst* lFormel = lVariant2->FrameFormeltoolMain()->Vyn6FormelSimple()->GlasFormeln()
                                                   ->FormelFromId(u"30FCEC951A374C1CA1A87479D9A2739E"_s);
    ASSERT_NE(lFormel, nullptr);
    EXPECT_EQ(lFormel->Multiplikator1(), 2);
    lShown = PriceTexts(dpKalkVK);
    for (auto it = lExpected.cbegin(); it != lExpected.cend(); ++it)
        EXPECT_EQ(lShown.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();

    // Saving again keeps the previous store as a backup; so does a second
    // save within the same second.
    const QByteArray lFirstStore = [&] {
        QFile f(lVariant2->StoreFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    lVariant2->SetIsCalcChanged(true);
    lVariant2->BtnEingabeUebernehmenClick();
    lVariant2->BtnEingabeUebernehmenClick();
    EXPECT_TRUE(lVariant2->LastSaveError().isEmpty());
    const QStringList lBackups = lVariant2->backupNames();
    EXPECT_EQ(lBackups.size(), 2);
    EXPECT_TRUE(lBackups.contains(u"20260102030405_vyn6viewerhkkb.dat"_s));
    QFile lBackup(QDir(BackupDir()).filePath(u"20260102030405_vyn6viewerhkkb.dat"_s));
    ASSERT_TRUE(lBackup.open(QIODevice::ReadOnly));
    EXPECT_EQ(lBackup.readAll(), lFirstStore);
}

// "DisableSave" keeps the formula export from writing, not the wizard: the
// wizard saves its store as it does without the switch.
TEST_F(FormulaToolOnDocument, DisableSaveStopsTheExportNotTheWizard)
{
    TVyn6ViewerIni lIni(fData.path());
    auto lVariant = NewVariant(lIni);
    lVariant->SetDisableSave(true);
    ScriptedDialogAnswerer lAnswers;
    lAnswers.ThenAnswer(kvMrOk).Then(RunWizard);
    {
        ScopedDialogAnswerer lScope(lAnswers);
        lVariant->Wizard();
    }
    EXPECT_TRUE(QFile::exists(lVariant->StoreFile()));
    EXPECT_FALSE(lVariant->IsCalcChanged());
    // The formulas reach the page.
    EXPECT_EQ(PriceTexts(dpKalkVK).value(u"BK5001"_s), u"99,20"_s);
    // And the export writes nothing either.
    const QString lExport = fDir.filePath(u"EvynFormel.cft"_s);
    EXPECT_FALSE(lVariant->exportFormulas(lExport).Ok);
    EXPECT_FALSE(QFile::exists(lExport));
}

TEST_F(FormulaToolOnDocument, FormulaFilesAndBackupsOfTheMenu)
{
    TVyn6ViewerIni lIni(fData.path());
    auto lVariant = NewVariant(lIni);
    TVyn6FormelSimple& lModel = *lVariant->FrameFormeltoolMain()->Vyn6FormelSimple();
    lModel.GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"AAAA1111AAAA1111AAAA1111AAAA1111"_s, u"Export"_s, true);
    const QString lExport = fDir.filePath(u"EvynFormel.cft"_s);
    ASSERT_TRUE(lVariant->exportFormulas(lExport).Ok);

    // Import: the file's formulas replace the model's and can be applied.
    lModel.GlasFormeln()->DeleteFormel(u"AAAA1111AAAA1111AAAA1111AAAA1111"_s);
    const auto lImported = lVariant->importFormulas(lExport);
    EXPECT_TRUE(lImported.Ok) << lImported.Error.toStdString();
    EXPECT_NE(lModel.GlasFormeln()->FormelFromId(u"AAAA1111AAAA1111AAAA1111AAAA1111"_s), nullptr);
    EXPECT_TRUE(lVariant->IsCalcChanged());
    // A file that is no formula document is refused and changes nothing.
    const QString lBroken = fDir.filePath(u"kaputt.cft"_s);
    {
        QFile f(lBroken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<nicht/>");
    }
    const QByteArray lBefore = lModel.SaveToBytes();
    EXPECT_FALSE(lVariant->importFormulas(lBroken).Ok);
    EXPECT_FALSE(lVariant->importFormulas(fDir.filePath(u"fehlt.cft"_s)).Ok);
    EXPECT_EQ(lModel.SaveToBytes(), lBefore);

    // Backups: the store is saved twice, the first version restored; the
    // store it replaces is kept as a backup too.
    lVariant->BtnEingabeUebernehmenClick();
    const QByteArray lFirst = lModel.SaveToBytes();
    lModel.GlasFormeln()->DeleteFormel(u"AAAA1111AAAA1111AAAA1111AAAA1111"_s);
    lVariant->BtnEingabeUebernehmenClick();
    ASSERT_EQ(lVariant->backupNames(), QStringList({u"20260102030405_vyn6viewerhkkb.dat"_s}));
    EXPECT_FALSE(lVariant->importBackup(u"../vyn6viewerhkkb.dat"_s, true).Ok);
    EXPECT_FALSE(lVariant->importBackup(u"fehlt.dat"_s, true).Ok);
    const auto lRestored = lVariant->importBackup(u"20260102030405_vyn6viewerhkkb.dat"_s, true);
    EXPECT_TRUE(lRestored.Ok) << lRestored.Error.toStdString();
    EXPECT_NE(lModel.GlasFormeln()->FormelFromId(u"AAAA1111AAAA1111AAAA1111AAAA1111"_s), nullptr);
    EXPECT_FALSE(lVariant->IsCalcChanged());
    EXPECT_EQ(lVariant->backupNames().size(), 2);
}

TEST_F(FormulaToolOnDocument, OldFormulaImport)
{
    TVyn6ViewerIni lIni(fData.path());
    SimpleCalcSettings lOld;
    lOld.KalkGrundlage = 1;
    lOld.Save(lIni);
    auto lVariant = NewVariant(lIni);
    const QByteArray lBefore = lVariant->FrameFormeltoolMain()->Vyn6FormelSimple()->SaveToBytes();
    ScriptedDialogAnswerer lAnswers;
    lAnswers.ThenAnswer(kvMrYes).ThenAnswer(kvMrOk);  // the question, the refusal
    {
        ScopedDialogAnswerer lScope(lAnswers);
        named<QPushButton>(*lVariant, "BtnFormelImportieren")->click();
    }
    EXPECT_EQ(lAnswers.Asked(), 2);
    EXPECT_EQ(lVariant->FrameFormeltoolMain()->Vyn6FormelSimple()->SaveToBytes(), lBefore);
    EXPECT_FALSE(lVariant->IsCalcChanged());

    lOld.KalkGrundlage = 0;
    lOld.Save(lIni);
    ScriptedDialogAnswerer lAnswers2;
    lAnswers2.ThenAnswer(kvMrYes);
    {
        ScopedDialogAnswerer lScope(lAnswers2);
        lVariant->FormelImportieren();
    }
    EXPECT_EQ(lAnswers2.Unexpected(), 0);
    EXPECT_TRUE(lVariant->IsCalcChanged());
    EXPECT_EQ(lVariant->FrameFormeltoolMain()->Vyn6FormelSimple()->GlasFormeln()->Count(), 2);

}

TEST_F(FormulaToolOnDocument, ListLayoutsGoToThePagesAndBack)
{
    TVyn6ViewerIni lIni(fData.path());
    lIni.SetBeschichtungsPreisKalkHeaderSize({80, 90});
    lIni.SetListAlleGlaeserIniHeaderData(u"alle"_s);
    PlaceholderFormulaToolPageFactory lPages;
    TFrameKalkulationFormelTool lVariant(lIni, DocumentAccess::root(fDoc).Vyn6Dataobject(), nullptr, nullptr, &lPages);
    lVariant.LoadIni();
    auto& lMain = *lVariant.FrameFormeltoolMain();
    // No stored lens widths: none handed on (the price tables measure their
    // columns) and none stored.
    EXPECT_TRUE(lMain.FrameFormelGlaspreisPBAuswahl->HeaderSize().isEmpty());
    EXPECT_EQ(lMain.FrameFormelBeschichtungspreisPBAuswahl->HeaderSize(), QList<int>({80, 90}));
    lVariant.SaveIni();
    EXPECT_EQ(lIni.GetGlasPreisKalkHeaderSize(), QList<int>({0}));
    EXPECT_EQ(lIni.GetBeschichtungsPreisKalkHeaderSize(), QList<int>({80, 90}));
    // Stored lens widths go to the pages.
    lIni.SetGlasPreisKalkHeaderSize({130, 210, 55, 55, 55, 55, 55, 55, 55});
    lVariant.LoadIni();
    EXPECT_EQ(lMain.FrameFormelGlaspreisPBAuswahl->HeaderSize(), QList<int>({130, 210, 55, 55, 55, 55, 55, 55, 55}));
    // Placeholder pages have no lists: width 50, no header.
    EXPECT_EQ(lIni.GetListGlaeserWidth(), 50);
    EXPECT_TRUE(lIni.GetListAlleGlaeserIniHeaderData().isEmpty());
}

TEST_F(FormulaToolOnDocument, TheProgramsPagesReportEachChangeOnceToTheVariant)
{
    TVyn6ViewerIni lIni(fData.path());
    auto lVariant = NewVariant(lIni);
    lVariant->LoadData();
    auto& lMain = *lVariant->FrameFormeltoolMain();
    auto* lBase = dynamic_cast<BasePricePageAdapter*>(lMain.Framevyn6FormelToolBasispreisStamdaten);
    auto* lSwiss = named<SwissBasePricePageAdapter>(lMain, "SwissBasePricePageAdapter");
    ASSERT_NE(lBase, nullptr);
    ASSERT_NE(lSwiss, nullptr);
    ASSERT_NE(dynamic_cast<LensSelectionAdapter*>(lMain.FrameFormelGlaspreisPBAuswahl), nullptr);
    int lChanges = 0;
    const auto lHost = lMain.OnFormelChange;
    lMain.OnFormelChange = [&](QObject* aSender) {
        ++lChanges;
        lHost(aSender);
    };
    EXPECT_FALSE(lVariant->IsCalcChanged());
    named<TNumEdit>(*lBase->Frame(), "EdBonus")->SetValue(7);  // the edit's change handler runs
    EXPECT_EQ(lChanges, 1);
    EXPECT_TRUE(lVariant->IsCalcChanged());
    EXPECT_EQ(lMain.Vyn6FormelSimple()->HkkbSimple().Bonus(), 7);
    lSwiss->Frame()->EdChange();
    EXPECT_EQ(lChanges, 2);
}

// The lens and coating selections fill their lists when their tab is shown
// (or when the page is handed out), not when the variant is made; a request
// to show current data while the tab is hidden waits for the tab.
TEST_F(FormulaToolOnDocument, SelectionPagesFillWhenTheirTabIsShown)
{
    TVyn6ViewerIni lIni(fData.path());
    auto lVariant = NewVariant(lIni);
    TFrameFormeltoolMain& lMain = *lVariant->FrameFormeltoolMain();
    auto* lLenses = dynamic_cast<LensSelectionAdapter*>(lMain.FrameFormelGlaspreisPBAuswahl);
    auto* lCoatings = dynamic_cast<CoatingSelectionAdapter*>(lMain.FrameFormelBeschichtungspreisPBAuswahl);
    ASSERT_NE(lLenses, nullptr);
    ASSERT_NE(lCoatings, nullptr);
    EXPECT_TRUE(lLenses->FillPending());
    EXPECT_TRUE(lCoatings->FillPending());

    lMain.SetHidePages(false);
    lMain.PageControlHf->setCurrentWidget(named<QWidget>(lMain, "TsKalkulationGlas"));
    lVariant->resize(1000, 700);
    lVariant->show();
    EXPECT_FALSE(lLenses->FillPending());
    EXPECT_TRUE(lCoatings->FillPending());
    const qsizetype lDeliverable = lLenses->Frame()->FrameAlleGlaeser()->LensRows().size();
    EXPECT_GT(lDeliverable, 0);

    lMain.PageControlHf->setCurrentWidget(named<QWidget>(lMain, "TsKalkulationBeschichtungen"));
    EXPECT_FALSE(lCoatings->FillPending());
    qsizetype lCoatingRows = 0;
    for (TFrameFormelBeschichtungspreisPB* lPage : lCoatings->Frame()->Frames())
        lCoatingRows += named<LensListView>(*lPage, "ListOptions")->Model()->rowCount();
    EXPECT_GT(lCoatingRows, 0);

    // Hidden again: a reload waits until the tab is shown.
    lMain.PageControlHf->setCurrentWidget(named<QWidget>(lMain, "TsKalkulationGlas"));
    lCoatings->Load();
    EXPECT_TRUE(lCoatings->FillPending());
    lMain.PageControlHf->setCurrentWidget(named<QWidget>(lMain, "TsKalkulationBeschichtungen"));
    EXPECT_FALSE(lCoatings->FillPending());

    // A page handed out before it was shown is filled.
    auto lOther = NewVariant(lIni);
    auto* lOtherLenses = dynamic_cast<LensSelectionAdapter*>(lOther->FrameFormeltoolMain()->FrameFormelGlaspreisPBAuswahl);
    ASSERT_NE(lOtherLenses, nullptr);
    EXPECT_EQ(lOtherLenses->Frame()->FrameAlleGlaeser()->LensRows().size(), lDeliverable);
    EXPECT_FALSE(lOtherLenses->FillPending());
}

// The base-price pages build their frames when first shown (or handed out):
// what was asked of them before (model, load, hidden controls) shows then.
TEST_F(FormulaToolOnDocument, BasePricePagesBuiltWhenShownShowWhatWasAskedBefore)
{
    TVyn6ViewerIni lIni(fData.path());
    auto lVariant = NewVariant(lIni);
    lVariant->LoadData();
    TFrameFormeltoolMain& lMain = *lVariant->FrameFormeltoolMain();
    auto* lBase = dynamic_cast<BasePricePageAdapter*>(lMain.Framevyn6FormelToolBasispreisStamdaten);
    auto* lSwiss = named<SwissBasePricePageAdapter>(lMain, "SwissBasePricePageAdapter");
    ASSERT_NE(lBase, nullptr);
    ASSERT_NE(lSwiss, nullptr);
    EXPECT_FALSE(lBase->Built());
    EXPECT_FALSE(lSwiss->Built());

    // Asked while hidden: a new value to show, the cost controls hidden.
    lMain.Vyn6FormelSimple()->HkkbSimple().SetBonus(4.5);
    lBase->LoadData();
    lBase->SetHkkbAusblenden(true);
    lSwiss->SetPanelVorlageVisible(false);
    EXPECT_FALSE(lBase->Built());

    lMain.SetHidePages(false);
    lMain.PageControlHf->setCurrentWidget(named<QWidget>(lMain, "TsBasispreisStammdaten"));
    lVariant->resize(1000, 700);
    lVariant->show();
    ASSERT_TRUE(lBase->Built());
    EXPECT_TRUE(lBase->Frame()->isVisible());
    EXPECT_DOUBLE_EQ(named<TNumEdit>(*lBase->Frame(), "EdBonus")->value(), 4.5);
    EXPECT_TRUE(lBase->Frame()->HkkbAusblenden());
    EXPECT_FALSE(lBase->Frame()->findChildren<TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe*>().isEmpty());
    // Building and loading report no change.
    EXPECT_FALSE(lVariant->IsCalcChanged());

    // Built: a load shows at once.
    lMain.Vyn6FormelSimple()->HkkbSimple().SetBonus(3);
    lBase->LoadData();
    EXPECT_DOUBLE_EQ(named<TNumEdit>(*lBase->Frame(), "EdBonus")->value(), 3);

    // Handed out before it was shown: built with the template panel hidden.
    EXPECT_FALSE(lSwiss->Built());
    EXPECT_TRUE(named<QFrame>(*lSwiss->Frame(), "PanelVorlage")->isHidden());
    EXPECT_TRUE(lSwiss->Built());
}

// Column widths set while the formula tabs wait reach the tabs when they are
// made, as when they are set on made tabs.
TEST_F(FormulaToolOnDocument, ListLayoutsSetBeforeTheTabsAreMadeReachThem)
{
    TVyn6ViewerIni lIni(fData.path());
    const QList<int> lLensWidths{130, 210, 55, 55, 55, 55, 55, 55, 55};
    const QList<int> lCoatingWidths{80, 90};
    auto lMade = NewVariant(lIni);
    TFrameFormeltoolMain& lMadeMain = *lMade->FrameFormeltoolMain();
    dynamic_cast<FillWhenShownSelectionPage&>(*lMadeMain.FrameFormelGlaspreisPBAuswahl).EnsureFilled();
    dynamic_cast<FillWhenShownSelectionPage&>(*lMadeMain.FrameFormelBeschichtungspreisPBAuswahl).EnsureFilled();
    lMadeMain.FrameFormelGlaspreisPBAuswahl->SetHeaderSize(lLensWidths);
    lMadeMain.FrameFormelBeschichtungspreisPBAuswahl->SetHeaderSize(lCoatingWidths);

    auto lWaiting = NewVariant(lIni);
    TFrameFormeltoolMain& lMain = *lWaiting->FrameFormeltoolMain();
    auto& lLenses = dynamic_cast<FillWhenShownSelectionPage&>(*lMain.FrameFormelGlaspreisPBAuswahl);
    auto& lCoatings = dynamic_cast<FillWhenShownSelectionPage&>(*lMain.FrameFormelBeschichtungspreisPBAuswahl);
    ASSERT_TRUE(lLenses.FillPending());
    lLenses.SetHeaderSize(lLensWidths);
    lCoatings.SetHeaderSize(lCoatingWidths);
    EXPECT_TRUE(lLenses.FillPending());
    EXPECT_EQ(lLenses.HeaderSize(), lMadeMain.FrameFormelGlaspreisPBAuswahl->HeaderSize());
    EXPECT_EQ(lCoatings.HeaderSize(), lMadeMain.FrameFormelBeschichtungspreisPBAuswahl->HeaderSize());
    EXPECT_EQ(lLenses.HeaderSize().mid(0, 3), lLensWidths.mid(0, 3));
}

// The Sorbel edition's wizard reads the group table from the data folder
// each time it starts; without the file its lens page says so.
TEST_F(FormulaToolOnDocument, SorbelWizardReadsTheGroupTableOfTheDataFolder)
{
    TVyn6ViewerIni lIni(fData.path());
    lIni.SetIsSorbelPreisliste(true);
    auto lVariant = NewVariant(lIni);
    auto lNote = [&] {
        QString lText;
        ScriptedDialogAnswerer lAnswers;
        lAnswers.ThenAnswer(kvMrOk).Then([&](QDialog& d) {
            auto& w = dynamic_cast<TFormWizzard&>(d);
            EXPECT_EQ(w.WizardHerstellerTyp(), whtSorbel);
            lText = named<QLabel>(w, "LabSorbelKeineGruppen")->text();
            return int(QDialog::Rejected);
        });
        ScopedDialogAnswerer lScope(lAnswers);
        lVariant->Wizard();
        EXPECT_TRUE(lAnswers.AllStepsUsed());
        return lText;
    };
    const QString lFile = QDir(fData.path()).filePath(u"sorbel_groups.txt"_s);
    EXPECT_TRUE(lNote().contains(lFile + u"\" fehlt"_s));

    QFile lTable(lFile);
    ASSERT_TRUE(lTable.open(QIODevice::WriteOnly));
    lTable.write("1 ABC\n2 DEFLG\n");
    lTable.close();
    EXPECT_TRUE(lNote().isEmpty());
    EXPECT_EQ(lVariant->FrameFormeltoolMain()->SorbelGroups().Table.Entries(),
              (QStringList{u"01ABC"_s, u"02DEFLG"_s}));
}
