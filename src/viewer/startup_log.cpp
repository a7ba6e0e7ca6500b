/*
 * Defines the start-up logging category; info notes stay silent unless enabled.
 */
#include "viewer/startup_log.h"

Q_LOGGING_CATEGORY(lcStartup, "lpl.startup", QtWarningMsg)
