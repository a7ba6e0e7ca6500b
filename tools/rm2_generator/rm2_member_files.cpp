// Hand-made member folders and the line check of member texts.
#include "rm2_generator/rm2_generator.h"

#include "base/exceptions.h"
#include "base/zip_archive.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Only regular files, sorted by name; a missing folder raises EInOutError, while an empty folder
// gives an empty list and so an empty archive or map.
QStringList MemberFiles(const QString& aFolder)
{
    const QDir dir(aFolder);
    if (!dir.exists())
        throw EInOutError(u"Verzeichnis nicht gefunden: "_s + aFolder);
    return dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Raises EInOutError when the file cannot be opened; otherwise returns all of its bytes unchanged.
QByteArray ReadFile(const QString& aFileName)
{
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(u"Datei kann nicht gelesen werden: "_s + aFileName);
    return f.readAll();
}

// The lines of the member (looked up ignoring case, with its fallback name).
QStringList LinesOf(const Rm2MemberLines& aMembers, TRm2Member aMember)
{
    // When two names map to the same member, the first key in the map's order wins; a member that
    // is absent gives an empty list, so its check sees no lines.
    for (auto it = aMembers.constBegin(); it != aMembers.constEnd(); ++it) {
        TRm2Member m;
        if (Rm2MemberFromName(it.key(), m) && m == aMember)
            return it.value();
    }
    return {};
}

// Reports the diameter columns of the layout that the diameter parser refuses.
template <class R>
void CheckDiameters(const QString& aMember, const QStringList& aLines, const Rm2Layout<R>& aLayout,
                    QList<Rm2LineIssue>& aIssues)
{
    // Line numbers in the issues count from 1; lines that rm2::LineProblem rejects are skipped
    // here.
    for (int i = 0; i < aLines.size(); ++i) {
        const QString& line = aLines.at(i);
        if (!rm2::LineProblem(line, aLayout.KeyEnd).isEmpty())
            continue;  // already reported as no record
        for (const Rm2Field<R>& f : aLayout.Fields) {
            if (f.Kind != Rm2FieldKind::Diameter)
                continue;
            const QString text = rm2::FieldText(line, f.Column, f.Width);
            try {
                Tvyn6Durchmesser::CreateFromRm2Str(text);
            } catch (const Exception& e) {
                // The columns are reported inclusively, e.g. Column 10 with Width 5 gives "10-14".
                aIssues.append({{aMember, i + 1},
                                QStringLiteral("ungültiger Durchmesser \"%1\" in den Spalten %2-%3: %4")
                                    .arg(text)
                                    .arg(f.Column)
                                    .arg(f.Column + f.Width - 1)
                                    .arg(e.Message()),
                                line});
                // At most one diameter issue per line, even when several diameter columns fail.
                break;
            }
        }
    }
}

template <class R, class TParse>
void Check(const QString& aMember, const QStringList& aLines, const Rm2Layout<R>& aLayout,
           TParse aParse, QList<Rm2LineIssue>& aIssues, bool aDiameters = false)
{
    // Diameter issues are appended after all parse issues of the member, so within one member the
    // issues are not in line order.
    Rm2ParseMemberLines(aMember, aLines, aLayout, aParse, aIssues);
    if (aDiameters)
        CheckDiameters(aMember, aLines, aLayout, aIssues);
}

} // namespace

void Rm2ZipMemberFolder(const QString& aFolder, const QString& aZipFileName,
                        const QDateTime& aModified)
{
    // The file list is taken before the archive is opened, so a missing folder raises before
    // anything is written; every entry keeps its file name and gets aModified as its time.
    const QStringList files = MemberFiles(aFolder);
    const QDir dir(aFolder);
    Rm2WriteZip(aZipFileName, [&](TZipFile& aZip) {
        for (const QString& name : files)
            aZip.Add(ReadFile(dir.filePath(name)), name, aModified);
    });
}

// Keys are the file names exactly as found; LinesOf later maps them to members through
// Rm2MemberFromName.
Rm2MemberLines Rm2ReadMemberFolder(const QString& aFolder)
{
    Rm2MemberLines result;
    const QDir dir(aFolder);
    for (const QString& name : MemberFiles(aFolder))
        result.insert(name, Rm2MemberBytesToLines(ReadFile(dir.filePath(name))));
    return result;
}

