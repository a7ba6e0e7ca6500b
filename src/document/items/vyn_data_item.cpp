/*
 * Shows one piece of lens catalogue data, or a computed price, as the text of a text item, chosen
 * by a kind (Anzeigetyp) and a detail (Zusatz). VynAktualisieren binds the item to a designer root
 * and refreshes it. Every string and boolean field setter, and the multiplier setter, runs
 * UpdateText, which calls ComputeText and then applies the placeholder, hide and XX rules before
 * SetText. Prices come from ReadOnlyPrice, which looks up lens and coating price rows under a
 * read-only lookup of the model. A price item may also add other items' texts through its formula,
 * with a process-wide guard that bounds mutual references. Kinds and details are stored as numeric
 * codes through the conversion functions, and ReadData accepts lower record versions by leaving
 * out the fields they lack.
 */
#include "document/items/vyn_data_item.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "catalogue_types/diameter.h"
#include "document/items/range_bar_items.h"
#include "document/items/range_view_item.h"
#include "document/items/page_variable_item.h"
#include "document/records/document_settings.h"
#include "document/records/price_assignment.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/core/read_only_lookup.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_groups.h"


ZOR_IMPLEMENT_CLASS(TZorDIVYNData, TZorDIText)

namespace {

// One row per display kind: the enum value, the number stored in files, and the caption shown in
// the designer.
struct KindEntry {
    TZorVYNDataAnzeigetyp Typ;
    int Code;
    const char* Caption;
};
// ZorVynATIndexFromTyp and ZorVynATNameFromTyp index this table by enum value, so the rows must
// stay in enum order. Reading searches it by Code and by Caption instead.
constexpr KindEntry kKinds[ZorVynATCount] = {
    {ZorVynATName, 0, "Bezeichnung"},          {ZorVynATEDV, 1, "EDV"},
    {ZorVynATGlasstaerke, 20, "Glasstärke"},   {ZorVynATDurchmesser, 60, "Durchmesser"},
    {ZorVynATLieferbereich, 50, "Lieferbereich"}, {ZorVynATGlasBeschreibung, 40, "Beschreibung"},
    {ZorVynATInformation, 45, "Information"},  {ZorVynATPreis, 10, "Preis"},
    {ZorVynATPreisTyp, 12, "Preistyp"},        {ZorVynATPreisBezeichnung, 13, "Preisbezeichnung"},
};

// Returns the stored number for a detail. Values up to ZorVynATZHWL go through the table,
// ZorVynATZPreis1..5 become 31..35, ZorVynATZNr1..9 become 41..49, and the remaining info lines
// count on from 180. For example, ZorVynATZPreis3 gives 33. The ranges rely on the enum listing
// these groups in this order.
int DetailCode(int aValue)
{
    static constexpr int kFixed[] = {0, 21, 22, 23, 11, 12, 13, 14, 0, 16, 15};
    if (aValue >= 0 && aValue <= ZorVynATZHWL)
        return kFixed[aValue];
    if (aValue <= ZorVynATZPreis5)
        return 31 + aValue - ZorVynATZPreis1;
    if (aValue <= ZorVynATZNr9)
        return 41 + aValue - ZorVynATZNr1;
    return 180 + aValue - ZorVynATZInfozeile80;
}

// Builds the caption for a detail using the same ranges as DetailCode. For example, ZorVynATZNr3
// gives "Nr 3" and the third info line gives "Infozeile 82".
QString DetailCaption(int aValue)
{
    static const char* kFixed[] = {"",
                                   "Sph",
                                   "Cyl",
                                   "Sph/Cyl",
                                   "Preis Listen-EK",
                                   "Preis Empf.VK",
                                   "Preis Bonus EK",
                                   "Preis Berechneter VK",
                                   "Preis Berechneter VK + HWL",
                                   "Preis Ertrag",
                                   "Preis HWL"};
    if (aValue >= 0 && aValue <= ZorVynATZHWL)
        return QString::fromUtf8(kFixed[aValue]);
    if (aValue <= ZorVynATZPreis5)
        return QStringLiteral("Preis %1").arg(aValue - ZorVynATZPreis1 + 1);
    if (aValue <= ZorVynATZNr9)
        return QStringLiteral("Nr %1").arg(aValue - ZorVynATZNr1 + 1);
    return QStringLiteral("Infozeile %1").arg(80 + aValue - ZorVynATZInfozeile80);
}

// Designer field names of this item, matched through Same in the field methods and through
// SameLocale in GetFieldNameType and HasStringFieldVorgaben.
const QString kFAnzeigetyp = QStringLiteral("Anzeigetyp");
const QString kFZusatz = QStringLiteral("Anzeigetyp Zusatz");
const QString kFNull = QStringLiteral("Null-Betrag ausblenden");
const QString kFSph = QStringLiteral("Preisgruppe Sph");
const QString kFCyl = QStringLiteral("Preisgruppe Cyl");
const QString kFGlas = QStringLiteral("Glas");
const QString kFGlasEdv = QStringLiteral("GlasEDV");
const QString kFDm = QStringLiteral("Durchmesser");
const QString kFMaterial = QStringLiteral("Zuschlag Material");
const QString kFEinMehr = QStringLiteral("Zuschlag Ein-Mehrstärken");
const QString kFMulti = QStringLiteral("Preismultiplikator");
const QString kFFormel = QStringLiteral("Formel VYN");
const QString kFSteuer = QStringLiteral("Steuercode");

// 1..5 when aName is aPrefix followed by " n", else 0.
int NumberedField(const QString& aName, const QString& aPrefix)
{
    // Tries each suffix in turn. For example, "Zuschlag EDV 2" gives 2 for the "Zuschlag EDV"
    // prefix but 0 for the plain "Zuschlag" prefix, so the three numbered families never match
    // each other's names.
    for (int n = 1; n <= 5; ++n)
        if (SameTextAscii(aName, aPrefix + QLatin1Char(' ') + QString::number(n)))
            return n;
    return 0;
}
int ZuschlagField(const QString& aName) { return NumberedField(aName, QStringLiteral("Zuschlag")); }
int ZuschlagEdvField(const QString& aName) { return NumberedField(aName, QStringLiteral("Zuschlag EDV")); }
int AbziehenField(const QString& aName) { return NumberedField(aName, QStringLiteral("Zuschlag abziehen")); }

bool Same(const QString& a, const QString& b) { return SameTextAscii(a, b); }
bool SameLocale(const QString& a, const QString& b) { return SameTextUnicode(a, b); }

// Material and coating-type filters for the lens-code and surcharge choice lists in
// GetStringFieldVorgaben.
const Tvyn6MaterialSet kVierMaterialien{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
const Tvyn6BeschichtungsTypSet kVierTypen{btEt, btFarbe, BtSonstiges, btPrismaCylinder};

// Removes the item from the guard when the scope ends, also on exceptions.
class GuardEntry {
public:
    // Only whether the item is present in the hash is checked, in VynFormelWert; the stored value
    // is not read.
    explicit GuardEntry(const TZorDIVYNData* aItem) : fItem(aItem) { VynFormelRecursionGuard().insert(aItem, 0); }
    // Removal on destruction takes this item out of the guard once its formula pass ends, also
    // when a referenced item's UpdateText throws.
    ~GuardEntry() { VynFormelRecursionGuard().remove(fItem); }
    GuardEntry(const GuardEntry&) = delete;
    GuardEntry& operator=(const GuardEntry&) = delete;

private:
    const TZorDIVYNData* fItem;
};

// The caption of the active designer price kind in the active document
// language.
QString AktivePreisbezeichnungText(const TVyn6DesignerBaseObject& aRoot)
{
    return aRoot.EvynVorgaben().PreisbezeichnungExt(aRoot.AktiveSprachNr(), aRoot.Preiszuordnung().AktiverDesiPreis());
}

} // namespace

// --- conversions ---------------------------------------------------------------

int ZorVynATIndexFromTyp(TZorVYNDataAnzeigetyp aTyp)
{
    // Kinds out of range are written as 0.
    return aTyp >= 0 && aTyp < ZorVynATCount ? kKinds[aTyp].Code : 0;
}

int ZorVynATZIndexFromTyp(TZorVYNDataAnzeigetypZusatz aTyp)
{
    return aTyp >= 0 && aTyp < ZorVynATZCount ? DetailCode(aTyp) : 0;
}

// An unknown code reads back as ZorVynATName.
TZorVYNDataAnzeigetyp ZorVynATTypFromIndex(int aCode)
{
    for (const KindEntry& e : kKinds)
        if (e.Code == aCode)
            return e.Typ;
    return ZorVynATName;
}

TZorVYNDataAnzeigetypZusatz ZorVynATZTypFromIndex(int aCode)
{
    // Code 0 is always ZorVynATZNone. The loop skips ZorVynATZBerechneterVKPlusHWL, and any code
    // that matches no detail reads back as ZorVynATZSph.
    if (aCode == 0)
        return ZorVynATZNone;
    for (int v = 1; v < ZorVynATZCount; ++v)
        if (v != ZorVynATZBerechneterVKPlusHWL && DetailCode(v) == aCode)
            return TZorVYNDataAnzeigetypZusatz(v);
    return ZorVynATZSph;
}

QString ZorVynATNameFromTyp(TZorVYNDataAnzeigetyp aTyp)
{
    return aTyp >= 0 && aTyp < ZorVynATCount ? QString::fromUtf8(kKinds[aTyp].Caption) : QString();
}

QString ZorVynATZNameFromTyp(TZorVYNDataAnzeigetypZusatz aTyp)
{
    return aTyp >= 0 && aTyp < ZorVynATZCount ? DetailCaption(aTyp) : QString();
}

// Matches captions through Same. An unknown caption gives ZorVynATName here, and ZorVynATZNone in
// ZorVynATZTypFromName below.
TZorVYNDataAnzeigetyp ZorVynATTypFromName(const QString& aName)
{
    for (const KindEntry& e : kKinds)
        if (Same(QString::fromUtf8(e.Caption), aName))
            return e.Typ;
    return ZorVynATName;
}

TZorVYNDataAnzeigetypZusatz ZorVynATZTypFromName(const QString& aName)
{
    for (int v = 0; v < ZorVynATZCount; ++v)
        if (Same(DetailCaption(v), aName))
            return TZorVYNDataAnzeigetypZusatz(v);
    return ZorVynATZNone;
}

// Maps a detail to the number of its price assignment: ZorVynATZNone and ZorVynATZPreis1 give 1,
// and ZorVynATZPreis4 gives 4. Any other detail, such as ZorVynATZSph on a thickness item, raises,
// and every price path below passes that through.
int IndexFromZorVynATZPreis(TZorVYNDataAnzeigetypZusatz aTyp)
{
    if (aTyp == ZorVynATZNone || aTyp == ZorVynATZPreis1)
        return 1;
    if (aTyp >= ZorVynATZPreis2 && aTyp <= ZorVynATZPreis5)
        return 2 + aTyp - ZorVynATZPreis2;
    throw Exception(QStringLiteral("IndexFromZorVynATZPreis -> Ungültiger Type"));
}

// A single function-local hash shared by all items in the process. It holds the items whose
// formula is currently being evaluated.
QHash<const TZorDIVYNData*, int>& VynFormelRecursionGuard()
{
    static QHash<const TZorDIVYNData*, int> lGuard;
    return lGuard;
}

// --- TZorDIVYNData -------------------------------------------------------------

TZorDIVYNData::TZorDIVYNData()
{
    SetName(QStringLiteral("VYN-Daten"));
    SetText(QStringLiteral("0.00"));
    SetAlignment(taRightJustify);
}

QString TZorDIVYNData::DmRm2String() const
{
    // Converts between the stored slash form of the diameter and the RM2 form through
    // Tvyn6Durchmesser.
    return Tvyn6Durchmesser::StringToRM2String(FDMSlash);
}

void TZorDIVYNData::SetDmRm2String(const QString& aValue)
{
    FDMSlash = Tvyn6Durchmesser::RM2StringToString(aValue);
}

TVyn6DesignerBaseObject* TZorDIVYNData::Root() const
{
    // A bound root takes precedence. Otherwise the root of the parent page is used when that page
    // is a TCustomVyn6DesiZorContainer, and null is returned for any other page or no page.
    if (fVyn6DesignerBaseObject != nullptr)
        return fVyn6DesignerBaseObject;
    const auto* lPage = dynamic_cast<const TCustomVyn6DesiZorContainer*>(ParentContainer());
    return lPage != nullptr ? lPage->RootObject() : nullptr;
}

Tvyn6DataGlas* TZorDIVYNData::vyn6DataGlas() const
{
    TVyn6DesignerBaseObject* lRoot = Root();
    // There is no lens without a root or an EDV code. The lookup goes through the root's model
    // lens list.
    if (lRoot == nullptr || FGlascode.isEmpty())
        return nullptr;
    return lRoot->Vyn6Dataobject().Glasliste()->GlasObjectByEdvCode(FGlascode, 1);
}

const Tvyn6Durchmesser& TZorDIVYNData::Durchmesser() const
{
    // The parsed diameter is cached together with the string it came from, so it is parsed again
    // only when FDMSlash changes. On a hit, the cached value is still passed to CheckCacheHit with
    // a fresh-parse callback.
    if (fDmReadValid && fDmReadFrom == FDMSlash) {
        CheckCacheHit("diameter of a price item", fDmRead, [&] { return Tvyn6Durchmesser::Create(FDMSlash); });
        return fDmRead;
    }
    // The cache is marked invalid before parsing, so a Create that throws leaves no old value
    // paired with the new string.
    fDmReadValid = false;
    fDmRead = Tvyn6Durchmesser::Create(FDMSlash);
    fDmReadFrom = FDMSlash;
    fDmReadValid = true;
    return fDmRead;
}

Tvyn6Material TZorDIVYNData::Zuschlagmaterial() const
{
    // A found lens's material overrides the stored one. WriteData saves this resolved value, so
    // saving with a lens present replaces the stored material in the file.
    if (const Tvyn6DataGlas* lGlas = vyn6DataGlas())
        return lGlas->Material();
    return FZuschlagmaterial;
}

Tvyn6BeschichtungEinMehr TZorDIVYNData::ZuschlagEinMehrstaerken() const
{
    if (const Tvyn6DataGlas* lGlas = vyn6DataGlas())
        return vyn6BeschichtungEinMehrFromEinmehrstaerken(lGlas->EinMehrstaerken());
    return FZuschlagEinMehrstaerken;
}

QString TZorDIVYNData::GetZuschlagCode(int aIndex) const
{
    // Indices outside 1..5 read as empty, and the setter below ignores them.
    return aIndex >= 1 && aIndex <= 5 ? FZuschlagcode[size_t(aIndex - 1)] : QString();
}

void TZorDIVYNData::SetZuschlagCode(int aIndex, const QString& aValue)
{
    if (aIndex >= 1 && aIndex <= 5)
        FZuschlagcode[size_t(aIndex - 1)] = aValue;
}

bool TZorDIVYNData::ZuschlagAbziehen(int aIndex) const
{
    // Always false for indices outside 1..5.
    return aIndex >= 1 && aIndex <= 5 && fZuschlagAbziehen[size_t(aIndex - 1)];
}

void TZorDIVYNData::SetZuschlagAbziehen(int aIndex, bool aValue)
{
    if (aIndex >= 1 && aIndex <= 5)
        fZuschlagAbziehen[size_t(aIndex - 1)] = aValue;
}

QString TZorDIVYNData::HerstellerCode() const
{
    // Returns the manufacturer code of the model's first address, and empty without a root or an
    // address. WriteData stores this value.
    TVyn6DesignerBaseObject* lRoot = Root();
    if (lRoot == nullptr)
        return QString();
    const Tvyn6DataAdresse* lAdresse = lRoot->Vyn6Dataobject().Adressliste()->AdresseObjectByIndex(0);
    return lAdresse != nullptr ? lAdresse->HerstellerCode() : QString();
}

QString TZorDIVYNData::GetHerstellerName() const
{
    // Unlike HerstellerCode, this uses only the bound root and never the page's root.
    if (fVyn6DesignerBaseObject == nullptr)
        return QString();
    const Tvyn6DataAdresse* lAdresse = fVyn6DesignerBaseObject->Vyn6Dataobject().Adressliste()->AdresseObjectByIndex(0);
    return lAdresse != nullptr ? lAdresse->HerstellerName1() : QString();
}

bool TZorDIVYNData::HatDaten() const
{
    // True only when a root is bound and its first address has a manufacturer code. In that case
    // the field methods show and accept model names instead of raw codes.
    return fVyn6DesignerBaseObject != nullptr && !HerstellerCode().isEmpty();
}

QString TZorDIVYNData::GetSphSlashCylSlashDM()
{
    // Joins the sph and cyl groups with "/" and puts three blanks before the diameter, giving for
    // example "4/2   65".
    return GetStringField(kFSph) + QLatin1Char('/') + GetStringField(kFCyl) + QStringLiteral("   ")
           + GetStringField(kFDm);
}

// Groups that are empty or not numeric count as 0.
int TZorDIVYNData::PreisgruppeSphInt() const { return StrToIntOrZero(FPreisgruppeSph); }
int TZorDIVYNData::PreisgruppeCylInt() const { return StrToIntOrZero(FPreisgruppeCyl); }

Tvyn6BeschichtungSphTor TZorDIVYNData::SphTor() const
{
    // A nonzero cyl group makes the item toric, which selects the coating price key in
    // ReadOnlyPrice.
    return PreisgruppeCylInt() != 0 ? bstTorisch : bstSphaerisch;
}

QStringList TZorDIVYNData::ZuschlagCodeToArray() const
{
    QStringList lCodes;
    for (const QString& lCode : FZuschlagcode)
        if (!lCode.isEmpty())
            lCodes.append(lCode);
    return lCodes;
}

// True for a lens code with no sph, cyl or diameter. For such an item, GlasUndZuschlagPreis adds
// the surcharges even when the lens price is zero, and surcharge EDV fields show " (Ohne
// Glaspreis)".
bool TZorDIVYNData::IsGlasOhneSphCylDm() const
{
    return !FGlascode.isEmpty() && FPreisgruppeSph.isEmpty() && FPreisgruppeCyl.isEmpty() && FDMSlash.isEmpty();
}

double TZorDIVYNData::TextAsFloat() const
{
    return ZorStrToFloat(GetText());
}

// Names go through GetStringField, so they are model names when HatDaten is true and raw codes
// otherwise.
QString TZorDIVYNData::GetGlasName() { return GetStringField(kFGlas); }
QString TZorDIVYNData::GetGlasNameEDV() { return GetStringField(kFGlasEdv); }
QString TZorDIVYNData::GetZuschlagName(int aIndex)
{
    return GetStringField(QStringLiteral("Zuschlag ") + QString::number(aIndex));
}

// --- prices ----------------------------------------------------------------------

bool TZorDIVYNData::ReadOnlyPrice(const QString& aCoatingCode, int aPreisbezeichnungsId, double& aPreis) const
{
    return ReadOnlyPrice(aCoatingCode, aPreisbezeichnungsId, vyn6DataGlas(), aPreis);
}

bool TZorDIVYNData::ReadOnlyPrice(const QString& aCoatingCode, int aPreisbezeichnungsId, const Tvyn6DataGlas* aGlas,
                                  double& aPreis) const
{
    // The model's own lookups with creation, run as a read-only lookup of
    // the model (read_only_lookup.h): a row the model would make on demand
    // is answered by a stand-in row of the same keys that no list holds and
    // that takes no id, priced as the made row would be. Nothing is added.
    Tvyn6Dataobject& lModel = fVyn6DesignerBaseObject->Vyn6Dataobject();
    // Kept alive until return, so every lookup below runs read-only.
    const ReadOnlyLookup lReadOnly(&lModel);
    // An empty coating code asks for the lens price, and then a missing lens means no price.
    if (aCoatingCode.isEmpty()) {
        if (aGlas == nullptr)
            return false;
        Tvyn6DataGlasPreisListe& lPrices = *aGlas->GlasPreisListe();
        const Tvyn6Durchmesser& lDm = Durchmesser();
        const int lSph = PreisgruppeSphInt();
        const int lCyl = PreisgruppeCylInt();
        // A row of the list is priced from its record.
        const int lIndex = lPrices.IndexOfGlaspreis(lSph, lCyl, lDm, aPreisbezeichnungsId, 0, false);
        if (lIndex >= 0) {
            aPreis = lPrices.PriceOfRow(lIndex);
            return true;
        }
        // The row the model makes for these keys (whatever the diameter),
        // else the row of a lens priced by a single sph group.
        Tvyn6DataGlasPreis* lRow = lPrices.GetGlaspreis(lSph, lCyl, lDm, aPreisbezeichnungsId, 0, true);
        if (lRow == nullptr)
            lRow = lPrices.GetGlasPreisMitEinzelPreisgruppe(vyn6SphTorTypeFromCylinder(lCyl), lDm,
                                                            aPreisbezeichnungsId, 0);
        if (lRow == nullptr)
            return false;
        aPreis = lRow->GetPreis();
        return true;
    }

    // An unknown coating code gives no price.
    Tvyn6DataBeschichtung* lCoating = lModel.Beschichtungsliste()->BeschichtungsObjectByEdvCode(aCoatingCode, 1);
    if (lCoating == nullptr)
        return false;
    Tvyn6DataBeschichtungspreisListe& lPrices = *lCoating->BeschichtungsPreisListe();
    // Material and single/multifocal come from the lens as
    // Zuschlagmaterial() and ZuschlagEinMehrstaerken() give them.
    const Tvyn6Material lMaterial = aGlas != nullptr ? aGlas->Material() : FZuschlagmaterial;
    const Tvyn6BeschichtungEinMehr lEinMehr =
        aGlas != nullptr ? vyn6BeschichtungEinMehrFromEinmehrstaerken(aGlas->EinMehrstaerken()) : FZuschlagEinMehrstaerken;
    // The key with the item's lens as special-price lens (kept only when
    // the coating has a special price for it, and then priced by that
    // lens's own row), then without it.
    for (const QString& lSonderpreisGlas : {FGlascode, QString()}) {
        if (Tvyn6DataBeschichtungspreis* lRow = lPrices.GetBeschichtungspreisEgalVerwenden(
                QString(), TvynxBeschichtungsPreisRm2Prop::create(lMaterial, SphTor(), lEinMehr, lSonderpreisGlas),
                aPreisbezeichnungsId, true)) {
            aPreis = lRow->GetPreis();
            return true;
        }
        // With no lens on the item both keys would be the same, so the loop stops after one pass.
        if (FGlascode.isEmpty())
            break;
    }
    return false;
}

void TZorDIVYNData::GetGlasPreis(double& aPreis, bool& aPreisOK)
{
    // Starts from no price. An empty lens code counts as a valid price of 0, while a lens code
    // with no bound root stays invalid.
    aPreis = 0;
    aPreisOK = false;
    if (FGlascode.isEmpty()) {
        aPreisOK = true;
        return;
    }
    if (fVyn6DesignerBaseObject == nullptr)
        return;
    // Raises when the detail is not a price detail; see IndexFromZorVynATZPreis.
    const int lNr = IndexFromZorVynATZPreis(FAnzeigetypZusatz);
    const int lId = fVyn6DesignerBaseObject->PreisbezeichnungsIdFromPreiszuordnungsNr(lNr);
    double lPreis = 0;
    if (ReadOnlyPrice(QString(), lId, lPreis)) {
        aPreis = lPreis;
        aPreisOK = true;
    }
}

double TZorDIVYNData::GetGlasPreis()
{
    double lPreis = 0;
    bool lOk = false;
    GetGlasPreis(lPreis, lOk);
    return lPreis;
}

void TZorDIVYNData::GetZuschlagPreis(const QString& aZuschlagCode, double& aPreis, bool& aPreisOK)
{
    aPreis = 0;
    aPreisOK = false;
    // The index is taken before the empty-code check, so a non-price detail raises even for an
    // empty surcharge code. GetGlasPreis checks the empty code first instead.
    const int lNr = IndexFromZorVynATZPreis(FAnzeigetypZusatz);
    if (aZuschlagCode.isEmpty()) {
        aPreisOK = true;
        return;
    }
    if (fVyn6DesignerBaseObject == nullptr)
        return;
    const int lId = fVyn6DesignerBaseObject->PreisbezeichnungsIdFromPreiszuordnungsNr(lNr);
    double lPreis = 0;
    if (ReadOnlyPrice(aZuschlagCode, lId, lPreis)) {
        aPreis = lPreis;
        aPreisOK = true;
    }
}

double TZorDIVYNData::GetZuschlagPreis(const QString& aZuschlagCode)
{
    double lPreis = 0;
    bool lOk = false;
    GetZuschlagPreis(aZuschlagCode, lPreis, lOk);
    return lPreis;
}

double TZorDIVYNData::GetZuschlagNPreis(int aIndex)
{
    const double lPreis = GetZuschlagPreis(GetZuschlagCode(aIndex));
    // A surcharge marked for deduction counts negative: a price of 12.50 with the flag set gives
    // -12.50.
    return ZuschlagAbziehen(aIndex) ? -lPreis : lPreis;
}

int TZorDIVYNData::ItemPreisbezeichnungsId() const
{
    // Dereferences the root without a check. GlasUndZuschlagPreis calls this only after checking
    // that the root is bound.
    return fVyn6DesignerBaseObject->PreisbezeichnungsIdFromPreiszuordnungsNr(IndexFromZorVynATZPreis(FAnzeigetypZusatz));
}

double TZorDIVYNData::GlasUndZuschlagPreis()
{
    // As GetGlasPreis and GetZuschlagNPreis (raising where they raise), with
    // the lens and the price designation looked up once for the lens price
    // and every surcharge.
    const Tvyn6DataGlas* lGlas = nullptr;
    int lId = 0;
    bool lLookedUp = false;
    // The designation and lens lookups run only the first time a price is actually needed, so an
    // item with neither a lens code nor surcharges never queries the model.
    auto lLookUp = [&] {
        if (!lLookedUp) {
            lId = ItemPreisbezeichnungsId();
            lGlas = vyn6DataGlas();
            lLookedUp = true;
        }
    };
    double lPreis = 0;
    bool lOk = false;
    if (FGlascode.isEmpty())
        lOk = true;
    else if (fVyn6DesignerBaseObject != nullptr) {
        lLookUp();
        double lGlaspreis = 0;
        if (ReadOnlyPrice(QString(), lId, lGlas, lGlaspreis)) {
            lPreis = lGlaspreis;
            lOk = true;
        }
    }
    // In the editor a missing lens price is highlighted; preview rendering leaves the background
    // as it is.
    if (ParentContainer() != nullptr && !ParentContainer()->IsPreview()) {
        SetHilightBackground(!lOk);
        if (!lOk)
            SetHilightBackgroundColor(0x0000FF);  // clRed
    }
    // A zero lens price for a lens with a diameter or groups set is returned as is, so surcharges
    // are never shown on their own. For example, lens code "X" with diameter "65" and no price row
    // returns 0. A lens with none of these set goes on to add its surcharges.
    if (doubZero(lPreis) && !FGlascode.isEmpty()
        && (!FDMSlash.isEmpty() || PreisgruppeSphInt() != 0 || PreisgruppeCylInt() != 0))
        return lPreis;
    // Each surcharge lookup raises for a detail that names no price field,
    // even without a code.
    IndexFromZorVynATZPreis(FAnzeigetypZusatz);
    for (int n = 1; n <= 5; ++n) {
        const QString& lCode = FZuschlagcode[size_t(n - 1)];
        double lZuschlag = 0;
        if (!lCode.isEmpty() && fVyn6DesignerBaseObject != nullptr) {
            lLookUp();
            // A surcharge with no price row counts as 0 and does not mark the item.
            if (!ReadOnlyPrice(lCode, lId, lGlas, lZuschlag))
                lZuschlag = 0;
        }
        lPreis += ZuschlagAbziehen(n) ? -lZuschlag : lZuschlag;
    }
    return lPreis;
}

double TZorDIVYNData::GlasUndZuschlagPreisMalPreismultiplikator()
{
    // The multiplier scales the lens price and surcharges together; the formula value added in
    // ComputeText is not multiplied.
    return GlasUndZuschlagPreis() * fPreismultiplikator;
}

double TZorDIVYNData::VynFormelWert()
{
    if (fVynFormel.isEmpty())
        return 0;
    QString lFormel = fVynFormel;
    // Putting "$" before each sign makes every sign start a new piece. For example, "+P1-P2"
    // becomes "$+P1$-P2" and splits into "+P1" and "-P2".
    lFormel.replace(QLatin1Char('+'), QStringLiteral("$+"));
    lFormel.replace(QLatin1Char('-'), QStringLiteral("$-"));
    // Delimited text, not strict: "$", blanks and control characters end a
    // piece; double quotes group.
    QStringList lPieces;
    QString lPiece;
    bool lQuoted = false;
    for (const QChar c : lFormel) {
        // Quotes toggle grouping and are dropped, so a quoted name may contain blanks.
        if (c == QLatin1Char('"')) {
            lQuoted = !lQuoted;
            continue;
        }
        if (!lQuoted && (c == QLatin1Char('$') || c.unicode() <= 32)) {
            if (!lPiece.isEmpty())
                lPieces.append(lPiece);
            lPiece.clear();
            continue;
        }
        lPiece += c;
    }
    if (!lPiece.isEmpty())
        lPieces.append(lPiece);

    double lWert = 0;
    TZorContainer* lPage = ParentContainer();
    for (const QString& p : lPieces) {
        // Pieces without a leading sign are skipped, so a first name written without "+" adds
        // nothing.
        if (!p.startsWith(QLatin1Char('+')) && !p.startsWith(QLatin1Char('-')))
            continue;
        // The name is everything after the sign, capped at 1000 characters.
        const QString lName = p.mid(1, 1000);
        TZorDrawItem* lItem = lPage != nullptr ? lPage->DrawItemByName(lName) : nullptr;
        if (auto* lData = dynamic_cast<TZorDIVYNData*>(lItem)) {
            // This item's presence in the guard decides whether a referenced price item is
            // refreshed first. When A refers to B and B refers to A, A's pass refreshes B, and B's
            // pass refreshes A again. That inner pass of A finds A guarded and reads B's current
            // text without refreshing it, so the chain ends.
            if (!VynFormelRecursionGuard().contains(this)) {
                GuardEntry lEntry(this);
                lData->UpdateText();
            }
        }
        // Any text item, price item or not, adds its text read as a number. Other item kinds and
        // unknown names add nothing.
        if (auto* lText = dynamic_cast<TZorDIText*>(lItem)) {
            const double v = ZorStrToFloat(lText->GetText());
            lWert += p.startsWith(QLatin1Char('-')) ? -v : v;
        }
    }
    return lWert;
}

bool TZorDIVYNData::PreisOK(QString& aFehlertext)
{
    // Collects the failed parts in aFehlertext, "Glaspreis " for the lens and "Option n " for
    // surcharge n. It returns true only when nothing failed.
    aFehlertext.clear();
    bool lResult = true;
    double lPreis = 0;
    bool lOk = false;
    GetGlasPreis(lPreis, lOk);
    if (!lOk) {
        lResult = false;
        aFehlertext += QStringLiteral("Glaspreis ");
    }
    for (int n = 1; n <= 5; ++n) {
        const QString lCode = GetZuschlagCode(n);
        // Empty surcharge slots are not checked.
        if (lCode.isEmpty())
            continue;
        GetZuschlagPreis(lCode, lPreis, lOk);
        if (!lOk) {
            lResult = false;
            aFehlertext += QStringLiteral("Option") + QString::number(n) + QLatin1Char(' ');
        }
    }
    return lResult;
}

bool TZorDIVYNData::PreisOK()
{
    QString lText;
    return PreisOK(lText);
}

// --- text ----------------------------------------------------------------------

QString TZorDIVYNData::ComputeText(int aNachkommastellen)
{
    QString lText;
    // Each kind builds its text from the current fields. An empty result is turned into a
    // placeholder later, in UpdateText.
    switch (FAnzeigetyp) {
    case ZorVynATName:
        lText = GetGlasName();
        // The lens name is followed by each non-empty surcharge name, separated by blanks.
        for (int n = 1; n <= 5; ++n) {
            const QString lName = GetZuschlagName(n);
            if (!lName.isEmpty())
                lText += QLatin1Char(' ') + lName;
        }
        break;
    case ZorVynATEDV:
        lText = FGlascode;
        for (const QString& lCode : FZuschlagcode)
            if (!lCode.isEmpty())
                lText += QLatin1Char(' ') + lCode;
        break;
    case ZorVynATGlasstaerke:
        // Any other detail leaves the text empty.
        if (FAnzeigetypZusatz == ZorVynATZSph)
            lText = QString::number(PreisgruppeSphInt());
        else if (FAnzeigetypZusatz == ZorVynATZCyl)
            lText = QString::number(PreisgruppeCylInt());
        else if (FAnzeigetypZusatz == ZorVynATZSphCyl)
            lText = QString::number(PreisgruppeSphInt()) + QLatin1Char('/') + QString::number(PreisgruppeCylInt());
        break;
    case ZorVynATDurchmesser:
        lText = FDMSlash;
        break;
    case ZorVynATLieferbereich:
        // Detail Nr n picks line n of the lens's effect ranges. A missing lens or too few lines
        // leaves the text empty.
        if (FAnzeigetypZusatz >= ZorVynATZNr1 && FAnzeigetypZusatz <= ZorVynATZNr9) {
            if (const Tvyn6DataGlas* lGlas = vyn6DataGlas()) {
                TStringList lLines;
                lGlas->WirkungsListe()->WirkungsbereicheToStrings(lLines);
                const int n = FAnzeigetypZusatz - ZorVynATZNr1;
                if (n < lLines.Count())
                    lText = lLines[n];
            }
        }
        break;
    case ZorVynATGlasBeschreibung:
        break;
    case ZorVynATInformation:
        if (FAnzeigetypZusatz >= ZorVynATZInfozeile80 && FAnzeigetypZusatz <= ZorVynATZInfozeile89)
            if (const Tvyn6DataGlas* lGlas = vyn6DataGlas(); lGlas != nullptr && lGlas->Info() != nullptr)
                lText = lGlas->Info()->GetInfotext(
                    1, Tvyn6InformationFieldType(iftIntern80 + (FAnzeigetypZusatz - ZorVynATZInfozeile80)));
        break;
    case ZorVynATPreis: {
        // The multiplied lens-and-surcharge price plus the formula value, which is added
        // unmultiplied.
        const double lWert = GlasUndZuschlagPreisMalPreismultiplikator() + VynFormelWert();
        if (FNullAusblenden && doubZero(lWert))
            lText.clear();
        else
            lText = FloatToDecimalText(aNachkommastellen, false, false, lWert);
        // With a page, the page sets the decimal separator; without one, commas are turned into
        // dots.
        if (ParentContainer() != nullptr)
            lText = ParentContainer()->UpdateKommaSeperator(lText);
        else
            lText.replace(QLatin1Char(','), QLatin1Char('.'));
        if (fVYNPreisdatenAusblenden)
            lText.clear();
        break;
    }
    case ZorVynATPreisTyp:
        // Only the fixed price-kind details have captions; price-slot details give an empty text.
        switch (FAnzeigetypZusatz) {
        case ZorVynATZListenEK: lText = QStringLiteral("Listen-EK"); break;
        case ZorVynATZEmpfVK: lText = QStringLiteral("empf. VK"); break;
        case ZorVynATZBonusEK: lText = QStringLiteral("Bonus-EK"); break;
        case ZorVynATZBerechneterVK: lText = QStringLiteral("berechneter VK"); break;
        case ZorVynATZBerechneterVKPlusHWL: lText = QStringLiteral("berechneter VK plus HWL"); break;
        case ZorVynATZErtrag: lText = QStringLiteral("Ertrag"); break;
        case ZorVynATZHWL: lText = QStringLiteral("HWL"); break;
        default: break;
        }
        break;
    case ZorVynATPreisBezeichnung:
        if (fVyn6DesignerBaseObject != nullptr)
            lText = AktivePreisbezeichnungText(*fVyn6DesignerBaseObject);
        break;
    }
    return lText;
}

void TZorDIVYNData::UpdateText()
{
    // Decimal places come from the root, or 2 without one.
    const int lDecimals = fVyn6DesignerBaseObject != nullptr ? fVyn6DesignerBaseObject->Nachkommastellen() : 2;
    QString lText;
    auto lFinish = [&]() {
        if (lText.isEmpty() && !(FAnzeigetyp == ZorVynATPreis && FNullAusblenden))
            lText = QStringLiteral("??");
        if (FAnzeigetyp == ZorVynATPreis && fVYNPreisdatenAusblenden)
            lText.clear();
        if (FVYNTextMitXXFuellen)
            lText = QStringLiteral("XX");
        SetText(lText);
    };
    try {
        lText = ComputeText(lDecimals);
    } catch (...) {
        SetText(lText);
        throw;
    }
    lFinish();
}

void TZorDIVYNData::VynAktualisieren(TVyn6DesignerBaseObject* aRoot, bool aPreisdatenAusblenden)
{
    // Binds the root for all later lookups. Passing null unbinds it, and the price paths then
    // report no price for a lens code.
    fVyn6DesignerBaseObject = aRoot;
    fVYNPreisdatenAusblenden = aPreisdatenAusblenden;
    UpdateText();
}

// --- field protocol --------------------------------------------------------------

void TZorDIVYNData::SetAnzeigeTypUndZusatz(TZorVYNDataAnzeigetyp aValue)
{
    FAnzeigetyp = aValue;
    // Each kind gets a matching default detail. ZorVynATDurchmesser, ZorVynATPreisTyp and
    // ZorVynATPreisBezeichnung keep the previous detail.
    switch (aValue) {
    case ZorVynATName:
    case ZorVynATEDV: FAnzeigetypZusatz = ZorVynATZNone; break;
    case ZorVynATGlasstaerke: FAnzeigetypZusatz = ZorVynATZSph; break;
    case ZorVynATLieferbereich:
    case ZorVynATGlasBeschreibung: FAnzeigetypZusatz = ZorVynATZNr1; break;
    case ZorVynATInformation: FAnzeigetypZusatz = ZorVynATZInfozeile80; break;
    case ZorVynATPreis: FAnzeigetypZusatz = ZorVynATZPreis1; break;
    default: break;
    }
}

QString TZorDIVYNData::GetStringField(const QString& aFieldName)
{
    QString lResult = TZorDIText::GetStringField(aFieldName);
    if (Same(aFieldName, kFAnzeigetyp))
        return ZorVynATNameFromTyp(FAnzeigetyp);
    if (Same(aFieldName, kFZusatz))
        return ZorVynATZNameFromTyp(FAnzeigetypZusatz);
    // With data, the model's lens name for the code is shown; without data, the code itself.
    if (Same(aFieldName, kFGlas))
        return HatDaten() ? fVyn6DesignerBaseObject->Vyn6Dataobject().Glasliste()->GlasnameByEdvCode(FGlascode, 1, blkLang)
                          : FGlascode;
    if (Same(aFieldName, kFGlasEdv))
        return FGlascode;
    if (Same(aFieldName, kFDm))
        return FDMSlash;
    if (Same(aFieldName, kFSph))
        return FPreisgruppeSph;
    if (Same(aFieldName, kFCyl))
        return FPreisgruppeCyl;
    if (Same(aFieldName, kFMaterial))
        return vyn6MaterialNameFromTyp(Zuschlagmaterial());
    if (Same(aFieldName, kFEinMehr))
        return vyn6BeschichtungEinMehrNameFromTyp(ZuschlagEinMehrstaerken(), false);
    if (Same(aFieldName, kFFormel))
        return fVynFormel;
    if (Same(aFieldName, kFSteuer))
        return fSteuercode;
    if (const int n = ZuschlagEdvField(aFieldName)) {
        QString lCode = GetZuschlagCode(n);
        // The suffix marks a surcharge that is priced without a lens price; see
        // IsGlasOhneSphCylDm.
        if (!lCode.isEmpty() && IsGlasOhneSphCylDm())
            lCode += QStringLiteral(" (Ohne Glaspreis)");
        return lCode;
    }
    if (const int n = ZuschlagField(aFieldName)) {
        const QString lCode = GetZuschlagCode(n);
        return HatDaten() ? fVyn6DesignerBaseObject->Vyn6Dataobject().Beschichtungsliste()->BeschichtungsNameByEdvCode(lCode)
                          : lCode;
    }
    return lResult;
}

void TZorDIVYNData::SetStringField(const QString& aFieldName, const QString& aValue)
{
    // Every change, including a failed one, ends in UpdateText, so the shown text follows the
    // fields.
    try {
        TZorDIText::SetStringField(aFieldName, aValue);
        // Setting the kind also resets the detail to that kind's default. When HatDaten is true,
        // lens and surcharge names are turned into EDV codes through the model; otherwise they are
        // stored as given.
        if (Same(aFieldName, kFAnzeigetyp))
            SetAnzeigeTypUndZusatz(ZorVynATTypFromName(aValue));
        else if (Same(aFieldName, kFZusatz))
            FAnzeigetypZusatz = ZorVynATZTypFromName(aValue);
        else if (Same(aFieldName, kFGlas))
            FGlascode = HatDaten() ? fVyn6DesignerBaseObject->Vyn6Dataobject().Glasliste()->GlasEdvCodeByName(aValue, 1, blkLang)
                                   : aValue;
        else if (Same(aFieldName, kFGlasEdv))
            FGlascode = aValue;
        else if (Same(aFieldName, kFDm))
            FDMSlash = aValue;
        else if (Same(aFieldName, kFSph))
            FPreisgruppeSph = aValue;
        else if (Same(aFieldName, kFCyl))
            FPreisgruppeCyl = aValue;
        else if (Same(aFieldName, kFMaterial))
            FZuschlagmaterial = vyn6MaterialTypFromName(aValue);
        else if (Same(aFieldName, kFEinMehr))
            FZuschlagEinMehrstaerken = vyn6BeschichtungEinMehrTypFromName(aValue);
        else if (Same(aFieldName, kFFormel))
            fVynFormel = aValue;
        else if (Same(aFieldName, kFSteuer))
            fSteuercode = aValue;
        else if (const int n = ZuschlagEdvField(aFieldName))
            SetZuschlagCode(n, aValue);
        else if (const int m = ZuschlagField(aFieldName))
            SetZuschlagCode(m, HatDaten() ? fVyn6DesignerBaseObject->Vyn6Dataobject().Beschichtungsliste()->BeschichtungsEdvCodeByName(aValue, 1, QString())
                                          : aValue);
    } catch (...) {
        UpdateText();
        throw;
    }
    UpdateText();
}

double TZorDIVYNData::GetFloatField(const QString& aFieldName)
{
    const double lResult = TZorDIText::GetFloatField(aFieldName);
    if (Same(aFieldName, kFMulti))
        return fPreismultiplikator;
    return lResult;
}

void TZorDIVYNData::SetFloatField(const QString& aFieldName, double aValue)
{
    TZorDIText::SetFloatField(aFieldName, aValue);
    // Only the multiplier refreshes the text; other float fields belong to the base class.
    if (Same(aFieldName, kFMulti)) {
        fPreismultiplikator = aValue;
        UpdateText();
    }
}

bool TZorDIVYNData::GetBooleanField(const QString& aFieldName)
{
    const bool lResult = TZorDIText::GetBooleanField(aFieldName);
    if (Same(aFieldName, kFNull))
        return FNullAusblenden;
    if (const int n = AbziehenField(aFieldName))
        return ZuschlagAbziehen(n);
    return lResult;
}

void TZorDIVYNData::SetBooleanField(const QString& aFieldName, bool aValue)
{
    try {
        TZorDIText::SetBooleanField(aFieldName, aValue);
        if (Same(aFieldName, kFNull))
            FNullAusblenden = aValue;
        else if (const int n = AbziehenField(aFieldName))
            SetZuschlagAbziehen(n, aValue);
    } catch (...) {
        UpdateText();
        throw;
    }
    UpdateText();
}

void TZorDIVYNData::GetFieldNames(TStringList& aFieldnames)
{
    TZorDIText::GetFieldNames(aFieldnames);
    // Editor order: the fixed names first, then Zuschlag 1..5, Zuschlag EDV 1..5 and Zuschlag
    // abziehen 1..5, then the multiplier, the formula and Steuercode.
    for (const QString& s : {kFAnzeigetyp, kFZusatz, kFNull, kFSph, kFCyl, kFGlas, kFGlasEdv, kFDm, kFMaterial, kFEinMehr})
        aFieldnames.Add(s);
    for (int n = 1; n <= 5; ++n)
        aFieldnames.Add(QStringLiteral("Zuschlag %1").arg(n));
    for (int n = 1; n <= 5; ++n)
        aFieldnames.Add(QStringLiteral("Zuschlag EDV %1").arg(n));
    for (int n = 1; n <= 5; ++n)
        aFieldnames.Add(QStringLiteral("Zuschlag abziehen %1").arg(n));
    aFieldnames.Add(kFMulti);
    aFieldnames.Add(kFFormel);
    aFieldnames.Add(kFSteuer);
}

TZorFieldtype TZorDIVYNData::GetFieldNameType(const QString& aFieldName)
{
    // Names here are matched with SameLocale, while the getters and setters use Same.
    if (SameLocale(aFieldName, kFMulti))
        return Ftfloat;
    if (SameLocale(aFieldName, kFNull) || AbziehenField(aFieldName) != 0)
        return FtBoolean;
    for (const QString& s : {kFAnzeigetyp, kFZusatz, kFSph, kFCyl, kFGlas, kFGlasEdv, kFDm, kFMaterial, kFEinMehr,
                             kFFormel, kFSteuer})
        if (SameLocale(aFieldName, s))
            return FtString;
    if (ZuschlagField(aFieldName) != 0 || ZuschlagEdvField(aFieldName) != 0)
        return FtString;
    return TZorDIText::GetFieldNameType(aFieldName);
}

int TZorDIVYNData::HasStringFieldVorgaben(const QString& aFieldName)
{
    // Kind, detail, lens, diameter, groups, material, single/multifocal and the surcharge names
    // and codes accept only list values. Formula, Steuercode and multiplier fall through to the
    // base class.
    for (const QString& s : {kFAnzeigetyp, kFZusatz, kFGlas, kFGlasEdv, kFDm, kFSph, kFCyl, kFMaterial, kFEinMehr})
        if (SameLocale(aFieldName, s))
            return ZorVorgabenListOnly;
    if (ZuschlagField(aFieldName) != 0 || ZuschlagEdvField(aFieldName) != 0)
        return ZorVorgabenListOnly;
    return TZorDIText::HasStringFieldVorgaben(aFieldName);
}

void TZorDIVYNData::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDIText::GetStringFieldVorgaben(aFieldName, aVorgaben);
    const bool lDaten = HatDaten();
    Tvyn6Dataobject* lModel = lDaten ? &fVyn6DesignerBaseObject->Vyn6Dataobject() : nullptr;
    // Every kind caption is offered, in enum order.
    if (Same(aFieldName, kFAnzeigetyp)) {
        for (int v = 0; v < ZorVynATCount; ++v)
            aVorgaben.Add(ZorVynATNameFromTyp(TZorVYNDataAnzeigetyp(v)));
    } else if (Same(aFieldName, kFZusatz)) {
        auto lRange = [&](int aFrom, int aTo) {
            for (int v = aFrom; v <= aTo; ++v)
                aVorgaben.Add(ZorVynATZNameFromTyp(TZorVYNDataAnzeigetypZusatz(v)));
        };
        // The details offered depend on the kind. A kind with no detail list raises, so its detail
        // field offers no choices.
        switch (FAnzeigetyp) {
        case ZorVynATGlasstaerke: lRange(ZorVynATZSph, ZorVynATZSphCyl); break;
        case ZorVynATLieferbereich:
        case ZorVynATGlasBeschreibung: lRange(ZorVynATZNr1, ZorVynATZNr9); break;
        case ZorVynATInformation: lRange(ZorVynATZInfozeile80, ZorVynATZInfozeile89); break;
        case ZorVynATPreis:
        case ZorVynATPreisTyp: lRange(ZorVynATZPreis1, ZorVynATZPreis5); break;
        default:
            throw Exception(QStringLiteral("TZorDIVYNData.GetStringFieldVorgaben -> AnzeigeTyp nicht definiert"));
        }
    } else if (Same(aFieldName, kFGlas)) {
        // Without data, each list gets one placeholder entry.
        if (lDaten)
            lModel->Glasliste()->GlasBezeichnungenToStrings(aVorgaben, true);
        else
            aVorgaben.Add(QStringLiteral("Glas Variable 1"));
    } else if (Same(aFieldName, kFGlasEdv)) {
        if (lDaten)
            lModel->Glasliste()->AlleGlasEdvCodesToStrings(aVorgaben, true, kVierMaterialien,
                                                           Tvyn6EinmehrstaerkenSet{emEinstaerken, emEinstaerkenExtended, emBifo, emTrifo, emGleitsicht, emOffice}, QString(), 0, QString());
        else
            aVorgaben.Add(QStringLiteral("GlasEDV Variable 1"));
    } else if (Same(aFieldName, kFDm)) {
        if (lDaten) {
            if (const Tvyn6DataGlas* lGlas = vyn6DataGlas())
                lGlas->GlasDruchmesserToStrings(aVorgaben, nullptr, false, false);
            // A trailing empty entry lets the designer clear the diameter; sph and cyl get the
            // same entry.
            aVorgaben.Add(QString());
        } else {
            aVorgaben.Add(QStringLiteral("Durchmesser Variable 1"));
        }
    } else if (Same(aFieldName, kFSph)) {
        if (lDaten) {
            if (const Tvyn6DataGlas* lGlas = vyn6DataGlas())
                lGlas->Preisgruppen()->SphToStrings(aVorgaben, true);
            aVorgaben.Add(QString());
        } else {
            aVorgaben.Add(QStringLiteral("Sph Variable 1"));
        }
    } else if (Same(aFieldName, kFCyl)) {
        if (lDaten) {
            if (const Tvyn6DataGlas* lGlas = vyn6DataGlas()) {
                lGlas->Preisgruppen()->CylToStrings(aVorgaben, true);
            } else {
                // Without a lens, two fixed cyl groups are offered.
                aVorgaben.Add(QStringLiteral("0"));
                aVorgaben.Add(QStringLiteral("2"));
            }
            aVorgaben.Add(QString());
        } else {
            aVorgaben.Add(QStringLiteral("Cyl Variable 1"));
        }
    } else if (Same(aFieldName, kFMaterial)) {
        for (Tvyn6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex})
            aVorgaben.Add(vyn6MaterialNameFromTyp(m));
    } else if (Same(aFieldName, kFEinMehr)) {
        for (Tvyn6BeschichtungEinMehr m : {bemEgal, bemEinstaerken, bemMehrstaerken})
            aVorgaben.Add(vyn6BeschichtungEinMehrNameFromTyp(m, false));
    } else if (ZuschlagEdvField(aFieldName) != 0) {
        if (lDaten)
            lModel->Beschichtungsliste()->AlleBeschichtungsEdvCodesToStrings(aVorgaben, true, kfTj9Rm2, kVierMaterialien,
                                                                            kVierTypen, 0, QString());
        else
            aVorgaben.Add(QStringLiteral("Zuschlag Variable 1"));
    } else if (ZuschlagField(aFieldName) != 0) {
        if (lDaten)
            lModel->Beschichtungsliste()->AlleBeschichtungsnamenToStrings(aVorgaben, true, kfTj9Rm2, kVierMaterialien,
                                                                         kVierTypen, 0, true, false, QString(), false);
        else
            aVorgaben.Add(QStringLiteral("Zuschlag Variable 1"));
    }
}

