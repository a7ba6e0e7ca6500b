#!/usr/bin/env bash
# The end-to-end test: the real program, started under Xvfb on documents made
# by the demo-document builder, walks the main road through its script
# runner (--run-script, a test aid of the program). Each *.steps file here
# is one start of the program; the steps assert what a user sees.
#
# Loopback servers (started here, stopped by process id on exit): an HTTP
# server offering a signed data update, and an FTP server for print orders.
#
#   main_road_test.sh <program> <demodoc> <work folder> [steps file...]
#
# Screenshots of the main window land in <work folder>/screenshots.
set -euo pipefail

PROGRAM="$1"
DEMODOC="$2"
mkdir -p "$3"
WORK="$(cd "$3" && pwd)"
shift 3
HERE="$(cd "$(dirname "$0")" && pwd)"
SERVICES="$HERE/../services"
STEPS=("$@")
if [ "${#STEPS[@]}" -eq 0 ]; then
  STEPS=("$HERE"/*.steps)
fi

PIDS=()
cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

rm -rf "$WORK/run" "$WORK/screenshots"
mkdir -p "$WORK/run" "$WORK/screenshots"
RUN="$WORK/run"

# Starts a server that prints its port on the first line; sets PORT. A busy
# machine can take many seconds to start Python: it gets up to 60 s.
start_server() {
  local out="$1"
  shift
  "$@" >"$out" 2>"$out.err" &
  local pid=$!
  PIDS+=("$pid")
  local until=$((SECONDS + 60))
  while :; do
    PORT=$(head -n 1 "$out" 2>/dev/null || true)
    if [ -n "$PORT" ]; then return 0; fi
    if [ "$SECONDS" -ge "$until" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  echo "main_road_test: the server $* did not report its port (it ended, or 60 s passed)" >&2
  cat "$out.err" >&2
  return 1
}

# ---- the HTTP server with a signed data update (data version 4 > 3)
mkdir -p "$RUN/www"
start_server "$RUN/http.port" /usr/bin/python3 "$SERVICES/test_http_server.py" "$RUN/www" "$RUN/http.log"
HTTP="http://127.0.0.1:$PORT"
openssl genpkey -algorithm ed25519 -out "$RUN/update_key.pem" 2>/dev/null
PUBLIC_KEY=$(openssl pkey -in "$RUN/update_key.pem" -pubout -outform DER | tail -c 32 | base64 -w0)
QT_QPA_PLATFORM=offscreen "$DEMODOC" "$RUN/new.kvg" >/dev/null
cp "$RUN/new.kvg" "$RUN/vyn6viewer.kvg"
(cd "$RUN" && zip -q -j www/kvg.zip vyn6viewer.kvg)
rm "$RUN/vyn6viewer.kvg"
# The signature binds the ZIP's SHA-256 to the data version that kvg.ver
# names (services/update_signature.h); it is written as wrapped Base64.
printf 'lens-price-list update\nkind: data\nversion: 4\nsha256: %s\n' "$(sha256sum "$RUN/www/kvg.zip" | cut -c1-64)" \
  >"$RUN/kvg.statement"
openssl pkeyutl -sign -inkey "$RUN/update_key.pem" -rawin -in "$RUN/kvg.statement" | base64 -w 76 >"$RUN/www/kvg.zip.sig"
printf '4\r\n' >"$RUN/www/kvg.ver"
# The program takes another update server and key only from these test
# variables (services/test_overrides.h), never from its settings file.
export LPL_TEST_UPDATE_SERVER="$HTTP" LPL_TEST_UPDATE_PUBLIC_KEY="$PUBLIC_KEY"

# ---- the FTP server for print orders
mkdir -p "$RUN/ftp"
start_server "$RUN/ftp.port" /usr/bin/python3 "$SERVICES/ftp_test_server.py" normal "$RUN/ftp" "$RUN/ftp.log" optiker 'Geh31m!pass'
FTP_PORT="$PORT"

# One start of the program per steps file, each in a folder of its own with
# its document and settings. A steps file names its document's calculation
# scheme in a line "# scheme: simple|swiss|formula", its maker's code and
# country in "# maker: <code>" and "# land: <country>" (the edition), and settings in "# ini" lines.
status=0
for steps in "${STEPS[@]}"; do
  name=$(basename "$steps" .steps)
  dir="$RUN/$name"
  mkdir -p "$dir"
  scheme=$(sed -n 's/^# scheme: *//p' "$steps")
  # The settings: the file's own lines "# ini <section> <key>=<value>",
  # one section block each.
  {
    sed -n 's/^# ini  *//p' "$steps" | sed -e "s|@FTP_PORT@|$FTP_PORT|g" | awk '
      { section = $1; sub(/^[^ ]+ +/, ""); lines[section] = lines[section] $0 "\n"; if (!(section in seen)) { seen[section] = 1; order[++n] = section } }
      END { for (i = 1; i <= n; ++i) printf "[%s]\n%s", order[i], lines[order[i]] }'
  } >"$dir/Vyn6Viewer.Ini"
  maker=$(sed -n 's/^# maker: *//p' "$steps")
  land=$(sed -n 's/^# land: *//p' "$steps")
  QT_QPA_PLATFORM=offscreen "$DEMODOC" --scheme "${scheme:-formula}" --maker "${maker:-MGO}" --land "${land:-DE}" \
    --update-url "$HTTP" "$dir/vyn6viewer.kvg" >/dev/null
  sed -e "s|@FTP_PORT@|$FTP_PORT|g" -e "s|@SCREENSHOTS@|$WORK/screenshots|g" "$steps" >"$dir/steps.txt"
  echo "== $name"
  set +e
  # The start-up notes (category lpl.startup) say when the splash window
  # painted and when the document load began.
  QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="lpl.startup.info=true" timeout 90 xvfb-run -a -s "-screen 0 1400x900x24" \
    "$PROGRAM" "$dir/vyn6viewer.kvg" --run-script "$dir/steps.txt" --script-log "$dir/result.log" \
    >"$dir/program.out" 2>&1
  code=$?
  set -e
  cat "$dir/result.log" 2>/dev/null || echo "(no result file)"
  if [ "$code" -ne 0 ] || ! tail -n 1 "$dir/result.log" 2>/dev/null | grep -q "RESULT: PASS"; then
    echo "main_road_test: $name failed (exit code $code)" >&2
    cat "$dir/program.out" >&2
    status=1
  fi
  # The splash window's picture is on the screen before the load holds the
  # program: its first paint comes before the load begins.
  painted=$(grep -n -m 1 "lpl.startup: splash window painted" "$dir/program.out" | cut -d: -f1)
  loading=$(grep -n -m 1 "lpl.startup: document load begins" "$dir/program.out" | cut -d: -f1)
  if [ -z "$loading" ] || [ -z "$painted" ] || [ "$painted" -gt "$loading" ]; then
    echo "main_road_test: $name: the splash window did not paint before the document load began" >&2
    grep "lpl.startup" "$dir/program.out" >&2 || echo "(no start-up notes)" >&2
    status=1
  fi
done
exit "$status"
