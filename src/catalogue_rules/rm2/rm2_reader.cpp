// The RM2 reader: the members of a container into the price-list data model.
//
// The members are read in a fixed order (lenses and coatings before the
// members that find them by code, price designations before prices, the
// lens and coating lists complete before product groups), into a fresh
// model that replaces the open one only when the container could be read.
// Each line is read by the parser of its member; a line that cannot be a
// record, whose diameter column is refused, or whose values the model
// refuses, is reported with its member and line number and left out, and
// the reading goes on. Lines of a lens or coating that is not in the file
// are skipped silently.

#include "catalogue_rules/rm2/rm2_files.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/text_compare.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "catalogue_types/rm2/rm2_order_option_lines.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/tint_colours.h"
#include "model/core/data_object.h"
#include "model/core/edv_codes.h"
#include "model/core/info_texts.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/base_curves.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_geometries.h"
#include "model/lenses/lens_list.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_groups.h"
#include "model/prices/price_designations.h"
#include "model/prices/prism_cylinder.h"
#include "model/substitutions/code_substitutions.h"

#include <map>
#include <tuple>

#include <QHash>
#include <QSet>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The most line messages one read reports; the rest are counted.
constexpr int kMaxReportedLines = 1000;
// The highest delivery-range index a line may name: the reader adds a
// designation for every index up to it.
constexpr int kMaxLieferbereichIndex = 999;
// The most order-option value ranges one read makes: a price list has a
// handful; every new range is checked against all others and needs a free
// name, so a file naming endless distinct ranges must stop somewhere.
constexpr int kMaxOrderOptionRanges = 10000;

// How the index below keys a code: trailing blanks and the case of ASCII
// letters ignored, as the lists' own lookups compare.
QString CodeKey(const QString& aEdvCode)
{
    return AsciiCaseKey(TrimRightBlanks(aEdvCode));
}

// Whether the code is its own key (no trailing blank, no lower-case ASCII
// letter): the usual case, looked up without making a key.
bool IsOwnCodeKey(const QString& aEdvCode)
{
    if (!aEdvCode.isEmpty() && aEdvCode.back() == u' ')
        return false;
    for (const QChar c : aEdvCode)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            return false;
    return true;
}

template <class T>
T* FindByCode(const QHash<QString, T*>& aIndex, const QString& aEdvCode)
{
    return IsOwnCodeKey(aEdvCode) ? aIndex.value(aEdvCode, nullptr) : aIndex.value(CodeKey(aEdvCode), nullptr);
}

// The items of a lens or coating list by code 1; of equal codes the first in
// list order, as the lists' own lookups find them.
template <class T>
QHash<QString, T*> CodeIndex(const TVynxObjectListOf<T>& aList)
{
    QHash<QString, T*> index;
    index.reserve(aList.Count());
    for (int i = 0; i < aList.Count(); ++i) {
        T* item = aList.Items(i);
        const QString key = CodeKey(item->GetEDVCode(1));
        if (!key.isEmpty() && !index.contains(key))
            index.insert(key, item);
    }
    return index;
}

class Rm2Reader {
public:
    // aRelease (the same container, or nullptr): each member is emptied as
    // soon as it is read.
    Rm2Reader(const TRm2Files& aFiles, TRm2Files* aRelease, Tvyn6Dataobject& aRoot, TStringList* aErrors)
        : Files(aFiles), Release(aRelease), Root(aRoot), Errors(aErrors)
    {
    }

    void Read();
    // Adds the count of messages left out.
    void FinishMessages();

private:
    // Calls aApply for each line of the member that parses as a record of the
    // layout, in the member's order. Lines that cannot be a record, whose
    // diameter column is refused (aCheckDiameters), or for which aApply
    // raises are reported with member and line number and left out.
    template <class R, class TParse, class TApply>
    void ForEachRecord(TRm2Member aMember, const Rm2Layout<R>& aLayout, TParse aParse, TApply aApply,
                       bool aCheckDiameters = false);
    void Report(TRm2Member aMember, int aIndex, const QString& aReason);
    // The member is read: its lines go when the reader may release them.
    void Done(TRm2Member aMember)
    {
        if (Release != nullptr)
            Release->ReleaseMember(aMember);
    }

    void ReadHead();
    void ReadLensTypes();
    void ReadLensRanges();
    void ReadBaseCurves();
    void ReadLensGeos();
    void ReadLensPrices();
    void ReadOptions();
    void ReadOptionsPrices();
    void ReadCombinations();
    void ReadOptionsColors();
    void ReadInformation();
    void ReadProductgroups();
    void ReadCodeSubstitutions();
    void ReadOrderOptions();
    void ReadOrderOptionsNames();
    void ReadOrderOptionsRanges();
    void ReadPricelistChanges();
    void Finish();

    // The lens with code 1 (trailing blanks and the case of ASCII letters
    // ignored; of equal codes the first in list order), as the lens list's
    // lookup finds it, through an index made once the lenses are read.
    Tvyn6DataGlas* Glas(const QString& aEdvCode) const
    {
        return FindByCode(GlasIndex, aEdvCode);
    }
    void IndexLenses();
    // The lens (product type 0) or coating (1) with code 1; nullptr for
    // other types and codes not found.
    OrderOptionProductView* OrderOptionProduct(int aProduktTyp, const QString& aEdvCode) const;
    // The same for coatings (the built-in prism and cylinder coatings
    // included), through an index made once the coatings are read.
    Tvyn6DataBeschichtung* Beschichtung(const QString& aEdvCode) const
    {
        return FindByCode(BeschichtungIndex, aEdvCode);
    }
    void IndexCoatings();
    // The id of the price designation made for price field aField (1..5)
    // when the field is in use; 0 otherwise.
    int PreisbezeichnungsId(int aField) const { return PreisbezeichnungsIds[size_t(aField - 1)]; }

