// The multiplier slider: the pairing of edits and track bars, the focus rule
// that keeps the pair from echoing, loading without writing back, the
// price-source and calculation-kind handling, and the threshold edit that
// saves by itself.
#include "calculation/formula_tool/mul_konst_slider.h"

#include "base/controls/num_edit.h"
#include "pricing/formel_simple.h"
#include "support/named_child.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Fixture with a fresh model, the formula at index 0 and one frame; each notification the frame
// sends bumps fChanges, so an edit and its bar echoing into each other would show up as an extra
// count.
class MulKonstSliderTest : public ::testing::Test {
protected:
    MulKonstSliderTest()
    {
        fFormel = fModel->GlasFormeln()->FormelFromIndex(0);
        fFrame.SetOnFormelChange([this](QObject* aSender) {
            EXPECT_EQ(aSender, &fFrame);
            ++fChanges;
        });
        fFrame.resize(150, 500);
    }

    // Shows the frame active, so that a control can take the focus.
    void ShowActive()
    {
        fFrame.show();
        // A widget only takes the focus in the active window, so the frame is shown, activated and
        // waited for before Focus is called.
        QApplication::setActiveWindow(&fFrame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fFrame));
    }
    void Focus(QWidget* aWidget)
    {
        aWidget->setFocus();
        // Focus changes arrive as events, so they are processed before the check; the frame acts
        // on a control's change only while that control has the focus.
        QApplication::processEvents();
        ASSERT_TRUE(aWidget->hasFocus());
    }
    void Attach()
    {
        fFrame.Clear();
        fFrame.SetVyn6FormelSimpleMulKonst(fFormel);
        fFrame.LoadFromVyn6FormelSimpleMulKonst();
        // Zeroing after the load lets each test count only the notifications caused by its own
        // steps.
        fChanges = 0;
    }

    // fModel is built before the constructor body reads from it, and fFrame, declared last, is
    // destroyed before the model that fFormel came from.
    std::unique_ptr<TVyn6FormelSimple> fModel = TVyn6FormelSimple::Create();
    TVyn6FormelSimpleMulKonst* fFormel = nullptr;
    TFrameMulKonstSchieber fFrame;
    int fChanges = 0;
};

} // namespace

// The bar runs backwards, position = Maximum − round(Value · 10^Decimals): 2.0 at 3 decimals gives
// 10000 − 2000 = 8000, 12.34 at 2 decimals gives 10000 − 1234 = 8766, and 1.2346 gives 1234.6,
// rounded to 1235, so 8765.
TEST(MulKonstSliderConversion, PositionIsMaximumLessScaledValue)
{
    struct Case {
        double Value;
        int Decimals;
        int Maximum;
        int Position;
    };
    const Case cases[] = {
        {2.0, 3, 10000, 8000}, {1.5, 3, 10000, 8500}, {0, 3, 10000, 10000}, {10, 3, 10000, 0},
        {1.5, 2, 1000, 850},   {12.34, 2, 10000, 8766},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulKonstTrackBarPosition(c.Value, c.Decimals, c.Maximum), c.Position) << c.Value;
        EXPECT_NEAR(MulKonstTrackBarValue(c.Position, c.Decimals, c.Maximum), c.Value, 1e-9) << c.Value;
    }
    // A value between two steps goes to the nearer position.
    EXPECT_EQ(MulKonstTrackBarPosition(1.2346, 3, 10000), 8765);
}

TEST_F(MulKonstSliderTest, DraggingTheBarWritesTheEditAndTheFormulaOnce)
{
    Attach();
    ShowActive();
    // The bar gets the focus first, because only the focused control of a pair writes to its
    // partner and to the formula.
    Focus(named<QSlider>(fFrame, "TbMultiplikator1"));
    named<QSlider>(fFrame, "TbMultiplikator1")->setValue(8000);
    EXPECT_EQ(named<TNumEdit>(fFrame, "EdMultiplikator1")->text(), u"2.000"_s);
    EXPECT_DOUBLE_EQ(fFormel->Multiplikator1(), 2.0);
    // The edit's own update does not save a second time, so one bar move gives exactly one
    // notification.
    EXPECT_EQ(fChanges, 1);
}

