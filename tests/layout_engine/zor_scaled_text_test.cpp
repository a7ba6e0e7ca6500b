// Scaled text: sizes in cm from the reference picture, painting at any
// resolution, letter spacing, the picture pool with its counters and limit,
// and the multi-line layout with its wrap search.
#include "layout_engine/zor_scaled_text.h"

#include "base/exceptions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_startup.h"
#include "support/test_print.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

using namespace zortest;

namespace {

class ZorScaledText : public ::testing::Test {
protected:
    // Each test starts from an initialised engine, because the texts below read the engine globals
    // and the metafile pool.
    void SetUp() override { ZorEngineInitialization(); }
    void TearDown() override
    {
        // Tests here lower the pool limit to 3 or 0 and raise the applied DPI to 120; both are
        // process-wide globals, so later tests would inherit them without this reset.
        ZorEngineGlobals().MetafilePoolLimit = 2000;
        SetAppliedDPI(96);
    }
};

// A text line in Arial (Liberation Sans here) at aPoints.
std::unique_ptr<TZorScaledText> Line(const QString& aCaption, double aPoints = 10)
{
    // The settings go between BeginUpdate and EndUpdate, so the text is made once with all of
    // them; EndUpdate without a prior BeginUpdate raises, as a test below shows.
    auto lText = std::make_unique<TZorScaledText>();
    lText->BeginUpdate();
    lText->SetFontName(QStringLiteral("Arial"));
    lText->SetFontSize(aPoints);
    lText->SetCaption(aCaption);
    lText->EndUpdate();
    return lText;
}

TEST_F(ZorScaledText, SizesInCmFollowTheFontSizeLinearly)
{
    auto lText = Line(QStringLiteral("Preis 129,50"), 10);
    const double lWidth10 = lText->WidthCm();
    const double lHeight10 = lText->HeightCm();
    ASSERT_GT(lWidth10, 1.0);
    ASSERT_GT(lHeight10, 0.3);
    lText->SetFontSize(20);
    EXPECT_DOUBLE_EQ(lText->WidthCm(), 2 * lWidth10);
    EXPECT_DOUBLE_EQ(lText->HeightCm(), 2 * lHeight10);
    lText->SetStretch(1.5);
    EXPECT_DOUBLE_EQ(lText->WidthCm(), 3 * lWidth10);

    // Setting the height in cm sets the point size.
    lText->SetHeightCm(lHeight10);
    EXPECT_NEAR(lText->FontSize(), 10, 1e-9);
    // A text in bold is wider.
    auto lBold = Line(QStringLiteral("Preis 129,50"), 10);
    lBold->SetFontStyle(TFontStyles{fsBold});
    EXPECT_GT(lBold->WidthCm(), lWidth10);
}

// An empty caption gives a 0 by 0 picture. A fixed text height gives it a line height, but only
// while the spacing is plain: a spacing of 1.2 drops the height back to 0.
TEST_F(ZorScaledText, EmptyCaptionKeepsTheLineHeightOnlyWithFixedHeightAndPlainSpacing)
{
    auto lText = Line(QString());
    EXPECT_EQ(lText->ManagedMetaFile().Width(), 0);
    EXPECT_EQ(lText->ManagedMetaFile().Height(), 0);
    lText->SetFixedTextHight(true);
    EXPECT_EQ(lText->ManagedMetaFile().Width(), 0);
    EXPECT_GT(lText->ManagedMetaFile().Height(), 200); // "Ag" at 200 points
    lText->SetSpacing(1.2);
    EXPECT_EQ(lText->ManagedMetaFile().Height(), 0);
}

TEST_F(ZorScaledText, LetterSpacingSpreadsTheWidth)
{
    auto lText = Line(QStringLiteral("Gleitsichtglas"));
    const int lPlain = lText->ManagedMetaFile().Width();
    lText->SetSpacing(1.5);
    // Spaced width is the plain width times the spacing, rounded, e.g. 1000 pixels at 1.5 gives
    // 1500.
    EXPECT_EQ(lText->ManagedMetaFile().Width(), qRound(lPlain * 1.5));
    // Just above 1 the characters are placed one by one, the width stays.
    lText->SetSpacing(1.0000001);
    EXPECT_EQ(lText->ManagedMetaFile().Width(), lPlain);
    // One character: the width of the character times the spacing.
    auto lOne = Line(QStringLiteral("W"));
    const int lW = lOne->ManagedMetaFile().Width();
    lOne->SetSpacing(2);
    EXPECT_EQ(lOne->ManagedMetaFile().Width(), 2 * lW);

    // The letter ratio divides the spacing and multiplies the stretch; 0 is 1.
    lText->SetLetterRatio(0);
    EXPECT_EQ(lText->LetterRatio(), 1);
    // The global correction is static and shared by all texts; like the per-text ratio, 0 reads
    // back as 1.
    TZorScaledTextCustom::SetGlobalLetterRatioCorrection(0);
    EXPECT_EQ(TZorScaledTextCustom::GlobalLetterRatioCorrection(), 1);
    lText->SetLetterRatio(2);
    // With ratio 2 the spacing factor is 1.0000001 / 2 and the stretch factor is 2.
    EXPECT_DOUBLE_EQ(lText->SpacingFactor(), 1.0000001 / 2);
    EXPECT_DOUBLE_EQ(lText->StretchFactor(), 2);
}

TEST_F(ZorScaledText, EndUpdateWithoutBeginRaises)
{
    // Line() has already balanced its BeginUpdate, so this EndUpdate has no partner and must raise
    // an Exception whose message names the method.
    auto lText = Line(QStringLiteral("x"));
    try {
        lText->EndUpdate();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TZorScaledTextCustom.EndUpdate")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("kein vorheriges BeginUpdate")));
    }
}

// The painted box has the width and height in cm at every resolution; the
// glyphs lie inside it.
TEST_F(ZorScaledText, PaintsTheSameSizeAtEveryResolution)
{
    auto lText = Line(QStringLiteral("Einstärkenglas 1,5"), 12);
    for (const int lDpi : {96, 300, 600}) {
        SCOPED_TRACE(lDpi);
        // The canvas is 4 inches by 1 inch at each resolution, so the same text occupies the same
        // fraction of it.
        RecordingCanvas lCanvas(QSize(lDpi * 4, lDpi), lDpi);
        const QRect R = lText->Paint(lCanvas, 10, 5, 1.0);
        // Pixels are cm times DPI over 2.54, e.g. 2.54 cm at 300 DPI is 300 pixels; one pixel of
        // rounding is allowed.
        EXPECT_NEAR(R.width(), lText->WidthCm() * lDpi / 2.54, 1.0);
        EXPECT_NEAR(R.height(), lText->HeightCm() * lDpi / 2.54, 1.0);
        const QRect lInk = InkBox(lCanvas.Image());
        ASSERT_FALSE(lInk.isEmpty());
        EXPECT_TRUE(R.adjusted(-1, -1, 1, 1).contains(lInk)) << lInk.x() << " " << lInk.width();
        // The glyphs fill most of the box's width.
        EXPECT_GT(lInk.width(), R.width() * 0.9);
        // One paint makes exactly one text record, and its rectangle is the box that Paint
        // returns.
        const auto lTexts = lCanvas.RecordsOf(CanvasOp::Text);
        ASSERT_EQ(lTexts.size(), 1u);
        EXPECT_EQ(lTexts[0].Rect, R);
    }
    // Zoom: twice the scale, twice the box.
    RecordingCanvas lCanvas(QSize(800, 200), 96);
    const QRect R1 = lText->Paint(lCanvas, 0, 0, 1.0);
    const QRect R2 = lText->Paint(lCanvas, 0, 0, 2.0);
    EXPECT_NEAR(R2.width(), 2 * R1.width(), 1);
    EXPECT_NEAR(R2.height(), 2 * R1.height(), 1);
}

TEST_F(ZorScaledText, TextColourOfAPaintReplacesTheFontColourForThatPaintOnly)
{
    auto lText = Line(QStringLiteral("MMMM"), 20);
    // TColor keeps red in the low byte, so 0x0000FF is red and 0xFF0000 is blue, as the pixel
    // checks for qRgb(0, 0, 255) and qRgb(255, 0, 0) show.
    lText->SetFontColor(0x0000FF); // red
    RecordingCanvas lCanvas(QSize(200, 60), 96);
    lText->Paint(lCanvas, 0, 0, 1.0, TColor(0xFF0000)); // blue
    const QImage& lImage = lCanvas.Image();
    bool lBlue = false;
    bool lRed = false;
    for (int y = 0; y < lImage.height(); ++y)
        for (int x = 0; x < lImage.width(); ++x) {
            lBlue |= lImage.pixel(x, y) == qRgb(0, 0, 255);
            lRed |= lImage.pixel(x, y) == qRgb(255, 0, 0);
        }
    EXPECT_TRUE(lBlue);
    EXPECT_FALSE(lRed);
    // The colour passed to Paint leaves the stored font colour unchanged.
    EXPECT_EQ(lText->FontColor(), 0x0000FFu);
}

// The picture is made when the text is used after a change: a text changed
// many times paints and measures as a text made with its last settings.
TEST_F(ZorScaledText, ChangedTextPaintsAndMeasuresItsLastSettings)
{
    // Each call paints on a new canvas at (2, 3), so two texts can be compared image to image.
    auto Painted = [](TZorScaledText& aText) {
        RecordingCanvas lCanvas(QSize(400, 60), 96);
        aText.Paint(lCanvas, 2, 3, 1.0);
        return lCanvas.Image();
    };
    auto lText = Line(QStringLiteral("Preis"));
    const double lFirstWidth = lText->WidthCm();
    // Fifty changes with no use in between; the result must match a text made directly with the
    // last caption.
    for (int i = 0; i < 50; ++i)
        lText->SetCaption(QStringLiteral("Preis %1,00").arg(i));
    auto lLast = Line(QStringLiteral("Preis 49,00"));
    EXPECT_EQ(Painted(*lText), Painted(*lLast));
    EXPECT_EQ(lText->WidthCm(), lLast->WidthCm());
    EXPECT_GT(lText->WidthCm(), lFirstWidth);

    // After painting: a shorter text, then a larger font, spaced letters and a
    // background, each measured and painted as a new text with them.
    lText->SetCaption(QStringLiteral("Glas"));
    auto lGlas = Line(QStringLiteral("Glas"));
    EXPECT_EQ(lText->WidthCm(), lGlas->WidthCm());
    EXPECT_EQ(Painted(*lText), Painted(*lGlas));
    // The same three changes go to both texts, so their widths and pictures still match each
    // other.
    for (auto* t : {lText.get(), lGlas.get()}) {
        t->SetFontSize(14);
        t->SetSpacing(1.5);
        t->SetBgEnabled(true);
    }
    auto lLarge = Line(QStringLiteral("Glas"), 14);
    lLarge->SetSpacing(1.5);
    EXPECT_EQ(lText->WidthCm(), lGlas->WidthCm());
    // lLarge has no background yet matches the width within 1e-9, so the background does not
    // change the width.
    EXPECT_NEAR(lText->WidthCm(), lLarge->WidthCm(), 1e-9);
    EXPECT_EQ(Painted(*lText), Painted(*lGlas));
    // An empty text measures nothing.
    lText->SetCaption(QString());
    // Clearing the caption after painting still gives a width of 0.
    EXPECT_EQ(lText->WidthCm(), 0);
}

TEST_F(ZorScaledText, AppliedDpiEnlargesThePaintedBox)
{
    auto lText = Line(QStringLiteral("Kunststoff"), 10);
    RecordingCanvas lCanvas(QSize(400, 100), 96);
    const QRect R96 = lText->Paint(lCanvas, 0, 0, 1.0);
    SetAppliedDPI(120);
    const QRect R120 = lText->Paint(lCanvas, 0, 0, 1.0);
    // The box grows by the applied DPI over 96, e.g. a width of 96 becomes 120; the expectation
    // truncates by integer division.
    EXPECT_EQ(R120.width(), R96.width() * 120 / 96);
    EXPECT_EQ(R120.height(), R96.height() * 120 / 96);
}

TEST_F(ZorScaledText, ErrorCrossLeavesTheCanvasBrushAsItWas)
{
    auto lText = Line(QStringLiteral("zu breit"));
    lText->SetShowErrorCross(true);
    RecordingCanvas lCanvas(QSize(200, 50), 96);
    // A green solid brush is set first, so that the paint's change of brush can be seen to be
    // undone.
    lCanvas.SetBrush(CanvasBrush{Qt::green, Qt::SolidPattern});
    const QRect R = lText->Paint(lCanvas, 0, 0, 1.0);
    EXPECT_EQ(lCanvas.Brush(), (CanvasBrush{Qt::green, Qt::SolidPattern}));
    const auto lBoxes = lCanvas.RecordsOf(CanvasOp::Rectangle);
    // The cross is one rectangle record over the painted box, with a red diagonal-cross brush.
    ASSERT_EQ(lBoxes.size(), 1u);
    EXPECT_EQ(lBoxes[0].Rect, R);
    EXPECT_EQ(lBoxes[0].Brush, (CanvasBrush{QColor(255, 0, 0), Qt::DiagCrossPattern}));
}

TEST_F(ZorScaledText, RotatedTextTurnsAboutItsTopLeftCorner)
{
    auto lText = Line(QStringLiteral("Rotiert"), 20);
    RecordingCanvas lCanvas(QSize(300, 300), 96);
    // An angle of 90 turns the line about the point given to Paint.
    lText->SetAngel(90);
    const QRect R = lText->Paint(lCanvas, 100, 200, 1.0);
    const QRect lInk = InkBox(lCanvas.Image());
    ASSERT_FALSE(lInk.isEmpty());
    // Counter-clockwise by 90 degrees: the line runs upwards from (100, 200).
    EXPECT_GT(lInk.height(), lInk.width());
    // The ink ends no more than 2 pixels below the box's top and starts no more than 1 pixel left
    // of it, so the turn is about the top-left corner.
    EXPECT_LE(lInk.bottom(), R.y() + 2);
    EXPECT_GE(lInk.left(), R.x() - 1);
}

TEST_F(ZorScaledText, PoolParksTheOldestPictureAndBringsItBack)
{
    auto lFirst = Line(QStringLiteral("eins"));
    auto lSecond = Line(QStringLiteral("zwei"));
    auto lThird = Line(QStringLiteral("drei"));
    // A picture is made, and enters the pool, when its text is first used.
    for (const auto* lText : {lFirst.get(), lSecond.get(), lThird.get()})
        lText->WidthCm();
    RecordingCanvas lBefore(QSize(100, 30), 96);
    lFirst->Paint(lBefore, 0, 0, 1.0);
    // The first text's image before the pool limit is lowered, kept to compare after it is parked
    // and brought back.
    const QImage lPicture = lBefore.Image();

    // The limit is global; TearDown puts back 2000.
    ZorEngineGlobals().MetafilePoolLimit = 3;
    // Three live pictures; the fourth activation parks the oldest.
    const int lCount = TkvManagedMetaFile::PoolCount();
    ASSERT_GE(lCount, 3);
    auto lFourth = Line(QStringLiteral("vier"));
    // Making the fourth text alone does not change the count; its first use below does.
    EXPECT_EQ(TkvManagedMetaFile::PoolCount(), lCount);
    lFourth->WidthCm();
    // Activating the fourth parks the oldest live picture, the first, leaving the count at the
    // limit of 3.
    EXPECT_EQ(TkvManagedMetaFile::PoolCount(), 3);
    EXPECT_TRUE(lFourth->ManagedMetaFile().IsLive());
    EXPECT_FALSE(lFirst->ManagedMetaFile().IsLive());
    EXPECT_TRUE(lSecond->ManagedMetaFile().IsLive());

    // Painting the first again brings it back and parks the second.
    RecordingCanvas lAfter(QSize(100, 30), 96);
    // Using a parked picture makes it live again and parks the now oldest live one, the second;
    // the picture it brings back paints the same image as before.
    lFirst->Paint(lAfter, 0, 0, 1.0);
    EXPECT_TRUE(lFirst->ManagedMetaFile().IsLive());
    EXPECT_FALSE(lSecond->ManagedMetaFile().IsLive());
    EXPECT_EQ(lAfter.Image(), lPicture);

    // A freed text leaves the pool.
    lFourth.reset();
    // Freeing the fourth text takes its picture out of the pool, so 3 drops to 2.
    EXPECT_EQ(TkvManagedMetaFile::PoolCount(), 2);

    // No pictures allowed at all.
    ZorEngineGlobals().MetafilePoolLimit = 0;
    // With a limit of 0 no picture can be made live, so asking for the parked second picture
    // raises from DeactivateOldestMetafiles.
    try {
        lSecond->ManagedMetaFile().Metafile();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TkvManagedMetaFile.DeactivateOldestMetafiles")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Keine Metafiles mehr verfügbar")));
    }
}

