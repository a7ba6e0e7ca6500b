/*
 * Holds a table of named text items in several languages. TkvLanguageBaseObject adds per-language
 * override texts on top of original texts, which a concrete table supplies through virtual
 * operations; the base versions of these raise. A lookup tries the override, then the original,
 * then, on request, an original of another language. Overrides are loaded and saved as
 * "code+name=text" lines. CreateUnit writes C++ source for a concrete table from the current
 * texts. TkvLanguageDataObject is such a table, filled from a constant definition of names,
 * languages and text columns.
 */
#include "base/texts/language_base.h"
#include "base/text_compare.h"

#include "base/exceptions.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Casts without a range check; callers pass 0..kvLanguageTypeCount-1 or kvLtFirst..kvLtLast.
TkvLanguageType LanguageAt(int aOrdinal)
{
    return static_cast<TkvLanguageType>(aOrdinal);
}

// Every base-class operation that a concrete table must supply raises this, naming the routine.
[[noreturn]] void RaiseNotOverridden(const char* aRoutine)
{
    throw Exception(QStringLiteral("TkvLanguageBaseObject.") + QLatin1String(aRoutine)
                    + QStringLiteral(" -> Function nicht überschrieben"));
}

// Escapes a text as the body of a u"..." literal in pieces of at most 100
// characters, joined by adjacent-literal concatenation.
QString TextLiteral(const QString& aText)
{
    // An empty text becomes nullptr, which TkvLanguageDataObject reads back as an empty QString.
    if (aText.isEmpty())
        return QStringLiteral("nullptr");
    QStringList lPieces;
    QString lPiece;
    int lPieceLength = 0;
    auto lFlush = [&]() {
        lPieces.append(QStringLiteral("u\"") + lPiece + QStringLiteral("\""));
        lPiece.clear();
        lPieceLength = 0;
    };
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar lChar = aText.at(i);
        // A new piece starts after 100 source characters, but never between a high and a low
        // surrogate. A plain 250-character text gives pieces of 100, 100 and 50.
        if (lPieceLength >= 100 && !lChar.isLowSurrogate())
            lFlush();
        // Counts source characters, not output, so a piece of 100 backslashes emits 200.
        ++lPieceLength;
        switch (lChar.unicode()) {
        case u'\\': lPiece += QStringLiteral("\\\\"); break;
        case u'"': lPiece += QStringLiteral("\\\""); break;
        case u'\r': lPiece += QStringLiteral("\\r"); break;
        case u'\n': lPiece += QStringLiteral("\\n"); break;
        case u'\t': lPiece += QStringLiteral("\\t"); break;
        default:
            // Any other control character becomes a two-digit hex escape; 0x07 gives \x07.
            if (lChar.unicode() < 0x20) {
                // A hex escape must not run into a following hex digit: end the piece.
                lPiece += QStringLiteral("\\x%1").arg(lChar.unicode(), 2, 16, QLatin1Char('0'));
                lFlush();
            } else {
                lPiece += lChar;
            }
        }
    }
    // Writes out the remainder. When the text ended with a hex escape, lPieceLength is 0 and no
    // empty literal is added.
    if (lPieceLength > 0 || lPieces.isEmpty())
        lFlush();
    // C++ joins adjacent literals separated by spaces into one string.
    return lPieces.join(QLatin1Char(' '));
}

QString LanguageMemberName(TkvLanguageType aLanguage)
{
    // Listed in enum ordinal order, so the ordinal is the index. An ordinal outside the enum is
    // written as its plain number.
    static const char* const kNames[kvLanguageTypeCount] = {
        "kvLtUnknown", "kvLtXX", "kvLtDe", "kvLtEn", "kvLtFr", "kvLtIt",
        "kvLtHu",      "kvLtEs", "kvLtNl", "kvLtCz", "kvLtGr"};
    const int lOrdinal = static_cast<int>(aLanguage);
    if (lOrdinal < 0 || lOrdinal >= kvLanguageTypeCount)
        return QString::number(lOrdinal);
    return QLatin1String(kNames[lOrdinal]);
}

} // namespace

