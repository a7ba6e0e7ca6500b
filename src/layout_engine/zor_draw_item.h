#pragma once
// TZorDrawItem: the abstract base of everything placed on a page. It holds
// what all items share: name and uid, the eight positions in cm, layer, one
// data field, group number, the reference element by which it can be hidden,
// bleed settings for print and the background highlight; and it defines the
// virtual operations every kind overrides: its record, painting, scaling, the
// field protocol and the size from content.
//
// Record chain: each class writes its registered class name first (the base
// writes ClassName() of the actual class), then the base version 8 and the
// common fields; every subclass level appends its own version and fields in
// WriteData after the inherited call and reads them in ReadData after the
// inherited call. The page reads the class name and creates the item through
// the class registry, so every stored kind must be registered.
//
// Field protocol: every editable property is reached by its field name, the
// text of an engine text item in the current user language, compared without
// regard to the case of the letters A to Z. A kind takes the inherited answer
// first and then answers for its own names.

#include "base/string_list.h"
#include "layout_engine/zor_classes.h"
#include "layout_engine/zor_language.h"
#include "layout_engine/zor_position.h"
#include "layout_engine/zor_simple_types.h"
#include "layout_engine/zor_uids.h"

#include <QDeadlineTimer>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

class PaintCanvas;
class TZorContainer;
class TZorReader;
class TZorWriter;
class ZorMetafilePicture;
class ZorPdfDocument;
class ZorRasterPicture;
struct TZorAnchorHilight;

// Colours of the engine: red in the low byte, then green, then blue.
using TColor = quint32;
constexpr TColor clZorBlack = 0x000000;
constexpr TColor clZorWhite = 0xFFFFFF;

// Kind of a field: decides the accessor pair and the editor.
enum TZorFieldtype {
    FtNone, // not a field of this item
    FTCustom,
    FTPosition,
    FtBoolean,
    FtString,
    FtStrings,
    Ftfloat,
    FtInteger,
    FtColor,
    FtBitmap,
    FtJpeg,
    FtPNG,
    FtPdf,
    FtMetafile
};

// Choice-list codes of HasStringFieldVorgaben.
enum : int {
    ZorVorgabenNone = 0,     // free text
    ZorVorgabenCombo = 1,    // free text, choices offered
    ZorVorgabenListOnly = 2, // picked from the choices
};

struct GroupPaintBudget;

// What a paint call hands to every item: the page point painted at pixel
// (0, 0) in cm, the scale (1.0 = true size on the device), the paint mode and,
// for a page, whether the bleed's left edge clips the painting.
struct TZorPaintContext {
    double OffsetX = 0;
    double OffsetY = 0;
    double Scale = 1.0;
    TZorDrawType DrawType = ZorDtAll;
    bool ClipRegion = false;
    // Group pages the painting is inside (object groups add one each).
    int GroupDepth = 0;
    // What the page's painting may still spend on object groups
    // (zor_di_action.h); set when a page's painting begins.
    GroupPaintBudget* GroupBudget = nullptr;
    // Metafiles whose drawing is not made yet (zor_metafile_jobs.h): the
    // screen goes on without them (their placeholder shows, the view paints
    // again when they are ready); print, PDF and images wait for them, a
    // page's all together until PictureDeadline (set when the page's
    // painting begins).
    bool PicturesInBackground = false;
    QDeadlineTimer PictureDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
};

// Receives the information texts of the engine (the base property editor
// hook); does nothing until the design board installs a receiver.
using TZorInformationSink = std::function<void(const QString&)>;
void SetZorInformationSink(TZorInformationSink aSink);

