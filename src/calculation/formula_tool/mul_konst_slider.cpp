/*
 * Edits a multiplier-and-constant price formula: a price source, a formula-or-surcharge mode, one
 * multiplier/constant pair, an optional second pair above an EK threshold, and a VAT switch. Each
 * number edit and its vertical slider mirror each other through the two position conversions, with
 * focus checks that stop the echo. Every user change ends in SaveToVyn6FormelSimpleMulKonst, which
 * writes all controls into the attached formula and fires FOnFormelChange.
 * LoadFromVyn6FormelSimpleMulKonst sets fIsloading so the setters' saves do nothing until every
 * field is loaded. The price-source buttons and the slider panel are placed by hand whenever those
 * panels resize.
 */
#include "calculation/formula_tool/mul_konst_slider.h"

#include "base/controls/num_edit.h"
#include "pricing/formel_simple_formulas.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

int MulKonstTrackBarPosition(double aValue, int aDecimals, int aMaximum)
{
    // The slider is inverted: position = max − value × 10^decimals. Value 2.5 with 3 decimals and
    // max 10000 gives 7500, and 10 gives 0 at the top. QSlider clamps positions outside its range.
    return int(std::lround(double(aMaximum) - aValue * std::pow(10.0, aDecimals)));
}

double MulKonstTrackBarValue(int aPosition, int aDecimals, int aMaximum)
{
    // This is the inverse: position 7500 with 3 decimals and max 10000 gives 2.5. The round trip
    // is exact for values with at most that many decimals.
    return double(aMaximum - aPosition) / std::pow(10.0, aDecimals);
}

namespace {

QSlider* NewBar(QWidget* aParent, int aMaximum, int aTicks)
{
    auto* lBar = new QSlider(Qt::Vertical, aParent);
    lBar->setRange(0, aMaximum);
    // Position 0 at the top: the top end is the largest value.
    lBar->setInvertedAppearance(true);
    // Keys and wheel are inverted along with the drawing, so they move the handle the way it
    // looks.
    lBar->setInvertedControls(true);
    lBar->setTickPosition(QSlider::TicksBothSides);
    lBar->setTickInterval(aTicks);
    // A page step jumps one tick interval.
    lBar->setPageStep(aTicks);
    return lBar;
}

TNumEdit* NewEdit(QWidget* aParent, int aDecimals, double aMax)
{
    auto* lEdit = new TNumEdit(aParent);
    lEdit->SetMinMaxValue(aMax, 0);
    lEdit->SetDecimals(aDecimals);
    // The wheel moves one unit of the last decimal, and ten units with shift: 0.001 and 0.01 for 3
    // decimals.
    lEdit->SetWheelValue(std::pow(10.0, -aDecimals));
    lEdit->SetWheelValueShift(std::pow(10.0, 1 - aDecimals));
    return lEdit;
}

// The frame's width when its captions are short.
constexpr int kMinimumSliderWidth = 105;

} // namespace

