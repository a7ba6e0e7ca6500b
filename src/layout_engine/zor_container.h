#pragma once
// Threads: the page engine (pages, page lists, draw items, the design board)
// is used on the GUI thread only. Its module-wide state - the class registry,
// the uid change dictionary, the pages' shared picture store - has no locks,
// and items paint with Qt's GUI classes; even reading a page record uses the
// uid change dictionary, so no part of the engine runs on another thread.
//
// TZorContainer: one page of the layout engine, an ordered list of draw items
// placed in cm. The list order is the paint order: the first item is painted
// first and lies at the back. The page owns its items and keeps four
// dictionaries over them (positions by uid, items by uid, items by name -
// compared exactly - and the broken references by item uid), 256 layer
// switches, the hidden item names, font substitution, bleed settings, ten free
// texts and an optional background page. Pages are held by a page list,
// which gives them their picture store and object-group list.
//
// The page record (version 5 as written):
//   "ZORContainerBegin", vaList, "ZORContainerBegin2", version, name, id
//   (v3), GUID (v5), one record per item, "ZORContainerEnd", vaNull, width
//   and height (v2), ten free texts (v4).
// A version-1 record has no "ZORContainerBegin2": its first string is the
// name. The item list ends at "ZORContainerEnd" or at vaNull.
//
// Reading is all or nothing for the page's own record: the items are read
// into a fresh list and only a record read to its end replaces the page's
// content. An unregistered item class fails the load with an error naming
// the class and leaves the page as it was.

#include "base/string_list.h"
#include "layout_engine/zor_anchor_data.h"
#include "layout_engine/zor_classes.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_simple_types.h"
#include "layout_engine/zor_uids.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class PaintCanvas;
class QIODevice;
class TZorContainerList;
class TZorPictureList;
class TZorDataObj;
class TZorReader;
class TZorWriter;

// Stored markers of the page record.
extern const QString cZorContainerBegin;  // "ZORContainerBegin"
extern const QString cZorContainerBegin2; // "ZORContainerBegin2"
extern const QString cZorContainerEnd;    // "ZORContainerEnd"

// Clock and random source of TZorContainer::CreateGuid (tests inject them).
struct TZorGuidSource {
    std::function<QDateTime()> Now;
    std::function<int(int)> RandomBelow; // 0 <= result < bound
};
void SetZorGuidSource(TZorGuidSource aSource);
void ResetZorGuidSource();

// Font families of the screen (and printer: the same database here); tests
// inject their own list. The default asks Qt's font database when a GUI
// application exists, else reports none.
using TZorFontFamiliesSource = std::function<QStringList()>;
void SetZorFontFamiliesSource(TZorFontFamiliesSource aSource);

// The crop-mark settings of a page painted for professional printing (all
// lengths in cm): the gap between page edge and crop mark, the mark length,
// the distance and diameter of the registration crosses, whether the marks
// lie on top of the page content, the bleed, and whether the bleed is made
// by enlarging the whole page instead of extending the items at its edges.
struct TZorSchnittmarkenSettings {
    double Schnittmarkenabstand = 0;
    double Schnittmarkenlaenge = 0;
    double LegekreuzAbstand = 0;
    double LegekreuzDM = 0;
    bool SchnittmarkenImVordergrund = false;
    double FarbFlaechenUeberhangWert = 0;
    bool FarbFlaechenUeberhangDurchVergroessern = false;
};

// Does the selection area touch the item? All values in cm.
bool RectImBereich(double aItemLeft, double aItemTop, double aItemWidth, double aItemHeight,
                   double aAreaLeft, double aAreaTop, double aAreaWidth, double aAreaHeight);

class TZorContainer : public TZorPersistent {
    ZOR_DECLARE_CLASS(TZorContainer)

public:
    static constexpr int RecordVersion = 5;
    static constexpr int StreamBufferSize = 200000;
    static constexpr int LayerCount = 256;
    static constexpr int FontErsatzCount = 8;
    static constexpr int FreiDefDatenCount = 10;

    TZorContainer();
    ~TZorContainer() override;
    TZorContainer(const TZorContainer&) = delete;
    TZorContainer& operator=(const TZorContainer&) = delete;

