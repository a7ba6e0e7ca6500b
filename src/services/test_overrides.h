#pragma once
// Addresses, keys and limits of the internet services that only tests
// change. They are read from environment variables "LPL_TEST_" + name at
// each use; no settings file and no document can change them, so whoever
// may write the data folder can't name another update server or key.
//
//   LPL_TEST_UPDATE_SERVER      the update server's address
//   LPL_TEST_UPDATE_PUBLIC_KEY  the update key (32 bytes as Base64)
//   LPL_TEST_HELP_DATA_SERVER   the help-data host's address
//   LPL_TEST_CONNECT_TIMEOUT_MS the connect limit of every request
//   LPL_TEST_LOW_SPEED_TIME_S   the low-speed limit's time (requests and downloads)
//   LPL_TEST_MAX_DOWNLOAD_BYTES the largest download

#include <QString>

// The value, or an empty text when the variable is not set.
QString TestOverride(const char* aName);
// The value as a positive number, or aDefault when unset or not one.
qint64 TestOverrideNumber(const char* aName, qint64 aDefault);
