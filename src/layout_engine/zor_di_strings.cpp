/*
 * Implements a multi-line text item. The edited lines live in a string list, and its change
 * callback pushes the joined text into a scaled-strings object. That object holds the font, size,
 * colour, spacing and alignment, and it measures and paints the block. Draw copies the frame
 * limits and the characters-per-line limit into the scaled strings before painting. The refresh
 * methods work the other way: with AutoSize on, they size the frame from the measured block unless
 * anchors or calculated values fix it. ReadData and WriteData keep a versioned record in which
 * each later version appends fields, and the field protocol maps named fields onto the same
 * setters.
 */
#include "layout_engine/zor_di_strings.h"

#include "base/conversions.h"
#include "base/colors.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <QFontMetrics>

ZOR_IMPLEMENT_CLASS(TZorDIStrings, TZorDrawItem)

using enum TkvLanguageItems_Zor;

namespace {

// The item's own fields with their kinds. GetFieldNames appends them after the base fields, and
// GetFieldNameType looks here only when the base class reports FtNone for a name.
constexpr TZorOwnField kStringsFields[] = {
    {kvLng_cZorDiColor, FtColor},
    {kvLng_cZorDiColorname, FtString},
    {kvLng_cZorDiTextHeight, Ftfloat},
    {kvLng_cZorDiTextHeightPoint, Ftfloat},
    {kvLng_cZorDiSpacing, Ftfloat},
    {kvLng_cZorDiLineSpacing, Ftfloat},
    {kvLng_cZorDiStretch, Ftfloat},
    {kvLng_cZorDiTextLines, FtStrings},
    {kvLng_cZorDiAngel, FtInteger},
    {kvLng_cZorDiFontName, FtString},
    {kvLng_cZorDiFontStyle, FtString},
    {kvLng_cZorDiAutosize, FtBoolean},
    {kvLng_cZorDiAlignment, FtString},
    {kvLng_cZorDiMaxZeichenProZeile, FtInteger},
};


} // namespace

TZorDIStrings::TZorDIStrings()
    : fScaledStrings(std::make_unique<TZorScaledStrings>()), FStrings(std::make_unique<TStringList>())
{
    // The callback captures this, so each change to the list, including Clear, Add and Assign,
    // re-sends the whole text to the scaled strings.
    FStrings->OnChange = [this](TStringList&) { LinesChanged(); };
    {
        // The default setters run inside an update bracket on the scaled strings. The line height
        // is set only after the bracket has closed.
        TZorScaledTextUpdate lBracket(*fScaledStrings);
        SetName(QStringLiteral("TextZeilen"));
        // Adding the default line already fires OnChange, so the scaled strings start with this
        // one line.
        FStrings->Add(QStringLiteral("Zeile 1"));
        SetFontName(QStringLiteral("Arial"));
        SetFontStyle(0);
        FAutoSize = true;
        SetAlignment(taLeftJustify);
        SetColor(clZorBlack);
        SetSpacing(1);
        SetStretch(1);
    }
    SetTextHight(0.5);
}

TZorDIStrings::~TZorDIStrings()
{
    // The callback captures this, so it is detached before the members go away and the list cannot
    // call back into the item during teardown.
    FStrings->OnChange = nullptr;
}

void TZorDIStrings::LinesChanged()
{
    // The scaled strings receive Text(), the lines joined into one string, and not the list
    // itself.
    fScaledStrings->SetLines(FStrings->Text());
}

void TZorDIStrings::SetFontStyle(int aValue)
{
    FFontStyle = aValue;
    // The numeric code is kept for the record and the field protocol, and the scaled strings get
    // the style set decoded from it. DrawOld reads the code as 1 bold, 2 italic and 3 both.
    fScaledStrings->SetFontStyle(ZorFontStylesFromCode(aValue));
}

TColor TZorDIStrings::GetColor() const
{
    return ZorResolvedColor(*this, FcolorName, fScaledStrings->FontColor());
}

void TZorDIStrings::ChangeColorName(const QString& aOldColorName, const QString& aNewColorName)
{
    // The names are compared without regard to ASCII case. A current name that differs, or is
    // empty while the old name is not, stays as it is.
    if (SameTextAscii(FcolorName, aOldColorName))
        FcolorName = aNewColorName;
}

// ---------------------------------------------------------------------------
// Painting and size from content

