#pragma once
// Scaled text: text keeps its size and its line breaks on every device and
// at every zoom. A line is laid out once, in its font at the reference size of
// 200 points on a reference device of 96 dots per inch, into a recorded
// picture (the "metafile": the glyphs with their positions, and the
// background box); painting stretches that picture to the size the text must
// have on the target canvas. Widths and heights in cm come from the recorded
// picture only, so they - and every line break decided from them - are the
// same whatever device the text is painted on.
//
// TZorScaledText holds one line, TZorScaledStrings several lines with word
// wrapping to a maximum width; both share the font and spacing settings of
// TZorScaledTextCustom. The recorded pictures live in a process-wide pool
// (TkvManagedMetaFile): at most ZorEngineGlobals().MetafilePoolLimit (2000)
// are live; activating one more parks the oldest into a byte stream, from
// which it is brought back when it is used again.
//
// A line's picture is made when the line is first painted or measured after a
// change, not at the change itself: a text item whose text changes many times
// before it is shown (switching the price kind of a whole document) records
// its picture once instead of on every change. In the price kind switch on
// 200 pages this took the time from 11.2-11.6 to 2.3 times the bare price
// lookups (same run). With LPL_CHECK_CACHES every paint and measurement from a
// kept picture is compared with one recorded anew.

#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_simple_types.h"

#include <QByteArray>
#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class PaintCanvas;

// Font settings of the runtime's font object.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TZorSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };
using TFontCharset = quint8;

// Reference of the recorded pictures: the font size in points and the
// resolution of the reference device.
constexpr int cZorScaledTextReferencePoints = 200;
constexpr int cZorScaledTextReferenceDpi = 96;

// ---------------------------------------------------------------------------
// The recorded picture of a line and its recorder

class TkvCountableMetafile {
public:
    TkvCountableMetafile();
    ~TkvCountableMetafile();
    TkvCountableMetafile(const TkvCountableMetafile&) = delete;
    TkvCountableMetafile& operator=(const TkvCountableMetafile&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int aWidth, int aHeight);
    // No content and the size 0 x 0.
    void Clear();
    bool HasContent() const { return !FRects.empty() || !FRuns.empty(); }

    // Paints the picture with aToTarget mapping its pixels (0, 0) .. (Width,
    // Height) onto the target. Glyphs take aTextColor when given, else the
    // colour they were recorded in.
    void Play(QPainter& aPainter, const QTransform& aToTarget,
              const std::optional<QColor>& aTextColor) const;

    QByteArray SaveToBytes() const;
    // Replaces the content by a saved one; false (and empty) when the bytes
    // are not a saved picture.
    bool LoadFromBytes(const QByteArray& aBytes);

private:
    friend class TkvCountableMetafileCanvas;
    struct Box {
        QRect Rect;
        QColor Brush;
        QColor Pen;
    };
    struct Run {
        int FontId = 0;
        QList<quint32> Glyphs;
        QList<QPointF> Positions; // baseline points in picture pixels
        QColor Color;
        bool Underline = false;
        bool StrikeOut = false;
    };
    // Glyph runs ready for one target size, relative to the target origin.
    struct Played {
        double ScaleX = 0;
        double ScaleY = 0;
        std::vector<QGlyphRun> Runs;
    };

    int FWidth = 0;
    int FHeight = 0;
    std::vector<Box> FRects;
    std::vector<Run> FRuns;
    mutable Played FPlayed;
};

// Records into a picture: boxes and lines of text in the reference font.
class TkvCountableMetafileCanvas {
public:
    explicit TkvCountableMetafileCanvas(TkvCountableMetafile& aTarget);
    ~TkvCountableMetafileCanvas();
    TkvCountableMetafileCanvas(const TkvCountableMetafileCanvas&) = delete;
    TkvCountableMetafileCanvas& operator=(const TkvCountableMetafileCanvas&) = delete;

    // Logical pixels per inch of the reference device.
    int LogPixelsX() const { return cZorScaledTextReferenceDpi; }
    void SetFont(const QFont& aFont, const QColor& aColor);
    // A filled box with a one-pixel outline (pixels left .. right - 1).
    void Rectangle(const QRect& aRect, const QColor& aBrush, const QColor& aPen);
    // The text with the top of its character cell at (x, y).
    void TextOut(double x, double y, const QString& aText);

private:
    TkvCountableMetafile& FTarget;
    QFont FFont;
    QColor FColor;
};

// ---------------------------------------------------------------------------
// The pool of recorded pictures

class TkvManagedMetaFile {
public:
    TkvManagedMetaFile();
    ~TkvManagedMetaFile();
    TkvManagedMetaFile(const TkvManagedMetaFile&) = delete;
    TkvManagedMetaFile& operator=(const TkvManagedMetaFile&) = delete;

