// Opening, saving and merging price-list document files made by the demo
// builder, and the loads that must fail without touching the open document.
#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "demo_document/demo_document.h"
#include "document/pages/desi_container.h"
#include "document/pages/page_variables.h"
#include "document/root/designer_base_object.h"
#include "document/root/document_members.h"
#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_stream.h"
#include "model/core/data_object.h"
#include "model/lenses/lens_list.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using testsupport::TempDir;

// QMap keeps the member names sorted, so the key lists of two archives compare in a fixed order.
QMap<QString, QByteArray> Members(const QString& aFile)
{
    TZipFile lZip;
    lZip.Open(aFile, TZipMode::zmRead);
    QMap<QString, QByteArray> lMembers;
    for (int i = 0; i < lZip.FileCount(); ++i)
        lMembers.insert(lZip.FileName(i), lZip.Read(i));
    lZip.Discard();
    return lMembers;
}

// Writes aBytes under aName and closes the archive, so the change is on disk before the next load;
// the tests use it both to replace demo members and to add members the demo lacks.
void ReplaceMember(const QString& aFile, const QString& aName, const QByteArray& aBytes)
{
    TZipFile lZip;
    lZip.Open(aFile, TZipMode::zmReadWrite);
    lZip.Add(aBytes, aName);
    lZip.Close();
}

// Sets the size the archive states for the member (its local header and its
// central directory entry), leaving its data as they are.
void PutStatedSize(const QString& aFile, const QString& aName, quint32 aSize)
{
    QByteArray lBytes = testsupport::readAll(aFile);
    const QByteArray lName = aName.toLatin1();
    // The offsets follow the ZIP layout: a local header has its name at byte 30 and its
    // uncompressed size at 22, and a central directory entry has them at 46 and 24. Any occurrence
    // of the name with the right signature that far before it counts, and the last one found is
    // patched.
    for (const auto& [lSignature, lNameAt, lSizeAt] :
         {std::tuple{"PK\x03\x04", 30, 22}, std::tuple{"PK\x01\x02", 46, 24}}) {
        qsizetype lAt = -1;
        for (qsizetype i = lBytes.indexOf(lName); i >= 0; i = lBytes.indexOf(lName, i + 1))
            if (i >= lNameAt && lBytes.mid(i - lNameAt, 4) == QByteArray(lSignature, 4))
                lAt = i - lNameAt;
        // An ASSERT returns only from this helper, so when a header is not found the file is left
        // unwritten.
        ASSERT_GE(lAt, 0);
        // The size goes in little-endian order; e.g. 0x1234 is written as the bytes 34 12 00 00.
        for (int i = 0; i < 4; ++i)
            lBytes[lAt + lSizeAt + i] = char((aSize >> (8 * i)) & 0xFF);
    }
    testsupport::writeAll(aFile, lBytes);
}

// A byte of the member's deflated data inverted, in the archive file.
void DamageMemberData(const QString& aFile, const QString& aName)
{
    QByteArray lBytes = testsupport::readAll(aFile);
    // The first occurrence of the name is taken as the member's local header, and the test relies
    // on the byte 200 past the name's end lying inside the member's compressed data.
    const qsizetype lAt = lBytes.indexOf(aName.toLatin1()) + aName.size() + 200;
    lBytes[lAt] = char(~lBytes[lAt]);
    testsupport::writeAll(aFile, lBytes);
}

class DocumentFileTest : public ::testing::Test {
protected:
    // The demo is built once for the whole suite; tests that change a file work on CopyOfDemo so
    // that the shared file stays as built.
    static void SetUpTestSuite()
    {
        sDir = new TempDir;
        DemoDocumentOptions lOptions;
        BuildDemoDocument(lOptions, sDir->file(QStringLiteral("demo.kvg")));
    }
    static void TearDownTestSuite()
    {
        delete sDir;
        sDir = nullptr;
    }
    static QString Demo() { return sDir->file(QStringLiteral("demo.kvg")); }
    // A copy of the demo document in the test's own folder.
    QString CopyOfDemo(const QString& aName)
    {
        // fDir is fresh for each test, so copies in different tests may share a name.
        const QString lFile = fDir.file(aName);
        QFile::copy(Demo(), lFile);
        return lFile;
    }

