/*
 * Builds the non-Swiss cost-based settings page: a grid of base edits, a rounding box with a live
 * rounding test, and a scrolling list of one row frame per work position under a shared title row.
 * The page reaches the model only through Vyn6FormelSimple, which throws until SetVyn6FormelSimple
 * has given it one, so a model must be set before LoadData. User edits go through EdChange or
 * FormelAwWerteingabeChange, which save the whole page into the model and then report
 * OnFormelChange. isloading turns both saving and reporting into no-ops. The controls collected in
 * fHkkbControls are hidden or shown together.
 */
#include "calculation/formula_tool/base_price_master_data.h"
#include "base/number_format.h"

#include "base/controls/num_edit.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "calculation/formula_tool/aw_value_row.h"
#include "calculation/formula_tool/help_dialogs.h"
#include "pricing/formel_simple.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

// RbRundung000 has no entry here. It is the fallback when no listed button is checked, and
// SetRundung checks it for any type not in this table.
const TFramevyn6FormelToolBasispreisStamdaten::RoundingButton TFramevyn6FormelToolBasispreisStamdaten::kRoundingButtons[] = {
    {&TFramevyn6FormelToolBasispreisStamdaten::RbRundung1000, fru1000},
    {&TFramevyn6FormelToolBasispreisStamdaten::RbRundung500, fru500},
    {&TFramevyn6FormelToolBasispreisStamdaten::RbRundung200, fru200},
    {&TFramevyn6FormelToolBasispreisStamdaten::RbRundung100, fru100},
    {&TFramevyn6FormelToolBasispreisStamdaten::RbRundung050, fru050},
    {&TFramevyn6FormelToolBasispreisStamdaten::RbRundung010, fru010},
    {&TFramevyn6FormelToolBasispreisStamdaten::RbRundung005, fru005},
};

