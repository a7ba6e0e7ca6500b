/*
 * Implements the simple formula objects that the formula tool edits and CopyToVyn6Dataobject turns
 * into formula groups. A formula is a percent surcharge, or one or two bands of multiplier plus
 * constant split at a price threshold, optionally plus VAT; it has an XML form, a preview price
 * and a display text. Each formula keeps a pointer to the root model and takes the VAT rate,
 * currency code and rounding from it; without a root these fall back to 0, "EUR" and no rounding.
 * The formula lists look formulas up by id or name from the end, so the last duplicate wins, and
 * checkDoppelEintraege keeps exactly that one. The Swiss settings are read and written through one
 * table of tags and member pointers.
 */
#include "pricing/formel_simple_formulas.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_procs.h"
#include "pricing/formel_object_texts.h"
#include "pricing/formel_simple.h"

using namespace Qt::StringLiterals;

namespace {

// Formats the factors, constants, threshold and VAT rate that FormelText shows.
QString Number(double aValue)
{
    return FloatToDataText(false, aValue);
}

} // namespace

// The fixed id that marks the lens standard formula, compared without regard to case. FormelName
// shows a translated name for it, and CopyToVyn6Dataobject gives its group to every lens without
// settings.
QString StandardformelIdGlas()
{
    return u"4CA0E473B925483B81D4B1602D5A7C58"_s;
}

// The coating counterpart of the lens standard id. Its formula is also the fallback for every
// coating without settings.
QString StandardformelIdBeschichtung()
{
    return u"D6DA32E755C14AC5BAF0C2997441E85E"_s;
}

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleMulKonst

TVyn6FormelSimpleMulKonst::TVyn6FormelSimpleMulKonst(TVyn6FormelSimple* aRoot) : fRoot(aRoot) {}

// A new formula gets a fresh GUID id, so formulas created in the tool never share one.
// AddVyn6FormelSimpleMulKonst overwrites this id with the one it was asked for.
std::unique_ptr<TVyn6FormelSimpleMulKonst> TVyn6FormelSimpleMulKonst::Create(TVyn6FormelSimple* aRoot)
{
    auto formel = kvXmlCreate<TVyn6FormelSimpleMulKonst>(aRoot);
    formel->SetFormelId(NewGuidString());
    return formel;
}

// Resets the source to the list purchase price, sets all factors and constants to 0 and turns the
// split and the percent surcharge off. The threshold is set to 9999 so it is ready when EkSplit is
// switched on. FZzglMwSt and FFormelName keep their values.
void TVyn6FormelSimpleMulKonst::Clear()
{
    TkvXmlBaseObjectItem::Clear();
    FFormelId.clear();
    FPreisQuelle = pftListenEk;
    FMultiplikator1 = 0;
    FKonstante1 = 0;
    FEkSplit = false;
    FPreisschwelle = 9999;
    FMultiplikator2 = 0;
    FKonstante2 = 0;
    FUseAufschlagProzent = false;
    FAufschlagProzent = 0;
}

void TVyn6FormelSimpleMulKonst::WriteContent(QIODevice& aStream) const
{
    TkvXmlBaseObjectItem::WriteContent(aStream);
    // FormelName() is written rather than the stored name, so a standard formula is saved under
    // the translated text of the writing session.
    WriteXmlElement(aStream, u"FormelName"_s, FormelName(), true, false);
    WriteXmlElement(aStream, u"FormelId"_s, FFormelId, true, false);
    // The source is stored as its numeric type code inside a float element.
    WriteXmlFloatElement(aStream, u"Preisquelle"_s, PriceFieldTypeCode(FPreisQuelle), false);
    WriteXmlFloatElement(aStream, u"Multiplikator1"_s, FMultiplikator1, false);
    WriteXmlFloatElement(aStream, u"Konstante1"_s, FKonstante1, false);
    WriteXmlBoolElement(aStream, u"EkSplit"_s, FEkSplit, true, false);
    WriteXmlFloatElement(aStream, u"Preisschwelle"_s, FPreisschwelle, false);
    WriteXmlFloatElement(aStream, u"Multiplikator2"_s, FMultiplikator2, false);
    WriteXmlFloatElement(aStream, u"Konstante2"_s, FKonstante2, false);
    WriteXmlBoolElement(aStream, u"ZzglMwSt"_s, FZzglMwSt, true, false);
    WriteXmlBoolElement(aStream, u"UseAufschlagProzent"_s, FUseAufschlagProzent, true, false);
    WriteXmlFloatElement(aStream, u"AufschlagProzent"_s, FAufschlagProzent, false);
}

