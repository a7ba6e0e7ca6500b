/*
 * Records a caption as a resolution-independent picture of rectangles and glyph runs, laid out in
 * a large reference font, and plays that picture scaled onto a canvas. TZorScaledText records only
 * when a setting has changed: Changed marks the picture stale, UpToDate re-records it, and Paint
 * maps the picture's reference pixels to the target through font size, DPI, applied DPI, stretch
 * and angle. Pictures sit in TkvManagedMetaFile objects that share a process-wide pool of limited
 * size. Activating one parks the oldest active one into bytes, and a parked one reloads from those
 * bytes when it is next used. Glyph runs store only ids into a process-wide font table.
 * TZorScaledStrings makes one TZorScaledText per line, searches for the largest
 * characters-per-line count whose lines fit a maximum width, and paints the lines stacked and
 * aligned.
 */
#include "layout_engine/zor_scaled_text.h"

#include "base/canvas_helpers.h"
#include "base/colors.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_startup.h"

#include <QDataStream>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QIODevice>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <exception>

namespace {

// The reference font's em height in pixels: 200 points at 96 dots per inch,
// rounded as the runtime rounds a point size into a font height.
int ReferencePixelSize()
{
    // Adding 36, half of 72, makes the integer division round to nearest. With 200 points at 96
    // dpi this gives (19200 + 36) / 72 = 267.
    return (cZorScaledTextReferencePoints * cZorScaledTextReferenceDpi + 36) / 72;
}

// ---------------------------------------------------------------------------
// Fonts of the recorded pictures: every font a glyph run was laid out in,
// by a process-wide number, so that a parked picture keeps only numbers.

struct TRecordedFonts {
    // Indexed by font id; Ids maps a description key to that index.
    QList<QRawFont> Fonts;
    QHash<QString, int> Ids;
    // The fonts at the sizes they were last played in.
    QHash<QPair<int, int>, QRawFont> Sized;
};

TRecordedFonts& RecordedFonts()
{
    static TRecordedFonts lFonts;
    return lFonts;
}

int RecordedFontId(const QRawFont& aFont)
{
    TRecordedFonts& r = RecordedFonts();
    // Two raw fonts that agree in family, style name, weight, style and pixel size share the id of
    // the first one recorded.
    const QString lKey = aFont.familyName() + QLatin1Char('\x1f') + aFont.styleName()
                         + QLatin1Char('\x1f') + QString::number(aFont.weight())
                         + QLatin1Char('\x1f') + QString::number(int(aFont.style()))
                         + QLatin1Char('\x1f') + QString::number(aFont.pixelSize());
    const auto lFound = r.Ids.constFind(lKey);
    if (lFound != r.Ids.constEnd())
        return *lFound;
    // Ids are only ever appended, never removed, so an id stored in a run or in parked bytes stays
    // valid for the rest of the process.
    r.Fonts.append(aFont);
    const int lId = int(r.Fonts.size()) - 1;
    r.Ids.insert(lKey, lId);
    return lId;
}

QRawFont RecordedFont(int aId)
{
    const TRecordedFonts& r = RecordedFonts();
    // An unknown id gives a default-constructed, invalid QRawFont.
    return aId >= 0 && aId < r.Fonts.size() ? r.Fonts[aId] : QRawFont();
}

// The recorded font at a pixel size (in 1/64 pixel).
QRawFont SizedFont(int aId, double aPixelSize)
{
    TRecordedFonts& r = RecordedFonts();
    // The size is quantised to 1/64 pixel, so nearly equal scales share one entry. For example,
    // 26.7 px becomes key 1709, which is 26.703125 px.
    const QPair<int, int> lKey(aId, int(std::lround(aPixelSize * 64)));
    const auto lFound = r.Sized.constFind(lKey);
    if (lFound != r.Sized.constEnd())
        return *lFound;
    // The whole cache is dropped once it exceeds 512 entries, which bounds its memory; later
    // lookups rebuild their entries.
    if (r.Sized.size() > 512)
        r.Sized.clear();
    QRawFont lFont = RecordedFont(aId);
    // An invalid font is stored as it is, so a miss is cached as well.
    if (lFont.isValid())
        lFont.setPixelSize(lKey.second / 64.0);
    r.Sized.insert(lKey, lFont);
    return lFont;
}

// Height of the character cell (ascent plus descent) of a reference font in
// pixels; the same for every text in that font.
int CellHeight(const QFont& aFont)
{
    static QHash<QString, int> lCache;
    const QString lKey = aFont.key();
    const auto lFound = lCache.constFind(lKey);
    if (lFound != lCache.constEnd())
        return *lFound;
    // The metrics use the default paint device, not the recording canvas. The cache key is
    // QFont::key, which covers family, size and style.
    const QFontMetrics lMetrics(aFont);
    const int lHeight = lMetrics.ascent() + lMetrics.descent();
    lCache.insert(lKey, lHeight);
    return lHeight;
}

// One line of text laid out in a reference font: its advance (trailing
// blanks included) and its glyph runs, the top of the cell at y = 0.
struct TLaidOutText {
    double Advance = 0;
    QList<QGlyphRun> Runs;
};

TLaidOutText LayOutText(const QFont& aFont, const QString& aText, bool aWithGlyphs)
{
    TLaidOutText lResult;
    if (aText.isEmpty())
        return lResult;
    QTextLayout lLayout(aText, aFont);
    QTextOption lOption;
    lOption.setWrapMode(QTextOption::NoWrap);
    // No wrapping gives a single line, and design metrics keep advances unrounded, so widths scale
    // linearly with the font size.
    lOption.setUseDesignMetrics(true);
    lLayout.setTextOption(lOption);
    // The layout is thrown away after this call, so there is nothing worth caching.
    lLayout.setCacheEnabled(false);
    lLayout.beginLayout();
    QTextLine lLine = lLayout.createLine();
    lLayout.endLayout();
    if (!lLine.isValid())
        return lResult;
    lResult.Advance = lLine.horizontalAdvance();
    if (aWithGlyphs)
        lResult.Runs = lLayout.glyphRuns();
    return lResult;
}

int TextWidthPx(const QFont& aFont, const QString& aText)
{
    // The advance is rounded to whole reference pixels.
    return ZorRound(LayOutText(aFont, aText, false).Advance);
}

// The characters of a text as the units written one by one (a surrogate
// pair stays together).
QStringList TextCharacters(const QString& aText)
{
    QStringList lCharacters;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        // A lone surrogate, with no low half following it, is kept as a unit of its own.
        if (aText.at(i).isHighSurrogate() && i + 1 < aText.size() && aText.at(i + 1).isLowSurrogate()) {
            lCharacters.append(aText.mid(i, 2));
            ++i;
        } else {
            lCharacters.append(QString(aText.at(i)));
        }
    }
    return lCharacters;
}

