/*
 * Declares the identifiers of the engine's texts, their count, the table object and its two
 * accessors. Each enumerator's value is the index of its text in the arrays of zor_language.cpp,
 * so the enum, cZorLanguageItemCount, the key names and the German column have to grow together,
 * at the end, in one change. Callers pass an enumerator to LanguageItemText; ZorLanguageObject
 * gives the table object itself.
 */
#pragma once
// The engine's text table: field names of the draw items, the words of their
// choice lists and the captions of the engine's dialogs, in every language the
// table has.

#include "base/texts/language_base.h"

// Underlying int with consecutive values from 0, so each enumerator doubles as an array index; an
// explicit value or a reordering would break the pairing with the text arrays.
enum class TkvLanguageItems_Zor : int {
    kvLng_cZorDiItemName, // 0
    kvLng_cZorDiFixedOnDesignBoard, // 1
    kvLng_cZorDiFrameLeft, // 2
    kvLng_cZorDiFrameRight, // 3
    kvLng_cZorDiFrameTop, // 4
    kvLng_cZorDiFrameBottom, // 5
    kvLng_cZorDiFrameWidth, // 6
    kvLng_cZorDiFrameHeight, // 7
    kvLng_cZorDiFrameCenterHor, // 8
    kvLng_cZorDiFrameCenterVer, // 9
    // These three are the alignment words; kAlignmentWords in zor_item_helpers.cpp lists them in
    // this order left, right, centre.
    kvLng_cZorDiLeft, // 10
    kvLng_cZorDiRight, // 11
    kvLng_cZorDiCenter, // 12
    kvLng_cZorDiTop, // 13
    kvLng_cZorDiBottom, // 14
    kvLng_cZorDiWidth, // 15
    kvLng_cZorDiHeight, // 16
    kvLng_cZorDiLayerNr, // 17
    kvLng_cZorDiNone, // 18
    kvLng_cZorDiDatafield1, // 19
    kvLng_cZorDiConnectTo, // 20
    kvLng_cZorDiConnectPosition, // 21
    kvLng_cZorDiConnectPositionBuendig, // 22
    kvLng_cZorDiConnectDistance, // 23
    kvLng_cZorDiBorderColor, // 24
    kvLng_cZorDiColor, // 25
    kvLng_cZorDiBorderColorname, // 26
    kvLng_cZorDiColorname, // 27
    kvLng_cZorDiBorderWidth, // 28
    kvLng_cZorDiBorderPosition, // 29
    kvLng_cZorDiLineType, // 30
    kvLng_cZorDiLineWidth, // 31
    kvLng_cZorDiLineTypetopLine, // 32
    kvLng_cZorDiLineTypebottomLine, // 33
    kvLng_cZorDiLineTypeleftLine, // 34
    kvLng_cZorDiLineTyperightLine, // 35
    kvLng_cZorDiLineTypeRectangle, // 36
    kvLng_cZorDiLineTypeDiagAnsteigend, // 37
    kvLng_cZorDiLineTypeDiagAbfallend, // 38
    kvLng_cZorDiTextHeight, // 39
    kvLng_cZorDiTextHeightPoint, // 40
    kvLng_cZorDiText, // 41
    kvLng_cZorDiTextLines, // 42
    kvLng_cZorDiTextAddSpace, // 43
    kvLng_cZorDiFixedTextHight, // 44
    kvLng_cZorDiAusblendenBezugsElement, // 45
    kvLng_cZorDiAngel, // 46
    kvLng_cZorDiFontName, // 47
    kvLng_cZorDiFontStyle, // 48
    // The style words are ordered bold, italic, underline and then the combinations, unlike the
    // bit-code order of kStyleWords, where bold-italic is code 3.
    kvLng_cZorDiFontStyleBold, // 49
    kvLng_cZorDiFontStyleKursiv, // 50
    kvLng_cZorDiFontStyleUnderline, // 51
    kvLng_cZorDiFontStyleBoldKursiv, // 52
    kvLng_cZorDiFontStyleBoldUnderline, // 53
    kvLng_cZorDiFontStyleKursivUnderline, // 54
    kvLng_cZorDiFontStyleBoldKursivUnderline, // 55
    kvLng_cZorDiAutosize, // 56
    kvLng_cZorDiAlignment, // 57
    kvLng_cZorDiMaxZeichenProZeile, // 58
    kvLng_cZorDiNullAusblenden, // 59
    kvLng_cZorDiNachkommastellenAusblenden, // 60
    kvLng_cZorDiZahlaufschlag, // 61
    kvLng_cZorDiPraefix, // 62
    kvLng_cZorDiSuffix, // 63
    kvLng_cZorDiFormel, // 64
    kvLng_cZorDiSpacing, // 65
    kvLng_cZorDiLineSpacing, // 66
    kvLng_cZorDiStretch, // 67
    kvLng_cZorDiBitmap, // 68
    kvLng_cZorDiJpeg, // 69
    kvLng_cZorDiPng, // 70
    kvLng_cZorDiPdf, // 71
    kvLng_cZorDiBitmapPicturelistNameBMP, // 72
    kvLng_cZorDiBitmapPicturelistNameMeta, // 73
    kvLng_cZorDiBitmapPicturelistNameJpeg, // 74
    kvLng_cZorDiBitmapPicturelistNamePNG, // 75
    kvLng_cZorDiBitmapPicturelistNamePDF, // 76
    kvLng_cZorDiSeite, // 77
    kvLng_cZorDiKeepProportion, // 78
    kvLng_cZorDiActionName, // 79
    kvLng_cZorDiBitmapDPI, // 80
    kvLng_cZorDiBarcode, // 81
    kvLng_cZorDiBarcodeType, // 82
    kvLng_cZorDiBarcode_Code_2_5_interleaved, // 83
    kvLng_cZorDiBarcode_Code_2_5_Matrix, // 84
    kvLng_cZorDiBarcode_Code_128A, // 85
    kvLng_cZorDiBarcode_Code_39, // 86
    kvLng_cZorDiBarcode_Code_UPC_A, // 87
    kvLng_cZorDiBarcode_Code_UPC_Supp2, // 88
    kvLng_cZorDiMetafile, // 89
    kvLng_cZorRoundRecLT, // 90
    kvLng_cZorRoundRecRT, // 91
    kvLng_cZorRoundRecLB, // 92
    kvLng_cZorRoundRecRB, // 93
    kvLng_cZorRandSichtbarLinks, // 94
    kvLng_cZorRandSichtbarRechts, // 95
    kvLng_cZorRandSichtbarOben, // 96
    kvLng_cZorRandSichtbarUnten, // 97
    kvLng_cZorDiRechterWinkelPosition, // 98
    kvLng_cZorDiVYNDTrianglePosTopLeft, // 99
    kvLng_cZorDiVYNDTrianglePosTopRight, // 100
    kvLng_cZorDiVYNDTrianglePosbottomLeft, // 101
    kvLng_cZorDiVYNDTrianglePosBottomRight, // 102
    kvLng_cZorDiObjektname, // 103
    // From here on the items are dialog captions rather than field names; a new item still goes
    // after the last one.
    kvLng_cZorLngEingabe, // 104
    kvLng_cZorLngAuswahl, // 105
    kvLng_cZorLngOk, // 106
    kvLng_cZorLngAbbrechen, // 107
    kvLng_cZorLngJa, // 108
    kvLng_cZorLngNein, // 109
    kvLng_cZorLngPropEigenschaften, // 110
    kvLng_cZorLngPropEins, // 111
    kvLng_cZorLngPropGanz, // 112
    kvLng_cZorLngPropVorne, // 113
    kvLng_cZorLngPropHinten, // 114
    kvLng_cZorLngPropNameSetzen, // 115
    kvLng_cZorLngPropMarkieren, // 116
    kvLng_cZorLngPropEigenschaft, // 117
    kvLng_cZorLngPropWert, // 118
    kvLng_cZorLngDlgBandhoeheTitel, // 119
    kvLng_cZorLngDlgBandhoeheBandhoehe, // 120
    kvLng_cZorLngDlgBandhoeheAutohoehe, // 121
    kvLng_cZorLngDlgBandhoeheHinweis, // 122
    kvLng_cZorLngDlgBandhoeheZusatzhoehe, // 123
    kvLng_cZorLngDlgBandhoeheHinweisZusatzhoehe, // 124
};

// Not derived from the enum: it must equal the last enumerator's value plus one, and both complete
// arrays are checked against it.
constexpr int cZorLanguageItemCount = 125;

// Adds only a constructor; all lookups come from the typed base over TkvLanguageItems_Zor.
class TkvLanguageObjectZor : public TkvLanguageTypedObject<TkvLanguageItems_Zor> {
public:
    TkvLanguageObjectZor();
};

// The process-wide engine text table (created at engine start-up).
TkvLanguageObjectZor& ZorLanguageObject();

// The text of an item in the current user language, with fallback.
QString LanguageItemText(TkvLanguageItems_Zor aItem);
