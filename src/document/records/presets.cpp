/*
 * Reads and writes the preset fields as key/value lines, and turns a number's text to the decimal
 * separator the presets choose.
 */
#include "document/records/presets.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "document/records/line_member.h"

using namespace Qt::StringLiterals;

namespace {

// The key's number when the member has a line of that key, else aMissing.
int NumberIfPresent(const TStringList& aLines, const QString& aKey, int aMissing)
{
    const int lIndex = aLines.IndexOfName(aKey);
    // Looking the key up by index tells a missing line, which gives aMissing, apart from a line
    // whose text is not a number, which gives 0; e.g. "Nachkommastellen=x" gives 0 decimals, and
    // no such line gives 2.
    return lIndex >= 0 ? StrToIntOrZero(aLines.ValueFromIndex(lIndex)) : aMissing;
}

} // namespace

// The conversion applies to the whole text, so a text with both marks, e.g. "1.234,5" under the
// comma flag, becomes "1,234,5".
QString Tvyn6DesignerPresetObject::UpdateKommaseparator(const QString& aText) const
{
    return fKommaSeparatorKommaStattPunkt ? PointToComma(aText) : CommaToPoint(aText);
}

void Tvyn6DesignerPresetObject::LoadFromIniStrings(const TStringList& aLines)
{
    // Every field is assigned here, so no value set before loading survives it.
    FIsTandrelCh = ReadFlag(aLines, u"TandrelCh"_s);
    fDurchmesserreihenfolgeGrossNachKlein = ReadFlag(aLines, u"DurchmesserreihenfolgeGrossNachKlein"_s);
    fKommaSeparatorKommaStattPunkt = ReadFlag(aLines, u"KommaSeparatorKommaStattPunkt"_s);
    fNachkommastellen = NumberIfPresent(aLines, u"Nachkommastellen"_s, 2);
    fNachkommastellenAbbeZahl = NumberIfPresent(aLines, u"NachkommastellenAbbeZahl"_s, 2);
    fNachkommastellenDichte = NumberIfPresent(aLines, u"NachkommastellenDichte"_s, 2);
    fNachkommastellenBrechungsindex = NumberIfPresent(aLines, u"NachkommastellenBrechungsindex"_s, 2);
    // PlusCylZeigen falls back to 1, so it reads true without a line and false for "0" or for a
    // text that is not a number.
    fPlusCylZeigen = NumberIfPresent(aLines, u"PlusCylZeigen"_s, 1) > 0;
}

void Tvyn6DesignerPresetObject::SaveToIniStrings(TStringList& aLines) const
{
    aLines.SetValues(u"TandrelCh"_s, FlagText(FIsTandrelCh));
    aLines.SetValues(u"DurchmesserreihenfolgeGrossNachKlein"_s, FlagText(fDurchmesserreihenfolgeGrossNachKlein));
    aLines.SetValues(u"KommaSeparatorKommaStattPunkt"_s, FlagText(fKommaSeparatorKommaStattPunkt));
    aLines.SetValues(u"Nachkommastellen"_s, QString::number(fNachkommastellen));
    aLines.SetValues(u"NachkommastellenAbbeZahl"_s, QString::number(fNachkommastellenAbbeZahl));
    aLines.SetValues(u"NachkommastellenDichte"_s, QString::number(fNachkommastellenDichte));
    aLines.SetValues(u"NachkommastellenBrechungsindex"_s, QString::number(fNachkommastellenBrechungsindex));
    aLines.SetValues(u"PlusCylZeigen"_s, FlagText(fPlusCylZeigen));
}
