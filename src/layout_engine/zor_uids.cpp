#include "layout_engine/zor_uids.h"

#include "base/exceptions.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_position.h"

void TZorDrawItemSimpleList::Assign(const TZorDrawItemSimpleList&)
{
    RaiseKvException(QStringLiteral("TZorDrawItemSimpleList.Assign"),
                     QStringLiteral("Funktion nicht vollständig implementiert"));
}

void TZorDrawItemSimpleList::UpdateUidFromChangeDict()
{
    for (TZorDrawItem* lItem : std::as_const(*this))
        lItem->UpdateUidFromChangeDict();
}

void TZorPositionDict::AddPosition(TZorPosition* aPosition)
{
    CheckArgumentNotNil(aPosition, QStringLiteral("TZorPositionDict.AddPosition"),
                        QStringLiteral("aPosition"));
    const TZorPosition* lRegistered = FItems.value(aPosition->PositionUid(), nullptr);
    if (lRegistered != nullptr && lRegistered != aPosition)
        RaiseKvException(QStringLiteral("TZorPositionDict.AddPosition"),
                         QStringLiteral("PositionUid wurde bereits unter einem anderen Element zugefügt\r\n")
                             + lRegistered->DebugText() + QStringLiteral("\r\n")
                             + aPosition->DebugText());
    FItems.insert(aPosition->PositionUid(), aPosition);
}

void TZorDrawItemDict::AddDrawItem(TZorDrawItem* aDrawItem)
{
    CheckArgumentNotNil(aDrawItem, QStringLiteral("TZorDrawItemDict.AddDrawItem"),
                        QStringLiteral("aDrawItem"));
    FItems.insert(aDrawItem->Uid(), aDrawItem);
}

void TZorDrawItemDict::RemoveDrawItem(TZorDrawItem* aDrawItem)
{
    CheckArgumentNotNil(aDrawItem, QStringLiteral("TZorDrawItemDict.RemoveDrawItem"),
                        QStringLiteral("aDrawItem"));
    FItems.remove(aDrawItem->Uid());
}

void TZorDrawItemDict::ToSimpleList(TZorDrawItemSimpleList& aList) const
{
    aList.clear();
    for (auto it = FItems.cbegin(); it != FItems.cend(); ++it)
        aList.append(it.value());
}

QHash<QString, QString>& ZorUidChangeDict()
{
    static QHash<QString, QString> lDict;
    return lDict;
}
