#pragma once
// The tab "Glasauswahl": the optician enters a prescription for both eyes,
// picks a lens and up to five coatings and sees the prices per side and the
// sums; two comparison lists keep combinations side by side (list 1 is the
// named comparison group of the settings file, list 2 a scratch list).
//
// The frame only shows its LensSelectionModel and hands every input to it;
// it changes nothing in the document.
//
//   TFrameGlasauswahl* f = new TFrameGlasauswahl(doc, ini, tabWidget);
//   tabWidget->addTab(f, ViewerText(vyn6Vl_HF_Glasauswahl));
//   // when the tab becomes the active tab:
//   f->CalcAll();

#include "viewer/lens_selection/lens_selection_model.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;
class TFrameGlaeservergleichsliste;
class TNumEdit;
class TSphCylEdit;
class TVyn6ViewerIni;

class TFrameGlasauswahl : public QWidget {
    Q_OBJECT

public:
    TFrameGlasauswahl(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent = nullptr);
    ~TFrameGlasauswahl() override;

    // Fills everything from the document. The frame fills when it is first
    // shown or used (its model, a command, CalcAll), and again when the
    // document is replaced: at once while shown, else on the next use.
    void DoCreate();
    void EnsureFilled();
    void DoDestroy() {}
    void SetLanguage();
    // The prices of the selection, then both comparison lists (nothing
    // before the frame filled: filling calculates them).
    void CalcAll();

    // The model, filled.
    LensSelectionModel& Model();
    // List 1 or 2; another number raises EkvException.
    TFrameGlaeservergleichsliste* FrameGlaeservergleichsliste(int aIndex) const;

    // The comparison-list and group commands.
    void SbGlasKopierenZurListeClick(int aListe);
    void SbGlasKopierenVonListeClick(int aListe);
    void SbGlasKopieren2Nach1Click();
    void SbGlasKopieren1Nach2Click();
    void ListeEntfernen(int aListe);
    void CbGlasgruppenChange(const QString& aName);
    void SbGlasGruppeNeuClick();
    void SbGlasGruppeAendernClick();
    void SbGlasGruppeLoeschenClick();
    void BtnRuecksetzenClick();
    QString Glasgruppe() const;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void BuildControls();
    void ConnectControls();
    // Shows the model in the controls without running their handlers.
    void UpdateFromModel();
    void UpdateCalcParams();
    void LoadGlasgruppen(const QString& aSelect);
    void SaveGlasgruppe();
    void SetButtons();

    PriceListDocument& fDocument;
    TVyn6ViewerIni& fIni;
    LensSelectionModel fModel;
    std::array<TFrameGlaeservergleichsliste*, 2> fListen{};
    QList<QLabel*> fCaptionLabels;
    bool fUpdating = false;
    bool fFilled = false;

    // The controls, by their form names (tests and scripts find them by
    // their object names).
    std::array<TSphCylEdit*, 2> EdSph{};
    std::array<TSphCylEdit*, 2> EdCyl{};
    std::array<TSphCylEdit*, 2> EdAdd{};
    std::array<TNumEdit*, 2> EdMinDm{};
    QComboBox* CbTyp = nullptr;
    QComboBox* CbGlas = nullptr;
    QLineEdit* EdGlasEDV = nullptr;
    std::array<QComboBox*, 2> CbDM{};
    // Vergütung, Farbe, Option 1 to 3.
    std::array<QComboBox*, LensSelectionCoatingCount> CbCoating{};
    std::array<QLineEdit*, LensSelectionCoatingCount> EdCoatingEdv{};
    QComboBox* CbPreisZuordnungsname = nullptr;
    std::array<QCheckBox*, 2> ChkGlasVorhanden{};
    // [side][lens, five coatings]
    std::array<std::array<TNumEdit*, LensSelectionPriceCount>, 2> EdPreis{};
    TNumEdit* EdPreisFassung = nullptr;
    TNumEdit* EdPreisSonstiges = nullptr;
    QLabel* LabPreisR = nullptr;
    QLabel* LabPreisL = nullptr;
    QLabel* LabPreisRL = nullptr;
    QLabel* LabPreisSumme = nullptr;
    QLabel* LabInfo = nullptr;
    QComboBox* CbGlasgruppen = nullptr;
    QPushButton* BtnRuecksetzen = nullptr;
    QToolButton* SbGlasKopieren1ZurListe = nullptr;
    QToolButton* SbGlasKopieren1VonListe = nullptr;
    QToolButton* SbGlasKopieren2ZurListe = nullptr;
    QToolButton* SbGlasKopieren2VonListe = nullptr;
    QToolButton* SbGlasKopieren2Nach1 = nullptr;
    QToolButton* SbGlasKopieren1Nach2 = nullptr;
    QToolButton* SbGlasGruppeNeu = nullptr;
    QToolButton* SbGlasGruppeAendern = nullptr;
    QToolButton* SbGlasGruppeLoeschen = nullptr;
};
