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
//    value without any such label is not checked.
//  - "cut": a label, button or check box whose text needs more room than
//    the widget has (QFontMetrics::horizontalAdvance against the room the
//    style leaves for the text; a word-wrapped label by its height); a tab
//    whose caption is shortened or lies beyond a tab bar without scroll
//    buttons; a table header section narrower than its title; a table
//    column narrower than its contents.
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
    QString Kind;    // "caption", "cut", "outside", "spread" or "screen"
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
