// The page: its record in every version, loading all or nothing, files,
// names and z-order, hit tests, layers, fonts and the operations over items.
#include "layout_engine/zor_container.h"

#include "layout_engine/zor_container_list.h"
#include "support/test_support.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace zortest;

namespace {

// Fixture shared by every test below: SetUp registers the item kinds the page can read and pins
// the system font list to two families, and TearDown undoes both global hooks so that no test sees
// another's fixed sources.
class ZorContainer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration must come first, since reading a record that names an unregistered item
        // class throws, as AFailedLoadLeavesThePageAsItWas shows.
        RegisterTestKinds();
        // This list stands in for the installed fonts, so "Arial" and "Times" count as present
        // while "Futura" in FontSubstitution counts as missing.
        SetZorFontFamiliesSource([] { return QStringList{QStringLiteral("Arial"), QStringLiteral("Times")}; });
    }
    void TearDown() override
    {
        // The guid source is global; EveryPageRecordVersionReads pins it to a fixed clock and
        // random value, so it is reset here.
        ResetZorGuidSource();
        SetZorFontFamiliesSource(nullptr);
    }
};

// Builds a short-string record as the page writer emits it: the byte 0x06, one length byte, then
// the Latin-1 bytes, so "ZORContainerEnd" takes 2 + 15 = 17 bytes.
QByteArray ShortString(const char* aText)
{
    const QByteArray lText(aText);
    // The length goes into a single char, so this helper serves only for the short markers used
    // here.
    return QByteArray(1, '\x06') + char(lText.size()) + lText;
}

const QByteArray cEmptyText = QByteArray::fromHex("1200000000");
const QByteArray cZeroFloat = QByteArray::fromHex("0500000000000000000000");

// Returns item names in list order, which is also the z-order the ZOrderOperations cases compare
// against.
QStringList Names(const TZorContainer& aPage)
{
    QStringList lNames;
    for (const TZorDrawItem* lItem : aPage.Itemlist())
        lNames.append(lItem->Name());
    return lNames;
}

TEST_F(ZorContainer, EmptyPageIsWrittenAsTheKnown144Bytes)
{
    TZorContainer lPage;
    // Byte sum: 19 for the begin marker, 1, 20 for the second marker, 2, 5, 2, 5, 17 for the end
    // marker, 1, two floats of 11 each, then ten texts of 5 each, giving 94 + 50 = 144.
    QByteArray lExpected = ShortString("ZORContainerBegin") + QByteArray(1, '\x01')
                           + ShortString("ZORContainerBegin2") + QByteArray::fromHex("0205")
                           + cEmptyText + QByteArray::fromHex("0200") + cEmptyText
                           + ShortString("ZORContainerEnd") + QByteArray(1, '\x00') + cZeroFloat
                           + cZeroFloat;
    for (int i = 0; i < 10; ++i)
        lExpected += cEmptyText;
    ASSERT_EQ(lExpected.size(), 144);

    EXPECT_EQ(PageBytes(lPage), lExpected);
    // After writing, the recorded size is the whole record, marker included.
    EXPECT_EQ(lPage.TempContainerSize(), 144);

    // Read back, the leading marker read by the caller is not counted.
    TZorContainer lRead;
    EXPECT_EQ(LoadPage(lRead, lExpected), 1);
    // 125 is 144 minus the 19 bytes of the leading "ZORContainerBegin" short string, which the
    // loader consumes before the size is counted.
    EXPECT_EQ(lRead.TempContainerSize(), 125);
    EXPECT_EQ(lRead.DrawItemCount(), 0);
}

// One box item record of the current version.
void WriteBoxRecord(TZorWriter& w, const char* aName)
{
    // Width 2 with the default left edge gives the right edge 2 checked through DrawItemByIndex(1)
    // in the version test.
    TTestBox lBox;
    lBox.SetName(QString::fromLatin1(aName));
    lBox.Width().Set_f_SimpleValueVariable(2);
    lBox.WriteData(w);
}

