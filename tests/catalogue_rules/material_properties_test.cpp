// Material properties: the defaults of a cleared list, names and their
// proposals, lookups with the number tolerance, the selection lists, ids and
// the XML form.
#include "catalogue_rules/tj9/material_properties.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString Proposal(Tvyn6Material aMaterial, const QString& aNumbers)
{
    return vyn6MaterialNameFromTyp(aMaterial) + aNumbers;
}

} // namespace

// ClearData(false) only empties the list. ClearData(true) refills it with four defaults, one per
// material class, in the fixed order Silikat, Kunststoff, Polycarbonat, Trivex, numbered from 1.
TEST(MaterialProperties, ClearedListHoldsOneDefaultPerMaterialClass)
{
    Tvyn6Dataobject root;
    TvynxDataMaterialEigenschaftliste* list = root.MaterialEigenschaftliste();
    // The property "alt" is there only so the first ClearData has an entry to remove.
    ModelBuilder(root).AddMaterialProperty(u"alt"_s, emTrivex, 1.53, 45, 1.1);
    list->ClearData(false);
    EXPECT_EQ(list->Count(), 0);

    list->ClearData(true);
    ASSERT_EQ(list->Count(), 4);
    const Tvyn6Material expected[] = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};
    for (int i = 0; i < 4; ++i) {
        const TvynxDataMaterialEigenschaft* property = list->Items(i);
        EXPECT_EQ(property->Id(), i + 1);
        EXPECT_EQ(property->Material(), expected[i]);
        // The proposal prints zero numbers in their short form, "I:0 A:0 G:0", not with the fixed
        // decimals the Str getters use.
        EXPECT_EQ(property->Bezeichnung(), Proposal(expected[i], u" I:0 A:0 G:0"_s));
        EXPECT_EQ(property->opticalIndex(), 0.0);
    }
}

// The numbered add proposes a name from the numbers and makes it unique with a counter suffix. The
// named add either throws on a duplicate or renames the new property, depending on its flag.
TEST(MaterialProperties, NamesAreProposedAndKeptUnique)
{
    Tvyn6Dataobject root;
    TvynxDataMaterialEigenschaftliste* list = root.MaterialEigenschaftliste();
    // The arguments come in the order material, specific weight, Abbe, index, so the proposal
    // reads "I:1.5 A:58 G:1.32".
    TvynxDataMaterialEigenschaft* first = list->AddMaterialEigenschaft(emKunststoff, 1.32, 58, 1.5);
    TvynxDataMaterialEigenschaft* second = list->AddMaterialEigenschaft(emKunststoff, 1.32, 58, 1.5);
    EXPECT_EQ(first->Bezeichnung(), Proposal(emKunststoff, u" I:1.5 A:58 G:1.32"_s));
    EXPECT_EQ(second->Bezeichnung(), first->Bezeichnung() + u" (1)"_s);
    EXPECT_EQ(second->Id(), 2);

    list->AddMaterialEigenschaft(u"Hart"_s, false, 0, 0, 1.6, emSilikat);
    // A try/catch is used instead of EXPECT_THROW so that the message text can be checked too.
    try {
        // "HART" collides with "Hart", so the name comparison ignores case.
        list->AddMaterialEigenschaft(u"HART"_s, false, 0, 0, 1.7, emSilikat);
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"Bezeichnung schon vorhanden"_s));
    }
    // With the flag set to true, the clash is resolved by a " (1)" suffix instead of an exception.
    EXPECT_EQ(list->AddMaterialEigenschaft(u"HART"_s, true, 0, 0, 1.7, emSilikat)->Bezeichnung(), u"HART (1)"_s);
    // There are four properties: two unnamed ones, "Hart" and "HART (1)". The add that threw left
    // nothing behind.
    EXPECT_EQ(list->Count(), 4);
}

