// The price assignment and print settings ("ini.dat") and the presets
// ("evynpreset.dat").
#include "document/records/document_context.h"
#include "document/records/line_member.h"
#include "document/records/presets.h"
#include "document/records/price_assignment.h"

#include "base/exceptions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Tests the price assignment, the print settings and the presets, which all read key=value lines
// through LoadFromIniStrings, answer getters and setters, and write their keys back through
// SaveToIniStrings. The price assignment holds a code for each price field (1..5) and price kind,
// a name for each field, and an active kind. Choosing a Swiss kind changes the field types that
// are reported, but not the stored ones. Lookups that need a designation id go through a
// DocumentContext attached with SetRootObject, stubbed here by Designations. The print settings
// keep three variants that are told apart by a key suffix, and the presets fall back to defaults
// for keys that are missing.
TStringList Lines(const QStringList& aLines)
{
    return TStringList(aLines);
}

// Stub document that answers the designation id lookup: 7 for pftListenEk, 9 for pftKalkVK and 0
// for any other type, so a real lookup can be told apart from the 0 returned when there is no
// document.
class Designations : public DocumentContext {
public:
    int PreisbezeichnungIdByPreisFeldtyp(Tvyn6PreisFeldTyp aTyp) const override
    {
        return aTyp == pftListenEk ? 7 : aTyp == pftKalkVK ? 9 : 0;
    }
};

} // namespace

TEST(PriceAssignment, ReadsCodesAndNamesOfIniDat)
{
    Tvyn6DesiPreiszuordnung z;
    z.LoadFromIniStrings(Lines({u"PreiszuordnungName1=Preis"_s, u"PreiszuordnungEK1=10"_s,
                                u"PreiszuordnungVK1=77"_s, u"PreiszuordnungKalkVK1=50"_s,
                                u"PreiszuordnungBonusEK1=abc"_s, u"PreiszuordnungName2=Zweites"_s,
                                u"PreiszuordnungVKInklVers2=21"_s, u"PreiszuordnungName4=Viertes"_s}));
    // With EK active, the name "preis" finds field 1 regardless of case; its EK code 10 reads as
    // pftListenEk.
    z.SetAktiverDesiPreis(dpEK);
    EXPECT_EQ(z.PreisfeldFromAktivemPreis(u"preis"_s), pftListenEk);
    EXPECT_EQ(z.GetPreisfeld(1, dpVk), pftNichtGefuellt);      // 77 is no code
    EXPECT_EQ(z.GetPreisfeld(1, dpEkBonus), pftNichtGefuellt); // not a number
    // The key VKInklVers2=21 gives pftEmpfVkVers for field 2 under dpVkInklVers.
    EXPECT_EQ(z.GetPreisfeld(2, dpVkInklVers), pftEmpfVkVers);
    // A field number past the last field reads as not filled; it does not throw.
    EXPECT_EQ(z.GetPreisfeld(6, dpEK), pftNichtGefuellt);
    EXPECT_EQ(z.PreisfeldFromAktivemPreis(u"gibt es nicht"_s), pftNichtGefuellt);

    // a gap ends the count; the names list has every name
    EXPECT_EQ(z.PreisfeldCount(), 2);
    // The stale entry shows that PreisfeldnamenToStrings replaces the list's content instead of
    // appending to it.
    TStringList lNames;
    lNames.Add(u"alt"_s);
    z.PreisfeldnamenToStrings(lNames);
    // Only names that were set are listed. There is no blank for the missing name 3, so list
    // positions are not field numbers once there is a gap.
    EXPECT_EQ(lNames.ToQStringList(), (QStringList{u"Preis"_s, u"Zweites"_s, u"Viertes"_s}));

    Designations lDocument;
    // Without a root object the id lookup answers 0. After SetRootObject, "Preis" resolves to
    // field 1, its EK type is pftListenEk, and the stub answers 7.
    EXPECT_EQ(z.PreisbezeichnungsIdFromAktivemPreis(u"Preis"_s), 0); // no document
    z.SetRootObject(&lDocument);
    EXPECT_EQ(z.PreisbezeichnungsIdFromAktivemPreis(u"Preis"_s), 7);
}

