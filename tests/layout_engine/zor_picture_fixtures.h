#pragma once
// Picture files made by the tests: bitmaps, PNGs and JPEGs through QImage, a
// CMYK JPEG encoded here (QImage writes no CMYK), PDFs through QPdfWriter,
// and enhanced and Windows metafiles written record by record.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QtEndian>
#include <array>

namespace zortest {

// An image of one colour, with a second colour in its left half when given.
inline QImage PlainImage(int aWidth, int aHeight, QColor aColour, QColor aLeftHalf = QColor())
{
    QImage lImage(aWidth, aHeight, QImage::Format_RGB32);
    lImage.fill(aColour);
    if (aLeftHalf.isValid()) {
        QPainter lPainter(&lImage);
        lPainter.fillRect(0, 0, aWidth / 2, aHeight, aLeftHalf);
    }
    return lImage;
}

inline QByteArray ImageBytes(const QImage& aImage, const char* aFormat, int aQuality = -1)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    aImage.save(&lBuffer, aFormat, aQuality);
    return lBytes;
}

namespace detail {

class BitWriter {
public:
    void Put(quint32 aBits, int aCount)
    {
        for (int i = aCount - 1; i >= 0; --i) {
            FByte = quint8((FByte << 1) | ((aBits >> i) & 1));
            if (++FFilled == 8)
                Flush();
        }
    }
    QByteArray Finish()
    {
        while (FFilled != 0)
            Put(1, 1);
        return FBytes;
    }

private:
    void Flush()
    {
        FBytes.append(char(FByte));
        if (FByte == 0xFF)
            FBytes.append(char(0)); // byte stuffing
        FByte = 0;
        FFilled = 0;
    }
    QByteArray FBytes;
    quint8 FByte = 0;
    int FFilled = 0;
};

inline void Segment(QByteArray& aOut, quint8 aMarker, const QByteArray& aPayload)
{
    aOut.append(char(0xFF)).append(char(aMarker));
    const int lLength = int(aPayload.size()) + 2;
    aOut.append(char(lLength >> 8)).append(char(lLength & 0xFF));
    aOut.append(aPayload);
}

} // namespace detail

// A baseline CMYK JPEG (Adobe marker, no colour transform) whose 8 x 8
// blocks each hold one colour: aBlocks gives, block by block from the left,
// the four stored component values (inverted ink, as Adobe writes them).
inline QByteArray CmykJpegBytes(const QList<std::array<quint8, 4>>& aBlocks)
{
    using detail::Segment;
    const int lWidth = int(aBlocks.size()) * 8;
    constexpr int lHeight = 8;
    QByteArray lOut("\xFF\xD8", 2);
    Segment(lOut, 0xEE, QByteArray("Adobe\x00\x64\x00\x00\x00\x00\x00", 12));
    Segment(lOut, 0xDB, QByteArray(1, 0) + QByteArray(64, 1));
    QByteArray lFrame;
    lFrame.append(char(8)).append(char(0)).append(char(lHeight)).append(char(lWidth >> 8))
        .append(char(lWidth & 0xFF)).append(char(4));
    for (int c = 1; c <= 4; ++c)
        lFrame.append(char(c)).append(char(0x11)).append(char(0));
    Segment(lOut, 0xC0, lFrame);
    // The standard luminance DC table; an AC table holding the end of block only.
    const quint8 lDcCounts[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    QByteArray lDc(1, 0x00);
    lDc.append(reinterpret_cast<const char*>(lDcCounts), 16);
    for (int s = 0; s <= 11; ++s)
        lDc.append(char(s));
    Segment(lOut, 0xC4, lDc);
    QByteArray lAc(1, 0x10);
    lAc.append(char(1)).append(QByteArray(15, 0)).append(char(0));
    Segment(lOut, 0xC4, lAc);
    QByteArray lScan;
    lScan.append(char(4));
    for (int c = 1; c <= 4; ++c)
        lScan.append(char(c)).append(char(0));
    lScan.append(char(0)).append(char(63)).append(char(0));
    Segment(lOut, 0xDA, lScan);
    // Canonical DC codes by category.
    quint32 lCodes[12] = {};
    int lLengths[12] = {};
    {
        quint32 lCode = 0;
        int s = 0;
        for (int lLength = 1; lLength <= 16; ++lLength) {
            for (int n = 0; n < lDcCounts[lLength - 1]; ++n) {
                lCodes[s] = lCode++;
                lLengths[s++] = lLength;
            }
            lCode <<= 1;
        }
    }
    detail::BitWriter lBits;
    int lPrevious[4] = {};
    for (const auto& lBlock : aBlocks)
        for (int c = 0; c < 4; ++c) {
            const int lDcValue = 8 * (int(lBlock[size_t(c)]) - 128);
            const int lDiff = lDcValue - lPrevious[c];
            lPrevious[c] = lDcValue;
            int lCategory = 0;
            for (int v = std::abs(lDiff); v != 0; v >>= 1)
                ++lCategory;
            lBits.Put(lCodes[lCategory], lLengths[lCategory]);
            if (lCategory > 0)
                lBits.Put(quint32(lDiff > 0 ? lDiff : lDiff + (1 << lCategory) - 1), lCategory);
            lBits.Put(0, 1); // end of block
        }
    lOut.append(lBits.Finish());
    lOut.append("\xFF\xD9", 2);
    return lOut;
}

// A PDF with pages of the given sizes in points, each with a red square.
inline QByteArray PdfBytes(const QList<QSizeF>& aPageSizes)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    QPdfWriter lWriter(&lBuffer);
    lWriter.setPageMargins(QMarginsF(0, 0, 0, 0));
    lWriter.setPageSize(QPageSize(aPageSizes.value(0), QPageSize::Point));
    QPainter lPainter(&lWriter);
    for (qsizetype i = 0; i < aPageSizes.size(); ++i) {
        if (i > 0) {
            lWriter.setPageSize(QPageSize(aPageSizes[i], QPageSize::Point));
            lWriter.newPage();
        }
        lPainter.fillRect(QRect(0, 0, 2000, 2000), Qt::red);
    }
    lPainter.end();
    return lBytes;
}

