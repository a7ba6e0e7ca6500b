/*
 * Keeps the common state of every draw item: a lifetime check by test id, its page membership, its
 * uid, name and position entries in the page's dictionaries, the common record, and the position,
 * painting and scaling helpers that the item kinds build on. Each item gets a rising test id in a
 * shared bit set, so a destroyed item's id stays unknown to CheckDrawItemIsValid. ReadData only
 * holds a read uid in fUidOnLoad; JoinPage applies it once the item reaches a page. Any uid that
 * moves (old to new, or wanted to kept) is recorded in the global ZorUidChangeDict, which
 * UpdateUidFromChangeDict later walks so that position references follow. Assign copies an item by
 * writing the source's record and reading it back.
 */
#include "layout_engine/zor_draw_item.h"

#include "base/colors.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_startup.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

ZOR_IMPLEMENT_ABSTRACT_CLASS(TZorDrawItem, TZorPersistent)

namespace {

// The test ids of the living items, one bit per id. Ids are handed out in
// rising order and items mostly go in the order they came, so the bits lie
// in blocks of consecutive ids; a block is freed with its last living item.
class TLiveTestIdSet {
public:
    // BlockOf finds or creates the block and makes it the cached one. A second insert of an id
    // returns before any count moves, so both counts stay numbers of distinct ids. Example: id
    // 5000 gives key 1 (5000 >> 12), word 14 ((5000 >> 6) & 63) and bit 8 (5000 & 63).
    void Insert(qint64 aId)
    {
        TBlock& lBlock = BlockOf(aId);
        quint64& lWord = lBlock.Bits[WordIndex(aId)];
        const quint64 lBit = BitOf(aId);
        if ((lWord & lBit) != 0)
            return;
        lWord |= lBit;
        ++lBlock.Count;
        ++FCount;
    }
    // Looks the block up without creating one, so an unknown id or a bit that is not set returns
    // with nothing changed. When the last id of a block goes, the whole block is erased.
    void Remove(qint64 aId)
    {
        const qint64 lKey = KeyOf(aId);
        TBlock* lBlock = Cached(lKey) ? FLast : Find(lKey);
        if (lBlock == nullptr)
            return;
        quint64& lWord = lBlock->Bits[WordIndex(aId)];
        const quint64 lBit = BitOf(aId);
        if ((lWord & lBit) == 0)
            return;
        lWord &= ~lBit;
        --FCount;
        if (--lBlock->Count > 0)
            return;
        // The cache is cleared before the erase because the erase destroys the block FLast points
        // at.
        if (lBlock == FLast)
            FLast = nullptr;
        FBlocks.erase(lKey);
    }
    // Never creates a block, so a query for an id that was never inserted does not grow the map.
    bool Contains(qint64 aId) const
    {
        const qint64 lKey = KeyOf(aId);
        const TBlock* lBlock = Cached(lKey) ? FLast : Find(lKey);
        return lBlock != nullptr && (lBlock->Bits[WordIndex(aId)] & BitOf(aId)) != 0;
    }
    int Count() const { return FCount; }

private:
    // With 12 bits a block holds 4096 ids in 64 words of 64 bits.
    static constexpr int cBlockBits = 12; // 4096 ids a block
    struct TBlock {
        std::array<quint64, (1 << cBlockBits) / 64> Bits{};
        int Count = 0;
    };
    // All ids that share their bits above the low 12 fall into one block.
    static qint64 KeyOf(qint64 aId) { return aId >> cBlockBits; }
    // Bits 6 to 11 of the id, so the index always lies in 0..63.
    static size_t WordIndex(qint64 aId) { return size_t((aId >> 6) & ((1 << (cBlockBits - 6)) - 1)); }
    static quint64 BitOf(qint64 aId) { return quint64(1) << (aId & 63); }
    // FLastKey alone means nothing: it is valid only while FLast is set, so the initial key 0 does
    // not count as a cached block 0.
    bool Cached(qint64 aKey) const { return FLast != nullptr && aKey == FLastKey; }
    TBlock* Find(qint64 aKey) const
    {
        const auto it = FBlocks.find(aKey);
        return it != FBlocks.end() ? it->second.get() : nullptr;
    }
    // operator[] inserts an empty entry for a new key, which is then filled. The cache update
    // means that consecutive ids reach their block without a hash look-up.
    TBlock& BlockOf(qint64 aId)
    {
        const qint64 lKey = KeyOf(aId);
        if (!Cached(lKey)) {
            std::unique_ptr<TBlock>& lEntry = FBlocks[lKey];
            if (!lEntry)
                lEntry = std::make_unique<TBlock>();
            FLast = lEntry.get();
            FLastKey = lKey;
        }
        return *FLast;
    }

