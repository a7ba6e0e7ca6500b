/*
 * Builds and draws the list of subregisters. CollectRegisterEntries picks the subregisters from
 * favourites, from main registers shown on all pages, or from one named main register, then
 * filters them by tab and search text. RegisterListModel holds the resulting pointers and a set of
 * highlighted rows. RegisterItemDelegate reads both back from the model to paint each row in
 * colours of the chosen colour group, with a bold multi-line caption and frame or bar marks.
 */
#include "viewer/register_list.h"

#include "base/colors.h"
#include "base/texts/language_types.h"
#include "document/records/document_settings.h"
#include "document/records/registers.h"

#include <QPainter>

#include <algorithm>

bool RegisterPassesTab(const TVyn6EvynUnterregister& aRegister, RegisterTab aTab)
{
    switch (aTab) {
    case RegisterTab::Bildschirmoptimiert:
        // Gesamtansicht falls through to true, so every register passes that tab.
        return aRegister.IsBildschirmseite();
    case RegisterTab::OriginalSeiten:
        return !aRegister.IsBildschirmseite();
    case RegisterTab::Gesamtansicht:
        break;
    }
    return true;
}

RegisterEntries CollectRegisterEntries(const TVyn6EvynHauptregisterListe& aRegisters,
                                       const RegisterSelection& aSelection,
                                       const QList<TVyn6EvynUnterregister*>& aFavoriten)
{
    RegisterEntries lResult;
    // Filter index 1 lists only favourites that pass the tab, skipping null ones. Variant, search
    // text and main registers play no part, and the colour group is 1.
    if (aSelection.FilterIndex == 1) {
        for (TVyn6EvynUnterregister* lFavorit : aFavoriten)
            if (lFavorit != nullptr && RegisterPassesTab(*lFavorit, aSelection.Tab))
                lResult.Entries.append(lFavorit);
        lResult.Farbgruppe = 1;
        return lResult;
    }
    // Upper-casing both sides makes the search case-insensitive.
    const QString lSuche = aSelection.Suchbegriff.toUpper();
    // Language numbers outside 1..3 are pulled in; 0 becomes 1 and 5 becomes 3.
    const int lSprachNr = std::clamp(aSelection.SprachNr, 1, 3);
    const TVyn6EvynHauptregisterListe& lList = aRegisters;
    for (int i = 0; i < lList.Count(); ++i) {
        const TVyn6EvynHauptregister* lMain = lList.HauptregisterObjectByIndex(i);
        if (lMain == nullptr || !lMain->EvynVariante(aSelection.EvynVariante))
            continue;
        // Index 0 keeps main registers flagged for all pages. Any other index keeps main registers
        // whose name in the active language equals the filter text, ignoring case; the last such
        // match sets the colour group.
        if (aSelection.FilterIndex == 0) {
            if (!lMain->InAlleSeitenAnzeigen())
                continue;
        } else {
            if (lMain->Bezeichnung123(GlobalActiveLanguage)
                    .compare(aSelection.FilterText, Qt::CaseInsensitive)
                != 0)
                continue;
            lResult.Farbgruppe = lMain->Farbgruppe();
        }
        const TVyn6EvynUnterregisterListe& lSubs = lMain->UnterregisterListe();
        for (int j = 0; j < lSubs.Count(); ++j) {
            TVyn6EvynUnterregister* lSub = lSubs.UnterregisterObjectByIndex(j);
            if (lSub == nullptr || !RegisterPassesTab(*lSub, aSelection.Tab))
                continue;
            // The search is a substring test on the caption without line breaks, in the clamped
            // language.
            if (!lSuche.isEmpty() && !lSub->BezeichnungOhneCr(lSprachNr).toUpper().contains(lSuche))
                continue;
            lResult.Entries.append(lSub);
        }
    }
    return lResult;
}

// --- model -------------------------------------------------------------------

