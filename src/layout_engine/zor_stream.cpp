/*
 * Reads and writes a tagged binary value stream: each value is a one-byte kind followed by a
 * little-endian payload. TZorWriter collects bytes in its own buffer and hands them to the device
 * in blocks. TZorReader fills its buffer from the device and parses values directly from it. When
 * a value crosses the buffer's end, the reader takes slower paths that refill the buffer and first
 * check what the device still holds. Both classes report a logical position, which is the device
 * position corrected by the buffered bytes. Close, which the destructors also call, writes pending
 * bytes or returns unread bytes to a seekable device.
 */
#include "layout_engine/zor_stream.h"
#include "base/text_compare.h"

#include <QStringDecoder>

#include "platform/cp1252.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

// Base texts of the errors raised while reading or writing.
const QString cZorInvalidPropertyValue = QStringLiteral("Ungültiger Eigenschaftswert");
const QString cZorStreamReadError = QStringLiteral("Stream-Lesefehler");
const QString cZorStreamWriteError = QStringLiteral("Stream-Schreibfehler");

// ---------------------------------------------------------------- writer

TZorWriter::TZorWriter(QIODevice& aStream, int aBufSize)
    : FStream(&aStream), FBufSize(std::max(aBufSize, 16)), FBuffer(FBufSize, Qt::Uninitialized)
{
}

TZorWriter::~TZorWriter()
{
    try {
        Close();
    } catch (...) { // NOLINT(bugprone-empty-catch): a destructor cannot report
    }
}

void TZorWriter::FlushBuffer()
{
    if (FUsed == 0)
        return;
    // A device that takes only part of the bytes has lost the rest: an error
    // as much as a refused write.
    const qint64 lWritten = FStream->write(FBuffer.constData(), FUsed);
    // FUsed is cleared before the check, so a later Close or flush does not send the same bytes
    // again after an error.
    const qint64 lSize = FUsed;
    FUsed = 0;
    if (lWritten != lSize)
        throw EWriteError(cZorStreamWriteError);
}

void TZorWriter::Close()
{
    if (FClosed)
        return;
    // The flag is set before flushing, so a failed flush is not repeated by the destructor's
    // Close.
    FClosed = true;
    FlushBuffer();
}

qint64 TZorWriter::Position() const
{
    // The position includes bytes still in the buffer, so it is where the next value will land.
    return FStream->pos() + FUsed;
}

char* TZorWriter::Reserve(qint64 aCount)
{
    // The request must fit into an empty buffer. Callers reserve at most 11 bytes through
    // WriteFloat, the buffer holds at least 16, and WriteString reserves only sizes below
    // FBufSize.
    if (FUsed + aCount > FBufSize)
        FlushBuffer();
    char* lOut = FBuffer.data() + FUsed;
    FUsed += aCount;
    return lOut;
}

void TZorWriter::Write(const void* aBuffer, qint64 aCount)
{
    if (aCount <= 0)
        return;
    if (FUsed + aCount > FBufSize) {
        FlushBuffer();
        // The buffer is flushed first, so a large block reaches the device after the bytes that
        // were written before it.
        if (aCount >= FBufSize) {
            if (FStream->write(static_cast<const char*>(aBuffer), aCount) != aCount)
                throw EWriteError(cZorStreamWriteError);
            return;
        }
    }
    std::memcpy(FBuffer.data() + FUsed, aBuffer, static_cast<size_t>(aCount));
    FUsed += aCount;
}

namespace {

// Writes the low byte first: 0x1234 with 2 bytes becomes 34 12.
char* PutLittleEndian(char* aOut, std::uint64_t aValue, int aBytes)
{
    for (int i = 0; i < aBytes; ++i)
        aOut[i] = static_cast<char>(aValue >> (8 * i));
    return aOut + aBytes;
}

} // namespace

void TZorWriter::WriteKindAndNumber(TValueType aKind, std::uint64_t aValue, int aBytes)
{
    char* lOut = Reserve(1 + aBytes);
    *lOut++ = static_cast<char>(aKind);
    PutLittleEndian(lOut, aValue, aBytes);
}

void TZorWriter::WriteValue(TValueType aValue)
{
    *Reserve(1) = static_cast<char>(aValue);
}

void TZorWriter::WriteInteger(qint32 aValue)
{
    WriteInt64(aValue);
}

