#pragma once
// The texts of designation numbers 1 to 10 as model objects keep them.

#include "catalogue_types/designation_sets.h"

#include <QString>

// The text of the number; numbers outside 1..10 read empty.
QString BezeichnungsText(const TBezeichnungData& aData, int aNr);
// Stores the text for numbers 1..10; other numbers are ignored.
void SetBezeichnungsText(TBezeichnungData& aData, int aNr, const QString& aValue);
// The element name of a numbered text: the prefix and the number in two
// digits ("BEZ01" .. "BEZ10").
QString NumberedTag(const QString& aPrefix, int aNr);