TFrameMulKonstSchieber::TFrameMulKonstSchieber(QWidget* aParent) : TFrameFormeltoolBase(aParent)
{
    setObjectName(QStringLiteral("FrameMulKonstSchieber"));
    setMinimumWidth(kMinimumSliderWidth);
    // The width stays between 105 and 200. SetLanguageValues raises the minimum to fit the
    // captions.
    setMaximumWidth(200);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(2, 2, 2, 2);
    lLayout->setSpacing(2);

    PanelPreisquelle = new QFrame(this);
    RbListenEK = new QRadioButton(PanelPreisquelle);
    RbBonusEK = new QRadioButton(PanelPreisquelle);
    RbImportierterVK = new QRadioButton(PanelPreisquelle);
    RbBasispreis = new QRadioButton(PanelPreisquelle);
    RbUvp = new QRadioButton(PanelPreisquelle);
    // The defaults are the list EK source and formula mode.
    RbListenEK->setChecked(true);
    lLayout->addWidget(PanelPreisquelle);

    PanelKalkulationstyp = new QFrame(this);
    auto* lKind = new QVBoxLayout(PanelKalkulationstyp);
    lKind->setContentsMargins(0, 0, 0, 0);
    LabKalkulationstyp = new QLabel(PanelKalkulationstyp);
    RbKalkulationstypFormel = new QRadioButton(PanelKalkulationstyp);
    RbKalkulationstypAufschlag = new QRadioButton(PanelKalkulationstyp);
    RbKalkulationstypFormel->setChecked(true);
    lKind->addWidget(LabKalkulationstyp);
    lKind->addWidget(RbKalkulationstypFormel);
    lKind->addWidget(RbKalkulationstypAufschlag);
    lLayout->addWidget(PanelKalkulationstyp);

    PanelAufschlag = new QFrame(this);
    auto* lSurcharge = new QHBoxLayout(PanelAufschlag);
    lSurcharge->setContentsMargins(0, 0, 0, 0);
    LabTAufschlagProzent = new QLabel(PanelAufschlag);
    EdAufschlag = NewEdit(PanelAufschlag, 3, 100000);
    LabProzent = new QLabel(QStringLiteral("%"), PanelAufschlag);
    auto* lSurchargeColumn = new QVBoxLayout;
    lSurchargeColumn->addWidget(LabTAufschlagProzent);
    auto* lSurchargeRow = new QHBoxLayout;
    lSurchargeRow->addWidget(EdAufschlag);
    lSurchargeRow->addWidget(LabProzent);
    lSurchargeColumn->addLayout(lSurchargeRow);
    lSurchargeColumn->addStretch(1);
    lSurcharge->addLayout(lSurchargeColumn);
    lLayout->addWidget(PanelAufschlag, 1);

    PanelTrackbars = new QFrame(this);
    ChkEkSplit = new QCheckBox(PanelTrackbars);
    LabTMultiplikator = new QLabel(PanelTrackbars);
    LabTKonstante = new QLabel(PanelTrackbars);
    // Each edit's maximum matches its slider: 10 × 10^3 and 100 × 10^2 both reach 10000, so the
    // full edit range maps onto the slider.
    EdMultiplikator1 = NewEdit(PanelTrackbars, 3, 10);
    TbMultiplikator1 = NewBar(PanelTrackbars, 10000, 100);
    EdKonstante1 = NewEdit(PanelTrackbars, 2, 100);
    TbKonstante1 = NewBar(PanelTrackbars, 10000, 1000);
    LabTEkSplit = new QLabel(PanelTrackbars);
    // The threshold has no slider and allows up to 1e9.
    EdEkSplit = NewEdit(PanelTrackbars, 2, 1e9);
    EdMultiplikator2 = NewEdit(PanelTrackbars, 3, 10);
    TbMultiplikator2 = NewBar(PanelTrackbars, 10000, 100);
    EdKonstante2 = NewEdit(PanelTrackbars, 2, 100);
    TbKonstante2 = NewBar(PanelTrackbars, 10000, 1009);
    // These two panels have no layout. The filter re-places their children on every resize.
    PanelTrackbars->installEventFilter(this);
    PanelPreisquelle->installEventFilter(this);
    PanelTrackbars->setMinimumHeight(160);
    lLayout->addWidget(PanelTrackbars, 1);

    PanelMwSt = new QFrame(this);
    auto* lVat = new QVBoxLayout(PanelMwSt);
    lVat->setContentsMargins(0, 0, 0, 0);
    ChkzzglMwSt = new QCheckBox(PanelMwSt);
    lVat->addWidget(ChkzzglMwSt);
    lLayout->addWidget(PanelMwSt);

    // Objects the tests and the hosts find by name.
    const QList<QPair<QObject*, const char*>> lNames = {
        {RbListenEK, "RbListenEK"}, {RbBonusEK, "RbBonusEK"}, {RbImportierterVK, "RbImportierterVK"},
        {RbBasispreis, "RbBasispreis"}, {RbUvp, "RbUvp"}, {RbKalkulationstypFormel, "RbKalkulationstypFormel"},
        {RbKalkulationstypAufschlag, "RbKalkulationstypAufschlag"}, {EdAufschlag, "EdAufschlag"},
        {ChkEkSplit, "ChkEkSplit"}, {EdMultiplikator1, "EdMultiplikator1"}, {TbMultiplikator1, "TbMultiplikator1"},
        {EdKonstante1, "EdKonstante1"}, {TbKonstante1, "TbKonstante1"}, {EdEkSplit, "EdEkSplit"},
        {EdMultiplikator2, "EdMultiplikator2"}, {TbMultiplikator2, "TbMultiplikator2"},
        {EdKonstante2, "EdKonstante2"}, {TbKonstante2, "TbKonstante2"}, {ChkzzglMwSt, "ChkzzglMwSt"},
        {PanelPreisquelle, "PanelPreisquelle"}, {PanelKalkulationstyp, "PanelKalkulationstyp"},
        {PanelAufschlag, "PanelAufschlag"}, {PanelTrackbars, "PanelTrackbars"}, {PanelMwSt, "PanelMwSt"}};
    for (const auto& [lObject, lName] : lNames)
        lObject->setObjectName(QString::fromLatin1(lName));

    // The edits pass themselves as sender. The setters call the same handlers with nullptr, which
    // bypasses the focus checks.
    EdMultiplikator1->OnChange = [this](QObject* aSender) { EdMultiplikator1Change(aSender); };
    EdKonstante1->OnChange = [this](QObject* aSender) { EdKonstante1Change(aSender); };
    EdMultiplikator2->OnChange = [this](QObject* aSender) { EdMultiplikator2Change(aSender); };
    EdKonstante2->OnChange = [this](QObject* aSender) { EdKonstante2Change(aSender); };
    EdAufschlag->OnChange = [this](QObject* aSender) { EdAufschlagChange(aSender); };
    EdEkSplit->OnChange = [this](QObject* aSender) { EdEkSplitChange(aSender); };
    // Slider changes pass the slider as sender, so BarChanged applies its focus and drag check.
    connect(TbMultiplikator1, &QSlider::valueChanged, this, [this] { TbMultiplikator1Change(TbMultiplikator1); });
    connect(TbKonstante1, &QSlider::valueChanged, this, [this] { TbKonstante1Change(TbKonstante1); });
    connect(TbMultiplikator2, &QSlider::valueChanged, this, [this] { TbMultiplikator2Change(TbMultiplikator2); });
    connect(TbKonstante2, &QSlider::valueChanged, this, [this] { TbKonstante2Change(TbKonstante2); });
    connect(ChkEkSplit, &QCheckBox::clicked, this, [this] { ChkEkSplitClick(); });
    connect(ChkzzglMwSt, &QCheckBox::clicked, this, [this] { ChkzzglMwStClick(); });
    for (QRadioButton* lButton : {RbListenEK, RbBonusEK, RbImportierterVK, RbBasispreis, RbUvp})
        connect(lButton, &QRadioButton::clicked, this, [this] { RbPreisquelleClick(); });
    for (QRadioButton* lButton : {RbKalkulationstypFormel, RbKalkulationstypAufschlag})
        connect(lButton, &QRadioButton::clicked, this, [this] { RbKalkulationstypClick(); });

    // The second pair and its threshold start hidden, with threshold 9999, until the split is
    // checked.
    SetEkSplitValue(9999);
    for (QWidget* lSecond : std::initializer_list<QWidget*>{LabTEkSplit, EdEkSplit, EdMultiplikator2,
                                                            TbMultiplikator2, EdKonstante2, TbKonstante2})
        lSecond->hide();
    // Texts come first because they set the minimum width. Realign then places the source buttons,
    // and the mode click shows the matching panel.
    SetLanguageValues();
    Realign();
    RbKalkulationstypClick();
}

