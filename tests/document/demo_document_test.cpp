// What the demo document names, read back from the file demodoc writes: its
// lenses (each with a name of its own), its chapters and main registers
// (the viewer's filter list), umlauts included, and what its cover, product
// pages and register entries say.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_directory.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "document/records/registers.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "rm2_generator/rm2_generator.h"
#include "support/test_print.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo as demodoc builds it, opened from its file.
class DemoDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        fOptions.PricePages = 2;
        const QString lFile = fDir.filePath(QStringLiteral("demo.kvg"));
        BuildDemoDocument(fOptions, lFile);
        ASSERT_TRUE(fDoc.open(lFile));
    }

    QTemporaryDir fDir;
    DemoDocumentOptions fOptions;
    PriceListDocument fDoc;
};

} // namespace

// No two lenses share a name; each name still begins with the name the
// catalogue gave the lens (focal type, design, material, index, variant).
TEST_F(DemoDocument, EveryLensHasANameOfItsOwn)
{
    Rm2GeneratorOptions lRm2;
    lRm2.Lenses = fOptions.Lenses;
    lRm2.Coatings = fOptions.Coatings;
    lRm2.Seed = fOptions.Seed;
    lRm2.HerstellerCode = fOptions.HerstellerCode;
    lRm2.Land = fOptions.Land;
    const Rm2GeneratedRecord lCatalogue = Rm2GenerateRecord(lRm2);

    const Tvyn6DataGlasliste& lLenses =
        *DocumentAccess::root(fDoc).EigenesVyn6Dataobject().Glasliste();
    ASSERT_EQ(lLenses.Count(), fOptions.Lenses);
    QHash<QString, QString> lCodeOfName;
    for (int i = 0; i < lLenses.Count(); ++i) {
        const Tvyn6DataGlas& lLens = *lLenses.GlasObjectByIndex(i);
        const QString lCode = lLens.GetEDVCode(1);
        const QString lName = lLens.GetBezeichnung(1, blkLang);
        SCOPED_TRACE((lCode + QStringLiteral(" ") + lName).toStdString());
        EXPECT_FALSE(lCodeOfName.contains(lName))
            << "the same name as " << lCodeOfName.value(lName).toStdString();
        lCodeOfName.insert(lName, lCode);
        const Rm2GeneratedLens* lGenerated = lCatalogue.Lens(lCode);
        ASSERT_NE(lGenerated, nullptr);
        EXPECT_TRUE(lName.startsWith(lGenerated->Type.Bezeichnung.trimmed()));
        EXPECT_LE(lName.size(), 40);
    }
}

// The chapters of the pages and the main registers the filter list offers
// read back with their umlauts; a chapter finds its pages by that name.
TEST_F(DemoDocument, ChaptersAndMainRegistersKeepTheirUmlauts)
{
    const PageDirectory lPages(fDoc);
    EXPECT_EQ(lPages.mainRegisterNames(1),
              (QStringList{QStringLiteral("Einstärken"), QStringLiteral("Mehrstärken"),
                           QStringLiteral("Preise")}));
    EXPECT_EQ(lPages.mainRegisterNames(2),
              (QStringList{QStringLiteral("Einstärken"), QStringLiteral("Mehrstärken"),
                           QStringLiteral("Zuschläge"), QStringLiteral("Preise")}));
    const TVyn6DesiSeitenListe& lList = DocumentAccess::root(fDoc).Seitenliste();
    ASSERT_GE(lList.Count(), 6);
    EXPECT_EQ(lList.DesiSeiteFromIndex(0)->KapitelListe().ToQStringList(),
              QStringList{QStringLiteral("Einstärken")});
    EXPECT_EQ(lList.DesiSeiteFromIndex(2)->KapitelListe().ToQStringList(),
              QStringList{QStringLiteral("Zuschläge")});
    EXPECT_EQ(lPages.chapterPageIds({QStringLiteral("Mehrstärken")}),
              (QList<int>{lList.DesiSeiteFromIndex(1)->ContainerId(),
                          lList.DesiSeiteFromIndex(4)->ContainerId()}));
}

