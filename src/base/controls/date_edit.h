#pragma once
// The date edit: one date in day-month-year order with shortcut keys, arrow
// key steps and a small button that opens a calendar pop-up.
//
// Keys of the edit: F4 opens the calendar; Down/Up one day back/forward,
// with Shift a week, with Ctrl a month, with Ctrl+Shift a year (a day the
// target month lacks becomes its last day; before 2 January 1900 the date
// becomes now); the letters H, M, G, Ü, V set today, tomorrow, yesterday,
// the day after tomorrow, the day before yesterday; "+" and "-" add or
// subtract a day. Leaving the edit rewrites the text in the date mask.

#include "base/controls/control_events.h"
#include "base/controls/date_edit_logic.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QToolButton>

class QPushButton;
class TkvDateEdit;

// The button inside the edit; a click opens the calendar, then OnClick runs.
class TkvDateButton : public QToolButton {
    Q_OBJECT
public:
    explicit TkvDateButton(TkvDateEdit* aEdit);
    TControlEvent OnClick;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void Clicked();
    TkvDateEdit* FEdit;
};

class TkvDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TkvDateEdit(QWidget* aParent = nullptr);

    // The date of the text (0 for an empty or unreadable text).
    TDateTime GetDate() const;
    // Stores the value, marks the edit modified and shows it in the date
    // mask (exactly 0: empty).
    void SetDate(TDateTime aValue);
    // The date last set by SetDate.
    TDateTime Date() const { return FDate; }
    void SetDateAndNoOnchange(TDateTime aDate);
    void SetDateIfEmptyAndVisible(TDateTime aDate);
    bool DateIsNull() const;
    void IncMonth();
    // False for an empty text; otherwise "," become "." and the text must
    // read as a date in the short date format.
    bool DatumOK();
    void OpenCalendar();

    QString DateMask() const { return FDateMask; }
    void SetDateMask(const QString& aValue) { FDateMask = aValue; }
    QString CancelStr() const { return FCancelStr; }
    void SetCancelStr(const QString& aValue) { FCancelStr = aValue; }
    bool IsBirthdayEdit() const { return FIsBirthdayEdit; }
    void SetIsBirthdayEdit(bool aValue) { FIsBirthdayEdit = aValue; }
    // Indexes 0 (Monday) to 6; other indexes are ignored.
    QString m_DayTitles(int aIndex) const;
    void Setm_DayTitles(int aIndex, const QString& aValue);
    QStringList DayTitles() const { return Fm_DayTitles; }
    // Day offsets; the calendar offers one quick button per entry.
    QList<int> DatumsVorgaben() const { return FDatumsVorgaben; }
    void SetDatumsVorgaben(const QList<int>& aValue) { FDatumsVorgaben = aValue; }

    // The clock of every "today" and "now" of the edit and its calendar.
    void SetNowSource(NowSource aNow) { FNow = std::move(aNow); }
    TDateTime Now() const { return FNow(); }

    TkvDateButton* Button() const { return FButton; }
    // The text changed (not during SetDateAndNoOnchange).
    TControlEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void PlaceButton();

    TDateTime FDate = 0;
    QString FDateMask = QStringLiteral("dd.mm.yyyy");
    QString FCancelStr = QStringLiteral("Abbruch");
    bool FIsBirthdayEdit = false;
    QStringList Fm_DayTitles;
    QList<int> FDatumsVorgaben;
    TkvDateButton* FButton;
    NowSource FNow;
    bool FNoOnChange = false;
};

// The calendar pop-up: one month, drawn by itself; the chosen date goes back
// into the edit. Keys: Enter takes the date, Esc cancels, PgUp/PgDn a month,
// End/Home a year, arrows a day or a week. A press on a day selects it (and
// dragging follows the pointer); releasing takes it.
class TfrmCalPop : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalPop(TkvDateEdit* aEdit);

    TDateTime m_CurrentDateSelected() const { return FSelected; }
    void SelectDate(TDateTime aDate);
    const CalendarMonth& Month() const { return FMonth; }
    int m_CurrentDateIndex() const { return FMonth.CellOfDay(DateTimeToQDate(FSelected).day()); }
    const CalendarGeometry& Geometry() const { return FGeometry; }
    QList<QPushButton*> QuickButtons() const { return FQuickButtons; }
    QPushButton* CancelButton() const { return FCancelButton; }

    // Writes the selected date into the edit and closes.
    void TakeDate();
    void reject() override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    void Move(CalendarMove aMove);

    TkvDateEdit* FEdit;
    QStringList m_DayTitles;
    QString FDateMask;
    CalendarGeometry FGeometry;
    CalendarMonth FMonth;
    TDateTime FSelected = 0;
    bool m_MouseDown = false;
    QList<QPushButton*> FQuickButtons;
    QMap<QPushButton*, int> fDictSBTageAbstand;
    QPushButton* FCancelButton = nullptr;
};
