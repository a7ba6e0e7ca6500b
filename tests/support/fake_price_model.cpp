/*
 * Fake lenses and coatings with their price cells, a lookup service that finds them by code or
 * name, and a model that installs all of this in a root data object. FakePriceModel creates the
 * price designations, moves the lens list, coating list and lookup into the root's services, and
 * owns every FakeLens and FakeCoating it adds, while the lookup holds only pointers and the lists
 * only code and name. Each fake keeps its cells in a list of unique_ptr, found by key and created
 * on demand, and each cell carries its own local formula object. Deleting a price designation goes
 * through the lists, which then drop matching cells in every fake.
 */
#include "support/fake_price_model.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/price_designations.h"
#include "pricing/formula_assignment.h"
#include "pricing/local_formulas.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// True when the root's designation list knows aId; GetGlaspreis and GetBeschichtungspreis create
// cells only for such ids.
bool DesignationExists(const Tvyn6Dataobject& aRoot, int aId)
{
    return aRoot.Preisbezeichnungsliste()->PreisbezeichnungObjectById(aId) != nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// FakeLensCell

FakeLensCell::FakeLensCell(Tvyn6Dataobject* aRoot, FakeLens* aLens, int aSph, int aCyl,
                           const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID, int aLieferbereichsindex)
    : TCustomVynxObject(aRoot, nullptr, true),
      fLens(aLens),
      fSph(aSph),
      fCyl(aCyl),
      fDM(aDM),
      fPreisBezeichnungsID(aPreisBezeichnungsID),
      fLieferbereichsindex(aLieferbereichsindex),
      fLokaleFormel(vynxCreate<Tvyn6DataFormelLokalGlas>(aRoot, this, true))
{
}

FakeLensCell::~FakeLensCell() = default;

LensPricingView* FakeLensCell::ParentGlas() const
{
    return fLens;
}

// Marking the price as local is what lets ClearFixPreise later hand the cell back to the global
// formula.
void FakeLensCell::SetPreis(double aPreis)
{
    fPreis = aPreis;
    fPreisquelle = pqtLokalerPreis;
}

// ---------------------------------------------------------------------------
// FakeLens

FakeLens::FakeLens(Tvyn6Dataobject& aRoot, const QString& aCode, const QString& aName)
    : fRoot(aRoot),
      fCode(aCode),
      fName(aName),
      fFormelZuweisung(vynxCreate<Tvyn6DataFormelZuweisung>(&aRoot, nullptr, true))
{
}

FakeLens::~FakeLens() = default;

QString FakeLens::GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const
{
    if (aBezeichnungsNr != 1)
        return QString();
    // Only designation 1 exists; the short form is the first four characters, e.g. Einstärkenglas
    // 1.5 gives Eins.
    return aLangKurz == blkLang ? fName : fName.left(4);
}

int FakeLens::NaechstKleinereSph(int aSph) const
{
    // Largest group strictly below aSph, or -1 when none is smaller: with groups 0, 200 and 400,
    // an aSph of 400 gives 200 and 0 gives -1.
    int best = -1;
    for (int g : SphGroups)
        if (g < aSph)
            best = std::max(best, g);
    return best;
}

int FakeLens::NaechstKleinererCyl(int aCyl) const
{
    // Same search over the cylinder groups.
    int best = -1;
    for (int g : CylGroups)
        if (g < aCyl)
            best = std::max(best, g);
    return best;
}

bool FakeLens::WirkungBonusfaehig(const Tvyn6Durchmesser& aDM, double aSphVon, double aCylVon, double aSphBis,
                                  double aCylBis) const
{
    Q_UNUSED(aDM);
    // Every call is recorded so tests can check the ranges asked for; the answer depends only on
    // the sign of aSphBis, with 0 counting as plus.
    BonusCalls.append({aSphVon, aCylVon, aSphBis, aCylBis});
    return aSphBis < 0 ? BonusMinus : BonusPlus;
}

LensPriceCellView* FakeLens::GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                                          int aLieferbereichsindex, bool aNeuAnlegen)
{
    // Searches newest first; a found cell is returned whatever aNeuAnlegen says.
    for (auto it = fCells.rbegin(); it != fCells.rend(); ++it) {
        FakeLensCell* cell = it->get();
        if (cell->SphGruppe() == aSph && cell->CylGruppe() == aCyl && cell->Durchmesser() == aDM
            && cell->PreisBezeichnungsID() == aPreisBezeichnungsID
            && cell->Lieferbereichsindex() == aLieferbereichsindex)
            return cell;
    }
    // A new cell needs aNeuAnlegen plus a known sphere group, cylinder group, price designation
    // and delivery range; anything else gives nullptr.
    if (!aNeuAnlegen || !SphGroups.contains(aSph) || !CylGroups.contains(aCyl)
        || !DesignationExists(fRoot, aPreisBezeichnungsID) || !DeliveryRanges.contains(aLieferbereichsindex))
        return nullptr;
    // Cell searches again, finds nothing and appends the new cell.
    return Cell(aSph, aCyl, aDM, aPreisBezeichnungsID, aLieferbereichsindex);
}

