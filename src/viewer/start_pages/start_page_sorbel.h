#pragma once
// The start page of the Sorbel edition (TFrameUebersichtSorbel): all texts
// in French when the user language is French, else in German, set again at
// every language change.

#include "viewer/start_pages/start_page_frame.h"

class TFrameUebersichtSorbel : public StartPageFrame {
    Q_OBJECT
public:
    TFrameUebersichtSorbel(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                           QWidget* aParent = nullptr);

    void SetLanguageValues() override;

    QLabel* LabTInfo01 = nullptr;
    QLabel* LabTInfo02 = nullptr;
    QLabel* LabTPreiseBerechnen01 = nullptr;
    QLabel* LabTPreiseBerechnen02a = nullptr;
    ClickableLabel* LabTPreiseBerechnen02b = nullptr;
    QLabel* LabTPreiseBerechnen02c = nullptr;
    ClickableLabel* LabUebersichtPreisekalkulierenStarten = nullptr;
    QLabel* LabTPreiseAnschauen01 = nullptr;
    ClickableLabel* LabTPreiseAnschauen03 = nullptr;
    QLabel* LabTPreisseiteDrucken01 = nullptr;
    ClickableLabel* LabTPreisseiteDrucken03 = nullptr;
};
