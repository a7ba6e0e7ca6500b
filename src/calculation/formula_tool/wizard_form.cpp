/*
 * Builds a modal step-by-step dialog on a QStackedWidget whose pages are indexed by WizardPage,
 * with every edit going into a private working copy of the formula model. Exec_FormWizzard fills
 * that copy and the option setters, then AfterSetdata loads the controls and picks the first step.
 * weiter, zurück and Enter move through the steps via NextWizardPage and PreviousWizardPage, fed a
 * FlowState read from the controls and the copy. On the last step SaveAll writes either the chosen
 * preset or the control values and group choices into the copy, and groups left without a price
 * are put to the user. While the base-data edits change, the work-value rows recompute their
 * costs.
 */
#include "calculation/formula_tool/wizard_form.h"
#include "base/number_format.h"

#include "calculation/formula_tool/edition_captions.h"
#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/exceptions.h"
#include "calculation/formula_tool/aw_value_row.h"
#include "pricing/formel_simple.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QAbstractItemView>
#include <QScreen>

#include <algorithm>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The texts BtnWeiter switches between: ShowPage puts kSpeichern on the summary step and kWeiter
// on every other one.
const QString kWeiter = u"weiter"_s;
const QString kSpeichern = u"speichern"_s;

// Creates an edit with aDecimals places that starts at 0. A range is set only when aMax exceeds
// aMin, so the default 0, 0 leaves the edit's own range as it is; SetMinMaxValue takes the maximum
// first, e.g. NumEdit(p, 1, 1, 30) allows 1 to 30.
TNumEdit* NumEdit(QWidget* aParent, int aDecimals, double aMin = 0, double aMax = 0)
{
    auto* e = new TNumEdit(aParent);
    e->SetDecimals(aDecimals);
    if (aMax > aMin)
        e->SetMinMaxValue(aMax, aMin);
    e->SetValue(0);
    return e;
}

// Titles for the heading and the step list. Both base-data pages share one title, the summary
// shares its title with Finished, and a value outside the enum gives an empty title.
QString PageTitle(WizardPage aPage)
{
    switch (aPage) {
    case WizardPage::Templates: return u"Formelvorgaben"_s;
    case WizardPage::Basispreisvorgaben:
    case WizardPage::BasispreisvorgabenCh: return u"Basispreisvorgaben"_s;
    case WizardPage::BasispreisArbeitswerte: return u"Basispreis Arbeitswerte"_s;
    case WizardPage::GruppenauswahlBeschichtungen: return u"Gruppenauswahl Beschichtungen"_s;
    case WizardPage::GruppenauswahlGlaeser: return u"Gruppenauswahl Gläser"_s;
    case WizardPage::Zusammenfassung:
    case WizardPage::Finished: return u"Fertigstellen"_s;
    }
    return QString();
}

// Combo index for a stored rounding, used by CbRundung and CbChRundung alike. fru005 and fru010
// share index 1, so RundungFromIndex writes either back as fru010; every type not named here lands
// on index 3.
int RundungIndex(Tvyn6FormelRundenTyp aRundung)
{
    switch (aRundung) {
    case fru000: return 0;
    case fru005:
    case fru010: return 1;
    case fru050: return 2;
    default: return 3;
    }
}

// Inverse for saving: index 0, -1 (no item chosen) or anything else outside 1 to 3 gives fru000.
Tvyn6FormelRundenTyp RundungFromIndex(int aIndex)
{
    switch (aIndex) {
    case 1: return fru010;
    case 2: return fru050;
    case 3: return fru100;
    default: return fru000;
    }
}

} // namespace

