// The simple formula model: its text table, the preview price and the texts
// of a formula, the formula lists, and the formula files (the two
// hand-written files of tests/fixtures/cft, their bytes, and what a load
// reports).
#include "pricing/formel_simple.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "pricing/formel_object_texts.h"
#include "formula_tool_document.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The id of the split formula in formeln.cft.
const QString kSimpleSplitId = u"0123456789ABCDEF0123456789ABCDEF"_s;

// Restores the user language when a test leaves.
struct LanguageGuard {
    // The language is captured when the guard is built. The destructor restores it even when an
    // ASSERT leaves the scope early.
    TkvLanguageType Saved = GlobalActiveLanguage;
    ~LanguageGuard() { GlobalActiveLanguage = Saved; }
};

class FormelSimpleTest : public ::testing::Test {
protected:
    // A formula of a model with rounding to 0.10 and 1 added after rounding.
    TVyn6FormelSimpleMulKonst& Formel()
    {
        fModel->HkkbSimple().SetRundung(fru010);
        fModel->HkkbSimple().SetAufschlagNachRundung(1);
        // The 19 % VAT set here produces the "zzgl. MwSt. 19%" text and the VAT case of the price
        // tests.
        fModel->HkkbSimple().SetMwStSatz(19);
        // Adds formula F1 to the lens formula list and returns a reference to it.
        return *fModel->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"F1"_s, u"Eins"_s, false);
    }

    FormulaToolDocument fDoc;
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
};

} // namespace

// ---------------------------------------------------------------------------
// Texts

TEST(FormelObjectTexts, TextsFallbackAndMendedWords)
{
    const TkvLanguageObjectFormelObject& table = kvLanguageDataFormelObject::kvLanguageObject();
    using enum TkvLanguageItems_FormelObject;
    struct Case {
        TkvLanguageType Language;
        TkvLanguageItems_FormelObject Item;
        QString Text;
    };
    const Case cases[] = {
        {kvLtDe, vyn6Ft_130_StandardformelGlas, u"Standardformel Glas"_s},
        {kvLtDe, vyn6Ft_130_ZzglMwSt, u"zzgl. MwSt."_s},
        {kvLtEn, vyn6Ft_130_ListenEK, u"list purchase price"_s},
        // French and Italian say "plus VAT" as German does.
        {kvLtFr, vyn6Ft_130_ZzglMwSt, u"plus TVA"_s},
        {kvLtIt, vyn6Ft_130_ZzglMwSt, u"più IVA"_s},
        {kvLtIt, vyn6Ft_130_bis, u"fino "_s},
        // No French name of the retail price: the German one, starred.
        {kvLtFr, vyn6Ft_130_UVP, u"*UVP*"_s},
        {kvLtHu, vyn6Ft_130_IndividuelleFormel, u"Template"_s},
        {kvLtNl, vyn6Ft_130_ab, u"*ab*"_s},
    };
    // The language and item number go into the failure message, so a failing row can be
    // identified.
    for (const Case& c : cases)
        EXPECT_EQ(table.LanguageItemValueFromType(c.Language, c.Item), c.Text) << c.Language << ' ' << int(c.Item);

    // The table has 11 items, and nine languages including kvLtXX. Greek is not among them.
    EXPECT_EQ(table.LanguageItemCount(), 11);
    EXPECT_EQ(table.TypeSubName(), u"Formeltool"_s);
    EXPECT_EQ(table.AvailableLanguagesArray(),
              (TkvLanguageTypeArray{kvLtXX, kvLtDe, kvLtEn, kvLtFr, kvLtIt, kvLtHu, kvLtEs, kvLtNl, kvLtCz}));
    // Asking for an unavailable language throws when the last argument is true and returns an
    // empty string when it is false.
    EXPECT_THROW(table.GetLanguageItemOriginalValueFromIndex(kvLtGr, 0, true), Exception);
    EXPECT_EQ(table.GetLanguageItemOriginalValueFromIndex(kvLtGr, 0, false), QString());
}

