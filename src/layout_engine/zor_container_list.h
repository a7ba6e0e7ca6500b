#pragma once
// TZorContainerList: the engine's document, an ordered list of pages that it
// owns, with look-ups by index, name, id and GUID, fresh ids and names for
// new pages, the document record, copying pages through the clipboard, and
// two references shared by its pages: the picture store and the
// object-group list (a second page list whose pages object-group items
// draw). The price-list document derives its page lists from this class.
//
// Document record: class name, 1, vaList, per page its class name and page
// record, "ZORContainerListEnd", vaNull, then what a subclass adds
// (WriteListExtension).
//
// Reading is all or nothing: the pages are read into a fresh list that joins
// (or replaces) the list's pages only when the whole record was read. A page
// class that is not registered is reported through the engine's notifier
// and fails the reading; the list keeps what it had.

#include "base/string_list.h"
#include "layout_engine/zor_classes.h"
#include "layout_engine/zor_uids.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class TZorContainer;
class TZorPictureList;
class TZorReader;
class TZorWriter;

// End marker of the document record and of the picture store's record.
extern const QString cZorContainerListEnd; // "ZORContainerListEnd"

class TZorContainerList : public TZorPersistent {
    ZOR_DECLARE_CLASS(TZorContainerList)

public:
    static constexpr int RecordVersion = 1;
    static constexpr int ClipboardBufferSize = 3000;

    TZorContainerList();
    ~TZorContainerList() override;
    TZorContainerList(const TZorContainerList&) = delete;
    TZorContainerList& operator=(const TZorContainerList&) = delete;

    // --- shared references and switches ---------------------------------
    TZorPictureList* PictureList() const { return FPictureList; }
    void SetPictureList(TZorPictureList* aValue) { FPictureList = aValue; }
    TZorContainerList* ObjektList() const { return fObjektList; }
    void SetObjektList(TZorContainerList* aValue) { fObjektList = aValue; }
    // Items draw their highlight background; off at creation.
    bool HilightBackgroundEnabled() const { return FHilightBackgroundEnabled; }
    void SetHilightBackgroundEnabled(bool aValue) { FHilightBackgroundEnabled = aValue; }
    // Hidden items are drawn as grey watermarks; off at creation.
    bool ShowHiddenAsWatermark() const { return FShowHiddenAsWatermark; }
    void SetShowHiddenAsWatermark(bool aValue) { FShowHiddenAsWatermark = aValue; }

    // --- pages and look-ups (they never raise) --------------------------
    int Count() const { return int(fItems.size()); }
    // Frees all pages.
    void Clear();
    // Nil, empty or -1 outside the list.
    TZorContainer* ContObjectByIndex(int aIndex) const;
    QString ContNameByIndex(int aIndex) const;
    int ContIndexByObject(const TZorContainer* aobject) const;
    // The last page of that name (case ignored); nil when none.
    TZorContainer* ContObjectByName(const QString& aname) const;
    int ContIdByName(const QString& aname) const;
    // The first page with that id or GUID (case ignored).
    TZorContainer* ContObjectByID(int aId) const;
    // A page of the list has a new id or GUID (SetContainerId and
    // SetContainerGUID tell it): the look-ups by them start anew.
    void PageKeysChanged() { fKeys = TPageKeys(); }
    QString ContNameById(int aId) const;
    TZorContainer* ContObjectByGUID(const QString& aGUId) const;
    // The page names in document order, after one empty entry when asked.
    void ContNamesToStrings(TStringList& aStrings, bool aInsertBlank) const;

    // Appends the page with the next free id (computed with the page in the
    // list), a new GUID and this list as its list. aCreateContainerId has no
    // effect.
    virtual TZorContainer* AddCont(std::unique_ptr<TZorContainer> aZorContainer,
                                   bool aCreateContainerId = true);
    // The highest id plus 1; ids of 0 or below count as 0.
    int NextFreeContainerId() const;
    // aVorgabe when no page has it, else aVorgabe followed by the first of
    // 1, 2, 3, ... that makes a free name.
    QString NextFreeContainerName(const QString& aVorgabe) const;
    void DeleteByObject(TZorContainer* aZorContainer);
    // Moves the page by aDelta places or to an index, within the list.
    void MoveCont(TZorContainer* aZorContainer, int aDelta);
    void MoveContAbsolutIndex(TZorContainer* aZorContainer, int aNewIndex);