TEST_F(ZorContainer, EveryPageRecordVersionReads)
{
    // The fixed clock and random value make the generated guid predictable for versions whose
    // record carries no guid of its own.
    SetZorGuidSource({[] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3, 42)); },
                      [](int) { return 7; }});
    // Expected guid produced from the sources above; versions 1 to 4 store no guid, so the page
    // generates this one on load.
    const QString cNewGuid = QStringLiteral("2024030709305042000007");
    // Each row gives what a record of that version must yield; endMarker false for version 4 shows
    // the reader copes without the closing marker there.
    struct Case {
        int version;
        bool endMarker;
        QString guid;
        int id;
        double width;
        QString freeText1;
    } kCases[] = {
        {1, true, cNewGuid, 77, 0, QString()},
        {2, true, cNewGuid, 77, 21, QString()},
        {3, true, cNewGuid, 12, 21, QString()},
        {4, false, cNewGuid, 12, 21, QStringLiteral("frei 1")},
        {5, true, QStringLiteral("G-5"), 12, 21, QStringLiteral("frei 1")},
        {9, true, QStringLiteral("G-5"), 12, 21, QStringLiteral("frei 1")}, // newer: read as 5
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.version);
        const QByteArray lBytes = WrittenBytes([&](TZorWriter& w) {
            w.WriteString(QStringLiteral("ZORContainerBegin"));
            w.WriteListBegin();
            // Version 1 records lack the second marker and version number, so width, height and
            // free texts stay at their defaults and the width reads back as 0.
            if (c.version > 1) {
                w.WriteString(QStringLiteral("ZORContainerBegin2"));
                w.WriteInteger(c.version);
            }
            w.WriteString(QStringLiteral("Seite"));
            // The page id appears from version 3 on; for versions 1 and 2 the id 77 set before
            // loading survives.
            if (c.version > 2)
                w.WriteInteger(12);
            if (c.version > 4)
                w.WriteString(QStringLiteral("G-5"));
            WriteBoxRecord(w, "Box");
            WriteBoxRecord(w, "Box"); // a clash gets the next free name
            if (c.endMarker)
                w.WriteString(QStringLiteral("zorcontainerend"));
            w.WriteListEnd();
            if (c.version > 1) {
                w.WriteFloat(21);
                w.WriteFloat(29.7);
            }
            // Only version 4 and later carry the ten free texts; the first is set so
            // GetFreiDefDaten(1) can be checked.
            if (c.version > 3)
                for (int i = 1; i <= 10; ++i)
                    w.WriteString(i == 1 ? QStringLiteral("frei 1") : QString());
        });
        TZorContainer lPage;
        // Preset id that versions without a stored id must leave untouched.
        lPage.SetContainerId(77);
        LoadPage(lPage, lBytes);
        EXPECT_EQ(lPage.ContainerName(), QStringLiteral("Seite"));
        EXPECT_EQ(lPage.ContainerId(), c.id);
        EXPECT_EQ(lPage.ContainerGUID(), c.guid);
        EXPECT_EQ(lPage.DrawDrawWidth(), c.width);
        EXPECT_EQ(lPage.GetFreiDefDaten(1), c.freeText1);
        // The second "Box" clashes with the first during the load and is renamed to "Box1".
        EXPECT_EQ(Names(lPage), QStringList({QStringLiteral("Box"), QStringLiteral("Box1")}));
        EXPECT_DOUBLE_EQ(lPage.DrawItemByIndex(1)->Right().GetSimpleValue(), 2.0);
        // The loading flag must be cleared again after each successful load.
        EXPECT_FALSE(lPage.IsLoading());
    }
}

TEST_F(ZorContainer, LoadFromStreamOfEmptyOrForeignStreams)
{
    // The page first holds one item so the test can tell "left as is" from "cleared".
    TZorContainer lPage;
    AddBox(lPage, QStringLiteral("A"), 0, 0, 1, 1);
    // A stream whose first string is another marker leaves the page as it is.
    EXPECT_EQ(LoadPage(lPage, WrittenBytes([](TZorWriter& w) { w.WriteString(QStringLiteral("Anders")); })), 1);
    // A foreign first string yields result 1 yet keeps the one item, so result 1 alone does not
    // show that anything was read.
    EXPECT_EQ(lPage.DrawItemCount(), 1);
    // The empty stream clears it.
    EXPECT_EQ(LoadPage(lPage, QByteArray()), 100);
    EXPECT_EQ(lPage.DrawItemCount(), 0);

    // A leading description skipped as a dummy string.
    TZorContainer lSource;
    lSource.SetContainerName(QStringLiteral("Mit Kopf"));
    // A description string written ahead of an ordinary page record, as files store it.
    QByteArray lBytes = WrittenBytes([](TZorWriter& w) { w.WriteString(QStringLiteral("Kopf")); })
                        + PageBytes(lSource);
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::ReadOnly);
    // Passing true makes the loader read and discard the leading string before the page record.
    EXPECT_EQ(lPage.LoadFromStream(lBuffer, true), 1);
    EXPECT_EQ(lPage.ContainerName(), QStringLiteral("Mit Kopf"));
}

TEST_F(ZorContainer, AFailedLoadLeavesThePageAsItWas)
{
    TZorContainer lPage;
    lPage.SetContainerName(QStringLiteral("Alt"));
    AddBox(lPage, QStringLiteral("Vorher"), 1, 1, 1, 1);
    // Snapshot of the page bytes; after each failing load below the page must write exactly these
    // bytes again.
    const QByteArray lOld = PageBytes(lPage);

    TZorContainer lSource;
    AddBox(lSource, QStringLiteral("Neu"), 0, 0, 1, 1);
    lSource.SetContainerName(QStringLiteral("Neu"));
    QByteArray lGood = PageBytes(lSource);

    // An item class nobody registered (the painting aid is never stored).
    QByteArray lUnregistered = lGood;
    const QByteArray lEnd = ShortString("ZORContainerEnd");
    // Inserting the class name just before the end marker makes the loader meet it where it
    // expects the next item record.
    lUnregistered.insert(lUnregistered.indexOf(lEnd), ShortString("TZorDiDummy"));
    try {
        LoadPage(lPage, lUnregistered);
        FAIL() << "no error";
    } catch (const EFilerError& e) {
        // The message names the reading method and the unregistered class, in German as the
        // library writes it.
        EXPECT_EQ(e.Message(),
                  QStringLiteral("TZorContainer.ReadContainerData: TZorDiDummy wurde nicht registriert."));
    }
    // The error came after "Neu" was partly read, yet the page still holds "Alt" and "Vorher", so
    // the load commits all or nothing.
    EXPECT_EQ(PageBytes(lPage), lOld);

    // A position value that is not a number.
    QByteArray lNaN = lGood;
    const QByteArray lFirstLeft = QByteArray::fromHex("050000000000000000000001"); // left 0, list begin
    // Locates the first item's left value by its byte pattern; the assertion guards against the
    // pattern not being found.
    const qsizetype lAt = lNaN.indexOf(lFirstLeft);
    ASSERT_GT(lAt, 0);
    // Keeps the leading type byte at lAt and overwrites the ten value bytes after it.
    lNaN.replace(lAt + 1, 10, QByteArray::fromHex("0000000000000000ffff"));
    EXPECT_THROW(LoadPage(lPage, lNaN), EReadError);
    EXPECT_EQ(PageBytes(lPage), lOld);

    // A stream cut inside the second half of the record.
    EXPECT_THROW(LoadPage(lPage, lGood.left(lGood.size() - 30)), EReadError);
    EXPECT_EQ(PageBytes(lPage), lOld);
    // Even after a throw, the loading flag must not stay set.
    EXPECT_FALSE(lPage.IsLoading());
}

