/*
 * Builds and drives the price list page viewer: a button bar above a splitter holding the page
 * host with its design board and the register panel with tabs, filter, search field and register
 * list. Tab, filter and search changes go through FillRegister, which gets the rows from
 * CollectRegisterEntries. Choosing a row runs LbRegisterClick and ShowSeite, which refresh the
 * page, put it on the board, record it in FHistory and redo the scroll layout and shift. The
 * register signals do nothing until DoCreate sets FCreated. FSelecting marks selection changes
 * made by code, so those show no page.
 */
#include "viewer/page_viewer.h"

#include "base/exceptions.h"
#include "base/texts/language_types.h"
#include "document/app/page_directory.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "document/records/registers.h"
#include "layout_engine/design_board/design_board.h"
#include "viewer/page_sheet_host.h"
#include "settings/viewer_ini.h"
#include "settings/viewer_texts.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSplitter>
#include <QWheelEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using T = TkvLanguageItems_Vyn6Viewer;

// A button with a glyph, as the header's buttons have (the style's bitmap
// icons cost more to load than the whole bar).
QToolButton* NavButton(QWidget* aParent, const char* aName, const QString& aHint,
                       const QString& aText)
{
    // The fixed 32x32 size is what FrameResize adds up when it places the buttons side by side.
    auto* b = new QToolButton(aParent);
    b->setObjectName(QString::fromLatin1(aName));
    b->setAutoRaise(true);
    b->setFixedSize(32, 32);
    b->setToolTip(aHint);
    b->setText(aText);
    return b;
}

} // namespace

void SetPrintButtonWord(QToolButton* aButton)
{
    const QString lWord = ViewerText(TkvLanguageItems_Vyn6Viewer::vyn6Vl_HF_Druck);
    aButton->setText(lWord);
    // Example: a word 50 pixels wide gives a 62x32 button, and a 30-pixel word still gets the
    // minimum 48.
    const int lRoom = aButton->fontMetrics().horizontalAdvance(lWord) + 12;
    aButton->setFixedSize(std::max(48, lRoom), 32);
}

