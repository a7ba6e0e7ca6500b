// The lens record: defaults, XML form, code renames, derived material and
// focal data, old-version corrections, TJ9 checks, deliverability views and
// the editing operations of one lens.
#include "model/lenses/lens.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/coatings/coating_list.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/core/object_dictionary.h"
#include "model/core/value_sets.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/export_groups.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/base_curves.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens_editing.h"
#include "model/lenses/lens_list.h"
#include "model/prices/price_groups.h"
#include "pricing/formula_assignment.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Latin-1 turns each byte into exactly one character, so two lenses whose texts compare equal also
// wrote equal bytes.
QString Xml(const Tvyn6DataGlas& aLens)
{
    return QString::fromLatin1(aLens.XmlBytes());
}

// The XML without object ids.
QString WithoutIds(const QString& aXml)
{
    QString result = aXml;
    // The pattern also accepts negative and empty ids ("-?" and "\d*"). Every OID element
    // therefore becomes <OID/>, and two objects that differ only in their ids give the same text.
    return result.replace(QRegularExpression(u"<OID>-?\\d*</OID>"_s), u"<OID/>"_s);
}

QString Element(const QString& aXml, const QString& aTag)
{
    const QRegularExpression re(u"<"_s + aTag + u">([^<]*)</"_s + aTag + u">"_s);
    const QRegularExpressionMatch match = re.match(aXml);
    return match.hasMatch() ? match.captured(1) : u"<none>"_s;
}

// Members are built in declaration order, so Root exists before the builder, the catalogue group
// entries and the installed combination rules bind to it. Rules.Calls records each rename or copy
// request as a string such as "rename A1>A2"; the tests compare these strings and clear the list.
struct LensObjectFixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    CatalogueGroupEntries Groups{Root};
    TestCombinationRules& Rules = InstallTestCombinationRules(Root);
};

} // namespace

TEST(Lens, NewLensDefaults)
{
    LensObjectFixture f;
    Tvyn6DataGlas* lens = f.Root.Glasliste()->AddGlas();
    // A lens made by the lens list starts with 100 for both compensation conditions, 0xFFFFFF as
    // editor list colour and the TJ9/RM2 catalogue format. Without a material property, Material()
    // answers from the RM2 material and the refractive index is 0.
    EXPECT_EQ(lens->AusgleichKonditionGlas, 100);
    EXPECT_EQ(lens->AusgleichKonditionBesch, 100);
    EXPECT_EQ(lens->EditorListenFarbe, 0xFFFFFFu);
    EXPECT_EQ(lens->Rm2Material(), emSilikat);
    EXPECT_EQ(lens->GueltigFuerKatalogFormat, kfTj9Rm2);
    EXPECT_FALSE(lens->MaterialEigenschaft().has_value());
    EXPECT_EQ(lens->Material(), emSilikat);
    EXPECT_DOUBLE_EQ(lens->BrechungsIndex(), 0);
    EXPECT_EQ(lens->EinMehrstaerken(), emEinstaerken);
    EXPECT_FALSE(lens->ContainsMaterial({1, 2, 3}));
    // With neither start nor end limited, the delivery span text is the two language items joined
    // by " - ".
    EXPECT_EQ(lens->LieferbarAbBisStr(),
              TCustomVynxObject::LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_sofort) + u" - "_s
                  + TCustomVynxObject::LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_OhneBegrenzung));

    // The derived lookups need a root. On a lens made with null root and owner, Material() and
    // EinMehrstaerken() throw EkvArgumentNilException instead of answering a default.
    Tvyn6DataGlas rootless(nullptr, nullptr);
    EXPECT_THROW(rootless.Material(), EkvArgumentNilException);
    EXPECT_THROW(rootless.EinMehrstaerken(), EkvArgumentNilException);
}

