/*
 * Implements the power-range bar items: a base item that stores up to five sph ranges, a dioptre
 * axis, colours and an orientation, converts dioptres to centimetres along its length and paints
 * the ranges, plus two items that fill those ranges from lens data. The fixed-lens bar looks up a
 * lens by its code and keeps the ranges of one diameter text. The page-variable bar picks a lens
 * slot and a detail from the page variables, and also sets the temporary axis limits that replace
 * the stored ones while drawing. Each item reaches its state through named fields layered over its
 * parent class. It streams its own record after the parent's, so reading must follow the writing
 * order.
 */
#include "document/items/range_bar_items.h"

#include "base/canvas_helpers.h"
#include "base/colors.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "catalogue_types/diameter.h"
#include "document/pages/page_variables.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_language.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"

#include <algorithm>

ZOR_IMPLEMENT_CLASS(TZorDIVYNRangeBarCustom, TZorDrawItem)
ZOR_IMPLEMENT_CLASS(TZorDIVYNRangeBar, TZorDIVYNRangeBarCustom)
ZOR_IMPLEMENT_CLASS(TZorDIVYNSeitenVariableRangeBar, TZorDIVYNRangeBarCustom)

using enum TkvLanguageItems_Zor;

namespace {
// Every field-name lookup in this file goes through this helper, so all name matching uses
// SameTextAscii.
bool Same(const QString& a, const QString& b) { return SameTextAscii(a, b); }
// These strings are the keys of the named-field accessors and the entries of GetFieldNames;
// changing one changes the name every caller must pass.
const QString kFMax = QStringLiteral("Sph max.");
const QString kFMin = QStringLiteral("Sph min.");
const QString kFFarbeMinus = QStringLiteral("Farbe Minusbereich");
const QString kFFarbePlus = QStringLiteral("Farbe Plusbereich");
const QString kFRandMinus = QStringLiteral("Randfarbe Minusbereich");
const QString kFRandPlus = QStringLiteral("Randfarbe Plusbereich");
const QString kFOrientation = QStringLiteral("Orientation");
const QString kFCmProDpt = QStringLiteral("CM pro DPT");
const QString kFGlas = QStringLiteral("Glas");
const QString kFGlasEdv = QStringLiteral("GlasEDV");
const QString kFDm = QStringLiteral("Durchmesser");
const QString kFTyp = QStringLiteral("Anzeigetyp");
const QString kFZusatz = QStringLiteral("Anzeigetyp Zusatz");
// Border width is the one field named through the language table, so it is matched with
// IsFieldName and listed with ZorAddFieldNames rather than compared as a fixed string.
constexpr TZorOwnField kBorderWidth[] = {{kvLng_cZorDiBorderWidth, Ftfloat}};

// 1..5 and whether it is "von" (true) or "bis" (false) for "Sph<i> von|bis".
bool SphField(const QString& aName, int& aIndex, bool& aVon)
{
    // Tries "Sph1 von", "Sph1 bis" and so on up to "Sph5 bis"; for example "Sph3 bis" gives aIndex
    // 3 and aVon false. With no match it returns false and leaves both outputs unchanged.
    for (int i = 1; i <= 5; ++i) {
        if (Same(aName, QStringLiteral("Sph%1 von").arg(i))) {
            aIndex = i;
            aVon = true;
            return true;
        }
        if (Same(aName, QStringLiteral("Sph%1 bis").arg(i))) {
            aIndex = i;
            aVon = false;
            return true;
        }
    }
    return false;
}
} // namespace

// --- TZorDIVYNRangeBarCustom ------------------------------------------------------

TZorDIVYNRangeBarCustom::TZorDIVYNRangeBarCustom()
{
    SetName(QStringLiteral("VYN-Lieberbereichbalken Custom"));
}

double TZorDIVYNRangeBarCustom::Length() const
{
    // The dioptre axis runs along the width of horizontal bars and along the height of vertical
    // ones; the other side is only the bar's thickness.
    return FOrientation == rboHorizontal ? Width().GetSimpleValue() : Height().GetSimpleValue();
}

double TZorDIVYNRangeBarCustom::CmProDpt() const
{
    // Axis length divided by the dioptre span: a 10 cm wide horizontal bar over -10..10 gives 0.5
    // cm per dioptre. A span of zero or below gives 0.
    const double lSpan = FMaxValue - FMinValue;
    return lSpan > 0 && !doubZero(lSpan) ? Length() / lSpan : 0;
}

