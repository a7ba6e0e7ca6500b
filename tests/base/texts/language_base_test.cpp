// The text-table mechanism: lookup order, override store,
// override lines and the data form of a table, on a small fixture table.
#include "base/exceptions.h"
#include "base/texts/language_base.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Item order defines the indexes 0 to 3 that kNames and every column follow.
enum class TkvLanguageItems_Fixture : int { kvLng_Leer, kvLng_Umbruch, kvLng_Nichts, kvLng_Hallo };

// Names are stored in item order. Lookups by name ignore letter case.
constexpr const char* kNames[] = {"kvLng_Leer", "kvLng_Umbruch", "kvLng_Nichts", "kvLng_Hallo"};
constexpr TkvLanguageType kLanguages[] = {kvLtDe, kvLtEn, kvLtFr};
// The German column is a dense array indexed by item. nullptr at index 0 means German has no text
// for kvLng_Leer, so lookups fall back. "#13" marks a line break.
constexpr const char16_t* kDe[] = {nullptr, u"A#13B#13c", u"$leer$", u"Hallo"};
// The English column is shorter than the item list, so items 2 and 3 have no English text.
constexpr const char16_t* kEn[] = {u"Yes", u"A#13B"};
// French gives sparse (index, text) entries, so only item 3 has a French text.
constexpr TkvLanguageTextEntry kFr[] = {{3, u"Salut"}};
// Each column is either a dense array or a sparse entry list. The column order De, En, Fr is the
// member order that the fallback searches.
constexpr TkvLanguageTextColumn kColumns[] = {
    {kvLtDe, kDe, {}}, {kvLtEn, kEn, {}}, {kvLtFr, {}, kFr}};
// The first name is the class name used in messages raised by the typed table. The second is the
// sub-name returned by TypeSubName.
constexpr TkvLanguageTableDefinition kDefinition{"TkvLanguageObjectFixture", "Fixture", kNames,
                                                 kLanguages, kColumns};

class TkvLanguageObjectFixture : public TkvLanguageTypedObject<TkvLanguageItems_Fixture> {
public:
    // All texts and names come from kDefinition, so every fixture instance starts with the same
    // compiled table and no overrides.
    TkvLanguageObjectFixture() : TkvLanguageTypedObject(kDefinition) {}
};

using Item = TkvLanguageItems_Fixture;

// Returns the message of an Exception raised by the call, or a marker text if none was raised.
// This lets tests compare exact messages. Other exception types propagate.
QString MessageOf(const std::function<void()>& aCall)
{
    try {
        aCall();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// ---------------------------------------------------------------------------
// languages table

// ---------------------------------------------------------------------------
// lookup

TEST(LanguageLookup, FallbackGivesFirstTextInMemberOrderBetweenStars)
{
    TkvLanguageObjectFixture lTable;
    // kvLng_Leer has no German text, so the fallback takes the first text in member order. German
    // is nullptr and is skipped, English "Yes" is found, and the result is wrapped in stars.
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtDe, Item::kvLng_Leer), QStringLiteral("*Yes*"));
    // With the fallback argument false, a missing text stays empty.
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtDe, Item::kvLng_Leer, false), QString());
    // Fr has no text for item 1: the German text (before English in member
    // order) is used, with its line breaks replaced.
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtFr, Item::kvLng_Umbruch),
              QStringLiteral("*A\r\nB\r\nc*"));
    // A language outside the table's list falls back as well.
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtGr, Item::kvLng_Hallo), QStringLiteral("*Hallo*"));
    // Overrides of other languages are not part of the fallback.
    lTable.SetLanguageItemAlternativValueFromIndex(kvLtFr, 0, QStringLiteral("Oui"));
    // A French override of item 0 does not feed the German fallback, which still finds the
    // compiled English text.
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtDe, Item::kvLng_Leer), QStringLiteral("*Yes*"));
}

TEST(LanguageLookup, LineBreaksAndLeer)
{
    TkvLanguageObjectFixture lTable;
    // The arguments after the index switch overrides, special-text handling and fallback. With the
    // second switch on, "#13" becomes CR LF.
    EXPECT_EQ(lTable.LanguageItemValueFromIndex(kvLtEn, 1, true, true, true), QStringLiteral("A\r\nB"));
    EXPECT_EQ(lTable.LanguageItemValueFromIndex(kvLtEn, 1, true, false, true), QStringLiteral("A#13B"));
    // "$LEER$" in any case gives empty, and the fallback never sees it as empty.
    EXPECT_EQ(lTable.LanguageItemValueFromIndex(kvLtDe, 2, true, true, true), QString());
    // Turning off line-break replacement also keeps "$leer$" literal, so both rules hang on the
    // same switch.
    EXPECT_EQ(lTable.LanguageItemValueFromIndex(kvLtDe, 2, true, false, true), QStringLiteral("$leer$"));
    // A starred fallback of "$LEER$" is no longer equal to it.
    EXPECT_EQ(lTable.LanguageItemValueFromIndex(kvLtEn, 2, true, true, true), QStringLiteral("*$leer$*"));
}

