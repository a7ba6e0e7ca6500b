#pragma once
// Which coatings and colours the RM2 combination rules let a lens be ordered
// with at one sales unit, and the test of a chosen combination. The
// operations are members of the rule list (Tvyn6DataKombinationsListe in
// combination_rules.h, defined in deliverable_coatings.cpp); this header
// holds what they share with their callers.
//
// A refused coating (colour) is refused for one of three causes, each with
// a list of its own:
//  - by rule ("KombiBedingt"): a combination rule excludes it;
//  - by product group ("ProduktgruppenBedingt"): it is in no product group
//    of the lens;
//  - by system ("SystemBedingt"): it cannot be put on this lens at all: the
//    lens carries one of its exclusive features too, it is not offered for
//    the lens's material, or it is of a kind that was not asked for.
//
// The combination test compares the coatings' delivery periods with today's
// date. The rule list takes that date from a source its owner can set; the
// system date is the default (tests give fixed dates). A delivery period
// includes its first and its last day.

#include <QDate>
#include <functional>

// Gives today's date.
using KombiTodaySource = std::function<QDate()>;
