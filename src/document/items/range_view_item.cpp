/*
 * Paints a grid of equal cells, optionally cut diagonally at the top and bottom, and exposes its
 * settings through the named-field protocol and the stream. Draw first forces the item's height
 * and width to cell count times cell size. It then asks CellDrawn about each 1-based column and
 * row and draws one rectangle per kept cell, in the fill colour with the border pen. The colour
 * getters resolve a colour name through the parent page and store the result back into the colour
 * field, so a named colour wins over the stored RGB whenever a page is present. Field getters and
 * setters always consult the base class first and override only this item's own names, and
 * ReadData must read the fields in the order WriteData writes them.
 */
#include "document/items/range_view_item.h"

#include "base/canvas_helpers.h"
#include "base/colors.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_language.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <algorithm>

ZOR_IMPLEMENT_CLASS(TZorDIVYNRangeView, TZorDrawItem)

using enum TkvLanguageItems_Zor;

namespace {
// Keys and types for the two colours, their names and the border width. GetFieldNames lists them,
// and GetFieldNameType answers from them before checking the grid names and the base class.
constexpr TZorOwnField kColourFields[] = {
    {kvLng_cZorDiBorderColor, FtColor},      {kvLng_cZorDiBorderColorname, FtString}, {kvLng_cZorDiColor, FtColor},
    {kvLng_cZorDiColorname, FtString},       {kvLng_cZorDiBorderWidth, Ftfloat},
};
// This item's own field names, matched through Same in every field method below. Renaming one
// changes the name under which the designer reads and writes that setting.
const QString kFHoehe = QStringLiteral("Elementhöhe");
const QString kFBreite = QStringLiteral("Elementbreite");
const QString kFVer = QStringLiteral("Elemente Vertikal");
const QString kFHor = QStringLiteral("Elemente Horizontal");
const QString kFOben = QStringLiteral("Slope oben");
const QString kFUnten = QStringLiteral("Slope unten");
bool Same(const QString& a, const QString& b) { return SameTextAscii(a, b); }
} // namespace

TZorDIVYNRangeView::TZorDIVYNRangeView()
{
    SetName(QStringLiteral("VYN-Lieferbereich"));
}

// When a colour name is set and a page exists, the page's RGB for that name overwrites
// FBorderColor. GetColorField and WriteData therefore see the resolved value afterwards. Without a
// name or a page, the last stored colour is returned.
TColor TZorDIVYNRangeView::BorderColor()
{
    if (!fBorderColorName.isEmpty() && ParentContainer() != nullptr)
        FBorderColor = ParentContainer()->ColorRGBFromFarbname(fBorderColorName);
    return FBorderColor;
}

// Same resolve-and-store rule as BorderColor, applied to the fill colour and Fcolorname.
TColor TZorDIVYNRangeView::Color()
{
    if (!Fcolorname.isEmpty() && ParentContainer() != nullptr)
        Fcolor = ParentContainer()->ColorRGBFromFarbname(Fcolorname);
    return Fcolor;
}

// Any value other than -1 or 1, for example a slope read from a damaged file, is shown as "kein".
QString TZorDIVYNRangeView::SlopeText(int aSlope)
{
    if (aSlope == -1)
        return QStringLiteral("ansteigend");
    if (aSlope == 1)
        return QStringLiteral("abfallend");
    return QStringLiteral("kein");
}

// For any other text this returns false and leaves aSlope unchanged. The three accepted texts are
// the ones GetStringFieldVorgaben offers.
bool TZorDIVYNRangeView::SlopeFromText(const QString& aText, int& aSlope)
{
    if (Same(aText, QStringLiteral("ansteigend")))
        aSlope = -1;
    else if (Same(aText, QStringLiteral("kein")))
        aSlope = 0;
    else if (Same(aText, QStringLiteral("abfallend")))
        aSlope = 1;
    else
        return false;
    return true;
}

