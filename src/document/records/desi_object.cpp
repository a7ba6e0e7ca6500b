/*
 * Implements the base record of the designer's document objects and the owning list that reads and
 * writes them. An object's record begins with its class name, written by WriteData. The list reads
 * that name itself, so an object's ReadData starts at the base version. A list record is its class
 * name, its version, its items and an end marker. The list owns its items and hands its document
 * context to every item it adds, reads or is given. Member bytes hold one list record in memory.
 */
#include "document/records/desi_object.h"

#include "base/exceptions.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <algorithm>

using namespace Qt::StringLiterals;

ZOR_IMPLEMENT_ABSTRACT_CLASS(TCustomVyn6DesiObject, TZorPersistent)
ZOR_IMPLEMENT_ABSTRACT_CLASS(TCustomVyn6DesiObjectList, TZorPersistent)

namespace {

// Readers of members use at most the engine's 200000-byte buffer, and no
// more than the member needs.
int ReaderBufferSize(qint64 aMemberSize)
{
    // For example, a 100-byte member gets a 256-byte buffer, and a 1 MB member gets 200000.
    return int(std::clamp<qint64>(aMemberSize, 256, 200000));
}

} // namespace

void TCustomVyn6DesiObject::ReadData(TZorReader& aReader)
{
    // This reads the base version. The class name before it was already read by the list when it
    // chose the class.
    aReader.ReadInteger();
}

void TCustomVyn6DesiObject::WriteData(TZorWriter& aWriter)
{
    aWriter.WriteString(ClassName());
    aWriter.WriteInteger(BaseRecordVersion);
}

TCustomVyn6DesiObjectList::~TCustomVyn6DesiObjectList() = default;

void TCustomVyn6DesiObjectList::Clear()
{
    fItems.clear();
}

int TCustomVyn6DesiObjectList::IndexOfObject(const TCustomVyn6DesiObject* aObject) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == aObject)
            return int(i);
    return -1;
}

TCustomVyn6DesiObject* TCustomVyn6DesiObjectList::ObjectByIndex(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        return nullptr;
    return fItems[size_t(aIndex)].get();
}

void TCustomVyn6DesiObjectList::MoveItem(const TCustomVyn6DesiObject* aObject, int aDelta)
{
    const int lFrom = IndexOfObject(aObject);
    if (lFrom < 0)
        return;
    // The target is clamped to the list, and the sum is taken in 64 bits so a huge delta cannot
    // overflow. For example, in 5 items, index 3 moved by +10 lands at 4.
    const int lTo = int(std::clamp<qint64>(qint64(lFrom) + aDelta, 0, Count() - 1));
    if (lTo == lFrom)
        return;
    // Inserting at lTo after the erase gives the right place: moving index 1 to 3 in [0,1,2,3,4]
    // gives [0,2,3,1,4].
    auto lItem = std::move(fItems[size_t(lFrom)]);
    fItems.erase(fItems.begin() + lFrom);
    fItems.insert(fItems.begin() + lTo, std::move(lItem));
}

void TCustomVyn6DesiObjectList::ReadData(TZorReader& aReader)
{
    TZorRecordScope lScope(aReader, ClassName());
    aReader.ReadInteger();
    aReader.ReadListBegin();
    // Items are gathered apart and swapped in only after the end marker, so a read that raises
    // partway leaves the old items.
    std::vector<std::unique_ptr<TCustomVyn6DesiObject>> lItems;
    QString lClassName;
    while (ReadNextClassName(aReader, cZorContainerListEnd, lClassName)) {
        const TZorClass* lClass = GetClass(lClassName);
        if (lClass == nullptr) {
            ZorNotify(TZorNoticeKind::Warning,
                      lClassName + u" wurde nicht registriert.\r\nDas Laden der Datei wurde unterbrochen"_s);
            aReader.RaiseReadError(lClassName + u" wurde nicht registriert."_s);
        }
        std::unique_ptr<TCustomVyn6DesiObject> lItem;
        // Only a non-abstract class that inherits from ItemClass is made; any other name raises a
        // read error naming this list.
        if (!lClass->IsAbstract() && lClass->InheritsFrom(ItemClass()))
            lItem.reset(static_cast<TCustomVyn6DesiObject*>(lClass->CreateInstance().release()));
        if (!lItem)
            aReader.RaiseReadError(lClassName + u" gehört nicht in "_s + ClassName());
        // The root is set before ReadData so the item can reach the document while it reads.
        lItem->SetRootObject(FRootObject);
        TZorRecordScope lItemScope(aReader, lClass->ClassName());
        lItem->ReadData(aReader);
        lItems.push_back(std::move(lItem));
    }
    aReader.ReadListEnd();
    fItems.swap(lItems);
    SetRootObjectsToAllItems();
}

void TCustomVyn6DesiObjectList::WriteData(TZorWriter& aWriter)
{
    aWriter.WriteString(ClassName());
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteListBegin();
    for (const auto& lItem : fItems)
        lItem->WriteData(aWriter);
    // ReadNextClassName stops at this marker, written where a class name would stand.
    aWriter.WriteString(cZorContainerListEnd);
    aWriter.WriteListEnd();
}

void TCustomVyn6DesiObjectList::LoadFromMemberBytes(const QByteArray& aBytes)
{
    ReadStreamMember(aBytes, [this](TZorReader& aReader) { ReadData(aReader); });
}

QByteArray TCustomVyn6DesiObjectList::MemberBytes()
{
    // The list's record begins with its class name: that is the member form.
    return WriteStreamMember([this](TZorWriter& aWriter) { WriteData(aWriter); });
}

void TCustomVyn6DesiObjectList::SetRootObject(DocumentContext* aValue)
{
    FRootObject = aValue;
    SetRootObjectsToAllItems();
}

void TCustomVyn6DesiObjectList::SetRootObjectsToAllItems()
{
    for (const auto& lItem : fItems)
        lItem->SetRootObject(FRootObject);
}

TCustomVyn6DesiObject* TCustomVyn6DesiObjectList::AddItem(std::unique_ptr<TCustomVyn6DesiObject> aItem)
{
    // The item gets the context before the list takes ownership. The returned pointer is owned by
    // the list.
    aItem->SetRootObject(FRootObject);
    fItems.push_back(std::move(aItem));
    return fItems.back().get();
}

bool TCustomVyn6DesiObjectList::DeleteItem(const TCustomVyn6DesiObject* aItem)
{
    const int lIndex = IndexOfObject(aItem);
    if (lIndex < 0)
        return false;
    // Erasing the owning pointer destroys the item, so pointers to it are no longer valid after
    // this.
    fItems.erase(fItems.begin() + lIndex);
    return true;
}

void ReadStreamMember(const QByteArray& aBytes, const std::function<void(TZorReader&)>& aRead)
{
    // QBuffer needs a modifiable array, so the const bytes are copied first.
    QByteArray lBytes = aBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader lReader(lBuffer, ReaderBufferSize(lBytes.size()));
    // A list's ReadData expects to begin at its version, as it does inside a document.
    lReader.ReadString(); // the class name of the list that wrote the member
    aRead(lReader);
}

QByteArray WriteStreamMember(const std::function<void(TZorWriter&)>& aWrite)
{
    QByteArray lBytes;
    {
        QBuffer lBuffer(&lBytes);
        lBuffer.open(QIODevice::WriteOnly);
        TZorWriter lWriter(lBuffer, 65536);
        aWrite(lWriter);
        lWriter.Close();
    }
    return lBytes;
}
