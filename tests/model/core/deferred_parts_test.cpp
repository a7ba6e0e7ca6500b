// Parts made on first use (deferred_parts.h), driven through the header by a
// small owner: the part is made once, under the ids reserved for it and with
// the reserved edit date, a part not made yet writes what the made one
// writes, a kind of its own is used for the part and for its pattern, and
// the part goes with its owner. The slot itself: the ids it holds, and a
// part of two objects whose first id the slot holds until it is made.
#include "model/core/deferred_parts.h"

#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "pricing/formula_calc.h"
#include "pricing/local_formulas.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr TDateTime kReservedDate = 45292.25;  // 2024-01-01 06:00

// A picture whose kind names its file: what an owner would set on its part.
struct NamedPicturePart {
    using DeferredPartType = Tvyn6DataImage;
    static std::unique_ptr<Tvyn6DataImage> Make(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent, bool aWithId)
    {
        auto picture = vynxCreate<Tvyn6DataImage>(aRoot, aParent, aWithId);
        picture->SetFileName(u"muster.png"_s);
        return picture;
    }
};

// An owner with two parts made on first use: a plain picture and a named
// one, one reserved id each.
class PartOwner : public Tvyn6DataImage {
public:
    static constexpr size_t kIds = 2;

    PartOwner(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent, bool aWithId)
        : Tvyn6DataImage(aRoot, aParent, aWithId),
          fBase(ReserveObjectIdRun(aRoot->ObjectDict(), int(kIds)))
    {
    }

    std::array<qint64, kIds> Ids() const
    {
        ++fIdsAsked;
        return ReservedIdsOf<kIds>(fBase, nullptr);
    }
    Tvyn6DataImage* Plain() const
    {
        return MadePart<Tvyn6DataImage>(fPlain, const_cast<PartOwner*>(this), [this] { return Ids(); }, 0,
                                        kReservedDate);
    }
    Tvyn6DataImage* Named() const
    {
        return MadePart<NamedPicturePart>(fNamed, const_cast<PartOwner*>(this), Ids(), 1, kReservedDate);
    }
    QByteArray PlainXml() const
    {
        const std::array<qint64, kIds> ids = Ids();
        return Written([&](QIODevice& d) {
            WritePart<Tvyn6DataImage>(d, fPlain.get(), std::span(ids).subspan(0), kReservedDate);
        });
    }
    QByteArray NamedXml() const
    {
        const std::array<qint64, kIds> ids = Ids();
        return Written([&](QIODevice& d) {
            WritePart<NamedPicturePart>(d, fNamed.get(), std::span(ids).subspan(1), kReservedDate);
        });
    }

    qint64 fBase;
    mutable int fIdsAsked = 0;
    mutable DeferredPart<Tvyn6DataImage> fPlain;
    mutable DeferredPart<Tvyn6DataImage> fNamed;

private:
    template <class F>
    static QByteArray Written(F aWrite)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        aWrite(buffer);
        return buffer.data();
    }
};

QByteArray ElementOf(const TCustomVynxObject& aObject)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    aObject.SaveToXmlStream(buffer);
    return buffer.data();
}

// An owner that keeps the first id of its part in the slot itself, as a
// coating's price row keeps its local formula: a formula and its
// calculation, two ids.
class FormulaOwner : public Tvyn6DataImage {
public:
    FormulaOwner(Tvyn6Dataobject* aRoot, ModelXmlNode* aParent, bool aWithId) : Tvyn6DataImage(aRoot, aParent, aWithId)
    {
        fFormula.Hold(ReserveObjectIdRun(aRoot->ObjectDict(), 2));
    }
    std::array<qint64, 2> Ids() const { return {fFormula.HeldId(), fFormula.HeldId() + 1}; }
    Tvyn6DataFormelLokalGlas* Formula() const
    {
        return MadePart<Tvyn6DataFormelLokalGlas>(fFormula, const_cast<FormulaOwner*>(this), Ids(), kReservedDate);
    }
    QByteArray FormulaXml() const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WritePart<Tvyn6DataFormelLokalGlas>(buffer, fFormula.get(), Ids(), kReservedDate);
        return buffer.data();
    }

    mutable DeferredPart<Tvyn6DataFormelLokalGlas> fFormula;
};

} // namespace

