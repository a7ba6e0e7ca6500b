/*
 * Keeps a notifier callback and a data folder in function-local statics. ZorNotify passes each
 * message to the notifier, or to qWarning when none is set. ZorRecordFilePath maps a stored name
 * to the canonical path of an existing file that really lies directly in the data folder.
 */
#include "layout_engine/zor_notice.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

TZorNotifier& Notifier()
{
    static TZorNotifier lNotifier;
    return lNotifier;
}

QString& DataFolder()
{
    static QString lFolder;
    return lFolder;
}

} // namespace

void SetZorNotifier(TZorNotifier aNotifier)
{
    Notifier() = std::move(aNotifier);
}

void ZorNotify(TZorNoticeKind aKind, const QString& aText)
{
    // An empty std::function tests false, so an empty notifier falls back to the debug output.
    if (const TZorNotifier& lNotifier = Notifier()) {
        lNotifier(aKind, aText);
        return;
    }
    qWarning().noquote() << aText;
}

void SetZorDataFolder(const QString& aFolder)
{
    DataFolder() = aFolder;
}

QString ZorDataFolder()
{
    return DataFolder();
}

QString ZorRecordFilePath(const QString& aStoredName)
{
    if (DataFolder().isEmpty())
        return QString();
    // Records written on Windows separate folders with a backslash.
    QString lName = aStoredName;
    lName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For example, "C:\pics\a.png" becomes "C:/pics/a.png", then "a.png".
    lName = QFileInfo(lName).fileName();
    if (lName.isEmpty() || lName == u"." || lName == u"..")
        return QString();
    // Empty when the folder does not exist.
    const QString lFolder = QDir(DataFolder()).canonicalPath();
    if (lFolder.isEmpty())
        return QString();
    const QFileInfo lFile(QDir(lFolder).filePath(lName));
    if (!lFile.exists() || !lFile.isFile())
        return QString();
    // A link inside the folder may point anywhere: only files that really
    // lie in the folder count.
    const QString lReal = lFile.canonicalFilePath();
    // A link such as a.png → /tmp/x.png gives /tmp here and is refused.
    if (QFileInfo(lReal).absolutePath() != lFolder)
        return QString();
    return lReal;
}
