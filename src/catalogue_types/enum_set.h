#pragma once
// The catalogue types' name for the set template of base/enum_set.h.
#include "base/enum_set.h"

template <typename E, std::size_t Count>
using TvynxEnumSet = EnumSet<E, Count>;
