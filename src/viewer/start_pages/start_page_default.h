#pragma once
// The default start page (TFrameUebersicht, with a Parcelo introduction in
// that edition) and the Nuvik start page (TFrameUebersichtNuvik): the same
// pages with clickable labels; the default one has a section button for its
// video page, the Nuvik one only the page.

#include "viewer/start_pages/start_page_frame.h"

class TFrameUebersicht : public StartPageFrame {
    Q_OBJECT
public:
    TFrameUebersicht(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                     QWidget* aParent = nullptr);

    QLabel* LabUebersichtEinleitung = nullptr;
    ClickableLabel* LabUebersichtAllgemeineInfosPreislistenseiten = nullptr;
    ClickableLabel* LabUebersichtAllgemeineInfosKalkulation = nullptr;
    ClickableLabel* LabUebersichtAllgemeineInfosDruck = nullptr;
    ClickableLabel* LabUebersichtPreiseAnschauenStarten = nullptr;
    ClickableLabel* LabUebersichtPreisekalkulierenStarten = nullptr;
    ClickableLabel* LabUebersichtPreisSeitenDruckenStarten = nullptr;
    ClickableLabel* LabUebersichtPreisSeitenPremiumDruckStarten = nullptr; // default frame only
    ClickableLabel* LabTWizardStarten = nullptr;
    ClickableLabel* LabUebersichtVideoHilfeStarten = nullptr;

protected:
    TFrameUebersicht(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches, QWidget* aParent,
                     bool aNuvik);
};

class TFrameUebersichtNuvik : public TFrameUebersicht {
    Q_OBJECT
public:
    TFrameUebersichtNuvik(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                          QWidget* aParent = nullptr);
};
