// The document settings ("EvynKonfig.dat").
#include "document/records/document_context.h"
#include "document/records/document_settings.h"
#include "document/records/line_member.h"

#include "base/date_tools.h"
#include "base/exceptions.h"
#include "layout_engine/zor_container.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Loads a fresh settings object from lines as the member would supply them. No root object is set,
// so the rules that ask the document do not apply.
Tvyn6EvynVorgaben Read(const QStringList& aLines)
{
    Tvyn6EvynVorgaben v;
    v.LoadFromIniStrings(TStringList(aLines));
    return v;
}

// Returns the lines the settings would write, for use in round trips.
TStringList Written(const Tvyn6EvynVorgaben& v)
{
    TStringList l;
    v.SaveToIniStrings(l);
    return l;
}

// A document context that reports IsSorbelPreisliste as true and language 2 as active, for the
// rules that consult the root object.
class SorbelDocument : public DocumentContext {
public:
    bool IsSorbelPreisliste() const override { return true; }
    int AktiveSprachNr() const override { return 2; }
};

} // namespace

TEST(DocumentSettings, AnEmptyMemberGivesTheDefaults)
{
    const Tvyn6EvynVorgaben v = Read({});
    EXPECT_TRUE(v.KalkulationsSchemaFormelToolEnabled());
    EXPECT_FALSE(v.KalkulationsSchemaEinfacheKalkulationEnabled());
    EXPECT_TRUE(v.SeiteUebersichtAnzeigen());
    EXPECT_EQ(v.Sprache(1), kvLtDe);
    EXPECT_EQ(v.Sprache(2), kvLtEn);
    EXPECT_EQ(v.Sprache(3), kvLtFr);
    EXPECT_EQ(v.EvynVariante(1), u"Standardvariante"_s);
    EXPECT_EQ(v.EvynVarianteToStringArray(), QStringList{u"Standardvariante"_s});
    EXPECT_EQ(v.EvynUpdateType(), EutSetup);
    // Every layer from 0 to 16 is enabled in each language from 1 to 3 for both flag values, and
    // is visible for every price kind from dpEK to dpKalkVK115.
    for (int l = 0; l < 17; ++l) {
        for (int s = 1; s <= 3; ++s)
            EXPECT_TRUE(v.LayerEnabled(l, s, true) && v.LayerEnabled(l, s, false)) << l;
        for (int k = dpEK; k <= dpKalkVK115; ++k)
            EXPECT_TRUE(v.LayerFuerPreisVisible(l, Tvyn6DesiPreis(k))) << l;
    }
    // Colour defaults are plain 24-bit values, for example 12615680 for the register background of
    // group 10.
    EXPECT_EQ(v.RegisterFarbe1Hintergrund(10), 12615680u);
    EXPECT_EQ(v.RegisterFarbeHervorgehobenSchrift(1), 32768u);
    EXPECT_EQ(v.TitelleisteFarbe(1), 0u);
    EXPECT_EQ(v.DruckKapitel().Count(), 0);
}