// Texts most items leave empty (aTexts: a struct of QStrings), held apart
// while one of them is set, so that an item without them carries one
// pointer instead of the strings. On a document of 200 pages of 100 text
// items the draw items' and the text items' rare texts came to some 3.5 MB
// of a 45 MB open.
template <class TTexts>
class TZorRareTexts {
public:
    const QString& Get(QString TTexts::*aText) const
    {
        static const QString cNone;
        return FTexts != nullptr ? (*FTexts).*aText : cNone;
    }
    void Set(QString TTexts::*aText, const QString& aValue)
    {
        if (FTexts == nullptr) {
            if (aValue.isEmpty())
                return;
            FTexts = std::make_unique<TTexts>();
        }
        (*FTexts).*aText = aValue;
    }

private:
    std::unique_ptr<TTexts> FTexts;
};

class TZorDrawItem : public TZorPersistent {
    ZOR_DECLARE_CLASS(TZorDrawItem)

public:
    // The virtual constructor: a free item named "DrawItem",
    // left 0, top 0, width 1, height 1 (right and bottom 1, centres 0.5).
    TZorDrawItem();
    // Leaves its page's dictionaries and removes every term of the page that
    // refers to it.
    ~TZorDrawItem() override;
    TZorDrawItem(const TZorDrawItem&) = delete;
    TZorDrawItem& operator=(const TZorDrawItem&) = delete;

    // Copies another draw item through its record (anything else is ignored):
    // the source writes its record, this item reads it. Between items of one
    // class every field is copied.
    virtual void Assign(TZorPersistent& aSource);

    // --- identity -------------------------------------------------------
    // Made when first asked for; an item read from a record takes the stored
    // one when it is put on its page.
    const QString& Uid() const;
    // The same uid as the page's dictionary keys it (made when first asked for).
    const TZorUid& UidKey() const;
    qint64 TestId() const { return fTestId; }
    const QString& Name() const { return FName; }
    // Leaves the page's name dictionary under the old name and registers the
    // new one; raises, changing nothing, when another item of the page has it.
    void SetName(QString aValue);
    TZorContainer* ParentContainer() const { return fParentContainer; }
    // Nothing when it is the page already; otherwise leaves the old page's
    // dictionaries, takes the uid read from a record (ChangeUid) and
    // registers with the new page.
    void SetParentContainer(TZorContainer* aParentContainer);

    // --- plain properties -----------------------------------------------
    bool ParentContainerNotUsed() const { return fParentContainerNotUsed; }
    void SetParentContainerNotUsed(bool aValue) { fParentContainerNotUsed = aValue; }
    bool HilightBackground() const { return fHilightBackground; }
    void SetHilightBackground(bool aValue) { fHilightBackground = aValue; }
    TColor HilightBackgroundColor() const { return fHilightBackgroundColor; }
    void SetHilightBackgroundColor(TColor aValue) { fHilightBackgroundColor = aValue; }
    const QString& ConnectTo() const { return fRareTexts.Get(&TRareTexts::ConnectTo); }
    void SetConnectTo(const QString& aValue) { fRareTexts.Set(&TRareTexts::ConnectTo, aValue); }
    double ConnectDistance() const { return FConnectDistance; }
    void SetConnectDistance(double aValue) { FConnectDistance = aValue; }
    TZorConnectPosition ConnectPosition() const { return FConnectPosition; }
    void SetConnectPosition(TZorConnectPosition aValue) { FConnectPosition = aValue; }
    TZorConnectPosition ConnectPositionBuendig() const { return FConnectPositionBuendig; }
    void SetConnectPositionBuendig(TZorConnectPosition aValue) { FConnectPositionBuendig = aValue; }
    int GroupNr() const { return fGroupNr; }
    void SetGroupNr(int aValue) { fGroupNr = aValue; }
    quint8 LayerNr() const { return FLayerNr; }
    void SetLayerNr(quint8 aValue) { FLayerNr = aValue; }
    const QString& AusblendenBezugsElement() const { return fRareTexts.Get(&TRareTexts::AusblendenBezugsElement); }
    void SetAusblendenBezugsElement(const QString& aValue)
    {
        fRareTexts.Set(&TRareTexts::AusblendenBezugsElement, aValue);
    }
    // The flag, while the item has no page or its page allows fixing; else false.
    bool GetFixedOnDesignboard() const;
    bool FixedOnDesignboard() const { return GetFixedOnDesignboard(); }
    // The item's own flag, whatever the page allows.
    bool FixedOnDesignboardFlag() const { return FFixedOnDesignboard; }
    QString Datenfeld1() const { return GetDatenfeld1(); }

