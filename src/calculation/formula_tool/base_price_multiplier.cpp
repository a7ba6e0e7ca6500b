/*
 * Builds a page of five item frames, each editing one multiply-plus-constant formula of the simple
 * pricing model: four lens groups, then one coating group. The free functions above the frames
 * hold the numbers: group ids and names, the multiplier-to-slider mapping, the formula shape
 * written on each edit, and the worked example taken from catalogue prices. The page needs its
 * data object and model set before CreateSections, which creates the formulas and five items,
 * binds each item to its id, fills the example names and loads the values. LoadSections later
 * reassigns lenses by info value and refills the names. An item edit goes through
 * SaveToVyn6FormelSimpleMulKonst, which writes the formula, fires OnFormelChange and redraws the
 * example; the page forwards that event with itself as sender.
 */
#include "calculation/formula_tool/base_price_multiplier.h"
#include "base/number_format.h"

#include "base/controls/num_edit.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "calculation/formeltool_texts.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/formel_simple.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;
using FT = TkvLanguageItems_Formeltool;

// Function-local static, built once on first use. Index i is the formula id of item i in
// CreateMultiplierFormulas and CreateSections, and index lValue - 1 serves lens info values 1 to 4
// in AssignMultiplierGroups; index 4 is the standard coating formula id.
const std::array<QString, 5>& MultiplierGroupIds()
{
    static const std::array<QString, 5> lIds{
        u"E0F84EF830374CABA8465B23AB2B9B1B"_s, u"FCC02E7DF2E74B6B8D5A35EBF83C2AB1"_s,
        u"A83C672DBA9B444BA14CE6B551ABC82E"_s, u"46F6270F715747EA9A22686A89ECC1B6"_s,
        StandardformelIdBeschichtung()};
    return lIds;
}

// Any index outside 0 to 4 gives an empty name.
QString MultiplierGroupName(int aItem)
{
    switch (aItem) {
    case 0: return FormeltoolText(FT::TandGbbLng_FT_VarionSeries);
    case 1: return FormeltoolText(FT::TandGbbLng_FT_VarionUndMultifocal);
    case 2: return FormeltoolText(FT::TandGbbLng_FT_EinstaerkenRX);
    case 3: return FormeltoolText(FT::TandGbbLng_FT_EinstaerkenLager);
    case 4: return FormeltoolText(FT::TandGbbLng_FT_Zuschlaege);
    default: return QString();
    }
}

// Surrounding spaces are trimmed before parsing, so " 2 " counts as group 2.
int MultiplierInfoValue(const CalculationLens& aLens)
{
    return StrToIntOrZero(aLens.MultiplierInfo.trimmed());
}

// Example: 1.25 gives 125; 0.125 gives exactly 12.5, which rounds to the even 12; 2.5 gives 250,
// held to 200; a negative multiplier gives 0.
int MultiplierTrackBarPosition(double aMultiplikator)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const double lPos = std::nearbyint(aMultiplikator * 100);
    // The range matches the slider range set in the item constructor.
    return int(std::clamp(lPos, 0.0, 200.0));
}

// Every field other than the multiplier and constant is reset. A formula that had another price
// source, a second band or VAT therefore takes the single-band base-price shape as soon as its
// item is edited.
void WriteMultiplierShape(TVyn6FormelSimpleMulKonst& aFormel, double aMultiplikator, double aKonstante)
{
    aFormel.SetPreisQuelle(pftEvynBasispreis);
    aFormel.SetMultiplikator1(aMultiplikator);
    aFormel.SetKonstante1(aKonstante);
    aFormel.SetMultiplikator2(0);
    aFormel.SetKonstante2(0);
    aFormel.SetEkSplit(false);
    aFormel.SetPreisschwelle(0);
    aFormel.SetUseAufschlagProzent(false);
    aFormel.SetAufschlagProzent(0);
    aFormel.SetZzglMwSt(false);
}

// Each amount is shown in the general display format with a fixed CHF suffix; the spacing between
// the three parts is part of the text.
QString MultiplierExampleText(double aEk, double aBasispreis, double aKalkuliert)
{
    return FormeltoolText(FT::vyn6Ft_135_EK) + u": "_s + NumberFormat::Display().FormatGeneral(aEk) + u" CHF    "_s
           + FormeltoolText(FT::vyn6Ft_135_Basispreis) + u": "_s + NumberFormat::Display().FormatGeneral(aBasispreis)
           + u" CHF     "_s + FormeltoolText(FT::vyn6Ft_135_kalkuliert) + u": "_s
           + NumberFormat::Display().FormatGeneral(aKalkuliert) + u" CHF"_s;
}