// The working copy is created in the initializer, so it exists before the work-value rows below
// bind to its HkkbSimple.
TFormWizzard::TFormWizzard(QWidget* aParent) : TFormFormeltoolBase(aParent), fVyn6FormelSimple(TVyn6FormelSimple::Create())
{
    setObjectName(u"FormWizzard"_s);
    setWindowTitle(EditionCaptionOr(FormulaToolEditionCaptionsInUse().WizardCaption, u"Wizard"_s));
    auto* lMain = new QVBoxLayout(this);
    LabTitel = new QLabel(this);
    QFont lBold = LabTitel->font();
    lBold.setBold(true);
    LabTitel->setFont(lBold);
    lMain->addWidget(LabTitel);
    auto* lBody = new QHBoxLayout;
    LabSchritte = new QLabel(this);
    LabSchritte->setObjectName(u"LabSchritte"_s);
    // Rich text because SetTitel marks the current step with <b> and separates the steps with
    // <br>.
    LabSchritte->setTextFormat(Qt::RichText);
    LabSchritte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lBody->addWidget(LabSchritte);
    Pages = new QStackedWidget(this);
    // Stretch 1 gives the pages all extra width; the step list keeps its own.
    lBody->addWidget(Pages, 1);
    lMain->addLayout(lBody, 1);

    // Templates.
    auto* lTemplates = new QWidget(Pages);
    {
        auto* l = new QVBoxLayout(lTemplates);
        l->addWidget(new QLabel(u"Formelvorgaben"_s, lTemplates));
        RgFormelvorgaben = new QComboBox(lTemplates);
        RgFormelvorgaben->addItems({
            u"Wizard starten (Keine vorgegebene Formel)"_s,
            u"Kunde A - Toplage, Einzelunternehmer im Premiumsegment ,luxuriöse Geschäftsaustattung, individuelle, Beratung auf höchstem Niveau"_s,
            u"Kunde B -  gute, urbane Lage, Einzelunternehmer im Topsegment ,hochwertige Geschäftsausstattung, individuelle Beratung auf hohem Niveau"_s,
            u"Kunde C - durchschnittliche urbane Lage, Einzelunternehmer im gehobenen Segment, hochwertige Geschäftsausstattung, Beratungs- und Qualitätsorientiert"_s,
            u"Kunde D - durchschnittliche ländliche Lage, Einzelunternehmer im gehobenen Segment, hochwertige Geschäftsausstattung, Beratungs- und Qualitätsorientiert"_s,
            u"Kunde E - Frequenzlage, Filialbetrieb im mittleren Segment, funktionelle Geschäftsausstattung, Absatz- und Qualitätsorientiert"_s,
            u"Kunde F - Einkaufszentrum, Ketten . bzw. Filialbetrieb im mittleren Segment, funktionelle Geschäftsausstattung, primär Absatzorientiert"_s,
        });
        // The customer profiles are long sentences: the box keeps a sensible
        // width and its list shows them whole.
        RgFormelvorgaben->setObjectName(u"RgFormelvorgaben"_s);
        RgFormelvorgaben->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        RgFormelvorgaben->setMinimumContentsLength(40);
        RgFormelvorgaben->view()->setTextElideMode(Qt::ElideNone);
        l->addWidget(RgFormelvorgaben);
        l->addStretch(1);
    }

    // Base data.
    auto* lBase = new QWidget(Pages);
    {
        auto* l = new QFormLayout(lBase);
        // Edits keep their size hint instead of stretching across the page.
        l->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        EdBonus = NumEdit(lBase, 1);
        // MwSt is limited to 1 to 30; the bonus edit gets no range from NumEdit.
        EdMwSt = NumEdit(lBase, 1, 1, 30);
        CbRundung = new QComboBox(lBase);
        // The item order is the index used by RundungIndex and RundungFromIndex: 0 fru000, 1
        // fru010, 2 fru050, 3 fru100.
        CbRundung->addItems({NumberFormat::Display().Format(0.01, 2), NumberFormat::Display().Format(0.10, 2), NumberFormat::Display().Format(0.50, 2), NumberFormat::Display().Format(1.00, 2)});
        l->addRow(u"Bonus %"_s, EdBonus);
        l->addRow(u"MwSt %"_s, EdMwSt);
        l->addRow(u"Rundung"_s, CbRundung);
        LabBasispreisEinleitung = new QLabel(
            u"Zur Ermittlung des Basispreises werden einige Daten benötigt. Geben Sie diese bitte ein"_s, lBase);
        LabBasispreisEinleitung->setWordWrap(true);
        l->addRow(LabBasispreisEinleitung);
        // The cost inputs sit in their own panel so that SetHkkbAusblenden can hide them together
        // with the intro label.
        PanelBasispreis = new QWidget(lBase);
        auto* p = new QFormLayout(PanelBasispreis);
        p->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        EdMGK = NumEdit(PanelBasispreis, 1, 1, 200);
        // The hourly rates range from 0.001 to 300.
        EdStundensatzBeratung = NumEdit(PanelBasispreis, 2, 0.001, 300);
        EdStundensatzWerkstatt = NumEdit(PanelBasispreis, 2, 0.001, 300);
        EdRisikoBeratung = NumEdit(PanelBasispreis, 1);
        EdRisikoWerkstatt = NumEdit(PanelBasispreis, 1);
        EdGewinn = NumEdit(PanelBasispreis, 1);
        p->addRow(u"MGK %"_s, EdMGK);
        p->addRow(u"Stundensatz Beratung"_s, EdStundensatzBeratung);
        p->addRow(u"Stundensatz Werkstatt"_s, EdStundensatzWerkstatt);
        p->addRow(u"Risikozuschlag Beratung %"_s, EdRisikoBeratung);
        p->addRow(u"Risikozuschlag Werkstatt %"_s, EdRisikoWerkstatt);
        p->addRow(u"Gewinn %"_s, EdGewinn);
        l->addRow(PanelBasispreis);
    }

    // Swiss base data.
    auto* lBaseCh = new QWidget(Pages);
    {
        auto* l = new QFormLayout(lBaseCh);
        l->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        EdChIndex = NumEdit(lBaseCh, 2);
        EdChPSK = NumEdit(lBaseCh, 2);
        EdChBonus = NumEdit(lBaseCh, 1);
        EdChRisiko = NumEdit(lBaseCh, 1);
        EdChKreditkarte = NumEdit(lBaseCh, 1);
        EdChMwSt = NumEdit(lBaseCh, 1);
        EdChZeitSvBeratung = NumEdit(lBaseCh, 0);
        EdChZeitMfBeratung = NumEdit(lBaseCh, 0);
        EdChZeitSvMontage = NumEdit(lBaseCh, 0);
        EdChZeitMfMontage = NumEdit(lBaseCh, 0);
        EdChAufschlag = NumEdit(lBaseCh, 2);
        CbChRundung = new QComboBox(lBaseCh);
        // Same index mapping as CbRundung; only the first item's text differs.
        CbChRundung->addItems({u"Nicht runden"_s, NumberFormat::Display().Format(0.10, 2), NumberFormat::Display().Format(0.50, 2), NumberFormat::Display().Format(1.00, 2)});
        l->addRow(u"Index"_s, EdChIndex);
        l->addRow(u"PSK (CHF/h)"_s, EdChPSK);
        l->addRow(u"Bonus %"_s, EdChBonus);
        l->addRow(u"Risikozuschlag %"_s, EdChRisiko);
        l->addRow(u"Kreditkartenkommission %"_s, EdChKreditkarte);
        l->addRow(u"MwSt %"_s, EdChMwSt);
        l->addRow(u"Zeit Beratung Einstärken (min)"_s, EdChZeitSvBeratung);
        l->addRow(u"Zeit Beratung Mehrstärken (min)"_s, EdChZeitMfBeratung);
        l->addRow(u"Zeit Montage Einstärken (min)"_s, EdChZeitSvMontage);
        l->addRow(u"Zeit Montage Mehrstärken (min)"_s, EdChZeitMfMontage);
        l->addRow(u"Aufschlag (CHF)"_s, EdChAufschlag);
        l->addRow(u"Rundung"_s, CbChRundung);
    }

    // Work values.
    auto* lWork = new QWidget(Pages);
    // Kept beyond the block so that the end of the constructor can lower its minimum width on a
    // narrow screen.
    QScrollArea* lWorkScroll = nullptr;
    {
        auto* l = new QVBoxLayout(lWork);
        l->addWidget(new QLabel(u"Bitte geben Sie zu allen Positionen Ihre Zeiten in Minuten ein"_s, lWork));
        auto* lScroll = new QScrollArea(lWork);
        lScroll->setWidgetResizable(true);
        auto* lBox = new QWidget(lScroll);
        // The column titles scroll with the rows they stand over.
        auto* g = new QVBoxLayout(lBox);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::NewTitleRow(lBox));
        auto* lRows = new QWidget(lBox);
        auto* lRowsLayout = new QVBoxLayout(lRows);
        lRowsLayout->setContentsMargins(0, 0, 0, 0);
        lRowsLayout->setSpacing(0);
        g->addWidget(lRows);
        g->addStretch(1);
        // One row per AwDataCount position, each bound to the working copy's HkkbSimple, so
        // LoadData, SaveData and CalcKosten act on the copy rather than on the caller's model.
        for (int i = 0; i < Tvyn6DataHkkbSimple::AwDataCount; ++i) {
            auto* lRow = new TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe(lRows);
            lRow->setObjectName(u"FrameBasispreisStamdatenAwWertEingabe"_s + QString::number(i));
            lRow->SetVyn6DataHkkbSimple(&fVyn6FormelSimple->HkkbSimple());
            lRow->SetPosIndex(i);
            lRow->EdAwOwnValue->SetValue(0);
            // Maximum first: the own value ranges from 1 to 1000.
            lRow->EdAwOwnValue->SetMinMaxValue(1000, 1);
            lRowsLayout->addWidget(lRow);
            // This list feeds BasispreisChanged, loading, saving, the first focus on the work step
            // and the Enter handling on its last row.
            lFrameBasispreisStamdatenAwWertEingabeArray.append(lRow);
        }
        lScroll->setWidget(lBox);
        l->addWidget(lScroll, 1);
        // A scroll area asks for a bounded width of its own; the step asks
        // for its rows' whole width, so that every column shows without a
        // sideways scroll.
        lScroll->setMinimumWidth(lBox->sizeHint().width() + 2 * lScroll->frameWidth()
                                 + lScroll->verticalScrollBar()->sizeHint().width());
        // E.g. rows 700 wide, a frame of 1 and a scroll bar 15 wide give a minimum of 717; the end
        // of the constructor may lower it.
        lWorkScroll = lScroll;
    }

    // Coating groups: check boxes whose clicks show or hide the group's edits.
    auto* lCoatings = BuildGroupPage(CoatingRows, WizardCoatingGroups(fNames), true, true);
    auto* lLenses = new QWidget(Pages);
    {
        auto* l = new QVBoxLayout(lLenses);
        // The three lens panels share one page and SetWizardHerstellerTyp shows only the one for
        // the manufacturer type. Wolkrath check boxes leave their edits shown, and Sorbel rows
        // have a title label instead of a check box.
        PanelStandard = BuildGroupPage(StandardRows, WizardStandardLensGroups(), true, true);
        PanelWolkrath = BuildGroupPage(WolkrathRows, WizardWolkrathLensGroups(fNames, true), true, false);
        PanelSorbel = BuildGroupPage(SorbelRows, WizardSorbelLensGroups(), false, false);
        LabSorbelKeineGruppen = new QLabel(PanelSorbel);
        LabSorbelKeineGruppen->setObjectName(u"LabSorbelKeineGruppen"_s);
        LabSorbelKeineGruppen->setWordWrap(true);
        // The cast holds because BuildGroupPage installs a QGridLayout. With n groups the grid has
        // titles in row 0, groups in 1 to n and the stretch in n+1, so the notice takes row n+2
        // across all three columns.
        static_cast<QGridLayout*>(PanelSorbel->layout())
            ->addWidget(LabSorbelKeineGruppen, int(SorbelRows.size()) + 2, 0, 1, 3);
        for (QWidget* w : {PanelStandard, PanelWolkrath, PanelSorbel}) {
            // BuildGroupPage made each panel a child of Pages without adding it to the stack;
            // reparenting moves it onto the lens page.
            w->setParent(lLenses);
            l->addWidget(w);
        }
    }
    // Standard rows from index 6 on start unticked; SetEcoVormarkieren later sets the same rows.
    // setChecked emits no clicked, so these rows' edits stay visible.
    for (int i = 6; i < StandardRows.size(); ++i)
        StandardRows[i].Check->setChecked(false);
    // Names for tests and scripts: "lensGroup3MultiplierEdit" (counted from 1).
    for (const auto& [lRows, lPrefix] : std::initializer_list<std::pair<const QList<GroupRow>*, QString>>{
             {&CoatingRows, u"coatingGroup"_s},
             {&StandardRows, u"lensGroup"_s},
             {&WolkrathRows, u"wolkrathLensGroup"_s},
             {&SorbelRows, u"sorbelLensGroup"_s}})
        for (int i = 0; i < lRows->size(); ++i) {
            const GroupRow& r = lRows->at(i);
            // Counted from 1: the third standard row gets lensGroup3Check,
            // lensGroup3MultiplierEdit and lensGroup3ConstantEdit.
            const QString lName = lPrefix + QString::number(i + 1);
            // Sorbel rows carry a title label and no check box.
            if (r.Check != nullptr)
                r.Check->setObjectName(lName + u"Check"_s);
            r.Multiplikator->setObjectName(lName + u"MultiplierEdit"_s);
            r.Konstante->setObjectName(lName + u"ConstantEdit"_s);
        }

    auto* lSummary = new QWidget(Pages);
    {
        auto* l = new QVBoxLayout(lSummary);
        auto* t = new QLabel(
            u"Es wurden alle Daten eingegeben. Drücken Sie nun \"speichern\", um die Daten zu übernehmen."_s, lSummary);
        t->setWordWrap(true);
        l->addWidget(t);
        l->addStretch(1);
    }

    // ShowPage indexes this list with int(WizardPage), so the n-th widget must be the page of enum
    // value n: Templates, Basispreisvorgaben, BasispreisvorgabenCh, BasispreisArbeitswerte,
    // GruppenauswahlBeschichtungen, GruppenauswahlGlaeser, Zusammenfassung. Finished has no page.
    fPageWidgets = {lTemplates, lBase, lBaseCh, lWork, lCoatings, lLenses, lSummary};
    for (QWidget* w : fPageWidgets)
        Pages->addWidget(w);

    auto* lButtons = new QHBoxLayout;
    BtnAbbrechen = new QPushButton(u"Abbrechen"_s, this);
    BtnZurueck = new QPushButton(u"zurück"_s, this);
    BtnWeiter = new QPushButton(kWeiter, this);
    // Enter is the form's own (keyPressEvent), no button's.
    for (QPushButton* b : {BtnAbbrechen, BtnZurueck, BtnWeiter})
        b->setAutoDefault(false);
    lButtons->addWidget(BtnAbbrechen);
    lButtons->addStretch(1);
    lButtons->addWidget(BtnZurueck);
    lButtons->addWidget(BtnWeiter);
    lMain->addLayout(lButtons);
    // Rejecting makes Exec_FormWizzard return false, and the caller's model keeps its values.
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnZurueck, &QPushButton::clicked, this, [this] { VorherigeSeite(); });
    connect(BtnWeiter, &QPushButton::clicked, this, [this] { NaechsteSeite(); });

    // Only the non-Swiss base edits drive the row costs; each text change makes every work-value
    // row recompute.
    for (TNumEdit* e : {EdBonus, EdMwSt, EdMGK, EdStundensatzBeratung, EdStundensatzWerkstatt, EdRisikoBeratung,
                        EdRisikoWerkstatt, EdGewinn})
        connect(e, &QLineEdit::textChanged, this, [this] { BasispreisChanged(); });

    // Names for tests and scripts.
    for (const auto& [lWidget, lName] : std::initializer_list<std::pair<QWidget*, const char16_t*>>{
             {Pages, u"Pages"},
             {EdBonus, u"EdBonus"},
             {EdMwSt, u"EdMwSt"},
             {CbRundung, u"CbRundung"},
             {PanelBasispreis, u"PanelBasispreis"},
             {EdMGK, u"EdMGK"},
             {EdStundensatzBeratung, u"EdStundensatzBeratung"},
             {EdStundensatzWerkstatt, u"EdStundensatzWerkstatt"},
             {EdRisikoBeratung, u"EdRisikoBeratung"},
             {EdRisikoWerkstatt, u"EdRisikoWerkstatt"},
             {EdGewinn, u"EdGewinn"},
             {EdChIndex, u"EdChIndex"},
             {EdChPSK, u"EdChPSK"},
             {EdChBonus, u"EdChBonus"},
             {EdChRisiko, u"EdChRisiko"},
             {EdChKreditkarte, u"EdChKreditkarte"},
             {EdChMwSt, u"EdChMwSt"},
             {EdChZeitSvBeratung, u"EdChZeitSvBeratung"},
             {EdChZeitMfBeratung, u"EdChZeitMfBeratung"},
             {EdChZeitSvMontage, u"EdChZeitSvMontage"},
             {EdChZeitMfMontage, u"EdChZeitMfMontage"},
             {EdChAufschlag, u"EdChAufschlag"},
             {CbChRundung, u"CbChRundung"},
             {PanelStandard, u"PanelStandard"},
             {PanelWolkrath, u"PanelWolkrath"},
             {PanelSorbel, u"PanelSorbel"},
             {BtnAbbrechen, u"BtnAbbrechen"},
             {BtnZurueck, u"BtnZurueck"},
             {BtnWeiter, u"BtnWeiter"},
             {LabTitel, u"LabTitel"},
         })
        lWidget->setObjectName(QString::fromUtf16(lName));
    // The state in which the width below is measured: standard lens panel, Sorbel notice,
    // base-data step. Exec_FormWizzard sets the real type and AfterSetdata the real first step.
    SetWizardHerstellerTyp(whtStandard);
    ShowSorbelGroups();
    ShowPage(WizardPage::Basispreisvorgaben);

    // One width for every step: the widest step's natural width, within the
    // screen; the window does not change its size from step to step. On a
    // screen too narrow for it the work values scroll sideways.
    const int lNatural = std::max(sizeHint().width(), 640);
    int lWidth = lNatural;
    if (const QScreen* lScreen = screen())
        lWidth = std::min(lWidth, lScreen->availableGeometry().width() - 40);
    if (lWidth < lNatural)
        lWorkScroll->setMinimumWidth(std::max(0, lWorkScroll->minimumWidth() - (lNatural - lWidth)));
    // A fixed width also sets the maximum, so the user cannot widen the dialog either.
    setFixedWidth(lWidth);
}

