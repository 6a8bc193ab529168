# Sourced by bench/real_size_bench.sh: the files of real size that it measures, one kind of
# file a line, and the ffmpeg calls that make them. Every kind is first encoded as 10 s of
# media (a 160x120 test picture at 25 fps, a 440 Hz tone); the long files loop those 10 s
# without encoding again (-stream_loop, -c copy), so an hour costs what copying it costs. The
# kinds marked 1080p are encoded a second time at 1920x1080, for the analyses whose cost may
# grow with the picture.

# NAME|EXTENSION|FLAGS|ENCODING OPTIONS. FLAGS: v (a video stream: the test picture is an
# input), a (an audio stream: the tone is an input), p (the 1080p file too), l (10 h too: the
# file is small enough to write ten hours of it here), c (the long files are the 10 s file's
# bytes repeated: an elementary stream that libavformat cannot seek to loop it), e (the long
# files are encoded at their length: a container whose packets ffmpeg cannot copy in a loop, or
# whose header would keep the 10 s file's length, as FLAC's STREAMINFO does).
# AMR, for which Debian's ffmpeg has no
# encoder, is written frame by frame: 12.2 kbit/s frames of 20 ms.
real_size_kinds=(
  "avi-mpeg4-mp3|avi|val|-c:v mpeg4 -q:v 8 -c:a libmp3lame -b:a 64k"
  "wav-pcm|wav|al|-c:a pcm_s16le -ar 8000 -ac 1"
  "mp4-h264-aac|mp4|vapl|H264 -c:a aac -b:a 32k"
  "mov-h264-aac|mov|val|H264 -c:a aac -b:a 32k"
  "m4a-aac|m4a|al|-c:a aac -b:a 32k"
  "3gp-h264-aac|3gp|val|H264 -c:a aac -b:a 32k -ar 16000 -ac 1"
  "mkv-h264-aac|mkv|vapl|H264 -c:a aac -b:a 32k"
  "webm-vp8-vorbis|webm|val|-c:v libvpx -deadline realtime -cpu-used 8 -b:v 100k -c:a libvorbis -b:a 48k"
  "aiff-pcm|aiff|al|-c:a pcm_s16be -ar 8000 -ac 1"
  "caf-pcm|caf|al|-c:a pcm_s16le -ar 8000 -ac 1"
  "au-pcm|au|al|-c:a pcm_s16be -ar 8000 -ac 1"
  "w64-pcm|w64|al|-c:a pcm_s16le -ar 8000 -ac 1"
  "voc-pcm|voc|al|-c:a pcm_u8 -ar 8000 -ac 1"
  "mp3-cbr|mp3|al|-c:a libmp3lame -b:a 128k"
  "mp3-vbr-xing|mp3|al|-c:a libmp3lame -q:a 4"
  "mp3-vbr-no-xing|mp3|al|-c:a libmp3lame -q:a 4 -write_xing 0"
  "mp2-cbr|mp2|al|-c:a mp2 -b:a 128k"
  "adts-aac|aac|al|-c:a aac -b:a 64k"
  "flac|flac|ae|-c:a flac"
  "ogg-vorbis|ogg|al|-c:a libvorbis -b:a 64k"
  "ogg-opus|opus|al|-c:a libopus -b:a 48k"
  "ogg-theora-vorbis|ogg|val|-c:v libtheora -q:v 4 -c:a libvorbis -b:a 48k"
  "wavpack|wv|al|-c:a wavpack"
  "tta|tta|ae|-c:a tta -ar 8000 -ac 1"
  "ac3|ac3|al|-c:a ac3 -b:a 192k"
  "amr-nb|amr|l|AMR"
  "mpeg1-system|mpg|val|-c:v mpeg1video -b:v 200k -c:a mp2 -b:a 64k -f mpeg"
  "mpeg2-program|vob|vapl|-c:v mpeg2video -b:v 400k -c:a mp2 -b:a 64k -f vob"
  "mpeg-ts-h264-aac|ts|vapl|H264 -c:a aac -b:a 32k -f mpegts"
  "m2ts-h264-aac|m2ts|vapl|H264 -c:a aac -b:a 32k -f mpegts -mpegts_m2ts_mode 1"
  "mpeg1-video-es|m1v|vlc|-c:v mpeg1video -b:v 200k -f mpeg1video"
  "mpeg2-video-es|m2v|vlc|-c:v mpeg2video -b:v 400k -f mpeg2video"
  "h264-annexb|h264|vplc|H264 -f h264"
  "asf-wmv2-wmav2|wmv|val|-c:v wmv2 -b:v 200k -c:a wmav2 -b:a 64k"
  "flv-h264-aac|flv|vapl|H264 -c:a aac -b:a 32k"
  "ivf-vp8|ivf|vl|-c:v libvpx -deadline realtime -cpu-used 8 -b:v 100k"
  "nut-mpeg4-pcm|nut|val|-c:v mpeg4 -q:v 8 -c:a pcm_s16le -ar 8000 -ac 1"
  "dv-pal|dv|va|-c:v dvvideo -s 720x576 -pix_fmt yuv420p -r 25 -c:a pcm_s16le -ar 48000 -ac 2 -f dv"
)

real_size_encode() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# Writes SECONDS (default 10) of a kind line at the picture size given (WIDTHxHEIGHT) to OUT.
real_size_make_ten() {
  local kind=$1 size=$2 out=$3 seconds=${4:-10} name extension flags options inputs=()
  IFS='|' read -r name extension flags options <<<"$kind"
  if [[ $options == AMR ]]; then
    python3 -c 'import sys; open(sys.argv[1], "wb").write(b"#!AMR\n" + (b"\x3c" + bytes(31)) * 500)' "$out"
    return
  fi
  if [[ $flags == *v* ]]; then inputs+=(-f lavfi -i "testsrc=size=$size:rate=25:duration=$seconds"); fi
  if [[ $flags == *a* ]]; then
    inputs+=(-f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds")
  fi
  local h264="-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 250"
  # shellcheck disable=SC2086 # the options are words to split
  real_size_encode "${inputs[@]}" ${options//H264/$h264} -map_metadata -1 "$out"
}

# Writes to OUT the 10 s file TEN of the kind's FLAGS looped to SECONDS, its packets copied.
real_size_make_long() {
  local ten=$1 flags=$2 seconds=$3 out=$4 extension=${1##*.} format=() i
  if [[ $flags == *c* ]]; then
    for ((i = 0; i < seconds / 10; i++)); do cat "$ten"; done >"$out"
    return
  fi
  # The looped copy keeps the container of the 10 s file (an .m2ts stays in M2TS packets).
  case $extension in
    m2ts) format=(-f mpegts -mpegts_m2ts_mode 1) ;;
    vob) format=(-f vob) ;;
    mpg) format=(-f mpeg) ;;
  esac
  real_size_encode -stream_loop $((seconds / 10 - 1)) -i "$ten" -map 0 -c copy "${format[@]}" \
    -map_metadata -1 "$out"
}
