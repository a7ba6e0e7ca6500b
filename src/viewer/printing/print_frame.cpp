/*
 * Lists the document's print sheets and prints the marked ones. FillListe takes the rows from
 * FillPrintSheets, so item i of LbSeitenListe always stands for fRows[i]. Marking, the summary and
 * printing all work through that shared index. Margin, scale and layout edits are written to the
 * settings unless fLoading is set; DoCreate reloads them and refills the list, and it runs again
 * whenever the document is replaced. BtnDruckClick hands the marked rows, the margins from Margins
 * and the options to PrintSheetRows, and collects its messages in fLastMessages.
 */
#include "viewer/printing/print_frame.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/controls/wait_message.h"
#include "base/date_tools.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "document/app/page_directory.h"
#include "document/app/price_list_document.h"
#include "document/records/variables.h"
#include "platform/screen_cursor.h"
#include "settings/viewer_ini.h"
#include "settings/viewer_texts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

using T = TkvLanguageItems_Vyn6Viewer;

// Draws the row's fields 2, 3 (first page) and 5, 6 (second page).
class SheetDelegate : public QStyledItemDelegate {
public:
    SheetDelegate(TFrameDruck& aFrame) : QStyledItemDelegate(&aFrame), fFrame(aFrame) {}

    // Each item's text is a tab-separated row; QStringList::value gives an empty string for a
    // missing field, so a short row draws blanks instead of failing.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& aIndex) const override
    {
        const QStringList f = aIndex.data().toString().split(QLatin1Char('\t'));
        const bool lSelected = o.state & QStyle::State_Selected;
        p->save();
        p->fillRect(o.rect, o.palette.color(lSelected ? QPalette::Highlight : QPalette::Base));
        p->setPen(o.palette.color(lSelected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(o.font);
        const int fh = o.fontMetrics.height();
        auto At = [&](int x, int y, const QString& t) {
            p->drawText(QRect(o.rect.left() + x, o.rect.top() + y, o.rect.width() - x, fh), Qt::AlignLeft, t);
        };
        At(1, 1, f.value(1));
        At(30, 1, f.value(2));
        // The second line starts fh + 5 below the top, which only fits inside the row when
        // sizeHint gives the double-print height of 2 * fh + 10.
        At(1, 5 + fh, f.value(4));
        At(30, 5 + fh, f.value(5));
        p->restore();
    }
    // The row height follows the current print type, so FillListe has to relayout the items after
    // the type changes.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const override
    {
        const int fh = o.fontMetrics.height();
        return QSize(100, fFrame.Doppeldruck() ? 2 * fh + 10 : fh + 4);
    }

private:
    TFrameDruck& fFrame;
};

// A number edit for margins or scale with aDecimals places and limits of 999 and -999 as passed.
TNumEdit* NewCmEdit(QWidget* aParent, int aDecimals)
{
    auto* e = new TNumEdit(aParent);
    e->SetDecimals(aDecimals);
    e->SetMinMaxValue(999, -999);
    return e;
}

} // namespace

// fToday gives the current date, and the print date and print job title are taken from it.
// DoCreate runs once here and again for every documentReplaced, so the edits and the sheet list
// always belong to the current document.
TFrameDruck::TFrameDruck(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent)
    : QWidget(aParent), fDocument(aDocument), fIni(aIni), fToday([]() { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("FrameDruck"));
    BuildControls();
    DoCreate();
    connect(&fDocument, &PriceListDocument::documentReplaced, this, &TFrameDruck::DoCreate);
}

TFrameDruck::~TFrameDruck() = default;

void TFrameDruck::BuildControls()
{
    auto* lMain = new QHBoxLayout(this);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("SplitterDruck"));
    Splitter->setChildrenCollapsible(false);
    lMain->addWidget(Splitter);
    LbSeitenListe = new QListWidget(Splitter);
    LbSeitenListe->setObjectName(QStringLiteral("LbSeitenListe"));
    // In multi-selection a click toggles a row, so the selection is the set of marked sheets to
    // print.
    LbSeitenListe->setSelectionMode(QAbstractItemView::MultiSelection);
    LbSeitenListe->setItemDelegate(new SheetDelegate(*this));
    Splitter->addWidget(LbSeitenListe);
    auto* lRightPanel = new QWidget(Splitter);
    Splitter->addWidget(lRightPanel);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    auto* lRight = new QVBoxLayout(lRightPanel);
    lRight->setContentsMargins(0, 0, 0, 0);

