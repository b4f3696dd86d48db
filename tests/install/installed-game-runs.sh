#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed game from another directory:
# it must find its own content and keep saves in the XDG data directory.
set -euo pipefail
build_dir="$1"
prefix="$(mktemp -d)"
home="$(mktemp -d)"
trap 'rm -rf "$prefix" "$home"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for file in bin/slipstream share/slipstream/content/game.toml share/applications/slipstream.desktop \
            share/icons/hicolor/scalable/apps/slipstream.svg; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
cd /
"$prefix/bin/slipstream" content check | grep -q "share/slipstream/content/game.toml: ok:"
HOME="$home" XDG_DATA_HOME="$home/data" "$prefix/bin/slipstream" prefs set Currency int 42
[ -f "$home/data/slipstream/prefs.sqlite" ] || { echo "saves are not under XDG_DATA_HOME" >&2; exit 1; }
echo "installed game runs from / with its own content and XDG saves"
