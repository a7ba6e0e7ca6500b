/*
 * Shows the prices of the lenses whose codes SetGlasEdv receives: two filter lists (diameters and
 * sph/cyl) on the left, two check boxes above, and a table whose rows LensPriceTableModel builds
 * from the data, the formula, the codes and the filter. The delegate paints the selling price with
 * its fixed-price and action buttons and a bar graph, and the frame's viewport filter turns clicks
 * on those buttons into fixed-price switches or the detail dialog. Each fixed-price change is
 * saved into the formula's lens settings at once and reported through OnFormelChange. Column
 * widths follow titles and row texts until the user resizes one; from then on the chosen widths
 * are kept and copied to every live table.
 */
#include "calculation/formula_tool/lens_price_table.h"

#include "calculation/formula_tool/edition_captions.h"
#include "base/controls/num_edit.h"
#include "base/exceptions.h"
#include "calculation/formula_tool/cut_text_tip.h"
#include "calculation/formula_tool/hkkb_simple_detail.h"
#include "platform/screen_cursor.h"
#include "pricing/formel_simple.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// ---------------------------------------------------------------------------
// Delegate

LensPriceTableDelegate::LensPriceTableDelegate(QObject* aParent) : QStyledItemDelegate(aParent) {}

namespace {

// Draws a flat square button with a gray outline, a darker fill while aDown and the text centred;
// the painter state is saved and restored so the caller's pen and brush are untouched.
void DrawButton(QPainter* aPainter, const QRect& aRect, const QString& aText, bool aDown)
{
    aPainter->save();
    aPainter->setPen(QColor(Qt::gray));
    aPainter->setBrush(aDown ? QColor(200, 200, 200) : QColor(240, 240, 240));
    aPainter->drawRect(aRect.adjusted(0, 0, -1, -1));
    aPainter->setPen(QColor(Qt::black));
    aPainter->drawText(aRect, Qt::AlignCenter, aText);
    aPainter->restore();
}

// The room the text columns keep right of their texts.
constexpr int kTextRightInset = 4;

// A ButtonSize square aLeft pixels into the cell and centred vertically; paint and ButtonAt both
// use it, so the drawn buttons and their clickable areas match.
QRect ButtonRect(const QRect& aCell, int aLeft)
{
    return {aCell.left() + aLeft, aCell.top() + (aCell.height() - LensPriceTableDelegate::ButtonSize) / 2,
            LensPriceTableDelegate::ButtonSize, LensPriceTableDelegate::ButtonSize};
}

} // namespace

void LensPriceTableDelegate::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                                   const QModelIndex& aIndex) const
{
    const QRect lRect = aOption.rect;
    // The selling price cell holds the value, green and right-aligned in its first 45 pixels, then
    // the F button, drawn pressed while the row has a fixed price, and the ... button only when
    // AktionVisibleRole is true.
    if (aIndex.column() == LensPriceTableModel::ColVerkaufspreis) {
        aPainter->save();
        aPainter->fillRect(lRect, QColor(Qt::white));
        aPainter->setPen(QColor(0, 128, 0));
        aPainter->drawText(QRect(lRect.left(), lRect.top(), 45, lRect.height()), Qt::AlignRight | Qt::AlignVCenter,
                           aIndex.data(Qt::DisplayRole).toString());
        aPainter->restore();
        DrawButton(aPainter, ButtonRect(lRect, FixButtonLeft), QStringLiteral("F"),
                   aIndex.data(LensPriceTableModel::FixPreisRole).toBool());
        if (aIndex.data(LensPriceTableModel::AktionVisibleRole).toBool())
            DrawButton(aPainter, ButtonRect(lRect, AktionButtonLeft), QStringLiteral("..."), false);
        return;
    }
    if (aIndex.column() == LensPriceTableModel::ColGrafik) {
        // GraphRole gives seven values, and with fewer the cell stays blank. Value 6 maps to the
        // full cell width: with 200 there and a 100-pixel cell, a value of 80 draws 40 pixels. A
        // maximum of 0 or less makes every bar zero wide.
        const QVariantList lValues = aIndex.data(LensPriceTableModel::GraphRole).toList();
        aPainter->fillRect(lRect, QColor(Qt::white));
        if (lValues.size() < 7)
            return;
        const double lMax = lValues[6].toDouble();
        const double lScale = lMax > 0 ? lRect.width() / lMax : 0;
        auto lBar = [&](double aFrom, double aValue, int aTop, const QColor& aColor) {
            aPainter->fillRect(QRectF(lRect.left() + aFrom * lScale, lRect.top() + aTop, aValue * lScale, 6), aColor);
        };
        // Three 6-pixel bars are stacked at offsets 0, 6 and 12. The middle one shows value 3
        // alone when value 5 is true, and otherwise value 1 followed by value 2, which starts
        // where value 1 ends.
        lBar(0, lValues[0].toDouble(), 0, QColor(Qt::red));
        if (lValues[5].toBool()) {
            lBar(0, lValues[3].toDouble(), 6, QColor(0, 0, 128));
        } else {
            lBar(0, lValues[1].toDouble(), 6, QColor(0, 0, 128));
            lBar(lValues[1].toDouble(), lValues[2].toDouble(), 6, QColor(128, 128, 0));
        }
        lBar(0, lValues[4].toDouble(), 12, QColor(0, 128, 0));
        return;
    }
    // Text columns are drawn kTextRightInset narrower than the cell, the same amount sizeHint
    // adds, so measured widths match what is painted.
    QStyleOptionViewItem lOption = aOption;
    lOption.rect = aOption.rect.adjusted(0, 0, -kTextRightInset, 0);
    QStyledItemDelegate::paint(aPainter, lOption, aIndex);
}