    // --- positions ------------------------------------------------------
    TZorPosition& Left() const { return FLeft; }
    TZorPosition& Top() const { return FTop; }
    TZorPosition& Right() const { return fRight; }
    TZorPosition& Bottom() const { return fBottom; }
    TZorPosition& Width() const { return FWidth; }
    TZorPosition& Height() const { return FHeight; }
    TZorPosition& HorizontalCenter() const { return fHorizontalCenter; }
    TZorPosition& VerticalCenter() const { return fVerticalCenter; }
    // Raises "Case-Item nicht berücksichtigt" for a value outside the sides.
    TZorPosition& PositionByAnchorSide(TZorPositionAnchorSideEnum aAnchorSide) const
    {
        switch (aAnchorSide) {
        case stLeft:
            return FLeft;
        case stTop:
            return FTop;
        case stRight:
            return fRight;
        case stBottom:
            return fBottom;
        case stHorizontalCenterBetweenLeftRight:
            return fHorizontalCenter;
        case stVerticalCenterBetweenTopBottom:
            return fVerticalCenter;
        case stWidth:
            return FWidth;
        case stHeight:
            return FHeight;
        }
        RaiseUnhandledSide();
    }
    // Assigns all eight positions from another item's, each with adjustment.
    void AssignSides(TZorDrawItem& aSource);
    // The eight values; with aDoRecalc free sides of anchored items follow first.
    TZorPositionAnchorSideData PositionAnchorSideData(bool aDoRecalc);
    // None of the eight values, read without re-adjusting, is negative.
    bool CheckPositions();
    bool ParentContainerIsNil(bool aRaiseIfNil, const QString& aRaiseFunctionname) const;

    // Points and rectangle in single precision (cm).
    QPointF TopLeft();
    QPointF TopRight();
    QPointF BottomRight();
    QPointF BottomLeft();
    QRectF DrawRect();
    // The point lies in DrawRect, edges included.
    bool PointInDrawRect(double aX, double aY);
    // Left and top equal these values as engine numbers.
    bool SamePosition(double aLeft, double aTop);
    // Left, top, height and width take over the other item's value and terms.
    void AssignPosition(TZorDrawItem& aDrawItem);
    void CenterItemHorizontalInRect(const QRectF& aRect);
    void CenterItemVerticalInRect(const QRectF& aRect);
    void CenterItemInRect(const QRectF& aRect);
    void CenterItemHorizontalInItem(TZorDrawItem& aItem);
    void CenterItemVerticalInItem(TZorDrawItem& aItem);
    void CenterItemInItem(TZorDrawItem& aItem);
    // True for an empty list; otherwise the item is of one of the classes
    // (subclasses included).
    bool IsType(const QList<const TZorClass*>& aItemTypes) const;

