#pragma once
// The standard text table: common dialog words (button captions, confirmations,
// weekdays, salutations, sides).

#include "base/texts/language_base.h"

enum class TkvLanguageItems_Standard : int {
    kvLng_BtnJa,
    kvLng_BtnNein,
    kvLng_BtnOK,
    kvLng_BtnAbbrechen,
    kvLng_ja,
    kvLng_nein,
    kvLng_OK,
    kvLng_Abbrechen,
    kvLng_Information,
    kvLng_Bestaetigung,
    kvLng_Neu,
    kvLng_Aendern,
    kvLng_Loeschen,
    kvLng_Schliessen,
    kvLng_Uebernehmen,
    kvLng_Verwerfen,
    kvLng_Beenden,
    kvLng_Drucken,
    kvLng_ListeDrucken,
    kvLng_MintroDrucken,
    kvLng_Kopieren,
    kvLng_Einfuegen,
    kvLng_Fehler,
    kvLng_MarkierungEntfernen,
    kvLng_AlleMarkieren,
    kvLng_NochOhneFunktion,
    kvLng_Herr,
    kvLng_Herrn,
    kvLng_Frau,
    kvLng_Rechts,
    kvLng_Links,
    kvLng_RechtsUndLinks,
    kvLng_RechtsAbk,
    kvLng_LinksAbk,
    kvLng_Mo,
    kvLng_Di,
    kvLng_Mi,
    kvLng_Do,
    kvLng_Fr,
    kvLng_Sa,
    kvLng_So,
    kvLng_Import,
    kvLng_Export,
    kvLng_FalschesPasswort,
    kvLng_Bemerkung,
    kvLng_Dateiname,
};

class TkvLanguageObjectStandard : public TkvLanguageTypedObject<TkvLanguageItems_Standard> {
public:
    TkvLanguageObjectStandard();
};

namespace kvLanguageDataStandard {
// The table's global instance, created on first use and freed at program end.
TkvLanguageObjectStandard& kvLanguageObject();
} // namespace kvLanguageDataStandard
