#!/usr/bin/env python3
"""A local web server for the update check's tests, with a certificate
authority of its own.

    version_server.py FOLDER

Makes FOLDER/ca.pem (the test authority) and a server certificate for the
name "localhost" signed by it, then listens on 127.0.0.1 with:
  https   HTTPS with that certificate;
  http    the same replies in plain HTTP;
  silent  accepts connections and never answers (no TLS either);
  mute    completes the TLS handshake, then never answers.
Prints "ports https=N http=N silent=N mute=N" once ready, then one line per
event: "request PORTNAME PATH", "header NAME: VALUE" for each request header,
"sent PATH BYTES SECONDS" when a streamed reply ends. Stops when its standard
input closes.

Paths (NAME is a file of FOLDER/files, written by the test):
  /200/NAME             the file with status 200
  /404/NAME             the file with status 404
  /redirect-http/NAME   302 to /200/NAME on the plain-HTTP port
  /redirect-https/NAME  302 to /200/NAME on the HTTPS port
  /cut/NAME             the file, announced 1000 bytes longer, then closed
  /huge                 a valid version file padded to 1 GiB
  /drip                 one byte every 3 seconds, without end
"""

import http.server
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

FOLDER = sys.argv[1]
FILES = os.path.join(FOLDER, "files")
PRINT_LOCK = threading.Lock()
VALID_FILE = b"version=1.1.0\r\npage=https://notavo.invalid/download\r\nproduit=notavo\r\n"
HUGE_SIZE = 1 << 30
DRIP_SECONDS = 3


def say(line):
    with PRINT_LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def openssl(*arguments):
    subprocess.run(["openssl", *arguments], cwd=FOLDER, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates():
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Notavo test authority",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost")
    with open(os.path.join(FOLDER, "server.ext"), "w") as extensions:
        extensions.write("subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n"
                         "extendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def do_GET(self):
        say("request %s %s" % (self.server.name, self.path))
        for name, value in self.headers.items():
            say("header %s: %s" % (name, value))
        parts = self.path.strip("/").split("/")
        if parts[0] in ("200", "404") and len(parts) == 2:
            self.reply(int(parts[0]), self.file(parts[1]))
        elif parts[0] in ("redirect-http", "redirect-https") and len(parts) == 2:
            scheme = parts[0].split("-")[1]
            self.send_response(302)
            self.send_header("Location", "%s://localhost:%d/200/%s"
                             % (scheme, PORTS[scheme], parts[1]))
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif parts[0] == "cut" and len(parts) == 2:
            body = self.file(parts[1])
            self.send_response(200)
            self.send_header("Content-Length", str(len(body) + 1000))
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        elif parts == ["huge"]:
            self.stream(HUGE_SIZE, self.huge_pieces())
        elif parts == ["drip"]:
            self.stream(1000, self.drip_pieces())
        else:
            self.reply(404, b"")

    def file(self, name):
        with open(os.path.join(FILES, os.path.basename(name)), "rb") as source:
            return source.read()

    def reply(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stream(self, length, pieces):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(length))
        self.end_headers()
        self.wfile.flush()
        started = time.monotonic()
        sent = 0
        try:
            for piece in pieces:
                self.wfile.write(piece)
                self.wfile.flush()
                sent += len(piece)
        except OSError:
            pass
        say("sent %s %d %.1f" % (self.path, sent, time.monotonic() - started))
        self.close_connection = True

    @staticmethod
    def huge_pieces():
        yield VALID_FILE
        remaining = HUGE_SIZE - len(VALID_FILE)
        block = b"x" * 65536
        while remaining > 0:
            yield block[:remaining]
            remaining -= len(block)

    @staticmethod
    def drip_pieces():
        while True:
            yield b"x"
            time.sleep(DRIP_SECONDS)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, name, context=None):
        super().__init__(("127.0.0.1", 0), Handler)
        self.name = name
        if context is not None:
            # The handshake happens in the connection's own thread, on its first read.
            self.socket = context.wrap_socket(self.socket, server_side=True,
                                              do_handshake_on_connect=False)

    def handle_error(self, request, client_address):
        # Refused handshakes and dropped connections are what the tests make.
        pass


class Mute(threading.Thread):
    """Accepts connections and holds them open without a word; with a TLS
    context, after the handshake."""

    def __init__(self, context=None):
        super().__init__(daemon=True)
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.context = context
        self.held = []

    def run(self):
        while True:
            connection, _ = self.listener.accept()
            if self.context is not None:
                try:
                    connection = self.context.wrap_socket(connection, server_side=True)
                except OSError:
                    pass
            self.held.append(connection)


def main():
    os.makedirs(FILES, exist_ok=True)
    make_certificates()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(FOLDER, "server.pem"), os.path.join(FOLDER, "server.key"))

    https = Server("https", context)
    http_plain = Server("http")
    silent = Mute()
    mute = Mute(context)
    PORTS["https"] = https.server_address[1]
    PORTS["http"] = http_plain.server_address[1]
    for server in (https, http_plain):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    silent.start()
    mute.start()
    say("ports https=%d http=%d silent=%d mute=%d" % (
        PORTS["https"], PORTS["http"], silent.listener.getsockname()[1],
        mute.listener.getsockname()[1]))
    sys.stdin.read()


PORTS = {}

if __name__ == "__main__":
    main()
