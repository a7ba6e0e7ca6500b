// Showing and printing prices only reads the data model: after every page of
// the demo documents has been painted for the screen (into an image and a
// picture) and printed to a PDF file under every price kind, the model
// saves to the same bytes as before, in every calculation scheme, and its
// coating price rows, priced on their own, answer as before.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_container.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "support/test_support.h"
#include "viewer/printing/print_sheets.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDir;

// Each coating price row's lens bonus capability and price, priced on its own.
QList<std::pair<bool, double>> CoatingRows(Tvyn6Dataobject& aModel)
{
    QList<std::pair<bool, double>> lRows;
    Tvyn6DataBeschichtungsliste& lCoatings = *aModel.Beschichtungsliste();
    for (int c = 0; c < lCoatings.Count(); ++c) {
        Tvyn6DataBeschichtungspreisListe& lPrices = *lCoatings.Items(c)->BeschichtungsPreisListe();
        for (int r = 0; r < lPrices.Count(); ++r) {
            Tvyn6DataBeschichtungspreis* lRow = lPrices.BeschichtungspreisByIndex(r);
            lRows.append({lRow->GlasBonusfaehig(), lRow->GetPreis()});
        }
    }
    return lRows;
}

TEST(PriceDisplayLeavesModel, EveryPageShownAndPrintedUnderEveryPriceKind)
{
    const struct {
        const char* Name;
        DemoDocumentOptions::Scheme Scheme;
    } schemes[] = {{"formula tool", DemoDocumentOptions::Scheme::FormulaTool},
                   {"simple", DemoDocumentOptions::Scheme::Simple},
                   {"swiss", DemoDocumentOptions::Scheme::Swiss}};
    TempDir dir;
    for (const auto& s : schemes) {
        DemoDocumentOptions options;
        options.CalculationScheme = s.Scheme;
        options.Pages = 3;
        options.PricePages = 2;
        const QString file = dir.file(QString::fromLatin1(s.Name) + QStringLiteral(".kvg"));
        BuildDemoDocument(options, file);
        PriceListDocument doc;
        ASSERT_TRUE(doc.open(file)) << s.Name;
        // The model's save names the program version.
        DocumentAccess::root(doc).Vyn6Dataobject().SetProgrammVersion(QStringLiteral("6.0.0"));
        const QByteArray before = DocumentAccess::root(doc).Vyn6Dataobject().XmlBytes();
        const QList<std::pair<bool, double>> rowsBefore = CoatingRows(DocumentAccess::root(doc).Vyn6Dataobject());
        const int pages = DocumentAccess::root(doc).Seitenliste().Count();
        ASSERT_GT(pages, 0);
        PageRenderer renderer(doc);
        for (int k = dpEK; k <= dpKalkVK115; ++k) {
            const auto kind = Tvyn6DesiPreis(k);
            doc.setPriceKind(kind);
            PageRenderOptions screen;
            screen.PriceKind = kind;
            for (int i = 0; i < pages; ++i) {
                QImage image(200, 280, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter imagePainter(&image);
                screen.Scale = 0.3;
                renderer.render(imagePainter, i, screen);
                imagePainter.end();
                QPicture picture;
                QPainter picturePainter(&picture);
                screen.Scale = 1;
                renderer.render(picturePainter, i, screen);
                picturePainter.end();
            }
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.file(QStringLiteral("print.pdf")));
            PrintJobOptions print;
            PrintSheetRows(doc, printer, FillPrintSheets(doc, false), print);
            EXPECT_TRUE(DocumentAccess::root(doc).Vyn6Dataobject().XmlBytes() == before)
                << s.Name << ", price kind " << k << ": the model changed";
            EXPECT_TRUE(CoatingRows(DocumentAccess::root(doc).Vyn6Dataobject()) == rowsBefore)
                << s.Name << ", price kind " << k << ": a coating row changed";
        }
    }
}

} // namespace
