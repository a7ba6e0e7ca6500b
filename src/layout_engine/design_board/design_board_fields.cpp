// Field access of the design board over the whole selection, and the
// editing of one field of the selection through the input dialogs.

#include "layout_engine/design_board/design_board.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "layout_engine/design_board/board_input_dialogs.h"
#include "layout_engine/design_board/colour_dialogs.h"
#include "layout_engine/design_board/design_board_hooks.h"
#include "layout_engine/design_board/position_dialog.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_language.h"
#include "layout_engine/zor_procs.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace {

// Two doubles count as equal only when they differ by at most 1e-16, which is in practice an exact
// match except for values very close to zero.
bool FloatsAgree(double a, double b)
{
    return std::abs(a - b) <= 1e-16;
}

// Reads one value from every selected item; the value when all agree,
// aNeutral otherwise or without a selection.
template <class T, class Read, class Agree>
T Common(const TZorDrawItemSimpleList& aItems, Read aRead, Agree aAgree, T aNeutral)
{
    // With no selection there is nothing to compare, so the neutral value comes back at once.
    if (aItems.isEmpty())
        return aNeutral;
    T lValue = aRead(aItems.first());
    // Each value is compared with the one before it, so any disagreement gives the neutral value.
    // For example, reads of 3, 3, 4 return aNeutral, not 3.
    for (int i = 1; i < aItems.size(); ++i) {
        const T lNext = aRead(aItems[i]);
        if (!aAgree(lValue, lNext))
            return aNeutral;
        lValue = lNext;
    }
    return lValue;
}

bool TextsAgree(const QString& a, const QString& b)
{
    // Texts that differ only in letter case count as the same value, so "Arial" and "arial" agree
    // and the first of them is returned.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void TZORDesignBoard::GetItemFieldNames(TStringList& aItemnames)
{
    // The names of all selected items are merged into one list built with dupIgnore, so items that
    // share fields feed the same entries.
    TStringList lNames(true, dupIgnore, false);
    for (TZorDrawItem* lItem : SelectedDrawItems()) {
        TStringList lOwn;
        lItem->GetFieldNames(lOwn);
        lNames.AddStrings(lOwn);
    }
    aItemnames.Clear();
    for (int i = 0; i < lNames.Count(); ++i) {
        const QString lName = lNames[i];
        // Each entry becomes "name<TAB>value". The value is empty when the selected items
        // disagree, and for string fields the hook may rewrite it before the property editor shows
        // it.
        QString lValue = GetFieldValueAsPropertyString(lName);
        if (GetFieldNameTypeFromSelectedDrawItems(lName) == FtString
            && OnDrawItemStringfieldchangeValueBeforePropEd)
            OnDrawItemStringfieldchangeValueBeforePropEd(this, lName, lValue);
        aItemnames.Add(lName + QLatin1Char('\t') + lValue);
    }
}

TZorFieldtype TZORDesignBoard::GetFieldNameTypeFromSelectedDrawItems(const QString& aFieldName) const
{
    // The first selected item that knows the field decides its type, even if later items type it
    // differently.
    for (TZorDrawItem* lItem : SelectedDrawItems()) {
        const TZorFieldtype lType = lItem->GetFieldNameType(aFieldName);
        if (lType != FtNone)
            return lType;
    }
    return FtNone;
}

QString TZORDesignBoard::GetFieldValueAsPropertyString(const QString& aFieldName) const
{
    return Common<QString>(
        SelectedDrawItems(), [&](TZorDrawItem* i) { return i->FieldValueAsPropertyString(aFieldName); },
        TextsAgree, QString());
}

QString TZORDesignBoard::GetStringField(const QString& aFieldName) const
{
    return Common<QString>(
        SelectedDrawItems(), [&](TZorDrawItem* i) { return i->GetStringField(aFieldName); },
        TextsAgree, QString());
}

double TZORDesignBoard::GetFloatField(const QString& aFieldName) const
{
    return Common<double>(
        SelectedDrawItems(), [&](TZorDrawItem* i) { return i->GetFloatField(aFieldName); },
        FloatsAgree, 0.0);
}

int TZORDesignBoard::GetIntegerField(const QString& aFieldName) const
{
    return Common<int>(
        SelectedDrawItems(), [&](TZorDrawItem* i) { return i->GetIntegerField(aFieldName); },
        [](int a, int b) { return a == b; }, 0);
}

TColor TZORDesignBoard::GetColorField(const QString& aFieldName) const
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItems();
    // Colours are not merged across the selection. The last selected item supplies the value, and
    // clZorWhite is used when nothing is selected.
    return lItems.isEmpty() ? clZorWhite : lItems.last()->GetColorField(aFieldName);
}

