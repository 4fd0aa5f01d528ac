#!/usr/bin/env bash
# The update check of the real program: its first tick 5 s after the start
# goes through the proxy named in https_proxy to the configured host; a proxy
# that never answers holds the transfer, and SIGTERM still ends the program at
# once, the transfer abandoned, nothing journalled for it, "Fin normale" last.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

# A proxy on this machine that records what it is asked and never answers.
PROXY_LOG="$WORK/proxy.log"
python3 -u -c '
import socket, sys
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)
held = []
while True:
    connection, _ = listener.accept()
    held.append(connection)
    request = connection.recv(4096).decode("latin-1")
    print(request.splitlines()[0] if request else "", flush=True)
' >"$PROXY_LOG" 2>/dev/null &
PROXY_PID=$!
trap 'kill "$PROXY_PID" 2>/dev/null || true; cleanup' EXIT
eventually file_filled "$PROXY_LOG" || fail "the proxy did not start"
export https_proxy="http://127.0.0.1:$(head -n 1 "$PROXY_LOG")" no_proxy= NO_PROXY=

start_notavo
proxy_asked() { grep -q '^CONNECT ' "$PROXY_LOG"; }
wait_until 30 proxy_asked
grep -q '^CONNECT notavo.invalid:443 ' "$PROXY_LOG" || fail "no check through the proxy: $(cat "$PROXY_LOG")"

started=$(date +%s%N)
code=0
stop_notavo || code=$?
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
[[ $code == 0 ]] || fail "SIGTERM exit code $code"
# The stalled transfer would take 10 s to give up by itself.
(( elapsed_ms < 5000 )) || fail "the end waited ${elapsed_ms} ms for the network"
grep -qF "Mise à jour" "$JOURNAL" && fail "the abandoned check journalled a result"
[[ "$(tail -n 1 "$JOURNAL")" == *"  Fin normale"$'\r' ]] || fail "last line is not Fin normale"
echo "e2e update: 1 passed, 0 failed"
