#!/usr/bin/env bash
# The layers' rules of src/layers.txt, checked on the sources as they stand:
#   - every source file under src/ and tools/ belongs to exactly one layer, and every name in the
#     table names a file;
#   - every include of a file names a file of its own layer, of a layer it may use (and what that
#     one may use, in turn), or of a library its layer names; an include of a project file by any
#     path (quoted, in angle brackets, relative) counts as that file; an include by a macro counts
#     only where a library names the macro;
#   - the README's map of the code is the table's.
# Prints every break of a rule and fails when there is one.
#   --update-readme  writes the table's map into the README in place of the old one
#   --samples        prints, for every layer and everything it may or may not use, a file of the
#                    layer and an include of that thing: "forbidden" or "allowed", a tab, the file,
#                    a tab, the include line (for the test that plants them)
set -euo pipefail
# The table's patterns are matched here, never against the folder the script runs in.
set -f
cd "$(dirname "$0")/.."

TABLE=src/layers.txt
README=README.md
MAP_MARK='<!-- the map of the layers: made from src/layers.txt by scripts/check-layers.sh --update-readme -->'
mode=check
case "${1:-}" in
"") ;;
--update-readme) mode=update ;;
--samples) mode=samples ;;
*)
  echo "usage: $0 [--update-readme | --samples]" >&2
  exit 2
  ;;
esac

broken=0
problem() {
  echo "check-layers: $*" >&2
  broken=1
}

