#pragma once
// What the engine tells the user, and where it looks for files named in
// stored records.
//
// Messages: the engine never opens a dialog itself. It hands information
// and warnings (a picture that could not be painted, a page class that is
// not registered, duplicate page ids) to one notifier, which the program
// sets at start-up to show its message boxes and which tests set to collect
// the texts. Without a notifier the text goes to the debug output.
//
// Data folder: older records name picture files instead of holding their
// bytes. Such a name is looked up by its file name alone inside the data
// folder of the document; a name that would lead out of that folder, or
// any name while no folder is set, finds no file.

#include <QString>
#include <functional>

enum class TZorNoticeKind { Information, Warning };

using TZorNotifier = std::function<void(TZorNoticeKind aKind, const QString& aText)>;

// Installs the notifier (an empty one restores the debug output).
void SetZorNotifier(TZorNotifier aNotifier);
void ZorNotify(TZorNoticeKind aKind, const QString& aText);

// The folder in which file names of records are looked up (empty: none).
void SetZorDataFolder(const QString& aFolder);
QString ZorDataFolder();
// The path of the file a record names: its file name alone (any folder part
// is dropped) inside the data folder, when that file exists there and is
// not reached through a link leading outside; otherwise empty.
QString ZorRecordFilePath(const QString& aStoredName);
