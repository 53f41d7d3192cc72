#!/usr/bin/env bash
# The include rules of the layers (see the README's map), checked on every source file's own
# includes:
#   - the game (src/zorvel, the worker aside) includes neither the application object's header nor
#     a header of the trainer's screens (src/views and their widgets);
#   - the trainer's core (src/utils) includes neither, its widgets StarContainer, RotatingImage and
#     BitmapSprite aside (they are the screens');
#   - the recognition worker (src/zorvel/workers) includes of the trainer only the recognizer and
#     the reading's protocol, and the protocol's headers include nothing above the recognizer.
# Prints every include that breaks a rule and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

WIDGETS='utils/(StarContainer|RotatingImage|BitmapSprite)\.h'
SCREENS="PondrelFree\.h|views/[^\"]*|$WIDGETS"
RECOGNIZER='utils/VectorCollector[A-Za-z0-9]*\.h|utils/Codes\.h'
PROTOCOL='utils/Recognition(Area|Result|Messages)\.h'
PROTOCOL_FILES='src/utils/RecognitionArea.h src/utils/RecognitionResult.h src/utils/RecognitionMessages.h'

broken=0
# rule <what> <forbidden pattern> <allowed pattern> <files...>: a quoted include of one of the files
# that matches the forbidden pattern and not the allowed one (empty: none allowed) breaks the rule.
rule() {
  local what=$1 forbidden=$2 allowed=$3
  shift 3
  local file line hit
  for file in "$@"; do
    while IFS= read -r line; do
      hit=${line#*\"}
      hit=${hit%%\"*}
      if [[ $hit =~ ^($forbidden)$ ]] && ! [[ -n $allowed && $hit =~ ^($allowed)$ ]]; then
        echo "check-layers: $file includes \"$hit\": $what" >&2
        broken=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done
}

mapfile -t game < <(find src/zorvel -name '*.h' -o -name '*.cpp' | grep -v '^src/zorvel/workers/' | sort)
mapfile -t core < <(find src/utils -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) | grep -Ev "src/($WIDGETS|${WIDGETS%\\.h}\\.cpp)$" | sort)
mapfile -t worker < <(find src/zorvel/workers -name '*.h' -o -name '*.cpp' | sort)

rule "the game reaches the program only through its host (zorvel/ZV_GameHost.h)" "$SCREENS" "" "${game[@]}"
rule "the trainer's core reaches the screens only through its hosts (utils/TrainerHost.h, utils/TaskScreenHost.h)" \
  "$SCREENS" "" "${core[@]}"
rule "the worker uses of the trainer only the recognizer and the reading's protocol" \
  'PondrelFree\.h|views/[^"]*|zorvel/[^"]*|utils/[^"]*' "zorvel/workers/[^\"]*|$RECOGNIZER|$PROTOCOL" "${worker[@]}"
# shellcheck disable=SC2086
rule "the reading's protocol stands on the recognizer and the platform alone" \
  'PondrelFree\.h|views/[^"]*|zorvel/[^"]*|utils/[^"]*' "$RECOGNIZER|$PROTOCOL" $PROTOCOL_FILES

if [ "$broken" -ne 0 ]; then
  exit 1
fi
echo "check-layers: the game, the core, the worker and the protocol keep to their layers"
