#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build tree with CPack, as
# scripts/package does, and checks its control fields, maintainer scripts
# and file list. Skipped (77) without the Debian tools.
#   debian_package.sh BUILD_DIR DESKTOP_ID VERSION
set -euo pipefail
build=$1
id=$2
version=$3

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
[ "$(basename "$deb")" = "talvex_${version}-1_$(dpkg --print-architecture)".deb ] ||
    fail "package file named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = talvex ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version)"
[ "$(field Section)" = hamradio ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Dependencies come from the libraries the programs link, and the window
# system plugin, which none links.
for dependency in libc6 libqt6core6 libqt6widgets6 libqt6serialport6 libqt6printsupport6 \
    qt6-qpa-plugins; do
    grep -qE "(^|, )$dependency( |,|$)" <<<"$(field Depends)" ||
        fail "Depends lacks $dependency: $(field Depends)"
done
description=$(field Description)
[ "$(head -n1 <<<"$description")" = "programmer for a sixteen-channel hand-held two-way radio" ] ||
    fail "Description: $(head -n1 <<<"$description")"
[ "$(wc -l <<<"$description")" -ge 5 ] || fail "no long description"

# The udev rule is reloaded after install and after removal.
dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm; do
    [ -x "$work/control/$script" ] || fail "no executable $script"
    grep -q "udevadm control --reload-rules" "$work/control/$script" || fail "$script reloads no rules"
    sh -n "$work/control/$script" || fail "$script is no shell script"
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for file in usr/bin/talvex usr/bin/talvex-cli usr/bin/talvex-radiosim \
    usr/share/talvex/lang.csv "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" "usr/share/mime/packages/$id.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/48x48/apps/$id.png" \
    usr/share/man/man1/talvex.1.gz usr/share/man/man1/talvex-cli.1.gz \
    usr/share/man/man1/talvex-radiosim.1.gz usr/lib/udev/rules.d/70-talvex-cables.rules; do
    grep -qx "\./$file" "$work/files" || fail "not in the package: $file"
done
# Nothing outside /usr, and nothing of the build (tests, benchmarks).
! grep -v '^\./usr/' "$work/files" | grep -qv '^\./$' || fail "outside /usr: $(grep -v '^\./usr/' "$work/files")"
! grep -qE 'test_|bench|fuzz' "$work/files" || fail "build files packaged"
echo "debian package: $(basename "$deb"), $(wc -l <"$work/files") entries checked"