void TFrameMulKonstSchieber::DoFormelChange()
{
    // Without a callback, saving still writes the formula but tells no one.
    if (FOnFormelChange)
        FOnFormelChange(this);
}

void TFrameMulKonstSchieber::SetMultiplierScale(int aDecimals, int aMaximum)
{
    // Only the edits and slider maxima change. The sliders move to matching positions at the next
    // edit change, for example 2 decimals with maximum 1000 covers 0 to 10.
    for (TNumEdit* lEdit : {EdMultiplikator1, EdMultiplikator2}) {
        lEdit->SetDecimals(aDecimals);
        lEdit->SetWheelValue(std::pow(10.0, -aDecimals));
        lEdit->SetWheelValueShift(std::pow(10.0, 1 - aDecimals));
    }
    for (QSlider* lBar : {TbMultiplikator1, TbMultiplikator2})
        lBar->setMaximum(aMaximum);
}

// ---- properties ----

bool TFrameMulKonstSchieber::EkSplit() const
{
    return ChkEkSplit->isChecked();
}

void TFrameMulKonstSchieber::SetEkSplit(bool aValue)
{
    ChkEkSplit->setChecked(aValue);
    // setChecked does not emit clicked, so the handler is called directly to update visibility,
    // layout and the saved formula.
    ChkEkSplitClick();
}