void TZorDIStrings::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorDrawItem::Draw(aCanvas, aContext);
    // With AutoSize off, the frame's width and height become the block's limits. Each is written
    // only when it differs beyond SameValue's tolerance, so an unchanged frame leaves the scaled
    // strings untouched.
    if (!FAutoSize) {
        const double lWidth = Width().GetSimpleValue();
        if (!SameValue(lWidth, fScaledStrings->MaxWidthCm()))
            fScaledStrings->SetMaxWidthCm(lWidth);
        const double lHeight = Height().GetSimpleValue();
        if (!SameValue(lHeight, fScaledStrings->MaxHeightCm()))
            fScaledStrings->SetMaxHeightCm(lHeight);
    }
    // The limit is copied on every paint, whether or not AutoSize is on. A value of 0, the
    // default, is passed through like any other.
    if (fMaxZeichenProZeile != fScaledStrings->MaxCharPerLine())
        fScaledStrings->SetMaxCharPerLine(fMaxZeichenProZeile);
    // With no lines there is nothing to paint, but the content width is still refreshed so the
    // frame follows the empty block.
    if (fScaledStrings->Lines().isEmpty()) {
        RefreshContentWidth();
        return;
    }
    // The measured block width in cm is converted to pixels, so ZorAlignedX can place a centred or
    // right-aligned block inside the frame.
    const int w = CmToPixelX(aCanvas, fScaledStrings->WidthCm(), aContext.Scale);
    const int x = ZorAlignedX(aCanvas, *this, Alignment(), w, aContext);
    // An empty optional means this draw type shows no text at all, so painting stops after the
    // limits have been updated.
    const std::optional<TColor> lDrawn = ZorTextColorForDrawType(GetColor(), aContext.DrawType);
    if (!lDrawn)
        return;
    // The top edge in cm is shifted by the context's vertical offset before it is converted to
    // pixels at the context scale.
    const int y = CmToPixelY(aCanvas, Top().GetSimpleValue() - aContext.OffsetY, aContext.Scale);
    fScaledStrings->Paint(aCanvas, x, y, aContext.Scale, lDrawn);
}

