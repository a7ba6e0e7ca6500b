// Fuzz target of the order file read-back: any bytes as "printorder.dat" of
// an order ZIP must read into the settings or be passed over, never crash.
//
// The settings start from a file in which every value the reader may write
// (and a few it must not) holds a value of its own. Checked on the way:
//  - a file without a supplier line changes nothing: the settings file stays
//    byte for byte;
//  - every value the file carries for a key the reader reads (for the
//    supplier it names) reads back from the settings as the settings store
//    that value (a number as its integer); a key the file lacks keeps its
//    setting, and no other setting changes (the delivery and invoice
//    addresses of Wolkrath excepted, which take the optician's address when
//    all four of their values come out empty);
//  - the order file written from the settings so read, for the edition the
//    file names, reads into settings of the same start to the same order
//    file.
#include "fuzz_check.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "platform/cp1252.h"
#include "platform/ini_file.h"
#include "services/print_orders/print_order_file.h"
#include "settings/viewer_ini.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

const QString kSection = QStringLiteral("Optiker");

enum class Kind { Text, Int };

struct Key {
    const char* Order; // the key in the order file
    const char* Ini;   // the key in section "Optiker" of the settings file
    Kind Type;
};

// What the reader reads for every supplier (the order date last).
const Key kCustomer[] = {
    {"Kundennummer", "KdNr", Kind::Text},
    {"Name", "Name", Kind::Text},
    {"Strasse", "Strasse", Kind::Text},
    {"PLZ", "PLZ", Kind::Text},
    {"Ort", "Ort", Kind::Text},
    {"Ansprechpartner", "Ansprechpartner", Kind::Text},
    {"Telefon", "Telefon", Kind::Text},
    {"Fax", "Fax", Kind::Text},
    {"E-Mail", "EMail", Kind::Text},
    {"UstId", "UstId", Kind::Text},
    {"Bestelldatum", "BestellparameterBestelldatum", Kind::Text},
};
const Key kTandrel[] = {
    {"Anzahl_Ausdrucke", "BestellparameterAnzahlDerAusdrucke", Kind::Int},
    {"Layout", "BestellparameterLayout", Kind::Text},
    {"Bemerkung", "BestellparameterBemerkung", Kind::Text},
};
const Key kWolkrath[] = {
    {"Anzahl_Ausdrucke", "BestellparameterWolkrathAnzahlDerAusdrucke", Kind::Int},
    {"Lieferadresse_Name", "BestellparameterWolkrathLieferadresseName", Kind::Text},
    {"Lieferadresse_Strasse", "BestellparameterWolkrathLieferadresseStrasse", Kind::Text},
    {"Lieferadresse_Plz", "BestellparameterWolkrathLieferadressePlz", Kind::Text},
    {"Lieferadresse_Ort", "BestellparameterWolkrathLieferadresseOrt", Kind::Text},
    {"Rechnungsadresse_Name", "BestellparameterWolkrathRechnungsadresseName", Kind::Text},
    {"Rechnungsadresse_Strasse", "BestellparameterWolkrathRechnungsadresseStrasse", Kind::Text},
    {"Rechnungsadresse_Plz", "BestellparameterWolkrathRechnungsadressePlz", Kind::Text},
    {"Rechnungsadresse_Ort", "BestellparameterWolkrathRechnungsadresseOrt", Kind::Text},
    {"Gutscheincodes", "BestellparameterWolkrathGutscheincodes", Kind::Text},
    {"Rechnungsbetrag", "BestellparameterWolkrathRechnungsbetrag", Kind::Text},
    {"RechnungsbetragAbzGutschrift", "BestellparameterWolkrathRechnungsbetragAbzGutschrift",
     Kind::Text},
    {"Kapitel", "BestellparameterWolkrathKapitel", Kind::Int},
};
const Key kNuvik[] = {
    {"Anzahl_Ausdrucke", "BestellparameterNuvikAnzahlDerAusdrucke", Kind::Int},
    {"Rechnungsbetrag", "BestellparameterNuvikRechnungsbetrag", Kind::Text},
};

// The folder of the settings; in memory where the system has one.
QString TempRoot()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                     : QDir::tempPath();
}

