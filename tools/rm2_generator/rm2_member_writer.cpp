// Turns a generated record into the member lines of its version, and writes
// them into memory, into bytes and into a ZIP container.
#include "rm2_generator/rm2_generator.h"

#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "platform/cp1252.h"
#include "rm2_generator/rm2_line_order.h"

using namespace Qt::StringLiterals;

namespace {

// Deflate level of generated containers: zlib's usual default, several times
// faster than the strongest level at nearly the same size.
constexpr int kCompressionLevel = 6;

// Hands lines on and makes sure a sorted member comes out strictly ascending
// (which also means free of duplicates).
class OrderedOutput {
public:
    OrderedOutput(TRm2Member aMember, const std::function<void(const QString&)>& aLine)
        : FMember(aMember), FLine(aLine), FSorted(Rm2MemberIsSorted(aMember))
    {
    }

    void Add(const QString& aLine)
    {
        // The first line is never compared. A comparison result of zero also raises, so an exact
        // duplicate is rejected. For example, "A" followed by "A" raises with line number 2, since
        // the count is shown 1-based as FCount + 1.
        if (FSorted && FCount > 0 && Rm2CompareLines(FLast, aLine) >= 0)
            RaiseKvException(u"Rm2WriteMemberLines"_s,
                             Rm2MemberName(FMember) + u": Zeile "_s + QString::number(FCount + 1)
                                 + u" steht nicht aufsteigend nach der vorigen"_s);
        // FLast and FCount change only after the check passes, and FLine is called last, so a
        // rejected line never reaches the caller's callback.
        FLast = aLine;
        ++FCount;
        FLine(aLine);
    }
    // Lines of one part in any order: sorted, duplicates dropped, then added.
    void AddChunk(QStringList& aLines)
    {
        // After sorting, each line still goes through Add. A sorted member therefore also needs
        // every chunk to start above the last line of the chunk before it, not just to be ordered
        // within itself.
        Rm2SortUniqueLines(aLines);
        for (const QString& line : aLines)
            Add(line);
        // Cleared so the caller can refill the same list for the next part.
        aLines.clear();
    }

private:
    TRm2Member FMember;
    // Only a reference to the caller's function is kept, so the object must not outlive that
    // function.
    const std::function<void(const QString&)>& FLine;
    bool FSorted;
    QString FLast;
    int FCount = 0;
};

// Lines are gathered and flushed one lens at a time. For a sorted member, the order of
// aRecord.Lenses must therefore already match line order, because lines of a later lens are
// checked against the last line of the earlier one.
void WriteLensMember(const Rm2GeneratedRecord& aRecord, TRm2Member aMember, OrderedOutput& aOut)
{
    const TVyn6Rm2Version v = aRecord.Options.Version;
    const Rm2PreisfelderInUse inUse = aRecord.Head.PreisfelderInUse();
    const Tvyn6PricefieldDecimals decimals = aRecord.Head.PriceFieldDecimals;
    QStringList chunk;
    for (const Rm2GeneratedLens& lens : aRecord.Lenses) {
        switch (aMember) {
        case TRm2Member::LensTypeDat: chunk.append(vynxRm2LensTypeLine(v, lens.Type)); break;
        case TRm2Member::LensRangeDat:
            for (const TRm2DataLensRange& r : lens.Ranges)
                chunk.append(vynxRm2LensRangeLine(v, r));
            break;
        case TRm2Member::BaseCurveDat:
            for (const TRm2DataBaseCurve& b : lens.BaseCurves)
                chunk.append(vynxRm2BaseCurveLine(v, b));
            break;
        case TRm2Member::LensGeoDat:
            for (const TRm2DataLensGeo& g : lens.Geometries)
                chunk.append(vynxRm2LensGeoLine(v, lens.Type.EinMehrstaerken, g));
            break;
        case TRm2Member::LensPriceDat: {
            // In line order: diameter, sphere group, cylinder group, delivery range.
            TRm2DataLensPrice p;
            // The code is set once per lens. The other fields are overwritten for each cell, so no
            // value carries over from a previous cell.
            p.EDVCode = lens.Code();
            // One line is written per combination. For example, 2 diameters, 3 sphere groups, 1
            // cylinder group and 2 ranges give 12 lines, and any empty list gives none. These
            // lines skip the chunk and are not re-sorted, so the loop nesting itself must produce
            // ascending order.
            for (int d = 0; d < lens.Diameters.size(); ++d)
                for (int s = 0; s < lens.SphGroups.size(); ++s)
                    for (int c = 0; c < lens.CylGroups.size(); ++c)
                        for (int l = 0; l < lens.LieferbereichIndexe.size(); ++l) {
                            p.dm = lens.Diameters.at(d);
                            p.SphGruppe = lens.SphGroups.at(s);
                            p.CylGruppe = lens.CylGroups.at(c);
                            p.LieferbereichIndex = lens.LieferbereichIndexe.at(l);
                            // CellUnits takes its indices as range, diameter, sphere, cylinder,
                            // which is not the order in which the loops nest.
                            const std::array<qint32, 5> units = lens.CellUnits(l, d, s, c);
                            for (std::size_t i = 0; i < 5; ++i)
                                p.Preis[i] = aRecord.PriceFromUnits(units[i]);
                            aOut.Add(vynxRm2LensPriceLine(v, p, inUse, decimals));
                        }
            break;
        }
        default: break;
        }
        // For price lines the chunk stays empty here, so this call adds nothing.
        aOut.AddChunk(chunk);
    }
}

// Unlike lenses, the lines of all coatings go into one list that is sorted once, so the order of
// coatings does not affect the output.
void WriteCoatingMember(const Rm2GeneratedRecord& aRecord, TRm2Member aMember, OrderedOutput& aOut)
{
    const TVyn6Rm2Version v = aRecord.Options.Version;
    QStringList lines;
    for (const Rm2GeneratedCoating& c : aRecord.Coatings) {
        switch (aMember) {
        case TRm2Member::OptionsDat:
            // Builtin coatings get no options line, but their colours and prices are still
            // written.
            if (!c.Builtin)
                lines.append(vynxRm2OptionsLine(v, c.Options));
            break;
        case TRm2Member::OptionsColorDat:
            for (const TRm2DataoptionsColor& col : c.Colours)
                lines.append(vynxRm2OptionsColorLine(v, col));
            break;
        // Only the three coating members are dispatched here, so this branch handles the price
        // member.
        default:
            for (const TRm2DataoptionsPrice& p : c.Prices)
                lines.append(vynxRm2OptionsPriceLine(v, p, aRecord.Head.PreisfelderInUse(),
                                                     aRecord.Head.PriceFieldDecimals));
            break;
        }
    }
    aOut.AddChunk(lines);
}

void WriteOtherMember(const Rm2GeneratedRecord& aRecord, TRm2Member aMember, OrderedOutput& aOut)
{
    const TVyn6Rm2Version v = aRecord.Options.Version;
    const Rm2WriteContext context{v};
    QStringList lines;
    switch (aMember) {
    case TRm2Member::HeadDat: {
        // Works on a copy, so the record's head keeps its own version field while the written head
        // carries the version from the options.
        TRm2DataHead head = aRecord.Head;
        head.Version = Vyn6Rm2VersionStr(v);
        head.SaveToStrings(lines);
        break;
    }
    case TRm2Member::CombinationDat:
        for (const TRm2DataCombination& r : aRecord.Rules)
            lines.append(vynxRm2CombinationLine(v, r));
        break;
    case TRm2Member::InformationDat:
        for (const TRm2DataInformation& i : aRecord.Information)
            lines.append(vynxRm2InformationLine(v, i));
        break;
    case TRm2Member::OrderOptionsDat:
        for (const TRm2DataOrderOptions& o : aRecord.OrderOptions) {
            const QString line = vynxRm2OrderOptionsLine(v, o);
            // An empty line from the formatter is left out rather than written as a blank line.
            if (!line.isEmpty())
                lines.append(line);
        }
        break;
    case TRm2Member::OrderOptionsRangeDat:
        // Only the ranges of order options the version can carry.
        for (const TRm2DataOrderOptionsRange& r : aRecord.OrderOptionsRanges)
            if (vynxRm2OrderOptionWritable(v, r.FeldTyp))
                lines.append(vynxRm2OrderOptionsRangeLine(v, r));
        break;
    case TRm2Member::OrderOptionsNamesDat:
        for (const TRm2DataOrderOptionsNames& n : aRecord.OrderOptionsNames)
            lines.append(vynxRm2OrderOptionsNamesLine(v, n));
        break;
    case TRm2Member::ProductgroupDat:
        for (const TRm2DataProductgroup& g : aRecord.Productgroups)
            lines.append(Rm2FormatFields(g, TRm2DataProductgroup::Layout(), context));
        break;
    case TRm2Member::CodeSubstDat:
        for (const TRm2DataCodeSubst& s : aRecord.CodeSubstitutions)
            lines.append(Rm2FormatFields(s, TRm2DataCodeSubst::Layout(), context));
        break;
    // These lines are passed on as given, neither sorted nor freed of duplicates. The early return
    // skips AddChunk, and the order is still checked if this member counts as sorted.
    case TRm2Member::pricelistChangesDat:
        for (const QString& line : aRecord.PricelistChanges)
            aOut.Add(line);
        return;
    // A member not listed here yields no lines.
    default: break;
    }
    aOut.AddChunk(lines);
}

} // namespace