TFramePreislistenseiten::TFramePreislistenseiten(TVyn6ViewerIni& aIni, PriceListDocument& aDocument,
                                                 QWidget* aParent)
    : QWidget(aParent), FIni(aIni), FDocument(aDocument), FFavourites(aIni)
{
    // Kept in step afterwards by priceKindChanged and DocumentReplaced, and passed to the renderer
    // and showLayers.
    fPriceKind = FDocument.priceKind();
    setObjectName(QStringLiteral("FramePreislistenseiten"));
    setAutoFillBackground(true);
    FRegisterModel = new RegisterListModel(this);
    FRegisterDelegate = new RegisterItemDelegate(*FRegisterModel, this);

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);

    // The button bar: placed by FrameResize.
    PanelButtonleiste = new QFrame(this);
    PanelButtonleiste->setObjectName(QStringLiteral("PanelButtonleiste"));
    PanelButtonleiste->setFixedHeight(39);
    // A resize of the bar runs FrameResize through eventFilter, so the buttons are placed again.
    PanelButtonleiste->installEventFilter(this);
    lLayout->addWidget(PanelButtonleiste);
    SbZurueck = NavButton(PanelButtonleiste, "SbZurueck", QStringLiteral("Zurückblättern"),
                          QStringLiteral("\u25C0"));
    SbVor = NavButton(PanelButtonleiste, "SbVor", QStringLiteral("Vorblättern"),
                      QStringLiteral("\u25B6"));
    SbVerlauf = NavButton(PanelButtonleiste, "SbVerlauf", QStringLiteral("Verlauf"),
                          QStringLiteral("\u2630"));
    SbKleiner = NavButton(PanelButtonleiste, "SbKleiner", QStringLiteral("verkleinern"),
                          QStringLiteral("\u2212"));
    SbEinsZuEins = NavButton(PanelButtonleiste, "SbEinsZuEins", QStringLiteral("original Größe"),
                             QStringLiteral("1:1"));
    SbGroesser = NavButton(PanelButtonleiste, "SbGroesser", QStringLiteral("vergrößern"),
                           QStringLiteral("+"));
    SbObenUnten = NavButton(PanelButtonleiste, "SbObenUnten",
                            QStringLiteral("Oben oder unten anzeigen"), QString());
    ShowSchiebenGlyph();
    SbFavoritenZufuegen = NavButton(PanelButtonleiste, "SbFavoritenZufuegen",
                                    QStringLiteral("Favorit zufügen"), QStringLiteral("\u2605+"));
    SbFavoritenEntfernen =
        NavButton(PanelButtonleiste, "SbFavoritenEntfernen", QStringLiteral("Favorit entfernen"),
                  QStringLiteral("\u2605\u2212"));
    SbDruck = NavButton(PanelButtonleiste, "SbDruck", QStringLiteral("Drucken"), QString());
    // Sets the button's width to fit the print word; SetLanguage repeats this for each language.
    SetPrintButtonWord(SbDruck);
    SbTechnischeZeichnung =
        NavButton(PanelButtonleiste, "SbTechnischeZeichnung",
                  QStringLiteral("technische Zeichnung"), QStringLiteral("Bild"));
    SbTechnischeZeichnung->setFixedSize(40, 32);
    // Enabled by PutOnBoard only for a page with a drawing id above 0.
    SbTechnischeZeichnung->setEnabled(false);
    connect(SbZurueck, &QToolButton::clicked, this, [this] { SbZurueckClick(); });
    connect(SbVor, &QToolButton::clicked, this, [this] { SbVorClick(); });
    connect(SbVerlauf, &QToolButton::clicked, this, [this] { SbVerlaufClick(); });
    connect(SbKleiner, &QToolButton::clicked, this, [this] { SbKleinerClick(); });
    connect(SbEinsZuEins, &QToolButton::clicked, this, [this] { SbEinsZuEinsClick(); });
    connect(SbGroesser, &QToolButton::clicked, this, [this] { SbGroesserClick(); });
    connect(SbObenUnten, &QToolButton::clicked, this, [this] { SbObenUntenClick(); });
    connect(SbFavoritenZufuegen, &QToolButton::clicked, this,
            [this] { SbFavoritenZufuegenClick(); });
    connect(SbFavoritenEntfernen, &QToolButton::clicked, this,
            [this] { SbFavoritenEntfernenClick(); });
    connect(SbDruck, &QToolButton::clicked, this, [this] { SbDruckClick(); });
    connect(SbTechnischeZeichnung, &QToolButton::clicked, this,
            [this] { SbTechnischeZeichnungClick(); });

    // Speed switches and variant buttons.
    for (int n = 1; n <= SpeedSchalterCount; ++n) {
        auto* b = new QToolButton(PanelButtonleiste);
        b->setObjectName(QStringLiteral("SbSpeedSchalter%1").arg(n));
        b->setAutoRaise(true);
        b->setGeometry(0, 2, 30, 30);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, n] { SbSpeedSchalterClick(n); });
        SbSpeedSchalter[n - 1] = b;
    }
    for (int n = 1; n <= 3; ++n) {
        auto* b = new QToolButton(PanelButtonleiste);
        b->setObjectName(QStringLiteral("SbVariantenButton%1").arg(n));
        b->setAutoRaise(true);
        b->setCheckable(true);
        // Auto-exclusive buttons in the same parent uncheck each other, so at most one variant
        // shows as checked.
        b->setAutoExclusive(true);
        b->setGeometry(0, 1, 60, 32);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, n] { SbVariantenButtonClick(n); });
        SbVariantenButtons[n - 1] = b;
    }

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(6);
    Splitter->setChildrenCollapsible(false);
    lLayout->addWidget(Splitter, 1);

    PanelDesignboard = new PageSheetHost(Splitter);
    PanelDesignboard->setObjectName(QStringLiteral("PanelDesignboard"));
    // The board in preview mode.
    fZORDesignBoard = new TZORDesignBoard(PanelDesignboard);
    fZORDesignBoard->setObjectName(QStringLiteral("ZORDesignBoard"));
    // Preview first: the settings after it then mark the image for redrawing
    // instead of drawing it each time.
    fZORDesignBoard->SetShowScroller(false);
    fZORDesignBoard->SetIsPreview(true);
    fZORDesignBoard->SetShowRuler(false);
    fZORDesignBoard->SetShowHelplines(false);
    fZORDesignBoard->SetActionEnabled(true);
    // A zoom done by the board itself changes the page's pixel size, so the host places the sheet
    // and bars again.
    fZORDesignBoard->OnDesignBoardZoomed = [this](TZORDesignBoard*) {
        PanelDesignboard->Relayout();
    };
    PanelDesignboard->SetBoard(fZORDesignBoard);
    // The wheel over the page: Ctrl zooms about the mouse, else it scrolls.
    fZORDesignBoard->installEventFilter(this);

    PanelRegister = new QWidget(Splitter);
    PanelRegister->setObjectName(QStringLiteral("PanelRegister"));
    auto* lRegister = new QVBoxLayout(PanelRegister);
    lRegister->setContentsMargins(0, 0, 0, 0);
    lRegister->setSpacing(2);
    PanelUmschaltungBildschirmoptimiert = new QWidget(PanelRegister);
    auto* lTabs = new QVBoxLayout(PanelUmschaltungBildschirmoptimiert);
    lTabs->setContentsMargins(0, 0, 0, 0);
    TabControlBildschirmoptimiert = new QTabBar(PanelUmschaltungBildschirmoptimiert);
    TabControlBildschirmoptimiert->setObjectName(QStringLiteral("TabControlBildschirmoptimiert"));
    TabControlBildschirmoptimiert->setExpanding(true);
    TabControlBildschirmoptimiert->setUsesScrollButtons(false);
    // Captions are never cut: the register panel is as wide as they need.
    TabControlBildschirmoptimiert->setElideMode(Qt::ElideNone);
    // FillRegister casts the tab index to RegisterTab, so the order of these tabs must match that
    // enum. SetLanguage replaces the captions.
    for (const char* lCaption : {"Bildschirmoptimiert", "Original Seiten", "Gesamtansicht"}) {
        const int lTab = TabControlBildschirmoptimiert->addTab(QString::fromUtf8(lCaption));
        TabControlBildschirmoptimiert->setTabToolTip(lTab, QString::fromUtf8(lCaption));
    }
    lTabs->addWidget(TabControlBildschirmoptimiert);
    lRegister->addWidget(PanelUmschaltungBildschirmoptimiert);
    CbFilter = new QComboBox(PanelRegister);
    CbFilter->setObjectName(QStringLiteral("CbFilter"));
    CbFilter->setMaxVisibleItems(100);
    // Placeholders only: FillCbFilter rebuilds the list as 0 all, 1 favourites, then the main
    // registers. UpdateButtons and SbFavoritenEntfernenClick rely on index 1 being favourites.
    CbFilter->addItems({QStringLiteral("Alle Gläser"), QStringLiteral("Favoriten")});
    lRegister->addWidget(CbFilter);
    EdSuchbegriff = new QLineEdit(PanelRegister);
    EdSuchbegriff->setObjectName(QStringLiteral("EdSuchbegriff"));
    EdSuchbegriff->setClearButtonEnabled(true);
    lRegister->addWidget(EdSuchbegriff);
    LbRegister = new QListView(PanelRegister);
    LbRegister->setObjectName(QStringLiteral("LbRegister"));
    LbRegister->setFrameShape(QFrame::NoFrame);
    LbRegister->setModel(FRegisterModel);
    LbRegister->setItemDelegate(FRegisterDelegate);
    LbRegister->setSelectionMode(QAbstractItemView::SingleSelection);
    LbRegister->setUniformItemSizes(false);
    LbRegister->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lRegister->addWidget(LbRegister, 1);
    Splitter->addWidget(PanelDesignboard);
    Splitter->addWidget(PanelRegister);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    // The stretch factors give any extra width to the page side and keep the register panel at its
    // width.
    Splitter->setSizes({800, 183});

    connect(TabControlBildschirmoptimiert, &QTabBar::currentChanged, this, [this](int) {
        // Before DoCreate the model is empty and the document's data is not yet read, so tab
        // changes do nothing.
        if (FCreated)
            TabControlBildschirmoptimiertChange();
    });
    connect(CbFilter, &QComboBox::currentIndexChanged, this, [this](int) {
        // FillCbFilter's clear, addItems and setCurrentIndex each emit this signal; FFillingFilter
        // keeps them from refilling the list part way through.
        if (FCreated && !FFillingFilter)
            CbFilterChange();
    });
    connect(EdSuchbegriff, &QLineEdit::textChanged, this, [this](const QString&) {
        if (FCreated)
            CbFilterChange();
    });
    // A row chosen by mouse or keyboard shows its page; a click on the row
    // already chosen shows it again (it may have been left by going back).
    connect(LbRegister->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& aSelected, const QItemSelection&) {
                if (FSelecting || aSelected.isEmpty())
                    return;
                FShownByRowChange = true;
                LbRegisterClick();
            });
    connect(LbRegister, &QListView::clicked, this, [this](const QModelIndex&) {
        // clicked follows the press that already changed the selection. The flag stops a second
        // ShowSeite for that click and is reset for the next one.
        if (!FShownByRowChange)
            LbRegisterClick();
        FShownByRowChange = false;
    });

    PopupMenuVerlauf = new QMenu(this);
    PopupMenuVerlauf->setObjectName(QStringLiteral("PopupMenuVerlauf"));
    for (int k = 0; k < PageHistory::MenuItemCount; ++k) {
        QAction* a = PopupMenuVerlauf->addAction(
            QStringLiteral("MiVerlauf%1").arg(k + 1, 2, 10, QLatin1Char('0')));
        a->setObjectName(a->text());
        a->setVisible(false);
        // k counts from 0, matching the order of PageHistory::MenuPages, most recent first.
        connect(a, &QAction::triggered, this, [this, k] { MiVerlaufClick(k); });
        fVerlaufItemArray[k] = a;
    }

    connect(&FDocument, &PriceListDocument::documentReplaced, this, [this] { DocumentReplaced(); });
    // Another price kind: the page shown anew under it.
    connect(&FDocument, &PriceListDocument::priceKindChanged, this, [this](Tvyn6DesiPreis aKind) {
        fPriceKind = aKind;
        ShowSeite();
    });

    // Keys of the page viewer, while it is shown.
    const auto lKey = [this](const QKeySequence& aKey, const char* aName, auto aSlot) {
        auto* k = new QShortcut(aKey, this);
        k->setObjectName(QString::fromLatin1(aName));
        k->setContext(Qt::WindowShortcut);
        connect(k, &QShortcut::activated, this, aSlot);
        return k;
    };
    lKey(QKeySequence(Qt::Key_PageDown), "KeyNextPage",
         [this] { TurnToEntry(SelectedRegisterIndex() + 1); });
    lKey(QKeySequence(Qt::Key_PageUp), "KeyPreviousPage",
         [this] { TurnToEntry(std::max(0, SelectedRegisterIndex() - 1)); });
    lKey(QKeySequence(Qt::Key_Home), "KeyFirstPage", [this] { TurnToEntry(0); });
    lKey(QKeySequence(Qt::Key_End), "KeyLastPage",
         [this] { TurnToEntry(FRegisterModel->rowCount() - 1); });
    lKey(QKeySequence(QKeySequence::ZoomIn), "KeyZoomIn", [this] { SbGroesserClick(); });
    // Ctrl and the key "=" beside the plus of keyboards without a plus key.
    lKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), "KeyZoomInEqual", [this] { SbGroesserClick(); });
    lKey(QKeySequence(QKeySequence::ZoomOut), "KeyZoomOut", [this] { SbKleinerClick(); });
    lKey(QKeySequence(Qt::CTRL | Qt::Key_0), "KeyOriginalSize", [this] { SbEinsZuEinsClick(); });
}