void TZorDIVYNRangeBarCustom::SetCmProDpt(double aValue)
{
    // Inverse of CmProDpt, using the stored limits and not the temporary ones: 0.5 with -10..10
    // sets the axis side to 10 cm.
    const double lLength = aValue * (FMaxValue - FMinValue);
    if (FOrientation == rboHorizontal)
        Width().SetSimpleValue(lLength);
    else
        Height().SetSimpleValue(lLength);
}

void TZorDIVYNRangeBarCustom::SetOrientation(TVYNRangeBarOrientation aValue)
{
    // Because the sides are swapped, the axis keeps its length: a 10 x 1 cm horizontal bar becomes
    // 1 x 10 cm vertical, and CmProDpt is unchanged. Passing the current value leaves the size
    // untouched.
    if (aValue == FOrientation)
        return;
    const double lWidth = Width().GetSimpleValue();
    Width().SetSimpleValue(Height().GetSimpleValue());
    Height().SetSimpleValue(lWidth);
    FOrientation = aValue;
}

double TZorDIVYNRangeBarCustom::GetSphVon(int aIndex) const
{
    // Slot indices are 1-based, 1..5; an index outside that range reads as 0, and the setters
    // below ignore it.
    return aIndex >= 1 && aIndex <= 5 ? FSphVon[size_t(aIndex - 1)] : 0;
}

double TZorDIVYNRangeBarCustom::GetSphBis(int aIndex) const
{
    return aIndex >= 1 && aIndex <= 5 ? FSphBis[size_t(aIndex - 1)] : 0;
}

void TZorDIVYNRangeBarCustom::SetSphVon(int aIndex, double aValue)
{
    if (aIndex >= 1 && aIndex <= 5)
        FSphVon[size_t(aIndex - 1)] = aValue;
}

void TZorDIVYNRangeBarCustom::SetSphBis(int aIndex, double aValue)
{
    if (aIndex >= 1 && aIndex <= 5)
        FSphBis[size_t(aIndex - 1)] = aValue;
}

void TZorDIVYNRangeBarCustom::ClearRanges()
{
    // A 0..0 slot draws nothing in Draw, so cleared slots disappear from the bar.
    FSphVon.fill(0);
    FSphBis.fill(0);
}

double TZorDIVYNRangeBarCustom::MinValueToDraw() const
{
    // A temporary limit of exactly zero counts as unset, so a temporary limit of 0 shows the
    // stored limit instead.
    return doubZero(FMinValueTmp) ? FMinValue : FMinValueTmp;
}

double TZorDIVYNRangeBarCustom::MaxValueToDraw() const
{
    return doubZero(FMaxValueTmp) ? FMaxValue : FMaxValueTmp;
}

double TZorDIVYNRangeBarCustom::CmProDptToDraw() const
{
    // Same formula as CmProDpt, but over the limits actually drawn: stored -10..10 with temporary
    // -6..4 on a 10 cm bar gives 1 cm per dioptre.
    const double lSpan = MaxValueToDraw() - MinValueToDraw();
    return lSpan > 0 && !doubZero(lSpan) ? Length() / lSpan : 0;
}

