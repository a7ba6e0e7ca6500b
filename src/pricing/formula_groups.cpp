/*
 * Computes selling prices for lens and coating price cells from formula groups, and stores each
 * group's settings and its auto-assignment flag matrices in XML. Each group keeps two boolean
 * matrices: one indexed by focal type and material, one by coating type and material. XML element
 * names are built from a prefix plus one letter from each letter table. To price a cell,
 * CalcGlasPreis or CalcBeschPreis first calls GetGlasFormel or GetBeschFormel to choose a group,
 * then switches on the group's calculation kind. Only the standard kind uses the group's own
 * ranges and formulas. The other kinds hand the cell to the root's full or simple cost-based
 * calculators.
 */
#include "pricing/formula_groups.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "pricing/formula_assignment.h"
#include "pricing/hkkb_full.h"
#include "pricing/hkkb_simple.h"
#include "pricing/price_cell_view.h"

using namespace Qt::StringLiterals;

namespace {

// Letters of the flag elements, in enumeration order.
constexpr char16_t kFocalLetters[] = u"EXBTGO";
constexpr char16_t kCoatingLetters[] = u"EFSP";
// The position of a letter here is also the matrix column that MaterialIndex returns for that
// material. The writer and the reader both use that one index for the letter and for the flag, so
// the two orders must stay aligned.
constexpr char16_t kMaterialLetters[] = u"SKPT";

// The position of the (upper-cased) letter in the letters; -1 when absent.
int LetterIndex(QChar aLetter, const char16_t* aLetters, int aCount)
{
    // The tables hold upper-case letters, so upper-casing lets a lower-case letter in an element
    // name match as well; for example LetterIndex('k', kMaterialLetters, 4) returns 1.
    const QChar upper = aLetter.toUpper();
    // aCount excludes the trailing null of the char16_t literal, so the terminator is never
    // matched.
    for (int i = 0; i < aCount; ++i)
        if (upper == QChar(aLetters[i]))
            return i;
    return -1;
}

// Without a root this returns pftNichtGefuellt, which never equals pftListenEk or pftBonusEk, so
// the bonus rules in the price calculations do not apply.
Tvyn6PreisFeldTyp DesignationType(const Tvyn6Dataobject* aRoot, int aId)
{
    return aRoot != nullptr ? aRoot->Preisbezeichnungsliste()->PreisbezeichnungPreisFeldtypById(aId)
                            : pftNichtGefuellt;
}

// The price of a full cost-based kind from its record: the weighted
// material price or the service price; no price when the record failed.
template <class TRecord>
TvynxGetPreisResultEnum FullCostPrice(bool aFilled, const TRecord& aRec, Tvyn6DataFormelGruppeKalkulationsTyp aKind,
                                      double& aPreis)
{
    // aPreis is left untouched on failure; both callers have already set it to 0.
    if (!aFilled)
        return prError;
    // Any kind other than fgktHkkbMaterial takes the service price; the callers pass only
    // fgktHkkbMaterial or fgktHkkbHwl.
    aPreis = aKind == fgktHkkbMaterial ? aRec.MPVKMaretialpreisGewichtet : aRec.HWLPreis;
    return prOK;
}

// The price with profit of a simple cost-based kind: material (with the
// consulting work), workshop, or both.
double SimpleCostPrice(Tvyn6DataFormelGruppeKalkulationsTyp aKind, const HkkbSimpleDatarec& aRec)
{
    // The first flag includes the material part unless the kind is workshop-only, and the second
    // includes the workshop part unless the kind is material-only. For example,
    // fgktHkkbSimpleMaterialHwl passes (true, true, true) and fgktHkkbSimpleHwl passes (false,
    // true, true). The third argument is always true.
    return aRec.Teilpreise(aKind != fgktHkkbSimpleHwl, aKind != fgktHkkbSimpleMaterial, true);
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn6DataFormelGruppe

Tvyn6DataFormelGruppe::Tvyn6DataFormelGruppe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                             bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fFormelCalcListe(std::make_unique<Tvyn6DataFormelBereichListe>(aRootvyn6Dataobject, this))
{
}

Tvyn6DataFormelGruppe::~Tvyn6DataFormelGruppe() = default;

Tvyn6DataFormelGruppeListe* Tvyn6DataFormelGruppe::ParentFormelListe() const
{
    // Returns nullptr when the parent is not a group list; SetId and CreateNewId then keep the id
    // they have.
    return dynamic_cast<Tvyn6DataFormelGruppeListe*>(Parent());
}

void Tvyn6DataFormelGruppe::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"ID"_s, fId, false);
    WriteXmlElement(aStream, u"KB"_s, fKurzbeschreibung, true, true);
    WriteXmlIntElement(aStream, u"QPBID"_s, fQuellePreisID, false);
    // The flag is written only when it is set. On reading, a missing element leaves the false
    // value that ClearData sets.
    if (fAutoZuweisungBonusEKNurBeiBonusfaehig)
        WriteXmlElement(aStream, u"AZNBB"_s, u"1"_s, false, false);
    WriteXmlIntElement(aStream, u"AZPBID"_s, fAutoZuweisungPreisID, false);
    // The loop runs material by material. Only set flags are written, each as prefix + type letter
    // + material letter; for example, focal index 1 with material index 2 gives "AZG" +
    // kFocalLetters[1] + kMaterialLetters[2].
    for (int m = 0; m < MaterialCount; ++m) {
        const QChar material(kMaterialLetters[m]);
        for (int f = 0; f < FocalCount; ++f)
            if (fAutoZuweisungGlas[static_cast<size_t>(f)][static_cast<size_t>(m)])
                WriteXmlElement(aStream, u"AZG"_s + QChar(kFocalLetters[f]) + material, u"1"_s, false, false);
        for (int t = 0; t < CoatingTypeCount; ++t)
            if (fAutoZuweisungBesch[static_cast<size_t>(t)][static_cast<size_t>(m)])
                WriteXmlElement(aStream, u"AZB"_s + QChar(kCoatingLetters[t]) + material, u"1"_s, false, false);
    }
    // The ranges follow the scalar fields and flags, inside this group's element.
    fFormelCalcListe->SaveToXmlStream(aStream);
}

