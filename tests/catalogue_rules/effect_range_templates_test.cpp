// Effect-range templates: effect ranges grouped by their refraction window,
// filtered by lens code and diameter, and rebuilt by the root after a load.
#include "catalogue_rules/tj9/effect_range_templates.h"

#include "base/string_list.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a diameter from one value, passing 0 and false for the other two arguments of Create, so
// the containment checks below match on that single value.
Tvyn6Durchmesser Dm(int aDm1)
{
    return Tvyn6Durchmesser::Create(aDm1, 0, false);
}

} // namespace

// The first two ranges have identical windows and share a template. The third differs only in its
// last value (3.25 instead of 3) and gets a template of its own. The two 60 ranges differ only in
// 120 against 99, which the clamp makes equal. That gives three templates in all.
TEST(EffectRangeTemplates, RangesWithTheSameWindowShareOneTemplate)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataGlas* a = build.AddLens(u"A"_s, u"A"_s);
    Tvyn6DataGlas* b = build.AddLens(u"B"_s, u"B"_s);
    Tvyn6DataGlasWirkung* a70 = build.AddEffectRange(a, u"70"_s, -6, 4, 0, 2, 0.75, 3);
    Tvyn6DataGlasWirkung* b65 = build.AddEffectRange(b, u"65"_s, -6, 4, 0, 2, 0.75, 3);
    build.AddEffectRange(b, u"70"_s, -6, 4, 0, 2, 0.75, 3.25);  // another addition window
    // Beyond the clamp the windows are the same.
    Tvyn6DataGlasWirkung* wide1 = build.AddEffectRange(a, u"60"_s, -6, 120, 0, 2);
    Tvyn6DataGlasWirkung* wide2 = build.AddEffectRange(b, u"60"_s, -6, 99, 0, 2);
    TvynxWirkungsTemplates& templates = *root.WirkungsTemplates();
    // The templates are built here from the ranges that exist now. DataToArray is read only after
    // this call.
    templates.CreateData();

    const QList<TvynxWirkungsTemplatesRangeData*> all = templates.DataToArray();
    // Index 0 is the shared window, index 1 the clamped pair and index 2 the lone 3.25 range;
    // every check below relies on this order.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0]->GlaswirkungList(), (QList<Tvyn6DataGlasWirkung*>{a70, b65}));
    // Each limit appears multiplied by 1000 and joined with X. For example, -6 becomes -6000 and
    // 0.75 becomes 750.
    EXPECT_EQ(all[0]->RefractionRange().UniqueId(), u"-6000X4000X0X2000X0X0X750X3000"_s);
    EXPECT_EQ(all[1]->GlaswirkungList(), (QList<Tvyn6DataGlasWirkung*>{wide1, wide2}));
    EXPECT_EQ(all[2]->DetailCount(), 1);
    // The diameters of the member ranges, joined by a space: 65 from lens B and 70 from lens A.
    EXPECT_EQ(all[0]->UsedDiameterAsString(), u"65 70"_s);
    // The lens code matches regardless of case. "b" finds B's 65 range, but "A" with 65 fails
    // because A's range in this template is 70.
    EXPECT_TRUE(all[0]->ContainsGlasCodeDurchmesser(u"b"_s, Dm(65)));
    EXPECT_FALSE(all[0]->ContainsGlasCodeDurchmesser(u"A"_s, Dm(65)));
    // It is enough that one of the given diameters is held: 55 is not held, 70 is.
    EXPECT_TRUE(all[0]->ContainsDurchmesser({Dm(55), Dm(70)}));

    // Tags are never edited: an empty tag selects all, any other none.
    EXPECT_EQ(templates.DataToArray(QString()).size(), 3);
    EXPECT_TRUE(templates.DataToArray(u"Sport"_s).isEmpty());
    EXPECT_EQ(all[0]->TagnameCount(), 0);
    // With no tags, index 0 is out of range and throws instead of returning an empty name.
    EXPECT_THROW(all[0]->Tagname(0), EkvArgumentOutOfRangeException);

    TStringList codes;
    templates.GlasCodesToStrings(codes);
    EXPECT_EQ(codes.ToQStringList(), (QStringList{u"A"_s, u"B"_s}));
    // Giving no diameters yields nothing, even though lens A has ranges.
    EXPECT_TRUE(templates.DataToArrayFromGlasCodeDurchmesser({u"A"_s}, {}).isEmpty());
    // One entry per (code, diameter) pair it holds.
    EXPECT_EQ(templates.DataToArrayFromGlasCodeDurchmesser({u"B"_s}, {Dm(65), Dm(70)}),
              (QList<TvynxWirkungsTemplatesRangeData*>{all[0], all[2]}));
    TvynxWirkungsTemplatesRangeDataList list;
    // The result is grouped by template, with one entry per matching (code, diameter) pair. all[0]
    // appears twice, for A/70 and B/65. all[2] appears once, for B/70.
    templates.DataToListFromGlasCodeDurchmesser(list, {u"A"_s, u"B"_s}, {Dm(70), Dm(65)});
    EXPECT_EQ(list.AsArray(), (QList<TvynxWirkungsTemplatesRangeData*>{all[0], all[0], all[2]}));

    // A range deleted since the templates were built is left out.
    a->WirkungsListe()->Remove(a70);
    // The template was built while a70 existed, yet after the removal its list holds only b65 and
    // lens A no longer matches.
    EXPECT_EQ(all[0]->GlaswirkungList(), QList<Tvyn6DataGlasWirkung*>{b65});
    EXPECT_FALSE(all[0]->ContainsGlasCode(u"A"_s));
}

// The written XML carries no template element, so the templates of the loaded root must come from
// its loaded ranges.
TEST(EffectRangeTemplates, TheRootRebuildsThemAfterALoad)
{
    Tvyn6Dataobject source;
    source.SetProgrammVersion(ModelBuilder::ProgramVersion());
    ModelBuilder build(source);
    build.AddEffectRange(build.AddLens(u"A"_s, u"A"_s), u"70"_s, -6, 4);
    build.AddEffectRange(build.AddLens(u"B"_s, u"B"_s), u"70"_s, -8, 4);
    const QByteArray xml = source.XmlBytes();
    // Confirms that no template data is written.
    EXPECT_FALSE(QString::fromLatin1(xml).contains(u"WITMPL"_s));

    Tvyn6Dataobject loaded;
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    // No CreateData call follows the load, yet the templates can be read right after it.
    loaded.LoadFromXMLStream(buffer);
    const QList<TvynxWirkungsTemplatesRangeData*> all = loaded.WirkungsTemplates()->DataToArray();
    // The two ranges differ in their lower sphere limit (-6 against -8), so they give two
    // templates with one range each.
    ASSERT_EQ(all.size(), 2);
    ASSERT_EQ(all[1]->DetailCount(), 1);
    EXPECT_EQ(all[1]->GlaswirkungList().first()->GlasEDV(1), u"B"_s);
    // The range in the rebuilt template belongs to the loaded root, not to the source it was read
    // from.
    EXPECT_EQ(all[1]->GlaswirkungList().first()->Rootvyn6Dataobject(), &loaded);
}
