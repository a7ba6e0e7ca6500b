#include "base/texts/language_data_standard.h"

#include <iterator>

namespace {

constexpr const char* kStandardItemNames[] = {
    "kvLng_BtnJa", // 0
    "kvLng_BtnNein", // 1
    "kvLng_BtnOK", // 2
    "kvLng_BtnAbbrechen", // 3
    "kvLng_ja", // 4
    "kvLng_nein", // 5
    "kvLng_OK", // 6
    "kvLng_Abbrechen", // 7
    "kvLng_Information", // 8
    "kvLng_Bestaetigung", // 9
    "kvLng_Neu", // 10
    "kvLng_Aendern", // 11
    "kvLng_Loeschen", // 12
    "kvLng_Schliessen", // 13
    "kvLng_Uebernehmen", // 14
    "kvLng_Verwerfen", // 15
    "kvLng_Beenden", // 16
    "kvLng_Drucken", // 17
    "kvLng_ListeDrucken", // 18
    "kvLng_MintroDrucken", // 19
    "kvLng_Kopieren", // 20
    "kvLng_Einfuegen", // 21
    "kvLng_Fehler", // 22
    "kvLng_MarkierungEntfernen", // 23
    "kvLng_AlleMarkieren", // 24
    "kvLng_NochOhneFunktion", // 25
    "kvLng_Herr", // 26
    "kvLng_Herrn", // 27
    "kvLng_Frau", // 28
    "kvLng_Rechts", // 29
    "kvLng_Links", // 30
    "kvLng_RechtsUndLinks", // 31
    "kvLng_RechtsAbk", // 32
    "kvLng_LinksAbk", // 33
    "kvLng_Mo", // 34
    "kvLng_Di", // 35
    "kvLng_Mi", // 36
    "kvLng_Do", // 37
    "kvLng_Fr", // 38
    "kvLng_Sa", // 39
    "kvLng_So", // 40
    "kvLng_Import", // 41
    "kvLng_Export", // 42
    "kvLng_FalschesPasswort", // 43
    "kvLng_Bemerkung", // 44
    "kvLng_Dateiname", // 45
};

constexpr const char16_t* kStandardDe[] = {
    u"&Ja", // 0 kvLng_BtnJa
    u"&Nein", // 1 kvLng_BtnNein
    u"&OK", // 2 kvLng_BtnOK
    u"&Abbrechen", // 3 kvLng_BtnAbbrechen
    u"Ja", // 4 kvLng_ja
    u"Nein", // 5 kvLng_nein
    u"OK", // 6 kvLng_OK
    u"Abbrechen", // 7 kvLng_Abbrechen
    u"Information", // 8 kvLng_Information
    u"Bestätigung", // 9 kvLng_Bestaetigung
    u"Neu", // 10 kvLng_Neu
    u"Ändern", // 11 kvLng_Aendern
    u"Löschen", // 12 kvLng_Loeschen
    u"Schliessen", // 13 kvLng_Schliessen
    u"Übernehmen", // 14 kvLng_Uebernehmen
    u"Verwerfen", // 15 kvLng_Verwerfen
    u"Beenden", // 16 kvLng_Beenden
    u"Drucken", // 17 kvLng_Drucken
    u"Liste drucken", // 18 kvLng_ListeDrucken
    u"Mintro drucken", // 19 kvLng_MintroDrucken
    u"kopieren", // 20 kvLng_Kopieren
    u"einfügen", // 21 kvLng_Einfuegen
    u"Fehler", // 22 kvLng_Fehler
    u"Markierunge entfernen", // 23 kvLng_MarkierungEntfernen
    u"Alle markieren", // 24 kvLng_AlleMarkieren
    u"Noch ohne Funktion", // 25 kvLng_NochOhneFunktion
    u"Herr", // 26 kvLng_Herr
    u"Herrn", // 27 kvLng_Herrn
    u"Frau", // 28 kvLng_Frau
    u"rechts", // 29 kvLng_Rechts
    u"links", // 30 kvLng_Links
    u"rechts und links", // 31 kvLng_RechtsUndLinks
    u"R", // 32 kvLng_RechtsAbk
    u"L", // 33 kvLng_LinksAbk
    u"Mo", // 34 kvLng_Mo
    u"Di", // 35 kvLng_Di
    u"Mi", // 36 kvLng_Mi
    u"Do", // 37 kvLng_Do
    u"Fr", // 38 kvLng_Fr
    u"Sa", // 39 kvLng_Sa
    u"So", // 40 kvLng_So
    u"Import", // 41 kvLng_Import
    u"Export", // 42 kvLng_Export
    u"Falsches Passwort", // 43 kvLng_FalschesPasswort
    u"Bemerkung", // 44 kvLng_Bemerkung
    u"Dateiname", // 45 kvLng_Dateiname
};
static_assert(std::size(kStandardDe) == 46);

constexpr const char16_t* kStandardEn[] = {
    u"yes", // 0 kvLng_BtnJa
    u"No", // 1 kvLng_BtnNein
    u"Ok", // 2 kvLng_BtnOK
    u"break", // 3 kvLng_BtnAbbrechen
    u"yes", // 4 kvLng_ja
    u"no", // 5 kvLng_nein
    u"&OK", // 6 kvLng_OK
    u"cancel", // 7 kvLng_Abbrechen
    u"Information", // 8 kvLng_Information
    u"Confirmation", // 9 kvLng_Bestaetigung
    u"new", // 10 kvLng_Neu
    u"change", // 11 kvLng_Aendern
    u"delete", // 12 kvLng_Loeschen
    u"close", // 13 kvLng_Schliessen
    u"assume", // 14 kvLng_Uebernehmen
    u"abolish", // 15 kvLng_Verwerfen
    u"quit", // 16 kvLng_Beenden
    u"print", // 17 kvLng_Drucken
    u"print data sheet", // 18 kvLng_ListeDrucken
    u"print label", // 19 kvLng_MintroDrucken
    u"copy", // 20 kvLng_Kopieren
    u"insert", // 21 kvLng_Einfuegen
    u"error", // 22 kvLng_Fehler
    u"unmark", // 23 kvLng_MarkierungEntfernen
    u"mark", // 24 kvLng_AlleMarkieren
    u"without function", // 25 kvLng_NochOhneFunktion
    u"Mr.", // 26 kvLng_Herr
    u"Mr.", // 27 kvLng_Herrn
    u"Mrs.", // 28 kvLng_Frau
    u"right", // 29 kvLng_Rechts
    u"left", // 30 kvLng_Links
    u"right and left", // 31 kvLng_RechtsUndLinks
    u"R", // 32 kvLng_RechtsAbk
    u"L", // 33 kvLng_LinksAbk
    u"Monday", // 34 kvLng_Mo
    u"Tuesday", // 35 kvLng_Di
    u"Wednesday", // 36 kvLng_Mi
    u"Thursday", // 37 kvLng_Do
    u"Friday", // 38 kvLng_Fr
    u"Saturday", // 39 kvLng_Sa
    u"Sunday", // 40 kvLng_So
    u"Import", // 41 kvLng_Import
    u"Export", // 42 kvLng_Export
    u"wrong password", // 43 kvLng_FalschesPasswort
    u"remark", // 44 kvLng_Bemerkung
    u"filename", // 45 kvLng_Dateiname
};
static_assert(std::size(kStandardEn) == 46);

constexpr const char16_t* kStandardFr[] = {
    u"oui", // 0 kvLng_BtnJa
    u"non ", // 1 kvLng_BtnNein
    u"OK", // 2 kvLng_BtnOK
    u"Interompre", // 3 kvLng_BtnAbbrechen
    u"oui", // 4 kvLng_ja
    u"non", // 5 kvLng_nein
    u"&OK", // 6 kvLng_OK
    u"Interompre", // 7 kvLng_Abbrechen
    u"information", // 8 kvLng_Information
    u"Confirmation", // 9 kvLng_Bestaetigung
    u"nouveau", // 10 kvLng_Neu
    u"modifier", // 11 kvLng_Aendern
    u"supprimer", // 12 kvLng_Loeschen
    u"fermer", // 13 kvLng_Schliessen
    u"appliquer", // 14 kvLng_Uebernehmen
    u"rejeter", // 15 kvLng_Verwerfen
    u"terminer", // 16 kvLng_Beenden
    u"Imprimer", // 17 kvLng_Drucken
    u"Imprimer liste", // 18 kvLng_ListeDrucken
    nullptr, // 19 kvLng_MintroDrucken
    u"copier", // 20 kvLng_Kopieren
    u"insérer", // 21 kvLng_Einfuegen
    u"Erreur", // 22 kvLng_Fehler
    u"effacer sélection", // 23 kvLng_MarkierungEntfernen
    u"tout sélectionner", // 24 kvLng_AlleMarkieren
    u"sans fonction", // 25 kvLng_NochOhneFunktion
    u"Monsieur", // 26 kvLng_Herr
    u"Messieurs", // 27 kvLng_Herrn
    u"Madame", // 28 kvLng_Frau
    u"droite", // 29 kvLng_Rechts
    u"gauche ", // 30 kvLng_Links
    u"droite et gauche", // 31 kvLng_RechtsUndLinks
    u"D", // 32 kvLng_RechtsAbk
    u"G", // 33 kvLng_LinksAbk
    u"Lu", // 34 kvLng_Mo
    u"Ma", // 35 kvLng_Di
    u"Me", // 36 kvLng_Mi
    u"Je", // 37 kvLng_Do
    u"Ve", // 38 kvLng_Fr
    u"Sa", // 39 kvLng_Sa
    u"Di", // 40 kvLng_So
    u"Import", // 41 kvLng_Import
    u"Export", // 42 kvLng_Export
    u"mot de passe faux", // 43 kvLng_FalschesPasswort
    u"remarque", // 44 kvLng_Bemerkung
    u"nom du fichier", // 45 kvLng_Dateiname
};
static_assert(std::size(kStandardFr) == 46);

constexpr const char16_t* kStandardIt[] = {
    u"si", // 0 kvLng_BtnJa
    u"no", // 1 kvLng_BtnNein
    u"OK ", // 2 kvLng_BtnOK
    u"Annulla", // 3 kvLng_BtnAbbrechen
    u"si", // 4 kvLng_ja
    u"no", // 5 kvLng_nein
    u"&OK", // 6 kvLng_OK
    u"cancellare", // 7 kvLng_Abbrechen
    u"informazione", // 8 kvLng_Information
    u"Conferma", // 9 kvLng_Bestaetigung
    u"nuovo", // 10 kvLng_Neu
    u"modificare", // 11 kvLng_Aendern
    u"eliminare", // 12 kvLng_Loeschen
    u"uscire", // 13 kvLng_Schliessen
    u"OK", // 14 kvLng_Uebernehmen
    u"cancellare", // 15 kvLng_Verwerfen
    u"fine", // 16 kvLng_Beenden
    u"stampa", // 17 kvLng_Drucken
    u"stampa elenco", // 18 kvLng_ListeDrucken
    u"stampa", // 19 kvLng_MintroDrucken
    u"copiare", // 20 kvLng_Kopieren
    u"incollare", // 21 kvLng_Einfuegen
    u"errore", // 22 kvLng_Fehler
    u"eliminare selezione", // 23 kvLng_MarkierungEntfernen
    u"selezionare tutto", // 24 kvLng_AlleMarkieren
    u"senza funzione", // 25 kvLng_NochOhneFunktion
    u"Signor", // 26 kvLng_Herr
    u"Signor ", // 27 kvLng_Herrn
    u"Signora", // 28 kvLng_Frau
    u"destra", // 29 kvLng_Rechts
    u"sinistro", // 30 kvLng_Links
    u"destra e sinistro", // 31 kvLng_RechtsUndLinks
    u"D", // 32 kvLng_RechtsAbk
    u"S", // 33 kvLng_LinksAbk
    u"Lu", // 34 kvLng_Mo
    u"Ma", // 35 kvLng_Di
    u"Me", // 36 kvLng_Mi
    u"Gi", // 37 kvLng_Do
    u"Ve", // 38 kvLng_Fr
    u"Sa", // 39 kvLng_Sa
    u"Do", // 40 kvLng_So
    u"Import", // 41 kvLng_Import
    u"Export", // 42 kvLng_Export
    u"Password errata", // 43 kvLng_FalschesPasswort
    u"nota", // 44 kvLng_Bemerkung
    u"Nome del file ", // 45 kvLng_Dateiname
};
static_assert(std::size(kStandardIt) == 46);

constexpr const char16_t* kStandardHu[] = {
    u"Igen", // 0 kvLng_BtnJa
    u"Nem", // 1 kvLng_BtnNein
    u"OK", // 2 kvLng_BtnOK
    u"Mégse", // 3 kvLng_BtnAbbrechen
    u"Igen", // 4 kvLng_ja
    u"Nem", // 5 kvLng_nein
    u"&OK", // 6 kvLng_OK
    u"Mégse", // 7 kvLng_Abbrechen
    u"Információ", // 8 kvLng_Information
    u"Megerõsítés", // 9 kvLng_Bestaetigung
    u"Új", // 10 kvLng_Neu
    u"Változtat", // 11 kvLng_Aendern
    u"Törlés", // 12 kvLng_Loeschen
    u"Bezár", // 13 kvLng_Schliessen
    u"OK", // 14 kvLng_Uebernehmen
    u"Mégse", // 15 kvLng_Verwerfen
    u"Befejez", // 16 kvLng_Beenden
    u"Nyomtatás", // 17 kvLng_Drucken
    u"Lista nyomtatása", // 18 kvLng_ListeDrucken
    u"Címkenyomtatás", // 19 kvLng_MintroDrucken
    u"Másolás", // 20 kvLng_Kopieren
    u"Beillesztés", // 21 kvLng_Einfuegen
    u"Hiba", // 22 kvLng_Fehler
    u"Kijelölés eltávolítása", // 23 kvLng_MarkierungEntfernen
    u"Mindent kijelöl", // 24 kvLng_AlleMarkieren
    u"Funkció nélkül", // 25 kvLng_NochOhneFunktion
    u"Úr", // 26 kvLng_Herr
    u"Úr", // 27 kvLng_Herrn
    u"Hölgy", // 28 kvLng_Frau
    u"Jobb", // 29 kvLng_Rechts
    u"Bal", // 30 kvLng_Links
    u"Jobb és bal", // 31 kvLng_RechtsUndLinks
    u"J", // 32 kvLng_RechtsAbk
    u"B", // 33 kvLng_LinksAbk
    u"H ", // 34 kvLng_Mo
    u"K ", // 35 kvLng_Di
    u"Sze", // 36 kvLng_Mi
    u"Cs", // 37 kvLng_Do
    u"P ", // 38 kvLng_Fr
    u"Szo", // 39 kvLng_Sa
    u"V ", // 40 kvLng_So
    u"Import", // 41 kvLng_Import
    u"Export", // 42 kvLng_Export
    u"Rossz jelszó", // 43 kvLng_FalschesPasswort
    u"Megjegyzés", // 44 kvLng_Bemerkung
    u"Fájlnév", // 45 kvLng_Dateiname
};
static_assert(std::size(kStandardHu) == 46);

// Languages with only a few texts.
constexpr TkvLanguageTextEntry kStandardXX[] = {{0, u"Ja"}};
constexpr TkvLanguageTextEntry kStandardEs[] = {
    {4, u"si"}, {5, u"no"}, {6, u"&OK"}, {7, u"falla"}, {10, u"nuevo"}, {12, u"borrar"}, {13, u"cerrar"}};
constexpr TkvLanguageTextEntry kStandardNl[] = {
    {6, u"&OK"}, {7, u"afbreken"}, {10, u"nieuw"}, {12, u"verwijderen"}, {13, u"sluiten"}};
constexpr TkvLanguageTextEntry kStandardCz[] = {{6, u"&OK"}};

constexpr TkvLanguageType kStandardLanguages[] = {kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl, kvLtCz, kvLtGr};

constexpr TkvLanguageTextColumn kStandardColumns[] = {
    {kvLtXX, {}, kStandardXX},
    {kvLtDe, kStandardDe, {}},
    {kvLtEn, kStandardEn, {}},
    {kvLtFr, kStandardFr, {}},
    {kvLtIt, kStandardIt, {}},
    {kvLtHu, kStandardHu, {}},
    {kvLtEs, {}, kStandardEs},
    {kvLtNl, {}, kStandardNl},
    {kvLtCz, {}, kStandardCz},
};

constexpr TkvLanguageTableDefinition kStandardDefinition{
    "TkvLanguageObjectStandard", "Standard", kStandardItemNames, kStandardLanguages, kStandardColumns};

static_assert(std::size(kStandardItemNames)
              == static_cast<size_t>(TkvLanguageItems_Standard::kvLng_Dateiname) + 1);

} // namespace

TkvLanguageObjectStandard::TkvLanguageObjectStandard() : TkvLanguageTypedObject(kStandardDefinition) {}

TkvLanguageObjectStandard& kvLanguageDataStandard::kvLanguageObject()
{
    static TkvLanguageObjectStandard lInstance;
    return lInstance;
}