    std::unordered_map<qint64, std::unique_ptr<TBlock>> FBlocks;
    // Points into a block owned by its unique_ptr in the map, so a rehash of FBlocks does not move
    // it.
    TBlock* FLast = nullptr;
    qint64 FLastKey = 0;
    int FCount = 0;
};

// A function-local static, built on the first call, shared by every draw item.
TLiveTestIdSet& LiveTestIds()
{
    static TLiveTestIdSet lIds;
    return lIds;
}

} // namespace

int ZorConnectPositionToInteger(TZorConnectPosition aValue)
{
    return static_cast<int>(aValue);
}

// Only 1 to 4 are taken as they stand; any other number, such as 0 or 5 from a damaged record,
// gives CpLeft.
TZorConnectPosition ZorConnectPositionFromInteger(int aValue)
{
    if (aValue >= 1 && aValue <= 4)
        return static_cast<TZorConnectPosition>(aValue);
    return CpLeft;
}

// The global counter is increased before it is used, so each item gets an id above all earlier
// ones, and ids are never reused. This keeps the live set in rising blocks.
TZorDrawItem::TZorDrawItem()
{
    TZorEngineGlobals& lGlobals = ZorEngineGlobals();
    fTestId = ++lGlobals.DrawItemTestId;
    LiveTestIds().Insert(fTestId);
    ++lGlobals.LiveDrawItemCount;
    FName = QStringLiteral("DrawItem");
}

// While the page is clearing, the item leaves the page's references and dictionaries as they are
// and drops only its test id and the count.
TZorDrawItem::~TZorDrawItem()
{
    if (fParentContainer != nullptr && !fParentContainer->IsClearing()) {
        RemoveReferencesFromPage();
        RemoveFromDict(false);
    }
    LiveTestIds().Remove(fTestId);
    --ZorEngineGlobals().LiveDrawItemCount;
}

// Asks every side of every item on the page to drop its connections to this uid, so the cost grows
// with the number of items times the number of sides.
void TZorDrawItem::RemoveReferencesFromPage()
{
    const TZorUid& lUid = UidKey();
    for (int i = 0; i < fParentContainer->DrawItemCount(); ++i) {
        const TZorDrawItem* lItem = fParentContainer->DrawItemByIndex(i);
        for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
            lItem->PositionByAnchorSide(lSide).RemoveConnectionWithDrawItem(lUid);
    }
}

// Because ids are never handed out twice, an id of a destroyed item raises here, even after new
// items have been made.
void TZorDrawItem::CheckDrawItemIsValid(qint64 aTestId)
{
    if (!IsLiveTestId(aTestId))
        RaiseKvException(QStringLiteral("TZorDrawItem.CheckDrawItemIsValid"),
                         QStringLiteral("Object nicht gültig: ") + QString::number(aTestId));
}

bool TZorDrawItem::IsLiveTestId(qint64 aTestId)
{
    return LiveTestIds().Contains(aTestId);
}

// Counts the ids in the live set, not the global LiveDrawItemCount that the constructor and
// destructor keep.
int TZorDrawItem::LiveDrawItemCount()
{
    return LiveTestIds().Count();
}

// The copy goes through the record: the source writes it into a memory buffer, and this item reads
// it back. Any page-related effect of the read therefore applies here as well, for example the
// read uid waits in fUidOnLoad until JoinPage. A source that is not a draw item, or this item
// itself, changes nothing.
void TZorDrawItem::Assign(TZorPersistent& aSource)
{
    auto* lSource = dynamic_cast<TZorDrawItem*>(&aSource);
    if (lSource == nullptr || lSource == this)
        return;
    QByteArray lBytes;
    lBytes.reserve(StreamSizeHint());
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::ReadWrite);
    {
        TZorWriter lWriter(lBuffer, FilerBufferHint());
        lSource->WriteData(lWriter);
        // The writer is closed inside its own scope, so its buffered bytes are in lBytes before
        // the buffer is rewound and read.
        lWriter.Close();
    }
    lBuffer.seek(0);
    TZorReader lReader(lBuffer, FilerBufferHint());
    // Skips the class name that WriteData writes first, because ReadData begins at the version.
    lReader.ReadString();
    ReadData(lReader);
}

// ---------------------------------------------------------------------------
// Identity and page

