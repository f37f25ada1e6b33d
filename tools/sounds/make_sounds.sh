#!/bin/sh
# Synthesises the game's placeholder sounds with sox (effects) and espeak-ng (voices)
# into Ogg Vorbis files, mono 22050 Hz. Run from anywhere:
#   tools/sounds/make_sounds.sh [output folder, default assets/sounds]
# sox runs with -R (fixed noise seed), so a run remakes the same sounds.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/sounds}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# make NAME SECONDS SYNTH-ARGUMENTS... [-- EFFECTS...]: one synthesised sound,
# normalised to a -3 dB peak (8 dB of headroom while the effects run).
make() {
    name=$1
    len=$2
    shift 2
    synth=""
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        synth="$synth $1"
        shift
    done
    [ $# -gt 0 ] && shift
    # shellcheck disable=SC2086
    sox -R -n -r 22050 -c 1 -b 16 "$tmp/$name.wav" synth "$len" $synth gain -8 "$@"
    sox -R "$tmp/$name.wav" -C 3 "$out/$name.ogg" norm -3
}

# say NAME VOICE PITCH SPEED "TEXT" [EFFECTS...]: a spoken line.
say() {
    name=$1
    voice=$2
    pitch=$3
    speed=$4
    text=$5
    shift 5
    espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$tmp/$name.raw.wav" "$text"
    sox -R "$tmp/$name.raw.wav" -r 22050 -c 1 -b 16 "$tmp/$name.wav" gain -8 "$@"
    sox -R "$tmp/$name.wav" -C 3 "$out/$name.ogg" norm -3
}

# Footsteps: a short dull knock on concrete, crunching grit on gravel, a slosh in water.
i=1
for f in 900 1100 1300 1000; do
    make footstep_concrete_$i 0.14 brownnoise -- lowpass $f fade l 0.002 0.14 0.12
    make footstep_sticky_$i 0.22 brownnoise -- lowpass $f tremolo 30 60 fade q 0.02 0.22 0.16
    i=$((i + 1))
done
i=1
for t in 45 60 75 52; do
    make footstep_gravel_$i 0.24 whitenoise -- band 2500 1800 tremolo $t 90 fade l 0.005 0.24 0.2
    i=$((i + 1))
done
i=1
for f in 1800 2400 2100; do
    make footstep_water_$i 0.36 pinknoise -- lowpass $f highpass 250 tremolo 11 70 fade q 0.03 0.36 0.25
    i=$((i + 1))
done

# Doors: a rising creak, a heavy thud, a locked handle rattling.
make door_open 1.3 sawtooth 95:150 -- tremolo 22 75 lowpass 1800 lowpass 1800 highpass 60 fade q 0.05 1.3 0.4
make door_close 0.5 brownnoise -- lowpass 260 overdrive 8 gain -8 fade l 0.002 0.5 0.45
make door_rattle 0.7 brownnoise -- lowpass 1200 tremolo 11 100 fade q 0.01 0.7 0.2
make door_unlock 0.25 square 1400 -- tremolo 40 100 lowpass 3500 fade q 0.001 0.25 0.2
make gate_open 1.8 sawtooth 60:85 -- tremolo 14 80 lowpass 900 fade q 0.1 1.8 0.5

# Creaks, clicks, beeps and alarms.
make creak_floor 0.9 sawtooth 70:115 -- tremolo 28 85 lowpass 1400 highpass 50 fade q 0.05 0.9 0.35
make creak_wood 0.6 sawtooth 130:90 -- tremolo 35 80 lowpass 1800 fade q 0.03 0.6 0.3
make click 0.04 square 2200 -- fade q 0 0.04 0.035
make switch_click 0.08 whitenoise -- highpass 1500 fade q 0 0.08 0.075
make beep 0.25 sine 1000 -- fade q 0.005 0.25 0.02
make fuse_pip 0.1 sine 1800 -- fade q 0.002 0.1 0.02
make camera_pip 0.15 sine 2600 -- fade q 0.002 0.15 0.05
make alarm 1.6 square 880 -- tremolo 4 100 lowpass 3000
make alarm_warning 1.2 square 600:1200 -- lowpass 3000 repeat 1

# Weapons and blasts.
make gunshot 0.7 whitenoise -- lowpass 3500 overdrive 15 gain -15 fade l 0.0005 0.7 0.68 gain -6 gain -6 reverb 25
make shotgun_shot 1.0 brownnoise -- lowpass 2500 overdrive 25 gain -25 fade l 0.0005 1.0 0.97 gain -6 gain -6 reverb 35
make shotgun_load 0.35 square 300 -- tremolo 18 100 lowpass 2500 fade q 0.001 0.35 0.1
make shotgun_empty 0.08 square 1600 -- fade q 0 0.08 0.07
make plasma_shot 0.6 sine 1800:200 -- tremolo 60 40 fade q 0.001 0.6 0.3
make crossbow_shot 0.3 whitenoise -- band 900 400 fade l 0.001 0.3 0.28
make explosion 2.5 brownnoise -- lowpass 380 overdrive 20 gain -20 fade l 0.005 2.5 2.3 gain -6 gain -6 reverb 50
make fuse_hiss 1.0 whitenoise -- highpass 3000 tremolo 25 30

# Water, bodies and handling.
make splash 0.9 whitenoise -- lowpass 3200 highpass 200 tremolo 7 45 fade q 0.01 0.9 0.8
make land 0.25 brownnoise -- lowpass 350 fade l 0.002 0.25 0.22
make land_gravel 0.3 whitenoise -- band 2000 1500 tremolo 50 90 fade l 0.002 0.3 0.26
make fall_floor 0.6 brownnoise -- lowpass 250 overdrive 10 gain -10 fade l 0.002 0.6 0.55
make player_hit 0.3 brownnoise -- lowpass 500 overdrive 20 gain -20 fade l 0.001 0.3 0.28
make crouch 0.35 pinknoise -- band 1200 900 fade q 0.1 0.35 0.2
make stand_up 0.35 pinknoise -- band 900 700 fade q 0.1 0.35 0.2
make climb_ladder 0.5 square 220 -- tremolo 6 100 lowpass 1200 fade q 0.005 0.5 0.1
make pickup 0.15 sine 600:1200 -- fade q 0.005 0.15 0.05
make pickup_key 0.3 sine 3200 -- tremolo 25 100 fade q 0.001 0.3 0.2
make pickup_coin 0.35 sine 2600 -- tremolo 12 70 fade q 0.001 0.35 0.3
make reload_pistol 0.3 square 900 -- tremolo 14 100 lowpass 3000 fade q 0.001 0.3 0.1
make bandage 0.6 pinknoise -- highpass 1500 tremolo 9 80 fade q 0.05 0.6 0.2
make trap_snap 0.3 square 140 -- overdrive 20 gain -20 lowpass 2500 fade l 0.0005 0.3 0.28
make power_hum 3.0 sawtooth 50 -- lowpass 400 tremolo 0.5 20
make power_off 1.2 sawtooth 200:40 -- lowpass 1200 fade q 0.01 1.2 0.6

# Background: a low drone and the hunt music, both seamless loops (whole cycles).
make ambient_drone 8 sine 55 -- tremolo 0.25 35 lowpass 300
make wind 6 brownnoise -- lowpass 600 tremolo 0.5 60
sox -R -n -r 22050 -c 1 -b 16 "$tmp/pulse.wav" synth 0.5 sine 65.4 fade q 0.005 0.5 0.35
sox -R -n -r 22050 -c 1 -b 16 "$tmp/strings.wav" synth 4 sawtooth 196 sawtooth 207.5 \
    remix - lowpass 1200 tremolo 8 50
sox -R "$tmp/pulse.wav" "$tmp/pulses.wav" repeat 7
sox -R -m -v 0.6 "$tmp/pulses.wav" -v 0.4 "$tmp/strings.wav" "$tmp/hunt_music.wav"
sox -R "$tmp/hunt_music.wav" -C 3 "$out/hunt_music.ogg" norm -3
make caught_sting 2.0 sawtooth 110 -- overdrive 10 gain -10 lowpass 2000 fade q 0.001 2.0 1.8 gain -6 gain -6 reverb 40
make snore 3.0 brownnoise -- lowpass 400 tremolo 0.35 100

# Voices: a deep, slowed speaker for the house's men, a cracked one for the old woman.
say voice_where_are_you en-us 10 120 "Where are you?" pitch -300 gain -6 gain -6 reverb 20
say voice_i_will_find_you en-us 10 110 "I will find you." pitch -300 gain -6 gain -6 reverb 20
say voice_come_out en-us 5 110 "Come out, come out." pitch -400 gain -6 gain -6 reverb 20
say voice_laugh en-us 20 140 "ha ha ha ha" pitch -200 gain -6 gain -6 reverb 30
say voice_old_woman en-us 90 100 "Little one, where did you go?" tremolo 6 30 gain -6 gain -6 reverb 20
say voice_speaker_cameras en-us 15 120 "I can see you on my cameras." pitch -200 highpass 400 lowpass 3000 overdrive 5 gain -5
say voice_speaker_room en-us 15 120 "Get back to your room." pitch -200 highpass 400 lowpass 3000 overdrive 5 gain -5
make scream 1.2 sawtooth 700:1300 -- tremolo 9 40 overdrive 15 gain -15 lowpass 4000 fade q 0.02 1.2 0.5
