/*
 * Implements three filled page shapes. Each one reads and writes its own versioned record after
 * the base item's part, exposes its properties by name through the generic field interface, and
 * paints onto a PaintCanvas in pixels converted from centimetre positions, the paint scale and the
 * context offset. Rectangle and circle share storage and the colour rules in DrawColors; the
 * circle replaces only the painting. Named colours are resolved on each colour read, and
 * ChangeColorName keeps stored names in step with a renamed document colour. Every field getter
 * and setter calls the base class first and then acts only on its own names.
 */
#include "layout_engine/zor_di_shapes.h"

#include "base/canvas_helpers.h"
#include "base/colors.h"
#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_startup.h"
#include "layout_engine/zor_stream.h"

#include <QPolygon>
#include <cmath>
#include <numbers>

ZOR_IMPLEMENT_CLASS(TZorDIRectangle, TZorDrawItem)
ZOR_IMPLEMENT_CLASS(TZorDICircle, TZorDIRectangle)
ZOR_IMPLEMENT_CLASS(TZorDIVYNTriangle, TZorDrawItem)

using enum TkvLanguageItems_Zor;

namespace {

// Name and type of each field the rectangle adds, in the order GetFieldNames lists them.
// GetFieldNameType looks a name up here only when the base class does not know it. The circle
// inherits this table unchanged.
constexpr TZorOwnField kRectangleFields[] = {
    {kvLng_cZorDiBorderColor, FtColor},     {kvLng_cZorDiColor, FtColor},
    {kvLng_cZorDiBorderColorname, FtString}, {kvLng_cZorDiColorname, FtString},
    {kvLng_cZorDiBorderWidth, Ftfloat},     {kvLng_cZorDiBorderPosition, FtString},
    {kvLng_cZorRoundRecLT, Ftfloat},        {kvLng_cZorRoundRecRT, Ftfloat},
    {kvLng_cZorRoundRecLB, Ftfloat},        {kvLng_cZorRoundRecRB, Ftfloat},
    {kvLng_cZorRandSichtbarLinks, FtBoolean}, {kvLng_cZorRandSichtbarRechts, FtBoolean},
    {kvLng_cZorRandSichtbarOben, FtBoolean}, {kvLng_cZorRandSichtbarUnten, FtBoolean},
};

// The triangle's own fields. It has no border colour name, border position, radii or side flags.
constexpr TZorOwnField kTriangleFields[] = {
    {kvLng_cZorDiBorderColor, FtColor},
    {kvLng_cZorDiColor, FtColor},
    {kvLng_cZorDiBorderWidth, Ftfloat},
    {kvLng_cZorDiRechterWinkelPosition, FtString},
    {kvLng_cZorDiColorname, FtString},
};

// Display words of the right-angle corner, indexed by the TZorDiVYNDTrianglePos value.
// GetStringField, SetStringField and GetStringFieldVorgaben rely on positions 0 to 3 lining up
// with this order.
constexpr TkvLanguageItems_Zor kTriangleWords[] = {
    kvLng_cZorDiVYNDTrianglePosTopLeft, kvLng_cZorDiVYNDTrianglePosTopRight,
    kvLng_cZorDiVYNDTrianglePosbottomLeft, kvLng_cZorDiVYNDTrianglePosBottomRight};

bool IsBlack(TColor aColor)
{
    // Only the low 24 RGB bits count, so a colour with bits set above them still counts as black
    // when its RGB part is zero.
    return (aColor & 0xFFFFFFu) == 0;
}

double Radians(int aDegrees)
{
    // Takes whole degrees, because the rounded-corner loops step one degree at a time.
    return aDegrees * std::numbers::pi / 180.0;
}

} // namespace

// ---------------------------------------------------------------------------
// Rectangle

TZorDIRectangle::TZorDIRectangle()
{
    SetName(QStringLiteral("Rechteck"));
}

