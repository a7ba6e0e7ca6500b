// Lens comparison lists: an entry's prices for both eyes under three price
// designations (CalcItem), the price store's sums and differences, the row
// height and drawing, and the list frame's entry operations.
#include "base/colors.h"
#include "base/exceptions.h"
#include "demo_document/demo_document.h"
#include "document/app/lens_catalogue.h"
#include "document/app/price_list_document.h"
#include "document/app/price_query.h"
#include "rm2_generator/rm2_generator.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "viewer/lens_selection/comparison_list_frame.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::TempDir;

class ComparisonListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sDir = new TempDir;
        BuildDemoDocument(DemoDocumentOptions(), sDir->file(QStringLiteral("demo.kvg")));
        sRecord = new Rm2GeneratedRecord(Rm2GenerateRecord(Rm2GeneratorOptions()));
    }
    static void TearDownTestSuite()
    {
        delete sDir;
        delete sRecord;
    }
    void SetUp() override { ASSERT_TRUE(fDoc.open(sDir->file(QStringLiteral("demo.kvg")))); }

    static TGlaeservergleichsListeCalcParams Params()
    {
        TGlaeservergleichsListeCalcParams p;
        p.PftEk = pftListenEk;
        p.PftVK = pftEmpfVk;
        p.PftHwl = pftNichtGefuellt;  // no such designation: 0
        p.SphR = -2;
        p.CylR = -1;
        p.SphL = 1.5;
        return p;
    }
    static TGlaeservergleichslisteBasisData Entry(const QString& aGlas)
    {
        return {QStringLiteral("MGO001DE"), aGlas, QStringLiteral("A00006"), QStringLiteral("F00001"),
                QStringLiteral("L00001"), QString(), QString()};
    }

    static TempDir* sDir;
    static Rm2GeneratedRecord* sRecord;
    PriceListDocument fDoc;
};
TempDir* ComparisonListTest::sDir = nullptr;
Rm2GeneratedRecord* ComparisonListTest::sRecord = nullptr;

} // namespace

TEST_F(ComparisonListTest, CalcItemPricesBothEyesPerDesignation)
{
    TGlaeservergleichslisteListenDataObject e;
    e.BasisData = Entry(QStringLiteral("EK5001"));
    e.CalcItem(LensCatalogue(fDoc), PriceQuery(fDoc), Params());
    EXPECT_TRUE(e.FehlerBezeichnung.isEmpty());
    EXPECT_FALSE(e.RFehler || e.LFehler);
    EXPECT_EQ(e.GlasName, QStringLiteral("Einstärken Basis 1.5 Ø 65-80"));
    EXPECT_EQ(e.VergName, QStringLiteral("Entspiegelung Easy Clean 6"));
    // The tint is a coating code here: it is its own surcharge.
    EXPECT_EQ(e.FarbName, QStringLiteral("Kantenfilter 1"));
    EXPECT_EQ(e.FarbGruppeEdv, QStringLiteral("F00001"));
    EXPECT_EQ(e.RDurchmesser, QStringLiteral("65"));
    EXPECT_EQ(e.Material, emKunststoff);
    // Purchase prices, worked by hand: lens 13.70 (toric) / 11.70, surcharges
    // 42.10 + 14.80 + 51.50 = 108.40 on each side.
    EXPECT_NEAR(e.GetGlasPreis(RlRechts, gvlpaPreisTypEk), 13.70, 1e-9);
    EXPECT_NEAR(e.GetGlasPreis(RLLinks, gvlpaPreisTypEk), 11.70, 1e-9);
    EXPECT_NEAR(e.GetZuschlagPreis(RlRechts, gvlpaPreisTypEk), 108.40, 1e-9);
    EXPECT_NEAR(e.GlasUndZuschlagPreis(RlRechtsUndLinks, gvlpaPreisTypEk), 242.20, 1e-9);
    // Retail prices: the second price field of the container.
    const double lVkR = *sRecord->ExpectedLensPrice(QStringLiteral("EK5001"), Tvyn6Durchmesser::Create(65, 0, false),
                                                    -2, -1, 2);
    EXPECT_NEAR(e.GetGlasPreis(RlRechts, gvlpaPreisTypVk), lVkR, 1e-9);
    EXPECT_GT(e.GetGlasPreis(RlRechts, gvlpaPreisTypVk), e.GetGlasPreis(RlRechts, gvlpaPreisTypEk));
    EXPECT_EQ(e.GetGlasPreis(RlRechts, gvlpaPreisTypHwl), 0);
}

