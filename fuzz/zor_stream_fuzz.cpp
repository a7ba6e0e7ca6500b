// Fuzz target of the engine's value-stream reader: any input must end in a
// value or in EReadError, never in a crash, an overflow or a huge allocation;
// and every value read must survive being written and read again unchanged.
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool aCondition)
{
    if (!aCondition)
        std::abort();
}

std::uint64_t Quiet(std::uint64_t aBits)
{
    const bool lNaN = (aBits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull
                      && (aBits & 0x000FFFFFFFFFFFFFull) != 0;
    return lNaN ? (aBits | 0x0008000000000000ull) : aBits;
}

QBuffer* OpenBuffer(QBuffer& aBuffer, const QByteArray& aBytes)
{
    aBuffer.setData(aBytes);
    aBuffer.open(QIODevice::ReadOnly);
    return &aBuffer;
}

// Writes one value, reads it back and compares.
template <class T, class W, class R>
void RoundTrip(const T& aValue, W aWrite, R aRead)
{
    QByteArray lBytes;
    {
        QBuffer lOut(&lBytes);
        lOut.open(QIODevice::WriteOnly);
        TZorWriter lWriter(lOut, 16);
        aWrite(lWriter, aValue);
    }
    QBuffer lIn;
    OpenBuffer(lIn, lBytes);
    TZorReader lReader(lIn, 5);
    const T lBack = aRead(lReader);
    Check(lBack == aValue);
    Check(lReader.Position() == lBytes.size());
}

// Skips whole values until the input ends or breaks.
void SkipAll(const QByteArray& aInput)
{
    QBuffer lBuffer;
    OpenBuffer(lBuffer, aInput);
    TZorReader lReader(lBuffer, 200000);
    TZorRecordScope lScope(lReader, QStringLiteral("Fuzz"));
    try {
        while (lReader.BytesRemaining() > 0)
            lReader.SkipValue();
    } catch (const EReadError&) {
    }
}

// Reads each value with the reader its kind calls for, and now and then with
// a reader of another kind; round-trips what was read.
void ReadTyped(const QByteArray& aInput)
{
    QBuffer lBuffer;
    OpenBuffer(lBuffer, aInput);
    TZorReader lReader(lBuffer, 7); // a small buffer: values cross its edge
    int lStep = 0;
    try {
        while (lReader.BytesRemaining() > 0) {
            ++lStep;
            const TValueType lKind = lReader.NextValue();
            const qint64 lBefore = lReader.Position();
            if (lStep % 5 == 0) {
                // a reader of the wrong kind fails without consuming anything
                try {
                    lReader.ReadBoolean();
                } catch (const EReadError&) {
                    Check(lReader.Position() == lBefore);
                }
                continue;
            }
            switch (lKind) {
            case vaList:
            case vaNull:
                lReader.CheckValue(lKind);
                break;
            case vaInt8:
            case vaInt16:
            case vaInt32: {
                const qint32 v = lReader.ReadInteger();
                RoundTrip(v, [](TZorWriter& w, qint32 x) { w.WriteInteger(x); },
                          [](TZorReader& r) { return r.ReadInteger(); });
                break;
            }
            case vaInt64: {
                const qint64 v = lReader.ReadInt64();
                RoundTrip(v, [](TZorWriter& w, qint64 x) { w.WriteInt64(x); },
                          [](TZorReader& r) { return r.ReadInt64(); });
                break;
            }
            case vaExtended:
            case vaDouble: {
                // a signalling NaN comes back quiet; everything else bit for bit
                const std::uint64_t v = Quiet(std::bit_cast<std::uint64_t>(lReader.ReadFloat()));
                RoundTrip(v,
                          [](TZorWriter& w, std::uint64_t x) { w.WriteFloat(std::bit_cast<double>(x)); },
                          [](TZorReader& r) { return std::bit_cast<std::uint64_t>(r.ReadFloat()); });
                break;
            }
            case vaDate: {
                const std::uint64_t v = std::bit_cast<std::uint64_t>(lReader.ReadDate());
                RoundTrip(v,
                          [](TZorWriter& w, std::uint64_t x) { w.WriteDate(std::bit_cast<double>(x)); },
                          [](TZorReader& r) { return std::bit_cast<std::uint64_t>(r.ReadDate()); });
                break;
            }
            case vaFalse:
            case vaTrue:
                lReader.ReadBoolean();
                break;
            case vaString:
            case vaLString:
            case vaWString:
            case vaUTF8String: {
                const QString v = lReader.ReadString();
                RoundTrip(v, [](TZorWriter& w, const QString& x) { w.WriteString(x); },
                          [](TZorReader& r) { return r.ReadString(); });
                break;
            }
            default:
                lReader.ReadInteger(); // raises
                Check(false);
            }
            Check(lReader.Position() > lBefore);
        }
    } catch (const EReadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    const QByteArray lInput(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    SkipAll(lInput);
    ReadTyped(lInput);
    return 0;
}