QSize LensPriceTableDelegate::sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const
{
    QSize lSize = QStyledItemDelegate::sizeHint(aOption, aIndex);
    // The selling price column reports its fixed section width and the graph reports no width, so
    // measuring the rows never widens the graph for its contents.
    if (aIndex.column() == LensPriceTableModel::ColVerkaufspreis)
        lSize.setWidth(TFrameFormelToolGlaspreis::VerkaufspreisSectionWidth);
    else if (aIndex.column() == LensPriceTableModel::ColGrafik)
        lSize.setWidth(0);
    else
        lSize.rwidth() += kTextRightInset;
    return lSize;
}

bool LensPriceTableDelegate::helpEvent(QHelpEvent* aEvent, QAbstractItemView* aView,
                                       const QStyleOptionViewItem& aOption, const QModelIndex& aIndex)
{
    if (ShowCutItemTextTip(aEvent, aView, *this, aOption, aIndex))
        return true;
    return QStyledItemDelegate::helpEvent(aEvent, aView, aOption, aIndex);
}

QWidget* LensPriceTableDelegate::createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption,
                                              const QModelIndex& aIndex) const
{
    Q_UNUSED(aOption);
    // Only the selling price column is editable; in any other column no editor opens.
    if (aIndex.column() != LensPriceTableModel::ColVerkaufspreis)
        return nullptr;
    // A two-decimal number edit named EdFixPreis; setModelData passes its value to the model in
    // the edit role.
    auto* lEdit = new TNumEdit(aParent);
    lEdit->SetDecimals(2);
    lEdit->SetMinMaxValue(1e9, 0);
    lEdit->setObjectName(QStringLiteral("EdFixPreis"));
    return lEdit;
}

void LensPriceTableDelegate::setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const
{
    if (auto* lEdit = qobject_cast<TNumEdit*>(aEditor))
        lEdit->SetValue(aIndex.data(Qt::EditRole).toDouble());
}

void LensPriceTableDelegate::setModelData(QWidget* aEditor, QAbstractItemModel* aModel,
                                          const QModelIndex& aIndex) const
{
    if (auto* lEdit = qobject_cast<TNumEdit*>(aEditor))
        aModel->setData(aIndex, lEdit->value(), Qt::EditRole);
}

void LensPriceTableDelegate::updateEditorGeometry(QWidget* aEditor, const QStyleOptionViewItem& aOption,
                                                  const QModelIndex& aIndex) const
{
    Q_UNUSED(aIndex);
    // The editor covers only the left 50 pixels of the cell, over the price text, leaving the rest
    // of the cell as painted.
    aEditor->setGeometry(aOption.rect.left(), aOption.rect.top(), 50, aOption.rect.height());
}

int LensPriceTableDelegate::ButtonAt(const QRect& aCell, const QPoint& aPos, bool aAktionVisible)
{
    // Returns 1 for the fixed-price button and 2 for the action button, which counts only when
    // visible, and 0 elsewhere; the fixed-price button is tested first.
    if (ButtonRect(aCell, FixButtonLeft).contains(aPos))
        return 1;
    if (aAktionVisible && ButtonRect(aCell, AktionButtonLeft).contains(aPos))
        return 2;
    return 0;
}

// ---------------------------------------------------------------------------
// Frame

QList<TFrameFormelToolGlaspreis*>& TFrameFormelToolGlaspreis::LiveInstances()
{
    // All live price tables, used to copy header widths between them; each table adds itself in
    // its constructor and removes itself in its destructor.
    static QList<TFrameFormelToolGlaspreis*> lInstances;
    return lInstances;
}

bool& TFrameFormelToolGlaspreis::CopyingHeaderSizes()
{
    // True while one table pushes its widths into the others, so their sectionResized handlers do
    // not take the copy as a user choice and send it back.
    static bool lCopying = false;
    return lCopying;
}

const QList<TFrameFormelToolGlaspreis*>& TFrameFormelToolGlaspreis::Instances()
{
    return LiveInstances();
}