TEST_F(ComparisonListTest, CalcItemMarksWhatHasNoPrice)
{
    struct Case {
        const char* Name;
        QString Glas;
        int MinDmL;
        bool RFehler, LFehler;
        QString Fehler;
    };
    const Case lCases[] = {
        {"unknown lens", QStringLiteral("XX999"), 0, true, true, QStringLiteral("Glas nicht gefunden")},
        // 85 mm is beyond every diameter of the lens (65 to 80).
        {"minimum diameter too large", QStringLiteral("EK5001"), 85, false, true, QString()},
        {"deliverable", QStringLiteral("EK5001"), 70, false, false, QString()},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        TGlaeservergleichslisteListenDataObject e;
        e.BasisData = Entry(c.Glas);
        TGlaeservergleichsListeCalcParams p = Params();
        p.MinDmL = c.MinDmL;
        e.CalcItem(LensCatalogue(fDoc), PriceQuery(fDoc), p);
        EXPECT_EQ(e.RFehler, c.RFehler);
        EXPECT_EQ(e.LFehler, c.LFehler);
        EXPECT_EQ(e.FehlerBezeichnung, c.Fehler);
        if (c.LFehler) {
            EXPECT_EQ(e.GlasUndZuschlagPreis(RLLinks, gvlpaPreisTypEk), 0);
            EXPECT_TRUE(e.LDurchmesser.isEmpty());
        } else {
            EXPECT_EQ(e.LDurchmesser, c.MinDmL == 70 ? QStringLiteral("70") : QStringLiteral("65"));
        }
    }
}

TEST(ComparisonListPrices, SumsDifferencesAndRangeErrors)
{
    TGlaeservergleichslisteListenDataObject e;
    e.SetGlasPreis(RlRechts, gvlpaPreisTypEk, 10);
    e.SetGlasPreis(RlRechts, gvlpaPreisTypVk, 20);
    e.SetGlasPreis(RlRechts, gvlpaPreisTypHwl, 3);
    e.SetGlasPreis(RLLinks, gvlpaPreisTypEk, 11);
    e.SetGlasPreis(RLLinks, gvlpaPreisTypVk, 25);
    e.SetGlasPreis(RLLinks, gvlpaPreisTypHwl, 4);
    e.SetZuschlagPreis(RlRechts, gvlpaPreisTypEk, 1);
    // (20 + 3 - 10) + (25 + 4 - 11) = 31
    EXPECT_EQ(e.GetGlasPreis(RlRechtsUndLinks, gvlpaPreisTypDifferenz), 31);
    EXPECT_EQ(e.GetGlasPreis(RLLinks, gvlpaPreisTypVKHwl), 29);
    EXPECT_EQ(e.GlasUndZuschlagPreis(RlRechts, gvlpaPreisTypEk), 11);
    EXPECT_THROW(e.SetGlasPreis(RlRechtsUndLinks, gvlpaPreisTypEk, 1), EkvException);
    EXPECT_THROW(e.SetZuschlagPreis(RlRechts, gvlpaPreisTypDifferenz, 1), EkvException);
    // Assign copies everything but the prices.
    TGlaeservergleichslisteListenDataObject f;
    e.GlasName = QStringLiteral("X");
    f.Assign(e);
    EXPECT_EQ(f.GlasName, QStringLiteral("X"));
    EXPECT_EQ(f.GetGlasPreis(RlRechtsUndLinks, gvlpaPreisTypVk), 0);
    e.ClearPreise();
    EXPECT_EQ(e.GetGlasPreis(RlRechtsUndLinks, gvlpaPreisTypVKHwl), 0);
}

