/*
 * Keeps rules that tie a lens code, three coating slots and a colour code, each of which may hold
 * a '*' pattern, to a Lieferbarkeit value and to address validity data, and keeps the list that
 * holds, sorts, filters and checks them. A rule stores numbers, not texts: each number indexes a
 * CombinationCodeTable. A rule inside a list uses the list's shared table; a rule outside a list
 * uses the fixed table, or a table of its own once it names another code. The field setters call
 * Changed, which re-sorts the parent list unless re-sorting is switched off by a KombiResortScope,
 * by the enable stack or while XML is read. FillKombiErrorInfoToItems runs three passes that
 * attach code, system-exclusion and product-group messages to the rules. KombinationsListeOfRoot
 * forwards edits to the root's list when there is one.
 */
#include "catalogue_rules/rm2/combination_rules.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/text_compare.h"
#include "base/xml/xml_parser.h"
#include "model/addresses/addresses.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/edv_codes.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The full wildcard of a six-wide field. GlasIsWildCard and BeschFullWildCardMenge look for
// exactly this text, while a partial pattern such as "AB****" only counts as "has a '*'". The code
// table gives it a fixed number, which ClearData uses as the default of the lens and coating
// fields.
const QString kAllCodesText = u"******"_s;
const QString kAllColoursText = u"***"_s;

// Codes compare ignoring the case of A-Z only.
bool SameText(const QString& aA, const QString& aB)
{
    return SameTextAscii(aA, aB);
}

bool CodesMatch(const QString& aCode1, const QString& aCode2)
{
    // Two codes match only when EdvCodeMismatchPos, given '*' as the wildcard character, returns
    // 0. Rules can therefore hold patterns and still be matched against concrete order codes.
    return EdvCodeMismatchPos(aCode1, aCode2, u'*') == 0;
}

bool IsPlainCode(const QString& aCode)
{
    // A plain code names exactly one lens, coating or colour, so only plain codes are looked up in
    // the lens list or the coating service. For example "  " (blank) and "AB**" are not plain,
    // while "AB12" is.
    return !TrimBlanks(aCode).isEmpty() && !aCode.contains(u'*');
}

Tvyn6DataGlasliste* LensList(const Tvyn6Dataobject* aRoot)
{
    return aRoot != nullptr ? aRoot->Glasliste() : nullptr;
}

Tvyn6DataGlas* LensOfCode(const Tvyn6Dataobject* aRoot, const QString& aCode)
{
    Tvyn6DataGlasliste* lenses = LensList(aRoot);
    // The lens is looked up by its EDV code number 1. This gives nullptr without a root, without a
    // lens list, or when no lens has the code.
    return lenses != nullptr ? lenses->GlasObjectByEdvCode(aCode, 1) : nullptr;
}

// The coatings looked up once per check.
class CoatingCache {
public:
    // Used by one error check: each coating code is asked of the coating service once, even when
    // many rules name it. A missing coating is cached as an empty optional, so it is not asked for
    // again either.
    explicit CoatingCache(const Tvyn6Dataobject* aRoot) : fRoot(aRoot) {}
    const CoatingRuleRecord* Find(const QString& aCode)
    {
        if (fRoot == nullptr)
            return nullptr;
        // The key is case-folded, so "ab1" and "AB1" share one cache entry and one lookup.
        const QString key = aCode.toCaseFolded();
        auto it = fCache.find(key);
        // On a miss the service result is stored. On a hit, CheckCacheHit is given the cached
        // value together with a way to recompute it.
        if (it == fCache.end())
            it = fCache.insert(key, fRoot->Services().Coatings->BeschichtungFuerKombination(aCode));
        else
            CheckCacheHit("coatings of a rule check", *it,
                          [&] { return fRoot->Services().Coatings->BeschichtungFuerKombination(aCode); });
        // The returned pointer points into the cache's stored value. nullptr means the coating
        // service had no record for the code.
        return it->has_value() ? &it->value() : nullptr;
    }

private:
    const Tvyn6Dataobject* fRoot;
    QHash<QString, std::optional<CoatingRuleRecord>> fCache;
};

} // namespace

// ---------------------------------------------------------------------------
// Shared features

QStringList vynxGemeinsameEigenschaften(const Tvyn6DataGlas& aGlas, const CoatingRuleRecord& aBeschichtung)
{
    // Tests seven features that both the lens and the coating have, and adds the name of each
    // shared one, in this fixed order. An empty result means the two share nothing. The error
    // check reports a non-empty result as a system exclusion.
    QStringList result;
    if (aGlas.Entspiegelung != etkeine && aBeschichtung.Entspiegelung)
        result.append(u"Entspiegelung"_s);
    if (aGlas.Phototrop && aBeschichtung.Phototrop)
        result.append(u"Phototrop"_s);
    if (aGlas.Hart != hasNein && aBeschichtung.Hart)
        result.append(u"Hart"_s);
    if (aGlas.Clean != clsNein && aBeschichtung.Clean)
        result.append(u"Clean"_s);
    if (aGlas.UV && aBeschichtung.UV)
        result.append(u"UV"_s);
    if (aGlas.Verspiegelt && aBeschichtung.Verspiegelung)
        result.append(u"Verspiegelung"_s);
    if (aGlas.AbweichendeDM == admInklusive && aBeschichtung.AbweichenderDurchmesser)
        result.append(u"abweichender Durchmesser"_s);
    return result;
}

// Returns true only when both the lens and the coating exist and share no feature. A missing lens
// or coating gives false with an empty list. Shared features also give false, and the list then
// holds their names; for example, both photochromic gives false with ["Phototrop"].
bool vynxGemeinsameEigenschaften(const Tvyn6Dataobject& aRoot, const QString& aGlasEdv, const QString& aBeschEdv,
                                 QStringList& aEigenschaften)
{
    aEigenschaften.clear();
    const Tvyn6DataGlas* lens = LensOfCode(&aRoot, aGlasEdv);
    const std::optional<CoatingRuleRecord> coating =
        aRoot.Services().Coatings->BeschichtungFuerKombination(aBeschEdv);
    if (lens == nullptr || !coating)
        return false;
    aEigenschaften = vynxGemeinsameEigenschaften(*lens, *coating);
    return aEigenschaften.isEmpty();
}

// ---------------------------------------------------------------------------
// CombinationCodeTable

CombinationCodeTable::CombinationCodeTable()
{
    Reset();
}

CombinationCodeTable::~CombinationCodeTable() = default;

void CombinationCodeTable::Reset()
{
    // Every code is dropped. The numbers rules held before are meaningless after this, so Reset is
    // only used where no rule still refers to the table.
    fChunks.clear();
    fNumbers.clear();
    fCount = 0;
    fAllAscii = true;
    // The null text and the empty text each get an entry of their own. Find hands out kNull and
    // kEmpty for them without consulting fNumbers, so these two entries are reached only through
    // those constants.
    Append(QString());
    Append(u""_s);
    // The two wildcards are registered by text, so Intern and Find return their fixed numbers.
    // Every table, the fixed one included, starts with the same four reserved entries.
    fNumbers.insert(kAllCodesText, Append(kAllCodesText));
    fNumbers.insert(kAllColoursText, Append(kAllColoursText));
}

quint32 CombinationCodeTable::Append(const QString& aCode)
{
    // fCount & kChunkMask is the slot inside the last chunk. When it is 0, either no chunk exists
    // yet or the last one is full, so a new chunk is allocated. Strings in existing chunks never
    // move, so references handed out by Code, and the pointers from Slots, survive later appends.
    if ((fCount & kChunkMask) == 0)
        fChunks.push_back(std::make_unique<QString[]>(kChunkSize));
    fChunks.back()[fCount & kChunkMask] = aCode;
    // Once a non-ASCII code has been added, the flag stays false until Reset, because codes are
    // never removed. SortedOrder takes its fast path only while the flag is true.
    if (fAllAscii)
        fAllAscii = std::all_of(aCode.cbegin(), aCode.cend(), [](QChar aChar) { return aChar.unicode() < 0x80; });
    // The number is the position before the increment. The first code appended after clear() gets
    // 0, the next 1, and so on.
    return fCount++;
}

std::optional<quint32> CombinationCodeTable::Find(const QString& aCode) const
{
    // Empty texts never reach the hash. A null QString gives kNull and a non-null empty one gives
    // kEmpty, which keeps the two apart, as the XML reader needs.
    if (aCode.isEmpty())
        return aCode.isNull() ? kNull : kEmpty;
    const auto known = fNumbers.constFind(aCode);
    if (known != fNumbers.cend())
        return known.value();
    // The lookup is by exact, case-sensitive text, so "ab1" and "AB1" get two different numbers.
    // Only the comparisons made elsewhere ignore case.
    return std::nullopt;
}

quint32 CombinationCodeTable::Intern(const QString& aCode)
{
    if (const std::optional<quint32> known = Find(aCode))
        return *known;
    // Only unknown codes are appended, so each distinct text occupies exactly one number in the
    // table.
    const quint32 number = Append(aCode);
    // The key is the table's own stored copy of the code, not the caller's string.
    fNumbers.insert(Code(number), number);
    return number;
}

