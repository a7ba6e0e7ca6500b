#pragma once
// What the calculation pages and the formula tool ask of the open
// document's lens and coating lists, and what they write into them: the
// lenses and coatings they list (plain rows), the purchase and selling
// prices they show, the price designations, and the formula groups and
// explicit formula assignments the calculation variants make.
//
// The pages edit their own formula objects (src/pricing: the formula tool's
// model, the groups' ranges); everything they read or write of the lens and
// coating lists goes through here. The formula objects are bound to the
// document's data (formulaRoot()); the pages hand that on and never walk it.
//
// A catalogue is a small handle: it is copied freely and holds the data
// model the document had when it was made (the main window makes the
// calculation pages for the document it shows). Used on the GUI thread, like
// the document (see price_list_document.h).
//
//   CalculationCatalogue c(doc);
//   for (const CalculationLens& l : c.lenses())
//       if (l.Focal == emEinstaerken)
//           c.assignLensFormula(l.Index, lKalkVk, lGroupId);

#include "base/date_tools.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/price_field_types.h"
#include "pricing/hkkb_simple.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CoatingPricingView;
class PriceListDocument;
class ReadOnlyLookup;
class Tvyn6DataFormelGruppe;
class Tvyn6Dataobject;

// A lens as the calculation pages list it.
struct CalculationLens {
    int Index = -1;  // position in the document's lens list
    QString Code;  // code 1
    QString Name;  // long designation 1
    Tvyn6Material Material = emSilikat;
    Tvyn6Einmehrstaerken Focal = emEinstaerken;
    Tvyn6MarkeEco MarkeEco = mgStandard;
    int SortOrder = 0;  // the maker's sort order
    TDateTime DeliverableFrom = 0;
    // The internal info text 92 of designation 1 (the base-price multiplier's group).
    QString MultiplierInfo;
};

// A coating as the calculation pages list it.
struct CalculationCoating {
    int Index = -1;  // position in the document's coating list
    QString Code;  // code 1
    QString Name;  // long designation 1
    bool AntiReflection = false;
    bool Colour = false;
    bool Prism = false;
    bool Cylinder = false;
    bool Photochromic = false;
};

// A lens's price grid: its deliverable diameters (texts) and the sph and
// cyl price groups.
struct CalculationLensPriceGroups {
    QString Name;  // long designation 1
    Tvyn6Einmehrstaerken Focal = emEinstaerken;
    Tvyn6Material Material = emSilikat;
    QStringList Diameters;
    QList<int> Sph;
    QList<int> Cyl;
};

// The prices of one cell of a lens's price grid (0 without designation or
// cell) and the cost properties of its purchase-price cell.
struct CalculationLensPriceCell {
    double Ek = 0;
    double ImportierterVK = 0;
    double EmpfVK = 0;
    Tvyn6DataHkkbSimpleGlasEigenschaftenRec EkProperties;
};

// The first address (the maker) of the document.
struct CalculationMaker {
    QString MakerCode;
    QString Country;
    QString SaleCurrency;
};

class CalculationCatalogue {
public:
    explicit CalculationCatalogue(PriceListDocument& aDocument);
    // Over a data model of its own (tools and tests): a bare model converts.
    CalculationCatalogue(Tvyn6Dataobject& aModel) : fModel(&aModel) {}

    // The data the formula objects (src/pricing) are bound to.
    Tvyn6Dataobject& formulaRoot() const { return *fModel; }

    // ---- lenses ----
    // Every lens, in list order.
    QList<CalculationLens> lenses() const;
    // The lens with that code 1 (nullopt when none).
    std::optional<CalculationLens> lens(const QString& aCode) const;
    // The lens with that long designation 1 (nullopt when none).
    std::optional<CalculationLens> lensByName(const QString& aName) const;
    // Whether the lens at that index belongs to the product group (by its name 1).
    bool lensInProductGroup(int aIndex, const QString& aGroupName) const;
    // The codes of every lens, as the list gives them.
    QStringList lensCodes() const;
    // The codes of the lenses of the materials silicate, plastic,
    // polycarbonate and Trivex (every focal type) deliverable at aOn whose
    // code or long designation contains aFilter, in list order.
    QStringList deliverableLensCodes(const QString& aFilter, TDateTime aOn) const;
    // The long designation 1 of the lens with that code.
    QString lensName(const QString& aCode) const;
    // The long designations 1 of every lens.
    QStringList lensNames() const;
    // The codes of the lenses with those long designations.
    QStringList lensCodesOfNames(const QStringList& aNames) const;