TEST(DocumentSettings, CalculationSchemeRules)
{
    struct Case {
        QStringList Lines;
        bool Einfach, Formeltool, Level12, FormeltoolCh;
    };
    // Each case ends with exactly one scheme enabled, so the flags are not taken as written. The
    // Swiss formula tool outranks level 12, level 12 outranks the formula tool, and the formula
    // tool, which is on by default, outranks the simple calculation.
    const Case lCases[] = {
        {{u"KalkulationsSchemaEinfacheKalkulationEnabled=1"_s}, false, true, false, false},
        {{u"KalkulationsSchemaEinfacheKalkulationEnabled=1"_s, u"KalkulationsSchemaFormeltoolEnabled=0"_s},
         true, false, false, false},
        {{u"KalkulationsSchemaEinfacheKalkulationEnabled=1"_s, u"KalkulationsSchemaFormeltoolEnabled=1"_s,
          u"KalkulationsSchemaSchweizLevel12Enabled=1"_s},
         false, false, true, false},
        {{u"KalkulationsSchemaFormeltoolEnabled=1"_s, u"KalkulationsSchemaFormelToolSchweizEnabled=1"_s,
          u"KalkulationsSchemaSchweizLevel12Enabled=1"_s},
         false, false, false, true},
    };
    for (const Case& c : lCases) {
        const Tvyn6EvynVorgaben v = Read(c.Lines);
        EXPECT_EQ(v.KalkulationsSchemaEinfacheKalkulationEnabled(), c.Einfach) << c.Lines.join(u' ').toStdString();
        EXPECT_EQ(v.KalkulationsSchemaFormelToolEnabled(), c.Formeltool) << c.Lines.join(u' ').toStdString();
        EXPECT_EQ(v.KalkulationsSchemaSchweizLevel12Enabled(), c.Level12) << c.Lines.join(u' ').toStdString();
        EXPECT_EQ(v.KalkulationsSchemaFormelToolSchweizEnabled(), c.FormeltoolCh) << c.Lines.join(u' ').toStdString();
    }
}

TEST(DocumentSettings, KeyBuilders)
{
    using V = Tvyn6EvynVorgaben;
    // Speed-switch keys for language 1 have no suffix; other languages add "_" and the language
    // number.
    EXPECT_EQ(V::SpeedschalterIniString(3, 2), u"SpeedSchalter3_2"_s);
    EXPECT_EQ(V::SpeedschalterIniString(12, 1), u"SpeedSchalter12"_s);
    EXPECT_EQ(V::LayerEnabledIniString(3, 2, true), u"Layer3Sp2EvynEnabled"_s);
    // Layer keys drop the language and flavour part only for language 1 with the flag true; with
    // the flag false, language 1 still writes "Sp1Druck".
    EXPECT_EQ(V::LayerEnabledIniString(0, 1, true), u"Layer0Enabled"_s);
    EXPECT_EQ(V::LayerEnabledIniString(16, 1, false), u"Layer16Sp1DruckEnabled"_s);
    // Price kinds appear in keys as fixed short codes, for example VkKal115 for dpKalkVK115 and
    // VKVER for dpVkInklVers.
    EXPECT_EQ(V::LayerLayerFuerPreisVisibleIniString(0, dpEK), u"LayerFuerPreisVisible_0_EKVisible"_s);
    EXPECT_EQ(V::LayerLayerFuerPreisVisibleIniString(16, dpKalkVK115), u"LayerFuerPreisVisible_16_VkKal115Visible"_s);
    EXPECT_EQ(V::LayerLayerFuerPreisVisibleIniString(4, dpVkInklVers), u"LayerFuerPreisVisible_4_VKVERVisible"_s);
    EXPECT_EQ(V::PreisbezeichnungIniStr(1, dpEK), u"PreisbezeichnungSprache1ListenEK"_s);
    EXPECT_EQ(V::PreisbezeichnungIniStr(2, dpVk), u"PreisbezeichnungSprache2EmpfVk"_s);
    EXPECT_EQ(V::PreisbezeichnungIniStr(3, dpKalkVK90), u"PreisbezeichnungSprache3KalkVk90"_s);
    // A kind cast from 11 lies outside the kinds, so both builders throw EkvException.
    EXPECT_THROW(V::PreisbezeichnungIniStr(1, Tvyn6DesiPreis(11)), EkvException);
    EXPECT_THROW(V::LayerLayerFuerPreisVisibleIniString(1, Tvyn6DesiPreis(11)), EkvException);

    // the keys the reader uses are the builders' keys
    const Tvyn6EvynVorgaben v = Read({u"SpeedSchalter3_2Enabled=1"_s, u"Layer3Sp2EvynEnabled=0"_s,
                                      u"LayerFuerPreisVisible_5_VkKalVisible=0"_s});
    // The reader adds "Enabled" to the speed-switch key, and each key affects only its own
    // language, flag or kind.
    EXPECT_TRUE(v.SpeedSchalterEnabled(3, 2));
    EXPECT_FALSE(v.SpeedSchalterEnabled(3, 1));
    EXPECT_FALSE(v.LayerEnabled(3, 2, true));
    EXPECT_TRUE(v.LayerEnabled(3, 2, false));
    EXPECT_FALSE(v.LayerFuerPreisVisible(5, dpKalkVK));
    EXPECT_TRUE(v.LayerFuerPreisVisible(5, dpKalkVK90));
}

