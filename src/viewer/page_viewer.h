#pragma once
// TFramePreislistenseiten: the page viewer of the main window. On the right
// the register list of the document (filtered by page group, search text
// and page kind), on the left the chosen page on the design board in
// preview mode, above it the navigation buttons, the document's variant
// buttons and speed switches.
//
// The page is shown the way document viewers show a sheet: the board has
// the page's size (up to the room there is) and sits centred on a darker
// background with a thin edge and a shadow, so a white page never melts
// into a white window. A page larger than the room fills it and is moved
// by dragging, the shift button or the zoom.
//
// Showing a page refreshes its price items, data fields and page variables
// for the document's price kind and language (PageRenderer::refresh) and
// paints it once, inside one refresh bracket of the board.
//
// History and favourites (viewer/page_history.h) name pages by id; the
// favourites are written to the settings at every change.
//
// The frame holds pointers into the document (pages, sub-registers); it
// lets them go when the document is replaced (documentReplaced) and fills
// itself anew.

#include "catalogue_types/price_field_types.h"
#include "viewer/page_history.h"
#include "viewer/register_list.h"

#include <QList>
#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>

class PriceListDocument;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QAction;
class QSplitter;
class QTabBar;
class QToolButton;
class TVyn6DesiSeite;
class TVyn6ViewerIni;
class TZORDesignBoard;
class TZorContainer;
class PageSheetHost;

// The print button of the page viewer and of the header bar carries a word,
// as no font of the system has a printer glyph: the viewer text of "Druck"
// in the active language, on a button at least 48 pixels wide and as wide
// as the word needs.
void SetPrintButtonWord(QToolButton* aButton);

class TFramePreislistenseiten : public QWidget {
    Q_OBJECT
public:
    static constexpr double ZoomStep = 1.1;
    static constexpr int SpeedSchalterCount = 12;

    TFramePreislistenseiten(TVyn6ViewerIni& aIni, PriceListDocument& aDocument,
                            QWidget* aParent = nullptr);
    ~TFramePreislistenseiten() override;

    void DoCreate();
    void DoDestroy();
    void SetLanguage();

    // --- showing pages ---
    // An index outside the entries shows the empty page.
    void ShowSeite(int aIndex);
    void ShowSeite(TVyn6DesiSeite& aSeite);
    void ShowSeite();
    // The page on the board (the empty page when none is chosen).
    TZorContainer* ActiveDesignerSeite() const;
    // The id of the shown document page, -1 for the empty page.
    int ActiveSeitenId() const;

    void SetActiveSprachNr(int aSprachNr);
    int ActiveSprachNr() const { return FActiveSprachNr; }
    // The price kind the pages are shown with (the document's, kept from
    // its priceKindChanged).
    Tvyn6DesiPreis PriceKind() const { return fPriceKind; }
    void SetActiveEvynVariante(int aVariante);
    int ActiveEvynVariante() const { return FActiveEvynVariante; }
    int RegisterAktiveFarbgruppe() const { return FRegisterAktiveFarbgruppe; }

    // --- commands ---
    void SbZurueckClick();
    void SbVorClick();
    void SbVerlaufClick();
    void MiVerlaufClick(int aIndex);
    void SbKleinerClick();
    void SbEinsZuEinsClick();
    void SbGroesserClick();
    void SbObenUntenClick();
    void SbFavoritenZufuegenClick();
    void SbFavoritenEntfernenClick();
    void SbDruckClick();
    void SbTechnischeZeichnungClick();
    void SbSpeedSchalterClick(int aNr);
    void SbVariantenButtonClick(int aNr);
    void CbFilterChange();
    void TabControlBildschirmoptimiertChange();
    void LbRegisterClick();
    // Shows the register entry aIndex (clamped to the list); the keys
    // PgUp, PgDn, Home and End turn the pages this way.
    void TurnToEntry(int aIndex);
    // The wheel with Ctrl: aDelta > 0 (away from the user) enlarges, about
    // the board point aBoardPos; the scale is stored like the buttons' one.
    void WheelZoom(int aDelta, const QPoint& aBoardPos);