void TZorWriter::WriteInt64(qint64 aValue)
{
    // The narrowest kind that holds the value is chosen: 100 gives vaInt8, 200 and -129 give
    // vaInt16, 40000 gives vaInt32.
    if (aValue >= -128 && aValue <= 127)
        WriteKindAndNumber(vaInt8, static_cast<std::uint64_t>(aValue), 1);
    else if (aValue >= -32768 && aValue <= 32767)
        WriteKindAndNumber(vaInt16, static_cast<std::uint64_t>(aValue), 2);
    else if (aValue >= std::numeric_limits<qint32>::min()
             && aValue <= std::numeric_limits<qint32>::max())
        WriteKindAndNumber(vaInt32, static_cast<std::uint64_t>(aValue), 4);
    else
        WriteKindAndNumber(vaInt64, static_cast<std::uint64_t>(aValue), 8);
}

void TZorWriter::WriteFloat(double aValue)
{
    // Stored as a 10-byte extended value, which ReadFloatSlow reads back as 10 bytes.
    const TZorExtended80 lBytes = ExtendedFromDouble(aValue);
    char* lOut = Reserve(1 + qint64(lBytes.size()));
    *lOut++ = static_cast<char>(vaExtended);
    std::memcpy(lOut, lBytes.data(), lBytes.size());
}

void TZorWriter::WriteDate(double aValue)
{
    // The raw bits of the double are stored, and ReadDate reinterprets them in the same way.
    WriteKindAndNumber(vaDate, std::bit_cast<std::uint64_t>(aValue), 8);
}

void TZorWriter::WriteBoolean(bool aValue)
{
    WriteValue(aValue ? vaTrue : vaFalse);
}

void TZorWriter::WriteString(const QString& aValue)
{
    // The shorter of UTF-8 and UTF-16; pure 7-bit text as single-byte string.
    // A text with an unpaired surrogate has no UTF-8 form: it stays UTF-16 so
    // that it reads back unchanged. One pass measures the UTF-8 form, the
    // bytes then go straight into the buffer.
    const char16_t* lIn = reinterpret_cast<const char16_t*>(aValue.utf16());
    const qsizetype n = aValue.size();
    qint64 lUtf8Size = 0;
    bool lAscii = true;
    bool lLoneSurrogate = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = lIn[i];
        if (u < 0x80) {
            ++lUtf8Size;
            continue;
        }
        lAscii = false;
        if (u < 0x800) {
            lUtf8Size += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(lIn[i + 1])) {
            lUtf8Size += 4;
            ++i;
        } else if (QChar::isSurrogate(u)) {
            lLoneSurrogate = true;
            break;
        } else {
            lUtf8Size += 3;
        }
    }
    // The encoding is chosen by size. "abc" needs 3 bytes, less than 6, so it is written as a
    // single-byte string. "aé" needs 3 bytes, less than 4, so it is written as UTF-8. "é" needs 2
    // bytes, not less than 2, so it is written as UTF-16.
    if (!lLoneSurrogate && lUtf8Size < 2 * qint64(n)) {
        if (lAscii) {
            // Up to 255 bytes fit the one-byte length of vaString; longer ASCII text uses
            // vaLString with a 4-byte length.
            if (lUtf8Size <= 255)
                WriteKindAndNumber(vaString, std::uint64_t(lUtf8Size), 1);
            else
                WriteKindAndNumber(vaLString, std::uint64_t(lUtf8Size), 4);
            if (lUtf8Size < FBufSize) {
                char* lOut = Reserve(lUtf8Size);
                for (qsizetype i = 0; i < n; ++i)
                    lOut[i] = static_cast<char>(lIn[i]);
            } else {
                // toLatin1 gives the same bytes here, because every unit is below 0x80. Write then
                // sends the block past the buffer.
                Write(aValue.toLatin1());
            }
            return;
        }
        WriteKindAndNumber(vaUTF8String, std::uint64_t(lUtf8Size), 4);
        if (lUtf8Size < FBufSize) {
            char* lOut = Reserve(lUtf8Size);
            for (qsizetype i = 0; i < n; ++i) {
                const char32_t u = lIn[i];
                if (u < 0x80) {
                    *lOut++ = static_cast<char>(u);
                } else if (u < 0x800) {
                    *lOut++ = static_cast<char>(0xC0 | (u >> 6));
                    *lOut++ = static_cast<char>(0x80 | (u & 0x3F));
                } else if (QChar::isHighSurrogate(u)) {
                    // The measuring pass found no lone surrogate, so a high surrogate here is
                    // always followed by its low half, and lIn[++i] stays in range.
                    const char32_t c = QChar::surrogateToUcs4(char16_t(u), lIn[++i]);
                    *lOut++ = static_cast<char>(0xF0 | (c >> 18));
                    *lOut++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    *lOut++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    *lOut++ = static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    *lOut++ = static_cast<char>(0xE0 | (u >> 12));
                    *lOut++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                    *lOut++ = static_cast<char>(0x80 | (u & 0x3F));
                }
            }
        } else {
            Write(aValue.toUtf8());
        }
        return;
    }
    // The empty text also arrives here, because 0 < 0 is false. It becomes 5 bytes: the kind and a
    // length of 0, the form that ReadString's first fast path recognises.
    WriteKindAndNumber(vaWString, std::uint64_t(n), 4);
    const qint64 lBytes = 2 * qint64(n);
    char* lOut = lBytes < FBufSize ? Reserve(lBytes) : nullptr;
    QByteArray lLarge;
    if (lOut == nullptr) {
        lLarge.resize(lBytes);
        lOut = lLarge.data();
    }
    for (qsizetype i = 0; i < n; ++i) {
        // Each unit is written low byte first, and ReadString decodes it in the same order.
        lOut[2 * i] = static_cast<char>(lIn[i] & 0xFF);
        lOut[2 * i + 1] = static_cast<char>(lIn[i] >> 8);
    }
    if (!lLarge.isEmpty())
        Write(lLarge);
}

