// The document records in the document file: read from the builder's file,
// answered through the document, carried over by a merge, and the formula
// preset members read as XML without a DTD's entities.
#include "base/exceptions.h"
#include "base/zip_archive.h"
#include "demo_document/demo_document.h"
#include "document/pages/desi_container.h"
#include "document/records/colours.h"
#include "document/records/document_settings.h"
#include "document/records/presets.h"
#include "document/records/price_assignment.h"
#include "document/records/registers.h"
#include "document/records/variables.h"
#include "document/root/designer_base_object.h"
#include "document/root/document_members.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formel_simple.h"
#include "support/demo_document_suite.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDir;

// Each test loads the demo document from Demo(); fDir provides a temporary directory for altered
// copies.
class DocumentRecordsFileTest : public testsupport::DemoDocumentSuite {
protected:
    QString CopyOfDemo(const QString& aName)
    {
        // QFile::copy does not overwrite an existing file, so each call within one test must use a
        // new name. Only the copy is changed by a test.
        const QString lFile = fDir.file(aName);
        QFile::copy(Demo(), lFile);
        return lFile;
    }

    TempDir fDir;
};

// Writes aBytes as member aName of the zip file; used to damage or swap a single member of a
// copied document.
void ReplaceZipMember(const QString& aFile, const QString& aName, const QByteArray& aBytes)
{
    TZipFile lZip;
    lZip.Open(aFile, TZipMode::zmReadWrite);
    lZip.Add(aBytes, aName);
    lZip.Close();
}

TEST_F(DocumentRecordsFileTest, RecordsComeThroughAndTheDocumentAnswersFromThem)
{
    TVyn6DesignerBaseObject lDoc;
    // LoadFromFile returns 0 when the document loads.
    ASSERT_EQ(lDoc.LoadFromFile(Demo()), 0);

    // Colours, and their names resolved for the pages.
    ASSERT_EQ(lDoc.Farbenliste().Count(), 4);
    const TVyn6DesignerFarbe* lBlau = lDoc.Farbenliste().FarbeFromIndex(0);
    EXPECT_EQ(lBlau->Farbname(), QStringLiteral("Hausblau"));
    EXPECT_EQ(lBlau->C(), 100);
    EXPECT_EQ(lBlau->K(), 10);
    // Looking up the colour by name through the document gives the same value as the list entry;
    // it is cast to quint32 for the comparison.
    EXPECT_EQ(quint32(lDoc.ColorRGBFromFarbname(QStringLiteral("Hausblau"))), lBlau->Color());
    // A page resolves colour names through the document's colour list.
    EXPECT_EQ(lDoc.Seitenliste().DesiSeiteFromIndex(0)->ColorRGBFromFarbname(QStringLiteral("Signalrot")),
              TColor(lDoc.Farbenliste().ColorFromFarbname(QStringLiteral("Signalrot"))));

    // Variables by id, and the reserved ones preset to their names.
    ASSERT_EQ(lDoc.VariablenListe().Count(), 3);
    // WertByIdOderEvynVariable takes a variable id as decimal text; here the id is first looked up
    // by name.
    const int lHotline = lDoc.VariablenListe().IdByVarname(QStringLiteral("Hotline"));
    EXPECT_EQ(lDoc.WertByIdOderEvynVariable(QString::number(lHotline)), QStringLiteral("0800 123 456"));
    EXPECT_EQ(lDoc.WertByIdOderEvynVariable(QStringLiteral("evynName")), QStringLiteral("Name"));

    // Registers with sub-registers on the pages, colour groups and variants.
    TVyn6EvynHauptregisterListe& lRegisters = lDoc.EvynHauptregisterListe();
    ASSERT_EQ(lRegisters.Count(), 3);
    const TVyn6EvynHauptregister* lFirst = lRegisters.HauptregisterObjectByIndex(0);
    EXPECT_EQ(lFirst->Bezeichnung(kvLtFr), QStringLiteral("Einstärken (fr)"));
    EXPECT_EQ(lFirst->Farbgruppe(), 1);
    EXPECT_TRUE(lFirst->EvynVariante(3));
    EXPECT_FALSE(lRegisters.HauptregisterObjectByIndex(2)->EvynVariante(1));
    ASSERT_EQ(lFirst->UnterregisterListe().Count(), 2);
    const TVyn6EvynUnterregister* lSub = lFirst->UnterregisterListe().UnterregisterObjectByIndex(0);
    EXPECT_EQ(lSub->DesiSeiteName(), QStringLiteral("Seite 1"));
    // A page's container id leads to the sub-register that points at it: the page at index 3
    // belongs to the first register's second sub-register.
    EXPECT_EQ(lRegisters.UnterregisterByDesiseitenId(lDoc.Seitenliste().ContObjectByIndex(3)->ContainerId()),
              lFirst->UnterregisterListe().UnterregisterObjectByIndex(1));

    // Presets: the comma and the decimals reach the pages.
    EXPECT_TRUE(lDoc.KommaStattPunkt());
    EXPECT_EQ(lDoc.Nachkommastellen(), 2);
    // With KommaStattPunkt set, the decimal point in a number text becomes a comma.
    EXPECT_EQ(lDoc.UpdateKommaseparator(QStringLiteral("12.50")), QStringLiteral("12,50"));

    // Price assignment: a price field maps to its designation under the
    // active kind.
    const Tvyn6DataPreisbezeichnungsliste& lDesignations = *lDoc.Vyn6Dataobject().Preisbezeichnungsliste();
    EXPECT_EQ(lDoc.Preiszuordnung().GetPreisfeldName(2), QStringLiteral("Verkaufspreis"));
    // The active kind is the viewer's choice, not stored: dpKalkVK at first.
    EXPECT_EQ(lDoc.Preiszuordnung().AktiverDesiPreis(), dpKalkVK);
    // The same price field number maps to different designations depending on the kind. Field 1
    // gives the pftListenEk designation under dpEK and the pftEmpfVk one under dpVk, while field 3
    // has none under dpVk and gives 0.
    EXPECT_EQ(lDoc.PreisbezeichnungsIdFromPreiszuordnungsNr(1, dpEK),
              lDesignations.PreisbezeichnungIdByPreisFeldtyp(pftListenEk));
    EXPECT_EQ(lDoc.PreisbezeichnungsIdFromPreiszuordnungsNr(1, dpVk),
              lDesignations.PreisbezeichnungIdByPreisFeldtyp(pftEmpfVk));
    EXPECT_EQ(lDoc.PreisbezeichnungsIdFromPreiszuordnungsNr(3, dpVk), 0);
    EXPECT_DOUBLE_EQ(lDoc.Druckeinstellungen().GetLaengeSchnittmarke(1), 5);

    // Settings, their texts and bitmaps, and the bonus flags in the model.
    const Tvyn6EvynVorgaben& lVorgaben = lDoc.EvynVorgaben();
    EXPECT_EQ(lVorgaben.Sprache(2), kvLtFr);
    EXPECT_EQ(lVorgaben.EvynVariante(2), QStringLiteral("Fachhandel"));
    EXPECT_EQ(lVorgaben.KalkulationsHinweise(), QStringLiteral("Preise sind unverbindliche Empfehlungen.\r\n"));
    EXPECT_FALSE(lDoc.EvynVorgaben().SpeedSchalterBitmap(1, 1).isNull());
    EXPECT_TRUE(lDoc.EvynVorgaben().SpeedSchalterBitmap(2, 1).isNull());
    EXPECT_TRUE(lDoc.Vyn6Dataobject().PrismenCylinder()->PrismaIsBonusfaehig);
    EXPECT_FALSE(lDoc.Vyn6Dataobject().PrismenCylinder()->CylinderIsBonusfaehig);

    // Page links.
    QStringList lLinked;
    // Page ids are passed and returned as decimal text; the page at index 0 links only to the page
    // at index 1.
    lDoc.EvynSeitenverknuepfung().GetVerknuepfteSeiten(
        QString::number(lDoc.Seitenliste().ContObjectByIndex(0)->ContainerId()), lLinked);
    EXPECT_EQ(lLinked, QStringList{QString::number(lDoc.Seitenliste().ContObjectByIndex(1)->ContainerId())});
}

