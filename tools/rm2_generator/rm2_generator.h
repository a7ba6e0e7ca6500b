#pragma once
// A generator of realistic RM2 containers for tests, benchmarks and the demo
// document. From a few parameters (Rm2GeneratorOptions) it designs one
// manufacturer's catalogue: lenses of every focal type and material with
// power ranges, base curves, geometries and price grids; coatings (hard
// coats, anti-reflection, tints, mirrors, photochromic and polarising
// options, services) with colours and prices per material; the built-in
// cylinder and prism surcharges; combination rules, information texts, order
// options with names and value ranges, product groups, code substitutions and
// price-list change notes. The same seed always gives the same catalogue and
// the same bytes.
//
// Every line is made by the line writers of the RM2 layouts; the members are
// sorted and free of duplicates as the container keeps them (all but
// "Pricelistchanges.Dat"), Windows-1252 text with CR LF line ends.
//
// Typical use:
//   Rm2GeneratorOptions o;  o.Lenses = 200;  o.Seed = 7;
//   const Rm2GeneratedRecord record = Rm2GenerateRecord(o);
//   Rm2WriteContainer(record, fileName);            // or Rm2MemberTexts(record)
//   ... load the file, compare with record.ExpectedLensPrice(...)

#include "catalogue_types/rm2/rm2_line_layout.h"
#include "catalogue_types/rm2/rm2_members.h"
#include "rm2_generator/rm2_generated_record.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class TZipFile;

// Member name ("LensType.Dat") -> its lines.
using Rm2MemberLines = QMap<QString, QStringList>;

// Designs the catalogue. Raises EkvException for options it cannot meet
// (a negative count, more lenses than the code scheme holds, a manufacturer
// code of more than 3 characters, no price field in use).
Rm2GeneratedRecord Rm2GenerateRecord(const Rm2GeneratorOptions& aOptions);

// The lines of one member in the version of the record's options, in the
// order the container keeps them, handed one by one to aLine.
void Rm2WriteMemberLines(const Rm2GeneratedRecord& aRecord, TRm2Member aMember,
                         const std::function<void(const QString&)>& aLine);
// All 17 members in memory.
Rm2MemberLines Rm2MemberTexts(const Rm2GeneratedRecord& aRecord);
// One member as the bytes of its archive entry (Windows-1252, CR LF).
QByteArray Rm2MemberBytes(const Rm2GeneratedRecord& aRecord, TRm2Member aMember);

// The ZIP time of the entries written for the record: the start of validity.
QDateTime Rm2EntryTime(const Rm2GeneratedRecord& aRecord);
// Writes the container (all 17 members, in the container's write order)
// through a temporary file that replaces aZipFileName when complete.
void Rm2WriteContainer(const Rm2GeneratedRecord& aRecord, const QString& aZipFileName);
// The same for member texts given in memory (bytes as Rm2LinesToMemberBytes
// makes them), in the container's write order; other names come after.
void Rm2WriteContainer(const Rm2MemberLines& aMembers, const QString& aZipFileName,
                       const QDateTime& aModified);

// Writes an archive through a temporary file that replaces aZipFileName when
// complete (nothing is left behind when aAddEntries raises), with the
// generator's compression level (deflate level 6).
void Rm2WriteZip(const QString& aZipFileName, const std::function<void(TZipFile&)>& aAddEntries);

// Hand-made containers: a folder holds one file per member, named like the
// member. Rm2ZipMemberFolder stores every regular file of the folder as an
// entry of the same name with its bytes unchanged (sorted by name);
// Rm2ReadMemberFolder reads the files as member lines.
void Rm2ZipMemberFolder(const QString& aFolder, const QString& aZipFileName,
                        const QDateTime& aModified);
Rm2MemberLines Rm2ReadMemberFolder(const QString& aFolder);

// Parses every member with the line parsers of its layout (LensPrice and
// OptionsPrice with the head's decimals and file version) and reports the
// lines that Rm2ParseMemberLines reports plus the diameter columns the
// diameter's own parser refuses (Tvyn6Durchmesser::CreateFromRm2Str), which
// the layout parsers read as an empty diameter. The reader must report
// the same lines.
QList<Rm2LineIssue> Rm2CheckMemberLines(const Rm2MemberLines& aMembers);
