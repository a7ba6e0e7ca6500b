/*
 * Answers questions about lenses, coatings, colours, addresses and price fields by reading the
 * document's data model and price assignment on each call. Every model access goes through
 * Model(), which walks the document root each time instead of caching a pointer. Most lookups
 * treat a blank code as not found before touching the lists. Delivery and combination checks use
 * the first address's key as the maker.
 */
#include "document/app/lens_catalogue.h"

#include "base/string_list.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/records/price_assignment.h"
#include "document/root/designer_base_object.h"
#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_filter.h"
#include "model/lenses/lens_list.h"
#include "model/prices/price_designations.h"

namespace {

// Resolved through the root on every call, unlike CalculationCatalogue, which stores the model
// pointer.
const Tvyn6Dataobject& Model(const PriceListDocument& aDocument)
{
    return DocumentAccess::root(aDocument).Vyn6Dataobject();
}

} // namespace

QStringList LensCatalogue::lensTypeNames() const
{
    TStringList lNames;
    Model(fDocument).Glasliste()->ValidMaterialGlastypToStrings(lNames, gtnrMaterialEinMehr, true, 0);
    return lNames.ToQStringList();
}

QStringList LensCatalogue::lensNames(const QString& aTypeName) const
{
    Tvyn6DataGlasFilterRec lFilter;
    // Names come sorted by designation; an empty type name leaves the material and focal filters
    // at the record's defaults.
    lFilter.Sortierung = soSortByBezeichnung;
    if (!aTypeName.isEmpty()) {
        // The focal kind and material whose lens-type name is the text.
        bool lFound = false;
        // Searches materials emSilikat through emTrivex and focal kinds 0 through emOffice for a
        // type name equal to the text, ignoring case. The first match sets single-item filters; a
        // non-empty text with no match returns no names rather than all.
        for (int m = emSilikat; m <= emTrivex && !lFound; ++m)
            for (int f = 0; f <= int(emOffice) && !lFound; ++f)
                if (vyn6GlastypName(Tvyn6Einmehrstaerken(f), Tvyn6Material(m), gtnrMaterialEinMehr)
                        .compare(aTypeName, Qt::CaseInsensitive) == 0) {
                    lFilter.Rm2EinMehrstaerken = Tvyn6EinmehrstaerkenSet{Tvyn6Einmehrstaerken(f)};
                    lFilter.Rm2Material = Tvyn6MaterialSet{Tvyn6Material(m)};
                    lFound = true;
                }
        if (!lFound)
            return {};
    }
    TStringList lNames;
    Model(fDocument).Glasliste()->GlasBezeichnungenToStrings(lNames, lFilter, 1, blkLang, false);
    return lNames.ToQStringList();
}

LensFacts LensCatalogue::lens(const QString& aCode) const
{
    LensFacts lFacts;
    // A blank or whitespace-only code returns LensFacts with Found false, without a lookup.
    const Tvyn6DataGlas* lLens = aCode.trimmed().isEmpty()
                                     ? nullptr
                                     : Model(fDocument).Glasliste()->GlasObjectByEdvCode(aCode, 1);
    if (lLens == nullptr)
        return lFacts;
    lFacts.Found = true;
    lFacts.Code = lLens->GlasEdvCode1();
    lFacts.Name = lLens->GetBezeichnung(1, blkLang);
    lFacts.Material = lLens->Material();
    lFacts.EinMehrstaerken = lLens->EinMehrstaerken();
    return lFacts;
}

QString LensCatalogue::lensCodeByName(const QString& aName) const
{
    if (aName.isEmpty())
        return QString();
    return Model(fDocument).Glasliste()->GlasEdvCodeByName(aName, 1, blkLang);
}

QStringList LensCatalogue::diameters(const QString& aLensCode, double aSph, double aCyl, double aAdd) const
{
    const Tvyn6DataGlas* lLens = aLensCode.trimmed().isEmpty()
                                     ? nullptr
                                     : Model(fDocument).Glasliste()->GlasObjectByEdvCode(aLensCode, 1);
    if (lLens == nullptr)
        return {};
    TStringList lList;
    // The diameters come from the lens's WirkungsListe, filtered by the given sph, cyl and add.
    lLens->WirkungsListe()->GlasDruchmesserToStrings(lList, nullptr, true, false, true, aSph, aCyl, aAdd, 0);
    return lList.ToQStringList();
}

Tvyn6Durchmesser LensCatalogue::nextDiameter(const QString& aLensCode, int aMinDm, double aSph, double aCyl,
                                             double aAdd, double aPrisma) const
{
    const Tvyn6DataGlas* lLens = aLensCode.trimmed().isEmpty()
                                     ? nullptr
                                     : Model(fDocument).Glasliste()->GlasObjectByEdvCode(aLensCode, 1);
    if (lLens == nullptr)
        return Tvyn6Durchmesser();
    // A blank or unknown code gives a default Tvyn6Durchmesser; otherwise the effect list picks
    // the next diameter from aMinDm for the given powers and prism.
    return lLens->WirkungsListe()->GetNextKleinsterDurchmesser(aMinDm, false, true, aSph, aCyl, aAdd, aPrisma, true);
}

