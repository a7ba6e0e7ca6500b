/*
 * Computes selling prices and stores the data they need. A formula runs a source price through
 * five steps in order and then rounds it. Each step adds, subtracts or multiplies by a fixed
 * value, by a percentage, or by the value of a variable that it looks up by id in the root's
 * variable list. A range owns one formula and says, through its bounds, which prices and lenses
 * the formula applies to. When reading XML, the range hands the parser to its formula as soon as
 * the formula's start tag appears. The variable list gives out ids and finds variables by id or by
 * name.
 */
#include "pricing/formula_calc.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;

QString NumberedTag(const QString& aTag, int aNumber)
{
    // For example "FI" and 3 give "FI3".
    return aTag + QString::number(aNumber);
}

// The step number of an element "<aPrefix>1" .. "<aPrefix>5" (the prefix
// compared without regard to case), else 0.
int StepOfTag(const QString& aElement, QLatin1StringView aPrefix)
{
    // Only numbers 1 to 5 are tried, so "FI0" or "FI6" gives 0 and is ignored by the reader.
    for (int step = 1; step <= Tvyn6DataFormelCalc::StepCount; ++step)
        if (vynxSameTag(aElement, aPrefix + QString::number(step)))
            return step;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn6DataFormelCalc

Tvyn6DataFormelCalc::Tvyn6DataFormelCalc(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                         bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataFormelCalc::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteFormulaFields(aStream);
}

void Tvyn6DataFormelCalc::WriteFormulaFields(QIODevice& aStream) const
{
    for (int step = 1; step <= StepCount; ++step) {
        const Step& s = fSteps[static_cast<size_t>(step - 1)];
        // The type is written as an index and read back with vyn6FormeltypTypFromIndex, so the two
        // tables must stay inverse to each other; the rounding type is treated the same way.
        WriteXmlIntElement(aStream, NumberedTag(u"FI"_s, step), vyn6FormeltypIndexFromTyp(s.Typ), true);
        WriteXmlIntElement(aStream, NumberedTag(u"VAR"_s, step), s.Variabele, true);
        WriteXmlFloatElement(aStream, NumberedTag(u"VAL"_s, step), s.Wert, true);
    }
    WriteXmlIntElement(aStream, u"FRT"_s, vyn6FormelRundenTypIndexFromTyp(fRunden), true);
    WriteXmlFloatElement(aStream, u"AVR"_s, fAufschlagVorRundung, true);
    WriteXmlFloatElement(aStream, u"ANR"_s, fAufschlagNachRundung, true);
}

void Tvyn6DataFormelCalc::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                      const QString& aElementPath, const QString& aElement,
                                      const QString& aValue, const QString& AttribName,
                                      const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Start and end tags carry no values; only value parts set fields.
    if (!vynxIsValuePart(PartType))
        return;
    // The leading letters sort the element with regard to case.
    if (aElement.startsWith(u"F")) {
        // "FRT" is not one of "FI1".."FI5", so it falls through to the rounding branch.
        if (const int step = StepOfTag(aElement, "FI"_L1))
            fSteps[static_cast<size_t>(step - 1)].Typ = vyn6FormeltypTypFromIndex(StrToIntOrZero(aValue));
        else if (vynxSameTag(aElement, "FRT"_L1))
            fRunden = vyn6FormelRundenTypTypFromIndex(StrToIntOrZero(aValue));
    } else if (aElement.startsWith(u"A")) {
        if (vynxSameTag(aElement, "AVR"_L1))
            fAufschlagVorRundung = StrToFloatAnySeparator(aValue);
        else if (vynxSameTag(aElement, "ANR"_L1))
            fAufschlagNachRundung = StrToFloatAnySeparator(aValue);
    } else if (aElement.startsWith(u"VAR")) {
        // The case-sensitive prefix test only picks the branch; StepOfTag then finds the step
        // number, so "VAR9" sets nothing.
        if (const int step = StepOfTag(aElement, "VAR"_L1))
            fSteps[static_cast<size_t>(step - 1)].Variabele = StrToIntOrZero(aValue);
    } else if (aElement.startsWith(u"VAL")) {
        if (const int step = StepOfTag(aElement, "VAL"_L1))
            fSteps[static_cast<size_t>(step - 1)].Wert = StrToFloatAnySeparator(aValue);
    }
}