double FakeLens::GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                                   int aLieferbereichsindex, bool aNeuAnlegen)
{
    LensPriceCellView* cell = GetGlaspreis(aSph, aCyl, aDM, aPreisBezeichnungsID, aLieferbereichsindex, aNeuAnlegen);
    // 0 when there is no cell and none was created.
    return cell != nullptr ? cell->GetPreis() : 0;
}

bool FakeLens::PreisgruppeExists(int aSph, int aCyl) const
{
    return SphGroups.contains(aSph) && CylGroups.contains(aCyl);
}

QList<int> FakeLens::SphToIntArray() const
{
    // Copied and sorted ascending, so callers get a fixed order whatever order the group container
    // keeps.
    QList<int> groups(SphGroups.cbegin(), SphGroups.cend());
    std::sort(groups.begin(), groups.end());
    return groups;
}

QList<int> FakeLens::CylToIntArray() const
{
    QList<int> groups(CylGroups.cbegin(), CylGroups.cend());
    std::sort(groups.begin(), groups.end());
    return groups;
}

void FakeLens::ClearFixPreise(int aPreisBezeichnungsID)
{
    // Only local prices of this designation go back to the global formula; cells of other
    // designations or other sources stay as they are.
    for (const auto& cell : fCells)
        if (cell->PreisBezeichnungsID() == aPreisBezeichnungsID && cell->Preisquelle() == pqtLokalerPreis)
            cell->SetPreisquelle(pqtGlobaleFormel);
}

FakeLensCell* FakeLens::FindCell(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                                 int aLieferbereichsindex) const
{
    // Same match as in GetGlaspreis, but never creates a cell.
    for (const auto& cell : fCells)
        if (cell->SphGruppe() == aSph && cell->CylGruppe() == aCyl && cell->Durchmesser() == aDM
            && cell->PreisBezeichnungsID() == aPreisBezeichnungsID
            && cell->Lieferbereichsindex() == aLieferbereichsindex)
            return cell.get();
    return nullptr;
}

void FakeLens::DeleteCells(int aPreisBezeichnungsID)
{
    // Destroys the matching cells, so any pointer handed out for them, e.g. by GetGlaspreis, must
    // not be used afterwards.
    std::erase_if(fCells, [&](const auto& cell) { return cell->PreisBezeichnungsID() == aPreisBezeichnungsID; });
}

QString FakeLens::LieferbereichsnameById(int aLieferbereichsindex) const
{
    // A known index 3 is named Bereich 3; an unknown index gives an empty string.
    return DeliveryRanges.contains(aLieferbereichsindex) ? u"Bereich %1"_s.arg(aLieferbereichsindex) : QString();
}