TEST(DocumentSettings, MissingValuesChaptersAndColours)
{
    // These values are set before loading to show what a line with an empty value does to them.
    Tvyn6EvynVorgaben v;
    v.SetTitelleisteFarbe(4, 255);
    v.SetRegisterFarbe2Schrift(4, 77);
    v.LoadFromIniStrings(TStringList(QStringList{
        u"Layer2Enabled=0"_s, u"Layer4Enabled="_s, u"Druckkapitel0001=Gleitsicht"_s,
        u"Druckkapitel0003=Einstärken"_s, u"RegisterFarbe2SchriftGruppe4="_s,
        u"RegisterFarbe1HintergrundGruppe3=4210752"_s, u"TitelleisteFarbe4="_s, u"Sprache2=100"_s,
        u"Sprache3=42"_s, u"EvynUpdateType=5"_s, u"BonusfaehigPrisma=Ja"_s,
        u"VersionsInfoGueltigBis=20241231235959"_s, u"AufkleberPosLinks10=1,5"_s,
        u"UrlUpdateDatei=ftp://example.invalid/../x?y=1"_s}));
    EXPECT_FALSE(v.LayerEnabled(2, 1, true));
    EXPECT_TRUE(v.LayerEnabled(4, 1, true));
    // Chapters are read from Druckkapitel0001 onward and stop at the first missing number; 0002 is
    // absent, so 0003 is dropped.
    EXPECT_EQ(v.DruckKapitel().ToQStringList(), QStringList{u"Gleitsicht"_s});
    // Empty values behave differently by key: this one keeps the 77 set before, the title-bar
    // colour becomes 0, and "Layer4Enabled=" leaves the layer on.
    EXPECT_EQ(v.RegisterFarbe2Schrift(4), 77u);          // kept
    EXPECT_EQ(v.RegisterFarbe1Hintergrund(3), 4210752u); // read
    EXPECT_EQ(v.TitelleisteFarbe(4), 0u);                // no value gives black
    // Language numbers 100 and 42 read as kvLtXX and kvLtUnknown, and the number of languages
    // stays 3.
    EXPECT_EQ(v.Sprache(2), kvLtXX);
    EXPECT_EQ(v.Sprache(3), kvLtUnknown);
    EXPECT_EQ(v.SpracheCount(), 3);
    // 5 reads as EutDirect, "Ja" reads as true, and the 14-digit time stamp reads as a date whose
    // day part is 20241231.
    EXPECT_EQ(v.EvynUpdateType(), EutDirect);
    EXPECT_TRUE(v.BonusfaehigPrisma());
    EXPECT_EQ(DateToYyyymmdd(true, v.VersionsInfoGueltigBis()), u"20241231"_s);
    // A decimal comma is accepted: "1,5" reads as 1.5.
    EXPECT_DOUBLE_EQ(v.AufkleberPosLinks(10), 1.5);
    EXPECT_EQ(v.UrlUpdateDatei(), u"ftp://example.invalid/../x?y=1"_s); // kept as given

    // the Sorbel edition always shows the overview page
    SorbelDocument lSorbel;
    Tvyn6EvynVorgaben s;
    // With this root object the overview page stays on even though the line turns it off; the same
    // line read without a root object turns it off.
    s.SetRootObject(&lSorbel);
    s.LoadFromIniStrings(TStringList(QStringList{u"SeiteUebersichtAnzeigen=0"_s}));
    EXPECT_TRUE(s.SeiteUebersichtAnzeigen());
    EXPECT_FALSE(Read({u"SeiteUebersichtAnzeigen=0"_s}).SeiteUebersichtAnzeigen());
}