    RbEinfachDruck = new QRadioButton(this);
    RbDoppeldruck = new QRadioButton(this);
    RbEinfachDruck->setObjectName(QStringLiteral("singleSidedButton"));
    RbDoppeldruck->setObjectName(QStringLiteral("doubleSidedButton"));
    lRight->addWidget(RbEinfachDruck);
    lRight->addWidget(RbDoppeldruck);

    PanelDruckStandard = new QFrame(this);
    auto* g = new QGridLayout(PanelDruckStandard);
    EdDruckAbstandOben = NewCmEdit(PanelDruckStandard, 2);
    EdDruckAbstandLinks1 = NewCmEdit(PanelDruckStandard, 2);
    EdDruckAbstandLinks2 = NewCmEdit(PanelDruckStandard, 2);
    EdDruckSkalierung = NewCmEdit(PanelDruckStandard, 0);
    // These are the starting values, used when DoCreate does not load the standard margins (the
    // Tandrel and Nuvik editions).
    EdDruckAbstandLinks2->SetValue(15);
    EdDruckSkalierung->SetValue(100);
    g->addWidget(new QLabel(QStringLiteral("Abstand oben"), PanelDruckStandard), 0, 0);
    g->addWidget(EdDruckAbstandOben, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("cm"), PanelDruckStandard), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Abstand links"), PanelDruckStandard), 1, 0);
    g->addWidget(EdDruckAbstandLinks1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("cm"), PanelDruckStandard), 1, 2);
    g->addWidget(EdDruckAbstandLinks2, 2, 1);
    LabAbstandLinks2 = new QLabel(QStringLiteral("cm"), PanelDruckStandard);
    g->addWidget(LabAbstandLinks2, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Skalierung"), PanelDruckStandard), 3, 0);
    g->addWidget(EdDruckSkalierung, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), PanelDruckStandard), 3, 2);
    lRight->addWidget(PanelDruckStandard);

    PanelDruckTandrel = new QFrame(this);
    auto* t = new QGridLayout(PanelDruckTandrel);
    EdTandrelAbstandLinks = NewCmEdit(PanelDruckTandrel, 2);
    EdTandrelAbstandOben = NewCmEdit(PanelDruckTandrel, 2);
    t->addWidget(new QLabel(QStringLiteral("Abstand links"), PanelDruckTandrel), 0, 0);
    t->addWidget(EdTandrelAbstandLinks, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Abstand oben"), PanelDruckTandrel), 1, 0);
    t->addWidget(EdTandrelAbstandOben, 1, 1);
    lRight->addWidget(PanelDruckTandrel);

    BtnAllesMarkieren = new QPushButton(this);
    BtnFavoritenMarkieren = new QPushButton(this);
    BtnMarkierungenEntfernen = new QPushButton(this);
    BtnDruckKapitelMarkieren = new QPushButton(QStringLiteral("Kapitel"), this);
    BtnDruckKapitelMarkieren->setObjectName(QStringLiteral("markChapterButton"));
    BtnDruck = new QPushButton(QStringLiteral("Drucken"), this);
    ChkPreislistenseitenOhnePreiseDrucken =
        new QCheckBox(QStringLiteral("Preislistenseiten ohne Preise drucken"), this);
    EdDruckdatum = new QDateEdit(this);
    EdDruckdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EdDruckdatum->setObjectName(QStringLiteral("printDateEdit"));
    LabZusammenfassungGesamt = new QLabel(this);
    LabZusammenfassungMarkiert = new QLabel(this);
    LabZusammenfassungGesamt->setObjectName(QStringLiteral("allPagesSummaryLabel"));
    LabZusammenfassungMarkiert->setObjectName(QStringLiteral("markedPagesSummaryLabel"));
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAllesMarkieren, BtnFavoritenMarkieren,
                                                      BtnMarkierungenEntfernen, BtnDruckKapitelMarkieren,
                                                      ChkPreislistenseitenOhnePreiseDrucken, EdDruckdatum,
                                                      LabZusammenfassungGesamt, LabZusammenfassungMarkiert, BtnDruck})
        lRight->addWidget(w);
    lRight->addStretch();

    // Switching the type first refills the list for the new pairing of pages, then stores the
    // layout as 0 or 1.
    connect(RbEinfachDruck, &QRadioButton::clicked, this, [this]() {
        RbDruckTypClick();
        EdDruckParameterChange(RbEinfachDruck);
    });
    connect(RbDoppeldruck, &QRadioButton::clicked, this, [this]() {
        RbDruckTypClick();
        EdDruckParameterChange(RbDoppeldruck);
    });
    // textEdited is emitted only for user input, so SetValue in DoCreate never writes back to the
    // settings through this path.
    for (TNumEdit* e : {EdDruckAbstandOben, EdDruckAbstandLinks1, EdDruckAbstandLinks2, EdDruckSkalierung,
                        EdTandrelAbstandLinks, EdTandrelAbstandOben})
        connect(e, &QLineEdit::textEdited, this, [this, e]() { EdDruckParameterChange(e); });
    connect(BtnAllesMarkieren, &QPushButton::clicked, this, &TFrameDruck::BtnAllesMarkierenClick);
    connect(BtnMarkierungenEntfernen, &QPushButton::clicked, this, &TFrameDruck::BtnMarkierungenEntfernenClick);
    connect(BtnFavoritenMarkieren, &QPushButton::clicked, this, &TFrameDruck::BtnFavoritenMarkierenClick);
    connect(BtnDruckKapitelMarkieren, &QPushButton::clicked, this, &TFrameDruck::BtnDruckKapitelMarkierenClick);
    connect(BtnDruck, &QPushButton::clicked, this, &TFrameDruck::BtnDruckClick);
    // Every change of the marks updates the marked-sheets line of the summary.
    connect(LbSeitenListe, &QListWidget::itemSelectionChanged, this, &TFrameDruck::SetZusammenfassung);
}

