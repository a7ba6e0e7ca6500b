/*
 * Builds small RM2 member sets for reader tests, each a head, lens types and one member whose many
 * lines all name those lenses. HeadAndLenses takes the head and the first LensType line of a
 * one-lens generated record and repeats that line under new codes. Each public builder formats its
 * member lines from Rm2CostlyLensCode and orders them through Sorted.
 */
#include "rm2_generator/rm2_costly_members.h"

#include "base/string_list.h"

using namespace Qt::StringLiterals;

namespace {

const QString kHead = u"Head.dat"_s;
const QString kLensType = u"LensType.Dat"_s;

// The head and aLenses lens types (codes Rm2CostlyLensCode), the lens lines
// made from the generator's first lens.
Rm2MemberLines HeadAndLenses(int aLenses)
{
    Rm2GeneratorOptions options;
    options.Lenses = 1;
    options.Coatings = 0;
    options.Colours = 0;
    options.CombinationRules = 0;
    const Rm2MemberLines generated = Rm2MemberTexts(Rm2GenerateRecord(options));
    Rm2MemberLines members;
    members.insert(kHead, generated.value(kHead));
    const QString lens = generated.value(kLensType).value(0);
    QStringList lenses;
    lenses.reserve(aLenses);
    for (int i = 0; i < aLenses; ++i)
        lenses.append(Rm2CostlyLensCode(i) + lens.mid(6));
    members.insert(kLensType, lenses);
    return members;
}

// The lines as the container keeps them: sorted, without duplicates.
QStringList Sorted(const QStringList& aLines)
{
    TStringList sorted(true, dupIgnore);
    for (const QString& line : aLines)
        sorted.Add(line);
    return sorted.ToQStringList();
}

} // namespace

QString Rm2CostlyLensCode(int aIndex)
{
    // Zero-pads the index to five digits, so 42 gives "L00042".
    return u"L%1"_s.arg(aIndex, 5, 10, QLatin1Char(u'0'));
}

Rm2MemberLines Rm2ManyValueRanges(int aRanges)
{
    Rm2MemberLines members = HeadAndLenses(1);
    // Option 22 (single PD) from i/100 to 99999.99 in steps of 0.01.
    QStringList lines;
    lines.reserve(aRanges);
    for (int i = 0; i < aRanges; ++i)
        lines.append(u"0"_s + Rm2CostlyLensCode(0) + u"0022+%1+9999999+0000001"_s.arg(i, 7, 10, QLatin1Char(u'0')));
    members.insert(u"OrderOptionsRange.Dat"_s, Sorted(lines));
    return members;
}

Rm2MemberLines Rm2LongInfoTexts(int aTexts, int aRows, int aWidth)
{
    // Four kinds of text per lens: technical, marketing, order and delivery.
    const QString kinds[] = {u"02"_s, u"03"_s, u"05"_s, u"06"_s};
    // Rounds up so that four texts share one lens: 10 texts need 3 lenses, and t / 4 below puts
    // texts 8 and 9 on lens 2.
    Rm2MemberLines members = HeadAndLenses((aTexts + 3) / 4);
    QStringList lines;
    lines.reserve(qsizetype(aTexts) * aRows);
    for (int t = 0; t < aTexts; ++t) {
        for (int row = 1; row <= aRows; ++row) {
            QString text = u"Zeile %1 "_s.arg(row);
            // Pads with a letter that changes per row (row 1 'b', row 26 'a') and cuts the text to
            // exactly aWidth characters.
            text = text.leftJustified(aWidth, QLatin1Char(u'a' + row % 26), true);
            lines.append(u"0"_s + Rm2CostlyLensCode(t / 4) + kinds[t % 4]
                         + u"%1"_s.arg(row, 3, 10, QLatin1Char(u'0')) + text);
        }
    }
    members.insert(u"Information.Dat"_s, Sorted(lines));
    return members;
}

Rm2MemberLines Rm2OneLensPerGroup(int aLenses)
{
    Rm2MemberLines members = HeadAndLenses(aLenses);
    QStringList lines;
    lines.reserve(aLenses);
    for (int i = 0; i < aLenses; ++i)
        lines.append(u"0"_s + Rm2CostlyLensCode(i) + u"Gruppe %1"_s.arg(i));
    members.insert(u"Productgroup.Dat"_s, Sorted(lines));
    return members;
}
