#pragma once
// TRm2Files: an RM2 container ("Standardformat 6.x") in memory: the 17 text
// members of the ZIP archive, one string list each, and the moves between
// an archive and the price-list data model.
//
//  - The first 16 members are sorted lists that ignore duplicates: ascending
//    under the string list's case-insensitive comparison, and of two lines
//    equal without regard to case only the first one of the member is kept.
//    "Pricelistchanges.Dat" keeps its lines as they come. Every line of a
//    loaded member carries its line number in the archive (1-based) as the
//    list's integer object, so that a message can name it (kept without room
//    while the member was in order already).
//  - Members are looked up in the archive without regard to case; the base
//    curves fall back to "LensBaseCurves.Dat". A missing member is empty.
//  - Members are Windows-1252 text with CR LF line ends; a byte-order mark of
//    UTF-8 or UTF-16 is honoured on reading.
//  - Archives come from outside: a member larger than Rm2MemberSizeLimit or
//    with more than Rm2MemberLineLimit lines refuses the whole archive with
//    EInOutError before the model is touched.
//  - Loading reads into a fresh data model and swaps it in only when the
//    archive could be read: a failed load leaves the open model exactly as it
//    was. Single malformed lines do not fail the load: each is reported into
//    the error list with its member and line number and the rest is read.
//  - The load entry points keep the archive open during the read and unpack
//    each member only when the reader first asks for it; the reader empties
//    it when its step is done. So only the members in use take room, never
//    the whole container. A member that can't be unpacked still fails the
//    whole load with EInOutError (the fresh model is thrown away). Where the
//    process may use two processors, a second thread unpacks the members
//    the reader will ask for next while it reads the one before
//    (member_prefetcher.h); the result and the errors are the same.
//  - Saving to a file name writes a temporary file in the same folder and
//    renames it over the target, so an existing archive is never left
//    half-written.

#include "base/string_list.h"
#include "base/date_tools.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/price_field_types.h"
#include "catalogue_types/rm2/rm2_members.h"
#include "catalogue_types/rm2/rm2_version.h"

#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class MemberPrefetcher;
class QIODevice;
class TZipFile;
class Tvyn6DataAdresse;
class Tvyn6Dataobject;

class TRm2Files {
public:
    // The largest member read (uncompressed) and the most lines a member may
    // have.
    static constexpr qint64 Rm2MemberSizeLimit = qint64(256) * 1024 * 1024;
    static constexpr int Rm2MemberLineLimit = 4 * 1000 * 1000;

    // What the writer writes (one address, one designation number, five price
    // columns, one format version).
    struct TSaveOptionsRec {
        Tvyn6DataAdresse* DataAdresse = nullptr;
        bool InternerHerstellernameExportieren = false;
        int BezeichnungsNr = 1;
        TBezeichnung123Order StufenweiseAbwaerts = TBezeichnung123Order::No1;
        int PreisbezeichnungsIdPreis1 = 0;
        int PreisbezeichnungsIdPreis2 = 0;
        int PreisbezeichnungsIdPreis3 = 0;
        int PreisbezeichnungsIdPreis4 = 0;
        int PreisbezeichnungsIdPreis5 = 0;
        QString SoftwareId;
        QString UidManufacturer;
        bool ProduktInfoTypAb80Exportieren = false;
        bool PreiseFuerKleinereDurchmesserExportieren = false;
        TVyn6Rm2Version Vyn6Rm2Version = rm2_6_10_3;
        std::optional<TkvTextEncoding> Encoding;  // carried, not used

        static TSaveOptionsRec Create(Tvyn6DataAdresse* aDataAdresse, bool aInternerHerstellernameExportieren,
                                      int aBezeichnungsNr, TBezeichnung123Order aStufenweiseAbwaerts,
                                      int aPreisbezeichnungsIdPreis1, int aPreisbezeichnungsIdPreis2,
                                      int aPreisbezeichnungsIdPreis3, int aPreisbezeichnungsIdPreis4,
                                      int aPreisbezeichnungsIdPreis5, const QString& aSoftwareId,
                                      const QString& aUidManufacturer, bool aProduktInfoTypAb80Exportieren,
                                      bool aPreiseFuerKleinereDurchmesserExportieren,
                                      TVyn6Rm2Version aVyn6Rm2Version,
                                      std::optional<TkvTextEncoding> aEncoding = std::nullopt);
        // The price designation id of column 1..5 (0 outside).
        int PreisbezeichnungsId(int aIndex) const;
    };

    TRm2Files();