// A width set but not yet applied is reported as set, so saving before the frame was ever shown
// keeps the stored width.
int TFrameDruck::SeitenlisteBreite() const
{
    if (fPendingSeitenlisteBreite > 0)
        return fPendingSeitenlisteBreite;
    return Splitter->sizes().value(0);
}

void TFrameDruck::SetSeitenlisteBreite(int aWidth)
{
    fPendingSeitenlisteBreite = aWidth;
    ApplySeitenlisteBreite();
}

// The stored width waits until the frame is visible and the splitter is wider than the width. For
// example, a total of 800 and a pending width of 300 gives sizes 300 and 500 and clears the
// pending width, while a total of 250 leaves it for the next show or resize.
void TFrameDruck::ApplySeitenlisteBreite()
{
    const QList<int> lSizes = Splitter->sizes();
    const int lTotal = lSizes.value(0) + lSizes.value(1);
    if (fPendingSeitenlisteBreite <= 0 || !isVisible() || lTotal <= fPendingSeitenlisteBreite)
        return;
    Splitter->setSizes({fPendingSeitenlisteBreite, lTotal - fPendingSeitenlisteBreite});
    fPendingSeitenlisteBreite = 0;
}

void TFrameDruck::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    ApplySeitenlisteBreite();
}

void TFrameDruck::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    ApplySeitenlisteBreite();
}

