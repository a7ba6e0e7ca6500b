// The page: its items, names, z-order, hit tests, layers, fonts, colours and
// the operations over all items.
#include "layout_engine/zor_container.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/settings_access.h"
#include "base/string_list_helpers.h"
#include "layout_engine/zor_di_action.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <algorithm>

using enum TkvLanguageItems_Zor;

namespace {

// Holds the font-family source as a function-local static, so it exists from its first use and
// lives for the rest of the program. SetZorFontFamiliesSource writes into it, and
// ScreenFontFamilies reads it.
TZorFontFamiliesSource& FontFamiliesSource()
{
    static TZorFontFamiliesSource lSource;
    return lSource;
}

// Checks in a fixed order. An installed source that tests true is called and wins. Next, a process
// without a QGuiApplication instance gets an empty list. Only then is the font database asked.
QStringList ScreenFontFamilies()
{
    if (const TZorFontFamiliesSource& lSource = FontFamiliesSource())
        return lSource();
    // The font database needs a GUI application; without one there are no fonts.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {};
    return QFontDatabase::families();
}

// INI section names used by FontErsatzINI. Under each section the keys are the numbers "1" to
// FontErsatzCount as text.
const QString cSectionQuelle = QStringLiteral("VynFontErsatzQuelle");
const QString cSectionErsetzenMit = QStringLiteral("VynFontErsatzErsetzenMit");

} // namespace

// Replaces the source for every later ScreenFontFamilies call, and so for RefreshAllFonts. A
// source that tests false makes lookups fall back to the font database again.
void SetZorFontFamiliesSource(TZorFontFamiliesSource aSource)
{
    FontFamiliesSource() = std::move(aSource);
}

// ---------------------------------------------------------------------------
// Items

TZorDrawItemSimpleList TZorContainer::Itemlist() const
{
    // Returns non-owning pointers in list order: index 0 is the backmost item and the last entry
    // is the frontmost. The pointers stay valid only while the items stay owned by fItems, so a
    // deletion during iteration leaves a dangling entry.
    TZorDrawItemSimpleList lList;
    lList.reserve(qsizetype(fItems.size()));
    for (const auto& lItem : fItems)
        lList.append(lItem.get());
    return lList;
}

// Throws for any index outside 0..DrawItemCount()-1 instead of returning null.
// DeleteDrawItemAtListPos relies on this as its range check.
TZorDrawItem* TZorContainer::DrawItemByIndex(int aIndex) const
{
    if (aIndex < 0 || aIndex >= DrawItemCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
    return fItems[size_t(aIndex)].get();
}

// Looks names up through the name dictionary. The z-order, removal and sort-position operations
// instead use the linear ASCII case-insensitive scan of IndexOfNameIgnoringCase.
TZorDrawItem* TZorContainer::DrawItemByName(const QString& ItemName) const
{
    return fDrawItemNameDict.Find(ItemName);
}

// Compares pointers in list order and returns -1 when the item is not on this page.
int TZorContainer::IndexOfItem(const TZorDrawItem* aItem) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == aItem)
            return int(i);
    return -1;
}

// Returns the first match in back-to-front order when several names differ only in ASCII case, and
// -1 when none matches.
int TZorContainer::IndexOfNameIgnoringCase(const QString& aName) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (SameTextAscii(fItems[i]->Name(), aName))
            return int(i);
    return -1;
}

// Returns the name the item finally got. Example: adding a free item as "Box" while "Box" is taken
// makes TryAdd fail, so GetNextFreeDrawItemName yields "Box1" and that name is set. An item that
// already has a parent container is never entered through TryAdd here; it always gets SetName and
// SetParentContainer instead of JoinPage.
QString TZorContainer::AddDrawItemX(std::unique_ptr<TZorDrawItem> aZorDrawItem, const QString& ItemName)
{
    CheckArgumentNotNil(aZorDrawItem.get(), QStringLiteral("TZorContainer.AddDrawItemX"),
                        QStringLiteral("aZorDrawItem"));
    TZorDrawItem* lItem = aZorDrawItem.get();
    // A free item under a free name takes its entry in the name dictionary in
    // the look-up that finds the name free.
    const bool lFree = lItem->ParentContainer() == nullptr;
    // Short-circuits, so TryAdd runs only for a free item with a non-empty name. Only then can the
    // name be registered without a collision search.
    const bool lNameRegistered = lFree && !ItemName.isEmpty() && fDrawItemNameDict.TryAdd(ItemName, lItem);
    const QString lName = lNameRegistered ? ItemName : GetNextFreeDrawItemName(ItemName);
    // Ownership moves into the list here. lItem remains a usable raw pointer because the object
    // itself does not move.
    fItems.push_back(std::move(aZorDrawItem));
    // A free item is in no name dictionary: a name it has already stays.
    if (!lFree || lItem->Name() != lName)
        lItem->SetName(lName);
    // JoinPage is told whether the dictionary entry already exists, so the item does not register
    // its name a second time.
    if (lFree)
        lItem->JoinPage(this, lNameRegistered);
    else
        lItem->SetParentContainer(this);
    // Runs only after the item has been attached to this page through JoinPage or
    // SetParentContainer.
    lItem->AdjustPositionsLeftTop();
    return lName;
}

