/*
 * Finds, for a picture of the store, the resolutions at which bitmap draw items show it. It walks
 * every page that the root object's Seitenliste returns and matches each draw item's picture list
 * id against the picture's id. The min and max queries both run that walk. The reduced-width pass
 * runs it once per picture, so its cost grows with the number of pictures times the number of draw
 * items. Loading and saving hand the list's record reading and writing to the stream member
 * helpers.
 */
#include "document/records/picture_store.h"

#include "document/records/desi_object.h"
#include "document/records/document_context.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_di_picture.h"

#include <algorithm>
#include <limits>

ZOR_IMPLEMENT_CLASS(TVyn6DesiPictureList, TZorPictureList)

void TVyn6DesiPictureList::MinMaxDpiFromPicturelistItem(const TZorPictureListItem& aPicture, int& aMin,
                                                         int& aMax) const
{
    // Both start at 0, so a store without a root object or pages, or whose picture no bitmap
    // shows, answers 0 and 0.
    aMin = 0;
    aMax = 0;
    const TZorContainerList* lPages = FRootObject != nullptr ? FRootObject->Seitenliste() : nullptr;
    if (lPages == nullptr)
        return;
    bool lFound = false;
    for (int i = 0; i < lPages->Count(); ++i) {
        const TZorContainer* lPage = lPages->ContObjectByIndex(i);
        for (int j = 0; j < lPage->DrawItemCount(); ++j) {
            const auto* lBitmap = dynamic_cast<const TZorDIBitmap*>(lPage->DrawItemByIndex(j));
            if (lBitmap == nullptr || lBitmap->PictureListId() != aPicture.Id())
                continue;
            const int lDpi = lBitmap->DPI();
            // The first match sets both bounds and later matches only widen them; e.g. 300, 150
            // and 600 dpi give 150 and 600.
            aMin = lFound ? std::min(aMin, lDpi) : lDpi;
            aMax = lFound ? std::max(aMax, lDpi) : lDpi;
            lFound = true;
        }
    }
}

int TVyn6DesiPictureList::MinDpiFromPicturelistItem(const TZorPictureListItem& aPicture) const
{
    int lMin = 0, lMax = 0;
    MinMaxDpiFromPicturelistItem(aPicture, lMin, lMax);
    return lMin;
}

int TVyn6DesiPictureList::MaxDpiFromPicturelistItem(const TZorPictureListItem& aPicture) const
{
    int lMin = 0, lMax = 0;
    MinMaxDpiFromPicturelistItem(aPicture, lMin, lMax);
    return lMax;
}

void TVyn6DesiPictureList::SetWidthBeimReduziertenSpeichernToAllPictureListItem(int aMinDpi)
{
    for (int i = 0; i < Count(); ++i) {
        TZorPictureListItem& lPicture = *ItemByIndex(i);
        const int lWidth = lPicture.Width();
        const int lMinDpi = MinDpiFromPicturelistItem(lPicture);
        int lReduced = lWidth;
        if (lMinDpi > aMinDpi)
            lReduced = int(qint64(aMinDpi) * lWidth / lMinDpi);
        lPicture.SetWidthBeimReduziertenSpeichern(lReduced);
    }
}

void TVyn6DesiPictureList::LoadFromMemberBytes(const QByteArray& aBytes)
{
    ReadStreamMember(aBytes, [this](TZorReader& aReader) { ReadListData(aReader); });
}

QByteArray TVyn6DesiPictureList::MemberBytes(bool aReduziert)
{
    return WriteStreamMember([this, aReduziert](TZorWriter& aWriter) { WriteListData(aWriter, aReduziert); });
}