void TZorDIVYNRangeBarCustom::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    const double lMin = MinValueToDraw();
    const double lMax = MaxValueToDraw();
    const double lCm = CmProDptToDraw();
    if (!(lMax > lMin) || doubZero(lCm))
        return;  // no usable dioptre scale
    CanvasStateGuard lState(aCanvas);
    const double s = aContext.Scale;
    // Positions are document centimetres shifted by the context offset; CmToPixelX/Y apply the
    // scale.
    const double lLeft = Left().GetSimpleValue() - aContext.OffsetX;
    const double lTop = Top().GetSimpleValue() - aContext.OffsetY;
    const double lWidth = Width().GetSimpleValue();
    const double lHeight = Height().GetSimpleValue();
    const int lPenWidth = CmToPixelX(aCanvas, FBorderWidth, s);
    // Paints one dioptre interval p..q. Horizontally x runs from left + (p - min) * cm to left +
    // (q - min) * cm: -3..0 on -10..10 at 0.5 cm per dioptre spans 3.5 to 5 cm from the left edge.
    // Vertically y runs from top + (max - q) * cm to top + (max - p) * cm.
    auto lPart = [&](double p, double q, TColor aFill, TColor aBorder) {
        aCanvas.SetBrush(CanvasBrush{PackedToColor(aFill), Qt::SolidPattern});
        aCanvas.SetPen(CanvasPen{PackedToColor(aBorder), lPenWidth, Qt::SolidLine});
        if (FOrientation == rboHorizontal)
            aCanvas.Rectangle(CmToPixelX(aCanvas, lLeft + (p - lMin) * lCm, s), CmToPixelY(aCanvas, lTop, s),
                              CmToPixelX(aCanvas, lLeft + (q - lMin) * lCm, s),
                              CmToPixelY(aCanvas, lTop + lHeight, s));
        else
            aCanvas.Rectangle(CmToPixelX(aCanvas, lLeft, s), CmToPixelY(aCanvas, lTop + (lMax - q) * lCm, s),
                              CmToPixelX(aCanvas, lLeft + lWidth, s),
                              CmToPixelY(aCanvas, lTop + (lMax - p) * lCm, s));
    };
    // Any clip in any slot sets this flag; it is read only after all five slots are drawn.
    bool lOverflow = false;
    for (size_t i = 0; i < 5; ++i) {
        const double v = FSphVon[i];
        const double b = FSphBis[i];
        double lMinusVon = 0, lMinusBis = 0, lPlusVon = 0, lPlusBis = 0;
        // Each range is split at zero. If both ends are negative, only the minus part v..b is
        // drawn. Otherwise, if either end is at or below zero, the minus part starts at v and the
        // plus part ends at b, meeting at 0. If both ends are positive, only the plus part is
        // drawn. Example: -3..2 gives minus -3..0 and plus 0..2. An empty slot of 0..0 takes the
        // middle branch and draws nothing.
        if (v < 0 && b < 0) {
            lMinusVon = v;
            lMinusBis = b;
        } else if (v <= 0 || b <= 0) {
            lMinusVon = v;
            lPlusBis = b;
        } else {
            lPlusVon = v;
            lPlusBis = b;
        }
        // Only the lower ends of minus parts and the upper ends of plus parts are held to the
        // axis.
        auto lClipLow = [&](double& x) {
            if (x < lMin) {
                x = lMin;
                lOverflow = true;
            }
        };
        auto lClipHigh = [&](double& x) {
            if (x > lMax) {
                x = lMax;
                lOverflow = true;
            }
        };
        lClipLow(lMinusVon);
        lClipLow(lMinusBis);
        lClipHigh(lPlusVon);
        lClipHigh(lPlusBis);
        // A part is drawn only if it reaches beyond zero, so zero-length parts and unused slots
        // are skipped.
        if (lMinusVon < 0)
            lPart(lMinusVon, lMinusBis, FcolorMinus, FBorderColorMinus);
        if (lPlusBis > 0)
            lPart(lPlusVon, lPlusBis, FcolorPlus, FBorderColorPlus);
    }
    // The frame uses the item's full bounds with a fixed 1-pixel pen, independent of FBorderWidth.
    if (lOverflow) {
        aCanvas.SetPen(CanvasPen{Qt::red, 1, Qt::SolidLine});
        const int x1 = CmToPixelX(aCanvas, lLeft, s);
        const int y1 = CmToPixelY(aCanvas, lTop, s);
        const int x2 = CmToPixelX(aCanvas, lLeft + lWidth, s);
        const int y2 = CmToPixelY(aCanvas, lTop + lHeight, s);
        aCanvas.Polyline(QPolygon({QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2), QPoint(x1, y1)}));
    }
}

QString TZorDIVYNRangeBarCustom::GetStringField(const QString& aFieldName)
{
    // The base getter runs for every name; its result is returned only for names this class does
    // not handle.
    const QString lResult = TZorDrawItem::GetStringField(aFieldName);
    if (Same(aFieldName, kFOrientation))
        return FOrientation == rboHorizontal ? QStringLiteral("Horizontal") : QStringLiteral("Vertikal");
    return lResult;
}

void TZorDIVYNRangeBarCustom::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDrawItem::SetStringField(aFieldName, aValue);
    // Only "Horizontal" and "Vertikal" are accepted, the same two values GetStringFieldVorgaben
    // offers, and any other value throws with the value appended. Going through SetOrientation
    // swaps width and height.
    if (Same(aFieldName, kFOrientation)) {
        if (Same(aValue, QStringLiteral("Horizontal")))
            SetOrientation(rboHorizontal);
        else if (Same(aValue, QStringLiteral("Vertikal")))
            SetOrientation(rboVertical);
        else
            throw Exception(QStringLiteral("TZorDIVYNRangeBarCustom.SetStringField -> Orientation nicht definiert -> ")
                            + aValue);
    }
}

