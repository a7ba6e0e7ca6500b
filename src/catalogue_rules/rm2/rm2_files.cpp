/*
 * Keeps the members of an RM2 catalogue as line lists and moves them between zip archives and the
 * model. They are read either all at once (LoadRm2StringsFromZip) or on demand: AttachArchives
 * records an archive and an index for each member, and Member unpacks a waiting member the first
 * time it is asked for. During LoadFromArchives a MemberPrefetcher unpacks the waiting members
 * ahead of the reader in kReadOrder. An alternative price archive rewrites the head's price field
 * types and replaces the price members it holds, while the main prices stay for those it lacks. A
 * failure while reading a member is held in FMemberFailure and raised again once the model read is
 * over.
 */
#include "catalogue_rules/rm2/rm2_files.h"

#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "catalogue_rules/rm2/member_prefetcher.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"

#include <QBuffer>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The order in which the reader asks for the members (Rm2Reader::Read); the
// prefetcher unpacks them in it.
constexpr std::array<TRm2Member, TRm2MemberCount> kReadOrder = {
    TRm2Member::HeadDat,
    TRm2Member::LensTypeDat,
    TRm2Member::LensRangeDat,
    TRm2Member::BaseCurveDat,
    TRm2Member::LensGeoDat,
    TRm2Member::LensPriceDat,
    TRm2Member::OptionsDat,
    TRm2Member::OptionsPriceDat,
    TRm2Member::CombinationDat,
    TRm2Member::OptionsColorDat,
    TRm2Member::InformationDat,
    TRm2Member::OrderOptionsDat,
    TRm2Member::ProductgroupDat,
    TRm2Member::CodeSubstDat,
    TRm2Member::OrderOptionsNamesDat,
    TRm2Member::OrderOptionsRangeDat,
    TRm2Member::pricelistChangesDat,
};

} // namespace

// Copies each argument into the field of the same name, unchecked.
TRm2Files::TSaveOptionsRec TRm2Files::TSaveOptionsRec::Create(
    Tvyn6DataAdresse* aDataAdresse, bool aInternerHerstellernameExportieren, int aBezeichnungsNr,
    TBezeichnung123Order aStufenweiseAbwaerts, int aPreisbezeichnungsIdPreis1, int aPreisbezeichnungsIdPreis2,
    int aPreisbezeichnungsIdPreis3, int aPreisbezeichnungsIdPreis4, int aPreisbezeichnungsIdPreis5,
    const QString& aSoftwareId, const QString& aUidManufacturer, bool aProduktInfoTypAb80Exportieren,
    bool aPreiseFuerKleinereDurchmesserExportieren, TVyn6Rm2Version aVyn6Rm2Version,
    std::optional<TkvTextEncoding> aEncoding)
{
    TSaveOptionsRec r;
    r.DataAdresse = aDataAdresse;
    r.InternerHerstellernameExportieren = aInternerHerstellernameExportieren;
    r.BezeichnungsNr = aBezeichnungsNr;
    r.StufenweiseAbwaerts = aStufenweiseAbwaerts;
    r.PreisbezeichnungsIdPreis1 = aPreisbezeichnungsIdPreis1;
    r.PreisbezeichnungsIdPreis2 = aPreisbezeichnungsIdPreis2;
    r.PreisbezeichnungsIdPreis3 = aPreisbezeichnungsIdPreis3;
    r.PreisbezeichnungsIdPreis4 = aPreisbezeichnungsIdPreis4;
    r.PreisbezeichnungsIdPreis5 = aPreisbezeichnungsIdPreis5;
    r.SoftwareId = aSoftwareId;
    r.UidManufacturer = aUidManufacturer;
    r.ProduktInfoTypAb80Exportieren = aProduktInfoTypAb80Exportieren;
    r.PreiseFuerKleinereDurchmesserExportieren = aPreiseFuerKleinereDurchmesserExportieren;
    r.Vyn6Rm2Version = aVyn6Rm2Version;
    r.Encoding = aEncoding;
    return r;
}