TColor TZorDIRectangle::GetColor() const
{
    // Resolved on every call rather than cached, so a changed document colour shows at the next
    // paint.
    return ZorResolvedColor(*this, FcolorName, Fcolor);
}

TColor TZorDIRectangle::GetBorderColor() const
{
    return ZorResolvedColor(*this, FBorderColorName, FBorderColor);
}

double TZorDIRectangle::GetMinBorderWidth()
{
    // One value in the engine globals, shared by every rectangle and circle.
    return ZorEngineGlobals().MinBorderWidthCm;
}

void TZorDIRectangle::SetMinBorderWidth(double aValue)
{
    ZorEngineGlobals().MinBorderWidthCm = aValue;
}

double TZorDIRectangle::MinBorderWidthToDraw() const
{
    // A width within 1e-12 of zero stays zero, so a borderless shape gets no stroke. Any other
    // width is raised to the global minimum: with a minimum of 0.001 cm, 0.0004 cm becomes 0.001
    // cm.
    if (std::fabs(FBorderWidth) <= 1e-12)
        return 0;
    return std::max(FBorderWidth, GetMinBorderWidth());
}

bool TZorDIRectangle::HasRoundRect() const
{
    for (double r : {fRoundRecLT, fRoundRecRT, fRoundRecLB, fRoundRecRB})
        if (std::fabs(r) > 1e-12)
            return true;
    return false;
}

bool TZorDIRectangle::DrawColors(TZorDrawType aDrawType, TColor& aFill, TColor& aBorder) const
{
    // Fill and border start as the resolved colours; only the two special paint modes below alter
    // them.
    aFill = GetColor();
    aBorder = GetBorderColor();
    // In colour-only mode a black fill borrows the border colour, and a black border then borrows
    // the already adjusted fill; colours flagged by ZorColorIsGrey become white. The order
    // matters: a black fill with a red border ends with both red, provided red is not flagged
    // grey.
    if (aDrawType == ZorDtOnlyColor) {
        if (IsBlack(aFill))
            aFill = aBorder;
        if (ZorColorIsGrey(aFill, 0))
            aFill = clZorWhite;
        if (IsBlack(aBorder))
            aBorder = aFill;
        if (ZorColorIsGrey(aBorder, 0))
            aBorder = clZorWhite;
        // Nothing is drawn only when both colours are still black after the substitutions.
        return !(IsBlack(aFill) && IsBlack(aBorder));
    }
    if (aDrawType == ZorDtOnlyBlackRestWhite) {
        // ZorSeparatedColor maps each colour separately for this mode.
        aFill = ZorSeparatedColor(aFill, aDrawType);
        aBorder = ZorSeparatedColor(aBorder, aDrawType);
    }
    return true;
}