bool TZORDesignBoard::GetBooleanField(const QString& aFieldName) const
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItems();
    // The last selected item decides, and the result is false with no selection.
    return !lItems.isEmpty() && lItems.last()->GetBooleanField(aFieldName);
}

void TZORDesignBoard::GetStringLinesField(const QString& aFieldName, TStringList& Value) const
{
    // Each selected item is handed the same list in turn.
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->GetStringLinesField(aFieldName, Value);
}

TZorPosition* TZORDesignBoard::GetPositionField(const QString& aFieldName) const
{
    // This returns a pointer to the first matching item's own position object, not a copy, so
    // edits through it change that item directly.
    for (TZorDrawItem* lItem : SelectedDrawItems())
        if (TZorPosition* lPosition = lItem->GetPositionField(aFieldName))
            return lPosition;
    return nullptr;
}

int TZORDesignBoard::HasStringFieldVorgaben(const QString& aFieldName)
{
    const TZorDrawItemSimpleList lItems = SelectedDrawItems();
    // Only the last selected item decides which kind of Vorgaben editor is offered.
    return lItems.isEmpty() ? ZorVorgabenNone : lItems.last()->HasStringFieldVorgaben(aFieldName);
}

void TZORDesignBoard::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TStringList lAll(true, dupIgnore, false);
    for (TZorDrawItem* lItem : SelectedDrawItems()) {
        TStringList lOwn;
        lItem->GetStringFieldVorgaben(aFieldName, lOwn);
        // The hook may extend each item's own list before it is merged into the combined list.
        if (OnDrawItemAdditionalStringFieldVorgaben)
            OnDrawItemAdditionalStringFieldVorgaben(this, lItem, aFieldName, lOwn);
        lAll.AddStrings(lOwn);
    }
    aVorgaben.Clear();
    aVorgaben.AddStrings(lAll);
}

// Items take their size from their content again; then the owner hears of
// the change and the image is drawn.
void TZORDesignBoard::FieldsChanged(bool aRefreshSizes)
{
    // Sizes are refreshed only when the cache image exists.
    if (aRefreshSizes && !cacheBmp.isNull()) {
        // A 1x1 scratch image takes the cache's dots-per-meter, so items measure their content at
        // the same resolution the cache is painted at.
        QImage lScratch(1, 1, QImage::Format_RGB32);
        lScratch.setDotsPerMeterX(cacheBmp.dotsPerMeterX());
        lScratch.setDotsPerMeterY(cacheBmp.dotsPerMeterY());
        QPainter lPainter(&lScratch);
        PaintCanvas lCanvas(lPainter);
        for (TZorDrawItem* lItem : SelectedDrawItems())
            lItem->RefreshSizeFromContent(lCanvas);
    }
    // The owner is notified before the image is redrawn, and this happens whether or not sizes
    // were refreshed.
    NotifyDrawItemFieldNamesChanged();
    RefreshCacheBmp();
}

