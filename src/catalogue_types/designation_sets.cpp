/*
 * Stores designation texts per number, with number 1 kept inline and the others in a block made on
 * demand, and builds the long/short containers, the replacement rule and the search on that
 * storage. TBezeichnungData reads through the const index, so lookups and searches never create a
 * block. Clearing goes through Set, so emptying a number without a block does not make one either.
 * The combination key orders records by deliverability, then by blank-padded codes compared with
 * ASCII case folded.
 */
#include "catalogue_types/designation_sets.h"
#include "base/text_compare.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"

namespace {

// Designation numbers run 1..10; slot 0 of the text storage is skipped by every loop here except
// the one in operator==.
constexpr int kFirstNr = 1;
constexpr int kLastNr = 10;

bool ContainsText(const QString& aText, const QString& aSearchText, bool aWords)
{
    if (aWords)
        return ContainsAllWords(aText, aSearchText);
    return ContainsTextUnicode(aText, aSearchText);
}

// Padded on the right with blanks to 6 characters (longer codes unchanged).
QString PaddedCode(const QString& aCode)
{
    // leftJustified does not truncate by default, so a code longer than six characters stays as it
    // is, and "AB" and "AB  " both become the same six-column text.
    return aCode.leftJustified(6, u' ');
}

// Compares the padded codes by character codes with ASCII letters folded to
// upper case.
int CompareCodes(const QString& aA, const QString& aB)
{
    const int c = CompareTextAscii(PaddedCode(aA), PaddedCode(aB));
    // Maps any sign of the raw comparison to -1, 0 or 1, which the record's relational operators
    // test with == 1 and == -1.
    return (c > 0) - (c < 0);
}

} // namespace

bool vynxBezeichnungsNrIsValid(int aNumber)
{
    return kFirstNr <= aNumber && aNumber <= kLastNr;
}

void vynxCheckBezeichnungsNr(int aNumber, const QString& aRoutine)
{
    CheckIndexInRange(aNumber, kFirstNr, kLastNr, aRoutine);
}

// ---- TBezeichnungTexts ----

TBezeichnungTexts::TBezeichnungTexts(const TBezeichnungTexts& aOther)
    : fFirst(aOther.fFirst),
      fOthers(aOther.fOthers ? std::make_unique<std::array<QString, 10>>(*aOther.fOthers) : nullptr)
{
}

TBezeichnungTexts& TBezeichnungTexts::operator=(const TBezeichnungTexts& aOther)
{
    if (this != &aOther) {
        fFirst = aOther.fFirst;
        // The block is copied, not shared, so writing a number in one object never shows in the
        // other; a source without a block leaves this one without a block.
        fOthers = aOther.fOthers ? std::make_unique<std::array<QString, 10>>(*aOther.fOthers) : nullptr;
    }
    return *this;
}

void TBezeichnungTexts::Set(size_t aNr, const QString& aValue)
{
    // Writing an empty text to a number other than 1 while no block exists is dropped, since
    // reading that number already gives the empty text; any other write goes through the non-const
    // index and may create the block.
    if (aNr != 1 && !fOthers && aValue.isEmpty())
        return;
    (*this)[aNr] = aValue;
}

void TBezeichnungTexts::Clear()
{
    fFirst.clear();
    // Freeing the block, rather than emptying its texts, returns the object to the compact state
    // of a default-constructed one.
    fOthers.reset();
}

bool TBezeichnungTexts::operator==(const TBezeichnungTexts& aOther) const
{
    if (fFirst != aOther.fFirst)
        return false;
    // Numbers 0 and 2..10 are read through the const index, so an object without a block equals
    // one whose block holds only empty texts; number 1 was already compared above.
    for (size_t nr = 0; nr <= size_t(kLastNr); ++nr)
        if (nr != 1 && (*this)[nr] != aOther[nr])
            return false;
    return true;
}

const QString& TBezeichnungTexts::EmptyText()
{
    // A function-local static gives the const index one lasting empty string to return by
    // reference when no block exists.
    static const QString empty;
    return empty;
}

// ---- TBezeichnungData ----

void TBezeichnungData::Clear()
{
    Value.Clear();
}

void TBezeichnungData::ClearExceptIndex(const TBezeichnungsNrSet& aExceptIndexSet)
{
    // Uses Set, so clearing numbers of an object without a block allocates nothing.
    for (int nr = kFirstNr; nr <= kLastNr; ++nr)
        if (!aExceptIndexSet.Contains(nr))
            Value.Set(size_t(nr), QString());
}

bool TBezeichnungData::IsEmpty() const
{
    for (int nr = kFirstNr; nr <= kLastNr; ++nr)
        if (!Value[nr].isEmpty())
            return false;
    return true;
}

QString TBezeichnungData::Value123(int aBezeichnungsnummer,
                                   TBezeichnung123Order aStufenweiseAbwaerts) const
{
    if (!vynxBezeichnungsNrIsValid(aBezeichnungsnummer))
        return QString();
    int nr = aBezeichnungsnummer;
    // Walks down from the asked number to the first filled one, stopping at 1. With texts only at
    // 1 and 3, asking for 5 checks 5 and 4 and returns the text of 3. If all are empty, it returns
    // the text of 1, which may be empty.
    if (aStufenweiseAbwaerts == NextLowerAvialable) {
        while (nr > kFirstNr && Value[nr].isEmpty())
            --nr;
        return Value[nr];
    }
    // With No1, an empty text is replaced by number 1 directly, without looking at the numbers in
    // between.
    if (Value[nr].isEmpty())
        return Value[kFirstNr];
    return Value[nr];
}

