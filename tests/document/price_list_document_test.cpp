// The application layer over the document: opening with a result and
// signals, read-only price questions, and painting a refreshed page.
#include "base/zip_archive.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/app/price_query.h"
#include "document/pages/desi_container.h"
#include "document/records/colours.h"
#include "document/records/price_assignment.h"
#include "document/records/registers.h"
#include "document/root/designer_base_object.h"
#include "document/root/document_members.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_designations.h"
#include "support/demo_document_suite.h"
#include "support/test_support.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDir;

class PriceListDocumentTest : public testsupport::DemoDocumentSuite {
protected:
    // Scratch folder for the files these tests write: the damaged and missing archives, the copies
    // with a font member and the saved document.
    TempDir fDir;
};

// Returns the model's XML for comparing snapshots before and after a series of calls.
QByteArray ModelXml(const Tvyn6Dataobject& aModel)
{
    // Sets the program version to one fixed value before serialising, so two snapshots of an
    // unchanged model give equal bytes. It writes to the model even though the reference is const.
    const_cast<Tvyn6Dataobject&>(aModel).SetProgrammVersion(QStringLiteral("6.0.0"));
    return aModel.XmlBytes();
}

// Requests for the lenses of the model at a prescription each can have:
// the middle of its first effect range, the next deliverable diameter.
QList<PriceRequest> RequestsFor(const Tvyn6Dataobject& aModel, int aPreisbezeichnungsId)
{
    // Makes nine requests per lens: each of three sphere values with each of three cylinder
    // values.
    QList<PriceRequest> lRequests;
    for (int i = 0; i < aModel.Glasliste()->Count(); ++i) {
        const Tvyn6DataGlas* lLens = aModel.Glasliste()->GlasObjectByIndex(i);
        for (double lSph : {-2.0, 0.0, 2.0})
            for (double lCyl : {0.0, -1.0, -5.0}) {
                PriceRequest r;
                r.GlasEdv = lLens->GlasEdvCode1();
                r.Sph = lSph;
                r.Cyl = lCyl;
                // Only the three requests with cylinder -1.0 carry a prism of 2.0, so the prism
                // surcharge is exercised apart from the plain cylinder cases.
                r.Prisma = lCyl == -1.0 ? 2.0 : 0.0;
                // Every request asks for diameter 40. With the flag below set, the next diameter
                // that can be delivered is accepted, and the answer reports the diameter chosen.
                r.Durchmesser = Tvyn6Durchmesser::Create(40, 0, false);
                r.NaechstMoeglicherDurchmesser = true;
                r.PreisbezeichnungsId = aPreisbezeichnungsId;
                lRequests << r;
            }
    }
    return lRequests;
}

TEST_F(PriceListDocumentTest, OpenGivesAResultAndTellsTheViews)
{
    PriceListDocument lDoc;
    QSignalSpy lReplaced(&lDoc, &PriceListDocument::documentReplaced);
    QSignalSpy lProgress(&lDoc, &PriceListDocument::progress);
    // The Result tests true on success and carries Messages that explain a failure. They are
    // printed if the assertion fails.
    const PriceListDocument::Result lResult = lDoc.open(Demo());
    ASSERT_TRUE(lResult) << lResult.Messages.join(u'\n').toStdString();
    EXPECT_EQ(lReplaced.count(), 1);
    EXPECT_GT(lProgress.count(), 0);
    EXPECT_EQ(lDoc.fileName(), Demo());
    // The demo document has six pages.
    EXPECT_EQ(DocumentAccess::root(lDoc).Seitenliste().Count(), 6);

    // The calculated selling price until another kind is chosen; a choice
    // is told once, and only a change; the records are not set to it.
    EXPECT_EQ(lDoc.priceKind(), dpKalkVK);
    QSignalSpy lChanged(&lDoc, &PriceListDocument::dataChanged);
    QSignalSpy lKind(&lDoc, &PriceListDocument::priceKindChanged);
    lDoc.setPriceKind(dpVk);
    // Setting the same kind a second time must not signal again, which is why exactly one
    // priceKindChanged is expected.
    lDoc.setPriceKind(dpVk);
    EXPECT_EQ(lDoc.priceKind(), dpVk);
    ASSERT_EQ(lKind.count(), 1);
    EXPECT_EQ(lKind.at(0).at(0).value<Tvyn6DesiPreis>(), dpVk);
    EXPECT_EQ(lChanged.count(), 0);
    // The active price in the price-assignment record stays at its loaded value; the choice lives
    // only on the document.
    EXPECT_EQ(DocumentAccess::root(lDoc).Preiszuordnung().AktiverDesiPreis(), dpKalkVK);
}

