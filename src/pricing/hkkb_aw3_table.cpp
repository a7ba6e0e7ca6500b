/*
 * Serves a fixed table of service positions, and each Tvyn6HkkbAw3Werte object keeps its own
 * editable time per row. Each row has a number, a description, a kind code and three time values
 * kept as text. The lookups read the table directly and parse or join its text on every call. The
 * list fZeitvorgabe starts at each row's default time and is read and written by index or by
 * number. Numbers map to rows through a case-insensitive scan in table order that returns the
 * first match, so writes only reach the first row of a repeated number.
 */
#include "pricing/hkkb_aw3_table.h"

#include "base/conversions.h"
#include "base/string_list.h"

using namespace Qt::StringLiterals;

namespace {

// One row of the table; every column is text as in the printed tables.
struct Aw3Row {
    // Position number, matched case-insensitively by IndexFromPosNr; it is not unique in the
    // table, since 19.620 appears on two rows.
    const char16_t* PosNr;
    const char16_t* Bezeichnung;
    // Kind code: IsBeratung looks for a B and IsWerkstatt for a W anywhere in it, so B/R counts as
    // Beratung and a plain R as neither.
    const char16_t* Kind;
    // The three times stay text here; Aw3Von, Aw3Vorgabe and Aw3Bis parse them on each call, and
    // Aw3Wertebereich joins them exactly as written.
    const char16_t* Aw3Von;
    // This middle value is the default that Clear writes into each row's stored time and that
    // ZeitvorgabeIsOriginal compares against.
    const char16_t* Aw3Vorgabe;
    const char16_t* Aw3Bis;
};

// Row order defines the index every method takes and the slot in fZeitvorgabe. Inserting or
// removing a row shifts the index of every later row, and with it which stored time belongs to
// which position.
constexpr Aw3Row kRows[] = {
    {u"11.120", u"Anamnese, Sehtest und Vorprüfung", u"B/R", u"1.5", u"1.7", u"2.0"},
    {u"11.212", u"Monokulare Refraktion Ferne, Variante 12", u"R", u"2.5", u"2.8", u"3.4"},
    {u"11.222", u"Monokulare Refraktion Ferne, Variante 22", u"R", u"3.0", u"3.4", u"4.1"},
    {u"11.232", u"Monokulare Refraktion Ferne, Variante 32", u"R", u"3.6", u"4.0", u"4.8"},
    {u"11.242", u"Monokulare Refraktion Ferne, Variante 42", u"R", u"4.2", u"4.7", u"5.6"},
    {u"11.312", u"Binokularer Abgleich Ferne, Variante 12", u"R", u"1.5", u"1.7", u"2.0"},
    {u"11.322", u"Binokularer Abgleich Ferne, Variante 22", u"R", u"2.5", u"2.8", u"3.4"},
    {u"11.332", u"Binokularer Abgleich Ferne, Variante 32", u"R", u"3.0", u"3.4", u"4.1"},
    {u"11.342", u"Binokularer Abgleich Ferne, Variante 42", u"R", u"3.6", u"4.0", u"4.8"},
    {u"11.413", u"Nahrefraktion, Variante 13", u"R", u"4.2", u"4.7", u"5.6"},
    {u"11.423", u"Nahrefraktion, Variante 23", u"R", u"1.5", u"1.7", u"2.0"},
    {u"11.433", u"Nahrefraktion, Variante 33", u"R", u"2.5", u"2.8", u"3.4"},
    {u"11.443", u"Nahrefraktion, Variante 43", u"R", u"3.0", u"3.4", u"4.1"},
    {u"11.513", u"Binokulare Prüfung, Variante 13", u"R", u"3.6", u"4.0", u"4.8"},
    {u"11.523", u"Binokulare Prüfung, Variante 23", u"R", u"4.2", u"4.7", u"5.6"},
    {u"11.533", u"Binokulare Prüfung, Variante 33", u"R", u"1.5", u"1.7", u"2.0"},
    {u"11.543", u"Binokulare Prüfung, Variante 43", u"R", u"2.5", u"2.8", u"3.4"},
    {u"11.553", u"Binokulare Prüfung, Variante 53", u"R", u"3.0", u"3.4", u"4.1"},
    {u"11.563", u"Binokulare Prüfung, Variante 63", u"R", u"3.6", u"4.0", u"4.8"},
    {u"11.612", u"Prüfung Phorie/Fixationsdisparität, Variante 12", u"R", u"4.2", u"4.7", u"5.6"},
    {u"11.622", u"Prüfung Phorie/Fixationsdisparität, Variante 22", u"R", u"1.5", u"1.7", u"2.0"},
    {u"11.682", u"Prüfung Phorie/Fixationsdisparität, Variante 82", u"R", u"2.5", u"2.8", u"3.4"},
    {u"11.802", u"Zusatzprüfung, Variante 02", u"R", u"3.0", u"3.4", u"4.1"},
    {u"11.804", u"Zusatzprüfung, Variante 04", u"R", u"3.6", u"4.0", u"4.8"},
    {u"11.807", u"Zusatzprüfung, Variante 07", u"R", u"4.2", u"4.7", u"5.6"},
    {u"11.809", u"Zusatzprüfung, Variante 09", u"R", u"1.5", u"1.7", u"2.0"},
    {u"11.812", u"Zusatzprüfung, Variante 12", u"R", u"2.5", u"2.8", u"3.4"},
    {u"11.814", u"Zusatzprüfung, Variante 14", u"R", u"3.0", u"3.4", u"4.1"},
    {u"11.817", u"Zusatzprüfung, Variante 17", u"R", u"3.6", u"4.0", u"4.8"},
    {u"11.819", u"Zusatzprüfung, Variante 19", u"R", u"4.2", u"4.7", u"5.6"},
    {u"11.822", u"Zusatzprüfung, Variante 22", u"R", u"1.5", u"1.7", u"2.0"},
    {u"11.824", u"Zusatzprüfung, Variante 24", u"R", u"2.5", u"2.8", u"3.4"},
    {u"11.827", u"Zusatzprüfung, Variante 27", u"R", u"3.0", u"3.4", u"4.1"},
    {u"11.829", u"Zusatzprüfung, Variante 29", u"R", u"3.6", u"4.0", u"4.8"},
    {u"12.110", u"Fassungsberatung, Brillenfassung einfach", u"B", u"2.7", u"3.0", u"3.6"},
    {u"12.120", u"Fassungsberatung, Brillenfassung mittel", u"B", u"4.0", u"4.5", u"5.4"},
    {u"12.130", u"Fassungsberatung, Brillenfassung gehoben", u"B", u"5.4", u"6.0", u"7.2"},
    {u"12.140", u"Fassungsberatung, Brillenfassung Sonderanfertigung", u"B", u"7.2", u"8.0", u"9.6"},
    {u"12.150", u"Fassungsberatung, Sportbrille / Schutzbrille", u"B", u"4.5", u"5.0", u"6.0"},
    {u"13.001", u"Auftragsbearbeitung und Endanpassung, Metallfassung", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.002", u"Montage und Qualitätskontrolle, Metallfassung", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.011", u"Auftragsbearbeitung und Endanpassung, Kunststofffassung", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.012", u"Montage und Qualitätskontrolle, Kunststofffassung", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.021", u"Auftragsbearbeitung und Endanpassung, Nylorfassung", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.022", u"Montage und Qualitätskontrolle, Nylorfassung", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.031", u"Auftragsbearbeitung und Endanpassung, Bohrbrille", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.032", u"Montage und Qualitätskontrolle, Bohrbrille", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.101", u"Auftragsbearbeitung und Endanpassung, Kinderfassung Metall", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.102", u"Montage und Qualitätskontrolle, Kinderfassung Metall", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.111", u"Auftragsbearbeitung und Endanpassung, Kinderfassung Kunststoff", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.112", u"Montage und Qualitätskontrolle, Kinderfassung Kunststoff", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.201", u"Auftragsbearbeitung und Endanpassung, Glasersatz Metallfassung", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.202", u"Montage und Qualitätskontrolle, Glasersatz Metallfassung", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.211", u"Auftragsbearbeitung und Endanpassung, Glasersatz Kunststofffassung", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.212", u"Montage und Qualitätskontrolle, Glasersatz Kunststofffassung", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.221", u"Auftragsbearbeitung und Endanpassung, Glasersatz Nylorfassung", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.222", u"Montage und Qualitätskontrolle, Glasersatz Nylorfassung", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.231", u"Auftragsbearbeitung und Endanpassung, Glasersatz Bohrbrille", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.232", u"Montage und Qualitätskontrolle, Glasersatz Bohrbrille", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.251", u"Auftragsbearbeitung und Endanpassung, Glasersatz Kinderfassung", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.252", u"Montage und Qualitätskontrolle, Glasersatz Kinderfassung", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.261", u"Auftragsbearbeitung und Endanpassung, Glasersatz Sportbrille", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.262", u"Montage und Qualitätskontrolle, Glasersatz Sportbrille", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.271", u"Auftragsbearbeitung und Endanpassung, Glasersatz Lesebrille", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.272", u"Montage und Qualitätskontrolle, Glasersatz Lesebrille", u"W", u"2.7", u"3.0", u"3.6"},
    {u"13.281", u"Auftragsbearbeitung und Endanpassung, Glasersatz Sonderfassung", u"B", u"1.8", u"2.0", u"2.4"},
    {u"13.282", u"Montage und Qualitätskontrolle, Glasersatz Sonderfassung", u"W", u"2.7", u"3.0", u"3.6"},
    {u"14.110", u"Sphärisch, Gruppe 0 - 2, Grundversorgung, Einstärken, Silikat", u"B", u"1.0", u"1.1", u"1.3"},
    {u"14.111", u"Sphärisch, Gruppe 3 - 5, Grundversorgung, Einstärken, Silikat", u"B", u"1.8", u"2.0", u"2.4"},
    {u"14.115", u"Torisch, Gruppe 0 - 2, Grundversorgung, Einstärken, Silikat", u"B", u"1.1", u"1.2", u"1.4"},
    {u"14.116", u"Torisch, Gruppe 3 - 5, Grundversorgung, Einstärken, Silikat", u"B", u"2.0", u"2.2", u"2.6"},
    {u"14.160", u"Sphärisch, Gruppe 0 - 2, Grundversorgung, Einstärken, Kunststoff", u"B", u"1.6", u"1.8", u"2.2"},
    {u"14.161", u"Sphärisch, Gruppe 3 - 5, Grundversorgung, Einstärken, Kunststoff", u"B", u"2.7", u"3.0", u"3.6"},
    {u"14.165", u"Torisch, Gruppe 0 - 2, Grundversorgung, Einstärken, Kunststoff", u"B", u"1.7", u"1.9", u"2.3"},
    {u"14.166", u"Torisch, Gruppe 3 - 5, Grundversorgung, Einstärken, Kunststoff", u"B", u"2.9", u"3.2", u"3.8"},
    {u"14.170", u"Sphärisch, Gruppe 0 - 2, Grundversorgung, Einstärken, asphärische Glasgeometrie", u"B", u"2.0", u"2.2", u"2.6"},
    {u"14.171", u"Sphärisch, Gruppe 3 - 5, Grundversorgung, Einstärken, asphärische Glasgeometrie", u"B", u"3.4", u"3.8", u"4.6"},
    {u"14.175", u"Torisch, Gruppe 0 - 2, Grundversorgung, Einstärken, asphärische Glasgeometrie", u"B", u"2.2", u"2.5", u"3.0"},
    {u"14.176", u"Torisch, Gruppe 3 - 5, Grundversorgung, Einstärken, asphärische Glasgeometrie", u"B", u"3.6", u"4.0", u"4.8"},
    {u"14.210", u"Sphärisch, Gruppe 0 - 2, Grundversorgung, Bifokal, Silikat", u"B", u"2.4", u"2.7", u"3.3"},
    {u"14.211", u"Sphärisch, Gruppe 3 - 5, Grundversorgung, Bifokal, Silikat", u"B", u"3.6", u"4.0", u"4.8"},
    {u"14.215", u"Torisch, Gruppe 0 - 2, Grundversorgung, Bifokal, Silikat", u"B", u"2.8", u"3.1", u"3.7"},
    {u"14.216", u"Torisch, Gruppe 3 - 5, Grundversorgung, Bifokal, Silikat", u"B", u"5.0", u"5.6", u"6.7"},
    {u"14.260", u"Sphärisch, Gruppe 0 - 2, Grundversorgung, Bifokal, Kunststoff", u"B", u"2.8", u"3.1", u"3.7"},
    {u"14.261", u"Sphärisch, Gruppe 3 - 5, Grundversorgung, Bifokal, Kunststoff", u"B", u"4.0", u"4.4", u"5.3"},
    {u"14.265", u"Torisch, Gruppe 0 - 2, Grundversorgung, Bifokal, Kunststoff", u"B", u"3.1", u"3.5", u"4.2"},
    {u"14.266", u"Torisch, Gruppe 3 - 5, Grundversorgung, Bifokal, Kunststoff", u"B", u"5.4", u"6.0", u"7.2"},
    {u"14.270", u"Sphärisch, Gruppe 0 - 2, Grundversorgung, Bifokal, asphärische Glasgeometrie", u"B", u"3.9", u"4.3", u"5.2"},
    {u"14.271", u"Sphärisch, Gruppe 3 - 5, Grundversorgung, Bifokal, asphärische Glasgeometrie", u"B", u"5.4", u"6.0", u"7.2"},
    {u"14.275", u"Torisch, Gruppe 0 - 2, Grundversorgung, Bifokal, asphärische Glasgeometrie", u"B", u"4.3", u"4.8", u"5.8"},
    {u"14.276", u"Torisch, Gruppe 3 - 5, Grundversorgung, Bifokal, asphärische Glasgeometrie", u"B", u"6.1", u"6.8", u"8.2"},
    {u"14.560", u"Sphärisch, Gruppe 0 - 2, Regelversorgung, Einstärken, Kunststoff", u"B", u"3.6", u"4.0", u"4.8"},
    {u"14.561", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Einstärken, Kunststoff", u"B", u"5.3", u"5.9", u"7.1"},
    {u"14.565", u"Torisch, Gruppe 0 - 2, Regelversorgung, Einstärken, Kunststoff", u"B", u"3.9", u"4.4", u"5.3"},
    {u"14.566", u"Torisch, Gruppe 3 - 5, Regelversorgung, Einstärken, Kunststoff", u"B", u"5.8", u"6.5", u"7.8"},
    {u"14.570", u"Sphärisch, Gruppe 0 - 2, Regelversorgung, Einstärken, asphärische Glasgeometrie", u"B", u"5.4", u"6.0", u"7.2"},
    {u"14.571", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Einstärken, asphärische Glasgeometrie", u"B", u"8.0", u"8.9", u"10.7"},
    {u"14.575", u"Torisch, Gruppe 0 - 2, Regelversorgung, Einstärken, asphärische Glasgeometrie", u"B", u"5.9", u"6.6", u"7.9"},
    {u"14.576", u"Torisch, Gruppe 3 - 5, Regelversorgung, Einstärken, asphärische Glasgeometrie", u"B", u"8.5", u"9.5", u"11.4"},
    {u"14.660", u"Sphärisch, Gruppe 0 - 2, Regelversorgung, Bifokal, Kunststoff", u"B", u"5.8", u"6.5", u"7.8"},
    {u"14.661", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Bifokal, Kunststoff", u"B", u"7.6", u"8.5", u"10.2"},
    {u"14.665", u"Torisch, Gruppe 0 - 2, Regelversorgung, Bifokal, Kunststoff", u"B", u"6.6", u"7.3", u"8.8"},
    {u"14.666", u"Torisch, Gruppe 3 - 5, Regelversorgung, Bifokal, Kunststoff", u"B", u"8.4", u"9.3", u"11.2"},
    {u"14.670", u"Sphärisch, Gruppe 0 - 2, Regelversorgung, Bifokal, asphärische Glasgeometrie", u"B", u"7.6", u"8.5", u"10.2"},
    {u"14.671", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Bifokal, asphärische Glasgeometrie", u"B", u"9.5", u"10.5", u"12.6"},
    {u"14.675", u"Torisch, Gruppe 0 - 2, Regelversorgung, Bifokal, asphärische Glasgeometrie", u"B", u"8.3", u"9.3", u"11.2"},
    {u"14.676", u"Torisch, Gruppe 3 - 5, Regelversorgung, Bifokal, asphärische Glasgeometrie", u"B", u"10.2", u"11.3", u"13.6"},
    {u"14.760", u"Sphärisch, Gruppe 0 - 2, Regelversorgung, Trifokal und Gleitsicht, Kunststoff", u"B", u"7.4", u"8.2", u"9.8"},
    {u"14.761", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Trifokal und Gleitsicht, Kunststoff", u"B", u"9.7", u"10.8", u"13.0"},
    {u"14.765", u"Torisch, Gruppe 0 - 2, Regelversorgung, Trifokal und Gleitsicht, Kunststoff", u"B", u"8.1", u"9.0", u"10.8"},
    {u"14.766", u"Torisch, Gruppe 3 - 5, Regelversorgung, Trifokal und Gleitsicht, Kunststoff", u"B", u"10.4", u"11.6", u"13.9"},
    {u"14.770", u"Sphärisch, Gruppe 0 - 2, Regelversorgung, Trifokal und Gleitsicht, asphärische Glasgeometrie", u"B", u"9.2", u"10.2", u"12.2"},
    {u"14.771", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Trifokal und Gleitsicht, asphärische Glasgeometrie", u"B", u"11.7", u"13.0", u"15.6"},
    {u"14.775", u"Torisch, Gruppe 0 - 2, Regelversorgung, Trifokal und Gleitsicht, asphärische Glasgeometrie", u"B", u"9.9", u"11.0", u"13.2"},
    {u"14.776", u"Torisch, Gruppe 3 - 5, Regelversorgung, Trifokal und Gleitsicht, asphärische Glasgeometrie", u"B", u"12.4", u"13.8", u"16.6"},
    {u"14.931", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Lentikular Einstärken, Standardgeometrie", u"B", u"5.3", u"5.9", u"7.0"},
    {u"14.936", u"Torisch, Gruppe 3 - 5, Regelversorgung, Lentikular Einstärken, Standardgeometrie", u"B", u"5.8", u"6.5", u"7.8"},
    {u"14.941", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Lentikular Einstärken, asphärische Glasgeometrie", u"B", u"8.0", u"8.9", u"10.6"},
    {u"14.946", u"Torisch, Gruppe 3 - 5, Regelversorgung, Lentikular Einstärken, asphärische Glasgeometrie", u"B", u"8.6", u"9.5", u"11.3"},
    {u"14.971", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Lentikular Mehrstärken, Standardgeometrie", u"B", u"7.6", u"8.5", u"10.2"},
    {u"14.976", u"Torisch, Gruppe 3 - 5, Regelversorgung, Lentikular Mehrstärken, Standardgeometrie", u"B", u"8.3", u"9.3", u"11.1"},
    {u"14.981", u"Sphärisch, Gruppe 3 - 5, Regelversorgung, Lentikular Mehrstärken, asphärische Glasgeometrie", u"B", u"9.4", u"10.5", u"12.5"},
    {u"14.986", u"Torisch, Gruppe 3 - 5, Regelversorgung, Lentikular Mehrstärken, asphärische Glasgeometrie", u"B", u"10.1", u"11.3", u"13.5"},
    {u"15.001", u"Zentrierdaten und Auftragsbearbeitung, Planglas", u"B", u"1.1", u"1.3", u"1.5"},
    {u"15.002", u"Werkstattarbeit, Planglas", u"W", u"1.3", u"1.4", u"1.7"},
    {u"15.011", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Standardglas, Gruppe 1", u"B", u"1.5", u"1.7", u"2.0"},
    {u"15.012", u"Werkstattarbeit, Einstärken, Standardglas, Gruppe 1", u"W", u"2.3", u"2.6", u"3.1"},
    {u"15.015", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Standardglas, Gruppe 2", u"B", u"1.5", u"1.7", u"2.0"},
    {u"15.016", u"Werkstattarbeit, Einstärken, Standardglas, Gruppe 2", u"W", u"2.5", u"2.8", u"3.4"},
    {u"15.021", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Standardglas, Gruppe 3", u"B", u"1.5", u"1.7", u"2.0"},
    {u"15.022", u"Werkstattarbeit, Einstärken, Standardglas, Gruppe 3", u"W", u"3.0", u"3.3", u"4.0"},
    {u"15.025", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Standardglas, Gruppe 4", u"B", u"1.5", u"1.7", u"2.0"},
    {u"15.026", u"Werkstattarbeit, Einstärken, Standardglas, Gruppe 4", u"W", u"3.5", u"3.9", u"4.6"},
    {u"15.031", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Standardglas, Gruppe 5", u"B", u"1.5", u"1.7", u"2.0"},
    {u"15.032", u"Werkstattarbeit, Einstärken, Standardglas, Gruppe 5", u"W", u"4.0", u"4.5", u"5.5"},
    {u"15.051", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Standardglas, Gruppe 1", u"B", u"1.6", u"1.8", u"2.1"},
    {u"15.052", u"Werkstattarbeit, Mehrstärken, Standardglas, Gruppe 1", u"W", u"5.4", u"5.9", u"7.2"},
    {u"15.055", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Standardglas, Gruppe 2", u"B", u"1.6", u"1.8", u"2.1"},
    {u"15.056", u"Werkstattarbeit, Mehrstärken, Standardglas, Gruppe 2", u"W", u"5.5", u"6.2", u"7.4"},
    {u"15.061", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Standardglas, Gruppe 3", u"B", u"1.6", u"1.8", u"2.1"},
    {u"15.062", u"Werkstattarbeit, Mehrstärken, Standardglas, Gruppe 3", u"W", u"6.0", u"6.7", u"8.0"},
    {u"15.065", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Standardglas, Gruppe 4", u"B", u"1.6", u"1.8", u"2.1"},
    {u"15.066", u"Werkstattarbeit, Mehrstärken, Standardglas, Gruppe 4", u"W", u"6.5", u"7.3", u"8.8"},
    {u"15.071", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Standardglas, Gruppe 5", u"B", u"1.6", u"1.8", u"2.1"},
    {u"15.072", u"Werkstattarbeit, Mehrstärken, Standardglas, Gruppe 5", u"W", u"7.0", u"7.9", u"9.5"},
    {u"15.101", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Markenglas, Gruppe 1", u"B", u"2.2", u"2.5", u"3.0"},
    {u"15.102", u"Werkstattarbeit, Einstärken, Markenglas, Gruppe 1", u"W", u"2.8", u"3.1", u"3.8"},
    {u"15.104", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Markenglas, Gruppe 2", u"B", u"2.2", u"2.5", u"3.0"},
    {u"15.105", u"Werkstattarbeit, Einstärken, Markenglas, Gruppe 2", u"W", u"3.0", u"3.4", u"4.1"},
    {u"15.107", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Markenglas, Gruppe 3", u"B", u"2.2", u"2.5", u"3.0"},
    {u"15.108", u"Werkstattarbeit, Einstärken, Markenglas, Gruppe 3", u"W", u"3.6", u"4.0", u"4.8"},
    {u"15.111", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Markenglas, Gruppe 4", u"B", u"2.2", u"2.5", u"3.0"},
    {u"15.112", u"Werkstattarbeit, Einstärken, Markenglas, Gruppe 4", u"W", u"4.2", u"4.7", u"5.6"},
    {u"15.114", u"Zentrierdaten und Auftragsbearbeitung, Einstärken, Markenglas, Gruppe 5", u"B", u"2.2", u"2.5", u"3.0"},
    {u"15.115", u"Werkstattarbeit, Einstärken, Markenglas, Gruppe 5", u"W", u"4.9", u"5.5", u"6.7"},
    {u"15.201", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Markenglas, Gruppe 1", u"B", u"2.4", u"2.7", u"3.2"},
    {u"15.202", u"Werkstattarbeit, Mehrstärken, Markenglas, Gruppe 1", u"W", u"6.5", u"7.2", u"8.7"},
    {u"15.204", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Markenglas, Gruppe 2", u"B", u"2.4", u"2.7", u"3.2"},
    {u"15.205", u"Werkstattarbeit, Mehrstärken, Markenglas, Gruppe 2", u"W", u"6.7", u"7.5", u"9.0"},
    {u"15.207", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Markenglas, Gruppe 3", u"B", u"2.4", u"2.7", u"3.2"},
    {u"15.208", u"Werkstattarbeit, Mehrstärken, Markenglas, Gruppe 3", u"W", u"7.3", u"8.1", u"9.7"},
    {u"15.211", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Markenglas, Gruppe 4", u"B", u"2.4", u"2.7", u"3.2"},
    {u"15.212", u"Werkstattarbeit, Mehrstärken, Markenglas, Gruppe 4", u"W", u"7.9", u"8.8", u"10.6"},
    {u"15.214", u"Zentrierdaten und Auftragsbearbeitung, Mehrstärken, Markenglas, Gruppe 5", u"B", u"2.4", u"2.7", u"3.2"},
    {u"15.215", u"Werkstattarbeit, Mehrstärken, Markenglas, Gruppe 5", u"W", u"8.5", u"9.6", u"11.5"},
    {u"15.301", u"Umarbeiten eines Paares maschinell, Beratung, Gruppe 1", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.302", u"Umarbeiten eines Paares maschinell, Werkstatt, Gruppe 1", u"W", u"2.7", u"3.1", u"3.7"},
    {u"15.304", u"Umarbeiten eines Paares maschinell, Beratung, Gruppe 2", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.305", u"Umarbeiten eines Paares maschinell, Werkstatt, Gruppe 2", u"W", u"3.4", u"3.8", u"4.4"},
    {u"15.307", u"Umarbeiten eines Paares maschinell, Beratung, Gruppe 3", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.308", u"Umarbeiten eines Paares maschinell, Werkstatt, Gruppe 3", u"W", u"3.8", u"4.4", u"5.1"},
    {u"15.311", u"Umarbeiten eines Paares maschinell, Beratung, Gruppe 4", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.312", u"Umarbeiten eines Paares maschinell, Werkstatt, Gruppe 4", u"W", u"5.2", u"5.8", u"6.7"},
    {u"15.314", u"Umarbeiten eines Paares maschinell, Beratung, Gruppe 5", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.315", u"Umarbeiten eines Paares maschinell, Werkstatt, Gruppe 5", u"W", u"6.8", u"7.6", u"8.8"},
    {u"15.541", u"Umarbeiten eines Paares von Hand, Beratung, Gruppe 1", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.542", u"Umarbeiten eines Paares von Hand, Werkstatt, Gruppe 1", u"W", u"6.5", u"7.2", u"8.2"},
    {u"15.544", u"Umarbeiten eines Paares von Hand, Beratung, Gruppe 2", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.545", u"Umarbeiten eines Paares von Hand, Werkstatt, Gruppe 2", u"W", u"8.1", u"9.2", u"10.6"},
    {u"15.547", u"Umarbeiten eines Paares von Hand, Beratung, Gruppe 3", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.548", u"Umarbeiten eines Paares von Hand, Werkstatt, Gruppe 3", u"W", u"10.1", u"11.2", u"13.0"},
    {u"15.551", u"Umarbeiten eines Paares von Hand, Beratung, Gruppe 4", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.552", u"Umarbeiten eines Paares von Hand, Werkstatt, Gruppe 4", u"W", u"11.9", u"13.2", u"15.1"},
    {u"15.554", u"Umarbeiten eines Paares von Hand, Beratung, Gruppe 5", u"B", u"3.8", u"4.3", u"4.8"},
    {u"15.555", u"Umarbeiten eines Paares von Hand, Werkstatt, Gruppe 5", u"W", u"14.0", u"15.5", u"17.3"},
    {u"16.010", u"Beratung Zusatzleistung, Filtertönung", u"B", u"0.7", u"0.8", u"1.0"},
    {u"16.015", u"Beratung Zusatzleistung, UV-Schutz", u"B", u"0.7", u"0.8", u"1.0"},
    {u"16.020", u"Beratung Zusatzleistung, Hartschicht", u"B", u"1.3", u"1.5", u"1.8"},
    {u"16.031", u"Beratung Zusatzleistung, Einfachentspiegelung", u"B", u"0.7", u"0.8", u"1.0"},
    {u"16.032", u"Beratung Zusatzleistung, Mehrfachentspiegelung", u"B", u"1.0", u"1.1", u"1.3"},
    {u"16.033", u"Beratung Zusatzleistung, Superentspiegelung", u"B", u"1.4", u"1.6", u"1.9"},
    {u"16.038", u"Beratung Zusatzleistung, Cleanbeschichtung", u"B", u"0.7", u"0.8", u"1.0"},
    {u"16.040", u"Beratung Zusatzleistung, Verspiegelung oder Farbe", u"B", u"1.1", u"1.2", u"1.4"},
    {u"16.045", u"Beratung Zusatzleistung, Verlaufsfärbung", u"B", u"1.6", u"1.8", u"2.1"},
    {u"16.050", u"Beratung Zusatzleistung, phototrope Gläser", u"B", u"1.8", u"2.0", u"2.3"},
    {u"16.110", u"Beratung Zusatzleistung, Prisma", u"B", u"1.2", u"1.3", u"0.1"},
    {u"16.120", u"Beratung Zusatzleistung, höherer Zylinder", u"B", u"0.9", u"1.0", u"1.2"},
    {u"16.130", u"Beratung Zusatzleistung, Dezentration oder größerer Durchmesser", u"B", u"0.6", u"0.7", u"0.8"},
    {u"16.135", u"Beratung Zusatzleistung, kleinerer oder optimierter Durchmesser", u"B", u"1.5", u"1.7", u"2.0"},
    {u"16.140", u"Beratung Zusatzleistung, abweichende Dicke", u"B", u"0.9", u"1.0", u"1.2"},
    {u"16.145", u"Beratung Zusatzleistung, abweichende Durchbiegung", u"B", u"1.5", u"1.7", u"2.0"},
    {u"16.150", u"Beratung Zusatzleistung, bitorische Gläser", u"B", u"1.2", u"1.3", u"1.5"},
    {u"16.160", u"Beratung Zusatzleistung, Dickenreduzierung", u"B", u"2.9", u"3.3", u"3.8"},
    {u"16.215", u"Beratung Zusatzleistung, prismatischer Höhenausgleich", u"B", u"1.8", u"2.0", u"2.7"},
    {u"16.225", u"Beratung Zusatzleistung, Unterschied Zylinder Ferne/Nähe", u"B", u"2.4", u"2.7", u"3.1"},
    {u"16.246", u"Beratung Zusatzleistung, abweichende Addition", u"B", u"1.2", u"1.3", u"1.5"},
    {u"16.650", u"Werkstatt, Kleinteile", u"W", u"2.4", u"2.7", u"3.1"},
    {u"17.010", u"Werkstatt, Prisma Stufe 1", u"W", u"1.5", u"1.7", u"2.0"},
    {u"17.011", u"Werkstatt, Prisma Stufe 2", u"W", u"2.1", u"2.3", u"2.7"},
    {u"17.012", u"Werkstatt, Prisma Stufe 3", u"W", u"3.6", u"4.0", u"4.6"},
    {u"17.013", u"Werkstatt, Prisma Stufe 4 und 5", u"W", u"5.1", u"5.7", u"6.6"},
    {u"17.014", u"Werkstatt, Prisma Stufe 6", u"W", u"6.5", u"7.3", u"8.4"},
    {u"17.020", u"Werkstatt, höherer Zylinder Stufe 1", u"W", u"1.5", u"1.7", u"2.0"},
    {u"17.021", u"Werkstatt, höherer Zylinder Stufe 2", u"W", u"2.9", u"3.3", u"3.8"},
    {u"17.022", u"Werkstatt, höherer Zylinder Stufe 3", u"W", u"4.5", u"5.0", u"5.8"},
    {u"18.060", u"Dokumentation", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.100", u"Ersatzteilbeschaffung", u"W", u"1.0", u"1.2", u"1.5"},
    {u"18.710", u"Benachrichtigung des Kunden", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.810", u"Übergabe der Brille", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.830", u"Übergabe mit Handhabungshinweisen", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.835", u"Übergabe mit Trageeinweisung", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.910", u"Abrechnung", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.911", u"Abrechnung mit Kostenträger", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.920", u"Kostenvoranschlag", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.921", u"Kostenvoranschlag mit Kostenträger", u"B", u"1.0", u"1.2", u"1.5"},
    {u"18.999", u"sonstige Verwaltung", u"B", u"1.0", u"1.2", u"1.5"},
    {u"19.111", u"Reparatur, Zerlegen der Brille", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.112", u"Reparatur, Zerlegen mit Glasausbau", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.113", u"Reparatur, Zerlegen Bohrbrille", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.116", u"Reparatur, Kleben einfach", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.117", u"Reparatur, Kleben mit Verstärkung", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.118", u"Reparatur, Kleben Kunststoffteil", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.210", u"Reparatur, Löten einfach", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.230", u"Reparatur, Löten mit Verstärkung", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.240", u"Reparatur, Löten Scharnier", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.250", u"Reparatur, Löten Steg", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.260", u"Reparatur, Löten Bügel", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.270", u"Reparatur, Löten Titan", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.280", u"Reparatur, Löten Sonderfall", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.410", u"Reparatur, Schraube ersetzen", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.420", u"Reparatur, Schraube ausbohren", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.450", u"Reparatur, Gewinde nachschneiden", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.460", u"Reparatur, Gewinde ersetzen", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.510", u"Reparatur, Hauptteil ersetzen Mittelteil", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.530", u"Reparatur, Hauptteil ersetzen Bügel", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.610", u"Reparatur, Kleinteil ersetzen Pad", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.615", u"Reparatur, Kleinteil ersetzen Padarm", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.620", u"Reparatur, Kleinteil ersetzen Scharnier", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.620", u"Reparatur, Kleinteil ersetzen Scharnierschraube", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.640", u"Reparatur, Kleinteil ersetzen Bügelende", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.645", u"Reparatur, Kleinteil ersetzen Nylorfaden", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.660", u"Reparatur, Kleinteil ersetzen Stegteil", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.665", u"Reparatur, Kleinteil ersetzen Clip", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.670", u"Reparatur, Kleinteil ersetzen Federscharnier", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.680", u"Reparatur, Kleinteil ersetzen Dekorteil", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.690", u"Reparatur, Kleinteil ersetzen sonstiges", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.810", u"Reparatur, Teilmontage einfach", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.812", u"Reparatur, Teilmontage mit Ausrichten", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.814", u"Reparatur, Teilmontage Bohrbrille", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.815", u"Reparatur, Teilmontage Nylor", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.816", u"Reparatur, Teilmontage Sonderfall", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.819", u"Reparatur, Teilmontage sonstiges", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.820", u"Reparatur, Gesamtmontage einfach", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.822", u"Reparatur, Gesamtmontage mit Ausrichten", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.824", u"Reparatur, Gesamtmontage Bohrbrille", u"W", u"3.0", u"3.4", u"4.1"},
    {u"19.825", u"Reparatur, Gesamtmontage Nylor", u"W", u"1.0", u"1.2", u"1.5"},
    {u"19.826", u"Reparatur, Gesamtmontage Sonderfall", u"W", u"2.0", u"2.3", u"2.8"},
    {u"19.829", u"Reparatur, Gesamtmontage sonstiges", u"W", u"3.0", u"3.4", u"4.1"},
};

// Derived from the array itself, so the size of fZeitvorgabe and every loop below follow the table
// length.
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
// Compilation stops if a row is added or removed without this count being changed with it.
static_assert(kRowCount == 268);

// Wraps a table literal in a QString, reading up to its terminating zero; every column getter goes
// through it, so each call builds a new string.
QString Text(const char16_t* aText)
{
    return QString::fromUtf16(aText);
}

} // namespace

// Sizes the stored times to one slot per row before Clear fills them. Clear only indexes and never
// appends, so the size has to be set first.
Tvyn6HkkbAw3Werte::Tvyn6HkkbAw3Werte() : fZeitvorgabe(static_cast<size_t>(kRowCount), 0.0)
{
    // Gives a new object the table defaults rather than the zeros the sizing put in.
    Clear();
}

// Answers the number of table rows, which equals the number of stored times, not how many were
// edited.
int Tvyn6HkkbAw3Werte::Count()
{
    return kRowCount;
}

// Resets every row to its table default and discards any value set through SetZeitvorgabe.
// Afterwards each stored time equals its default exactly.
void Tvyn6HkkbAw3Werte::Clear()
{
    // Each default is parsed from its text here; row 0 (11.120) gets 1.7 and row 34 (12.110) gets
    // 3.0.
    for (int i = 0; i < kRowCount; ++i)
        fZeitvorgabe[static_cast<size_t>(i)] = Aw3Vorgabe(i);
}

// Copies all stored times from aSource. The table itself is shared by all objects, so the stored
// times are the whole state being copied.
void Tvyn6HkkbAw3Werte::assign(const Tvyn6HkkbAw3Werte& aSource)
{
    fZeitvorgabe = aSource.fZeitvorgabe;
}

// Compares aPosNr with each row in order, ignoring case, so its cost grows with the table. The
// first of two equal numbers wins: 19.620 gives the Scharnier row, never the Scharnierschraube
// row.
int Tvyn6HkkbAw3Werte::IndexFromPosNr(const QString& aPosNr)
{
    for (int i = 0; i < kRowCount; ++i)
        if (Text(kRows[i].PosNr).compare(aPosNr, Qt::CaseInsensitive) == 0)
            return i;
    // -1 signals no match, including for an empty number; the number-based getter and setter pass
    // it unchanged to the index versions, whose InRange check decides the outcome.
    return -1;
}

// Like the other column getters, checks the index with InRange first and answers an empty string
// when it fails.
QString Tvyn6HkkbAw3Werte::PosNr(int aIndex)
{
    return InRange(aIndex) ? Text(kRows[aIndex].PosNr) : QString();
}

QString Tvyn6HkkbAw3Werte::Bezeichnung(int aIndex)
{
    // The description is returned as stored; the literals are UTF-16, so umlauts such as in
    // Prüfung come through unchanged.
    return InRange(aIndex) ? Text(kRows[aIndex].Bezeichnung) : QString();
}

QString Tvyn6HkkbAw3Werte::WertstattBeratungKuerzel(int aIndex)
{
    // Returns the raw code, such as B, W, R or B/R, which the two tests below search for letters.
    return InRange(aIndex) ? Text(kRows[aIndex].Kind) : QString();
}

// True when the code holds a B in either case and at any position, for example B/R on 11.120. An
// index failing InRange gives an empty code and so false.
bool Tvyn6HkkbAw3Werte::IsBeratung(int aIndex)
{
    return WertstattBeratungKuerzel(aIndex).contains(u'B', Qt::CaseInsensitive);
}

// A test independent of IsBeratung: a row coded R, such as 11.212, is false for both, and each
// table row is true for at most one of them.
bool Tvyn6HkkbAw3Werte::IsWerkstatt(int aIndex)
{
    return WertstattBeratungKuerzel(aIndex).contains(u'W', Qt::CaseInsensitive);
}

double Tvyn6HkkbAw3Werte::Aw3Von(int aIndex)
{
    // Parses the lower bound from its text on every call; an index failing InRange gives 0.
    return InRange(aIndex) ? StrToFloatAnySeparator(Text(kRows[aIndex].Aw3Von)) : 0;
}

double Tvyn6HkkbAw3Werte::Aw3Vorgabe(int aIndex)
{
    // The default time used by Clear and ZeitvorgabeIsOriginal; for 18.060 it parses 1.2.
    return InRange(aIndex) ? StrToFloatAnySeparator(Text(kRows[aIndex].Aw3Vorgabe)) : 0;
}

double Tvyn6HkkbAw3Werte::Aw3Bis(int aIndex)
{
    // The upper bound, parsed the same way and with the same 0 for an index failing InRange.
    return InRange(aIndex) ? StrToFloatAnySeparator(Text(kRows[aIndex].Aw3Bis)) : 0;
}

QString Tvyn6HkkbAw3Werte::Aw3Wertebereich(int aIndex)
{
    // An index failing InRange gives an empty text rather than a range of zeros.
    if (!InRange(aIndex))
        return QString();
    // Joins the three texts without parsing, so they appear exactly as written: row 0 gives 1.5 -
    // 1.7 - 2.0.
    return Text(kRows[aIndex].Aw3Von) + u" - "_s + Text(kRows[aIndex].Aw3Vorgabe) + u" - "_s
           + Text(kRows[aIndex].Aw3Bis);
}

double Tvyn6HkkbAw3Werte::GetZeitvorgabe(const QString& aPosNr) const
{
    // An unknown number reaches GetZeitvorgabeFromIndex as -1.
    return GetZeitvorgabeFromIndex(IndexFromPosNr(aPosNr));
}

void Tvyn6HkkbAw3Werte::SetZeitvorgabe(const QString& aPosNr, double aValue)
{
    // The first match is always the editable row of its number, so a write by an existing number
    // is never dropped; an unknown number passes -1 on.
    SetZeitvorgabeFromIndex(IndexFromPosNr(aPosNr), aValue);
}

double Tvyn6HkkbAw3Werte::GetZeitvorgabeFromIndex(int aIndex) const
{
    // Answers the stored time, which differs from the table default once SetZeitvorgabe changed
    // it, and 0 for an index failing InRange.
    return InRange(aIndex) ? fZeitvorgabe[static_cast<size_t>(aIndex)] : 0;
}

// With 19.620 on two rows, the second row fails this test, so it keeps the 2.3 that Clear gave it.
bool Tvyn6HkkbAw3Werte::ZeitvorgabeIsEditierbar(int aIndex)
{
    // Times are stored by number: only the first row of a number can keep one.
    return InRange(aIndex) && IndexFromPosNr(PosNr(aIndex)) == aIndex;
}

void Tvyn6HkkbAw3Werte::SetZeitvorgabeFromIndex(int aIndex, double aValue)
{
    // Writes to an index failing InRange, or to the later row of a repeated number, are dropped
    // without any error.
    if (ZeitvorgabeIsEditierbar(aIndex))
        fZeitvorgabe[static_cast<size_t>(aIndex)] = aValue;
}

QString Tvyn6HkkbAw3Werte::ZeitvorgabeStr(int aIndex) const
{
    // Formats the stored time with FloatToDecimalText, so the same index rules as
    // GetZeitvorgabeFromIndex apply.
    return FloatToDecimalText(2, false, false, GetZeitvorgabeFromIndex(aIndex));
}

bool Tvyn6HkkbAw3Werte::ZeitvorgabeIsOriginal(int aIndex) const
{
    // For an index failing InRange, both sides are 0 and the difference is 0. After SetZeitvorgabe
    // on 12.110 with 3.5, the difference doubZero receives is 3.5 - 3.0 = 0.5.
    return doubZero(GetZeitvorgabeFromIndex(aIndex) - Aw3Vorgabe(aIndex));
}

// Lists every position number in table order, so a list index equals the row index the other
// methods take, and 19.620 appears twice.
void Tvyn6HkkbAw3Werte::Aw3PosToStrings(TStringList& aStrings)
{
    // The guard holds aStrings from here until the function returns and is released when it leaves
    // scope.
    StringListUpdateGuard guard(aStrings);
    // Clearing first makes the result replace any earlier content instead of extending it.
    aStrings.Clear();
    // Goes through PosNr, so each entry is the number text exactly as stored in the table.
    for (int i = 0; i < kRowCount; ++i)
        aStrings.Add(PosNr(i));
}