// The index counts from 1, so 1 to 5 give prices 1 to 5, and any other value (0, 6, -1) gives 0.
int TRm2Files::TSaveOptionsRec::PreisbezeichnungsId(int aIndex) const
{
    switch (aIndex) {
    case 1: return PreisbezeichnungsIdPreis1;
    case 2: return PreisbezeichnungsIdPreis2;
    case 3: return PreisbezeichnungsIdPreis3;
    case 4: return PreisbezeichnungsIdPreis4;
    case 5: return PreisbezeichnungsIdPreis5;
    default: return 0;
    }
}

// Sorted members start as sorted lists that ignore duplicates; MemberLines gives the lists it
// builds the same settings.
TRm2Files::TRm2Files()
{
    for (const TRm2Member m : Rm2MembersInFieldOrder()) {
        if (Rm2MemberIsSorted(m)) {
            Member(m).SetSorted(true);
            Member(m).SetDuplicates(dupIgnore);
        }
    }
}

// Goes through the const overload, so a waiting member is unpacked in one place only.
TStringList& TRm2Files::Member(TRm2Member aMember)
{
    return const_cast<TStringList&>(static_cast<const TRm2Files*>(this)->Member(aMember));
}

// A waiting member (Zip set) is unpacked first through LoadPending. Whatever that raises reaches
// the caller, and the entry is already cleared by then.
const TStringList& TRm2Files::Member(TRm2Member aMember) const
{
    // Members wait in an archive only in a container of the load entry
    // points, which is never const: unpacking here changes no const object.
    if (FPending[size_t(aMember)].Zip != nullptr)
        const_cast<TRm2Files*>(this)->LoadPending(aMember);
    return Lines(aMember);
}

// Unlike Member, this never unpacks, so code that replaces or drops a waiting member can reach the
// list without reading it.
TStringList& TRm2Files::Lines(TRm2Member aMember)
{
    return const_cast<TStringList&>(static_cast<const TRm2Files*>(this)->Lines(aMember));
}

// Each enumerator has its case; any other value falls through to RaiseUnhandledCaseItem.
const TStringList& TRm2Files::Lines(TRm2Member aMember) const
{
    switch (aMember) {
    case TRm2Member::HeadDat: return HeadDat;
    case TRm2Member::LensTypeDat: return LensTypeDat;
    case TRm2Member::LensRangeDat: return LensRangeDat;
    case TRm2Member::BaseCurveDat: return BaseCurveDat;
    case TRm2Member::LensGeoDat: return LensGeoDat;
    case TRm2Member::LensPriceDat: return LensPriceDat;
    case TRm2Member::OptionsDat: return OptionsDat;
    case TRm2Member::OptionsColorDat: return OptionsColorDat;
    case TRm2Member::OptionsPriceDat: return OptionsPriceDat;
    case TRm2Member::CombinationDat: return CombinationDat;
    case TRm2Member::InformationDat: return InformationDat;
    case TRm2Member::OrderOptionsDat: return OrderOptionsDat;
    case TRm2Member::ProductgroupDat: return ProductgroupDat;
    case TRm2Member::CodeSubstDat: return CodeSubstDat;
    case TRm2Member::OrderOptionsNamesDat: return OrderOptionsNamesDat;
    case TRm2Member::OrderOptionsRangeDat: return OrderOptionsRangeDat;
    case TRm2Member::pricelistChangesDat: return pricelistChangesDat;
    }
    RaiseUnhandledCaseItem(u"TRm2Files.Lines"_s, QString::number(int(aMember)));
}

// Returns the number that NumberObjects stored for the line, which survives sorting; an index
// outside the list, such as 5 in a 5-line list, gives 0.
int TRm2Files::LineNumber(TRm2Member aMember, int aIndex) const
{
    const TStringList& list = Member(aMember);
    return aIndex >= 0 && aIndex < list.Count() ? int(list.IntegerObjects(aIndex)) : 0;
}

// The main head's price field types, but only for a price member the alternative archive lacked;
// for every other member, and after Clear, this gives null.
const std::array<Tvyn6PreisFeldTyp, 5>* TRm2Files::KeptMainPriceFieldTypes(TRm2Member aMember) const
{
    return FKeepsMainPrices[size_t(aMember)] ? &FMainPriceFieldTypes : nullptr;
}

