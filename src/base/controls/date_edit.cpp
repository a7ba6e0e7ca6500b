/*
 * The edit is a QLineEdit whose text is the only source of its date: GetDate parses the text again
 * on every call through DateEditTextToDate, and SetDate writes back text formatted with the date
 * mask. A child TkvDateButton sits at the right edge. Clicking it, or pressing F4, which clicks
 * it, runs a TfrmCalPop through RunDialog, so an installed answerer can answer the calendar
 * instead of a user. The calendar copies the edit's day titles and mask when it is built, starts
 * on the edit's date or on Now, and writes the chosen date back with SetDate before it closes.
 * FNow supplies every "today", so a fixed clock can drive the key shortcuts, the quick buttons and
 * the calendar's start.
 */
#include "base/controls/date_edit.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/paint_helpers.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

// ---------------------------------------------------------------------------
// TkvDateButton

TkvDateButton::TkvDateButton(TkvDateEdit* aEdit) : QToolButton(aEdit), FEdit(aEdit)
{
    setObjectName(QStringLiteral("TkvDateButton"));
    // NoFocus keeps keyboard focus in the edit while the button is clicked.
    setFocusPolicy(Qt::NoFocus);
    // The button lies over the edit's text area, and without its own cursor it would show the
    // parent edit's I-beam.
    setCursor(Qt::ArrowCursor);
    connect(this, &QToolButton::clicked, this, [this] { Clicked(); });
}

void TkvDateButton::Clicked()
{
    {
        // The inner block destroys the stack-allocated calendar before focus returns and OnClick
        // runs, so OnClick runs with the dialog already closed.
        TfrmCalPop lCalendar(FEdit);
        RunDialog(lCalendar);
    }
    // Focus returns to the edit whatever result the dialog ended with.
    FEdit->setFocus();
    if (OnClick)
        OnClick(this);
}

void TkvDateButton::paintEvent(QPaintEvent* aEvent)
{
    QToolButton::paintEvent(aEvent);
    // a diamond: white upper-left edges, gray lower-right edges
    const QRect lArea = rect().adjusted(2, 2, -3, -3);
    // The area is the button rect shrunk by 5 px each way, so a button narrower or lower than 7 px
    // draws no diamond.
    if (lArea.width() < 2 || lArea.height() < 2)
        return;
    const QPoint lTop(lArea.center().x(), lArea.top());
    const QPoint lLeft(lArea.left(), lArea.center().y());
    const QPoint lBottom(lArea.center().x(), lArea.bottom());
    const QPoint lRight(lArea.right(), lArea.center().y());
    QPainter lPainter(this);
    lPainter.setPen(Qt::white);
    lPainter.drawLine(lTop, lLeft);
    lPainter.drawLine(lLeft, lBottom);
    lPainter.setPen(Qt::gray);
    lPainter.drawLine(lBottom, lRight);
    lPainter.drawLine(lRight, lTop);
}

// ---------------------------------------------------------------------------
// TkvDateEdit

TkvDateEdit::TkvDateEdit(QWidget* aParent)
    : QLineEdit(aParent),
      Fm_DayTitles{QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
                   QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                   QStringLiteral("So")},
      FButton(new TkvDateButton(this)), FNow(&NowDateTime)
{
    // The change event fires for every text change, including the setText inside SetDate, unless
    // FNoOnChange is set.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!FNoOnChange && OnChange)
            OnChange(this);
    });
    // Sets the first placement; resizeEvent repeats it for every later size.
    PlaceButton();
}

TDateTime TkvDateEdit::GetDate() const
{
    // The text is parsed again here, so after typing this can differ from Date(), which holds only
    // the last SetDate value.
    return DateEditTextToDate(text(), FDateMask, FIsBirthdayEdit, Now());
}

void TkvDateEdit::SetDate(TDateTime aValue)
{
    FDate = aValue;
    // Only an exact 0 clears the text; any other value, even a small fraction, is formatted with
    // the mask.
    setText(aValue == 0 ? QString() : FormatDateTimeKv(FDateMask, aValue));
    // The edit is marked modified even when the date is set by code.
    setModified(true);
}

void TkvDateEdit::SetDateAndNoOnchange(TDateTime aDate)
{
    // The old flag is saved and restored, so a nested call does not end an outer suppression.
    const bool lOld = FNoOnChange;
    FNoOnChange = true;
    SetDate(aDate);
    FNoOnChange = lOld;
}

void TkvDateEdit::SetDateIfEmptyAndVisible(TDateTime aDate)
{
    // An empty or unreadable text parses as 0, so it counts as empty. isHidden reports only
    // explicit hiding, so an edit inside a hidden parent still gets the date.
    if (!isHidden() && GetDate() < 1)
        SetDate(aDate);
}

