/*
 * Builds the Swiss variant of the base price page. It has a settings column of edits and rounding
 * buttons bound to the model's SwissCalcValues, and a column of two worked examples, one for a
 * lens and one for a coating surcharge. The examples are recomputed from the current edit values.
 * Edits and rounding clicks go through EdChange, which saves all values, reports OnFormelChange
 * and recomputes both examples; isloading turns saving and reporting into no-ops during LoadData.
 * LoadData and SaveData reach the model through Vyn6FormelSimple, which throws without one.
 * Template buttons fill the settings with fixed values and take the hourly rate from their
 * caption.
 */
#include "calculation/formula_tool/base_price_master_data_ch.h"
#include "base/number_format.h"

#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "pricing/formel_simple.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using I = TkvLanguageItems_Formeltool;

// Uses the general format, without forced decimals, for factors and percentages shown in captions.
QString n(double aValue)
{
    return NumberFormat::Display().FormatGeneral(aValue);
}

// Formats amounts, always with two decimals.
QString m(double aValue)
{
    return NumberFormat::Display().Format(aValue, 2);
}

QLabel* NewLabel(QWidget* aParent, const char* aName, const QString& aText = QString())
{
    auto* lLabel = new QLabel(aText, aParent);
    lLabel->setObjectName(QString::fromLatin1(aName));
    return lLabel;
}

QLabel* NewValue(QWidget* aParent, const char* aName)
{
    QLabel* lLabel = NewLabel(aParent, aName);
    // Values are right aligned so the amounts line up by their last digit.
    lLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lLabel->setMinimumWidth(60);
    return lLabel;
}

TNumEdit* NewEdit(QWidget* aParent, const char* aName, int aDecimals)
{
    auto* lEdit = new TNumEdit(aParent);
    lEdit->setObjectName(QString::fromLatin1(aName));
    lEdit->SetDecimals(aDecimals);
    // This range and width are shared by every settings edit and by both example list prices.
    lEdit->SetMinMaxValue(99999, 0);
    lEdit->setFixedWidth(70);
    return lEdit;
}

} // namespace