    const TRm2Files& Files;
    TRm2Files* Release;
    Tvyn6Dataobject& Root;
    TStringList* Errors;
    int Reported = 0;
    int NotReported = 0;
    TRm2DataHead Head;
    int FileVersion = 0;
    QHash<QString, Tvyn6DataGlas*> GlasIndex;
    QHash<QString, Tvyn6DataBeschichtung*> BeschichtungIndex;
    std::array<int, 5> PreisbezeichnungsIds = {0, 0, 0, 0, 0};
};

void Rm2Reader::IndexLenses()
{
    GlasIndex = CodeIndex(*Root.Glasliste());
}

void Rm2Reader::IndexCoatings()
{
    BeschichtungIndex = CodeIndex(*Root.Beschichtungsliste());
}

void Rm2Reader::Report(TRm2Member aMember, int aIndex, const QString& aReason)
{
    if (Reported >= kMaxReportedLines) {
        ++NotReported;
        return;
    }
    ++Reported;
    if (Errors != nullptr) {
        const Rm2LineContext context{Rm2MemberName(aMember), Files.LineNumber(aMember, aIndex)};
        Errors->Add(context.AsText() + u": "_s + aReason);
    }
}

void Rm2Reader::FinishMessages()
{
    if (NotReported > 0 && Errors != nullptr)
        Errors->Add(u"%1 weitere fehlerhafte Zeilen"_s.arg(NotReported));
}

template <class R, class TParse, class TApply>
void Rm2Reader::ForEachRecord(TRm2Member aMember, const Rm2Layout<R>& aLayout, TParse aParse, TApply aApply,
                              bool aCheckDiameters)
{
    const TStringList& lines = Files.Member(aMember);
    QString line;
    for (int i = 0; i < lines.Count(); ++i) {
        lines.CopyString(i, line);
        const QString problem = rm2::LineProblem(line, aLayout.KeyEnd);
        if (!problem.isEmpty()) {
            Report(aMember, i, problem);
            continue;
        }
        const QString notice = rm2::LineControlCharacter(line);
        if (!notice.isEmpty())
            Report(aMember, i, notice);  // read all the same
        if (aCheckDiameters) {
            // The layout parser reads a diameter column it can't take as no
            // diameter; the diameter's own parser tells what is wrong.
            bool refused = false;
            for (const Rm2Field<R>& f : aLayout.Fields) {
                if (f.Kind != Rm2FieldKind::Diameter)
                    continue;
                const QStringView text = rm2::FieldView(line, f.Column, f.Width);
                Tvyn6Durchmesser plain;
                if (rm2::ReadPlainDiameter(text, plain))
                    continue;
                try {
                    Tvyn6Durchmesser::CreateFromRm2Str(text);
                } catch (const Exception& e) {
                    Report(aMember, i,
                           u"ungültiger Durchmesser \"%1\" in den Spalten %2-%3: %4"_s.arg(text.toString())
                               .arg(f.Column)
                               .arg(f.Column + f.Width - 1)
                               .arg(e.Message()));
                    refused = true;
                    break;
                }
            }
            if (refused)
                continue;
        }
        R rec;
        try {
            aParse(rec, line);
            aApply(rec, i);
        } catch (const Exception& e) {
            Report(aMember, i, e.Message());
        }
    }
    Done(aMember);
}

// ---------------------------------------------------------------------------
// Steps

void Rm2Reader::Read()
{
    // Lenses, coatings and rules are sorted once at the end, not after
    // every line.
    Root.Glasliste()->SetCustomSortOrderIdCanResort(false);
    Root.Beschichtungsliste()->SetCustomSortOrderIdCanResort(false);
    Root.KombinationsListe()->SetEnableResort(false);
    Root.ClearData(true);
    // Clearing the rule list switches its re-sorting on again.
    Root.KombinationsListe()->SetEnableResort(false);

    ReadHead();
    ReadLensTypes();
    IndexLenses();
    ReadLensRanges();
    ReadBaseCurves();
    ReadLensGeos();
    ReadLensPrices();
    ReadOptions();
    IndexCoatings();
    ReadOptionsPrices();
    ReadCombinations();
    ReadOptionsColors();
    ReadInformation();
    ReadOrderOptions();
    ReadProductgroups();
    ReadCodeSubstitutions();
    ReadOrderOptionsNames();
    ReadOrderOptionsRanges();
    ReadPricelistChanges();
    Finish();
}

