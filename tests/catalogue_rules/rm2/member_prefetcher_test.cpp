#include "catalogue_rules/rm2/member_prefetcher.h"

#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "model/core/data_object.h"
#include "rm2_generator/rm2_generator.h"
#include "rm2_member_files.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include <gtest/gtest.h>

#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace {

// Prefetching switched on or off for the life of the object.
class PrefetchingSwitch {
public:
    explicit PrefetchingSwitch(bool aOn) { MemberPrefetcher::SetEnabled(aOn); }
    ~PrefetchingSwitch() { MemberPrefetcher::SetEnabled(true); }
    PrefetchingSwitch(const PrefetchingSwitch&) = delete;
    PrefetchingSwitch& operator=(const PrefetchingSwitch&) = delete;
};

// The threads of this process.
int ThreadCount()
{
    return int(QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// What a load left: its result or the exception it raised, the error list
// and the model's XML.
struct LoadOutcome {
    bool Ok = false;
    QString Raised; // "<type>: <message>"
    QString Errors;
    QByteArray Xml;

    bool operator==(const LoadOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& aOut, const LoadOutcome& aOutcome)
{
    return aOut << "ok " << aOutcome.Ok << ", raised \"" << aOutcome.Raised.toStdString()
                << "\", errors \"" << aOutcome.Errors.toStdString() << "\", " << aOutcome.Xml.size()
                << " bytes of XML";
}

// The model's XML as two loads of the same container give it: the times of
// change (the minute of the load) left out, the made-up GUIDs (new ones each
// load) numbered in the order they first appear, so that every reference
// between objects still counts.
QByteArray ComparableXml(const QByteArray& aXml)
{
    static const QRegularExpression guid(u"(<\\w*GUID>)([0-9A-F]{32})(</)"_s);
    static const QRegularExpression changed(u"<ED>\\d+</ED>"_s);
    QString xml = QString::fromUtf8(aXml);
    xml.replace(changed, u"<ED></ED>"_s);
    QHash<QString, int> numbers;
    QString result;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : guid.globalMatch(xml)) {
        const int number = int(numbers.emplace(m.captured(2), int(numbers.size())).value());
        result += QStringView(xml).sliced(at, m.capturedStart(2) - at);
        result += QString::number(number);
        at = m.capturedEnd(2);
    }
    result += QStringView(xml).sliced(at);
    return result.toUtf8();
}

// Runs the load into a model with something in it, with prefetching on or
// off, and checks that no thread of the load is left running.
LoadOutcome Load(bool aPrefetch, const std::function<bool(Tvyn6Dataobject&, TStringList&)>& aLoad)
{
    const PrefetchingSwitch prefetching(aPrefetch);
    Tvyn6Dataobject root;
    root.SetProgrammVersion(u"1.0"_s);
    TStringList errors;
    errors.Add(u"earlier"_s);
    LoadOutcome outcome;
    const int threads = ThreadCount();
    try {
        outcome.Ok = aLoad(root, errors);
    } catch (const Exception& e) {
        outcome.Raised = QString::fromLatin1(typeid(e).name()) + u": "_s + e.Message();
    }
    EXPECT_EQ(ThreadCount(), threads) << "a thread of the load is still running";
    outcome.Errors = errors.Text();
    outcome.Xml = ComparableXml(root.XmlBytes());
    return outcome;
}

LoadOutcome LoadFile(bool aPrefetch, const QString& aZip)
{
    return Load(aPrefetch, [&aZip](Tvyn6Dataobject& aRoot, TStringList& aErrors) {
        return TRm2Files::LoadRm2ZIPToDataobject(aRoot, aZip, &aErrors);
    });
}

// A generated container of some size, with malformed lines in two members
// (so that the error list has lines to compare).
QString Container(const testsupport::TempDir& aDir, const QString& aName, int aSeed)
{
    Rm2GeneratorOptions options;
    options.Lenses = 60;
    options.Coatings = 20;
    options.CombinationRules = 40;
    options.Seed = aSeed;
    const QString name = aDir.file(aName);
    Rm2WriteContainer(Rm2GenerateRecord(options), name);
    TZipFile zip;
    zip.Open(name, TZipMode::zmReadWrite);
    for (const QString& member : {u"LensType.Dat"_s, u"OptionsPrice.Dat"_s})
        zip.Add(zip.Read(zip.IndexOf(member)) + "   \r\n", member);
    zip.Close();
    return name;
}

// The container with the member's bytes replaced.
QByteArray WithMember(const testsupport::TempDir& aDir, const QByteArray& aZip,
                      const QString& aName, const QByteArray& aBytes)
{
    const QString name = aDir.file(u"changed.zip"_s);
    testsupport::writeAll(name, aZip);
    TZipFile zip;
    zip.Open(name, TZipMode::zmReadWrite);
    zip.Add(aBytes, aName);
    zip.Close();
    return testsupport::readAll(name);
}

} // namespace

// Every entry point gives the same model and the same messages with the
// members unpacked on a second thread as without; the reader asks for them
// in the order the worker unpacks them.
TEST(MemberPrefetcher, LoadsGiveTheSameModelWithAndWithoutIt)
{
    testsupport::TempDir dir;
    const QString main = Container(dir, u"main.zip"_s, 3);
    const QString alt = Container(dir, u"alt.zip"_s, 4);
    const QByteArray mainBytes = testsupport::readAll(main);

    const std::vector<std::pair<const char*, std::function<bool(Tvyn6Dataobject&, TStringList&)>>>
        loads = {
            {"file",
             [&](Tvyn6Dataobject& aRoot, TStringList& aErrors) {
                 return TRm2Files::LoadRm2ZIPToDataobject(aRoot, main, &aErrors);
             }},
            {"stream",
             [&](Tvyn6Dataobject& aRoot, TStringList& aErrors) {
                 QBuffer stream;
                 stream.setData(mainBytes);
                 stream.open(QIODevice::ReadOnly);
                 return TRm2Files::LoadRm2ZIPStreamToDataobject(aRoot, stream, &aErrors);
             }},
            {"alternative prices",
             [&](Tvyn6Dataobject& aRoot, TStringList& aErrors) {
                 return TRm2Files::LoadRm2ZIPAltPriceToDataobject(aRoot, main, alt, &aErrors);
             }},
        };
    const int outOfOrder = MemberPrefetcher::TakenOutOfOrder();
    for (const auto& [name, load] : loads) {
        const LoadOutcome with = Load(true, load);
        const LoadOutcome without = Load(false, load);
        EXPECT_TRUE(with.Ok) << name;
        EXPECT_EQ(with.Errors.count(u"\r\n"_s), 3) << name << ": " << with.Errors.toStdString();
        EXPECT_GT(with.Xml.size(), 100000) << name;
        EXPECT_EQ(with, without) << name;
    }
    EXPECT_EQ(MemberPrefetcher::TakenOutOfOrder(), outOfOrder);
}

// A member that can't be read fails the load with the same exception, at
// the same point of the read, with or without the worker: the model and the
// error list stay as they were, and the worker is gone.
TEST(MemberPrefetcher, AMemberThatCantBeReadFailsTheLoadTheSameWay)
{
    testsupport::TempDir dir;
    const QByteArray good = testsupport::readAll(Container(dir, u"good.zip"_s, 3));
    const QString bad = dir.file(u"bad.zip"_s);
    struct Case {
        const char* What;
        QByteArray Zip;
        qint64 MemberSizeLimit = 0; // 0: the default
    };
    const std::vector<Case> cases = {
        {"first member the reader asks for", WithDamagedMember(good, "Head.dat")},
        {"damaged early member", WithDamagedMember(good, "LensType.Dat")},
        {"damaged member the worker reaches ahead", WithDamagedMember(good, "LensPrice.Dat")},
        {"damaged last member", WithDamagedMember(good, "Pricelistchanges.Dat")},
        {"member over the size limit", good, 20000},
        {"member with too many lines",
         WithMember(dir, good, u"Options.Dat"_s,
                    QByteArray("x\r\n").repeated(TRm2Files::Rm2MemberLineLimit + 1))},
    };
    for (const Case& c : cases) {
        testsupport::writeAll(bad, c.Zip);
        TZipFile::SetDefaultMemberSizeLimit(c.MemberSizeLimit);
        const LoadOutcome with = LoadFile(true, bad);
        const LoadOutcome without = LoadFile(false, bad);
        TZipFile::SetDefaultMemberSizeLimit(0);
        EXPECT_FALSE(with.Raised.isEmpty()) << c.What;
        EXPECT_EQ(with.Errors, u"earlier\r\n"_s) << c.What;
        EXPECT_EQ(with, without) << c.What;
    }
}

// The reader stopped half-way by an exception that leaves the load (here
// thrown by the error list as a malformed line is reported), while the worker
// is ahead: the exception passes, the model stays and the worker is gone.
TEST(MemberPrefetcher, AnExceptionInTheReaderStopsTheWorker)
{
    testsupport::TempDir dir;
    const QString zip = Container(dir, u"a.zip"_s, 3);
    for (const bool prefetch : {true, false}) {
        const PrefetchingSwitch prefetching(prefetch);
        Tvyn6Dataobject root;
        root.SetProgrammVersion(u"1.0"_s);
        const QByteArray before = root.XmlBytes();
        TStringList errors;
        errors.OnChange = [](TStringList&) { throw std::runtime_error("stop"); };
        const int threads = ThreadCount();
        EXPECT_THROW(TRm2Files::LoadRm2ZIPToDataobject(root, zip, &errors), std::runtime_error)
            << prefetch;
        EXPECT_EQ(ThreadCount(), threads) << prefetch;
        EXPECT_EQ(root.XmlBytes(), before) << prefetch;
    }
}

// The prefetcher alone, with members made up: each member's bytes whatever
// order they are asked in, never more than the members allowed ahead of
// the reader, and a failure raised when its member is asked for.
TEST(MemberPrefetcher, HandsOverEachMemberAndKeepsItsBound)
{
    const std::vector<TRm2Member> order = {TRm2Member::HeadDat,      TRm2Member::LensTypeDat,
                                           TRm2Member::LensRangeDat, TRm2Member::BaseCurveDat,
                                           TRm2Member::LensGeoDat,   TRm2Member::LensPriceDat,
                                           TRm2Member::OptionsDat};
    constexpr int kAhead = 2;
    // The members asked for so far (counted before each is asked): the
    // worker may start member j only once fewer than kAhead of those before
    // it wait untaken, so j < asked + kAhead.
    std::atomic<int> asked{0};
    std::atomic<int> beyondTheBound{0};
    const std::thread::id caller = std::this_thread::get_id();
    const auto indexOf = [&order](TRm2Member aMember) {
        return int(std::find(order.begin(), order.end(), aMember) - order.begin());
    };
    const auto makeRoom = [](TRm2Member) { return QByteArray(16, Qt::Uninitialized); };
    const auto read = [&](TRm2Member aMember, QByteArray aRoom) {
        if (std::this_thread::get_id() != caller && indexOf(aMember) >= asked.load() + kAhead)
            ++beyondTheBound;
        if (aMember == TRm2Member::LensPriceDat)
            throw EInOutError(u"damaged"_s);
        aRoom = Rm2MemberName(aMember).toLatin1() + "\r\n";
        return aRoom;
    };
    const int outOfOrder = MemberPrefetcher::TakenOutOfOrder();
    MemberPrefetcher prefetcher(order, makeRoom, read, kAhead);
    const auto take = [&](TRm2Member aMember) {
        ++asked;
        return QString::fromLatin1(prefetcher.Take(aMember)).trimmed();
    };
    EXPECT_EQ(take(TRm2Member::HeadDat), u"Head.dat"_s);
    // Asked ahead of its turn: read on this thread.
    EXPECT_EQ(take(TRm2Member::LensGeoDat), u"LensGeo.Dat"_s);
    EXPECT_EQ(MemberPrefetcher::TakenOutOfOrder(), outOfOrder + 1);
    for (const TRm2Member m :
         {TRm2Member::LensTypeDat, TRm2Member::LensRangeDat, TRm2Member::BaseCurveDat})
        EXPECT_EQ(take(m), Rm2MemberName(m));
    try {
        take(TRm2Member::LensPriceDat);
        ADD_FAILURE() << "no error for the damaged member";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), u"damaged"_s);
    }
    // The worker stopped at the failure: a later member is read when asked.
    EXPECT_EQ(take(TRm2Member::OptionsDat), u"Options.Dat"_s);
    EXPECT_EQ(beyondTheBound.load(), 0);
}
