// The field protocol of the draw item base: the base fields, their types,
// accessors and choice lists, and the text of a field for the property list.
#include "layout_engine/zor_draw_item.h"

#include "layout_engine/zor_container.h"
#include "layout_engine/zor_procs.h"

using enum TkvLanguageItems_Zor;

namespace {

// Pairs a field-name language item with the anchor side whose position stores that field's value.
// The kPositionFields table drives both the name lookup in GetPositionField and the order of names
// in GetFieldNames.
struct TPositionField {
    TkvLanguageItems_Zor Item;
    TZorPositionAnchorSideEnum Side;
};

// The eight frame fields in display order.
constexpr TPositionField kPositionFields[] = {
    {kvLng_cZorDiFrameLeft, stLeft},
    {kvLng_cZorDiFrameTop, stTop},
    {kvLng_cZorDiFrameRight, stRight},
    {kvLng_cZorDiFrameBottom, stBottom},
    {kvLng_cZorDiFrameWidth, stWidth},
    {kvLng_cZorDiFrameHeight, stHeight},
    {kvLng_cZorDiFrameCenterHor, stHorizontalCenterBetweenLeftRight},
    {kvLng_cZorDiFrameCenterVer, stVerticalCenterBetweenTopBottom},
};

// The sink is a function-local static, so it exists on first use and starts out testing false.
// customPropertydialog checks it before calling, so nothing is reported until
// SetZorInformationSink installs a sink.
TZorInformationSink& InformationSink()
{
    static TZorInformationSink lSink;
    return lSink;
}

} // namespace

// Replaces the one process-wide sink. Passing a sink that tests false turns the reports off again.
void SetZorInformationSink(TZorInformationSink aSink)
{
    InformationSink() = std::move(aSink);
}

// Field names are compared with SameTextAscii against the current language text of the item, so a
// field is addressed by its translated text, not by a fixed key.
bool TZorDrawItem::IsFieldName(const QString& aFieldName, TkvLanguageItems_Zor aItem)
{
    return SameTextAscii(aFieldName, LanguageItemText(aItem));
}

bool TZorDrawItem::FieldNameIsOneOf(const QString& aFieldName,
                                    std::initializer_list<TkvLanguageItems_Zor> aItems)
{
    for (TkvLanguageItems_Zor lItem : aItems)
        if (IsFieldName(aFieldName, lItem))
            return true;
    return false;
}

// Scans the eight frame fields and returns a pointer into the item's own position storage through
// PositionByAnchorSide, so callers can change it even though the method is const. For example, the
// width text yields the stWidth position. Any other name gives nullptr.
TZorPosition* TZorDrawItem::GetPositionField(const QString& aFieldName) const
{
    for (const TPositionField& lField : kPositionFields)
        if (IsFieldName(aFieldName, lField.Item))
            return &PositionByAnchorSide(lField.Side);
    return nullptr;
}

// An unknown name is ignored. Assign copies aValue into the item's existing position object rather
// than replacing the object.
void TZorDrawItem::SetPositionField(const QString& aFieldName, TZorPosition& aValue)
{
    if (TZorPosition* lPosition = GetPositionField(aFieldName))
        lPosition->Assign(aValue);
}

// Answers only for names that GetFieldNames reports. The item name and the connection fields are
// typed by GetFieldNameType but are not in the base list, so they give false here.
bool TZorDrawItem::HasFieldname(const QString& aFieldName)
{
    TStringList lNames;
    GetFieldNames(lNames);
    for (int i = 0; i < lNames.Count(); ++i)
        if (SameTextAscii(lNames[i], aFieldName))
            return true;
    return false;
}

// Clears the list first, so it ends with exactly twelve names: the fixed flag, the eight frame
// fields in table order, the layer number, data field 1 and the hide-reference element.
void TZorDrawItem::GetFieldNames(TStringList& aFieldnames)
{
    aFieldnames.Clear();
    aFieldnames.Add(LanguageItemText(kvLng_cZorDiFixedOnDesignBoard));
    for (const TPositionField& lField : kPositionFields)
        aFieldnames.Add(LanguageItemText(lField.Item));
    aFieldnames.Add(LanguageItemText(kvLng_cZorDiLayerNr));
    aFieldnames.Add(LanguageItemText(kvLng_cZorDiDatafield1));
    aFieldnames.Add(LanguageItemText(kvLng_cZorDiAusblendenBezugsElement));
}