void TFormWizzard::SetSorbelGroups(const SorbelGroupTableRead& aValue)
{
    // Stored by value, then the Sorbel panel is redrawn for it.
    fSorbelGroups = aValue;
    ShowSorbelGroups();
}

void TFormWizzard::ShowSorbelGroups()
{
    // A table with entries counts as known, whatever Error says.
    const bool lKnown = !fSorbelGroups.Table.IsEmpty();
    QLayout* lLayout = PanelSorbel->layout();
    for (int i = 0; i < lLayout->count(); ++i)
        if (QWidget* w = lLayout->itemAt(i)->widget())
            w->setVisible(lKnown != (w == LabSorbelKeineGruppen));
    QString lText = u"Es sind keine Glasgruppen bekannt."_s;
    if (!fSorbelGroups.Error.isEmpty())
        lText += u"\r\n"_s + fSorbelGroups.Error;
    lText += u"\r\nDer Assistent legt keine Glasformeln an; die Gläser behalten ihre bisherigen Formeln."_s;
    // While groups are known the notice is emptied as well as hidden.
    LabSorbelKeineGruppen->setText(lKnown ? QString() : lText);
}

void TFormWizzard::BasispreisChanged()
{
    // The rows' costs follow the working copy's settings, which take the
    // edited values when the wizard saves.
    for (auto* lRow : lFrameBasispreisStamdatenAwWertEingabeArray)
        lRow->CalcKosten();
}

