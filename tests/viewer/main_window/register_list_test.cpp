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
#include <QPainter>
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

// One row as the delegate draws it, 183 pixels wide (the register panel's
// width), on a magenta sheet that shows where nothing is drawn.
QImage DrawRow(const RegisterItemDelegate& aDelegate, const RegisterListModel& aModel, int aRow,
               bool aSelected)
{
    QStyleOptionViewItem o;
    o.font = QApplication::font();
    o.rect = QRect(0, 0, 183, 1);
    o.rect.setHeight(aDelegate.sizeHint(o, aModel.index(aRow)).height());
    if (aSelected)
        o.state |= QStyle::State_Selected;
    QImage lImage(o.rect.size(), QImage::Format_RGB32);
    lImage.fill(Qt::magenta);
    QPainter lPainter(&lImage);
    aDelegate.paint(&lPainter, o, aModel.index(aRow));
    return lImage;
}

// Pixels of exactly aColour inside the caption's room (clear of the marks).
int PixelsInCaption(const QImage& aImage, const QColor& aColour)
{
    int n = 0;
    const int lInset = RegisterItemDelegate::TextInset;
    for (int y = lInset; y < aImage.height() - lInset; ++y)
        for (int x = lInset; x < aImage.width() - lInset; ++x)
            n += aImage.pixelColor(x, y) == aColour ? 1 : 0;
    return n;
}

} // namespace