// Does not check ParentContainer, so the caller must pass an item that belongs to no page. The
// stored name is kept when it can be registered; otherwise the item is renamed with a numeric
// suffix.
void TZorContainer::AddReadDrawItem(std::unique_ptr<TZorDrawItem> aItem)
{
    // As AddDrawItemX(aItem, aItem->Name()) for a free item.
    TZorDrawItem* lItem = aItem.get();
    const bool lNameRegistered =
        !lItem->Name().isEmpty() && fDrawItemNameDict.TryAdd(lItem->Name(), lItem);
    fItems.push_back(std::move(aItem));
    // Reached for an empty name or a name already in the dictionary. SetName is skipped when the
    // search returns the name unchanged.
    if (!lNameRegistered) {
        QString lName = GetNextFreeDrawItemName(lItem->Name());
        if (lItem->Name() != lName)
            lItem->SetName(std::move(lName));
    }
    lItem->JoinPage(this, lNameRegistered);
    lItem->AdjustPositionsLeftTop();
}

// Appends 1, 2, ... to the whole name until a free one is found. Example: with "Text" and "Text1"
// taken the result is "Text2", and with "Box1" taken, asking for "Box1" gives "Box11".
QString TZorContainer::GetNextFreeDrawItemName(const QString& aname) const
{
    if (DrawItemByName(aname) == nullptr)
        return aname;
    for (int n = 1;; ++n) {
        const QString lName = aname + QString::number(n);
        if (DrawItemByName(lName) == nullptr)
            return lName;
    }
}

// Does nothing when no item carries that name.
void TZorContainer::DeleteDrawItem(const QString& DrawItemName)
{
    if (TZorDrawItem* lItem = DrawItemByName(DrawItemName))
        DeleteDrawItem(lItem);
}

// A pointer that is not on this page is ignored without an error.
void TZorContainer::DeleteDrawItem(TZorDrawItem* aZorDrawItem)
{
    const int lIndex = IndexOfItem(aZorDrawItem);
    if (lIndex < 0)
        return;
    if (fItems[size_t(lIndex)].get() != aZorDrawItem)
        RaiseKvException(QStringLiteral("TZorContainer.DeleteDrawItem"), QStringLiteral("falsches Item"));
    DeleteDrawItemAtListPos(lIndex);
}

// DrawItemByIndex throws before anything is removed, so a bad position leaves the list untouched.
void TZorContainer::DeleteDrawItemAtListPos(int aListPos)
{
    DrawItemByIndex(aListPos); // range check
    // The entry leaves the list first, so the item's destructor sees the
    // remaining items only.
    std::unique_ptr<TZorDrawItem> lItem = std::move(fItems[size_t(aListPos)]);
    fItems.erase(fItems.begin() + aListPos);
    // Destroys the item only now, after the erase.
    lItem.reset();
}

// Hands ownership back to the caller and returns nullptr for an unknown name. The item leaves the
// dictionary and loses its parent, so it is free again and can be passed to AddDrawItemX on any
// page.
std::unique_ptr<TZorDrawItem> TZorContainer::DeleteDrawItemNoDestroy(const QString& DrawItemName)
{
    const int lIndex = IndexOfNameIgnoringCase(DrawItemName);
    if (lIndex < 0)
        return nullptr;
    std::unique_ptr<TZorDrawItem> lItem = std::move(fItems[size_t(lIndex)]);
    fItems.erase(fItems.begin() + lIndex);
    lItem->RemoveFromDict(false);
    lItem->fParentContainer = nullptr;
    return lItem;
}

// The sort position is the z-order index, where 0 is backmost, and -1 means the name is unknown.
int TZorContainer::DrawitemSortPosition(const QString& aDrawitemName) const
{
    return IndexOfNameIgnoringCase(aDrawitemName);
}

// Moves one entry and shifts the ones in between. Example: with A B C D, MoveItem(1,3) rotates the
// range from 1 to 3 into A C D B, and MoveItem(3,1) gives A D B C. Indices are not checked, so
// callers must pass valid positions.
void TZorContainer::MoveItem(int aFrom, int aTo)
{
    if (aFrom == aTo)
        return;
    auto lBegin = fItems.begin();
    if (aFrom < aTo)
        std::rotate(lBegin + aFrom, lBegin + aFrom + 1, lBegin + aTo + 1);
    else
        std::rotate(lBegin + aTo, lBegin + aFrom, lBegin + aFrom + 1);
}