TEST(PriceAssignment, SwissKindsShowTheirLevelOnlyWhileChosen)
{
    Tvyn6DesiPreiszuordnung z;
    z.SetPreisfeld(1, dpVk, pftEmpfVk);
    z.SetPreisfeld(1, dpKalkVK, pftKalkMatPreis);
    EXPECT_EQ(z.AktiverDesiPreis(), dpKalkVK); // at creation

    struct Case {
        Tvyn6DesiPreis Chosen;
        Tvyn6DesiPreis Active;
        Tvyn6PreisFeldTyp Vk;
        Tvyn6PreisFeldTyp KalkVk;
    };
    // A Swiss kind reports its base kind as active and replaces field 1's VK and KalkVK types: 90
    // gives Level1 and 115 gives Level2. 105 gives the plain pftEmpfVk and pftKalkVK, not the
    // stored pftKalkMatPreis. The last two rows show the stored pair coming back once a plain kind
    // is chosen.
    const Case lCases[] = {
        {dpKalkVK115, dpKalkVK, pftEmpfVkChLevel2, pftKalkVkChLevel2},
        {dpVk90, dpVk, pftEmpfVkChLevel1, pftKalkVkChLevel1},
        {dpVk105, dpVk, pftEmpfVk, pftKalkVK},
        {dpKalkVK90, dpKalkVK, pftEmpfVkChLevel1, pftKalkVkChLevel1},
        // another kind shows the document's assignment again
        {dpEK, dpEK, pftEmpfVk, pftKalkMatPreis},
        {dpKalkVK, dpKalkVK, pftEmpfVk, pftKalkMatPreis},
    };
    for (const Case& c : lCases) {
        z.SetAktiverDesiPreis(c.Chosen);
        EXPECT_EQ(z.AktiverDesiPreis(), c.Active) << int(c.Chosen);
        EXPECT_EQ(z.GetPreisfeld(1, dpVk), c.Vk) << int(c.Chosen);
        EXPECT_EQ(z.GetPreisfeld(1, dpKalkVK), c.KalkVk) << int(c.Chosen);
    }

    // writing while a Swiss kind is chosen writes the document's assignment
    z.SetAktiverDesiPreis(dpVk115);
    // Looking up by field number shows the level type as well: field 1 under dpVk115 reads as
    // pftEmpfVkChLevel2.
    EXPECT_EQ(z.PreisfeldFromAktivemPreis(1), pftEmpfVkChLevel2);
    TStringList lLines;
    z.SaveToIniStrings(lLines);
    // The saved codes 20 and 51 are those of the stored pftEmpfVk and pftKalkMatPreis, not of the
    // level types that are shown.
    EXPECT_EQ(lLines.Values(u"PreiszuordnungVK1"_s), u"20"_s);
    EXPECT_EQ(lLines.Values(u"PreiszuordnungKalkVK1"_s), u"51"_s);
}

TEST(PriceAssignment, WritingSetsKeysAndDropsEmptyNames)
{
    Tvyn6DesiPreiszuordnung z;
    z.SetPreisfeldName(1, u"Liste"_s);
    z.SetPreisfeld(1, dpEK, pftListenEk);
    z.SetPreisfeld(3, dpKalkVK, pftEvynBasispreis);
    // The input holds a stale name for field 2 and a foreign key. Saving deletes the name key of
    // any field whose name is empty and keeps keys it does not own.
    TStringList lLines = Lines({u"PreiszuordnungName2=veraltet"_s, u"Andere=bleibt"_s});
    z.SaveToIniStrings(lLines);
    EXPECT_EQ(lLines.IndexOfName(u"PreiszuordnungName2"_s), -1);
    EXPECT_EQ(lLines.Values(u"Andere"_s), u"bleibt"_s);
    EXPECT_EQ(lLines.Values(u"PreiszuordnungName1"_s), u"Liste"_s);
    // pftEvynBasispreis is written as code 98.
    EXPECT_EQ(lLines.Values(u"PreiszuordnungKalkVK3"_s), u"98"_s);
    // Unset fields are still written, with 0, so every field has all five code keys.
    EXPECT_EQ(lLines.Values(u"PreiszuordnungBonusEK5"_s), u"0"_s);
    EXPECT_EQ(lLines.Count(), 1 + 1 + 25); // the other line, one name, five codes per field

    Tvyn6DesiPreiszuordnung lRead;
    lRead.LoadFromIniStrings(lLines);
    // The loop covers fields 1..5 under every plain kind; it relies on dpEK..dpKalkVK being
    // contiguous in the enum.
    for (int n = 1; n <= 5; ++n)
        for (int k = dpEK; k <= dpKalkVK; ++k)
            EXPECT_EQ(lRead.GetPreisfeld(n, Tvyn6DesiPreis(k)), z.GetPreisfeld(n, Tvyn6DesiPreis(k)));
    EXPECT_EQ(lRead.GetPreisfeldName(1), u"Liste"_s);
}

