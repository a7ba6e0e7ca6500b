/*
 * Provides the simple calculation page and the dialog that edits deviating formulas. The frame
 * puts a SimpleCalcSettings into its widgets with ShowSettings and reads it back with
 * CurrentSettings. LoadData fills the widgets from the settings file, DoSaveData writes them back,
 * and SetFormelToVyn6Object passes the settings and both deviating-formula lists to
 * ApplySimpleCalculation. While code fills the widgets, FLoading is raised so that their change
 * signals do not mark the calculation changed. The two list pages show the deviating formulas
 * through FormulaListModel, and each view's selection is copied into the objects' selected flags,
 * which the edit button then reads.
 */
#include "calculation/simple_calculation_frame.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/number_format.h"
#include "settings/viewer_ini.h"
#include "settings/viewer_texts.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using VT = TkvLanguageItems_Vyn6Viewer;

// The owner-data rows of a list of deviating formulas.
class FormulaListModel : public QAbstractTableModel {
public:
    // Holds a reference to the list, not a copy. Changes to the list reach the view only through
    // Redraw.
    explicit FormulaListModel(TErweiterteKalkulationFormelList& aList, QObject* aParent)
        : QAbstractTableModel(aParent), FList(aList)
    {
    }
    int rowCount(const QModelIndex& aParent) const override
    {
        // A flat table: only the invisible root has rows.
        return aParent.isValid() ? 0 : int(FList.size());
    }
    // The three columns are code, name and formula text, matching the titles in headerData.
    int columnCount(const QModelIndex& aParent) const override { return aParent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& aIndex, int aRole) const override
    {
        // Only display text is given, and rows past the list's end show nothing instead of reading
        // outside it.
        if (aRole != Qt::DisplayRole || aIndex.row() >= int(FList.size()))
            return {};
        const TErweiterteKalkulationFormelObject& o = *FList[size_t(aIndex.row())];
        switch (aIndex.column()) {
        case 0:
            return o.EdvCode;
        case 1:
            return o.Bezeichnung;
        default:
            // Column 2, and any column above it, shows the formula text.
            return o.Formelstring();
        }
    }
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override
    {
        if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
            return {};
        static const char* const kNames[] = {"EDV", "Bezeichnung", "Formel"};
        return QString::fromLatin1(kNames[aSection]);
    }
    void Redraw()
    {
        // An empty reset makes every attached view drop its rows and selection and query rowCount
        // and data again.
        beginResetModel();
        endResetModel();
    }

private:
    TErweiterteKalkulationFormelList& FList;
};

// Refills both boxes with the current language's texts. The item order gives the stored codes: 0
// plus, 1 mal, 2 minus, and 0 Prozent, 1 Konstante.
void FillBoxes(QComboBox* aPlusMinus, QComboBox* aKind)
{
    for (auto [lBox, lItems] :
         {std::pair{aPlusMinus, QStringList{ViewerText(VT::vyn6Vl_KALKE_plus), ViewerText(VT::vyn6Vl_KALKE_mal),
                                            ViewerText(VT::vyn6Vl_KALKE_minus)}},
          std::pair{aKind, QStringList{ViewerText(VT::vyn6Vl_KALKE_Prozent),
                                       ViewerText(VT::vyn6Vl_KALKE_Konstante)}}}) {
        // The box's signals are blocked so that refilling does not fire currentIndexChanged and
        // mark the calculation changed.
        const QSignalBlocker lBlock(lBox);
        const int lIndex = lBox->currentIndex();
        lBox->clear();
        lBox->addItems(lItems);
        // Keeps the previous index across the refill. A new box has index -1 before its first
        // fill, so it gets -1 again and shows no item until a value is set.
        lBox->setCurrentIndex(lIndex < lBox->count() ? lIndex : -1);
    }
}

// A box shows a stored code outside its items as "no item".
void SetBoxIndex(QComboBox* aBox, int aIndex)
{
    // An invalid stored code shows as an empty box (-1). CurrentSettings and SaveTo then read -1
    // back, which SimpleCalcStepFactors treats as the neutral step.
    aBox->setCurrentIndex(aIndex >= 0 && aIndex < aBox->count() ? aIndex : -1);
}

// Every number edit gets the given decimals and a fixed width of 80 pixels. The two bounds are
// passed on to SetMinMaxValue.
TNumEdit* NewNumEdit(QWidget* aParent, int aDecimals, double aMin = -1e9, double aMax = 1e9)
{
    auto* e = new TNumEdit(aParent);
    e->SetDecimals(aDecimals);
    e->SetMinMaxValue(aMax, aMin);
    e->setFixedWidth(80);
    return e;
}

} // namespace

// ---------------------------------------------------------------------------
// TFormKalkulationEinfachEingabe

