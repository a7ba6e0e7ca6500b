/*
 * Converts one comparison entry to and from its text in the settings file. The seven codes are
 * joined by "|" in a fixed order and read back by token position 1 to 7, so the order in ToIniText
 * and FromIniText must stay the same.
 */
#include "settings/comparison_entry.h"

#include "base/conversions.h"

QString TGlaeservergleichslisteBasisData::ToIniText() const
{
    return QStringList{HerstellerEdvCodeSubCodeLand,
                       GlasEdv,
                       VergEdv,
                       FarbeEdv,
                       Option1Edv,
                       Option2Edv,
                       Option3Edv}
        .join(u'|');
}

TGlaeservergleichslisteBasisData TGlaeservergleichslisteBasisData::FromIniText(const QString& aText)
{
    const QString lSep = QStringLiteral("|");
    TGlaeservergleichslisteBasisData lData;
    // Each field takes its token by position, so a code that itself holds "|" would move the later
    // codes into the wrong fields.
    lData.HerstellerEdvCodeSubCodeLand = GetStringToken(aText, lSep, 1);
    lData.GlasEdv = GetStringToken(aText, lSep, 2);
    lData.VergEdv = GetStringToken(aText, lSep, 3);
    lData.FarbeEdv = GetStringToken(aText, lSep, 4);
    lData.Option1Edv = GetStringToken(aText, lSep, 5);
    lData.Option2Edv = GetStringToken(aText, lSep, 6);
    lData.Option3Edv = GetStringToken(aText, lSep, 7);
    return lData;
}
