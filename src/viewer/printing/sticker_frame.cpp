/*
 * Prints the document's sticker pages onto sticker sheets. StickerPositions reads the usable
 * positions from the document settings. PlanStickers gives each selected page, in list order, a
 * sheet and a position from the user's start number on. BtnDruckClick then walks that plan: it
 * starts a new printer page whenever the plan's sheet number grows and renders each page shifted
 * by its position plus the margin edits. fIds runs parallel to the list rows; FillListe rebuilds
 * both at construction and again whenever the document is replaced.
 */
#include "viewer/printing/sticker_frame.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/controls/wait_message.h"
#include "base/exceptions.h"
#include "document/app/page_directory.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "platform/screen_cursor.h"
#include "settings/viewer_texts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using T = TkvLanguageItems_Vyn6Viewer;
// Number of position slots that StickerPositions asks the settings for, n running from 1 to this
// value.
constexpr int kAufkleberCount = 10;
} // namespace

QList<QPointF> StickerPositions(const PriceListDocument& aDocument)
{
    const Tvyn6EvynVorgaben& v = aDocument.settings();
    QList<QPointF> lPositions;
    // A slot counts only when both its left and its top value are above 0, and later slots move up
    // in the result. Position numbers in PlanStickers and BtnDruckClick therefore index this
    // filtered list, not n.
    for (int n = 1; n <= kAufkleberCount; ++n)
        if (v.AufkleberPosLinks(n) > 0 && v.AufkleberPosOben(n) > 0)
            lPositions << QPointF(v.AufkleberPosLinks(n), v.AufkleberPosOben(n));
    return lPositions;
}

QList<StickerPlace> PlanStickers(int aPositionCount, int aStartNummer, int aCount)
{
    QList<StickerPlace> lPlaces;
    // With no positions nothing can be placed, so the plan is empty even for a positive count, and
    // the print loop then renders nothing.
    if (aPositionCount < 1)
        return lPlaces;
    int lSheet = 0;
    int k = std::max(1, aStartNummer);
    // Example with 3 positions, start 3 and count 3: the places are (0,3), (1,1), (1,2). With
    // start 5, the first pass already finds 3 < 5, so the first sticker lands at (1,1). A count of
    // 0 or below gives an empty plan.
    for (int i = 0; i < aCount; ++i) {
        if (aPositionCount < k) {
            ++lSheet;
            k = 1;
        }
        lPlaces << StickerPlace{lSheet, k};
        ++k;
    }
    return lPlaces;
}