TEST_F(DocumentRecordsFileTest, ADamagedRecordMemberFailsTheLoadAndKeepsTheRecords)
{
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(Demo());
    const TVyn6DesignerFarbe* lColour = lDoc.Farbenliste().FarbeFromIndex(0);
    // Each of the three binary members is replaced in turn by a few bytes that cannot be read as
    // that member's record.
    for (const QString& lMember : {DocumentMembers::Color(), DocumentMembers::Variable(), DocumentMembers::EvynRegister()}) {
        SCOPED_TRACE(lMember.toStdString());
        const QString lFile = CopyOfDemo(lMember);
        ReplaceZipMember(lFile, lMember, QByteArrayLiteral("\x06\x03xyz"));
        try {
            // Loading the damaged copy into the already loaded lDoc must throw EInOutError, and
            // its message must name the member.
            lDoc.LoadFromFile(lFile);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_TRUE(e.Message().contains(lMember)) << e.Message().toStdString();
        }
        // The colour pointer is unchanged and the counts are still those of the demo, so a failed
        // load does not rebuild the records.
        EXPECT_EQ(lDoc.Farbenliste().FarbeFromIndex(0), lColour);
        EXPECT_EQ(lDoc.EvynHauptregisterListe().Count(), 3);
        EXPECT_EQ(lDoc.VariablenListe().Count(), 3);
    }
    // Absent line members give the records' defaults.
    const QString lFile = CopyOfDemo(QStringLiteral("nolines.kvg"));
    {
        // Removes the three line members from the copy, so the records read from them must fall
        // back to their defaults.
        TZipFile lZip;
        lZip.Open(lFile, TZipMode::zmReadWrite);
        for (const QString& lName : {DocumentMembers::EvynPreset(), DocumentMembers::Ini(), DocumentMembers::EvynKonfig()})
            lZip.Delete(lZip.IndexOf(lName));
        lZip.Close();
    }
    // The defaults are: no comma, PlusCylZeigen on, no price field names, and PrismaIsBonusfaehig
    // false.
    TVyn6DesignerBaseObject lDefaults;
    lDefaults.LoadFromFile(lFile);
    EXPECT_FALSE(lDefaults.KommaStattPunkt());
    EXPECT_TRUE(lDefaults.PlusCylZeigen());
    EXPECT_EQ(lDefaults.Preiszuordnung().GetPreisfeldName(1), QString());
    EXPECT_FALSE(lDefaults.Vyn6Dataobject().PrismenCylinder()->PrismaIsBonusfaehig);
}