const CombinationCodeTable& CombinationCodeTable::Fixed()
{
    // Built once on first use and never changed. It holds only the reserved entries, and since it
    // is const nothing can be interned into it. SetCode therefore only uses Find on it.
    static const CombinationCodeTable fixed;
    return fixed;
}

// ---------------------------------------------------------------------------
// Tvyn6DataRm2Kombination

Tvyn6DataRm2Kombination::Tvyn6DataRm2Kombination(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                 bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fInList(dynamic_cast<Tvyn6DataKombinationsListe*>(aParent) != nullptr)
{
    // Keeps the per-rule footprint small. Texts live in the code tables and the rarely used parts
    // sit behind one pointer.
    static_assert(sizeof(Tvyn6DataRm2Kombination) <= 88, "a model holds thousands of rules");
}

struct Tvyn6DataRm2Kombination::AddressValidity {
    // Codes is declared before Helper, so it is constructed first and the address handed to Helper
    // is already valid. The struct lives on the heap, so that address stays the same for as long
    // as the rule keeps it.
    explicit AddressValidity(Tvyn6Dataobject* aRoot) : Helper(aRoot, &Codes) {}
    TStringList Codes;
    Tvyn6DataAdressGueltigkeitHelper Helper;
};

struct Tvyn6DataRm2Kombination::Parts {
    // All three parts are created on first need, so a rule without address data, error info or
    // codes of its own carries only one empty pointer.
    std::unique_ptr<AddressValidity> Validity;
    std::unique_ptr<KombiErrorInfoLists> ErrorInfo;
    std::unique_ptr<CombinationCodeTable> OwnCodes;
};

Tvyn6DataRm2Kombination::~Tvyn6DataRm2Kombination() = default;

Tvyn6DataRm2Kombination::Parts& Tvyn6DataRm2Kombination::EnsureParts() const
{
    if (!fParts)
        fParts = std::make_unique<Parts>();
    return *fParts;
}

const CombinationCodeTable& Tvyn6DataRm2Kombination::OwnCodeTable() const
{
    // Without an own table the fixed one answers. This is enough for rules outside a list that
    // name only the null text, the empty text or the wildcards.
    return fParts && fParts->OwnCodes ? *fParts->OwnCodes : CombinationCodeTable::Fixed();
}

Tvyn6DataRm2Kombination::AddressValidity& Tvyn6DataRm2Kombination::Validity() const
{
    Parts& parts = EnsureParts();
    // Created on first access with the root the rule has at that moment. ReRoot later rebuilds the
    // helper against the new root.
    if (!parts.Validity)
        parts.Validity = std::make_unique<AddressValidity>(Rootvyn6Dataobject());
    return *parts.Validity;
}

Tvyn6DataAdressGueltigkeitHelper* Tvyn6DataRm2Kombination::AdressGueltigkeit() const
{
    return &Validity().Helper;
}

TStringList& Tvyn6DataRm2Kombination::UngueltigeAdressenEdvCodes()
{
    return Validity().Codes;
}

bool Tvyn6DataRm2Kombination::HasInvalidAddresses() const
{
    // Answers without creating any parts, so const queries never allocate.
    return fParts && fParts->Validity && fParts->Validity->Codes.Count() > 0;
}

Tvyn6DataKombinationsListe* Tvyn6DataRm2Kombination::ParentKombinationsListe() const
{
    // fInList was fixed in the constructor by testing the parent's type, so this needs no cast
    // check of its own.
    return fInList ? static_cast<Tvyn6DataKombinationsListe*>(Parent()) : nullptr;
}

void Tvyn6DataRm2Kombination::Changed()
{
    // Resort(false) respects the list's enable flag. While a scope, the enable stack or XML
    // reading has switched re-sorting off, a change only updates the field.
    if (Tvyn6DataKombinationsListe* list = ParentKombinationsListe())
        list->Resort(false);
}

void Tvyn6DataRm2Kombination::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"LB"_s, vyn6LieferbarkeitIndexFromTyp(fLieferbarkeit), false);
    WriteXmlElement(aStream, u"GE"_s, GlasEDVCode(), true, true);
    WriteXmlElement(aStream, u"B1E"_s, Besch1EDVCode(), true, false);
    WriteXmlElement(aStream, u"B2E"_s, Besch2EDVCode(), true, false);
    WriteXmlElement(aStream, u"B3E"_s, Besch3EDVCode(), true, false);
    WriteXmlElement(aStream, u"FBE"_s, FarbeEdvCode(), true, false);
    // UAE is written even when no validity data exist, and then as an empty text. Reading it back
    // sets the invalid address codes through AdressGueltigkeit, which creates the validity part.
    const bool validity = fParts && fParts->Validity;
    WriteXmlElement(aStream, u"UAE"_s, validity ? fParts->Validity->Helper.UngueltigeAdressenEdvCodes() : QString(),
                    true, true);
}

void Tvyn6DataRm2Kombination::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                          const QString& aElement, const QString& aValue,
                                          const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // The value part, if the element has one, follows and overwrites the null through the setter.
    // GE and LB get no such reset, so an empty GE element keeps whatever lens code the rule had.
    // kNull is valid in any table because every table reserves it.
    if (PartType == ptStartTag) {
        // An empty element gives an empty slot; a missing one keeps the default.
        // (QString::clear makes the null text.)
        if (vynxSameTag(aElement, "B1E"_L1))
            fCode[kBesch1] = CombinationCodeTable::kNull;
        else if (vynxSameTag(aElement, "B2E"_L1))
            fCode[kBesch1 + 1] = CombinationCodeTable::kNull;
        else if (vynxSameTag(aElement, "B3E"_L1))
            fCode[kBesch1 + 2] = CombinationCodeTable::kNull;
        else if (vynxSameTag(aElement, "FBE"_L1))
            fCode[kFarbe] = CombinationCodeTable::kNull;
        return;
    }
    // Only value parts carry field contents. Other part types that reach this point are ignored.
    if (!vynxIsValuePart(PartType))
        return;
    // A value that is not a number gives index 0 before it is turned into a Lieferbarkeit.
    if (vynxSameTag(aElement, "LB"_L1))
        SetLieferbarkeit(vyn6LieferbarkeitTypFromIndex(StrToIntOrZero(aValue)));
    else if (vynxSameTag(aElement, "GE"_L1))
        SetGlasEDVCode(aValue);
    else if (vynxSameTag(aElement, "B1E"_L1))
        SetBeschEdvCode(1, aValue);
    else if (vynxSameTag(aElement, "B2E"_L1))
        SetBeschEdvCode(2, aValue);
    else if (vynxSameTag(aElement, "B3E"_L1))
        SetBeschEdvCode(3, aValue);
    else if (vynxSameTag(aElement, "FBE"_L1))
        SetFarbeEdvCode(aValue);
    else if (vynxSameTag(aElement, "UAE"_L1))
        AdressGueltigkeit()->SetUngueltigeAdressenEdvCodes(aValue);
}

QString Tvyn6DataRm2Kombination::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // The name argument is replaced by the combination label. The prefix also carries the lens
    // code, the Lieferbarkeit text and the three coating names, each asked for with the code shown
    // for wildcards, and the names are joined without separators.
    return TCustomVynxObject::ProtokollPrefix(aKind,
                                              LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Kombi) + u" "_s)
           + GlasEDVCode() + u" "_s + LieferbarkeitStr() + u" "_s + Besch1Name(true) + Besch2Name(true)
           + Besch3Name(true);
}

void Tvyn6DataRm2Kombination::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Lens and coating slots become the full wildcard and the colour becomes the colour wildcard.
    // These are reserved numbers, so they are valid whichever table the rule uses.
    fCode = {CombinationCodeTable::kAllCodes, CombinationCodeTable::kAllCodes, CombinationCodeTable::kAllCodes,
             CombinationCodeTable::kAllCodes, CombinationCodeTable::kAllColours};
    fLieferbarkeit = koNichtLieferbar;
    fMarkiert = false;
    // Only the invalid address codes are emptied; the parts themselves stay allocated.
    if (fParts && fParts->Validity)
        fParts->Validity->Codes.Clear();
    // This may free the error lists again, so cleared rules usually return to holding no error
    // info.
    ClearKombiErrorInfo();
}

void Tvyn6DataRm2Kombination::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    TCustomVynxObject::FillErrorInfoToStrings(aErrorInfo);
    // Only the code, system-exclusion and product-group lists are printed. ZwangszuschlagTest
    // entries are not part of this text.
    for (const TKombiErrorInfoList* list :
         {&KombiErrorInfo().CodeError, &KombiErrorInfo().SystemausschlussTest,
          &KombiErrorInfo().ProduktgruppenausschlussTest})
        for (const TKombiErrorInfo& entry : list->Items)
            aErrorInfo.Add(KombiErrorInfoAsText(entry));
}

void Tvyn6DataRm2Kombination::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    TCustomVynxObject::ReRoot(aNewRoot, aOldRoot);
    // The helper is rebuilt rather than patched, keeping its pointer to the same Codes list while
    // it takes the new root.
    if (fParts && fParts->Validity)
        fParts->Validity->Helper = Tvyn6DataAdressGueltigkeitHelper(aNewRoot, &fParts->Validity->Codes);
}