void TZorWriter::WriteStrings(const QStringList& aValues)
{
    WriteListBegin();
    for (const QString& lValue : aValues)
        WriteString(lValue);
    WriteListEnd();
}

// ---------------------------------------------------------------- reader

// Values are taken straight from the buffer while they lie in it whole (the
// common case); only a value that crosses the end of the buffer goes through
// the general path that refills and checks what the device still holds.

TZorReader::TZorReader(QIODevice& aStream, int aBufSize)
    : FStream(&aStream), FBufSize(std::max(aBufSize, 1))
{
}

TZorReader::~TZorReader()
{
    try {
        Close();
    } catch (...) { // NOLINT(bugprone-empty-catch): a destructor cannot report
    }
}

void TZorReader::Close()
{
    if (FClosed)
        return;
    FClosed = true;
    const qint64 lUnread = Buffered();
    // On a seekable device the unread bytes are given back, so the device's position matches
    // Position(). On a sequential device they are dropped.
    if (lUnread > 0 && !FStream->isSequential())
        FStream->seek(FStream->pos() - lUnread);
    FBuffer.clear();
    FCur = FEnd = nullptr;
}

qint64 TZorReader::Position() const
{
    return FStream->pos() - Buffered();
}

void TZorReader::SetPosition(qint64 aPosition)
{
    // The buffer is emptied before the seek, so the next read refills it from the new position and
    // not from bytes taken before the seek.
    FCur = FEnd;
    if (aPosition < 0 || !FStream->seek(aPosition))
        RaiseReadError(cZorStreamReadError);
}

qint64 TZorReader::BytesRemaining() const
{
    // On a sequential device only the bytes already available count, so Require can refuse bytes
    // that have not yet arrived.
    const qint64 lInStream = FStream->isSequential() ? FStream->bytesAvailable()
                                                     : std::max<qint64>(FStream->size() - FStream->pos(), 0);
    return Buffered() + lInStream;
}

QString TZorReader::CurrentRecordName() const
{
    return FScope != nullptr ? FScope->RecordName() : QString();
}

void TZorReader::RaiseReadError(const QString& aBaseText) const
{
    throw EReadError(aBaseText, CurrentRecordName(), Position());
}

bool TZorReader::FillBuffer()
{
    // Called with the buffer consumed. The buffer is allocated once, no
    // larger than the first read needs.
    FCur = FEnd = FBuffer.constData();
    qint64 lChunk = FBufSize;
    if (!FStream->isSequential())
        lChunk = std::min(lChunk, std::max<qint64>(FStream->size() - FStream->pos(), 0));
    // At the end of a seekable device no read is attempted, and the buffer is left empty.
    if (lChunk == 0)
        return false;
    if (FBuffer.size() < lChunk)
        FBuffer = QByteArray(lChunk, Qt::Uninitialized);
    const qint64 lRead = FStream->read(FBuffer.data(), lChunk);
    FCur = FEnd = FBuffer.constData();
    // A failed or empty read also leaves the buffer empty.
    if (lRead <= 0)
        return false;
    FEnd += lRead;
    return true;
}