double TFrameMulKonstSchieber::EkSplitValue() const
{
    return EdEkSplit->value();
}

void TFrameMulKonstSchieber::SetEkSplitValue(double aValue)
{
    // Unlike the other setters, this calls no handler, so the threshold reaches the formula only
    // with the next save.
    EdEkSplit->SetValue(aValue);
}

double TFrameMulKonstSchieber::Multiplikator1() const
{
    return EdMultiplikator1->value();
}

void TFrameMulKonstSchieber::SetMultiplikator1(double aValue)
{
    EdMultiplikator1->SetValue(aValue);
    // Passing nullptr skips the focus check, so the slider follows and the formula is saved unless
    // a load is running.
    EdMultiplikator1Change(nullptr);
}

double TFrameMulKonstSchieber::Konstante1() const
{
    return EdKonstante1->value();
}

void TFrameMulKonstSchieber::SetKonstante1(double aValue)
{
    EdKonstante1->SetValue(aValue);
    EdKonstante1Change(nullptr);
}

double TFrameMulKonstSchieber::Multiplikator2() const
{
    return EdMultiplikator2->value();
}

void TFrameMulKonstSchieber::SetMultiplikator2(double aValue)
{
    EdMultiplikator2->SetValue(aValue);
    EdMultiplikator2Change(nullptr);
}

double TFrameMulKonstSchieber::Konstante2() const
{
    return EdKonstante2->value();
}

void TFrameMulKonstSchieber::SetKonstante2(double aValue)
{
    EdKonstante2->SetValue(aValue);
    EdKonstante2Change(nullptr);
}

Tvyn6PreisFeldTyp TFrameMulKonstSchieber::PreisQuelle() const
{
    // The buttons are tested in this order. When none of these four is checked, the source is list
    // EK.
    if (RbImportierterVK->isChecked())
        return pftImportierterVK;
    if (RbBonusEK->isChecked())
        return pftBonusEk;
    if (RbBasispreis->isChecked())
        return pftEvynBasispreis;
    if (RbUvp->isChecked())
        return pftEmpfVk;
    return pftListenEk;
}

void TFrameMulKonstSchieber::SetPreisQuelle(Tvyn6PreisFeldTyp aValue)
{
    // An unknown source falls back to list EK.
    switch (aValue) {
    case pftImportierterVK:
        RbImportierterVK->setChecked(true);
        break;
    case pftBonusEk:
        RbBonusEK->setChecked(true);
        break;
    case pftEvynBasispreis:
        RbBasispreis->setChecked(true);
        break;
    case pftEmpfVk:
        RbUvp->setChecked(true);
        break;
    default:
        RbListenEK->setChecked(true);
        break;
    }
    // setChecked emits no clicked, so this call updates the VAT visibility, the saved formula and
    // the captions.
    RbPreisquelleClick();
}

