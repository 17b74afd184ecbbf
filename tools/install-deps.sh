#!/bin/sh
# Installs the Debian packages that building, running and testing need, but
# only those that are missing, so a machine that has them all is not touched.
#
#   tools/install-deps.sh            the Linux build and its tests
#   tools/install-deps.sh windows    also the Windows cross-build, Wine and
#                                    the OCR the dialog tests read captions with
#                                    (GoogleTest is built from Debian's source)
set -eu

# python3-pil, python3-cairo and the three font packages are the picture
# generator's (tools/pictures): every build, the Windows one too, draws the
# scene's scaled pictures with it. dpkg-dev (dpkg-shlibdeps), file and lintian
# make and check the Debian package; sway, xwayland, grim and wtype run the
# Wayland test (tests/wayland).
PACKAGES="cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
libfltk1.3-dev libx11-dev libxext-dev libpixman-1-dev \
xvfb xauth xdotool x11-utils x11-xserver-utils openbox fluxbox \
python3 python3-pil python3-cairo fonts-dejavu-core fonts-lobster fonts-comfortaa xdg-utils xclip imagemagick libxfixes-dev fonts-dejavu-extra \
xscreensaver xscreensaver-data libxml2-utils libxres-dev tesseract-ocr \
dpkg-dev file lintian sway xwayland grim wtype"
# The monitors of an X screen (RandR, Xinerama), the nested server that the
# Windows tests split into two monitors, and a window manager that stretches
# a full-screen window over several.
PACKAGES="$PACKAGES libxrandr-dev libxinerama-dev xserver-xephyr icewm"
# "install-deps.sh fuzz" installs what make fuzz needs beyond those: clang
# with its fuzzer and sanitizer runtimes.
if [ "${1:-}" = fuzz ]; then
    PACKAGES="clang libclang-rt-14-dev"
elif [ "${1:-}" = windows ]; then
    PACKAGES="$PACKAGES g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 googletest tesseract-ocr nsis"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ -n "$missing" ]; then
    echo "Installing missing packages:$missing"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi

# The dialogs are drawn in DejaVu Sans Condensed. A font cache made before
# the fonts came (seen on a machine's image) lists their folder empty, and
# fontconfig then draws in another face; a fresh cache finds them.
if command -v fc-cache >/dev/null && ! fc-list ':family=DejaVu Sans Condensed' 2>/dev/null | grep -q .; then
    $SUDO fc-cache -f /usr/share/fonts/truetype/dejavu
fi
