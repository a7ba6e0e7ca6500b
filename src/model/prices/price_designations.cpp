/*
 * Holds the named price designations of a catalogue, the list that owns them, and a set of ten
 * name/language presets. Each designation carries an id, a price field type, currencies, a VAT
 * flag, up to ten name slots and the country group ids it applies to, and it reads and writes
 * these as XML elements. The list gives each new designation the smallest unused positive id and
 * answers lookups by id, name or price field type, where 0, an empty string or pftNichtGefuellt
 * means none was found. Changing an id notes a lookup change on the root, and removing a
 * designation first passes its id to the lens and coating services. Country group ids are kept
 * only when the root's catalogue groups know them.
 */
#include "model/prices/price_designations.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "catalogue_types/tj9/tj9_simple_types.h"
#include "model/core/data_object.h"
#include "model/core/designation_texts.h"
#include "model/core/lookup_changes.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QString Quoted(const QString& aText)
{
    return u"\""_s + aText + u"\""_s;
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn6DataPreisbezeichnung

Tvyn6DataPreisbezeichnung::Tvyn6DataPreisbezeichnung(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                     ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

// The id is part of each lens price lookup key (PreisbezeichnungsId), so the root's lookup change
// count is bumped and cached lookups kept at an older count stop answering. Loading goes through
// here as well, so each ID element read bumps the count.
void Tvyn6DataPreisbezeichnung::SetId(int aValue)
{
    fId = aValue;
    NoteLookupChange(Rootvyn6Dataobject());
}

void Tvyn6DataPreisbezeichnung::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // ID and PFT are written as numbers; the price field type goes out as PriceFieldTypeCode and
    // is read back through PriceFieldTypeFromCode.
    WriteXmlIntElement(aStream, u"ID"_s, fId, false);
    WriteXmlIntElement(aStream, u"PFT"_s, PriceFieldTypeCode(fPreisfeldtyp), false);
    // Slot 1 is written twice, once under the plain tag and once among the numbered tags. On
    // reading, both set slot 1, and whichever comes later wins.
    WriteXmlElement(aStream, u"BEZ"_s, fBezeichnung.Value[1], true, true);
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, NumberedTag(u"BEZ"_s, nr), fBezeichnung.Value[static_cast<size_t>(nr)],
                        true, true);
    WriteXmlElement(aStream, u"WVK"_s, fWaehrungVK, true, true);
    WriteXmlElement(aStream, u"WNK"_s, fWaehrungNK, true, true);
    WriteXmlElement(aStream, u"BE"_s, fBeschreibung, true, true);
    WriteXmlBoolElement(aStream, u"IMWST"_s, fInklMwSt, false, true);
    // One MCG element per kept id, in list order. Reading appends each one again, so the order is
    // kept on a round trip.
    for (int id : fmatchingCountyGroupIds)
        WriteXmlIntElement(aStream, u"MCG"_s, id, false);
}

void Tvyn6DataPreisbezeichnung::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                            const QString& aElementPath, const QString& aElement,
                                            const QString& aValue, const QString& AttribName,
                                            const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only value parts carry field text; the other parts are left to the base class.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "ID"_L1)) {
        // Goes through SetId rather than assigning fId, so a loaded id also invalidates the cached
        // price lookups.
        SetId(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "PFT"_L1)) {
        fPreisfeldtyp = PriceFieldTypeFromCode(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "Bez"_L1)) {
        fBezeichnung.Value[1] = aValue;
    } else if (vynxSameTag(aElement, "WVK"_L1)) {
        fWaehrungVK = aValue;
    } else if (vynxSameTag(aElement, "WNK"_L1)) {
        fWaehrungNK = aValue;
    } else if (vynxSameTag(aElement, "BE"_L1)) {
        fBeschreibung = aValue;
    } else if (vynxSameTag(aElement, "IMWST"_L1)) {
        fInklMwSt = StrToBooleanExt(aValue);
    } else if (vynxSameTag(aElement, "MCG"_L1)) {
        // A country group id is kept only when there is a root and its catalogue groups know the
        // id. Unknown ids, and any MCG read without a root, are dropped without a message.
        const int id = StrToIntOrZero(aValue);
        if (Rootvyn6Dataobject() != nullptr
            && Rootvyn6Dataobject()->Services().CatalogueGroups->CountryGroupExists(id))
            fmatchingCountyGroupIds.append(id);
    } else {
        // A tag that is none of the named ones is compared with the numbered tags 1 to 10. A tag
        // matching none of them is left to the base class, which has already seen it.
        for (int nr = 1; nr <= 10; ++nr)
            if (vynxSameTag(aElement, NumberedTag(u"BEZ"_s, nr)))
                fBezeichnung.Value.Set(static_cast<size_t>(nr), aValue);
    }
}

