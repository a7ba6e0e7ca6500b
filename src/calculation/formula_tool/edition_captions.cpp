/*
 * Holds the captions in one function-local static made on first use; setting replaces the whole
 * set at once.
 */
#include "calculation/formula_tool/edition_captions.h"

namespace {

FormulaToolEditionCaptions& Captions()
{
    static FormulaToolEditionCaptions sCaptions;
    return sCaptions;
}

} // namespace

void SetFormulaToolEditionCaptions(const FormulaToolEditionCaptions& aCaptions)
{
    Captions() = aCaptions;
}

const FormulaToolEditionCaptions& FormulaToolEditionCaptionsInUse()
{
    return Captions();
}
