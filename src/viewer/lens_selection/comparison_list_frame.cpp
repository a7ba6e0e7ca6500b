/*
 * Shows a comparison list as a QListWidget whose rows are all painted by a delegate from entries
 * that the frame owns; the list items carry no text or data. The frame keeps the entries as a
 * vector of owned objects and keeps exactly one empty list item per entry, so row i always draws
 * entry i. Changes to the entries follow the order ClearListBox, change, RebuildListBox. Entries
 * are priced through CalcItem with the frame's stored parameters and the document that
 * OnGetVyn6DataObject returns. The look settings in fLook are read only at paint time, so their
 * setters just repaint the viewport.
 */
#include "viewer/lens_selection/comparison_list_frame.h"

#include "base/colors.h"
#include "base/exceptions.h"
#include "document/app/lens_catalogue.h"
#include "document/app/price_list_document.h"
#include "document/app/price_query.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Height of one text line and of every text box drawn; the text lines' step and the row height
// formula both use it.
constexpr int kLineHeight = 19;

// Prices in the rows always show two decimals in the display number format.
QString TwoDecimals(double aValue)
{
    return NumberFormat::Display().Format(aValue, 2);
}

// Text whose top-left corner is (x, y).
void TextAt(QPainter& p, int x, int y, const QString& t)
{
    // The 10000-pixel wide box lets the text run to the right on one line; TextClipped is the
    // variant that limits the width.
    p.drawText(QRect(x, y, 10000, kLineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
}

// Text whose top-right corner is (x, y).
void TextRightAt(QPainter& p, int x, int y, const QString& t)
{
    // The box ends at x, so right alignment puts the text's right edge on x whatever its length.
    p.drawText(QRect(x - 10000, y, 10000, kLineHeight), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, t);
}

// Text from x cut with "..." so that it ends before aRight.
void TextClipped(QPainter& p, int x, int y, int aRight, const QString& t)
{
    // When there is no room (x at or past aRight), nothing is drawn, not even an ellipsis.
    const int lWidth = aRight - x;
    if (lWidth <= 0)
        return;
    TextAt(p, x, y, p.fontMetrics().elidedText(t, Qt::ElideRight, lWidth));
}

// Two diagonals over r mark a block that has no price.
void Cross(QPainter& p, const QRect& r)
{
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Sizes and paints the list box's rows from the frame's entries, looked up by row number on every
// call.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(TFrameGlaeservergleichsliste& aFrame) : QStyledItemDelegate(&aFrame), fFrame(aFrame) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override
    {
        // Rows without an entry, for example while the list box is being cleared or rebuilt, stay
        // unpainted instead of raising.
        if (aIndex.row() < 0 || aIndex.row() >= fFrame.Count())
            return;
        const bool lSelected = aOption.state & QStyle::State_Selected;
        const QPalette& pal = aOption.palette;
        // A selected row stands on the selection colour; its text is the
        // palette's where that reads there, else black or white.
        const QColor lGround = pal.color(lSelected ? QPalette::Highlight : QPalette::Base);
        const QColor lText = pal.color(lSelected ? QPalette::HighlightedText : QPalette::Text);
        // DrawGlaeservergleichRow changes the pen several times; save and restore hand the painter
        // back to the view unchanged.
        aPainter->save();
        DrawGlaeservergleichRow(*aPainter, aOption.rect, fFrame.GetItemData(aIndex.row()),
                                fFrame.Look(), lGround, ReadableTextColour(lText, lGround));
        aPainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& aIndex) const override
    {
        if (aIndex.row() < 0 || aIndex.row() >= fFrame.Count())
            RaiseKvException(QStringLiteral("TFrameGlaeservergleichsliste.LbGlaeservergleichMeasureItem"),
                             QStringLiteral("Index %1 ausserhalb 0..%2").arg(aIndex.row()).arg(fFrame.Count() - 1));
        // The width of 100 is nominal since the list stretches rows; only the height follows the
        // entry and whether the manufacturer line is shown.
        return QSize(100, GlaeservergleichRowHeight(fFrame.GetItemData(aIndex.row()), fFrame.Look().ShowHersteller));
    }

private:
    TFrameGlaeservergleichsliste& fFrame;
};

} // namespace

int GlaeservergleichRowHeight(const TGlaeservergleichslisteListenDataObject& aItem, bool aShowHersteller)
{
    const int n = aItem.TextLineCount(aShowHersteller);
    // Example: seven non-empty lines give 7 x 19 + 4 = 137 pixels, five give 99, and four or fewer
    // keep the fixed 80.
    return n < 5 ? 80 : n * kLineHeight + 4;
}

QColor GlaeservergleichErrorTextColor()
{
    return QColor(0xD0, 0, 0);
}

QColor GlaeservergleichMaterialColor(Tvyn6Material aMaterial)
{
    switch (aMaterial) {
    case emSilikat:
        return QColor(0, 0, 255);
    case emKunststoff:
        return QColor(0, 128, 0);
    case emPolycarbonat:
        return QColor(128, 128, 0);
    case emTrivex:
        return QColor(0, 128, 128);
    default:
        // Materials not listed above get a white strip.
        return QColor(255, 255, 255);
    }
}

void DrawGlaeservergleichRow(QPainter& p, const QRect& aRect, const TGlaeservergleichslisteListenDataObject& aItem,
                             const GlaeservergleichRowLook& aLook, const QColor& aBackground, const QColor& aText)
{
    const int x0 = aRect.left();
    const int y0 = aRect.top();
    const int w = aRect.width();
    const int xr = x0 + w;  // the right edge
    // yb is the last pixel row inside aRect, where the bottom line is drawn.
    const int yb = y0 + aRect.height() - 1;
    // 1. Background, bottom line and the column lines.
    p.fillRect(aRect, aBackground);
    p.setPen(aText);
    p.drawLine(x0, yb, xr - 1, yb);
    p.setPen(Qt::black);
    // Column lines at 300, 230 and 130 pixels from the right edge: the text lines stay left of
    // 300, diameters sit between 300 and 230, side labels and prices between 230 and 130, and the
    // totals in the rest.
    for (const int c : {300, 230, 130})
        p.drawLine(xr - c, y0, xr - c, yb);
    p.drawLine(xr - 300, y0 + 40, xr - 130, y0 + 40);

    // 2. The material strip.
    int lTextX = x0 + 2;
    // With the strip shown, the text lines start 15 pixels further right.
    if (aLook.FarbigeAnzeigeMinOrg) {
        p.fillRect(QRect(x0, y0, 15, aRect.height()), GlaeservergleichMaterialColor(aItem.Material));
        lTextX += 15;
    }

    // 3. The text lines.
    p.setPen(aText);
    int y = y0 + 3;
    // Each non-empty code draws one "name  (code)" line clipped before the side columns and moves
    // y one line down; an empty code leaves no gap.
    auto Line = [&](const QString& aName, const QString& aCode) {
        if (aCode.isEmpty())
            return;
        TextClipped(p, lTextX, y, xr - 300, aName + QStringLiteral("  (") + aCode + QLatin1Char(')'));
        y += kLineHeight;
    };
    const TGlaeservergleichslisteBasisData& b = aItem.BasisData;
    if (aLook.ShowHersteller)
        Line(aItem.Herstellername, b.HerstellerEdvCodeSubCodeLand.trimmed());
    Line(aItem.GlasName, b.GlasEdv);
    Line(aItem.VergName, b.VergEdv);
    Line(aItem.FarbName, b.FarbeEdv);
    Line(aItem.Option1Name, b.Option1Edv);
    Line(aItem.Option2Name, b.Option2Edv);
    Line(aItem.Option3Name, b.Option3Edv);
    if (!aItem.FehlerBezeichnung.isEmpty()) {
        p.setPen(ReadableTextColour(GlaeservergleichErrorTextColor(), aBackground));
        // The error text goes to a fixed spot over the text area, not into the flow of the lines.
        TextAt(p, x0 + 50, y0 + 22, aItem.FehlerBezeichnung);
        p.setPen(aText);
    }

    // 4. The side columns.
    const TGlaeservergleichslistePreisAnzeigeTyp t = aLook.PreisAnzeigeTyp;
    // The diameter sign put before each side's diameter text.
    const QChar lDm(0x00D8);
    // A side without a lens leaves its block empty apart from any cross.
    if (aItem.CalcParams.GlasRechtsVorhanden) {
        TextAt(p, xr - 297, y0 + 13, QStringLiteral("R: ") + lDm + QLatin1Char(' ') + aItem.RDurchmesser);
        TextAt(p, xr - 227, y0 + 3, QStringLiteral("Glas"));
        TextAt(p, xr - 227, y0 + 22, QStringLiteral("Zuschl."));
        // Each side's lens and surcharge prices follow the list's display type and are
        // right-aligned against the column line at 130.
        TextRightAt(p, xr - 133, y0 + 3, TwoDecimals(aItem.GetGlasPreis(RlRechts, t)));
        TextRightAt(p, xr - 133, y0 + 22, TwoDecimals(aItem.GetZuschlagPreis(RlRechts, t)));
    }
    if (aItem.CalcParams.GlasLinksVorhanden) {
        TextAt(p, xr - 297, y0 + 54, QStringLiteral("L: ") + lDm + QLatin1Char(' ') + aItem.LDurchmesser);
        TextAt(p, xr - 227, y0 + 44, QStringLiteral("Glas"));
        TextAt(p, xr - 227, y0 + 63, QStringLiteral("Zuschl."));
        TextRightAt(p, xr - 133, y0 + 44, TwoDecimals(aItem.GetGlasPreis(RLLinks, t)));
        TextRightAt(p, xr - 133, y0 + 63, TwoDecimals(aItem.GetZuschlagPreis(RLLinks, t)));
    }

    // 5. The last column.
    const int lRows[4] = {y0 + 6, y0 + 25, y0 + 44, y0 + 63};
    auto Cell = [&](int aRow, const QString& aLabel, const QString& aValue) {
        TextAt(p, xr - 127, lRows[aRow], aLabel);
        TextRightAt(p, xr - 3, lRows[aRow], aValue);
    };
    // The difference view shows purchase, sale and proceeds for both eyes together; every other
    // view shows right, left and both under that view's type.
    if (t == gvlpaPreisTypDifferenz) {
        Cell(0, QStringLiteral("Glas EK"), TwoDecimals(aItem.GlasUndZuschlagPreis(RlRechtsUndLinks, gvlpaPreisTypEk)));
        Cell(1, QStringLiteral("Glas VK"),
             TwoDecimals(aItem.GlasUndZuschlagPreis(RlRechtsUndLinks, gvlpaPreisTypVKHwl)));
        Cell(2, QStringLiteral("Erlös"),
             TwoDecimals(aItem.GlasUndZuschlagPreis(RlRechtsUndLinks, gvlpaPreisTypDifferenz)));
    } else {
        Cell(0, QStringLiteral("Glas R"), TwoDecimals(aItem.GlasUndZuschlagPreis(RlRechts, t)));
        Cell(1, QStringLiteral("Glas L"), TwoDecimals(aItem.GlasUndZuschlagPreis(RLLinks, t)));
        Cell(2, QStringLiteral("Glas R+L"), TwoDecimals(aItem.GlasUndZuschlagPreis(RlRechtsUndLinks, t)));
        // Example: both lenses 120.00, frame 80.00 and other 15.00 show 215.00 as the sum.
        if (aLook.ShowFassungsSonstigesPreis)
            Cell(3, QStringLiteral("Summe"),
                 TwoDecimals(aItem.GlasUndZuschlagPreis(RlRechtsUndLinks, t) + aLook.Fassungspreis
                             + aLook.SonstigesPreis));
    }

    // 6. Crosses over what has no price: red where red stands out from the
    // row's background.
    p.setPen(QPen(ReadableTextColour(Qt::red, aBackground, MinimumLargeTextContrast), 1));
    // A missing right price crosses the upper side block, a missing left price the lower one, and
    // either one crosses the whole last column.
    if (aItem.RFehler)
        Cross(p, QRect(QPoint(xr - 300, y0), QPoint(xr - 130, y0 + 40)));
    if (aItem.LFehler)
        Cross(p, QRect(QPoint(xr - 300, y0 + 40), QPoint(xr - 130, yb)));
    if (aItem.RFehler || aItem.LFehler)
        Cross(p, QRect(QPoint(xr - 130, y0), QPoint(xr - 1, yb)));
}

TFrameGlaeservergleichsliste::TFrameGlaeservergleichsliste(QWidget* aParent) : QWidget(aParent)
{
    LbGlaeservergleich = new QListWidget(this);
    LbGlaeservergleich->setObjectName(QStringLiteral("LbGlaeservergleich"));
    // The delegate paints every row; rows differ in height, so uniform item sizes stay off.
    LbGlaeservergleich->setItemDelegate(new RowDelegate(*this));
    LbGlaeservergleich->setUniformItemSizes(false);
    LbGlaeservergleich->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter sees key presses before the list box does, so Delete can be taken here.
    LbGlaeservergleich->installEventFilter(this);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->addWidget(LbGlaeservergleich);
    // Both list box signals feed selectionChanged, so one click can emit it more than once.
    connect(LbGlaeservergleich, &QListWidget::currentRowChanged, this,
            &TFrameGlaeservergleichsliste::selectionChanged);
    connect(LbGlaeservergleich, &QListWidget::itemSelectionChanged, this,
            &TFrameGlaeservergleichsliste::selectionChanged);
}

TFrameGlaeservergleichsliste::~TFrameGlaeservergleichsliste() = default;

PriceListDocument* TFrameGlaeservergleichsliste::DoGetVyn6DataObject(const QString& aKey) const
{
    // Without a lookup set this raises rather than leaving the entry unpriced.
    if (!OnGetVyn6DataObject)
        RaiseKvException(QStringLiteral("TFrameGlaeservergleichsliste.DoGetVyn6DataObject"),
                         QStringLiteral("FGetVyn6DataObject=nil"));
    return OnGetVyn6DataObject(aKey);
}

void TFrameGlaeservergleichsliste::CalcItem(TGlaeservergleichslisteListenDataObject& aItem) const
{
    // When the lookup returns nullptr the entry is not priced and keeps its previous names and
    // prices.
    if (PriceListDocument* lDoc = DoGetVyn6DataObject(aItem.BasisData.HerstellerEdvCodeSubCodeLand))
        aItem.CalcItem(LensCatalogue(*lDoc), PriceQuery(*lDoc), fCalcParams);
}

void TFrameGlaeservergleichsliste::ClearListBox()
{
    // The blocker keeps the list box's selection signals from firing while its rows are removed.
    const QSignalBlocker lBlock(LbGlaeservergleich);
    LbGlaeservergleich->clear();
}

void TFrameGlaeservergleichsliste::RebuildListBox(int aSelect)
{
    const QSignalBlocker lBlock(LbGlaeservergleich);
    LbGlaeservergleich->clear();
    // One empty item per entry; the delegate draws each by its row number.
    for (size_t i = 0; i < fGlaeservergleichsliste.size(); ++i)
        LbGlaeservergleich->addItem(QString());
    // The selection is restored only for an index that is in range; -1 leaves nothing selected.
    if (aSelect >= 0 && aSelect < Count())
        LbGlaeservergleich->setCurrentRow(aSelect);
    // The forced layout makes the list box ask the delegate for the new row heights at once.
    LbGlaeservergleich->doItemsLayout();
    // Emitted by hand because the blocker swallowed the list box's own selection signals.
    emit selectionChanged();
}

void TFrameGlaeservergleichsliste::AddItem(const TGlaeservergleichslisteBasisData& aBasisData, bool aSelectItem)
{
    auto lItem = std::make_unique<TGlaeservergleichslisteListenDataObject>();
    lItem->BasisData = aBasisData;
    CalcItem(*lItem);
    fGlaeservergleichsliste.push_back(std::move(lItem));
    // With aSelectItem the new last row becomes current; otherwise the previous selection index is
    // kept.
    RebuildListBox(aSelectItem ? Count() - 1 : SelectedIndex());
}

int TFrameGlaeservergleichsliste::SelectedIndex() const
{
    const int r = LbGlaeservergleich->currentRow();
    // A current row counts only while its item is also selected, so after clearSelection this
    // returns -1 even though the current row remains.
    return r >= 0 && r < Count() && LbGlaeservergleich->item(r)->isSelected() ? r : -1;
}

void TFrameGlaeservergleichsliste::SetSelectedIndex(int aIndex)
{
    // Any index out of range, -1 included, clears the selection instead.
    if (aIndex >= 0 && aIndex < Count())
        LbGlaeservergleich->setCurrentRow(aIndex);
    else
        LbGlaeservergleich->clearSelection();
}

bool TFrameGlaeservergleichsliste::ItemIsSelected() const
{
    return SelectedIndex() >= 0;
}

TGlaeservergleichslisteBasisData TFrameGlaeservergleichsliste::GetSelectedItem() const
{
    const int i = SelectedIndex();
    // With nothing selected the caller gets default-constructed codes.
    return i >= 0 ? fGlaeservergleichsliste[size_t(i)]->BasisData : TGlaeservergleichslisteBasisData();
}

TGlaeservergleichslisteListenDataObject& TFrameGlaeservergleichsliste::GetSelectedItemData() const
{
    return GetItemData(SelectedIndex());
}

TGlaeservergleichslisteListenDataObject& TFrameGlaeservergleichsliste::GetItemData(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw EArgumentOutOfRangeException(QStringLiteral("Argument außerhalb des Bereichs: %1").arg(aIndex));
    return *fGlaeservergleichsliste[size_t(aIndex)];
}

void TFrameGlaeservergleichsliste::DeleteSelectedItem()
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    // The list box is emptied before the erase so no row refers to the removed entry; afterwards
    // nothing is selected.
    ClearListBox();
    fGlaeservergleichsliste.erase(fGlaeservergleichsliste.begin() + i);
    RebuildListBox(-1);
}

