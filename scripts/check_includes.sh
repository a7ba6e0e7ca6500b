#!/usr/bin/env bash
# Keeps the layers apart: the windows (src/viewer), the services and the
# program's start (app/) reach the data model, the pricing rules and the
# page engine only through the document's application layer
# (src/document/app); the calculation pages don't include the data model or
# the pricing rules. Exits non-zero and lists each include that breaks this,
# unless scripts/include_exceptions.txt lists it (file and included folder,
# each with its reason). None of them reaches the document's root or model
# through document/app/document_access.h.
set -euo pipefail
cd "$(dirname "$0")/.."

EXCEPTIONS=scripts/include_exceptions.txt
# "file folder": the pairs that are allowed.
allowed=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$EXCEPTIONS" | awk '{ print $1 " " $2 }')

check() {
  local folders="$1" pattern="$2" found file inc
  found=$(grep -rnoE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)/[^\"]*\"" $folders \
            --include='*.cpp' --include='*.h' --include='*.hpp' || true)
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    file=${line%%:*}
    inc=$(sed -E 's/.*"([^/]+)\/.*/\1/' <<<"$line")
    if ! grep -qxF "$file $inc" <<<"$allowed"; then
      echo "check_includes: $line"
      bad=1
    fi
  done <<<"$found"
}

bad=0
check "src/viewer src/services app" "model|catalogue_rules|layout_engine"
check "src/calculation" "model|catalogue_rules"
# The document's root and model (document/app/document_access.h) are the
# document layer's and the tests' way in, not the windows'.
for line in $(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"document/app/document_access\.h"' \
                src/viewer src/services src/calculation app --include='*.cpp' --include='*.h' \
              | cut -d: -f1,2 || true); do
  echo "check_includes: $line includes document/app/document_access.h"
  bad=1
done
# An exception whose include is gone is dropped from the list too.
while read -r file folder; do
  if [ ! -f "$file" ] || ! grep -qE "#[[:space:]]*include[[:space:]]*\"$folder/" "$file"; then
    echo "check_includes: $EXCEPTIONS lists $file -> $folder, which it no longer includes"
    bad=1
  fi
done <<<"$allowed"
if [ "$bad" -ne 0 ]; then
  echo "check_includes: go through src/document/app, or list the include with its reason in $EXCEPTIONS" >&2
  exit 1
fi
echo "check_includes: the layers hold"