double TZorDIVYNRangeBarCustom::GetFloatField(const QString& aFieldName)
{
    const double lResult = TZorDrawItem::GetFloatField(aFieldName);
    // SphField fills these only when it matches.
    int i = 0;
    bool lVon = false;
    if (Same(aFieldName, kFMax))
        return FMaxValue;
    if (Same(aFieldName, kFMin))
        return FMinValue;
    // SphField yields only indices 1..5, so these calls always reach a real slot.
    if (SphField(aFieldName, i, lVon))
        return lVon ? GetSphVon(i) : GetSphBis(i);
    // CM pro DPT is derived and not stored: reading computes it from the current length and stored
    // span, and writing resizes the item.
    if (Same(aFieldName, kFCmProDpt))
        return CmProDpt();
    if (IsFieldName(aFieldName, kvLng_cZorDiBorderWidth))
        return FBorderWidth;
    return lResult;
}

void TZorDIVYNRangeBarCustom::SetFloatField(const QString& aFieldName, double aValue)
{
    // The base setter runs for every name first; after that, at most one of this class's fields
    // changes.
    TZorDrawItem::SetFloatField(aFieldName, aValue);
    int i = 0;
    bool lVon = false;
    if (Same(aFieldName, kFMax))
        FMaxValue = aValue;
    else if (Same(aFieldName, kFMin))
        FMinValue = aValue;
    else if (SphField(aFieldName, i, lVon))
        lVon ? SetSphVon(i, aValue) : SetSphBis(i, aValue);
    else if (Same(aFieldName, kFCmProDpt))
        SetCmProDpt(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiBorderWidth))
        FBorderWidth = aValue;
}

TColor TZorDIVYNRangeBarCustom::GetColorField(const QString& aFieldName)
{
    // Same pattern as the other getters: the base value is replaced only for the four range
    // colours.
    const TColor lResult = TZorDrawItem::GetColorField(aFieldName);
    if (Same(aFieldName, kFFarbeMinus))
        return FcolorMinus;
    if (Same(aFieldName, kFFarbePlus))
        return FcolorPlus;
    if (Same(aFieldName, kFRandMinus))
        return FBorderColorMinus;
    if (Same(aFieldName, kFRandPlus))
        return FBorderColorPlus;
    return lResult;
}

void TZorDIVYNRangeBarCustom::SetColorField(const QString& aFieldName, TColor aValue)
{
    TZorDrawItem::SetColorField(aFieldName, aValue);
    if (Same(aFieldName, kFFarbeMinus))
        FcolorMinus = aValue;
    else if (Same(aFieldName, kFFarbePlus))
        FcolorPlus = aValue;
    else if (Same(aFieldName, kFRandMinus))
        FBorderColorMinus = aValue;
    else if (Same(aFieldName, kFRandPlus))
        FBorderColorPlus = aValue;
}

void TZorDIVYNRangeBarCustom::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    // The version integer is read but not checked, so the layout below is assumed for every record
    // of this class.
    TZorRecordScope lScope(aReader, QStringLiteral("TZorDIVYNRangeBarCustom"));
    aReader.ReadInteger();  // version
    // Colours are stored as 32-bit integers and converted back through quint32.
    FcolorPlus = TColor(quint32(aReader.ReadInteger()));
    FBorderColorPlus = TColor(quint32(aReader.ReadInteger()));
    FcolorMinus = TColor(quint32(aReader.ReadInteger()));
    FBorderColorMinus = TColor(quint32(aReader.ReadInteger()));
    FMinValue = aReader.ReadFloat();
    FMaxValue = aReader.ReadFloat();
    // Any nonzero value reads as vertical; WriteData writes only 0 or 1.
    FOrientation = aReader.ReadInteger() != 0 ? rboVertical : rboHorizontal;
    FBorderWidth = aReader.ReadFloat();
    // For each slot the bis value comes before the von value, matching WriteData; changing the
    // order in only one of the two loops would swap the ends of every range.
    for (size_t i = 0; i < 5; ++i) {
        FSphBis[i] = aReader.ReadFloat();
        FSphVon[i] = aReader.ReadFloat();
    }
}

