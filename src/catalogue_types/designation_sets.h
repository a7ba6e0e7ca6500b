#pragma once
// Designations and codes per designation number 1 to 10 (each number one
// naming scheme), in a long and a short form, with the fallback rule for an
// empty designation and the search; the key record of an RM2 combination
// rule; and the two-valued options that callers pass instead of Booleans.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/enum_set.h"

#include <QString>
#include <array>
#include <memory>

// A designation number, 1 to 10.
using TBezeichnungsNrValues = quint8;
// Members 1..10 (0 is never used).
using TBezeichnungsNrSet = TvynxEnumSet<int, 11>;

enum TBezeichnungLangKurz : quint8 { blkLang, blkKurz };
using TBezeichnungLangKurzSet = TvynxEnumSet<TBezeichnungLangKurz, 2>;

// How a missing designation is replaced.
enum TBezeichnung123Order : quint8 {
    No1,                 // the text of designation 1
    NextLowerAvialable,  // the next lower number that has a text
};

// 1 <= aNumber <= 10.
bool vynxBezeichnungsNrIsValid(int aNumber);
// Raises EkvArgumentOutOfRangeException (through CheckIndexInRange, 1..10)
// under aRoutine for another number.
void vynxCheckBezeichnungsNr(int aNumber, const QString& aRoutine);

// The texts of designation numbers 0 to 10 (0 is never used). Nearly every
// object carries only number 1, so the others live in a block of their own
// that is made when one of them is first written through the non-const
// index; reading a number without block gives the empty text.
class TBezeichnungTexts {
public:
    TBezeichnungTexts() = default;
    TBezeichnungTexts(const TBezeichnungTexts& aOther);
    TBezeichnungTexts& operator=(const TBezeichnungTexts& aOther);
    TBezeichnungTexts(TBezeichnungTexts&&) noexcept = default;
    TBezeichnungTexts& operator=(TBezeichnungTexts&&) noexcept = default;

    // aNr 0..10.
    const QString& operator[](size_t aNr) const
    {
        if (aNr == 1)
            return fFirst;
        return fOthers ? (*fOthers)[OtherSlot(aNr)] : EmptyText();
    }
    // Numbers other than 1 make the block.
    QString& operator[](size_t aNr)
    {
        if (aNr == 1)
            return fFirst;
        if (!fOthers)
            fOthers = std::make_unique<std::array<QString, 10>>();
        return (*fOthers)[OtherSlot(aNr)];
    }
    // Stores the text; an empty text for a number without block makes none.
    void Set(size_t aNr, const QString& aValue);
    // Every text empty, the block freed.
    void Clear();
    // Whether a number other than 1 may hold a text.
    bool HasOthers() const { return fOthers != nullptr; }

    bool operator==(const TBezeichnungTexts& aOther) const;

private:
    static size_t OtherSlot(size_t aNr) { return aNr == 0 ? 0 : aNr - 1; }
    static const QString& EmptyText();

    QString fFirst;
    std::unique_ptr<std::array<QString, 10>> fOthers;  // number 0, then 2..10
};

// Ten texts, indexed by designation number 1 to 10.
struct TBezeichnungData {
    TBezeichnungTexts Value;  // Value[1] .. Value[10]; Value[0] is unused

    void Clear();
    // Empties every text whose number is not in the set.
    void ClearExceptIndex(const TBezeichnungsNrSet& aExceptIndexSet);
    // All ten texts empty (a text of blanks counts as filled).
    bool IsEmpty() const;
    // The text of the number with the replacement rule; a number outside
    // 1..10 gives the empty text.
    QString Value123(int aBezeichnungsnummer, TBezeichnung123Order aStufenweiseAbwaerts) const;
    // Empty search: true. Otherwise true at the first chosen number whose text
    // contains the search text ignoring case (with the word flag: contains
    // every blank-separated word).
    bool ContainsSearchText(const QString& aSearchText, bool aUseSpaceSeparatedSearchtext,
                            const TBezeichnungsNrSet& aIndexToSearch) const;

    bool operator==(const TBezeichnungData&) const = default;
};

