#!/usr/bin/env bash
# Builds the static, position-independent libavformat, libavcodec and libavutil that
# libmediaplatform_avformat.so links, once per clone, into .deps/avformat/ (every preset and the
# fuzz build link the same libraries). The source is Debian's own source package of the ffmpeg
# that Debian ships, fetched with apt-get source through a private sources list and lists
# folder, so the machine's apt configuration stays as it is. Configured with only what a local
# probe needs: the file protocol, the demuxers that read nothing but the file given, every
# parser, the decoders that stream analysis needs and zlib; no GPL parts, and no iconv (the
# transport stream demuxer would convert service names with it, loading the C library's
# character set modules: a probe loads no file but the one it reads and the reader's libraries).
#
# Needs dpkg-dev (apt-get source), make, a C compiler and zlib1g-dev; scripts/setup.sh
# installs them. Prints nothing but progress on standard error; exits non-zero, naming the
# other choice (TARVELO_AVFORMAT=system), when the source cannot be fetched or built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$root/.deps/avformat"

# The demuxers that open further files or URLs (playlists, manifests, lists of files, numbered
# image sequences, the files beside a subtitle index or a multi-file recording, streaming
# descriptions) stay out: the reader reads the one file it is given.
demuxers_that_open_others=concat,dash,hls,imf,image2,mlv,vobsub,rtp,rtsp,sap,sdp
# Stream analysis decodes a frame where neither the container nor a parser states a stream's
# size, channels or rate: the video of containers without stream headers (MPEG program and
# transport streams, FLV, elementary streams), MPEG-4 video without its decoder configuration,
# AAC, whose ADTS and LATM headers its parser leaves unread, H.264 (the reader takes its size
# from the sequence parameter set, but the decoder's reordering delay still times a transport
# stream's packets), and three small audio decoders whose facts lie in each packet's own header
# (SMPTE 302M, DVD LPCM) or behind Rice codes (Shorten). The reader reads the other headers
# that only a decoder would read (docs/libavformat.md).
analysis_decoders=mpeg1video,mpeg2video,mpeg4,h263,flv,h264,hevc,vc1,vp6,vp6a,vp6f,flashsv,flashsv2,aac,aac_latm,s302m,pcm_dvd,shorten
# The reader links nearly every object that the build compiles (all but some 60 of 670:
# libavutil's hashes, ciphers and transforms, which it compiles whatever is enabled, and a few
# of libavcodec's; gc-sections then drops only some 850 small sections), so the build leaves out what nothing selects (the FAAN transforms,
# pixelutils), and its cost is the compiling of the decoders' DSP code: -O2, the level of the
# project's own code, compiles it in about three quarters of the time of ffmpeg's -O3, with the
# same answers. Only the libraries and their headers are installed.
options=(--disable-everything --disable-autodetect --disable-network --disable-programs
         --disable-doc --disable-avdevice --disable-avfilter --disable-swresample
         --disable-swscale --disable-postproc --disable-debug --disable-x86asm
         --disable-faan --disable-pixelutils --optflags=-O2
         --enable-static --disable-shared --enable-pic
         --extra-cflags="-ffunction-sections -fdata-sections"
         --enable-protocol=file --enable-demuxers --disable-demuxer="$demuxers_that_open_others"
         --enable-parsers --enable-decoder="$analysis_decoders" --enable-bsf=extract_extradata
         --enable-zlib --disable-iconv)

Fail() {
  echo "build_avformat.sh: $*" >&2
  echo "build_avformat.sh: to link Debian's shared libavformat instead, run with" \
    "TARVELO_AVFORMAT=system (CMake: -DTARVELO_AVFORMAT=system)" >&2
  exit 1
}

# The build is current when its stamp holds the configuration it was made with.
stamp="$deps/prefix/configuration"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${options[*]}" ]; then exit 0; fi

# Prints the machine's Debian mirrors, "URI SUITE" per line, from the deb822 files in
# sources.list.d and the one-line entries of sources.list and sources.list.d.
MachineMirrors() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'function flush() { if (deb && uri != "") for (i = 1; i <= n; i++) print uri, suite[i]
                             deb = 0; uri = ""; n = 0 }
         /^[[:space:]]*$/ { flush(); next }
         /^Types:/ { deb = / deb( |$)/ }
         /^URIs:/ { uri = $2 }
         /^Suites:/ { n = 0; for (i = 2; i <= NF; i++) suite[++n] = $i }
         END { flush() }' "$file"
  done
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -E 's/\[[^]]*\]//' | awk '$1 == "deb" { print $2, $3 }'
}

# Writes deb-src entries for the machine's own Debian 12 mirrors (main component) to $1.
WriteSourcesList() {
  MachineMirrors | awk '$2 ~ /^bookworm(-updates|-security)?$/ && !seen[$0]++ {
      print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]", $1, $2, "main" }' >"$1"
  [ -s "$1" ] || return 1
}

mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial"
apt=(-o Dir::Etc::SourceList="$deps/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache="$deps/apt/cache"
     -o APT::Sandbox::User=root)
if [ ! -d "$deps/source" ]; then
  WriteSourcesList "$deps/apt/sources.list" ||
    Fail "found no Debian 12 (bookworm) mirror in /etc/apt/sources.list or /etc/apt/sources.list.d"
  echo "build_avformat.sh: fetching Debian's ffmpeg source package with apt-get source, through a" \
    "private sources list ($deps/apt/sources.list) holding:" >&2
  sed 's/^/  /' "$deps/apt/sources.list" >&2
  apt-get "${apt[@]}" update -qq >&2 || Fail "apt-get update of the private sources list failed"
  rm -rf "$deps/download"
  mkdir -p "$deps/download"
  (cd "$deps/download" && apt-get "${apt[@]}" source -qq ffmpeg >&2) ||
    Fail "apt-get source ffmpeg failed"
  unpacked=$(find "$deps/download" -mindepth 1 -maxdepth 1 -type d -name 'ffmpeg-*')
  [ -n "$unpacked" ] || Fail "apt-get source left no unpacked ffmpeg source in $deps/download"
  mv "$unpacked" "$deps/source"
  rm -rf "$deps/download"
fi

echo "build_avformat.sh: configuring and building libavformat (static, position-independent)" >&2
rm -rf "$deps/build" "$deps/prefix"
mkdir -p "$deps/build"
log="$deps/build/build.log"
if ! (cd "$deps/build" && "$deps/source/configure" --prefix="$deps/prefix" "${options[@]}" &&
      make -j "$(nproc)" && make install-libs install-headers) >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  Fail "building libavformat from $deps/source failed (the whole log: $log)"
fi
echo "${options[*]}" >"$stamp"
echo "build_avformat.sh: installed in $deps/prefix" >&2
