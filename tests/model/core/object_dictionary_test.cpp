// The object-id registry: last id, clashes, re-registration, renumbering,
// integrity, the checked id arithmetic, the destructor's report and the
// packed pages of the id table.
#include "model/core/object_dictionary.h"

#include "base/debug_log.h"
#include "base/exceptions.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "support/test_print.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Free-standing objects of a root, registered under chosen ids.
std::unique_ptr<Tvyn6DataImage> Registered(Tvyn6Dataobject& aRoot, qint64 aId)
{
    auto object = vynxCreate<Tvyn6DataImage>(&aRoot, nullptr, false);
    object->SetObjectId(true, aId);
    return object;
}

// An object that holds one id in reserve for a part it has not made yet.
class HoldsReservedId : public Tvyn6DataImage {
public:
    using Tvyn6DataImage::Tvyn6DataImage;
    void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit) override { aVisit(fReserved); }
    qint64 fReserved = 0;
};

} // namespace

TEST(ObjectDictionary, LastIdFollowsTheHighestRegisteredId)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    const qint64 base = dict.LastObjectId();
    auto five = Registered(root, base + 5);
    auto three = Registered(root, base + 3);
    EXPECT_EQ(dict.LastObjectId(), base + 5);
    EXPECT_EQ(dict.NextObjectId(), base + 6);
    dict.SetLastObjectId(base + 2);  // never lowers
    EXPECT_EQ(dict.LastObjectId(), base + 5);
    EXPECT_EQ(dict.ObjectFromId(base + 3), three.get());
    EXPECT_EQ(dict.ObjectFromIdAs<Tvyn6DataXFDF>(base + 3), nullptr);
    EXPECT_EQ(dict.ObjectFromIdAs<Tvyn6DataImage>(base + 3), three.get());
    EXPECT_EQ(dict.ObjectFromId(base + 4), nullptr);
}

TEST(ObjectDictionary, ClashRaisesOrRenumbersWithAnErrorEntry)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    auto first = Registered(root, 500);
    auto second = vynxCreate<Tvyn6DataXFDF>(&root, nullptr, false);
    try {
        second->SetObjectId(true, 500);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"TvynxObjectDictionary.AddOrUpdate (2)"_s));
        EXPECT_TRUE(e.Message().contains(u"vorhandenes Object:Tvyn6DataImage"_s));
        EXPECT_TRUE(e.Message().contains(u"neues Object:Tvyn6DataXFDF"_s));
    }
    dict.SetRaiseOnDuplicateObjectId(false);
    const qint64 expectedNew = dict.NextObjectId();
    second->SetObjectId(true, 500);
    EXPECT_EQ(second->ObjectID(), expectedNew);
    EXPECT_EQ(dict.ObjectFromId(500), first.get());
    ASSERT_EQ(dict.ErrorInfoCount(), 1);
    EXPECT_EQ(dict.ErrorInfo(0).Kind(), TvynxObjectDictionary::eikAddOrUpdate);
    EXPECT_EQ(dict.ErrorInfo(0).ObjectID(), expectedNew);
    EXPECT_EQ(dict.ErrorInfo(0).ErrorString(),
              u"Tvyn6DataXFDF - ObjektId 500 gibt es schon. vorhandenes Object:Tvyn6DataImage - Neue ID "_s
                  + QString::number(expectedNew) + u" zugewiesen"_s);
}

TEST(ObjectDictionary, ReRegisteringFreesTheOldId)
{
    Tvyn6Dataobject root;
    auto object = Registered(root, 700);
    object->SetObjectId(true, 701);
    EXPECT_EQ(root.ObjectDict().ObjectFromId(700), nullptr);
    auto other = Registered(root, 700);
    EXPECT_EQ(other->ObjectID(), 700);
    QString info;
    EXPECT_TRUE(root.ObjectDict().CheckIntegrity(info));
}