constexpr quint32 cPictureMagic = 0x5A4F5254; // "ZORT"
constexpr quint32 cPictureVersion = 1;

std::list<TkvManagedMetaFile*>& MetafilePool()
{
    // Holds the active managed metafiles in the order they were activated; using one does not move
    // it. The front entry is the first to be parked.
    static std::list<TkvManagedMetaFile*> lPool;
    return lPool;
}

} // namespace

// ---------------------------------------------------------------------------
// TkvCountableMetafile

TkvCountableMetafile::TkvCountableMetafile()
{
    // These counters only feed MetaFileCreateInfo.
    TZorEngineGlobals& g = ZorEngineGlobals();
    ++g.MetafileCreated;
    ++g.MetafileAlive;
}

TkvCountableMetafile::~TkvCountableMetafile()
{
    --ZorEngineGlobals().MetafileAlive;
}

void TkvCountableMetafile::SetSize(int aWidth, int aHeight)
{
    FWidth = aWidth;
    FHeight = aHeight;
}

void TkvCountableMetafile::Clear()
{
    FWidth = 0;
    FHeight = 0;
    FRects.clear();
    FRuns.clear();
    // Resetting the played cache makes the next Play rebuild its scaled runs.
    FPlayed = Played();
}

void TkvCountableMetafile::Play(QPainter& aPainter, const QTransform& aToTarget,
                                const std::optional<QColor>& aTextColor) const
{
    // Boxes are drawn before glyphs, so text lies on top of its background.
    for (const Box& lBox : FRects) {
        const QRect lTarget = aToTarget.mapRect(QRectF(lBox.Rect)).toRect();
        aPainter.setPen(QPen(lBox.Pen, 1));
        aPainter.setBrush(lBox.Brush);
        CanvasRectangle(aPainter, lTarget);
    }
    if (FRuns.empty())
        return;
    // These are pure scale factors only when the type check below holds; otherwise they are used
    // just for that check.
    const double sx = aToTarget.m11();
    const double sy = aToTarget.m22();
    // Glyphs keep their proportions when both directions scale alike (within
    // the rounding of the target size); then they are drawn from the font at
    // the target size, which keeps them sharp and fast. A stretch or a
    // rotation draws them through the transformation.
    const bool lUniform = aToTarget.type() <= QTransform::TxScale && sy > 0
                          && std::fabs(sx / sy - 1) < 0.08;
    if (!lUniform) {
        aPainter.save();
        // The transform is combined with the painter's current one, and glyphs are drawn at the
        // reference size through it.
        aPainter.setTransform(aToTarget, true);
        for (const Run& lRun : FRuns) {
            QGlyphRun lGlyphs;
            lGlyphs.setRawFont(RecordedFont(lRun.FontId));
            lGlyphs.setGlyphIndexes(lRun.Glyphs);
            lGlyphs.setPositions(lRun.Positions);
            lGlyphs.setUnderline(lRun.Underline);
            lGlyphs.setStrikeOut(lRun.StrikeOut);
            // A given text colour replaces every run's recorded colour.
            aPainter.setPen(aTextColor.value_or(lRun.Color));
            aPainter.drawGlyphRun(QPointF(0, 0), lGlyphs);
        }
        aPainter.restore();
        return;
    }
    // The scaled runs are rebuilt only when the scale or the run count changes. Translation is not
    // part of this check because it is passed as the drawing origin. Recording and Clear also
    // reset this cache.
    if (FPlayed.ScaleX != sx || FPlayed.ScaleY != sy || FPlayed.Runs.size() != FRuns.size()) {
        FPlayed.ScaleX = sx;
        FPlayed.ScaleY = sy;
        FPlayed.Runs.clear();
        for (const Run& lRun : FRuns) {
            const QRawFont lReference = RecordedFont(lRun.FontId);
            QGlyphRun lGlyphs;
            // The glyph size is the reference pixel size times sy, looked up through the SizedFont
            // cache.
            lGlyphs.setRawFont(SizedFont(lRun.FontId, lReference.pixelSize() * sy));
            lGlyphs.setGlyphIndexes(lRun.Glyphs);
            QList<QPointF> lPositions;
            lPositions.reserve(lRun.Positions.size());
            for (const QPointF& p : lRun.Positions)
                lPositions.append(QPointF(p.x() * sx, p.y() * sy));
            lGlyphs.setPositions(lPositions);
            lGlyphs.setUnderline(lRun.Underline);
            lGlyphs.setStrikeOut(lRun.StrikeOut);
            FPlayed.Runs.push_back(lGlyphs);
        }
    }
    // The positions are already scaled, so only the translation remains to be applied.
    const QPointF lOrigin(aToTarget.dx(), aToTarget.dy());
    for (size_t i = 0; i < FRuns.size(); ++i) {
        aPainter.setPen(aTextColor.value_or(FRuns[i].Color));
        aPainter.drawGlyphRun(lOrigin, FPlayed.Runs[i]);
    }
}