// A page with two kinds, terms between items, free texts and a size.
void FillSample(TZorContainer& aPage)
{
    // Every field set here is written by the page, so the round trip below compares all of them at
    // once.
    aPage.SetContainerName(QStringLiteral("Preisseite"));
    aPage.SetContainerId(4);
    aPage.SetContainerGUID(QStringLiteral("20240101120000000000123"));
    aPage.SetDrawDrawWidth(21);
    aPage.SetDrawDrawHeight(29.7);
    aPage.SetFreiDefDaten(3, QStringLiteral("drei"));
    // Table box at left 1, top 2, width 10 and height 4, so its bottom lies at 6.
    TTestBox* lTable = AddBox(aPage, QStringLiteral("Tabelle"), 1, 2, 10, 4);
    auto lText = std::make_unique<TTestText>();
    lText->Text = QStringLiteral("Höhe €");
    // The text's top is bound to the table's bottom plus 0.5: 2 + 4 + 0.5 = 6.5.
    lText->Top().CreateDrawItemConnection(lTable->Uid(), stBottom, 0.5);
    // Layer, group and hide reference make the second item differ from the defaults so that their
    // round trip is tested.
    lText->SetLayerNr(3);
    lText->SetGroupNr(2);
    lText->SetAusblendenBezugsElement(QStringLiteral("Tabelle"));
    // The page takes ownership and gives the item the name "Fuss".
    aPage.AddDrawItemX(std::move(lText), QStringLiteral("Fuss"));
}

TEST_F(ZorContainer, WhatIsWrittenReadsBackToAnEqualPage)
{
    TZorContainer lPage;
    FillSample(lPage);
    const QByteArray lBytes = PageBytes(lPage);

    TZorContainer lRead;
    LoadPage(lRead, lBytes);
    // Writing the read page again gives the same bytes, so no field is lost or changed by one
    // write and read.
    EXPECT_EQ(PageBytes(lRead), lBytes);
    auto* lText = dynamic_cast<TTestText*>(lRead.DrawItemByName(QStringLiteral("Fuss")));
    ASSERT_NE(lText, nullptr);
    EXPECT_EQ(lText->Text, QStringLiteral("Höhe €"));
    // The term was rebuilt on read: table bottom 6 plus 0.5 gives 6.5.
    EXPECT_DOUBLE_EQ(lText->Top().GetSimpleValue(), 6.5);

    // A copy through Assign is the same page, uids and terms included.
    TZorContainer lCopy;
    // Assign must replace this item, not add to it; the byte comparison after it proves "weg" is
    // gone.
    AddBox(lCopy, QStringLiteral("weg"), 0, 0, 1, 1);
    lCopy.Assign(lPage);
    EXPECT_EQ(PageBytes(lCopy), lBytes);
    // ... and still follows its anchor.
    lCopy.DrawItemByName(QStringLiteral("Tabelle"))->Height().SetSimpleValue(5);
    // New table height 5 gives 2 + 5 + 0.5 = 7.5, so the copied term points at the copied table,
    // not the original.
    EXPECT_DOUBLE_EQ(lCopy.DrawItemByName(QStringLiteral("Fuss"))->Top().GetSimpleValue(), 7.5);
}

