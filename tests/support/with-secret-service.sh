#!/usr/bin/env bash
# Runs a command in a private D-Bus session whose Secret Service is a
# gnome-keyring with an unlocked keyring of its own in a temporary folder:
#     with-secret-service.sh COMMAND [ARGUMENTS...]
# The session, the keyring and the folder end with the command.
set -euo pipefail
if [[ -z "${NOTAVO_SECRET_SESSION:-}" ]]; then
    exec env NOTAVO_SECRET_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export HOME=$folder/home XDG_DATA_HOME=$folder/data XDG_CACHE_HOME=$folder/cache \
    XDG_CONFIG_HOME=$folder/config XDG_RUNTIME_DIR=$folder/run
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The keyring's password comes on standard input; --unlock makes the login
# keyring (the default collection) and unlocks it.
printf 'notavo-test' | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
"$@"
