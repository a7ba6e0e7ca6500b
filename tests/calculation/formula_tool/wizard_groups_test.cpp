// The formula wizard's rules without its window: which group a lens or a
// coating falls into, how the chosen groups are written into the model, the
// Sorbel table and the page flow.
#include "calculation/formula_tool/wizard_groups.h"

#include "base/exceptions.h"
#include "pricing/formula_tool_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the facts of one lens; by default it has no name, the code X1 and is not made to measure,
// so a table row names only what its case depends on.
WizardLensFacts Lens(Tvyn6Material aMaterial, Tvyn6Einmehrstaerken aFocal, Tvyn6MarkeEco aMarke,
                     const QString& aName = QString(), const QString& aCode = u"X1"_s, bool aMadeToMeasure = false)
{
    WizardLensFacts f;
    f.Material = aMaterial;
    f.Focal = aFocal;
    f.MarkeEco = aMarke;
    f.Name = aName;
    f.EdvCode = aCode;
    f.MadeToMeasure = aMadeToMeasure;
    return f;
}

// aCount ticked groups, each with the same multiplier aM and constant aK; tests then untick or
// change single entries by index.
QList<WizardGroupChoice> AllChecked(int aCount, double aM = 2, double aK = 10)
{
    return QList<WizardGroupChoice>(aCount, WizardGroupChoice{true, aM, aK});
}

} // namespace

// Without the eco standard the group follows material and focal kind, as emSilikat single vision
// 1, emKunststoff single vision 4, emegal progressive 6, while mgEco lenses go to 8, 10 or 12.
// With it, mgStandard and mgVomGlasUebernehmen lenses move to the eco side too (1 to 7, 3 to 9, 5
// to 11, 6 to 12) and mgMarke lenses keep their group.
TEST(WizardGroups, StandardLensGroupTable)
{
    struct Case {
        WizardLensFacts Lens;
        int WithoutEcoStandard;  // StandardGlasIsEco false
        int WithEcoStandard;     // StandardGlasIsEco true
    };
    const Case lCases[] = {
        {Lens(emSilikat, emEinstaerken, mgStandard), 1, 7},
        {Lens(emSilikat, emBifo, mgMarke), 2, 2},
        {Lens(emSilikat, emTrifo, mgEco), 8, 8},
        {Lens(emSilikat, emGleitsicht, mgStandard), 3, 9},
        {Lens(emKunststoff, emEinstaerken, mgMarke), 4, 4},
        {Lens(emKunststoff, emEinstaerkenExtended, mgEco), 10, 10},
        {Lens(emPolycarbonat, emTrifo, mgStandard), 5, 11},
        {Lens(emTrivex, emOffice, mgEco), 12, 12},
        {Lens(emegal, emGleitsicht, mgVomGlasUebernehmen), 6, 12},
    };
    for (const Case& c : lCases) {
        // Packs material, focal kind and brand into one number for the failure output.
        SCOPED_TRACE(int(c.Lens.Material) * 100 + int(c.Lens.Focal) * 10 + int(c.Lens.MarkeEco));
        EXPECT_EQ(StandardLensGroup(c.Lens, false), c.WithoutEcoStandard);
        EXPECT_EQ(StandardLensGroup(c.Lens, true), c.WithEcoStandard);
    }
}

TEST(WizardGroups, WolkrathLensGroupTable)
{
    WizardProductNames names;
    names.SportFragment = u"Active"_s;
    struct Case {
        const char* Name;
        WizardLensFacts Lens;
        bool AT;
        int Group;
    };
    // The stock-code row gives 14 with AT, while its upper-case form outside AT falls to the plain
    // brand group 1; made-to-measure lenses go to 12 or 13; only mgMarke lenses are sorted as
    // sport, by a name with SPORT (7) or with the sport fragment, here found as "active" (8);
    // other unbranded lenses fall to 9, 10 or 11.
    const Case lCases[] = {
        {"stock code AT", Lens(emKunststoff, emEinstaerken, mgMarke, u"x"_s, u"picbnl"_s), true, 14},
        {"stock code outside AT", Lens(emKunststoff, emEinstaerken, mgMarke, u"x"_s, u"PICBNL"_s), false, 1},
        {"made to measure SV", Lens(emKunststoff, emEinstaerken, mgMarke, u"x"_s, u"M1"_s, true), false, 12},
        {"made to measure MF", Lens(emSilikat, emGleitsicht, mgStandard, u"x"_s, u"M2"_s, true), true, 13},
        {"brand plastic SV", Lens(emKunststoff, emEinstaerken, mgMarke), false, 1},
        {"brand plastic bifocal", Lens(emKunststoff, emBifo, mgMarke), false, 2},
        {"brand mineral progressive", Lens(emSilikat, emGleitsicht, mgMarke), false, 6},
        {"brand sport SV", Lens(emKunststoff, emEinstaerken, mgMarke, u"Top SPORT 1.6"_s), false, 7},
        {"brand sport line progressive", Lens(emSilikat, emGleitsicht, mgMarke, u"Top active"_s), false, 8},
        {"no brand sport is no sport", Lens(emKunststoff, emEinstaerken, mgStandard, u"Sport"_s), false, 9},
        {"unbranded trifocal", Lens(emKunststoff, emTrifo, mgEco), false, 10},
        {"unbranded office", Lens(emKunststoff, emOffice, mgStandard), false, 11},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WolkrathLensGroup(c.Lens, c.AT, names), c.Group);
    }
}