// The last index is the frontmost, because hit tests walk the list from its end.
void TZorContainer::DrawItemToFrontMost(const QString& aname)
{
    const int lIndex = IndexOfNameIgnoringCase(aname);
    if (lIndex >= 0)
        MoveItem(lIndex, DrawItemCount() - 1);
}

void TZorContainer::DrawItemToBackMost(const QString& aname)
{
    const int lIndex = IndexOfNameIgnoringCase(aname);
    if (lIndex >= 0)
        MoveItem(lIndex, 0);
}

// Swaps with the next entry in front. An item that is already frontmost, or an unknown name, is
// left as it is.
void TZorContainer::DrawItemToFrontStep(const QString& aname)
{
    const int lIndex = IndexOfNameIgnoringCase(aname);
    if (lIndex >= 0 && lIndex < DrawItemCount() - 1)
        std::swap(fItems[size_t(lIndex)], fItems[size_t(lIndex + 1)]);
}

void TZorContainer::DrawItemToBackStep(const QString& aname)
{
    const int lIndex = IndexOfNameIgnoringCase(aname);
    if (lIndex > 0)
        std::swap(fItems[size_t(lIndex)], fItems[size_t(lIndex - 1)]);
}

// Returns an empty string when nothing was renamed. That happens when the names are equal ignoring
// ASCII case, which also means a case-only change is refused, or when the old name is unknown.
// Every item, including the renamed one, has its references to the old name updated before SetName
// runs. The result may carry a suffix, for example "Box1" when "Box" is taken.
QString TZorContainer::ChangeDrawItemName(const QString& aOldName, const QString& aNewName)
{
    if (SameTextAscii(aOldName, aNewName))
        return QString();
    TZorDrawItem* lItem = DrawItemByName(aOldName);
    if (lItem == nullptr)
        return QString();
    const QString lNewName = GetNextFreeDrawItemName(aNewName);
    for (const auto& lOther : fItems)
        lOther->ChangeAssignedDrawItemName(aOldName, lNewName);
    lItem->SetName(lNewName);
    return lNewName;
}

namespace {

// The names of a page's items (with the item as object), those of the group
// pages after each group item, and those of the background page; a page met
// again on the way (a cycle of groups or backgrounds) is not walked again,
// nor a group page deeper than group pages are drawn.
void AppendItemNames(const TZorContainer& aPage, TStringList& aItemnames, bool aWithGroups,
                     QSet<const TZorContainer*>& aPath, int aGroupDepth)
{
    if (aPath.contains(&aPage))
        return;
    aPath.insert(&aPage);
    for (int i = 0; i < aPage.DrawItemCount(); ++i) {
        TZorDrawItem* lItem = aPage.DrawItemByIndex(i);
        aItemnames.AddObject(lItem->Name(), lItem);
        if (aWithGroups && aGroupDepth < cZorMaxGroupDepth)
            if (const TZorContainer* lGroupPage = lItem->ObjektGruppeContainer())
                AppendItemNames(*lGroupPage, aItemnames, true, aPath, aGroupDepth + 1);
    }
    // The background page is walked at the same group depth as the page that owns it.
    if (aWithGroups && aPage.BackgroundConatiner1() != nullptr)
        AppendItemNames(*aPage.BackgroundConatiner1(), aItemnames, true, aPath, aGroupDepth);
    aPath.remove(&aPage);
}

} // namespace

// Clears the list first. Without groups, only this page's own items are listed, in z-order.
void TZorContainer::GetItemNames(TStringList& aItemnames, bool aUseItemNamesFromObjektgruppe)
{
    aItemnames.Clear();
    QSet<const TZorContainer*> lPath;
    AppendItemNames(*this, aItemnames, aUseItemNamesFromObjektgruppe, lPath, 0);
}

// The list stays empty when the name is unknown.
void TZorContainer::GetDrawItemFieldNames(const QString& aItemName, TStringList& aItemFieldnames)
{
    aItemFieldnames.Clear();
    if (TZorDrawItem* lItem = DrawItemByName(aItemName))
        lItem->GetFieldNames(aItemFieldnames);
}

// A layer number outside the layer range counts as disabled. Hidden means the item's name appears
// in fAusgeblendeteItems.
bool TZorContainer::ItemIsCandidate(const TZorDrawItem* aItem, bool aOnlyLayerEnabled,
                                    bool aExcludeHiddenItems) const
{
    return (!aOnlyLayerEnabled || GetEnabledLayer(aItem->LayerNr()))
           && (!aExcludeHiddenItems || !ItemIstAusgeblendet(aItem));
}

// Walks from front to back, so the first entry of the result is the topmost hit.
TZorDrawItemSimpleList TZorContainer::DrawItemsAtPos(double x, double y, bool aOnlyLayerEnabled,
                                                     bool aExcludeHiddenItems)
{
    TZorDrawItemSimpleList lItems;
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
        if (ItemIsCandidate(it->get(), aOnlyLayerEnabled, aExcludeHiddenItems)
            && (*it)->PointInDrawRect(x, y))
            lItems.append(it->get());
    return lItems;
}