void Tvyn6DataFormelGruppe::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                        const QString& aElement, const QString& aValue,
                                        const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // A start tag without an attribute is used only to detect the ranges list. The parser is then
    // handed to that list, so the nested range elements are read by it. Returning here keeps start
    // tags away from the field matching below.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, fFormelCalcListe->xmlTagName()))
            fFormelCalcListe->SetXmlparser(Sender, this);
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "ID"_L1)) {
        // This goes through SetId, so 0 (or a value StrToIntOrZero turns into 0) and ids already
        // held by another group in the list are replaced.
        SetId(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "KB"_L1)) {
        fKurzbeschreibung = aValue;
    } else if (vynxSameTag(aElement, "QPBID"_L1)) {
        fQuellePreisID = StrToIntOrZero(aValue);
    } else if (vynxSameTag(aElement, "AZNBB"_L1)) {
        fAutoZuweisungBonusEKNurBeiBonusfaehig = StrToBooleanExt(aValue);
    } else if (vynxSameTag(aElement, "AZPBID"_L1)) {
        fAutoZuweisungPreisID = StrToIntOrZero(aValue);
    } else if (aElement.size() == 5) {
        const QString prefix = aElement.left(3);
        const int m = LetterIndex(aElement[4], kMaterialLetters, MaterialCount);
        if (m < 0)
            return;
        if (vynxSameTag(prefix, "AZG"_L1)) {
            const int f = LetterIndex(aElement[3], kFocalLetters, FocalCount);
            if (f >= 0)
                fAutoZuweisungGlas[static_cast<size_t>(f)][static_cast<size_t>(m)] = StrToBooleanExt(aValue);
        } else if (vynxSameTag(prefix, "AZB"_L1)) {
            const int t = LetterIndex(aElement[3], kCoatingLetters, CoatingTypeCount);
            if (t >= 0)
                fAutoZuweisungBesch[static_cast<size_t>(t)][static_cast<size_t>(m)] = StrToBooleanExt(aValue);
        }
    }
}

