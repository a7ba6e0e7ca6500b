/*
 * Implements the three deliverability sets. The lens and coating sets send every change through
 * ExcludedCodes, which keeps excluded codes either in the object's string set or, after
 * ExcludeAllExcept, as a shared set of codes minus a local set of delivered ones. Plain() moves
 * the shared part into the string set whenever a caller or the XML parser needs the whole string
 * set. Lists of deliverable codes or names come from the root's lens or coating services and stop
 * early when there is no root. The export-group set keeps the delivered ids themselves and reads
 * its own date and id before it passes the parser to its string set.
 */
#include "model/deliverability/deliverability_sets.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "base/xml/xml_procs.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/deliverability/export_groups.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The returned string set is owned by the caller, hangs under aParent, and writes aTag as its
// element with one aSubTag element per entry.
std::unique_ptr<Tvyn6DataStringDictionary> MakeSet(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent,
                                                   const QString& aTag, const QString& aSubTag)
{
    auto set = vynxCreate<Tvyn6DataStringDictionary>(aRoot, aParent, true);
    set->SetXmlTagname(aTag);
    set->SetXmlSubTagName(aSubTag);
    return set;
}

// Codes sorted (without regard to case) and without duplicates.
TStringList SortedUnique(const QStringList& aCodes)
{
    // True asks for a sorted list and dupIgnore drops a repeated code instead of adding it again,
    // so the result can be shorter than aCodes.
    TStringList sorted(true, dupIgnore);
    for (const QString& code : aCodes)
        sorted.Add(code);
    return sorted;
}

bool ContainsIgnoringCase(const QStringList& aList, const QString& aText)
{
    return aList.contains(aText, Qt::CaseInsensitive);
}

} // namespace

// ---------------------------------------------------------------------------
// ExcludedCodes

bool ExcludedCodes::Contains(const QString& aCode) const
{
    // A code counts as excluded when the string set holds it, or when the shared set holds it and
    // it has not been marked delivered.
    return fPlain.Exists(aCode) || SharedExcludes(aCode);
}

int ExcludedCodes::Count() const
{
    // fDelivered only ever holds codes of fShared, because ExcludeAllExcept filters it and Deliver
    // inserts only shared codes, so the difference counts the shared codes still excluded.
    // Example: 2 plain codes, 500 shared and 3 delivered give 2 + 497 = 499.
    return fPlain.Count() + (fShared ? int(fShared->size() - fDelivered.size()) : 0);
}

void ExcludedCodes::Exclude(const QString& aCode)
{
    // A shared code is excluded again by dropping its delivered mark, not by adding it to the
    // string set, so no code ends up in both places.
    if (fShared && fShared->contains(aCode)) {
        // Only this branch reports a lookup change here; the string-set branch leaves that to the
        // string set.
        fDelivered.remove(aCode);
        Changed();
    } else {
        fPlain.Add(aCode);
    }
}

void ExcludedCodes::Deliver(const QString& aCode)
{
    // Mirrors Exclude: a shared code gets a delivered mark and any other code is removed from the
    // string set.
    if (fShared && fShared->contains(aCode)) {
        fDelivered.insert(aCode);
        Changed();
    } else {
        fPlain.Delete(aCode);
    }
}

void ExcludedCodes::Clear()
{
    // Dropping the pointer releases only this object's share; other sets holding the same codes
    // keep theirs.
    fShared.reset();
    fDelivered.clear();
    fPlain.Clear();
}

void ExcludedCodes::ExcludeAllExcept(std::shared_ptr<const TextKeySet> aCodes, const TextKeySet& aDelivered)
{
    // Old string-set entries are dropped first, so only aCodes decides the result; a null aCodes
    // leaves nothing excluded.
    Clear();
    if (!aCodes)
        return;
    // Usually every delivered code is one of aCodes: the set is then shared,
    // not built again.
    const bool allShared = std::all_of(aDelivered.cbegin(), aDelivered.cend(),
                                       [&aCodes](const HashKeyText& aCode) { return aCodes->contains(aCode); });
    // The else branch keeps fDelivered a subset of fShared, which Count relies on. Example: aCodes
    // {A, B, C} and aDelivered {B, X} give fDelivered {B}, and Count is 2 (A and C).
    if (allShared)
        fDelivered = aDelivered;
    else
        for (const HashKeyText& code : aDelivered)
            if (aCodes->contains(code))
                fDelivered.insert(code);
    // aCodes is moved only after the lambda and the loop above have finished reading it.
    fShared = std::move(aCodes);
    // Clear does not report the change, so the whole replacement is reported once here.
    Changed();
}

