// The print frame: print sheets of single and double print, margins per
// edition, printing marked sheets to a PDF file (checked with QPdfDocument),
// crop marks that a print shop can see, and the control file of a
// professional print order.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "document/records/variables.h"
#include "model/core/data_object.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"
#include "base/controls/message_dialog.h"
#include "document/root/designer_base_object.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "base/colors.h"
#include "base/controls/wait_message.h"
#include "viewer/printing/print_frame.h"
#include "viewer/printing/print_sheets.h"
#include "settings/viewer_ini.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QPainter>
#include <QLabel>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPrinter>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using testsupport::named;
using testsupport::TempDir;

class PrintFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sDir = new TempDir;
        DemoDocumentOptions o;
        o.Pages = 5;
        BuildDemoDocument(o, sDir->file(QStringLiteral("demo.kvg")));
    }
    static void TearDownTestSuite() { delete sDir; }
    void SetUp() override { ASSERT_TRUE(fDoc.open(sDir->file(QStringLiteral("demo.kvg")))); }
    TVyn6DesiSeite* Page(int aIndex) { return DocumentAccess::root(fDoc).Seitenliste().DesiSeiteFromIndex(aIndex); }
    int Id(int aIndex) { return Page(aIndex)->ContainerId(); }

    // A frame that prints into aPdf without a dialog.
    std::unique_ptr<TFrameDruck> Frame(const QString& aPdf)
    {
        auto f = std::make_unique<TFrameDruck>(fDoc, fIni);
        f->SetPrinterDialog([aPdf](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(aPdf);
            return true;
        });
        f->SetToday([]() { return QDate(2024, 3, 5); });
        return f;
    }

    static TempDir* sDir;
    TempDir fWork;
    TVyn6ViewerIni fIni{fWork.path()};
    PriceListDocument fDoc;
};
TempDir* PrintFrameTest::sDir = nullptr;

} // namespace