// ---------------------------------------------------------------------------
// TkvLanguageBaseObject

TkvLanguageBaseObject::TkvLanguageBaseObject() = default;
TkvLanguageBaseObject::~TkvLanguageBaseObject() = default;

// This and the three routines below raise until a concrete table overrides them.
TkvLanguageTypeArray TkvLanguageBaseObject::GetAvailableLanguagesArray() const
{
    RaiseNotOverridden("GetAvailableLanguagesArray");
}

QString TkvLanguageBaseObject::GetLanguageItemOriginalValueFromIndex(TkvLanguageType, int, bool) const
{
    RaiseNotOverridden("GetLanguageItemOriginalValueFromIndex");
}

int TkvLanguageBaseObject::LanguageItemCount() const
{
    RaiseNotOverridden("LanguageItemCount");
}

QString TkvLanguageBaseObject::LanguageItemNameFromIndex(int) const
{
    RaiseNotOverridden("LanguageItemNameFromIndex");
}

// The creation step of the table: the available set and one empty override
// array per available language. It needs the concrete table's virtual
// operations, so it runs on first use rather than in the base constructor.
void TkvLanguageBaseObject::EnsureCreated() const
{
    // Runs once per object; later calls return at once.
    if (FCreated)
        return;
    const TkvLanguageTypeArray lLanguages = GetAvailableLanguagesArray();
    const int lCount = LanguageItemCount();
    TkvLanguageTypeSet lSet;
    for (TkvLanguageType lLanguage : lLanguages)
        lSet.Include(lLanguage); // members above 15 are ignored by the set
    for (int i = 0; i < kvLanguageTypeCount; ++i) {
        // Every slot is cleared. Only available languages get lCount empty strings; any other
        // language keeps an empty list, and lookups there return empty text.
        fAlternativLanguageValueArray[i].clear();
        if (lSet.Contains(LanguageAt(i))) {
            fAlternativLanguageValueArray[i].reserve(lCount);
            for (int j = 0; j < lCount; ++j)
                fAlternativLanguageValueArray[i].append(QString());
        }
    }
    fAvailableLanguageSet = lSet;
    FCreated = true;
}

TkvLanguageTypeSet TkvLanguageBaseObject::AvailableLanguagesSet() const
{
    EnsureCreated();
    return fAvailableLanguageSet;
}

QString TkvLanguageBaseObject::LanguageItemValueFromIndex(TkvLanguageType aLanguage, int aIndex,
                                                          bool aUseAlternativtext, bool aCrReplace,
                                                          bool aUseAlternativLanguageIfResultEmpty) const
{
    QString lResult;
    // An index out of range raises before any lookup.
    CheckItemIndexInRange(aIndex, QStringLiteral("TkvLanguageBaseObject.LanguageItemValueFromIndex"));
    // Lookup order: the override (when asked), then the original in aLanguage, then the first
    // non-empty original from kvLtFirst to kvLtLast, wrapped in asterisks. A missing text whose
    // first fallback is "Hallo" gives "*Hallo*".
    if (aUseAlternativtext)
        lResult = GetLanguageItemAlternativValueFromIndex(aLanguage, aIndex);
    if (lResult.isEmpty())
        lResult = GetLanguageItemOriginalValueFromIndex(aLanguage, aIndex, false);
    if (lResult.isEmpty() && aUseAlternativLanguageIfResultEmpty) {
        for (int i = kvLtFirst; i <= kvLtLast; ++i) {
            const QString lText = GetLanguageItemOriginalValueFromIndex(LanguageAt(i), aIndex, false);
            if (!lText.isEmpty()) {
                lResult = QLatin1Char('*') + lText + QLatin1Char('*');
                break;
            }
        }
    }
    // Every "#13" becomes CR LF. A whole result equal to "$LEER$" (A-Z case ignored) becomes
    // empty; an asterisk-wrapped fallback never matches.
    if (aCrReplace && !lResult.isEmpty()) {
        lResult.replace(QStringLiteral("#13"), kCrLf);
        if (SameTextAscii(lResult, u"$LEER$"))
            lResult.clear();
    }
    return lResult;
}

