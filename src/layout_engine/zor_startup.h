#pragma once
// Engine start-up: the process-wide state of the engine with its start values
// and the registration of every engine class the value stream may name.
// ZorEngineInitialization runs once before the program's main code (further
// calls do nothing); the document subsystem then registers its own page, list
// and item classes with RegisterClass.

#include "layout_engine/zor_classes.h"

#include <QList>
#include <functional>
#include <optional>

struct TZorEngineGlobals {
    int LiveScaledTextCount = 0;
    int MetafileCanvasCreated = 0;
    int MetafileCanvasAlive = 0;
    int MetafileCreated = 0;
    int MetafileAlive = 0;
    int ManagedMetafileCreated = 0;
    int ManagedMetafileAlive = 0;
    int MetafilePoolLimit = 2000;
    int AppliedDPI = 96;
    double GlobalLetterRatioCorrection = 1.0;
    int LiveDrawItemCount = 0;
    qint64 DrawItemTestId = 0;
    double MinLineWidthCm = 0.001;   // line items
    double MinBorderWidthCm = 0.001; // rectangle items
};

// The engine's process-wide state (GUI thread only).
TZorEngineGlobals& ZorEngineGlobals();

// The desktop's text-scaling resolution (the value "AppliedDPI" of the
// desktop's window metrics) as the platform reports it, or nothing. This
// platform keeps no such value: the start-up source reports nothing unless
// one is set (before ZorEngineInitialization, or followed by
// SetDefaultAppliedDPI).
using TZorAppliedDPISource = std::function<std::optional<int>()>;
void SetAppliedDPISource(TZorAppliedDPISource aSource);
// AppliedDPI := the source's value; 96 when it reports nothing or a value
// that is not above 0 (scaled text divides by it).
void SetDefaultAppliedDPI();
void SetAppliedDPI(int aValue);

// The engine classes the start-up registers, in registration order.
QList<const TZorClass*> ZorEngineClasses();

// Creates the engine text table, sets the state to its start values and
// registers the engine classes. Runs once; later calls do nothing.
void ZorEngineInitialization();
bool ZorEngineInitialized();
