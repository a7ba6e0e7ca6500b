// Lens-type names from material and focal group, code substitutions and
// the combination helpers.
#include "model/lenses/material_focal_names.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/combinations/combination_helpers.h"
#include "model/core/data_object.h"
#include "model/lenses/lens_list.h"
#include "model/substitutions/code_substitutions.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Root is declared first, so Build and Groups bind to an object that already exists.
struct NamesFixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    CatalogueGroupEntries Groups{Root};
};

// Uses the library's own material name, so the expectations do not hard-code its text.
QString Plastic()
{
    return vyn6MaterialNameFromTyp(emKunststoff);
}

} // namespace

TEST(LensTypeNames, MaterialAndFocalGroupInBothOrders)
{
    NamesFixture f;
    const FocalGroupRecord progressive = f.Groups.AddFocalGroup(3, u"Gleitsicht"_s, emGleitsicht);
    f.Groups.AddFocalGroup(4, u"Bifokal"_s, emBifo);
    // Ids 3 and 5 share the name "Gleitsicht" to show which one a name lookup returns.
    f.Groups.AddFocalGroup(5, u"Gleitsicht"_s, emGleitsicht);  // same name again
    const MaterialPropertyRecord pmma = f.Groups.AddProperty(1, u"PMMA"_s, emKunststoff, 1.5);
    f.Groups.AddProperty(2, u"Kronglas"_s, emSilikat, 1.5);
    TvynxMaterialFocalGroupHelper helper(&f.Root);

    // The order value decides whether the material or the focal group comes first; the two are
    // joined by one space.
    EXPECT_EQ(helper.ToName(&progressive, emKunststoff, gtnrMaterialEinMehr), Plastic() + u" Gleitsicht"_s);
    EXPECT_EQ(helper.ToName(&progressive, emKunststoff, gtnrEinMehrMaterial), u"Gleitsicht "_s + Plastic());
    EXPECT_THROW(helper.ToName(nullptr, emKunststoff, gtnrMaterialEinMehr), EkvArgumentNilException);

    std::optional<FocalGroupRecord> group;
    // The material is preset to emTrivex so the test shows that FromName overwrites it.
    Tvyn6Material material = emTrivex;
    // An upper-case name still parses, and the duplicated "Gleitsicht" resolves to id 3, the one
    // added first.
    helper.FromName((Plastic() + u" gleitsicht"_s).toUpper(), gtnrMaterialEinMehr, group, material);
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->Id, 3);
    EXPECT_EQ(material, emKunststoff);
    // An unknown material fails the whole name: the group is reset and the material becomes
    // emegal, even though "Gleitsicht" exists.
    helper.FromName(u"Holz Gleitsicht"_s, gtnrMaterialEinMehr, group, material);
    EXPECT_FALSE(group.has_value());
    EXPECT_EQ(material, emegal);

    TStringList names;
    helper.ToStrings(names, gtnrMaterialEinMehr);
    // Materials outer (silicate has the lower code), focal groups inner.
    const QString glass = vyn6MaterialNameFromTyp(emSilikat);
    EXPECT_EQ(names.ToQStringList(),
              (QStringList{glass + u" Gleitsicht"_s, glass + u" Bifokal"_s, glass + u" Gleitsicht"_s,
                           Plastic() + u" Gleitsicht"_s, Plastic() + u" Bifokal"_s, Plastic() + u" Gleitsicht"_s}));
    names.SetText(u"vorher"_s);
    // With the last argument false, the earlier "vorher" stays in front and the new names follow
    // it.
    helper.ToStrings(names, {progressive}, {emSilikat, emKunststoff}, gtnrEinMehrMaterial, false);
    EXPECT_EQ(names.ToQStringList(),
              (QStringList{u"vorher"_s, u"Gleitsicht "_s + glass, u"Gleitsicht "_s + Plastic()}));
    Tvyn6MaterialSet set;
    // A name that does not parse throws.
    EXPECT_THROW(helper.ArraySetFromName(u"x"_s, gtnrMaterialEinMehr, group, set), Exception);
    // An order value outside the enum throws.
    EXPECT_THROW(helper.ToStrings(names, static_cast<TVyn6GlastypNameReihenfolge>(7)), Exception);

    const TvynxDataAccessMaterialFocalTypes types = helper.AsDataAccessMaterialFocalTypes(gtnrEinMehrMaterial);
    // The three focal groups give only two focal types, because the two groups named Gleitsicht
    // count once.
    ASSERT_EQ(types.DataCount(), 4);  // Bifokal and Gleitsicht x two materials, focal types outer
    EXPECT_EQ(types.Data[0].FocalType, emBifo);
    EXPECT_EQ(types.Data[0].MaterialType, emSilikat);

    TvynxMaterialEigenschaftFocalGroupHelper properties(&f.Root);
    // This helper uses the property's own name, "PMMA", rather than the material type's name.
    EXPECT_EQ(properties.ToName(&progressive, &pmma, gtnrMaterialEinMehr), u"PMMA Gleitsicht"_s);
    EXPECT_EQ(properties.MaterialFromName(u"kronglas bifokal"_s, gtnrMaterialEinMehr)->Id, 2);
    EXPECT_THROW(properties.ToName(&progressive, nullptr, gtnrMaterialEinMehr), EkvArgumentNilException);
    EXPECT_THROW(TvynxMaterialFocalGroupHelper(nullptr), EkvArgumentNilException);
}

