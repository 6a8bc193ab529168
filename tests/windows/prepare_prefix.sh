#!/usr/bin/env bash
# Prepares the Wine prefix in which the Windows build is tested, so that Wine's DirectShow
# behaves as much like a plain Windows install as it can and nothing waits for a person: no
# display (null graphics driver, Direct3D without OpenGL), no crash dialog, ALSA's null device
# for the sound renderer, and the stock splitters chosen by RenderFile instead of Wine's
# catch-all GStreamer splitter. Keeps the prefix while this script and Wine stay the same;
# --fresh makes a new one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"

fresh=false
case "${1:-}" in
  "") ;;
  --fresh) fresh=true ;;
  *) echo "Usage: prepare_prefix.sh [--fresh]" >&2; exit 2 ;;
esac

EnsurePackages wine wine64 gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav

# The DirectShow filter category and, in it, the registration of Wine's GStreamer splitter.
filterCategory='{083863F1-70DE-11D0-BD40-00A0C911CE86}'
catchAllSplitter='{F9D8D64E-A144-47DC-8EE0-F53498372C29}'

stamp="$wineState/prepared"
expectedStamp="$( (cat "${BASH_SOURCE[0]}" "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
  "$(WineCommand)" --version) | sha256sum | cut -d' ' -f1)"
if ! $fresh && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$expectedStamp" ]; then
  exit 0
fi

echo "Preparing the Wine prefix in $WINEPREFIX" >&2
wineserver -k 2>/dev/null || true
rm -rf "$wineState"
mkdir -p "$HOME"

# The sound renderer opens the default ALSA device: a null one that takes every sample.
cat > "$HOME/.asoundrc" <<'ALSA'
pcm.!default { type null }
ctl.!default { type hw card 0 }
ALSA

if ! RunUnderWine wineboot --init >/dev/null 2>&1; then
  echo "wineboot could not create the Wine prefix in $WINEPREFIX." >&2
  exit 1
fi

settings="$wineState/settings.reg"
cat > "$settings" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Graphics"="null"

[HKEY_CURRENT_USER\\Software\\Wine\\Direct3D]
"renderer"="no3d"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

[-HKEY_CLASSES_ROOT\\CLSID\\$filterCategory\\Instance\\$catchAllSplitter]
REG
if ! RunUnderWine regedit /S "$(WindowsPath "$settings")" >/dev/null 2>&1; then
  echo "regedit could not import $settings into $WINEPREFIX." >&2
  exit 1
fi
# Writes the registry to disk before it is checked.
wineserver -w

if grep -qiF "$filterCategory\\\\Instance\\\\$catchAllSplitter" "$WINEPREFIX/system.reg"; then
  echo "The GStreamer splitter is still registered as a DirectShow filter in $WINEPREFIX." >&2
  exit 1
fi
if ! grep -qF '"Graphics"="null"' "$WINEPREFIX/user.reg"; then
  echo "The null graphics driver was not set in $WINEPREFIX." >&2
  exit 1
fi
echo "$expectedStamp" > "$stamp"
