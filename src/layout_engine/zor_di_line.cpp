/*
 * Draws and stores a layout item that is a straight rule, a four-sided frame or a diagonal, in one
 * colour and one width in cm. Drawing first picks the type to draw with DrawnLineType. It then
 * paints filled bars with DrawBar, or a single pen line for a diagonal, at no less than the shared
 * minimum width. Reading and writing go through the versioned own record and translate the type
 * through LineTypeToCode and LineTypeFromCode. The field accessors expose type, colour, colour
 * name and width by name, and each one defers first to TZorDrawItem.
 */
#include "layout_engine/zor_di_line.h"

#include "base/colors.h"
#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_startup.h"
#include "layout_engine/zor_stream.h"

ZOR_IMPLEMENT_CLASS(TZorDILine, TZorDrawItem)

using enum TkvLanguageItems_Zor;

namespace {

// The line-type words in type order.
constexpr TkvLanguageItems_Zor kLineTypeWords[] = {
    kvLng_cZorDiLineTypetopLine,       kvLng_cZorDiLineTypebottomLine,
    kvLng_cZorDiLineTypeleftLine,      kvLng_cZorDiLineTyperightLine,
    kvLng_cZorDiLineTypeRectangle,     kvLng_cZorDiLineTypeDiagAnsteigend,
    kvLng_cZorDiLineTypeDiagAbfallend};

// A bar from (x1, y1) to (x2, y2) that covers at least one pixel each way.
void DrawBar(PaintCanvas& aCanvas, int x1, int y1, int x2, int y2)
{
    // Rectangle gets a bar at least one pixel wide and high even when the ends meet or cross. For
    // example, x1 = 10 and x2 = 10 become x2 = 11, so a line thinner than a pixel still shows.
    if (x2 <= x1)
        x2 = x1 + 1;
    if (y2 <= y1)
        y2 = y1 + 1;
    aCanvas.Rectangle(x1, y1, x2, y2);
}

} // namespace

TZorDILine::TZorDILine()
{
    SetName(QStringLiteral("Linie"));
}

TColor TZorDILine::GetColor() const
{
    return ZorResolvedColor(*this, FcolorName, Fcolor);
}

double TZorDILine::GetMinLineWidth()
{
    return ZorEngineGlobals().MinLineWidthCm;
}

void TZorDILine::SetMinLineWidth(double aValue)
{
    // The minimum is a single value in the engine globals shared by every line, so setting it here
    // changes how all lines draw.
    ZorEngineGlobals().MinLineWidthCm = aValue;
}

double TZorDILine::MinLineWidthToDraw() const
{
    // Raises the width for drawing only, and FLineWidth keeps its value. For example, 0.0005 cm
    // with a 0.001 cm minimum is drawn at 0.001 cm.
    return std::max(FLineWidth, GetMinLineWidth());
}

void TZorDILine::AjustSizeToLineWidth()
{
    if (FLineType == LtTopLine || FLineType == LtBottomLine)
        Height().SetSimpleValue(FLineWidth);
    else if (FLineType == LtLeftLine || FLineType == LtRightLine)
        Width().SetSimpleValue(FLineWidth);
}

int TZorDILine::LineTypeToCode(TZorLineType aType)
{
    // Left and bottom are swapped here and again in LineTypeFromCode, so a type that is written
    // and read back comes out unchanged.
    switch (aType) {
    case LtLeftLine:
        return 1;
    case LtBottomLine:
        return 2;
    default:
        return static_cast<int>(aType);
    }
}

TZorLineType TZorDILine::LineTypeFromCode(int aCode)
{
    // Any code outside 1 to 6, negatives included, falls back to a top line, so every record read
    // gives a valid type.
    switch (aCode) {
    case 1:
        return LtLeftLine;
    case 2:
        return LtBottomLine;
    case 3:
    case 4:
    case 5:
    case 6:
        return static_cast<TZorLineType>(aCode);
    default:
        return LtTopLine;
    }
}

TZorLineType TZorDILine::DrawnLineType()
{
    // Bottom, right, frame and diagonals are drawn as stored. For top and left the longer side
    // decides: width 5 and height 0.1 give a top line, width 0.1 and height 5 give a left line,
    // and equal sides give a left line.
    if (FLineType != LtTopLine && FLineType != LtLeftLine)
        return FLineType;
    return Width().GetSimpleValue() > Height().GetSimpleValue() ? LtTopLine : LtLeftLine;
}

