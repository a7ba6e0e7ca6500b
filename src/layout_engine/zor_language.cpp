/*
 * Defines the engine's text table: a key name for each TkvLanguageItems_Zor value in enum order, a
 * complete German column, and sparse columns for other languages that give only some texts, each
 * by item index. The static_asserts tie both complete arrays to cZorLanguageItemCount, so an item
 * added to the count without a name and a German text stops the build. All parts are gathered into
 * one constant definition that the TkvLanguageObjectZor constructor passes to its base.
 * ZorLanguageObject builds that object once, on first use, and LanguageItemText is the lookup path
 * the rest of the engine calls with an enumerator.
 */
#include "layout_engine/zor_language.h"

#include <iterator>

namespace {

// The name at position i belongs to the enumerator with value i; the compiler checks only the
// count, so a name inserted in the middle shifts every later key by one.
constexpr const char* kZorItemNames[] = {
    "kvLng_cZorDiItemName", // 0
    "kvLng_cZorDiFixedOnDesignBoard", // 1
    "kvLng_cZorDiFrameLeft", // 2
    "kvLng_cZorDiFrameRight", // 3
    "kvLng_cZorDiFrameTop", // 4
    "kvLng_cZorDiFrameBottom", // 5
    "kvLng_cZorDiFrameWidth", // 6
    "kvLng_cZorDiFrameHeight", // 7
    "kvLng_cZorDiFrameCenterHor", // 8
    "kvLng_cZorDiFrameCenterVer", // 9
    "kvLng_cZorDiLeft", // 10
    "kvLng_cZorDiRight", // 11
    "kvLng_cZorDiCenter", // 12
    "kvLng_cZorDiTop", // 13
    "kvLng_cZorDiBottom", // 14
    "kvLng_cZorDiWidth", // 15
    "kvLng_cZorDiHeight", // 16
    "kvLng_cZorDiLayerNr", // 17
    "kvLng_cZorDiNone", // 18
    "kvLng_cZorDiDatafield1", // 19
    "kvLng_cZorDiConnectTo", // 20
    "kvLng_cZorDiConnectPosition", // 21
    "kvLng_cZorDiConnectPositionBuendig", // 22
    "kvLng_cZorDiConnectDistance", // 23
    "kvLng_cZorDiBorderColor", // 24
    "kvLng_cZorDiColor", // 25
    "kvLng_cZorDiBorderColorname", // 26
    "kvLng_cZorDiColorname", // 27
    "kvLng_cZorDiBorderWidth", // 28
    "kvLng_cZorDiBorderPosition", // 29
    "kvLng_cZorDiLineType", // 30
    "kvLng_cZorDiLineWidth", // 31
    "kvLng_cZorDiLineTypetopLine", // 32
    "kvLng_cZorDiLineTypebottomLine", // 33
    "kvLng_cZorDiLineTypeleftLine", // 34
    "kvLng_cZorDiLineTyperightLine", // 35
    "kvLng_cZorDiLineTypeRectangle", // 36
    "kvLng_cZorDiLineTypeDiagAnsteigend", // 37
    "kvLng_cZorDiLineTypeDiagAbfallend", // 38
    "kvLng_cZorDiTextHeight", // 39
    "kvLng_cZorDiTextHeightPoint", // 40
    "kvLng_cZorDiText", // 41
    "kvLng_cZorDiTextLines", // 42
    "kvLng_cZorDiTextAddSpace", // 43
    "kvLng_cZorDiFixedTextHight", // 44
    "kvLng_cZorDiAusblendenBezugsElement", // 45
    "kvLng_cZorDiAngel", // 46
    "kvLng_cZorDiFontName", // 47
    "kvLng_cZorDiFontStyle", // 48
    "kvLng_cZorDiFontStyleBold", // 49
    "kvLng_cZorDiFontStyleKursiv", // 50
    "kvLng_cZorDiFontStyleUnderline", // 51
    "kvLng_cZorDiFontStyleBoldKursiv", // 52
    "kvLng_cZorDiFontStyleBoldUnderline", // 53
    "kvLng_cZorDiFontStyleKursivUnderline", // 54
    "kvLng_cZorDiFontStyleBoldKursivUnderline", // 55
    "kvLng_cZorDiAutosize", // 56
    "kvLng_cZorDiAlignment", // 57
    "kvLng_cZorDiMaxZeichenProZeile", // 58
    "kvLng_cZorDiNullAusblenden", // 59
    "kvLng_cZorDiNachkommastellenAusblenden", // 60
    "kvLng_cZorDiZahlaufschlag", // 61
    "kvLng_cZorDiPraefix", // 62
    "kvLng_cZorDiSuffix", // 63
    "kvLng_cZorDiFormel", // 64
    "kvLng_cZorDiSpacing", // 65
    "kvLng_cZorDiLineSpacing", // 66
    "kvLng_cZorDiStretch", // 67
    "kvLng_cZorDiBitmap", // 68
    "kvLng_cZorDiJpeg", // 69
    "kvLng_cZorDiPng", // 70
    "kvLng_cZorDiPdf", // 71
    "kvLng_cZorDiBitmapPicturelistNameBMP", // 72
    "kvLng_cZorDiBitmapPicturelistNameMeta", // 73
    "kvLng_cZorDiBitmapPicturelistNameJpeg", // 74
    "kvLng_cZorDiBitmapPicturelistNamePNG", // 75
    "kvLng_cZorDiBitmapPicturelistNamePDF", // 76
    "kvLng_cZorDiSeite", // 77
    "kvLng_cZorDiKeepProportion", // 78
    "kvLng_cZorDiActionName", // 79
    "kvLng_cZorDiBitmapDPI", // 80
    "kvLng_cZorDiBarcode", // 81
    "kvLng_cZorDiBarcodeType", // 82
    "kvLng_cZorDiBarcode_Code_2_5_interleaved", // 83
    "kvLng_cZorDiBarcode_Code_2_5_Matrix", // 84
    "kvLng_cZorDiBarcode_Code_128A", // 85
    "kvLng_cZorDiBarcode_Code_39", // 86
    "kvLng_cZorDiBarcode_Code_UPC_A", // 87
    "kvLng_cZorDiBarcode_Code_UPC_Supp2", // 88
    "kvLng_cZorDiMetafile", // 89
    "kvLng_cZorRoundRecLT", // 90
    "kvLng_cZorRoundRecRT", // 91
    "kvLng_cZorRoundRecLB", // 92
    "kvLng_cZorRoundRecRB", // 93
    "kvLng_cZorRandSichtbarLinks", // 94
    "kvLng_cZorRandSichtbarRechts", // 95
    "kvLng_cZorRandSichtbarOben", // 96
    "kvLng_cZorRandSichtbarUnten", // 97
    "kvLng_cZorDiRechterWinkelPosition", // 98
    "kvLng_cZorDiVYNDTrianglePosTopLeft", // 99
    "kvLng_cZorDiVYNDTrianglePosTopRight", // 100
    "kvLng_cZorDiVYNDTrianglePosbottomLeft", // 101
    "kvLng_cZorDiVYNDTrianglePosBottomRight", // 102
    "kvLng_cZorDiObjektname", // 103
    "kvLng_cZorLngEingabe", // 104
    "kvLng_cZorLngAuswahl", // 105
    "kvLng_cZorLngOk", // 106
    "kvLng_cZorLngAbbrechen", // 107
    "kvLng_cZorLngJa", // 108
    "kvLng_cZorLngNein", // 109
    "kvLng_cZorLngPropEigenschaften", // 110
    "kvLng_cZorLngPropEins", // 111
    "kvLng_cZorLngPropGanz", // 112
    "kvLng_cZorLngPropVorne", // 113
    "kvLng_cZorLngPropHinten", // 114
    "kvLng_cZorLngPropNameSetzen", // 115
    "kvLng_cZorLngPropMarkieren", // 116
    "kvLng_cZorLngPropEigenschaft", // 117
    "kvLng_cZorLngPropWert", // 118
    "kvLng_cZorLngDlgBandhoeheTitel", // 119
    "kvLng_cZorLngDlgBandhoeheBandhoehe", // 120
    "kvLng_cZorLngDlgBandhoeheAutohoehe", // 121
    "kvLng_cZorLngDlgBandhoeheHinweis", // 122
    "kvLng_cZorLngDlgBandhoeheZusatzhoehe", // 123
    "kvLng_cZorLngDlgBandhoeheHinweisZusatzhoehe", // 124
};
// Stops the build when the enum count grows without a matching name.
static_assert(std::size(kZorItemNames) == cZorLanguageItemCount);

// Nine languages are listed, while kZorColumns gives columns for only the first six of them.
constexpr TkvLanguageType kZorLanguages[] = {kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt,
                                             kvLtHu, kvLtEs, kvLtNl, kvLtCz};

// The complete column: one text per item in enum order, so position 49 holds the bold word that
// style code 1 uses through kStyleWords.
constexpr const char16_t* kZorDe[] = {
    u"Elementname", // 0
    u"Fixiert", // 1
    u"Rahmen links", // 2
    u"Rahmen rechts", // 3
    u"Rahmen oben", // 4
    u"Rahmen unten", // 5
    u"Rahmen Breite", // 6
    u"Rahmen Höhe", // 7
    u"Rahmen Mitte Hor.", // 8
    u"Rahmen Mitte Vert.", // 9
    u"Links", // 10
    u"Rechts", // 11
    u"Mitte", // 12
    u"Oben", // 13
    u"Unten", // 14
    u"Breite", // 15
    u"Höhe", // 16
    u"Layer-Nr.", // 17
    u"keine", // 18
    u"Datenfeld 1", // 19
    u"Verbinden mit", // 20
    u"Verbindungsposition", // 21
    u"Verbindung bündig", // 22
    u"Verbindungsabstand", // 23
    u"Randfarbe", // 24
    u"Farbe", // 25
    u"Randfarbname", // 26
    u"Farbname", // 27
    u"Randbreite", // 28
    u"Randposition", // 29
    u"Linientyp", // 30
    u"Liniendicke", // 31
    u"Linie oben", // 32
    u"Linie unten", // 33
    u"Linie links", // 34
    u"Linie rechts", // 35
    u"Rechteck", // 36
    u"Diagonal ansteigend", // 37
    u"Diagonal abfallend", // 38
    u"Texthöhe", // 39
    u"Texthöhe (Punkt)", // 40
    u"Text", // 41
    u"Textzeilen", // 42
    u"Leerzeichen anhängen", // 43
    u"Feste Texthöhe", // 44
    u"Ausblenden Bezugselement", // 45
    u"Winkel", // 46
    u"Font-Name", // 47
    u"Fontstyle", // 48
    u"Fett", // 49
    u"Kursiv", // 50
    u"Unterstrichen", // 51
    u"Fett-Kursiv", // 52
    u"Fett-Unterstrichen", // 53
    u"Kursiv-Unterstrichen", // 54
    u"Fett-Kursiv-Unterstrichen", // 55
    u"Auto.-Größe", // 56
    u"Ausrichtung", // 57
    u"Max. Zeiche pro Zeile", // 58
    u"Null ausblenden", // 59
    u"Nachkommastellen ausblenden", // 60
    u"Zahl/Datum Aufschlag", // 61
    u"Präfix", // 62
    u"Suffix", // 63
    u"Formel", // 64
    u"Spacing", // 65
    u"Zeilenabstand", // 66
    u"Stretch", // 67
    u"Bild", // 68
    u"Jpeg", // 69
    u"PNG", // 70
    u"PDF", // 71
    u"Bildname (BMP)", // 72
    u"Bildname (Meta)", // 73
    u"Bildname (Jpeg)", // 74
    u"Bildname (PNG)", // 75
    u"Bildname (PDF)", // 76
    u"Seite", // 77
    u"Propotionen beibehalten", // 78
    u"Aktionsbezeichnung", // 79
    u"DPI", // 80
    u"Barcode", // 81
    u"Barcode-Typ", // 82
    u"2-5-Interleaved (num)", // 83
    u"2-5-Matrix (num)", // 84
    u"Code 128A", // 85
    u"Code 39", // 86
    u"UPCA (num)", // 87
    u"UPC-S2 (num)", // 88
    u"Metafile", // 89
    u"Runde Ecke links/oben", // 90
    u"Runde Ecke rechts/oben", // 91
    u"Runde Ecke links/unten", // 92
    u"Runde Ecke rechts/unten", // 93
    u"Rand sichtbar links", // 94
    u"Rand sichtbar rechts", // 95
    u"Rand sichtbar oben", // 96
    u"Rand sichtbar unten", // 97
    u"Rechter Winkel Position", // 98
    u"oben-links", // 99
    u"oben-rechts", // 100
    u"unten-links", // 101
    u"unten-rechts", // 102
    u"Objektname", // 103
    u"Eingabe", // 104
    u"Auswahl", // 105
    u"OK", // 106
    u"Abbrechen", // 107
    u"Ja", // 108
    u"Nein", // 109
    u"Eigenschaften", // 110
    u"Eins", // 111
    u"Ganz", // 112
    u"Vorne", // 113
    u"Hinten", // 114
    u"Name", // 115
    u"Markieren", // 116
    u"Eigenschaft", // 117
    u"Wert", // 118
    u"Bandhöhe", // 119
    u"Bandhöhe", // 120
    u"Auto.-Höhe", // 121
    u"Wenn diese Option ausgewählt ist, dann wird die Bandhöhe beim Ausdruck immer am untersten Zeichenelement angepasst. Hinzu wird der Wert \"Zusatzhöhe\" addiert.", // 122
    u"Zusatzhöhe", // 123
    u"Die Eingabe für die Höhe ist nicht korrekt.", // 124
};
// The same count guard as for the names; a missing or extra text would move every later text onto
// the wrong item.
static_assert(std::size(kZorDe) == cZorLanguageItemCount);

// Languages of which only some texts are known; the table's fallback serves
// the others.
constexpr TkvLanguageTextEntry kZorXX[] = {
    {0, u"Elementname"},
};
// Sparse entries pair an item index with its text; {10, u"left"} is the English text of
// kvLng_cZorDiLeft. Indexes need not be contiguous, and items without an entry have no English
// text of their own here.
constexpr TkvLanguageTextEntry kZorEn[] = {
    {0, u"element label"},
    {10, u"left"},
    {17, u"layer no."},
    {107, u"abort"},
    {122, u"If you choose this option, the chaptersize will be adapted at the bottom of the character. Also the \"additive-level\" will be add on."},
};
// French gives three texts: the item name, the left word and the cancel caption.
constexpr TkvLanguageTextEntry kZorFr[] = {
    {0, u"nom d'élément"},
    {10, u"gauche"},
    {107, u"Interompre"},
};
// Italian gives items 47 and 48 the same text.
constexpr TkvLanguageTextEntry kZorIt[] = {
    {10, u"sinistro"},
    {47, u"carattere"},
    {48, u"carattere"},
    {49, u"grassetto"},
};
// Hungarian gives three texts by index, the first of them the left alignment word.
constexpr TkvLanguageTextEntry kZorHu[] = {
    {10, u"Balra"},
    {19, u"Adatmezõ 1."},
    {47, u"Betûnév"},
};

// Each column names its language, then either a complete array (German only here) or sparse
// entries, with the other part left empty.
constexpr TkvLanguageTextColumn kZorColumns[] = {
    {kvLtXX, {}, kZorXX}, {kvLtDe, kZorDe, {}}, {kvLtEn, {}, kZorEn},
    {kvLtFr, {}, kZorFr}, {kvLtIt, {}, kZorIt}, {kvLtHu, {}, kZorHu},
};

// Bundles the class name, the short table name, the key names, the language list and the columns
// into the one constant the language object is built from.
constexpr TkvLanguageTableDefinition kZorDefinition{"TkvLanguageObjectZor", "Zor", kZorItemNames,
                                                   kZorLanguages, kZorColumns};

} // namespace

// Hands the constant definition to the typed base; the subclass adds no data of its own.
TkvLanguageObjectZor::TkvLanguageObjectZor() : TkvLanguageTypedObject(kZorDefinition) {}

TkvLanguageObjectZor& ZorLanguageObject()
{
    // A function-local static: built on the first call, its initialisation is guarded by the
    // language so concurrent first calls build it only once, and it is destroyed at program exit.
    static TkvLanguageObjectZor lInstance;
    return lInstance;
}

QString LanguageItemText(TkvLanguageItems_Zor aItem)
{
    // Every lookup goes through the shared instance, so the first text requested also builds the
    // table.
    return ZorLanguageObject().LanguageItemValueFromType(aItem, true);
}
