// The parts the main window calls, each through the window's own command on
// the demo document: the lens selection and print pages, the RM2 export and
// import, the print order, the formula export and import, the start page's
// commands, the edition look of the Tandrel header, and a run over every
// menu command in which no command says it is missing.
#include "viewer/main_window/main_window.h"
#include "viewer/main_window/menu_mnemonics.h"

#include "base/command_line.h"
#include "base/number_format.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/texts/language_types.h"
#include "calculation/formula_tool/edition_captions.h"
#include "calculation/formula_tool/wizard_groups.h"
#include "calculation/formula_tool_calculation_frame.h"
#include "demo_document/demo_document.h"
#include "base/zip_archive.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "services/print_orders/print_order_export.h"
#include "support/lens_selection_probe.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "viewer/global_objects.h"
#include "viewer/lens_selection/lens_selection_frame.h"
#include "viewer/page_viewer.h"
#include "viewer/printing/print_frame.h"
#include "viewer/printing/sticker_frame.h"
#include "settings/viewer_ini.h"
#include "viewer/start_pages/start_page_frame.h"
#include "viewer/start_pages/start_page_tandrel.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using testsupport::named;
using testsupport::TempDir;

namespace {

QString BuildTwoPricePageDemo(const QString& aHersteller, const QString& aLand)
{
    static TempDir lDir;
    const QString lName = lDir.file(aHersteller + aLand + QStringLiteral(".kvg"));
    if (!QFileInfo::exists(lName)) {
        DemoDocumentOptions o;
        o.PricePages = 2;
        o.HerstellerCode = aHersteller;
        o.Land = aLand;
        BuildDemoDocument(o, lName);
    }
    return lName;
}

// Answers every dialog: a message with Yes (which an information box takes
// as its OK), a file dialog with the file given (none: cancel), anything
// else with Cancel; and keeps every text shown.
class RecordingAnswerer : public DialogAnswerer {
public:
    int Answer(QDialog& aDialog) override
    {
        Names << aDialog.objectName();
        QString lText = aDialog.windowTitle();
        for (const QLabel* l : aDialog.findChildren<QLabel*>())
            lText += QStringLiteral("\n") + l->text();
        Texts << lText;
        if (auto* lFile = qobject_cast<QFileDialog*>(&aDialog)) {
            if (OpenFile.isEmpty())
                return QDialog::Rejected;
            lFile->selectFile(OpenFile);
            return QDialog::Accepted;
        }
        if (dynamic_cast<TFormKVMessageDlg*>(&aDialog) != nullptr)
            return kvMrYes;
        return QDialog::Rejected;
    }
    bool Shown(const QString& aText) const
    {
        for (const QString& t : Texts)
            if (t.contains(aText))
                return true;
        return false;
    }

    QString OpenFile;
    QStringList Names;
    QStringList Texts;
};

// The archive with the member aName changed by aChange (the other members
// as they were).
QByteArray WithMember(const QByteArray& aZip, const QString& aName,
                      const std::function<QByteArray(const QByteArray&)>& aChange)
{
    QByteArray lIn = aZip;
    QBuffer lInStream(&lIn);
    lInStream.open(QIODevice::ReadOnly);
    TZipFile lSource;
    lSource.Open(&lInStream, TZipMode::zmRead);
    QByteArray lOut;
    QBuffer lOutStream(&lOut);
    lOutStream.open(QIODevice::ReadWrite);
    TZipFile lTarget;
    lTarget.Open(&lOutStream, TZipMode::zmWrite);
    bool lFound = false;
    for (int i = 0; i < lSource.FileCount(); ++i) {
        const bool lThis = lSource.FileName(i).compare(aName, Qt::CaseInsensitive) == 0;
        lFound = lFound || lThis;
        lTarget.Add(lThis ? aChange(lSource.Read(i)) : lSource.Read(i), lSource.FileName(i));
    }
    lSource.Discard();
    lTarget.Close();
    EXPECT_TRUE(lFound) << aName.toStdString();
    return lOut;
}

// What the price-list items of every price page show: the lens names and
// their prices, painted as the page viewer paints them.
QStringList PricePageTexts(PriceListDocument& aDocument)
{
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(aDocument);
    PageRenderer lRenderer(aDocument);
    QStringList lTexts;
    for (int p = 0; p < lRoot.Seitenliste().Count(); ++p) {
        QImage lImage(380, 570, QImage::Format_RGB32);
        QPainter lPainter(&lImage);
        PageRenderOptions lOptions;
        lOptions.PriceKind = dpEK;
        EXPECT_TRUE(lRenderer.render(lPainter, p, lOptions).Ok);
        for (TZorDrawItem* lItem : lRoot.Seitenliste().DesiSeiteFromIndex(p)->Itemlist())
            if (auto* lData = dynamic_cast<TZorDIVYNData*>(lItem))
                lTexts.append(lData->GetText().trimmed());
    }
    return lTexts;
}

class MainWindowParts : public testing::Test {
protected:
    void SetUp() override { GlobalActiveLanguage = kvLtDe; }