bool TkvDateEdit::DateIsNull() const
{
    return IsNullDate(GetDate());
}

void TkvDateEdit::IncMonth()
{
    // Steps from the parsed text, not from FDate; a day the target month lacks is clamped, so 31
    // January becomes the last day of February.
    SetDate(AddMonthsClamped(GetDate(), 1));
}

bool TkvDateEdit::DatumOK()
{
    if (text().isEmpty())
        return false;
    // Rewriting the text emits textChanged, and so OnChange, as a side effect of this check.
    if (text().contains(QLatin1Char(','))) {
        QString lText = text();
        lText.replace(QLatin1Char(','), QLatin1Char('.'));
        setText(lText);
    }
    TDateTime lDate = 0;
    // Uses TryStrToDate rather than GetDate's parser and discards the parsed value; only success
    // matters.
    return TryStrToDate(text(), lDate);
}

void TkvDateEdit::OpenCalendar()
{
    // click() emits clicked, so F4 and OpenCalendar take the same path as a mouse click, OnClick
    // included.
    FButton->click();
}

QString TkvDateEdit::m_DayTitles(int aIndex) const
{
    return aIndex >= 0 && aIndex <= 6 ? Fm_DayTitles[aIndex] : QString();
}

void TkvDateEdit::Setm_DayTitles(int aIndex, const QString& aValue)
{
    if (aIndex >= 0 && aIndex <= 6)
        Fm_DayTitles[aIndex] = aValue;
}

void TkvDateEdit::keyPressEvent(QKeyEvent* aEvent)
{
    const int lKey = aEvent->key();
    if (lKey == Qt::Key_F4) {
        OpenCalendar();
        aEvent->accept();
        return;
    }
    if (lKey == Qt::Key_Up || lKey == Qt::Key_Down) {
        const bool lShift = aEvent->modifiers().testFlag(Qt::ShiftModifier);
        const bool lCtrl = aEvent->modifiers().testFlag(Qt::ControlModifier);
        // Ctrl+Shift steps a year, Ctrl a month, Shift a week and no modifier a day; for example,
        // Shift+Down on the 10th gives the 3rd.
        const DateKeyStep lStep = lCtrl ? (lShift ? DateKeyStep::Year : DateKeyStep::Month)
                                        : (lShift ? DateKeyStep::Week : DateKeyStep::Day);
        // StepDate returns Now when the result falls below 3; for example, Down on an empty edit
        // steps 0 to -1, and the edit shows Now instead.
        SetDate(StepDate(GetDate(), lKey == Qt::Key_Up ? 1 : -1, lStep, Now()));
        aEvent->accept();
        return;
    }
    const QString lTyped = aEvent->text();
    // Ctrl and Alt combinations go to QLineEdit, so Ctrl+M or Ctrl+C is not read as a letter
    // shortcut.
    const bool lShortcut = aEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!lShortcut && lTyped.size() == 1) {
        if (const std::optional<int> lOffset = DateLetterOffset(lTyped[0])) {
            // DateOf drops the time, so the letter shortcuts always give a date at midnight.
            SetDate(DateOf(Now()) + *lOffset);
            aEvent->accept();
            return;
        }
        if (lTyped[0] == QLatin1Char('+') || lTyped[0] == QLatin1Char('-')) {
            // Plus and minus keep the time part of the parsed date. On an empty text they give 1
            // or -1, which SetDate formats rather than clears.
            SetDate(GetDate() + (lTyped[0] == QLatin1Char('+') ? 1 : -1));
            aEvent->accept();
            return;
        }
    }
    // Any other key edits the text as usual.
    QLineEdit::keyPressEvent(aEvent);
}

void TkvDateEdit::focusOutEvent(QFocusEvent* aEvent)
{
    // Normalizes the typed text; for example, "010324" with mask dd.mm.yyyy becomes 01.03.2024. An
    // unreadable text parses as 0 and is cleared.
    if (!text().isEmpty())
        SetDate(GetDate());
    QLineEdit::focusOutEvent(aEvent);
}

void TkvDateEdit::resizeEvent(QResizeEvent* aEvent)
{
    QLineEdit::resizeEvent(aEvent);
    // The base class resizes first, so PlaceButton reads the new width and height.
    PlaceButton();
}

void TkvDateEdit::PlaceButton()
{
    // The button is half the edit's height wide, 2 px from the top and 4 px from the right. For a
    // 100×24 edit it sits at x 84, 12 wide and 20 high, and the right text margin of 16 keeps text
    // from running under it.
    const int lWidth = height() / 2;
    const int lHeight = std::max(0, height() - 4);
    FButton->setGeometry(width() - 4 - lWidth, 2, lWidth, lHeight);
    setTextMargins(0, 0, lWidth + 4, 0);
}