QByteArray TkvCountableMetafile::SaveToBytes() const
{
    QByteArray lBytes;
    QDataStream s(&lBytes, QIODevice::WriteOnly);
    // The field order here must match LoadFromBytes exactly. Font ids are written as they are, so
    // they refer to this process's font table.
    s << cPictureMagic << cPictureVersion << qint32(FWidth) << qint32(FHeight);
    s << quint32(FRects.size());
    for (const Box& b : FRects)
        s << b.Rect << b.Brush << b.Pen;
    s << quint32(FRuns.size());
    for (const Run& r : FRuns)
        s << qint32(r.FontId) << r.Color << r.Underline << r.StrikeOut << r.Glyphs << r.Positions;
    return lBytes;
}

bool TkvCountableMetafile::LoadFromBytes(const QByteArray& aBytes)
{
    // Clearing first means any failure leaves an empty picture.
    Clear();
    QDataStream s(aBytes);
    quint32 lMagic = 0;
    quint32 lVersion = 0;
    qint32 lWidth = 0;
    qint32 lHeight = 0;
    s >> lMagic >> lVersion >> lWidth >> lHeight;
    // Bytes with a different magic or version are refused before any content is read.
    if (s.status() != QDataStream::Ok || lMagic != cPictureMagic || lVersion != cPictureVersion)
        return false;
    quint32 lCount = 0;
    s >> lCount;
    // The loop stops as soon as the stream fails, so a damaged count does not drive it on; any
    // partial entries are dropped below.
    for (quint32 i = 0; i < lCount && s.status() == QDataStream::Ok; ++i) {
        Box b;
        s >> b.Rect >> b.Brush >> b.Pen;
        FRects.push_back(b);
    }
    s >> lCount;
    for (quint32 i = 0; i < lCount && s.status() == QDataStream::Ok; ++i) {
        Run r;
        qint32 lFontId = 0;
        s >> lFontId >> r.Color >> r.Underline >> r.StrikeOut >> r.Glyphs >> r.Positions;
        r.FontId = lFontId;
        FRuns.push_back(std::move(r));
    }
    if (s.status() != QDataStream::Ok) {
        Clear();
        return false;
    }
    // The size is applied only once the whole content has been read.
    SetSize(lWidth, lHeight);
    return true;
}

// ---------------------------------------------------------------------------
// TkvCountableMetafileCanvas

TkvCountableMetafileCanvas::TkvCountableMetafileCanvas(TkvCountableMetafile& aTarget)
    : FTarget(aTarget)
{
    TZorEngineGlobals& g = ZorEngineGlobals();
    ++g.MetafileCanvasCreated;
    ++g.MetafileCanvasAlive;
}

TkvCountableMetafileCanvas::~TkvCountableMetafileCanvas()
{
    --ZorEngineGlobals().MetafileCanvasAlive;
}

void TkvCountableMetafileCanvas::SetFont(const QFont& aFont, const QColor& aColor)
{
    FFont = aFont;
    FColor = aColor;
}

void TkvCountableMetafileCanvas::Rectangle(const QRect& aRect, const QColor& aBrush,
                                           const QColor& aPen)
{
    FTarget.FRects.push_back({aRect, aBrush, aPen});
    // Any new recording invalidates the scaled runs that Play cached.
    FTarget.FPlayed = TkvCountableMetafile::Played();
}

void TkvCountableMetafileCanvas::TextOut(double x, double y, const QString& aText)
{
    // Laid out in the current font; x and y are offsets in reference pixels added to every glyph
    // position.
    const TLaidOutText lText = LayOutText(FFont, aText, true);
    for (const QGlyphRun& lGlyphs : lText.Runs) {
        TkvCountableMetafile::Run lRun;
        // Each run may carry its own raw font, for example a fallback font for characters the main
        // font lacks, so each run gets its own id.
        lRun.FontId = RecordedFontId(lGlyphs.rawFont());
        lRun.Glyphs = lGlyphs.glyphIndexes();
        const QList<QPointF> lPositions = lGlyphs.positions();
        lRun.Positions.reserve(lPositions.size());
        for (const QPointF& p : lPositions)
            lRun.Positions.append(QPointF(p.x() + x, p.y() + y));
        lRun.Color = FColor;
        lRun.Underline = FFont.underline();
        lRun.StrikeOut = FFont.strikeOut();
        FTarget.FRuns.push_back(std::move(lRun));
    }
    FTarget.FPlayed = TkvCountableMetafile::Played();
}

// ---------------------------------------------------------------------------
// TkvManagedMetaFile

TkvManagedMetaFile::TkvManagedMetaFile()
{
    TZorEngineGlobals& g = ZorEngineGlobals();
    ++g.ManagedMetafileCreated;
    ++g.ManagedMetafileAlive;
}

TkvManagedMetaFile::~TkvManagedMetaFile()
{
    // Only an active picture has a pool entry; erasing it keeps the pool from holding a pointer to
    // a destroyed object.
    if (fLokalMetaFile)
        MetafilePool().erase(fPoolEntry);
    --ZorEngineGlobals().ManagedMetafileAlive;
}