    std::unique_ptr<TFormVyn6ViewerHf> Open(const QString& aFile,
                                            const QStringList& aArguments = {})
    {
        EXPECT_TRUE(document.open(aFile));
        CopyEditionFlagsToViewerIni(document, ini);
        params = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(
            QStringList{dir.file(QStringLiteral("lens-price-list"))} + aArguments);
        MainWindowContext c;
        c.Ini = &ini;
        c.Document = &document;
        c.Params = params.get();
        c.State.DataDir = dir.path();
        c.StartUpdateTimer = false;
        auto w = std::make_unique<TFormVyn6ViewerHf>(c);
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        return w;
    }

    static void PrintTo(TFrameDruck& aFrame, const QString& aPdf)
    {
        aFrame.SetPrinterDialog([aPdf](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(aPdf);
            return true;
        });
    }

    TempDir dir;
    TVyn6ViewerIni ini{dir.path()};
    PriceListDocument document;
    std::unique_ptr<Tvyn6ViewerParamStr> params;
    RecordingAnswerer answers;
    ScopedDialogAnswerer scoped{answers};
};

} // namespace

TEST_F(MainWindowParts, PagesAreTheRealFramesAndTheLensSelectionShowsPrices)
{
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    // A start on the page viewer makes none of the four pages; a page is
    // made when shown or used, into its place.
    for (QWidget* lPage : {w->TsUebersicht, w->TsGlasauswahl, w->TsDruck, w->TsAufkleber})
        EXPECT_FALSE(w->PageFrameMade(lPage)) << lPage->objectName().toStdString();
    EXPECT_TRUE(w->findChildren<QWidget*>(QStringLiteral("FrameDruck")).isEmpty());
    EXPECT_EQ(w->FrameGlasauswahl()->parentWidget(), w->TsGlasauswahl);
    EXPECT_EQ(w->FrameDruck()->parentWidget(), w->TsDruck);
    EXPECT_EQ(w->FrameDruckAufkleber()->parentWidget(), w->TsAufkleber);
    EXPECT_EQ(w->FrameDruck(), w->FrameDruck());
    ASSERT_NE(w->FrameUebersicht(), nullptr);
    EXPECT_EQ(w->FrameUebersicht()->parentWidget(), w->TsUebersicht);
    for (QWidget* lPage : {w->TsUebersicht, w->TsGlasauswahl, w->TsDruck, w->TsAufkleber})
        EXPECT_TRUE(w->PageFrameMade(lPage));
    // The demo's scheme selects the formula tool: the calculation page is it.
    auto* lFormelTool = dynamic_cast<TFrameKalkulationFormelTool*>(w->ActualKalkulationsFrame());
    ASSERT_NE(lFormelTool, nullptr);
    EXPECT_EQ(lFormelTool, w->FrameKalkulationFormelTool);
    EXPECT_TRUE(w->findChildren<QWidget*>(QStringLiteral("LabNotAvailable")).isEmpty());

    TFrameGlasauswahl& f = *w->FrameGlasauswahl();
    LensSelectionModel& m = f.Model();
    m.SetRefraktion(lsLinks, 1.5, 0, 0);
    m.SetGlasEdv(QStringLiteral("EK5001"));
    w->MiAnsichtClick(w->MiAnsichtGlasauswahl);
    EXPECT_EQ(w->ActiveTabSheet(), w->TsGlasauswahl);
    EXPECT_TRUE(named<QLabel>(*w, "LabSeitebezeichnung")->text().startsWith(QStringLiteral("Glasauswahl")));
    EXPECT_GT(m.SummeLinks(), 0);
    EXPECT_EQ(named<QLabel>(f, "totalPriceLabel")->text(),
              NumberFormat::Display().Format(m.SummeGesamt(), 2));
}