Tvyn6DataRm2KombinationRec Tvyn6DataRm2Kombination::AsRm2KombinationRec() const
{
    return Tvyn6DataRm2KombinationRec::Create(fLieferbarkeit, GlasEDVCode(), Besch1EDVCode(), Besch2EDVCode(),
                                              Besch3EDVCode(), FarbeEdvCode());
}

void Tvyn6DataRm2Kombination::SetAsRm2KombinationRec(const Tvyn6DataRm2KombinationRec& aValue)
{
    // Each setter calls Changed, so a rule inside a list can re-sort up to six times here unless a
    // resort scope holds it off. SetData avoids this by writing the fields through SetCode.
    SetLieferbarkeit(aValue.Lieferbarkeit);
    SetGlasEDVCode(aValue.GlasCode);
    SetBeschEdvCode(1, aValue.Besch1Code);
    SetBeschEdvCode(2, aValue.Besch2Code);
    SetBeschEdvCode(3, aValue.Besch3Code);
    SetFarbeEdvCode(aValue.FarbeCode);
}

// ---- fields ----

void Tvyn6DataRm2Kombination::SetCode(int aField, const QString& aValue)
{
    // Inside a list the code always goes into the list's shared table. This keeps every CodeNumber
    // of an in-list rule a valid index for the ranks that SortedOrder builds.
    if (Tvyn6DataKombinationsListe* list = ParentKombinationsListe()) {
        fCode[size_t(aField)] = list->Codes().Intern(aValue);
        return;
    }
    // Outside a list the rule keeps a table of its own once it names a code
    // other than the fixed ones.
    if (!(fParts && fParts->OwnCodes))
        if (const std::optional<quint32> fixed = CombinationCodeTable::Fixed().Find(aValue)) {
            fCode[size_t(aField)] = *fixed;
            return;
        }
    // Reached once the rule has its own table, or when the code is not one of the fixed ones. For
    // example, "AB12" outside a list creates the own table, and a later "******" is then found in
    // that table under the same reserved number.
    Parts& parts = EnsureParts();
    if (!parts.OwnCodes)
        parts.OwnCodes = std::make_unique<CombinationCodeTable>();
    fCode[size_t(aField)] = parts.OwnCodes->Intern(aValue);
}

void Tvyn6DataRm2Kombination::SetGlasEDVCode(const QString& aValue)
{
    SetCode(kGlas, aValue);
    Changed();
}

void Tvyn6DataRm2Kombination::SetLieferbarkeit(Tvyn6Lieferbarkeit aValue)
{
    fLieferbarkeit = aValue;
    Changed();
}

void Tvyn6DataRm2Kombination::SetFarbeEdvCode(const QString& aValue)
{
    SetCode(kFarbe, aValue);
    Changed();
}

int Tvyn6DataRm2Kombination::SlotField(int aIndex, const QString& aRoutine)
{
    // Coating slots are numbered 1 to 3. Any other index raises the index error with the caller's
    // routine name, so no array outside the three slots is touched.
    if (aIndex < 1 || aIndex > 3)
        RaiseIndexOutOfRange(aIndex, aRoutine, u"aIndex"_s);
    // Turns a slot number into a field: slot 1 gives kBesch1 and slot 3 gives kBesch1 + 2.
    return kBesch1 + aIndex - 1;
}

std::array<const QString*, 3> Tvyn6DataRm2Kombination::Slots() const
{
    // The pointers point into the chunks of the rule's table. They stay valid while the table
    // grows, but not across a Reset of that table.
    const CombinationCodeTable& table = CodeTable();
    return {&table.Code(fCode[kBesch1]), &table.Code(fCode[kBesch1 + 1]), &table.Code(fCode[kBesch1 + 2])};
}

QString Tvyn6DataRm2Kombination::GetBeschEdvCode(int aIndex) const
{
    return CodeAt(SlotField(aIndex, u"Tvyn6DataRm2Kombination.GetBeschEdvCode"_s));
}

void Tvyn6DataRm2Kombination::SetBeschEdvCode(int aIndex, const QString& aValue)
{
    SetCode(SlotField(aIndex, u"Tvyn6DataRm2Kombination.SetBeschEdvCode"_s), aValue);
    Changed();
}

QString Tvyn6DataRm2Kombination::LieferbarkeitStr() const
{
    return vyn6LieferbarkeitNameFromTyp(fLieferbarkeit);
}

void Tvyn6DataRm2Kombination::SetLieferbarkeitStr(const QString& aValue)
{
    SetLieferbarkeit(vyn6LieferbarkeitTypFromName(aValue));
}

QString Tvyn6DataRm2Kombination::SortString() const
{
    // Built in one text: the list sorts thousands of rules by it.
    const auto appendFixed = [](QString& aKey, const QString& aCode, qsizetype aWidth) {
        // Each field is cut or padded with blanks to its width, so fields line up. For example
        // lens "AB1" with index 2, slots "X", "", "******" and colour "R" give "AB1   2X
        // ******R  ", and a code "ABCDEFG" contributes "ABCDEF".
        const qsizetype n = std::min(aCode.size(), aWidth);
        aKey.append(QStringView(aCode).first(n));
        for (qsizetype i = n; i < aWidth; ++i)
            aKey.append(u' ');
    };
    // A single digit keeps the later fields at fixed positions. An index outside 0 to 9 is written
    // in full, which shifts the fields after it, and that is why SortedOrder's fast path demands
    // all-digit indexes.
    const int lieferbarkeit = vyn6LieferbarkeitIndexFromTyp(fLieferbarkeit);
    QString key;
    // 6 for the lens, 2 for a possibly two-character index, 3 × 6 for the coating slots and 3 for
    // the colour.
    key.reserve(6 + 2 + 3 * 6 + 3);
    appendFixed(key, GlasEDVCode(), 6);
    if (lieferbarkeit >= 0 && lieferbarkeit <= 9)
        key.append(QChar(u'0' + lieferbarkeit));
    else
        key.append(QString::number(lieferbarkeit));
    for (const QString* slot : Slots())
        appendFixed(key, *slot, 6);
    appendFixed(key, FarbeEdvCode(), 3);
    return key;
}

void Tvyn6DataRm2Kombination::SetData(const QString& aGlasEdv, Tvyn6Lieferbarkeit aLieferbarkeit,
                                      const QString& aBesch1EDVCode, const QString& aBesch2EDVCode,
                                      const QString& aBesch3EDVCode, const QString& aFarbeEdvCode,
                                      const QString& aGueltigeAdressnCodeSubcode)
{
    // The fields are written through SetCode, not the setters, so no single field triggers
    // Changed. The address codes are set last; this always creates the rule's validity part.
    auto apply = [&] {
        SetCode(kGlas, aGlasEdv);
        fLieferbarkeit = aLieferbarkeit;
        SetCode(kBesch1, aBesch1EDVCode);
        SetCode(kBesch1 + 1, aBesch2EDVCode);
        SetCode(kBesch1 + 2, aBesch3EDVCode);
        SetCode(kFarbe, aFarbeEdvCode);
        AdressGueltigkeit()->SetGueltigeAdressenEdvCodes(aGueltigeAdressnCodeSubcode);
    };
    // Inside a list the scope holds re-sorting off while the six fields and the addresses change.
    if (Tvyn6DataKombinationsListe* list = ParentKombinationsListe()) {
        KombiResortScope scope(*list, false);
        apply();
    } else {
        apply();
    }
}

void Tvyn6DataRm2Kombination::SetData(const QString& aGlasEdv, const QString& aLieferbarkeit,
                                      const QString& aBesch1EDVCode, const QString& aBesch2EDVCode,
                                      const QString& aBesch3EDVCode, const QString& aFarbeEdvCode,
                                      const QString& aGueltigeAdressnCodeSubcode)
{
    // The Lieferbarkeit is given by name and converted before the typed overload runs.
    SetData(aGlasEdv, vyn6LieferbarkeitTypFromName(aLieferbarkeit), aBesch1EDVCode, aBesch2EDVCode, aBesch3EDVCode,
            aFarbeEdvCode, aGueltigeAdressnCodeSubcode);
}

// ---- display names ----

QString Tvyn6DataRm2Kombination::GlasName(bool aEdvCodeBeiWildCard) const
{
    // A blank lens code is reported with the "no lens" text before any lookup, so it is never
    // shown as a wildcard.
    if (TrimBlanks(GlasEDVCode()).isEmpty())
        return vyn6KombiBezeichnungKeinGlas();
    // Only the exact full wildcard gives the "all lenses" text. Partial patterns fall through to
    // the code text below.
    if (GlasIsWildCard())
        return vyn6KombiBezeichnungAlleGlaeser();
    // Codes with '*' skip the lookup, so only plain codes get the lens's long name.
    QString name;
    if (!GlasEDVCode().contains(u'*'))
        if (const Tvyn6DataGlas* lens = LensOfCode(Rootvyn6Dataobject(), GlasEDVCode()))
            name = lens->GlasBezeichnungLang1();
    // Without a found name the code is shown in parentheses only on request; otherwise the result
    // stays empty.
    if (name.isEmpty() && aEdvCodeBeiWildCard)
        name = vyn6KombiBezeichnungWildcard() + u" ("_s + GlasEDVCode() + u")"_s;
    return name;
}

