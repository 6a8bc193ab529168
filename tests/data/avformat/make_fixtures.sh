#!/bin/sh
# Writes the small media files that the libavformat reader's tests probe, into this script's
# folder. Needs ffmpeg (with libx264, libx265, libvpx, libopus, libtheora, libvorbis, libmp3lame
# and libgsm, as Debian builds it), sox, mpcenc (musepack-tools) and python3 (write_fixtures.py
# writes what no encoder writes as needed). The sources are fixed lavfi generators, every writer
# runs in bit-exact mode and the encoders run single-threaded, so the same ffmpeg writes the
# same bytes.
set -eu

cd "$(dirname "$0")"

# Runs ffmpeg quietly and without metadata; the last argument is the output.
encode() {
  ffmpeg -nostdin -hide_banner -loglevel error -y "$@"
}
exact="-bitexact -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 -threads 1"
pictures="testsrc=size=64x48:rate=25:duration=0.32"
tone() {  # sine source at $1 Hz sampling
  printf 'sine=frequency=440:sample_rate=%s:duration=0.32' "$1"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# MPEG program streams: the MPEG-1 system layer and the MPEG-2 (DVD) one; a transport stream.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 44100)" $exact \
  -c:v mpeg1video -b:v 200k -c:a mp2 -b:a 64k mpeg1_system.mpg
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 48000)" $exact \
  -c:v mpeg2video -b:v 200k -c:a ac3 -b:a 64k -ac 2 -f vob mpeg2_program.mpg
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 48000)" $exact \
  -c:v mpeg2video -b:v 200k -c:a mp2 -b:a 64k mpeg2_transport.ts

# MPEG audio files: layer 3 and layer 2.
encode -f lavfi -i "$(tone 44100)" $exact -c:a libmp3lame -b:a 32k tone.mp3
encode -f lavfi -i "$(tone 44100)" $exact -c:a mp2 -b:a 32k tone.mp2

# MP4 with its index (moov) after the media data, as ffmpeg writes it without faststart.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000)" $exact \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 16k h264_aac.mp4

# Matroska: codecs with Matroska identifiers; and codecs that only have RIFF codes, which the
# muxer stores as V_MS/VFW/FOURCC and A_MS/ACM.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 44100)" $exact \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a libmp3lame -b:a 32k h264_mp3.mkv
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000)" $exact \
  -c:v wmv2 -c:a wmav2 wmv2_wmav2.mkv

# WebM, Ogg and FLAC.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 48000)" $exact \
  -c:v libvpx-vp9 -pix_fmt yuv420p -c:a libopus -b:a 16k vp9_opus.webm
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000)" $exact \
  -c:v libtheora -pix_fmt yuv420p -c:a libvorbis theora_vorbis.ogg
encode -f lavfi -i "$(tone 8000)" $exact -c:a flac tone.flac

# ASF (Windows Media) and FLV.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 8000)" $exact \
  -c:v wmv2 -c:a wmav2 wmv2_wmav2.wmv
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 22050)" $exact \
  -c:v flv -c:a libmp3lame -b:a 32k flv1_mp3.flv

# Matroska with a text subtitle stream after HEVC video (a codec without a RIFF code).
printf '1\n00:00:00,000 --> 00:00:00,300\nHello.\n' > "$work/text.srt"
encode -f lavfi -i "testsrc=size=64x64:rate=25:duration=0.32" -i "$work/text.srt" $exact \
  -c:v libx265 -preset ultrafast -pix_fmt yuv420p -x265-params log-level=none \
  -c:s srt hevc_subtitles.mkv

# Damaged files: an MP4 cut before its index, and a Matroska file that lost its tail.
head -c 2000 h264_aac.mp4 > truncated_index.mp4
head -c "$(($(wc -c < h264_mp3.mkv) / 2))" h264_mp3.mkv > truncated_tail.mkv

# Durations that libavformat only estimates or leaves out. MPEG-1 video of constant quality,
# whose sequence header carries the variable-bit-rate marker: 60 pictures at 30 per second.
encode -f lavfi -i "testsrc=size=64x48:rate=30:duration=2" $exact \
  -c:v mpeg1video -q:v 4 -f mpeg1video mpeg1_vbr.m1v
# Elementary MPEG-2 video (no bit rate in its sequence header) and H.264 in Annex B at 30
# pictures per second (its parameter set's timing): timed by their pictures. MPEG-1 video of a
# constant bit rate, which its sequence header states.
encode -f lavfi -i "$pictures" $exact -c:v mpeg2video -b:v 200k -f mpeg2video mpeg2_video.m2v
encode -f lavfi -i "testsrc=size=64x48:rate=30:duration=0.5" $exact -c:v libx264 \
  -preset ultrafast -pix_fmt yuv420p -f h264 h264_annexb.h264
encode -f lavfi -i "$pictures" $exact -c:v mpeg1video -b:v 200k -minrate 200k -maxrate 200k \
  -bufsize 80k -f mpeg1video mpeg1_cbr.m1v