// Returns the topmost candidate containing the point, or nullptr when there is none.
TZorDrawItem* TZorContainer::DrawItemAtPos(double x, double y, bool aOnlyLayerEnabled,
                                           bool aExcludeHiddenItems)
{
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
        if (ItemIsCandidate(it->get(), aOnlyLayerEnabled, aExcludeHiddenItems)
            && (*it)->PointInDrawRect(x, y))
            return it->get();
    return nullptr;
}

TZorDrawItemSimpleList TZorContainer::GetItemNamesImBereich(double aLeft, double aTop, double awidth,
                                                            double aHeight, bool aNurAktiveLayer,
                                                            bool aExcludeHiddenItems)
{
    // Normalises a rectangle given with a negative extent. Example: left 5 and width -3 become
    // left 2 and width 3.
    if (awidth < 0) {
        aLeft += awidth;
        awidth = -awidth;
    }
    if (aHeight < 0) {
        aTop += aHeight;
        aHeight = -aHeight;
    }
    TZorDrawItemSimpleList lItems;
    for (const auto& lItem : fItems) {
        if (!ItemIsCandidate(lItem.get(), aNurAktiveLayer, aExcludeHiddenItems))
            continue;
        // Tests the item's plain Left/Top/Width/Height values. Whether a partly covered item
        // counts is decided by RectImBereich.
        if (RectImBereich(lItem->Left().GetSimpleValue(), lItem->Top().GetSimpleValue(),
                          lItem->Width().GetSimpleValue(), lItem->Height().GetSimpleValue(), aLeft,
                          aTop, awidth, aHeight))
            lItems.append(lItem.get());
    }
    return lItems;
}

bool TZorContainer::ItemIstAusgeblendet(const TZorDrawItem* aZorDrawItem) const
{
    // Matches by name, so a hidden entry follows the name and not the object. A null item is
    // reported as not hidden.
    return aZorDrawItem != nullptr && fAusgeblendeteItems->IndexOf(aZorDrawItem->Name()) >= 0;
}

void TZorContainer::ItemNamesToStrings(TStringList& aItemnames, bool aSorted) const
{
    // A sorted list drops duplicate names. An unsorted one keeps z-order and duplicates.
    std::unique_ptr<TStringList> lNames =
        aSorted ? CreateSortedStringListIgnoreDup() : std::make_unique<TStringList>();
    for (const auto& lItem : fItems)
        lNames->Add(lItem->Name());
    aItemnames.Clear();
    for (int i = 0; i < lNames->Count(); ++i)
        aItemnames.Add(lNames->Strings(i));
}

QString TZorContainer::DrawItemIdFromName(const QString& aname) const
{
    const TZorDrawItem* lItem = DrawItemByName(aname);
    // Returns an empty string when the name is unknown; DrawItemNameFromId below does the same for
    // an unknown id.
    return lItem != nullptr ? lItem->Uid() : QString();
}

QString TZorContainer::DrawItemNameFromId(const QString& aId) const
{
    const TZorDrawItem* lItem = DrawItemfromId(aId);
    return lItem != nullptr ? lItem->Name() : QString();
}

// ---------------------------------------------------------------------------
// Layers

bool TZorContainer::GetEnabledLayer(int aIndex) const
{
    // Any index outside the layer range reads as disabled instead of failing.
    return aIndex >= 0 && aIndex < LayerCount && FEnabledLayer[size_t(aIndex)];
}

void TZorContainer::SetEnabledLayer(int aIndex, bool aenable)
{
    if (aIndex < 0 || aIndex >= LayerCount)
        return;
    // An out-of-range index is ignored. A valid one is set on this page and on every group page
    // reached by ForEachShownGroupPage.
    ForEachShownGroupPage([&](TZorContainer& aPage) { aPage.FEnabledLayer[size_t(aIndex)] = aenable; });
}

void TZorContainer::SetEnabledLayers(std::span<const bool> aEnable)
{
    // A shorter span sets only its first layers and leaves the rest unchanged. Extra entries
    // beyond LayerCount are ignored.
    const size_t lCount = std::min(aEnable.size(), size_t(LayerCount));
    ForEachShownGroupPage([&](TZorContainer& aPage) {
        for (size_t i = 0; i < lCount; ++i)
            aPage.FEnabledLayer[i] = aEnable[i];
    });
}

