// Fuzz target of the RM2 reader: any bytes given as the members of an RM2
// container must load into a model or end in a clean refusal (false with a
// message, or an Exception from the archive layer), never in a crash, a hang
// or a leak.
//
// Two input forms:
//  - bytes that start with "PK" are an archive and go through the stream
//    entry point, ZIP layer included;
//  - anything else is split into members at the byte 0x1E: the first byte of
//    each part names the member, the rest is the member's bytes as an archive
//    entry would hold them. "a" to "q" name the members in the order of the
//    member enumeration ("a" "Head.dat", "b" "LensType.Dat", "f"
//    "LensPrice.Dat", "g" "Options.Dat", "i" "OptionsPrice.Dat", "j"
//    "Combination.Dat", "q" "Pricelistchanges.Dat"); any other byte counts
//    modulo 17 from "a". A member named twice takes the later part.
//
// Checked on the way:
//  - a refused load leaves the open model as it was (its marker lens stays);
//  - a load that succeeds replaces the model (the marker lens is gone) and
//    reports a bounded number of lines.
#include "fuzz_check.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"

#include <QBuffer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kMarker = QStringLiteral("FUZZ01");

// The reader reports at most 1000 lines and one count of the rest; a failed
// read adds its own message.
constexpr int kMaxMessages = 1002;

bool HasMarker(const Tvyn6Dataobject& aRoot)
{
    return aRoot.Glasliste()->GlasObjectByEdvCode(kMarker, 1) != nullptr;
}

TRm2Files SplitMembers(const QByteArray& aInput)
{
    TRm2Files files;
    for (const QByteArray& part : aInput.split('\x1e')) {
        if (part.isEmpty())
            continue;
        const int index = ((int(quint8(part.at(0))) - 'a') % TRm2MemberCount + TRm2MemberCount) % TRm2MemberCount;
        const auto member = static_cast<TRm2Member>(index);
        try {
            files.SetMemberBytes(member, part.mid(1));
        } catch (const Exception&) {
            // too many lines: the member stays empty
        }
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    const QByteArray input(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    Tvyn6Dataobject root;
    root.Glasliste()->AddGlas()->SetEdvCodeSimple(1, kMarker);
    TStringList errors;
    bool loaded = false;
    if (input.startsWith("PK")) {
        QBuffer stream;
        stream.setData(input);
        stream.open(QIODevice::ReadOnly);
        try {
            loaded = TRm2Files::LoadRm2ZIPStreamToDataobject(root, stream, &errors);
        } catch (const Exception&) {
            CHECK(!loaded);
        }
    } else {
        loaded = SplitMembers(input).Rm2StringsToDataobject(root, &errors);
    }
    CHECK(loaded != HasMarker(root));
    CHECK(errors.Count() <= kMaxMessages);
    return 0;
}
