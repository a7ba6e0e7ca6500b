// The table defaults and fixed values dialogs.

#include "layout_engine/design_board/table_dialogs.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/num_edit.h"
#include "layout_engine/zor_container.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// Every number field of both dialogs comes from here; aDecimals is 0 for the counts and 3 for
// sizes and side values.
TNumEdit* NumberEdit(QWidget* aParent, int aDecimals)
{
    auto* lEdit = new TNumEdit(aParent);
    lEdit->SetDecimals(aDecimals);
    return lEdit;
}

} // namespace

TFormZorDialogTabellenvorgaben::TFormZorDialogTabellenvorgaben(QWidget* aOwner)
    : TFormZorDialogBase(aOwner)
{
    setWindowTitle(QStringLiteral("Tabellenvorgaben"));
    auto* lBox = new QWidget(this);
    auto* lGrid = new QGridLayout(lBox);
    EdSpalten = NumberEdit(lBox, 0);
    EdSpaltenbreite = NumberEdit(lBox, 3);
    EdZeilen = NumberEdit(lBox, 0);
    EdZeilenhoehe = NumberEdit(lBox, 3);
    // Caption and field pairs, laid out in this order as rows 0 to 3; the check box then takes row
    // 4 across both columns, the font row 5, the size row 6 and the alignment group row 7, as lRow
    // counts on.
    const std::pair<const char*, TNumEdit*> lEdits[] = {{"Spalten", EdSpalten},
                                                        {"Spaltenbreite", EdSpaltenbreite},
                                                        {"Zeilen", EdZeilen},
                                                        {"Zeilenhöhe", EdZeilenhoehe}};
    int lRow = 0;
    for (const auto& [lCaption, lEdit] : lEdits) {
        // fromUtf8 because the caption "Zeilenhöhe" holds a character outside ASCII in a plain
        // char literal.
        lGrid->addWidget(new QLabel(QString::fromUtf8(lCaption), lBox), lRow, 0);
        lGrid->addWidget(lEdit, lRow++, 1);
    }
    ChkTextelemente = new QCheckBox(QStringLiteral("Textelemente erzeugen"), lBox);
    lGrid->addWidget(ChkTextelemente, lRow++, 0, 1, 2);
    LabSchriftart = new QLabel(QStringLiteral("Schriftart"), lBox);
    CbSchriftart = new QComboBox(lBox);
    lGrid->addWidget(LabSchriftart, lRow, 0);
    lGrid->addWidget(CbSchriftart, lRow++, 1);
    LabSchriftgroesse = new QLabel(QStringLiteral("Schriftgröße"), lBox);
    CbSchriftgroesse = new QComboBox(lBox);
    CbSchriftgroesse->setEditable(true);
    // Sizes 3 to 50 are offered; the box is editable, so any other text can be typed, and SaveData
    // decides what it becomes.
    for (int i = 3; i <= 50; ++i)
        CbSchriftgroesse->addItem(QString::number(i));
    lGrid->addWidget(LabSchriftgroesse, lRow, 0);
    lGrid->addWidget(CbSchriftgroesse, lRow++, 1);
    GrpAusrichtung = new QGroupBox(QStringLiteral("Ausrichtung"), lBox);
    auto* lAlign = new QHBoxLayout(GrpAusrichtung);
    RbLinks = new QRadioButton(QStringLiteral("Links"), GrpAusrichtung);
    RbMittig = new QRadioButton(QStringLiteral("Mittig"), GrpAusrichtung);
    RbRechts = new QRadioButton(QStringLiteral("Rechts"), GrpAusrichtung);
    lAlign->addWidget(RbLinks);
    lAlign->addWidget(RbMittig);
    lAlign->addWidget(RbRechts);
    lGrid->addWidget(GrpAusrichtung, lRow++, 0, 1, 2);
    SetContent(lBox);
    // Connected last, so the widgets it shows and hides all exist; it fires only on a change,
    // which is why LoadData also calls UpdateTextControls itself.
    connect(ChkTextelemente, &QCheckBox::toggled, this, [this] { UpdateTextControls(); });
}