TEST(ObjectDictionary, RenumberingGivesACompactRangeAndTheNextIdAbove)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    const int members = dict.Count();
    auto a = Registered(root, 17000017);
    auto b = Registered(root, 17000400);
    auto c = Registered(root, 17000012);
    dict.SetRaiseOnDuplicateObjectId(false);
    auto clash = vynxCreate<Tvyn6DataImage>(&root, nullptr, false);
    clash->SetObjectId(true, 17000017);
    dict.SetRaiseOnDuplicateObjectId(true);
    ASSERT_EQ(dict.ErrorInfoCount(), 1);
    dict.ReNumObjectIds();
    const int n = members + 4;
    QSet<qint64> ids;
    for (TCustomVynxObject* object : dict.RegisteredObjectList())
        ids.insert(object->ObjectID());
    QSet<qint64> expected;
    for (int k = 0; k < n; ++k)
        expected.insert(1000 + k);
    EXPECT_EQ(ids, expected);
    // In the order of the old ids: c (…12) before a (…17) before b (…400).
    EXPECT_LT(c->ObjectID(), a->ObjectID());
    EXPECT_LT(a->ObjectID(), b->ObjectID());
    EXPECT_EQ(dict.NextObjectId(), 11001 + n);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
}

TEST(ObjectDictionary, RenumberingKeepsIdsHeldInReserveInTheirPlace)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    const int members = dict.Count();
    auto holder = vynxCreate<HoldsReservedId>(&root, nullptr, false);
    holder->SetObjectId(true, 17000017);
    holder->fReserved = 17000018;
    auto after = Registered(root, 17000020);
    dict.ReNumObjectIds();
    // The reserved id stays between its holder and the next object and
    // counts towards the range; no registered object got it.
    EXPECT_EQ(holder->fReserved, holder->ObjectID() + 1);
    EXPECT_EQ(after->ObjectID(), holder->ObjectID() + 2);
    EXPECT_EQ(dict.ObjectFromId(holder->fReserved), nullptr);
    EXPECT_EQ(dict.NextObjectId(), 11001 + members + 3);
}

TEST(ObjectDictionary, RenumberingNearTheTopOfTheRangeStaysInRange)
{
    Tvyn6Dataobject root;
    const qint64 top = std::numeric_limits<qint64>::max();
    auto high = Registered(root, top - 5);
    auto low = Registered(root, root.ObjectDict().LastObjectId() + 1);
    root.ObjectDict().ReNumObjectIds();
    EXPECT_LT(high->ObjectID(), 1000 + root.ObjectDict().Count());
    EXPECT_GE(low->ObjectID(), 1000);
    EXPECT_EQ(root.ObjectDict().IdUsedPercent(), 0);
}

TEST(ObjectDictionary, CheckedArithmetic)
{
    Tvyn6Dataobject root;
    const qint64 top = std::numeric_limits<qint64>::max();
    auto last = Registered(root, top);
    EXPECT_EQ(root.ObjectDict().IdUsedPercent(), 100);
    EXPECT_EQ(root.ObjectDict().IdRemainPercent(), 0);
    EXPECT_THROW(root.ObjectDict().NextObjectId(), EkvException);
    // A new object with an id raises instead of wrapping round.
    EXPECT_THROW(vynxCreate<Tvyn6DataImage>(&root, nullptr, true), EkvException);
}

TEST(ObjectDictionary, RemoveOfAnUnregisteredObjectAndIdZero)
{
    Tvyn6Dataobject root;
    auto never = vynxCreate<Tvyn6DataImage>(&root, nullptr, false);
    const int count = root.ObjectDict().Count();
    root.ObjectDict().Remove(never.get());
    EXPECT_EQ(root.ObjectDict().Count(), count);
    EXPECT_THROW(root.ObjectDict().Remove(nullptr), EkvException);
    EXPECT_THROW(root.ObjectDict().GetIdFromObject(nullptr), EkvArgumentNilException);
    // Only the root's own registry may give an id without registering.
    TvynxObjectDictionary foreign;
    EXPECT_THROW(foreign.SetIdToObject(never.get(), 5), EkvException);
}

