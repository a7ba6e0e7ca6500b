// Reading and writing the document settings ("EvynKonfig.dat") with every
// key set, against reading and writing the same named-value lines with the
// plain string-list layer (Values / SetValues with the keys at hand).
#include "bench_compare.h"

#include "base/date_tools.h"
#include "document/records/document_settings.h"
#include "document/records/line_member.h"

using namespace Qt::StringLiterals;

namespace {

// Built once on the first call through a static set up by the lambda, then shared, so both
// benchmarks read and write exactly the same bytes and the building is never timed.
const QByteArray& FullMember()
{
    static const QByteArray lBytes = [] {
        Tvyn6EvynVorgaben v;
        v.SetUrlOnlineInfo(u"https://example.invalid/info"_s);
        v.SetUrlUpdateDatei(u"https://example.invalid/update.exe"_s);
        v.SetNameUpdateDatei(u"update.exe"_s);
        v.SetUrlkvgUpdateDatei(u"https://example.invalid/liste.kvg"_s);
        v.SetUrlkvgUpdateVersionDatei(u"https://example.invalid/version.txt"_s);
        v.SetKVgVersion(1234);
        for (int i = 1; i <= 3; ++i)
            v.SetEvynVariante(i, u"Variante "_s + QString::number(i));
        for (int n = 1; n <= 12; ++n)
            v.SetSpeedSchalterRegisterId(n, n);
        for (int l = 0; l < 17; ++l)
            v.SetLayerHinweisText(l, u"Hinweis zur Ebene "_s + QString::number(l));
        v.SetVersionsInfoGueltigAb(EncodeDate(2024, 1, 1));
        v.SetVersionsInfoGueltigBis(EncodeDate(2024, 12, 31));
        for (int i = 1; i <= 10; ++i) {
            v.SetAufkleberPosLinks(i, i * 1.5);
            v.SetAufkleberPosOben(i, i * 2.25);
        }
        for (int g = 1; g <= 10; ++g)
            v.SetTitelleisteFarbe(g, quint32(g * 1000));
        for (int i = 1; i <= 40; ++i)
            v.DruckKapitel().Add(u"Kapitel "_s + QString::number(i));
        // Three sets times each price kind from dpEK to dpKalkVK115; the label number is s * 100 +
        // k, e.g. s = 2 with kind value 3 gives "Preis 203", so no two labels are alike.
        for (int s = 1; s <= 3; ++s)
            for (int k = dpEK; k <= dpKalkVK115; ++k)
                v.SetPreisbezeichnung(s, Tvyn6DesiPreis(k), u"Preis "_s + QString::number(s * 100 + k));
        // The lines are written by the settings object itself, so the member has the layout its
        // own loader reads.
        TStringList l;
        v.SaveToIniStrings(l);
        return LineMemberToBytes(l);
    }();
    return lBytes;
}

void BM_DocumentSettingsReadWrite(benchmark::State& state)
{
    const QByteArray& lMember = FullMember();
    // One round is a full load from bytes and a save back to bytes; parsing, saving and converting
    // are all timed.
    for (auto _ : state) {
        Tvyn6EvynVorgaben v;
        v.LoadFromIniStrings(LineMemberFromBytes(lMember));
        TStringList lOut;
        v.SaveToIniStrings(lOut);
        benchmark::DoNotOptimize(LineMemberToBytes(lOut));
    }
    // Set after the loop, so counting the member's lines is not timed.
    state.counters["keys"] = double(LineMemberFromBytes(lMember).Count());
}
BENCHMARK(BM_DocumentSettingsReadWrite)->Unit(benchmark::kMicrosecond);

void BM_NamedValuesReadWrite(benchmark::State& state)
{
    const QByteArray& lMember = FullMember();
    // The key names are gathered before the loop, so this side pays only for the lookups and sets,
    // not for finding the names.
    QStringList lKeys;
    {
        const TStringList lLines = LineMemberFromBytes(lMember);
        for (int i = 0; i < lLines.Count(); ++i)
            lKeys.append(lLines.Names(i));
    }
    // Sized once to the key count, so each round assigns by index without growing the list.
    QStringList lValues(lKeys.size());
    for (auto _ : state) {
        const TStringList lLines = LineMemberFromBytes(lMember);
        for (qsizetype i = 0; i < lKeys.size(); ++i)
            lValues[i] = lLines.Values(lKeys[i]);
        TStringList lOut;
        // Each key is set on a fresh list, so this half writes the same names the member holds.
        for (qsizetype i = 0; i < lKeys.size(); ++i)
            lOut.SetValues(lKeys[i], lValues[i]);
        benchmark::DoNotOptimize(LineMemberToBytes(lOut));
    }
    state.counters["keys"] = double(lKeys.size());
}
BENCHMARK(BM_NamedValuesReadWrite)->Unit(benchmark::kMicrosecond);

// The settings path is measured against the named-value path with the bound 1.5.
LPL_BENCH_COMPARE("EvynKonfig.dat read and written with every key / the same named values",
                  "BM_DocumentSettingsReadWrite", "BM_NamedValuesReadWrite", 1.5);

} // namespace