TEST_F(PriceListDocumentTest, AFailedOpenLeavesTheDocumentAndSaysWhy)
{
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(Demo()));
    TVyn6DesiSeite* lPage = DocumentAccess::root(lDoc).Seitenliste().DesiSeiteFromIndex(0);
    QSignalSpy lReplaced(&lDoc, &PriceListDocument::documentReplaced);

    const QString lBad = fDir.file(QStringLiteral("bad.kvg"));
    // Keeps only the first 5000 bytes of the demo, giving a truncated archive. The loop then also
    // tries a file that does not exist.
    testsupport::writeAll(lBad, testsupport::readAll(Demo()).left(5000));
    for (const QString& lFile : {lBad, fDir.file(QStringLiteral("missing.kvg"))}) {
        const PriceListDocument::Result lResult = lDoc.open(lFile);
        EXPECT_FALSE(lResult);
        EXPECT_FALSE(lResult.Messages.isEmpty());
    }
    EXPECT_EQ(lReplaced.count(), 0);
    EXPECT_EQ(lDoc.fileName(), Demo());
    // The same page pointer shows the loaded root was neither rebuilt nor swapped by the failed
    // opens.
    EXPECT_EQ(DocumentAccess::root(lDoc).Seitenliste().DesiSeiteFromIndex(0), lPage);
    // The demo's four colours are still there after both failures.
    EXPECT_EQ(DocumentAccess::root(lDoc).Farbenliste().Count(), 4);
}

TEST_F(PriceListDocumentTest, FontsOfAFailedOpenAndOfAReplacedDocumentAreRemoved)
{
    QFile lFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // Skips rather than fails where the font file cannot be read.
    if (!lFont.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no DejaVu Sans (fonts-dejavu-core)";
    const QByteArray lFontBytes = lFont.readAll();
    // The demo with a font member, and the same with damaged pages.
    const QString lWithFont = fDir.file(QStringLiteral("font.kvg"));
    const QString lBad = fDir.file(QStringLiteral("font-bad.kvg"));
    for (const QString& lFile : {lWithFont, lBad}) {
        QFile::copy(Demo(), lFile);
        TZipFile lZip;
        lZip.Open(lFile, TZipMode::zmReadWrite);
        // Adds the font bytes as an archive member named "1.cfn" to both copies.
        lZip.Add(lFontBytes, QStringLiteral("1.cfn"));
        if (lFile == lBad)
            lZip.Add(QByteArrayLiteral("\x06\x03xyz\x04"), DocumentMembers::Pages());
        lZip.Close();
    }
    // Application fonts of the family, whatever their ids.
    const auto lRegistered = [] {
        int lCount = 0;
        // Calling families() repopulates the font database after a removal, so the id scan sees
        // the current state.
        QFontDatabase::families(); // fills the database again after a removal
        // Scans ids 0 to 99 and counts each id whose families include the font. Ids above 99 are
        // not seen.
        for (int lId = 0; lId < 100; ++lId)
            lCount +=
                QFontDatabase::applicationFontFamilies(lId).contains(QStringLiteral("DejaVu Sans"))
                    ? 1
                    : 0;
        return lCount;
    };
    // Baseline count, since the system may already provide the family.
    const int lBefore = lRegistered();
    {
        PriceListDocument lDoc;
        ASSERT_TRUE(lDoc.open(lWithFont));
        EXPECT_EQ(lRegistered(), lBefore + 1);
        const QList<int> lFirst = DocumentAccess::root(lDoc).RegisteredFontIds();
        // The failed open registers and then drops its own font. The count stays one above the
        // baseline and the first document's ids are unchanged.
        EXPECT_FALSE(lDoc.open(lBad));
        EXPECT_EQ(lRegistered(), lBefore + 1);
        EXPECT_EQ(DocumentAccess::root(lDoc).RegisteredFontIds(), lFirst);
        EXPECT_TRUE(DocumentAccess::root(lDoc).RegisteredFontFamilies().contains(QStringLiteral("DejaVu Sans")));
        // Replaced by another document: the old one's font goes.
        ASSERT_TRUE(lDoc.open(Demo()));
        EXPECT_EQ(lRegistered(), lBefore);
        EXPECT_TRUE(DocumentAccess::root(lDoc).RegisteredFontIds().isEmpty());
        EXPECT_TRUE(DocumentAccess::root(lDoc).RegisteredFontFamilies().isEmpty());
    }
    {
        // A document opened only to check a file takes its font along.
        PriceListDocument lCheck;
        ASSERT_TRUE(lCheck.open(lWithFont));
        EXPECT_EQ(lRegistered(), lBefore + 1);
    }
    // Destroying a document that was only opened removes its font as well.
    EXPECT_EQ(lRegistered(), lBefore);
}

TEST_F(PriceListDocumentTest, SaveWritesAFileThatOpensAgain)
{
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(Demo()));
    const QString lFile = fDir.file(QStringLiteral("saved.kvg"));
    ASSERT_TRUE(lDoc.save(lFile));
    PriceListDocument lAgain;
    ASSERT_TRUE(lAgain.open(lFile));
    // The reopened copy still has the demo's three main registers.
    EXPECT_EQ(DocumentAccess::root(lAgain).EvynHauptregisterListe().Count(), 3);
    // A folder that does not exist: an error, no exception.
    const PriceListDocument::Result lFailed =
        lDoc.save(fDir.file(QStringLiteral("no/such/folder/x.kvg")));
    EXPECT_FALSE(lFailed);
    EXPECT_FALSE(lFailed.Messages.isEmpty());
}