# trim VAR TEXT: VAR = TEXT without leading and trailing blanks.
trim() {
  local _s=$2
  _s=${_s#"${_s%%[![:space:]]*}"}
  _s=${_s%"${_s##*[![:space:]]}"}
  printf -v "$1" '%s' "$_s"
}

# glob_regex VAR PATTERN: the extended regular expression of a pattern of the table: "*" within one
# file name, "dir/**" for everything below dir.
glob_regex() {
  local _p=$2 _out='^' _tail='$' _c _i
  if [[ $_p == */'**' ]]; then
    _p=${_p%'**'}
    _tail='.+$'
  fi
  for ((_i = 0; _i < ${#_p}; _i++)); do
    _c=${_p:_i:1}
    case $_c in
    '*') _out+='[^/]*' ;;
    '.' | '[' | ']' | '\' | '^' | '$' | '+' | '?' | '(' | ')' | '{' | '}' | '|') _out+="\\$_c" ;;
    *) _out+=$_c ;;
    esac
  done
  printf -v "$1" '%s' "$_out$_tail"
}

# --- the table ---
LAYERS=()                                        # ids, bottom up
declare -A NAME FILES TARGETS USES WHAT ROW_OF   # by layer id
LIBRARIES=()
declare -A LIB_PATTERNS
row=0
while IFS= read -r line || [ -n "$line" ]; do
  row=$((row + 1))
  [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
  IFS='|' read -r -a f <<<"$line"
  trim kind "${f[0]}"
  case $kind in
  library)
    trim lib "${f[1]:-}"
    trim pats "${f[2]:-}"
    if [ -z "$lib" ] || [ -z "$pats" ] || [ ${#f[@]} -ne 3 ]; then
      problem "$TABLE:$row: a library row is: library | name | include names"
      continue
    fi
    LIBRARIES+=("$lib")
    LIB_PATTERNS[$lib]=$pats
    ;;
  layer)
    if [ ${#f[@]} -ne 7 ]; then
      problem "$TABLE:$row: a layer row is: layer | id | name | files | libraries | may use | what it is"
      continue
    fi
    trim id "${f[1]}"
    if [ -n "${NAME[$id]+x}" ] || [ -n "${LIB_PATTERNS[$id]+x}" ]; then
      problem "$TABLE:$row: \"$id\" is named twice"
      continue
    fi
    LAYERS+=("$id")
    ROW_OF[$id]=$row
    trim NAME[$id] "${f[2]}"
    trim FILES[$id] "${f[3]}"
    trim TARGETS[$id] "${f[4]}"
    trim USES[$id] "${f[5]}"
    trim WHAT[$id] "${f[6]}"
    ;;
  *) problem "$TABLE:$row: a row begins with \"layer\" or \"library\"" ;;
  esac
done <"$TABLE"

# What each layer may include: itself, the layers it names and theirs (ALLOWED), and the libraries it
# names (ALLOWED_LIBS); both as " id id ".
declare -A ALLOWED ALLOWED_LIBS
for id in "${LAYERS[@]}"; do
  ALLOWED[$id]=" $id "
  ALLOWED_LIBS[$id]=" "
  for use in ${USES[$id]}; do
    if [ -n "${LIB_PATTERNS[$use]+x}" ]; then
      ALLOWED_LIBS[$id]+="$use "
    elif [ -n "${ALLOWED[$use]+x}" ] && [ "$use" != "$id" ]; then
      for u in ${ALLOWED[$use]}; do
        [[ ${ALLOWED[$id]} == *" $u "* ]] || ALLOWED[$id]+="$u "
      done
    else
      problem "$TABLE:${ROW_OF[$id]}: $id may use \"$use\", which is neither a layer of an earlier row nor a library"
    fi
  done
done

# --- every file the table names and its layer ---
# The files of the folders that the table's patterns begin with; the source files among them are
# those of src/ and tools/ (their includes are checked).
declare -A TOPS
for id in "${LAYERS[@]}"; do
  for pattern in ${FILES[$id]}; do
    TOPS[${pattern%%/*}]=1
  done
done
TOPS[src]=1
TOPS[tools]=1
mapfile -t FOUND < <(for top in "${!TOPS[@]}"; do [ -e "$top" ] && find "$top" -type f; done | LC_ALL=C sort)
SOURCES=()
for file in "${FOUND[@]}"; do
  [[ $file =~ ^(src|tools)/.*\.(h|hpp|cpp|cc|c|inc)$ ]] && SOURCES+=("$file")
done
declare -A LAYER_OF NAMED_BY FOLDER_OF
for id in "${LAYERS[@]}"; do
  for pattern in ${FILES[$id]}; do
    glob_regex re "$pattern"
    hits=0
    for file in "${FOUND[@]}"; do
      [[ $file =~ $re ]] || continue
      hits=$((hits + 1))
      if [[ $pattern == */\* || $pattern == */\*\* ]]; then
        if [ -n "${FOLDER_OF[$file]+x}" ] && [ "${FOLDER_OF[$file]}" != "$id" ]; then
          problem "$file lies in a folder of $id and of ${FOLDER_OF[$file]}"
        fi
        FOLDER_OF[$file]=$id
      else
        if [ -n "${NAMED_BY[$file]+x}" ] && [ "${NAMED_BY[$file]}" != "$id" ]; then
          problem "$file is named by $id and by ${NAMED_BY[$file]}"
        fi
        NAMED_BY[$file]=$id
      fi
    done
    [ "$hits" -gt 0 ] || problem "$TABLE:${ROW_OF[$id]}: \"$pattern\" names no file"
  done
done
for file in "${FOUND[@]}"; do
  if [ -n "${NAMED_BY[$file]+x}" ]; then
    LAYER_OF[$file]=${NAMED_BY[$file]}
  elif [ -n "${FOLDER_OF[$file]+x}" ]; then
    LAYER_OF[$file]=${FOLDER_OF[$file]}
  fi
done
for file in "${SOURCES[@]}"; do
  [ -n "${LAYER_OF[$file]+x}" ] || problem "$file belongs to no layer: name it, or its folder, in a row of $TABLE"
done

# library_of VAR NAME: the library whose include names match NAME, or empty.
declare -A LIB_RE
for lib in "${LIBRARIES[@]}"; do
  LIB_RE[$lib]=''
  for pattern in ${LIB_PATTERNS[$lib]}; do
    glob_regex re "$pattern"
    LIB_RE[$lib]+="${LIB_RE[$lib]:+|}${re}"
  done
done
library_of() {
  local _lib
  for _lib in "${LIBRARIES[@]}"; do
    if [[ $2 =~ ${LIB_RE[$_lib]} ]]; then
      printf -v "$1" '%s' "$_lib"
      return
    fi
  done
  printf -v "$1" '%s' ''
}

# uses_text VAR ID: what a layer may use, as the README says it.
uses_text() {
  local _out='' _use
  for _use in ${USES[$2]}; do
    _out+="${_out:+, }${NAME[$_use]:-$_use}"
  done
  printf -v "$1" '%s' "${_out:-the standard library}"
}

# --- every include ---
INCLUDE_RE='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]*)[">]'
MACRO_RE='^[[:space:]]*#[[:space:]]*include[[:space:]]+([A-Za-z_][A-Za-z0-9_]*)'
if [ "$mode" = check ]; then
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    at=${rest%%:*}
    text=${rest#*:}
    layer=${LAYER_OF[$file]:-}
    [ -n "$layer" ] || continue
    target=''
    if [[ $text =~ $INCLUDE_RE ]]; then
      quote=${BASH_REMATCH[1]}
      name=${BASH_REMATCH[2]}
      # As the compiler looks: a quoted name first beside the including file, then from src/ (the
      # include folder of every library).
      candidates=("src/$name")
      [ "$quote" = '"' ] && candidates=("${file%/*}/$name" "src/$name")
      for c in "${candidates[@]}"; do
        [[ $c == *..* || $c == */./* ]] && c=$(realpath -m --relative-to=. "$c")
        if [ -f "$c" ]; then
          target=$c
          break
        fi
      done
      if [ -z "$target" ] && [ "$quote" = '"' ]; then
        problem "$file:$at includes \"$name\", which is no file of src/ (a library's header is included in <>)"
        continue
      fi
    elif [[ $text =~ $MACRO_RE ]]; then
      name=${BASH_REMATCH[1]}
      library_of lib "$name"
      if [ -z "$lib" ]; then
        problem "$file:$at includes by the macro $name, which no library of $TABLE names"
        continue
      fi
    else
      problem "$file:$at: an include this check cannot read: $text"
      continue
    fi
    if [ -n "$target" ]; then
      other=${LAYER_OF[$target]:-}
      if [ -z "$other" ]; then
        problem "$file:$at includes $target, which is a file of no layer"
        continue
      fi
      if [[ ${ALLOWED[$layer]} != *" $other "* ]]; then
        uses_text may "$layer"
        problem "$file:$at (${NAME[$layer]}) includes ${target#src/} (${NAME[$other]}), but the ${NAME[$layer]} may use $may"
      fi
    else
      library_of lib "$name"
      if [ -n "$lib" ] && [[ ${ALLOWED_LIBS[$layer]} != *" $lib "* ]]; then
        problem "$file:$at (${NAME[$layer]}) includes <$name> ($lib), which only the layers that name it may use"
      fi
    fi
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include' "${SOURCES[@]}" || true)
fi

# --- the README's map ---
map() {
  echo "| layer | folder | CMake target | may use | what it is |"
  echo "|---|---|---|---|---|"
  local id pattern files targets t may
  for id in "${LAYERS[@]}"; do
    files=''
    for pattern in ${FILES[$id]}; do
      pattern=${pattern%\*\*}
      [[ $pattern == */\* ]] && pattern=${pattern%\*}
      files+="${files:+, }\`$pattern\`"
    done
    targets=''
    for t in ${TARGETS[$id]}; do
      targets+="${targets:+, }\`$t\`"
    done
    uses_text may "$id"
    echo "| ${NAME[$id]} | $files | $targets | $may | ${WHAT[$id]} |"
  done
}

# The README with its map replaced by the table's (the map is the table right after the mark).
readme_with_map() {
  local new=$1 state=before line
  while IFS= read -r line || [ -n "$line" ]; do
    case $state in
    before)
      echo "$line"
      if [ "$line" = "$MAP_MARK" ]; then
        printf '%s\n' "$new"
        state=table
      fi
      ;;
    table)
      [[ $line == \|* ]] && continue
      echo "$line"
      state=after
      ;;
    after) echo "$line" ;;
    esac
  done <"$README"
}

if [ "$mode" = samples ]; then
  # first_file VAR ID SUFFIX: the first file of a layer ending in SUFFIX, or empty.
  first_file() {
    local _file
    for _file in "${SOURCES[@]}"; do
      if [ "${LAYER_OF[$_file]:-}" = "$2" ] && [[ $_file == *"$3" ]]; then
        printf -v "$1" '%s' "$_file"
        return
      fi
    done
    printf -v "$1" '%s' ''
  }
  for id in "${LAYERS[@]}"; do
    first_file into "$id" .cpp
    [ -n "$into" ] || first_file into "$id" .h
    for other in "${LAYERS[@]}"; do
      first_file header "$other" .h
      [ -n "$header" ] || first_file header "$other" .cpp
      verdict=forbidden
      [[ ${ALLOWED[$id]} == *" $other "* ]] && verdict=allowed
      # From src/ as the include folder, or else by a path from the including file's folder.
      if [[ $header == src/* ]]; then
        header=${header#src/}
      else
        header=$(realpath -m --relative-to="${into%/*}" "$header")
      fi
      printf '%s\t%s\t#include "%s"\n' "$verdict" "$into" "$header"
    done
    for lib in "${LIBRARIES[@]}"; do
      for pattern in ${LIB_PATTERNS[$lib]}; do
        [[ $pattern == *.* || $pattern == */* ]] || continue  # a macro's name
        verdict=forbidden
        [[ ${ALLOWED_LIBS[$id]} == *" $lib "* ]] && verdict=allowed
        printf '%s\t%s\t#include <%s>\n' "$verdict" "$into" "${pattern//\*/x}"
        break
      done
    done
  done
  exit "$broken"
fi

new_map=$(map)
if [ "$mode" = update ]; then
  if ! grep -qxF "$MAP_MARK" "$README"; then
    echo "check-layers: $README has no line \"$MAP_MARK\" to put the map after" >&2
    exit 1
  fi
  updated=$(readme_with_map "$new_map")
  printf '%s\n' "$updated" >"$README"
  echo "check-layers: the map of $README is made from $TABLE"
  exit "$broken"
fi
if ! grep -qxF "$MAP_MARK" "$README"; then
  problem "$README has lost the line \"$MAP_MARK\" above its map of the code"
elif [ "$(readme_with_map "$new_map")" != "$(cat "$README")" ]; then
  problem "the map of $README is not the table of $TABLE: scripts/check-layers.sh --update-readme writes it"
fi

if [ "$broken" -ne 0 ]; then
  echo "check-layers: the layers, their files and uses are the table of $TABLE" >&2
  exit 1
fi
echo "check-layers: ${#SOURCES[@]} source files in ${#LAYERS[@]} layers keep to the uses of $TABLE, and the README's map is its table"
