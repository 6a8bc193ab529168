#!/bin/sh
# Writes the small ISO media files (MP4, MOV, M4A, 3GP) that the MP4 reader's tests describe
# with both readers, into tests/data/mp4. Needs ffmpeg with libx264 and libx265, as Debian builds
# it. The sources are fixed lavfi generators, every writer runs in bit-exact mode and the
# encoders run single-threaded, so the same ffmpeg writes the same bytes.
set -eu

cd "$(dirname "$0")/mp4"

. ../ffmpeg_sources.sh

# The index (moov) after the media data, as ffmpeg writes by default, and before it.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 mono)" $exact $h264 -c:a aac -b:a 16k \
  moov_last.mp4
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 mono)" $exact $h264 -c:a aac -b:a 16k \
  -movflags +faststart moov_first.mp4
# Fragments: the movie box holds no samples and the duration lies in the fragments.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 mono)" $exact $h264 -c:a aac -b:a 16k \
  -movflags +frag_keyframe+empty_moov fragmented.mp4
# The same fragments placed from their own movie fragment box, so that the headers' edits below
# move no sample away from its place; a source for them only.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 mono)" $exact $h264 -c:a aac -b:a 16k \
  -movflags +frag_keyframe+empty_moov+default_base_moof fragments_source.mp4
# Only video, HEVC with its pixels' shape; only audio, stereo AAC (M4A) and MP3 in MP4.
encode -f lavfi -i "$pictures" $exact -c:v libx265 -preset ultrafast -pix_fmt yuv420p \
  -x265-params log-level=none -tag:v hvc1 -vf setsar=4/3 hevc_only.mp4
encode -f lavfi -i "$(tone 44100 stereo)" $exact -c:a aac -b:a 32k aac_stereo.m4a
encode -f lavfi -i "$(tone 44100 mono)" $exact -c:a libmp3lame -b:a 32k mp3_only.mp4
# Several tracks: two video and two audio, one of them AC-3 5.1.
encode -f lavfi -i "$pictures" -f lavfi -i "testsrc=size=16x16:rate=10:duration=0.2" \
  -f lavfi -i "$(tone 48000 stereo)" -f lavfi -i "$(tone 48000 5.1)" $exact \
  -map 0 -map 1 -map 2 -map 3 $h264 -c:a:0 aac -b:a:0 32k -c:a:1 ac3 -b:a:1 192k four_tracks.mp4
# An edit list that starts the video later than the audio.
encode -f lavfi -i "$pictures" -itsoffset 0.1 -f lavfi -i "$(tone 8000 mono)" $exact $h264 \
  -c:a aac -b:a 16k -map 1 -map 0 edit_list.mp4
# QuickTime files with QuickTime sound entries: big- and little-endian PCM, 24-bit and mu-law.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 stereo)" $exact -c:v mjpeg \
  -c:a pcm_s16be mjpeg_twos.mov
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_s16le sowt.mov
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_s24be in24.mov
encode -f lavfi -i "$(tone 8000 mono)" $exact -c:a pcm_mulaw ulaw.mov
# AAC in a QuickTime sound entry of version 1: its `wave` box holds `frma`, an empty `mp4a`
# atom, the `esds` and a terminator.
encode -f lavfi -i "$(tone 44100 stereo)" $exact -c:a aac -b:a 32k aac.mov
# 3GP: H.264 and AAC in the 3GPP brand.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000 mono)" $exact $h264 -c:a aac -b:a 16k \
  -f 3gp clip.3gp

# MPEG-2 video, and its elementary stream, whose sequence header and extension the first edit
# below gives the decoder configuration (ffmpeg's writer leaves it out) under the object type of
# MPEG-1 video; sources for the edits below only.
encode -f lavfi -i "$pictures" $exact -c:v mpeg2video mpeg2_source.mp4
encode -f lavfi -i "$pictures" $exact -c:v mpeg2video -f mpeg2video mpeg2_source.m2v

# The same file with every box's size in the 64-bit field, and one whose last box (the movie)
# has size 0, "to the end of the file". Only the headers change, so the chunk offsets no longer
# point at the samples; the readers under test never follow them.
python3 - <<'PYTHON'
import struct

CONTAINERS = {b"moov", b"trak", b"mdia", b"minf", b"stbl", b"edts", b"dinf", b"udta", b"mvex"}

def boxes(data):
    offset = 0
    while offset + 8 <= len(data):
        size, kind = struct.unpack(">I4s", data[offset:offset + 8])
        header = 8
        if size == 1:
            size, header = struct.unpack(">Q", data[offset + 8:offset + 16])[0], 16
        elif size == 0:
            size = len(data) - offset
        yield kind, data[offset + header:offset + size]
        offset += size