// Defined here, where TVyn6FormelSimple is complete, because the header only declares it and
// std::unique_ptr needs the full type to delete it.
TFormWizzard::~TFormWizzard() = default;

// Appends one GroupRow per definition to aRows in the definitions' order, which Choices keeps for
// the save functions. Row 0 holds the column titles and definition i goes to row i+1.
QWidget* TFormWizzard::BuildGroupPage(QList<GroupRow>& aRows, const QList<WizardGroupDef>& aDefs, bool aCheckBoxes,
                                     bool aEditsFollowCheck)
{
    auto* lPage = new QWidget(Pages);
    auto* g = new QGridLayout(lPage);
    g->addWidget(new QLabel(u"Multiplikator"_s, lPage), 0, 1);
    g->addWidget(new QLabel(u"Konstante"_s, lPage), 0, 2);
    for (int i = 0; i < aDefs.size(); ++i) {
        GroupRow r;
        QWidget* lFirst = nullptr;
        if (aCheckBoxes) {
            r.Check = new QCheckBox(aDefs[i].Caption, lPage);
            r.Check->setChecked(aDefs[i].DefaultChecked);
            lFirst = r.Check;
        } else {
            r.Title = new QLabel(aDefs[i].Caption, lPage);
            lFirst = r.Title;
        }
        r.Multiplikator = NumEdit(lPage, 2);
        r.Konstante = NumEdit(lPage, 2);
        g->addWidget(lFirst, i + 1, 0);
        g->addWidget(r.Multiplikator, i + 1, 1);
        g->addWidget(r.Konstante, i + 1, 2);
        // An invisible definition hides its check box or title and both edits, but the row still
        // takes part in Choices.
        if (!aDefs[i].Visible)
            for (QWidget* w : {lFirst, static_cast<QWidget*>(r.Multiplikator), static_cast<QWidget*>(r.Konstante)})
                w->setVisible(false);
        if (r.Check != nullptr && aEditsFollowCheck) {
            QCheckBox* c = r.Check;
            TNumEdit* m = r.Multiplikator;
            TNumEdit* k = r.Konstante;
            // A click shows or hides the group's edits.
            connect(c, &QCheckBox::clicked, lPage, [m, k](bool aOn) {
                m->setVisible(aOn);
                k->setVisible(aOn);
            });
        }
        aRows.append(r);
    }
    // The stretch row after the last group pushes the rows to the top.
    g->setRowStretch(int(aDefs.size()) + 1, 1);
    return lPage;
}

