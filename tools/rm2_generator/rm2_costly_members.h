#pragma once
// Small RM2 containers that cost a naive reader far more than their size,
// for the tests and benchmarks of the reader: each is a head and lens types
// (as the generator makes them) with one member that names many things.
//
//  - Rm2ManyValueRanges: aRanges distinct value ranges of one lens and one
//    order option ("OrderOptionsRange.Dat"), each needing a free name.
//  - Rm2LongInfoTexts: aTexts information texts of aRows rows of aWidth
//    characters each ("Information.Dat"), four texts per lens.
//  - Rm2OneLensPerGroup: aLenses lenses and as many product groups, each
//    naming one lens ("Productgroup.Dat").
//
// The member lines come in the order the container keeps them.

#include "rm2_generator/rm2_generator.h"

Rm2MemberLines Rm2ManyValueRanges(int aRanges);
Rm2MemberLines Rm2LongInfoTexts(int aTexts, int aRows, int aWidth);
Rm2MemberLines Rm2OneLensPerGroup(int aLenses);

// The lens codes these containers use ("L00000", "L00001", ...).
QString Rm2CostlyLensCode(int aIndex);
