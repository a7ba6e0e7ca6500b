// The page list: look-ups, fresh ids and names, moving pages, the document
// record with its repairs, pasting through the clipboard, a subclass's
// record extension, and a whole document of pages, group pages and
// pictures of every kind read, painted and written back.
#include "layout_engine/zor_container_list.h"

#include "base/clipboard.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_di_pdf.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_metafile_converter.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_pdf.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_startup.h"
#include "zor_picture_fixtures.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;

namespace {

// A document's page list: its own class, a value after the record, and a
// note of every page loaded.
class TTestDocList : public TZorContainerList {
    ZOR_DECLARE_CLASS(TTestDocList)
public:
    // Written after the list record by WriteListExtension and read back by ReadListExtension; the
    // record test checks that it survives a round trip.
    QString Extra;
    // One name per page that the list reports as loaded, in reading order; the record test expects
    // the order of the record, which is the list's order.
    QStringList Loaded;
    // Called once for each page that ReadContainerListData brings in, so Loaded shows which pages
    // arrived and in what order.
    void ZorContainerGeladen(TZorContainer* aPage) override { Loaded.append(aPage->ContainerName()); }
    // SaveToClipBoard stores the record under this format and LoadFromClipBoard looks for it
    // there, so a plain TZorContainerList sees no record of this class on the clipboard.
    QString ClipBoardFormatName() const override { return QStringLiteral("TTestDocListSeiten"); }

protected:
    // Reads exactly the one string that WriteListExtension writes; if the two sides disagree, the
    // bytes written again after reading no longer equal the first record.
    void ReadListExtension(TZorReader& aReader) override { Extra = aReader.ReadString(); }
    // Mirror of ReadListExtension: one string at the end of the list record.
    void WriteListExtension(TZorWriter& aWriter) override { aWriter.WriteString(Extra); }
};
ZOR_IMPLEMENT_CLASS(TTestDocList, TZorContainerList)

class ZorContainerList : public ZorEngineTest {
protected:
    // Each notice goes into FNotices, so a test can check the count, the kind and the exact text
    // of what the engine reports instead of having it shown.
    void SetUp() override
    {
        ZorEngineTest::SetUp();
        SetZorNotifier([this](TZorNoticeKind aKind, const QString& aText) {
            FNotices.append({aKind, aText});
        });
        // The metafile pictures in the document test are converted through this path, which comes
        // from the build.
        SetMetafileConverterPath(QStringLiteral(LPL_EMF_TO_SVG));
    }
    // Reverses SetUp before the base teardown, so that no later test reports into the list of a
    // fixture that no longer exists and no converter path is left behind.
    void TearDown() override
    {
        SetMetafileConverterPath(QString());
        SetZorNotifier(nullptr);
        ZorEngineTest::TearDown();
    }