TEST(LanguageLookup, ActiveLanguageIsUsedWhenNoneIsNamed)
{
    TkvLanguageObjectFixture lTable;
    {
        const testsupport::ScopedLanguage french(kvLtFr);
        // The scoped language makes French active for this block, and the one-argument form reads
        // French's sparse text for item 3.
        EXPECT_EQ(lTable.LanguageItemValueFromType(Item::kvLng_Hallo), QStringLiteral("Salut"));
    }
    // After the scope ends, the earlier active language gives "Hallo" without stars, which is a
    // direct hit and not a fallback.
    EXPECT_EQ(lTable.LanguageItemValueFromType(Item::kvLng_Hallo), QStringLiteral("Hallo"));
}

TEST(LanguageLookup, IndexGuard)
{
    TkvLanguageObjectFixture lTable;
    // Valid indexes are 0 to 3, and the message reports the last index as Max. The value lookup
    // names the base class, while LanguageItemFromIndex names the table's own class from the
    // definition.
    EXPECT_EQ(MessageOf([&] { lTable.LanguageItemValueFromIndex(kvLtDe, -1, true, true, true); }),
              QStringLiteral("TkvLanguageBaseObject.LanguageItemValueFromIndex -> Index out of range "
                             "-> Value:-1 Max:3"));
    EXPECT_EQ(MessageOf([&] { lTable.LanguageItemValueFromIndex(kvLtDe, 4, true, true, true); }),
              QStringLiteral("TkvLanguageBaseObject.LanguageItemValueFromIndex -> Index out of range "
                             "-> Value:4 Max:3"));
    EXPECT_EQ(MessageOf([&] { lTable.LanguageItemFromIndex(4); }),
              QStringLiteral("TkvLanguageObjectFixture.LanguageItemFromIndex -> Index out of range "
                             "-> Value:4 Max:3"));
    EXPECT_EQ(lTable.LanguageItemFromIndex(3), Item::kvLng_Hallo);
}

TEST(LanguageLookup, ByNameAndByValue)
{
    TkvLanguageObjectFixture lTable;
    // Name lookups ignore case. An unknown name gives -1, or the supplied default when an item is
    // returned.
    EXPECT_EQ(lTable.LanguageItemIndexFromItemName(QStringLiteral("KVLNG_HALLO")), 3);
    EXPECT_EQ(lTable.LanguageItemIndexFromItemName(QStringLiteral("kvLng_Fehlt")), -1);
    EXPECT_EQ(lTable.LanguageItemFromItemName(QStringLiteral("kvlng_umbruch"), Item::kvLng_Leer),
              Item::kvLng_Umbruch);
    EXPECT_EQ(lTable.LanguageItemFromItemName(QStringLiteral("x"), Item::kvLng_Nichts), Item::kvLng_Nichts);
    EXPECT_EQ(lTable.LanguageTypeAsString(Item::kvLng_Nichts), QStringLiteral("kvLng_Nichts"));
    EXPECT_EQ(lTable.LanguageItemValueFromItemName(kvLtDe, QStringLiteral("kvlng_hallo"), true, true, true),
              QStringLiteral("Hallo"));
    EXPECT_EQ(lTable.LanguageItemValueFromItemName(kvLtDe, QStringLiteral("x"), true, true, true), QString());

    // Value matching ignores case and compares against the text the lookup would produce,
    // including the starred fallback "*Yes*". With fallback off, item 0 has no German text, so
    // nothing matches.
    EXPECT_EQ(lTable.LanguageItemIndexFromItemValue(kvLtDe, QStringLiteral("HALLO"), true, true, true), 3);
    EXPECT_EQ(lTable.LanguageItemIndexFromItemValue(kvLtDe, QStringLiteral("*yes*"), true, true, true), 0);
    EXPECT_EQ(lTable.LanguageItemIndexFromItemValue(kvLtDe, QStringLiteral("*yes*"), true, true, false), -1);
    EXPECT_EQ(lTable.LanguageItemNameFromItemValue(kvLtFr, QStringLiteral("salut"), true, true, true),
              QStringLiteral("kvLng_Hallo"));
    EXPECT_EQ(lTable.LanguageItemNameFromItemValue(kvLtFr, QStringLiteral("nix"), true, true, true), QString());
    EXPECT_EQ(lTable.LanguageItemFromItemValue(kvLtFr, QStringLiteral("nix"), true, true, true,
                                               Item::kvLng_Nichts),
              Item::kvLng_Nichts);
}

