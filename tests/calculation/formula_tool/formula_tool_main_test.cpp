// The formula tool's main frame: which tabs show, the change chain to the
// host, the data object and file loading, the list layouts and the wizard's
// manufacturer type.
#include "calculation/formula_tool/base_price_multiplier.h"
#include "calculation/formula_tool/formula_tool_main.h"

#include "document/app/calculation_catalogue.h"
#include "model/addresses/addresses.h"
#include "pricing/formula_tool_document.h"
#include "support/named_child.h"

#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Page double that counts LoadData calls instead of loading anything. It exposes DoFormelChange so
// a test can raise a page change.
class CountingBasePage : public FormulaToolBasePricePage {
public:
    using FormulaToolBasePricePage::FormulaToolBasePricePage;
    void LoadData() override { ++Loads; }
    void Fire() { DoFormelChange(); }
    int Loads = 0;
};

// Selection page double that records loads, page creation and the SbAktion switch. Its list layout
// getters return nullopt until Pages is set, which stands in for a selection that has no formula
// page yet.
class CountingSelection : public FormulaToolSelectionPage {
public:
    using FormulaToolSelectionPage::FormulaToolSelectionPage;
    void Load() override { ++Loads; }
    void CreatePages() override { ++Creates; }
    void SetSbAktionVisible(bool aValue) override { SbAktion = aValue; }
    std::optional<QString> ListIniHeaderData(FormulaToolListKind aKind) const override
    {
        // Header.value gives an empty string for a kind that was never set, and Width.value gives
        // 0.
        return Pages ? std::optional<QString>(Header.value(int(aKind))) : std::nullopt;
    }
    void SetListIniHeaderData(FormulaToolListKind aKind, const QString& aValue) override
    {
        Header[int(aKind)] = aValue;
    }
    std::optional<int> ListWidth(FormulaToolListKind aKind) const override
    {
        return Pages ? std::optional<int>(Width.value(int(aKind))) : std::nullopt;
    }
    void SetListWidth(FormulaToolListKind aKind, int aValue) override { Width[int(aKind)] = aValue; }
    void Fire() { DoFormelChange(); }
    int Loads = 0;
    int Creates = 0;
    bool SbAktion = false;
    bool Pages = false;
    QMap<int, QString> Header;
    QMap<int, int> Width;
};

// Factory that hands the main frame counting doubles and keeps pointers to them. The tests
// dereference these pointers right after constructing the main frame.
class CountingFactory : public FormulaToolPageFactory {
public:
    FormulaToolBasePricePage* CreateBasePricePage(QWidget* aParent) override { return Base = new CountingBasePage(aParent); }
    FormulaToolBasePricePage* CreateSwissBasePricePage(QWidget* aParent) override
    {
        return Swiss = new CountingBasePage(aParent);
    }
    FormulaToolSelectionPage* CreateCoatingSelection(QWidget* aParent) override
    {
        return Coatings = new CountingSelection(aParent);
    }
    FormulaToolSelectionPage* CreateLensSelection(QWidget* aParent) override { return Lenses = new CountingSelection(aParent); }
    CountingBasePage* Base = nullptr;
    CountingBasePage* Swiss = nullptr;
    CountingSelection* Coatings = nullptr;
    CountingSelection* Lenses = nullptr;
};

bool Shown(const TFrameFormeltoolMain& aMain, const char* aTab)
{
    // indexOf finds the tab by its page widget, which is looked up by object name. The tab counts
    // as shown when the tab widget reports it visible.
    auto* lTabs = named<QTabWidget>(aMain, "PageControlHf");
    return lTabs->isTabVisible(lTabs->indexOf(named<QWidget>(aMain, aTab)));
}

FormulaToolPageVisibility ShownTabs(const TFrameFormeltoolMain& m)
{
    // The five states are listed in the field order of FormulaToolPageVisibility, so the result
    // compares with the computed table using ==.
    return {Shown(m, "TsKalkulationGlas"), Shown(m, "TsKalkulationBeschichtungen"),
            Shown(m, "TsBasispreisMultiplikator"), Shown(m, "TsBasispreisStammdaten"),
            Shown(m, "TsBasispreisStammdatenCH")};
}

} // namespace

