/*
 * Holds the model-level operations behind the lens formula page. They decide which lens codes to
 * list, what each list row shows, and how edits are made: moving lenses between formulas,
 * switching a lens to its individual formula, deactivating lenses, and deleting, raising or
 * rebuilding formulas. Every edit works on the TVyn6FormelSimple model, and the bool-returning
 * ones tell the caller whether anything changed. Formula ids are compared without regard to case.
 * Settings entries are created on demand through AddXmlGlaspreislistenGlasformelEingeschaften
 * before they are written.
 */
#include "calculation/formula_tool/lens_formula_logic.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "calculation/formeltool_texts.h"
#include "catalogue_types/code_tables.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/formel_object_texts.h"
#include "pricing/formel_simple.h"
#include "pricing/formel_simple_formulas.h"
#include "pricing/formel_simple_settings.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

QString LensUvpFormelId()
{
    // A fixed id, so AssignAllLensesToUvp finds and reuses the same formula on every call instead
    // of adding a new one.
    return u"92FAA162F7FC429AB1310CD08687DCA6"_s;
}

bool SameFormelId(const QString& aA, const QString& aB)
{
    // An empty id never matches anything, not even another empty id.
    return !aA.isEmpty() && aA.compare(aB, Qt::CaseInsensitive) == 0;
}

