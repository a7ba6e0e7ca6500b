#pragma once
// The five kinds of pictures of the picture store (the ordinal is the stream
// code) and the kind of a picture file by its name.

#include "layout_engine/zor_simple_types.h"

#include <QString>

enum TZorPictureListItemPictureType { ptBitmap, ptMetafile, ptJpeg, ptpng, ptpdf };
using TZorPictureListItemPictureTypeSet = TZorSet<TZorPictureListItemPictureType>;
inline constexpr TZorPictureListItemPictureTypeSet AllPictureTypes{ptBitmap, ptMetafile, ptJpeg,
                                                                   ptpng, ptpdf};

// By the extension, case ignored: ".wmf"/".emf" metafile, ".jpg"/".jpeg"
// JPEG, ".png" PNG, ".pdf" PDF, anything else a bitmap.
TZorPictureListItemPictureType PictureTypeFromFileName(const QString& aFileName);
