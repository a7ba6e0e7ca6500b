#pragma once
// The hand-computed selling prices of one lens cell and one coating cell
// through every calculation kind, shared by the tests over the fake cells and
// over the data model's own cells.
//
// The cells: a plastic single-vision lens of index 1.5, sphere group 2,
// cylinder group 0, diameter 65, bonus-capable, with the list purchase price
// 100, the bonus purchase price 90 and the recommended retail price 250; a
// super anti-reflection plastic coating with the list purchase price 40 and
// the bonus purchase price 36; the cost-based settings of
// ModelBuilder::SetCostBasedTestSettings. Lens: effect group 2.3, positions
// 14.160 / 15.015 / 15.016 (full); 100, 200, 30100, 36000 and 36050 (simple,
// bonus 10 %). Coating: 16.033 (full), 34100 (simple).

#include "pricing/formula_groups.h"
#include "pricing/price_cell_view.h"

#include <gtest/gtest.h>

struct CalculationKindCase {
    Tvyn6DataFormelGruppeKalkulationsTyp Kind;
    double Lens;
    double Coating;
};

inline constexpr CalculationKindCase kCalculationKindCases[] = {
    {fgktStandardFormel, 100, 40},
    {fgktHkkbMaterial, 188.1108684, 78.07178736},
    {fgktHkkbHwl, 11.399724, 0},
    {fgktHkkbSimpleMaterial, 223.477716, 82.4795664},
    {fgktHkkbSimpleHwl, 15.598916666666667, 0},
    {fgktHkkbSimpleMaterialHwl, 239.07663266666667, 82.4795664},
    {fgktHkkbSimpleCh, 251, 70},
};

// Sets each kind on the group (source list purchase price, factor 1) and
// checks the prices of both cells, each asked with a fresh recursion list.
inline void ExpectCalculationKindPrices(Tvyn6DataFormelGruppe& aGroup, PriceCellView& aLensCell,
                                        PriceCellView& aCoatingCell)
{
    for (const CalculationKindCase& c : kCalculationKindCases) {
        aGroup.SetFormelgruppeKalkulationstyp(c.Kind);
        for (auto [cell, expected] : {std::pair{&aLensCell, c.Lens}, std::pair{&aCoatingCell, c.Coating}}) {
            double price = -1;
            EXPECT_EQ(cell->GetPreis(price, true), prOK) << int(c.Kind);
            EXPECT_NEAR(price, expected, 1e-9) << int(c.Kind) << (cell == &aLensCell ? " lens" : " coating");
        }
    }
}
