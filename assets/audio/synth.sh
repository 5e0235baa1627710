# Shared helpers of the sound recipes, sourced by each recipe.
# A recipe is run as: bash RECIPE OUTPUT.ogg WORKDIR
#
# Every sound and every track leaves here at one loudness (the RMS level sox
# measures), so a coin does not startle a player who has turned the music up
# to read by, and no track is louder than the others. The level is checked on
# the encoded file and the build stops when it is off.
set -euo pipefail

OUT="$1"
WORK="$2"
RATE=44100
# -R makes sox seed its noise the same way each run: the same recipe gives
# the same file, so a rebuild changes nothing a player hears.
SOX=(sox -R)
TARGET_RMS_DB=-20
TOLERANCE_DB=1
PEAK_CEILING_DB=-1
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

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# One sox statistic ("RMS lev dB", "Pk lev dB") of a file, over all channels.
level() {
  sox "$1" -n stats 2>&1 | awk -v key="$2" 'index($0, key) == 1 { print $4; exit }'
}

# Two decorrelated takes of the same noise generator joined as left and right,
# so noise sounds wide instead of sitting in the middle: the right take starts
# later in the same repeatable sequence.
stereo_noise() {
  local out="$1" length="$2" colour="$3"
  shift 3
  "${SOX[@]}" -n -r $RATE -c 1 "$WORK/nl.wav" synth "$length" "$colour" "$@"
  "${SOX[@]}" -n -r $RATE -c 1 "$WORK/nr.wav" synth "$(calc "$length + 0.37")" "$colour" trim 0.37 "$@"
  sox -M "$WORK/nl.wav" "$WORK/nr.wav" "$out"
}

# Places a mono file in the stereo field: PAN from -1 (left) to 1 (right), at
# a constant overall power.
pan() {
  local in="$1" out="$2" position="$3" left right
  left=$(calc "cos(($position + 1) * 0.785398)")
  right=$(calc "sin(($position + 1) * 0.785398)")
  sox "$in" -c 2 "$out" remix "1v$left" "1v$right"
}

