// Colours, variables, the object-list record and the picture store of the
// document.
#include "document/records/colours.h"
#include "document/records/document_context.h"
#include "document/records/picture_store.h"
#include "document/records/variables.h"

#include "base/string_list.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_picture_data.h"
#include "layout_engine/zor_startup.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test starts with an initialised engine and with the document record classes registered, so
// a reader can turn a class name found in a stream into an object. Every notice text raised during
// the test is collected in FNotices.
class DocumentObjects : public ::testing::Test {
public:
    void SetUp() override
    {
        ZorEngineInitialization();
        RegisterDocumentRecordClasses();
        // The notifier captures this fixture, so TearDown clears it and no later notice can reach
        // a fixture that no longer exists.
        SetZorNotifier([this](TZorNoticeKind, const QString& aText) { FNotices.append(aText); });
    }
    void TearDown() override { SetZorNotifier(nullptr); }

    // Holds the notices of the current test only, in the order they were raised;
    // BadListRecordsFailAndKeepTheList expects exactly one, caused by an unknown class name.
    QStringList FNotices;
};

// A document of page lists for the records to reach.
class TestDocument : public DocumentContext {
public:
    // Records that have this document as their root object reach every list returned here;
    // renaming a colour and counting picture resolutions both walk these lists.
    QList<TZorContainerList*> AllPageLists() const override { return Lists; }
    // QList::value returns nullptr when Lists is empty, so a document without lists still answers
    // instead of indexing out of range.
    TZorContainerList* Seitenliste() const override { return Lists.value(0); }
    QList<TZorContainerList*> Lists;
};

// A stream whose bytes the test writes value by value.
template <class F>
QByteArray Written(F aWrite)
{
    // Builds expected bytes with the same writer the records use, so the tests compare whole byte
    // runs rather than hand-written encodings.
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    TZorWriter lWriter(lBuffer, 4096);
    aWrite(lWriter);
    // The writer is closed before lBytes is returned, so the caller only sees the buffer after the
    // writer has finished with it.
    lWriter.Close();
    return lBytes;
}

// Adds a named colour to aList and sets its four percentages one by one. It returns the new entry
// so that tests can later rename or convert it.
TVyn6DesignerFarbe* Colour(TVyn6DesignerFarbenliste& aList, const QString& aName, int c, int m, int y, int k)
{
    TVyn6DesignerFarbe* lFarbe = aList.FarbeEinfuegen(aName);
    lFarbe->SetC(c);
    lFarbe->SetM(m);
    lFarbe->SetY(y);
    lFarbe->SetK(k);
    return lFarbe;
}

} // namespace

TEST_F(DocumentObjects, ColourListRoundTripKeepsCmykOrderAndNames)
{
    TVyn6DesignerFarbenliste lList;
    Colour(lList, u"Hausblau"_s, 100, 40, 0, 10);
    Colour(lList, u"Grün"_s, 60, 0, 100, 0);
    // The serialized list begins with the list's class name, and each colour appears as a record
    // whose bytes lExpectedFields reproduces.
    const QByteArray lBytes = lList.MemberBytes();

    // The colour record stores M, C, K, Y in that order.
    const QByteArray lExpectedFields = Written([](TZorWriter& w) {
        // The record opens with its class name and two integers before the four percentages; here
        // those two integers are only required to be written exactly as shown.
        w.WriteString(u"TVyn6DesignerFarbe"_s);
        w.WriteInteger(1);
        w.WriteInteger(1);
        w.WriteInteger(40);  // M
        w.WriteInteger(100); // C
        w.WriteInteger(10);  // K
        w.WriteInteger(0);   // Y
        w.WriteString(u"Hausblau"_s);
    });
    // The check uses contains rather than equality because only the first colour's record is
    // compared here, wherever it sits between the list header and the second colour.
    EXPECT_TRUE(lBytes.contains(lExpectedFields));
    EXPECT_TRUE(lBytes.startsWith(Written([](TZorWriter& w) { w.WriteString(u"TVyn6DesignerFarbenliste"_s); })));

    TVyn6DesignerFarbenliste lRead;
    // Reading back restores the count, the names and the C, M, Y, K values, which are returned in
    // that order even though they are stored as M, C, K, Y.
    lRead.LoadFromMemberBytes(lBytes);
    ASSERT_EQ(lRead.Count(), 2);
    const TVyn6DesignerFarbe* lBlau = lRead.FarbeFromIndex(0);
    EXPECT_EQ(lBlau->Farbname(), u"Hausblau"_s);
    EXPECT_EQ((QList<int>{lBlau->C(), lBlau->M(), lBlau->Y(), lBlau->K()}), (QList<int>{100, 40, 0, 10}));
    EXPECT_EQ(lRead.GetFarbname(1), u"Grün"_s);
    // Writing the read list again must produce the very same bytes, so a round trip loses or
    // reorders nothing, the non-ASCII name included.
    EXPECT_EQ(lRead.MemberBytes(), lBytes);
}

