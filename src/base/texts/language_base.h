#pragma once
// The text-table mechanism: the base class of every language text table with
// its lookup (override, compiled text, starred fallback, "#13" and "$LEER$"),
// the per-user override store and its line format, and a data-driven table
// class on which every area table of the program is defined.
//
// How to define an area table
// ---------------------------
// An area table is data: the item names, the table's language list and one
// text column per language that has texts. Write, for the sub name "Foo":
//
//   // foo_texts.h
//   #include "base/texts/language_base.h"
//   enum class TkvLanguageItems_Foo : int { kvLng_Eins, kvLng_Zwei };
//   class TkvLanguageObjectFoo : public TkvLanguageTypedObject<TkvLanguageItems_Foo> {
//   public:
//       TkvLanguageObjectFoo();
//   };
//   namespace kvLanguageDataFoo {
//   TkvLanguageObjectFoo& kvLanguageObject();   // the table's global instance
//   }
//
//   // foo_texts.cpp
//   namespace {
//   constexpr const char* kItemNames[] = {"kvLng_Eins", "kvLng_Zwei"};
//   static_assert(std::size(kItemNames) == 2);
//   constexpr TkvLanguageType kLanguages[] = {kvLtDe, kvLtEn, kvLtFr};
//   // dense column: one entry per item in ordinal order; nullptr = no text;
//   // a column may be shorter than the item list
//   constexpr const char16_t* kDe[] = {u"eins", u"zwei"};
//   constexpr const char16_t* kEn[] = {u"one", nullptr};
//   // sparse column: (item index, text) pairs for languages with few texts
//   constexpr TkvLanguageTextEntry kFr[] = {{1, u"deux"}};
//   constexpr TkvLanguageTextColumn kColumns[] = {
//       {kvLtDe, kDe, {}}, {kvLtEn, kEn, {}}, {kvLtFr, {}, kFr}};
//   constexpr TkvLanguageTableDefinition kDefinition{
//       "TkvLanguageObjectFoo", "Foo", kItemNames, kLanguages, kColumns};
//   } // namespace
//   TkvLanguageObjectFoo::TkvLanguageObjectFoo() : TkvLanguageTypedObject(kDefinition) {}
//   TkvLanguageObjectFoo& kvLanguageDataFoo::kvLanguageObject()
//   {
//       static TkvLanguageObjectFoo lInstance;
//       return lInstance;
//   }
//
// Callers then write
//   kvLanguageDataFoo::kvLanguageObject().LanguageItemValueFromType(
//       TkvLanguageItems_Foo::kvLng_Zwei);
// which looks the text up in GlobalActiveLanguage with overrides, line-break
// replacement and the starred fallback. A language of the language list
// without a column simply has no texts; the fallback serves them.
//
// A table that cannot be expressed as data may derive from
// TkvLanguageBaseObject directly and override the five virtual operations.

#include "base/texts/language_types.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

class TkvLanguageBaseObject : public TkvLanguageBaseClassObject {
public:
    TkvLanguageBaseObject();
    ~TkvLanguageBaseObject() override;
    TkvLanguageBaseObject(const TkvLanguageBaseObject&) = delete;
    TkvLanguageBaseObject& operator=(const TkvLanguageBaseObject&) = delete;

    // --- the virtual operations of every table ---
    // The table's languages in their fixed order.
    virtual TkvLanguageTypeArray GetAvailableLanguagesArray() const;
    // The compiled text of item aIndex in aLanguage; empty when the language
    // has no text for it. A language the table does not know raises when
    // aRaise is set, else gives empty.
    virtual QString GetLanguageItemOriginalValueFromIndex(TkvLanguageType aLanguage, int aIndex,
                                                          bool aRaise) const;
    virtual QString TypeSubName() const = 0;
    virtual int LanguageItemCount() const;
    virtual QString LanguageItemNameFromIndex(int aIndex) const;

