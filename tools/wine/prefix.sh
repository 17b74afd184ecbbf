#!/bin/sh
# Makes the private Wine prefix that the Windows tests run in, once: a later
# call finds it made and does nothing.
#
#   tools/wine/prefix.sh PREFIX_DIR
#
# Without a window manager Wine gives no window the keyboard unless its
# windows are unmanaged, so the prefix sets that; and a crashing program ends
# without Wine's crash dialog, which would wait for a click. Debian's Wine
# does not find its own TrueType fonts (Marlett draws the title bar's
# buttons), so they are linked into the prefix's font folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# Wine takes an absolute path only.
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
stamp="$prefix/.pelandra-prefix-made"

link_wine_fonts() {
    for font in /usr/share/wine/fonts/*.ttf; do
        [ -e "$font" ] && ln -sf "$font" "$prefix/drive_c/windows/Fonts/"
    done
}

if [ -e "$stamp" ]; then
    link_wine_fonts
    exit 0
fi

# A prefix half made by an earlier call starts again, with none of its
# programs left running.
"$here/end-prefix.sh" "$prefix" || true
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Whatever way this ends, no process of the half-made prefix stays behind.
trap '"$here/end-prefix.sh" "$prefix" || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# No display while the prefix is made: nothing may open a window. Each step
# waits for the server to end (wineserver -w), which it does only once the
# boot's programs have all ended and it has written the registry to disk.
env -u DISPLAY wineboot -i >/dev/null 2>&1
wineserver -w
env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
env -u DISPLAY wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wineserver -w
# The prefix is made only when its registry file holds both values.
for value in '"Managed"="N"' '"ShowCrashDialog"=dword:00000000'; do
    if ! grep -qF "$value" "$prefix/user.reg"; then
        echo "prefix.sh: $prefix/user.reg lacks $value after the server ended" >&2
        exit 1
    fi
done
link_wine_fonts
touch "$stamp"
