// The calculation variants on a real document: the demo document with a
// price page is opened, a variant is set up from settings stored in a fresh
// settings file and started as the calculation page starts it, and the
// page's calculated selling prices, as the renderer shows them, are the
// prices worked out by hand from the lenses' purchase prices.
#include "calculation/simple_calculation.h"
#include "calculation/simple_calculation_frame.h"
#include "calculation/swiss_calculation.h"
#include "calculation/swiss_calculation_frame.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "settings/viewer_ini.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The demo's price page lists eight lenses in the items "Preis1_1" to
// "Preis1_8" (price field 1: the list purchase price under dpEK, the
// calculated selling price under dpKalkVK). Three of them are used here:
//   BK5001 bifocal, purchase price 44.60
//   BK6701 bifocal, purchase price 120.80
//   EK5001 single vision, net (eco) lens, purchase price 11.70
class CalculationOnDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        DemoDocumentOptions lOptions;
        lOptions.PricePages = 1;
        const QString lFile = fDir.filePath(u"demo.kvg"_s);
        BuildDemoDocument(lOptions, lFile);
        ASSERT_TRUE(fDoc.open(lFile));
        fPage = DocumentAccess::root(fDoc).Seitenliste().Count() - 1;  // the price page comes last
    }

    // The texts of the page's price items under aKind, by lens code.
    QMap<QString, QString> PriceTexts(Tvyn6DesiPreis aKind)
    {
        QImage lImage(800, 1130, QImage::Format_RGB32);
        QPainter lPainter(&lImage);
        PageRenderOptions lOptions;
        lOptions.PriceKind = aKind;
        const PageRenderer::Result lResult = PageRenderer(fDoc).render(lPainter, fPage, lOptions);
        EXPECT_TRUE(lResult.Ok);
        EXPECT_TRUE(lResult.Messages.isEmpty()) << lResult.Messages.join(u'\n').toStdString();
        QMap<QString, QString> lTexts;
        for (int i = 1; i <= 8; ++i)
            if (auto* lItem = dynamic_cast<TZorDIVYNData*>(
                    DocumentAccess::root(fDoc).Seitenliste().ContObjectByIndex(fPage)->DrawItemByName(u"Preis1_%1"_s.arg(i))))
                lTexts.insert(lItem->Glascode(), lItem->text());
        return lTexts;
    }

    QTemporaryDir fDir;
    PriceListDocument fDoc;
    int fPage = 0;
};

SimpleCalcStep Step(int aOp, int aKind, double aValue)
{
    return {aOp, aKind, aValue};
}

} // namespace