void TVyn6FormelSimpleMulKonst::SetElementValue(const QString& aElement, const QString& aValue)
{
    // Unknown tags are ignored, and numbers accept either decimal separator.
    if (SameXmlTag(aElement, "FormelName"_L1))
        FFormelName = aValue;
    else if (SameXmlTag(aElement, "FormelId"_L1))
        FFormelId = aValue;
    else if (SameXmlTag(aElement, "Preisquelle"_L1))
        // Written as a float: "10" and "10.0" both name the list price.
        SetPreisQuelle(PriceFieldTypeFromCode(static_cast<int>(StrToFloatAnySeparator(aValue))));
    else if (SameXmlTag(aElement, "Multiplikator1"_L1))
        FMultiplikator1 = StrToFloatAnySeparator(aValue);
    else if (SameXmlTag(aElement, "Konstante1"_L1))
        FKonstante1 = StrToFloatAnySeparator(aValue);
    else if (SameXmlTag(aElement, "EkSplit"_L1))
        FEkSplit = StrToBooleanExt(aValue);
    else if (SameXmlTag(aElement, "Preisschwelle"_L1))
        FPreisschwelle = StrToFloatAnySeparator(aValue);
    else if (SameXmlTag(aElement, "Multiplikator2"_L1))
        FMultiplikator2 = StrToFloatAnySeparator(aValue);
    else if (SameXmlTag(aElement, "Konstante2"_L1))
        FKonstante2 = StrToFloatAnySeparator(aValue);
    else if (SameXmlTag(aElement, "ZzglMwSt"_L1))
        FZzglMwSt = StrToBooleanExt(aValue);
    else if (SameXmlTag(aElement, "UseAufschlagProzent"_L1))
        FUseAufschlagProzent = StrToBooleanExt(aValue);
    else if (SameXmlTag(aElement, "AufschlagProzent"_L1))
        FAufschlagProzent = StrToFloatAnySeparator(aValue);
}

QString TVyn6FormelSimpleMulKonst::FormelName() const
{
    // The standard ids replace the stored name with the current language's text. Renaming a
    // standard formula therefore has no visible effect, and lookups by name see the translated
    // text.
    if (FFormelId.compare(StandardformelIdGlas(), Qt::CaseInsensitive) == 0)
        return FormelObjectText(TkvLanguageItems_FormelObject::vyn6Ft_130_StandardformelGlas);
    if (FFormelId.compare(StandardformelIdBeschichtung(), Qt::CaseInsensitive) == 0)
        return FormelObjectText(TkvLanguageItems_FormelObject::vyn6Ft_130_StandardformelBeschichtung);
    return FFormelName;
}

void TVyn6FormelSimpleMulKonst::SetPreisQuelle(Tvyn6PreisFeldTyp aValue)
{
    // Folds any price field type onto the five sources the tool offers. The selling-price types
    // become the imported selling price, and any other type becomes the list purchase price; for
    // example, pftKalkVkChLevel2 gives pftImportierterVK. Values set here or by Clear are
    // therefore always among the five that PreisQuelleStr accepts.
    switch (aValue) {
    case pftEmpfVk:
    case pftBonusEk:
    case pftEvynBasispreis:
        FPreisQuelle = aValue;
        break;
    case pftEmpfVkChLevel1:
    case pftEmpfVkChLevel2:
    case pftKalkVK:
    case pftKalkMatPreis:
    case pftKalkVkChLevel1:
    case pftKalkVkChLevel2:
    case pftSonstigVk:
    case pftImportierterVK:
        FPreisQuelle = pftImportierterVK;
        break;
    default:
        FPreisQuelle = pftListenEk;
        break;
    }
}