QString TkvLanguageBaseObject::LanguageItemValueFromItemName(TkvLanguageType aLanguage,
                                                             const QString& aName,
                                                             bool aUseAlternativtext, bool aCrReplace,
                                                             bool aUseAlternativLanguageIfResultEmpty) const
{
    // An unknown name gives empty text instead of raising.
    const int lIndex = LanguageItemIndexFromItemName(aName);
    if (lIndex < 0)
        return QString();
    return LanguageItemValueFromIndex(aLanguage, lIndex, aUseAlternativtext, aCrReplace,
                                      aUseAlternativLanguageIfResultEmpty);
}

int TkvLanguageBaseObject::LanguageItemIndexFromItemName(const QString& aName) const
{
    const int lCount = LanguageItemCount();
    // Linear scan with A-Z folding; on duplicate names the first wins.
    for (int i = 0; i < lCount; ++i)
        if (SameTextAscii(LanguageItemNameFromIndex(i), aName))
            return i;
    return -1;
}

int TkvLanguageBaseObject::LanguageItemIndexFromItemValue(TkvLanguageType aLanguage,
                                                          const QString& aValue,
                                                          bool aUseAlternativtext, bool aCrReplace,
                                                          bool aUseAlternativLanguageIfResultEmpty) const
{
    const int lCount = LanguageItemCount();
    // Works out every item's value with the same flags and returns the first index whose value
    // matches under A-Z folding, or -1.
    for (int i = 0; i < lCount; ++i)
        if (SameTextAscii(LanguageItemValueFromIndex(aLanguage, i, aUseAlternativtext, aCrReplace,
                                                     aUseAlternativLanguageIfResultEmpty),
                          aValue))
            return i;
    return -1;
}

QString TkvLanguageBaseObject::LanguageItemNameFromItemValue(TkvLanguageType aLanguage,
                                                             const QString& aValue,
                                                             bool aUseAlternativtext, bool aCrReplace,
                                                             bool aUseAlternativLanguageIfResultEmpty) const
{
    const int lIndex = LanguageItemIndexFromItemValue(aLanguage, aValue, aUseAlternativtext, aCrReplace,
                                                      aUseAlternativLanguageIfResultEmpty);
    return lIndex < 0 ? QString() : LanguageItemNameFromIndex(lIndex);
}

void TkvLanguageBaseObject::CheckItemIndexInRange(int aIndex, const QString& aErrorPrefix) const
{
    const int lCount = LanguageItemCount();
    // The message gives the highest valid index, which is -1 for an empty table.
    if (aIndex < 0 || aIndex >= lCount)
        throw Exception(aErrorPrefix + QStringLiteral(" -> Index out of range -> Value:")
                        + QString::number(aIndex) + QStringLiteral(" Max:")
                        + QString::number(lCount - 1));
}

QString TkvLanguageBaseObject::GetLanguageItemAlternativValueFromIndex(TkvLanguageType aLanguage,
                                                                       int aIndex) const
{
    // Returns empty for an ordinal outside the enum or an index past the array; arrays of
    // unavailable languages are empty.
    EnsureCreated();
    const int lOrdinal = static_cast<int>(aLanguage);
    if (lOrdinal < 0 || lOrdinal >= kvLanguageTypeCount)
        return QString();
    const QStringList& lValues = fAlternativLanguageValueArray[lOrdinal];
    if (aIndex < 0 || aIndex >= lValues.size())
        return QString();
    return lValues.at(aIndex);
}