// aName is ignored: the prefix names the designation kind by its language text, followed by the
// slot-1 designation.
QString Tvyn6DataPreisbezeichnung::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(
               aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Preisbezeichnung))
           + fBezeichnung.Value[1];
}

// A cleared designation has id 0, which is what the list's lookups return for none, and its price
// field type is pftListenEk with VAT included.
void Tvyn6DataPreisbezeichnung::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fBezeichnung.Clear();
    fWaehrungNK.clear();
    fWaehrungVK.clear();
    fBeschreibung.clear();
    fId = 0;
    fPreisfeldtyp = pftListenEk;
    fInklMwSt = true;
    fmatchingCountyGroupIds.clear();
}

QString Tvyn6DataPreisbezeichnung::GetBezeichnung(int aIndex) const
{
    return BezeichnungsText(fBezeichnung, aIndex);
}

void Tvyn6DataPreisbezeichnung::SetBezeichnung(int aIndex, const QString& Value)
{
    SetBezeichnungsText(fBezeichnung, aIndex, Value);
}

QString Tvyn6DataPreisbezeichnung::Bezeichnung123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const
{
    return fBezeichnung.Value123(aIndex, aStufenweiseAbwaerts);
}

// Replaces the whole list. Without a root the list ends empty, ids the catalogue groups don't know
// are dropped, and the order and duplicates of aIds are kept.
void Tvyn6DataPreisbezeichnung::SetMatchingCountyGroupIds(const QList<int>& aIds)
{
    fmatchingCountyGroupIds.clear();
    if (Rootvyn6Dataobject() == nullptr)
        return;
    for (int id : aIds)
        if (Rootvyn6Dataobject()->Services().CatalogueGroups->CountryGroupExists(id))
            fmatchingCountyGroupIds.append(id);
}

QStringList Tvyn6DataPreisbezeichnung::MatchingCountyGroupBezeichnungen() const
{
    if (Rootvyn6Dataobject() == nullptr)
        return {};
    return Rootvyn6Dataobject()->Services().CatalogueGroups->CountryGroupNamesFromIds(fmatchingCountyGroupIds);
}

// Names go to ids through the catalogue groups and are then filtered again by
// SetMatchingCountyGroupIds. Without a root the list is only emptied.
void Tvyn6DataPreisbezeichnung::SetMatchingCountyGroupBezeichnungen(const QStringList& aNames)
{
    if (Rootvyn6Dataobject() == nullptr) {
        fmatchingCountyGroupIds.clear();
        return;
    }
    SetMatchingCountyGroupIds(Rootvyn6Dataobject()->Services().CatalogueGroups->CountryGroupIdsFromNames(aNames));
}

QString Tvyn6DataPreisbezeichnung::PreisfeldtypString() const
{
    return PriceFieldTypeName(fPreisfeldtyp);
}

QStringList Tvyn6DataPreisbezeichnung::BezeichnungPreisfeldTypAsArray() const
{
    return {fBezeichnung.Value[1], PreisfeldtypString()};
}

QString Tvyn6DataPreisbezeichnung::MwStInklusivExclusivStr() const
{
    return fInklMwSt ? u"inklusiv"_s : u"exclusiv"_s;
}