TFramevyn6FormelToolBasispreisStamdatenCH::TFramevyn6FormelToolBasispreisStamdatenCH(QWidget* aParent)
    : TFrameFormeltoolBase(aParent)
{
    setObjectName(QStringLiteral("Framevyn6FormelToolBasispreisStamdatenCH"));
    auto* lLayout = new QHBoxLayout(this);

    // ---- settings ----
    auto* lSettings = new QGridLayout;
    int lRow = 0;
    // The lambda takes the member pointers by reference and fills them, so one call creates and
    // places a caption, an edit and a unit.
    auto lLine = [&](QLabel*& aLabel, const char* aLabelName, const QString& aCaption, TNumEdit*& aEdit,
                     const char* aEditName, int aDecimals, const QString& aUnit) {
        aLabel = NewLabel(this, aLabelName, aCaption);
        aEdit = NewEdit(this, aEditName, aDecimals);
        lSettings->addWidget(aLabel, lRow, 0);
        lSettings->addWidget(aEdit, lRow, 1);
        lSettings->addWidget(new QLabel(aUnit, this), lRow, 2);
        ++lRow;
    };
    lLine(LabIndexGlas, "LabIndexGlas", QStringLiteral("Index Glas"), EdIndexGlas, "EdIndexGlas", 2, QString());
    lLine(LabIndexZuschlag, "LabIndexZuschlag", QStringLiteral("Index Vergütung"), EdIndexZuschlag, "EdIndexZuschlag",
          2, QString());
    lLine(LabBonus, "LabBonus", QStringLiteral("Bonus"), EdBonus, "EdBonus", 2, QStringLiteral("%"));
    lLine(LabRisikozuschlag, "LabRisikozuschlag", QStringLiteral("Risikozuschlag"), EdRisikozuschlag,
          "EdRisikozuschlag", 2, QStringLiteral("%"));
    lLine(LabKreditkartenKommission, "LabKreditkartenKommission", QStringLiteral("Kreditkartenkommission"),
          EdKkKommission, "EdKkKommission", 2, QStringLiteral("%"));
    lLine(LabMwSt, "LabMwSt", QStringLiteral("MwSt."), EdMwSt, "EdMwSt", 2, QStringLiteral("%"));
    lLine(LAbPSK, "LAbPSK", QStringLiteral("PSK"), EdPsk, "EdPsk", 2, QStringLiteral("CHF/h"));
    // Times are entered in whole minutes, since the edit has zero decimals.
    lLine(LabZeitSVBeratung, "LabZeitSVBeratung", QStringLiteral("Zeitaufwand SV Beratung"), EdZeitaufwandSvBeratung,
          "EdZeitaufwandSvBeratung", 0, QStringLiteral("min."));
    lLine(LabZeitMFBeratung, "LabZeitMFBeratung", QStringLiteral("Zeitaufwand MF Beratung"), EdZeitaufwandMfBeratung,
          "EdZeitaufwandMfBeratung", 0, QStringLiteral("min."));
    lLine(LabZeitSVMontage, "LabZeitSVMontage", QStringLiteral("Zeitaufwand SV Montage"), EdZeitaufwandSvMontage,
          "EdZeitaufwandSvMontage", 0, QStringLiteral("min."));
    lLine(LabZeitMFMontage, "LabZeitMFMontage", QStringLiteral("Zeitaufwand MF Montage"), EdZeitaufwandMfMontage,
          "EdZeitaufwandMfMontage", 0, QStringLiteral("min."));
    lLine(LabAufschlag, "LabAufschlag", QStringLiteral("Aufschlag"), EdAufschlag, "EdAufschlag", 2,
          QStringLiteral("CHF"));

    PanelRunden = new QFrame(this);
    auto* lRounding = new QVBoxLayout(PanelRunden);
    auto lRb = [&](const char* aName, const QString& aCaption) {
        auto* lButton = new QRadioButton(aCaption, PanelRunden);
        lButton->setObjectName(QString::fromLatin1(aName));
        lRounding->addWidget(lButton);
        // A rounding click saves and reports like an edit. Through EdChange it also recomputes the
        // example prices, which are rounded by the selected button.
        connect(lButton, &QRadioButton::clicked, this, [this] { EdChange(); });
        return lButton;
    };
    RbRundenNicht = lRb("RbRundenNicht", QStringLiteral("Nicht runden"));
    RbRunden005 = lRb("RbRunden005", QStringLiteral("0,05"));
    RbRunden010 = lRb("RbRunden010", NumberFormat::Display().Format(0.10, 2));
    RbRunden050 = lRb("RbRunden050", NumberFormat::Display().Format(0.50, 2));
    RbRunden100 = lRb("RbRunden100", NumberFormat::Display().Format(1.00, 2));
    RbRunden200 = lRb("RbRunden200", QStringLiteral("2,00"));
    RbRunden500 = lRb("RbRunden500", QStringLiteral("5,00"));
    RbRunden1000 = lRb("RbRunden1000", QStringLiteral("10,00"));
    RbRundenNicht->setChecked(true);
    // This button stays hidden; it is shown only when SetRunden receives fru005.
    RbRunden005->hide();
    lSettings->addWidget(PanelRunden, lRow, 0, 1, 3);
    ++lRow;

    PanelVorlage = new QFrame(this);
    PanelVorlage->setObjectName(QStringLiteral("PanelVorlage"));
    auto* lTemplates = new QHBoxLayout(PanelVorlage);
    LabTVorlageLaden = NewLabel(PanelVorlage, "LabTVorlageLaden", QStringLiteral("Vorlage laden"));
    lTemplates->addWidget(LabTVorlageLaden);
    auto lTemplate = [&](const char* aName, const QString& aCaption) {
        auto* lButton = new QPushButton(aCaption, PanelVorlage);
        lButton->setObjectName(QString::fromLatin1(aName));
        lTemplates->addWidget(lButton);
        // The clicked button is passed along so its caption can be read as the hourly rate.
        connect(lButton, &QPushButton::clicked, this, [this, lButton] { BtnVorlageLadenClick(lButton); });
        return lButton;
    };
    // BtnVorlageLadenClick parses these captions as the PSK value, so changing a caption changes
    // the rate its template loads.
    BtnVorlageLaden110 = lTemplate("BtnVorlageLaden110", QStringLiteral("110"));
    BtnVorlageLaden130 = lTemplate("BtnVorlageLaden130", QStringLiteral("130"));
    BtnVorlageLaden160 = lTemplate("BtnVorlageLaden160", QStringLiteral("160"));
    lSettings->addWidget(PanelVorlage, lRow, 0, 1, 3);
    lSettings->setRowStretch(lRow + 1, 1);
    lLayout->addLayout(lSettings);

    // ---- examples ----
    auto* lExamples = new QGridLayout;
    // e counts the rows of the example grid. Column 1 holds the step values, and column 2 holds
    // the subtotals and final prices.
    int e = 0;
    auto lPair = [&](QLabel*& aLabel, const char* aLabelName, QLabel*& aValue, const char* aValueName) {
        aLabel = NewLabel(this, aLabelName);
        aValue = NewValue(this, aValueName);
        lExamples->addWidget(aLabel, e, 0);
        lExamples->addWidget(aValue, e, 1);
        ++e;
    };
    auto lTitle = [&](QLabel*& aLabel, const char* aName, const QString& aText) {
        aLabel = NewLabel(this, aName, aText);
        QFont lFont = aLabel->font();
        lFont.setBold(true);
        aLabel->setFont(lFont);
        lExamples->addWidget(aLabel, e, 0, 1, 2);
        ++e;
    };
    lTitle(LabTRechnebeispielGlas, "LabTRechnebeispielGlas", QStringLiteral("Rechenbeispiel Glas"));
    LabRechenBeispielListenEK = NewLabel(this, "LabRechenBeispielListenEK", QStringLiteral("Listen-EK"));
    // This list price is for the example only. It is not saved and feeds only
    // BeispielKalkulationBerechnenGlas.
    EdRechnenbeispielEKGlas = NewEdit(this, "EdRechnenbeispielEKGlas", 2);
    lExamples->addWidget(LabRechenBeispielListenEK, e, 0);
    lExamples->addWidget(EdRechnenbeispielEKGlas, e, 1);
    ++e;
    PanelSvMF = new QFrame(this);
    auto* lSvMf = new QHBoxLayout(PanelSvMF);
    lSvMf->setContentsMargins(0, 0, 0, 0);
    RbRechenBeispielSv = new QRadioButton(QStringLiteral("SV"), PanelSvMF);
    RbRechenBeispielSv->setObjectName(QStringLiteral("RbRechenBeispielSv"));
    RbRechenBeispielMf = new QRadioButton(QStringLiteral("MF"), PanelSvMF);
    RbRechenBeispielMf->setObjectName(QStringLiteral("RbRechenBeispielMf"));
    RbRechenBeispielSv->setChecked(true);
    lSvMf->addWidget(RbRechenBeispielSv);
    lSvMf->addWidget(RbRechenBeispielMf);
    // Chooses which pair of times, SV or MF, the lens example uses.
    lExamples->addWidget(PanelSvMF, e++, 0, 1, 2);
    lTitle(LabRechenbeispielMaterialkosten, "LabRechenbeispielMaterialkosten", QStringLiteral("Materialkosten"));
    lPair(LabRechenBeispielMatIndex, "LabRechenBeispielMatIndex", LabRechenBeispielMatIndexValue,
          "LabRechenBeispielMatIndexValue");
    lPair(LabRechenBeispielMatRisikozuschlag, "LabRechenBeispielMatRisikozuschlag",
          LabRechenBeispielMatRisikozuschlagValue, "LabRechenBeispielMatRisikozuschlagValue");
    lPair(LabRechenBeispielMatKkKommission, "LabRechenBeispielMatKkKommission", LabRechenBeispielMatKkKommissionValue,
          "LabRechenBeispielMatKkKommissionValue");
    lPair(LabRechenBeispielMatMwSt, "LabRechenBeispielMatMwSt", LabRechenBeispielMatMwStValue,
          "LabRechenBeispielMatMwStValue");
    // Material subtotal in column 2; it repeats the value of the last material step.
    LabRechenBeispielMatValue = NewValue(this, "LabRechenBeispielMatValue");
    lExamples->addWidget(LabRechenBeispielMatValue, e++, 2);
    lTitle(LabRechenbeispielMontagekosten, "LabRechenbeispielMontagekosten", QStringLiteral("Montagekosten"));
    lPair(LabRechenBeispielMontageZeitPsk, "LabRechenBeispielMontageZeitPsk", LabRechenBeispielMontageZeitPskValue,
          "LabRechenBeispielMontageZeitPskValue");
    lPair(LabRechenBeispielMontageRisikozuschlag, "LabRechenBeispielMontageRisikozuschlag",
          LabRechenBeispielMontageRisikozuschlagValue, "LabRechenBeispielMontageRisikozuschlagValue");
    lPair(LabRechenBeispielMontageKkKommission, "LabRechenBeispielMontageKkKommission",
          LabRechenBeispielMontageKkKommissionValue, "LabRechenBeispielMontageKkKommissionValue");
    lPair(LabRechenBeispielMontageMwSt, "LabRechenBeispielMontageMwSt", LabRechenBeispielMontageMwStValue,
          "LabRechenBeispielMontageMwStValue");
    LabRechenBeispielMontageValue = NewValue(this, "LabRechenBeispielMontageValue");
    lExamples->addWidget(LabRechenBeispielMontageValue, e++, 2);
    lTitle(LabRechenbeispielBeratungskosten, "LabRechenbeispielBeratungskosten", QStringLiteral("Beratungskosten"));
    lPair(LabRechenBeispielBeratungZeitPsk, "LabRechenBeispielBeratungZeitPsk", LabRechenBeispielBeratungZeitPskValue,
          "LabRechenBeispielBeratungZeitPskValue");
    lPair(LabRechenBeispielBeratungKkKommission, "LabRechenBeispielBeratungKkKommission",
          LabRechenBeispielBeratungKkKommissionValue, "LabRechenBeispielBeratungKkKommissionValue");
    lPair(LabRechenBeispielBeratungMwSt, "LabRechenBeispielBeratungMwSt", LabRechenBeispielBeratungMwStValue,
          "LabRechenBeispielBeratungMwStValue");
    LabRechenBeispielBeratungValue = NewValue(this, "LabRechenBeispielBeratungValue");
    lExamples->addWidget(LabRechenBeispielBeratungValue, e++, 2);
    LabRechenBeispielAufschlag = NewLabel(this, "LabRechenBeispielAufschlag", QStringLiteral("Aufschlag"));
    LabRechenBeispielAufschlagValue = NewValue(this, "LabRechenBeispielAufschlagValue");
    lExamples->addWidget(LabRechenBeispielAufschlag, e, 0);
    lExamples->addWidget(LabRechenBeispielAufschlagValue, e++, 2);
    LabRechenBeispielVerkaufspreisGlas =
        NewLabel(this, "LabRechenBeispielVerkaufspreisGlas", QStringLiteral("Verkaufspreis"));
    LabRechenBeispielVerkaufspreisGlasValue = NewValue(this, "LabRechenBeispielVerkaufspreisGlasValue");
    lExamples->addWidget(LabRechenBeispielVerkaufspreisGlas, e, 0);
    lExamples->addWidget(LabRechenBeispielVerkaufspreisGlasValue, e++, 2);

    lTitle(LabTRechnebeispielVerguetung, "LabTRechnebeispielVerguetung",
           QStringLiteral("Rechenbeispiel Vergütung / Zuschlag"));
    LabRechenBeispielListenEKBEsch = NewLabel(this, "LabRechenBeispielListenEKBEsch", QStringLiteral("Listen-EK"));
    // This coating list price is for the example only and feeds only
    // BeispielKalkulationBerechnenBeschichtung.
    EdRechnenbeispielEKBeschichtung = NewEdit(this, "EdRechnenbeispielEKBeschichtung", 2);
    lExamples->addWidget(LabRechenBeispielListenEKBEsch, e, 0);
    lExamples->addWidget(EdRechnenbeispielEKBeschichtung, e++, 1);
    lPair(LabRechenBeispielMatIndexBesch, "LabRechenBeispielMatIndexBesch", LabRechenBeispielMatIndexBeschValue,
          "LabRechenBeispielMatIndexBeschValue");
    lPair(LabRechenBeispielMatRisikozuschlagBesch, "LabRechenBeispielMatRisikozuschlagBesch",
          LabRechenBeispielMatRisikozuschlagBeschValue, "LabRechenBeispielMatRisikozuschlagBeschValue");
    lPair(LabRechenBeispielMatKkKommissionBesch, "LabRechenBeispielMatKkKommissionBesch",
          LabRechenBeispielMatKkKommissionBeschValue, "LabRechenBeispielMatKkKommissionBeschValue");
    lPair(LabRechenBeispielMatMwStBesch, "LabRechenBeispielMatMwStBesch", LabRechenBeispielMatMwStBeschValue,
          "LabRechenBeispielMatMwStBeschValue");
    LabRechenBeispielVerkaufspreisBesch =
        NewLabel(this, "LabRechenBeispielVerkaufspreisBesch", QStringLiteral("Verkaufspreis"));
    LabRechenBeispielVerkaufspreisBeschValue = NewValue(this, "LabRechenBeispielVerkaufspreisBeschValue");
    lExamples->addWidget(LabRechenBeispielVerkaufspreisBesch, e, 0);
    lExamples->addWidget(LabRechenBeispielVerkaufspreisBeschValue, e++, 2);
    LabRechenBeispielVerkaufspreisGlasVerg =
        NewLabel(this, "LabRechenBeispielVerkaufspreisGlasVerg", QStringLiteral("Verkaufspreis Glas + Vergütung"));
    LabRechenBeispielVerkaufspreisGlasBeschValue = NewValue(this, "LabRechenBeispielVerkaufspreisGlasBeschValue");
    lExamples->addWidget(LabRechenBeispielVerkaufspreisGlasVerg, e, 0);
    lExamples->addWidget(LabRechenBeispielVerkaufspreisGlasBeschValue, e++, 2);
    lExamples->setRowStretch(e, 1);
    lLayout->addSpacing(20);
    lLayout->addLayout(lExamples);
    lLayout->addStretch(1);

    // Every settings edit saves, reports and recomputes both examples.
    for (TNumEdit* lEdit : {EdIndexGlas, EdIndexZuschlag, EdBonus, EdRisikozuschlag, EdKkKommission, EdMwSt, EdPsk,
                            EdZeitaufwandSvBeratung, EdZeitaufwandMfBeratung, EdZeitaufwandSvMontage,
                            EdZeitaufwandMfMontage, EdAufschlag})
        lEdit->OnChange = [this](QObject*) { EdChange(); };
    // The example prices recompute only their own example and are never written to the model.
    EdRechnenbeispielEKGlas->OnChange = [this](QObject*) { BeispielKalkulationBerechnenGlas(); };
    EdRechnenbeispielEKBeschichtung->OnChange = [this](QObject*) { BeispielKalkulationBerechnenBeschichtung(); };
    // Only the SV button is connected. With two exclusive buttons, SV toggles on every switch in
    // either direction, so each change recomputes exactly once.
    connect(RbRechenBeispielSv, &QRadioButton::toggled, this, [this] { BeispielKalkulationBerechnenGlas(); });

    // The template panel starts hidden.
    PanelVorlage->hide();
    // The examples are computed once here so their labels are not empty before any model is
    // loaded.
    BeispielKalkulationBerechnenGlas();
    BeispielKalkulationBerechnenBeschichtung();
}