void TZorContainer::ForEachShownGroupPage(const std::function<void(TZorContainer&)>& aVisit)
{
    // Breadth first, so that each page is met at its least depth and visited
    // once (a cycle of groups, one group shown twice); no deeper than group
    // pages are drawn. A page without groups needs no bookkeeping.
    QSet<const TZorContainer*> lSet;
    QList<TZorContainer*> lLevel{this};
    for (int lDepth = 0; !lLevel.isEmpty(); ++lDepth) {
        QList<TZorContainer*> lNext;
        for (TZorContainer* lPage : std::as_const(lLevel)) {
            aVisit(*lPage);
            // Pages at the maximum depth are still visited, but their own groups are not queued.
            if (lDepth >= cZorMaxGroupDepth)
                continue;
            for (const auto& lItem : lPage->fItems)
                if (TZorContainer* lGroupPage = lItem->ObjektGruppeContainer()) {
                    // This page is inserted lazily, so a group that refers back to it is never
                    // queued again.
                    if (lSet.isEmpty())
                        lSet.insert(this);
                    if (!lSet.contains(lGroupPage)) {
                        lSet.insert(lGroupPage);
                        lNext.append(lGroupPage);
                    }
                }
        }
        lLevel = std::move(lNext);
    }
}

void TZorContainer::AssignLayer(const TZorContainer& aZorContainer)
{
    // Copies the flags to this page only; group pages keep their own settings.
    FEnabledLayer = aZorContainer.FEnabledLayer;
}

// ---------------------------------------------------------------------------
// Fonts

QString TZorContainer::GetFontErsatzQuelle(int aIndex) const
{
    // FontErsatzINI passes indices from 1 to FontErsatzCount to these accessors. How an index maps
    // to an entry is up to TextAt and SetTextAt.
    return TextAt(FFontErsatzQuelle, aIndex);
}

void TZorContainer::SetFontErsatzQuelle(int aIndex, const QString& aname)
{
    SetTextAt(FFontErsatzQuelle, aIndex, aname);
}

QString TZorContainer::GetFontErsatzErsetzenMit(int aIndex) const
{
    return TextAt(FFontErsatzErsetzenMit, aIndex);
}

void TZorContainer::SetFontErsatzErsetzenMit(int aIndex, const QString& aname)
{
    SetTextAt(FFontErsatzErsetzenMit, aIndex, aname);
}

QString TZorContainer::GetFontErsatz(const QString& aFont) const
{
    // Only the first source that matches ignoring ASCII case is used, and the result is not looked
    // up again. Example: with "Arial" to be replaced by "Helvetica", asking for "arial" gives
    // "Helvetica". When substitution is inactive or nothing matches, the font comes back
    // unchanged.
    if (!FFontersatzAktiv)
        return aFont;
    for (int i = 0; i < FontErsatzCount; ++i)
        if (SameTextAscii(FFontErsatzQuelle[size_t(i)], aFont))
            return FFontErsatzErsetzenMit[size_t(i)];
    return aFont;
}

void TZorContainer::RefreshAllFonts()
{
    // fAllFonts counts the replacement sources as available fonts in addition to the screen
    // families. fAllFontsMitDok then adds each item's font name on top of fAllFonts.
    fAllFonts->Clear();
    fAllFonts->AddStrings(ScreenFontFamilies());
    for (const QString& lSource : FFontErsatzQuelle)
        fAllFonts->Add(lSource);
    fAllFontsMitDok->Assign(*fAllFonts);
    if (fItems.empty())
        return;
    const QString lFontField = LanguageItemText(kvLng_cZorDiFontName);
    for (const auto& lItem : fItems)
        fAllFontsMitDok->Add(lItem->GetStringField(lFontField));
}

void TZorContainer::FontErsatzINI(const QString& ainiName, bool dowrite)
{
    for (int i = 1; i <= FontErsatzCount; ++i) {
        const QString lKey = QString::number(i);
        if (dowrite) {
            // Write mode saves both lists under matching numeric keys in the two sections.
            ReadWriteIniValue(cSectionQuelle, lKey, QString(), GetFontErsatzQuelle(i), ainiName, true);
            ReadWriteIniValue(cSectionErsetzenMit, lKey, QString(), GetFontErsatzErsetzenMit(i),
                              ainiName, true);
        } else {
            // Read values are cut to 255 characters. RefreshAllFonts runs after each source is
            // read, so fAllFonts already includes the newly loaded sources.
            SetFontErsatzQuelle(i, ReadWriteIniValue(cSectionQuelle, lKey, QString(), QString(),
                                                     ainiName, false).left(255));
            RefreshAllFonts();
            SetFontErsatzErsetzenMit(i, ReadWriteIniValue(cSectionErsetzenMit, lKey, QString(),
                                                          QString(), ainiName, false).left(255));
        }
    }
}

void TZorContainer::FontKontrolle(TStringList& aStrings)
{
    // Compares against fAllFonts as of the last RefreshAllFonts call, so fonts installed since
    // then still count as missing.
    std::unique_ptr<TStringList> lMissing = CreateSortedStringListIgnoreDup();
    const QString lFontField = LanguageItemText(kvLng_cZorDiFontName);
    for (const auto& lItem : fItems) {
        const QString lFont = lItem->GetStringField(lFontField);
        if (fAllFonts->IndexOf(lFont) < 0)
            lMissing->Add(lFont);
    }
    // The list is sorted, so empty names collect at the front and are removed there.
    while (lMissing->Count() > 0 && lMissing->First().isEmpty())
        lMissing->Delete(0);
    aStrings.Clear();
    for (int i = 0; i < lMissing->Count(); ++i)
        aStrings.Add(lMissing->Strings(i));
}

