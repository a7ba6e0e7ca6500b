// The page: life cycle, record, files, properties and dictionaries.
#include "layout_engine/zor_container.h"

#include "base/conversions.h"
#include "base/date_tools.h"
#include "base/exceptions.h"
#include "base/string_list_helpers.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_stream.h"
#include "platform/safe_save.h"

#include <QFile>
#include <QRandomGenerator>

// The class name TZorContainer is what the registry and the stream use for pages.
ZOR_IMPLEMENT_CLASS(TZorContainer, TZorPersistent)

const QString cZorContainerBegin = QStringLiteral("ZORContainerBegin");
// This marker after the list begin introduces a version number; an older record has the page name
// in its place.
const QString cZorContainerBegin2 = QStringLiteral("ZORContainerBegin2");
// The writer puts this string after the last item, and ReadNextClassName uses it to detect the end
// of the item list.
const QString cZorContainerEnd = QStringLiteral("ZORContainerEnd");

namespace {

TZorGuidSource& GuidSource()
{
    // A function-local static is created on first use. Its empty hooks make CreateGuid use the
    // current time and the global random generator.
    static TZorGuidSource lSource;
    return lSource;
}

// Sets the page's loading flag for a while and puts the former state back.
class TLoadingScope {
public:
    // The former state is restored rather than cleared, so an inner scope does not end an outer
    // load early.
    explicit TLoadingScope(TZorContainer& aPage) : FPage(aPage), FWasLoading(aPage.IsLoading())
    {
        FPage.SetIsLoading(true);
    }
    // SetIsLoading also signals PositionsChanged, on entry and on exit.
    ~TLoadingScope() { FPage.SetIsLoading(FWasLoading); }
    TLoadingScope(const TLoadingScope&) = delete;
    TLoadingScope& operator=(const TLoadingScope&) = delete;

private:
    TZorContainer& FPage;
    bool FWasLoading;
};

} // namespace

void SetZorGuidSource(TZorGuidSource aSource)
{
    GuidSource() = std::move(aSource);
}

void ResetZorGuidSource()
{
    GuidSource() = TZorGuidSource();
}

TZorContainer::TZorContainer()
    : fPositionAnchorData(std::make_unique<TZorPositionAnchorData>(this)),
      fAusgeblendeteItems(std::make_unique<TStringList>()),
      fAllFonts(CreateSortedStringListIgnoreDup()),
      fAllFontsMitDok(CreateSortedStringListIgnoreDup())
{
    // The page starts with a fresh item generation, every layer enabled and the overhang on all
    // four sides.
    DrawItemsChanged();
    FEnabledLayer.fill(true);
    fSchnittmarkenueberhang = {zorsuhLeft, zorsuhTop, zorsuhRight, zorsuhBottom};
    RefreshAllFonts();
}

TZorContainer::~TZorContainer()
{
    // ClearItems runs with fClearing set, so the items leave as a group.
    ClearItems();
}

// ---------------------------------------------------------------------------
// Life cycle

void TZorContainer::ClearItems()
{
    // The items leave together: none needs to tidy the dictionaries or the
    // terms of the others on its way out.
    fClearing = true;
    // Items are destroyed one by one, the most recently added first.
    while (!fItems.empty())
        fItems.pop_back();
    fClearing = false;
}

// Name, id, GUID, size and free data stay. ReadContainerData sets them itself after Clear.
void TZorContainer::Clear()
{
    ClearItems();
    fPositionAnchorData->Clear();
    fAusgeblendeteItems->Clear();
    RebuildDict();
    fTempContainerSize = 0;
}

// The caller takes ownership of the items. Each one is detached from the page and the dictionaries
// are rebuilt empty; fClearing is not set because nothing is destroyed.
std::vector<std::unique_ptr<TZorDrawItem>> TZorContainer::ClearNoDestroy()
{
    std::vector<std::unique_ptr<TZorDrawItem>> lItems;
    lItems.swap(fItems);
    for (const auto& lItem : lItems)
        lItem->fParentContainer = nullptr;
    fDrawItemUidError.clear();
    RebuildDict();
    return lItems;
}

