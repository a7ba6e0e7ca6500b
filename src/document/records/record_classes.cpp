/*
 * Hands the class records of main registers, sub-registers, designer colours and designer
 * variables to RegisterClasses in one call.
 */
#include "document/records/colours.h"
#include "document/records/desi_object.h"
#include "document/records/registers.h"
#include "document/records/variables.h"

void RegisterDocumentRecordClasses()
{
    RegisterClasses({&TVyn6EvynHauptregister::StaticClass(), &TVyn6EvynUnterregister::StaticClass(),
                     &TVyn6DesignerFarbe::StaticClass(), &TVyn6DesignerVariable::StaticClass()});
}
