#pragma once
// Saving a file so that it is either replaced whole or left as it was.
//
// Every file the program writes for the user goes through SaveFileSafely:
// the content goes to a temporary file beside the target; the count of
// every write, the flush of the device's buffer, the device's error state
// and an fsync are checked, and only then is the temporary file renamed
// over the target. A full disk (or any other failed write) leaves the old
// file untouched, removes the temporary file and says why, naming the file.
//
// QSaveFile alone is not enough: it keeps small writes in a buffer, so on a
// full disk the error first shows when commit() flushes that buffer, and
// commit() still renames the short temporary file over the old one and
// reports success.
#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

struct SaveFileOptions {
    // When the folder allows no new file (no temporary file can be made
    // there) but the file itself exists and may be written, it is rewritten
    // in place instead; should that fail, its old content is written back.
    // For files that must be kept up to date where they are (the settings
    // file); everything else is refused in such a folder.
    bool InPlaceWhenFolderIsLocked = false;
    // Called when the new content is complete on disk, just before it
    // replaces the old file: false (the reason in aError) drops the save.
    std::function<bool(QString& aError)> BeforeReplace;
};

struct SaveFileResult {
    bool Ok = false;
    // The file as given.
    QString FileName;
    // Why the file was not saved, without its name ("No space left on
    // device"); empty when Ok.
    QString Reason;

    explicit operator bool() const { return Ok; }
    // The reason with the file's name in front ("/data/Vyn6Viewer.Ini: No
    // space left on device"); empty when Ok.
    QString Message() const;
};

// Writes the content into aOut. False (the reason in aError) drops the
// save. A writer need not check its writes: a failed or short write is
// caught by the save and ends it. An exception the writer throws drops the
// save too and goes on to the caller.
using SaveFileWriter = std::function<bool(QIODevice& aOut, QString& aError)>;

SaveFileResult SaveFileSafely(const QString& aFileName, const QByteArray& aBytes,
                              const SaveFileOptions& aOptions = {});
SaveFileResult SaveFileSafely(const QString& aFileName, const SaveFileWriter& aWriter,
                              const SaveFileOptions& aOptions = {});
