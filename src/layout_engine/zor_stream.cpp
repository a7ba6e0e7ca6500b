#include "layout_engine/zor_stream.h"
#include "base/text_compare.h"

#include <QStringDecoder>

#include "layout_engine/zor_extended.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

const QString cZorInvalidPropertyValue = QStringLiteral("Ungültiger Eigenschaftswert");
const QString cZorStreamReadError = QStringLiteral("Stream-Lesefehler");
const QString cZorStreamWriteError = QStringLiteral("Stream-Schreibfehler");

namespace {

bool HasLoneSurrogate(const QString& aText)
{
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aText.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < n && aText.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            return true;
        }
        if (c.isLowSurrogate())
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- writer

TZorWriter::TZorWriter(QIODevice& aStream, int aBufSize)
    : FStream(&aStream), FBufSize(std::max(aBufSize, 1))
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
    if (FBuffer.isEmpty())
        return;
    // A device that takes only part of the bytes has lost the rest: an error
    // as much as a refused write.
    const qint64 lWritten = FStream->write(FBuffer);
    const qint64 lSize = FBuffer.size();
    FBuffer.clear();
    if (lWritten != lSize)
        throw EWriteError(cZorStreamWriteError);
}

void TZorWriter::Close()
{
    if (FClosed)
        return;
    FClosed = true;
    FlushBuffer();
}

qint64 TZorWriter::Position() const
{
    return FStream->pos() + FBuffer.size();
}

void TZorWriter::Write(const void* aBuffer, qint64 aCount)
{
    if (aCount <= 0)
        return;
    if (FBuffer.size() + aCount > FBufSize) {
        FlushBuffer();
        if (aCount >= FBufSize) {
            if (FStream->write(static_cast<const char*>(aBuffer), aCount) != aCount)
                throw EWriteError(cZorStreamWriteError);
            return;
        }
    }
    FBuffer.append(static_cast<const char*>(aBuffer), aCount);
}

void TZorWriter::WriteByte(std::uint8_t aByte)
{
    Write(&aByte, 1);
}

void TZorWriter::WriteLittleEndian(std::uint64_t aValue, int aBytes)
{
    std::uint8_t lBytes[8];
    for (int i = 0; i < aBytes; ++i)
        lBytes[i] = static_cast<std::uint8_t>(aValue >> (8 * i));
    Write(lBytes, aBytes);
}

void TZorWriter::WriteValue(TValueType aValue)
{
    WriteByte(aValue);
}

void TZorWriter::WriteInteger(qint32 aValue)
{
    WriteInt64(aValue);
}

void TZorWriter::WriteInt64(qint64 aValue)
{
    if (aValue >= -128 && aValue <= 127) {
        WriteValue(vaInt8);
        WriteLittleEndian(static_cast<std::uint64_t>(aValue), 1);
    } else if (aValue >= -32768 && aValue <= 32767) {
        WriteValue(vaInt16);
        WriteLittleEndian(static_cast<std::uint64_t>(aValue), 2);
    } else if (aValue >= std::numeric_limits<qint32>::min()
               && aValue <= std::numeric_limits<qint32>::max()) {
        WriteValue(vaInt32);
        WriteLittleEndian(static_cast<std::uint64_t>(aValue), 4);
    } else {
        WriteValue(vaInt64);
        WriteLittleEndian(static_cast<std::uint64_t>(aValue), 8);
    }
}

void TZorWriter::WriteFloat(double aValue)
{
    WriteValue(vaExtended);
    const TZorExtended80 lBytes = ExtendedFromDouble(aValue);
    Write(lBytes.data(), qint64(lBytes.size()));
}

void TZorWriter::WriteDate(double aValue)
{
    WriteValue(vaDate);
    WriteLittleEndian(std::bit_cast<std::uint64_t>(aValue), 8);
}

void TZorWriter::WriteBoolean(bool aValue)
{
    WriteValue(aValue ? vaTrue : vaFalse);
}