    // --- life cycle and persistence -------------------------------------
    // Frees every item (last to first) and empties the hidden-items list;
    // name, id, GUID, size and settings stay.
    void Clear();
    // Empties the item list without freeing the items (the caller owns them).
    std::vector<std::unique_ptr<TZorDrawItem>> ClearNoDestroy();
    // Source must be a page; copies its items and the settings listed with
    // the page (not scale, background page, bleed edges, page list, marks).
    virtual void Assign(TZorPersistent& aSource);
    // Appends copies of all items of another page; the names used go to
    // aEinfuegeNamen when given. Items of unregistered classes are skipped.
    void CopyItemsFromContainer(TZorContainer& aZorContainer, TStringList* aEinfuegeNamen);
    // The page record (the caller has read "ZORContainerBegin").
    virtual void ReadContainerData(TZorReader& aReader);
    virtual void WriteContainerData(TZorWriter& aWriter);
    void SaveToStream(QIODevice& aStream);
    // 100 for an empty stream (the page is cleared); otherwise 1.
    int LoadFromStream(QIODevice& aStream, bool aReadFirstStringAsDummy);
    // The file: the description text, then the record (written through a
    // temporary file and renamed). An I/O failure raises EInOutError.
    void SaveToFile(const QString& aFilename, const QString& DateiBezeichnung);
    int LoadFromFile(const QString& aFilename, QString& DateiBezeichnung);