QStringList ExcludedCodes::ToStringArray() const
{
    // Without a shared part the string set's own order is returned; otherwise the merged list is
    // sorted with QString's case-sensitive operator<.
    QStringList codes = fPlain.ToStringArray();
    if (!fShared)
        return codes;
    for (const HashKeyText& code : *fShared)
        if (!fDelivered.contains(code))
            codes.append(code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

void ExcludedCodes::WriteXmlFields(QIODevice& aStream) const
{
    // Without a shared part the string set already holds every excluded code and can write itself.
    if (!fShared) {
        fPlain.xmlWriteFields(aStream);
        return;
    }
    // As the string set writes itself, without filling it first.
    fPlain.TCustomVynxObject::xmlWriteFields(aStream);
    const QString subTag = fPlain.GetXmlSubTagName();
    // The entries come from ToStringArray, so both the plain and the shared excluded codes are
    // written, one sub-tag element each.
    for (const QString& code : ToStringArray())
        WriteXmlElement(aStream, subTag, code, true, true);
}

Tvyn6DataStringDictionary& ExcludedCodes::Plain() const
{
    if (fShared) {
        // std::exchange clears fShared before the loop, while the local copy keeps the codes alive
        // until it ends; from then on this object no longer shares and every excluded code is in
        // the string set.
        const std::shared_ptr<const TextKeySet> shared = std::exchange(fShared, nullptr);
        for (const HashKeyText& code : *shared)
            if (!fDelivered.contains(code))
                fPlain.Add(code);
        // The delivered marks referred to the shared set and mean nothing without it.
        fDelivered.clear();
    }
    return fPlain;
}

void ExcludedCodes::Changed() const
{
    // The change is reported against the root of the string set, which is the same root this
    // object belongs to.
    NoteLookupChange(fPlain.Rootvyn6Dataobject());
}

// ---------------------------------------------------------------------------
// Tvyn6DataLieferbareGlaeser

Tvyn6DataLieferbareGlaeser::Tvyn6DataLieferbareGlaeser(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                       ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, true),
      fvyn6StringsNichtLieferbarGlasEDVListe(MakeSet(aRootvyn6Dataobject, this, u"NLG"_s, u"EDV"_s)),
      fExcluded(*fvyn6StringsNichtLieferbarGlasEDVListe)
{
    // The string set, created before fExcluded because it is declared first, is bound to fExcluded
    // by reference, so those two member declarations must keep their order.
    Q_UNUSED(CreateObjectId);
}

QString Tvyn6DataLieferbareGlaeser::xmlTagName() const
{
    // The set takes its element name from its string set ("NLG"), so it writes no element of its
    // own.
    return fvyn6StringsNichtLieferbarGlasEDVListe->xmlTagName();
}

void Tvyn6DataLieferbareGlaeser::xmlWriteFields(QIODevice& aStream) const
{
    fExcluded.WriteXmlFields(aStream);
}

void Tvyn6DataLieferbareGlaeser::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // fExcluded is cleared before the string set so that any shared codes are dropped too, not
    // just the plain entries.
    fExcluded.Clear();
    fvyn6StringsNichtLieferbarGlasEDVListe->ClearData(InitData);
}

void Tvyn6DataLieferbareGlaeser::SetXmlparser(TkvXMLParser* akvXMLParser,
                                              ModelXmlNode* akvXMLParserUebergebenVon)
{
    // Plain() first moves any shared codes into the string set, so codes read from XML join the
    // full set and a code cannot be shared and plain at once; the base class never gets the
    // parser.
    fExcluded.Plain().SetXmlparser(akvXMLParser, akvXMLParserUebergebenVon);
}

bool Tvyn6DataLieferbareGlaeser::IsGlasEdvCodeLieferbar(const QString& aEdvCode) const
{
    return !fExcluded.Contains(aEdvCode);
}

int Tvyn6DataLieferbareGlaeser::NichtLieferbarCount() const
{
    return fExcluded.Count();
}

void Tvyn6DataLieferbareGlaeser::SetGlasEDVCodeLieferbar(const QString& EdvCode, bool Lieferbar)
{
    // An empty code is never stored or removed.
    if (EdvCode.isEmpty())
        return;
    if (Lieferbar)
        fExcluded.Deliver(EdvCode);
    else
        fExcluded.Exclude(EdvCode);
}

void Tvyn6DataLieferbareGlaeser::SetGlasEDVCodeLieferbar(const TStringList& EdvCodes, bool Lieferbar)
{
    for (const QString& code : EdvCodes)
        SetGlasEDVCodeLieferbar(code, Lieferbar);
}

void Tvyn6DataLieferbareGlaeser::SetGlasEDVCodeLieferbar(const QStringList& EdvCodes, bool Lieferbar)
{
    for (const QString& code : EdvCodes)
        SetGlasEDVCodeLieferbar(code, Lieferbar);
}

void Tvyn6DataLieferbareGlaeser::SetGlasNamenLieferbar(const TStringList& aGlasListe, bool Lieferbar)
{
    // Without a root the names cannot be mapped and the call does nothing.
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList codes;
    Rootvyn6Dataobject()->Services().Lenses->GlasEdvCodesFromGlasnamen(aGlasListe, codes);
    SetGlasEDVCodeLieferbar(codes, Lieferbar);
}

void Tvyn6DataLieferbareGlaeser::SetAlleGlaeserLieferbar(bool aLieferbar)
{
    // Everything is delivered first; true stops there.
    fExcluded.Clear();
    // Without a root, false leaves the set empty, so every lens counts as delivered.
    if (aLieferbar || Rootvyn6Dataobject() == nullptr)
        return;
    TStringList codes;
    Rootvyn6Dataobject()->Services().Lenses->AlleGlasEdvCodesToStrings(codes);
    // Each code goes into the string set one by one; nothing here shares a set of codes.
    SetGlasEDVCodeLieferbar(codes, false);
}

void Tvyn6DataLieferbareGlaeser::ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    // The == test compares with exact case, so "ab" to "AB" is carried. A code that is not
    // excluded leaves the set unchanged.
    if (altEdv == NeuEdv || !fExcluded.Contains(altEdv))
        return;
    // Example: with "X1" excluded, renaming it to "X2" delivers "X1" and excludes "X2"; renaming
    // it to an empty code only delivers "X1".
    fExcluded.Deliver(altEdv);
    if (!NeuEdv.isEmpty())
        fExcluded.Exclude(NeuEdv);
}