void TZorWriter::WriteString(const QString& aValue)
{
    // The shorter of UTF-8 and UTF-16; pure 7-bit text as single-byte string.
    // A text with an unpaired surrogate has no UTF-8 form: it stays UTF-16 so
    // that it reads back unchanged.
    const QByteArray lUtf8 = aValue.toUtf8();
    if (lUtf8.size() < 2 * aValue.size() && !HasLoneSurrogate(aValue)) {
        const bool lAscii = std::all_of(lUtf8.cbegin(), lUtf8.cend(),
                                        [](char c) { return static_cast<std::uint8_t>(c) < 0x80; });
        if (!lAscii) {
            WriteValue(vaUTF8String);
            WriteLittleEndian(static_cast<std::uint32_t>(lUtf8.size()), 4);
        } else if (lUtf8.size() <= 255) {
            WriteValue(vaString);
            WriteByte(static_cast<std::uint8_t>(lUtf8.size()));
        } else {
            WriteValue(vaLString);
            WriteLittleEndian(static_cast<std::uint32_t>(lUtf8.size()), 4);
        }
        Write(lUtf8);
        return;
    }
    WriteValue(vaWString);
    WriteLittleEndian(static_cast<std::uint32_t>(aValue.size()), 4);
    QByteArray lUtf16(aValue.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < aValue.size(); ++i) {
        const char16_t u = aValue.at(i).unicode();
        lUtf16[2 * i] = static_cast<char>(u & 0xFF);
        lUtf16[2 * i + 1] = static_cast<char>(u >> 8);
    }
    Write(lUtf16);
}

void TZorWriter::WriteStrings(const QStringList& aValues)
{
    WriteListBegin();
    for (const QString& lValue : aValues)
        WriteString(lValue);
    WriteListEnd();
}

// ---------------------------------------------------------------- reader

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
    const qint64 lUnread = FBuffer.size() - FBufPos;
    if (lUnread > 0 && !FStream->isSequential())
        FStream->seek(FStream->pos() - lUnread);
    FBuffer.clear();
    FBufPos = 0;
}

qint64 TZorReader::Position() const
{
    return FStream->pos() - (FBuffer.size() - FBufPos);
}

void TZorReader::SetPosition(qint64 aPosition)
{
    FBuffer.clear();
    FBufPos = 0;
    if (aPosition < 0 || !FStream->seek(aPosition))
        RaiseReadError(cZorStreamReadError);
}

qint64 TZorReader::BytesRemaining() const
{
    const qint64 lBuffered = FBuffer.size() - FBufPos;
    const qint64 lInStream = FStream->isSequential() ? FStream->bytesAvailable()
                                                     : std::max<qint64>(FStream->size() - FStream->pos(), 0);
    return lBuffered + lInStream;
}

QString TZorReader::CurrentRecordName() const
{
    return FRecordStack.isEmpty() ? QString() : FRecordStack.constLast();
}

void TZorReader::RaiseReadError(const QString& aBaseText) const
{
    throw EReadError(aBaseText, CurrentRecordName(), Position());
}

bool TZorReader::FillBuffer()
{
    qint64 lChunk = FBufSize;
    if (!FStream->isSequential())
        lChunk = std::min(lChunk, std::max<qint64>(FStream->size() - FStream->pos(), 0));
    if (lChunk == 0) {
        FBuffer.clear();
        FBufPos = 0;
        return false;
    }
    FBuffer = FStream->read(lChunk);
    FBufPos = 0;
    return !FBuffer.isEmpty();
}

void TZorReader::Require(qint64 aCount)
{
    if (aCount < 0 || aCount > BytesRemaining())
        RaiseReadError(cZorStreamReadError);
}

void TZorReader::ReadRaw(void* aBuffer, qint64 aCount)
{
    auto* lTarget = static_cast<char*>(aBuffer);
    while (aCount > 0) {
        if (FBufPos >= FBuffer.size() && !FillBuffer())
            RaiseReadError(cZorStreamReadError);
        const qint64 lChunk = std::min<qint64>(aCount, FBuffer.size() - FBufPos);
        std::memcpy(lTarget, FBuffer.constData() + FBufPos, static_cast<size_t>(lChunk));
        FBufPos += lChunk;
        lTarget += lChunk;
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
    std::uint8_t lByte = 0;
    ReadRaw(&lByte, 1);
    return lByte;
}

std::uint64_t TZorReader::ReadLittleEndian(int aBytes)
{
    std::uint8_t lBytes[8] = {};
    ReadRaw(lBytes, aBytes);
    std::uint64_t lValue = 0;
    for (int i = aBytes - 1; i >= 0; --i)
        lValue = (lValue << 8) | lBytes[i];
    return lValue;
}

qint64 TZorReader::ReadLength()
{
    const auto lLength = static_cast<qint32>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
    if (lLength < 0)
        RaiseReadError(cZorInvalidPropertyValue);
    return lLength;
}

TValueType TZorReader::NextValue()
{
    if (FBufPos >= FBuffer.size() && !FillBuffer())
        RaiseReadError(cZorStreamReadError);
    return static_cast<TValueType>(static_cast<std::uint8_t>(FBuffer.at(FBufPos)));
}

TValueType TZorReader::ReadValue()
{
    return static_cast<TValueType>(ReadByte());
}

bool TZorReader::EndOfList()
{
    return NextValue() == vaNull;
}

void TZorReader::CheckValue(TValueType aValue)
{
    if (NextValue() != aValue)
        RaiseReadError(cZorInvalidPropertyValue);
    ReadValue();
}

QString TZorReader::ReadString()
{
    // Errors report the position of the offending kind byte: peek first.
    switch (NextValue()) {
    case vaString: {
        ReadValue();
        const qint64 n = ReadByte();
        return Cp1252ToString(ReadBytes(n));
    }
    case vaLString: {
        ReadValue();
        const qint64 n = ReadLength();
        return Cp1252ToString(ReadBytes(n));
    }
    case vaUTF8String: {
        const qint64 lStart = Position();
        ReadValue();
        const qint64 n = ReadLength();
        // A leading U+FEFF belongs to the text; it is no byte-order mark here.
        // Bytes that are no UTF-8 (a sequence cut at the end among them) make
        // the value damaged: an error, never a shorter or altered text.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                         | QStringDecoder::Flag::ConvertInitialBom);
        QString lText = decoder(ReadBytes(n));
        if (decoder.hasError())
            throw EReadError(cZorInvalidPropertyValue, CurrentRecordName(), lStart);
        return lText;
    }
    case vaWString: {
        ReadValue();
        const qint64 n = ReadLength();
        const QByteArray lBytes = ReadBytes(2 * n);
        QString lText(n, Qt::Uninitialized);
        for (qint64 i = 0; i < n; ++i)
            lText[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(lBytes[2 * i])
                                                   | (static_cast<std::uint8_t>(lBytes[2 * i + 1]) << 8)));
        return lText;
    }
    default:
        RaiseReadError(cZorInvalidPropertyValue);
    }
}

