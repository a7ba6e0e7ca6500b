/*
 * Names every member of the price-list document archive through functions that return fixed
 * strings, so the loading and saving code look each member up and write it under the same name.
 * Most members have one name. The formula presets, font files and splash bitmaps are ordered
 * lists, and TempPage builds a page's name from its container id.
 */
#pragma once
// The member names of the price-list document file, as the archive stores
// them, and the document records' members that the document keeps as read.

#include <QString>
#include <QStringList>

namespace DocumentMembers {

inline QString PictureListRed() { return QStringLiteral("PictureListRed.dat"); }
inline QString PictureList() { return QStringLiteral("PictureList.dat"); }
inline QString Color() { return QStringLiteral("Color.dat"); }
inline QString Variable() { return QStringLiteral("Variable.dat"); }
inline QString ObjectGroup() { return QStringLiteral("ObjectGroup.dat"); }
inline QString PagesTemplate() { return QStringLiteral("PagesTemplate.dat"); }
inline QString Pages() { return QStringLiteral("Pages.dat"); }
inline QString EvynRegister() { return QStringLiteral("EvynRegister.dat"); }
inline QString Kalkulationshinweise() { return QStringLiteral("EvynKalkulationshinweise.dat"); }
inline QString VersionsInfoFreierText() { return QStringLiteral("EvynVersionsInfoFreierText.dat"); }
inline QString EvynKonfig() { return QStringLiteral("EvynKonfig.dat"); }
inline QString EvynPreset() { return QStringLiteral("evynpreset.dat"); }
inline QString Ini() { return QStringLiteral("ini.dat"); }
inline QString SeitenVerknuepfung() { return QStringLiteral("EvynSeitenVerknuepfung.dat"); }
inline QString Fontersatz() { return QStringLiteral("fontersatz.dat"); }
// For an id of 12 the name is "tempPage12.dat"; a negative id keeps its minus sign, as in
// "tempPage-3.dat".
inline QString TempPage(int aId) { return QStringLiteral("tempPage") + QString::number(aId) + QStringLiteral(".dat"); }

// "vyn6viewerhkkb_KundeA.dat" .. "vyn6viewerhkkb_KundeF.dat".
inline QStringList Formelvorgaben()
{
    QStringList lNames;
    // Steps the character code by one from A to F, giving six names in that order. The saver pairs
    // the i-th stored preset with the i-th name, so this order decides which name each preset is
    // saved under.
    for (QChar c = u'A'; c <= u'F'; c = QChar(c.unicode() + 1))
        lNames << QStringLiteral("vyn6viewerhkkb_Kunde") + c + QStringLiteral(".dat");
    return lNames;
}

// "1.cfn" .. "5.cfn".
inline QStringList FontFiles()
{
    QStringList lNames;
    // Five names in order. The loader registers each one the archive has, and the saver copies
    // each one from the previous file.
    for (int n = 1; n <= 5; ++n)
        lNames << QString::number(n) + QStringLiteral(".cfn");
    return lNames;
}

// "splash.bmp", "splash2.bmp", "splash3.bmp".
inline QStringList SplashBitmaps()
{
    return {QStringLiteral("splash.bmp"), QStringLiteral("splash2.bmp"), QStringLiteral("splash3.bmp")};
}

} // namespace DocumentMembers
