#pragma once
// What the lens selection and the comparison lists ask of the open
// document's catalogue besides prices (those come from PriceQuery): the lens
// types and lenses, the deliverable diameters for a prescription, the
// coatings by kind and material, which coatings the combination rules allow
// with a lens, the combination test, names and codes, and the price fields
// of the price assignment. Every question reads the model and changes
// nothing.
//
// Used on the GUI thread, like the document (see price_list_document.h). A
// catalogue holds the facade, not the model, so it stays valid across a
// reload.
//
//   LensCatalogue c(doc);
//   const QStringList dm = c.diameters("MG150", -2, -0.5, 0);

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/price_field_types.h"

#include <QString>
#include <QStringList>

class PriceListDocument;

struct LensFacts {
    bool Found = false;
    QString Code;
    QString Name;  // long designation 1
    Tvyn6Material Material = emegal;  // emegal: no lens
    Tvyn6Einmehrstaerken EinMehrstaerken = emEinstaerken;
};

struct CombinationTestResult {
    int Fehler = 0;
    // Codes of the coatings that may not be combined.
    QStringList FehlerCodes;
    // Codes of coatings that must be chosen as well.
    QStringList ZwangsCodes;
};

class LensCatalogue {
public:
    explicit LensCatalogue(const PriceListDocument& aDocument) : fDocument(aDocument) {}

    // --- lenses ---
    // The lens-type names of the lenses deliverable today (material, then
    // focal kind).
    QStringList lensTypeNames() const;
    // The designations of the lenses of that type, sorted by designation; an
    // empty type admits every focal kind and the materials Silikat to Trivex.
    QStringList lensNames(const QString& aTypeName) const;
    LensFacts lens(const QString& aCode) const;
    QString lensCodeByName(const QString& aName) const;
    // The deliverable diameters (smaller ones included) for the refraction,
    // in text form; empty for an unknown lens.
    QStringList diameters(const QString& aLensCode, double aSph, double aCyl, double aAdd) const;
    // The smallest deliverable diameter not below aMinDm for the refraction
    // (empty, first value 0, when none or for an unknown lens).
    Tvyn6Durchmesser nextDiameter(const QString& aLensCode, int aMinDm, double aSph, double aCyl, double aAdd,
                                  double aPrisma) const;

    // --- coatings ---
    // The designations of the coatings of the kind made for the material
    // (both catalogue formats), sorted.
    QStringList coatingNames(Tvyn6Material aMaterial, Tvyn6BeschichtungsTyp aTyp) const;
    // The designations of the coatings that are not deliverable with the
    // lens at the first address: refused by rule, outside its product group
    // or not made for its material (all four coating kinds).
    QStringList undeliverableCoatingNames(const QString& aLensCode) const;
    QString coatingName(const QString& aCode) const;
    QString coatingCodeByName(const QString& aName, const QString& aLensCode) const;
    bool hasCoating(const QString& aCode) const;
    // A colour code's coating code and colour name (empty when none).
    QString coatingCodeOfColour(const QString& aFarbEdv) const;
    QString colourName(const QString& aFarbEdv) const;

    // The lens with the coatings under the combination rules at the first
    // address.
    CombinationTestResult testCombination(const QString& aLensCode, const QStringList& aCoatingCodes) const;

    // --- manufacturer ---
    QString firstAddressKey() const;
    // "name subname" of an address key (empty when none).
    QString manufacturerName(const QString& aAddressKey) const;
    bool hasAddress(const QString& aAddressKey) const;

    // --- price fields ---
    // The names of the price assignment's named fields 1..5, in order.
    QStringList priceFieldNames() const;
    // The field's type and price designation under the price kind shown.
    Tvyn6PreisFeldTyp priceFieldType(const QString& aName, Tvyn6DesiPreis aKind) const;
    int priceDesignationId(const QString& aName, Tvyn6DesiPreis aKind) const;
    // The model's first price designation of that type (0 when none).
    int priceDesignationIdOfType(Tvyn6PreisFeldTyp aTyp) const;

private:
    const PriceListDocument& fDocument;
};