// Puts CRLF after each missing font and returns an empty string when every used font is known.
QString TZorContainer::FontKontrolleFehlerstring()
{
    TStringList lFonts;
    FontKontrolle(lFonts);
    QString lText;
    for (int i = 0; i < lFonts.Count(); ++i)
        lText += lFonts[i] + QStringLiteral("\r\n");
    return lText;
}

void TZorContainer::AllUsedFonts(TStringList& aStrings)
{
    // Only items whose font field is of string type contribute. The result is sorted and free of
    // duplicates.
    std::unique_ptr<TStringList> lFonts = CreateSortedStringListIgnoreDup();
    const QString lFontField = LanguageItemText(kvLng_cZorDiFontName);
    for (const auto& lItem : fItems)
        if (lItem->GetFieldNameType(lFontField) == FtString)
            lFonts->Add(lItem->GetStringField(lFontField));
    aStrings.Clear();
    for (int i = 0; i < lFonts->Count(); ++i)
        aStrings.Add(lFonts->Strings(i));
}

// ---------------------------------------------------------------------------
// Colours

void TZorContainer::FillFarbnamen(TStringList&, bool) {}

TColor TZorContainer::ColorRGBFromFarbname(const QString&)
{
    return clZorBlack;
}

// Each item applies the rename to its own colour references.
void TZorContainer::ChangeColorName(const QString& aOldColorName, const QString& aNewColorName)
{
    for (const auto& lItem : fItems)
        lItem->ChangeColorName(aOldColorName, aNewColorName);
}

void TZorContainer::AllUsedColorsToStrings(TStringList& aStrings)
{
    std::unique_ptr<TStringList> lColors = CreateSortedStringListIgnoreDup();
    // Both the fill colour field and the border colour field are collected, and only where the
    // field has colour type.
    const QString lFields[] = {LanguageItemText(kvLng_cZorDiColor),
                               LanguageItemText(kvLng_cZorDiBorderColor)};
    for (const auto& lItem : fItems)
        for (const QString& lField : lFields)
            if (lItem->GetFieldNameType(lField) == FtColor)
                lColors->Add(QString::number(lItem->GetColorField(lField), 16)
                                 .toUpper()
                                 .rightJustified(6, QLatin1Char('0')));
    aStrings.Clear();
    for (int i = 0; i < lColors->Count(); ++i)
        aStrings.Add(lColors->Strings(i));
}

void TZorContainer::ChangeColors(TColor sourcecolor, TColor destcolor)
{
    const QString lFields[] = {LanguageItemText(kvLng_cZorDiColor),
                               LanguageItemText(kvLng_cZorDiBorderColor)};
    // Only exact value matches are replaced, in both colour fields of every item.
    for (const auto& lItem : fItems)
        for (const QString& lField : lFields)
            if (lItem->GetFieldNameType(lField) == FtColor && lItem->GetColorField(lField) == sourcecolor)
                lItem->SetColorField(lField, destcolor);
}

// Each item updates its own picture-list id. The result is false whatever the items did.
bool TZorContainer::CangePictureListItemIdInZorDrawItem(int aOldId, int aNewId)
{
    // Every picture kind follows (bitmap, JPEG, metafile, PNG and PDF items).
    for (const auto& lItem : fItems)
        lItem->ChangePictureListId(aOldId, aNewId);
    return false;
}

// Each item updates its own group id, and the result is likewise always false.
bool TZorContainer::CangeZorObjektGruppeIdInZorDrawItem(int aOldId, int aNewId)
{
    for (const auto& lItem : fItems)
        lItem->ChangeObjektGruppeId(aOldId, aNewId);
    return false;
}

int TZorContainer::GetMaxDpiFromPictureListId(int aPictureListId) const
{
    // Starts at 0, so the result is never negative and is 0 for a page without items.
    int lMax = 0;
    for (const auto& lItem : fItems)
        lMax = std::max(lMax, lItem->PictureDpiForListId(aPictureListId));
    return lMax;
}

void TZorContainer::SetMaxBitmapDpi(int maxdpi)
{
    for (const auto& lItem : fItems)
        lItem->LimitBitmapDpi(maxdpi);
}

// ---------------------------------------------------------------------------
// Text properties

