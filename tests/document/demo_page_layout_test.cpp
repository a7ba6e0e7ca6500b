// The demo document's pages as a reader sees them: every item (those of the
// template and of its object groups included) lies on the page, and every
// text stands out from the filled box it is drawn on (or from the white
// paper). Each page is also written as a picture into the build folder
// (screenshots/demo_pages), for people to look at.
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_strings.h"
#include "document/items/page_variable_item.h"
#include "document/items/vyn_data_item.h"
#include "layout_engine/zor_di_text.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"

#include "base/colors.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One item as painted on the page: its frame in page coordinates (cm) and
// where it came from, in painting order.
struct PaintedItem {
    TZorDrawItem* Item;
    QRectF Rect;
    QString Path;
};

void CollectPainted(TZorContainer& aPage, QPointF aOffset, const QString& aPath, QList<PaintedItem>& aOut)
{
    if (TZorContainer* lBackground = aPage.BackgroundConatiner1())
        CollectPainted(*lBackground, aOffset, aPath + lBackground->ContainerName() + QLatin1Char('/'), aOut);
    for (TZorDrawItem* lItem : aPage.Itemlist()) {
        const QRectF lRect = lItem->DrawRect().translated(aOffset);
        aOut.append({lItem, lRect, aPath + lItem->Name()});
        if (TZorContainer* lGroup = lItem->ObjektGruppeContainer())
            CollectPainted(*lGroup, lRect.topLeft(), aPath + lItem->Name() + QLatin1Char('/'), aOut);
    }
}

double Luminance(TColor aColor)
{
    auto lChannel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lChannel(GetRed(aColor)) + 0.7152 * lChannel(GetGreen(aColor))
           + 0.0722 * lChannel(GetBlue(aColor));
}