    static TempDir* sDir;
    TempDir fDir;
};
TempDir* DocumentFileTest::sDir = nullptr;

TEST_F(DocumentFileTest, OpensModelPagesTemplatesGroupsAndPageVariables)
{
    TVyn6DesignerBaseObject lDoc;
    // A successful load makes the loaded path the document's current file name.
    ASSERT_EQ(lDoc.LoadFromFile(Demo()), 0);
    EXPECT_EQ(lDoc.ActualkvgFilename(), Demo());
    EXPECT_EQ(lDoc.Vyn6Dataobject().Glasliste()->Count(), 40);
    EXPECT_FALSE(lDoc.AlternativePreiseVerwendet());

    // With default options the demo has six pages, one template, one object group and one picture.
    ASSERT_EQ(lDoc.Seitenliste().Count(), 6);
    ASSERT_EQ(lDoc.SeitenVorlagenListe().Count(), 1);
    ASSERT_EQ(lDoc.ZorObjektGruppeListe().Count(), 1);
    EXPECT_EQ(lDoc.PictureListe()->Count(), 1);

    TVyn6DesiSeite* lPage = lDoc.Seitenliste().DesiSeiteFromName(QStringLiteral("Seite 2"));
    ASSERT_NE(lPage, nullptr);
    EXPECT_EQ(lPage->RootObject(), &lDoc);
    EXPECT_EQ(lPage->Seitennummer(), QStringLiteral("2"));
    EXPECT_EQ(lPage->RechtsLinks(), vyn6DesigLinks);
    EXPECT_EQ(lPage->SeitenVorlage(), lDoc.SeitenVorlagenListe().SeitenVorlageFromIndex(0));
    EXPECT_EQ(lPage->SeitenVorlagenName(), QStringLiteral("Standardseite"));
    EXPECT_EQ(lPage->KapitelListe().Count(), 1);
    EXPECT_EQ(lPage->DruckName(), QStringLiteral("Preisliste Seite 2"));
    // The six items of every page; the text, the list's title, head band
    // and head; thirteen progressive and office lenses, six with a band.
    EXPECT_EQ(lPage->DrawItemCount(), 6 + 4 + 13 + 6);
    EXPECT_EQ(lPage->PictureList(), lDoc.PictureListe());

    // Page variables came back with the page and reach the model.
    TVyn6DesignerSeitenVariablenObject& lVars = lPage->SeitenVariablen();
    EXPECT_EQ(lVars.Seitennummer(), QStringLiteral("2"));
    // The first lens slot's EDV string, object and name are all filled, so the variables are bound
    // to lenses of the loaded model.
    EXPECT_FALSE(lVars.GetGlasEDV(1).isEmpty());
    EXPECT_NE(lVars.GlasObject(1), nullptr);
    EXPECT_FALSE(lVars.GetGlasName(1).isEmpty());
    EXPECT_EQ(lVars.GetFreiText(1, 1), QStringLiteral("Seite 2"));
    EXPECT_TRUE(lVars.AusgeblendeteItems().Contains(QStringLiteral("Weiter")));

    // The template's group item finds its group page through the document.
    auto* lGroupItem = dynamic_cast<TZorDIObjektGruppe*>(
        lDoc.SeitenVorlagenListe().SeitenVorlageFromIndex(0)->DrawItemByName(QStringLiteral("Kopf")));
    ASSERT_NE(lGroupItem, nullptr);
    // The group item has to resolve to the group page held in the document's own list, not to a
    // copy.
    EXPECT_EQ(lGroupItem->ZorContainer(), lDoc.ZorObjektGruppeListe().ObjektGruppeFromIndex(0));

    // Chapters, notes and the whole-document queries.
    TStringList lKapitel;
    lDoc.Seitenliste().LoadAlleKapitelToStrings(lKapitel);
    EXPECT_EQ(lKapitel.Count(), 3);
    EXPECT_TRUE(lDoc.Seitenliste().KapitelVorhanden());
    EXPECT_TRUE(lDoc.Seitenliste().AlleNotienToString().contains(QStringLiteral("geprüft")));
    QList<TZorContainer*> lAll;
    lDoc.AllZorContainerToList(lAll);
    // Eight containers: the six pages, the template and the object group.
    EXPECT_EQ(lAll.size(), 8);
    EXPECT_TRUE(lDoc.ZorObjektGruppeListe().ObjektGruppeFromIndex(0)->UsedInPages());
    EXPECT_TRUE(lDoc.SeitenVorlagenListe().SeitenVorlageFromIndex(0)->UsedInPages());

    // Refreshing a page applies its hidden items to the page and its template.
    EXPECT_TRUE(lPage->SeitenVariablenAktualisierenLokal().isEmpty());
    // The refresh must return an empty list, and the "Weiter" item named in the page variables is
    // then reported as hidden.
    EXPECT_TRUE(lPage->ItemIstAusgeblendet(lPage->DrawItemByName(QStringLiteral("Weiter"))));
}