QString Tvyn6DataFormelGruppe::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    // The name passed in is ignored. The change-log prefix always uses the language text for a
    // formula, followed by this group's description.
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Formel))
           + fKurzbeschreibung;
}

void Tvyn6DataFormelGruppe::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fId = 0;
    fKurzbeschreibung.clear();
    fQuellePreisID = 0;
    FFormelgruppeKalkulationstyp = fgktStandardFormel;
    // The ranges list is cleared with the same InitData as the group, so a cleared group matches
    // no price in FormelToCalcGlas or FormelToCalcBesch.
    fFormelCalcListe->ClearData(InitData);
    fAutoZuweisungPreisID = 0;
    fAutoZuweisungBonusEKNurBeiBonusfaehig = false;
    for (auto& row : fAutoZuweisungGlas)
        row.fill(false);
    for (auto& row : fAutoZuweisungBesch)
        row.fill(false);
}

void Tvyn6DataFormelGruppe::SetId(int aValue)
{
    fId = aValue;
    // With no parent list, CreateNewId leaves the id at 0.
    if (fId == 0) {
        CreateNewId();
        return;
    }
    const Tvyn6DataFormelGruppeListe* list = ParentFormelListe();
    if (list == nullptr)
        return;
    // On a clash the next free id is 1 + the highest id in the list. For example, if other groups
    // hold 1, 2 and 5, setting 2 clashes and gives 6.
    for (int i = 0; i < list->Count(); ++i) {
        const Tvyn6DataFormelGruppe* other = list->Items(i);
        if (other != this && other->Id() == fId) {
            fId = list->NextFreeFormelId();
            return;
        }
    }
}

void Tvyn6DataFormelGruppe::CreateNewId()
{
    // A non-zero id is never changed here.
    if (fId == 0 && ParentFormelListe() != nullptr)
        fId = ParentFormelListe()->NextFreeFormelId();
}

QString Tvyn6DataFormelGruppe::QuellePreisbezeichnungName() const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Without a root the name is empty; an id that no designation has gives whatever the
    // designation list returns for it.
    return root != nullptr ? root->Preisbezeichnungsliste()->PreisbezeichnungNameByID(fQuellePreisID) : QString();
}

void Tvyn6DataFormelGruppe::SetQuellePreisbezeichnungName(const QString& aName)
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Without a root the source id becomes 0.
    fQuellePreisID = root != nullptr ? root->Preisbezeichnungsliste()->PreisbezeichnungIdByName(aName) : 0;
}

int Tvyn6DataFormelGruppe::MaterialIndex(Tvyn6Material aMat)
{
    // These indices are the matrix columns and follow the order of kMaterialLetters.
    switch (aMat) {
    case emSilikat: return 0;
    case emKunststoff: return 1;
    case emPolycarbonat: return 2;
    case emTrivex: return 3;
    default: return -1;  // emegal has no flag
    }
}

bool Tvyn6DataFormelGruppe::GetAutoZuweisungGlas(Tvyn6Einmehrstaerken aEinMehr, Tvyn6Material aMat) const
{
    // The enum value is used directly as the row index; the range check keeps out-of-range values
    // from indexing the array.
    const int f = static_cast<int>(aEinMehr);
    const int m = MaterialIndex(aMat);
    if (f < 0 || f >= FocalCount || m < 0)
        return false;
    return fAutoZuweisungGlas[static_cast<size_t>(f)][static_cast<size_t>(m)];
}