bool IsFormelId(const QString& aId)
{
    // Accepts exactly 32 hex digits in either case, with no separators.
    if (aId.size() != 32)
        return false;
    for (QChar c : aId)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

FormulaToolClock SystemClock()
{
    // Each call of the returned clock reads the current time anew.
    return [] { return NowDateTime(); };
}

TDateTime NeueGlaeserLimit(TDateTime aNow)
{
    return aNow - 90;
}

QString IndividuelleFormelText()
{
    return FormeltoolText(TkvLanguageItems_Formeltool::vyn6Ft_130_IndividuelleFormel);
}

bool IsIndividuelleFormelName(const QString& aName)
{
    // Accepts the name from either of the two text tables, ignoring case.
    return aName.compare(IndividuelleFormelText(), Qt::CaseInsensitive) == 0
           || aName.compare(FormelObjectText(TkvLanguageItems_FormelObject::vyn6Ft_130_IndividuelleFormel),
                            Qt::CaseInsensitive)
                  == 0;
}

namespace {

QStringList ToQStringList(const TStringList& aList)
{
    QStringList lResult;
    lResult.reserve(aList.Count());
    for (int i = 0; i < aList.Count(); ++i)
        lResult.append(aList[i]);
    return lResult;
}

QSet<QString> FoldedCodes(const QStringList& aCodes)
{
    QSet<QString> lSet;
    for (const QString& lCode : aCodes)
        lSet.insert(lCode.toCaseFolded());
    return lSet;
}

} // namespace

QStringList DeliverableLensCodes(Tvyn6Dataobject* aRoot, const QString& aFilter, TDateTime aHeute,
                                 TDateTime aLieferbarAb)
{
    // Without a data root there is no catalogue, and so no codes.
    if (aRoot == nullptr)
        return {};
    const CalculationCatalogue lCatalogue(*aRoot);
    QStringList lResult = lCatalogue.deliverableLensCodes(aFilter, aHeute);
    // A limit below 1 turns the filter off. Otherwise only lenses deliverable strictly after the
    // limit stay, and codes the catalogue cannot resolve drop out.
    if (aLieferbarAb >= 1) {
        QStringList lNew;
        for (const QString& lCode : lResult) {
            const std::optional<CalculationLens> lLens = lCatalogue.lens(lCode);
            if (lLens && lLens->DeliverableFrom > aLieferbarAb)
                lNew.append(lCode);
        }
        lResult = lNew;
    }
    return lResult;
}

QStringList IndividualFormulaLensCodes(const TVyn6FormelSimple& aModel, Tvyn6Dataobject* aRoot,
                                       const QString& aFilter, TDateTime aHeute)
{
    TStringList lLocal;
    aModel.GlasFormelEingeschaftenliste()->GlasEdvCodesLokaleFormelAktivToStrings(lLocal);
    // Both sides are case-folded, so codes that differ only in case still match. The result keeps
    // the catalogue's order and spelling.
    const QSet<QString> lIndividual = FoldedCodes(ToQStringList(lLocal));
    QStringList lResult;
    for (const QString& lCode : DeliverableLensCodes(aRoot, aFilter, aHeute))
        if (lIndividual.contains(lCode.toCaseFolded()))
            lResult.append(lCode);
    return lResult;
}

QStringList FormulaLensCodes(const TVyn6FormelSimple& aModel, const QString& aFormelId, const QString& aFilter)
{
    // Built with dupIgnore, so a code found more than once is returned once.
    TStringList lCodes(true, dupIgnore, false);
    TStringList lFound;
    aModel.GlasFormelEingeschaftenliste()->FillGlasEdvCodesFromFormelId(lFound, aFormelId, aFilter);
    lCodes.AddStrings(lFound);
    return ToQStringList(lCodes);
}

QString LensFormelname(const TVyn6FormelSimple& aModel, const QString& aEdvCode)
{
    const TVyn6FormelSimpleGlasformelEingeschaften* lSettings =
        aModel.GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(aEdvCode);
    // A lens on its individual formula shows that text whatever its stored id. A lens without a
    // settings entry falls through to the standard formula's name, and "xxx" appears only when
    // even the standard formula is missing.
    if (lSettings != nullptr) {
        if (lSettings->LokaleFormelAktiv())
            return FormeltoolText(TkvLanguageItems_Formeltool::vyn6Ft_126_IndividuelleFormel);
        // An entry without a formula of the list (an empty or stale id) is
        // priced by the standard formula, and the list says so.
        if (aModel.GlasFormeln()->FormelFromId(lSettings->FormelId()) != nullptr)
            return aModel.GlasFormeln()->FormelNameFromId(lSettings->FormelId());
    }
    const TVyn6FormelSimpleMulKonst* lStandard = aModel.GlasFormeln()->FormelFromId(StandardformelIdGlas());
    return lStandard != nullptr ? lStandard->FormelName() : u"xxx"_s;
}

QString LensVerfuegbarText(const TVyn6FormelSimple& aModel, const QString& aEdvCode)
{
    // Only deactivated lenses get a text; available ones show an empty cell.
    return aModel.GetGlasIsDeaktiviert(aEdvCode) ? u"Nicht verfügbar"_s : QString();
}

void RefreshLensRow(const TVyn6FormelSimple& aModel, LensListRow& aRow)
{
    aRow.Formelname = LensFormelname(aModel, aRow.EdvCode);
    aRow.Verfuegbar = LensVerfuegbarText(aModel, aRow.EdvCode);
}

QList<LensListRow> BuildLensRows(const TVyn6FormelSimple& aModel, Tvyn6Dataobject* aRoot,
                                 const QStringList& aCodes)
{
    QList<LensListRow> lRows;
    lRows.reserve(aCodes.size());
    for (const QString& lCode : aCodes) {
        LensListRow lRow;
        lRow.EdvCode = lCode;
        // A code the catalogue does not know keeps an empty designation and group, but still gets
        // its formula name and availability.
        if (const std::optional<CalculationLens> lLens =
                aRoot != nullptr ? CalculationCatalogue(*aRoot).lens(lCode) : std::nullopt) {
            lRow.Bezeichnung = lLens->Name;
            lRow.Gruppe = vyn6GlastypName(lLens->Focal, lLens->Material);
            lRow.HerstellerSortierung = lLens->SortOrder;
        }
        RefreshLensRow(aModel, lRow);
        lRows.append(lRow);
    }
    return lRows;
}

bool MoveLensesToFormula(TVyn6FormelSimple& aModel, const QStringList& aCodes, const QString& aFormelname)
{
    // Moving to the individual formula only sets the flag and leaves each lens's stored formula id
    // untouched. A name that is neither the individual formula nor a known formula changes nothing
    // and returns false.
    const bool lIndividual = IsIndividuelleFormelName(aFormelname);
    const QString lId = lIndividual ? QString() : aModel.GlasFormeln()->FormelIdFromName(aFormelname);
    if (!lIndividual && lId.isEmpty())
        return false;
    bool lChanged = false;
    auto* lList = aModel.GlasFormelEingeschaftenliste();
    for (const QString& lCode : aCodes) {
        if (lCode.isEmpty())
            continue;
        // Empty codes are skipped. Every other code gets a settings entry created if it has none,
        // even when nothing then changes.
        TVyn6FormelSimpleGlasformelEingeschaften* lSettings = lList->AddXmlGlaspreislistenGlasformelEingeschaften(lCode);
        if (lIndividual) {
            lChanged = lChanged || !lSettings->LokaleFormelAktiv();
            lSettings->SetLokaleFormelAktiv(true);
        } else {
            // It counts as a change when the lens was individual or named another id. A lens
            // already on this id with the flag off changes nothing.
            lChanged = lChanged || lSettings->LokaleFormelAktiv() || !SameFormelId(lSettings->FormelId(), lId);
            lSettings->SetLokaleFormelAktiv(false);
            lSettings->SetFormelId(lId);
        }
    }
    return lChanged;
}

bool AssignLensFormula(TVyn6FormelSimple& aModel, const QString& aEdvCode, const QString& aFormelname)
{
    if (aEdvCode.isEmpty())
        return false;
    const QString lId = aModel.GlasFormeln()->FormelIdFromName(aFormelname);
    if (lId.isEmpty())
        return false;
    TVyn6FormelSimpleGlasformelEingeschaften* lSettings =
        aModel.GlasFormelEingeschaftenliste()->AddXmlGlaspreislistenGlasformelEingeschaften(aEdvCode);
    // A lens on its individual formula is left alone, and assigning the id it already has reports
    // no change.
    if (lSettings->LokaleFormelAktiv() || SameFormelId(lSettings->FormelId(), lId))
        return false;
    lSettings->SetFormelId(lId);
    return true;
}

bool SetLensIndividual(TVyn6FormelSimple& aModel, const QString& aEdvCode, bool aIndividuell)
{
    if (aEdvCode.isEmpty())
        return false;
    TVyn6FormelSimpleGlasformelEingeschaften* lSettings =
        aModel.GlasFormelEingeschaftenliste()->AddXmlGlaspreislistenGlasformelEingeschaften(aEdvCode);
    // Returns false when the flag already has the wanted value, so the caller reports no change.
    if (lSettings->LokaleFormelAktiv() == aIndividuell)
        return false;
    lSettings->SetLokaleFormelAktiv(aIndividuell);
    return true;
}

bool SetLensesAvailable(TVyn6FormelSimple& aModel, const QStringList& aCodes, bool aVerfuegbar)
{
    bool lChanged = false;
    for (const QString& lCode : aCodes) {
        // Lenses already in the wanted state are skipped, so the result is true only if at least
        // one lens was switched.
        if (lCode.isEmpty() || aModel.GetGlasIsDeaktiviert(lCode) == !aVerfuegbar)
            continue;
        aModel.SetGlasIsDeaktiviert(lCode, !aVerfuegbar);
        lChanged = true;
    }
    return lChanged;
}

bool DeleteLensFormula(TVyn6FormelSimple& aModel, const QString& aFormelId)
{
    // The standard formula is never deleted, nor are empty or unknown ids.
    if (aFormelId.isEmpty() || SameFormelId(aFormelId, StandardformelIdGlas())
        || aModel.GlasFormeln()->FormelFromId(aFormelId) == nullptr)
        return false;
    // The list drops every setting that names the formula; a lens on its
    // individual formula is not on the deleted page and keeps that formula.
    auto* lList = aModel.GlasFormelEingeschaftenliste();
    for (int i = 0; i < lList->Count(); ++i) {
        TVyn6FormelSimpleGlasformelEingeschaften* lSettings = lList->GlasformelEingeschaftenFromIndex(i);
        if (lSettings->LokaleFormelAktiv() && SameFormelId(lSettings->FormelId(), aFormelId))
            lSettings->SetFormelId(StandardformelIdGlas());
    }
    aModel.GlasFormeln()->DeleteFormel(aFormelId);
    return true;
}

bool RaiseAllLensFormulas(TVyn6FormelSimple& aModel, double aProzent)
{
    // A zero percentage leaves the formulas alone and reports no change.
    if (aProzent == 0)
        return false;
    aModel.GlasFormeln()->PauschalErhoehehn(aProzent);
    return true;
}

TVyn6FormelSimpleMulKonst* FindOrAddLensFormula(TVyn6FormelSimple& aModel, QString aFormelId, const QString& aName)
{
    // An empty id gets a fresh GUID string, so the added formula has an id of its own.
    if (aFormelId.isEmpty())
        aFormelId = NewGuidString();
    return aModel.GlasFormeln()->AddVyn6FormelSimpleMulKonst(aFormelId, aName, false);
}

void SetFormulaOneToOne(TVyn6FormelSimpleMulKonst& aFormel, Tvyn6PreisFeldTyp aPreisQuelle)
{
    // Makes the formula a straight copy of its price source: both multipliers 1, both constants 0,
    // and no percentage surcharge, EK split or added VAT.
    aFormel.SetPreisQuelle(aPreisQuelle);
    aFormel.SetUseAufschlagProzent(false);
    aFormel.SetMultiplikator1(1);
    aFormel.SetKonstante1(0);
    aFormel.SetMultiplikator2(1);
    aFormel.SetKonstante2(0);
    aFormel.SetEkSplit(false);
    aFormel.SetZzglMwSt(false);
}

TVyn6FormelSimpleMulKonst* AssignAllLensesToUvp(TVyn6FormelSimple& aModel)
{
    TVyn6FormelSimpleMulKonst* lFormel = FindOrAddLensFormula(aModel, LensUvpFormelId(), u"UVP"_s);
    // The VAT switch is left as it is, as the slider leaves it.
    const bool lMwSt = lFormel->ZzglMwSt();
    SetFormulaOneToOne(*lFormel, pftEmpfVk);
    lFormel->SetZzglMwSt(lMwSt);
    if (aModel.Vyn6Dataobject() != nullptr)
        aModel.GlasFormelEingeschaftenliste()->AlleGaeserEinerFormelZuweisen(lFormel->FormelId());
    return lFormel;
}

TVyn6FormelSimpleMulKonst* AllLensesStandardImportedVk1To1(TVyn6FormelSimple& aModel)
{
    // Clears every lens setting first, so each lens falls back to the standard formula, then makes
    // that formula take the imported selling price unchanged. If the standard formula is absent it
    // returns null, with the settings already cleared.
    aModel.GlasFormelEingeschaftenliste()->Clear();
    TVyn6FormelSimpleMulKonst* lStandard = aModel.GlasFormeln()->FormelFromId(StandardformelIdGlas());
    if (lStandard != nullptr)
        SetFormulaOneToOne(*lStandard, pftImportierterVK);
    return lStandard;
}