TEST(MaterialProperties, LookupsCompareNumbersWithinTheTolerance)
{
    Tvyn6Dataobject root;
    TvynxDataMaterialEigenschaftliste* list = root.MaterialEigenschaftliste();
    TvynxDataMaterialEigenschaft* plastic = list->AddMaterialEigenschaft(emKunststoff, 1.32, 58, 1.5);
    list->AddMaterialEigenschaft(emKunststoff, 1.2, 42, 1.6);
    list->AddMaterialEigenschaft(emPolycarbonat, 1.2, 30, 1.59);

    // A difference of 1e-13 still matches and 1e-9 does not, so the tolerance lies between the
    // two.
    EXPECT_EQ(list->MaterialEigenschaftObjectByData(emKunststoff, false, 1.32, 58, 1.5 + 1e-13), plastic);
    EXPECT_EQ(list->MaterialEigenschaftObjectByData(emKunststoff, false, 1.32, 58, 1.5 + 1e-9), nullptr);
    // Equal numbers with another material do not match.
    EXPECT_EQ(list->MaterialEigenschaftObjectByData(emSilikat, false, 1.32, 58, 1.5), nullptr);
    // With the create flag set to true, a miss adds a property with the next id, 4. A repeated
    // call then finds that property instead of adding a second one.
    TvynxDataMaterialEigenschaft* created = list->MaterialEigenschaftObjectByData(emSilikat, true, 2.6, 42, 1.6);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Id(), 4);
    EXPECT_EQ(list->MaterialEigenschaftObjectByData(emSilikat, true, 2.6, 42, 1.6), created);

    const Tvyn6MaterialSet plasticOnly{emKunststoff};
    // An index of 0.0 applies no index filter. A nonzero index keeps only the ids whose index
    // matches it.
    EXPECT_EQ(list->MaterialEigenschaftIdsByEigenschaft(plasticOnly, 0.0), (QList<int>{1, 2}));
    EXPECT_EQ(list->MaterialEigenschaftIdsByEigenschaft(plasticOnly, 1.6), (QList<int>{2}));
    // Called without an index, it returns every id of the set's materials in id order, including
    // the Silikat property created above.
    EXPECT_EQ(list->MaterialEigenschaftIdsByEigenschaft(Tvyn6MaterialSet{emKunststoff, emSilikat}),
              (QList<int>{1, 2, 4}));

    // Names ignore case; an empty name finds nothing, even a property
    // without name.
    list->AddMaterialEigenschaft()->SetBezeichnung(QString());
    EXPECT_EQ(list->MaterialEigenschaftObjectByName(QString()), nullptr);
    EXPECT_EQ(list->MaterialEigenschaftIdByName(plastic->Bezeichnung().toUpper()), 1);
    EXPECT_EQ(list->MaterialEigenschaftIdsByNames({plastic->Bezeichnung(), u"nichts"_s}), (QList<int>{1}));
    // An unknown id such as 99 is dropped. The names follow the order of the given ids, 4 before
    // 1.
    EXPECT_EQ(list->MaterialEigenschaftNamesByIds({4, 99, 1}),
              (QStringList{created->Bezeichnung(), plastic->Bezeichnung()}));
    // The materials of ids 3 and 4 are Polycarbonat and Silikat.
    EXPECT_EQ(list->UsedMaterialByIds({3, 4}), (Tvyn6MaterialSet{emPolycarbonat, emSilikat}));
}

TEST(MaterialProperties, SelectionListsSortByMaterialThenIndex)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddMaterialProperty(u"PC"_s, emPolycarbonat, 1.59, 30, 1.2);
    build.AddMaterialProperty(u"K 1.67"_s, emKunststoff, 1.67, 32, 1.35);
    build.AddMaterialProperty(u"K 1.5"_s, emKunststoff, 1.5, 58, 1.32);
    build.AddMaterialProperty(u"egal"_s, emegal, 1.5, 0, 0);
    build.AddMaterialProperty(u"S 1.6"_s, emSilikat, 1.6, 42, 2.6);

    TStringList names;
    root.MaterialEigenschaftliste()->MaterialEigenschaftNamenToStrings(names, true);
    // The true flag puts an empty entry first. The emegal property is missing. Materials come in
    // the order of the cleared-list defaults, and within Kunststoff 1.5 sorts before 1.67.
    EXPECT_EQ(names.ToQStringList(), (QStringList{QString(), u"S 1.6"_s, u"K 1.5"_s, u"K 1.67"_s, u"PC"_s}));
    // With the false flag there is no empty entry, and only the given materials are listed.
    EXPECT_EQ(root.MaterialEigenschaftliste()->MaterialEigenschaftNamenAsArray(false, {emKunststoff}),
              (QStringList{u"K 1.5"_s, u"K 1.67"_s}));

    TStringList indexes;
    root.MaterialEigenschaftliste()->AllOpticalIndexesToStrings(indexes);
    // Each index appears once, ascending, with four decimals. The value 1.5 of "K 1.5" and "egal"
    // appears only once.
    EXPECT_EQ(indexes.ToQStringList(), (QStringList{u"1.5000"_s, u"1.5900"_s, u"1.6000"_s, u"1.6700"_s}));
    const TvynxDataAccessMaterialProperties records =
        root.MaterialEigenschaftliste()->asDataAccessMaterialProperties();
    // The five properties give four records, and the first is "PC", the first one added.
    ASSERT_EQ(records.DataCount(), 4);
    EXPECT_EQ(records.Data[0].MaterialPropertyName, u"PC"_s);
    EXPECT_EQ(records.Data[0].MaterialTypeName, vyn6MaterialNameFromTyp(emPolycarbonat));
    // Unlike the name lists, this set includes emegal.
    EXPECT_EQ(root.MaterialEigenschaftliste()->AllMaterialInList(),
              (Tvyn6MaterialSet{emegal, emSilikat, emKunststoff, emPolycarbonat}));
}