void TkvLanguageBaseObject::SetLanguageItemAlternativValueFromIndex(TkvLanguageType aLanguage,
                                                                    int aIndex, const QString& aValue)
{
    EnsureCreated();
    // Only languages in the available set take overrides.
    if (!fAvailableLanguageSet.Contains(aLanguage))
        throw Exception(QStringLiteral("TkvLanguageBaseObject.SetLanguageItemAlternativValueFromIndex"
                                       " -> Sprache nicht unterstützt"));
    QStringList& lValues = fAlternativLanguageValueArray[static_cast<int>(aLanguage)];
    // The index must fall within both the item count and the array built at creation.
    if (aIndex < 0 || aIndex >= LanguageItemCount() || aIndex >= lValues.size())
        throw Exception(QStringLiteral("TkvLanguageBaseObject.SetLanguageItemAlternativValueFromIndex"
                                       " -> Index ausserhalb: ")
                        + QString::number(aIndex));
    const QString lOriginal = GetLanguageItemOriginalValueFromIndex(aLanguage, aIndex, false);
    // A value equal to the original under A-Z folding clears the override, so Save never writes
    // it.
    if (SameTextAscii(aValue, lOriginal))
        lValues[aIndex].clear();
    else
        lValues[aIndex] = aValue;
}

bool TkvLanguageBaseObject::LanguageItemAlternativValueAvailable(TkvLanguageType aLanguage,
                                                                 int aIndex) const
{
    const QString lOverride = GetLanguageItemAlternativValueFromIndex(aLanguage, aIndex);
    // An override counts only when it is non-empty and not identical to the original.
    return !lOverride.isEmpty()
           && lOverride != GetLanguageItemOriginalValueFromIndex(aLanguage, aIndex, false);
}

bool TkvLanguageBaseObject::CheckLanguageValues(TkvLanguageType aLanguage,
                                                QStringList* aMissingNames) const
{
    bool lResult = true;
    const int lCount = LanguageItemCount();
    for (int i = 0; i < lCount; ++i) {
        // An item is missing when neither original nor override has text; other languages are not
        // tried. An empty table gives true.
        if (GetLanguageItemOriginalValueFromIndex(aLanguage, i, false).isEmpty()
            && GetLanguageItemAlternativValueFromIndex(aLanguage, i).isEmpty()) {
            lResult = false;
            if (aMissingNames != nullptr)
                aMissingNames->append(LanguageItemNameFromIndex(i));
        }
    }
    return lResult;
}

int TkvLanguageBaseObject::AvailableLanguageCount() const
{
    // Counts the array as returned, duplicates included; AvailableLanguagesSet holds each language
    // once.
    return static_cast<int>(GetAvailableLanguagesArray().size());
}

void TkvLanguageBaseObject::LoadAlternativValuesFromStrings(const QStringList& aStrings)
{
    EnsureCreated();
    for (const QString& lLine : aStrings) {
        // The first two characters are the language code; lines for unavailable or unknown
        // languages are skipped.
        const TkvLanguageType lLanguage = GetTypeFromLngCode(lLine.left(2));
        if (!fAvailableLanguageSet.Contains(lLanguage))
            continue;
        const qsizetype lEqual = lLine.indexOf(QLatin1Char('='));
        // The "=" must stand at position 2 or later, so a line "ccName=Text" gives code "cc", item
        // "Name" and text "Text"; a line without "=" (-1) is skipped.
        if (lEqual < 2)
            continue;
        const int lIndex = LanguageItemIndexFromItemName(lLine.mid(2, lEqual - 2));
        if (lIndex < 0)
            continue;
        // Goes through the setter, so a text equal to the original clears the override.
        SetLanguageItemAlternativValueFromIndex(lLanguage, lIndex, lLine.mid(lEqual + 1));
    }
}

void TkvLanguageBaseObject::SaveAlternativValuesToStrings(QStringList& aStrings) const
{
    const int lCount = LanguageItemCount();
    // Writes Load's format: languages in array order, items in index order, skipping empty
    // overrides and those identical to the original.
    for (TkvLanguageType lLanguage : GetAvailableLanguagesArray()) {
        for (int i = 0; i < lCount; ++i) {
            const QString lOverride = GetLanguageItemAlternativValueFromIndex(lLanguage, i);
            if (lOverride.isEmpty()
                || lOverride == GetLanguageItemOriginalValueFromIndex(lLanguage, i, false))
                continue;
            aStrings.append(GetLngCodeFromType(lLanguage) + LanguageItemNameFromIndex(i)
                            + QLatin1Char('=') + lOverride);
        }
    }
}

