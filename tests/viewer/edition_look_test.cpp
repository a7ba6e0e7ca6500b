// The edition look: what each edition switch changes in the main window, the
// start-up choice of the start page, and the Tandrel category buttons.
#include "viewer/edition_look.h"

#include "base/controls/message_dialog.h"
#include "base/exceptions.h"
#include "support/scoped_settings.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"
#include "viewer/register_list.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// The twelve edition flags as the settings object holds them.
enum Flag {
    TandrelDe,
    TandrelAt,
    TandrelCh,
    Wolkrath,
    // WolkrathDe has its own setter, SetIsWolkRathDePreisliste, and the rows below always combine
    // it with Wolkrath.
    WolkrathDe,
    WolkrathCh,
    WolkrathAt,
    Nuvik,
    Astrev,
    QX,
    Sorbel,
    Parcelo,
};

// Builds switches from a throwaway ini in a temporary directory; the result is returned by value,
// so it outlives both. Repeating a flag just sets it again, and an empty list leaves every edition
// flag unset.
EditionSwitches Switches(std::initializer_list<Flag> aFlags)
{
    TempDir lDir;
    TVyn6ViewerIni lIni(lDir.path());
    lIni.SetOptiker_Name("Optik Meier"); // customer data present
    for (Flag f : aFlags) {
        switch (f) {
        case TandrelDe:
            lIni.SetIsTandrelDePreisliste(true);
            break;
        case TandrelAt:
            lIni.SetIsTandrelAtPreisliste(true);
            break;
        case TandrelCh:
            lIni.SetIsTandrelChPreisliste(true);
            break;
        case Wolkrath:
            lIni.SetIsWolkrathPreisliste(true);
            break;
        case WolkrathDe:
            lIni.SetIsWolkRathDePreisliste(true);
            break;
        case WolkrathCh:
            lIni.SetIsWolkrathCHPreisliste(true);
            break;
        case WolkrathAt:
            lIni.SetIsWolkrathATPreisliste(true);
            break;
        case Nuvik:
            lIni.SetIsNuvikPreisliste(true);
            break;
        case Astrev:
            lIni.SetIsAstrevPreisliste(true);
            break;
        case QX:
            lIni.SetIsQXPreisliste(true);
            break;
        case Sorbel:
            lIni.SetIsSorbelPreisliste(true);
            break;
        case Parcelo:
            lIni.SetIsParceloPreisliste(true);
            break;
        }
    }
    // The two trailing arguments are false for every call in these tests.
    return EditionSwitches::FromIni(lIni, false, false);
}