void TZorReader::Require(qint64 aCount)
{
    // Require only checks and consumes nothing. A negative count is always an error, and a count
    // larger than what the buffer and the device hold together is an error before any byte is
    // taken.
    if (aCount >= 0 && aCount <= Buffered())
        return;
    if (aCount < 0 || aCount > BytesRemaining())
        RaiseReadError(cZorStreamReadError);
}

void TZorReader::ReadRaw(void* aBuffer, qint64 aCount)
{
    auto* lTarget = static_cast<char*>(aBuffer);
    // The buffer is copied out piece by piece, with a refill after each piece. The stream ending
    // in the middle raises an error, with the bytes before that already consumed.
    while (aCount > 0) {
        if (FCur == FEnd && !FillBuffer())
            RaiseReadError(cZorStreamReadError);
        const qint64 lChunk = std::min<qint64>(aCount, Buffered());
        std::memcpy(lTarget, FCur, static_cast<size_t>(lChunk));
        FCur += lChunk;
        lTarget += lChunk;
        aCount -= lChunk;
    }
}

void TZorReader::Skip(qint64 aCount)
{
    // The whole count is checked first, so skipping past the end fails before the position moves.
    if (aCount > Buffered())
        Require(aCount);
    while (aCount > 0) {
        if (FCur == FEnd && !FillBuffer())
            RaiseReadError(cZorStreamReadError);
        const qint64 lChunk = std::min<qint64>(aCount, Buffered());
        FCur += lChunk;
        aCount -= lChunk;
    }
}

void TZorReader::Read(void* aBuffer, qint64 aCount)
{
    Require(aCount);
    ReadRaw(aBuffer, aCount);
}

QByteArray TZorReader::ReadBytes(qint64 aCount)
{
    Require(aCount);
    QByteArray lBytes(aCount, Qt::Uninitialized);
    ReadRaw(lBytes.data(), aCount);
    return lBytes;
}

std::uint8_t TZorReader::ReadByte()
{
    if (FCur == FEnd && !FillBuffer())
        RaiseReadError(cZorStreamReadError);
    return static_cast<std::uint8_t>(*FCur++);
}

std::uint64_t TZorReader::ReadLittleEndian(int aBytes)
{
    const std::uint8_t* lBytes = reinterpret_cast<const std::uint8_t*>(FCur);
    std::uint8_t lCopy[8] = {};
    // When all the bytes are buffered they are read in place. Otherwise ReadRaw copies them, which
    // refills the buffer and raises if the stream ends.
    if (Buffered() >= aBytes) {
        FCur += aBytes;
    } else {
        ReadRaw(lCopy, aBytes);
        lBytes = lCopy;
    }
    std::uint64_t lValue = 0;
    // Built from the last byte downward, so the bytes 34 12 give 0x1234.
    for (int i = aBytes - 1; i >= 0; --i)
        lValue = (lValue << 8) | lBytes[i];
    return lValue;
}

qint64 TZorReader::ReadLength()
{
    // The four bytes are read as a signed number. FF FF FF FF becomes -1 and is rejected, so no
    // length reaches 2^31.
    const auto lLength = static_cast<qint32>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
    if (lLength < 0)
        RaiseReadError(cZorInvalidPropertyValue);
    return lLength;
}

TValueType TZorReader::NextValueAfterFill()
{
    if (!FillBuffer())
        RaiseReadError(cZorStreamReadError);
    // The byte is only peeked, FCur is not moved; callers consume it with ++FCur.
    return static_cast<TValueType>(static_cast<std::uint8_t>(*FCur));
}

TValueType TZorReader::ReadValue()
{
    return static_cast<TValueType>(ReadByte());
}

void TZorReader::CheckValueSlow(TValueType aValue)
{
    // Only a matching kind byte is consumed; a mismatch raises with the position still at that
    // byte.
    if (NextValue() != aValue)
        RaiseReadError(cZorInvalidPropertyValue);
    ++FCur;
}