TEST_F(MainWindowParts, PrintCommandsPrintThroughThePrintPage)
{
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    TFrameDruck& f = *w->FrameDruck();
    // "Datei" > "Druck" on the print page prints the marked sheets.
    const QString lMarked = dir.file(QStringLiteral("marked.pdf"));
    PrintTo(f, lMarked);
    w->MiAnsichtClick(w->MiAnsichtDruckVorgaben);
    ASSERT_TRUE(w->MiDateiDruck->isEnabled());
    f.BtnAllesMarkierenClick();
    w->MiDateiDruck->trigger();
    EXPECT_TRUE(testsupport::readAll(lMarked).startsWith("%PDF"))
        << answers.Texts.join('|').toStdString();
    // The page viewer's print button prints its page through the same frame.
    const QString lPage = dir.file(QStringLiteral("page.pdf"));
    PrintTo(f, lPage);
    w->MiAnsichtClick(w->MiAnsichtPreislisteSeiten);
    w->SbNaviClick(w->SbDruck);
    EXPECT_TRUE(testsupport::readAll(lPage).startsWith("%PDF"));
    EXPECT_LT(testsupport::readAll(lPage).size(), testsupport::readAll(lMarked).size());
}

TEST_F(MainWindowParts, Rm2ExportWritesAFileThatTheImportTakesBack)
{
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    const QString lZip = dir.file(QStringLiteral("export.zip"));
    QString lProposed;
    w->ChooseFile = [&](bool aSave, const QString& aSuffix, const QString& aProposed) {
        EXPECT_TRUE(aSave);
        EXPECT_EQ(aSuffix, QStringLiteral("zip"));
        lProposed = aProposed;
        return lZip;
    };
    w->MiExportformat6102->trigger();
    EXPECT_EQ(w->PrintOrders().ExportFormat(), rm2_6_10_2);
    w->MiExportRm2Kalkuliertepreise->trigger();
    ASSERT_TRUE(QFileInfo::exists(lZip)) << answers.Texts.join('|').toStdString();
    EXPECT_TRUE(lProposed.startsWith(dir.path())) << lProposed.toStdString();
    // The export ends by saying where the file went.
    EXPECT_TRUE(answers.Shown(QStringLiteral("Die Preisdaten wurden in die Datei")))
        << answers.Texts.join('|').toStdString();
    EXPECT_TRUE(answers.Shown(QDir::toNativeSeparators(lZip)));
    EXPECT_FALSE(w->MiImportierteDatenEntfernen->isEnabled());

    // The import asks for the file, then whether the imported selling
    // prices are used (Yes), and becomes the alternative price file.
    answers.OpenFile = lZip;
    w->MiImportStandardformat6x->trigger();
    EXPECT_TRUE(answers.Names.contains(QStringLiteral("OpenDialogRm2")));
    EXPECT_TRUE(answers.Shown(QStringLiteral("Soll für alle Gläser und Beschichtungen")));
    EXPECT_TRUE(answers.Shown(
        QStringLiteral("Die Datei wurde geladen. Alle Gläser sind der Standardformel zugewiesen")))
        << answers.Texts.join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(ini.vyn6Rm2AltFile()));
    EXPECT_TRUE(w->MiImportierteDatenEntfernen->isEnabled());
    EXPECT_FALSE(w->ActualKalkulationsFrame()->IsCalcChanged());

    // "Importierte Daten entfernen" deletes it again.
    w->MiImportierteDatenEntfernen->trigger();
    EXPECT_FALSE(QFileInfo::exists(ini.vyn6Rm2AltFile()));
    EXPECT_TRUE(answers.Shown(QStringLiteral("Importierte Preisdaten wurden entfernt")));
    EXPECT_FALSE(w->MiImportierteDatenEntfernen->isEnabled());
}