TEST_F(DocumentObjects, BadListRecordsFailAndKeepTheList)
{
    TVyn6DesignerFarbenliste lList;
    Colour(lList, u"Bleibt"_s, 0, 0, 0, 100);
    // This good member is used below only as the source of truncated prefixes.
    const QByteArray lGood = lList.MemberBytes();

    // an unregistered class: the warning goes to the notifier, reading fails
    const QByteArray lUnknown = Written([](TZorWriter& w) {
        // A list header is followed by a list whose first element names a class that was never
        // registered.
        w.WriteString(u"TVyn6DesignerFarbenliste"_s);
        w.WriteInteger(1);
        w.WriteListBegin();
        w.WriteString(u"TGibtEsNicht"_s);
        w.WriteInteger(1);
    });
    // Loading throws EReadError, and the unknown name is reported exactly once through the
    // notifier, with the text checked next.
    EXPECT_THROW(lList.LoadFromMemberBytes(lUnknown), EReadError);
    ASSERT_EQ(FNotices.size(), 1);
    EXPECT_EQ(FNotices[0], u"TGibtEsNicht wurde nicht registriert.\r\nDas Laden der Datei wurde unterbrochen"_s);

    // a registered class that does not belong in the list (a variable among
    // the colours) is refused as well
    const QByteArray lForeign = Written([](TZorWriter& w) {
        w.WriteString(u"TVyn6DesignerFarbenliste"_s);
        w.WriteInteger(1);
        w.WriteListBegin();
        // TVyn6DesignerVariable is registered, so this case exercises the list's check of its
        // element type rather than the class registry.
        w.WriteString(u"TVyn6DesignerVariable"_s);
    });
    EXPECT_THROW(lList.LoadFromMemberBytes(lForeign), EReadError);

    // cut short anywhere, and an empty member
    for (qsizetype n = 0; n < lGood.size(); ++n)
        EXPECT_THROW(lList.LoadFromMemberBytes(lGood.left(n)), EReadError) << n;

    // Every prefix shorter than lGood has failed above, the empty one at n = 0 included, yet the
    // list still holds its original colour, so a failed load leaves the list as it was.
    ASSERT_EQ(lList.Count(), 1);
    EXPECT_EQ(lList.GetFarbname(0), u"Bleibt"_s);
}