void TZorDrawItem::SetName(QString aValue)
{
    // The name check runs before the old entry is removed, so a raise leaves both the name and the
    // dictionary as they were. Empty names are never checked or registered.
    if (fParentContainer != nullptr && !aValue.isEmpty()) {
        const TZorDrawItem* lOther = fParentContainer->DrawItemNameDict().Find(aValue);
        if (lOther != nullptr && lOther != this)
            RaiseKvException(QStringLiteral("TZorDrawItem.RegisterToNameDict"),
                             QStringLiteral("Der Name \"") + aValue
                                 + QStringLiteral("\" ist bereits von einem anderen DrawItem registriert"));
    }
    // Removes the old entry, stores the name, then registers it. With false, neither call raises
    // when the item has no page.
    RemoveFromNameDict(false);
    FName = std::move(aValue);
    RegisterToNameDict(false);
}

// Leaving the old page removes the item's dictionary entries there. JoinPage then overwrites
// fParentContainer, so it is not reset first.
void TZorDrawItem::SetParentContainer(TZorContainer* aParentContainer)
{
    if (aParentContainer == fParentContainer)
        return;
    if (fParentContainer != nullptr)
        RemoveFromDict(false);
    if (aParentContainer == nullptr) {
        fParentContainer = nullptr;
        return;
    }
    JoinPage(aParentContainer, false);
}

// The uid read with the record is applied here because ChangeUid needs the page's dictionary.
// Moving it out of fUidOnLoad applies it only once. When ChangeUid has already put the item in the
// uid dictionary, RegisterToPageDicts does not add it again. When the uid is taken, the item keeps
// (or lazily makes) its own, and the change dictionary maps the read uid to it.
void TZorDrawItem::JoinPage(TZorContainer* aPage, bool aNameRegistered)
{
    bool lInItemDict = false;
    if (fUidOnLoad != nullptr) {
        const std::unique_ptr<TZorUid> lUid = std::move(fUidOnLoad);
        lInItemDict = ChangeUid(*lUid, aPage);
    }
    fParentContainer = aPage;
    RegisterToPageDicts(lInItemDict, aNameRegistered);
}

// The stored flag counts only while the page allows fixing; without a page the stored flag alone
// decides.
bool TZorDrawItem::GetFixedOnDesignboard() const
{
    return FFixedOnDesignboard
           && (fParentContainer == nullptr || fParentContainer->FixedondesignboardEnabled());
}

void TZorDrawItem::SetFixedOnDesignboard(bool afixed)
{
    FFixedOnDesignboard = afixed;
}

TSchnittmarkenueberhangSet TZorDrawItem::GetSchnittmarkenueberhang() const
{
    return fSchnittmarkenueberhang;
}

void TZorDrawItem::SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet aValue)
{
    fSchnittmarkenueberhang = aValue;
}

double TZorDrawItem::GetSchnittmarkenueberhangWert() const
{
    return fSchnittmarkenueberhangWert;
}

void TZorDrawItem::SetSchnittmarkenueberhangWert(double aValue)
{
    fSchnittmarkenueberhangWert = aValue;
}

bool TZorDrawItem::GetSchnittmarkeErweitern() const
{
    return FSchnittmarkeErweitern;
}

void TZorDrawItem::SetSchnittmarkeErweitern(bool aValue)
{
    FSchnittmarkeErweitern = aValue;
}

QString TZorDrawItem::GetDatenfeld1() const
{
    return fRareTexts.Get(&TRareTexts::DatenFeld1);
}

void TZorDrawItem::SetDatenfeld1(const QString& aValue)
{
    fRareTexts.Set(&TRareTexts::DatenFeld1, aValue);
}

// Without a page the font name comes back unchanged.
QString TZorDrawItem::GetFontErsatz(const QString& aFont) const
{
    return fParentContainer != nullptr ? fParentContainer->GetFontErsatz(aFont) : aFont;
}

// Items without a data field keep their content.
void TZorDrawItem::clearDatenfeldData()
{
    if (!GetDatenfeld1().isEmpty())
        ClearContent();
}

// ---------------------------------------------------------------------------
// Positions

void TZorDrawItem::RaiseUnhandledSide()
{
    RaiseUnhandledCaseItem(QStringLiteral("TZorDrawItem.PositionByAnchorSide"),
                           QStringLiteral("aAnchorSide"));
}

void TZorDrawItem::AssignSides(TZorDrawItem& aSource)
{
    for (TZorPositionAnchorSideEnum lSide :
         {stLeft, stTop, stWidth, stHeight, stRight, stBottom, stVerticalCenterBetweenTopBottom,
          stHorizontalCenterBetweenLeftRight})
        PositionByAnchorSide(lSide).Assign(aSource.PositionByAnchorSide(lSide), true);
}

