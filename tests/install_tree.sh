#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into a temporary DESTDIR and checks what a desktop
# gets: the programs, their data, the desktop entry, file type, icons,
# metainfo (validated where the validators are installed), man pages and
# udev rule, documents. Then starts the installed programs: they find their
# data in share/talvex, keep their settings in the user's configuration
# folder, read ports.cfg there too and write nothing into the installed tree.
#   install_tree.sh BUILD_DIR DESKTOP_ID VERSION
set -euo pipefail
build=$1
id=$2
version=$3

work=$(mktemp -d)
gui=
cleanup() {
    [ -z "$gui" ] || kill "$gui" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install"; }
root=$work/dest/usr

for file in bin/talvex bin/talvex-cli bin/talvex-radiosim \
    share/talvex/lang.csv share/talvex/bg0.JPG share/talvex/helptopics2.html \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/mime/packages/$id.xml" "share/icons/hicolor/scalable/apps/$id.svg" \
    lib/udev/rules.d/70-talvex-cables.rules share/doc/talvex/copyright \
    share/doc/talvex/changelog.Debian.gz share/doc/talvex/changelog.gz; do
    [ -f "$root/$file" ] || fail "not installed: $file"
done

# Each PNG icon is as large as its folder says (width and height from the
# PNG header).
icons=0
for icon in "$root"/share/icons/hicolor/*x*/apps/"$id.png"; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
    [ "${width}x$height" = "$folder" ] || fail "$icon is ${width}x$height"
    icons=$((icons + 1))
done
[ "$icons" -ge 5 ] || fail "only $icons icon sizes"

# The names that tie the desktop entry, metainfo, file type and icons.
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
mime=$(sed -n 's/.*mime-type type="\([^"]*\)".*/\1/p' "$root/share/mime/packages/$id.xml")
grep -qx "Icon=$id" "$desktop" || fail "desktop entry: Icon is not $id"
grep -qx "MimeType=$mime;" "$desktop" || fail "desktop entry: MimeType is not $mime"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo: id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo: launchable is not $id.desktop"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$metainfo" ||
    fail "metainfo: no dated release $version"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
    fail "metainfo: licence not GPL-3.0-or-later"
for program in talvex talvex-cli talvex-radiosim; do
    grep -q "<binary>$program</binary>" "$metainfo" || fail "metainfo: $program not provided"
done

if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
fi

if command -v man >/dev/null; then
    for page in talvex talvex-cli talvex-radiosim; do
        file=$(ls "$root/share/man/man1/$page.1"*)
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$work/man.err")
        [ ! -s "$work/man.err" ] || fail "man $page: $(cat "$work/man.err")"
        grep -q "^NAME" <<<"$text" || fail "man $page renders no NAME"
        grep -q "Talvex $version" <<<"$text" || fail "man $page names no version $version"
    done
fi

# The programs, started in an empty folder by a user with an empty
# configuration folder.
before=$(cd "$work/dest" && find . -printf '%p %s %T@\n' | sort)
export XDG_CONFIG_HOME=$work/config
run=$work/run
mkdir "$run"
cd "$run"
for program in talvex talvex-cli talvex-radiosim; do
    out=$("$root/bin/$program" --version)
    [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
done

help=$("$root/bin/talvex-cli" --help)
grep -qF "otherwise $XDG_CONFIG_HOME/talvex" <<<"$help" || fail "help names no settings folder"
grep -qF "here $root/share/talvex" <<<"$help" || fail "help names no data folder"
"$root/bin/talvex-cli" new radio.tw
shown=$("$root/bin/talvex-cli" show radio.tw --lang 2 2>&1)
grep -q "RX Freq" <<<"$shown" || fail "show found no lang.csv: $shown"
# The channel plans come with the data folder.
"$root/bin/talvex-cli" new "$work/pmr.tw" --plan PMR446 || fail "new --plan found no PMR446"
"$root/bin/talvex-cli" check "$work/pmr.tw" --plan PMR446 >/dev/null || fail "check --plan PMR446"

# ports.cfg in the settings folder maps the ports of a program started
# anywhere; one in the current folder comes first.
mkdir -p "$XDG_CONFIG_HOME/talvex"
echo "COM3=$work/settings-cable" >"$XDG_CONFIG_HOME/talvex/ports.cfg"
ports=$("$root/bin/talvex-cli" ports)
grep -q "^COM3 .*$work/settings-cable" <<<"$ports" || fail "ports.cfg of the settings folder unused: $ports"
mkdir "$work/own-ports"
echo "COM3=$work/current-cable" >"$work/own-ports/ports.cfg"
ports=$(cd "$work/own-ports" && "$root/bin/talvex-cli" ports)
grep -q "^COM3 .*$work/current-cable" <<<"$ports" || fail "ports.cfg of the current folder not first: $ports"
rm "$XDG_CONFIG_HOME/talvex/ports.cfg"

# The desktop program writes sys.ini at start; it runs until it is ended.
QT_QPA_PLATFORM=offscreen "$root/bin/talvex" >"$work/talvex.log" 2>&1 &
gui=$!
for _ in $(seq 600); do
    [ -f "$XDG_CONFIG_HOME/talvex/sys.ini" ] && break
    kill -0 "$gui" 2>/dev/null || { cat "$work/talvex.log"; fail "talvex ended"; }
    sleep 0.1
done
kill "$gui"
wait "$gui" 2>/dev/null || true
gui=
[ -f "$XDG_CONFIG_HOME/talvex/sys.ini" ] || fail "talvex wrote no $XDG_CONFIG_HOME/talvex/sys.ini"

[ "$(ls -A "$run")" = "radio.tw" ] || fail "written into the current folder: $(ls -A "$run")"
after=$(cd "$work/dest" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the installed tree changed: $(diff <(echo "$before") <(echo "$after"))"
echo "install tree: $(cd "$work/dest" && find . -type f | wc -l) files checked"