QWidget* TFramePreislistenseiten::PageWidget() const
{
    return fZORDesignBoard;
}

TFramePreislistenseiten::~TFramePreislistenseiten()
{
    // The board must not paint a page that goes with the frame.
    fZORDesignBoard->SetZorContainer(nullptr);
}

// --- life cycle ------------------------------------------------------------------

void TFramePreislistenseiten::DoCreate()
{
    // The empty page, 21 by 29.7 in the board's centimetre units, gives the board a size when
    // there is no page. ActiveSeitenId and PutOnBoard treat it as "no page".
    LeerContainer = std::make_unique<TVyn6DesiSeite>();
    LeerContainer->SetDrawDrawWidth(21);
    LeerContainer->SetDrawDrawHeight(29.7);
    FHistory.Clear();
    FRegisterAktiveFarbgruppe = 1;
    // -1 means no print or screen page is remembered for TabControlBildschirmoptimiertChange.
    fLastPrintSeitenId = -1;
    fLastBildschirmSeitenId = -1;
    FActiveSprachNr = FDocument.languageNumber();
    {
        // Emptying the model under FSelecting keeps the resulting selection change from showing a
        // page.
        const QScopedValueRollback lSelecting(FSelecting, true);
        FRegisterModel->SetSprachNr(FActiveSprachNr);
        FRegisterModel->SetEntries({});
    }

    // The tab panel only with screen-optimised pages.
    const QSignalBlocker lBlockTabs(TabControlBildschirmoptimiert);
    // DoCreate also runs again from DocumentReplaced while FCreated is true, so only the signal
    // blocker stops this tab change from reaching TabControlBildschirmoptimiertChange.
    TabControlBildschirmoptimiert->setCurrentIndex(int(RegisterTab::Gesamtansicht));
    PanelUmschaltungBildschirmoptimiert->setVisible(PageDirectory(FDocument).hasScreenPages());
    // Must follow the visibility change, because it reads the tab panel's visibility.
    UpdateRegisterMinimumWidth();
    // Filter list, favourites, the first entry.
    FillCbFilter();
    // Loaded before CbFilterChange, because the favourites filter lists FavoritenRegister, which
    // is read from FFavourites.
    LoadFavoriten();
    FCreated = true;
    // Fills the list for the stored filter, selects row 0 and shows its page.
    CbFilterChange();
    // The zoom of the last run.
    SetScale(FIni.GetVorgabe_Scale());
    UpdateButtons();
}

void TFramePreislistenseiten::DoDestroy()
{
    // Held through the teardown, so emptying the list shows no page; the rollback restores it on
    // the early return as well.
    const QScopedValueRollback lSelecting(FSelecting, true);
    if (!FCreated)
        return;
    // FillCbFilter reads this index back on the next DoCreate and clamps it.
    FIni.SetPreislistenseiten_FilterIndex(CbFilter->currentIndex());
    // The favourites are saved at every change already; saved once more
    // here, the pages the document no longer has leave the settings.
    FFavourites.Save();
    FRegisterModel->SetEntries({});
    FHistory.Clear();
    // Empties the board, hides the sheet and updates the buttons before the empty page is freed.
    PutOnBoard(nullptr);
    LeerContainer.reset();
    FCreated = false;
}

void TFramePreislistenseiten::DocumentReplaced()
{
    const QScopedValueRollback lSelecting(FSelecting, true);
    fPriceKind = FDocument.priceKind();
    // Every page and register of the old document is gone.
    FRegisterModel->SetEntries({});
    FHistory.Clear();
    fZORDesignBoard->SetZorContainer(LeerContainer.get());
    // When not created, the next DoCreate builds everything for the new document anyway.
    if (FCreated)
        DoCreate();
}