// Each side is evaluated with the same aDoRecalc; the result holds all sides.
TZorPositionAnchorSideData TZorDrawItem::PositionAnchorSideData(bool aDoRecalc)
{
    TZorPositionAnchorSideData lData;
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        lData[lSide] = PositionByAnchorSide(lSide).Evaluate(aDoRecalc);
    return lData;
}

// Evaluates without recalculating, so it checks the values as they stand.
bool TZorDrawItem::CheckPositions()
{
    return !PositionAnchorSideData(false).HasNegativValue();
}

// Returns true when the item has no page, and raises first when aRaiseIfNil is set.
bool TZorDrawItem::ParentContainerIsNil(bool aRaiseIfNil, const QString& aRaiseFunctionname) const
{
    if (fParentContainer != nullptr)
        return false;
    if (aRaiseIfNil)
        RaiseKvException(aRaiseFunctionname, QStringLiteral("ParentContainer = nil"));
    return true;
}

// Each value is narrowed to float before it goes into the rectangle, so positions carry single
// precision here.
QRectF TZorDrawItem::DrawRect()
{
    const float lLeft = float(FLeft.GetSimpleValue());
    const float lTop = float(FTop.GetSimpleValue());
    const float lWidth = float(FWidth.GetSimpleValue());
    const float lHeight = float(FHeight.GetSimpleValue());
    return QRectF(lLeft, lTop, lWidth, lHeight);
}

QPointF TZorDrawItem::TopLeft()
{
    return QPointF(float(FLeft.GetSimpleValue()), float(FTop.GetSimpleValue()));
}

QPointF TZorDrawItem::TopRight()
{
    return QPointF(float(fRight.GetSimpleValue()), float(FTop.GetSimpleValue()));
}

QPointF TZorDrawItem::BottomRight()
{
    return QPointF(float(fRight.GetSimpleValue()), float(fBottom.GetSimpleValue()));
}

QPointF TZorDrawItem::BottomLeft()
{
    return QPointF(float(FLeft.GetSimpleValue()), float(fBottom.GetSimpleValue()));
}

// All edges count as inside, and right and bottom are summed in float like DrawRect. Example: left
// 1 and width 2 take x = 3 as inside.
bool TZorDrawItem::PointInDrawRect(double aX, double aY)
{
    const QRectF lRect = DrawRect();
    const float lRight = float(lRect.x()) + float(lRect.width());
    const float lBottom = float(lRect.y()) + float(lRect.height());
    return aX >= lRect.x() && aX <= lRight && aY >= lRect.y() && aY <= lBottom;
}

// Compares with ZorSameNumber rather than with ==.
bool TZorDrawItem::SamePosition(double aLeft, double aTop)
{
    return ZorSameNumber(FLeft.GetSimpleValue(), aLeft) && ZorSameNumber(FTop.GetSimpleValue(), aTop);
}

// Only left, top, height and width are copied; right, bottom and the centres stay.
void TZorDrawItem::AssignPosition(TZorDrawItem& aDrawItem)
{
    FLeft.Assign(aDrawItem.Left());
    FTop.Assign(aDrawItem.Top());
    FHeight.Assign(aDrawItem.Height());
    FWidth.Assign(aDrawItem.Width());
}

// Example: a rect at x 0 with width 10 and an item of width 4 give left 0 + 5 - 2 = 3. Only left
// changes.
void TZorDrawItem::CenterItemHorizontalInRect(const QRectF& aRect)
{
    FLeft.SetSimpleValue(aRect.x() + aRect.width() / 2 - FWidth.GetSimpleValue() / 2);
}

void TZorDrawItem::CenterItemVerticalInRect(const QRectF& aRect)
{
    FTop.SetSimpleValue(aRect.y() + aRect.height() / 2 - FHeight.GetSimpleValue() / 2);
}

void TZorDrawItem::CenterItemInRect(const QRectF& aRect)
{
    CenterItemHorizontalInRect(aRect);
    CenterItemVerticalInRect(aRect);
}

void TZorDrawItem::CenterItemHorizontalInItem(TZorDrawItem& aItem)
{
    CenterItemHorizontalInRect(aItem.DrawRect());
}

void TZorDrawItem::CenterItemVerticalInItem(TZorDrawItem& aItem)
{
    CenterItemVerticalInRect(aItem.DrawRect());
}

void TZorDrawItem::CenterItemInItem(TZorDrawItem& aItem)
{
    CenterItemInRect(aItem.DrawRect());
}

// An empty list matches every item; null entries in the list are skipped.
bool TZorDrawItem::IsType(const QList<const TZorClass*>& aItemTypes) const
{
    if (aItemTypes.isEmpty())
        return true;
    for (const TZorClass* lClass : aItemTypes)
        if (lClass != nullptr && InheritsFrom(*lClass))
            return true;
    return false;
}

