// The RM2 writer: the data model into the members of a container. Not
// available yet: saving raises before any file is touched.
#include "catalogue_rules/rm2/rm2_files.h"

#include "base/exceptions.h"

void TRm2Files::DataObjectToRm2Strings(Tvyn6Dataobject& avyn6Dataobject, const TSaveOptionsRec& aSaveOptionsRec)
{
    Q_UNUSED(avyn6Dataobject);
    Q_UNUSED(aSaveOptionsRec);
    RaiseNotImplemented(QStringLiteral("TRm2Files.DataObjectToRm2Strings"));
}