void TFramevyn6FormelToolBasispreisStamdatenCH::DoFormelChange()
{
    // Reporting is silent while loading, so LoadData announces no change.
    if (!isloading && FOnFormelChange)
        FOnFormelChange(this);
}

TVyn6FormelSimple* TFramevyn6FormelToolBasispreisStamdatenCH::Vyn6FormelSimple() const
{
    // Every read or write of the Swiss values goes through this check.
    if (FVyn6FormelSimple == nullptr)
        throw EkvException(
            QStringLiteral("TFramevyn6FormelToolBasispreisStamdatenCH.GetVyn6FormelSimple -> FVyn6FormelSimple = NIL"));
    return FVyn6FormelSimple;
}

Tvyn6FormelRundenTyp TFramevyn6FormelToolBasispreisStamdatenCH::GetRunden() const
{
    // Unlike the non-Swiss page, this list includes the "Nicht runden" button for fru000, so no
    // checked button is an error rather than a fallback.
    const std::pair<QRadioButton*, Tvyn6FormelRundenTyp> lButtons[] = {
        {RbRundenNicht, fru000}, {RbRunden005, fru005}, {RbRunden010, fru010},  {RbRunden050, fru050},
        {RbRunden100, fru100},   {RbRunden200, fru200}, {RbRunden500, fru500}, {RbRunden1000, fru1000}};
    for (const auto& [lButton, lTyp] : lButtons)
        if (lButton->isChecked())
            return lTyp;
    // Reached only when no button is checked. SaveData and both example methods pass this
    // exception on.
    throw EkvException(QStringLiteral("TFramevyn6FormelToolBasispreisStamdatenCH.GetRunden -> Unbekannter Wert"));
}