TEST(DeferredParts, MadeOnceOnFirstUseUnderTheReservedIdsAndWrittenAlikeBefore)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    auto owner = vynxCreate<PartOwner>(&root, nullptr, true);
    auto later = vynxCreate<Tvyn6DataImage>(&root, nullptr, true);
    const qint64 base = owner->fBase;
    ASSERT_NE(base, 0);
    EXPECT_EQ(later->ObjectID(), base + qint64(PartOwner::kIds)) << "reserved ids are not handed out again";

    const QByteArray plainBefore = owner->PlainXml();
    const QByteArray namedBefore = owner->NamedXml();
    EXPECT_EQ(owner->fPlain.get(), nullptr);
    EXPECT_EQ(dict.ObjectFromId(base), nullptr);
    EXPECT_NE(plainBefore.indexOf("<OID>" + QByteArray::number(base) + "</OID>"), -1) << plainBefore.constData();

    // Made once: the lazy form asks for the ids only when it makes the part.
    owner->fIdsAsked = 0;
    Tvyn6DataImage* plain = owner->Plain();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(owner->fIdsAsked, 1);
    EXPECT_EQ(owner->Plain(), plain);
    EXPECT_EQ(owner->fIdsAsked, 1);
    EXPECT_EQ(plain->ObjectID(), base);
    EXPECT_EQ(plain->EditDate(), kReservedDate);
    EXPECT_EQ(plain->Parent(), owner.get());
    EXPECT_EQ(dict.ObjectFromId(base), plain);
    EXPECT_EQ(owner->PlainXml(), plainBefore);

    // A kind of its own makes the part and the pattern of the unmade part.
    EXPECT_NE(namedBefore.indexOf("muster.png"), -1) << namedBefore.constData();
    EXPECT_EQ(plainBefore.indexOf("muster.png"), -1);
    Tvyn6DataImage* named = owner->Named();
    EXPECT_EQ(named->FileName(), u"muster.png"_s);
    EXPECT_EQ(named->ObjectID(), base + 1);
    EXPECT_EQ(owner->Named(), named);
    EXPECT_EQ(owner->NamedXml(), namedBefore);
}

TEST(DeferredParts, PartGoesWithItsOwner)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    auto owner = vynxCreate<PartOwner>(&root, nullptr, true);
    const qint64 id = owner->Named()->ObjectID();
    EXPECT_EQ(owner->Plain()->ObjectID(), id - 1);
    ASSERT_NE(dict.ObjectFromId(id), nullptr);
    owner.reset();
    EXPECT_EQ(dict.ObjectFromId(id), nullptr);
    EXPECT_EQ(dict.ObjectFromId(id - 1), nullptr);
    // The pattern of a kind is no part of any root: it outlives every owner.
    EXPECT_EQ(PartPattern<NamedPicturePart>().Rootvyn6Dataobject(), nullptr);
    EXPECT_EQ(PartPattern<NamedPicturePart>().FileName(), u"muster.png"_s);
}

TEST(DeferredParts, SlotKeepsTheIdsItCanHold)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kEdge = qint64(1) << 62;
    static_assert(sizeof(DeferredPart<Tvyn6DataImage>) == sizeof(qint64));
    DeferredPart<Tvyn6DataImage> slot;
    EXPECT_FALSE(slot.Made());
    EXPECT_EQ(slot.HeldId(), 0);
    for (const qint64 id : {qint64(0), qint64(1), qint64(-1), qint64(4711), kEdge - 1, -kEdge}) {
        ASSERT_TRUE(DeferredPart<Tvyn6DataImage>::CanHold(id)) << id;
        slot.Hold(id);
        EXPECT_FALSE(slot.Made()) << id;
        EXPECT_EQ(slot.get(), nullptr) << id;
        EXPECT_EQ(slot.HeldId(), id);
    }
    for (const qint64 id : {kEdge, -kEdge - 1, kMax, kMin})
        EXPECT_FALSE(DeferredPart<Tvyn6DataImage>::CanHold(id)) << id;
}

