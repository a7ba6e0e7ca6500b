#pragma once
// Small rules shared by the item kinds: the font style code of text items and
// its words, the alignment words, and the colours of the colour-separated
// paint modes.

#include "base/string_list.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_scaled_text.h"
#include "layout_engine/zor_simple_types.h"

#include <QString>
#include <optional>
#include <span>

// A field of an item kind: its engine text and its kind.
struct TZorOwnField {
    TkvLanguageItems_Zor Item;
    TZorFieldtype Type;
};
// Appends the fields' names (in the current language) in their order.
void ZorAddFieldNames(std::span<const TZorOwnField> aFields, TStringList& aNames);
// The kind of the named field; FtNone when it is none of them.
TZorFieldtype ZorFieldType(std::span<const TZorOwnField> aFields, const QString& aFieldName);
// Appends the colour names of the item's page (and an empty line), when it
// has a page.
void ZorAddColourNameChoices(const TZorDrawItem& aItem, TStringList& aChoices);

// Font style code of text items: a bit set, 1 bold, 2 italic, 4 underline. A
// code outside 0..7 gives plain text.
TFontStyles ZorFontStylesFromCode(int aCode);
// The style word of a code: empty for 0 (and outside 0..7), "Fett", "Kursiv",
// "Fett-Kursiv", "Unterstrichen", ... for 1..7 (engine texts).
QString ZorFontStyleWord(int aCode);
// The code of a style word (letter case ignored); the empty text is 0. False
// for any other text.
bool ZorFontStyleCodeFromWord(const QString& aWord, int& aCode);
// Appends an empty entry and the seven style words in code order.
void ZorAddFontStyleWords(TStringList& aList);

// "Links", "Rechts", "Mitte" (engine texts).
QString ZorAlignmentWord(TAlignment aAlignment);
// The alignment of a word (letter case ignored); false for any other text.
bool ZorAlignmentFromWord(const QString& aWord, TAlignment& aAlignment);
void ZorAddAlignmentWords(TStringList& aList);
// Stream code of an alignment: 0 left, 1 right, 2 centre; other codes read as left.
TAlignment ZorAlignmentFromCode(int aCode);

// Colour-separated paint modes: with ZorDtOnlyColor a grey (equal red, green
// and blue, not black) becomes white; with ZorDtOnlyBlackRestWhite a colour
// that is neither grey nor black becomes white. Other modes keep the colour.
TColor ZorSeparatedColor(TColor aColor, TZorDrawType aDrawType);
// The colour is neither grey nor black.
bool ZorColorIsColoured(TColor aColor);

// The colour a text is painted in for a paint mode: separated as above,
// grey for a hidden item; nothing when black text is left out of the colour
// run.
std::optional<TColor> ZorTextColorForDrawType(TColor aColor, TZorDrawType aDrawType);

// The bleed in cm at each side of an item: the item's bleed width at the
// sides in its bleed set, else 0.
struct TZorItemBleed {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};
TZorItemBleed ZorItemBleed(const TZorDrawItem& aItem);

// Size from content of a text block: the width becomes aContent (through the
// positions, so right and centre follow); without a horizontal anchor a
// right-aligned item keeps its right edge and a centred one its centre.
void ZorFitWidthToContent(TZorDrawItem& aItem, double aContent, TAlignment aAlignment);

// The colour of a colour name through the item's page when a name is set and
// the item has a page; else aStored. Changes nothing.
TColor ZorResolvedColor(const TZorDrawItem& aItem, const QString& aColorName, TColor aStored);

// The x pixel at which a block w pixels wide starts when it is aligned to the
// item's left edge, right edge or horizontal centre (each minus the offset).
int ZorAlignedX(const PaintCanvas& aCanvas, TZorDrawItem& aItem, TAlignment aAlignment, int w,
                const TZorPaintContext& aContext);