// The waiting entry is dropped first, so clearing the lines is final and a later Member call
// unpacks nothing.
void TRm2Files::ReleaseMember(TRm2Member aMember)
{
    DropPending(aMember);
    Lines(aMember).Clear();
}

// The exchange resets the entry. Only a member that was really waiting is passed to the
// prefetcher, which then skips it or frees bytes it has already unpacked.
void TRm2Files::DropPending(TRm2Member aMember)
{
    if (std::exchange(FPending[size_t(aMember)], PendingMember()).Zip != nullptr
        && FPrefetcher != nullptr)
        FPrefetcher->Drop(aMember);
}

void TRm2Files::Clear()
{
    for (const TRm2Member m : Rm2MembersInFieldOrder())
        ReleaseMember(m);
    FKeepsMainPrices.fill(false);
}

// ---------------------------------------------------------------------------
// Members and archives

void TRm2Files::SetMemberBytes(TRm2Member aMember, const QByteArray& aBytes)
{
    DropPending(aMember); // the bytes given replace an entry waiting
    // Replacing the whole list also replaces its sorted and duplicate settings with those
    // MemberLines sets.
    Lines(aMember) = MemberLines(aMember, aBytes);
}

TStringList TRm2Files::MemberLines(TRm2Member aMember, const QByteArray& aBytes)
{
    TStringList lines;
    lines.LoadFromBytes(aBytes);
    // Too many lines raise EInOutError before numbering and sorting, with the member's name and
    // both counts.
    if (lines.Count() > Rm2MemberLineLimit)
        throw EInOutError(u"%1: %2 Zeilen, höchstens %3 sind erlaubt"_s.arg(Rm2MemberName(aMember))
                              .arg(lines.Count())
                              .arg(Rm2MemberLineLimit));
    // Line numbers cost nothing while the lines stay in file order (the
    // usual member is sorted already); a sort that moves lines keeps them.
    lines.NumberObjects();
    // Sorted members get the same duplicate setting the constructor gives them.
    if (Rm2MemberIsSorted(aMember)) {
        lines.SetDuplicates(dupIgnore);
        lines.MakeSorted();
    }
    return lines;
}

// A name the archive lacks clears aBytes and returns false, so the caller never keeps bytes from
// an earlier call.
bool TRm2Files::ReadMemberBytes(TZipFile& aZipFile, const QString& aName, QByteArray& aBytes)
{
    const int index = aZipFile.IndexOf(aName);
    if (index < 0) {
        aBytes.clear();
        return false;
    }
    aBytes = aZipFile.Read(index);
    return true;
}

// The fallback name is tried only when the main name is missing and a fallback exists; -1 when
// neither is found.
int TRm2Files::MemberIndex(const TZipFile& aZipFile, TRm2Member aMember)
{
    const int index = aZipFile.IndexOf(Rm2MemberName(aMember));
    if (index >= 0 || Rm2MemberFallbackName(aMember).isEmpty())
        return index;
    return aZipFile.IndexOf(Rm2MemberFallbackName(aMember));
}

void TRm2Files::LoadRm2StringsFromZip(TZipFile& aZipFile)
{
    const qint64 oldLimit = aZipFile.MemberSizeLimit();
    // The cap is the smaller of the archive's own limit and Rm2MemberSizeLimit, and it is put back
    // after the loop.
    aZipFile.SetMemberSizeLimit(std::min(oldLimit, Rm2MemberSizeLimit));
    for (const TRm2Member m : Rm2MembersInWriteOrder()) {
        const int index = MemberIndex(aZipFile, m);
        // A missing member is set from empty bytes, so its earlier lines are gone.
        SetMemberBytes(m, index >= 0 ? aZipFile.Read(index) : QByteArray());
    }
    // Every member came from this archive, so none keeps the main prices.
    FKeepsMainPrices.fill(false);
    aZipFile.SetMemberSizeLimit(oldLimit);
}

