#!/bin/sh
# Writes the small MPEG audio files that the MPEG audio reader's tests describe with both
# readers, into tests/data/mpa: lame, ffmpeg, sox (with libtwolame) and GStreamer's lamemp3enc,
# twolamemp2enc, xingmux and id3v2mux (gstreamer1.0-plugins-good and -ugly), as Debian builds
# them, from a fixed 440 Hz tone of half a second. What no such program writes (layer 1, an
# ID3v2.4 tag with a footer, two tags in a row, an APE tag at the end, a file of two rates
# joined) is put together from their output by the small writers at the end.
set -eu

cd "$(dirname "$0")/mpa"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. ../ffmpeg_sources.sh

wave() {  # a tone of half a second at $1 Hz, $2 channels, into $work/$1_$2.wav
  sox -R -D -n -r "$1" -c "$2" -b 16 "$work/$1_$2.wav" synth 0.5 sine 440 gain -6
}
for rate in 8000 11025 12000 16000 22050 24000 32000 44100 48000; do wave $rate 1; wave $rate 2; done
lame_() { lame --quiet --noreplaygain "$@"; }

# lame: constant bit rate with its Info and LAME tag, and without (-t: the bytes time it);
# variable bit rate with Xing and the LAME tag, and without; average bit rate.
lame_ --resample 44.1 -b 64 "$work/44100_2.wav" lame_cbr.mp3
lame_ --resample 44.1 -t -b 64 "$work/44100_2.wav" lame_cbr_no_info.mp3
lame_ --resample 44.1 -V 6 "$work/44100_2.wav" lame_vbr_xing.mp3
lame_ --resample 44.1 -t -V 6 "$work/44100_2.wav" lame_vbr_no_xing.mp3
lame_ --resample 44.1 --abr 48 "$work/44100_1.wav" lame_abr.mp3
# The channel modes.
lame_ --resample 44.1 -t -m m -b 32 "$work/44100_1.wav" lame_mono.mp3
lame_ --resample 48 -t -m s -b 64 "$work/48000_2.wav" lame_stereo_48k.mp3
lame_ --resample 32 -t -m j -b 64 "$work/32000_2.wav" lame_joint_32k.mp3
# MPEG-2 and MPEG-2.5 rates, with and without the Info tag.
lame_ --resample 22.05 -b 32 "$work/22050_2.wav" lame_mpeg2_22050.mp3
lame_ --resample 24 -t -b 24 "$work/24000_1.wav" lame_mpeg2_24000.mp3
lame_ --resample 16 -t -V 7 "$work/16000_1.wav" lame_mpeg2_16000_vbr.mp3
lame_ --resample 11.025 -b 16 "$work/11025_1.wav" lame_mpeg25_11025.mp3
lame_ --resample 8 -t -b 8 "$work/8000_1.wav" lame_mpeg25_8000.mp3
lame_ --resample 12 -t -b 16 "$work/12000_2.wav" lame_mpeg25_12000.mp3
# Tags: a small ID3v2.3 tag, an ID3v1 tag at the end, both.
lame_ --resample 44.1 -t -b 32 --id3v2-only --tt "A tone" --ta "tarvelo" "$work/44100_1.wav" id3v23_small.mp3
lame_ --resample 44.1 -b 32 --id3v1-only --tt "A tone" "$work/44100_1.wav" id3v1_end.mp3
lame_ --resample 44.1 -V 6 --add-id3v2 --tt "A tone" --ty 2024 "$work/44100_1.wav" id3v23_and_id3v1.mp3
# A free-format stream (no bit rate in its headers), which libavformat describes instead.
lame_ --resample 22.05 -t --freeformat -b 80 "$work/22050_1.wav" free_format.mp3

# ffmpeg: layer 2, layer 3 with its Xing header and an ID3v2.4 tag holding a cover picture,
# without the Xing header behind an ID3v2.3 tag.
encode -i "$work/48000_2.wav" $exact -c:a mp2 -b:a 128k ffmpeg_layer2.mp2
encode -i "$work/22050_1.wav" $exact -c:a mp2 -b:a 32k ffmpeg_layer2_mpeg2.mp2
encode -f lavfi -i "color=c=red:size=16x16" -frames:v 1 "$work/cover.png"
encode -i "$work/44100_1.wav" -i "$work/cover.png" -map 0 -map 1 -c:a libmp3lame -b:a 32k \
  -c:v copy -disposition:v attached_pic -id3v2_version 4 -threads 1 ffmpeg_cover_id3v24.mp3
