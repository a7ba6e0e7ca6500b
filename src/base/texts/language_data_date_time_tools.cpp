/*
 * Holds the date-period text table as data: the item names, one full dense text column each for
 * German, English, French, Italian and Hungarian, and the table's language list, all gathered into
 * one definition. The constructor of TkvLanguageObjectDateTimeTools hands that definition to
 * TkvLanguageDataObject, which checks it and answers every lookup from it. kvLanguageObject builds
 * the single instance on its first call, so overrides loaded into it are seen by every caller.
 * Enum ordinal, name position and dense column position must all agree for an item.
 */
#include "base/texts/language_data_date_time_tools.h"

#include <iterator>

namespace {

// Position i is the name of enum ordinal i; name lookups search this list without regard to case
// and CreateUnit writes these names, so reordering it without the enum changes which item a name
// resolves to.
constexpr const char* kDateTimeToolsItemNames[] = {
    "kvLng_kvdtpNichtDefiniert", // 0
    "kvLng_kvdtpDayThis", // 1
    "kvLng_kvdtpDayNext", // 2
    "kvLng_kvdtpDayNextNext", // 3
    "kvLng_kvdtpDayBefore", // 4
    "kvLng_kvdtpDayBeforeBefore", // 5
    "kvLng_kvdtpWeekThis", // 6
    "kvLng_kvdtpWeekNext", // 7
    "kvLng_kvdtpWeekNextNext", // 8
    "kvLng_kvdtpWeekBefore", // 9
    "kvLng_kvdtpWeekBeforeBefore", // 10
    "kvLng_kvdtpMonthThis", // 11
    "kvLng_kvdtpMonthNext", // 12
    "kvLng_kvdtpMonthNextNext", // 13
    "kvLng_kvdtpMonthBefore", // 14
    "kvLng_kvdtpMonthBeforeBefore", // 15
    "kvLng_kvdtpYearThis", // 16
    "kvLng_kvdtpYearNext", // 17
    "kvLng_kvdtpYearNextNext", // 18
    "kvLng_kvdtpYearBefore", // 19
    "kvLng_kvdtpYearBeforeBefore", // 20
};

// Dense column: entry i is the German text of item i, e.g. index 7 (kvLng_kvdtpWeekNext) gives
// "Nächste Woche".
constexpr const char16_t* kDateTimeToolsDe[] = {
    u"Kein definierter Zeitraum", // 0 kvLng_kvdtpNichtDefiniert
    u"Heute", // 1 kvLng_kvdtpDayThis
    u"Morgen", // 2 kvLng_kvdtpDayNext
    u"Übermorgen", // 3 kvLng_kvdtpDayNextNext
    u"Gestern", // 4 kvLng_kvdtpDayBefore
    u"Vorgestern", // 5 kvLng_kvdtpDayBeforeBefore
    u"Diese Woche", // 6 kvLng_kvdtpWeekThis
    u"Nächste Woche", // 7 kvLng_kvdtpWeekNext
    u"Übernächste Woche", // 8 kvLng_kvdtpWeekNextNext
    u"Letzte Woche", // 9 kvLng_kvdtpWeekBefore
    u"Vorletzte Woche", // 10 kvLng_kvdtpWeekBeforeBefore
    u"Dieser Monat", // 11 kvLng_kvdtpMonthThis
    u"Nächster Monat", // 12 kvLng_kvdtpMonthNext
    u"Übernaechster Monat", // 13 kvLng_kvdtpMonthNextNext
    u"Letzer Monat", // 14 kvLng_kvdtpMonthBefore
    u"Vorletzter Monat", // 15 kvLng_kvdtpMonthBeforeBefore
    u"Dieses Jahr", // 16 kvLng_kvdtpYearThis
    u"Nächstes Jahr", // 17 kvLng_kvdtpYearNext
    u"Übernächstes Jahr", // 18 kvLng_kvdtpYearNextNext
    u"Letztes Jahr", // 19 kvLng_kvdtpYearBefore
    u"Vorletztes Jahr", // 20 kvLng_kvdtpYearBeforeBefore
};
// Pins the column to the full item count, so adding an item without a German text fails to compile
// instead of leaving that item's compiled text empty.
static_assert(std::size(kDateTimeToolsDe) == 21);

// English column in the same ordinal order; looking up kvLng_kvdtpDayNext (ordinal 2) in kvLtEn
// returns "Tomorrow".
constexpr const char16_t* kDateTimeToolsEn[] = {
    u"no defined space of time", // 0 kvLng_kvdtpNichtDefiniert
    u"Today", // 1 kvLng_kvdtpDayThis
    u"Tomorrow", // 2 kvLng_kvdtpDayNext
    u"Over tomorrow", // 3 kvLng_kvdtpDayNextNext
    u"Yesterday", // 4 kvLng_kvdtpDayBefore
    u"the day before yesterday", // 5 kvLng_kvdtpDayBeforeBefore
    u"this week", // 6 kvLng_kvdtpWeekThis
    u"next week", // 7 kvLng_kvdtpWeekNext
    u"the next but one week x", // 8 kvLng_kvdtpWeekNextNext
    u"last week", // 9 kvLng_kvdtpWeekBefore
    u"the week before last week", // 10 kvLng_kvdtpWeekBeforeBefore
    u"this Month", // 11 kvLng_kvdtpMonthThis
    u"next Month", // 12 kvLng_kvdtpMonthNext
    u"the next but one month", // 13 kvLng_kvdtpMonthNextNext
    u"last Month", // 14 kvLng_kvdtpMonthBefore
    u"the month before last month", // 15 kvLng_kvdtpMonthBeforeBefore
    u"this year", // 16 kvLng_kvdtpYearThis
    u"next year", // 17 kvLng_kvdtpYearNext
    u"the next but one year", // 18 kvLng_kvdtpYearNextNext
    u"last year", // 19 kvLng_kvdtpYearBefore
    u"the year before last year", // 20 kvLng_kvdtpYearBeforeBefore
};
// Same full-length check as the German column.
static_assert(std::size(kDateTimeToolsEn) == 21);

// French column; trailing spaces in some entries are part of the stored text.
constexpr const char16_t* kDateTimeToolsFr[] = {
    u"aucune période définie", // 0 kvLng_kvdtpNichtDefiniert
    u"aujourd'hui", // 1 kvLng_kvdtpDayThis
    u"demain", // 2 kvLng_kvdtpDayNext
    u"après-demain", // 3 kvLng_kvdtpDayNextNext
    u"hier", // 4 kvLng_kvdtpDayBefore
    u"avant-hier", // 5 kvLng_kvdtpDayBeforeBefore
    u"cette semaine", // 6 kvLng_kvdtpWeekThis
    u"la semain prochaine", // 7 kvLng_kvdtpWeekNext
    u"dans deux semaines", // 8 kvLng_kvdtpWeekNextNext
    u"la semaine dernière", // 9 kvLng_kvdtpWeekBefore
    u"avant-dernière semaine ", // 10 kvLng_kvdtpWeekBeforeBefore
    u"ce mois ", // 11 kvLng_kvdtpMonthThis
    u"le mois prochain", // 12 kvLng_kvdtpMonthNext
    u"dans deux mois", // 13 kvLng_kvdtpMonthNextNext
    u"le mois dernier", // 14 kvLng_kvdtpMonthBefore
    u"avant-dernier mois", // 15 kvLng_kvdtpMonthBeforeBefore
    u"cette année", // 16 kvLng_kvdtpYearThis
    u"l'année prochaine", // 17 kvLng_kvdtpYearNext
    u"dans deux ans", // 18 kvLng_kvdtpYearNextNext
    u"l'an passé", // 19 kvLng_kvdtpYearBefore
    u"il y a deux ans", // 20 kvLng_kvdtpYearBeforeBefore
};
// Same full-length check.
static_assert(std::size(kDateTimeToolsFr) == 21);

// Italian column, placed before Hungarian here although the language list has Hungarian first; a
// column is tied to a language by its Language field, not by its position.
constexpr const char16_t* kDateTimeToolsIt[] = {
    u"nessun periodo di tempo definito ", // 0 kvLng_kvdtpNichtDefiniert
    u"oggi", // 1 kvLng_kvdtpDayThis
    u"domani", // 2 kvLng_kvdtpDayNext
    u"dopodomani", // 3 kvLng_kvdtpDayNextNext
    u"ieri", // 4 kvLng_kvdtpDayBefore
    u"prima di ieri ", // 5 kvLng_kvdtpDayBeforeBefore
    u"questa settimana", // 6 kvLng_kvdtpWeekThis
    u"prossima settimana", // 7 kvLng_kvdtpWeekNext
    u"fra due settimane ", // 8 kvLng_kvdtpWeekNextNext
    u"la settimana scorsa ", // 9 kvLng_kvdtpWeekBefore
    u"due settimane fa", // 10 kvLng_kvdtpWeekBeforeBefore
    u"questo mese", // 11 kvLng_kvdtpMonthThis
    u"il mese prossimo ", // 12 kvLng_kvdtpMonthNext
    u"in due mesi", // 13 kvLng_kvdtpMonthNextNext
    u"il mese scorso ", // 14 kvLng_kvdtpMonthBefore
    u"due mesi fa ", // 15 kvLng_kvdtpMonthBeforeBefore
    u"quest'anno ", // 16 kvLng_kvdtpYearThis
    u"prossimo anno ", // 17 kvLng_kvdtpYearNext
    u"fra due anni ", // 18 kvLng_kvdtpYearNextNext
    u"l'anno scorso ", // 19 kvLng_kvdtpYearBefore
    u"due anni fa", // 20 kvLng_kvdtpYearBeforeBefore
};
// Same full-length check.
static_assert(std::size(kDateTimeToolsIt) == 21);

// Hungarian column, dense and full length like the others.
constexpr const char16_t* kDateTimeToolsHu[] = {
    u"Szabadon választott idõtartam", // 0 kvLng_kvdtpNichtDefiniert
    u"Ma", // 1 kvLng_kvdtpDayThis
    u"Holnap", // 2 kvLng_kvdtpDayNext
    u"Holnap után", // 3 kvLng_kvdtpDayNextNext
    u"Tegnap", // 4 kvLng_kvdtpDayBefore
    u"Tegnap elõtt", // 5 kvLng_kvdtpDayBeforeBefore
    u"Ezen a héten", // 6 kvLng_kvdtpWeekThis
    u"1 hét múlva", // 7 kvLng_kvdtpWeekNext
    u"2 hét múlva", // 8 kvLng_kvdtpWeekNextNext
    u"1 hete", // 9 kvLng_kvdtpWeekBefore
    u"2 hete", // 10 kvLng_kvdtpWeekBeforeBefore
    u"Ebben a hónapban", // 11 kvLng_kvdtpMonthThis
    u"1 hónap múlva", // 12 kvLng_kvdtpMonthNext
    u"2 hónap múlva", // 13 kvLng_kvdtpMonthNextNext
    u"1 hónapja", // 14 kvLng_kvdtpMonthBefore
    u"2 hónapja", // 15 kvLng_kvdtpMonthBeforeBefore
    u"Idén", // 16 kvLng_kvdtpYearThis
    u"Jövõre", // 17 kvLng_kvdtpYearNext
    u"2 év múlva", // 18 kvLng_kvdtpYearNextNext
    u"Tavaly", // 19 kvLng_kvdtpYearBefore
    u"2 éve", // 20 kvLng_kvdtpYearBeforeBefore
};
// Same full-length check.
static_assert(std::size(kDateTimeToolsHu) == 21);

// The fixed order that GetAvailableLanguagesArray returns. kvLtXX and kvLtGr are listed but have
// no column, so their compiled texts are empty and a lookup with the fallback flag set serves them
// a starred text of another language; dropping a language here while its column remains makes the
// constructor raise.
constexpr TkvLanguageType kDateTimeToolsLanguages[] = {kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtHu, kvLtIt, kvLtGr};

// Each entry binds a dense array to its language; the sparse spans are empty because every text is
// given densely.
constexpr TkvLanguageTextColumn kDateTimeToolsColumns[] = {
    {kvLtDe, kDateTimeToolsDe, {}},
    {kvLtEn, kDateTimeToolsEn, {}},
    {kvLtFr, kDateTimeToolsFr, {}},
    {kvLtIt, kDateTimeToolsIt, {}},
    {kvLtHu, kDateTimeToolsHu, {}},
};

// The class name prefixes this table's error messages and "DateTimeTools" is its TypeSubName; the
// spans refer to the arrays above, which have static storage and so outlive the table as required.
constexpr TkvLanguageTableDefinition kDateTimeToolsDefinition{
    "TkvLanguageObjectDateTimeTools", "DateTimeTools", kDateTimeToolsItemNames, kDateTimeToolsLanguages, kDateTimeToolsColumns};

// Ties the name list to the enum: the last enumerator's ordinal plus one must equal the number of
// names, here 21. Only the count is checked, so the order of names and enumerators must be kept in
// step by hand.
static_assert(std::size(kDateTimeToolsItemNames)
              == static_cast<size_t>(TkvLanguageItems_DateTimeTools::kvLng_kvdtpYearBeforeBefore) + 1);

} // namespace

// Passes the definition on; the base constructor validates it and raises on a column language
// outside the list or a text index outside the items.
TkvLanguageObjectDateTimeTools::TkvLanguageObjectDateTimeTools() : TkvLanguageTypedObject(kDateTimeToolsDefinition) {}

TkvLanguageObjectDateTimeTools& kvLanguageDataDateTimeTools::kvLanguageObject()
{
    // Function-local static: constructed on the first call, with thread-safe initialization as
    // C++11 guarantees, and destroyed at program exit.
    static TkvLanguageObjectDateTimeTools lInstance;
    // Every call returns the same object, so overrides and additional source set on it persist
    // between calls.
    return lInstance;
}
