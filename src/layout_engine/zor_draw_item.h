#pragma once
// TZorDrawItem: the abstract base of everything placed on a page. So far it
// carries only its place in the persistent class tree; positions, the record
// and painting join it with the page and item code.

#include "layout_engine/zor_classes.h"

class TZorDrawItem : public TZorPersistent {
    ZOR_DECLARE_CLASS(TZorDrawItem)

public:
    TZorDrawItem() = default;
    ~TZorDrawItem() override = default;
    TZorDrawItem(const TZorDrawItem&) = delete;
    TZorDrawItem& operator=(const TZorDrawItem&) = delete;
};