void Rm2Reader::ReadHead()
{
    Head.LoadFromStrings(Files.Member(TRm2Member::HeadDat));
    Done(TRm2Member::HeadDat);
    FileVersion = Rm2FileVersionNumber(Head.Version);

    Tvyn6DataAdresse* adresse = Root.Adressliste()->AddAdresse();
    adresse->SetKommentar(Head.Comment);
    adresse->SetGueltigAb(Head.GueltigAb);
    adresse->SetGueltigBis(Head.GueltigBis);
    adresse->SetLand(Head.Land);
    adresse->SetUidManufacturer(Head.uidmanufacturer);
    adresse->SetHerstellerCode(Head.HerstellerCode);
    adresse->SetHerstellerSubCode(Head.HerstellerSubCode);
    adresse->SetHerstellername(Head.Herstellername);
    adresse->SetHerstellerSubname(Head.HerstellerSubname);
    adresse->SetHerstellerName1(Head.Herstellername1);
    adresse->SetHerstellerName2(Head.Herstellername2);
    adresse->SetStrasse(Head.Strasse);
    adresse->SetPLZ(Head.PLZ);
    adresse->SetOrt(Head.Ort);
    adresse->SetPlzPf(Head.PlzPf);
    adresse->SetPostfach(Head.Postfach);
    adresse->SetTelefonZentrale(Head.TelefonZentrale);
    adresse->SetFaxZentrale(Head.FaxZentrale);
    adresse->SetTelefonBestellannahme(Head.TelefonBestellannahme);
    adresse->SetFaxBestellannahme(Head.FaxBestellannahme);
    adresse->SetHerstellerMailTo(Head.HerstellerMailTo);
    adresse->SetHerstellerUrl(Head.HerstellerUrl);
    adresse->SetWaehrungVK(Head.WaehrungVorKomma);
    adresse->SetWaehrungNK(Head.WaehrungnachKomma);
    adresse->SetPriceFieldDecimals(Head.PriceFieldDecimals);
    Root.Bezeichnungsvorgaben()->SetSprache(1, Head.SprachVersion);
    Root.Adressliste()->SetPreisdefinitionCylinderPlus(Head.PreisdefinitionCylinderPlus);
    Tvyn6DataPrismenCylinder* prismenCylinder = Root.PrismenCylinder();
    prismenCylinder->ZB = Head.ZB;
    prismenCylinder->ZG1 = Head.ZG1;
    prismenCylinder->ZG2 = Head.ZG2;
    prismenCylinder->PG1 = Head.PG1;
    prismenCylinder->PG2 = Head.PG2;
    prismenCylinder->PG3 = Head.PG3;
    prismenCylinder->PG4 = Head.PG4;
    prismenCylinder->PG5 = Head.PG5;

    Tvyn6DataPreisbezeichnungsliste* designations = Root.Preisbezeichnungsliste();
    designations->ClearData(false);
    for (int i = 1; i <= 5; ++i) {
        Tvyn6DataPreisbezeichnung* designation = designations->AddPreisbezeichnung();
        const Tvyn6PreisFeldTyp typ = Head.Preisfeldtyp[size_t(i - 1)];
        designation->SetPreisfeldtyp(typ);
        designation->SetWaehrungVK(Head.WaehrungVorKomma);
        designation->SetWaehrungNK(Head.WaehrungnachKomma);
        if (typ == pftSonstigEk || typ == pftSonstigVk)
            designation->SetBezeichnung(1, Head.PreisfeldBezeichnung[size_t(i - 1)]);
        else
            designation->SetBezeichnungFromPreisfeldTyp();
        // The address names the designations made here, whatever their ids.
        adresse->SetRm2PreisbezeichnungsId(i, designation->Id());
        PreisbezeichnungsIds[size_t(i - 1)] = typ == pftNichtGefuellt ? 0 : designation->Id();
    }
    Root.XFDF()->SetPdfFilename(Head.XfdfPdfFilename);
    Root.XFDF()->SetXfdfFilename(Head.XfdfFilename);
}

void Rm2Reader::ReadLensTypes()
{
    Tvyn6DataGlasliste* glasliste = Root.Glasliste();
    glasliste->BeginBulkAdd();
    ForEachRecord(
        TRm2Member::LensTypeDat, TRm2DataLensType::Layout(),
        [](TRm2DataLensType& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataLensType& r, int) {
            Tvyn6DataGlas* glas = glasliste->AddGlas();
            glas->ClearData(true);
            glas->SetEdvCodeSimple(1, r.EDVCode);
            glas->SetBezeichnung(1, blkLang, r.Bezeichnung);
            glas->SetBezeichnung(1, blkKurz, r.KurzBezeichnung);
            glas->Rm2EinMehrstaerken = r.EinMehrstaerken;
            glas->SetFocalGroupFromEinmehrstaerkenForImportUsage(r.EinMehrstaerken);
            glas->Rm2Material = r.Material;
            glas->Rm2Brechungsindex = r.Brechungsindex;
            glas->Rm2Dichte = r.dichte;
            glas->Rm2abbe = r.abbe;
            glas->SetCustomSortOrderId(r.SortOrder);
            glas->LieferbarAb = r.LieferbarAb;
            glas->LieferbarBis = r.LieferbarBis;
            glas->Ausgleich = r.Ausgleich;
            glas->AusgleichKonditionGlas = r.AusgleichKonditionGlas;
            glas->AusgleichKonditionBesch = r.AusgleichKonditionBesch;
            glas->MarkeEco = r.MarkeEco;
            glas->Asphaerisch = r.asphaerisch;
            glas->LentiGlas = r.LentiGlas;
            glas->HauptschnittInklAdd = r.HauptschnittInklAdd;
            glas->WellenfrontOptimierungInkl = r.WellenfrontOptimierungInkl;
            glas->BlaulichtfilterInkl = r.BlaulichtfilterInkl;
            glas->Entspiegelung = r.Entspiegelung;
            glas->Farbe = r.Farbe;
            glas->Phototrop = r.Phototrop;
            glas->Hart = r.Hart;
            glas->Clean = r.Clean;
            glas->UV = r.UV;
            glas->Verspiegelt = r.Verspiegelt;
            glas->MDM = r.MDM;
            glas->AbweichendeDM = r.AbweichendeDM;
            glas->AbweichendeDicke = r.AbweichendeDicke;
            glas->Versicherung = r.Versicherung;
            glas->PrismaInkl = r.PrismaInkl;
            glas->Filterkategorie = r.Filterkategorie;
            glas->StvEinschraenkung = r.StvEinschraenkung;
            glas->UVKante = r.UVKante;
            glas->UVA = r.UVA;
            glas->UVB = r.UVB;
            glas->ErweiterteGarantie = r.ErweiterteGarantie;
            glas->Einzelglasbestellung = r.Einzelglasbestellung;
            glas->TravelerService = r.TravelerService;
            glas->FilterkategorieBelichtet = r.FilterkategorieBelichtet;
            glas->OfficeGlasAddDeg = r.OfficeGlasAddDeg;
            glas->Polarisierend = r.Polarisierend;
            glas->Kontraststeigernd = r.Kontraststeigernd;
        });
    glasliste->EndBulkAdd();
}