void TZorDIStrings::DrawOld(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    QPainter& lPainter = aCanvas.Painter();
    const double lLineCm = TextHight();
    // DrawFontName passes the font name through GetFontErsatz, so the painter may get a different
    // family than the stored one.
    QFont lFont(DrawFontName());
    lFont.setBold(FFontStyle == 1 || FFontStyle == 3);
    lFont.setItalic(FFontStyle == 2 || FFontStyle == 3);
    lPainter.setFont(lFont);
    // The font cell height is one line height in pixels, so each measured and drawn line uses the
    // item's line height.
    SetCanvasFontCellHeight(lPainter, CmToPixelY(aCanvas, lLineCm, aContext.Scale));
    // Every measurement in this method goes through this lambda with the painter's current font,
    // the item's spacing and the line height, so wrapping and painting agree on widths.
    auto lWidthCm = [&](const QString& aLine) {
        return TextWidthCm(lPainter, aLine, 1, Spacing(), lLineCm);
    };

    QStringList lLines = FStrings->ToQStringList();
    // First the characters-per-line limit breaks the lines. With AutoSize off, the frame width
    // then breaks them further.
    DoLineBreakInStrings(lLines, fMaxZeichenProZeile, QLatin1Char(' '), true);
    if (!FAutoSize) {
        // A line wider than the item breaks at its last blank that still fits.
        const double lMax = Width().GetSimpleValue();
        QStringList lBroken;
        // Each line is taken by value because the loop consumes it piece by piece.
        for (QString lLine : lLines) {
            while (lWidthCm(lLine) > lMax) {
                qsizetype lCut = -1;
                // Blanks are tried from the right, so the longest prefix that fits wins. Since p
                // stays above 0, a leading blank never yields an empty piece. For "ab cd ef" where
                // only "ab cd" fits, the cut is at 5: "ab cd" is kept and "ef" goes on.
                for (qsizetype p = lLine.lastIndexOf(QLatin1Char(' ')); p > 0;
                     p = lLine.lastIndexOf(QLatin1Char(' '), p - 1))
                    if (lWidthCm(lLine.left(p)) <= lMax) {
                        lCut = p;
                        break;
                    }
                // When no prefix ending at a blank fits, the remainder is kept whole and
                // over-wide. This ends the loop for a single long word.
                if (lCut < 0)
                    break;
                lBroken.append(lLine.left(lCut));
                lLine = lLine.mid(lCut + 1);
            }
            lBroken.append(lLine);
        }
        lLines = lBroken;
    } else {
        // With AutoSize on, the frame takes the widest line and a height of line count times line
        // height; three lines at 0.5 cm give 1.5 cm.
        double lWidest = 0;
        for (const QString& lLine : lLines)
            lWidest = std::max(lWidest, lWidthCm(lLine));
        ZorFitWidthToContent(*this, lWidest, Alignment());
        Height().SetSimpleValue(lLines.size() * lLineCm);
    }

    const std::optional<TColor> lDrawn = ZorTextColorForDrawType(GetColor(), aContext.DrawType);
    if (!lDrawn)
        return;
    const double lHeight = Height().GetSimpleValue();
    const double lTop = Top().GetSimpleValue();
    // Lines are drawn only while their bottom fits in the frame height, with 0.001 cm slack for
    // rounding. A 1.0 cm frame with 0.5 cm lines draws two lines, since a third would end at 1.5.
    for (qsizetype n = 0; n < lLines.size() && (n + 1) * lLineCm <= lHeight + 0.001; ++n) {
        const QString& lLine = lLines[n];
        const int w = CmToPixelX(aCanvas, lWidthCm(lLine), aContext.Scale);
        const int x = ZorAlignedX(aCanvas, *this, Alignment(), w, aContext);
        const double lYCm = lTop - aContext.OffsetY + n * lLineCm;
        lPainter.setPen(PackedToColor(*lDrawn));
        // The spaced path runs only for a non-zero spacing at a scale other than 1. It takes x
        // back in cm and sets the font cell height again after each such line.
        if (!IsZero(Spacing()) && !SameValue(aContext.Scale, 1)) {
            DrawSpacedText(lPainter, lLine, aContext.Scale, Spacing(),
                           PixelToCmX(aCanvas, x, aContext.Scale), lYCm, lLineCm);
            SetCanvasFontCellHeight(lPainter, CmToPixelY(aCanvas, lLineCm, aContext.Scale));
        } else {
            const int y = CmToPixelY(aCanvas, lYCm, aContext.Scale);
            // drawText places text on its baseline, so the font's ascent is added to put the top
            // of the line at y.
            lPainter.drawText(QPoint(x, y + QFontMetrics(lPainter.font(), lPainter.device()).ascent()),
                              lLine);
        }
    }
    aCanvas.SetFont(aCanvas.Font());
}

void TZorDIStrings::RefreshWidthFromContent(PaintCanvas& aCanvas)
{
    TZorDrawItem::RefreshWidthFromContent(aCanvas);
    // Width is left alone when AutoSize is off, when it is a calculated value, or when more than
    // one horizontal anchor pins it.
    if (!FAutoSize || Width().IsCalcValue() || HorizontalAnchorCount() > 1)
        return;
    ZorFitWidthToContent(*this, fScaledStrings->WidthCm(), Alignment());
}

void TZorDIStrings::RefreshHeighFromContent(PaintCanvas& aCanvas)
{
    TZorDrawItem::RefreshHeighFromContent(aCanvas);
    if (!FAutoSize || Height().IsCalcValue() || VerticalAnchorCount() > 1)
        return;
    // The height comes from the scaled strings' measured block, not from a line count, so line
    // spacing is included.
    const double lHeight = fScaledStrings->HeightCm();
    Height().SetSimpleValue(lHeight);
    // The height limit is left 1 cm above the measured height, so it does not fall below the
    // content just measured.
    fScaledStrings->SetMaxHeightCm(lHeight + 1);
}

void TZorDIStrings::DoScaleBy(double relPointX, double RelPointy, double Value)
{
    TZorDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    // The line height scales by the same factor as the frame; a factor of 2 turns 0.5 cm into 1
    // cm.
    SetTextHight(TextHight() * Value);
}

void TZorDIStrings::ClearContent()
{
    TZorDrawItem::ClearContent();
    // Clearing fires OnChange, so the scaled strings are emptied as well.
    FStrings->Clear();
}

// ---------------------------------------------------------------------------
// Record