// ---------------------------------------------------------------------------
// Formulas

TEST_F(FormelSimpleTest, PreviewPriceOfBandsPercentageAndVat)
{
    // Lower band: Ek × 2 + 10. From the threshold of 100 on: Ek × 1.5 + 20.
    TVyn6FormelSimpleMulKonst& f = Formel();
    f.SetMultiplikator1(2);
    f.SetKonstante1(10);
    f.SetMultiplikator2(1.5);
    f.SetKonstante2(20);
    f.SetPreisschwelle(100);
    struct Case {
        bool Split;
        bool Prozent;
        bool MwSt;
        double Ek;
        double Vk;
    };
    // Rounded to 0.10, then 1 added.
    const Case cases[] = {
        {false, false, false, 150, 311},  // 150 x 2 + 10
        {true, false, false, 99.99, 211}, // lower band: 209.98 rounds to 210.00
        {true, false, false, 100, 171},   // the threshold takes the upper band
        {false, true, false, 50, 91},     // 50 + 80 %
        {false, false, true, 45, 120},    // 100 plus 19 % VAT
        {true, true, true, 0, 0},         // no purchase price: no price, as in the groups
    };
    // The 80 % is set once, before the loop, but only applies in cases with Prozent set. Each case
    // sets all three flags itself, so none inherits them.
    f.SetAufschlagProzent(80);
    for (const Case& c : cases) {
        f.SetEkSplit(c.Split);
        f.SetUseAufschlagProzent(c.Prozent);
        f.SetZzglMwSt(c.MwSt);
        // Worked case 5: 45 × 2 + 10 = 100, × 1.19 = 119, rounded to 0.10 is 119.00, plus 1 gives
        // 120. The last case shows no surcharge is added when the purchase price is 0.
        EXPECT_NEAR(f.CalcPreis(c.Ek), c.Vk, 1e-9) << c.Ek;
    }
}

TEST_F(FormelSimpleTest, SwissModeTakesRoundingSurchargesAndVatOfTheSwissSettings)
{
    TVyn6FormelSimpleMulKonst& f = Formel();
    f.SetMultiplikator1(2);
    f.SetZzglMwSt(true);
    // These Swiss values are set, but the first price ignores them: 50 × 2 = 100, plus 19 % = 119,
    // plus 1 gives 120.
    fModel->FormelSimpleBasisdatenCH()->Werte().MwStSatz = 7.7;
    fModel->FormelSimpleBasisdatenCH()->SetRundung(fru100);
    EXPECT_NEAR(f.CalcPreis(50), 119 + 1, 1e-9);
    // In Swiss mode, 100 × 1.077 = 107.7 is rounded to whole units, giving 108, and the surcharge
    // of 1 is not added.
    fModel->SetLandCh(true);
    EXPECT_NEAR(f.CalcPreis(50), 108, 1e-9);  // 107.7 to whole units, no surcharge
    EXPECT_DOUBLE_EQ(f.MwStSatz(), 7.7);
}