bool TFrameMulKonstSchieber::ZzglMwSt() const
{
    // The base-price source always reports no VAT surcharge, whatever the hidden box says.
    if (RbBasispreis->isChecked())
        return false;
    return ChkzzglMwSt->isChecked();
}

void TFrameMulKonstSchieber::SetZzglMwSt(bool aValue)
{
    ChkzzglMwSt->setChecked(aValue);
}

bool TFrameMulKonstSchieber::EKSplitVisible() const
{
    // isHidden reflects the widget's own hide state, which stays correct while the whole frame is
    // not shown.
    return !ChkEkSplit->isHidden();
}

void TFrameMulKonstSchieber::SetEKSplitVisible(bool aValue)
{
    ChkEkSplit->setVisible(aValue);
}

bool TFrameMulKonstSchieber::BasispreisVisible() const
{
    return !RbBasispreis->isHidden();
}

void TFrameMulKonstSchieber::SetBasispreisVisible(bool aValue)
{
    RbBasispreis->setVisible(aValue);
    // The UVP button's position depends on whether the base-price button is shown.
    Realign();
}

bool TFrameMulKonstSchieber::UvpVisible() const
{
    return !RbUvp->isHidden();
}

void TFrameMulKonstSchieber::SetUvpVisible(bool aValue)
{
    RbUvp->setVisible(aValue);
    Realign();
}

// ---- loading and saving ----

void TFrameMulKonstSchieber::LoadFromVyn6FormelSimpleMulKonst()
{
    // While the flag is set, every save the setters trigger returns at once. The flag is reset on
    // exceptions too.
    fIsloading = true;
    try {
        if (TVyn6FormelSimpleMulKonst* lFormel = FVyn6FormelSimpleMulKonst) {
            if (lFormel->UseAufschlagProzent())
                RbKalkulationstypAufschlag->setChecked(true);
            else
                RbKalkulationstypFormel->setChecked(true);
            // Switches between the slider and surcharge panels to match the loaded mode.
            RbKalkulationstypClick();
            EdAufschlag->SetValue(lFormel->AufschlagProzent());
            SetPreisQuelle(lFormel->PreisQuelle());
            // Each setter also moves its slider.
            SetMultiplikator1(lFormel->Multiplikator1());
            SetKonstante1(lFormel->Konstante1());
            SetMultiplikator2(lFormel->Multiplikator2());
            SetKonstante2(lFormel->Konstante2());
            // Shows or hides the second pair to match the loaded split.
            SetEkSplit(lFormel->EkSplit());
            SetEkSplitValue(lFormel->Preisschwelle());
            SetZzglMwSt(lFormel->ZzglMwSt());
        }
    } catch (...) {
        fIsloading = false;
        throw;
    }
    fIsloading = false;
}

void TFrameMulKonstSchieber::SaveToVyn6FormelSimpleMulKonst()
{
    // Nothing is written while loading or when no formula is attached.
    if (fIsloading || FVyn6FormelSimpleMulKonst == nullptr)
        return;
    TVyn6FormelSimpleMulKonst& lFormel = *FVyn6FormelSimpleMulKonst;
    lFormel.SetUseAufschlagProzent(RbKalkulationstypAufschlag->isChecked());
    lFormel.SetAufschlagProzent(EdAufschlag->value());
    lFormel.SetPreisQuelle(PreisQuelle());
    lFormel.SetMultiplikator1(Multiplikator1());
    lFormel.SetKonstante1(Konstante1());
    lFormel.SetMultiplikator2(Multiplikator2());
    lFormel.SetKonstante2(Konstante2());
    lFormel.SetEkSplit(EkSplit());
    lFormel.SetPreisschwelle(EkSplitValue());
    // A hidden VAT box, as with the base-price source, is saved as false.
    lFormel.SetZzglMwSt(!ChkzzglMwSt->isHidden() ? ZzglMwSt() : false);
    // Listeners are told after every save, including saves caused by setters outside a load.
    DoFormelChange();
}

