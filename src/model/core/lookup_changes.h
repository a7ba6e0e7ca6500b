#pragma once
// The change count of a root's price lookups. Every change that can alter
// which price row a coating or lens price lookup answers with counts it up: items
// added to, removed from or moved in any list of the model, objects cleared
// or read from XML, keys of price rows, matchings with their code sets and
// power ranges, codes of coatings and lenses, the material and focal group
// of a lens, the bonus flag of its effect ranges and their sphere and
// addition bounds set through their setters or a bulk edit, the price
// groups of a lens, the cylinder convention of the price definition,
// material properties, focal groups and designation ids. (The public bounds
// and diameters of an effect range and the prism and cylinder settings are
// written directly only while data are read, into objects whose adding or
// reading counts.) The lookup caches remember the count
// they were filled at and start afresh when it has moved, so they never
// answer from data that have changed since.
//
// The count is kept by the root (Tvyn6Dataobject::LookupChangeCount). Counts
// come from one clock for all roots, so a member that moves to another root
// never finds there the count its caches were filled at. A root takes a new
// count only when its current one has been read since it was set: changes
// nobody looked at in between share one count. Fields that a cache
// reads are private with a setter that counts the change.

#include <QtGlobal>

class Tvyn6Dataobject;

void NoteLookupChange(Tvyn6Dataobject* aRoot);
// 0 without root.
quint64 LookupChangeCount(const Tvyn6Dataobject* aRoot);