TEST_F(FormelSimpleTest, FormulaTextsAndPriceSources)
{
    TVyn6FormelSimpleMulKonst& f = Formel();
    f.SetMultiplikator1(2);
    f.SetKonstante1(10);
    // With no split, the long and the short text are the same.
    EXPECT_EQ(f.FormelStr(), u"Listen EK * 2 + 10"_s);
    EXPECT_EQ(f.FormelSmallStr(), f.FormelStr());
    f.SetEkSplit(true);
    f.SetPreisschwelle(100);
    f.SetMultiplikator2(1.5);
    f.SetKonstante2(20);
    f.SetZzglMwSt(true);
    // The lower band is written as "bis 99.99EUR", one cent below the threshold of 100. Bands and
    // the VAT line are joined with CRLF.
    EXPECT_EQ(f.FormelStr(), u"Listen EK bis 99.99EUR -> Listen EK * 2 + 10\r\n"
                             u"Listen EK ab 100EUR -> Listen EK * 1.5 + 20\r\nzzgl. MwSt. 19%"_s);
    // The short text puts each band's condition and formula on separate lines, with an empty line
    // between the bands.
    EXPECT_EQ(f.FormelSmallStr(), u"Listen EK bis 99.99EUR\r\nListen EK * 2 + 10\r\n\r\n"
                                  u"Listen EK ab 100EUR\r\nListen EK * 1.5 + 20\r\nzzgl. MwSt. 19%"_s);

    // A formula starts from one of five prices.
    const std::pair<Tvyn6PreisFeldTyp, Tvyn6PreisFeldTyp> sources[] = {
        {pftEmpfVk, pftEmpfVk},         {pftBonusEk, pftBonusEk},          {pftEvynBasispreis, pftEvynBasispreis},
        {pftKalkVK, pftImportierterVK}, {pftSonstigVk, pftImportierterVK}, {pftEmpfVkChLevel2, pftImportierterVK},
        {pftHwl, pftListenEk},          {pftSonstigEk, pftListenEk},       {pftNichtGefuellt, pftListenEk},
    };
    // Five sources are kept as given. All others become pftImportierterVK or pftListenEk, and
    // every source has a text.
    for (const auto& [given, kept] : sources) {
        f.SetPreisQuelle(given);
        EXPECT_EQ(f.PreisQuelle(), kept) << given;
        EXPECT_FALSE(f.PreisQuelleStr().isEmpty());
    }
}

TEST_F(FormelSimpleTest, FormulaListsFindAddRemoveDuplicates)
{
    TVyn6FormelSimpleMulKonstGlasListe& list = *fModel->GlasFormeln();
    ASSERT_EQ(list.Count(), 1);
    // A new model's lens formula list starts with the standard formula alone.
    EXPECT_EQ(list.FormelFromIndex(0)->FormelId(), StandardformelIdGlas());
    {
        LanguageGuard guard;
        GlobalActiveLanguage = kvLtFr;
        // The id is found in lower case, and the name follows the active language, French here.
        EXPECT_EQ(list.FormelNameFromId(StandardformelIdGlas().toLower()), u"Formule standard verre"_s);
    }

    TVyn6FormelSimpleMulKonst* a = list.AddVyn6FormelSimpleMulKonst(u"A"_s, u"Alpha"_s, false);
    EXPECT_DOUBLE_EQ(a->Multiplikator1(), 1);
    // Adding an existing id, even in another case, returns the existing formula. With false the
    // old name stays; with true it is replaced by "Neu".
    EXPECT_EQ(list.AddVyn6FormelSimpleMulKonst(u"a"_s, u"Neu"_s, false), a);
    EXPECT_EQ(a->FormelName(), u"Alpha"_s);
    list.AddVyn6FormelSimpleMulKonst(u"A"_s, u"Neu"_s, true);
    EXPECT_EQ(list.FormelIdFromName(u"neu"_s), u"A"_s);

    TStringList names;
    list.FormelnamenToStrings(names, true);
    // The true argument puts "Individuelle Formel" before the formula names. A now appears as
    // "Neu".
    EXPECT_EQ(names.Text(), u"Individuelle Formel\r\nStandardformel Glas\r\nNeu\r\n"_s);

    // Equal ids or names: the last survives.
    list.AddVyn6FormelSimpleMulKonst(u"B"_s, u"Beta"_s, false);
    auto second = TVyn6FormelSimpleMulKonst::Create(fModel.get());
    second->SetFormelId(u"B"_s);
    second->SetMultiplikator1(7);
    TVyn6FormelSimpleMulKonst* b2 = second.get();
    // Adding a created formula directly skips the id check, so B is in the list twice. C then
    // repeats A's name.
    list.Add(std::move(second));
    list.AddVyn6FormelSimpleMulKonst(u"C"_s, u"Neu"_s, false);
    // An id lookup with two B entries returns the later one.
    EXPECT_EQ(list.FormelFromId(u"B"_s), b2);
    // "A" goes for its name, the first "B" for its id.
    list.checkDoppelEintraege();
    // The five entries (standard, A, B, b2, C) lose A to C's equal name and the first B to b2's
    // equal id, leaving standard, b2 and C.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.FormelFromIndex(1), b2);
    EXPECT_EQ(list.FormelIdFromName(u"Neu"_s), u"C"_s);

    // Deleting a lens formula removes the lens settings that name it.
    fModel->GlasFormelEingeschaftenliste()->GlasEinerFormelZuweisen(u"GL1"_s, u"C"_s);
    fModel->GlasFormelEingeschaftenliste()->GlasEinerFormelZuweisen(u"GL2"_s, u"B"_s);
    // The id "c" in lower case deletes C, and with it GL1's entry. Only GL2's entry, on B,
    // remains, and GL1 falls back to the standard formula.
    list.DeleteFormel(u"c"_s);
    EXPECT_EQ(list.FormelFromId(u"C"_s), nullptr);
    EXPECT_EQ(fModel->GlasFormelEingeschaftenliste()->Count(), 1);
    EXPECT_EQ(fModel->GlasFormelEingeschaftenliste()->GlasformelIdFromEdvCode(u"GL1"_s), StandardformelIdGlas());

    list.PauschalErhoehehn(10);
    // A raise of 10 takes the multiplier from 7 to 7 × 1.10 = 7.7.
    EXPECT_DOUBLE_EQ(b2->Multiplikator1(), 7.7);
}

