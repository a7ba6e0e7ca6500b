/*
 * Implements the behaviour shared by all lens-list frames. Getters, setters and SbAktionVisible
 * forward to the price table that a descendant returns from GetFrameFormelToolGlaspreis. The three
 * events pass through to whatever callbacks the owner set. The lens rows are built in two steps:
 * FillLensRows turns a code list into rows using the data object's catalogue, then hands over to
 * RefreshLensRows. RefreshLensRows and RefreshLensRow fill in the formula name and availability
 * from the formula model. They can also be called on their own after the model changes and the
 * code set has not.
 */
#include "calculation/formula_tool/lens_list_base.h"

#include "base/controls/input_dialogs.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "calculation/formula_tool/lens_price_table.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/formel_simple.h"

#include <algorithm>

TFrameFormeltoolGlaeserBase::TFrameFormeltoolGlaeserBase(QWidget* aParent) : TFrameFormeltoolBase(aParent) {}

// Does nothing when no owner has set the callback, so a frame can change formulas without a
// listener.
void TFrameFormeltoolGlaeserBase::DoFormelChange()
{
    if (FOnFormelChange)
        FOnFormelChange(this);
}

// Both model getters go through GetFrameFormelToolGlaspreis. On a descendant that does not
// override it they throw rather than return nullptr; a nullptr result comes only from an override
// that has no table.
Tvyn6Dataobject* TFrameFormeltoolGlaeserBase::GetVyn6Data() const
{
    TFrameFormelToolGlaspreis* lTable = GetFrameFormelToolGlaspreis();
    return lTable != nullptr ? lTable->Vyn6Data() : nullptr;
}

TVyn6FormelSimple* TFrameFormeltoolGlaeserBase::GetVyn6FormelSimple() const
{
    TFrameFormelToolGlaspreis* lTable = GetFrameFormelToolGlaspreis();
    return lTable != nullptr ? lTable->Vyn6FormelSimpleOrNull() : nullptr;
}

// Without a price table the value is dropped silently, and the getters keep returning nullptr.
void TFrameFormeltoolGlaeserBase::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    if (TFrameFormelToolGlaspreis* lTable = GetFrameFormelToolGlaspreis())
        lTable->SetVyn6Data(aValue);
}

void TFrameFormeltoolGlaeserBase::SetVyn6FormelSimple(TVyn6FormelSimple* aValue)
{
    if (TFrameFormelToolGlaspreis* lTable = GetFrameFormelToolGlaspreis())
        lTable->SetVyn6FormelSimple(aValue);
}

void TFrameFormeltoolGlaeserBase::SetLanguageValues() {}

// The code is checked before the model, so an empty AktiverGlasEdvCode never reaches the settings
// list.
TVyn6FormelSimpleGlasformelEingeschaften* TFrameFormeltoolGlaeserBase::AktiveGlasformelEingeschaften() const
{
    const QString lCode = AktiverGlasEdvCode();
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    if (lCode.isEmpty() || lModel == nullptr)
        return nullptr;
    return lModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(lCode);
}

// Every base method that reaches the price table calls this, so the exception surfaces from
// getters, setters and SbAktionVisible alike.
TFrameFormelToolGlaspreis* TFrameFormeltoolGlaeserBase::GetFrameFormelToolGlaspreis() const
{
    throw EkvException(
        QStringLiteral("TFrameFormeltoolGlaeserBase.GetFrameFormelToolGlaspreis -> Function nicht überschrieben"));
}

void TFrameFormeltoolGlaeserBase::MarkierteVerschieben(const QString& aFormelname)
{
    Q_UNUSED(aFormelname);
    throw EkvException(QStringLiteral("TFrameFormeltoolGlaeserBase.MarkierteVerschieben -> Methode nicht überschrieben"));
}

void TFrameFormeltoolGlaeserBase::MarkierteVerschieben()
{
    // Without a formula model nothing is offered. Cancelling the dialog moves nothing. What is
    // passed on is the chosen name, not an id, so the overload has to resolve the formula by its
    // name.
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    if (lModel == nullptr)
        return;
    TStringList lNamen;
    lModel->GlasFormeln()->FormelnamenToStrings(lNamen, true);
    QString lName;
    if (SelectString(FtText(TkvLanguageItems_Formeltool::vyn6Ft_114_FormelAuswaehlen), lNamen, lName,
                     CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                     CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen)))
        MarkierteVerschieben(lName);
}

void TFrameFormeltoolGlaeserBase::MarkierteGlaeserSindVerfuegbar() {}

void TFrameFormeltoolGlaeserBase::MarkierteGlaeserSindNichtVerfuegbar() {}

bool TFrameFormeltoolGlaeserBase::SbAktionVisible() const
{
    TFrameFormelToolGlaspreis* lTable = GetFrameFormelToolGlaspreis();
    return lTable != nullptr && lTable->SbAktionVisible();
}