QString Tvyn6DataRm2Kombination::BeschName(int aIndex, bool aEdvCodeBeiWildCard) const
{
    const QString& code = CodeAt(SlotField(aIndex, u"Tvyn6DataRm2Kombination.BeschName"_s));
    QString name;
    // The name is asked for only for plain codes and only when a root exists. GlasCodeFilterText
    // then gets the code, this name (possibly empty) and the flag.
    if (IsPlainCode(code) && Rootvyn6Dataobject() != nullptr)
        name = Rootvyn6Dataobject()->Services().Coatings->BeschichtungsNameByEdvCode(code);
    return GlasCodeFilterText(code, name, aEdvCodeBeiWildCard);
}

QString Tvyn6DataRm2Kombination::FarbeName(bool aEdvCodeBeiWildCard) const
{
    QString name;
    // Colours follow the same rule as coatings: only plain codes are looked up, and
    // FarbCodeFilterText builds the final text.
    if (IsPlainCode(FarbeEdvCode()) && Rootvyn6Dataobject() != nullptr)
        name = Rootvyn6Dataobject()->Services().Coatings->FarbFarbnamenFromFarbEdvCode(FarbeEdvCode());
    return FarbCodeFilterText(FarbeEdvCode(), name, aEdvCodeBeiWildCard);
}

// ---- wildcards and slots ----

bool Tvyn6DataRm2Kombination::GlasIsWildCard() const
{
    // Only the exact full wildcard counts; "AB****" is not a lens wildcard here.
    return SameText(GlasEDVCode(), kAllCodesText);
}

bool Tvyn6DataRm2Kombination::FarbeIsWildCard() const
{
    // Compared exactly with the three-asterisk colour wildcard.
    return FarbeEdvCode() == kAllColoursText;
}

int Tvyn6DataRm2Kombination::BeschWildCardMenge() const
{
    // Counts every slot with any '*', partial patterns included. For slots "******", "AB**" and
    // "C1" this gives 2, while BeschFullWildCardMenge gives 1.
    int result = 0;
    for (const QString* slot : Slots())
        if (slot->contains(u'*'))
            ++result;
    return result;
}

int Tvyn6DataRm2Kombination::BeschFullWildCardMenge() const
{
    int result = 0;
    for (const QString* slot : Slots())
        if (*slot == kAllCodesText)
            ++result;
    return result;
}

QString Tvyn6DataRm2Kombination::FirstBeschEdvOhneWildcard() const
{
    // An empty slot has no '*', so it can be the result. For slots "AB**", "" and "C1" the empty
    // text is returned, not "C1". A null text means that every slot holds a '*'.
    for (const QString* slot : Slots())
        if (!slot->contains(u'*'))
            return *slot;
    return QString();
}

QString Tvyn6DataRm2Kombination::FirstBeschEdvOhneFullWildcard() const
{
    // Any slot that is not exactly the full wildcard qualifies, including empty slots and partial
    // patterns.
    for (const QString* slot : Slots())
        if (*slot != kAllCodesText)
            return *slot;
    return QString();
}

int Tvyn6DataRm2Kombination::LeerEdvCount() const
{
    // Null, empty and blank-only slots all count as empty, because trailing blanks are trimmed
    // first.
    int result = 0;
    for (const QString* slot : Slots())
        if (TrimRightBlanks(*slot).isEmpty())
            ++result;
    return result;
}

bool Tvyn6DataRm2Kombination::MatchOK(const QStringList& aBeschEdv, const QString& aFarbeEdv) const
{
    // The tested codes, each once (case ignored).
    QStringList tested;
    // Repeated order codes are dropped, ignoring A-Z case, so ["AB1", "ab1"] counts as one
    // coating.
    for (const QString& code : aBeschEdv)
        if (std::none_of(tested.cbegin(), tested.cend(), [&](const QString& aSeen) { return SameText(aSeen, code); }))
            tested.append(code);

    // More distinct coatings than the non-empty slots take.
    const int empty = LeerEdvCount();
    // The non-empty slots number 3 - empty. With one empty slot at most two distinct coatings fit,
    // with two at most one, and with three none. With no empty slot the count is not limited.
    if ((empty == 1 && tested.size() > 2) || (empty == 2 && tested.size() > 1) || (empty == 3 && !tested.isEmpty()))
        return false;

    // The empty slots count as the last ones and are satisfied from the start.
    const std::array<const QString*, 3> slotCodes = Slots();
    // Each of the first 3 - empty slots needs some tested code that CodesMatch accepts. One code
    // may satisfy several slots, and tested codes that match no slot do not fail the rule.
    for (int i = 0; i < 3; ++i) {
        // For example slots "AB1", "CD2", "" with tested codes "AB1", "CD2" give empty = 1, so
        // only slots 0 and 1 are checked and both find their code.
        if (i >= 3 - empty)
            continue;
        const QString& slot = *slotCodes[i];
        if (std::none_of(tested.cbegin(), tested.cend(), [&](const QString& aCode) { return CodesMatch(slot, aCode); }))
            return false;
    }
    // The colour must match as well. A rule with the colour wildcard accepts whatever CodesMatch
    // lets through for the order's colour.
    return CodesMatch(FarbeEdvCode(), aFarbeEdv);
}

bool Tvyn6DataRm2Kombination::MatchOK(const TStringList& aBeschEdv, const QString& aFarbeEdv) const
{
    return MatchOK(aBeschEdv.ToQStringList(), aFarbeEdv);
}

QString Tvyn6DataRm2Kombination::BeschEdvCodeToTabString() const
{
    // Slots with a '*' are left out. Empty slots have no '*' and are collected, and the dupIgnore
    // list keeps each repeated code once.
    TStringList codes(true, dupIgnore);
    for (const QString* slot : Slots())
        if (!slot->contains(u'*'))
            codes.Add(*slot);
    // Any empty entries at the front are dropped. The list is then padded to three entries, so the
    // colour always lands after the third tab.
    QStringList entries = codes.ToQStringList();
    while (!entries.isEmpty() && entries.first().isEmpty())
        entries.removeFirst();
    while (entries.size() < 3)
        entries.append(QString());
    QString result;
    for (const QString& entry : entries)
        result += entry + u"\t"_s;
    // For example entries "AB1", "", "" and colour "R" give "AB1\t\t\tR". A colour with a '*' is
    // left out, and the trailing tabs are then chopped, leaving "AB1".
    if (!FarbeEdvCode().contains(u'*'))
        result += FarbeEdvCode();
    while (result.endsWith(u'\t'))
        result.chop(1);
    return result;
}

bool Tvyn6DataRm2Kombination::ContainsBeschEdvCode(const QString& aBeschEdvCode) const
{
    const std::array<const QString*, 3> codes = Slots();
    // A plain comparison ignoring A-Z case, with no pattern matching: "******" only matches
    // itself, and a rule with "AB**" does not contain "AB12".
    return SameText(*codes[0], aBeschEdvCode) || SameText(*codes[1], aBeschEdvCode)
           || SameText(*codes[2], aBeschEdvCode);
}

void Tvyn6DataRm2Kombination::ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    // Every slot holding the old code is changed, and each change goes through the setter and so
    // through Changed.
    for (int i = 1; i <= 3; ++i)
        if (SameText(GetBeschEdvCode(i), aAltEdv))
            SetBeschEdvCode(i, aNeuEdv);
}

bool Tvyn6DataRm2Kombination::ContainsSearchtextInBesch(const QString& aSearchtext) const
{
    // A blank search text accepts every rule.
    if (TrimBlanks(aSearchtext).isEmpty())
        return true;
    // The codes and the names (without codes for wildcards) of all three slots and of the colour
    // are searched together.
    QStringList texts;
    for (int i = 1; i <= 3; ++i) {
        texts.append(GetBeschEdvCode(i));
        texts.append(BeschName(i, false));
    }
    texts.append(FarbeEdvCode());
    texts.append(FarbeName(false));
    return AnyContainsAllWords(texts, aSearchtext);
}

QString Tvyn6DataRm2Kombination::GlasEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer,
                                                                    TBezeichnung123Order aStufenweiseAbwaerts) const
{
    // Blank or wildcard codes are returned unchanged, since they name no single lens.
    if (!IsPlainCode(GlasEDVCode()))
        return GlasEDVCode();
    // A plain code that no lens has is also returned as it is.
    const Tvyn6DataGlas* lens = LensOfCode(Rootvyn6Dataobject(), GlasEDVCode());
    return lens != nullptr ? lens->EdvCode123(aBezeichnungsnummer, aStufenweiseAbwaerts) : GlasEDVCode();
}

