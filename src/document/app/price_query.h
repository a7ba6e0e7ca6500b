#pragma once
// Lens and coating prices for a prescription, read from the open document's
// data model without changing it: asking never adds a price row.
//
// The answer is an optional value: no value when the lens (or the coating
// asked for) has no price there, which the model itself shows as a price of
// 0. With a value come the diameter that was priced (the next deliverable
// one when asked) and the surcharges for cylinder and prism.
//
// Used on the GUI thread, like the document (see price_list_document.h). A
// query holds the facade, not the model, so it stays valid across a reload.
//
//   PriceQuery q(doc);
//   PriceRequest r;  r.GlasEdv = "MG150";  r.Sph = -2;  r.Durchmesser = Tvyn6Durchmesser::Create(65, 0, false);
//   r.PreisbezeichnungsId = 1;
//   if (const auto a = q.price(r)) show(a->Gesamtpreis());

#include "catalogue_types/diameter.h"

#include <QString>
#include <optional>

class PriceListDocument;

struct PriceRequest {
    QString GlasEdv;
    double Sph = 0;
    double Cyl = 0;
    double Add = 0;
    double Prisma = 0;
    Tvyn6Durchmesser Durchmesser;
    // Price the next deliverable diameter from Durchmesser's dm1 on.
    bool NaechstMoeglicherDurchmesser = false;
    // A coating to price with the lens (empty: none).
    QString BeschichtungEdv;
    int PreisbezeichnungsId = 0;
    int Lieferbereichsindex = 0;
};

struct PriceAnswer {
    double Glaspreis = 0;
    // The cylinder surcharge of a cylinder beyond the tabulated groups.
    double CylinderZuschlag = 0;
    // The prism surcharge (0 for a lens that includes the prism).
    double PrismenZuschlag = 0;
    // The coating's price (0 when none was asked).
    double Beschichtungspreis = 0;
    // The diameter that was priced.
    Tvyn6Durchmesser Durchmesser;

    double Gesamtpreis() const { return Glaspreis + CylinderZuschlag + PrismenZuschlag + Beschichtungspreis; }
};

class PriceQuery {
public:
    explicit PriceQuery(const PriceListDocument& aDocument) : fDocument(aDocument) {}

    std::optional<PriceAnswer> price(const PriceRequest& aRequest) const;
    // The coating's price for the lens alone (its material and focal kind,
    // the kind spherical for a cylinder of 0, else toric), as the coating
    // price for a lens is looked up; nothing for an unknown lens or coating
    // or when no row prices.
    std::optional<double> coatingPrice(const QString& aBeschichtungEdv, const QString& aGlasEdv, double aCyl,
                                       int aPreisbezeichnungsId) const;

private:
    // The one place that asks the model (read-only lookup).
    std::optional<PriceAnswer> lookup(const PriceRequest& aRequest) const;

    const PriceListDocument& fDocument;
};