// ---------------------------------------------------------------------------
// Formula files

TEST_F(FormelSimpleTest, FormulaFileRoundTripsByteForByte)
{
    const QByteArray bytes = FormulaToolDocument::Fixture(u"formeln.cft"_s);
    fModel->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln.cft"_s));
    // On failure, the load hints are printed one per line.
    EXPECT_TRUE(fModel->LadeHinweise().isEmpty()) << fModel->LadeHinweise().join(u'\n').toStdString();
    EXPECT_EQ(fModel->SaveToBytes(), bytes);

    // What the file holds.
    EXPECT_EQ(fModel->Rundung(), fru010);
    EXPECT_DOUBLE_EQ(fModel->AufschlagNachRundung(), 1);
    EXPECT_DOUBLE_EQ(fModel->HkkbSimple().MaterialGemeinkosten(), 40.3);
    EXPECT_EQ(fModel->HkkbSimple().GetAwDataOwnValueByPosNr(36450), 21);
    const TVyn6FormelSimpleMulKonst* split = fModel->GlasFormeln()->FormelFromId(kSimpleSplitId);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->FormelName(), u"Gläser mit Schwelle"_s);
    EXPECT_TRUE(split->EkSplit());
    EXPECT_TRUE(split->ZzglMwSt());
    EXPECT_EQ(fModel->GlasFormeln()->FormelFromId(u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s)->PreisQuelle(), pftBonusEk);
    const TVyn6FormelSimpleGlasformelEingeschaftenliste& lenses = *fModel->GlasFormelEingeschaftenliste();
    EXPECT_DOUBLE_EQ(lenses.GetVK(u"GL1"_s, Tvyn6Durchmesser::Create(70, 65, true), 4, 2), 120);
    EXPECT_TRUE(lenses.GlasformelEingeschaftenFromEdvCode(u"GL2"_s)->LokaleFormelAktiv());
    // A lens this document lacks keeps its fixed price for a document that has it.
    EXPECT_DOUBLE_EQ(lenses.GetVK(u"OLD9"_s, Tvyn6Durchmesser::Create(60, 0, false), 0, 0), 49.9);
    EXPECT_TRUE(fModel->GetGlasIsDeaktiviert(u"gl3"_s));

    // Read, written and read again through a file.
    testsupport::TempDir dir;
    fModel->SaveToFile(dir.file(u"kopie.cft"_s), false);
    auto copy = fDoc.NewModel();
    copy->LoadFromFile(dir.file(u"kopie.cft"_s));
    // Writing to a file and loading it into a second model reproduces the fixture's bytes.
    EXPECT_EQ(copy->SaveToBytes(), bytes);
}