QStringList LensCatalogue::coatingNames(Tvyn6Material aMaterial, Tvyn6BeschichtungsTyp aTyp) const
{
    TStringList lNames;
    Model(fDocument).Beschichtungsliste()->AlleBeschichtungsnamenToStrings(
        lNames, false, kfTj9Rm2, Tvyn6MaterialSet{aMaterial}, Tvyn6BeschichtungsTypSet{aTyp}, 0, true, false,
        QString(), false);
    return lNames.ToQStringList();
}

QStringList LensCatalogue::undeliverableCoatingNames(const QString& aLensCode) const
{
    const Tvyn6Dataobject& lModel = Model(fDocument);
    TStringList lNicht;
    // Only the not-deliverable names are collected (the deliverable list argument is null),
    // checked against the first address.
    lModel.KombinationsListe()->LieferbareBeschichtungsNamen(aLensCode, firstAddressKey(), nullptr, &lNicht, true,
                                                             false);
    return lNicht.ToQStringList();
}

QString LensCatalogue::coatingName(const QString& aCode) const
{
    if (aCode.trimmed().isEmpty())
        return QString();
    return Model(fDocument).Beschichtungsliste()->BeschichtungsNameByEdvCode(aCode);
}

QString LensCatalogue::coatingCodeByName(const QString& aName, const QString& aLensCode) const
{
    if (aName.isEmpty())
        return QString();
    return Model(fDocument).Beschichtungsliste()->BeschichtungsEdvCodeByName(aName, 1, aLensCode);
}

bool LensCatalogue::hasCoating(const QString& aCode) const
{
    // A blank code is false without a lookup.
    return !aCode.trimmed().isEmpty()
           && Model(fDocument).Beschichtungsliste()->BeschichtungsObjectByEdvCode(aCode, 1) != nullptr;
}

QString LensCatalogue::coatingCodeOfColour(const QString& aFarbEdv) const
{
    if (aFarbEdv.trimmed().isEmpty())
        return QString();
    return Model(fDocument).Beschichtungsliste()->BeschichtungsEdvFromFarbEdv(aFarbEdv);
}

QString LensCatalogue::colourName(const QString& aFarbEdv) const
{
    if (aFarbEdv.trimmed().isEmpty())
        return QString();
    return Model(fDocument).Beschichtungsliste()->FarbFarbnamenFromFarbEdvCode(aFarbEdv);
}

CombinationTestResult LensCatalogue::testCombination(const QString& aLensCode, const QStringList& aCoatingCodes) const
{
    CombinationTestResult lResult;
    TStringList lCodes;
    // Blank coating codes are dropped first, so an empty entry in aCoatingCodes does not count as
    // a coating in the test.
    for (const QString& c : aCoatingCodes)
        if (!c.trimmed().isEmpty())
            lCodes.Add(c);
    TStringList lFehler;
    TStringList lZwang;
    TStringList lFarbZwang;
    bool lFarbFehler = false;
    // Fehler takes TestKombi's return value; the error and forced codes it reports are copied into
    // FehlerCodes and ZwangsCodes.
    lResult.Fehler = Model(fDocument).KombinationsListe()->TestKombi(aLensCode, firstAddressKey(), lCodes, &lFehler,
                                                                     &lZwang, QString(), lFarbFehler, &lFarbZwang);
    lResult.FehlerCodes = lFehler.ToQStringList();
    lResult.ZwangsCodes = lZwang.ToQStringList();
    return lResult;
}

QString LensCatalogue::firstAddressKey() const
{
    // The key built from the first address's code, subcode and country; manufacturerName and
    // hasAddress take keys of this form.
    return Model(fDocument).Adressliste()->FirstAdresseCodeSubcodeLand();
}

QString LensCatalogue::manufacturerName(const QString& aAddressKey) const
{
    return Model(fDocument).Adressliste()->HerstellerNameSubnameByEdvCodeSubCodeLand(aAddressKey);
}

bool LensCatalogue::hasAddress(const QString& aAddressKey) const
{
    return Model(fDocument).Adressliste()->AdresseObjectByEdvCodeSubcodeLand(aAddressKey) != nullptr;
}

QStringList LensCatalogue::priceFieldNames() const
{
    QStringList lNames;
    const Tvyn6DesiPreiszuordnung& lZuordnung = DocumentAccess::root(fDocument).Preiszuordnung();
    // Price fields are numbered 1 to PreisfeldCountMax, and unnamed fields are skipped, so a
    // name's position in the result need not match its field number.
    for (int n = 1; n <= PreisfeldCountMax; ++n)
        if (!lZuordnung.GetPreisfeldName(n).isEmpty())
            lNames << lZuordnung.GetPreisfeldName(n);
    return lNames;
}

Tvyn6PreisFeldTyp LensCatalogue::priceFieldType(const QString& aName, Tvyn6DesiPreis aKind) const
{
    return DocumentAccess::root(fDocument).Preiszuordnung().PreisfeldUnterPreis(aName, aKind);
}

int LensCatalogue::priceDesignationId(const QString& aName, Tvyn6DesiPreis aKind) const
{
    return DocumentAccess::root(fDocument).Preiszuordnung().PreisbezeichnungsIdUnterPreis(aName, aKind);
}

int LensCatalogue::priceDesignationIdOfType(Tvyn6PreisFeldTyp aTyp) const
{
    const Tvyn6DataPreisbezeichnungsliste* lList = Model(fDocument).Preisbezeichnungsliste();
    // A model without a designation list gives 0, the same value as no designation of that type.
    return lList ? lList->PreisbezeichnungIdByPreisFeldtyp(aTyp) : 0;
}