// The suspension object lives for the whole method. Left and top move away from or towards the
// reference point, while width and height are only multiplied. Example: point 2, left 4, factor
// 1.5 give left 2 + 2 * 1.5 = 5.
void TZorDrawItem::DoScaleBy(double relPointX, double RelPointy, double Value)
{
    TZorFixedFlagSuspension lSuspension(*this);
    FLeft.SetSimpleValue(relPointX + (FLeft.GetSimpleValue() - relPointX) * Value);
    FTop.SetSimpleValue(RelPointy + Value * (FTop.GetSimpleValue() - RelPointy));
    FWidth.SetSimpleValue(FWidth.GetSimpleValue() * Value);
    FHeight.SetSimpleValue(FHeight.GetSimpleValue() * Value);
}

// ---------------------------------------------------------------------------
// Uids and dictionaries

const QString& TZorDrawItem::Uid() const
{
    return UidKey().Text();
}

// The uid is made on the first request, even in const code, so any call of Uid(), including from
// WriteData or RemoveFromDict, fixes a uid for the item.
const TZorUid& TZorDrawItem::UidKey() const
{
    if (fUid.IsEmpty())
        fUid.Assign(NewGuidString());
    return fUid;
}

// Raises for any existing uid, including one that UidKey made lazily.
void TZorDrawItem::CreateUid()
{
    if (!fUid.IsEmpty())
        RaiseKvException(QStringLiteral("TZorDrawItem.CreateUid"),
                         QStringLiteral("Für das Objekt wurde schon eine Uid erzeugt"));
    fUid.Assign(NewGuidString());
}

bool TZorDrawItem::ChangeUid(const QString& aNewUid, TZorContainer* aParentContainer)
{
    return ChangeUid(TZorUid(aNewUid), aParentContainer);
}

// Refusal and success both leave an entry in the change dictionary, so references written with
// either uid can be mapped. DrawItemsChanged runs only when the uid is actually taken.
bool TZorDrawItem::ChangeUid(const TZorUid& aNewUid, TZorContainer* aParentContainer)
{
    CheckArgumentNotNil(aParentContainer, QStringLiteral("TZorDrawItem.ChangeUid"),
                        QStringLiteral("aParentContainer"));
    QHash<QString, QString>& lChangeDict = ZorUidChangeDict();
    TZorDrawItemDict& lDict = aParentContainer->DrawItemDict();
    // A uid held on the page (by this item too) is not taken; a free one is
    // taken in the look-up that finds it free.
    if ((aNewUid == fUid && lDict.Contains(aNewUid)) || !lDict.TryAdd(aNewUid, this)) {
        // The wanted uid is mapped to the uid the item keeps; Uid() makes one if the item had
        // none.
        lChangeDict.insert(aNewUid.Text(), Uid());
        return false;
    }
    // A uid never handed out (an item just read) has nobody to follow it.
    if (!fUid.IsEmpty()) {
        lChangeDict.insert(fUid.Text(), aNewUid.Text());
        // The old entry goes only when it really belongs to this item and differs from the new
        // one, so another item filed under that uid keeps its entry.
        if (!(fUid == aNewUid) && lDict.Find(fUid) == this)
            lDict.Remove(fUid);
    }
    fUid = aNewUid;
    aParentContainer->DrawItemsChanged();
    return true;
}

void TZorDrawItem::RegisterToDict(bool aRaiseIfNil)
{
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TZorDrawItem.RegisterToDict")))
        return;
    RegisterToPageDicts(false, false);
}

// The two flags tell which entries the caller has already made, so that nothing is registered
// twice.
void TZorDrawItem::RegisterToPageDicts(bool aInItemDict, bool aInNameDict)
{
    if (!aInItemDict) {
        // Adds or replaces the entry under the uid, in one look-up when the
        // entry is free or this item's.
        TZorDrawItemDict& lDict = fParentContainer->DrawItemDict();
        if (lDict.AddIfAbsent(UidKey(), this) != this)
            lDict.AddDrawItem(this);
    }
    if (!aInNameDict)
        RegisterToNameDict(true);
    // Until the position dictionary is first used there is nothing to register.
    if (fParentContainer->PositionDictFilled())
        for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
            PositionByAnchorSide(lSide).RegisterPositionToDict(true);
    fParentContainer->DrawItemsChanged();
}

