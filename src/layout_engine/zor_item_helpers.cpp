/*
 * Shared helpers for draw items: lists of field names, the three-bit font style code and its
 * words, alignment words and stream codes, colour filtering for the separated paint modes, bleed
 * sides, width fitting and aligned pixel positions. Every word is read through LanguageItemText,
 * so lists and lookups follow the current user language, and a word list and its lookup stay in
 * step as long as they walk the same table. Helpers that need the page reach it only through
 * ParentContainer and fall back to the item's own value when there is none.
 */
#include "layout_engine/zor_item_helpers.h"

#include "base/conversions.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_language.h"
#include "layout_engine/zor_procs.h"

using enum TkvLanguageItems_Zor;

namespace {

// The style words in code order 1..7.
constexpr TkvLanguageItems_Zor kStyleWords[] = {
    kvLng_cZorDiFontStyleBold,          kvLng_cZorDiFontStyleKursiv,
    kvLng_cZorDiFontStyleBoldKursiv,    kvLng_cZorDiFontStyleUnderline,
    kvLng_cZorDiFontStyleBoldUnderline, kvLng_cZorDiFontStyleKursivUnderline,
    kvLng_cZorDiFontStyleBoldKursivUnderline};

// The position here doubles as the TAlignment value in ZorAlignmentFromWord, so the order must
// stay left, right, centre.
constexpr TkvLanguageItems_Zor kAlignmentWords[] = {kvLng_cZorDiLeft, kvLng_cZorDiRight,
                                                    kvLng_cZorDiCenter};

} // namespace

void ZorAddFieldNames(std::span<const TZorOwnField> aFields, TStringList& aNames)
{
    // Names are appended in the span's order, so a list index maps back to the field at that
    // position.
    for (const TZorOwnField& lField : aFields)
        aNames.Add(LanguageItemText(lField.Item));
}

TZorFieldtype ZorFieldType(std::span<const TZorOwnField> aFields, const QString& aFieldName)
{
    // The first field whose name matches wins, so with a duplicate name the earlier entry's type
    // is returned.
    for (const TZorOwnField& lField : aFields)
        if (TZorDrawItem::IsFieldName(aFieldName, lField.Item))
            return lField.Type;
    return FtNone;
}

void ZorAddColourNameChoices(const TZorDrawItem& aItem, TStringList& aChoices)
{
    // Without a page the choice list is left as it was.
    if (TZorContainer* lPage = aItem.ParentContainer())
        lPage->FillFarbnamen(aChoices, true);
}

TFontStyles ZorFontStylesFromCode(int aCode)
{
    TFontStyles lStyles;
    // The range check comes first: a negative code would otherwise have its low bits tested as
    // well.
    if (aCode < 0 || aCode > 7)
        return lStyles;
    // Example: code 6 is 2 | 4 and gives italic and underline.
    if (aCode & 1)
        lStyles.Include(fsBold);
    if (aCode & 2)
        lStyles.Include(fsItalic);
    if (aCode & 4)
        lStyles.Include(fsUnderline);
    return lStyles;
}

QString ZorFontStyleWord(int aCode)
{
    if (aCode < 1 || aCode > 7)
        return QString();
    // Codes map to the table one lower; code 5 (bold plus underline) reads kStyleWords[4], the
    // bold-underline word, because the table follows the bit code and not the enum order.
    return LanguageItemText(kStyleWords[aCode - 1]);
}

bool ZorFontStyleCodeFromWord(const QString& aWord, int& aCode)
{
    if (aWord.isEmpty()) {
        // The empty word gives code 0 before any lookup, matching the empty first entry of
        // ZorAddFontStyleWords.
        aCode = 0;
        return true;
    }
    for (int i = 0; i < 7; ++i)
        if (SameTextAscii(aWord, LanguageItemText(kStyleWords[i]))) {
            // The loop index is one below the code, the mirror of ZorFontStyleWord.
            aCode = i + 1;
            return true;
        }
    return false;
}

void ZorAddFontStyleWords(TStringList& aList)
{
    // The leading empty entry stands for code 0, so a list index equals the style code.
    aList.Add(QString());
    for (TkvLanguageItems_Zor lWord : kStyleWords)
        aList.Add(LanguageItemText(lWord));
}

QString ZorAlignmentWord(TAlignment aAlignment)
{
    switch (aAlignment) {
    case taLeftJustify:
        return LanguageItemText(kvLng_cZorDiLeft);
    case taRightJustify:
        return LanguageItemText(kvLng_cZorDiRight);
    case taCenter:
        return LanguageItemText(kvLng_cZorDiCenter);
    }
    // Reached for any alignment value outside the three cases.
    return QString();
}

bool ZorAlignmentFromWord(const QString& aWord, TAlignment& aAlignment)
{
    for (int i = 0; i < 3; ++i)
        if (SameTextAscii(aWord, LanguageItemText(kAlignmentWords[i]))) {
            // Relies on the first three TAlignment values following the order of kAlignmentWords.
            aAlignment = static_cast<TAlignment>(i);
            return true;
        }
    return false;
}