QString Tvyn6DataRm2Kombination::BeschEDVCodeByBezeichnungsnummer123(int aIndex, int aBezeichnungsnummer,
                                                                     TBezeichnung123Order aStufenweiseAbwaerts) const
{
    const QString code = GetBeschEdvCode(aIndex);
    // As for the lens: only a plain code with a root present is translated by the coating service.
    if (!IsPlainCode(code) || Rootvyn6Dataobject() == nullptr)
        return code;
    return Rootvyn6Dataobject()->Services().Coatings->BeschichtungsEdvCode123(code, aBezeichnungsnummer,
                                                                             aStufenweiseAbwaerts);
}

QString Tvyn6DataRm2Kombination::FarbEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer,
                                                                    TBezeichnung123Order aStufenweiseAbwaerts) const
{
    // Colours are translated the same way; everything else is returned unchanged.
    if (!IsPlainCode(FarbeEdvCode()) || Rootvyn6Dataobject() == nullptr)
        return FarbeEdvCode();
    return Rootvyn6Dataobject()->Services().Coatings->FarbEdvCode123(FarbeEdvCode(), aBezeichnungsnummer,
                                                                    aStufenweiseAbwaerts);
}

// ---- addresses ----

bool Tvyn6DataRm2Kombination::IsAdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand,
                                                          bool aCheckGlasBeschZurAdresseLieferbar) const
{
    // The listed invalid addresses are consulted only when there are some.
    if (HasInvalidAddresses()) {
        // With invalid addresses present, an empty address key is accepted at once, even when the
        // availability check below was requested.
        if (aAdresseCodeSubcodeLand.isEmpty())
            return true;
        // A listed address makes the rule invalid for it, whatever the flag says.
        if (fParts->Validity->Codes.IndexOf(aAdresseCodeSubcodeLand) >= 0)
            return false;
    }
    // Without the flag, only the invalid-address list decides. The list filters call it this way.
    if (!aCheckGlasBeschZurAdresseLieferbar)
        return true;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Without a root, or with an address key that names no address, the rule is not valid.
    Tvyn6DataAdresse* address =
        root != nullptr ? root->Adressliste()->AdresseObjectByEdvCodeSubcodeLand(aAdresseCodeSubcodeLand) : nullptr;
    if (address == nullptr)
        return false;
    // A plain lens code must be deliverable to the address and must also exist in the lens list.
    // Blank and wildcard lens codes skip both tests.
    if (IsPlainCode(GlasEDVCode())
        && (!address->LieferbareGlaeserMitExportgruppenUpdate()->IsGlasEdvCodeLieferbar(GlasEDVCode())
            || LensOfCode(root, GlasEDVCode()) == nullptr))
        return false;
    // Each plain coating must be deliverable to the address and known to the coating service.
    // Empty and wildcard slots are not tested.
    for (const QString* slot : Slots()) {
        if (!IsPlainCode(*slot))
            continue;
        if (!address->LieferbareBeschichtungenMitExportgruppenupdate()->IsBeschichtungsEdvCodeLieferbar(*slot)
            || !root->Services().Coatings->BeschichtungFuerKombination(*slot))
            return false;
    }
    return true;
}

// ---- error info ----

QString Tvyn6DataRm2Kombination::KombiErrorInfoAsText(const TKombiErrorInfo& aKombiErrorInfo) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // An entry with an address that is found is prefixed with the manufacturer subname and " -> ".
    // Otherwise only the message is shown.
    if (!aKombiErrorInfo.Adresse.IsEmpty() && root != nullptr)
        if (const Tvyn6DataAdresse* address = root->Adressliste()->AdresseObjectByAdressCode(aKombiErrorInfo.Adresse))
            return address->HerstellerSubname() + u" -> "_s + aKombiErrorInfo.ErrorInfo;
    return aKombiErrorInfo.ErrorInfo;
}

QString Tvyn6DataRm2Kombination::KombiErrorInfoAsText() const
{
    // Joins the base object's error info and the three printed lists with ". ".
    TStringList lines;
    FillErrorInfoToStrings(lines);
    return lines.ToQStringList().join(u". "_s);
}

void Tvyn6DataRm2Kombination::ClearKombiErrorInfo()
{
    // Without a parts block or without error info nothing is allocated just to be cleared.
    if (fParts && fParts->ErrorInfo) {
        std::unique_ptr<KombiErrorInfoLists>& info = fParts->ErrorInfo;
        info->CodeError.Clear();
        info->SystemausschlussTest.Clear();
        info->ProduktgruppenausschlussTest.Clear();
        // The lists object is freed only when ZwangszuschlagTest is empty too, because that list
        // is never cleared here.
        if (info->ZwangszuschlagTest.Items.isEmpty())
            info.reset();
    }
}

Tvyn6DataRm2Kombination::KombiErrorInfoLists& Tvyn6DataRm2Kombination::KombiErrorInfo()
{
    // The writing accessor creates the parts and the lists on first use.
    Parts& parts = EnsureParts();
    if (!parts.ErrorInfo)
        parts.ErrorInfo = std::make_unique<KombiErrorInfoLists>();
    return *parts.ErrorInfo;
}

const Tvyn6DataRm2Kombination::KombiErrorInfoLists& Tvyn6DataRm2Kombination::KombiErrorInfo() const
{
    // The reading accessor never allocates: rules without error info share one static empty set of
    // lists.
    static const KombiErrorInfoLists kNone;
    return fParts && fParts->ErrorInfo ? *fParts->ErrorInfo : kNone;
}

// ---------------------------------------------------------------------------
// Tvyn6DataKombinationsListe

Tvyn6DataKombinationsListe::Tvyn6DataKombinationsListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataRm2Kombination>(aRootvyn6Dataobject, aParent)
{
}

Tvyn6DataKombinationsListe::~Tvyn6DataKombinationsListe()
{
    // The rules' setters must not re-sort a list that is going away.
    FEnableResort = false;
    // Clearing runs the rules' teardown while re-sorting is already off.
    Clear();
}