TEST(DocumentSettings, CaptionsOfPriceKinds)
{
    // the older form: the caption under "ListenEK" is that of dpEK and dpVk
    const Tvyn6EvynVorgaben lOld = Read({u"PreisbezeichnungSprache1ListenEK=Einkauf"_s});
    // The old key ListenEK supplies the language 1 caption for both dpEK and dpVk; language 2 has
    // no caption, so it reads as empty.
    EXPECT_EQ(lOld.Preisbezeichnung(1, dpEK), u"Einkauf"_s);
    EXPECT_EQ(lOld.Preisbezeichnung(1, dpVk), u"Einkauf"_s);
    EXPECT_EQ(lOld.Preisbezeichnung(2, dpVk), QString());

    // each kind keeps its own caption through writing, an empty one too
    Tvyn6EvynVorgaben v;
    v.SetPreisbezeichnung(1, dpEK, u"Listen-EK"_s);
    v.SetPreisbezeichnung(1, dpVk, u"UVP"_s);
    v.SetPreisbezeichnung(2, dpEK, u"Achat"_s);
    Tvyn6EvynVorgaben r;
    // After writing and reading back, dpVk in language 1 keeps "UVP" instead of taking the dpEK
    // caption, and dpVk in language 2 stays empty.
    r.LoadFromIniStrings(Written(v));
    EXPECT_EQ(r.Preisbezeichnung(1, dpEK), u"Listen-EK"_s);
    EXPECT_EQ(r.Preisbezeichnung(1, dpVk), u"UVP"_s);
    EXPECT_EQ(r.Preisbezeichnung(2, dpVk), QString());

    // an empty caption falls back to the built-in one, in the active language
    SorbelDocument lDocument;
    r.SetRootObject(&lDocument);
    // Without a language, PreisbezeichnungExt uses the root object's active language, which is 2
    // here, so the result matches the call with 2.
    EXPECT_EQ(r.PreisbezeichnungExt(2, dpEK), u"Achat"_s);
    EXPECT_EQ(r.PreisbezeichnungExt(dpEK), u"Achat"_s);
    // dpKalkVK has no stored caption in language 2, so the kind's built-in long text is returned.
    EXPECT_EQ(r.PreisbezeichnungExt(dpKalkVK), vyn6DesiPreisLangStr(dpKalkVK));
}

TEST(DocumentSettings, LayersOfAPage)
{
    Tvyn6EvynVorgaben v;
    // Layer 1 stays enabled but is hidden whenever the page shows dpVk prices.
    v.SetLayerFuerPreisVisible(1, dpVk, false); // enabled, not visible for dpVk
    // The arguments are layer, language, flag and value; flag false selects the key flavour that
    // contains "Druck".
    v.SetLayerEnabled(2, 2, false, false);      // not printed in language 2
    TZorContainer lPage;
    lPage.EnableLayer(20, false);
    // Sets layers 0 to 16 of the page for language 2, flag false and kind dpVk: layer 1 is
    // switched off because of the kind, and layer 2 because of the language.
    v.SetLayerToDesignBoard(lPage, 2, false, dpVk);
    EXPECT_TRUE(lPage.GetEnabledLayer(0));
    EXPECT_FALSE(lPage.GetEnabledLayer(1));
    EXPECT_FALSE(lPage.GetEnabledLayer(2));
    EXPECT_FALSE(lPage.GetEnabledLayer(20)); // above 16: untouched
    // With flag true and kind dpEK neither restriction applies, so layers 1 and 2 are switched
    // back on.
    v.SetLayerToDesignBoard(lPage, 2, true, dpEK);
    EXPECT_TRUE(lPage.GetEnabledLayer(1));
    EXPECT_TRUE(lPage.GetEnabledLayer(2));
}