TFrameDruckAufkleber::TFrameDruckAufkleber(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent)
    : QWidget(aParent), fDocument(aDocument)
{
    // The ini is accepted but not read here.
    Q_UNUSED(aIni);
    setObjectName(QStringLiteral("FrameDruckAufkleber"));
    auto* lMain = new QHBoxLayout(this);
    LbSeitenListe = new QListWidget(this);
    LbSeitenListe->setObjectName(QStringLiteral("pageList"));
    LbSeitenListe->setSelectionMode(QAbstractItemView::MultiSelection);
    lMain->addWidget(LbSeitenListe, 1);
    auto* lRight = new QVBoxLayout;
    lMain->addLayout(lRight);
    auto* lForm = new QFormLayout;
    auto NewEdit = [&](int aDecimals, double aValue) {
        auto* e = new TNumEdit(this);
        e->SetDecimals(aDecimals);
        // Only an integer edit preset to 1, which here is the start-number edit, gets 1 as its
        // second bound in place of -999. The scale edit is also integer but starts at 100, so it
        // keeps -999.
        e->SetMinMaxValue(999, aDecimals == 0 && aValue == 1 ? 1 : -999);
        e->SetValue(aValue);
        return e;
    };
    EdDruckAbstandOben = NewEdit(2, 0);
    EdDruckAbstandLinks = NewEdit(2, 0);
    EdDruckSkalierung = NewEdit(0, 100);
    EdAufklebernummer = NewEdit(0, 1);
    EdAufklebernummer->setObjectName(QStringLiteral("firstStickerEdit"));
    lForm->addRow(QStringLiteral("Abstand oben (cm)"), EdDruckAbstandOben);
    lForm->addRow(QStringLiteral("Abstand links (cm)"), EdDruckAbstandLinks);
    lForm->addRow(QStringLiteral("Skalierung (%)"), EdDruckSkalierung);
    lForm->addRow(QStringLiteral("Druck beginnt bei Aufkleber Nr. "), EdAufklebernummer);
    lRight->addLayout(lForm);
    BtnAllesMarkieren = new QPushButton(ViewerText(T::vyn6Vl_DR_markieren), this);
    BtnMarkierungenEntfernen = new QPushButton(ViewerText(T::vyn6Vl_DR_entfernen), this);
    BtnDruck = new QPushButton(QStringLiteral("Drucken"), this);
    LabZusammenfassungGesamt = new QLabel(this);
    LabZusammenfassungMarkiert = new QLabel(this);
    LabZusammenfassungMarkiert->setObjectName(QStringLiteral("markedPagesSummaryLabel"));
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAllesMarkieren, BtnMarkierungenEntfernen,
                                                      LabZusammenfassungGesamt, LabZusammenfassungMarkiert, BtnDruck})
        lRight->addWidget(w);
    lRight->addStretch();
    connect(BtnAllesMarkieren, &QPushButton::clicked, this, [this]() { LbSeitenListe->selectAll(); });
    connect(BtnMarkierungenEntfernen, &QPushButton::clicked, this, [this]() { LbSeitenListe->clearSelection(); });
    connect(BtnDruck, &QPushButton::clicked, this, &TFrameDruckAufkleber::BtnDruckClick);
    connect(LbSeitenListe, &QListWidget::itemSelectionChanged, this, &TFrameDruckAufkleber::SetZusammenfassung);
    DoCreate();
    // A replaced document swaps its pages, so the list and fIds are rebuilt rather than kept
    // pointing at old ids.
    connect(&fDocument, &PriceListDocument::documentReplaced, this, &TFrameDruckAufkleber::DoCreate);
}

void TFrameDruckAufkleber::DoCreate()
{
    FillListe();
}

void TFrameDruckAufkleber::FillListe()
{
    // Clearing and refilling would fire itemSelectionChanged once per change. With signals
    // blocked, the summary is refreshed once at the end instead.
    const QSignalBlocker b(LbSeitenListe);
    LbSeitenListe->clear();
    fIds.clear();
    for (const PageFacts& p : PageDirectory(fDocument).pages()) {
        // Only found pages of the sticker kind are listed; every other page is skipped.
        if (!p.Found || p.RechtsLinks != vyn6DesigAufkleber)
            continue;
        // Index i of fIds is the page id of row i; BtnDruckClick maps selected rows back to pages
        // through this.
        fIds << p.Id;
        // The row's text: id, number and name; number and name are shown.
        auto* lItem = new QListWidgetItem(p.Nummer + QLatin1Char('\t') + p.Name);
        lItem->setData(Qt::UserRole, QString::number(p.Id) + QLatin1Char('\t') + p.Nummer
                                         + QLatin1Char('\t') + p.Name);
        LbSeitenListe->addItem(lItem);
    }
    SetZusammenfassung();
}

void TFrameDruckAufkleber::SetZusammenfassung()
{
    int lMarked = 0;
    for (int i = 0; i < LbSeitenListe->count(); ++i)
        if (LbSeitenListe->item(i)->isSelected())
            ++lMarked;
    LabZusammenfassungGesamt->setText(ViewerText(T::vyn6Vl_DR_Gesamt) + QStringLiteral(": ")
                                      + QString::number(LbSeitenListe->count()) + QStringLiteral(" Aufkleber"));
    LabZusammenfassungMarkiert->setText(ViewerText(T::vyn6Vl_DR_Markiert) + QStringLiteral(": ")
                                        + QString::number(lMarked) + QStringLiteral(" Aufkleber"));
}