TEST(MaterialProperties, IdsTextsAndTheTj9Record)
{
    Tvyn6Dataobject root;
    TvynxDataMaterialEigenschaftliste* list = root.MaterialEigenschaftliste();
    TvynxDataMaterialEigenschaft* property = list->AddMaterialEigenschaft();
    // An add without arguments gives the property id 0.
    EXPECT_EQ(property->Id(), 0);
    list->AddMaterialEigenschaft(emKunststoff, 0, 0, 0)->SetId(7);
    property->SetId(-3);
    // An invalid id set on a listed property becomes one above the list's highest id: 7 + 1 = 8.
    EXPECT_EQ(property->Id(), 8);

    TvynxDataMaterialEigenschaft loose(&root, nullptr, false);
    // A property outside any list cannot make a new id, so SetId(0) throws. A positive id is taken
    // as given.
    EXPECT_THROW(loose.SetId(0), EkvArgumentNilException);
    loose.SetId(5);
    EXPECT_EQ(loose.IdStr(), u"5"_s);

    // The setters accept a decimal comma and surrounding spaces. Text that does not parse, such as
    // "kein", gives 0.
    property->SetopticalIndexStr(u"1,6"_s);
    property->SetabbeStr(u" 42.5 "_s);
    property->SetspecificWeightStr(u"kein"_s);
    // The getters print the index with four decimals and the Abbe number and weight with two.
    EXPECT_EQ(property->opticalIndexStr(), u"1.6000"_s);
    EXPECT_EQ(property->abbeStr(), u"42.50"_s);
    EXPECT_EQ(property->specificWeightStr(), u"0.00"_s);
    property->SetMaterialStr(vyn6MaterialNameFromTyp(emTrivex).toUpper());
    EXPECT_EQ(property->Material(), emTrivex);
    // The material name is matched without regard to case. An unknown name falls back to Silikat.
    property->SetMaterialStr(u"Holz"_s);
    EXPECT_EQ(property->Material(), emSilikat);

    // A Silikat property maps to matGLASS in the TJ9 record. Setting a record maps
    // matPOLYCARBONATE back to emPolycarbonat and takes its specific weight.
    const TB2BCatalogLensMaterialProperty tj9 = property->MaterialEigenschaftTj9();
    EXPECT_EQ(tj9.material, matGLASS);
    EXPECT_EQ(tj9.opticalIndex, 1.6);
    TB2BCatalogLensMaterialProperty pc = tj9;
    pc.material = matPOLYCARBONATE;
    pc.specificWeight = 1.2;
    property->SetMaterialEigenschaftTj9(pc);
    EXPECT_EQ(property->Material(), emPolycarbonat);
    EXPECT_EQ(property->specificWeight(), 1.2);
    property->SetMaterial(emegal);
    // emegal has no TJ9 material, so asking for the record throws.
    EXPECT_THROW(property->MaterialEigenschaftTj9(), EkvException);
}

TEST(MaterialProperties, XmlFormRoundTripsAndReadsOldSeparators)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddMaterialProperty(u"K <1.5>"_s, emKunststoff, 1.5, 58, 1.32);
    root.MaterialEigenschaftliste()->AddMaterialEigenschaft()->SetMaterial(emTrivex);
    const QString xml = QString::fromLatin1(root.MaterialEigenschaftliste()->XmlBytes());
    // Each property is written as BEZ01, ID, MAT, OPIN, AB and SPWE. The name is XML-escaped, and
    // the numbers are in short form.
    EXPECT_TRUE(xml.contains(u"<BEZ01>K &lt;1.5&gt;</BEZ01><ID>1</ID><MAT>2</MAT><OPIN>1.5</OPIN><AB>58</AB>"
                             u"<SPWE>1.32</SPWE></MAEI>"_s))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(u"<ID>0</ID><MAT>4</MAT><OPIN>0</OPIN><AB>0</AB><SPWE>0</SPWE></MAEI>"_s));

    Tvyn6Dataobject other;
    LoadXml(*other.MaterialEigenschaftliste(), xml.toLatin1());
    // Ids are left out of the comparison, so the check covers only the other fields.
    EXPECT_EQ(XmlWithoutIds(other.MaterialEigenschaftliste()->XmlBytes()), XmlWithoutIds(xml.toLatin1()));

    // Loading replaces the list's contents: two items read into a list of two give a count of 2.
    // The old comma in "1,74" is still read as a decimal separator.
    LoadXml(*other.MaterialEigenschaftliste(),
             "<MAEIL><MAEI><ID>0</ID><MAT>9</MAT><OPIN>1,74</OPIN></MAEI><MAEI><ID>2</ID></MAEI></MAEIL>");
    ASSERT_EQ(other.MaterialEigenschaftliste()->Count(), 2);
    const TvynxDataMaterialEigenschaft* read = other.MaterialEigenschaftliste()->Items(0);
    EXPECT_EQ(read->Id(), 0) << "the root makes ids valid after a load";
    // The MAT code 9 reads as emegal, and missing number elements leave 0.
    EXPECT_EQ(read->Material(), emegal);
    EXPECT_EQ(read->opticalIndex(), 1.74);
    other.MaterialEigenschaftliste()->CheckIds();
    // Loading the list alone keeps id 0. CheckIds then gives it one above the other item's id 2.
    EXPECT_EQ(read->Id(), 3);
}
