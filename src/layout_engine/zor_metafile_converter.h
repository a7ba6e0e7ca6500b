#pragma once
// Enhanced metafiles become SVG in a helper program of ours (emf_to_svg,
// src/layout_engine/emf_helper), never in the program's own process: the
// converter library reads past its buffers on damaged data and shuts
// fontconfig down under Qt when it meets glyph-index text, and metafiles come
// inside downloaded documents.
//
// The helper gets the metafile on its standard input and gives the SVG on its
// standard output. It runs with a time limit, and with limits on its memory
// and processor time set before it starts. Whatever goes wrong with it (not
// found, refused data, crash, abort, time out, nothing or too much given)
// gives no SVG and a reason that can be shown to the user.

#include <QByteArray>
#include <QString>

struct MetafileConversion {
    QByteArray Svg;  // empty when the conversion failed
    QString Failure; // why it failed (German, for the user); empty on success
};

// The helper program; an empty path (the default) means "emf_to_svg" in the
// folder of the running program.
void SetMetafileConverterPath(const QString& aPath);
QString MetafileConverterPath();
// Milliseconds the helper may take for one metafile (default 5000).
void SetMetafileConverterTimeLimit(int aMilliseconds);
int MetafileConverterTimeLimit();

// Converts the metafile in the helper; waits for it (at most the time limit).
MetafileConversion ConvertMetafileToSvg(const QByteArray& aMetafile);