// Items 0 to 3 are added to the lens formula list and item 4 to the coating list. Both lists are
// reached through their common base type, so one call adds to either.
void CreateMultiplierFormulas(TVyn6FormelSimple& aModel)
{
    for (int i = 0; i < 5; ++i) {
        TVyn6FormelSimpleMulKonstListeCustom& lList =
            i < 4 ? static_cast<TVyn6FormelSimpleMulKonstListeCustom&>(*aModel.GlasFormeln())
                  : static_cast<TVyn6FormelSimpleMulKonstListeCustom&>(*aModel.BeschichtungsFormeln());
        lList.AddVyn6FormelSimpleMulKonst(MultiplierGroupIds()[size_t(i)], MultiplierGroupName(i), true);
    }
}

// The lens settings list is cleared first, so a lens whose value is no longer 1 to 4 loses its old
// group and gets no assignment here. Example: info value 3 assigns the lens to
// MultiplierGroupIds()[2].
void AssignMultiplierGroups(TVyn6FormelSimple& aModel, const CalculationCatalogue& aCatalogue)
{
    aModel.GlasFormelEingeschaftenliste()->Clear();
    for (const CalculationLens& lLens : aCatalogue.lenses()) {
        const int lValue = MultiplierInfoValue(lLens);
        if (lValue >= 1 && lValue <= 4)
            aModel.GlasFormelEingeschaftenliste()->GlasEinerFormelZuweisen(lLens.Code,
                                                                          MultiplierGroupIds()[size_t(lValue - 1)]);
    }
    // This list is cleared too, then every surcharge is assigned to the standard coating formula,
    // the one item 4 edits.
    aModel.ZuschlagsformelEingeschaftenliste()->Clear();
    aModel.ZuschlagsformelEingeschaftenliste()->AllZuschlaegeEinerFormelZuweisen(StandardformelIdBeschichtung());
}

// Returns all zeros when the name is empty or names no lens or coating. Otherwise it takes the
// list purchase price, turns it into the Swiss base price, and applies the item's formula to that
// base price.
MultiplierExample ComputeMultiplierExample(const TVyn6FormelSimple& aModel, const CalculationCatalogue& aCatalogue,
                                           const TVyn6FormelSimpleMulKonst& aFormel, bool aIsLensFormel,
                                           const QString& aName)
{
    MultiplierExample e;
    const int lPriceId = aCatalogue.designationId(pftListenEk);
    if (aName.isEmpty())
        return e;
    if (aIsLensFormel) {
        const std::optional<CalculationLens> lLens = aCatalogue.lensByName(aName);
        if (!lLens)
            return e;
        e.Ek = aCatalogue.lensSphericalToricPrice(lLens->Index, lPriceId);
        // The second argument is true for every lens whose focal type is not emEinstaerken.
        e.Basispreis = aModel.FormelSimpleBasisdatenCH()->CalcPreis(e.Ek, lLens->Focal != emEinstaerken,
                                                                    true, true);
    } else {
        const std::optional<CalculationCoating> lCoating = aCatalogue.coatingByName(aName);
        if (!lCoating)
            return e;
        e.Ek = aCatalogue.coatingExamplePrice(lCoating->Index, lPriceId);
        e.Basispreis = aModel.FormelSimpleBasisdatenCH()->CalcPreisZuschlag(e.Ek, true);
    }
    // The formula is applied to the base price, which matches the pftEvynBasispreis source that
    // WriteMultiplierShape sets.
    e.Kalkuliert = aFormel.CalcPreis(e.Basispreis);
    return e;
}

// ---- item frame ------------------------------------------------------------