int TkvLanguageBaseObject::AdditionalLanguageSourceCount() const
{
    return static_cast<int>(fAdditionalLanguageSource.size());
}

bool TkvLanguageBaseObject::AdditionalLanguageSourceData(int aIndex, QString& aName,
                                                         QString& aText) const
{
    if (aIndex < 0 || aIndex >= fAdditionalLanguageSource.size())
        throw Exception(QStringLiteral("TkvLanguageBaseObject.AdditionalLanguageSourceData -> "
                                       "Index Out of Range:")
                        + QString::number(aIndex) + QStringLiteral(" max:")
                        + QString::number(fAdditionalLanguageSource.size()));
    const QString& lLine = fAdditionalLanguageSource.at(aIndex);
    const qsizetype lEqual = lLine.indexOf(QLatin1Char('='));
    // A line without "=", or one that starts with it, gives empty name and text and false.
    if (lEqual <= 0) {
        aName.clear();
        aText.clear();
        return false;
    }
    aName = lLine.left(lEqual);
    aText = lLine.mid(lEqual + 1);
    // Names containing a space also give false, and CreateUnit leaves such entries out.
    return !aName.isEmpty() && !aName.contains(QLatin1Char(' '));
}

void TkvLanguageBaseObject::CreateUnit(QStringList& aStrings, const QString& aSubName) const
{
    // With sub-name "Main" the output holds enum TkvLanguageItems_Main, class
    // TkvLanguageObjectMain and namespace kvLanguageDataMain.
    const QString lSub = aSubName.isEmpty() ? TypeSubName() : aSubName;
    const QString lEnum = QStringLiteral("TkvLanguageItems_") + lSub;
    const QString lClass = QStringLiteral("TkvLanguageObject") + lSub;
    const QString lModule = QStringLiteral("kvLanguageData") + lSub;

    // Items: the table's own, then the well-formed names of the additional source.
    QStringList lNames;
    // Additional names come after the table's own items, so existing indices stay the same in the
    // generated enum.
    const int lCount = LanguageItemCount();
    for (int i = 0; i < lCount; ++i)
        lNames.append(LanguageItemNameFromIndex(i));
    QStringList lAdditionalTexts;
    for (int i = 0; i < AdditionalLanguageSourceCount(); ++i) {
        QString lName;
        QString lText;
        if (AdditionalLanguageSourceData(i, lName, lText)) {
            lNames.append(lName);
            lAdditionalTexts.append(lText);
        }
    }
    const TkvLanguageTypeArray lLanguages = GetAvailableLanguagesArray();

    // Both header and source go into one list, separated by marker lines.
    aStrings.append(QStringLiteral("// ---- header ----"));
    aStrings.append(QStringLiteral("#pragma once"));
    aStrings.append(QStringLiteral("#include \"base/texts/language_base.h\""));
    aStrings.append(QString());
    aStrings.append(QStringLiteral("enum class ") + lEnum + QStringLiteral(" : int {"));
    for (const QString& lName : lNames)
        aStrings.append(QStringLiteral("    ") + lName + QLatin1Char(','));
    aStrings.append(QStringLiteral("};"));
    aStrings.append(QString());
    aStrings.append(QStringLiteral("class ") + lClass + QStringLiteral(" : public TkvLanguageTypedObject<")
                    + lEnum + QStringLiteral("> {"));
    aStrings.append(QStringLiteral("public:"));
    aStrings.append(QStringLiteral("    ") + lClass + QStringLiteral("();"));
    aStrings.append(QStringLiteral("};"));
    aStrings.append(QString());
    aStrings.append(QStringLiteral("namespace ") + lModule + QStringLiteral(" {"));
    aStrings.append(lClass + QStringLiteral("& kvLanguageObject();"));
    aStrings.append(QStringLiteral("}"));
    aStrings.append(QString());
    aStrings.append(QStringLiteral("// ---- source ----"));
    aStrings.append(QStringLiteral("namespace {"));
    aStrings.append(QString());
    aStrings.append(QStringLiteral("constexpr const char* kItemNames[] = {"));
    for (const QString& lName : lNames)
        aStrings.append(QStringLiteral("    \"") + lName + QStringLiteral("\","));
    aStrings.append(QStringLiteral("};"));
    aStrings.append(QString());
    QStringList lLanguageNames;
    for (TkvLanguageType lLanguage : lLanguages)
        lLanguageNames.append(LanguageMemberName(lLanguage));
    aStrings.append(QStringLiteral("constexpr TkvLanguageType kLanguages[] = {")
                    + lLanguageNames.join(QStringLiteral(", ")) + QStringLiteral("};"));
    QStringList lColumns;
    // Builds one text column per language. The table's own items use override, then original;
    // additional texts go only to FAdditionalLanguageLngType and are empty for every other
    // language.
    for (TkvLanguageType lLanguage : lLanguages) {
        QStringList lTexts;
        bool lAny = false;
        for (int i = 0; i < lCount; ++i) {
            // No CR replacement and no fallback, so "#13" and "$LEER$" stay as stored.
            const QString lText = LanguageItemValueFromIndex(lLanguage, i, true, false, false);
            lAny = lAny || !lText.isEmpty();
            lTexts.append(TextLiteral(lText));
        }
        const bool lAdditional = lLanguage == FAdditionalLanguageLngType;
        for (const QString& lText : lAdditionalTexts) {
            const QString lValue = lAdditional ? lText : QString();
            lAny = lAny || !lValue.isEmpty();
            lTexts.append(TextLiteral(lValue));
        }
        // A language with no text at all gets no array and no column, though it stays in
        // kLanguages.
        if (!lAny)
            continue;
        // The array is named "k" plus the member name after "kvLt", so kvLtDe gives kDe.
        const QString lArray = QStringLiteral("k") + LanguageMemberName(lLanguage).mid(4);
        aStrings.append(QString());
        aStrings.append(QStringLiteral("constexpr const char16_t* ") + lArray + QStringLiteral("[] = {"));
        for (int i = 0; i < lTexts.size(); ++i)
            aStrings.append(QStringLiteral("    ") + lTexts.at(i) + QStringLiteral(", // ")
                            + QString::number(i));
        aStrings.append(QStringLiteral("};"));
        // Each column names its language and array and has an empty entry list.
        lColumns.append(QStringLiteral("{") + LanguageMemberName(lLanguage) + QStringLiteral(", ")
                        + lArray + QStringLiteral(", {}}"));
    }
    aStrings.append(QString());
    aStrings.append(QStringLiteral("constexpr TkvLanguageTextColumn kColumns[] = {"));
    for (const QString& lColumn : lColumns)
        aStrings.append(QStringLiteral("    ") + lColumn + QLatin1Char(','));
    aStrings.append(QStringLiteral("};"));
    aStrings.append(QString());
    aStrings.append(QStringLiteral("constexpr TkvLanguageTableDefinition kDefinition{\"") + lClass
                    + QStringLiteral("\", \"") + lSub
                    + QStringLiteral("\", kItemNames, kLanguages, kColumns};"));
    aStrings.append(QString());
    aStrings.append(QStringLiteral("} // namespace"));
    aStrings.append(QString());
    aStrings.append(lClass + QStringLiteral("::") + lClass
                    + QStringLiteral("() : TkvLanguageTypedObject(kDefinition) {}"));
    aStrings.append(QString());
    aStrings.append(lClass + QStringLiteral("& ") + lModule + QStringLiteral("::kvLanguageObject()"));
    aStrings.append(QStringLiteral("{"));
    // The generated accessor returns a function-local static made on first call.
    aStrings.append(QStringLiteral("    static ") + lClass + QStringLiteral(" lInstance;"));
    aStrings.append(QStringLiteral("    return lInstance;"));
    aStrings.append(QStringLiteral("}"));
}