TEST(FormulaToolMain, PageVisibilityTable)
{
    FormulaToolDocument doc;
    CountingFactory factory;
    TFrameFormeltoolMain main(nullptr, &factory);
    main.SetVyn6Data(&doc.Root);
    // All eight combinations of hide, supersimple and Swiss are walked. For example, bits 6 sets s
    // and c with h clear, so of the five pages only BasispreisMultiplikator and
    // BasispreisStammdatenCH are expected.
    for (int bits = 0; bits < 8; ++bits) {
        const bool h = bits & 1, s = bits & 2, c = bits & 4;
        SCOPED_TRACE(bits);
        const FormulaToolPageVisibility v = ComputeFormulaToolPageVisibility(h, s, c);
        EXPECT_EQ(v.KalkulationGlas, !h && !s);
        EXPECT_EQ(v.KalkulationBeschichtungen, !h && !s);
        EXPECT_EQ(v.BasispreisMultiplikator, !h && s);
        EXPECT_EQ(v.BasispreisStammdaten, !h && !c);
        EXPECT_EQ(v.BasispreisStammdatenCH, !h && c);
        // The setters run on top of the previous iteration's state, so the shown tabs must follow
        // the current flags whatever came before.
        main.SetLandCH(c);
        main.SetSupersimpleKalk(s);
        main.SetHidePages(h);
        EXPECT_EQ(ShownTabs(main), v);
        // The hint tab stays visible in every combination, including when the pages are hidden.
        EXPECT_TRUE(Shown(main, "TsHinweis"));
    }
}

TEST(FormulaToolMain, LowerCaseSwissAddressSwitchesToSwissMode)
{
    FormulaToolDocument doc;
    // The country is given in lower case with CHF as the sales currency.
    Tvyn6DataAdresse* address = doc.Build.AddAddress(u"ES"_s, QString(), u"ch"_s, u"Hersteller"_s);
    address->SetWaehrungVK(u"CHF"_s);
    CountingFactory factory;
    TFrameFormeltoolMain main(nullptr, &factory);
    main.SetVyn6Data(&doc.Root);
    // Before the data-changed call, the action switch on the coating page is on.
    ASSERT_TRUE(factory.Coatings->SbAktion);
    // After Vyn6DataChanged, Swiss mode reaches the frame, the model and the currency. It also
    // turns off the action switch on both selection pages and makes the Swiss base price tab
    // current.
    main.Vyn6DataChanged();
    EXPECT_TRUE(main.LandCH());
    EXPECT_TRUE(main.Vyn6FormelSimple()->LandCh());
    EXPECT_EQ(main.Vyn6FormelSimple()->Waehrungskuerzel(), u"CHF"_s);
    EXPECT_TRUE(Shown(main, "TsBasispreisStammdatenCH"));
    EXPECT_FALSE(Shown(main, "TsBasispreisStammdaten"));
    EXPECT_FALSE(factory.Coatings->SbAktion);
    EXPECT_FALSE(factory.Lenses->SbAktion);
    EXPECT_EQ(named<QTabWidget>(main, "PageControlHf")->currentWidget(),
              named<QWidget>(main, "TsBasispreisStammdatenCH"));
}

TEST(FormulaToolMain, EveryPageChangeReachesTheHostOnceWithTheMainFrameAsSender)
{
    FormulaToolDocument doc;
    CountingFactory factory;
    TFrameFormeltoolMain main(nullptr, &factory);
    main.SetVyn6Data(&doc.Root);
    main.SetSupersimpleKalk(true);
    int count = 0;
    QObject* sender = nullptr;
    main.OnFormelChange = [&](QObject* aSender) {
        ++count;
        sender = aSender;
    };
    // One change comes from each source: the four factory pages and one item of the base price
    // multiplier frame.
    const std::function<void()> changes[] = {
        [&] { factory.Base->Fire(); },
        [&] { factory.Swiss->Fire(); },
        [&] { factory.Coatings->Fire(); },
        [&] { factory.Lenses->Fire(); },
        [&] {
            named<TFramevyn6FormeltoolBasispreisMultiplikator>(main, "Framevyn6FormeltoolBasispreisMultiplikator")
                ->ItemFrame(2)
                ->SetKonstante(4);
        },
    };
    for (const auto& change : changes) {
        const int before = count;
        change();
        // Each change must reach the host exactly once, with the main frame as sender rather than
        // the page that changed.
        EXPECT_EQ(count, before + 1);
        EXPECT_EQ(sender, &main);
    }
}