TkvCountableMetafile& TkvManagedMetaFile::Metafile()
{
    // Activating lazily may park other managed metafiles.
    if (!fLokalMetaFile)
        Activate();
    return *fLokalMetaFile;
}

void TkvManagedMetaFile::DeactivateOldestMetafiles()
{
    const int lLimit = ZorEngineGlobals().MetafilePoolLimit;
    // A limit of zero or less would leave room for no active picture at all.
    if (lLimit <= 0)
        RaiseKvException(QStringLiteral("TkvManagedMetaFile.DeactivateOldestMetafiles"),
                         QStringLiteral("Keine Metafiles mehr verfügbar"));
    std::list<TkvManagedMetaFile*>& lPool = MetafilePool();
    // This parks from the front until one slot is free; each Park erases the front entry, so the
    // loop ends. The caller is not in the pool yet, so it cannot park itself.
    while (lPool.size() >= size_t(lLimit))
        lPool.front()->Park();
}

void TkvManagedMetaFile::Activate()
{
    DeactivateOldestMetafiles();
    std::list<TkvManagedMetaFile*>& lPool = MetafilePool();
    // The iterator stays valid while other entries of the std::list are erased; Park and the
    // destructor rely on it.
    fPoolEntry = lPool.insert(lPool.end(), this);
    fLokalMetaFile = std::make_unique<TkvCountableMetafile>();
    // A picture that has never been parked starts empty.
    if (fBakStream.isEmpty())
        return;
    // A picture that does not come back whole stays as far as it got.
    try {
        fLokalMetaFile->LoadFromBytes(fBakStream);
        // The width and height kept in this object win over the stored ones, since SetWidth and
        // SetHeight update them while the picture is parked.
        fLokalMetaFile->SetSize(fWidth, fHeight);
    } catch (...) {
    }
}

void TkvManagedMetaFile::Park()
{
    // Precondition: the picture is active. This is met because only pool entries are parked.
    MetafilePool().erase(fPoolEntry);
    fBakStream.clear();
    fBakStream = fLokalMetaFile->SaveToBytes();
    // After this reset, the next call to Metafile() reactivates the picture from fBakStream.
    fLokalMetaFile.reset();
}

void TkvManagedMetaFile::Clear()
{
    // This activates a parked picture, then copies its emptied size (0, 0) back.
    TkvCountableMetafile& lMetafile = Metafile();
    lMetafile.Clear();
    fWidth = lMetafile.Width();
    fHeight = lMetafile.Height();
}

void TkvManagedMetaFile::SetWidth(int aValue)
{
    fWidth = aValue;
    // While the picture is parked, only the field changes; Activate applies it on reload.
    if (fLokalMetaFile)
        fLokalMetaFile->SetSize(fWidth, fLokalMetaFile->Height());
}

void TkvManagedMetaFile::SetHeight(int aValue)
{
    fHeight = aValue;
    if (fLokalMetaFile)
        fLokalMetaFile->SetSize(fLokalMetaFile->Width(), fHeight);
}

std::unique_ptr<TkvCountableMetafileCanvas> TkvManagedMetaFile::CreateMetafileCanvas()
{
    // The canvas refers to the active picture, so no other managed metafile may be activated while
    // the canvas is still recording, because that could park this picture.
    return std::make_unique<TkvCountableMetafileCanvas>(Metafile());
}

QString TkvManagedMetaFile::MetaFileCreateInfo()
{
    const TZorEngineGlobals& g = ZorEngineGlobals();
    const QString lCrLf = QStringLiteral("\r\n");
    // Lines are separated by CR LF, with an empty line between the three classes.
    return QStringLiteral("TkvCountableMetafileCanvas.LifetimeCreatedCount: ")
           + QString::number(g.MetafileCanvasCreated) + lCrLf
           + QStringLiteral("TkvCountableMetafileCanvas.ActiveCreatedCount: ")
           + QString::number(g.MetafileCanvasAlive) + lCrLf + lCrLf
           + QStringLiteral("TkvCountableMetafile.LifetimeCreatedCount: ")
           + QString::number(g.MetafileCreated) + lCrLf
           + QStringLiteral("TkvCountableMetafile.ActiveCreatedCount: ")
           + QString::number(g.MetafileAlive) + lCrLf + lCrLf
           + QStringLiteral("TkvManagedMetaFile.LifetimeCreatedCount: ")
           + QString::number(g.ManagedMetafileCreated) + lCrLf
           + QStringLiteral("TkvManagedMetaFile.ActiveCreatedCount: ")
           + QString::number(g.ManagedMetafileAlive);
}

int TkvManagedMetaFile::PoolCount()
{
    return int(MetafilePool().size());
}

// ---------------------------------------------------------------------------
// TZorScaledTextCustom

TZorScaledTextCustom::TZorScaledTextCustom()
{
    ++ZorEngineGlobals().LiveScaledTextCount;
    // The default font of a new canvas.
    const QFont lDefault = QGuiApplication::font();
    fFontName = lDefault.family();
}

TZorScaledTextCustom::~TZorScaledTextCustom()
{
    --ZorEngineGlobals().LiveScaledTextCount;
}

void TZorScaledTextCustom::EndUpdate()
{
    // Every EndUpdate needs an earlier BeginUpdate that is still open.
    if (fUpdateIndex <= 0)
        RaiseKvException(QStringLiteral("TZorScaledTextCustom.EndUpdate"),
                         QStringLiteral("kein vorheriges BeginUpdate"));
    --fUpdateIndex;
    // Changed runs on every EndUpdate. The overrides in this file do nothing while Updating() is
    // true.
    Changed();
}