void TFramePreislistenseiten::SetLanguage()
{
    SbDruck->setToolTip(ViewerText(T::vyn6Vl_PS_Drucken));
    SetPrintButtonWord(SbDruck);
    SbEinsZuEins->setToolTip(ViewerText(T::vyn6Vl_PS_OriginalGroesse));
    SbFavoritenEntfernen->setToolTip(ViewerText(T::vyn6Vl_PS_Favoritentfernen));
    SbFavoritenZufuegen->setToolTip(ViewerText(T::vyn6Vl_PS_Favoritzufuegen));
    SbGroesser->setToolTip(ViewerText(T::vyn6Vl_PS_vergroessern));
    SbKleiner->setToolTip(ViewerText(T::vyn6Vl_PS_verkleinern));
    SbObenUnten->setToolTip(ViewerText(T::vyn6Vl_PS_ObenUntenanzeigen));
    SbVerlauf->setToolTip(ViewerText(T::vyn6Vl_PS_Verlauf));
    SbVor->setToolTip(ViewerText(T::vyn6Vl_PS_Vorblaettern));
    SbZurueck->setToolTip(ViewerText(T::vyn6Vl_PS_Zurueckblaettern));
    SbTechnischeZeichnung->setToolTip(ViewerText(T::vyn6Vl_PS_TechnischeZeichnung));
    // The print button's word may need another width: the bar is placed anew.
    FrameResize();
    QString lTab0 = ViewerText(T::vyn6Vl_PS_TsPreiseEUR);
    // For the two edition flags tested here, the first tab names CHF prices: French words when the
    // active language is kvLtFr, German otherwise.
    if (const DocumentEdition e = FDocument.edition(); e.Sorbel || e.WolkrathCh)
        lTab0 = GlobalActiveLanguage == kvLtFr ? QStringLiteral("Prix CHF")
                                               : QStringLiteral("Preise CHF");
    const QString lTabs[] = {lTab0, ViewerText(T::vyn6Vl_PS_TsProduktinformation),
                             ViewerText(T::vyn6Vl_PS_TsGesamtansicht)};
    for (int i = 0; i < 3; ++i) {
        TabControlBildschirmoptimiert->setTabText(i, lTabs[i]);
        TabControlBildschirmoptimiert->setTabToolTip(i, lTabs[i]);
    }
    // New captions can need a different width for the register panel.
    UpdateRegisterMinimumWidth();
    if (FCreated) {
        // FillCbFilter resets the index from the settings, so the user's current choice is read
        // first and restored below with signals blocked, which keeps the register list from being
        // refilled.
        const int lIndex = CbFilter->currentIndex();
        FillCbFilter();
        const QSignalBlocker lBlock(CbFilter);
        if (lIndex >= 0 && lIndex < CbFilter->count())
            CbFilter->setCurrentIndex(lIndex);
    }
}

// --- filter and register list ----------------------------------------------------------

void TFramePreislistenseiten::FillCbFilter()
{
    FFillingFilter = true;
    CbFilter->clear();
    CbFilter->addItem(ViewerText(T::vyn6Vl_PROG_AlleGlaeser));
    CbFilter->addItem(ViewerText(T::vyn6Vl_PROG_Favoriten));
    // The main register names start at index 2 and depend on the active variant.
    CbFilter->addItems(PageDirectory(FDocument).mainRegisterNames(FActiveEvynVariante));
    // Example: a stored index 5 with four entries selects 3. There are always at least two
    // entries, so the upper bound is never below 0.
    CbFilter->setCurrentIndex(
        std::clamp(FIni.GetPreislistenseiten_FilterIndex(), 0, CbFilter->count() - 1));
    FFillingFilter = false;
}

QList<TVyn6EvynUnterregister*> TFramePreislistenseiten::FavoritenRegister() const
{
    QList<TVyn6EvynUnterregister*> lRegister;
    const PageDirectory lDirectory(FDocument);
    // Favourites with no register are skipped; the rest keep the order in which they were added.
    for (int lId : FFavourites.Pages())
        if (TVyn6EvynUnterregister* r = lDirectory.registerOfPage(lId))
            lRegister.append(r);
    return lRegister;
}

void TFramePreislistenseiten::FillRegister()
{
    // The model reset and the reselection below are made by code and must not show a page.
    const QScopedValueRollback lSelecting(FSelecting, true);
    RegisterSelection lSelection;
    lSelection.FilterIndex = CbFilter->currentIndex();
    lSelection.FilterText = CbFilter->currentText();
    lSelection.Suchbegriff = EdSuchbegriff->text();
    // With the tab panel hidden the whole view is used. The clamp keeps the cast inside the three
    // RegisterTab values.
    lSelection.Tab =
        PanelUmschaltungBildschirmoptimiert->isVisibleTo(this)
            ? RegisterTab(std::clamp(TabControlBildschirmoptimiert->currentIndex(), 0, 2))
            : RegisterTab::Gesamtansicht;
    lSelection.EvynVariante = FActiveEvynVariante;
    lSelection.SprachNr = FActiveSprachNr;
    const RegisterEntries lEntries =
        CollectRegisterEntries(FDocument.registers(), lSelection, FavoritenRegister());
    // A colour group of 0 keeps the previous one, so the colours only change when the entries name
    // a group.
    if (lEntries.Farbgruppe > 0)
        FRegisterAktiveFarbgruppe = lEntries.Farbgruppe;
    // Read before SetEntries resets the model. It is restored by row number, not by page: row 4 in
    // a new list of 3 rows selects nothing.
    const int lSelected = SelectedRegisterIndex();
    FRegisterModel->SetEntries(lEntries.Entries);
    UpdateColours();
    if (lSelected >= 0 && lSelected < FRegisterModel->rowCount())
        SelectRegisterIndex(lSelected);
    // Optional callback, so the header can follow the new colour group.
    if (OnRecolourHeader)
        OnRecolourHeader();
}

void TFramePreislistenseiten::UpdateColours()
{
    FRegisterDelegate->SetColours(
        RegisterColours::FromDocument(FDocument.settings(), FRegisterAktiveFarbgruppe));
    QPalette p = LbRegister->palette();
    // The list's base takes the delegate's background, so the space below the last row matches the
    // rows.
    p.setColor(QPalette::Base, FRegisterDelegate->Colours().Hintergrund1);
    LbRegister->setPalette(p);
    LbRegister->viewport()->update();
}

int TFramePreislistenseiten::SelectedRegisterIndex() const
{
    const QModelIndex lIndex = LbRegister->currentIndex();
    // A current index alone is not enough; the row must also be selected, otherwise -1.
    return lIndex.isValid() && LbRegister->selectionModel()->isSelected(lIndex) ? lIndex.row() : -1;
}

void TFramePreislistenseiten::SelectRegisterIndex(int aIndex)
{
    const QScopedValueRollback lSelecting(FSelecting, true);
    // Cleared so that a later click on a row set by code is not taken as already shown.
    FShownByRowChange = false;
    // Covers -1 and any index past the end, and leaves neither a selection nor a current row.
    if (aIndex < 0 || aIndex >= FRegisterModel->rowCount()) {
        LbRegister->clearSelection();
        LbRegister->setCurrentIndex(QModelIndex());
        return;
    }
    // In single selection mode setCurrentIndex also selects the row. The selection handler skips
    // it under FSelecting, so callers show the page themselves.
    LbRegister->setCurrentIndex(FRegisterModel->index(aIndex));
    LbRegister->scrollTo(FRegisterModel->index(aIndex));
}