    // ---- entry points (each works on a container of its own) ----
    // False with "Datei nicht gefunden: <name>" in aErrors (when given) for a
    // missing file; an archive that can't be read raises EInOutError; else the
    // reader's result. The model is changed only when the reader succeeds.
    static bool LoadRm2ZIPToDataobject(Tvyn6Dataobject& avyn6Dataobject, const QString& aZipName,
                                       TStringList* aErrors);
    // aFaultyLines (when given) receives how many lines the reader found
    // faulty, also those beyond the lines it names in aErrors; then aErrors
    // gets no closing count of the lines left unnamed.
    static bool LoadRm2ZIPStreamToDataobject(Tvyn6Dataobject& avyn6Dataobject, QIODevice& aZipStream,
                                             TStringList* aErrors, int* aFaultyLines = nullptr);
    // The members of the main archive with the prices (and the five price-field
    // types) of the alternative one. A member the alternative archive lacks
    // keeps the main archive's prices.
    static bool LoadRm2ZIPAltPriceToDataobject(Tvyn6Dataobject& avyn6Dataobject, const QString& aZipName,
                                               const QString& aAltPriceZipName, TStringList* aErrors);

    // Writes all 17 members; the file through a temporary file and a rename.
    static bool SaveDataobjectToRm2ZIP(Tvyn6Dataobject& avyn6Dataobject, const TSaveOptionsRec& aSaveOptionsRec,
                                       const QString& aZipName);
    static bool SaveDataobjectToRm2ZIPStream(Tvyn6Dataobject& avyn6Dataobject,
                                             const TSaveOptionsRec& aSaveOptionsRec, QIODevice& aZipStream);
    // Into an archive already open for writing (kept open).
    static bool SaveDataobjectToRm2ZIP(Tvyn6Dataobject& avyn6Dataobject, const TSaveOptionsRec& aSaveOptionsRec,
                                       TZipFile& aZipFile);

    // "code-subcode-language-country-yyyymmdd-version[.suffix].zip". Each part
    // that comes from data is cleaned first (Rm2FileNamePart), so the name is
    // always a single file name with no ".." in it (a "." ending the suffix
    // becomes "_").
    static QString ZipFileName(const QString& aHerstellerCode, const QString& aHerstellerSubCode,
                               const QString& aSprachversion, const QString& aLaenderCode, TDateTime aDatum,
                               int aVersion, const QString& aFilenameZusatz);
    static QString ZipFileName(const Tvyn6DataAdresse& aDataAdresse, int aVersion,
                               const QString& aFilenameZusatz);
    // The text before the third "-" (code, subcode and language of a name made
    // by ZipFileName); the whole text when it has fewer than three.
    static QString GetHerstellerCodeSubCodeLandPartFromFileName(const QString& aFileName);
    // A text fit to be part of a file name: "/", "\", ":" and control
    // characters (C0, DEL and C1) become "_", and ".." is broken up, so the
    // part never names a folder.
    static QString Rm2FileNamePart(const QString& aText);

    // ---- the members ----
    TStringList HeadDat;
    TStringList LensTypeDat;
    TStringList LensRangeDat;
    TStringList BaseCurveDat;
    TStringList LensGeoDat;
    TStringList LensPriceDat;
    TStringList OptionsDat;
    TStringList OptionsColorDat;
    TStringList OptionsPriceDat;
    TStringList CombinationDat;
    TStringList InformationDat;
    TStringList OrderOptionsDat;
    TStringList ProductgroupDat;
    TStringList CodeSubstDat;
    TStringList OrderOptionsNamesDat;
    TStringList OrderOptionsRangeDat;
    TStringList pricelistChangesDat;

    // The member's lines. A member still waiting in the archive the load
    // entry points keep open is unpacked first.
    TStringList& Member(TRm2Member aMember);
    const TStringList& Member(TRm2Member aMember) const;
    // Empties the member for good (its waiting entry is dropped unread): the
    // step that needed it is done.
    void ReleaseMember(TRm2Member aMember);
    // The line number in the archive of line aIndex of the member (0 for a
    // line that was added, not read).
    int LineNumber(TRm2Member aMember, int aIndex) const;
    // The price-field types that the price columns of the member stand for
    // when they are not those of HeadDat: a price member that the
    // alternative archive lacks keeps the main archive's prices, whose
    // columns the main head defined (HeadDat has the alternative types
    // then). nullptr for every other member: HeadDat's types apply.
    const std::array<Tvyn6PreisFeldTyp, 5>* KeptMainPriceFieldTypes(TRm2Member aMember) const;
    void Clear();