void TZorDIRectangle::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    // The base item paints first, before the hidden-mode check, so whatever it draws appears even
    // when the shape itself is skipped.
    TZorDrawItem::Draw(aCanvas, aContext);
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    TColor lFill = 0;
    TColor lBorder = 0;
    // In colour-only mode, if both colours stay black the shape is left unpainted.
    if (!DrawColors(aContext.DrawType, lFill, lBorder))
        return;
    const QColor lFillColor = PackedToColor(lFill);
    const QColor lBorderColor = PackedToColor(lBorder);
    const double s = aContext.Scale;
    // Centimetre-to-pixel converters bound to this canvas and scale; every coordinate below passes
    // through them.
    auto X = [&](double aCm) { return CmToPixelX(aCanvas, aCm, s); };
    auto Y = [&](double aCm) { return CmToPixelY(aCanvas, aCm, s); };

    // Bleed at the marked sides.
    const TZorItemBleed lBleed = ZorItemBleed(*this);
    const double bL = lBleed.Left;
    const double bT = lBleed.Top;
    const double bR = lBleed.Right;
    const double bB = lBleed.Bottom;

    // The frame the border line runs on.
    double lLeft = Left().GetSimpleValue();
    double lTop = Top().GetSimpleValue();
    double lWidth = Width().GetSimpleValue();
    double lHeight = Height().GetSimpleValue();
    const double bw = MinBorderWidthToDraw();
    // Border position moves the frame so the centred stroke lies inside or outside the item's box.
    // With left 1.0 cm, width 4.0 cm and border 0.2 cm, inner gives left 1.1 and width 3.8, and
    // outer gives left 0.9 and width 4.2. Centred leaves the box as it is.
    if (FBorderPosition == bpInner) {
        lLeft += bw / 2;
        lTop += bw / 2;
        lWidth -= bw;
        lHeight -= bw;
    } else if (FBorderPosition == bpOuter) {
        lLeft -= bw / 2;
        lTop -= bw / 2;
        lWidth += bw;
        lHeight += bw;
    }
    // Edges relative to the paint offset, with each side's bleed pushed outward.
    const double xL = lLeft - aContext.OffsetX - bL;
    const double yT = lTop - aContext.OffsetY - bT;
    const double xR = lLeft + lWidth - aContext.OffsetX + bR;
    const double yB = lTop + lHeight - aContext.OffsetY + bB;
    // The right and bottom pixels are taken one past the converted edges.
    const QRect R = kvRect(X(xL), Y(yT), X(xR) + 1, Y(yB) + 1);
    // The border width is converted with the horizontal scale only, so the stroke has the same
    // pixel width on all sides.
    const int bwPx = X(bw);
    // Visibility flags are packed for RectangleSides in the order left, top, right, bottom.
    const int lSides =
        MakeSides(fRandSichtbarLinks, fRandSichtbarOben, fRandSichtbarRechts, fRandSichtbarUnten);

    if (!HasRoundRect()) {
        aCanvas.SetBrush(CanvasBrush{lFillColor, Qt::SolidPattern});
        // With no border the pen takes the fill colour, so the outline merges with the fill
        // instead of showing in the border colour.
        aCanvas.SetPen(CanvasPen{IsZero(bw) ? lFillColor : lBorderColor, bwPx, Qt::SolidLine});
        // The last argument is true only on canvases above 150 dpi horizontally.
        aCanvas.RectangleSides(R, lSides, aCanvas.DpiX() > 150);
        return;
    }

    // Rounded corners: a closed outline of 365 points.
    const double rLT = fRoundRecLT;
    const double rRT = fRoundRecRT;
    const double rLB = fRoundRecLB;
    const double rRB = fRoundRecRB;
    QPolygon lOutline;
    lOutline.reserve(365);
    auto lAdd = [&](double x, double y) { lOutline.append(QPoint(X(x), Y(y))); };
    // Each corner is a one-degree arc of its own radius between explicit end points: 4 × (89 arc
    // points + 2 ends) = 364, plus the repeated first point makes 365. In the top-left formula, t
    // = 0 gives (xL + rLT, yT) and t = 90 gives (xL, yT + rLT), the points added on either side,
    // so the arcs join the straight sides exactly.
    lAdd(xL + rLT, yT);
    for (int t = 1; t <= 89; ++t)
        lAdd(xL + (1 - std::sin(Radians(t))) * rLT, yT + (1 - std::cos(Radians(t))) * rLT);
    lAdd(xL, yT + rLT);
    lAdd(xL, yB - rLB);
    // The angle continues around the outline. For the bottom-left arc, t = 90 gives (xL, yB − rLB)
    // and t = 180 gives (xL + rLB, yB), matching its end points; the two right-hand loops work the
    // same way.
    for (int t = 91; t <= 179; ++t)
        lAdd(xL + (1 - std::sin(Radians(t))) * rLB, yB - (1 + std::cos(Radians(t))) * rLB);
    lAdd(xL + rLB, yB);
    lAdd(xR - rRB, yB);
    for (int t = 181; t <= 269; ++t)
        lAdd(xR - (1 + std::sin(Radians(t))) * rRB, yB - (1 + std::cos(Radians(t))) * rRB);
    lAdd(xR, yB - rRB);
    lAdd(xR, yT + rRT);
    for (int t = 271; t <= 359; ++t)
        lAdd(xR - (1 + std::sin(Radians(t))) * rRT, yT + (1 - std::cos(Radians(t))) * rRT);
    lAdd(xR - rRT, yT);
    // The first point is repeated so that Polyline also draws the closing segment.
    lOutline.append(lOutline.first());

    // The same outline is filled first with a fill-coloured pen of width 0 and then stroked in the
    // border colour, so the border lies on top of the fill.
    aCanvas.SetPen(CanvasPen{lFillColor, 0, Qt::SolidLine});
    aCanvas.SetBrush(CanvasBrush{lFillColor, Qt::SolidPattern});
    aCanvas.Polygon(lOutline);
    if (!IsZero(bw)) {
        aCanvas.SetPen(CanvasPen{lBorderColor, bwPx, Qt::SolidLine});
        aCanvas.Polyline(lOutline);
    }
    // Hidden sides: their border is covered in the fill colour.
    aCanvas.SetPen(CanvasPen{lFillColor, 1, Qt::SolidLine});
    aCanvas.SetBrush(CanvasBrush{lFillColor, Qt::SolidPattern});
    const int h = bwPx / 2;
    const int OL = R.x() - h;
    const int IL = OL + bwPx;
    const int OT = R.y() - h;
    const int IT = OT + bwPx;
    const int IR = kvRectRight(R) - h - 1;
    const int OR = IR + bwPx;
    const int IB = kvRectBottom(R) - h - 1;
    const int OB = IB + bwPx;
    // Where the neighbouring side is visible, a hidden side's band stops at that side's inner
    // line, so covering the hidden side does not cut into the visible border at the corner.
    const int lTopEdge = fRandSichtbarOben ? IT : OT;
    const int lBottomEdge = fRandSichtbarUnten ? IB : OB;
    const int lLeftEdge = fRandSichtbarLinks ? IL : OL;
    const int lRightEdge = fRandSichtbarRechts ? IR : OR;
    // On the rounded path sides are hidden only here; the plain path hands them to RectangleSides
    // instead.
    if (!fRandSichtbarLinks)
        aCanvas.Rectangle(OL, lTopEdge, IL, lBottomEdge);
    if (!fRandSichtbarRechts)
        aCanvas.Rectangle(IR, lTopEdge, OR, lBottomEdge);
    if (!fRandSichtbarOben)
        aCanvas.Rectangle(lLeftEdge, OT, lRightEdge, IT);
    if (!fRandSichtbarUnten)
        aCanvas.Rectangle(lLeftEdge, IB, lRightEdge, OB);
}