void TFramePreislistenseiten::CbFilterChange()
{
    FillRegister();
    SelectRegisterIndex(0);
    // Shows whatever row 0 now is. With an empty list ShowSeite gets no entry and puts the empty
    // page on the board.
    LbRegisterClick();
}

void TFramePreislistenseiten::TurnToEntry(int aIndex)
{
    const int lCount = FRegisterModel->rowCount();
    if (lCount == 0)
        return;
    // Example: ten rows and PageDown on row 9 gives 10, clamped to 9, which equals the selection,
    // so nothing is redrawn.
    aIndex = std::clamp(aIndex, 0, lCount - 1);
    if (aIndex == SelectedRegisterIndex())
        return;
    SelectRegisterIndex(aIndex);
    LbRegisterClick();
}

void TFramePreislistenseiten::UpdateRegisterMinimumWidth()
{
    // Every tab caption whole.
    if (!PanelUmschaltungBildschirmoptimiert->isVisibleTo(PanelRegister)) {
        PanelRegister->setMinimumWidth(0);
        return;
    }
    // Expanding tabs get at least their own width each.
    PanelRegister->setMinimumWidth(TabControlBildschirmoptimiert->sizeHint().width());
}

void TFramePreislistenseiten::LbRegisterClick()
{
    const int lIndex = SelectedRegisterIndex();
    // Rows highlighted by a tab change stay highlighted while the user picks among them; choosing
    // any other row clears them.
    if (!FRegisterModel->Highlights().isEmpty() && !FRegisterModel->IsHighlighted(lIndex))
        FRegisterModel->SetHighlights({});
    ShowSeite();
}

void TFramePreislistenseiten::TabControlBildschirmoptimiertChange()
{
    FRegisterModel->SetHighlights({});
    const int lShown = ActiveSeitenId();
    if (lShown >= 0) {
        const PageFacts lPage = PageDirectory(FDocument).page(lShown);
        // Pages marked right or left are print pages, all others screen pages. The id is kept per
        // kind so switching back selects the same page again.
        const bool lPrintPage =
            lPage.Found
            && (lPage.RechtsLinks == vyn6DesigRechts || lPage.RechtsLinks == vyn6DesigLinks);
        (lPrintPage ? fLastPrintSeitenId : fLastBildschirmSeitenId) = lShown;
    }
    FillRegister();
    QStringList lLinked;
    if (lShown >= 0)
        lLinked = PageDirectory(FDocument).linkedPageIds(lShown);
    QSet<int> lHighlights;
    int lCandidate = -1;
    int lFirst = -1;
    for (int i = 0; i < FRegisterModel->rowCount(); ++i) {
        const int lId = FRegisterModel->Entry(i)->DesiSeiteId();
        if (!lLinked.contains(QString::number(lId)))
            continue;
        lHighlights.insert(i);
        if (lFirst < 0)
            lFirst = i;
        // A linked row whose page was last shown is preferred. Later rows overwrite earlier ones,
        // so the last such row wins.
        if (lId == fLastPrintSeitenId || lId == fLastBildschirmSeitenId)
            lCandidate = i;
    }
    FRegisterModel->SetHighlights(lHighlights);
    // Example: linked rows 2 and 5, with row 5's page remembered, select 5. With no linked rows,
    // row 0 is chosen, or -1 on an empty list.
    int lSelect = lHighlights.isEmpty() ? (FRegisterModel->rowCount() > 0 ? 0 : -1)
                                        : (lCandidate >= 0 ? lCandidate : lFirst);
    SelectRegisterIndex(lSelect);
    // Needed because SelectRegisterIndex shows no page by itself.
    ShowSeite();
}

// --- showing pages ----------------------------------------------------------------------

TZorContainer* TFramePreislistenseiten::ActiveDesignerSeite() const
{
    return fZORDesignBoard->ZorContainer();
}

int TFramePreislistenseiten::ActiveSeitenId() const
{
    const TZorContainer* lPage = ActiveDesignerSeite();
    // The empty page and an empty board both count as "no page" (-1).
    return lPage != nullptr && lPage != LeerContainer.get() ? lPage->ContainerId() : -1;
}

void TFramePreislistenseiten::ShowSeite()
{
    ShowSeite(SelectedRegisterIndex());
}

void TFramePreislistenseiten::ShowSeite(int aIndex)
{
    const TVyn6EvynUnterregister* lEntry = FRegisterModel->Entry(aIndex);
    // No entry shows the empty page, and the history is left as it is.
    if (lEntry == nullptr) {
        PutOnBoard(LeerContainer.get());
        AfterShowSeite(LeerContainer.get());
        return;
    }
    // A register whose page is missing leaves board and history unchanged.
    if (TVyn6DesiSeite* lPage = FDocument.page(lEntry->DesiSeiteId()))
        ShowSeite(*lPage);
}

void TFramePreislistenseiten::ShowSeite(TVyn6DesiSeite& aSeite)
{
    PageRenderOptions lOptions;
    lOptions.PriceKind = fPriceKind;
    lOptions.SprachNr = FActiveSprachNr;
    lOptions.Bildschirm = true;
    // Price items, page variables and data fields of the page.
    PageRenderer(FDocument).refresh(aSeite, lOptions);
    PutOnBoard(&aSeite);
    // Recorded after the page is on the board. PutOnBoard has already updated the buttons, so
    // callers that move the history update them again.
    FHistory.Shown(aSeite.ContainerId());
    AfterShowSeite(&aSeite);
    emit pageRefreshed();
}

void TFramePreislistenseiten::PutOnBoard(TZorContainer* aPage)
{
    fZORDesignBoard->SetZorContainer(aPage);
    // Each page put on the board is set to preview, including the empty page.
    if (aPage != nullptr)
        aPage->SetIsPreview(true);
    const auto* lSeite = dynamic_cast<const TVyn6DesiSeite*>(aPage);
    SbTechnischeZeichnung->setEnabled(lSeite != nullptr && lSeite->BildTechnischeZeichnungId() > 0);
    // The sheet and bars show only for a real page; the empty page and null leave only the
    // background.
    PanelDesignboard->SetSheetVisible(aPage != nullptr && aPage != LeerContainer.get());
    UpdateButtons();
}