TFrameVyn6FormeltoolBasispreisMultiplikatorItem::TFrameVyn6FormeltoolBasispreisMultiplikatorItem(QWidget* aParent)
    : QWidget(aParent)
{
    // The left panel holds the group name and the two edits; the right column holds the slider and
    // the example row, and takes the extra width.
    auto* lMain = new QHBoxLayout(this);
    auto* lPanel = new QWidget(this);
    lPanel->setObjectName(u"PanelItembezeichnung"_s);
    auto* lPanelLayout = new QVBoxLayout(lPanel);
    LabItembezeichnung = new QLabel(lPanel);
    QFont lBold = LabItembezeichnung->font();
    lBold.setBold(true);
    LabItembezeichnung->setFont(lBold);
    LabTMultiplikator = new QLabel(u"Multiplikator"_s, lPanel);
    EdMultiplikator = new TNumEdit(lPanel);
    EdMultiplikator->SetDecimals(2);
    LabTAufschlag = new QLabel(u"Aufschlag"_s, lPanel);
    EdAufschlag = new TNumEdit(lPanel);
    EdAufschlag->SetDecimals(2);
    for (QWidget* w : std::initializer_list<QWidget*>{LabItembezeichnung, LabTMultiplikator, EdMultiplikator,
                                                      LabTAufschlag, EdAufschlag})
        lPanelLayout->addWidget(w);
    lMain->addWidget(lPanel);

    auto* lRight = new QVBoxLayout;
    TrackBarValue = new QSlider(Qt::Horizontal, this);
    TrackBarValue->setRange(0, 200);
    lRight->addWidget(TrackBarValue);
    auto* lExample = new QWidget(this);
    lExample->setObjectName(u"PanelKalkulationsbeispiel"_s);
    auto* lExampleLayout = new QHBoxLayout(lExample);
    LabTKalkulationsbeispiel = new QLabel(u"Kalkulationsbeispiel"_s, lExample);
    CbBeispielname = new QComboBox(lExample);
    LabBasispreis = new QLabel(lExample);
    lExampleLayout->addWidget(LabTKalkulationsbeispiel);
    // The combo gets stretch 1 and the example label stretch 2, so the price text gets the larger
    // share of the row.
    lExampleLayout->addWidget(CbBeispielname, 1);
    lExampleLayout->addWidget(LabBasispreis, 2);
    lRight->addWidget(lExample);
    lMain->addLayout(lRight, 1);
    // Objects the tests and scripts find by name.
    for (const auto& [lObject, lName] : std::initializer_list<std::pair<QObject*, const char*>>{
             {LabItembezeichnung, "LabItembezeichnung"}, {LabTMultiplikator, "LabTMultiplikator"},
             {EdMultiplikator, "EdMultiplikator"}, {LabTAufschlag, "LabTAufschlag"}, {EdAufschlag, "EdAufschlag"},
             {TrackBarValue, "TrackBarValue"}, {LabTKalkulationsbeispiel, "LabTKalkulationsbeispiel"},
             {CbBeispielname, "CbBeispielname"}, {LabBasispreis, "LabBasispreis"}})
        lObject->setObjectName(QString::fromLatin1(lName));

    // Both edits start at 0, so value() reads 0 before a formula is loaded.
    EdMultiplikator->SetValue(0);
    EdAufschlag->SetValue(0);
    // Reacts only while the slider has focus and is not being set by MultiplikatorEdited.
    // Otherwise a typed 1.257 would move the slider to 126 and be written back as 1.26.
    connect(TrackBarValue, &QSlider::valueChanged, this, [this](int aPosition) {
        if (!fSettingBar && TrackBarValue->hasFocus())
            TrackBarMoved(aPosition);
    });
    // textEdited fires only for typing. Code that sets the values goes through SetMultiplikator
    // and SetKonstante, which call the same handlers directly.
    connect(EdMultiplikator, &QLineEdit::textEdited, this, [this] { MultiplikatorEdited(); });
    connect(EdAufschlag, &QLineEdit::textEdited, this, [this] { SaveToVyn6FormelSimpleMulKonst(); });
    // LoadCbBeispielname blocks these signals while it refills the combo and then redraws the
    // example once.
    connect(CbBeispielname, &QComboBox::currentIndexChanged, this, [this] { ShowPreise(); });
}

double TFrameVyn6FormeltoolBasispreisMultiplikatorItem::Multiplikator() const
{
    return EdMultiplikator->value();
}

// Setting the value also moves the slider and saves. The save is skipped while the item is
// loading.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::SetMultiplikator(double aValue)
{
    EdMultiplikator->SetValue(aValue);
    MultiplikatorEdited();
}