TEST(ObjectDictionary, CheckIntegrityFindsAnEntryItsObjectDoesNotClaim)
{
    Tvyn6Dataobject root;
    auto a = Registered(root, 900);
    auto b = vynxCreate<Tvyn6DataImage>(&root, nullptr, false);
    // b is entered under 901 but neither marked nor given that id.
    root.ObjectDict().PlantInconsistentEntryForTest(b.get(), 901);
    EXPECT_FALSE(root.ObjectDict().Exists(b.get()));
    EXPECT_TRUE(root.ObjectDict().CheckIntegrityObject(a.get()));
    EXPECT_FALSE(root.ObjectDict().CheckIntegrityForObjectId(901));
    QString info;
    EXPECT_FALSE(root.ObjectDict().CheckIntegrity(info));
    EXPECT_TRUE(info.startsWith(u"fObjectIdDict.Count<>fIdObjectDict.Count"_s));
    EXPECT_TRUE(info.contains(u"Fehlerhafte ObjectIds:\r\n901Tvyn6DataImage"_s)) << qPrintable(info);
    EXPECT_FALSE(info.contains(u"900"_s)) << qPrintable(info);
    EXPECT_THROW(root.ObjectDict().Count(), EkvException);

    DebugLog().Clear();
    DebugLog().SetRecording(true);
    try {
        root.ObjectDict().CheckIntegrity();
        ADD_FAILURE();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"fObjectIdDict.Count = "_s));
    }
    ASSERT_GE(DebugLog().LogCount(), 1);
    EXPECT_TRUE(DebugLog().Item(DebugLog().LogCount() - 1).Info().contains(u"CheckIntegrity"_s));
    DebugLog().SetRecording(false);
    // Take the planted entry away, so that the root frees cleanly.
    root.ObjectDict().PlantInconsistentEntryForTest(b.get(), 0);
    EXPECT_TRUE(root.ObjectDict().CheckIntegrity(info));
}

TEST(ObjectDictionary, DestructorReportsLeftoversWithoutRaising)
{
    DebugLog().Clear();
    DebugLog().SetRecording(true);
    Tvyn6DataImage object(nullptr, nullptr, false);
    {
        TvynxObjectDictionary dict;
        dict.PlantInconsistentEntryForTest(&object, 12);
    }  // the destructor must not raise
    DebugLog().SetRecording(false);
    bool reported = false;
    for (int i = 0; i < DebugLog().LogCount(); ++i)
        reported = reported || DebugLog().Item(i).Info().contains(u"Nicht alle Objecte wurden korrekt frei gegeben."_s);
    EXPECT_TRUE(reported);
}

// Ids near the counter live in a table indexed by the id, ids far from it
// (negative, or far above) in a hash beside it; the table grows over far ids
// and takes them in. Every lookup must find the same objects on either side.
TEST(ObjectDictionary, NearAndFarIdsAreFoundAndFreedAlike)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    const int members = dict.Count();
    auto negative = Registered(root, -5);
    auto farAbove = Registered(root, 200000);
    auto veryFar = Registered(root, 17000017);
    EXPECT_EQ(dict.ObjectFromId(-5), negative.get());
    EXPECT_EQ(dict.ObjectFromId(200000), farAbove.get());
    // Enough objects for the table to grow over 200000 when 210000 comes.
    std::vector<std::unique_ptr<Tvyn6DataImage>> many;
    for (qint64 id = 1000; id < 60000; ++id)
        many.push_back(Registered(root, id));
    many.push_back(Registered(root, 210000));
    for (const qint64 id : {qint64(-5), qint64(1000), qint64(59999), qint64(210000), qint64(200000),
                            qint64(17000017)})
        EXPECT_TRUE(dict.CheckIntegrityForObjectId(id)) << id;
    EXPECT_EQ(dict.ObjectFromId(200000), farAbove.get());
    EXPECT_EQ(dict.ObjectFromId(200001), nullptr);
    EXPECT_EQ(dict.ObjectFromId(0), nullptr);
    EXPECT_TRUE(dict.Exists(veryFar.get()));
    EXPECT_EQ(dict.Count(), members + 3 + 59001);

    // Ascending ids: the negative one first, the far ones last.
    const std::vector<TCustomVynxObject*> all = dict.RegisteredObjectList();
    ASSERT_EQ(int(all.size()), dict.Count());
    EXPECT_EQ(all.front(), negative.get());
    EXPECT_EQ(all[all.size() - 3], farAbove.get());
    EXPECT_EQ(all[all.size() - 2], many.back().get());
    EXPECT_EQ(all.back(), veryFar.get());

    // Moving an object between the table and the hash frees its old id.
    farAbove->SetObjectId(true, 30);
    EXPECT_EQ(dict.ObjectFromId(200000), nullptr);
    EXPECT_EQ(dict.ObjectFromId(30), farAbove.get());
    negative->SetObjectId(true, 99999999);
    EXPECT_EQ(dict.ObjectFromId(-5), nullptr);
    // An id given without registering takes the object out of the registry.
    dict.SetIdToObject(veryFar.get(), 31);
    EXPECT_FALSE(dict.Exists(veryFar.get()));
    EXPECT_EQ(dict.ObjectFromId(17000017), nullptr);
    dict.AddOrUpdate(veryFar.get());
    EXPECT_EQ(dict.ObjectFromId(31), veryFar.get());

    many.clear();
    negative.reset();
    EXPECT_EQ(dict.Count(), members + 2);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
    QString info;
    EXPECT_TRUE(dict.CheckIntegrity(info)) << qPrintable(info);
}