QString TZorReader::ReadUtf8Text(qint64 aCount)
{
    // A leading U+FEFF belongs to the text; it is no byte-order mark here.
    // Bytes that are no UTF-8 (a sequence cut at the end among them) make
    // the value damaged: an error, never a shorter or altered text. The
    // error names the value's kind byte (before the length and the text).
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                     | QStringDecoder::Flag::ConvertInitialBom);
    QString lText;
    Require(aCount);
    if (aCount <= Buffered()) {
        lText = decoder(QByteArrayView(FCur, aCount));
        FCur += aCount;
    } else {
        lText = decoder(ReadBytes(aCount));
    }
    if (decoder.hasError())
        throw EReadError(cZorInvalidPropertyValue, CurrentRecordName(), Position() - aCount - 5);
    return lText;
}

QString TZorReader::ReadString()
{
    // The empty text (written as a UTF-16 text of no units) is common.
    if (Buffered() >= 5 && *FCur == vaWString && FCur[1] == 0 && FCur[2] == 0 && FCur[3] == 0
        && FCur[4] == 0) {
        FCur += 5;
        static const QString cEmpty(0, Qt::Uninitialized); // empty, not null, as below
        return cEmpty;
    }
    // Errors report the position of the offending kind byte: peek first.
    const TValueType lKind = NextValue();
    // A short single-byte string that lies whole in the buffer is decoded without any checks or
    // copies.
    if (lKind == vaString && Buffered() >= 2) {
        const qint64 n = static_cast<std::uint8_t>(FCur[1]);
        if (Buffered() >= 2 + n) {
            const char* lText = FCur + 2;
            FCur = lText + n;
            return Cp1252ToString(QByteArrayView(lText, n));
        }
    }
    switch (lKind) {
    case vaString: {
        // The kind byte is consumed only here, after the peek, so an invalid kind raises with the
        // position at that byte.
        ++FCur;
        const qint64 n = ReadByte();
        return Cp1252ToString(ReadBytes(n));
    }
    case vaLString: {
        ++FCur;
        const qint64 n = ReadLength();
        Require(n);
        if (n <= Buffered()) {
            const char* lText = FCur;
            FCur += n;
            return Cp1252ToString(QByteArrayView(lText, n));
        }
        return Cp1252ToString(ReadBytes(n));
    }
    case vaUTF8String: {
        ++FCur;
        return ReadUtf8Text(ReadLength());
    }
    case vaWString: {
        ++FCur;
        const qint64 n = ReadLength();
        // Two bytes per unit: a length of 3 needs 6 bytes before any decoding.
        Require(2 * n);
        QByteArray lLarge;
        const char* lIn = FCur;
        if (2 * n <= Buffered()) {
            FCur += 2 * n;
        } else {
            lLarge = ReadBytes(2 * n);
            lIn = lLarge.constData();
        }
        QString lText(n, Qt::Uninitialized);
        auto* lOut = reinterpret_cast<char16_t*>(lText.data());
        for (qint64 i = 0; i < n; ++i)
            lOut[i] = static_cast<char16_t>(static_cast<std::uint8_t>(lIn[2 * i])
                                            | (static_cast<std::uint8_t>(lIn[2 * i + 1]) << 8));
        return lText;
    }
    default:
        RaiseReadError(cZorInvalidPropertyValue);
    }
}

void TZorReader::ReadString(QString& aText)
{
    // Fills the caller's text in place for a buffered short string; every other kind goes through
    // ReadString().
    if (Buffered() >= 2 && *FCur == vaString) {
        const qint64 n = static_cast<std::uint8_t>(FCur[1]);
        if (Buffered() >= 2 + n) {
            const char* lText = FCur + 2;
            FCur = lText + n;
            Cp1252ToString(QByteArrayView(lText, n), aText);
            return;
        }
    }
    aText = ReadString();
}

qint32 TZorReader::ReadIntegerSlow()
{
    // Only kinds up to 32 bits are accepted here; vaInt64 raises even when its value would fit.
    switch (NextValue()) {
    case vaInt8:
        ++FCur;
        // The cast extends the sign: the byte FF gives -1, and 80 00 read as 16 bits gives 128.
        return static_cast<std::int8_t>(ReadLittleEndian(1));
    case vaInt16:
        ++FCur;
        return static_cast<std::int16_t>(ReadLittleEndian(2));
    case vaInt32:
        ++FCur;
        return static_cast<std::int32_t>(ReadLittleEndian(4));
    default:
        RaiseReadError(cZorInvalidPropertyValue);
    }
}