TEST_F(ZorScaledText, CountersAndTheirReport)
{
    // A copy by value serves as the baseline, since other tests leave their own counts behind.
    const TZorEngineGlobals lBefore = ZorEngineGlobals();
    {
        auto lText = Line(QStringLiteral("x"));
        lText->WidthCm();
        const TZorEngineGlobals& g = ZorEngineGlobals();
        EXPECT_EQ(g.ManagedMetafileAlive, lBefore.ManagedMetafileAlive + 1);
        EXPECT_EQ(g.ManagedMetafileCreated, lBefore.ManagedMetafileCreated + 1);
        EXPECT_GT(g.MetafileCanvasCreated, lBefore.MetafileCanvasCreated);
        // The canvas used to make the picture is gone once the picture exists, so none stays
        // alive.
        EXPECT_EQ(g.MetafileCanvasAlive, 0);
        EXPECT_EQ(g.LiveScaledTextCount, lBefore.LiveScaledTextCount + 1);
    }
    // Leaving the scope frees the text, and the alive counts return to the baseline.
    EXPECT_EQ(ZorEngineGlobals().ManagedMetafileAlive, lBefore.ManagedMetafileAlive);
    EXPECT_EQ(ZorEngineGlobals().MetafileAlive, lBefore.MetafileAlive);

    TZorEngineGlobals& g = ZorEngineGlobals();
    const TZorEngineGlobals lSaved = g;
    // Distinct values 1 to 6 show which counter lands on which report line.
    g.MetafileCanvasCreated = 1;
    g.MetafileCanvasAlive = 2;
    g.MetafileCreated = 3;
    g.MetafileAlive = 4;
    g.ManagedMetafileCreated = 5;
    g.ManagedMetafileAlive = 6;
    // The report lists three groups in a fixed order, with lines joined by CRLF and an empty line
    // between groups.
    EXPECT_EQ(TkvManagedMetaFile::MetaFileCreateInfo(),
              QStringLiteral("TkvCountableMetafileCanvas.LifetimeCreatedCount: 1\r\n"
                             "TkvCountableMetafileCanvas.ActiveCreatedCount: 2\r\n\r\n"
                             "TkvCountableMetafile.LifetimeCreatedCount: 3\r\n"
                             "TkvCountableMetafile.ActiveCreatedCount: 4\r\n\r\n"
                             "TkvManagedMetaFile.LifetimeCreatedCount: 5\r\n"
                             "TkvManagedMetaFile.ActiveCreatedCount: 6"));
    // The real counts go back, so later tests see true values.
    g = lSaved;
}

