/*
 * Wraps a TNumEdit and a 12-pixel arrow button into one dioptre edit, and implements the picker
 * dialog that opens from the button or from F4. Value, bounds, colours and step flags pass
 * straight through to the inner edit, and UpdateSteps then derives its decimals and wheel step
 * from those flags. The picker reads the owner's bounds, eighth-step flag and value when it is
 * built. It moves a DioptreGrid by keys, mouse and wheel. On Enter or on a released cell it writes
 * the grid's value back through the owner's SetValue, and the owner raises OnChange after every
 * picker run.
 */
#include "base/controls/sph_cyl_edit.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/num_edit.h"
#include "base/controls/paint_helpers.h"
#include "base/conversions.h"
#include "base/exceptions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {
// Width of the button panel on the right; LayoutChildren gives the edit the rest, so at the
// default width of 50 the edit is 38 pixels wide.
constexpr int kPopPanelWidth = 12;
}

// ---------------------------------------------------------------------------
// TSphCylEdit

TSphCylEdit::TSphCylEdit(QWidget* aParent)
    : QFrame(aParent), FEditField(new TNumEdit(this)), FPopPanel(new QFrame(this)),
      FPopButton(new QToolButton(FPopPanel))
{
    setObjectName(QStringLiteral("TSphCylEdit"));
    setFrameShape(QFrame::NoFrame);
    FEditField->setObjectName(QStringLiteral("FEditField"));
    FPopPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FPopPanel->setLineWidth(1);
    FPopButton->setObjectName(QStringLiteral("FPopButton"));
    // The button takes no focus, so a click on it leaves the caret in the edit.
    FPopButton->setFocusPolicy(Qt::NoFocus);
    FPopButton->setArrowType(Qt::DownArrow);
    connect(FPopButton, &QToolButton::clicked, this, [this] { OpenPicker(); });
    // The filter on the inner edit turns F4 into OpenPicker and turns its focus loss into OnExit.
    FEditField->installEventFilter(this);
    // The inner edit's change is raised again with this widget as sender, so handlers see the
    // dioptre edit rather than the TNumEdit inside it.
    FEditField->OnChange = [this](QObject*) {
        if (OnChange)
            OnChange(this);
    };
    // Quarter steps are the starting mode; UpdateSteps must follow so that the decimals and wheel
    // step match it.
    FEditField->SetVirtelschritte(true);
    FEditField->SetWheelValueShift(1);
    UpdateSteps();
    // Height follows the inner edit's preferred height; only the width can change, and every
    // resize lays the children out again.
    setFixedHeight(FEditField->sizeHint().height());
    resize(50, height());
    LayoutChildren();
}

double TSphCylEdit::Value() const
{
    return FEditField->value();
}

void TSphCylEdit::SetValue(double aValue)
{
    // The check reads the value back from the inner edit, so it applies to what the edit holds
    // after setting; with Minvalue 0, a value of -0.5 ends as 0.
    FEditField->SetValue(aValue);
    if (NurPositiveWerte() && FEditField->value() < 0)
        FEditField->SetValue(0);
}

double TSphCylEdit::Maxvalue() const
{
    return FEditField->maxvalue();
}

void TSphCylEdit::SetMaxvalue(double aValue)
{
    FEditField->SetMaxvalue(aValue);
}

double TSphCylEdit::Minvalue() const
{
    return FEditField->minvalue();
}

void TSphCylEdit::SetMinvalue(double aValue)
{
    FEditField->SetMinvalue(aValue);
}

bool TSphCylEdit::PlusZeigen() const
{
    return FEditField->PlusZeigen();
}

void TSphCylEdit::SetPlusZeigen(bool aValue)
{
    FEditField->SetPlusZeigen(aValue);
}

QColor TSphCylEdit::Normalfarbe() const
{
    return FEditField->Normalfarbe();
}

void TSphCylEdit::SetNormalfarbe(const QColor& aValue)
{
    FEditField->SetNormalfarbe(aValue);
}

QColor TSphCylEdit::Fehlerfarbe() const
{
    return FEditField->Fehlerfarbe();
}

void TSphCylEdit::SetFehlerfarbe(const QColor& aValue)
{
    FEditField->SetFehlerfarbe(aValue);
}

