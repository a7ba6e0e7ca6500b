// Page records and page-variable records written by hand in older versions,
// and the page-variable texts that need no data model.
#include "base/exceptions.h"
#include "document/pages/desi_container.h"
#include "document/pages/page_variables.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes records into an in-memory byte array through a TZorWriter and returns the bytes only
// after Close, so every test compares or reads back the finished stream.
QByteArray WriteRecords(const std::function<void(TZorWriter&)>& aWrite)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    TZorWriter lWriter(lBuffer, 1000);
    aWrite(lWriter);
    lWriter.Close();
    return lBytes;
}

// Takes the bytes by value so the QBuffer can point at a modifiable local copy; the reader exists
// only while the callback runs, so all reading and checks on the stream happen inside it.
void ReadRecords(QByteArray aBytes, const std::function<void(TZorReader&)>& aRead)
{
    QBuffer lBuffer(&aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader lReader(lBuffer, 1000);
    aRead(lReader);
}

// The lens part of the short layout: price field, 4 titles, code, two
// diameters, 5 surcharge codes.
void ShortLens(TZorWriter& w, int n)
{
    // Price field 2, which the version-5 test reads back as the price assignment number of lens 1.
    w.WriteInteger(2);
    for (int t = 1; t <= 4; ++t)
        w.WriteString(QStringLiteral("L%1T%2").arg(n).arg(t));
    w.WriteString(QStringLiteral("E%1").arg(n));
    // The first diameter text gives Dm1 65; the second ends in E and reads back as an elliptical
    // alternative diameter.
    w.WriteString(QStringLiteral("65   "));
    w.WriteString(QStringLiteral("7075E"));
    for (int k = 1; k <= 5; ++k)
        w.WriteString(QStringLiteral("Z%1%2").arg(n).arg(k));
}

void Surcharge(TZorWriter& w, int n)
{
    // A surcharge slot: a leading integer 3, its code, the material code, then two titles, e.g.
    // S9T2 for title 2 of surcharge 9.
    w.WriteInteger(3);
    w.WriteString(QStringLiteral("S%1").arg(n));
    w.WriteInteger(2); // material code
    w.WriteString(QStringLiteral("S%1T1").arg(n));
    w.WriteString(QStringLiteral("S%1T2").arg(n));
}

TEST(PageVariableRecord, Version5RestoresItsPartsAndLeavesTheRest)
{
    // Laid out in version order: the version-1 body of 8 lenses, 9 surcharges and 5 x 10 free
    // texts, then each later version's additions, and finally a marker string that is not part of
    // the record.
    const QByteArray lRecord = WriteRecords([](TZorWriter& w) {
        w.WriteInteger(5);
        for (int n = 1; n <= 8; ++n)
            ShortLens(w, n);
        for (int n = 1; n <= 9; ++n)
            Surcharge(w, n);
        for (int s = 1; s <= 5; ++s)
            for (int z = 1; z <= 10; ++z)
                w.WriteString(QStringLiteral("F%1%2").arg(s).arg(z));
        for (int n = 10; n <= 14; ++n) // version 2
            Surcharge(w, n);
        w.WriteBoolean(true); // version 3
        w.WriteString(QStringLiteral("rund"));
        w.WriteString(QStringLiteral("ell"));
        w.WriteString(QStringLiteral("beide"));
        w.WriteStrings({QStringLiteral("B"), QStringLiteral("A")}); // version 4
        w.WriteFloat(-8); // version 5
        w.WriteFloat(6);
        w.WriteString(QStringLiteral("after"));
    });
    TVyn6DesignerSeitenVariablenObject lVars(nullptr);
    ReadRecords(lRecord, [&](TZorReader& r) {
        lVars.ReadData(r);
        // Reading the marker straight after ReadData shows that a version-5 record consumes
        // exactly the fields written for versions 1 to 5 and nothing beyond them.
        EXPECT_EQ(r.ReadString(), QStringLiteral("after")); // nothing more was read
    });
    EXPECT_EQ(lVars.GetGlasEDV(8), QStringLiteral("E8"));
    EXPECT_EQ(lVars.GetGlasTitel(3, 4), QStringLiteral("L3T4"));
    EXPECT_EQ(lVars.GetGlasPreiszuordnungsNr(1), 2);
    EXPECT_EQ(lVars.GetGlasDurchmesser(1).Dm1(), 65);
    EXPECT_TRUE(lVars.GetGlasDurchmesserAlternativ(1).Elliptisch());
    EXPECT_EQ(lVars.GetGlasZuschlagEdv(2, 5), QStringLiteral("Z25"));
    EXPECT_EQ(lVars.GetZuschlagEdv(14), QStringLiteral("S14"));
    EXPECT_EQ(lVars.GetZuschlagTitel(9, 2), QStringLiteral("S9T2"));
    EXPECT_EQ(lVars.GetFreiText(4, 10), QStringLiteral("F410"));
    EXPECT_TRUE(lVars.DurchmesserVorgabeRundElliptischZusammenfassen());
    EXPECT_EQ(lVars.DurchmesserVorgabeTextRundElliptisch(), QStringLiteral("beide"));
    EXPECT_EQ(lVars.AusgeblendeteItems().Count(), 2);
    EXPECT_DOUBLE_EQ(lVars.LieferbereichsbalkenMin(), -8);
    EXPECT_DOUBLE_EQ(lVars.LieferbereichsbalkenMax(), 6);
    // Not carried by version 5: lenses 9..40, surcharges 15..40, multipliers.
    EXPECT_TRUE(lVars.GetGlasEDV(9).isEmpty());
    // Slots a version-5 record does not carry keep their defaults: price assignment 1 and
    // multipliers of 1.0.
    EXPECT_EQ(lVars.GetGlasPreiszuordnungsNr(9), 1);
    EXPECT_TRUE(lVars.GetZuschlagEdv(15).isEmpty());
    EXPECT_DOUBLE_EQ(lVars.GetGlasPreismultiplikator(1), 1.0);
    EXPECT_DOUBLE_EQ(lVars.ZuschlagPreismultiplikatorAlle(), 1.0);
    EXPECT_FALSE(lVars.GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(1));
}

TEST(PageVariableRecord, Version12RoundTripsEverySlot)
{
    // Slots at the upper ends (lens 40, title 11, free text 5/10, surcharge 40) are set so that a
    // round trip only passes if WriteData and ReadData cover the full ranges.
    TVyn6DesignerSeitenVariablenObject lVars(nullptr);
    lVars.SetGlasEDV(40, QStringLiteral("LAST"));
    lVars.SetGlasTitel(40, 11, QStringLiteral("T11"));
    lVars.SetGlasPreismultiplikator(17, 1.5);
    lVars.SetGlasDurchmesserVorgabeRundElliptischZusammenfassen(33, true);
    lVars.SetGlasDurchmesserStr(2, QStringLiteral("70/75E"));
    lVars.SetZuschlagEdv(40, QStringLiteral("SLAST"));
    lVars.SetZuschlagMaterial(40, emPolycarbonat);
    lVars.SetFreiText(5, 10, QStringLiteral("F"));
    lVars.SetZuschlagPreismultiplikatorAlle(0.5);
    lVars.AusgeblendeteItems().Add(QStringLiteral("X"));
    const QByteArray lRecord = WriteRecords([&](TZorWriter& w) { lVars.WriteData(w); });

    TVyn6DesignerSeitenVariablenObject lBack(nullptr);
    ReadRecords(lRecord, [&](TZorReader& r) {
        lBack.ReadData(r);
        // No bytes left means ReadData consumes the whole record that WriteData produced.
        EXPECT_EQ(r.BytesRemaining(), 0);
    });
    EXPECT_EQ(lBack.GetGlasEDV(40), QStringLiteral("LAST"));
    EXPECT_EQ(lBack.GetGlasTitel(40, 11), QStringLiteral("T11"));
    EXPECT_DOUBLE_EQ(lBack.GetGlasPreismultiplikator(17), 1.5);
    EXPECT_TRUE(lBack.GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(33));
    EXPECT_EQ(lBack.GetGlasDurchmesser(2).AsRm2String(), lVars.GetGlasDurchmesser(2).AsRm2String());
    EXPECT_EQ(lBack.GetZuschlagEdv(40), QStringLiteral("SLAST"));
    EXPECT_EQ(lBack.GetZuschlagMaterial(40), emPolycarbonat);
    EXPECT_EQ(lBack.GetFreiText(5, 10), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(lBack.ZuschlagPreismultiplikatorAlle(), 0.5);
    EXPECT_TRUE(lBack.AusgeblendeteItems().Contains(QStringLiteral("X")));
    // Writing the read-back object again must give the identical bytes, so no slot is lost or
    // changed in a round trip.
    EXPECT_EQ(WriteRecords([&](TZorWriter& w) { lBack.WriteData(w); }), lRecord);
}

TEST(PageVariableRecord, ABlankRecordReadOverSetSlotsBlanksThem)
{
    // A record written from a default object, read over one with set slots, must overwrite every
    // slot rather than only those that carry content.
    TVyn6DesignerSeitenVariablenObject lBlank(nullptr);
    const QByteArray lRecord = WriteRecords([&](TZorWriter& w) { lBlank.WriteData(w); });
    TVyn6DesignerSeitenVariablenObject lVars(nullptr);
    lVars.SetGlasEDV(30, QStringLiteral("OLD"));
    lVars.SetGlasTitel(3, 9, QStringLiteral("OLD"));
    lVars.SetZuschlagMaterial(12, emPolycarbonat);
    ReadRecords(lRecord, [&](TZorReader& r) { lVars.ReadData(r); });
    EXPECT_TRUE(lVars.GetGlasEDV(30).isEmpty());
    EXPECT_TRUE(lVars.GetGlasTitel(3, 9).isEmpty());
    EXPECT_EQ(lVars.GetZuschlagMaterial(12), lBlank.GetZuschlagMaterial(12));
    // After reading the blank record, writing it again yields the blank record byte for byte.
    EXPECT_EQ(WriteRecords([&](TZorWriter& w) { lVars.WriteData(w); }), lRecord);
}

TEST(PageVariableTexts, FillModeUndefinedDetailAndIndexErrors)
{
    // GetTextData maps its first two numbers to a text kind and detail; an undefined detail gives
    // the placeholder "SV-Daten", or "XX" once that mode is switched on.
    TVyn6DesignerSeitenVariablenObject lVars(nullptr);
    lVars.SetFreiText(2, 3, QStringLiteral("frei"));
    lVars.SetSeitennummer(QStringLiteral("12"));
    EXPECT_EQ(lVars.GetTextData(0, 0, 0, 1), QStringLiteral("SV-Daten"));
    EXPECT_EQ(lVars.GetTextData(58, 202 + 9 + 2, 0, 1), QStringLiteral("frei")); // column 2, line 3
    EXPECT_EQ(lVars.GetTextData(59, 247, 0, 1), QStringLiteral("12"));
    EXPECT_EQ(lVars.GetTextData(0, 1, 0, 1), QString()); // title 1 of an empty slot
    lVars.SetTextDataMitXXAnzeigen(true);
    EXPECT_EQ(lVars.GetTextData(0, 0, 0, 1), QStringLiteral("XX"));
    try {
        // Lens indices run from 1 to 40; 41 raises an EkvException naming the method.
        lVars.GetGlasEDV(41);
        ADD_FAILURE();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TVyn6DesignerSeitenVariablenObject.GetGlasEDV -> Index ausserhalb"));
    }
    // Texts that need the data model raise without a document.
    EXPECT_THROW(lVars.GetGlasName(1), EkvException);
    // InfotextZeile counts lines from 1, splitting at CRLF; a line past the end yields an empty
    // string.
    EXPECT_EQ(TVyn6DesignerSeitenVariablenObject::InfotextZeile(QStringLiteral("a\r\nb"), 2), QStringLiteral("b"));
    EXPECT_EQ(TVyn6DesignerSeitenVariablenObject::InfotextZeile(QStringLiteral("a\r\nb"), 3), QString());
}

TEST(PageRecord, OldVersionsSideCodesAndIds)
{
    // Registering the document classes lets ReadContainerListData create each page from the class
    // name written before its record.
    registerDocumentClasses();
    TVyn6DesignerBaseObject lDoc;
    // A version-1 page extension (number and side), a version-11 page with
    // side 22, and one with side code 4; the list extension after them.
    const auto lPage = [](TZorWriter& w, int aVersion, int aSide, int aId) {
        // Each page record is the class name, the engine's container record alone, then the page
        // extension: version, page-number text and side code, plus the id from version 2, an
        // integer from version 3 and a template name from version 4.
        TVyn6DesiSeite lSource;
        lSource.SetContainerName(QStringLiteral("P%1").arg(aSide));
        lSource.SetContainerId(aId);
        w.WriteString(lSource.ClassName());
        lSource.TZorContainer::WriteContainerData(w); // the engine record alone
        w.WriteInteger(aVersion);
        w.WriteString(QStringLiteral("S%1").arg(aSide));
        w.WriteInteger(aSide);
        if (aVersion >= 2)
            w.WriteInteger(aId);
        if (aVersion >= 3)
            w.WriteInteger(0);
        if (aVersion >= 4)
            w.WriteString(QStringLiteral("gibt es nicht"));
    };
    const QByteArray lRecord = WriteRecords([&](TZorWriter& w) {
        // The list record: a leading integer, the list with three pages and the end marker, then
        // the trailing list extension.
        w.WriteInteger(1);
        w.WriteListBegin();
        lPage(w, 1, 1, 0);
        lPage(w, 4, 22, 7);
        lPage(w, 1, 4, 0);
        w.WriteString(cZorContainerListEnd);
        w.WriteListEnd();
        w.WriteInteger(1);
    });
    ReadRecords(lRecord, [&](TZorReader& r) { lDoc.Seitenliste().ReadContainerListData(r, true); });
    TVyn6DesiSeitenListe& lPages = lDoc.Seitenliste();
    ASSERT_EQ(lPages.Count(), 3);
    // The side codes read back as: 1 gives the left side, 22 the screen-optimised left side, 4 the
    // right side.
    EXPECT_EQ(lPages.DesiSeiteFromIndex(0)->RechtsLinks(), vyn6DesigLinks);
    EXPECT_EQ(lPages.DesiSeiteFromIndex(0)->Seitennummer(), QStringLiteral("S1"));
    EXPECT_EQ(lPages.DesiSeiteFromIndex(1)->RechtsLinks(), vyn6DesigBildschirmoptimiertLinks);
    EXPECT_EQ(lPages.DesiSeiteFromIndex(1)->SeitenVorlage(), nullptr);
    EXPECT_EQ(lPages.DesiSeiteFromIndex(2)->RechtsLinks(), vyn6DesigRechts);
    // Ids of 0 follow the largest id present.
    EXPECT_EQ(lPages.DesiSeiteFromIndex(1)->ContainerId(), 7);
    // The two pages written with id 0 get the next ids after the largest present id 7, in list
    // order: 8, then 9.
    EXPECT_EQ(lPages.DesiSeiteFromIndex(0)->ContainerId(), 8);
    EXPECT_EQ(lPages.DesiSeiteFromIndex(2)->ContainerId(), 9);
    // The screen-optimised left side maps back to code 22.
    EXPECT_EQ(RechtsLinksToCode(lPages.DesiSeiteFromIndex(1)->RechtsLinks()), 22);

    // Lists and look-ups.
    QList<TVyn6DesiSeite*> lList;
    // With all three flags false no page is listed; setting the first flag lists two of the three
    // pages.
    lPages.SeitenToList(lList, false, false, false);
    EXPECT_TRUE(lList.isEmpty());
    lPages.SeitenToList(lList, true, false, false);
    EXPECT_EQ(lList.size(), 2);
    // An unknown name gives -1 from the page list but 0 from the object-group list.
    EXPECT_EQ(lPages.SeitenIdFromName(QStringLiteral("keine")), -1);
    EXPECT_EQ(lDoc.ZorObjektGruppeListe().ObjektGruppeIdFromName(QStringLiteral("keine")), 0);
    TStringList lColours;
    // Filled with true for a page that has no items, the colour list holds a single entry.
    lPages.DesiSeiteFromIndex(0)->FillFarbnamen(lColours, true);
    EXPECT_EQ(lColours.Count(), 1);
}

} // namespace