TEST(ComparisonListRows, HeightAndErrorCrosses)
{
    TGlaeservergleichslisteListenDataObject e;
    e.BasisData = {QStringLiteral("MGO001DE"), QStringLiteral("G"), QStringLiteral("V"), QString(), QString(),
                   QString(), QString()};
    EXPECT_EQ(GlaeservergleichRowHeight(e, true), 80);
    e.BasisData = {QStringLiteral("MGO001DE"), QStringLiteral("G"), QStringLiteral("V"), QStringLiteral("F"),
                   QStringLiteral("O1"), QStringLiteral("O2"), QStringLiteral("O3")};
    EXPECT_EQ(GlaeservergleichRowHeight(e, true), 7 * 19 + 4);
    EXPECT_EQ(GlaeservergleichRowHeight(e, false), 6 * 19 + 4);

    // A row without a left price: a cross over the left box and the last
    // column, none over the right box.
    e.LFehler = true;
    e.CalcParams.GlasRechtsVorhanden = true;
    e.CalcParams.GlasLinksVorhanden = true;
    QImage lImage(600, 137, QImage::Format_RGB32);
    {
        QPainter p(&lImage);
        DrawGlaeservergleichRow(p, lImage.rect(), e, GlaeservergleichRowLook(), Qt::white, Qt::black);
    }
    const int w = 600;
    auto IsRed = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (lImage.pixel(x + dx, y + dy) == qRgb(255, 0, 0))
                    return true;
        return false;
    };
    // Centres of the boxes lie on their diagonals.
    EXPECT_TRUE(IsRed(w - 215, 40 + (136 - 40) / 2));
    EXPECT_TRUE(IsRed(w - 65, 136 / 2));
    EXPECT_FALSE(IsRed(w - 215, 20));
    // The column line at w - 300 is black.
    EXPECT_EQ(lImage.pixel(w - 300, 10), qRgb(0, 0, 0));
}

namespace {

// The pixels of aArea in aColour.
int PixelsOf(const QImage& aImage, const QRect& aArea, const QColor& aColour)
{
    int n = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            n += aImage.pixelColor(x, y) == aColour ? 1 : 0;
    return n;
}

// The pixel of aArea that stands furthest from aGround: the colour the text
// there is written in (the others blend it with the ground).
QColor StrongestPixel(const QImage& aImage, const QRect& aArea, const QColor& aGround)
{
    QColor lStrongest = aGround;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            if (ContrastRatio(aImage.pixelColor(x, y), aGround)
                > ContrastRatio(lStrongest, aGround))
                lStrongest = aImage.pixelColor(x, y);
    return lStrongest;
}

// Where a row draws "Glas nicht gefunden": from x0 + 50 on the second line.
QRect ErrorTextArea(const QRect& aRow)
{
    return QRect(aRow.left() + 50, aRow.top() + 22, 150, 19);
}

} // namespace

// The error text reads at 4.5:1 or more on the row's background: red (a
// shade that reads on white) where red reads, else black or white; the
// crosses stay red where red stands out (3:1).
TEST(ComparisonListRows, ErrorTextReadsOnTheRowsBackground)
{
    TGlaeservergleichslisteListenDataObject e;
    e.BasisData.GlasEdv = QStringLiteral("XX999");
    e.FehlerBezeichnung = QStringLiteral("Glas nicht gefunden");
    e.RFehler = e.LFehler = true;
    EXPECT_GE(ContrastRatio(GlaeservergleichErrorTextColor(), Qt::white), MinimumTextContrast);
    struct Case {
        const char* Name;
        QColor Ground;
        QColor Error;
        QColor Cross;
    };
    const Case lCases[] = {
        {"white row", Qt::white, GlaeservergleichErrorTextColor(), Qt::red},
        {"the program's selection blue", ReadableSelectionColour(), Qt::white, Qt::white},
        {"Fusion blue", QColor(0x30, 0x8C, 0xC6), Qt::black, Qt::black},
        {"dark row", QColor(0x2B, 0x2B, 0x2B), Qt::white, Qt::red},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        QImage lImage(600, 80, QImage::Format_RGB32);
        {
            QPainter p(&lImage);
            DrawGlaeservergleichRow(p, lImage.rect(), e, GlaeservergleichRowLook(), c.Ground,
                                    ReadableTextColour(Qt::black, c.Ground));
        }
        EXPECT_GE(ContrastRatio(c.Error, c.Ground), MinimumTextContrast);
        const QRect lArea = ErrorTextArea(lImage.rect());
        EXPECT_EQ(StrongestPixel(lImage, lArea, c.Ground), c.Error);
        EXPECT_GE(PixelsOf(lImage, lArea, c.Error), 5);
        // The centre of the right box lies on its cross.
        bool lCross = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                lCross = lCross || lImage.pixelColor(600 - 215 + dx, 20 + dy) == c.Cross;
        EXPECT_TRUE(lCross);
    }
}

