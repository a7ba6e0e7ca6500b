#pragma once
// The picture objects of picture items and of the picture store: raster
// pictures (Windows bitmap, JPEG, PNG) and metafiles.
//
// Every picture keeps the bytes of its file form exactly as they were
// loaded, and writes those bytes back: a JPEG is never encoded again and a
// bitmap keeps its colour depth. Only a picture that is changed here
// (resampled, set from an image, the placeholder) is encoded anew.
//
// Bytes come from documents and files, so they are outside input: a
// picture that does not decode raises EZorInvalidGraphic and leaves the
// object as it was.
//
// Enhanced metafiles are drawn by converting them once into SVG, in a helper
// process run from a worker thread (zor_metafile_jobs.h), and rendering that
// with QtSvg; a metafile the helper cannot convert is reported once through
// the engine's notifier and cannot be drawn. Windows metafiles (the older
// format) have no converter here: they keep their bytes and size but cannot
// be drawn.

#include "base/exceptions.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class MetafileConversionJob;
class PaintCanvas;
class QSvgRenderer;

// How a drawing meets a metafile whose conversion has not ended: in the
// background (the screen) it goes on without the picture; otherwise it waits
// until the deadline.
struct ZorMetafileWait {
    bool Background = false;
    QDeadlineTimer Deadline = QDeadlineTimer(QDeadlineTimer::Forever);
};

// Picture data that cannot be loaded.
class EZorInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

enum class ZorRasterFormat { Bmp, Jpeg, Png };

class ZorRasterPicture {
public:
    explicit ZorRasterPicture(ZorRasterFormat aFormat);
    ~ZorRasterPicture();
    ZorRasterPicture(const ZorRasterPicture&) = delete;
    ZorRasterPicture& operator=(const ZorRasterPicture&) = delete;

    ZorRasterFormat Format() const { return FFormat; }
    bool IsEmpty() const { return FImage.isNull(); }
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    const QImage& Image() const { return FImage; }
    // The file form: the bytes as loaded, or the encoding of an image set
    // here; empty for an empty picture.
    const QByteArray& Bytes() const { return FBytes; }

    // Empty bytes give an empty picture. Bytes that are no picture of the
    // format raise EZorInvalidGraphic; the picture stays as it was.
    void LoadFromBytes(const QByteArray& aBytes);
    // An unreadable file raises EInOutError; its content as LoadFromBytes.
    void LoadFromFile(const QString& aFileName);
    // The image becomes the picture, encoded in the format (bitmaps as
    // 24-bit Windows bitmaps, JPEGs at quality 100).
    void SetImage(const QImage& aImage);
    void Clear();
    // 100 x 100 pixels: a navy square with a black frame of one pixel.
    void SetPlaceholder();
    // The same picture (bytes and image) as aSource.
    void Assign(const ZorRasterPicture& aSource);
    // The bitmap scaled to a new size (smooth), encoded anew.
    void Resample(int aWidth, int aHeight);

    // Counts every change of the picture.
    int ChangeCount() const { return FChangeCount; }
    // Some pixel is neither black nor grey (red and green within 20 of
    // blue; white counts as grey). Computed once per change of the picture.
    bool IsColoured() const;
    // Same size and the same file bytes.
    bool SameAs(const ZorRasterPicture& aOther) const;

private:
    void Take(const QByteArray& aBytes, const QImage& aImage);

    ZorRasterFormat FFormat;
    QByteArray FBytes;
    QImage FImage;
    int FChangeCount = 0;
    mutable std::optional<bool> FColoured;
};

class ZorMetafilePicture {
public:
    enum class Kind { Empty, Enhanced, Windows };

    ZorMetafilePicture();
    ~ZorMetafilePicture();
    ZorMetafilePicture(const ZorMetafilePicture&) = delete;
    ZorMetafilePicture& operator=(const ZorMetafilePicture&) = delete;

    Kind PictureKind() const { return FKind; }
    bool IsEmpty() const { return FKind == Kind::Empty; }
    const QByteArray& Bytes() const { return FBytes; }
    // Size in pixels at 96 dpi: an enhanced metafile's frame, a Windows
    // metafile's placeable header (0 x 0 without one).
    int Width() const { return FSize.width(); }
    int Height() const { return FSize.height(); }

    // Empty bytes empty the metafile. Bytes that are no enhanced or Windows
    // metafile (records running past the end, no end record) raise
    // EZorInvalidGraphic; the metafile stays as it was.
    void LoadFromBytes(const QByteArray& aBytes);
    void LoadFromFile(const QString& aFileName);
    void Clear();
    void Assign(const ZorMetafilePicture& aSource);

    // The metafile can be drawn here (an enhanced metafile the converter
    // accepts); waits for the conversion. The metafile is converted once:
    // its drawing is kept (also by copies made with Assign, which share the
    // conversion) until the bytes change.
    bool CanDraw() const;
    // Begins the conversion of an enhanced metafile on a worker, unless it
    // has begun; aAhead: for a page being printed (MetafileConversionJob).
    void StartConversion(bool aAhead = false) const;
    // The conversion has ended (or there is nothing to convert).
    bool ConversionEnded() const;
    // The SVG the metafile was converted into (empty before the conversion
    // has ended and when it failed).
    QByteArray Svg() const;
    // Stretches the metafile into the pixel rectangle; false, drawing
    // nothing, when it cannot be drawn, or, in the background, while its
    // conversion runs.
    bool Draw(PaintCanvas& aCanvas, const QRect& aRect, const ZorMetafileWait& aWait = ZorMetafileWait()) const;
    // The metafile drawn on white at its own size (null when it cannot be
    // drawn); pictures are compared by these images. Waits for the
    // conversion.
    QImage Rendered() const;

private:
    MetafileConversionJob* Job() const;
    QSvgRenderer* Renderer(const ZorMetafileWait& aWait) const;

    Kind FKind = Kind::Empty;
    QByteArray FBytes;
    QSize FSize;
    // Made with the first question that needs the drawing; shared by copies.
    mutable std::shared_ptr<MetafileConversionJob> FJob;
};

// Reads a whole file; raises EInOutError naming the routine when it cannot.
QByteArray ZorReadPictureFile(const QString& aFileName, const QString& aRoutine);