void Rm2Reader::ReadLensRanges()
{
    Tvyn6DataLieferbereichsbezeichnungsliste* ranges = Root.LieferbereichsListe();
    ForEachRecord(
        TRm2Member::LensRangeDat, TRm2DataLensRange::Layout(),
        [](TRm2DataLensRange& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataLensRange& r, int) {
            if (r.LieferbereichIndex < 0 || r.LieferbereichIndex > kMaxLieferbereichIndex)
                throw EkvException(u"Lieferbereich %1 ausserhalb von 0 bis %2"_s.arg(r.LieferbereichIndex)
                                       .arg(kMaxLieferbereichIndex));
            while (ranges->NextFreeId() <= r.LieferbereichIndex) {
                Tvyn6DataLieferbereichsbezeichnung* designation = ranges->AddLieferbereichsbezeichnung();
                designation->SetBezeichnung(u"Lieferbereich "_s + QString::number(designation->Id()));
            }
            Tvyn6DataGlas* glas = Glas(r.EDVCode);
            if (glas == nullptr)
                return;
            Tvyn6DataGlasWirkungsListe* list = glas->WirkungsListe();
            Tvyn6DataGlasWirkung* w = list->AddWirkung();
            try {
                w->DM = r.dm;
                w->SetSphVonBis(r.SphVon, r.SphBis);
                w->SetCylVonBisRm2(r.CylVon, r.CylBis);
                w->SetAddVonBis(r.AddVon, r.AddBis);
                w->SetBonusfaehig(r.Bonusfaehig);
                w->CylWirkVon = r.CylWirkVon;
                w->CylWirkBis = r.CylWirkBis;
                w->PrismaBis = r.PrismaBis;
                w->AddStufe = r.AddStufe;
                w->SetSchichtCode(1, r.SchichtCode1);
                w->SetSchichtCode(2, r.SchichtCode2);
                w->SetSchichtCode(3, r.SchichtCode3);
                w->SetSchichtCode(4, r.SchichtCode4);
                w->SetSchichtCode(5, r.SchichtCode5);
                w->SchichtImPreis = r.SchichtImPreis;
                w->LieferbarAb = r.LieferbarAb;
                w->LieferbarBis = r.LieferbarBis;
                w->Lagerglas = r.Lagerglas;
                w->Lieferzeit = r.Lieferzeit;
                w->DFUERabatt = r.DFUERabatt;
                w->Onlinebestellung = r.Onlinebestellung;
                w->LieferbereichIndex = r.LieferbereichIndex;
                w->KleinsterDM = r.KleinsterDM;
                w->AbstufungZumKleinstenDM = r.AbstufungZumKleinstenDM;
                w->SphStufe = r.SphStufe;
                w->CylStufe = r.CylStufe;
                w->KleinsteDezentration = r.KleinsteDezentration;
            } catch (...) {
                list->Remove(w);  // a refused line adds no half-filled range
                throw;
            }
        },
        true);
}

void Rm2Reader::ReadBaseCurves()
{
    ForEachRecord(
        TRm2Member::BaseCurveDat, TRm2DataBaseCurve::Layout(),
        [](TRm2DataBaseCurve& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataBaseCurve& r, int) {
            Tvyn6DataGlas* glas = Glas(r.EDVCode);
            if (glas == nullptr)
                return;
            Tvyn6DataGlasBasiskurve* curve = glas->GlasBasiskurvenListe()->AddBasiskurve();
            curve->SetBasiskurve(r.Basiskurve);
            curve->SetRm2Import(r.dm, r.SphVon, r.SphBis, r.CylVon, r.CylBis, r.CylWirkVon, r.CylWirkBis,
                                r.KleinsterDM, r.AbstufungZumKleinstenDM);
        },
        true);
}

