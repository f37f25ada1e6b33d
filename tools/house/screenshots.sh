#!/bin/sh
# Screenshots of five places of the house, each staged by a scenario in shots/:
#   tools/house/screenshots.sh [program, default build/src/app/creakhouse]
# Runs without a display (SDL's offscreen driver; `xvfb-run` works as well).
set -e
program=${1:-build/src/app/creakhouse}
mkdir -p docs/screenshots
for scenario in tools/house/shots/*.scenario; do
    name=$(basename "$scenario" .scenario)
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$program" --scenario "$scenario" \
        --screenshot "docs/screenshots/$name.png" > /dev/null 2>&1
    echo "docs/screenshots/$name.png"
done