void TZorDILine::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorDrawItem::Draw(aCanvas, aContext);
    // The base class draws first. A hidden item then adds nothing of its own.
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    const double s = aContext.Scale;
    auto X = [&](double aCm) { return CmToPixelX(aCanvas, aCm, s); };
    auto Y = [&](double aCm) { return CmToPixelY(aCanvas, aCm, s); };

    // The bleed widens the four side bars beyond the frame. The frame and diagonal cases below do
    // not use it.
    const TZorItemBleed lBleed = ZorItemBleed(*this);
    const double bL = lBleed.Left;
    const double bT = lBleed.Top;
    const double bR = lBleed.Right;
    const double bB = lBleed.Bottom;

    const TColor c = ZorSeparatedColor(GetColor(), aContext.DrawType);
    // In the colour run, a colour whose RGB bits are all zero is skipped. The top byte is masked
    // off, so it does not count.
    if (aContext.DrawType == ZorDtOnlyColor && (c & 0xFFFFFFu) == 0)
        return;
    const QColor lColor = PackedToColor(c);
    // Pen and brush take the same colour, so each bar is filled out to its outline.
    aCanvas.SetPen(CanvasPen{lColor, 1, Qt::SolidLine});
    aCanvas.SetBrush(CanvasBrush{lColor, Qt::SolidPattern});

    // Item positions are in cm and are shifted by the paint offset before they are turned into
    // pixels.
    const double lLeft = Left().GetSimpleValue() - aContext.OffsetX;
    const double lTop = Top().GetSimpleValue() - aContext.OffsetY;
    const double lRight = Right().GetSimpleValue() - aContext.OffsetX;
    const double lBottom = Bottom().GetSimpleValue() - aContext.OffsetY;
    const double lWidth = Width().GetSimpleValue();
    const double lHeight = Height().GetSimpleValue();
    const double lw = MinLineWidthToDraw();

    switch (DrawnLineType()) {
    case LtTopLine: {
        const int x1 = X(lLeft - bL);
        const int y1 = Y(lTop - bT);
        // The bar starts at the top left corner moved out by the bleed. Its thickness is the drawn
        // width plus top and bottom bleed, and its length is the frame width plus the side bleeds.
        DrawBar(aCanvas, x1, y1, x1 + X(lWidth + bL + bR), y1 + Y(lw + bT + bB));
        break;
    }
    case LtBottomLine: {
        const int x1 = X(lLeft - bL);
        const int y2 = Y(lBottom + bB);
        // The bar is anchored at the bottom edge plus bleed and grows upward by the thickness.
        DrawBar(aCanvas, x1, y2 - Y(lw + bT + bB), x1 + X(lWidth + bL + bR), y2);
        break;
    }
    case LtLeftLine: {
        const int x1 = X(lLeft - bL);
        const int y1 = Y(lTop - bT);
        // Same as the top line with the roles swapped: thickness runs across X and length runs
        // down the frame height.
        DrawBar(aCanvas, x1, y1, x1 + X(lw + bL + bR), y1 + Y(lHeight + bT + bB));
        break;
    }
    case LtRightLine: {
        const int x2 = X(lRight + bR);
        const int y1 = Y(lTop - bT);
        // The bar is anchored at the right edge plus bleed and grows leftward by the thickness.
        DrawBar(aCanvas, x2 - X(lw + bL + bR), y1, x2, y1 + Y(lHeight + bT + bB));
        break;
    }
    case LtRectangle:
        // Four bars lie inside the frame, each the drawn width thick and without bleed. They
        // overlap at the corners.
        DrawBar(aCanvas, X(lLeft), Y(lTop), X(lRight), Y(lTop + lw));
        DrawBar(aCanvas, X(lLeft), Y(lBottom - lw), X(lRight), Y(lBottom));
        DrawBar(aCanvas, X(lLeft), Y(lTop), X(lLeft + lw), Y(lBottom));
        DrawBar(aCanvas, X(lRight - lw), Y(lTop), X(lRight), Y(lBottom));
        break;
    case LtAnsteigend:
    case LtAbfallend: {
        // Diagonals are one pen line, corner to corner. The pen width is the drawn width converted
        // like an X length.
        aCanvas.SetPenWidth(X(lw));
        const int x0 = X(lLeft);
        const int w = X(lWidth);
        const int y0 = Y(lTop);
        const int h = Y(lHeight);
        // A rising line runs from bottom left to top right, and a falling line from top left to
        // bottom right.
        if (DrawnLineType() == LtAnsteigend)
            aCanvas.Line(x0, y0 + h, x0 + w, y0);
        else
            aCanvas.Line(x0, y0, x0 + w, y0 + h);
        break;
    }
    }
}

void TZorDILine::DoScaleBy(double relPointX, double RelPointy, double Value)
{
    TZorDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    // The width is scaled by the same factor as the frame, so doubling the item doubles the line.
    FLineWidth *= Value;
}