TEST(Lens, XmlWithEveryFieldRoundTripsToIdenticalText)
{
    LensObjectFixture f;
    // The lens made below takes its written MAT, BR and EM values from this property (id 3,
    // emKunststoff, index 1.6, last argument 42) and from focal group 7 of type emGleitsicht, not
    // from its own RM2 fields.
    f.Groups.AddProperty(3, u"Kunststoff 1.6"_s, emKunststoff, 1.6, 1.3, 42);
    f.Groups.AddFocalGroup(7, u"Gleitsicht"_s, emGleitsicht);
    Tvyn6DataGlas* lens = f.Build.AddLensWithEveryField(u"ES12AB"_s, u"Einstärken 1.6"_s);
    const QString xml = Xml(*lens);
    // Derived values are written.
    EXPECT_EQ(Element(xml, u"MAT"_s), u"2"_s);
    EXPECT_EQ(Element(xml, u"BR"_s), u"1.6"_s);
    EXPECT_EQ(Element(xml, u"EM"_s), QString::number(vyn6EinmehrstaerkenIndexFromTyp(emGleitsicht)));

    Tvyn6DataGlas* copy = f.Root.Glasliste()->AddGlas();
    // Assign onto a freshly added lens must reproduce every element except the object ids, which
    // each lens keeps as its own.
    copy->Assign(*lens);
    EXPECT_EQ(WithoutIds(Xml(*copy)), WithoutIds(xml));
    // ... and are read back into the RM2 fields.
    EXPECT_EQ(copy->Rm2Material(), emKunststoff);
    EXPECT_DOUBLE_EQ(copy->Rm2Brechungsindex, 1.6);
    EXPECT_DOUBLE_EQ(copy->Rm2abbe, 42);

    // Through the root's file form (ids kept); loading would add the
    // surcharge coatings, so the root has them already.
    f.Root.Beschichtungsliste()->CreatePrismaCylinder(false);
    f.Root.Beschichtungsliste()->DoSortCustomSortOrderId();
    const QByteArray file = f.Root.XmlBytes();
    Tvyn6Dataobject loaded;
    // The comparison below covers the whole file text, so the loaded root is given the builder's
    // program version before it reads.
    loaded.SetProgrammVersion(ModelBuilder::ProgramVersion());
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    loaded.LoadFromXMLStream(buffer);
    // Byte-for-byte equality with ids kept: loading and then writing the root changes nothing,
    // including the every-field lens.
    EXPECT_EQ(QString::fromLatin1(loaded.XmlBytes()), QString::fromLatin1(file));
}

TEST(Lens, FalseFlagsAreLeftOutAndThreeAreAlwaysWritten)
{
    LensObjectFixture f;
    Tvyn6DataGlas* lens = f.Build.AddLens(u"A1"_s, u"Eins"_s);
    const QString xml = Xml(*lens);
    // These eleven tags, flags and empty texts are left out entirely when false or empty, so a
    // plain lens writes a short record.
    for (const QString& tag : {u"AG"_s, u"ST"_s, u"HIA"_s, u"PH"_s, u"UV"_s, u"MDM"_s, u"POL"_s, u"KTS"_s, u"NOTE"_s,
                               u"EDV2"_s, u"EDVH"_s})
        EXPECT_EQ(Element(xml, tag), u"<none>"_s) << qPrintable(tag);
    // AD, Vers and Pri are the exception: they appear as 0 even when false.
    for (const QString& tag : {u"AD"_s, u"Vers"_s, u"Pri"_s})
        EXPECT_EQ(Element(xml, tag), u"0"_s) << qPrintable(tag);
    // Once set, Pri turns from 0 to 1, and UV goes from absent to 1. SetPrismaInkl is the setter
    // whose value is written as Pri.
    lens->SetPrismaInkl(true);
    lens->UV = true;
    EXPECT_EQ(Element(Xml(*lens), u"Pri"_s), u"1"_s);
    EXPECT_EQ(Element(Xml(*lens), u"UV"_s), u"1"_s);
}

TEST(Lens, AssignOntoAUsedLensIsAnExactCopy)
{
    LensObjectFixture f;
    Tvyn6DataGlas* source = f.Build.AddLens(u"SRC"_s, u"Quelle"_s);
    Tvyn6DataGlas* target = f.Build.AddLensWithEveryField(u"TGT"_s, u"Ziel"_s);
    // The target starts with every field filled and with a TJ9 geometry default. The test can
    // therefore show that Assign clears whatever the source lacks instead of merging into it.
    target->SetGeometrieTj9StandardVorgabeId(dmzZentriert, 4);
    target->Assign(*source);
    // The copy takes the source's place in the custom order and goes in
    // front of it; everything else is the source's.
    auto withoutOrder = [](const QString& aXml) {
        // Apart from the ids, only the CSNR elements may differ between copy and source.
        return WithoutIds(aXml).remove(QRegularExpression(u"<CSNR>\\d+</CSNR>"_s));
    };
    EXPECT_EQ(withoutOrder(Xml(*target)), withoutOrder(Xml(*source)));
    // Worked example: if the source's custom sort id is 5, the target's becomes 4, right in front
    // of it.
    EXPECT_EQ(target->CustomSortOrderId() + 1, source->CustomSortOrderId());
    // Fields the every-field target had set come back at the simple source's values: false, 0 and
    // no lens group ids.
    EXPECT_FALSE(target->Polarisierend);
    EXPECT_FALSE(target->Kontraststeigernd);
    EXPECT_EQ(target->FilterkategorieBelichtet, 0);
    EXPECT_EQ(target->LensGroupIdCount(), 0);
    // Twice does not append anything.
    target->Assign(*source);
    EXPECT_EQ(withoutOrder(Xml(*target)), withoutOrder(Xml(*source)));
}