// ---------------------------------------------------------------------------
// TkvLanguageDataObject

TkvLanguageDataObject::TkvLanguageDataObject(const TkvLanguageTableDefinition& aDefinition)
    : FDefinition(aDefinition)
{
    // The item count comes from the name list; each column's texts are then checked and copied
    // into FTexts.
    const int lCount = static_cast<int>(FDefinition.ItemNames.size());
    TkvLanguageTypeSet lLanguages;
    for (TkvLanguageType lLanguage : FDefinition.Languages) {
        CheckLanguageTypeData(lLanguage);
        lLanguages.Include(lLanguage);
    }
    auto lRaise = [this](const QString& aWhat) {
        throw Exception(ClassName() + QStringLiteral(".create -> ") + aWhat);
    };
    for (const TkvLanguageTextColumn& lColumn : FDefinition.Columns) {
        // A column whose language is missing from the language list raises, giving the ordinal.
        if (!lLanguages.Contains(lColumn.Language))
            lRaise(QStringLiteral("Sprache nicht in der Sprachliste: ")
                   + QString::number(static_cast<int>(lColumn.Language)));
        std::vector<const char16_t*>& lTexts = FTexts[static_cast<int>(lColumn.Language)];
        // All slots start as nullptr (empty text). Texts fill by position, then entries by index:
        // on 10 items, 3 texts and an entry at 5 fill 0-2 and 5.
        lTexts.assign(static_cast<size_t>(lCount), nullptr);
        // More texts than items raise.
        if (lColumn.Texts.size() > static_cast<size_t>(lCount))
            lRaise(QStringLiteral("mehr Texte als Items: ") + QString::number(lColumn.Texts.size()));
        for (size_t i = 0; i < lColumn.Texts.size(); ++i)
            lTexts[i] = lColumn.Texts[i];
        // Entries are applied after the positional texts, so an entry replaces a text at the same
        // index.
        for (const TkvLanguageTextEntry& lEntry : lColumn.Entries) {
            if (lEntry.Index < 0 || lEntry.Index >= lCount)
                lRaise(QStringLiteral("Index ausserhalb: ") + QString::number(lEntry.Index));
            lTexts[static_cast<size_t>(lEntry.Index)] = lEntry.Text;
        }
    }
}