    // --- properties ---
    QString LanguageItemOriginalValueFromIndex(TkvLanguageType aLanguage, int aIndex) const
    {
        return GetLanguageItemOriginalValueFromIndex(aLanguage, aIndex, false);
    }
    QString LanguageItemAlternativValueFromIndex(TkvLanguageType aLanguage, int aIndex) const
    {
        return GetLanguageItemAlternativValueFromIndex(aLanguage, aIndex);
    }
    TkvLanguageTypeSet AvailableLanguagesSet() const;
    TkvLanguageTypeArray AvailableLanguagesArray() const { return GetAvailableLanguagesArray(); }
    TkvLanguageType AdditionalLanguageLngType() const { return FAdditionalLanguageLngType; }
    void SetAdditionalLanguageLngType(TkvLanguageType aLanguage)
    {
        FAdditionalLanguageLngType = aLanguage;
    }
    QStringList& AdditionalLanguageSource() { return fAdditionalLanguageSource; }
    const QStringList& AdditionalLanguageSource() const { return fAdditionalLanguageSource; }

    // --- lookups ---
    // The lookup: override (aUseAlternativtext), compiled text, then with
    // aUseAlternativLanguageIfResultEmpty the first compiled text of the
    // languages in member order between stars; with aCrReplace "#13" becomes
    // CR LF and a result of "$LEER$" (any case) becomes empty.
    QString LanguageItemValueFromIndex(TkvLanguageType aLanguage, int aIndex,
                                       bool aUseAlternativtext, bool aCrReplace,
                                       bool aUseAlternativLanguageIfResultEmpty) const;
    QString LanguageItemValueFromItemName(TkvLanguageType aLanguage, const QString& aName,
                                          bool aUseAlternativtext, bool aCrReplace,
                                          bool aUseAlternativLanguageIfResultEmpty) const;
    // First item whose name equals aName without regard to case; -1 when none.
    int LanguageItemIndexFromItemName(const QString& aName) const;
    // First item whose looked-up text equals aValue without regard to case; -1 when none.
    int LanguageItemIndexFromItemValue(TkvLanguageType aLanguage, const QString& aValue,
                                       bool aUseAlternativtext, bool aCrReplace,
                                       bool aUseAlternativLanguageIfResultEmpty) const;
    QString LanguageItemNameFromItemValue(TkvLanguageType aLanguage, const QString& aValue,
                                          bool aUseAlternativtext, bool aCrReplace,
                                          bool aUseAlternativLanguageIfResultEmpty) const;
    // Raises "<prefix> -> Index out of range -> Value:<i> Max:<count-1>".
    void CheckItemIndexInRange(int aIndex, const QString& aErrorPrefix) const;

    // --- user override store ---
    QString GetLanguageItemAlternativValueFromIndex(TkvLanguageType aLanguage, int aIndex) const;
    void SetLanguageItemAlternativValueFromIndex(TkvLanguageType aLanguage, int aIndex,
                                                 const QString& aValue);
    bool LanguageItemAlternativValueAvailable(TkvLanguageType aLanguage, int aIndex) const;
    // True when every item has a compiled text or an override in aLanguage;
    // else false, and the names of the items without either are appended to
    // aMissingNames when given.
    bool CheckLanguageValues(TkvLanguageType aLanguage, QStringList* aMissingNames) const;
    int AvailableLanguageCount() const;
    // Lines: two-letter language code, item name, "=", text.
    void LoadAlternativValuesFromStrings(const QStringList& aStrings);
    void SaveAlternativValuesToStrings(QStringList& aStrings) const;

    // --- additional source (developer aid) ---
    int AdditionalLanguageSourceCount() const;
    bool AdditionalLanguageSourceData(int aIndex, QString& aName, QString& aText) const;
    // Appends the source text of a complete table module (header and source
    // in the data form above) for aSubName, or TypeSubName() when empty.
    // Texts are the lookups with overrides on, line-break replacement and
    // fallback off; the additional source's items are appended to the item
    // list and get texts only in AdditionalLanguageLngType.
    void CreateUnit(QStringList& aStrings, const QString& aSubName) const;

private:
    void EnsureCreated() const;

    mutable bool FCreated = false;
    mutable std::array<QStringList, kvLanguageTypeCount> fAlternativLanguageValueArray;
    mutable TkvLanguageTypeSet fAvailableLanguageSet;
    QStringList fAdditionalLanguageSource;
    TkvLanguageType FAdditionalLanguageLngType = kvLtDe;
};