FakeLensCell* FakeLens::Cell(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                             int aLieferbereichsindex)
{
    // Find-or-create without the existence checks of GetGlaspreis, so tests can seed cells for any
    // groups, ids and ranges.
    for (const auto& cell : fCells)
        if (cell->SphGruppe() == aSph && cell->CylGruppe() == aCyl && cell->Durchmesser() == aDM
            && cell->PreisBezeichnungsID() == aPreisBezeichnungsID
            && cell->Lieferbereichsindex() == aLieferbereichsindex)
            return cell.get();
    fCells.push_back(std::make_unique<FakeLensCell>(&fRoot, this, aSph, aCyl, aDM, aPreisBezeichnungsID,
                                                    aLieferbereichsindex));
    // Called once the cell is owned by fCells and before it is handed out.
    fCells.back()->AfterConstruction();
    return fCells.back().get();
}

FakeLensCell* FakeLens::Sibling(const FakeLensCell& aCell, int aPreisBezeichnungsID)
{
    // Same sphere, cylinder, diameter and delivery range under another designation, created if
    // missing.
    return Cell(aCell.SphGruppe(), aCell.CylGruppe(), aCell.Durchmesser(), aPreisBezeichnungsID,
                aCell.Lieferbereichsindex());
}

// ---------------------------------------------------------------------------
// FakeCoatingCell

FakeCoatingCell::FakeCoatingCell(Tvyn6Dataobject* aRoot, FakeCoating* aCoating, const QString& aGuid,
                                 const TvynxBeschichtungsPreisRm2Prop& aKey, int aPreisBezeichnungsID)
    : TCustomVynxObject(aRoot, nullptr, true),
      fCoating(aCoating),
      fGuid(aGuid),
      fKey(aKey),
      fPreisBezeichnungsID(aPreisBezeichnungsID),
      fLokaleFormel(vynxCreate<Tvyn6DataFormelLokalBeschichtung>(aRoot, this, true))
{
}

FakeCoatingCell::~FakeCoatingCell() = default;

Tvyn6MaterialSet FakeCoatingCell::MaterialSet() const
{
    // Without a matching GUID the cell covers only its key's material; with one, the materials of
    // that matching, or an empty set when Matchings lacks the GUID.
    if (fGuid.isEmpty())
        return Tvyn6MaterialSet{fKey.Material};
    return fCoating->Matchings.contains(fGuid) ? fCoating->Matchings.value(fGuid).Materials : Tvyn6MaterialSet();
}

QString FakeCoatingCell::OptimalTj9MatchingGuidForRm2Data() const
{
    // Read from the coating, so every cell of one coating gives the same optimal matching.
    return fCoating->OptimalMatchingGuid();
}

QString FakeCoatingCell::OptimalTj9MatchingNameForRm2Data() const
{
    return fCoating->MatchingNameByGuid(fCoating->OptimalMatchingGuid());
}

CoatingPricingView* FakeCoatingCell::ParentBeschichtung() const
{
    return fCoating;
}

void FakeCoatingCell::FillHkkbSimpleZuschlagEigenschaftenRec(Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec) const
{
    const CoatingFeatureSet& m = fCoating->Merkmale;
    // Starts from a default record so nothing from the caller's record survives; the cell's key
    // supplies SphTor, EinMehr and material, the coating supplies the rest.
    aRec = Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec();
    aRec.SphaerischTorisch = fKey.SphTor;
    aRec.Mehrstaerken = fKey.EinMehr;
    aRec.Material = fKey.Material;
    aRec.Entspiegelung = m.Entspiegelung;
    aRec.Farbe = m.Farbe;
    // Any value other than hasNein counts as hard.
    aRec.Hart = m.Hart != hasNein;
    aRec.Phototrop = m.Phototrop;
    aRec.AbweichendeDurchmesser = m.AbweichendeDurchmesser;
    aRec.AbweichendeDicke = m.AbweichendeDicke;
    aRec.AbweichendeDurchbiegung = m.AbweichendeDurchbiegung;
    aRec.BiTorischeGlaeser = m.BiTorischeGlaeser;
    aRec.PrismatischerHoehenausgleich = m.PrismatischerHoehenausgleich;
    aRec.AbweichendeAddition = m.AbweichendeAddition;
    aRec.Prisma = fCoating->Prisma;
    aRec.HoehererZylinder = fCoating->HoehererZylinder;
    // Only bfJa counts as bonus-capable.
    aRec.IsBonusfaehig = fCoating->Bonus == bfJa;
}