double TFrameVyn6FormeltoolBasispreisMultiplikatorItem::Konstante() const
{
    return EdAufschlag->value();
}

void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::SetKonstante(double aValue)
{
    EdAufschlag->SetValue(aValue);
    SaveToVyn6FormelSimpleMulKonst();
}

// Example: position 137 sets 1.37, which is then saved to the formula.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::TrackBarMoved(int aPosition)
{
    EdMultiplikator->SetValue(aPosition / 100.0);
    SaveToVyn6FormelSimpleMulKonst();
}

// fSettingBar stays true only while the slider is set, so the slider handler ignores this change.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::MultiplikatorEdited()
{
    fSettingBar = true;
    TrackBarValue->setValue(MultiplierTrackBarPosition(EdMultiplikator->value()));
    fSettingBar = false;
    SaveToVyn6FormelSimpleMulKonst();
}

QString TFrameVyn6FormeltoolBasispreisMultiplikatorItem::FormelId() const
{
    return fFormelSimpleMulKonst != nullptr ? fFormelSimpleMulKonst->FormelId() : QString();
}

// Looks in the lens list first, then the coating list. The pointer is null when there is no model
// or neither list knows the id. The standard coating id, compared case-insensitively, always shows
// the localized surcharges text instead of the formula name.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::SetFormelId(const QString& aValue)
{
    fFormelSimpleMulKonst = nullptr;
    if (FVyn6FormelSimple != nullptr) {
        fFormelSimpleMulKonst = FVyn6FormelSimple->GlasFormeln()->FormelFromId(aValue);
        if (fFormelSimpleMulKonst == nullptr)
            fFormelSimpleMulKonst = FVyn6FormelSimple->BeschichtungsFormeln()->FormelFromId(aValue);
    }
    LabItembezeichnung->setText(fFormelSimpleMulKonst != nullptr ? fFormelSimpleMulKonst->FormelName() : QString());
    if (aValue.compare(StandardformelIdBeschichtung(), Qt::CaseInsensitive) == 0)
        LabItembezeichnung->setText(FormeltoolText(FT::TandGbbLng_FT_Zuschlaege));
}

// Throws EkvException when no data object has been set.
Tvyn6Dataobject* TFrameVyn6FormeltoolBasispreisMultiplikatorItem::Vyn6Data() const
{
    if (fVyn6Data == nullptr)
        throw EkvException(u"TFrameVyn6FormeltoolBasispreisMultiplikatorItem.GetVyn6Data: -> fGetVyn6Data = NIL"_s);
    return fVyn6Data;
}

// A formula counts as a lens formula only when the lens list returns the very same pointer for its
// id. Coating formulas and unbound items give false.
bool TFrameVyn6FormeltoolBasispreisMultiplikatorItem::IsLensFormel() const
{
    return fFormelSimpleMulKonst != nullptr && FVyn6FormelSimple != nullptr
           && FVyn6FormelSimple->GlasFormeln()->FormelFromId(fFormelSimpleMulKonst->FormelId()) == fFormelSimpleMulKonst;
}

// Keeps the earlier selection when that name is still listed; otherwise it selects the first
// entry, or -1 for an empty list. Signals are blocked so that clear and addItem do not redraw the
// example once per change.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::LoadCbBeispielname()
{
    const QString lCurrent = CbBeispielname->currentText();
    CbBeispielname->blockSignals(true);
    CbBeispielname->clear();
    if (fFormelSimpleMulKonst != nullptr && FVyn6FormelSimple != nullptr) {
        TStringList lNames;
        // For a lens formula, lists the lenses assigned to it. For a coating formula, lists its
        // coatings, with no name filter, for the four materials.
        if (IsLensFormel())
            FVyn6FormelSimple->GlasFormelEingeschaftenliste()->FillGlasNamenFromFormelId(lNames,
                                                                                        fFormelSimpleMulKonst->FormelId());
        else
            FVyn6FormelSimple->ZuschlagsformelEingeschaftenliste()->FillBeschichtungsNamen(
                lNames, fFormelSimpleMulKonst->FormelId(), QString(),
                Tvyn6MaterialSet{emSilikat, emKunststoff, emPolycarbonat, emTrivex});
        for (int i = 0; i < lNames.Count(); ++i)
            CbBeispielname->addItem(lNames[i]);
    }
    const int lIndex = CbBeispielname->findText(lCurrent);
    CbBeispielname->setCurrentIndex(lIndex >= 0 ? lIndex : (CbBeispielname->count() > 0 ? 0 : -1));
    CbBeispielname->blockSignals(false);
    ShowPreise();
}