// A registry used for a long time: the counter climbs while objects come and
// go, the table moves up behind it; survivors below and above the move, and
// ids read far below, stay found.
TEST(ObjectDictionary, TheTableFollowsTheCounter)
{
    TvynxObjectDictionary dict;
    std::vector<std::unique_ptr<Tvyn6DataImage>> objects;
    const auto make = [&dict, &objects](int aCount) {
        for (int i = 0; i < aCount; ++i) {
            objects.push_back(vynxCreate<Tvyn6DataImage>(nullptr, nullptr, false));
            dict.AddOrUpdate(objects.back().get(), dict.NextObjectId());
        }
    };
    const auto drop = [&dict, &objects](size_t aFrom, size_t aTo) {
        for (size_t i = aFrom; i < aTo; ++i) {
            dict.Remove(objects[i].get());
            objects[i].reset();
        }
    };
    auto low = vynxCreate<Tvyn6DataImage>(nullptr, nullptr, false);
    make(50000);
    drop(0, 49900);
    // The counter climbs far above the first objects while few stay (one
    // in a hundred of each round).
    for (int round = 0; round < 12; ++round) {
        const size_t from = objects.size();
        make(30000);
        for (size_t i = from; i < objects.size(); ++i)
            if ((i - from) % 100 != 0)
                drop(i, i + 1);
    }
    make(100000);
    dict.AddOrUpdate(low.get(), 7);  // below the table now
    std::erase(objects, nullptr);
    ASSERT_EQ(dict.Count(), int(objects.size()) + 1);
    for (const auto& object : objects)
        ASSERT_EQ(dict.ObjectFromId(object->ObjectID()), object.get()) << object->ObjectID();
    EXPECT_EQ(dict.ObjectFromId(7), low.get());
    EXPECT_EQ(dict.ObjectFromId(objects.front()->ObjectID() - 1), nullptr);
    const std::vector<TCustomVynxObject*> all = dict.RegisteredObjectList();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto* a, auto* b) { return a->ObjectID() < b->ObjectID(); }));
    QString info;
    EXPECT_TRUE(dict.CheckIntegrity(info)) << qPrintable(info);
    drop(0, objects.size());
    dict.Remove(low.get());
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
}