TEST_F(FormelSimpleTest, EditedSwissFileLoadsItsUmlautAndKeepsTheLaterOfEqualFormulas)
{
    // The file was edited by hand: a raw Windows-1252 "ä" and a formula id
    // that occurs twice. Saving escapes the umlaut and drops the earlier
    // formula; the saved file then round-trips byte for byte.
    const QByteArray edited = FormulaToolDocument::Fixture(u"formeln_ch.cft"_s);
    // A model in Swiss mode; the same argument is used in the country-variant tests below.
    auto model = fDoc.NewModel(true);
    model->LoadFromBytes(edited);
    EXPECT_TRUE(model->LadeHinweise().isEmpty());

    const QByteArray earlier = "<FSMulKonst><FormelName>Gl\xe4ser alt</FormelName>";
    const qsizetype from = edited.indexOf(earlier);
    // to points just past the closing tag of the earlier formula, so the removal covers that whole
    // block.
    const qsizetype to = edited.indexOf("</FSMulKonst>", from) + qsizetype(strlen("</FSMulKonst>"));
    ASSERT_GE(from, 0);
    QByteArray expected = edited;
    expected.remove(from, to - from);
    expected.replace("\xe4", "&#228;");
    const QByteArray saved = model->SaveToBytes();
    // The expected file is the edited one without the earlier formula and with the raw byte
    // written as a character reference.
    EXPECT_EQ(saved, expected);

    auto again = fDoc.NewModel(true);
    again->LoadFromBytes(saved);
    EXPECT_EQ(again->SaveToBytes(), saved);

    const TVyn6FormelSimpleMulKonst* glaeser = model->GlasFormeln()->FormelFromId(u"5555AAAA5555AAAA5555AAAA5555AAAA"_s);
    ASSERT_NE(glaeser, nullptr);
    EXPECT_EQ(glaeser->FormelName(), u"Gläser"_s);
    EXPECT_DOUBLE_EQ(glaeser->Multiplikator1(), 3);
    // One of the two equal ids is dropped; the later formula, multiplier 3, is the one kept.
    EXPECT_EQ(model->GlasFormeln()->Count(), 2);
    // The root's rounding and the Swiss one are kept apart.
    EXPECT_EQ(model->HkkbSimple().Rundung(), fru100);
    EXPECT_EQ(model->Rundung(), fru010);
    EXPECT_DOUBLE_EQ(model->FormelSimpleBasisdatenCH()->Werte().PSK, 120);
}

TEST_F(FormelSimpleTest, LoadingAFileOfTheOtherCountryVariantWarns)
{
    // A Swiss file holds no cost-based settings: outside Swiss mode they
    // end at their cleared values, the rounding excepted, and the user is told.
    fModel->HkkbSimple().SetDefaultWerte();
    fModel->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln_ch.cft"_s));
    EXPECT_DOUBLE_EQ(fModel->HkkbSimple().StundenSatzBeratung(), 0);
    EXPECT_DOUBLE_EQ(fModel->HkkbSimple().BonusweitergabeProz(), 100);
    // The rounding is taken from the file, as the comment above says.
    EXPECT_EQ(fModel->HkkbSimple().Rundung(), fru100);
    ASSERT_EQ(fModel->LadeHinweise().size(), 1);
    EXPECT_TRUE(fModel->LadeHinweise()[0].contains(u"Schweizer"_s));

    // A file without Swiss settings in Swiss mode: the Swiss values stay.
    auto swiss = fDoc.NewModel(true);
    swiss->FormelSimpleBasisdatenCH()->Werte().PSK = 99;
    swiss->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln.cft"_s));
    EXPECT_DOUBLE_EQ(swiss->FormelSimpleBasisdatenCH()->Werte().PSK, 99);
    // One load hint is raised here as well, for the file of the other variant.
    EXPECT_EQ(swiss->LadeHinweise().size(), 1);
}

