#include "layout_engine/zor_di_action.h"

#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <QSet>

ZOR_IMPLEMENT_CLASS(TZorDIAction, TZorDrawItem)
ZOR_IMPLEMENT_CLASS(TZorDIObjektGruppe, TZorDrawItem)
ZOR_IMPLEMENT_CLASS(TZorDiDummy, TZorDrawItem)

using enum TkvLanguageItems_Zor;

namespace {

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
    QString lValue = TZorDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiActionName))
        lValue = FActionName;
    return lValue;
}

void TZorDIAction::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiActionName))
        FActionName = aValue;
}

void TZorDIAction::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    aReader.ReadInteger();
    FActionName = aReader.ReadString();
}

void TZorDIAction::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    aWriter.WriteInteger(ActionRecordVersion);
    aWriter.WriteString(FActionName);
}

void TZorDIAction::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorDrawItem::Draw(aCanvas, aContext);
    const bool lPreview = ParentContainer() != nullptr && ParentContainer()->IsPreview();
    if (lPreview && !FshowActionRect)
        return;
    CanvasStateGuard lState(aCanvas);
    if (lPreview)
        aCanvas.SetPen(CanvasPen{QColor(255, 0, 0), 3, Qt::SolidLine});
    else
        aCanvas.SetPen(CanvasPen{Qt::black, 1, Qt::SolidLine});
    const double s = aContext.Scale;
    const int x = CmToPixelX(aCanvas, Left().GetSimpleValue() - aContext.OffsetX, s);
    const int y = CmToPixelY(aCanvas, Top().GetSimpleValue() - aContext.OffsetY, s);
    const int w = CmToPixelX(aCanvas, Width().GetSimpleValue(), s);
    const int h = CmToPixelY(aCanvas, Height().GetSimpleValue(), s);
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
    return ParentContainer() != nullptr ? ParentContainer()->ObjektList() : nullptr;
}

void TZorDIObjektGruppe::SetObjektgruppeId(int aValue)
{
    fObjektgruppeId = aValue;
    RefreshContentSize();
}

TZorContainer* TZorDIObjektGruppe::ZorContainer() const
{
    const TZorContainerList* lList = ZorContainerList();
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

bool TZorDIObjektGruppe::ObjektgruppeRecursionVorhanden() const
{
    const TZorContainer* lStart = ZorContainer();
    if (lStart == nullptr)
        return false;
    // Every group page reachable from the start is searched once; the
    // answer is whether one of them shows the start again.
    QSet<const TZorContainer*> lSearched{lStart};
    QList<const TZorContainer*> lToSearch{lStart};
    while (!lToSearch.isEmpty()) {
        const TZorContainer* lPage = lToSearch.takeLast();
        for (int i = 0; i < lPage->DrawItemCount(); ++i) {
            const TZorContainer* lGroupPage = lPage->DrawItemByIndex(i)->ObjektGruppeContainer();
            if (lGroupPage == nullptr)
                continue;
            if (lGroupPage == lStart)
                return true;
            if (!lSearched.contains(lGroupPage)) {
                lSearched.insert(lGroupPage);
                lToSearch.append(lGroupPage);
            }
        }
    }
    return false;
}

void TZorDIObjektGruppe::ClearObjektgruppeRecursion()
{
    if (ObjektgruppeRecursionVorhanden())
        SetObjektGruppeName(QString());
}

void TZorDIObjektGruppe::SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet aValue)
{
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
    const int lVersion = aReader.ReadInteger();
    fObjektgruppeId = aReader.ReadInteger();
    if (lVersion >= 2) {
        const QString lGuid = aReader.ReadString();
        const TZorContainerList* lList = ZorContainerList();
        if (lList != nullptr && !lGuid.isEmpty()) {
            const TZorContainer* lPage = lList->ContObjectByID(fObjektgruppeId);
            if (lPage == nullptr || !SameTextAscii(lPage->ContainerGUID(), lGuid))
                if (const TZorContainer* lByGuid = lList->ContObjectByGUID(lGuid))
                    fObjektgruppeId = lByGuid->ContainerId();
        }
    }
    RefreshContentSize();
}

void TZorDIObjektGruppe::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    aWriter.WriteInteger(GroupRecordVersion);
    aWriter.WriteInteger(fObjektgruppeId);
    aWriter.WriteString(ObjektgruppeGuId());
}

void TZorDIObjektGruppe::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorDrawItem::Draw(aCanvas, aContext);
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    TZorContainer* lPage = ZorContainer();
    // A group leading back to itself would be drawn without end: it shows
    // the no-content frame and keeps its reference.
    if (lPage == nullptr || ObjektgruppeRecursionVorhanden()) {
        DrawNoContent(aCanvas, aContext);
        return;
    }
    TZorPaintContext lContext = aContext;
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
    if (IsFieldName(aFieldName, kvLng_cZorDiObjektname))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDIObjektGruppe::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    if (!IsFieldName(aFieldName, kvLng_cZorDiObjektname))
        return;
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
    fChangingColorName = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } lReset{fChangingColorName};
    lPage->ChangeColorName(aOldColorName, aNewColorName);
}

bool TZorDIObjektGruppe::ChangeObjektGruppeId(int aOldId, int aNewId)
{
    if (fObjektgruppeId != aOldId)
        return false;
    SetObjektgruppeId(aNewId);
    return true;
}

// ---------------------------------------------------------------------------
// Dummy

void TZorDiDummy::TakeFrameOf(TZorDrawItem& aItem)
{
    const double lLeft = aItem.Left().GetSimpleValue();
    const double lTop = aItem.Top().GetSimpleValue();
    const double lWidth = aItem.Width().GetSimpleValue();
    const double lHeight = aItem.Height().GetSimpleValue();
    Left().Set_f_SimpleValueVariable(lLeft);
    Top().Set_f_SimpleValueVariable(lTop);
    Width().Set_f_SimpleValueVariable(std::max(0.0, lWidth));
    Height().Set_f_SimpleValueVariable(std::max(0.0, lHeight));
}