TEST_F(DocumentFileTest, EditionTestsReadTheFirstAddress)
{
    // Each row gives the manufacturer code and country passed to the builder and the result
    // expected of each of the five edition tests.
    struct Case {
        const char* Code;
        const char* Land;
        bool Wolkrath, WolkrathCh, Nuvik, Sorbel, TandrelAt;
    };
    // Only the WKR/CH row makes two tests true, the general and the Swiss one; the MGO row makes
    // none true.
    const Case lCases[] = {
        {"WKR", "CH", true, true, false, false, false},
        {"NVK", "DE", false, false, true, false, false},
        {"NVY", "CH", false, false, false, true, false},
        {"TDS", "AT", false, false, false, false, true},
        {"MGO", "DE", false, false, false, false, false},
    };
    for (const Case& c : lCases) {
        DemoDocumentOptions lOptions;
        lOptions.Lenses = 4;
        lOptions.Pages = 1;
        lOptions.HerstellerCode = QString::fromLatin1(c.Code);
        lOptions.Land = QString::fromLatin1(c.Land);
        const QString lFile = fDir.file(QString::fromLatin1(c.Code) + QStringLiteral(".kvg"));
        BuildDemoDocument(lOptions, lFile);
        TVyn6DesignerBaseObject lDoc;
        lDoc.LoadFromFile(lFile);
        // The trace names the manufacturer code in any failure from the checks that follow.
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(lDoc.IsWolkrathPreisliste(), c.Wolkrath);
        EXPECT_EQ(lDoc.IsWolkrathChPreisliste(), c.WolkrathCh);
        EXPECT_EQ(lDoc.IsNuvikPreisliste(), c.Nuvik);
        EXPECT_EQ(lDoc.IsSorbelPreisliste(), c.Sorbel);
        EXPECT_EQ(lDoc.IsTandrelATPreisliste(), c.TandrelAt);
    }
    // No address: every test is false.
    TVyn6DesignerBaseObject lEmpty;
    EXPECT_FALSE(lEmpty.IsWolkrathPreisliste());
    EXPECT_FALSE(lEmpty.IsQXPreisliste());
}

TEST_F(DocumentFileTest, BuilderIsDeterministic)
{
    // Building twice with the same default options must give the same members and the same file
    // bytes, so nothing that varies between runs reaches the output.
    DemoDocumentOptions lOptions;
    BuildDemoDocument(lOptions, fDir.file(QStringLiteral("again.kvg")));
    const QMap<QString, QByteArray> lA = Members(fDir.file(QStringLiteral("again.kvg")));
    const QMap<QString, QByteArray> lB = Members(Demo());
    EXPECT_EQ(lA.keys(), lB.keys());
    for (const QString& lName : lA.keys())
        EXPECT_EQ(lA.value(lName), lB.value(lName)) << lName.toStdString();
    EXPECT_EQ(testsupport::readAll(fDir.file(QStringLiteral("again.kvg"))), testsupport::readAll(Demo()));
}

