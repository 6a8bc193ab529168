# Sourced by the project's scripts: EnsurePackages NAME... installs the Debian packages among
# NAME... that are missing, with apt-get (through sudo when not run as root). Recommended
# packages come along only when TARVELO_WITH_RECOMMENDS is set.
EnsurePackages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=() options=(-y -qq)
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  if [ -z "${TARVELO_WITH_RECOMMENDS:-}" ]; then options+=(--no-install-recommends); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install "${options[@]}" "${missing[@]}"
}