void Tvyn6DataLieferbareGlaeser::CopyLieferbarkeitByEdvCode(const QString& aEdvCodeDestination,
                                                            const QString& aEdvCodeSource)
{
    // The destination takes the source's current state; an empty destination code changes nothing.
    SetGlasEDVCodeLieferbar(aEdvCodeDestination, IsGlasEdvCodeLieferbar(aEdvCodeSource));
}

void Tvyn6DataLieferbareGlaeser::LieferbarGlasEdvCodesToStrings(TStringList& aStrings, bool Lieferbar) const
{
    if (!Lieferbar) {
        // This branch replaces the content of aStrings, while the true branch below only appends.
        aStrings.Assign(fExcluded.ToStringArray());
        return;
    }
    // Without a root, aStrings is left exactly as the caller passed it.
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList all;
    Rootvyn6Dataobject()->Services().Lenses->AlleGlasEdvCodesToStrings(all);
    // The guard covers only the appending loop; the codes are added in the order of the lens list.
    StringListUpdateGuard guard(aStrings);
    for (const QString& code : all)
        if (IsGlasEdvCodeLieferbar(code))
            aStrings.Add(code);
}

QStringList Tvyn6DataLieferbareGlaeser::LieferbarGlasEdvCodesAsArray(bool aLieferbar) const
{
    TStringList codes;
    LieferbarGlasEdvCodesToStrings(codes, aLieferbar);
    return codes.ToQStringList();
}

