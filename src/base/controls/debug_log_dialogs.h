#pragma once
// The windows of the developer's trace facility (base/debug_log.h) in a
// program with windows: ShowMessage as an information box "kvDebug" with OK,
// asked through the dialog service (RunDialog, so tests answer it from a
// script), and DebugBeep as the system beep. base itself has no windows; a
// program with windows calls this once after making its QApplication.

class TkvDebugLog;

// Installs the box in aLog and the beeper for DebugBeep.
void InstallDebugLogDialogs(TkvDebugLog& aLog);
// The same for the global log (DebugLog()).
void InstallDebugLogDialogs();