void TZorDIRectangle::DoScaleBy(double relPointX, double RelPointy, double Value)
{
    // The base class moves and sizes the frame; border width and radii scale by the same factor,
    // so the shape keeps its proportions.
    TZorDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    FBorderWidth *= Value;
    fRoundRecLT *= Value;
    fRoundRecRT *= Value;
    fRoundRecLB *= Value;
    fRoundRecRB *= Value;
}

void TZorDIRectangle::ChangeColorName(const QString& aOldColorName, const QString& aNewColorName)
{
    // Names are compared ASCII case-insensitively. Fill and border name are checked separately, so
    // both change when both use the old name.
    if (SameTextAscii(FcolorName, aOldColorName))
        FcolorName = aNewColorName;
    if (SameTextAscii(FBorderColorName, aOldColorName))
        FBorderColorName = aNewColorName;
}

void TZorDIRectangle::ReadData(TZorReader& aReader)
{
    // Fields are read in the exact order WriteData writes them. Each newer group is read only when
    // the stored version has it; fields absent from older records keep their current values (the
    // constructor defaults on a new item). A new field needs a higher RectangleRecordVersion and
    // its own version check here.
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    const int lVersion = aReader.ReadInteger();
    // Colours travel as signed integers; the quint32 cast keeps their bits.
    FBorderColor = TColor(quint32(aReader.ReadInteger()));
    FBorderWidth = aReader.ReadFloat();
    Fcolor = TColor(quint32(aReader.ReadInteger()));
    if (lVersion >= 2) {
        fRoundRecLT = aReader.ReadFloat();
        fRoundRecRT = aReader.ReadFloat();
        fRoundRecLB = aReader.ReadFloat();
        fRoundRecRB = aReader.ReadFloat();
    }
    if (lVersion >= 3) {
        FcolorName = aReader.ReadString();
        FBorderColorName = aReader.ReadString();
    }
    if (lVersion >= 4)
        FBorderPosition = TZorBorderPositionHelper::TypeFromInteger(aReader.ReadInteger());
    if (lVersion >= 5) {
        fRandSichtbarLinks = aReader.ReadBoolean();
        fRandSichtbarOben = aReader.ReadBoolean();
        fRandSichtbarRechts = aReader.ReadBoolean();
        fRandSichtbarUnten = aReader.ReadBoolean();
    }
    // Raising an old border to 0.001 also turns a stored zero into a non-zero width, so
    // MinBorderWidthToDraw no longer treats such a shape as borderless.
    if (lVersion <= 3 && FBorderWidth < 0.001)
        FBorderWidth = 0.001;
}

