#pragma once
// The languages of the text tables: the fixed language enumeration with its
// code/name/id table, small set and array types, the class-level operations on
// the languages table and the globally active user language.

#include "base/enum_set.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

// The eleven languages. The ordinal is the "member order" used by every
// fallback and listing.
enum TkvLanguageType : int {
    kvLtUnknown = 0,
    kvLtXX,
    kvLtDe,
    kvLtEn,
    kvLtFr,
    kvLtIt,
    kvLtHu,
    kvLtEs,
    kvLtNl,
    kvLtCz,
    kvLtGr,
};

constexpr int kvLanguageTypeCount = 11;
constexpr TkvLanguageType kvLtFirst = kvLtUnknown;
constexpr TkvLanguageType kvLtLast = kvLtGr;

// One row of the languages table. Each row repeats its own member, which is
// checked on every access (CheckLanguageTypeData).
struct TkvLanguageTypeData {
    TkvLanguageType LanguageType;
    const char16_t* Code;
    const char16_t* Name;
    int Id;
};

extern const TkvLanguageTypeData kvLanguageTypeData[kvLanguageTypeCount];

// A 16-bit set of languages; members with an ordinal above 15 cannot be held
// and are ignored.
using TkvLanguageTypeSet = EnumSet<TkvLanguageType, 16>;

using TkvLanguageTypeArray = QList<TkvLanguageType>;

// The active user language of every lookup that does not name one.
// German at start; changed only by the viewer's language menu.
extern TkvLanguageType GlobalActiveLanguage;

// Class-level operations on the languages table. Every operation checks the
// language row first (CheckLanguageTypeData).
class TkvLanguageBaseClassObject {
public:
    virtual ~TkvLanguageBaseClassObject() = default;

    static void CheckLanguageTypeData(TkvLanguageType aLanguage);

    static QString GetLngCodeFromType(TkvLanguageType aLanguage);
    static TkvLanguageType GetTypeFromLngCode(const QString& aCode);
    static QString GetLngNameFromType(TkvLanguageType aLanguage);
    static TkvLanguageType GetTypeFromLngName(const QString& aName);
    static int GetLngIdFromType(TkvLanguageType aLanguage);
    static TkvLanguageType GetTypeFromLngId(int aId);

    // Clear aStrings and add the names of kvLtDe..kvLtGr / of the set's
    // members (member order) / of the array's members (array order).
    static void LngNamesToStrings(QStringList& aStrings);
    static void LngNamesToStrings(QStringList& aStrings, const TkvLanguageTypeSet& aSet);
    static void LngNamesToStrings(QStringList& aStrings, const TkvLanguageTypeArray& aArray);

    static QString GetLngTypeSetAsString(const TkvLanguageTypeSet& aSet, const QString& aPrefix,
                                         const QString& aSeparator);
    static QString GetLngTypeArrayAsString(const TkvLanguageTypeArray& aArray,
                                           const QString& aPrefix, const QString& aSeparator);

    static int DifferentLanguagesCount(const TkvLanguageTypeSet& aSet);
    static int DifferentLanguagesCount(const TkvLanguageTypeArray& aArray);
    static TkvLanguageTypeSet GetTypeSetFromArray(const TkvLanguageTypeArray& aArray);
    static TkvLanguageTypeArray GetTypeArrayFromSet(const TkvLanguageTypeSet& aSet);
    // The distinct members of the array in member order.
    static TkvLanguageTypeArray AvailableLanguageTypes(const TkvLanguageTypeArray& aArray);
};
