#pragma once
// Detached Ed25519 signatures of downloaded program and document files.
//
// Every program ZIP (the setup's as well) and document ZIP that the program
// fetches must come with a signature file: the download's address with
// ".sig" appended, holding the 64 bytes of an Ed25519 signature, raw or as
// Base64 text (white space in it, such as the line breaks of wrapped
// Base64, is ignored).
//
// What is signed is a short statement that binds the ZIP to its kind and
// to the version that the version file on the server names:
//
//   lens-price-list update\n
//   kind: program\n                 ("program" or "data")
//   version: 6.2.0.0\n              (the version file's first line, trimmed)
//   sha256: <the ZIP's SHA-256 in 64 lower-case hex digits>\n
//
// So an older signed archive can't be offered as a newer version, nor an
// archive of one kind as the other; the ZIP itself is checked through its
// hash, which is taken while it streams to disk. The maker signs e.g. with
//   h=$(sha256sum kvg.zip | cut -c1-64)
//   printf 'lens-price-list update\nkind: data\nversion: 4\nsha256: %s\n' "$h" > statement
//   openssl pkeyutl -sign -inkey key.pem -rawin -in statement | base64 > kvg.zip.sig
// (tests/e2e/main_road_test.sh does so).
//
// The public key is built into the program. Only a test can name another,
// through the environment variable LPL_TEST_UPDATE_PUBLIC_KEY
// (test_overrides.h); the settings file can't.

#include <QByteArray>
#include <QString>

enum class UpdateKind { Program, Data };

// The raw 32-byte key of the maker.
QByteArray BuiltInUpdatePublicKey();
// The key in use: the test's key when one is set and valid, else the built-in one.
QByteArray UpdatePublicKey();

// The statement above for the kind, the version text and the raw SHA-256.
QByteArray UpdateStatement(UpdateKind aKind, const QString& aVersion, const QByteArray& aSha256);

// Reads a signature file's content: 64 raw bytes, or Base64 text of them
// (white space ignored). Empty when it is neither.
QByteArray DecodeSignature(const QByteArray& aFileContent);

// True when aSignature (64 bytes) is a valid Ed25519 signature of aData
// under the raw public key. aError gets the reason otherwise.
bool VerifyDetachedSignature(const QByteArray& aData, const QByteArray& aSignature,
                             const QByteArray& aPublicKey, QString* aError = nullptr);