bool TFrameDruck::Schnittmarken() const
{
    return fIni.GetDruck_Schnittmarken();
}

// Double print puts two pages on each sheet, ErsteId and ZweiteId of a row.
bool TFrameDruck::Doppeldruck() const
{
    return RbDoppeldruck->isChecked();
}

void TFrameDruck::DoCreate()
{
    // fLoading keeps EdDruckParameterChange from storing values while the settings are being read.
    fLoading = true;
    fEdition = PrintEdition::FromIni(fIni);
    // Margins and scale from the settings.
    if (fEdition.TandrelDeAt) {
        // The Tandrel edits read the same settings keys as the standard top and first-left edits,
        // since EdDruckParameterChange writes both pairs to those keys.
        EdTandrelAbstandLinks->SetValue(fIni.GetDruck_AbstandLinksSeite1());
        EdTandrelAbstandOben->SetValue(fIni.GetDruck_AbstandOben());
    } else if (!fEdition.Nuvik) {
        EdDruckAbstandOben->SetValue(fIni.GetDruck_AbstandOben());
        EdDruckAbstandLinks1->SetValue(fIni.GetDruck_AbstandLinksSeite1());
        EdDruckAbstandLinks2->SetValue(fIni.GetDruck_AbstandLinksSeite2());
        // A scale of 0 (a settings file without print defaults) would print nothing.
        EdDruckSkalierung->SetValue(fIni.GetDruck_Skalierung() > 0 ? fIni.GetDruck_Skalierung() : 100);
    }
    // fLoading is cleared before the call below, so the derived layout is stored. With crop marks,
    // for example, lDoppel is false and layout 0 is written even if the settings held 1.
    fLoading = false;
    const bool lDoppel =
        !Schnittmarken() && (fIni.GetDruck_Layout() == 1 || fEdition.Nuvik || fEdition.Wolkrath);
    (lDoppel ? RbDoppeldruck : RbEinfachDruck)->setChecked(true);
    RbDruckTypClick();
    EdDruckParameterChange(lDoppel ? RbDoppeldruck : RbEinfachDruck);
    // In landscape editions without crop marks the type is fixed as chosen above, so the buttons
    // are hidden.
    RbEinfachDruck->setVisible(Schnittmarken() || !fEdition.Querformat);
    RbDoppeldruck->setVisible(Schnittmarken() || !fEdition.Querformat);
    PanelDruckStandard->setVisible(!fEdition.TandrelDeAt);
    PanelDruckTandrel->setVisible(fEdition.TandrelDeAt);
    // The print date: the order date of the reserved values, else today.
    const TDateTime lDatum = StrToDateExt(
        fDocument.variable(gdrwPremiumdruckBestelldatum));
    // A stored date below 1 falls back to fToday.
    EdDruckdatum->setDate(lDatum >= 1 ? DateTimeToQDate(lDatum) : fToday());
    SetLanguage();
}

void TFrameDruck::SetLanguage()
{
    RbEinfachDruck->setText(ViewerText(T::vyn6Vl_DR_EinfacherDruck));
    RbDoppeldruck->setText(ViewerText(T::vyn6Vl_DR_Doppeldruck));
    BtnAllesMarkieren->setText(ViewerText(T::vyn6Vl_DR_markieren));
    BtnFavoritenMarkieren->setText(ViewerText(T::vyn6Vl_PROG_Favoriten));
    BtnMarkierungenEntfernen->setText(ViewerText(T::vyn6Vl_DR_entfernen));
    // The summary lines are built from language texts, so they are rebuilt with the buttons.
    SetZusammenfassung();
}

// Only double print has a second page, so only then is its left margin shown. The list is refilled
// because the sheets pair the pages differently.
void TFrameDruck::RbDruckTypClick()
{
    const bool d = Doppeldruck();
    EdDruckAbstandLinks2->setVisible(d);
    LabAbstandLinks2->setVisible(d);
    FillListe();
}

