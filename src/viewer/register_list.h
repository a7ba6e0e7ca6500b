#pragma once
// The register list of the page viewer: which sub-registers of the document
// the list offers for a filter, a search text and a page kind, and the list
// model and item delegate that draw them in the document's register colours.
//
// The model holds the entries (sub-registers of the open document, not
// owned) and the highlighted rows; the view holds one row per entry and the
// delegate draws each row from the entry: the caption in the active
// language, one line per caption line, bold, on the colour of the row
// (odd/even/selected) of the active colour group. Every row's text keeps the
// document's colour where it reads on the row's background (bold text of
// normal size: MinimumTextContrast) and becomes black or white where it
// does not (ReadableTextColour). The selected row is framed and every other
// highlighted row has a bar at its left edge, both in the row's text colour,
// so that neither rests on the document's colours alone. Entries point into
// the document: the owner clears the model before the document is replaced.

#include "base/colors.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QSet>
#include <QStyledItemDelegate>

class TVyn6EvynHauptregisterListe;
class TVyn6EvynUnterregister;
class Tvyn6EvynVorgaben;

// The three tabs of the page kind: screen-optimised pages, the others, all.
enum class RegisterTab { Bildschirmoptimiert = 0, OriginalSeiten = 1, Gesamtansicht = 2 };

// Whether a sub-register passes the tab rule.
bool RegisterPassesTab(const TVyn6EvynUnterregister& aRegister, RegisterTab aTab);

struct RegisterSelection {
    // 0 "alle Gläser", 1 "Favoriten", otherwise a main register caption.
    int FilterIndex = 0;
    QString FilterText;
    QString Suchbegriff;
    RegisterTab Tab = RegisterTab::Gesamtansicht;
    int EvynVariante = 1;
    // The document language number (1..3) of the sub-register captions the
    // search looks at.
    int SprachNr = 1;
};

struct RegisterEntries {
    QList<TVyn6EvynUnterregister*> Entries;
    // The colour group a taken main register sets; 0 leaves it as it was.
    int Farbgruppe = 0;
};

// The sub-registers the list shows: with the filter "Favoriten" the given
// favourites that pass the tab rule (the search text does not apply, colour
// group 1); otherwise the sub-registers of the main registers of the
// variant that the filter takes ("alle Gläser": those shown on all pages;
// another filter: the registers of that caption in the user language,
// ignoring case), that pass the tab rule and whose caption contains the
// search text (both upper-cased).
RegisterEntries CollectRegisterEntries(const TVyn6EvynHauptregisterListe& aRegisters,
                                       const RegisterSelection& aSelection,
                                       const QList<TVyn6EvynUnterregister*>& aFavoriten);

class RegisterListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;

    void SetEntries(const QList<TVyn6EvynUnterregister*>& aEntries);
    const QList<TVyn6EvynUnterregister*>& Entries() const { return FEntries; }
    TVyn6EvynUnterregister* Entry(int aRow) const;
    // Removes one entry (the favourites' remove command).
    void RemoveEntry(int aRow);

    void SetHighlights(const QSet<int>& aRows);
    const QSet<int>& Highlights() const { return FHighlights; }
    bool IsHighlighted(int aRow) const { return FHighlights.contains(aRow); }

    // The caption language (1..3).
    void SetSprachNr(int aSprachNr);
    int SprachNr() const { return FSprachNr; }

private:
    QList<TVyn6EvynUnterregister*> FEntries;
    QSet<int> FHighlights;
    int FSprachNr = 1;
};

// The register colours of one colour group.
struct RegisterColours {
    QColor Hintergrund1, Schrift1, Hintergrund2, Schrift2;
    QColor AusgewaehltHintergrund, AusgewaehltSchrift, HervorgehobenSchrift;
    static RegisterColours FromDocument(const Tvyn6EvynVorgaben& aVorgaben, int aFarbgruppe);
};

class RegisterItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int LineHeight = 15;
    // Where the caption starts, from the row's left and top edges.
    static constexpr int TextInset = 3;
    // The selected row's frame and a highlighted row's bar, left of the
    // caption.
    static constexpr int FrameWidth = 2;
    static constexpr int BarWidth = 3;

    RegisterItemDelegate(const RegisterListModel& aModel, QObject* aParent = nullptr);

    void SetColours(const RegisterColours& aColours) { FColours = aColours; }
    const RegisterColours& Colours() const { return FColours; }

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override;

    // The colours of a row: the document's background, and the document's
    // text colour where it reads on it, else black or white.
    QColor Background(int aRow, bool aSelected) const;
    QColor TextColour(int aRow, bool aSelected) const;

private:
    const RegisterListModel& FModel;
    RegisterColours FColours;
};