TFramevyn6FormelToolBasispreisStamdaten::TFramevyn6FormelToolBasispreisStamdaten(QWidget* aParent)
    : TFrameFormeltoolBase(aParent)
{
    setObjectName(QStringLiteral("Framevyn6FormelToolBasispreisStamdaten"));
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(4, 4, 4, 4);

    PanelBasiswerte = new QFrame(this);
    PanelBasiswerte->setObjectName(QStringLiteral("PanelBasiswerte"));
    PanelBasiswerte->setAutoFillBackground(true);
    auto* lTop = new QHBoxLayout(PanelBasiswerte);
    auto* lGrid = new QGridLayout;
    int lRow = 0;
    // All base edits share one range and one width; only the number of decimals differs per field.
    auto lEdit = [&](const char* aName, int aDecimals) {
        auto* lResult = new TNumEdit(PanelBasiswerte);
        lResult->setObjectName(QString::fromLatin1(aName));
        lResult->SetDecimals(aDecimals);
        lResult->SetMinMaxValue(99999, 0);
        lResult->setFixedWidth(70);
        return lResult;
    };
    auto lLabel = [&](const QString& aText) { return new QLabel(aText, PanelBasiswerte); };
    // One line: caption, edit(s), unit; the hidden ones are noted.
    auto lLine = [&](const QString& aCaption, TNumEdit* aFirst, TNumEdit* aSecond, const QString& aUnit,
                     bool aHkkb) {
        QLabel* lCaption = lLabel(aCaption);
        QLabel* lUnit = lLabel(aUnit);
        lGrid->addWidget(lCaption, lRow, 0);
        lGrid->addWidget(aFirst, lRow, 1);
        // Only the hourly rate and risk lines have a second edit, placed in the Werkstatt column.
        if (aSecond != nullptr)
            lGrid->addWidget(aSecond, lRow, 2);
        lGrid->addWidget(lUnit, lRow, 3);
        ++lRow;
        // A nullptr second edit is collected too; such entries are removed after the last line.
        if (aHkkb)
            fHkkbControls << lCaption << lUnit << aFirst << aSecond;
    };
    EdMgk = lEdit("EdMgk", 1);
    EdStundensatzBeratung = lEdit("EdStundensatzBeratung", 2);
    EdStundensatzWerkstatt = lEdit("EdStundensatzWerkstatt", 2);
    EdRisikozuschlagBeratung = lEdit("EdRisikozuschlagBeratung", 1);
    EdRisikozuschlagWerkstatt = lEdit("EdRisikozuschlagWerkstatt", 1);
    EdMwStSatz = lEdit("EdMwStSatz", 1);
    EdGewinn = lEdit("EdGewinn", 1);
    EdBonus = lEdit("EdBonus", 1);
    lLine(QStringLiteral("Materialgemeinkosten"), EdMgk, nullptr, QStringLiteral("%"), true);
    // These are the column headers for the two-edit lines, and they belong to the hidden set as
    // well.
    QLabel* lBeratung = lLabel(QStringLiteral("Beratung"));
    QLabel* lWerkstatt = lLabel(QStringLiteral("Werkstatt"));
    lGrid->addWidget(lBeratung, lRow, 1);
    lGrid->addWidget(lWerkstatt, lRow, 2);
    fHkkbControls << lBeratung << lWerkstatt;
    ++lRow;
    lLine(QStringLiteral("Stundensatz"), EdStundensatzBeratung, EdStundensatzWerkstatt, QStringLiteral("EUR"), true);
    lLine(QStringLiteral("Risikozuschlag"), EdRisikozuschlagBeratung, EdRisikozuschlagWerkstatt, QStringLiteral("%"),
          true);
    lLine(QStringLiteral("Gewinn"), EdGewinn, nullptr, QStringLiteral("%"), true);
    // MwSt-Satz and Bonus pass false, so they stay visible when the HKKB fields are hidden.
    lLine(QStringLiteral("MwSt-Satz"), EdMwStSatz, nullptr, QStringLiteral("%"), false);
    lLine(QStringLiteral("Bonus"), EdBonus, nullptr, QStringLiteral("%"), false);
    // This drops the nullptr entries added by single-edit lines, so SetHkkbAusblenden only ever
    // touches real widgets.
    fHkkbControls.removeAll(nullptr);
    // The rows keep their height beside the taller rounding box: the column
    // titles stay right above their fields.
    lGrid->setRowStretch(lRow, 1);
    lTop->addLayout(lGrid);

    PanelRundung = new QGroupBox(QStringLiteral("Rundung"), PanelBasiswerte);
    PanelRundung->setObjectName(QStringLiteral("PanelRundung"));
    auto* lRounding = new QGridLayout(PanelRundung);
    auto lRb = [&](const char* aName, const QString& aCaption, int aRowIndex) {
        auto* lButton = new QRadioButton(aCaption, PanelRundung);
        lButton->setObjectName(QString::fromLatin1(aName));
        lRounding->addWidget(lButton, aRowIndex, 0);
        // clicked fires only on user action, not on setChecked, so SetRundung during loading
        // triggers no save. After saving, the test result is refreshed with the new rounding.
        connect(lButton, &QRadioButton::clicked, this, [this] {
            EdChange();
            Rundungstest();
        });
        return lButton;
    };
    RbRundung000 = lRb("RbRundung000", NumberFormat::Display().Format(0.01, 2), 0);
    RbRundung005 = lRb("RbRundung005", QStringLiteral("0,05"), 1);
    RbRundung010 = lRb("RbRundung010", NumberFormat::Display().Format(0.10, 2), 2);
    RbRundung050 = lRb("RbRundung050", NumberFormat::Display().Format(0.50, 2), 3);
    RbRundung100 = lRb("RbRundung100", NumberFormat::Display().Format(1.00, 2), 4);
    RbRundung200 = lRb("RbRundung200", QStringLiteral("2,00"), 5);
    RbRundung500 = lRb("RbRundung500", QStringLiteral("5,00"), 6);
    RbRundung1000 = lRb("RbRundung1000", QStringLiteral("10,00"), 7);
    RbRundung000->setChecked(true);
    // This button stays hidden until SetRundung receives fru005.
    RbRundung005->hide();
    auto lRoundingEdit = [&](const char* aName, const QString& aCaption, int aRowIndex) {
        auto* lResult = new TNumEdit(PanelRundung);
        lResult->setObjectName(QString::fromLatin1(aName));
        lResult->SetDecimals(2);
        // Unlike the base edits, these accept values down to -99999, so negative surcharges and
        // test prices can be entered.
        lResult->SetMinMaxValue(99999, -99999);
        lResult->setFixedWidth(70);
        lRounding->addWidget(new QLabel(aCaption, PanelRundung), aRowIndex, 1);
        lRounding->addWidget(lResult, aRowIndex, 2);
        return lResult;
    };
    EdAufpreisVorRundung = lRoundingEdit("EdAufpreisVorRundung", QStringLiteral("Aufschlag vor Rundung"), 0);
    EdAufpreisNachRundung = lRoundingEdit("EdAufpreisNachRundung", QStringLiteral("Aufschlag nach Rundung"), 1);
    // Row 2 is left empty to separate the surcharges from the test. The test price is only
    // displayed and never saved.
    EdVKRundungstest = lRoundingEdit("EdVKRundungstest", QStringLiteral("Rundungstest (VK vor Rundung)"), 3);
    lRounding->addWidget(new QLabel(QStringLiteral("VK gerundet"), PanelRundung), 4, 1);
    LabPreisGerundet = new QLabel(PanelRundung);
    LabPreisGerundet->setObjectName(QStringLiteral("LabPreisGerundet"));
    LabPreisGerundet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lRounding->addWidget(LabPreisGerundet, 4, 2);
    lTop->addWidget(PanelRundung);
    lTop->addStretch(1);
    BtnErklaerungZuDenFeldern = new QPushButton(QStringLiteral("Erklärung zu den Feldern"), PanelBasiswerte);
    BtnErklaerungZuDenFeldern->setObjectName(QStringLiteral("BtnErklaerungZuDenFeldern"));
    lTop->addWidget(BtnErklaerungZuDenFeldern, 0, Qt::AlignTop | Qt::AlignRight);
    // The help button is hidden together with the HKKB fields.
    fHkkbControls << BtnErklaerungZuDenFeldern;
    lLayout->addWidget(PanelBasiswerte);

    PanelListTitel = new QFrame(this);
    PanelListTitel->setObjectName(QStringLiteral("PanelListTitel"));
    auto* lTitles = new QHBoxLayout(PanelListTitel);
    lTitles->setContentsMargins(0, 0, 0, 0);
    // The titles come from the row class, so their widths match the columns of the rows below.
    lTitles->addWidget(TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::NewTitleRow(PanelListTitel));
    auto* lMinutes = new QLabel(QStringLiteral("Minuten / Arbeitswerte"), PanelListTitel);
    lTitles->addWidget(lMinutes);
    lTitles->addStretch(1);
    lLayout->addWidget(PanelListTitel);
    fHkkbControls << PanelListTitel;

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    auto* lRows = new QWidget;
    auto* lRowsLayout = new QVBoxLayout(lRows);
    lRowsLayout->setContentsMargins(0, 0, 0, 0);
    lRowsLayout->setSpacing(0);
    // The number of positions from a settings object, as the model knows it.
    const int lCount = Tvyn6DataHkkbSimple::AwDataCount;
    for (int i = 0; i < lCount; ++i) {
        // Rows are bound to their index before any model exists. Their LoadData returns early, so
        // they keep their placeholder texts until SetVyn6FormelSimple binds them.
        auto* lFrame = new TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe(lRows);
        lFrame->setObjectName(QStringLiteral("FrameBasispreisStamdatenAwWertEingabe") + QString::number(i));
        lFrame->SetPosIndex(i);
        // This replaces the row's own handler. An edited minute value now saves the whole page,
        // refreshes every row's cost and is reported as a formula change.
        lFrame->EdAwOwnValue->OnChange = [this](QObject* aSender) { FormelAwWerteingabeChange(aSender); };
        lRowsLayout->addWidget(lFrame);
        lFrameBasispreisStamdatenAwWertEingabeArray.append(lFrame);
    }
    lRowsLayout->addStretch(1);
    ScrollBox->setWidget(lRows);
    lLayout->addWidget(ScrollBox, 1);
    fHkkbControls << ScrollBox;

    // Base edits save and report but do not refresh the rounding test, which reads only the
    // rounding edits and buttons.
    for (TNumEdit* lBase : {EdMgk, EdStundensatzBeratung, EdStundensatzWerkstatt, EdRisikozuschlagBeratung,
                            EdRisikozuschlagWerkstatt, EdMwStSatz, EdGewinn, EdBonus})
        lBase->OnChange = [this](QObject*) { EdChange(); };
    EdAufpreisVorRundung->OnChange = [this](QObject*) { EdAufpreisRundungChange(); };
    EdAufpreisNachRundung->OnChange = [this](QObject*) { EdAufpreisRundungChange(); };
    // The test price only updates the result label; it is not part of the model.
    EdVKRundungstest->OnChange = [this](QObject*) { Rundungstest(); };
    connect(BtnErklaerungZuDenFeldern, &QPushButton::clicked, this, [this] { BtnErklaerungZuDenFeldernClick(); });
}