void Rm2WriteMemberLines(const Rm2GeneratedRecord& aRecord, TRm2Member aMember,
                         const std::function<void(const QString&)>& aLine)
{
    // A new checker per call, so ordering state never crosses from one member to another.
    OrderedOutput out(aMember, aLine);
    switch (aMember) {
    case TRm2Member::LensTypeDat:
    case TRm2Member::LensRangeDat:
    case TRm2Member::BaseCurveDat:
    case TRm2Member::LensGeoDat:
    case TRm2Member::LensPriceDat: WriteLensMember(aRecord, aMember, out); break;
    case TRm2Member::OptionsDat:
    case TRm2Member::OptionsColorDat:
    case TRm2Member::OptionsPriceDat: WriteCoatingMember(aRecord, aMember, out); break;
    default: WriteOtherMember(aRecord, aMember, out); break;
    }
}

Rm2MemberLines Rm2MemberTexts(const Rm2GeneratedRecord& aRecord)
{
    Rm2MemberLines result;
    for (const TRm2Member m : Rm2MembersInFieldOrder()) {
        // Indexing creates the entry, so every member appears in the result even when it has no
        // lines.
        QStringList& lines = result[Rm2MemberName(m)];
        Rm2WriteMemberLines(aRecord, m, [&](const QString& aLine) { lines.append(aLine); });
    }
    return result;
}