TCustomVynxObject* Tvyn6DataKombinationsListe::AddItem()
{
    // The list is passed as parent, so the new rule sees itself as in a list and interns into
    // FCodes. It gets an object id only when a root exists.
    return AppendItem(
        vynxCreate<Tvyn6DataRm2Kombination>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

void Tvyn6DataKombinationsListe::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                             const QString& aElement, const QString& aValue,
                                             const QString& AttribName, const QString& AttribValue)
{
    // Switched off on every parser call, so no rule field read from the file re-sorts the list.
    FEnableResort = false;
    // Checked before the base call, which handles the same part.
    const bool ownEnd = PartType == ptEndTag && vynxSameTag(aElement, xmlTagName());
    TVynxObjectListOf<Tvyn6DataRm2Kombination>::xmlScanline(Sender, PartType, aElementPath, aElement, aValue,
                                                           AttribName, AttribValue);
    // At the list's own end tag re-sorting is switched on again, which sorts the whole list once.
    if (ownEnd)
        SetEnableResort(true);
}

void Tvyn6DataKombinationsListe::ClearData(bool InitData)
{
    TVynxObjectListOf<Tvyn6DataRm2Kombination>::ClearData(InitData);
    // Re-sorting is switched back on, so a later load or edit starts unlocked.
    FEnableResort = true;
    // No rule is left to name a code.
    FCodes.Reset();
}

void Tvyn6DataKombinationsListe::SetEnableResort(bool aValue)
{
    FEnableResort = aValue;
    // Switching on sorts at once, so changes made while it was off are taken into account.
    if (aValue)
        Resort(false);
}

void Tvyn6DataKombinationsListe::PushEnableResort(bool aValue)
{
    // The previous value is saved, so nested pushes and pops restore each level in turn.
    FEnableResortStack.push_back(FEnableResort);
    SetEnableResort(aValue);
}

void Tvyn6DataKombinationsListe::PopEnableResort()
{
    // A pop without a matching push raises an exception instead of guessing a value.
    if (FEnableResortStack.empty())
        RaiseKvException(u"Tvyn6DataKombinationsListe.PopEnableResort"_s, u"Stack ist leer"_s);
    const bool value = FEnableResortStack.back();
    FEnableResortStack.pop_back();
    // Restoring true sorts at once through SetEnableResort.
    SetEnableResort(value);
}

void Tvyn6DataKombinationsListe::Resort(bool doTempEnableResort)
{
    // The flag can be overridden for one call with doTempEnableResort. An empty list needs no
    // work.
    if ((!FEnableResort && !doTempEnableResort) || Count() == 0)
        return;
    // Only the order of the items changes; the rules themselves stay the same objects.
    ReorderItems(SortedOrder());
}

std::vector<int> Tvyn6DataKombinationsListe::SortedOrder() const
{
    // The order starts as the current one, and both sorts are stable, so rules with equal keys
    // keep their present order.
    const int count = Count();
    std::vector<int> order(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    // The fast path needs every Lieferbarkeit index to be one digit, because only then does
    // SortString hold it in one fixed-width character.
    const bool digits = [&] {
        for (int i = 0; i < count; ++i) {
            const int lieferbarkeit = vyn6LieferbarkeitIndexFromTyp(Items(i)->Lieferbarkeit());
            if (lieferbarkeit < 0 || lieferbarkeit > 9)
                return false;
        }
        return true;
    }();
    // Both paths order the rules the same way: lens, Lieferbarkeit, the three slots in slot order,
    // then colour.
    if (FCodes.AllAscii() && digits) {
        // The sort key is made of fields of fixed width (each code cut or
        // padded with blanks, the deliverability one digit): comparing keys
        // compares field after field. With codes of ASCII letters only, a
        // field compares code by code after lower-casing A-Z, as the
        // comparison without case would; so each code of the table gets its
        // rank among the codes at widths 6 and 3, and the rules sort by
        // their fields' ranks.
        const quint32 codes = FCodes.Count();
        // Ranks are computed per table entry, not per rule. Each entry is ranked once per width,
        // and rules then compare small integers.
        const auto ranks = [&](qsizetype aWidth) {
            std::vector<std::array<char16_t, 6>> keys(codes);
            for (quint32 n = 0; n < codes; ++n) {
                const QString& code = FCodes.Code(n);
                std::array<char16_t, 6>& key = keys[n];
                // Padding with blanks reproduces SortString's field. Blank (U+0020) is below the
                // letters and digits, so "ab1" sorts before "ab1x" here just as "ab1   " sorts
                // before "ab1x  ".
                key.fill(u' ');
                for (qsizetype i = 0; i < std::min(code.size(), aWidth); ++i) {
                    const char16_t c = code[i].unicode();
                    // Only A-Z are lowered, which matches the case handling the fast path relies
                    // on. The ASCII check guarantees no other letters occur.
                    key[size_t(i)] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
                }
            }
            // byKey lists the table numbers in key order.
            std::vector<quint32> byKey(codes);
            for (quint32 n = 0; n < codes; ++n)
                byKey[n] = n;
            // The array comparison is lexicographic, which equals comparing the fixed-width field.
            std::sort(byKey.begin(), byKey.end(), [&](quint32 aA, quint32 aB) { return keys[aA] < keys[aB]; });
            std::vector<quint32> rank(codes, 0);
            quint32 next = 0;
            // Dense ranks: equal keys share a rank and the rank grows only when the key changes.
            // At width 3, "RED1" and "red" both become "red" and get the same colour rank.
            for (size_t i = 0; i < byKey.size(); ++i) {
                if (i > 0 && keys[byKey[i]] != keys[byKey[i - 1]])
                    ++next;
                rank[byKey[i]] = next;
            }
            return rank;
        };
        // Colour fields are three wide and all others six, so every table entry gets a rank at
        // each width.
        const std::vector<quint32> rank6 = ranks(6);
        const std::vector<quint32> rank3 = ranks(3);
        // A rule's key has six parts in SortString's field order, with the Lieferbarkeit index in
        // the second place.
        std::vector<std::array<quint32, 6>> keys(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const Tvyn6DataRm2Kombination* rule = Items(i);
            const auto code = [rule](int aField) { return rule->CodeNumber(aField); };
            // CodeNumber must be an index of FCodes; SetCode ensures this for every rule whose
            // parent is this list.
            keys[size_t(i)] = {rank6[code(Tvyn6DataRm2Kombination::kGlas)],
                               quint32(vyn6LieferbarkeitIndexFromTyp(rule->Lieferbarkeit())),
                               rank6[code(Tvyn6DataRm2Kombination::kBesch1)],
                               rank6[code(Tvyn6DataRm2Kombination::kBesch1 + 1)],
                               rank6[code(Tvyn6DataRm2Kombination::kBesch1 + 2)],
                               rank3[code(Tvyn6DataRm2Kombination::kFarbe)]};
        }
        // The arrays compare part by part, just as the string keys compare field by field.
        std::stable_sort(order.begin(), order.end(),
                         [&](int aA, int aB) { return keys[size_t(aA)] < keys[size_t(aB)]; });
        return order;
    }
    // Other codes: the whole key, compared without case.
    std::vector<QString> keys(static_cast<size_t>(count));
    // The keys are built once per rule, not once per comparison.
    for (int i = 0; i < count; ++i)
        keys[size_t(i)] = Items(i)->SortString();
    // Used when a code has non-ASCII characters or a Lieferbarkeit index is not one digit.
    std::stable_sort(order.begin(), order.end(), [&](int aA, int aB) {
        return CompareTextUnicode(keys[size_t(aA)], keys[size_t(aB)]) < 0;
    });
    return order;
}

void Tvyn6DataKombinationsListe::MarkChanged()
{
    // Without a root there is nothing to flag.
    if (Rootvyn6Dataobject() != nullptr)
        Rootvyn6Dataobject()->SetDataChanged(true);
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::Rule(const CombinationRuleView* aView) const
{
    // Only rules that belong to this list are returned. Foreign views and views of another type
    // give nullptr, so the deleting methods ignore them.
    auto* rule = dynamic_cast<const Tvyn6DataRm2Kombination*>(aView);
    // The cast drops const only for a rule found among the list's own items.
    return rule != nullptr && IndexOf(rule) >= 0 ? const_cast<Tvyn6DataRm2Kombination*>(rule) : nullptr;
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::AddKombination()
{
    // The new rule is sorted in at once and the root is flagged changed.
    auto* rule = static_cast<Tvyn6DataRm2Kombination*>(AddItem());
    Resort(false);
    MarkChanged();
    return rule;
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::SetKombi(const QString& aGlasEdv, const QString& aBesch1Edv,
                                                              const QString& aBesch2Edv, const QString& aBesch3Edv,
                                                              const QString& aFarbeEdvCode,
                                                              Tvyn6Lieferbarkeit aLieferbarkeit)
{
    // Each setter below calls Changed, and the scope holds off those re-sorts while the new rule
    // is filled.
    KombiResortScope scope(*this, false);
    Tvyn6DataRm2Kombination* rule = AddKombination();
    rule->SetGlasEDVCode(aGlasEdv);
    rule->SetBeschEdvCode(1, aBesch1Edv);
    rule->SetBeschEdvCode(2, aBesch2Edv);
    rule->SetBeschEdvCode(3, aBesch3Edv);
    rule->SetFarbeEdvCode(aFarbeEdvCode);
    rule->SetLieferbarkeit(aLieferbarkeit);
    return rule;
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::SetKombiAndAdresse(
    const QString& aGlasEdv, const QString& aBesch1Edv, const QString& aBesch2Edv, const QString& aBesch3Edv,
    const QString& aFarbeEdvCode, Tvyn6Lieferbarkeit aLieferbarkeit, const QString& aAdresseEdvCodeSubcodeLand)
{
    // The lookup ignores the Lieferbarkeit, so an existing rule keeps its own value and only gains
    // the address.
    Tvyn6DataRm2Kombination* rule = GetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode);
    if (rule == nullptr) {
        rule = SetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode, aLieferbarkeit);
        // A new rule first loses every valid address, so after the add below the given address is
        // its only one.
        rule->AdressGueltigkeit()->RemoveAllGuetigeAdressen();
        // Sorted again here, because SetKombi's scope has already ended.
        Resort(false);
    }
    // Runs for both a found and a new rule.
    rule->AdressGueltigkeit()->AddGueltigeAdressenEdvCode(aAdresseEdvCodeSubcodeLand);
    return rule;
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::GetKombi(const QString& aGlasEdv, const QString& aBesch1Edv,
                                                              const QString& aBesch2Edv, const QString& aBesch3Edv,
                                                              const QString& aFarbeEdvCode) const
{
    // The three slots are compared in any order: as sorted, case-folded sets.
    auto folded = [](QStringList aCodes) {
        for (QString& code : aCodes)
            code = code.toCaseFolded();
        aCodes.sort();
        return aCodes;
    };
    // The slots match as a set of texts in any order. For example a rule with "B", "a", "" matches
    // the request "A", "", "b", since both fold and sort to "", "a", "b".
    const QStringList wanted = folded({aBesch1Edv, aBesch2Edv, aBesch3Edv});
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        // Lens and colour are compared ignoring A-Z case and the slots with full case folding. The
        // first match in list order wins, and wildcards only match themselves.
        if (SameText(rule->GlasEDVCode(), aGlasEdv) && SameText(rule->FarbeEdvCode(), aFarbeEdvCode)
            && folded({rule->Besch1EDVCode(), rule->Besch2EDVCode(), rule->Besch3EDVCode()}) == wanted)
            return rule;
    }
    return nullptr;
}

void Tvyn6DataKombinationsListe::DelKombi(const QString& aGlasEdv, const QString& aBesch1Edv,
                                          const QString& aBesch2Edv, const QString& aBesch3Edv,
                                          const QString& aFarbeEdvCode)
{
    // Each pass starts from the front again. A found rule always belongs to this list, so each
    // pass removes one rule and the loop ends.
    while (Tvyn6DataRm2Kombination* rule = GetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode))
        DelKombi(rule);
}

void Tvyn6DataKombinationsListe::DelKombi(const Tvyn6DataRm2Kombination* aKombi)
{
    Tvyn6DataRm2Kombination* rule = Rule(aKombi);
    if (rule == nullptr)
        return;
    // Removing a rule keeps the others in order, so no re-sort follows.
    Remove(rule);
    MarkChanged();
}

void Tvyn6DataKombinationsListe::DelKombi(const Tvyn6DataKombinationsListeSimple& aList)
{
    // Views that are not rules of this list are passed on as nullptr, which deletes nothing.
    for (const CombinationRuleView* view : aList)
        DelKombi(Rule(view));
}

void Tvyn6DataKombinationsListe::DelKombiGlas(const QString& aGlasEdv)
{
    // Empty codes and patterns are refused, so a wildcard cannot delete a whole group of rules.
    if (aGlasEdv.isEmpty() || aGlasEdv.contains(u'*'))
        return;
    bool deleted = false;
    // Walking backwards keeps the indexes of the rules not yet visited valid after each Delete.
    for (int i = Count() - 1; i >= 0; --i)
        if (SameText(Items(i)->GlasEDVCode(), aGlasEdv)) {
            Delete(i);
            deleted = true;
        }
    // Flagged once, and only when something was deleted.
    if (deleted)
        MarkChanged();
}

void Tvyn6DataKombinationsListe::DelKombiBesch(const QString& aBeschEdv)
{
    if (aBeschEdv.isEmpty() || aBeschEdv.contains(u'*'))
        return;
    // Rules naming the code in any slot go, and each deletion flags the root.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->ContainsBeschEdvCode(aBeschEdv)) {
            Delete(i);
            MarkChanged();
        }
}

// ---- renames and copies ----

void Tvyn6DataKombinationsListe::ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    // Codes that differ only in A-Z case count as the same, so a case-only rename does nothing.
    if (SameText(altEdv, NeuEdv))
        return;
    // Every changed rule calls Changed, and the scope holds off those re-sorts for the whole loop.
    KombiResortScope scope(*this, false);
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GlasEDVCode(), altEdv))
            Items(i)->SetGlasEDVCode(NeuEdv);
}