TEST(WizardGroups, CoatingFitsGroups)
{
    WizardProductNames names;
    names.CoatingBrandWord = u"Tönung"_s;
    WizardCoatingFacts ar;
    ar.AntiReflection = true;
    ar.Colour = true;
    WizardCoatingFacts brand;
    brand.Name = u"Super TÖNUNG grau"_s;
    // A coloured anti-reflection coating fits groups 1 and 2 but not 3, which is why it can fall
    // to group 2 when group 1 is unticked, as the coating save test shows.
    EXPECT_TRUE(CoatingFitsGroup(ar, 1, names));
    EXPECT_TRUE(CoatingFitsGroup(ar, 2, names));
    EXPECT_FALSE(CoatingFitsGroup(ar, 3, names));
    // Group 5 finds CoatingBrandWord inside the name regardless of case ("Tönung" in "Super TÖNUNG
    // grau"); with no brand word set nothing fits it.
    EXPECT_TRUE(CoatingFitsGroup(brand, 5, names));
    EXPECT_FALSE(CoatingFitsGroup(brand, 5, WizardProductNames()));
    // A coating with no facts still fits group 6.
    EXPECT_TRUE(CoatingFitsGroup(WizardCoatingFacts(), 6, names));
}

TEST(WizardGroups, SorbelTable)
{
    SorbelGroupTable table;
    // Each entry is a two-digit group followed by an article code; "05SUNLG" gives group 5 for
    // SUNLG in any case, and an unknown code gives 0.
    table.SetEntries({u"01AB1"_s, u"05SUNLG"_s, u"08MIN"_s});
    EXPECT_EQ(SorbelFormelzuordnungFormelgruppeFromEdvCode(u"SUNLG"_s, table), 5);
    EXPECT_EQ(SorbelFormelzuordnungFormelgruppeFromEdvCode(u"sunlg"_s, table), 5);
    EXPECT_EQ(SorbelFormelzuordnungFormelgruppeFromEdvCode(u"XYZ"_s, table), 0);
    QString name, id;
    SorbelFormelzuordnungFormelgruppenNameIdFromType(5, name, id);
    EXPECT_EQ(name, u"Sonnenschutz"_s);
    EXPECT_EQ(id, u"1F8D0CDDC8FB433E9D8DE47236CF07A4"_s);
    // Type 0 yields an empty name and id; type 9 throws, as does looking up a code whose entry has
    // group 12.
    SorbelFormelzuordnungFormelgruppenNameIdFromType(0, name, id);
    EXPECT_TRUE(name.isEmpty() && id.isEmpty());
    EXPECT_THROW(SorbelFormelzuordnungFormelgruppenNameIdFromType(9, name, id), EkvException);
    table.SetEntries({u"12BAD"_s});
    EXPECT_THROW(SorbelFormelzuordnungFormelgruppeFromEdvCode(u"bad"_s, table), EkvException);
}

