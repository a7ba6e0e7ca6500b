#pragma once
// Free routines over the standard controls: choosing and reading texts of
// combo boxes and list boxes, keeping their selection on a stack, enabling or
// showing groups of controls and actions, placing a row or column of controls
// with a gap, fitting a panel to its children, inheriting the parent's
// colour, hiding the tab headers of a tab widget, and header-section widths.
//
// "Visible" means the control's own visibility flag (not hidden), whether or
// not its window is on the screen. Rectangles count Right and Bottom as
// Left + width and Top + height (EdgeRect).

#include "base/controls/edge_rect.h"
#include "base/string_list.h"

#include <QList>
#include <QString>

class QComboBox;
class QHeaderView;
class QListWidget;
class QObject;
class QTabWidget;
class QWidget;

// --- combo boxes and list boxes ---------------------------------------------

// Finds the text among the items ignoring case (adding it when missing and
// aAdd is set). An editable combo box gets the text as its text, a drop-down
// list selects the index found (-1: none).
void SelectComboBoxText(const QString& aText, QComboBox* aComboBox, bool aAdd);
// Editable: its text; a drop-down list: the selected item, or empty.
QString GetComboBoxText(const QComboBox* aComboBox);
// Nothing without items; otherwise the index is clamped to the items and
// that item chosen.
void SetItemindex(QComboBox* aComboBox, int aIndex);
void SelectListBoxText(const QString& aText, QListWidget* aListBox, bool aAdd);
QString GetListBoxText(const QListWidget* aListBox);
// Selects or deselects every item of a multi-selection list box at once.
void SelectAllListBoxItems(QListWidget* aListBox, bool aSelect);
// Clears the list and adds the selected items in list order.
void GetListBoxSelectedItems(const QListWidget* aListBox, TStringList& aList);
// Saves the current index of a list box, combo box or radio group on the
// stack; any other control raises "PushItemindex -> Komponente nicht unterstützt".
void PushItemindex(QWidget* aControl);
// Takes the newest entry of that control from the stack and restores its
// index when it is -1 or lies within the current items. A control without
// entry raises "PopItemindex -> Komponente nicht auf dem Stack".
void PopItemindex(QWidget* aControl);

// --- groups of controls -------------------------------------------------------

// Widgets and actions (menu items); another kind raises.
void SetEnabledToControls(bool aEnabled, const QList<QObject*>& aControls);
// Widgets and actions, nil elements skipped; another kind raises with its class name.
void SetVisibleToControls(bool aVisible, const QList<QObject*>& aControls);
// The controls of the list that are not hidden, in list order.
QList<QWidget*> VisibleControlsOf(const QList<QWidget*>& aControls);
// The union of the bounds of the visible controls (empty when none); visible
// controls with different parents raise.
void BoundsFromControls(const QList<QWidget*>& aControls, EdgeRect& aRect);
// Places each visible control after the first relative to the previous
// visible one:
//   0 below, same left         1 below, same right edge   2 below, centred
//   3 below, left unchanged    8 right of it, same top    9 right of it, same bottom
//  10 right of it, centred vertically   11 right of it, top unchanged
//  12 left of it, same top (with aRightMargin >= 0 the first control is first
//     put that far from its parent's right edge)
// A hidden first element still reserves the anchor: the first visible control
// moves to its place. aRect receives the bounds after placing. Other modes
// raise "kvAlignControls -> Verwendete Ausrichtung wird noch nicht unterstützt".
void kvAlignControls(const QList<QWidget*>& aControls, int aGap, int aMode, EdgeRect& aRect,
                     int aRightMargin = -1);
// The panel's left and top, with the largest right and bottom edges of its
// visible direct children as width and height.
EdgeRect ChildrenMaxRect(QWidget* aPanel);
// Sets the panel's bounds to ChildrenMaxRect enlarged by the extras; true
// when they changed.
bool FitPanelToChildren(QWidget* aPanel, int aExtraWidth, int aExtraHeight);
// The control takes its colour and background from its parent again.
void SetParentColorAndBackground(QWidget* aControl);
void SetParentColorsAndBackgrounds(const QList<QWidget*>& aControls);
// Hides the tab headers and takes the tab widget out of the tab order; its
// pages are then switched by code only.
void HideAllTabs(QTabWidget* aPageControl);
// HideAllTabs when exactly one tab header is visible.
void HideTabsIfOnlyOne(QTabWidget* aPageControl);
// Section widths in visual order, as far as both sections and widths reach.
void SetHeaderWidths(QHeaderView* aHeader, const QList<int>& aWidths);
QList<int> GetHeaderWidths(const QHeaderView* aHeader);