    // --- adjustment of the positions of one group -----------------------
    // Recomputes the other positions of the kept position's group.
    void AdjustPositions(TZorPosition& aPositionToKeep);
    // Adjusts keeping left, then keeping top (the page does it on adding).
    void AdjustPositionsLeftTop();
    // Reads all eight positions, bringing every computed value up to date.
    void AdjustAllPositions();
    bool HasAnchor() const;
    bool HasAnchor(TZorPositionAnchorSideSet aAnchorSideSet) const;
    bool HasHorizontalAnchor() const;
    bool HasVerticalAnchor() const;
    int AnchorCount() const;
    int AnchorCount(TZorPositionAnchorSideSet aAnchorSideSet) const;
    int HorizontalAnchorCount() const;
    int VerticalAnchorCount() const;
    bool HasAnchorInSameDirection(const TZorPosition& aPosition) const;
    // False when that position is computed or two of its group are.
    bool CanChangePositionValue(TZorPositionAnchorSideEnum aAnchorSide) const;
    // Resizes by a delta in cm; false (and nothing changed) when the width
    // (height) may not change. A width that would not stay above zero flips
    // the item over its former left (top) side.
    bool AddToWidthExt(double aValue);
    bool AddToHeightExt(double aValue);
    // Moves by a delta in cm; an item anchored in that direction stays.
    void MoveHorizontal(double aValue);
    void MoveVertical(double aValue);
    // Marks the simple positions of aSide's direction as evaluated.
    void MarkFreeSidesEvaluated(TZorPositionAnchorSideEnum aSide, quint64 aGeneration);

    // --- uids and dictionaries ------------------------------------------
    // Raises when the uid exists already.
    void CreateUid();
    // Takes aNewUid unless the page holds it already (then the change
    // dictionary maps aNewUid to the kept uid and the result is false).
    bool ChangeUid(const QString& aNewUid, TZorContainer* aParentContainer);
    bool ChangeUid(const TZorUid& aNewUid, TZorContainer* aParentContainer);
    void RegisterToDict(bool aRaiseIfNil);
    void RemoveFromDict(bool aRaiseIfNil);
    void RegisterToNameDict(bool aRaiseIfNil);
    void RemoveFromNameDict(bool aRaiseIfNil);
    // Applies the module-wide change dictionary to the eight positions.
    void UpdateUidFromChangeDict();
    static void ClearUIdChangeDict();
    // The item of the same page with that uid (nil when absent) and its name.
    TZorDrawItem* DrawItemfromId(const QString& aUid) const;
    QString DrawItemNameFromId(const QString& aId) const;

    // --- record ---------------------------------------------------------
    // Version of the common record written by WriteData.
    static constexpr int RecordVersion = 8;
    void WritePositionData(TZorWriter& aWriter, TZorPosition& aPosition);

    // --- liveness -------------------------------------------------------
    // Raises "Object nicht gültig: <id>" when no living item holds the test id.
    static void CheckDrawItemIsValid(qint64 aTestId);
    // A living item holds the test id (ids are never given twice).
    static bool IsLiveTestId(qint64 aTestId);
    static int LiveDrawItemCount();

    // --- others ---------------------------------------------------------
    // The page's substitute for the font; the font itself without a page.
    QString GetFontErsatz(const QString& aFont) const;
    // ClearContent when the item is filled by a data field.
    void clearDatenfeldData();
    // Fills the item's pixel rectangle with the brush style and colour,
    // border in the colour; the painter's brush style is restored.
    void DrawBackgroundRectangle(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                                 Qt::BrushStyle aBrushStyle, TColor aColor);
    // The item's pixel rectangle: left and top converted after subtracting
    // the offsets, width and height converted alone (scale 1 and no offset
    // when not given).
    QRect DrawRectPx(const PaintCanvas& aCanvas, double aScale = 1, double aOffsetCmX = 0,
                     double aOffsetCmY = 0);
    // Field name aFieldName is the current text of one of the engine texts.
    static bool FieldNameIsOneOf(const QString& aFieldName,
                                 std::initializer_list<TkvLanguageItems_Zor> aItems);
    static bool IsFieldName(const QString& aFieldName, TkvLanguageItems_Zor aItem);
    // The item's field names include aFieldName (case ignored).
    bool HasFieldname(const QString& aFieldName);
    // The position named by one of the eight frame field names; nil otherwise.
    TZorPosition* GetPositionField(const QString& aFieldName) const;
    // The named position takes over Value's value and terms.
    void SetPositionField(const QString& aFieldName, TZorPosition& aValue);

