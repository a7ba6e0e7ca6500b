#!/usr/bin/env bash
# The layer check (scripts/check_includes.sh) on small trees of its own: a
# tree that keeps the layers passes; each include that reaches past the
# document's application layer, in whatever form and kind of C++ file it is
# written, fails, as do an include through a macro and an exception whose
# include is gone.
set -euo pipefail

CHECK="$(cd "$(dirname "$0")/../../scripts" && pwd)/check_includes.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

# A tree whose windows, services and calculation pages go through
# src/document/app; the one exception is listed with its reason.
make_tree() {
  local root="$1"
  mkdir -p "$root"/src/{model/core,catalogue_rules,layout_engine,document/app,viewer/x,services,calculation} \
           "$root"/app "$root"/scripts
  touch "$root"/src/model/core/data_object.h "$root"/src/catalogue_rules/rules.h \
        "$root"/src/layout_engine/page_widget.h "$root"/src/document/app/document_access.h \
        "$root"/src/document/app/price_list_document.h "$root"/src/viewer/x/helper.h
  cat >"$root"/src/viewer/x/y.cpp <<'EOF'
#include "viewer/x/helper.h"
#include "helper.h"
#include "../x/helper.h"
#include <document/app/price_list_document.h>
#  include "document/app/price_list_document.h"
#include <QString>
#include <vector>
EOF
  cat >"$root"/src/viewer/host.cpp <<'EOF'
#include <layout_engine/page_widget.h>
EOF
  cat >"$root"/src/calculation/page.cpp <<'EOF'
#include "../layout_engine/page_widget.h"
#include "document/app/price_list_document.h"
EOF
  cat >"$root"/src/document/app/price_list_document.cpp <<'EOF'
#include "model/core/data_object.h"
#include "document/app/document_access.h"
EOF
  cat >"$root"/app/main.cpp <<'EOF'
#include "document/app/price_list_document.h"
EOF
  cat >"$root"/scripts/include_exceptions.txt <<'EOF'
# file folder  # reason
src/viewer/host.cpp layout_engine  # hosts the engine's page widget
EOF
}

# aName: the tree made by make_tree, then aFile gets the line aLine; the
# check must end with aExpected (pass or fail).
expect() {
  local expected="$1" name="$2" file="$3" line="$4" root="$WORK/$2" out rc=0
  make_tree "$root"
  if [ -n "$file" ]; then
    mkdir -p "$(dirname "$root/$file")"
    printf '%s\n' "$line" >>"$root/$file"
  fi
  out=$(bash "$CHECK" "$root" 2>&1) || rc=$?
  if [ "$expected" = pass ] && [ "$rc" -ne 0 ]; then
    echo "FAIL $name: the check refused an allowed tree:"; echo "$out"; failures=$((failures + 1))
  elif [ "$expected" = fail ] && { [ "$rc" -eq 0 ] || ! grep -qF "$file" <<<"$out"; }; then
    echo "FAIL $name: the check let $file pass with: $line"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect pass allowed-tree "" ""
expect pass exception-in-another-form src/viewer/host.cpp '#include "../layout_engine/page_widget.h"'
expect fail quoted src/viewer/x/y.cpp '#include "model/core/data_object.h"'
expect fail angle-brackets src/viewer/x/y.cpp '#include <model/core/data_object.h>'
expect fail relative src/viewer/x/y.cpp '#include "../../model/core/data_object.h"'
expect fail blanks-after-hash src/services/upload.cpp '#  include  "catalogue_rules/rules.h"'
expect fail document-access src/viewer/x/y.cpp '#include <document/app/document_access.h>'
expect fail document-access-relative src/services/upload.cpp '#include "../document/app/document_access.h"'
expect fail app-relative app/main.cpp '#include "../src/layout_engine/page_widget.h"'
expect fail calculation-rules src/calculation/page.cpp '#include <catalogue_rules/rules.h>'
expect fail missing-file src/viewer/x/y.cpp '#include "model/gone.h"'
# A name made by a macro can lead anywhere: refused, with or without blanks.
expect fail macro src/viewer/x/y.cpp '#include MODEL_HEADER'
expect fail macro-call src/services/upload.cpp '#  include LPL_HEADER(model/core/data_object.h)'
# Every kind of C++ file is read, not only .cpp and .h.
for ext in cc cxx hh hpp inl ipp inc; do
  expect fail "extension-$ext" "src/viewer/x/part.$ext" '#include "../../model/core/data_object.h"'
done
# The exception's include is gone: its line must leave the list.
expect fail stale-exception scripts/include_exceptions.txt 'src/viewer/x/y.cpp layout_engine  # no longer included'

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "check_includes_test: all cases hold"