// The selected row and every highlighted row stand out from the same row
// drawn plain by a mark that reads on the row's ground (3:1), whatever the
// colour group: the selected row by a frame, a highlighted row by a bar at
// its left edge, both clear of the caption, whose text still reads (4.5:1).
// With the colours at creation the selected ground is the even rows' ground
// and neither the selected red nor the highlighted green reads on it, so
// only the marks tell these rows apart.
TEST(RegisterRows, SelectedAndHighlightedRowsCarryAMarkThatReads)
{
    PriceListDocument lDemo;
    ASSERT_TRUE(lDemo.open(SixPageDemo()));
    RegisterSelection s;
    s.EvynVariante = 2;
    const RegisterEntries lEntries = CollectRegisterEntries(lDemo.registers(), s, {});
    ASSERT_GE(lEntries.Entries.size(), 2);

    const Tvyn6EvynVorgaben lCreated;
    struct Group {
        std::string Name;
        RegisterColours Colours;
    };
    std::vector<Group> lGroups;
    for (int g = 1; g <= Tvyn6EvynVorgaben::FarbgruppenCount; ++g) {
        lGroups.push_back({"creation, group " + std::to_string(g),
                           RegisterColours::FromDocument(lCreated, g)});
        lGroups.push_back({"demo, group " + std::to_string(g),
                           RegisterColours::FromDocument(lDemo.settings(), g)});
    }

    RegisterListModel lModel;
    lModel.SetEntries(lEntries.Entries.mid(0, 2));
    RegisterItemDelegate lDelegate(lModel);
    for (const Group& lGroup : lGroups) {
        lDelegate.SetColours(lGroup.Colours);
        for (int lRow = 0; lRow < 2; ++lRow) {
            SCOPED_TRACE(lGroup.Name + ", row " + std::to_string(lRow));
            lModel.SetHighlights({});
            const QImage lPlain = DrawRow(lDelegate, lModel, lRow, false);
            const QImage lOtherPlain = DrawRow(lDelegate, lModel, 1 - lRow, false);
            const QImage lSelected = DrawRow(lDelegate, lModel, lRow, true);
            const QColor lSelectedText = lDelegate.TextColour(lRow, true);
            lModel.SetHighlights({0, 1});
            const QImage lHighlighted = DrawRow(lDelegate, lModel, lRow, false);
            const QColor lHighlightedText = lDelegate.TextColour(lRow, false);
            const QImage lOtherHighlighted = DrawRow(lDelegate, lModel, 1 - lRow, false);
            const QImage lSelectedHighlighted = DrawRow(lDelegate, lModel, lRow, true);

            const int w = lPlain.width();
            const int h = lPlain.height();
            struct Mark {
                const char* Name;
                const QImage& Image;
                QColor Text;
                QList<QPoint> Probes;
            };
            const QList<QPoint> lFrame = {{w / 2, 0},     {w / 2, 1}, {w / 2, h - 2}, {w / 2, h - 1},
                                          {0, h / 2},     {1, h / 2}, {w - 2, h / 2}, {w - 1, h / 2}};
            const Mark lMarks[] = {
                {"selected", lSelected, lSelectedText, lFrame},
                {"selected and highlighted", lSelectedHighlighted, lSelectedText, lFrame},
                {"highlighted", lHighlighted, lHighlightedText, {{0, 1}, {1, h / 2}, {2, h - 2}}},
            };
            for (const Mark& m : lMarks) {
                SCOPED_TRACE(m.Name);
                // The ground: inside the frame, above the caption.
                const QColor lGround = m.Image.pixelColor(w - 4, 2);
                EXPECT_GE(ContrastRatio(m.Text, lGround), MinimumTextContrast)
                    << m.Text.name().toStdString() << " on " << lGround.name().toStdString();
                EXPECT_GT(PixelsInCaption(m.Image, m.Text), 20);
                for (const QPoint& p : m.Probes) {
                    const QColor lMark = m.Image.pixelColor(p);
                    EXPECT_NE(lMark, lPlain.pixelColor(p)) << p.x() << "," << p.y();
                    EXPECT_GE(ContrastRatio(lMark, lGround), MinimumLargeTextContrast)
                        << p.x() << "," << p.y() << ": " << lMark.name().toStdString() << " on "
                        << lGround.name().toStdString();
                }
            }
            // The frame sets the selected row apart from every other row too,
            // highlighted ones included.
            for (const QImage* lOther : {&lOtherPlain, &lHighlighted, &lOtherHighlighted})
                for (const QPoint& p : {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(w - 1, h / 2)})
                    EXPECT_NE(lSelected.pixelColor(p), lOther->pixelColor(p)) << p.x() << "," << p.y();
        }
    }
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
        EXPECT_EQ(lImage.pixelColor(lRect.right() - 4, lRect.top() + 2), lGround);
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

// On the screen, in the chapter "Mehrstärken" (its colour group keeps the
// colours at creation: the selected ground is the first row's): the
// selected first row is framed and a highlighted row has a bar, each
// reading on its ground, where the same rows drawn plain show the ground.
TEST_F(RegisterRowsOnScreen, SelectedAndHighlightedRowsStandOutInTheChaptersColours)
{
    const auto w = NewWindow();
    w->show();
    QApplication::processEvents();
    TFramePreislistenseiten& f = *w->FramePreislistenseiten;
    f.CbFilter->setCurrentIndex(f.CbFilter->findText(QStringLiteral("Mehrstärken")));
    f.CbFilterChange();
    ASSERT_EQ(f.RegisterAktiveFarbgruppe(), 2);
    ASSERT_GE(f.RegisterModel().rowCount(), 2);
    const RegisterItemDelegate& d = f.RegisterDelegate();
    ASSERT_EQ(d.Colours().AusgewaehltHintergrund, d.Colours().Hintergrund1);
    const auto lGrab = [&] {
        QApplication::processEvents();
        return f.LbRegister->viewport()->grab().toImage();
    };
    const QRect r0 = f.LbRegister->visualRect(f.RegisterModel().index(0));
    const QRect r1 = f.LbRegister->visualRect(f.RegisterModel().index(1));

    f.RegisterModel().SetHighlights({1});
    const QImage lMarked = lGrab(); // row 0 selected, row 1 highlighted
    f.RegisterModel().SetHighlights({});
    const QImage lRow1Plain = lGrab();
    f.SelectRegisterIndex(1);
    const QImage lRow0Plain = lGrab();

    struct Probe {
        const char* Name;
        QPoint Mark;
        QPoint Ground;
        const QImage& Plain;
    };
    const Probe lProbes[] = {
        {"frame top", {r0.center().x(), r0.top()}, {r0.right() - 4, r0.top() + 2}, lRow0Plain},
        {"frame bottom", {r0.center().x(), r0.bottom()}, {r0.right() - 4, r0.top() + 2}, lRow0Plain},
        {"frame left", {r0.left() + 1, r0.center().y()}, {r0.right() - 4, r0.top() + 2}, lRow0Plain},
        {"frame right", {r0.right(), r0.center().y()}, {r0.right() - 4, r0.top() + 2}, lRow0Plain},
        {"bar", {r1.left() + 1, r1.center().y()}, {r1.right() - 4, r1.top() + 2}, lRow1Plain},
    };
    for (const Probe& p : lProbes) {
        SCOPED_TRACE(p.Name);
        const QColor lMark = lMarked.pixelColor(p.Mark);
        const QColor lGround = lMarked.pixelColor(p.Ground);
        EXPECT_NE(lMark, p.Plain.pixelColor(p.Mark));
        EXPECT_GE(ContrastRatio(lMark, lGround), MinimumLargeTextContrast)
            << lMark.name().toStdString() << " on " << lGround.name().toStdString();
    }
}
