/*
 * Holds one recorder state for the whole process, built on first use inside State(), and sends
 * every static TB2BExceptionRecorder call to it. AddError reads the recording flag again on each
 * call, so SetRecording applies from the next report on. Errors gathered while recording stay in
 * the list until ClearErrors empties it.
 */
#include "catalogue_types/tj9/tj9_exceptions.h"

#include "base/exceptions.h"

namespace {

struct RecorderState {
    bool Recording = false;
    QList<TB2BExceptionRecorder::TB2BExceptiondataRec> Errors;
};

RecorderState& State()
{
    static RecorderState lState;
    return lState;
}

} // namespace

void TB2BExceptionRecorder::AddError(const QString& aFunctionname, const QString& aFehlermeldung)
{
    if (!State().Recording)
        RaiseKvException(aFunctionname, aFehlermeldung);
    State().Errors.append({aFunctionname, aFehlermeldung});
}

bool TB2BExceptionRecorder::Recording()
{
    return State().Recording;
}

void TB2BExceptionRecorder::SetRecording(bool aRecording)
{
    State().Recording = aRecording;
}

const QList<TB2BExceptionRecorder::TB2BExceptiondataRec>& TB2BExceptionRecorder::Errors()
{
    return State().Errors;
}

void TB2BExceptionRecorder::ClearErrors()
{
    State().Errors.clear();
}
