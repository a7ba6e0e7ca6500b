/*
 * Carries one bulk edit for any number of lenses. Enumeration properties pair a plain DoChange
 * bool with a value beside it. Dates, colours, integers, doubles and booleans use TkvBulkEditData
 * wrappers, which carry their own change state. The default member initialisers are what Clear
 * restores, and every plain flag starts false.
 */
#pragma once
// The bulk-edit record of lenses: one change flag with one value per
// editable lens property. Lens::AssignBulkEditData sets every property whose
// flag is set and nothing else.

#include "base/bulk_edit_values.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/katalog_format.h"

struct TvynxGlasBulkEditData {
    bool GueltigFuerKatalogFormatDoChange = false;
    // Only read when GueltigFuerKatalogFormatDoChange is true.
    TvynxKatalogFormatVerwendungEnum GueltigFuerKatalogFormat = kfTj9Rm2;
    TkvBulkEditDataDateTime LieferbarAb;
    TkvBulkEditDataDateTime LieferbarBis;
    TkvBulkEditDataColor EditorFarbe;
    // AssignBulkEditData applies this to the lens's fMaterialEigenschaftId, before noting the
    // lookup change.
    TkvBulkEditDataInteger MaterialEigenschaftIdX;
    TkvBulkEditDataInteger FocalGroupId;
    bool MarkeEcoDoChange = false;
    Tvyn6MarkeEco MarkeEco = mgStandard;
    bool AsphaerischDoChange = false;
    TVyn6Asphaerisch Asphaerisch = aspSphaerisch;
    TkvBulkEditDataBoolean LentiGlas;
    bool EinzelglasbestellungDoChange = false;
    Tvyn6Einzelglasbestellung Einzelglasbestellung = ebnichtmoeglich;
    TkvBulkEditDataBoolean HauptschnittInklAdd;
    bool EntspiegelungDoChange = false;
    Tvyn6Entspiegelung Entspiegelung = etkeine;
    bool FarbeDoChange = false;
    Tvyn6Farbe Farbe = faKeine;
    TkvBulkEditDataBoolean Phototrop;
    TkvBulkEditDataInteger Filterkategorie;
    TkvBulkEditDataInteger FilterkategorieBelichtet;
    TkvBulkEditDataDouble UVKante;
    TkvBulkEditDataDouble UVB;
    TkvBulkEditDataDouble UVA;
    bool StvEinschraenkungDoChange = false;
    Tvyn6Strasseneinschraenkung StvEinschraenkung = stvokeineAngabe;
    bool AbweichendeDMDoChange = false;
    Tvyn6AbweichendeDM AbweichendeDM = admNein;
    bool OfficeGlasAddDegDoChange = false;
    Tvyn6OfficeGlasAddDeg OfficeGlasAddDeg = gadKeineAngabeNotwendig;
    TkvBulkEditDataBoolean Ausgleich;
    TkvBulkEditDataInteger AusgleichKonditionBesch;
    TkvBulkEditDataInteger AusgleichKonditionGlas;
    TkvBulkEditDataBoolean UV;
    TkvBulkEditDataBoolean Verspiegelt;
    TkvBulkEditDataBoolean AbweichendeDicke;
    TkvBulkEditDataBoolean MDM;
    TkvBulkEditDataBoolean Versicherung;
    TkvBulkEditDataBoolean PrismaInkl;
    TkvBulkEditDataBoolean ErweiterteGarantie;
    TkvBulkEditDataBoolean TravelerService;
    TkvBulkEditDataBoolean Polarisierend;
    TkvBulkEditDataBoolean Kontraststeigernd;
    TkvBulkEditDataBoolean WellenfrontOptimierungInkl;
    TkvBulkEditDataBoolean BlaulichtfilterInkl;
    bool CleanDoChange = false;
    TVyn6Cleanschicht Clean = clsNein;
    bool HartDoChange = false;
    TVyn6Hartschicht Hart = hasNein;

    // Every flag false, every value cleared (white for the colour), every
    // enumeration at its first value, the catalogue format kfTj9Rm2.
    void Clear() { *this = TvynxGlasBulkEditData(); }
};
