#pragma once
// Thin helpers over system services: files, starting programs and opening
// documents, the screen-cursor stack, clipboard text, a waiting loop that keeps
// the program responsive, and the free memory.
#include "base/exceptions.h"
#include "base/string_list.h"
#include "platform/screen_cursor.h" // PushScreenCursor, PushHourGlass, PopScreenCursor

#include <QDateTime>
#include <QString>
#include <QStringList>

// ---------------------------------------------------------------------------
// Files and paths

// Longest file name FileCopy and FileMove accept; a longer one fails.
constexpr int kvMaxFileNameLength = 1000;

// Copies the file. Without aOverwrite an existing target makes the copy fail
// and stays unchanged; with it the target is replaced as a whole (through a
// temporary file). False when the copy fails.
bool FileCopy(const QString& aSource, const QString& aTarget, bool aOverwrite);

// Moves or renames the file; an existing target makes the move fail.
bool FileMove(const QString& aSource, const QString& aTarget);

// Creates or replaces the file with the text as one line followed by CR LF,
// in Windows-1252 (characters it cannot hold become "?"). An I/O error raises
// EInOutError.
void SaveTextToFile(const QString& aFileName, const QString& aText);

// Removes a trailing separator, then everything from the last separator on;
// empty when no separator stands after the first character. "/" and "\" are
// both separators.
QString ParentDirectory(const QString& aPath);

// The file's last-write time in local time; a null date-time when the file is
// missing or anything fails. Never raises.
QDateTime FileDateTimeOrZero(const QString& aFileName);

// ---------------------------------------------------------------------------
// Programs and documents (through the launcher of platform/process_launcher.h)

// How a started window should be shown. The desktop decides on Linux; the
// value is kept for the callers' sake.
enum TShowMode { swHide = 0, swShowNormal = 1, swShowMinimized = 2, swShowMaximized = 3 };

// With parameters, starts aProgram with them as separate arguments (no shell,
// no command-line text). Without parameters, opens aProgram: an executable
// file is started, anything else (a document, an http/https/mailto address)
// opens in its associated program. One pair of double quotes around aProgram
// is removed. Raises Exception "kvWinExec -> Länge größer 1000" when program
// and parameters together exceed 1000 characters. Returns whether the start
// succeeded.
bool kvWinExec(const QString& aProgram, const QStringList& aParameters,
               TShowMode aShowMode = swShowNormal);

// kvWinExec with the program's folder as the started program's current
// folder. A folder that does not exist raises EkvException; the current folder
// of this process is never changed.
bool WinExecInFileDir(const QString& aProgram, const QStringList& aParameters,
                      TShowMode aShowMode = swShowNormal);

// ---------------------------------------------------------------------------
// Clipboard text (does nothing without a GUI application)

void CopyTextToClipboard(const QString& aText);
// The lines joined with CR LF.
void CopyStringsToClipboard(const TStringList& aStrings);
// Replaces the list by the clipboard's text split into lines.
void PasteStringsFromClipboard(TStringList& aStrings);

// ---------------------------------------------------------------------------
// Other

// Processes events until aSeconds have passed; other event handlers can run
// meanwhile. Without an application object it simply sleeps.
void WaitSeconds(double aSeconds);

// The free physical memory in bytes (0 when unknown).
quint64 AvailablePhysicalMemory();