void TFormZorDialogTabellenvorgaben::UpdateTextControls()
{
    // The hidden controls keep their values, and SaveData still stores them.
    const bool lOn = ChkTextelemente->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LabSchriftart, CbSchriftart, LabSchriftgroesse,
                                                      CbSchriftgroesse, GrpAusrichtung})
        w->setVisible(lOn);
}

void TFormZorDialogTabellenvorgaben::LoadData(const TZorCreateTableItemsVorgabe& aVorgabe,
                                              TZorContainer& aZorContainer)
{
    // Fonts are added on each call and before the name is looked up below, so a second call would
    // list them twice; Execute calls it once.
    const TStringList& lFonts = aZorContainer.AllFontsMitDok();
    for (int i = 0; i < lFonts.Count(); ++i)
        CbSchriftart->addItem(lFonts[i]);
    EdSpalten->SetValue(aVorgabe.ColCount);
    EdSpaltenbreite->SetValue(aVorgabe.ColWidth);
    EdZeilen->SetValue(aVorgabe.RowCount);
    EdZeilenhoehe->SetValue(aVorgabe.RowHeight);
    ChkTextelemente->setChecked(aVorgabe.CreateTextItems);
    // MatchFixedString compares without regard to case, so "arial" selects "Arial"; a name not in
    // the list gives index -1 and leaves no entry selected.
    CbSchriftart->setCurrentIndex(CbSchriftart->findText(aVorgabe.Fontname, Qt::MatchFixedString));
    // Set as edit text, so a size outside 3..50 still shows; any alignment other than centre or
    // right justify selects Links.
    CbSchriftgroesse->setEditText(QString::number(aVorgabe.FontSize));
    (aVorgabe.Alignnent == taCenter        ? RbMittig
     : aVorgabe.Alignnent == taRightJustify ? RbRechts
                                            : RbLinks)
        ->setChecked(true);
    // Needed because setChecked(false) on the unticked box emits no toggled signal, and the
    // constructor leaves the text controls visible.
    UpdateTextControls();
}

void TFormZorDialogTabellenvorgaben::SaveData(TZorCreateTableItemsVorgabe& aVorgabe) const
{
    // The counts are cut to int; their fields have no decimals.
    aVorgabe.ColCount = int(EdSpalten->value());
    aVorgabe.ColWidth = EdSpaltenbreite->value();
    aVorgabe.RowCount = int(EdZeilen->value());
    aVorgabe.RowHeight = EdZeilenhoehe->value();
    aVorgabe.CreateTextItems = ChkTextelemente->isChecked();
    aVorgabe.Fontname = CbSchriftart->currentText();
    bool lOk = false;
    // A size that is not a whole number after trimming, such as "12.5" or an empty box, is saved
    // as 10; " 14 " gives 14.
    const int lSize = CbSchriftgroesse->currentText().trimmed().toInt(&lOk);
    aVorgabe.FontSize = lOk ? lSize : 10;
    // Left justify is the fallback when neither Mittig nor Rechts is ticked.
    aVorgabe.Alignnent = RbMittig->isChecked() ? taCenter : RbRechts->isChecked() ? taRightJustify
                                                                                   : taLeftJustify;
}

bool TFormZorDialogTabellenvorgaben::Execute(QWidget* aOwner, TZorCreateTableItemsVorgabe& aVorgabe,
                                             TZorContainer& aZorContainer)
{
    // The form lives on the stack for this one run; aVorgabe is written only after the dialog
    // returns Accepted.
    TFormZorDialogTabellenvorgaben lForm(aOwner);
    lForm.LoadData(aVorgabe, aZorContainer);
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    lForm.SaveData(aVorgabe);
    return true;
}

// --- fixed values -----------------------------------------------------------------