int RegisterListModel::rowCount(const QModelIndex& aParent) const
{
    // A flat list: only the invalid root has rows.
    return aParent.isValid() ? 0 : int(FEntries.size());
}

QVariant RegisterListModel::data(const QModelIndex& aIndex, int aRole) const
{
    // Rows out of range give no data instead of failing.
    const TVyn6EvynUnterregister* lEntry = Entry(aIndex.row());
    if (lEntry == nullptr)
        return {};
    if (aRole == Qt::DisplayRole || aRole == Qt::AccessibleTextRole)
        return lEntry->BezeichnungOhneCr(FSprachNr);
    return {};
}

void RegisterListModel::SetEntries(const QList<TVyn6EvynUnterregister*>& aEntries)
{
    // Highlights are row numbers, so they are dropped when the rows are replaced.
    beginResetModel();
    FEntries = aEntries;
    FHighlights.clear();
    endResetModel();
}

TVyn6EvynUnterregister* RegisterListModel::Entry(int aRow) const
{
    return aRow >= 0 && aRow < FEntries.size() ? FEntries[aRow] : nullptr;
}

void RegisterListModel::RemoveEntry(int aRow)
{
    if (aRow < 0 || aRow >= FEntries.size())
        return;
    beginRemoveRows(QModelIndex(), aRow, aRow);
    FEntries.removeAt(aRow);
    // Highlights after the removed row move up one. Removing row 2 from highlights {1,2,4} leaves
    // {1,3}.
    QSet<int> lShifted;
    for (int lRow : std::as_const(FHighlights))
        if (lRow != aRow)
            lShifted.insert(lRow > aRow ? lRow - 1 : lRow);
    FHighlights = lShifted;
    endRemoveRows();
}

void RegisterListModel::SetHighlights(const QSet<int>& aRows)
{
    FHighlights = aRows;
    // Highlight marks are painted by the delegate, so every row is marked changed; an empty list
    // sends nothing.
    if (!FEntries.isEmpty())
        emit dataChanged(index(0), index(int(FEntries.size()) - 1));
}

void RegisterListModel::SetSprachNr(int aSprachNr)
{
    beginResetModel();
    // The display text of every row depends on the language, hence the reset.
    FSprachNr = std::clamp(aSprachNr, 1, 3);
    endResetModel();
}

// --- colours and delegate -------------------------------------------------------

RegisterColours RegisterColours::FromDocument(const Tvyn6EvynVorgaben& aVorgaben, int aFarbgruppe)
{
    // An out-of-range group is clamped; 0 uses group 1.
    const int g = std::clamp(aFarbgruppe, 1, Tvyn6EvynVorgaben::FarbgruppenCount);
    RegisterColours c;
    c.Hintergrund1 = PackedToColor(aVorgaben.RegisterFarbe1Hintergrund(g));
    c.Schrift1 = PackedToColor(aVorgaben.RegisterFarbe1Schrift(g));
    c.Hintergrund2 = PackedToColor(aVorgaben.RegisterFarbe2Hintergrund(g));
    c.Schrift2 = PackedToColor(aVorgaben.RegisterFarbe2Schrift(g));
    c.AusgewaehltHintergrund = PackedToColor(aVorgaben.RegisterFarbeAusgewaehltHintergrund(g));
    c.AusgewaehltSchrift = PackedToColor(aVorgaben.RegisterFarbeAusgewaehltSchrift(g));
    c.HervorgehobenSchrift = PackedToColor(aVorgaben.RegisterFarbeHervorgehobenSchrift(g));
    return c;
}

RegisterItemDelegate::RegisterItemDelegate(const RegisterListModel& aModel, QObject* aParent)
    : QStyledItemDelegate(aParent), FModel(aModel)
{
}

QColor RegisterItemDelegate::Background(int aRow, bool aSelected) const
{
    if (aSelected)
        return FColours.AusgewaehltHintergrund;
    // Odd rows use the second colour pair, so row 0 uses the first.
    return aRow % 2 == 1 ? FColours.Hintergrund2 : FColours.Hintergrund1;
}