// Uses the type's name, or the first free "name (n)" from n = 2 when the name is taken. Names are
// compared without case, and this designation itself counts if it is in the list. Example: with
// "X" and "X (2)" present, the name becomes "X (3)". Without a parent list the plain name is used.
void Tvyn6DataPreisbezeichnung::SetBezeichnungFromPreisfeldTyp(Tvyn6PreisFeldTyp aPreisfeldtyp)
{
    const QString base = PriceFieldTypeName(aPreisfeldtyp);
    QString name = base;
    if (const Tvyn6DataPreisbezeichnungsliste* list = ParentPreisbezeichnungsliste()) {
        if (list->PreisbezeichnungObjectByName(name) != nullptr) {
            // Ends because the list is finite, so some numbered name is always free.
            for (int n = 2;; ++n) {
                name = base + u" ("_s + QString::number(n) + u")"_s;
                if (list->PreisbezeichnungObjectByName(name) == nullptr)
                    break;
            }
        }
    }
    fBezeichnung.Value[1] = name;
}

void Tvyn6DataPreisbezeichnung::SetBezeichnungFromPreisfeldTyp()
{
    SetBezeichnungFromPreisfeldTyp(fPreisfeldtyp);
}

// Appends messages without clearing aFehlerInfo. The sales currency is reported as missing when
// empty, or as faulty when it fails the three-letter pattern. With no country groups that is
// reported; otherwise each group adds its own messages through the catalogue groups.
void Tvyn6DataPreisbezeichnung::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    const QString name = Quoted(fBezeichnung.Value[1]);
    if (fWaehrungVK.isEmpty())
        aFehlerInfo.Add(u"Währungskürzel von "_s + name + u" fehlt"_s);
    else if (!TB2BCatalogCurrencyCode::IsPatternMatch(fWaehrungVK))
        aFehlerInfo.Add(u"Währungskürzel von "_s + name + u" ist fehlerhaft (3 Buchstaben A-Z) > "_s
                        + fWaehrungVK);
    if (fmatchingCountyGroupIds.isEmpty()) {
        aFehlerInfo.Add(u"Zur Preisbezeichnung "_s + name + u" Wurden keine CountyGroups augewählt"_s);
    } else if (Rootvyn6Dataobject() != nullptr) {
        for (int id : fmatchingCountyGroupIds)
            Rootvyn6Dataobject()->Services().CatalogueGroups->CountryGroupFillTj9FehlerinfoToStrings(
                id, aFehlerInfo);
    }
}

// nullptr when there is no parent, or when the parent is not a designation list.
Tvyn6DataPreisbezeichnungsliste* Tvyn6DataPreisbezeichnung::ParentPreisbezeichnungsliste() const
{
    return dynamic_cast<Tvyn6DataPreisbezeichnungsliste*>(Parent());
}

// ---------------------------------------------------------------------------
// Tvyn6DataPreisbezeichnungsliste

