#!/usr/bin/env bash
# Keeps the layers apart: the windows (src/viewer), the services and the
# program's start (app/) reach the data model, the pricing rules and the
# page engine only through the document's application layer
# (src/document/app); the calculation pages don't include the data model or
# the pricing rules. Exits non-zero and lists each include that breaks this,
# unless scripts/include_exceptions.txt lists it (file and included folder,
# each with its reason). None of them reaches the document's root or model
# through document/app/document_access.h.
#
# Every include form counts: quotes or angle brackets, blanks after "#", and
# paths relative to the including file ("../../model/core/data_object.h"),
# in every C++ source or header (.cpp, .cc, .cxx, .h, .hh, .hpp, .inl, .ipp,
# .inc). An include whose name comes from a macro ("#include" followed by
# neither '"' nor '<') is refused in the checked folders: where it leads is
# not known before the preprocessor runs.
# An include is resolved as the compiler finds it: a quoted one (and one
# starting with "./" or "../") in the including file's folder first, then
# under src/, the include folder; when the file is found in neither place,
# a "./" or "../" path counts from the including file's folder and any other
# from src/. Includes that reach nothing under src/ (<QString>, <vector>)
# are not the layers' business.
#
#   check_includes.sh [root]     (root: the tree to check; default this one)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

EXCEPTIONS=scripts/include_exceptions.txt
SOURCES=()
for ext in cpp cc cxx h hh hpp inl ipp inc; do SOURCES+=(--include="*.$ext"); done
# "file folder": the pairs that are allowed.
allowed=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$EXCEPTIONS" | awk '{ print $1 " " $2 }')

# An include line: "#include", blanks allowed around "#" (not #include_next).
INCLUDE_LINE='^[[:space:]]*#[[:space:]]*include\b'
# "#include", blanks allowed, then "name" or <name>.
INCLUDE_FORM='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'

# The path with "." and ".." taken out, in REPLY ("" when it leaves the tree).
normalize() {
  local IFS=/ part
  local -a parts out=()
  read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    case $part in
      '' | .) ;;
      ..) ((${#out[@]})) || { REPLY=; return; }
          unset 'out[${#out[@]}-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  REPLY="${out[*]}"
}

# Where "#include" line aLine of aFile leads, in REPLY (relative to the root;
# "" for an include that is no file name or leaves the tree).
resolve() {
  local file="$1" line="$2" name quoted dotted='' here
  [[ $line =~ $INCLUDE_FORM ]] || { REPLY=; return; }
  quoted=${BASH_REMATCH[1]} name=${BASH_REMATCH[2]}
  [[ $name == ./* || $name == ../* ]] && dotted=1
  normalize "${file%/*}/$name"
  here=$REPLY
  if [[ $quoted == '"' || -n $dotted ]] && [[ -n $here && -f $here ]]; then
    REPLY=$here
    return
  fi
  normalize "src/$name"
  if [[ -n $REPLY && -f $REPLY ]]; then
    return
  fi
  [ -z "$dotted" ] || REPLY=$here
}

# "file:number:text" of every include line in the given folders or files.
includes() {
  local -a there=()
  local f
  for f in "$@"; do [ -e "$f" ] && there+=("$f"); done
  ((${#there[@]})) || return 0
  grep -rnE "$INCLUDE_LINE" "${there[@]}" "${SOURCES[@]}" || true
}

bad=0
# The folders after aPattern must not reach the top folders of src/ it
# matches, nor document/app/document_access.h.
check() {
  local pattern="$1" hit file rest top
  shift
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    rest=${hit#*:}
    if ! [[ ${rest#*:} =~ $INCLUDE_FORM ]]; then
      echo "check_includes: $hit (an include through a macro: write the file's name)"
      bad=1
      continue
    fi
    resolve "$file" "${rest#*:}"
    [[ $REPLY == src/* ]] || continue
    if [ "$REPLY" = src/document/app/document_access.h ]; then
      # The document's root and model are the document layer's and the
      # tests' way in, not the windows'.
      echo "check_includes: $hit includes document/app/document_access.h"
      bad=1
      continue
    fi
    top=${REPLY#src/}
    top=${top%%/*}
    [[ $top =~ ^($pattern)$ ]] || continue
    if ! grep -qxF "$file $top" <<<"$allowed"; then
      echo "check_includes: $hit (reaches src/$top)"
      bad=1
    fi
  done < <(includes "$@")
}

check "model|catalogue_rules|layout_engine" src/viewer src/services app
check "model|catalogue_rules" src/calculation
# An exception whose include is gone is dropped from the list too.
while read -r file folder; do
  [ -n "$file" ] || continue
  found=0
  if [ -f "$file" ]; then
    while IFS= read -r hit; do
      [ -n "$hit" ] || continue
      resolve "$file" "${hit#*:}"
      if [[ $REPLY == "src/$folder/"* ]]; then found=1; break; fi
    done < <(grep -nE "$INCLUDE_LINE" "$file" || true)
  fi
  if [ "$found" -eq 0 ]; then
    echo "check_includes: $EXCEPTIONS lists $file -> $folder, which it no longer includes"
    bad=1
  fi
done <<<"$allowed"
if [ "$bad" -ne 0 ]; then
  echo "check_includes: go through src/document/app, or list the include with its reason in $EXCEPTIONS" >&2
  exit 1
fi
echo "check_includes: the layers hold"