// A lens selection set up, then the program's own export of the list prices
// imported: while the question about the selling prices is open the
// selection and its comparison lists show the figures they had; after
// either answer every choice is kept and the figures are those of the
// imported data, priced once.
TEST_F(MainWindowParts, ImportKeepsTheLensSelectionAndPricesItOnceWhenComplete)
{
    for (const int lAnswer : {int(kvMrYes), int(kvMrNo)}) {
        SCOPED_TRACE(lAnswer == kvMrYes ? "Ja" : "Nein");
        const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
        const QString lZip = dir.file(QStringLiteral("listenpreise.zip"));
        w->ChooseFile = [&](bool, const QString&, const QString&) { return lZip; };
        w->MiExportRm2Listenpreise->trigger();
        ASSERT_TRUE(QFileInfo::exists(lZip)) << answers.Texts.join('|').toStdString();
        w->MiAnsichtClick(w->MiAnsichtGlasauswahl);
        TFrameGlasauswahl& f = *w->FrameGlasauswahl();
        testsupport::ChooseDemoLensSelection(f, 2);
        const std::string lChoices = testsupport::LensSelectionChoices(f);
        const std::string lFigures = testsupport::LensSelectionFrameFigures(f);
        ASSERT_GT(f.Model().SummeRL(), 0);
        QSignalSpy lCalculated(&f.Model(), &LensSelectionModel::pricesCalculated);

        ScriptedDialogAnswerer lScript;
        ScopedDialogAnswerer lScoped(lScript);
        lScript
            .Then([&](QDialog& d) {
                dynamic_cast<QFileDialog&>(d).selectFile(lZip);
                return int(QDialog::Accepted);
            })
            .Then([&](QDialog&) {
                EXPECT_EQ(testsupport::LensSelectionFrameFigures(f), lFigures);
                return lAnswer;
            });
        if (lAnswer == kvMrYes)
            lScript.ThenAnswer(kvMrOk);
        w->MiImportStandardformat6x->trigger();
        EXPECT_TRUE(lScript.AllStepsUsed());
        EXPECT_EQ(lScript.Unexpected(), 0) << lScript.Names().join('|').toStdString();

        EXPECT_EQ(lCalculated.count(), 1);
        EXPECT_EQ(testsupport::LensSelectionChoices(f), lChoices);
        // The same choices made afresh on the imported data show the same.
        TFrameGlasauswahl lFresh(document, ini);
        testsupport::ChooseDemoLensSelection(lFresh, 2);
        EXPECT_EQ(testsupport::LensSelectionFrameFigures(f), testsupport::LensSelectionFrameFigures(lFresh));
    }
}

