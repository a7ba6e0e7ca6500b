#pragma once
// The start page of the Astrev and QX editions (TFrameUebersichtAstrev): the
// command buttons of the Tandrel page, and a check box that keeps the page
// from opening at the next start (the inverse of "UebersichtIstStartseite").

#include "viewer/start_pages/start_page_tandrel.h"

class QCheckBox;

class TFrameUebersichtAstrev : public CommandButtonStartPage {
    Q_OBJECT
public:
    TFrameUebersichtAstrev(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                           QWidget* aParent = nullptr);

    void ChkUebersichtDieseSeiteBeiStartNichtZeigenClick();

    QCheckBox* ChkUebersichtDieseSeiteBeiStartNichtZeigen = nullptr;
    QLabel* LabElektronischeAstrevPreislisteAnzeigen = nullptr;
    QLabel* LabNichtMehrAnzeigen = nullptr;
};
