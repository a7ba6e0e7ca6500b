#pragma once
// The start pages of the Tandrel DE/AT editions (TFrameUebersichtTandrel)
// and, built on the same command buttons, of the Astrev and QX editions
// (start_page_astrev.h).
//
// The Tandrel page also asks once how the recommended retail prices, which
// the manufacturer delivers again, are to be used (PanelAllgemeineInfosUvp,
// shown while the settings key "UvpHinweisButtonauswahl" is empty): keep the
// calculation, or take the recommended price for every lens and coating
// through the formula tool (SetUvpAssigner).

#include "viewer/start_pages/start_page_frame.h"

#include <QDateTime>

#include <functional>

class QCheckBox;

// The pages with the command buttons of the Tandrel and Astrev frames.
class CommandButtonStartPage : public StartPageFrame {
    Q_OBJECT
public:
    QPushButton* BtnPreislistenseiten1 = nullptr;
    QPushButton* BtnKalkulation1 = nullptr;
    QPushButton* BtnPreislistendruck1 = nullptr;
    QPushButton* BtnKalkulation2 = nullptr;
    QPushButton* BtnKalkulationsassistent = nullptr;
    QPushButton* BtnFormelnImportieren = nullptr;
    QPushButton* BtnPreisseiten2 = nullptr;
    QPushButton* BtnPreisseitenDrucken = nullptr;
    QLabel* LabTWillkommen = nullptr;
    QLabel* LabTWasAlsNaechstesErledigen = nullptr;
    QLabel* LabTUebersichtInfo = nullptr;
    QLabel* LabTPreiseKalkulieren = nullptr;
    QLabel* LabTPreisseitenAnschauen = nullptr;
    QLabel* LabTPreisseitenDrucken = nullptr;

protected:
    CommandButtonStartPage(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                           QWidget* aParent);
    // The section buttons and pages with their texts and buttons; the
    // information page gets the welcome text, then aBetween (when given),
    // then the question and the three buttons.
    void BuildCommandPages(const QString& aWelcome, const QString& aCalculation,
                           const QString& aPrint, QWidget* aBetween);
};

class TFrameUebersichtTandrel : public CommandButtonStartPage {
    Q_OBJECT
public:
    TFrameUebersichtTandrel(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                            QWidget* aParent = nullptr);

    // The formula tool's SetAllToUvp (every lens and coating takes its
    // recommended retail price). Without one the prices stay.
    void SetUvpAssigner(std::function<void()> aAssigner) { fUvpAssigner = std::move(aAssigner); }
    void SetClock(std::function<QDateTime()> aClock) { fClock = std::move(aClock); }

    void SetLanguageValues() override;

    void ChkUebersichtDieseSeiteBeiJedemStartZeigenClick();
    void BtnUvpBestehendeKalkulationBeibehaltenClick();
    void BtnUvpFuerAlleGlaeserundBeschichtungenVerwendenClick();

    QCheckBox* ChkUebersichtDieseSeiteBeiJedemStartZeigen = nullptr;
    QWidget* PanelAllgemeineInfosUvp = nullptr;
    QPushButton* BtnUvpBestehendeKalkulationBeibehalten = nullptr;
    QPushButton* BtnUvpFuerAlleGlaeserundBeschichtungenVerwenden = nullptr;

private:
    QString Stamp() const;

    std::function<void()> fUvpAssigner;
    std::function<QDateTime()> fClock;
};