void TFramePreislistenseiten::AfterShowSeite(TZorContainer* aPage)
{
    {
        DesignBoardRefreshBracket lBracket(*fZORDesignBoard, true);
        // A new page starts at its top-left before the stored shift is applied.
        fZORDesignBoard->SetDrawOffsetX(0);
        fZORDesignBoard->SetDrawOffsetY(0);
        // Relayout runs before ApplyShift so the board has the new page's geometry when it
        // scrolls, and again after so the shifted offsets are clamped and the bars follow.
        PanelDesignboard->Relayout();
        ApplyShift();
        PanelDesignboard->Relayout();
        if (aPage != nullptr && aPage != LeerContainer.get())
            FDocument.showLayers(*aPage, FActiveSprachNr, fPriceKind);
    }
}

void TFramePreislistenseiten::ApplyShift()
{
    const int lSchieben = FIni.GetVorgabe_Schieben();
    const double w = fZORDesignBoard->DrawDrawWidth();
    const double h = fZORDesignBoard->DrawDrawHeight();
    // A page that is wide or square is shifted sideways, a tall one up or down. Setting 1 goes
    // right or bottom; any other value goes left or top.
    if (h <= w) {
        if (lSchieben == 1)
            fZORDesignBoard->ScrollRight();
        else
            fZORDesignBoard->ScrollLeft();
    } else {
        if (lSchieben == 1)
            fZORDesignBoard->ScrollBottom();
        else
            fZORDesignBoard->ScrollTop();
    }
}

void TFramePreislistenseiten::UpdateButtons()
{
    // Same condition as PageHistory::Back: going back needs at least two pages.
    SbZurueck->setEnabled(FHistory.Pages().size() >= 2);
    SbVor->setEnabled(!FHistory.ForwardPages().isEmpty());
    SbVerlauf->setEnabled(!FHistory.Pages().isEmpty());
    // Removing is offered only in the favourites filter, which is index 1.
    SbFavoritenEntfernen->setEnabled(CbFilter->currentIndex() == 1);
}

// --- zoom and shift -------------------------------------------------------------------------

void TFramePreislistenseiten::SetScale(double aScale)
{
    // The buttons and keys zoom about the middle of the shown part.
    SetScale(aScale, fZORDesignBoard->geometry().center());
}

void TFramePreislistenseiten::SetScale(double aScale, const QPoint& aAnchor)
{
    TZORDesignBoard& b = *fZORDesignBoard;
    DesignBoardRefreshBracket lBracket(b, true);
    // The anchor is in host coordinates; subtracting the board's position gives the page point in
    // centimetres under it, before the zoom.
    const QPointF lPoint = b.PixelToPagePoint(aAnchor - b.pos());
    b.SetScale(aScale);
    // The new scale can change the board's size and place, so it is laid out before the anchor is
    // mapped again.
    PanelDesignboard->Relayout();
    // The page point under the anchor stays there (as far as the page
    // reaches; the host keeps the offsets inside the page).
    const QPoint lLocal = aAnchor - b.pos();
    // Offset = page point minus the anchor's distance in centimetres at the new scale. Example:
    // point at 10 cm and anchor 200 pixels in, now 4 cm, gives an offset of 6 cm.
    b.SetDrawOffsetX(lPoint.x() - b.PixelToCmX(lLocal.x()));
    b.SetDrawOffsetY(lPoint.y() - b.PixelToCmY(lLocal.y()));
    // Clamps the new offsets into the page and moves the bars to them.
    PanelDesignboard->Relayout();
}

void TFramePreislistenseiten::WheelZoom(int aDelta, const QPoint& aBoardPos)
{
    if (aDelta == 0)
        return;
    // Turning the wheel away from the user (up) enlarges.
    const double lScale =
        aDelta > 0 ? fZORDesignBoard->Scale() * ZoomStep : fZORDesignBoard->Scale() / ZoomStep;
    // mapToParent turns the board position into host coordinates, which SetScale expects.
    SetScale(lScale, fZORDesignBoard->mapToParent(aBoardPos));
    // The scale read back from the board is stored, not the requested one.
    FIni.SetVorgabe_Scale(fZORDesignBoard->Scale());
}

void TFramePreislistenseiten::SbKleinerClick()
{
    SetScale(fZORDesignBoard->Scale() / ZoomStep);
    FIni.SetVorgabe_Scale(fZORDesignBoard->Scale());
}

void TFramePreislistenseiten::SbEinsZuEinsClick()
{
    // At 1:1 the page shows from its top-left corner, so the
    // page's header band is never cut at the top.
    {
        TZORDesignBoard& b = *fZORDesignBoard;
        DesignBoardRefreshBracket lBracket(b, true);
        b.SetScale(1.0);
        b.SetDrawOffsetX(0);
        b.SetDrawOffsetY(0);
        // Relayout inside the bracket places the sheet for the 1:1 size and sets the bars to
        // offset 0.
        PanelDesignboard->Relayout();
    }
    FIni.SetVorgabe_Scale(fZORDesignBoard->Scale());
}

void TFramePreislistenseiten::SbGroesserClick()
{
    SetScale(fZORDesignBoard->Scale() * ZoomStep);
    FIni.SetVorgabe_Scale(fZORDesignBoard->Scale());
}

void TFramePreislistenseiten::ShowSchiebenGlyph()
{
    // The glyph follows the stored shift: one form for setting 1, the other for any other value.
    SbObenUnten->setText(FIni.GetVorgabe_Schieben() == 1 ? QStringLiteral("\u2191")
                                                         : QStringLiteral("\u2193"));
}

void TFramePreislistenseiten::SbObenUntenClick()
{
    // Checked before the setting is flipped, so an exception leaves the stored shift unchanged.
    if (!fZORDesignBoard->CanRefreshCacheBmp())
        RaiseKvException(QStringLiteral("TFramePreislistenseiten.SbObenUntenClick"),
                         QStringLiteral("CanRefreshCacheBmp = False"));
    const int lOld = FIni.GetVorgabe_Schieben();
    // 0 becomes 1; any other stored value becomes 0.
    const int lNew = lOld == 0 ? 1 : 0;
    FIni.SetVorgabe_Schieben(lNew);
    ShowSchiebenGlyph();
    DesignBoardRefreshBracket lBracket(*fZORDesignBoard, true);
    // Applies the new shift to the page now shown; pages shown later get it in AfterShowSeite.
    ApplyShift();
    PanelDesignboard->Relayout();
}

// --- history and favourites ---------------------------------------------------------------

void TFramePreislistenseiten::SbZurueckClick()
{
    const std::optional<int> lPage = FHistory.Back();
    if (!lPage)
        return;
    if (TVyn6DesiSeite* p = FDocument.page(*lPage))
        ShowSeite(*p);
    // Also runs when the page is missing and ShowSeite is skipped, since Back has already changed
    // the history.
    UpdateButtons();
}