void TZORDesignBoard::SetStringField(const QString& aFieldName, const QString& Value)
{
    // The data field is recognised by comparing against a language text, ignoring case, so this
    // check follows the active language.
    const bool lDataField = aFieldName.compare(
                                LanguageItemText(TkvLanguageItems_Zor::kvLng_cZorDiDatafield1),
                                Qt::CaseInsensitive)
                            == 0;
    for (TZorDrawItem* lItem : SelectedDrawItems()) {
        lItem->SetStringField(aFieldName, Value);
        // The hook fires per item, after that item already holds the new value.
        if (lDataField && OnDrawItemDataField1Changed)
            OnDrawItemDataField1Changed(this, lItem);
    }
    FieldsChanged(true);
}

void TZORDesignBoard::SetStringLinesField(const QString& aFieldName, const TStringList& Value)
{
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->SetStringLinesField(aFieldName, Value);
    FieldsChanged(true);
}

void TZORDesignBoard::SetFloatField(const QString& aFieldName, double Value)
{
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->SetFloatField(aFieldName, Value);
    FieldsChanged(true);
}

void TZORDesignBoard::SetIntegerField(const QString& aFieldName, int Value)
{
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->SetIntegerField(aFieldName, Value);
    FieldsChanged(true);
}

void TZORDesignBoard::SetBooleanField(const QString& aFieldName, bool Value)
{
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->SetBooleanField(aFieldName, Value);
    FieldsChanged(true);
}

void TZORDesignBoard::SetColorField(const QString& aFieldName, TColor Value)
{
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItem->SetColorField(aFieldName, Value);
    // Colour changes do not alter content size, so the size refresh is skipped.
    FieldsChanged(false);
}

void TZORDesignBoard::SetPositionField(const QString& aFieldName, TZorPosition& aValue)
{
    for (TZorDrawItem* lItem : SelectedDrawItems())
        if (lItem->GetPositionField(aFieldName) != nullptr
            && lItem->GetPositionField(aFieldName) != &aValue)
            lItem->SetPositionField(aFieldName, aValue);
    // Sizes are not refreshed after a position change.
    FieldsChanged(false);
}

void TZORDesignBoard::DoCustomPropertydialog(const QString& aFieldName)
{
    bool lIsUsed = false;
    TStringList lItems;
    for (TZorDrawItem* lItem : SelectedDrawItems())
        lItems.AddObject(lItem->Name(), lItem);
    if (OnCustomPropertydialog) {
        OnCustomPropertydialog(this, lItems, aFieldName, lIsUsed);
        // The image is redrawn whenever a handler exists, whether or not it reports that it
        // handled the field.
        RefreshCacheBmp();
    }
    // If no handler is set, or the handler leaves lIsUsed false, an exception is raised.
    if (!lIsUsed)
        RaiseKvException(QStringLiteral("TZORDesignBoard.CustomPropertydialog"),
                         QStringLiteral("Funktion nicht vollständig implementiert"));
}

namespace {

bool TextToDouble(const QString& aText, double& aValue)
{
    bool lOk = false;
    // The text is parsed with the current locale first; if that fails, the C locale with '.' as
    // decimal point is tried. Surrounding blanks are trimmed in both attempts.
    aValue = QLocale().toDouble(aText.trimmed(), &lOk);
    if (!lOk)
        aValue = QLocale::c().toDouble(aText.trimmed(), &lOk);
    return lOk;
}

} // namespace

