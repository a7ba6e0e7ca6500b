#include "calculation/formula_tool/formula_tool_page_set.h"

#include "calculation/formula_tool/coating_formula_selection.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CoatingSelectionAdapter::CoatingSelectionAdapter(QWidget* aParent) : FormulaToolSelectionPage(aParent)
{
    setObjectName(u"CoatingSelectionAdapter"_s);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    fFrame = new TFrameFormelBeschichtungspreisPBAuswahl(this);
    fFrame->setObjectName(u"FrameFormelBeschichtungspreisPBAuswahl"_s);
    lLayout->addWidget(fFrame);
    fFrame->SetOnFormelChange([this](QObject*) { DoFormelChange(); });
}

void CoatingSelectionAdapter::SetVyn6FormelSimple(TVyn6FormelSimple* aValue)
{
    FormulaToolSelectionPage::SetVyn6FormelSimple(aValue);
    fFrame->SetVyn6FormelSimple(aValue);
}

void CoatingSelectionAdapter::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    FormulaToolSelectionPage::SetVyn6Data(aValue);
    fFrame->SetVyn6Data(aValue);
}

void CoatingSelectionAdapter::SetLanguageValues()
{
    fFrame->SetLanguageValues();
}

void CoatingSelectionAdapter::CreatePages()
{
    fFrame->CreatePages();
}

void CoatingSelectionAdapter::Load()
{
    // The page needs the data object; before it is set there is nothing to show.
    if (fData != nullptr && fModel != nullptr)
        fFrame->Load();
}

void CoatingSelectionAdapter::SetBasispreisVisible(bool aValue)
{
    fFrame->SetBasispreisVisible(aValue);
}

void CoatingSelectionAdapter::SetEKSplitVisible(bool aValue)
{
    fFrame->SetEKSplitVisible(aValue);
}

void CoatingSelectionAdapter::SetUvpVisible(bool aValue)
{
    fFrame->SetUvpVisible(aValue);
}

void CoatingSelectionAdapter::SetSbAktionVisible(bool aValue)
{
    fFrame->SetSbAktionVisible(aValue);
}

bool CoatingSelectionAdapter::VoreinstellungPreiseEkGleich0Markieren() const
{
    return fFrame->VoreinstellungPreiseEkGleich0Markieren();
}

void CoatingSelectionAdapter::SetVoreinstellungPreiseEkGleich0Markieren(bool aValue)
{
    fFrame->SetVoreinstellungPreiseEkGleich0Markieren(aValue);
}

bool CoatingSelectionAdapter::BtnPauschalErhoehenVisible() const
{
    return fFrame->BtnPauschalErhoehenVisible();
}

void CoatingSelectionAdapter::SetBtnPauschalErhoehenVisible(bool aValue)
{
    fFrame->SetBtnPauschalErhoehenVisible(aValue);
}

void CoatingSelectionAdapter::AlleUvpZuweisen()
{
    fFrame->AlleBeschichtungenUvpZuweisen();
}

void CoatingSelectionAdapter::AlleDerStandardformelUndImpVK1Zu1Zuweisen()
{
    fFrame->AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen();
}

QList<int> CoatingSelectionAdapter::HeaderSize() const
{
    return fFrame->GetHeaderSize();
}

void CoatingSelectionAdapter::SetHeaderSize(const QList<int>& aValue)
{
    fFrame->SetHeaderSize(aValue);
}

std::optional<QString> CoatingSelectionAdapter::ListIniHeaderData(FormulaToolListKind aKind) const
{
    if (aKind != FormulaToolListKind::OptionspreisPB || fFrame->Frames().isEmpty())
        return std::nullopt;
    return fFrame->ListOptionsIniHeaderData();
}

void CoatingSelectionAdapter::SetListIniHeaderData(FormulaToolListKind aKind, const QString& aValue)
{
    if (aKind == FormulaToolListKind::OptionspreisPB)
        fFrame->SetListOptionsIniHeaderData(aValue);
}

std::optional<int> CoatingSelectionAdapter::ListWidth(FormulaToolListKind aKind) const
{
    if (aKind != FormulaToolListKind::OptionspreisPB || fFrame->Frames().isEmpty())
        return std::nullopt;
    return fFrame->ListOptionsWidth();
}

void CoatingSelectionAdapter::SetListWidth(FormulaToolListKind aKind, int aValue)
{
    if (aKind == FormulaToolListKind::OptionspreisPB)
        fFrame->SetListOptionsWidth(aValue);
}

FormulaToolSelectionPage* ProgramFormulaToolPageFactory::CreateCoatingSelection(QWidget* aParent)
{
    return new CoatingSelectionAdapter(aParent);
}
