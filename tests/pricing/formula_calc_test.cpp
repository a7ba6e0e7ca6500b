// Formula steps with rounding and surcharges, ranges, variables and their
// XML forms.
#include "pricing/formula_calc.h"

#include "base/string_list.h"
#include "model/core/data_object.h"
#include "support/model_builder.h"

#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Returns the object's whole written form; the tests compare it as text or feed it back through
// Load.
QByteArray Xml(const TCustomVynxObject& aObject)
{
    return aObject.XmlBytes();
}

// The element without its object ids.
QString XmlWithoutIds(const TCustomVynxObject& aObject)
{
    // Object ids are stripped, including negative ones, so that a loaded copy can be compared with
    // its source by content alone.
    static const QRegularExpression oid(u"<OID>-?[0-9]+</OID>"_s);
    return QString::fromLatin1(aObject.XmlBytes()).replace(oid, QString());
}

// The buffer has to be opened for reading before LoadFromXMLStream reads it. It lives only for
// this call, so the whole element is read here.
void Load(TCustomVynxObject& aObject, const QByteArray& aXml)
{
    QBuffer buffer;
    buffer.setData(aXml);
    buffer.open(QIODevice::ReadOnly);
    aObject.LoadFromXMLStream(buffer);
}

// Every formula is created under fRoot, whose variable list holds Faktor with the value 12.5. That
// is the operand every step case uses.
class FormulaTest : public ::testing::Test {
protected:
    // Faktor is the first variable added to fRoot, so VariableListLookupsAndXml can expect it to
    // have id 1.
    FormulaTest() : fBuilder(fRoot) { fVariable = fBuilder.AddVariable(u"Faktor"_s, 12.5); }

    std::unique_ptr<Tvyn6DataFormelCalc> NewFormula()
    {
        // Each call gives a fresh formula with all steps ftnone, owned by the returned pointer.
        return vynxCreate<Tvyn6DataFormelCalc>(&fRoot, nullptr, true);
    }

    Tvyn6Dataobject fRoot;
    ModelBuilder fBuilder;
    Tvyn6DataVariable* fVariable = nullptr;
};

struct StepCase {
    Tvyn6Formeltyp Typ;
    double Expected;  // from the source 80 with the operand 12.5
};

} // namespace

// Every step kind on its operand: value kinds take the value, variable kinds
// the variable (12.5 either way) and each ignores the other operand.
TEST_F(FormulaTest, EveryStepKindTakesItsOwnOperand)
{
    // Worked from 80 and 12.5: plus gives 92.5, plus 12.5% gives 80 × 1.125 = 90, minus gives
    // 67.5, minus 12.5% gives 80 × 0.875 = 70, and times gives 1000.
    const StepCase cases[] = {
        {ftnone, 80},
        {ftPlusWert, 92.5},
        {ftPlusWertProzent, 90},
        {ftMinusWert, 67.5},
        {ftMinusWertProzent, 70},
        {ftMalWert, 1000},
        {ftPlusVariabele, 92.5},
        {ftPlusVariabeleProzent, 90},
        {ftMinusVariabele, 67.5},
        {ftMinusVariabeleProzent, 70},
        {ftMalVariabele, 1000},
    };
    for (const StepCase& c : cases) {
        // This relies on the enumeration order: every variable kind lies at or after
        // ftPlusVariabele, and ftnone counts as a value kind.
        const bool variableKind = c.Typ >= ftPlusVariabele;
        auto formula = NewFormula();
        // The operand the kind does not use is set to a value that would show.
        formula->SetStep(3, c.Typ, variableKind ? fVariable->Id() : 99, variableKind ? 7 : 12.5);
        // Steps 1, 2, 4 and 5 are ftnone, so only step 3 acts on 80.
        EXPECT_DOUBLE_EQ(formula->calculate(80), c.Expected) << int(c.Typ);
        // Steps feed each other: the same step twice.
        formula->SetStep(4, c.Typ, formula->Variabele(3), formula->Wert(3));
        auto once = NewFormula();
        once->SetStep(1, c.Typ, formula->Variabele(3), formula->Wert(3));
        EXPECT_DOUBLE_EQ(formula->calculate(80), once->calculate(c.Expected)) << int(c.Typ);
    }
}