void TFormWizzard::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    FVyn6Data = aValue;
    // The working copy gets the same data object.
    fVyn6FormelSimple->SetVyn6Dataobject(aValue);
}

void TFormWizzard::SetWizardHerstellerTyp(TWizardHerstellerTyp aValue)
{
    FWizardHerstellerTyp = aValue;
    PanelStandard->setVisible(aValue == whtStandard);
    PanelWolkrath->setVisible(aValue == whtWolkrath || aValue == whtWolkrathAT);
    PanelSorbel->setVisible(aValue == whtSorbel);
    // Needs at least 14 Wolkrath rows; index 13 shows only for whtWolkrathAT, overriding the
    // visibility BuildGroupPage gave it.
    const GroupRow& lStock = WolkrathRows[13];
    for (QWidget* w : {static_cast<QWidget*>(lStock.Check), static_cast<QWidget*>(lStock.Multiplikator),
                       static_cast<QWidget*>(lStock.Konstante)})
        w->setVisible(aValue == whtWolkrathAT);
}

void TFormWizzard::SetHkkbAusblenden(bool aValue)
{
    FHkkbAusblenden = aValue;
    // With the cost panel hidden, keyPressEvent treats EdMwSt as the step's last field.
    LabBasispreisEinleitung->setVisible(!aValue);
    PanelBasispreis->setVisible(!aValue);
}