void TFramePreislistenseiten::SbVorClick()
{
    const std::optional<int> lPage = FHistory.Forward();
    if (!lPage)
        return;
    if (TVyn6DesiSeite* p = FDocument.page(*lPage))
        ShowSeite(*p);
    UpdateButtons();
}

void TFramePreislistenseiten::SbVerlaufClick()
{
    const QList<int> lPages = FHistory.MenuPages();
    // The history can be shorter than fifteen entries, so every entry is hidden first and only the
    // filled ones are shown again.
    for (QAction* a : fVerlaufItemArray)
        a->setVisible(false);
    for (int k = 0; k < lPages.size(); ++k) {
        fVerlaufItemArray[k]->setText(PageDirectory(FDocument).pageName(lPages[k]));
        fVerlaufItemArray[k]->setVisible(true);
    }
    // Anything that is not a visible widget falls back to SbVerlauf as the anchor for the menu.
    QWidget* lButton = sender() ? qobject_cast<QWidget*>(sender()) : SbVerlauf;
    if (lButton == nullptr || !lButton->isVisible())
        lButton = SbVerlauf;
    if (isVisible())
        PopupMenuVerlauf->popup(lButton->mapToGlobal(QPoint(0, lButton->height())));
}

void TFramePreislistenseiten::MiVerlaufClick(int aIndex)
{
    // The history is read again at the click, so an index past its current end does nothing.
    const QList<int> lPages = FHistory.MenuPages();
    if (aIndex < 0 || aIndex >= lPages.size())
        return;
    if (TVyn6DesiSeite* p = FDocument.page(lPages[aIndex]))
        ShowSeite(*p);
}

void TFramePreislistenseiten::LoadFavoriten()
{
    const PageDirectory lDirectory(FDocument);
    // A stored page counts as existing when the current document has a register for it.
    FFavourites.Load([&lDirectory](int aId) { return lDirectory.registerOfPage(aId) != nullptr; });
}

void TFramePreislistenseiten::SbFavoritenZufuegenClick()
{
    const TVyn6EvynUnterregister* lEntry = FRegisterModel->Entry(SelectedRegisterIndex());
    if (lEntry == nullptr)
        return;
    // Adds the page together with the pages linked to its register. The register list is not
    // refilled here.
    FFavourites.Add(lEntry->DesiSeiteId(),
                    PageDirectory(FDocument).linkedRegisterPageIds(lEntry->DesiSeiteId()));
}

void TFramePreislistenseiten::SbFavoritenEntfernenClick()
{
    // Only works in the favourites filter, where the rows are the favourites themselves.
    if (CbFilter->currentIndex() != 1)
        return;
    const int lIndex = SelectedRegisterIndex();
    const TVyn6EvynUnterregister* lEntry = FRegisterModel->Entry(lIndex);
    if (lEntry == nullptr)
        return;
    FFavourites.Remove(lEntry->DesiSeiteId());
    {
        const QScopedValueRollback lSelecting(FSelecting, true);
        // The row goes without a refill, under FSelecting, so removing it shows no page.
        FRegisterModel->RemoveEntry(lIndex);
    }
    // Example: removing row 1 of 4 leaves 3 rows and selects row 1, the next one; removing the
    // last of 4 selects row 2.
    const int lSelect = PageFavourites::SelectionAfterRemove(lIndex, FRegisterModel->rowCount());
    if (lSelect < 0) {
        // The list is empty now, so the empty page is shown.
        PutOnBoard(LeerContainer.get());
        AfterShowSeite(LeerContainer.get());
    } else {
        SelectRegisterIndex(lSelect);
    }
}

// --- printing, drawing, speed switches and variants ----------------------------------------

void TFramePreislistenseiten::SbDruckClick()
{
    // Only a real page is passed on; the callback may be unset.
    if (auto* lPage = dynamic_cast<TVyn6DesiSeite*>(ActiveDesignerSeite());
        lPage && lPage != LeerContainer.get())
        if (OnPrintSeite)
            OnPrintSeite(*lPage);
}

void TFramePreislistenseiten::SbTechnischeZeichnungClick()
{
    if (auto* lPage = dynamic_cast<TVyn6DesiSeite*>(ActiveDesignerSeite());
        lPage && lPage != LeerContainer.get())
        if (OnTechnischeZeichnung)
            OnTechnischeZeichnung(lPage->BildTechnischeZeichnungId());
}

void TFramePreislistenseiten::UpdateSpeedSchalter()
{
    const Tvyn6EvynVorgaben& lVorgaben = FDocument.settings();
    for (int n = 1; n <= SpeedSchalterCount; ++n) {
        QToolButton* b = SbSpeedSchalter[n - 1];
        // Whether a switch shows depends on its number and the active variant.
        const bool lVisible = lVorgaben.SpeedSchalterEnabled(n, FActiveEvynVariante);
        b->setVisible(lVisible);
        if (!lVisible)
            continue;
        const QImage lImage = FDocument.speedSwitchImage(n, FActiveSprachNr);
        if (!lImage.isNull()) {
            b->setIcon(QIcon(QPixmap::fromImage(lImage)));
            b->setIconSize(lImage.size());
            // The button is the image's width plus 6, and at least 30 wide.
            b->setFixedSize(std::max(30, lImage.width() + 6), 30);
        } else {
            // No picture in this language: the switch's number, not the
            // picture of the language shown before.
            b->setIcon(QIcon());
            b->setText(QString::number(n));
            b->setFixedSize(30, 30);
        }
    }
    // Switches that appear or change width move the layout of the bar.
    FrameResize();
}

void TFramePreislistenseiten::SbSpeedSchalterClick(int aNr)
{
    const int r = FDocument.settings().SpeedSchalterRegisterId(aNr);
    // Register ids count from 1 and the name lookup from 0. An empty caption means no such
    // register, and the click does nothing.
    const QString lCaption = PageDirectory(FDocument).mainRegisterName(r - 1, GlobalActiveLanguage);
    if (lCaption.isEmpty())
        return;
    // MatchFixedString without MatchCaseSensitive ignores case.
    int lIndex = CbFilter->findText(lCaption, Qt::MatchFixedString);
    if (lIndex < 0) {
        const QSignalBlocker lBlock(CbFilter);
        CbFilter->addItem(lCaption);
        lIndex = CbFilter->count() - 1;
    }
    {
        const QSignalBlocker lBlock(CbFilter);
        // Blocked so that CbFilterChange runs exactly once below, even when the index does not
        // change.
        CbFilter->setCurrentIndex(lIndex);
    }
    CbFilterChange();
}

void TFramePreislistenseiten::SbVariantenButtonClick(int aNr)
{
    // A set callback takes over the click; otherwise the variant changes here.
    if (OnVariantButton)
        OnVariantButton(aNr);
    else
        SetActiveEvynVariante(aNr);
}

