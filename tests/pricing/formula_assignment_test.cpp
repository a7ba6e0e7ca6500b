// Explicit formula assignments: entries, numeric token comparison, the
// material-set question and the XML form.
#include "pricing/formula_assignment.h"

#include "model/core/data_object.h"
#include "pricing/formula_groups.h"
#include "support/model_builder.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AssignmentTest : public ::testing::Test {
protected:
    AssignmentTest() : fAssignment(vynxCreate<Tvyn6DataFormelZuweisung>(&fRoot, nullptr, true)) {}

    QStringList Entries() const { return fAssignment->Zuweisungsliste(); }

    Tvyn6Dataobject fRoot;
    std::unique_ptr<Tvyn6DataFormelZuweisung> fAssignment;
};

} // namespace

TEST_F(AssignmentTest, OneEntryPerDesignationAndMaterialTheNewestLast)
{
    fAssignment->SetFormelzuweisung(7, 3, emegal);
    fAssignment->SetFormelzuweisung(8, 1, emegal);
    fAssignment->SetFormelzuweisung(7, 5, emegal);
    fAssignment->SetFormelzuweisung(7, 3, emKunststoff);
    EXPECT_EQ(Entries(), (QStringList{u"8x1x0"_s, u"7x5x0"_s, u"7x3x2"_s}));
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(7, emegal), 5);
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(7, emKunststoff), 3);
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(7, emSilikat), 0);
    fAssignment->DeleteZuweisungFromPreisId(7, emegal);
    fAssignment->DeleteZuweisungFromPreisId(9, emegal);
    EXPECT_EQ(Entries(), (QStringList{u"8x1x0"_s, u"7x3x2"_s}));
}

TEST_F(AssignmentTest, TokensCompareAsNumbers)
{
    // Read from XML unchecked: leading zeros, missing tokens and garbage.
    QBuffer buffer;
    buffer.setData("<FZU><FZUE>07x3x0</FZUE><FZUE>abc</FZUE><FZUE>9x4</FZUE><FZUE></FZUE>"
                   "<FZUE>12x6x003</FZUE></FZU>");
    buffer.open(QIODevice::ReadOnly);
    fAssignment->LoadFromXMLStream(buffer);
    EXPECT_EQ(Entries(), (QStringList{u"07x3x0"_s, u"abc"_s, u"9x4"_s, u"12x6x003"_s}));
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(7, emegal), 3);
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(9, emegal), 4);  // missing material reads as 0
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(12, emPolycarbonat), 6);
    // "abc" is 0x0x0: it answers only designation 0, with no formula.
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(0, emegal), 0);
    EXPECT_TRUE(QString::fromLatin1(fAssignment->XmlBytes())
                    .endsWith(u"<FZUE>07x3x0</FZUE><FZUE>abc</FZUE><FZUE>9x4</FZUE><FZUE>12x6x003</FZUE></FZU>"_s));
}

// Coating cells ask with their material set first (materials in their order),
// then with "any material"; an id that no group has gives no group.
TEST_F(AssignmentTest, MaterialSetsAndGroups)
{
    ModelBuilder builder(fRoot);
    Tvyn6DataFormelGruppe* three = builder.AddFormulaGroup(u"drei"_s, 1, 2);
    Tvyn6DataFormelGruppe* four = builder.AddFormulaGroup(u"vier"_s, 1, 2);
    three->SetId(3);
    four->SetId(4);
    fAssignment->SetFormelzuweisung(7, 3, emKunststoff);
    fAssignment->SetFormelzuweisung(7, 4, emegal);
    fAssignment->SetFormelzuweisung(7, 9, emTrivex);
    fAssignment->SetFormelzuweisung(7, 0, emSilikat);

    EXPECT_EQ(fAssignment->FormelObjectFromPreisId(7, Tvyn6MaterialSet{emKunststoff}), three);
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(7, Tvyn6MaterialSet{emSilikat}), 0);
    EXPECT_EQ(fAssignment->FormelObjectFromPreisId(7, Tvyn6MaterialSet{emSilikat}), nullptr);
    EXPECT_EQ(fAssignment->FormelObjectFromPreisId(7, emegal), four);
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(7, Tvyn6MaterialSet{emTrivex, emKunststoff}), 3);
    // The set question never asks emegal.
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(7, Tvyn6MaterialSet{emegal}), 0);
    // Formula id 9 names no group.
    EXPECT_EQ(fAssignment->FormelIdFromPreisId(7, Tvyn6MaterialSet{emTrivex}), 9);
    EXPECT_EQ(fAssignment->FormelObjectFromPreisId(7, Tvyn6MaterialSet{emTrivex}), nullptr);

    auto rootless = vynxCreate<Tvyn6DataFormelZuweisung>(nullptr, nullptr, false);
    rootless->SetFormelzuweisung(7, 3, emegal);
    EXPECT_EQ(rootless->FormelObjectFromPreisId(7, emegal), nullptr);
}