void FakeCoatingCell::SetPreis(double aPreis)
{
    fPreis = aPreis;
    fPreisquelle = pqtLokalerPreis;
}

// ---------------------------------------------------------------------------
// FakeCoating

FakeCoating::FakeCoating(Tvyn6Dataobject& aRoot, const QString& aCode, const QString& aName)
    : fRoot(aRoot),
      fCode(aCode),
      fName(aName),
      fFormelZuweisung(vynxCreate<Tvyn6DataFormelZuweisung>(&aRoot, nullptr, true))
{
}

FakeCoating::~FakeCoating() = default;

QString FakeCoating::GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const
{
    Q_UNUSED(aLangKurz);
    // Designation 1 gives the name for both long and short form; any other number gives an empty
    // string.
    return aBezeichnungsNr == 1 ? fName : QString();
}

FakeCoatingCell* FakeCoating::Find(const QString& aGuid, const TvynxBeschichtungsPreisRm2Prop& aKey,
                                   int aPreisBezeichnungsID) const
{
    for (const auto& cell : fCells) {
        // Cells of other designations never match.
        if (cell->PreisBezeichnungsID() != aPreisBezeichnungsID)
            continue;
        // Without aGuid, only cells that have no GUID and an equal key match; with one, the GUID
        // alone decides, ignoring case, and the key is not compared.
        const bool sameKey = aGuid.isEmpty() ? cell->TJ9MatchingGuid().isEmpty() && cell->Rm2PreisRm2Prop() == aKey
                                             : cell->TJ9MatchingGuid().compare(aGuid, Qt::CaseInsensitive) == 0;
        if (sameKey)
            return cell.get();
    }
    return nullptr;
}

CoatingPriceCellView* FakeCoating::GetBeschichtungspreis(const QString& aTJ9MatchingGuid,
                                                         const TvynxBeschichtungsPreisRm2Prop& aRm2Prop,
                                                         int aPreisBezeichnungsID, bool aNeuAnlegen)
{
    // Designation 0 never has a cell.
    if (aPreisBezeichnungsID == 0)
        return nullptr;
    // No GUID, material emegal and no special-price lens code select nothing, so no cell is found
    // or created.
    if (aTJ9MatchingGuid.isEmpty() && aRm2Prop.Material == emegal && aRm2Prop.SonderPreisGlasEDV.isEmpty())
        return nullptr;
    if (FakeCoatingCell* cell = Find(aTJ9MatchingGuid, aRm2Prop, aPreisBezeichnungsID))
        return cell;
    // Creating needs aNeuAnlegen and a designation the root knows.
    if (!aNeuAnlegen || !DesignationExists(fRoot, aPreisBezeichnungsID))
        return nullptr;
    return Cell(aTJ9MatchingGuid, aRm2Prop, aPreisBezeichnungsID);
}

CoatingPriceCellView* FakeCoating::GetRm2BeschichtungsSonderpreis(const QString& aGlasEdvCode,
                                                                  int aPreisBezeichnungsID, bool aNeuAnlegen)
{
    // Every key part except the lens code stays at its egal value and the GUID is empty, so an
    // empty aGlasEdvCode meets the guard above and gives nullptr.
    const TvynxBeschichtungsPreisRm2Prop key =
        TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, aGlasEdvCode);
    return GetBeschichtungspreis(QString(), key, aPreisBezeichnungsID, aNeuAnlegen);
}

