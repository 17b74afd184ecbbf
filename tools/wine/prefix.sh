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

rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No display while the prefix is made: nothing may open a window.
env -u DISPLAY wineboot -i >/dev/null 2>&1
env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
env -u DISPLAY wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wineserver -w
link_wine_fonts
touch "$stamp"