void TFramevyn6FormelToolBasispreisStamdatenCH::SetRunden(Tvyn6FormelRundenTyp aValue)
{
    // lButton stays nullptr for any value outside the eight cases, and such a value throws before
    // anything on the page changes.
    QRadioButton* lButton = nullptr;
    switch (aValue) {
    case fru000:
        lButton = RbRundenNicht;
        break;
    case fru005:
        lButton = RbRunden005;
        break;
    case fru010:
        lButton = RbRunden010;
        break;
    case fru050:
        lButton = RbRunden050;
        break;
    case fru100:
        lButton = RbRunden100;
        break;
    case fru200:
        lButton = RbRunden200;
        break;
    case fru500:
        lButton = RbRunden500;
        break;
    case fru1000:
        lButton = RbRunden1000;
        break;
    }
    if (lButton == nullptr)
        throw EkvException(QStringLiteral("TFramevyn6FormelToolBasispreisStamdatenCH.SetRunden -> Unbekannter Wert"));
    // Visibility is set after the check, so an unknown value leaves the 0,05 button as it was.
    RbRunden005->setVisible(aValue == fru005);
    lButton->setChecked(true);
}

void TFramevyn6FormelToolBasispreisStamdatenCH::LoadData()
{
    const SwissCalcValues& lWerte = Vyn6FormelSimple()->FormelSimpleBasisdatenCH()->Werte();
    // Change handlers fired by the SetValue calls below then skip saving and reporting.
    isloading = true;
    try {
        SetRunden(lWerte.Rundung);
        EdBonus->SetValue(lWerte.Bonus);
        EdIndexGlas->SetValue(lWerte.CalcIndexGlas);
        EdIndexZuschlag->SetValue(lWerte.CalcIndexZuschlag);
        EdRisikozuschlag->SetValue(lWerte.Risikozuschlag);
        EdKkKommission->SetValue(lWerte.Kreditkartenkommission);
        EdMwSt->SetValue(lWerte.MwStSatz);
        EdZeitaufwandSvBeratung->SetValue(lWerte.ZeitaufwandSvBeratung);
        EdZeitaufwandSvMontage->SetValue(lWerte.ZeitaufwandSvMontage);
        EdZeitaufwandMfBeratung->SetValue(lWerte.ZeitaufwandMFBeratung);
        EdZeitaufwandMfMontage->SetValue(lWerte.ZeitaufwandMFMontage);
        EdPsk->SetValue(lWerte.PSK);
        EdAufschlag->SetValue(lWerte.Aufschlag);
    } catch (...) {
        // The flag is reset before rethrowing, so later edits are not ignored.
        isloading = false;
        throw;
    }
    isloading = false;
    // The examples are refreshed from the loaded edits once loading has ended.
    BeispielKalkulationBerechnenGlas();
    BeispielKalkulationBerechnenBeschichtung();
}

