// The RM2 writer: the data model into the members of a container, for one
// address (sales unit), one designation number and one format version.
//
// The export only reads the document:
//  - price cells are looked up without creating rows; a cell without a row
//    is priced by a cell made only for the question (a formula-priced
//    designation still gets its computed price, a stored one 0) and never
//    added to the lens or coating; rows that pricing itself adds (the source
//    cells of formula groups) are taken off again when the export ends;
//  - the custom order of the lenses is computed for the address and the
//    lenses' own order ids are given back afterwards;
//  - the address's lock on rebuilding its deliverable lenses is pushed for
//    the length of the export and popped again on every path.
// Only the manufacturer UID of the options is stored into the address, as
// the head carries it.
//
// Refused with a clear error instead of writing something that reads back
// differently: a code substitution whose code has more than 6 characters,
// and (while the model has product groups) a lens or coating written that is
// deliverable in none of them, which the file could only express as
// "deliverable in every group".
//
// A coating material without a price in any written column gets no price
// line: a line of zeros would read back as an option that costs nothing.

#include "catalogue_rules/rm2/rm2_files.h"

#include "base/exceptions.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "catalogue_types/rm2/rm2_order_option_lines.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/tint_colours.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/base_curves.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_geometries.h"
#include "model/lenses/lens_list.h"
#include "model/lenses/power_ranges.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_designations.h"
#include "model/prices/price_groups.h"
#include "model/prices/prism_cylinder.h"
#include "model/substitutions/code_substitutions.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kRoutine = u"TRm2Files.DataObjectToRm2Strings"_s;
constexpr std::array<Tvyn6Material, 4> kRealMaterials = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};
// The most codes an error message names.
constexpr int kMaxNamedCodes = 20;