void Tvyn6DataKombinationsListe::ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (SameText(altEdv, NeuEdv))
        return;
    KombiResortScope scope(*this, false);
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeBeschEDVCode(altEdv, NeuEdv);
}

void Tvyn6DataKombinationsListe::ChangeFarbEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (SameText(altEdv, NeuEdv))
        return;
    KombiResortScope scope(*this, false);
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->FarbeEdvCode(), altEdv))
            Items(i)->SetFarbeEdvCode(NeuEdv);
}

void Tvyn6DataKombinationsListe::GlasKombiKopieren(const QString& aGlasEdvAlt, const QString& aGlasEdvNeu)
{
    // The sources are collected before anything is added. The copies therefore cannot be found and
    // copied again, even when the new code equals the old one ignoring case.
    QList<const Tvyn6DataRm2Kombination*> rules;
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GlasEDVCode(), aGlasEdvAlt))
            rules.append(Items(i));
    // The copying itself is shared with the overloads that receive ready-made lists.
    GlasKombiKopieren(rules, aGlasEdvNeu);
}

void Tvyn6DataKombinationsListe::GlasKombiKopieren(const QList<const Tvyn6DataRm2Kombination*>& aKombiArray,
                                                   const QString& aGlasEdvNeu)
{
    KombiResortScope scope(*this, false);
    for (const Tvyn6DataRm2Kombination* source : aKombiArray) {
        // Null entries in a given array are skipped.
        if (source == nullptr)
            continue;
        Tvyn6DataRm2Kombination* copy = AddKombination();
        // The copy takes everything Assign copies from the source, and then only its lens code is
        // replaced.
        copy->Assign(*source);
        copy->SetGlasEDVCode(aGlasEdvNeu);
        // Lens copies get the current time as their edit date.
        copy->SetEditDate(NowDateTime());
    }
}

void Tvyn6DataKombinationsListe::GlasKombiKopieren(const Tvyn6DataKombinationsListeSimple& aKombiList,
                                                   const QString& aGlasEdvNeu)
{
    QList<const Tvyn6DataRm2Kombination*> rules;
    for (const CombinationRuleView* view : aKombiList)
        if (auto* rule = dynamic_cast<const Tvyn6DataRm2Kombination*>(view))
            rules.append(rule);
    GlasKombiKopieren(rules, aGlasEdvNeu);
}

void Tvyn6DataKombinationsListe::BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu)
{
    // Collected first, so the copies added below are not visited while the list grows.
    QList<const Tvyn6DataRm2Kombination*> rules;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ContainsBeschEdvCode(aEdvAlt))
            rules.append(Items(i));
    // Unlike the lens copy, no edit date is set on these copies.
    KombiResortScope scope(*this, false);
    for (const Tvyn6DataRm2Kombination* source : rules) {
        Tvyn6DataRm2Kombination* copy = AddKombination();
        copy->Assign(*source);
        // Every slot holding the old code gets the new one in the copy; the source keeps it.
        copy->ChangeBeschEDVCode(aEdvAlt, aEdvNeu);
    }
}

void Tvyn6DataKombinationsListe::ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode)
{
    // Both codes are required; an empty old or new code leaves every rule as it is.
    if (aOldCode.isEmpty() || aNewCode.isEmpty())
        return;
    // AdressGueltigkeit creates the validity part of each rule that has none yet.
    for (int i = 0; i < Count(); ++i)
        Items(i)->AdressGueltigkeit()->ChangeAdressenEdvCodes(aOldCode, aNewCode);
}

// ---- selections ----

void Tvyn6DataKombinationsListe::FillKombiListAll(Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        aList.append(Items(i));
}

void Tvyn6DataKombinationsListe::FillKombiListFilter(const TvynxAdressCodeRec& aAdressCodeRec,
                                                     Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    // The address record is turned into the fixed-text key that the invalid-address lists hold.
    const QString key = aAdressCodeRec.AsFixedString();
    // The filter asks without the availability check, so only the rule's invalid-address list
    // decides.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsAdresseCodeSubcodeGueltig(key, false))
            aList.append(Items(i));
}

void Tvyn6DataKombinationsListe::FillKombiListFilterGlas(const QString& aGlasEdv,
                                                         const QString& aAdresseEdvCodeSubcodeLand,
                                                         Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    // The lock is taken before the loop and released by the guard below, also when the loop
    // throws.
    Tvyn6DataAdressliste* addresses = Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->Adressliste() : nullptr;
    if (addresses != nullptr)
        addresses->PushLieferbareGlaeserMitExportgruppenupdateLocked(aAdresseEdvCodeSubcodeLand, true);
    // The destructor pops the lock. An exception from the pop is swallowed, because a destructor
    // must not throw.
    struct Release {
        Tvyn6DataAdressliste* Addresses;
        QString Key;
        ~Release()
        {
            if (Addresses != nullptr)
                try {
                    Addresses->PopLieferbareGlaeserMitExportgruppenupdateLocked(Key);
                } catch (const Exception&) {
                    // The push found the same address; nothing to release otherwise.
                }
        }
    } release{addresses, aAdresseEdvCodeSubcodeLand};
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        // Lens codes are compared with CodesMatch, so rules whose lens field is a pattern can
        // match the asked lens.
        if (rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false)
            && CodesMatch(rule->GlasEDVCode(), aGlasEdv))
            aList.append(rule);
    }
}

void Tvyn6DataKombinationsListe::FillKombiListFilterGlasOhneWildCard(const QString& aGlasEdv,
                                                                     const QString& aAdresseEdvCodeSubcodeLand,
                                                                     Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        // An exact comparison ignoring A-Z case, so rules with wildcard lens codes are left out.
        if (rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false)
            && SameText(rule->GlasEDVCode(), aGlasEdv))
            aList.append(rule);
    }
}

void Tvyn6DataKombinationsListe::FillKombiListFilterBesch(const QString& aBeschEdv,
                                                          const QString& aAdresseEdvCodeSubcodeLand,
                                                          Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (!rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false))
            continue;
        for (int slot = 1; slot <= 3; ++slot) {
            const QString code = rule->GetBeschEdvCode(slot);
            // Slots holding the full wildcard are skipped, while partial patterns can still match
            // through CodesMatch.
            if (code != kAllCodesText && CodesMatch(code, aBeschEdv)) {
                aList.append(rule);
                break;
            }
        }
    }
}

void Tvyn6DataKombinationsListe::FillKombiListFilterNichtBenoetigtWegenProduktgruppen(
    const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand, Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    const Tvyn6DataGlas* lens = LensOfCode(Rootvyn6Dataobject(), aGlasEdv);
    // Without the lens there is no product-group data, and the list stays empty.
    if (lens == nullptr)
        return;
    TStringList coatings;
    lens->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(coatings);
    // Empty entries at the front are dropped, so an empty slot is not found through an empty first
    // entry of the coating list.
    while (coatings.Count() > 0 && coatings[0].isEmpty())
        coatings.Delete(0);
    TStringList colours;
    lens->FarbenNichtInGleicherProduktgruppeEdvCodesToStrings(colours);
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (!SameText(rule->GlasEDVCode(), aGlasEdv)
            || !rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false))
            continue;
        // A rule is kept when its colour or any of its three slots is named in the lens's
        // out-of-group lists.
        bool named = colours.IndexOf(rule->FarbeEdvCode()) >= 0;
        for (int slot = 1; slot <= 3 && !named; ++slot)
            named = coatings.IndexOf(rule->GetBeschEdvCode(slot)) >= 0;
        if (named)
            aList.append(rule);
    }
}