void TSphCylEdit::SetColor(const QColor& aValue)
{
    QPalette lPalette = FEditField->palette();
    lPalette.setColor(QPalette::Base, aValue);
    FEditField->setPalette(lPalette);
}

bool TSphCylEdit::AchtelSchritte() const
{
    return FEditField->Achtelschritte();
}

void TSphCylEdit::SetAchtelSchritte(bool aValue)
{
    FEditField->SetAchtelschritte(aValue);
    UpdateSteps();
}

bool TSphCylEdit::ViertelSchritte() const
{
    return FEditField->Virtelschritte();
}

void TSphCylEdit::SetViertelSchritte(bool aValue)
{
    FEditField->SetVirtelschritte(aValue);
    UpdateSteps();
}

TSphCylEditSteps TSphCylEdit::Steps() const
{
    // Quarter steps take precedence when both flags are set, in line with UpdateSteps.
    if (ViertelSchritte())
        return spstep0250;
    if (AchtelSchritte())
        return spstep0125;
    return spstep0010;
}

void TSphCylEdit::SetSteps(TSphCylEditSteps aValue)
{
    switch (aValue) {
    case spstep0010:
        // Hundredths is the only case that clears both flags.
        FEditField->SetVirtelschritte(false);
        FEditField->SetAchtelschritte(false);
        break;
    case spstep0125:
        FEditField->SetAchtelschritte(true);
        break;
    case spstep0250:
        FEditField->SetVirtelschritte(true);
        break;
    default:
        throw Exception(QStringLiteral("TSphCylEdit.SetSteps -> Undefinierte Eigenschaft"));
    }
    UpdateSteps();
}

void TSphCylEdit::SetMinDecimals(int aValue)
{
    FMinDecimals = aValue;
    UpdateSteps();
}

void TSphCylEdit::UpdateSteps()
{
    // Decimals are 3 for eighths, because 0.125 needs three, and 2 otherwise, raised to
    // MinDecimals: quarter steps with MinDecimals 1 keep 2, and eighths with MinDecimals 4 give 4.
    // The wheel step follows the same precedence as Steps.
    FEditField->SetDecimals(std::max(AchtelSchritte() ? 3 : 2, FMinDecimals));
    FEditField->SetWheelValue(ViertelSchritte() ? 0.25 : AchtelSchritte() ? 0.125 : 0.01);
}

bool TSphCylEdit::NurPositiveWerte() const
{
    return Minvalue() >= 0;
}

bool TSphCylEdit::Focused() const
{
    return FEditField->hasFocus() || FPopButton->hasFocus();
}

void TSphCylEdit::OpenPicker()
{
    {
        // The inner block ends the dialog's life before OnChange runs and the focus returns to the
        // edit.
        TFormSphCylPopup lPicker(this);
        lPicker.SetAchtelDpt(AchtelSchritte());
        lPicker.SetCancelStr(FCancelStr);
        lPicker.SetValue(Value());
        RunDialog(lPicker);
    }
    if (OnChange)
        OnChange(this);
    FEditField->setFocus();
}

bool TSphCylEdit::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FEditField) {
        // F4 is consumed so the edit never sees it; every other event, including the focus loss
        // reported below, goes on to the default handling.
        if (aEvent->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_F4) {
            OpenPicker();
            return true;
        }
        if (aEvent->type() == QEvent::FocusOut && OnExit)
            OnExit(this);
    }
    return QFrame::eventFilter(aWatched, aEvent);
}

void TSphCylEdit::resizeEvent(QResizeEvent* aEvent)
{
    QFrame::resizeEvent(aEvent);
    LayoutChildren();
}

void TSphCylEdit::LayoutChildren()
{
    // The edit's width cannot fall below 0 on a very narrow widget; the panel always sits at the
    // right edge, and the button fills the panel inside its one-pixel sunken frame.
    FEditField->setGeometry(0, 0, std::max(0, width() - kPopPanelWidth), height());
    FPopPanel->setGeometry(width() - kPopPanelWidth, 0, kPopPanelWidth, height());
    FPopButton->setGeometry(FPopPanel->contentsRect());
}

