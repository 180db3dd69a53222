#!/usr/bin/env bash
# Builds all sixteen sounds of the game into assets/sound/ (or into the folder given as $1):
# the tunes and effects come from synth.py, the voices from espeak-ng; sox shapes them and
# oggenc encodes them. Every step is seeded or fixed, so a rerun gives the same files.
#   tools/sounds/make_sounds.sh [OUTDIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/sound}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in sox espeak-ng oggenc oggdec python3; do
  command -v "$tool" >/dev/null || {
    echo "missing $tool: apt-get install sox espeak-ng vorbis-tools python3" >&2
    exit 1
  }
done

if [ -n "${SOUNDS_WORK:-}" ]; then  # keep the intermediate files there, to look at
  work=$SOUNDS_WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
SOX=(sox -R -V1)          # -R: repeatable (fixed seeds inside sox)
RAW1=(-t f32 -r 44100 -c 1)
RAW2=(-t f32 -r 44100 -c 2)
SERIAL=20240           # fixed Ogg stream serial numbers, so the files do not change between runs

echo "synthesising"
python3 "$here/synth.py" "$work/raw"

encode() { # encode WAV OGG QUALITY [oggenc options]
  local wav=$1 ogg=$2 q=$3
  shift 3
  SERIAL=$((SERIAL + 1))
  oggenc -Q -q "$q" --serial "$SERIAL" "$@" -o "$ogg" "$wav"
}

# A tune: the loop is played three times through the reverb and only the middle pass kept, so
# the reverb tail of the loop's end rings on into its start exactly as it will in the game.
tune() { # tune NAME QUALITY [sox effects]
  local name=$1 q=$2
  shift 2
  local raw=$work/raw/$name.f32
  local n=$(($(stat -c %s "$raw") / 8))
  "${SOX[@]}" "${RAW2[@]}" "$raw" "${RAW2[@]}" "$raw" "${RAW2[@]}" "$raw" -b 24 "$work/$name.wet.wav" \
    highpass 35 "$@" trim "${n}s" "${n}s"
  "${SOX[@]}" "$work/$name.wet.wav" -b 16 "$work/$name.wav" gain -n -6
  encode "$work/$name.wav" "$out/$name.ogg" "$q" -c "LOOPSTART=0" -c "LOOPLENGTH=$n"
  echo "  $name.ogg"
}

# The last step of every effect: lead-in silence cut to 4 ms (room for the encoder's pre-echo), a
# short fade in, trailing silence cut, a fade out so it ends on zero, the peak set (-3 dBFS unless
# told otherwise), encoded as mono.
finish() { # finish WAV NAME [PEAK_DB]
  local wav=$1 name=$2 peak=${3:--3}
  "${SOX[@]}" "$wav" "$work/$name.trim.wav" silence 1 1 -70d reverse silence 1 1 -60d reverse
  "${SOX[@]}" "$work/$name.trim.wav" "$work/$name.fade.wav" fade t 0.002 -0 0.03 pad 0.004 0
  "${SOX[@]}" "$work/$name.fade.wav" -b 16 "$work/$name.final.wav" gain -n "$peak"
  encode "$work/$name.final.wav" "$out/$name.ogg" 4
  echo "  $name.ogg"
}

effect() { # effect NAME PEAK_DB [sox effects]: room for the reverb tail, which finish trims again
  local name=$1 peak=$2
  shift 2
  "${SOX[@]}" "${RAW1[@]}" "$work/raw/$name.f32" -b 24 "$work/$name.wet.wav" pad 0 0.4 "$@"
  finish "$work/$name.wet.wav" "$name" "$peak"
}

# A voice line: espeak-ng at a bright pitch with a wide, excited intonation, spoken twice in unison
# (the second take a little higher and 15 ms late, which reads as a livelier voice than one
# synthetic throat), then warmed up: the buzz above 6.5 kHz cut, a dip in the boom, a touch of
# presence, and a small room.
voice() { # voice NAME TEXT PITCH SPEED RANGE (x-low .. x-high: how far the intonation swings)
  local name=$1 text=$2 pitch=$3 speed=$4 range=$5
  local ssml="<speak><prosody range=\"$range\">$text</prosody></speak>"
  espeak-ng -m -v en-us+f3 -p "$pitch" -s "$speed" -w "$work/$name.take1.wav" "$ssml"
  espeak-ng -m -v en-us+f3 -p "$((pitch + 6))" -s "$speed" -w "$work/$name.take2.wav" "$ssml"
  "${SOX[@]}" "$work/$name.take2.wav" "$work/$name.take2late.wav" pad 0.015 0
  "${SOX[@]}" -m -v 0.7 "$work/$name.take1.wav" -v 0.45 "$work/$name.take2late.wav" \
    -b 24 "$work/$name.voice.wav" \
    silence 1 1 -50d reverse silence 1 1 -50d fade t 0.01 reverse fade t 0.005 \
    rate -v 44100 highpass 130 sinc -6500 equalizer 250 1q -2 equalizer 2800 1.2q 3 \
    reverb 25 50 35 100 8 -4 pad 0.02 0.3
}

layer() { # layer NAME VOICE_DELAY LAYER LAYER_GAIN: mixes a synth layer under a voice line
  local name=$1 delay=$2 extra=$3 gain=$4
  "${SOX[@]}" "$work/$name.voice.wav" "$work/$name.delayed.wav" pad "$delay"
  "${SOX[@]}" -m -v "$gain" "${RAW1[@]}" "$work/raw/$extra.f32" -v 1 "$work/$name.delayed.wav" \
    -b 24 "$work/$name.mix.wav"
}

echo "tunes"
tune bgmusic 3 reverb 45 60 70 80 12 -3
tune Select 3 reverb 25 55 45 70 5 -5
tune Game 3 reverb 70 55 100 100 25 -1

echo "effects"  # "again" is a held tone, so its peak sits lower to sound as loud as the rest
effect click -3 reverb 10 60 15 0 0 -10
effect cancel -3 reverb 10 60 15 0 0 -10
effect scenechange -3 reverb 20 50 40 0 0 -8
effect movestone -3 reverb 8 70 20 0 0 -10
effect movegold -3 reverb 10 60 20 0 0 -10
effect win -3 reverb 35 50 50 0 10 -5
effect again -5.5 reverb 15 60 25 0 0 -8
effect tip -3 reverb 40 50 60 0 10 -4

echo "voices"
voice letsgo "Let's go!" 70 165 x-high
layer letsgo 0.15 layer_whoosh 0.15
finish "$work/letsgo.mix.wav" "let'sgo"

voice voiceyes "Yes!" 72 150 x-high
layer voiceyes 0 layer_sparkle_short 0.3
finish "$work/voiceyes.mix.wav" voiceyes

voice tipohmygod "Oh my!" 72 140 x-high
layer tipohmygod 0.1 layer_chime 0.45
finish "$work/tipohmygod.mix.wav" tipohmygod

voice waytogo "Way to go!" 68 160 high
finish "$work/waytogo.voice.wav" waytogo

voice congratulations "Congratulations!" 68 155 high
layer congratulations 0 layer_sparkle 0.25
finish "$work/congratulations.mix.wav" congratulations

echo "checking"
python3 "$here/check_sounds.py" "$out" --masters "$work"