// The settings every input starts from: each value of its own, for every
// edition, and values of other sections.
void FillStart(TVyn6ViewerIni& aIni)
{
    int n = 0;
    auto text = [&n](const char* aWhat) {
        return QStringLiteral("vorher %1 %2").arg(aWhat).arg(++n);
    };
    aIni.SetOptiker_KdNr(text("KdNr"));
    aIni.SetOptiker_Name(text("Name"));
    aIni.SetOptiker_Strasse(text("Strasse"));
    aIni.SetOptiker_Plz(text("PLZ"));
    aIni.SetOptiker_Ort(text("Ort"));
    aIni.SetOptiker_Ansprechpartner(text("Ansprechpartner"));
    aIni.SetOptiker_Telefon(text("Telefon"));
    aIni.SetOptiker_Fax(text("Fax"));
    aIni.SetOptiker_EMail(text("EMail"));
    aIni.SetOptiker_UstId(text("UstId"));
    aIni.SetBestellparameterBestelldatum(text("Datum"));
    aIni.SetBestellparameterTandrelAnzahlDerAusdrucke(3);
    aIni.SetBestellparameterTandrelLayout(text("Layout"));
    aIni.SetBestellparameterTandrelBemerkung(text("Bemerkung"));
    aIni.SetBestellparameterTandrelNurNeuePreisseitenLiefern(true);
    aIni.SetBestellparameterWolkrathAnzahlDerAusdrucke(4);
    aIni.SetBestellparameterWolkrathLieferadresseName(text("LName"));
    aIni.SetBestellparameterWolkrathLieferadresseStrasse(text("LStrasse"));
    aIni.SetBestellparameterWolkrathLieferadressePlz(text("LPlz"));
    aIni.SetBestellparameterWolkrathLieferadresseOrt(text("LOrt"));
    aIni.SetBestellparameterWolkrathRechnungsadresseName(text("RName"));
    aIni.SetBestellparameterWolkrathRechnungsadresseStrasse(text("RStrasse"));
    aIni.SetBestellparameterWolkrathRechnungsadressePlz(text("RPlz"));
    aIni.SetBestellparameterWolkrathRechnungsadresseOrt(text("ROrt"));
    aIni.SetBestellparameterWolkrathGutscheincodes(text("Codes"));
    aIni.SetBestellparameterWolkrathRechnungsbetrag(text("WBetrag"));
    aIni.SetBestellparameterWolkrathRechnungsbetragAbzGutschrift(text("WAbz"));
    aIni.SetBestellparameterWolkrathVersion(text("Version"));
    aIni.SetBestellparameterWolkrathKapitel(2);
    aIni.SetBestellparameterNuvikAnzahlDerAusdrucke(5);
    aIni.SetBestellparameterNuvikRechnungsbetrag(text("NBetrag"));
    aIni.SetBestellparameterNuvikRechnungsbetragNetto(text("NNetto"));
    aIni.SetBestellparameterNuvikElvKontonummer(text("Konto"));
    aIni.SetBestellparameterSorbelAnzahlDerAusdrucke(6);
    aIni.SetBestellparameterSorbelRechnungsbetrag(text("SBetrag"));
    aIni.SetBestellparameterSorbelPDFBestellung(1);
    aIni.SetVorgabe_Sprache(1);
}