TEST_F(DocumentFileTest, SaveLoadSaveGivesTheSameMembers)
{
    const QDateTime lTime(QDate(2024, 3, 1), QTime(10, 0));
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(Demo());
    // Both documents save under one fixed time, so time stamps cannot make the two saves differ.
    lDoc.SetClock([&] { return lTime; });
    const QString lFirst = fDir.file(QStringLiteral("first.kvg"));
    lDoc.SaveToFile(lFirst);
    TVyn6DesignerBaseObject lAgain;
    lAgain.LoadFromFile(lFirst);
    lAgain.SetClock([&] { return lTime; });
    const QString lSecond = fDir.file(QStringLiteral("second.kvg"));
    lAgain.SaveToFile(lSecond);

    const QMap<QString, QByteArray> lA = Members(lFirst);
    const QMap<QString, QByteArray> lB = Members(lSecond);
    EXPECT_EQ(lA.keys(), lB.keys());
    for (const QString& lName : lA.keys())
        EXPECT_EQ(lA.value(lName), lB.value(lName)) << lName.toStdString();
    // The builder's file and the first save differ only where the writer's
    // RM2 export differs from the generator's container: the design members
    // are equal.
    const QMap<QString, QByteArray> lBuilt = Members(Demo());
    // Only these four design members are compared with the builder's file.
    for (const QString& lName : {DocumentMembers::Pages(), DocumentMembers::PagesTemplate(),
                                 DocumentMembers::ObjectGroup(), DocumentMembers::PictureList()})
        EXPECT_EQ(lBuilt.value(lName), lA.value(lName)) << lName.toStdString();
    // Stream members end with one byte after the record.
    EXPECT_EQ(lA.value(DocumentMembers::Pages()).back(), '\0');
    // The 36 speed-button bitmaps and the three splash pictures are written.
    EXPECT_TRUE(lA.contains(TVyn6DesignerBaseObject::SpeedSchalterBitmapName(12, 3)));
    EXPECT_TRUE(lA.contains(QStringLiteral("splash3.bmp")));
}