QByteArray Rm2MemberBytes(const Rm2GeneratedRecord& aRecord, TRm2Member aMember)
{
    QByteArray bytes;
    Rm2WriteMemberLines(aRecord, aMember, [&](const QString& aLine) {
        // Every line, the last one included, is ended by CR LF. A member without lines gives an
        // empty array.
        bytes += StringToCp1252(aLine);
        bytes += "\r\n";
    });
    return bytes;
}

QDateTime Rm2EntryTime(const Rm2GeneratedRecord& aRecord)
{
    // All entries are stamped with midnight at the start of the GueltigAb date.
    return QDateTime(aRecord.Options.GueltigAb, QTime(0, 0));
}

void Rm2WriteZip(const QString& aZipFileName, const std::function<void(TZipFile&)>& aAddEntries)
{
    TZipFile zip;
    zip.Open(aZipFileName, TZipMode::zmWrite);
    // Set right after opening, before any entry is added.
    zip.SetCompressionLevel(kCompressionLevel);
    try {
        aAddEntries(zip);
        zip.Close();
    } catch (...) {
        zip.Discard();
        throw;
    }
}

void Rm2WriteContainer(const Rm2GeneratedRecord& aRecord, const QString& aZipFileName)
{
    const QDateTime time = Rm2EntryTime(aRecord);
    // Members are written in write order, not in the field order that Rm2MemberTexts uses.
    Rm2WriteZip(aZipFileName, [&](TZipFile& aZip) {
        // One member at a time, so that only its text is held besides the archive.
        for (const TRm2Member m : Rm2MembersInWriteOrder())
            aZip.Add(Rm2MemberBytes(aRecord, m), Rm2MemberName(m), time);
    });
}

void Rm2WriteContainer(const Rm2MemberLines& aMembers, const QString& aZipFileName,
                       const QDateTime& aModified)
{
    // Known members come first in write order. Any other keys follow in the map's iteration order,
    // each only once, so unknown member names are kept rather than dropped.
    QStringList names;
    for (const TRm2Member m : Rm2MembersInWriteOrder())
        if (aMembers.contains(Rm2MemberName(m)))
            names.append(Rm2MemberName(m));
    for (auto it = aMembers.constBegin(); it != aMembers.constEnd(); ++it)
        if (!names.contains(it.key()))
            names.append(it.key());
    Rm2WriteZip(aZipFileName, [&](TZipFile& aZip) {
        // All entries share the single given time.
        for (const QString& name : names)
            aZip.Add(Rm2LinesToMemberBytes(aMembers.value(name)), name, aModified);
    });
}