// The parts of the look that tell the editions apart, as one text per row.
std::string Summary(const MainWindowLook& l)
{
    // Indexed by int(l.StartPage) and int(l.StartRule), so these names must stay in the enums'
    // order and a new value needs an entry here.
    const char* lStart[] = {"Default",  "Tandrel", "Nuvik",       "Astrev",
                            "Wolkrath", "Sorbel",  "CustomerData"};
    const char* lRule[] = {"-", "TandrelRule", "AstrevRule"};
    QStringList s;
    s << lStart[int(l.StartPage)] << lRule[int(l.StartRule)];
    if (l.ParceloIntroduction)
        s << "ParceloIntro";
    // QColor::name() already begins with '#', so a header colour appears as, for example,
    // "Header##005ea8".
    if (l.HeaderColor)
        s << "Header#" + l.HeaderColor->name();
    if (!l.HeaderVisible)
        s << "NoHeader";
    if (!l.MenuEnabled)
        s << "MenuDisabled";
    if (l.LogoPanelVisible)
        s << "LogoPanel";
    if (!l.Logo.isEmpty())
        s << l.Logo;
    if (l.TandrelButtonBar)
        s << "TandrelBar";
    if (!l.PageViewerButtonBarVisible)
        s << "NoViewerBar";
    if (!l.WindowCaption.isEmpty())
        s << "Caption:" + l.WindowCaption;
    // "Preislistenseiten" counts as the plain page title and is left out.
    if (l.PageTitle != "Preislistenseiten")
        s << "Title:" + l.PageTitle;
    if (!l.CalculatedPriceSuffix.isEmpty())
        s << "VkSuffix";
    if (!l.ListPurchasePriceSuffix.isEmpty())
        s << "EkSuffix";
    if (l.EmpfVkCaptionUvp)
        s << "UVP";
    if (!l.ExportListenpreiseVisible)
        s << "NoListenpreise";
    // Listed only when visible: "on" when ProfDruckEnabled is set, "setting" when only
    // ProfDruckEnabledBySetting is, otherwise "off".
    if (l.ProfDruckVisible)
        s << QString("ProfDruck:")
                 + (l.ProfDruckEnabled            ? "on"
                    : l.ProfDruckEnabledBySetting ? "setting"
                                                  : "off");
    if (l.CloudVisible)
        s << "Cloud";
    if (!l.GlasauswahlVisible)
        s << "NoGlasauswahl";
    if (l.IgnoreShowPage4)
        s << "NoPage4";
    if (!l.UeberVisible)
        s << "NoUeber";
    if (l.HinweiseIconsVisible)
        s << "Icons";
    // Only whether DruckvorgabenCaption is non-empty matters, shown as Selbstdruck.
    if (!l.DruckvorgabenCaption.isEmpty())
        s << "Selbstdruck";
    if (!l.WizardCaption.isEmpty())
        s << "Wizard:" + l.WizardCaption;
    if (l.VoreinstellungPreiseEkGleich0Markieren)
        s << "MarkEk0";
    if (l.TitleBlackForCalculatedPrices)
        s << "BlackTitle";
    if (!l.HelpDocument.isEmpty())
        s << l.HelpDocument;
    if (!l.EkSplitVisible)
        s << "NoEkSplit";
    if (!l.FormelnImportierenVisible)
        s << "NoFormelImport";
    if (l.WindowColor)
        s << "Window#" + l.WindowColor->name();
    if (l.TandrelChPriceTypes)
        s << "LevelPrices";
    return s.join(' ').toStdString();
}

