#pragma once
// Value types shared by the engine's classes: paint modes, bleed edges,
// border and line kinds, connection sides, triangle corners, the position
// enumerations with their stream codes and user words, and the records that
// carry dialog input.

#include "base/enum_set.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

// A set of the members of an enumeration with ordinals 0..31, a bit set in the
// form the stored data use (bit n = member n): the engine's name for the set
// template of base/enum_set.h.
template <class E>
using TZorSet = EnumSet<E, 32>;

enum TZorDrawType { ZorDtAll, ZorDtOnlyColor, ZorDtOnlyBlackRestWhite, ZorDtAusgeblendet };

// Page edges at which items are extended into the bleed; the set is stored in
// one byte (bit n = member n, all four = 15).
enum TSchnittmarkenueberhang { zorsuhLeft, zorsuhTop, zorsuhRight, zorsuhBottom };
using TSchnittmarkenueberhangSet = TZorSet<TSchnittmarkenueberhang>;
inline std::uint8_t SchnittmarkenueberhangSetToByte(TSchnittmarkenueberhangSet aSet)
{
    return static_cast<std::uint8_t>(aSet.Bits() & 0x0F);
}
inline TSchnittmarkenueberhangSet SchnittmarkenueberhangSetFromByte(std::uint8_t aByte)
{
    return TSchnittmarkenueberhangSet::FromBits(aByte & 0x0Fu);
}

enum TZorBorderPosition { bpcenter, bpInner, bpOuter };

enum TZorLineType {
    LtTopLine,
    LtBottomLine,
    LtLeftLine,
    LtRightLine,
    LtRectangle,
    LtAnsteigend,
    LtAbfallend
};

enum TZorConnectPosition { CpLeft, CpRight, CpTop, CpBottom, CpNone };

enum TZorDiVYNDTrianglePos {
    ZorDiVYNDTrianglePosTopLeft,
    ZorDiVYNDTrianglePosTopRight,
    ZorDiVYNDTrianglePosbottomLeft,
    ZorDiVYNDTrianglePosBottomRight
};

enum TZorPositionAnchorSideEnum {
    stLeft,
    stTop,
    stRight,
    stBottom,
    stHorizontalCenterBetweenLeftRight,
    stVerticalCenterBetweenTopBottom,
    stWidth,
    stHeight
};
using TZorPositionAnchorSideSet = TZorSet<TZorPositionAnchorSideEnum>;

// The eight sides in declaration order.
inline constexpr TZorPositionAnchorSideEnum ZorAllSides[8] = {
    stLeft,  stTop, stRight, stBottom, stHorizontalCenterBetweenLeftRight,
    stVerticalCenterBetweenTopBottom, stWidth, stHeight};

enum TZorPositionArithmeticEnum { ctPlus, ctMinus };

enum TZorPositionSourceTypeEnum { vsValue, vsVariable, vsDrawitem };

// Text alignment of text items.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Input of the position dialog for several items.
struct TZorPositionEditValues {
    bool SetValues = true; // set absolute values (else add to the present ones)
    bool AddValues = false;
    bool Left = false;
    double LeftValue = 0;
    bool Top = false;
    double TopValue = 0;
    bool Right = false;
    double RightValue = 0;
    bool Bottom = false;
    double BottomValue = 0;
    bool HorizontalCenter = false;
    double HorizontalCenterValue = 0;
    bool VerticalCenter = false;
    double VerticalCenterValue = 0;

    void Clear() { *this = TZorPositionEditValues(); }
};

// Search conditions (Q...) and replacements (Z...) of the text property replacement.
struct TZorTextersetzenData {
    bool QTextinhaltChk = false;
    QString QTextinhalt;
    bool QTextInhaltAuchTeilbereich = false;
    bool QTextgroesseChk = false;
    double QTextgroesse = 0; // points
    bool QFontChk = false;
    QString QFont;
    bool QFontStyleChk = false;
    QString QFontstyle;
    bool ZTextinhaltChk = false;
    QString ZTextinhalt;
    bool ZTextgroesseChk = false;
    double ZTextgroesse = 0;
    bool ZFontChk = false;
    QString ZFont;
    bool ZFontStyleChk = false;
    QString ZFontstyle;
    bool StripLeerzeichen = false;
};

// Defaults for creating a grid of items.
struct TZorCreateTableItemsVorgabe {
    int ColCount = 0;
    int RowCount = 0;
    double ColWidth = 0;  // cm
    double RowHeight = 0; // cm
    bool CreateTextItems = false;
    QString Fontname;
    double FontSize = 0;
    TAlignment Alignnent = taLeftJustify;
};

struct TZorBorderPositionHelper {
    static int IntegerFromType(TZorBorderPosition aValue);
    // The first member with that code, else bpcenter.
    static TZorBorderPosition TypeFromInteger(int aValue);
    // "zentriert", "innen", "aussen".
    static QString StringFromType(TZorBorderPosition aValue);
    // Exact comparison (letter case matters); bpcenter when no word matches.
    static TZorBorderPosition TypeFromString(const QString& aValue);
    // Clears the list and adds the three words in member order.
    static void FillStrings(QStringList& aStrings);
};

struct TZorPositionAnchorSideEnumHelper {
    // Stream code: 0, 1, 2, 3, 5 (horizontal centre), 4 (vertical centre), 10, 11.
    static int IntegerFromType(TZorPositionAnchorSideEnum aValue);
    // The member with that code, else stLeft.
    static TZorPositionAnchorSideEnum TypeFromInteger(int aValue);
    static QString LngStringFromType(TZorPositionAnchorSideEnum aValue);
    // Exact comparison; stLeft when no word matches.
    static TZorPositionAnchorSideEnum TypeFromLngString(const QString& aValue);
    // Clears the list and adds the words of the set's members in member order.
    static void FillStrings(QStringList& aStrings, TZorPositionAnchorSideSet aSides);
    // For left, right, top, bottom: aSide is the opposite side; false otherwise.
    static bool IsOppositSide(TZorPositionAnchorSideEnum aSelf, TZorPositionAnchorSideEnum aSide);
    static TZorPositionAnchorSideEnum OppositSide(TZorPositionAnchorSideEnum aSourceSide);
    static bool IsSameSide(TZorPositionAnchorSideEnum aSelf, TZorPositionAnchorSideEnum aSide)
    {
        return aSelf == aSide;
    }
    static bool IsHorizontal(TZorPositionAnchorSideEnum aValue);
    static bool IsVertical(TZorPositionAnchorSideEnum aValue);
    // aSides equals one of the array's sets.
    static bool SideSetInArray(TZorPositionAnchorSideSet aSides,
                               const QList<TZorPositionAnchorSideSet>& aArray);
};

struct TZorPositionArithmeticEnumHelper {
    static int IntegerFromType(TZorPositionArithmeticEnum aValue);
    static TZorPositionArithmeticEnum TypeFromInteger(int aValue); // else ctPlus
    static TZorPositionArithmeticEnum Swap(TZorPositionArithmeticEnum aSelf);
};

struct TZorPositionSourceTypeEnumHelper {
    static int IntegerFromType(TZorPositionSourceTypeEnum aValue);
    static TZorPositionSourceTypeEnum TypeFromInteger(int aValue); // else vsValue
};
