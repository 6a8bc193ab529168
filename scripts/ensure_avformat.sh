# Sourced by the project's scripts after ensure_packages.sh: EnsureAvformat makes ready the
# libavformat that TARVELO_AVFORMAT chooses and sets avformat_option to the CMake option that
# selects it:
#   built  (the default) the static build of Debian's source package (scripts/build_avformat.sh),
#          made once per clone in .deps/avformat/ and reused by every build;
#   system Debian's shared libavformat (libavformat-dev).
EnsureAvformat() {
  local choice="${TARVELO_AVFORMAT:-built}"
  case "$choice" in
    built)
      EnsurePackages dpkg-dev make gcc zlib1g-dev
      bash "$(dirname "${BASH_SOURCE[0]}")/build_avformat.sh" ;;
    system)
      EnsurePackages pkg-config libavformat-dev ;;
    *)
      echo "TARVELO_AVFORMAT is \"$choice\"; it must be built (the default) or system" >&2
      return 1 ;;
  esac
  avformat_option="-DTARVELO_AVFORMAT=$choice"
}