QString Tvyn6DataFormelCalc::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(Item::vyn6Lng000_Formel) + u" "_s);
}

void Tvyn6DataFormelCalc::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // All five steps go back to ftnone with variable 0 and value 0.
    fSteps.fill(Step());
    fRunden = fru000;
    fAufschlagVorRundung = 0;
    fAufschlagNachRundung = 0;
}

Tvyn6Formeltyp Tvyn6DataFormelCalc::Formeltyp(int aStep) const
{
    // The array index is aStep - 1, so step 1 is fSteps[0].
    return ValidStep(aStep) ? fSteps[static_cast<size_t>(aStep - 1)].Typ : ftnone;
}

void Tvyn6DataFormelCalc::SetFormeltyp(int aStep, Tvyn6Formeltyp aValue)
{
    if (ValidStep(aStep))
        fSteps[static_cast<size_t>(aStep - 1)].Typ = aValue;
}

int Tvyn6DataFormelCalc::Variabele(int aStep) const
{
    return ValidStep(aStep) ? fSteps[static_cast<size_t>(aStep - 1)].Variabele : 0;
}

void Tvyn6DataFormelCalc::SetVariabele(int aStep, int aValue)
{
    if (ValidStep(aStep))
        fSteps[static_cast<size_t>(aStep - 1)].Variabele = aValue;
}

double Tvyn6DataFormelCalc::Wert(int aStep) const
{
    return ValidStep(aStep) ? fSteps[static_cast<size_t>(aStep - 1)].Wert : 0;
}

void Tvyn6DataFormelCalc::SetWert(int aStep, double aValue)
{
    if (ValidStep(aStep))
        fSteps[static_cast<size_t>(aStep - 1)].Wert = aValue;
}

void Tvyn6DataFormelCalc::SetStep(int aStep, Tvyn6Formeltyp aFormeltyp, int aVariabele, double aWert)
{
    // Each setter checks the step on its own, so an invalid step changes none of the three parts.
    SetFormeltyp(aStep, aFormeltyp);
    SetVariabele(aStep, aVariabele);
    SetWert(aStep, aWert);
}

double Tvyn6DataFormelCalc::VariablenWert(int aId) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Without a root this gives 0, as a missing variable does, so an ftMalVariabele step then
    // turns any price into 0.
    return root != nullptr ? root->Variableliste()->VariablenWertByID(aId) : 0;
}

QString Tvyn6DataFormelCalc::VariablenName(int aId) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr ? root->Variableliste()->VariablenNameByID(aId) : QString();
}

double Tvyn6DataFormelCalc::calculate(double aSource) const
{
    double x = aSource;
    // Steps run in array order; ftnone steps pass the value through. For example 100 with step 1
    // ftPlusWertProzent 20 and step 2 ftPlusWert 5 gives 120, then 125, and that is rounded.
    for (const Step& s : fSteps)
        x = CalculateSingel(x, s.Typ, s.Variabele, s.Wert);
    // Both surcharges and the rounding type go to RoundPriceByType together.
    return RoundPriceByType(fRunden, x, fAufschlagVorRundung, fAufschlagNachRundung);
}

double Tvyn6DataFormelCalc::CalculateSingel(double aSource, Tvyn6Formeltyp aFormeltyp, int aVariabele,
                                            double aWert) const
{
    const double s = aSource;
    switch (aFormeltyp) {
    case ftPlusWert: return s + aWert;
    // Percent types scale by s * aWert / 100; for example s = 80 and aWert = 25 under
    // ftMinusWertProzent gives 80 - 20 = 60.
    case ftPlusWertProzent: return s + s * aWert / 100;
    case ftMinusWert: return s - aWert;
    case ftMinusWertProzent: return s - s * aWert / 100;
    case ftMalWert: return s * aWert;
    case ftPlusVariabele: return s + VariablenWert(aVariabele);
    case ftPlusVariabeleProzent: return s + s * VariablenWert(aVariabele) / 100;
    case ftMinusVariabele: return s - VariablenWert(aVariabele);
    case ftMinusVariabeleProzent: return s - s * VariablenWert(aVariabele) / 100;
    case ftMalVariabele: return s * VariablenWert(aVariabele);
    case ftnone:
    // Unknown types leave the value unchanged, the same as ftnone.
    default: return s;
    }
}

