# Sourced by the fixture scripts that write with ffmpeg: its quiet call, the options of a
# bit-exact single-threaded run, the lavfi test picture (32x24 at 25 fps, 0.2 s), a 440 Hz tone
# of 0.2 s and the options of a small H.264 picture.
encode() {
  ffmpeg -nostdin -hide_banner -loglevel error -y "$@"
}
exact="-bitexact -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 -threads 1"
pictures="testsrc=size=32x24:rate=25:duration=0.2"
tone() {  # sine source at $1 Hz sampling, $2 channels
  printf 'sine=frequency=440:sample_rate=%s:duration=0.2,aformat=channel_layouts=%s' "$1" "$2"
}
h264="-c:v libx264 -preset ultrafast -pix_fmt yuv420p"