void TRm2Files::AttachArchives(TZipFile& aZipFile, TZipFile* aAltPriceZipFile)
{
    // Missing members are recorded too, with index -1; unpacking them later gives an empty list.
    for (const TRm2Member m : Rm2MembersInWriteOrder())
        FPending[size_t(m)] = PendingMember{&aZipFile, MemberIndex(aZipFile, m)};
    FKeepsMainPrices.fill(false);
    if (aAltPriceZipFile == nullptr)
        return;
    // The head is read here: Member(HeadDat) inside TakeAltPriceHead unpacks it from the main
    // archive right away. FPrefetcher is not yet set, so the head is read directly.
    TakeAltPriceHead(*aAltPriceZipFile);
    // Only the price members the alternative archive holds are pointed at it; the rest still wait
    // in the main archive.
    TakeAltPriceMembers(*aAltPriceZipFile, [this, aAltPriceZipFile](TRm2Member aMember, int aIndex) {
        FPending[size_t(aMember)] = PendingMember{aAltPriceZipFile, aIndex};
    });
}

void TRm2Files::TakeAltPriceMembers(TZipFile& aZipFile, const std::function<void(TRm2Member, int)>& aTake)
{
    // A price member the alternative archive lacks keeps the main prices
    // (dropping them would empty every price of that kind), read as the
    // main head defined their columns.
    for (const TRm2Member m : {TRm2Member::LensPriceDat, TRm2Member::OptionsPriceDat}) {
        // Looked up by the main name only, without the fallback MemberIndex uses.
        const int index = aZipFile.IndexOf(Rm2MemberName(m));
        FKeepsMainPrices[size_t(m)] = index < 0;
        if (index >= 0)
            aTake(m, index);
    }
}

// The entry is cleared before the read, so a read that fails is not tried again on the next Member
// call.
void TRm2Files::LoadPending(TRm2Member aMember)
{
    const PendingMember pending = std::exchange(FPending[size_t(aMember)], PendingMember());
    if (pending.Zip == nullptr)
        return;
    try {
        QByteArray bytes;
        // The prefetcher handles every waiting member, including index -1, for which its ReadBytes
        // gives empty bytes; without it, index -1 leaves the bytes empty.
        if (FPrefetcher != nullptr)
            bytes = FPrefetcher->Take(aMember);
        else if (pending.Index >= 0)
            bytes = pending.Zip->Read(pending.Index);
        Lines(aMember) = MemberLines(aMember, bytes);
    } catch (...) {
        // Kept so that LoadFromArchives can raise it once the model read has ended, even if the
        // reader caught it.
        FMemberFailure = std::current_exception();
        throw;
    }
}

// Returns null when prefetching is off or there is no memory for it; the members are then read as
// they are asked for.
std::unique_ptr<MemberPrefetcher> TRm2Files::StartPrefetcher() const
{
    if (!MemberPrefetcher::Enabled())
        return nullptr;
    // The reader's order, limited to the members that are waiting, so the prefetcher has a job for
    // each one it may be asked for.
    std::vector<TRm2Member> order;
    for (const TRm2Member m : kReadOrder)
        if (FPending[size_t(m)].Zip != nullptr)
            order.push_back(m);
    // The worker reads through its own copy of the entries waiting.
    const std::array<PendingMember, TRm2MemberCount> pending = FPending;
    try {
        // MakeRoom is called only inside the constructor, so it may use the local copy by
        // reference. ReadBytes runs on the worker after this function has returned, so it holds
        // its own copy.
        return std::make_unique<MemberPrefetcher>(
            order,
            [&pending](TRm2Member aMember) {
                const PendingMember& p = pending[size_t(aMember)];
                // Room as large as ReadRoom gives, left uninitialised because the read fills it; a
                // missing member gets none.
                return p.Index >= 0 ? QByteArray(p.Zip->ReadRoom(p.Index), Qt::Uninitialized)
                                    : QByteArray();
            },
            [pending](TRm2Member aMember, QByteArray aRoom) {
                const PendingMember& p = pending[size_t(aMember)];
                return p.Index >= 0 ? p.Zip->Read(p.Index, std::move(aRoom)) : QByteArray();
            });
    } catch (const std::bad_alloc&) {
        return nullptr; // no room ahead: the members are read as the reader asks
    }
}