// --- stream ----------------------------------------------------------------------

void TZorDIVYNData::ReadData(TZorReader& aReader)
{
    TZorDIText::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // Fields absent from the record's version keep their current values.
    const int lVersion = aReader.ReadInteger();
    FAnzeigetyp = ZorVynATTypFromIndex(aReader.ReadInteger());
    FAnzeigetypZusatz = ZorVynATZTypFromIndex(aReader.ReadInteger());
    // A detail in the ZorVynATZListenEK to ZorVynATZErtrag range is read as ZorVynATZPreis1, so
    // none of those details is kept after reading.
    if (FAnzeigetypZusatz >= ZorVynATZListenEK && FAnzeigetypZusatz <= ZorVynATZErtrag)
        FAnzeigetypZusatz = ZorVynATZPreis1;
    FPreisgruppeSph = aReader.ReadString();
    FPreisgruppeCyl = aReader.ReadString();
    FPreisZeigen = aReader.ReadBoolean();
    if (lVersion >= 3)
        FNullAusblenden = aReader.ReadBoolean();
    // The stored manufacturer code is read and dropped; HerstellerCode() comes from the model
    // instead.
    aReader.ReadString();  // the document's manufacturer code
    FGlascode = aReader.ReadString();
    FDMSlash = aReader.ReadString();
    for (QString& lCode : FZuschlagcode)
        lCode = aReader.ReadString();
    // The four string slots after the surcharge codes carry nothing this item keeps. WriteData
    // writes them empty so the layout stays the same.
    for (int i = 0; i < 4; ++i)
        aReader.ReadString();
    if (lVersion >= 2) {
        const int lMaterial = aReader.ReadInteger();
        // Versions 2 and 3 hold 0 for emSilikat and any other number for emKunststoff. From
        // version 4 on, the value is a material index.
        if (lVersion <= 3)
            FZuschlagmaterial = lMaterial == 0 ? emSilikat : emKunststoff;
        else
            FZuschlagmaterial = vyn6MaterialTypFromIndex(lMaterial);
    }
    if (lVersion >= 5)
        FZuschlagEinMehrstaerken = vyn6BeschichtungEinMehrTypFromIndex(aReader.ReadInteger());
    if (lVersion >= 6)
        fPreismultiplikator = aReader.ReadFloat();
    if (lVersion >= 7)
        fVynFormel = aReader.ReadString();
    if (lVersion >= 8)
        for (bool& lFlag : fZuschlagAbziehen)
            lFlag = aReader.ReadBoolean();
    if (lVersion >= 9)
        fSteuercode = aReader.ReadString();
}