TEST(LanguageLookup, UnknownLanguageRaisesOnlyWhenAsked)
{
    TkvLanguageObjectFixture lTable;
    // kvLtIt is not among the table's languages. It gives empty unless the last argument asks for
    // an exception, and that exception names the table's class.
    EXPECT_EQ(lTable.GetLanguageItemOriginalValueFromIndex(kvLtIt, 3, false), QString());
    EXPECT_EQ(MessageOf([&] { lTable.GetLanguageItemOriginalValueFromIndex(kvLtIt, 3, true); }),
              QStringLiteral("TkvLanguageObjectFixture.GetLanguageItemOriginalValueFromIndex -> "
                             "aLagtype unbekannt"));
}

TEST(LanguageLookup, TableShape)
{
    TkvLanguageObjectFixture lTable;
    // Languages come back in definition order, while the set comparison ignores order.
    EXPECT_EQ(lTable.TypeSubName(), QStringLiteral("Fixture"));
    EXPECT_EQ(lTable.LanguageItemCount(), 4);
    EXPECT_EQ(lTable.AvailableLanguageCount(), 3);
    EXPECT_EQ(lTable.AvailableLanguagesArray(), (TkvLanguageTypeArray{kvLtDe, kvLtEn, kvLtFr}));
    EXPECT_EQ(lTable.AvailableLanguagesSet(), (TkvLanguageTypeSet{kvLtFr, kvLtEn, kvLtDe}));
    EXPECT_EQ(lTable.AdditionalLanguageLngType(), kvLtDe);
    QStringList lMissing;
    // Returns false and lists, in item order, the items that have no English text. Overrides count
    // as texts, so once items 2 and 3 get one the check passes, and a null list pointer is
    // accepted.
    EXPECT_FALSE(lTable.CheckLanguageValues(kvLtEn, &lMissing));
    EXPECT_EQ(lMissing, (QStringList{"kvLng_Nichts", "kvLng_Hallo"}));
    lTable.SetLanguageItemAlternativValueFromIndex(kvLtEn, 2, QStringLiteral("nothing"));
    lTable.SetLanguageItemAlternativValueFromIndex(kvLtEn, 3, QStringLiteral("hello"));
    EXPECT_TRUE(lTable.CheckLanguageValues(kvLtEn, nullptr));
}

// ---------------------------------------------------------------------------
// overrides

TEST(LanguageOverride, StoreLookupAndClear)
{
    TkvLanguageObjectFixture lTable;
    // The override replaces the compiled text in ordinary lookups. Passing false for overrides, or
    // asking for the original value, still gives the compiled "Hallo".
    lTable.SetLanguageItemAlternativValueFromIndex(kvLtDe, 3, QStringLiteral("Servus"));
    EXPECT_TRUE(lTable.LanguageItemAlternativValueAvailable(kvLtDe, 3));
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtDe, Item::kvLng_Hallo), QStringLiteral("Servus"));
    EXPECT_EQ(lTable.LanguageItemValueFromIndex(kvLtDe, 3, false, true, true), QStringLiteral("Hallo"));
    EXPECT_EQ(lTable.LanguageItemOriginalValueFromIndex(kvLtDe, 3), QStringLiteral("Hallo"));

    // Equal to the compiled text apart from letter case: the override goes.
    lTable.SetLanguageItemAlternativValueFromIndex(kvLtDe, 3, QStringLiteral("HALLO"));
    EXPECT_EQ(lTable.LanguageItemAlternativValueFromIndex(kvLtDe, 3), QString());
    EXPECT_FALSE(lTable.LanguageItemAlternativValueAvailable(kvLtDe, 3));

    // An override fills a text the language lacks, before any fallback.
    lTable.SetLanguageItemAlternativValueFromIndex(kvLtDe, 0, QStringLiteral("Ja#13"));
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtDe, Item::kvLng_Leer), QStringLiteral("Ja\r\n"));

    // Reading an override with an out-of-range index or an unlisted language gives empty. Setting
    // one raises instead.
    EXPECT_EQ(lTable.GetLanguageItemAlternativValueFromIndex(kvLtDe, 99), QString());
    EXPECT_EQ(lTable.GetLanguageItemAlternativValueFromIndex(kvLtIt, 0), QString());
}

