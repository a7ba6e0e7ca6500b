/*
 * Reads and stores texts by designation number, touching only numbers the validity check accepts,
 * and builds numbered element names.
 */
#include "model/core/designation_texts.h"

#include "base/conversions.h"

QString BezeichnungsText(const TBezeichnungData& aData, int aNr)
{
    return vynxBezeichnungsNrIsValid(aNr) ? aData.Value[static_cast<size_t>(aNr)] : QString();
}

void SetBezeichnungsText(TBezeichnungData& aData, int aNr, const QString& aValue)
{
    if (vynxBezeichnungsNrIsValid(aNr))
        aData.Value.Set(static_cast<size_t>(aNr), aValue);
}

QString NumberedTag(const QString& aPrefix, int aNr)
{
    // NumberedTag("BEZ", 3) gives "BEZ03".
    return aPrefix + IntToZeroPaddedText(aNr, 2);
}
