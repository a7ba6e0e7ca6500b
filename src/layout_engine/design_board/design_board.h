#pragma once
// TZORDesignBoard: the widget that shows one page of the engine at a chosen
// scale and scroll position. In preview mode (the viewer) the user zooms with
// Ctrl and the wheel, pans by dragging the page and clicks action areas; in
// design mode the page is edited with mouse and keyboard (selection, moving,
// resizing with snapping to guide lines, undo and clipboard).
//
// The page is drawn into a cached image (white, grid, guide lines, border,
// background page, page, white-out outside a page without bleed) and a paint
// copies that image. While the page is dragged the image is shifted, and
// drawn again once on release. Refresh brackets merge the redraws of several
// changes into one.
//
// In preview mode a refresh only marks the image stale: the next paint that
// covers the whole image draws the page straight onto the widget, and the
// image is drawn when something needs it (a second paint, a drag,
// CacheBmp()). This spares the page turn the copy of the image to the screen:
// in the viewer's page turn benchmark a turn takes 22-29 % less time, from
// about 1.95x to 1.5-1.7x the static paint of the same page. Painting straight is used only where it gives the image's
// pixels: device pixel ratio 1, the painter on an image of the cached image's
// format, the widget's own font the default one. With LPL_CHECK_CACHES every
// paint from the image compares it with one drawn anew.
//
// Coordinates: page positions in cm; DrawOffsetX/Y is the page point shown
// at the board's top-left corner. The cached image has the widget's logical
// resolution, so centimetres convert alike on both.
//
// The selection and drag frames are drawn over the copied image from the
// board's state at every paint (no XOR drawing that could get out of step).

#include "base/string_list.h"
#include "layout_engine/zor_anchor_data.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_draw_item_set.h"
#include "layout_engine/zor_uids.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class FileChooser;
class QIODevice;
class QScrollBar;
class TZorReader;
class TZorWriter;

enum class TPrinterOrientation { poPortrait, poLandscape };

// Clipboard format of copied items.
extern const QString cZORDesignBoardItemsFormat;   // "TZORDesignBoardItems"
extern const QString cZORDesignerClipboard;        // "ZORDesignerClipboard"
extern const QString cZORDesignBoardBegin;         // "ZORDesignBoardBegin"

class TZORDesignBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr double MaxScale = 40.0;
    static constexpr int BoardRecordVersion = 4;
    static constexpr int UndoListCapacity = 16000;
    static constexpr int ClipboardBufferSize = 3000;
    // Screen cursors of the board (open hand, closed hand, action area).
    static constexpr int crHandOffen = 20;
    static constexpr int crHandZu = 21;
    static constexpr int crAction = 5;

    explicit TZORDesignBoard(QWidget* aOwner = nullptr);
    ~TZORDesignBoard() override;

    // --- page and plain settings ----------------------------------------
    // The page shown: the board's own empty page until the owner sets one.
    // Plain assignment; the owner refreshes afterwards. nullptr shows the
    // board's own page again.
    TZorContainer* ZorContainer() const { return fZorContainer; }
    void SetZorContainer(TZorContainer* aValue);
    TZorContainer& LocalZorContainer() { return *flocalZorContainer; }

    bool IsPreview() const { return FIsPreview; }
    void SetIsPreview(bool aValue);
    bool ActionEnabled() const { return FActionEnabled; }
    void SetActionEnabled(bool aValue) { FActionEnabled = aValue; }
    double Scale() const { return FScale; }
    // Stores min(aValue, 40) and redraws once.
    void SetScale(double aValue);
    void ScaleBy(double aValue) { SetScale(FScale * aValue); }
    bool ShowRuler() const { return FShowRuler; }
    void SetShowRuler(bool aValue);
    bool ShowHelplines() const { return FShowHelplines; }
    void SetShowHelplines(bool aValue);
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool aValue) { FShowBorder = aValue; }
    bool ShowScroller() const { return FShowScroller; }
    void SetShowScroller(bool aValue) { FShowScroller = aValue; }
    bool ClipRegion() const { return fClipRegion; }
    void SetClipRegion(bool aValue) { fClipRegion = aValue; }
    bool HilfslienieNachVorne() const { return FHilfslienieNachVorne; }
    void SetHilfslienieNachVorne(bool aValue) { FHilfslienieNachVorne = aValue; }
    bool AnHilfslinieAusrichten() const { return FAnHilfslinieAusrichten; }
    void SetAnHilfslinieAusrichten(bool aValue) { FAnHilfslinieAusrichten = aValue; }
    bool BereichZoom() const { return FBereichZoom; }
    void SetBereichZoom(bool aValue) { FBereichZoom = aValue; }
    const QString& StandardFont() const { return FStandardFont; }
    void SetStandardFont(const QString& aValue) { FStandardFont = aValue; }
    double MoveValueX() const { return FMoveValueX; }
    void SetMoveValueX(double aValue) { FMoveValueX = aValue; }
    double MoveValueY() const { return FMoveValuey; }
    void SetMoveValueY(double aValue) { FMoveValuey = aValue; }
    bool NoMoveByKey() const { return fNoMoveByKey; }
    void SetNoMoveByKey(bool aValue) { fNoMoveByKey = aValue; }
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool aValue) { FAutoHeight = aValue; }
    double AutoHeightAddValue() const { return FAutoHeightAddValue; }
    void SetAutoHeightAddValue(double aValue) { FAutoHeightAddValue = aValue; }
    TPrinterOrientation PrinterOrientation() const { return FPrinterOrientation; }
    void SetPrinterOrientation(TPrinterOrientation aValue) { FPrinterOrientation = aValue; }
    bool ZorPropertiesExclusiv() const { return FZorPropertiesExclusiv; }
    void SetZorPropertiesExclusiv(bool aValue) { FZorPropertiesExclusiv = aValue; }

    double DrawOffsetX() const { return FDrawOffsetX; }
    void SetDrawOffsetX(double aValue);
    double DrawOffsetY() const { return FDrawOffsetY; }
    void SetDrawOffsetY(double aValue);
    // The page's size in cm; 1.0 without a page.
    double DrawDrawWidth() const;
    void SetDrawDrawWidth(double aValue);
    double DrawDrawHeight() const;
    void SetDrawDrawHeight(double aValue);
    QString Boardname() const;

    // --- background page ------------------------------------------------
    const QString& DesignBoardBackgroundIndexString() const { return fDesignBoardBackgroundIndexString; }
    // Keeps the file name only; a name asks the owner (through
    // OnDesignbordBackgroundLoadFromfile) to fill the background board's
    // page, the empty text removes the background board.
    void SetDesignBoardBackgroundIndexString(const QString& aValue);
    TZORDesignBoard* DesignBoardBackground() const { return fDesignBoardBackground.get(); }

    // --- anchor display -------------------------------------------------
    TZorPositionAnchorVisibleDrawItemAmountEnum PositionAnchorVisibleDrawItems() const { return FPositionAnchorVisibleDrawItems; }
    bool RootVisible() const { return FRootVisible; }
    int VisibleOriginDepth() const { return FVisibleOriginDepth; }
    int VisibleDestinationDepth() const { return FVisibleDestinationDepth; }
    void SetPositionAnchorVisibility(TZorPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                                     bool aRootVisible, int aVisibleDestinationDepth,
                                     int aVisibleOriginDepth);

    // --- cached image and its refresh bracket ---------------------------
    void RefreshCacheBmp(bool aForceUpdate = false);
    void RefreshCacheBmpBeginUpdate();
    void RefreshCacheBmpEndUpdate(bool aDoRefreshCacheBmp);
    // Closes the bracket, refreshes and repaints the widget.
    void RefreshCacheBmpEndUpdate();
    bool CanRefreshCacheBmp() const { return FRefreshCacheBmpUpdateCount == 0; }
    int RefreshCacheBmpCount() const { return fRefreshCacheBmpCount; }
    // The cached image, drawn first when it is stale.
    const QImage& CacheBmp();
    void CacheBmpToScreensize();
    void MinmizeCacheBmp();
    QPoint CacheBmpOffset() const { return {cachebmpOffsetx, cachebmpOffsety}; }
    // The board's cursor: 0 (default), crHandOffen, crHandZu or crAction.
    int BoardCursor() const { return fCursor; }

    // --- scrolling and zooming ------------------------------------------
    void ScrollTop();
    void ScrollBottom();
    void ScrollLeft();
    void ScrollRight();
    int DrawOffsetXPx() const;
    int DrawOffsetYPx() const;
    void SetDrawOffsetPx(int aX, int aY);
    void AddDrawOffsetPx(int aX, int aY);
    // Shows a page rectangle in cm (a negative width or height counts from
    // the other corner).
    void ZoomToPosition(double aleft, double atop, double awidth, double aheight);
    void DesignboardsizeToDrawsize();
    void DesignboardAjust();
    QScrollBar* ScrollbarHor() const { return FScrollbarHor; }
    QScrollBar* ScrollbarVer() const { return FScrollbarVer; }
    // The bar's handling of a new position (also run by the wheel).
    void ScrollbarScroll(QScrollBar* aBar);
    void UpdateScrollbars();

    // --- units on the widget --------------------------------------------
    int CmToPixelX(double aValue) const;
    int CmToPixelY(double aValue) const;
    double PixelToCmX(double aPixels) const;
    double PixelToCmY(double aPixels) const;
    // The page point under a widget pixel.
    QPointF PixelToPagePoint(const QPoint& aPos) const;

    // --- action areas ---------------------------------------------------
    void HighlightActionByActionname(const QString& ActionName);
    void HighlightActionByMostTop();
    QString GetActionFromHighlighted() const;
    void DoAction(const QString& ActionName, bool& showActionRect);

    double GetAutoHeightValue();
    // Empties the selection and the page, deletes all guide lines.
    void Clear();

    // --- selection (design mode) ----------------------------------------
    void SelectDrawItem(const QString& DrawItemName, bool ExactName, bool aOnlySelectableItems,
                        bool aOnlyVisiblLayerItems);
    void SelectDrawItems(const TStringList& DrawItemNameList);
    void SelectAllDrawItems();
    void UnSelectAllDrawItems();
    void SelectAllGroupNr(int gNr, bool doselect);
    void GroupitemsToDragframeDrawitemlist();
    void DeleteItemFromDragframeDrawitemlistExceptTZorDITypeName();
    void SetDragFrameDrawItemList(const QList<TZorDrawItem*>& aDrawItems);
    TZorDrawItemSimpleList SelectedDrawItems() const;
    TZorDrawItemSimpleList SelectedDrawItemsOrderByItemList() const;
    int SelectedCount() const { return DragFrameDrawitemlist.Count(); }
    bool IsSelected(const TZorDrawItem* aItem) const;
    TZorDrawItem* GetSelectedDrawitem() const;
    void GetSelectedDrawitemNames(TStringList& aNames) const;
    TZorDrawItem* FirstSelectedDrawitem() const { return fFirstSelectedDrawitem; }
    TZorDrawItemSimpleList DrawItemsAsArray() const;
    int DrawItemCount() const;
    TZorDrawItem* Drawitembyname(const QString& ItemName) const;
    bool DrawitemExistsAtPos(double aleft, double atop, bool aOnlyVisiblLayerItems) const;
    // True when the page draws hidden items as watermarks.
    bool HiddenItemsAreSelectable() const;
    void SelectNextItemAtMouseDownPos();
    const TZorDrawItemSimpleList& DrawItemsAtMouseDownPos() const { return fDrawItemsAtMouseDownPos; }
    TZorDrawItem* DrawItemAtMouseDownPos() const { return fDrawItemAtMouseDownPos; }
    TZorDrawItemSetClass& SelectableDrawItemTypes() { return fSelectableDrawItemTypes; }
    void UpdatePositionAnchorSelection(bool aTakeSnapshot);

    // --- changing the page ----------------------------------------------
    TZorDrawItem* AddDrawItem(std::unique_ptr<TZorDrawItem> aZorDrawItem);
    TZorDrawItem* addDrawitemAtMousePos(std::unique_ptr<TZorDrawItem> aZorDrawItem);
    TZorDrawItem* InsertNewDrawItem();
    void MoveSelectedItems(double x, double y);
    void SizeSelectedItems(double x, double y);
    void DeleteSelectedItems();
    void DeleteAllItems();

    // --- editing commands on the selection ------------------------------
    void DrawItemToFrontMost(const QString& aName);
    void DrawItemToBackMost(const QString& aName);
    void DrawItemToFrontStep(const QString& aName);
    void DrawItemToBackStep(const QString& aName);
    void DrawItemAllToFrontMost();
    void DrawItemAllToBackMost();
    void DrawItemAllToFrontStep();
    void DrawItemAllToBackStep();
    void AjustLeft();
    void AjustTop();
    void AjustRight();
    void AjustBottom();
    // The item the others are aligned to (see the .cpp); nil without a selection.
    TZorDrawItem* ItemToAjust() const;
    void AjustCenterHorizontal();
    void AjustCenterVertical();
    void AjustDistanceHorizontal();
    void AjustDistanceVertical();
    void SetDistanceHorizontal(double distance);
    void SetDistanceVertical(double distance);
    void AjustItemsVertical(double aDistanceMultiplier);
    void DoScaleBySelectedItems(double Value);
    void DoScaleHextheightBySelectedItems(double Value);
    void ChangeTextspacing(double aValue);
    void ChangeTextStretch(double aValue);
    void AjustSizeToLineWidth();
    bool CanGroup() const;
    bool CanUnGroup() const;
    void Group();
    void UnGroup();
    void FixDrawItems(bool AlleItems, bool afixed);
    void FixUnfixSelectedItems(bool aFixItems);
    void FixSelectedItems() { FixUnfixSelectedItems(true); }
    void UnFixSelectedItems() { FixUnfixSelectedItems(false); }
    void SetItemNames(const QString& aName);
    void AddToItemNames(const QString& aName);
    void SetAllItemNames(const QString& aName);
    void SetNamesToObjectname();
    // Connections between the selected items.
    void ConnectSelectedItemsHorizontal(TZorPositionAnchorSideEnum aConnectSide,
                                        TZorPositionAnchorSideSet aAnchors);
    void ConnectSelectedItemsVertical(TZorPositionAnchorSideEnum aConnectSide,
                                      TZorPositionAnchorSideSet aAnchors, double aDistancefactor);
    // Sorted by side unless aShiftHeld (the owner passes the Shift state).
    void ConnectSelectedItemsSameSide(TZorPositionAnchorSideEnum aConnectSide, bool aShiftHeld);
    // Exactly a text item and one other item: the text hangs in the other.
    void ConnectTextToItem(TZorPositionAnchorSideEnum aConnectSideHorizontal,
                           TZorPositionAnchorSideEnum aConnectSideVertical);
    void DisConnectSelectedItems();
    void DisConnectSelectedItems(TZorPositionAnchorSideSet aSides);
    void MoveConnectionInSelectedItemsToOpposit(TZorPositionAnchorSideEnum aOldConnectSide);
    // A table of connected cells from the table defaults dialog.
    void CreateTableItems();
    // Fixed values set on or added to the selected items' sides.
    void SetFrameFixValues();
    // Fonts, texts and data fields of the whole page.
    void NichtVerfuegbareSchriftErsetzen();
    void NichtVerfuegbareSchriftMarkieren();
    void FillEmptyText();
    void FillEmptyStringsTemp();
    void CleardataInAllDataItems();
    void SetDatenfeldPlusSuffixInAllDataItems(const QString& Suffix);
    void ChangeStringFieldDataInAllItems(const QString& aFieldName, const QString& OldValue,
                                         const QString& NewValue);
    void SetDrawHeigthWidthToMaxItemPos();
    double MinLeftItemPos(const QList<const TZorClass*>& aZorItemTypesToCheck);
    void INVALIDATEProperties();

    // --- field access over the selection ------------------------------
    // A value is shown only when every selected item agrees on it (texts
    // compared ignoring case); otherwise the neutral value (empty text, 0).
    // Rows of "name<TAB>value" for the union of the selection's field names.
    void GetItemFieldNames(TStringList& aItemnames);
    TZorFieldtype GetFieldNameTypeFromSelectedDrawItems(const QString& aFieldName) const;
    QString GetFieldValueAsPropertyString(const QString& aFieldName) const;
    QString GetStringField(const QString& aFieldName) const;
    double GetFloatField(const QString& aFieldName) const;
    int GetIntegerField(const QString& aFieldName) const;
    TColor GetColorField(const QString& aFieldName) const;
    bool GetBooleanField(const QString& aFieldName) const;
    void GetStringLinesField(const QString& aFieldName, TStringList& Value) const;
    TZorPosition* GetPositionField(const QString& aFieldName) const;
    // The last selected item's picture object of the field (nil when none).
    ZorRasterPicture* GetBitmapField(const QString& aFieldName) const;
    ZorMetafilePicture* GetMetafileField(const QString& aFieldName) const;
    ZorRasterPicture* GetJpegImageField(const QString& aFieldName) const;
    ZorRasterPicture* GetPngObjectField(const QString& aFieldName) const;
    ZorPdfDocument* GetPdfDocumentField(const QString& aFieldName) const;
    virtual int HasStringFieldVorgaben(const QString& aFieldName);
    virtual void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben);
    void SetStringField(const QString& aFieldName, const QString& Value);
    void SetStringLinesField(const QString& aFieldName, const TStringList& Value);
    void SetFloatField(const QString& aFieldName, double Value);
    void SetIntegerField(const QString& aFieldName, int Value);
    void SetBooleanField(const QString& aFieldName, bool Value);
    void SetColorField(const QString& aFieldName, TColor Value);
    void SetPositionField(const QString& aFieldName, TZorPosition& aValue);
    // Opens the input dialog that fits the field's type and stores the
    // answer on every selected item; false when nothing was stored.
    bool EditFieldOfSelection(const QString& aFieldName);
    void DoCustomPropertydialog(const QString& aFieldName);

    // --- guide lines (Horizontal addresses the y positions) -------------
    void addHilfsLinie(bool Horizontal, double aValue);
    void addHilfsLinieAtSelectedDrawitem(TZorConnectPosition Position);
    void deleteAllHilfsLinie(bool Horizontal);
    void deleteHilfsLinie(bool Horizontal, int Nr);
    void deleteHilfsLinieAtPos(bool Horizontal, double aValue);
    int GetHilfsLinieCount(bool Horizontal) const;
    int GetHilfsLinieNrFromPos(bool Horizontal, double Pos) const;
    double GetHilfsLiniePosFromNr(bool Horizontal, int Nr) const;
    // The drag offsets after snapping the selection's edges to guide lines.
    void SnapDragOffsets(double& aDragOffsetX, double& aDragOffsetY, bool aSizing) const;

    // --- drag state (read by tests and the overlay) ---------------------
    double DragOffsetX() const { return FDragOffsetX; }
    double DragOffsetY() const { return FDragOffsetY; }
    bool IsDragMoveAccepted() const { return DragMoveAccepted; }
    bool IsSizing() const { return IsSizeing; }
    bool IsAreaSelecting() const { return IsBereichmarkieren; }
    // The frames the overlay shows (pixels on the widget): the area, the
    // resize frame or the selected items' frames at the drag offsets, and
    // the sizing handle when exactly one item is selected.
    struct TDragFrame {
        QRect Rect;
        bool Handle = false; // the filled sizing handle
    };
    QList<TDragFrame> DragFrames() const;
    bool MouseOnSizeHandle(int X, int Y) const;

    // --- undo -----------------------------------------------------------
    void AddMarkerToUndoList();
    void DrawitemposToUndoList(TZorDrawItem* aDrawItem);
    void AllSelectedDrawitemposToUndoList();
    void Undo();
    const TStringList& UndoList() const { return *FUndoList; }

    // --- clipboard and copying between pages -----------------------------
    // The selected items' records as clipboard bytes, and back (paste).
    QByteArray SelectedItemsToClipboardBytes();
    void SaveToClipboard();
    void LoadFromClipboard();
    // Pastes clipboard bytes of the items format (read defensively: damaged
    // bytes paste nothing and are reported).
    void PasteClipboardBytes(const QByteArray& aBytes);
    void AblageTextAlsTextelementEinfuegen();
    void PasteTextLines(const QStringList& aLines);
    void AblageBitmapEinfuegen();
    // A bitmap item at the top-left corner, sized at 96 pixels per inch.
    TZorDrawItem* PasteBitmap(const QImage& aImage);
    void CopyFromContainer(TZorContainer& aZorContainer);
    void CopySelectedDrawitemsToContainer(TZorContainer& aZorContainer);

    // --- board record and files -----------------------------------------
    void WriteData(TZorWriter& aWriter);
    void ReadData(TZorReader& aReader);
    void WriteContainerData(TZorWriter& aWriter);
    void ReadContainerData(TZorReader& aReader);
    void SaveToStream(QIODevice& aStream);
    void LoadFromStream(QIODevice& aStream);
    void Assign(TZORDesignBoard& aSource);
    void SaveToFile(const QString& aFilename, const QString& DateiBezeichnung);
    int LoadFromFile(const QString& aFilename, QString& DateiBezeichnung);

    // --- notifications --------------------------------------------------
    void NotifyDrawItemNamesChanged();
    void NotifyDrawItemFieldNamesChanged();
    void NotifyItemsAtMousePosChanged();
    void ClearItemsAtMousePos();
    void DoDrawItemSelected(const QString& aName);

    // --- events (fired only when set) -----------------------------------
    std::function<void(TZORDesignBoard*, const QString& ActionName, bool& showActionRect)> OnVYNAction;
    std::function<void(TZORDesignBoard*, std::unique_ptr<TZorDrawItem>& aZorDrawItem)> OnGetNewDrawItem;
    std::function<void(TZORDesignBoard*, TZorDrawItem*)> OnNewDrawItemInserted;
    std::function<void(TZORDesignBoard*, const TStringList& aNames)> OnDrawItemNamesChanged;
    std::function<void(TZORDesignBoard*, const TStringList& aFieldNames)> OnDrawItemFieldNamesChanged;
    std::function<void(TZORDesignBoard*, const QString& aName)> OnDrawItemSelected;
    std::function<void(TZORDesignBoard*)> OnDesignBoardZoomed;
    std::function<void(TZORDesignBoard*)> OnPropertyValueChanged;
    std::function<void(TZORDesignBoard*, TZORDesignBoard* aBoard, const QString& aIndexString)>
        OnDesignbordBackgroundLoadFromfile;
    std::function<void(TZORDesignBoard*, TZorDrawItem*, const QString& aFieldName, TStringList& aVorgaben)>
        OnDrawItemAdditionalStringFieldVorgaben;
    std::function<void(TZORDesignBoard*, const TStringList& aZORItemList, const QString& aFieldName, bool& IsUsed)>
        OnCustomPropertydialog;
    std::function<void(TZORDesignBoard*, const QString& aFieldName, QString& Value)>
        OnDrawItemStringfieldchangeValueBeforePropEd;
    std::function<void(TZORDesignBoard*, const QString& aFieldName, QString& Value)>
        OnDrawItemStringfieldchangeValueAfterPropEd;
    std::function<void(TZORDesignBoard*, TZorDrawItem*)> OnDrawItemDataField1Changed;
    // Chooses a colour for a colour field (in-out); false keeps the colour.
    // Without it the palette dialog opens on the two files below.
    std::function<bool(TZORDesignBoard*, TColor& aColor)> OnChooseColor;
    // 1: the palette dialog on the two files below; 2: the platform's colour
    // dialog, whose custom colours are kept in FarbPaletteListFile.
    int FarbauswahlDialogArt = 2;
    QString FarbPaletteIniFile;    // the palette settings
    QString FarbPaletteListFile;   // the custom colours (the palette's fallback list)
    // Chooses the file of a picture field; nil: a file dialog.
    FileChooser* PictureFileChooser = nullptr;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    bool event(QEvent* aEvent) override;

