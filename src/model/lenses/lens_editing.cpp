/*
 * Writes one bulk-edit record into a lens and copies effect ranges from another lens.
 * AssignBulkEditData hands most fields to ApplyBulkEdit. Each goes either as a TkvBulkEditData
 * wrapper or as a DoChange flag beside a plain value. The catalogue format and the editor colour
 * are set directly under their own flags. AssignRm2Ranges leaves all merging to the effect list's
 * Assign.
 */
#include "model/lenses/lens_editing.h"

#include "base/colors.h"
#include "model/core/lookup_changes.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"

void Tvyn6DataGlas::AssignBulkEditData(const TvynxGlasBulkEditData& aData)
{
    if (aData.GueltigFuerKatalogFormatDoChange)
        GueltigFuerKatalogFormat = aData.GueltigFuerKatalogFormat;
    ApplyBulkEdit(aData.LieferbarAb, LieferbarAb);
    ApplyBulkEdit(aData.LieferbarBis, LieferbarBis);
    // The colour is stored packed through ColorToPacked, in the same field SetMarkerFarbe writes
    // raw.
    if (aData.EditorFarbe.DoChange)
        EditorListenFarbe = ColorToPacked(aData.EditorFarbe.Value);
    ApplyBulkEdit(aData.MaterialEigenschaftIdX, fMaterialEigenschaftId);
    ApplyBulkEdit(aData.FocalGroupId, fFocalGroupId);
    // Called after the material-property and focal-group ids are applied, whether or not the
    // record changed either of them, and before the remaining fields.
    NoteLookupChange(Rootvyn6Dataobject());
    ApplyBulkEdit(aData.MarkeEcoDoChange, aData.MarkeEco, MarkeEco);
    ApplyBulkEdit(aData.AsphaerischDoChange, aData.Asphaerisch, Asphaerisch);
    ApplyBulkEdit(aData.LentiGlas, LentiGlas);
    ApplyBulkEdit(aData.EinzelglasbestellungDoChange, aData.Einzelglasbestellung, Einzelglasbestellung);
    ApplyBulkEdit(aData.HauptschnittInklAdd, fHauptschnittInklAdd);
    ApplyBulkEdit(aData.EntspiegelungDoChange, aData.Entspiegelung, Entspiegelung);
    ApplyBulkEdit(aData.FarbeDoChange, aData.Farbe, Farbe);
    ApplyBulkEdit(aData.Phototrop, Phototrop);
    ApplyBulkEdit(aData.Filterkategorie, Filterkategorie);
    ApplyBulkEdit(aData.FilterkategorieBelichtet, FilterkategorieBelichtet);
    ApplyBulkEdit(aData.UVKante, UVKante);
    ApplyBulkEdit(aData.UVB, UVB);
    ApplyBulkEdit(aData.UVA, UVA);
    ApplyBulkEdit(aData.StvEinschraenkungDoChange, aData.StvEinschraenkung, StvEinschraenkung);
    ApplyBulkEdit(aData.AbweichendeDMDoChange, aData.AbweichendeDM, AbweichendeDM);
    ApplyBulkEdit(aData.OfficeGlasAddDegDoChange, aData.OfficeGlasAddDeg, OfficeGlasAddDeg);
    ApplyBulkEdit(aData.Ausgleich, Ausgleich);
    ApplyBulkEdit(aData.AusgleichKonditionBesch, AusgleichKonditionBesch);
    ApplyBulkEdit(aData.AusgleichKonditionGlas, AusgleichKonditionGlas);
    ApplyBulkEdit(aData.UV, UV);
    ApplyBulkEdit(aData.Verspiegelt, Verspiegelt);
    ApplyBulkEdit(aData.AbweichendeDicke, AbweichendeDicke);
    ApplyBulkEdit(aData.MDM, MDM);
    ApplyBulkEdit(aData.Versicherung, Versicherung);
    ApplyBulkEdit(aData.PrismaInkl, fPrismaInkl);
    ApplyBulkEdit(aData.ErweiterteGarantie, ErweiterteGarantie);
    ApplyBulkEdit(aData.TravelerService, TravelerService);
    ApplyBulkEdit(aData.Polarisierend, Polarisierend);
    ApplyBulkEdit(aData.Kontraststeigernd, Kontraststeigernd);
    ApplyBulkEdit(aData.WellenfrontOptimierungInkl, WellenfrontOptimierungInkl);
    ApplyBulkEdit(aData.BlaulichtfilterInkl, BlaulichtfilterInkl);
    ApplyBulkEdit(aData.CleanDoChange, aData.Clean, Clean);
    ApplyBulkEdit(aData.HartDoChange, aData.Hart, Hart);
}

void Tvyn6DataGlas::AssignRm2Ranges(const Tvyn6DataGlas& aSource, bool aKeepExisting)
{
    // aKeepExisting is passed unchanged to the effect list's Assign, which decides how existing
    // ranges are treated.
    WirkungsListe()->Assign(*aSource.WirkungsListe(), aKeepExisting);
}
