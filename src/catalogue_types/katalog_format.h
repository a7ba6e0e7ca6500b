#pragma once
// Catalogue-format use of an object (RM2, TJ9 or both), the addition/degression
// kind of a refraction range and the catalogue format a document prefers.

#include <QString>
#include <QStringList>
#include <QtGlobal>

enum TvynxKatalogFormatVerwendungEnum : quint8 { kfTj9Rm2 = 0, kfRm2 = 1, kfTj9 = 2 };

// For which catalogue formats an object is valid; stored as its integer code
// (XML tag "GFKF").
struct TvynxKatalogFormatVerwendung {
    TvynxKatalogFormatVerwendungEnum fValue = kfTj9Rm2;

    TvynxKatalogFormatVerwendung() = default;
    TvynxKatalogFormatVerwendung(TvynxKatalogFormatVerwendungEnum aValue) : fValue(aValue) {}
    operator TvynxKatalogFormatVerwendungEnum() const { return fValue; }

    void Clear() { fValue = DefaultValue(); }
    static TvynxKatalogFormatVerwendungEnum DefaultValue() { return kfTj9Rm2; }

    // Raise "Ungueltiger Type" for a value outside the enumeration.
    static int EnumAsInteger(TvynxKatalogFormatVerwendungEnum aValue);
    static QString EnumAsString(TvynxKatalogFormatVerwendungEnum aValue);
    // A code outside 0..2 / an unknown text (case-insensitive match) raises
    // "aIntValue not valid" / "aValue not valid", or gives the default.
    static TvynxKatalogFormatVerwendungEnum EnumFromInteger(int aIntValue, bool aRaiseOnError);
    static TvynxKatalogFormatVerwendungEnum EnumFromString(const QString& aValue, bool aRaiseOnError);
    // Clears the list, then adds the three texts.
    static void FillStrings(QStringList& aStrings);
    static QStringList asStringArray();

    int AsInteger() const { return EnumAsInteger(fValue); }
    void SetValue(TvynxKatalogFormatVerwendungEnum aValue) { fValue = aValue; }
    // Long text ("Für RM2 und TJ9 verfügbar", ...).
    QString AsExtString() const;
};

enum TVynXAddDegEnum : quint8 { adAdd = 0, adDeg = 1 };

// Whether the add/deg limits of a range are additions or degressions.
struct TVynXAddDeg {
    TVynXAddDegEnum fValue = adAdd;

    TVynXAddDeg() = default;
    TVynXAddDeg(TVynXAddDegEnum aValue) : fValue(aValue) {}
    operator TVynXAddDegEnum() const { return fValue; }

    void Clear() { fValue = DefaultValue(); }
    static TVynXAddDegEnum DefaultValue() { return adAdd; }

    static int EnumAsInteger(TVynXAddDegEnum aValue);
    static QString EnumAsString(TVynXAddDegEnum aValue);
    // Raising forms ("aValue not valid"); the text match is case-sensitive.
    static TVynXAddDegEnum EnumFromInteger(int aValue);
    static bool EnumFromInteger(int aValue, TVynXAddDegEnum& aEnum);
    static TVynXAddDegEnum EnumFromIntegerDef(int aValue, TVynXAddDegEnum aDefault);
    static TVynXAddDegEnum EnumFromString(const QString& aValue);
    static bool EnumFromString(const QString& aValue, TVynXAddDegEnum& aEnum);
    static TVynXAddDegEnum EnumFromStringDef(const QString& aValue, TVynXAddDegEnum aDefault);
    // Appends "Add" and "Deg" without clearing.
    static void FillStrings(QStringList& aStrings);

    int AsInteger() const { return EnumAsInteger(fValue); }
    void SetAsInteger(int aValue) { fValue = EnumFromInteger(aValue); }
    void SetValue(TVynXAddDegEnum aValue) { fValue = aValue; }
    QString AsString() const { return EnumAsString(fValue); }
};

enum TvynxPreferredKatalogFormatEnum : quint8 { lkfRm2 = 0, lkfTj9 = 1 };

// The catalogue format a document prefers (XML tag "PREFFORMAT").
struct TvynxPreferredKatalogFormatHelper {
    static QString XMLStringFromType(TvynxPreferredKatalogFormatEnum aValue);
    // Case-sensitive "RM2"/"TJ9"; anything else gives lkfTj9.
    static TvynxPreferredKatalogFormatEnum TypeFromXMLString(const QString& aValue);
    static TvynxPreferredKatalogFormatEnum DefaultValue() { return lkfTj9; }
    static QString AsXMLString(TvynxPreferredKatalogFormatEnum aValue) { return XMLStringFromType(aValue); }
    static void SetAsXMLString(TvynxPreferredKatalogFormatEnum& aValue, const QString& aText)
    {
        aValue = TypeFromXMLString(aText);
    }
};