TFormZorDialogFrameFixValues::TFormZorDialogFrameFixValues(QWidget* aOwner) : TFormZorDialogBase(aOwner)
{
    setWindowTitle(QStringLiteral("Fixwerte setzen"));
    auto* lBox = new QWidget(this);
    auto* lGrid = new QGridLayout(lBox);
    // Both buttons share lBox, so as radio buttons they exclude each other.
    RbZuweisen = new QRadioButton(QStringLiteral("Zuweisen"), lBox);
    RbAddieren = new QRadioButton(QStringLiteral("Addieren"), lBox);
    lGrid->addWidget(RbZuweisen, 0, 0);
    lGrid->addWidget(RbAddieren, 0, 1);
    const char* lCaptions[] = {"Links", "Oben", "Rechts", "Unten", "Horizontal Mitte", "Vertikal Mitte"};
    // Checks, Edits and lCaptions all hold six entries, one per side in the same order; row 0
    // holds the radio buttons, so side i sits on row i + 1.
    for (size_t i = 0; i < Checks.size(); ++i) {
        Checks[i] = new QCheckBox(QString::fromLatin1(lCaptions[i]), lBox);
        Edits[i] = NumberEdit(lBox, 3);
        // Set before the textChanged connection below, so this starting 0 does not tick the side.
        Edits[i]->SetValue(0);
        lGrid->addWidget(Checks[i], int(i) + 1, 0);
        lGrid->addWidget(Edits[i], int(i) + 1, 1);
        // Typing a value ticks its side.
        QCheckBox* lCheck = Checks[i];
        connect(Edits[i], &QLineEdit::textChanged, lCheck, [lCheck] { lCheck->setChecked(true); });
    }
    RbZuweisen->setChecked(true);
    SetContent(lBox);
}

// Addieren is ticked only when AddValues is set and SetValues is not; both set or both clear show
// Zuweisen.
void TFormZorDialogFrameFixValues::LoadData(const TZorPositionEditValues& aValues)
{
    (aValues.AddValues && !aValues.SetValues ? RbAddieren : RbZuweisen)->setChecked(true);
    const bool lFlags[] = {aValues.Left,   aValues.Top,          aValues.Right,
                           aValues.Bottom, aValues.HorizontalCenter, aValues.VerticalCenter};
    const double lValues[] = {aValues.LeftValue,   aValues.TopValue,
                              aValues.RightValue,  aValues.BottomValue,
                              aValues.HorizontalCenterValue, aValues.VerticalCenterValue};
    for (size_t i = 0; i < Checks.size(); ++i) {
        // The flag goes first, so a tick caused by the value's text change is kept; setting the
        // flag last would override it.
        Checks[i]->setChecked(lFlags[i]);
        Edits[i]->SetValue(lValues[i]); // a value other than 0.000 ticks the side
    }
}

void TFormZorDialogFrameFixValues::SaveData(TZorPositionEditValues& aValues) const
{
    // With the two buttons exclusive, exactly one of SetValues and AddValues comes back true.
    aValues.SetValues = RbZuweisen->isChecked();
    aValues.AddValues = RbAddieren->isChecked();
    bool* lFlags[] = {&aValues.Left,   &aValues.Top,          &aValues.Right,
                      &aValues.Bottom, &aValues.HorizontalCenter, &aValues.VerticalCenter};
    double* lValues[] = {&aValues.LeftValue,   &aValues.TopValue,
                         &aValues.RightValue,  &aValues.BottomValue,
                         &aValues.HorizontalCenterValue, &aValues.VerticalCenterValue};
    // Every side's value is written, ticked or not.
    for (size_t i = 0; i < Checks.size(); ++i) {
        *lFlags[i] = Checks[i]->isChecked();
        *lValues[i] = Edits[i]->value();
    }
}

bool TFormZorDialogFrameFixValues::Execute(QWidget* aOwner, TZorPositionEditValues& aValues)
{
    TFormZorDialogFrameFixValues lForm(aOwner);
    lForm.LoadData(aValues);
    // As in the defaults dialog, aValues is changed only on Accepted.
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    lForm.SaveData(aValues);
    return true;
}