    // ---- coatings ----
    // Every coating, in list order.
    QList<CalculationCoating> coatings() const;
    std::optional<CalculationCoating> coatingByName(const QString& aName) const;
    // The codes of the coatings of the four coating kinds for silicate,
    // plastic, polycarbonate and Trivex (the data format's own coatings).
    QStringList coatingCodes() const;
    QString coatingName(const QString& aCode) const;
    // The coating's price view for the formula tool (nullptr when none).
    CoatingPricingView* coatingPriceView(const QString& aCode) const;
    // The materials a coating of the catalogue is made for (by its option
    // price groups) and their text ("a;b"); nullopt for a view that is not a
    // coating of the catalogue.
    struct CoatingMaterials {
        Tvyn6MaterialSet Materials;
        QString Text;
    };
    static std::optional<CoatingMaterials> coatingMaterials(const CoatingPricingView& aCoating);

    // ---- prices ----
    // The id of the first price designation of the type, 0 when none.
    int designationId(Tvyn6PreisFeldTyp aType) const;
    // The lens's price grid (nullopt for an unknown code).
    std::optional<CalculationLensPriceGroups> lensPriceGroups(const QString& aCode) const;
    // The prices of a cell under the three designations; read inside a
    // ReadOnlyScope, a missing cell is not made.
    CalculationLensPriceCell lensPriceCell(const QString& aCode, int aSph, int aCyl, const Tvyn6Durchmesser& aDm,
                                           int aEkId, int aImportiertId, int aEmpfVkId) const;
    // The lens's spherical/toric price of the designation.
    double lensSphericalToricPrice(int aIndex, int aDesignationId) const;
    // The coating's first price of the designation that is not 0, for any
    // material first, then silicate, plastic, polycarbonate, Trivex (0 when
    // none).
    double coatingExamplePrice(int aIndex, int aDesignationId) const;

    // While a scope lives, price reads make no missing rows (stand-ins).
    class ReadOnlyScope {
    public:
        explicit ReadOnlyScope(const Tvyn6Dataobject& aModel);
        ~ReadOnlyScope();
        ReadOnlyScope(const ReadOnlyScope&) = delete;
        ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

    private:
        std::unique_ptr<ReadOnlyLookup> fLookup;
    };
    ReadOnlyScope readOnly() const { return ReadOnlyScope(*fModel); }

    // The document's first address (nullopt when it has none).
    std::optional<CalculationMaker> maker() const;

    // ---- writes ----
    // The id of the first designation of the type; when none exists, one is
    // appended with that name 1 and type.
    int ensureDesignation(Tvyn6PreisFeldTyp aType, const QString& aName);
    // Removes every formula group.
    void removeAllGroups();
    // A new group at the end of the list, with a new id; its ranges and
    // automatic assignment are the caller's to fill.
    Tvyn6DataFormelGruppe& addGroup(const QString& aName, int aSourceId, int aTargetId);
    // Empties the explicit formula assignments of every lens (coating).
    void clearLensAssignments();
    void clearCoatingAssignments();
    // Drops the fixed prices of the designation from every lens and coating.
    void clearFixedPrices(int aDesignationId);
    // The lens at that index (the coating with that code) takes the group's
    // formula for the designation (every material).
    void assignLensFormula(int aIndex, int aDesignationId, int aGroupId);
    void assignCoatingFormula(const QString& aCode, int aDesignationId, int aGroupId);

private:
    Tvyn6Dataobject* fModel;
};