// The table packs each page's objects in the order of their ids: whatever
// the order ids come and go in (rising with gaps as reserved ids leave them,
// falling, shuffled over several pages, a page filled and emptied again),
// every id finds its object or none, and the list is in id order.
TEST(ObjectDictionary, PackedPagesFindEveryIdWhateverTheOrder)
{
    struct Case {
        const char* Name;
        std::vector<qint64> Add;
        std::vector<qint64> Remove;
        std::vector<qint64> AddAgain;
    };
    std::vector<qint64> rising, falling, shuffled, page;
    for (qint64 id = 1; id <= 3100; id += 3)
        rising.push_back(id);
    for (qint64 id = 2100; id >= 1; --id)
        falling.push_back(id);
    for (qint64 id = 1; id <= 4096; ++id)
        shuffled.push_back(id);
    std::mt19937 random(7);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (qint64 id = 1; id <= 1024; ++id)
        page.push_back(id);
    const auto every = [](const std::vector<qint64>& aIds, size_t aStep, size_t aFirst) {
        std::vector<qint64> result;
        for (size_t i = aFirst; i < aIds.size(); i += aStep)
            result.push_back(aIds[i]);
        return result;
    };
    const std::vector<Case> cases = {
        {"rising with gaps", rising, every(rising, 2, 0), every(rising, 4, 0)},
        {"falling", falling, every(falling, 3, 1), {}},
        {"shuffled over pages", shuffled, every(shuffled, 2, 0), every(shuffled, 6, 0)},
        {"a page filled, emptied and filled", page, std::vector<qint64>(page.begin() + 10, page.end()),
         every(page, 5, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TvynxObjectDictionary dict;
        std::map<qint64, std::unique_ptr<Tvyn6DataImage>> held;
        const auto add = [&](const std::vector<qint64>& aIds) {
            for (const qint64 id : aIds) {
                auto object = vynxCreate<Tvyn6DataImage>(nullptr, nullptr, false);
                dict.AddOrUpdate(object.get(), id);
                held[id] = std::move(object);
            }
        };
        add(c.Add);
        for (const qint64 id : c.Remove) {
            dict.Remove(held.at(id).get());
            held.erase(id);
        }
        add(c.AddAgain);
        ASSERT_EQ(dict.Count(), int(held.size()));
        for (qint64 id = 0; id <= 4200; ++id) {
            const auto it = held.find(id);
            ASSERT_EQ(dict.ObjectFromId(id), it != held.end() ? it->second.get() : nullptr) << id;
        }
        std::vector<TCustomVynxObject*> expected;
        for (const auto& [id, object] : held)
            expected.push_back(object.get());
        EXPECT_EQ(dict.RegisteredObjectList(), expected);
        QString info;
        EXPECT_TRUE(dict.CheckIntegrity(info)) << qPrintable(info);
        for (auto& [id, object] : held)
            dict.Remove(object.get());
        EXPECT_EQ(dict.Count(), 0);
        EXPECT_EQ(dict.ErrorInfoCount(), 0);
    }
}

namespace {

// An owner of records whose objects are never made: it notes the ids it
// took and the ids it is asked to make.
class IdTaker : public RecordIdOwner {
public:
    explicit IdTaker(int aSpan) : fSpan(aSpan) {}
    TCustomVynxObject* MakeObjectForRecordId(qint64 aId) override
    {
        Asked.push_back(aId);
        return nullptr;
    }
    void ForEachRecordId(const std::function<void(qint64&)>& aVisit) override
    {
        for (qint64& id : Ids)
            aVisit(id);
    }
    int RecordIdSpan() const override { return fSpan; }
    void Take(TvynxObjectDictionary& aDict) { Ids.push_back(aDict.TakeRecordIds(*this, Handle)); }

    std::vector<qint64> Ids;
    std::vector<qint64> Asked;
    qint32 Handle = -1;

private:
    int fSpan;
};

} // namespace

// Records take runs of ids in turn, across owners and gaps; an id of a run is
// asked of its owner, an id between runs of nobody; the last ids raise.
TEST(ObjectDictionary, RecordIdRunsBelongToTheirOwners)
{
    TvynxObjectDictionary dict;
    IdTaker a(3);
    IdTaker b(1);
    for (int i = 0; i < 3; ++i)
        a.Take(dict);
    b.Take(dict);
    b.Take(dict);
    a.Take(dict);
    dict.SetLastObjectId(100);
    a.Take(dict);
    EXPECT_EQ(a.Ids, (std::vector<qint64>{1, 4, 7, 12, 101}));
    EXPECT_EQ(b.Ids, (std::vector<qint64>{10, 11}));
    EXPECT_EQ(dict.RecordCount(), 7);
    EXPECT_EQ(dict.LastObjectId(), 103);
    for (const qint64 id : {qint64(5), qint64(11), qint64(14), qint64(50), qint64(102), qint64(104)})
        EXPECT_EQ(dict.ObjectFromId(id), nullptr) << id;
    EXPECT_EQ(a.Asked, (std::vector<qint64>{5, 14, 102}));
    EXPECT_EQ(b.Asked, (std::vector<qint64>{11}));

    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    dict.SetLastObjectId(kMax - 2);
    EXPECT_THROW(a.Take(dict), EkvException);
    b.Take(dict);
    b.Take(dict);
    EXPECT_EQ(b.Ids.back(), kMax);
    EXPECT_THROW(b.Take(dict), EkvException);
    EXPECT_EQ(dict.LastObjectId(), kMax);
    dict.ForgetRecordOwner(a.Handle, qint64(a.Ids.size()));
    dict.ForgetRecordOwner(b.Handle, qint64(b.Ids.size()));
}
