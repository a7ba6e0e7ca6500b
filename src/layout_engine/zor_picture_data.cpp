/*
 * Checks, loads, encodes and draws the raster and metafile pictures declared in
 * zor_picture_data.h. A raster picture decodes its bytes with QImageReader forced to the object's
 * format, and every change goes through Take, which counts the change and drops the cached colour
 * answer. The placeholder's bytes and decoded image are built once per format, so every load of
 * bytes equal to them shares one image. Metafile bytes are only checked here, by walking their
 * records, and sized at 96 dpi. An enhanced metafile is drawn through a MetafileConversionJob that
 * is made on first need, shared with copies, and whose QSvgRenderer paints onto a canvas or an
 * image.
 */
#include "layout_engine/zor_picture_data.h"

#include "base/colors.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_metafile_converter.h"
#include "layout_engine/zor_metafile_jobs.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_procs.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <array>

namespace {

// Gives the format name that QImageReader and QImageWriter take; a value outside the enum falls
// back to "bmp".
const char* FormatName(ZorRasterFormat aFormat)
{
    switch (aFormat) {
    case ZorRasterFormat::Bmp:
        return "bmp";
    case ZorRasterFormat::Jpeg:
        return "jpeg";
    case ZorRasterFormat::Png:
        return "png";
    }
    return "bmp";
}

// Gives the caption used in error messages; a value outside the enum gives an empty string.
QString FormatCaption(ZorRasterFormat aFormat)
{
    switch (aFormat) {
    case ZorRasterFormat::Bmp:
        return QStringLiteral("Bitmap");
    case ZorRasterFormat::Jpeg:
        return QStringLiteral("JPEG");
    case ZorRasterFormat::Png:
        return QStringLiteral("PNG");
    }
    return QString();
}

// The format is forced, not guessed from the content, so bytes of another format fail here instead
// of loading under the wrong kind.
QImage Decode(const QByteArray& aBytes, ZorRasterFormat aFormat)
{
    QBuffer lBuffer;
    lBuffer.setData(aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    QImageReader lReader(&lBuffer, FormatName(aFormat));
    // With auto-transform off, pixels stay as stored: a JPEG's orientation tag does not rotate the
    // image, so the decoded image matches what Encode wrote.
    lReader.setAutoTransform(false);
    QImage lImage = lReader.read();
    // A null image means the reader failed; its error text goes into EZorInvalidGraphic, and
    // callers throw before touching their own state.
    if (lImage.isNull())
        throw EZorInvalidGraphic(FormatCaption(aFormat) + QStringLiteral(": ungültige Bilddaten (")
                                 + lReader.errorString() + QStringLiteral(")"));
    return lImage;
}

// Encodes into an in-memory buffer, and lBytes grows as the writer writes.
QByteArray Encode(const QImage& aImage, ZorRasterFormat aFormat)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    QImageWriter lWriter(&lBuffer, FormatName(aFormat));
    if (aFormat == ZorRasterFormat::Jpeg)
        lWriter.setQuality(100);
    // A bitmap is written with three bytes a pixel.
    const QImage lImage =
        aFormat == ZorRasterFormat::Png ? aImage : aImage.convertToFormat(QImage::Format_RGB32);
    if (!lWriter.write(lImage))
        throw EZorInvalidGraphic(FormatCaption(aFormat) + QStringLiteral(": Bild nicht speicherbar (")
                                 + lWriter.errorString() + QStringLiteral(")"));
    return lBytes;
}

// Draws a 100 x 100 square filled with (0, 0, 128); drawRect(0, 0, 99, 99) with the one-pixel pen
// covers the outermost rows and columns.
QImage PlaceholderImage()
{
    QImage lImage(100, 100, QImage::Format_RGB32);
    lImage.fill(QColor(0, 0, 128));
    QPainter lPainter(&lImage);
    lPainter.setPen(Qt::black);
    lPainter.drawRect(0, 0, 99, 99);
    return lImage;
}

// The placeholder of a format: its encoding and the image as it reads back
// from it. One pair per format serves every placeholder, also those read
// from files.
struct RasterPlaceholder {
    // The encoding that loaded bytes are compared against.
    QByteArray Bytes;
    // Decoded from Bytes rather than taken from the drawing, so a JPEG placeholder holds the
    // encoder's lossy pixels, just as a picture loaded from those bytes would.
    QImage Image;
};

// The static array is built on the first call; C++ makes that initialisation run once even with
// several threads. If Encode or Decode throws, the exception leaves this call and the build is
// tried again on the next call.
const RasterPlaceholder& PlaceholderOf(ZorRasterFormat aFormat)
{
    static const std::array<RasterPlaceholder, 3> lPlaceholders = [] {
        std::array<RasterPlaceholder, 3> lMade;
        for (const ZorRasterFormat lFormat : {ZorRasterFormat::Bmp, ZorRasterFormat::Jpeg, ZorRasterFormat::Png}) {
            // Indexing by the enum value relies on Bmp, Jpeg and Png being 0, 1 and 2.
            RasterPlaceholder& lOne = lMade[size_t(lFormat)];
            lOne.Bytes = Encode(PlaceholderImage(), lFormat);
            lOne.Image = Decode(lOne.Bytes, lFormat);
        }
        return lMade;
    }();
    return lPlaceholders[size_t(aFormat)];
}

// Pixels per inch of the screen the sizes of metafiles are given for.
constexpr int cMetafileScreenDpi = 96;

// Each little-endian reader takes a byte offset; callers check the length first so that offset + 4
// (or + 2) stays inside the data.
quint32 Read32(const QByteArray& aBytes, qsizetype aOffset)
{
    return qFromLittleEndian<quint32>(aBytes.constData() + aOffset);
}

qint32 ReadSigned32(const QByteArray& aBytes, qsizetype aOffset)
{
    return qFromLittleEndian<qint32>(aBytes.constData() + aOffset);
}

quint16 Read16(const QByteArray& aBytes, qsizetype aOffset)
{
    return qFromLittleEndian<quint16>(aBytes.constData() + aOffset);
}

qint16 ReadSigned16(const QByteArray& aBytes, qsizetype aOffset)
{
    return qFromLittleEndian<qint16>(aBytes.constData() + aOffset);
}

// Every metafile check failure ends here; because it never returns, CheckWindowsMetafile can end
// with this call and no return.
[[noreturn]] void InvalidMetafile(const QString& aWhat)
{
    throw EZorInvalidGraphic(QStringLiteral("Metafile: ungültige Daten (") + aWhat
                             + QStringLiteral(")"));
}

// An enhanced metafile: the header record with its signature, then records
// of at least 8 bytes, each a multiple of 4 long and inside the data, up to
// the end record. Gives the size of the frame at screen resolution.
QSize CheckEnhancedMetafile(const QByteArray& aBytes)
{
    constexpr quint32 cEmrHeader = 1;
    constexpr quint32 cEmrEof = 14;
    constexpr quint32 cSignature = 0x464D4520; // " EMF"
    const qsizetype lLength = aBytes.size();
    // Requires at least 88 bytes, 1 as the first record's type, and the signature at offset 40.
    if (lLength < 88 || Read32(aBytes, 0) != cEmrHeader || Read32(aBytes, 40) != cSignature)
        InvalidMetafile(QStringLiteral("Kopf"));
    qsizetype lOffset = 0;
    bool lEnd = false;
    // Each record starts with its type and size; a record needs 8 bytes to be read at all.
    while (lOffset + 8 <= lLength) {
        const quint32 lType = Read32(aBytes, lOffset);
        const quint32 lSize = Read32(aBytes, lOffset + 4);
        // Checking the size against the bytes left keeps lOffset at most lLength, so the next read
        // stays inside the data. A minimum of 8 means every step moves forward.
        if (lSize < 8 || lSize % 4 != 0 || lSize > quint32(lLength - lOffset))
            InvalidMetafile(QStringLiteral("Datensatz bei ") + QString::number(lOffset));
        // The first record is the header and must be at least 88 bytes long.
        if (lOffset == 0 && lSize < 88)
            InvalidMetafile(QStringLiteral("Kopf"));
        lOffset += lSize;
        // Stops at the end record; any bytes after it are not looked at.
        if (lType == cEmrEof) {
            lEnd = true;
            break;
        }
    }
    // This also covers data that ran out, or had fewer than 8 bytes left, before an end record.
    if (!lEnd)
        InvalidMetafile(QStringLiteral("kein Ende"));
    // The frame in hundredths of a millimetre.
    const qint64 lWidth = qint64(ReadSigned32(aBytes, 32)) - ReadSigned32(aBytes, 24);
    const qint64 lHeight = qint64(ReadSigned32(aBytes, 36)) - ReadSigned32(aBytes, 28);
    // Converts hundredths of a millimetre to pixels at 96 dpi, with 2540 per inch: a 21000 frame
    // (21 cm) gives 21000 * 96 / 2540 = 793.7, rounded to 794. A non-positive extent gives 0.
    const auto lPixels = [](qint64 aHundredthMm) {
        return aHundredthMm <= 0 ? 0 : int(qRound64(double(aHundredthMm) * cMetafileScreenDpi / 2540.0));
    };
    return QSize(lPixels(lWidth), lPixels(lHeight));
}

// A Windows metafile, with or without the placeable header: the metafile
// header, then records of whole words inside the data up to the end record.
QSize CheckWindowsMetafile(const QByteArray& aBytes)
{
    constexpr quint32 cPlaceableKey = 0x9AC6CDD7;
    qsizetype lStart = 0;
    QSize lSize;
    // With the placeable key, the 22-byte header gives bounds at offsets 6 to 12 and units per
    // inch at 14. For example, 2880 units at 1440 per inch give 192 pixels. If any of these is not
    // positive, lSize stays a default QSize.
    if (aBytes.size() >= 22 && Read32(aBytes, 0) == cPlaceableKey) {
        lStart = 22;
        const int lInch = Read16(aBytes, 14);
        const int lWidth = int(ReadSigned16(aBytes, 10)) - ReadSigned16(aBytes, 6);
        const int lHeight = int(ReadSigned16(aBytes, 12)) - ReadSigned16(aBytes, 8);
        if (lInch > 0 && lWidth > 0 && lHeight > 0)
            lSize = QSize(qRound(double(lWidth) * cMetafileScreenDpi / lInch),
                          qRound(double(lHeight) * cMetafileScreenDpi / lInch));
    }
    const qsizetype lLength = aBytes.size();
    // The 18-byte metafile header must follow the start.
    if (lLength - lStart < 18)
        InvalidMetafile(QStringLiteral("Kopf"));
    const quint16 lType = Read16(aBytes, lStart);
    const quint16 lHeaderWords = Read16(aBytes, lStart + 2);
    // Accepts only type 1 or 2 and a header size of 9 words, which is why records start 18 bytes
    // after lStart.
    if ((lType != 1 && lType != 2) || lHeaderWords != 9)
        InvalidMetafile(QStringLiteral("Kopf"));
    qsizetype lOffset = lStart + 18;
    // Each record is a 32-bit size in 16-bit words followed by a 16-bit function, so 6 bytes are
    // needed to read one.
    while (lOffset + 6 <= lLength) {
        const quint32 lWords = Read32(aBytes, lOffset);
        const quint16 lFunction = Read16(aBytes, lOffset + 4);
        // At least 3 words covers the 6 bytes just read; the upper bound keeps the record inside
        // the data.
        if (lWords < 3 || lWords > quint32((lLength - lOffset) / 2))
            InvalidMetafile(QStringLiteral("Datensatz bei ") + QString::number(lOffset));
        // Function 0 is taken as the end record; the size from the placeable header (or the
        // default) is returned.
        if (lFunction == 0)
            return lSize;
        lOffset += qsizetype(lWords) * 2;
    }
    InvalidMetafile(QStringLiteral("kein Ende"));
}

} // namespace