void TFrameGlaeservergleichsliste::MoveSelectedItem(int aDelta)
{
    const int i = SelectedIndex();
    const int lTarget = i + aDelta;
    // Moving without a selection or past either end does nothing.
    if (i < 0 || lTarget < 0 || lTarget >= Count())
        return;
    // The owned entry is taken out and reinserted; e.g. A B C with B selected and aDelta +1 gives
    // A C B with B still selected at index 2.
    auto lItem = std::move(fGlaeservergleichsliste[size_t(i)]);
    fGlaeservergleichsliste.erase(fGlaeservergleichsliste.begin() + i);
    fGlaeservergleichsliste.insert(fGlaeservergleichsliste.begin() + lTarget, std::move(lItem));
    RebuildListBox(lTarget);
}

TGlaeservergleichslisteBasisDataList TFrameGlaeservergleichsliste::GlaeservergleichslisteData() const
{
    TGlaeservergleichslisteBasisDataList lData;
    for (const auto& lItem : fGlaeservergleichsliste)
        lData << lItem->BasisData;
    return lData;
}

void TFrameGlaeservergleichsliste::SetGlaeservergleichslisteData(const TGlaeservergleichslisteBasisDataList& aData)
{
    // All new entries are built and priced before the old ones go; if pricing raises, the list
    // stays as it was.
    std::vector<std::unique_ptr<TGlaeservergleichslisteListenDataObject>> lItems;
    for (const TGlaeservergleichslisteBasisData& b : aData) {
        auto lItem = std::make_unique<TGlaeservergleichslisteListenDataObject>();
        lItem->BasisData = b;
        CalcItem(*lItem);
        lItems.push_back(std::move(lItem));
    }
    ClearListBox();
    fGlaeservergleichsliste = std::move(lItems);
    RebuildListBox(-1);
}