void TZorDIVYNRangeBarCustom::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    // Record version 1; the field order below must stay identical to ReadData.
    aWriter.WriteInteger(1);
    aWriter.WriteInteger(qint32(FcolorPlus));
    aWriter.WriteInteger(qint32(FBorderColorPlus));
    aWriter.WriteInteger(qint32(FcolorMinus));
    aWriter.WriteInteger(qint32(FBorderColorMinus));
    aWriter.WriteFloat(FMinValue);
    aWriter.WriteFloat(FMaxValue);
    aWriter.WriteInteger(FOrientation == rboHorizontal ? 0 : 1);
    aWriter.WriteFloat(FBorderWidth);
    for (size_t i = 0; i < 5; ++i) {
        aWriter.WriteFloat(FSphBis[i]);
        aWriter.WriteFloat(FSphVon[i]);
    }
}

void TZorDIVYNRangeBarCustom::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    aFieldnames.Add(kFMax);
    aFieldnames.Add(kFMin);
    for (int i = 1; i <= 5; ++i) {
        aFieldnames.Add(QStringLiteral("Sph%1 von").arg(i));
        aFieldnames.Add(QStringLiteral("Sph%1 bis").arg(i));
    }
    // GetFieldNames lists max, min and the ten Sph fields first, then the colours, orientation and
    // CM pro DPT, and the border width last.
    for (const QString& s : {kFFarbeMinus, kFFarbePlus, kFRandMinus, kFRandPlus, kFOrientation, kFCmProDpt})
        aFieldnames.Add(s);
    ZorAddFieldNames(kBorderWidth, aFieldnames);
}

TZorFieldtype TZorDIVYNRangeBarCustom::GetFieldNameType(const QString& aFieldName)
{
    int i = 0;
    bool lVon = false;
    // Every numeric field, including the derived CM pro DPT, is reported as float; orientation is
    // the only string field here.
    if (Same(aFieldName, kFMax) || Same(aFieldName, kFMin) || SphField(aFieldName, i, lVon)
        || Same(aFieldName, kFCmProDpt) || IsFieldName(aFieldName, kvLng_cZorDiBorderWidth))
        return Ftfloat;
    if (Same(aFieldName, kFFarbeMinus) || Same(aFieldName, kFFarbePlus) || Same(aFieldName, kFRandMinus)
        || Same(aFieldName, kFRandPlus))
        return FtColor;
    if (Same(aFieldName, kFOrientation))
        return FtString;
    return TZorDrawItem::GetFieldNameType(aFieldName);
}

int TZorDIVYNRangeBarCustom::HasStringFieldVorgaben(const QString& aFieldName)
{
    // List-only restricts orientation to the two values added in GetStringFieldVorgaben, which are
    // the only ones SetStringField accepts.
    if (Same(aFieldName, kFOrientation))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDIVYNRangeBarCustom::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (Same(aFieldName, kFOrientation)) {
        aVorgaben.Add(QStringLiteral("Vertikal"));
        aVorgaben.Add(QStringLiteral("Horizontal"));
    }
}

// --- TZorDIVYNRangeBar --------------------------------------------------------------

TZorDIVYNRangeBar::TZorDIVYNRangeBar()
{
    SetName(QStringLiteral("VYN-Lieferbereichbalken"));
}

void TZorDIVYNRangeBar::UpdateData()
{
    // Without a lens code or a root object the ranges are left as they are, not cleared.
    if (FGlascode.isEmpty() || fVyn6DesignerBaseObject == nullptr)
        return;
    const Tvyn6DataGlas* lGlas =
        fVyn6DesignerBaseObject->Vyn6Dataobject().Glasliste()->GlasObjectByEdvCode(FGlascode, 1);
    ClearRanges();
    // For an unknown code, one range covers the whole stored axis, e.g. -10..10, so the bar is
    // drawn fully filled.
    if (lGlas == nullptr) {
        SetSphVon(1, MinValue());
        SetSphBis(1, MaxValue());
        return;
    }
    const Tvyn6DataGlasWirkungsListe& lRanges = *lGlas->WirkungsListe();
    int n = 1;
    // Collects, in list order, the ranges whose diameter text equals FDMSlash, at most five; with
    // no match all slots stay 0 and nothing is drawn.
    for (int i = 0; i < lRanges.Count() && n <= 5; ++i) {
        const Tvyn6DataGlasWirkung* lRange = lRanges.WirkungsObjectByIndex(i);
        if (lRange != nullptr && Same(lRange->DM.AsString(), FDMSlash)) {
            SetSphVon(n, lRange->sphVon);
            SetSphBis(n, lRange->sphbis);
            ++n;
        }
    }
}