void TZorDIVYNData::WriteData(TZorWriter& aWriter)
{
    TZorDIText::WriteData(aWriter);
    // Always writes the current version, with every field in the order ReadData expects.
    aWriter.WriteInteger(VynDataRecordVersion);
    aWriter.WriteInteger(ZorVynATIndexFromTyp(FAnzeigetyp));
    aWriter.WriteInteger(ZorVynATZIndexFromTyp(FAnzeigetypZusatz));
    aWriter.WriteString(FPreisgruppeSph);
    aWriter.WriteString(FPreisgruppeCyl);
    aWriter.WriteBoolean(FPreisZeigen);
    aWriter.WriteBoolean(FNullAusblenden);
    aWriter.WriteString(HerstellerCode());
    aWriter.WriteString(FGlascode);
    aWriter.WriteString(FDMSlash);
    for (const QString& lCode : FZuschlagcode)
        aWriter.WriteString(lCode);
    for (int i = 0; i < 4; ++i)
        aWriter.WriteString(QString());
    // The resolved material and single/multifocal values are written, so a found lens's values
    // replace the stored fields in the file.
    aWriter.WriteInteger(vyn6MaterialIndexFromTyp(Zuschlagmaterial()));
    aWriter.WriteInteger(vyn6BeschichtungEinMehrIndexFromTyp(ZuschlagEinMehrstaerken()));
    aWriter.WriteFloat(fPreismultiplikator);
    aWriter.WriteString(fVynFormel);
    for (bool lFlag : fZuschlagAbziehen)
        aWriter.WriteBoolean(lFlag);
    aWriter.WriteString(fSteuercode);
}

// --- registration ------------------------------------------------------------------

void registerPriceListItemClasses()
{
    // Runs once per process. The first call also empties the formula guard before registering the
    // five item classes.
    static bool lDone = false;
    if (lDone)
        return;
    VynFormelRecursionGuard().clear();
    RegisterClasses({&TZorDIVYNData::StaticClass(), &TZorDIVYNSeitenVariable::StaticClass(),
                     &TZorDIVYNRangeView::StaticClass(), &TZorDIVYNRangeBar::StaticClass(),
                     &TZorDIVYNSeitenVariableRangeBar::StaticClass()});
    lDone = true;
}