// --- data form of a table ---

// One text of a sparse column.
struct TkvLanguageTextEntry {
    int Index;
    const char16_t* Text;
};

// The compiled texts of one language: a dense array indexed by item ordinal
// (nullptr or "" = no text; may be shorter than the item list) and/or sparse
// (index, text) entries, which win over the dense array.
struct TkvLanguageTextColumn {
    TkvLanguageType Language;
    std::span<const char16_t* const> Texts;
    std::span<const TkvLanguageTextEntry> Entries;
};

struct TkvLanguageTableDefinition {
    const char* ClassName;                      // prefix of the table's error messages
    const char* SubName;                        // TypeSubName
    std::span<const char* const> ItemNames;     // item enumeration names in ordinal order
    std::span<const TkvLanguageType> Languages; // GetAvailableLanguagesArray, fixed order
    std::span<const TkvLanguageTextColumn> Columns;
};

// A table defined by a TkvLanguageTableDefinition (which must outlive it,
// normally static data). Its constructor checks the definition: a column of a
// language outside the language list, or a text index outside the items,
// raises.
class TkvLanguageDataObject : public TkvLanguageBaseObject {
public:
    explicit TkvLanguageDataObject(const TkvLanguageTableDefinition& aDefinition);

    TkvLanguageTypeArray GetAvailableLanguagesArray() const override;
    QString GetLanguageItemOriginalValueFromIndex(TkvLanguageType aLanguage, int aIndex,
                                                  bool aRaise) const override;
    QString TypeSubName() const override;
    int LanguageItemCount() const override;
    QString LanguageItemNameFromIndex(int aIndex) const override;

    QString ClassName() const;

private:
    const TkvLanguageTableDefinition& FDefinition;
    std::array<std::vector<const char16_t*>, kvLanguageTypeCount> FTexts;
};

// The typed helpers of a table on its item enumeration TItems (an enum whose
// ordinals are the item indexes).
template <class TItems>
class TkvLanguageTypedObject : public TkvLanguageDataObject {
public:
    using TkvLanguageDataObject::TkvLanguageDataObject;

    TItems LanguageItemFromIndex(int aIndex) const
    {
        CheckItemIndexInRange(aIndex, ClassName() + QStringLiteral(".LanguageItemFromIndex"));
        return static_cast<TItems>(aIndex);
    }
    QString LanguageTypeAsString(TItems aItem) const
    {
        return LanguageItemNameFromIndex(static_cast<int>(aItem));
    }
    TItems LanguageItemFromItemName(const QString& aName, TItems aDefault) const
    {
        const int lIndex = LanguageItemIndexFromItemName(aName);
        return lIndex < 0 ? aDefault : static_cast<TItems>(lIndex);
    }
    TItems LanguageItemFromItemValue(TkvLanguageType aLanguage, const QString& aValue,
                                     bool aUseAlternativtext, bool aCrReplace,
                                     bool aUseAlternativLanguageIfResultEmpty, TItems aDefault) const
    {
        const int lIndex = LanguageItemIndexFromItemValue(
            aLanguage, aValue, aUseAlternativtext, aCrReplace, aUseAlternativLanguageIfResultEmpty);
        return lIndex < 0 ? aDefault : static_cast<TItems>(lIndex);
    }
    // The text of aItem in GlobalActiveLanguage.
    QString LanguageItemValueFromType(TItems aItem, bool aUseAlternativLanguageIfResultEmpty = true) const
    {
        return LanguageItemValueFromType(GlobalActiveLanguage, aItem,
                                         aUseAlternativLanguageIfResultEmpty);
    }
    QString LanguageItemValueFromType(TkvLanguageType aLanguage, TItems aItem,
                                      bool aUseAlternativLanguageIfResultEmpty = true) const
    {
        return LanguageItemValueFromIndex(aLanguage, static_cast<int>(aItem), true, true,
                                          aUseAlternativLanguageIfResultEmpty);
    }
};