void ZorAddAlignmentWords(TStringList& aList)
{
    for (TkvLanguageItems_Zor lWord : kAlignmentWords)
        aList.Add(LanguageItemText(lWord));
}

TAlignment ZorAlignmentFromCode(int aCode)
{
    return aCode == 1 ? taRightJustify : aCode == 2 ? taCenter : taLeftJustify;
}

bool ZorColorIsColoured(TColor aColor)
{
    // The mask drops the top byte, so only red, green and blue decide whether the colour counts as
    // black.
    return !ZorColorIsGrey(aColor, 0) && (aColor & 0xFFFFFFu) != 0;
}

TColor ZorSeparatedColor(TColor aColor, TZorDrawType aDrawType)
{
    if (aDrawType == ZorDtOnlyColor && ZorColorIsGrey(aColor, 0))
        return clZorWhite;
    if (aDrawType == ZorDtOnlyBlackRestWhite && ZorColorIsColoured(aColor))
        return clZorWhite;
    return aColor;
}

std::optional<TColor> ZorTextColorForDrawType(TColor aColor, TZorDrawType aDrawType)
{
    // Checked before separation: black text is left out of the colour run altogether instead of
    // being passed on.
    if (aDrawType == ZorDtOnlyColor && (aColor & 0xFFFFFFu) == 0)
        return std::nullopt;
    // A hidden item's text gets this grey whatever its own colour.
    if (aDrawType == ZorDtAusgeblendet)
        return TColor(0x808080);
    return ZorSeparatedColor(aColor, aDrawType);
}

TZorItemBleed ZorItemBleed(const TZorDrawItem& aItem)
{
    const TSchnittmarkenueberhangSet lSides = aItem.GetSchnittmarkenueberhang();
    const double lWidth = aItem.GetSchnittmarkenueberhangWert();
    TZorItemBleed lBleed;
    // Each side in the set gets the same width; with left and top set and width 0.3, right and
    // bottom stay 0.
    lBleed.Left = lSides.Contains(zorsuhLeft) ? lWidth : 0;
    lBleed.Top = lSides.Contains(zorsuhTop) ? lWidth : 0;
    lBleed.Right = lSides.Contains(zorsuhRight) ? lWidth : 0;
    lBleed.Bottom = lSides.Contains(zorsuhBottom) ? lWidth : 0;
    return lBleed;
}

void ZorFitWidthToContent(TZorDrawItem& aItem, double aContent, TAlignment aAlignment)
{
    const double lWidth = aItem.Width().GetSimpleValue();
    // With an unchanged width nothing is written, so repeated fitting leaves the positions alone.
    if (aContent == lWidth)
        return;
    // An anchored item keeps its left position and only its width changes.
    if (aItem.HorizontalAnchorCount() == 0) {
        TZorPosition& lLeft = aItem.Left();
        // Example: left 2, width 5, content 3, right-aligned: left becomes 2 + 5 − 3 = 4, so the
        // right edge stays at 7; centred, left becomes 2 + 2.5 − 1.5 = 3 and the centre stays at
        // 4.5.
        if (aAlignment == taRightJustify)
            lLeft.SetSimpleValue(lLeft.GetSimpleValue() + lWidth - aContent);
        else if (aAlignment == taCenter)
            lLeft.SetSimpleValue(lLeft.GetSimpleValue() + lWidth / 2 - aContent / 2);
    }
    aItem.Width().SetSimpleValue(aContent);
}

TColor ZorResolvedColor(const TZorDrawItem& aItem, const QString& aColorName, TColor aStored)
{
    // An empty name never consults the page.
    if (!aColorName.isEmpty())
        if (TZorContainer* lPage = aItem.ParentContainer())
            return lPage->ColorRGBFromFarbname(aColorName);
    return aStored;
}

int ZorAlignedX(const PaintCanvas& aCanvas, TZorDrawItem& aItem, TAlignment aAlignment, int w,
                const TZorPaintContext& aContext)
{
    switch (aAlignment) {
    case taRightJustify:
        // The right edge's pixel minus the block width puts the block's end on that edge.
        return CmToPixelX(aCanvas, aItem.Right().GetSimpleValue() - aContext.OffsetX, aContext.Scale) - w;
    case taCenter:
        // w / 2 is integer division: a block 7 pixels wide starts 3 pixels before the centre
        // pixel.
        return CmToPixelX(aCanvas, aItem.HorizontalCenter().GetSimpleValue() - aContext.OffsetX,
                          aContext.Scale)
               - w / 2;
    case taLeftJustify:
        break;
    }
    // Left alignment and any value outside the switch fall through to the left edge.
    return CmToPixelX(aCanvas, aItem.Left().GetSimpleValue() - aContext.OffsetX, aContext.Scale);
}
