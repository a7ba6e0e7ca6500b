#pragma once
// Version numbers of the program and of program files.
//
// The running program's version comes from the build (the project version).
// Program files built from this code carry a small version block among their
// bytes, which FileVersionText and TVersionInfo find by reading the file (the
// file is never run). Other files have no version information.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

// a.b.c.d -> a * 10^10 + b * 10^7 + c * 10^4 + d, all in 64-bit arithmetic;
// missing or non-numeric components count as 0. The numbers order versions
// correctly while b < 1000, c < 1000 and d < 10000.
qint64 VersionTextToNumber(const QString& aText);
// The running program's version as a.b.c.d.
QString ProgramVersionText();
qint64 ProgramVersionNumber();
// The file's "FileVersion" with its first four components; empty when the file
// has no version information.
QString FileVersionText(const QString& aFileName);

// The key names by index 1 to 8.
enum class VersionKey {
    CompanyName = 1,
    FileDescription,
    FileVersion,
    InternalName,
    LegalCopyRight,
    OriginalFileName,
    ProductName,
    ProductVersion
};
QString VersionKeyName(int aIndex);

// Version information of one file, optionally shown in up to eight linked
// controls (one per key; a control gets the value as its "text" property, or
// its "title", or its window title).
class TVersionInfo : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultLanguageId = 67699940; // 040904E4
    static constexpr int kKeyCount = 8;

    // Opens the running program's own file.
    explicit TVersionInfo(QObject* aOwner = nullptr);
    ~TVersionInfo() override;

    const QString& FileName() const { return FFileName; }
    // Stores the name (an empty name stores the program's folder) and reads the
    // named file's block, or the running program's for an empty name.
    void SetFileName(const QString& aName);
    // Reads the block of the file (an empty name: the running program) and
    // refreshes the linked controls. A file without information leaves no
    // block; a block that is there but unreadable raises
    // "Cannot retrieve Version Information for " + name.
    void OpenFile(const QString& aName);
    void Close();
    bool HasVersionInfo() const { return FBlock.has_value(); }

    int LanguageId() const { return FLanguageId; }
    void SetLanguageId(int aId) { FLanguageId = aId; }

    // The key's value; empty without a block or when the key is missing.
    QString GetKey(const QString& aKeyName) const;
    QString GetByIndex(int aIndex) const;
    // "FileVersion" cut before its aComponentCount-th point.
    QString FileVersion(int aComponentCount) const;

    void SetLinkedControl(int aIndex, QObject* aControl);
    QObject* LinkedControl(int aIndex) const;

private:
    void RefreshControls();

    QString FFileName;
    int FLanguageId = kDefaultLanguageId;
    // Key name (lower case) -> value.
    std::optional<QHash<QString, QString>> FBlock;
    std::array<QPointer<QObject>, kKeyCount> FControls;
};
