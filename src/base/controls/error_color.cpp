/*
 * Marks input controls with an error or hint colour by changing one palette role, chosen by the
 * kind of control, and restores them afterwards. On the first marking, the control's palette and
 * auto-fill flag are kept in two dynamic properties. IsMarked tests whether the palette property
 * is set, and ResetSpecialColor puts both values back and clears them. Kinds the helpers do not
 * handle raise an Exception, and TkvErrorColor's static functions turn colour types into colours
 * and drive these helpers.
 */
#include "base/controls/error_color.h"

#include "base/colors.h"
#include "base/controls/control_helpers.h"
#include "base/exceptions.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {

// The palette a control had before it was marked; present while marked.
const char* const kStylePalette = "kvStylePalette";
// Kept because marking a panel switches auto-fill on, which unmarking must undo.
const char* const kStyleAutoFill = "kvStyleAutoFill";

enum class ControlKind { Label, Edit, ComboBox, Panel, Other };

// Order matters: QLabel derives from QFrame, so it must be caught before the panel test, and the
// scroll-area exclusion keeps lists and other scroll views out of Panel.
ControlKind KindOf(const QWidget* aControl)
{
    if (qobject_cast<const QLabel*>(aControl) != nullptr)
        return ControlKind::Label;
    if (qobject_cast<const QLineEdit*>(aControl) != nullptr
        || qobject_cast<const QPlainTextEdit*>(aControl) != nullptr
        || qobject_cast<const QTextEdit*>(aControl) != nullptr)
        return ControlKind::Edit;
    if (qobject_cast<const QComboBox*>(aControl) != nullptr)
        return ControlKind::ComboBox;
    if (qobject_cast<const QFrame*>(aControl) != nullptr
        && qobject_cast<const QAbstractScrollArea*>(aControl) == nullptr)
        return ControlKind::Panel;
    return ControlKind::Other;
}

bool IsMarked(const QWidget* aControl)
{
    // Only the palette property is tested; both properties are set and cleared together.
    return aControl->property(kStylePalette).isValid();
}

void SetSpecialColor(QWidget* aControl, const QColor& aColor)
{
    const ControlKind lKind = KindOf(aControl);
    if (lKind == ControlKind::Other)
        throw Exception(QStringLiteral("SetSpecialColor -> Control nicht unterstützt"));
    // Only the first marking saves the palette, so marking again with another colour still
    // restores the original one.
    if (!IsMarked(aControl)) {
        aControl->setProperty(kStylePalette, QVariant::fromValue(aControl->palette()));
        aControl->setProperty(kStyleAutoFill, aControl->autoFillBackground());
    }
    QPalette lPalette = aControl->palette();
    switch (lKind) {
    case ControlKind::Label:
        lPalette.setColor(QPalette::WindowText, aColor);
        break;
    case ControlKind::Edit:
        lPalette.setColor(QPalette::Base, aColor);
        break;
    case ControlKind::ComboBox:
        lPalette.setColor(QPalette::Base, aColor);
        lPalette.setColor(QPalette::Button, aColor);
        break;
    // A Window colour is painted only while auto-fill is on.
    case ControlKind::Panel:
        lPalette.setColor(QPalette::Window, aColor);
        aControl->setAutoFillBackground(true);
        break;
    case ControlKind::Other:
        break;
    }
    aControl->setPalette(lPalette);
}

void ResetSpecialColor(QWidget* aControl)
{
    if (KindOf(aControl) == ControlKind::Other)
        throw Exception(QStringLiteral("SetSpecialColor -> Control nicht unterstützt"));
    // Unsupported kinds raise even when unmarked, because the kind check comes first.
    if (!IsMarked(aControl))
        return;
    aControl->setPalette(aControl->property(kStylePalette).value<QPalette>());
    aControl->setAutoFillBackground(aControl->property(kStyleAutoFill).toBool());
    // Empty variants remove the properties, so IsMarked is false afterwards.
    aControl->setProperty(kStylePalette, QVariant());
    aControl->setProperty(kStyleAutoFill, QVariant());
}