TEST(FormulaToolMain, SameDataObjectTwiceReloadsNothing)
{
    FormulaToolDocument doc;
    CountingFactory factory;
    TFrameFormeltoolMain main(nullptr, &factory);
    main.SetVyn6Data(&doc.Root);
    EXPECT_EQ(factory.Lenses->Loads, 1);
    EXPECT_EQ(factory.Coatings->Loads, 1);
    EXPECT_EQ(main.Vyn6FormelSimple()->Vyn6Dataobject(), &doc.Root);
    // Passing the same data object again must not reload either selection page.
    main.SetVyn6Data(&doc.Root);
    EXPECT_EQ(factory.Lenses->Loads, 1);
    EXPECT_EQ(factory.Coatings->Loads, 1);
}

TEST(FormulaToolMain, LoadFile)
{
    FormulaToolDocument doc;
    CountingFactory factory;
    TFrameFormeltoolMain main(nullptr, &factory);
    main.SetVyn6Data(&doc.Root);
    main.SetHidePages(true);
    main.Vyn6FormelSimple()->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s,
                                                                        u"Meine"_s, true);
    const QByteArray before = main.Vyn6FormelSimple()->SaveToBytes();
    QTemporaryDir dir;
    // A missing file returns false and leaves the model bytes, the hidden pages and the base page
    // untouched.
    EXPECT_FALSE(main.LoadFile(dir.filePath(u"fehlt.cft"_s)));
    EXPECT_EQ(main.Vyn6FormelSimple()->SaveToBytes(), before);
    EXPECT_TRUE(main.HidePages());
    EXPECT_EQ(factory.Base->Loads, 0);

    auto other = doc.NewModel();
    other->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"99990000999900009999000099990000"_s, u"Andere"_s, true);
    const QString file = dir.filePath(u"formeln.cft"_s);
    other->SaveToFile(file, false);
    // The loaded file replaces the formulas instead of merging with them, so "Meine" is gone
    // afterwards.
    EXPECT_TRUE(main.LoadFile(file));
    EXPECT_EQ(main.Vyn6FormelSimple()->GlasFormeln()->FormelNameFromId(u"99990000999900009999000099990000"_s),
              u"Andere"_s);
    EXPECT_EQ(main.Vyn6FormelSimple()->GlasFormeln()->FormelFromId(u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s), nullptr);
    // A successful load shows the pages and reloads each base price page once.
    EXPECT_FALSE(main.HidePages());
    EXPECT_EQ(factory.Base->Loads, 1);
    EXPECT_EQ(factory.Swiss->Loads, 1);
}

TEST(FormulaToolMain, AFileThatBreaksOffLeavesTheModelAsItWas)
{
    FormulaToolDocument doc;
    CountingFactory factory;
    TFrameFormeltoolMain main(nullptr, &factory);
    main.SetVyn6Data(&doc.Root);
    main.Vyn6FormelSimple()->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s,
                                                                        u"Meine"_s, true);
    const QByteArray before = main.Vyn6FormelSimple()->SaveToBytes();

    auto other = doc.NewModel();
    for (int i = 0; i < 20; ++i)
        other->GlasFormeln()->AddVyn6FormelSimpleMulKonst(QString::number(i).rightJustified(32, u'9'),
                                                          u"Andere "_s + QString::number(i), true);
    const QByteArray whole = other->SaveToBytes();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"abgebrochen.cft"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The root element is right; the document breaks off in the middle.
        f.write(whole.left(whole.size() / 2));
    }
    // A truncated document throws instead of returning false. The model must still come out
    // byte-identical to before the load.
    EXPECT_ANY_THROW(main.LoadFile(file));
    EXPECT_EQ(main.Vyn6FormelSimple()->SaveToBytes(), before);
}

TEST(FormulaToolMain, ListLayoutDefaultsAndIgnoredValues)
{
    CountingFactory factory;
    TFrameFormeltoolMain main(nullptr, &factory);
    // No formula page yet: width 50, no header.
    EXPECT_EQ(main.FormelGlaspreisPBListWidth(), 50);
    EXPECT_EQ(main.FormelOptionspreisPBListWidth(), 50);
    EXPECT_TRUE(main.FormelAlleGlaeserListIniHeaderData().isEmpty());

    factory.Lenses->Pages = factory.Coatings->Pages = true;
    main.SetFormelGlaspreisPBListWidth(120);
    // A width of 0 is ignored and 120 is kept. In the same way, an empty header on the lens list
    // keeps "a/b".
    main.SetFormelGlaspreisPBListWidth(0);
    EXPECT_EQ(main.FormelGlaspreisPBListWidth(), 120);
    main.SetFormelAlleGlaeserListIniHeaderData(u"a/b"_s);
    main.SetFormelAlleGlaeserListIniHeaderData(QString());
    EXPECT_EQ(main.FormelAlleGlaeserListIniHeaderData(), u"a/b"_s);
    // The coating list passes an empty text on.
    main.SetFormelOptionspreisPBListIniHeaderData(u"c"_s);
    main.SetFormelOptionspreisPBListIniHeaderData(QString());
    EXPECT_TRUE(main.FormelOptionspreisPBListIniHeaderData().isEmpty());
}