Tvyn6DataPreisbezeichnungsliste::Tvyn6DataPreisbezeichnungsliste(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                 ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataPreisbezeichnung>(aRootvyn6Dataobject, aParent)
{
}

// The new item gets an object id but no designation id; AddPreisbezeichnung sets that afterwards.
TCustomVynxObject* Tvyn6DataPreisbezeichnungsliste::AddItem()
{
    return AppendItem(vynxCreate<Tvyn6DataPreisbezeichnung>(Rootvyn6Dataobject(), this, true));
}

void Tvyn6DataPreisbezeichnungsliste::ClearData(bool InitData)
{
    TCustomVynxObjectList::ClearData(InitData);
    // With InitData the list is refilled with the two standard designations; without it the list
    // stays empty.
    if (InitData)
        CreateStandardpreise();
}

int Tvyn6DataPreisbezeichnungsliste::Remove(TCustomVynxObject* aObject)
{
    // -1 when the object is not in this list.
    const int index = FastIndexOf(aObject);
    if (index < 0)
        return -1;
    if (Rootvyn6Dataobject() != nullptr) {
        // The id is read while the item is still in the list. The lens and coating services are
        // told before Delete, so they never see a designation that is already gone.
        const int id = Items(index)->Id();
        Rootvyn6Dataobject()->Services().Lenses->DeletePreisBezeichnung(id);
        Rootvyn6Dataobject()->Services().Coatings->DeletePreisBezeichnung(id);
    }
    Delete(index);
    return index;
}

Tvyn6DataPreisbezeichnung* Tvyn6DataPreisbezeichnungsliste::AddPreisbezeichnung()
{
    auto* designation = static_cast<Tvyn6DataPreisbezeichnung*>(AddItem());
    // The new item is already appended, so it is left out of the used ids. Its own cleared id of 0
    // would not matter anyway, since the search starts at 1.
    QSet<int> used;
    for (int i = 0; i < Count(); ++i)
        if (Items(i) != designation)
            used.insert(Items(i)->Id());
    // Smallest positive id that no other designation uses. Example: ids 1, 2 and 4 give 3, and an
    // otherwise empty list gives 1.
    int id = 1;
    while (used.contains(id))
        ++id;
    designation->SetId(id);
    return designation;
}

Tvyn6DataPreisbezeichnung* Tvyn6DataPreisbezeichnungsliste::AddPreisbezeichnung(
    const QString& aBezeichnung, Tvyn6PreisFeldTyp aPreisfeldtyp, const QString& aWaehrungVK,
    const QString& aWaehrungNK, const QString& aBeschreibung)
{
    Tvyn6DataPreisbezeichnung* designation = AddPreisbezeichnung();
    designation->SetBezeichnung(1, aBezeichnung);
    designation->SetPreisfeldtyp(aPreisfeldtyp);
    designation->SetWaehrungVK(aWaehrungVK);
    designation->SetWaehrungNK(aWaehrungNK);
    designation->SetBeschreibung(aBeschreibung);
    return designation;
}

void Tvyn6DataPreisbezeichnungsliste::CreateStandardpreise()
{
    using Item = TkvLanguageItems_Vyn6;
    // On an empty list these two get ids 1 and 2, with names taken from their price field types
    // and EUR/ct currencies.
    AddPreisbezeichnung(PriceFieldTypeName(pftListenEk), pftListenEk, u"EUR"_s, u"ct"_s,
                        kvLanguageDataVyn6::Text(Item::vyn6Lng000_ListenEinkaufspreisedesAugenoptikers));
    AddPreisbezeichnung(PriceFieldTypeName(pftEmpfVk), pftEmpfVk, u"EUR"_s, u"ct"_s,
                        kvLanguageDataVyn6::Text(Item::vyn6Lng000_EmpfohleneVerkaufspreise));
}

Tvyn6DataPreisbezeichnung* Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungObjectById(int aId) const
{
    // The first designation with the id; 0 and duplicate ids are matched like any other value.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId)
            return Items(i);
    return nullptr;
}

Tvyn6DataPreisbezeichnung* Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungObjectByName(
    const QString& aPreisbezeichnung) const
{
    // Searches from the back, so of several names equal apart from case the last one wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->GetBezeichnung(1).compare(aPreisbezeichnung, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

int Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungIdByName(const QString& aPreisbezeichnung) const
{
    // Searches from the front, so with names equal apart from case it can answer a different
    // designation than PreisbezeichnungObjectByName. Returns 0 when none matches.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GetBezeichnung(1).compare(aPreisbezeichnung, Qt::CaseInsensitive) == 0)
            return Items(i)->Id();
    return 0;
}

QString Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungNameByID(int aId) const
{
    const Tvyn6DataPreisbezeichnung* designation = PreisbezeichnungObjectById(aId);
    return designation != nullptr ? designation->GetBezeichnung(1) : QString();
}

int Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungIdByPreisFeldtyp(Tvyn6PreisFeldTyp aPreisfeldtyp) const
{
    // The first designation of the type, or 0.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Preisfeldtyp() == aPreisfeldtyp)
            return Items(i)->Id();
    return 0;
}

QString Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungNameFromPreisFeldtyp(
    Tvyn6PreisFeldTyp aPreisfeldtyp) const
{
    // The last designation of the type, or an empty string.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Preisfeldtyp() == aPreisfeldtyp)
            return Items(i)->GetBezeichnung(1);
    return QString();
}

Tvyn6PreisFeldTyp Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungPreisFeldtypById(int aId) const
{
    const Tvyn6DataPreisbezeichnung* designation = PreisbezeichnungObjectById(aId);
    // An unknown id gives pftNichtGefuellt, which PreisFeldtypBezeichnungById then turns into that
    // type's name.
    return designation != nullptr ? designation->Preisfeldtyp() : pftNichtGefuellt;
}

Tvyn6PreisFeldTyp Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungPreisFeldtypByName(
    const QString& aPreisbezeichnung) const
{
    const Tvyn6DataPreisbezeichnung* designation = PreisbezeichnungObjectByName(aPreisbezeichnung);
    return designation != nullptr ? designation->Preisfeldtyp() : pftNichtGefuellt;
}

QString Tvyn6DataPreisbezeichnungsliste::PreisFeldtypBezeichnungById(int aId) const
{
    return PriceFieldTypeName(PreisbezeichnungPreisFeldtypById(aId));
}

Tvyn6DataPreisbezeichnung* Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungObjectByPreisFeldtyp(
    Tvyn6PreisFeldTyp aPreisfeldtyp) const
{
    Q_UNUSED(aPreisfeldtyp);
    throw Exception(
        u"Tvyn6DataPreisbezeichnungsliste.PreisbezeichnungObjectByPreisFeldtyp -> Funktion noch nicht getestet"_s);
}

QList<int> Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungIdsToArray() const
{
    // Ids in list order, one per designation.
    QList<int> ids;
    for (int i = 0; i < Count(); ++i)
        ids.append(Items(i)->Id());
    return ids;
}

QList<int> Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungIdsFromNames(const QStringList& aNames) const
{
    QList<int> ids;
    // Unknown names are skipped, so the result can be shorter than aNames. Each name gives the
    // last designation matching it.
    for (const QString& name : aNames)
        if (const Tvyn6DataPreisbezeichnung* designation = PreisbezeichnungObjectByName(name))
            ids.append(designation->Id());
    return ids;
}

QList<Tvyn6DataPreisbezeichnung*> Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungObjectsFromIds(
    const QList<int>& aIds) const
{
    QList<Tvyn6DataPreisbezeichnung*> result;
    // Unknown ids are skipped, so positions in aIds are not kept.
    for (int id : aIds)
        if (Tvyn6DataPreisbezeichnung* designation = PreisbezeichnungObjectById(id))
            result.append(designation);
    return result;
}

QStringList Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungNamesFromIds(const QList<int>& aIds) const
{
    QStringList names;
    for (const Tvyn6DataPreisbezeichnung* designation : PreisbezeichnungObjectsFromIds(aIds))
        names.append(designation->GetBezeichnung(1));
    return names;
}

QList<int> Tvyn6DataPreisbezeichnungsliste::PreisbezeichnungIdsFromObjects(
    const QList<Tvyn6DataPreisbezeichnung*>& aObjects) const
{
    QList<int> ids;
    // nullptr entries are skipped.
    for (const Tvyn6DataPreisbezeichnung* designation : aObjects)
        if (designation != nullptr)
            ids.append(designation->Id());
    return ids;
}

void Tvyn6DataPreisbezeichnungsliste::PreisBezeichnungenToStrings(TStringList& aStrings, bool MitLeerstring,
                                                                  const QString& Ausschlussliste) const
{
    TStringList excluded;
    // The exclusion text is split into lines, and a name is left out when it equals one of them as
    // TStringList::IndexOf compares.
    excluded.SetText(Ausschlussliste);
    StringListUpdateGuard guard(aStrings);
    // aStrings is replaced, not extended; with MitLeerstring its first entry is an empty string.
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->GetBezeichnung(1);
        if (excluded.IndexOf(name) < 0)
            aStrings.Add(name);
    }
}

void Tvyn6DataPreisbezeichnungsliste::PreisBezeichnungenToStringsOhneEmpf(
    TStringList& aStrings, bool MitLeerstring, const QString& Ausschlussliste) const
{
    // Each name on a line of its own: the exclusion text may end without a
    // line break, and the names must not merge with its last line.
    QString exclusion = Ausschlussliste;
    if (!exclusion.isEmpty() && !exclusion.endsWith(u'\n') && !exclusion.endsWith(u'\r'))
        exclusion += TStringList::LineBreak();
    // Excludes the last designation of each recommended sales price type, as
    // PreisbezeichnungNameFromPreisFeldtyp finds it.
    exclusion += PreisbezeichnungNameFromPreisFeldtyp(pftEmpfVk) + TStringList::LineBreak()
                 + PreisbezeichnungNameFromPreisFeldtyp(pftEmpfVkVers);
    PreisBezeichnungenToStrings(aStrings, MitLeerstring, exclusion);
}

void Tvyn6DataPreisbezeichnungsliste::PreisTypenToStrings(TStringList& aStrings, bool MitLeerstring) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
    // One entry per designation in list order, so a type used twice appears twice.
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->PreisfeldtypString());
}