TEST(Lens, CodeOneRenamesRulesAndDeliverabilitySets)
{
    LensObjectFixture f;
    Tvyn6DataProduktgruppe* group = f.Build.AddProductGroup(u"P"_s);
    Tvyn6DataExportgruppe* exportGroup = f.Build.AddExportGroup(u"E"_s);
    Tvyn6DataAdresse* address = f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
    Tvyn6DataGlas* lens = f.Build.AddLens(u"A1"_s, u"Eins"_s);
    // These are the three sets that hold per-code exclusions: a product group, an export group and
    // an address's local set. SetEdvCode must carry each exclusion over to the new code.
    auto excludeEverywhere = [&](const QString& aCode) {
        group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(aCode, false);
        exportGroup->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(aCode, false);
        address->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(aCode, false);
    };
    excludeEverywhere(u"A1"_s);
    // Setup may already have produced rule calls. Clearing them leaves only the calls caused by
    // the rename.
    f.Rules.Calls.clear();

    // Renaming code 1 asks the rules for exactly one rename and moves all three exclusions to A2.
    // A1 is deliverable again because its entry was moved, not copied.
    lens->SetEdvCode(1, u"A2"_s);
    EXPECT_EQ(f.Rules.Calls, QStringList{u"rename A1>A2"_s});
    EXPECT_FALSE(group->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"A2"_s));
    EXPECT_FALSE(exportGroup->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"A2"_s));
    EXPECT_FALSE(address->LieferbareGlaeserLokal()->IsGlasEdvCodeLieferbar(u"A2"_s));
    EXPECT_TRUE(group->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"A1"_s));

    // Only the case: the exact-case sets must follow, or the lens would
    // become deliverable.
    lens->SetEdvCode(1, u"a2"_s);
    // After the case-only change from A2 to a2, the exclusion follows the new spelling, so the
    // lens is still not deliverable under a2.
    EXPECT_FALSE(group->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"a2"_s));
    f.Rules.Calls.clear();
    // None of the next four changes reaches the rules. SetEdvCodeSimple makes no rename. Code 2 is
    // not code 1. A lens whose code 1 was empty has nothing to rename. Code index 11 is out of
    // range, so it is ignored and reads back empty.
    lens->SetEdvCodeSimple(1, u"B1"_s);
    lens->SetEdvCode(2, u"Z2"_s);
    Tvyn6DataGlas* empty = f.Root.Glasliste()->AddGlas();
    empty->SetEdvCode(1, u"NEW"_s);
    lens->SetEdvCode(11, u"X"_s);
    EXPECT_TRUE(f.Rules.Calls.isEmpty());
    EXPECT_EQ(lens->GetEDVCode(11), QString());
}

TEST(Lens, NumberedTextsWithTheirFallback)
{
    LensObjectFixture f;
    Tvyn6DataGlas* lens = f.Build.AddLens(u"C1"_s, u"Name1"_s);
    lens->SetEdvCode(3, u"C3"_s);
    // Codes 5 and 4 are empty. NextLowerAvialable walks down to the nearest filled code, 3 ("C3"),
    // while No1 falls back straight to code 1.
    EXPECT_EQ(lens->EdvCode123(5, NextLowerAvialable), u"C3"_s);
    EXPECT_EQ(lens->EdvCode123(5, No1), u"C1"_s);
    lens->SetBezeichnung(2, blkLang, u"Nom"_s);
    lens->SetBezeichnungCommercial(2, u"Commercial"_s);
    // Clearing from index 2 empties language designation 2 but keeps commercial designation 2.
    lens->ClearBezeichnungAbIndex2();
    EXPECT_EQ(lens->GetBezeichnung(2, blkLang), QString());
    EXPECT_EQ(lens->GetBezeichnungCommercial(2), u"Commercial"_s);
    // A blank brand string with both flags set is accepted and stores the default passed in,
    // mgMarke.
    EXPECT_TRUE(lens->SetMarkeEcoStr(u"  "_s, true, true, mgMarke));
    EXPECT_EQ(lens->MarkeEco, mgMarke);
    // Material names are matched without regard to case: the upper-case name of emTrivex sets
    // emTrivex.
    EXPECT_TRUE(lens->SetRm2MaterialStr(vyn6MaterialNameFromTyp(emTrivex).toUpper(), false, false, emSilikat));
    EXPECT_EQ(lens->Rm2Material(), emTrivex);
    // An unknown name returns false and leaves the material as it was, not at the default
    // emSilikat passed in.
    EXPECT_FALSE(lens->SetRm2MaterialStr(u"Holz"_s, true, false, emSilikat));
    EXPECT_EQ(lens->Rm2Material(), emTrivex);
}