QStringList Tvyn6DataLieferbareGlaeser::LieferbarGlasEdvCodesAsArray(const QStringList& aPresetCodes,
                                                                    bool aLieferbar) const
{
    const QStringList codes = LieferbarGlasEdvCodesAsArray(aLieferbar);
    QStringList result;
    // Each preset code is checked against the whole list without regard to case, so the work grows
    // with presets times codes; the result keeps the presets' spelling.
    for (const QString& code : aPresetCodes)
        if (ContainsIgnoringCase(codes, code))
            result.append(code);
    return result;
}

void Tvyn6DataLieferbareGlaeser::LieferbarGlasnamenToStrings(TStringList& aStrings, bool Lieferbar) const
{
    // Without a root no names can be looked up, so the output is emptied rather than left as
    // passed in.
    if (Rootvyn6Dataobject() == nullptr) {
        aStrings.Clear();
        return;
    }
    TStringList codes;
    LieferbarGlasEdvCodesToStrings(codes, Lieferbar);
    // The codes are sorted and freed of duplicates before the lens list turns them into names.
    const TStringList sorted = SortedUnique(codes.ToQStringList());
    Rootvyn6Dataobject()->Services().Lenses->GlasnamenFromEdvCodes(sorted, aStrings, blkLang, false);
}

QString Tvyn6DataLieferbareGlaeser::LieferbarGlasnamen(bool Lieferbar) const
{
    TStringList names;
    LieferbarGlasnamenToStrings(names, Lieferbar);
    // The names are joined into one text; unlike LieferbarExportgruppen, trailing line breaks are
    // not trimmed.
    return names.Text();
}

// ---------------------------------------------------------------------------
// Tvyn6DataLieferbareBeschichtungen

Tvyn6DataLieferbareBeschichtungen::Tvyn6DataLieferbareBeschichtungen(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                     ModelXmlNode* aParent,
                                                                     bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, true),
      fvyn6StringsNichtLieferbarBeschichtungEDVListe(
          MakeSet(aRootvyn6Dataobject, this, u"NLB"_s, u"EDV"_s)),
      fExcluded(*fvyn6StringsNichtLieferbarBeschichtungEDVListe)
{
    Q_UNUSED(CreateObjectId);
}

QString Tvyn6DataLieferbareBeschichtungen::xmlTagName() const
{
    return fvyn6StringsNichtLieferbarBeschichtungEDVListe->xmlTagName();
}

void Tvyn6DataLieferbareBeschichtungen::xmlWriteFields(QIODevice& aStream) const
{
    fExcluded.WriteXmlFields(aStream);
}

void Tvyn6DataLieferbareBeschichtungen::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fExcluded.Clear();
    fvyn6StringsNichtLieferbarBeschichtungEDVListe->ClearData(InitData);
}

void Tvyn6DataLieferbareBeschichtungen::SetXmlparser(TkvXMLParser* akvXMLParser,
                                                     ModelXmlNode* akvXMLParserUebergebenVon)
{
    // As with lenses, Plain() folds any shared codes into the string set before it receives the
    // parser.
    fExcluded.Plain().SetXmlparser(akvXMLParser, akvXMLParserUebergebenVon);
}

bool Tvyn6DataLieferbareBeschichtungen::IsBeschichtungsEdvCodeLieferbar(const QString& aEdvCode) const
{
    return !fExcluded.Contains(aEdvCode);
}

int Tvyn6DataLieferbareBeschichtungen::NichtLieferbarCount() const
{
    return fExcluded.Count();
}