QString TkvLanguageDataObject::ClassName() const
{
    return QString::fromUtf8(FDefinition.ClassName);
}

TkvLanguageTypeArray TkvLanguageDataObject::GetAvailableLanguagesArray() const
{
    return TkvLanguageTypeArray(FDefinition.Languages.begin(), FDefinition.Languages.end());
}

QString TkvLanguageDataObject::GetLanguageItemOriginalValueFromIndex(TkvLanguageType aLanguage,
                                                                     int aIndex, bool aRaise) const
{
    // A language not in the definition raises with aRaise, else gives empty text.
    bool lKnown = false;
    for (TkvLanguageType lLanguage : FDefinition.Languages)
        lKnown = lKnown || lLanguage == aLanguage;
    if (!lKnown) {
        if (aRaise)
            throw Exception(ClassName()
                            + QStringLiteral(".GetLanguageItemOriginalValueFromIndex -> aLagtype unbekannt"));
        return QString();
    }
    const std::vector<const char16_t*>& lTexts = FTexts[static_cast<int>(aLanguage)];
    // A listed language without a column has an empty vector; it and nullptr slots give empty
    // text.
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= lTexts.size() || lTexts[aIndex] == nullptr)
        return QString();
    // fromUtf16 reads up to the terminating zero of the literal.
    return QString::fromUtf16(lTexts[static_cast<size_t>(aIndex)]);
}

QString TkvLanguageDataObject::TypeSubName() const
{
    return QString::fromUtf8(FDefinition.SubName);
}

int TkvLanguageDataObject::LanguageItemCount() const
{
    return static_cast<int>(FDefinition.ItemNames.size());
}

QString TkvLanguageDataObject::LanguageItemNameFromIndex(int aIndex) const
{
    // Raises for an index outside the name list.
    CheckItemIndexInRange(aIndex, ClassName() + QStringLiteral(".LanguageItemNameFromIndex"));
    return QString::fromUtf8(FDefinition.ItemNames[static_cast<size_t>(aIndex)]);
}
