#pragma once
// Start parameters from the command line and a parameter file.
//
// A parameter is named by a prefix: a flag (a word such as "DisableSave" that
// counts when an argument is exactly that word, case ignored) or a key ending
// in "=" (such as "rm2file=") followed by its value. One argument without a
// prefix names the working file. The command line is passed in as a list
// (index 0 the program file), so tests use their own; ProcessArguments() gives
// the real one.
#include "base/exceptions.h"
#include "base/string_list.h"

#include <QString>
#include <QStringList>

#include <memory>

// The command line in use: the one set by SetProcessArguments, else the
// application's arguments.
QStringList ProcessArguments();
// Replaces the command line (tests); an empty list goes back to the real one.
void SetProcessArguments(const QStringList& aArguments);

// Class-level questions about a command line (no state).
class TkvParamStr {
public:
    // Argument aIndex without leading and trailing blanks and control
    // characters; 0 is the program file; past the last argument "".
    static QString StringFromIndex(int aIndex);
    static QString StringFromIndex(const QStringList& aArguments, int aIndex);
    // Number of arguments after the program file.
    static int count();
    static int count(const QStringList& aArguments);
    // Whether one of the arguments 1..count equals aParam, case ignored.
    static bool Exists(const QString& aParam);
    static bool Exists(const QStringList& aArguments, const QString& aParam);
};

// The general mechanism: defined prefixes, the entries from command line and
// parameter file, and the working file. Create objects through Create<T>(),
// which runs the construction steps with the class's own definitions.
class TkvParamStrBaseObject {
public:
    TkvParamStrBaseObject();
    virtual ~TkvParamStrBaseObject();
    TkvParamStrBaseObject(const TkvParamStrBaseObject&) = delete;
    TkvParamStrBaseObject& operator=(const TkvParamStrBaseObject&) = delete;

    template <class T = TkvParamStrBaseObject>
    static std::unique_ptr<T> Create(const QStringList& aCommandLine = ProcessArguments())
    {
        auto object = std::make_unique<T>();
        object->Init(aCommandLine);
        return object;
    }

    // Defines a prefix; one defined already (case ignored) raises Exception
    // "TkvParamStrBaseObject.AddParamDef -> Doppelter Prefix -> " + prefix.
    void AddParamDef(const QString& aPrefix);
    bool IsParamDefined(const QString& aText) const;
    // The text behind the prefix in the first entry that begins with it (case
    // ignored), at most 1000 characters; aDefault when none. An undefined
    // prefix raises "TkvParamStrBaseObject.GetParamValue -> Nicht definierter
    // Prefix: " + prefix.
    QString GetParamValue(const QString& aPrefix, const QString& aDefault) const;
    // The last entry that begins with the prefix (case ignored), whole; "" for
    // an empty prefix or when none does.
    QString FindParam(const QString& aPrefix) const;
    // A key prefix (ending in "=") exists when an entry begins with it; a flag
    // only when an entry is exactly the flag (case ignored).
    bool ParamExists(const QString& aPrefix) const;
    // Reads a parameter file (Windows-1252, or UTF-8/UTF-16 with a byte-order
    // mark). A file that cannot be read raises EInOutError.
    void LoadParamStrFile(const QString& aFilename);

    QString ParamFile() const { return fParamDirFilename; }
    bool IsParamFile(const QString& aDirFile) const;
    // Folder of the program file, without a trailing separator; its full path.
    QString LocalDir() const;
    QString LocalProgrammFile() const;
    QString WorkingFileDir() const { return fWorkingFileDir; }
    QString WorkingFileName() const { return fWorkingFileName; }
    bool WorkingFileParamExists() const { return fWorkingFileParamExists; }
    QString WorkingFileFullPath() const;

    // Appends the arguments from the first on, trimmed, up to the first one
    // that is empty after trimming. The text form has one line per argument.
    void ParamStrToStrings(TStringList& aStrings) const;
    QString ParamStrToStrings() const;
    // The defined prefixes in sorted order (the list is emptied first).
    void ParamDefToStrings(TStringList& aStrings) const;
    QString ParamDefToString() const;
    // For each defined prefix in sorted order, its FindParam entry if any.
    void ValidParamStrToStrings(TStringList& aStrings) const;
    QString ValidParamStr() const;
    // Declared, not available: raises "TkvParamStrBaseObject.InValidParamStrToStrings
    // -> Funktion nicht komplett".
    void InValidParamStrToStrings(TStringList& aStrings) const;
    QString InValidParamStr() const;

    // The entries in use: arguments, then accepted parameter-file lines.
    const QStringList& ParamStrList() const { return fParamStrList; }

protected:
    virtual bool WorkingParamIsDirectory() const { return false; }
    virtual void DefineParams();
    virtual QString PredefParamFileName() const { return QString(); }

    // The construction steps (Create calls this once).
    void Init(const QStringList& aCommandLine);

private:
    void FindWorkingFile();

    QStringList fCommandLine;
    QStringList fParamStrList;
    TStringList fParamDefList{true, dupError, false};
    QString fParamDirFilename;
    QString fWorkingFileDir;
    QString fWorkingFileName;
    bool fWorkingFileParamExists = false;
};

// The viewer's parameters.
class Tvyn6ViewerParamStr : public TkvParamStrBaseObject {
public:
    QString Rm2File() const;            // value of "rm2file=", "" when absent
    bool Rm2FileOnlyPrice() const;      // flag "Rm2FileOnlyPrice"
    bool UseImportedSellingPrice() const;
    bool DisableSave() const;
    int ShowPageNr() const;             // "ShowPageNr=" as integer, 0 when absent or no number
    bool DoUpdate() const;              // flag "doUpdate"
    bool UpdateDone() const;            // flag "UpdateDone"
    QString vyn6ViewerFile() const { return WorkingFileFullPath(); }

protected:
    void DefineParams() override;
    QString PredefParamFileName() const override;
};

// The program's document file and data directory, decided once at start-up.
struct Tvyn6ViewerFiles {
    QString ViewerFile; // full path, or the bare name "vyn6viewer.kvg"
    QString DataDir;    // without a trailing separator
};

// The working file when it exists (its folder the data directory), else
// "vyn6viewer.kvg" and the program folder.
Tvyn6ViewerFiles ViewerFilesFromParams(const TkvParamStrBaseObject& aParams);

// The global parameter object (made from ProcessArguments() on first use).
Tvyn6ViewerParamStr& Vyn6ViewerParamStr();
// Makes the global parameter object anew from a command line.
void ResetVyn6ViewerParamStr(const QStringList& aCommandLine = ProcessArguments());

// Sets the global document file and data directory from the global parameter
// object; the accessors give them afterwards (empty before).
void InitViewerFile();
QString Vyn6ViewerFile();
QString Vyn6DataDir();