void TFramePreislistenseiten::SetActiveEvynVariante(int aVariante)
{
    FActiveEvynVariante = std::clamp(aVariante, 1, 3);
    const Tvyn6EvynVorgaben& lVorgaben = FDocument.settings();
    int lVisible = 0;
    int lWidest = 0;
    for (int n = 1; n <= 3; ++n) {
        QToolButton* b = SbVariantenButtons[n - 1];
        const QString lName = lVorgaben.EvynVariante(n);
        b->setText(lName);
        const bool lShow = !lName.trimmed().isEmpty();
        // The property remembers whether the document names this variant; the second loop needs it
        // together with the count.
        b->setProperty("documentVisible", lShow);
        if (lShow) {
            ++lVisible;
            lWidest = std::max(lWidest, b->fontMetrics().horizontalAdvance(lName));
        }
    }
    for (int n = 1; n <= 3; ++n) {
        QToolButton* b = SbVariantenButtons[n - 1];
        // All variant buttons get the same width, the widest name plus 16.
        b->setFixedWidth(lWidest + 16);
        // Buttons show only when the document names more than one variant; a single variant gets
        // no buttons.
        b->setVisible(lVisible > 1 && b->property("documentVisible").toBool());
        b->setChecked(n == FActiveEvynVariante);
    }
    if (FCreated) {
        FillCbFilter();
        UpdateSpeedSchalter();
        bool lClicked = false;
        for (int n = 1; n <= SpeedSchalterCount && !lClicked; ++n)
            if (SbSpeedSchalter[n - 1]->isVisibleTo(this)) {
                SbSpeedSchalterClick(n);
                lClicked = true;
            }
        // Without a speed switch the register list is filled for the new
        // variant all the same, so it never lists another variant's pages.
        if (!lClicked)
            CbFilterChange();
    } else {
        UpdateSpeedSchalter();
    }
}

void TFramePreislistenseiten::SetActiveSprachNr(int aSprachNr)
{
    // Read before the language change so the same row can be selected again afterwards.
    const int lSelected = SelectedRegisterIndex();
    FActiveSprachNr = std::clamp(aSprachNr, 1, 3);
    {
        const QScopedValueRollback lSelecting(FSelecting, true);
        FRegisterModel->SetSprachNr(FActiveSprachNr);
    }
    SelectRegisterIndex(lSelected);
    if (TZorContainer* lPage = ActiveDesignerSeite();
        lPage != nullptr && lPage != LeerContainer.get()) {
        DesignBoardRefreshBracket lBracket(*fZORDesignBoard, true);
        // Redraws the layers of the page now shown in the new language, without rendering it
        // again.
        FDocument.showLayers(*lPage, FActiveSprachNr, fPriceKind);
    }
    UpdateSpeedSchalter();
    if (FCreated) {
        FillRegister();
        // FillRegister restores the row only when it still exists; this call selects it again
        // under FSelecting, so no page is shown.
        SelectRegisterIndex(lSelected);
    }
}

// --- layout -----------------------------------------------------------------------------------

void TFramePreislistenseiten::FrameResize()
{
    const QList<QToolButton*> lNav = {SbZurueck,
                                      SbVor,
                                      SbVerlauf,
                                      SbKleiner,
                                      SbEinsZuEins,
                                      SbGroesser,
                                      SbObenUnten,
                                      SbFavoritenZufuegen,
                                      SbFavoritenEntfernen,
                                      SbDruck,
                                      SbTechnischeZeichnung};
    int x = 4;
    // The nav buttons go left to right, 2 pixels apart, starting at x 4.
    for (QToolButton* b : lNav) {
        b->move(x, 3);
        x += b->width() + 2;
    }
    // The variant buttons follow the last nav button, 5 pixels apart; hidden ones take no room.
    x = SbTechnischeZeichnung->geometry().right() + 5;
    for (QToolButton* b : SbVariantenButtons)
        if (b->isVisibleTo(PanelButtonleiste)) {
            b->move(x, 3);
            x = b->geometry().right() + 5;
        }
    // s is the width that the visible speed switches need, gaps included.
    int s = 0;
    for (QToolButton* b : SbSpeedSchalter)
        if (b->isVisibleTo(PanelButtonleiste))
            s += b->width() + 5;
    const int lBarWidth = PanelButtonleiste->width();
    // Example: bar 600 wide, x 500, s 120 gives 600 < 630, so the switches move to a second row
    // and the bar grows to 80.
    if (lBarWidth < s + x + 10) {
        PanelButtonleiste->setFixedHeight(80);
        int lx = 5;
        for (QToolButton* b : SbSpeedSchalter)
            if (b->isVisibleTo(PanelButtonleiste)) {
                b->move(lx, 40);
                lx += b->width() + 5;
            }
    } else {
        PanelButtonleiste->setFixedHeight(39);
        int lRight = lBarWidth - 5;
        // Placed from the right end in reverse, so the switches keep their order from left to
        // right.
        for (int i = SpeedSchalterCount - 1; i >= 0; --i) {
            QToolButton* b = SbSpeedSchalter[i];
            if (!b->isVisibleTo(PanelButtonleiste))
                continue;
            b->move(lRight - b->width(), 4);
            lRight -= b->width() + 5;
        }
    }
}

void TFramePreislistenseiten::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    FrameResize();
}

bool TFramePreislistenseiten::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == fZORDesignBoard && aEvent->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(aEvent);
        int lDelta = w->angleDelta().y();
        if (w->modifiers() & Qt::ControlModifier) {
            // A purely sideways wheel has no vertical delta, so its horizontal delta zooms
            // instead.
            WheelZoom(lDelta != 0 ? lDelta : w->angleDelta().x(), w->position().toPoint());
        } else {
            // Shift or a purely horizontal wheel scrolls sideways.
            const bool lSideways = lDelta == 0 || (w->modifiers() & Qt::ShiftModifier);
            if (lDelta == 0)
                lDelta = w->angleDelta().x();
            // One notch (120) scrolls three steps.
            const int lPixels = -lDelta * 3 * PageSheetHost::ScrollStep / 120;
            // Example: a notch up gives 120, so −120·3·40/120 = −120 pixels, towards the top; with
            // Shift the same amount scrolls left.
            PanelDesignboard->ScrollBy(lSideways ? lPixels : 0, lSideways ? 0 : lPixels);
        }
        w->accept();
        // Consumed, so neither the board nor the host scrolls the page a second time.
        return true;
    }
    if (aWatched == PanelButtonleiste && aEvent->type() == QEvent::Resize)
        FrameResize();
    return QWidget::eventFilter(aWatched, aEvent);
}