void TZorDIStrings::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    double lLineHeight = 0;
    {
        // As in the constructor, the line height is read inside the bracket but applied only after
        // the bracket closes.
        TZorScaledTextUpdate lBracket(*fScaledStrings);
        const int lVersion = aReader.ReadInteger();
        {
            // The guard spans Clear and AddStrings, so the list is replaced as one update.
            StringListUpdateGuard lLinesGuard(*FStrings);
            FStrings->Clear();
            FStrings->AddStrings(aReader.ReadStrings());
        }
        // The value is read only to keep the record in step and is then discarded.
        aReader.ReadInteger(); // angle: the lines are always horizontal
        SetFontName(aReader.ReadString());
        SetFontStyle(aReader.ReadInteger());
        FAutoSize = aReader.ReadBoolean();
        SetAlignment(ZorAlignmentFromCode(aReader.ReadInteger()));
        // The colour is stored as a signed integer and reinterpreted as unsigned bits.
        SetColor(TColor(quint32(aReader.ReadInteger())));
        lLineHeight = aReader.ReadFloat();
        // Fields of later versions are read only when the record's version is high enough, and a
        // missing field keeps its current value. A version 3 record reads spacing and colour name,
        // but leaves characters per line and line spacing as they were.
        if (lVersion >= 2)
            SetSpacing(aReader.ReadFloat());
        if (lVersion >= 3)
            FcolorName = aReader.ReadString();
        if (lVersion >= 4)
            fMaxZeichenProZeile = aReader.ReadInteger();
        if (lVersion >= 5)
            SetLineSpacing(aReader.ReadFloat());
    }
    SetTextHight(lLineHeight);
}

void TZorDIStrings::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    // Every field of the current version is written in the order ReadData reads them.
    aWriter.WriteInteger(StringsRecordVersion);
    aWriter.WriteStrings(FStrings->ToQStringList());
    // The angle slot is always written as 0.
    aWriter.WriteInteger(0);
    aWriter.WriteString(GetFontName());
    aWriter.WriteInteger(FFontStyle);
    aWriter.WriteBoolean(FAutoSize);
    aWriter.WriteInteger(static_cast<int>(Alignment()));
    // The resolved colour is written, so a named colour's current value is read back later as the
    // font colour.
    aWriter.WriteInteger(qint32(GetColor()));
    aWriter.WriteFloat(TextHight());
    aWriter.WriteFloat(Spacing());
    aWriter.WriteString(FcolorName);
    aWriter.WriteInteger(fMaxZeichenProZeile);
    aWriter.WriteFloat(LineSpacing());
}

// ---------------------------------------------------------------------------
// Field protocol

void TZorDIStrings::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kStringsFields, aFieldnames);
}

TZorFieldtype TZorDIStrings::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorDrawItem::GetFieldNameType(aFieldName);
    // A type the base class knows wins over this item's own table.
    return lType != FtNone ? lType : ZorFieldType(kStringsFields, aFieldName);
}

QString TZorDIStrings::GetStringField(const QString& aFieldName)
{
    // Each getter starts from the base value, and an own field name replaces it. Each setter
    // passes the value to the base first.
    QString lValue = TZorDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiColorname))
        lValue = FcolorName;
    else if (IsFieldName(aFieldName, kvLng_cZorDiFontName))
        lValue = GetFontName();
    else if (IsFieldName(aFieldName, kvLng_cZorDiFontStyle))
        lValue = ZorFontStyleWord(FFontStyle);
    else if (IsFieldName(aFieldName, kvLng_cZorDiAlignment))
        lValue = ZorAlignmentWord(Alignment());
    return lValue;
}

void TZorDIStrings::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiColorname)) {
        FcolorName = aValue;
    } else if (IsFieldName(aFieldName, kvLng_cZorDiFontName)) {
        SetFontName(aValue);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiFontStyle)) {
        // A style word that does not parse leaves the style unchanged.
        int lCode = 0;
        if (ZorFontStyleCodeFromWord(aValue, lCode))
            SetFontStyle(lCode);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiAlignment)) {
        // The alignment starts as the current one and is applied only when the word parses.
        TAlignment lAlignment = Alignment();
        if (ZorAlignmentFromWord(aValue, lAlignment))
            SetAlignment(lAlignment);
    }
}

