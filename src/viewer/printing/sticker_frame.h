#pragma once
// The tab "Aufkleber": the document's sticker pages printed onto sticker
// sheets, each sticker at one of up to ten positions of the document
// settings, starting at a sticker number the user chooses. The main window
// keeps the menu entry hidden, so only a window that shows the tab reaches
// it.
//
//   TFrameDruckAufkleber* f = new TFrameDruckAufkleber(doc, ini, tabWidget);
//   tabWidget->addTab(f, QStringLiteral("Aufkleber"));

#include "viewer/printing/print_frame.h"

#include <QPointF>

// The places of stickers: sheet (from 0) and position number (from 1).
struct StickerPlace {
    int Sheet = 0;
    int Position = 0;
    bool operator==(const StickerPlace&) const = default;
};
// The positions (cm) that count: n = 1..10 with both values above 0, in
// the order of n.
QList<QPointF> StickerPositions(const PriceListDocument& aDocument);
// Where aCount stickers go from the start number on: when the position
// number passes the last position a new sheet begins at position 1. The
// start number names a position of the sheet in the printer, so a start
// number beyond the last position leaves that sheet empty and puts the first
// sticker at position 1 of the next one. A start number below 1 counts as 1.
QList<StickerPlace> PlanStickers(int aPositionCount, int aStartNummer, int aCount);

class TFrameDruckAufkleber : public QWidget {
    Q_OBJECT

public:
    TFrameDruckAufkleber(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent = nullptr);

    void DoCreate();
    void DoDestroy() {}
    void SetLanguage() {}
    void SetPrinterDialog(TFrameDruck::PrinterDialog aDialog) { fPrinterDialog = std::move(aDialog); }
    void FillListe();
    void SetZusammenfassung();
    void BtnDruckClick();
    const QStringList& LastMessages() const { return fLastMessages; }

private:
    // The controls (tests and scripts find them by their object names).
    QListWidget* LbSeitenListe = nullptr;
    QPushButton* BtnAllesMarkieren = nullptr;
    QPushButton* BtnMarkierungenEntfernen = nullptr;
    QPushButton* BtnDruck = nullptr;
    QLabel* LabZusammenfassungGesamt = nullptr;
    QLabel* LabZusammenfassungMarkiert = nullptr;
    TNumEdit* EdDruckAbstandOben = nullptr;
    TNumEdit* EdDruckAbstandLinks = nullptr;
    TNumEdit* EdDruckSkalierung = nullptr;
    TNumEdit* EdAufklebernummer = nullptr;

    PriceListDocument& fDocument;
    TFrameDruck::PrinterDialog fPrinterDialog;
    QList<int> fIds;
    QStringList fLastMessages;
};