void Tvyn6DataLieferbareBeschichtungen::SetBeschichtungsEDVCodeLieferbar(const QString& EdvCode,
                                                                         bool Lieferbar)
{
    // An empty code changes nothing, which is how the list overload skips empty lines.
    if (EdvCode.isEmpty())
        return;
    if (Lieferbar)
        fExcluded.Deliver(EdvCode);
    else
        fExcluded.Exclude(EdvCode);
}

void Tvyn6DataLieferbareBeschichtungen::SetBeschichtungsEDVCodeLieferbar(const TStringList& EdvCodes,
                                                                         bool Lieferbar)
{
    for (const QString& code : EdvCodes)
        SetBeschichtungsEDVCodeLieferbar(code, Lieferbar);
}

void Tvyn6DataLieferbareBeschichtungen::SetBeschichtungsNamenLieferbar(const TStringList& aBeschichtungsnamen,
                                                                       bool Lieferbar)
{
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList codes;
    Rootvyn6Dataobject()->Services().Coatings->BeschichtungsEdvCodesFromNamen(aBeschichtungsnamen, codes);
    SetBeschichtungsEDVCodeLieferbar(codes, Lieferbar);
}

void Tvyn6DataLieferbareBeschichtungen::SetAlleBeschichtungenLieferbar(bool aLieferbar)
{
    // With false and a root, every coating code of the coating list is then excluded through the
    // string set.
    fExcluded.Clear();
    if (aLieferbar || Rootvyn6Dataobject() == nullptr)
        return;
    TStringList codes;
    Rootvyn6Dataobject()->Services().Coatings->AllCoatingCodes(codes);
    SetBeschichtungsEDVCodeLieferbar(codes, false);
}

void Tvyn6DataLieferbareBeschichtungen::ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    // Same rules as ChangeGlasEDVCode: exact-case comparison, and nothing happens unless the old
    // code is excluded.
    if (altEdv == NeuEdv || !fExcluded.Contains(altEdv))
        return;
    fExcluded.Deliver(altEdv);
    if (!NeuEdv.isEmpty())
        fExcluded.Exclude(NeuEdv);
}

void Tvyn6DataLieferbareBeschichtungen::CopyLieferbarkeitByEdvCode(const QString& aEdvCodeDestination,
                                                                   const QString& aEdvCodeSource)
{
    SetBeschichtungsEDVCodeLieferbar(aEdvCodeDestination, IsBeschichtungsEdvCodeLieferbar(aEdvCodeSource));
}

void Tvyn6DataLieferbareBeschichtungen::LieferbarBeschichtungsEdvCodesToStrings(TStringList& aStrings,
                                                                                bool aLieferbar) const
{
    // Unlike the lens version, the guard covers both branches and the true branch clears aStrings
    // first instead of appending.
    StringListUpdateGuard guard(aStrings);
    if (!aLieferbar) {
        aStrings.Assign(fExcluded.ToStringArray());
        return;
    }
    aStrings.Clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    TStringList all;
    Rootvyn6Dataobject()->Services().Coatings->AllCoatingCodes(all);
    // The codes are sorted and freed of duplicates first, so the result is in that sorted order,
    // not coating-list order.
    for (const QString& code : SortedUnique(all.ToQStringList()))
        if (IsBeschichtungsEdvCodeLieferbar(code))
            aStrings.Add(code);
}

void Tvyn6DataLieferbareBeschichtungen::LieferbarBeschichtungsNamenToStrings(TStringList& aStrings,
                                                                             bool aLieferbar) const
{
    // Without a root the output is emptied.
    if (Rootvyn6Dataobject() == nullptr) {
        aStrings.Clear();
        return;
    }
    TStringList codes;
    LieferbarBeschichtungsEdvCodesToStrings(codes, aLieferbar);
    const TStringList sorted = SortedUnique(codes.ToQStringList());
    Rootvyn6Dataobject()->Services().Coatings->BeschichtungsnamenFromEdvCodes(sorted, aStrings, false);
}

QString Tvyn6DataLieferbareBeschichtungen::LieferbarBeschichtungsNamen(bool aLieferbar) const
{
    TStringList names;
    LieferbarBeschichtungsNamenToStrings(names, aLieferbar);
    return names.Text();
}

