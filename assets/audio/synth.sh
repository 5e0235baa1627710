# Shared helpers of the sound recipes, sourced by each recipe.
# A recipe is run as: bash RECIPE OUTPUT.ogg WORKDIR
set -euo pipefail

OUT="$1"
WORK="$2"
RATE=44100
mkdir -p "$WORK"
rm -f "$WORK"/*.wav

# Semitones from A4 for a note name such as D4, F#3 or Bb2.
semitones() {
  local name="$1" letter accidental octave base
  letter="${name:0:1}"
  accidental=""
  octave="${name:1}"
  if [[ "${name:1:1}" == "#" || "${name:1:1}" == "b" ]]; then
    accidental="${name:1:1}"
    octave="${name:2}"
  fi
  case "$letter" in
    C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;; G) base=-2 ;; A) base=0 ;; B) base=2 ;;
  esac
  [[ "$accidental" == "#" ]] && base=$((base + 1))
  [[ "$accidental" == "b" ]] && base=$((base - 1))
  echo $((base + (octave - 4) * 12))
}

# melody SECONDS_PER_BEAT VOICE NOTE:BEATS ... -> $WORK/melody.wav
# A note of "r" is a rest. VOICE is pluck (a harp-like string) or bow (a soft
# bowed tone).
melody() {
  local beat="$1" voice="$2"
  shift 2
  local i=0 parts=()
  for step in "$@"; do
    local note="${step%%:*}" beats="${step##*:}" file
    local length
    length=$(awk -v b="$beat" -v n="$beats" 'BEGIN { printf "%.3f", b * n }')
    file="$WORK/m$(printf %04d $i).wav"
    if [[ "$note" == "r" ]]; then
      sox -n -r $RATE -c 1 "$file" trim 0 "$length"
    elif [[ "$voice" == "pluck" ]]; then
      sox -n -r $RATE -c 1 "$file" synth "$length" pluck "%$(semitones "$note")" fade q 0.005 "$length" "$(awk -v l="$length" 'BEGIN { printf "%.3f", l * 0.7 }')" gain -4
    else
      sox -n -r $RATE -c 1 "$file" synth "$length" triangle "%$(semitones "$note")" lowpass 1800 tremolo 5 12 fade h 0.25 "$length" 0.4 gain -10
    fi
    parts+=("$file")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$WORK/melody.wav"
}

# pad SECONDS_PER_CHORD CHORD ... -> $WORK/pad.wav, each chord written as
# notes joined by "+" (D3+A3+F4).
pad() {
  local length="$1"
  shift
  local i=0 chords=()
  for chord in "$@"; do
    local tones=() j=0
    for note in ${chord//+/ }; do
      local tone="$WORK/t${i}_${j}.wav"
      sox -n -r $RATE -c 1 "$tone" synth "$length" sine "%$(semitones "$note")" tremolo 0.3 20 gain -16
      tones+=("$tone")
      j=$((j + 1))
    done
    local file="$WORK/c$(printf %04d $i).wav"
    if [[ ${#tones[@]} -gt 1 ]]; then
      sox -m "${tones[@]}" "$file" lowpass 1200 fade h 1.5 "$length" 1.5
    else
      sox "${tones[0]}" "$file" lowpass 1200 fade h 1.5 "$length" 1.5
    fi
    chords+=("$file")
    i=$((i + 1))
  done
  sox "${chords[@]}" "$WORK/pad.wav"
}

# Mixes pad and melody, adds the room, and writes the track with its peaks
# near -3 dBFS.
finish_track() {
  # Mixed in a run of its own: the effects after a mix see the length wrong.
  sox -m -v 0.8 "$WORK/pad.wav" -v 1.0 "$WORK/melody.wav" "$WORK/raw.wav"
  sox "$WORK/raw.wav" "$WORK/mix.wav" fade h 2 0 4 reverb 45 50 80 norm -3
  sox "$WORK/mix.wav" -C 3 "$OUT"
}
