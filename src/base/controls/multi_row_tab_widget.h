#pragma once
// A tab widget whose tabs can stand in several rows. Qt's tab bar has one
// row (it shortens or scrolls tabs that do not fit); with SetMultiRow(true)
// the tab bar is hidden and the tab rows take its place: one button per tab,
// wrapped into as many rows as the width needs, the current tab's button
// pressed. The rows follow the tabs (added, removed, renamed, shown,
// enabled) and the current page; everything else is QTabWidget's.
//
// The rows are a widget of their own that the owner puts right above the
// tab widget:
//
//   auto* lTabs = new MultiRowTabWidget(this);
//   lLayout->addWidget(lTabs->TabRows());
//   lLayout->addWidget(lTabs, 1);
//   lTabs->SetMultiRow(true);

#include <QPointer>
#include <QTabWidget>

class QButtonGroup;
class QToolButton;

class MultiRowTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit MultiRowTabWidget(QWidget* aParent = nullptr);
    ~MultiRowTabWidget() override;

    // The rows of tab buttons (named "<name>TabRows"; shown only in
    // multi-row mode while the tab widget is shown).
    QWidget* TabRows() const { return fRows.data(); }
    bool MultiRow() const { return fMultiRow; }
    void SetMultiRow(bool aValue);

    void setVisible(bool aVisible) override;

private:
    void RebuildRows();
    void ShowCurrent();

    QPointer<QWidget> fRows;
    QButtonGroup* fGroup;
    bool fMultiRow = false;
    bool fRebuildQueued = false;
};
