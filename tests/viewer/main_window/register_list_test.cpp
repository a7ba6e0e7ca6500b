// The register entries of the page viewer: a main register without a
// caption in the user language is offered under its German caption, and
// choosing that caption lists its pages. Every row's text reads on the row's
// background, in the document's register colours where they read.
#include "viewer/register_list.h"

#include "base/texts/language_types.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/records/registers.h"
#include "document/records/document_settings.h"
#include "document/root/designer_base_object.h"
#include "six_page_demo.h"
#include "support/test_support.h"
#include "viewer/page_viewer.h"

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>

#include <gtest/gtest.h>

TEST(RegisterEntries, MainRegisterWithoutUserLanguageCaptionIsFoundByItsGermanCaption)
{
    testsupport::TempDir lDir;
    DemoDocumentOptions o;
    o.Pages = 4;
    BuildDemoDocument(o, lDir.file(QStringLiteral("demo.kvg")));
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(lDir.file(QStringLiteral("demo.kvg"))));
    TVyn6EvynHauptregister* lMain =
        DocumentAccess::root(lDoc).EvynHauptregisterListe().HauptregisterObjectByIndex(1);
    lMain->SetBezeichnung(kvLtFr, QString());
    lMain->SetFarbgruppe(3);

    const TkvLanguageType lWas = GlobalActiveLanguage;
    GlobalActiveLanguage = kvLtFr;
    TStringList lFilter;
    DocumentAccess::root(lDoc).EvynHauptregisterListe().AddHauptregisterNamesToStrings(lFilter, 1);
    ASSERT_GE(lFilter.IndexOf(QStringLiteral("Mehrstärken")), 0);

    RegisterSelection s;
    s.FilterIndex = 3;
    s.FilterText = QStringLiteral("Mehrstärken");
    s.SprachNr = 2;
    const RegisterEntries lEntries = CollectRegisterEntries(lDoc.registers(), s, {});
    GlobalActiveLanguage = lWas;
    ASSERT_EQ(lEntries.Entries.size(), 1);
    EXPECT_EQ(lEntries.Entries[0]->Bezeichnung(2), QStringLiteral("Verres progressifs et de bureau"));
    EXPECT_EQ(lEntries.Farbgruppe, 3);
}

namespace {

// The rows a register list draws: even, odd, highlighted (even and odd) and
// selected.
struct RowKind {
    const char* Name;
    int Row;
    bool Selected;
};
const RowKind kRowKinds[] = {
    {"even", 0, false},
    {"odd", 1, false},
    {"highlighted even", 2, false},
    {"highlighted odd", 3, false},
    {"selected", 1, true},
};

QColor DocumentTextColour(const RegisterColours& c, const RowKind& k)
{
    if (k.Selected)
        return c.AusgewaehltSchrift;
    if (k.Row >= 2)
        return c.HervorgehobenSchrift;
    return k.Row % 2 == 1 ? c.Schrift2 : c.Schrift1;
}

} // namespace