// Uids of the usual form are held as numbers, every other text as it
// stands: both kinds read, resolve and write back byte for byte.
TEST_F(ZorContainer, UidsOfAnyFormReadResolveAndWriteAsTheyStand)
{
    const QString kUids[] = {
        QStringLiteral("0123456789ABCDEF0123456789ABCDEF"),
        QStringLiteral("00000000000000000000000000000000"),
        QStringLiteral("0123456789abcdef0123456789abcdef"),   // lower case
        QStringLiteral("0123456789ABCDEF0123456789ABCDE"),    // one digit short
        QStringLiteral("{0123456789ABCDEF0123456789ABCDE}"),  // braces
        QStringLiteral("Grüße-1"),
    };
    for (const QString& lUid : kUids) {
        SCOPED_TRACE(lUid.toStdString());
        TZorContainer lPage;
        TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 2, 3, 1.5);
        TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 0, 0, 1, 1);
        // ChangeUid succeeds for every form listed, including ones of the wrong length or with
        // braces.
        ASSERT_TRUE(lA->ChangeUid(lUid, &lPage));
        // B's top is tied to A's bottom, so the uid also appears inside B's term.
        lB->Top().CreateDrawItemConnection(lUid, stBottom, 0.5);
        const QByteArray lBytes = PageBytes(lPage);
        const QByteArray lUidBytes = WrittenBytes([&](TZorWriter& w) { w.WriteString(lUid); });
        // The uid's written string occurs once as A's own uid and once inside B's term.
        EXPECT_EQ(lBytes.count(lUidBytes), 2); // the item's uid and the term's

        TZorContainer lRead;
        LoadPage(lRead, lBytes);
        TZorDrawItem* lReadA = lRead.DrawItemByName(QStringLiteral("A"));
        TZorDrawItem* lReadB = lRead.DrawItemByName(QStringLiteral("B"));
        EXPECT_EQ(lReadA->Uid(), lUid);
        EXPECT_EQ(lRead.DrawItemfromId(lUid), lReadA);
        EXPECT_EQ(lReadB->Top().SourceValueItem(0)->DrawItemId(), lUid);
        // A's bottom is 2 + 1.5 = 3.5, plus 0.5 gives 4.0, proving the term resolved to A after
        // reading.
        EXPECT_DOUBLE_EQ(lReadB->Top().GetSimpleValue(), 4.0);
        EXPECT_EQ(PageBytes(lRead), lBytes);

        // Look-ups compare exactly, removing connections ignores case.
        if (lUid.toLower() != lUid) {
            EXPECT_EQ(lRead.DrawItemfromId(lUid.toLower()), nullptr);
        }
        // Called with the lowered uid, yet the connection goes away: removal compares ignoring
        // case.
        lReadB->Top().RemoveConnectionWithDrawItem(lUid.toLower());
        EXPECT_FALSE(lReadB->Top().IsCalcValue());
    }
}

TEST_F(ZorContainer, CopiedItemsGetFreshUidsWhenTheirsAreTakenAndKeepTheirConnections)
{
    TZorContainer lPage;
    FillSample(lPage);
    TStringList lInserted;
    // Copying the page into itself makes every name and uid clash, which is the hardest case for
    // renaming and re-linking.
    lPage.CopyItemsFromContainer(lPage, &lInserted);
    // Inserted names come back as a CR LF separated list in insertion order.
    EXPECT_EQ(lInserted.Text(), QStringLiteral("Tabelle1\r\nFuss1\r\n"));
    TZorDrawItem* lTable1 = lPage.DrawItemByName(QStringLiteral("Tabelle1"));
    TZorDrawItem* lFuss1 = lPage.DrawItemByName(QStringLiteral("Fuss1"));
    EXPECT_NE(lTable1->Uid(), lPage.DrawItemByName(QStringLiteral("Tabelle"))->Uid());
    // The copied term was rewritten to point at the copy's new uid rather than the original table.
    EXPECT_EQ(lFuss1->Top().SourceValueItem(0)->DrawItemId(), lTable1->Uid());
    lTable1->Top().SetSimpleValue(10);
    // Copy's table top 10 plus height 4 plus 0.5 gives 14.5, while the original text stays at 6.5.
    EXPECT_DOUBLE_EQ(lFuss1->Top().GetSimpleValue(), 14.5);
    EXPECT_DOUBLE_EQ(lPage.DrawItemByName(QStringLiteral("Fuss"))->Top().GetSimpleValue(), 6.5);
}

TEST_F(ZorContainer, FilesHoldADescriptionAndThePage)
{
    testsupport::TempDir lDir;
    const QString lFile = lDir.file(QStringLiteral("seite.zor"));
    TZorContainer lPage;
    FillSample(lPage);
    // The description is written ahead of the page record in the file.
    lPage.SaveToFile(lFile, QStringLiteral("Beschreibung"));

    TZorContainer lRead;
    QString lDescription;
    // LoadFromFile hands back the description through its out parameter and returns 1 on success.
    EXPECT_EQ(lRead.LoadFromFile(lFile, lDescription), 1);
    EXPECT_EQ(lDescription, QStringLiteral("Beschreibung"));
    EXPECT_EQ(PageBytes(lRead), PageBytes(lPage));
    // A missing file raises EInOutError rather than returning a code.
    EXPECT_THROW(lRead.LoadFromFile(lDir.file(QStringLiteral("fehlt.zor")), lDescription), EInOutError);
}

