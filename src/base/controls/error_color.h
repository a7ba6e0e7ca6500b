#pragma once
// Error and hint colours of input controls: a control whose content is
// missing or invalid gets a special background (a label: font colour). A
// marked control keeps its own colour until it is unmarked, which gives the
// colour back to the style (the palette the control had before marking).

#include <QColor>
#include <QList>

class QMenu;
class QWidget;

enum TkvErrorColorType { ctNone, ctHint, ctError, ctUndefined };

class TkvErrorColor {
public:
    // Light red (255, 94, 94).
    static QColor ErrorColor();
    // (128, 128, 0) lightened by 50 percent.
    static QColor HintColor();
    // ctNone white, ctHint the hint colour, ctError the error colour;
    // ctUndefined (and anything else) raises.
    static QColor ColorFromColorType(TkvErrorColorType aColorType);

    // Marks with the colour of the type when aIsError, else unmarks.
    static void SetEC(QWidget* aControl, bool aIsError, TkvErrorColorType aErrorType);
    // Marks with the colour of the type, or unmarks for ctNone.
    static void SetEC(QWidget* aControl, TkvErrorColorType aErrorType);
    // Marked with the error colour (a hint does not count). Labels, edits and
    // combo boxes only; other controls raise.
    static bool HasEC(QWidget* aControl);
    static bool HasEC(const QList<QWidget*>& aControls);
    // Edits and combo boxes: marked with the error colour when empty and
    // visible, else unmarked; other controls are left alone.
    static void SetErrorOnEmptyValue(QWidget* aControl);
    static void SetErrorOnEmptyValue(const QList<QWidget*>& aControls);
    // Pops the menu up with its top-left corner at the button's bottom-left corner.
    static void PopupMenuBelowButton(QWidget* aButton, QMenu* aMenu);
};
