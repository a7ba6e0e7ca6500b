#pragma once
// For the RM2 tests: a container in memory made of member lines (as the
// generator makes them), each member as the archive would hold it.

#include "catalogue_rules/rm2/rm2_files.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "rm2_generator/rm2_generator.h"

inline TRm2Files FilesFrom(const Rm2MemberLines& aMembers)
{
    TRm2Files files;
    for (auto it = aMembers.constBegin(); it != aMembers.constEnd(); ++it) {
        TRm2Member m;
        if (Rm2MemberFromName(it.key(), m))
            files.SetMemberBytes(m, Rm2LinesToMemberBytes(it.value()));
    }
    return files;
}