void Tvyn6DataFormelGruppe::SetAutoZuweisungGlas(Tvyn6Einmehrstaerken aEinMehr, Tvyn6Material aMat, bool aValue)
{
    const int f = static_cast<int>(aEinMehr);
    const int m = MaterialIndex(aMat);
    if (f >= 0 && f < FocalCount && m >= 0)
        fAutoZuweisungGlas[static_cast<size_t>(f)][static_cast<size_t>(m)] = aValue;
}

bool Tvyn6DataFormelGruppe::GetAutoZuweisungBesch(Tvyn6BeschichtungsTyp aTyp, Tvyn6Material aMat) const
{
    // Same scheme as the glass flags, with the coating type as the row.
    const int t = static_cast<int>(aTyp);
    const int m = MaterialIndex(aMat);
    if (t < 0 || t >= CoatingTypeCount || m < 0)
        return false;
    return fAutoZuweisungBesch[static_cast<size_t>(t)][static_cast<size_t>(m)];
}

void Tvyn6DataFormelGruppe::SetAutoZuweisungBesch(Tvyn6BeschichtungsTyp aTyp, Tvyn6Material aMat, bool aValue)
{
    const int t = static_cast<int>(aTyp);
    const int m = MaterialIndex(aMat);
    if (t >= 0 && t < CoatingTypeCount && m >= 0)
        fAutoZuweisungBesch[static_cast<size_t>(t)][static_cast<size_t>(m)] = aValue;
}

void Tvyn6DataFormelGruppe::AutoZuweisungGlasSetAllTrue()
{
    for (auto& row : fAutoZuweisungGlas)
        row.fill(true);
}

void Tvyn6DataFormelGruppe::AutoZuweisungBeschSetAllTrue()
{
    for (auto& row : fAutoZuweisungBesch)
        row.fill(true);
}

bool Tvyn6DataFormelGruppe::CanUseAutoformelFormelGlas(int PreisID, Tvyn6Einmehrstaerken aEinMehr,
                                                       Tvyn6Material aMat) const
{
    // A cleared group has no flags set, so it accepts no cell, whatever its target id.
    return PreisID == fAutoZuweisungPreisID && GetAutoZuweisungGlas(aEinMehr, aMat);
}