TEST_F(PrintFrameTest, SheetsOfSingleAndDoublePrint)
{
    ASSERT_EQ(DocumentAccess::root(fDoc).Seitenliste().Count(), 5);
    EXPECT_EQ(FillPrintSheets(fDoc, false).size(), 5);
    // Pages 1+2, 3+4, and the odd last page alone on its sheet.
    const QList<PrintSheetRow> lDouble = FillPrintSheets(fDoc, true);
    ASSERT_EQ(lDouble.size(), 3);
    EXPECT_EQ(lDouble[0].ErsteId, Id(0));
    EXPECT_EQ(lDouble[0].ZweiteId, Id(1));
    EXPECT_EQ(lDouble[2].ErsteId, Id(4));
    EXPECT_EQ(lDouble[2].ZweiteId, 0);
    EXPECT_EQ(lDouble[2].Text(), QStringLiteral("%1\t5\tPreisliste Seite 5\t\t\t\t").arg(Id(4)));

    // A sticker page and a page that is not printable leave their rows.
    Page(1)->SetRechtsLinks(vyn6DesigAufkleber);
    Page(2)->SetDruckbar(false);
    const QList<PrintSheetRow> lSingle = FillPrintSheets(fDoc, false);
    EXPECT_EQ(lSingle.size(), 3);
    const QList<PrintSheetRow> lDouble2 = FillPrintSheets(fDoc, true);
    ASSERT_EQ(lDouble2.size(), 3);
    EXPECT_EQ(lDouble2[0].ZweiteId, 0);  // the sticker page is dropped
    EXPECT_EQ(lDouble2[1].ErsteId, 0);   // so is the page not printable
    EXPECT_EQ(lDouble2[1].ZweiteId, Id(3));

    // The summary counts two pages for every double sheet.
    auto f = Frame(fWork.file(QStringLiteral("x.pdf")));
    named<QRadioButton>(*f, "doubleSidedButton")->click();
    f->BtnAllesMarkierenClick();
    EXPECT_EQ(named<QLabel>(*f, "allPagesSummaryLabel")->text(), QStringLiteral("Gesamt: 3 Blätter / 6 Seiten"));
    EXPECT_EQ(named<QLabel>(*f, "markedPagesSummaryLabel")->text(), QStringLiteral("Markiert: 3 Blätter / 6 Seiten"));
    // The choice of layout is stored.
    EXPECT_EQ(fIni.GetDruck_Layout(), 1);
    // Double rows are two lines high.
    const int fh = named<QListWidget>(*f, "LbSeitenListe")->fontMetrics().height();
    EXPECT_EQ(named<QListWidget>(*f, "LbSeitenListe")->visualItemRect(named<QListWidget>(*f, "LbSeitenListe")->item(0)).height(), 2 * fh + 10);
    named<QRadioButton>(*f, "singleSidedButton")->click();
    EXPECT_EQ(named<QListWidget>(*f, "LbSeitenListe")->count(), 3);  // sticker page and the page not printable stay out
    EXPECT_EQ(named<QListWidget>(*f, "LbSeitenListe")->visualItemRect(named<QListWidget>(*f, "LbSeitenListe")->item(0)).height(), fh + 4);
    EXPECT_EQ(fIni.GetDruck_Layout(), 0);

    // A printer that cannot be started is reported, and nothing else changes.
    ScriptedDialogAnswerer lAnswers;
    ScopedDialogAnswerer lScope(lAnswers);
    lAnswers.ThenAnswer(kvMrOk);
    f->SetPrinterDialog([this](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(fWork.file(QStringLiteral("no/such/folder/x.pdf")));
        return true;
    });
    f->BtnDruckClick();
    EXPECT_EQ(lAnswers.Asked(), 1);
    EXPECT_FALSE(f->LastMessages().isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(PrintFrameTest, MarginsPerEdition)
{
    PrintMarginInput in;
    in.AbstandOben = 2;
    in.AbstandLinks1 = 1;
    in.AbstandLinks2 = 15;
    in.Skalierung = 90;
    struct Case {
        const char* Name;
        bool Crop;
        PrintEdition Edition;
        PrintMargins Expected;
    };
    PrintEdition lTandrelCh;
    lTandrelCh.TandrelRaender = true;
    PrintEdition lSorbel;
    lSorbel.Sorbel = true;
    const Case lCases[] = {
        {"standard", false, PrintEdition(), {1, 15, 2, 0.9}},
        // Tandrel margins at their design value 0.00.
        {"Tandrel CH", false, lTandrelCh, {-0.5, -0.5, -0.6, 1}},
        // A left margin of 1 cm prints at 0 cm.
        {"Sorbel", false, lSorbel, {0, 14, 0.9, 0.9}},
        // Crop marks: no margins, no scaling.
        {"crop marks", true, lSorbel, {0, 0, 0, 1}},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        const PrintMargins m = ComputePrintMargins(c.Crop, c.Edition, in);
        EXPECT_NEAR(m.Links1, c.Expected.Links1, 1e-9);
        EXPECT_NEAR(m.Links2, c.Expected.Links2, 1e-9);
        EXPECT_NEAR(m.Oben, c.Expected.Oben, 1e-9);
        EXPECT_NEAR(m.Skalierung, c.Expected.Skalierung, 1e-9);
    }
}

// With the program's palette a marked sheet of the page list shows its text
// on the selection colour at 4.5:1 or more.
TEST_F(PrintFrameTest, MarkedSheetReadsOnTheSelectionColour)
{
    const QPalette lSaved = QApplication::palette();
    QApplication::setPalette(WithReadableSelection(lSaved));
    {
        auto f = Frame(fWork.file(QStringLiteral("x.pdf")));
        f->resize(800, 500);
        f->show();
        QListWidget* l = named<QListWidget>(*f, "LbSeitenListe");
        ASSERT_GE(l->count(), 2);
        l->item(0)->setSelected(true);
        QApplication::processEvents();
        const QImage lImage = l->viewport()->grab().toImage();
        for (int lRow : {0, 1}) {
            SCOPED_TRACE(lRow);
            const QRect lRect = l->visualItemRect(l->item(lRow));
            const QColor lGround = lImage.pixelColor(lRect.right() - 2, lRect.bottom() - 1);
            const QColor lText = lRow == 0 ? QColor(Qt::white) : QColor(Qt::black);
            EXPECT_EQ(lGround, lRow == 0 ? ReadableSelectionColour() : QColor(Qt::white))
                << lGround.name().toStdString();
            EXPECT_GE(ContrastRatio(lText, lGround), MinimumTextContrast);
            // The row's text: "1  Preisliste Seite 1" in the text colour.
            int lTextPixels = 0;
            for (int y = lRect.top(); y <= lRect.bottom(); ++y)
                for (int x = lRect.left(); x <= lRect.right(); ++x)
                    lTextPixels += lImage.pixelColor(x, y) == lText ? 1 : 0;
            EXPECT_GE(lTextPixels, 10);
        }
    }
    QApplication::setPalette(lSaved);
}

TEST_F(PrintFrameTest, MarkingByFavouritesAndPrintingDoubleSheetsToPdf)
{
    const QString lPdf = fWork.file(QStringLiteral("double.pdf"));
    auto f = Frame(lPdf);
    named<QRadioButton>(*f, "doubleSidedButton")->click();
    // Favourites mark the sheets of their pages (the second page counts in double print).
    f->SetFavoritenQuelle([this]() { return QStringList{QString::number(Id(1)), QStringLiteral("0004711")}; });
    f->BtnFavoritenMarkierenClick();
    EXPECT_TRUE(named<QListWidget>(*f, "LbSeitenListe")->item(0)->isSelected());
    EXPECT_FALSE(named<QListWidget>(*f, "LbSeitenListe")->item(1)->isSelected());
    f->BtnAllesMarkierenClick();
    f->BtnDruckClick();
    EXPECT_TRUE(f->LastMessages().isEmpty()) << f->LastMessages().join(u'\n').toStdString();

    QPdfDocument lDoc;
    ASSERT_EQ(lDoc.load(lPdf), QPdfDocument::Error::None);
    EXPECT_EQ(lDoc.pageCount(), 3);
    const QSizeF lSize = lDoc.pagePointSize(0);
    EXPECT_GT(lSize.width(), lSize.height());  // landscape
    // The window is usable again.
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(PrintFrameTest, ChaptersThePageViewersPageAndACancelledDialog)
{
    DocumentAccess::root(fDoc).Vyn6Dataobject().SetProgrammVersion(QStringLiteral("6.0.0"));
    const QByteArray lModel = DocumentAccess::root(fDoc).Vyn6Dataobject().XmlBytes();
    const QString lPdf = fWork.file(QStringLiteral("one.pdf"));
    // The print chapters the document offers; the demo's pages take the
    // chapters in turn, so "Mehrstärken" are pages 2 and 5.
    DocumentAccess::root(fDoc).EvynVorgaben().DruckKapitel().Assign(QStringList{
        QStringLiteral("Einstärken"), QStringLiteral("Mehrstärken"), QStringLiteral("Zuschläge")});
    auto f = Frame(lPdf);
    ScriptedDialogAnswerer lAnswers;
    ScopedDialogAnswerer lScope(lAnswers);
    lAnswers.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kapitel auswählen"));
        auto* lList = d.findChild<QListWidget*>();
        for (int i = 0; i < lList->count(); ++i)
            lList->item(i)->setSelected(lList->item(i)->text() == QStringLiteral("Mehrstärken"));
        return kvMrOk;
    });
    ASSERT_TRUE(named<QPushButton>(*f, "markChapterButton")->isVisibleTo(f.get()));
    f->BtnDruckKapitelMarkierenClick();
    QList<int> lMarked;
    for (int i = 0; i < named<QListWidget>(*f, "LbSeitenListe")->count(); ++i)
        if (named<QListWidget>(*f, "LbSeitenListe")->item(i)->isSelected())
            lMarked << i;
    EXPECT_EQ(lMarked, (QList<int>{1, 4}));

    // A cancelled printer dialog prints nothing.
    f->SetPrinterDialog([](QPrinter&) { return false; });
    f->BtnDruckClick();
    EXPECT_FALSE(QFile::exists(lPdf));
    EXPECT_TRUE(f->isEnabled());

    // The page viewer's page: one sheet.
    f->SetPrinterDialog([lPdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(lPdf);
        return true;
    });
    f->PrintDesiSeite(*Page(3));
    QPdfDocument lDoc;
    ASSERT_EQ(lDoc.load(lPdf), QPdfDocument::Error::None);
    EXPECT_EQ(lDoc.pageCount(), 1);
    // Printing left the data model as it was.
    EXPECT_EQ(DocumentAccess::root(fDoc).Vyn6Dataobject().XmlBytes(), lModel);
}

TEST_F(PrintFrameTest, CropMarksAreVisibleNearTheCornersAndTheControlFileIsWritten)
{
    fIni.SetDruck_Schnittmarken(true);
    fIni.SetDruck_Layout(1);  // ignored in crop-mark mode
    TVyn6DesignerVariablenListe& v = DocumentAccess::root(fDoc).VariablenListe();
    v.SetEvynVariablen(gdrwName, QStringLiteral("Optik Müller; Filiale\r\nNord"));
    v.SetEvynVariablen(gdrwKdNr, QStringLiteral("../../etc/4711"));
    v.SetEvynVariablen(gdrwPremiumdruckBestellmenge, QStringLiteral("250"));
    v.SetEvynVariablen(gdrwPremiumdruckKapitelNr, QStringLiteral("2"));

    const QString lPdf = fWork.file(QStringLiteral("crop.pdf"));
    auto f = Frame(lPdf);
    QString lProposed;
    const QString lCsv = fWork.file(QStringLiteral("order.csv"));
    bool lNoticeOverDialog = false;
    f->SetSaveFileDialog([&](const QString& aName) {
        lProposed = aName;
        // The print notice does not lie over the file dialog.
        lNoticeOverDialog = InfoMessageForm() != nullptr && InfoMessageForm()->isVisible();
        return lCsv;
    });
    EXPECT_FALSE(f->Doppeldruck());
    named<QDateEdit>(*f, "printDateEdit")->setDate(QDate(2024, 3, 5));
    named<QListWidget>(*f, "LbSeitenListe")->item(0)->setSelected(true);
    f->BtnDruckClick();
    EXPECT_TRUE(f->LastMessages().isEmpty()) << f->LastMessages().join(u'\n').toStdString();

    // Only the file-name part of the customer number is proposed, in the
    // data folder.
    EXPECT_EQ(lProposed, fWork.file(QStringLiteral("4711_250_2_20240305.csv")));
    EXPECT_FALSE(lNoticeOverDialog);
    // The control file: header and one line, ";" and line breaks in values
    // replaced, Windows-1252, CR LF.
    const QByteArray lBytes = testsupport::readAll(lCsv);
    const QList<QByteArray> lLines = lBytes.split('\n');
    ASSERT_EQ(lLines.size(), 3);
    EXPECT_EQ(lLines[0], PrintControlFileHeader().toLatin1() + '\r');
    // Values not filled in are empty, not their placeholder names.
    EXPECT_TRUE(lLines[1].startsWith("Optik M\xFCller, Filiale  Nord;;;;../../etc/4711;")) << lLines[1].toStdString();
    EXPECT_FALSE(lLines[1].contains("Premiumdruck")) << lLines[1].toStdString();
    EXPECT_EQ(lLines[1].count(';'), 24);
    EXPECT_TRUE(lLines[1].contains(";250;"));
    EXPECT_TRUE(lLines[1].contains(";05.03.2024;"));  // the print date
    EXPECT_TRUE(lLines[1].endsWith('\r'));
    EXPECT_TRUE(lLines[2].isEmpty());

    // One portrait sheet holding the page and its marks.
    QPdfDocument lDoc;
    ASSERT_EQ(lDoc.load(lPdf), QPdfDocument::Error::None);
    ASSERT_EQ(lDoc.pageCount(), 1);
    const TVyn6DesiSeite* lPage = Page(0);
    const double lM = 3 + 5;  // distance to the trim + mark length (cm)
    const QSizeF lCm = lDoc.pagePointSize(0) / 72.0 * 2.54;
    EXPECT_NEAR(lCm.width(), lPage->DrawDrawWidth() + 2 * lM, 0.05);
    EXPECT_NEAR(lCm.height(), lPage->DrawDrawHeight() + 2 * lM, 0.05);
    // The marks near the corners (rendered at 200 dpi: PDF points are
    // black with some coverage), nothing just beside them.
    const double lPxPerCm = 200 / 2.54;
    const QImage lImage =
        lDoc.render(0, QSize(qRound(lCm.width() * lPxPerCm), qRound(lCm.height() * lPxPerCm)));
    auto Ink = [&](double xCm, double yCm, bool aVertical) {
        int lAlpha = 0;
        for (int d = -2; d <= 2; ++d)
            lAlpha += qAlpha(lImage.pixel(qRound(xCm * lPxPerCm) + (aVertical ? d : 0),
                                          qRound(yCm * lPxPerCm) + (aVertical ? 0 : d)));
        return lAlpha;
    };
    const double x1 = lM + lPage->DrawDrawWidth();
    const double y1 = lM + lPage->DrawDrawHeight();
    for (const auto& [x, y, lVertical] : {std::tuple{lM, 2.5, true}, std::tuple{x1, 2.5, true},
                                          std::tuple{lM, y1 + 5.5, true}, std::tuple{x1, y1 + 5.5, true},
                                          std::tuple{2.5, lM, false}, std::tuple{x1 + 5.5, y1, false}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_GT(Ink(x, y, lVertical), 200);
        EXPECT_EQ(Ink(lVertical ? x + 0.2 : x, lVertical ? y : y + 0.2, lVertical), 0);
    }
}

TEST_F(PrintFrameTest, CropMarksAreAtLeastATenthOfAMillimetreWideOnAFineDevice)
{
    // A 1200 dpi device: one pixel would be 0.02 mm.
    for (const int lDpi : {96, 1200}) {
        SCOPED_TRACE(lDpi);
        const double lPxPerCm = lDpi / 2.54;
        QImage lImage(60, 60, QImage::Format_RGB32);
        lImage.setDotsPerMeterX(qRound(lDpi / 0.0254));
        lImage.setDotsPerMeterY(qRound(lDpi / 0.0254));
        lImage.fill(Qt::white);
        {
            QPainter p(&lImage);
            // The vertical mark above the top-left corner, 2.5 cm from the sheet's top.
            p.translate(30 - qRound(8 * lPxPerCm), 30 - qRound(2.5 * lPxPerCm));
            PageRenderOptions o;
            TZorSchnittmarkenSettings s;
            s.Schnittmarkenabstand = 3;
            s.Schnittmarkenlaenge = 5;
            o.Schnittmarken = s;
            ASSERT_TRUE(PageRenderer(fDoc).render(p, *Page(0), o));
        }
        int lDark = 0;
        for (int x = 0; x < 60; ++x)
            if (qGray(lImage.pixel(x, 30)) < 128)
                ++lDark;
        EXPECT_GE(lDark / lPxPerCm * 10, lDpi == 96 ? 0.2 : 0.1) << lDark;
        EXPECT_LT(lDark / lPxPerCm * 10, 0.4) << lDark;
    }
}

TEST_F(PrintFrameTest, ControlFileDialogOpensInTheDataFolder)
{
    fIni.SetDruck_Schnittmarken(true);
    auto f = Frame(fWork.file(QStringLiteral("crop.pdf")));
    named<QListWidget>(*f, "LbSeitenListe")->item(0)->setSelected(true);
    ScriptedDialogAnswerer lAnswers;
    QString lFolder;
    QStringList lSelected;
    lAnswers.Then([&](QDialog& aDialog) {
        auto* lDialog = qobject_cast<QFileDialog*>(&aDialog);
        if (lDialog != nullptr) {
            lFolder = lDialog->directory().absolutePath();
            lSelected = lDialog->selectedFiles();
        }
        return int(QDialog::Rejected);
    });
    ScopedDialogAnswerer lScope(lAnswers);
    f->BtnDruckClick();
    EXPECT_EQ(lAnswers.Names(), QStringList{QStringLiteral("SaveDialogSteuerdatei")});
    EXPECT_EQ(lFolder, QDir(fWork.path()).absolutePath());
    ASSERT_EQ(lSelected.size(), 1);
    EXPECT_EQ(QFileInfo(lSelected[0]).absolutePath(), QDir(fWork.path()).absolutePath());
    // Cancelled: the sheets are printed without a control file.
    EXPECT_TRUE(QFileInfo::exists(fWork.file(QStringLiteral("crop.pdf"))));
    EXPECT_TRUE(QDir(fWork.path()).entryList({QStringLiteral("*.csv")}).isEmpty());
}

TEST_F(PrintFrameTest, ControlFileNameLeavesOutValuesNotFilledIn)
{
    // The document's presets: every reserved value holds its own name.
    DocumentAccess::root(fDoc).VariablenListe().PresetEvynVariablen();
    EXPECT_EQ(PrintJobTitle(fDoc, QDate(2026, 12, 15)), QStringLiteral("20261215"));
    DocumentAccess::root(fDoc).VariablenListe().SetEvynVariablen(gdrwKdNr, QStringLiteral("4711"));
    DocumentAccess::root(fDoc).VariablenListe().SetEvynVariablen(gdrwPremiumdruckKapitelNr, QStringLiteral("3"));
    EXPECT_EQ(PrintJobTitle(fDoc, QDate(2026, 12, 15)), QStringLiteral("4711_3_20261215"));
    EXPECT_FALSE(PrintControlFileText(fDoc).contains(QStringLiteral("Premiumdruck")));
    EXPECT_TRUE(TFrameDruck::ControlFileDialogTitle().startsWith(QStringLiteral("Steuerdatei")));
}

TEST(PrintJobTitleTest, KeepsOnlySafeFileNameParts)
{
    const struct {
        const char* In;
        const char* Out;
    } kCases[] = {
        {"4711", "4711"},
        {"..\\..\\Windows\\4711", "4711"},
        {"a/b/..", "."},
        {"47\n11\x01", "4711"},
        {"C:4711", "C4711"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(SafeFileNamePart(QString::fromLatin1(c.In)), QString::fromLatin1(c.Out)) << c.In;
}