void TFrameFormeltoolGlaeserBase::SetSbAktionVisible(bool aValue)
{
    if (TFrameFormelToolGlaspreis* lTable = GetFrameFormelToolGlaspreis())
        lTable->SetSbAktionVisible(aValue);
}

void TFrameFormeltoolGlaeserBase::FormelChange(QObject* aSender)
{
    Q_UNUSED(aSender);
    DoFormelChange();
}

void TFrameFormeltoolGlaeserBase::NumEditChange(QObject* aSender)
{
    Q_UNUSED(aSender);
    DoNumEditChangeP();
}

void TFrameFormeltoolGlaeserBase::DoNumEditChangeP()
{
    if (FNumEditChangeP)
        FNumEditChangeP(this);
}

// Unlike the other two events, this one passes nullptr instead of the frame as sender.
void TFrameFormeltoolGlaeserBase::DoLoadAll()
{
    if (FLoadAll)
        FLoadAll(nullptr);
}

void TFrameFormeltoolGlaeserBase::FillLensRows(const QStringList& aCodes)
{
    Tvyn6Dataobject* lData = GetVyn6Data();
    if (lData == nullptr)
        return;
    // Both lists are sorted with the same caseless order, so order and case in the incoming codes
    // never force a rebuild.
    auto lCaseless = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    QStringList lNeu = aCodes;
    std::sort(lNeu.begin(), lNeu.end(), lCaseless);
    QStringList lAlt;
    lAlt.reserve(qsizetype(fGlaeserListe.size()));
    for (const TFormelToolGlaeserListData& lRow : fGlaeserListe)
        lAlt.append(lRow.EdvCode);
    std::sort(lAlt.begin(), lAlt.end(), lCaseless);
    // The lists are joined with CR LF and compared once, caselessly. For example, codes {"b","A"}
    // against rows {"a","B"} both sort to A, b. They compare equal, so the rows and their selected
    // marks stay. A duplicate code makes the lists differ: {"A","A"} against {"A"} rebuilds.
    if (lNeu.join(QStringLiteral("\r\n")).compare(lAlt.join(QStringLiteral("\r\n")), Qt::CaseInsensitive) != 0) {
        // A rebuild starts every row unmarked. A code the catalogue does not know still gets a
        // row, with an empty designation, group and sort order.
        fGlaeserListe.clear();
        fGlaeserListe.reserve(size_t(lNeu.size()));
        const CalculationCatalogue lCatalogue(*lData);
        for (const QString& lCode : lNeu) {
            TFormelToolGlaeserListData lRow;
            lRow.EdvCode = lCode;
            if (const std::optional<CalculationLens> lGlas = lCatalogue.lens(lCode)) {
                lRow.Bezeichnung = lGlas->Name;
                lRow.Gruppe = vyn6GlastypName(lGlas->Focal, lGlas->Material);
                lRow.HerstellerSortierung = QString::number(lGlas->SortOrder);
            }
            fGlaeserListe.push_back(std::move(lRow));
        }
    }
    // This runs even when the rows are kept, because formula names and availability can change
    // while the code set does not.
    RefreshLensRows();
}

void TFrameFormeltoolGlaeserBase::RefreshLensRows()
{
    for (int i = 0; i < int(fGlaeserListe.size()); ++i)
        RefreshLensRow(i);
}

void TFrameFormeltoolGlaeserBase::RefreshLensRow(int aIndex)
{
    if (aIndex < 0 || aIndex >= int(fGlaeserListe.size()))
        return;
    TVyn6FormelSimple* lModel = GetVyn6FormelSimple();
    if (lModel == nullptr)
        return;
    // Precedence: per-lens settings win, showing the individual-formula text when the local
    // formula is active and the settings' formula name otherwise. Lenses without settings show the
    // standard lens formula.
    TFormelToolGlaeserListData& lRow = fGlaeserListe[size_t(aIndex)];
    if (const TVyn6FormelSimpleGlasformelEingeschaften* lSettings =
            lModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(lRow.EdvCode)) {
        lRow.Formelname = lSettings->LokaleFormelAktiv()
                              ? FtText(TkvLanguageItems_Formeltool::vyn6Ft_116_RbIndividuelleFormel)
                              : lSettings->FormelName();
    } else if (const TVyn6FormelSimpleMulKonst* lStandard =
                   lModel->GlasFormeln()->FormelFromId(StandardformelIdGlas())) {
        lRow.Formelname = lStandard->FormelName();
    } else {
        // Shown only when the lens has no settings and the standard formula id resolves to no
        // formula.
        lRow.Formelname = QStringLiteral("xxx");
    }
    // Re-read on every refresh, so a lens made available again loses an earlier "Nicht verfügbar".
    lRow.Verfuegbar = lModel->GetGlasIsDeaktiviert(lRow.EdvCode) ? QStringLiteral("Nicht verfügbar") : QString();
}