TEST_F(ZorContainer, NamesAreMadeFreeAndFollowedByReferences)
{
    TZorContainer lPage;
    for (int i = 0; i < 3; ++i)
        AddBox(lPage, QStringLiteral("Text"), 0, 0, 1, 1);
    // Each clash appends the smallest free number: Text, then Text1, then Text2.
    EXPECT_EQ(Names(lPage), QStringList({QStringLiteral("Text"), QStringLiteral("Text1"), QStringLiteral("Text2")}));
    // The reference is spelled in upper case, yet the rename below still updates it.
    lPage.DrawItemByName(QStringLiteral("Text2"))->SetAusblendenBezugsElement(QStringLiteral("TEXT1"));

    // Names compare exactly: "Text" does not clash with "text"; references follow.
    EXPECT_EQ(lPage.ChangeDrawItemName(QStringLiteral("Text1"), QStringLiteral("text")), QStringLiteral("text"));
    EXPECT_EQ(lPage.DrawItemByName(QStringLiteral("Text2"))->AusblendenBezugsElement(), QStringLiteral("text"));
    lPage.DrawItemByName(QStringLiteral("Text2"))->SetAusblendenBezugsElement(QString());

    struct Case {
        const char* oldName;
        const char* newName;
        const char* result;
    } kCases[] = {
        {"text", "TEXT", ""},       // the same name ignoring case: nothing
        {"fehlt", "neu", ""},       // no such item
        {"text", "Text", ""},       // same ignoring case
        {"Text", "Text2", "Text21"}, // taken: the next free name
    };
    for (const Case& c : kCases)
        EXPECT_EQ(lPage.ChangeDrawItemName(QString::fromLatin1(c.oldName), QString::fromLatin1(c.newName)),
                  QString::fromLatin1(c.result))
            << c.oldName << " -> " << c.newName;
    // Renames keep list positions: the first item is now Text21, the second text, the third Text2.
    EXPECT_EQ(Names(lPage), QStringList({QStringLiteral("Text21"), QStringLiteral("text"), QStringLiteral("Text2")}));
    EXPECT_EQ(lPage.DrawItemByName(QStringLiteral("TEXT2")), nullptr);
    // The by-name look-up misses this spelling, while the sort position for it is 2, the index
    // Text2 holds.
    EXPECT_EQ(lPage.DrawitemSortPosition(QStringLiteral("TEXT2")), 2);
}

TEST_F(ZorContainer, ZOrderOperations)
{
    struct Case {
        // Pointer to a member function so each row can name the operation under test.
        void (TZorContainer::*op)(const QString&);
        const char* name;
        const char* order;
    } kCases[] = {
        {&TZorContainer::DrawItemToFrontMost, "a", "bcda"},
        {&TZorContainer::DrawItemToFrontMost, "D", "abcd"},
        {&TZorContainer::DrawItemToBackMost, "c", "cabd"},
        {&TZorContainer::DrawItemToBackMost, "A", "abcd"},
        {&TZorContainer::DrawItemToFrontStep, "b", "acbd"},
        {&TZorContainer::DrawItemToFrontStep, "d", "abcd"},
        {&TZorContainer::DrawItemToBackStep, "c", "acbd"},
        {&TZorContainer::DrawItemToBackStep, "a", "abcd"},
        {&TZorContainer::DrawItemToFrontMost, "x", "abcd"},
    };
    for (const Case& c : kCases) {
        // A fresh page per row so each operation starts from abcd.
        TZorContainer lPage;
        for (const char* n : {"a", "b", "c", "d"})
            AddBox(lPage, QString::fromLatin1(n), 0, 0, 1, 1);
        (lPage.*c.op)(QString::fromLatin1(c.name));
        EXPECT_EQ(Names(lPage).join(QString()), QString::fromLatin1(c.order)) << c.name;
    }
}

TEST_F(ZorContainer, DeletingAnItemRemovesItsNameAndTheTermsThatReferToIt)
{
    TZorContainer lPage;
    TTestBox* lA = AddBox(lPage, QStringLiteral("A"), 1, 1, 2, 2);
    TTestBox* lB = AddBox(lPage, QStringLiteral("B"), 0, 0, 1, 1);
    // B's left edge tracks A's right edge: 1 + 2 = 3.
    lB->Left().CreateDrawItemConnection(lA->Uid(), stRight, 0);
    EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), 3.0);
    // The global live count shows below whether the item was destroyed, not merely unlisted.
    const int lLive = TZorDrawItem::LiveDrawItemCount();
    lPage.DeleteDrawItem(QStringLiteral("A"));
    EXPECT_EQ(TZorDrawItem::LiveDrawItemCount(), lLive - 1);
    EXPECT_EQ(lPage.DrawItemByName(QStringLiteral("A")), nullptr);
    // B's term on the deleted item is gone, and its last value 3.0 stays as a plain value.
    EXPECT_FALSE(lB->Left().IsCalcValue());
    EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), 3.0);

    // The lower-case "b" still finds B, so this look-up ignores case; the caller owns the returned
    // item.
    std::unique_ptr<TZorDrawItem> lTaken = lPage.DeleteDrawItemNoDestroy(QStringLiteral("b"));
    ASSERT_TRUE(lTaken);
    EXPECT_EQ(lTaken->ParentContainer(), nullptr);
    EXPECT_EQ(lPage.DrawItemCount(), 0);
    // The uid is dropped from the page's index along with the item.
    EXPECT_EQ(lPage.DrawItemfromId(lTaken->Uid()), nullptr);
}