void TFormWizzard::SetEcoVormarkieren(bool aValue)
{
    // Every standard row was built with a check box, so Check is set for each of them.
    for (int i = 6; i < StandardRows.size(); ++i)
        StandardRows[i].Check->setChecked(aValue);
}

WizardFlowState TFormWizzard::FlowState() const
{
    WizardFlowState s;
    // A null list and an empty list both mean no presets.
    s.HasPresets = FFormelvorgabenList != nullptr && !FFormelvorgabenList->empty();
    // Item 0 is the wizard itself, so any higher index is a preset.
    s.PresetChosen = RgFormelvorgaben->currentIndex() > 0;
    // Read from the working copy, so it matches the caller's model only after Exec_FormWizzard has
    // assigned it.
    s.Swiss = fVyn6FormelSimple->LandCh();
    s.HkkbAusblenden = FHkkbAusblenden;
    return s;
}

void TFormWizzard::AfterSetdata()
{
    LoadDataFromVyn6FormelSimple();
    // Called after the setters: FlowState reads the presets list, the hide flag and the copy's
    // country, so an earlier call would choose the first step from defaults.
    ShowPage(FirstWizardPage(FlowState()));
}

void TFormWizzard::LoadDataFromVyn6FormelSimple()
{
    const TVyn6FormelSimple& m = *fVyn6FormelSimple;
    // Only the country's own step is filled; the other step's edits keep the 0 NumEdit gave them,
    // and the work-value rows load only outside Switzerland.
    if (m.LandCh()) {
        const SwissCalcValues& w = m.FormelSimpleBasisdatenCH()->Werte();
        EdChBonus->SetValue(w.Bonus);
        EdChIndex->SetValue(w.CalcIndexGlas);
        EdChRisiko->SetValue(w.Risikozuschlag);
        EdChKreditkarte->SetValue(w.Kreditkartenkommission);
        EdChMwSt->SetValue(w.MwStSatz);
        EdChZeitSvBeratung->SetValue(w.ZeitaufwandSvBeratung);
        EdChZeitMfBeratung->SetValue(w.ZeitaufwandMFBeratung);
        EdChZeitSvMontage->SetValue(w.ZeitaufwandSvMontage);
        EdChZeitMfMontage->SetValue(w.ZeitaufwandMFMontage);
        EdChPSK->SetValue(w.PSK);
        EdChAufschlag->SetValue(w.Aufschlag);
        CbChRundung->setCurrentIndex(RundungIndex(w.Rundung));
    } else {
        const Tvyn6DataHkkbSimple& h = m.HkkbSimple();
        EdBonus->SetValue(h.Bonus());
        EdStundensatzBeratung->SetValue(h.StundenSatzBeratung());
        EdStundensatzWerkstatt->SetValue(h.StundenSatzWerkstatt());
        EdRisikoBeratung->SetValue(h.RisikoBeratung());
        EdRisikoWerkstatt->SetValue(h.RisikoWerkstatt());
        EdMGK->SetValue(h.MaterialGemeinkosten());
        EdMwSt->SetValue(h.MwStSatz());
        EdGewinn->SetValue(h.Gewinn());
        CbRundung->setCurrentIndex(RundungIndex(h.Rundung()));
        for (auto* lRow : lFrameBasispreisStamdatenAwWertEingabeArray)
            lRow->LoadData();
    }
}