TEST_F(DocumentFileTest, SavingOverAFileKeepsABackupPerSecond)
{
    // Works on a copy because saving over the file writes backups beside it.
    const QString lFile = CopyOfDemo(QStringLiteral("doc.kvg"));
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(lFile);
    QDateTime lTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    lDoc.SetClock([&] { return lTime; });
    // Saving over the existing file keeps the old one as a backup whose name ends in the clock
    // time as yyyyMMddhhmmss, here 20240506070809.
    lDoc.SaveToFile(lFile);
    lTime = lTime.addSecs(60); // the same hour and second, another minute
    lDoc.SaveToFile(lFile);
    EXPECT_TRUE(QFile::exists(lFile + QStringLiteral(".bak20240506070809")));
    EXPECT_TRUE(QFile::exists(lFile + QStringLiteral(".bak20240506070909")));
    // Reloading checks that the file left after both saves is a complete document.
    TVyn6DesignerBaseObject lReloaded;
    lReloaded.LoadFromFile(lFile);
    // The folder must then hold exactly the document and its two backups.
    EXPECT_EQ(lReloaded.Seitenliste().Count(), 6);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(DocumentFileTest, MergingADocumentIntoItself)
{
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(Demo());
    // The highest id in use is one below the next free id, so every merged item must get an id
    // above it.
    const int lMaxPageId = lDoc.Seitenliste().NextFreeContainerId() - 1;
    const int lMaxPictureId = lDoc.PictureListe()->NextFreeId() - 1;
    // LoadAndAddFromFile keeps the open document and adds the file's pages, templates, groups and
    // pictures, so merging the demo into itself doubles each list.
    ASSERT_EQ(lDoc.LoadAndAddFromFile(Demo()), 0);

    struct Row {
        const TZorContainerList* List;
        int Count;
        const char* AddedName;
    };
    // Each row gives a list's count after the merge and the "Neu-" name of one entry added to it.
    const Row lRows[] = {
        {&lDoc.Seitenliste(), 12, "Neu-Seite 1"},
        {&lDoc.SeitenVorlagenListe(), 2, "Neu-Standardseite"},
        {&lDoc.ZorObjektGruppeListe(), 2, "Neu-Kopfzeile"},
    };
    for (const Row& r : lRows) {
        SCOPED_TRACE(r.AddedName);
        EXPECT_EQ(r.List->Count(), r.Count);
        EXPECT_NE(r.List->ContObjectByName(QString::fromLatin1(r.AddedName)), nullptr);
        // Every id once.
        TStringList lDuplicates;
        // Any id used twice would be listed here, so the list must stay empty.
        r.List->DoppelteIdToStrings(lDuplicates);
        EXPECT_EQ(lDuplicates.Count(), 0);
    }
    EXPECT_EQ(lDoc.PictureListe()->Count(), 2);
    EXPECT_EQ(lDoc.PictureListe()->ItemByIndex(1)->PictureName(), QStringLiteral("Neu-Logo"));
    // The added picture takes an id above every id used before the merge.
    EXPECT_GT(lDoc.PictureListe()->ItemByIndex(1)->Id(), lMaxPictureId);

    // Added pages have new ids above all, and find the added template and,
    // through it, the added object group and picture.
    TVyn6DesiSeite* lAdded = lDoc.Seitenliste().DesiSeiteFromName(QStringLiteral("Neu-Seite 1"));
    ASSERT_NE(lAdded, nullptr);
    EXPECT_GT(lAdded->ContainerId(), lMaxPageId);
    ASSERT_NE(lAdded->SeitenVorlage(), nullptr);
    EXPECT_EQ(lAdded->SeitenVorlagenName(), QStringLiteral("Neu-Standardseite"));
    // The chain from page to template to group item has to reach the renamed copies, so links
    // inside the merged file follow the renaming.
    auto* lGroupItem = dynamic_cast<TZorDIObjektGruppe*>(lAdded->SeitenVorlage()->DrawItemByName(QStringLiteral("Kopf")));
    ASSERT_NE(lGroupItem, nullptr);
    EXPECT_EQ(lGroupItem->ObjektGruppeName(), QStringLiteral("Neu-Kopfzeile"));
    // The pages the document had before the merge keep their template.
    EXPECT_EQ(lDoc.Seitenliste().DesiSeiteFromName(QStringLiteral("Seite 1"))->SeitenVorlagenName(),
              QStringLiteral("Standardseite"));
}

TEST_F(DocumentFileTest, MergeRenamesWithStarWhileANameIsStillTaken)
{
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(Demo());
    // Taking "Neu-Seite 3" before the merge makes the prefixed name clash, so the merged page gets
    // a star appended instead.
    lDoc.Seitenliste().SeiteEinfuegen(QStringLiteral("Neu-Seite 3"));
    lDoc.LoadAndAddFromFile(Demo());
    EXPECT_NE(lDoc.Seitenliste().ContObjectByName(QStringLiteral("Neu-Seite 3*")), nullptr);
}

TEST_F(DocumentFileTest, AFailedLoadLeavesTheOpenDocumentAsItWas)
{
    // An unregistered page class in "Pages.dat".
    QByteArray lUnregistered = Members(Demo()).value(DocumentMembers::Pages());
    // The new name has the same length as the old one, so only the class name differs from the
    // valid stream.
    lUnregistered.replace(QByteArrayLiteral("TVyn6DesiSeite"), QByteArrayLiteral("TVyn6DesiXeite"));

    struct Case {
        const char* Name;
        std::function<void(const QString&)> Damage;
        const char* Member; // named in the error
    };
    // Each case damages a fresh copy of the demo, and the error message must contain the case's
    // Member text.
    const Case lCases[] = {
        {"truncated file",
         [](const QString& f) {
             QByteArray b = testsupport::readAll(f);
             testsupport::writeAll(f, b.left(b.size() / 2));
         },
         ""},
        {"corrupt member",
         [](const QString& f) { ReplaceMember(f, DocumentMembers::Pages(), QByteArrayLiteral("\x06\x03xyz\x04")); },
         "Pages.dat"},
        {"cut member",
         [](const QString& f) {
             ReplaceMember(f, DocumentMembers::PagesTemplate(),
                           Members(f).value(DocumentMembers::PagesTemplate()).left(300));
         },
         "PagesTemplate.dat"},
        {"missing member",
         [](const QString& f) {
             TZipFile z;
             z.Open(f, TZipMode::zmReadWrite);
             z.Delete(z.IndexOf(DocumentMembers::ObjectGroup()));
             z.Close();
         },
         "ObjectGroup.dat"},
        {"member data damaged",
         [](const QString& f) { DamageMemberData(f, DocumentMembers::Pages()); },
         "Pages.dat: Eintrag"},
        {"member data shorter than stated",
         [](const QString& f) {
             // States a size 10 bytes above the real one, so the member's data end before the
             // stated size.
             PutStatedSize(f, DocumentMembers::Pages(), quint32(Members(Demo()).value(DocumentMembers::Pages()).size() + 10));
         },
         "Pages.dat: Eintrag ist beschädigt"},
        {"member data longer than stated",
         [](const QString& f) {
             // States a size one byte below the real one, so the member's data run past the stated
             // size.
             PutStatedSize(f, DocumentMembers::ObjectGroup(),
                           quint32(Members(Demo()).value(DocumentMembers::ObjectGroup()).size() - 1));
         },
         "ObjectGroup.dat: Eintrag ist beschädigt"},
        {"unregistered page class",
         [&](const QString& f) { ReplaceMember(f, DocumentMembers::Pages(), lUnregistered); }, "TVyn6DesiXeite"},
    };
    // One document stays open across all cases, so each later case also checks that earlier failed
    // loads left nothing behind.
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(Demo());
    TVyn6DesiSeite* lPage = lDoc.Seitenliste().DesiSeiteFromIndex(0);
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        const QString lFile = CopyOfDemo(QString::fromLatin1(c.Name) + QStringLiteral(".kvg"));
        c.Damage(lFile);
        try {
            lDoc.LoadFromFile(lFile);
            // Reached only if the load did not throw.
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            // Only EInOutError is caught; any other exception escapes and fails the test.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Member))) << e.Message().toStdString();
        }
        // After each failed load the file name, page count, first page object, its root and the 40
        // lenses must still be those of the demo.
        EXPECT_EQ(lDoc.ActualkvgFilename(), Demo());
        EXPECT_EQ(lDoc.Seitenliste().Count(), 6);
        EXPECT_EQ(lDoc.Seitenliste().DesiSeiteFromIndex(0), lPage);
        EXPECT_EQ(lPage->RootObject(), &lDoc);
        EXPECT_EQ(lDoc.Vyn6Dataobject().Glasliste()->Count(), 40);
    }
}