inline QByteArray A4PdfBytes()
{
    return PdfBytes({QSizeF(595, 842)});
}

namespace detail {

inline void Put32(QByteArray& aOut, quint32 aValue)
{
    char lBytes[4];
    qToLittleEndian(aValue, lBytes);
    aOut.append(lBytes, 4);
}

inline void Put16(QByteArray& aOut, quint16 aValue)
{
    char lBytes[2];
    qToLittleEndian(aValue, lBytes);
    aOut.append(lBytes, 2);
}

} // namespace detail

// An enhanced metafile of a frame of 26.45 x 13.22 mm (100 x 50 pixels at
// 96 dpi) filled by a rectangle in aColour (red in the low byte).
inline QByteArray EmfBytes(quint32 aColour = 0x0000FF)
{
    using detail::Put32;
    QByteArray e;
    Put32(e, 1); // EMR_HEADER
    Put32(e, 88);
    for (quint32 v : {0u, 0u, 99u, 49u}) // bounds in pixels
        Put32(e, v);
    for (quint32 v : {0u, 0u, 2645u, 1322u}) // frame in 0.01 mm
        Put32(e, v);
    Put32(e, 0x464D4520); // " EMF"
    Put32(e, 0x10000);
    Put32(e, 0); // bytes, set below
    Put32(e, 5); // records
    detail::Put16(e, 2);
    detail::Put16(e, 0);
    for (quint32 v : {0u, 0u, 0u, 1024u, 768u, 320u, 240u})
        Put32(e, v);
    for (quint32 v : {39u, 24u, 1u, 0u, aColour, 0u}) // EMR_CREATEBRUSHINDIRECT
        Put32(e, v);
    for (quint32 v : {37u, 12u, 1u}) // EMR_SELECTOBJECT
        Put32(e, v);
    for (quint32 v : {43u, 24u, 0u, 0u, 100u, 50u}) // EMR_RECTANGLE
        Put32(e, v);
    for (quint32 v : {14u, 20u, 0u, 16u, 20u}) // EMR_EOF
        Put32(e, v);
    qToLittleEndian(quint32(e.size()), e.data() + 48);
    return e;
}

// A placeable Windows metafile of 1000 x 500 units at 1000 units an inch
// (96 x 48 pixels) with no drawing records.
inline QByteArray WmfBytes()
{
    using detail::Put16;
    using detail::Put32;
    QByteArray w;
    Put32(w, 0x9AC6CDD7);
    Put16(w, 0);
    for (quint16 v : {0, 0, 1000, 500})
        Put16(w, v);
    Put16(w, 1000); // units an inch
    Put32(w, 0);
    Put16(w, 0); // checksum (not checked)
    for (quint16 v : {1, 9, 0x0300})
        Put16(w, v);
    Put32(w, 12); // words
    Put16(w, 0);
    Put32(w, 3);
    Put16(w, 0);
    Put32(w, 3); // the end record
    Put16(w, 0);
    return w;
}

} // namespace zortest