TEST_F(FormelSimpleTest, MalformedDiameterIsReportedAndTheRestLoads)
{
    QByteArray bytes = FormulaToolDocument::Fixture(u"formeln.cft"_s);
    // Checked first, so a changed fixture fails here rather than making the replacement silently
    // do nothing.
    ASSERT_TRUE(bytes.contains("<Durchmessser>7065E</Durchmessser>"));
    bytes.replace("<Durchmessser>7065E</Durchmessser>", "<Durchmessser>7x65E</Durchmessser>");
    fModel->LoadFromBytes(bytes);
    ASSERT_EQ(fModel->LadeHinweise().size(), 1);
    EXPECT_EQ(fModel->LadeHinweise()[0], u"ungültiger RM2 Durchmesser-String: 7x65E"_s);
    const TVyn6FormelSimpleGlasformelEingeschaften* gl1 =
        fModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(u"GL1"_s);
    // Only GL1's bad 70/65E cell is dropped. Its 65 mm cell and the formula lists load in full.
    ASSERT_EQ(gl1->VKListe()->Count(), 1);
    EXPECT_DOUBLE_EQ(gl1->GetVK(CalculationModel::Dm65(), 2, 0), 99.5);
    EXPECT_EQ(fModel->GlasFormeln()->Count(), 3);
    EXPECT_EQ(fModel->BeschichtungsFormeln()->Count(), 2);
}

TEST_F(FormelSimpleTest, ReadingAcceptsOlderAndLooserForms)
{
    // The root name is in lower case, the number uses a decimal comma, the price source is a bare
    // number, the boolean is "ja", the multiplier is not a number, and an unknown element plus a
    // value with a Pos attribute instead of PosNr are included.
    fModel->LoadFromBytes(
        "<?xml version=\"1.0\"?><vyn6formelsimple><Vyn6FormelSimpleBasisDatenCH><CalcIndex>2,5</CalcIndex>"
        "</Vyn6FormelSimpleBasisDatenCH><FSMulKonstGlasList><FSMulKonst><FormelId>X</FormelId>"
        "<Preisquelle>50</Preisquelle><EkSplit>ja</EkSplit><Multiplikator1>abc</Multiplikator1></FSMulKonst>"
        "<Fremd/></FSMulKonstGlasList><HkkbSimpleAwValue PosNr=\"99999\">5</HkkbSimpleAwValue>"
        "<HkkbSimpleAwValue Pos=\"100\">5</HkkbSimpleAwValue></vyn6formelsimple>");
    EXPECT_DOUBLE_EQ(fModel->FormelSimpleBasisdatenCH()->Werte().CalcIndexGlas, 2.5);
    // The single CalcIndex sets both the lens and the coating index.
    EXPECT_DOUBLE_EQ(fModel->FormelSimpleBasisdatenCH()->Werte().CalcIndexZuschlag, 2.5);
    // The standard formulas are there although the file has none.
    ASSERT_EQ(fModel->GlasFormeln()->Count(), 2);
    EXPECT_EQ(fModel->BeschichtungsFormeln()->Count(), 1);
    const TVyn6FormelSimpleMulKonst* x = fModel->GlasFormeln()->FormelFromId(u"X"_s);
    // Price source 50 reads as pftImportierterVK, "ja" reads as true, and "abc" reads as 0.
    EXPECT_EQ(x->PreisQuelle(), pftImportierterVK);
    EXPECT_TRUE(x->EkSplit());
    EXPECT_DOUBLE_EQ(x->Multiplikator1(), 0);
    // The value keyed by Pos instead of PosNr is not stored.
    EXPECT_EQ(fModel->HkkbSimple().GetAwDataOwnValueByPosNr(100), 0);
}