TFrameFormelToolGlaspreis::TFrameFormelToolGlaspreis(QWidget* aParent) : TFrameFormeltoolBase(aParent)
{
    setObjectName(QStringLiteral("FrameFormelToolGlaspreis"));
    auto* lLayout = new QHBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(2);

    PanelLinks = new QFrame(this);
    auto* lLeft = new QVBoxLayout(PanelLinks);
    lLeft->setContentsMargins(2, 2, 2, 2);
    LabTDurchmesser = new QLabel(PanelLinks);
    LbDurchmesser = new QListWidget(PanelLinks);
    LbDurchmesser->setObjectName(QStringLiteral("LbDurchmesser"));
    // In multi-selection, clicks toggle items without modifiers; each selection change reloads the
    // rows unless the lists are being filled.
    LbDurchmesser->setSelectionMode(QAbstractItemView::MultiSelection);
    LabTSphCyl = new QLabel(PanelLinks);
    LbSphCyl = new QListWidget(PanelLinks);
    LbSphCyl->setObjectName(QStringLiteral("LbSphCyl"));
    LbSphCyl->setSelectionMode(QAbstractItemView::MultiSelection);
    lLeft->addWidget(LabTDurchmesser);
    lLeft->addWidget(LbDurchmesser, 1);
    lLeft->addWidget(LabTSphCyl);
    lLeft->addWidget(LbSphCyl, 3);
    lLayout->addWidget(PanelLinks);

    auto* lRight = new QVBoxLayout;
    PanelTitel = new QFrame(this);
    auto* lTitle = new QHBoxLayout(PanelTitel);
    lTitle->setContentsMargins(2, 2, 2, 2);
    ChkNurFixpreise = new QCheckBox(PanelTitel);
    ChkNurFixpreise->setObjectName(QStringLiteral("ChkNurFixpreise"));
    ChkEK0PreiseAnzeigen = new QCheckBox(PanelTitel);
    ChkEK0PreiseAnzeigen->setObjectName(QStringLiteral("ChkEK0PreiseAnzeigen"));
    lTitle->addWidget(ChkNurFixpreise);
    lTitle->addWidget(ChkEK0PreiseAnzeigen);
    lTitle->addStretch(1);
    lRight->addWidget(PanelTitel);

    FModel = new LensPriceTableModel(this);
    FDelegate = new LensPriceTableDelegate(this);
    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("TablePreise"));
    Table->setModel(FModel);
    Table->setItemDelegate(FDelegate);
    Table->setShowGrid(false);
    // One line per cell: a name the column cuts short ends in "…".
    Table->setWordWrap(false);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(24);
    Table->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    HeaderControl = Table->horizontalHeader();
    HeaderControl->setObjectName(QStringLiteral("HeaderControl"));
    HeaderControl->setStretchLastSection(true);
    HeaderControl->setMinimumSectionSize(10);
    // The columns start at their titles' widths (SetLanguageValues).
    for (int i = 0; i < HeaderSectionCount; ++i)
        HeaderControl->resizeSection(i, HeaderControl->minimumSectionSize());
    // The selling price column alone gets a fixed width that cannot be dragged;
    // OptimizeHeaderControl and SetHeaderSize put it back if anything changes it.
    HeaderControl->resizeSection(LensPriceTableModel::ColVerkaufspreis, VerkaufspreisSectionWidth);
    HeaderControl->setSectionResizeMode(LensPriceTableModel::ColVerkaufspreis, QHeaderView::Fixed);
    lRight->addWidget(Table, 1);
    lLayout->addLayout(lRight, 1);

    // Edits made in the table reach EdFixPreisChange, which saves, recalculates and reports. The
    // viewport filter handles the buttons and refits the names column on resize.
    FModel->OnFixPreisEdited = [this](int aRow, double aValue) { EdFixPreisChange(aRow, aValue); };
    Table->viewport()->installEventFilter(this);
    connect(HeaderControl, &QHeaderView::sectionResized, this,
            [this](int aSection, int aOld, int aNew) { HeaderSectionResized(aSection, aOld, aNew); });
    connect(ChkNurFixpreise, &QCheckBox::clicked, this, [this] { LoadPreisGruppen(); });
    connect(ChkEK0PreiseAnzeigen, &QCheckBox::clicked, this, [this] { LoadPreisGruppen(); });
    // fFillingLists keeps FillSphCylListe's clear, fill and selectAll from reloading the rows once
    // per step; SetGlasEdv loads the rows once afterwards.
    for (QListWidget* lList : {LbDurchmesser, LbSphCyl})
        connect(lList, &QListWidget::itemSelectionChanged, this, [this] {
            if (!fFillingLists)
                LoadPreisGruppen();
        });

    LiveInstances().append(this);
    SetLanguageValues();
}

TFrameFormelToolGlaspreis::~TFrameFormelToolGlaspreis()
{
    LiveInstances().removeAll(this);
}

QString TFrameFormelToolGlaspreis::GlasEdv() const
{
    return fslGlasEdv.join(QStringLiteral("\r\n"));
}

void TFrameFormelToolGlaspreis::SetGlasEdv(const QString& aValue)
{
    // Accepts codes separated by CRLF or LF; a trailing break adds no empty code and an empty text
    // gives no codes. Example: A, CRLF, B, CRLF gives the codes A and B.
    QString lText = aValue;
    lText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    fslGlasEdv = lText.split(QLatin1Char('\n'));
    if (!fslGlasEdv.isEmpty() && fslGlasEdv.last().isEmpty())
        fslGlasEdv.removeLast();
    if (fslGlasEdv.size() == 1 && fslGlasEdv.first().isEmpty())
        fslGlasEdv.clear();
    // The order matters: the titles are refreshed, then the filter lists are rebuilt for the new
    // codes with every choice selected, and only then are the rows loaded with that filter.
    SetBasispreisVisible(fBasispreisVisible);
    FillSphCylListe();
    LoadPreisGruppen();
}

TVyn6FormelSimple* TFrameFormelToolGlaspreis::Vyn6FormelSimple() const
{
    // Throws instead of returning null, so any caller that reaches the formula through here fails
    // on a page without one.
    if (fVyn6FormelSimple == nullptr)
        throw EkvException(QStringLiteral("TFrameFormelToolGlaspreis.GetVyn6FormelSimple -> fVyn6FormelSimple = NIL"));
    return fVyn6FormelSimple;
}