qint32 TZorReader::ReadInteger()
{
    switch (NextValue()) {
    case vaInt8:
        ReadValue();
        return static_cast<std::int8_t>(ReadLittleEndian(1));
    case vaInt16:
        ReadValue();
        return static_cast<std::int16_t>(ReadLittleEndian(2));
    case vaInt32:
        ReadValue();
        return static_cast<std::int32_t>(ReadLittleEndian(4));
    default:
        RaiseReadError(cZorInvalidPropertyValue);
    }
}

qint64 TZorReader::ReadInt64()
{
    if (NextValue() == vaInt64) {
        ReadValue();
        return static_cast<std::int64_t>(ReadLittleEndian(8));
    }
    return ReadInteger();
}

double TZorReader::ReadFloat()
{
    switch (NextValue()) {
    case vaExtended: {
        ReadValue();
        std::uint8_t lBytes[10];
        ReadRaw(lBytes, 10);
        return DoubleFromExtended(lBytes);
    }
    case vaDouble:
        ReadValue();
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
    switch (NextValue()) {
    case vaDate:
        ReadValue();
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

bool TZorReader::ReadBoolean()
{
    switch (NextValue()) {
    case vaFalse:
        ReadValue();
        return false;
    case vaTrue:
        ReadValue();
        return true;
    default:
        RaiseReadError(cZorInvalidPropertyValue);
    }
}

QStringList TZorReader::ReadStrings()
{
    QStringList lValues;
    ReadListBegin();
    while (!EndOfList())
        lValues.append(ReadString());
    ReadListEnd();
    return lValues;
}

void TZorReader::SkipValue()
{
    // Iterative, so that deeply nested lists cannot exhaust the call stack.
    qint64 lDepth = 0;
    do {
        const TValueType lKind = NextValue();
        switch (lKind) {
        case vaList:
            ReadValue();
            ++lDepth;
            break;
        case vaNull:
            if (lDepth == 0)
                RaiseReadError(cZorInvalidPropertyValue);
            ReadValue();
            --lDepth;
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            ReadInt64();
            break;
        case vaExtended:
        case vaDouble:
            ReadFloat();
            break;
        case vaDate:
            ReadDate();
            break;
        case vaFalse:
        case vaTrue:
            ReadBoolean();
            break;
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String:
            ReadString();
            break;
        default:
            RaiseReadError(cZorInvalidPropertyValue);
        }
    } while (lDepth > 0);
}

bool ReadNextClassName(TZorReader& aReader, const QString& aEndMarker, QString& aClassName)
{
    aClassName.clear();
    if (aReader.EndOfList())
        return false;
    const QString lName = aReader.ReadString();
    if (SameTextAscii(lName, aEndMarker))
        return false;
    aClassName = lName;
    return true;
}

TZorRecordScope::TZorRecordScope(TZorReader& aReader, const QString& aRecordName)
    : FReader(aReader)
{
    FReader.FRecordStack.append(aRecordName);
}

TZorRecordScope::~TZorRecordScope()
{
    FReader.FRecordStack.removeLast();
}