QString Tvyn6DataFormelCalc::HintSingle(Tvyn6Formeltyp aFormeltyp, int aVariabele, double aWert) const
{
    const QString plus = LanguageItemText(Item::vyn6Lng000_plus);
    const QString minus = LanguageItemText(Item::vyn6Lng000_minus);
    const QString mal = LanguageItemText(Item::vyn6Lng000_mal);
    const QString w = FloatToDataText(false, aWert);
    // Builds the operator, a space, the variable's current value, "%" for percent types, then its
    // name in parentheses. A missing variable shows value 0 and empty parentheses.
    auto variable = [&](const QString& aOperator, const QString& aPercent) {
        return aOperator + u" "_s + FloatToDataText(false, VariablenWert(aVariabele)) + aPercent + u" ("_s
               + VariablenName(aVariabele) + u")"_s;
    };
    switch (aFormeltyp) {
    case ftPlusWert: return plus + u" "_s + w;
    case ftPlusWertProzent: return plus + u" "_s + w + u"%"_s;
    case ftMinusWert: return minus + u" "_s + w;
    case ftMinusWertProzent: return minus + u" "_s + w + u"%"_s;
    case ftMalWert: return mal + u" "_s + w;
    case ftPlusVariabele: return variable(plus, QString());
    case ftPlusVariabeleProzent: return variable(plus, u"%"_s);
    case ftMinusVariabele: return variable(minus, QString());
    case ftMinusVariabeleProzent: return variable(minus, u"%"_s);
    case ftMalVariabele: return variable(mal, QString());
    case ftnone:
    // ftnone gives an empty text, which Hint uses to skip the step.
    default: return QString();
    }
}

QString Tvyn6DataFormelCalc::RundenHint(Tvyn6FormelRundenTyp aRunden)
{
    const QString runden = LanguageItemText(Item::vyn6Lng000_runden);
    switch (aRunden) {
    // The step sizes are fixed texts with a decimal comma; only the word before them comes from
    // the language items.
    case fru005: return runden + u": 0,05"_s;
    case fru010: return runden + u": 0,10"_s;
    case fru050: return runden + u": 0,50"_s;
    case fru100: return runden + u": 1,00"_s;
    case fru200: return runden + u": 2,00"_s;
    case fru500: return runden + u": 5,00"_s;
    case fru1000: return runden + u": 10,00"_s;
    case fru000:
    // fru000 and any unknown type give the no-rounding text, with no step size.
    default: return LanguageItemText(Item::vyn6Lng000_keineRundung);
    }
}

QString Tvyn6DataFormelCalc::Hint() const
{
    const QString crlf = u"\r\n"_s;
    QString text;
    for (const Step& s : fSteps) {
        // With two steps set and three ftnone, the result has two step lines and the rounding
        // line, each ending in CR LF.
        const QString line = HintSingle(s.Typ, s.Variabele, s.Wert);
        if (!line.isEmpty())
            text += line + crlf;
    }
    return text + RundenHint(fRunden) + crlf;
}

// ---------------------------------------------------------------------------
// Tvyn6DataFormelBereich

Tvyn6DataFormelBereich::Tvyn6DataFormelBereich(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                               bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fFormel(vynxCreate<Tvyn6DataFormelCalc>(aRootvyn6Dataobject, this, true))
{
}

// Destroying the range also destroys its formula through fFormel.
Tvyn6DataFormelBereich::~Tvyn6DataFormelBereich() = default;

void Tvyn6DataFormelBereich::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlFloatElement(aStream, u"QPRV"_s, fQuellePreisVon, false);
    WriteXmlFloatElement(aStream, u"QPRB"_s, fQuellePreisBis, false);
    WriteXmlFloatElement(aStream, u"SphV"_s, fSphVon, false);
    WriteXmlFloatElement(aStream, u"SphB"_s, fSphBis, false);
    WriteXmlFloatElement(aStream, u"CylV"_s, fCylVon, false);
    WriteXmlFloatElement(aStream, u"CylB"_s, fCylBis, false);
    WriteXmlIntElement(aStream, u"DMV"_s, fDMVon, false);
    WriteXmlIntElement(aStream, u"DMB"_s, fDMBis, false);
    WriteXmlIntElement(aStream, u"EL"_s, fElliptisch, false);
    // The formula writes itself as its own element with its own tag, nested inside the range.
    fFormel->SaveToXmlStream(aStream);
}