bool TZorDIVYNRangeView::CellDrawn(int a, int r) const
{
    // 64 bits: the counts come from the file and may be near the int limit.
    const qint64 lCols = FItemCountHor;
    const qint64 lRows = FItemCountVer;
    // Falling top edge: row r keeps columns 1..r. With the default 9 columns, row 1 shows one cell
    // and rows 9 and below show all nine.
    if (fSlopeTop == 1 && r < a)
        return false;
    // Rising top edge: a cell is cut while r + a is at most the column count. With 9 columns, row
    // 1 keeps only column 9, row 2 keeps columns 8 and 9, and row 9 onward keeps all.
    if (fSlopeTop == -1 && qint64(r) + a <= lCols)
        return false;
    // Falling bottom edge: a cell is cut when r - a exceeds rows - columns. With 20 rows and 9
    // columns that is r - a > 11, so row 12 keeps all nine cells and row 20 keeps only column 9.
    if (fSlopeBottom == 1 && lCols + r - a > lRows)
        return false;
    // Rising bottom edge: a cell is cut when r + a exceeds the row count. With 20 rows, row 19
    // keeps only column 1.
    if (fSlopeBottom == -1 && qint64(r) + a > lRows)
        return false;
    return true;
}

void TZorDIVYNRangeView::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    // Held for the whole draw, so the canvas state changed below is restored when Draw returns.
    CanvasStateGuard lState(aCanvas);
    const double s = aContext.Scale;
    aCanvas.SetBrush(CanvasBrush{PackedToColor(Color()), Qt::SolidPattern});
    // The border width is converted with CmToPixelX at the context scale, like a horizontal
    // length.
    aCanvas.SetPen(CanvasPen{PackedToColor(BorderColor()), CmToPixelX(aCanvas, FBorderWidth, s), Qt::SolidLine});
    // The item's size is overwritten from the grid on every paint. For example, the default 20
    // rows of 0.2 give a height of 4.0 and 9 columns of 0.2 give a width of 1.8, so a size set any
    // other way lasts only until the next paint.
    Height().SetSimpleValue(FItemCountVer * FItemHeight);
    Width().SetSimpleValue(FItemCountHor * FItemWidth);
    // Positions are made relative to the paint context's offset before conversion, in the same
    // units as the cell sizes.
    const double lLeft = Left().GetSimpleValue() - aContext.OffsetX;
    const double lTop = Top().GetSimpleValue() - aContext.OffsetY;
    // The counts come from the document file. A grid of sph and cyl steps
    // has a few thousand cells; a damaged count must not stall painting:
    // at most kMaxAxis columns and rows are visited and kMaxCells drawn.
    constexpr int kMaxAxis = 4096;
    constexpr int kMaxCells = 1 << 18;
    const int lCols = std::min(FItemCountHor, kMaxAxis);
    const int lRows = std::min(FItemCountVer, kMaxAxis);
    // Counts only cells that pass CellDrawn, so cut-away cells do not use up the kMaxCells budget.
    int lDrawn = 0;
    for (int a = 1; a <= lCols && lDrawn < kMaxCells; ++a)
        for (int r = 1; r <= lRows && lDrawn < kMaxCells; ++r) {
            if (!CellDrawn(a, r))
                continue;
            ++lDrawn;
            // Cell (a, r) spans (a-1)*FItemWidth to a*FItemWidth horizontally and
            // (r-1)*FItemHeight to r*FItemHeight vertically, measured from the item's top-left
            // corner. Neighbouring cells share an edge.
            aCanvas.Rectangle(CmToPixelX(aCanvas, lLeft + (a - 1) * FItemWidth, s),
                              CmToPixelY(aCanvas, lTop + (r - 1) * FItemHeight, s),
                              CmToPixelX(aCanvas, lLeft + a * FItemWidth, s),
                              CmToPixelY(aCanvas, lTop + r * FItemHeight, s));
        }
}