bool TRm2Files::LoadFromArchives(Tvyn6Dataobject& avyn6Dataobject, TZipFile& aZipFile,
                                 TZipFile* aAltPriceZipFile, TStringList* aErrors, int* aFaultyLines)
{
    // Errors reported before this load are kept if a member failure is raised.
    const int errorsBefore = aErrors != nullptr ? aErrors->Count() : 0;
    AttachArchives(aZipFile, aAltPriceZipFile);
    FMemberFailure = nullptr;
    bool ok = false;
    {
        // Objects are destroyed in reverse order: scope clears FPrefetcher first, then the
        // prefetcher stops its worker. Both happen before the caller can close the archives.
        const std::unique_ptr<MemberPrefetcher> prefetcher = StartPrefetcher();
        // Stops the worker (the prefetcher goes after it) when the read ends,
        // also by an exception, before the archives can be closed.
        const struct PrefetchScope {
            TRm2Files& Files;
            ~PrefetchScope() { Files.FPrefetcher = nullptr; }
        } scope{*this};
        FPrefetcher = prefetcher.get();
        ok = MoveRm2StringsToDataobject(avyn6Dataobject, aErrors, aFaultyLines);
    }
    // Members the reader never asked for stay waiting; clearing them leaves no pointer into
    // archives that are about to close.
    FPending.fill(PendingMember());
    // Only a failed read with a member failure raises it; a read that failed for other reasons
    // returns false with its errors.
    if (!ok && FMemberFailure) {
        // The archive could not be read: raised as if it had been read
        // before the model, without the lines reported meanwhile.
        while (aErrors != nullptr && aErrors->Count() > errorsBefore)
            aErrors->Delete(aErrors->Count() - 1);
        std::rethrow_exception(std::exchange(FMemberFailure, nullptr));
    }
    return ok;
}

// Same size cap as the main load; the head is rewritten and each price member the archive holds is
// read right away.
void TRm2Files::LoadRm2StringsFromAltPreisZip(TZipFile& aZipFile)
{
    const qint64 oldLimit = aZipFile.MemberSizeLimit();
    aZipFile.SetMemberSizeLimit(std::min(oldLimit, Rm2MemberSizeLimit));
    TakeAltPriceHead(aZipFile);
    TakeAltPriceMembers(aZipFile, [this, &aZipFile](TRm2Member aMember, int aIndex) {
        SetMemberBytes(aMember, aZipFile.Read(aIndex));
    });
    aZipFile.SetMemberSizeLimit(oldLimit);
}

void TRm2Files::TakeAltPriceHead(TZipFile& aZipFile)
{
    // The main head must already be there, because its other fields are kept and only the price
    // field types are taken over.
    if (Member(TRm2Member::HeadDat).Count() == 0)
        RaiseKvException(u"TRm2Files.LoadRm2StringsFromAltPreisZip"_s,
                         u"Alternativpreise müssen NACH der Hauptpreisliste geladen werden"_s);
    // Read into a separate container, so the main lines stay as they are until the new head is
    // written.
    TRm2Files alt;
    QByteArray bytes;
    ReadMemberBytes(aZipFile, Rm2MemberName(TRm2Member::HeadDat), bytes);
    alt.SetMemberBytes(TRm2Member::HeadDat, bytes);

    TRm2DataHead head;
    head.LoadFromStrings(HeadDat);
    TRm2DataHead altHead;
    altHead.LoadFromStrings(alt.HeadDat);
    // The main types are kept for KeptMainPriceFieldTypes, which price members that stay main use
    // to read their columns.
    FMainPriceFieldTypes = head.Preisfeldtyp;
    head.Preisfeldtyp = altHead.Preisfeldtyp;
    TStringList written;
    head.SaveToStrings(written);
    HeadDat.Clear();
    for (int i = 0; i < written.Count(); ++i)
        HeadDat.Add(written[i]);
}

void TRm2Files::SaveRm2StringsToZip(TZipFile& aZipFile) const
{
    for (const TRm2Member m : Rm2MembersInWriteOrder()) {
        // Member unpacks any member still waiting. A member that cannot be added raises and names
        // it, and the members after it are not written.
        if (!TkvZipFile::AddFile(aZipFile, Member(m), Rm2MemberName(m)))
            throw EInOutError(u"%1 konnte nicht geschrieben werden"_s.arg(Rm2MemberName(m)));
    }
}