double TVyn6FormelSimpleMulKonst::MwStSatz() const
{
    // Without a root the rate is 0, so a formula with ZzglMwSt leaves the price unchanged.
    return fRoot != nullptr ? fRoot->MwStSatz() : 0;
}

QString TVyn6FormelSimpleMulKonst::Waehrungskuerzel() const
{
    return fRoot != nullptr ? fRoot->Waehrungskuerzel() : u"EUR"_s;
}

double TVyn6FormelSimpleMulKonst::CalcPreis(double aValue) const
{
    // The formula groups made from this formula give no price for a source
    // price of 0 (lenses) or exactly 0 (coatings); the preview agrees rather
    // than showing the rounding surcharges.
    if (doubZero(aValue))
        return 0;
    double a = 0;
    // With a percent surcharge the bands are ignored: 10 percent turns 80 into 88.
    if (FUseAufschlagProzent)
        a = aValue + aValue * FAufschlagProzent / 100;
    else if (!FEkSplit || aValue < FPreisschwelle)
        a = aValue * FMultiplikator1 + FKonstante1;
    else
        a = aValue * FMultiplikator2 + FKonstante2;
    // VAT is applied after the band and before rounding, the same order as in the group formula,
    // where the VAT factor is step 3. With 19 percent, 165 becomes 196.35.
    if (FZzglMwSt)
        a = (MwStSatz() + 100) * a / 100;
    if (fRoot == nullptr)
        return a;
    // The rounding and its two surcharges come from the root.
    // AddVyn6FormelSimpleMulKonstToVyn6DataFormelGruppeListe sets the same root values on every
    // group formula, so preview and applied prices agree.
    return RoundPriceByType(fRoot->Rundung(), a, fRoot->AufschlagVorRundung(), fRoot->AufschlagNachRundung());
}

QString TVyn6FormelSimpleMulKonst::PreisQuelleStr() const
{
    using enum TkvLanguageItems_FormelObject;
    switch (FPreisQuelle) {
    case pftListenEk: return FormelObjectText(vyn6Ft_130_ListenEK);
    case pftEmpfVk: return FormelObjectText(vyn6Ft_130_UVP);
    case pftBonusEk: return FormelObjectText(vyn6Ft_130_BonusEK);
    case pftImportierterVK: return FormelObjectText(vyn6Ft_130_ImportierterVK);
    case pftEvynBasispreis: return FormelObjectText(vyn6Ft_130_Basispreis);
    default: break;
    }
    throw EkvException(u"TVyn6FormelSimpleMulKonst.PreisQuelleStr -> Preisquelle nicht verfügbar"_s);
}

QString TVyn6FormelSimpleMulKonst::FormelText(bool aKurz) const
{
    using enum TkvLanguageItems_FormelObject;
    // Raises through PreisQuelleStr for a source outside the five handled types.
    const QString q = PreisQuelleStr();
    const QString crLf = u"\r\n"_s;
    auto band = [&](double aM, double aK) { return q + u" * "_s + Number(aM) + u" + "_s + Number(aK); };
    QString result = band(FMultiplikator1, FKonstante1);
    if (FEkSplit) {
        // The lower band's label shows the threshold less 0.01 with two decimals, followed
        // directly by the currency code. For example, threshold 100 gives "bis 99.99" here and "ab
        // 100" for the upper band.
        const QString bis = q + u' ' + FormelObjectText(vyn6Ft_130_bis) + u' '
                            + FloatTo2DecimalText(false, FPreisschwelle - 0.01) + Waehrungskuerzel();
        const QString ab = q + u' ' + FormelObjectText(vyn6Ft_130_ab) + u' ' + Number(FPreisschwelle) + Waehrungskuerzel();
        const QString band2 = band(FMultiplikator2, FKonstante2);
        // The short form puts each band under its label, with a blank line between the bands. The
        // long form joins label and band on one line with " -> ".
        result = aKurz ? bis + crLf + result + crLf + crLf + ab + crLf + band2
                       : bis + u" -> "_s + result + crLf + ab + u" -> "_s + band2;
    }
    if (FZzglMwSt)
        result += crLf + FormelObjectText(vyn6Ft_130_ZzglMwSt) + u' ' + Number(MwStSatz()) + u'%';
    return result;
}

