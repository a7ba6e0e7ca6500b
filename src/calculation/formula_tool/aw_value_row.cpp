/*
 * Builds one row per work position of the simple cost-based settings, and a title row above them.
 * Both are laid out from the single column table kAwColumns, so each label sits under its title. A
 * row is bound by setting its settings object and its position index, and each setter reloads the
 * labels and the edit. An edit of the own minutes writes the whole minutes back and then refreshes
 * the cost label. fLoading keeps the reload itself from saving anything.
 */
#include "calculation/formula_tool/aw_value_row.h"

#include "base/controls/num_edit.h"
#include "base/conversions.h"
#include "base/number_format.h"
#include "pricing/hkkb_simple.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace {

// The columns of a row and of the title row, in their order: the title, the
// least width of the column's content, and its alignment.
struct AwColumn {
    const char* Title;
    int ContentWidth;
    Qt::Alignment Align;
};

// The index order must match the order in which widgets are added in the row constructor and in
// NewTitleRow. Adding or moving a column means changing both in step.
constexpr AwColumn kAwColumns[] = {
    {"Pos-Nr.", 50, Qt::AlignLeft},  {"Bezeichnung", 380, Qt::AlignLeft}, {"Ort", 20, Qt::AlignHCenter},
    {"Min", 35, Qt::AlignRight},     {"Max", 35, Qt::AlignRight},         {"eig. Wert", 50, Qt::AlignRight},
    {"Kosten", 60, Qt::AlignRight},
};

// A column is as wide as its content or its title, whichever needs more.
int AwColumnWidth(const QFontMetrics& aMetrics, int aColumn)
{
    const AwColumn& c = kAwColumns[aColumn];
    // The title gets 6 pixels of slack. For example, a title measured at 44 px gives 50, which
    // equals the Pos-Nr. content width of 50. A title measured at 60 px gives 66, which wins over
    // 50.
    return std::max(c.ContentWidth, aMetrics.horizontalAdvance(QString::fromUtf8(c.Title)) + 6);
}

QHBoxLayout* AwRowLayout(QWidget* aRow)
{
    auto* lLayout = new QHBoxLayout(aRow);
    // The title row and the data rows share these margins. Different margins would shift the
    // columns against their titles.
    lLayout->setContentsMargins(2, 1, 2, 1);
    return lLayout;
}

} // namespace

QWidget* TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::NewTitleRow(QWidget* aParent)
{
    auto* lRow = new QWidget(aParent);
    lRow->setObjectName(QStringLiteral("PanelAwTitel"));
    QHBoxLayout* lLayout = AwRowLayout(lRow);
    for (int c = 0; c < int(std::size(kAwColumns)); ++c) {
        auto* lTitle = new QLabel(QString::fromUtf8(kAwColumns[c].Title), lRow);
        lTitle->setObjectName(QStringLiteral("LabAwTitel%1").arg(c));
        lTitle->setFixedWidth(AwColumnWidth(lTitle->fontMetrics(), c));
        lTitle->setAlignment(kAwColumns[c].Align | Qt::AlignVCenter);
        lLayout->addWidget(lTitle);
    }
    // The row is fixed horizontally, so it keeps the summed column widths and is not stretched out
    // of line with the rows below.
    lRow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return lRow;
}

TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe(
    QWidget* aParent)
    : TFrameFormeltoolBase(aParent)
{
    QHBoxLayout* lLayout = AwRowLayout(this);
    // lColumn advances with every label made, so the calls below must follow the column order of
    // kAwColumns.
    int lColumn = 0;
    auto lLabel = [this, lLayout, &lColumn](const char* aName, const QString& aText) {
        auto* lResult = new QLabel(aText, this);
        lResult->setObjectName(QString::fromLatin1(aName));
        lResult->setFixedWidth(AwColumnWidth(lResult->fontMetrics(), lColumn));
        lResult->setAlignment(kAwColumns[lColumn].Align | Qt::AlignVCenter);
        lLayout->addWidget(lResult);
        ++lColumn;
        return lResult;
    };
    // These texts are placeholders until LoadData runs with settings and a valid index.
    LabPosNr = lLabel("LabPosNr", QStringLiteral("00.000"));
    LabBezeichnung = lLabel("LabBezeichnung", QStringLiteral("Bezeichnung"));
    LabOrt = lLabel("LabOrt", QStringLiteral("B"));
    LabAwMin = lLabel("LabAwMin", QStringLiteral("0"));
    LabAwMax = lLabel("LabAwMax", QStringLiteral("0"));
    // The edit is made by hand rather than through lLabel. Its width call advances the column
    // counter itself, because it takes column 5, "eig. Wert".
    EdAwOwnValue = new TNumEdit(this);
    EdAwOwnValue->setObjectName(QStringLiteral("EdAwOwnValue"));
    EdAwOwnValue->SetDecimals(0);
    EdAwOwnValue->SetMinMaxValue(9999, 0);
    EdAwOwnValue->SetWheelValue(1);
    EdAwOwnValue->SetWheelValueShift(10);
    EdAwOwnValue->setFixedWidth(AwColumnWidth(EdAwOwnValue->fontMetrics(), lColumn++));
    lLayout->addWidget(EdAwOwnValue);
    LabKosten = lLabel("LabKosten", QString());
    // Extra width goes to the right of the cost column, so every column keeps its fixed width.
    lLayout->addStretch(1);
    // The Basispreis page replaces this handler with its own, which saves every row at once.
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
    // Without settings, or with an index outside 0 .. AwDataCount - 1 (including the initial -1),
    // the labels keep their current texts.
    if (FVyn6DataHkkbSimple == nullptr || FPosIndex < 0 || FPosIndex >= Tvyn6DataHkkbSimple::AwDataCount)
        return;
    const Tvyn6DataHkkbSimple& lData = *FVyn6DataHkkbSimple;
    // This stops the edit's change handler from saving the value being loaded back into the
    // settings.
    fLoading = true;
    LabPosNr->setText(lData.AwDataPosNrFromIndexStr(FPosIndex));
    LabBezeichnung->setText(lData.AwDataBezeichnungFromIndex(FPosIndex));
    LabAwMin->setText(QString::number(lData.AwDataAwMinFromIndex(FPosIndex)));
    LabAwMax->setText(QString::number(lData.AwDataAwMaxFromIndex(FPosIndex)));
    LabOrt->setText(lData.AwDataOrtFromIndex(FPosIndex));
    EdAwOwnValue->SetValue(lData.GetAwDataOwnValueByIndex(FPosIndex));
    fLoading = false;
    // The cost is computed after loading because it is read from the settings, not from the edit.
    CalcKosten();
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::SaveData()
{
    if (FVyn6DataHkkbSimple == nullptr || FPosIndex < 0 || FPosIndex >= Tvyn6DataHkkbSimple::AwDataCount)
        return;
    // Only the own minutes are written. intvalue drops any fraction, which matches the zero
    // decimals of the edit.
    FVyn6DataHkkbSimple->SetAwDataOwnValueByIndex(FPosIndex, EdAwOwnValue->intvalue());
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::CalcKosten()
{
    if (FVyn6DataHkkbSimple == nullptr || FPosIndex < 0 || FPosIndex >= Tvyn6DataHkkbSimple::AwDataCount) {
        LabKosten->clear();
        return;
    }
    LabKosten->setText(NumberFormat::Display().Format(FVyn6DataHkkbSimple->AwDataKostenFromIndex(FPosIndex), 2));
}

void TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe::EdAwOwnValueChange(QObject* aSender)
{
    Q_UNUSED(aSender);
    if (fLoading)
        return;
    // The value is saved first, so the cost read back from the settings reflects the new minutes.
    SaveData();
    CalcKosten();
}
