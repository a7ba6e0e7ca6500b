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

// The archive with the deflated data of the member spoilt (its directory
// entry stays, so the archive opens and the damage shows only when the member
// is unpacked).
inline QByteArray WithDamagedMember(const QByteArray& aZip, const QByteArray& aName)
{
    QByteArray bytes = aZip;
    const qsizetype name = bytes.indexOf(aName); // in the local header, before the directory
    const qsizetype header = name - 30;
    const auto u16 = [&bytes](qsizetype aAt) {
        return int(quint8(bytes[aAt])) | int(quint8(bytes[aAt + 1])) << 8;
    };
    const qsizetype data = name + aName.size() + u16(header + 28);
    const qsizetype size = u16(header + 18) | qsizetype(u16(header + 20)) << 16;
    for (qsizetype i = data; i < data + size; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    return bytes;
}