void TVyn6FormelSimpleMulKonst::PauschalErhoehehn(double aProzent)
{
    // Raises both bands' factors and constants by the same percent; for example, 10 turns M1 2 and
    // K1 5 into 2.2 and 5.5. The threshold, the percent surcharge and the VAT flag stay as they
    // are.
    for (double* value : {&FMultiplikator1, &FKonstante1, &FMultiplikator2, &FKonstante2})
        *value += *value * aProzent / 100;
}

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleMulKonstListeCustom

std::unique_ptr<TkvXmlBaseObject> TVyn6FormelSimpleMulKonstListeCustom::CreateItemFromTag(const QString& aElement)
{
    // Only "FSMulKonst" children become formulas, and any other tag gives nullptr. Each new item
    // gets the list's root, so its prices use the model's VAT and rounding.
    if (!SameXmlTag(aElement, "FSMulKonst"_L1))
        return nullptr;
    return TVyn6FormelSimpleMulKonst::Create(fRoot);
}

TVyn6FormelSimpleMulKonst* TVyn6FormelSimpleMulKonstListeCustom::AddVyn6FormelSimpleMulKonst(
    const QString& aFormelId, const QString& aFormelName, bool aOverwriteExistingFormelname)
{
    // An existing id is returned rather than added twice, and its name is replaced only when
    // asked.
    if (TVyn6FormelSimpleMulKonst* existing = FormelFromId(aFormelId)) {
        if (aOverwriteExistingFormelname)
            existing->SetFormelName(aFormelName);
        return existing;
    }
    auto formel = TVyn6FormelSimpleMulKonst::Create(fRoot);
    formel->SetFormelId(aFormelId);
    formel->SetFormelName(aFormelName);
    // A new formula starts with multiplier 1 in the first band.
    formel->SetMultiplikator1(1);
    TVyn6FormelSimpleMulKonst* result = formel.get();
    Add(std::move(formel));
    return result;
}