void TFrameDruckAufkleber::BtnDruckClick()
{
    // Messages belong to one print run only; they are cleared even if the dialog is cancelled.
    fLastMessages.clear();
    const QList<QPointF> lPositions = StickerPositions(fDocument);
    QList<int> lIds;
    // Selected ids are taken in list order, which is the order the plan fills positions.
    for (int i = 0; i < LbSeitenListe->count(); ++i)
        if (LbSeitenListe->item(i)->isSelected())
            lIds << fIds[i];
    const QList<StickerPlace> lPlan = PlanStickers(int(lPositions.size()), EdAufklebernummer->intvalue(),
                                                   int(lIds.size()));
    // Window disabled and hourglass shown for the whole run. The Restore destructor undoes both on
    // every return, including the cancel and start-failure paths and an exception.
    QWidget* lWindow = window();
    PushHourGlass();
    lWindow->setEnabled(false);
    struct Restore {
        QWidget* Window;
        ~Restore()
        {
            Window->setEnabled(true);
            HideInfoMessage();
            PopScreenCursor();
        }
    } lRestore{lWindow};
    QPrinter lPrinter(QPrinter::HighResolution);
    lPrinter.setPageOrientation(QPageLayout::Portrait);
    bool lOk = false;
    // An injected dialog callback replaces QPrintDialog, so the run can proceed without user
    // interaction.
    if (fPrinterDialog) {
        lOk = fPrinterDialog(lPrinter);
    } else {
        QPrintDialog lDialog(&lPrinter, this);
        lOk = RunDialog(lDialog) == QDialog::Accepted;
    }
    if (!lOk)
        return;
    ShowInfoMessage(QStringLiteral("Es wird gedruckt"), QStringLiteral("Preislistendruck"));
    QPainter lPainter;
    // If the printer cannot be started, the message is recorded in fLastMessages and shown in a
    // box; nothing is printed.
    if (!lPainter.begin(&lPrinter)) {
        fLastMessages << QStringLiteral("Der Druck konnte nicht gestartet werden.");
        HideInfoMessage();
        InfoMessageBox(this, fLastMessages.last(), QStringLiteral("Preislistendruck"));
        return;
    }
    PageRenderOptions o;
    o.PriceKind = fDocument.priceKind();
    o.SprachNr = fDocument.languageNumber();
    o.Bildschirm = false;
    o.ClipRegion = true;
    // The edit holds percent; 100 becomes a factor of 1.0.
    o.Scale = EdDruckSkalierung->value() / 100;
    int lSheet = 0;
    for (int i = 0; i < lPlan.size(); ++i) {
        // Plan sheets only grow, so this adds the missing pages. A plan whose first place is on
        // sheet 1 leaves the first printer page empty.
        while (lSheet < lPlan[i].Sheet) {
            lPrinter.newPage();
            ++lSheet;
        }
        // A page that is gone is skipped, but its planned place stays used, so the stickers after
        // it keep their positions.
        TVyn6DesiSeite* lPage = fDocument.page(lIds[i]);
        if (lPage == nullptr)
            continue;
        ShowInfoMessage(lPage->ContainerName(), QString(), true);
        // Positions are numbered from 1; the list is indexed from 0.
        const QPointF lPos = lPositions[lPlan[i].Position - 1];
        // The offset is minus margin plus position, in cm. With a left margin of 0.5 and a
        // position x of 2, OffsetX becomes -2.5.
        o.OffsetX = -(EdDruckAbstandLinks->value() + lPos.x());
        o.OffsetY = -(EdDruckAbstandOben->value() + lPos.y());
        fLastMessages << PageRenderer(fDocument).render(lPainter, *lPage, o).Messages;
    }
    lPainter.end();
    // The same item can fail on several pages, so repeated messages are kept once.
    fLastMessages.removeDuplicates();
}
