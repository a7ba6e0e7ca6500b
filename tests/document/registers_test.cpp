// Main and sub registers ("EvynRegister.dat") and page links
// ("EvynSeitenVerknuepfung.dat").
#include "document/records/document_context.h"
#include "document/records/registers.h"

#include "base/exceptions.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_startup.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Before each test the engine is initialised and the document record classes are registered.
// Notices go to an empty notifier that drops them, and TearDown removes it again.
class Registers : public ::testing::Test {
public:
    void SetUp() override
    {
        ZorEngineInitialization();
        RegisterDocumentRecordClasses();
        SetZorNotifier([](TZorNoticeKind, const QString&) {});
    }
    void TearDown() override { SetZorNotifier(nullptr); }
};

// Pages 12 (screen page), 14 and 15 (sticker), and the page links.
class PagesDocument : public DocumentContext {
public:
    // Builds the containers "Seite 12", "Seite 14" and "Seite 15" in that order, so lookups by id
    // or by name have real pages to find.
    PagesDocument()
    {
        for (int lId : {12, 14, 15}) {
            auto lPage = std::make_unique<TZorContainer>();
            lPage->SetContainerName(u"Seite "_s + QString::number(lId));
            TZorContainer* lAdded = Pages.AddCont(std::move(lPage));
            // The id is set through the pointer AddCont returns because lPage is empty once it has
            // been moved into the list.
            lAdded->SetContainerId(lId);
        }
    }
    // The override is const but must hand out a mutable list, hence the const_cast on the member.
    TZorContainerList* Seitenliste() const override { return const_cast<TZorContainerList*>(&Pages); }
    // Only page 12 counts as a screen page and, in the next line, only page 15 as a sticker; page
    // 14 is neither.
    bool IsBildschirmseite(const TZorContainer& aPage) const override { return aPage.ContainerId() == 12; }
    bool IsAufkleberseite(const TZorContainer& aPage) const override { return aPage.ContainerId() == 15; }
    // Handing out Links lets PagesAndLinks load text into lDocument.Links and have the register
    // list see those links through the document.
    const Tvyn6EvynSeitenverknuepfung* Seitenverknuepfung() const override { return &Links; }

    TZorContainerList Pages;
    Tvyn6EvynSeitenverknuepfung Links;
};

// A main-register list holding one register record of the given version,
// written value by value as an older writer did.
QByteArray MainRegisterMember(int aVersion)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    TZorWriter w(lBuffer, 4096);
    w.WriteString(u"TVyn6EvynHauptregisterListe"_s);
    w.WriteInteger(1);
    w.WriteListBegin();
    w.WriteString(u"TVyn6EvynHauptregister"_s);
    w.WriteInteger(1);
    // Every field after this one is written only from the version that the checks in
    // OlderRecordVersions expect to carry it.
    w.WriteInteger(aVersion);
    w.WriteString(u"Einstärken"_s);
    // From version 2 two more names follow; the first of them is read back as the French name.
    if (aVersion >= 2) {
        w.WriteString(u"Unifocaux"_s);
        w.WriteString(u"Monofocali"_s);
    }
    // Version 3 adds this integer, and the cases expect the register to show on all pages from
    // then on.
    if (aVersion >= 3)
        w.WriteInteger(1);
    // Version 4 adds the colour group 7; older records are expected to read back with group 1.
    if (aVersion >= 4)
        w.WriteInteger(7);
    // Version 5 adds three variant flags, read back as variant 1 false and variant 2 true; older
    // records are expected to belong to variant 1 only.
    if (aVersion >= 5) {
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        w.WriteBoolean(false);
    }
    w.WriteString(u"TVyn6EvynUnterregisterListe"_s);
    w.WriteInteger(1);
    w.WriteListBegin();
    w.WriteString(u"TVyn6EvynUnterregister"_s);
    w.WriteInteger(1);
    w.WriteInteger(1); // a sub-register of version 1
    w.WriteString(u"Kunststoff"_s);
    // Page id 14 of the sub-register, which every case expects back from DesiSeiteId.
    w.WriteInteger(14);
    w.WriteString(u"ZORContainerListEnd"_s);
    w.WriteListEnd();
    w.WriteString(u"ZORContainerListEnd"_s);
    w.WriteListEnd();
    w.Close();
    return lBytes;
}

} // namespace