void TFramevyn6FormelToolBasispreisStamdatenCH::SaveData()
{
    // Saving is skipped while loading, so partly loaded values are not written back.
    if (isloading)
        return;
    SwissCalcValues& lWerte = Vyn6FormelSimple()->FormelSimpleBasisdatenCH()->Werte();
    lWerte.Bonus = EdBonus->value();
    lWerte.CalcIndexGlas = EdIndexGlas->value();
    lWerte.CalcIndexZuschlag = EdIndexZuschlag->value();
    lWerte.Risikozuschlag = EdRisikozuschlag->value();
    lWerte.Kreditkartenkommission = EdKkKommission->value();
    lWerte.MwStSatz = EdMwSt->value();
    lWerte.ZeitaufwandSvBeratung = EdZeitaufwandSvBeratung->value();
    lWerte.ZeitaufwandSvMontage = EdZeitaufwandSvMontage->value();
    lWerte.ZeitaufwandMFBeratung = EdZeitaufwandMfBeratung->value();
    lWerte.ZeitaufwandMFMontage = EdZeitaufwandMfMontage->value();
    lWerte.PSK = EdPsk->value();
    lWerte.Aufschlag = EdAufschlag->value();
    // The rounding is read last. If no button is checked it throws after the other values have
    // already been written.
    lWerte.Rundung = GetRunden();
}

