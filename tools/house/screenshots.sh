#!/bin/sh
# Screenshots of places of the house, each staged by a scenario in shots/:
#   tools/house/screenshots.sh [program, default build/src/app/creakhouse]
# A scenario gives one picture of its last frame, named after it, or, when it has
# "# shot: NAME" lines, one picture at each of them, of the scenario run up to there.
# Runs without a display (SDL's offscreen driver; `xvfb-run` works as well).
set -e
program=${1:-build/src/app/creakhouse}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/screenshots

shoot() { # scenario file, picture name
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        "$program" --seed 1 --settings "$work/settings.txt" --scenario "$1" \
        --screenshot "docs/screenshots/$2.png" > /dev/null 2>&1
    echo "docs/screenshots/$2.png"
}

for scenario in tools/house/shots/*.scenario; do
    shots=$(grep -n '^# shot: ' "$scenario" || true)
    if [ -z "$shots" ]; then
        shoot "$scenario" "$(basename "$scenario" .scenario)"
        continue
    fi
    echo "$shots" | while IFS=: read -r line _ name; do
        head -n "$line" "$scenario" > "$work/part.scenario"
        shoot "$work/part.scenario" "$(echo $name)"
    done
done