encode -i "$work/44100_2.wav" $exact -c:a libmp3lame -b:a 48k -write_xing 0 -id3v2_version 3 \
  -metadata title="A tone" ffmpeg_no_xing_id3v23.mp3

# sox through libmp3lame and libtwolame.
sox -R "$work/44100_2.wav" -C 48 sox.mp3
sox -R "$work/32000_1.wav" -C 64 sox_layer2.mp2

# GStreamer: lamemp3enc as a variable bit rate with xingmux's header behind id3v2mux's tag,
# and twolamemp2enc.
gst-launch-1.0 -q filesrc location="$work/44100_2.wav" ! wavparse ! audioconvert \
  ! lamemp3enc target=quality quality=6 ! xingmux ! id3v2mux ! filesink location=gst_xing_id3.mp3
gst-launch-1.0 -q filesrc location="$work/48000_1.wav" ! wavparse ! audioconvert \
  ! twolamemp2enc bitrate=64 ! filesink location=gst_layer2.mp2

# Put together from the files above.
python3 - <<'PYTHON'
import struct

def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])

def id3v2(major, body, flags=0):
    tag = b"ID3" + bytes([major, 0, flags]) + syncsafe(len(body)) + body
    if flags & 0x10:
        tag += b"3DI" + bytes([major, 0, flags]) + syncsafe(len(body))
    return tag

def text_frame(major, name, text):
    data = b"\x03" + text.encode()
    size = syncsafe(len(data)) if major == 4 else struct.pack(">I", len(data))
    return name + size + b"\x00\x00" + data

def ape_tag(items):
    body = b"".join(struct.pack("<II", len(v), 0) + k + b"\x00" + v for k, v in items)
    size = len(body) + 32
    def part(flags):
        return b"APETAGEX" + struct.pack("<IIII", 2000, size, len(items), flags) + bytes(8)
    return part(0xA0000000) + body + part(0x80000000)

def layer1_frames(count):
    # MPEG-1 layer 1, 192 kbit/s, 44.1 kHz, stereo; every bit allocation 0: silence.
    frames = b""
    for i in range(count):
        padding = 1 if i % 3 == 2 else 0
        header = 0xFFFF0000 | 0x6 << 12 | padding << 9
        frames += struct.pack(">I", header) + bytes((12 * 192000 // 44100 + padding) * 4 - 4)
    return frames

def read(name):
    with open(name, "rb") as f:
        return f.read()

def write(name, data):
    with open(name, "wb") as f:
        f.write(data)

audio = read("lame_cbr_no_info.mp3")
title = text_frame(4, b"TIT2", "A tone")
write("id3v24_footer.mp3", id3v2(4, title, 0x10) + audio)
write("id3v24_padded.mp3", id3v2(4, title + bytes(4000)) + audio)
write("id3v2_two_tags.mp3", id3v2(3, text_frame(3, b"TIT2", "A tone")) + id3v2(4, title) + audio)
write("ape_end.mp3", audio + ape_tag([(b"Title", b"A tone")]))
write("ape_and_id3v1_end.mp3",
      audio + ape_tag([(b"Title", b"A tone")]) + b"TAG" + b"A tone".ljust(125, b"\x00"))
write("layer1.mp1", layer1_frames(40))
write("layer1_id3v1.mp1", layer1_frames(40) + b"TAG" + bytes(125))
# Two rates joined, and a stream cut inside its last frame: libavformat describes them.
write("joined_rates.mp3", read("lame_stereo_48k.mp3") + read("lame_joint_32k.mp3"))
write("cut_frame.mp3", audio[:-100])
# Cut to their first half, as a download stopped: the Info and Xing headers count every frame.
for whole, cut in (("lame_cbr.mp3", "cut_info.mp3"), ("lame_vbr_xing.mp3", "cut_xing.mp3")):
    data = read(whole)
    write(cut, data[:len(data) // 2])
PYTHON