void Tvyn6DataKombinationsListe::FillKombiListFilterFehler(const QString& aAdresseEdvCodeSubcodeLand,
                                                           Tvyn6DataKombinationsListeSimple& aList)
{
    // The error info of every rule is recomputed first, which is why this filter is not const.
    FillKombiErrorInfoToItems();
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false) && rule->HasErrorInfo())
            aList.append(rule);
    }
}

QList<Tvyn6DataRm2KombinationRec> Tvyn6DataKombinationsListe::AsRm2KombinationRecArray(
    const TvynxAdressCodeRec& aAdressCodeRec) const
{
    Tvyn6DataKombinationsListeSimple rules;
    FillKombiListFilter(aAdressCodeRec, rules);
    return rules.AsRm2KombinationRecArray();
}

QList<Tvyn6DataRm2KombinationRec> Tvyn6DataKombinationsListe::AsRm2KombinationRecArray(
    const Tvyn6DataGlas& aLens, const TvynxAdressCodeRec& aAdressCodeRec) const
{
    Tvyn6DataKombinationsListeSimple rules;
    FillKombiListFilterGlas(aLens.GetEDVCode(1), aAdressCodeRec.AsFixedString(), rules);
    return rules.AsRm2KombinationRecArray();
}

QStringList Tvyn6DataKombinationsListe::UsedLensCodes() const
{
    QStringList result;
    QSet<QString> seen;
    for (int i = 0; i < Count(); ++i) {
        const QString& code = Items(i)->GlasEDVCode();
        // Wildcard or blank lens codes, and codes already seen, are skipped.
        if (!IsPlainCode(code) || seen.contains(code.toCaseFolded()))
            continue;
        seen.insert(code.toCaseFolded());
        result.append(code);
    }
    return result;
}

// ---- error info ----

void Tvyn6DataKombinationsListe::ClearAllKombiErrorInfo()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->ClearKombiErrorInfo();
}

void Tvyn6DataKombinationsListe::FillKombiErrorInfoToItems()
{
    Tvyn6DataKombinationsListeSimple all;
    FillKombiListAll(all);
    FillKombiErrorInfoToItems(all);
}

void Tvyn6DataKombinationsListe::FillKombiErrorInfoToItems(const Tvyn6DataKombinationsListeSimple& aKombinationsListeSimple)
{
    // Every rule of the list is cleared, including rules that are not in the given selection.
    ClearAllKombiErrorInfo();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    QList<Tvyn6DataRm2Kombination*> rules;
    // Only views that are rules of this list are checked.
    for (const CombinationRuleView* view : aKombinationsListeSimple)
        if (Tvyn6DataRm2Kombination* rule = Rule(view))
            rules.append(rule);
    // One cache serves the first two passes, so each coating code is asked of the service once.
    CoatingCache coatings(root);
    const TvynxAdressCodeRec noAddress;
    auto quoted = [](const QString& aCode) { return u"\""_s + aCode + u"\""_s; };

    // Missing codes.
    for (Tvyn6DataRm2Kombination* rule : rules) {
        const QString& lensCode = rule->GlasEDVCode();
        // An empty lens code has no '*', so it also reaches the lookup below.
        if (lensCode.isEmpty())
            rule->KombiErrorInfo().CodeError.Add(noAddress, u"Kein Glascode angegeben"_s);
        // Full and partial lens patterns skip the lookup; any other code that is not found is
        // reported.
        if (!lensCode.contains(u'*') && LensOfCode(root, lensCode) == nullptr)
            rule->KombiErrorInfo().CodeError.Add(noAddress, u"Glascode "_s + quoted(lensCode)
                                                             + u" nicht in Preisliste vorhanden"_s);
        for (int slot = 1; slot <= 3; ++slot) {
            const QString code = rule->GetBeschEdvCode(slot);
            // Only plain coating codes are checked, so empty slots and patterns never produce
            // messages.
            if (IsPlainCode(code) && coatings.Find(code) == nullptr)
                rule->KombiErrorInfo().CodeError.Add(noAddress, u"Zuschlagscode "_s + quoted(code)
                                                                 + u" nicht in Preisliste vorhanden"_s);
        }
        const QString& colour = rule->FarbeEdvCode();
        // Without a root every plain colour is reported as missing.
        if (IsPlainCode(colour) && (root == nullptr || !root->Services().Coatings->FarbeExists(colour)))
            rule->KombiErrorInfo().CodeError.Add(noAddress, u"Farbe "_s + quoted(colour)
                                                             + u" nicht in Preisliste vorhanden"_s);
    }

    // System exclusion: features that the lens and a named coating share.
    for (Tvyn6DataRm2Kombination* rule : rules) {
        const QString& lensCode = rule->GlasEDVCode();
        // Wildcard lens codes and lenses that are not found skip the system check.
        const Tvyn6DataGlas* lens = lensCode.contains(u'*') ? nullptr : LensOfCode(root, lensCode);
        if (lens == nullptr)
            continue;
        for (int slot = 1; slot <= 3; ++slot) {
            const QString code = rule->GetBeschEdvCode(slot);
            const CoatingRuleRecord* coating = IsPlainCode(code) ? coatings.Find(code) : nullptr;
            if (coating == nullptr)
                continue;
            // For example, when both the lens and a coating have the Phototrop feature, the
            // message lists "Phototrop" for that slot.
            const QStringList shared = vynxGemeinsameEigenschaften(*lens, *coating);
            if (!shared.isEmpty())
                rule->KombiErrorInfo().SystemausschlussTest.Add(
                    noAddress, u"Eintrag ungültig wegen Systemausschluß ("_s + shared.join(u", "_s) + u") -> Glas:"_s
                                   + lensCode + u" -> Zuschlag:"_s + code);
        }
    }

    // Product-group exclusion: coatings outside the lens's product groups.
    QHash<QString, QSet<QString>> outside;  // case-folded lens code -> case-folded coating codes
    // The lens list is walked once, and only lenses that some non-wildcard rule names are asked
    // for their out-of-group coatings.
    if (Tvyn6DataGlasliste* lenses = LensList(root)) {
        QSet<QString> lensCodes;
        for (const Tvyn6DataRm2Kombination* rule : rules)
            if (!rule->GlasEDVCode().contains(u'*'))
                lensCodes.insert(rule->GlasEDVCode().toCaseFolded());
        // The key is the lens's EDV code 1, case-folded to agree with the codes collected from the
        // rules.
        for (int i = 0; i < lenses->Count(); ++i) {
            const Tvyn6DataGlas* lens = lenses->Items(i);
            const QString key = lens->GlasEdvCode1().toCaseFolded();
            if (!lensCodes.contains(key))
                continue;
            TStringList codes;
            lens->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(codes);
            for (const QString& code : codes)
                outside[key].insert(code.toCaseFolded());
        }
    }
    // The rules are checked in the same order against the map built above.
    for (Tvyn6DataRm2Kombination* rule : rules) {
        const QString& lensCode = rule->GlasEDVCode();
        if (lensCode.contains(u'*'))
            continue;
        // A lens with no entry gives an empty set, so its rules get no product-group messages.
        const QSet<QString> codes = outside.value(lensCode.toCaseFolded());
        for (int slot = 1; slot <= 3; ++slot) {
            const QString code = rule->GetBeschEdvCode(slot);
            if (IsPlainCode(code) && codes.contains(code.toCaseFolded()))
                rule->KombiErrorInfo().ProduktgruppenausschlussTest.Add(
                    noAddress, u"Eintrag ungültig wegen Produktgruppenausschluss -> Glas:"_s + lensCode
                                   + u" -> Zuschlag:"_s + code);
        }
    }
}

// ---------------------------------------------------------------------------
// KombinationsListeOfRoot

Tvyn6DataKombinationsListe* KombinationsListeOfRoot::List() const
{
    // Without a root there is no list.
    return fRoot != nullptr ? fRoot->KombinationsListe() : nullptr;
}

void KombinationsListeOfRoot::ChangeGlasEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    // Each forwarder does nothing when the root has no list.
    if (Tvyn6DataKombinationsListe* list = List())
        list->ChangeGlasEDVCode(aAltEdv, aNeuEdv);
}

void KombinationsListeOfRoot::DelKombiGlas(const QString& aGlasEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->DelKombiGlas(aGlasEdv);
}

void KombinationsListeOfRoot::GlasKombiKopieren(const QString& aQuellGlasEdv, const QString& aZielGlasEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->GlasKombiKopieren(aQuellGlasEdv, aZielGlasEdv);
}

void KombinationsListeOfRoot::ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->ChangeBeschEDVCode(aAltEdv, aNeuEdv);
}

void KombinationsListeOfRoot::ChangeFarbEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->ChangeFarbEDVCode(aAltEdv, aNeuEdv);
}

void KombinationsListeOfRoot::DelKombiBesch(const QString& aBeschEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->DelKombiBesch(aBeschEdv);
}

void KombinationsListeOfRoot::BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->BeschichtungsKombiKopieren(aEdvAlt, aEdvNeu);
}