void Tvyn6DataFormelBereich::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                         const QString& aElementPath, const QString& aElement,
                                         const QString& aValue, const QString& AttribName,
                                         const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // When the formula's start tag arrives, the parser is handed to fFormel so the following step
    // elements reach the formula's reader instead of this one. Every start tag returns here
    // without setting a field.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, fFormel->xmlTagName()))
            fFormel->SetXmlparser(Sender, this);
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    // Each bound tag is matched without regard to case; a text that is no number goes through the
    // same converters as the writer's values.
    if (vynxSameTag(aElement, "QPRV"_L1))
        fQuellePreisVon = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "QPRB"_L1))
        fQuellePreisBis = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "SphV"_L1))
        fSphVon = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "SphB"_L1))
        fSphBis = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "CylV"_L1))
        fCylVon = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "CylB"_L1))
        fCylBis = StrToFloatAnySeparator(aValue);
    else if (vynxSameTag(aElement, "DMV"_L1))
        fDMVon = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "DMB"_L1))
        fDMBis = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "EL"_L1))
        fElliptisch = StrToIntOrZero(aValue);
}

QString Tvyn6DataFormelBereich::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(Item::vyn6Lng000_Formelbereich) + u" "_s);
}

void Tvyn6DataFormelBereich::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fQuellePreisVon = 0;
    // With these bounds a sphere of -2 does not fit until fSphVon is lowered, because both ends
    // are compared as they stand.
    fQuellePreisBis = 1000000;
    fSphVon = 0;
    fSphBis = 50;
    fCylVon = 0;
    fCylBis = 25;
    fDMVon = 0;
    fDMBis = 99;
    fElliptisch = 0;
}

void Tvyn6DataFormelBereich::ResetForXmlLoad()
{
    // Resets the formula's steps, rounding and surcharges before the range is read, so fields left
    // out of the stream end as zero instead of keeping earlier values.
    fFormel->ClearData(false);
}

bool Tvyn6DataFormelBereich::CanUseFormelCalcGlas(double aPreis, double aSph, double aCyl,
                                                  const Tvyn6Durchmesser& aDM) const
{
    bool diameterKind = false;
    // Turns fElliptisch into one yes or no about the diameter's shape before the bounds are
    // checked.
    switch (fElliptisch) {
    case 0: diameterKind = true; break;
    case 1: diameterKind = aDM.Elliptisch(); break;
    case 2: diameterKind = !aDM.Elliptisch(); break;
    default: diameterKind = false; break;
    }
    // Only the first diameter is checked against DMVon..DMBis. With the default bounds, price 50,
    // sphere 2, cylinder 1 and diameter 65 fit.
    const int dm1 = aDM.GetDm1();
    return fQuellePreisVon <= aPreis && aPreis <= fQuellePreisBis && fSphVon <= aSph && aSph <= fSphBis
           && fCylVon <= aCyl && aCyl <= fCylBis && fDMVon <= dm1 && dm1 <= fDMBis && diameterKind;
}

bool Tvyn6DataFormelBereich::CanUseFormelCalcBesch(double aPreis) const
{
    // Coatings are checked against the price bounds only; both ends are included.
    return fQuellePreisVon <= aPreis && aPreis <= fQuellePreisBis;
}

// ---------------------------------------------------------------------------
// Tvyn6DataFormelBereichListe

Tvyn6DataFormelBereich* Tvyn6DataFormelBereichListe::AddFormelCalc()
{
    // AppendItem returns the base type; the cast holds because the item just created is a range.
    return static_cast<Tvyn6DataFormelBereich*>(
        AppendItem(vynxCreate<Tvyn6DataFormelBereich>(Rootvyn6Dataobject(), this, true)));
}