void TFramevyn6FormelToolBasispreisStamdaten::DoFormelChange()
{
    // Reporting is silent while loading, so LoadData and row binding announce no change.
    if (!isloading && FOnFormelChange)
        FOnFormelChange(this);
}

TVyn6FormelSimple* TFramevyn6FormelToolBasispreisStamdaten::Vyn6FormelSimple() const
{
    // LoadData, RefreshKosten and SaveData (after its loading check) all reach the model here, so
    // each throws this exception when no model is set.
    if (FVyn6FormelSimple == nullptr)
        throw EkvException(
            QStringLiteral("TFramevyn6FormelToolBasispreisStamdaten.GetVyn6FormelSimple -> FVyn6FormelSimple = NIL"));
    return FVyn6FormelSimple;
}

void TFramevyn6FormelToolBasispreisStamdaten::SetVyn6FormelSimple(TVyn6FormelSimple* aValue)
{
    FVyn6FormelSimple = aValue;
    // The rows load their values: nothing is saved meanwhile.
    const bool lLoading = isloading;
    isloading = true;
    for (TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe* lFrame : lFrameBasispreisStamdatenAwWertEingabeArray)
        lFrame->SetVyn6DataHkkbSimple(aValue != nullptr ? &aValue->HkkbSimple() : nullptr);
    isloading = lLoading;
}