// Undoes the registrations: position entries, name, uid error mark, then the uid entry. The uid
// entry is removed only when it points at this item.
void TZorDrawItem::RemoveFromDict(bool aRaiseIfNil)
{
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TZorDrawItem.RemoveFromDict")))
        return;
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        PositionByAnchorSide(lSide).RemovePositionFromDict(true);
    RemoveFromNameDict(true);
    if (!fParentContainer->DrawItemUidError().isEmpty())
        fParentContainer->RemoveDrawItemUidError(Uid());
    TZorDrawItemDict& lDict = fParentContainer->DrawItemDict();
    if (lDict.Find(UidKey()) == this)
        lDict.Remove(UidKey());
    fParentContainer->DrawItemsChanged();
}

void TZorDrawItem::RegisterToNameDict(bool aRaiseIfNil)
{
    // A name of another item makes this raise after AddIfAbsent fails; FName stays set but is not
    // in the dictionary.
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TZorDrawItem.RegisterToNameDict"))
        || FName.isEmpty())
        return;
    TZorDrawItemNameDict& lDict = fParentContainer->DrawItemNameDict();
    const TZorDrawItem* lOther = lDict.AddIfAbsent(FName, this);
    if (lOther != this)
        RaiseKvException(QStringLiteral("TZorDrawItem.RegisterToNameDict"),
                         QStringLiteral("Der Name \"") + FName
                             + QStringLiteral("\" ist bereits von einem anderen DrawItem registriert"));
}

void TZorDrawItem::RemoveFromNameDict(bool aRaiseIfNil)
{
    if (ParentContainerIsNil(aRaiseIfNil, QStringLiteral("TZorDrawItem.RemoveFromNameDict"))
        || FName.isEmpty())
        return;
    TZorDrawItemNameDict& lDict = fParentContainer->DrawItemNameDict();
    if (lDict.Find(FName) == this)
        lDict.Remove(FName);
}

// With an empty change dictionary no side is visited.
void TZorDrawItem::UpdateUidFromChangeDict()
{
    const QHash<QString, QString>& lDict = ZorUidChangeDict();
    if (lDict.isEmpty())
        return;
    for (TZorPositionAnchorSideEnum lSide :
         {stLeft, stTop, stRight, stBottom, stWidth, stHeight, stHorizontalCenterBetweenLeftRight,
          stVerticalCenterBetweenTopBottom})
        PositionByAnchorSide(lSide).UpdateUidFromChangeDict(lDict);
}

// The dictionary is global to all pages, so its entries stay, and later ChangeUid calls add to
// them, until it is cleared here.
void TZorDrawItem::ClearUIdChangeDict()
{
    ZorUidChangeDict().clear();
}

TZorDrawItem* TZorDrawItem::DrawItemfromId(const QString& aUid) const
{
    // Without a page, no item is found, and DrawItemNameFromId gives an empty name.
    return fParentContainer != nullptr ? fParentContainer->DrawItemfromId(aUid) : nullptr;
}

QString TZorDrawItem::DrawItemNameFromId(const QString& aId) const
{
    const TZorDrawItem* lItem = DrawItemfromId(aId);
    return lItem != nullptr ? lItem->Name() : QString();
}

// ---------------------------------------------------------------------------
// Record

// Common record (the page reads the class name):
//   version, name, uid (v6), fixed flag (v2), left/top/width/height as four
//   floats (v1-v6) or eight position records (v7: left, top, width, height,
//   right, bottom, horizontal centre, vertical centre), layer, data field,
//   ConnectTo, connect position, alignment (v3), distance, group (v4),
//   reference element (v5).
void TZorDrawItem::ReadData(TZorReader& aReader)
{
    // The fixed flag is cleared while the positions are read and is set from the record only at
    // the end.
    TZorRecordScope lScope(aReader, ClassName());
    SetFixedOnDesignboard(false);
    const int lVersion = aReader.ReadInteger();
    SetName(aReader.ReadString());
    // The uid exists from version 6 on. An empty one leaves no pending uid, so the item gets a
    // fresh uid when one is first asked for.
    if (lVersion > 5) {
        TZorUid lUid;
        lUid.Read(aReader);
        fUidOnLoad = lUid.IsEmpty() ? nullptr : std::make_unique<TZorUid>(std::move(lUid));
    }
    const bool lFixed = lVersion >= 2 ? aReader.ReadBoolean() : false;
    ReadPositions(aReader, lVersion);
    SetLayerNr(quint8(aReader.ReadInteger()));
    SetDatenfeld1(aReader.ReadString());
    SetConnectTo(aReader.ReadString());
    // Connect positions outside 1 to 4 read as CpLeft; before version 3 the flush position keeps
    // its value.
    FConnectPosition = ZorConnectPositionFromInteger(aReader.ReadInteger());
    if (lVersion > 2)
        FConnectPositionBuendig = ZorConnectPositionFromInteger(aReader.ReadInteger());
    FConnectDistance = aReader.ReadFloat();
    SetFixedOnDesignboard(lFixed);
    if (lVersion > 3)
        fGroupNr = aReader.ReadInteger();
    // Records before version 5 clear the reference element.
    SetAusblendenBezugsElement(lVersion < 5 ? QString() : aReader.ReadString());
}