TEST_F(FormulaTest, MissingVariableCountsAsZeroAndEdgeValues)
{
    auto formula = NewFormula();
    EXPECT_DOUBLE_EQ(formula->calculate(42.42), 42.42);  // all steps ftnone
    // No variable has id 77, so its value counts as 0: plus 0 and minus 0% keep 10, and times 0
    // gives 0.
    formula->SetStep(1, ftPlusVariabele, 77, 0);
    EXPECT_DOUBLE_EQ(formula->calculate(10), 10);
    formula->SetStep(1, ftMinusVariabeleProzent, 77, 0);
    EXPECT_DOUBLE_EQ(formula->calculate(10), 10);
    formula->SetStep(1, ftMalVariabele, 77, 0);
    EXPECT_DOUBLE_EQ(formula->calculate(10), 0);
    // Minus 100% leaves nothing of 10.
    formula->SetStep(1, ftMinusWertProzent, 0, 100);
    EXPECT_DOUBLE_EQ(formula->calculate(10), 0);
    formula->SetStep(1, ftMalWert, 0, 0);
    formula->SetAufschlagNachRundung(2);
    EXPECT_DOUBLE_EQ(formula->calculate(10), 2);  // the surcharge after the multiplication
    // A changed variable changes every formula that uses it.
    formula->SetStep(1, ftMalVariabele, fVariable->Id(), 0);
    fVariable->SetWert(3);
    EXPECT_DOUBLE_EQ(formula->calculate(10), 32);
}

// The eight rounding types on 17.26 with 0.50 before and 1.00 after rounding.
TEST_F(FormulaTest, RoundingTypesWithSurcharges)
{
    // 17.26 + 0.50 = 17.76 is rounded to the nearest multiple of the step, then 1.00 is added. So
    // 0.05 gives 17.75, 0.10 gives 17.8, 0.50, 1.00 and 2.00 give 18, and 5.00 and 10.00 give 20.
    const std::pair<Tvyn6FormelRundenTyp, double> cases[] = {
        {fru000, 18.76}, {fru005, 18.75}, {fru010, 18.8}, {fru050, 19.0},
        {fru100, 19.0},  {fru200, 19.0},  {fru500, 21.0}, {fru1000, 21.0},
    };
    auto formula = NewFormula();
    formula->SetAufschlagVorRundung(0.5);
    formula->SetAufschlagNachRundung(1);
    for (const auto& [runden, expected] : cases) {
        formula->SetRunden(runden);
        EXPECT_NEAR(formula->calculate(17.26), expected, 1e-9) << int(runden);
    }
    formula->SetAufschlagVorRundung(0);
    formula->SetAufschlagNachRundung(0);
    formula->SetRunden(fru050);
    // 12.34 lies nearer 12.5 than 12.0.
    EXPECT_NEAR(formula->calculate(12.34), 12.5, 1e-9);
    formula->SetAufschlagVorRundung(0.66);
    formula->SetAufschlagNachRundung(1);
    formula->SetRunden(fru100);
    // 12.34 + 0.66 = 13.00 is already whole, so rounding keeps 13 and the surcharge gives 14.
    EXPECT_NEAR(formula->calculate(12.34), 14, 1e-9);
}

