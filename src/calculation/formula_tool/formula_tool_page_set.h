#pragma once
// The pages of the program's formula tool behind the main frame's page
// interface, each in a small adapter: the base-price master data page
// (TFramevyn6FormelToolBasispreisStamdaten), the Swiss one
// (TFramevyn6FormelToolBasispreisStamdatenCH), the coating formula selection
// (TFrameFormelBeschichtungspreisPBAuswahl) and the lens formula selection
// (TFrameFormelGlaspreisPBAuswahl).

#include "calculation/formula_tool/formula_tool_pages.h"

class TFrameFormelBeschichtungspreisPBAuswahl;
class TFrameFormelGlaspreisPBAuswahl;
class TFramevyn6FormelToolBasispreisStamdaten;
class TFramevyn6FormelToolBasispreisStamdatenCH;

class BasePricePageAdapter : public FormulaToolBasePricePage {
    Q_OBJECT
public:
    explicit BasePricePageAdapter(QWidget* aParent = nullptr);
    TFramevyn6FormelToolBasispreisStamdaten* Frame() const { return fFrame; }
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) override;
    void SetLanguageValues() override;
    void LoadData() override;
    void SetHkkbAusblenden(bool aValue) override;

private:
    TFramevyn6FormelToolBasispreisStamdaten* fFrame;
};

class SwissBasePricePageAdapter : public FormulaToolBasePricePage {
    Q_OBJECT
public:
    explicit SwissBasePricePageAdapter(QWidget* aParent = nullptr);
    TFramevyn6FormelToolBasispreisStamdatenCH* Frame() const { return fFrame; }
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) override;
    void SetLanguageValues() override;
    void LoadData() override;
    void SetPanelVorlageVisible(bool aValue) override;

private:
    TFramevyn6FormelToolBasispreisStamdatenCH* fFrame;
};

// The lens formula selection seen as a selection page.
class LensSelectionAdapter : public FormulaToolSelectionPage {
    Q_OBJECT
public:
    explicit LensSelectionAdapter(QWidget* aParent = nullptr);

    TFrameFormelGlaspreisPBAuswahl* Frame() const { return fFrame; }

    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) override;
    void SetVyn6Data(Tvyn6Dataobject* aValue) override;
    void SetLanguageValues() override;
    void CreatePages() override;
    void Load() override;
    void SetBasispreisVisible(bool aValue) override;
    void SetEKSplitVisible(bool aValue) override;
    void SetUvpVisible(bool aValue) override;
    void SetSbAktionVisible(bool aValue) override;
    bool BtnPauschalErhoehenVisible() const override;
    void SetBtnPauschalErhoehenVisible(bool aValue) override;
    void AlleUvpZuweisen() override;
    void AlleDerStandardformelUndImpVK1Zu1Zuweisen() override;
    QList<int> HeaderSize() const override;
    void SetHeaderSize(const QList<int>& aValue) override;
    std::optional<QString> ListIniHeaderData(FormulaToolListKind aKind) const override;
    void SetListIniHeaderData(FormulaToolListKind aKind, const QString& aValue) override;
    std::optional<int> ListWidth(FormulaToolListKind aKind) const override;
    void SetListWidth(FormulaToolListKind aKind, int aValue) override;

private:
    TFrameFormelGlaspreisPBAuswahl* fFrame;
};

// The coating formula selection seen as a selection page.
class CoatingSelectionAdapter : public FormulaToolSelectionPage {
    Q_OBJECT
public:
    explicit CoatingSelectionAdapter(QWidget* aParent = nullptr);

    TFrameFormelBeschichtungspreisPBAuswahl* Frame() const { return fFrame; }

    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) override;
    void SetVyn6Data(Tvyn6Dataobject* aValue) override;
    void SetLanguageValues() override;
    void CreatePages() override;
    void Load() override;
    void SetBasispreisVisible(bool aValue) override;
    void SetEKSplitVisible(bool aValue) override;
    void SetUvpVisible(bool aValue) override;
    void SetSbAktionVisible(bool aValue) override;
    bool VoreinstellungPreiseEkGleich0Markieren() const override;
    void SetVoreinstellungPreiseEkGleich0Markieren(bool aValue) override;
    bool BtnPauschalErhoehenVisible() const override;
    void SetBtnPauschalErhoehenVisible(bool aValue) override;
    void AlleUvpZuweisen() override;
    void AlleDerStandardformelUndImpVK1Zu1Zuweisen() override;
    QList<int> HeaderSize() const override;
    void SetHeaderSize(const QList<int>& aValue) override;
    std::optional<QString> ListIniHeaderData(FormulaToolListKind aKind) const override;
    void SetListIniHeaderData(FormulaToolListKind aKind, const QString& aValue) override;
    std::optional<int> ListWidth(FormulaToolListKind aKind) const override;
    void SetListWidth(FormulaToolListKind aKind, int aValue) override;

private:
    TFrameFormelBeschichtungspreisPBAuswahl* fFrame;
};

// The program's pages (see the file comment).
class ProgramFormulaToolPageFactory : public FormulaToolPageFactory {
public:
    FormulaToolBasePricePage* CreateBasePricePage(QWidget* aParent) override;
    FormulaToolBasePricePage* CreateSwissBasePricePage(QWidget* aParent) override;
    FormulaToolSelectionPage* CreateCoatingSelection(QWidget* aParent) override;
    FormulaToolSelectionPage* CreateLensSelection(QWidget* aParent) override;
};
