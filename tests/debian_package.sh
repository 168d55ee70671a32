#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build tree with CPack, as
# scripts/package does, twice, and checks that both are the same bytes, its
# control fields, maintainer scripts, file list, copyright file and
# changelog, and what lintian says where it is installed. Skipped (77)
# without the Debian tools.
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

# File times come from SOURCE_DATE_EPOCH, as scripts/package sets it.
export SOURCE_DATE_EPOCH=1700000000
for round in first second; do
    mkdir "$work/$round"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/$round" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack"; }
done
debs=("$work"/first/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
cmp "$deb" "$work/second/$(basename "$deb")" || fail "two packages of one build differ"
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

TZ=UTC dpkg-deb -c "$deb" >"$work/listing"
awk '{print $NF}' "$work/listing" >"$work/files"
# Every entry is root's and dated by SOURCE_DATE_EPOCH.
! awk '$2 != "root/root"' "$work/listing" | grep -q . || fail "files not root's: $(awk '$2 != "root/root"' "$work/listing")"
when=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M')
! grep -v " $when " "$work/listing" | grep -q . || fail "dated otherwise: $(grep -v " $when " "$work/listing" | head -3)"
for file in usr/bin/talvex usr/bin/talvex-cli usr/bin/talvex-radiosim \
    usr/share/talvex/lang.csv "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" "usr/share/mime/packages/$id.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/icons/hicolor/48x48/apps/$id.png" \
    usr/share/man/man1/talvex.1.gz usr/share/man/man1/talvex-cli.1.gz \
    usr/share/man/man1/talvex-radiosim.1.gz usr/lib/udev/rules.d/70-talvex-cables.rules \
    usr/share/doc/talvex/copyright usr/share/doc/talvex/changelog.Debian.gz \
    usr/share/doc/talvex/changelog.gz; do
    grep -qx "\./$file" "$work/files" || fail "not in the package: $file"
done
# Nothing outside /usr, and nothing of the build (tests, benchmarks).
! grep -v '^\./usr/' "$work/files" | grep -qv '^\./$' || fail "outside /usr: $(grep -v '^\./usr/' "$work/files")"
! grep -qE 'test_|bench|fuzz' "$work/files" || fail "build files packaged"
# The copyright file is machine-readable and names the licence; the Debian
# changelog's latest entry is this version.
dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/talvex
head -n1 "$doc/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "copyright is not machine-readable: $(head -n1 "$doc/copyright")"
grep -qx "License: GPL-3.0-or-later" "$doc/copyright" || fail "copyright names no GPL-3.0-or-later"
if command -v dpkg-parsechangelog >/dev/null; then
    changelog_version=$(dpkg-parsechangelog -l "$doc/changelog.Debian.gz" -S Version)
    [ "$changelog_version" = "$version-1" ] || fail "changelog.Debian.gz is of $changelog_version"
fi

# lintian, where installed: no error and no warning. This build is not made
# with Debian's compiler flags (scripts/package makes the release with
# them), so the tags of those flags alone are left to that package.
if command -v lintian >/dev/null; then
    build_flag_tags=hardening-no-relro,hardening-no-fortify-functions,hardening-no-bindnow,hardening-no-pie
    lintian --fail-on error,warning --suppress-tags "$build_flag_tags" "$deb" >"$work/lintian.log" 2>&1 ||
        fail "lintian: $(cat "$work/lintian.log")"
fi
echo "debian package: $(basename "$deb"), $(wc -l <"$work/files") entries checked"
