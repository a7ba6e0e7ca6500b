/*
 * Implements the action item, the object-group item and the dummy item, plus the filled green
 * no-content frame any draw item can paint. An object-group item stores only an id into its page's
 * object-group list; its name, GUID, size, bleed settings and colour changes all go through the
 * group page that id resolves to. ZorGroupReach walks the group pages reachable from one start
 * with an explicit stack. Draw and ObjektgruppeRecursionVorhanden consult it before a nested page
 * is painted, and the outermost group of a painting charges what it costs to the painting's
 * GroupBudget. Each ReadData reads the base part, then its own version and fields in the order
 * WriteData writes them.
 */
#include "layout_engine/zor_di_action.h"

#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

ZOR_IMPLEMENT_CLASS(TZorDIAction, TZorDrawItem)
ZOR_IMPLEMENT_CLASS(TZorDIObjektGruppe, TZorDrawItem)
ZOR_IMPLEMENT_CLASS(TZorDiDummy, TZorDrawItem)

using enum TkvLanguageItems_Zor;

namespace {

// Each kind adds its one string field after the base's fields in GetFieldNames; GetFieldNameType
// looks here only when the base answers FtNone.
constexpr TZorOwnField kActionFields[] = {{kvLng_cZorDiActionName, FtString}};
constexpr TZorOwnField kGroupFields[] = {{kvLng_cZorDiObjektname, FtString}};

} // namespace

// ---------------------------------------------------------------------------
// No content (every kind may draw it)

void TZorDrawItem::DrawNoContent(PaintCanvas& aCanvas, const QRect& aRect)
{
    CanvasStateGuard lState(aCanvas);
    const QColor lGreen(0, 128, 0);
    aCanvas.SetPen(CanvasPen{lGreen, 1, Qt::SolidLine});
    aCanvas.SetBrush(CanvasBrush{lGreen, Qt::SolidPattern});
    aCanvas.Rectangle(aRect);
}

void TZorDrawItem::DrawNoContent(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    // Converts the item's frame to pixels with the context's scale and offsets, then paints it as
    // the filled rectangle.
    DrawNoContent(aCanvas, DrawRectPx(aCanvas, aContext.Scale, aContext.OffsetX, aContext.OffsetY));
}

// ---------------------------------------------------------------------------
// Action

TZorDIAction::TZorDIAction()
{
    SetName(QStringLiteral("Action"));
}

QString TZorDIAction::GetStringField(const QString& aFieldName)
{
    // The base answers first; only the action-name field is replaced by the stored name, so every
    // other field keeps the base's value.
    QString lValue = TZorDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiActionName))
        lValue = FActionName;
    return lValue;
}

void TZorDIAction::SetStringField(const QString& aFieldName, const QString& aValue)
{
    // The base setter sees every field too; the action name is stored in addition.
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiActionName))
        FActionName = aValue;
}

void TZorDIAction::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // The version integer is read and not used, so every version parses the same: the name follows
    // directly.
    aReader.ReadInteger();
    FActionName = aReader.ReadString();
}

void TZorDIAction::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    // Written in the order ReadData reads: base part, version, name.
    aWriter.WriteInteger(ActionRecordVersion);
    aWriter.WriteString(FActionName);
}

void TZorDIAction::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorDrawItem::Draw(aCanvas, aContext);
    // Without a parent page the item counts as not in preview. In preview an action without
    // ShowActionRect draws nothing beyond the base.
    const bool lPreview = ParentContainer() != nullptr && ParentContainer()->IsPreview();
    if (lPreview && !FshowActionRect)
        return;
    CanvasStateGuard lState(aCanvas);
    if (lPreview)
        aCanvas.SetPen(CanvasPen{QColor(255, 0, 0), 3, Qt::SolidLine});
    else
        aCanvas.SetPen(CanvasPen{Qt::black, 1, Qt::SolidLine});
    const double s = aContext.Scale;
    // Offsets are subtracted in cm before converting, which shifts items of a group page drawn
    // inside a group item.
    const int x = CmToPixelX(aCanvas, Left().GetSimpleValue() - aContext.OffsetX, s);
    const int y = CmToPixelY(aCanvas, Top().GetSimpleValue() - aContext.OffsetY, s);
    const int w = CmToPixelX(aCanvas, Width().GetSimpleValue(), s);
    const int h = CmToPixelY(aCanvas, Height().GetSimpleValue(), s);
    // Five points, the last repeating the first, to close the outline.
    aCanvas.Polyline(QPolygon({QPoint(x, y), QPoint(x + w, y), QPoint(x + w, y + h), QPoint(x, y + h),
                               QPoint(x, y)}));
}