void TFrameFormelToolGlaspreis::SetSbAktionVisible(bool aValue)
{
    FSbAktionVisible = aValue;
    FModel->SetSbAktionVisible(aValue);
}

void TFrameFormelToolGlaspreis::SetBasispreisVisible(bool aValue)
{
    fBasispreisVisible = aValue;
    SetLanguageValues();
}

void TFrameFormelToolGlaspreis::FillSphCylListe()
{
    // Codes without data are an error, while no codes and no data just leave both lists empty.
    if (!fslGlasEdv.isEmpty() && fVyn6Data == nullptr)
        throw EkvException(QStringLiteral("TFrameFormelToolGlaspreis.FillSphCylListe -> Vyn6Data = NIL"));
    fFillingLists = true;
    LbDurchmesser->clear();
    LbSphCyl->clear();
    if (fVyn6Data != nullptr) {
        const LensPriceTableChoices lChoices = LensPriceTableChoicesFor(*fVyn6Data, fslGlasEdv);
        LbDurchmesser->addItems(lChoices.Durchmesser);
        LbSphCyl->addItems(lChoices.SphCyl);
        // All choices start selected, so a new set of lenses shows all of its rows.
        LbDurchmesser->selectAll();
        LbSphCyl->selectAll();
    }
    fFillingLists = false;
    FitPanelLinks();
}

void TFrameFormelToolGlaspreis::FitPanelLinks()
{
    // The panel takes the wider of the two labels and of each list's widest entry plus its frame
    // and a scroll bar's width, so nothing is cut when a scroll bar appears. Its width is fixed,
    // leaving all other room to the table.
    int lWidth = std::max(LabTDurchmesser->sizeHint().width(), LabTSphCyl->sizeHint().width());
    for (const QListWidget* lList : {LbDurchmesser, LbSphCyl})
        lWidth = std::max(lWidth, std::max(lList->sizeHintForColumn(0), 0) + 2 * lList->frameWidth()
                                      + lList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lList));
    const QMargins lMargins = PanelLinks->layout()->contentsMargins();
    PanelLinks->setFixedWidth(lWidth + lMargins.left() + lMargins.right());
}

LensPriceTableFilter TFrameFormelToolGlaspreis::CurrentFilter() const
{
    LensPriceTableFilter lFilter;
    for (QListWidgetItem* lItem : LbDurchmesser->selectedItems())
        lFilter.Durchmesser.append(lItem->text());
    for (QListWidgetItem* lItem : LbSphCyl->selectedItems())
        lFilter.SphCyl.append(lItem->text());
    lFilter.NurFixpreise = ChkNurFixpreise->isChecked();
    lFilter.EK0PreiseAnzeigen = ChkEK0PreiseAnzeigen->isChecked();
    lFilter.BasispreisVisible = fBasispreisVisible;
    return lFilter;
}

void TFrameFormelToolGlaspreis::LoadPreisGruppen()
{
    // The hour glass is pushed and popped in pairs, also when the load throws.
    PushHourGlass();
    try {
        // The current index is cleared before the model is rebuilt, so no index into the old rows
        // stays current.
        Table->setCurrentIndex(QModelIndex());
        // The result is not used: with data and codes present, a missing formula throws here,
        // before the model loads.
        if (fVyn6Data != nullptr && !fslGlasEdv.isEmpty())
            Vyn6FormelSimple();
        FModel->Load(fVyn6Data, fVyn6FormelSimple, fslGlasEdv, CurrentFilter(), fVyn6FormelSimpleMulKonst);
        OptimizeHeaderControl();
        FitColumns();
        // The room the table asks for follows its rows.
        updateGeometry();
    } catch (...) {
        PopScreenCursor();
        throw;
    }
    PopScreenCursor();
}

void TFrameFormelToolGlaspreis::CalcMarktPreise()
{
    FModel->CalcMarktPreise(fVyn6FormelSimpleMulKonst);
}

void TFrameFormelToolGlaspreis::CalcGrafikMaxPreis()
{
    FModel->CalcGrafikMaxPreis();
}

double TFrameFormelToolGlaspreis::GrafikMaxPreis() const
{
    return FModel->GrafikMaxPreis();
}

void TFrameFormelToolGlaspreis::CalcAndshowPreise()
{
    FModel->CalcAndShowPreise(fVyn6FormelSimpleMulKonst);
    // New margins may be wider.
    FitColumns({LensPriceTableModel::ColMarge});
}

void TFrameFormelToolGlaspreis::OptimizeHeaderControl()
{
    // Something may have resized the fixed selling price section, so it is set back to its width.
    if (HeaderControl->sectionSize(LensPriceTableModel::ColVerkaufspreis) != VerkaufspreisSectionWidth)
        HeaderControl->resizeSection(LensPriceTableModel::ColVerkaufspreis, VerkaufspreisSectionWidth);
}