// The table file in the data folder: read with comments, blank lines, both
// line ends and a byte-order mark; a missing, empty or damaged file gives an
// empty table and a message that names the file and every bad line.
TEST(WizardGroups, SorbelTableFile)
{
    QTemporaryDir dir;
    const QString file = SorbelGroupTableFile(dir.path());
    EXPECT_EQ(QFileInfo(file).fileName(), u"sorbel_groups.txt"_s);

    SorbelGroupTableRead missing = ReadSorbelGroupTable(dir.path());
    EXPECT_TRUE(missing.Table.IsEmpty());
    EXPECT_TRUE(missing.Error.contains(file));
    EXPECT_TRUE(missing.Error.contains(u"fehlt"_s));

    auto write = [&](const QByteArray& aText) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(aText);
    };
    // Line ends, blank lines, tabs and runs of spaces are all accepted; the group is padded to two
    // digits and the code keeps its case, so "  8   min  " becomes 08min, yet lookups still ignore
    // case.
    write("\xEF\xBB\xBF# group, article code\r\n1 AB1\r\n\r\n05\tSUNLG\n  8   min  \n");
    const SorbelGroupTableRead good = ReadSorbelGroupTable(dir.path());
    EXPECT_TRUE(good.Error.isEmpty()) << good.Error.toStdString();
    EXPECT_EQ(good.Table.Entries(), (QStringList{u"01AB1"_s, u"05SUNLG"_s, u"08min"_s}));
    EXPECT_EQ(SorbelFormelzuordnungFormelgruppeFromEdvCode(u"sunlg"_s, good.Table), 5);
    EXPECT_EQ(SorbelFormelzuordnungFormelgruppeFromEdvCode(u"MIN"_s, good.Table), 8);

    // Every bad line is named; no line of a damaged file is used.
    write("1 AB1\n9 CD2\nx EF3\n2 ABCD\n3 ABCLX\n4 ab1\n5\n6 GH4 extra\n7 ÄÖÜ\n2 IJ5LG\n");
    const SorbelGroupTableRead damaged = ReadSorbelGroupTable(dir.path());
    EXPECT_TRUE(damaged.Table.IsEmpty());
    // The message is a header naming the file, then one line per bad line, joined by CRLF.
    const QStringList lines = damaged.Error.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 9) << damaged.Error.toStdString();
    EXPECT_TRUE(lines[0].contains(file));
    EXPECT_TRUE(lines[1].startsWith(u"Zeile 2: die Gruppe \"9\""_s));
    EXPECT_TRUE(lines[2].startsWith(u"Zeile 3: "_s));
    EXPECT_TRUE(lines[3].startsWith(u"Zeile 4: der Artikelcode \"ABCD\""_s));
    EXPECT_TRUE(lines[4].startsWith(u"Zeile 5: "_s));
    EXPECT_TRUE(lines[5].startsWith(u"Zeile 6: der Artikelcode \"ab1\" steht schon"_s));
    EXPECT_TRUE(lines[6].startsWith(u"Zeile 7: "_s));
    EXPECT_TRUE(lines[7].startsWith(u"Zeile 8: "_s));
    EXPECT_TRUE(lines[8].startsWith(u"Zeile 9: "_s));

    // Many bad lines: the first ten and a count; binary junk does no harm.
    QByteArray junk;
    for (int i = 0; i < 30; ++i)
        junk += QByteArray("\x00\xff\xfe junk \x01\n", 11);
    write(junk);
    const SorbelGroupTableRead many = ReadSorbelGroupTable(dir.path());
    EXPECT_TRUE(many.Table.IsEmpty());
    EXPECT_TRUE(many.Error.endsWith(u"und 20 weitere Zeilen"_s)) << many.Error.toStdString();

    // Only a comment and a blank line: the file exists but has no entries, which is also an error.
    write("# nothing yet\n\n");
    const SorbelGroupTableRead empty = ReadSorbelGroupTable(dir.path());
    EXPECT_TRUE(empty.Table.IsEmpty());
    EXPECT_TRUE(empty.Error.contains(u"keine Einträge"_s));

    // A folder in the file's place cannot be read.
    QFile::remove(file);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sorbel_groups.txt"_s));
    const SorbelGroupTableRead folder = ReadSorbelGroupTable(dir.path());
    EXPECT_TRUE(folder.Table.IsEmpty());
    EXPECT_TRUE(folder.Error.contains(u"kann nicht gelesen werden"_s));
}