// For versions 1 to 5, the fields a version lacks must come back with their defaults: an empty
// French name, not on all pages, colour group 1 and variant 1 only.
TEST_F(Registers, OlderRecordVersions)
{
    struct Case {
        int Version;
        QString French;
        bool AllPages;
        int Colour;
        bool V1, V2;
    };
    const Case lCases[] = {
        {1, QString(), false, 1, true, false},
        {2, u"Unifocaux"_s, false, 1, true, false},
        {3, u"Unifocaux"_s, true, 1, true, false},
        {4, u"Unifocaux"_s, true, 7, true, false},
        {5, u"Unifocaux"_s, true, 7, false, true},
    };
    for (const Case& c : lCases) {
        TVyn6EvynHauptregisterListe lList;
        lList.LoadFromMemberBytes(MainRegisterMember(c.Version));
        ASSERT_EQ(lList.Count(), 1) << c.Version;
        const TVyn6EvynHauptregister& r = *lList.HauptregisterObjectByIndex(0);
        EXPECT_EQ(r.Bezeichnung(kvLtDe), u"Einstärken"_s) << c.Version;
        EXPECT_EQ(r.Bezeichnung(kvLtFr), c.French) << c.Version;
        EXPECT_EQ(r.InAlleSeitenAnzeigen(), c.AllPages) << c.Version;
        EXPECT_EQ(r.Farbgruppe(), c.Colour) << c.Version;
        EXPECT_EQ(r.EvynVariante(1), c.V1) << c.Version;
        EXPECT_EQ(r.EvynVariante(2), c.V2) << c.Version;
        ASSERT_EQ(r.UnterregisterListe().Count(), 1) << c.Version;
        const TVyn6EvynUnterregister& u = *r.UnterregisterListe().UnterregisterObjectByIndex(0);
        EXPECT_EQ(u.Bezeichnung(1), u"Kunststoff"_s);
        // A version 1 sub-register holds one name; Bezeichnung123 for language 3 is expected to
        // give that name as well.
        EXPECT_EQ(u.Bezeichnung123(3), u"Kunststoff"_s);
        EXPECT_EQ(u.DesiSeiteId(), 14);
    }
}

TEST_F(Registers, NewestVersionRoundTrips)
{
    TVyn6EvynHauptregisterListe lList;
    TVyn6EvynHauptregister* a = lList.NeuesHauptregister();
    a->SetBezeichnung(kvLtDe, u"Gleitsicht"_s);
    a->SetBezeichnung(kvLtIt, u"Progressivi"_s);
    // The English name is expected to be gone after the round trip, so it is never written.
    a->SetBezeichnung(kvLtEn, u"ignoriert"_s);
    a->SetFarbgruppe(3);
    a->SetInAlleSeitenAnzeigen(true);
    a->SetEvynVariante(3, true);
    TVyn6EvynUnterregister* u = a->UnterregisterListe().NeuesUnterregister();
    u->SetBezeichnung(1, u"Komfort\r\nPlus"_s);
    u->SetBezeichnung(2, u"Confort"_s);
    u->SetDesiSeiteId(15);
    lList.NeuesHauptregister()->SetBezeichnung(kvLtDe, u"Leer"_s);

    TVyn6EvynHauptregisterListe lRead;
    lRead.LoadFromMemberBytes(lList.MemberBytes());
    // Writing the loaded list again must give exactly the bytes it was read from.
    EXPECT_EQ(lRead.MemberBytes(), lList.MemberBytes());
    ASSERT_EQ(lRead.Count(), 2);
    const TVyn6EvynHauptregister& r = *lRead.HauptregisterObjectByIndex(0);
    EXPECT_EQ(r.Bezeichnung(kvLtEn), QString());
    // No French name was set, so Bezeichnung123 falls back to the German one.
    EXPECT_EQ(r.Bezeichnung123(kvLtFr), u"Gleitsicht"_s);
    EXPECT_EQ(r.Bezeichnung123(kvLtIt), u"Progressivi"_s);
    EXPECT_EQ(r.Farbgruppe(), 3);
    EXPECT_FALSE(r.EvynVariante(1));
    EXPECT_TRUE(r.EvynVariante(3));
    const TVyn6EvynUnterregister& s = *r.UnterregisterListe().UnterregisterObjectByIndex(0);
    EXPECT_EQ(s.Bezeichnung(2), u"Confort"_s);
    // The CR LF inside the name becomes " - ".
    EXPECT_EQ(s.BezeichnungOhneCr(1), u"Komfort - Plus"_s);
    EXPECT_EQ(s.DesiSeiteId(), 15);
    // Sub-register names are read through indexes 1 to 3, and index 4 is expected to throw.
    EXPECT_THROW(s.Bezeichnung(4), EkvArgumentOutOfRangeException);

    // a register without variant flag belongs to variant 1 only
    TStringList lNames;
    // The second call returns only Gleitsicht, so each call replaces the contents of lNames rather
    // than adding to them.
    lRead.FillHauptregisterNamesToStrings(lNames, 1);
    EXPECT_EQ(lNames.ToQStringList(), QStringList{u"Leer"_s});
    lRead.FillHauptregisterNamesToStrings(lNames, 3);
    EXPECT_EQ(lNames.ToQStringList(), QStringList{u"Gleitsicht"_s});

    EXPECT_EQ(lRead.HauptregisterObjectByName(u"GLEITSICHT"_s, kvLtDe), lRead.HauptregisterObjectByIndex(0));
    EXPECT_EQ(lRead.HauptregisterObjectByName(QString(), kvLtEn), nullptr);
    // Deleting works only for an object held by this list; a belongs to lList, not lRead, so that
    // call reports false.
    EXPECT_TRUE(lRead.RegisterObjectLoeschen(lRead.HauptregisterObjectByIndex(1)));
    EXPECT_FALSE(lRead.RegisterObjectLoeschen(a));
}