    // --- virtual operations of every kind -------------------------------
    virtual TSchnittmarkenueberhangSet GetSchnittmarkenueberhang() const;
    virtual void SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet aValue);
    virtual double GetSchnittmarkenueberhangWert() const;
    virtual void SetSchnittmarkenueberhangWert(double aValue);
    virtual bool GetSchnittmarkeErweitern() const;
    virtual void SetSchnittmarkeErweitern(bool aValue);
    virtual QString GetDatenfeld1() const;
    virtual void SetDatenfeld1(const QString& aValue);

    // Field accessors: a name that is not a field of that type reads as the
    // neutral value (empty text, 0, false, white) and is ignored when set.
    virtual QString GetStringField(const QString& aFieldName);
    virtual void SetStringField(const QString& aFieldName, const QString& aValue);
    virtual double GetFloatField(const QString& aFieldName);
    virtual void SetFloatField(const QString& aFieldName, double aValue);
    virtual int GetIntegerField(const QString& aFieldName);
    virtual void SetIntegerField(const QString& aFieldName, int aValue);
    virtual TColor GetColorField(const QString& aFieldName);
    virtual void SetColorField(const QString& aFieldName, TColor aValue);
    virtual bool GetBooleanField(const QString& aFieldName);
    virtual void SetBooleanField(const QString& aFieldName, bool aValue);

    // Clears what a data field filled in; nothing in the base.
    virtual void ClearContent() {}
    virtual int StreamSizeHint() const { return 10000; }
    virtual int FilerBufferHint() const { return 1000; }

    // Reads the rest of the record after the class name (every version).
    virtual void ReadData(TZorReader& aReader);
    virtual void ReadPositionData(TZorReader& aReader, TZorPosition& aPosition, int aVersion);
    // Class name, version 8 and the common fields.
    virtual void WriteData(TZorWriter& aWriter);

    // The item is to be hidden because its reference element (a single-line
    // text item of the page) shows nothing.
    virtual bool AusgeblendetwegenBezugsElement();
    // The base paints the highlight background only (and nothing for an item
    // without a page).
    virtual void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext);
    virtual void DoScaleBy(double relPointX, double RelPointy, double Value);

    virtual void GetFieldNames(TStringList& aFieldnames);
    virtual TZorFieldtype GetFieldNameType(const QString& aFieldName);
    virtual int HasStringFieldVorgaben(const QString& aFieldName);
    virtual void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben);
    virtual void customPropertydialog(const QString& aFieldName,
                                      const TZorDrawItemSimpleList& aDrawItems, bool& IsUsed);
    // The value of a field as one line of the property list.
    virtual QString FieldValueAsPropertyString(const QString& aFieldName);
    virtual void SetFixedOnDesignboard(bool afixed);

    virtual void RefreshContentSize();
    virtual void RefreshContentWidth() {}
    virtual void RefreshContentHeight() {}
    virtual void RefreshSizeFromContent(PaintCanvas& aCanvas);
    virtual void RefreshWidthFromContent(PaintCanvas& aCanvas);
    virtual void RefreshHeighFromContent(PaintCanvas& aCanvas);

    virtual void GetStringLinesField(const QString& aFieldName, TStringList& aValue);
    virtual void SetStringLinesField(const QString& aFieldName, const TStringList& aValue);
    // The field a data value goes into by default; empty in the base.
    virtual QString GetStandardFieldName() { return QString(); }
    // Follows the new name of another item (the reference element).
    virtual void ChangeAssignedDrawItemName(const QString& aOldName, const QString& aNewName);
    virtual void ChangeColorName(const QString& aOldColorName, const QString& aNewColorName) = 0;

    // --- hooks the item kinds answer (the base answers "not this kind") --
    // Single-line text items and their subclasses.
    virtual bool IsSingleLineTextItem() const { return false; }
    // Multi-line text items.
    virtual bool IsMultiLineTextItem() const { return false; }
    // For a single-line text item: its raw text is empty, or it hides zeros
    // and its text is a zero text (items naming it as reference are hidden).
    virtual bool ReferenceElementShowsNothing() { return false; }
    // Picture items: take aNewId where the picture-store id is aOldId; true
    // when changed.
    virtual bool ChangePictureListId(int aOldId, int aNewId);
    // Picture items showing store picture aPictureListId: their resolution; else 0.
    virtual int PictureDpiForListId(int aPictureListId) const;
    // Bitmap items: a resolution above aMaxDpi becomes aMaxDpi.
    virtual void LimitBitmapDpi(int aMaxDpi);
    // Object-group items: take aNewId where the group id is aOldId.
    virtual bool ChangeObjektGruppeId(int aOldId, int aNewId);
    // Object-group items: the page they show, when it exists.
    virtual TZorContainer* ObjektGruppeContainer() const { return nullptr; }

    // --- picture fields -------------------------------------------------
    // The picture object of a picture field of the kind; nil in the base.
    virtual ZorRasterPicture* BitmapField(const QString&) { return nullptr; }
    virtual ZorMetafilePicture* MetafileField(const QString&) { return nullptr; }
    virtual ZorRasterPicture* JpegImageField(const QString&) { return nullptr; }
    virtual ZorRasterPicture* PngObjectField(const QString&) { return nullptr; }
    virtual ZorPdfDocument* PdfDocumentField(const QString&) { return nullptr; }
    // The pixel rectangle filled and framed green (pen width 1): an item
    // with nothing to show. The canvas's pen is kept.
    void DrawNoContent(PaintCanvas& aCanvas, const QRect& aRect);
    void DrawNoContent(PaintCanvas& aCanvas, const TZorPaintContext& aContext);

    // --- connections ----------------------------------------------------
    // Turns the legacy connection fields (ConnectTo, ConnectPosition,
    // ConnectPositionBuendig, ConnectDistance) into terms and empties them.
    // Nothing more when a position is computed already or the named item is
    // not on the page (that connection is dropped).
    virtual void ConvertConnectData();
    // Removes the terms of one position, of all eight, or of those in the set.
    void RemoveCalcFromPosition(TZorPositionAnchorSideEnum aSide);
    void RemoveCalcFromPosition();
    void RemoveCalcFromPosition(TZorPositionAnchorSideSet aSideSet);
    // Every position referring to that item loses its terms.
    void RemoveCalcFromPositionWithDrawItem(const QString& aDrawItemUidToRemoveFromCalc);
    void RemoveCalcFromPositionWithDrawItem(const TZorDrawItem* aDrawItemToRemoveFromCalc);
    // A connection of a side moves to the opposite side (left = right of A
    // + 0.5 becomes right = left of A - 0.5); nothing for centres, width and
    // height, when the new side is computed or the old one is not.
    void MoveConnectionToOpposit(TZorPositionAnchorSideEnum aOldConnectSide);
    // Sets and then adds the distances of the marked sides.
    void SetFrameFixValues(const TZorPositionEditValues& aValues);
    // The items the eight positions refer to, in side order (with repeats).
    QList<TZorDrawItem*> GetAllConnectionItems(bool aRecurse);
    // Adds the items the positions refer to that are not in the list yet;
    // with aRecurse also what those depend on. Items not on the page are
    // skipped.
    void AddConnectionItemsToList(TZorDrawItemSimpleList& aList, bool aRecurse);

    // --- connection marks -----------------------------------------------
    // The sides whose position refers to an item that is not on the page.
    TZorPositionAnchorSideSet PositionSourceItemSideErrors();
    // Maroon marks where others hang on the item, olive where it hangs on
    // others (solid for the same side, dotted for the opposite), a yellow
    // hatched frame for a root item.
    void DrawConncetionHilight(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                               const TZorAnchorHilight& aConncetionHilightData);
    // Three red lines along every side with a broken reference.
    void DrawConncetionError(PaintCanvas& aCanvas, const TZorPaintContext& aContext);
    // Lines along one side of the rectangle, the first on the edge, the
    // others inwards, one per pen style; nothing for width and height.
    void DrawConncetionSide(PaintCanvas& aCanvas, const QRect& aRect,
                            TZorPositionAnchorSideEnum aAnchorSide,
                            const QList<Qt::PenStyle>& aPenArray);

