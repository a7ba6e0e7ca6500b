/*
 * Puts byte streams on the system clipboard and reads them back under a MIME type derived from a
 * format name. Clipboard() gives null without a GUI application; the format check then reports
 * false, and copying to the clipboard raises. Writing reads the whole seekable stream into new
 * QMimeData that the clipboard takes over; reading checks the format first, then overwrites the
 * stream from position 0 and cuts a buffer or file to the data's length.
 */
#include "base/clipboard.h"

#include "base/exceptions.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDevice>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* Clipboard()
{
    // QGuiApplication::clipboard needs a GUI application; with a plain QCoreApplication or none,
    // null is returned here.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

QString ClipboardMimeTypeForFormat(const QString& aFormatName)
{
    // Example: the name "Layout Data" becomes "application/x-kv-Layout%20Data".
    const QByteArray encoded = aFormatName.toUtf8().toPercentEncoding(QByteArrayLiteral("._+-"));
    return QStringLiteral("application/x-kv-") + QString::fromLatin1(encoded);
}

bool ClipboardHasFormat(const QString& aFormatName)
{
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return false;
    const QMimeData* data = clipboard->mimeData();
    return data != nullptr && data->hasFormat(ClipboardMimeTypeForFormat(aFormatName));
}

void CopyStreamToClipboard(const QString& aFormatName, QIODevice& aStream)
{
    const QString routine = QStringLiteral("CopyStreamToClipboard");
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        RaiseKvException(routine, QStringLiteral("Keine Zwischenablage verfügbar"));
    // Sequential streams are refused because the stream is rewound both before and after reading.
    if (!aStream.isReadable() || aStream.isSequential())
        RaiseKvException(routine, QStringLiteral("Stream nicht lesbar"));
    aStream.seek(0);
    const QByteArray bytes = aStream.readAll();
    aStream.seek(0);
    auto* data = new QMimeData;
    data->setData(ClipboardMimeTypeForFormat(aFormatName), bytes);
    clipboard->setMimeData(data); // the clipboard owns the data
}

void CopyStreamFromClipboard(const QString& aFormatName, QIODevice& aStream)
{
    if (!ClipboardHasFormat(aFormatName))
        return;
    const QMimeData* data = Clipboard()->mimeData();
    if (data == nullptr)
        throw EkvException(QStringLiteral(
            "CopyStreamFromClipboard: could not lock global handle obtained from clipboard!"));
    const QByteArray bytes = data->data(ClipboardMimeTypeForFormat(aFormatName));
    if (!aStream.isWritable() || aStream.isSequential())
        RaiseKvException(QStringLiteral("CopyStreamFromClipboard"),
                         QStringLiteral("Stream nicht beschreibbar"));
    aStream.seek(0);
    // A short write raises, with the device's error text.
    if (aStream.write(bytes) != bytes.size())
        RaiseKvException(QStringLiteral("CopyStreamFromClipboard"),
                         QStringLiteral("Schreibfehler: ") + aStream.errorString());
    // Nothing of the stream's former content stays behind the data.
    if (auto* buffer = qobject_cast<QBuffer*>(&aStream))
        buffer->buffer().truncate(bytes.size());
    else if (auto* file = qobject_cast<QFileDevice*>(&aStream))
        file->resize(bytes.size());
    aStream.seek(0);
}
