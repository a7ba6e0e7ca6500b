#pragma once
// The identity of one lens comparison entry: the manufacturer key and the
// six product codes. Named comparison groups of the settings file store
// these codes, one entry per key, joined by "|" in this order.

#include <QList>
#include <QString>
#include <QStringList>

struct TGlaeservergleichslisteBasisData {
    QString HerstellerEdvCodeSubCodeLand; // address key in its fixed 8-character form
    QString GlasEdv;
    QString VergEdv;
    QString FarbeEdv;
    QString Option1Edv;
    QString Option2Edv;
    QString Option3Edv;

    // The surcharge codes: VergEdv, Option1Edv, Option2Edv, Option3Edv.
    QStringList ZuschlagEdvCodes() const { return {VergEdv, Option1Edv, Option2Edv, Option3Edv}; }

    // The seven codes joined by "|".
    QString ToIniText() const;
    // The codes from the "|"-separated tokens 1 to 7; missing tokens give
    // empty codes.
    static TGlaeservergleichslisteBasisData FromIniText(const QString& aText);

    bool operator==(const TGlaeservergleichslisteBasisData&) const = default;
};

using TGlaeservergleichslisteBasisDataList = QList<TGlaeservergleichslisteBasisData>;