// --- several lines -----------------------------------------------------

std::unique_ptr<TZorScaledStrings> Block(const QString& aLines, double aMaxWidthCm, int aMaxChars = 0)
{
    // A limit of 0 for the width or the characters leaves that limit off, which the measuring
    // calls below rely on to get one unwrapped line.
    auto lBlock = std::make_unique<TZorScaledStrings>();
    lBlock->BeginUpdate();
    lBlock->SetFontName(QStringLiteral("Arial"));
    lBlock->SetFontSize(10);
    lBlock->SetLines(aLines);
    lBlock->SetMaxWidthCm(aMaxWidthCm);
    lBlock->SetMaxCharPerLine(aMaxChars);
    lBlock->EndUpdate();
    return lBlock;
}

QStringList Captions(const TZorScaledStrings& aBlock)
{
    QStringList lCaptions;
    // The captions are collected in line order, so the tests can compare the layout as one list.
    for (int i = 0; i < aBlock.LineCount(); ++i)
        lCaptions.append(aBlock.Line(i).Caption());
    return lCaptions;
}

TEST_F(ZorScaledText, ALineThatFitsIsNotWrapped)
{
    const QString lText = QStringLiteral("Superentspiegelung");
    // At width 0 the text is one line, and its width is the exact width the line needs.
    auto lMeasure = Block(lText, 0);
    ASSERT_EQ(lMeasure->LineCount(), 1);
    // Just wide enough for the whole line: it stays one line.
    auto lBlock = Block(lText, lMeasure->WidthCm() + 0.01);
    EXPECT_EQ(Captions(*lBlock), QStringList{lText});
    EXPECT_FALSE(lBlock->Line(0).ShowErrorCross());
}