// ---------------------------------------------------------------------------
// Tvyn6DataLieferbareExportgruppen

Tvyn6DataLieferbareExportgruppen::Tvyn6DataLieferbareExportgruppen(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                   ModelXmlNode* aParent,
                                                                   bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, true),
      fvyn6StringsLieferbareExportgruppenId(MakeSet(aRootvyn6Dataobject, this, u"LEG"_s, u"NAM"_s))
{
    Q_UNUSED(CreateObjectId);
}

void Tvyn6DataLieferbareExportgruppen::xmlWriteFields(QIODevice& aStream) const
{
    // Both this object and its string set write their base fields, so the element carries two
    // "ED"/"OID" pairs, this object's first.
    TCustomVynxObject::xmlWriteFields(aStream);
    fvyn6StringsLieferbareExportgruppenId->xmlWriteFields(aStream);
}

void Tvyn6DataLieferbareExportgruppen::SetXmlparser(TkvXMLParser* akvXMLParser,
                                                    ModelXmlNode* akvXMLParserUebergebenVon)
{
    TCustomVynxObject::SetXmlparser(akvXMLParser, akvXMLParserUebergebenVon);
    // The flags are reset so that every read again expects this object's own "ED" and "OID" first.
    fOwnEditDateRead = false;
    fOwnObjectIdRead = false;
}

// The set reads its own "ED" and "OID" (the first pair), then hands the
// parser to its string set, which reads the second pair and the entries and
// gives the parser back to the set's giver at the end tag. (Handing every
// element to the string set would lose the set's own date and id.)
void Tvyn6DataLieferbareExportgruppen::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                   const QString& aElementPath, const QString& aElement,
                                                   const QString& aValue, const QString& AttribName,
                                                   const QString& AttribValue)
{
    // Only start tags without an attribute are checked; any other element, or a second "ED" or
    // "OID", passes the parser on with this object's giver, so that giver gets it back at the end
    // tag.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        const bool ownField = (aElement == u"ED"_s && !fOwnEditDateRead)
                              || (aElement == u"OID"_s && !fOwnObjectIdRead);
        if (!ownField) {
            fvyn6StringsLieferbareExportgruppenId->SetXmlparser(Sender, kvXMLParserUebergebenVon());
            return;
        }
    }
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // The flags are set only once a value has gone through the base class, so the second pair of
    // the same names goes to the string set. These names compare with exact case.
    if (vynxIsValuePart(PartType)) {
        if (aElement == u"ED"_s)
            fOwnEditDateRead = true;
        else if (aElement == u"OID"_s)
            fOwnObjectIdRead = true;
    }
}

void Tvyn6DataLieferbareExportgruppen::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fvyn6StringsLieferbareExportgruppenId->ClearData(InitData);
}

bool Tvyn6DataLieferbareExportgruppen::IsExportgruppeIdLieferbar(int aExportgruppeId) const
{
    // The id is looked up as its decimal text with an exact match.
    return fvyn6StringsLieferbareExportgruppenId->Exists(QString::number(aExportgruppeId));
}

bool Tvyn6DataLieferbareExportgruppen::IsExportgruppeLieferbar(const QString& aExportgruppe) const
{
    if (Rootvyn6Dataobject() == nullptr)
        return false;
    const Tvyn6DataExportgruppe* group =
        Rootvyn6Dataobject()->ExportgruppenListe()->ExportgruppeObjectByName(aExportgruppe);
    // An unknown name or an id that is not in the set both give false.
    return group != nullptr && fvyn6StringsLieferbareExportgruppenId->Exists(group->IdStr());
}

