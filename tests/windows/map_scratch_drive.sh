#!/bin/sh
# Maps the drive letter Q: of the Wine prefix to a scratch folder, the way
# Wine maps its drives (a link in the prefix's dosdevices), for the suites
# that need a drive of their own.
set -eu
scratch=$1
prefix=${WINEPREFIX:-$HOME/.wine}
rm -rf "$scratch"
mkdir -p "$scratch"
ln -sfn "$scratch" "$prefix/dosdevices/q:"
