/*
 * Diagnoses why a price-list file did not open and turns the result into a German sentence for the
 * user. ClassifyDocumentFile checks, from cheapest to costliest: whether the file opens, its size,
 * its first four bytes, and then the ZIP directory for the document's member names. The reason and
 * sentence functions turn its result into text. The classifier never returns Missing or Folder, so
 * callers must decide those cases before calling it.
 */
#include "document/app/document_file_check.h"

#include "base/zip_archive.h"
#include "document/root/document_members.h"

#include <QByteArray>
#include <QFile>

#include <exception>

bool StartsAsZipArchive(const QByteArray& aHead)
{
    // Accepts either of the two four-byte prefixes; input shorter than four bytes never matches.
    return aHead.startsWith(QByteArray("PK\x03\x04", 4)) || aHead.startsWith(QByteArray("PK\x05\x06", 4));
}

DocumentFileProblem ClassifyDocumentFile(const QString& aDocumentFile)
{
    QFile lFile(aDocumentFile);
    if (!lFile.open(QIODevice::ReadOnly))
        return DocumentFileProblem::Unreadable;
    if (lFile.size() == 0)
        return DocumentFileProblem::Empty;
    const QByteArray lHead = lFile.read(4);
    lFile.close();
    if (!StartsAsZipArchive(lHead))
        return DocumentFileProblem::NotAnArchive;
    try {
        TZipFile lZip;
        lZip.Open(aDocumentFile, TZipMode::zmRead);
        // Any one of the three members marks a price list, so a file that has one yet failed to
        // load is reported as Damaged.
        const bool lPriceList = lZip.IndexOf(DocumentMembers::Pages()) >= 0
                                || lZip.IndexOf(DocumentMembers::EvynRegister()) >= 0
                                || lZip.IndexOf(DocumentMembers::EvynKonfig()) >= 0;
        lZip.Discard();
        return lPriceList ? DocumentFileProblem::Damaged : DocumentFileProblem::NotAPriceList;
    } catch (const EZipTooManyEntries&) {
        return DocumentFileProblem::TooManyEntries;
    } catch (const std::exception&) {
        return DocumentFileProblem::Damaged;
    }
}

QString DocumentFileProblemReason(DocumentFileProblem aProblem)
{
    switch (aProblem) {
    case DocumentFileProblem::Missing:
        return QStringLiteral("sie nicht vorhanden ist");
    case DocumentFileProblem::Folder:
        return QStringLiteral("sie ein Ordner ist");
    case DocumentFileProblem::Unreadable:
        return QStringLiteral("sie nicht gelesen werden kann");
    case DocumentFileProblem::Empty:
        return QStringLiteral("sie leer ist");
    case DocumentFileProblem::NotAnArchive:
        return QStringLiteral("sie keine Preisliste ist");
    case DocumentFileProblem::NotAPriceList:
        return QStringLiteral("das ZIP-Archiv keine Preisliste enthält");
    case DocumentFileProblem::TooManyEntries:
        return QStringLiteral("sie zu viele Einträge hat");
    case DocumentFileProblem::Damaged:
        // Damaged falls through to the return after the switch, which also covers any value
        // outside the enum.
        break;
    }
    return QStringLiteral("sie beschädigt ist");
}

QString DocumentLoadErrorSentence(const QString& aWhat, DocumentFileProblem aProblem)
{
    return aWhat + QStringLiteral(" konnte nicht geladen werden, weil ") + DocumentFileProblemReason(aProblem)
           + QLatin1Char('.');
}