bool HasSpecialColor(QWidget* aControl, const QColor& aColor)
{
    switch (KindOf(aControl)) {
    case ControlKind::Label:
        // The IsMarked test stops a control whose own style colour happens to equal aColor from
        // counting.
        return IsMarked(aControl) && aControl->palette().color(QPalette::WindowText) == aColor;
    case ControlKind::Edit:
    case ControlKind::ComboBox:
        return IsMarked(aControl) && aControl->palette().color(QPalette::Base) == aColor;
    default:
        throw Exception(QStringLiteral("HasSpecialColor -> Control nicht unterstützt -> ")
                        + QLatin1String(aControl->metaObject()->className()));
    }
}

QString EditText(const QWidget* aControl)
{
    // Tries the three edit classes that KindOf counts as Edit; anything else gives an empty text.
    if (const auto* lLine = qobject_cast<const QLineEdit*>(aControl))
        return lLine->text();
    if (const auto* lPlain = qobject_cast<const QPlainTextEdit*>(aControl))
        return lPlain->toPlainText();
    if (const auto* lText = qobject_cast<const QTextEdit*>(aControl))
        return lText->toPlainText();
    return QString();
}

} // namespace

QColor TkvErrorColor::ErrorColor()
{
    return QColor(255, 94, 94);
}

QColor TkvErrorColor::HintColor()
{
    return ShadeColor(QColor(128, 128, 0), 50);
}

QColor TkvErrorColor::ColorFromColorType(TkvErrorColorType aColorType)
{
    switch (aColorType) {
    case ctNone:
        return QColor(255, 255, 255);
    case ctHint:
        return HintColor();
    case ctError:
        return ErrorColor();
    case ctUndefined:
        // Values outside the enum leave the switch and reach the second RaiseUnhandledCaseItem
        // call.
        RaiseUnhandledCaseItem(QStringLiteral("TkvErrorColor.ColorFromColorType"),
                               QStringLiteral("ctUndefined darf nicht für eine Farbe verwendet werden"));
    }
    RaiseUnhandledCaseItem(QStringLiteral("TkvErrorColor.ColorFromColorType"),
                           QStringLiteral("aColorType"));
}

void TkvErrorColor::SetEC(QWidget* aControl, bool aIsError, TkvErrorColorType aErrorType)
{
    if (aIsError)
        SetSpecialColor(aControl, ColorFromColorType(aErrorType));
    else
        ResetSpecialColor(aControl);
}

void TkvErrorColor::SetEC(QWidget* aControl, TkvErrorColorType aErrorType)
{
    // ctNone unmarks rather than painting white, so its colour from ColorFromColorType is not used
    // here.
    SetEC(aControl, aErrorType != ctNone, aErrorType);
}

bool TkvErrorColor::HasEC(QWidget* aControl)
{
    return HasSpecialColor(aControl, ErrorColor());
}

bool TkvErrorColor::HasEC(const QList<QWidget*>& aControls)
{
    // Stops at the first marked control; an unsupported control before it raises.
    for (QWidget* lControl : aControls)
        if (HasEC(lControl))
            return true;
    return false;
}

void TkvErrorColor::SetErrorOnEmptyValue(QWidget* aControl)
{
    QString lText;
    switch (KindOf(aControl)) {
    case ControlKind::Edit:
        lText = EditText(aControl);
        break;
    case ControlKind::ComboBox:
        lText = GetComboBoxText(qobject_cast<QComboBox*>(aControl));
        break;
    // Labels, panels and other controls return before SetEC, so they neither raise nor change.
    default:
        return;
    }
    SetEC(aControl, lText.isEmpty() && !aControl->isHidden(), ctError);
}

void TkvErrorColor::SetErrorOnEmptyValue(const QList<QWidget*>& aControls)
{
    for (QWidget* lControl : aControls)
        SetErrorOnEmptyValue(lControl);
}

void TkvErrorColor::PopupMenuBelowButton(QWidget* aButton, QMenu* aMenu)
{
    // Maps the button's bottom-left corner to global coordinates, which popup expects.
    aMenu->popup(aButton->mapToGlobal(QPoint(0, aButton->height())));
}
