#pragma once
// The document the formula-tool tests apply their models to: the model
// builder's calculation model (designations, lens "GL1", coating "AR1") with
// a progressive lens "GL2", a lens "GL3", a UV coating "UV1" and a hard
// coating "HC1", all of them the data model's own lenses, coatings and price
// rows, and the two formula files of tests/fixtures/cft.

#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/prices/lens_prices.h"
#include "model/substitutions/code_substitutions.h"
#include "pricing/formel_simple.h"
#include "support/model_builder.h"
#include "support/test_support.h"

#include <QString>

struct FormulaToolDocument {
    FormulaToolDocument()
        : Model(Build.BuildCalculationModel()),
          Gl1(*Model.Lens),
          Gl2(*Build.AddCalculationLens(QStringLiteral("GL2"), QStringLiteral("Gleitsicht 1.6"))),
          Gl3(*Build.AddCalculationLens(QStringLiteral("GL3"), QStringLiteral("Einstärken alt"))),
          Ar1(*Model.Coating),
          Uv1(*Build.AddCoating(QStringLiteral("UV1"), QStringLiteral("UV-Schutz"))),
          Hc1(*Build.AddCoating(QStringLiteral("HC1"), QStringLiteral("Hartschicht")))
    {
        if (Root.FocalGroupList()->FirstFocalGroupIdOfFocalType(emGleitsicht) == 0)
            Root.FocalGroupList()->ClearData(true);
        Gl2.SetFocalGroupId(Root.FocalGroupList()->FirstFocalGroupIdOfFocalType(emGleitsicht));
        // The UV coating is an anti-reflection coating too; the hard coat is
        // of the other kind.
        Uv1.UV = true;
        Uv1.Entspiegelung = eteinfachEt;
        Hc1.Hart = hasHart;
        Build.SetCoatingKeys(&Uv1, {emKunststoff});
        Build.SetCoatingKeys(&Hc1, {emKunststoff});
    }

    // A new formula model on this document.
    std::unique_ptr<TVyn6FormelSimple> NewModel(bool aLandCh = false)
    {
        auto model = TVyn6FormelSimple::Create();
        model->SetVyn6Dataobject(&Root);
        model->SetLandCh(aLandCh);
        return model;
    }

    // The lens cell of the groups, diameter and designation (delivery range
    // 0), made when missing; FindCell makes nothing.
    static Tvyn6DataGlasPreis* Cell(Tvyn6DataGlas& aLens, int aSph, int aCyl, const Tvyn6Durchmesser& aDm,
                                    int aDesignation)
    {
        return aLens.GlasPreisListe()->GetGlaspreis(aSph, aCyl, aDm, aDesignation, 0, true);
    }
    static Tvyn6DataGlasPreis* FindCell(Tvyn6DataGlas& aLens, int aSph, int aCyl, const Tvyn6Durchmesser& aDm,
                                        int aDesignation)
    {
        return aLens.GlasPreisListe()->GetGlaspreis(aSph, aCyl, aDm, aDesignation, 0, false);
    }
    static int CellCount(const Tvyn6DataGlas& aLens) { return aLens.GlasPreisListe()->Count(); }
    // The coating cell of the material's RM2 key, made when missing.
    static Tvyn6DataBeschichtungspreis* Cell(Tvyn6DataBeschichtung& aCoating, Tvyn6Material aMaterial,
                                             int aDesignation)
    {
        return aCoating.BeschichtungsPreisListe()->GetBeschichtungspreis(QString(), CalculationModel::Key(aMaterial),
                                                                         aDesignation, true);
    }

    // The lens takes a material property of the material (made once).
    void SetMaterial(Tvyn6DataGlas& aLens, Tvyn6Material aMaterial)
    {
        const QString name = QStringLiteral("Material ") + QString::number(int(aMaterial));
        TvynxDataMaterialEigenschaft* property = Root.MaterialEigenschaftliste()->MaterialEigenschaftObjectByName(name);
        if (property == nullptr)
            property = Build.AddMaterialProperty(name, aMaterial, 1.59, 30, 1.2);
        aLens.SetMaterialEigenschaftId(property->Id());
    }
    // Code substitutions of the document that replace a lens or coating code.
    void AddLensSubstitution(const QString& aOld, const QString& aNew)
    {
        Tvyn6DataCodeSubstGlas* item = Root.CodeSubstGlasList()->AddCodeSubstGlas();
        item->GlasEdvCodeAlt = aOld;
        item->GlasEdvCodeNeu = aNew;
    }
    void AddCoatingSubstitution(const QString& aOld, const QString& aNew)
    {
        Tvyn6DataCodeSubstBesch* item = Root.CodeSubstBeschList()->AddCodeSubstBesch();
        item->BeschEdvCodeAlt = aOld;
        item->BeschEdvCodeNeu1 = aNew;
    }

    // The RM2 price keys of a coating.
    static Tvyn6DataBeschichtungspreisKombinationen Keys(const Tvyn6DataBeschichtung& aCoating)
    {
        Tvyn6DataBeschichtungspreisKombinationen keys;
        aCoating.FillPreiskombinationen(keys);
        return keys;
    }

    static QString FixturePath(const QString& aName)
    {
        return QStringLiteral(LPL_FIXTURE_DIR) + QStringLiteral("/cft/") + aName;
    }
    static QByteArray Fixture(const QString& aName) { return testsupport::readAll(FixturePath(aName)); }

    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    CalculationModel Model;
    Tvyn6DataGlas& Gl1;
    Tvyn6DataGlas& Gl2;
    Tvyn6DataGlas& Gl3;
    Tvyn6DataBeschichtung& Ar1;
    Tvyn6DataBeschichtung& Uv1;
    Tvyn6DataBeschichtung& Hc1;
};