TEST(CodeSubstitutions, DefaultsLookupsAndXml)
{
    NamesFixture f;
    f.Build.AddLens(u"NEW1"_s, u"Nachfolger"_s);
    Tvyn6DataCodeSubstGlasList& lenses = *f.Root.CodeSubstGlasList();
    Tvyn6DataCodeSubstGlas* first = lenses.AddCodeSubstGlas();
    // A new entry is valid until 9999-12-31 and writes that date as yyyymmdd.
    EXPECT_EQ(first->GueltigBis, EncodeDate(9999, 12, 31));
    EXPECT_TRUE(first->XmlAsString().contains(u"<GB>99991231</GB>"_s));
    first->GlasEdvCodeAlt = u"A"_s;
    // The name is resolved to the lens code regardless of case.
    first->SetGlasNameNeu(u"nachfolger"_s);
    EXPECT_EQ(first->GlasEdvCodeNeu, u"NEW1"_s);
    Tvyn6DataCodeSubstGlas* second = lenses.AddCodeSubstGlas();
    second->GlasEdvCodeAlt = u"A"_s;
    second->GlasEdvCodeNeu = u"OTHER"_s;
    second->Aktion = csaProduktvorschlag;
    // Both entries replace "A", and the first one wins; the old code is matched regardless of
    // case.
    EXPECT_EQ(lenses.GetCodeSubst(u"a"_s), u"NEW1"_s);
    // Reading the name back gives the lens's own spelling.
    EXPECT_EQ(first->GlasNameNeu(), u"Nachfolger"_s);
    TStringList old;
    // Only entries with the given action are listed, here only the second one.
    lenses.AllOldCodesToStrings(old, csaProduktvorschlag);
    EXPECT_EQ(old.ToQStringList(), QStringList{u"A"_s});
    // The lookup by new code is case-insensitive.
    EXPECT_EQ(lenses.AsArray(u"other"_s), QList<Tvyn6DataCodeSubstGlas*>{second});

    Tvyn6DataCodeSubstBesch* coating = f.Root.CodeSubstBeschList()->AddCodeSubstBesch();
    coating->BeschEdvCodeAlt = u"OLD"_s;
    coating->BeschEdvCodeNeu1 = u"X"_s;
    coating->BeschEdvCodeNeu2 = u"Y"_s;
    EXPECT_TRUE(coating->Tj9Error());
    // A lookup by new code also matches the second new code.
    EXPECT_EQ(f.Root.CodeSubstBeschList()->AsArray(u"y"_s), QList<Tvyn6DataCodeSubstBesch*>{coating});
    // The substitute is the first new code, X.
    EXPECT_EQ(f.Root.CodeSubstBeschList()->GetCodeSubst(u"old"_s), u"X"_s);
    EXPECT_EQ(f.Root.CodeSubstBeschList()->CodeSubstBeschObjectByEdv(u"none"_s), nullptr);

    Tvyn6DataCodeSubstFarbe* colour = f.Root.CodeSubstFarbeList()->AddCodeSubstFarbe();
    // No colour exists in this model, so setting a colour name throws.
    EXPECT_THROW(colour->SetFarbeNameNeu(u"Rot"_s), Exception);

    // An action code outside the table reads as csaCodeErsetzen; "GB" is
    // read by the tolerant date parser.
    QByteArray bytes = "<COSUBG><AKT>7</AKT><CA>Q</CA><GB>31.01.2025</GB></COSUBG>";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    second->LoadFromXMLStream(buffer);
    // The unknown action 7 falls back to csaCodeErsetzen.
    EXPECT_EQ(second->Aktion, csaCodeErsetzen);
    EXPECT_EQ(second->GueltigBis, EncodeDate(2025, 1, 31));
    // The code "OTHER" is gone, so loading resets fields that the XML does not contain.
    EXPECT_EQ(second->GlasEdvCodeNeu, QString());
}

