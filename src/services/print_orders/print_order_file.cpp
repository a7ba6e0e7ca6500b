/*
 * Builds, writes and reads the "key=value" order file that rides in the export ZIP as
 * "printorder.dat". BuildPrintOrderFile turns the settings of the supplier picked by
 * PrintOrderSupplierOf into lines, and PrintOrderFileBytes encodes them as CP1252 with CRLF
 * endings. On the way back, ReadPrintOrderFromZip and ReadPrintOrderFromZipData open an archive,
 * and ReadPrintOrderFromArchive decodes the member and splits it into lines. ReadPrintOrderLines
 * then looks keys up case-insensitively and writes the values into the same TVyn6ViewerIni setters
 * whose getters the builder reads.
 */
#include "services/print_orders/print_order_file.h"

#include "base/conversions.h"
#include "base/zip_archive.h"
#include "platform/cp1252.h"
#include "settings/viewer_ini.h"

#include <QBuffer>

#include <functional>
#include <optional>

namespace {

// The member name looked up when reading. The export side writes the same literal name.
const QString kMember = QStringLiteral("printorder.dat");

// Collects lines in output order, each as "key=" plus the value with its line breaks flattened, so
// no value can split into a second line. The int and bool overloads format first: a count of 3
// gives "3", true gives "1" and false gives "0".
class OrderLines {
public:
    void Add(const char* aKey, const QString& aValue)
    {
        FLines.append(QLatin1String(aKey) + QLatin1Char('=') + PrintOrderValue(aValue));
    }
    void Add(const char* aKey, int aValue) { Add(aKey, QString::number(aValue)); }
    void Add(const char* aKey, bool aValue)
    {
        Add(aKey, aValue ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QStringList FLines;
};

// The value of the first line whose key (text before the first "=") is
// aKey, ignoring case; nothing when no line has that key.
std::optional<QString> ValueOf(const QStringList& aLines, const QString& aKey)
{
    for (const QString& lLine : aLines) {
        // A line without "=" is skipped, and only the first "=" splits the line, so
        // "Bemerkung=a=b" yields "a=b".
        const qsizetype lEq = lLine.indexOf(QLatin1Char('='));
        if (lEq < 0)
            continue;
        // Only the key is trimmed. The value keeps its spaces, and a later line with the same key
        // is never seen.
        if (lLine.left(lEq).trimmed().compare(aKey, Qt::CaseInsensitive) == 0)
            return lLine.mid(lEq + 1);
    }
    return std::nullopt;
}

} // namespace

QString PrintOrderValue(const QString& aValue)
{
    QString lValue = aValue;
    // CRLF is replaced first so that it becomes a single space: "a\r\nb" gives "a b", while
    // "a\n\rb" gives "a  b" with two spaces.
    lValue.replace(QLatin1String("\r\n"), QLatin1String(" "));
    lValue.replace(QLatin1Char('\r'), QLatin1Char(' '));
    lValue.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return lValue;
}

// Every test runs and a later match overwrites an earlier one, so when several edition tests hold
// the result follows the order Sorbel, Nuvik, Wolkrath, Tandrel.
PrintOrderSupplier PrintOrderSupplierOf(const TVyn6ViewerIni& aIni)
{
    PrintOrderSupplier lSupplier = PrintOrderSupplier::None;
    if (aIni.IsTandrelDePreisliste() || aIni.IsTandrelAtPreisliste())
        lSupplier = PrintOrderSupplier::Tandrel;
    if (aIni.IsWolkrathPreisliste())
        lSupplier = PrintOrderSupplier::Wolkrath;
    if (aIni.IsNuvikPreisliste())
        lSupplier = PrintOrderSupplier::Nuvik;
    if (aIni.IsSorbelPreisliste())
        lSupplier = PrintOrderSupplier::Sorbel;
    return lSupplier;
}

QStringList BuildPrintOrderFile(const TVyn6ViewerIni& aIni)
{
    const PrintOrderSupplier lSupplier = PrintOrderSupplierOf(aIni);
    // No supplier gives an empty list, which ExportWithPrintOrder turns into a ZIP without an
    // order member.
    if (lSupplier == PrintOrderSupplier::None)
        return {};
    OrderLines l;
    switch (lSupplier) {
    case PrintOrderSupplier::Tandrel:
        l.Add("Lieferant", QStringLiteral("Tandrel"));
        break;
    case PrintOrderSupplier::Wolkrath:
        l.Add("Lieferant", QStringLiteral("Wolkrath"));
        break;
    case PrintOrderSupplier::Nuvik:
        l.Add("Lieferant", QStringLiteral("NUVIK"));
        break;
    case PrintOrderSupplier::Sorbel:
        // The Sorbel edition writes the supplier name "NUVIK-CH". When read back, that name
        // matches none of the three supplier branches in ReadPrintOrderLines, so only the common
        // fields and the order date are restored.
        l.Add("Lieferant", QStringLiteral("NUVIK-CH"));
        break;
    case PrintOrderSupplier::None:
        break;
    }
    // These nine optician fields are written for every supplier, in this order. Wolkrath alone
    // adds UstId below, although the reader restores it for every supplier.
    l.Add("Kundennummer", aIni.GetOptiker_KdNr());
    l.Add("Name", aIni.GetOptiker_Name());
    l.Add("Strasse", aIni.GetOptiker_Strasse());
    l.Add("PLZ", aIni.GetOptiker_Plz());
    l.Add("Ort", aIni.GetOptiker_Ort());
    l.Add("Ansprechpartner", aIni.GetOptiker_Ansprechpartner());
    l.Add("Telefon", aIni.GetOptiker_Telefon());
    l.Add("Fax", aIni.GetOptiker_Fax());
    l.Add("E-Mail", aIni.GetOptiker_EMail());
    switch (lSupplier) {
    case PrintOrderSupplier::Tandrel:
        l.Add("Anzahl_Ausdrucke", aIni.GetBestellparameterTandrelAnzahlDerAusdrucke());
        l.Add("Layout", aIni.GetBestellparameterTandrelLayout());
        l.Add("Bemerkung", aIni.GetBestellparameterTandrelBemerkung());
        l.Add("Nur_Neue_Seiten_Liefern",
              aIni.GetBestellparameterTandrelNurNeuePreisseitenLiefern());
        break;
    case PrintOrderSupplier::Wolkrath:
        l.Add("UstId", aIni.GetOptiker_UstId());
        l.Add("Anzahl_Ausdrucke", aIni.GetBestellparameterWolkrathAnzahlDerAusdrucke());
        l.Add("Lieferadresse_Name", aIni.GetBestellparameterWolkrathLieferadresseName());
        l.Add("Lieferadresse_Strasse", aIni.GetBestellparameterWolkrathLieferadresseStrasse());
        l.Add("Lieferadresse_Plz", aIni.GetBestellparameterWolkrathLieferadressePlz());
        l.Add("Lieferadresse_Ort", aIni.GetBestellparameterWolkrathLieferadresseOrt());
        l.Add("Rechnungsadresse_Name", aIni.GetBestellparameterWolkrathRechnungsadresseName());
        l.Add("Rechnungsadresse_Strasse",
              aIni.GetBestellparameterWolkrathRechnungsadresseStrasse());
        l.Add("Rechnungsadresse_Plz", aIni.GetBestellparameterWolkrathRechnungsadressePlz());
        l.Add("Rechnungsadresse_Ort", aIni.GetBestellparameterWolkrathRechnungsadresseOrt());
        l.Add("Gutscheincodes", aIni.GetBestellparameterWolkrathGutscheincodes());
        l.Add("Rechnungsbetrag", aIni.GetBestellparameterWolkrathRechnungsbetrag());
        l.Add("RechnungsbetragAbzGutschrift",
              aIni.GetBestellparameterWolkrathRechnungsbetragAbzGutschrift());
        l.Add("Bestelldatum", aIni.GetBestellparameterBestelldatum());
        l.Add("Version", aIni.GetBestellparameterWolkrathVersion());
        l.Add("Kapitel", aIni.GetBestellparameterWolkrathKapitel());
        break;
    case PrintOrderSupplier::Nuvik:
        l.Add("Anzahl_Ausdrucke", aIni.GetBestellparameterNuvikAnzahlDerAusdrucke());
        l.Add("Rechnungsbetrag", aIni.GetBestellparameterNuvikRechnungsbetrag());
        l.Add("RechnungsbetragNetto", aIni.GetBestellparameterNuvikRechnungsbetragNetto());
        l.Add("RechnungsbetragPortoNetto",
              aIni.GetBestellparameterNuvikRechnungsbetragPortoNetto());
        l.Add("RechnungsbetragMwSt", aIni.GetBestellparameterNuvikRechnungsbetragMwSt());
        l.Add("ElvKontoinhaber", aIni.GetBestellparameterNuvikElvKontoinhaber());
        l.Add("ElvKontonummer", aIni.GetBestellparameterNuvikElvKontonummer());
        l.Add("ElvBankleitzahl", aIni.GetBestellparameterNuvikElvBankleitzahl());
        l.Add("ElvKreditinstitut", aIni.GetBestellparameterNuvikElvKreditinstitut());
        l.Add("Bestelldatum", aIni.GetBestellparameterBestelldatum());
        break;
    case PrintOrderSupplier::Sorbel:
        l.Add("Anzahl_Ausdrucke", aIni.GetBestellparameterSorbelAnzahlDerAusdrucke());
        l.Add("Rechnungsbetrag", aIni.GetBestellparameterSorbelRechnungsbetrag());
        l.Add("RechnungsbetragNetto", aIni.GetBestellparameterSorbelRechnungsbetragNetto());
        l.Add("RechnungsbetragMwSt", aIni.GetBestellparameterSorbelRechnungsbetragMwSt());
        l.Add("PDFBestellung", aIni.GetBestellparameterSorbelPDFBestellung());
        l.Add("Bestelldatum", aIni.GetBestellparameterBestelldatum());
        break;
    case PrintOrderSupplier::None:
        break;
    }
    return l.FLines;
}

// Every line, the last one included, ends in CRLF, and an empty list gives an empty array. The
// CP1252 encoding matches what ReadPrintOrderFromArchive decodes when no UTF-8 mark is present.
QByteArray PrintOrderFileBytes(const QStringList& aLines)
{
    QByteArray lBytes;
    for (const QString& lLine : aLines) {
        lBytes += StringToCp1252(lLine);
        lBytes += "\r\n";
    }
    return lBytes;
}

// Returns false, changing nothing, when no line has a non-blank "Lieferant". Otherwise the
// optician fields are always overwritten, and the supplier fields only when the supplier name
// matches exactly, ignoring case.
bool ReadPrintOrderLines(const QStringList& aLines, TVyn6ViewerIni& aIni)
{
    const QString lSupplier =
        ValueOf(aLines, QStringLiteral("Lieferant")).value_or(QString()).trimmed();
    if (lSupplier.isEmpty())
        return false;

    // The file carries one optician's data: a key it lacks stores the empty
    // text (a number 0), so nothing of an earlier optician stays beside it.
    auto lText = [&aLines](const char* aKey, const std::function<void(const QString&)>& aSet) {
        aSet(ValueOf(aLines, QLatin1String(aKey)).value_or(QString()));
    };
    auto lInt = [&aLines](const char* aKey, const std::function<void(int)>& aSet) {
        // The value is trimmed before conversion, so " 3 " gives 3. A missing key or non-numeric
        // text gives 0.
        aSet(StrToIntOrZero(ValueOf(aLines, QLatin1String(aKey)).value_or(QString()).trimmed()));
    };
    using I = TVyn6ViewerIni;
    // Turns a setter member pointer into a callable bound to aIni, so that each key maps to its
    // setter in one line.
    auto lSetText = [&aIni](void (I::*aSetter)(const QString&)) {
        return [&aIni, aSetter](const QString& aValue) { (aIni.*aSetter)(aValue); };
    };
    auto lSetInt = [&aIni](void (I::*aSetter)(int)) {
        return [&aIni, aSetter](int aValue) { (aIni.*aSetter)(aValue); };
    };

    // The optician fields are read first because the Wolkrath address fallbacks below copy from
    // them.
    lText("Kundennummer", lSetText(&I::SetOptiker_KdNr));
    lText("Name", lSetText(&I::SetOptiker_Name));
    lText("Strasse", lSetText(&I::SetOptiker_Strasse));
    lText("PLZ", lSetText(&I::SetOptiker_Plz));
    lText("Ort", lSetText(&I::SetOptiker_Ort));
    lText("Ansprechpartner", lSetText(&I::SetOptiker_Ansprechpartner));
    lText("Telefon", lSetText(&I::SetOptiker_Telefon));
    lText("Fax", lSetText(&I::SetOptiker_Fax));
    lText("E-Mail", lSetText(&I::SetOptiker_EMail));
    lText("UstId", lSetText(&I::SetOptiker_UstId));

    if (lSupplier.compare(QLatin1String("Tandrel"), Qt::CaseInsensitive) == 0) {
        lInt("Anzahl_Ausdrucke", lSetInt(&I::SetBestellparameterTandrelAnzahlDerAusdrucke));
        lText("Layout", lSetText(&I::SetBestellparameterTandrelLayout));
        lText("Bemerkung", lSetText(&I::SetBestellparameterTandrelBemerkung));
    }
    if (lSupplier.compare(QLatin1String("Wolkrath"), Qt::CaseInsensitive) == 0) {
        lInt("Anzahl_Ausdrucke", lSetInt(&I::SetBestellparameterWolkrathAnzahlDerAusdrucke));
        lText("Lieferadresse_Name", lSetText(&I::SetBestellparameterWolkrathLieferadresseName));
        lText("Lieferadresse_Strasse",
              lSetText(&I::SetBestellparameterWolkrathLieferadresseStrasse));
        lText("Lieferadresse_Plz", lSetText(&I::SetBestellparameterWolkrathLieferadressePlz));
        lText("Lieferadresse_Ort", lSetText(&I::SetBestellparameterWolkrathLieferadresseOrt));
        // When all four delivery fields come out empty, the delivery address falls back to the
        // optician's address just read. A single non-empty field keeps the others empty.
        if (aIni.GetBestellparameterWolkrathLieferadresseName().isEmpty()
            && aIni.GetBestellparameterWolkrathLieferadresseStrasse().isEmpty()
            && aIni.GetBestellparameterWolkrathLieferadressePlz().isEmpty()
            && aIni.GetBestellparameterWolkrathLieferadresseOrt().isEmpty()) {
            aIni.SetBestellparameterWolkrathLieferadresseName(aIni.GetOptiker_Name());
            aIni.SetBestellparameterWolkrathLieferadresseStrasse(aIni.GetOptiker_Strasse());
            aIni.SetBestellparameterWolkrathLieferadressePlz(aIni.GetOptiker_Plz());
            aIni.SetBestellparameterWolkrathLieferadresseOrt(aIni.GetOptiker_Ort());
        }
        lText("Rechnungsadresse_Name",
              lSetText(&I::SetBestellparameterWolkrathRechnungsadresseName));
        lText("Rechnungsadresse_Strasse",
              lSetText(&I::SetBestellparameterWolkrathRechnungsadresseStrasse));
        lText("Rechnungsadresse_Plz", lSetText(&I::SetBestellparameterWolkrathRechnungsadressePlz));
        lText("Rechnungsadresse_Ort", lSetText(&I::SetBestellparameterWolkrathRechnungsadresseOrt));
        // The same fallback applies to the billing address, checked separately from the delivery
        // address.
        if (aIni.GetBestellparameterWolkrathRechnungsadresseName().isEmpty()
            && aIni.GetBestellparameterWolkrathRechnungsadresseStrasse().isEmpty()
            && aIni.GetBestellparameterWolkrathRechnungsadressePlz().isEmpty()
            && aIni.GetBestellparameterWolkrathRechnungsadresseOrt().isEmpty()) {
            aIni.SetBestellparameterWolkrathRechnungsadresseName(aIni.GetOptiker_Name());
            aIni.SetBestellparameterWolkrathRechnungsadresseStrasse(aIni.GetOptiker_Strasse());
            aIni.SetBestellparameterWolkrathRechnungsadressePlz(aIni.GetOptiker_Plz());
            aIni.SetBestellparameterWolkrathRechnungsadresseOrt(aIni.GetOptiker_Ort());
        }
        lText("Gutscheincodes", lSetText(&I::SetBestellparameterWolkrathGutscheincodes));
        lText("Rechnungsbetrag", lSetText(&I::SetBestellparameterWolkrathRechnungsbetrag));
        lText("RechnungsbetragAbzGutschrift",
              lSetText(&I::SetBestellparameterWolkrathRechnungsbetragAbzGutschrift));
        lInt("Kapitel", lSetInt(&I::SetBestellparameterWolkrathKapitel));
    }
    if (lSupplier.compare(QLatin1String("NUVIK"), Qt::CaseInsensitive) == 0) {
        lInt("Anzahl_Ausdrucke", lSetInt(&I::SetBestellparameterNuvikAnzahlDerAusdrucke));
        lText("Rechnungsbetrag", lSetText(&I::SetBestellparameterNuvikRechnungsbetrag));
    }
    // The order date is read for every supplier. A missing key clears it.
    lText("Bestelldatum", lSetText(&I::SetBestellparameterBestelldatum));
    return true;
}

namespace {

// Reads the order file of the open archive into the settings.
bool ReadPrintOrderFromArchive(TZipFile& aZip, TVyn6ViewerIni& aIni)
{
    // An archive without the member returns false and leaves the settings unchanged.
    const int lIndex = aZip.IndexOf(kMember);
    if (lIndex < 0)
        return false;
    const QByteArray lBytes = aZip.Read(lIndex);
    aZip.Discard();
    // A byte-order mark (not written by this program) is skipped.
    QString lText = lBytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(lBytes.mid(3))
                                                      : Cp1252ToString(lBytes);
    // Normalises CRLF first and then lone CRs, so all three line-ending styles split the same way.
    // SkipEmptyParts drops blank lines.
    lText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return ReadPrintOrderLines(lText.split(QLatin1Char('\n'), Qt::SkipEmptyParts), aIni);
}

} // namespace

bool ReadPrintOrderFromZip(const QString& aZipFile, TVyn6ViewerIni& aIni)
{
    TZipFile lZip;
    lZip.Open(aZipFile, TZipMode::zmRead);
    return ReadPrintOrderFromArchive(lZip, aIni);
}

bool ReadPrintOrderFromZipData(const QByteArray& aZipBytes, TVyn6ViewerIni& aIni)
{
    // QBuffer needs a non-const QByteArray, hence the copy. lStream is declared before lZip, so it
    // is destroyed after the archive that reads from it.
    QByteArray lBytes = aZipBytes;
    QBuffer lStream(&lBytes);
    lStream.open(QIODevice::ReadOnly);
    TZipFile lZip;
    lZip.Open(&lStream, TZipMode::zmRead);
    return ReadPrintOrderFromArchive(lZip, aIni);
}