TFormKalkulationEinfachEingabe::TFormKalkulationEinfachEingabe(QWidget* aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("FormKalkulationEinfachEingabe"));
    setWindowTitle(QStringLiteral("Kalkulation eingeben"));
    setModal(true);
    auto* lLayout = new QVBoxLayout(this);
    ChkStandardKalkulation = new QCheckBox(QStringLiteral("Standardkalkulation verwenden"), this);
    ChkStandardKalkulation->setObjectName(QStringLiteral("standardCalculationCheck"));
    lLayout->addWidget(ChkStandardKalkulation);
    PanelFormel = new QWidget(this);
    lLayout->addWidget(PanelFormel);
    auto* g = new QGridLayout(PanelFormel);
    RbKalkGrundlageListenEK = new QRadioButton(QStringLiteral("Listen-EK"), PanelFormel);
    RbKalkGrundlageEmpfVk = new QRadioButton(QStringLiteral("UVP"), PanelFormel);
    RbKalkGrundlageBonusEK = new QRadioButton(QStringLiteral("Bonus-EK"), PanelFormel);
    RbKalkGrundlageEmpfVkInklVers = new QRadioButton(QStringLiteral("UVP inkl. Vers"), PanelFormel);
    RbKalkGrundlageListenEK->setObjectName(QStringLiteral("listPriceSourceButton"));
    RbKalkGrundlageEmpfVk->setObjectName(QStringLiteral("recommendedPriceSourceButton"));
    RbKalkGrundlageBonusEK->setObjectName(QStringLiteral("bonusPriceSourceButton"));
    RbKalkGrundlageEmpfVkInklVers->setObjectName(QStringLiteral("recommendedPriceWithShippingSourceButton"));
    // The two retail-price sources stay hidden in the dialog. LoadFrom can still check them, and
    // SaveTo then keeps the stored source 1 or 3.
    RbKalkGrundlageEmpfVk->setVisible(false);
    RbKalkGrundlageEmpfVkInklVers->setVisible(false);
    auto* lSources = new QHBoxLayout;
    for (QRadioButton* b : {RbKalkGrundlageListenEK, RbKalkGrundlageEmpfVk, RbKalkGrundlageBonusEK,
                            RbKalkGrundlageEmpfVkInklVers})
        lSources->addWidget(b);
    g->addLayout(lSources, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Formelbeschreibung (Geben Sie hier einen aussagekräftigen "
                                           "Namen an)"),
                            PanelFormel),
                 1, 0, 1, 4);
    EdFormelbeschreibung = new QLineEdit(PanelFormel);
    EdFormelbeschreibung->setObjectName(QStringLiteral("formulaDescriptionEdit"));
    g->addWidget(EdFormelbeschreibung, 2, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Preisschwelle für Formel 2"), PanelFormel), 3, 0, 1, 2);
    EdPreisschwelleFormel2 = NewNumEdit(PanelFormel, 2, 0, 1e7);
    EdPreisschwelleFormel2->setObjectName(QStringLiteral("thresholdEdit"));
    g->addWidget(EdPreisschwelleFormel2, 3, 2);
    LabFormel1 = new QLabel(PanelFormel);
    LabFormel2 = new QLabel(PanelFormel);
    // Rows 0 to 3 hold the source, the description and the threshold. From row 4, each formula
    // takes a title row and two step rows.
    int lRow = 4;
    for (int f = 0; f < 2; ++f) {
        g->addWidget(f == 0 ? LabFormel1 : LabFormel2, lRow++, 0, 1, 4);
        for (int s = 0; s < 2; ++s) {
            StepControls& c = Steps[size_t(f)][size_t(s)];
            c.PlusMinus = new QComboBox(PanelFormel);
            c.ProzentKonstante = new QComboBox(PanelFormel);
            c.Wert = NewNumEdit(PanelFormel, 2);
            const QString lStepName = QStringLiteral("formula%1Step%2").arg(f + 1).arg(s + 1);
            c.PlusMinus->setObjectName(lStepName + QStringLiteral("OperationCombo"));
            c.ProzentKonstante->setObjectName(lStepName + QStringLiteral("KindCombo"));
            c.Wert->setObjectName(lStepName + QStringLiteral("ValueEdit"));
            FillBoxes(c.PlusMinus, c.ProzentKonstante);
            g->addWidget(c.PlusMinus, lRow, 0);
            g->addWidget(c.ProzentKonstante, lRow, 1);
            g->addWidget(c.Wert, lRow, 2);
            ++lRow;
            // A change of operation shows or hides the kind box (mal has no kind) and refreshes
            // the titles.
            connect(c.PlusMinus, &QComboBox::currentIndexChanged, this, [this] {
                UpdateKindBoxes();
                UpdateTitles();
            });
        }
    }
    auto* lButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    lLayout->addWidget(lButtons);
    connect(lButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(lButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Checking the standard calculation hides the formula panel. Its values stay in the widgets,
    // but SaveTo ignores them.
    connect(ChkStandardKalkulation, &QCheckBox::toggled, this, [this](bool aOn) {
        PanelFormel->setVisible(!aOn);
        UpdateTitles();
    });
    for (QRadioButton* b : {RbKalkGrundlageListenEK, RbKalkGrundlageEmpfVk, RbKalkGrundlageBonusEK,
                            RbKalkGrundlageEmpfVkInklVers})
        connect(b, &QRadioButton::toggled, this, [this] { UpdateTitles(); });
    connect(EdPreisschwelleFormel2, &QLineEdit::textChanged, this, [this] { UpdateTitles(); });
}

void TFormKalkulationEinfachEingabe::LoadFrom(const TErweiterteKalkulationFormelObject& aObject)
{
    // Only an active object's values are shown. For an inactive one, a default object with a
    // threshold of 9999.99 is shown instead.
    TErweiterteKalkulationFormelObject o;
    o.PreisschwelleFormel2 = 9999.99;
    if (aObject.SonderkalkulationVerwenden)
        o = aObject;
    ChkStandardKalkulation->setChecked(!o.SonderkalkulationVerwenden);
    PanelFormel->setVisible(o.SonderkalkulationVerwenden);
    // Any source other than 1 to 3 shows as list purchase price.
    switch (o.KalkGrundlage) {
    case 1:
        RbKalkGrundlageEmpfVk->setChecked(true);
        break;
    case 2:
        RbKalkGrundlageBonusEK->setChecked(true);
        break;
    case 3:
        RbKalkGrundlageEmpfVkInklVers->setChecked(true);
        break;
    default:
        RbKalkGrundlageListenEK->setChecked(true);
        break;
    }
    EdFormelbeschreibung->setText(o.Formelbeschreibung);
    EdPreisschwelleFormel2->SetValue(o.PreisschwelleFormel2);
    // The flat fields are gathered into [formula][step] arrays that match the layout of Steps.
    const int lOps[2][2] = {{o.Formel1PlusMinus1, o.Formel1PlusMinus2}, {o.Formel2PlusMinus1, o.Formel2PlusMinus2}};
    const int lKinds[2][2] = {{o.Formel1ProzentKonstante1, o.Formel1ProzentKonstante2},
                              {o.Formel2ProzentKonstante1, o.Formel2ProzentKonstante2}};
    const double lValues[2][2] = {{o.Formel1Wert1, o.Formel1Wert2}, {o.Formel2Wert1, o.Formel2Wert2}};
    for (int f = 0; f < 2; ++f)
        for (int s = 0; s < 2; ++s) {
            StepControls& c = Steps[size_t(f)][size_t(s)];
            SetBoxIndex(c.PlusMinus, lOps[f][s]);
            SetBoxIndex(c.ProzentKonstante, lKinds[f][s]);
            c.Wert->SetValue(lValues[f][s]);
        }
    // This final refresh covers boxes whose index did not change and so emitted no signal.
    UpdateKindBoxes();
    UpdateTitles();
}

void TFormKalkulationEinfachEingabe::SaveTo(TErweiterteKalkulationFormelObject& o) const
{
    // With the standard calculation, the object is only set inactive and the panel's values are
    // dropped.
    if (ChkStandardKalkulation->isChecked()) {
        o.SetInactive();
        return;
    }
    o.SonderkalkulationVerwenden = true;
    // The code follows the checked button; with none checked it is 0.
    o.KalkGrundlage = RbKalkGrundlageEmpfVk->isChecked()           ? 1
                      : RbKalkGrundlageBonusEK->isChecked()        ? 2
                      : RbKalkGrundlageEmpfVkInklVers->isChecked() ? 3
                                                                   : 0;
    o.Formelbeschreibung = EdFormelbeschreibung->text();
    o.PreisschwelleFormel2 = EdPreisschwelleFormel2->value();
    // Reads one step. An empty box gives -1 for its code.
    auto lStep = [this](int f, int s, int& aOp, int& aKind, double& aValue) {
        const StepControls& c = Steps[size_t(f)][size_t(s)];
        aOp = c.PlusMinus->currentIndex();
        aKind = c.ProzentKonstante->currentIndex();
        aValue = c.Wert->value();
    };
    lStep(0, 0, o.Formel1PlusMinus1, o.Formel1ProzentKonstante1, o.Formel1Wert1);
    lStep(0, 1, o.Formel1PlusMinus2, o.Formel1ProzentKonstante2, o.Formel1Wert2);
    lStep(1, 0, o.Formel2PlusMinus1, o.Formel2ProzentKonstante1, o.Formel2Wert1);
    lStep(1, 1, o.Formel2PlusMinus2, o.Formel2ProzentKonstante2, o.Formel2Wert2);
}

void TFormKalkulationEinfachEingabe::UpdateKindBoxes()
{
    // Mal ignores the kind (see SimpleCalcStepFactors), so its kind box is hidden. An empty
    // operation box (-1) still shows it.
    for (auto& f : Steps)
        for (StepControls& c : f)
            c.ProzentKonstante->setVisible(c.PlusMinus->currentIndex() != 1);
}

void TFormKalkulationEinfachEingabe::UpdateTitles()
{
    const QString lSource = RbKalkGrundlageEmpfVk->isChecked()           ? QStringLiteral("UVP")
                            : RbKalkGrundlageBonusEK->isChecked()        ? QStringLiteral("Bonus-EK")
                            : RbKalkGrundlageEmpfVkInklVers->isChecked() ? QStringLiteral("UVP inkl. Vers")
                                                                         : QStringLiteral("Listen-EK");
    // Unlike the frame's titles, both of these show the threshold itself, as "bis" and "ab".
    const QString t = NumberFormat::Display().Format(EdPreisschwelleFormel2->value(), 2);
    LabFormel1->setText(QStringLiteral("Formel 1 (") + lSource + QStringLiteral(" bis ") + t
                        + QStringLiteral(" EUR)"));
    LabFormel2->setText(QStringLiteral("Formel 2 (") + lSource + QStringLiteral(" ab ") + t
                        + QStringLiteral(" EUR)"));
}

// ---------------------------------------------------------------------------
// TFrameKalkulationEinfach

TFrameKalkulationEinfach::TFrameKalkulationEinfach(TVyn6ViewerIni& aIni, CalculationCatalogue aCatalogue,
                                                   const CalculationDocumentSettings& aDocument,
                                                   QWidget* aParent)
    : TFrameKalkulationTemplate(aIni, aCatalogue, aParent), FDocument(aDocument)
{
    setObjectName(QStringLiteral("FrameKalkulationEinfach"));
    auto* lLayout = new QVBoxLayout(Content());
    PageControlKalkulation = new QTabWidget(Content());
    PageControlKalkulation->setObjectName(QStringLiteral("calculationTabs"));
    // The tabs hold the hints, the standard calculation and one list page each for lenses and
    // coatings, added in that order further down.
    lLayout->addWidget(PageControlKalkulation);

    // DoCreate fills the hints page and shows or hides it.
    TsKalkulationshinweise = new QWidget;
    LabKalkulationshinweise = new QLabel(TsKalkulationshinweise);
    LabKalkulationshinweise->setWordWrap(true);
    (new QVBoxLayout(TsKalkulationshinweise))->addWidget(LabKalkulationshinweise);

    TsStandardkalkulation = new QWidget;
    auto* g = new QGridLayout(TsStandardkalkulation);
    LabEkBerechnung = new QLabel(TsStandardkalkulation);
    LabBonus = new QLabel(TsStandardkalkulation);
    LabSkonto = new QLabel(TsStandardkalkulation);
    EdBonus = NewNumEdit(TsStandardkalkulation, 2, -1000, 1000);
    EdSkonto = NewNumEdit(TsStandardkalkulation, 2, -1000, 1000);
    EdBonus->setObjectName(QStringLiteral("bonusEdit"));
    EdSkonto->setObjectName(QStringLiteral("cashDiscountEdit"));
    g->addWidget(LabEkBerechnung, 0, 0);
    g->addWidget(LabBonus, 0, 1);
    g->addWidget(EdBonus, 0, 2);
    g->addWidget(LabSkonto, 0, 3);
    g->addWidget(EdSkonto, 0, 4);
    // Bonus and skonto appear in no title, so their edits only go through InputChanged, which also
    // refreshes the hint.
    for (TNumEdit* e : {EdBonus, EdSkonto})
        connect(e, &QLineEdit::textChanged, this, [this] { InputChanged(); });
    LabKalkGrundlage = new QLabel(TsStandardkalkulation);
    RbKalkGrundlageListenEK = new QRadioButton(TsStandardkalkulation);
    RbKalkGrundlageEmpfVk = new QRadioButton(TsStandardkalkulation);
    RbKalkGrundlageBonusEK = new QRadioButton(TsStandardkalkulation);
    RbKalkGrundlageEmpfVkInklVers = new QRadioButton(TsStandardkalkulation);
    RbKalkGrundlageListenEK->setObjectName(QStringLiteral("listPriceSourceButton"));
    RbKalkGrundlageEmpfVk->setObjectName(QStringLiteral("recommendedPriceSourceButton"));
    RbKalkGrundlageBonusEK->setObjectName(QStringLiteral("bonusPriceSourceButton"));
    RbKalkGrundlageEmpfVkInklVers->setObjectName(QStringLiteral("recommendedPriceWithShippingSourceButton"));
    // The button group makes the four sources exclusive. Each switch toggles two buttons, so
    // InputChanged and UpdateTitles run twice.
    auto* lSources = new QButtonGroup(this);
    g->addWidget(LabKalkGrundlage, 1, 0);
    int lCol = 1;
    for (QRadioButton* b : {RbKalkGrundlageListenEK, RbKalkGrundlageEmpfVk, RbKalkGrundlageBonusEK,
                            RbKalkGrundlageEmpfVkInklVers}) {
        lSources->addButton(b);
        g->addWidget(b, 1, lCol++);
        connect(b, &QRadioButton::toggled, this, [this] {
            InputChanged();
            UpdateTitles();
        });
    }
    int lRow = 2;
    // Each group gets a caption row holding its threshold, then one row per formula with the title
    // in column 0 and both steps side by side in columns 1 to 6.
    for (SimpleCalcGroup lGroup : {SimpleCalcGroup::Einst, SimpleCalcGroup::Mehrst, SimpleCalcGroup::Zusch}) {
        GroupControls& gc = Group(lGroup);
        const QString lGroupName = lGroup == SimpleCalcGroup::Einst    ? QStringLiteral("singleVision")
                                   : lGroup == SimpleCalcGroup::Mehrst ? QStringLiteral("multifocal")
                                                                       : QStringLiteral("surcharge");
        gc.Caption = new QLabel(TsStandardkalkulation);
        g->addWidget(gc.Caption, lRow, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Preisschwelle Formel 2"), TsStandardkalkulation), lRow, 3);
        gc.Preisschwelle = NewNumEdit(TsStandardkalkulation, 2, 0, 1e7);
        gc.Preisschwelle->setObjectName(lGroupName + QStringLiteral("ThresholdEdit"));
        g->addWidget(gc.Preisschwelle, lRow, 4);
        // The threshold appears in both titles of its group, so the titles are refreshed as well.
        connect(gc.Preisschwelle, &QLineEdit::textChanged, this, [this] {
            InputChanged();
            UpdateTitles();
        });
        ++lRow;
        for (int f = 0; f < 2; ++f) {
            QLabel*& lTitle = f == 0 ? gc.LabFormel1 : gc.LabFormel2;
            lTitle = new QLabel(TsStandardkalkulation);
            g->addWidget(lTitle, lRow, 0);
            lCol = 1;
            for (int s = 0; s < 2; ++s) {
                StepControls& c = gc.Steps[size_t(f)][size_t(s)];
                c.PlusMinus = new QComboBox(TsStandardkalkulation);
                c.ProzentKonstante = new QComboBox(TsStandardkalkulation);
                c.Wert = NewNumEdit(TsStandardkalkulation, 2);
                const QString lStepName = lGroupName + QStringLiteral("Formula%1Step%2").arg(f + 1).arg(s + 1);
                c.PlusMinus->setObjectName(lStepName + QStringLiteral("OperationCombo"));
                c.ProzentKonstante->setObjectName(lStepName + QStringLiteral("KindCombo"));
                c.Wert->setObjectName(lStepName + QStringLiteral("ValueEdit"));
                g->addWidget(c.PlusMinus, lRow, lCol++);
                g->addWidget(c.ProzentKonstante, lRow, lCol++);
                g->addWidget(c.Wert, lRow, lCol++);
                // A change of operation also shows or hides the kind box. Changes to the kind and
                // the value only count as edits.
                connect(c.PlusMinus, &QComboBox::currentIndexChanged, this, [this] {
                    InputChanged();
                    UpdateKindBoxes();
                });
                connect(c.ProzentKonstante, &QComboBox::currentIndexChanged, this, [this] { InputChanged(); });
                connect(c.Wert, &QLineEdit::textChanged, this, [this] { InputChanged(); });
            }
            ++lRow;
        }
    }
    LabRundung = new QLabel(TsStandardkalkulation);
    RbRundenNicht = new QRadioButton(TsStandardkalkulation);
    // The rounding buttons show their amounts in the display format. Their order gives the codes 0
    // to 3 that CurrentSettings reads.
    RbRunden010 = new QRadioButton(NumberFormat::Display().Format(0.10, 2), TsStandardkalkulation);
    RbRunden050 = new QRadioButton(NumberFormat::Display().Format(0.50, 2), TsStandardkalkulation);
    RbRunden100 = new QRadioButton(NumberFormat::Display().Format(1.00, 2), TsStandardkalkulation);
    auto* lRounding = new QButtonGroup(this);
    g->addWidget(LabRundung, lRow, 0);
    lCol = 1;
    for (QRadioButton* b : {RbRundenNicht, RbRunden010, RbRunden050, RbRunden100}) {
        lRounding->addButton(b);
        g->addWidget(b, lRow, lCol++);
        connect(b, &QRadioButton::toggled, this, [this] { InputChanged(); });
    }
    ++lRow;
    LabEkHinweis = new QLabel(TsStandardkalkulation);
    LabEkHinweis->setObjectName(QStringLiteral("LabEkHinweis"));
    g->addWidget(LabEkHinweis, lRow, 0, 1, 7);

    // Builds one list page. aPage, aView, aButton and aModel are out-parameters, so the same code
    // fills the lens and the coating members.
    auto lListPage = [this](QWidget*& aPage, QTableView*& aView, QPushButton*& aButton,
                            TErweiterteKalkulationFormelList& aList, QAbstractTableModel*& aModel,
                            bool aBeschichtungen) {
        aPage = new QWidget;
        auto* l = new QVBoxLayout(aPage);
        aView = new QTableView(aPage);
        // The model is parented to the frame and refers to the frame's own list member.
        aModel = new FormulaListModel(aList, this);
        aView->setModel(aModel);
        aView->setSelectionBehavior(QAbstractItemView::SelectRows);
        aView->setSelectionMode(QAbstractItemView::ExtendedSelection);
        aView->verticalHeader()->hide();
        // Every column as wide as its title and its texts.
        aView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        l->addWidget(aView);
        aButton = new QPushButton(QStringLiteral("Formel bearbeiten"), aPage);
        l->addWidget(aButton);
        connect(aButton, &QPushButton::clicked, this,
                [this, aBeschichtungen] { BtnErweiterteKalkulationFormelBearbeitenClick(aBeschichtungen); });
        connect(aView, &QTableView::doubleClicked, this,
                [this, aBeschichtungen] { BtnErweiterteKalkulationFormelBearbeitenClick(aBeschichtungen); });
        // Every selection change rewrites all the selected flags of the list from the view. The
        // edit dialog works from these flags, not from the view.
        connect(aView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, aView, &aList] { SyncSelection(aView, aList); });
    };
    lListPage(TsErweiterteKalkulationGlaeser, ListErweiterteKalkulationGlaeser,
              BtnErweiterteKalkulationFormelGlasBearbeiten, fListGlasErweiterteKalkulation, FModelGlaeser, false);
    lListPage(TsErweiterteKalkulationBeschichtungen, ListErweiterteKalkulationBeschichtungen,
              BtnErweiterteKalkulationFormelBeschBearbeiten, fListBeschErweiterteKalkulation,
              FModelBeschichtungen, true);
    ListErweiterteKalkulationGlaeser->setObjectName(QStringLiteral("ListErweiterteKalkulationGlaeser"));
    ListErweiterteKalkulationBeschichtungen->setObjectName(QStringLiteral("ListErweiterteKalkulationBeschichtungen"));

    PageControlKalkulation->addTab(TsKalkulationshinweise, QStringLiteral("Kalkulationshinweise"));
    PageControlKalkulation->addTab(TsStandardkalkulation, QStringLiteral("Standardkalkulation"));
    PageControlKalkulation->addTab(TsErweiterteKalkulationGlaeser, QStringLiteral("Erweiterte Kalkulation Gläser"));
    PageControlKalkulation->addTab(TsErweiterteKalkulationBeschichtungen,
                                   QStringLiteral("Erweiterte Kalkulation Beschichtungen"));

    // This variant's "Formel importieren".
    disconnect(BtnFormelImportieren, &QPushButton::clicked, this, nullptr);
    connect(BtnFormelImportieren, &QPushButton::clicked, this, [this] { BtnFormelImportierenClick(); });
    SetLanguage();
    // Shows default settings until LoadData reads the stored ones, so every widget holds a value
    // from the start.
    ShowSettings(SimpleCalcSettings());
}

TFrameKalkulationEinfach::~TFrameKalkulationEinfach() = default;

TFrameKalkulationEinfach::GroupControls& TFrameKalkulationEinfach::Group(SimpleCalcGroup aGroup)
{
    // Any value other than Einst and Mehrst selects the surcharge controls.
    return aGroup == SimpleCalcGroup::Einst ? Einst : aGroup == SimpleCalcGroup::Mehrst ? Mehrst : Zusch;
}

void TFrameKalkulationEinfach::DoCreate()
{
    TFrameKalkulationTemplate::DoCreate();
    LabKalkulationshinweise->setText(FDocument.KalkulationsHinweise);
    const bool lHinweise = !FDocument.KalkulationsHinweise.isEmpty();
    // The hints tab is shown only when the document has hint text, and it is then the tab opened
    // first.
    PageControlKalkulation->setTabVisible(PageControlKalkulation->indexOf(TsKalkulationshinweise), lHinweise);
    PageControlKalkulation->setCurrentWidget(lHinweise ? TsKalkulationshinweise : TsStandardkalkulation);
}

void TFrameKalkulationEinfach::DoDestroy()
{
    // Empties both lists and resets both views, so they no longer show objects of the closed
    // catalogue.
    TFrameKalkulationTemplate::DoDestroy();
    fListGlasErweiterteKalkulation.clear();
    fListBeschErweiterteKalkulation.clear();
    static_cast<FormulaListModel*>(FModelGlaeser)->Redraw();
    static_cast<FormulaListModel*>(FModelBeschichtungen)->Redraw();
}

void TFrameKalkulationEinfach::SetLanguage()
{
    // Saves the changed flag and raises FLoading, because refilling texts and boxes fires change
    // signals that must not count as edits. Both are restored at the end.
    const bool lChanged = IsCalcChanged();
    const bool lLoading = FLoading;
    FLoading = true;
    TFrameKalkulationTemplate::SetLanguage();
    LabEkBerechnung->setText(ViewerText(VT::vyn6Vl_KALKE_EKBerechnung));
    LabBonus->setText(ViewerText(VT::vyn6Vl_KALKE_Bonus));
    LabSkonto->setText(ViewerText(VT::vyn6Vl_KALKE_Skonto));
    LabKalkGrundlage->setText(ViewerText(VT::vyn6Vl_KALKE_KalkulationsgrundlagefuerdenVK));
    RbKalkGrundlageListenEK->setText(ViewerText(VT::vyn6Vl_KALKE_ListenEK));
    RbKalkGrundlageEmpfVk->setText(ViewerText(VT::vyn6Vl_KALKE_empfVK));
    RbKalkGrundlageBonusEK->setText(ViewerText(VT::vyn6Vl_KALKE_BonusEK));
    RbKalkGrundlageEmpfVkInklVers->setText(QStringLiteral("UVP inkl. Vers"));
    Einst.Caption->setText(ViewerText(VT::vyn6Vl_KALKE_KalkulationsparameterfuerEinstaerkenglaeser));
    Mehrst.Caption->setText(ViewerText(VT::vyn6Vl_KALKE_KalkulationsparameterfuerMehrstaerkenglaeser));
    Zusch.Caption->setText(ViewerText(VT::vyn6Vl_KALKE_KalkulationsparameterfuerZuschlaege));
    LabRundung->setText(ViewerText(VT::vyn6Vl_KALKE_Rundungsvorgaben));
    RbRundenNicht->setText(ViewerText(VT::vyn6Vl_KALKE_NichtRunden));
    // FillBoxes keeps each box's index, so the shown codes survive a change of language.
    for (GroupControls* gc : {&Einst, &Mehrst, &Zusch})
        for (auto& f : gc->Steps)
            for (StepControls& c : f)
                FillBoxes(c.PlusMinus, c.ProzentKonstante);
    UpdateKindBoxes();
    UpdateTitles();
    FLoading = lLoading;
    SetIsCalcChanged(lChanged);
}

SimpleCalcSettings TFrameKalkulationEinfach::CurrentSettings() const
{
    SimpleCalcSettings s;
    s.Bonus = EdBonus->value();
    s.Skonto = EdSkonto->value();
    // Gives -1 when no source button is checked. ApplySimpleCalculation then uses source id 0, and
    // the hint stays empty.
    s.KalkGrundlage = RbKalkGrundlageListenEK->isChecked()         ? 0
                      : RbKalkGrundlageEmpfVk->isChecked()         ? 1
                      : RbKalkGrundlageBonusEK->isChecked()        ? 2
                      : RbKalkGrundlageEmpfVkInklVers->isChecked() ? 3
                                                                   : -1;
    // With no rounding button checked, the code is 0, no rounding.
    s.Runden = RbRunden100->isChecked() ? 3 : RbRunden050->isChecked() ? 2 : RbRunden010->isChecked() ? 1 : 0;
    for (SimpleCalcGroup lGroup : {SimpleCalcGroup::Einst, SimpleCalcGroup::Mehrst, SimpleCalcGroup::Zusch}) {
        // Group has only a non-const overload, hence the const_cast; the controls are only read.
        const GroupControls& gc = const_cast<TFrameKalkulationEinfach*>(this)->Group(lGroup);
        SimpleCalcGroupInput& gi = s.Group(lGroup);
        for (int f = 0; f < 2; ++f) {
            SimpleCalcFormula& lFormel = f == 0 ? gi.Formel1 : gi.Formel2;
            for (int st = 0; st < 2; ++st) {
                const StepControls& c = gc.Steps[size_t(f)][size_t(st)];
                (st == 0 ? lFormel.Step1 : lFormel.Step2) = {
                    c.PlusMinus->currentIndex(), c.ProzentKonstante->currentIndex(), c.Wert->value()};
            }
        }
        gi.Preisschwelle = gc.Preisschwelle->value();
    }
    return s;
}

void TFrameKalkulationEinfach::ShowSettings(const SimpleCalcSettings& s)
{
    // FLoading is raised while the widgets are filled, so their change signals skip InputChanged.
    const bool lLoading = FLoading;
    FLoading = true;
    EdBonus->SetValue(s.Bonus);
    EdSkonto->SetValue(s.Skonto);
    QRadioButton* const lSources[] = {RbKalkGrundlageListenEK, RbKalkGrundlageEmpfVk, RbKalkGrundlageBonusEK,
                                      RbKalkGrundlageEmpfVkInklVers};
    // A source outside 0 to 3 leaves the buttons as they were.
    if (s.KalkGrundlage >= 0 && s.KalkGrundlage <= 3)
        lSources[s.KalkGrundlage]->setChecked(true);
    QRadioButton* const lRounding[] = {RbRundenNicht, RbRunden010, RbRunden050, RbRunden100};
    // A rounding code outside 0 to 3 shows as no rounding.
    lRounding[s.Runden >= 0 && s.Runden <= 3 ? s.Runden : 0]->setChecked(true);
    for (SimpleCalcGroup lGroup : {SimpleCalcGroup::Einst, SimpleCalcGroup::Mehrst, SimpleCalcGroup::Zusch}) {
        GroupControls& gc = Group(lGroup);
        const SimpleCalcGroupInput& gi = s.Group(lGroup);
        for (int f = 0; f < 2; ++f) {
            const SimpleCalcFormula& lFormel = f == 0 ? gi.Formel1 : gi.Formel2;
            for (int st = 0; st < 2; ++st) {
                const StepControls& c = gc.Steps[size_t(f)][size_t(st)];
                const SimpleCalcStep& lStep = st == 0 ? lFormel.Step1 : lFormel.Step2;
                SetBoxIndex(c.PlusMinus, lStep.PlusMinus);
                SetBoxIndex(c.ProzentKonstante, lStep.ProzentKonst);
                c.Wert->SetValue(lStep.Wert);
            }
        }
        gc.Preisschwelle->SetValue(gi.Preisschwelle);
    }
    UpdateKindBoxes();
    UpdateTitles();
    // InputChanged returns early while FLoading is set, so the hint is refreshed here explicitly.
    UpdateHint();
    // Restores the earlier value instead of clearing the flag, so a call made during another load
    // keeps it raised.
    FLoading = lLoading;
}

void TFrameKalkulationEinfach::SetStandardWerte()
{
    TFrameKalkulationTemplate::SetStandardWerte();
    // Starts from the values on screen so that SetStandardValues keeps the three thresholds shown
    // there.
    SimpleCalcSettings s = CurrentSettings();
    s.SetStandardValues();
    ShowSettings(s);
    // Every deviating formula is set inactive too, and redrawing the lists clears their selection.
    for (auto* lList : {&fListGlasErweiterteKalkulation, &fListBeschErweiterteKalkulation})
        for (auto& o : *lList)
            o->SetInactive();
    RedrawLists();
    SetIsCalcChanged(true);
}

void TFrameKalkulationEinfach::LoadData()
{
    TFrameKalkulationTemplate::LoadData();
    // The deviating lists are loaded and redrawn before the settings are shown.
    // SetIsCalcChanged(false) afterwards clears the changed flag.
    LoadErweiterteKalkulation(Ini(), Catalogue(), fListGlasErweiterteKalkulation, fListBeschErweiterteKalkulation);
    RedrawLists();
    ShowSettings(SimpleCalcSettings::Load(Ini()));
    SetIsCalcChanged(false);
    // The retail-price sources are visible only when the document allows them, and the one
    // including shipping only when that price field also exists. A hidden button can still be the
    // checked one.
    RbKalkGrundlageEmpfVk->setVisible(FDocument.KalkulationsSchemaEmpfVkAnzeigen);
    RbKalkGrundlageEmpfVkInklVers->setVisible(FDocument.KalkulationsSchemaEmpfVkAnzeigen
                                              && FDocument.HasEmpfVkInklVersPreisfeld);
}

void TFrameKalkulationEinfach::DoSaveData()
{
    CurrentSettings().Save(Ini());
    SaveErweiterteKalkulation(Ini(), fListGlasErweiterteKalkulation, fListBeschErweiterteKalkulation);
}

void TFrameKalkulationEinfach::SetFormelToVyn6Object()
{
    // Refused deviating formulas come back as messages; the standard groups are written in any
    // case.
    ReportProblems(ApplySimpleCalculation(Catalogue(), CurrentSettings(), fListGlasErweiterteKalkulation,
                                          fListBeschErweiterteKalkulation));
}

void TFrameKalkulationEinfach::BtnErweiterteKalkulationFormelBearbeitenClick(bool aBeschichtungen)
{
    TErweiterteKalkulationFormelList& lList =
        aBeschichtungen ? fListBeschErweiterteKalkulation : fListGlasErweiterteKalkulation;
    // The dialog shows the first selected object. With none selected it starts from a default
    // object, and accepting then changes no object.
    const TErweiterteKalkulationFormelObject* lFirst = nullptr;
    for (const auto& o : lList)
        if (o->selected) {
            lFirst = o.get();
            break;
        }
    TFormKalkulationEinfachEingabe lDialog(this);
    lDialog.LoadFrom(lFirst != nullptr ? *lFirst : TErweiterteKalkulationFormelObject());
    if (RunDialog(lDialog) != QDialog::Accepted)
        return;
    // One set of values from the dialog goes to every selected object, so a multiple selection
    // gets the same formula.
    TErweiterteKalkulationFormelObject lValues;
    lDialog.SaveTo(lValues);
    for (auto& o : lList)
        if (o->selected)
            o->AssignFormel(lValues);
    RedrawLists();
    SetIsCalcChanged(true);
}

void TFrameKalkulationEinfach::BtnFormelImportierenClick()
{
    if (YesNoMessageBox(this, QStringLiteral("Möchten Sie die Formeln aus der elektonischen Preisliste "
                                             "Ver.3 übernehmen"))
        == kvMrYes)
        InfoMessageBox(this,
                       QStringLiteral("TFrameKalkulationEinfach.BtnFormelImportierenClick -> Fehler beim Import"));
}

QString TFrameKalkulationEinfach::SourceCaption() const
{
    // The caption is the checked button's text in the current language, or empty when no button is
    // checked.
    for (QRadioButton* b : {RbKalkGrundlageListenEK, RbKalkGrundlageEmpfVk, RbKalkGrundlageBonusEK,
                            RbKalkGrundlageEmpfVkInklVers})
        if (b->isChecked())
            return b->text();
    return QString();
}

void TFrameKalkulationEinfach::InputChanged()
{
    // Changes fired while code fills the widgets are ignored.
    if (FLoading)
        return;
    // Every user edit marks the calculation changed and rebuilds the hint from the full current
    // settings.
    SetIsCalcChanged(true);
    UpdateHint();
}

void TFrameKalkulationEinfach::UpdateKindBoxes()
{
    for (GroupControls* gc : {&Einst, &Mehrst, &Zusch})
        for (auto& f : gc->Steps)
            for (StepControls& c : f)
                c.ProzentKonstante->setVisible(c.PlusMinus->currentIndex() != 1);
}

void TFrameKalkulationEinfach::UpdateTitles()
{
    // The group titles use the same source caption for all three groups, each with its own
    // threshold.
    const QString lCaption = SourceCaption();
    for (GroupControls* gc : {&Einst, &Mehrst, &Zusch}) {
        gc->LabFormel1->setText(SimpleCalcFormelTitel(1, lCaption, gc->Preisschwelle->value()));
        gc->LabFormel2->setText(SimpleCalcFormelTitel(2, lCaption, gc->Preisschwelle->value()));
    }
}

void TFrameKalkulationEinfach::UpdateHint()
{
    // The hint is rebuilt from the complete current settings each time, so it follows any input.
    LabEkHinweis->setText(SimpleCalcHint(CurrentSettings()));
}

void TFrameKalkulationEinfach::RedrawLists()
{
    // A redraw clears the grids' selection.
    for (auto* lList : {&fListGlasErweiterteKalkulation, &fListBeschErweiterteKalkulation})
        for (auto& o : *lList)
            o->selected = false;
    // Both models reset, so both views are redrawn from their lists.
    static_cast<FormulaListModel*>(FModelGlaeser)->Redraw();
    static_cast<FormulaListModel*>(FModelBeschichtungen)->Redraw();
}

// The selected flags mirror the view: all are cleared, then each selected row's object is set, and
// rows past the list's end are skipped.
void TFrameKalkulationEinfach::SyncSelection(QTableView* aView, TErweiterteKalkulationFormelList& aList)
{
    for (auto& o : aList)
        o->selected = false;
    for (const QModelIndex& i : aView->selectionModel()->selectedRows())
        if (i.row() < int(aList.size()))
            aList[size_t(i.row())]->selected = true;
}
