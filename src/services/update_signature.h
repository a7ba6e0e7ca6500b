#pragma once
// Detached Ed25519 signatures of downloaded program and document files.
//
// Every program ZIP, setup ZIP and document ZIP that the program fetches
// must come with a signature file (the download's address with ".sig"
// appended): 64 bytes, raw or as Base64 text. The bytes of the download are
// checked against the update public key before anything of them is
// unpacked, copied or started; nothing unsigned is installed.
//
// The public key is built in; the setting "UpdatePublicKey" of section
// "Internet" (32 bytes as Base64) replaces it (a test sets its own).

#include <QByteArray>
#include <QString>

class TVyn6ViewerIni;

// The raw 32-byte key of the maker.
QByteArray BuiltInUpdatePublicKey();
// The key in use: the setting when it holds a valid key, else the built-in one.
QByteArray UpdatePublicKey(const TVyn6ViewerIni* aIni);

// Reads a signature file's content: 64 raw bytes, or Base64 text of them.
// Empty when it is neither.
QByteArray DecodeSignature(const QByteArray& aFileContent);

// True when aSignature (64 bytes) is a valid Ed25519 signature of aData
// under the raw public key. aError gets the reason otherwise.
bool VerifyDetachedSignature(const QByteArray& aData, const QByteArray& aSignature,
                             const QByteArray& aPublicKey, QString* aError = nullptr);
