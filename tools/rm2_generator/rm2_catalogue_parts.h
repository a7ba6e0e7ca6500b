#pragma once
// What the parts of the catalogue design share (inside the generator): the
// state handed from part to part, the price maker, the coating kinds and a
// few small helpers. The parts: lenses (rm2_lens_catalogue.cpp), coatings
// (rm2_coating_catalogue.cpp), and head, rules and the smaller members
// (rm2_catalogue_builder.cpp).

#include "rm2_generator/rm2_generated_record.h"
#include "rm2_generator/rm2_line_order.h"
#include "rm2_generator/rm2_random.h"

#include <QHash>

#include <initializer_list>
#include <utility>
#include <vector>

namespace rm2gen {

// Parts of the seed: each part of the catalogue draws from its own stream.
enum Part : quint64 {
    pCoatings = 1,
    pColours,
    pLenses,
    pCoatingPrices,
    pRules,
    pInformation,
    pOrderOptions,
    pProductgroups,
    pCodeSubst,
    pHead,
};

// Limits written into the head.
constexpr int kZB = 4;  // cylinder up to which lens prices are tabulated
constexpr int kZG1 = 6;
constexpr int kZG2 = 8;
constexpr int kPG[5] = {2, 4, 6, 8, 10};
// Serials of lens codes: two base-36 characters, "01" .. "ZZ".
constexpr int kSerialBase = 36;
constexpr int kLensSerials = kSerialBase * kSerialBase - 1;
constexpr int kMaxCoatings = 90000;

enum CoatingKind { ckAR, ckHard, ckTint, ckMirror, ckPhoto, ckPolar, ckService, ckKindCount };

inline bool CarriesColours(CoatingKind aKind)
{
    return aKind == ckTint || aKind == ckMirror || aKind == ckPhoto || aKind == ckPolar;
}

inline bool IsMultifocal(Tvyn6Einmehrstaerken aTyp)
{
    return vyn6BeschichtungEinMehrFromEinmehrstaerken(aTyp) == bemMehrstaerken;
}

// A coating while the catalogue is made: its kind and pricing hints.
struct CoatingDraft {
    CoatingKind Kind = ckAR;
    QString Code;
    double BasePrice = 10;
    int SplitSphTorPercent = 0;
    int SplitEinMehrPercent = 10;
    bool Gradient = false;
};

// The five prices of a line from a purchase price, by the head's field types.
struct PriceMaker {
    std::array<Tvyn6PreisFeldTyp, 5> Types{};
    int Multiplier = 100;
    double VkFactor = 2.6;

    // Units of the smallest price step (cents or whole units).
    std::array<qint32, 5> Units(double aEk) const;
    // The prices the file gives for these units.
    Rm2Preise Prices(const std::array<qint32, 5>& aUnits) const;
};

struct Catalogue {
    Catalogue(const Rm2GeneratorOptions& aOptions, Rm2GeneratedRecord& aRecord);

    const Rm2GeneratorOptions& Options;
    Rm2GeneratedRecord& Record;
    PriceMaker Prices;
    TDateTime ValidFrom = 0;
    std::vector<CoatingDraft> Drafts;   // the coatings with an Options line, as made
    QStringList IncludedCoatings;       // hard coats and AR a lens range may include
    QHash<QString, QString> Designs;    // lens code -> design name

    // A date in the year before the start of validity / a year or two after it.
    TDateTime DateBefore(Rm2Random& aRnd) const;
    TDateTime DateAfter(Rm2Random& aRnd) const;
    // Codes of the coatings of these kinds, in the order they were made.
    QStringList CoatingCodes(std::initializer_list<CoatingKind> aKinds) const;
};

QString S(const char* aText);
// The value in base 36 with leading zeros ("0".."9", "A".."Z").
QString Base36(int aValue, int aWidth);
Tvyn6MaterialSet MaterialSetOf(std::initializer_list<Tvyn6Material> aMaterials);
// The materials of the set in column order (silicate, plastic, polycarbonate, Trivex).
QList<Tvyn6Material> Members(const Tvyn6MaterialSet& aSet);

// Sorts the items by the lines they are written as (each line made once).
template <class T, class F>
void SortByLine(QList<T>& aItems, F aLine)
{
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(std::size_t(aItems.size()));
    for (qsizetype i = 0; i < aItems.size(); ++i)
        keys.emplace_back(aLine(aItems.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return Rm2CompareLines(a.first, b.first) < 0;
    });
    QList<T> sorted;
    sorted.reserve(aItems.size());
    for (const auto& k : keys)
        sorted.append(aItems.at(k.second));
    aItems = std::move(sorted);
}

// Coatings with their Options lines and colours (Drafts, IncludedCoatings).
void MakeCoatings(Catalogue& aCatalogue);
// Their price lines (special prices need the lenses), the built-in surcharge
// coatings, then all coatings sorted by code.
void MakeCoatingPrices(Catalogue& aCatalogue);
// Lenses with ranges, groups, prices, base curves and geometries, sorted by
// code (Designs).
void MakeLenses(Catalogue& aCatalogue);
// How many lens codes the code scheme has.
int LensCodeCapacity();

} // namespace rm2gen