// While fIsloading is set, the setters still move the slider and redraw the example, but they
// neither write the formula back nor fire OnFormelChange.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::LoadFromVyn6FormelSimpleMulKonst()
{
    fIsloading = true;
    if (fFormelSimpleMulKonst != nullptr) {
        SetMultiplikator(fFormelSimpleMulKonst->Multiplikator1());
        SetKonstante(fFormelSimpleMulKonst->Konstante1());
        ShowPreise();
    }
    fIsloading = false;
}

// Writes only when not loading and bound to a formula; the example is redrawn either way.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::SaveToVyn6FormelSimpleMulKonst()
{
    if (!fIsloading && fFormelSimpleMulKonst != nullptr) {
        WriteMultiplierShape(*fFormelSimpleMulKonst, EdMultiplikator->value(), EdAufschlag->value());
        if (OnFormelChange)
            OnFormelChange(this);
    }
    ShowPreise();
}

// When the formula, model or data object is missing, the label shows the example with all zeros.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::ShowPreise()
{
    LabBasispreis->clear();
    MultiplierExample e;
    if (fFormelSimpleMulKonst != nullptr && FVyn6FormelSimple != nullptr && fVyn6Data != nullptr)
        e = ComputeMultiplierExample(*FVyn6FormelSimple, *fVyn6Data, *fFormelSimpleMulKonst, IsLensFormel(),
                                     CbBeispielname->currentText());
    LabBasispreis->setText(MultiplierExampleText(e.Ek, e.Basispreis, e.Kalkuliert));
}

// The example is redrawn because its labels come from the current language.
void TFrameVyn6FormeltoolBasispreisMultiplikatorItem::SetLanguageValues()
{
    LabTKalkulationsbeispiel->setText(FormeltoolText(FT::vyn6Ft_135_LabTKalkulationsbeispiel));
    LabTMultiplikator->setText(FormeltoolText(FT::vyn6Ft_135_LabTMultiplikator));
    LabTAufschlag->setText(FormeltoolText(FT::vyn6Ft_135_LabTAufschlag));
    ShowPreise();
}

// ---- page ------------------------------------------------------------------

TFramevyn6FormeltoolBasispreisMultiplikator::TFramevyn6FormeltoolBasispreisMultiplikator(QWidget* aParent)
    : QWidget(aParent)
{
    // Items stack in a zero-margin host; the stretch below keeps them at the top of the page.
    setObjectName(u"Framevyn6FormeltoolBasispreisMultiplikator"_s);
    auto* lLayout = new QVBoxLayout(this);
    fItemsHost = new QWidget(this);
    auto* lItems = new QVBoxLayout(fItemsHost);
    lItems->setContentsMargins(0, 0, 0, 0);
    lLayout->addWidget(fItemsHost);
    lLayout->addStretch(1);
}

// A negative count is treated as 0, and shrinking deletes frames from the end. Growing names each
// new frame by its index and then hands the data object and model to every item. Vyn6Data() and
// Vyn6FormelSimple() throw when unset, so both must be set before the count grows.
void TFramevyn6FormeltoolBasispreisMultiplikator::SetItemCount(int aValue)
{
    aValue = std::max(aValue, 0);
    while (int(fItemFrameArray.size()) > aValue)
        delete fItemFrameArray.takeLast();
    if (int(fItemFrameArray.size()) < aValue) {
        while (int(fItemFrameArray.size()) < aValue) {
            auto* lItem = new TFrameVyn6FormeltoolBasispreisMultiplikatorItem(fItemsHost);
            lItem->setObjectName(u"BasispreisMultiplikatorItem"_s + QString::number(fItemFrameArray.size()));
            fItemsHost->layout()->addWidget(lItem);
            fItemFrameArray.append(lItem);
        }
        for (auto* lItem : fItemFrameArray) {
            lItem->SetVyn6Data(Vyn6Data());
            lItem->SetVyn6FormelSimple(Vyn6FormelSimple());
        }
    }
}

