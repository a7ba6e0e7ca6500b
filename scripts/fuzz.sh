#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer, libraries instrumented too) in build-fuzz and runs
# each for a bounded time on a small generated seed corpus, several targets
# at once. Only the targets and the libraries they link are built, as a unity
# build like the CI's; line tables are the only debug information (enough for
# the reports' file:line).
# Exits non-zero when a build fails or a target finds a crash.
#   fuzz.sh [build|run]  only build, or only run what was built (default both)
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_BUILD_DIR build folder (default build-fuzz)
#   FUZZ_JOBS      parallel build jobs and targets run at once (default: the
#                  number of processors)
#   FUZZ_TARGETS   the targets to build and run, separated by blanks
#                  (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."

MODE="${1:-all}"
SECONDS_PER_TARGET="${FUZZ_SECONDS:-60}"
BUILD="${FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${FUZZ_JOBS:-$(nproc)}"
ALL_TARGETS="zor_stream_fuzz zor_page_fuzz xml_parser_fuzz zip_reader_fuzz combination_graph_fuzz rm2_reader_fuzz document_loader_fuzz settings_file_fuzz print_order_fuzz xfdf_fill_fuzz"
# shellcheck disable=SC2206
TARGETS=(${FUZZ_TARGETS:-$ALL_TARGETS})
SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
# The libraries compile with precompiled headers: the compiler cache serves
# them only with these (it cannot see inside the header).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

