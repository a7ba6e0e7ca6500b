#pragma once
// The prices the order dialogs show: the Tandrel print prices, the Wolkrath
// unit prices, the Sorbel prices with postage and VAT, and the Nuvik print
// price table that the dialog loads from the manufacturer's web server.

#include "services/http_get.h"

#include <QList>
#include <QString>
#include <QStringList>

// "Menge nicht lieferbar".
QString QuantityNotDeliverableText();

// The Tandrel price text of a quantity: with aNewPagesOnly the computed
// price (q x 2.88 + 2.5 / 3.5 / 4.1; 0 outside 1..1000) with "." and
// " EUR"; else the table price of 1..30 + " EUR" or "Menge nicht lieferbar".
double TandrelNewPagesPrice(int aQuantity);
QString TandrelPriceText(int aQuantity, bool aNewPagesOnly);

// Wolkrath price per set. aCountry: 0 "Deutschland", 1 "Luxemburg"; aVersion
// 0..3 ("NORM", "EXACT", "NORM / EXACT", the product line).
double WolkrathUnitPrice(bool aAtEdition, int aCountry, int aVersion);
// The version values stored for the four items.
QString WolkrathVersionValue(int aVersion);
QStringList WolkrathVersionItems();

struct SorbelPrices {
    double Price = 0; // 0: not deliverable
    double Postage = 0;
    double Vat = 0;
    double Total = 0;
};
SorbelPrices SorbelPricesFor(int aQuantity);

// Two decimals with "." and the currency ("12.50 EUR").
QString AmountText(double aValue, const QString& aCurrency);

class TNuvikPrintPrices {
public:
    struct TNuvikPrintPricesMengePreis {
        int Menge = 0;
        double Preis = 0;
    };
    QList<TNuvikPrintPricesMengePreis> Items;
    double mwst = 0;
    double VersandNetto = 0;

    void Clear();
    // GET of the price file; with status 200 or 201 its lines are read.
    // False (table empty) otherwise; aError then gets the sentence that
    // says why the transfer failed (empty for a success status other than
    // 200 and 201).
    bool LoadFromInternet(const QString& aUrl, const HttpOptions& aOptions,
                          QString* aError = nullptr);
    void LoadFromStringArray(const QStringList& aLines);
    static double PreisFromItemStr(const QString& aLine);
    double PreisFromBestellmenge(int aMenge) const;
    double PreisFromBestellmenge(const QString& aMenge) const;
};