TEST_F(PriceListDocumentTest, PricesAgreeWithTheModelAndAskingChangesNothing)
{
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(Demo()));
    Tvyn6Dataobject& lModel = DocumentAccess::root(lDoc).Vyn6Dataobject();
    // Looks up the id of the designation whose field type is pftListenEk. A value above zero means
    // the demo has one.
    const int lEk = lModel.Preisbezeichnungsliste()->PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
    ASSERT_GT(lEk, 0);
    // A designation without rows: the model's own lookup would make them.
    const int lKalk =
        lModel.Preisbezeichnungsliste()
            ->AddPreisbezeichnung(QStringLiteral("Kalk"), pftKalkVK, QStringLiteral("EUR"),
                                  QStringLiteral("ct"), QString())
            ->Id();
    // Snapshot taken before any query, compared after all of them.
    const QByteArray lBefore = ModelXml(lModel);

    PriceQuery lQuery(lDoc);
    int lPriced = 0;
    int lWithSurcharge = 0;
    for (const PriceRequest& r : RequestsFor(lModel, lEk)) {
        const std::optional<PriceAnswer> lAnswer = lQuery.price(r);
        if (!lAnswer)
            continue;
        ++lPriced;
        EXPECT_GT(lAnswer->Glaspreis, 0);
        EXPECT_GT(lAnswer->Durchmesser.Dm1(), 0);
        // At least one answer must carry a cylinder or prism surcharge.
        if (lAnswer->CylinderZuschlag + lAnswer->PrismenZuschlag > 0)
            ++lWithSurcharge;
    }
    EXPECT_GT(lPriced, 0);
    EXPECT_GT(lWithSurcharge, 0);
    // Every request for the row-less designation gives no answer, and none may create rows.
    for (const PriceRequest& r : RequestsFor(lModel, lKalk))
        EXPECT_FALSE(lQuery.price(r).has_value());
    PriceRequest lUnknown;
    lUnknown.GlasEdv = QStringLiteral("NOSUCHLENS");
    lUnknown.PreisbezeichnungsId = lEk;
    EXPECT_FALSE(lQuery.price(lUnknown).has_value());
    // The model's bytes are unchanged by all of the queries above.
    EXPECT_EQ(ModelXml(lModel), lBefore);

    // The same prices as the model's own lookup (in a second copy, which
    // may make rows).
    TVyn6DesignerBaseObject lOther;
    lOther.LoadFromFile(Demo());
    int lCompared = 0;
    for (const PriceRequest& r : RequestsFor(lModel, lEk)) {
        Tvyn6DataGlas* lLens =
            lOther.Vyn6Dataobject().Glasliste()->GlasObjectByEdvCode(r.GlasEdv, 1);
        Tvyn6Durchmesser lDm = r.Durchmesser;
        // lDm is a copy of the requested diameter that is handed to the lookup. Afterwards it is
        // compared as a string with the diameter in the query's answer.
        const double lExpected = lLens->GlasPreisListe()->GetGlaspreisByRefra(
            r.Sph, r.Cyl, r.Add, r.Prisma, lDm, true, lEk, 0);
        const std::optional<PriceAnswer> lAnswer = lQuery.price(r);
        SCOPED_TRACE(r.GlasEdv.toStdString());
        // A model price of 0 means no price, and the query must then give no answer.
        if (lExpected == 0) {
            EXPECT_FALSE(lAnswer.has_value());
            continue;
        }
        ASSERT_TRUE(lAnswer.has_value());
        EXPECT_DOUBLE_EQ(lAnswer->Gesamtpreis(), lExpected);
        EXPECT_EQ(lAnswer->Durchmesser.AsString(), lDm.AsString());
        ++lCompared;
    }
    // Each priced answer was matched by the model's lookup, with none left over.
    EXPECT_EQ(lCompared, lPriced);
    // The model's lookup with creation does change the saved model, which
    // is what the query must not do.
    Tvyn6Dataobject& lOtherModel = lOther.Vyn6Dataobject();
    const int lOtherKalk =
        lOtherModel.Preisbezeichnungsliste()
            ->AddPreisbezeichnung(QStringLiteral("Kalk"), pftKalkVK, QStringLiteral("EUR"),
                                  QStringLiteral("ct"), QString())
            ->Id();
    const QByteArray lOtherBefore = ModelXml(lOtherModel);
    for (const PriceRequest& r : RequestsFor(lOtherModel, lOtherKalk)) {
        Tvyn6Durchmesser lDm = r.Durchmesser;
        lOtherModel.Glasliste()
            ->GlasObjectByEdvCode(r.GlasEdv, 1)
            ->GlasPreisListe()
            ->GetGlaspreisByRefra(r.Sph, r.Cyl, r.Add, r.Prisma, lDm, true, lOtherKalk, 0);
    }
    // The model's creating lookup for the row-less designation changes the serialised model.
    // PriceQuery must avoid exactly that.
    EXPECT_NE(ModelXml(lOtherModel), lOtherBefore);
}