TEST_F(MulKonstSliderTest, TypingIntoTheFocusedEditMovesItsBar)
{
    Attach();
    ShowActive();
    Focus(named<TNumEdit>(fFrame, "EdMultiplikator1"));
    named<TNumEdit>(fFrame, "EdMultiplikator1")->setText(u"1.5"_s);
    EXPECT_EQ(named<QSlider>(fFrame, "TbMultiplikator1")->value(), 8500);
    EXPECT_DOUBLE_EQ(fFormel->Multiplikator1(), 1.5);
    EXPECT_EQ(fChanges, 1);

    // Keys typed one by one: every change is saved, the last value stays.
    named<TNumEdit>(fFrame, "EdKonstante1")->setFocus();
    named<TNumEdit>(fFrame, "EdKonstante1")->selectAll();
    // The comma is read as the decimal point, so the last of the four saves leaves 12.5.
    QTest::keyClicks(named<TNumEdit>(fFrame, "EdKonstante1"), u"12,5"_s);
    EXPECT_DOUBLE_EQ(fFormel->Konstante1(), 12.5);
    // Constants have two decimals: 12.5 · 100 = 1250.
    EXPECT_EQ(named<QSlider>(fFrame, "TbKonstante1")->value(), 10000 - 1250);

    // An edit without the focus changed by someone else does nothing.
    const int lChanges = fChanges;
    // EdMultiplikator2 never had the focus, so its bar, the formula and fChanges all stay as
    // loaded.
    named<TNumEdit>(fFrame, "EdMultiplikator2")->setText(u"3"_s);
    EXPECT_EQ(named<QSlider>(fFrame, "TbMultiplikator2")->value(), 10000);
    EXPECT_DOUBLE_EQ(fFormel->Multiplikator2(), 0);
    EXPECT_EQ(fChanges, lChanges);
}

TEST_F(MulKonstSliderTest, LoadingShowsTheFormulaAndWritesNothingBack)
{
    fFormel->SetUseAufschlagProzent(true);
    fFormel->SetAufschlagProzent(25);
    fFormel->SetPreisQuelle(pftBonusEk);
    fFormel->SetMultiplikator1(2.5);
    fFormel->SetKonstante1(10);
    fFormel->SetEkSplit(true);
    fFormel->SetPreisschwelle(150);
    fFormel->SetZzglMwSt(true);
    // The bytes are taken after the formula is filled, so comparing them after the load shows the
    // load wrote nothing back.
    const QByteArray lBefore = fModel->SaveToBytes();
    fFrame.Clear();
    fFrame.SetVyn6FormelSimpleMulKonst(fFormel);
    fFrame.LoadFromVyn6FormelSimpleMulKonst();
    EXPECT_EQ(fChanges, 0);
    EXPECT_EQ(fModel->SaveToBytes(), lBefore);
    // isVisibleTo is used because the frame is never shown in this test.
    EXPECT_TRUE(named<QFrame>(fFrame, "PanelAufschlag")->isVisibleTo(&fFrame));
    EXPECT_FALSE(named<QFrame>(fFrame, "PanelTrackbars")->isVisibleTo(&fFrame));
    EXPECT_EQ(named<TNumEdit>(fFrame, "EdAufschlag")->text(), u"25.000"_s);
    EXPECT_TRUE(named<QRadioButton>(fFrame, "RbBonusEK")->isChecked());
    // 2.5 · 1000 = 2500, so the bar sits at 7500 even though its panel is hidden.
    EXPECT_EQ(named<QSlider>(fFrame, "TbMultiplikator1")->value(), 7500);
    EXPECT_EQ(named<TNumEdit>(fFrame, "EdEkSplit")->text(), u"150.00"_s);
    EXPECT_FALSE(named<TNumEdit>(fFrame, "EdMultiplikator2")->isHidden());
    EXPECT_TRUE(fFrame.ZzglMwSt());
    // "Bonus-EK" names the surcharge a margin; the formula keeps its surcharge.
    EXPECT_EQ(named<QRadioButton>(fFrame, "RbKalkulationstypAufschlag")->text(), u"Marge"_s);
    // A click is a user change, so unlike the load it saves once, changing only the source.
    named<QRadioButton>(fFrame, "RbListenEK")->click();
    EXPECT_EQ(named<QRadioButton>(fFrame, "RbKalkulationstypAufschlag")->text(), u"Aufschlag"_s);
    EXPECT_TRUE(fFormel->UseAufschlagProzent());
    EXPECT_EQ(fFormel->PreisQuelle(), pftListenEk);
    EXPECT_EQ(fChanges, 1);
}

TEST_F(MulKonstSliderTest, BasePriceHidesVatAndSavesWithoutIt)
{
    Attach();
    named<QCheckBox>(fFrame, "ChkzzglMwSt")->click();
    EXPECT_TRUE(fFormel->ZzglMwSt());
    // The base price hides the VAT box but keeps its tick; frame and formula report no VAT only
    // while that source is chosen.
    named<QRadioButton>(fFrame, "RbBasispreis")->click();
    EXPECT_FALSE(named<QCheckBox>(fFrame, "ChkzzglMwSt")->isVisibleTo(&fFrame));
    EXPECT_TRUE(named<QCheckBox>(fFrame, "ChkzzglMwSt")->isChecked());
    EXPECT_FALSE(fFrame.ZzglMwSt());
    EXPECT_FALSE(fFormel->ZzglMwSt());
    EXPECT_EQ(fFormel->PreisQuelle(), pftEvynBasispreis);

    // The other sources and their radio buttons.
    const std::pair<QRadioButton*, Tvyn6PreisFeldTyp> sources[] = {
        {named<QRadioButton>(fFrame, "RbImportierterVK"), pftImportierterVK}, {named<QRadioButton>(fFrame, "RbBonusEK"), pftBonusEk},
        {named<QRadioButton>(fFrame, "RbUvp"), pftEmpfVk}, {named<QRadioButton>(fFrame, "RbListenEK"), pftListenEk}};
    for (const auto& [lButton, lSource] : sources) {
        lButton->click();
        EXPECT_EQ(fFrame.PreisQuelle(), lSource);
        EXPECT_EQ(fFormel->PreisQuelle(), lSource);
    }
    // Leaving the base price brings the kept tick back into the formula.
    EXPECT_TRUE(fFormel->ZzglMwSt());
    fFrame.SetPreisQuelle(pftKalkVK);  // no button: "Listen-EK"
    EXPECT_TRUE(named<QRadioButton>(fFrame, "RbListenEK")->isChecked());
}