void TFrameFormelToolGlaspreis::SetLanguageValues()
{
    using I = TkvLanguageItems_Formeltool;
    LabTSphCyl->setText(FtText(I::vyn6Ft_118_LabTSphCyl));
    LabTDurchmesser->setText(FtText(I::vyn6Ft_118_LabTDurchmesser));
    ChkNurFixpreise->setText(FtText(I::vyn6Ft_118_ChkNurFixpreise));
    ChkEK0PreiseAnzeigen->setText(FtText(I::vyn6Ft_118_ChkEK0PreiseAnzeigen));
    // The old titles are kept to detect a language change. fHeaderTitles holds the full one-line
    // titles, while the model gets the forms FitColumns chooses to show.
    const QStringList lTitlesBefore = fHeaderTitles;
    // The base price title is empty while the base price is hidden, and three titles go through
    // EditionCaptionOr with the language text as its second argument.
    fHeaderTitles = {FtText(I::vyn6Ft_118_HEader_EDV), FtText(I::vyn6Ft_118_HEader_Bezeichnung),
                     FtText(I::vyn6Ft_118_HEader_DMGruppe),
                     EditionCaptionOr(FormulaToolEditionCaptionsInUse().Ek, FtText(I::vyn6Ft_118_HEader_EK)),
                     FtText(I::vyn6Ft_118_HEader_EKBonus), QStringLiteral("empf. VK"),
                     fBasispreisVisible ? EditionCaptionOr(FormulaToolEditionCaptionsInUse().Basispreis,
                                                          FtText(I::vyn6Ft_118_HEader_Basisprei))
                                        : QString(),
                     FtText(I::vyn6Ft_118_HEader_Marge),
                     EditionCaptionOr(FormulaToolEditionCaptionsInUse().Verkaufspreis,
                                      FtText(I::vyn6Ft_118_HEader_Verkaufspreis)),
                     FtText(I::vyn6Ft_118_HEader_Grafik)};
    FModel->SetHeaderTexts(fHeaderTitles);
    // Other titles (another language): the columns are measured again, as
    // if the table were new, or start from the widths chosen.
    if (fHeaderTitles != lTitlesBefore)
        StartColumnsOver();
    FitColumns();
    FitPanelLinks();
}

void TFrameFormelToolGlaspreis::StartColumnsOver()
{
    // fLayingOutHeader keeps these resizes from counting as user choices. Without chosen widths
    // each column returns to the minimum so the new titles are measured afresh; with them, each
    // returns to its chosen width, skipping zeros. fNameNeed is reset so the names are measured
    // again too.
    fLayingOutHeader = true;
    for (int i = 0; i < HeaderSectionCount; ++i) {
        if (i == LensPriceTableModel::ColVerkaufspreis)
            continue;
        const int lSize = fHeaderSizeChosen ? fChosenSizes.value(i) : HeaderControl->minimumSectionSize();
        if (lSize > 0 && HeaderControl->sectionSize(i) != lSize)
            HeaderControl->resizeSection(i, lSize);
    }
    fLayingOutHeader = false;
    fNameNeed = 0;
}

int TFrameFormelToolGlaspreis::RowsNeed(int aColumn) const
{
    // The widest of the rows' texts, through the delegate as the view draws
    // them (only the rows that can hold the widest: a load of thousands of
    // rows stays quick).
    QStyleOptionViewItem lOption;
    // The option carries the view's font, metrics and widget, so the delegate measures as it
    // paints. WidestTextRows picks the rows that are widest by the cached text widths, and only
    // those go through the delegate.
    lOption.initFrom(Table->viewport());
    lOption.font = Table->font();
    lOption.fontMetrics = Table->fontMetrics();
    lOption.widget = Table;
    int lNeed = 0;
    const auto lWidth = [this](const QString& aText) { return fTextWidths.Width(*Table, aText); };
    for (int lRow : FModel->WidestTextRows(aColumn, lWidth))
        lNeed = std::max(lNeed, FDelegate->sizeHint(lOption, FModel->index(lRow, aColumn)).width());
    return lNeed;
}

int TFrameFormelToolGlaspreis::ColumnNeed(int aColumn) const
{
    if (aColumn == LensPriceTableModel::ColVerkaufspreis)
        return VerkaufspreisSectionWidth;
    // A column needs the wider of its title and its rows' texts, and the selling price column
    // always needs its fixed width.
    return std::max(HeaderControl->sectionSizeHint(aColumn), RowsNeed(aColumn));
}

namespace {

// aTitle on two lines, broken where the wider line is narrowest: at a space
// (which goes) or after a slash or a hyphen; aTitle itself when it has no
// such place.
QString TwoLineTitle(const QString& aTitle, const QFontMetrics& aMetrics)
{
    QString lBest = aTitle;
    int lBestWidth = aMetrics.size(0, aTitle).width();
    // Break points skip the first and last character, so neither line is empty. The width of a
    // two-line text is that of its wider line, so a title of two equal words breaks at the space
    // and takes about half its width.
    for (int i = 1; i + 1 < aTitle.size(); ++i) {
        const QChar c = aTitle[i];
        QString lTwo;
        if (c == u' ')
            lTwo = aTitle.left(i) + u'\n' + aTitle.mid(i + 1);
        else if (c == u'/' || c == u'-')
            lTwo = aTitle.left(i + 1) + u'\n' + aTitle.mid(i + 1);
        else
            continue;
        const int lWidth = aMetrics.size(0, lTwo).width();
        // Only a strictly narrower split replaces the best one, so among equal widths the earliest
        // break wins.
        if (lWidth < lBestWidth) {
            lBest = lTwo;
            lBestWidth = lWidth;
        }
    }
    return lBest;
}

} // namespace