QByteArray FileBytes(const QString& aFile)
{
    QFile f(aFile);
    CHECK(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void WriteBytes(const QString& aFile, const QByteArray& aBytes)
{
    QFile f(aFile);
    CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    CHECK(f.write(aBytes) == aBytes.size());
}

void WriteZip(const QString& aZip, const QByteArray& aMember)
{
    QFile::remove(aZip);
    TZipFile zip;
    zip.Open(aZip, TZipMode::zmWrite);
    zip.Add(QByteArray("Version  6.10.3\r\n"), QStringLiteral("head.dat"));
    zip.Add(aMember, QStringLiteral("printorder.dat"));
    zip.Close();
}

// The lines of the member as the order file defines them: Windows-1252 (or
// UTF-8 after a byte-order mark), lines ended by CR, LF or CR LF.
QStringList Lines(const QByteArray& aMember)
{
    QString text = aMember.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(aMember.mid(3))
                                                      : Cp1252ToString(aMember);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// The value of the first line whose name (before the first "=", blanks
// around it not counted) is aKey without regard to case.
std::optional<QString> ValueOf(const QStringList& aLines, const QString& aKey)
{
    for (const QString& line : aLines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(aKey, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

// How the settings file stores a text: what a write of it into a file of
// the settings' kind reads back as; nothing when the file refuses it.
std::optional<QString> Stored(const QString& aScratch, const QString& aValue)
{
    QFile::remove(aScratch);
    if (!IniWriteValue(aScratch, QStringLiteral("S"), QStringLiteral("K"), aValue))
        return std::nullopt;
    return IniReadValue(aScratch, QStringLiteral("S"), QStringLiteral("K"), QString());
}

QString Show(const QString& aText)
{
    return QString::fromLatin1(aText.toUtf8().toPercentEncoding(" "));
}

QHash<QString, QString> OwnValues(const QString& aIniFile)
{
    QHash<QString, QString> values;
    for (const auto& [key, value] : IniSectionKeys(aIniFile, kSection))
        if (!values.contains(key.toCaseFolded()))
            values.insert(key.toCaseFolded(), value);
    return values;
}

struct Folder {
    QString IniDir;
    QString Ini;
    QString Zip;
    QString Scratch;
};

Folder MakeFolder(const QTemporaryDir& aRoot, const QString& aName)
{
    Folder f;
    f.IniDir = aRoot.filePath(aName);
    CHECK(QDir().mkpath(f.IniDir));
    f.Ini = QDir(f.IniDir).filePath(QStringLiteral("Vyn6Viewer.Ini"));
    f.Zip = aRoot.filePath(aName + QStringLiteral(".zip"));
    f.Scratch = aRoot.filePath(aName + QStringLiteral("-scratch.ini"));
    return f;
}

// Reads the member into settings made from aStart; false when it raised.
bool ReadInto(const Folder& aFolder, const QByteArray& aStart, const QByteArray& aMember,
              bool& aResult)
{
    WriteBytes(aFolder.Ini, aStart);
    WriteZip(aFolder.Zip, aMember);
    TVyn6ViewerIni ini(aFolder.IniDir);
    ini.SetWriteErrorReport([](const QString&) {}); // a refused value: checked below
    try {
        aResult = ReadPrintOrderFromZip(aFolder.Zip, ini);
    } catch (const Exception& e) {
        std::fprintf(stderr, "raised: %s\n", qPrintable(e.Message()));
        return false;
    }
    return true;
}

void SetEdition(TVyn6ViewerIni& aIni, PrintOrderSupplier aSupplier)
{
    switch (aSupplier) {
    case PrintOrderSupplier::Tandrel:
        aIni.SetIsTandrelDePreisliste(true);
        break;
    case PrintOrderSupplier::Wolkrath:
        aIni.SetIsWolkrathPreisliste(true);
        break;
    case PrintOrderSupplier::Nuvik:
        aIni.SetIsNuvikPreisliste(true);
        break;
    case PrintOrderSupplier::Sorbel:
    case PrintOrderSupplier::None:
        aIni.SetIsSorbelPreisliste(true);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    static QTemporaryDir root(TempRoot() + QStringLiteral("/print_order_fuzz-XXXXXX"));
    CHECK(root.isValid());
    static const Folder first = MakeFolder(root, QStringLiteral("first"));
    static const Folder second = MakeFolder(root, QStringLiteral("second"));
    static const QByteArray start = [] {
        const Folder f = MakeFolder(root, QStringLiteral("start"));
        TVyn6ViewerIni ini(f.IniDir);
        FillStart(ini);
        CHECK(ini.WriteFailures() == 0);
        return FileBytes(f.Ini);
    }();
    static const QHash<QString, QString> startValues = [] {
        WriteBytes(first.Ini, start);
        return OwnValues(first.Ini);
    }();

    const QByteArray member(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    bool named = false;
    CHECK(ReadInto(first, start, member, named));

    const QStringList lines = Lines(member);
    const QString supplier =
        ValueOf(lines, QStringLiteral("Lieferant")).value_or(QString()).trimmed();
    CHECK(named == !supplier.isEmpty());
    if (!named) {
        CHECK(FileBytes(first.Ini) == start);
        return 0;
    }

    // The values the reader writes, by their key in the settings file.
    QList<const Key*> read;
    for (const Key& k : kCustomer)
        read.append(&k);
    PrintOrderSupplier edition = PrintOrderSupplier::Sorbel;
    auto is = [&supplier](const char* aName) {
        return supplier.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
    };
    if (is("Tandrel")) {
        edition = PrintOrderSupplier::Tandrel;
        for (const Key& k : kTandrel)
            read.append(&k);
    } else if (is("Wolkrath")) {
        edition = PrintOrderSupplier::Wolkrath;
        for (const Key& k : kWolkrath)
            read.append(&k);
    } else if (is("NUVIK")) {
        edition = PrintOrderSupplier::Nuvik;
        for (const Key& k : kNuvik)
            read.append(&k);
    }
    QHash<QString, QString> expected = startValues;
    for (const Key* k : read) {
        // A key the file lacks stores the empty text (0 for a number).
        const auto value = std::optional<QString>(
            ValueOf(lines, QLatin1String(k->Order)).value_or(QString()));
        const QString iniKey = QString::fromLatin1(k->Ini).toCaseFolded();
        if (k->Type == Kind::Int) {
            expected[iniKey] = QString::number(StrToIntOrZero(value->trimmed()));
        } else if (const auto stored = Stored(first.Scratch, *value)) {
            expected[iniKey] = *stored;
        }
    }
    if (edition == PrintOrderSupplier::Wolkrath) {
        for (const char* kind : {"Liefer", "Rechnungs"}) {
            const QString prefix =
                QStringLiteral("BestellparameterWolkrath%1adresse").arg(QLatin1String(kind));
            const QStringList parts{QStringLiteral("Name"), QStringLiteral("Strasse"),
                                    QStringLiteral("Plz"), QStringLiteral("Ort")};
            const QStringList own{QStringLiteral("Name"), QStringLiteral("Strasse"),
                                  QStringLiteral("PLZ"), QStringLiteral("Ort")};
            bool empty = true;
            for (const QString& part : parts)
                empty = empty && expected.value((prefix + part).toCaseFolded()).isEmpty();
            if (empty)
                for (qsizetype i = 0; i < parts.size(); ++i)
                    expected[(prefix + parts[i]).toCaseFolded()] =
                        expected.value(own[i].toCaseFolded());
        }
    }
    const QHash<QString, QString> now = OwnValues(first.Ini);
    if (now != expected) {
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (now.value(it.key(), QStringLiteral("<none>")) != it.value())
                std::fprintf(stderr, "%s: expected \"%s\", read \"%s\"\n", qPrintable(it.key()),
                             qPrintable(Show(it.value())),
                             qPrintable(Show(now.value(it.key(), QStringLiteral("<none>")))));
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!expected.contains(it.key()))
                std::fprintf(stderr, "%s: new\n", qPrintable(it.key()));
    }
    CHECK(now == expected);
    CHECK(IniReadValue(first.Ini, QStringLiteral("Vorgabe"), QStringLiteral("Sprache"), QString())
          == QStringLiteral("1"));

    // The order file written from these settings reads back to itself.
    TVyn6ViewerIni readBack(first.IniDir);
    SetEdition(readBack, edition);
    const QStringList written = BuildPrintOrderFile(readBack);
    CHECK(!written.isEmpty());
    bool namedAgain = false;
    CHECK(ReadInto(second, start, PrintOrderFileBytes(written), namedAgain));
    CHECK(namedAgain);
    TVyn6ViewerIni again(second.IniDir);
    SetEdition(again, edition);
    const QStringList rewritten = BuildPrintOrderFile(again);
    if (rewritten != written)
        for (qsizetype i = 0; i < written.size(); ++i)
            if (written[i] != rewritten.value(i))
                std::fprintf(stderr, "written \"%s\", read back as \"%s\"\n",
                             qPrintable(Show(written[i])), qPrintable(Show(rewritten.value(i))));
    CHECK(rewritten == written);
    return 0;
}