// Assigning a page to itself does nothing. The items are copied first and the properties
// afterwards; the copy receives the same GUID, and width and height are ignored while the
// background page's size is in use.
void TZorContainer::Assign(TZorPersistent& aSource)
{
    CheckObjectIsClass<TZorContainer>(&aSource, QStringLiteral("TZorContainer.Assign"));
    auto& lSource = dynamic_cast<TZorContainer&>(aSource);
    if (&lSource == this)
        return;
    Clear();
    CopyItemsFromContainer(lSource, nullptr);
    fContainerName = lSource.fContainerName;
    fContainerId = lSource.fContainerId;
    fContainerGUID = lSource.fContainerGUID;
    FIsPreview = lSource.FIsPreview;
    FSchnittmarkeErweitern = lSource.FSchnittmarkeErweitern;
    SetDrawDrawWidth(lSource.DrawDrawWidth());
    SetDrawDrawHeight(lSource.DrawDrawHeight());
    FEnabledLayer = lSource.FEnabledLayer;
    FFontErsatzQuelle = lSource.FFontErsatzQuelle;
    FFontErsatzErsetzenMit = lSource.FFontErsatzErsetzenMit;
    FFontersatzAktiv = lSource.FFontersatzAktiv;
    fSchnittmarkenueberhangWert = lSource.fSchnittmarkenueberhangWert;
    fFreiDefDaten = lSource.fFreiDefDaten;
    fAusgeblendeteItems->Assign(*lSource.fAusgeblendeteItems);
}

void TZorContainer::CopyItemsFromContainer(TZorContainer& aZorContainer, TStringList* aEinfuegeNamen)
{
    // The list of inserted names is cleared even when aZorContainer has no items.
    if (aEinfuegeNamen != nullptr)
        aEinfuegeNamen->Clear();
    const TZorDrawItemSimpleList lSources = aZorContainer.Itemlist();
    TZorDrawItemSimpleList lCopies;
    {
        TLoadingScope lLoading(*this);
        TZorDrawItem::ClearUIdChangeDict();
        for (TZorDrawItem* lSource : lSources) {
            // Items whose class name is not a registered, concrete draw-item class are skipped.
            std::unique_ptr<TZorDrawItem> lCopy =
                CreateRegisteredObject<TZorDrawItem>(lSource->ClassName());
            if (!lCopy)
                continue;
            lCopy->Assign(*lSource);
            TZorDrawItem* lAdded = lCopy.get();
            // The name stored for the caller is the one returned by AddDrawItemX.
            const QString lName = AddDrawItemX(std::move(lCopy), lSource->Name());
            if (aEinfuegeNamen != nullptr)
                aEinfuegeNamen->Add(lName);
            lCopies.append(lAdded);
        }
        // ClearUIdChangeDict ran before the first copy, and UpdateUidFromChangeDict runs only
        // after every copy exists, still inside the loading scope.
        lCopies.UpdateUidFromChangeDict();
    }
    // Legacy fields, dictionaries and positions are processed after the loading flag has been
    // restored.
    ConvertConnectData();
    RebuildDict();
    AdjustPositionsFromAllItems();
}

// ---------------------------------------------------------------------------
// Record

namespace {

// The registered draw-item class of that name; raises for a name that is not
// registered or not a draw-item class.
const TZorClass& DrawItemClass(const QString& aClassName)
{
    // Both failures raise EFilerError naming the class, which stops the read of the page.
    const TZorClass* lClass = GetClass(aClassName);
    if (lClass == nullptr)
        throw EFilerError(QStringLiteral("TZorContainer.ReadContainerData: ") + aClassName
                          + QStringLiteral(" wurde nicht registriert."));
    if (lClass->IsAbstract() || !lClass->InheritsFrom(TZorDrawItem::StaticClass()))
        throw EFilerError(QStringLiteral("TZorContainer.ReadContainerData: ") + aClassName
                          + QStringLiteral(" ist keine Zeichenelementklasse."));
    return *lClass;
}

// The bytes of a single-byte string value of 7-bit text; empty for any other text.
QByteArray ShortStringBytes(const QString& aText)
{
    // A name with any character at or above 0x80 yields no bytes, and the empty result turns off
    // the byte comparison in ReadContainerData.
    for (const QChar lChar : aText)
        if (lChar.unicode() >= 0x80)
            return QByteArray();
    return aText.toLatin1();
}

std::unique_ptr<TZorDrawItem> ReadItemOfClass(TZorReader& aReader, const TZorClass& aClass)
{
    // DrawItemClass has already checked that the class is concrete and derives from TZorDrawItem.
    std::unique_ptr<TZorDrawItem> lItem(static_cast<TZorDrawItem*>(aClass.CreateInstance().release()));
    lItem->ReadData(aReader);
    return lItem;
}

} // namespace