void TZorDIVYNRangeBar::VynAktualisieren(const VynRefresh& aRefresh)
{
    // The root is kept for the later field and default-list lookups as well, not only for this
    // refresh.
    fVyn6DesignerBaseObject = aRefresh.Root;
    UpdateData();
}

QString TZorDIVYNRangeBar::GetStringField(const QString& aFieldName)
{
    const QString lResult = TZorDIVYNRangeBarCustom::GetStringField(aFieldName);
    // With a root, Glas shows the lens name for the stored code in blkLang; without one it shows
    // the code itself.
    if (Same(aFieldName, kFGlas))
        return fVyn6DesignerBaseObject != nullptr
                   ? fVyn6DesignerBaseObject->Vyn6Dataobject().Glasliste()->GlasnameByEdvCode(FGlascode, 1, blkLang)
                   : FGlascode;
    if (Same(aFieldName, kFGlasEdv))
        return FGlascode;
    if (Same(aFieldName, kFDm))
        return FDMSlash;
    return lResult;
}

void TZorDIVYNRangeBar::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDIVYNRangeBarCustom::SetStringField(aFieldName, aValue);
    // With a root, the name is turned back into a code. Only the three fields of this class reach
    // UpdateData; other names return before it.
    if (Same(aFieldName, kFGlas))
        FGlascode = fVyn6DesignerBaseObject != nullptr
                        ? fVyn6DesignerBaseObject->Vyn6Dataobject().Glasliste()->GlasEdvCodeByName(aValue, 1, blkLang)
                        : aValue;
    else if (Same(aFieldName, kFGlasEdv))
        FGlascode = aValue;
    else if (Same(aFieldName, kFDm))
        FDMSlash = aValue;
    else
        return;
    UpdateData();
}

void TZorDIVYNRangeBar::ReadData(TZorReader& aReader)
{
    TZorDIVYNRangeBarCustom::ReadData(aReader);
    // This record follows the base record and holds the version, then the code, then the diameter
    // text.
    TZorRecordScope lScope(aReader, ClassName());
    aReader.ReadInteger();  // version
    FGlascode = aReader.ReadString();
    FDMSlash = aReader.ReadString();
}

void TZorDIVYNRangeBar::WriteData(TZorWriter& aWriter)
{
    TZorDIVYNRangeBarCustom::WriteData(aWriter);
    // Version 1; the strings must keep the order that ReadData reads.
    aWriter.WriteInteger(1);
    aWriter.WriteString(FGlascode);
    aWriter.WriteString(FDMSlash);
}

void TZorDIVYNRangeBar::GetFieldNames(TStringList& aFieldnames)
{
    TZorDIVYNRangeBarCustom::GetFieldNames(aFieldnames);
    aFieldnames.Add(kFGlas);
    aFieldnames.Add(kFGlasEdv);
    aFieldnames.Add(kFDm);
}

TZorFieldtype TZorDIVYNRangeBar::GetFieldNameType(const QString& aFieldName)
{
    if (Same(aFieldName, kFGlas) || Same(aFieldName, kFGlasEdv) || Same(aFieldName, kFDm))
        return FtString;
    return TZorDIVYNRangeBarCustom::GetFieldNameType(aFieldName);
}

int TZorDIVYNRangeBar::HasStringFieldVorgaben(const QString& aFieldName)
{
    if (Same(aFieldName, kFGlas) || Same(aFieldName, kFGlasEdv) || Same(aFieldName, kFDm))
        return ZorVorgabenListOnly;
    return TZorDIVYNRangeBarCustom::HasStringFieldVorgaben(aFieldName);
}

void TZorDIVYNRangeBar::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDIVYNRangeBarCustom::GetStringFieldVorgaben(aFieldName, aVorgaben);
    // Without a root, each list gets one placeholder entry instead of model data.
    Tvyn6Dataobject* lModel = fVyn6DesignerBaseObject != nullptr ? &fVyn6DesignerBaseObject->Vyn6Dataobject() : nullptr;
    if (Same(aFieldName, kFGlas)) {
        if (lModel != nullptr)
            lModel->Glasliste()->GlasBezeichnungenToStrings(aVorgaben, true);
        else
            aVorgaben.Add(QStringLiteral("Glas Variable 1"));
    } else if (Same(aFieldName, kFGlasEdv)) {
        if (lModel != nullptr)
            lModel->Glasliste()->AlleGlasEdvCodesToStrings(
                aVorgaben, true, Tvyn6MaterialSet{emSilikat, emKunststoff, emPolycarbonat, emTrivex},
                Tvyn6EinmehrstaerkenSet{emEinstaerken, emEinstaerkenExtended, emBifo, emTrifo, emGleitsicht, emOffice},
                QString(), 0, QString());
        else
            aVorgaben.Add(QStringLiteral("GlasEDV Variable 1"));
    } else if (Same(aFieldName, kFDm)) {
        if (lModel != nullptr) {
            // Diameters come from the lens of the current code, so the list is empty until a known
            // lens is set.
            if (const Tvyn6DataGlas* lGlas = lModel->Glasliste()->GlasObjectByEdvCode(FGlascode, 1))
                lGlas->GlasDruchmesserToStrings(aVorgaben, nullptr, false, false);
        } else {
            aVorgaben.Add(QStringLiteral("Durchmesser Variable 1"));
        }
    }
}