TEST_F(PriceListDocumentTest, RendererRefreshesThePageForThePriceKindAndPaints)
{
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(Demo()));
    PageRenderer lRenderer(lDoc);
    // A white 400 by 560 canvas, so drawn pixels can be counted as non-white.
    QImage lImage(400, 560, QImage::Format_RGB32);
    lImage.fill(Qt::white);
    {
        QPainter lPainter(&lImage);
        PageRenderOptions lOptions;
        lOptions.PriceKind = dpVk;
        // Page 0 is drawn at half scale with the selling price, not the document's calculated
        // price.
        lOptions.Scale = 0.5;
        const PageRenderer::Result lResult = lRenderer.render(lPainter, 0, lOptions);
        EXPECT_TRUE(lResult) << lResult.Messages.join(u'\n').toStdString();
        EXPECT_TRUE(lResult.Messages.isEmpty());
    }
    // The kind of the options is the page's only: the document's stays.
    EXPECT_EQ(lDoc.priceKind(), dpKalkVK);
    int lInk = 0;
    // Samples every fourth pixel in each direction, 100 by 140 points, and requires more than ten
    // of them to be non-white.
    for (int y = 0; y < lImage.height(); y += 4)
        for (int x = 0; x < lImage.width(); x += 4)
            lInk += lImage.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(lInk, 10);

    // A new painter on the same image, since the first was ended when its block closed.
    QPainter lPainter(&lImage);
    // Index 99 is past the six pages, so rendering fails with messages.
    const PageRenderer::Result lNoPage = lRenderer.render(lPainter, 99, PageRenderOptions());
    EXPECT_FALSE(lNoPage);
    EXPECT_FALSE(lNoPage.Messages.isEmpty());
}

} // namespace