void TFramevyn6FormelToolBasispreisStamdatenCH::EdChange()
{
    // The order is: save, report, then the examples, which read the edits and the rounding
    // buttons.
    SaveData();
    DoFormelChange();
    BeispielKalkulationBerechnenGlas();
    BeispielKalkulationBerechnenBeschichtung();
}

void TFramevyn6FormelToolBasispreisStamdatenCH::BeispielKalkulationBerechnenGlas()
{
    const double lEk = EdRechnenbeispielEKGlas->value();
    const double lBonus = EdBonus->value();
    const double lIndex = EdIndexGlas->value();
    const double lRisiko = EdRisikozuschlag->value();
    const double lKk = EdKkKommission->value();
    const double lMwSt = EdMwSt->value();
    const double lPsk = EdPsk->value();
    const QString lTextRisiko = FtText(I::vyn6Vl_KALKCH_Risikozuschlag);
    const QString lTextKk = FtText(I::vyn6Vl_KALKCH_Kreditkartenkommission);
    const QString lTextMwSt = FtText(I::vyn6Vl_KALKCH_MwSt);
    const QString lTextZeit = FtText(I::vyn6Vl_KALKCH_ZeitPSKCHF);
    auto lPercent = [](const QString& aText, double aValue) {
        return QStringLiteral("+ ") + aText + QStringLiteral(" (") + n(aValue) + QStringLiteral("%)");
    };

    // Material.
    LabRechenBeispielMatIndex->setText(QStringLiteral("* ") + FtText(I::vyn6Vl_KALKCH_Index) + QStringLiteral(" (")
                                       + n(lIndex) + QStringLiteral(")"));
    // The list price, less the bonus, is multiplied by the index. With the template values (bonus
    // 19, index 2) and list price 100, this gives (100 - 19) x 2 = 162.
    double d = (lEk - lBonus * lEk / 100) * lIndex;
    LabRechenBeispielMatIndexValue->setText(m(d));
    LabRechenBeispielMatRisikozuschlag->setText(QStringLiteral("+ ") + lTextRisiko + QStringLiteral(" (") + n(lRisiko)
                                                + QStringLiteral("% ") + FtText(I::vyn6Vl_KALKCH_Von)
                                                + QStringLiteral(" ") + n(lEk) + QStringLiteral("CHF)"));
    // The risk surcharge is a percentage of the undiscounted list price, not of the running total:
    // 10% of 100 gives 172. The commission and VAT below compound on the total: +1% gives 173.72,
    // then +7.7% gives 187.10.
    d += lRisiko * lEk / 100;
    LabRechenBeispielMatRisikozuschlagValue->setText(m(d));
    LabRechenBeispielMatKkKommission->setText(lPercent(lTextKk, lKk));
    d += lKk * d / 100;
    LabRechenBeispielMatKkKommissionValue->setText(m(d));
    LabRechenBeispielMatMwSt->setText(lPercent(lTextMwSt, lMwSt));
    d += lMwSt * d / 100;
    LabRechenBeispielMatMwStValue->setText(m(d));
    LabRechenBeispielMatValue->setText(m(d));

    // Times.
    const bool lSv = RbRechenBeispielSv->isChecked();
    // The chosen SV or MF pair of times is used only for this example.
    const double lBeratung = lSv ? EdZeitaufwandSvBeratung->value() : EdZeitaufwandMfBeratung->value();
    const double lMontage = lSv ? EdZeitaufwandSvMontage->value() : EdZeitaufwandMfMontage->value();

    // Fitting.
    LabRechenBeispielMontageZeitPsk->setText(lTextZeit + QStringLiteral(" (")
                                             + QString::number(CommercialRoundInt(lMontage))
                                             + QStringLiteral("min * ") + m(lPsk) + QStringLiteral("CHF)"));
    // The caption shows the minutes rounded to a whole number, but the amount uses the edit value
    // as it is. For example, 30 min at a PSK of 130 give 65; risk 10% then gives 71.50 before
    // commission and VAT.
    double b = lMontage / 60 * lPsk;
    LabRechenBeispielMontageZeitPskValue->setText(m(b));
    LabRechenBeispielMontageRisikozuschlag->setText(lPercent(lTextRisiko, lRisiko));
    b += lRisiko * b / 100;
    LabRechenBeispielMontageRisikozuschlagValue->setText(m(b));
    LabRechenBeispielMontageKkKommission->setText(lPercent(lTextKk, lKk));
    b += lKk * b / 100;
    LabRechenBeispielMontageKkKommissionValue->setText(m(b));
    LabRechenBeispielMontageMwSt->setText(lPercent(lTextMwSt, lMwSt));
    b += lMwSt * b / 100;
    LabRechenBeispielMontageMwStValue->setText(m(b));
    LabRechenBeispielMontageValue->setText(m(b));

    // Consulting: no risk surcharge.
    LabRechenBeispielBeratungZeitPsk->setText(lTextZeit + QStringLiteral(" (")
                                              + QString::number(CommercialRoundInt(lBeratung))
                                              + QStringLiteral("min * ") + m(lPsk) + QStringLiteral("CHF)"));
    // With template values, 18 min at a PSK of 130 give 39. Commission 1% then gives 39.39, and
    // VAT 7.7% gives 42.42.
    double i = lPsk * lBeratung / 60;
    LabRechenBeispielBeratungZeitPskValue->setText(m(i));
    LabRechenBeispielBeratungKkKommission->setText(lPercent(lTextKk, lKk));
    i += lKk * i / 100;
    LabRechenBeispielBeratungKkKommissionValue->setText(m(i));
    LabRechenBeispielBeratungMwSt->setText(lPercent(lTextMwSt, lMwSt));
    i += lMwSt * i / 100;
    LabRechenBeispielBeratungMwStValue->setText(m(i));
    LabRechenBeispielBeratungValue->setText(m(i));

    const double lAufschlag = EdAufschlag->value();
    LabRechenBeispielAufschlagValue->setText(m(lAufschlag));
    // The final price is material + fitting + consulting + surcharge, rounded by the selected type
    // with no extra surcharges. With the figures above and zero fitting and surcharge, this is
    // 187.10 + 42.42 = 229.52 before rounding.
    LabRechenBeispielVerkaufspreisGlasValue->setText(m(RoundPriceByType(GetRunden(), d + b + i + lAufschlag, 0, 0)));
    // Refreshes the combined total, which reads the coating price label as it is currently shown.
    ShowSummeGlasBeschichtung();
}

