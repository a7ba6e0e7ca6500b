#pragma once
// The document's picture store: the engine's store with the document it
// belongs to, which it asks for the pages that show its pictures.

#include "layout_engine/zor_picture_list.h"

#include <QByteArray>

class DocumentContext;

class TVyn6DesiPictureList : public TZorPictureList {
    ZOR_DECLARE_CLASS(TVyn6DesiPictureList)

public:
    DocumentContext* RootObject() const { return FRootObject; }
    void SetRootObject(DocumentContext* aValue) { FRootObject = aValue; }

    // The least and the greatest resolution at which the bitmap items of
    // the document's pages (not templates, not object groups) show the
    // picture; both 0 when no such item shows it.
    void MinMaxDpiFromPicturelistItem(const TZorPictureListItem& aPicture, int& aMin, int& aMax) const;
    int MinDpiFromPicturelistItem(const TZorPictureListItem& aPicture) const;
    int MaxDpiFromPicturelistItem(const TZorPictureListItem& aPicture) const;
    // Every picture's width for reduced saving becomes its width, or, when
    // its least shown resolution is above aMinDpi, aMinDpi times its width
    // divided by that resolution (integer division).
    void SetWidthBeimReduziertenSpeichernToAllPictureListItem(int aMinDpi);

    // The stream member: the class name of the store, then its record.
    void LoadFromMemberBytes(const QByteArray& aBytes);
    QByteArray MemberBytes(bool aReduziert);

private:
    DocumentContext* FRootObject = nullptr;
};