// A stream in which the nested sub-register is replaced by a main register must fail to load and
// must leave the list as it was.
TEST_F(Registers, ASubRegisterListAcceptsNoMainRegister)
{
    // a main register nested where a sub-register belongs: refused before
    // it could nest further
    QByteArray lBytes = MainRegisterMember(5);
    const QByteArray lSub = "TVyn6EvynUnterregister";
    // The search starts past the 27 characters of "TVyn6EvynUnterregisterListe", so it finds the
    // class name of the record and not the name of the list.
    const qsizetype lAt = lBytes.indexOf(lSub, lBytes.indexOf("TVyn6EvynUnterregisterListe") + 27);
    // The byte before the name is overwritten with 22, the character count of either class name,
    // and the name itself is swapped for the main register's.
    lBytes.replace(lAt - 1, lSub.size() + 1, QByteArray(1, char(22)) + "TVyn6EvynHauptregister");
    TVyn6EvynHauptregisterListe lList;
    lList.NeuesHauptregister();
    try {
        lList.LoadFromMemberBytes(lBytes);
        ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().contains(u"TVyn6EvynHauptregister gehört nicht in TVyn6EvynUnterregisterListe"_s))
            << e.Message().toStdString();
    }
    EXPECT_EQ(lList.Count(), 1);
}

TEST_F(Registers, PagesAndLinks)
{
    PagesDocument lDocument;
    TVyn6EvynHauptregisterListe lList;
    // The list reaches the pages, the page kinds and the links only through this root object.
    lList.SetRootObject(&lDocument);
    TVyn6EvynHauptregister* lAlle = lList.NeuesHauptregister();
    lAlle->SetInAlleSeitenAnzeigen(true);
    TVyn6EvynUnterregister* u12 = lAlle->UnterregisterListe().NeuesUnterregister();
    u12->SetDesiSeiteId(12);
    TVyn6EvynHauptregister* lNormal = lList.NeuesHauptregister();
    TVyn6EvynUnterregister* u15 = lNormal->UnterregisterListe().NeuesUnterregister();
    // "seite 15" is expected to resolve to page 15 regardless of case, with the page's own
    // spelling read back.
    u15->SetDesiSeiteName(u"seite 15"_s);
    TVyn6EvynUnterregister* u99 = lNormal->UnterregisterListe().NeuesUnterregister();
    u99->SetDesiSeiteId(99);
    u99->SetDesiSeiteName(u"fehlt"_s);

    EXPECT_EQ(u15->DesiSeiteId(), 15);
    EXPECT_EQ(u15->DesiSeiteName(), u"Seite 15"_s);
    EXPECT_EQ(u99->DesiSeiteId(), 99);
    EXPECT_EQ(u99->DesiSeiteName(), QString());
    EXPECT_TRUE(u12->IsBildschirmseite());
    EXPECT_TRUE(u15->IsAufkleber());
    EXPECT_FALSE(u99->IsBildschirmseite() || u99->IsAufkleber());
    EXPECT_TRUE(lList.BildschirmoptimierteSeitenVorhanden());
    EXPECT_EQ(lList.UnterregisterByDesiseitenId(15), u15);
    EXPECT_EQ(lList.UnterregisterByDesiseitenId(14), nullptr);

    QList<TVyn6EvynUnterregister*> lSubs{u99};
    lList.AlleUnterregisterToList(lSubs, false);
    EXPECT_EQ(lSubs, (QList<TVyn6EvynUnterregister*>{u12}));
    lList.AlleUnterregisterToList(lSubs, true);
    EXPECT_EQ(lSubs, (QList<TVyn6EvynUnterregister*>{u12, u15, u99}));

    // page links: the first line of a page counts; an id no register opens
    // is left out
    Tvyn6EvynSeitenverknuepfung& lLinks = lDocument.Links;
    // Each line holds a page id followed by its linked ids, separated by tabs. The second line for
    // page 12 is ignored because only the first line of a page counts.
    lLinks.LoadFromMemberBytes("12\t15\t99\t14\r\n12\t1\r\n20\r\n");
    QStringList lIds{u"alt"_s};
    lLinks.GetVerknuepfteSeiten(u"12"_s, lIds);
    EXPECT_EQ(lIds, (QStringList{u"15"_s, u"99"_s, u"14"_s}));
    lLinks.GetVerknuepfteSeiten(u"20"_s, lIds);
    EXPECT_TRUE(lIds.isEmpty());
    // Page 12 links 15, 99 and 14. No sub-register opens page 14, so only u15 and u99 remain.
    lList.AlleSeitenVerknuepftenUnterregisterToList(12, lSubs);
    EXPECT_EQ(lSubs, (QList<TVyn6EvynUnterregister*>{u15, u99}));

    // Every line for page 12 is dropped and one new line is appended after the others. Page 30
    // with no links becomes a bare "30" line, while "20" keeps its place at the front.
    lLinks.SetVerknuepfteSeiten(u"12"_s, {u"14"_s});
    lLinks.SetVerknuepfteSeiten(u"30"_s, {});
    EXPECT_EQ(lLinks.MemberBytes(), QByteArray("20\r\n12\t14\r\n30\r\n"));
}
