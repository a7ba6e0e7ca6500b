/*
 * Computes print-order prices and their display texts for each edition. Tandrel, Wolkrath and
 * Sorbel use fixed formulas and tables, while Nuvik uses a table fetched over HTTP and parsed from
 * key=value lines. Quantities outside a supported range give 0 or the not-deliverable text rather
 * than an error. TNuvikPrintPrices holds the parsed items, VAT and net shipping, which the
 * quantity lookups read after loading.
 */
#include "services/print_orders/order_prices.h"

#include "base/conversions.h"

namespace {
// Ready-formatted full-order prices for quantities 1 to 30, indexed by quantity minus one; they
// are returned as text, so no rounding happens.
const char* const kTandrelTable[30] = {"13,66",  "25,82",  "36,98",  "51,14",  "62,30",  "73,46",
                                       "84,62",  "95,78",  "106,94", "118,10", "129,26", "140,42",
                                       "151,58", "162,74", "173,90", "185,06", "196,22", "207,38",
                                       "218,54", "229,70", "240,86", "252,02", "263,18", "274,34",
                                       "285,50", "296,66", "307,82", "318,98", "330,14", "341,30"};
} // namespace

QString QuantityNotDeliverableText()
{
    return QStringLiteral("Menge nicht lieferbar");
}

// A fixed amount per page plus a surcharge that steps with quantity; e.g. 5 gives 5 * 2.88 + 3.5 =
// 17.90, and anything outside 1 to 1000 gives 0.
double TandrelNewPagesPrice(int aQuantity)
{
    if (aQuantity >= 1 && aQuantity <= 4)
        return aQuantity * 2.88 + 2.5;
    if (aQuantity >= 5 && aQuantity <= 7)
        return aQuantity * 2.88 + 3.5;
    if (aQuantity >= 8 && aQuantity <= 1000)
        return aQuantity * 2.88 + 4.1;
    return 0;
}

QString TandrelPriceText(int aQuantity, bool aNewPagesOnly)
{
    if (aNewPagesOnly)
        return AmountText(TandrelNewPagesPrice(aQuantity), QStringLiteral("EUR"));
    // Only the full order is bounded by the table, so quantity 31 falls through to the
    // not-deliverable text.
    if (aQuantity >= 1 && aQuantity <= 30)
        return QLatin1String(kTandrelTable[aQuantity - 1]) + QStringLiteral(" EUR");
    return QuantityNotDeliverableText();
}

double WolkrathUnitPrice(bool aAtEdition, int aCountry, int aVersion)
{
    // At-edition orders have one price whatever the country and version.
    if (aAtEdition)
        return 18.5;
    static const double kGermany[4] = {24.8, 24.8, 26.9, 8.25};
    static const double kLuxembourg[4] = {27.9, 27.9, 30, 11.35};
    // An out-of-range version is priced as version 0, and any country other than 1 uses the first
    // table.
    if (aVersion < 0 || aVersion > 3)
        aVersion = 0;
    return aCountry == 1 ? kLuxembourg[aVersion] : kGermany[aVersion];
}

QString WolkrathVersionValue(int aVersion)
{
    switch (aVersion) {
    case 1:
        return QStringLiteral("EXACT");
    case 2:
        return QStringLiteral("NORM-EXACT");
    case 3:
        return QStringLiteral("PRIMUS");
    default:
        return QStringLiteral("NORM");
    }
}

QStringList WolkrathVersionItems()
{
    return {QStringLiteral("NORM"), QStringLiteral("EXACT"), QStringLiteral("NORM / EXACT"),
            QStringLiteral("PRIMUS")};
}

SorbelPrices SorbelPricesFor(int aQuantity)
{
    SorbelPrices p;
    // Quantities outside 1 to 100 set neither price nor postage here.
    if (aQuantity >= 1 && aQuantity <= 100)
        p.Price = aQuantity * 150.0;
    if (aQuantity >= 1 && aQuantity <= 2)
        p.Postage = 7;
    else if (aQuantity >= 3 && aQuantity <= 5)
        p.Postage = 9;
    else if (aQuantity >= 6 && aQuantity <= 100)
        p.Postage = 10;
    // VAT and total are both taken on price plus postage; e.g. 3 gives 450 + 9 = 459, VAT 34.884,
    // total 493.884.
    p.Vat = (p.Price + p.Postage) * 0.076;
    p.Total = (p.Price + p.Postage) * 1.076;
    return p;
}

QString AmountText(double aValue, const QString& aCurrency)
{
    return FloatTo2DecimalText(false, aValue) + QLatin1Char(' ') + aCurrency;
}

void TNuvikPrintPrices::Clear()
{
    Items.clear();
    mwst = 0;
    VersandNetto = 0;
}

bool TNuvikPrintPrices::LoadFromInternet(const QString& aUrl, const HttpOptions& aOptions,
                                         QString* aError)
{
    // Clearing first means a failed fetch leaves an empty table, not stale prices; success needs
    // both a zero result and status 200 or 201.
    Clear();
    THttpClient lClient(aOptions);
    QStringList lLines;
    const int lResult = HttpGetToStrings(lClient, aUrl, &lLines);
    if (lResult == 0 && (lClient.LastStatus() == 200 || lClient.LastStatus() == 201)) {
        LoadFromStringArray(lLines);
        return true;
    }
    if (aError)
        *aError = lClient.LastError(QStringLiteral("Die Preise konnten nicht geladen werden"));
    return false;
}

// Appends without clearing, and lines starting with no known key are skipped.
void TNuvikPrintPrices::LoadFromStringArray(const QStringList& aLines)
{
    for (const QString& lLine : aLines) {
        if (lLine.startsWith(QLatin1String("versand="))) {
            VersandNetto = PreisFromItemStr(lLine);
        } else if (lLine.startsWith(QLatin1String("mwst="))) {
            mwst = PreisFromItemStr(lLine);
        } else if (lLine.startsWith(QLatin1String("menge"))) {
            TNuvikPrintPricesMengePreis lItem;
            const qsizetype lEq = lLine.indexOf(QLatin1Char('='));
            // The quantity sits between the five-letter prefix and '=': "menge10=12.5" gives 10
            // with price 12.5; a line without '=' takes the rest as quantity and gets price 0.
            lItem.Menge = StrToIntOrZero(lLine.mid(5, lEq < 0 ? -1 : lEq - 5).trimmed());
            lItem.Preis = PreisFromItemStr(lLine);
            Items.append(lItem);
        }
    }
}

double TNuvikPrintPrices::PreisFromItemStr(const QString& aLine)
{
    const qsizetype lEq = aLine.indexOf(QLatin1Char('='));
    if (lEq < 0)
        return 0;
    return StrToFloatAnySeparator(aLine.mid(lEq + 1));
}

double TNuvikPrintPrices::PreisFromBestellmenge(int aMenge) const
{
    // The first item with that quantity wins, and an unlisted quantity yields 0.
    for (const TNuvikPrintPricesMengePreis& lItem : Items)
        if (lItem.Menge == aMenge)
            return lItem.Preis;
    return 0;
}

double TNuvikPrintPrices::PreisFromBestellmenge(const QString& aMenge) const
{
    return PreisFromBestellmenge(StrToIntOrZero(aMenge.trimmed()));
}
