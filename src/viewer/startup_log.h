#pragma once
// The notes of the program's start-up, in the logging category
// "lpl.startup": the splash window's first paint and the beginning of the
// document load. They are off unless switched on, as the end-to-end test
// does with QT_LOGGING_RULES="lpl.startup.info=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStartup)