def widened(data):
    out = b""
    for kind, body in boxes(data):
        if kind in CONTAINERS:
            body = widened(body)
        out += struct.pack(">I4sQ", 1, kind, 16 + len(body)) + body
    return out

with open("moov_first.mp4", "rb") as source, open("large_sizes.mp4", "wb") as target:
    target.write(widened(source.read()))

with open("moov_last.mp4", "rb") as source:
    data = bytearray(source.read())
offset, last = 0, 0
while offset + 8 <= len(data):
    last = offset
    offset += struct.unpack(">I", data[offset:offset + 4])[0]
assert data[last + 4:last + 8] == b"moov"
data[last:last + 4] = bytes(4)
with open("size_zero_last.mp4", "wb") as target:
    target.write(data)

# Fragmented files of other writers: headers that mark every duration unknown (all ones), with
# and without the movie extends header's duration (`mehd`), and the initialization segments
# alone (the file cut before its first fragment), as a segmenter writes them.
PARENTS = {b"moov", b"trak", b"mdia", b"mvex"}
DURATION_AT = {b"mvhd": 16, b"mdhd": 16, b"tkhd": 20}  # in the body, version 0

def edited(data, extends_duration=None):
    out = b""
    for kind, body in boxes(data):
        if kind in PARENTS:
            body = edited(body, extends_duration)
            if kind == b"mvex" and extends_duration is not None:
                mehd = struct.pack(">I4sI", 20, b"mehd", 0x01000000)
                body = mehd + struct.pack(">Q", extends_duration) + body
        elif kind in DURATION_AT:
            at = DURATION_AT[kind]
            body = body[:at] + b"\xff" * 4 + body[at + 4:]
        out += struct.pack(">I4s", 8 + len(body), kind) + body
    return out

def initialization(data):
    return b"".join(struct.pack(">I4s", 8 + len(body), kind) + body
                    for kind, body in boxes(data) if kind in (b"ftyp", b"moov"))

with open("fragments_source.mp4", "rb") as source:
    fragments = source.read()
# 0.32 s in the movie's timescale of 1000: the writer's statement, not the fragments' sum.
for name, data in (("fragmented_unknown.mp4", edited(fragments)),
                   ("fragmented_unknown_mehd.mp4", edited(fragments, 320)),
                   ("init_segment.mp4", initialization(fragments)),
                   ("init_segment_mehd.mp4", initialization(edited(fragments, 320)))):
    with open(name, "wb") as target:
        target.write(data)

# The decoder-specific information goes after the decoder configuration's fixed fields; every
# length of ffmpeg's descriptors takes four bytes. The movie box follows the media data, so no
# chunk offset moves.
ENCLOSING = [b"moov", b"trak", b"mdia", b"minf", b"stbl", b"stsd", b"mp4v", b"esds"]

with open("mpeg2_source.m2v", "rb") as source:
    stream = source.read()
extension = stream.index(b"\x00\x00\x01\xb5")
info = stream[:stream.index(b"\x00\x00\x01", extension + 4)]
with open("mpeg2_source.mp4", "rb") as source:
    data = bytearray(source.read())
esds = data.index(b"esds") - 4
descriptor = esds + 12
config = descriptor + 8
assert data[descriptor] == 3 and data[config] == 4 and data[config + 5] == 0x61
added = b"\x05\x80\x80\x80" + bytes([len(info)]) + info
data[config + 5] = 0x6A  # MPEG-1 video (ISO 11172-2)
data[config + 4] += len(added)
data[descriptor + 4] += len(added)
data[config + 18:config + 18] = added
for kind in ENCLOSING:
    at = data.rindex(kind, 0, esds + 8) - 4
    (size,) = struct.unpack(">I", data[at:at + 4])
    assert at + size > esds
    struct.pack_into(">I", data, at, size + len(added))
with open("mpeg2_coded_mpeg1.mp4", "wb") as target:
    target.write(data)

# ffmpeg's file itself under the object type of MPEG-1 video, without decoder-specific
# information: only the stream's first sample contradicts the code.
with open("mpeg2_source.mp4", "rb") as source:
    data = bytearray(source.read())
config = data.index(b"esds") + 16
assert data[config] == 4 and data[config + 5] == 0x61
data[config + 5] = 0x6A
with open("ffmpeg_mpeg2_coded_mpeg1.mp4", "wb") as target:
    target.write(data)
PYTHON
rm fragments_source.mp4 mpeg2_source.mp4 mpeg2_source.m2v
