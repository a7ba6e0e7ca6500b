#pragma once
// Windows-1252 ("ANSI code page") text conversion.
//
// Our own table, independent of the codecs the Qt build happens to carry.
// Decoding never fails: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the code points of the same value,
// as Windows itself does, and encode back to the same byte, so every byte
// string survives a round trip.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

// Decodes Windows-1252 bytes.
QString Cp1252ToString(QByteArrayView aBytes);
// The same into aText, whose storage is used again when it is not shared.
void Cp1252ToString(QByteArrayView aBytes, QString& aText);

// Encodes text as Windows-1252. A character that has no byte (or a surrogate
// pair) becomes aReplacement, once per character; *aAllEncodable (when given)
// tells whether every character could be encoded.
QByteArray StringToCp1252(QStringView aText, bool* aAllEncodable = nullptr,
                          char aReplacement = '?');

// Whether the character has a Windows-1252 byte.
bool Cp1252CanEncode(QChar aChar);

// The byte for a character; returns false when there is none.
bool Cp1252EncodeChar(QChar aChar, char* aByte);
