#pragma once
// Byte streams on the clipboard under an application-defined format name.
//
// A format name becomes the MIME type "application/x-kv-<name>" (characters
// outside letters, digits and "._+-" percent-encoded), so the same name always
// means the same format. The clipboard holds exactly the bytes that were put
// there; a reader gets those bytes and nothing beyond them.

#include <QIODevice>
#include <QString>

// The MIME type that stands for a format name.
QString ClipboardMimeTypeForFormat(const QString& aFormatName);

// Whether the clipboard holds data in that format; false on any error (also
// without a GUI application).
bool ClipboardHasFormat(const QString& aFormatName);

// Puts the whole stream, from its start, on the clipboard under the format,
// replacing the clipboard's content; the stream is left at position 0.
// Raises EkvException when the stream cannot be read or there is no clipboard.
void CopyStreamToClipboard(const QString& aFormatName, QIODevice& aStream);

// When the clipboard holds data in the format: the stream receives exactly
// those bytes from position 0 (a buffer or file is cut to their length) and
// is rewound. Otherwise the stream is left untouched.
void CopyStreamFromClipboard(const QString& aFormatName, QIODevice& aStream);
