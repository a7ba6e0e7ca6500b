#pragma once
// The colour dialogs: a palette of 24 named colours kept in a small settings
// file (sections "FarbWerte" with "r;g;b", "Farbbezeichnung" with the name
// and "Farbabstufung" with the shade in percent), with black, white and a
// shade row; and an input dialog that edits one colour as RGB and as CMYK
// together with its name. Colours are engine colours (red in the low byte).

#include "layout_engine/design_board/board_input_dialogs.h"
#include "layout_engine/zor_draw_item.h"

#include <QFrame>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class TNumEdit;

// A colour field that answers a left click (choose) and a right click (store
// the current colour into its slot).
class ColourPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* aParent = nullptr);
    TColor Colour() const { return FColour; }
    void SetColour(TColor aColour);
    // Lowered when it shows the current colour.
    void SetPressed(bool aPressed);
    bool IsPressed() const { return frameShadow() == QFrame::Sunken; }
Q_SIGNALS:
    void Clicked(Qt::MouseButton aButton);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;

private:
    TColor FColour = 0;
};

class TFormZorFarbAuswahl2 : public TFormZorDialogBase {
    Q_OBJECT
public:
    TFormZorFarbAuswahl2();
    static bool Execute(QString& aName, TColor& aColor);
    void RGBChanged();
    void CMYKChanged();
    TColor PreviewColour() const { return PanelFarbe->Colour(); }

    QLineEdit* EdFarbNAme;
    TNumEdit* EdR;
    TNumEdit* EdG;
    TNumEdit* EdB;
    TNumEdit* EdC;
    TNumEdit* EdM;
    TNumEdit* EdY;
    TNumEdit* EdK;
    ColourPanel* PanelFarbe;
    // The number of times each handler did its work (for tests).
    int RGBHandled = 0;
    int CMYKHandled = 0;

private:
    bool isset = false;
};

class TFormZorFarbAuswahl : public TFormZorDialogBase {
    Q_OBJECT
public:
    static constexpr int SlotCount = 24;

    TFormZorFarbAuswahl();
    // aIniFile: the palette settings; aIniFile2: the fallback list.
    static bool Execute(const QString& aIniFile, const QString& aIniFile2, TColor& aColor);
    void Setup(const QString& aIniFile, const QString& aIniFile2, TColor aColor);
    void LoadData();
    // Opens the input dialog for slot n (1..24) and stores its answer.
    void changeColor(TColor aColor, const QString& aName, int aSlot);
    void SetFarbabstufung(int aPercent);
    TColor CurrentColour() const { return lColor; }

    struct Slot {
        QLabel* LabBezeichnung = nullptr;
        QLabel* labFarbe = nullptr;
        ColourPanel* PanelFarbe = nullptr;
        QPushButton* BtnFarbeAendern = nullptr;
        ColourPanel* PanelFarbeP1 = nullptr;
    };
    std::array<Slot, SlotCount> Slots;
    ColourPanel* PanelFarbeBlack;
    ColourPanel* PanelFarbewhite;
    TNumEdit* EdFarbabstufung;

private:
    void Choose(TColor aColour);
    QString lIniFile;
    QString lIniFile2;
    TColor lColor = 0;
    bool fLoading = false;
};