void Rm2Reader::ReadLensGeos()
{
    ForEachRecord(
        TRm2Member::LensGeoDat, TRm2DataLensGeo::Layout(),
        [](TRm2DataLensGeo& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataLensGeo& r, int) {
            Tvyn6DataGlas* glas = Glas(r.EDVCode);
            if (glas == nullptr)
                return;
            Tvyn6DataGlasGeometrie* g = glas->GlasGeometrieListeRm2()->AddGlasGeometrie();
            g->DurchmesserEigenschaft = r.DurchmesserEigenschaft;
            g->DM = r.dm;
            g->DmVerikaleHalbachse = r.DmVerikaleHalbachse;
            g->DmHorizontaleHalbachse = r.DmHorizontaleHalbachse;
            g->WirkungKomplett = r.WirkungKomplett;
            g->WirkungSHvon = r.WirkungSHvon;
            g->WirkungSHBis = r.WirkungSHBis;
            g->VertAbstFernbezugspunkt = r.VertAbstFernbezugspunkt;
            g->HoriAbstFernbezugspunkt = r.HoriAbstFernbezugspunkt;
            g->Nahteiltyp = r.Nahteiltyp;
            g->VertAbstTrennkante = r.VertAbstTrennkante;
            g->HoriAbstTrennkante = r.HoriAbstTrennkante;
            g->VertAbstMittelpunktNahteil = r.VertAbstMittelpunktNahteil;
            g->UntererRadiusNahteil = r.UntererRadiusNahteil;
            g->ObererRadiusNahteil = r.ObererRadiusNahteil;
            g->BreiteNahteil = r.BreiteNahteil;
            g->HoeheNahteil = r.HoeheNahteil;
            g->HoeheZwischenteil = r.HoeheZwischenteil;
            g->VertAbstZentrierKreuzFerne = r.VertAbstZentrierKreuzFerne;
            g->Blickrichtung = r.Blickrichtung;
            g->MinVertAbstNahbezugspunkt = r.MinVertAbstNahbezugspunkt;
            g->MaxVertAbstNahbezugspunkt = r.MaxVertAbstNahbezugspunkt;
            g->MinHoriAbstNahbezugspunkt = r.MinHoriAbstNahbezugspunkt;
            g->MaxHoriAbstNahbezugspunkt = r.MaxHoriAbstNahbezugspunkt;
            g->KleinsteDezentration = r.KleinsteDezentration;
            g->MinHoriAbstFernbezugspunkt = r.MinHoriAbstFernbezugspunkt;
            g->MinVertAbstZentrierKreuzFerne = r.MinVertAbstZentrierKreuzFerne;
        },
        true);
}

void Rm2Reader::ReadLensPrices()
{
    const Tvyn6PricefieldDecimals decimals = Head.PriceFieldDecimals;
    const int version = FileVersion;
    ForEachRecord(
        TRm2Member::LensPriceDat,
        version > 6008999 ? TRm2DataLensPrice::Layout() : TRm2DataLensPrice::LayoutBefore690(),
        [=](TRm2DataLensPrice& r, const QString& l) { r.SetFromLine(l, decimals, version); },
        [&](const TRm2DataLensPrice& r, int) {
            Tvyn6DataGlas* glas = Glas(r.EDVCode);
            if (glas == nullptr)
                return;
            // A price needs groups the lens can flag and a delivery range the
            // lens ranges made; a line without is refused before it flags
            // anything.
            if (r.SphGruppe < 0 || r.SphGruppe > Tvyn6DataPreisgruppen::kMaxGruppe || r.CylGruppe < 0
                || r.CylGruppe > Tvyn6DataPreisgruppen::kMaxCylListGruppe)
                throw EkvException(u"Preisgruppe %1/%2 ausserhalb des Bereichs"_s.arg(r.SphGruppe).arg(r.CylGruppe));
            if (Root.LieferbereichsListe()->LieferbereichsbezeichnungObjectByID(r.LieferbereichIndex) == nullptr)
                throw EkvException(u"Lieferbereich %1 nicht vorhanden"_s.arg(r.LieferbereichIndex));
            glas->Preisgruppen()->SetSph(r.SphGruppe, true);
            glas->Preisgruppen()->SetCyl(r.CylGruppe, true);
            // At most one row per price field.
            for (int field = 1; field <= 5; ++field) {
                const int id = PreisbezeichnungsId(field);
                if (id == 0)
                    continue;
                if (!glas->GlasPreisListe()->SetGlaspreis(r.SphGruppe, r.CylGruppe, r.dm, id, r.LieferbereichIndex,
                                                          r.Preis[size_t(field - 1)]))
                    throw EkvException(u"Preiszeile nicht angelegt"_s);
            }
        },
        true);
    const Tvyn6DataGlasliste* lenses = Root.Glasliste();
    for (int i = 0; i < lenses->Count(); ++i)
        lenses->GlasObjectByIndex(i)->GlasPreisListe()->ShrinkToFit();
}

void Rm2Reader::ReadOptions()
{
    Tvyn6DataBeschichtungsliste* list = Root.Beschichtungsliste();
    ForEachRecord(
        TRm2Member::OptionsDat, TRm2DataOptions::Layout(),
        [](TRm2DataOptions& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataOptions& r, int) {
            // The prism and cylinder coatings exist from the clear.
            if (IsPrismaOderZylinderCode(TrimRightBlanks(r.EDVCode)))
                return;
            Tvyn6DataBeschichtung* b = list->AddBeschichtung();
            b->SetEdvCode(1, r.EDVCode);
            b->SetBezeichnung(1, blkLang, r.Bezeichnung);
            b->SetBezeichnung(1, blkKurz, r.KurzBezeichnung);
            b->SetRm2ImportMaterialSet(r.MaterialSet);
            b->SetCustomSortOrderId(r.SortOrder);
            b->SetGruppenBezeichnung(1, r.Gruppenbezeichnung);
            b->LieferbarAb = r.LieferbarAb;
            b->LieferbarBis = r.LieferbarBis;
            b->MarkeEco = r.MarkeEco;
            b->Entspiegelung = r.Entspiegelung;
            b->Farbe = r.Farbe;
            b->Phototrop = r.Phototrop;
            b->Hart = r.Hart;
            b->Clean = r.Clean;
            b->UV = r.UV;
            b->Verspiegelung = r.Verspiegelung;
            b->Endrandung = r.Endrandung;
            b->AbweichendeDurchmesser = r.AbweichendeDurchmesser;
            b->AbweichendeDicke = r.AbweichendeDicke;
            b->AbweichendeDurchbiegung = r.AbweichendeDurchbiegung;
            b->AbweichendeAddition = r.AbweichendeAddition;
            b->AbweichendeForm = r.AbweichendeForm;
            b->WirkungAusserhalbLieferbereich = r.WirkungAusserhalbLieferbereich;
            b->Dezentration = r.Dezentration;
            b->PrismatischerHoehenausgleich = r.PrismatischerHoehenausgleich;
            b->Mattieren = r.Mattieren;
            b->BeschichtungEntfernen = r.BeschichtungEntfernen;
            b->BiTorischeGlaeser = r.BiTorischeGlaeser;
            b->AussenTorischeGlaeser = r.AussenTorischeGlaeser;
            b->SetBonusfaehig(r.Bonusfaehig);
            b->Versicherung = r.Versicherung;
            b->StvEinschraenkung = r.StvEinschraenkung;
            b->Filterkategorie = r.Filterkategorie;
            b->UVKante = r.UVKante;
            b->UVA = r.UVA;
            b->UVB = r.UVB;
            b->sphVon = r.SphVon;
            b->sphbis = r.SphBis;
            b->DMVon = r.DMVon;
            b->DMBis = r.DMBis;
            b->FilterkategorieBelichtet = r.FilterkategorieBelichtet;
            b->Onlinebestellung = r.Onlinebestellung;
            b->Polarisierend = r.Polarisierend;
            b->Kontraststeigernd = r.Kontraststeigernd;
            b->Wellenfrontoptimierung = r.Wellenfrontoptimierung;
            b->Einzelglasbestellung = r.Einzelglasbestellung;
            b->Blaulichtfilter = r.Blaulichtfilter;
        });
}