// Maps the control that changed to its settings key. A radio button writes only when checked, and
// an unknown sender writes nothing.
void TFrameDruck::EdDruckParameterChange(QObject* aSender)
{
    if (fLoading)
        return;
    if (aSender == RbEinfachDruck && RbEinfachDruck->isChecked())
        fIni.SetDruck_Layout(0);
    else if (aSender == RbDoppeldruck && RbDoppeldruck->isChecked())
        fIni.SetDruck_Layout(1);
    else if (aSender == EdDruckAbstandOben || aSender == EdTandrelAbstandOben)
        fIni.SetDruck_AbstandOben(static_cast<TNumEdit*>(aSender)->value());
    else if (aSender == EdDruckAbstandLinks1 || aSender == EdTandrelAbstandLinks)
        fIni.SetDruck_AbstandLinksSeite1(static_cast<TNumEdit*>(aSender)->value());
    else if (aSender == EdDruckAbstandLinks2)
        fIni.SetDruck_AbstandLinksSeite2(EdDruckAbstandLinks2->value());
    else if (aSender == EdDruckSkalierung)
        fIni.SetDruck_Skalierung(EdDruckSkalierung->value());
}

// The blocker stops clear and addItem from firing itemSelectionChanged for each row; the summary
// is then updated once.
void TFrameDruck::FillListe()
{
    fRows = FillPrintSheets(fDocument, Doppeldruck());
    const QSignalBlocker b(LbSeitenListe);
    LbSeitenListe->clear();
    for (const PrintSheetRow& r : fRows)
        LbSeitenListe->addItem(r.Text());
    // The items are laid out again so that the delegate's row height for the new print type takes
    // effect.
    LbSeitenListe->doItemsLayout();
    SetZusammenfassung();
    // The chapter button is shown only if the document has chapters.
    BtnDruckKapitelMarkieren->setVisible(PageDirectory(fDocument).hasChapters());
}

// Rows count as sheets and pages are sheets times 2 in double print. With 12 rows in double print,
// the total line shows 12 with the sheets word and 24 with the pages word.
void TFrameDruck::SetZusammenfassung()
{
    const int lRows = int(fRows.size());
    int lMarked = 0;
    for (int i = 0; i < LbSeitenListe->count(); ++i)
        if (LbSeitenListe->item(i)->isSelected())
            ++lMarked;
    const int f = Doppeldruck() ? 2 : 1;
    auto Line = [&](T aWord, int aSheets) {
        return ViewerText(aWord) + QStringLiteral(": ") + QString::number(aSheets) + QLatin1Char(' ')
               + ViewerText(T::vyn6Vl_DR_Blaetter) + QStringLiteral(" / ") + QString::number(aSheets * f)
               + QLatin1Char(' ') + ViewerText(T::vyn6Vl_DR_Seiten);
    };
    LabZusammenfassungGesamt->setText(Line(T::vyn6Vl_DR_Gesamt, lRows));
    LabZusammenfassungMarkiert->setText(Line(T::vyn6Vl_DR_Markiert, lMarked));
}

// Replaces the marks instead of adding to them. A row is marked if its first page id is in aIds,
// or in double print its second. Ids are compared as decimal strings.
void TFrameDruck::MarkByIds(const QStringList& aIds)
{
    const bool d = Doppeldruck();
    const QSignalBlocker b(LbSeitenListe);
    for (int i = 0; i < fRows.size(); ++i) {
        const bool lMark = aIds.contains(QString::number(fRows[i].ErsteId))
                           || (d && aIds.contains(QString::number(fRows[i].ZweiteId)));
        LbSeitenListe->item(i)->setSelected(lMark);
    }
    SetZusammenfassung();
}

void TFrameDruck::BtnAllesMarkierenClick()
{
    LbSeitenListe->selectAll();
    SetZusammenfassung();
}

void TFrameDruck::BtnMarkierungenEntfernenClick()
{
    LbSeitenListe->clearSelection();
    SetZusammenfassung();
}