// --- TZorDIVYNSeitenVariableRangeBar -------------------------------------------------

TZorDIVYNSeitenVariableRangeBar::TZorDIVYNSeitenVariableRangeBar()
{
    SetName(QStringLiteral("SV-Lieferbereichbalken"));
}

void TZorDIVYNSeitenVariableRangeBar::UpdateData(TVyn6DesignerSeitenVariablenObject& aVariablen)
{
    // The temporary axis is taken from the page on every refresh, even when the slot holds no
    // lens.
    SetMinValueTmp(aVariablen.LieferbereichsbalkenMin());
    SetMaxValueTmp(aVariablen.LieferbereichsbalkenMax());
    // Kinds Glas1..Glas30 map to slots 1..30, e.g. Glas3 gives slot 3; any other kind uses slot 1.
    const int lSlot = FAnzeigetyp >= ZorVYNSVATGlas1 && FAnzeigetyp <= ZorVYNSVATGlas30 ? FAnzeigetyp - ZorVYNSVATGlas1 + 1 : 1;
    int lDm = 0;
    int lWirkung = 0;
    // Diameter details 1..8 set lDm 1..8, and power-range details 1..8 set lWirkung 1..8; any
    // other detail leaves both 0, so the bar is cleared and stays empty.
    if (FAnzeigetypZusatz >= ZorVYNSVATZGlasDurchmesser1 && FAnzeigetypZusatz < ZorVYNSVATZGlasDurchmesser1 + 8)
        lDm = FAnzeigetypZusatz - ZorVYNSVATZGlasDurchmesser1 + 1;
    else if (FAnzeigetypZusatz >= ZorVYNSVATZGlasWirkungSphVonBis1 && FAnzeigetypZusatz <= ZorVYNSVATZGlasWirkungSphVonBis8)
        lWirkung = FAnzeigetypZusatz - ZorVYNSVATZGlasWirkungSphVonBis1 + 1;
    // An empty lens code in the slot keeps the previous ranges, not cleared ones.
    if (aVariablen.GetGlasEDV(lSlot).isEmpty())
        return;
    const Tvyn6DataGlas* lGlas = aVariablen.GlasObject(lSlot);
    ClearRanges();
    if (lGlas == nullptr)
        return;
    const Tvyn6DataGlasWirkungsListe& lRanges = *lGlas->WirkungsListe();
    // One range, chosen by its position in the lens's list, is drawn in slot 1: power-range detail
    // 3 reads index 2. A missing index leaves the bar empty.
    if (lWirkung > 0) {
        if (const Tvyn6DataGlasWirkung* lRange = lRanges.WirkungsObjectByIndex(lWirkung - 1)) {
            SetSphVon(1, lRange->sphVon);
            SetSphBis(1, lRange->sphbis);
        }
    } else if (lDm > 0) {
        // The diameter is the lDm-th diameter of the slot's lens as given by the page variables,
        // and the ranges are matched with SameAs instead of text. Up to five are collected in list
        // order.
        const Tvyn6Durchmesser lDiameter = aVariablen.GlasDurchmesserNr(lSlot, lDm);
        int n = 1;
        for (int i = 0; i < lRanges.Count() && n <= 5; ++i) {
            const Tvyn6DataGlasWirkung* lRange = lRanges.WirkungsObjectByIndex(i);
            if (lRange != nullptr && lRange->DM.SameAs(lDiameter)) {
                SetSphVon(n, lRange->sphVon);
                SetSphBis(n, lRange->sphbis);
                ++n;
            }
        }
    }
}