// Each setter returns early on an unchanged value, so redundant sets trigger no Changed; doubles
// are compared with SameValue.
#define ZOR_SCALED_SETTER(aSetter, aField, aType, aSame)                                         \
    void TZorScaledTextCustom::aSetter(aType aValue)                                              \
    {                                                                                             \
        if (aSame)                                                                                \
            return;                                                                               \
        aField = aValue;                                                                          \
        Changed();                                                                                \
    }

ZOR_SCALED_SETTER(SetFontSize, fFontSize, double, SameValue(fFontSize, aValue))
ZOR_SCALED_SETTER(SetFontQuality, fFontQuality, TFontQuality, fFontQuality == aValue)
ZOR_SCALED_SETTER(SetFontStyle, fFontStyle, TFontStyles, fFontStyle == aValue)
ZOR_SCALED_SETTER(SetFontOrientation, fFontOrientation, int, fFontOrientation == aValue)
ZOR_SCALED_SETTER(SetFontPitch, fFontPitch, TFontPitch, fFontPitch == aValue)
ZOR_SCALED_SETTER(SetFontName, fFontName, const QString&, fFontName == aValue)
ZOR_SCALED_SETTER(SetFontColor, FFontColor, TColor, FFontColor == aValue)
ZOR_SCALED_SETTER(SetFontCharset, fFontCharset, TFontCharset, fFontCharset == aValue)
ZOR_SCALED_SETTER(SetStretch, FStretch, double, SameValue(FStretch, aValue))
ZOR_SCALED_SETTER(SetSpacing, FSpacing, double, SameValue(FSpacing, aValue))
ZOR_SCALED_SETTER(SetBgEnabled, fBgEnabled, bool, fBgEnabled == aValue)
ZOR_SCALED_SETTER(SetBgColor, fBgColor, TColor, fBgColor == aValue)

#undef ZOR_SCALED_SETTER

void TZorScaledTextCustom::SetLetterRatio(double aValue)
{
    // A zero ratio is taken as 1, so SpacingFactor never divides by zero and StretchFactor never
    // collapses.
    const double lValue = IsZero(aValue) ? 1.0 : aValue;
    if (SameValue(FLetterRatio, lValue))
        return;
    FLetterRatio = lValue;
    Changed();
}

double TZorScaledTextCustom::SpacingFactor() const
{
    if (IsZero(FLetterRatio))
        return 0;
    // The recorded width is multiplied by this factor and the painted width by StretchFactor.
    // Their product is spacing times stretch whatever the ratio and correction: spacing 1.2 with
    // ratio 1.2 records without spread and stretches glyphs 1.2 times.
    return FSpacing / (GlobalLetterRatioCorrection() * FLetterRatio);
}

double TZorScaledTextCustom::StretchFactor() const
{
    return GlobalLetterRatioCorrection() * FStretch * FLetterRatio;
}

int TZorScaledTextCustom::AppliedDPI()
{
    return ZorEngineGlobals().AppliedDPI;
}

void TZorScaledTextCustom::SetAppliedDPI(int aValue)
{
    ::SetAppliedDPI(aValue);
}

void TZorScaledTextCustom::SetDefaultAppliedDPI()
{
    ::SetDefaultAppliedDPI();
}

double TZorScaledTextCustom::GlobalLetterRatioCorrection()
{
    return ZorEngineGlobals().GlobalLetterRatioCorrection;
}

void TZorScaledTextCustom::SetGlobalLetterRatioCorrection(double aValue)
{
    // Zero is again taken as 1.
    ZorEngineGlobals().GlobalLetterRatioCorrection = IsZero(aValue) ? 1.0 : aValue;
}

void TZorScaledTextCustom::AssignFontSettings(const TZorScaledTextCustom& aSource)
{
    // The batch runs inside one update, so the overrides rebuild once at EndUpdate instead of once
    // per setter.
    BeginUpdate();
    SetFontName(aSource.fFontName);
    SetFontCharset(aSource.fFontCharset);
    SetFontColor(aSource.FFontColor);
    SetFontOrientation(aSource.fFontOrientation);
    SetFontPitch(aSource.fFontPitch);
    SetFontStyle(aSource.fFontStyle);
    SetFontQuality(aSource.fFontQuality);
    SetFontSize(aSource.fFontSize);
    SetStretch(aSource.FStretch);
    SetSpacing(aSource.FSpacing);
    SetLetterRatio(aSource.FLetterRatio);
    SetBgEnabled(aSource.fBgEnabled);
    SetBgColor(aSource.fBgColor);
    EndUpdate();
}

QFont TZorScaledTextCustom::ReferenceFont() const
{
    QFont lFont(fFontName);
    // Every measurement and recording happens at this fixed em size; the font size enters only
    // when painting. Quality, orientation and charset do not reach this font.
    lFont.setPixelSize(ReferencePixelSize());
    lFont.setBold(fFontStyle.Contains(fsBold));
    lFont.setItalic(fFontStyle.Contains(fsItalic));
    lFont.setUnderline(fFontStyle.Contains(fsUnderline));
    lFont.setStrikeOut(fFontStyle.Contains(fsStrikeOut));
    lFont.setFixedPitch(fFontPitch == fpFixed);
    // Measured without hinting and kerning, so that widths scale linearly.
    lFont.setHintingPreference(QFont::PreferNoHinting);
    lFont.setKerning(false);
    return lFont;
}

TZorScaledTextUpdate::TZorScaledTextUpdate(TZorScaledTextCustom& aText)
    : FText(aText), FUncaught(std::uncaught_exceptions())
{
    FText.BeginUpdate();
}