// Bold register text of normal size reads at 4.5:1 or more on every row:
// the document's colour where it reads, black or white where it does not;
// the background stays the document's.
TEST(RegisterRows, EveryRowsTextReadsOnItsBackground)
{
    const Tvyn6EvynVorgaben lCreated;
    RegisterColours lYellow; // the demo's colour group 4
    lYellow.Hintergrund1 = QColor(0xFF, 0xF0, 0xC8);
    lYellow.Schrift1 = Qt::black;
    lYellow.Hintergrund2 = QColor(0xFF, 0xE0, 0xA0);
    lYellow.Schrift2 = Qt::black;
    lYellow.AusgewaehltHintergrund = QColor(0xC0, 0x30, 0x30);
    lYellow.AusgewaehltSchrift = Qt::white;
    lYellow.HervorgehobenSchrift = Qt::red;
    RegisterColours lDark; // every colour reads
    lDark.Hintergrund1 = QColor(0x10, 0x20, 0x40);
    lDark.Schrift1 = Qt::white;
    lDark.Hintergrund2 = Qt::black;
    lDark.Schrift2 = Qt::yellow;
    lDark.AusgewaehltHintergrund = Qt::white;
    lDark.AusgewaehltSchrift = QColor(0, 0, 128);
    lDark.HervorgehobenSchrift = QColor(0x90, 0xEE, 0x90);
    struct Case {
        const char* Name;
        RegisterColours Colours;
    };
    const Case lCases[] = {
        {"colours at creation", RegisterColours::FromDocument(lCreated, 1)},
        {"yellow rows", lYellow},
        {"readable colours", lDark},
    };
    RegisterListModel lModel;
    lModel.SetHighlights({2, 3});
    RegisterItemDelegate lDelegate(lModel);
    for (const Case& c : lCases) {
        lDelegate.SetColours(c.Colours);
        for (const RowKind& k : kRowKinds) {
            SCOPED_TRACE(std::string(c.Name) + ", " + k.Name);
            const QColor lGround = lDelegate.Background(k.Row, k.Selected);
            const QColor lText = lDelegate.TextColour(k.Row, k.Selected);
            EXPECT_EQ(lGround, k.Selected       ? c.Colours.AusgewaehltHintergrund
                               : k.Row % 2 == 1 ? c.Colours.Hintergrund2
                                                : c.Colours.Hintergrund1);
            EXPECT_GE(ContrastRatio(lText, lGround), MinimumTextContrast)
                << lText.name().toStdString() << " on " << lGround.name().toStdString();
            const QColor lDocument = DocumentTextColour(c.Colours, k);
            if (ContrastRatio(lDocument, lGround) >= MinimumTextContrast)
                EXPECT_EQ(lText, lDocument);
            else
                EXPECT_TRUE(lText == QColor(Qt::black) || lText == QColor(Qt::white));
        }
    }
    // With the colours at creation the white text of the odd rows (on light
    // blue, 2.45:1) and the even rows (4.33:1) becomes black.
    lDelegate.SetColours(RegisterColours::FromDocument(lCreated, 1));
    EXPECT_EQ(lDelegate.Background(1, false), QColor(0x09, 0xAF, 0xFF));
    EXPECT_EQ(lDelegate.TextColour(1, false), QColor(Qt::black));
    EXPECT_EQ(lDelegate.TextColour(0, false), QColor(Qt::black));
}

namespace {

class RegisterRowsOnScreen : public SixPageDemoWindowTest {};

} // namespace

// On the screen: the page viewer's register list on the first screen draws
// each row on the document's background with text in the readable colour,
// and nowhere the document's white that does not read on light blue.
TEST_F(RegisterRowsOnScreen, RowsShowReadableTextOnTheDocumentsBackground)
{
    const auto w = NewWindow();
    w->show();
    QApplication::processEvents();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    ASSERT_GE(f.RegisterModel().rowCount(), 4);
    f.RegisterModel().SetHighlights({2, 3});
    f.SelectRegisterIndex(0);
    QApplication::processEvents();
    const RegisterItemDelegate& d = f.RegisterDelegate();
    // The demo's colour group 1 keeps the light blue and the white text of
    // odd rows given at creation.
    ASSERT_EQ(d.Colours().Hintergrund2, QColor(0x09, 0xAF, 0xFF));
    ASSERT_EQ(d.Colours().Schrift2, QColor(Qt::white));

    const QImage lImage = f.LbRegister->viewport()->grab().toImage();
    for (int lRow = 0; lRow < 4; ++lRow) {
        SCOPED_TRACE(lRow);
        const QModelIndex lIndex = f.RegisterModel().index(lRow);
        const bool lSelected = f.LbRegister->selectionModel()->isSelected(lIndex);
        EXPECT_EQ(lSelected, lRow == 0);
        const QRect lRect = f.LbRegister->visualRect(lIndex);
        const QColor lGround = d.Background(lRow, lSelected);
        const QColor lText = d.TextColour(lRow, lSelected);
        EXPECT_EQ(lImage.pixelColor(lRect.right() - 2, lRect.top() + 1), lGround);
        int lTextPixels = 0;
        int lWhitePixels = 0;
        for (int y = lRect.top(); y <= lRect.bottom(); ++y)
            for (int x = lRect.left(); x <= lRect.right(); ++x) {
                const QColor c = lImage.pixelColor(x, y);
                lTextPixels += c == lText ? 1 : 0;
                lWhitePixels += c == QColor(Qt::white) ? 1 : 0;
            }
        EXPECT_GT(lTextPixels, 20) << lText.name().toStdString();
        EXPECT_GE(ContrastRatio(lText, lGround), MinimumTextContrast);
        if (ContrastRatio(Qt::white, lGround) < MinimumTextContrast) {
            EXPECT_EQ(lWhitePixels, 0) << lGround.name().toStdString();
        }
    }
}