TEST(WizardGroups, LensGroupsFirstGroupWinsUncheckedGroupsMakeNothing)
{
    // GL3 becomes emSilikat, so it leaves plastic single vision (index 3, group 4 in the table
    // above) for group 1, and GL1 is that group's only member.
    FormulaToolDocument doc;  // GL1, GL3 plastic single vision; GL2 plastic progressive; all standard
    doc.SetMaterial(doc.Gl3, emSilikat);
    auto model = doc.NewModel();
    QList<WizardGroupChoice> choices = AllChecked(12);
    choices[5].Checked = false;  // plastic progressive
    choices[3] = {true, 0, 0};   // plastic single vision without price
    // Each ticked group gets a formula with a fixed id, and each lens joins the first group it
    // fits; 12 choices with one unticked give 11 formulas.
    const QList<WizardGroupOutcome> out = SaveGruppenauswahlGlasStandardToFormel(*model, choices, false);

    const auto* list = model->GlasFormelEingeschaftenliste();
    EXPECT_EQ(list->GlasformelIdFromEdvCode(u"GL1"_s), u"6CD0B09BE0E74AC098FB3B4630510462"_s);
    EXPECT_EQ(list->GlasformelIdFromEdvCode(u"GL3"_s), u"1EE23B0461D247DDB43932D32E875B28"_s);
    // The unticked group made no formula and took no lens.
    EXPECT_EQ(list->GlasformelEingeschaftenFromEdvCode(u"GL2"_s), nullptr);
    EXPECT_EQ(model->GlasFormeln()->FormelFromId(u"BF83E93C14D8450C9A7C0BCDD20C99C4"_s), nullptr);
    EXPECT_EQ(model->GlasFormeln()->Count(), 11);
    // A group left at 0.00 still gets its formula.
    const TVyn6FormelSimpleMulKonst* sv = model->GlasFormeln()->FormelFromId(u"6CD0B09BE0E74AC098FB3B4630510462"_s);
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->FormelName(), u"Kunststoff Einstärken"_s);
    // Zeros are kept as entered, and GroupsWithoutPrice lists such groups by name.
    EXPECT_EQ(sv->Multiplikator1(), 0);
    EXPECT_EQ(sv->Konstante1(), 0);
    EXPECT_FALSE(sv->EkSplit());
    EXPECT_EQ(out[3].Members, 1);
    EXPECT_EQ(GroupsWithoutPrice(out), QStringList({u"Kunststoff Einstärken"_s}));
}

TEST(WizardGroups, CoatingGroupsTakeEachCoatingOnceAndNoneWhenAllUnchecked)
{
    FormulaToolDocument doc;  // AR1 and UV1 anti-reflection, HC1 hard coat
    doc.Uv1.Farbe = faFarbe;
    auto model = doc.NewModel();
    // The wizard's defaults: the hidden photochromic group is not ticked.
    QList<WizardGroupChoice> defaults = AllChecked(6);
    // Index 4 is unticked as in the wizard; the others keep AllChecked's 2 and 10.
    defaults[4].Checked = false;
    SaveGruppenauswahlBEschichtungToFormel(*model, defaults, WizardProductNames());
    const auto* list = model->ZuschlagsformelEingeschaftenliste();
    EXPECT_EQ(list->ZuschlagsformelformelIdFromEdvCode(u"AR1"_s), u"B56EA982525447CA8D87A4AAC8524328"_s);
    EXPECT_EQ(list->ZuschlagsformelformelIdFromEdvCode(u"UV1"_s), u"B56EA982525447CA8D87A4AAC8524328"_s);
    EXPECT_EQ(list->ZuschlagsformelformelIdFromEdvCode(u"HC1"_s), u"7817D0C30D2040FD90A75B88BFBAF797"_s);
    // An unticked group makes no formula.
    EXPECT_EQ(model->BeschichtungsFormeln()->FormelFromId(u"E08C515913B64379B3CCA2755C2B7340"_s), nullptr);

    // Without the anti-reflection group the coloured UV1 falls to colours.
    QList<WizardGroupChoice> choices = defaults;
    choices[0].Checked = false;
    // Saving again rewrites the assignments: with group 1 unticked, the coloured UV1 goes to the
    // next group it fits.
    SaveGruppenauswahlBEschichtungToFormel(*model, choices, WizardProductNames());
    EXPECT_EQ(list->ZuschlagsformelformelIdFromEdvCode(u"UV1"_s), u"D804051C4BCF47B7A25243B450A4475B"_s);

    QList<WizardGroupChoice> none = AllChecked(6);
    for (WizardGroupChoice& c : none)
        c.Checked = false;
    // With nothing ticked both the formulas and the assignments are emptied, so a save replaces
    // earlier results rather than adding to them.
    SaveGruppenauswahlBEschichtungToFormel(*model, none, WizardProductNames());
    EXPECT_EQ(model->BeschichtungsFormeln()->Count(), 0);
    EXPECT_EQ(list->Count(), 0);
}