void Rm2Reader::ReadOptionsPrices()
{
    const Tvyn6PricefieldDecimals decimals = Head.PriceFieldDecimals;
    ForEachRecord(
        TRm2Member::OptionsPriceDat, TRm2DataoptionsPrice::Layout(),
        [=](TRm2DataoptionsPrice& r, const QString& l) { r.SetFromLine(l, decimals); },
        [&](const TRm2DataoptionsPrice& r, int) {
            Tvyn6DataBeschichtung* coating = Beschichtung(r.EDVCodeSchicht);
            if (coating == nullptr)
                return;
            // A price row is keyed by a material or by a lens.
            bool material = false;
            for (int m = emSilikat; m <= emTrivex; ++m)
                material = material || r.MaterialSet.Contains(static_cast<Tvyn6Material>(m));
            if (!material && r.EDVCodeGlas.isEmpty())
                throw EkvException(u"Preiszeile ohne Material"_s);
            if (!r.EDVCodeGlas.isEmpty()) {
                coating->AddRm2ImportSonderpreisGlasEdvCodes(r.EDVCodeGlas);
            } else {
                coating->SetRm2ImportSpHTorEgal(r.SphTor == bstEgal);
                coating->SetRm2ImportEinMehrEgal(r.EinMehr == bemEgal);
            }
            // At most one row per price field and material of the line.
            Tvyn6DataBeschichtungspreisListe* prices = coating->BeschichtungsPreisListe();
            for (int field = 1; field <= 5; ++field) {
                const int id = PreisbezeichnungsId(field);
                if (id == 0)
                    continue;
                for (int m = emegal; m <= emTrivex; ++m) {
                    const auto material = static_cast<Tvyn6Material>(m);
                    if (!r.MaterialSet.Contains(material))
                        continue;
                    const TvynxBeschichtungsPreisRm2Prop key =
                        TvynxBeschichtungsPreisRm2Prop::create(material, r.SphTor, r.EinMehr, r.EDVCodeGlas);
                    // Only "any material" without a lens has no row.
                    if (Tvyn6DataBeschichtungspreis* row = prices->GetBeschichtungspreis(QString(), key, id, true))
                        row->SetPreis(r.Preis[size_t(field - 1)]);
                }
            }
        });
}

void Rm2Reader::ReadCombinations()
{
    Tvyn6DataKombinationsListe* rules = Root.KombinationsListe();
    const KombiResortScope unsorted(*rules, false);
    // Thousands of rules name a few hundred codes: equal codes share one text.
    QSet<QString> codes;
    // (A copy, not a reference: a later insertion may move the set's texts.)
    const auto shared = [&codes](const QString& aCode) -> QString {
        if (aCode.isEmpty())
            return aCode;
        auto it = codes.constFind(aCode);
        if (it == codes.cend())
            it = codes.insert(aCode);
        return *it;
    };
    ForEachRecord(
        TRm2Member::CombinationDat, TRm2DataCombination::Layout(),
        [](TRm2DataCombination& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataCombination& r, int) {
            rules->SetKombi(shared(r.EDVCode), shared(r.EdvCodeSchicht1), shared(r.EdvCodeSchicht2),
                            shared(r.EdvCodeSchicht3), shared(r.EdvCodeFarbe), r.Lieferbarkeit);
        });
}

void Rm2Reader::ReadOptionsColors()
{
    ForEachRecord(
        TRm2Member::OptionsColorDat, TRm2DataoptionsColor::Layout(),
        [](TRm2DataoptionsColor& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataoptionsColor& r, int) {
            Tvyn6DataBeschichtung* coating = Beschichtung(r.EDVCodeSchicht);
            if (coating == nullptr)
                return;
            Tvyn6DataFarbe* farbe = coating->FarbListe()->AddFarbe();
            farbe->SetEdvCode(1, r.EDVCodeColor);
            farbe->SetBezeichnung(1, r.Bezeichnung);
            farbe->AbsorptionOben = r.AbsorptionOben;
            farbe->AbsorptionUnten = r.AbsorptionUnten;
            farbe->RGBOben = quint32(r.rgboben);
            farbe->RGBMitte = quint32(r.RGBMitte);
            farbe->RGBUnten = quint32(r.rgbunten);
            farbe->StvEinschraenkung = r.StvEinschraenkung;
            farbe->Filterkategorie = r.Filterkategorie;
            farbe->UVKante = r.UVKante;
            farbe->UVA = r.UVA;
            farbe->UVB = r.UVB;
        });
}

