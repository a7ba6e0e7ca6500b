// The calculation pages' door to the document: the rows they list are the
// model's lenses and coatings, and what they write (designations, groups,
// assignments) lands in the model the formulas are bound to.
#include "document/app/calculation_catalogue.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "pricing/formula_assignment.h"
#include "pricing/formula_groups.h"
#include "support/demo_document_suite.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// gtest builds a new fixture for each test, so SetUp opens the demo document afresh, and changes
// written by one test do not reach the next. The ASSERT in SetUp stops a test whose document
// failed to open.
class CalculationCatalogueTest : public testsupport::DemoDocumentSuite {
protected:
    void SetUp() override { ASSERT_TRUE(fDoc.open(Demo())); }

    PriceListDocument fDoc;
};

} // namespace

TEST_F(CalculationCatalogueTest, RowsAreTheDocumentsLensesAndCoatingsInListOrder)
{
    // formulaRoot must be the same object as the document's data model, not a copy, so the address
    // is compared.
    const CalculationCatalogue c(fDoc);
    const Tvyn6Dataobject& model = DocumentAccess::dataModel(fDoc);
    ASSERT_EQ(&c.formulaRoot(), &model);

    const QList<CalculationLens> lenses = c.lenses();
    ASSERT_EQ(lenses.size(), model.Glasliste()->Count());
    ASSERT_FALSE(lenses.isEmpty());
    // Row i must match list entry i, with Index equal to its position, for code, long name, focal
    // type and material.
    for (int i = 0; i < int(lenses.size()); ++i) {
        const Tvyn6DataGlas& g = *model.Glasliste()->GlasObjectByIndex(i);
        EXPECT_EQ(lenses[i].Index, i);
        EXPECT_EQ(lenses[i].Code, g.GlasEdvCode1());
        EXPECT_EQ(lenses[i].Name, g.GlasBezeichnungLang1());
        EXPECT_EQ(lenses[i].Focal, g.EinMehrstaerken());
        EXPECT_EQ(lenses[i].Material, g.Material());
    }
    // By code and by name: the same row.
    const std::optional<CalculationLens> byCode = c.lens(lenses.last().Code);
    ASSERT_TRUE(byCode);
    EXPECT_EQ(byCode->Index, lenses.last().Index);
    const std::optional<CalculationLens> byName = c.lensByName(lenses.last().Name);
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->Code, lenses.last().Code);
    // An unknown code yields an empty optional rather than throwing.
    EXPECT_FALSE(c.lens(u"KEIN-GLAS"_s));
    // Lenses may share a designation: each of their codes comes back.
    EXPECT_TRUE(c.lensCodesOfNames({lenses.first().Name}).contains(lenses.first().Code));

    const QList<CalculationCoating> coatings = c.coatings();
    ASSERT_EQ(coatings.size(), model.Beschichtungsliste()->Count());
    ASSERT_FALSE(coatings.isEmpty());
    for (int i = 0; i < int(coatings.size()); ++i) {
        const Tvyn6DataBeschichtung& b = *model.Beschichtungsliste()->BeschichtungsObjectByIndex(i);
        EXPECT_EQ(coatings[i].Code, b.BeschichtungEdvCode1());
        EXPECT_EQ(coatings[i].Colour, b.IsFarbe());
    }
}

TEST_F(CalculationCatalogueTest, WritesLandInTheModel)
{
    CalculationCatalogue c(fDoc);
    Tvyn6Dataobject& model = DocumentAccess::dataModel(fDoc);

    // A designation is made once and found by its type afterwards.
    const int level1 = c.ensureDesignation(pftKalkVkChLevel1, u"chVkLevel1"_s);
    ASSERT_NE(level1, 0);
    EXPECT_EQ(c.ensureDesignation(pftKalkVkChLevel1, u"anders"_s), level1);
    EXPECT_EQ(c.designationId(pftKalkVkChLevel1), level1);

    // Starts from an empty formula list, so the count after addGroup is exactly 1.
    c.removeAllGroups();
    EXPECT_EQ(model.FormelListe()->Count(), 0);
    Tvyn6DataFormelGruppe& group = c.addGroup(u"Gruppe"_s, c.designationId(pftListenEk), level1);
    ASSERT_EQ(model.FormelListe()->Count(), 1);
    EXPECT_EQ(group.Kurzbeschreibung(), u"Gruppe"_s);

    const CalculationLens lens = c.lenses().first();
    const CalculationCoating coating = c.coatings().first();
    // Lenses are assigned by index and coatings by code; the coating's Index is used only to find
    // it in the model for checking.
    c.assignLensFormula(lens.Index, level1, group.Id());
    c.assignCoatingFormula(coating.Code, level1, group.Id());
    const Tvyn6DataGlas& g = *model.Glasliste()->GlasObjectByIndex(lens.Index);
    const Tvyn6DataBeschichtung& b = *model.Beschichtungsliste()->BeschichtungsObjectByIndex(coating.Index);
    EXPECT_EQ(g.FormelZuweisung()->FormelIdFromPreisId(level1, emegal), group.Id());
    EXPECT_EQ(b.FormelZuweisung()->FormelIdFromPreisId(level1, emegal), group.Id());

    // Clearing lens assignments leaves coating assignments in place, and 0 shows that no formula
    // is assigned.
    c.clearLensAssignments();
    EXPECT_EQ(g.FormelZuweisung()->FormelIdFromPreisId(level1, emegal), 0);
    EXPECT_EQ(b.FormelZuweisung()->FormelIdFromPreisId(level1, emegal), group.Id());
    c.clearCoatingAssignments();
    EXPECT_EQ(b.FormelZuweisung()->FormelIdFromPreisId(level1, emegal), 0);
}
