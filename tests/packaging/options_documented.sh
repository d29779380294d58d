#!/usr/bin/env bash
# Fails when an option that PROGRAM lists in its --help is missing from the OPTIONS of its
# manual page PAGE or, given COMPLETION, is not offered by that bash completion.
#   options_documented.sh PROGRAM PAGE [COMPLETION]
set -euo pipefail
program=$1 page=$2 completion=${3:-}
status=0

# The options column of --help: the indented lines that start with a dash, up to the first
# gap of two spaces; "-h,--help", "--bc TEXT" and "--group" give -h, --help, --bc, --group.
mapfile -t options < <("$program" --help | sed -n 's/^ \{1,\}\(-.*\)/\1/p' | sed 's/  .*//' |
  tr ', ' '\n\n' | grep -E '^--?[A-Za-z0-9]' | sed 's/=.*//' | sort -u)
if ((${#options[@]} < 2)); then
  echo "FAIL: read no options from $program --help" >&2
  exit 1
fi

# The page as a reader sees it, plain text, wide enough that no option is broken.
section=$(LC_ALL=C MANWIDTH=1000 MANPAGER=cat man -l "$page" 2>/dev/null | col -bx |
  awk '/^[A-Z]/ { in_options = ($0 == "OPTIONS") } in_options')
for option in "${options[@]}"; do
  if ! grep -qE -- "^ +(-[A-Za-z0-9-]+, ?)*${option}([ ,=]|\$)" <<<"$section"; then
    echo "FAIL: $option of $program --help is not among the OPTIONS of $page" >&2
    status=1
  fi
done

if [ -n "$completion" ]; then
  # Completes "PROGRAM --" in a bash that has only the completion file loaded.
  offered=$(bash --norc --noprofile -c '
    source "$1"
    COMP_WORDS=("$2" --); COMP_CWORD=1; COMPREPLY=()
    _footing_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$program")
  for option in "${options[@]}"; do
    [[ $option == --* ]] || continue
    if ! grep -qxF -- "$option" <<<"$offered"; then
      echo "FAIL: $option of $program --help is not offered by $completion" >&2
      status=1
    fi
  done
fi
[ "$status" -eq 0 ] && echo "${#options[@]} options of $(basename "$program") documented"
exit "$status"
