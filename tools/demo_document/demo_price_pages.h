#pragma once
// The price pages of the demo document: pages whose items show the data
// model's prices (lens prices of both price fields with surcharges, a
// subtracted surcharge, a multiplier, an item formula, a missing lens),
// designations, codes, groups, diameters, power-range lines, the price kind,
// page-variable texts, a range view and power-range bars of a fixed lens and
// of the page's lenses. Each page reads as a maker's price list: a title,
// sections with column heads, every number under its head or beside its
// label, scales and a colour key for the charts, a key of the surcharge
// codes the page shows, footnotes.

#include <QList>
#include <QStringList>

class TVyn6DesignerBaseObject;
class TVyn6DesiSeitenVorlage;

// Adds aCount price pages ("Preisseite 1" ...) on the template. A price
// page links to each page before it whose listed codes (aListedCodes, by
// page index) name a lens of its table.
void AddDemoPricePages(TVyn6DesignerBaseObject& aDoc, TVyn6DesiSeitenVorlage& aVorlage, int aCount,
                       const QList<QStringList>& aListedCodes);
