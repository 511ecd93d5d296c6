#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Dorvane need. Run as root.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
    cmake ninja-build g++                       # build
    git                                         # the build stamps the day of the built commit, which a test checks
    qt6-base-dev qt6-svg-dev libsqlite3-dev     # Qt 6 Widgets/Network/PrintSupport/DBus/Svg and SQLite
    libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
    fonts-open-sans                             # the program's font
    qt6-translations-l10n                       # Qt's own dialogs and buttons in the player's language (at run time)
    zlib1g-dev                                  # the sync unpacks compressed draw pages itself, to tell a cut one
    libgumbo-dev                                # the sync reads draw pages with an HTML5 parser, rows as a browser builds them
    poppler-utils                               # the printing tests read their PDF files back (pdfinfo, pdftotext, pdftoppm)
    python3-html5lib                            # test-only: the draw-page fuzz test compares the reader with a browser's parsing
    python3-tinycss2                            # test-only: and reads the cells' style attributes as a browser does
    dbus-daemon                                 # test-only: the notification test runs a session bus of its own
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