// In the list: a selected row with "Glas nicht gefunden" stands on the
// selection colour, and its error text and its lens line read there; an
// unselected one keeps the red. So on the style's own palette and on the
// program's, whose selection blue is darker.
TEST_F(ComparisonListTest, SelectedRowWithoutLensReadsOnTheSelectionColour)
{
    const QPalette lSaved = QApplication::palette();
    for (const QPalette& lAppPalette : {lSaved, WithReadableSelection(lSaved)}) {
        SCOPED_TRACE(lAppPalette.color(QPalette::Highlight).name().toStdString());
        QApplication::setPalette(lAppPalette);
        TFrameGlaeservergleichsliste f;
        f.OnGetVyn6DataObject = [this](const QString&) { return &fDoc; };
        f.SetCalcParams(Params());
        f.resize(700, 300);
        f.show();
        const TGlaeservergleichslisteBasisData lUnknown{QStringLiteral("MGO001DE"),
                                                        QStringLiteral("XX999"),
                                                        QString(),
                                                        QString(),
                                                        QString(),
                                                        QString(),
                                                        QString()};
        f.AddItem(lUnknown, false);
        f.AddItem(lUnknown, true);
        QApplication::processEvents();
        ASSERT_EQ(f.GetItemData(1).FehlerBezeichnung, QStringLiteral("Glas nicht gefunden"));
        ASSERT_EQ(f.SelectedIndex(), 1);

        const QPalette lPalette = f.LbGlaeservergleich->palette();
        const QImage lImage = f.LbGlaeservergleich->viewport()->grab().toImage();
        for (int lRow : {0, 1}) {
            SCOPED_TRACE(lRow);
            const QRect lRect =
                f.LbGlaeservergleich->visualRect(f.LbGlaeservergleich->model()->index(lRow, 0));
            const QColor lGround = lPalette.color(lRow == 1 ? QPalette::Highlight : QPalette::Base);
            EXPECT_EQ(lImage.pixelColor(lRect.left() + 250, lRect.top() + 60), lGround);
            const QColor lError = ReadableTextColour(GlaeservergleichErrorTextColor(), lGround);
            EXPECT_GE(ContrastRatio(lError, lGround), MinimumTextContrast);
            EXPECT_EQ(StrongestPixel(lImage, ErrorTextArea(lRect), lGround), lError);
            EXPECT_GE(PixelsOf(lImage, ErrorTextArea(lRect), lError), 5);
            // The lens line "(XX999)" in the palette's text colour where that
            // reads, else black or white.
            const QColor lText = ReadableTextColour(
                lPalette.color(lRow == 1 ? QPalette::HighlightedText : QPalette::Text), lGround);
            EXPECT_GE(ContrastRatio(lText, lGround), MinimumTextContrast);
            const QRect lLensLine(lRect.left(), lRect.top() + 3, 150, 19);
            EXPECT_EQ(StrongestPixel(lImage, lLensLine, lGround), lText);
            EXPECT_GE(PixelsOf(lImage, lLensLine, lText), 5);
        }
        // The selected row shows no red text.
        const QRect lSelected =
            f.LbGlaeservergleich->visualRect(f.LbGlaeservergleich->model()->index(1, 0));
        EXPECT_EQ(PixelsOf(lImage, ErrorTextArea(lSelected), GlaeservergleichErrorTextColor()), 0);
        EXPECT_EQ(PixelsOf(lImage, ErrorTextArea(lSelected), Qt::red), 0);
    }
    QApplication::setPalette(lSaved);
}