void TZorDIAction::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kActionFields, aFieldnames);
}

TZorFieldtype TZorDIAction::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorDrawItem::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(kActionFields, aFieldName);
}

// ---------------------------------------------------------------------------
// Object group

TZorDIObjektGruppe::TZorDIObjektGruppe()
{
    SetName(QStringLiteral("Objekt"));
}

TZorContainerList* TZorDIObjektGruppe::ZorContainerList() const
{
    // Nil when the item has no parent page.
    return ParentContainer() != nullptr ? ParentContainer()->ObjektList() : nullptr;
}

void TZorDIObjektGruppe::SetObjektgruppeId(int aValue)
{
    fObjektgruppeId = aValue;
    // Size is refreshed after storing, so width and height follow the newly referenced group page.
    RefreshContentSize();
}

TZorContainer* TZorDIObjektGruppe::ZorContainer() const
{
    const TZorContainerList* lList = ZorContainerList();
    // An id of 0 or less means no group.
    if (fObjektgruppeId <= 0 || lList == nullptr)
        return nullptr;
    return lList->ContObjectByID(fObjektgruppeId);
}

QString TZorDIObjektGruppe::ObjektGruppeName() const
{
    const TZorContainer* lPage = ZorContainer();
    return lPage != nullptr ? lPage->ContainerName() : QString();
}

void TZorDIObjektGruppe::SetObjektGruppeName(const QString& aValue)
{
    // Resetting to 0 first means a name that finds no page leaves no reference; when one is found
    // the size is refreshed twice.
    SetObjektgruppeId(0);
    if (const TZorContainerList* lList = ZorContainerList())
        if (const TZorContainer* lPage = lList->ContObjectByName(aValue))
            SetObjektgruppeId(lPage->ContainerId());
}

QString TZorDIObjektGruppe::ObjektgruppeGuId() const
{
    const TZorContainer* lPage = ZorContainer();
    return lPage != nullptr ? lPage->ContainerGUID() : QString();
}