QList<Rm2LineIssue> Rm2CheckMemberLines(const Rm2MemberLines& aMembers)
{
    QList<Rm2LineIssue> issues;
    TRm2DataHead head;
    // The head is read first because LensPrice and OptionsPrice parse with its price decimals and
    // file version; the head's own lines are not checked.
    head.LoadFromStrings(LinesOf(aMembers, TRm2Member::HeadDat));
    const Tvyn6PricefieldDecimals decimals = head.PriceFieldDecimals;
    const int fileVersion = head.FileVersionNumber();
    // Issues come out grouped by member in this field order; names that map to no member are never
    // looked at.
    for (const TRm2Member m : Rm2MembersInFieldOrder()) {
        const QString name = Rm2MemberName(m);
        const QStringList lines = LinesOf(aMembers, m);
        switch (m) {
        case TRm2Member::LensTypeDat:
            Check(name, lines, TRm2DataLensType::Layout(),
                  [](TRm2DataLensType& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::LensRangeDat:
            // Only LensRange, BaseCurve, LensGeo and LensPrice also get the diameter check.
            Check(name, lines, TRm2DataLensRange::Layout(),
                  [](TRm2DataLensRange& r, const QString& l) { r.SetFromLine(l); }, issues, true);
            break;
        case TRm2Member::BaseCurveDat:
            Check(name, lines, TRm2DataBaseCurve::Layout(),
                  [](TRm2DataBaseCurve& r, const QString& l) { r.SetFromLine(l); }, issues, true);
            break;
        case TRm2Member::LensGeoDat:
            Check(name, lines, TRm2DataLensGeo::Layout(),
                  [](TRm2DataLensGeo& r, const QString& l) { r.SetFromLine(l); }, issues, true);
            break;
        case TRm2Member::LensPriceDat:
            Check(name, lines,
                  fileVersion > 6008999 ? TRm2DataLensPrice::Layout()
                                        : TRm2DataLensPrice::LayoutBefore690(),
                  [&](TRm2DataLensPrice& r, const QString& l) {
                      r.SetFromLine(l, decimals, fileVersion);
                  },
                  issues, true);
            break;
        case TRm2Member::OptionsDat:
            Check(name, lines, TRm2DataOptions::Layout(),
                  [](TRm2DataOptions& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::OptionsColorDat:
            Check(name, lines, TRm2DataoptionsColor::Layout(),
                  [](TRm2DataoptionsColor& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::OptionsPriceDat:
            Check(name, lines, TRm2DataoptionsPrice::Layout(),
                  [&](TRm2DataoptionsPrice& r, const QString& l) { r.SetFromLine(l, decimals); },
                  issues);
            break;
        case TRm2Member::CombinationDat:
            Check(name, lines, TRm2DataCombination::Layout(),
                  [](TRm2DataCombination& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::InformationDat:
            Check(name, lines, TRm2DataInformation::Layout(),
                  [](TRm2DataInformation& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::OrderOptionsDat:
            Check(name, lines, TRm2DataOrderOptions::Layout(),
                  [](TRm2DataOrderOptions& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::ProductgroupDat:
            Check(name, lines, TRm2DataProductgroup::Layout(),
                  [](TRm2DataProductgroup& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::CodeSubstDat:
            Check(name, lines, TRm2DataCodeSubst::Layout(),
                  [](TRm2DataCodeSubst& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::OrderOptionsNamesDat:
            Check(name, lines, TRm2DataOrderOptionsNames::Layout(),
                  [](TRm2DataOrderOptionsNames& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::OrderOptionsRangeDat:
            Check(name, lines, TRm2DataOrderOptionsRange::Layout(),
                  [](TRm2DataOrderOptionsRange& r, const QString& l) { r.SetFromLine(l); }, issues);
            break;
        case TRm2Member::HeadDat:
        case TRm2Member::pricelistChangesDat: break;  // no fixed columns
        }
    }
    return issues;
}