// The base class scales the item's geometry, and the border width is scaled by the same factor
// here. Cell width and height are left unchanged, so the next Draw derives the size from them
// again.
void TZorDIVYNRangeView::DoScaleBy(double relPointX, double RelPointy, double Value)
{
    TZorDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    FBorderWidth *= Value;
}

// Every getter here fetches the base result first and returns it only when the name is not one of
// this item's own.
QString TZorDIVYNRangeView::GetStringField(const QString& aFieldName)
{
    const QString lResult = TZorDrawItem::GetStringField(aFieldName);
    if (Same(aFieldName, kFOben))
        return SlopeText(fSlopeTop);
    if (Same(aFieldName, kFUnten))
        return SlopeText(fSlopeBottom);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColorname))
        return fBorderColorName;
    if (IsFieldName(aFieldName, kvLng_cZorDiColorname))
        return Fcolorname;
    return lResult;
}

// The base setter always runs first. SlopeFromText's result is not checked, so an unknown slope
// text leaves the slope at its old value.
void TZorDIVYNRangeView::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (Same(aFieldName, kFOben))
        SlopeFromText(aValue, fSlopeTop);
    else if (Same(aFieldName, kFUnten))
        SlopeFromText(aValue, fSlopeBottom);
    else if (IsFieldName(aFieldName, kvLng_cZorDiBorderColorname))
        fBorderColorName = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorDiColorname))
        Fcolorname = aValue;
}

double TZorDIVYNRangeView::GetFloatField(const QString& aFieldName)
{
    const double lResult = TZorDrawItem::GetFloatField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderWidth))
        return FBorderWidth;
    if (Same(aFieldName, kFHoehe))
        return FItemHeight;
    if (Same(aFieldName, kFBreite))
        return FItemWidth;
    return lResult;
}

void TZorDIVYNRangeView::SetFloatField(const QString& aFieldName, double aValue)
{
    TZorDrawItem::SetFloatField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderWidth))
        FBorderWidth = aValue;
    else if (Same(aFieldName, kFHoehe))
        FItemHeight = aValue;
    else if (Same(aFieldName, kFBreite))
        FItemWidth = aValue;
}

int TZorDIVYNRangeView::GetIntegerField(const QString& aFieldName)
{
    const int lResult = TZorDrawItem::GetIntegerField(aFieldName);
    if (Same(aFieldName, kFVer))
        return FItemCountVer;
    if (Same(aFieldName, kFHor))
        return FItemCountHor;
    return lResult;
}

void TZorDIVYNRangeView::SetIntegerField(const QString& aFieldName, int aValue)
{
    TZorDrawItem::SetIntegerField(aFieldName, aValue);
    if (Same(aFieldName, kFVer))
        FItemCountVer = aValue;
    else if (Same(aFieldName, kFHor))
        FItemCountHor = aValue;
}

// Returns the stored RGB, which is refreshed from a colour name only when Color() or BorderColor()
// runs.
TColor TZorDIVYNRangeView::GetColorField(const QString& aFieldName)
{
    const TColor lResult = TZorDrawItem::GetColorField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColor))
        return FBorderColor;
    if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        return Fcolor;
    return lResult;
}

void TZorDIVYNRangeView::SetColorField(const QString& aFieldName, TColor aValue)
{
    TZorDrawItem::SetColorField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColor))
        FBorderColor = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        Fcolor = aValue;
}