void TFrameDruck::BtnFavoritenMarkierenClick()
{
    if (!fFavoriten)
        return;
    QStringList lIds;
    // Trimming and converting to a number gives the form QString::number produces, so " 0042 "
    // becomes "42" and matches page 42. Text that is not a number becomes "0".
    for (const QString& s : fFavoriten())
        lIds << QString::number(s.trimmed().toLongLong());
    MarkByIds(lIds);
}

// With crop marks, the chapters of the order parameters are shown first as a hint. If the chapter
// choice is cancelled, the marks stay as they are.
void TFrameDruck::BtnDruckKapitelMarkierenClick()
{
    if (Schnittmarken())
        InfoMessageBox(this, QStringLiteral("Wähle kapitel: ") + fIni.BestellparameterWolkrathKapitelStr());
    TStringList lChoices;
    lChoices.Assign(PageDirectory(fDocument).printChapters());
    TStringList lChosen;
    if (!SelectStrings(QStringLiteral("Kapitel auswählen"), lChoices, lChosen, true, QStringLiteral("OK"),
                       QStringLiteral("Abbrechen")))
        return;
    QStringList lIds;
    for (int lId : PageDirectory(fDocument).chapterPageIds(lChosen.ToQStringList()))
        lIds << QString::number(lId);
    MarkByIds(lIds);
}

// Reads every edit whatever the edition; ComputePrintMargins picks the fields that apply to the
// crop-mark setting and the edition.
PrintMargins TFrameDruck::Margins() const
{
    PrintMarginInput in;
    in.AbstandOben = EdDruckAbstandOben->value();
    in.AbstandLinks1 = EdDruckAbstandLinks1->value();
    in.AbstandLinks2 = EdDruckAbstandLinks2->value();
    in.Skalierung = EdDruckSkalierung->value();
    in.TandrelAbstandLinks = EdTandrelAbstandLinks->value();
    in.TandrelAbstandOben = EdTandrelAbstandOben->value();
    return ComputePrintMargins(Schnittmarken(), fEdition, in);
}

// When fPrinterDialog is set it replaces the system print dialog; either way false means
// cancelled.
bool TFrameDruck::RunPrinterDialog(QPrinter& aPrinter)
{
    if (fPrinterDialog)
        return fPrinterDialog(aPrinter);
    QPrintDialog lDialog(&aPrinter, this);
    return RunDialog(lDialog) == QDialog::Accepted;
}

QString TFrameDruck::ControlFileDialogTitle()
{
    return QStringLiteral(
        "Steuerdatei für die Druckerei speichern (Adressen, Bestellmenge und Kapitel des "
        "Premiumdrucks)");
}