double TZorDIStrings::GetFloatField(const QString& aFieldName)
{
    double lValue = TZorDrawItem::GetFloatField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiTextHeight))
        lValue = TextHight();
    else if (IsFieldName(aFieldName, kvLng_cZorDiTextHeightPoint))
        lValue = TextHightPT();
    else if (IsFieldName(aFieldName, kvLng_cZorDiSpacing))
        lValue = Spacing();
    else if (IsFieldName(aFieldName, kvLng_cZorDiLineSpacing))
        lValue = LineSpacing();
    else if (IsFieldName(aFieldName, kvLng_cZorDiStretch))
        lValue = Stretch();
    return lValue;
}

void TZorDIStrings::SetFloatField(const QString& aFieldName, double aValue)
{
    TZorDrawItem::SetFloatField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiTextHeight))
        SetTextHight(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiTextHeightPoint))
        SetTextHightPT(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiSpacing))
        SetSpacing(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiLineSpacing))
        SetLineSpacing(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiStretch))
        SetStretch(aValue);
}

int TZorDIStrings::GetIntegerField(const QString& aFieldName)
{
    int lValue = TZorDrawItem::GetIntegerField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiAngel))
        lValue = TextAngel();
    else if (IsFieldName(aFieldName, kvLng_cZorDiMaxZeichenProZeile))
        lValue = fMaxZeichenProZeile;
    return lValue;
}

void TZorDIStrings::SetIntegerField(const QString& aFieldName, int aValue)
{
    TZorDrawItem::SetIntegerField(aFieldName, aValue);
    // Only the characters-per-line field is stored here, so setting the angle field has no own
    // effect.
    if (IsFieldName(aFieldName, kvLng_cZorDiMaxZeichenProZeile))
        fMaxZeichenProZeile = aValue;
}

TColor TZorDIStrings::GetColorField(const QString& aFieldName)
{
    const TColor lValue = TZorDrawItem::GetColorField(aFieldName);
    // This returns the resolved colour, the same value WriteData writes.
    return IsFieldName(aFieldName, kvLng_cZorDiColor) ? GetColor() : lValue;
}

void TZorDIStrings::SetColorField(const QString& aFieldName, TColor aValue)
{
    TZorDrawItem::SetColorField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        SetColor(aValue);
}

bool TZorDIStrings::GetBooleanField(const QString& aFieldName)
{
    const bool lValue = TZorDrawItem::GetBooleanField(aFieldName);
    return IsFieldName(aFieldName, kvLng_cZorDiAutosize) ? FAutoSize : lValue;
}

void TZorDIStrings::SetBooleanField(const QString& aFieldName, bool aValue)
{
    TZorDrawItem::SetBooleanField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiAutosize))
        FAutoSize = aValue;
}

void TZorDIStrings::GetStringLinesField(const QString&, TStringList& aValue)
{
    // The lines are returned for any field name, and the base class is not asked.
    aValue.Assign(*FStrings);
}

void TZorDIStrings::SetStringLinesField(const QString& aFieldName, const TStringList& aValue)
{
    TZorDrawItem::SetStringLinesField(aFieldName, aValue);
    // Assign replaces all lines, and OnChange carries the new text into the scaled strings.
    FStrings->Assign(aValue);
}

int TZorDIStrings::HasStringFieldVorgaben(const QString& aFieldName)
{
    // These four fields accept only values from the list that GetStringFieldVorgaben offers.
    if (FieldNameIsOneOf(aFieldName, {kvLng_cZorDiFontName, kvLng_cZorDiFontStyle,
                                      kvLng_cZorDiAlignment, kvLng_cZorDiColorname}))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDIStrings::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    TZorContainer* lPage = ParentContainer();
    if (IsFieldName(aFieldName, kvLng_cZorDiFontName)) {
        // Font choices come from the page's AllFonts. Without a page, the list keeps whatever the
        // base class put there.
        if (lPage != nullptr)
            aVorgaben.Assign(lPage->AllFonts().ToQStringList());
    } else if (IsFieldName(aFieldName, kvLng_cZorDiFontStyle)) {
        ZorAddFontStyleWords(aVorgaben);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiAlignment)) {
        ZorAddAlignmentWords(aVorgaben);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiColorname)) {
        // Colour names are offered through the shared helper, with the item passed so it can reach
        // its context.
        ZorAddColourNameChoices(*this, aVorgaben);
    }
}
