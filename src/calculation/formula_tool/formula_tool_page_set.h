#pragma once
// The pages of the program's formula tool behind the main frame's page
// interface: the coating formula selection (TFrameFormelBeschichtungspreisPBAuswahl)
// in an adapter; the pages not built yet (the base-price master data pages
// and the lens formula selection) stay placeholders until their frames exist.

#include "calculation/formula_tool/formula_tool_pages.h"

class TFrameFormelBeschichtungspreisPBAuswahl;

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
class ProgramFormulaToolPageFactory : public PlaceholderFormulaToolPageFactory {
public:
    FormulaToolSelectionPage* CreateCoatingSelection(QWidget* aParent) override;
};