TEST(PrintSettings, ThreeVariantsWithSuffixesAndDecimalComma)
{
    Tvyn6DesiDruckeinstellungen d;
    // Variant 2 and 3 keys carry their number as a suffix, while a key without a suffix belongs to
    // variant 1. Reading accepts a decimal comma ("0,5"), and a value that is not a number, such
    // as "x", reads as 0.
    d.LoadFromIniStrings(Lines({u"SmLaengeSchnittmarke2=0,5"_s, u"SmSchnittmarkenImVordergrund3=1"_s,
                                u"SmAbstandAnlegekreuz=1.25"_s, u"SmFarbflaechenUeberhangVG2=2"_s,
                                u"SmDurchmesserAnlegekreuz3=x"_s}));
    EXPECT_DOUBLE_EQ(d.GetLaengeSchnittmarke(2), 0.5);
    // A key that is absent leaves its variant at 0.
    EXPECT_DOUBLE_EQ(d.GetLaengeSchnittmarke(1), 0.0);
    EXPECT_TRUE(d.GetSchnittmarkenImVordergrund(3));
    EXPECT_DOUBLE_EQ(d.GetAbstandAnlegekreuz(1), 1.25);
    EXPECT_TRUE(d.GetFarbflaechenUeberhangDurchVergroessern(2));
    EXPECT_DOUBLE_EQ(d.GetDurchmesserAnlegekreuz(3), 0.0);

    TStringList lLines;
    d.SaveToIniStrings(lLines);
    // Saving always writes a decimal point, whatever the input used.
    EXPECT_EQ(lLines.Values(u"SmLaengeSchnittmarke2"_s), u"0.5"_s);
    EXPECT_EQ(lLines.Values(u"SmSchnittmarkenImVordergrund3"_s), u"1"_s);
    // Variant 1 is written without a suffix, and the overhang flag set for variant 2 does not
    // reach it.
    EXPECT_EQ(lLines.Values(u"SmFarbflaechenUeberhang"_s), u"0"_s);
    EXPECT_EQ(lLines.Count(), 21);

    // Variants are 1..3; any other number throws, on reading and on writing alike.
    EXPECT_THROW(d.GetLaengeSchnittmarke(0), EkvArgumentOutOfRangeException);
    EXPECT_THROW(d.SetAbstandAnlegekreuz(4, 1), EkvArgumentOutOfRangeException);
}

TEST(Presets, MissingMemberAndMissingKeys)
{
    Tvyn6DesignerPresetObject p;
    EXPECT_FALSE(p.PlusCylZeigen()); // at creation
    // Loading an empty list resets every value to its load default. PlusCylZeigen becomes true,
    // though it was false at creation, and both decimal counts become 2.
    p.LoadFromIniStrings(TStringList());
    EXPECT_FALSE(p.KommaSeparatorKommaStattPunkt());
    EXPECT_FALSE(p.DurchmesserreihenfolgeGrossNachKlein());
    EXPECT_FALSE(p.IsTandrelCh());
    EXPECT_TRUE(p.PlusCylZeigen());
    EXPECT_EQ(p.Nachkommastellen(), 2);
    EXPECT_EQ(p.NachkommastellenBrechungsindex(), 2);

    // A second load starts from the defaults again, so Nachkommastellen is back at 2. A value that
    // is not a number reads as 0, not as its default.
    p.LoadFromIniStrings(Lines({u"NachkommastellenDichte=3"_s, u"NachkommastellenAbbeZahl=abc"_s,
                                u"PlusCylZeigen=0"_s, u"TandrelCh=1"_s}));
    EXPECT_EQ(p.Nachkommastellen(), 2);
    EXPECT_EQ(p.NachkommastellenDichte(), 3);
    EXPECT_EQ(p.NachkommastellenAbbeZahl(), 0);
    EXPECT_FALSE(p.PlusCylZeigen());
    EXPECT_TRUE(p.IsTandrelCh());
}

