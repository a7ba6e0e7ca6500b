#pragma once
// The pages the formula tool's main frame hosts on its tabs, seen through
// the small interface the main frame needs: the base-price master data page
// and its Swiss sibling, and the coating and lens formula selections. A
// factory makes them, so the main frame can be built and tested with any
// implementation. The placeholder factory gives pages that hold no controls
// and do nothing; the program's factory (formula_tool_page_set.h) gives the
// real pages that exist and placeholders for the others.
//
// Every page reports a change of a formula through OnFormelChange; the main
// frame binds it to its own DoFormelChange.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class TVyn6FormelSimple;
class Tvyn6Dataobject;

class FormulaToolPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) { fModel = aValue; }
    virtual void SetVyn6Data(Tvyn6Dataobject* aValue) { fData = aValue; }
    virtual void SetLanguageValues() {}

    std::function<void(QObject* aSender)> OnFormelChange;

protected:
    void DoFormelChange()
    {
        if (OnFormelChange)
            OnFormelChange(this);
    }
    TVyn6FormelSimple* fModel = nullptr;
    Tvyn6Dataobject* fData = nullptr;
};

// The base-price master data page (and the Swiss one).
class FormulaToolBasePricePage : public FormulaToolPage {
    Q_OBJECT
public:
    using FormulaToolPage::FormulaToolPage;
    // Shows the model's values.
    virtual void LoadData() {}
    virtual void SetHkkbAusblenden(bool) {}
    // The Swiss page's template panel.
    virtual void SetPanelVorlageVisible(bool) {}
};

// The lists of the selection pages whose layout the settings file keeps.
enum class FormulaToolListKind { GlaspreisPB, AlleGlaeser, OptionspreisPB };

// The coating or lens formula selection: one tab per formula.
class FormulaToolSelectionPage : public FormulaToolPage {
    Q_OBJECT
public:
    using FormulaToolPage::FormulaToolPage;
    virtual void CreatePages() {}
    // Shows current lens and coating data.
    virtual void Load() {}
    virtual void SetBasispreisVisible(bool) {}
    virtual void SetEKSplitVisible(bool) {}
    virtual void SetUvpVisible(bool) {}
    virtual void SetSbAktionVisible(bool) {}
    virtual bool VoreinstellungPreiseEkGleich0Markieren() const { return fEkGleich0; }
    virtual void SetVoreinstellungPreiseEkGleich0Markieren(bool aValue) { fEkGleich0 = aValue; }
    virtual bool BtnPauschalErhoehenVisible() const { return fPauschal; }
    virtual void SetBtnPauschalErhoehenVisible(bool aValue) { fPauschal = aValue; }
    // Every lens / coating of the model takes the recommended retail price.
    virtual void AlleUvpZuweisen() {}
    // Every lens / coating of the standard formula takes the imported
    // selling price 1:1.
    virtual void AlleDerStandardformelUndImpVK1Zu1Zuweisen() {}
    // Column widths of the price grid.
    virtual QList<int> HeaderSize() const { return fHeaderSize; }
    virtual void SetHeaderSize(const QList<int>& aValue) { fHeaderSize = aValue; }
    // The header layout of the first formula page's list of the kind;
    // nothing when no such page exists. Writing goes to every such page.
    virtual std::optional<QString> ListIniHeaderData(FormulaToolListKind) const { return std::nullopt; }
    virtual void SetListIniHeaderData(FormulaToolListKind, const QString&) {}
    virtual std::optional<int> ListWidth(FormulaToolListKind) const { return std::nullopt; }
    virtual void SetListWidth(FormulaToolListKind, int) {}

private:
    QList<int> fHeaderSize;
    bool fEkGleich0 = false;
    bool fPauschal = false;
};

class FormulaToolPageFactory {
public:
    virtual ~FormulaToolPageFactory() = default;
    virtual FormulaToolBasePricePage* CreateBasePricePage(QWidget* aParent) = 0;
    virtual FormulaToolBasePricePage* CreateSwissBasePricePage(QWidget* aParent) = 0;
    virtual FormulaToolSelectionPage* CreateCoatingSelection(QWidget* aParent) = 0;
    virtual FormulaToolSelectionPage* CreateLensSelection(QWidget* aParent) = 0;
};

// Pages without controls (see the file comment).
class PlaceholderFormulaToolPageFactory : public FormulaToolPageFactory {
public:
    FormulaToolBasePricePage* CreateBasePricePage(QWidget* aParent) override;
    FormulaToolBasePricePage* CreateSwissBasePricePage(QWidget* aParent) override;
    FormulaToolSelectionPage* CreateCoatingSelection(QWidget* aParent) override;
    FormulaToolSelectionPage* CreateLensSelection(QWidget* aParent) override;
};

// The factory the main frame uses when it is given none: the program's one
// unless another was installed.
FormulaToolPageFactory& DefaultFormulaToolPageFactory();
// Installs a factory (not owned); nullptr installs the program's one again.
void SetDefaultFormulaToolPageFactory(FormulaToolPageFactory* aFactory);