void TFrameFormelToolGlaspreis::FitColumns(std::initializer_list<int> aColumns)
{
    // A title goes on two lines where it is wider than its column would be
    // without it (the rows' texts, or the chosen width) and two lines are
    // narrower.
    const QFontMetrics lMetrics = HeaderControl->fontMetrics();
    // The header margins on both sides count against a title's room.
    const int lMargins = 2 * HeaderControl->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, HeaderControl);
    QStringList lBefore;
    for (int i = 0; i < HeaderSectionCount; ++i)
        lBefore.append(FModel->headerData(i, Qt::Horizontal).toString());
    QStringList lShown = lBefore;
    QList<int> lRowsNeed(HeaderSectionCount, 0);
    // Rows are measured only while no widths are chosen; with chosen widths, a column's room is
    // its current width.
    if (!fHeaderSizeChosen)
        for (int i : aColumns)
            lRowsNeed[i] = RowsNeed(i);
    const bool lNamesFollow = !fHeaderSizeChosen;
    for (int i : aColumns) {
        const QString lTitle = fHeaderTitles.value(i);
        int lRoom = std::max(HeaderControl->sectionSize(i), lRowsNeed[i]);
        // The selling price title gets the fixed width. While widths follow contents, the names
        // title gets the need measured so far rather than the current width, which FitNameColumn
        // may have narrowed. Example: a title 90 wide plus margins of 8 against a room of 80 tries
        // two lines.
        if (i == LensPriceTableModel::ColVerkaufspreis)
            lRoom = VerkaufspreisSectionWidth;
        else if (i == LensPriceTableModel::ColBezeichnung && lNamesFollow)
            lRoom = std::max(fNameNeed, lRowsNeed[i]);
        lShown[i] = lTitle;
        if (lMetrics.size(0, lTitle).width() + lMargins > lRoom)
            lShown[i] = TwoLineTitle(lTitle, lMetrics);
    }
    // The header texts are set only when some title changed its shown form, which spares a header
    // relayout on most loads.
    if (lShown != lBefore) {
        FModel->SetHeaderTexts(lShown);
        HeaderControl->updateGeometry();
    }
    // A column is at least as wide as its title; while no widths are chosen,
    // as wide as its rows' texts too (the names column as far as the view
    // leaves room: FitNameColumn).
    bool lWidened = false;
    // Columns only grow here, never shrink. The names column is not resized here either: its need
    // goes into fNameNeed, and FitNameColumn sets its width from the room the view leaves.
    fLayingOutHeader = true;
    for (int i : aColumns) {
        if (i == LensPriceTableModel::ColVerkaufspreis)
            continue;
        const int lNeed = std::max(HeaderControl->sectionSizeHint(i), lRowsNeed[i]);
        if (i == LensPriceTableModel::ColBezeichnung && lNamesFollow) {
            if (fNameNeed < lNeed) {
                fNameNeed = lNeed;
                lWidened = true;
            }
        } else if (HeaderControl->sectionSize(i) < lNeed) {
            HeaderControl->resizeSection(i, lNeed);
            lWidened = true;
        }
    }
    fLayingOutHeader = false;
    FitNameColumn();
    // updateGeometry runs only when something widened, so the parent layout asks for the new
    // sizeHint.
    if (lWidened)
        updateGeometry();
}

int TFrameFormelToolGlaspreis::NameColumnLeast() const
{
    // The least the names column gets is its title's width.
    return HeaderControl->sectionSizeHint(LensPriceTableModel::ColBezeichnung);
}

int TFrameFormelToolGlaspreis::NameColumnWhole() const
{
    // The whole width is the widest name, and at least the title.
    return std::max(fNameNeed, NameColumnLeast());
}

void TFrameFormelToolGlaspreis::FitNameColumn()
{
    if (fHeaderSizeChosen)
        return;
    // With chosen widths the user's names width stands. Otherwise the names column takes what the
    // viewport leaves after the other columns, counting the graph at its need, clamped between the
    // title and the longest name. Example: viewport 600, others 450, least 60 and whole 220 give
    // 150, while others of 580 give 60.
    int lOthers = 0;
    for (int i = 0; i < HeaderSectionCount; ++i)
        if (i != LensPriceTableModel::ColBezeichnung)
            lOthers += i == LensPriceTableModel::ColGrafik ? ColumnNeed(i) : HeaderControl->sectionSize(i);
    const int lWidth = std::clamp(Table->viewport()->width() - lOthers, NameColumnLeast(), NameColumnWhole());
    if (HeaderControl->sectionSize(LensPriceTableModel::ColBezeichnung) == lWidth)
        return;
    fLayingOutHeader = true;
    HeaderControl->resizeSection(LensPriceTableModel::ColBezeichnung, lWidth);
    fLayingOutHeader = false;
}

void TFrameFormelToolGlaspreis::FitColumns()
{
    using M = LensPriceTableModel;
    // Fits every column, the selling price included, which only ever gets its title checked.
    FitColumns({M::ColEdv, M::ColBezeichnung, M::ColDmGruppe, M::ColEK, M::ColEKBonus, M::ColUVP, M::ColBasispreis,
                M::ColMarge, M::ColVerkaufspreis, M::ColGrafik});
}