TZorScaledTextUpdate::~TZorScaledTextUpdate() noexcept(false)
{
    // During unwinding a second exception would end the program, so errors from EndUpdate are
    // swallowed there; otherwise they propagate, which is why the destructor is noexcept(false).
    if (std::uncaught_exceptions() > FUncaught) {
        try {
            FText.EndUpdate();
        } catch (...) {
        }
        return;
    }
    FText.EndUpdate();
}

// ---------------------------------------------------------------------------
// TZorScaledText

TZorScaledText::TZorScaledText()
{
    // The object starts stale, so the first UpToDate records a picture.
    Changed();
}

TZorScaledText::~TZorScaledText() = default;

void TZorScaledText::SetCaption(const QString& aValue)
{
    if (fCaption == aValue)
        return;
    fCaption = aValue;
    Changed();
}

void TZorScaledText::SetAngel(double aValue)
{
    if (SameValue(FAngel, aValue))
        return;
    FAngel = aValue;
    Changed();
}

void TZorScaledText::SetFixedTextHight(bool aValue)
{
    if (FFixedTextHight == aValue)
        return;
    FFixedTextHight = aValue;
    Changed();
}

void TZorScaledText::Changed()
{
    if (Updating())
        return;
    // Recording is deferred until UpToDate, so many setter calls lead to one recording.
    fStale = true;
}

void TZorScaledText::UpToDate() const
{
    // Created lazily inside a const method.
    if (fManagedMetaFile == nullptr)
        fManagedMetaFile = std::make_unique<TkvManagedMetaFile>();
    TkvManagedMetaFile& lManaged = *fManagedMetaFile;
    if (fStale) {
        // Clear activates the picture. The recorded size is stored in the manager, so it survives
        // parking.
        lManaged.Clear();
        QSize lSize;
        Record(lManaged.Metafile(), lSize);
        lManaged.SetWidth(lSize.width());
        lManaged.SetHeight(lSize.height());
        fStale = false;
        return;
    }
#ifdef LPL_CHECK_CACHES
    // The kept picture against one recorded anew, outside the pool.
    TkvCountableMetafile lFresh;
    QSize lSize;
    Record(lFresh, lSize);
    if (lSize != QSize(lManaged.Width(), lManaged.Height())
        || lFresh.SaveToBytes() != lManaged.Metafile().SaveToBytes())
        qFatal("TZorScaledText: the kept picture differs from one recorded anew");
#endif
}

void TZorScaledText::Record(TkvCountableMetafile& aTarget, QSize& aSize) const
{
    aTarget.Clear();
    aSize = QSize(0, 0);
    // With the fixed height flag set and an empty caption, the unspaced branch still yields a
    // picture of width 0 and cell height, while the spaced branch below returns a size of 0.
    if (fCaption.isEmpty() && !FFixedTextHight)
        return;
    const QFont lFont = ReferenceFont();
    const QColor lColor = PackedToColor(FontColor());
    const double lSpacing = SpacingFactor();
    // A spacing of 1 writes the caption in one piece; any other spacing writes each character at
    // its spread position.
    if (SameValue(lSpacing, 1)) {
        TkvCountableMetafileCanvas lCanvas(aTarget);
        // fInternalDPI is set only in this branch; the spaced branch keeps its previous value.
        fInternalDPI = lCanvas.LogPixelsX();
        lCanvas.SetFont(lFont, lColor);
        const int lWidth = TextWidthPx(lFont, fCaption);
        const int lHeight = CellHeight(lFont);
        aSize = QSize(lWidth, lHeight);
        aTarget.SetSize(lWidth, lHeight);
        if (BgEnabled())
            lCanvas.Rectangle(QRect(0, 0, lWidth, lHeight), PackedToColor(BgColor()), Qt::black);
        lCanvas.TextOut(0, 0, fCaption);
        return;
    }
    if (fCaption.isEmpty())
        return;
    // Letter spacing: every character at its spread position.
    const QStringList lCharacters = TextCharacters(fCaption);
    QList<int> lWidths;
    lWidths.reserve(lCharacters.size());
    for (const QString& c : lCharacters)
        lWidths.append(TextWidthPx(lFont, c));
    // For example, a caption of 500 px with spacing 1.2 gives a total of 600 px to spread.
    const int lTotal = ZorRound(TextWidthPx(lFont, fCaption) * lSpacing);
    const QList<int> lPositions = SpreadCharPositions(lWidths, lTotal);
    // One character yields positions [0, 0], so its width is taken from the total instead.
    const int lWidth = lCharacters.size() > 1 ? lPositions.last() : lTotal;
    const int lHeight = CellHeight(lFont);
    aSize = QSize(lWidth, lHeight);
    aTarget.SetSize(lWidth, lHeight);
    TkvCountableMetafileCanvas lCanvas(aTarget);
    if (BgEnabled())
        lCanvas.Rectangle(QRect(0, 0, lWidth, lHeight), PackedToColor(BgColor()), Qt::black);
    lCanvas.SetFont(lFont, lColor);
    for (qsizetype i = 0; i < lCharacters.size(); ++i)
        lCanvas.TextOut(lPositions.value(i), 0, lCharacters[i]);
}

double TZorScaledText::HeightCm() const
{
    // Cell height in reference pixels converted to cm at fInternalDPI, then scaled to the font
    // size. For example, 310 px at 96 dpi is 8.2 cm for the reference size, and 0.41 cm for 10
    // points against 200.
    const double lAgCm = double(CellHeight(ReferenceFont())) / fInternalDPI * 2.54;
    return lAgCm * FontSize() / cZorScaledTextReferencePoints;
}

void TZorScaledText::SetHeightCm(double aValue)
{
    const double lAgCm = double(CellHeight(ReferenceFont())) / fInternalDPI * 2.54;
    // This is the inverse of HeightCm: 0.41 cm with the same numbers gives back 10 points.
    if (lAgCm > 0)
        SetFontSize(aValue * cZorScaledTextReferencePoints / lAgCm);
}