void TFrameMulKonstSchieber::Clear()
{
    // Clear leaves the mode, the surcharge and the VAT switch as they are. With a formula attached
    // and no load running, each setter here also saves.
    SetEkSplit(false);
    SetPreisQuelle(pftListenEk);
    SetEkSplitValue(9999);
    SetMultiplikator1(0);
    SetKonstante1(0);
    SetMultiplikator2(0);
    SetKonstante2(0);
}

// ---- handlers ----

void TFrameMulKonstSchieber::EditChanged(QObject* aSender, TNumEdit* aEdit, QSlider* aBar)
{
    // A change from the edit itself counts only while the edit has focus. So the SetValue made by
    // BarChanged does not move the slider back and save twice.
    if (aSender != nullptr && !aEdit->hasFocus())
        return;
    // For example, a typed 2.5 with 3 decimals puts the slider at 7500.
    aBar->setValue(MulKonstTrackBarPosition(aEdit->value(), aEdit->Decimals(), aBar->maximum()));
    SaveToVyn6FormelSimpleMulKonst();
}

void TFrameMulKonstSchieber::BarChanged(QObject* aSender, QSlider* aBar, TNumEdit* aEdit)
{
    // A slider change counts only while the slider has focus or is dragged. So the setValue from
    // EditChanged does not rewrite the edit with a rounded value.
    if (aSender != nullptr && !aBar->hasFocus() && !aBar->isSliderDown())
        return;
    aEdit->SetValue(MulKonstTrackBarValue(aBar->value(), aEdit->Decimals(), aBar->maximum()));
    SaveToVyn6FormelSimpleMulKonst();
}

void TFrameMulKonstSchieber::EdMultiplikator1Change(QObject* aSender)
{
    EditChanged(aSender, EdMultiplikator1, TbMultiplikator1);
}

void TFrameMulKonstSchieber::EdKonstante1Change(QObject* aSender)
{
    EditChanged(aSender, EdKonstante1, TbKonstante1);
}

void TFrameMulKonstSchieber::EdMultiplikator2Change(QObject* aSender)
{
    EditChanged(aSender, EdMultiplikator2, TbMultiplikator2);
}

void TFrameMulKonstSchieber::EdKonstante2Change(QObject* aSender)
{
    EditChanged(aSender, EdKonstante2, TbKonstante2);
}

void TFrameMulKonstSchieber::TbMultiplikator1Change(QObject* aSender)
{
    BarChanged(aSender, TbMultiplikator1, EdMultiplikator1);
}

void TFrameMulKonstSchieber::TbKonstante1Change(QObject* aSender)
{
    BarChanged(aSender, TbKonstante1, EdKonstante1);
}

void TFrameMulKonstSchieber::TbMultiplikator2Change(QObject* aSender)
{
    BarChanged(aSender, TbMultiplikator2, EdMultiplikator2);
}

void TFrameMulKonstSchieber::TbKonstante2Change(QObject* aSender)
{
    BarChanged(aSender, TbKonstante2, EdKonstante2);
}

void TFrameMulKonstSchieber::EdAufschlagChange(QObject* aSender)
{
    // This follows the same focus rule as the paired edits. The surcharge edit has no slider.
    if (aSender != nullptr && !EdAufschlag->hasFocus())
        return;
    SaveToVyn6FormelSimpleMulKonst();
}

void TFrameMulKonstSchieber::EdEkSplitChange(QObject* aSender)
{
    // Saves under the edits' focus rule, so that a typed threshold reaches
    // the formula at once.
    if (aSender != nullptr && !EdEkSplit->hasFocus())
        return;
    SaveToVyn6FormelSimpleMulKonst();
}

void TFrameMulKonstSchieber::ChkEkSplitClick()
{
    // Visibility changes before the relayout, because PanelTrackbarsResize places controls by the
    // checked state.
    const bool lSplit = ChkEkSplit->isChecked();
    for (QWidget* lSecond : std::initializer_list<QWidget*>{LabTEkSplit, EdEkSplit, EdMultiplikator2,
                                                            TbMultiplikator2, EdKonstante2, TbKonstante2})
        lSecond->setVisible(lSplit);
    PanelTrackbarsResize();
    SaveToVyn6FormelSimpleMulKonst();
}