TEST(Lens, FocalGroupFromOldFilesOnlyWithoutId)
{
    LensObjectFixture f;
    f.Groups.AddFocalGroup(2, u"Einstärken"_s, emEinstaerken);
    f.Groups.AddFocalGroup(4, u"Gleitsicht A"_s, emGleitsicht);
    f.Groups.AddFocalGroup(5, u"Gleitsicht B"_s, emGleitsicht);
    const QString em = QString::number(vyn6EinmehrstaerkenIndexFromTyp(emGleitsicht));
    // Each call loads a bare <GL> element into a new lens of the fixture's root, the way a lens
    // record is read from a file.
    auto read = [&](const QString& aFields) {
        Tvyn6DataGlas* lens = f.Root.Glasliste()->AddGlas();
        QByteArray bytes = (u"<GL>"_s + aFields + u"</GL>"_s).toLatin1();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        lens->LoadFromXMLStream(buffer);
        return lens;
    };
    // Without FGID, the EM value picks the first focal group of that type: 4 rather than 5. With
    // FGID, the id wins even for 7, which has no group. With FGID alone, the focal type comes from
    // group 5.
    EXPECT_EQ(read(u"<EM>"_s + em + u"</EM>"_s)->FocalGroupId(), 4);
    EXPECT_EQ(read(u"<FGID>7</FGID><EM>"_s + em + u"</EM>"_s)->FocalGroupId(), 7);
    Tvyn6DataGlas* lens = read(u"<FGID>5</FGID>"_s);
    EXPECT_EQ(lens->EinMehrstaerken(), emGleitsicht);
    // Setting designation 1 of the focal group looks the name up without regard to case, so
    // "einstärken" finds group 2. An unknown name clears the id to 0.
    lens->SetFocalGroupBezeichnung(1, blkLang, u"einstärken"_s);
    EXPECT_EQ(lens->FocalGroupId(), 2);
    lens->SetFocalGroupBezeichnung(1, blkLang, u"Bifokal"_s);
    EXPECT_EQ(lens->FocalGroupId(), 0);

    // The RM2 values make or find the material property once.
    lens->SetRm2Material(emPolycarbonat);
    lens->Rm2Brechungsindex = 1.59;
    lens->ReorgMaterialEigenschaften();
    EXPECT_EQ(lens->MaterialEigenschaftId(), 1);
    EXPECT_EQ(f.Root.MaterialEigenschaftliste()->Count(), 1);
    EXPECT_EQ(lens->Material(), emPolycarbonat);
    // The check is true for the lens's own index and for a query of 0. The value 1.6 does not
    // match 1.59.
    EXPECT_TRUE(lens->IsBrechnungsIndexOrValueIsZero(1.59));
    EXPECT_TRUE(lens->IsBrechnungsIndexOrValueIsZero(0));
    EXPECT_FALSE(lens->IsBrechnungsIndexOrValueIsZero(1.6));
    // With focal group id 0 the lens counts as emEinstaerken, as a new lens does. emegal in the
    // material list matches any material.
    EXPECT_TRUE(lens->ContainsMaterialAndEinMehrStaerken({emPolycarbonat}, {emEinstaerken}));
    EXPECT_FALSE(lens->ContainsMaterialAndEinMehrStaerken({emKunststoff}, {emEinstaerken}));
    EXPECT_TRUE(lens->ContainsMaterialAndEinMehrStaerken({emegal}, {emEinstaerken}));
}

TEST(Lens, OldSmallestDiameterFieldsMoveIntoTheEffectRanges)
{
    LensObjectFixture f;
    Tvyn6DataGlas* lens = f.Build.AddLens(u"OLD"_s, u"Alt"_s);
    // Two ranges are added, 70 before 65, and then the old lens-level fields are set: smallest
    // diameter 60 and step 5.
    Tvyn6DataGlasWirkung* r70 = f.Build.AddEffectRange(lens, u"70"_s, -6, 4);
    Tvyn6DataGlasWirkung* r65 = f.Build.AddEffectRange(lens, u"65"_s, -6, 4);
    lens->OldFieldKleinsterMoeglicherDurchesser = 60;
    lens->OldFieldKleinsterDurchesserAbstufung = 5;
    // The correction moves the old fields into the ranges. The 65 range, the smaller one, gets 60
    // and the 70 range gets 66; both get the step 5.
    lens->RMOldVersionKorrektur();
    EXPECT_EQ(r65->KleinsterDM.AsString(), u"60"_s);
    EXPECT_EQ(r70->KleinsterDM.AsString(), u"66"_s);
    EXPECT_EQ(r65->AbstufungZumKleinstenDM, 5);
    EXPECT_EQ(r70->AbstufungZumKleinstenDM, 5);
}

