#include "model/lenses/lens_editing.h"

#include "base/colors.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"

namespace {

template <class TValue, class TField>
void Apply(const TValue& aValue, TField& aField)
{
    if (aValue.DoChange)
        aField = aValue.Value;
}

template <class TEnum>
void ApplyEnum(bool aDoChange, TEnum aValue, TEnum& aField)
{
    if (aDoChange)
        aField = aValue;
}

} // namespace

void Tvyn6DataGlas::AssignBulkEditData(const TvynxGlasBulkEditData& aData)
{
    if (aData.GueltigFuerKatalogFormatDoChange)
        GueltigFuerKatalogFormat = aData.GueltigFuerKatalogFormat;
    Apply(aData.LieferbarAb, LieferbarAb);
    Apply(aData.LieferbarBis, LieferbarBis);
    if (aData.EditorFarbe.DoChange)
        EditorListenFarbe = ColorToPacked(aData.EditorFarbe.Value);
    Apply(aData.MaterialEigenschaftIdX, MaterialEigenschaftId);
    Apply(aData.FocalGroupId, FocalGroupId);
    ApplyEnum(aData.MarkeEcoDoChange, aData.MarkeEco, MarkeEco);
    ApplyEnum(aData.AsphaerischDoChange, aData.Asphaerisch, Asphaerisch);
    Apply(aData.LentiGlas, LentiGlas);
    ApplyEnum(aData.EinzelglasbestellungDoChange, aData.Einzelglasbestellung, Einzelglasbestellung);
    Apply(aData.HauptschnittInklAdd, HauptschnittInklAdd);
    ApplyEnum(aData.EntspiegelungDoChange, aData.Entspiegelung, Entspiegelung);
    ApplyEnum(aData.FarbeDoChange, aData.Farbe, Farbe);
    Apply(aData.Phototrop, Phototrop);
    Apply(aData.Filterkategorie, Filterkategorie);
    Apply(aData.FilterkategorieBelichtet, FilterkategorieBelichtet);
    Apply(aData.UVKante, UVKante);
    Apply(aData.UVB, UVB);
    Apply(aData.UVA, UVA);
    ApplyEnum(aData.StvEinschraenkungDoChange, aData.StvEinschraenkung, StvEinschraenkung);
    ApplyEnum(aData.AbweichendeDMDoChange, aData.AbweichendeDM, AbweichendeDM);
    ApplyEnum(aData.OfficeGlasAddDegDoChange, aData.OfficeGlasAddDeg, OfficeGlasAddDeg);
    Apply(aData.Ausgleich, Ausgleich);
    Apply(aData.AusgleichKonditionBesch, AusgleichKonditionBesch);
    Apply(aData.AusgleichKonditionGlas, AusgleichKonditionGlas);
    Apply(aData.UV, UV);
    Apply(aData.Verspiegelt, Verspiegelt);
    Apply(aData.AbweichendeDicke, AbweichendeDicke);
    Apply(aData.MDM, MDM);
    Apply(aData.Versicherung, Versicherung);
    Apply(aData.PrismaInkl, PrismaInkl);
    Apply(aData.ErweiterteGarantie, ErweiterteGarantie);
    Apply(aData.TravelerService, TravelerService);
    Apply(aData.Polarisierend, Polarisierend);
    Apply(aData.Kontraststeigernd, Kontraststeigernd);
    Apply(aData.WellenfrontOptimierungInkl, WellenfrontOptimierungInkl);
    Apply(aData.BlaulichtfilterInkl, BlaulichtfilterInkl);
    ApplyEnum(aData.CleanDoChange, aData.Clean, Clean);
    ApplyEnum(aData.HartDoChange, aData.Hart, Hart);
}

void Tvyn6DataGlas::AssignRm2Ranges(const Tvyn6DataGlas& aSource, bool aKeepExisting)
{
    WirkungsListe()->Assign(*aSource.WirkungsListe(), aKeepExisting);
}
