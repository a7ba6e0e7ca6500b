#pragma once
// TZorContainerList: the engine's document, a list of pages. So far it
// carries what its pages ask of it: the shared picture store and object-group
// list and the two display switches. The list of pages, its record and its
// look-ups join it with the page-list code.

#include "layout_engine/zor_classes.h"

class TZorPictureList;

class TZorContainerList : public TZorPersistent {
    ZOR_DECLARE_CLASS(TZorContainerList)

public:
    TZorContainerList() = default;
    ~TZorContainerList() override = default;
    TZorContainerList(const TZorContainerList&) = delete;
    TZorContainerList& operator=(const TZorContainerList&) = delete;

    TZorPictureList* PictureList() const { return FPictureList; }
    void SetPictureList(TZorPictureList* aValue) { FPictureList = aValue; }
    TZorContainerList* ObjektList() const { return fObjektList; }
    void SetObjektList(TZorContainerList* aValue) { fObjektList = aValue; }
    // Items draw their highlight background; off at creation.
    bool HilightBackgroundEnabled() const { return FHilightBackgroundEnabled; }
    void SetHilightBackgroundEnabled(bool aValue) { FHilightBackgroundEnabled = aValue; }
    // Hidden items are drawn as grey watermarks; off at creation.
    bool ShowHiddenAsWatermark() const { return FShowHiddenAsWatermark; }
    void SetShowHiddenAsWatermark(bool aValue) { FShowHiddenAsWatermark = aValue; }

private:
    TZorPictureList* FPictureList = nullptr;
    TZorContainerList* fObjektList = nullptr;
    bool FHilightBackgroundEnabled = false;
    bool FShowHiddenAsWatermark = false;
};