// The program's own export of the list prices, garbled, emptied and cut,
// and a ZIP without price data, imported through the menu: each is refused
// with its reason, and the price pages, the lens selection, the settings and
// the alternative price file stay as they were (none is written).
TEST_F(MainWindowParts, ImportRefusesAFileThatCannotBeReadWholeAndChangesNothing)
{
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    const QString lExport = dir.file(QStringLiteral("listenpreise.zip"));
    w->ChooseFile = [&](bool, const QString&, const QString&) { return lExport; };
    w->MiExportRm2Listenpreise->trigger();
    const QByteArray lGood = testsupport::readAll(lExport);
    ASSERT_FALSE(lGood.isEmpty()) << answers.Texts.join('|').toStdString();

    QByteArray lRandom(4096, Qt::Uninitialized);
    QRandomGenerator lGenerator(74);
    for (char& c : lRandom)
        c = char(lGenerator.bounded(256));
    // A line of the lens ranges with a negative cylinder (columns 22-25).
    const auto lNegativeCylinder = [](const QByteArray& aMember) {
        QList<QByteArray> lLines = aMember.split('\n');
        lLines[1].replace(21, 4, "-100");
        return lLines.join('\n');
    };
    QByteArray lNoPriceData;
    {
        QBuffer lStream(&lNoPriceData);
        lStream.open(QIODevice::ReadWrite);
        TZipFile lZip;
        lZip.Open(&lStream, TZipMode::zmWrite);
        lZip.Add("Preisliste folgt", QStringLiteral("liesmich.txt"));
        lZip.Close();
    }

    // The message box shows each line break as one.
    const QString lFailed = QStringLiteral("Fehler beim laden der RM2-Datei\n\n");
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Message;  // a message that ends in "..." is compared up to there
    } lCases[] = {
        {"a member of random bytes",
         WithMember(lGood, QStringLiteral("LensType.Dat"), [&](const QByteArray&) { return lRandom; }),
         lFailed + QStringLiteral("LensType.Dat, Zeile 1: Steuerzeichen ...")},
        {"one faulty line in a good member",
         WithMember(lGood, QStringLiteral("LensRange.Dat"), lNegativeCylinder),
         lFailed
             + QStringLiteral("LensRange.Dat, Zeile 2: nur Positive Werte für aCyl1Rm2 möglich: -1 -> "
                              "Glascode:BK5001.")},
        {"an empty file", QByteArray(), lFailed + QStringLiteral("Die Datei ist leer.")},
        {"a cut file", lGood.left(lGood.size() / 2), lFailed + QStringLiteral("Die Datei ist beschädigt.")},
        {"no ZIP archive", QByteArray("Head.dat\r\nLensType.Dat\r\n"),
         lFailed + QStringLiteral("Die Datei ist kein ZIP-Archiv.")},
        {"a ZIP without price data", lNoPriceData,
         QStringLiteral("Die Datei entspricht nicht der Preislistenvorgabe und kann nicht geladen werden")},
    };

    w->MiAnsichtClick(w->MiAnsichtGlasauswahl);
    TFrameGlasauswahl& f = *w->FrameGlasauswahl();
    testsupport::ChooseDemoLensSelection(f, 2);
    const std::string lChoices = testsupport::LensSelectionChoices(f);
    const std::string lFigures = testsupport::LensSelectionFrameFigures(f);
    ASSERT_GT(f.Model().SummeRL(), 0);
    const QStringList lPages = PricePageTexts(document);
    ASSERT_FALSE(lPages.isEmpty());
    ASSERT_FALSE(lPages.contains(QStringLiteral("??")));
    const QString lIniFile = dir.file(QStringLiteral("Vyn6Viewer.Ini"));
    const QByteArray lSettings = testsupport::readAll(lIniFile);
    ASSERT_FALSE(QFileInfo::exists(ini.vyn6Rm2AltFile()));

    for (const auto& c : lCases) {
        SCOPED_TRACE(c.Name);
        const QString lFile = dir.file(QStringLiteral("import.zip"));
        testsupport::writeAll(lFile, c.Bytes);
        QSignalSpy lChanged(&document, &PriceListDocument::dataChanged);
        QString lMessage;
        ScriptedDialogAnswerer lScript;
        ScopedDialogAnswerer lScoped(lScript);
        lScript
            .Then([&](QDialog& d) {
                dynamic_cast<QFileDialog&>(d).selectFile(lFile);
                return int(QDialog::Accepted);
            })
            .Then([&](QDialog& d) {
                lMessage = dynamic_cast<TFormKVMessageDlg&>(d).LabInfo->text();
                return int(kvMrOk);
            });
        w->MiImportStandardformat6x->trigger();
        EXPECT_TRUE(lScript.AllStepsUsed());
        EXPECT_EQ(lScript.Unexpected(), 0) << lScript.Names().join('|').toStdString();
        if (c.Message.endsWith(QStringLiteral("..."))) {
            // Ten lines named, then the count of the rest.
            EXPECT_TRUE(lMessage.startsWith(c.Message.chopped(3))) << lMessage.toStdString();
            EXPECT_EQ(lMessage.count(QLatin1Char('\n')), 2 + 10) << lMessage.toStdString();
            EXPECT_TRUE(lMessage.contains(QRegularExpression(QStringLiteral("\n… und \\d+ weitere Fehler\\.$"))))
                << lMessage.toStdString();
        } else {
            EXPECT_EQ(lMessage, c.Message);
        }

        EXPECT_EQ(lChanged.count(), 0);
        EXPECT_EQ(PricePageTexts(document), lPages);
        EXPECT_EQ(testsupport::LensSelectionChoices(f), lChoices);
        EXPECT_EQ(testsupport::LensSelectionFrameFigures(f), lFigures);
        EXPECT_EQ(testsupport::readAll(lIniFile), lSettings);
        EXPECT_FALSE(QFileInfo::exists(ini.vyn6Rm2AltFile()));
        EXPECT_FALSE(w->MiImportierteDatenEntfernen->isEnabled());
    }
}