TEST_F(ZorScaledText, WrapsAtBlanksToTheMaximumWidth)
{
    const QString lText =
        QStringLiteral("Gleitsichtgläser mit Superentspiegelung und Hartschicht in allen Indizes");
    auto lBlock = Block(lText, 4.0);
    ASSERT_GT(lBlock->LineCount(), 1);
    // Every line fits in 4 cm and none is marked as too wide.
    for (int i = 0; i < lBlock->LineCount(); ++i) {
        EXPECT_LE(lBlock->Line(i).WidthCm(), 4.0);
        EXPECT_FALSE(lBlock->Line(i).ShowErrorCross());
    }
    // Joining the lines with single blanks gives the text back, so lines break only at blanks and
    // each break takes one blank.
    EXPECT_EQ(Captions(*lBlock).join(QLatin1Char(' ')), lText);
    // The widest wrap that fits: joining the first two lines would not fit.
    auto lJoined = Block(lBlock->Line(0).Caption() + QLatin1Char(' ') + lBlock->Line(1).Caption(), 0);
    EXPECT_GT(lJoined->WidthCm(), 4.0);
    // The characters per line limit wraps on its own (at the last blank
    // within the first five characters).
    auto lChars = Block(QStringLiteral("aa bb cc dd"), 0, 5);
    EXPECT_EQ(Captions(*lChars),
              (QStringList{QStringLiteral("aa"), QStringLiteral("bb"), QStringLiteral("cc dd")}));
}