std::unique_ptr<TZorDrawItem> TZorContainer::ReadDrawItem(TZorReader& aReader,
                                                          const QString& aClassName)
{
    return ReadItemOfClass(aReader, DrawItemClass(aClassName));
}

void TZorContainer::ReadContainerData(TZorReader& aReader)
{
    // The record scope opens before the start position is taken, so fTempContainerSize counts from
    // here.
    TZorRecordScope lScope(aReader, QStringLiteral("TZorContainer"));
    TLoadingScope lLoading(*this);
    TZorDrawItem::ClearUIdChangeDict();
    const qint64 lStart = aReader.Position();

    // The whole record is read before the page changes.
    aReader.ReadListBegin();
    // Without the versioned marker the record is version 1, and the string just read is the page
    // name.
    int lVersion = 1;
    QString lName = aReader.ReadString();
    if (SameTextAscii(lName, cZorContainerBegin2)) {
        lVersion = aReader.ReadInteger();
        lName = aReader.ReadString();
    }
    // The id is stored from version 3 on, and older records keep the page's current id. Records
    // before version 5 carry no GUID and get a new one.
    const int lId = lVersion > 2 ? aReader.ReadInteger() : fContainerId;
    const QString lGuid = lVersion < 5 ? CreateGuid() : aReader.ReadString();
    std::vector<std::unique_ptr<TZorDrawItem>> lItems;
    QString lClassName;
    // Items of the class of the item before (the common case) need no
    // look-up: their class name is known by its bytes, without making text.
    const TZorClass* lClass = nullptr;
    QByteArray lClassBytes;
    for (;;) {
        // When the next short string equals the last class's bytes, it is skipped without building
        // text: ten text items in a row cost one name read and one look-up, and the other nine are
        // byte comparisons.
        if (lClassBytes.isEmpty() || !aReader.SkipShortStringIf(lClassBytes)) {
            if (!ReadNextClassName(aReader, cZorContainerEnd, lClassName))
                break;
            // The class is looked up again only when the name differs from the current class name.
            if (lClass == nullptr || lClassName != lClass->ClassName()) {
                lClass = &DrawItemClass(lClassName);
                lClassBytes = ShortStringBytes(lClass->ClassName());
            }
        }
        lItems.push_back(ReadItemOfClass(aReader, *lClass));
    }
    aReader.ReadListEnd();
    double lWidth = 0;
    double lHeight = 0;
    // Width and height are stored from version 2 on, and the free data from version 4 on.
    if (lVersion > 1) {
        lWidth = aReader.ReadFloat();
        lHeight = aReader.ReadFloat();
    }
    std::array<QString, FreiDefDatenCount> lFreiDefDaten;
    if (lVersion > 3)
        for (QString& lText : lFreiDefDaten)
            lText = aReader.ReadString();

    // Until this point an exception leaves the items of the page untouched.
    Clear();
    fContainerName = lName;
    fContainerId = lId;
    fContainerGUID = lGuid;
    // The dictionaries are reserved for the number of items read before the items are added.
    ReserveDicts(int(lItems.size()));
    for (auto& lItem : lItems)
        AddReadDrawItem(std::move(lItem));
    if (lVersion > 1) {
        SetDrawDrawWidth(lWidth);
        SetDrawDrawHeight(lHeight);
    }
    if (lVersion > 3)
        fFreiDefDaten = lFreiDefDaten;
    fTempContainerSize = int(aReader.Position() - lStart);
    // The dictionaries are complete: every item registered when it was added.
    ConvertConnectData();
    fPositionAnchorData->ReBuildOriginAndDestinationDict();
}

void TZorContainer::WriteContainerData(TZorWriter& aWriter)
{
    const qint64 lStart = aWriter.Position();
    // The order written here must match ReadContainerData. The versioned marker and RecordVersion
    // are always written, so every saved page has the current layout.
    aWriter.WriteString(cZorContainerBegin);
    aWriter.WriteListBegin();
    aWriter.WriteString(cZorContainerBegin2);
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteString(fContainerName);
    aWriter.WriteInteger(fContainerId);
    aWriter.WriteString(fContainerGUID);
    for (const auto& lItem : fItems)
        lItem->WriteData(aWriter);
    aWriter.WriteString(cZorContainerEnd);
    aWriter.WriteListEnd();
    aWriter.WriteFloat(DrawDrawWidth());
    aWriter.WriteFloat(DrawDrawHeight());
    for (const QString& lText : fFreiDefDaten)
        aWriter.WriteString(lText);
    fTempContainerSize = int(aWriter.Position() - lStart);
    // The font lists are refreshed after every write.
    RefreshAllFonts();
}