QString Tvyn6DataPreisbezeichnungsliste::PreisTypenToString() const
{
    TStringList types;
    PreisTypenToStrings(types, false);
    return types.Text();
}

void Tvyn6DataPreisbezeichnungsliste::DeleteNichtVerwendetePreisbezeichnungen()
{
    // Through Remove, so that the rows of a removed designation go with it
    // (a later designation may get the same id and must not inherit them).
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Preisfeldtyp() == pftNichtGefuellt)
            Remove(Items(i));
}

void Tvyn6DataPreisbezeichnungsliste::SetVkPreiseToImportVKPreise()
{
    QSet<int> present;
    for (int i = 0; i < Count(); ++i)
        present.insert(Items(i)->Preisfeldtyp());
    // The first type present in this order is chosen: KalkMatPreis, KalkVK, SonstigVk, EmpfVkVers,
    // EmpfVk. Example: a list of ListenEk, EmpfVk and KalkVK chooses KalkVK. When none is present
    // the fallback EmpfVk matches nothing and no designation changes.
    Tvyn6PreisFeldTyp chosen = pftEmpfVk;
    for (Tvyn6PreisFeldTyp candidate : {pftKalkMatPreis, pftKalkVK, pftSonstigVk, pftEmpfVkVers, pftEmpfVk}) {
        if (present.contains(candidate)) {
            chosen = candidate;
            break;
        }
    }
    // Every designation of the chosen type becomes pftImportierterVK, not only the first.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Preisfeldtyp() == chosen)
            Items(i)->SetPreisfeldtyp(pftImportierterVK);
}