void TSphCylEdit::mouseReleaseEvent(QMouseEvent* aEvent)
{
    // OnClick is raised after the base handling of the release.
    QFrame::mouseReleaseEvent(aEvent);
    if (OnClick)
        OnClick(this);
}

// ---------------------------------------------------------------------------
// TFormSphCylPopup

TFormSphCylPopup::TFormSphCylPopup(TSphCylEdit* aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::FramelessWindowHint), FOwner(aOwner),
      FGrid(aOwner->Minvalue(), aOwner->Maxvalue(), aOwner->NurPositiveWerte() ? 11 : 5)
{
    setObjectName(QStringLiteral("TFormSphCylPopup"));
    // The font is set before DoLayout because the cell sizes are measured with it.
    setFont(PopupGridFont());
    DoLayout();
}

int TFormSphCylPopup::StartTopValue() const
{
    // Must stay equal to the value the constructor passes to the grid, so that Home returns to the
    // rows the picker opened with.
    return FOwner->NurPositiveWerte() ? 11 : 5;
}

void TFormSphCylPopup::DoLayout()
{
    const QFontMetrics lMetrics(font());
    // The widest cell text, with a sign and two integer digits, sets the column width; eighths
    // need one more decimal.
    const QString lSample = FGrid.AchtelDpt() ? QStringLiteral("+00.000") : QStringLiteral("+00.00");
    const int lTextWidth = lMetrics.horizontalAdvance(lSample);
    // A sixth of the text width is added as spacing, so 48 pixels of text give cells 56 wide; rows
    // get a quarter more than the line height, so 16 gives 20.
    FGeometry.CellWidth = int(std::lround(lTextWidth + lTextWidth / 6.0));
    FGeometry.CellHeight = int(std::lround(lMetrics.height() * 1.25));
    FGeometry.ColCount = FGrid.ColCount();
    // The fixed form size is recomputed from these cell sizes and the grid's column count.
    setFixedSize(FGeometry.FormSize());
    PlacePopupBelow(*this, *FOwner);
    update();
}

void TFormSphCylPopup::SetValue(double aValue)
{
    FGrid.SetValue(aValue);
    update();
}

void TFormSphCylPopup::SetAchtelDpt(bool aValue)
{
    FGrid.SetAchtelDpt(aValue);
    DoLayout();
}

void TFormSphCylPopup::SetCancelStr(const QString& aValue)
{
    FCancelStr = aValue;
    update();
}

void TFormSphCylPopup::TakeValue()
{
    // Clears the drag state, writes the grid's value through the owner's SetValue (which applies
    // its zero floor) and accepts the dialog.
    fMouseIsDown = false;
    FOwner->SetValue(FGrid.Value());
    done(QDialog::Accepted);
}

void TFormSphCylPopup::MoveBy(int aColumns, int aRows)
{
    FGrid.Move(aColumns, aRows);
    update();
}

void TFormSphCylPopup::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TakeValue();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_Left:
        MoveBy(-1, 0);
        break;
    case Qt::Key_Right:
        MoveBy(1, 0);
        break;
    case Qt::Key_Up:
        MoveBy(0, -1);
        break;
    case Qt::Key_Down:
        MoveBy(0, 1);
        break;
    case Qt::Key_PageUp:
        MoveBy(0, -5);
        break;
    case Qt::Key_PageDown:
        MoveBy(0, 5);
        break;
    case Qt::Key_Home:
        // back to 0 in the rows the picker opened with
        FGrid.Reset(StartTopValue());
        update();
        break;
    default:
        // Unhandled keys go to QDialog and return before the accept below, leaving the event as
        // the base class marked it.
        QDialog::keyPressEvent(aEvent);
        return;
    }
    aEvent->accept();
}

void TFormSphCylPopup::mousePressEvent(QMouseEvent* aEvent)
{
    const QPoint lPos = aEvent->position().toPoint();
    int lRow = 0;
    int lColumn = 0;
    // The paging and cancel boxes are tested before the cells; a press anywhere else only accepts
    // the event.
    if (FGeometry.DownBox(size()).ToQRect().contains(lPos)) {
        MoveBy(0, 5);
    } else if (FGeometry.UpBox(size()).ToQRect().contains(lPos)) {
        MoveBy(0, -5);
    } else if (FGeometry.CancelBox(size()).ToQRect().contains(lPos)) {
        reject();
    } else if (FGeometry.CellAt(lPos, lRow, lColumn)) {
        // A press on a cell selects its value at once and starts a drag; the value is taken only
        // on release.
        SetValue(FGrid.Cell(lRow, lColumn));
        fMouseIsDown = true;
    }
    aEvent->accept();
}

