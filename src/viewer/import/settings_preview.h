#pragma once
// What a routine that writes into the settings file would change, found out
// before anything is written: the routine runs on a scratch copy of the
// settings file, and the values that differ afterwards are the changes. The
// caller writes them once everything else it does has worked, so a routine
// that fails half-way leaves the settings as they were.

#include <QList>
#include <QString>

#include <functional>

class TVyn6ViewerIni;

struct SettingsChange {
    QString Section;
    QString Key;
    QString OldValue; // empty for a key the file did not have
    QString NewValue;
};

// Runs aWrite on a copy of aIni's settings file (in a temporary folder,
// with aIni's edition flags and clock) and returns the keys whose values
// differ afterwards, in the order of the copy's sections and keys. aIni's
// file is not touched. What aWrite raises propagates.
QList<SettingsChange> PreviewSettingsChanges(const TVyn6ViewerIni& aIni,
                                             const std::function<void(TVyn6ViewerIni&)>& aWrite);

// Writes the new values into aIni. Returns whether every value reached the
// file.
bool ApplySettingsChanges(TVyn6ViewerIni& aIni, const QList<SettingsChange>& aChanges);