TEST(LanguageOverride, SettingRejectsForeignLanguageAndBadIndex)
{
    TkvLanguageObjectFixture lTable;
    // Setting an override checks the language against the table's list and checks the index range,
    // and each failure has its own message.
    EXPECT_EQ(MessageOf([&] { lTable.SetLanguageItemAlternativValueFromIndex(kvLtIt, 0, "x"); }),
              QStringLiteral("TkvLanguageBaseObject.SetLanguageItemAlternativValueFromIndex -> "
                             "Sprache nicht unterstützt"));
    EXPECT_EQ(MessageOf([&] { lTable.SetLanguageItemAlternativValueFromIndex(kvLtDe, 4, "x"); }),
              QStringLiteral("TkvLanguageBaseObject.SetLanguageItemAlternativValueFromIndex -> "
                             "Index ausserhalb: 4"));
}

TEST(LanguageOverride, LinesLoadAndSave)
{
    TkvLanguageObjectFixture lTable;
    // Each line is a two-letter language code, an item name and "=" text, with both codes matched
    // in any case. Only the first "=" splits, so "Moin=Moin" stays whole. Lines naming an unlisted
    // language or unknown item, or with no "=" or no name, are skipped.
    lTable.LoadAlternativValuesFromStrings({
        QStringLiteral("dekvLng_Hallo=Moin=Moin"), // code in any case; text after the first "="
        QStringLiteral("EnKVLNG_NICHTS=nothing"),
        QStringLiteral("ItkvLng_Hallo=Ciao"),      // language not in the table
        QStringLiteral("DekvLng_Fehlt=x"),         // no such item
        QStringLiteral("DekvLng_Umbruch"),         // no "="
        QStringLiteral("De=x"),                    // no name
        QStringLiteral("FrkvLng_Hallo=salut"),     // equals the compiled text: no override
    });
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtDe, Item::kvLng_Hallo), QStringLiteral("Moin=Moin"));
    EXPECT_EQ(lTable.LanguageItemValueFromType(kvLtEn, Item::kvLng_Nichts), QStringLiteral("nothing"));

    QStringList lLines{QStringLiteral("kept")};
    // Saving appends and leaves existing lines in place. It writes one line per override, with the
    // language as "De"/"En" and the item name spelled as in kNames.
    lTable.SaveAlternativValuesToStrings(lLines);
    EXPECT_EQ(lLines, (QStringList{"kept", "DekvLng_Hallo=Moin=Moin", "EnkvLng_Nichts=nothing"}));

    // Loading the saved lines into a fresh table and saving again gives the same lines, so the
    // line form round-trips.
    TkvLanguageObjectFixture lCopy;
    lCopy.LoadAlternativValuesFromStrings(lLines);
    QStringList lAgain;
    lCopy.SaveAlternativValuesToStrings(lAgain);
    EXPECT_EQ(lAgain, lLines.mid(1));
}

// ---------------------------------------------------------------------------
// additional source and unit generation

TEST(LanguageAdditionalSource, LineSplitting)
{
    TkvLanguageObjectFixture lTable;
    // AdditionalLanguageSource gives a list that can be changed, with one "name=text" entry per
    // additional item.
    lTable.AdditionalLanguageSource() = {"kvLng_Neu=Neu=1", "=x", "ohne", "mit Blank=x", "kvLng_Leer="};
    struct Case {
        int Index;
        bool Ok;
        const char* Name;
        const char* Text;
    };
    // Entries split at the first "=". An empty name or no "=" fails and leaves name and text
    // empty. A name containing a blank is split but still fails. An empty text is accepted. Both
    // outputs are overwritten in every case.
    const Case lCases[] = {{0, true, "kvLng_Neu", "Neu=1"},
                           {1, false, "", ""},
                           {2, false, "", ""},
                           {3, false, "mit Blank", "x"},
                           {4, true, "kvLng_Leer", ""}};
    for (const Case& c : lCases) {
        QString lName = QStringLiteral("?");
        QString lText = QStringLiteral("?");
        EXPECT_EQ(lTable.AdditionalLanguageSourceData(c.Index, lName, lText), c.Ok) << c.Index;
        EXPECT_EQ(lName, QString::fromUtf8(c.Name)) << c.Index;
        EXPECT_EQ(lText, QString::fromUtf8(c.Text)) << c.Index;
    }
    EXPECT_EQ(lTable.AdditionalLanguageSourceCount(), 5);
    QString lName, lText;
    // Index 5 equals the count. Unlike the item index guard, this message reports the count, not
    // the last index, as max.
    EXPECT_EQ(MessageOf([&] { lTable.AdditionalLanguageSourceData(5, lName, lText); }),
              QStringLiteral("TkvLanguageBaseObject.AdditionalLanguageSourceData -> Index Out of Range:5 max:5"));
}