TEST_F(FormelSimpleTest, BadFilesAreRefusedAndLeaveTheModelAsItWas)
{
    fModel->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"K"_s, u"Bleibt"_s, false);
    // The bytes taken before the bad loads; the end of the test compares against them.
    const QByteArray before = fModel->SaveToBytes();
    testsupport::TempDir dir;

    testsupport::writeAll(dir.file(u"kaputt.cft"_s), "<?xml version=\"1.0\"?><Vyn6FormelSimple><Rundung>3");
    // Cut-off XML and a file with a foreign root both throw Exception. A missing file throws
    // EInOutError.
    EXPECT_THROW(fModel->LoadFromFile(dir.file(u"kaputt.cft"_s)), Exception);
    testsupport::writeAll(dir.file(u"fremd.cft"_s), "<?xml version=\"1.0\"?><KvVynData></KvVynData>");
    EXPECT_THROW(fModel->LoadFromFile(dir.file(u"fremd.cft"_s)), Exception);
    EXPECT_THROW(fModel->LoadFromFile(dir.file(u"fehlt.cft"_s)), EInOutError);
    {
        QFile big(dir.file(u"gross.cft"_s));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // The QFile closes at the end of this scope, so the file is at its full size, one byte
        // over the limit, before it is loaded.
        ASSERT_TRUE(big.resize(TVyn6FormelSimple::MaxFormelDateiBytes + 1));
    }
    EXPECT_THROW(fModel->LoadFromFile(dir.file(u"gross.cft"_s)), EInOutError);
    // None of the four refused loads changed the model.
    EXPECT_EQ(fModel->SaveToBytes(), before);

    // Without data model there is nothing to repair the load against.
    auto lonely = TVyn6FormelSimple::Create();
    try {
        lonely->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln.cft"_s));
        ADD_FAILURE() << "no exception";
    } catch (const EkvException& e) {
        // Only EkvException is caught. Any other exception leaves the test as an error, and no
        // exception at all is reported by ADD_FAILURE.
        EXPECT_TRUE(e.Message().contains(u"fVyn6Dataobject = NIL"_s));
    }
}

TEST_F(FormelSimpleTest, AssignCopiesInTheOtherModelsVariant)
{
    auto swiss = fDoc.NewModel(true);
    swiss->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln_ch.cft"_s));
    // Assign takes over Swiss mode and the Swiss values, saves the same bytes and leaves no load
    // hints.
    fModel->Assign(*swiss);
    EXPECT_TRUE(fModel->LandCh());
    EXPECT_DOUBLE_EQ(fModel->FormelSimpleBasisdatenCH()->Werte().PSK, 120);
    EXPECT_EQ(fModel->SaveToBytes(), swiss->SaveToBytes());
    EXPECT_TRUE(fModel->LadeHinweise().isEmpty());
}

TEST_F(FormelSimpleTest, DamagedFilesLoadOrAreRefusedButNeverCrash)
{
    // Bytes changed, cut off or repeated at random places (a fixed seed):
    // each load either succeeds, and the model then saves and applies, or
    // raises one of the program's exceptions.
    const QByteArray bytes = FormulaToolDocument::Fixture(u"formeln.cft"_s);
    // The fixed seed makes every run damage the same places.
    QRandomGenerator random(21);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = bytes;
        const qsizetype at = random.bounded(damaged.size());
        // The round modulo 3 picks the damage: overwrite one byte, cut the file at that place, or
        // insert up to 40 bytes copied from a random place.
        switch (round % 3) {
        case 0: damaged[at] = char(random.bounded(256)); break;
        case 1: damaged.truncate(at); break;
        default: damaged.insert(at, damaged.mid(random.bounded(damaged.size()), 40)); break;
        }
        // Even rounds use a Swiss model and odd rounds a plain one.
        auto model = fDoc.NewModel(round % 2 == 0);
        try {
            model->LoadFromBytes(damaged);
            // A load that succeeds must also survive saving and copying back into the document.
            model->SaveToBytes();
            model->CopyToVyn6Dataobject(false);
        } catch (const Exception&) {
            ++refused;
        }
    }
    // At least one damaged file must be refused, so the loads do not simply accept everything.
    EXPECT_GT(refused, 0);
}
