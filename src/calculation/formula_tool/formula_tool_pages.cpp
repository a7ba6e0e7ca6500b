/*
 * Builds the placeholder pages and keeps the process-wide default page factory. Each placeholder
 * is a plain page object with a fixed object name, so lookups by name still find it. The default
 * factory is the one SetDefaultFormulaToolPageFactory last installed, or otherwise a
 * function-local program factory.
 */
#include "calculation/formula_tool/formula_tool_pages.h"

#include "calculation/formula_tool/formula_tool_page_set.h"

namespace {

// Not owned. While this is nullptr, DefaultFormulaToolPageFactory hands out the program's factory.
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
    static ProgramFormulaToolPageFactory lProgram;
    return gFactory != nullptr ? *gFactory : lProgram;
}

void SetDefaultFormulaToolPageFactory(FormulaToolPageFactory* aFactory)
{
    gFactory = aFactory;
}
