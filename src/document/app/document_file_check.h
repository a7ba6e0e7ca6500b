#pragma once
// Why a price-list document file did not load, told to the user in German
// without any library text: the start-up load and the data update use the
// same reasons. The technical cause (libzip's text, the reader's messages)
// belongs to the debug output, never to these sentences.

#include <QByteArray>
#include <QString>

// Why a document file did not load: it is not there, it is a folder, it
// cannot be read, it is empty, it is no ZIP archive, it is a ZIP archive
// without a price list, it has more entries than an archive may have, or it
// is a damaged price list.
enum class DocumentFileProblem {
    Missing,
    Folder,
    Unreadable,
    Empty,
    NotAnArchive,
    NotAPriceList,
    TooManyEntries,
    Damaged
};

// What is wrong with a file that exists but did not open as a price-list
// document (one that opened is called Damaged as well: ask only after a
// failed open).
DocumentFileProblem ClassifyDocumentFile(const QString& aDocumentFile);

// The reason as the clause after "weil", without the full stop: "sie
// beschädigt ist".
QString DocumentFileProblemReason(DocumentFileProblem aProblem);

// aWhat + " konnte nicht geladen werden, weil " + the reason + "."; aWhat
// names the file ("Datendatei /daten/vyn6viewer.kvg").
QString DocumentLoadErrorSentence(const QString& aWhat, DocumentFileProblem aProblem);

// Whether the bytes begin as a ZIP archive does: with a local header, or,
// for an empty archive, with its end record. Bytes that don't are no ZIP
// archive; bytes that do but can't be opened are a damaged one.
bool StartsAsZipArchive(const QByteArray& aHead);