int TFrameFormelToolGlaspreis::WidthForColumns(int aCount, bool aNamesWhole) const
{
    // Sums the first aCount columns: the graph at its need, the names at their least or whole
    // width while following contents, and the others at their current width. It adds the table's
    // frame and a scroll bar, takes at least the title panel's width, then adds the left panel,
    // the spacing and the margins.
    int lColumns = 0;
    for (int i = 0; i < aCount && i < HeaderSectionCount; ++i) {
        if (i == LensPriceTableModel::ColGrafik)
            lColumns += ColumnNeed(i);
        else if (i == LensPriceTableModel::ColBezeichnung && !fHeaderSizeChosen)
            lColumns += aNamesWhole ? NameColumnWhole() : NameColumnLeast();
        else
            lColumns += HeaderControl->sectionSize(i);
    }
    const int lTable = lColumns + 2 * Table->frameWidth()
                       + Table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Table);
    const QMargins lMargins = layout()->contentsMargins();
    return lMargins.left() + PanelLinks->width() + layout()->spacing()
           + std::max(lTable, PanelTitel->sizeHint().width()) + lMargins.right();
}

QSize TFrameFormelToolGlaspreis::sizeHint() const
{
    // Asks for the width of all columns with the names whole; FitColumns calls updateGeometry so
    // that layouts ask again.
    return {WidthForColumns(HeaderSectionCount), TFrameFormeltoolBase::sizeHint().height()};
}

// ---- fixed prices ----

void TFrameFormelToolGlaspreis::DoFormelChange()
{
    // The handler may be unset; RunPriceTableBulk swaps it for a counter during bulk runs.
    if (FOnFormelChange)
        FOnFormelChange(this);
}

void TFrameFormelToolGlaspreis::Save()
{
    for (int i = 0; i < FModel->Count(); ++i)
        SaveItem(i);
}

void TFrameFormelToolGlaspreis::SaveItem(int aIndex)
{
    if (aIndex < 0 || aIndex >= FModel->Count())
        return;
    // Gets or adds the settings for the row's lens code, then stores either the fixed selling
    // price or the calculated formula type for the row's diameter, sph and cyl.
    const FrameFormelGlaspreisPBDataRec& lRow = FModel->Row(aIndex);
    TVyn6FormelSimpleGlasformelEingeschaften* lSettings =
        Vyn6FormelSimple()->GlasFormelEingeschaftenliste()->AddXmlGlaspreislistenGlasformelEingeschaften(lRow.EdvCode);
    if (lRow.FixPreis)
        lSettings->SetVK(lRow.Durchmesser, lRow.Sph, lRow.Cyl, lRow.FixPreisWert);
    else
        lSettings->SetFormelTyp(lRow.Durchmesser, lRow.Sph, lRow.Cyl, ftFormel);
}

bool TFrameFormelToolGlaspreis::FixpreiseVorhanden() const
{
    for (const FrameFormelGlaspreisPBDataRec& lRow : FModel->Rows())
        if (lRow.FixPreis)
            return true;
    return false;
}

void TFrameFormelToolGlaspreis::FixPreisSwitched(int aRow, bool aOpenEditor)
{
    FrameFormelGlaspreisPBDataRec& lRow = FModel->Row(aRow);
    // A new fixed price starts at the market price plus surcharge, so the shown price does not
    // jump. Switching back leaves the old fixed value in the row but saves the formula type.
    if (lRow.FixPreis)
        FModel->SetFixPreisWert(aRow, lRow.MarktPreisPlusZuschlagPreis());
    // The row is saved before the prices are recalculated, then the number-edit and change events
    // fire. The editor opens only for a newly fixed price on a visible page, and never from the
    // bulk loops, which pass false.
    SaveItem(aRow);
    CalcAndshowPreise();
    if (FOnNumEditChanged)
        FOnNumEditChanged(this);
    DoFormelChange();
    if (aOpenEditor && lRow.FixPreis && isVisible()) {
        const QModelIndex lIndex = FModel->index(aRow, LensPriceTableModel::ColVerkaufspreis);
        Table->setCurrentIndex(lIndex);
        Table->edit(lIndex);
    }
}

void TFrameFormelToolGlaspreis::SetRowFixPreis(int aRow, bool aDown)
{
    if (aRow < 0 || aRow >= FModel->Count())
        return;
    // The model row is set first because FixPreisSwitched reads FixPreis from it.
    FModel->SetFixPreis(aRow, aDown);
    SbFixPreisClick(aRow);
}

void TFrameFormelToolGlaspreis::SbFixPreisClick(int aRow)
{
    if (aRow < 0 || aRow >= FModel->Count())
        return;
    FixPreisSwitched(aRow, true);
}

void TFrameFormelToolGlaspreis::AlleGelistetenPreiseSindFixPreise()
{
    // Each row reports its own change; RunPriceTableBulk gathers these into a single report.
    for (int i = 0; i < FModel->Count(); ++i) {
        FModel->SetFixPreis(i, true);
        FixPreisSwitched(i, false);
    }
}

void TFrameFormelToolGlaspreis::AlleGelistetenPreiseSindKalkuliertePreise()
{
    for (int i = 0; i < FModel->Count(); ++i) {
        FModel->SetFixPreis(i, false);
        FixPreisSwitched(i, false);
    }
}

void TFrameFormelToolGlaspreis::AlleGelistetenPreiseWertAddieren(double aValue)
{
    // Only rows that already have a fixed price are changed; calculated prices stay calculated.
    for (int i = 0; i < FModel->Count(); ++i)
        if (FModel->Row(i).FixPreis)
            EdFixPreisChange(i, FModel->Row(i).FixPreisWert + aValue);
}