Tvyn6FormelRundenTyp TFramevyn6FormelToolBasispreisStamdaten::Rundung() const
{
    // The first checked button wins. Sibling radio buttons are exclusive, so at most one is
    // checked.
    for (const RoundingButton& lButton : kRoundingButtons)
        if ((this->*lButton.Button)->isChecked())
            return lButton.Typ;
    return fru000;
}

void TFramevyn6FormelToolBasispreisStamdaten::SetRundung(Tvyn6FormelRundenTyp aValue)
{
    // Only fru005 shows its button; every other value hides it again.
    RbRundung005->setVisible(aValue == fru005);
    for (const RoundingButton& lButton : kRoundingButtons)
        if (lButton.Typ == aValue) {
            (this->*lButton.Button)->setChecked(true);
            return;
        }
    // Every type without a table entry, fru000 included, lands here.
    RbRundung000->setChecked(true);
}

void TFramevyn6FormelToolBasispreisStamdaten::LoadData()
{
    const Tvyn6DataHkkbSimple& lData = Vyn6FormelSimple()->HkkbSimple();
    // Any change handler fired by the SetValue calls below finds isloading set, so its save and
    // report do nothing.
    isloading = true;
    try {
        EdBonus->SetValue(lData.Bonus());
        SetRundung(lData.Rundung());
        EdAufpreisVorRundung->SetValue(lData.AufschlagVorRundung());
        EdAufpreisNachRundung->SetValue(lData.AufschlagNachRundung());
        EdStundensatzBeratung->SetValue(lData.StundenSatzBeratung());
        EdStundensatzWerkstatt->SetValue(lData.StundenSatzWerkstatt());
        EdRisikozuschlagBeratung->SetValue(lData.RisikoBeratung());
        EdRisikozuschlagWerkstatt->SetValue(lData.RisikoWerkstatt());
        EdMgk->SetValue(lData.MaterialGemeinkosten());
        EdMwStSatz->SetValue(lData.MwStSatz());
        EdGewinn->SetValue(lData.Gewinn());
        for (TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe* lFrame :
             lFrameBasispreisStamdatenAwWertEingabeArray)
            lFrame->LoadData();
        // Costs are refreshed from the model after every row has loaded its minutes.
        RefreshKosten();
        // Reapplies the stored flag to the same controls.
        SetHkkbAusblenden(FHkkbAusblenden);
        Rundungstest();
    } catch (...) {
        // The flag is reset before rethrowing, so a failed load does not leave the page ignoring
        // all later edits.
        isloading = false;
        throw;
    }
    isloading = false;
}