void TZorDIRectangle::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    // The current version is always written with every group, so a record written here reads back
    // in full.
    aWriter.WriteInteger(RectangleRecordVersion);
    aWriter.WriteInteger(qint32(FBorderColor));
    aWriter.WriteFloat(FBorderWidth);
    aWriter.WriteInteger(qint32(Fcolor));
    aWriter.WriteFloat(fRoundRecLT);
    aWriter.WriteFloat(fRoundRecRT);
    aWriter.WriteFloat(fRoundRecLB);
    aWriter.WriteFloat(fRoundRecRB);
    aWriter.WriteString(FcolorName);
    aWriter.WriteString(FBorderColorName);
    aWriter.WriteInteger(TZorBorderPositionHelper::IntegerFromType(FBorderPosition));
    aWriter.WriteBoolean(fRandSichtbarLinks);
    aWriter.WriteBoolean(fRandSichtbarOben);
    aWriter.WriteBoolean(fRandSichtbarRechts);
    aWriter.WriteBoolean(fRandSichtbarUnten);
}

void TZorDIRectangle::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kRectangleFields, aFieldnames);
}

TZorFieldtype TZorDIRectangle::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorDrawItem::GetFieldNameType(aFieldName);
    // The base class's type wins; the own table is consulted only when the base returns FtNone.
    return lType != FtNone ? lType : ZorFieldType(kRectangleFields, aFieldName);
}

QString TZorDIRectangle::GetStringField(const QString& aFieldName)
{
    // Starts from the base value and replaces it only for own names, so unknown names return
    // whatever the base gives; the other getters below work the same way.
    QString lValue = TZorDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColorname))
        lValue = FBorderColorName;
    else if (IsFieldName(aFieldName, kvLng_cZorDiColorname))
        lValue = FcolorName;
    else if (IsFieldName(aFieldName, kvLng_cZorDiBorderPosition))
        lValue = TZorBorderPositionHelper::StringFromType(FBorderPosition);
    return lValue;
}

void TZorDIRectangle::SetStringField(const QString& aFieldName, const QString& aValue)
{
    // The base setter runs for every name; own fields are then set only when the name matches.
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColorname))
        FBorderColorName = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorDiColorname))
        FcolorName = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorDiBorderPosition))
        FBorderPosition = TZorBorderPositionHelper::TypeFromString(aValue);
}