// Reads the whole file in one go; a failure names the routine and the file.
QByteArray ZorReadPictureFile(const QString& aFileName, const QString& aRoutine)
{
    QFile lFile(aFileName);
    if (!lFile.open(QIODevice::ReadOnly))
        throw EInOutError(aRoutine + QStringLiteral(": ") + aFileName + QStringLiteral(": ")
                          + lFile.errorString());
    return lFile.readAll();
}

// ---------------------------------------------------------------------------
// Raster pictures

ZorRasterPicture::ZorRasterPicture(ZorRasterFormat aFormat) : FFormat(aFormat) {}

ZorRasterPicture::~ZorRasterPicture() = default;

// Every change of a raster picture passes through here: counting it lets holders notice the
// change, and clearing FColoured makes IsColoured compute its answer again.
void ZorRasterPicture::Take(const QByteArray& aBytes, const QImage& aImage)
{
    FBytes = aBytes;
    FImage = aImage;
    ++FChangeCount;
    FColoured.reset();
}

// Decode throws before Take, so a failed load leaves bytes, image and change count as they were.
void ZorRasterPicture::LoadFromBytes(const QByteArray& aBytes)
{
    if (aBytes.isEmpty()) {
        Clear();
        return;
    }
    // An item showing a picture of the store carries the placeholder in its
    // record: those bytes share the placeholder's image (a decoded image
    // each would take far more memory than the page's other items).
    const RasterPlaceholder& lPlaceholder = PlaceholderOf(FFormat);
    // Only bytes equal to the whole encoding share the placeholder image; any other bytes are
    // decoded.
    if (aBytes == lPlaceholder.Bytes) {
        Take(lPlaceholder.Bytes, lPlaceholder.Image);
        return;
    }
    const QImage lImage = Decode(aBytes, FFormat);
    Take(aBytes, lImage);
}