void TFramevyn6FormelToolBasispreisStamdaten::SaveData()
{
    if (isloading)
        return;
    Tvyn6DataHkkbSimple& lData = Vyn6FormelSimple()->HkkbSimple();
    lData.SetBonus(EdBonus->value());
    lData.SetRundung(Rundung());
    lData.SetAufschlagVorRundung(EdAufpreisVorRundung->value());
    lData.SetAufschlagNachRundung(EdAufpreisNachRundung->value());
    lData.SetStundenSatzBeratung(EdStundensatzBeratung->value());
    lData.SetStundenSatzWerkstatt(EdStundensatzWerkstatt->value());
    lData.SetRisikoBeratung(EdRisikozuschlagBeratung->value());
    lData.SetRisikoWerkstatt(EdRisikozuschlagWerkstatt->value());
    lData.SetMaterialGemeinkosten(EdMgk->value());
    lData.SetMwStSatz(EdMwStSatz->value());
    lData.SetGewinn(EdGewinn->value());
    // Each row writes its own minutes for its position.
    for (TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe* lFrame : lFrameBasispreisStamdatenAwWertEingabeArray)
        lFrame->SaveData();
    // Costs are read only after every value is written, so each row shows the cost of the data
    // just saved.
    RefreshKosten();
}

void TFramevyn6FormelToolBasispreisStamdaten::RefreshKosten()
{
    const Tvyn6DataHkkbSimple& lData = Vyn6FormelSimple()->HkkbSimple();
    for (TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe* lFrame : lFrameBasispreisStamdatenAwWertEingabeArray)
        lFrame->LabKosten->setText(NumberFormat::Display().Format(lData.AwDataKostenFromIndex(lFrame->PosIndex()), 2));
}

void TFramevyn6FormelToolBasispreisStamdaten::SetHkkbAusblenden(bool aValue)
{
    FHkkbAusblenden = aValue;
    // Bonus, MwSt-Satz and the rounding box are not in the list and stay visible.
    for (QWidget* lControl : fHkkbControls)
        lControl->setVisible(!aValue);
}

void TFramevyn6FormelToolBasispreisStamdaten::Rundungstest()
{
    // The result is computed from the current edits and buttons, not from the model, and nothing
    // is saved.
    const double lGerundet = RoundPriceByType(Rundung(), EdVKRundungstest->value(),
                                              EdAufpreisVorRundung->value(),
                                              EdAufpreisNachRundung->value());
    LabPreisGerundet->setText(NumberFormat::Display().Format(lGerundet, 2));
}

void TFramevyn6FormelToolBasispreisStamdaten::EdChange()
{
    // Saving precedes the report, so listeners see the model already updated.
    SaveData();
    DoFormelChange();
}

void TFramevyn6FormelToolBasispreisStamdaten::FormelAwWerteingabeChange(QObject* aSender)
{
    Q_UNUSED(aSender);
    // A row's minutes are saved together with every other value on the page.
    SaveData();
    DoFormelChange();
}

void TFramevyn6FormelToolBasispreisStamdaten::EdAufpreisRundungChange()
{
    // The surcharges belong to the model and also feed the test, so both steps run.
    EdChange();
    Rundungstest();
}

void TFramevyn6FormelToolBasispreisStamdaten::BtnErklaerungZuDenFeldernClick()
{
    ExecFormFormelToolHilfeHkkbFelder();
}