TEST(EditionLook, EachSwitchChangesWhatItsEditionNeeds)
{
    struct Row {
        const char* Name;
        EditionSwitches Switches;
        const char* Look;
    };
    // Switches that no ini flag produces are built by hand from a default-constructed
    // EditionSwitches, setting one field each.
    EditionSwitches lMarker;
    lMarker.EditionMarker = true;
    EditionSwitches lPreset;
    lPreset.TandrelChPreset = true;
    // Wolkrath DE switches with customer data forced empty give the CustomerData start page, with
    // the header hidden and the menu disabled.
    EditionSwitches lWolkrathNoCustomer = Switches({Wolkrath, WolkrathDe});
    lWolkrathNoCustomer.CustomerDataEmpty = true;
    EditionSwitches lMarkerWolkrathCh = Switches({Wolkrath, WolkrathCh});
    lMarkerWolkrathCh.EditionMarker = true;
    // Some rows pin precedence. QX alone already gives the Astrev start page without AstrevRule,
    // as does Astrev together with QX. Sorbel with Wolkrath starts on Sorbel but keeps Wolkrath's
    // header colour and logo panel, without its logo image.
    const QList<Row> lRows = {
        {"none", Switches({}), "Default -"},
        {"Tandrel DE", Switches({TandrelDe}),
         "Tandrel TandrelRule Header##005ea8 LogoPanel ImageTandrel1 TandrelBar NoViewerBar Caption:Kalvo – die "
         "Tandrel Kalkulationssoftware Title:Preisseiten VkSuffix UVP NoListenpreise ProfDruck:setting Cloud "
         "Wizard:Kalkulations-Assistent"},
        {"Tandrel AT", Switches({TandrelAt}),
         "Tandrel TandrelRule Header##005ea8 LogoPanel ImageTandrel1 TandrelBar NoViewerBar Caption:Kalvo – die "
         "Tandrel Kalkulationssoftware Title:Preisseiten VkSuffix UVP NoListenpreise ProfDruck:setting Cloud "
         "Wizard:Kalkulations-Assistent"},
        {"Tandrel CH", Switches({TandrelCh}),
         "Default TandrelRule Header##005ea8 NoListenpreise NoGlasauswahl"},
        {"Wolkrath", Switches({Wolkrath}),
         "Wolkrath - Header##000000 LogoPanel ImageWolkrath NoUeber Icons Selbstdruck Wizard:Kalkulations-Assistent"},
        {"Wolkrath DE", Switches({Wolkrath, WolkrathDe}),
         "Wolkrath - Header##000000 LogoPanel ImageWolkrath EkSuffix ProfDruck:on NoUeber Icons Selbstdruck "
         "Wizard:Kalkulations-Assistent"},
        {"Wolkrath CH", Switches({Wolkrath, WolkrathCh}),
         "Wolkrath - Header##000000 LogoPanel ImageWolkrath ProfDruck:on NoGlasauswahl NoPage4 NoUeber Icons "
         "Selbstdruck Wizard:Kalkulations-Assistent"},
        {"Wolkrath AT", Switches({Wolkrath, WolkrathAt}),
         "Wolkrath - Header##000000 LogoPanel ImageWolkrath NoUeber Icons Selbstdruck Wizard:Kalkulations-Assistent"},
        {"Wolkrath without customer data", lWolkrathNoCustomer,
         "CustomerData - Header##000000 NoHeader MenuDisabled LogoPanel EkSuffix ProfDruck:on Icons Selbstdruck"},
        {"Nuvik", Switches({Nuvik}),
         "Nuvik - LogoPanel ImageNuvik ProfDruck:on MarkEk0 BlackTitle vyn6Viewerhilfe2.pdf"},
        {"Astrev", Switches({Astrev}), "Astrev AstrevRule"},
        {"QX", Switches({QX}), "Astrev -"},
        {"Astrev and QX", Switches({Astrev, QX}), "Astrev -"},
        {"Sorbel", Switches({Sorbel}), "Sorbel - ProfDruck:on NoEkSplit NoFormelImport"},
        {"Parcelo", Switches({Parcelo}), "Default - ParceloIntro"},
        {"marker file", lMarker, "Default - Caption:Prevalo NoGlasauswahl NoPage4 Window##f0eee4"},
        {"marker file and Wolkrath CH", lMarkerWolkrathCh,
         "Wolkrath - Header##000000 LogoPanel ImageWolkrath Caption:Prevalo ProfDruck:on NoGlasauswahl NoPage4 "
         "NoUeber Icons Selbstdruck Wizard:Kalkulations-Assistent Window##f0eee4"},
        {"preset TandrelCh", lPreset, "Default - LevelPrices"},
        {"Sorbel before Wolkrath", Switches({Sorbel, Wolkrath}),
         "Sorbel - Header##000000 LogoPanel ProfDruck:on Icons Selbstdruck NoEkSplit NoFormelImport"},
    };
    for (const Row& r : lRows) {
        SCOPED_TRACE(r.Name);
        // A mismatch prints both strings under the row's name, so the differing token can be
        // found.
        EXPECT_EQ(Summary(EditionLookFor(r.Switches)), r.Look);
    }
}

TEST(EditionLook, StartPageChoiceAtStart)
{
    // A fresh ini in an empty directory holds none of the start-page keys.
    TempDir lDir;
    TVyn6ViewerIni lIni(lDir.path());
    // Unchanged yields no decision at all, an empty optional, whatever the ini holds.
    EXPECT_FALSE(OpenStartPageAtStart(StartPageRule::Unchanged, lIni).has_value());
    // Missing keys: the start page.
    EXPECT_EQ(OpenStartPageAtStart(StartPageRule::Tandrel, lIni), true);
    EXPECT_EQ(OpenStartPageAtStart(StartPageRule::Astrev, lIni), true);
    // Not ticked: Tandrel still opens it until the recommendation was answered.
    lIni.SetVorgabe_UebersichtIstStartseite(false);
    EXPECT_EQ(OpenStartPageAtStart(StartPageRule::Tandrel, lIni), true);
    // Astrev follows the stored setting alone.
    EXPECT_EQ(OpenStartPageAtStart(StartPageRule::Astrev, lIni), false);
    // Once an answer to the recommendation is stored under UvpHinweisButtonauswahl, Tandrel
    // follows the setting too.
    lIni.SetUvpHinweisButtonauswahl("20250101120000 - 1 - Bestehende Kalkulation beibehalten");
    EXPECT_EQ(OpenStartPageAtStart(StartPageRule::Tandrel, lIni), false);
}