TEST_F(DocumentFileTest, PageListsReadInChunksOfAnySizeGiveTheSameRecords)
{
    // The lists read straight from their members through readers of small
    // buffers, so that buffer ends split values and records: written back
    // they give the members' bytes.
    registerDocumentClasses();
    // The document classes are registered before any list is read, since the streams name classes
    // and a name not registered makes a load fail.
    TZipFile lZip;
    lZip.Open(Demo(), TZipMode::zmRead);
    // Buffers of 1 and 2 bytes split every longer value, 7 splits them at shifting places, and
    // 4099 reads in much larger pieces.
    for (const int lBufferSize : {1, 2, 7, 4099}) {
        SCOPED_TRACE(lBufferSize);
        // A fresh holder for each buffer size keeps one round's lists from carrying over into the
        // next.
        TVyn6DesignerBaseObject lHolder;
        for (const auto& [lName, lList] :
             {std::pair<QString, TCustomVyn6DesiZorContainerList*>{DocumentMembers::ObjectGroup(), &lHolder.ZorObjektGruppeListe()},
              {DocumentMembers::PagesTemplate(), &lHolder.SeitenVorlagenListe()},
              {DocumentMembers::Pages(), &lHolder.Seitenliste()}}) {
            SCOPED_TRACE(lName.toStdString());
            TZipEntryStream lStream(lZip, lZip.IndexOf(lName));
            {
                // The reader lives in its own scope, so it is gone before Finish is called on the
                // stream.
                TZorReader lReader(lStream, lBufferSize);
                // A non-empty string precedes the list data in each member.
                EXPECT_FALSE(lReader.ReadString().isEmpty());
                lList->ReadContainerListData(lReader, true);
            }
            lStream.Finish();
            // After reading, each list's items get their root object set.
            lList->SetRootObjectsToAllItems();
        }
        for (const auto& [lName, lList] :
             {std::pair<QString, TCustomVyn6DesiZorContainerList*>{DocumentMembers::ObjectGroup(), &lHolder.ZorObjektGruppeListe()},
              {DocumentMembers::PagesTemplate(), &lHolder.SeitenVorlagenListe()},
              {DocumentMembers::Pages(), &lHolder.Seitenliste()}}) {
            QByteArray lWritten;
            QBuffer lBuffer(&lWritten);
            lBuffer.open(QIODevice::WriteOnly);
            // Each list is written back with a 1000-byte buffer and compared with its member,
            // whose last byte is the trailing zero appended below.
            TZorWriter lWriter(lBuffer, 1000);
            lList->WriteContainerListData(lWriter);
            lWriter.Close();
            lWritten.append('\0');
            EXPECT_EQ(lWritten, lZip.Read(lZip.IndexOf(lName))) << lName.toStdString();
        }
    }
    lZip.Discard();
}

