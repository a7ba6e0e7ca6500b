/*
 * Holds the values of one bulk change that is applied to many coatings. Each enum setting comes as
 * a plain value next to a bool DoChange flag that defaults to false, so a freshly built record
 * leaves every enum setting alone. The remaining settings (dates, colour, integers, doubles,
 * booleans) use the TkvBulkEditData types from base/bulk_edit_values.h, which carry their own
 * per-value state.
 */
#pragma once
// One bulk edit of many coatings: each value is applied only when its change
// flag is set.

#include "base/bulk_edit_values.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/katalog_format.h"

// Field defaults give a no-op edit: every DoChange flag is false, and each paired value sits at
// its enum's neutral choice (keine, Nein, Standard and so on).
struct TvynxBeschichtungBulkEditData {
    bool GueltigFuerKatalogFormatDoChange = false;
    // kfTj9Rm2 is neither kfRm2 nor kfTj9, so the coating list's format filter, which only
    // separates those two, never excludes a coating that carries this value.
    TvynxKatalogFormatVerwendungEnum GueltigFuerKatalogFormat = kfTj9Rm2;
    TkvBulkEditDataDateTime LieferbarAb;
    TkvBulkEditDataDateTime LieferbarBis;
    TkvBulkEditDataColor EditorFarbe;
    bool MarkeEcoDoChange = false;
    Tvyn6MarkeEco MarkeEco = mgStandard;
    bool EntspiegelungDoChange = false;
    Tvyn6Entspiegelung Entspiegelung = etkeine;
    bool FarbeDoChange = false;
    Tvyn6Farbe Farbe = faKeine;
    TkvBulkEditDataInteger Filterkategorie;
    TkvBulkEditDataInteger FilterkategorieBelichtet;
    TkvBulkEditDataDouble UVKante;
    TkvBulkEditDataDouble UVA;
    TkvBulkEditDataDouble UVB;
    bool StvEinschraenkungDoChange = false;
    Tvyn6Strasseneinschraenkung StvEinschraenkung = stvokeineAngabe;
    // sphVon/sphbis and DMVon/DMBis are range bounds set independently; nothing here checks that a
    // lower bound stays at or below its upper bound.
    TkvBulkEditDataDouble sphVon;
    TkvBulkEditDataDouble sphbis;
    TkvBulkEditDataInteger DMVon;
    TkvBulkEditDataInteger DMBis;
    TkvBulkEditDataBoolean Onlinebestellung;
    TkvBulkEditDataBoolean Phototrop;
    TkvBulkEditDataBoolean UV;
    TkvBulkEditDataBoolean Verspiegelung;
    TkvBulkEditDataBoolean AbweichendeDurchbiegung;
    TkvBulkEditDataBoolean AbweichendeAddition;
    TkvBulkEditDataBoolean WirkungAusserhalbLieferbereich;
    TkvBulkEditDataBoolean Dezentration;
    TkvBulkEditDataBoolean PrismatischerHoehenausgleich;
    TkvBulkEditDataBoolean Mattieren;
    TkvBulkEditDataBoolean BeschichtungEntfernen;
    TkvBulkEditDataBoolean BiTorischeGlaeser;
    TkvBulkEditDataBoolean AussenTorischeGlaeser;
    TkvBulkEditDataBoolean Versicherung;
    TkvBulkEditDataBoolean Polarisierend;
    TkvBulkEditDataBoolean Kontraststeigernd;
    TkvBulkEditDataBoolean Wellenfrontoptimierung;
    TkvBulkEditDataBoolean Branding;
    TkvBulkEditDataBoolean Blaulichtfilter;
    bool AbweichendeDurchmesserDoChange = false;
    Tvyn6AbweichenderDurchmesser AbweichendeDurchmesser = aduNein;
    bool AbweichendeDickeDoChange = false;
    Tvyn6AbweichendeDicke AbweichendeDicke = adiNein;
    bool AbweichendeFormDoChange = false;
    Tvyn6AbweichendeForm AbweichendeForm = afNein;
    bool EndrandungDoChange = false;
    Tvyn6Endrandung Endrandung = erNein;
    bool BonusfaehigDoChange = false;
    Tvyn6OptionBonusfaehig Bonusfaehig = bfNein;
    bool CleanDoChange = false;
    TVyn6Cleanschicht Clean = clsNein;
    bool EinzelglasbestellungDoChange = false;
    Tvyn6EinzelglasbestellungOptions Einzelglasbestellung = ebonichtmoeglich;
    bool HartDoChange = false;
    TVyn6Hartschicht Hart = hasNein;
};