double TZorScaledText::WidthCm() const
{
    UpToDate();
    // Recording happens first so the stored width is current; the width is then converted like the
    // height and multiplied by the stretch.
    return double(fManagedMetaFile->Width()) / fInternalDPI * 2.54 * FontSize()
           / cZorScaledTextReferencePoints * StretchFactor();
}

QRect TZorScaledText::Paint(PaintCanvas& aCanvas, int aX, int aY, double aScale,
                            const std::optional<TColor>& aTextColor)
{
    UpToDate();
    TkvCountableMetafile& lMetafile = fManagedMetaFile->Metafile();
    const int lWidth = fManagedMetaFile->Width();
    const int lHeight = fManagedMetaFile->Height();
    const int lPpiX = aCanvas.DpiX();
    const int lPpiY = aCanvas.DpiY();
    // Converts reference pixels to canvas pixels. For example, 1000 px at font size 10 against
    // 200, an internal DPI of 96, 300 ppi and factor 1 gives 156.25, which rounds to 156.
    auto lScaled = [this](int aPixels, int aPpi, double aFactor) {
        return ZorRound(aPixels * FontSize() / cZorScaledTextReferencePoints / fInternalDPI
                             * aPpi * aFactor);
    };
    const qint64 lApplied = AppliedDPI();
    // Truncates toward zero and uses 64 bits against overflow. Applied DPI 120 turns 156 into 195,
    // and 96 leaves values unchanged.
    auto lApply = [lApplied](int aValue) { return int(qint64(aValue) * lApplied / 96); };
    const QRect R(aX, aY, lApply(lScaled(lWidth, lPpiX, aScale * StretchFactor())),
                  lApply(lScaled(lHeight, lPpiY, aScale)));
    // The same height but without stretch; it is used only for the rotated case, where the stretch
    // is applied inside the transform.
    const QRect R2(aX, aY, lApply(lScaled(lWidth, lPpiX, aScale)), R.height());
    const TColor lColor = aTextColor.value_or(FontColor());
    aCanvas.NoteText(R, fCaption, PackedToColor(lColor));
    // The cross is drawn with the canvas's pen and a red diagonal-cross brush over R.
    if (FShowErrorCross) {
        // The cross is drawn with the canvas's pen; the brush is given back.
        const CanvasBrush lSaved = aCanvas.Brush();
        aCanvas.SetBrush(CanvasBrush{QColor(255, 0, 0), Qt::DiagCrossPattern});
        aCanvas.Rectangle(R);
        aCanvas.SetBrush(lSaved);
    }
    // Even when nothing is drawn, R is returned so that the caller's layout keeps the size.
    if (lWidth <= 0 || lHeight <= 0 || !lMetafile.HasContent())
        return R;
    const std::optional<QColor> lTextColor =
        aTextColor ? std::optional<QColor>(PackedToColor(*aTextColor)) : std::nullopt;
    QTransform lToTarget;
    if (IsZero(FAngel)) {
        // Maps the picture's pixels straight onto R.
        lToTarget.translate(R.x(), R.y());
        lToTarget.scale(double(R.width()) / lWidth, double(R.height()) / lHeight);
    } else {
        // Stretched into a picture of the same size, turned about its
        // top-left corner counter-clockwise, then stretched into R2.
        lToTarget.translate(R2.x(), R2.y());
        lToTarget.scale(double(R2.width()) / lWidth, double(R2.height()) / lHeight);
        lToTarget.rotate(-ZorRound(FAngel));
        lToTarget.scale(double(ZorRound(lWidth * StretchFactor())) / lWidth, 1);
    }
    // Without an explicit colour, each run keeps its recorded colour.
    lMetafile.Play(aCanvas.Painter(), lToTarget, lTextColor);
    return R;
}

// ---------------------------------------------------------------------------
// TZorScaledStrings

TZorScaledStrings::TZorScaledStrings() : fMetalineForFont(std::make_unique<TZorScaledText>())
{
    // This line only carries the font settings for the line height; its caption is never painted.
    fMetalineForFont->SetCaption(QStringLiteral("Ag"));
    // The (empty) lines are laid out immediately.
    Changed();
}

TZorScaledStrings::~TZorScaledStrings() = default;

void TZorScaledStrings::SetLines(const QString& aValue)
{
    if (fLines == aValue)
        return;
    fLines = aValue;
    Changed();
}

void TZorScaledStrings::SetMaxCharPerLine(int aValue)
{
    if (FMaxCharPerLine == aValue)
        return;
    FMaxCharPerLine = aValue;
    Changed();
}

void TZorScaledStrings::SetMaxWidthCm(double aValue)
{
    if (SameValue(fMaxWidthCm, aValue))
        return;
    fMaxWidthCm = aValue;
    Changed();
}

void TZorScaledStrings::SetMaxHeightCm(double aValue)
{
    if (SameValue(fMaxHeightCm, aValue))
        return;
    fMaxHeightCm = aValue;
    Changed();
}

void TZorScaledStrings::SetLineSpacing(double aValue)
{
    if (SameValue(fLineSpacing, aValue))
        return;
    fLineSpacing = aValue;
    Changed();
}

double TZorScaledStrings::LineHeightCm() const
{
    return fMetalineForFont->HeightCm();
}