void TZorContainer::SaveToStream(QIODevice& aStream)
{
    // No description string is written, so this matches LoadFromStream with
    // aReadFirstStringAsDummy false.
    TZorWriter lWriter(aStream, StreamBufferSize);
    WriteContainerData(lWriter);
    lWriter.Close();
}

int TZorContainer::LoadFromStream(QIODevice& aStream, bool aReadFirstStringAsDummy)
{
    // An empty stream clears the page and returns 100; any other stream returns 1.
    if (aStream.size() == 0) {
        Clear();
        return 100;
    }
    aStream.seek(0);
    TZorReader lReader(aStream, StreamBufferSize);
    if (aReadFirstStringAsDummy)
        lReader.ReadString();
    // A stream that does not start with the begin marker leaves the page unchanged and still
    // returns 1.
    if (SameTextAscii(lReader.ReadString(), cZorContainerBegin))
        ReadContainerData(lReader);
    return 1;
}

void TZorContainer::SaveToFile(const QString& aFilename, const QString& DateiBezeichnung)
{
    // The description is written ahead of the page record, which is what LoadFromFile reads first.
    const SaveFileResult lSaved = SaveFileSafely(aFilename, [&](QIODevice& aOut, QString&) {
        TZorWriter lWriter(aOut, StreamBufferSize);
        lWriter.WriteString(DateiBezeichnung);
        WriteContainerData(lWriter);
        lWriter.Close();
        return true;
    });
    // A failed save raises EInOutError that carries the file name and the reason.
    if (!lSaved)
        throw EInOutError(QStringLiteral("TZorContainer.SaveToFile: ") + aFilename
                          + QStringLiteral(": ") + lSaved.Reason);
}

int TZorContainer::LoadFromFile(const QString& aFilename, QString& DateiBezeichnung)
{
    QFile lFile(aFilename);
    if (!lFile.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("TZorContainer.LoadFromFile: ") + aFilename
                          + QStringLiteral(": ") + lFile.errorString());
    if (lFile.size() == 0) {
        Clear();
        return 100;
    }
    TZorReader lReader(lFile, StreamBufferSize);
    // The description is read on every call, but it is stored in DateiBezeichnung only after the
    // record has been read, so an exception leaves the caller's string as it was.
    const QString lDescription = lReader.ReadString();
    if (SameTextAscii(lReader.ReadString(), cZorContainerBegin))
        ReadContainerData(lReader);
    DateiBezeichnung = lDescription;
    return 1;
}

// ---------------------------------------------------------------------------
// Properties

void TZorContainer::SetIsLoading(bool aValue)
{
    fIsLoading = aValue;
    // Every change of the flag signals PositionsChanged.
    PositionsChanged();
}

double TZorContainer::DrawDrawWidth() const
{
    // While the background size is used and a background page exists, the size comes from that
    // page and the setters ignore new values.
    if (FUseBackgroundcontainerSize && FBackgroundConatiner1 != nullptr)
        return FBackgroundConatiner1->DrawDrawWidth();
    return FDrawDrawWidth;
}

void TZorContainer::SetDrawDrawWidth(double aValue)
{
    if (FUseBackgroundcontainerSize && FBackgroundConatiner1 != nullptr)
        return;
    FDrawDrawWidth = aValue;
}

double TZorContainer::DrawDrawHeight() const
{
    if (FUseBackgroundcontainerSize && FBackgroundConatiner1 != nullptr)
        return FBackgroundConatiner1->DrawDrawHeight();
    return FDrawDrawheight;
}

void TZorContainer::SetDrawDrawHeight(double aValue)
{
    if (FUseBackgroundcontainerSize && FBackgroundConatiner1 != nullptr)
        return;
    FDrawDrawheight = aValue;
}

TZorPictureList* TZorContainer::PictureList() const
{
    // A page that belongs to a list uses that list's pictures; a page on its own uses its own
    // field.
    return FParentZorContainerList != nullptr ? FParentZorContainerList->PictureList() : FPictureList;
}

TZorContainerList* TZorContainer::ObjektList() const
{
    return FParentZorContainerList != nullptr ? FParentZorContainerList->ObjektList() : fObjektList;
}