TEST(DocumentSettings, IndexErrors)
{
    Tvyn6EvynVorgaben v;
    // Runs f and returns the message of any Exception it throws, or an empty string when nothing
    // is thrown.
    auto Message = [](const auto& f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    // The valid indices are 1 to 10 for colour groups, 1 to 3 for languages and 0 to 16 for
    // layers; each message names the getter or setter and the bad index.
    EXPECT_EQ(Message([&] { v.RegisterFarbe1Hintergrund(11); }),
              u"Tvyn6EvynVorgaben.GetRegisterFarbe1Hintergrund -> Wertebereich ausserhalb: 11"_s);
    EXPECT_EQ(Message([&] { v.SetTitelleisteFarbe(0, 1); }),
              u"Tvyn6EvynVorgaben.SetTitelleisteFarbe -> Wertebereich ausserhalb: 0"_s);
    EXPECT_EQ(Message([&] { v.Sprache(4); }), u"Tvyn6EvynVorgaben.GetSprache -> Index ausserhalb:4"_s);
    EXPECT_EQ(Message([&] { v.LayerEnabled(17, 1, true); }),
              u"Tvyn6EvynVorgaben.GetLayerEnabled -> aIndex ausserhalb:17"_s);
    EXPECT_EQ(Message([&] { v.SetLayerEnabled(0, 0, true, true); }),
              u"Tvyn6EvynVorgaben.SetLayerEnabled -> aSprachNr ausserhalb:0"_s);
    EXPECT_EQ(Message([&] { v.LayerHinweisText(-1); }),
              u"Tvyn6EvynVorgaben.GetLayerHinweisText -> aIndex ausserhalb:-1"_s);
    // Speed switches end at 12, variants start at 1, and variant 4 of the splash bitmap is out of
    // range.
    EXPECT_THROW(v.SpeedSchalterEnabled(13, 1), EkvArgumentOutOfRangeException);
    EXPECT_THROW(v.EvynVariante(0), EkvArgumentOutOfRangeException);
    EXPECT_THROW(v.SplashBitmapVariante(4), EkvException);
    // SplashBitmapFilename is static and builds the file name from the number alone.
    EXPECT_EQ(Tvyn6EvynVorgaben::SplashBitmapFilename(2), u"splash2.bmp"_s);
    // AufkleberPosOben answers 0 for index 11 instead of throwing.
    EXPECT_DOUBLE_EQ(v.AufkleberPosOben(11), 0.0);
}

TEST(DocumentSettings, EveryKeyRoundTrips)
{
    Tvyn6EvynVorgaben v;
    v.SetUrlOnlineInfo(u"https://example.invalid/info"_s);
    v.SetEvynUpdateType(EutDirect);
    v.SetKVgVersion(417);
    v.SetSprache(3, kvLtIt);
    v.SetEvynVariante(2, u"Schweiz"_s);
    v.SetKalkulationsSchemaEinfacheKalkulationEnabled(true);
    v.SetKalkulationsSchemaFormelToolEnabled(false);
    v.SetBonusfaehigCylinder(true);
    // Speed switch n is enabled in language 1 + n % 3 and gets register id 100 + n, so switch 12
    // gets 112.
    for (int n = 1; n <= 12; ++n) {
        v.SetSpeedSchalterEnabled(n, 1 + n % 3, true);
        v.SetSpeedSchalterRegisterId(n, 100 + n);
    }
    for (int l = 0; l < 17; ++l) {
        // Layer l is set in language 1 + l % 3, with flag l % 2 == 0 and value false; layer 4
        // therefore lands in language 2 with flag true, which is checked below.
        v.SetLayerEnabled(l, 1 + l % 3, l % 2 == 0, false);
        v.SetLayerFuerPreisVisible(l, Tvyn6DesiPreis(l % 11), false);
        v.SetLayerHinweisText(l, u"Ebene "_s + QString::number(l));
    }
    v.SetVersionsInfoGueltigAb(EncodeDate(2024, 1, 1));
    v.SetAufkleberPosOben(3, 12.3456);
    v.SetKalkulationStandardwerteCH_Bonus(7.5);
    v.SetSplashProgressbarColor(0x123456);
    v.SetRegisterFarbeAusgewaehltSchrift(7, 0xABCDEF);
    v.SetTitelleisteFarbe(10, 0x00FF00);
    v.DruckKapitel().Add(u"Einstärken"_s);
    v.DruckKapitel().Add(u"Gleitsicht"_s);
    v.SetPreisbezeichnung(3, dpVk115, u"PVC 115"_s);

    // LineMemberToBytes encodes the lines in the form the member stores them.
    const QByteArray lBytes = LineMemberToBytes(Written(v));
    // The bytes carry no UTF-8 byte-order mark, and "ä" is the single Windows-1252 byte.
    EXPECT_FALSE(lBytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(lBytes.contains("Druckkapitel0001=Einst\xE4rken\r\n")); // Windows-1252, CR LF
    // Numbers are written with a point and a fixed number of decimals: three for AufkleberPosOben
    // (12.3456 → 12.346) and two for KalkulationStandardwerteCH_Bonus (7.5 → 7.50).
    EXPECT_TRUE(lBytes.contains("AufkleberPosOben3=12.346\r\n"));
    EXPECT_TRUE(lBytes.contains("KalkulationStandardwerteCH_Bonus=7.50\r\n"));
    // Dates are written as yyyymmdd.
    EXPECT_TRUE(lBytes.contains("VersionsInfoGueltigAb=20240101\r\n"));
    EXPECT_FALSE(lBytes.contains("VersionsInfoGueltigBis")); // no date: no line

    Tvyn6EvynVorgaben r;
    r.LoadFromIniStrings(LineMemberFromBytes(lBytes));
    // Writing what was read must give the same bytes, so every key that is written is also read
    // back.
    EXPECT_EQ(LineMemberToBytes(Written(r)), lBytes);
    EXPECT_EQ(r.Sprache(3), kvLtIt);
    // Switch 2 was set in language 1 + 2 % 3 = 3.
    EXPECT_TRUE(r.SpeedSchalterEnabled(2, 3));
    EXPECT_EQ(r.SpeedSchalterRegisterId(12), 112);
    EXPECT_FALSE(r.LayerEnabled(4, 2, true));
    EXPECT_EQ(r.DruckKapitel().Count(), 2);
    EXPECT_EQ(r.Preisbezeichnung(3, dpVk115), u"PVC 115"_s);
}

// The reader looks keys up through an index of the member's lines; it must
// answer as the string list does (keys without case, the first line of a key
// wins, lines without "=" ignored); chapters read back in order up to the
// last four-digit number.
TEST(DocumentSettings, KeyIndexAnswersAsTheStringList)
{
    // The lines cover a key repeated in another case, a line without "=", an empty value, a value
    // that contains "=", and an empty key.
    const TStringList lLines(QStringList{u"Alpha=1"_s, u"ALPHA=2"_s, u"no separator"_s, u"beta="_s,
                                         u"Gamma=x=y"_s, u"=empty key"_s});
    // The index is built once from the lines; each lookup must give the same result as
    // TStringList::Values for the same key.
    const LineMemberIndex lIndex(lLines);
    for (const QString& lKey : {u"alpha"_s, u"Alpha"_s, u"beta"_s, u"gamma"_s, u"missing"_s, u""_s,
                                u"no separator"_s})
        EXPECT_EQ(lIndex.Value(lKey), lLines.Values(lKey)) << lKey.toStdString();

    QStringList lMany;
    // The numbers are zero-padded to four digits; 10000 has five.
    for (int i = 1; i <= 10000; ++i)
        lMany << u"Druckkapitel%1=Kapitel %2"_s.arg(i, 4, 10, QLatin1Char('0')).arg(i);
    const Tvyn6EvynVorgaben v = Read(lMany);
    // Druckkapitel10000 has five digits, so only 0001 to 9999 are read, and the last entry is
    // "Kapitel 9999".
    ASSERT_EQ(v.DruckKapitel().Count(), 9999);
    EXPECT_EQ(v.DruckKapitel()[9998], u"Kapitel 9999"_s);
}