void TZorScaledStrings::SetLineHeightCm(double aValue)
{
    if (SameValue(aValue, LineHeightCm()))
        return;
    fMetalineForFont->SetHeightCm(aValue);
    // SetFontSize calls Changed, which rebuilds every line at the new size; the loop then sets the
    // same height on the rebuilt lines.
    SetFontSize(fMetalineForFont->FontSize());
    for (const auto& lLine : fMetalines)
        lLine->SetHeightCm(aValue);
}

double TZorScaledStrings::HeightCm() const
{
    double lHeight = 0;
    for (const auto& lLine : fMetalines)
        lHeight += lLine->HeightCm() * fLineSpacing;
    return lHeight;
}

void TZorScaledStrings::SetHeightCm(double aValue)
{
    if (fMetalines.empty() || IsZero(fLineSpacing))
        return;
    // This is the inverse of HeightCm: 1.8 / 1.2 / 3 = 0.5 cm per line.
    SetLineHeightCm(aValue / fLineSpacing / double(fMetalines.size()));
}

double TZorScaledStrings::WidthCm() const
{
    double lWidth = 0;
    for (const auto& lLine : fMetalines)
        lWidth = std::max(lWidth, lLine->WidthCm());
    return lWidth;
}

bool TZorScaledStrings::LayoutLines(int aCount)
{
    TStringList lLines;
    lLines.SetText(fLines);
    // aCount is the characters-per-line limit handed to DoLineBreakInStrings; Changed passes 0
    // when no limit is set.
    DoLineBreakInStrings(lLines, aCount, QLatin1Char(' '), true);
    fMetalines.clear();
    const double lLineHeight = LineHeightCm();
    for (int i = 0; i < lLines.Count(); ++i) {
        auto lLine = std::make_unique<TZorScaledText>();
        lLine->BeginUpdate();
        lLine->SetFixedTextHight(true);
        // Lines below the height limit stay empty.
        if (IsZero(fMaxHeightCm) || fMaxHeightCm >= lLineHeight * i)
            lLine->SetCaption(lLines[i]);
        lLine->AssignFontSettings(*this);
        lLine->EndUpdate();
        // WidthCm records the line. The first line that is too wide gets the cross and ends the
        // layout, so fMetalines then holds lines only up to that one.
        const bool lTooWide = fMaxWidthCm > 0 && lLine->WidthCm() > fMaxWidthCm;
        if (lTooWide)
            lLine->SetShowErrorCross(true);
        fMetalines.push_back(std::move(lLine));
        if (lTooWide)
            return false;
    }
    return true;
}

void TZorScaledStrings::Changed()
{
    if (Updating())
        return;
    fMetalineForFont->AssignFontSettings(*this);
    if (FMaxCharPerLine == 0 && IsZero(fMaxWidthCm)) {
        LayoutLines(0);
        return;
    }
    // Without a characters-per-line limit, the text length is the upper bound of the search.
    const int N = FMaxCharPerLine > 0 ? FMaxCharPerLine : int(fLines.size());
    if (N <= 0) {
        LayoutLines(0);
        return;
    }
    // The largest count of characters per line whose layout fits, N itself
    // included (a text that fits unwrapped stays unwrapped).
    if (LayoutLines(N))
        return;
    int lFits = 0; // largest count known to fit (0: none)
    int lFails = N; // smallest count known not to fit
    int lLast = N;
    // Invariant: lFits fits (0 meaning none known) and lFails does not fit; the loop halves the
    // gap until the two are neighbours. With N = 40 it tries 20, then 30 or 10, and so on.
    while (lFails - lFits > 1) {
        const int lMid = lFits + (lFails - lFits) / 2;
        lLast = lMid;
        if (LayoutLines(lMid))
            lFits = lMid;
        else
            lFails = lMid;
    }
    if (lFits > 0) {
        // fMetalines still holds the layout of the last call, so a new layout is made only when
        // the last count tried was not the answer.
        if (lLast != lFits)
            LayoutLines(lFits);
        return;
    }
    // Nothing fits: the narrowest layout carries the error cross on its first
    // line that is too wide.
    LayoutLines(N >= 3 ? 1 : 0);
}

QRect TZorScaledStrings::Paint(PaintCanvas& aCanvas, int aX, int aY, double aScale,
                               const std::optional<TColor>& aTextColor)
{
    const int lPpiX = aCanvas.DpiX();
    const int lPpiY = aCanvas.DpiY();
    double lHeight = 0;
    for (const auto& lLine : fMetalines)
        lHeight += lLine->HeightCm();
    // R is as wide as the widest line and as tall as the sum of the line heights at the canvas's
    // resolution and the scale.
    const QRect R(aX, aY, ZorRound(lPpiX * WidthCm() * aScale / 2.54),
                  ZorRound(lPpiY * lHeight * aScale / 2.54));
    int y = aY;
    for (const auto& lLine : fMetalines) {
        const int w = ZorRound(lPpiX * lLine->WidthCm() * aScale / 2.54);
        int x = aX;
        switch (fAlignment) {
        case taLeftJustify:
            x = aX;
            break;
        case taRightJustify:
            // The line ends at R's right edge.
            x = aX + R.width() - w;
            break;
        case taCenter:
            // Both halves are truncated on their own: R 101 px wide and w = 50 gives x = aX + 50 -
            // 25.
            x = aX + R.width() / 2 - w / 2;
            break;
        default:
            // Any other alignment value raises an exception.
            RaiseUnhandledCaseItem(QStringLiteral("TZorScaledStrings.Paint"),
                                   QStringLiteral("Alignment"));
        }
        const QRect lPainted = lLine->Paint(aCanvas, x, y, aScale, aTextColor);
        // The next line starts one painted line height (times the line
        // spacing) lower, so lines keep their distance at every text scaling.
        y += ZorRound(lPainted.height() * fLineSpacing);
    }
    return R;
}