QColor RegisterItemDelegate::TextColour(int aRow, bool aSelected) const
{
    // Selection wins over highlight, which wins over the alternating colours.
    QColor lDocumentColour;
    if (aSelected)
        lDocumentColour = FColours.AusgewaehltSchrift;
    else if (FModel.IsHighlighted(aRow))
        lDocumentColour = FColours.HervorgehobenSchrift;
    else
        lDocumentColour = aRow % 2 == 1 ? FColours.Schrift2 : FColours.Schrift1;
    // Bold text of normal size: the minimum of all text.
    return ReadableTextColour(lDocumentColour, Background(aRow, aSelected), MinimumTextContrast);
}

namespace {

// Uses the caption with its line breaks, unlike the model's display text. CR LF becomes LF before
// splitting, so "A\r\nB" gives two lines.
QStringList CaptionLines(const TVyn6EvynUnterregister* aEntry, int aSprachNr)
{
    if (aEntry == nullptr)
        return {};
    QString lText = aEntry->Bezeichnung123(aSprachNr);
    lText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lText.split(QLatin1Char('\n'));
}

} // namespace

void RegisterItemDelegate::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                                 const QModelIndex& aIndex) const
{
    const int lRow = aIndex.row();
    const bool lSelected = aOption.state & QStyle::State_Selected;
    const QRect r = aOption.rect;
    const QColor lText = TextColour(lRow, lSelected);
    aPainter->save();
    aPainter->fillRect(r, Background(lRow, lSelected));
    // The marks are drawn in the row's text colour, which reads on its
    // ground, so they show even where the document's colours for the row
    // are replaced or the selected ground equals a row's.
    if (lSelected) {
        // Four bars of FrameWidth inside the rect. Because r.bottom() is top + height - 1, adding
        // 1 makes the bottom bar cover exactly the last FrameWidth pixel rows, and the same holds
        // on the right.
        aPainter->fillRect(QRect(r.left(), r.top(), r.width(), FrameWidth), lText);
        aPainter->fillRect(QRect(r.left(), r.bottom() - FrameWidth + 1, r.width(), FrameWidth), lText);
        aPainter->fillRect(QRect(r.left(), r.top(), FrameWidth, r.height()), lText);
        aPainter->fillRect(QRect(r.right() - FrameWidth + 1, r.top(), FrameWidth, r.height()), lText);
    } else if (FModel.IsHighlighted(lRow)) {
        // A highlighted row that is not selected gets only a left bar.
        aPainter->fillRect(QRect(r.left(), r.top(), BarWidth, r.height()), lText);
    }
    QFont lFont = aOption.font;
    lFont.setBold(true);
    aPainter->setFont(lFont);
    aPainter->setPen(lText);
    // The text keeps as far from the right edge as from the left, clear of
    // the selected row's frame.
    const QStringList lLines = CaptionLines(FModel.Entry(lRow), FModel.SprachNr());
    // Each caption line gets its own LineHeight band, matching the height that sizeHint reserves.
    for (int i = 0; i < lLines.size(); ++i)
        aPainter->drawText(QRect(r.left() + TextInset, r.top() + TextInset + LineHeight * i,
                                 r.width() - 2 * TextInset, LineHeight),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lLines[i]);
    aPainter->restore();
}

QSize RegisterItemDelegate::sizeHint(const QStyleOptionViewItem& aOption,
                                     const QModelIndex& aIndex) const
{
    // At least one line is reserved, even for a missing entry. Two lines give 2 * LineHeight + 6.
    const int lLines =
        std::max<int>(1, int(CaptionLines(FModel.Entry(aIndex.row()), FModel.SprachNr()).size()));
    return {aOption.rect.width(), LineHeight * lLines + 6};
}
