#pragma once
// The page viewer's memory of pages, free of widgets: the history of shown
// pages with back and forward, and the favourite pages kept in the settings.
//
// Pages are named by their page id (the id of the document page), so
// nothing here points into a document that a reload may replace.
//
// History: most recent first, each page once, no length limit; the history
// menu shows the first fifteen. "Back" moves the front page to the forward
// list and shows the page behind it; "forward" shows the page left last.
// Showing a page in any other way leaves the forward list as it is.
//
// Favourites: in the order they were added, each page once; adding a page
// adds the pages linked to it too. The list is written to the settings
// section "Favoriten" at every change, so a crash loses none of them, and
// once more when the page viewer ends, so pages the document no longer has
// leave the settings then.

#include <QList>

#include <optional>

class TVyn6ViewerIni;

class PageHistory {
public:
    static constexpr int MenuItemCount = 15;

    // A page was put on the board.
    void Shown(int aPageId);
    // The page to show for "Zurückblättern" (already moved to the front), or
    // none with fewer than two pages in the history.
    std::optional<int> Back();
    // The page to show for "Vorblättern" (already at the front), or none
    // when nothing was left by going back.
    std::optional<int> Forward();
    // The pages of the history menu: the first fifteen of the history.
    QList<int> MenuPages() const;
    void Clear();

    const QList<int>& Pages() const { return FVerlauf; }
    const QList<int>& ForwardPages() const { return FVorblaettern; }

private:
    QList<int> FVerlauf;      // most recent first
    QList<int> FVorblaettern; // the most recently left last
};

class PageFavourites {
public:
    explicit PageFavourites(TVyn6ViewerIni& aIni) : FIni(aIni) {}

    // Adds the page unless it is a favourite, then each linked page that is
    // not, in the order given; saves when something was added. Returns the
    // number of pages added.
    int Add(int aPageId, const QList<int>& aLinkedPageIds = {});
    // Removes the page and saves; false when it was no favourite.
    bool Remove(int aPageId);
    bool Contains(int aPageId) const { return FPages.contains(aPageId); }
    const QList<int>& Pages() const { return FPages; }

    // Reads the stored favourites, keeping the ids for which aPageExists
    // (the current document has such a page); text that is no number reads
    // as 0. Dropped ids vanish from the settings at the next save.
    template <class TPageExists>
    void Load(TPageExists aPageExists)
    {
        FPages.clear();
        for (int lId : StoredIds())
            if (aPageExists(lId) && !FPages.contains(lId))
                FPages.append(lId);
    }
    void Save();

    // The entry to select after removing entry aRemovedIndex from a list that
    // now has aCount entries: the same index when it exists, else the last;
    // -1 for an empty list (the empty page is shown).
    static int SelectionAfterRemove(int aRemovedIndex, int aCount);

private:
    QList<int> StoredIds() const;

    TVyn6ViewerIni& FIni;
    QList<int> FPages;
};