QString FakeCoating::MatchingNameByGuid(const QString& aGuid) const
{
    // Linear scan so the GUID compares ignoring case; the first match wins.
    for (auto it = Matchings.cbegin(); it != Matchings.cend(); ++it)
        if (it.key().compare(aGuid, Qt::CaseInsensitive) == 0)
            return it.value().Name;
    return QString();
}

QString FakeCoating::MatchingGuidByName(const QString& aName) const
{
    for (auto it = Matchings.cbegin(); it != Matchings.cend(); ++it)
        if (it.value().Name.compare(aName, Qt::CaseInsensitive) == 0)
            return it.key();
    return QString();
}

void FakeCoating::MatchingNamesToStrings(TStringList& aStrings) const
{
    // The names go through a temporary list created with dupIgnore and are then assigned to
    // aStrings.
    TStringList names(true, dupIgnore);
    for (const Matching& matching : Matchings)
        names.Add(matching.Name);
    aStrings.Assign(names);
}

void FakeCoating::FillPreiskombinationen(Tvyn6DataBeschichtungspreisKombinationen& aKombinationen) const
{
    // One bemEgal entry when EinMehrEgal is set, else bemEinstaerken and bemMehrstaerken; the same
    // pattern for SphTorEgal below.
    const QList<Tvyn6BeschichtungEinMehr> einMehr =
        EinMehrEgal ? QList<Tvyn6BeschichtungEinMehr>{bemEgal} : QList<Tvyn6BeschichtungEinMehr>{bemEinstaerken, bemMehrstaerken};
    const QList<Tvyn6BeschichtungSphTor> sphTor =
        SphTorEgal ? QList<Tvyn6BeschichtungSphTor>{bstEgal} : QList<Tvyn6BeschichtungSphTor>{bstSphaerisch, bstTorisch};
    // Materials come in this fixed order, each only if Rm2Materials contains it; every material
    // yields einMehr times sphTor rows, e.g. both flags false give 2 × 2 = 4 rows per material,
    // both true give 1.
    for (Tvyn6Material material : {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
        if (!Rm2Materials.Contains(material))
            continue;
        for (Tvyn6BeschichtungEinMehr em : einMehr) {
            for (Tvyn6BeschichtungSphTor st : sphTor) {
                Tvyn6DataBeschichtungspreisKombinationenRecord key;
                key.RM2EdvCode = fCode;
                key.RM2Bezeichnung = fName;
                key.Rm2Material = material;
                key.RM2EinstMehrst = em;
                key.Rm2SphaerischTorisch = st;
                // Empty name parts are skipped before joining with " / ".
                key.ZeilenName = u"RM2 - "_s
                                 + JoinArraySkipEmpty({vyn6MaterialNameFromTyp(material),
                                                       vyn6BeschichtungSphTorNameFromTyp(st, true),
                                                       vyn6BeschichtungEinMehrNameFromTyp(em, true)},
                                                      u" / "_s);
                aKombinationen.append(key);
            }
        }
    }
    // Then one row per special-price lens code, sorted ignoring case; removeDuplicates drops only
    // exact repeats.
    QStringList lenses = SonderpreisGlaeser;
    lenses.sort(Qt::CaseInsensitive);
    lenses.removeDuplicates();
    for (const QString& code : lenses) {
        Tvyn6DataBeschichtungspreisKombinationenRecord key;
        key.RM2EdvCode = fCode;
        key.RM2Bezeichnung = fName;
        key.RM2GlasSonderpreisEDVCode = code;
        // Lens name and material are filled only when the lookup in the root's services knows the
        // code, e.g. GL1 gives the row name RM2 - (GL1) Einstärkenglas 1.5, an unknown code ends
        // the name after the bracket and a blank.
        if (const LensPricingView* lens = fRoot.Services().Pricing->GlasByEdvCode(code)) {
            key.RM2GlasName = lens->GetBezeichnung(1, blkLang);
            key.Rm2Material = lens->Material();
        }
        key.ZeilenName = u"RM2 - ("_s + code + u") "_s + key.RM2GlasName;
        aKombinationen.append(key);
    }
}

void FakeCoating::ClearFixPreise(int aPreisBezeichnungsID)
{
    // Same rule as FakeLens::ClearFixPreise.
    for (const auto& cell : fCells)
        if (cell->PreisBezeichnungsID() == aPreisBezeichnungsID && cell->Preisquelle() == pqtLokalerPreis)
            cell->SetPreisquelle(pqtGlobaleFormel);
}

void FakeCoating::SetOptimalMatchingGuid(const QString& aGuid)
{
    fOptimalMatchingGuid = aGuid;
    // Notes a lookup change on the root, since every cell's optimal matching is read from this
    // GUID.
    NoteLookupChange(&fRoot);
}

void FakeCoating::DeleteCells(int aPreisBezeichnungsID)
{
    // The change is noted before the cells go; FakeLens::DeleteCells notes nothing.
    NoteLookupChange(&fRoot);
    std::erase_if(fCells, [&](const auto& cell) { return cell->PreisBezeichnungsID() == aPreisBezeichnungsID; });
}

FakeCoatingCell* FakeCoating::Cell(const QString& aGuid, const TvynxBeschichtungsPreisRm2Prop& aKey,
                                   int aPreisBezeichnungsID)
{
    // Find-or-create without the designation check and the emegal guard of GetBeschichtungspreis.
    if (FakeCoatingCell* cell = Find(aGuid, aKey, aPreisBezeichnungsID))
        return cell;
    fCells.push_back(std::make_unique<FakeCoatingCell>(&fRoot, this, aGuid, aKey, aPreisBezeichnungsID));
    // Called once the cell is owned by fCells and before it is handed out.
    fCells.back()->AfterConstruction();
    return fCells.back().get();
}

FakeCoatingCell* FakeCoating::Cell(Tvyn6Material aMaterial, int aPreisBezeichnungsID)
{
    // Keys a cell by material alone and skips the guards of GetBeschichtungspreis, so emegal or
    // designation 0 still get a cell.
    return Cell(QString(), TvynxBeschichtungsPreisRm2Prop::create(aMaterial, bstEgal, bemEgal, QString()),
                aPreisBezeichnungsID);
}

// ---------------------------------------------------------------------------
// FakePricingLookup

LensPricingView* FakePricingLookup::GlasByEdvCode(const QString& aEdvCode) const
{
    // Surrounding blanks are ignored and an empty code finds nothing; codes compare ignoring case
    // against EDV code 1.
    const QString code = aEdvCode.trimmed();
    if (code.isEmpty())
        return nullptr;
    for (FakeLens* lens : Lenses)
        if (lens->GetEDVCode(1).compare(code, Qt::CaseInsensitive) == 0)
            return lens;
    return nullptr;
}

QString FakePricingLookup::GlasEdvCodeByName(const QString& aName, int aBezeichnungsNr,
                                             TBezeichnungLangKurz aLangKurz) const
{
    // First lens whose designation matches ignoring case; for a number other than 1 every FakeLens
    // designation is empty, so only an empty aName can match then.
    for (FakeLens* lens : Lenses)
        if (lens->GetBezeichnung(aBezeichnungsNr, aLangKurz).compare(aName, Qt::CaseInsensitive) == 0)
            return lens->GetEDVCode(1);
    return QString();
}

CoatingPricingView* FakePricingLookup::BeschichtungByEdvCode(const QString& aEdvCode) const
{
    // An empty code never matches, and unlike GlasByEdvCode the code is not trimmed.
    for (FakeCoating* coating : Coatings)
        if (!aEdvCode.isEmpty() && coating->GetEDVCode(1).compare(aEdvCode, Qt::CaseInsensitive) == 0)
            return coating;
    return nullptr;
}

QString FakePricingLookup::BeschichtungsEdvCodeByName(const QString& aName) const
{
    // Compares the long form of designation 1.
    for (FakeCoating* coating : Coatings)
        if (coating->GetBezeichnung(1, blkLang).compare(aName, Qt::CaseInsensitive) == 0)
            return coating->GetEDVCode(1);
    return QString();
}

// ---------------------------------------------------------------------------
// FakeLensList, FakeCoatingList

void FakeLensList::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    // The base list handles the designation first, then every lens known to the lookup drops its
    // cells for it.
    TestLensList::DeletePreisBezeichnung(aPreisbezeichnungsId);
    for (FakeLens* lens : fLookup.Lenses)
        lens->DeleteCells(aPreisbezeichnungsId);
}

