#!/bin/sh
# Writes the small media files that the tests probe, into this script's folder.
# Needs ffmpeg, python3 and GStreamer (gst-launch-1.0 with its base and good plug-ins). The sources are fixed lavfi generators and every writer runs in
# bit-exact mode, so the same ffmpeg writes the same bytes again.
set -eu

cd "$(dirname "$0")"

# Runs ffmpeg quietly, deterministically and without metadata; the last argument is the output.
encode() {
  ffmpeg -nostdin -hide_banner -loglevel error -y "$@"
}
tone() {  # sine source of $1 seconds at 8 kHz
  printf 'sine=frequency=440:sample_rate=8000:duration=%s' "$1"
}
bars() {  # test picture of size $1 at $2 frames a second for $3 seconds
  printf 'testsrc=size=%s:rate=%s:duration=%s' "$1" "$2" "$3"
}
exact="-bitexact -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1"

# Edits headers in place where ffmpeg cannot write what a test needs.
patch() {
  python3 - "$@" <<'PY'
import struct, sys

def chunk_at(data, fourcc, start=0):
    at = data.find(fourcc, start)
    if at < 0:
        sys.exit("no %s chunk" % fourcc.decode())
    return at

def bottom_up(path):
    # Turns the top-down bitmap header ffmpeg writes for raw RGB into a bottom-up one.
    data = bytearray(open(path, "rb").read())
    height = chunk_at(data, b"strf") + 8 + 8
    (value,) = struct.unpack_from("<i", data, height)
    struct.pack_into("<i", data, height, abs(value))
    open(path, "wb").write(data)

def bitfields_565(path):
    # Declares BI_BITFIELDS with the 5-6-5 masks; the JUNK after strf gives up the 12 bytes.
    data = open(path, "rb").read()
    strf = chunk_at(data, b"strf")
    (size,) = struct.unpack_from("<I", data, strf + 4)
    junk = strf + 8 + size
    (junkSize,) = struct.unpack_from("<I", data, junk + 4)
    if data[junk:junk + 4] != b"JUNK" or junkSize < 12:
        sys.exit("strf is not followed by a JUNK chunk to take the masks from")
    header = bytearray(data[strf:junk])
    struct.pack_into("<I", header, 4, size + 12)
    struct.pack_into("<I", header, 8 + 16, 3)
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    junkHeader = b"JUNK" + struct.pack("<I", junkSize - 12)
    rest = data[junk + 8 + 12:]
    open(path, "wb").write(data[:strf] + header + masks + junkHeader + rest)

def plain_float(path):
    # Rewrites the extensible header ffmpeg writes for 32-bit samples as a plain IEEE float
    # WAVEFORMATEX (tag 3, cbSize 0); the other chunks stay as they are.
    data = open(path, "rb").read()
    chunks, at = [], 12
    while at + 8 <= len(data):
        (size,) = struct.unpack_from("<I", data, at + 4)
        body = data[at + 8:at + 8 + size]
        if data[at:at + 4] == b"fmt ":
            body = struct.pack("<H", 3) + body[2:16] + struct.pack("<H", 0)
        chunks.append(data[at:at + 4] + struct.pack("<I", len(body)) + body)
        at += 8 + size + (size & 1)
    riff = b"WAVE" + b"".join(chunks)
    open(path, "wb").write(b"RIFF" + struct.pack("<I", len(riff)) + riff)

def cut_in_second_strl(path, out):
    # Keeps the file up to the middle of the second stream's header list.
    data = open(path, "rb").read()
    second = chunk_at(data, b"strl", chunk_at(data, b"strl") + 4)
    open(out, "wb").write(data[:second + 24])

def unfinished_sizes(path, out):
    # Leaves the RIFF size, and the data size if there is a data chunk, at 0, as a writer that
    # stopped before it could go back to fill them in.
    data = bytearray(open(path, "rb").read())
    struct.pack_into("<I", data, 4, 0)
    if path.endswith(".wav"):
        struct.pack_into("<I", data, chunk_at(data, b"data") + 4, 0)
    open(out, "wb").write(data)

def half_fact(path):
    # Halves the fact chunk's sample count: a writer's miscount that the data contradicts.
    data = bytearray(open(path, "rb").read())
    count = chunk_at(data, b"fact") + 8
    (samples,) = struct.unpack_from("<I", data, count)
    struct.pack_into("<I", data, count, samples // 2)
    open(path, "wb").write(data)

def bw64(path):
    # Gives an RF64 file the magic of BW64, which lays out its header and ds64 chunk the same.
    data = bytearray(open(path, "rb").read())
    if data[:4] != b"RF64":
        sys.exit("not an RF64 file")
    data[:4] = b"BW64"
    open(path, "wb").write(data)

def cut_data(path, out):
    # Keeps the header and half of the samples; the data chunk still claims them all.
    data = open(path, "rb").read()
    body = chunk_at(data, b"data") + 8
    (size,) = struct.unpack_from("<I", data, body - 4)
    open(out, "wb").write(data[:body + size // 2])

def stale_riff_size(path, out):
    # Puts an INFO list between the format and the data chunk and leaves the RIFF size ending
    # inside that list: the size of an earlier state, which a writer that appended the tags and
    # the samples did not update. The chunks go on, valid, to the end of the file.
    data = open(path, "rb").read()
    at = chunk_at(data, b"data")
    software = b"ISFT" + struct.pack("<I", 8) + b"tarvelo\0"
    info = b"LIST" + struct.pack("<I", 4 + len(software)) + b"INFO" + software
    stale = at + 12 - 8
    open(out, "wb").write(data[:4] + struct.pack("<I", stale) + data[8:at] + info + data[at:])

def recode(path, mpeg2, mpeg1):
    # Codes the MPEG-2 video mpeg1 in the stream header and the bitmap header alike.
    data = open(path, "rb").read()
    if data.count(mpeg2.encode()) != 2:
        sys.exit("not one %s stream" % mpeg2)
    open(path, "wb").write(data.replace(mpeg2.encode(), mpeg1.encode()))

{"bottom_up": bottom_up, "bitfields_565": bitfields_565, "plain_float": plain_float,
 "cut_in_second_strl": cut_in_second_strl, "cut_data": cut_data,
 "unfinished_sizes": unfinished_sizes, "half_fact": half_fact,
 "bw64": bw64, "stale_riff_size": stale_riff_size, "recode": recode}[sys.argv[1]](*sys.argv[2:])
PY
}

# WAV
encode -f lavfi -i "$(tone 0.2)" -ac 2 -c:a pcm_s16le $exact pcm_stereo.wav
encode -f lavfi -i "$(tone 0.2)" -af "aformat=channel_layouts=5.1" -c:a pcm_s16le $exact \
  pcm_6ch_extensible.wav
encode -f lavfi -i "$(tone 0.2)" -c:a pcm_f32le $exact float_mono.wav
patch plain_float float_mono.wav
encode -f lavfi -i "$(tone 0.2)" -c:a pcm_alaw $exact alaw_mono.wav
encode -f lavfi -i "$(tone 0.1)" -c:a pcm_s16le $exact "clip with space.wav"
encode -f lavfi -i "$(tone 0.15)" -c:a pcm_u8 $exact "müsik.wav"
patch cut_data pcm_stereo.wav truncated_data.wav
patch cut_data float_mono.wav truncated_float.wav
patch unfinished_sizes pcm_stereo.wav unfinished_sizes.wav
patch stale_riff_size pcm_stereo.wav stale_riff_size.wav
# Written to a pipe, so the writer leaves its sizes at 0xFFFFFFFF.
encode -f lavfi -i "$(tone 0.2)" -ac 2 -c:a pcm_s16le $exact -f wav - | cat > streamed_pcm.wav
encode -f lavfi -i "$(tone 0.5)" -ac 2 -c:a adpcm_ima_wav $exact ima_adpcm_half_fact.wav
patch half_fact ima_adpcm_half_fact.wav
# 64-bit WAVs: the RIFF and data sizes in a ds64 chunk, the format chunk extensible.
encode -f lavfi -i "$(tone 0.1)" -af "aformat=channel_layouts=5.1" -c:a pcm_s16le $exact \
  -rf64 always pcm_6ch_extensible_rf64.wav
encode -f lavfi -i "$(tone 0.1)" -ac 2 -c:a pcm_f32le $exact -rf64 always float_stereo_bw64.wav
patch bw64 float_stereo_bw64.wav

# AVI
encode -f lavfi -i "$(bars 160x120 5 0.2)" -vf vflip -c:v rawvideo -pix_fmt bgr24 $exact \
  rgb24_bottom_up.avi
patch bottom_up rgb24_bottom_up.avi
encode -f lavfi -i "$(bars 160x120 5 0.2)" -c:v rawvideo -pix_fmt bgr24 $exact rgb24_top_down.avi
encode -f lavfi -i "$(bars 32x24 10 0.2)" -c:v rawvideo -pix_fmt rgb555le $exact rgb555.avi
encode -f lavfi -i "$(bars 32x24 10 0.2)" -c:v rawvideo -pix_fmt rgb555le $exact rgb565.avi
patch bitfields_565 rgb565.avi
encode -f lavfi -i "$(bars 32x24 10 0.2)" -c:v rawvideo -pix_fmt yuyv422 $exact yuy2.avi
encode -f lavfi -i "$(bars 32x24 10 0.2)" -f lavfi -i "$(tone 0.2)" \
  -c:v mjpeg -pix_fmt yuvj420p -c:a pcm_s16le $exact mjpeg_pcm.avi
encode -f lavfi -i "$(bars 32x24 10 0.2)" -f lavfi -i "$(tone 0.2)" \
  -f lavfi -i "$(bars 16x12 5 0.2)" -f lavfi -i "$(tone 0.4)" \
  -map 0 -map 1 -map 2 -map 3 -c:v:0 mjpeg -pix_fmt:v:0 yuvj420p -c:a:0 pcm_s16le \
  -c:v:1 rawvideo -pix_fmt:v:1 yuyv422 -c:a:1 pcm_alaw -ac:a:1 2 $exact two_video_two_audio.avi
encode -f lavfi -i "$(tone 0.2)" -ac 2 -c:a pcm_s16le $exact audio_only.avi
# MPEG-2 video under GStreamer's code for MPEG-1 ('MPG1'): its avimux keeps the sequence header
# and extension after the bitmap header, and codes the stream 'MPG2', which the edit turns.
encode -f lavfi -i "$(bars 32x24 25 0.2)" -c:v mpeg2video $exact -f mpeg2video mpeg2.m2v
gst-launch-1.0 -q filesrc location=mpeg2.m2v ! mpegvideoparse ! avimux \
  ! filesink location=mpeg2_coded_mpg1.avi
rm mpeg2.m2v
patch recode mpeg2_coded_mpg1.avi MPG2 MPG1
# ffmpeg's MPEG-2 video coded 'mpg1', without private data: the first chunk says what it is; and
# MPEG-1 video under its own code.
encode -f lavfi -i "$(bars 32x24 25 0.2)" -c:v mpeg2video $exact ffmpeg_mpeg2_coded_mpg1.avi
patch recode ffmpeg_mpeg2_coded_mpg1.avi mpg2 mpg1
encode -f lavfi -i "$(bars 32x24 25 0.2)" -c:v mpeg1video $exact mpeg1.avi
patch cut_in_second_strl mjpeg_pcm.avi truncated_hdrl.avi
patch unfinished_sizes mjpeg_pcm.avi unfinished_capture.avi

# Files that are no RIFF media at all.
: > empty.avi
printf 'This is a text file, not a video.\n' > not_a_video.avi