TEST_F(ZorScaledText, ALayoutThatNeverFitsShowsTheErrorCross)
{
    struct Row {
        QString text;
        int maxChars;
        QStringList expected; // the lines laid out
    };
    const Row kRows[] = {
        // N 3 or more: laid out one character per line; the first is too wide.
        {QStringLiteral("WWW"), 0, {QStringLiteral("W")}},
        // N 1 or 2: unwrapped.
        {QStringLiteral("WW"), 0, {QStringLiteral("WW")}},
        {QStringLiteral("WWWW\nx"), 1, {QStringLiteral("WWWW")}},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.text.toStdString());
        // At 0.05 cm even a single W is too wide, so no layout fits.
        auto lBlock = Block(r.text, 0.05, r.maxChars);
        EXPECT_EQ(Captions(*lBlock), r.expected);
        // The error cross sits on the last laid-out line.
        EXPECT_TRUE(lBlock->Line(lBlock->LineCount() - 1).ShowErrorCross());
    }
}

TEST_F(ZorScaledText, HeightsOfSeveralLines)
{
    auto lBlock = Block(QStringLiteral("eins\nzwei\ndrei"), 0);
    ASSERT_EQ(lBlock->LineCount(), 3);
    const double lLine = lBlock->LineHeightCm();
    // The block height is lines times line height times line spacing, e.g. 3 lines at spacing 1.5
    // give 4.5 line heights.
    EXPECT_DOUBLE_EQ(lBlock->HeightCm(), 3 * lLine);
    lBlock->SetLineSpacing(1.5);
    EXPECT_DOUBLE_EQ(lBlock->HeightCm(), 4.5 * lLine);
    lBlock->SetHeightCm(3.0);
    // Setting the height in cm works back to the line height: 3.0 / 1.5 / 3 is about 0.667 cm.
    EXPECT_NEAR(lBlock->LineHeightCm(), 3.0 / 1.5 / 3, 1e-9);
    EXPECT_NEAR(lBlock->HeightCm(), 3.0, 1e-9);
    const double lWidth = lBlock->WidthCm();
    lBlock->SetWidthCm(99);
    // The width of 99 cm is not taken; the width stays that of the widest line.
    EXPECT_EQ(lBlock->WidthCm(), lWidth);

    // Lines below the height limit stay empty.
    lBlock->SetLineSpacing(1);
    // A limit of 1.5 line heights has room for two lines; the line count stays 3 and the third
    // caption is empty.
    lBlock->SetMaxHeightCm(lBlock->LineHeightCm() * 1.5);
    EXPECT_EQ(Captions(*lBlock),
              (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"), QString()}));
}

TEST_F(ZorScaledText, LinesFollowEachOtherByThePaintedHeight)
{
    auto lBlock = Block(QStringLiteral("eins\nzwei\ndrei"), 0);
    lBlock->SetLineSpacing(1.5);
    for (const int lApplied : {96, 120}) {
        SCOPED_TRACE(lApplied);
        SetAppliedDPI(lApplied);
        RecordingCanvas lCanvas(QSize(300, 300), 96);
        lBlock->Paint(lCanvas, 0, 0, 1.0);
        const auto lTexts = lCanvas.RecordsOf(CanvasOp::Text);
        ASSERT_EQ(lTexts.size(), 3u);
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(lTexts[i].Top() - lTexts[i - 1].Top(),
                      int(std::nearbyint(lTexts[0].Rect.height() * 1.5)));
    }
}

TEST_F(ZorScaledText, AlignsLinesInTheBlock)
{
    auto lBlock = Block(QStringLiteral("W\nWWWW"), 0);
    RecordingCanvas lCanvas(QSize(300, 100), 96);
    for (const TAlignment lAlignment : {taLeftJustify, taRightJustify, taCenter}) {
        SCOPED_TRACE(lAlignment);
        lBlock->SetAlignment(lAlignment);
        // Records pile up across the loop, so this index marks where this paint's records begin.
        const size_t lFirst = lCanvas.RecordsOf(CanvasOp::Text).size();
        const QRect R = lBlock->Paint(lCanvas, 10, 0, 1.0);
        const auto lTexts = lCanvas.RecordsOf(CanvasOp::Text);
        const CanvasRecord& lShort = lTexts[lFirst];
        const CanvasRecord& lLong = lTexts[lFirst + 1];
        // The longer line sets the block width, so it starts at x = 10 and spans the whole
        // returned box.
        EXPECT_EQ(lLong.Left(), 10);
        EXPECT_NEAR(lLong.Rect.width(), R.width(), 1);
        if (lAlignment == taLeftJustify)
            EXPECT_EQ(lShort.Left(), 10);
        else if (lAlignment == taRightJustify)
            EXPECT_NEAR(lShort.Right(), 10 + R.width(), 1);
        else
            EXPECT_NEAR(lShort.Left() + lShort.Rect.width() / 2, 10 + R.width() / 2, 1);
    }
}

} // namespace