TEST_F(DocumentObjects, ColourConversionsAndLookups)
{
    TVyn6DesignerFarbenliste lList;
    TVyn6DesignerFarbe* lSchwarz = Colour(lList, u"Schwarz"_s, 0, 0, 0, 100);
    // K 100 gives black whatever the other percentages are: Color is 0 and all three RGB parts
    // print as 0.
    EXPECT_EQ(lSchwarz->Color(), 0u);
    EXPECT_EQ(lSchwarz->FarbWerteString(), u"R:0 G:0 B:0   C:0 M:0 Y:0 K:100"_s);

    // halves round to even: 50 % gives 127.5 -> 128 taken off (255 - 128),
    // 10 % gives 25.5 -> 26 (229), 30 % gives 76.5 -> 76 (179)
    TVyn6DesignerFarbe* lHalb = Colour(lList, u"Halb"_s, 50, 10, 30, 0);
    EXPECT_EQ(lHalb->R(), 127);
    EXPECT_EQ(lHalb->G(), 229);
    EXPECT_EQ(lHalb->B(), 179);
    // Color packs R into the low byte, then G, then B: 127 + 229·256 + 179·65536.
    EXPECT_EQ(lHalb->Color(), 127u | (229u << 8) | (179u << 16));

    // setting one channel converts all three back to CMYK
    TVyn6DesignerFarbe lRot;
    // In this packing 0x0000FF is R 255, G 0, B 0, which converts to M 100 and Y 100.
    lRot.SetColor(0x0000FF);
    EXPECT_EQ((QList<int>{lRot.C(), lRot.M(), lRot.Y(), lRot.K()}), (QList<int>{0, 100, 100, 0}));
    // Setting B to 255 recomputes the CMYK values from all three channels (R 255, G 0, B 255),
    // which brings Y down to 0.
    lRot.SetB(255);
    EXPECT_EQ((QList<int>{lRot.C(), lRot.M(), lRot.Y(), lRot.K()}), (QList<int>{0, 100, 0, 0}));
    // IsThisColor compares the converted CMYK values, not the raw numbers, so 0xFF01FE (R 254, G
    // 1, B 255) also rounds to C 0, M 100, Y 0, K 0.
    EXPECT_TRUE(lRot.IsThisColor(0xFF00FF));
    EXPECT_TRUE(lRot.IsThisColor(0xFF01FE)); // another value of the same CMYK
    EXPECT_FALSE(lRot.IsThisColor(0x00FF00));

    // look-ups
    EXPECT_EQ(lList.IndexFromFarbname(u"HALB"_s), 1);
    // A name that is not in the list gives colour 0.
    EXPECT_EQ(lList.ColorFromFarbname(u"fehlt"_s), 0u);
    // An index past the end (7 in a list of two) gives white, 0xFFFFFF.
    EXPECT_EQ(lList.getColor(7), 16777215u);
    EXPECT_EQ(lList.FarbnameFromColor(lHalb->Color()), u"Halb"_s);
    // A value that matches no colour's CMYK gives an empty name rather than an error.
    EXPECT_EQ(lList.FarbnameFromColor(0x123456), QString());

    // a value that converts to an existing colour adds nothing; black and
    // white only when not excluded
    const quint32 lNearHalb = lHalb->Color() + 1; // 128 red converts to the same CMYK
    // IndexFromColor also matches by the converted CMYK values, so R 128 still finds "Halb".
    EXPECT_EQ(lList.IndexFromColor(lNearHalb), 1);
    // AddNewColor returns nullptr instead of adding a duplicate when the value converts to an
    // existing colour.
    EXPECT_EQ(lList.AddNewColor(lNearHalb, false), nullptr);
    EXPECT_EQ(lList.AddNewColor(0, true), nullptr);
    // White is not in the list, so its refusal comes from the exclusion flag alone; black would
    // already match "Schwarz".
    EXPECT_EQ(lList.AddNewColor(16777215, true), nullptr);
    TVyn6DesignerFarbe* lNeu = lList.AddNewColor(0x00FF00, true);
    ASSERT_NE(lNeu, nullptr);
    // A colour added this way is named after its own values, in the format of FarbWerteString.
    EXPECT_EQ(lNeu->Farbname(), u"R:0 G:255 B:0   C:100 M:0 Y:100 K:0"_s);
    EXPECT_EQ(lList.Count(), 3);

    // a damaged record's percentages outside 0..100 stay as stored but
    // convert as their nearest end
    TVyn6DesignerFarbe* lWild = Colour(lList, u"Wild"_s, -2000000000, 2000000000, 0, 2000000000);
    // The stored percentages stay as given (C reads back as −2000000000), but the conversion
    // treats C as 0 and M and K as 100, so K 100 makes the colour black.
    EXPECT_EQ(lWild->Color(), 0u);
    EXPECT_EQ(lWild->C(), -2000000000);
}