// Depth-first walk with an explicit stack (lPath) and lOnPath for the pages on it, to spot loops.
// lDone keeps each finished page's totals, so a page reached again is not walked again, yet its
// pages and work are added each time it would be drawn. lLookedAt grows only when a page is
// entered for the first time, which bounds the walk itself; lResult reports drawn work when
// drawable, otherwise what was looked at.
TZorGroupReach ZorGroupReach(const TZorContainer& aStart, qint64 aMaxWork, qint64* aWork)
{
    // Depth first, the pages on the way in a stack; a page finished keeps
    // the levels of group pages below it, the group pages it draws and
    // their work.
    struct TDone {
        int Levels = 0;
        qint64 Pages = 0;
        qint64 Work = 0;
    };
    struct TOnPath {
        const TZorContainer* Page;
        int NextItem = 0;
        TDone Below;
    };
    // A page costs 1 plus its items, so a page with 4 items costs 5.
    const auto lWorkOf = [](const TZorContainer& aPage) { return 1 + qint64(aPage.DrawItemCount()); };
    const qint64 lStartWork = lWorkOf(aStart);
    // Each page met counts once: what the walk looks at.
    qint64 lLookedAt = lStartWork;
    const auto lResult = [&](TZorGroupReach aReach, qint64 aDrawn = 0) {
        if (aWork != nullptr)
            *aWork = aReach == TZorGroupReach::Drawable ? aDrawn : lLookedAt;
        return aReach;
    };
    // The start page alone over budget: TooMany before any walk, with the start's work reported.
    if (lStartWork > aMaxWork)
        return lResult(TZorGroupReach::TooMany);
    QHash<const TZorContainer*, TDone> lDone;
    QSet<const TZorContainer*> lOnPath{&aStart};
    std::vector<TOnPath> lPath{TOnPath{&aStart, 0, {}}};
    // The page on top of the stack draws a group page (nil: the group item
    // closing a loop, drawn as its frame) that drew aBelow; its level is the
    // stack's size (aStart is level 1). What is below a page on the stack
    // is drawn with aStart, so the bounds can be checked as it grows.
    const auto lAdd = [&](const TZorContainer* aGroupPage, const TDone& aBelow) {
        TOnPath& lTop = lPath.back();
        // Levels is the deepest chain below: a finished child with Levels 0 lifts its parent to 1.
        // The loop marker {-1,0,0} gives Levels 0 and adds no pages or work, as it is drawn only
        // as a frame.
        lTop.Below.Levels = std::max(lTop.Below.Levels, aBelow.Levels + 1);
        if (aGroupPage != nullptr) {
            lTop.Below.Pages += 1 + aBelow.Pages;
            lTop.Below.Work += lWorkOf(*aGroupPage) + aBelow.Work;
        }
        // Pages on the stack plus the levels below them: a stack of 3 with a chain of 2 below
        // counts 5 against 32.
        if (int(lPath.size()) + lTop.Below.Levels > cZorMaxGroupDepth)
            return TZorGroupReach::TooDeep;
        // Work is checked against the budget minus the start page, so start plus below stays
        // within aMaxWork; with aMaxWork 100 and a start costing 5, work below of 96 is TooMany.
        if (lTop.Below.Pages >= cZorMaxGroupPages || lTop.Below.Work > aMaxWork - lStartWork)
            return TZorGroupReach::TooMany;
        return TZorGroupReach::Drawable;
    };
    while (!lPath.empty()) {
        TOnPath& lTop = lPath.back();
        if (lTop.NextItem >= lTop.Page->DrawItemCount()) {
            // Copied before pop_back because lTop refers into the vector. After the pop, lAdd adds
            // the finished page's totals to its parent, now on top.
            const TOnPath lFinished = lTop;
            lPath.pop_back();
            if (lPath.empty())
                return lResult(TZorGroupReach::Drawable, lStartWork + lFinished.Below.Work);
            lOnPath.remove(lFinished.Page);
            lDone.insert(lFinished.Page, lFinished.Below);
            if (const TZorGroupReach lReach = lAdd(lFinished.Page, lFinished.Below); lReach != TZorGroupReach::Drawable)
                return lResult(lReach);
            continue;
        }
        // NextItem advances before any descent, so this page resumes at its next item once the
        // child is finished.
        const TZorContainer* lGroupPage = lTop.Page->DrawItemByIndex(lTop.NextItem++)->ObjektGruppeContainer();
        if (lGroupPage == nullptr)
            continue;
        // Any route back to the start is LeadsBack, however deep it is found.
        if (lGroupPage == &aStart)
            return lResult(TZorGroupReach::LeadsBack);
        TZorGroupReach lReach = TZorGroupReach::Drawable;
        if (lOnPath.contains(lGroupPage)) {
            // A loop that avoids the start: the group item closing it is
            // refused where it is drawn, as its no-content frame.
            lReach = lAdd(nullptr, TDone{-1, 0, 0});
        } else if (const auto lFound = lDone.constFind(lGroupPage); lFound != lDone.cend()) {
            // Already finished: its stored totals count again for this drawing without walking it
            // again.
            lReach = lAdd(lGroupPage, *lFound);
        } else {
            // Entering another page would pass the depth bound.
            if (int(lPath.size()) >= cZorMaxGroupDepth)
                return lResult(TZorGroupReach::TooDeep);
            // Each newly entered page counts once toward what the walk looked at.
            lLookedAt += lWorkOf(*lGroupPage);
            if (lLookedAt > aMaxWork)
                return lResult(TZorGroupReach::TooMany);
            lOnPath.insert(lGroupPage);
            lPath.push_back(TOnPath{lGroupPage, 0, {}});
        }
        if (lReach != TZorGroupReach::Drawable)
            return lResult(lReach);
    }
    return lResult(TZorGroupReach::Drawable, lStartWork);
}

bool TZorDIObjektGruppe::ObjektgruppeRecursionVorhanden() const
{
    const TZorContainer* lStart = ZorContainer();
    // No group page is no recursion. With the default unlimited aMaxWork, only loops, depth and
    // page count decide.
    return lStart != nullptr && ZorGroupReach(*lStart) != TZorGroupReach::Drawable;
}