TEST(Lens, Tj9AndCodeErrors)
{
    LensObjectFixture f;
    Tvyn6DataGlas* lens = f.Build.AddLens(u"ab-1"_s, u"Name"_s);
    // A short designation of 16 characters and the code "ab-1" are both reported. Each line names
    // the lens by its code, then the field with its index, then the value in quotes.
    lens->SetBezeichnung(2, blkKurz, u"sechzehn Zeichen"_s);
    TStringList lines;
    lens->FillTj9FehlerinfoToStrings(lines);
    EXPECT_EQ(lines.ToQStringList(),
              (QStringList{u"Glas: ab-1 > Glascode 1 > \"ab-1\" ist fehlerhaft"_s,
                           u"Glas: ab-1 > Bezeichnung kurz 2 > \"sechzehn Zeichen\" ist fehlerhaft"_s}));
    TStringList errors;
    // HasErrorInfo reports only the code error, in different wording, and returns true because it
    // found one.
    EXPECT_TRUE(lens->HasErrorInfo(errors));
    EXPECT_EQ(errors.ToQStringList(), QStringList{u"Der EDV-Code \"ab-1\" ist ungültig"_s});
}

TEST(Lens, DeliverabilityInGroupsAndAtAddresses)
{
    LensObjectFixture f;
    Tvyn6DataGlas* lens = f.Build.AddLens(u"L1"_s, u"Eins"_s);
    // With no product groups, and also with groups while the third argument is true, the text
    // collapses to "Alle Produktgruppen". With false, the group names are listed with the
    // separator.
    EXPECT_EQ(lens->GetProduktgruppen(1, true, true, u", "_s), u"Alle Produktgruppen"_s);
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
        f.Build.AddProductGroup(name);
    EXPECT_EQ(lens->GetProduktgruppen(1, true, true, u", "_s), u"Alle Produktgruppen"_s);
    EXPECT_EQ(lens->GetProduktgruppen(1, true, false, u", "_s), u"A, B, C"_s);
    // The absolute setter leaves exactly B, and group names are matched without regard to case
    // ("b"). The plain setter takes CRLF-separated text: it adds A to B, ignores the unknown name,
    // and the list comes back in group order.
    lens->SetProduktgruppenAbsolut({u"B"_s}, 1, true);
    EXPECT_EQ(lens->GetProduktgruppenAsArray(1, true), QStringList{u"B"_s});
    EXPECT_TRUE(lens->ProduktgruppeZugewiesen(u"b"_s, 1));
    lens->SetProduktgruppen(u"A\r\nunbekannt"_s, 1, true);
    EXPECT_EQ(lens->GetProduktgruppenAsArray(1, true), (QStringList{u"A"_s, u"B"_s}));

    f.Build.AddExportGroup(u"Nord"_s);
    f.Build.AddExportGroup(u"Süd"_s);
    // An empty absolute list takes the lens out of every export group. The plain setter matches
    // "nord" to "Nord".
    lens->SetExportgruppenAbsolut(QStringList());
    EXPECT_EQ(lens->GetExportgruppenAsStringArray(true), QStringList());
    lens->SetExportgruppen(QStringList{u"nord"_s}, true);
    EXPECT_TRUE(lens->ExportgruppeZugewiesen(u"Nord"_s));

    Tvyn6DataAdresse* main = f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s, u"Zentrale"_s);
    // Both addresses share code ES. The second adds sub code N1 and takes its lenses from export
    // groups, so its entry below carries the export group in parentheses: "Wien (Nord)".
    Tvyn6DataAdresse* byGroups = f.Build.AddAddress(u"ES"_s, u"N1"_s, u"AT"_s, u"Essilo"_s, u"Wien"_s);
    byGroups->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    byGroups->LieferbareExportgruppen()->SetExportgruppeLieferbar(u"Nord"_s, true);
    EXPECT_EQ(lens->GetLieferbarFuerAdresseAsArray(true),
              (QStringList{u"Essilo - Zentrale"_s, u"Essilo - Wien (Nord)"_s}));
    // A null address is answered with false, not with an exception.
    EXPECT_FALSE(lens->IsLieferbarFuerAdresse(nullptr));
    // The absolute list naming only Wien removes the Zentrale address. The plain setter, matching
    // without regard to case, adds it back.
    lens->SetLieferbarFuerAdresseAbsolut({u"Essilo - Wien"_s}, true);
    EXPECT_FALSE(lens->IsLieferbarFuerAdresse(main));
    lens->SetLieferbarFuerAdresse(QStringList{u"essilo - zentrale"_s}, true);
    EXPECT_TRUE(lens->IsLieferbarFuerAdresse(main));
    const TvynxDataAccessAdresses records = f.Root.Adressliste()->asDataAccessAdresses();
    EXPECT_EQ(records.AdressNamesAsStringArray(), (QStringList{u"Essilo - Zentrale"_s, u"Essilo - Wien"_s}));
    // Codes have a fixed layout: "ES", a space, the two-character sub code, a space, the country.
    // An empty sub code is padded with blanks, which gives "ES" plus four spaces plus "DE".
    EXPECT_EQ(records.AdressCodesAsStringArray(), (QStringList{u"ES    DE"_s, u"ES N1 AT"_s}));
    // An empty list or an empty string is rejected with an exception rather than clearing the
    // addresses.
    EXPECT_THROW(lens->SetLieferbarFuerAdresse(TStringList(), true), Exception);
    EXPECT_THROW(lens->SetLieferbarFuerAdresse(QString(), true), Exception);
}