bool TZorContainer::HilightBackgroundEnabled() const
{
    // This property has no page-level value and raises when the page belongs to no list.
    if (FParentZorContainerList == nullptr)
        throw Exception(QStringLiteral("TZorContainer.HilightBackgroundEnabled -> ParentZorContainerList=nil"));
    return FParentZorContainerList->HilightBackgroundEnabled();
}

QString TZorContainer::GetFreiDefDaten(int aIndex) const
{
    return TextAt(fFreiDefDaten, aIndex);
}

void TZorContainer::SetFreiDefDaten(int aIndex, const QString& Value)
{
    SetTextAt(fFreiDefDaten, aIndex, Value);
}

// "yyyymmddhhsnnzzz" (the seconds without a leading zero before the minutes)
// and a random number below 100000 with six digits.
QString TZorContainer::CreateGuid()
{
    const TZorGuidSource& lSource = GuidSource();
    // Hooks set through SetZorGuidSource replace the clock and the random number, one by one.
    const QDateTime lNow = lSource.Now ? lSource.Now() : QDateTime::currentDateTime();
    const int lRandom = lSource.RandomBelow ? lSource.RandomBelow(100000)
                                            : int(QRandomGenerator::global()->bounded(100000));
    // The random part lies in 0..99999 and is padded to six digits, so 4711 is written as 004711.
    return FormatDateTimeKv(QStringLiteral("yyyymmddhhsnnzzz"), lNow) + IntToZeroPaddedText(lRandom, 6);
}

// ---------------------------------------------------------------------------
// Dictionaries

TZorPositionDict& TZorContainer::PositionDict()
{
    // The position dictionary is filled lazily, on the first request after ClearAllDicts, from
    // every side of every item.
    if (!fPositionDictFilled) {
        fPositionDict.Clear();
        fPositionDict.Reserve(DrawItemCount() * 8);
        fPositionDictFilled = true;
        for (const auto& lItem : fItems)
            for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
                fPositionDict.AddPosition(&lItem->PositionByAnchorSide(lSide));
    }
    return fPositionDict;
}

void TZorContainer::RegisterPosition(TZorPosition* aPosition)
{
    // Before the dictionary is filled, positions are not added one by one; the next fill picks
    // them up.
    if (fPositionDictFilled)
        fPositionDict.AddPosition(aPosition);
}

void TZorContainer::UnregisterPosition(TZorPosition* aPosition)
{
    if (fPositionDictFilled && aPosition->HasUid())
        fPositionDict.RemovePosition(aPosition->PositionUid());
}

TZorPosition* TZorContainer::PositionFromId(const QString& aUid) const
{
    // const_cast is needed because a look-up may fill the dictionary first.
    return const_cast<TZorContainer*>(this)->PositionDict().Find(aUid);
}

TZorDrawItem* TZorContainer::DrawItemfromId(const QString& aUid) const
{
    // An empty Uid returns nullptr without a look-up.
    return aUid.isEmpty() ? nullptr : fDrawItemDict.Find(aUid);
}

void TZorContainer::ClearAllDicts()
{
    fPositionDict.Clear();
    fPositionDictFilled = false;
    fDrawItemDict.Clear();
    fDrawItemUidError.clear();
    fDrawItemNameDict.Clear();
    // Clearing the dictionaries also starts a new item generation.
    DrawItemsChanged();
}

void TZorContainer::DrawItemsChanged()
{
    // The counter is shared by all pages, so each call yields a value no page has had: page A gets
    // 1, page B 2, page A again 3.
    static quint64 sGeneration = 0;
    fDrawItemGeneration = ++sGeneration;
    PositionsChanged();
}

void TZorContainer::ReserveDicts(int aItemCount)
{
    fDrawItemDict.Reserve(aItemCount);
    fDrawItemNameDict.Reserve(aItemCount);
}

void TZorContainer::RebuildDict()
{
    // Each item registers itself again with RegisterToDict(true) after all dictionaries are
    // cleared.
    ClearAllDicts();
    ReserveDicts(DrawItemCount());
    for (const auto& lItem : fItems)
        lItem->RegisterToDict(true);
}

void TZorContainer::RemoveDrawItemFromAllDict(TZorDrawItem* aDrawItem)
{
    if (aDrawItem != nullptr)
        aDrawItem->RemoveFromDict(false);
}

