/*
 * Answers the core model's TJ9 questions about lens geometries by passing them to the root's TJ9
 * geometry list, and creates the root's effect-range templates on request. Each geometry query
 * first goes through Geometries(), so with no root every query gives a neutral answer: an empty
 * designation, id 0, false, or nothing added to the error info.
 */
#include "catalogue_rules/tj9/tj9_model_services.h"

#include "catalogue_rules/tj9/effect_range_templates.h"
#include "catalogue_rules/tj9/lens_geometry.h"
#include "model/core/data_object.h"

Tvyn7DataGlasGeometrieListe* Tj9ModelOfRoot::Geometries() const
{
    // With no root the result is null, and every caller below tests it before use.
    return fRoot != nullptr ? fRoot->GlasGeometrieListeTJ9() : nullptr;
}

QString Tj9ModelOfRoot::GlasGeometrieBezeichnungById(int aId) const
{
    const Tvyn7DataGlasGeometrieListe* geometries = Geometries();
    return geometries != nullptr ? geometries->GlasGeometrieBezeichnungById(aId, true) : QString();
}

int Tj9ModelOfRoot::GlasGeometrieIdByBezeichnung(const QString& aBezeichnung) const
{
    const Tvyn7DataGlasGeometrieListe* geometries = Geometries();
    // 0 stands for "not found" when there is no geometry list.
    return geometries != nullptr ? geometries->GlasGeometrieIdByBezeichnung(aBezeichnung, true) : 0;
}

bool Tj9ModelOfRoot::GlasGeometrieExists(int aId) const
{
    const Tvyn7DataGlasGeometrieListe* geometries = Geometries();
    // An id counts as existing only when the list returns an object for it.
    return geometries != nullptr && geometries->GlasGeometrieObjectById(aId) != nullptr;
}

bool Tj9ModelOfRoot::GlasGeometrieIsDezentriert(int aId) const
{
    const Tvyn7DataGlasGeometrieListe* geometries = Geometries();
    // Two null checks in a row: first for the list, then for the geometry with that id. A missing
    // geometry answers false.
    const Tvyn7DataGlasGeometrie* geometry = geometries != nullptr ? geometries->GlasGeometrieObjectById(aId) : nullptr;
    return geometry != nullptr && geometry->IsDezentriert();
}

void Tj9ModelOfRoot::GeometryFillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse,
                                                        TStringList& aFehlerInfo) const
{
    // The list's routine takes a pointer to a non-const address, hence the const_cast. With no
    // root, aFehlerInfo is left as it was.
    if (const Tvyn7DataGlasGeometrieListe* geometries = Geometries())
        geometries->FillTj9FehlerinfoToStrings(const_cast<Tvyn6DataAdresse*>(&aAdresse), aFehlerInfo);
}

void Tj9ModelOfRoot::CreateEffectRangeTemplates()
{
    // Only the root is checked; the result of WirkungsTemplates() is dereferenced without a test.
    if (fRoot != nullptr)
        fRoot->WirkungsTemplates()->CreateData();
}