namespace {

struct TTextFields {
    // Language-dependent field names, resolved once per call and then shared by the condition and
    // replacement helpers.
    QString Text = LanguageItemText(kvLng_cZorDiText);
    QString HeightPoint = LanguageItemText(kvLng_cZorDiTextHeightPoint);
    QString HeightCm = LanguageItemText(kvLng_cZorDiTextHeight);
    QString Font = LanguageItemText(kvLng_cZorDiFontName);
    QString Style = LanguageItemText(kvLng_cZorDiFontStyle);
};

// The size, font and style conditions and replacements shared by single-line
// and multi-line texts (through the items' fields).
bool SizeFontStyleConditionsHold(TZorDrawItem& aItem, const TZorTextersetzenData& d,
                                 const TTextFields& f, bool aWithSize)
{
    // The size condition compares the point size through doubZero. Multi-line callers pass
    // aWithSize false, so this condition is skipped for them.
    if (aWithSize && d.QTextgroesseChk && !doubZero(aItem.GetFloatField(f.HeightPoint) - d.QTextgroesse))
        return false;
    if (d.QFontChk && !SameTextAscii(aItem.GetStringField(f.Font), d.QFont))
        return false;
    if (d.QFontStyleChk && !SameTextAscii(aItem.GetStringField(f.Style), d.QFontstyle))
        return false;
    return true;
}

void ReplaceSizeFontStyle(TZorDrawItem& aItem, const TZorTextersetzenData& d, const TTextFields& f)
{
    if (d.ZTextgroesseChk) {
        // The item keeps its vertical centre.
        TZorFixedFlagSuspension lSuspension(aItem);
        const double lOldHeight = aItem.GetFloatField(f.HeightCm);
        aItem.SetFloatField(f.HeightPoint, d.ZTextgroesse);
        const double lNewHeight = aItem.GetFloatField(f.HeightCm);
        aItem.Top().SetSimpleValue(aItem.Top().GetSimpleValue() + (lOldHeight - lNewHeight) / 2);
    }
    if (d.ZFontChk)
        aItem.SetStringField(f.Font, d.ZFont);
    if (d.ZFontStyleChk)
        aItem.SetStringField(f.Style, d.ZFontstyle);
}

} // namespace

// Works on a snapshot from Itemlist and touches single-line text items only. All enabled
// conditions must hold. The count includes every matching item, even when its values were already
// equal to the replacements.
int TZorContainer::TexteigenschaftenErsetzen(const TZorTextersetzenData& ZorTextersetzenData)
{
    const TZorTextersetzenData& d = ZorTextersetzenData;
    const TTextFields f;
    int lChanged = 0;
    for (const auto& lItemPtr : Itemlist()) {
        TZorDrawItem& lItem = *lItemPtr;
        if (!lItem.IsSingleLineTextItem())
            continue;
        const QString lText = lItem.GetStringField(f.Text);
        if (d.QTextinhaltChk) {
            // Trailing blanks are ignored for the condition only; the replacement below works on
            // the untrimmed text.
            const QString lTrimmed = TrimRightBlanks(lText);
            const bool lHolds = d.QTextInhaltAuchTeilbereich ? lTrimmed.contains(d.QTextinhalt)
                                                             : SameTextAscii(lTrimmed, d.QTextinhalt);
            if (!lHolds)
                continue;
        }
        if (!SizeFontStyleConditionsHold(lItem, d, f, true))
            continue;
        if (d.ZTextinhaltChk) {
            if (d.QTextInhaltAuchTeilbereich) {
                // Only the first occurrence is replaced. Example: "Nr. 5 / 5" with "5" replaced by
                // "6" gives "Nr. 6 / 5". An empty search text passes the condition but replaces
                // nothing.
                const qsizetype lPos = d.QTextinhalt.isEmpty() ? -1 : lText.indexOf(d.QTextinhalt);
                if (lPos >= 0)
                    lItem.SetStringField(f.Text, QString(lText).replace(lPos, d.QTextinhalt.size(),
                                                                        d.ZTextinhalt));
            } else {
                lItem.SetStringField(f.Text, d.ZTextinhalt);
            }
        }
        ReplaceSizeFontStyle(lItem, d, f);
        ++lChanged;
    }
    return lChanged;
}

// Handles the multi-line text items with the same size, font and style replacements, without the
// point-size condition.
int TZorContainer::TexteigenschaftenErsetzenStrings(const TZorTextersetzenData& ZorTextersetzenData)
{
    const TZorTextersetzenData& d = ZorTextersetzenData;
    const TTextFields f;
    int lChanged = 0;
    for (const auto& lItemPtr : Itemlist()) {
        TZorDrawItem& lItem = *lItemPtr;
        // Multi-line texts have no text condition: a set one never holds.
        if (!lItem.IsMultiLineTextItem() || d.QTextinhaltChk)
            continue;
        if (!SizeFontStyleConditionsHold(lItem, d, f, false))
            continue;
        ReplaceSizeFontStyle(lItem, d, f);
        ++lChanged;
    }
    return lChanged;
}

namespace {

// Skips null entries and items that are not text. Example: a factor of 1.5 turns a value of 2 into
// 3.
void MultiplyTextField(const QList<TZorDrawItem*>& aItems, TkvLanguageItems_Zor aField, double aFactor)
{
    const QString lField = LanguageItemText(aField);
    for (TZorDrawItem* lItem : aItems)
        if (lItem != nullptr && (lItem->IsSingleLineTextItem() || lItem->IsMultiLineTextItem()))
            lItem->SetFloatField(lField, lItem->GetFloatField(lField) * aFactor);
}

} // namespace

