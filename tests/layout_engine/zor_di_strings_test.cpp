// The strings item: lines, record versions, the frame limiting the block,
// fields and painting.
#include "layout_engine/zor_di_strings.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_startup.h"
#include "support/test_print.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;
using enum TkvLanguageItems_Zor;

namespace {

// Runs the engine initialisation before every test, so each test below starts with it done.
class ZorDIStrings : public ::testing::Test {
protected:
    void SetUp() override { ZorEngineInitialization(); }
};

TEST_F(ZorDIStrings, NewItemHasOneLineThatSurvivesItsRecord)
{
    TZorDIStrings lItem;
    EXPECT_EQ(lItem.Name(), QStringLiteral("TextZeilen"));
    EXPECT_EQ(lItem.Lines().ToQStringList(), QStringList{QStringLiteral("Zeile 1")});
    EXPECT_NEAR(lItem.TextHight(), 0.5, 1e-12);
    EXPECT_EQ(lItem.ScaledStrings().LineCount(), 1);

    // lCopy starts with its default "Zeile 1" and gets "weg" added, so it holds two lines before
    // the read; expecting only "Zeile 1" afterwards shows that reading replaces the line list
    // instead of appending to it.
    TZorDIStrings lCopy;
    lCopy.Lines().Add(QStringLiteral("weg"));
    ReadItem(lCopy, ItemBytes(lItem));
    EXPECT_EQ(lCopy.Lines().ToQStringList(), QStringList{QStringLiteral("Zeile 1")});
}

TEST_F(ZorDIStrings, RecordKeepsEverySettingAndOldVersionsKeepDefaults)
{
    TZorDIStrings lItem;
    // SetText splits at the CR-LF pair, which is why the copy is expected to hold the two lines
    // "eins" and "zwei".
    lItem.Lines().SetText(QStringLiteral("eins\r\nzwei"));
    lItem.SetFontName(QStringLiteral("Times New Roman"));
    lItem.SetFontStyle(2);
    lItem.SetAutoSize(false);
    lItem.SetAlignment(taRightJustify);
    lItem.SetColor(0x00FF00);
    lItem.SetTextHight(0.7);
    lItem.SetSpacing(1.1);
    lItem.SetColorname(QStringLiteral("Grün"));
    lItem.SetMaxZeichenProZeile(12);
    lItem.SetLineSpacing(1.3);
    TZorDIStrings lCopy;
    // Writes the item with ItemBytes and reads it into a fresh item; each getter below must return
    // the value set above.
    ReadItem(lCopy, ItemBytes(lItem));
    EXPECT_EQ(lCopy.Lines().ToQStringList(), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
    EXPECT_EQ(lCopy.FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(lCopy.FontStyle(), 2);
    EXPECT_FALSE(lCopy.AutoSize());
    EXPECT_EQ(lCopy.Alignment(), taRightJustify);
    EXPECT_EQ(lCopy.Color(), 0x00FF00u);
    EXPECT_NEAR(lCopy.TextHight(), 0.7, 1e-9);
    EXPECT_DOUBLE_EQ(lCopy.Spacing(), 1.1);
    EXPECT_EQ(lCopy.Colorname(), QStringLiteral("Grün"));
    EXPECT_EQ(lCopy.MaxZeichenProZeile(), 12);
    EXPECT_DOUBLE_EQ(lCopy.LineSpacing(), 1.3);

    // A version-1 record: spacing, colour name, characters per line and line
    // spacing of a new item.
    TZorDIStrings lBase;
    // The record is built by hand: the common drawing-item part first, then version 1 and the
    // values in the order the reader takes them, ending after the float 0.6, which comes back as
    // the text height.
    const QByteArray lOld = WrittenBytes([&](TZorWriter& w) {
        lBase.TZorDrawItem::WriteData(w);
        w.WriteInteger(1);
        w.WriteStrings({QStringLiteral("alt")});
        w.WriteInteger(45);
        w.WriteString(QStringLiteral("Arial"));
        w.WriteInteger(0);
        w.WriteBoolean(true);
        w.WriteInteger(5); // not an alignment: left
        w.WriteInteger(0);
        w.WriteFloat(0.6);
    });
    TZorDIStrings lRead;
    ReadItem(lRead, lOld);
    EXPECT_EQ(lRead.Lines().ToQStringList(), QStringList{QStringLiteral("alt")});
    EXPECT_EQ(lRead.Spacing(), 1);
    EXPECT_EQ(lRead.Colorname(), QString());
    EXPECT_EQ(lRead.MaxZeichenProZeile(), 0);
    EXPECT_EQ(lRead.LineSpacing(), 1);
    // The integer 5 is outside the alignments, and the reader falls back to left alignment.
    EXPECT_EQ(lRead.Alignment(), taLeftJustify);
    EXPECT_EQ(lRead.TextAngel(), 0);
    EXPECT_NEAR(lRead.TextHight(), 0.6, 1e-9);
}

TEST_F(ZorDIStrings, FieldsByName)
{
    TZorDIStrings lItem;
    // The angle field is looked up by its language text; after setting it to 90 the item still
    // answers 0, so a strings item takes no angle through its fields.
    const QString lAngle = LanguageItemText(kvLng_cZorDiAngel);
    lItem.SetIntegerField(lAngle, 90);
    EXPECT_EQ(lItem.GetIntegerField(lAngle), 0);
    TStringList lLines;
    lLines.Add(QStringLiteral("a"));
    lLines.Add(QStringLiteral("b"));
    // The lines are set under the arbitrary name "beliebig" and read back under an empty name, so
    // neither call depends on the field name; the scaled copy follows at once with two lines.
    lItem.SetStringLinesField(QStringLiteral("beliebig"), lLines);
    EXPECT_EQ(lItem.ScaledStrings().LineCount(), 2);
    TStringList lRead;
    lItem.GetStringLinesField(QString(), lRead);
    EXPECT_TRUE(lRead.Equals(lLines));
    EXPECT_EQ(lItem.GetFieldNameType(LanguageItemText(kvLng_cZorDiTextLines)), FtStrings);
    lItem.SetIntegerField(LanguageItemText(kvLng_cZorDiMaxZeichenProZeile), 4);
    EXPECT_EQ(lItem.MaxZeichenProZeile(), 4);
    // The upper-case "MITTE" still selects centre alignment.
    lItem.SetStringField(LanguageItemText(kvLng_cZorDiAlignment), QStringLiteral("MITTE"));
    EXPECT_EQ(lItem.Alignment(), taCenter);

    // A font change sets the font only: the line height in cm follows the font.
    lItem.SetTextHightPT(11);
    const double lCmBefore = lItem.TextHight();
    lItem.SetFontName(QStringLiteral("Times New Roman"));
    EXPECT_EQ(lItem.FontName(), QStringLiteral("Times New Roman"));
    EXPECT_NE(lItem.TextHight(), lCmBefore);

    // ClearContent leaves no lines at all, unlike a new item, which starts with one.
    lItem.ClearContent();
    EXPECT_EQ(lItem.Lines().Count(), 0);
}

TEST_F(ZorDIStrings, FrameLimitsTheBlockWithoutAutoSize)
{
    TZorContainer lPage;
    auto lOwned = std::make_unique<TZorDIStrings>();
    TZorDIStrings* lItem = lOwned.get();
    // The page takes ownership through the unique pointer; lItem stays usable as long as lPage
    // lives.
    lPage.AddDrawItemX(std::move(lOwned), QStringLiteral("Z"));
    lItem->Lines().SetText(QStringLiteral("Gleitsichtgläser mit Superentspiegelung und Hartschicht"));
    lItem->SetAutoSize(false);
    lItem->Width().SetSimpleValue(5);
    lItem->Height().SetSimpleValue(3);
    RecordingCanvas lCanvas(QSize(400, 200), 96);
    // Without auto size the frame's 5 by 3 cm becomes the block's maximum, so the long single line
    // wraps into several lines and no drawn text passes the 5 cm column, with one pixel allowed.
    lItem->Draw(lCanvas, TZorPaintContext());
    EXPECT_EQ(lItem->ScaledStrings().MaxWidthCm(), 5);
    EXPECT_EQ(lItem->ScaledStrings().MaxHeightCm(), 3);
    EXPECT_GT(lItem->ScaledStrings().LineCount(), 1);
    for (const CanvasRecord& r : lCanvas.RecordsOf(CanvasOp::Text))
        EXPECT_LE(r.Right(), CmToPixelX(lCanvas, 5, 1) + 1);

    // With auto size the frame follows the block.
    lItem->SetAutoSize(true);
    // With auto size the frame takes the block's measured width and height, and the maximum height
    // becomes the block height plus 1 cm: a block 1 cm high gets a 2 cm maximum.
    lItem->RefreshSizeFromContent(lCanvas);
    EXPECT_NEAR(lItem->Width().GetSimpleValue(), lItem->ScaledStrings().WidthCm(), 1e-12);
    EXPECT_NEAR(lItem->Height().GetSimpleValue(), lItem->ScaledStrings().HeightCm(), 1e-12);
    EXPECT_NEAR(lItem->ScaledStrings().MaxHeightCm(), lItem->ScaledStrings().HeightCm() + 1, 1e-12);

    // Without lines nothing is drawn.
    lItem->Lines().Clear();
    RecordingCanvas lEmpty(QSize(400, 200), 96);
    lItem->Draw(lEmpty, TZorPaintContext());
    EXPECT_TRUE(lEmpty.RecordsOf(CanvasOp::Text).empty());
}

TEST_F(ZorDIStrings, OlderDrawingWrapsAtTheFrame)
{
    TZorDIStrings lItem;
    lItem.Lines().SetText(QStringLiteral("eins zwei drei vier fünf sechs"));
    lItem.SetAutoSize(false);
    lItem.Width().SetSimpleValue(2);
    lItem.Height().SetSimpleValue(1.05);
    RecordingCanvas lCanvas(QSize(200, 200), 96);
    lItem.DrawOld(lCanvas, TZorPaintContext());
    // Two lines of 0.5 cm fit into 1.05 cm; ink only in the frame's rows.
    const QImage& lImage = lCanvas.Image();
    // Scans every pixel and keeps the last row that is not white, which is the lowest ink drawn.
    int lLowest = -1;
    for (int y = 0; y < lImage.height(); ++y)
        for (int x = 0; x < lImage.width(); ++x)
            if (lImage.pixel(x, y) != qRgb(255, 255, 255))
                lLowest = y;
    // At 96 dpi one 0.5 cm line is about 18.9 pixels and the 1.05 cm frame about 39.7, so ink
    // below row 19 shows a second line and ink above row 40 shows nothing drawn beyond the frame.
    EXPECT_GT(lLowest, 19);
    EXPECT_LT(lLowest, 40);
}

} // namespace