if [ "$MODE" = all ] || [ "$MODE" = build ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -gline-tables-only -DNDEBUG" \
    -DLPL_BUILD_FUZZ=ON -DLPL_BUILD_TESTS=OFF -DLPL_BUILD_BENCH=OFF -DLPL_UNITY_BUILD=ON \
    -DCMAKE_CXX_FLAGS="$SAN" >/dev/null
  cmake --build "$BUILD" --target "${TARGETS[@]}" --parallel "$JOBS"
fi
if [ "$MODE" = build ]; then
  exit 0
fi

# Seeds: small streams of every value kind, nested lists, a page record of
# the empty page, and a few broken ones.
seed_zor_stream() {
  local d="$1"
  printf '\x02\x7f\x03\x80\x00\x04\xff\x7f\xff\xff\x13\x00\x00\x00\x00\x01\x00\x00\x00' >"$d/ints"
  printf '\x05\x00\xd0\xcc\xcc\xcc\xcc\xcc\xcc\xfb\x3f\x15\x00\x00\x00\x00\x00\x00\xf8\x3f\x11\x00\x00\x00\x00\x00\x00\xf8\x3f' >"$d/floats"
  printf '\x06\x03abc\x0c\x04\x00\x00\x00\xe4bcd\x14\x05\x00\x00\x00H\xc3\xb6he\x12\x02\x00\x00\x00\xe5\x65\x2c\x67' >"$d/texts"
  printf '\x01\x06\x01a\x01\x08\x09\x00\x12\x00\x00\x00\x00\x00' >"$d/lists"
  printf '\x06\x11ZORContainerBegin\x01\x06\x12ZORContainerBegin2\x02\x05\x12\x00\x00\x00\x00\x02\x00\x12\x00\x00\x00\x00\x06\x0fZORContainerEnd\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$d/page"
  printf '\x0c\xff\xff\xff\x7fabc' >"$d/inflated"
  printf '\x12\xfe\xff\xff\xff' >"$d/negative"
}

# Seeds: pages of the fuzz target's item kind "TZorFuzzItem": anchored chains,
# a cycle, a broken reference, crossed anchors, an older item record and an
# older page record.
seed_zor_page() {
  local d
  d="$(cd "$1" && pwd)"
  python3 - "$d" <<'PY'
import sys, math, struct
d = sys.argv[1]
def s(t):
    b = t.encode("ascii")
    return b"\x12\x00\x00\x00\x00" if not b else b"\x06" + bytes([len(b)]) + b
def i(v):
    return b"\x02" + struct.pack("<b", v) if -128 <= v <= 127 else b"\x04" + struct.pack("<i", v)
def f(x):
    if x == 0:
        return b"\x05" + bytes(10)
    m, e = math.frexp(abs(x))
    return b"\x05" + struct.pack("<QH", int(m * 2**64), (e - 1 + 16383) | (0x8000 if x < 0 else 0))
def uid(n):
    return "%032X" % n
# terms: list of (calc, kind, value, uid, side code) per position
def item(name, n, v=8, values=(0, 0, 2, 1, 2, 1, 1, 0.5), terms=None, cls="TZorFuzzItem", own=b""):
    terms = terms or {}
    r = s(cls) + i(v) + s(name)
    if v >= 6:
        r += s(uid(n))
    if v >= 2:
        r += b"\x08"
    if v < 7:
        r += b"".join(f(x) for x in values[:4])
    else:
        for k, x in enumerate(values):
            r += f(x) + b"\x01"
            for c, kind, val, u, side in terms.get(k, []):
                r += i(c) + i(kind) + (f(val) if v >= 8 else b"") + s(u) + i(side)
            r += b"\x00"
    r += i(0) + s("") + s("") + i(1) + (i(4) if v >= 3 else b"") + f(0)
    return r + (i(0) if v >= 4 else b"") + (s("") if v >= 5 else b"") + own
def page(items, v=5):
    r = s("ZORContainerBegin") + b"\x01"
    if v > 1:
        r += s("ZORContainerBegin2") + i(v)
    r += s("Seite") + (i(3) if v > 2 else b"") + (s("G") if v > 4 else b"")
    r += b"".join(items) + s("ZORContainerEnd") + b"\x00"
    if v > 1:
        r += f(21) + f(29.7)
    if v > 3:
        r += s("") * 10
    return r
# positions in record order: left, top, width, height, right, bottom, centres
below = lambda n: {1: [(0, 2, 0, uid(n), 3), (0, 0, 0.1, "", 0)]}
seeds = {
    "chain": page([item("a", 1), item("b", 2, terms=below(1)), item("c", 3, terms=below(2))]),
    "cycle": page([item("a", 1, terms={0: [(0, 2, 0, uid(2), 0)]}),
                   item("b", 2, terms={0: [(1, 2, 0, uid(1), 0), (0, 1, 0, "", 0)]})]),
    "broken": page([item("a", 1, terms={5: [(0, 2, 0.5, uid(99), 11)]})]),
    "crossed": page([item("a", 1), item("b", 2, terms={0: [(0, 2, 0, uid(1), 2)],
                                                      4: [(0, 2, 0, uid(1), 0)]})]),
    "old-item": page([item("a", 1, v=6), item("a", 2, v=1)]),
    "old-page": page([item("a", 1)], v=1),
    # the engine's shapes: rectangle (own version 5), circle (version 2),
    # line and triangle
    "shapes": page([
        item("r", 1, cls="TZorDIRectangle",
             own=i(5) + i(0) + f(0.01) + i(255) + f(0.2) * 4 + s("Blau") + s("") + i(1) + b"\x09\x08\x09\x09"),
        item("k", 2, cls="TZorDICircle", own=i(2) + i(0) + f(0.1) + i(0) + f(0) * 4),
        item("l", 3, cls="TZorDILine", own=i(2) + f(0.1) + i(0) + i(2) + s("")),
        item("d", 4, cls="TZorDIVYNTriangle", own=i(2) + i(0) + f(0.02) + i(0) + i(3) + s("")),
    ]),
}
for name, data in seeds.items():
    open(f"{d}/{name}", "wb").write(data)
PY
}

# Seeds: small documents with nesting, attributes, entities, character
# references, CDATA, comments, a DTD, raw Windows-1252 bytes, the object shape
# of the binding target (DOC/ITEM/SUB), and a few broken ones.
seed_xml_parser() {
  local d="$1"
  printf '<?xml version="1.0"?><DOC><A>1</A><ITEM><V>x</V><SUB><W>y</W><SUB/></SUB></ITEM><ITEM/></DOC>' >"$d/objects"
  printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<root a="1" b='"'"'two'"'"'>\r\n  <c d="&lt;&amp;&gt;">t&amp;x&#13;&#10;&#x41;&apos;&quot;</c>\r\n  <e/>\r\n</root>\r\n' >"$d/attributes"
  printf '<?xml version="1.0" encoding="windows-1252"?><Preise><Text>M\xfcller \x80 \xe4\xf6\xdf</Text></Preise>' >"$d/cp1252"
  printf '<r>caf\xc3\xa9 \xe4 raw<![CDATA[<not a tag> & ]]]]><![CDATA[>]]></r>' >"$d/mixed-utf8"
  printf '<!DOCTYPE r [<!ENTITY e "boom">]><!-- c --><?pi x?><r>&e;</r>' >"$d/dtd"
  printf '<a><b><c><d><e><f><g>deep</g></f></e></d></c></b></a>' >"$d/nested"
  printf '<a><b></a></b>' >"$d/mismatched"
  printf '<a x="1" x="2">' >"$d/unclosed"
  printf '<a>&#0;&#xD800;&#99999999999;&unknown;</a>' >"$d/bad-references"
  printf '\xef\xbb\xbf<DOC><item>1</item></DOC>' >"$d/bom"
  printf '\xff\xfe<\x00a\x00/\x00>\x00' >"$d/utf16"
}

# Seeds: small archives made here (stored and deflated members, a folder, a
# member with a non-ASCII name, an empty member, unsafe names, ZIP64, two made
# by zip(1)), and truncated and damaged copies.
seed_zip_reader() {
  local d
  d="$(cd "$1" && pwd)"
  python3 - "$d" <<'PY'
import sys, zipfile, io
d = sys.argv[1]
def make(name, members, comment=b""):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        for member, data, method in members:
            info = zipfile.ZipInfo(member, date_time=(2020, 2, 29, 12, 30, 0))
            info.compress_type = method
            z.writestr(info, data)
        z.comment = comment
    open(f"{d}/{name}", "wb").write(buf.getvalue())
    return buf.getvalue()
S, D = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED
make("stored", [("a.txt", b"line 1\r\nline 2\r\n", S)])
deflated = make("deflated", [("a.txt", b"abc" * 200, D), ("dir/", b"", S),
                             ("dir/b.xml", b"<?xml version=\"1.0\"?><DOC/>", D)])
make("names", [("M\u00fcller/\u00e4.txt", b"x", S), ("A.TXT", b"", S), ("a.txt", b"y", D)],
     comment=b"kommentar")
make("empty", [])
make("unsafe-names", [("../up.txt", b"u", S), ("/abs.txt", b"a", S), ("C:\\win.txt", b"w", D)])
buf = io.BytesIO()
with zipfile.ZipFile(buf, "w") as z:
    with z.open(zipfile.ZipInfo("big.txt", date_time=(2021, 1, 1, 0, 0, 0)), "w", force_zip64=True) as f:
        f.write(b"zip64 " * 20)
open(f"{d}/zip64", "wb").write(buf.getvalue())
open(f"{d}/truncated-half", "wb").write(deflated[: len(deflated) // 2])
open(f"{d}/truncated-tail", "wb").write(deflated[:-10])
broken = bytearray(deflated)
broken[40] ^= 0xFF  # inside the first member's data: CRC mismatch
open(f"{d}/bad-crc", "wb").write(bytes(broken))
PY
  if command -v zip >/dev/null; then
    local t
    t="$(mktemp -d)"
    printf 'hello\n' >"$t/a.txt"
    printf 'x%.0s' {1..300} >"$t/b.txt"
    (cd "$t" && zip -q -X "$d/zip-made.zip" a.txt && zip -q "$d/zip-made-extra.zip" a.txt b.txt)
    rm -rf "$t"
  fi
}

# Seeds: a template list, a graph of node groups naming the stand-in
# templates "T1" and "T2", a cycle, a self-link, links to nothing, an abstract
# item, a template GUID used twice, a deep chain, a lattice of shared
# sub-graphs, and a few broken ones.
seed_combination_graph() {
  local d="$1"
  printf '<CONOGTL><CONOGT><CNSP><IGUID>E</IGUID><CGUID>A</CGUID></CNSP><CONO><IGUID>A</IGUID><CGUID>X</CGUID><MIN>0</MIN><MAX>1</MAX><ID>1</ID><INDE>Entspiegelung</INDE><OC>AR1</OC><OC>AR2</OC></CONO><TG>T1</TG><TN>Veredelung</TN><CNSC><IGUID>X</IGUID></CNSC></CONOGT></CONOGTL>' >"$d/templates"
  printf '<FUZZGRAPH><CNSP><IGUID>E</IGUID><CGUID>G1</CGUID><CGUID>G2</CGUID></CNSP><CONOG><IGUID>G1</IGUID><POSX>10</POSX><POSY>-3</POSY><CLPSD>1</CLPSD><CGUID>P</CGUID><TGUID>T1</TGUID></CONOG><CONOG><IGUID>G2</IGUID><CGUID>Z</CGUID><TGUID>t2</TGUID></CONOG><CONO><IGUID>P</IGUID><MIN>1</MIN><MAX>1</MAX><OC>P1</OC></CONO><CONO><IGUID>Z</IGUID><MIN>1</MIN><OC>Z1</OC><OC>z1</OC></CONO></FUZZGRAPH>' >"$d/groups"
  printf '<CONOGTL><CONOGT><CNSP><IGUID>E</IGUID><CGUID>A</CGUID></CNSP><CONO><IGUID>A</IGUID><CGUID>B</CGUID><OC>x</OC></CONO><CONO><IGUID>B</IGUID><CGUID>a</CGUID><CGUID>X</CGUID><CGUID>Q</CGUID><OC>y</OC></CONO><CONO><IGUID>C</IGUID><CGUID>C</CGUID></CONO><TG>Z</TG><CNSC><IGUID>X</IGUID><CGUID>E</CGUID></CNSC></CONOGT></CONOGTL>' >"$d/cycles"
  printf '<FUZZGRAPH><CNSP><IGUID>E</IGUID><CGUID>G</CGUID></CNSP><CONOG><IGUID>G</IGUID><CGUID>G</CGUID><TGUID>weg</TGUID></CONOG><DCCI></DCCI></FUZZGRAPH>' >"$d/broken"
  printf '<CONOGTL><CONOGT><TG>T1</TG></CONOGT><CONOGT><TG>t1</TG><CONOG></CONOG></CONOGT><CONOGT><TG></TG><CONO><CONO><IGUID>N</IGUID></CONO></CONO></CONOGT></CONOGTL>' >"$d/guids"
  local i xml='<CONOGTL><CONOGT><CNSP><IGUID>E</IGUID><CGUID>N0</CGUID></CNSP>'
  for i in $(seq 0 199); do
    xml+="<CONO><IGUID>N$i</IGUID><CGUID>N$((i + 1))</CGUID><OC>C$((i % 7))</OC></CONO>"
  done
  printf '%s<CONO><IGUID>N200</IGUID><CGUID>X</CGUID></CONO><TG>D</TG><CNSC><IGUID>X</IGUID></CNSC></CONOGT></CONOGTL>' "$xml" >"$d/chain"
  xml='<FUZZGRAPH><CNSP><IGUID>J</IGUID><CGUID>L0</CGUID><CGUID>R0</CGUID></CNSP>'
  for i in $(seq 0 29); do
    xml+="<CONO><IGUID>L$i</IGUID><CGUID>J$i</CGUID><OC>L$i</OC></CONO><CONO><IGUID>R$i</IGUID><CGUID>J$i</CGUID><OC>R$i</OC></CONO>"
    xml+="<CONO><IGUID>J$i</IGUID><CGUID>L$((i + 1))</CGUID><CGUID>R$((i + 1))</CGUID><CGUID>G</CGUID></CONO>"
  done
  printf '%s<CONOG><IGUID>G</IGUID><TGUID>T2</TGUID></CONOG></FUZZGRAPH>' "$xml" >"$d/lattice"
  printf '<FUZZGRAPH><CONO><IGUID>A</IGUID><MIN>-1</MIN><MAX>x</MAX><OC>&amp;&lt;</OC></CONO>' >"$d/truncated"
  printf '<COTRL><COT><CNSP><IGUID>E</IGUID><CGUID>G</CGUID></CNSP><CONOG><IGUID>G</IGUID><CGUID>N</CGUID><TGUID>T1</TGUID></CONOG><CONO><IGUID>N</IGUID><MAX>1</MAX><OC>P1</OC><OC>P2</OC></CONO><TRGUID>B1</TRGUID><VS>20240101</VS><VE></VE><INDES>Standard</INDES><ID>1</ID></COT><COT><TRGUID>b1</TRGUID><VS>2024-13-45</VS><ID>x</ID></COT></COTRL>' >"$d/trees"
}

# Seeds: the hand-made test container (tests/fixtures/rm2/handmade) in the
# target's member form ("a".."q" + member bytes, parts split at 0x1E) and as
# an archive, a part of it with the prices and rules only, lines the reader
# must refuse or skip, and a truncated archive.
seed_rm2_reader() {
  local d
  d="$(cd "$1" && pwd)"
  python3 - "$d" tests/fixtures/rm2/handmade <<'PY'
import sys, os, io, zipfile
d, src = sys.argv[1], sys.argv[2]
order = ["Head.dat", "LensType.Dat", "LensRange.Dat", "BaseCurve.Dat", "LensGeo.Dat", "LensPrice.Dat",
         "Options.Dat", "OptionsColor.Dat", "OptionsPrice.Dat", "Combination.Dat", "Information.Dat",
         "OrderOptions.Dat", "Productgroup.Dat", "CodeSubstitution.Dat", "OrderOptionsNames.Dat",
         "OrderOptionsRange.Dat", "Pricelistchanges.Dat"]
members = {name: open(os.path.join(src, name), "rb").read() for name in order}
def split(parts):
    return b"\x1e".join(bytes([ord("a") + order.index(n)]) + data for n, data in parts)
open(f"{d}/handmade", "wb").write(split(members.items()))
keep = ["Head.dat", "LensType.Dat", "LensRange.Dat", "LensPrice.Dat", "Options.Dat", "OptionsPrice.Dat",
        "Combination.Dat", "OptionsColor.Dat"]
open(f"{d}/prices", "wb").write(split((n, members[n]) for n in keep))
odd = {
    "LensRange.Dat": b"EK150065   -0800+0600000006000000000500000000004                              0                1024 10100055  999400\r\n",
    "LensPrice.Dat": b"EK150065   -10200000018500004900\r\nEK150065   049900700018500004900\r\n",
    "Options.Dat": b"z2    Zylinder\r\n",
    "OptionsPrice.Dat": b"z2          00111100008000002100\r\nET0001      00000000022000005900\r\nXX0001      00111100008000002100\r\n",
    "Combination.Dat": b"******1\r\n\r\n   \r\n",
}
parts = [(n, members[n]) for n in ["Head.dat", "LensType.Dat", "Options.Dat"]] + list(odd.items())
open(f"{d}/odd-lines", "wb").write(split(parts))
buf = io.BytesIO()
with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
    for name in order:
        z.writestr(zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0)), members[name], zipfile.ZIP_DEFLATED)
data = buf.getvalue()
open(f"{d}/handmade.zip", "wb").write(data)
open(f"{d}/truncated.zip", "wb").write(data[: len(data) * 2 // 3])
PY
}

# Seeds: the committed small demo document (fuzz/corpus) is the seed.
seed_document_loader() { :; }

# Seeds: a settings file as the program writes it (CR LF, Windows-1252), one
# with a UTF-8 and one with a UTF-16 byte-order mark, repeated sections and
# keys, comments, quotes, blanks around names and lines of neither kind.
seed_settings_file() {
  local d="$1"
  printf '[Allgemein]\r\nSprache=0\r\nScale=1.21\r\n\r\n[Favoriten]\r\nF000=12\r\nF001=3\r\n[Kunde]\r\nName=M\xfcller & S\xf6hne\r\n' >"$d/plain"
  printf '\xef\xbb\xbf[A]\r\nx = "quoted" \r\n; comment\r\n[a]\r\nx=second\r\n  [ B ]  \r\nK=\xc3\xa4\r\nk=dup\r\nno line\r\n' >"$d/utf8"
  printf '\xff\xfe[\x00S\x00]\x00\r\x00\n\x00k\x00=\x00v\x00\r\x00\n\x00' >"$d/utf16"
  printf 'before=1\n[S]\nk=\x27v\x27\n=empty\n[S2\nk=\n[T]\r\n' >"$d/odd"
}

# Seeds: order files as each edition writes them (CR LF, Windows-1252), one
# with a UTF-8 byte-order mark, one with bare CR and LF line ends, quoted and
# padded values, repeated and lower-case keys, Wolkrath with empty
# addresses, an unknown supplier and none at all.
seed_print_order() {
  local d="$1"
  local c='Kundennummer=AB-12 34\r\nName=Optik M\xfcller\r\nStrasse=Hauptstr. 1\r\nPLZ=12345\r\nOrt=K\xf6ln\r\nAnsprechpartner=Frau M\xfcller\r\nTelefon=0221 1\r\nFax=0221 2\r\nE-Mail=info@mueller.example\r\n'
  printf "Lieferant=Tandrel\\r\\n${c}Anzahl_Ausdrucke=3\\r\\nLayout=A4\\r\\nBemerkung=bitte schnell\\r\\nNur_Neue_Seiten_Liefern=1\\r\\n" >"$d/tandrel"
  printf "Lieferant=Wolkrath\\r\\n${c}UstId=DE123\\r\\nAnzahl_Ausdrucke=2\\r\\nLieferadresse_Name=Filiale\\r\\nLieferadresse_Strasse=\\r\\nLieferadresse_Plz=\\r\\nLieferadresse_Ort=\\r\\nRechnungsadresse_Name=\\r\\nRechnungsadresse_Strasse=\\r\\nRechnungsadresse_Plz=\\r\\nRechnungsadresse_Ort=\\r\\nGutscheincodes=A1#B2\\r\\nRechnungsbetrag=90.00 EUR\\r\\nRechnungsbetragAbzGutschrift=90.00 EUR\\r\\nBestelldatum=14.12.2026 10:00\\r\\nVersion=NORM-EXACT\\r\\nKapitel=2\\r\\n" >"$d/wolkrath"
  printf "Lieferant=NUVIK\\r\\n${c}Anzahl_Ausdrucke=5\\r\\nRechnungsbetrag=20.71 EUR\\r\\nRechnungsbetragNetto=\\r\\nElvKontonummer=4711\\r\\nBestelldatum=14/12/2026\\r\\n" >"$d/nuvik"
  printf "Lieferant=NUVIK-CH\\r\\n${c}Anzahl_Ausdrucke=4\\r\\nRechnungsbetrag=655.28 CHF\\r\\nPDFBestellung=1\\r\\nBestelldatum=14.12.2026 10:00\\r\\n" >"$d/sorbel"
  printf '\xef\xbb\xbflieferant = wolkrath \nNAME=Caf\xc3\xa9 \xe4\xb8\xad\rname=zweiter\n Ort =  "Bonn" \nKapitel=-7\nAnzahl_Ausdrucke=99999999999\nGutscheincodes=A=1\n' >"$d/utf8-odd"
  printf 'Lieferant=Tandrel\r\nBemerkung='"'"'eilig'"'"'\r\nLayout= A4 \r\nName=\x00x\r\nTelefon=\x81\x8d\x8f\x90\x9d\r\n' >"$d/quotes-blanks"
  printf 'Lieferant=Wolkrath\nLieferadresse_Name=\nLieferadresse_Strasse=\nLieferadresse_Plz=\nLieferadresse_Ort=\nRechnungsadresse_Name=  \nRechnungsadresse_Strasse=""\nRechnungsadresse_Plz=\nRechnungsadresse_Ort=\n' >"$d/empty-addresses"
  printf 'Lieferant=Astrev\r\nName=unbekannt\r\n' >"$d/unknown-supplier"
  printf 'Name=ohne Lieferant\r\nLieferant=\r\nLieferant=Tandrel\r\n' >"$d/no-supplier"
}

# Seeds: form data as the price list carries it (the first line the UTF-8
# declaration), customer and price fields, nested fields, a field without a
# value end or without a field end, a declaration in capitals, other first
# lines, a byte-order mark and bytes that are not UTF-8.
seed_xfdf_fill() {
  local d="$1"
  local h="<?xml version='1.0' encoding='UTF-8'?>\r\n<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\r\n<fields>\r\n"
  local t='</fields>\r\n<!-- kept: \xc3\xa4 -->\r\n</xfdf>\r\n'
  printf "$h"'<field name="Kunde.KC"><value>alt</value></field>\r\n<field name="Preis.+LPRICE1.S2.C0.D70">\r\n  <value></value>\r\n</field>\r\n<field name="Preis.+LNOSUCH"><value>9.99</value></field>\r\n<field name="ohne Wert"/>\r\n'"$t" >"$d/filled"
  printf "$h"'<field name="p.LPRICE1.S4.C2.D70.-OAR9.U2.GPRICE1"><value>0</value></field>\r\n<field name="q.+OAR9.U1.I2.T1"><value/></field>\r\n<field name="x.KL.KN.KD.KE.KT.KS.KP.KR"><value>x</value></field>\r\n'"$t" >"$d/prices"
  printf "$h"'<field name="Kunde"><field name="KC"><value>a</value></field></field>\r\n<field name="Kunde.KN"><value>offen</field>\r\n<field name="Kunde.KS"><value>x</value>\r\n'"$t" >"$d/unclosed"
  printf "<?XML VERSION='1.0' ENCODING='UTF-8'?>\n<field name=\"Kunde.KN\"><value>1</value></field>\n<field name=\"Kunde.KC\"><value>\xe4\xff</value></field>\n" >"$d/capitals-latin1"
  printf '<?xml version="1.0"?>\n<xfdf><field name="Kunde.KC"><value>x</value></field></xfdf>\n' >"$d/other-declaration"
  printf "\xef\xbb\xbf<?xml version='1.0' encoding='UTF-8'?>\r\n<field name=\"Kunde.KC\"><value>x</value></field>\r\n" >"$d/bom"
  printf "<?xml version='1.0' encoding='UTF-8'?>" >"$d/declaration-only"
}

# Runs one target; its log and exit status go to the build folder.
run_target() {
  local t="$1"
  local seeds="$BUILD/fuzz-seeds/$t"
  local corpus="$BUILD/fuzz-corpus/$t"
  local artifacts="$BUILD/fuzz-artifacts/$t/"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$artifacts"
  # committed seeds and the inputs of faults found earlier
  local committed=() extra
  for extra in "fuzz/corpus/$t" "fuzz/regressions/$t"; do
    if [ -d "$extra" ]; then committed+=("$extra"); fi
  done
  "seed_${t%_fuzz}" "$seeds"
  local status=0
  LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  "$BUILD/fuzz/$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
    -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "$seeds" "${committed[@]}" >"$BUILD/fuzz-$t.log" 2>&1 || status=$?
  echo "$status" >"$BUILD/fuzz-$t.status"
}

echo "fuzz.sh: running ${#TARGETS[@]} targets for ${SECONDS_PER_TARGET}s each, $JOBS at once"
running=0
for t in "${TARGETS[@]}"; do
  rm -f "$BUILD/fuzz-$t.status"
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait

status=0
for t in "${TARGETS[@]}"; do
  if [ "$(cat "$BUILD/fuzz-$t.status" 2>/dev/null || echo 1)" != 0 ]; then
    echo "fuzz.sh: $t FAILED; log: $BUILD/fuzz-$t.log, inputs: $BUILD/fuzz-artifacts/$t/" >&2
    tail -n 40 "$BUILD/fuzz-$t.log" >&2
    status=1
  else
    echo "fuzz.sh: $t: $(grep -E '^stat::number_of_executed_units' "$BUILD/fuzz-$t.log" || true)"
  fi
done
exit "$status"
