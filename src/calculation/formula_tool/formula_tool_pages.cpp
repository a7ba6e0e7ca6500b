#include "calculation/formula_tool/formula_tool_pages.h"

namespace {

FormulaToolPageFactory* gFactory = nullptr;

template <class T>
T* Named(T* aPage, const char* aName)
{
    aPage->setObjectName(QString::fromLatin1(aName));
    return aPage;
}

} // namespace

FormulaToolBasePricePage* PlaceholderFormulaToolPageFactory::CreateBasePricePage(QWidget* aParent)
{
    return Named(new FormulaToolBasePricePage(aParent), "Framevyn6FormelToolBasispreisStamdaten");
}

FormulaToolBasePricePage* PlaceholderFormulaToolPageFactory::CreateSwissBasePricePage(QWidget* aParent)
{
    return Named(new FormulaToolBasePricePage(aParent), "Framevyn6FormelToolBasispreisStamdatenCH");
}

FormulaToolSelectionPage* PlaceholderFormulaToolPageFactory::CreateCoatingSelection(QWidget* aParent)
{
    return Named(new FormulaToolSelectionPage(aParent), "FrameFormelBeschichtungspreisPBAuswahl");
}

FormulaToolSelectionPage* PlaceholderFormulaToolPageFactory::CreateLensSelection(QWidget* aParent)
{
    return Named(new FormulaToolSelectionPage(aParent), "FrameFormelGlaspreisPBAuswahl");
}

FormulaToolPageFactory& DefaultFormulaToolPageFactory()
{
    static PlaceholderFormulaToolPageFactory lPlaceholder;
    return gFactory != nullptr ? *gFactory : lPlaceholder;
}

void SetDefaultFormulaToolPageFactory(FormulaToolPageFactory* aFactory)
{
    gFactory = aFactory;
}