TEST_F(MainWindowParts, PrintOrderOpensTheOrderDialogOfTheEdition)
{
    ini.SetOptiker_Name(QStringLiteral("Optik Muster"));
    ini.SetOptiker_KdNr(QStringLiteral("12345"));
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("WKR"), QStringLiteral("DE")));
    ASSERT_TRUE(w->MiDateiFTPUebertragung->isVisible());
    ASSERT_TRUE(w->MiDateiFTPUebertragung->isEnabled());
    QStringList lUploads;
    w->PrintOrders().StartUpload = [&](int, const QString& aZip) { lUploads << aZip; };
    w->MiDateiFTPUebertragung->trigger();
    // The order dialog was asked (and cancelled by the script): nothing sent.
    EXPECT_TRUE(answers.Shown(QStringLiteral("Bestellung professioneller Preisseiten")))
        << answers.Texts.join('|').toStdString();
    EXPECT_TRUE(lUploads.isEmpty());
}

TEST_F(MainWindowParts, FormulaExportAndImportRoundTrip)
{
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    QString lTarget = dir.file(QStringLiteral("first.cft"));
    w->ChooseFile = [&](bool, const QString& aSuffix, const QString&) {
        EXPECT_EQ(aSuffix, QStringLiteral("cft"));
        return lTarget;
    };
    w->MiExtrasFormelnexportieren->trigger();
    const QByteArray lFirst = testsupport::readAll(lTarget);
    ASSERT_FALSE(lFirst.isEmpty()) << answers.Texts.join('|').toStdString();

    w->MiExtrasFormelImportieren->trigger();
    EXPECT_TRUE(w->ActualKalkulationsFrame()->IsCalcChanged());
    EXPECT_FALSE(answers.Shown(QStringLiteral("nicht importiert")));
    lTarget = dir.file(QStringLiteral("second.cft"));
    w->MiExtrasFormelnexportieren->trigger();
    EXPECT_EQ(testsupport::readAll(lTarget), lFirst);

    // A file that holds no formulas is refused with a message.
    lTarget = dir.file(QStringLiteral("bad.cft"));
    testsupport::writeAll(lTarget, "no formulas");
    w->MiExtrasFormelImportieren->trigger();
    EXPECT_TRUE(answers.Shown(QStringLiteral("nicht importiert")));

    // With "DisableSave" nothing is written.
    w->SetDisableSave(true);
    lTarget = dir.file(QStringLiteral("third.cft"));
    w->MiExtrasFormelnexportieren->trigger();
    EXPECT_FALSE(QFileInfo::exists(lTarget));

    // A backup of the formula tool's folder is put in place of its store.
    w->SetDisableSave(false);
    const QDir lBackups(ini.FormelBakDir(true));
    ASSERT_TRUE(
        QFile::copy(dir.file(QStringLiteral("first.cft")),
                    lBackups.filePath(QStringLiteral("20240101080000_vyn6viewerhkkb.dat"))));
    ScriptedDialogAnswerer lPick;
    ScopedDialogAnswerer lScoped(lPick);
    lPick.Then([](QDialog& d) {
        auto& f = dynamic_cast<TFormBtStringauswahl&>(d);
        EXPECT_EQ(f.LbStrings->count(), 1);
        f.LbStrings->setCurrentRow(0);
        return int(kvMrOk);
    });
    w->Backupimportieren1->trigger();
    EXPECT_EQ(testsupport::readAll(dir.file(QStringLiteral("vyn6viewerhkkb.dat"))), lFirst);
    EXPECT_FALSE(w->ActualKalkulationsFrame()->IsCalcChanged());
    // Cancel leaves everything as it was.
    lPick.ThenAnswer(kvMrCancel);
    w->Backupimportieren1->trigger();
    EXPECT_TRUE(lPick.AllStepsUsed());
    EXPECT_EQ(lPick.Unexpected(), 0);
}

