/*
 * Keeps the viewer's page history as two lists of page ids and the favourites as one list of ids
 * copied into the settings. Shown moves an id to the front of the history. Back and Forward move
 * ids between the history and the forward list, then call Shown, so the chosen page ends up at the
 * front. Each change to the favourites is written out through Save.
 */
#include "viewer/page_history.h"

#include "base/conversions.h"
#include "settings/viewer_ini.h"

#include <QStringList>

void PageHistory::Shown(int aPageId)
{
    // Removing the id before prepending keeps each page once: showing 7 with history 3,7,5 gives
    // 7,3,5.
    FVerlauf.removeAll(aPageId);
    FVerlauf.prepend(aPageId);
}

std::optional<int> PageHistory::Back()
{
    if (FVerlauf.size() < 2)
        return std::nullopt;
    // The page being left goes to the end of the forward list, and Forward takes from that end, so
    // the last page left comes back first.
    FVorblaettern.append(FVerlauf.takeFirst());
    const int lPage = FVerlauf.first();
    Shown(lPage);
    return lPage;
}

std::optional<int> PageHistory::Forward()
{
    if (FVorblaettern.isEmpty())
        return std::nullopt;
    const int lPage = FVorblaettern.takeLast();
    Shown(lPage);
    return lPage;
}

QList<int> PageHistory::MenuPages() const
{
    return FVerlauf.mid(0, MenuItemCount);
}

void PageHistory::Clear()
{
    FVerlauf.clear();
    FVorblaettern.clear();
}

int PageFavourites::Add(int aPageId, const QList<int>& aLinkedPageIds)
{
    int lAdded = 0;
    auto lAdd = [&](int aId) {
        if (!FPages.contains(aId)) {
            FPages.append(aId);
            ++lAdded;
        }
    };
    lAdd(aPageId);
    for (int lId : aLinkedPageIds)
        lAdd(lId);
    if (lAdded > 0)
        Save();
    return lAdded;
}

bool PageFavourites::Remove(int aPageId)
{
    if (FPages.removeAll(aPageId) == 0)
        return false;
    Save();
    return true;
}

void PageFavourites::Save()
{
    QStringList lIds;
    for (int lId : FPages)
        lIds.append(QString::number(lId));
    FIni.SaveFavoritenId(lIds);
}

QList<int> PageFavourites::StoredIds() const
{
    QStringList lTexts;
    FIni.LoadFavoritenId(lTexts);
    QList<int> lIds;
    for (const QString& lText : lTexts)
        lIds.append(StrToIntOrZero(lText));
    return lIds;
}

int PageFavourites::SelectionAfterRemove(int aRemovedIndex, int aCount)
{
    if (aCount <= 0)
        return -1;
    // Example: removing index 3 from a list that now has 3 entries selects 2, the last one.
    return aRemovedIndex >= 0 && aRemovedIndex < aCount ? aRemovedIndex : aCount - 1;
}