// The slot holds the part's first id; the part not made writes the element
// of a formula made at once under the reserved ids; made later, the formula
// and its calculation take exactly those ids and the reserved date; the slot
// frees the part with its owner, on a move and when it holds an id again.
TEST(DeferredParts, SlotHoldsTheFirstIdUntilThePartIsMadeUnderItAndOwnsThePart)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    auto owner = vynxCreate<FormulaOwner>(&root, nullptr, true);
    auto later = vynxCreate<Tvyn6DataImage>(&root, nullptr, true);
    const qint64 first = owner->fFormula.HeldId();
    ASSERT_GT(first, owner->ObjectID());
    EXPECT_EQ(later->ObjectID(), first + 2) << "reserved ids are not handed out again";
    EXPECT_EQ(dict.ObjectFromId(first), nullptr);
    EXPECT_EQ(dict.ObjectFromId(first + 1), nullptr);

    // The same steps in a second root, the formula made at once: the
    // element to expect.
    Tvyn6Dataobject atOnceRoot;
    auto atOnceOwner = vynxCreate<Tvyn6DataImage>(&atOnceRoot, nullptr, true);
    auto atOnce = vynxCreate<Tvyn6DataFormelLokalGlas>(&atOnceRoot, atOnceOwner.get(), true);
    ASSERT_EQ(atOnce->ObjectID(), first);
    ASSERT_EQ(atOnce->Formel()->ObjectID(), first + 1);
    atOnce->SetEditDate(kReservedDate);
    atOnce->Formel()->SetEditDate(kReservedDate);
    const QByteArray expected = ElementOf(*atOnce);

    EXPECT_EQ(owner->FormulaXml(), expected);
    Tvyn6DataFormelLokalGlas* formula = owner->Formula();
    EXPECT_TRUE(owner->fFormula.Made());
    EXPECT_EQ(owner->fFormula.HeldId(), 0);
    EXPECT_EQ(owner->Formula(), formula);
    EXPECT_EQ(formula->Parent(), owner.get());
    EXPECT_EQ(formula->ObjectID(), first);
    EXPECT_EQ(formula->Formel()->ObjectID(), first + 1);
    EXPECT_EQ(formula->Formel()->EditDate(), kReservedDate);
    EXPECT_EQ(dict.ObjectFromId(first), formula);
    EXPECT_EQ(dict.ObjectFromId(first + 1), formula->Formel());
    EXPECT_EQ(owner->FormulaXml(), expected);
    EXPECT_EQ(dict.NextObjectId(), later->ObjectID() + 1) << "making the part took no new id";

    // A move hands the part over; the slot left behind holds nothing.
    DeferredPart<Tvyn6DataFormelLokalGlas> moved(std::move(owner->fFormula));
    EXPECT_FALSE(owner->fFormula.Made());
    EXPECT_EQ(moved.get(), formula);
    owner->fFormula = std::move(moved);
    EXPECT_EQ(owner->fFormula.get(), formula);

    // Holding an id again frees the made part.
    owner->fFormula.Hold(first);
    EXPECT_EQ(dict.ObjectFromId(first), nullptr);
    EXPECT_EQ(dict.ObjectFromId(first + 1), nullptr);
    EXPECT_EQ(owner->FormulaXml(), expected);

    // The owner frees its part.
    owner->Formula();
    ASSERT_NE(dict.ObjectFromId(first), nullptr);
    owner.reset();
    EXPECT_EQ(dict.ObjectFromId(first), nullptr);
    EXPECT_EQ(dict.ObjectFromId(first + 1), nullptr);
    dict.CheckIntegrity();
}