void TFormWizzard::SaveDataToVyn6FormelSimple()
{
    TVyn6FormelSimple& m = *fVyn6FormelSimple;
    if (m.LandCh()) {
        SwissCalcValues& w = m.FormelSimpleBasisdatenCH()->Werte();
        w.Bonus = EdChBonus->value();
        w.CalcIndexGlas = EdChIndex->value();
        // One index edit sets both CalcIndexGlas and CalcIndexZuschlag; loading reads back only
        // CalcIndexGlas.
        w.CalcIndexZuschlag = EdChIndex->value();
        w.Risikozuschlag = EdChRisiko->value();
        w.Kreditkartenkommission = EdChKreditkarte->value();
        w.MwStSatz = EdChMwSt->value();
        w.ZeitaufwandSvBeratung = EdChZeitSvBeratung->value();
        w.ZeitaufwandMFBeratung = EdChZeitMfBeratung->value();
        w.ZeitaufwandSvMontage = EdChZeitSvMontage->value();
        w.ZeitaufwandMFMontage = EdChZeitMfMontage->value();
        w.PSK = EdChPSK->value();
        w.Aufschlag = EdChAufschlag->value();
        w.Rundung = RundungFromIndex(CbChRundung->currentIndex());
    } else {
        Tvyn6DataHkkbSimple& h = m.HkkbSimple();
        h.SetBonus(EdBonus->value());
        h.SetRundung(RundungFromIndex(CbRundung->currentIndex()));
        h.SetStundenSatzBeratung(EdStundensatzBeratung->value());
        h.SetStundenSatzWerkstatt(EdStundensatzWerkstatt->value());
        h.SetRisikoBeratung(EdRisikoBeratung->value());
        h.SetRisikoWerkstatt(EdRisikoWerkstatt->value());
        h.SetMaterialGemeinkosten(EdMGK->value());
        h.SetMwStSatz(EdMwSt->value());
        h.SetGewinn(EdGewinn->value());
        // Each row writes its own value into HkkbSimple, then recomputes its cost with the base
        // data just saved.
        for (auto* lRow : lFrameBasispreisStamdatenAwWertEingabeArray) {
            lRow->SaveData();
            lRow->CalcKosten();
        }
    }
}

QList<WizardGroupChoice> TFormWizzard::Choices(const QList<GroupRow>& aRows) const
{
    QList<WizardGroupChoice> lChoices;
    for (const GroupRow& r : aRows)
        lChoices.append({r.Check == nullptr || r.Check->isChecked(), r.Multiplikator->value(), r.Konstante->value()});
    return lChoices;
}

QList<WizardGroupOutcome> TFormWizzard::SaveAll()
{
    const int lItem = RgFormelvorgaben->currentIndex();
    if (lItem > 0) {
        // A preset replaces the control values entirely: lItem 1 to 6 picks it, nothing from the
        // other steps is saved and no outcomes are reported.
        LoadWizardPreset(*fVyn6FormelSimple, FFormelvorgabenList, lItem);
        return {};
    }
    SaveDataToVyn6FormelSimple();
    QList<WizardGroupOutcome> lOutcomes =
        SaveGruppenauswahlBEschichtungToFormel(*fVyn6FormelSimple, Choices(CoatingRows), fNames);
    switch (FWizardHerstellerTyp) {
    case whtStandard:
        lOutcomes += SaveGruppenauswahlGlasStandardToFormel(*fVyn6FormelSimple, Choices(StandardRows),
                                                            FStandardGlasIsEco);
        break;
    case whtWolkrath:
    case whtWolkrathAT:
        lOutcomes += SaveGruppenauswahlGlasWolkrathToFormel(*fVyn6FormelSimple, Choices(WolkrathRows),
                                                            FWizardHerstellerTyp == whtWolkrathAT, fNames);
        break;
    case whtSorbel:
        lOutcomes += SaveGruppenauswahlGlasSorbelToFormel(*fVyn6FormelSimple, Choices(SorbelRows),
                                                          fSorbelGroups.Table);
        break;
    }
    return lOutcomes;
}

void TFormWizzard::NaechsteSeite()
{
    const WizardPage lNext = NextWizardPage(fPage, FlowState());
    if (lNext != WizardPage::Finished) {
        ShowPage(lNext);
        return;
    }
    // SaveAll has already written the working copy; answering No leaves the dialog on the summary
    // step, and the caller's model stays unchanged until a later save is accepted.
    const QStringList lEmpty = GroupsWithoutPrice(SaveAll());
    if (!lEmpty.isEmpty()) {
        const QString lQuestion =
            u"Diese Gruppen haben keinen Preis (Multiplikator und Konstante 0,00), alle ihre Gläser oder "
            u"Beschichtungen würden 0,00 kosten:\r\n\r\n"_s
            + lEmpty.join(u"\r\n"_s) + u"\r\n\r\nTrotzdem speichern?"_s;
        if (YesNoMessageBox(this, lQuestion) != kvMrYes)
            return;
    }
    accept();
}