void TZorContainer::RenewDrawItemUids()
{
    // Every item gets its new Uid in the first pass, and the references are updated only in the
    // second pass, so terms that point to items later in the list see those items' changes as
    // well.
    TZorDrawItem::ClearUIdChangeDict();
    for (const auto& lItem : fItems)
        lItem->ChangeUid(NewGuidString(), this);
    for (const auto& lItem : fItems)
        lItem->UpdateUidFromChangeDict();
}

void TZorContainer::AddDrawItemUidError(const QString& aItemUid, const TPositionSourceItemErrorRec& aError)
{
    // Only the first error recorded for a Uid is kept.
    if (!fDrawItemUidError.contains(aItemUid))
        fDrawItemUidError.insert(aItemUid, aError);
}

// ---------------------------------------------------------------------------
// Positions of all items

void TZorContainer::AdjustPositionsFromAllItems()
{
    fIsAdjustingAllPositions = true;
    struct TReset {
        bool& Flag;
        // The destructor resets the flag even when AdjustAllPositions raises.
        ~TReset() { Flag = false; }
    } lReset{fIsAdjustingAllPositions};
    for (const auto& lItem : fItems)
        lItem->AdjustAllPositions();
}

void TZorContainer::ConvertConnectData()
{
    for (const auto& lItem : fItems)
        lItem->ConvertConnectData();
}

// ---------------------------------------------------------------------------
// Anchor graph

void TZorContainer::SetPositionAnchorVisibility(
    TZorPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount, bool aRootVisible,
    int aVisibleDestinationDepth, int aVisibleOriginDepth)
{
    fPositionAnchorData->SetVisibility(aVisibleDrawItemAmount, aRootVisible, aVisibleDestinationDepth,
                                       aVisibleOriginDepth);
}

TZorAnchorHilight TZorContainer::AnchorHilightData(TZorDrawItem* aDrawItem) const
{
    return fPositionAnchorData->AnchorHilightData(aDrawItem);
}

QList<TZorDrawItem*> TZorContainer::DrawItemsWithConnectionErrorsToArray()
{
    QList<TZorDrawItem*> lItems;
    // The result keeps page order and contains each item that has at least one side error.
    for (const auto& lItem : fItems)
        if (!lItem->PositionSourceItemSideErrors().IsEmpty())
            lItems.append(lItem.get());
    return lItems;
}

bool TZorContainer::ShowHiddenAsWatermark() const
{
    return FParentZorContainerList != nullptr && FParentZorContainerList->ShowHiddenAsWatermark();
}

bool RectImBereich(double aItemLeft, double aItemTop, double aItemWidth, double aItemHeight,
                   double aAreaLeft, double aAreaTop, double aAreaWidth, double aAreaHeight)
{
    // A comparison with a value that is not a number counts as true.
    const auto ge = [](double a, double b) { return !(a < b); };
    const auto le = [](double a, double b) { return !(a > b); };
    const double il = aItemLeft;
    const double ir = aItemLeft + aItemWidth;
    const double it = aItemTop;
    const double ib = aItemTop + aItemHeight;
    const double al = aAreaLeft;
    const double ar = aAreaLeft + aAreaWidth;
    const double at = aAreaTop;
    const double ab = aAreaTop + aAreaHeight;
    const bool lInsideH = ge(il, al) && le(ir, ar);
    const bool lInsideV = ge(it, at) && le(ib, ab);
    const bool lSpansH = le(il, al) && ge(ir, ar);
    const bool lSpansV = le(it, at) && ge(ib, ab);
    // The first three cases cover an item inside the area, and an item inside on one axis that
    // spans the area on the other.
    if (lInsideH && lInsideV)
        return true;
    if (lInsideH && lSpansV)
        return true;
    if (lSpansH && lInsideV)
        return true;
    const auto within = [&](double v, double lo, double hi) { return ge(v, lo) && le(v, hi); };
    const bool lCrossesTopOrBottom = within(at, it, ib) || within(ab, it, ib);
    const bool lCrossesLeftOrRight = within(al, il, ir) || within(ar, il, ir);
    // Otherwise an edge of the item must lie within the area and an edge of the area within the
    // item on the other axis. For item (0,0,10,10) and area (5,5,10,10), the item's right edge 10
    // lies in 5..15 and the area's top 5 lies in 0..10, so the result is true.
    if ((within(il, al, ar) || within(ir, al, ar)) && lCrossesTopOrBottom)
        return true;
    if ((within(it, at, ab) || within(ib, at, ab)) && lCrossesLeftOrRight)
        return true;
    return false;
}