// Any index outside 0 to ItemCount() - 1 throws EkvException, as in the two methods below.
TFrameVyn6FormeltoolBasispreisMultiplikatorItem* TFramevyn6FormeltoolBasispreisMultiplikator::ItemFrame(int aIndex) const
{
    if (aIndex < 0 || aIndex >= ItemCount())
        throw EkvException(u"TFramevyn6FormeltoolBasispreisMultiplikator.ItemFrame -> Index ausserhalb"_s);
    return fItemFrameArray[aIndex];
}

QString TFramevyn6FormeltoolBasispreisMultiplikator::ItemFormelId(int aIndex) const
{
    if (aIndex < 0 || aIndex >= ItemCount())
        throw EkvException(u"TFramevyn6FormeltoolBasispreisMultiplikator.GetItemFormelId -> aIndex ausserhalb"_s);
    return fItemFrameArray[aIndex]->FormelId();
}

void TFramevyn6FormeltoolBasispreisMultiplikator::SetItemFormelId(int aIndex, const QString& aValue)
{
    if (aIndex < 0 || aIndex >= ItemCount())
        throw EkvException(u"TFramevyn6FormeltoolBasispreisMultiplikator.SetItemFormelId -> aIndex ausserhalb"_s);
    fItemFrameArray[aIndex]->SetFormelId(aValue);
}

Tvyn6Dataobject* TFramevyn6FormeltoolBasispreisMultiplikator::Vyn6Data() const
{
    if (fVyn6Data == nullptr)
        throw EkvException(u"TFramevyn6FormeltoolBasispreisMultiplikator.GetVyn6Data: -> fGetVyn6Data = NIL"_s);
    return fVyn6Data;
}

// Existing items get the value here; items created later get it in SetItemCount.
void TFramevyn6FormeltoolBasispreisMultiplikator::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    fVyn6Data = aValue;
    for (auto* lItem : fItemFrameArray)
        lItem->SetVyn6Data(aValue);
}

TVyn6FormelSimple* TFramevyn6FormeltoolBasispreisMultiplikator::Vyn6FormelSimple() const
{
    if (fVyn6FormelSimple == nullptr)
        throw EkvException(
            u"TFramevyn6FormeltoolBasispreisMultiplikator.GetVyn6FormelSimple -> FVyn6FormelSimple = NIL"_s);
    return fVyn6FormelSimple;
}

void TFramevyn6FormeltoolBasispreisMultiplikator::SetVyn6FormelSimple(TVyn6FormelSimple* aValue)
{
    fVyn6FormelSimple = aValue;
    for (auto* lItem : fItemFrameArray)
        lItem->SetVyn6FormelSimple(aValue);
}

// The order matters. The formulas must exist before SetItemFormelId can find them, and the names
// must be filled before loading so the example has a selection. Loading does not fire the hooked
// OnFormelChange, because saving is suppressed while an item loads.
void TFramevyn6FormeltoolBasispreisMultiplikator::CreateSections()
{
    CreateMultiplierFormulas(*Vyn6FormelSimple());
    SetItemCount(5);
    for (int i = 0; i < 5; ++i)
        SetItemFormelId(i, MultiplierGroupIds()[size_t(i)]);
    for (auto* lItem : fItemFrameArray) {
        lItem->LoadCbBeispielname();
        // Any item's change is reported with the page as sender.
        lItem->OnFormelChange = [this](QObject*) {
            if (OnFormelChange)
                OnFormelChange(this);
        };
        lItem->LoadFromVyn6FormelSimpleMulKonst();
    }
    SetLanguageValues();
}

// Lens assignments change here, so each combo's example names are refilled. Multiplier and
// surcharge values are not reloaded.
void TFramevyn6FormeltoolBasispreisMultiplikator::LoadSections()
{
    AssignMultiplierGroups(*Vyn6FormelSimple(), *Vyn6Data());
    for (auto* lItem : fItemFrameArray)
        lItem->LoadCbBeispielname();
}

void TFramevyn6FormeltoolBasispreisMultiplikator::SetLanguageValues()
{
    for (auto* lItem : fItemFrameArray)
        lItem->SetLanguageValues();
}

// Writes each item's current edits into its formula and fires its change event.
void TFramevyn6FormeltoolBasispreisMultiplikator::SaveToVyn6FormelSimpleMulKonst()
{
    for (auto* lItem : fItemFrameArray)
        lItem->SaveToVyn6FormelSimpleMulKonst();
}