void Rm2Reader::ReadInformation()
{
    ForEachRecord(
        TRm2Member::InformationDat, TRm2DataInformation::Layout(),
        [](TRm2DataInformation& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataInformation& r, int) {
            Tvyn6DataInfo* info = nullptr;
            if (r.ProduktTypGlasBesch == 0) {
                if (Tvyn6DataGlas* glas = Glas(r.EDVCode))
                    info = glas->Info();
            } else if (r.ProduktTypGlasBesch == 1) {
                if (Tvyn6DataBeschichtung* coating = Beschichtung(r.EDVCode))
                    info = coating->Info();
            }
            if (info != nullptr)
                info->SetInfotextRow(1, r.InfotypNr, r.ZeilenNr, r.InfoZeile);
        });
}

void Rm2Reader::ReadProductgroups()
{
    TStringList glasNichtZugeordnet(true, dupIgnore);
    TStringList beschNichtZugeordnet(true, dupIgnore);
    {
        TStringList codes;
        Root.Services().Lenses->AlleGlasEdvCodesToStrings(codes);
        glasNichtZugeordnet.AddStrings(codes);
        Root.Services().Coatings->AllCoatingCodes(codes);
        beschNichtZugeordnet.AddStrings(codes);
    }
    TStringList glasUeberall(true, dupIgnore);
    TStringList beschUeberall(true, dupIgnore);
    Tvyn6DataProduktgruppenliste* groups = Root.ProduktgruppenListe();
    ForEachRecord(
        TRm2Member::ProductgroupDat, TRm2DataProductgroup::Layout(),
        [](TRm2DataProductgroup& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataProductgroup& r, int) {
            const bool lens = r.ProduktTypGlasBesch == 0;
            if (!lens && r.ProduktTypGlasBesch != 1)
                return;
            if (r.ProduktgruppenName.isEmpty()) {
                (lens ? glasUeberall : beschUeberall).Add(r.EDVCode);
                return;
            }
            Tvyn6DataProduktgruppe* group = groups->ProduktgruppeObjectByName(r.ProduktgruppenName, 1);
            if (group == nullptr) {
                group = groups->AddProduktgruppe();
                group->SetBezeichnung(1, r.ProduktgruppenName);
                group->LieferbareGlaeser()->SetAlleGlaeserLieferbar(false);
                group->LieferbareBeschichtungen()->SetAlleBeschichtungenLieferbar(false);
            }
            TStringList& open = lens ? glasNichtZugeordnet : beschNichtZugeordnet;
            const int index = open.IndexOf(r.EDVCode);
            if (index >= 0)
                open.Delete(index);
            if (lens)
                group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(r.EDVCode, true);
            else
                group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(r.EDVCode, true);
        });
    for (int i = 0; i < groups->Count(); ++i) {
        Tvyn6DataProduktgruppe* group = groups->ProduktgruppeObjectByIndex(i);
        group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(glasNichtZugeordnet, true);
        group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(glasUeberall, true);
        group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(beschNichtZugeordnet, true);
        group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(beschUeberall, true);
    }
}

void Rm2Reader::ReadCodeSubstitutions()
{
    ForEachRecord(
        TRm2Member::CodeSubstDat, TRm2DataCodeSubst::Layout(),
        [](TRm2DataCodeSubst& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataCodeSubst& r, int) {
            switch (r.ProduktTypGlasBesch) {
            case 0: {
                Tvyn6DataCodeSubstGlas* s = Root.CodeSubstGlasList()->AddCodeSubstGlas();
                s->GlasEdvCodeAlt = r.EdvAlt;
                s->Aktion = r.Aktion;
                s->GlasEdvCodeNeu = r.EdvNeu1;
                break;
            }
            case 1: {
                Tvyn6DataCodeSubstBesch* s = Root.CodeSubstBeschList()->AddCodeSubstBesch();
                s->BeschEdvCodeAlt = r.EdvAlt;
                s->Aktion = r.Aktion;
                s->BeschEdvCodeNeu1 = r.EdvNeu1;
                s->BeschEdvCodeNeu2 = r.EdvNeu2;
                s->BeschEdvCodeNeu3 = r.EdvNeu3;
                break;
            }
            case 2: {
                Tvyn6DataCodeSubstFarbe* s = Root.CodeSubstFarbeList()->AddCodeSubstFarbe();
                s->FarbeEdvCodeAlt = r.EdvAlt;
                s->Aktion = r.Aktion;
                s->FarbeEdvCodeNeu = r.EdvNeu1;
                break;
            }
            default: break;
            }
        });
}

OrderOptionProductView* Rm2Reader::OrderOptionProduct(int aProduktTyp, const QString& aEdvCode) const
{
    if (aProduktTyp == 0)
        return Glas(aEdvCode);
    if (aProduktTyp == 1)
        return Beschichtung(aEdvCode);
    return nullptr;
}

// Each line puts its option into the channel set of its priority (1, 5, 6,
// 8); the set's setter takes the option out of the other three. Other
// priorities are ignored.
void Rm2Reader::ReadOrderOptions()
{
    ForEachRecord(
        TRm2Member::OrderOptionsDat, TRm2DataOrderOptions::Layout(),
        [](TRm2DataOrderOptions& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataOrderOptions& r, int) {
            const TvynxOrderOptionsRm2PrioEnum prio = vynxOrderOptionsRm2PrioFromCode(r.Prioritaet);
            if (prio == oopNone)
                return;
            const OrderOptionProductView* product = OrderOptionProduct(r.ProduktTypGlasBesch, r.EDVCode);
            if (Tvyn6DataOrderOptionsRm2* options = product != nullptr ? product->OrderOptionsRm2() : nullptr)
                options->SetOptions(prio, options->Options(prio) | TvynxOrderOptionsFeldTypSet{r.FeldTyp});
        });
}

