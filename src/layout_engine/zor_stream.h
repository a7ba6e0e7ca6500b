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
#include "layout_engine/zor_extended.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <utility>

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
class TZorRecordScope;

class TZorReader {
public:
    TZorReader(QIODevice& aStream, int aBufSize);
    ~TZorReader();
    TZorReader(const TZorReader&) = delete;
    TZorReader& operator=(const TZorReader&) = delete;

    // vaString, vaLString (Windows-1252), vaWString, vaUTF8String.
    QString ReadString();
    // The same into aText, whose storage is used again for single-byte text
    // when it is not shared (names compared and dropped at once).
    void ReadString(QString& aText);
    // When the next value is a single-byte text (vaString) lying whole in
    // the buffer: its bytes, valid until the next read, and the value is
    // consumed. Otherwise false, and nothing is consumed.
    bool ReadShortStringBytes(QByteArrayView& aBytes)
    {
        if (Buffered() >= 2 && *FCur == vaString) {
            const qint64 n = static_cast<std::uint8_t>(FCur[1]);
            if (Buffered() >= 2 + n) {
                aBytes = QByteArrayView(FCur + 2, n);
                FCur += 2 + n;
                return true;
            }
        }
        return false;
    }
    // When the next value is a single-byte text of exactly these bytes lying
    // whole in the buffer: consumes it and returns true; otherwise false,
    // and nothing is consumed.
    bool SkipShortStringIf(QByteArrayView aBytes)
    {
        const qint64 n = aBytes.size();
        if (n > 255 || Buffered() < 2 + n || *FCur != vaString
            || static_cast<std::uint8_t>(FCur[1]) != n
            || std::memcmp(FCur + 2, aBytes.data(), size_t(n)) != 0)
            return false;
        FCur += 2 + n;
        return true;
    }
    // vaInt8, vaInt16, vaInt32, sign-extended.
    qint32 ReadInteger()
    {
        if (Buffered() >= 2 && *FCur == vaInt8) {
            const auto lValue = static_cast<std::int8_t>(FCur[1]);
            FCur += 2;
            return lValue;
        }
        return ReadIntegerSlow();
    }
    // The 32-bit kinds and vaInt64.
    qint64 ReadInt64();
    // vaExtended, vaDouble and every integer kind including vaInt64.
    double ReadFloat()
    {
        if (Buffered() >= 11 && *FCur == vaExtended) {
            const auto* lBytes = reinterpret_cast<const std::uint8_t*>(FCur + 1);
            FCur += 11;
            return DoubleFromExtended(lBytes);
        }
        return ReadFloatSlow();
    }
    // vaDate and every integer kind.
    double ReadDate();
    // vaFalse, vaTrue.
    bool ReadBoolean()
    {
        if (FCur != FEnd && (*FCur == vaFalse || *FCur == vaTrue))
            return *FCur++ == vaTrue;
        return ReadBooleanSlow();
    }
    // Consumes one kind byte; raises unless it is aValue.
    void CheckValue(TValueType aValue)
    {
        if (FCur != FEnd && *FCur == static_cast<char>(aValue)) {
            ++FCur;
            return;
        }
        CheckValueSlow(aValue);
    }
    void ReadListBegin() { CheckValue(vaList); }
    // When the next two values are list begin and list end: consumes them
    // and returns true; otherwise false, and nothing is consumed.
    bool SkipEmptyList()
    {
        if (Buffered() < 2 || FCur[0] != vaList || FCur[1] != vaNull)
            return false;
        FCur += 2;
        return true;
    }
    void ReadListEnd() { CheckValue(vaNull); }
    QStringList ReadStrings(); // list begin, texts until vaNull, list end
    // True when the next kind byte is vaNull (not consumed).
    bool EndOfList() { return NextValue() == vaNull; }
    // The next kind byte, not consumed.
    TValueType NextValue()
    {
        if (FCur == FEnd) [[unlikely]]
            return NextValueAfterFill();
        return static_cast<TValueType>(static_cast<std::uint8_t>(*FCur));
    }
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
    qint64 Buffered() const { return FEnd - FCur; }
    // The general paths (refilling the buffer, other kinds, errors) of the
    // readers above, which take the common case straight from the buffer.
    qint32 ReadIntegerSlow();
    double ReadFloatSlow();
    bool ReadBooleanSlow();
    void CheckValueSlow(TValueType aValue);
    void Require(qint64 aCount);
    void ReadRaw(void* aBuffer, qint64 aCount);
    std::uint8_t ReadByte();
    std::uint64_t ReadLittleEndian(int aBytes);
    qint64 ReadLength(); // 4-byte signed length; a negative one raises
    bool FillBuffer();
    TValueType NextValueAfterFill();
    // Passes over aCount bytes; raises unless they remain.
    void Skip(qint64 aCount);
    QString ReadUtf8Text(qint64 aCount);

    QIODevice* FStream;
    int FBufSize;
    // The bytes read from the device and not yet consumed: FCur .. FEnd in FBuffer.
    QByteArray FBuffer;
    const char* FCur = nullptr;
    const char* FEnd = nullptr;
    bool FClosed = false;
    // The innermost record being read.
    const TZorRecordScope* FScope = nullptr;
};

// A list whose records are not all of one class ends with a string end marker
// before vaNull (the page writes "ZORContainerEnd", the page list
// "ZORContainerListEnd"). Reads the class name of the next record into
// aClassName; false at vaNull (left for the caller's ReadListEnd) or at the
// end marker (consumed; letter case ignored), whichever comes first.
bool ReadNextClassName(TZorReader& aReader, const QString& aEndMarker, QString& aClassName);

// Names the record being read for the reader's errors while it lives:
//   TZorRecordScope lScope(aReader, QStringLiteral("TZorContainer"));
// A name given as a temporary is kept by the scope; any other name (a class
// name, a constant) is referred to and must outlive the scope.
class TZorRecordScope {
public:
    TZorRecordScope(TZorReader& aReader, const QString& aRecordName)
        : FReader(aReader), FOuter(aReader.FScope), FName(&aRecordName)
    {
        FReader.FScope = this;
    }
    TZorRecordScope(TZorReader& aReader, QString&& aRecordName)
        : FReader(aReader), FOuter(aReader.FScope), FOwnName(std::move(aRecordName)), FName(&FOwnName)
    {
        FReader.FScope = this;
    }
    ~TZorRecordScope() { FReader.FScope = FOuter; }
    TZorRecordScope(const TZorRecordScope&) = delete;
    TZorRecordScope& operator=(const TZorRecordScope&) = delete;

    const QString& RecordName() const { return *FName; }

private:
    TZorReader& FReader;
    const TZorRecordScope* FOuter;
    QString FOwnName;
    const QString* FName;
};