bool Tvyn6DataFormelGruppe::CanUseAutoformelFormelBesch(int PreisID, Tvyn6BeschichtungsTyp aBeschichtungsTyp,
                                                        const Tvyn6MaterialSet& aMatSet) const
{
    if (PreisID != fAutoZuweisungPreisID)
        return false;
    // Only these four materials are tested, so a set holding only emegal never matches. One
    // matching material is enough: a set with emKunststoff and emTrivex matches if either flag for
    // the coating type is set.
    for (Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
        if (aMatSet.Contains(material) && GetAutoZuweisungBesch(aBeschichtungsTyp, material))
            return true;
    return false;
}

Tvyn6DataFormelBereich* Tvyn6DataFormelGruppe::FormelToCalcGlas(double aPreis, double aSph, double aCyl,
                                                               const Tvyn6Durchmesser& DM) const
{
    // Ranges are tried in list order, so when two ranges overlap, the earlier one always wins.
    for (int i = 0; i < fFormelCalcListe->Count(); ++i)
        if (fFormelCalcListe->Items(i)->CanUseFormelCalcGlas(aPreis, aSph, aCyl, DM))
            return fFormelCalcListe->Items(i);
    return nullptr;
}

Tvyn6DataFormelBereich* Tvyn6DataFormelGruppe::FormelToCalcBesch(double aPreis) const
{
    for (int i = 0; i < fFormelCalcListe->Count(); ++i)
        if (fFormelCalcListe->Items(i)->CanUseFormelCalcBesch(aPreis))
            return fFormelCalcListe->Items(i);
    return nullptr;
}

QString Tvyn6DataFormelGruppe::HintFormel(const Tvyn6DataFormelBereich* aBereich) const
{
    if (aBereich == nullptr)
        return u"Keine Formel aus der Gruppe "_s + fKurzbeschreibung + u" verfügbar."_s;
    // The number shown is the range's position in this group's list, counted from 1.
    return u"Formel-Nr.: "_s + QString::number(fFormelCalcListe->IndexOf(aBereich) + 1) + u"\r\n"_s
           + aBereich->Hint();
}

QString Tvyn6DataFormelGruppe::HintGlasFormel(double aPreis, double aSph, double aCyl,
                                              const Tvyn6Durchmesser& DM) const
{
    return HintFormel(FormelToCalcGlas(aPreis, aSph, aCyl, DM));
}

QString Tvyn6DataFormelGruppe::HintBeschFormel(double aPreis) const
{
    return HintFormel(FormelToCalcBesch(aPreis));
}

// ---------------------------------------------------------------------------
// Tvyn6DataFormelGruppeListe

Tvyn6DataFormelGruppe* Tvyn6DataFormelGruppeListe::AddFormelGruppe()
{
    // The group is created with this list as its parent and with an object id.
    return static_cast<Tvyn6DataFormelGruppe*>(
        AppendItem(vynxCreate<Tvyn6DataFormelGruppe>(Rootvyn6Dataobject(), this, true)));
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelGruppeListe::FormelgruppeObjectById(int aId) const
{
    // Ids of 0 or below are never looked up, so a group whose id is still 0 cannot be found by id.
    if (aId <= 0)
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId)
            return Items(i);
    return nullptr;
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelGruppeListe::FormelgruppeObjectByKurzbeschreibung(const QString& aText) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Kurzbeschreibung().compare(aText, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

void Tvyn6DataFormelGruppeListe::FormelNamenToStrings(TStringList& aStrings) const
{
    // The local list sorts the names and drops duplicates before they are copied into aStrings.
    TStringList names(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        names.Add(Items(i)->Kurzbeschreibung());
    aStrings.Assign(names);
}

int Tvyn6DataFormelGruppeListe::NextFreeFormelId() const
{
    int highest = 0;
    // Gaps are not reused: for ids 3 and 7 the result is 8, and for an empty list it is 1.
    for (int i = 0; i < Count(); ++i)
        highest = std::max(highest, Items(i)->Id());
    return highest + 1;
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelGruppeListe::AutoformelFormelGruppeGlasToUse(int aPreisID,
                                                                                  Tvyn6Einmehrstaerken aEinMehr,
                                                                                  Tvyn6Material aMat) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAutoformelFormelGlas(aPreisID, aEinMehr, aMat))
            return Items(i);
    return nullptr;
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelGruppeListe::AutoformelFormelGruppeBeschToUse(
    int aPreisID, Tvyn6BeschichtungsTyp aBeschichtungsTyp, const Tvyn6MaterialSet& aMatSet) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAutoformelFormelBesch(aPreisID, aBeschichtungsTyp, aMatSet))
            return Items(i);
    return nullptr;
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelGruppeListe::GetGlasFormel(LensPriceCellView& aGlaspreis) const
{
    LensPricingView* lens = aGlaspreis.ParentGlas();
    if (lens == nullptr)
        return nullptr;
    const int sph = aGlaspreis.SphGruppe();
    const int cyl = aGlaspreis.CylGruppe();
    const Tvyn6Durchmesser dm = aGlaspreis.Durchmesser();
    const int lieferbereich = aGlaspreis.Lieferbereichsindex();
    // The last argument lets the lookup create the source cell, so this call can change the lens's
    // cell data.
    auto sourceOf = [&](const Tvyn6DataFormelGruppe* aGroup) {
        return lens->GetGlaspreis(sph, cyl, dm, aGroup->QuellePreisBezeichnungsID(), lieferbereich, true);
    };

    // An explicit assignment wins over the automatic search. It is looked up with emegal, not the
    // lens's material.
    if (const Tvyn6DataFormelZuweisung* assignment = lens->FormelZuweisung()) {
        if (Tvyn6DataFormelGruppe* group = assignment->FormelObjectFromPreisId(aGlaspreis.PreisBezeichnungsID(),
                                                                                emegal)) {
            // The group is returned even if no source cell is found; the price calculation then
            // deals with the missing source.
            sourceOf(group);  // the source cell is made ready; the group applies whatever it finds
            return group;
        }
    }
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataFormelGruppe* group = Items(i);
        // The source lookup runs before the flag test, so a cell lookup, which may add a cell,
        // happens for every group visited.
        LensPriceCellView* source = sourceOf(group);
        if (source == nullptr)
            continue;
        if (!group->CanUseAutoformelFormelGlas(aGlaspreis.PreisBezeichnungsID(), lens->EinMehrstaerken(),
                                               lens->Material()))
            continue;
        // Only the standard kind needs a range for the source price; the cost-based kinds are
        // accepted on the source cell and the flags alone.
        if (group->FormelgruppeKalkulationstyp() == fgktStandardFormel
            && group->FormelToCalcGlas(source->GetPreis(), sph, cyl, dm) == nullptr)
            continue;
        return group;
    }
    return nullptr;
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelGruppeListe::GetBeschFormel(CoatingPriceCellView& aBeschichtungspreis) const
{
    CoatingPricingView* coating = aBeschichtungspreis.ParentBeschichtung();
    if (coating == nullptr)
        return nullptr;
    const Tvyn6BeschichtungsTyp typ = coating->BeschichtungsTyp();
    const Tvyn6MaterialSet materials = aBeschichtungspreis.MaterialSet();
    const int preisId = aBeschichtungspreis.PreisBezeichnungsID();

    if (const Tvyn6DataFormelZuweisung* assignment = coating->FormelZuweisung()) {
        // The cell's material set is tried first, then emegal as a fallback.
        Tvyn6DataFormelGruppe* group = assignment->FormelObjectFromPreisId(preisId, materials);
        if (group == nullptr)
            group = assignment->FormelObjectFromPreisId(preisId, emegal);
        if (group != nullptr)
            return group;
    }
    const QString guid = aBeschichtungspreis.TJ9MatchingGuid();
    const TvynxBeschichtungsPreisRm2Prop key = aBeschichtungspreis.Rm2PreisRm2Prop();
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataFormelGruppe* group = Items(i);
        CoatingPriceCellView* source =
            coating->GetBeschichtungspreis(guid, key, group->QuellePreisBezeichnungsID(), true);
        // Unlike the glass search, the missing-source test and the flag test are combined in one
        // condition.
        if (source == nullptr || !group->CanUseAutoformelFormelBesch(preisId, typ, materials))
            continue;
        if (group->FormelgruppeKalkulationstyp() == fgktStandardFormel
            && group->FormelToCalcBesch(source->GetPreis()) == nullptr)
            continue;
        return group;
    }
    return nullptr;
}

TvynxGetPreisResultEnum Tvyn6DataFormelGruppeListe::CalcGlasPreis(LensPriceCellView& aGlaspreis,
                                                                  double& aPreis) const
{
    // Every early prError return leaves the price at 0.
    aPreis = 0;
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    LensPricingView* lens = aGlaspreis.ParentGlas();
    if (root == nullptr || lens == nullptr)
        return prError;
    // GetGlasFormel repeats the source lookup that the standard branch below performs again.
    const Tvyn6DataFormelGruppe* group = GetGlasFormel(aGlaspreis);
    if (group == nullptr)
        return prError;
    const int sph = aGlaspreis.SphGruppe();
    const int cyl = aGlaspreis.CylGruppe();
    const Tvyn6Durchmesser dm = aGlaspreis.Durchmesser();
    const int lieferbereich = aGlaspreis.Lieferbereichsindex();
    const LensCellBand band = aGlaspreis.Band();

    switch (group->FormelgruppeKalkulationstyp()) {
    case fgktStandardFormel: {
        LensPriceCellView* source =
            lens->GetGlaspreis(sph, cyl, dm, group->QuellePreisBezeichnungsID(), lieferbereich, true);
        if (source == nullptr)
            return prError;
        double p = 0;
        // A zero source price counts as an error. For example, a source cell priced 0 gives
        // prError with aPreis 0.
        if (source->GetPreis(p, false) != prOK || doubZero(p))
            return prError;
        TvynxGetPreisResultEnum result = prError;
        // The formula takes the source price as input; for example, a source of 40 goes through
        // the first range that accepts 40.
        if (const Tvyn6DataFormelBereich* range = group->FormelToCalcGlas(p, sph, cyl, dm)) {
            aPreis = range->Formel()->calculate(p);
            result = prOK;
        }
        // A bonus price stays the list price unless the band is bonus-capable
        // on both the plus and the minus side.
        if (group->BonusfaehigBeruecksichtigen()
            && DesignationType(root, source->PreisBezeichnungsID()) == pftListenEk
            && DesignationType(root, aGlaspreis.PreisBezeichnungsID()) == pftBonusEk
            && !(band.BonusPlus && band.BonusMinus))
            aPreis = p;
        return result;
    }
    case fgktHkkbMaterial:
    case fgktHkkbHwl: {
        vyn6hkkbGlasdatarec rec;
        // rec is bound by reference, so FullCostPrice reads it only after the calculation has
        // filled it and reported whether it succeeded.
        return FullCostPrice(root->FormelHKKB()->CalcGlasMaterialHwlPreis(aGlaspreis, rec), rec,
                             group->FormelgruppeKalkulationstyp(), aPreis);
    }
    case fgktHkkbSimpleMaterial:
    case fgktHkkbSimpleHwl:
    case fgktHkkbSimpleMaterialHwl: {
        Tvyn6DataHkkbSimpleGlasdatarec rec;
        aGlaspreis.GetHkkbSimplePreis(rec);
        // Without a purchase price there is no selling price.
        if (doubZero(rec.Ek))
            return prError;
        aPreis = SimpleCostPrice(group->FormelgruppeKalkulationstyp(), rec);
        return prOK;
    }
    case fgktHkkbSimpleCh: {
        // This kind ignores the group's source designation and reads the cell value at the list-EK
        // designation for the same coordinates.
        const double ek = lens->GetGlaspreisValue(sph, cyl, dm, PreisbezeichnungIdOfType(root, pftListenEk),
                                                  lieferbereich, true);
        if (doubZero(ek))
            return prError;
        const Tvyn6Einmehrstaerken einMehr = lens->EinMehrstaerken();
        // Only these four focal types count as multifocal.
        const bool multifocal =
            einMehr == emBifo || einMehr == emTrifo || einMehr == emGleitsicht || einMehr == emOffice;
        // Unlike the standard bonus rule, one bonus-capable side is enough here.
        aPreis = root->FormelHkkbSimple()->HkkbSimpleCh().CalcPreis(ek, multifocal, true,
                                                                    band.BonusPlus || band.BonusMinus);
        return prOK;
    }
    }
    // Reached only for a kind outside the listed cases.
    return prError;
}

TvynxGetPreisResultEnum Tvyn6DataFormelGruppeListe::CalcBeschPreis(CoatingPriceCellView& aBeschichtungspreis,
                                                                   double& aPreis) const
{
    // With no lens capability given, the cell's own GlasBonusfaehig() is used when the coating
    // depends on the lens.
    return CalcBeschPreis(aBeschichtungspreis, aPreis, std::nullopt);
}

TvynxGetPreisResultEnum Tvyn6DataFormelGruppeListe::CalcBeschPreis(CoatingPriceCellView& aBeschichtungspreis,
                                                                   double& aPreis,
                                                                   std::optional<bool> aGlasBonusfaehig) const
{
    aPreis = 0;
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    CoatingPricingView* coating = aBeschichtungspreis.ParentBeschichtung();
    if (root == nullptr || coating == nullptr)
        return prError;
    const Tvyn6DataFormelGruppe* group = GetBeschFormel(aBeschichtungspreis);
    if (group == nullptr)
        return prError;
    // The GUID and the key locate, for each designation, the coating cell at the same position as
    // this one.
    const QString guid = aBeschichtungspreis.TJ9MatchingGuid();
    const TvynxBeschichtungsPreisRm2Prop key = aBeschichtungspreis.Rm2PreisRm2Prop();

    switch (group->FormelgruppeKalkulationstyp()) {
    case fgktStandardFormel: {
        CoatingPriceCellView* source =
            coating->GetBeschichtungspreis(guid, key, group->QuellePreisBezeichnungsID(), true);
        double p = 0;
        // Unlike the glass calculation, a zero source price is allowed here and goes through the
        // formula.
        if (source == nullptr || source->GetPreis(p, false) != prOK)
            return prError;
        TvynxGetPreisResultEnum result = prError;
        if (const Tvyn6DataFormelBereich* range = group->FormelToCalcBesch(p)) {
            aPreis = range->Formel()->calculate(p);
            result = prOK;
        }
        if (group->BonusfaehigBeruecksichtigen()
            && DesignationType(root, source->PreisBezeichnungsID()) == pftListenEk
            && DesignationType(root, aBeschichtungspreis.PreisBezeichnungsID()) == pftBonusEk) {
            Tvyn6OptionBonusfaehig bonus = coating->Bonusfaehig();
            // A coating that depends on the lens takes the given lens capability, or else the
            // cell's own value.
            if (bonus == bfAbhaengigVomGlas)
                bonus = (aGlasBonusfaehig ? *aGlasBonusfaehig : aBeschichtungspreis.GlasBonusfaehig()) ? bfJa : bfNein;
            switch (bonus) {
            // bfNein keeps the source price; bfJa keeps the formula result.
            case bfNein: aPreis = p; break;
            case bfJa: break;
            default:
                // Any other value throws an EkvException instead of returning prError, so the
                // caller gets an exception.
                throw EkvException(u"Tvyn6DataFormelGruppeListe.CalcBeschPreis -> "
                                   u"vyn6DataBeschichtungspreis.ParentBeschichtung.Bonusfaehig -> ungültiger Type"_s);
            }
        }
        return result;
    }
    case fgktHkkbMaterial:
    case fgktHkkbHwl: {
        vyn6hkkbZuschlagDatarec rec;
        return FullCostPrice(root->FormelHKKB()->CalcBeschichtungMaterialHwlPreis(aBeschichtungspreis, rec), rec,
                             group->FormelgruppeKalkulationstyp(), aPreis);
    }
    case fgktHkkbSimpleMaterial:
    case fgktHkkbSimpleHwl:
    case fgktHkkbSimpleMaterialHwl: {
        Tvyn6DataHkkbSimpleZuschlagDatarec rec;
        aBeschichtungspreis.GetHkkbSimplePreis(rec);
        // No purchase-price check here: a zero-cost record still yields prOK.
        aPreis = SimpleCostPrice(group->FormelgruppeKalkulationstyp(), rec);
        return prOK;
    }
    case fgktHkkbSimpleCh: {
        CoatingPriceCellView* listenEk =
            coating->GetBeschichtungspreis(guid, key, PreisbezeichnungIdOfType(root, pftListenEk), true);
        // A missing list-EK cell gives a purchase price of 0, which is still passed to
        // CalcPreisZuschlag, and the result is prOK.
        const double ek = listenEk != nullptr ? listenEk->GetPreis() : 0;
        aPreis = root->FormelHkkbSimple()->HkkbSimpleCh().CalcPreisZuschlag(ek);
        return prOK;
    }
    }
    // Reached only for a kind outside the listed cases, with the price still at 0.
    return prError;
}