void TFormWizzard::VorherigeSeite()
{
    ShowPage(PreviousWizardPage(fPage, FlowState()));
}

void TFormWizzard::ShowPage(WizardPage aPage)
{
    // Finished has no page widget, so it is ignored here; NaechsteSeite handles it by saving.
    if (aPage == WizardPage::Finished)
        return;
    fPage = aPage;
    Pages->setCurrentWidget(fPageWidgets[int(aPage)]);
    BtnWeiter->setText(aPage == WizardPage::Zusammenfassung ? kSpeichern : kWeiter);
    switch (aPage) {
    case WizardPage::Templates: RgFormelvorgaben->setFocus(); break;
    case WizardPage::Basispreisvorgaben: EdBonus->setFocus(); break;
    case WizardPage::BasispreisvorgabenCh: EdChBonus->setFocus(); break;
    case WizardPage::BasispreisArbeitswerte:
        if (!lFrameBasispreisStamdatenAwWertEingabeArray.isEmpty())
            lFrameBasispreisStamdatenAwWertEingabeArray.first()->EdAwOwnValue->setFocus();
        break;
    // On the group and summary steps focus goes to weiter, so Enter advances (see keyPressEvent).
    default: BtnWeiter->setFocus(); break;
    }
    SetTitel();
}

void TFormWizzard::SetTitel()
{
    LabTitel->setText(PageTitle(fPage));
    // The steps of this run, the current one in bold.
    const WizardFlowState lState = FlowState();
    QList<WizardPage> lSteps;
    // Walks the flow from its first step; a step met twice ends the walk, so a cycle in
    // NextWizardPage cannot loop here.
    for (WizardPage p = FirstWizardPage(lState); p != WizardPage::Finished; p = NextWizardPage(p, lState)) {
        if (lSteps.contains(p))
            break;
        lSteps.append(p);
    }
    if (!lSteps.contains(fPage))
        lSteps.prepend(fPage);
    QStringList lLines;
    for (WizardPage p : lSteps) {
        // Escaped because LabSchritte renders rich text.
        const QString lTitle = PageTitle(p).toHtmlEscaped();
        lLines.append(p == fPage ? u"<b>"_s + lTitle + u"</b>"_s : lTitle);
    }
    LabSchritte->setText(lLines.join(u"<br>"_s));
}

void TFormWizzard::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() != Qt::Key_Return && aEvent->key() != Qt::Key_Enter) {
        TFormFormeltoolBase::keyPressEvent(aEvent);
        return;
    }
    QWidget* lFocus = focusWidget();
    const bool lLastWorkValue = !lFrameBasispreisStamdatenAwWertEingabeArray.isEmpty()
                                && lFocus == lFrameBasispreisStamdatenAwWertEingabeArray.last()->EdAwOwnValue;
    // The last numeric field of the base step: EdMwSt when the cost panel is hidden, otherwise
    // EdRisikoWerkstatt; EdChRisiko on the Swiss step.
    const bool lLastRisk = lFocus == (FHkkbAusblenden ? static_cast<QWidget*>(EdMwSt)
                                                      : static_cast<QWidget*>(EdRisikoWerkstatt))
                           || lFocus == EdChRisiko;
    // Any other focus moves on like Tab, backwards with Shift.
    if (lFocus == BtnWeiter || lFocus == RgFormelvorgaben || lLastWorkValue || lLastRisk)
        NaechsteSeite();
    else if (lFocus == BtnZurueck)
        VorherigeSeite();
    else if (lFocus == BtnAbbrechen)
        reject();
    else
        focusNextPrevChild(!(aEvent->modifiers() & Qt::ShiftModifier));
}

bool Exec_FormWizzard(TVyn6FormelSimple& aModel, Tvyn6Dataobject* aData, TFrameFormeltoolMain* aMain,
                      bool aStandardGlasIsEco, bool aEcoNichtVormarkieren, TWizardHerstellerTyp aTyp,
                      const std::vector<QByteArray>* aPresets, bool aHkkbAusblenden,
                      const SorbelGroupTableRead* aSorbelGroups)
{
    // Without a data object no dialog is shown and the model stays as it is.
    if (aData == nullptr)
        return false;
    TFormWizzard lForm;
    lForm.SetVyn6Data(aData);
    // The dialog works on this copy; aModel is written only on acceptance.
    lForm.Vyn6FormelSimple()->Assign(aModel);
    lForm.SetFrameFormeltoolMain(aMain);
    lForm.SetStandardGlasIsEco(aStandardGlasIsEco);
    lForm.SetWizardHerstellerTyp(aTyp);
    // The presets vector is held by pointer; the dialog ends before this function returns.
    lForm.SetFormelvorgabenList(aPresets);
    lForm.SetHkkbAusblenden(aHkkbAusblenden);
    if (aSorbelGroups != nullptr)
        lForm.SetSorbelGroups(*aSorbelGroups);
    lForm.SetEcoVormarkieren(!aEcoNichtVormarkieren);
    // Last, because it reads what the setters above stored.
    lForm.AfterSetdata();
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    aModel.Assign(*lForm.Vyn6FormelSimple());
    return true;
}