void TFramevyn6FormelToolBasispreisStamdatenCH::BeispielKalkulationBerechnenBeschichtung()
{
    const double lEk = EdRechnenbeispielEKBeschichtung->value();
    const double lIndex = EdIndexZuschlag->value();
    const double lRisiko = EdRisikozuschlag->value();
    const double lKk = EdKkKommission->value();
    const double lMwSt = EdMwSt->value();
    LabRechenBeispielMatIndexBesch->setText(QStringLiteral("* ") + FtText(I::vyn6Vl_KALKCH_Index)
                                            + QStringLiteral(" (") + n(lIndex) + QStringLiteral(")"));
    // The coating example has no bonus and no times: the index times the list price, then risk on
    // the list price, then commission and VAT compounding. With list price 50, index 1.88, risk
    // 10, commission 1 and VAT 7.7, this gives 94, then 99, then 99.99, then 107.69.
    double c = lIndex * lEk;
    LabRechenBeispielMatIndexBeschValue->setText(m(c));
    LabRechenBeispielMatRisikozuschlagBesch->setText(
        QStringLiteral("+ ") + FtText(I::vyn6Vl_KALKCH_Risikozuschlag) + QStringLiteral(" (") + n(lRisiko)
        + QStringLiteral("% ") + FtText(I::vyn6Vl_KALKCH_Von) + QStringLiteral(" ") + n(lEk) + QStringLiteral("CHF)"));
    c += lRisiko * lEk / 100;
    LabRechenBeispielMatRisikozuschlagBeschValue->setText(m(c));
    LabRechenBeispielMatKkKommissionBesch->setText(QStringLiteral("+ ") + FtText(I::vyn6Vl_KALKCH_Kreditkartenkommission)
                                                   + QStringLiteral(" (") + n(lKk) + QStringLiteral("%)"));
    c += lKk * c / 100;
    LabRechenBeispielMatKkKommissionBeschValue->setText(m(c));
    LabRechenBeispielMatMwStBesch->setText(QStringLiteral("+ ") + FtText(I::vyn6Vl_KALKCH_MwSt) + QStringLiteral(" (")
                                           + n(lMwSt) + QStringLiteral("%)"));
    c += lMwSt * c / 100;
    LabRechenBeispielMatMwStBeschValue->setText(m(c));
    // The coating price is rounded by the same type as the lens price.
    LabRechenBeispielVerkaufspreisBeschValue->setText(m(RoundPriceByType(GetRunden(), c, 0, 0)));
    ShowSummeGlasBeschichtung();
}

void TFramevyn6FormelToolBasispreisStamdatenCH::ShowSummeGlasBeschichtung()
{
    // The two labels are parsed back from text, so the total is the sum of the displayed, already
    // rounded two-decimal prices. For example, 12,50 and 7,25 give 19,75. Both example methods
    // call this, so after EdChange the second call sees both new prices.
    LabRechenBeispielVerkaufspreisGlasBeschValue->setText(
        m(StrToFloatAnySeparator(LabRechenBeispielVerkaufspreisGlasValue->text())
          + StrToFloatAnySeparator(LabRechenBeispielVerkaufspreisBeschValue->text())));
}

