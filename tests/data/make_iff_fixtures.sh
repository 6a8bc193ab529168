#!/bin/sh
# Writes the small AIFF, AIFF-C and CAF files that the AIFF and CAF readers' tests describe with
# both readers, into tests/data/iff. Needs ffmpeg, sox and sndfile-convert (sndfile-programs),
# as Debian builds them. The sources are fixed lavfi tones of a twentieth of a second or less and ffmpeg
# runs in bit-exact mode, so the same programs write the same bytes.
set -eu

cd "$(dirname "$0")/iff"

encode() {
  ffmpeg -nostdin -hide_banner -loglevel error -y "$@"
}
exact="-bitexact -fflags +bitexact -flags:a +bitexact -map_metadata -1"
tone() {  # sine source at $1 Hz sampling, $2 channels, for $3 seconds (0.05 unless given)
  printf 'sine=frequency=440:sample_rate=%s:duration=%s,aformat=channel_layouts=%s' \
    "$1" "${3:-0.05}" "$2"
}

# AIFF of each sample size, at the common rates, mono to multi-channel.
encode -f lavfi -i "$(tone 11025 mono)" $exact -c:a pcm_s8 -f aiff s8_11025.aiff
encode -f lavfi -i "$(tone 22050 stereo)" $exact -c:a pcm_s16be -f aiff s16_22050_stereo.aiff
encode -f lavfi -i "$(tone 44100 mono)" $exact -c:a pcm_s24be -f aiff s24_44100.aiff
encode -f lavfi -i "$(tone 48000 stereo 0.02)" $exact -c:a pcm_s32be -f aiff s32_48000.aiff
encode -f lavfi -i "$(tone 96000 5.1 0.01)" $exact -c:a pcm_s16be -f aiff s16_96000_6ch.aiff
# AIFF-C of each compression type that the writers make.
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_s16le -f aiff sowt.aifc
encode -f lavfi -i "$(tone 8000 stereo)" $exact -c:a pcm_f64be -f aiff fl64.aifc
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_mulaw -f aiff ulaw.aifc
encode -f lavfi -i "$(tone 44100 stereo 0.02)" $exact -c:a pcm_f32be -f aiff fl32_stereo.aifc
# sox's and libsndfile's own writers: their chunks and their order.
encode -f lavfi -i "$(tone 22050 mono)" $exact -c:a pcm_s16le -f wav /tmp/iff_tone.wav
sox /tmp/iff_tone.wav sox_s16.aiff
sox /tmp/iff_tone.wav -e floating-point -b 32 sox_float.aifc
sndfile-convert -pcm24 /tmp/iff_tone.wav sndfile_s24.aiff
sndfile-convert -ulaw /tmp/iff_tone.wav sndfile_ulaw.aifc
sndfile-convert -ima-adpcm /tmp/iff_tone.wav sndfile_ima4.aifc 2>/dev/null || true
# CAF: PCM of both byte orders, integers and floats, A-law and mu-law.
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_s16le -f caf s16le.caf
encode -f lavfi -i "$(tone 44100 stereo 0.02)" $exact -c:a pcm_s24be -f caf s24be_stereo.caf
encode -f lavfi -i "$(tone 22050 mono)" $exact -c:a pcm_f32le -f caf f32le.caf
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_f64be -f caf f64be.caf
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_alaw -f caf alaw.caf
encode -f lavfi -i "$(tone 8000 stereo)" $exact -c:a pcm_mulaw -f caf ulaw_stereo.caf
sndfile-convert -pcm16 /tmp/iff_tone.wav sndfile_s16.caf
# ALAC in CAF, in packets of variable size with their packet table (ffmpeg writes no AAC in CAF).
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a alac -f caf alac.caf
rm -f /tmp/iff_tone.wav

# Chunks that writers put before COMM and odd-sized ones with their pad bytes: a NAME chunk
# of odd size before COMM, an odd-sized ANNO after the sound data.
python3 - <<'PY'
import struct
with open("s16_22050_stereo.aiff", "rb") as f:
    data = f.read()
chunks = data[12:]
name = b"NAME" + struct.pack(">I", 5) + b"tone5" + b"\0"
note = b"ANNO" + struct.pack(">I", 3) + b"abc" + b"\0"
body = b"AIFF" + name + chunks + note
with open("odd_chunks.aiff", "wb") as f:
    f.write(b"FORM" + struct.pack(">I", len(body)) + body)
PY