TEST(Lens, CoatingsInTheSameProductGroups)
{
    LensObjectFixture f;
    // The coating list is replaced by a test list with exactly AR and HC, so the results below are
    // complete lists.
    TestCoatingList& coatings = InstallTestCoatingList(f.Root);
    coatings.Coatings = {{u"AR"_s, u"Entspiegelung"_s, btEt}, {u"HC"_s, u"Hart"_s, BtSonstiges}};
    Tvyn6DataGlas* lens = f.Build.AddLens(u"L1"_s, u"Eins"_s);
    TStringList codes;
    lens->BeschichtungenInGleicherProduktgruppeEdvCodesToStrings(codes);
    EXPECT_EQ(codes.ToQStringList(), (QStringList{u"AR"_s, u"HC"_s}));  // no groups: every coating
    // L1 is excluded in Basis, so Premium is its only group. HC is excluded in Premium, so only AR
    // shares a group with the lens and HC lands in the other list. Each call refills codes rather
    // than appending to it.
    Tvyn6DataProduktgruppe* premium = f.Build.AddProductGroup(u"Premium"_s);
    Tvyn6DataProduktgruppe* basic = f.Build.AddProductGroup(u"Basis"_s);
    basic->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"L1"_s, false);
    premium->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(u"HC"_s, false);
    lens->BeschichtungenInGleicherProduktgruppeEdvCodesToStrings(codes);
    EXPECT_EQ(codes.ToQStringList(), QStringList{u"AR"_s});
    lens->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(codes);
    EXPECT_EQ(codes.ToQStringList(), QStringList{u"HC"_s});
}

TEST(Lens, CopiesOfDeliverabilityAndRulesNeedTheSameRoot)
{
    LensObjectFixture f;
    Tvyn6DataProduktgruppe* group = f.Build.AddProductGroup(u"P"_s);
    Tvyn6DataAdresse* address = f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
    Tvyn6DataGlas* source = f.Build.AddLens(u"S1"_s, u"Quelle"_s);
    Tvyn6DataGlas* target = f.Build.AddLens(u"T1"_s, u"Ziel"_s);
    group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"S1"_s, false);
    address->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(u"T1"_s, false);
    // The target takes the source's exclusions exactly. It becomes excluded in the group, like S1,
    // and deliverable at the address where T1 had been excluded and S1 was not.
    target->AssignLieferbarkeit(*source);
    EXPECT_FALSE(group->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"T1"_s));
    EXPECT_TRUE(address->LieferbareGlaeserLokal()->IsGlasEdvCodeLieferbar(u"T1"_s));
    f.Rules.Calls.clear();
    // Copying the combination rules is left to the rules object, as one "copy S1>T1" request.
    target->AssignKombi(*source);
    EXPECT_EQ(f.Rules.Calls, QStringList{u"copy S1>T1"_s});

    Tvyn6Dataobject other;
    Tvyn6DataGlas* foreign = ModelBuilder(other).AddLens(u"F1"_s, u"Fremd"_s);
    group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"T1"_s, true);
    // With a lens from another root, AssignLieferbarkeit does nothing (T1 stays deliverable),
    // while AssignKombi throws.
    target->AssignLieferbarkeit(*foreign);
    EXPECT_TRUE(group->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"T1"_s));
    EXPECT_THROW(target->AssignKombi(*foreign), EkvException);
}