void Tvyn6DataLieferbareExportgruppen::SetExportgruppeLieferbar(const QString& aExportgruppe, bool aLieferbar)
{
    // Unlike the query above, a missing root raises instead of returning quietly.
    if (Rootvyn6Dataobject() == nullptr)
        throw Exception(u"Tvyn6DataLieferbareExportgruppen.SetExportgruppeLieferbar -> Rootvyn6Dataobject = NIL"_s);
    const QString id =
        QString::number(Rootvyn6Dataobject()->ExportgruppenListe()->ExportgruppeIdByName(aExportgruppe));
    // Adding an id already present leaves a single entry, and removing one that is absent changes
    // nothing.
    if (aLieferbar)
        fvyn6StringsLieferbareExportgruppenId->Add(id);
    else
        fvyn6StringsLieferbareExportgruppenId->Delete(id);
}

void Tvyn6DataLieferbareExportgruppen::SetExportgruppeLieferbar(const TStringList& aExportgruppen,
                                                                bool aLieferbar)
{
    for (const QString& name : aExportgruppen)
        SetExportgruppeLieferbar(name, aLieferbar);
}

void Tvyn6DataLieferbareExportgruppen::SetExportgruppeLieferbar(const QStringList& aExportgruppen,
                                                                bool aLieferbar)
{
    for (const QString& name : aExportgruppen)
        SetExportgruppeLieferbar(name, aLieferbar);
}

void Tvyn6DataLieferbareExportgruppen::LieferbarExportgruppenIdToStrings(TStringList& aStrings,
                                                                         bool aLieferbar) const
{
    // A missing root raises, even for the true branch, which does not use it.
    if (Rootvyn6Dataobject() == nullptr)
        throw Exception(
            u"Tvyn6DataLieferbareExportgruppen.LieferbarExportgruppenIdToStrings -> Rootvyn6Dataobject = NIL"_s);
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (aLieferbar) {
        // True copies the set's ids as stored, including any id that no group has.
        aStrings.AddStrings(fvyn6StringsLieferbareExportgruppenId->ToStringArray());
        return;
    }
    const Tvyn6DataExportgruppenliste* groups = Rootvyn6Dataobject()->ExportgruppenListe();
    // False lists the ids of all groups that are not in the set, in group-list order.
    for (int i = 0; i < groups->Count(); ++i) {
        const QString id = groups->Items(i)->IdStr();
        if (!fvyn6StringsLieferbareExportgruppenId->Exists(id))
            aStrings.Add(id);
    }
}

void Tvyn6DataLieferbareExportgruppen::LieferbarExportgruppenToStrings(TStringList& aStrings,
                                                                       bool aLieferbar) const
{
    if (Rootvyn6Dataobject() == nullptr)
        throw Exception(
            u"Tvyn6DataLieferbareExportgruppen.LieferbarExportgruppenToStrings -> Rootvyn6Dataobject = NIL"_s);
    TStringList ids;
    // Example: set {"3", "9"} with groups of ids 3 and 5. True gives only group 3's name, because
    // no group has id 9; false gives group 5's name.
    LieferbarExportgruppenIdToStrings(ids, aLieferbar);
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    const Tvyn6DataExportgruppenliste* groups = Rootvyn6Dataobject()->ExportgruppenListe();
    for (int i = 0; i < groups->Count(); ++i)
        if (ids.ToQStringList().contains(groups->Items(i)->IdStr()))
            aStrings.Add(groups->Items(i)->Bezeichnung());
}

QString Tvyn6DataLieferbareExportgruppen::LieferbarExportgruppen(bool aLieferbar) const
{
    TStringList names;
    LieferbarExportgruppenToStrings(names, aLieferbar);
    // The names are joined by line breaks with the trailing breaks removed.
    return TrimTrailingLineBreaks(names.Text());
}

QString Tvyn6DataLieferbareExportgruppen::LieferbarExportgruppen(bool aLieferbar,
                                                                 const QString& aTrenner) const
{
    // The separator goes only between names, so one name gives no separator and no names give an
    // empty text.
    return LieferbarExportgruppenAsStringArray(aLieferbar).join(aTrenner);
}

QStringList Tvyn6DataLieferbareExportgruppen::LieferbarExportgruppenAsStringArray(bool aLieferbar) const
{
    TStringList names;
    LieferbarExportgruppenToStrings(names, aLieferbar);
    return names.ToQStringList();
}