void TFrameMulKonstSchieber::ChkzzglMwStClick()
{
    SaveToVyn6FormelSimpleMulKonst();
}

void TFrameMulKonstSchieber::RbPreisquelleClick()
{
    // The VAT box is hidden before saving so that the base-price source saves the VAT flag as
    // false.
    PanelMwSt->setVisible(!RbBasispreis->isChecked());
    ChkzzglMwSt->setVisible(!RbBasispreis->isChecked());
    SaveToVyn6FormelSimpleMulKonst();
    // The captions are refreshed because the bonus EK source renames the surcharge as a margin.
    SetLanguageValues();
}

void TFrameMulKonstSchieber::RbKalkulationstypClick()
{
    const bool lFormel = RbKalkulationstypFormel->isChecked();
    // Formula mode shows the sliders; surcharge mode shows the percent edit.
    PanelTrackbars->setVisible(lFormel);
    PanelAufschlag->setVisible(!lFormel);
    SaveToVyn6FormelSimpleMulKonst();
}

// ---- texts and layout ----

void TFrameMulKonstSchieber::SetLanguageValues()
{
    using I = TkvLanguageItems_Formeltool;
    LabTMultiplikator->setText(FtText(I::vyn6Ft_120_LabTMultiplikator));
    LabTKonstante->setText(FtText(I::vyn6Ft_120_LabTKonstante));
    LabTEkSplit->setText(FtText(I::vyn6Ft_120_LabTEkSplit));
    ChkEkSplit->setText(FtText(I::vyn6Ft_120_ChkEkSplit));
    RbBonusEK->setText(FtText(I::vyn6Ft_120_RbBonusEK));
    RbImportierterVK->setText(FtText(I::vyn6Ft_120_RbImportierterVK));
    RbListenEK->setText(FtText(I::vyn6Ft_120_RbListenEK));
    RbBasispreis->setText(FtText(I::vyn6Ft_120_RbBasispreis));
    ChkzzglMwSt->setText(FtText(I::vyn6Ft_120_ChkzzglMwSt));
    RbUvp->setText(FtText(I::vyn6Ft_120_RbUvp));
    LabKalkulationstyp->setText(FtText(I::vyn6Ft_120_LabKalkulationstyp));
    RbKalkulationstypFormel->setText(FtText(I::vyn6Ft_120_RbKalkulationstypFormel));
    // With the bonus EK as the source, the surcharge captions read as margin captions.
    if (RbBonusEK->isChecked()) {
        RbKalkulationstypAufschlag->setText(FtText(I::vyn6Ft_120_RbKalkulationstypMarge));
        LabTAufschlagProzent->setText(FtText(I::vyn6Ft_120_LabTMargeProzent));
    } else {
        RbKalkulationstypAufschlag->setText(FtText(I::vyn6Ft_120_RbKalkulationstypAufschlag));
        LabTAufschlagProzent->setText(FtText(I::vyn6Ft_120_LabTAufschlagProzent));
    }
    // The check box and the price sources are placed by hand, up to 6
    // pixels in from the frame's edges: the frame is as wide as the widest
    // of them needs.
    int lWidest = ChkEkSplit->sizeHint().width();
    for (const QRadioButton* lButton : {RbListenEK, RbBonusEK, RbImportierterVK, RbBasispreis, RbUvp})
        lWidest = std::max(lWidest, lButton->sizeHint().width());
    // The extra 12 pixels are the insets on both sides. For example, a widest caption of 130 gives
    // 142, kept within 105 to the maximum width.
    setMinimumWidth(std::clamp(lWidest + 8 + 4, kMinimumSliderWidth, maximumWidth()));
}

