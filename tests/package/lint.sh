#!/usr/bin/env bash
# The package as the distribution's tools see it: lintian finds no error or
# warning, the menu entry and the metainfo validate, everything lies below
# /usr, one application id names the entry, the icon and the metainfo, and
# the only program shipped is Notavo itself, with its modules.
set -euo pipefail
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
deb=$(echo "$PACKAGE_DIR"/notavo_*.deb)
root="$WORK/root"
dpkg-deb -x "$deb" "$root"

lintian --fail-on error,warning "$deb" || fail "lintian"
desktop="$root/usr/share/applications/$APP_ID.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
metainfo="$root/usr/share/metainfo/$APP_ID.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./') || true
[[ -z "$outside" ]] || fail "installed outside /usr: $outside"

grep -qx "Icon=$APP_ID" "$desktop" || fail "the entry's icon is not $APP_ID"
grep -qF "<id>$APP_ID</id>" "$metainfo" || fail "the metainfo id is not $APP_ID"
grep -qF "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $APP_ID.desktop"
[[ -f "$root/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" ]] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [[ "$(identify -format '%wx%h' "$png")" == "${size}x${size}" ]] || fail "no ${size} px icon"
done

# Exec=notavo is the link on the PATH to the one executable of the package.
grep -qx "Exec=notavo" "$desktop" || fail "the entry does not start notavo"
[[ "$(readlink "$root/usr/bin/notavo")" == ../lib/notavo/Notavo ]] || fail "bin/notavo link"
# The one program is Notavo; the other ELF files are its modules.
elves=$(find "$root" -type f -exec file {} + | grep -F ELF) || true
executables=$(grep -vF 'shared object' <<<"$elves" | cut -d: -f1) || true
[[ "$executables" == "$root/usr/lib/notavo/Notavo" ]] || fail "shipped programs: $executables"
modules=$(grep -F 'shared object' <<<"$elves" | cut -d: -f1 | sort | tr '\n' ' ') || true
expected=""
for module in secret sound transfer; do expected+="$root/usr/lib/notavo/modules/libnotavo_$module.so "; done
[[ "$modules" == "$expected" ]] || fail "shipped modules: $modules"
[[ -f "$root/usr/lib/notavo/data/liste.db" ]] || fail "no initial database"
zcat "$root/usr/share/man/man1/notavo.1.gz" | grep -q '^\.SH ENVIRONMENT' || fail "no manual page"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6multimedia6 libcurl4 libsecret-1-0 libsqlite3-0; do
    [[ "$depends" == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
echo "package lint: 1 passed, 0 failed"