    // Fills the register list from the filter, search and tab (keeping the
    // selected row) and tells the window to recolour its header.
    void FillRegister();
    void FillCbFilter();
    void UpdateSpeedSchalter();
    void FrameResize();
    int SelectedRegisterIndex() const;
    void SelectRegisterIndex(int aIndex);

    // The history menu's page ids (the first fifteen of the history).
    QList<int> VerlaufMenuPages() const { return FHistory.MenuPages(); }
    const PageHistory& History() const { return FHistory; }
    const PageFavourites& Favourites() const { return FFavourites; }
    RegisterListModel& RegisterModel() { return *FRegisterModel; }
    RegisterItemDelegate& RegisterDelegate() { return *FRegisterDelegate; }

    // --- what the frame asks of the main window ---
    std::function<void()> OnRecolourHeader;
    std::function<void(int aVariante)> OnVariantButton;
    // Prints the shown page (the print page's command).
    std::function<void(TVyn6DesiSeite&)> OnPrintSeite;
    // Opens the technical drawing of the shown page.
    std::function<void(int aBildId)> OnTechnischeZeichnung;

    // --- controls (names of the form) ---
    QFrame* PanelButtonleiste;
    QToolButton* SbZurueck;
    QToolButton* SbVor;
    QToolButton* SbVerlauf;
    QToolButton* SbKleiner;
    QToolButton* SbEinsZuEins;
    QToolButton* SbGroesser;
    QToolButton* SbObenUnten;
    QToolButton* SbFavoritenZufuegen;
    QToolButton* SbFavoritenEntfernen;
    QToolButton* SbDruck;
    QToolButton* SbTechnischeZeichnung;
    std::array<QToolButton*, SpeedSchalterCount> SbSpeedSchalter{};
    std::array<QToolButton*, 3> SbVariantenButtons{};
    QSplitter* Splitter;
    QWidget* PanelRegister;
    QWidget* PanelUmschaltungBildschirmoptimiert;
    QTabBar* TabControlBildschirmoptimiert;
    QComboBox* CbFilter;
    QLineEdit* EdSuchbegriff;
    QListView* LbRegister;
    PageSheetHost* PanelDesignboard;
    TZORDesignBoard* fZORDesignBoard;
    // The widget the page is painted on.
    QWidget* PageWidget() const;
    QMenu* PopupMenuVerlauf;
    std::array<QAction*, PageHistory::MenuItemCount> fVerlaufItemArray{};

signals:
    // A page was refreshed and put on the board (ShowSeite).
    void pageRefreshed();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void DocumentReplaced();
    void AfterShowSeite(TZorContainer* aPage);
    void PutOnBoard(TZorContainer* aPage);
    void ApplyShift();
    // The button SbObenUnten shows the stored "Schieben": an arrow up for 1
    // (pages open at their bottom or right part), else an arrow down.
    void ShowSchiebenGlyph();
    void LoadFavoriten();
    QList<TVyn6EvynUnterregister*> FavoritenRegister() const;
    void UpdateColours();
    void UpdateButtons();
    void SetScale(double aScale);
    // Zooms so that the page point at aAnchor (a point of the host) stays.
    void SetScale(double aScale, const QPoint& aAnchor);
    void UpdateRegisterMinimumWidth();

    TVyn6ViewerIni& FIni;
    PriceListDocument& FDocument;
    RegisterListModel* FRegisterModel;
    RegisterItemDelegate* FRegisterDelegate;
    std::unique_ptr<TVyn6DesiSeite> LeerContainer;
    PageHistory FHistory;
    PageFavourites FFavourites;
    int FRegisterAktiveFarbgruppe = 1;
    int FActiveSprachNr = 1;
    Tvyn6DesiPreis fPriceKind = dpKalkVK;
    int FActiveEvynVariante = 1;
    int fLastPrintSeitenId = -1;
    int fLastBildschirmSeitenId = -1;
    bool FCreated = false;
    bool FFillingFilter = false;
    // Rows changed by the frame itself show no page on their own.
    bool FSelecting = false;
    bool FShownByRowChange = false;
};
