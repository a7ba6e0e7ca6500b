#include "layout_engine/zor_draw_item.h"

ZOR_IMPLEMENT_ABSTRACT_CLASS(TZorDrawItem, TZorPersistent)