double TZorDIRectangle::GetFloatField(const QString& aFieldName)
{
    double lValue = TZorDrawItem::GetFloatField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderWidth))
        lValue = FBorderWidth;
    else if (IsFieldName(aFieldName, kvLng_cZorRoundRecLT))
        lValue = fRoundRecLT;
    else if (IsFieldName(aFieldName, kvLng_cZorRoundRecRT))
        lValue = fRoundRecRT;
    else if (IsFieldName(aFieldName, kvLng_cZorRoundRecLB))
        lValue = fRoundRecLB;
    else if (IsFieldName(aFieldName, kvLng_cZorRoundRecRB))
        lValue = fRoundRecRB;
    return lValue;
}

void TZorDIRectangle::SetFloatField(const QString& aFieldName, double aValue)
{
    TZorDrawItem::SetFloatField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderWidth))
        FBorderWidth = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorRoundRecLT))
        fRoundRecLT = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorRoundRecRT))
        fRoundRecRT = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorRoundRecLB))
        fRoundRecLB = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorRoundRecRB))
        fRoundRecRB = aValue;
}

TColor TZorDIRectangle::GetColorField(const QString& aFieldName)
{
    TColor lValue = TZorDrawItem::GetColorField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColor))
        lValue = FBorderColor;
    else if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        lValue = Fcolor;
    return lValue;
}

void TZorDIRectangle::SetColorField(const QString& aFieldName, TColor aValue)
{
    TZorDrawItem::SetColorField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColor))
        FBorderColor = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        Fcolor = aValue;
}

bool TZorDIRectangle::GetBooleanField(const QString& aFieldName)
{
    bool lValue = TZorDrawItem::GetBooleanField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorRandSichtbarLinks))
        lValue = fRandSichtbarLinks;
    else if (IsFieldName(aFieldName, kvLng_cZorRandSichtbarRechts))
        lValue = fRandSichtbarRechts;
    else if (IsFieldName(aFieldName, kvLng_cZorRandSichtbarOben))
        lValue = fRandSichtbarOben;
    else if (IsFieldName(aFieldName, kvLng_cZorRandSichtbarUnten))
        lValue = fRandSichtbarUnten;
    return lValue;
}

void TZorDIRectangle::SetBooleanField(const QString& aFieldName, bool aValue)
{
    TZorDrawItem::SetBooleanField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorRandSichtbarLinks))
        fRandSichtbarLinks = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorRandSichtbarRechts))
        fRandSichtbarRechts = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorRandSichtbarOben))
        fRandSichtbarOben = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorRandSichtbarUnten))
        fRandSichtbarUnten = aValue;
}

int TZorDIRectangle::HasStringFieldVorgaben(const QString& aFieldName)
{
    // These three names offer choices from a list only; all other names defer to the base class.
    if (FieldNameIsOneOf(aFieldName, {kvLng_cZorDiBorderColorname, kvLng_cZorDiColorname,
                                      kvLng_cZorDiBorderPosition}))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDIRectangle::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    // Colour name fields get the document colour choices added after any base entries. The border
    // position words are passed in through Assign.
    if (FieldNameIsOneOf(aFieldName, {kvLng_cZorDiBorderColorname, kvLng_cZorDiColorname})) {
        ZorAddColourNameChoices(*this, aVorgaben);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiBorderPosition)) {
        QStringList lWords;
        TZorBorderPositionHelper::FillStrings(lWords);
        aVorgaben.Assign(lWords);
    }
}

// ---------------------------------------------------------------------------
// Circle

TZorDICircle::TZorDICircle()
{
    SetName(QStringLiteral("Kreis"));
}

