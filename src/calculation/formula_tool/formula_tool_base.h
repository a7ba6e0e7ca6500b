#pragma once
// The bases of every frame (TFrameFormeltoolBase) and every dialog
// (TFormFormeltoolBase) of the formula tool. They add no fields; each offers
// the two text lookups its captions are filled from: the formula tool's text
// table and the common text table, both in the current language with the
// tables' fallback.

#include "base/texts/language_data_standard.h"
#include "calculation/formeltool_texts.h"

#include <QDialog>
#include <QWidget>

class TFrameFormeltoolBase : public QWidget {
    Q_OBJECT
public:
    explicit TFrameFormeltoolBase(QWidget* aParent = nullptr);

    // A text of the formula tool's table.
    static QString FtText(TkvLanguageItems_Formeltool aItem);
    // A text of the common table ("OK", "Abbrechen", ...).
    static QString CommonText(TkvLanguageItems_Standard aItem);
};

class TFormFormeltoolBase : public QDialog {
    Q_OBJECT
public:
    // Font "Tahoma" (the system's substitute where it is missing).
    explicit TFormFormeltoolBase(QWidget* aParent = nullptr);

    static QString FtText(TkvLanguageItems_Formeltool aItem) { return TFrameFormeltoolBase::FtText(aItem); }
    static QString CommonText(TkvLanguageItems_Standard aItem) { return TFrameFormeltoolBase::CommonText(aItem); }
};