private:
    friend class TZorContainer;
    [[noreturn]] static void RaiseUnhandledSide();
    void ReadPositions(TZorReader& aReader, int aVersion);
    // Puts a free item on a page: takes the uid read from its record (when
    // free there) and registers with the page. aNameRegistered: the page's
    // name dictionary holds the item under its name already.
    void JoinPage(TZorContainer* aPage, bool aNameRegistered);
    // Registers with the page's dictionaries; aInItemDict, aInNameDict: the
    // item is in that dictionary already.
    void RegisterToPageDicts(bool aInItemDict, bool aInNameDict);
    void RemoveReferencesFromPage();

    struct TRareTexts {
        QString DatenFeld1;
        QString ConnectTo;
        QString AusblendenBezugsElement;
    };

    // What evaluation reads first: the page, the flags and the positions.
    TZorContainer* fParentContainer = nullptr;
    bool FFixedOnDesignboard = false;
    bool fAdjustPositionsInProgress = false;
    // The eight positions live inside the item (evaluation walks them item
    // by item).
    mutable TZorPosition FLeft{this, stLeft, 0};
    mutable TZorPosition FWidth{this, stWidth, 1};
    mutable TZorPosition fRight{this, stRight, 1};
    mutable TZorPosition fHorizontalCenter{this, stHorizontalCenterBetweenLeftRight, 0.5};
    mutable TZorPosition FTop{this, stTop, 0};
    mutable TZorPosition FHeight{this, stHeight, 1};
    mutable TZorPosition fBottom{this, stBottom, 1};
    mutable TZorPosition fVerticalCenter{this, stVerticalCenterBetweenTopBottom, 0.5};
    mutable TZorUid fUid;
    // The uid read from the record until the item is put on its page.
    std::unique_ptr<TZorUid> fUidOnLoad;
    qint64 fTestId = 0;
    QString FName;
    quint8 FLayerNr = 0;
    TZorConnectPosition FConnectPosition = CpRight;
    TZorConnectPosition FConnectPositionBuendig = CpNone;
    double FConnectDistance = 0;
    int fGroupNr = 0;
    TSchnittmarkenueberhangSet fSchnittmarkenueberhang;
    double fSchnittmarkenueberhangWert = 0;
    TZorRareTexts<TRareTexts> fRareTexts;
    bool FSchnittmarkeErweitern = false;
    bool fHilightBackground = false;
    TColor fHilightBackgroundColor = clZorBlack;
    bool fParentContainerNotUsed = false;
};

// Switches an item's fixed-on-design-board flag off while it lives and puts
// the flag back as it was (also when an exception passes).
class TZorFixedFlagSuspension {
public:
    explicit TZorFixedFlagSuspension(TZorDrawItem& aItem)
        : FItem(aItem), FWasFixed(aItem.FixedOnDesignboardFlag())
    {
        FItem.SetFixedOnDesignboard(false);
    }
    ~TZorFixedFlagSuspension() { FItem.SetFixedOnDesignboard(FWasFixed); }
    TZorFixedFlagSuspension(const TZorFixedFlagSuspension&) = delete;
    TZorFixedFlagSuspension& operator=(const TZorFixedFlagSuspension&) = delete;

private:
    TZorDrawItem& FItem;
    bool FWasFixed;
};

// Stream codes of the legacy connection sides: the ordinals; a code outside
// 1..4 reads as CpLeft.
int ZorConnectPositionToInteger(TZorConnectPosition aValue);
TZorConnectPosition ZorConnectPositionFromInteger(int aValue);