void TZorDICircle::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    // The ellipse is inscribed in DrawRectPx's frame. Border position, bleed, radii and hidden
    // sides are stored but not used here, and the border width goes to the pen as converted,
    // without MinBorderWidthToDraw.
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    TColor lFill = 0;
    TColor lBorder = 0;
    // DrawColors applies the same paint-mode colour rules as for the rectangle.
    if (!DrawColors(aContext.DrawType, lFill, lBorder))
        return;
    aCanvas.SetBrush(CanvasBrush{PackedToColor(lFill), Qt::SolidPattern});
    aCanvas.SetPen(CanvasPen{PackedToColor(lBorder), CmToPixelX(aCanvas, BorderWidth(), aContext.Scale),
                             Qt::SolidLine});
    const QRect lFrame = DrawRectPx(aCanvas, aContext.Scale, aContext.OffsetX, aContext.OffsetY);
    aCanvas.Ellipse(lFrame.x(), lFrame.y(), kvRectRight(lFrame), kvRectBottom(lFrame));
}

// ---------------------------------------------------------------------------
// Triangle

TZorDIVYNTriangle::TZorDIVYNTriangle()
{
    SetName(QStringLiteral("VYN-Dreieck"));
}

TColor TZorDIVYNTriangle::GetColor() const
{
    return ZorResolvedColor(*this, FcolorName, Fcolor);
}

void TZorDIVYNTriangle::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorDrawItem::Draw(aCanvas, aContext);
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    const double s = aContext.Scale;
    // The fill is resolved by name; the border colour has no name, is used as stored and gets no
    // paint-mode mapping.
    aCanvas.SetBrush(CanvasBrush{PackedToColor(GetColor()), Qt::SolidPattern});
    aCanvas.SetPen(CanvasPen{PackedToColor(FBorderColor), CmToPixelX(aCanvas, FBorderWidth, s),
                             Qt::SolidLine});
    const int l = CmToPixelX(aCanvas, Left().GetSimpleValue() - aContext.OffsetX, s);
    const int r = CmToPixelX(aCanvas, Right().GetSimpleValue() - aContext.OffsetX, s);
    const int t = CmToPixelY(aCanvas, Top().GetSimpleValue() - aContext.OffsetY, s);
    const int b = CmToPixelY(aCanvas, Bottom().GetSimpleValue() - aContext.OffsetY, s);
    // The four frame corners in pixels; three of them form the triangle, and the one left out is
    // opposite the hypotenuse.
    const QPoint TL(l, t), TR(r, t), BL(l, b), BR(r, b);
    // For example, top-left uses TL, TR and BL, so the hypotenuse runs from top-right to
    // bottom-left. There is no default case: a value outside the four cases draws nothing.
    switch (FZorDiVYNDTrianglePos) {
    case ZorDiVYNDTrianglePosTopLeft:
        aCanvas.Polygon(QPolygon({TL, TR, BL}));
        break;
    case ZorDiVYNDTrianglePosTopRight:
        aCanvas.Polygon(QPolygon({TL, TR, BR}));
        break;
    case ZorDiVYNDTrianglePosbottomLeft:
        aCanvas.Polygon(QPolygon({TL, BR, BL}));
        break;
    case ZorDiVYNDTrianglePosBottomRight:
        aCanvas.Polygon(QPolygon({TR, BR, BL}));
        break;
    }
}

void TZorDIVYNTriangle::DoScaleBy(double relPointX, double RelPointy, double Value)
{
    // Only the border width scales beyond the base frame.
    TZorDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    FBorderWidth *= Value;
}

void TZorDIVYNTriangle::ChangeColorName(const QString& aOldColorName, const QString& aNewColorName)
{
    if (SameTextAscii(FcolorName, aOldColorName))
        FcolorName = aNewColorName;
}

void TZorDIVYNTriangle::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // Fields are read in write order, with the colour name gated on version 2.
    const int lVersion = aReader.ReadInteger();
    FBorderColor = TColor(quint32(aReader.ReadInteger()));
    FBorderWidth = aReader.ReadFloat();
    Fcolor = TColor(quint32(aReader.ReadInteger()));
    const int lPosition = aReader.ReadInteger();
    // A corner code outside 0 to 3 falls back to top-left, so later indexing of kTriangleWords
    // stays in range.
    FZorDiVYNDTrianglePos = lPosition >= 0 && lPosition <= 3
                                ? static_cast<TZorDiVYNDTrianglePos>(lPosition)
                                : ZorDiVYNDTrianglePosTopLeft;
    // Version 1 records keep the current colour name.
    if (lVersion >= 2)
        FcolorName = aReader.ReadString();
}