TEST_F(FormulaTest, HintListsTheStepsAndTheRounding)
{
    auto formula = NewFormula();
    formula->SetStep(1, ftPlusWertProzent, 0, 12.5);
    formula->SetStep(3, ftMalVariabele, fVariable->Id(), 0);
    formula->SetStep(4, ftMinusVariabele, 99, 0);
    formula->SetAufschlagVorRundung(5);  // not shown
    formula->SetRunden(fru050);
    // One CRLF line per non-ftnone step, in step order. A variable line shows its value and name,
    // and an unknown id shows "0 ()". The surcharge before rounding is not listed, and the
    // rounding line uses a decimal comma.
    EXPECT_EQ(formula->Hint(), u"plus 12.5%\r\nmal 12.5 (Faktor)\r\nminus 0 ()\r\nrunden: 0,50\r\n"_s);
    // After clearing, no step lines remain and the rounding reads as none.
    formula->ClearData(false);
    EXPECT_EQ(formula->Hint(), u"keine Rundung\r\n"_s);
    const std::pair<Tvyn6FormelRundenTyp, QString> lines[] = {
        {fru005, u"runden: 0,05"_s}, {fru010, u"runden: 0,10"_s}, {fru100, u"runden: 1,00"_s},
        {fru200, u"runden: 2,00"_s}, {fru500, u"runden: 5,00"_s}, {fru1000, u"runden: 10,00"_s}};
    // RundenHint is static; these cases cover the rounding types not shown in the hint above.
    for (const auto& [runden, line] : lines)
        EXPECT_EQ(Tvyn6DataFormelCalc::RundenHint(runden), line);
}

TEST_F(FormulaTest, XmlWritesOnlyNonZeroPartsAndReadsOnlyCapitalLeads)
{
    auto formula = NewFormula();
    formula->SetStep(1, ftPlusWert, 0, 2.5);
    formula->SetStep(5, ftMalVariabele, 3, 0);
    formula->SetRunden(fru1000);
    formula->SetAufschlagNachRundung(0.9);
    const QString xml = QString::fromLatin1(Xml(*formula));
    // Steps that are ftnone or hold zero operands are left out, as is the zero surcharge before
    // rounding. Kinds are written as codes: ftPlusWert is 1, ftMalVariabele is 10 and fru1000 is
    // 7.
    EXPECT_TRUE(xml.contains(u"<FI1>1</FI1><VAL1>2.5</VAL1><FI5>10</FI5><VAR5>3</VAR5><FRT>7</FRT><ANR>0.9</ANR>"
                             u"</DFOC>"_s))
        << qPrintable(xml);
    auto copy = NewFormula();
    Load(*copy, Xml(*formula));
    // Reading the written form back must reproduce it exactly, apart from the object ids.
    EXPECT_EQ(XmlWithoutIds(*copy), XmlWithoutIds(*formula));

    // The lead letters are case-sensitive, the rest is not; codes outside
    // the enumerations read as ftnone / fru000.
    Load(*copy, "<DFOC><fI1>1</fI1><fi2>1</fi2><Var1>4</Var1><VAr2>5</VAr2><VAR3>6</VAR3><vAL3>9</vAL3><VAL4>8</VAL4>"
                "<avr>3</avr><ANr>4</ANr><FRT>12</FRT><FI3>11</FI3></DFOC>");
    // fI1 and fi2 start with a lower-case letter, so they are not read as step kinds.
    EXPECT_EQ(copy->Formeltyp(1), ftnone);
    EXPECT_EQ(copy->Formeltyp(2), ftnone);
    EXPECT_EQ(copy->Variabele(1), 0);
    EXPECT_EQ(copy->Variabele(2), 0);
    EXPECT_EQ(copy->Variabele(3), 6);
    // vAL3 starts with a lower-case letter and is not read.
    EXPECT_DOUBLE_EQ(copy->Wert(3), 0);
    EXPECT_DOUBLE_EQ(copy->Wert(4), 8);
    // avr is not read, while ANr is read as the surcharge after rounding.
    EXPECT_DOUBLE_EQ(copy->AufschlagVorRundung(), 0);
    EXPECT_DOUBLE_EQ(copy->AufschlagNachRundung(), 4);
    // 12 is no rounding code, so the rounding stays at fru000.
    EXPECT_EQ(copy->Runden(), fru000);
    // 11 is no step-kind code, so the step stays ftnone.
    EXPECT_EQ(copy->Formeltyp(3), ftnone);
    // Code 3 is ftMinusWert, and a decimal comma is read like a point.
    Load(*copy, "<DFOC><Fi1>3</Fi1><VAL1>1,5</VAL1></DFOC>");
    EXPECT_EQ(copy->Formeltyp(1), ftMinusWert);
    EXPECT_DOUBLE_EQ(copy->Wert(1), 1.5);
}

