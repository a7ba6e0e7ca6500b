#pragma once
// The demo document's house style, shared by its pages: a dark blue header
// band with white text, a light frame with a fine blue-grey border, light
// blue bands under every other row, dark text. Every item stays 1 cm inside
// the page (20 cm x 30 cm, the new template's size).

#include "base/colors.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_draw_item.h"

#include <functional>
#include <memory>

namespace demostyle {

inline TColor HouseBlue() { return PackRGB(20, 60, 140); }
inline TColor HeaderText() { return clZorWhite; }
inline TColor TitleText() { return PackRGB(20, 60, 140); }
inline TColor FrameFill() { return PackRGB(246, 248, 252); }
inline TColor FrameBorder() { return PackRGB(170, 185, 210); }
inline TColor RowBand() { return PackRGB(226, 234, 247); }
inline TColor Accent() { return PackRGB(240, 180, 0); }
// The cells of a delivery-range chart.
inline TColor ChartFill() { return PackRGB(70, 130, 200); }

// The printable area: 1 cm margins on the 20 cm x 30 cm page.
constexpr double MarginLeft = 1;
constexpr double ContentWidth = 18;

// A new item of the page, its frame in cm, set up by aSetup before the
// page takes it.
template <class TItem>
TItem* PlaceItem(TZorContainer& aPage, const QString& aName, double aLeft, double aTop, double aWidth, double aHeight,
                 const std::function<void(TItem&)>& aSetup = {})
{
    auto lItem = std::make_unique<TItem>();
    TItem* p = lItem.get();
    p->Left().SetSimpleValue(aLeft);
    p->Top().SetSimpleValue(aTop);
    p->Width().SetSimpleValue(aWidth);
    p->Height().SetSimpleValue(aHeight);
    if (aSetup)
        aSetup(*p);
    aPage.AddDrawItemX(std::move(lItem), aName);
    return p;
}

} // namespace demostyle