    // ---- steps ----
    // Replaces the member's lines by those of the bytes (as loaded from an
    // archive entry), each with its line number, in the member's order.
    // Raises EInOutError for a member with more than Rm2MemberLineLimit lines.
    void SetMemberBytes(TRm2Member aMember, const QByteArray& aBytes);
    // Reads every member from the open archive (missing ones are empty).
    void LoadRm2StringsFromZip(TZipFile& aZipFile);
    // The prices of the open alternative archive over the members read before.
    void LoadRm2StringsFromAltPreisZip(TZipFile& aZipFile);
    // Adds all 17 members to the open archive in the write order.
    void SaveRm2StringsToZip(TZipFile& aZipFile) const;
    // Reads the members into the model (see rm2_reader.cpp).
    bool Rm2StringsToDataobject(Tvyn6Dataobject& avyn6Dataobject, TStringList* aErrors) const;
    // The same, emptying each member as soon as it is read, so the lines
    // give their room to the model that grows meanwhile (the load entry
    // points, which need the members no more).
    // aFaultyLines: as for LoadRm2ZIPStreamToDataobject.
    bool MoveRm2StringsToDataobject(Tvyn6Dataobject& avyn6Dataobject, TStringList* aErrors,
                                    int* aFaultyLines = nullptr);
    // Writes the model into the members.
    void DataObjectToRm2Strings(Tvyn6Dataobject& avyn6Dataobject, const TSaveOptionsRec& aSaveOptionsRec);

private:
    // A member not unpacked yet: the open archive and the index of its entry
    // (-1: the archive has none, the member is empty).
    struct PendingMember {
        TZipFile* Zip = nullptr;
        int Index = -1;
    };

    // The member's lines as they stand (never unpacked here).
    const TStringList& Lines(TRm2Member aMember) const;
    TStringList& Lines(TRm2Member aMember);
    // The member's lines of its bytes as loaded from an archive entry, each
    // with its line number, in the member's order; raises EInOutError for
    // more than Rm2MemberLineLimit lines.
    static TStringList MemberLines(TRm2Member aMember, const QByteArray& aBytes);
    // Forgets the member's waiting entry.
    void DropPending(TRm2Member aMember);
    // Reads the member bytes of the archive entry (empty when missing).
    static bool ReadMemberBytes(TZipFile& aZipFile, const QString& aName, QByteArray& aBytes);
    // The entry of the member in the archive (its fallback name too); -1.
    static int MemberIndex(const TZipFile& aZipFile, TRm2Member aMember);
    // The price-field types of the alternative archive's head into HeadDat.
    void TakeAltPriceHead(TZipFile& aZipFile);
    // Every member waits in the open archive; the price members the
    // alternative archive has (when given) wait there instead.
    void AttachArchives(TZipFile& aZipFile, TZipFile* aAltPriceZipFile);
    // Unpacks a waiting member. A failure is kept for LoadFromArchives and
    // raised.
    void LoadPending(TRm2Member aMember);
    // A worker that unpacks the bytes of the members waiting in the order
    // the reader asks for them; nullptr where the process has one processor
    // or prefetching is off.
    std::unique_ptr<MemberPrefetcher> StartPrefetcher() const;
    // Reads the attached archives into the model, unpacking members as the
    // reader needs them. A member that could not be unpacked raises its
    // EInOutError here, with the error list as it was before the read.
    bool LoadFromArchives(Tvyn6Dataobject& avyn6Dataobject, TZipFile& aZipFile, TZipFile* aAltPriceZipFile,
                          TStringList* aErrors, int* aFaultyLines = nullptr);

    // The alternative archive's price members, looked up in aZipFile: each
    // one it has replaces the main one (aTake), each one it lacks keeps the
    // main prices under the main head's types.
    void TakeAltPriceMembers(TZipFile& aZipFile, const std::function<void(TRm2Member, int)>& aTake);

    std::array<PendingMember, TRm2MemberCount> FPending{};
    // While LoadFromArchives reads: the members waiting are unpacked by it,
    // and every use of the archives goes through it.
    MemberPrefetcher* FPrefetcher = nullptr;
    std::exception_ptr FMemberFailure;
    // The main head's price-field types, kept when the alternative head
    // replaced them; the price members that hold the main prices still.
    std::array<Tvyn6PreisFeldTyp, 5> FMainPriceFieldTypes{};
    std::array<bool, TRm2MemberCount> FKeepsMainPrices{};
};