// Checks run in this order: string names, the fixed flag, frame fields, layer number, connect
// distance. Anything else is FtNone, which FieldValueAsPropertyString shows as empty text. Connect
// distance is typed Ftfloat, but GetFloatField here serves only frame fields, so it reads 0.
TZorFieldtype TZorDrawItem::GetFieldNameType(const QString& aFieldName)
{
    if (FieldNameIsOneOf(aFieldName,
                         {kvLng_cZorDiItemName, kvLng_cZorDiDatafield1,
                          kvLng_cZorDiAusblendenBezugsElement, kvLng_cZorDiConnectTo,
                          kvLng_cZorDiConnectPosition, kvLng_cZorDiConnectPositionBuendig}))
        return FtString;
    if (IsFieldName(aFieldName, kvLng_cZorDiFixedOnDesignBoard))
        return FtBoolean;
    if (GetPositionField(aFieldName) != nullptr)
        return FTPosition;
    if (IsFieldName(aFieldName, kvLng_cZorDiLayerNr))
        return FtInteger;
    if (IsFieldName(aFieldName, kvLng_cZorDiConnectDistance))
        return Ftfloat;
    return FtNone;
}

// The item name comes straight from FName, and the other two fields come through their getters.
// Any other name, including a non-string field, gives empty text.
QString TZorDrawItem::GetStringField(const QString& aFieldName)
{
    if (IsFieldName(aFieldName, kvLng_cZorDiItemName))
        return FName;
    if (IsFieldName(aFieldName, kvLng_cZorDiDatafield1))
        return GetDatenfeld1();
    if (IsFieldName(aFieldName, kvLng_cZorDiAusblendenBezugsElement))
        return AusblendenBezugsElement();
    // The legacy connection fields read as empty text.
    return QString();
}

// The item name goes through SetName rather than writing FName directly. Connection fields and
// unknown names are ignored.
void TZorDrawItem::SetStringField(const QString& aFieldName, const QString& aValue)
{
    if (IsFieldName(aFieldName, kvLng_cZorDiItemName))
        SetName(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiDatafield1))
        SetDatenfeld1(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiAusblendenBezugsElement))
        SetAusblendenBezugsElement(aValue);
}

// A frame field reads as its simple numeric value; every other name reads 0.
double TZorDrawItem::GetFloatField(const QString& aFieldName)
{
    if (TZorPosition* lPosition = GetPositionField(aFieldName))
        return lPosition->GetSimpleValue();
    return 0;
}

// Names that are not frame fields are ignored.
void TZorDrawItem::SetFloatField(const QString& aFieldName, double aValue)
{
    // SetSimpleValue ignores the value while the item is fixed on the board.
    if (TZorPosition* lPosition = GetPositionField(aFieldName))
        lPosition->SetSimpleValue(aValue);
}

int TZorDrawItem::GetIntegerField(const QString& aFieldName)
{
    // The layer number is the only integer field here; every other name reads 0.
    return IsFieldName(aFieldName, kvLng_cZorDiLayerNr) ? FLayerNr : 0;
}

void TZorDrawItem::SetIntegerField(const QString& aFieldName, int aValue)
{
    // Masking keeps only the low byte, so the value wraps into 0..255: 257 becomes 1 and -1
    // becomes 255.
    if (IsFieldName(aFieldName, kvLng_cZorDiLayerNr))
        SetLayerNr(quint8(aValue & 0xFF));
}

// Every name yields clZorWhite, and SetColorField discards writes. None of the base fields is
// typed FtColor.
TColor TZorDrawItem::GetColorField(const QString&)
{
    return clZorWhite;
}

void TZorDrawItem::SetColorField(const QString&, TColor) {}

// Returns true only when the name is the fixed-on-board field and the item is currently fixed.
bool TZorDrawItem::GetBooleanField(const QString& aFieldName)
{
    return IsFieldName(aFieldName, kvLng_cZorDiFixedOnDesignBoard) && GetFixedOnDesignboard();
}

void TZorDrawItem::SetBooleanField(const QString& aFieldName, bool aValue)
{
    if (IsFieldName(aFieldName, kvLng_cZorDiFixedOnDesignBoard))
        SetFixedOnDesignboard(aValue);
}

// The base item has no multi-line fields, so both methods leave the list untouched.
void TZorDrawItem::GetStringLinesField(const QString&, TStringList&) {}

void TZorDrawItem::SetStringLinesField(const QString&, const TStringList&) {}

// The five listed fields offer a pick list only. The item name, although it is a string field,
// gets ZorVorgabenNone.
int TZorDrawItem::HasStringFieldVorgaben(const QString& aFieldName)
{
    if (FieldNameIsOneOf(aFieldName,
                         {kvLng_cZorDiDatafield1, kvLng_cZorDiAusblendenBezugsElement,
                          kvLng_cZorDiConnectTo, kvLng_cZorDiConnectPosition,
                          kvLng_cZorDiConnectPositionBuendig}))
        return ZorVorgabenListOnly;
    return ZorVorgabenNone;
}