// ---------------------------------------------------------------------------
// TfrmCalPop

TfrmCalPop::TfrmCalPop(TkvDateEdit* aEdit)
    : QDialog(aEdit, Qt::Dialog | Qt::FramelessWindowHint), FEdit(aEdit),
      m_DayTitles(aEdit->DayTitles()), FDateMask(aEdit->DateMask())
{
    setObjectName(QStringLiteral("TfrmCalPop"));
    setFont(PopupGridFont());
    const QFontMetrics lMetrics(font());
    // The cell unit comes from the popup font; for example, an average width of 6 and a height of
    // 15 give FontWidth 10 and FontHeight 20.
    FGeometry.FontWidth = int(std::lround(1.6 * lMetrics.averageCharWidth()));
    FGeometry.FontHeight = int(std::lround(4.0 / 3.0 * lMetrics.height()));
    QSize lSize = FGeometry.FormSize();

    // Starts at Now; a readable, non-zero date in the text replaces it.
    TDateTime lStart = aEdit->Now();
    if (!aEdit->text().isEmpty()) {
        const TDateTime lDate = aEdit->GetDate();
        if (lDate != 0)
            lStart = lDate;
    }
    // DateOf drops the time part, so the selection is always a whole day.
    FSelected = DateOf(lStart);
    FMonth = CalendarMonth::OfDate(FSelected);

    // Quick buttons take slots 0, 1 and so on below the grid, in list order, and the cancel button
    // takes the next free slot.
    const QList<int> lOffsets = aEdit->DatumsVorgaben();
    auto lAddButton = [&](const QString& aCaption, int aIndex) {
        auto* lButton = new QPushButton(aCaption, this);
        lButton->setFocusPolicy(Qt::NoFocus);
        lButton->setAutoDefault(false);
        lButton->setGeometry(FGeometry.QuickButton(aIndex, lSize.width()).ToQRect());
        return lButton;
    };
    for (int lOffset : lOffsets) {
        QPushButton* lButton =
            lAddButton(QStringLiteral("Heute + %1 Tage").arg(lOffset), int(FQuickButtons.size()));
        fDictSBTageAbstand.insert(lButton, lOffset);
        FQuickButtons.append(lButton);
        connect(lButton, &QPushButton::clicked, this, [this, lOffset] {
            // Quick buttons use Now plus the offset with Now's time kept, unlike the letter keys,
            // which use DateOf.
            FEdit->SetDate(FEdit->Now() + lOffset);
            done(QDialog::Accepted);
        });
    }
    FCancelButton = lAddButton(aEdit->CancelStr(), int(FQuickButtons.size()));
    FCancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(FCancelButton, &QPushButton::clicked, this, &TfrmCalPop::reject);
    // The count includes the cancel button. With FontHeight 20 and no offsets this is 162 + 29 =
    // 191, which replaces FormSize's height.
    lSize.setHeight(FGeometry.HeightWithButtons(int(FQuickButtons.size()) + 1));
    setFixedSize(lSize);

    PlacePopupBelow(*this, *aEdit);
}

void TfrmCalPop::SelectDate(TDateTime aDate)
{
    FSelected = DateOf(aDate);
    const CalendarMonth lMonth = CalendarMonth::OfDate(FSelected);
    // Changing the month only here means any later move into another month swaps the grid, while
    // moves within the month keep it.
    if (lMonth.Year != FMonth.Year || lMonth.Month != FMonth.Month)
        FMonth = lMonth;
    update();
}

void TfrmCalPop::Move(CalendarMove aMove)
{
    SelectDate(CalendarMoveDate(FSelected, aMove));
}

void TfrmCalPop::TakeDate()
{
    // Cleared before closing, so a release arriving after this does not take the date a second
    // time.
    m_MouseDown = false;
    FEdit->SetDate(FSelected);
    done(QDialog::Accepted);
}

void TfrmCalPop::reject()
{
    m_MouseDown = false;
    done(QDialog::Rejected);
}

void TfrmCalPop::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TakeDate();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_PageUp:
        Move(CalendarMove::PageUp);
        break;
    case Qt::Key_PageDown:
        Move(CalendarMove::PageDown);
        break;
    case Qt::Key_End:
        Move(CalendarMove::End);
        break;
    case Qt::Key_Home:
        Move(CalendarMove::Home);
        break;
    case Qt::Key_Left:
        Move(CalendarMove::Left);
        break;
    case Qt::Key_Right:
        Move(CalendarMove::Right);
        break;
    case Qt::Key_Up:
        Move(CalendarMove::Up);
        break;
    case Qt::Key_Down:
        Move(CalendarMove::Down);
        break;
    default:
        // Keys not listed go to QDialog and are not force-accepted; the listed ones are accepted
        // after their action.
        QDialog::keyPressEvent(aEvent);
        return;
    }
    aEvent->accept();
}

