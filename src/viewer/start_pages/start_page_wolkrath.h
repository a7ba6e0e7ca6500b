#pragma once
// The start page of the Wolkrath editions (TFrameUebersichtWolkrath), laid
// out per country at creation: the DE edition with notes on the recommended
// retail prices, AT without the professional print section, CH with the
// calculation texts stacked compactly and without data import, professional
// print and the note on new lenses. Its wizard button refuses to start the
// wizard while the old calculation module is switched on.

#include "viewer/start_pages/start_page_frame.h"

class TFrameUebersichtWolkrath : public StartPageFrame {
    Q_OBJECT
public:
    TFrameUebersichtWolkrath(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                             QWidget* aParent = nullptr);

    // The wizard is refused (with its message) under "AltesKalkulationsmodulVerwenden".
    void RunCommand(StartPageCommand aCommand) override;

    QPushButton* BtnKalkulation2 = nullptr;
    QPushButton* BtnKalkulationsassistent = nullptr;
    QPushButton* BtnDatenImportieren = nullptr;
    QPushButton* BtnDatenExportieren = nullptr;
    QPushButton* BtnPreisseiten2 = nullptr;
    QPushButton* BtnPreisseitenDrucken = nullptr;
    QPushButton* BtnPreisseitenProfessionellerDruck = nullptr;
    QLabel* LabUvpHinweis = nullptr;
    QLabel* LabNeueGlaeserHinweis = nullptr;
    QLabel* LabTProfessionellerDruck = nullptr;
    QLabel* LabProfessionellerDruckText = nullptr;
    QLabel* LabProfessionellerDruckHinweis = nullptr;
};
