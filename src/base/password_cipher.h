#pragma once
// The two settings passwords (configuration and calculation).
//
// A password is stored as a salted, iterated hash, never in a form that can be
// turned back into the password:
//     "pbkdf2-sha256$<iterations>$<Base64 salt>$<Base64 hash>"
// (PBKDF2-HMAC-SHA256, 16 random salt bytes, 32 hash bytes). Passwords are
// compared without regard to case, so the hash is taken of the case-folded
// text. An empty password is stored as the empty text.
//
// Settings files written by earlier versions hold the passwords enciphered
// (AES-256 in CFB-8 mode, key SHA-256 of a passphrase, Base64). Such values are
// still accepted by SettingsPasswordMatches when the caller passes the
// passphrase, which lives in the settings, not in the code; the caller should
// then store the password again through HashSettingsPassword.
#include "base/exceptions.h"

#include <QString>

// Iterations used for new hashes.
constexpr int kSettingsPasswordIterations = 600000;

// The stored form of a password ("" for ""). Raises the conversion error of
// kvStringToRawByte ("kvStringToRawByte -> Konvertierungsfehler:...") when a
// character has no Windows-1252 form, as the settings file cannot hold it.
// aIterations exists for tests; callers use the default.
QString HashSettingsPassword(const QString& aPassword,
                             int aIterations = kSettingsPasswordIterations);

// Whether a typed password matches the stored value, ignoring case. A hashed
// value is checked in constant time; an old enciphered value is deciphered with
// aLegacyPassphrase (no match without one). An empty stored value matches only
// an empty typed text. A damaged value never matches; nothing raises.
bool SettingsPasswordMatches(const QString& aTyped, const QString& aStored,
                             const QString& aLegacyPassphrase = QString());

// Whether the stored value is in the hashed form (false for "" and old values).
bool IsHashedSettingsPassword(const QString& aStored);

// The old cipher, kept to read (and, in tests, to make) values of earlier
// versions: ANSI bytes enciphered with AES-256 CFB-8, key SHA-256 of the
// passphrase's ANSI bytes, initial vector the AES encryption of 16 zero bytes,
// result Base64. Both raise the conversion error of kvStringToRawByte for a
// text or passphrase with a character outside Windows-1252; deciphering a
// value made otherwise gives meaningless text without an error.
QString EncryptSettingsPassword(const QString& aPlain, const QString& aPassphrase);
QString DecryptSettingsPassword(const QString& aStored, const QString& aPassphrase);
