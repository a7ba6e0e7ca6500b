/*
 * Maps a file name to a picture kind by its lower-cased extension: "Logo.JPEG" gives ptJpeg, and
 * an unknown or missing extension gives ptBitmap.
 */
#include "layout_engine/zor_picture_type.h"

#include <QFileInfo>

TZorPictureListItemPictureType PictureTypeFromFileName(const QString& aFileName)
{
    const QString lExt = QFileInfo(aFileName).suffix().toLower();
    if (lExt == u"wmf" || lExt == u"emf")
        return ptMetafile;
    if (lExt == u"jpg" || lExt == u"jpeg")
        return ptJpeg;
    if (lExt == u"png")
        return ptpng;
    if (lExt == u"pdf")
        return ptpdf;
    return ptBitmap;
}