    // --- over all pages -------------------------------------------------
    bool CangePictureListItemIdInZorDrawItem(int aOldId, int aNewId);
    bool CangeZorObjektGruppeIdInZorDrawItem(int aOldId, int aNewId);
    // Line n ("source=replacement") gives substitution pair n of every page;
    // substitution is on when there is a line.
    void SetFontersatzToPages(const TStringList& aSlFontersatz);
    // The items of every page in document order, each page's in paint order.
    void GetAllDrawItems(TZorDrawItemSimpleList& aItems) const;
    void MarkierungAlleEntfernen();
    // Pages with id 0 get ids from the highest id plus 1, in document order.
    void UnbenutzteIdVerteilen();
    // The id of every page whose id occurred before it (an id used three
    // times is listed twice).
    void DoppelteIdToStrings(TStringList& aStrings) const;

    // --- record and clipboard -------------------------------------------
    // The record after its class name (which the caller has read). With
    // aVorhandeneSeitenEntfernen the pages read replace the list's pages;
    // otherwise they are added: an id already used becomes 0, a name
    // already used gets " (n)". Afterwards pages without id get one and
    // duplicate ids are reported ("Doppelte ID") and repaired, the first
    // page keeping its id.
    virtual void ReadContainerListData(TZorReader& aReader, bool aVorhandeneSeitenEntfernen);
    // All pages, or only those of aMarkierteSeiten, in document order.
    virtual void WriteContainerListData(TZorWriter& aWriter,
                                        const QList<TZorContainer*>* aMarkierteSeiten = nullptr);
    // Called for every page read, after it joined the list.
    virtual void ZorContainerGeladen(TZorContainer* aZorContainer);
    // "TZORDesignBoardSeitenliste".
    virtual QString ClipBoardFormatName() const;
    // The record of the list (or the selected pages) on the clipboard.
    void SaveToClipBoard(const QList<TZorContainer*>* aMarkierteSeiten = nullptr);
    // Adds the pages of a record of this list's class from the clipboard;
    // a record of another class changes nothing. Damaged data raises a read
    // error and changes nothing.
    void LoadFromClipBoard();
    bool IsClipboardAvaliable() const;

protected:
    // What a subclass stores after the document record; read before the
    // pages read join the list, so a failure there keeps the list too.
    virtual void ReadListExtension(TZorReader&) {}
    virtual void WriteListExtension(TZorWriter&) {}

private:
    // Look-ups by id and GUID: object-group items find their group page by
    // id whenever they are read, sized or drawn, and the builders of lists
    // ask for the next free id with each page, so that searching the whole
    // list each time made opening a document of 20,000 group pages
    // quadratic (25-70 s). Made by the first look-up after a change of an id
    // or a GUID, or of the pages other than appending, which keeps them.
    // LPL_CHECK_CACHES: every answer is checked against a search of the
    // list.
    struct TPageKeys {
        bool IdsValid = false;
        bool GuidsValid = false;
        QHash<int, TZorContainer*> ById;         // the first page with the id
        QHash<QString, TZorContainer*> ByGuid;   // AsciiCaseKey -> the first page
        int MaxId = 0;                           // ids of 0 or below count as 0
    };
    const TPageKeys& IdKeys() const;
    const TPageKeys& GuidKeys() const;
    // Appends the page and keeps the look-ups that were made.
    void Append(std::unique_ptr<TZorContainer> aPage);

    int IndexOf(const TZorContainer* aPage) const;
    void RepairDuplicateIds();

    std::vector<std::unique_ptr<TZorContainer>> fItems;
    mutable TPageKeys fKeys;
    TZorPictureList* FPictureList = nullptr;
    TZorContainerList* fObjektList = nullptr;
    bool FHilightBackgroundEnabled = false;
    bool FShowHiddenAsWatermark = false;
};