TEST_F(ZorContainer, HitTestsAndAreas)
{
    TZorContainer lPage;
    AddBox(lPage, QStringLiteral("gross"), 0, 0, 10, 10);
    AddBox(lPage, QStringLiteral("mitte"), 2, 2, 4, 4);
    TTestBox* lTop = AddBox(lPage, QStringLiteral("oben"), 3, 3, 1, 1);
    // Layer 5 lets SetEnabledLayer below hide just this box.
    lTop->SetLayerNr(5);

    auto lNames = [](const TZorDrawItemSimpleList& aItems) {
        QStringList l;
        for (const TZorDrawItem* i : aItems)
            l.append(i->Name());
        return l.join(QLatin1Char(','));
    };
    // Hits come frontmost first; (4,4) lies on the bottom-right corner of "oben" (3 + 1) and still
    // counts.
    EXPECT_EQ(lNames(lPage.DrawItemsAtPos(4, 4, false, false)), QStringLiteral("oben,mitte,gross"));
    EXPECT_EQ(lPage.DrawItemAtPos(4, 4, false, false), lTop); // edges included
    // The hidden list is matched ignoring case: "MITTE" hides "mitte".
    lPage.AusgeblendeteItems().Add(QStringLiteral("MITTE"));
    // The fourth argument makes the hidden list count; the third, used below, makes disabled
    // layers count.
    EXPECT_EQ(lNames(lPage.DrawItemsAtPos(4, 4, false, true)), QStringLiteral("oben,gross"));
    lPage.SetEnabledLayer(5, false);
    // With "oben" on a disabled layer and "mitte" hidden, the only hit left at 3.5,3.5 is "gross".
    EXPECT_EQ(lPage.DrawItemAtPos(3.5, 3.5, true, true)->Name(), QStringLiteral("gross"));
    EXPECT_EQ(lPage.DrawItemAtPos(20, 20, false, false), nullptr);

    // A band inside the large box does not touch it; one across its left edge does.
    EXPECT_EQ(lNames(lPage.GetItemNamesImBereich(2.5, 2.5, 2, 2, false, false)), QStringLiteral("oben"));
    // A width of -2 spans x from -1 to 1, which crosses the left edge of "gross" at 0.
    EXPECT_EQ(lNames(lPage.GetItemNamesImBereich(1, 1, -2, 3, false, false)), QStringLiteral("gross"));
}

TEST_F(ZorContainer, GroupNumbersFreeTextsAndSeparators)
{
    TZorContainer lPage;
    // An empty page yields 0.
    EXPECT_EQ(lPage.GetNextFreeGroupNr(), 0);
    AddBox(lPage, QStringLiteral("a"), 0, 0, 1, 1)->SetGroupNr(-5);
    // Negative group numbers do not raise the result, which stays 0.
    EXPECT_EQ(lPage.GetNextFreeGroupNr(), 0);
    AddBox(lPage, QStringLiteral("b"), 0, 0, 1, 1)->SetGroupNr(3);
    // One more than the highest group number: 3 + 1 = 4.
    EXPECT_EQ(lPage.GetNextFreeGroupNr(), 4);

    // Slots run from 1 to 10; writing slot 11 is ignored and reading slots 0 or 11 gives an empty
    // text.
    lPage.SetFreiDefDaten(11, QStringLiteral("x"));
    lPage.SetFreiDefDaten(10, QStringLiteral("zehn"));
    EXPECT_EQ(lPage.GetFreiDefDaten(0), QString());
    EXPECT_EQ(lPage.GetFreiDefDaten(11), QString());
    EXPECT_EQ(lPage.GetFreiDefDaten(10), QStringLiteral("zehn"));

    // By default every comma becomes a point; with the flag set, every point becomes a comma.
    EXPECT_EQ(lPage.UpdateKommaSeperator(QStringLiteral("1,5 und 2.5")), QStringLiteral("1.5 und 2.5"));
    lPage.SetKommaSeparatorKommaStattPunkt(true);
    EXPECT_EQ(lPage.UpdateKommaSeperator(QStringLiteral("1,5 und 2.5")), QStringLiteral("1,5 und 2,5"));
}

TEST_F(ZorContainer, MoveAllMostTopLeftMovesTheVisibleContentToTheCorner)
{
    TZorContainer lPage;
    TTestBox* lA = AddBox(lPage, QStringLiteral("a"), 2, 3, 1, 1);
    TTestBox* lB = AddBox(lPage, QStringLiteral("b"), 5, 1, 1, 1);
    TTestBox* lHidden = AddBox(lPage, QStringLiteral("versteckt"), 0.5, 0.5, 1, 1);
    // Being fixed on the design board does not exclude an item from this move.
    lA->SetFixedOnDesignboard(true); // fixed items move too
    lPage.AusgeblendeteItems().Add(QStringLiteral("versteckt"));
    // Visible items a (2,3) and b (5,1) give the minimum 2 and 1; everything shifts by -1.9 and
    // -0.9 so that minimum lands on 0.1.
    lPage.MoveAllMostTopLeft();
    EXPECT_DOUBLE_EQ(lA->Left().GetSimpleValue(), 0.1);
    EXPECT_DOUBLE_EQ(lA->Top().GetSimpleValue(), 2.1);
    EXPECT_DOUBLE_EQ(lB->Left().GetSimpleValue(), 3.1);
    EXPECT_DOUBLE_EQ(lB->Top().GetSimpleValue(), 0.1);
    // The hidden box moves by the same -1.9 (0.5 - 1.9 = -1.4) though it did not count toward the
    // minimum.
    EXPECT_DOUBLE_EQ(lHidden->Left().GetSimpleValue(), -1.4);
    // The right edge follows the move: 0.1 + width 1 = 1.1.
    EXPECT_DOUBLE_EQ(lA->Right().GetSimpleValue(), 1.1);
    EXPECT_TRUE(lPage.FixedondesignboardEnabled());

    // Nothing shown: nothing moves.
    lPage.SetEnabledLayer(0, false);
    lPage.MoveAllMostTopLeft();
    EXPECT_DOUBLE_EQ(lA->Left().GetSimpleValue(), 0.1);
    EXPECT_DOUBLE_EQ(lHidden->Left().GetSimpleValue(), -1.4);
}