// The demo reads as a maker's price list: the first register entry opens
// the cover (maker, validity, chapters); register entries are named after
// what their pages hold, not numbered; product pages list lenses and
// surcharges of the data under their codes, no numbered placeholders.
TEST_F(DemoDocument, CoverProductPagesAndRegisterEntriesSayWhatTheyHold)
{
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(fDoc);
    const auto lTexts = [](TZorContainer& aPage) {
        QStringList lTexts;
        for (TZorDrawItem* lItem : aPage.Itemlist())
            if (auto* t = dynamic_cast<TZorDIText*>(lItem))
                lTexts.append(t->GetText());
            else if (auto* s = dynamic_cast<TZorDIStrings*>(lItem))
                lTexts.append(s->Lines().ToQStringList());
        return lTexts;
    };

    QList<TVyn6EvynUnterregister*> lEntries;
    lRoot.EvynHauptregisterListe().AlleUnterregisterToList(lEntries, true);
    ASSERT_EQ(lEntries.size(), fOptions.Pages + fOptions.PricePages);
    const QRegularExpression lNumbered(QStringLiteral("\\b(Seite|Page|Pagina) \\d"));
    for (const TVyn6EvynUnterregister* e : lEntries)
        for (int n = 1; n <= 3; ++n) {
            EXPECT_FALSE(e->Bezeichnung(n).isEmpty());
            EXPECT_FALSE(e->Bezeichnung(n).contains(lNumbered)) << e->Bezeichnung(n).toStdString();
        }
    QList<TVyn6EvynUnterregister*> lShown;
    lRoot.EvynHauptregisterListe().AlleUnterregisterToList(lShown, false);
    ASSERT_FALSE(lShown.isEmpty());
    TVyn6DesiSeite* lCover = lRoot.Seitenliste().DesiSeiteFromIndex(0);
    EXPECT_EQ(lShown.first()->DesiSeiteId(), lCover->ContainerId());
    EXPECT_EQ(lShown.first()->Bezeichnung(1), QStringLiteral("Titelseite"));
    const QString lCoverText = lTexts(*lCover).join(QLatin1Char('\n'));
    for (const QString& lSays : {QStringLiteral("Musterglas Optik GmbH"), QStringLiteral("Gültig ab 1. Januar 2024"),
                                 QStringLiteral("Einstärken"), QStringLiteral("Mehrstärken"),
                                 QStringLiteral("Preise")})
        EXPECT_TRUE(lCoverText.contains(lSays)) << lSays.toStdString();

    // Every code a product page lists is a lens or surcharge of the data,
    // under its own name.
    QHash<QString, QString> lNameOfCode;
    const Tvyn6Dataobject& lModel = lRoot.EigenesVyn6Dataobject();
    for (int i = 0; i < lModel.Glasliste()->Count(); ++i) {
        const Tvyn6DataGlas& l = *lModel.Glasliste()->GlasObjectByIndex(i);
        lNameOfCode.insert(l.GetEDVCode(1), l.GetBezeichnung(1, blkLang));
    }
    for (int i = 0; i < lModel.Beschichtungsliste()->Count(); ++i) {
        const Tvyn6DataBeschichtung& c = *lModel.Beschichtungsliste()->BeschichtungsObjectByIndex(i);
        lNameOfCode.insert(c.GetEDVCode(1), c.GetBezeichnung(1, blkLang));
    }
    const QRegularExpression lEntry(QStringLiteral("^(\\S+) = (.+)$"));
    for (int p = 1; p < fOptions.Pages; ++p) {
        TVyn6DesiSeite* lPage = lRoot.Seitenliste().DesiSeiteFromIndex(p);
        SCOPED_TRACE(lPage->ContainerName().toStdString());
        for (const QString& t : lTexts(*lPage))
            EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("^Position \\d")))) << t.toStdString();
        int lListed = 0;
        for (TZorDrawItem* lItem : lPage->Itemlist()) {
            auto* lRow = dynamic_cast<TZorDIText*>(lItem);
            if (lRow == nullptr || !lRow->Name().startsWith(QStringLiteral("Zeile")))
                continue;
            const QRegularExpressionMatch m = lEntry.match(lRow->GetText());
            ASSERT_TRUE(m.hasMatch()) << lRow->GetText().toStdString();
            ++lListed;
            EXPECT_EQ(lNameOfCode.value(m.captured(1)), m.captured(2)) << lRow->GetText().toStdString();
        }
        EXPECT_GE(lListed, 2);
    }
}

// The cover names no chapter a user cannot open beside it: in each variant
// that has a name (a button and a menu item choose it) and whose registers
// hold the cover, the filter list offers every chapter the cover's contents
// name. The surcharges, a chapter of "Fachhandel" only, are not among them.
TEST_F(DemoDocument, CoverNamesOnlyChaptersEveryVariantWithTheCoverOffers)
{
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(fDoc);
    const int lCoverId = lRoot.Seitenliste().DesiSeiteFromIndex(0)->ContainerId();
    // The chapter column of the contents ("Kapitel", "Kapitel1", ...).
    const QRegularExpression lChapterItem(QStringLiteral("^Kapitel\\d*$"));
    QStringList lNamed;
    for (TZorDrawItem* lItem : lRoot.Seitenliste().DesiSeiteFromIndex(0)->Itemlist())
        if (auto* t = dynamic_cast<TZorDIText*>(lItem); t != nullptr && lChapterItem.match(t->Name()).hasMatch())
            lNamed.append(t->GetText());
    EXPECT_EQ(lNamed.join(QStringLiteral(", ")).toStdString(), "Einstärken, Mehrstärken, Preise");

    const PageDirectory lPages(fDoc);
    const TVyn6EvynHauptregisterListe& lRegisters = lRoot.EvynHauptregisterListe();
    int lVariantsWithTheCover = 0;
    for (int v = 1; v <= 3; ++v) {
        const QString lVariant = fDoc.settings().EvynVariante(v);
        if (lVariant.isEmpty())
            continue;
        SCOPED_TRACE(lVariant.toStdString());
        bool lHoldsTheCover = false;
        for (int r = 0; r < lRegisters.Count(); ++r) {
            const TVyn6EvynHauptregister* lMain = lRegisters.HauptregisterObjectByIndex(r);
            for (int s = 0; lMain->EvynVariante(v) && s < lMain->UnterregisterListe().Count(); ++s)
                lHoldsTheCover |= lMain->UnterregisterListe().UnterregisterObjectByIndex(s)->DesiSeiteId() == lCoverId;
        }
        if (!lHoldsTheCover)
            continue;
        ++lVariantsWithTheCover;
        const QStringList lOffered = lPages.mainRegisterNames(v);
        for (const QString& lChapter : std::as_const(lNamed))
            EXPECT_TRUE(lOffered.contains(lChapter))
                << lChapter.toStdString() << " not in " << lOffered.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_EQ(lVariantsWithTheCover, 2);
}