TEST_F(MainWindowParts, StartPageCommandsSwitchPagesAndRunTheirCommands)
{
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    StartPageFrame& f = *w->FrameUebersicht();
    const struct {
        StartPageCommand Command;
        QWidget* Page;
    } lCases[] = {
        {StartPageCommand::OpenPrintPage, w->TsDruck},
        {StartPageCommand::OpenCalculation, w->TsKalkulation},
        {StartPageCommand::OpenPricePages, w->TsPreislistenseiten},
    };
    for (const auto& c : lCases) {
        w->MiAnsichtClick(w->MiAnsichtUebersicht);
        f.RunCommand(c.Command);
        EXPECT_EQ(w->ActiveTabSheet(), c.Page) << int(c.Command);
    }
    // The wizard: the calculation page, then the wizard's question
    // (answered with Cancel: no formula changes).
    answers.Texts.clear();
    w->MiAnsichtClick(w->MiAnsichtUebersicht);
    f.RunCommand(StartPageCommand::StartWizard);
    EXPECT_EQ(w->ActiveTabSheet(), w->TsKalkulation);
    EXPECT_TRUE(answers.Shown(QStringLiteral("werden alle bestehenden Formeln")))
        << answers.Texts.join('|').toStdString();
    // Formula import asks before it replaces the formulas.
    answers.Texts.clear();
    w->MiAnsichtClick(w->MiAnsichtUebersicht);
    f.RunCommand(StartPageCommand::ImportFormulas);
    EXPECT_EQ(w->ActiveTabSheet(), w->TsKalkulation);
    EXPECT_TRUE(answers.Shown(QStringLiteral("Hiermit importieren Sie die Formeln")));
    // Data import opens the RM2 open dialog; data export the save choice.
    answers.Names.clear();
    f.RunCommand(StartPageCommand::ImportData);
    EXPECT_EQ(answers.Names, QStringList{QStringLiteral("OpenDialogRm2")});
    bool lAsked = false;
    w->ChooseFile = [&](bool aSave, const QString& aSuffix, const QString&) {
        lAsked = aSave && aSuffix == QStringLiteral("zip");
        return QString();
    };
    f.RunCommand(StartPageCommand::ExportData);
    EXPECT_TRUE(lAsked);
}

TEST_F(MainWindowParts, TandrelHeaderCarriesTheCategoryButtons)
{
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("TDS"), QStringLiteral("DE")));
    ASSERT_NE(w->TandrelButtons, nullptr);
    EXPECT_EQ(w->TandrelButtons->Buttons().size(), 6);
    EXPECT_TRUE(qobject_cast<TFrameUebersichtTandrel*>(w->FrameUebersicht()) != nullptr);
    EXPECT_FALSE(w->MiExportRm2Listenpreise->isVisible());
    EXPECT_EQ(WithoutMnemonic(w->MiExportRm2Kalkuliertepreise->text()), QStringLiteral("lokaler Datenträger"));
    EXPECT_TRUE(w->MiExtrasCloud->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalvo – die Tandrel Kalkulationssoftware"));
    // The header bar shows on the page viewer only, and stands in for the
    // page viewer's own bar.
    w->SetActiveTabSheet(w->TsPreislistenseiten);
    EXPECT_TRUE(named<QWidget>(*w, "PanelButtonleisteHF")->isVisible());
    EXPECT_FALSE(named<QWidget>(*w->FramePreislistenseiten, "PanelButtonleiste")->isVisible());
    EXPECT_TRUE(named<QLabel>(*w, "LabSeitebezeichnung")->text().startsWith(QStringLiteral("Preisseiten")));
    // A bar too narrow for both button panels stacks them, navigation on top.
    auto* lBar = qobject_cast<QBoxLayout*>(named<QWidget>(*w, "PanelButtonleisteHF")->layout());
    ASSERT_NE(lBar, nullptr);
    const int lOneRow =
        named<QWidget>(*w, "PanelTandrelButtons")->sizeHint().width() + named<QWidget>(*w, "PanelTandrelButtonsNavi")->sizeHint().width();
    named<QWidget>(*w, "PanelButtonleisteHF")->resize(lOneRow - 50, named<QWidget>(*w, "PanelButtonleisteHF")->height());
    EXPECT_EQ(lBar->direction(), QBoxLayout::BottomToTop);
    named<QWidget>(*w, "PanelButtonleisteHF")->resize(lOneRow + 50, named<QWidget>(*w, "PanelButtonleisteHF")->height());
    EXPECT_EQ(lBar->direction(), QBoxLayout::LeftToRight);
    w->SetActiveTabSheet(w->TsDruck);
    EXPECT_FALSE(named<QWidget>(*w, "PanelButtonleisteHF")->isVisible());
    // The formula tool takes the edition's captions while the window lives.
    EXPECT_EQ(FormulaToolEditionCaptionsInUse().Verkaufspreis,
              QStringLiteral("kalkulierter\r\nVerkaufspreis"));
    EXPECT_EQ(FormulaToolEditionCaptionsInUse().WizardCaption,
              QStringLiteral("Kalkulations-Assistent"));
    EXPECT_TRUE(
        WizardStandardLensGroups().constLast().Caption.endsWith(QStringLiteral("- Funkel")));
    // A category the document has no page group for is reported.
    answers.Texts.clear();
    w->TandrelButtons->ClickCategory(0);
    EXPECT_TRUE(answers.Shown(QStringLiteral("Seitengruppe")))
        << answers.Texts.join('|').toStdString();
    w->close();
}