TEST(Lens, BulkEditChangesOnlyWhatIsMarked)
{
    LensObjectFixture f;
    Tvyn6DataGlas* a = f.Build.AddLens(u"A"_s, u"A"_s);
    Tvyn6DataGlas* b = f.Build.AddLensWithEveryField(u"B"_s, u"B"_s);
    const QString before = Xml(*b);
    TvynxGlasBulkEditData data;
    // Only entries with DoChange set are applied. UVA becomes 12.5 on both lenses, while UVB's
    // unmarked 77 leaves a at 0 and b unchanged.
    data.UVA.DoChange = true;
    data.UVA.Value = 12.5;
    data.UVB.Value = 77;  // not marked
    Tvyn6DataGlasSimpleList list{a, b};
    list.AssignBulkEditData(data);
    EXPECT_DOUBLE_EQ(a->UVA, 12.5);
    EXPECT_DOUBLE_EQ(a->UVB, 0);
    // b's XML differs from before only in the UVA element, which goes from the every-field value
    // 99.5 to 12.5.
    EXPECT_EQ(QString(before).replace(u"<UVA>99.5</UVA>"_s, u"<UVA>12.5</UVA>"_s), Xml(*b));
}

TEST(Lens, SetsAndGroupsGiveTheirLenses)
{
    LensObjectFixture f;
    Tvyn6DataGlas* a = f.Build.AddLens(u"A"_s, u"A"_s);
    Tvyn6DataGlas* b = f.Build.AddLens(u"B"_s, u"B"_s);
    Tvyn6DataGlas* c = f.Build.AddLens(u"C"_s, u"C"_s);
    Tvyn6DataProduktgruppe* group = f.Build.AddProductGroup(u"P"_s);
    // The set also takes a list of lenses instead of codes. Excluding b leaves a and c
    // deliverable, in list order.
    group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(QList<Tvyn6DataGlas*>{b}, false);
    EXPECT_FALSE(group->LieferbareGlaeser()->IsGlasLieferbar(*b));
    EXPECT_EQ(group->LieferbareGlaeser()->LieferbarGlaeserAsArray(true), (QList<Tvyn6DataGlas*>{a, c}));
    Tvyn6DataGlasSimpleList preset{c, b};
    Tvyn6DataGlasSimpleList result;
    // From the preset c, b, the call with false returns only b, the lens the group excludes.
    group->LieferbareGlaeser()->LieferbarGlaeserToList(result, &preset, false);
    EXPECT_EQ(result, (QList<Tvyn6DataGlas*>{b}));
    // With a single product group, the lenses deliverable in all groups are exactly those of that
    // group.
    EXPECT_EQ(f.Root.ProduktgruppenListe()->LieferbarGlaeserInAllenProduktgruppenAsArray(),
              (QList<Tvyn6DataGlas*>{a, c}));
    EXPECT_FALSE(f.Root.ProduktgruppenListe()->IsGlasInAllenProduktgruppenLieferbar(*b));
}

// The parts most lenses never fill are made on first use, under the ids the
// lens took in reserve when it was made: the ids and the XML are those of
// parts made at once, also after the registry renumbered, and no later
// object gets one of those ids.
TEST(Lens, PartsMadeOnFirstUseKeepTheIdsAndXmlOfPartsMadeAtOnce)
{
    LensObjectFixture f;
    Tvyn6DataGlas* lens = f.Root.Glasliste()->AddGlas();
    lens->SetEdvCodeSimple(1, u"L1"_s);
    // Renumbering runs after the lens is made and before any of its parts is made. The later lens
    // is made after the renumbering.
    f.Root.ObjectDict().ReNumObjectIds();
    Tvyn6DataGlas* later = f.Root.Glasliste()->AddGlas();
    const QString before = Xml(*lens);

    // In the order a lens makes them at once, the deprecated ranges of the
    // RM2 order options right after those.
    const std::vector<std::pair<TCustomVynxObject*, qint64>> parts = {
        {lens->LensGroupIds(), 1},   {lens->OrderOptionsRm2(), 2},   {lens->OrderOptionsTJ9(), 4},
        {lens->OrderOptionRanges(), 5}, {lens->Preisgruppen(), 6}, {lens->Info(), 7},
        {lens->FormelZuweisung(), 8},
    };
    // These accessors are called as well, and none of them may change the lens's XML.
    lens->LensRangeListTj9();
    lens->CombinationTreeVorgabe();
    EXPECT_EQ(Xml(*lens), before);
    for (const auto& [part, offset] : parts) {
        // Each part sits at the lens id plus its offset, is found by the registry under that id,
        // and lies below the later lens. The reserved run therefore survives the renumbering.
        EXPECT_EQ(part->ObjectID(), lens->ObjectID() + offset) << ClassNameOf(*part).toStdString();
        EXPECT_EQ(f.Root.ObjectDict().ObjectFromId(part->ObjectID()), part);
        EXPECT_LT(part->ObjectID(), later->ObjectID());
    }
    // A lens the registry has not renumbered takes the run it reserved.
    const QString laterXml = Xml(*later);
    EXPECT_EQ(later->Info()->ObjectID(), later->ObjectID() + 7);
    EXPECT_EQ(later->OrderOptionsTJ9()->ObjectID(), later->ObjectID() + 4);
    EXPECT_EQ(Xml(*later), laterXml);
    // Each lens reserves nine ids: itself and offsets 1 to 8. A lens at id N holds N to N+8, and
    // the next lens starts at N+9.
    EXPECT_EQ(f.Root.Glasliste()->AddGlas()->ObjectID(), later->ObjectID() + 9);
}