void TZorContainer::ChangeTextspacing(const QList<TZorDrawItem*>& aSelectedDrawItems, double Multiplikator)
{
    MultiplyTextField(aSelectedDrawItems, kvLng_cZorDiSpacing, Multiplikator);
}

void TZorContainer::ChangeTextStretch(const QList<TZorDrawItem*>& aSelectedDrawItems, double Multiplikator)
{
    MultiplyTextField(aSelectedDrawItems, kvLng_cZorDiStretch, Multiplikator);
}

QString TZorContainer::UpdateKommaSeperator(const QString& aText) const
{
    // Swaps every separator character in the text, not only decimal ones. Example: "1.5" becomes
    // "1,5" when the comma setting is on.
    QString lText = aText;
    if (fKommaSeparatorKommaStattPunkt)
        lText.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        lText.replace(QLatin1Char(','), QLatin1Char('.'));
    return lText;
}

// ---------------------------------------------------------------------------
// Extent and placement

double TZorContainer::MaxUsedYPosition()
{
    // Starts at 0, so an empty page gives 0 and negative positions never lower the result.
    double lMax = 0;
    for (const auto& lItem : fItems)
        lMax = std::max(lMax, lItem->Bottom().GetSimpleValue());
    return lMax;
}

double TZorContainer::MaxUsedXPosition()
{
    double lMax = 0;
    for (const auto& lItem : fItems)
        lMax = std::max(lMax, lItem->Right().GetSimpleValue());
    return lMax;
}

int TZorContainer::GetNextFreeGroupNr() const
{
    // A page without items gives 0. Example: when the highest group number is 4, the result is 5.
    int lMax = -1;
    for (const auto& lItem : fItems)
        lMax = std::max(lMax, lItem->GroupNr());
    return lMax + 1;
}

void TZorContainer::MoveAllMostTopLeft()
{
    if (fItems.empty())
        return;
    // The flag is cleared for the move. TReset sets it to true on every exit, including an
    // exception, whatever its value was before.
    FixedondesignboardEnabled_ = false;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = true; }
    } lReset{FixedondesignboardEnabled_};
    double lMinLeft = 10000;
    double lMinTop = 10000;
    bool lAnyShown = false;
    // The minimum is taken only over visible items on enabled layers, but every item is moved.
    for (const auto& lItem : fItems) {
        if (!ItemIsCandidate(lItem.get(), true, true))
            continue;
        lAnyShown = true;
        lMinLeft = std::min(lMinLeft, lItem->Left().GetSimpleValue());
        lMinTop = std::min(lMinTop, lItem->Top().GetSimpleValue());
    }
    // Without visible content there is nothing to move to the corner.
    if (!lAnyShown)
        return;
    for (const auto& lItem : fItems) {
        // Example: with a minimum of left 3 and top 2, an item at (3, 2) moves to (0.1, 0.1) and
        // one at (5, 4) moves to (2.1, 2.1).
        lItem->Left().SetSimpleValue(lItem->Left().GetSimpleValue() - lMinLeft + 0.1);
        lItem->Top().SetSimpleValue(lItem->Top().GetSimpleValue() - lMinTop + 0.1);
    }
}

// Both outputs stay 0 when no item matches the requested classes.
void TZorContainer::MinUsedPosition(double& aLeft, double& aTop,
                                    const QList<const TZorClass*>& aZorItemTypesToCheck)
{
    // The first item of the requested classes seeds the minimum.
    aLeft = 0;
    aTop = 0;
    bool lSeeded = false;
    for (const auto& lItem : fItems) {
        if (!lItem->IsType(aZorItemTypesToCheck))
            continue;
        const double lLeft = lItem->Left().GetSimpleValue();
        const double lTop = lItem->Top().GetSimpleValue();
        if (!lSeeded) {
            aLeft = lLeft;
            aTop = lTop;
            lSeeded = true;
            continue;
        }
        if (lLeft <= aLeft)
            aLeft = lLeft;
        if (lTop <= aTop)
            aTop = lTop;
    }
}

// Each of these wrappers runs the full scan of MinUsedPosition and keeps only one coordinate.
double TZorContainer::MinUsedxPosition(const QList<const TZorClass*>& aZorItemTypesToCheck)
{
    double lLeft = 0;
    double lTop = 0;
    MinUsedPosition(lLeft, lTop, aZorItemTypesToCheck);
    return lLeft;
}

double TZorContainer::MinUsedyPosition(const QList<const TZorClass*>& aZorItemTypesToCheck)
{
    double lLeft = 0;
    double lTop = 0;
    MinUsedPosition(lLeft, lTop, aZorItemTypesToCheck);
    return lTop;
}