// One TBezeichnungData per form (long, short).
struct TBezeichnungDataLangKurz {
    std::array<TBezeichnungData, 2> LangKurz;

    void Clear();
    void ClearExceptIndex(const TBezeichnungsNrSet& aExceptIndexSet);
    bool IsEmpty() const;
    // Searches blkLang, then blkKurz, each only when in aBezeichnungLangKurzSet.
    bool ContainsSearchText(const QString& aSearchText, bool aUseSpaceSeparatedSearchtext,
                            const TBezeichnungsNrSet& aIndexToSearch,
                            const TBezeichnungLangKurzSet& aBezeichnungLangKurzSet) const;

    bool operator==(const TBezeichnungDataLangKurz&) const = default;
};

// One text per form.
struct TBezeichnungDataLangKurzSimple {
    std::array<QString, 2> LangKurz;

    void Clear();
    bool IsEmpty() const;

    bool operator==(const TBezeichnungDataLangKurzSimple&) const = default;
};

// Key of one RM2 combination rule. Ordered by deliverability, then by the
// codes (padded with blanks to 6, ASCII case ignored).
struct Tvyn6DataRm2KombinationRec {
    Tvyn6Lieferbarkeit Lieferbarkeit = koNichtLieferbar;
    QString GlasCode;
    QString Besch1Code;
    QString Besch2Code;
    QString Besch3Code;
    QString FarbeCode;

    static Tvyn6DataRm2KombinationRec Create(Tvyn6Lieferbarkeit aLieferbarkeit,
                                             const QString& aGlasCode, const QString& aBesch1Code,
                                             const QString& aBesch2Code, const QString& aBesch3Code,
                                             const QString& aFarbeCode);
    // -1, 0 or 1.
    static int compare(const Tvyn6DataRm2KombinationRec& aValueA,
                       const Tvyn6DataRm2KombinationRec& aValueB);
    static bool SameValues(const Tvyn6DataRm2KombinationRec& aValueA,
                           const Tvyn6DataRm2KombinationRec& aValueB);
    // The code equals one of the three coating codes (padded to 6, ASCII case
    // ignored; so the empty code matches an empty slot).
    bool ContainsBeschCode(const QString& aBeschCode) const;

    bool operator==(const Tvyn6DataRm2KombinationRec& aB) const { return compare(*this, aB) == 0; }
    bool operator!=(const Tvyn6DataRm2KombinationRec& aB) const { return compare(*this, aB) != 0; }
    bool operator>(const Tvyn6DataRm2KombinationRec& aB) const { return compare(*this, aB) == 1; }
    bool operator>=(const Tvyn6DataRm2KombinationRec& aB) const { return compare(*this, aB) != -1; }
    bool operator<(const Tvyn6DataRm2KombinationRec& aB) const { return compare(*this, aB) == -1; }
    bool operator<=(const Tvyn6DataRm2KombinationRec& aB) const { return compare(*this, aB) != 1; }
};

// Two-valued options (ja first).
enum class TKombinationenKopieren : quint8 { ja, nein };
enum class TLieferbarkeitKopieren : quint8 { ja, nein };
enum class TAddEinmehrstaerkenString : quint8 { ja, nein };
enum class TAddEmptyString : quint8 { ja, nein };
enum class TAddBezeichnungGlasvorgabe : quint8 { ja, nein };

inline bool TKombinationenKopierenAsBoolean(TKombinationenKopieren aValue)
{
    return aValue == TKombinationenKopieren::ja;
}
inline bool TLieferbarkeitKopierenAsBoolean(TLieferbarkeitKopieren aValue)
{
    return aValue == TLieferbarkeitKopieren::ja;
}
inline bool TAddEinmehrstaerkenStringAsBoolean(TAddEinmehrstaerkenString aValue)
{
    return aValue == TAddEinmehrstaerkenString::ja;
}
inline bool TAddEmptyStringAsBoolean(TAddEmptyString aValue)
{
    return aValue == TAddEmptyString::ja;
}
inline bool TAddBezeichnungGlasvorgabeAsBoolean(TAddBezeichnungGlasvorgabe aValue)
{
    return aValue == TAddBezeichnungGlasvorgabe::ja;
}