// Paints page aIndex in the price kind aKind, as the viewer does, so that
// its items hold the texts they show; false: the page did not render.
bool RenderPage(PageRenderer& aRenderer, int aIndex, Tvyn6DesiPreis aKind = PageRenderOptions().PriceKind)
{
    QImage lImage(380, 570, QImage::Format_RGB32);
    QPainter lPainter(&lImage);
    PageRenderOptions lRender;
    lRender.PriceKind = aKind;
    return aRenderer.render(lPainter, aIndex, lRender).Ok;
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double Contrast(TColor aA, TColor aB)
{
    const double a = Luminance(aA);
    const double b = Luminance(aB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool TextColour(TZorDrawItem* aItem, TColor& aColour)
{
    if (auto* lText = dynamic_cast<TZorDIText*>(aItem)) {
        aColour = lText->GetColor();
        return true;
    }
    if (auto* lStrings = dynamic_cast<TZorDIStrings*>(aItem)) {
        aColour = lStrings->GetColor();
        return true;
    }
    return false;
}

// A text that reads as a bare number: a digit and no letter ("116,00",
// "2/0", "65 - -6.00 - +6.00").
bool TextIsBareNumber(const QString& aText)
{
    bool lDigit = false;
    for (const QChar c : aText) {
        if (c.isLetter())
            return false;
        lDigit = lDigit || c.isDigit();
    }
    return lDigit;
}

struct PaintedTextItem {
    QRectF Rect;
    QString Text;
    QString Path;
};

// Whether a number has a caption: a word to its left on its line (a row
// label), or, going up its column past the numbers above it, a word that
// shares its left edge, right edge or middle (a column head).
bool NumberHasCaption(const PaintedTextItem& aNumber, const QList<PaintedTextItem>& aTexts)
{
    constexpr double kSameLine = 0.25;
    constexpr double kSameEdge = 0.3;
    for (const PaintedTextItem& t : aTexts)
        if (!TextIsBareNumber(t.Text) && std::abs(t.Rect.center().y() - aNumber.Rect.center().y()) <= kSameLine
            && t.Rect.right() <= aNumber.Rect.left() + kSameEdge)
            return true;
    QList<const PaintedTextItem*> lAbove;
    for (const PaintedTextItem& t : aTexts)
        if (t.Rect.bottom() <= aNumber.Rect.top() + 0.05 && t.Rect.left() < aNumber.Rect.right()
            && t.Rect.right() > aNumber.Rect.left())
            lAbove.append(&t);
    std::sort(lAbove.begin(), lAbove.end(),
              [](const PaintedTextItem* a, const PaintedTextItem* b) { return a->Rect.bottom() > b->Rect.bottom(); });
    for (const PaintedTextItem* t : lAbove) {
        if (TextIsBareNumber(t->Text))
            continue;
        return std::abs(t->Rect.left() - aNumber.Rect.left()) <= kSameEdge
               || std::abs(t->Rect.right() - aNumber.Rect.right()) <= kSameEdge
               || std::abs(t->Rect.center().x() - aNumber.Rect.center().x()) <= kSameEdge;
    }
    return false;
}

// Builds the demo document with two price pages in aDir and opens it.
void OpenDemoWithTwoPricePages(const QTemporaryDir& aDir, PriceListDocument& aDoc)
{
    ASSERT_TRUE(aDir.isValid());
    const QString lFile = aDir.filePath(QStringLiteral("demo.kvg"));
    DemoDocumentOptions lOptions;
    lOptions.PricePages = 2;
    BuildDemoDocument(lOptions, lFile);
    ASSERT_TRUE(aDoc.open(lFile));
}

} // namespace

TEST(DemoPageLayout, EveryItemLiesOnThePageAndEveryTextStandsOutFromItsBackground)
{
    QTemporaryDir lDir;
    ASSERT_TRUE(lDir.isValid());
    const QString lFile = lDir.filePath(QStringLiteral("demo.kvg"));
    DemoDocumentOptions lOptions;
    lOptions.PricePages = 2;
    lOptions.ItemsPerPage = 50;  // rows enough for a second column
    BuildDemoDocument(lOptions, lFile);
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(lFile));
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(lDoc);
    const QDir lOut(QStringLiteral(LPL_SCREENSHOT_DIR "/demo_pages"));
    ASSERT_TRUE(lOut.mkpath(QStringLiteral(".")));

    PageRenderer lRenderer(lDoc);
    const int lPages = lRoot.Seitenliste().Count();
    ASSERT_EQ(lPages, lOptions.Pages + lOptions.PricePages);
    for (int p = 0; p < lPages; ++p) {
        TVyn6DesiSeite* lPage = lRoot.Seitenliste().DesiSeiteFromIndex(p);
        const QString lName = lPage->ContainerName();
        SCOPED_TRACE(lName.toStdString());
        // Painted first: the texts are brought up to date, the object groups
        // take their sizes.
        QImage lImage(760, 1140, QImage::Format_RGB32);
        lImage.fill(Qt::white);
        {
            QPainter lPainter(&lImage);
            PageRenderOptions lRender;
            lRender.PriceKind = dpVk;
            ASSERT_TRUE(lRenderer.render(lPainter, p, lRender).Ok);
        }
        EXPECT_TRUE(lImage.save(lOut.filePath(QStringLiteral("page_%1.png").arg(p + 1))));

        const QRectF lSheet(0, 0, lPage->DrawDrawWidth(), lPage->DrawDrawHeight());
        ASSERT_GT(lSheet.width(), 0);
        ASSERT_GT(lSheet.height(), 0);
        QList<PaintedItem> lPainted;
        CollectPainted(*lPage, QPointF(0, 0), QString(), lPainted);
        ASSERT_GT(lPainted.size(), 10);
        constexpr double kEps = 1e-6;
        for (int i = 0; i < lPainted.size(); ++i) {
            const PaintedItem& lItem = lPainted[i];
            EXPECT_TRUE(lItem.Rect.left() >= -kEps && lItem.Rect.top() >= -kEps
                        && lItem.Rect.right() <= lSheet.right() + kEps && lItem.Rect.bottom() <= lSheet.bottom() + kEps)
                << lItem.Path.toStdString() << " at " << lItem.Rect.left() << "," << lItem.Rect.top() << " "
                << lItem.Rect.width() << " x " << lItem.Rect.height() << " cm";
            TColor lInk = 0;
            if (!TextColour(lItem.Item, lInk))
                continue;
            // The box drawn last before the text under the text's middle,
            // else the white paper.
            TColor lGround = clZorWhite;
            QString lGroundName = QStringLiteral("paper");
            for (int j = i - 1; j >= 0; --j)
                if (auto* lBox = dynamic_cast<TZorDIRectangle*>(lPainted[j].Item);
                    lBox != nullptr && lPainted[j].Rect.contains(lItem.Rect.center())) {
                    lGround = lBox->GetColor();
                    lGroundName = lPainted[j].Path;
                    break;
                }
            EXPECT_GE(Contrast(lInk, lGround), 4.5)
                << lItem.Path.toStdString() << " (colour " << std::hex << lInk << ") on "
                << lGroundName.toStdString() << " (colour " << lGround << ")";
        }
    }
}

// A price list reads without guessing: every number on a page (prices,
// groups, diameters, ranges, scales) stands under a column head or beside
// its label, under every price kind.
TEST(DemoPageLayout, EveryNumberHasItsCaption)
{
    QTemporaryDir lDir;
    PriceListDocument lDoc;
    ASSERT_NO_FATAL_FAILURE(OpenDemoWithTwoPricePages(lDir, lDoc));
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(lDoc);
    PageRenderer lRenderer(lDoc);
    int lNumbers = 0;
    for (Tvyn6DesiPreis lKind : {dpEK, dpVk, dpKalkVK}) {
        for (int p = 0; p < lRoot.Seitenliste().Count(); ++p) {
            TVyn6DesiSeite* lPage = lRoot.Seitenliste().DesiSeiteFromIndex(p);
            SCOPED_TRACE(lPage->ContainerName().toStdString());
            ASSERT_TRUE(RenderPage(lRenderer, p, lKind));
            QList<PaintedItem> lPainted;
            CollectPainted(*lPage, QPointF(0, 0), QString(), lPainted);
            QList<PaintedTextItem> lTexts;
            for (const PaintedItem& i : lPainted) {
                if (auto* lText = dynamic_cast<TZorDIText*>(i.Item); lText != nullptr && !lText->GetText().trimmed().isEmpty())
                    lTexts.append({i.Rect, lText->GetText().trimmed(), i.Path});
                else if (auto* lStrings = dynamic_cast<TZorDIStrings*>(i.Item))
                    lTexts.append({i.Rect, lStrings->Lines().Text(), i.Path});
            }
            for (const PaintedTextItem& t : lTexts) {
                if (!TextIsBareNumber(t.Text))
                    continue;
                ++lNumbers;
                EXPECT_TRUE(NumberHasCaption(t, lTexts))
                    << t.Path.toStdString() << " \"" << t.Text.toStdString() << "\" at " << t.Rect.left() << ","
                    << t.Rect.top() << " cm has no caption";
            }
        }
    }
    EXPECT_GT(lNumbers, 100);
}

// A price list explains its codes: every surcharge code a page shows (a
// coating of the data, "Z1", "P3", ...) and every price-type code ("HWL")
// stands on the same page with what it means ("Z1 = Zylinder über ...",
// "HWL: Handwerksleistung").
TEST(DemoPageLayout, EveryCodeOnAPageIsExplainedOnIt)
{
    QTemporaryDir lDir;
    PriceListDocument lDoc;
    ASSERT_NO_FATAL_FAILURE(OpenDemoWithTwoPricePages(lDir, lDoc));
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(lDoc);
    QSet<QString> lSurchargeCodes;
    const Tvyn6DataBeschichtungsliste& lCoatings =
        *lRoot.EigenesVyn6Dataobject().Beschichtungsliste();
    for (int i = 0; i < lCoatings.Count(); ++i)
        lSurchargeCodes.insert(lCoatings.BeschichtungsObjectByIndex(i)->GetEDVCode(1).toUpper());
    ASSERT_TRUE(lSurchargeCodes.contains(QStringLiteral("Z1"))
                && lSurchargeCodes.contains(QStringLiteral("P6")));

    PageRenderer lRenderer(lDoc);
    int lCodesShown = 0;
    for (int p = 0; p < lRoot.Seitenliste().Count(); ++p) {
        TVyn6DesiSeite* lPage = lRoot.Seitenliste().DesiSeiteFromIndex(p);
        SCOPED_TRACE(lPage->ContainerName().toStdString());
        ASSERT_TRUE(RenderPage(lRenderer, p));
        QList<PaintedItem> lPainted;
        CollectPainted(*lPage, QPointF(0, 0), QString(), lPainted);
        QStringList lTexts;
        QSet<QString> lCodes;
        for (const PaintedItem& i : lPainted) {
            QString lText;
            if (auto* t = dynamic_cast<TZorDIText*>(i.Item))
                lText = t->GetText();
            else if (auto* s = dynamic_cast<TZorDIStrings*>(i.Item))
                lText = s->Lines().Text();
            lTexts.append(lText);
            auto* lVyn = dynamic_cast<TZorDIVYNData*>(i.Item);
            if (lVyn != nullptr && lVyn->AnzeigeTyp() == ZorVynATPreisTyp
                && !lText.trimmed().isEmpty())
                lCodes.insert(lText.trimmed());
            for (const QString& lWord :
                 lText.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
                if (lSurchargeCodes.contains(lWord.toUpper()))
                    lCodes.insert(lWord);
        }
        const QString lPageText = lTexts.join(QLatin1Char('\n'));
        for (const QString& lCode : lCodes) {
            ++lCodesShown;
            const QRegularExpression lExplained(QStringLiteral("(^|\\W)")
                                                + QRegularExpression::escape(lCode)
                                                + QStringLiteral("\\s*[=:]\\s*\\p{L}"));
            EXPECT_TRUE(lPageText.contains(lExplained))
                << lCode.toStdString() << " is not explained on the page";
        }
    }
    EXPECT_GE(lCodesShown, 20); // Z1-Z3, P1-P6 and HWL on each price page
}

// A price page's delivery ranges are those of its own lenses: every lens the
// section "Lieferbereiche der Gläser dieser Seite" names stands in the
// page's price table.
TEST(DemoPageLayout, EveryPricePageShowsTheRangesOfItsOwnLenses)
{
    QTemporaryDir lDir;
    PriceListDocument lDoc;
    ASSERT_NO_FATAL_FAILURE(OpenDemoWithTwoPricePages(lDir, lDoc));
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(lDoc);
    PageRenderer lRenderer(lDoc);
    int lPricePages = 0;
    for (int p = 0; p < lRoot.Seitenliste().Count(); ++p) {
        TVyn6DesiSeite* lPage = lRoot.Seitenliste().DesiSeiteFromIndex(p);
        SCOPED_TRACE(lPage->ContainerName().toStdString());
        ASSERT_TRUE(RenderPage(lRenderer, p));
        QStringList lTable;
        QStringList lRanges;
        for (TZorDrawItem* lItem : lPage->Itemlist()) {
            if (auto* lData = dynamic_cast<TZorDIVYNData*>(lItem);
                lData != nullptr && lData->AnzeigeTyp() == ZorVynATName)
                lTable.append(lData->GetText().trimmed());
            if (auto* lVariable = dynamic_cast<TZorDIVYNSeitenVariable*>(lItem);
                lVariable != nullptr && lVariable->AnzeigetypZusatz() == ZorVYNSVATZGlasName)
                lRanges.append(lVariable->GetText().trimmed());
        }
        if (lTable.isEmpty())
            continue;
        ++lPricePages;
        EXPECT_EQ(lRanges.size(), 4);
        for (const QString& lLens : lRanges) {
            EXPECT_FALSE(lLens.isEmpty());
            EXPECT_TRUE(lTable.contains(lLens)) << lLens.toStdString() << " is not in the page's table";
        }
    }
    EXPECT_EQ(lPricePages, 2);
}