TEST(FormulaToolMain, WizardTypeFromTheFirstAddress)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    // The catalogue gives the first address as the maker.
    EXPECT_FALSE(CalculationCatalogue(root).maker());
    build.AddAddress(u"wkr"_s, QString(), u"at"_s, u"A"_s);
    build.AddAddress(u"WKR"_s, QString(), u"DE"_s, u"B"_s);
    // The lower-case address is added first, so the catalogue gives it as the maker.
    const std::optional<CalculationMaker> wkrAt = CalculationCatalogue(root).maker();
    ASSERT_TRUE(wkrAt);
    const CalculationMaker wkrDe{u"WKR"_s, u"DE"_s, QString()};
    const CalculationMaker other{u"ABC"_s, u"AT"_s, QString()};
    // The lower-case first address still yields the Austrian variant, and upper-case WKR with DE
    // yields the other variant. Any other code, or no maker at all, gives the standard type. A
    // true second argument overrides the address and gives its own type.
    EXPECT_EQ(WizardTypeFromAddress(wkrAt, false), whtWolkrathAT);
    EXPECT_EQ(WizardTypeFromAddress(wkrDe, false), whtWolkrath);
    EXPECT_EQ(WizardTypeFromAddress(other, false), whtStandard);
    EXPECT_EQ(WizardTypeFromAddress(std::nullopt, false), whtStandard);
    EXPECT_EQ(WizardTypeFromAddress(wkrAt, true), whtSorbel);
}

TEST(FormulaToolMain, ExecWizzardPassesTheTypeAndRebuildsOnlyWhenConfirmed)
{
    FormulaToolDocument doc;
    // The country is in mixed case, and the Austrian variant is expected to reach the runner.
    doc.Build.AddAddress(u"WKR"_s, QString(), u"At"_s, u"Hersteller"_s);
    CountingFactory factory;
    TFrameFormeltoolMain main(nullptr, &factory);
    main.SetVyn6Data(&doc.Root);
    main.SetHidePages(true);
    bool confirm = false;
    TWizardHerstellerTyp passed = whtStandard;
    bool passedEco = false, passedNicht = false;
    // The stub records the type and the two flags, and returns confirm in place of the user's
    // answer.
    main.SetWizardRunner([&](TVyn6FormelSimple&, Tvyn6Dataobject*, TFrameFormeltoolMain*, bool aEco, bool aNicht,
                             TWizardHerstellerTyp aTyp, const std::vector<QByteArray>*, bool,
                             const SorbelGroupTableRead*) {
        passed = aTyp;
        passedEco = aEco;
        passedNicht = aNicht;
        return confirm;
    });
    const QString hint = named<QLabel>(main, "LabTHinweisDateiLaden")->text();
    // A declined wizard returns false and changes nothing visible: the pages stay hidden, the hint
    // text stays the same and no base page reloads.
    EXPECT_FALSE(main.ExecWizzard(true, false));
    EXPECT_EQ(passed, whtWolkrathAT);
    EXPECT_TRUE(passedEco);
    EXPECT_FALSE(passedNicht);
    EXPECT_TRUE(main.HidePages());
    EXPECT_EQ(named<QLabel>(main, "LabTHinweisDateiLaden")->text(), hint);
    EXPECT_EQ(factory.Base->Loads, 0);

    confirm = true;
    // The flags are passed through as given. A confirmed run shows the pages, replaces the hint
    // text and reloads both base price pages once.
    EXPECT_TRUE(main.ExecWizzard(false, true));
    EXPECT_FALSE(main.HidePages());
    EXPECT_EQ(named<QLabel>(main, "LabTHinweisDateiLaden")->text(),
              u"Blättern Sie nun auf die folgenden Seiten und kontrollieren Sie Ihre Preise"_s);
    EXPECT_EQ(factory.Base->Loads, 1);
    EXPECT_EQ(factory.Swiss->Loads, 1);
}