// The result is true only when a new value was stored or the custom dialog ran. Cancellation,
// invalid input, an empty selection and field types not handled here all give false.
bool TZORDesignBoard::EditFieldOfSelection(const QString& aFieldName)
{
    if (SelectedCount() == 0)
        return false;
    switch (GetFieldNameTypeFromSelectedDrawItems(aFieldName)) {
    case FTCustom:
        // This returns true without checking any result, because DoCustomPropertydialog raises
        // when the field was not handled.
        DoCustomPropertydialog(aFieldName);
        return true;
    case FTPosition: {
        // The dialog edits the first item's position; the others copy it.
        TZorPosition* lPosition = GetPositionField(aFieldName);
        // The dialog works on the first item's own position object, so on confirm that item
        // already holds the new value.
        if (lPosition == nullptr || !TFormZorDialogPosition::Execute(this, *lPosition))
            return false;
        SetPositionField(aFieldName, *lPosition);
        return true;
    }
    case FtBoolean: {
        bool lValue = GetBooleanField(aFieldName);
        if (!TFormZORBooleanEingabe::Execute(aFieldName, lValue))
            return false;
        SetBooleanField(aFieldName, lValue);
        return true;
    }
    case FtString: {
        QString lValue = GetStringField(aFieldName);
        // When no Vorgaben exist, a plain text dialog is used; otherwise the choices are gathered
        // and a combo or list dialog is chosen by the kind.
        const int lKind = HasStringFieldVorgaben(aFieldName);
        if (lKind == ZorVorgabenNone) {
            if (!TFormZORTextEingabe::Execute(aFieldName, lValue, 0))
                return false;
            SetStringField(aFieldName, lValue);
            return true;
        }
        TStringList lChoices;
        GetStringFieldVorgaben(aFieldName, lChoices);
        // The before-hook may adjust the starting value shown in the dialog. The after-hook runs
        // only on confirm, before the value is stored.
        if (OnDrawItemStringfieldchangeValueBeforePropEd)
            OnDrawItemStringfieldchangeValueBeforePropEd(this, aFieldName, lValue);
        const bool lOk = lKind == ZorVorgabenCombo
                             ? TFormZORTextEingabeCB::Execute(aFieldName, lValue, lChoices, false)
                             : TFormZORTextAuswahlLb::Execute(aFieldName, lValue, nullptr, lChoices);
        if (!lOk)
            return false; // cancelled: nothing is stored
        if (OnDrawItemStringfieldchangeValueAfterPropEd)
            OnDrawItemStringfieldchangeValueAfterPropEd(this, aFieldName, lValue);
        SetStringField(aFieldName, lValue);
        return true;
    }
    case FtStrings: {
        TStringList lLines;
        // The list starts empty here, so it holds only what the selected items add.
        GetStringLinesField(aFieldName, lLines);
        if (!TFormZORTextZeilenEingabe::Execute(aFieldName, lLines))
            return false;
        SetStringLinesField(aFieldName, lLines);
        return true;
    }
    case Ftfloat: {
        // The shared value is shown with 6 as the precision argument. A mixed selection shows the
        // neutral 0.
        QString lText = ZorFloatToDisplayText(GetFloatField(aFieldName), 6);
        if (!TFormZORTextEingabe::Execute(aFieldName, lText, 2))
            return false;
        double lValue = 0;
        if (!TextToDouble(lText, lValue)) {
            // Unparseable text is reported and nothing is stored.
            DesignBoardHooks::ReportWarning(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(lText));
            return false;
        }
        SetFloatField(aFieldName, lValue);
        return true;
    }
    case FtInteger: {
        QString lText = QString::number(GetIntegerField(aFieldName));
        if (!TFormZORTextEingabe::Execute(aFieldName, lText, 2))
            return false;
        bool lOk = false;
        // Blanks are trimmed and the text is read as a decimal integer, so " 42 " gives 42, while
        // "4.2" fails and is reported.
        const int lValue = lText.trimmed().toInt(&lOk);
        if (!lOk) {
            DesignBoardHooks::ReportWarning(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(lText));
            return false;
        }
        SetIntegerField(aFieldName, lValue);
        return true;
    }
    case FtColor: {
        TColor lColor = GetColorField(aFieldName);
        const TColor lOld = lColor;
        // A colour-choice handler on the owner takes precedence; the palette dialog with the
        // board's palette files is used only when no handler is set.
        const bool lChosen = OnChooseColor
                                 ? OnChooseColor(this, lColor)
                                 : TFormZorFarbAuswahl::Execute(FarbPaletteIniFile, FarbPaletteListFile, lColor);
        // Picking the colour that was already shown counts as no change, so nothing is stored and
        // false is returned.
        if (!lChosen || lColor == lOld)
            return false;
        SetColorField(aFieldName, lColor);
        return true;
    }
    default:
        // Pictures are loaded by the editor that owns the file dialogs.
        return false;
    }
}