TEST_F(ComparisonListTest, FrameAddsMovesAndDeletesEntries)
{
    TFrameGlaeservergleichsliste f;
    EXPECT_THROW(f.AddItem(Entry(QStringLiteral("EK5001")), true), EkvException);  // no document handler
    f.OnGetVyn6DataObject = [this](const QString&) { return &fDoc; };
    f.SetCalcParams(Params());
    f.AddItem(Entry(QStringLiteral("EK5001")), true);
    f.AddItem(Entry(QStringLiteral("EK6001")), true);
    ASSERT_EQ(f.Count(), 2);
    EXPECT_EQ(f.SelectedIndex(), 1);
    EXPECT_NEAR(f.GetItemData(1).GetGlasPreis(RLLinks, gvlpaPreisTypEk), 18.90, 1e-9);
    f.MoveSelectedItem(-1);
    EXPECT_EQ(f.SelectedIndex(), 0);
    EXPECT_EQ(f.GetSelectedItem().GlasEdv, QStringLiteral("EK6001"));
    f.MoveSelectedItem(-1);  // outside: stays
    EXPECT_EQ(f.SelectedIndex(), 0);
    // New parameters recompute every entry.
    TGlaeservergleichsListeCalcParams p = Params();
    p.MinDmL = 85;
    f.SetCalcParams(p);
    EXPECT_TRUE(f.GetItemData(0).LFehler);
    f.DeleteSelectedItem();
    ASSERT_EQ(f.Count(), 1);
    EXPECT_EQ(f.GetItemData(0).BasisData.GlasEdv, QStringLiteral("EK5001"));
    EXPECT_THROW(f.GetItemData(1), EArgumentOutOfRangeException);
    EXPECT_EQ(f.GlaeservergleichslisteData().size(), 1);
    // The list box has one row of the entry's height.
    EXPECT_EQ(f.LbGlaeservergleich->count(), 1);
}

// A shown list whose selected row goes away: the list box asks for the
// height of its rows while it takes them out, and no row may outlive its
// entry.
TEST_F(ComparisonListTest, ShownListLosesItsSelectedRowWithoutError)
{
    TFrameGlaeservergleichsliste f;
    f.OnGetVyn6DataObject = [this](const QString&) { return &fDoc; };
    f.SetCalcParams(Params());
    f.resize(700, 400);
    f.show();
    const TGlaeservergleichslisteBasisDataList lTwo = {Entry(QStringLiteral("EK5001")),
                                                       Entry(QStringLiteral("EK6001"))};
    struct Case {
        const char* Name;
        std::function<void()> Change;
        int Count;
    };
    const Case lCases[] = {
        {"another group, empty", [&] { f.SetGlaeservergleichslisteData({}); }, 0},
        {"another group, shorter", [&] { f.SetGlaeservergleichslisteData({Entry(QStringLiteral("EK5001"))}); }, 1},
        {"selected row deleted", [&] { f.DeleteSelectedItem(); }, 1},
        {"list cleared", [&] { f.clear(); }, 0},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        f.SetGlaeservergleichslisteData(lTwo);
        f.SetSelectedIndex(1);
        QApplication::processEvents();
        ASSERT_TRUE(f.ItemIsSelected());
        EXPECT_NO_THROW(c.Change());
        EXPECT_NO_THROW(QApplication::processEvents());
        EXPECT_NO_THROW(f.grab());
        EXPECT_EQ(f.Count(), c.Count);
        EXPECT_EQ(f.LbGlaeservergleich->count(), c.Count);
    }
}
