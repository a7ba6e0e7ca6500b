#pragma once
// File operations of the library: listing files and folders by a wildcard
// mask, moving and deleting by mask, creating files, saving a stream, unique
// temporary files and the "nothing but zero bytes" test.
//
// A mask is a folder plus a file-name pattern with "*" and "?" (matched without
// regard to case; "*.*" matches every name). "\" is accepted as a folder
// separator as well as "/". The pattern is a single name, so deleting or
// moving by mask only ever touches entries directly inside the named folder.
// Files are written through a temporary file and a rename.

#include "base/exceptions.h"

#include <QString>

class QIODevice;
class TStringList;

class TkvFile {
public:
    TkvFile() = delete;

    // Size of the first entry the name or mask finds (folders count 0); -1 when
    // none.
    static qint64 Size(const QString& AFileName);
    // With aDoCreatePath a missing folder is created with its parents. False
    // when the folder (still) does not exist or the name has none; otherwise
    // creates or empties the file and returns true. Write errors raise
    // EInOutError.
    static bool CreateEmptyFile(const QString& aFilenameFullpath, bool aDoCreatePath);
    static bool TryCreateEmptyFile(const QString& aFilenameFullpath, bool aDoCreatePath);
    // Writes the text's lines, each ended by CR LF, in the ANSI code page
    // (Windows-1252; characters it lacks become "?"), replacing the file.
    static void CreateFileWithContent(const QString& AFileName, const QString& aContent);
    // Loads the file's lines (UTF-8 or UTF-16 with a byte-order mark, else
    // Windows-1252); false when the file is missing or cannot be read.
    static bool TryLoadFromFile(const QString& AFileName, TStringList& aStrings);
    // Deletes a file when it exists (folders are left alone); a file that
    // cannot be deleted raises EInOutError.
    static void DeleteIfExists(const QString& AFileName);
    // Deletes the plain files the mask finds; aRecursiv is refused
    // ("Recursiv noch nicht getestet").
    static void DeleteFiles(const QString& AFileNameWithWildCard, bool aRecursiv);
    // Moves every file the mask finds into the existing destination folder
    // under its own name; an existing target or a failed move raises.
    static bool MoveFileToDir(const QString& AFileName, const QString& aDestinationDir);
    // Clears the list and fills it with the names the mask finds, in directory
    // order, without the mask's folder: folders too (with "." and "..") when
    // aVerzeichnisseZeigen; with aRekursiv also the names in matching
    // subfolders as "sub/name". Never raises.
    static void LoadFileNamesToStrings(const QString& AFileName, TStringList& aStrings,
                                       bool aVerzeichnisseZeigen, bool aRekursiv);
    // The same for folders only; names ending with "." only with
    // aIncludePunktVerzeichnisse.
    static void LoadDirNamesToStrings(const QString& AFileName, TStringList& aStrings,
                                      bool aRekursiv, bool aIncludePunktVerzeichnisse);
    // A new empty file with a unique name (prefix + number + ".tmp") in the
    // user's temporary folder; failure raises EInOutError.
    static QString GetTempFileName(const QString& aPrefix);
    // Rewinds the stream and copies all of it into the file (replacing it);
    // true when at least one byte was copied. A nil stream raises.
    static bool SaveStream(QIODevice* aStream, const QString& aFilenameFullpath);
    // True when the file exists, is not empty and holds only zero bytes.
    static bool FileContainsOnlyNullChars(const QString& aFilenameFullpath);

    // Whether a name matches a pattern with "*" and "?" (ignoring case).
    static bool MatchesMask(const QString& aName, const QString& aPattern);
};