void TFrameGlaeservergleichsliste::SetCalcParams(const TGlaeservergleichsListeCalcParams& aParams)
{
    // Storing new parameters prices every entry again at once.
    fCalcParams = aParams;
    CalcAllItems();
}

void TFrameGlaeservergleichsliste::DoUpdateVergleichsliste(const TGlaeservergleichsListeCalcParams& aParams)
{
    fCalcParams = aParams;
    // Unlike SetCalcParams, the list box is rebuilt first, keeping the selection, and the entries
    // are priced afterwards.
    RebuildListBox(SelectedIndex());
    CalcAllItems();
}

void TFrameGlaeservergleichsliste::CalcAllItems()
{
    for (const auto& lItem : fGlaeservergleichsliste)
        CalcItem(*lItem);
    // Laid out again because new names can change a row's line count and thus its height.
    LbGlaeservergleich->doItemsLayout();
    LbGlaeservergleich->viewport()->update();
    emit itemsCalculated();
}

void TFrameGlaeservergleichsliste::SetFassungspreis(double aValue)
{
    // Only a repaint: the row painter reads fLook for every row it draws.
    fLook.Fassungspreis = aValue;
    LbGlaeservergleich->viewport()->update();
}

void TFrameGlaeservergleichsliste::SetSonstigesPreis(double aValue)
{
    fLook.SonstigesPreis = aValue;
    LbGlaeservergleich->viewport()->update();
}

void TFrameGlaeservergleichsliste::SetPreisAnzeigeTyp(TGlaeservergleichslistePreisAnzeigeTyp aTyp)
{
    fLook.PreisAnzeigeTyp = aTyp;
    LbGlaeservergleich->viewport()->update();
}

void TFrameGlaeservergleichsliste::SetFarbigeAnzeigeMinOrg(bool aValue)
{
    fLook.FarbigeAnzeigeMinOrg = aValue;
    LbGlaeservergleich->viewport()->update();
}

void TFrameGlaeservergleichsliste::clear()
{
    ClearListBox();
    fGlaeservergleichsliste.clear();
    RebuildListBox(-1);
}

bool TFrameGlaeservergleichsliste::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Only Delete on the list box is taken; the frame does not delete anything itself but leaves
    // that to whoever handles deleteKeyPressed.
    if (aWatched == LbGlaeservergleich && aEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Delete) {
        emit deleteKeyPressed();
        return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void TFrameGlaeservergleichsliste::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    // Rows are laid out from the right edge, so a resize needs every visible row painted again.
    LbGlaeservergleich->viewport()->update();
}