void TZorDrawItem::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    aVorgaben.Clear();
    // The connect-to list holds the names of items in the parent container, minus this item's own
    // name. Unlike the other lists it has no leading empty entry, and it stays empty when there is
    // no parent.
    if (IsFieldName(aFieldName, kvLng_cZorDiConnectTo)) {
        if (fParentContainer != nullptr)
            fParentContainer->ItemNamesToStrings(aVorgaben, true);
        // The loop walks backwards so that deleting index i does not shift entries not yet
        // visited. It removes every exact (==) match of FName.
        for (int i = aVorgaben.Count() - 1; i >= 0; --i)
            if (aVorgaben[i] == FName)
                aVorgaben.Delete(i);
        return;
    }
    // Every other list starts with an empty entry, even for a name that has no further choices.
    aVorgaben.Add(QString());
    if (IsFieldName(aFieldName, kvLng_cZorDiConnectPosition)) {
        for (TkvLanguageItems_Zor lWord :
             {kvLng_cZorDiLeft, kvLng_cZorDiRight, kvLng_cZorDiTop, kvLng_cZorDiBottom})
            aVorgaben.Add(LanguageItemText(lWord));
    } else if (IsFieldName(aFieldName, kvLng_cZorDiConnectPositionBuendig)) {
        aVorgaben.Add(LanguageItemText(kvLng_cZorDiNone));
        // The flush choices depend on the current FConnectPosition. For example, CpLeft gives
        // empty, None, Top, Bottom. Any position other than the four sides leaves only empty and
        // None.
        if (FConnectPosition == CpLeft || FConnectPosition == CpRight) {
            aVorgaben.Add(LanguageItemText(kvLng_cZorDiTop));
            aVorgaben.Add(LanguageItemText(kvLng_cZorDiBottom));
        } else if (FConnectPosition == CpTop || FConnectPosition == CpBottom) {
            aVorgaben.Add(LanguageItemText(kvLng_cZorDiLeft));
            aVorgaben.Add(LanguageItemText(kvLng_cZorDiRight));
        }
    } else if (IsFieldName(aFieldName, kvLng_cZorDiAusblendenBezugsElement)
               && fParentContainer != nullptr) {
        // Lists the other single-line text items of the same container, skipping this item. It
        // relies on DrawItemByIndex returning an item for each index below DrawItemCount.
        for (int i = 0; i < fParentContainer->DrawItemCount(); ++i) {
            const TZorDrawItem* lItem = fParentContainer->DrawItemByIndex(i);
            if (lItem != this && lItem->IsSingleLineTextItem())
                aVorgaben.Add(lItem->Name());
        }
    }
}

// Sets IsUsed for every field name, not only frame fields. For a frame field with a sink
// installed, it only reports the field name and item count, e.g. "CustomPropertyDialog " + name +
// two spaces + "3" for three items.
void TZorDrawItem::customPropertydialog(const QString& aFieldName,
                                        const TZorDrawItemSimpleList& aDrawItems, bool& IsUsed)
{
    IsUsed = true;
    if (GetPositionField(aFieldName) != nullptr && InformationSink())
        InformationSink()(QStringLiteral("CustomPropertyDialog ") + aFieldName + QStringLiteral("  ")
                          + QString::number(aDrawItems.size()));
}

// Formats the value by the type GetFieldNameType reports. Types with no getter here yield fixed
// placeholder texts, booleans yield the localized yes or no, floats go through
// ZorFloatToDisplayText, and colours become RGB/CMYK text.
QString TZorDrawItem::FieldValueAsPropertyString(const QString& aFieldName)
{
    switch (GetFieldNameType(aFieldName)) {
    case FtNone:
        return QString();
    case FTCustom:
        return QStringLiteral("Custom Field");
    case FTPosition: {
        TZorPosition* lPosition = GetPositionField(aFieldName);
        return lPosition != nullptr ? lPosition->DescribingText() : QString();
    }
    case FtBoolean:
        return LanguageItemText(GetBooleanField(aFieldName) ? kvLng_cZorLngJa : kvLng_cZorLngNein);
    case FtString:
        return GetStringField(aFieldName);
    case FtStrings:
        return QStringLiteral("Strings Field");
    case Ftfloat:
        return ZorFloatToDisplayText(GetFloatField(aFieldName));
    case FtInteger:
        return QString::number(GetIntegerField(aFieldName));
    case FtColor:
        return ColorToRGBCMYKText(GetColorField(aFieldName));
    case FtBitmap:
        return QStringLiteral("Bitmap Field");
    case FtJpeg:
        return QStringLiteral("Jpeg Field");
    case FtPNG:
        return QStringLiteral("PNG Field");
    case FtPdf:
        return QStringLiteral("PDF Field");
    case FtMetafile:
        return QStringLiteral("Metafile Field");
    }
    // Reached only for a type value that matches none of the listed enumerators.
    return QString();
}

// When an item is renamed, this keeps the hide-reference link pointing at it. It uses the same
// SameTextAscii matching as field names and updates only this one reference.
void TZorDrawItem::ChangeAssignedDrawItemName(const QString& aOldName, const QString& aNewName)
{
    if (SameTextAscii(AusblendenBezugsElement(), aOldName))
        SetAusblendenBezugsElement(aNewName);
}
