#!/bin/sh
# Writes the small Ogg files that the Ogg reader's tests describe with both readers, into
# tests/data/ogg. Needs ffmpeg, oggenc (vorbis-tools), opusenc (opus-tools), speexenc (speex),
# flac, sox and gst-launch-1.0 with the base and good plugins, as Debian builds them. The
# sources are fixed lavfi tones and test pictures of a fraction of a second; ffmpeg runs in
# bit-exact mode and the encoders that take a serial number are given one, so most programs
# write the same bytes again (GStreamer's serial numbers are its own choice).
set -eu

cd "$(dirname "$0")/ogg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

encode() {
  ffmpeg -nostdin -hide_banner -loglevel error -y "$@"
}
exact="-bitexact -fflags +bitexact -flags:a +bitexact -flags:v +bitexact -map_metadata -1"
tone() {  # sine source at $1 Hz sampling, $2 channels, for $3 seconds
  printf 'sine=frequency=440:sample_rate=%s:duration=%s,aformat=channel_layouts=%s' "$1" "$3" "$2"
}
wave() {  # $1: the file; then the rate, the channels and the seconds of the tone
  encode -f lavfi -i "$(tone "$2" "$3" "$4")" $exact -c:a pcm_s16le "$work/$1"
}

wave mono22.wav 22050 mono 0.3
wave stereo44.wav 44100 stereo 0.5
wave stereo48.wav 48000 stereo 0.3
wave six48.wav 48000 5.1 0.2
wave mono8.wav 8000 mono 0.4
wave mono16.wav 16000 mono 0.3

# Vorbis by libvorbis's own tool: one data page, and several (a longer tone at a higher rate).
oggenc -Q -q 0 -s 11 -o oggenc_mono.ogg "$work/mono22.wav"
oggenc -Q -q 2 -s 12 -o oggenc_stereo.ogg "$work/stereo44.wav"
# Opus with its pre-skip, from 44.1 kHz (the input rate in OpusHead) and 48 kHz, and 5.1 in
# channel mapping family 1.
opusenc --quiet --serial 21 "$work/stereo44.wav" opusenc_stereo.opus
opusenc --quiet --serial 22 --bitrate 24 "$work/mono8.wav" opusenc_mono.opus
opusenc --quiet --serial 23 "$work/six48.wav" opusenc_5_1.opus
# Opus in pages of a tenth of a second, cut to its first half (inside its fourth page), as a
# download stopped: its last whole page's granule position times it.
opusenc --quiet --serial 24 --max-delay 100 "$work/stereo44.wav" "$work/pages.opus"
head -c $(($(wc -c <"$work/pages.opus") / 2)) "$work/pages.opus" >cut_opus.opus
# Speex, narrowband and wideband.
speexenc --quiet "$work/mono8.wav" speexenc_nb.spx
speexenc --quiet -w "$work/mono16.wav" speexenc_wb.spx
# FLAC in Ogg by the flac tool and by ffmpeg.
flac --silent --force --ogg --serial-number=31 -o flac_tool.oga "$work/mono22.wav"
encode -i "$work/stereo48.wav" $exact -c:a flac -f ogg ffmpeg_flac.oga
# ffmpeg's own writer: Opus of 5.1, Vorbis, and Theora with Vorbis.
encode -i "$work/six48.wav" $exact -c:a libopus -f ogg ffmpeg_opus_5_1.opus
encode -i "$work/stereo48.wav" $exact -c:a libvorbis -f ogg ffmpeg_vorbis.ogg
encode -f lavfi -i testsrc=size=32x24:rate=25:duration=0.4 -f lavfi -i "$(tone 22050 mono 0.4)" \
  $exact -c:v libtheora -c:a libvorbis -f ogg ffmpeg_theora_vorbis.ogv
# sox's writer.
sox "$work/mono22.wav" sox_vorbis.ogg
# GStreamer's oggmux: Vorbis alone, and Theora with Vorbis under a Skeleton stream.
gst-launch-1.0 -q audiotestsrc num-buffers=8 ! audio/x-raw,rate=22050,channels=1 ! \
  vorbisenc ! oggmux ! filesink location=gst_vorbis.ogg
gst-launch-1.0 -q oggmux skeleton=true name=mux ! filesink location=gst_skeleton.ogv \
  videotestsrc num-buffers=8 ! video/x-raw,width=32,height=24,framerate=25/1 ! theoraenc ! mux. \
  audiotestsrc num-buffers=8 ! audio/x-raw,rate=22050,channels=1 ! vorbisenc ! mux.
# Chained streams, one after the other: two Vorbis streams (of two rates), and Vorbis then Opus.
cat oggenc_mono.ogg oggenc_stereo.ogg > chained_vorbis.ogg
cat oggenc_mono.ogg opusenc_mono.opus > chained_vorbis_opus.ogg