TEST_F(DocumentObjects, RenamingAColourReachesEveryItemOfTheDocument)
{
    TZorContainerList lPages, lTemplates, lGroups;
    TestDocument lDocument;
    // The rename has to reach one item in each of the three lists the document returns.
    lDocument.Lists = {&lPages, &lTemplates, &lGroups};
    // Each call adds a new container to aList holding one text item with the given colour name,
    // and returns that item so its name can be checked after the rename.
    auto AddText = [](TZorContainerList& aList, const QString& aColour) {
        TZorContainer* lPage = aList.AddCont(std::make_unique<TZorContainer>());
        auto lText = std::make_unique<TZorDIText>();
        lText->SetColorname(aColour);
        auto* lRef = lText.get();
        lPage->AddDrawItemX(std::move(lText), u"Text"_s);
        return lRef;
    };
    TZorDIText* lOnPage = AddText(lPages, u"hausblau"_s);
    TZorDIText* lOnTemplate = AddText(lTemplates, u"Hausblau"_s);
    TZorDIText* lInGroup = AddText(lGroups, u"Hausblau"_s);
    TZorDIText* lOther = AddText(lPages, u"Rot"_s);

    TVyn6DesignerFarbenliste lList;
    // The rename reaches items only through this root object, which is set before SetFarbname is
    // called.
    lList.SetRootObject(&lDocument);
    TVyn6DesignerFarbe* lFarbe = Colour(lList, u"Hausblau"_s, 100, 40, 0, 0);
    // The rename matches item colour names without regard to case, so "hausblau" on the page
    // changes too, while other names such as "Rot" are left alone.
    lFarbe->SetFarbname(u"Firmenblau"_s);
    EXPECT_EQ(lOnPage->Colorname(), u"Firmenblau"_s);
    EXPECT_EQ(lOnTemplate->Colorname(), u"Firmenblau"_s);
    EXPECT_EQ(lInGroup->Colorname(), u"Firmenblau"_s);
    EXPECT_EQ(lOther->Colorname(), u"Rot"_s);

    // a colour without a name before changes no item
    TVyn6DesignerFarbe* lOhne = lList.FarbeEinfuegen(QString());
    lOhne->SetFarbname(u"Rot"_s);
    EXPECT_EQ(lOther->Colorname(), u"Rot"_s);
    EXPECT_EQ(lOnPage->Colorname(), u"Firmenblau"_s);
}

