#pragma once
// The error recorder of the TJ9 catalogue values.
//
// A TJ9 value record that is given a value breaking its rule reports it here.
// With recording off (the state from start-up on, and the only state the
// program uses) the report raises EkvException through RaiseKvException and
// the value is not stored. With recording on the report is appended to the
// error list and the caller goes on to store the value; this mode exists for
// tools that want to collect every problem of a catalogue in one pass.

#include <QList>
#include <QString>

class TB2BExceptionRecorder {
public:
    struct TB2BExceptiondataRec {
        QString Functionname;   // the routine that reported
        QString Fehlermeldung;  // the message
    };

    TB2BExceptionRecorder() = delete;

    // Raises (recording off) or records (recording on) one error.
    static void AddError(const QString& aFunctionname, const QString& aFehlermeldung);

    static bool Recording();
    static void SetRecording(bool aRecording);
    // The errors collected while recording was on, oldest first.
    static const QList<TB2BExceptiondataRec>& Errors();
    static void ClearErrors();
};