TEST_F(MainWindowParts, PrintPageListWidthIsKeptInTheSettings)
{
    ini.SetFrameDruckSeitenlisteBreite(300);
    int lMoved = 0;
    {
        const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
        w->MiAnsichtClick(w->MiAnsichtDruckVorgaben);
        QApplication::processEvents();
        EXPECT_EQ(named<QSplitter>(*w->FrameDruck(), "SplitterDruck")->sizes().value(0), 300);
        named<QSplitter>(*w->FrameDruck(), "SplitterDruck")->setSizes({400, named<QSplitter>(*w->FrameDruck(), "SplitterDruck")->width() - 400});
        lMoved = named<QSplitter>(*w->FrameDruck(), "SplitterDruck")->sizes().value(0);
        EXPECT_TRUE(w->close());
    }
    EXPECT_NE(lMoved, 300);
    EXPECT_EQ(ini.GetFrameDruckSeitenlisteBreite(), lMoved);
    {
        // A run that never shows the print page keeps the stored width.
        const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->PageFrameMade(w->TsDruck));
    }
    EXPECT_EQ(ini.GetFrameDruckSeitenlisteBreite(), lMoved);
}

TEST_F(MainWindowParts, NoMenuCommandSaysItIsMissing)
{
    const auto w = Open(BuildTwoPricePageDemo(QStringLiteral("MGO"), QStringLiteral("DE")));
    w->ChooseFile = [](bool, const QString&, const QString&) { return QString(); };
    w->OpenLocalFile = [](const QString&) { return true; };
    // Every item of every menu, except those that end the program or reach
    // the internet.
    QList<QAction*> lItems;
    std::function<void(QMenu*)> lCollect = [&](QMenu* aMenu) {
        for (QAction* a : aMenu->actions()) {
            if (a->isSeparator())
                continue;
            if (a->menu() != nullptr) {
                if (a->menu() != w->MiInternet)
                    lCollect(a->menu());
                continue;
            }
            if (a != w->MiBeenden)
                lItems << a;
        }
    };
    for (QAction* a : w->menuBar()->actions())
        lCollect(a->menu());
    ASSERT_GT(lItems.size(), 30);
    for (QAction* a : lItems) {
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
    }
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != w.get() && t->isVisible())
            t->close();
    for (const QString& t : answers.Texts) {
        EXPECT_FALSE(t.contains(QStringLiteral("not available"), Qt::CaseInsensitive))
            << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("nicht verfügbar"), Qt::CaseInsensitive))
            << t.toStdString();
    }
    EXPECT_FALSE(answers.Texts.isEmpty());
    EXPECT_TRUE(w->findChildren<QWidget*>(QStringLiteral("LabNotAvailable")).isEmpty());
}