// Without a title-bar colour of the document or the edition the header's
// ground follows the title's colour: no one ground serves both a white and
// a black title at 3:1, so the light titles share a dark ground and the black
// one (calculated prices in the Nuvik edition) stands on a light ground.
TEST(EditionLook, DefaultHeaderGroundLetsEveryTitleColourRead)
{
    const QColor lRed(Qt::red);
    const QColor lSilver(0xC0, 0xC0, 0xC0);
    const QColor lWhite(Qt::white);
    const QColor lBlack(Qt::black);
    // Each test colour must reach HeaderTitleMinimumContrast against the ground
    // DefaultHeaderGround picks for it.
    for (const QColor& lTitle : {lRed, lSilver, lWhite, lBlack})
        EXPECT_GE(ContrastRatio(lTitle, DefaultHeaderGround(lTitle)), HeaderTitleMinimumContrast)
            << lTitle.name().toStdString();
    // One edition's header keeps its ground between list and recommended
    // prices; only the black title changes it.
    EXPECT_EQ(DefaultHeaderGround(lRed), HeaderGroundDark());
    EXPECT_EQ(DefaultHeaderGround(lSilver), HeaderGroundDark());
    EXPECT_EQ(DefaultHeaderGround(lWhite), HeaderGroundDark());
    // Of the four titles, black is the only one given the light ground.
    EXPECT_EQ(DefaultHeaderGround(lBlack), HeaderGroundLight());
}

TEST(EditionLookTandrelButtons, CaptionsAndColoursPerEdition)
{
    // Only Tandrel DE and AT switches yield button specs, six each.
    const QList<TandrelButtonSpec> lDe = TandrelButtonSpecs(Switches({TandrelDe}));
    const QList<TandrelButtonSpec> lAt = TandrelButtonSpecs(Switches({TandrelAt}));
    ASSERT_EQ(lDe.size(), 6);
    ASSERT_EQ(lAt.size(), 6);
    QStringList lDeCaptions;
    QStringList lAtCaptions;
    for (int i = 0; i < 6; ++i) {
        lDeCaptions << lDe[i].Caption;
        lAtCaptions << lAt[i].Caption;
        // Colours match position by position between DE and AT; only the captions differ.
        EXPECT_EQ(lDe[i].Background, lAt[i].Background);
        EXPECT_EQ(lDe[i].Text, lAt[i].Text);
    }
    // The third caption is built from TandrelAktivLinienName(), and AT appends a suffix to it.
    EXPECT_EQ(lDeCaptions,
              QStringList({"Einstärken Marke", "Gleitsicht/Bifokal", TandrelAktivLinienName(),
                           "Sun&Sport", "Funkel", "Veredelungen"}));
    EXPECT_EQ(lAtCaptions, QStringList({"Einstärken Marke", "Gleitsicht/Interview/Bifo/Trifo",
                                        TandrelAktivLinienName() + ": Multimedia + Mobil",
                                        "Sun & Sport", "Funkel", "Veredelungen"}));
    EXPECT_EQ(lDe[0].Background, QColor(83, 174, 87));
    EXPECT_EQ(lDe[1].Background, QColor(0, 94, 168));
    EXPECT_EQ(lDe[2].Background, QColor(9, 175, 255));
    EXPECT_EQ(lDe[3].Background, QColor(246, 168, 0));
    EXPECT_EQ(lDe[4].Background, QColor(136, 136, 136));
    EXPECT_EQ(lDe[5].Background, QColor(170, 170, 170));
    EXPECT_EQ(lDe[1].Text, QColor(Qt::white));
    EXPECT_EQ(lDe[4].Text, QColor(Qt::white));

    // No edition, Tandrel CH and Wolkrath must each throw EkvException; reaching ADD_FAILURE means
    // the call returned normally.
    for (const EditionSwitches& s : {Switches({}), Switches({TandrelCh}), Switches({Wolkrath})}) {
        try {
            TandrelButtonSpecs(s);
            ADD_FAILURE() << "no error raised";
        } catch (const EkvException& e) {
            // The message names both the routine and the rule that refused the call.
            EXPECT_TRUE(e.Message().contains("TFormVyn6ViewerHf.CreateTandrelButtonBitmaps"));
            EXPECT_TRUE(e.Message().contains("Funktion nur für Tandrel AT/DE zulässig"));
        }
    }
}

