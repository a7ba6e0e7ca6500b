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

#include "base/text_hash.h"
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

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
T* FindByCode(const TextKeyHash<T*>& aIndex, const QString& aEdvCode)
{
    return IsOwnCodeKey(aEdvCode) ? aIndex.value(aEdvCode, nullptr) : aIndex.value(CodeKey(aEdvCode), nullptr);
}

// The items of a lens or coating list by code 1; of equal codes the first in
// list order, as the lists' own lookups find them.
template <class T>
TextKeyHash<T*> CodeIndex(const TVynxObjectListOf<T>& aList)
{
    TextKeyHash<T*> index;
    index.reserve(aList.Count());
    for (int i = 0; i < aList.Count(); ++i) {
        T* item = aList.Items(i);
        const QString key = CodeKey(item->GetEDVCode(1));
        if (!key.isEmpty() && !index.contains(key))
            index.insert(key, item);
    }
    return index;
}

// Lines of one lens or coating follow each other (the members are sorted by
// product type and code): the item found for the previous line is kept with
// its type and code, so a line of the same lens costs one comparison. The
// indexes it looks in do not change while a member is read.
template <class T>
class LastFound {
public:
    template <class TFind>
    T* Find(int aTyp, const QString& aEdvCode, TFind aFind)
    {
        if (!Valid || aTyp != Typ || aEdvCode != Code) {
            Item = aFind();
            Typ = aTyp;
            Code = aEdvCode;
            Valid = true;
        }
        return Item;
    }

private:
    T* Item = nullptr;
    int Typ = 0;
    QString Code;
    bool Valid = false;
};

class Rm2Reader {
public:
    // aRelease (the same container, or nullptr): each member is emptied as
    // soon as it is read.
    Rm2Reader(const TRm2Files& aFiles, TRm2Files* aRelease, Tvyn6Dataobject& aRoot, TStringList* aErrors,
              int* aFaultyLines)
        : Files(aFiles), Release(aRelease), Root(aRoot), Errors(aErrors), FaultyLines(aFaultyLines)
    {
    }

    void Read();
    // Tells how many lines were faulty: through the count asked for, else as
    // a closing message with the count of lines left unnamed.
    void FinishMessages();

private:
    // Calls aApply for each line of the member that parses as a record of the
    // layout, in the member's order. Lines that cannot be a record, whose
    // diameter column is refused (aCheckDiameters), or for which aApply
    // raises are reported with member and line number and left out.
    template <class R, class TParse, class TApply>
    void ForEachRecord(TRm2Member aMember, const Rm2Layout<R>& aLayout, TParse aParse, TApply aApply,
                       bool aCheckDiameters = false);
    // Whether line aIndex (its text aLine, 8 or 16 bits) is read: a line
    // that cannot be a record or whose diameter column is refused
    // (aCheckDiameters) is reported and not read; one with a control
    // character is reported and read all the same.
    template <class R, class TView>
    bool LineReadable(TRm2Member aMember, int aIndex, const TView& aLine, const Rm2Layout<R>& aLayout,
                      bool aCheckDiameters);
    // Reports a diameter column that the diameter's parser refuses; false
    // when it takes it.
    bool DiameterRefused(TRm2Member aMember, int aIndex, QStringView aText, int aColumn, int aWidth);
    void Report(TRm2Member aMember, int aIndex, const QString& aReason);
    // Adds the messages of the member reported last, by line number.
    void AddPendingReports();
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
    void DropCoatingRowsOutsideKeptColumns();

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
    // The designation ids of the price columns of a price member (0: the
    // column makes no rows): those of the head's price fields, or, for main
    // prices kept under an alternative head, a designation of the type the
    // main head gave the column.
    std::array<int, 5> PriceColumnIds(TRm2Member aMember);
    // The id of the first designation made here with the type (and, for the
    // types named by the head, the name); a new designation when none has.
    int DesignationIdFor(Tvyn6PreisFeldTyp aTyp, const QString& aName);

    const TRm2Files& Files;
    TRm2Files* Release;
    Tvyn6Dataobject& Root;
    TStringList* Errors;
    int* FaultyLines;
    int Reported = 0;
    int NotReported = 0;
    // The messages of the member being read, with their line numbers.
    TRm2Member PendingMember = TRm2Member::HeadDat;
    std::vector<std::pair<int, QString>> PendingReports;
    TRm2DataHead Head;
    int FileVersion = 0;
    TextKeyHash<Tvyn6DataGlas*> GlasIndex;
    TextKeyHash<Tvyn6DataBeschichtung*> BeschichtungIndex;
    std::array<int, 5> PreisbezeichnungsIds = {0, 0, 0, 0, 0};
    // The designations of the coating price rows, when the coating prices
    // are a main file's kept beside the prices of an alternative one.
    std::optional<std::array<int, 5>> KeptCoatingPriceIds;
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
    if (Errors == nullptr)
        return;
    if (aMember != PendingMember)
        AddPendingReports();
    PendingMember = aMember;
    const Rm2LineContext context{Rm2MemberName(aMember), Files.LineNumber(aMember, aIndex)};
    PendingReports.emplace_back(context.LineNumber, context.AsText() + u": "_s + aReason);
}