TEST_F(DocumentRecordsFileTest, MergeCarriesColoursButNotRegistersOrVariables)
{
    TVyn6DesignerBaseObject lDoc;
    lDoc.LoadFromFile(Demo());
    // LoadAndAddFromFile also returns 0 on success; merging the demo into itself appends its four
    // colours after the existing four.
    ASSERT_EQ(lDoc.LoadAndAddFromFile(Demo()), 0);
    ASSERT_EQ(lDoc.Farbenliste().Count(), 8);
    const TVyn6DesignerFarbe* lAdded = lDoc.Farbenliste().FarbeFromIndex(4);
    // The appended colours carry the prefix "Neu-" but keep their values, so the added Hausblau
    // has the same Color as the first colour.
    EXPECT_EQ(lAdded->Farbname(), QStringLiteral("Neu-Hausblau"));
    EXPECT_EQ(lAdded->C(), 100);
    EXPECT_EQ(lAdded->Color(), lDoc.Farbenliste().FarbeFromIndex(0)->Color());
    // Registers and variables of the added file are not merged: their counts stay at 3, and the
    // first register keeps its caption.
    EXPECT_EQ(lDoc.EvynHauptregisterListe().Count(), 3);
    EXPECT_EQ(lDoc.EvynHauptregisterListe().HauptregisterObjectByIndex(0)->Bezeichnung(kvLtDe),
              QStringLiteral("Einstärken"));
    EXPECT_EQ(lDoc.VariablenListe().Count(), 3);

    // The preparation on the document to be added renames colours that are
    // still taken with "*", and prefixes every register caption.
    TVyn6DesignerBaseObject lAdd;
    lAdd.LoadFromFile(Demo());
    // The two preparation steps are run here on their own against lDoc, which already holds
    // "Neu-Hausblau" from the merge.
    lAdd.AddPraefixToNames(QStringLiteral("Neu-"), lDoc);
    TStringList lProtokoll;
    lAdd.RenameDoubleNamesExistingInSource(lDoc, lProtokoll);
    // "Neu-Hausblau" is still taken in lDoc, so the copy's colour gets "*" appended, and the
    // clashing name is logged in lProtokoll.
    EXPECT_EQ(lAdd.Farbenliste().FarbeFromIndex(0)->Farbname(), QStringLiteral("Neu-Hausblau*"));
    EXPECT_GE(lProtokoll.IndexOf(QStringLiteral("Farbname: Neu-Hausblau")), 0);
    EXPECT_EQ(lAdd.EvynHauptregisterListe().HauptregisterObjectByIndex(0)->Bezeichnung(kvLtIt),
              QStringLiteral("Neu-Einstärken (it)"));
}

TEST_F(DocumentRecordsFileTest, FormulaPresetMembersAreReadWithoutTheirDtd)
{
    // A preset store with an internal DTD whose entity would pull in a file
    // and one whose entity would expand to a large text.
    const QByteArray lExternal =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<FS>&e;</FS>\n";
    // Entity b expands to ten copies of a, which makes 100 characters.
    const QByteArray lExpanding = "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\">"
                                  "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<FS>&b;</FS>\n";
    const QString lFile = CopyOfDemo(QStringLiteral("presets.kvg"));
    ReplaceZipMember(lFile, QStringLiteral("vyn6viewerhkkb_KundeA.dat"), lExternal);
    ReplaceZipMember(lFile, QStringLiteral("vyn6viewerhkkb_KundeB.dat"), lExpanding);
    TVyn6DesignerBaseObject lDoc;
    // The document still loads and lists both members as formula presets; refusing them is left to
    // the formula reader.
    ASSERT_EQ(lDoc.LoadFromFile(lFile), 0);
    ASSERT_EQ(lDoc.FormelvorgabenList().size(), 2u);
    for (const QByteArray& lBytes : lDoc.FormelvorgabenList()) {
        TVyn6FormelSimple lFormel;
        // Each member must fail to load as a formula with EInOutError, rather than being read with
        // its entities replaced.
        EXPECT_THROW(lFormel.LoadFromBytes(lBytes), EInOutError);
    }
}

} // namespace