    // --- identity and plain properties ----------------------------------
    const QString& ContainerName() const { return fContainerName; }
    void SetContainerName(const QString& aValue) { fContainerName = aValue; }
    int ContainerId() const { return fContainerId; }
    // The id and GUID setters tell the page's list (its look-ups by them).
    void SetContainerId(int aValue);
    const QString& ContainerGUID() const { return fContainerGUID; }
    void SetContainerGUID(const QString& aValue);
    double scale() const { return fScale; }
    void SetScale(double aValue) { fScale = aValue; }
    bool IsPreview() const { return FIsPreview; }
    void SetIsPreview(bool aValue) { FIsPreview = aValue; }
    bool SchnittmarkeErweitern() const { return FSchnittmarkeErweitern; }
    void SetSchnittmarkeErweitern(bool aValue) { FSchnittmarkeErweitern = aValue; }
    TSchnittmarkenueberhangSet Schnittmarkenueberhang() const { return fSchnittmarkenueberhang; }
    void SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet aValue) { fSchnittmarkenueberhang = aValue; }
    double SchnittmarkenueberhangWert() const { return fSchnittmarkenueberhangWert; }
    void SetSchnittmarkenueberhangWert(double aValue) { fSchnittmarkenueberhangWert = aValue; }
    bool UnvisibleLayerRed() const { return FUnvisibleLayerRed; }
    void SetUnvisibleLayerRed(bool aValue) { FUnvisibleLayerRed = aValue; }
    bool Markiert() const { return FMarkiert; }
    void SetMarkiert(bool aValue) { FMarkiert = aValue; }
    bool KommaSeparatorKommaStattPunkt() const { return fKommaSeparatorKommaStattPunkt; }
    void SetKommaSeparatorKommaStattPunkt(bool aValue) { fKommaSeparatorKommaStattPunkt = aValue; }
    int TempContainerSize() const { return fTempContainerSize; }
    bool IsLoading() const { return fIsLoading; }
    // Loading returns stored values from positions and defers adjustment.
    void SetIsLoading(bool aValue);
    bool FixedondesignboardEnabled() const { return FixedondesignboardEnabled_; }
    void SetFixedondesignboardEnabled(bool aValue) { FixedondesignboardEnabled_ = aValue; }
    bool IsAdjustingAllPositions() const { return fIsAdjustingAllPositions; }

    // With UseBackgroundcontainerSize and a background page, the background
    // page's size (and writing is ignored).
    double DrawDrawWidth() const;
    void SetDrawDrawWidth(double aValue);
    double DrawDrawHeight() const;
    void SetDrawDrawHeight(double aValue);
    bool UseBackgroundcontainerSize() const { return FUseBackgroundcontainerSize; }
    void SetUseBackgroundcontainerSize(bool aValue) { FUseBackgroundcontainerSize = aValue; }
    TZorContainer* BackgroundConatiner1() const { return FBackgroundConatiner1; }
    void SetBackgroundConatiner1(TZorContainer* aValue) { FBackgroundConatiner1 = aValue; }
    // The page list's when the page has one, else the page's own.
    TZorPictureList* PictureList() const;
    void SetPictureList(TZorPictureList* aValue) { FPictureList = aValue; }
    TZorContainerList* ObjektList() const;
    void SetObjektList(TZorContainerList* aValue) { fObjektList = aValue; }
    TZorContainerList* ParentZorContainerList() const { return FParentZorContainerList; }
    void SetParentZorContainerList(TZorContainerList* aValue) { FParentZorContainerList = aValue; }
    // The page list's flag; a page without one raises.
    bool HilightBackgroundEnabled() const;

    // --- painting -------------------------------------------------------
    // Paints the page: every item first takes its size from its content,
    // then the background page, then the items in list order. Items on
    // switched-off layers leave no trace (or a red hatched box with
    // UnvisibleLayerRed); hidden items are painted as grey watermarks only
    // when the page list asks for it. Items touching a page edge in the
    // bleed set are extended by the bleed width while SchnittmarkeErweitern
    // is on. With aContext.ClipRegion the painting is clipped left of the
    // bleed. The canvas state (pen, brush, font, copy mode) and the clip are
    // given back, also when an item fails.
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext);
    // Paints the page for professional printing, its top-left corner
    // Schnittmarkenabstand + Schnittmarkenlaenge cm right of and below the
    // offset point, with eight crop marks (one pixel wide but at least
    // 0.1 mm, the canvas's pen colour), four registration crosses (the canvas's brush) and bleed.
    // aContext.DrawType and the scale apply to the page content.
    void DrawMitSchnittmarke(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                             const TZorSchnittmarkenSettings& aSettings);
    // Every item takes its size from its content (in list order).
    void RefreshDrawItemSize(PaintCanvas& aCanvas);
    // Moves items by a distance in cm (items fixed on the design board too;
    // anchored items stay). The fixed-on-design-board switch is given back,
    // also when a move fails.
    void MoveItems(double aHorizontal, double aVertical);
    void MoveItems(const QList<TZorDrawItem*>& aItems, double aHorizontal, double aVertical);

    // --- items ----------------------------------------------------------
    TZorDrawItemSimpleList Itemlist() const;
    int DrawItemCount() const { return int(fItems.size()); }
    // An index outside 0..count-1 raises EArgumentOutOfRangeException.
    TZorDrawItem* DrawItemByIndex(int aIndex) const;
    // By the name dictionary (exact); nil when absent.
    TZorDrawItem* DrawItemByName(const QString& ItemName) const;
    // Appends the item (front-most) under the next free name derived from
    // ItemName, puts it on the page and adjusts it from left and top.
    // Returns the name used.
    virtual QString AddDrawItemX(std::unique_ptr<TZorDrawItem> aZorDrawItem, const QString& ItemName);
    // aname, or aname followed by the first free number 1, 2, 3, ...
    QString GetNextFreeDrawItemName(const QString& aname) const;
    void DeleteDrawItem(const QString& DrawItemName);
    // Raises "falsches Item" when the list entry found is another item.
    void DeleteDrawItem(TZorDrawItem* aZorDrawItem);
    void DeleteDrawItemAtListPos(int aListPos);
    // Takes the first item of that name (case ignored) off the page without
    // freeing it; nil when none.
    std::unique_ptr<TZorDrawItem> DeleteDrawItemNoDestroy(const QString& DrawItemName);
    // The list index of the first item of that name (case ignored), -1 when none.
    int DrawitemSortPosition(const QString& aDrawitemName) const;
    void DrawItemToFrontMost(const QString& aname);
    void DrawItemToBackMost(const QString& aname);
    void DrawItemToFrontStep(const QString& aname);
    void DrawItemToBackStep(const QString& aname);
    // Empty when nothing changes; else the new (free) name.
    QString ChangeDrawItemName(const QString& aOldName, const QString& aNewName);
    void GetItemNames(TStringList& aItemnames, bool aUseItemNamesFromObjektgruppe);
    void GetDrawItemFieldNames(const QString& aItemName, TStringList& aItemFieldnames);
    TZorDrawItem* DrawItemAtPos(double x, double y, bool aOnlyLayerEnabled, bool aExcludeHiddenItems);
    TZorDrawItemSimpleList DrawItemsAtPos(double x, double y, bool aOnlyLayerEnabled,
                                          bool aExcludeHiddenItems);
    TZorDrawItemSimpleList GetItemNamesImBereich(double aLeft, double aTop, double awidth,
                                                 double aHeight, bool aNurAktiveLayer,
                                                 bool aExcludeHiddenItems);
    bool ItemIstAusgeblendet(const TZorDrawItem* aZorDrawItem) const;
    TStringList& AusgeblendeteItems() { return *fAusgeblendeteItems; }
    // The item names in list order, or sorted (case ignored) without repeats.
    void ItemNamesToStrings(TStringList& aItemnames, bool aSorted) const;
    QString DrawItemIdFromName(const QString& aname) const;
    QString DrawItemNameFromId(const QString& aId) const;

    // --- layers ---------------------------------------------------------
    bool GetEnabledLayer(int aIndex) const;
    // Also on the pages of this page's object-group items (recursively, as
    // deep as group pages are drawn).
    void SetEnabledLayer(int aIndex, bool aenable);
    void EnableLayer(quint8 Nr, bool enable) { SetEnabledLayer(Nr, enable); }
    // Layers 0..size-1 at once, as SetEnabledLayer does for each.
    void SetEnabledLayers(std::span<const bool> aEnable);
    void AssignLayer(const TZorContainer& aZorContainer);

    // --- fonts ----------------------------------------------------------
    QString GetFontErsatzQuelle(int aIndex) const;
    void SetFontErsatzQuelle(int aIndex, const QString& aname);
    QString GetFontErsatzErsetzenMit(int aIndex) const;
    void SetFontErsatzErsetzenMit(int aIndex, const QString& aname);
    bool FontErsatzAktiv() const { return FFontersatzAktiv; }
    void SetFontErsatzAktiv(bool aValue) { FFontersatzAktiv = aValue; }
    QString GetFontErsatz(const QString& aFont) const;
    void RefreshAllFonts();
    const TStringList& AllFonts() const { return *fAllFonts; }
    const TStringList& AllFontsMitDok() const { return *fAllFontsMitDok; }
    // Reads or writes the eight pairs in the INI file (sections
    // "VynFontErsatzQuelle" and "VynFontErsatzErsetzenMit", keys 1 to 8).
    void FontErsatzINI(const QString& ainiName, bool dowrite);
    void FontKontrolle(TStringList& aStrings);
    QString FontKontrolleFehlerstring();
    void AllUsedFonts(TStringList& aStrings);

    // --- colours --------------------------------------------------------
    // Adds the page's colour names (the base page has none), then one empty
    // line when asked for.
    virtual void FillFarbnamen(TStringList& aStrings, bool aAddEmptyLine);
    virtual TColor ColorRGBFromFarbname(const QString& aFarbname);
    virtual void ChangeColorName(const QString& aOldColorName, const QString& aNewColorName);
    void AllUsedColorsToStrings(TStringList& aStrings);
    void ChangeColors(TColor sourcecolor, TColor destcolor);
    // Every picture item of the store id aOldId takes aNewId; returns false.
    bool CangePictureListItemIdInZorDrawItem(int aOldId, int aNewId);
    bool CangeZorObjektGruppeIdInZorDrawItem(int aOldId, int aNewId);
    int GetMaxDpiFromPictureListId(int aPictureListId) const;

    // --- texts ----------------------------------------------------------
    int TexteigenschaftenErsetzen(const TZorTextersetzenData& ZorTextersetzenData);
    int TexteigenschaftenErsetzenStrings(const TZorTextersetzenData& ZorTextersetzenData);
    void ChangeTextspacing(const QList<TZorDrawItem*>& aSelectedDrawItems, double Multiplikator);
    void ChangeTextStretch(const QList<TZorDrawItem*>& aSelectedDrawItems, double Multiplikator);
    QString UpdateKommaSeperator(const QString& aText) const;

    // --- others ---------------------------------------------------------
    double MaxUsedYPosition();
    double MaxUsedXPosition();
    int GetNextFreeGroupNr() const;
    void SetMaxBitmapDpi(int maxdpi);
    // Moves the visible content so that it starts 0.1 cm from the top-left
    // corner; nothing when no item is on a switched-on layer and shown.
    void MoveAllMostTopLeft();
    void MinUsedPosition(double& aLeft, double& aTop, const QList<const TZorClass*>& aZorItemTypesToCheck);
    double MinUsedxPosition(const QList<const TZorClass*>& aZorItemTypesToCheck);
    double MinUsedyPosition(const QList<const TZorClass*>& aZorItemTypesToCheck);
    QString GetFreiDefDaten(int aIndex) const;
    void SetFreiDefDaten(int aIndex, const QString& Value);
    static QString CreateGuid();
    // Cycles are guarded in evaluation (see zor_position.h); nothing to do.
    void DestroyConnectCirculation() {}
    // Adjusts every item in list order (reading all its positions).
    void AdjustPositionsFromAllItems();
    // Turns every item's legacy connection fields into terms.
    void ConvertConnectData();

    // --- connections ----------------------------------------------------
    // Chains the items in a row: sorted by left (stLeft) or by right from
    // the right (stRight), each item's left (right) takes the previous
    // item's right (left), and the sides of aAnchors (empty, top, bottom,
    // top and bottom, or the vertical centre) the previous item's same side.
    // Raises "Unerlaubte Anchors" or "aConnectSide nicht gültig" before
    // changing anything. A list holding an item twice is taken with its
    // first occurrence only.
    void ConnectItemsHorizontal(const TZorDrawItemSimpleList& aItems,
                                TZorPositionAnchorSideEnum aConnectSide,
                                TZorPositionAnchorSideSet aAnchors);
    // The same in a column (stTop, stBottom; anchors left, right, both or the
    // horizontal centre); the gap is the previous item's height times
    // (adistancefactor - 1).
    void ConnectItemsVertical(const TZorDrawItemSimpleList& aItems,
                              TZorPositionAnchorSideEnum aConnectSide,
                              TZorPositionAnchorSideSet aAnchors, double adistancefactor);
    // Each item's aConnectSide takes the previous item's same side; with
    // aDoSortBySide sorted by top (left, right, vertical centre) or by left
    // (top, bottom, horizontal centre).
    void ConnectItemsSameSide(const TZorDrawItemSimpleList& aItems,
                              TZorPositionAnchorSideEnum aConnectSide, bool aDoSortBySide);
    // The text item hangs 0.2 cm inside the frame's side (or on its centre),
    // horizontally and vertically; its other terms go.
    void ConnectTextToItem(TZorDrawItem* aTextItem, TZorDrawItem* aParentItem,
                           TZorPositionAnchorSideEnum aConnectSideHorizontal,
                           TZorPositionAnchorSideEnum aConnectSideVertical);
    // A grid of connected rectangles "Tabelle_n_x_y" (n the first free table
    // number), optionally with a text item in each cell.
    void CreateTableItems(const TZorCreateTableItemsVorgabe& aVorgabe);
    // Every position referring to that item loses its terms (the item
    // version first checks that each item of the page is alive).
    void RemoveCalcWithDrawItem(const QString& aDrawItemUidToRemoveFromCalc);
    void RemoveCalcWithDrawItem(TZorDrawItem* aDrawItemToRemoveFromCalc);
    void MoveConnectionToOpposit(const TZorDrawItemSimpleList& aItems,
                                 TZorPositionAnchorSideEnum aOldConnectSide);
    void SetFrameFixValues(const TZorPositionEditValues& aValues,
                           const QList<TZorDrawItem*>& aDrawItems);
    // Small distances after texts (below 0.5 cm) become a blank of the text.
    void ReorgFixAbstandToLeerzeichen();

    // --- anchor graph and connection marks ------------------------------
    TZorPositionAnchorData& PositionAnchorData() const { return *fPositionAnchorData; }
    TZorPositionAnchorVisibleDrawItemAmountEnum PositionAnchorVisibleDrawItemAmount() const
    {
        return fPositionAnchorData->VisibleDrawItemAmount();
    }
    void SetPositionAnchorVisibleDrawItemAmount(TZorPositionAnchorVisibleDrawItemAmountEnum aValue)
    {
        fPositionAnchorData->SetVisibleDrawItemAmount(aValue);
    }
    void SetPositionAnchorVisibility(TZorPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                                     bool aRootVisible, int aVisibleDestinationDepth,
                                     int aVisibleOriginDepth);
    TZorAnchorHilight AnchorHilightData(TZorDrawItem* aDrawItem) const;
    // The items, in list order, with at least one broken side.
    QList<TZorDrawItem*> DrawItemsWithConnectionErrorsToArray();
    // The flag of the page list the page belongs to; false without one.
    bool ShowHiddenAsWatermark() const;

    // --- data fields ----------------------------------------------------
    // Fills every item with a data field from the source's current record:
    // single-line texts their text, bitmap items their bitmap, multi-line
    // texts their lines (detail data).
    void FillDataFromZorDataObj(TZorDataObj& aZorDataObj);
    // Items whose data field equals aDatenfeld1 (case ignored; every item
    // with a data field when it is empty) get the text or the lines.
    void SetTextToDatenfeld1ToAllItems(const QString& aDatenfeld1, const QString& NewText);
    void SetStringsToDatenfeld1ToAllItems(const QString& aDatenfeld1, const TStringList& aStrings);
    // Items whose data field equals aDatenfeldwert (case ignored) lose it.
    void ClearDatenfeld1ToAllItems(const QString& aDatenfeldwert);
    // The data fields of all items, sorted, each once (with the empty one
    // of items without a data field).
    void Datenfeld1DataToStrings(TStringList& aStrings);

    // --- uids and dictionaries ------------------------------------------
    TZorPosition* PositionFromId(const QString& aUid) const;
    TZorDrawItem* DrawItemfromId(const QString& aUid) const;
    TZorDrawItem* DrawItemfromUid(const TZorUid& aUid) const
    {
        return aUid.IsEmpty() ? nullptr : fDrawItemDict.Find(aUid);
    }
    void RebuildDict();
    void ClearAllDicts();
    void RemoveDrawItemFromAllDict(TZorDrawItem* aDrawItem);
    // Every item gets a new uid; references between them follow.
    void RenewDrawItemUids();
    // The position dictionary is filled when it is first used after the
    // item list changed as a whole (reading, clearing, copying); until then
    // positions need no uid and nothing is registered.
    TZorPositionDict& PositionDict();
    bool PositionDictFilled() const { return fPositionDictFilled; }
    void RegisterPosition(TZorPosition* aPosition);
    void UnregisterPosition(TZorPosition* aPosition);
    TZorDrawItemDict& DrawItemDict() { return fDrawItemDict; }
    TZorDrawItemNameDict& DrawItemNameDict() { return fDrawItemNameDict; }
    const QHash<QString, TPositionSourceItemErrorRec>& DrawItemUidError() const { return fDrawItemUidError; }
    // Keeps the first broken reference per item uid.
    void AddDrawItemUidError(const QString& aItemUid, const TPositionSourceItemErrorRec& aError);
    void RemoveDrawItemUidError(const QString& aItemUid) { fDrawItemUidError.remove(aItemUid); }

    // --- evaluation state of the positions (see zor_position.h) ---------
    quint64 PositionGeneration() const { return fPositionGeneration; }
    // Something the layout depends on changed: positions evaluate afresh.
    void PositionsChanged() { ++fPositionGeneration; }
    // Items joined or left the dictionaries or changed their uid: terms look
    // their items up again (numbered across all pages).
    void DrawItemsChanged();
    quint64 DrawItemGeneration() const { return fDrawItemGeneration; }
    int PositionEvaluationDepth() const { return fPositionEvaluationDepth; }
    void EnterPositionEvaluation() { ++fPositionEvaluationDepth; }
    void LeavePositionEvaluation() { --fPositionEvaluationDepth; }

    // The page is freeing all its items at once.
    bool IsClearing() const { return fClearing; }

