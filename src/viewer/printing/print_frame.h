#pragma once
// The tab "Druck": the document's printable pages as print sheets (single,
// or two facing pages per sheet), marking (all, favourites, chapters, by
// hand), margins and scale, and printing the marked sheets; with crop marks
// (professional print data) a control file can be written beside the run.
// The page viewer prints its current page through PrintDesiSeite.
//
// The printer dialog and the control-file dialog are injected, so that a
// test prints to a PDF file without a dialog; by default they are Qt's
// print dialog and file dialog, shown through the dialog answerer.
//
//   TFrameDruck* f = new TFrameDruck(doc, ini, tabWidget);
//   f->SetFavoritenQuelle([viewer]() { return viewer->FavoritenIds(); });
//   tabWidget->addTab(f, ViewerText(vyn6Vl_HF_Druck));

#include "viewer/printing/print_sheets.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSplitter;
class TNumEdit;
class TVyn6DesiSeite;

class TFrameDruck : public QWidget {
    Q_OBJECT

public:
    // Sets up the printer (output, printer choice); false: cancelled.
    using PrinterDialog = std::function<bool(QPrinter& aPrinter)>;
    // The control file's name from the proposed one (a full path in the data
    // folder); empty: cancelled.
    using SaveFileDialog = std::function<QString(const QString& aProposedName)>;
    // The page ids of the page viewer's favourites as decimal texts.
    using FavoritenQuelle = std::function<QStringList()>;

    TFrameDruck(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent = nullptr);
    ~TFrameDruck() override;

    void DoCreate();
    void DoDestroy() {}
    void SetLanguage();
    void SetPrinterDialog(PrinterDialog aDialog) { fPrinterDialog = std::move(aDialog); }
    void SetSaveFileDialog(SaveFileDialog aDialog) { fSaveFileDialog = std::move(aDialog); }
    // The title of the control file's save dialog, which says what the file is for.
    static QString ControlFileDialogTitle();
    void SetFavoritenQuelle(FavoritenQuelle aQuelle) { fFavoriten = std::move(aQuelle); }
    void SetToday(std::function<QDate()> aToday) { fToday = std::move(aToday); }

    void FillListe();
    void SetZusammenfassung();
    const QList<PrintSheetRow>& Rows() const { return fRows; }
    bool Doppeldruck() const;
    // Selects the rows whose first (and for double print second) page id is
    // among the ids.
    void MarkByIds(const QStringList& aIds);
    void BtnAllesMarkierenClick();
    void BtnMarkierungenEntfernenClick();
    void BtnFavoritenMarkierenClick();
    void BtnDruckKapitelMarkierenClick();
    // Prints the marked sheets.
    void BtnDruckClick();
    // Prints the sheet that holds the page (page viewer).
    void PrintDesiSeite(const TVyn6DesiSeite& aPage);
    PrintMargins Margins() const;
    // The width of the page list (the main window keeps it in the settings);
    // a width set before the frame is laid out is applied when it gets its size.
    int SeitenlisteBreite() const;
    void SetSeitenlisteBreite(int aWidth);
    // The messages of the last print run (items that could not be refreshed,
    // a printer that could not be started).
    const QStringList& LastMessages() const { return fLastMessages; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    // The controls (tests and scripts find them by their object names).
    QSplitter* Splitter = nullptr;
    QListWidget* LbSeitenListe = nullptr;
    QRadioButton* RbEinfachDruck = nullptr;
    QRadioButton* RbDoppeldruck = nullptr;
    QFrame* PanelDruckStandard = nullptr;
    TNumEdit* EdDruckAbstandOben = nullptr;
    TNumEdit* EdDruckAbstandLinks1 = nullptr;
    TNumEdit* EdDruckAbstandLinks2 = nullptr;
    QLabel* LabAbstandLinks2 = nullptr;
    TNumEdit* EdDruckSkalierung = nullptr;
    QFrame* PanelDruckTandrel = nullptr;
    TNumEdit* EdTandrelAbstandLinks = nullptr;
    TNumEdit* EdTandrelAbstandOben = nullptr;
    QPushButton* BtnAllesMarkieren = nullptr;
    QPushButton* BtnFavoritenMarkieren = nullptr;
    QPushButton* BtnMarkierungenEntfernen = nullptr;
    QPushButton* BtnDruckKapitelMarkieren = nullptr;
    QPushButton* BtnDruck = nullptr;
    QCheckBox* ChkPreislistenseitenOhnePreiseDrucken = nullptr;
    QDateEdit* EdDruckdatum = nullptr;
    QLabel* LabZusammenfassungGesamt = nullptr;
    QLabel* LabZusammenfassungMarkiert = nullptr;

    void ApplySeitenlisteBreite();
    void BuildControls();
    void RbDruckTypClick();
    void EdDruckParameterChange(QObject* aSender);
    // Runs the printer dialog on a printer set up for the orientation.
    bool RunPrinterDialog(QPrinter& aPrinter);
    QString RunSaveFileDialog(const QString& aProposed);
    bool Schnittmarken() const;

    PriceListDocument& fDocument;
    TVyn6ViewerIni& fIni;
    PrintEdition fEdition;
    QList<PrintSheetRow> fRows;
    QStringList fLastMessages;
    PrinterDialog fPrinterDialog;
    SaveFileDialog fSaveFileDialog;
    FavoritenQuelle fFavoriten;
    std::function<QDate()> fToday;
    bool fLoading = false;
    int fPendingSeitenlisteBreite = 0;
};
