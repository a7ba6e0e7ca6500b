// rm2gen: writes a generated RM2 container.
//
//   rm2gen --lenses 1000 --coatings 300 --colours 200 --rules 5000
//          --version 6.10.3 --seed 7 --out /tmp/test.zip
//
// Without --out the container is written into the current folder under its
// RM2 file name (code-subcode-language-country-date-version.zip).
#include "base/exceptions.h"
#include "rm2_generator/rm2_generator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Parses option aName as an int. It clears aOk when the text is not a number or is negative and
// never sets it back to true, so one flag gathers the failures of several calls. The value is
// returned even when it is invalid.
int ToCount(const QCommandLineParser& aParser, const QString& aName, bool& aOk)
{
    bool ok = false;
    // QString::toInt yields 0 when the text is not a number, so a failed count reads as 0 until
    // the flag is checked.
    const int v = aParser.value(aName).toInt(&ok);
    if (!ok || v < 0)
        aOk = false;
    return v;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"rm2gen"_s);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // A default-constructed options object provides each option's default value. An option left
    // off the command line therefore yields the generator's own default, and --help shows that
    // same value.
    const Rm2GeneratorOptions defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Schreibt einen erzeugten RM2-Container (Testdaten)."_s);
    parser.addHelpOption();
    parser.addOptions({
        {u"lenses"_s, u"Anzahl Gläser"_s, u"n"_s, QString::number(defaults.Lenses)},
        {u"coatings"_s, u"Anzahl Beschichtungen"_s, u"n"_s, QString::number(defaults.Coatings)},
        {u"colours"_s, u"Anzahl Farben"_s, u"n"_s, QString::number(defaults.Colours)},
        {u"rules"_s, u"Anzahl Kombinationsregeln"_s, u"n"_s,
         QString::number(defaults.CombinationRules)},
        {u"version"_s, u"RM2-Version: 6.9.6, 6.10.1, 6.10.2 oder 6.10.3"_s, u"text"_s,
         Vyn6Rm2VersionStr(defaults.Version)},
        {u"seed"_s, u"Startwert"_s, u"n"_s, QString::number(defaults.Seed)},
        {u"code"_s, u"Hersteller-Code"_s, u"text"_s, defaults.HerstellerCode},
        {u"subcode"_s, u"Hersteller-Sub-Code"_s, u"text"_s, defaults.HerstellerSubCode},
        {u"country"_s, u"Land"_s, u"text"_s, defaults.Land},
        {u"language"_s, u"Sprache"_s, u"text"_s, defaults.Sprachversion},
        {u"valid-from"_s, u"gültig ab (yyyy-mm-dd)"_s, u"date"_s,
         defaults.GueltigAb.toString(Qt::ISODate)},
        {u"cylinder-plus"_s, u"Preisgruppen für Pluszylinder"_s},
        {u"no-decimals"_s, u"Preise ohne Nachkommastellen"_s},
        {u"out"_s, u"Zieldatei"_s, u"file"_s},
    });
    // QCommandLineParser::process ends the program after printing help or when it meets an unknown
    // option or a missing value.
    parser.process(app);

    Rm2GeneratorOptions o;
    bool ok = true;
    o.Lenses = ToCount(parser, u"lenses"_s, ok);
    o.Coatings = ToCount(parser, u"coatings"_s, ok);
    o.Colours = ToCount(parser, u"colours"_s, ok);
    o.CombinationRules = ToCount(parser, u"rules"_s, ok);
    o.Seed = parser.value(u"seed"_s).toULongLong(&ok);
    bool versionOk = false;
    // Compares the given text with the name of every known version. versionOk becomes true only on
    // an exact match, so a version text the generator does not know is rejected below.
    for (int v = 0; v < kRm2VersionCount; ++v)
        if (Vyn6Rm2VersionStr(TVyn6Rm2Version(v)) == parser.value(u"version"_s)) {
            o.Version = TVyn6Rm2Version(v);
            versionOk = true;
        }
    o.HerstellerCode = parser.value(u"code"_s);
    o.HerstellerSubCode = parser.value(u"subcode"_s);
    o.Land = parser.value(u"country"_s);
    o.Sprachversion = parser.value(u"language"_s);
    // A text that is not an ISO date gives an invalid QDate. It is not checked here:
    // Rm2GenerateRecord rejects it, and the catch block below turns that into exit code 1.
    o.GueltigAb = QDate::fromString(parser.value(u"valid-from"_s), Qt::ISODate);
    o.PreisdefinitionCylinderPlus = parser.isSet(u"cylinder-plus"_s);
    o.PriceFieldDecimals = parser.isSet(u"no-decimals"_s) ? pfdNoDeceimals : pfdTwoDecimals;
    // Exit codes: 2 for a bad count, seed or version, 1 when generating or writing fails, 0 on
    // success.
    if (!ok || !versionOk) {
        err << u"rm2gen: ungültige Angabe (Anzahlen, Startwert oder Version)"_s << Qt::endl;
        return 2;
    }
    // The default name is taken only after every option is read, because it is built from code,
    // sub-code, language, country, date and version.
    const QString fileName = parser.isSet(u"out"_s) ? parser.value(u"out"_s) : o.FileName();
    try {
        const Rm2GeneratedRecord record = Rm2GenerateRecord(o);
        Rm2WriteContainer(record, fileName);
        qint64 priceLines = 0;
        for (const Rm2GeneratedLens& l : record.Lenses)
            priceLines += qint64(l.PriceUnits.size() / 5);
        // The byte count is read back from the file that was just written.
        out << fileName << u": "_s << record.Lenses.size() << u" Gläser, "_s << priceLines
            << u" Glaspreiszeilen, "_s << record.OptionsLineCount() << u" Beschichtungen, "_s
            << record.ColourCount() << u" Farben, "_s << record.Rules.size()
            << u" Kombinationsregeln, "_s << QFileInfo(fileName).size() << u" Bytes"_s << Qt::endl;
    } catch (const Exception& e) {
        err << u"rm2gen: "_s << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}