TEST(LanguageAdditionalSource, CreateUnitWritesOverridesAndAdditionalItems)
{
    // The English override for item 3 contains quotes, so the generated literal must escape them.
    TkvLanguageObjectFixture lTable;
    lTable.SetLanguageItemAlternativValueFromIndex(kvLtEn, 3, QStringLiteral("Say \"hi\""));
    lTable.AdditionalLanguageSource() = {"kvLng_Neu=Neu"};
    // The additional language decides which column receives the additional texts, so it is set
    // before CreateUnit writes "Neu" into the English column at index 4.
    lTable.SetAdditionalLanguageLngType(kvLtEn);
    QStringList lUnit;
    // CreateUnit adds additional items after the compiled ones and writes compiled texts
    // unchanged. A text that is missing stays nullptr rather than taking a fallback, sparse
    // columns stay sparse, and the object name is "TkvLanguageObject" plus the given name.
    lTable.CreateUnit(lUnit, QStringLiteral("Other"));
    const QString lText = lUnit.join(QLatin1Char('\n'));
    EXPECT_TRUE(lText.contains("enum class TkvLanguageItems_Other : int {\n    kvLng_Leer,\n    "
                               "kvLng_Umbruch,\n    kvLng_Nichts,\n    kvLng_Hallo,\n    kvLng_Neu,\n};"))
        << lText.toStdString();
    EXPECT_TRUE(lText.contains("u\"Say \\\"hi\\\"\", // 3")) << lText.toStdString();
    EXPECT_TRUE(lText.contains("u\"Neu\", // 4"));
    EXPECT_TRUE(lText.contains("u\"A#13B#13c\", // 1")); // line breaks not replaced
    EXPECT_TRUE(lText.contains("nullptr, // 0"));       // no fallback texts
    EXPECT_TRUE(lText.contains("{kvLtFr, kFr, {}}"));
    EXPECT_TRUE(lText.contains("\"TkvLanguageObjectOther\", \"Other\""));
}

// ---------------------------------------------------------------------------
// base class and definition checks

class BareTable : public TkvLanguageBaseObject {
public:
    // Only the sub-name is overridden, so the base class's other operations raise and name the
    // base class.
    QString TypeSubName() const override { return QStringLiteral("Bare"); }
};

TEST(LanguageBaseObject, OperationsNotOverriddenRaise)
{
    BareTable lTable;
    EXPECT_EQ(MessageOf([&] { lTable.LanguageItemCount(); }),
              QStringLiteral("TkvLanguageBaseObject.LanguageItemCount -> Function nicht überschrieben"));
    EXPECT_EQ(MessageOf([&] { lTable.GetAvailableLanguagesArray(); }),
              QStringLiteral("TkvLanguageBaseObject.GetAvailableLanguagesArray -> Function nicht überschrieben"));
    EXPECT_EQ(MessageOf([&] { lTable.LanguageItemNameFromIndex(0); }),
              QStringLiteral("TkvLanguageBaseObject.LanguageItemNameFromIndex -> Function nicht überschrieben"));
    EXPECT_EQ(MessageOf([&] { lTable.GetLanguageItemOriginalValueFromIndex(kvLtDe, 0, false); }),
              QStringLiteral("TkvLanguageBaseObject.GetLanguageItemOriginalValueFromIndex -> Function "
                             "nicht überschrieben"));
}

TEST(LanguageDataObject, DefinitionErrorsRaiseAtCreation)
{
    // Definitions are checked when the object is built: a column for a language not in the list
    // raises.
    static constexpr TkvLanguageTextColumn lForeign[] = {{kvLtIt, kDe, {}}};
    const TkvLanguageTableDefinition lForeignDef{"TkvLanguageObjectBad", "Bad", kNames, kLanguages, lForeign};
    EXPECT_THROW(TkvLanguageDataObject{lForeignDef}, Exception);

    // A sparse entry for index 4 is past the four items and raises as well.
    static constexpr TkvLanguageTextEntry lOutside[] = {{4, u"x"}};
    static constexpr TkvLanguageTextColumn lOutsideColumns[] = {{kvLtDe, {}, lOutside}};
    const TkvLanguageTableDefinition lOutsideDef{"TkvLanguageObjectBad", "Bad", kNames, kLanguages,
                                                 lOutsideColumns};
    EXPECT_THROW(TkvLanguageDataObject{lOutsideDef}, Exception);
}

} // namespace