void TZorDIObjektGruppe::ClearObjektgruppeRecursion()
{
    // Only LeadsBack drops the reference (through SetObjektGruppeName with an empty name); TooDeep
    // and TooMany keep it.
    if (const TZorContainer* lStart = ZorContainer(); lStart != nullptr
                                                      && ZorGroupReach(*lStart) == TZorGroupReach::LeadsBack)
        SetObjektGruppeName(QString());
}

void TZorDIObjektGruppe::SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet aValue)
{
    // The base stores the value first; the group page gets it only when the id resolves. The two
    // setters below work the same way.
    TZorDrawItem::SetSchnittmarkenueberhang(aValue);
    if (TZorContainer* lPage = ZorContainer())
        lPage->SetSchnittmarkenueberhang(aValue);
}

void TZorDIObjektGruppe::SetSchnittmarkenueberhangWert(double aValue)
{
    TZorDrawItem::SetSchnittmarkenueberhangWert(aValue);
    if (TZorContainer* lPage = ZorContainer())
        lPage->SetSchnittmarkenueberhangWert(aValue);
}

void TZorDIObjektGruppe::SetSchnittmarkeErweitern(bool aValue)
{
    TZorDrawItem::SetSchnittmarkeErweitern(aValue);
    if (TZorContainer* lPage = ZorContainer())
        lPage->SetSchnittmarkeErweitern(aValue);
}

QString TZorDIObjektGruppe::GetStringField(const QString& aFieldName)
{
    QString lValue = TZorDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiObjektname))
        lValue = ObjektGruppeName();
    return lValue;
}

void TZorDIObjektGruppe::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiObjektname))
        SetObjektGruppeName(aValue);
}

void TZorDIObjektGruppe::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // A version below 2 keeps the stored id as read.
    const int lVersion = aReader.ReadInteger();
    fObjektgruppeId = aReader.ReadInteger();
    if (lVersion >= 2) {
        const QString lGuid = aReader.ReadString();
        const TZorContainerList* lList = ZorContainerList();
        // Without a list, or with an empty GUID, the id stays as read. Otherwise a page at that id
        // whose GUID differs, or no page there at all, gives way to the page carrying the GUID;
        // when none carries it, the id is kept.
        if (lList != nullptr && !lGuid.isEmpty()) {
            const TZorContainer* lPage = lList->ContObjectByID(fObjektgruppeId);
            if (lPage == nullptr || !SameTextAscii(lPage->ContainerGUID(), lGuid))
                if (const TZorContainer* lByGuid = lList->ContObjectByGUID(lGuid))
                    fObjektgruppeId = lByGuid->ContainerId();
        }
    }
    // Refreshed after the id is settled, so the size matches the page finally referenced.
    RefreshContentSize();
}

void TZorDIObjektGruppe::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    aWriter.WriteInteger(GroupRecordVersion);
    aWriter.WriteInteger(fObjektgruppeId);
    // The GUID of the page the id resolves to now; empty when none does.
    aWriter.WriteString(ObjektgruppeGuId());
}

void TZorDIObjektGruppe::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorDrawItem::Draw(aCanvas, aContext);
    // A hidden draw type stops after the base draw.
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    TZorContainer* lPage = ZorContainer();
    // A group leading back to itself would be drawn without end, one nested
    // too deep or drawing too much would take too long: it shows the
    // no-content frame and keeps its reference.
    bool lDrawable = lPage != nullptr && aContext.GroupDepth < cZorMaxGroupDepth;
    // Only the outermost group of a painting with a budget searches within what is left; nested
    // groups, and paintings without a budget, use the unlimited check. The budget drops by the
    // work reported and never below 0: 100000 left and 12000 spent leaves 88000 for the next
    // group.
    if (lDrawable && aContext.GroupBudget != nullptr && aContext.GroupDepth == 0) {
        // The outermost group of the painting pays for its search and what
        // it draws (the groups inside are part of it).
        qint64 lWork = 0;
        lDrawable = ZorGroupReach(*lPage, aContext.GroupBudget->Left, &lWork) == TZorGroupReach::Drawable;
        aContext.GroupBudget->Left = std::max<qint64>(0, aContext.GroupBudget->Left - lWork);
    } else if (lDrawable) {
        lDrawable = !ObjektgruppeRecursionVorhanden();
    }
    if (!lDrawable) {
        DrawNoContent(aCanvas, aContext);
        return;
    }
    // The group page is drawn one level deeper, clipped, with offsets moved by the item's left and
    // top: with offset 0 and the item at 3 cm, OffsetX becomes -3, so a page item at 1 cm lands at
    // 4 cm.
    TZorPaintContext lContext = aContext;
    lContext.GroupDepth = aContext.GroupDepth + 1;
    lContext.ClipRegion = true;
    lContext.OffsetX = aContext.OffsetX - Left().GetSimpleValue();
    lContext.OffsetY = aContext.OffsetY - Top().GetSimpleValue();
    lPage->Draw(aCanvas, lContext);
}

