#include "calculation/formula_tool/aw_value_row.h"

#include "base/controls/num_edit.h"
#include "base/conversions.h"
#include "pricing/hkkb_simple.h"

#include <QHBoxLayout>
#include <QLabel>

TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe(
    QWidget* aParent)
    : TFrameFormeltoolBase(aParent)
{
    auto* lLayout = new QHBoxLayout(this);
    lLayout->setContentsMargins(2, 1, 2, 1);
    auto lLabel = [this, lLayout](const char* aName, const QString& aText, int aWidth, Qt::Alignment aAlign) {
        auto* lResult = new QLabel(aText, this);
        lResult->setObjectName(QString::fromLatin1(aName));
        lResult->setFixedWidth(aWidth);
        lResult->setAlignment(aAlign | Qt::AlignVCenter);
        lLayout->addWidget(lResult);
        return lResult;
    };
    LabPosNr = lLabel("LabPosNr", QStringLiteral("00.000"), 50, Qt::AlignLeft);
    LabBezeichnung = lLabel("LabBezeichnung", QStringLiteral("Bezeichnung"), 330, Qt::AlignLeft);
    LabOrt = lLabel("LabOrt", QStringLiteral("B"), 20, Qt::AlignHCenter);
    LabAwMin = lLabel("LabAwMin", QStringLiteral("0"), 35, Qt::AlignRight);
    LabAwMax = lLabel("LabAwMax", QStringLiteral("0"), 35, Qt::AlignRight);
    EdAwOwnValue = new TNumEdit(this);
    EdAwOwnValue->setObjectName(QStringLiteral("EdAwOwnValue"));
    EdAwOwnValue->SetDecimals(0);
    EdAwOwnValue->SetMinMaxValue(9999, 0);
    EdAwOwnValue->SetWheelValue(1);
    EdAwOwnValue->SetWheelValueShift(10);
    EdAwOwnValue->setFixedWidth(50);
    lLayout->addWidget(EdAwOwnValue);
    LabKosten = lLabel("LabKosten", QString(), 60, Qt::AlignRight);
    lLayout->addStretch(1);
    EdAwOwnValue->OnChange = [this](QObject* aSender) { EdAwOwnValueChange(aSender); };
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::SetVyn6DataHkkbSimple(Tvyn6DataHkkbSimple* aValue)
{
    FVyn6DataHkkbSimple = aValue;
    LoadData();
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::SetPosIndex(int aValue)
{
    FPosIndex = aValue;
    LoadData();
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::LoadData()
{
    if (FVyn6DataHkkbSimple == nullptr || FPosIndex < 0 || FPosIndex >= Tvyn6DataHkkbSimple::AwDataCount)
        return;
    const Tvyn6DataHkkbSimple& lData = *FVyn6DataHkkbSimple;
    fLoading = true;
    LabPosNr->setText(lData.AwDataPosNrFromIndexStr(FPosIndex));
    LabBezeichnung->setText(lData.AwDataBezeichnungFromIndex(FPosIndex));
    LabAwMin->setText(QString::number(lData.AwDataAwMinFromIndex(FPosIndex)));
    LabAwMax->setText(QString::number(lData.AwDataAwMaxFromIndex(FPosIndex)));
    LabOrt->setText(lData.AwDataOrtFromIndex(FPosIndex));
    EdAwOwnValue->SetValue(lData.GetAwDataOwnValueByIndex(FPosIndex));
    fLoading = false;
    CalcKosten();
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::SaveData()
{
    if (FVyn6DataHkkbSimple == nullptr || FPosIndex < 0 || FPosIndex >= Tvyn6DataHkkbSimple::AwDataCount)
        return;
    FVyn6DataHkkbSimple->SetAwDataOwnValueByIndex(FPosIndex, EdAwOwnValue->intvalue());
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::CalcKosten()
{
    if (FVyn6DataHkkbSimple == nullptr || FPosIndex < 0 || FPosIndex >= Tvyn6DataHkkbSimple::AwDataCount) {
        LabKosten->clear();
        return;
    }
    LabKosten->setText(FloatTo2DecimalText(false, FVyn6DataHkkbSimple->AwDataKostenFromIndex(FPosIndex)));
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::EdAwOwnValueChange(QObject* aSender)
{
    Q_UNUSED(aSender);
    if (fLoading)
        return;
    SaveData();
    CalcKosten();
}