void TfrmCalPop::mousePressEvent(QMouseEvent* aEvent)
{
    // The arrow boxes and the cancel strip are tested before the grid, so they win where they
    // overlap it.
    const QPoint lPos = aEvent->position().toPoint();
    const auto lInside = [&lPos](const EdgeRect& aRect) {
        return aRect.ToQRect().contains(lPos);
    };
    if (lInside(FGeometry.PreviousBox())) {
        Move(CalendarMove::PageUp);
    } else if (lInside(FGeometry.NextBox())) {
        Move(CalendarMove::PageDown);
    } else if (lInside(FGeometry.CancelStrip(size()))) {
        reject();
    } else if (const int lCell = FGeometry.CellAt(lPos); lCell > 0) {
        const int lDay = FMonth.DayOfCell(lCell);
        if (lDay > 0) {
            SelectDate(QDateToDateTime(QDate(FMonth.Year, FMonth.Month, lDay)));
            m_MouseDown = true;
        }
    }
    aEvent->accept();
}

void TfrmCalPop::mouseMoveEvent(QMouseEvent* aEvent)
{
    // Dragging follows only a press that started on a day and only while the left button is held.
    // CellAt gives 0 off the grid, and DayOfCell(0) is 0, so leaving the grid keeps the last day.
    if (!m_MouseDown || !aEvent->buttons().testFlag(Qt::LeftButton))
        return;
    const int lDay = FMonth.DayOfCell(FGeometry.CellAt(aEvent->position().toPoint()));
    if (lDay > 0)
        SelectDate(QDateToDateTime(QDate(FMonth.Year, FMonth.Month, lDay)));
}

void TfrmCalPop::mouseReleaseEvent(QMouseEvent* aEvent)
{
    aEvent->accept();
    // Only a release after a press on a day takes the date; releases after the arrow boxes do
    // nothing.
    if (m_MouseDown)
        TakeDate();
}

void TfrmCalPop::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    const QRect lClient = rect();
    lPainter.fillRect(lClient, palette().color(QPalette::Button));
    lPainter.setPen(Qt::black);
    lPainter.drawRect(lClient.adjusted(0, 0, -1, -1));
    DrawEdge3D(lPainter, lClient.adjusted(1, 1, -2, -2), false);

    QFont lBold = font();
    lBold.setBold(true);
    lPainter.setFont(lBold);
    lPainter.setPen(Qt::black);
    lPainter.drawText(FGeometry.TitleStrip(width()).ToQRect(), Qt::AlignCenter,
                      FormatDateTimeKv(FDateMask, FSelected));
    lPainter.setFont(font());
    for (int i = 0; i < 7; ++i)
        lPainter.drawText(FGeometry.DayTitleCell(i).ToQRect(), Qt::AlignCenter,
                          i < m_DayTitles.size() ? m_DayTitles[i] : QString());
    const EdgeRect lGrid = FGeometry.DayGrid();
    lPainter.setPen(Qt::gray);
    // A gray line with a white line under it draws an etched separator above the day grid.
    lPainter.drawLine(lGrid.Left, lGrid.Top - 1, lGrid.Right, lGrid.Top - 1);
    lPainter.setPen(Qt::white);
    lPainter.drawLine(lGrid.Left, lGrid.Top, lGrid.Right, lGrid.Top);

    // The selected cell is found from the selected day, so it is drawn bold with its own edge.
    const int lSelectedCell = m_CurrentDateIndex();
    for (int lCell = 1; lCell <= 42; ++lCell) {
        const QRect lRect = FGeometry.DayCell(lCell).ToQRect();
        lPainter.setFont(lCell == lSelectedCell ? lBold : font());
        // Cells that are multiples of 7 are Sundays and are drawn red.
        lPainter.setPen(CalendarMonth::IsSundayCell(lCell) ? Qt::red : Qt::black);
        lPainter.drawText(lRect, Qt::AlignCenter, FMonth.CellText(lCell));
        if (lCell == lSelectedCell)
            DrawEdge3D(lPainter, lRect.adjusted(0, 0, -1, -1), true);
    }
    for (const EdgeRect& lBox : {FGeometry.PreviousBox(), FGeometry.NextBox()})
        DrawEdge3D(lPainter, lBox.ToQRect().adjusted(0, 0, -1, -1), false);
    DrawArrowTriangle(lPainter, FGeometry.PreviousBox().ToQRect(), Qt::LeftArrow);
    DrawArrowTriangle(lPainter, FGeometry.NextBox().ToQRect(), Qt::RightArrow);
    DrawEdge3D(lPainter, FGeometry.CancelStrip(size()).ToQRect().adjusted(1, 0, -2, -2), false);
}