void TZorDILine::ChangeColorName(const QString& aOldColorName, const QString& aNewColorName)
{
    // When the stored name matches the old one, as SameTextAscii compares them, it is replaced.
    // Any other name is left as it is.
    if (SameTextAscii(FcolorName, aOldColorName))
        FcolorName = aNewColorName;
}

void TZorDILine::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // The version decides whether a colour name follows. A version 1 record ends after the type
    // code and leaves FcolorName as it was.
    const int lVersion = aReader.ReadInteger();
    FLineWidth = aReader.ReadFloat();
    // The integer is taken as the colour's unsigned bits.
    Fcolor = TColor(quint32(aReader.ReadInteger()));
    FLineType = LineTypeFromCode(aReader.ReadInteger());
    if (lVersion >= 2)
        FcolorName = aReader.ReadString();
}

void TZorDILine::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    aWriter.WriteInteger(LineRecordVersion);
    aWriter.WriteFloat(FLineWidth);
    // The resolved colour is written, so the record carries the colour as shown even when it comes
    // from a name.
    aWriter.WriteInteger(qint32(GetColor()));
    aWriter.WriteInteger(LineTypeToCode(FLineType));
    // The name is always written, as version 2 requires.
    aWriter.WriteString(FcolorName);
}

void TZorDILine::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    // The line's own names are appended after those of the base class.
    for (TkvLanguageItems_Zor lItem :
         {kvLng_cZorDiLineType, kvLng_cZorDiColor, kvLng_cZorDiColorname, kvLng_cZorDiLineWidth})
        aFieldnames.Add(LanguageItemText(lItem));
}

TZorFieldtype TZorDILine::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorDrawItem::GetFieldNameType(aFieldName);
    // A name known to the base class keeps the base type.
    if (lType != FtNone)
        return lType;
    // The line type is edited as a string, namely one of the line-type words.
    if (FieldNameIsOneOf(aFieldName, {kvLng_cZorDiLineType, kvLng_cZorDiColorname}))
        return FtString;
    if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        return FtColor;
    if (IsFieldName(aFieldName, kvLng_cZorDiLineWidth))
        return Ftfloat;
    return FtNone;
}

QString TZorDILine::GetStringField(const QString& aFieldName)
{
    QString lValue = TZorDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiLineType))
        lValue = LanguageItemText(kLineTypeWords[FLineType]);
    else if (IsFieldName(aFieldName, kvLng_cZorDiColorname))
        lValue = FcolorName;
    return lValue;
}

void TZorDILine::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiLineType)) {
        // Each of the seven words is compared with the value. A value that matches none leaves the
        // type unchanged.
        for (int i = 0; i < 7; ++i)
            if (SameTextAscii(aValue, LanguageItemText(kLineTypeWords[i])))
                FLineType = static_cast<TZorLineType>(i);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiColorname)) {
        FcolorName = aValue;
    }
}

double TZorDILine::GetFloatField(const QString& aFieldName)
{
    const double lValue = TZorDrawItem::GetFloatField(aFieldName);
    // The base is asked in every case, and its result is replaced only for the width field.
    return IsFieldName(aFieldName, kvLng_cZorDiLineWidth) ? FLineWidth : lValue;
}

void TZorDILine::SetFloatField(const QString& aFieldName, double aValue)
{
    TZorDrawItem::SetFloatField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiLineWidth))
        FLineWidth = aValue;
}

TColor TZorDILine::GetColorField(const QString& aFieldName)
{
    const TColor lValue = TZorDrawItem::GetColorField(aFieldName);
    // Reading gives the resolved colour, not the raw field.
    return IsFieldName(aFieldName, kvLng_cZorDiColor) ? GetColor() : lValue;
}

void TZorDILine::SetColorField(const QString& aFieldName, TColor aValue)
{
    TZorDrawItem::SetColorField(aFieldName, aValue);
    // Only the raw colour is stored. While a colour name resolves, GetColor keeps showing the
    // named colour.
    if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        Fcolor = aValue;
}

int TZorDILine::HasStringFieldVorgaben(const QString& aFieldName)
{
    // Both the type and the colour name may only be picked from their list.
    if (FieldNameIsOneOf(aFieldName, {kvLng_cZorDiLineType, kvLng_cZorDiColorname}))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDILine::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (IsFieldName(aFieldName, kvLng_cZorDiLineType)) {
        // The choices are the seven line-type words in type order, the same set that
        // SetStringField accepts.
        for (TkvLanguageItems_Zor lWord : kLineTypeWords)
            aVorgaben.Add(LanguageItemText(lWord));
    } else if (IsFieldName(aFieldName, kvLng_cZorDiColorname)) {
        // Colour-name choices come from ZorAddColourNameChoices for this item.
        ZorAddColourNameChoices(*this, aVorgaben);
    }
}