TEST(WizardGroups, PresetKLoadsStreamKMinusOne)
{
    FormulaToolDocument doc;
    std::vector<QByteArray> presets;
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s}) {
        auto preset = doc.NewModel();
        preset->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"11112222333344445555666677778888"_s, name, true);
        presets.push_back(preset->SaveToBytes());
    }
    auto model = doc.NewModel();
    // k counts from 1: k = 3 loads presets[2], the stream saved for "C".
    ASSERT_TRUE(LoadWizardPreset(*model, &presets, 3));
    EXPECT_EQ(model->GlasFormeln()->FormelNameFromId(u"11112222333344445555666677778888"_s), u"C"_s);
    const QByteArray before = model->SaveToBytes();
    // k past the end, a null list and unreadable bytes each return false; the bytes taken after
    // the good load show none of them touched the model.
    EXPECT_FALSE(LoadWizardPreset(*model, &presets, 4));
    EXPECT_FALSE(LoadWizardPreset(*model, nullptr, 1));
    std::vector<QByteArray> broken{QByteArray("no formula document")};
    EXPECT_FALSE(LoadWizardPreset(*model, &broken, 1));
    EXPECT_EQ(model->SaveToBytes(), before);
}

TEST(WizardGroups, PageFlowTable)
{
    using P = WizardPage;
    struct Case {
        const char* Name;
        WizardFlowState State;
        P From;
        P Next;
        P Back;
    };
    // Flags that are not named keep their defaults, as in plain.
    const WizardFlowState plain{};
    const WizardFlowState presets{.HasPresets = true};
    const WizardFlowState chosen{.HasPresets = true, .PresetChosen = true};
    const WizardFlowState swiss{.HasPresets = true, .Swiss = true};
    const WizardFlowState hkkb{.HkkbAusblenden = true};
    // A chosen preset jumps from Templates to Zusammenfassung and back; Swiss uses
    // BasispreisvorgabenCh and skips BasispreisArbeitswerte; HkkbAusblenden skips it both ways;
    // Back from Basispreisvorgaben reaches Templates only when presets exist.
    const Case lCases[] = {
        {"templates, wizard item", presets, P::Templates, P::Basispreisvorgaben, P::Templates},
        {"templates, preset chosen", chosen, P::Templates, P::Zusammenfassung, P::Templates},
        {"templates, Swiss", swiss, P::Templates, P::BasispreisvorgabenCh, P::Templates},
        {"base data without presets", plain, P::Basispreisvorgaben, P::BasispreisArbeitswerte, P::Basispreisvorgaben},
        {"base data with presets", presets, P::Basispreisvorgaben, P::BasispreisArbeitswerte, P::Templates},
        {"base data, HKKB hidden", hkkb, P::Basispreisvorgaben, P::GruppenauswahlBeschichtungen, P::Basispreisvorgaben},
        {"Swiss base data", swiss, P::BasispreisvorgabenCh, P::GruppenauswahlBeschichtungen, P::Templates},
        {"work values", plain, P::BasispreisArbeitswerte, P::GruppenauswahlBeschichtungen, P::Basispreisvorgaben},
        {"coatings", plain, P::GruppenauswahlBeschichtungen, P::GruppenauswahlGlaeser, P::BasispreisArbeitswerte},
        {"coatings, Swiss", swiss, P::GruppenauswahlBeschichtungen, P::GruppenauswahlGlaeser, P::BasispreisvorgabenCh},
        {"coatings, HKKB hidden", hkkb, P::GruppenauswahlBeschichtungen, P::GruppenauswahlGlaeser, P::Basispreisvorgaben},
        {"lenses", plain, P::GruppenauswahlGlaeser, P::Zusammenfassung, P::GruppenauswahlBeschichtungen},
        {"summary", plain, P::Zusammenfassung, P::Finished, P::GruppenauswahlGlaeser},
        {"summary, preset chosen", chosen, P::Zusammenfassung, P::Finished, P::Templates},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(NextWizardPage(c.From, c.State), c.Next);
        EXPECT_EQ(PreviousWizardPage(c.From, c.State), c.Back);
    }
    // Templates with presets, BasispreisvorgabenCh for Swiss without them, else
    // Basispreisvorgaben.
    EXPECT_EQ(FirstWizardPage(plain), P::Basispreisvorgaben);
    EXPECT_EQ(FirstWizardPage(WizardFlowState{.Swiss = true}), P::BasispreisvorgabenCh);
    EXPECT_EQ(FirstWizardPage(presets), P::Templates);
}