private:
    TZorContainer& Page() const { return fZorContainer ? *fZorContainer : *flocalZorContainer; }
    void CreateScrollbars();
    void CacheBmpToDrawSize();
    void ResizeCacheBmp(int aWidth, int aHeight);
    void DrawCacheBmp();
    // Draws the page with everything around it into aPainter's area of the
    // cached image's size (resolution and size from the cached image).
    void DrawBoard(QPainter& aPainter);
    // Draws the stale image now (errors reported as a refresh reports them).
    void EnsureCacheBmp();
    bool CanPaintStraight(QPainter& aPainter, const QPaintEvent& aEvent,
                          const QRect& aImageDest) const;
    void PaintHilfslinie(QPainter& aPainter, int aOffXpx, int aOffYpx, int aW, int aH);
    void PaintRuler(QPainter& aPainter, int aOffXpx, int aOffYpx, int aW, int aH);
    void SetBoardCursor(int aCursor);
    QList<TZorDrawItem*> ActionItems() const;
    void ClearDragState();

    // Mouse handling of the two modes.
    void PreviewMousePress(QMouseEvent* aEvent);
    void PreviewMouseMove(QMouseEvent* aEvent);
    void PreviewMouseRelease(QMouseEvent* aEvent);
    void DesignMousePress(QMouseEvent* aEvent, bool aDoubleClick);
    void DesignMouseMove(QMouseEvent* aEvent);
    void DesignMouseRelease(QMouseEvent* aEvent);
    void RecordMousePress(const QPoint& aPos);
    void EditHilfslinieAt(bool Horizontal, int aNr);
    void MoveItemsBy(const TZorDrawItemSimpleList& aItems, double x, double y);
    // The selection ordered by a side in thousandths (only the first of
    // equal keys takes part).
    TZorDrawItemSimpleList SelectionOrderedBy(bool aByLeft) const;
    void Distribute(bool aByLeft, const double* aDistance);
    void AlignSelection(TZorPositionAnchorSideEnum aSide, bool aToSmallest);
    void RebuildSelection(const TZorDrawItemSimpleList& aItems);
    void FieldsChanged(bool aRefreshSizes);
    bool EditPictureFieldOfSelection(const QString& aFieldName, TZorFieldtype aType);
    void SelectItemAlone(TZorDrawItem* aItem);
    void AddToSelection(TZorDrawItem* aItem);
    void RemoveFromSelection(TZorDrawItem* aItem);
    QList<double>& HilfsLinien(bool Horizontal) { return Horizontal ? fHilfslinienHorList : fHilfslinienVerList; }
    const QList<double>& HilfsLinien(bool Horizontal) const { return Horizontal ? fHilfslinienHorList : fHilfslinienVerList; }

    // Identity of the page an undo group was recorded on.
    struct UndoPageKey {
        const TZorContainer* Page = nullptr;
        QString Guid;
        QString Name;
        bool operator==(const UndoPageKey&) const = default;
    };
    UndoPageKey CurrentUndoPageKey() const;

    std::unique_ptr<TZorContainer> flocalZorContainer;
    TZorContainer* fZorContainer = nullptr;
    TZorDrawItemNameDict DragFrameDrawitemlist;
    std::unique_ptr<TStringList> FUndoList;
    // Page of each undo line (parallel to FUndoList).
    std::vector<UndoPageKey> FUndoPages;
    TZorDrawItemSetClass fSelectableDrawItemTypes;
    QList<double> fHilfslinienHorList;
    QList<double> fHilfslinienVerList;
    QImage cacheBmp;
    QScrollBar* FScrollbarHor = nullptr;
    QScrollBar* FScrollbarVer = nullptr;
    std::unique_ptr<TZORDesignBoard> fDesignBoardBackground;

    double FScale = 1.0;
    double FDrawOffsetX = 0;
    double FDrawOffsetY = 0;
    int cachebmpOffsetx = 0;
    int cachebmpOffsety = 0;
    bool FIsPreview = false;
    bool FActionEnabled = false;
    bool FShowScroller = true;
    bool FShowRuler = true;
    bool FShowHelplines = true;
    bool FShowBorder = true;
    bool FHilfslienieNachVorne = true;
    bool FAnHilfslinieAusrichten = true;
    bool FBereichZoom = false;
    double FMoveValueX = 1.0;
    double FMoveValuey = 1.0;
    bool fNoMoveByKey = false;
    QString FStandardFont = QStringLiteral("Arial");
    bool fClipRegion = true;
    bool FAutoHeight = false;
    double FAutoHeightAddValue = 0;
    TPrinterOrientation FPrinterOrientation = TPrinterOrientation::poPortrait;
    bool FZorPropertiesExclusiv = false;
    QString fDesignBoardBackgroundIndexString;
    TZorPositionAnchorVisibleDrawItemAmountEnum FPositionAnchorVisibleDrawItems = pavdNone;
    bool FRootVisible = false;
    int FVisibleOriginDepth = 0;
    int FVisibleDestinationDepth = 0;
    int FRefreshCacheBmpUpdateCount = -10;
    bool fIsRefreshingCacheBmp = false;
    int fRefreshCacheBmpCount = 0;
    // The image waits for its drawing; the page was painted straight since.
    bool fCacheBmpStale = false;
    bool fPaintedStraight = false;
    int fCursor = 0; // 0: the default cursor
    bool fSettingScrollbars = false;

    // Press and drag state.
    bool fMouseIsDown = false;
    double fMouseDownPosCmX = 0;
    double fMouseDownPosCmY = 0;
    int fMouseDownPosAbsX = 0;
    int fMouseDownPosAbsY = 0;
    double fDrawOffsetXAtPress = 0;
    double fDrawOffsetYAtPress = 0;
    TZorDrawItemSimpleList fDrawItemsAtMouseDownPos;
    TZorDrawItem* fDrawItemAtMouseDownPos = nullptr;
    double FDragOffsetX = 0;
    double FDragOffsetY = 0;
    bool DragMoveAccepted = false;
    bool IsSizeing = false;
    bool IsBereichmarkieren = false;
    bool fNoDrag = false; // Shift-press beside every item: nothing is dragged
    TZorDrawItem* fFirstSelectedDrawitem = nullptr;
    TZorDrawItem* DrawItemDeleteWhenMouseUpNoMove = nullptr;
};

// A refresh bracket that closes on every path, refreshing when asked.
class DesignBoardRefreshBracket {
public:
    DesignBoardRefreshBracket(TZORDesignBoard& aBoard, bool aRefreshOnClose)
        : FBoard(aBoard), FRefresh(aRefreshOnClose)
    {
        FBoard.RefreshCacheBmpBeginUpdate();
    }
    ~DesignBoardRefreshBracket();
    DesignBoardRefreshBracket(const DesignBoardRefreshBracket&) = delete;
    DesignBoardRefreshBracket& operator=(const DesignBoardRefreshBracket&) = delete;

private:
    TZORDesignBoard& FBoard;
    bool FRefresh;
};