TEST(Presets, RoundTripKeepsTheTandrelFlagAndCommaRule)
{
    Tvyn6DesignerPresetObject p;
    p.SetIsTandrelCh(true);
    p.SetKommaSeparatorKommaStattPunkt(true);
    p.SetNachkommastellen(3);
    p.SetPlusCylZeigen(false);
    // The lines are joined with CRLF in save order, and the TandrelCh key is written first.
    const QByteArray lBytes = LineMemberToBytes([&p] {
        TStringList l;
        p.SaveToIniStrings(l);
        return l;
    }());
    EXPECT_TRUE(lBytes.startsWith("TandrelCh=1\r\nDurchmesserreihenfolgeGrossNachKlein=0\r\n"));

    Tvyn6DesignerPresetObject r;
    r.LoadFromIniStrings(LineMemberFromBytes(lBytes));
    EXPECT_TRUE(r.IsTandrelCh());
    EXPECT_TRUE(r.KommaSeparatorKommaStattPunkt());
    EXPECT_EQ(r.Nachkommastellen(), 3);
    EXPECT_FALSE(r.PlusCylZeigen());

    // Every separator, point or comma, is replaced by the configured one; thousands and decimals
    // are not told apart.
    EXPECT_EQ(r.UpdateKommaseparator(u"1.234.5"_s), u"1,234,5"_s);
    r.SetKommaSeparatorKommaStattPunkt(false);
    EXPECT_EQ(r.UpdateKommaseparator(u"1,234.5"_s), u"1.234.5"_s);
}

// The kind handed in gives the field types that choosing it as the active
// kind gives, Swiss levels included, and leaves the stored kind alone.
TEST(PriceAssignment, FieldsUnderAKindHandedInAsUnderTheActiveKind)
{
    Designations lContext;
    Tvyn6DesiPreiszuordnung z;
    z.SetRootObject(&lContext);
    z.SetPreisfeldName(1, u"Preis"_s);
    z.SetPreisfeldName(2, u"Zweiter"_s);
    // With five kinds and five types, t % 5 gives every field the same type for each kind:
    // pftListenEk under dpEK through pftKalkMatPreis under dpKalkVK.
    const Tvyn6PreisFeldTyp lTypes[] = {pftListenEk, pftBonusEk, pftEmpfVk, pftKalkVK, pftKalkMatPreis};
    int t = 0;
    for (int n = 1; n <= 5; ++n)
        for (Tvyn6DesiPreis k : {dpEK, dpEkBonus, dpVk, dpVkInklVers, dpKalkVK})
            z.SetPreisfeld(n, k, lTypes[size_t(t++ % 5)]);
    // The loop runs through the Swiss kinds up to dpKalkVK115. For each kind, a copy made active
    // under it gives the expected values, and fields 0 and 6 check the out-of-range answers.
    for (int k = dpEK; k <= dpKalkVK115; ++k) {
        const auto lKind = Tvyn6DesiPreis(k);
        Tvyn6DesiPreiszuordnung lActive = z;
        lActive.SetAktiverDesiPreis(lKind);
        for (int n = 0; n <= 6; ++n)
            EXPECT_EQ(z.PreisfeldUnterPreis(n, lKind), lActive.PreisfeldFromAktivemPreis(n)) << k << " field " << n;
        // "zweiter" checks that the lookup ignores case, and "keiner" checks a name with no field.
        for (const QString& lName : {u"Preis"_s, u"zweiter"_s, u"keiner"_s}) {
            EXPECT_EQ(z.PreisfeldUnterPreis(lName, lKind), lActive.PreisfeldFromAktivemPreis(lName)) << k;
            EXPECT_EQ(z.PreisbezeichnungsIdUnterPreis(lName, lKind), lActive.PreisbezeichnungsIdFromAktivemPreis(lName))
                << k;
        }
        // BasisPreis maps each kind to the kind that becomes active when it is chosen, so a Swiss
        // kind gives its base kind.
        EXPECT_EQ(Tvyn6DesiPreiszuordnung::BasisPreis(lKind), lActive.AktiverDesiPreis()) << k;
    }
    // None of the lookups under a kind handed in changed the stored active kind, which is still
    // dpKalkVK from creation.
    EXPECT_EQ(z.AktiverDesiPreis(), dpKalkVK);
}