void TZorDIVYNTriangle::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    aWriter.WriteInteger(TriangleRecordVersion);
    aWriter.WriteInteger(qint32(FBorderColor));
    aWriter.WriteFloat(FBorderWidth);
    aWriter.WriteInteger(qint32(Fcolor));
    aWriter.WriteInteger(static_cast<int>(FZorDiVYNDTrianglePos));
    aWriter.WriteString(FcolorName);
}

void TZorDIVYNTriangle::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kTriangleFields, aFieldnames);
}

TZorFieldtype TZorDIVYNTriangle::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorDrawItem::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(kTriangleFields, aFieldName);
}

QString TZorDIVYNTriangle::GetStringField(const QString& aFieldName)
{
    QString lValue = TZorDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiColorname))
        lValue = FcolorName;
    else if (IsFieldName(aFieldName, kvLng_cZorDiRechterWinkelPosition))
        lValue = LanguageItemText(kTriangleWords[FZorDiVYNDTrianglePos]);
    return lValue;
}

void TZorDIVYNTriangle::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiColorname)) {
        FcolorName = aValue;
    } else if (IsFieldName(aFieldName, kvLng_cZorDiRechterWinkelPosition)) {
        // Empty text resets the corner to top-left. Text matching none of the four words leaves
        // the corner unchanged, and the loop does not stop early, so if two words are the same the
        // last match wins.
        if (aValue.isEmpty()) {
            FZorDiVYNDTrianglePos = ZorDiVYNDTrianglePosTopLeft;
            return;
        }
        for (int i = 0; i < 4; ++i)
            if (SameTextAscii(aValue, LanguageItemText(kTriangleWords[i])))
                FZorDiVYNDTrianglePos = static_cast<TZorDiVYNDTrianglePos>(i);
    }
}

double TZorDIVYNTriangle::GetFloatField(const QString& aFieldName)
{
    const double lValue = TZorDrawItem::GetFloatField(aFieldName);
    // The own border width is returned only for its name; every other name returns the base value.
    return IsFieldName(aFieldName, kvLng_cZorDiBorderWidth) ? FBorderWidth : lValue;
}

void TZorDIVYNTriangle::SetFloatField(const QString& aFieldName, double aValue)
{
    TZorDrawItem::SetFloatField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderWidth))
        FBorderWidth = aValue;
}

TColor TZorDIVYNTriangle::GetColorField(const QString& aFieldName)
{
    TColor lValue = TZorDrawItem::GetColorField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColor))
        lValue = FBorderColor;
    else if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        lValue = Fcolor;
    return lValue;
}

void TZorDIVYNTriangle::SetColorField(const QString& aFieldName, TColor aValue)
{
    TZorDrawItem::SetColorField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderColor))
        FBorderColor = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        Fcolor = aValue;
}

int TZorDIVYNTriangle::HasStringFieldVorgaben(const QString& aFieldName)
{
    // Corner and colour name offer list-only choices.
    if (FieldNameIsOneOf(aFieldName, {kvLng_cZorDiRechterWinkelPosition, kvLng_cZorDiColorname}))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDIVYNTriangle::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (IsFieldName(aFieldName, kvLng_cZorDiRechterWinkelPosition)) {
        // The four corner words are added in enum order, matching what SetStringField accepts.
        for (TkvLanguageItems_Zor lWord : kTriangleWords)
            aVorgaben.Add(LanguageItemText(lWord));
    } else if (IsFieldName(aFieldName, kvLng_cZorDiColorname)) {
        ZorAddColourNameChoices(*this, aVorgaben);
    }
}