namespace {

// A number of a position record: a value that is not finite would spread
// through every position computed from it, so the record counts as broken.
double ReadPositionNumber(TZorReader& aReader)
{
    // A NaN or an infinity raises a read error instead of entering the positions.
    const double lValue = aReader.ReadFloat();
    if (!std::isfinite(lValue))
        aReader.RaiseReadError(cZorInvalidPropertyValue);
    return lValue;
}

} // namespace

void TZorDrawItem::ReadPositions(TZorReader& aReader, int aVersion)
{
    // Old records clear the calculated terms of all sides before the four plain values are stored.
    if (aVersion < 7) {
        // Four plain values; right, bottom and the centres follow when the
        // item is put on its page.
        for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
            PositionByAnchorSide(lSide).ClearCalcValues();
        for (TZorPositionAnchorSideEnum lSide : {stLeft, stTop, stWidth, stHeight})
            PositionByAnchorSide(lSide).Set_f_SimpleValueVariable(ReadPositionNumber(aReader));
        return;
    }
    for (TZorPositionAnchorSideEnum lSide :
         {stLeft, stTop, stWidth, stHeight, stRight, stBottom, stHorizontalCenterBetweenLeftRight,
          stVerticalCenterBetweenTopBottom})
        ReadPositionData(aReader, PositionByAnchorSide(lSide), aVersion);
}

void TZorDrawItem::ReadPositionData(TZorReader& aReader, TZorPosition& aPosition, int aVersion)
{
    aPosition.Set_f_SimpleValueVariable(ReadPositionNumber(aReader));
    // Most positions are plain values: an empty list.
    if (aReader.SkipEmptyList()) {
        if (aPosition.IsCalcValue())
            aPosition.ClearCalcValues();
        return;
    }
    aReader.ReadListBegin();
    aPosition.ClearCalcValues();
    while (!aReader.EndOfList()) {
        const auto lCalcType = TZorPositionArithmeticEnumHelper::TypeFromInteger(aReader.ReadInteger());
        const auto lValueType = TZorPositionSourceTypeEnumHelper::TypeFromInteger(aReader.ReadInteger());
        // Terms of version 7 records carry no stored value and get 0; from version 8 on it is
        // read.
        const double lValue = aVersion > 7 ? ReadPositionNumber(aReader) : 0;
        TZorUid lDrawItemId;
        lDrawItemId.Read(aReader);
        const auto lSide = TZorPositionAnchorSideEnumHelper::TypeFromInteger(aReader.ReadInteger());
        aPosition.CreateAddSourceValueItem(lCalcType, lValueType, lValue, std::move(lDrawItemId), lSide);
    }
    aReader.ReadListEnd();
}

// The class name comes first, for the page or Assign to read. The positions follow in the same
// order ReadPositions expects for version 7 and later, so the two lists must change together.
void TZorDrawItem::WriteData(TZorWriter& aWriter)
{
    aWriter.WriteString(ClassName());
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteString(FName);
    UidKey().Write(aWriter);
    // Writes the effective flag, which takes the page's switch into account, not the stored one.
    aWriter.WriteBoolean(GetFixedOnDesignboard());
    for (TZorPositionAnchorSideEnum lSide :
         {stLeft, stTop, stWidth, stHeight, stRight, stBottom, stHorizontalCenterBetweenLeftRight,
          stVerticalCenterBetweenTopBottom})
        WritePositionData(aWriter, PositionByAnchorSide(lSide));
    aWriter.WriteInteger(FLayerNr);
    aWriter.WriteString(GetDatenfeld1());
    aWriter.WriteString(ConnectTo());
    aWriter.WriteInteger(ZorConnectPositionToInteger(FConnectPosition));
    aWriter.WriteInteger(ZorConnectPositionToInteger(FConnectPositionBuendig));
    aWriter.WriteFloat(FConnectDistance);
    aWriter.WriteInteger(fGroupNr);
    aWriter.WriteString(AusblendenBezugsElement());
}