// ---------------------------------------------------------------------------
// Entry points

namespace {

void AddError(TStringList* aErrors, const QString& aText)
{
    // Without a list, the error is not reported at all.
    if (aErrors != nullptr)
        aErrors->Add(aText);
}

// Opens the archive for reading with the container's caps, hands it to
// aRead and closes it.
void ReadArchive(const QString& aZipName, QIODevice* aZipStream, const std::function<void(TZipFile&)>& aRead)
{
    TZipFile zip;
    // The cap is set before opening, so it applies to every read.
    zip.SetMemberSizeLimit(std::min(zip.MemberSizeLimit(), TRm2Files::Rm2MemberSizeLimit));
    // A stream, when given, is used and the name is ignored.
    if (aZipStream != nullptr)
        zip.Open(aZipStream, TZipMode::zmRead);
    else
        zip.Open(aZipName, TZipMode::zmRead);
    aRead(zip);
    zip.Discard();
}

// Makes the members of the model and writes them into the archive opened for
// writing; a failure discards what was written, so no file is replaced.
void WriteArchive(Tvyn6Dataobject& avyn6Dataobject, const TRm2Files::TSaveOptionsRec& aSaveOptionsRec,
                  const QString& aZipName, QIODevice* aZipStream)
{
    // The lines are built before the archive is opened, so a failure there touches no file.
    TRm2Files files;
    files.DataObjectToRm2Strings(avyn6Dataobject, aSaveOptionsRec);
    TZipFile zip;
    if (aZipStream != nullptr)
        zip.Open(aZipStream, TZipMode::zmWrite);
    else
        zip.Open(aZipName, TZipMode::zmWrite);  // a temporary file, renamed at Close
    try {
        files.SaveRm2StringsToZip(zip);
    } catch (...) {
        zip.Discard();
        throw;
    }
    zip.Close();
}

} // namespace

bool TRm2Files::LoadRm2ZIPToDataobject(Tvyn6Dataobject& avyn6Dataobject, const QString& aZipName,
                                       TStringList* aErrors)
{
    // A missing file is reported in aErrors and returns false; faults inside the archive raise
    // instead.
    if (!QFileInfo(aZipName).isFile()) {
        AddError(aErrors, u"Datei nicht gefunden: "_s + aZipName);
        return false;
    }
    bool ok = false;
    ReadArchive(aZipName, nullptr, [&](TZipFile& aZip) {
        ok = TRm2Files().LoadFromArchives(avyn6Dataobject, aZip, nullptr, aErrors);
    });
    return ok;
}

bool TRm2Files::LoadRm2ZIPStreamToDataobject(Tvyn6Dataobject& avyn6Dataobject, QIODevice& aZipStream,
                                             TStringList* aErrors, int* aFaultyLines)
{
    bool ok = false;
    ReadArchive(QString(), &aZipStream, [&](TZipFile& aZip) {
        ok = TRm2Files().LoadFromArchives(avyn6Dataobject, aZip, nullptr, aErrors, aFaultyLines);
    });
    return ok;
}

bool TRm2Files::LoadRm2ZIPAltPriceToDataobject(Tvyn6Dataobject& avyn6Dataobject, const QString& aZipName,
                                               const QString& aAltPriceZipName, TStringList* aErrors)
{
    for (const QString& name : {aZipName, aAltPriceZipName}) {
        // Both files are checked before either is opened; only the first missing one is reported.
        if (!QFileInfo(name).isFile()) {
            AddError(aErrors, u"Datei nicht gefunden: "_s + name);
            return false;
        }
    }
    bool ok = false;
    ReadArchive(aZipName, nullptr, [&](TZipFile& aZip) {
        // The alternative archive opens inside the main one and closes first. Both stay open for
        // the whole load, because the waiting members point into them.
        ReadArchive(aAltPriceZipName, nullptr, [&](TZipFile& aAltZip) {
            ok = TRm2Files().LoadFromArchives(avyn6Dataobject, aZip, &aAltZip, aErrors);
        });
    });
    return ok;
}