// When fSaveFileDialog is set it replaces the file dialog. An empty result means no file was
// chosen.
QString TFrameDruck::RunSaveFileDialog(const QString& aProposed)
{
    if (fSaveFileDialog)
        return fSaveFileDialog(aProposed);
    QFileDialog lDialog(this);
    lDialog.setObjectName(QStringLiteral("SaveDialogSteuerdatei"));
    lDialog.setAcceptMode(QFileDialog::AcceptSave);
    // What the file is for: the print shop reads the order's addresses and
    // quantities from it.
    lDialog.setWindowTitle(ControlFileDialogTitle());
    lDialog.setNameFilter(QStringLiteral("Steuerdatei (*.csv)"));
    lDialog.selectFile(aProposed);
    if (RunDialog(lDialog) != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
        return QString();
    return lDialog.selectedFiles().first();
}

// Sheets are printed in list order, whatever order they were marked in.
void TFrameDruck::BtnDruckClick()
{
    fLastMessages.clear();
    QList<PrintSheetRow> lRows;
    for (int i = 0; i < fRows.size(); ++i)
        if (LbSeitenListe->item(i)->isSelected())
            lRows << fRows[i];
    QWidget* lWindow = window();
    PushHourGlass();
    lWindow->setEnabled(false);
    // The destructor runs on every way out, including the return after a cancelled printer dialog
    // and after an error. It enables the window again, hides the notice and restores the cursor.
    struct Restore {
        QWidget* Window;
        ~Restore()
        {
            HideInfoMessage();
            Window->setEnabled(true);
            PopScreenCursor();
        }
    } lRestore{lWindow};

    const bool lCrop = Schnittmarken();
    QPrinter lPrinter(QPrinter::HighResolution);
    // Crop-mark printing is always portrait; otherwise double print and landscape editions print
    // landscape.
    lPrinter.setPageOrientation(!lCrop && (Doppeldruck() || fEdition.Querformat) ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
    // The date is stored before the printer dialog, so it stays in the document even if printing
    // is cancelled, and DoCreate reads it back next time.
    fDocument.setVariable(gdrwPremiumdruckBestelldatum,
                                                      EdDruckdatum->date().toString(QStringLiteral("dd.MM.yyyy")));
    if (!RunPrinterDialog(lPrinter))
        return;
    lPrinter.setDocName(QStringLiteral("Vyn6Viewer"));
    // With crop marks the job carries the title from PrintJobTitle, and a control file may be
    // saved. A failed write is only recorded, and a cancelled file dialog skips the file but still
    // prints.
    if (lCrop) {
        const QString lTitle = PrintJobTitle(fDocument, fToday());
        lPrinter.setDocName(lTitle);
        // The dialog opens in the data folder, where the document lies.
        const QString lFile =
            RunSaveFileDialog(QDir(fIni.DataDir()).filePath(lTitle + QStringLiteral(".csv")));
        if (!lFile.isEmpty()) {
            try {
                WritePrintControlFile(fDocument, lFile);
            } catch (const Exception& e) {
                fLastMessages << e.Message();
            }
        }
    }
    // After the file dialog: the notice is not to lie over its file list.
    ShowInfoMessage(QStringLiteral("Es wird gedruckt"), QStringLiteral("Preislistendruck"));
    PrintJobOptions o;
    o.Schnittmarken = lCrop;
    o.PreiseAusblenden = ChkPreislistenseitenOhnePreiseDrucken->isChecked();
    o.Margins = Margins();
    try {
        // A page whose refresh failed is printed all the same (as the page
        // viewer shows it); the reasons stay in LastMessages.
        fLastMessages << PrintSheetRows(fDocument, lPrinter, lRows, o);
    } catch (const Exception& e) {
        fLastMessages << e.Message();
        HideInfoMessage();
        // The notice is hidden first so that it does not cover the message box.
        InfoMessageBox(this, e.Message(), QStringLiteral("Preislistendruck"));
    }
}

// Prints the whole sheet that holds the page, so in double print its partner page is printed too.
// The row is looked up in fRows from the last FillListe; a page not on any sheet prints nothing.
void TFrameDruck::PrintDesiSeite(const TVyn6DesiSeite& aPage)
{
    const int lId = aPage.ContainerId();
    const PrintSheetRow* lRow = nullptr;
    for (const PrintSheetRow& r : fRows)
        if (r.ErsteId == lId || r.ZweiteId == lId) {
            lRow = &r;
            break;
        }
    if (lRow == nullptr)
        return;
    QPrinter lPrinter(QPrinter::HighResolution);
    // Unlike BtnDruckClick, crop marks do not affect the orientation here, and only the margins
    // are set in the options.
    lPrinter.setPageOrientation(Doppeldruck() || fEdition.Querformat ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    if (!RunPrinterDialog(lPrinter))
        return;
    PrintJobOptions o;
    o.Margins = Margins();
    try {
        // The messages replace those of the last print instead of being added.
        fLastMessages = PrintSheetRows(fDocument, lPrinter, {*lRow}, o);
    } catch (const Exception& e) {
        fLastMessages = {e.Message()};
        InfoMessageBox(this, e.Message(), QStringLiteral("Preislistendruck"));
    }
}