    // The live picture, brought back from its stream first when it was
    // parked. Raises "Keine Metafiles mehr verfügbar" when the pool limit is
    // not above 0.
    TkvCountableMetafile& Metafile();
    TkvCountableMetafile& Graphic() { return Metafile(); }
    bool IsLive() const { return fLokalMetaFile != nullptr; }
    // Clears the live picture and takes its (zero) size.
    void Clear();
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    void SetWidth(int aValue);
    void SetHeight(int aValue);
    // A recorder on the live picture (the reference device is fixed).
    std::unique_ptr<TkvCountableMetafileCanvas> CreateMetafileCanvas();

    // The six counters, "TkvCountableMetafileCanvas.LifetimeCreatedCount: n"
    // and so on, in pairs separated by an empty line (CR LF).
    static QString MetaFileCreateInfo();
    // Live pictures in the pool, oldest activation first.
    static int PoolCount();

private:
    void Activate();
    void Park();
    static void DeactivateOldestMetafiles();

    std::unique_ptr<TkvCountableMetafile> fLokalMetaFile;
    QByteArray fBakStream;
    int fHeight = 0;
    int fWidth = 0;
    std::list<TkvManagedMetaFile*>::iterator fPoolEntry;
};

// ---------------------------------------------------------------------------
// Scaled text

class TZorScaledTextCustom {
public:
    TZorScaledTextCustom();
    virtual ~TZorScaledTextCustom();
    TZorScaledTextCustom(const TZorScaledTextCustom&) = delete;
    TZorScaledTextCustom& operator=(const TZorScaledTextCustom&) = delete;

    void BeginUpdate() { ++fUpdateIndex; }
    // Raises "kein vorheriges BeginUpdate" when no bracket is open; else
    // closes one and rebuilds (the rebuild waits for the outermost bracket).
    void EndUpdate();
    bool Updating() const { return fUpdateIndex > 0; }

    double FontSize() const { return fFontSize; }
    void SetFontSize(double aValue);
    TFontQuality FontQuality() const { return fFontQuality; }
    void SetFontQuality(TFontQuality aValue);
    TFontStyles FontStyle() const { return fFontStyle; }
    void SetFontStyle(TFontStyles aValue);
    int FontOrientation() const { return fFontOrientation; }
    void SetFontOrientation(int aValue);
    TFontPitch FontPitch() const { return fFontPitch; }
    void SetFontPitch(TFontPitch aValue);
    const QString& FontName() const { return fFontName; }
    void SetFontName(const QString& aValue);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor aValue);
    TFontCharset FontCharset() const { return fFontCharset; }
    void SetFontCharset(TFontCharset aValue);
    double Stretch() const { return FStretch; }
    void SetStretch(double aValue);
    double Spacing() const { return FSpacing; }
    void SetSpacing(double aValue);
    bool BgEnabled() const { return fBgEnabled; }
    void SetBgEnabled(bool aValue);
    TColor BgColor() const { return fBgColor; }
    void SetBgColor(TColor aValue);
    double LetterRatio() const { return FLetterRatio; }
    // 0 is stored as 1.
    void SetLetterRatio(double aValue);

    // Spacing / (GlobalLetterRatioCorrection * LetterRatio); 0 when the
    // letter ratio is zero.
    double SpacingFactor() const;
    // GlobalLetterRatioCorrection * Stretch * LetterRatio.
    double StretchFactor() const;

    // Class-wide settings.
    static int AppliedDPI();
    static void SetAppliedDPI(int aValue);
    static void SetDefaultAppliedDPI();
    static double GlobalLetterRatioCorrection();
    // 1.0 when aValue is zero.
    static void SetGlobalLetterRatioCorrection(double aValue);

    // Copies every font and spacing setting of aSource (inside the caller's
    // bracket, if any).
    void AssignFontSettings(const TZorScaledTextCustom& aSource);
    // The font of these settings at the reference size.
    QFont ReferenceFont() const;

protected:
    virtual void Changed() = 0;

private:
    double fFontSize = 8;
    TFontQuality fFontQuality = fqDefault;
    TFontStyles fFontStyle;
    int fFontOrientation = 0;
    TFontPitch fFontPitch = fpDefault;
    QString fFontName;
    TColor FFontColor = clZorBlack;
    TFontCharset fFontCharset = 1;
    double FStretch = 1;
    double FSpacing = 1;
    bool fBgEnabled = false;
    TColor fBgColor = 0x0000FF;
    double FLetterRatio = 1;
    int fUpdateIndex = 0;
};