# ADTS AAC of variable bit rate (2 s of silence, then a noisy tone), without and with an ID3 tag.
silence_then_noise="aevalsrc=if(lt(t\,2)\,0\,sin(440*2*PI*t)+0.5*random(0)):s=22050:d=3"
encode -f lavfi -i "$silence_then_noise" $exact -c:a aac -q:a 2 -f adts aac_vbr.aac
encode -f lavfi -i "$silence_then_noise" $exact -c:a aac -q:a 2 -metadata title=tone \
  -write_id3v2 1 -f adts aac_vbr_id3.aac
# PCM and AMR in containers whose header states no duration.
encode -f lavfi -i "$(tone 8000)" $exact -c:a pcm_s16be -f caf pcm_s16be.caf
encode -f lavfi -i "$(tone 8000)" $exact -c:a pcm_s16le -f w64 pcm_s16le.w64
sox -D -R -n -r 8000 -c 1 -b 8 tone.8svx synth 0.32 sine 440
python3 write_fixtures.py 16sv tone_16sv.iff
python3 write_fixtures.py amr tone.amr
# GSM 06.10 in AIFF-C, COMM counting sample frames.
encode -f lavfi -i "$(tone 8000)" $exact -c:a libgsm -f gsm "$work/tone.gsm"
python3 write_fixtures.py gsm "$work/tone.gsm" gsm.aifc
# Big-endian PCM: AIFF, AIFF-C 'twos' and 'NONE', AU; float, A-law and mu-law.
encode -f lavfi -i "$(tone 8000)" $exact -c:a pcm_s16be -f aiff pcm_s16be.aiff
python3 write_fixtures.py twos pcm_twos.aifc
sox -D -R -n -r 8000 -c 1 -b 16 pcm_none.aifc synth 0.32 sine 440
encode -f lavfi -i "$(tone 8000)" $exact -c:a pcm_s16be -f au pcm_s16be.au
encode -f lavfi -i "$(tone 8000)" $exact -c:a pcm_f32be -f aiff float.aifc
encode -f lavfi -i "$(tone 8000)" $exact -c:a pcm_alaw -f aiff alaw.aifc
encode -f lavfi -i "$(tone 8000)" $exact -c:a pcm_mulaw -f au mulaw.au
# H.264 in a transport stream whose streams carry an "HDMV" registration descriptor.
encode -f lavfi -i "$pictures" $exact -c:v libx264 -preset ultrafast -pix_fmt yuv420p \
  -f mpegts "$work/h264.ts"
python3 write_fixtures.py hdmv "$work/h264.ts" h264_hdmv.ts

# An MPEG-1 system stream of 50 pictures (2.0 s) with a time stamp on few of its packets.
encode -f lavfi -i "testsrc=size=64x48:rate=25:duration=2" $exact \
  -c:v mpeg1video -b:v 200k -packetsize 512 -f mpeg "$work/pictures.mpg"
python3 write_fixtures.py sparse "$work/pictures.mpg" mpeg1_few_stamps.mpg

# MP4 video (MPEG-4 part 2) without its decoder config and with no size in its sample entry,
# whose pictures start after 2 s of AAC audio (3 s in all).
encode -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=3" \
  -f lavfi -i "testsrc=size=64x48:rate=25:duration=1" $exact -vf "setpts=PTS+2/TB" \
  -vsync passthrough -c:v mpeg4 -flags:v +bitexact-global_header -c:a aac -b:a 16k -f mp4 \
  "$work/late_video.mp4"
python3 write_fixtures.py nosize "$work/late_video.mp4" mp4v_late_video.mp4

# M2TS (192-byte packets), whose writer gives AAC the stream type of private data: its codec
# is told from its packets.
encode -f lavfi -i "$pictures" -f lavfi -i "$(tone 48000)" $exact -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p -c:a aac -b:a 32k -ac 2 -f mpegts -mpegts_m2ts_mode 1 h264_aac.m2ts

# Raw DV of one PAL frame (25 Mbit/s, 625 lines) with its two channels of 16-bit audio, which
# the build has no decoder for: the DIF header states the picture size.
encode -f lavfi -i "testsrc=size=720x576:rate=25:duration=0.04" -f lavfi -i "$(tone 48000)" \
  $exact -c:v dvvideo -pix_fmt yuv420p -c:a pcm_s16le -ac 2 -t 0.04 -f dv dv_pcm.dv

# Musepack SV8 of 0.32 s (14,112 samples in its stream header), less than one packet of 64
# frames (73,728 samples), which is all that libavformat counts.
encode -f lavfi -i "$(tone 44100)" $exact -c:a pcm_s16le "$work/tone.wav"
mpcenc --silent --overwrite "$work/tone.wav" tone.mpc

# A file that is no media at all.
printf 'These are notes about a holiday, not a video.\n' > notes.txt
