// The technical-drawing window: a picture of the picture store scaled to
// the drawing area and aligned at the top, for a PNG and a metafile.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/records/picture_store.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_metafile_converter.h"
#include "layout_engine/zor_picture_fixtures.h"
#include "layout_engine/zor_picture_list.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "viewer/printing/technical_drawing_window.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QBuffer>
#include <gtest/gtest.h>

TEST(TechnicalDrawingRect, ScaledToTheWidthOrTheHeight)
{
    // Twice as wide as high in a square: full width, half the height, at the top.
    EXPECT_EQ(TechnischeZeichnungRect(QSize(200, 200), QSize(100, 50)), QRect(0, 0, 200, 100));
    // Taller than the area at full width: full height.
    EXPECT_EQ(TechnischeZeichnungRect(QSize(200, 100), QSize(50, 100)), QRect(0, 0, 50, 100));
    EXPECT_EQ(TechnischeZeichnungRect(QSize(200, 100), QSize(0, 0)), QRect());
}

class TechnicalDrawingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMetafileConverterPath(QStringLiteral(LPL_EMF_TO_SVG));
        BuildDemoDocument(DemoDocumentOptions(), fDir.file(QStringLiteral("demo.kvg")));
        ASSERT_TRUE(fDoc.open(fDir.file(QStringLiteral("demo.kvg"))));
    }
    void TearDown() override { SetMetafileConverterPath(QString()); }
    int AddPicture(const QString& aFile, const QByteArray& aBytes)
    {
        testsupport::writeAll(fDir.file(aFile), aBytes);
        TZorPictureListItem* p = DocumentAccess::root(fDoc).PictureListe()->NewPicture(aFile);
        p->LoadFromFile(fDir.file(aFile));
        return p->Id();
    }
    QImage Paint(int aId, QSize aArea)
    {
        TFormTechnischeZeichnung f(fDoc, aId);
        QImage lImage(aArea, QImage::Format_RGB32);
        lImage.fill(Qt::white);
        QPainter p(&lImage);
        f.PaintBoxZeichnungPaint(p, aArea);
        return lImage;
    }

    testsupport::TempDir fDir;
    PriceListDocument fDoc;
};

TEST_F(TechnicalDrawingWindow, PngAndMetafileFillTheWidthAtTheTop)
{
    QByteArray lPng;
    {
        QBuffer b(&lPng);
        b.open(QIODevice::WriteOnly);
        zortest::PlainImage(100, 50, Qt::blue).save(&b, "PNG");
    }
    const int lPngId = AddPicture(QStringLiteral("zeichnung.png"), lPng);
    // A red rectangle of 100 x 50 pixels.
    const int lEmfId = AddPicture(QStringLiteral("zeichnung.emf"), zortest::EmfBytes(0x0000FF));
    for (const auto& [lId, lColour] : {std::pair{lPngId, QColor(Qt::blue)}, std::pair{lEmfId, QColor(Qt::red)}}) {
        SCOPED_TRACE(lId);
        const QImage lImage = Paint(lId, QSize(200, 200));
        EXPECT_EQ(lImage.pixelColor(100, 50), lColour);
        EXPECT_EQ(lImage.pixelColor(190, 90), lColour);
        // Below half the height the area stays white.
        EXPECT_EQ(lImage.pixelColor(100, 150), QColor(Qt::white));
    }
    // An id the store does not hold leaves the area white.
    const QImage lNone = Paint(99999, QSize(200, 200));
    EXPECT_EQ(lNone.pixelColor(100, 50), QColor(Qt::white));
}

TEST_F(TechnicalDrawingWindow, ShowsModallyUnderItsCaptionAndAnswersFalse)
{
    ScriptedDialogAnswerer lAnswers;
    ScopedDialogAnswerer lScope(lAnswers);
    QString lTitle;
    lAnswers.Then([&](QDialog& d) {
        lTitle = d.windowTitle();
        auto* f = dynamic_cast<TFormTechnischeZeichnung*>(&d);
        EXPECT_NE(f, nullptr);
        if (f != nullptr) {
            // The paint box is white where nothing is drawn.
            const QImage lGrab = f->PaintBoxZeichnung->grab().toImage();
            EXPECT_EQ(lGrab.pixelColor(lGrab.width() - 2, lGrab.height() - 2), QColor(Qt::white));
            f->BtnSchliessen->click();
        }
        return 0;
    });
    EXPECT_FALSE(ShowTechnischeZeichnung(fDoc, 12345));
    EXPECT_EQ(lTitle, QStringLiteral("Technische Zeichnung"));
    EXPECT_TRUE(lAnswers.AllStepsUsed());
}
