/*
 * Text lookups for the formula tool's frames, which the dialogs forward to, and a dialog base that
 * changes only the font family, keeping the inherited size and style.
 */
#include "calculation/formula_tool/formula_tool_base.h"

#include <QFont>

TFrameFormeltoolBase::TFrameFormeltoolBase(QWidget* aParent) : QWidget(aParent) {}

QString TFrameFormeltoolBase::FtText(TkvLanguageItems_Formeltool aItem)
{
    return FormeltoolText(aItem);
}

QString TFrameFormeltoolBase::CommonText(TkvLanguageItems_Standard aItem)
{
    return kvLanguageDataStandard::kvLanguageObject().LanguageItemValueFromType(aItem);
}

TFormFormeltoolBase::TFormFormeltoolBase(QWidget* aParent) : QDialog(aParent)
{
    QFont lFont = font();
    lFont.setFamily(QStringLiteral("Tahoma"));
    setFont(lFont);
}