// Opens an update bracket of a scaled text and closes it at the end of the
// scope. When an exception passes, the bracket is closed without raising
// again.
class TZorScaledTextUpdate {
public:
    explicit TZorScaledTextUpdate(TZorScaledTextCustom& aText);
    ~TZorScaledTextUpdate() noexcept(false);
    TZorScaledTextUpdate(const TZorScaledTextUpdate&) = delete;
    TZorScaledTextUpdate& operator=(const TZorScaledTextUpdate&) = delete;

private:
    TZorScaledTextCustom& FText;
    int FUncaught;
};

class TZorScaledText : public TZorScaledTextCustom {
public:
    TZorScaledText();
    ~TZorScaledText() override;

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aValue);
    double Angel() const { return FAngel; }
    void SetAngel(double aValue);
    bool FixedTextHight() const { return FFixedTextHight; }
    void SetFixedTextHight(bool aValue);
    bool ShowErrorCross() const { return FShowErrorCross; }
    void SetShowErrorCross(bool aValue) { FShowErrorCross = aValue; }
    int InternalDPI() const { return fInternalDPI; }

    // The line height in cm (the height of "Ag" at this font size); setting
    // it sets the font size.
    double HeightCm() const;
    void SetHeightCm(double aValue);
    // The recorded width in cm at this font size, times the stretch factor.
    double WidthCm() const;

    // Paints the line with its top-left corner at pixel (aX, aY) and returns
    // the pixel rectangle it covers. aTextColor replaces the font colour for
    // this paint only.
    QRect Paint(PaintCanvas& aCanvas, int aX, int aY, double aScale,
                const std::optional<TColor>& aTextColor = std::nullopt);

    // The pooled picture, made first when a change is not yet recorded (for
    // the pool's own checks).
    TkvManagedMetaFile& ManagedMetaFile()
    {
        if (fStale)
            UpToDate();
        return *fManagedMetaFile;
    }

protected:
    // Marks the picture stale; it is made again on its next use.
    void Changed() override;

private:
    // Records the picture when it is stale; with LPL_CHECK_CACHES compares a
    // kept picture with one recorded anew.
    void UpToDate() const;
    // Records the line into aTarget; aSize is the picture's size in pixels.
    void Record(TkvCountableMetafile& aTarget, QSize& aSize) const;

    mutable bool fStale = true;
    mutable int fInternalDPI = cZorScaledTextReferenceDpi;
    QString fCaption;
    // Made when the line is first recorded: a text never painted or
    // measured (most of a large document's pages) holds none.
    mutable std::unique_ptr<TkvManagedMetaFile> fManagedMetaFile;
    double FAngel = 0;
    bool FFixedTextHight = false;
    bool FShowErrorCross = false;
};

class TZorScaledStrings : public TZorScaledTextCustom {
public:
    TZorScaledStrings();
    ~TZorScaledStrings() override;

    // The text, lines separated by line breaks.
    const QString& Lines() const { return fLines; }
    void SetLines(const QString& aValue);
    TAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TAlignment aValue) { fAlignment = aValue; }
    int MaxCharPerLine() const { return FMaxCharPerLine; }
    void SetMaxCharPerLine(int aValue);
    double MaxWidthCm() const { return fMaxWidthCm; }
    void SetMaxWidthCm(double aValue);
    double MaxHeightCm() const { return fMaxHeightCm; }
    void SetMaxHeightCm(double aValue);
    double LineSpacing() const { return fLineSpacing; }
    void SetLineSpacing(double aValue);

    double LineHeightCm() const;
    void SetLineHeightCm(double aValue);
    // Sum of the laid-out lines' heights times the line spacing.
    double HeightCm() const;
    void SetHeightCm(double aValue);
    double WidthCm() const;
    // Ignored: the width follows from the lines.
    void SetWidthCm(double) {}
    int LineCount() const { return int(fMetalines.size()); }
    const TZorScaledText& Line(int aIndex) const { return *fMetalines.at(size_t(aIndex)); }

    QRect Paint(PaintCanvas& aCanvas, int aX, int aY, double aScale,
                const std::optional<TColor>& aTextColor = std::nullopt);

protected:
    void Changed() override;

private:
    // Lays out with lines wrapped at aCount characters (0: unwrapped); false
    // when a line is wider than the maximum width.
    bool LayoutLines(int aCount);

    std::unique_ptr<TZorScaledText> fMetalineForFont;
    std::vector<std::unique_ptr<TZorScaledText>> fMetalines;
    QString fLines;
    TAlignment fAlignment = taLeftJustify;
    int FMaxCharPerLine = 0;
    double fMaxWidthCm = 0;
    double fMaxHeightCm = 0;
    double fLineSpacing = 1.0;
};