bool TBezeichnungData::ContainsSearchText(const QString& aSearchText,
                                          bool aUseSpaceSeparatedSearchtext,
                                          const TBezeichnungsNrSet& aIndexToSearch) const
{
    // An empty search text matches even when the set of numbers to search is empty.
    if (aSearchText.isEmpty())
        return true;
    for (int nr = kFirstNr; nr <= kLastNr; ++nr)
        if (aIndexToSearch.Contains(nr)
            && ContainsText(Value[nr], aSearchText, aUseSpaceSeparatedSearchtext))
            return true;
    return false;
}

// ---- TBezeichnungDataLangKurz ----

void TBezeichnungDataLangKurz::Clear()
{
    for (TBezeichnungData& d : LangKurz)
        d.Clear();
}

void TBezeichnungDataLangKurz::ClearExceptIndex(const TBezeichnungsNrSet& aExceptIndexSet)
{
    for (TBezeichnungData& d : LangKurz)
        d.ClearExceptIndex(aExceptIndexSet);
}

bool TBezeichnungDataLangKurz::IsEmpty() const
{
    return LangKurz[blkLang].IsEmpty() && LangKurz[blkKurz].IsEmpty();
}

bool TBezeichnungDataLangKurz::ContainsSearchText(
    const QString& aSearchText, bool aUseSpaceSeparatedSearchtext,
    const TBezeichnungsNrSet& aIndexToSearch,
    const TBezeichnungLangKurzSet& aBezeichnungLangKurzSet) const
{
    // The empty search text matches before the form set is looked at, even if that set holds no
    // form.
    if (aSearchText.isEmpty())
        return true;
    for (TBezeichnungLangKurz form : {blkLang, blkKurz})
        if (aBezeichnungLangKurzSet.Contains(form)
            && LangKurz[form].ContainsSearchText(aSearchText, aUseSpaceSeparatedSearchtext,
                                                 aIndexToSearch))
            return true;
    return false;
}

// ---- TBezeichnungDataLangKurzSimple ----

void TBezeichnungDataLangKurzSimple::Clear()
{
    for (QString& s : LangKurz)
        s.clear();
}

bool TBezeichnungDataLangKurzSimple::IsEmpty() const
{
    return LangKurz[blkLang].isEmpty() && LangKurz[blkKurz].isEmpty();
}

// ---- Tvyn6DataRm2KombinationRec ----

Tvyn6DataRm2KombinationRec Tvyn6DataRm2KombinationRec::Create(
    Tvyn6Lieferbarkeit aLieferbarkeit, const QString& aGlasCode, const QString& aBesch1Code,
    const QString& aBesch2Code, const QString& aBesch3Code, const QString& aFarbeCode)
{
    Tvyn6DataRm2KombinationRec r;
    r.Lieferbarkeit = aLieferbarkeit;
    r.GlasCode = aGlasCode;
    r.Besch1Code = aBesch1Code;
    r.Besch2Code = aBesch2Code;
    r.Besch3Code = aBesch3Code;
    r.FarbeCode = aFarbeCode;
    return r;
}

int Tvyn6DataRm2KombinationRec::compare(const Tvyn6DataRm2KombinationRec& aValueA,
                                        const Tvyn6DataRm2KombinationRec& aValueB)
{
    // Deliverability decides first, by its enum order; the codes are compared only when it is
    // equal.
    if (aValueA.Lieferbarkeit != aValueB.Lieferbarkeit)
        return aValueA.Lieferbarkeit < aValueB.Lieferbarkeit ? -1 : 1;
    // All five code comparisons are evaluated before the loop; the first nonzero one, in the order
    // GlasCode, Besch1Code to Besch3Code, FarbeCode, decides.
    for (int c : {CompareCodes(aValueA.GlasCode, aValueB.GlasCode),
                  CompareCodes(aValueA.Besch1Code, aValueB.Besch1Code),
                  CompareCodes(aValueA.Besch2Code, aValueB.Besch2Code),
                  CompareCodes(aValueA.Besch3Code, aValueB.Besch3Code),
                  CompareCodes(aValueA.FarbeCode, aValueB.FarbeCode)})
        if (c != 0)
            return c;
    return 0;
}

bool Tvyn6DataRm2KombinationRec::SameValues(const Tvyn6DataRm2KombinationRec& aValueA,
                                            const Tvyn6DataRm2KombinationRec& aValueB)
{
    // Equality of the order, so codes that differ only by ASCII case or by trailing blanks within
    // six columns count as the same.
    return compare(aValueA, aValueB) == 0;
}

bool Tvyn6DataRm2KombinationRec::ContainsBeschCode(const QString& aBeschCode) const
{
    for (const QString* code : {&Besch1Code, &Besch2Code, &Besch3Code})
        if (CompareCodes(aBeschCode, *code) == 0)
            return true;
    return false;
}