// The manufacturer's short and long names of designation number 1.
void Rm2Reader::ReadOrderOptionsNames()
{
    Tvyn6DataOrderOptionsNames* names = Root.OrderOptionsNames();
    ForEachRecord(
        TRm2Member::OrderOptionsNamesDat, TRm2DataOrderOptionsNames::Layout(),
        [](TRm2DataOrderOptionsNames& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataOrderOptionsNames& r, int) {
            names->SetHerstellerbezeichnung(r.FeldTyp, 1, blkKurz, r.HerstellerBezeichnungKurz);
            names->SetHerstellerbezeichnung(r.FeldTyp, 1, blkLang, r.HerstellerBezeichnungLang);
        });
}

// Every line names a value range of the model ("RM2Import", or the next free
// name when another range of the option has that name; equal values share
// one range), also when its lens or coating is not in the file; a lens or
// coating found takes the range into its assignment. The new ranges get
// their ids at the end.
void Rm2Reader::ReadOrderOptionsRanges()
{
    TvynxDataOrderOptionRangeList* ranges = Root.OrderOptionRanges();
    std::map<std::tuple<int, qint64, qint64, qint64>, TvynxDataOrderOptionRange*> known;
    ForEachRecord(
        TRm2Member::OrderOptionsRangeDat, TRm2DataOrderOptionsRange::Layout(),
        [](TRm2DataOrderOptionsRange& r, const QString& l) { r.SetFromLine(l); },
        [&](const TRm2DataOrderOptionsRange& r, int) {
            // The values are hundredths in the file, so they key exactly.
            const auto key = std::make_tuple(int(r.FeldTyp), qRound64(r.Min * 100), qRound64(r.Max * 100),
                                             qRound64(r.Stufe * 100));
            TvynxDataOrderOptionRange*& range = known[key];
            if (range == nullptr) {
                if (ranges->Count() >= kMaxOrderOptionRanges) {
                    known.erase(key);
                    throw EkvException(u"mehr als %1 Wertebereiche"_s.arg(kMaxOrderOptionRanges));
                }
                range = ranges->GetOrAddOrderOptionRange(r.FeldTyp, u"RM2Import"_s, r.Min, r.Max, r.Stufe);
            }
            if (const OrderOptionProductView* product = OrderOptionProduct(r.ProduktTypGlasBesch, r.EDVCode))
                product->OrderOptionRanges()->AddOrderOptionRange(range);
        });
    ranges->CheckIds();
}

void Rm2Reader::ReadPricelistChanges()
{
    TStringList& changes = Root.PricelistChanges();
    changes.Clear();
    changes.AddStrings(Files.Member(TRm2Member::pricelistChangesDat).ToQStringList());
    Done(TRm2Member::pricelistChangesDat);
}

void Rm2Reader::Finish()
{
    Tvyn6DataGlasliste* glasliste = Root.Glasliste();
    glasliste->SetCustomSortOrderIdCanResort(true);
    Root.Beschichtungsliste()->SetCustomSortOrderIdCanResort(true);
    glasliste->DoSortCustomSortOrderIdOptimized(nullptr);
    Root.Preisbezeichnungsliste()->DeleteNichtVerwendetePreisbezeichnungen();
    Root.KombinationsListe()->SetEnableResort(true);  // sorts the rules once
    glasliste->ReorgRM2Data();
    Root.Services().Coatings->ReorgToTJ9OptionPriceGroupMatching();
}

} // namespace

namespace {

bool ReadIntoModel(const TRm2Files& aFiles, TRm2Files* aRelease, Tvyn6Dataobject& avyn6Dataobject,
                   TStringList* aErrors)
{
    // The container is read into a fresh model, which replaces the open one
    // only when everything but single lines could be read.
    auto fresh = std::make_unique<Tvyn6Dataobject>();
    fresh->SetProgrammVersion(avyn6Dataobject.ProgrammVersion());
    fresh->SetOnVyn6Infostring(
        [&avyn6Dataobject](Tvyn6Dataobject*, const QString& aInfo) { avyn6Dataobject.DoInfoString(aInfo); });
    Rm2Reader reader(aFiles, aRelease, *fresh, aErrors);
    try {
        reader.Read();
    } catch (const Exception& e) {
        reader.FinishMessages();
        if (aErrors != nullptr)
            aErrors->Add(e.Message());
        return false;
    } catch (const std::bad_alloc&) {
        reader.FinishMessages();
        if (aErrors != nullptr)
            aErrors->Add(u"Nicht genug Speicher zum Lesen der RM2-Daten"_s);
        return false;
    }
    reader.FinishMessages();
    avyn6Dataobject.AdoptContent(*fresh);
    return true;
}

} // namespace

bool TRm2Files::Rm2StringsToDataobject(Tvyn6Dataobject& avyn6Dataobject, TStringList* aErrors) const
{
    return ReadIntoModel(*this, nullptr, avyn6Dataobject, aErrors);
}

bool TRm2Files::MoveRm2StringsToDataobject(Tvyn6Dataobject& avyn6Dataobject, TStringList* aErrors)
{
    return ReadIntoModel(*this, this, avyn6Dataobject, aErrors);
}