void ZorRasterPicture::LoadFromFile(const QString& aFileName)
{
    LoadFromBytes(ZorReadPictureFile(aFileName, QStringLiteral("LoadFromFile")));
}

void ZorRasterPicture::SetImage(const QImage& aImage)
{
    if (aImage.isNull()) {
        Clear();
        return;
    }
    // The image as it will read back from its bytes.
    const QByteArray lBytes = Encode(aImage, FFormat);
    // JPEG is lossy, so the kept image is decoded from the new bytes. Bitmap and PNG keep aImage
    // as given.
    Take(lBytes, FFormat == ZorRasterFormat::Jpeg ? Decode(lBytes, FFormat) : aImage);
}

void ZorRasterPicture::Clear()
{
    Take(QByteArray(), QImage());
}

void ZorRasterPicture::SetPlaceholder()
{
    const RasterPlaceholder& lPlaceholder = PlaceholderOf(FFormat);
    Take(lPlaceholder.Bytes, lPlaceholder.Image);
}

// Assigning a picture to itself changes nothing, not even the change count; any other source bumps
// it through Take.
void ZorRasterPicture::Assign(const ZorRasterPicture& aSource)
{
    if (&aSource == this)
        return;
    Take(aSource.FBytes, aSource.FImage);
}

// An empty picture or a non-positive size clears the picture. Otherwise the smoothly scaled image
// is encoded anew through SetImage, so the bytes change and a JPEG is compressed again.
void ZorRasterPicture::Resample(int aWidth, int aHeight)
{
    if (FImage.isNull() || aWidth <= 0 || aHeight <= 0) {
        Clear();
        return;
    }
    SetImage(FImage.scaled(aWidth, aHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Computed lazily: the RGB32 copy makes every scanline an array of QRgb, and the scan stops at the
// first coloured pixel. An empty image gives false.
bool ZorRasterPicture::IsColoured() const
{
    if (!FColoured) {
        bool lColoured = false;
        const QImage lImage = FImage.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < lImage.height() && !lColoured; ++y) {
            const auto* lLine = reinterpret_cast<const QRgb*>(lImage.constScanLine(y));
            for (int x = 0; x < lImage.width(); ++x) {
                const QRgb p = lLine[x];
                // A pixel counts when ZorColorIsGrey with tolerance 20 rejects it and its RGB
                // bits, with alpha masked off, are not all zero.
                if (!ZorColorIsGrey(PackRGB(qRed(p), qGreen(p), qBlue(p)), 20)
                    && (p & 0xFFFFFFu) != 0) {
                    lColoured = true;
                    break;
                }
            }
        }
        FColoured = lColoured;
    }
    return *FColoured;
}

// Pictures with equal pixels but different bytes (for example, different compression) are not the
// same.
bool ZorRasterPicture::SameAs(const ZorRasterPicture& aOther) const
{
    return Width() == aOther.Width() && Height() == aOther.Height() && FBytes == aOther.FBytes;
}

// ---------------------------------------------------------------------------
// Metafiles

ZorMetafilePicture::ZorMetafilePicture() = default;

ZorMetafilePicture::~ZorMetafilePicture() = default;

// A first 32-bit word of 1 selects the enhanced check; anything else is tried as a Windows
// metafile. Both checks throw before any field is set, so a failed load leaves the metafile as it
// was.
void ZorMetafilePicture::LoadFromBytes(const QByteArray& aBytes)
{
    if (aBytes.isEmpty()) {
        Clear();
        return;
    }
    Kind lKind = Kind::Enhanced;
    QSize lSize;
    if (aBytes.size() >= 4 && Read32(aBytes, 0) == 1) {
        lSize = CheckEnhancedMetafile(aBytes);
    } else {
        lKind = Kind::Windows;
        lSize = CheckWindowsMetafile(aBytes);
    }
    FKind = lKind;
    FBytes = aBytes;
    FSize = lSize;
    // Dropping the job forces a new conversion of the new bytes; copies that share the old job
    // keep it.
    FJob.reset();
}

void ZorMetafilePicture::LoadFromFile(const QString& aFileName)
{
    LoadFromBytes(ZorReadPictureFile(aFileName, QStringLiteral("LoadFromFile")));
}

void ZorMetafilePicture::Clear()
{
    FKind = Kind::Empty;
    FBytes.clear();
    FSize = QSize();
    FJob.reset();
}

// Copies kind, bytes and size, then shares the source's job instead of converting again.
void ZorMetafilePicture::Assign(const ZorMetafilePicture& aSource)
{
    if (&aSource == this)
        return;
    FKind = aSource.FKind;
    FBytes = aSource.FBytes;
    FSize = aSource.FSize;
    // The same bytes give the same drawing: the conversion is shared.
    aSource.Job();
    FJob = aSource.FJob;
}

// Gives null for empty and Windows metafiles; otherwise makes the job from FBytes on first call.
MetafileConversionJob* ZorMetafilePicture::Job() const
{
    if (FKind != Kind::Enhanced)
        return nullptr;
    if (!FJob)
        FJob = std::make_shared<MetafileConversionJob>(FBytes);
    return FJob.get();
}

void ZorMetafilePicture::StartConversion(bool aAhead) const
{
    if (MetafileConversionJob* lJob = Job())
        lJob->Start(aAhead);
}

// True when there is nothing to convert, as well as when the job has finished.
bool ZorMetafilePicture::ConversionEnded() const
{
    const MetafileConversionJob* lJob = Job();
    return lJob == nullptr || lJob->Finished();
}

// Does not create the job, so the result stays empty until something else has asked for the
// drawing.
QByteArray ZorMetafilePicture::Svg() const
{
    return FJob ? FJob->Svg() : QByteArray();
}

// In the background, this starts the job and gives null while it runs. Otherwise it waits until
// the deadline, which by default is forever. A failure gives null, and a warning goes out when
// FailureToReport says so.
QSvgRenderer* ZorMetafilePicture::Renderer(const ZorMetafileWait& aWait) const
{
    MetafileConversionJob* lJob = Job();
    if (lJob == nullptr)
        return nullptr;
    if (aWait.Background)
        lJob->Start();
    else
        lJob->Wait(aWait.Deadline);
    if (!lJob->Finished())
        return nullptr;
    if (lJob->FailureToReport()) {
        ZorNotify(TZorNoticeKind::Warning,
                  QStringLiteral("Metafile kann nicht gezeichnet werden: ") + lJob->Failure());
        return nullptr;
    }
#ifdef LPL_CHECK_CACHES
    // The kept drawing's SVG against a conversion made anew (when one can be
    // made).
    if (const QByteArray lKept = lJob->Svg(); !lKept.isEmpty()) {
        // Under LPL_CHECK_CACHES, converts again synchronously and aborts through qFatal if the
        // fresh SVG differs from the kept one.
        const QByteArray lAgain = ConvertMetafileToSvg(FBytes).Svg;
        if (!lAgain.isEmpty() && lAgain != lKept)
            qFatal("ZorMetafilePicture: the kept SVG differs from a new conversion");
    }
#endif
    return lJob->Renderer();
}

// Uses the default wait, so this blocks until the conversion has ended.
bool ZorMetafilePicture::CanDraw() const
{
    return Renderer(ZorMetafileWait()) != nullptr;
}

// The lambda captures the job's renderer pointer; the canvas supplies the painter and target, and
// the metafile is stretched into them.
bool ZorMetafilePicture::Draw(PaintCanvas& aCanvas, const QRect& aRect, const ZorMetafileWait& aWait) const
{
    QSvgRenderer* lRenderer = Renderer(aWait);
    if (lRenderer == nullptr)
        return false;
    aCanvas.DrawPicture(aRect, [lRenderer](QPainter& aPainter, const QRectF& aTarget) {
        lRenderer->render(&aPainter, aTarget);
    });
    return true;
}

// Gives null when the metafile cannot be drawn or its size is empty, such as a 0 x 0 frame. The
// white fill makes uncovered areas compare equal between two renderings.
QImage ZorMetafilePicture::Rendered() const
{
    QSvgRenderer* lRenderer = Renderer(ZorMetafileWait());
    if (lRenderer == nullptr || FSize.isEmpty())
        return QImage();
    QImage lImage(FSize, QImage::Format_RGB32);
    lImage.fill(Qt::white);
    QPainter lPainter(&lImage);
    lRenderer->render(&lPainter, QRectF(QPointF(0, 0), QSizeF(FSize)));
    return lImage;
}