TEST(EditionLookTandrelButtons, GlyphIsTheWidestCaptionWideWithATransparentEdge)
{
    const QStringList lCaptions = {"kurz", "eine viel längere Beschriftung"};
    // Both glyphs are sized from the widest caption in the list rather than from their own
    // caption, so every button of a bar gets the same size.
    const QPixmap lShort = TandrelButtonGlyph(lCaptions, 0, Qt::black, QColor(83, 174, 87));
    const QPixmap lLong = TandrelButtonGlyph(lCaptions, 1, Qt::black, QColor(83, 174, 87));
    EXPECT_EQ(lShort.size(), lLong.size());
    EXPECT_EQ(lShort.height(), 36);
    const QImage lImage = lShort.toImage();
    // Corner pixels are fully transparent while (2,2) already has the background colour, so the
    // transparent edge is a thin margin.
    EXPECT_EQ(qAlpha(lImage.pixel(0, lImage.height() - 1)), 0);
    EXPECT_EQ(qAlpha(lImage.pixel(0, 0)), 0);
    EXPECT_EQ(QColor(lImage.pixel(2, 2)), QColor(83, 174, 87));
    // This text colour makes TandrelButtonGlyph throw EkvException.
    EXPECT_THROW(TandrelButtonGlyph(lCaptions, 0, QColor(255, 0, 255), Qt::white), EkvException);
}

TEST(EditionLookTandrelButtons, BarClickChoosesThePageGroupOrReportsTheMissingOne)
{
    // German is set so that the message and the group names match the expected German texts.
    testsupport::ScopedLanguage lLanguage(kvLtDe);
    ScriptedDialogAnswerer lAnswerer;
    ScopedDialogAnswerer lScoped(lAnswerer);
    TandrelCategoryBar lBar(Switches({TandrelDe}));
    // The bar lays out six buttons left to right at y 2 and height 32, each starting at the
    // previous one's right() + 1, i.e. with no gap, and the bar is exactly as wide as the row.
    ASSERT_EQ(lBar.Buttons().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const QToolButton* b = lBar.Buttons()[i];
        EXPECT_EQ(b->objectName(), QString("TandrelButton%1").arg(i));
        EXPECT_EQ(b->y(), 2);
        EXPECT_EQ(b->height(), 32);
        if (i > 0) {
            EXPECT_EQ(b->x(), lBar.Buttons()[i - 1]->geometry().right() + 1);
        }
    }
    EXPECT_EQ(lBar.width(), lBar.Buttons().last()->geometry().right() + 1);

    QStringList lFilter = {"alle Gläser", "Favoriten", "Einstärken Marke", "Funkel"};
    // The filter source is a lambda reading lFilter by reference, so the bar sees the list as it
    // stands when a button is clicked.
    lBar.SetFilterItemsSource([&] { return lFilter; });
    QSignalSpy lChosen(&lBar, &TandrelCategoryBar::pageGroupChosen);
    // Button 4 is captioned "Funkel", found at index 3 of the filter list, so the signal carries 3
    // and that caption.
    lBar.Buttons()[4]->click();
    ASSERT_EQ(lChosen.size(), 1);
    EXPECT_EQ(lChosen[0][0].toInt(), 3);
    EXPECT_EQ(lChosen[0][1].toString(), "Funkel");

    QString lShown;
    lAnswerer.Then([&](QDialog& d) {
        lShown = dynamic_cast<TFormKVMessageDlg&>(d).LabInfo->text();
        return int(kvMrOk);
    });
    // "Veredelungen" is not in the filter list, so no signal is emitted; instead a message dialog
    // opens and the list of available groups goes to the clipboard.
    lBar.ClickCategory(5);
    EXPECT_EQ(lChosen.size(), 1);
    // Every line ends in \r\n, including the last available group's.
    const QString lExpected =
        "Seitengruppe \"Veredelungen\" nicht vorhanden: \r\n\r\nVerfügbar sind:\r\n"
        "alle Gläser\r\nFavoriten\r\nEinstärken Marke\r\nFunkel\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lExpected);
    EXPECT_TRUE(lShown.contains("Veredelungen"));
    EXPECT_EQ(lAnswerer.Unexpected(), 0);
}

} // namespace