TEST_F(FormulaTest, RangeBoundsAreInclusiveAndDiameterKindsFilter)
{
    auto range = vynxCreate<Tvyn6DataFormelBereich>(&fRoot, nullptr, true);
    const Tvyn6Durchmesser round = Tvyn6Durchmesser::Create(99, 0, false);
    const Tvyn6Durchmesser elliptic = Tvyn6Durchmesser::Create(70, 65, true);
    // Defaults: every cell with a first diameter up to 99 and a price up to 1000000.
    EXPECT_TRUE(range->CanUseFormelCalcGlas(1000000, 50, 25, round));
    EXPECT_FALSE(range->CanUseFormelCalcGlas(1000000.01, 0, 0, round));
    EXPECT_FALSE(range->CanUseFormelCalcGlas(10, 50.01, 0, round));
    EXPECT_FALSE(range->CanUseFormelCalcGlas(-0.01, 0, 0, round));

    range->SetQuellePreisVon(10);
    range->SetQuellePreisBis(20);
    range->SetSphVon(2);
    range->SetSphBis(4);
    range->SetCylVon(1);
    range->SetCylBis(2);
    range->SetDMVon(65);
    range->SetDMBis(70);
    // Each value sits exactly on its lower bound, and the elliptic first diameter of 70 lies
    // within 65 to 70.
    EXPECT_TRUE(range->CanUseFormelCalcGlas(10, 2, 1, elliptic));
    EXPECT_TRUE(range->CanUseFormelCalcGlas(20, 4, 2, elliptic));
    // A cylinder of 2.5 exceeds the upper bound of 2.
    EXPECT_FALSE(range->CanUseFormelCalcGlas(20, 4, 2.5, elliptic));
    EXPECT_FALSE(range->CanUseFormelCalcGlas(20, 1, 2, elliptic));
    // A diameter of 71 exceeds the upper bound of 70.
    EXPECT_FALSE(range->CanUseFormelCalcGlas(20, 4, 2, Tvyn6Durchmesser::Create(71, 0, false)));
    // The coating check looks only at the source price bounds of 10 to 20.
    EXPECT_TRUE(range->CanUseFormelCalcBesch(20));
    EXPECT_FALSE(range->CanUseFormelCalcBesch(9.99));

    const Tvyn6Durchmesser round70 = Tvyn6Durchmesser::Create(70, 0, false);
    // EL 0 accepts both diameter kinds, 1 only elliptic, 2 only round, and 3 neither. Price 15,
    // sphere 3, cylinder 1 and diameter 70 all lie inside the bounds, so only the kind decides.
    const std::tuple<int, bool, bool> kinds[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const auto& [el, roundFits, ellipticFits] : kinds) {
        range->SetElliptisch(el);
        EXPECT_EQ(range->CanUseFormelCalcGlas(15, 3, 1, round70), roundFits) << el;
        EXPECT_EQ(range->CanUseFormelCalcGlas(15, 3, 1, elliptic), ellipticFits) << el;
    }
}