void Rm2Reader::AddPendingReports()
{
    // The member's lines are read sorted by their text: its messages go by
    // line number.
    std::stable_sort(PendingReports.begin(), PendingReports.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& report : PendingReports)
        Errors->Add(report.second);
    PendingReports.clear();
}

void Rm2Reader::FinishMessages()
{
    if (Errors != nullptr)
        AddPendingReports();
    if (FaultyLines != nullptr)
        *FaultyLines = Reported + NotReported;
    else if (NotReported > 0 && Errors != nullptr)
        Errors->Add(u"%1 weitere fehlerhafte Zeilen"_s.arg(NotReported));
}

bool Rm2Reader::DiameterRefused(TRm2Member aMember, int aIndex, QStringView aText, int aColumn, int aWidth)
{
    try {
        Tvyn6Durchmesser::CreateFromRm2Str(aText);
    } catch (const Exception& e) {
        Report(aMember, aIndex,
               u"ungültiger Durchmesser \"%1\" in den Spalten %2-%3: %4"_s.arg(aText.toString())
                   .arg(aColumn)
                   .arg(aColumn + aWidth - 1)
                   .arg(e.Message()));
        return true;
    }
    return false;
}

template <class R, class TView>
bool Rm2Reader::LineReadable(TRm2Member aMember, int aIndex, const TView& aLine, const Rm2Layout<R>& aLayout,
                             bool aCheckDiameters)
{
    const QString problem = rm2::LineProblem(aLine, aLayout.KeyEnd);
    if (!problem.isEmpty()) {
        Report(aMember, aIndex, problem);
        return false;
    }
    const QString notice = rm2::LineControlCharacter(aLine);
    if (!notice.isEmpty())
        Report(aMember, aIndex, notice);  // read all the same
    if (aCheckDiameters) {
        // The layout parser reads a diameter column it can't take as no
        // diameter; the diameter's own parser tells what is wrong.
        for (const Rm2Field<R>& f : aLayout.Fields) {
            if (f.Kind != Rm2FieldKind::Diameter)
                continue;
            const auto text = rm2::FieldView(aLine, f.Column, f.Width);
            Tvyn6Durchmesser plain;
            if (rm2::ReadPlainDiameter(text, plain))
                continue;
            if (DiameterRefused(aMember, aIndex, QStringView(text.toString()), f.Column, f.Width))
                return false;
        }
    }
    return true;
}