namespace {

// A fixed combination rule for one lens code, with a chosen error flag.
class Rule : public CombinationRuleView {
public:
    Rule(const QString& aLensCode, bool aError) : fLensCode(aLensCode), fError(aError) {}
    Tvyn6DataRm2KombinationRec AsRm2KombinationRec() const override
    {
        // Only the lens code is set; the other codes are empty.
        return Tvyn6DataRm2KombinationRec::Create(koLieferbar, fLensCode, QString(), QString(), QString(), QString());
    }
    bool RuleHasErrorInfo() const override { return fError; }

private:
    QString fLensCode;
    bool fError;
};

// Echoes its arguments into the result list, so the test can see what the helper passed in.
class Rm2Rules : public CombinationRuleServices {
public:
    void LieferbareBeschichtungsEDV(const QString& aGlasEdv, const QString& aAdresse, TStringList& aLieferbar,
                                    TStringList* aNichtLieferbar, bool aMitPrismaZylinder,
                                    bool aHideBeschEdvCodeIfColorisFilled) const override
    {
        // The entries are lens code and address, then P or "-" for the prism/cylinder flag, then H
        // or "-" for the hide flag.
        aLieferbar.Assign(QStringList{aGlasEdv + u"@"_s + aAdresse, aMitPrismaZylinder ? u"P"_s : u"-"_s,
                                      aHideBeschEdvCodeIfColorisFilled ? u"H"_s : u"-"_s});
        // The not-deliverable list is written only when one is passed.
        if (aNichtLieferbar != nullptr)
            aNichtLieferbar->Assign(QStringList{u"discarded"_s});
    }
};

} // namespace

TEST(CombinationHelpers, OptionsByPreferredFormatAndRuleLists)
{
    NamesFixture f;
    f.Root.Services().CombinationRules = std::make_unique<Rm2Rules>();
    TVynxDataCombinationHelper helper(&f.Root);
    // "stale" is there to show that the helper replaces the list instead of appending to it.
    TStringList options(QStringList{u"stale"_s});
    const TvynxAdressCodeRec address = TvynxAdressCodeRec::create(u"ES"_s, QString(), u"DE"_s);
    helper.OptionsFromLensCodeToList(options, address, u"L1"_s);
    // The address is printed as "ES    DE" with its empty middle part; the helper asks for
    // prism/cylinder and does not ask to hide coatings.
    EXPECT_EQ(options.ToQStringList(), (QStringList{u"L1@ES    DE"_s, u"P"_s, u"-"_s}));
    f.Root.SetPreferredKatalogFormat(lkfTj9);
    // In this format an unknown lens yields an empty list.
    helper.OptionsFromLensCodeToList(options, address, u"UNKNOWN"_s);
    EXPECT_EQ(options.Count(), 0);
    // A format value outside the enum throws.
    f.Root.SetPreferredKatalogFormat(static_cast<TvynxPreferredKatalogFormatEnum>(5));
    EXPECT_THROW(helper.OptionsFromLensCodeToList(options, address, u"L1"_s), Exception);

    // c uses a code with asterisks, and b carries error information.
    const Rule a(u"ABC123"_s, false), b(u"ABC123"_s, true), c(u"AB****"_s, false);
    Tvyn6DataKombinationsListeSimple rules;
    EXPECT_EQ(rules.KombiErrorCount(), 0);
    rules.append(&a);
    rules.append(&b);
    rules.append(&c);
    TStringList codes;
    // The shared code is listed once, and the asterisk code is not listed at all.
    rules.UsedLensCodesToStrings(codes);
    EXPECT_EQ(codes.ToQStringList(), QStringList{u"ABC123"_s});
    EXPECT_EQ(rules.KombiErrorCount(), 1);
    // All three rules are converted, including the one with an error.
    EXPECT_EQ(rules.AsRm2KombinationRecArray().size(), 3);

    TKombiErrorInfoList errors;
    errors.Add(address, u"Fehler"_s);
    ASSERT_EQ(errors.Items.size(), 1);
    EXPECT_TRUE(errors.Items[0].Adresse.IsSame(address));
    // Clear empties the items that Add appended.
    errors.Clear();
    EXPECT_TRUE(errors.Items.isEmpty());
}