// Every term is written with its stored value, as version 8 readers expect; a plain value writes
// an empty list.
void TZorDrawItem::WritePositionData(TZorWriter& aWriter, TZorPosition& aPosition)
{
    aWriter.WriteFloat(aPosition.GetSimpleValue());
    aWriter.WriteListBegin();
    for (int i = 0; i < aPosition.SourceValueCount(); ++i) {
        const TZorPositionSourceItem* lTerm = aPosition.SourceValueItem(i);
        aWriter.WriteInteger(TZorPositionArithmeticEnumHelper::IntegerFromType(lTerm->CalcType()));
        aWriter.WriteInteger(TZorPositionSourceTypeEnumHelper::IntegerFromType(lTerm->ValueType()));
        aWriter.WriteFloat(lTerm->StoredValue());
        lTerm->DrawItemUid().Write(aWriter);
        aWriter.WriteInteger(
            TZorPositionAnchorSideEnumHelper::IntegerFromType(lTerm->DrawItemAnchorSide()));
    }
    aWriter.WriteListEnd();
}

// ---------------------------------------------------------------------------
// Hiding and painting

bool TZorDrawItem::AusgeblendetwegenBezugsElement()
{
    // Only a single-line text item found by name can hide this item; a missing name or another
    // kind of item never does.
    if (AusblendenBezugsElement().isEmpty() || fParentContainer == nullptr)
        return false;
    TZorDrawItem* lReference = fParentContainer->DrawItemByName(AusblendenBezugsElement());
    if (lReference == nullptr || !lReference->IsSingleLineTextItem())
        return false;
    return lReference->ReferenceElementShowsNothing();
}

void TZorDrawItem::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    // The switch is the page list's: an item without a page has none to ask
    // and paints no highlight.
    if (!fHilightBackground || fParentContainer == nullptr)
        return;
    if (fParentContainer->HilightBackgroundEnabled())
        DrawBackgroundRectangle(aCanvas, aContext, Qt::BDiagPattern, fHilightBackgroundColor);
}

// Only the brush style is saved and restored; the pen and the brush colour stay as set here.
void TZorDrawItem::DrawBackgroundRectangle(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                                           Qt::BrushStyle aBrushStyle, TColor aColor)
{
    const QRect lRect = DrawRectPx(aCanvas, aContext.Scale, aContext.OffsetX, aContext.OffsetY);
    const Qt::BrushStyle lSavedStyle = aCanvas.Brush().Style;
    const QColor lColor = PackedToColor(aColor);
    aCanvas.SetPen(CanvasPen{lColor, 0, Qt::SolidLine});
    aCanvas.SetBrush(CanvasBrush{lColor, aBrushStyle});
    aCanvas.Rectangle(lRect);
    aCanvas.SetBrushStyle(lSavedStyle);
}

QRect TZorDrawItem::DrawRectPx(const PaintCanvas& aCanvas, double aScale, double aOffsetCmX,
                               double aOffsetCmY)
{
    // The page offsets are taken off in cm before the conversion; width and height are converted
    // without an offset.
    const int lLeft = CmToPixelX(aCanvas, FLeft.GetSimpleValue() - aOffsetCmX, aScale);
    const int lTop = CmToPixelY(aCanvas, FTop.GetSimpleValue() - aOffsetCmY, aScale);
    return QRect(lLeft, lTop, CmToPixelX(aCanvas, FWidth.GetSimpleValue(), aScale),
                 CmToPixelY(aCanvas, FHeight.GetSimpleValue(), aScale));
}

// ---------------------------------------------------------------------------
// Size from content

void TZorDrawItem::RefreshContentSize()
{
    // The base class sizes from content without a canvas; item kinds that measure text override
    // the canvas variants.
    RefreshContentWidth();
    RefreshContentHeight();
}

void TZorDrawItem::RefreshSizeFromContent(PaintCanvas& aCanvas)
{
    RefreshWidthFromContent(aCanvas);
    RefreshHeighFromContent(aCanvas);
}

void TZorDrawItem::RefreshWidthFromContent(PaintCanvas&)
{
    RefreshContentWidth();
}

void TZorDrawItem::RefreshHeighFromContent(PaintCanvas&)
{
    RefreshContentHeight();
}

// ---------------------------------------------------------------------------
// Hooks of the item kinds

bool TZorDrawItem::ChangePictureListId(int, int)
{
    // By default an item holds no picture list id, so nothing changes and false is returned;
    // PictureDpiForListId reports 0.
    return false;
}

int TZorDrawItem::PictureDpiForListId(int) const
{
    return 0;
}

void TZorDrawItem::LimitBitmapDpi(int) {}

bool TZorDrawItem::ChangeObjektGruppeId(int, int)
{
    return false;
}
