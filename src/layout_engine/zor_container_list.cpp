#include "layout_engine/zor_container_list.h"

ZOR_IMPLEMENT_CLASS(TZorContainerList, TZorPersistent)