qint64 TZorReader::ReadInt64()
{
    // vaInt64 is handled here, and the narrower integer kinds go through ReadInteger.
    if (NextValue() == vaInt64) {
        ++FCur;
        return static_cast<std::int64_t>(ReadLittleEndian(8));
    }
    return ReadInteger();
}

double TZorReader::ReadFloatSlow()
{
    // Accepts floating kinds and every integer kind. An integer is converted to double, so 5
    // written by WriteInteger reads back as 5.0.
    switch (NextValue()) {
    case vaExtended: {
        ++FCur;
        std::uint8_t lBytes[10];
        ReadRaw(lBytes, 10);
        return DoubleFromExtended(lBytes);
    }
    case vaDouble:
        ++FCur;
        return std::bit_cast<double>(ReadLittleEndian(8));
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return static_cast<double>(ReadInt64());
    default:
        RaiseReadError(cZorInvalidPropertyValue);
    }
}

double TZorReader::ReadDate()
{
    // A date may also be stored as an integer, which is read as that number of days as a double.
    switch (NextValue()) {
    case vaDate:
        ++FCur;
        return std::bit_cast<double>(ReadLittleEndian(8));
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return static_cast<double>(ReadInt64());
    default:
        RaiseReadError(cZorInvalidPropertyValue);
    }
}

bool TZorReader::ReadBooleanSlow()
{
    switch (NextValue()) {
    case vaFalse:
        ++FCur;
        return false;
    case vaTrue:
        ++FCur;
        return true;
    default:
        RaiseReadError(cZorInvalidPropertyValue);
    }
}

QStringList TZorReader::ReadStrings()
{
    QStringList lValues;
    ReadListBegin();
    // Strings are read until the list's end marker; a non-string element raises through
    // ReadString.
    while (!EndOfList())
        lValues.append(ReadString());
    ReadListEnd();
    return lValues;
}

void TZorReader::SkipValue()
{
    // Iterative, so that deeply nested lists cannot exhaust the call stack.
    // Payloads are passed over without building their values; only UTF-8
    // text is decoded, since damaged text is an error here as well.
    qint64 lDepth = 0;
    // The depth counts open lists. For [int8 5] the steps are: vaList gives depth 1, the int8 and
    // its byte are skipped, vaNull gives depth 0, and the loop ends.
    do {
        const TValueType lKind = NextValue();
        ++FCur;
        switch (lKind) {
        case vaList:
            ++lDepth;
            break;
        case vaNull:
            if (lDepth == 0) {
                // FCur is moved back so that the error reports the position of this end marker and
                // not the byte after it.
                --FCur;
                RaiseReadError(cZorInvalidPropertyValue);
            }
            --lDepth;
            break;
        case vaFalse:
        case vaTrue:
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
        case vaDouble:
        case vaDate:
        case vaExtended: {
            // A cut number ends at the end of the stream, as when it is read.
            const int lSize = lKind == vaInt8 ? 1 : lKind == vaInt16 ? 2 : lKind == vaInt32 ? 4
                            : lKind == vaExtended ? 10 : 8;
            // Sizes: 1, 2 and 4 bytes for the small integers, 10 for extended, 8 for int64, double
            // and date.
            if (Buffered() >= lSize) {
                FCur += lSize;
            } else {
                std::uint8_t lBytes[10];
                ReadRaw(lBytes, lSize);
            }
            break;
        }
        case vaString:
            Skip(ReadByte());
            break;
        case vaLString:
            Skip(ReadLength());
            break;
        case vaWString: {
            const qint64 n = ReadLength();
            Skip(2 * n);
            break;
        }
        case vaUTF8String:
            // The text is decoded and then discarded, only to check that it is valid UTF-8.
            ReadUtf8Text(ReadLength());
            break;
        default:
            --FCur;
            RaiseReadError(cZorInvalidPropertyValue);
        }
    } while (lDepth > 0);
}

bool ReadNextClassName(TZorReader& aReader, const QString& aEndMarker, QString& aClassName)
{
    // At the end of the list no name is read, and the caller receives an empty name.
    if (aReader.EndOfList()) {
        aClassName.clear();
        return false;
    }
    // The name goes into aClassName straight away: a loop over the records
    // then reads every class name into the same storage.
    aReader.ReadString(aClassName);
    // A name equal to the end marker, as SameTextAscii compares it, also ends the loop with an
    // empty name.
    if (SameTextAscii(aClassName, aEndMarker)) {
        aClassName.clear();
        return false;
    }
    return true;
}