# Mixes files at one common level into OUT (sox -m alone scales each of n
# inputs by 1/n, which would bury a melody of a hundred notes).
mix_all() {
  local out="$1" args=() file
  shift
  for file in "$@"; do
    args+=(-v 0.3 "$file")
  done
  if [[ $# -gt 1 ]]; then
    sox -m "${args[@]}" "$out"
  else
    cp "$1" "$out"
  fi
}

# Cuts or pads a sound to exactly SLOT seconds, with a short fall where it is
# cut, so voices can be laid end to end.
fit() {
  local in="$1" out="$2" slot="$3" length
  length=$(soxi -D "$in")
  if awk -v l="$length" -v s="$slot" 'BEGIN { exit !(l > s) }'; then
    sox "$in" "$out" trim 0 "$slot" fade t 0 "$slot" 0.03
  else
    sox "$in" "$out" pad 0 "$(calc "$slot - $length")"
  fi
}

# Lays NOTE files end to end in two alternating voices, so each note can
# ring on under the next one: the file of step i fills the time until step
# i + 2 starts. Steps are "FILE:SECONDS" (a FILE of "-" is silence). Writes
# OUT; working files are joined as they come, so a long track never holds
# more than a few seconds of audio per note on disk.
two_voices() {
  local out="$1"
  shift
  local steps=("$@") n=${#steps[@]} k v channels=1
  local -a seconds files
  for ((k = 0; k < n; k++)); do
    files[k]="${steps[k]%%:*}"
    seconds[k]="${steps[k]##*:}"
  done
  for ((k = n - 1; k >= 0; k--)); do
    [[ "${files[k]}" != "-" ]] && channels=$(soxi -c "${files[k]}")
  done
  for v in 0 1; do
    local voice="$WORK/voice$v.wav" first=1
    if [[ $v -eq 1 ]]; then
      sox -n -r $RATE -c "$channels" "$voice" trim 0 "${seconds[0]}"
      first=0
    fi
    for ((k = v; k < n; k += 2)); do
      local slot="${seconds[k]}"
      if ((k + 1 < n)); then slot=$(calc "$slot + ${seconds[k + 1]}"); fi
      if [[ "${files[k]}" == "-" ]]; then
        sox -n -r $RATE -c "$channels" "$WORK/fit.wav" trim 0 "$slot"
      elif ((k + 1 < n)); then
        fit "${files[k]}" "$WORK/fit.wav" "$slot"
      else
        cp "${files[k]}" "$WORK/fit.wav"
      fi
      if [[ $first -eq 1 ]]; then
        mv "$WORK/fit.wav" "$voice"
        first=0
      else
        sox "$voice" "$WORK/fit.wav" "$WORK/joined.wav"
        mv "$WORK/joined.wav" "$voice"
      fi
      [[ "${files[k]}" != "-" ]] && rm -f "${files[k]}"
    done
  done
  sox -m -v 1 "$WORK/voice0.wav" -v 1 "$WORK/voice1.wav" "$out"
  rm -f "$WORK/voice0.wav" "$WORK/voice1.wav" "$WORK/fit.wav"
}

# melody SECONDS_PER_BEAT VOICE NOTE:BEATS ... -> $WORK/melody.wav (stereo)
# A note of "r" is a rest. VOICE is pluck (a harp-like string with its body
# resonance) or bow (a soft bowed tone that swells and breathes). Each note
# rings on past its beat into the next, as a string does.
melody() {
  local beat="$1" voice="$2"
  shift 2
  local i=0 steps=()
  for step in "$@"; do
    local note="${step%%:*}" beats="${step##*:}" file length ring
    length=$(calc "$beat * $beats")
    if [[ "$note" == "r" ]]; then
      steps+=("-:$length")
    else
      local tone
      tone=$(semitones "$note")
      file="$WORK/m$(printf %04d $i).wav"
      if [[ "$voice" == "pluck" ]]; then
        ring=$(calc "$length + 1.2")
        "${SOX[@]}" -n -r $RATE -c 1 "$WORK/ma.wav" synth "$ring" pluck "%$tone" fade l 0.004 "$ring" "$(calc "$ring - 0.01")"
        "${SOX[@]}" -n -r $RATE -c 1 "$WORK/mb.wav" synth "$ring" sine "%$((tone + 12))" fade l 0.002 "$ring" "$(calc "$ring - 0.02")" gain -20
        mix_all "$WORK/md.wav" "$WORK/ma.wav" "$WORK/mb.wav"
        sox "$WORK/md.wav" "$file" gain -5 equalizer 900 1.2q 3 lowpass 5200
      else
        ring=$(calc "$length + 0.5")
        "${SOX[@]}" -n -r $RATE -c 1 "$WORK/ma.wav" synth "$ring" sawtooth "%$tone" gain -6 lowpass 1400 lowpass 2400
        "${SOX[@]}" -n -r $RATE -c 1 "$WORK/mb.wav" synth "$ring" sine "%$tone" gain -4
        "${SOX[@]}" -n -r $RATE -c 1 "$WORK/mn.wav" synth "$ring" pinknoise bandpass 1800 0.8q gain -34
        mix_all "$WORK/md.wav" "$WORK/ma.wav" "$WORK/mb.wav" "$WORK/mn.wav"
        sox "$WORK/md.wav" "$file" tremolo 5.2 8 fade h "$(calc "$length * 0.3")" "$ring" 0.6 gain -6
      fi
      steps+=("$file:$length")
    fi
    i=$((i + 1))
  done
  two_voices "$WORK/melody_mono.wav" "${steps[@]}"
  # Slightly right of centre, with a short delay on the far side for width.
  pan "$WORK/melody_mono.wav" "$WORK/melody_dry.wav" 0.25
  sox "$WORK/melody_dry.wav" "$WORK/melody.wav" delay 0 0.011
}

# pad SECONDS_PER_CHORD CHORD ... -> $WORK/pad.wav and $WORK/bass.wav (stereo),
# each chord written as notes joined by "+" (D3+A3+F4). The pad is two
# slightly detuned string sections, one each side; the bass plays the chord's
# lowest note an octave down, plucked on the chord and again halfway through.
# Chords overlap by a second so the harmony never drops out between them.
pad() {
  local length="$1"
  shift
  local i=0 chords=() basses=() overlap=1 hold half
  hold=$(calc "$length + $overlap")
  half=$(calc "$length / 2")
  for chord in "$@"; do
    local left=() right=() j=0 root=""
    for note in ${chord//+/ }; do
      local tone
      tone=$(semitones "$note")
      [[ -z "$root" ]] && root=$tone
      "${SOX[@]}" -n -r $RATE -c 1 "$WORK/l${j}.wav" synth "$hold" sawtooth "%$(calc "$tone - 0.07")" gain -22 lowpass 900 tremolo 0.23 10
      "${SOX[@]}" -n -r $RATE -c 1 "$WORK/r${j}.wav" synth "$hold" sawtooth "%$(calc "$tone + 0.07")" gain -22 lowpass 900 tremolo 0.31 10
      left+=("$WORK/l${j}.wav")
      right+=("$WORK/r${j}.wav")
      j=$((j + 1))
    done
    mix_all "$WORK/pl.wav" "${left[@]}"
    mix_all "$WORK/pr.wav" "${right[@]}"
    local file="$WORK/c$(printf %04d $i).wav"
    sox -M "$WORK/pl.wav" "$WORK/pr.wav" "$file" lowpass 1500 fade h 1.2 "$hold" 1.4
    chords+=("$file:$length")

    # A new pluck damps the one before, as on a real string.
    local bass_a="$WORK/ba$(printf %04d $i).wav" bass_b="$WORK/bb$(printf %04d $i).wav"
    "${SOX[@]}" -n -r $RATE -c 1 "$WORK/bn.wav" synth "$(calc "$half + 0.6")" pluck "%$((root - 12))" gain -3 lowpass 500 fade l 0.005 "$(calc "$half + 0.6")" 0.8
    fit "$WORK/bn.wav" "$bass_a" "$half"
    sox "$WORK/bn.wav" "$WORK/bq.wav" gain -3
    fit "$WORK/bq.wav" "$bass_b" "$half"
    basses+=("$bass_a" "$bass_b")
    i=$((i + 1))
  done
  two_voices "$WORK/pad.wav" "${chords[@]}"
  sox "${basses[@]}" -c 2 "$WORK/bass.wav"
  rm -f "${basses[@]}"
}

# Brings a finished mix to the common loudness, keeping its peaks under the
# ceiling (a gentle limiter takes the loudest moments down when the gain
# alone would clip them), encodes it, and checks the encoded file.
finish_sound() {
  local in="$1" src="$WORK/level_src.wav" out="$WORK/level_out.wav" rms pk threshold n=0
  sox "$in" -e floating-point -b 32 "$src"
  # sox clips inside its chain, so the peaks are brought down before the gain
  # that would push them over: compress what stands well above the average,
  # at 2.5:1, until the crest fits between the target and the ceiling.
  while :; do
    rms=$(level "$src" "RMS lev dB")
    pk=$(level "$src" "Pk lev dB")
    if awk -v p="$pk" -v r="$rms" -v t="$TARGET_RMS_DB" -v c="$PEAK_CEILING_DB" 'BEGIN { exit !(p - r + t <= c) }' || [[ $n -ge 10 ]]; then
      break
    fi
    threshold=$(calc "$rms + 6")
    sox "$src" -e floating-point -b 32 "$WORK/level_tmp.wav" compand 0.001,0.12 3:"$threshold","$threshold",0,"$(calc "$threshold * 0.6")" 0 -90 0.001
    mv "$WORK/level_tmp.wav" "$src"
    n=$((n + 1))
  done
  # A few single-sample spikes of a strike can stay over; sox's limiter takes
  # them at full scale, and the ceiling is set below that.
  # The limiter eats a little of the level, so the gain is found in a few
  # passes, each one measured.
  local gain got
  gain=$(calc "$TARGET_RMS_DB - ($rms)")
  for n in 1 2 3 4 5 6; do
    sox "$src" -e floating-point -b 32 "$out" gain -l "$(calc "$gain - ($PEAK_CEILING_DB)")" gain "$PEAK_CEILING_DB"
    got=$(level "$out" "RMS lev dB")
    if awk -v g="$got" -v t="$TARGET_RMS_DB" 'BEGIN { x = g - t; if (x < 0) x = -x; exit !(x <= 0.2) }'; then
      break
    fi
    gain=$(calc "$gain + $TARGET_RMS_DB - ($got)")
  done
  sox "$out" -C 4 "$OUT"
  rms=$(level "$OUT" "RMS lev dB")
  pk=$(level "$OUT" "Pk lev dB")
  if ! awk -v r="$rms" -v t="$TARGET_RMS_DB" -v d="$TOLERANCE_DB" 'BEGIN { x = r - t; if (x < 0) x = -x; exit !(x <= d) }'; then
    echo "$(basename "$OUT"): loudness $rms dB RMS, target $TARGET_RMS_DB +- $TOLERANCE_DB" >&2
    rm -f "$OUT"
    exit 1
  fi
  if ! awk -v p="$pk" 'BEGIN { exit !(p < 0) }'; then
    echo "$(basename "$OUT"): peak $pk dBFS clips" >&2
    rm -f "$OUT"
    exit 1
  fi
  # The working files are hundreds of megabytes for a track: none is kept.
  rm -rf "$WORK"
}

# Brings a file to an RMS level, for the balance of a mix.
set_level() {
  local in="$1" out="$2" db="$3" rms
  rms=$(level "$in" "RMS lev dB")
  sox "$in" "$out" gain "$(calc "$db - ($rms)")"
}

# Balances the melody over the bass and the pad, adds the room, and finishes
# the track.
finish_track() {
  set_level "$WORK/pad.wav" "$WORK/pad_l.wav" -36
  set_level "$WORK/bass.wav" "$WORK/bass_l.wav" -35
  set_level "$WORK/melody.wav" "$WORK/melody_l.wav" -30
  # Mixed in a run of its own: the effects after a mix see the length wrong.
  sox -m -v 1 "$WORK/pad_l.wav" -v 1 "$WORK/bass_l.wav" -v 1 "$WORK/melody_l.wav" "$WORK/raw.wav"
  sox "$WORK/raw.wav" "$WORK/mix.wav" highpass 35 fade h 2 0 4 reverb 50 50 90 100 15
  finish_sound "$WORK/mix.wav"
}
