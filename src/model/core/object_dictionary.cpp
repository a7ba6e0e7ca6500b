#include "model/core/object_dictionary.h"

#include "base/debug_log.h"
#include "base/exceptions.h"
#include "model/core/vynx_object.h"

#include <QSet>
#include <QtNumeric>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString kCrLf = u"\r\n"_s;

QString ClassNameOrNil(const TCustomVynxObject* aObject)
{
    return aObject != nullptr ? ClassNameOf(*aObject) : u"nil"_s;
}

// a + b, raising when the result leaves the signed 64-bit range.
qint64 CheckedAdd(qint64 aA, qint64 aB, const QString& aRoutine)
{
    qint64 result = 0;
    if (qAddOverflow(aA, aB, &result))
        RaiseKvException(aRoutine, u"Objekt-IDs erschöpft: %1 + %2 liegt außerhalb des Wertebereichs"_s
                                       .arg(aA)
                                       .arg(aB));
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Error entries

TvynxObjectDictionary::TErrorInfoRec TvynxObjectDictionary::TErrorInfoRec::create(
    TErrorInfoKind aKind, qint64 aObjectId, const QString& aErrorString)
{
    TErrorInfoRec rec;
    rec.SetData(aKind, aObjectId, aErrorString);
    return rec;
}

void TvynxObjectDictionary::TErrorInfoRec::SetData(TErrorInfoKind aKind, qint64 aObjectId,
                                                   const QString& aErrorString)
{
    fKind = aKind;
    FObjectID = aObjectId;
    fErrorString = aErrorString;
}

// ---------------------------------------------------------------------------

TvynxObjectDictionary::TvynxObjectDictionary() = default;

TvynxObjectDictionary::~TvynxObjectDictionary()
{
    // Sizes and ids only: a leftover object may be freed already, so none
    // is looked at.
    if (fObjectIdDict.size() != fIdObjectDict.size())
        DebugLog().AddInfo(u"TvynxObjectDictionary.Destroy: fObjectIdDict.Count<>fIdObjectDict.Count ("_s
                           + QString::number(fObjectIdDict.size()) + u" / "_s
                           + QString::number(fIdObjectDict.size()) + u")"_s);
    if (!fObjectIdDict.isEmpty()) {
        QStringList classes;
        // Ids only: a leftover object may be freed already.
        for (auto it = fObjectIdDict.cbegin(); it != fObjectIdDict.cend(); ++it)
            classes.append(QString::number(it.value()));
        std::sort(classes.begin(), classes.end());
        DebugLog().AddInfo(u"TvynxObjectDictionary.Destroy: Nicht alle Objecte wurden korrekt frei gegeben. "_s
                           + classes.join(u", "_s));
    }
}

qint64 TvynxObjectDictionary::NextObjectId() const
{
    return CheckedAdd(fLastObjectID, 1, u"TvynxObjectDictionary.NextObjectId"_s);
}

void TvynxObjectDictionary::SetLastObjectId(qint64 aLastObjectId)
{
    if (aLastObjectId > fLastObjectID)
        fLastObjectID = aLastObjectId;
}

qint64 TvynxObjectDictionary::GetIdFromObject(const TCustomVynxObject* aObject) const
{
    CheckArgumentNotNil(aObject, u"TvynxObjectDictionary.GetIdFromObject"_s, u"aObject"_s);
    return aObject->ObjectID();
}

void TvynxObjectDictionary::SetIdToObject(TCustomVynxObject* aObject, qint64 aId) const
{
    CheckArgumentNotNil(aObject, u"TvynxObjectDictionary.GetIdFromObject"_s, u"aObject"_s);
    aObject->SetObjectIdDictIsCallingObject(this, aId);
}

void TvynxObjectDictionary::AddOrUpdate(TCustomVynxObject* aObject)
{
    qint64 id = GetIdFromObject(aObject);
    if (id == 0)
        return;
    const auto registered = fObjectIdDict.constFind(aObject);
    if (registered != fObjectIdDict.cend()) {
        const qint64 oldId = registered.value();
        if (oldId == id)
            return;
        TCustomVynxObject* holder = fIdObjectDict.value(oldId, nullptr);
        if (holder != nullptr && holder != aObject)
            RaiseKvException(u"TvynxObjectDictionary.AddOrUpdate (1)"_s, u"lObject <> aObject"_s);
        fIdObjectDict.remove(oldId);
    }
    const auto clash = fIdObjectDict.constFind(id);
    if (clash != fIdObjectDict.cend() && clash.value() != aObject) {
        const QString existingClass = ClassNameOrNil(clash.value());
        if (FRaiseOnDuplicateObjectId)
            RaiseKvException(u"TvynxObjectDictionary.AddOrUpdate (2)"_s,
                             u"Object Id vorhadnen: "_s + QString::number(id) + kCrLf + kCrLf
                                 + u"vorhandenes Object:"_s + existingClass + kCrLf
                                 + u"neues Object:"_s + ClassNameOf(*aObject));
        const qint64 newId = NextObjectId();
        SetIdToObject(aObject, newId);
        AddErrorInfo(eikAddOrUpdate, newId,
                     ClassNameOf(*aObject) + u" - ObjektId "_s + QString::number(id)
                         + u" gibt es schon. vorhandenes Object:"_s + existingClass
                         + u" - Neue ID "_s + QString::number(newId) + u" zugewiesen"_s);
        id = newId;
    }
    fObjectIdDict.insert(aObject, id);
    fIdObjectDict.insert(id, aObject);
    fLastObjectID = std::max(fLastObjectID, id);
}

void TvynxObjectDictionary::Remove(TCustomVynxObject* aObject)
{
    if (aObject == nullptr)
        RaiseKvException(u"TvynxObjectDictionary.Remove"_s, u"Object ist kein gültiger Type"_s);
    const qint64 id = aObject->ObjectID();
    if (id == 0) {
        if (fIdObjectDict.contains(0))
            RaiseKvException(u"TvynxObjectDictionary.Remove"_s, u"fIdObjectDict.ContainsKey(0)"_s);
        if (fObjectIdDict.contains(aObject))
            RaiseKvException(u"TvynxObjectDictionary.Remove"_s, u"fIdObjectDict.ContainsKey(aObject)"_s);
        return;
    }
    const qsizetype idCount = fIdObjectDict.size();
    const qsizetype objectCount = fObjectIdDict.size();
    fIdObjectDict.remove(id);
    fObjectIdDict.remove(aObject);
    // The object may already be half destroyed: its name is that of the
    // class being destroyed (named only when something went wrong).
    if (fIdObjectDict.size() != idCount - 1)
        AddErrorInfo(eikRemove, id, u"Objekt ("_s + ClassNameOf(*aObject) + u") > ObjektId ("_s
                                        + QString::number(id) + u") konnten nicht entfernt werden"_s);
    if (fObjectIdDict.size() != objectCount - 1)
        AddErrorInfo(eikRemove, id, u"Objekt ("_s + ClassNameOf(*aObject) + u") > Objekt ("_s
                                        + QString::number(id) + u") konnten nicht entfernt werden"_s);
}

bool TvynxObjectDictionary::Exists(const TCustomVynxObject* aObject) const
{
    return aObject != nullptr && fObjectIdDict.contains(aObject);
}

bool TvynxObjectDictionary::ObjectFromId(qint64 aId, TCustomVynxObject*& aObject) const
{
    aObject = fIdObjectDict.value(aId, nullptr);
    return aObject != nullptr;
}

TCustomVynxObject* TvynxObjectDictionary::ObjectFromId(qint64 aId) const
{
    return fIdObjectDict.value(aId, nullptr);
}

int TvynxObjectDictionary::Count() const
{
    if (fObjectIdDict.size() != fIdObjectDict.size())
        RaiseKvException(u"TvynxObjectDictionary.Count"_s,
                         u"fObjectIdDict.Count("_s + QString::number(fObjectIdDict.size())
                             + u")<>fIdObjectDict.Count("_s + QString::number(fIdObjectDict.size())
                             + u")"_s);
    return static_cast<int>(fObjectIdDict.size());
}

int TvynxObjectDictionary::IdUsedPercent() const
{
    // 128-bit product: last id x 100 does not fit into 64 bits near the top.
    const __int128 product = static_cast<__int128>(fLastObjectID) * 100;
    return static_cast<int>(product / std::numeric_limits<qint64>::max());
}

std::vector<TCustomVynxObject*> TvynxObjectDictionary::RegisteredObjectList() const
{
    std::vector<TCustomVynxObject*> result;
    result.reserve(static_cast<size_t>(fObjectIdDict.size()));
    for (auto it = fObjectIdDict.cbegin(); it != fObjectIdDict.cend(); ++it)
        result.push_back(const_cast<TCustomVynxObject*>(it.key()));
    return result;
}

void TvynxObjectDictionary::ReNumObjectIds()
{
    // Ascending old ids: a fixed order for both passes, independent of hashing.
    // Ids an object holds in reserve take their place in the sequence like
    // objects of their own (the entry's id pointer is then set).
    struct Entry {
        qint64 fOldId;
        TCustomVynxObject* fObject;
        qint64* fReserved;
    };
    std::vector<Entry> objects;
    objects.reserve(static_cast<size_t>(fObjectIdDict.size()));
    for (auto it = fObjectIdDict.cbegin(); it != fObjectIdDict.cend(); ++it) {
        auto* object = const_cast<TCustomVynxObject*>(it.key());
        objects.push_back({it.value(), object, nullptr});
        object->ForEachReservedObjectId(
            [&objects, object](qint64& aId) { objects.push_back({aId, object, &aId}); });
    }
    std::sort(objects.begin(), objects.end(),
              [](const Entry& a, const Entry& b) { return a.fOldId < b.fOldId; });
    const auto setId = [](const Entry& aEntry, qint64 aId) {
        if (aEntry.fReserved != nullptr)
            *aEntry.fReserved = aId;
        else
            aEntry.fObject->SetObjectId(true, aId);
    };
    const qint64 n = static_cast<qint64>(objects.size());
    const QString routine = u"TvynxObjectDictionary.ReNumObjectIds"_s;
    if (n > 0) {
        // First pass: out of the way of the final range. Above all ids when
        // that fits into the range, else below all of them.
        const qint64 minId = objects.front().fOldId;
        const qint64 maxId = objects.back().fOldId;
        qint64 base = 0;
        qint64 top = 0;
        if (!qAddOverflow(maxId, qint64(1000000), &base) && !qAddOverflow(base, n, &top)) {
            // base = max + 1 000 000
        } else if (!qSubOverflow(minId, qint64(1000000), &base) && !qSubOverflow(base, n, &base)) {
            // base = min - 1 000 000 - n, so base + n - 1 < min; never
            // through 0, which means "no id".
            if (minId > 0)
                base = std::min(base, -n);
        } else {
            RaiseKvException(routine, u"Objekt-IDs erschöpft"_s);
        }
        for (qint64 k = 0; k < n; ++k)
            setId(objects[static_cast<size_t>(k)], base + k);
        for (qint64 k = 0; k < n; ++k)
            setId(objects[static_cast<size_t>(k)], 1000 + k);
    }
    fLastObjectID = CheckedAdd(CheckedAdd(1000, n, routine), 10000, routine);
    fErrorInfoArray.clear();
}

void TvynxObjectDictionary::Clear()
{
    CheckIntegrity();
    fObjectIdDict.clear();
    fIdObjectDict.clear();
    fLastObjectID = 0;
    fErrorInfoArray.clear();
}

void TvynxObjectDictionary::CompactProvisionalIds(qint64 aLastIdFromFile)
{
    std::vector<std::pair<qint64, TCustomVynxObject*>> provisional;
    // Ids held in reserve are taken: no provisional object may get one.
    QSet<qint64> reserved;
    for (auto it = fObjectIdDict.cbegin(); it != fObjectIdDict.cend(); ++it) {
        auto* object = const_cast<TCustomVynxObject*>(it.key());
        if (object->IdIsProvisional())
            provisional.emplace_back(it.value(), object);
        object->ForEachReservedObjectId([&reserved](qint64& aId) { reserved.insert(aId); });
    }
    std::sort(provisional.begin(), provisional.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Free their ids first, so that they count as free slots themselves.
    for (const auto& entry : provisional) {
        fIdObjectDict.remove(entry.first);
        fObjectIdDict.remove(entry.second);
    }
    qint64 slot = 0;
    for (const auto& entry : provisional) {
        do {
            slot = CheckedAdd(slot, 1, u"TvynxObjectDictionary.CompactProvisionalIds"_s);
        } while (fIdObjectDict.contains(slot) || reserved.contains(slot));
        entry.second->ClearIdProvisional();
        SetIdToObject(entry.second, slot);
        fObjectIdDict.insert(entry.second, slot);
        fIdObjectDict.insert(slot, entry.second);
    }
    qint64 highest = std::max<qint64>(aLastIdFromFile, 0);
    for (auto it = fIdObjectDict.cbegin(); it != fIdObjectDict.cend(); ++it)
        highest = std::max(highest, it.key());
    for (const qint64 id : reserved)
        highest = std::max(highest, id);
    fLastObjectID = highest;
}

void TvynxObjectDictionary::AddErrorInfo(TErrorInfoKind aKind, qint64 aObjectId,
                                         const QString& aErrorString)
{
    fErrorInfoArray.push_back(TErrorInfoRec::create(aKind, aObjectId, aErrorString));
}

QString TvynxObjectDictionary::ErrorInfoAsStringCR() const
{
    return ErrorInfoAsStringCR(ErrorInfoCount());
}

QString TvynxObjectDictionary::ErrorInfoAsStringCR(int aLineCount) const
{
    QString result;
    const int n = std::min(aLineCount, ErrorInfoCount());
    for (int i = 0; i < n; ++i)
        result += fErrorInfoArray.at(static_cast<size_t>(i)).ErrorString() + kCrLf;
    return result;
}

bool TvynxObjectDictionary::CheckIntegrityForObjectId(qint64 aObjectId) const
{
    TCustomVynxObject* object = fIdObjectDict.value(aObjectId, nullptr);
    return object != nullptr && fObjectIdDict.contains(object);
}

bool TvynxObjectDictionary::CheckIntegrityObject(const TCustomVynxObject* aObject) const
{
    const auto it = fObjectIdDict.constFind(aObject);
    if (it == fObjectIdDict.cend())
        return false;
    return fIdObjectDict.value(it.value(), nullptr) != nullptr;
}

bool TvynxObjectDictionary::CheckIntegrity(QString& aErrorInfo) const
{
    aErrorInfo.clear();
    if (fObjectIdDict.size() == fIdObjectDict.size())
        return true;
    aErrorInfo = u"fObjectIdDict.Count<>fIdObjectDict.Count"_s + kCrLf + kCrLf
                 + u"fObjectIdDict.Count = "_s + QString::number(fObjectIdDict.size()) + kCrLf
                 + u"fIdObjectDict.Count = "_s + QString::number(fIdObjectDict.size()) + kCrLf
                 + kCrLf;
    if (!fIdObjectDict.isEmpty()) {
        aErrorInfo += u"Fehlerhafte ObjectIds:"_s + kCrLf;
        QList<qint64> ids = fIdObjectDict.keys();
        std::sort(ids.begin(), ids.end());
        for (qint64 id : ids)
            if (!CheckIntegrityForObjectId(id))
                aErrorInfo += QString::number(id) + ClassNameOrNil(fIdObjectDict.value(id, nullptr)) + kCrLf;
    }
    // Objects whose id does not lead back to them (a clash in the maps).
    QStringList objects;
    for (auto it = fObjectIdDict.cbegin(); it != fObjectIdDict.cend(); ++it)
        if (fIdObjectDict.value(it.value(), nullptr) != it.key())
            objects.append(QString::number(it.value()) + ClassNameOrNil(it.key()));
    if (!objects.isEmpty()) {
        std::sort(objects.begin(), objects.end());
        aErrorInfo += u"Objekte mit doppelter ObjectId:"_s + kCrLf + objects.join(kCrLf) + kCrLf;
    }
    return false;
}

void TvynxObjectDictionary::CheckIntegrity() const
{
    QString info;
    if (CheckIntegrity(info))
        return;
    DebugLog().AddInfo(u"TvynxObjectDictionary.CheckIntegrity: "_s + info);
    RaiseKvException(u"TvynxObjectDictionary.CheckIntegrity"_s, info);
}

void TvynxObjectDictionary::PlantInconsistentEntryForTest(TCustomVynxObject* aObject, qint64 aId)
{
    if (aId == 0)
        fObjectIdDict.remove(aObject);
    else
        fObjectIdDict.insert(aObject, aId);
}