TEST_F(MulKonstSliderTest, ClearWithoutFormulaChangesOnlyTheControls)
{
    // Without Attach no formula is set and fChanges counts from construction; the setters, the
    // click and Clear notify nothing.
    fFrame.SetMultiplikator1(3);
    fFrame.SetEkSplit(true);
    named<QRadioButton>(fFrame, "RbUvp")->click();
    fFrame.Clear();
    EXPECT_EQ(named<TNumEdit>(fFrame, "EdEkSplit")->text(), u"9999.00"_s);
    EXPECT_EQ(named<TNumEdit>(fFrame, "EdMultiplikator1")->text(), u"0.000"_s);
    EXPECT_EQ(named<TNumEdit>(fFrame, "EdKonstante2")->text(), u"0.00"_s);
    EXPECT_EQ(named<QSlider>(fFrame, "TbMultiplikator1")->value(), 10000);
    EXPECT_TRUE(named<QRadioButton>(fFrame, "RbListenEK")->isChecked());
    EXPECT_FALSE(fFrame.EkSplit());
    EXPECT_EQ(fChanges, 0);
}

TEST_F(MulKonstSliderTest, TypedThresholdReachesTheFormulaAtOnce)
{
    Attach();
    named<QCheckBox>(fFrame, "ChkEkSplit")->click();
    EXPECT_TRUE(fFormel->EkSplit());
    ShowActive();
    Focus(named<TNumEdit>(fFrame, "EdEkSplit"));
    // The threshold edit saves on every change, with no extra step.
    named<TNumEdit>(fFrame, "EdEkSplit")->setText(u"120.50"_s);
    EXPECT_DOUBLE_EQ(fFormel->Preisschwelle(), 120.5);
    // Written by a host, the threshold stays in the control.
    Focus(named<TNumEdit>(fFrame, "EdMultiplikator1"));
    // The focus is moved off EdEkSplit first, so this value comes from the host alone and
    // Preisschwelle keeps 120.5.
    fFrame.SetEkSplitValue(80);
    EXPECT_DOUBLE_EQ(fFormel->Preisschwelle(), 120.5);
}

TEST_F(MulKonstSliderTest, LensPageScaleOfTheMultipliers)
{
    Attach();
    // Two decimals and maximum 1000: 1.5 · 100 = 150, so the bar is at 850 and the edit shows
    // 1.50.
    fFrame.SetMultiplierScale(2, 1000);
    fFrame.SetMultiplikator1(1.5);
    EXPECT_EQ(named<TNumEdit>(fFrame, "EdMultiplikator1")->text(), u"1.50"_s);
    EXPECT_EQ(named<QSlider>(fFrame, "TbMultiplikator1")->value(), 850);
    EXPECT_DOUBLE_EQ(fFormel->Multiplikator1(), 1.5);
}

TEST_F(MulKonstSliderTest, HiddenSourcesCloseUp)
{
    const int lBasisTop = named<QRadioButton>(fFrame, "RbBasispreis")->geometry().top();
    // QRect::bottom is top + height − 1, so bottom + 1 is the row just below; the buttons are 4
    // pixels apart.
    EXPECT_EQ(named<QRadioButton>(fFrame, "RbUvp")->geometry().top(), named<QRadioButton>(fFrame, "RbBasispreis")->geometry().bottom() + 1 + 4);
    fFrame.SetBasispreisVisible(false);
    EXPECT_FALSE(fFrame.BasispreisVisible());
    EXPECT_EQ(named<QRadioButton>(fFrame, "RbUvp")->geometry().top(), lBasisTop);
    // The panel ends 5 pixels below its last visible button.
    EXPECT_EQ(named<QFrame>(fFrame, "PanelPreisquelle")->height(), named<QRadioButton>(fFrame, "RbUvp")->geometry().bottom() + 1 + 5);
    fFrame.SetUvpVisible(false);
    EXPECT_EQ(named<QFrame>(fFrame, "PanelPreisquelle")->height(), named<QRadioButton>(fFrame, "RbImportierterVK")->geometry().bottom() + 1 + 5);
    fFrame.SetEKSplitVisible(false);
    EXPECT_FALSE(fFrame.EKSplitVisible());
    EXPECT_FALSE(named<QCheckBox>(fFrame, "ChkEkSplit")->isVisibleTo(&fFrame));
}