TEST_F(FormulaTest, RangeXmlCarriesBoundsAndFormulaAndCopiesExactly)
{
    Tvyn6DataFormelBereichListe list(&fRoot, nullptr);
    Tvyn6DataFormelBereich* range = list.AddFormelCalc();
    range->SetQuellePreisVon(10.5);
    range->SetElliptisch(1);
    range->Formel()->SetStep(1, ftPlusWert, 0, 3);
    const QString xml = QString::fromLatin1(list.XmlBytes());
    EXPECT_TRUE(xml.startsWith(u"<DFC><DFOB><ED>"_s)) << qPrintable(xml);
    // Range bounds are written even at their default values, followed by the range's formula.
    EXPECT_TRUE(xml.contains(u"<QPRV>10.5</QPRV><QPRB>1000000</QPRB><SphV>0</SphV><SphB>50</SphB><CylV>0</CylV>"
                             u"<CylB>25</CylB><DMV>0</DMV><DMB>99</DMB><EL>1</EL><DFOC>"_s))
        << qPrintable(xml);

    // A copy into a range whose formula has other steps gets exactly the source's formula.
    auto target = vynxCreate<Tvyn6DataFormelBereich>(&fRoot, nullptr, true);
    target->Formel()->SetStep(2, ftMalWert, 0, 9);
    target->Assign(*range);
    // Assign replaces the target's formula completely, so step 2 set before the copy is gone.
    EXPECT_EQ(target->Formel()->Formeltyp(2), ftnone);
    EXPECT_EQ(target->Formel()->Formeltyp(1), ftPlusWert);
    EXPECT_DOUBLE_EQ(target->QuellePreisVon(), 10.5);
    // The list holds only the range added above, at index 0.
    EXPECT_EQ(list.FormelCalcObjectByIndex(1), nullptr);
}

TEST_F(FormulaTest, VariableListLookupsAndXml)
{
    Tvyn6DataVariableliste* variables = fRoot.Variableliste();
    Tvyn6DataVariable* rabatt = fBuilder.AddVariable(u"Rabatt"_s, -3);
    // Ids follow the order in which variables are added.
    EXPECT_EQ(fVariable->Id(), 1);
    EXPECT_EQ(rabatt->Id(), 2);
    // Name lookups ignore case. An empty name or id 0 finds nothing.
    EXPECT_EQ(variables->VariablenObjectByName(u"RABATT"_s), rabatt);
    EXPECT_EQ(variables->VariablenObjectByName(QString()), nullptr);
    EXPECT_EQ(variables->VariablenObjectById(0), nullptr);
    EXPECT_EQ(variables->VariablenIdByName(u"faktor"_s), 1);
    EXPECT_EQ(variables->VariablenNameByID(9), QString());
    // An unknown id gives an empty name and the value 0, which matches how calculate treats a
    // missing variable.
    EXPECT_DOUBLE_EQ(variables->VariablenWertByID(9), 0);
    TStringList names;
    variables->VariablenNamenToStrings(names, true, u"faktor\r\nandere"_s);
    // The result starts with an empty entry and leaves out Faktor, which is named in the
    // CRLF-separated list in another case. The name andere matches no variable.
    EXPECT_EQ(names.ToQStringList(), (QStringList{QString(), u"Rabatt"_s}));
    EXPECT_EQ(rabatt->ProtokollPrefix(protNeutral, QString()), u"Variable: Rabatt (Wert:-3)"_s);

    // Reading gives each variable the next free id first, then the stored one.
    const QByteArray xml = variables->XmlBytes();
    // Each variable is written as Id, Bez and W.
    EXPECT_TRUE(QString::fromLatin1(xml).contains(u"<Id>2</Id><Bez>Rabatt</Bez><W>-3</W></DV></DVL>"_s));
    Tvyn6Dataobject other;
    ModelBuilder(other).AddVariable(u"Alt"_s, 1);
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    other.Variableliste()->LoadFromXMLStream(buffer);
    // Only the two read variables remain, so Alt is not kept. Rabatt keeps its stored id 2, and
    // the next free id is one past the highest.
    ASSERT_EQ(other.Variableliste()->Count(), 2);
    EXPECT_EQ(other.Variableliste()->VariablenIdByName(u"Rabatt"_s), 2);
    EXPECT_EQ(other.Variableliste()->NextFreeId(), 3);
}