// Runs the action when the scope is left, on every path.
template <class F>
class ScopeExit {
public:
    // The action is moved in once and run from the destructor; copying is deleted, so one
    // ScopeExit runs its action exactly once, also when the scope is left by an exception.
    explicit ScopeExit(F aAction) : fAction(std::move(aAction)) {}
    ~ScopeExit() { fAction(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F fAction;
};

// Names at most kMaxNamedCodes codes and adds a count of the rest. For example, 25 codes give the
// first 20 joined by ", " followed by a note naming the 5 left out.
QString JoinedCodes(const QStringList& aCodes)
{
    QStringList shown = aCodes.mid(0, kMaxNamedCodes);
    if (aCodes.size() > kMaxNamedCodes)
        shown.append(u"... (%1 weitere)"_s.arg(aCodes.size() - kMaxNamedCodes));
    return shown.join(u", "_s);
}

// Pricing a formula-priced cell makes the source cells of the formula groups
// ready, adding rows where they are missing. The rows a price list gains
// while the export runs are taken off again when it ends (on every path), so
// the document keeps exactly the rows it had. New rows are always appended.
class PriceRowsKept {
public:
    // Takes the row count of every lens and coating price list before any pricing runs, so it must
    // be built before the writer prices a cell. Only lists that exist at this point are trimmed
    // later.
    explicit PriceRowsKept(const Tvyn6Dataobject& aRoot)
    {
        const Tvyn6DataGlasliste* lenses = aRoot.Glasliste();
        for (int i = 0; i < lenses->Count(); ++i) {
            Tvyn6DataGlasPreisListe* list = lenses->GlasObjectByIndex(i)->GlasPreisListe();
            fLensCounts.emplace_back(list, list->Count());
        }
        const Tvyn6DataBeschichtungsliste* coatings = aRoot.Beschichtungsliste();
        for (int i = 0; i < coatings->Count(); ++i)
            Remember(coatings->BeschichtungsObjectByIndex(i)->BeschichtungsPreisListe());
    }
    // Each list is cut back to its remembered count. Coating lists lose their last object one at a
    // time; lens lists are truncated. This relies on pricing only appending rows, as the class
    // comment states.
    ~PriceRowsKept()
    {
        for (const auto& [list, count] : fCounts)
            while (list->Count() > count)
                list->Remove(list->vyn6Object(list->Count() - 1));
        for (const auto& [list, count] : fLensCounts)
            list->Truncate(count);
    }
    PriceRowsKept(const PriceRowsKept&) = delete;
    PriceRowsKept& operator=(const PriceRowsKept&) = delete;

private:
    void Remember(TCustomVynxObjectList* aList) { fCounts.emplace_back(aList, aList->Count()); }

    // Coating price lists with their counts at construction. They are kept apart from the lens
    // lists, which are cut back by Truncate instead.
    std::vector<std::pair<TCustomVynxObjectList*, int>> fCounts;
    std::vector<std::pair<Tvyn6DataGlasPreisListe*, int>> fLensCounts;
};

class Rm2Writer {
public:
    // Adresse binds to *aOptions.DataAdresse, which DataObjectToRm2Strings has checked for null
    // before it builds the writer.
    Rm2Writer(TRm2Files& aFiles, Tvyn6Dataobject& aRoot, const TRm2Files::TSaveOptionsRec& aOptions)
        : Files(aFiles), Root(aRoot), Options(aOptions), Adresse(*aOptions.DataAdresse),
          Version(aOptions.Vyn6Rm2Version), Nr(aOptions.BezeichnungsNr), Order(aOptions.StufenweiseAbwaerts)
    {
    }

    void Write();

private:
    void WriteHead();
    void PrepareLensOrder();
    void WriteLens(Tvyn6DataGlas& aGlas);
    void WriteLensPrices(Tvyn6DataGlas& aGlas, const QString& aCode);
    void WriteCoating(Tvyn6DataBeschichtung& aBesch);
    void WriteCoatingPrices(Tvyn6DataBeschichtung& aBesch, const QString& aCode);
    void WriteInformation(int aProduktTyp, const QString& aCode, const Tvyn6DataInfo& aInfo);
    void WriteOrderOptions(int aProduktTyp, const QString& aCode, const Tvyn6DataOrderOptionsRm2* aOptions);
    void WriteOrderOptionRanges(const QString& aCode, const TvynxDataOrderOptionRangeAssignment* aRanges);
    // aGroups: the product groups the lens or coating is deliverable in.
    void WriteProductgroups(int aProduktTyp, const QString& aCode, const TStringList& aGroups);
    void WriteCombinations();
    void WriteCodeSubstitutions();
    void WriteOrderOptionsNames();
    void CheckNotInAnyGroup() const;

    // The five prices of a lens cell (columns without designation 0).
    Rm2Preise LensCellPrices(Tvyn6DataGlas& aGlas, int aSph, int aCyl, const Tvyn6Durchmesser& aDM,
                             int aLieferbereich);
    // The price of a coating cell; false when the column has no designation.
    bool CoatingCellPrice(Tvyn6DataBeschichtung& aBesch, const TvynxBeschichtungsPreisRm2Prop& aKey, int aId,
                          double& aPrice, TvynxGetPreisResultEnum& aResult);

    // Column numbers here are zero-based: InUse[0] is price column 1.
    bool Filled(int aColumn) const { return InUse[size_t(aColumn)]; }
    // Every line goes through here into the named member of the files object; sorting and dropping
    // duplicates happen only at the end of DataObjectToRm2Strings.
    void Add(TRm2Member aMember, const QString& aLine) { Files.Member(aMember).Add(aLine); }

    TRm2Files& Files;
    Tvyn6Dataobject& Root;
    const TRm2Files::TSaveOptionsRec& Options;
    Tvyn6DataAdresse& Adresse;
    const TVyn6Rm2Version Version;
    const int Nr;
    const TBezeichnung123Order Order;
    // Set in Write. It is used to filter lens ranges and combination rules to those valid for this
    // address.
    QString AdressKey;
    // The price-designation id of each of the five columns, with column i at index i - 1. An id of
    // 0 or below makes LensCellPrices leave that column at 0.
    std::array<int, 5> Ids{};
    Rm2PreisfelderInUse InUse{};
    // Only a default; Write replaces it with the address's setting before anything is priced.
    Tvyn6PricefieldDecimals Decimals = pfdTwoDecimals;
    const Tvyn6DataLieferbareGlaeser* LieferbareGlaeser = nullptr;
    const Tvyn6DataLieferbareBeschichtungen* LieferbareBeschichtungen = nullptr;
    // The number of product groups in the model. WriteProductgroups compares a lens's or coating's
    // group count against it, and zero disables the not-in-any-group check.
    int ProduktgruppenCount = 0;
    // Keyed by the lens object rather than by its index, filled by PrepareLensOrder and read by
    // WriteLens for the SortOrder field.
    QHash<const Tvyn6DataGlas*, int> LensSortOrder;
    // Collects code 1 of each written lens that is in no product group, so CheckNotInAnyGroup can
    // name all of them in one error.
    QStringList LensesInNoGroup;
    QStringList CoatingsInNoGroup;
};

void Rm2Writer::Write()
{
    // The address key must be set before WriteLens and WriteCombinations, which filter by it.
    AdressKey = Adresse.AdresseCodeSubcodeLand();
    for (int i = 1; i <= 5; ++i) {
        // The head and every price line index columns in the same way, so Ids, InUse and
        // head.Preisfeldtyp all describe the same five columns.
        Ids[size_t(i - 1)] = Options.PreisbezeichnungsId(i);
        const Tvyn6DataPreisbezeichnung* designation =
            Root.Preisbezeichnungsliste()->PreisbezeichnungObjectById(Options.PreisbezeichnungsId(i));
        // A column is filled when the head names a price-field type for it.
        InUse[size_t(i - 1)] = designation != nullptr && designation->Preisfeldtyp() != pftNichtGefuellt;
    }
    // The same decimal setting goes into the head and into every lens and coating price line, so
    // the prices are read back with the scale the head declares.
    Decimals = Adresse.PriceFieldDecimals();
    LieferbareGlaeser = Adresse.LieferbareGlaeserMitExportgruppenUpdate();  // locked: one set for the export
    LieferbareBeschichtungen = Adresse.LieferbareBeschichtungenMitExportgruppenupdate();
    // Taken once, before any lens is written, so every group comparison uses the same total.
    ProduktgruppenCount = Root.ProduktgruppenListe()->Count();

    WriteHead();

    // Must run before the lens loop, because WriteLens reads SortOrder from the table this fills.
    PrepareLensOrder();
    const Tvyn6DataGlasliste* glasliste = Root.Glasliste();
    for (int i = 0; i < glasliste->Count(); ++i) {
        Tvyn6DataGlas* glas = glasliste->GlasObjectByIndex(i);
        const TvynxKatalogFormatVerwendungEnum format = glas->GueltigFuerKatalogFormat;
        // Deliverability is checked on code 1 of the lens, while the line carries the code chosen
        // by Nr and Order. Lenses for other catalogue formats are skipped entirely.
        if ((format == kfTj9Rm2 || format == kfRm2) && LieferbareGlaeser->IsGlasEdvCodeLieferbar(glas->GlasEdvCode1()))
            WriteLens(*glas);
    }
    const Tvyn6DataBeschichtungsliste* coatings = Root.Beschichtungsliste();
    for (int i = 0; i < coatings->Count(); ++i) {
        Tvyn6DataBeschichtung* besch = coatings->BeschichtungsObjectByIndex(i);
        const TvynxKatalogFormatVerwendungEnum format = besch->GueltigFuerKatalogFormat;
        if ((format == kfTj9Rm2 || format == kfRm2)
            && LieferbareBeschichtungen->IsBeschichtungsEdvCodeLieferbar(besch->GetEDVCode(1)))
            WriteCoating(*besch);
    }
    // Runs after every lens and coating, so one error names all offenders. When it throws,
    // combinations, substitutions, option names and price-list changes are not written, and the
    // members keep the lines already added.
    CheckNotInAnyGroup();
    WriteCombinations();
    WriteCodeSubstitutions();
    WriteOrderOptionsNames();
    // The document's price-list changes are copied over as they are, with no filtering by address.
    Files.pricelistChangesDat.AddStrings(Root.PricelistChanges());
}

// ---------------------------------------------------------------------------
// Head

void Rm2Writer::WriteHead()
{
    TRm2DataHead head;
    head.Version = Vyn6Rm2VersionStr(Version);
    head.SoftwareID = Options.SoftwareId;
    head.Comment = Adresse.Kommentar();
    head.uidmanufacturer = Adresse.UidManufacturer();
    head.GueltigAb = Adresse.GueltigAb();
    head.GueltigBis = Adresse.GueltigBis();
    head.Land = Adresse.Land();
    head.SprachVersion = Adresse.Rm2Sprachversion();
    head.HerstellerCode = Adresse.HerstellerCode();
    head.HerstellerSubCode = Adresse.HerstellerSubCode();
    // With the internal name chosen, the sub-name is left empty, so that it is not paired with a
    // name it does not belong to.
    if (Options.InternerHerstellernameExportieren) {
        head.Herstellername = Adresse.InternerHerstellerName();
        head.HerstellerSubname.clear();
    } else {
        head.Herstellername = Adresse.Herstellername();
        head.HerstellerSubname = Adresse.HerstellerSubname();
    }
    head.Herstellername1 = Adresse.HerstellerName1();
    head.Herstellername2 = Adresse.HerstellerName2();
    head.Strasse = Adresse.Strasse();
    head.PLZ = Adresse.PLZ();
    head.Ort = Adresse.Ort();
    head.PlzPf = Adresse.PlzPf();
    head.Postfach = Adresse.Postfach();
    head.TelefonZentrale = Adresse.TelefonZentrale();
    head.FaxZentrale = Adresse.FaxZentrale();
    head.TelefonBestellannahme = Adresse.TelefonBestellannahme();
    head.FaxBestellannahme = Adresse.FaxBestellannahme();
    head.HerstellerMailTo = Adresse.HerstellerMailTo();
    head.HerstellerUrl = Adresse.HerstellerUrl();
    head.PreisdefinitionCylinderPlus = Root.Adressliste()->PreisdefinitionCylinderPlus();
    const Tvyn6DataPrismenCylinder* pc = Root.PrismenCylinder();
    head.ZB = pc->ZB;
    head.ZG1 = pc->ZG1;
    head.ZG2 = pc->ZG2;
    head.PG1 = pc->PG1;
    head.PG2 = pc->PG2;
    head.PG3 = pc->PG3;
    head.PG4 = pc->PG4;
    head.PG5 = pc->PG5;
    head.Zeichensatz = 1;
    head.WaehrungVorKomma = Adresse.WaehrungVK();
    head.WaehrungnachKomma = Adresse.WaehrungNK();
    head.PriceFieldDecimals = Decimals;
    // A column whose id names no designation gets pftNichtGefuellt. A custom label is written only
    // for the two "other" types, and in those cases the designation cannot be null.
    for (size_t i = 0; i < 5; ++i) {
        const Tvyn6DataPreisbezeichnung* designation =
            Root.Preisbezeichnungsliste()->PreisbezeichnungObjectById(Ids[i]);
        const Tvyn6PreisFeldTyp typ = designation != nullptr ? designation->Preisfeldtyp() : pftNichtGefuellt;
        head.Preisfeldtyp[i] = typ;
        if (typ == pftSonstigEk || typ == pftSonstigVk)
            head.PreisfeldBezeichnung[i] = designation->GetBezeichnung(1);
    }
    head.XfdfPdfFilename = Root.XFDF()->PdfFilename();
    head.XfdfFilename = Root.XFDF()->XfdfFilename();
    TStringList lines;
    // The head serialises itself into a separate list, which is then appended to HeadDat in one
    // step.
    head.SaveToStrings(lines);
    Files.HeadDat.AddStrings(lines);
}

// ---------------------------------------------------------------------------
// Lenses

// The custom order for the address is computed on the lenses' own fields;
// they are given back afterwards, so the document keeps its order.
void Rm2Writer::PrepareLensOrder()
{
    Tvyn6DataGlasliste* glasliste = Root.Glasliste();
    // The current optimized ids are saved by list index before the sort overwrites them. The
    // restore below puts them back by the same index.
    std::vector<int> saved(size_t(glasliste->Count()));
    for (int i = 0; i < glasliste->Count(); ++i)
        saved[size_t(i)] = glasliste->GlasObjectByIndex(i)->CustomSortOrderIdOptimized();
    // Declared before the sort, so it restores the values on every path; it runs only when the
    // function returns, after the table below has been filled.
    ScopeExit restore([&] {
        for (int i = 0; i < glasliste->Count(); ++i)
            glasliste->GlasObjectByIndex(i)->SetCustomSortOrderIdOptimized(saved[size_t(i)]);
    });
    // Computes the address-specific order into each lens's CustomSortOrderIdOptimized field. Those
    // values are copied into the table before the restore runs.
    glasliste->DoSortCustomSortOrderIdOptimized(&Adresse);
    LensSortOrder.reserve(glasliste->Count());
    for (int i = 0; i < glasliste->Count(); ++i) {
        const Tvyn6DataGlas* glas = glasliste->GlasObjectByIndex(i);
        LensSortOrder.insert(glas, glas->CustomSortOrderIdOptimized());
    }
}

void Rm2Writer::WriteLens(Tvyn6DataGlas& aGlas)
{
    // The code chosen by designation number and order. It is the key of every line this lens
    // writes: type, ranges, base curves, geometries, prices, texts, options and groups.
    const QString code = aGlas.EdvCode123(Nr, Order);

    TRm2DataLensType t;
    t.EDVCode = code;
    t.Bezeichnung = aGlas.Bezeichnung123(Nr, blkLang, Order);
    t.KurzBezeichnung = aGlas.Bezeichnung123(Nr, blkKurz, Order);
    t.LieferbarAb = aGlas.LieferbarAb;
    t.LieferbarBis = aGlas.LieferbarBis;
    t.EinMehrstaerken = aGlas.EinMehrstaerken();
    t.Ausgleich = aGlas.Ausgleich;
    t.AusgleichKonditionGlas = aGlas.AusgleichKonditionGlas;
    t.AusgleichKonditionBesch = aGlas.AusgleichKonditionBesch;
    t.MarkeEco = aGlas.MarkeEco;
    t.Material = aGlas.Material();
    t.Brechungsindex = aGlas.BrechungsIndex();
    t.dichte = aGlas.Dichte();
    t.abbe = aGlas.abbe();
    t.asphaerisch = aGlas.Asphaerisch;
    t.LentiGlas = aGlas.LentiGlas;
    t.Entspiegelung = aGlas.Entspiegelung;
    t.Farbe = aGlas.Farbe;
    t.Phototrop = aGlas.Phototrop;
    t.Hart = aGlas.Hart;
    t.Clean = aGlas.Clean;
    t.UV = aGlas.UV;
    t.Verspiegelt = aGlas.Verspiegelt;
    t.MDM = aGlas.MDM;
    t.AbweichendeDM = aGlas.AbweichendeDM;
    t.AbweichendeDicke = aGlas.AbweichendeDicke;
    t.Versicherung = aGlas.Versicherung;
    t.PrismaInkl = aGlas.PrismaInkl();
    t.Filterkategorie = aGlas.Filterkategorie;
    t.StvEinschraenkung = aGlas.StvEinschraenkung;
    t.UVKante = aGlas.UVKante;
    t.UVA = aGlas.UVA;
    t.UVB = aGlas.UVB;
    t.ErweiterteGarantie = aGlas.ErweiterteGarantie;
    t.Einzelglasbestellung = aGlas.Einzelglasbestellung;
    t.TravelerService = aGlas.TravelerService;
    // Lenses that are in the table get the order computed for the address. A lens that is not in
    // it falls back to its own stored id.
    t.SortOrder = LensSortOrder.value(&aGlas, aGlas.CustomSortOrderIdOptimized());
    t.FilterkategorieBelichtet = aGlas.FilterkategorieBelichtet;
    t.OfficeGlasAddDeg = aGlas.OfficeGlasAddDeg;
    t.Polarisierend = aGlas.Polarisierend;
    t.Kontraststeigernd = aGlas.Kontraststeigernd;
    t.HauptschnittInklAdd = aGlas.HauptschnittInklAdd();
    t.WellenfrontOptimierungInkl = aGlas.WellenfrontOptimierungInkl;
    t.BlaulichtfilterInkl = aGlas.BlaulichtfilterInkl;
    Add(TRm2Member::LensTypeDat, vynxRm2LensTypeLine(Version, t));

    const Tvyn6DataGlasWirkungsListe* ranges = aGlas.WirkungsListe();
    for (int i = 0; i < ranges->Count(); ++i) {
        const Tvyn6DataGlasWirkung* w = ranges->WirkungsObjectByIndex(i);
        // Ranges not valid for this address are dropped, so a lens can have a type line with fewer
        // range lines than it holds.
        if (!w->AdressGueltigkeit()->IsAdresseCodeSubcodeGueltig(AdressKey))
            continue;
        TRm2DataLensRange r;
        r.EDVCode = code;
        r.dm = w->DM;
        r.SphVon = w->sphVon;
        r.SphBis = w->sphbis;
        r.CylVon = w->CylVonRM2;
        r.CylBis = w->CylBisRM2;
        r.CylWirkVon = w->CylWirkVon;
        r.CylWirkBis = w->CylWirkBis;
        r.PrismaBis = w->PrismaBis;
        r.AddVon = w->AddVon;
        r.AddBis = w->AddBis;
        r.AddStufe = w->AddStufe;
        r.SchichtCode1 = w->getSchichtCode(1);
        r.SchichtCode2 = w->getSchichtCode(2);
        r.SchichtCode3 = w->getSchichtCode(3);
        r.SchichtCode4 = w->getSchichtCode(4);
        r.SchichtCode5 = w->getSchichtCode(5);
        r.SchichtImPreis = w->SchichtImPreis;
        r.LieferbarAb = w->LieferbarAb();
        r.LieferbarBis = w->LieferbarBis();
        r.Lagerglas = w->Lagerglas;
        r.Lieferzeit = w->Lieferzeit;
        r.Bonusfaehig = w->Bonusfaehig();
        r.DFUERabatt = w->DFUERabatt;
        r.Onlinebestellung = w->Onlinebestellung;
        r.LieferbereichIndex = w->LieferbereichIndex;
        r.KleinsterDM = w->KleinsterDM;
        r.AbstufungZumKleinstenDM = w->AbstufungZumKleinstenDM;
        r.SphStufe = w->SphStufe;
        r.CylStufe = w->CylStufe;
        r.KleinsteDezentration = w->KleinsteDezentration;
        Add(TRm2Member::LensRangeDat, vynxRm2LensRangeLine(Version, r));
    }

    const Tvyn6DataGlasBasiskurvenListe* curves = aGlas.GlasBasiskurvenListe();
    for (int i = 0; i < curves->Count(); ++i) {
        const Tvyn6DataGlasBasiskurve* curve = curves->BasiskurveObjectByIndex(i);
        const TvynXDataPowerRangeListe* powers = curve->PowerRanges();
        // One base-curve line is written per power range of each curve; a curve without power
        // ranges gives no line.
        for (int k = 0; k < powers->Count(); ++k) {
            const TvynXDataPowerRange* p = powers->Items(k);
            TRm2DataBaseCurve b;
            b.EDVCode = code;
            b.dm = p->Rm2Durchmesser();
            b.SphVon = p->Rm2SphVon();
            b.SphBis = p->Rm2SphBis();
            b.CylVon = p->Rm2CylVon();
            b.CylBis = p->Rm2CylBis();
            b.CylWirkVon = p->Rm2CylWirkVon();
            b.CylWirkBis = p->Rm2CylWirkBis();
            b.Basiskurve = curve->Basiskurve();
            b.KleinsterDM = p->Rm2KleinsterDM();
            b.AbstufungZumKleinstenDM = p->Rm2AbstufungZumKleinstenDM();
            Add(TRm2Member::BaseCurveDat, vynxRm2BaseCurveLine(Version, b));
        }
    }

    const Tvyn6DataGlasGeometrieListe* geos = aGlas.GlasGeometrieListeRm2();
    for (int i = 0; i < geos->Count(); ++i) {
        const Tvyn6DataGlasGeometrie* g = geos->GlasGeometrieObjectByIndex(i);
        TRm2DataLensGeo r;
        r.EDVCode = code;
        r.DurchmesserEigenschaft = g->DurchmesserEigenschaft;
        r.dm = g->DM;
        r.DmVerikaleHalbachse = g->DmVerikaleHalbachse;
        r.DmHorizontaleHalbachse = g->DmHorizontaleHalbachse;
        r.WirkungKomplett = g->WirkungKomplett;
        r.WirkungSHvon = g->WirkungSHvon;
        r.WirkungSHBis = g->WirkungSHBis;
        r.VertAbstFernbezugspunkt = g->VertAbstFernbezugspunkt;
        r.HoriAbstFernbezugspunkt = g->HoriAbstFernbezugspunkt();
        r.Nahteiltyp = g->Nahteiltyp;
        r.VertAbstTrennkante = g->VertAbstTrennkante();
        r.HoriAbstTrennkante = g->HoriAbstTrennkante();
        r.VertAbstMittelpunktNahteil = g->VertAbstMittelpunktNahteil();
        r.UntererRadiusNahteil = g->UntererRadiusNahteil();
        r.ObererRadiusNahteil = g->ObererRadiusNahteil();
        r.BreiteNahteil = g->BreiteNahteil();
        r.HoeheNahteil = g->HoeheNahteil();
        r.HoeheZwischenteil = g->HoeheZwischenteil();
        r.VertAbstZentrierKreuzFerne = g->VertAbstZentrierKreuzFerne;
        r.Blickrichtung = g->Blickrichtung;
        r.MinVertAbstNahbezugspunkt = g->MinVertAbstNahbezugspunkt;
        r.MaxVertAbstNahbezugspunkt = g->MaxVertAbstNahbezugspunkt;
        r.MinHoriAbstNahbezugspunkt = g->MinHoriAbstNahbezugspunkt;
        r.MaxHoriAbstNahbezugspunkt = g->MaxHoriAbstNahbezugspunkt;
        r.KleinsteDezentration = g->KleinsteDezentration();
        r.MinHoriAbstFernbezugspunkt = g->MinHoriAbstFernbezugspunkt();
        r.MinVertAbstZentrierKreuzFerne = g->MinVertAbstZentrierKreuzFerne;
        // The geometry line's layout also depends on whether the lens is single vision or
        // multifocal, taken from the type record filled above.
        Add(TRm2Member::LensGeoDat, vynxRm2LensGeoLine(Version, t.EinMehrstaerken, r));
    }

    // Prices come after the type and range lines. The diameters and delivery-range indices that
    // the prices use are taken from the same lens data.
    WriteLensPrices(aGlas, code);
    // Parts the lens has not made yet are empty: the export leaves them
    // unmade.
    if (const Tvyn6DataInfo* info = aGlas.InfoOrNull())
        WriteInformation(0, code, *info);
    // A null order-options object is handled inside WriteOrderOptions, so no guard is needed here.
    WriteOrderOptions(0, code, aGlas.OrderOptionsRm2OrNull());
    if (const TvynxDataOrderOptionRangeAssignment* ranges = aGlas.OrderOptionRangesOrNull())
        WriteOrderOptionRanges(code, ranges);

    TStringList groups;
    aGlas.GetProduktgruppen(groups, Nr, Order, true);
    // The lens is still written and recorded by code 1; WriteProductgroups then writes nothing for
    // its empty list, and CheckNotInAnyGroup refuses the export afterwards.
    if (ProduktgruppenCount > 0 && groups.Count() == 0)
        LensesInNoGroup.append(aGlas.GlasEdvCode1());
    WriteProductgroups(0, code, groups);
}

Rm2Preise Rm2Writer::LensCellPrices(Tvyn6DataGlas& aGlas, int aSph, int aCyl, const Tvyn6Durchmesser& aDM,
                                    int aLieferbereich)
{
    // Columns that are skipped below stay at 0, which is what the lens price line carries for
    // them.
    Rm2Preise prices{0, 0, 0, 0, 0};
    Tvyn6DataGlasPreisListe* list = aGlas.GlasPreisListe();
    // A smaller diameter is priced by its main diameter.
    Tvyn6Durchmesser dm = aDM;
    if (aGlas.WirkungsListe()->IsKleinererDurchmesser(dm))
        dm = aGlas.WirkungsListe()->HauptDurchmesserFromKleinerenDurchmesser(dm);
    // A diameter without a first value has no price cell, so all five columns stay 0.
    if (dm.Dm1() == 0)
        return prices;
    for (size_t i = 0; i < 5; ++i) {
        if (Ids[i] <= 0)
            continue;
        // The final false asks for the row without adding it. An existing row gives its stored
        // price directly.
        if (const int row = list->IndexOfGlaspreis(aSph, aCyl, dm, Ids[i], aLieferbereich, false); row >= 0) {
            prices[i] = list->PriceOfRow(row);
            continue;
        }
        // An id that names no designation leaves the column at 0 instead of pricing a cell that
        // has nothing to be priced by.
        if (Root.Preisbezeichnungsliste()->PreisbezeichnungObjectById(Ids[i]) == nullptr)
            continue;
        // The cell has no row: priced as a new row would be, without adding one.
        Tvyn6DataGlasPreis cell(&Root, list, false);
        cell.SetSphGruppe(aSph);
        cell.SetCylGruppe(aCyl);
        cell.SetDurchmesser(dm);
        cell.SetPreisBezeichnungsID(Ids[i]);
        cell.SetLieferbereichsindex(aLieferbereich);
        // Pricing a formula-priced cell can add source rows to the list. PriceRowsKept takes those
        // off again when the export ends.
        prices[i] = cell.GetPreis();
    }
    return prices;
}

void Rm2Writer::WriteLensPrices(Tvyn6DataGlas& aGlas, const QString& aCode)
{
    const Tvyn6DataPreisgruppen* groups = aGlas.Preisgruppen();
    // Without any sph or cyl group no cell exists, so a lens like this writes no price lines at
    // all.
    if (groups->SphMenge() == 0 || groups->CylMenge() == 0)
        return;
    TStringList dmTexts;
    // Diameter texts are turned into diameters, with empty entries skipped. Whether smaller
    // diameters are included follows the save option.
    aGlas.GlasDruchmesserToStrings(dmTexts, &Adresse, Options.PreiseFuerKleinereDurchmesserExportieren, false);
    std::vector<Tvyn6Durchmesser> diameters;
    for (int i = 0; i < dmTexts.Count(); ++i)
        if (!dmTexts[i].isEmpty())
            diameters.push_back(Tvyn6Durchmesser::Create(dmTexts[i]));
    // Collects each delivery-range index once, in order of first appearance. For example, ranges
    // with indices 0, 1 and 0 give {0, 1}.
    std::vector<int> lieferbereiche;
    const Tvyn6DataGlasWirkungsListe* ranges = aGlas.WirkungsListe();
    for (int i = 0; i < ranges->Count(); ++i) {
        const int index = ranges->WirkungsObjectByIndex(i)->LieferbereichIndex;
        if (std::find(lieferbereiche.begin(), lieferbereiche.end(), index) == lieferbereiche.end())
            lieferbereiche.push_back(index);
    }
    if (diameters.empty() || lieferbereiche.empty())
        return;
    TRm2DataLensPrice p;
    p.EDVCode = aCode;
    // One line is written per selected sph group, cyl group, diameter and delivery range. For
    // example, 3 sph groups, 2 cyl groups, 2 diameters and 1 range give 3·2·2·1 = 12 lines. The
    // record p is reused, and every varying field is set on each pass.
    for (int sph = 0; sph <= Tvyn6DataPreisgruppen::kMaxGruppe; ++sph) {
        if (!groups->GetSph(sph))
            continue;
        for (int cyl = 0; cyl <= Tvyn6DataPreisgruppen::kMaxCylListGruppe; ++cyl) {
            if (!groups->GetCyl(cyl))
                continue;
            for (const Tvyn6Durchmesser& dm : diameters) {
                for (const int lieferbereich : lieferbereiche) {
                    p.dm = dm;
                    p.SphGruppe = sph;
                    p.CylGruppe = cyl;
                    p.LieferbereichIndex = lieferbereich;
                    p.Preis = LensCellPrices(aGlas, sph, cyl, dm, lieferbereich);
                    Add(TRm2Member::LensPriceDat, vynxRm2LensPriceLine(Version, p, InUse, Decimals));
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Texts, order options, product groups

void Rm2Writer::WriteInformation(int aProduktTyp, const QString& aCode, const Tvyn6DataInfo& aInfo)
{
    TRm2DataInformation r;
    r.ProduktTypGlasBesch = aProduktTyp;
    r.EDVCode = aCode;
    // All types from iftNichtDefiniert to iftIntern99 are visited in order. Types from iftIntern80
    // upwards are written only when the save option asks for them.
    for (int t = iftNichtDefiniert; t <= iftIntern99; ++t) {
        const auto typ = Tvyn6InformationFieldType(t);
        if (typ >= iftIntern80 && !Options.ProduktInfoTypAb80Exportieren)
            continue;
        const QString text = aInfo.InfoText123(Nr, Order, typ);
        if (text.isEmpty())
            continue;
        TStringList lines;
        // A multi-line text becomes one line per text line, numbered from 1. For example, a text
        // of two lines gives ZeilenNr 1 and 2 under the same InfotypNr.
        lines.SetText(text);
        r.InfotypNr = typ;
        for (int row = 0; row < lines.Count(); ++row) {
            r.ZeilenNr = row + 1;
            r.InfoZeile = lines[row];
            Add(TRm2Member::InformationDat, vynxRm2InformationLine(Version, r));
        }
    }
}

void Rm2Writer::WriteOrderOptions(int aProduktTyp, const QString& aCode, const Tvyn6DataOrderOptionsRm2* aOptions)
{
    // Lenses and coatings without order options write no lines here.
    if (aOptions == nullptr)
        return;
    TRm2DataOrderOptions r;
    r.ProduktTypGlasBesch = aProduktTyp;
    r.EDVCode = aCode;
    for (int t = 0; t < TvynxOrderOptionsFeldTypCount; ++t) {
        const auto typ = TvynxOrderOptionsFeldTypEnum(t);
        const TvynxOrderOptionsRm2PrioEnum prio = aOptions->GetOrderOptionPrio(typ);
        // Options with no priority, and field types the RM2 format does not know, are skipped.
        if (prio == oopNone || !TvynxOrderOptionsFeldTyp::IsRm2Typ(typ))
            continue;
        r.FeldTyp = typ;
        r.Prioritaet = vynxOrderOptionsRm2PrioCode(prio);
        const QString line = vynxRm2OrderOptionsLine(Version, r);
        // The formatter gives an empty string for an option this version cannot carry, and such an
        // option gets no line.
        if (!line.isEmpty())
            Add(TRm2Member::OrderOptionsDat, line);
    }
}

void Rm2Writer::WriteOrderOptionRanges(const QString& aCode, const TvynxDataOrderOptionRangeAssignment* aRanges)
{
    // The caller calls this only with a non-null object; the check fails loudly if that ever
    // changes.
    CheckArgumentNotNil(aRanges, u"AddTvyn6OrderOptionsRangesToOrderOptionsRangeDat"_s, u"aOrderOptionRanges"_s);
    TRm2DataOrderOptionsRange r;
    // Always product type 0, because only WriteLens writes option ranges.
    r.ProduktTypGlasBesch = 0;
    r.EDVCode = aCode;
    for (const TvynxDataOrderOptionRange* range : aRanges->OrderOptionRangesToArray()) {
        // Only numeric ranges are written, as the line has just min, max and step fields.
        if (range->ValueKind() != vkNumValue)
            continue;
        // Ranges of options the version cannot carry would name an option
        // the file has no line for.
        if (!TvynxOrderOptionsFeldTyp::IsRm2Typ(range->OrderOption())
            || !vynxRm2OrderOptionWritable(Version, range->OrderOption()))
            continue;
        r.FeldTyp = range->OrderOption();
        r.Min = range->NumValueFrom();
        r.Max = range->NumValueTo();
        r.Stufe = range->NumValueStep();
        Add(TRm2Member::OrderOptionsRangeDat, vynxRm2OrderOptionsRangeLine(Version, r));
    }
}

void Rm2Writer::WriteProductgroups(int aProduktTyp, const QString& aCode, const TStringList& aGroups)
{
    // A list as long as the total means deliverable everywhere, which the file expresses by
    // writing no line. This also holds when both counts are 0.
    if (aGroups.Count() == ProduktgruppenCount)
        return;  // deliverable in every group: no line
    // The prefix is the product type followed by the code padded or cut to 6 characters. For
    // example, type 1 and code "AR" give "1AR" plus four spaces, and a 7-character code loses its
    // last character. One line is written per group name.
    const QString prefix = QString::number(aProduktTyp) + aCode.leftJustified(6, u' ', true);
    for (int i = 0; i < aGroups.Count(); ++i)
        Add(TRm2Member::ProductgroupDat, prefix + aGroups[i]);
}

void Rm2Writer::CheckNotInAnyGroup() const
{
    if (LensesInNoGroup.isEmpty() && CoatingsInNoGroup.isEmpty())
        return;
    QStringList parts;
    if (!LensesInNoGroup.isEmpty())
        parts.append(u"Gläser: "_s + JoinedCodes(LensesInNoGroup));
    if (!CoatingsInNoGroup.isEmpty())
        parts.append(u"Beschichtungen: "_s + JoinedCodes(CoatingsInNoGroup));
    // Throws, so the export stops here. Lens and coating lists are separated by "; ", and each is
    // capped by JoinedCodes.
    RaiseKvException(kRoutine, u"In keiner Produktgruppe lieferbar (die RM2-Datei kann das nicht ausdrücken, "
                               "sie würde überall lieferbar gelesen): "_s
                                   + parts.join(u"; "_s));
}

// ---------------------------------------------------------------------------
// Coatings

void Rm2Writer::WriteCoating(Tvyn6DataBeschichtung& aBesch)
{
    const QString code = aBesch.EdvCode123(Nr, Order);
    // Prism and cylinder coatings get no options or colour lines, but their prices, texts, order
    // options and product groups are still written.
    if (!aBesch.IsPrismaOrZylinder()) {
        TRm2DataOptions o;
        o.EDVCode = code;
        o.Bezeichnung = aBesch.Bezeichnung123(Nr, blkLang, Order);
        o.KurzBezeichnung = aBesch.Bezeichnung123(Nr, blkKurz, Order);
        o.Gruppenbezeichnung = aBesch.GruppenBezeichnung123(Nr, Order);
        o.LieferbarAb = aBesch.LieferbarAb;
        o.LieferbarBis = aBesch.LieferbarBis;
        o.MarkeEco = aBesch.MarkeEco;
        o.MaterialSet = aBesch.Rm2MaterialSetFromOptionPriceGroupMatching();
        o.Entspiegelung = aBesch.Entspiegelung;
        o.Farbe = aBesch.Farbe;
        o.Phototrop = aBesch.Phototrop;
        o.Hart = aBesch.Hart;
        o.Clean = aBesch.Clean;
        o.UV = aBesch.UV;
        o.Verspiegelung = aBesch.Verspiegelung;
        o.Endrandung = aBesch.Endrandung;
        o.AbweichendeDurchmesser = aBesch.AbweichendeDurchmesser;
        o.AbweichendeDicke = aBesch.AbweichendeDicke;
        o.AbweichendeDurchbiegung = aBesch.AbweichendeDurchbiegung;
        o.AbweichendeAddition = aBesch.AbweichendeAddition;
        o.AbweichendeForm = aBesch.AbweichendeForm;
        o.WirkungAusserhalbLieferbereich = aBesch.WirkungAusserhalbLieferbereich;
        o.Dezentration = aBesch.Dezentration;
        o.PrismatischerHoehenausgleich = aBesch.PrismatischerHoehenausgleich;
        o.Mattieren = aBesch.Mattieren;
        o.BeschichtungEntfernen = aBesch.BeschichtungEntfernen;
        o.BiTorischeGlaeser = aBesch.BiTorischeGlaeser;
        o.AussenTorischeGlaeser = aBesch.AussenTorischeGlaeser;
        o.Bonusfaehig = aBesch.StoredBonusfaehig();
        o.Versicherung = aBesch.Versicherung;
        o.StvEinschraenkung = aBesch.StvEinschraenkung;
        o.Filterkategorie = aBesch.Filterkategorie;
        o.UVKante = aBesch.UVKante;
        o.UVA = aBesch.UVA;
        o.UVB = aBesch.UVB;
        o.SphVon = aBesch.sphVon;
        o.SphBis = aBesch.sphbis;
        o.DMVon = aBesch.DMVon;
        o.DMBis = aBesch.DMBis;
        // Coatings use their stored sort id; only lenses get the order computed for the address.
        o.SortOrder = aBesch.CustomSortOrderId();
        o.FilterkategorieBelichtet = aBesch.FilterkategorieBelichtet;
        o.Onlinebestellung = aBesch.Onlinebestellung;
        o.Polarisierend = aBesch.Polarisierend;
        o.Kontraststeigernd = aBesch.Kontraststeigernd;
        o.Wellenfrontoptimierung = aBesch.Wellenfrontoptimierung;
        o.Einzelglasbestellung = aBesch.Einzelglasbestellung;
        o.Branding = aBesch.Branding;
        o.Blaulichtfilter = aBesch.Blaulichtfilter;
        Add(TRm2Member::OptionsDat, vynxRm2OptionsLine(Version, o));

        const Tvyn6DataFarbListe* colours = aBesch.FarbListe();
        for (int i = 0; i < colours->Count(); ++i) {
            // Each colour line carries the coating's written code as EDVCodeSchicht, which ties
            // the colour to its option line.
            const Tvyn6DataFarbe* f = colours->FarbObjectByIndex(i);
            TRm2DataoptionsColor c;
            c.EDVCodeColor = f->EdvCode123(Nr, Order);
            c.Bezeichnung = f->Bezeichnung123(Nr, Order);
            c.EDVCodeSchicht = code;
            c.AbsorptionOben = f->AbsorptionOben;
            c.AbsorptionUnten = f->AbsorptionUnten;
            c.rgboben = int(f->RGBOben);
            c.RGBMitte = int(f->RGBMitte);
            c.rgbunten = int(f->RGBUnten);
            c.StvEinschraenkung = f->StvEinschraenkung;
            c.Filterkategorie = f->Filterkategorie;
            c.UVKante = f->UVKante;
            c.UVA = f->UVA;
            c.UVB = f->UVB;
            Add(TRm2Member::OptionsColorDat, vynxRm2OptionsColorLine(Version, c));
        }
    }
    WriteCoatingPrices(aBesch, code);
    if (const Tvyn6DataInfo* info = aBesch.InfoOrNull())
        WriteInformation(1, code, *info);
    WriteOrderOptions(1, code, aBesch.OrderOptionsRm2OrNull());

    TStringList groups;
    aBesch.GetProduktgruppen(groups, Nr, Order, true);
    if (ProduktgruppenCount > 0 && groups.Count() == 0)
        CoatingsInNoGroup.append(aBesch.GetEDVCode(1));
    WriteProductgroups(1, code, groups);
}

bool Rm2Writer::CoatingCellPrice(Tvyn6DataBeschichtung& aBesch, const TvynxBeschichtungsPreisRm2Prop& aKey, int aId,
                                 double& aPrice, TvynxGetPreisResultEnum& aResult)
{
    // The outputs are reset first, so a false return always leaves the price at 0 and the result
    // at prOK.
    aPrice = 0;
    aResult = prOK;
    Tvyn6DataBeschichtungspreisListe* list = aBesch.BeschichtungsPreisListe();
    // The existing row is looked up without adding one. The return is true even when that row's
    // pricing fails; the failure is passed on through aResult.
    if (Tvyn6DataBeschichtungspreis* row = list->GetBeschichtungspreis(QString(), aKey, aId, false)) {
        aResult = row->GetPreis(aPrice, true);
        return true;
    }
    // False means the cell has no price at all: an id of 0 or below, or one naming no designation.
    if (aId <= 0 || Root.Preisbezeichnungsliste()->PreisbezeichnungObjectById(aId) == nullptr)
        return false;
    // A key with the "egal" material and no special-price lens code is never priced from a made-up
    // cell; only an existing row can price it.
    if (aKey.Material == emegal && aKey.SonderPreisGlasEDV.isEmpty())
        return false;
    // The cell has no row: priced as a new row would be, without adding one.
    Tvyn6DataBeschichtungspreis cell(&Root, list, false);
    cell.SetPreisBezeichnungsID(aId);
    cell.SetRm2SphaerischTorisch(aKey.SphTor);
    cell.SetRm2Mehrstaerken(aKey.EinMehr);
    cell.SetRm2Material(aKey.Material);
    cell.SetRm2SonderpreisGlasEDV(aKey.SonderPreisGlasEDV);
    // The result can report a failure. The caller tells "no price" (false) apart from "pricing
    // failed" (true, with a result other than prOK).
    aResult = cell.GetPreis(aPrice, true);
    return true;
}

void Rm2Writer::WriteCoatingPrices(Tvyn6DataBeschichtung& aBesch, const QString& aCode)
{
    TRm2DataoptionsPrice p;
    p.EDVCodeSchicht = aCode;
    // Used only for special lens prices below. A missing or failed cell leaves its column at 0.
    const auto pricesOf = [&](const TvynxBeschichtungsPreisRm2Prop& aKey) {
        Rm2Preise prices{0, 0, 0, 0, 0};
        for (size_t i = 0; i < 5; ++i) {
            double price = 0;
            TvynxGetPreisResultEnum result = prOK;
            if (CoatingCellPrice(aBesch, aKey, Ids[i], price, result) && result == prOK)
                prices[i] = price;
        }
        return prices;
    };

    // General prices: the materials of equal prices share one line.
    const std::vector<Tvyn6BeschichtungSphTor> sphTors =
        aBesch.Rm2SpHTorEgalFromOptionPriceGroupMatching()
            ? std::vector<Tvyn6BeschichtungSphTor>{bstEgal}
            : std::vector<Tvyn6BeschichtungSphTor>{bstSphaerisch, bstTorisch};
    const std::vector<Tvyn6BeschichtungEinMehr> einMehrs =
        aBesch.Rm2EinMehrEgalFromOptionPriceGroupMatching()
            ? std::vector<Tvyn6BeschichtungEinMehr>{bemEgal}
            : std::vector<Tvyn6BeschichtungEinMehr>{bemEinstaerken, bemMehrstaerken};
    const Tvyn6MaterialSet materials = aBesch.Rm2MaterialSetFromOptionPriceGroupMatching();
    for (const Tvyn6BeschichtungSphTor sphTor : sphTors) {
        for (const Tvyn6BeschichtungEinMehr einMehr : einMehrs) {
            // The price texts of every material (cents, or the failure), in
            // the order of their texts; each with its materials.
            std::map<QString, std::pair<Tvyn6MaterialSet, Rm2Preise>> lines;
            for (const Tvyn6Material material : kRealMaterials) {
                if (!materials.Contains(material))
                    continue;
                const auto key = TvynxBeschichtungsPreisRm2Prop::create(material, sphTor, einMehr, QString());
                QString text;
                Rm2Preise prices{0, 0, 0, 0, 0};
                bool priced = false;
                for (size_t i = 0; i < 5; ++i) {
                    double price = 0;
                    TvynxGetPreisResultEnum result = prOK;
                    // Each column adds a fixed-shape fragment, so two materials match only if
                    // every column has the same outcome: missing, the same failure code, or the
                    // same cents.
                    if (!CoatingCellPrice(aBesch, key, Ids[i], price, result))
                        text += u"nilXnil"_s;
                    else if (result != prOK)
                        text += u"res"_s + QString::number(int(result)) + u"res"_s;
                    else {
                        // Cents, zero-padded to at least 7 digits. For example, 12.50 gives
                        // "0001250". Prices that round to the same cent count as equal, and the
                        // first material's doubles are kept for the shared line.
                        text += QString::number(qint64(std::nearbyint(price * 100))).rightJustified(7, u'0');
                        prices[i] = price;
                        // A price counts only in a column the head fills; prices that exist only
                        // in unfilled columns leave the material without a line.
                        priced = priced || Filled(int(i));
                    }
                }
                if (!priced)
                    continue;
                auto it = lines.find(text);
                if (it == lines.end())
                    lines.emplace(text, std::make_pair(Tvyn6MaterialSet{material}, prices));
                else
                    it->second.first.Include(material);
            }
            for (const auto& [text, line] : lines) {
                // Cleared because p is shared with the special-price loop below, which sets a lens
                // code.
                p.EDVCodeGlas.clear();
                p.MaterialSet = line.first;
                p.SphTor = sphTor;
                p.EinMehr = einMehr;
                p.Preis = line.second;
                Add(TRm2Member::OptionsPriceDat, vynxRm2OptionsPriceLine(Version, p, InUse, Decimals));
            }
        }
    }

    // Special prices for single lenses.
    const Tvyn6DataGlasliste* glasliste = Root.Glasliste();
    for (const QString& lensCode : aBesch.Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(&Adresse)) {
        const QString written = glasliste->GlasEdvCode123ByEdvCode(lensCode, Nr, Order);
        // Lenses with no written code, or not deliverable for this address, get no special-price
        // line.
        if (written.isEmpty() || !LieferbareGlaeser->IsGlasEdvCodeLieferbar(lensCode))
            continue;
        p.EDVCodeGlas = written;
        // A special price applies to the named lens whatever its material or type, so the line
        // lists every real material with both kinds set to "egal".
        p.MaterialSet = Tvyn6MaterialSet{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
        p.SphTor = bstEgal;
        p.EinMehr = bemEgal;
        p.Preis = pricesOf(TvynxBeschichtungsPreisRm2Prop::create(emegal, bstEgal, bemEgal, lensCode));
        Add(TRm2Member::OptionsPriceDat, vynxRm2OptionsPriceLine(Version, p, InUse, Decimals));
    }
}

// ---------------------------------------------------------------------------
// Rules, substitutions, names

void Rm2Writer::WriteCombinations()
{
    const Tvyn6DataKombinationsListe* rules = Root.KombinationsListe();
    TRm2DataCombination c;
    for (int i = 0; i < rules->Count(); ++i) {
        const Tvyn6DataRm2Kombination* rule = rules->Items(i);
        // Only rules valid for this address are written. Each rule's codes are translated by Nr
        // and Order, in the same way as the lens and coating lines.
        if (!rule->IsAdresseCodeSubcodeGueltig(AdressKey, true))
            continue;
        c.EDVCode = rule->GlasEDVCodeByBezeichnungsnummer123(Nr, Order);
        c.EdvCodeSchicht1 = rule->BeschEDVCodeByBezeichnungsnummer123(1, Nr, Order);
        c.EdvCodeSchicht2 = rule->BeschEDVCodeByBezeichnungsnummer123(2, Nr, Order);
        c.EdvCodeSchicht3 = rule->BeschEDVCodeByBezeichnungsnummer123(3, Nr, Order);
        c.EdvCodeFarbe = rule->FarbEDVCodeByBezeichnungsnummer123(Nr, Order);
        c.Lieferbarkeit = rule->Lieferbarkeit();
        Add(TRm2Member::CombinationDat, vynxRm2CombinationLine(Version, c));
    }
}

void Rm2Writer::WriteCodeSubstitutions()
{
    QStringList tooLong;
    // A code longer than 6 characters is recorded in quotes but still returned, so the line is
    // added and the error is raised only after all three lists are checked. This way one message
    // names every offending code.
    const auto checked = [&tooLong](const QString& aCode) {
        if (aCode.size() > 6)
            tooLong.append(u"\""_s + aCode + u"\""_s);
        return aCode;
    };
    const auto add = [&](int aTyp, const QString& aAlt, TVyn6CodeSubstAction aAktion, const QString& aNeu1,
                         const QString& aNeu2, const QString& aNeu3) {
        TRm2DataCodeSubst s;
        // Product type 0 is for lenses, 1 for coatings and 2 for colours, the same numbering the
        // text, option and group lines use. Lens and colour substitutions have one new code, so
        // the second and third stay empty.
        s.ProduktTypGlasBesch = aTyp;
        s.EdvAlt = checked(aAlt);
        s.Aktion = aAktion;
        s.EdvNeu1 = checked(aNeu1);
        s.EdvNeu2 = checked(aNeu2);
        s.EdvNeu3 = checked(aNeu3);
        Add(TRm2Member::CodeSubstDat, Rm2FormatFields(s, TRm2DataCodeSubst::Layout(), {Version}));
    };
    const Tvyn6DataCodeSubstGlasList* lenses = Root.CodeSubstGlasList();
    for (int i = 0; i < lenses->Count(); ++i) {
        const Tvyn6DataCodeSubstGlas* s = lenses->Items(i);
        add(0, s->GlasEdvCodeAlt, s->Aktion, s->GlasEdvCodeNeu, QString(), QString());
    }
    const Tvyn6DataCodeSubstBeschList* coatings = Root.CodeSubstBeschList();
    for (int i = 0; i < coatings->Count(); ++i) {
        const Tvyn6DataCodeSubstBesch* s = coatings->Items(i);
        add(1, s->BeschEdvCodeAlt, s->Aktion, s->BeschEdvCodeNeu1, s->BeschEdvCodeNeu2, s->BeschEdvCodeNeu3);
    }
    const Tvyn6DataCodeSubstFarbeList* colours = Root.CodeSubstFarbeList();
    for (int i = 0; i < colours->Count(); ++i) {
        const Tvyn6DataCodeSubstFarbe* s = colours->Items(i);
        add(2, s->FarbeEdvCodeAlt, s->Aktion, s->FarbeEdvCodeNeu, QString(), QString());
    }
    // Throws after every substitution line has been added; the option-name lines and price-list
    // changes are then not written.
    if (!tooLong.isEmpty())
        RaiseKvException(kRoutine, u"Code-Umschlüsselung: Codes mit mehr als 6 Zeichen können nicht "
                                   "geschrieben werden: "_s
                                       + JoinedCodes(tooLong));
}

void Rm2Writer::WriteOrderOptionsNames()
{
    const Tvyn6DataOrderOptionsNames* names = Root.OrderOptionsNames();
    TRm2DataOrderOptionsNames n;
    // Writes one line for every field type, including types other than RM2 ones; this loop filters
    // nothing.
    for (int t = 0; t < TvynxOrderOptionsFeldTypCount; ++t) {
        n.FeldTyp = TvynxOrderOptionsFeldTypEnum(t);
        n.HerstellerBezeichnungKurz = names->Herstellerbezeichnung123(n.FeldTyp, Nr, blkKurz, Order);
        n.HerstellerBezeichnungLang = names->Herstellerbezeichnung123(n.FeldTyp, Nr, blkLang, Order);
        Add(TRm2Member::OrderOptionsNamesDat, vynxRm2OrderOptionsNamesLine(Version, n));
    }
}

} // namespace

void TRm2Files::DataObjectToRm2Strings(Tvyn6Dataobject& avyn6Dataobject, const TSaveOptionsRec& aSaveOptionsRec)
{
    // Checked before anything is touched, so a missing address leaves the members and the document
    // as they were.
    CheckArgumentNotNil(aSaveOptionsRec.DataAdresse, kRoutine, u"aSaveOptionsRec.DataAdresse"_s);
    // Clear empties the members first, so an export never adds to the lines of an earlier one.
    Clear();
    Tvyn6DataAdresse* adresse = aSaveOptionsRec.DataAdresse;
    adresse->PushLieferbareGlaeserMitExportgruppenupdateLocked(true);
    ScopeExit unlock([adresse] { adresse->PopLieferbareGlaeserMitExportgruppenupdateLocked(); });
    // This is the one lasting change the export makes to the document.
    adresse->SetUidManufacturer(aSaveOptionsRec.UidManufacturer);

    // The lines are collected unsorted and sorted once at the end (the first
    // of lines equal without regard to case stays), also when the writing
    // fails, so the members keep their order.
    for (const TRm2Member m : Rm2MembersInFieldOrder())
        if (Rm2MemberIsSorted(m))
            Member(m).SetSorted(false);
    // Declared after the unlock, so it runs before the lock is popped. Duplicates are set to be
    // ignored before MakeSorted, so lines that compare equal collapse to the first one.
    ScopeExit sort([this] {
        for (const TRm2Member m : Rm2MembersInFieldOrder())
            if (Rm2MemberIsSorted(m)) {
                Member(m).SetDuplicates(dupIgnore);
                Member(m).MakeSorted();
            }
    });
    // Declared after the sort, so it is destroyed first: the added price rows are removed before
    // the members are sorted and before the lock is popped.
    const PriceRowsKept rows(avyn6Dataobject);
    // The writer lives only for this call and holds references into the files object, the document
    // and the options.
    Rm2Writer writer(*this, avyn6Dataobject, aSaveOptionsRec);
    writer.Write();
}