TEST_F(CalculationOnDocument, EachVariantStartedFromStoredSettingsShowsHandWorkedPrices)
{
    // The purchase prices the hand-worked values start from.
    const QMap<QString, QString> lEk = PriceTexts(dpEK);
    ASSERT_EQ(lEk.value(u"BK5001"_s), u"44,60"_s);
    ASSERT_EQ(lEk.value(u"BK6701"_s), u"120,80"_s);
    ASSERT_EQ(lEk.value(u"EK5001"_s), u"11,70"_s);

    struct Case {
        const char* Name;
        // Stores the variant's inputs in the settings file.
        std::function<void(TVyn6ViewerIni&)> Store;
        // The variant's page on the stored settings.
        std::function<std::unique_ptr<TFrameKalkulationTemplate>(TVyn6ViewerIni&, Tvyn6Dataobject&)> Page;
        QMap<QString, QString> Expected;
    };
    const Case lCases[] = {
        {"simple",
         [](TVyn6ViewerIni& aIni) {
             SimpleCalcSettings s;
             s.KalkGrundlage = 0;  // list purchase price
             s.Runden = 2;         // "0,50"
             // Single vision: x 2.5, + 4.
             s.Einst.Formel1 = {Step(1, 0, 2.5), Step(0, 1, 4)};
             // Multifocal: up to 100 + 80 %, + 12; above x 2, - 5 %.
             s.Mehrst.Formel1 = {Step(0, 0, 80), Step(0, 1, 12)};
             s.Mehrst.Formel2 = {Step(1, 0, 2), Step(2, 0, 5)};
             s.Mehrst.Preisschwelle = 100;
             s.Save(aIni);
         },
         [](TVyn6ViewerIni& aIni, Tvyn6Dataobject& aModel) -> std::unique_ptr<TFrameKalkulationTemplate> {
             return std::make_unique<TFrameKalkulationEinfach>(aIni, aModel, CalculationDocumentSettings{});
         },
         {
             // BK5001: 44.60 <= 100, formula 1: 44.60 x 1.8 = 80.28; + 12 = 92.28;
             //         to 0.50: 92.50
             {u"BK5001"_s, u"92,50"_s},
             // BK6701: 120.80 > 100, formula 2: 120.80 x 2 = 241.60; x 0.95 = 229.52;
             //         to 0.50: 229.50
             {u"BK6701"_s, u"229,50"_s},
             // EK5001: 11.70 x 2.5 = 29.25; + 4 = 33.25; half way, to 0.50 upward: 33.50
             {u"EK5001"_s, u"33,50"_s},
         }},
        {"Swiss",
         [](TVyn6ViewerIni& aIni) {
             SwissCalcSettings s;
             s.SetStandardValues(10);
             s.Save(aIni);
         },
         [](TVyn6ViewerIni& aIni, Tvyn6Dataobject& aModel) -> std::unique_ptr<TFrameKalkulationTemplate> {
             return std::make_unique<TFrameKalkulationCH2>(aIni, aModel, CalculationDocumentSettings{});
         },
         {
             // The calculated selling price is level 0. Standard values with a
             // bonus of 10: index 2, risk 10 %, card commission 1 %, VAT 7.6 %,
             // logistics 10 up to 15, level 0: 105 per hour, single vision 12 min
             // fitting and 8 consulting, multifocal 15 and 13, no surcharge,
             // rounding to 1.00.
             //   F_S  = 1.01 x 1.076 = 1.08676
             //   F_NO = (2 x 0.90 + 0.10) x F_S = 1.9 x 1.08676 = 2.064844
             //   F_NE = (2 + 0.10) x F_S = 2.282196
             //   P(0, SV) = (12/60 x 105 x 1.1 + 8/60 x 105) x F_S = 37.1 x F_S = 40.318796
             //   P(0, MF) = (15/60 x 105 x 1.1 + 13/60 x 105) x F_S = 51.625 x F_S = 56.103985
             // BK5001: 44.60 x 2.064844 = 92.092042; + 56.103985 = 148.196027: 148
             {u"BK5001"_s, u"148,00"_s},
             // BK6701: 120.80 x 2.064844 = 249.433155; + 56.103985 = 305.537140: 306
             {u"BK6701"_s, u"306,00"_s},
             // EK5001, net lens: (11.70 + 10) x 2.282196 = 49.523653;
             //         + 40.318796 = 89.842449: 90
             {u"EK5001"_s, u"90,00"_s},
         }},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir lDataDir;
        ASSERT_TRUE(lDataDir.isValid());
        {
            TVyn6ViewerIni lStored(lDataDir.path());
            c.Store(lStored);
        }
        // A new settings object on the file, as at the next program start.
        TVyn6ViewerIni lIni(lDataDir.path());
        std::unique_ptr<TFrameKalkulationTemplate> lPage = c.Page(lIni, DocumentAccess::root(fDoc).Vyn6Dataobject());
        lPage->DoCreate();
        lPage->StartUp(true);
        EXPECT_FALSE(lPage->IsCalcChanged());

        const QMap<QString, QString> lShown = PriceTexts(dpKalkVK);
        for (auto it = c.Expected.cbegin(); it != c.Expected.cend(); ++it)
            EXPECT_EQ(lShown.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }
}