    // Kind and text of every notice since SetUp, in order; tests that check it only after their
    // own step clear it first.
    QList<std::pair<TZorNoticeKind, QString>> FNotices;
};

// A negative aId keeps the id that AddCont gave the page (1, 2, 3 … in an empty list); any aId of
// 0 or more is set afterwards, so 0 itself can be set to make a page without an id.
TZorContainer* AddPage(TZorContainerList& aList, const QString& aName, int aId = -1)
{
    TZorContainer* lPage = aList.AddCont(std::make_unique<TZorContainer>());
    lPage->SetContainerName(aName);
    if (aId >= 0)
        lPage->SetContainerId(aId);
    return lPage;
}

// With no selection every page is written; with one, only the selected pages are written.
QByteArray ListBytes(TZorContainerList& aList, const QList<TZorContainer*>* aSelection = nullptr)
{
    return WrittenBytes([&](TZorWriter& w) { aList.WriteContainerListData(w, aSelection); });
}

// The leading string that each written list record starts with is skipped before
// ReadContainerListData, as the document test also does before each part; aReplace chooses between
// replacing the pages and adding to them.
void ReadList(TZorContainerList& aList, const QByteArray& aBytes, bool aReplace)
{
    QBuffer lBuffer;
    lBuffer.setData(aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader lReader(lBuffer, 4096);
    lReader.ReadString();
    aList.ReadContainerListData(lReader, aReplace);
}

// Gives "name#id" for each page in list order, e.g. "Seite#1", so that one comparison checks both
// order and numbering.
QStringList Names(const TZorContainerList& aList)
{
    QStringList lNames;
    for (int i = 0; i < aList.Count(); ++i)
        lNames.append(aList.ContNameByIndex(i) + QLatin1Char('#')
                      + QString::number(aList.ContObjectByIndex(i)->ContainerId()));
    return lNames;
}

} // namespace

TEST_F(ZorContainerList, LookupsAndFreshIdsAndNames)
{
    TZorContainerList lList;
    // An empty list starts its ids at 1.
    EXPECT_EQ(lList.NextFreeContainerId(), 1);
    TZorContainer* a = AddPage(lList, QStringLiteral("Seite"));
    TZorContainer* b = AddPage(lList, QStringLiteral("seite1"));
    TZorContainer* c = AddPage(lList, QStringLiteral("SEITE"));
    EXPECT_EQ(Names(lList), (QStringList{QStringLiteral("Seite#1"), QStringLiteral("seite1#2"),
                                         QStringLiteral("SEITE#3")}));
    EXPECT_EQ(b->ParentZorContainerList(), &lList);
    EXPECT_GE(b->ContainerGUID().size(), 22);
    // Names are compared without case: "Seite" and "SEITE" take the bare name and "seite1" takes
    // suffix 1, so 2 is the first free one; a name not in use comes back unchanged.
    EXPECT_EQ(lList.NextFreeContainerName(QStringLiteral("Seite")), QStringLiteral("Seite2"));
    EXPECT_EQ(lList.NextFreeContainerName(QStringLiteral("Preise")), QStringLiteral("Preise"));
    // The name look-up ignores case and, of the three pages, returns the last one that matches.
    EXPECT_EQ(lList.ContObjectByName(QStringLiteral("seite")), c); // the last match
    // A name that is not found gives id 0, and an unknown id gives an empty name.
    EXPECT_EQ(lList.ContIdByName(QStringLiteral("fehlt")), 0);
    EXPECT_EQ(lList.ContObjectByID(2), b);
    EXPECT_EQ(lList.ContNameById(9), QString());
    // The GUID look-up ignores case.
    EXPECT_EQ(lList.ContObjectByGUID(a->ContainerGUID().toLower()), a);
    // An index past the end gives nullptr.
    EXPECT_EQ(lList.ContObjectByIndex(3), nullptr);
    EXPECT_EQ(lList.ContIndexByObject(nullptr), -1);
    TStringList lNames;
    // With true, an empty entry comes before the page names.
    lList.ContNamesToStrings(lNames, true);
    EXPECT_EQ(lNames.ToQStringList(), (QStringList{QString(), QStringLiteral("Seite"),
                                                   QStringLiteral("seite1"), QStringLiteral("SEITE")}));
    c->SetContainerId(-4);
    // The next free id is one more than the highest id: with ids 1, 2 and -4 that is 3.
    EXPECT_EQ(lList.NextFreeContainerId(), 3);

    // duplicates and missing ids
    a->SetContainerId(3);
    b->SetContainerId(3);
    c->SetContainerId(3);
    AddPage(lList, QStringLiteral("d"), 5);
    // With ids 3, 3, 3 and 5, each repeat after the first is listed once, giving two entries "3".
    lList.DoppelteIdToStrings(lNames);
    EXPECT_EQ(lNames.ToQStringList(), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    b->SetContainerId(0);
    c->SetContainerId(0);
    // Pages with id 0 get new ids above the highest one (5), in list order: b gets 6 and c gets 7.
    lList.UnbenutzteIdVerteilen();
    EXPECT_EQ(b->ContainerId(), 6);
    EXPECT_EQ(c->ContainerId(), 7);
}

// The look-ups by id and GUID and the next free id agree with a search of
// the pages after each kind of change: pages added, renumbered, given a new
// GUID, copied over, read into the page, removed, moved, read into the list
// (added and replacing) and cleared; with ids shared the first page with it
// is found.
TEST_F(ZorContainerList, LookupsFollowEveryChangeOfThePages)
{
    TZorContainerList lList;
    // A plain linear search that returns the first page matching, which is the reference that the
    // list's own look-ups are compared with.
    const auto lSearched = [&](const auto& aMatches) -> TZorContainer* {
        for (int i = 0; i < lList.Count(); ++i)
            if (aMatches(*lList.ContObjectByIndex(i)))
                return lList.ContObjectByIndex(i);
        return nullptr;
    };
    // After each change it checks that the next free id is the highest plus one, that every id
    // from -2 to two past the highest and every GUID in both cases gives the same page as the
    // linear search.
    const auto lCheck = [&](const char* aStep) {
        SCOPED_TRACE(aStep);
        int lMax = 0;
        for (int i = 0; i < lList.Count(); ++i)
            lMax = std::max(lMax, lList.ContObjectByIndex(i)->ContainerId());
        EXPECT_EQ(lList.NextFreeContainerId(), lMax + 1);
        for (int lId = -2; lId <= lMax + 2; ++lId)
            ASSERT_EQ(lList.ContObjectByID(lId),
                      lSearched([lId](const TZorContainer& p) { return p.ContainerId() == lId; }))
                << lId;
        for (int i = 0; i < lList.Count(); ++i) {
            const QString lGuid = lList.ContObjectByIndex(i)->ContainerGUID();
            for (const QString& lAsked : {lGuid.toLower(), lGuid.toUpper()})
                ASSERT_EQ(lList.ContObjectByGUID(lAsked), lSearched([&](const TZorContainer& p) {
                              return p.ContainerGUID().compare(lAsked, Qt::CaseInsensitive) == 0;
                          })) << i;
        }
        EXPECT_EQ(lList.ContObjectByGUID(QStringLiteral("{00000000-0000-0000-0000-000000000000}")), nullptr);
    };
    lCheck("empty");
    TZorContainer* a = AddPage(lList, QStringLiteral("a"));
    TZorContainer* b = AddPage(lList, QStringLiteral("b"));
    lCheck("added");
    TZorContainer* c = AddPage(lList, QStringLiteral("c"), 9);
    lCheck("added after a look-up");
    auto lOwnId = std::make_unique<TZorContainer>();
    lOwnId->SetContainerId(40);
    TZorContainer* d = lList.AddCont(std::move(lOwnId));
    // The page's own id 40 counts along with the list's ids 1, 2 and 9, so the highest is 40 and
    // AddCont gives it 41.
    EXPECT_EQ(d->ContainerId(), 41); // its own id counts
    lCheck("added with an id of its own");
    // b (index 1) now shares 9 with c (index 2); the look-up must give b, the first in list order,
    // although c had the id first.
    b->SetContainerId(9);
    lCheck("an id shared, the later page first");
    c->SetContainerId(50);
    lCheck("the highest id");
    // Lowering c from 50 to 2 makes d's 41 the highest again, so the next free id must drop back
    // to 42.
    c->SetContainerId(2);
    lCheck("the highest id gone");
    // a and b now share a GUID in different case; the GUID look-up must give a, which comes first.
    a->SetContainerGUID(b->ContainerGUID().toLower());
    lCheck("a GUID shared");
    d->Assign(*a);
    lCheck("copied over");
    TZorContainer lSource;
    lSource.SetContainerId(77);
    lSource.SetContainerGUID(QStringLiteral("{12345678-0000-0000-0000-000000000000}"));
    QBuffer lPageBytes;
    lPageBytes.open(QIODevice::ReadWrite);
    lSource.SaveToStream(lPageBytes);
    lPageBytes.seek(0);
    // Reading a page record into b replaces its id with the record's 77, and the list's look-ups
    // must follow even though the change came from the page.
    b->LoadFromStream(lPageBytes, false);
    EXPECT_EQ(b->ContainerId(), 77);
    lCheck("a page read");
    lList.DeleteByObject(a);
    lCheck("removed");
    lList.MoveContAbsolutIndex(d, 0);
    lCheck("moved");
    TZorContainerList lOther;
    AddPage(lOther, QStringLiteral("x"), 2);
    AddPage(lOther, QStringLiteral("y"), 100);
    ReadList(lList, ListBytes(lOther), false);
    lCheck("pages added by reading");
    // Replacing by reading leaves exactly the two pages of the record, with their ids.
    ReadList(lList, ListBytes(lOther), true);
    EXPECT_EQ(Names(lList), (QStringList{QStringLiteral("x#2"), QStringLiteral("y#100")}));
    lCheck("replaced by reading");
    lList.Clear();
    lCheck("cleared");
}

TEST_F(ZorContainerList, MovingPages)
{
    // When absolute is false, delta is an offset from the current index; when it is true, it is
    // the new index. order gives the page names afterwards.
    struct Case {
        int from;
        int delta; // or the absolute index when absolute
        bool absolute;
        const char* order;
    } kCases[] = {
        {0, -3, false, "ABCD"}, {0, 100, false, "BCDA"}, {2, -1, false, "ACBD"},
        {3, 1, true, "ADBC"},   {1, -7, true, "BACD"},
    };
    for (const Case& c : kCases) {
        TZorContainerList lList;
        for (const char* n : {"A", "B", "C", "D"})
            AddPage(lList, QString::fromLatin1(n));
        TZorContainer* lPage = lList.ContObjectByIndex(c.from);
        if (c.absolute)
            lList.MoveContAbsolutIndex(lPage, c.delta);
        else
            lList.MoveCont(lPage, c.delta);
        QString lOrder;
        for (int i = 0; i < lList.Count(); ++i)
            lOrder += lList.ContNameByIndex(i);
        EXPECT_EQ(lOrder, QString::fromLatin1(c.order)) << c.from << " " << c.delta;
        TZorContainer lStranger;
        // A page that is not in the list is neither moved nor deleted, and the count stays 4.
        lList.MoveCont(&lStranger, 1); // not in the list: nothing
        lList.DeleteByObject(&lStranger);
        EXPECT_EQ(lList.Count(), 4);
    }
}

// Pages read into a list that keeps its pages: a name already used gets
// " (n)", an id already used a fresh one.
TEST_F(ZorContainerList, PastedPagesGetFreeNamesAndIds)
{
    struct Case {
        const char* name;
        int id;
        const char* expected;
    } kCases[] = {
        {"Neu", 9, "Neu#9"},
        {"Preise", 9, "Preise (2)#9"},
        {"preise (1)", 9, "preise (1) (1)#9"},
        {"Neu", 2, "Neu#3"},
        {"Preise", 1, "Preise (2)#3"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        TZorContainerList lList;
        AddPage(lList, QStringLiteral("Preise"), 1);
        AddPage(lList, QStringLiteral("Preise (1)"), 2);
        TZorContainerList lSource;
        AddPage(lSource, QString::fromLatin1(c.name), c.id);
        ReadList(lList, ListBytes(lSource), false);
        ASSERT_EQ(lList.Count(), 3);
        EXPECT_EQ(Names(lList).last(), QString::fromLatin1(c.expected));
        EXPECT_EQ(lList.ContObjectByIndex(2)->ParentZorContainerList(), &lList);
    }
    // These repairs while adding produce no notice.
    EXPECT_TRUE(FNotices.isEmpty());
}

// A document whose pages share ids: the box names them, the first keeps its
// id, the later ones get fresh ids.
TEST_F(ZorContainerList, DuplicateIdsAreReportedAndRepaired)
{
    TZorContainerList lSource;
    AddPage(lSource, QStringLiteral("a"), 7);
    AddPage(lSource, QStringLiteral("b"), 7);
    AddPage(lSource, QStringLiteral("c"), 3);
    AddPage(lSource, QStringLiteral("d"), 3);
    AddPage(lSource, QStringLiteral("e"), 3);
    AddPage(lSource, QStringLiteral("f"), 0);
    TZorContainerList lList;
    AddPage(lList, QStringLiteral("alt"));
    // Replacing drops "alt". The ids 7, 7, 3, 3, 3 and 0 become 7, 11, 3, 10, 9 and 8: the first
    // page with an id keeps it, and fresh ids count up from 8 (one above 7) from the last page
    // backwards.
    ReadList(lList, ListBytes(lSource), true);
    EXPECT_EQ(Names(lList), (QStringList{QStringLiteral("a#7"), QStringLiteral("b#11"), QStringLiteral("c#3"),
                                         QStringLiteral("d#10"), QStringLiteral("e#9"), QStringLiteral("f#8")}));
    ASSERT_EQ(FNotices.size(), 1);
    EXPECT_EQ(FNotices[0].first, TZorNoticeKind::Information);
    // One information notice lists each repeated id (7, 3, 3) on its own line; the page with id 0
    // is not listed.
    EXPECT_EQ(FNotices[0].second, QStringLiteral("Doppelte ID7\n3\n3\n"));
}

TEST_F(ZorContainerList, RecordOfSelectedPagesAndTheSubclassExtension)
{
    TTestDocList lList;
    AddPage(lList, QStringLiteral("eins"));
    TZorContainer* lTwo = AddPage(lList, QStringLiteral("zwei"));
    TZorContainer* lThree = AddPage(lList, QStringLiteral("drei"));
    AddBox(*lTwo, QStringLiteral("Kasten"), 1, 2, 3, 4);
    lList.Extra = QStringLiteral("Zusatz");
    // The selection is given in reverse, but the record follows the list's order, so zwei comes
    // before drei when read.
    const QList<TZorContainer*> lSelection{lThree, lTwo};
    const QByteArray lBytes = ListBytes(lList, &lSelection);

    TTestDocList lRead;
    ReadList(lRead, lBytes, true);
    // The selected pages keep their ids 2 and 3 and their GUIDs, and zwei brings its box along.
    EXPECT_EQ(Names(lRead), (QStringList{QStringLiteral("zwei#2"), QStringLiteral("drei#3")}));
    EXPECT_EQ(lRead.Loaded, (QStringList{QStringLiteral("zwei"), QStringLiteral("drei")}));
    EXPECT_EQ(lRead.Extra, QStringLiteral("Zusatz"));
    EXPECT_EQ(lRead.ContObjectByIndex(0)->DrawItemCount(), 1);
    EXPECT_EQ(lRead.ContObjectByIndex(0)->ContainerGUID(), lTwo->ContainerGUID());
    // Writing the list that was read yields the same bytes, including the extension string.
    EXPECT_EQ(ListBytes(lRead), lBytes);
}

// A page class that is not registered is reported and fails the reading;
// the list keeps its pages (replacing or adding).
TEST_F(ZorContainerList, UnregisteredPageClassKeepsTheList)
{
    TZorContainerList lSource;
    AddPage(lSource, QStringLiteral("gut"));
    AddPage(lSource, QStringLiteral("fremd"));
    QByteArray lBytes = ListBytes(lSource);
    // The class name with its length byte in front. The replacement has the same length, so only
    // the class of the second page changes and the record keeps its size.
    const QByteArray lClass = QByteArrayLiteral("\x0dTZorContainer");
    const qsizetype lSecond = lBytes.indexOf(lClass, lBytes.indexOf(lClass) + 1);
    ASSERT_GT(lSecond, 0);
    lBytes.replace(lSecond, lClass.size(), QByteArrayLiteral("\x0dTZorUnbekannt"));
    for (bool lReplace : {true, false}) {
        SCOPED_TRACE(lReplace);
        FNotices.clear();
        TZorContainerList lList;
        AddPage(lList, QStringLiteral("bleibt"));
        // Both when replacing and when adding, the read throws and the list keeps its one page,
        // with its id.
        EXPECT_THROW(ReadList(lList, lBytes, lReplace), EFilerError);
        EXPECT_EQ(Names(lList), QStringList{QStringLiteral("bleibt#1")});
        ASSERT_EQ(FNotices.size(), 1);
        EXPECT_EQ(FNotices[0].first, TZorNoticeKind::Warning);
        EXPECT_EQ(FNotices[0].second,
                  QStringLiteral("TZorUnbekannt wurde nicht registriert.\nDas Laden der Datei wurde unterbrochen"));
    }
    // a record cut short fails the same way
    TZorContainerList lList;
    AddPage(lList, QStringLiteral("bleibt"));
    // A record cut to 60 bytes throws a read error and also leaves the page that was there.
    EXPECT_THROW(ReadList(lList, ListBytes(lSource).left(60), true), EReadError);
    EXPECT_EQ(lList.Count(), 1);
}

TEST_F(ZorContainerList, PagesThroughTheClipboard)
{
    TTestDocList lSource;
    AddPage(lSource, QStringLiteral("Preise"));
    TZorContainer* lSecond = AddPage(lSource, QStringLiteral("Titel"));
    const QList<TZorContainer*> lSelection{lSecond};
    // Only the selected page "Titel" goes to the clipboard, under TTestDocList's format.
    lSource.SaveToClipBoard(&lSelection);
    EXPECT_TRUE(lSource.IsClipboardAvaliable());
    EXPECT_FALSE(TZorContainerList().IsClipboardAvaliable());

    TTestDocList lTarget;
    AddPage(lTarget, QStringLiteral("Titel"));
    // Pasting adds to the target: the name "Titel" is taken, so the page becomes "Titel (1)", and
    // it gets id 2.
    lTarget.LoadFromClipBoard();
    EXPECT_EQ(Names(lTarget), (QStringList{QStringLiteral("Titel#1"), QStringLiteral("Titel (1)#2")}));

    // a record of another list class in the same format changes nothing
    TZorContainerList lOther;
    AddPage(lOther, QStringLiteral("X"));
    QByteArray lBytes = WrittenBytes([&](TZorWriter& w) { lOther.WriteContainerListData(w); });
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::ReadOnly);
    // A TZorContainerList record put under TTestDocList's format name; LoadFromClipBoard leaves
    // the list at two pages.
    CopyStreamToClipboard(lTarget.ClipBoardFormatName(), lBuffer);
    lTarget.LoadFromClipBoard();
    EXPECT_EQ(lTarget.Count(), 2);

    // damaged bytes raise a read error and change nothing
    QByteArray lDamaged = ListBytes(lSource).left(40);
    QBuffer lDamagedBuffer(&lDamaged);
    lDamagedBuffer.open(QIODevice::ReadOnly);
    CopyStreamToClipboard(lTarget.ClipBoardFormatName(), lDamagedBuffer);
    // A record cut to 40 bytes throws a read error and leaves the two pages as they were.
    EXPECT_THROW(lTarget.LoadFromClipBoard(), EReadError);
    EXPECT_EQ(lTarget.Count(), 2);
}

TEST_F(ZorContainerList, OverAllPages)
{
    TZorContainerList lList;
    TZorContainer* a = AddPage(lList, QStringLiteral("a"));
    TZorContainer* b = AddPage(lList, QStringLiteral("b"));
    AddBox(*a, QStringLiteral("x"), 0, 0, 1, 1);
    AddBox(*b, QStringLiteral("y"), 0, 0, 1, 1);
    AddBox(*b, QStringLiteral("z"), 0, 0, 1, 1);
    TZorDrawItemSimpleList lItems;
    // Items are collected page by page, each in its own order, so the last of the three is b's
    // second box.
    lList.GetAllDrawItems(lItems);
    ASSERT_EQ(lItems.size(), 3);
    EXPECT_EQ(lItems[2]->Name(), QStringLiteral("z"));
    a->SetMarkiert(true);
    lList.MarkierungAlleEntfernen();
    EXPECT_FALSE(a->Markiert());
    TStringList lFonts;
    // Each line maps a font to its substitute. The lookup ignores case, and the substitute for
    // "Times" is only "Serif", what lies between the first and the second '='.
    lFonts.SetText(QStringLiteral("Arial=Liberation Sans\r\nTimes=Serif=x"));
    lList.SetFontersatzToPages(lFonts);
    EXPECT_TRUE(b->FontErsatzAktiv());
    EXPECT_EQ(b->GetFontErsatz(QStringLiteral("times")), QStringLiteral("Serif"));
    // An empty list turns substitution off on every page.
    lList.SetFontersatzToPages(TStringList());
    EXPECT_FALSE(b->FontErsatzAktiv());
}

// A document: pictures of every kind in the store, a page of group pages,
// and a page showing a group and store and local pictures and a PDF page.
// Read into fresh lists, it paints headless and writes back the same bytes.
TEST_F(ZorContainerList, ADocumentWithGroupsAndPicturesRoundTrips)
{
    TZorPictureList lStore;
    const struct {
        const char* name;
        TZorPictureListItemPictureType type;
        QByteArray bytes;
    } kPictures[] = {
        {"Logo", ptBitmap, ImageBytes(PlainImage(40, 20, Qt::blue), "BMP")},
        {"Wappen", ptMetafile, EmfBytes()},
        {"Foto", ptJpeg, CmykJpegBytes({{0, 255, 255, 255}, {255, 0, 255, 255}})},
        {"Icon", ptpng, ImageBytes(PlainImage(10, 10, QColor(255, 0, 0, 100)), "PNG")},
        {"Katalog", ptpdf, A4PdfBytes()},
    };
    // Each picture is loaded into the member that matches its type; the CMYK JPEG and the PDF
    // bytes are compared again after reading.
    for (const auto& p : kPictures) {
        TZorPictureListItem* lEntry = lStore.NewPicture(QString::fromLatin1(p.name));
        lEntry->SetPictureType(p.type);
        switch (p.type) {
        case ptBitmap:
            lEntry->Bitmap().LoadFromBytes(p.bytes);
            break;
        case ptMetafile:
            lEntry->Metafile().LoadFromBytes(p.bytes);
            break;
        case ptJpeg:
            lEntry->JpegImage().LoadFromBytes(p.bytes);
            break;
        case ptpng:
            lEntry->PngObject().LoadFromBytes(p.bytes);
            break;
        case ptpdf:
            lEntry->PdfDocument().LoadFromBytes(p.bytes);
            break;
        }
    }
    TZorContainerList lGroups;
    lGroups.SetPictureList(&lStore);
    // The group pages resolve groups against their own list, and the document's pages resolve
    // theirs against the group pages, so the item named "kopf" finds the page "Kopf".
    lGroups.SetObjektList(&lGroups);
    TZorContainerList lPages;
    lPages.SetPictureList(&lStore);
    lPages.SetObjektList(&lGroups);

    TZorContainer* lHead = AddPage(lGroups, QStringLiteral("Kopf"));
    auto lIcon = std::make_unique<TZorDIPng>();
    lIcon->Width().SetSimpleValue(1);
    lIcon->Height().SetSimpleValue(1);
    lHead->AddDrawItemX(std::move(lIcon), QStringLiteral("Icon"));
    // The item is reached by index 0, the first item on "Kopf", to give it the store's picture
    // "Icon".
    static_cast<TZorDIPng*>(lHead->DrawItemByIndex(0))->SetPictureListBildName(QStringLiteral("Icon"));
    AddBox(*lHead, QStringLiteral("Rahmen"), 0, 0, 4, 2);

    TZorContainer* lPage = AddPage(lPages, QStringLiteral("Seite 1"));
    // The reference is taken before ownership moves to the page; each item is 3 by 2 cm at the
    // given corner, in cm.
    const auto lAdd = [&](std::unique_ptr<TZorDrawItem> aItem, double aLeft, double aTop) -> TZorDrawItem& {
        TZorDrawItem& lRef = *aItem;
        aItem->Left().SetSimpleValue(aLeft);
        aItem->Top().SetSimpleValue(aTop);
        aItem->Width().SetSimpleValue(3);
        aItem->Height().SetSimpleValue(2);
        lPage->AddDrawItemX(std::move(aItem), lRef.Name());
        return lRef;
    };
    static_cast<TZorDIObjektGruppe&>(lAdd(std::make_unique<TZorDIObjektGruppe>(), 1, 1))
        .SetObjektGruppeName(QStringLiteral("kopf"));
    static_cast<TZorDIBitmap&>(lAdd(std::make_unique<TZorDIBitmap>(), 1, 4))
        .SetPictureListBildName(QStringLiteral("Logo"));
    static_cast<TZorDIMetafile&>(lAdd(std::make_unique<TZorDIMetafile>(), 5, 4))
        .SetPictureListBildName(QStringLiteral("Wappen"));
    static_cast<TZorDIJpeg&>(lAdd(std::make_unique<TZorDIJpeg>(), 9, 4))
        .SetPictureListBildName(QStringLiteral("Foto"));
    static_cast<TZorDIJpeg&>(lAdd(std::make_unique<TZorDIJpeg>(), 13, 4))
        .LocalPicture()
        .LoadFromBytes(ImageBytes(PlainImage(30, 20, Qt::darkGreen), "JPEG", 80));
    auto& lPdf = static_cast<TZorDIPdf&>(lAdd(std::make_unique<TZorDIPdf>(), 1, 8));
    lPdf.SetPictureListBildName(QStringLiteral("Katalog"));
    lPdf.SetAutoSize(false);
    // An item without a picture, so it adds no image to the paint count below.
    lAdd(std::make_unique<TZorDIAction>(), 10, 10);
    // every kind once more with its own picture in the item's record
    static_cast<TZorDIBitmap&>(lAdd(std::make_unique<TZorDIBitmap>(), 1, 12))
        .LocalBitmap()
        .LoadFromBytes(kPictures[0].bytes);
    static_cast<TZorDIMetafile&>(lAdd(std::make_unique<TZorDIMetafile>(), 5, 12))
        .LocalMetafile()
        .LoadFromBytes(kPictures[1].bytes);
    static_cast<TZorDIPng&>(lAdd(std::make_unique<TZorDIPng>(), 9, 12))
        .LocalPicture()
        .LoadFromBytes(kPictures[3].bytes);
    auto& lLocalPdf = static_cast<TZorDIPdf&>(lAdd(std::make_unique<TZorDIPdf>(), 13, 12));
    lLocalPdf.LocalPdfDocument().LoadFromBytes(kPictures[4].bytes);
    lLocalPdf.SetAutoSize(false);

    // Writes store, group pages and pages into one stream, in the order in which the reading block
    // below takes them back.
    const auto lDocument = [](TZorPictureList& aStore, TZorContainerList& aGroups, TZorContainerList& aPages) {
        return WrittenBytes([&](TZorWriter& w) {
            aStore.WriteListData(w, false);
            aGroups.WriteContainerListData(w);
            aPages.WriteContainerListData(w);
        });
    };
    const QByteArray lBytes = lDocument(lStore, lGroups, lPages);

    TZorPictureList lReadStore;
    TZorContainerList lReadGroups;
    TZorContainerList lReadPages;
    lReadGroups.SetPictureList(&lReadStore);
    lReadGroups.SetObjektList(&lReadGroups);
    lReadPages.SetPictureList(&lReadStore);
    lReadPages.SetObjektList(&lReadGroups);
    {
        QBuffer lBuffer;
        lBuffer.setData(lBytes);
        lBuffer.open(QIODevice::ReadOnly);
        TZorReader lReader(lBuffer, 4096);
        lReader.ReadString();
        lReadStore.ReadListData(lReader);
        lReader.ReadString();
        lReadGroups.ReadContainerListData(lReader, true);
        lReader.ReadString();
        lReadPages.ReadContainerListData(lReader, true);
        // Each part reads exactly what was written, so nothing is left over.
        EXPECT_EQ(lReader.BytesRemaining(), 0);
    }
    EXPECT_EQ(lReadStore.ItemByIndex(2)->JpegImage().Bytes(), kPictures[2].bytes);
    EXPECT_EQ(lReadStore.ItemByIndex(4)->PdfDocument().Bytes(), kPictures[4].bytes);

    TZorContainer& lReadPage = *lReadPages.ContObjectByIndex(0);
    // The last four items are the ones with a picture of their own, in the order in which they
    // were added.
    const auto lLocal = [&](int aIndex) {
        return lReadPage.DrawItemByIndex(lReadPage.DrawItemCount() - 4 + aIndex);
    };
    EXPECT_EQ(static_cast<TZorDIBitmap*>(lLocal(0))->LocalBitmap().Bytes(), kPictures[0].bytes);
    EXPECT_EQ(static_cast<TZorDIMetafile*>(lLocal(1))->LocalMetafile().Bytes(), kPictures[1].bytes);
    EXPECT_EQ(static_cast<TZorDIPng*>(lLocal(2))->LocalPicture().Bytes(), kPictures[3].bytes);
    EXPECT_EQ(static_cast<TZorDIPdf*>(lLocal(3))->LocalPdfDocument().Bytes(), kPictures[4].bytes);
    RecordingCanvas lCanvas(QSize(800, 600), 96);
    lReadPage.Draw(lCanvas, TZorPaintContext());
    // the group's PNG, bitmap, metafile, two JPEGs and the PDF page from
    // the store; bitmap, metafile, PNG and PDF page of their own
    EXPECT_EQ(lCanvas.RecordsOf(CanvasOp::Image).size(), 10u);
    const QImage& lImage = lCanvas.Image();
    // The point at 2 and 5 cm lies inside the store bitmap item (1 to 4 cm across, 4 to 6 cm
    // down), which is filled from the plain blue image; the point at 5.5 and 4.5 cm lies inside
    // the store metafile item.
    EXPECT_EQ(lImage.pixelColor(CmToPixelX(lCanvas, 2, 1), CmToPixelY(lCanvas, 5, 1)), QColor(Qt::blue));
    EXPECT_EQ(lImage.pixelColor(CmToPixelX(lCanvas, 5.5, 1), CmToPixelY(lCanvas, 4.5, 1)), QColor(Qt::red));
    EXPECT_TRUE(FNotices.isEmpty());

    // Read and written again, the whole document gives the same bytes.
    EXPECT_EQ(lDocument(lReadStore, lReadGroups, lReadPages), lBytes);
}