QString TZorDIVYNSeitenVariableRangeBar::GetStringField(const QString& aFieldName)
{
    const QString lResult = TZorDIVYNRangeBarCustom::GetStringField(aFieldName);
    if (Same(aFieldName, kFTyp))
        return ZorVYNSVATNameFromTyp(FAnzeigetyp);
    if (Same(aFieldName, kFZusatz))
        return ZorVYNSVATZNameFromTyp(FAnzeigetypZusatz);
    return lResult;
}

void TZorDIVYNSeitenVariableRangeBar::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDIVYNRangeBarCustom::SetStringField(aFieldName, aValue);
    if (Same(aFieldName, kFTyp)) {
        // Choosing a lens kind resets a detail that is not a power-range detail to the first one,
        // and this replaces a diameter detail too; set the kind before the detail.
        FAnzeigetyp = ZorVYNSVATTypFromName(aValue);
        if (IsLensKind(FAnzeigetyp)
            && (FAnzeigetypZusatz < ZorVYNSVATZGlasWirkungSphVonBis1 || FAnzeigetypZusatz > ZorVYNSVATZGlasWirkungSphVonBis8))
            FAnzeigetypZusatz = ZorVYNSVATZGlasWirkungSphVonBis1;
    } else if (Same(aFieldName, kFZusatz)) {
        FAnzeigetypZusatz = ZorVYNSVATZTypFromName(aValue);
    }
}

void TZorDIVYNSeitenVariableRangeBar::ReadData(TZorReader& aReader)
{
    TZorDIVYNRangeBarCustom::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    aReader.ReadInteger();  // version
    // Kind and detail are stored as indexes and converted with the FromIndex functions, not as raw
    // enum values.
    FAnzeigetyp = ZorVYNSVATTypFromIndex(aReader.ReadInteger());
    FAnzeigetypZusatz = ZorVYNSVATZTypFromIndex(aReader.ReadInteger());
}

void TZorDIVYNSeitenVariableRangeBar::WriteData(TZorWriter& aWriter)
{
    TZorDIVYNRangeBarCustom::WriteData(aWriter);
    // Version 1, followed by the kind index and then the detail index, in the order ReadData reads
    // them.
    aWriter.WriteInteger(1);
    aWriter.WriteInteger(ZorVYNSVATIndexFromTyp(FAnzeigetyp));
    aWriter.WriteInteger(ZorVYNSVATZIndexFromTyp(FAnzeigetypZusatz));
}

void TZorDIVYNSeitenVariableRangeBar::GetFieldNames(TStringList& aFieldnames)
{
    TZorDIVYNRangeBarCustom::GetFieldNames(aFieldnames);
    aFieldnames.Add(kFTyp);
    aFieldnames.Add(kFZusatz);
}

TZorFieldtype TZorDIVYNSeitenVariableRangeBar::GetFieldNameType(const QString& aFieldName)
{
    if (Same(aFieldName, kFTyp) || Same(aFieldName, kFZusatz))
        return FtString;
    return TZorDIVYNRangeBarCustom::GetFieldNameType(aFieldName);
}

int TZorDIVYNSeitenVariableRangeBar::HasStringFieldVorgaben(const QString& aFieldName)
{
    if (Same(aFieldName, kFTyp) || Same(aFieldName, kFZusatz))
        return ZorVorgabenListOnly;
    return TZorDIVYNRangeBarCustom::HasStringFieldVorgaben(aFieldName);
}

void TZorDIVYNSeitenVariableRangeBar::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDIVYNRangeBarCustom::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (Same(aFieldName, kFTyp)) {
        // Offers the 30 lens kinds that UpdateData maps to slots.
        for (int t = ZorVYNSVATGlas1; t <= ZorVYNSVATGlas30; ++t)
            aVorgaben.Add(ZorVYNSVATNameFromTyp(TZorVYNSeitenvariableAnzeigetyp(t)));
    } else if (Same(aFieldName, kFZusatz)) {
        // Offers eight diameter details followed by eight power-range details, the same sixteen
        // that UpdateData recognises.
        for (int z = 0; z < 8; ++z)
            aVorgaben.Add(ZorVYNSVATZNameFromTyp(TZorVYNSeitenvariableAnzeigetypZusatz(ZorVYNSVATZGlasDurchmesser1 + z)));
        for (int z = 0; z < 8; ++z)
            aVorgaben.Add(ZorVYNSVATZNameFromTyp(TZorVYNSeitenvariableAnzeigetypZusatz(ZorVYNSVATZGlasWirkungSphVonBis1 + z)));
    }
}