template <class R, class TParse, class TApply>
void Rm2Reader::ForEachRecord(TRm2Member aMember, const Rm2Layout<R>& aLayout, TParse aParse, TApply aApply,
                              bool aCheckDiameters)
{
    // A line kept in 8 bits is checked and, where the parse takes it, read
    // as it stands; other lines are copied into a 16-bit text first.
    constexpr bool kParsesNarrow = std::is_invocable_v<TParse, R&, QLatin1StringView>;
    const TStringList& lines = Files.Member(aMember);
    QString line;
    for (int i = 0; i < lines.Count(); ++i) {
        QLatin1StringView narrow;
        const bool isNarrow = lines.Latin1View(i, narrow);
        if (isNarrow) {
            if (!LineReadable(aMember, i, narrow, aLayout, aCheckDiameters))
                continue;
            if (!kParsesNarrow)
                lines.CopyString(i, line);
        } else {
            lines.CopyString(i, line);
            if (!LineReadable(aMember, i, line, aLayout, aCheckDiameters))
                continue;
        }
        R rec;
        try {
            if constexpr (kParsesNarrow) {
                if (isNarrow)
                    aParse(rec, narrow);
                else
                    aParse(rec, line);
            } else {
                aParse(rec, line);
            }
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

std::array<int, 5> Rm2Reader::PriceColumnIds(TRm2Member aMember)
{
    const std::array<Tvyn6PreisFeldTyp, 5>* mainTypes = Files.KeptMainPriceFieldTypes(aMember);
    if (mainTypes == nullptr)
        return PreisbezeichnungsIds;
    std::array<int, 5> ids{};
    for (size_t i = 0; i < ids.size(); ++i) {
        const Tvyn6PreisFeldTyp typ = (*mainTypes)[i];
        if (typ != pftNichtGefuellt)
            ids[i] = DesignationIdFor(typ, Head.PreisfeldBezeichnung[i]);
    }
    return ids;
}

int Rm2Reader::DesignationIdFor(Tvyn6PreisFeldTyp aTyp, const QString& aName)
{
    const bool named = aTyp == pftSonstigEk || aTyp == pftSonstigVk;
    Tvyn6DataPreisbezeichnungsliste* designations = Root.Preisbezeichnungsliste();
    for (int i = 0; i < designations->Count(); ++i) {
        const Tvyn6DataPreisbezeichnung* designation = designations->Items(i);
        if (designation->Preisfeldtyp() == aTyp && (!named || designation->GetBezeichnung(1) == aName))
            return designation->Id();
    }
    Tvyn6DataPreisbezeichnung* designation = designations->AddPreisbezeichnung();
    designation->SetPreisfeldtyp(aTyp);
    designation->SetWaehrungVK(Head.WaehrungVorKomma);
    designation->SetWaehrungNK(Head.WaehrungnachKomma);
    if (named)
        designation->SetBezeichnung(1, aName);
    else
        designation->SetBezeichnungFromPreisfeldTyp();
    return designation->Id();
}

void Rm2Reader::ReadLensTypes()
{
    Tvyn6DataGlasliste* glasliste = Root.Glasliste();
    glasliste->BeginBulkAdd();
    Rm2SharedTexts shared;
    ForEachRecord(
        TRm2Member::LensTypeDat, TRm2DataLensType::Layout(),
        [](TRm2DataLensType& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataLensType& r, int) {
            Tvyn6DataGlas* glas = glasliste->AddGlas();
            glas->ClearData(true);
            glas->SetEdvCodeSimple(1, r.EDVCode);
            glas->SetBezeichnung(1, blkLang, shared(r.Bezeichnung));
            glas->SetBezeichnung(1, blkKurz, shared(r.KurzBezeichnung));
            glas->SetRm2EinMehrstaerken(r.EinMehrstaerken);
            glas->SetFocalGroupFromEinmehrstaerkenForImportUsage(r.EinMehrstaerken);
            glas->SetRm2Material(r.Material);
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
            glas->SetHauptschnittInklAdd(r.HauptschnittInklAdd);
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
            glas->SetPrismaInkl(r.PrismaInkl);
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
    int nextFreeId = ranges->NextFreeId();
    LastFound<Tvyn6DataGlas> lens;
    ForEachRecord(
        TRm2Member::LensRangeDat, TRm2DataLensRange::Layout(),
        [](TRm2DataLensRange& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataLensRange& r, int) {
            if (r.LieferbereichIndex < 0 || r.LieferbereichIndex > kMaxLieferbereichIndex)
                throw EkvException(u"Lieferbereich %1 ausserhalb von 0 bis %2"_s.arg(r.LieferbereichIndex)
                                       .arg(kMaxLieferbereichIndex));
            while (nextFreeId <= r.LieferbereichIndex) {
                Tvyn6DataLieferbereichsbezeichnung* designation = ranges->AddLieferbereichsbezeichnung();
                designation->SetBezeichnung(u"Lieferbereich "_s + QString::number(designation->Id()));
                nextFreeId = ranges->NextFreeId();
            }
            Tvyn6DataGlas* glas = lens.Find(0, r.EDVCode, [&] { return Glas(r.EDVCode); });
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
                w->SetLieferbarAb(r.LieferbarAb);
                w->SetLieferbarBis(r.LieferbarBis);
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
    LastFound<Tvyn6DataGlas> lens;
    ForEachRecord(
        TRm2Member::BaseCurveDat, TRm2DataBaseCurve::Layout(),
        [](TRm2DataBaseCurve& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataBaseCurve& r, int) {
            Tvyn6DataGlas* glas = lens.Find(0, r.EDVCode, [&] { return Glas(r.EDVCode); });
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
    LastFound<Tvyn6DataGlas> lens;
    ForEachRecord(
        TRm2Member::LensGeoDat, TRm2DataLensGeo::Layout(),
        [](TRm2DataLensGeo& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataLensGeo& r, int) {
            Tvyn6DataGlas* glas = lens.Find(0, r.EDVCode, [&] { return Glas(r.EDVCode); });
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
            g->SetHoriAbstFernbezugspunkt(r.HoriAbstFernbezugspunkt);
            g->Nahteiltyp = r.Nahteiltyp;
            g->SetVertAbstTrennkante(r.VertAbstTrennkante);
            g->SetHoriAbstTrennkante(r.HoriAbstTrennkante);
            g->SetVertAbstMittelpunktNahteil(r.VertAbstMittelpunktNahteil);
            g->SetUntererRadiusNahteil(r.UntererRadiusNahteil);
            g->SetObererRadiusNahteil(r.ObererRadiusNahteil);
            g->SetBreiteNahteil(r.BreiteNahteil);
            g->SetHoeheNahteil(r.HoeheNahteil);
            g->SetHoeheZwischenteil(r.HoeheZwischenteil);
            g->VertAbstZentrierKreuzFerne = r.VertAbstZentrierKreuzFerne;
            g->Blickrichtung = r.Blickrichtung;
            g->MinVertAbstNahbezugspunkt = r.MinVertAbstNahbezugspunkt;
            g->MaxVertAbstNahbezugspunkt = r.MaxVertAbstNahbezugspunkt;
            g->MinHoriAbstNahbezugspunkt = r.MinHoriAbstNahbezugspunkt;
            g->MaxHoriAbstNahbezugspunkt = r.MaxHoriAbstNahbezugspunkt;
            g->SetKleinsteDezentration(r.KleinsteDezentration);
            g->SetMinHoriAbstFernbezugspunkt(r.MinHoriAbstFernbezugspunkt);
            g->MinVertAbstZentrierKreuzFerne = r.MinVertAbstZentrierKreuzFerne;
        },
        true);
}

void Rm2Reader::ReadLensPrices()
{
    constexpr TRm2Member kMember = TRm2Member::LensPriceDat;
    const Tvyn6PricefieldDecimals decimals = Head.PriceFieldDecimals;
    const int version = FileVersion;
    const bool currentLayout = version > 6008999;
    const Rm2Layout<TRm2DataLensPrice>& layout =
        currentLayout ? TRm2DataLensPrice::Layout() : TRm2DataLensPrice::LayoutBefore690();
    const double priceScale = vyn6PricefieldDecimalsDezimalmultiplikator(decimals);
    const Tvyn6DataLieferbereichsbezeichnungsliste* ranges = Root.LieferbereichsListe();

    // The price fields in use; their rows are made by the lens's list when
    // its lines end. Should a field's designation be missing, every row goes
    // through SetGlaspreis one by one, which refuses it.
    const std::array<int, 5> ids = PriceColumnIds(kMember);
    std::array<int, 5> fields{};
    int fieldCount = 0;
    bool bulk = true;
    for (int field = 1; field <= 5; ++field) {
        const int id = ids[size_t(field - 1)];
        if (id == 0)
            continue;
        fields[size_t(fieldCount++)] = field;
        bulk = bulk && Root.Preisbezeichnungsliste()->PreisbezeichnungObjectById(id) != nullptr;
    }

    // The lines of a lens follow each other (the member is sorted): the lens
    // of the last code, and the rows of its lines not yet handed to its list.
    QString lastCode;
    // The same code's 8-bit bytes when a usual line gave it (empty otherwise):
    // the next usual line compares its bytes, not texts of two widths.
    QByteArray lastNarrowCode;
    Tvyn6DataGlas* glas = nullptr;
    std::vector<LensPriceValues> pending;
    int pendingLine = 0;
    auto handOver = [&]() {
        if (glas == nullptr || pending.empty())
            return;
        try {
            glas->GlasPreisListe()->SetGlaspreise(pending);
        } catch (const Exception& e) {
            Report(kMember, pendingLine, e.Message());
        }
        pending.clear();
    };
    // The delivery range last found (the lines of a lens mostly share it).
    int knownRange = std::numeric_limits<int>::min();
    // The diameter of the last usual line, made again only when its fields
    // differ (a lens's lines repeat a few diameters).
    Tvyn6Durchmesser knownDm;
    int knownDm1 = -1;
    int knownDm2 = -1;
    bool knownElliptisch = false;

    const TStringList& lines = Files.Member(kMember);
    QString line;
    TRm2DataLensPrice rec;
    Rm2PlainLensPrice plain;
    for (int i = 0; i < lines.Count(); ++i) {
        QLatin1StringView narrow;
        const bool isNarrow = lines.Latin1View(i, narrow);
        if (!isNarrow)
            lines.CopyString(i, line);
        if (isNarrow ? !LineReadable(kMember, i, narrow, layout, false)
                     : !LineReadable(kMember, i, line, layout, false))
            continue;
        // The usual line is read from its 8-bit text; any other through the
        // layout parser, after the diameter's own parser had its say.
        bool read = isNarrow && currentLayout && Rm2ReadPlainLensPrice(narrow, priceScale, plain);
        if (!read) {
            if (isNarrow)
                lines.CopyString(i, line);
            const Rm2Field<TRm2DataLensPrice>& dmField = layout.Fields[1];  // the diameter
            const QStringView dmText = rm2::FieldView(line, dmField.Column, dmField.Width);
            Tvyn6Durchmesser dm;
            if (!rm2::ReadPlainDiameter(dmText, dm)
                && DiameterRefused(kMember, i, dmText, dmField.Column, dmField.Width))
                continue;
            rec.SetFromLine(line, decimals, version);
        }
        // The lens: found again only when the code changes.
        const bool sameCode = read ? (lastNarrowCode.isEmpty() ? plain.EDVCode == lastCode
                                                               : QByteArrayView(plain.EDVCode.data(), plain.EDVCode.size())
                                                                     == lastNarrowCode)
                                   : rec.EDVCode == lastCode;
        if (!sameCode) {
            lastCode = read ? plain.EDVCode.toString() : rec.EDVCode;
            if (read)
                lastNarrowCode = QByteArray(plain.EDVCode.data(), plain.EDVCode.size());
            else
                lastNarrowCode.clear();
            Tvyn6DataGlas* found = Glas(lastCode);
            if (found != glas) {
                handOver();
                glas = found;
            }
        }
        if (glas == nullptr)
            continue;
        const int sph = read ? plain.SphGruppe : rec.SphGruppe;
        const int cyl = read ? plain.CylGruppe : rec.CylGruppe;
        const int range = read ? plain.LieferbereichIndex : rec.LieferbereichIndex;
        // A price needs groups the lens can flag and, when the line makes
        // rows, a delivery range the lens ranges made; a line without is
        // refused before it flags anything. A line whose head gives no price
        // field a type makes no rows: it only flags its groups.
        if (sph < 0 || sph > Tvyn6DataPreisgruppen::kMaxGruppe || cyl < 0
            || cyl > Tvyn6DataPreisgruppen::kMaxCylListGruppe) {
            Report(kMember, i, u"Preisgruppe %1/%2 ausserhalb des Bereichs"_s.arg(sph).arg(cyl));
            continue;
        }
        if (fieldCount == 0) {
            glas->Preisgruppen()->SetSph(sph, true);
            glas->Preisgruppen()->SetCyl(cyl, true);
            continue;
        }
        if (range != knownRange) {
            if (ranges->LieferbereichsbezeichnungObjectByID(range) == nullptr) {
                Report(kMember, i, u"Lieferbereich %1 nicht vorhanden"_s.arg(range));
                continue;
            }
            knownRange = range;
        }
        glas->Preisgruppen()->SetSph(sph, true);
        glas->Preisgruppen()->SetCyl(cyl, true);
        if (read && (plain.Dm1 != knownDm1 || plain.Dm2 != knownDm2 || plain.Elliptisch != knownElliptisch)) {
            knownDm = Tvyn6Durchmesser::Create(plain.Dm1, plain.Dm2, plain.Elliptisch);
            knownDm1 = plain.Dm1;
            knownDm2 = plain.Dm2;
            knownElliptisch = plain.Elliptisch;
        }
        const Tvyn6Durchmesser dm = read ? knownDm : rec.dm;
        const Rm2Preise& preise = read ? plain.Preis : rec.Preis;
        if (!bulk) {
            // At most one row per price field.
            try {
                for (int f = 0; f < fieldCount; ++f) {
                    const int field = fields[size_t(f)];
                    if (!glas->GlasPreisListe()->SetGlaspreis(sph, cyl, dm, ids[size_t(field - 1)], range,
                                                              preise[size_t(field - 1)]))
                        throw EkvException(u"Preiszeile nicht angelegt"_s);
                }
            } catch (const Exception& e) {
                Report(kMember, i, e.Message());
            }
            continue;
        }
        LensPriceKey key;
        LensPriceKey::Of(sph, cyl, dm, 0, range, key);
        for (int f = 0; f < fieldCount; ++f) {
            const int field = fields[size_t(f)];
            LensPriceValues row;
            row.Bits = key.Cell;
            row.SetPreis(preise[size_t(field - 1)]);
            row.PreisBezeichnungsID = ids[size_t(field - 1)];
            row.Lieferbereichsindex = range;
            pending.push_back(row);
        }
        pendingLine = i;
    }
    handOver();
    Done(kMember);
    const Tvyn6DataGlasliste* lenses = Root.Glasliste();
    for (int i = 0; i < lenses->Count(); ++i)
        lenses->GlasObjectByIndex(i)->GlasPreisListe()->ShrinkToFit();
}

void Rm2Reader::ReadOptions()
{
    Tvyn6DataBeschichtungsliste* list = Root.Beschichtungsliste();
    Rm2SharedTexts shared;
    ForEachRecord(
        TRm2Member::OptionsDat, TRm2DataOptions::Layout(),
        [](TRm2DataOptions& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataOptions& r, int) {
            // The prism and cylinder coatings exist from the clear.
            if (IsPrismaOderZylinderCode(TrimRightBlanks(r.EDVCode)))
                return;
            Tvyn6DataBeschichtung* b = list->AddBeschichtung();
            b->SetEdvCode(1, r.EDVCode);
            b->SetBezeichnung(1, blkLang, shared(r.Bezeichnung));
            b->SetBezeichnung(1, blkKurz, shared(r.KurzBezeichnung));
            b->SetRm2ImportMaterialSet(r.MaterialSet);
            b->SetCustomSortOrderId(r.SortOrder);
            b->SetGruppenBezeichnung(1, shared(r.Gruppenbezeichnung));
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
    const std::array<int, 5> ids = PriceColumnIds(TRm2Member::OptionsPriceDat);
    if (Files.KeptMainPriceFieldTypes(TRm2Member::OptionsPriceDat) != nullptr)
        KeptCoatingPriceIds = ids;
    ForEachRecord(
        TRm2Member::OptionsPriceDat, TRm2DataoptionsPrice::Layout(),
        [=](TRm2DataoptionsPrice& r, const auto& l) { r.SetFromLine(l, decimals); },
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
                const int id = ids[size_t(field - 1)];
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
    // (The list holds each code's text once.)
    ForEachRecord(
        TRm2Member::CombinationDat, TRm2DataCombination::Layout(),
        [](TRm2DataCombination& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataCombination& r, int) {
            rules->SetKombi(r.EDVCode, r.EdvCodeSchicht1, r.EdvCodeSchicht2, r.EdvCodeSchicht3, r.EdvCodeFarbe,
                            r.Lieferbarkeit);
        });
}

void Rm2Reader::ReadOptionsColors()
{
    Rm2SharedTexts shared;
    ForEachRecord(
        TRm2Member::OptionsColorDat, TRm2DataoptionsColor::Layout(),
        [](TRm2DataoptionsColor& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataoptionsColor& r, int) {
            Tvyn6DataBeschichtung* coating = Beschichtung(r.EDVCodeSchicht);
            if (coating == nullptr)
                return;
            Tvyn6DataFarbe* farbe = coating->FarbListe()->AddFarbe();
            farbe->SetEdvCode(1, r.EDVCodeColor);
            farbe->SetBezeichnung(1, shared(r.Bezeichnung));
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

// The rows of a text are appended as they come (InfotextRowWriter); equal
// texts are shared once an info's lines are read (its lines follow each
// other), so the pool holds whole texts only, never the prefixes a text
// grows through.
void Rm2Reader::ReadInformation()
{
    LastFound<Tvyn6DataInfo> last;
    Rm2SharedTexts shared;
    InfotextRowWriter rows;
    Tvyn6DataInfo* open = nullptr;
    ForEachRecord(
        TRm2Member::InformationDat, TRm2DataInformation::Layout(),
        [](TRm2DataInformation& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataInformation& r, int) {
            Tvyn6DataInfo* info = last.Find(r.ProduktTypGlasBesch, r.EDVCode, [&]() -> Tvyn6DataInfo* {
                if (r.ProduktTypGlasBesch == 0) {
                    if (Tvyn6DataGlas* glas = Glas(r.EDVCode))
                        return glas->Info();
                } else if (r.ProduktTypGlasBesch == 1) {
                    if (Tvyn6DataBeschichtung* coating = Beschichtung(r.EDVCode))
                        return coating->Info();
                }
                return nullptr;
            });
            if (info == nullptr)
                return;
            if (info != open) {
                rows.Flush();
                if (open != nullptr)
                    open->ShareTexts(shared);
                open = info;
            }
            rows.SetRow(*info, 1, r.InfotypNr, r.ZeilenNr, r.InfoZeile);
        });
    rows.Flush();
    if (open != nullptr)
        open->ShareTexts(shared);
}

bool IsAscii(const QString& aText)
{
    for (const QChar c : aText)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The text with its ASCII letters in upper case (the text itself, not a
// copy, when it has no lower-case one).
QString AsciiUpperKey(const QString& aText)
{
    for (const QChar c : aText)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            return AsciiCaseKey(aText);
    return aText;
}

// The lens or coating codes for the product groups. The codes of the list
// that are equal without regard to case form one entry, which the first of
// them in list order stands for (as a sorted list without duplicates keeps
// them); a line of a named group takes the entry equal to its code.
class GroupCodes {
public:
    explicit GroupCodes(const TStringList& aCodes) : All(aCodes.ToQStringList())
    {
        ClassOf.reserve(size_t(All.size()));
        bool ascii = true;
        for (const QString& code : std::as_const(All))
            ascii = ascii && IsAscii(code);
        if (ascii) {
            // Plain codes are equal without regard to case when their
            // upper-case keys are.
            ByKey.reserve(All.size());
            for (const QString& code : std::as_const(All)) {
                const qsizetype known = ByKey.size();
                int& entry = ByKey[AsciiUpperKey(code)];
                if (ByKey.size() > known) {
                    entry = int(Entries.size());
                    Entries.append(code);
                }
                ClassOf.push_back(entry);
            }
        } else {
            Sorted = std::make_unique<TStringList>(true, dupIgnore);
            Sorted->AddStrings(All);
            Entries = Sorted->ToQStringList();
            for (const QString& code : std::as_const(All))
                ClassOf.push_back(Sorted->IndexOf(code));
        }
        Taken.assign(size_t(Entries.size()), false);
    }

    // Lines of one lens or coating follow each other: its entry is kept.
    void Take(const QString& aCode)
    {
        if (aCode != LastCode || LastIndex == kUnknown) {
            LastCode = aCode;
            LastIndex = IndexOf(aCode);
        }
        if (LastIndex >= 0)
            Taken[size_t(LastIndex)] = true;
    }

    // The entries no line has taken.
    TStringList Open() const
    {
        TStringList open;
        for (qsizetype i = 0; i < Entries.size(); ++i)
            if (!Taken[size_t(i)])
                open.Add(Entries[i]);
        return open;
    }

    // The codes of the list (not empty, in list order, repeated as the list
    // repeats them) that are neither an entry no line has taken nor among
    // aEverywhere: a group made with all codes excluded ends with these,
    // less the codes of its own lines.
    QStringList Excluded(const TStringList& aEverywhere) const
    {
        TextKeySet everywhere;
        for (const QString& code : aEverywhere)
            everywhere.insert(code);
        QStringList excluded;
        for (qsizetype j = 0; j < All.size(); ++j) {
            const QString& code = All[j];
            const int entry = ClassOf[size_t(j)];
            if (code.isEmpty() || (!Taken[size_t(entry)] && Entries[entry] == code) || everywhere.contains(code))
                continue;
            excluded.append(code);
        }
        return excluded;
    }

private:
    static constexpr int kUnknown = -2;

    int IndexOf(const QString& aCode) const
    {
        if (Sorted)
            return Sorted->IndexOf(aCode);
        if (IsAscii(aCode))
            return ByKey.value(AsciiUpperKey(aCode), -1);
        for (qsizetype i = 0; i < Entries.size(); ++i)
            if (aCode.compare(Entries[i], Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    QStringList All;
    std::vector<int> ClassOf;  // the entry of each code of All
    QStringList Entries;
    std::vector<bool> Taken;
    TextKeyHash<int> ByKey;               // lists of plain codes
    std::unique_ptr<TStringList> Sorted;  // other lists
    QString LastCode;
    int LastIndex = kUnknown;
};

// A product group made here, with the codes of its lines.
struct NewGroup {
    Tvyn6DataProduktgruppe* Group = nullptr;
    TextKeySet Glaeser;
    TextKeySet Beschichtungen;
};

// A named group takes the lens or coating of each of its lines; a group made
// here starts with all lenses and coatings excluded. At the end every group
// delivers the lenses and coatings that no named group has taken and those of
// the lines without a group name. The sets of the groups made here are
// filled once at the end with what they would hold after these steps.
void Rm2Reader::ReadProductgroups()
{
    TStringList codes;
    Root.Services().Lenses->AlleGlasEdvCodesToStrings(codes);
    GroupCodes glasCodes(codes);
    Root.Services().Coatings->AllCoatingCodes(codes);
    GroupCodes beschCodes(codes);
    TStringList glasUeberall(true, dupIgnore);
    TStringList beschUeberall(true, dupIgnore);
    Tvyn6DataProduktgruppenliste* groups = Root.ProduktgruppenListe();
    std::vector<std::unique_ptr<NewGroup>> made;
    QHash<const Tvyn6DataProduktgruppe*, NewGroup*> madeByGroup;
    // The group of each name as written in the file (the first group of the
    // name found or made stays the first of that name); nullptr: a group that
    // was there before.
    TextKeyHash<std::pair<Tvyn6DataProduktgruppe*, NewGroup*>> byName;
    // The first group of each name without regard to case (as the list's
    // ProduktgruppeObjectByName finds it), and the ids in use: a file naming
    // thousands of groups must not search the list for each.
    TextKeyHash<Tvyn6DataProduktgruppe*> byFoldedName;
    QSet<int> idsTaken;
    for (int i = 0; i < groups->Count(); ++i) {
        Tvyn6DataProduktgruppe* group = groups->ProduktgruppeObjectByIndex(i);
        const QString name = group->GetBezeichnung(1);
        if (!name.isEmpty() && !byFoldedName.contains(UnicodeCaseKey(name)))
            byFoldedName.insert(UnicodeCaseKey(name), group);
        idsTaken.insert(group->Id());
    }
    int nextId = 1;
    ForEachRecord(
        TRm2Member::ProductgroupDat, TRm2DataProductgroup::Layout(),
        [](TRm2DataProductgroup& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataProductgroup& r, int) {
            const bool lens = r.ProduktTypGlasBesch == 0;
            if (!lens && r.ProduktTypGlasBesch != 1)
                return;
            if (r.ProduktgruppenName.isEmpty()) {
                (lens ? glasUeberall : beschUeberall).Add(r.EDVCode);
                return;
            }
            auto it = byName.find(r.ProduktgruppenName);
            if (it == byName.end()) {
                const QString key = UnicodeCaseKey(r.ProduktgruppenName);
                Tvyn6DataProduktgruppe* group = byFoldedName.value(key, nullptr);
                NewGroup* fresh = madeByGroup.value(group, nullptr);
                if (group == nullptr) {
                    made.push_back(std::make_unique<NewGroup>());
                    fresh = made.back().get();
                    // The smallest id no group has, as AddProduktgruppe
                    // gives it (ids are only added here).
                    while (idsTaken.contains(nextId))
                        ++nextId;
                    group = static_cast<Tvyn6DataProduktgruppe*>(groups->AddItem());
                    group->SetId(nextId);
                    idsTaken.insert(nextId);
                    byFoldedName.insert(key, group);
                    fresh->Group = group;
                    madeByGroup.insert(group, fresh);
                    group->SetBezeichnung(1, r.ProduktgruppenName);
                    group->LieferbareGlaeser()->SetAlleGlaeserLieferbar(true);
                    group->LieferbareBeschichtungen()->SetAlleBeschichtungenLieferbar(true);
                }
                it = byName.insert(r.ProduktgruppenName, {group, fresh});
            }
            const auto [group, fresh] = *it;
            (lens ? glasCodes : beschCodes).Take(r.EDVCode);
            if (fresh != nullptr)
                (lens ? fresh->Glaeser : fresh->Beschichtungen).insert(r.EDVCode);
            else if (lens)
                group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(r.EDVCode, true);
            else
                group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(r.EDVCode, true);
        });
    // Every group made here excludes these codes but those of its own lines;
    // the codes are held once for all of them.
    const auto toSet = [](const QStringList& aCodes) {
        auto set = std::make_shared<TextKeySet>();
        set->reserve(aCodes.size());
        for (const QString& code : aCodes)
            set->insert(code);
        return std::shared_ptr<const TextKeySet>(std::move(set));
    };
    const std::shared_ptr<const TextKeySet> glasExcluded = toSet(glasCodes.Excluded(glasUeberall));
    const std::shared_ptr<const TextKeySet> beschExcluded = toSet(beschCodes.Excluded(beschUeberall));
    for (const std::unique_ptr<NewGroup>& fresh : made) {
        fresh->Group->LieferbareGlaeser()->ExcludeAllExcept(glasExcluded, fresh->Glaeser);
        fresh->Group->LieferbareBeschichtungen()->ExcludeAllExcept(beschExcluded, fresh->Beschichtungen);
    }
    // Groups that were there before lose the open and the everywhere codes.
    if (made.size() < size_t(groups->Count())) {
        const TStringList glasOffen = glasCodes.Open();
        const TStringList beschOffen = beschCodes.Open();
        for (int i = 0; i < groups->Count(); ++i) {
            Tvyn6DataProduktgruppe* group = groups->ProduktgruppeObjectByIndex(i);
            if (madeByGroup.contains(group))
                continue;
            group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(glasOffen, true);
            group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(glasUeberall, true);
            group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(beschOffen, true);
            group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(beschUeberall, true);
        }
    }
}

void Rm2Reader::ReadCodeSubstitutions()
{
    ForEachRecord(
        TRm2Member::CodeSubstDat, TRm2DataCodeSubst::Layout(),
        [](TRm2DataCodeSubst& r, const auto& l) { r.SetFromLine(l); },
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
    LastFound<OrderOptionProductView> last;
    ForEachRecord(
        TRm2Member::OrderOptionsDat, TRm2DataOrderOptions::Layout(),
        [](TRm2DataOrderOptions& r, const auto& l) { r.SetFromLine(l); },
        [&](const TRm2DataOrderOptions& r, int) {
            const TvynxOrderOptionsRm2PrioEnum prio = vynxOrderOptionsRm2PrioFromCode(r.Prioritaet);
            if (prio == oopNone)
                return;
            const OrderOptionProductView* product = last.Find(
                r.ProduktTypGlasBesch, r.EDVCode, [&] { return OrderOptionProduct(r.ProduktTypGlasBesch, r.EDVCode); });
            if (Tvyn6DataOrderOptionsRm2* options = product != nullptr ? product->OrderOptionsRm2() : nullptr)
                options->SetOrderOptionPrio(r.FeldTyp, prio);
        });
}

// The manufacturer's short and long names of designation number 1.
void Rm2Reader::ReadOrderOptionsNames()
{
    Tvyn6DataOrderOptionsNames* names = Root.OrderOptionsNames();
    ForEachRecord(
        TRm2Member::OrderOptionsNamesDat, TRm2DataOrderOptionsNames::Layout(),
        [](TRm2DataOrderOptionsNames& r, const auto& l) { r.SetFromLine(l); },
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
    LastFound<OrderOptionProductView> last;
    ForEachRecord(
        TRm2Member::OrderOptionsRangeDat, TRm2DataOrderOptionsRange::Layout(),
        [](TRm2DataOrderOptionsRange& r, const auto& l) { r.SetFromLine(l); },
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
            if (const OrderOptionProductView* product = last.Find(
                    r.ProduktTypGlasBesch, r.EDVCode,
                    [&] { return OrderOptionProduct(r.ProduktTypGlasBesch, r.EDVCode); }))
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
    DropCoatingRowsOutsideKeptColumns();
}

void Rm2Reader::DropCoatingRowsOutsideKeptColumns()
{
    // The reorganisation gives every special-price lens of a coating a row
    // under every designation. Kept main coating prices have columns only
    // for the designations of the main head's price fields: a row under
    // another one (a column the main head leaves unused) has no price from
    // the file and goes.
    if (!KeptCoatingPriceIds)
        return;
    const std::array<int, 5>& kept = *KeptCoatingPriceIds;
    const Tvyn6DataPreisbezeichnungsliste* designations = Root.Preisbezeichnungsliste();
    Tvyn6DataBeschichtungsliste* coatings = Root.Beschichtungsliste();
    for (int d = 0; d < designations->Count(); ++d) {
        const int id = designations->Items(d)->Id();
        if (std::find(kept.begin(), kept.end(), id) != kept.end())
            continue;
        for (int c = 0; c < coatings->Count(); ++c)
            coatings->Items(c)->BeschichtungsPreisListe()->DeletePreisBezeichnung(id);
    }
}

} // namespace

namespace {

bool ReadIntoModel(const TRm2Files& aFiles, TRm2Files* aRelease, Tvyn6Dataobject& avyn6Dataobject,
                   TStringList* aErrors, int* aFaultyLines)
{
    // The container is read into a fresh model, which replaces the open one
    // only when everything but single lines could be read.
    auto fresh = std::make_unique<Tvyn6Dataobject>();
    fresh->SetProgrammVersion(avyn6Dataobject.ProgrammVersion());
    fresh->SetOnVyn6Infostring(
        [&avyn6Dataobject](Tvyn6Dataobject*, const QString& aInfo) { avyn6Dataobject.DoInfoString(aInfo); });
    Rm2Reader reader(aFiles, aRelease, *fresh, aErrors, aFaultyLines);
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
    return ReadIntoModel(*this, nullptr, avyn6Dataobject, aErrors, nullptr);
}

bool TRm2Files::MoveRm2StringsToDataobject(Tvyn6Dataobject& avyn6Dataobject, TStringList* aErrors,
                                           int* aFaultyLines)
{
    return ReadIntoModel(*this, this, avyn6Dataobject, aErrors, aFaultyLines);
}