bool TRm2Files::SaveDataobjectToRm2ZIP(Tvyn6Dataobject& avyn6Dataobject, const TSaveOptionsRec& aSaveOptionsRec,
                                       const QString& aZipName)
{
    // Returns true whenever it returns at all; failures raise.
    WriteArchive(avyn6Dataobject, aSaveOptionsRec, aZipName, nullptr);
    return true;
}

bool TRm2Files::SaveDataobjectToRm2ZIPStream(Tvyn6Dataobject& avyn6Dataobject,
                                             const TSaveOptionsRec& aSaveOptionsRec, QIODevice& aZipStream)
{
    WriteArchive(avyn6Dataobject, aSaveOptionsRec, QString(), &aZipStream);
    return true;
}

// Writes into an archive the caller opened; closing or discarding it is left to the caller.
bool TRm2Files::SaveDataobjectToRm2ZIP(Tvyn6Dataobject& avyn6Dataobject, const TSaveOptionsRec& aSaveOptionsRec,
                                       TZipFile& aZipFile)
{
    TRm2Files files;
    files.DataObjectToRm2Strings(avyn6Dataobject, aSaveOptionsRec);
    files.SaveRm2StringsToZip(aZipFile);
    return true;
}

// ---------------------------------------------------------------------------
// File names

QString TRm2Files::Rm2FileNamePart(const QString& aText)
{
    // Each slash, backslash, colon and control character becomes one '_'; '-' and '.' are kept.
    QString result;
    result.reserve(aText.size());
    for (const QChar c : aText) {
        // C0 and C1 control characters and DEL.
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20
            || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            result += u'_';
        else
            result += c;
    }
    // Repeats until no ".." is left, for example "a...b" gives "a._.b" and "..." gives "._.".
    while (result.contains(u".."_s))
        result.replace(u".."_s, u"._"_s);
    return result;
}

QString TRm2Files::ZipFileName(const QString& aHerstellerCode, const QString& aHerstellerSubCode,
                               const QString& aSprachversion, const QString& aLaenderCode, TDateTime aDatum,
                               int aVersion, const QString& aFilenameZusatz)
{
    const QString dash = u"-"_s;
    // For example codes "AB", "1", "de" and "DE" with version 3 give "AB-1-de-DE-<yyyymmdd>-3".
    QString name = Rm2FileNamePart(aHerstellerCode) + dash + Rm2FileNamePart(aHerstellerSubCode) + dash
                   + Rm2FileNamePart(aSprachversion) + dash + Rm2FileNamePart(aLaenderCode) + dash
                   + DateToYyyymmdd(false, aDatum) + dash + QString::number(aVersion);
    if (!aFilenameZusatz.isEmpty())
        name += u'.' + Rm2FileNamePart(aFilenameZusatz);
    // Joining a part that ends in '.' to the '.' before the suffix can make ".." again, so it is
    // collapsed once more.
    while (name.contains(u".."_s))
        name.replace(u".."_s, u"._"_s);
    // A suffix ending in "." would make ".." with the ".zip" appended.
    if (name.endsWith(u'.'))
        name.back() = u'_';
    // For example the suffix "x." gives "...-3.x_.zip".
    return name + u".zip"_s;
}

QString TRm2Files::ZipFileName(const Tvyn6DataAdresse& aDataAdresse, int aVersion,
                               const QString& aFilenameZusatz)
{
    // The address's GueltigAb supplies the date part of the name.
    return ZipFileName(aDataAdresse.HerstellerCode(), aDataAdresse.HerstellerSubCode(),
                       aDataAdresse.Rm2Sprachversion(), aDataAdresse.Land(), aDataAdresse.GueltigAb(), aVersion,
                       aFilenameZusatz);
}

// Returns what comes before the third dash, so "AB-1-de-DE-<yyyymmdd>-3.zip" gives "AB-1-de". A
// name with fewer than three dashes comes back whole.
QString TRm2Files::GetHerstellerCodeSubCodeLandPartFromFileName(const QString& aFileName)
{
    int dashes = 0;
    for (qsizetype i = 0; i < aFileName.size(); ++i) {
        if (aFileName[i] == u'-' && ++dashes == 3)
            return aFileName.left(i);
    }
    return aFileName;
}