protected:
    // Reads one item record after its class name; raises for a class that is
    // not a registered draw-item class.
    std::unique_ptr<TZorDrawItem> ReadDrawItem(TZorReader& aReader, const QString& aClassName);

private:
    // This page and the pages of its object-group items, each once, as deep
    // as group pages are drawn.
    void ForEachShownGroupPage(const std::function<void(TZorContainer&)>& aVisit);
    // The connection marks of an item: the anchor graph's highlight and its
    // broken references.
    void DrawItemConnectionHilight(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                                   TZorDrawItem& aItem);
    void DrawItemConnectionError(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                                 TZorDrawItem& aItem);
    // Copies the page's bleed state into an item before it is painted.
    void PrepareItemBleed(TZorDrawItem& aItem);

    // Entry aIndex (from 1) of a fixed array of texts; empty outside it, and
    // setting outside it does nothing.
    template <size_t N>
    static QString TextAt(const std::array<QString, N>& aTexts, int aIndex)
    {
        return aIndex >= 1 && aIndex <= int(N) ? aTexts[size_t(aIndex - 1)] : QString();
    }
    template <size_t N>
    static void SetTextAt(std::array<QString, N>& aTexts, int aIndex, const QString& aValue)
    {
        if (aIndex >= 1 && aIndex <= int(N))
            aTexts[size_t(aIndex - 1)] = aValue;
    }

    void ClearItems();
    // AddDrawItemX of an item just read, under its own name, without copies
    // of the name.
    void AddReadDrawItem(std::unique_ptr<TZorDrawItem> aItem);
    // On a switched-on layer (when asked) and not hidden (when asked).
    bool ItemIsCandidate(const TZorDrawItem* aItem, bool aOnlyLayerEnabled,
                         bool aExcludeHiddenItems) const;
    int IndexOfItem(const TZorDrawItem* aItem) const;
    int IndexOfNameIgnoringCase(const QString& aName) const;
    void MoveItem(int aFrom, int aTo);
    void ReserveDicts(int aItemCount);

    std::vector<std::unique_ptr<TZorDrawItem>> fItems;
    std::unique_ptr<TZorPositionAnchorData> fPositionAnchorData;
    TZorPositionDict fPositionDict;
    bool fPositionDictFilled = false;
    TZorDrawItemDict fDrawItemDict;
    TZorDrawItemNameDict fDrawItemNameDict;
    QHash<QString, TPositionSourceItemErrorRec> fDrawItemUidError;
    QString fContainerName;
    int fContainerId = 0;
    QString fContainerGUID;
    double fScale = 1.0;
    std::array<bool, LayerCount> FEnabledLayer;
    bool FIsPreview = false;
    double FDrawDrawWidth = 0;
    double FDrawDrawheight = 0;
    bool FSchnittmarkeErweitern = false;
    double fSchnittmarkenueberhangWert = 0;
    std::array<QString, FontErsatzCount> FFontErsatzQuelle;
    std::array<QString, FontErsatzCount> FFontErsatzErsetzenMit;
    bool FFontersatzAktiv = false;
    TZorContainer* FBackgroundConatiner1 = nullptr;
    TZorPictureList* FPictureList = nullptr;
    TZorContainerList* fObjektList = nullptr;
    TZorContainerList* FParentZorContainerList = nullptr;
    std::array<QString, FreiDefDatenCount> fFreiDefDaten;
    bool FMarkiert = false;
    std::unique_ptr<TStringList> fAusgeblendeteItems;
    bool FUseBackgroundcontainerSize = false;
    TSchnittmarkenueberhangSet fSchnittmarkenueberhang;
    int fTempContainerSize = 0;
    bool fKommaSeparatorKommaStattPunkt = false;
    bool FUnvisibleLayerRed = false;
    bool fIsLoading = false;
    std::unique_ptr<TStringList> fAllFonts;
    std::unique_ptr<TStringList> fAllFontsMitDok;
    bool FixedondesignboardEnabled_ = true;
    bool fIsAdjustingAllPositions = false;
    bool fClearing = false;
    bool fPainting = false;
    quint64 fPositionGeneration = 1;
    quint64 fDrawItemGeneration = 0;
    int fPositionEvaluationDepth = 0;
};