void TFrameMulKonstSchieber::Realign()
{
    // At least 100 wide, so the buttons get a usable width before the panel has its real size.
    const int lWidth = std::max(PanelPreisquelle->width(), 100);
    const int lHeight = 20;
    int lTop = 2;
    // Rows are 20 pixels high from the top at 2, so the tops are 2, 22 and 42, and the next free
    // top is 62.
    for (QRadioButton* lButton : {RbListenEK, RbBonusEK, RbImportierterVK}) {
        lButton->setGeometry(4, lTop, lWidth - 8, lHeight);
        lTop += lHeight;
    }
    QWidget* lLowest = RbImportierterVK;
    if (!RbBasispreis->isHidden()) {
        RbBasispreis->setGeometry(4, lTop, lWidth - 8, lHeight);
        // UVP sits 4 pixels below the base-price button: with the base-price button at 62, its
        // bottom is 81, so UVP goes to 86.
        RbUvp->setGeometry(4, RbBasispreis->geometry().bottom() + 1 + 4, lWidth - 8, lHeight);
        lLowest = RbBasispreis;
    } else {
        // With no base-price button, UVP takes its slot at 62.
        RbUvp->setGeometry(4, lTop, lWidth - 8, lHeight);
    }
    if (!RbUvp->isHidden())
        lLowest = RbUvp;
    // The panel ends 5 pixels below the lowest shown button. UVP at 86 gives 111; with both extra
    // buttons hidden, it is 61 + 6 = 67.
    PanelPreisquelle->setFixedHeight(lLowest->geometry().bottom() + 1 + 5);
}

void TFrameMulKonstSchieber::PanelTrackbarsResize()
{
    const int lPanelHeight = PanelTrackbars->height();
    const int lWidth = PanelTrackbars->width();
    // Each column gets half the width, at least 40.
    const int lHalf = std::max(lWidth / 2, 40);
    ChkEkSplit->setGeometry(2, 0, lWidth - 4, 20);
    LabTMultiplikator->setGeometry(2, 22, lHalf - 4, 16);
    LabTKonstante->setGeometry(lHalf, 22, lHalf - 4, 16);
    EdMultiplikator1->setGeometry(2, 40, lHalf - 4, 22);
    EdKonstante1->setGeometry(lHalf, 40, lHalf - 4, 22);
    if (!ChkEkSplit->isChecked()) {
        // Without a split, the bars fill the panel below the edits, at least 10 high: a height of
        // 200 gives 121.
        const int lBarHeight = std::max(lPanelHeight - 79, 10);
        TbMultiplikator1->setGeometry(2, 65, lHalf - 4, lBarHeight);
        TbKonstante1->setGeometry(lHalf, 65, lHalf - 4, lBarHeight);
        return;
    }
    // With a split, each pair gets half the panel. A height of 300 gives h = 150, bars of 78, and
    // the second pair's edits at 198.
    const int h = lPanelHeight / 2;
    const int lBarHeight = std::max(h - 72, 10);
    TbMultiplikator1->setGeometry(2, 65, lHalf - 4, lBarHeight);
    TbKonstante1->setGeometry(lHalf, 65, lHalf - 4, lBarHeight);
    LabTEkSplit->setGeometry(2, h + 18, 20, 16);
    EdEkSplit->setGeometry(24, h + 15, lWidth - 26, 22);
    EdMultiplikator2->setGeometry(2, h + 48, lHalf - 4, 22);
    EdKonstante2->setGeometry(lHalf, h + 48, lHalf - 4, 22);
    TbMultiplikator2->setGeometry(2, h + 73, lHalf - 4, lBarHeight);
    TbKonstante2->setGeometry(lHalf, h + 73, lHalf - 4, lBarHeight);
}

bool TFrameMulKonstSchieber::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == PanelTrackbars && aEvent->type() == QEvent::Resize)
        PanelTrackbarsResize();
    else if (aWatched == PanelPreisquelle && aEvent->type() == QEvent::Resize)
        Realign();
    // The events are only observed, and the base class still handles them.
    return TFrameFormeltoolBase::eventFilter(aWatched, aEvent);
}
