#pragma once
// The constant table of the world's countries: ISO 3166-1 (249 entries with
// the dependent territories) joined with the UN M49 regions, in alphabetical
// order of the English short name, with lookups by the two-letter code.

#include "base/string_list.h"

#include <QString>
#include <QStringList>

class TkvCountryCodes {
public:
    static constexpr int CountryCount = 249;

    // Columns of a row.
    enum TColumn {
        colName,
        colAlpha2,
        colAlpha3,
        colNumeric, // three digits with leading zeros
        colSubdivision, // "ISO 3166-2:" + alpha-2
        colRegion,
        colSubRegion,
        colIntermediateRegion, // often empty
        colRegionCode,
        colSubRegionCode,
        colIntermediateRegionCode, // often empty
        ColumnCount
    };

    // Column 1 and 2 of a row; an index outside 0..248 raises
    // EkvArgumentOutOfRangeException ("TkvCountryCodes.CountryName" / ".Alpha2").
    static QString CountryName(int aIndex);
    static QString Alpha2(int aIndex);
    // Any column of a row, with the same index check ("TkvCountryCodes.Cell").
    static QString Cell(int aIndex, TColumn aColumn);

    // The first row whose alpha-2 code equals aCode ignoring ASCII case, or -1.
    static int IndexOfAlpha2(const QString& aCode);
    static QString CountryNameOfAlpha2(const QString& aCode, const QString& aDefault = QString());
    // Clears aStrings and adds, in the order of the codes, the name of every
    // code that has a row (in one update bracket).
    static void CountryNamesOfAlpha2Codes(QStringList aCodes, TStringList& aStrings);
    static void CountryNamesOfAlpha2Codes(const TStringList& aCodes, TStringList& aStrings);
};
