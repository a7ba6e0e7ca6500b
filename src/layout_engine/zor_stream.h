#pragma once
// The binary value stream in which the engine stores pages, items, page lists,
// the picture store and the design board's clipboard: a plain sequence of
// typed values, each one kind byte and its payload, little-endian, without a
// header. TZorWriter writes values, TZorReader reads them back.
//
// Reading is defensive: every length or count taken from the stream is
// checked against the bytes that remain before anything is allocated or read,
// so a truncated or hostile stream ends in EReadError, never in a crash or a
// huge allocation. The error names the record being read (TZorRecordScope).

#include "base/exceptions.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cstdint>

// The value kinds (first byte of every value).
enum TValueType : std::uint8_t {
    vaNull = 0x00,      // ends a list
    vaList = 0x01,      // begins a list
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,  // 10-byte x87 extended float
    vaString = 0x06,    // 1-byte length, single-byte text
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaLString = 0x0C,   // 4-byte length, single-byte text
    vaDate = 0x11,      // 8-byte double, days since 30.12.1899
    vaWString = 0x12,   // 4-byte count of UTF-16 code units, UTF-16LE
    vaInt64 = 0x13,
    vaUTF8String = 0x14, // 4-byte length, UTF-8
    vaDouble = 0x15,    // 8-byte double; read only
};

// Errors: EReadError and EWriteError (base/exceptions.h), both EInOutError.

extern const QString cZorInvalidPropertyValue; // "Ungültiger Eigenschaftswert"
extern const QString cZorStreamReadError;      // "Stream-Lesefehler"
extern const QString cZorStreamWriteError;     // "Stream-Schreibfehler"

// Buffered writer over an open, writable device. The buffer is flushed when it
// is full, by FlushBuffer and by Close (the destructor closes too, but cannot
// report a failure: call Close where a write error must be seen).
class TZorWriter {
public:
    TZorWriter(QIODevice& aStream, int aBufSize);
    ~TZorWriter();
    TZorWriter(const TZorWriter&) = delete;
    TZorWriter& operator=(const TZorWriter&) = delete;

    void WriteString(const QString& aValue);
    void WriteInteger(qint32 aValue);  // vaInt8, vaInt16 or vaInt32, the smallest that holds it
    void WriteInt64(qint64 aValue);    // as WriteInteger; vaInt64 only outside 32 bits
    void WriteFloat(double aValue);    // vaExtended
    void WriteBoolean(bool aValue);
    void WriteDate(double aValue);     // vaDate
    void WriteValue(TValueType aValue); // a bare kind byte
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    void WriteStrings(const QStringList& aValues); // list begin, the texts, list end
    // Raw bytes without a kind byte.
    void Write(const void* aBuffer, qint64 aCount);
    void Write(const QByteArray& aBytes) { Write(aBytes.constData(), aBytes.size()); }

    // Where the next value goes: the device position plus the buffered bytes.
    qint64 Position() const;
    void FlushBuffer();
    void Close();

private:
    // aCount bytes at the end of the buffer (flushed first when they don't
    // fit; aCount is below the buffer size).
    char* Reserve(qint64 aCount);
    void WriteKindAndNumber(TValueType aKind, std::uint64_t aValue, int aBytes);

    QIODevice* FStream;
    int FBufSize;
    QByteArray FBuffer; // FBufSize bytes, the first FUsed of them in use
    qint64 FUsed = 0;
    bool FClosed = false;
};

// Buffered reader over an open, readable device, starting at its current
// position. Close (and the destructor) puts the device right after the last
// value consumed; that needs a random-access device.
class TZorReader {
public:
    TZorReader(QIODevice& aStream, int aBufSize);
    ~TZorReader();
    TZorReader(const TZorReader&) = delete;
    TZorReader& operator=(const TZorReader&) = delete;

    // vaString, vaLString (Windows-1252), vaWString, vaUTF8String.
    QString ReadString();
    // vaInt8, vaInt16, vaInt32, sign-extended.
    qint32 ReadInteger();
    // The 32-bit kinds and vaInt64.
    qint64 ReadInt64();
    // vaExtended, vaDouble and every integer kind including vaInt64.
    double ReadFloat();
    // vaDate and every integer kind.
    double ReadDate();
    // vaFalse, vaTrue.
    bool ReadBoolean();
    // Consumes one kind byte; raises unless it is aValue.
    void CheckValue(TValueType aValue);
    void ReadListBegin() { CheckValue(vaList); }
    void ReadListEnd() { CheckValue(vaNull); }
    QStringList ReadStrings(); // list begin, texts until vaNull, list end
    // True when the next kind byte is vaNull (not consumed).
    bool EndOfList();
    // The next kind byte, not consumed.
    TValueType NextValue();
    TValueType ReadValue(); // consumes the kind byte
    // Consumes one whole value of any known kind (a list with its contents).
    void SkipValue();
    // Raw bytes; raises unless aCount bytes remain.
    void Read(void* aBuffer, qint64 aCount);
    QByteArray ReadBytes(qint64 aCount);

    // Bytes left between the read position and the end of the stream.
    qint64 BytesRemaining() const;
    qint64 Position() const;
    void SetPosition(qint64 aPosition);
    void Close();

    // The record named in read errors (the innermost TZorRecordScope).
    QString CurrentRecordName() const;
    [[noreturn]] void RaiseReadError(const QString& aBaseText) const;

private:
    friend class TZorRecordScope;
    void Require(qint64 aCount);
    void ReadRaw(void* aBuffer, qint64 aCount);
    std::uint8_t ReadByte();
    std::uint64_t ReadLittleEndian(int aBytes);
    qint64 ReadLength(); // 4-byte signed length; a negative one raises
    bool FillBuffer();

    QIODevice* FStream;
    int FBufSize;
    QByteArray FBuffer;
    qint64 FBufPos = 0;
    bool FClosed = false;
    QStringList FRecordStack;
};

// A list whose records are not all of one class ends with a string end marker
// before vaNull (the page writes "ZORContainerEnd", the page list
// "ZORContainerListEnd"). Reads the class name of the next record into
// aClassName; false at vaNull (left for the caller's ReadListEnd) or at the
// end marker (consumed; letter case ignored), whichever comes first.
bool ReadNextClassName(TZorReader& aReader, const QString& aEndMarker, QString& aClassName);

// Names the record being read for the reader's errors while it lives:
//   TZorRecordScope lScope(aReader, QStringLiteral("TZorContainer"));
class TZorRecordScope {
public:
    TZorRecordScope(TZorReader& aReader, const QString& aRecordName);
    ~TZorRecordScope();
    TZorRecordScope(const TZorRecordScope&) = delete;
    TZorRecordScope& operator=(const TZorRecordScope&) = delete;

private:
    TZorReader& FReader;
};