int TVyn6FormelSimpleMulKonstListeCustom::LastIndexOfId(const QString& aId) const
{
    // Searches from the end, so the last formula with an id wins; that is the one
    // checkDoppelEintraege keeps.
    for (int i = Count() - 1; i >= 0; --i)
        if (FormelFromIndex(i)->FormelId().compare(aId, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TVyn6FormelSimpleMulKonst* TVyn6FormelSimpleMulKonstListeCustom::FormelFromId(const QString& aId) const
{
    return FormelFromIndex(LastIndexOfId(aId));
}

TVyn6FormelSimpleMulKonst* TVyn6FormelSimpleMulKonstListeCustom::FormelFromFormelName(const QString& aName) const
{
    // Compares FormelName(), so the standard formulas are found by their translated name.
    for (int i = Count() - 1; i >= 0; --i)
        if (FormelFromIndex(i)->FormelName().compare(aName, Qt::CaseInsensitive) == 0)
            return FormelFromIndex(i);
    return nullptr;
}

TVyn6FormelSimpleMulKonst* TVyn6FormelSimpleMulKonstListeCustom::FormelFromIndex(int aIndex) const
{
    return static_cast<TVyn6FormelSimpleMulKonst*>(ObjectFromIndex(aIndex));
}

QString TVyn6FormelSimpleMulKonstListeCustom::FormelIdFromName(const QString& aName) const
{
    const TVyn6FormelSimpleMulKonst* formel = FormelFromFormelName(aName);
    return formel != nullptr ? formel->FormelId() : QString();
}

QString TVyn6FormelSimpleMulKonstListeCustom::FormelNameFromId(const QString& aId) const
{
    const TVyn6FormelSimpleMulKonst* formel = FormelFromId(aId);
    return formel != nullptr ? formel->FormelName() : QString();
}

void TVyn6FormelSimpleMulKonstListeCustom::FormelnamenToStrings(TStringList& aStrings, bool aAddIndividuelleFormel) const
{
    // Clears the target first. With aAddIndividuelleFormel, index 0 holds the individual-formula
    // entry and formula i sits at index i+1.
    aStrings.Clear();
    if (aAddIndividuelleFormel)
        aStrings.Add(FormelObjectText(TkvLanguageItems_FormelObject::vyn6Ft_130_IndividuelleFormel));
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(FormelFromIndex(i)->FormelName());
}

void TVyn6FormelSimpleMulKonstListeCustom::DeleteFormel(const QString& aFormelId)
{
    // Only the last formula with that id is removed, and an unknown id does nothing.
    const int index = LastIndexOfId(aFormelId);
    if (index >= 0)
        Delete(index);
}

void TVyn6FormelSimpleMulKonstListeCustom::AddStandardFormel()
{
    throw EkvException(u"TVyn6FormelSimpleMulKonstListeCustom.AddStandardFormel -> abstrakte Methode"_s);
}

void TVyn6FormelSimpleMulKonstListeCustom::checkDoppelEintraege()
{
    // Same list settings as the deactivated lenses: sorted, each entry once, without regard to
    // case.
    TStringList ids(true, dupIgnore, false);
    TStringList names(true, dupIgnore, false);
    // Walks from the end, so the last formula of an id or name stays and earlier duplicates go;
    // for ids A, B, A, the first A is deleted. Deleting at i does not shift the entries still to
    // be visited.
    for (int i = Count() - 1; i >= 0; --i) {
        const TVyn6FormelSimpleMulKonst* formel = FormelFromIndex(i);
        const QString id = formel->FormelId();
        const QString name = formel->FormelName();
        // A formula is removed when either its id or its shown name already belongs to a kept
        // formula.
        if (ids.Contains(id) || names.Contains(name)) {
            Delete(i);
            continue;
        }
        ids.Add(id);
        names.Add(name);
    }
}

void TVyn6FormelSimpleMulKonstListeCustom::PauschalErhoehehn(double aProzent)
{
    for (int i = 0; i < Count(); ++i)
        FormelFromIndex(i)->PauschalErhoehehn(aProzent);
}

void TVyn6FormelSimpleMulKonstGlasListe::DeleteFormel(const QString& aFormelId)
{
    TVyn6FormelSimpleMulKonstListeCustom::DeleteFormel(aFormelId);
    // Without a root model only the formula itself is removed.
    if (RootVyn6FormelSimple() == nullptr)
        return;
    TVyn6FormelSimpleGlasformelEingeschaftenliste* settings = RootVyn6FormelSimple()->GlasFormelEingeschaftenliste();
    // Removes every lens setting that names the formula, walking backwards so deletions skip
    // nothing. On the next application those lenses fall back to the standard lens formula.
    for (int i = settings->Count() - 1; i >= 0; --i)
        if (settings->GlasformelEingeschaftenFromIndex(i)->FormelId().compare(aFormelId, Qt::CaseInsensitive) == 0)
            settings->Delete(i);
}

void TVyn6FormelSimpleMulKonstGlasListe::AddStandardFormel()
{
    // Passing true renames an existing standard formula to the current language's text.
    AddVyn6FormelSimpleMulKonst(StandardformelIdGlas(),
                                FormelObjectText(TkvLanguageItems_FormelObject::vyn6Ft_130_StandardformelGlas), true);
}

void TVyn6FormelSimpleMulKonstBeschListe::DeleteFormel(const QString& aFormelId)
{
    TVyn6FormelSimpleMulKonstListeCustom::DeleteFormel(aFormelId);
    if (RootVyn6FormelSimple() == nullptr)
        return;
    TVyn6FormelSimpleZuschlagsformelEingeschaftenliste* settings =
        RootVyn6FormelSimple()->ZuschlagsformelEingeschaftenliste();
    // Same cleanup for coatings: a coating whose setting is removed gets no id from
    // CoatingFormulaIdsByCode and takes the standard coating formula.
    for (int i = settings->Count() - 1; i >= 0; --i)
        if (settings->ZuschlagsformelEingeschaftenFromIndex(i)->FormelId().compare(aFormelId, Qt::CaseInsensitive) == 0)
            settings->Delete(i);
}

void TVyn6FormelSimpleMulKonstBeschListe::AddStandardFormel()
{
    AddVyn6FormelSimpleMulKonst(
        StandardformelIdBeschichtung(),
        FormelObjectText(TkvLanguageItems_FormelObject::vyn6Ft_130_StandardformelBeschichtung), true);
}

// ---------------------------------------------------------------------------
// TVyn6FormelSimpleBasisdatenCH

namespace {

// The Swiss values after the rounding, in the order of the file.
constexpr std::pair<const char16_t*, double SwissCalcValues::*> kSwissFields[] = {
    {u"Risikozuschlag", &SwissCalcValues::Risikozuschlag},
    {u"ZeitaufwandMFMontage", &SwissCalcValues::ZeitaufwandMFMontage},
    {u"Bonus", &SwissCalcValues::Bonus},
    {u"MwStSatz", &SwissCalcValues::MwStSatz},
    {u"ZeitaufwandSvMontage", &SwissCalcValues::ZeitaufwandSvMontage},
    {u"Kreditkartenkommission", &SwissCalcValues::Kreditkartenkommission},
    {u"Aufschlag", &SwissCalcValues::Aufschlag},
    {u"CalcIndexGlas", &SwissCalcValues::CalcIndexGlas},
    {u"CalcIndexZuschlag", &SwissCalcValues::CalcIndexZuschlag},
    {u"PSK", &SwissCalcValues::PSK},
    {u"ZeitaufwandMFBeratung", &SwissCalcValues::ZeitaufwandMFBeratung},
    {u"ZeitaufwandSvBeratung", &SwissCalcValues::ZeitaufwandSvBeratung},
};

} // namespace

void TVyn6FormelSimpleBasisdatenCH::WriteContent(QIODevice& aStream) const
{
    TkvXmlBaseObjectItem::WriteContent(aStream);
    // The rounding is stored as its index among the rounding types.
    WriteXmlIntElement(aStream, u"Rundung"_s, vyn6FormelRundenTypIndexFromTyp(fWerte.Rundung), false);
    // The table fixes both the set of elements and their order in the file.
    for (const auto& [tag, field] : kSwissFields)
        WriteXmlFloatElement(aStream, QString::fromUtf16(tag), fWerte.*field, false);
}

void TVyn6FormelSimpleBasisdatenCH::SetElementValue(const QString& aElement, const QString& aValue)
{
    if (SameXmlTag(aElement, "Rundung"_L1)) {
        // An unreadable index reads as 0 and gives the rounding type of index 0.
        fWerte.Rundung = vyn6FormelRundenTypTypFromIndex(StrToIntOrZero(aValue));
        return;
    }
    // The value is parsed before the tag is matched, so an unknown tag is parsed and then dropped.
    const double value = StrToFloatAnySeparator(aValue);
    for (const auto& [tag, field] : kSwissFields) {
        // Tags match without regard to case.
        if (aElement.compare(QStringView(tag), Qt::CaseInsensitive) == 0) {
            fWerte.*field = value;
            return;
        }
    }
    // Older files hold one index for lenses and coatings.
    if (SameXmlTag(aElement, "CalcIndex"_L1)) {
        // If a file holds both this tag and the separate index tags, whichever comes later in the
        // file wins.
        fWerte.CalcIndexGlas = value;
        fWerte.CalcIndexZuschlag = value;
    }
}
