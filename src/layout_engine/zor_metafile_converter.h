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
//
// Drawings are converted on worker threads (zor_metafile_jobs.h); the
// settings here are read on the GUI thread, and a conversion gets them as
// MetafileConverterOptions.

#include <QByteArray>
#include <QString>
#include <functional>

// The most SVG a conversion may give; more is refused ("Zeichnung zu groß").
// QtSvg takes some 30 times the text's size in memory and about 0.4 s a
// megabyte to read it (a 3.2 MB metafile came back as 31 MB of SVG: 13 s and
// 957 MB). Logos and technical drawings of price lists give well under a
// megabyte; 8 MiB keeps the largest drawing at some 250 MB and 3 s of work
// on a worker thread.
constexpr qsizetype cMaxMetafileSvgBytes = qsizetype(8) << 20;

struct MetafileConversion {
    QByteArray Svg;  // empty when the conversion failed
    QString Failure; // why it failed (German, for the user); empty on success
};

struct MetafileConverterOptions {
    QString Program;    // the helper; empty: not found
    int TimeLimit = 5000; // milliseconds
    // Asked while the helper runs: true stops it (the conversion fails).
    std::function<bool()> Cancelled;
};

// The helper program; an empty path (the default) means "emf_to_svg" in the
// folder of the running program.
void SetMetafileConverterPath(const QString& aPath);
QString MetafileConverterPath();
// Milliseconds the helper may take for one metafile (default 5000).
void SetMetafileConverterTimeLimit(int aMilliseconds);
int MetafileConverterTimeLimit();
// The settings above as they are now (GUI thread).
MetafileConverterOptions CurrentMetafileConverterOptions();

// Converts the metafile in the helper; waits for it (at most the time
// limit). Any thread may call this one.
MetafileConversion ConvertMetafileToSvg(const QByteArray& aMetafile, const MetafileConverterOptions& aOptions);
// With the current settings (GUI thread).
MetafileConversion ConvertMetafileToSvg(const QByteArray& aMetafile);
