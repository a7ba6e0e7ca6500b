#pragma once
// The lens and coating prices the manufacturer's PDF order form (its XFDF
// form data) is filled with: the form names lenses and coatings by EDV code
// and the price designation to take; this reads the lens and coating lists
// of the document's data model and changes nothing.
//
// Made for one fill on the GUI thread: it holds the model of the open
// document, so it is not kept across documentReplaced().
//
//   const OrderFormPrices p(doc);
//   const OrderFormPrices::LensPrice l = p.lensPrice("MG150", 200, -50, dm, 0, id);

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"

#include <QString>

class PriceListDocument;
class Tvyn6Dataobject;

class OrderFormPrices {
public:
    explicit OrderFormPrices(const PriceListDocument& aDocument);
    // Over a model of its own (the tests and the fuzz targets build one).
    explicit OrderFormPrices(const Tvyn6Dataobject& aModel) : fModel(aModel) {}

    struct LensPrice {
        bool Found = false;
        Tvyn6Material Material = emegal;
        // 0 when the lens has no price list or no price there.
        double Price = 0;
    };
    // The lens of that EDV code (designation 1) with its material and its
    // price for the strength (in hundredths), diameter and effect range
    // under the price designation.
    LensPrice lensPrice(const QString& aEdvCode, int aSph, int aCyl, const Tvyn6Durchmesser& aDm,
                        int aRange, int aPreisbezeichnungsId) const;

    // Whether a coating of that EDV code exists.
    bool hasCoating(const QString& aEdvCode) const;
    // The materials the coating's option price groups name (empty set when
    // there is no such coating).
    Tvyn6MaterialSet coatingMaterials(const QString& aEdvCode) const;
    // The coating's price under the key and the price designation, an
    // "egal" entry of its list standing for any value; 0 when none.
    double coatingPrice(const QString& aEdvCode, const TvynxBeschichtungsPreisRm2Prop& aKey,
                        int aPreisbezeichnungsId) const;

private:
    const Tvyn6Dataobject& fModel;
};