void TFramevyn6FormelToolBasispreisStamdatenCH::SetLanguageValues()
{
    // Pairs each caption control with its text item; controls without an entry keep their German
    // text.
    const std::pair<QWidget*, I> lTexts[] = {
        {LabAufschlag, I::vyn6Ft_112_LabAufschlag},
        {LabBonus, I::vyn6Ft_112_LabBonus},
        {LabIndexGlas, I::vyn6Ft_112_LabIndexGlas},
        {LabIndexZuschlag, I::vyn6Ft_112_LabIndexZuschlag},
        {LabKreditkartenKommission, I::vyn6Ft_112_LabKreditkartenKommission},
        {LabMwSt, I::vyn6Ft_112_LabMwSt},
        {LAbPSK, I::vyn6Ft_112_LAbPSK},
        {LabRechenBeispielAufschlag, I::vyn6Ft_112_LabRechenBeispielAufschlag},
        {LabRechenbeispielBeratungskosten, I::vyn6Ft_112_LabRechenbeispielBeratungskosten},
        {LabRechenBeispielListenEK, I::vyn6Ft_112_LabRechenBeispielListenEK},
        {LabRechenBeispielListenEKBEsch, I::vyn6Ft_112_LabRechenBeispielListenEKBEsch},
        {LabRechenbeispielMaterialkosten, I::vyn6Ft_112_LabRechenbeispielMaterialkosten},
        {LabRechenbeispielMontagekosten, I::vyn6Ft_112_LabRechenbeispielMontagekosten},
        {LabRechenBeispielVerkaufspreisBesch, I::vyn6Ft_112_LabRechenBeispielVerkaufspreisBesch},
        {LabRechenBeispielVerkaufspreisGlas, I::vyn6Ft_112_LabRechenBeispielVerkaufspreisGlas},
        {LabRechenBeispielVerkaufspreisGlasVerg, I::vyn6Ft_112_LabRechenBeispielVerkaufspreisGlasVerg},
        {LabRisikozuschlag, I::vyn6Ft_112_LabRisikozuschlag},
        {LabTRechnebeispielGlas, I::vyn6Ft_112_LabTRechnebeispielGlas},
        {LabTRechnebeispielVerguetung, I::vyn6Ft_112_LabTRechnebeispielVerguetung},
        {LabZeitMFBeratung, I::vyn6Ft_112_LabZeitMFBeratung},
        {LabZeitMFMontage, I::vyn6Ft_112_LabZeitMFMontage},
        {LabZeitSVBeratung, I::vyn6Ft_112_LabZeitSVBeratung},
        {LabZeitSVMontage, I::vyn6Ft_112_LabZeitSVMontage},
        {RbRechenBeispielMf, I::vyn6Ft_112_RbRechenBeispielMf},
        {RbRechenBeispielSv, I::vyn6Ft_112_RbRechenBeispielSv},
        {RbRundenNicht, I::vyn6Ft_112_RbRundenNicht},
        {LabTVorlageLaden, I::vyn6Ft_112_LabTVorlageLaden},
    };
    for (const auto& [lControl, lItem] : lTexts) {
        // QLabel and QRadioButton each have their own setText, so every control is cast to its
        // actual type; any other type is skipped.
        if (auto* lLabel = qobject_cast<QLabel*>(lControl))
            lLabel->setText(FtText(lItem));
        else if (auto* lButton = qobject_cast<QRadioButton*>(lControl))
            lButton->setText(FtText(lItem));
    }
    // The example captions are built from text items, so they are rebuilt in the new language.
    BeispielKalkulationBerechnenGlas();
    BeispielKalkulationBerechnenBeschichtung();
}

void TFramevyn6FormelToolBasispreisStamdatenCH::BtnVorlageLadenClick(QPushButton* aSender)
{
    // Nothing happens without a sender, or unless the user answers yes.
    if (aSender == nullptr
        || AskYesNo(QStringLiteral("Möchten Sie die Vorlage für den Basispreis laden?\r\nAlle vorhandenen Einträge "
                                   "werden überschrieben."))
               != kvMrYes)
        return;
    EdBonus->SetValue(19);
    EdIndexGlas->SetValue(2.0);
    EdIndexZuschlag->SetValue(1.88);
    EdRisikozuschlag->SetValue(10);
    EdKkKommission->SetValue(1);
    EdMwSt->SetValue(7.7);
    EdZeitaufwandSvBeratung->SetValue(18);
    EdZeitaufwandSvMontage->SetValue(0);
    EdZeitaufwandMfBeratung->SetValue(29);
    EdZeitaufwandMfMontage->SetValue(0);
    // The rate comes from the button caption; "130" gives 130.
    EdPsk->SetValue(StrToFloatAnySeparator(aSender->text()));
    EdAufschlag->SetValue(0);
    // setChecked does not emit clicked, so this rounding is saved by the EdChange below, which
    // also saves every other template value at once.
    RbRunden100->setChecked(true);
    EdChange();
}
