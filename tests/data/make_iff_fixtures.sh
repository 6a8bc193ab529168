#!/bin/sh
# Writes the small AIFF, AIFF-C and CAF files that the AIFF and CAF readers' tests describe with
# both readers, into tests/data/iff. Needs ffmpeg, sox and sndfile-convert (sndfile-programs),
# as Debian builds them. The sources are fixed lavfi tones of a twentieth of a second or less and
# ffmpeg runs in bit-exact mode, so the same programs write the same bytes, but for the time in
# the comment chunk (COMT, before COMM) of sox's AIFF.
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

# Each line: the file, the muxer, the codec, the rate, the channels, and the seconds if not
# 0.05. AIFF of each sample size, at the common rates, mono to multi-channel; AIFF-C of each
# compression type that ffmpeg writes; CAF of PCM of both byte orders, integers and floats,
# A-law, mu-law, ALAC in packets of variable size with their packet table (ffmpeg writes no
# AAC in CAF), and IMA ADPCM, which the CAF reader leaves to libavformat.
while read -r file muxer codec rate channels seconds; do
  encode -f lavfi -i "$(tone "$rate" "$channels" $seconds)" $exact -c:a "$codec" -f "$muxer" "$file"
done <<'LIST'
s8_11025.aiff aiff pcm_s8 11025 mono
s16_22050_stereo.aiff aiff pcm_s16be 22050 stereo
s24_44100.aiff aiff pcm_s24be 44100 mono
s32_48000.aiff aiff pcm_s32be 48000 stereo 0.02
s16_96000_6ch.aiff aiff pcm_s16be 96000 5.1 0.01
sowt.aifc aiff pcm_s16le 8000 mono
fl64.aifc aiff pcm_f64be 8000 stereo
ulaw.aifc aiff pcm_mulaw 8000 mono
fl32_stereo.aifc aiff pcm_f32be 44100 stereo 0.02
s16le.caf caf pcm_s16le 8000 mono
s24be_stereo.caf caf pcm_s24be 44100 stereo 0.02
f32le.caf caf pcm_f32le 22050 mono
f64be.caf caf pcm_f64be 8000 mono
alaw.caf caf pcm_alaw 8000 mono
ulaw_stereo.caf caf pcm_mulaw 8000 stereo
alac.caf caf alac 8000 mono
ima4.caf caf adpcm_ima_qt 22050 mono
LIST
# sox's and libsndfile's own writers: their chunks and their order (sox puts a COMT chunk
# before COMM).
encode -f lavfi -i "$(tone 22050 mono)" $exact -c:a pcm_s16le -f wav /tmp/iff_tone.wav
sox /tmp/iff_tone.wav sox_s16.aiff
sox /tmp/iff_tone.wav -e floating-point -b 32 sox_float.aifc
sndfile-convert -pcm24 /tmp/iff_tone.wav sndfile_s24.aiff
sndfile-convert -ulaw /tmp/iff_tone.wav sndfile_ulaw.aifc
sndfile-convert -ima-adpcm /tmp/iff_tone.wav sndfile_ima4.aifc
sndfile-convert -pcm16 /tmp/iff_tone.wav sndfile_s16.caf
sndfile-convert -alac16 /tmp/iff_tone.wav sndfile_alac.caf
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