TEST_F(DocumentObjects, MoveItemClampsAndIgnoresStrangers)
{
    TVyn6DesignerFarbenliste lList;
    for (const QString& lName : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        lList.FarbeEinfuegen(lName);
    auto Names = [&lList] {
        QString s;
        for (int i = 0; i < lList.Count(); ++i)
            s += lList.GetFarbname(i);
        return s;
    };
    // B starts at index 1 of A B C D, and each MoveItem moves it by Delta from wherever the
    // previous case left it.
    TVyn6DesignerFarbe* lB = lList.FarbeFromIndex(1);
    struct Case {
        int Delta;
        const char16_t* Expected;
    };
    // Delta is clamped to the list: −5 from index 2 stops at 0, 100 from index 0 stops at the last
    // index 3, and 0 leaves the order unchanged.
    for (const Case& c : {Case{1, u"ACBD"}, Case{-5, u"BACD"}, Case{100, u"ACDB"}, Case{0, u"ACDB"}}) {
        lList.MoveItem(lB, c.Delta);
        EXPECT_EQ(Names(), QString::fromUtf16(c.Expected)) << c.Delta;
    }
    TVyn6DesignerFarbe lStranger;
    // An entry that is not in the list is ignored; it is neither inserted nor reported.
    lList.MoveItem(&lStranger, -1);
    EXPECT_EQ(Names(), u"ACDB"_s);
    TVyn6DesignerFarbenliste lEmpty;
    // lB belongs to another list, so the empty list stays empty and nothing throws.
    lEmpty.MoveItem(lB, 1);
    EXPECT_EQ(lEmpty.Count(), 0);
}

TEST_F(DocumentObjects, VariablesRoundTripAndLookUps)
{
    TVyn6DesignerVariablenListe lList;
    // NeueVariable gives each new entry the highest id so far plus one: 1 for the first entry, and
    // 13 after b has been given id 12.
    TVyn6DesignerVariable* a = lList.NeueVariable();
    a->SetVarName(u"Saison"_s);
    a->SetWert(u"Frühjahr"_s);
    TVyn6DesignerVariable* b = lList.NeueVariable();
    b->SetVarName(u"saison"_s);
    b->SetWert(u"Herbst"_s);
    b->SetId(12);
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(lList.NeueVariable()->Id(), 13);
    // Deletes the entry with id 13, leaving a and b.
    lList.DeleteVariable(lList.VariableByIndex(2));

    // the later of two equal names wins
    EXPECT_EQ(lList.GetWertByName(u"SAISON"_s), u"Herbst"_s);
    // An unknown name gives id 0, and an unknown id gives an empty value.
    EXPECT_EQ(lList.IdByVarname(u"fehlt"_s), 0);
    EXPECT_EQ(lList.GetWert(5), QString());
    // SetWert on an id that does not exist adds nothing; the round trip below still reads only two
    // entries.
    lList.SetWert(5, u"nichts"_s);

    // reserved keys in any case, numbers as ids, anything else empty
    lList.PresetEvynVariablen();
    // After presetting, each reserved entry holds a short name, such as "Ort" for gdrwOrt.
    EXPECT_EQ(lList.GetEvynVariablen(gdrwOrt), u"Ort"_s);
    EXPECT_EQ(lList.GetEvynVariablen(gdrwPremiumdruckPDFBestellung), u"PremiumdruckPDFBestellung"_s);
    lList.SetEvynVariablen(gdrwOrt, u"Aachen"_s);
    // A key that matches a reserved id is found without regard to case, and a number is taken as a
    // variable id; "Ort" is neither, so it gives an empty value.
    EXPECT_EQ(lList.WertByIdOderEvynVariable(u"EVYNORT"_s), u"Aachen"_s);
    EXPECT_EQ(lList.WertByIdOderEvynVariable(u"12"_s), u"Herbst"_s);
    EXPECT_EQ(lList.WertByIdOderEvynVariable(u"Ort"_s), QString());

    TVyn6DesignerVariablenListe lRead;
    // A new list already holds the long display texts for reserved words, before any preset or
    // load.
    EXPECT_EQ(lRead.GetEvynVariablen(gdrwName), u"el. Preisliste - Name"_s); // at creation
    // Only a and b come back from the member bytes, each with its id.
    lRead.LoadFromMemberBytes(lList.MemberBytes());
    ASSERT_EQ(lRead.Count(), 2);
    EXPECT_EQ(lRead.VariableById(12)->Wert(), u"Herbst"_s);
    EXPECT_EQ(lRead.GetVarNameById(1), u"Saison"_s);
}

TEST_F(DocumentObjects, ReservedWordTable)
{
    using W = TVyn6DesignerVariableReservierteWoerter;
    // gdrwNichtDefiniert has no id; each other type maps to a fixed id and a long text.
    EXPECT_EQ(W::IdFromType(gdrwNichtDefiniert), QString());
    EXPECT_EQ(W::IdFromType(gdrwKdNr), u"evynKdNR"_s);
    EXPECT_EQ(W::IdFromType(gdrwPremiumdruckPDFBestellung), u"evynPremiumdruckPdfBestellung"_s);
    EXPECT_EQ(W::StringFromType(gdrwPremiumdruckRechnungsbetragAbzGutschrift),
              u"el. Preisliste - Premiumdruck Rechnungsbetrag abz. Gutschrift"_s);
    // TypeFromId ignores case but needs an exact id, so "evynKapitel" gives gdrwNichtDefiniert.
    EXPECT_EQ(W::TypeFromId(u"EVYNPREMIUMDRUCKKAPITELNR"_s), gdrwPremiumdruckKapitelNr);
    EXPECT_EQ(W::TypeFromId(u"evynKapitel"_s), gdrwNichtDefiniert);
    // Type numbers outside the table throw EkvException in both directions, here 27 above the
    // range and −1 below it.
    EXPECT_THROW(W::StringFromType(27), EkvException);
    EXPECT_THROW(W::IdFromType(-1), EkvException);
}

TEST_F(DocumentObjects, ReducedWidthFollowsTheLeastResolutionOnPages)
{
    TVyn6DesiPictureList lStore;
    TZorContainerList lPages, lTemplates;
    // Both lists share the one store, and the store's root object is the document, so the store
    // can find every bitmap item that refers to its pictures.
    lPages.SetPictureList(&lStore);
    lTemplates.SetPictureList(&lStore);
    TestDocument lDocument;
    lDocument.Lists = {&lPages, &lTemplates};
    lStore.SetRootObject(&lDocument);

    TZorPictureListItem* lFoto = lStore.NewPicture(u"Foto"_s);
    lFoto->Bitmap().SetImage(QImage(1000, 500, QImage::Format_RGB32));
    TZorPictureListItem* lLogo = lStore.NewPicture(u"Logo"_s);
    lLogo->Bitmap().SetImage(QImage(300, 300, QImage::Format_RGB32));
    TZorPictureListItem* lUnused = lStore.NewPicture(u"Frei"_s);
    lUnused->Bitmap().SetImage(QImage(640, 480, QImage::Format_RGB32));

    // An item showing the picture at that resolution.
    auto Show = [&lStore](TZorContainerList& aList, int aId, int aDpi) {
        const TZorPictureListItem* lPicture = lStore.ObjectById(aId);
        // All items of a list go onto the list's first container, which is created on first use.
        TZorContainer* lPage = aList.Count() > 0 ? aList.ContObjectByIndex(0)
                                                 : aList.AddCont(std::make_unique<TZorContainer>());
        auto lItem = std::make_unique<TZorDIBitmap>();
        // Sizes the item so that the picture's pixels cover it at aDpi: pixels × 2.54 / dpi gives
        // the length in centimetres, for example 1000 × 2.54 / 300 ≈ 8.47 for the photo at 300
        // dpi.
        lItem->Width().SetSimpleValue(lPicture->Width() * 2.54 / aDpi);
        lItem->Height().SetSimpleValue(lPicture->Height() * 2.54 / aDpi);
        auto* lRef = lItem.get();
        lPage->AddDrawItemX(std::move(lItem), u"Bild"_s);
        // The picture id is set after the item has been added to the page.
        lRef->SetPictureListId(aId);
    };
    Show(lPages, lFoto->Id(), 300);
    Show(lPages, lFoto->Id(), 150);
    Show(lTemplates, lFoto->Id(), 50); // templates do not count
    Show(lPages, lLogo->Id(), 100);    // below 120

    int lMin = -1, lMax = -1;
    lStore.MinMaxDpiFromPicturelistItem(*lFoto, lMin, lMax);
    EXPECT_EQ(lMin, 150);
    EXPECT_EQ(lMax, 300);
    // A picture that is shown nowhere gives 0 for both the minimum and the maximum.
    lStore.MinMaxDpiFromPicturelistItem(*lUnused, lMin, lMax);
    EXPECT_EQ(lMin, 0);
    EXPECT_EQ(lMax, 0);

    // When a picture's lowest page resolution is above 120, its pixel width is scaled from that
    // resolution down to 120. The logo at 100 dpi and the unused picture therefore keep their
    // widths.
    lStore.SetWidthBeimReduziertenSpeichernToAllPictureListItem(120);
    EXPECT_EQ(lFoto->WidthBeimReduziertenSpeichern(), 800); // 120 * 1000 / 150
    EXPECT_EQ(lLogo->WidthBeimReduziertenSpeichern(), 300);
    EXPECT_EQ(lUnused->WidthBeimReduziertenSpeichern(), 640);

    // the member form of the store reads back
    TVyn6DesiPictureList lRead;
    // The store written with false reads back all three entries with their pixel widths.
    lRead.LoadFromMemberBytes(lStore.MemberBytes(false));
    ASSERT_EQ(lRead.Count(), 3);
    EXPECT_EQ(lRead.ItemByIndex(0)->Width(), 1000);
}