// Base curves, notes, the in-house code, commercial designations and the
// quick-filter marks are kept apart until a lens has them: a lens without
// them writes what an empty one writes, and they copy and clear like the
// other fields.
TEST(Lens, RarelyFilledFieldsAndBaseCurvesMadeWhenFirstSet)
{
    LensObjectFixture f;
    Tvyn6DataGlas* lens = f.Build.AddLens(u"A1"_s, u"Eins"_s);
    // Reorganising the RM2 data must not create the base-curve list, yet the XML still has an
    // empty BAKUL element.
    f.Root.Glasliste()->ReorgRM2Data();
    EXPECT_EQ(lens->GlasBasiskurvenListeOrNull(), nullptr);
    const QString xml = Xml(*lens);
    EXPECT_NE(xml.indexOf(u"<BAKUL></BAKUL>"_s), -1);
    // Reading the notes through a const lens, and asking for the base-curve list, change nothing
    // in the XML.
    EXPECT_EQ(std::as_const(*lens).Notizen().Count(), 0);
    EXPECT_EQ(lens->GlasBasiskurvenListe()->Count(), 0);
    EXPECT_EQ(Xml(*lens), xml);

    // Each rarely filled field is set once, then carried into a new lens by Assign.
    lens->SetEDVCodeHaus(u"H1"_s);
    lens->SetBezeichnungCommercial(3, u"Handelsname"_s);
    lens->Notizen().SetText(u"Notiz"_s);
    lens->SetQuickIndex(TvynxQuickIndexSet{3});
    lens->GlasBasiskurvenListe()->AddBasiskurve()->SetBasiskurve(4);
    Tvyn6DataGlas* copy = f.Root.Glasliste()->AddGlas();
    copy->Assign(*lens);
    EXPECT_EQ(copy->EDVCodeHaus(), u"H1"_s);
    EXPECT_EQ(copy->GetBezeichnungCommercial(3), u"Handelsname"_s);
    EXPECT_EQ(copy->Notizen().Text(), lens->Notizen().Text());
    ASSERT_NE(copy->GlasBasiskurvenListeOrNull(), nullptr);
    EXPECT_EQ(copy->GlasBasiskurvenListe()->Count(), 1);

    // ClearData(false) empties these fields again, and the base-curve list is left empty.
    lens->ClearData(false);
    EXPECT_EQ(lens->EDVCodeHaus(), QString());
    EXPECT_EQ(lens->GetBezeichnungCommercial(3), QString());
    EXPECT_EQ(lens->Notizen().Count(), 0);
    EXPECT_EQ(lens->GlasBasiskurvenListe()->Count(), 0);
    EXPECT_TRUE(lens->QuickIndex().Contains(3)) << "the quick-filter marks are not reset";
}

// A copy takes the source's order-option ranges (which the XML does not
// carry) also when it has not made the parts the source has.
TEST(Lens, AssignCarriesOrderOptionRangesIntoALensWithoutItsParts)
{
    LensObjectFixture f;
    // The source makes its order-option-range part and adds the standard option. The copy has not
    // touched that part before Assign.
    const SmallOrderOptionModel model = f.Build.FillOrderOptions();
    Tvyn6DataGlas* source = f.Root.Glasliste()->AddGlas();
    source->OrderOptionRanges()->AddOrderOptionRange(model.Standard);
    Tvyn6DataGlas* copy = f.Root.Glasliste()->AddGlas();
    copy->Assign(*source);
    ASSERT_EQ(copy->OrderOptionRanges()->OrderOptionRangeCount(), 1);
    EXPECT_EQ(copy->OrderOptionRanges()->OrderOptionRange(0), model.Standard);
}