// Reads after the base record, inside a record scope named by ClassName(). The fields must be read
// in exactly the order WriteData writes them.
void TZorDIVYNRangeView::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // Records below version 2 carry no colour names, so the names keep their current values.
    const int lVersion = aReader.ReadInteger();
    // Colours are written as qint32 and read back through quint32, so a colour with the high bit
    // set keeps its bits.
    FBorderColor = TColor(quint32(aReader.ReadInteger()));
    FBorderWidth = aReader.ReadFloat();
    Fcolor = TColor(quint32(aReader.ReadInteger()));
    FItemHeight = aReader.ReadFloat();
    FItemWidth = aReader.ReadFloat();
    FItemCountHor = aReader.ReadInteger();
    FItemCountVer = aReader.ReadInteger();
    fSlopeTop = aReader.ReadInteger();
    fSlopeBottom = aReader.ReadInteger();
    if (lVersion >= 2) {
        Fcolorname = aReader.ReadString();
        fBorderColorName = aReader.ReadString();
    }
}

void TZorDIVYNRangeView::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    // Always writes the current version, so a saved record always includes both colour names.
    aWriter.WriteInteger(RangeViewRecordVersion);
    aWriter.WriteInteger(qint32(FBorderColor));
    aWriter.WriteFloat(FBorderWidth);
    aWriter.WriteInteger(qint32(Fcolor));
    aWriter.WriteFloat(FItemHeight);
    aWriter.WriteFloat(FItemWidth);
    aWriter.WriteInteger(FItemCountHor);
    aWriter.WriteInteger(FItemCountVer);
    aWriter.WriteInteger(fSlopeTop);
    aWriter.WriteInteger(fSlopeBottom);
    aWriter.WriteString(Fcolorname);
    aWriter.WriteString(fBorderColorName);
}

// Base names come first, then the colour-table names, then the six grid and slope names in fixed
// order.
void TZorDIVYNRangeView::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kColourFields, aFieldnames);
    for (const QString& s : {kFHoehe, kFBreite, kFVer, kFHor, kFOben, kFUnten})
        aFieldnames.Add(s);
}

// The colour table is checked first, so those keys take their type from kColourFields. Any name
// not handled here falls back to the base class.
TZorFieldtype TZorDIVYNRangeView::GetFieldNameType(const QString& aFieldName)
{
    if (const TZorFieldtype t = ZorFieldType(kColourFields, aFieldName); t != FtNone)
        return t;
    if (Same(aFieldName, kFHoehe) || Same(aFieldName, kFBreite))
        return Ftfloat;
    if (Same(aFieldName, kFVer) || Same(aFieldName, kFHor))
        return FtInteger;
    if (Same(aFieldName, kFOben) || Same(aFieldName, kFUnten))
        return FtString;
    return TZorDrawItem::GetFieldNameType(aFieldName);
}

// The slopes and both colour names accept only values from their choice lists.
int TZorDIVYNRangeView::HasStringFieldVorgaben(const QString& aFieldName)
{
    if (Same(aFieldName, kFOben) || Same(aFieldName, kFUnten) || IsFieldName(aFieldName, kvLng_cZorDiColorname)
        || IsFieldName(aFieldName, kvLng_cZorDiBorderColorname))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDIVYNRangeView::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (Same(aFieldName, kFOben) || Same(aFieldName, kFUnten)) {
        aVorgaben.Add(QStringLiteral("kein"));
        aVorgaben.Add(QStringLiteral("ansteigend"));
        aVorgaben.Add(QStringLiteral("abfallend"));
    } else if (IsFieldName(aFieldName, kvLng_cZorDiColorname) || IsFieldName(aFieldName, kvLng_cZorDiBorderColorname)) {
        // Without a page, the colour-name choices stay as the base class left them.
        if (ParentContainer() != nullptr)
            ParentContainer()->FillFarbnamen(aVorgaben, false);
    }
}

// Each of the two names is replaced only when it matches aOldColorName through SameTextAscii; the
// stored RGB values are not touched here.
void TZorDIVYNRangeView::ChangeColorName(const QString& aOldColorName, const QString& aNewColorName)
{
    if (Same(Fcolorname, aOldColorName))
        Fcolorname = aNewColorName;
    if (Same(fBorderColorName, aOldColorName))
        fBorderColorName = aNewColorName;
}
