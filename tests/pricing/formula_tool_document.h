#pragma once
// The document the formula-tool tests apply their models to: the fake price
// model (designations of the model builder, lens "GL1", coating "AR1") with
// a progressive lens "GL2", a lens "GL3", a UV coating "UV1" and a hard
// coating "HC1", and the two formula files of tests/fixtures/cft.

#include "model/core/data_object.h"
#include "pricing/formel_simple.h"
#include "support/fake_price_model.h"
#include "support/test_support.h"

#include <QString>

struct FormulaToolDocument {
    FormulaToolDocument()
        : Model(Root),
          Gl1(Model.Lens()),
          Gl2(Model.AddLens(QStringLiteral("GL2"), QStringLiteral("Gleitsicht 1.6"))),
          Gl3(Model.AddLens(QStringLiteral("GL3"), QStringLiteral("Einstärken alt"))),
          Ar1(Model.Coating()),
          Uv1(Model.AddCoating(QStringLiteral("UV1"), QStringLiteral("UV-Schutz"))),
          Hc1(Model.AddCoating(QStringLiteral("HC1"), QStringLiteral("Hartschicht")))
    {
        Gl2.SetEinMehrstaerken(emGleitsicht);
        Hc1.Typ = BtSonstiges;
    }

    // A new formula model on this document.
    std::unique_ptr<TVyn6FormelSimple> NewModel(bool aLandCh = false)
    {
        auto model = TVyn6FormelSimple::Create();
        model->SetVyn6Dataobject(&Root);
        model->SetLandCh(aLandCh);
        return model;
    }

    static QString FixturePath(const QString& aName)
    {
        return QStringLiteral(LPL_FIXTURE_DIR) + QStringLiteral("/cft/") + aName;
    }
    static QByteArray Fixture(const QString& aName) { return testsupport::readAll(FixturePath(aName)); }

    Tvyn6Dataobject Root;
    FakePriceModel Model;
    FakeLens& Gl1;
    FakeLens& Gl2;
    FakeLens& Gl3;
    FakeCoating& Ar1;
    FakeCoating& Uv1;
    FakeCoating& Hc1;
};