// ---------------------------------------------------------------------------
// Tvyn6DataVariable

Tvyn6DataVariable::Tvyn6DataVariable(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                     bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataVariable::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Writes the id, the name and the value; the reader matches the same three tags without regard
    // to case.
    WriteXmlIntElement(aStream, u"Id"_s, fId, false);
    WriteXmlElement(aStream, u"Bez"_s, fBezeichnung, true, true);
    WriteXmlFloatElement(aStream, u"W"_s, fWert, false);
}

void Tvyn6DataVariable::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                    const QString& aElement, const QString& aValue,
                                    const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "Id"_L1))
        fId = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "Bez"_L1))
        fBezeichnung = aValue;
    else if (vynxSameTag(aElement, "W"_L1))
        fWert = StrToFloatAnySeparator(aValue);
}

QString Tvyn6DataVariable::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // The prefix ends with the variable's name and its current value in parentheses. Unlike the
    // other prefixes, no space is added after the translated word.
    return TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(Item::vyn6Lng000_Variable))
           + fBezeichnung + u" ("_s + LanguageItemText(Item::vyn6Lng000_Wert) + u":"_s
           + FloatToDataText(false, fWert) + u")"_s;
}

void Tvyn6DataVariable::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fId = 0;
    fBezeichnung.clear();
    fWert = 0;
}

// ---------------------------------------------------------------------------
// Tvyn6DataVariableliste

Tvyn6DataVariable* Tvyn6DataVariableliste::AddVariable()
{
    // The id is taken from the items already in the list before the new one is appended. With ids
    // 1 and 3 the new variable gets 4; gaps are not reused.
    const int id = NextFreeId();
    auto* variable = static_cast<Tvyn6DataVariable*>(
        AppendItem(vynxCreate<Tvyn6DataVariable>(Rootvyn6Dataobject(), this, true)));
    variable->SetId(id);
    return variable;
}

int Tvyn6DataVariableliste::NextFreeId() const
{
    int highest = 0;
    // Ids 2 and 5 give 6; an empty list gives 1.
    for (int i = 0; i < Count(); ++i)
        highest = std::max(highest, Items(i)->Id());
    return highest + 1;
}

Tvyn6DataVariable* Tvyn6DataVariableliste::VariablenObjectById(int aId) const
{
    // Ids of 0 or below never match, so a step with variable 0 refers to no variable and reads as
    // 0.
    if (aId <= 0)
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId)
            return Items(i);
    return nullptr;
}

Tvyn6DataVariable* Tvyn6DataVariableliste::VariablenObjectByName(const QString& aVariable) const
{
    if (aVariable.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Bezeichnung().compare(aVariable, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

int Tvyn6DataVariableliste::VariablenIdByName(const QString& aName) const
{
    const Tvyn6DataVariable* variable = VariablenObjectByName(aName);
    return variable != nullptr ? variable->Id() : 0;
}

QString Tvyn6DataVariableliste::VariablenNameByID(int aId) const
{
    const Tvyn6DataVariable* variable = VariablenObjectById(aId);
    return variable != nullptr ? variable->Bezeichnung() : QString();
}

double Tvyn6DataVariableliste::VariablenWertByID(int aId) const
{
    const Tvyn6DataVariable* variable = VariablenObjectById(aId);
    return variable != nullptr ? variable->Wert() : 0;
}

void Tvyn6DataVariableliste::VariablenNamenToStrings(TStringList& aStrings, bool MitLeerstring,
                                                     const QString& Ausschlussliste) const
{
    TStringList excluded;  // compares without regard to case
    // Each line of Ausschlussliste becomes one entry of the names to leave out.
    excluded.SetText(Ausschlussliste);
    StringListUpdateGuard guard(aStrings);
    // The output is cleared first, so names from earlier calls are not kept.
    aStrings.Clear();
    if (MitLeerstring)
        aStrings.Add(QString());
    for (int i = 0; i < Count(); ++i)
        if (excluded.IndexOf(Items(i)->Bezeichnung()) < 0)
            aStrings.Add(Items(i)->Bezeichnung());
}