void TFormSphCylPopup::mouseMoveEvent(QMouseEvent* aEvent)
{
    int lRow = 0;
    int lColumn = 0;
    // Dragging updates the selection only while the left button is held and the press began on a
    // cell; moving over the boxes or outside the grid keeps the last cell.
    if (fMouseIsDown && aEvent->buttons().testFlag(Qt::LeftButton)
        && FGeometry.CellAt(aEvent->position().toPoint(), lRow, lColumn))
        SetValue(FGrid.Cell(lRow, lColumn));
}

void TFormSphCylPopup::mouseReleaseEvent(QMouseEvent* aEvent)
{
    aEvent->accept();
    // Only a press that began on a cell is taken; a release after a press on a paging box does
    // nothing more.
    if (fMouseIsDown)
        TakeValue();
}

void TFormSphCylPopup::wheelEvent(QWheelEvent* aEvent)
{
    // One standard notch of 120 gives 3 rows, and turning the wheel away from the user moves up.
    // Deltas below 40, as some touchpads send, truncate to 0 and are ignored.
    const int lRows = -(aEvent->angleDelta().y() / 40);
    if (lRows != 0)
        MoveBy(0, lRows);
    aEvent->accept();
}

void TFormSphCylPopup::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    const QRect lClient = rect();
    lPainter.fillRect(lClient, QColor(192, 192, 192));
    lPainter.setPen(Qt::black);
    lPainter.drawRect(lClient.adjusted(0, 0, -1, -1));
    DrawEdge3D(lPainter, lClient.adjusted(1, 1, -2, -2), false);

    int lSelectedRow = -1;
    int lSelectedColumn = -1;
    // The highlighted cell is found from the current value rather than stored, so it follows every
    // SetValue and MoveBy.
    FGrid.FindCell(FGrid.Value(), lSelectedRow, lSelectedColumn);
    QFont lBold = font();
    lBold.setBold(true);
    for (int i = 0; i < DioptreGrid::kRowCount; ++i)
        for (int j = 0; j < FGrid.ColCount(); ++j) {
            const QRect lCell = FGeometry.CellRect(i, j).ToQRect();
            const double lValue = FGrid.Cell(i, j);
            const bool lSelected = i == lSelectedRow && j == lSelectedColumn;
            // Values outside the grid's bounds leave their cell blank. The text is right-aligned,
            // two pixels below the top and two left of the right edge, with a sign and the grid's
            // decimals.
            if (FGrid.InBounds(lValue)) {
                lPainter.setFont(lSelected ? lBold : font());
                lPainter.setPen(Qt::black);
                lPainter.drawText(lCell.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop,
                                  FloatToDecimalText(FGrid.Nachkommastellen(), true, false, lValue));
            }
            // The selected cell also gets a sunken edge; its text, when shown, is bold.
            if (lSelected)
                DrawEdge3D(lPainter, lCell.adjusted(0, 0, -1, -1), true);
        }
    const QRect lDown = FGeometry.DownBox(size()).ToQRect();
    const QRect lUp = FGeometry.UpBox(size()).ToQRect();
    const QRect lCancel = FGeometry.CancelBox(size()).ToQRect();
    // The three boxes are drawn raised, and the cancel box shows FCancelStr, which the owner sets
    // before the picker runs.
    for (const QRect& lBox : {lDown, lUp, lCancel})
        DrawEdge3D(lPainter, lBox.adjusted(0, 0, -1, -1), false);
    DrawArrowTriangle(lPainter, lDown, Qt::DownArrow);
    DrawArrowTriangle(lPainter, lUp, Qt::UpArrow);
    lPainter.setFont(font());
    lPainter.setPen(Qt::black);
    lPainter.drawText(lCancel, Qt::AlignCenter, FCancelStr);
}
