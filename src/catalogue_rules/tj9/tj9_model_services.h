#pragma once
// The TJ9 catalogue model as the core of the data model sees it, answered by
// the root's geometry list and effect-range templates.

#include "model/core/model_services.h"

class Tvyn6Dataobject;
class Tvyn7DataGlasGeometrieListe;

class Tj9ModelOfRoot : public Tj9ModelServices {
public:
    explicit Tj9ModelOfRoot(Tvyn6Dataobject* aRoot) : fRoot(aRoot) {}

    // The designation with the focal type, as the lens shows it.
    QString GlasGeometrieBezeichnungById(int aId) const override;
    int GlasGeometrieIdByBezeichnung(const QString& aBezeichnung) const override;
    bool GlasGeometrieExists(int aId) const override;
    bool GlasGeometrieIsDezentriert(int aId) const override;
    void GeometryFillTj9FehlerinfoToStrings(const Tvyn6DataAdresse& aAdresse,
                                            TStringList& aFehlerInfo) const override;
    void CreateEffectRangeTemplates() override;

private:
    Tvyn7DataGlasGeometrieListe* Geometries() const;

    Tvyn6Dataobject* fRoot;
};