// ---------------------------------------------------------------------------
// Tvyn6DataBezeichnungsvorgaben

Tvyn6DataBezeichnungsvorgaben::Tvyn6DataBezeichnungsvorgaben(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                             ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataBezeichnungsvorgaben::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Each of the ten slots writes its name and then its language under numbered tags.
    for (int nr = 1; nr <= 10; ++nr) {
        WriteXmlElement(aStream, NumberedTag(u"BEZ"_s, nr), fBezeichnungsName.Value[static_cast<size_t>(nr)],
                        true, true);
        WriteXmlElement(aStream, NumberedTag(u"LANG"_s, nr), fSprache.Value[static_cast<size_t>(nr)], true,
                        true);
    }
}

void Tvyn6DataBezeichnungsvorgaben::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                const QString& aElementPath, const QString& aElement,
                                                const QString& aValue, const QString& AttribName,
                                                const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    // A value part is tested against all twenty numbered tags and fills the slot whose tag
    // matches.
    for (int nr = 1; nr <= 10; ++nr) {
        if (vynxSameTag(aElement, NumberedTag(u"BEZ"_s, nr)))
            fBezeichnungsName.Value.Set(static_cast<size_t>(nr), aValue);
        else if (vynxSameTag(aElement, NumberedTag(u"LANG"_s, nr)))
            fSprache.Value.Set(static_cast<size_t>(nr), aValue);
    }
}

QString Tvyn6DataBezeichnungsvorgaben::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(
        aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Bezeichnungsvorgaben));
}

void Tvyn6DataBezeichnungsvorgaben::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Cleared presets are named "Bezeichnung 1" to "Bezeichnung 10" and have no languages.
    for (int nr = 1; nr <= 10; ++nr)
        fBezeichnungsName.Value[static_cast<size_t>(nr)] = u"Bezeichnung "_s + QString::number(nr);
    fSprache.Clear();
}

QString Tvyn6DataBezeichnungsvorgaben::GetBezeichnungsname(int aIndex) const
{
    return BezeichnungsText(fBezeichnungsName, aIndex);
}

void Tvyn6DataBezeichnungsvorgaben::SetBezeichnungsname(int aIndex, const QString& Value)
{
    SetBezeichnungsText(fBezeichnungsName, aIndex, Value);
}