TEST_F(DocumentFileTest, ReducedPicturesAreReadWhenPresentElseTheFullStore)
{
    // The demo carries no reduced store: the full one is read.
    TVyn6DesignerBaseObject lDoc;
    // The second argument asks for reduced pictures; the demo has none, so the full store with its
    // one picture is read.
    lDoc.LoadFromFile(Demo(), true);
    EXPECT_EQ(lDoc.PictureListe()->Count(), 1);

    // A reduced store that differs from the full one is preferred.
    const QString lFile = CopyOfDemo(QStringLiteral("red.kvg"));
    QByteArray lRed;
    {
        TZorPictureList lEmpty;
        QBuffer b(&lRed);
        b.open(QIODevice::WriteOnly);
        TZorWriter w(b, 1000);
        // An empty picture list written as the reduced store makes it differ from the full store,
        // which holds one picture.
        lEmpty.WriteListData(w, true);
        w.Close();
    }
    ReplaceMember(lFile, DocumentMembers::PictureListRed(), lRed);
    TVyn6DesignerBaseObject lReduced;
    lReduced.LoadFromFile(lFile, true);
    // With reduced pictures requested, the empty reduced store is read.
    EXPECT_EQ(lReduced.PictureListe()->Count(), 0);
    TVyn6DesignerBaseObject lFull;
    // Without the request the full store is read, even though a reduced one is present.
    lFull.LoadFromFile(lFile, false);
    EXPECT_EQ(lFull.PictureListe()->Count(), 1);
}

TEST_F(DocumentFileTest, AlternativePriceFileThatIsMissingGivesANormalLoad)
{
    TVyn6DesignerBaseObject lDoc;
    // The alternative price file does not exist, so the load goes on as usual: the flag stays
    // false and the model keeps its 40 lenses.
    lDoc.LoadFromFile(Demo(), true, fDir.file(QStringLiteral("fehlt.zip")), true);
    EXPECT_FALSE(lDoc.AlternativePreiseVerwendet());
    EXPECT_EQ(lDoc.Vyn6Dataobject().Glasliste()->Count(), 40);
}

TEST_F(DocumentFileTest, FormulaPresetsKeepOnlyPresentNonEmptyMembersInOrder)
{
    const QString lFile = CopyOfDemo(QStringLiteral("presets.kvg"));
    // Presets are written in the order E, B, C, and C is left empty.
    ReplaceMember(lFile, QStringLiteral("vyn6viewerhkkb_KundeE.dat"), QByteArrayLiteral("E"));
    ReplaceMember(lFile, QStringLiteral("vyn6viewerhkkb_KundeB.dat"), QByteArrayLiteral("B"));
    ReplaceMember(lFile, QStringLiteral("vyn6viewerhkkb_KundeC.dat"), QByteArray());
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(lFile);
    // Only B and E remain, in letter order rather than write order, and the demo adds none of its
    // own.
    ASSERT_EQ(lDoc.FormelvorgabenList().size(), 2u);
    EXPECT_EQ(lDoc.FormelvorgabenList()[0], QByteArrayLiteral("B"));
    EXPECT_EQ(lDoc.FormelvorgabenList()[1], QByteArrayLiteral("E"));
}

TEST_F(DocumentFileTest, FontsAreRegisteredFromMemoryAndNothingIsWritten)
{
    const QString lFile = CopyOfDemo(QStringLiteral("fonts.kvg"));
    ReplaceMember(lFile, QStringLiteral("1.cfn"), QByteArrayLiteral("no font"));
    TVyn6DesignerBaseObject lDoc;
    // Snapshot of the folder's files, to show that loading fonts writes nothing to it.
    const QStringList lBefore = QDir(fDir.path()).entryList(QDir::Files);
    // A member that is no font makes the result true; the folder stays.
    EXPECT_TRUE(lDoc.LoadFontRessourceFromFile(lFile, fDir.path()));
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files), lBefore);
    // The demo's own font members give false.
    EXPECT_FALSE(lDoc.LoadFontRessourceFromFile(Demo(), fDir.path()));
}

} // namespace