TEST_F(ZorContainer, MinUsedPositionStartsAtTheFirstItemOfTheAskedClasses)
{
    TZorContainer lPage;
    AddBox(lPage, QStringLiteral("box"), 0.5, 0.2, 1, 1);
    auto lText = std::make_unique<TTestText>();
    lText->Left().Set_f_SimpleValueVariable(4);
    lText->Top().Set_f_SimpleValueVariable(6);
    lPage.AddDrawItemX(std::move(lText), QStringLiteral("t"));
    AddBox(lPage, QStringLiteral("box"), 3, 0.1, 1, 1);
    // An empty class list takes every item: lefts 0.5, 4 and 3 give 0.5; tops 0.2, 6 and 0.1 give
    // 0.1.
    EXPECT_DOUBLE_EQ(lPage.MinUsedxPosition({}), 0.5);
    EXPECT_DOUBLE_EQ(lPage.MinUsedyPosition({}), 0.1);
    // Limited to the text class, only the text at (4,6) counts.
    EXPECT_DOUBLE_EQ(lPage.MinUsedxPosition({&TTestText::StaticClass()}), 4);
    EXPECT_DOUBLE_EQ(lPage.MinUsedyPosition({&TTestText::StaticClass()}), 6);
}

TEST_F(ZorContainer, FontSubstitution)
{
    TZorContainer lPage;
    lPage.SetFontErsatzQuelle(1, QStringLiteral("Arial"));
    lPage.SetFontErsatzErsetzenMit(1, QStringLiteral("Liberation Sans"));
    // Slot 9 is out of range: the write is ignored and the read below returns an empty text, while
    // slot 8 below works.
    lPage.SetFontErsatzQuelle(9, QStringLiteral("ignoriert"));
    EXPECT_EQ(lPage.GetFontErsatzQuelle(9), QString());
    // While substitution is off, the name comes back as given.
    EXPECT_EQ(lPage.GetFontErsatz(QStringLiteral("ARIAL")), QStringLiteral("ARIAL")); // off
    lPage.SetFontErsatzAktiv(true);
    // Source names match ignoring case: "ARIAL" finds the pair stored for "Arial".
    EXPECT_EQ(lPage.GetFontErsatz(QStringLiteral("ARIAL")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(lPage.GetFontErsatz(QStringLiteral("Courier")), QStringLiteral("Courier"));
    auto lText = std::make_unique<TTestText>();
    TTestText* lTextPtr = lText.get();
    lPage.AddDrawItemX(std::move(lText), QStringLiteral("t"));
    // An item on the page asks its page and gets the same substitute.
    EXPECT_EQ(lTextPtr->GetFontErsatz(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));

    // The pairs go to and come from the settings file.
    testsupport::TempDir lDir;
    const QString lIni = lDir.file(QStringLiteral("Vyn6Viewer.Ini"));
    lPage.SetFontErsatzQuelle(8, QStringLiteral("Wingdings"));
    // true writes the pairs to the file; false, used below, reads them back.
    lPage.FontErsatzINI(lIni, true);
    const QString lContent = QString::fromLatin1(testsupport::readAll(lIni));
    EXPECT_TRUE(lContent.contains(QStringLiteral("[VynFontErsatzQuelle]")));
    EXPECT_TRUE(lContent.contains(QStringLiteral("1=Arial")));
    EXPECT_TRUE(lContent.contains(QStringLiteral("[VynFontErsatzErsetzenMit]")));
    TZorContainer lRead;
    lRead.FontErsatzINI(lIni, false);
    EXPECT_EQ(lRead.GetFontErsatzErsetzenMit(1), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(lRead.GetFontErsatzQuelle(8), QStringLiteral("Wingdings"));
    // The read substitution source joins the font list although the pinned system list holds only
    // Arial and Times.
    EXPECT_GE(lRead.AllFonts().IndexOf(QStringLiteral("Wingdings")), 0);

    // Fonts of the items that the system lacks.
    lTextPtr->Font = QStringLiteral("Futura");
    // The item font list must be refreshed before the missing fonts can be reported.
    lPage.RefreshAllFonts();
    EXPECT_GE(lPage.AllFontsMitDok().IndexOf(QStringLiteral("Futura")), 0);
    // "Futura" is not in the pinned system list, so it is reported with a CR LF after it.
    EXPECT_EQ(lPage.FontKontrolleFehlerstring(), QStringLiteral("Futura\r\n"));
}

TEST_F(ZorContainer, TextPropertyReplacement)
{
    struct Case {
        const char* name;
        // Each setup fills the condition fields (Q...) and the target fields (Z...) with their Chk
        // flags.
        std::function<void(TZorTextersetzenData&)> setup;
        int changed;
        const char* text;
        double heightPt;
        const char* font;
    } kCases[] = {
        {"no condition changes every text",
         [](TZorTextersetzenData& d) { d.ZFontChk = true; d.ZFont = QStringLiteral("Times"); }, 2,
         "Preis 12 ", 10, "Times"},
        {"whole text ignoring case and trailing blanks",
         [](TZorTextersetzenData& d) {
             d.QTextinhaltChk = true; d.QTextinhalt = QStringLiteral("PREIS 12");
             d.ZTextinhaltChk = true; d.ZTextinhalt = QStringLiteral("neu");
         }, 1, "neu", 10, "Arial"},
        {"part of the text, letter case matters",
         [](TZorTextersetzenData& d) {
             d.QTextinhaltChk = true; d.QTextInhaltAuchTeilbereich = true;
             d.QTextinhalt = QStringLiteral("12"); d.ZTextinhaltChk = true;
             d.ZTextinhalt = QStringLiteral("13");
         }, 1, "Preis 13 ", 10, "Arial"},
        {"part in other case does not match",
         [](TZorTextersetzenData& d) {
             d.QTextinhaltChk = true; d.QTextInhaltAuchTeilbereich = true;
             d.QTextinhalt = QStringLiteral("preis");
         }, 0, "Preis 12 ", 10, "Arial"},
        {"size and font conditions",
         [](TZorTextersetzenData& d) {
             d.QTextgroesseChk = true; d.QTextgroesse = 10; d.QFontChk = true;
             d.QFont = QStringLiteral("arial"); d.ZTextgroesseChk = true; d.ZTextgroesse = 20;
         }, 1, "Preis 12 ", 20, "Arial"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TZorContainer lPage;
        // Fresh page per row: one matching text, one differing in text and size, and one box.
        auto lText = std::make_unique<TTestText>();
        lText->Text = QStringLiteral("Preis 12 ");
        lText->Top().Set_f_SimpleValueVariable(5);
        TTestText* lFirst = lText.get();
        lPage.AddDrawItemX(std::move(lText), QStringLiteral("t"));
        auto lOther = std::make_unique<TTestText>();
        lOther->Text = QStringLiteral("anders");
        lOther->HeightPt = 8;
        lPage.AddDrawItemX(std::move(lOther), QStringLiteral("u"));
        AddBox(lPage, QStringLiteral("kein Text"), 0, 0, 1, 1);
        TZorTextersetzenData d;
        c.setup(d);
        EXPECT_EQ(lPage.TexteigenschaftenErsetzen(d), c.changed);
        EXPECT_EQ(lFirst->Text, QString::fromUtf8(c.text));
        EXPECT_EQ(lFirst->HeightPt, c.heightPt);
        EXPECT_EQ(lFirst->Font, QString::fromLatin1(c.font));
        // Growing from 10 to 20 pt adds 10 pt, that is 10 × 2.54 / 72 ≈ 0.353 in position units,
        // and the top moves up by half, to about 4.824.
        if (c.heightPt == 20) { // the item keeps its vertical centre
            EXPECT_NEAR(lFirst->Top().GetSimpleValue(), 5 - 10 * 2.54 / 72 / 2, 1e-12);
        }
        // no multi-line texts on the page
        EXPECT_EQ(lPage.TexteigenschaftenErsetzenStrings(d), 0);
    }
}

TEST_F(ZorContainer, SpacingAndStretchChangeTextsOnly)
{
    TZorContainer lPage;
    auto lText = std::make_unique<TTestText>();
    TTestText* lTextPtr = lText.get();
    lPage.AddDrawItemX(std::move(lText), QStringLiteral("t"));
    TTestBox* lBox = AddBox(lPage, QStringLiteral("Linie"), 1, 1, 1, 1);
    // The list mixes a text and a box; only the text takes stretch and spacing.
    lPage.ChangeTextStretch({lTextPtr, lBox}, 1.1);
    lPage.ChangeTextspacing({lTextPtr, lBox}, 0.5);
    EXPECT_DOUBLE_EQ(lTextPtr->Stretch, 1.1);
    EXPECT_DOUBLE_EQ(lTextPtr->Spacing, 0.5);
    // The box's width stays 1, so these calls leave non-text items alone.
    EXPECT_EQ(lBox->Width().GetSimpleValue(), 1.0);
}

TEST_F(ZorContainer, HighlightNeedsThePageList)
{
    TZorContainer lPage;
    // Without a parent page list the flag cannot be read and an Exception is thrown.
    EXPECT_THROW(lPage.HilightBackgroundEnabled(), Exception);
    TZorContainerList lList;
    lPage.SetParentZorContainerList(&lList);
    // Once attached, the page reports the list's flag, false by default and true after the list
    // sets it.
    EXPECT_FALSE(lPage.HilightBackgroundEnabled());
    lList.SetHilightBackgroundEnabled(true);
    EXPECT_TRUE(lPage.HilightBackgroundEnabled());
}

} // namespace