void TFrameFormelToolGlaspreis::AlleGelistetenPreiseZuweisen(double aNewPrice)
{
    for (int i = 0; i < FModel->Count(); ++i)
        if (FModel->Row(i).FixPreis)
            EdFixPreisChange(i, aNewPrice);
}

void TFrameFormelToolGlaspreis::EdFixPreisChange(int aRow, double aValue)
{
    // Rows out of range are ignored; a valid edit is saved, recalculated and reported like a
    // switch.
    if (aRow < 0 || aRow >= FModel->Count())
        return;
    FModel->SetFixPreisWert(aRow, aValue);
    SaveItem(aRow);
    CalcAndshowPreise();
    if (FOnNumEditChanged)
        FOnNumEditChanged(this);
    DoFormelChange();
}

void TFrameFormelToolGlaspreis::SbAktionClick(int aRow)
{
    if (aRow < 0 || aRow >= FModel->Count())
        return;
    // The row is remembered before the detail dialog opens; without a formula Vyn6FormelSimple
    // throws here.
    fPressedButtonTag = aRow;
    Exec_HkkbSimpleDetailGlas(Vyn6FormelSimple()->HkkbSimple(), FModel->Row(aRow).HkkbSimpleGlasDatarec);
}

// ---- header ----

QList<int> TFrameFormelToolGlaspreis::GetHeaderSize() const
{
    QList<int> lSizes;
    for (int i = 0; i < HeaderSectionCount; ++i)
        lSizes.append(HeaderControl->sectionSize(i));
    return lSizes;
}

void TFrameFormelToolGlaspreis::SetHeaderSize(const QList<int>& aSizes)
{
    // A list with no positive width, such as an empty stored layout, leaves the columns as fitted
    // and not chosen. Otherwise the widths count as chosen, non-positive entries are skipped, the
    // selling price keeps its fixed width, and the result is what StartColumnsOver returns to.
    if (std::none_of(aSizes.cbegin(), aSizes.cend(), [](int aSize) { return aSize > 0; }))
        return;
    fHeaderSizeChosen = true;
    fLayingOutHeader = true;
    for (int i = 0; i < HeaderSectionCount && i < aSizes.size(); ++i) {
        const int lSize = i == LensPriceTableModel::ColVerkaufspreis ? VerkaufspreisSectionWidth : aSizes[i];
        if (lSize > 0 && HeaderControl->sectionSize(i) != lSize)
            HeaderControl->resizeSection(i, lSize);
    }
    fLayingOutHeader = false;
    fChosenSizes = GetHeaderSize();
    updateGeometry();
}

void TFrameFormelToolGlaspreis::SetHeadersizeToAllForms(const QList<int>& aSizes)
{
    // The flag is reset also when a copy throws, so later user resizes are not ignored.
    bool& lCopying = CopyingHeaderSizes();
    lCopying = true;
    try {
        for (TFrameFormelToolGlaspreis* lOther : LiveInstances())
            if (lOther != this)
                lOther->SetHeaderSize(aSizes);
    } catch (...) {
        lCopying = false;
        throw;
    }
    lCopying = false;
}

void TFrameFormelToolGlaspreis::HeaderSectionResized(int aSection, int aOldSize, int aNewSize)
{
    Q_UNUSED(aOldSize);
    Q_UNUSED(aNewSize);
    // The graph takes the room the view leaves: its width is no choice.
    if (fLayingOutHeader || CopyingHeaderSizes() || aSection == LensPriceTableModel::ColGrafik)
        return;
    // From here a resize counts as the user's choice: widths stop following contents, the selling
    // price width is restored, and the widths are stored and pushed to every other live table.
    fHeaderSizeChosen = true;
    OptimizeHeaderControl();
    fChosenSizes = GetHeaderSize();
    updateGeometry();
    SetHeadersizeToAllForms(fChosenSizes);
}

bool TFrameFormelToolGlaspreis::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A viewport resize refits the names column to the new room.
    if (aWatched == Table->viewport() && aEvent->type() == QEvent::Resize)
        FitNameColumn();
    if (aWatched == Table->viewport()
        && (aEvent->type() == QEvent::MouseButtonRelease || aEvent->type() == QEvent::MouseButtonPress
            || aEvent->type() == QEvent::MouseButtonDblClick)) {
        const auto* lMouse = static_cast<QMouseEvent*>(aEvent);
        const QPoint lPos = lMouse->position().toPoint();
        const QModelIndex lIndex = Table->indexAt(lPos);
        if (lIndex.isValid() && lIndex.column() == LensPriceTableModel::ColVerkaufspreis
            && lMouse->button() == Qt::LeftButton) {
            const int lButton = LensPriceTableDelegate::ButtonAt(Table->visualRect(lIndex), lPos, FSbAktionVisible);
            if (lButton != 0) {
                // Press and double click on a button are consumed so they neither change the
                // current cell nor open the editor, and the action runs on release. Clicks beside
                // the buttons pass on to the view.
                if (aEvent->type() == QEvent::MouseButtonRelease) {
                    // The F button toggles the row's fixed price, and the other button opens the
                    // row's detail dialog.
                    if (lButton == 1)
                        SetRowFixPreis(lIndex.row(), !FModel->Row(lIndex.row()).FixPreis);
                    else
                        SbAktionClick(lIndex.row());
                }
                return true;
            }
        }
    }
    return TFrameFormeltoolBase::eventFilter(aWatched, aEvent);
}