void TZorDIObjektGruppe::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kGroupFields, aFieldnames);
}

TZorFieldtype TZorDIObjektGruppe::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorDrawItem::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(kGroupFields, aFieldName);
}

int TZorDIObjektGruppe::HasStringFieldVorgaben(const QString& aFieldName)
{
    // The object name may only be chosen from the list.
    if (IsFieldName(aFieldName, kvLng_cZorDiObjektname))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDIObjektGruppe::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (!IsFieldName(aFieldName, kvLng_cZorDiObjektname))
        return;
    // The base's suggestions are replaced by every group page name in list order, plus an empty
    // entry.
    aVorgaben.Clear();
    if (const TZorContainerList* lList = ZorContainerList())
        for (int i = 0; i < lList->Count(); ++i)
            aVorgaben.Add(lList->ContNameByIndex(i));
    aVorgaben.Add(QString());
}

void TZorDIObjektGruppe::RefreshContentWidth()
{
    TZorDrawItem::RefreshContentWidth();
    if (TZorContainer* lPage = ZorContainer()) {
        // Calculated values are cleared before the simple value is set. Without a group page the
        // width stays as the base left it; RefreshContentHeight follows the same rule.
        Width().ClearCalcValues();
        Width().SetSimpleValue(lPage->MaxUsedXPosition());
    }
}

void TZorDIObjektGruppe::RefreshContentHeight()
{
    TZorDrawItem::RefreshContentHeight();
    if (TZorContainer* lPage = ZorContainer()) {
        Height().ClearCalcValues();
        Height().SetSimpleValue(lPage->MaxUsedYPosition());
    }
}

void TZorDIObjektGruppe::ChangeColorName(const QString& aOldColorName, const QString& aNewColorName)
{
    // A group page reached again through its own groups has the change already.
    if (fChangingColorName)
        return;
    TZorContainer* lPage = ZorContainer();
    if (lPage == nullptr)
        return;
    // The local struct's destructor resets the flag however the call below is left.
    fChangingColorName = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } lReset{fChangingColorName};
    lPage->ChangeColorName(aOldColorName, aNewColorName);
}

bool TZorDIObjektGruppe::ChangeObjektGruppeId(int aOldId, int aNewId)
{
    // Only an item referencing aOldId changes; the return tells the caller whether this one did,
    // and the size is refreshed with the new page.
    if (fObjektgruppeId != aOldId)
        return false;
    SetObjektgruppeId(aNewId);
    return true;
}

// ---------------------------------------------------------------------------
// Dummy

void TZorDiDummy::TakeFrameOf(TZorDrawItem& aItem)
{
    // Simple values are copied as they are; a negative width or height becomes 0 (-2 gives 0),
    // while left and top keep their sign.
    const double lLeft = aItem.Left().GetSimpleValue();
    const double lTop = aItem.Top().GetSimpleValue();
    const double lWidth = aItem.Width().GetSimpleValue();
    const double lHeight = aItem.Height().GetSimpleValue();
    Left().Set_f_SimpleValueVariable(lLeft);
    Top().Set_f_SimpleValueVariable(lTop);
    Width().Set_f_SimpleValueVariable(std::max(0.0, lWidth));
    Height().Set_f_SimpleValueVariable(std::max(0.0, lHeight));
}
