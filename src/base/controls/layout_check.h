#pragma once
// A check of how a shown window is laid out, for tests and for the script
// runner: it walks a widget tree and reports what a user would see as a
// fault.
//
//  - "caption": a value widget (line edit, spin box, combo box, TNumEdit, or
//    any widget a label names as its buddy) whose caption is not on the
//    same row and left of it. The caption is the label whose buddy the
//    widget is, else the label of its row in a QFormLayout, else the
//    nearest label left of it in its QGridLayout row or horizontal box. A
//    value without any such label is not checked. Also a one-line label
//    without a buddy and without a control beside it on its row that stands
//    more than two text lines above the control it names (the nearest
//    widget below it, in its parent, that shares its columns).
//  - "cut": a label, button or check box whose text needs more room than
//    the widget has (QFontMetrics::horizontalAdvance against the room the
//    style leaves for the text; a word-wrapped label by its height); a tab
//    whose caption is shortened or lies beyond a tab bar without scroll
//    buttons; a table header section narrower than its title; an item
//    text of a list, table or tree (the first 5000 rows, measured by the
//    item's delegate) wider than the part of its cell the view shows before
//    the user scrolls sideways (for a list: the view's width).
//  - "scrolled": a column of a table or tree whose items take input
//    (editable, or holding a widget) that reaches beyond the view before the
//    user scrolls sideways; a control in a scroll area's content that
//    reaches beyond the scroll area's view.
//  - "outside": a widget that reaches beyond its parent (a widget inside a
//    scroll area's viewport may).
//  - "spread": two neighbouring caption rows of one grid or form layout
//    with more than two text lines of empty space between them.
//  - "screen": a window wider or higher than the available geometry of its
//    screen.
//
// Only widgets that are shown are looked at; the window must have been laid
// out (shown, events processed).
//
//   const QStringList lFaults = LayoutFaultTexts(dialog);
//   EXPECT_TRUE(lFaults.isEmpty()) << lFaults.join(u'\n').toStdString();

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct LayoutFault {
    QString Kind;    // "caption", "cut", "scrolled", "outside", "spread" or "screen"
    QString Widget;  // the widget's path of object names (class names for unnamed ones)
    QString Detail;
    QString Text() const;
};

// Every fault inside aRoot (aRoot included); for a window also "screen".
QList<LayoutFault> CheckLayout(const QWidget* aRoot);
// The same as one line per fault.
QStringList LayoutFaultTexts(const QWidget* aRoot);
// The faults of aRoot with every page of its tab widgets shown in turn
// (tab widgets on those pages too), each fault once; events are processed
// after each switch, and every tab widget gets its page back afterwards.
QStringList LayoutFaultTextsAllPages(QWidget* aRoot);