QString Tvyn6DataBezeichnungsvorgaben::GetSprache(int aIndex) const
{
    return BezeichnungsText(fSprache, aIndex);
}

void Tvyn6DataBezeichnungsvorgaben::SetSprache(int aIndex, const QString& Value)
{
    SetBezeichnungsText(fSprache, aIndex, Value);
}

QString Tvyn6DataBezeichnungsvorgaben::BezeichnungsnameSprache(int aIndex) const
{
    // Example: slot 2 after ClearData gives "Bezeichnung 2 ()", because the language is empty.
    return GetBezeichnungsname(aIndex) + u" ("_s + GetSprache(aIndex) + u")"_s;
}

void Tvyn6DataBezeichnungsvorgaben::BezeichnungsnameSpracheToStrings(TStringList& aStrings) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int nr = 1; nr <= 10; ++nr)
        aStrings.Add(BezeichnungsnameSprache(nr));
}

QStringList Tvyn6DataBezeichnungsvorgaben::BezeichnungsnamenAsArray() const
{
    QStringList names;
    for (int nr = 1; nr <= 10; ++nr)
        names.append(GetBezeichnungsname(nr));
    return names;
}

// Not const: with aNeuIfNotExists an unknown language claims the first slot without a language.
// The result is 0 for an empty language, or for an unknown one when none may be claimed or all ten
// slots have a language. Languages are compared without case.
int Tvyn6DataBezeichnungsvorgaben::BezeichungsIdFromSprache(const QString& aSprache, bool aNeuIfNotExists)
{
    if (aSprache.isEmpty())
        return 0;
    for (int nr = 1; nr <= 10; ++nr)
        if (GetSprache(nr).compare(aSprache, Qt::CaseInsensitive) == 0)
            return nr;
    if (aNeuIfNotExists)
        for (int nr = 1; nr <= 10; ++nr)
            if (GetSprache(nr).isEmpty()) {
                SetSprache(nr, aSprache);
                return nr;
            }
    return 0;
}

// Names are compared without case; 0 when none matches.
int Tvyn6DataBezeichnungsvorgaben::BezeichungsIdFromName(const QString& aname) const
{
    for (int nr = 1; nr <= 10; ++nr)
        if (GetBezeichnungsname(nr).compare(aname, Qt::CaseInsensitive) == 0)
            return nr;
    return 0;
}

int Tvyn6DataBezeichnungsvorgaben::BezeichungsIdFromNameSprache(const QString& aNameSprache) const
{
    // Compared exactly, case included, against the "name (language)" text.
    for (int nr = 1; nr <= 10; ++nr)
        if (BezeichnungsnameSprache(nr) == aNameSprache)
            return nr;
    return 0;
}

// An unknown name adds 0, so the result keeps the length and order of aNames, unlike the
// designation list's PreisbezeichnungIdsFromNames.
QList<int> Tvyn6DataBezeichnungsvorgaben::BezeichungsIdsFromNames(const QStringList& aNames) const
{
    QList<int> ids;
    for (const QString& name : aNames)
        ids.append(BezeichungsIdFromName(name));
    return ids;
}

QList<int> Tvyn6DataBezeichnungsvorgaben::BezeichungsIdsFromNameSprache(const QStringList& aNames) const
{
    QList<int> ids;
    for (const QString& name : aNames)
        ids.append(BezeichungsIdFromNameSprache(name));
    return ids;
}

// Each id goes to GetBezeichnungsname unchecked, one entry per id.
QStringList Tvyn6DataBezeichnungsvorgaben::BezeichungsNamesFromIds(const QList<int>& aIds) const
{
    QStringList names;
    for (int id : aIds)
        names.append(GetBezeichnungsname(id));
    return names;
}

QStringList Tvyn6DataBezeichnungsvorgaben::BezeichungsNameSpracheFromIds(const QList<int>& aIds) const
{
    QStringList names;
    // An invalid number gives an empty string, so positions in aIds are kept.
    for (int id : aIds)
        names.append(vynxBezeichnungsNrIsValid(id) ? BezeichnungsnameSprache(id) : QString());
    return names;
}