void FakeCoatingList::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    TestCoatingList::DeletePreisBezeichnung(aPreisbezeichnungsId);
    // Same order for coatings, whose DeleteCells also notes a lookup change.
    for (FakeCoating* coating : fLookup.Coatings)
        coating->DeleteCells(aPreisbezeichnungsId);
}

// ---------------------------------------------------------------------------
// FakePriceModel

FakePriceModel::FakePriceModel(Tvyn6Dataobject& aRoot) : fRoot(aRoot)
{
    // Creates the price designations in the root and keeps their ids for the tests.
    ModelBuilder builder(aRoot);
    fIds = builder.AddPriceDesignations();
    auto lookup = std::make_unique<FakePricingLookup>();
    // Raw pointers are taken before each unique_ptr moves into the root's services; the lists keep
    // the lookup by reference and reach its Lenses and Coatings when a designation is deleted.
    fLookup = lookup.get();
    auto lenses = std::make_unique<FakeLensList>(*fLookup);
    fLensList = lenses.get();
    aRoot.Services().Lenses = std::move(lenses);
    auto coatings = std::make_unique<FakeCoatingList>(*fLookup);
    fCoatingList = coatings.get();
    aRoot.Services().Coatings = std::move(coatings);
    aRoot.Services().Pricing = std::move(lookup);
    // Every model starts with one lens GL1 and one coating AR1.
    fLens = &AddLens(u"GL1"_s, u"Einstärkenglas 1.5"_s);
    fCoating = &AddCoating(u"AR1"_s, u"Superentspiegelung"_s);
}

FakePriceModel::~FakePriceModel()
{
    // The cells leave the root's registry before the root goes.
    fLookup->Lenses.clear();
    // The lookup's pointers are dropped before the owned fakes are destroyed, so it never points
    // at a destroyed fake.
    fLookup->Coatings.clear();
    fLenses.clear();
    fCoatings.clear();
}

FakeLens& FakePriceModel::AddLens(const QString& aCode, const QString& aName)
{
    // Each lens is registered three times: owned here, pointed to by the lookup and listed by code
    // and name; the returned reference stays valid because later additions move only the
    // unique_ptr.
    fLenses.push_back(std::make_unique<FakeLens>(fRoot, aCode, aName));
    fLookup->Lenses.append(fLenses.back().get());
    fLensList->Lenses.append({aCode, aName});
    return *fLenses.back();
}

FakeCoating& FakePriceModel::AddCoating(const QString& aCode, const QString& aName)
{
    fCoatings.push_back(std::make_unique<FakeCoating>(fRoot, aCode, aName));
    fLookup->Coatings.append(fCoatings.back().get());
    // The list entry copies the coating's Typ as it is at this moment.
    fCoatingList->Coatings.append({aCode, aName, fCoatings.back()->Typ});
    return *fCoatings.back();
}
