#!/usr/bin/python3
"""A CalDAV server for the sync tests: Radicale (or, with --xandikos, Xandikos)
on a free loopback port in a folder of its own, with a throwaway user and task
lists made beforehand.

    caldav_server.py FOLDER [--tls | --xandikos] [--list NAME:COMPONENTS]...

COMPONENTS is a comma-separated list (VTODO,VEVENT). Without --list: "Tasks" (VTODO),
"Groceries" (VTODO,VEVENT) and "Meetings" (VEVENT). With --tls the server
speaks HTTPS under the name "localhost" with a certificate from FOLDER/ca.pem,
a test authority made for this run. Xandikos asks no password (the one printed
is sent and ignored), keeps each list in a git repository and may leave out of
a sync report an item made and deleted after the token given; it speaks plain
HTTP only, and takes no component set (its lists take any component).

Prints "ready URL USER PASSWORD" once the server answers (URL is the server's
root, ending in "/"), or "failed REASON"; each list lives at URL USER/SLUG/
(the slug is the lower-case name). A line "stop" on standard input stops the
server, as if the machine were offline ("stopped"); "start" starts it again on
the same port with the same data ("started"); "list NAME:COMPONENTS" makes one
more list ("made", or "failed REASON"). Stops the server when its standard
input closes.
"""

import base64
import http.client
import os
import re
import secrets
import socket
import ssl
import subprocess
import sys
import threading
import time
from xml.sax.saxutils import escape

CALDAV_NS = "urn:ietf:params:xml:ns:caldav"

# Radicale without fsync: the server is thrown away with its folder, and a
# sync to the shared disk for every item it writes or indexes costs more than
# the rest of its work on a list of thousands of tasks.
RUN_WITHOUT_FSYNC = ("import os, runpy, sys\n"
                     "os.fsync = lambda fd: None\n"
                     "sys.argv[0] = 'radicale'\n"
                     "runpy.run_module('radicale', run_name='__main__', alter_sys=True)\n")


def openssl(folder, *arguments):
    subprocess.run(["openssl", *arguments], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder):
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl(folder, "req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Notavo sync test authority",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl(folder, "req", *ec, "-keyout", "server.key", "-out", "server.csr",
            "-subj", "/CN=localhost")
    with open(os.path.join(folder, "server.ext"), "w") as extensions:
        extensions.write("subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n"
                         "extendedKeyUsage=serverAuth\n")
    openssl(folder, "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext")


def parse_arguments(arguments):
    folder, kind, lists = None, "radicale", []
    iterator = iter(arguments)
    for argument in iterator:
        if argument in ("--tls", "--xandikos"):
            kind = argument[2:]
        elif argument == "--list":
            name, _, components = next(iterator).partition(":")
            lists.append((name, components))
        else:
            folder = argument
    if not lists:
        lists = [("Tasks", "VTODO"), ("Groceries", "VTODO,VEVENT"), ("Meetings", "VEVENT")]
    return folder, kind, lists


def write_config(folder, tls, user, password):
    with open(os.path.join(folder, "users"), "w") as users:
        users.write("%s:%s\n" % (user, password))
    lines = ["[server]", "hosts = 127.0.0.1:0"]
    if tls:
        lines += ["ssl = True", "certificate = %s" % os.path.join(folder, "server.pem"),
                  "key = %s" % os.path.join(folder, "server.key")]
    lines += ["[auth]", "type = htpasswd",
              "htpasswd_filename = %s" % os.path.join(folder, "users"),
              "htpasswd_encryption = plain", "delay = 0",
              "[storage]", "filesystem_folder = %s" % os.path.join(folder, "collections"),
              "[logging]", "level = info", "mask_passwords = True"]
    path = os.path.join(folder, "radicale.conf")
    with open(path, "w") as config:
        config.write("\n".join(lines) + "\n")
    return path


def mkcalendar(connection, user, password, name, components):
    body = ('<?xml version="1.0" encoding="utf-8"?>'
            '<C:mkcalendar xmlns:D="DAV:" xmlns:C="%s"><D:set><D:prop>'
            '<D:displayname>%s</D:displayname>' % (CALDAV_NS, escape(name)))
    body += "<C:supported-calendar-component-set>%s</C:supported-calendar-component-set>" % (
        "".join('<C:comp name="%s"/>' % comp for comp in components.split(",")))
    body += "</D:prop></D:set></C:mkcalendar>"
    token = base64.b64encode(("%s:%s" % (user, password)).encode()).decode()
    connection.request("MKCALENDAR", "/%s/%s/" % (user, name.lower()), body.encode(),
                       {"Authorization": "Basic " + token,
                        "Content-Type": "application/xml; charset=utf-8"})
    response = connection.getresponse()
    response.read()
    connection.close()
    if response.status != 201:
        raise RuntimeError("MKCALENDAR %s: %d" % (name, response.status))


def start_radicale(folder, config):
    """Starts Radicale and waits until it listens; the process and its port."""
    log = open(os.path.join(folder, "radicale.log"), "w+")
    server = subprocess.Popen(["/usr/bin/python3", "-c", RUN_WITHOUT_FSYNC, "--config", config],
                              stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and server.poll() is None:
        time.sleep(0.05)
        log.seek(0)
        match = re.search(r"Listening on '\[?127\.0\.0\.1\]?:(\d+)'", log.read())
        if match:
            return server, int(match.group(1))
    raise RuntimeError("radicale did not start: " + open(log.name).read())


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start_xandikos(folder, user, port):
    """Starts Xandikos on port (a free one when None) and waits until it
    listens; the process and its port."""
    for _ in range(5):
        listen = port or free_port()
        log = open(os.path.join(folder, "xandikos.log"), "w+")
        server = subprocess.Popen(["/usr/bin/xandikos", "--directory", os.path.join(folder, "dav"),
                                   "--autocreate", "--current-user-principal", "/%s/" % user,
                                   "--listen-address", "127.0.0.1", "--port", str(listen)],
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and server.poll() is None:
            time.sleep(0.02)
            log.seek(0)
            if "Running on http://127.0.0.1:%d" % listen in log.read():
                return server, listen
        stop_server(server)
        if port:
            break
    raise RuntimeError("xandikos did not start: " + open(log.name).read())


def stop_server(server):
    server.terminate()
    try:
        server.wait(10)
    except subprocess.TimeoutExpired:
        server.kill()


def main():
    folder, kind, lists = parse_arguments(sys.argv[1:])
    user, password = "tester", secrets.token_urlsafe(12)
    try:
        if kind == "xandikos":
            server, port = start_xandikos(folder, user, None)
            start = lambda: start_xandikos(folder, user, port)[0]
        else:
            if kind == "tls":
                make_certificates(folder)
            config = write_config(folder, kind == "tls", user, password)
            server, port = start_radicale(folder, config)
            # Started again, it listens on the same port.
            with open(config) as text:
                settings = text.read()
            with open(config, "w") as text:
                text.write(settings.replace("127.0.0.1:0", "127.0.0.1:%d" % port))
            start = lambda: start_radicale(folder, config)[0]
        if kind == "tls":
            context = ssl.create_default_context(cafile=os.path.join(folder, "ca.pem"))
            connect = lambda: http.client.HTTPSConnection("localhost", port, context=context,
                                                          timeout=30)
        else:
            connect = lambda: http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        for name, components in lists:
            mkcalendar(connect(), user, password, name, components)
    except Exception as error:
        print("failed %s" % error, flush=True)
        return 1
    base = "https://localhost:%d/" % port if kind == "tls" else "http://127.0.0.1:%d/" % port
    print("ready %s %s %s" % (base, user, password), flush=True)
    for line in sys.stdin:
        command, _, argument = line.strip().partition(" ")
        if command == "stop" and server is not None:
            stop_server(server)
            server = None
            print("stopped", flush=True)
        elif command == "start" and server is None:
            server = start()
            print("started", flush=True)
        elif command == "list" and server is not None:
            name, _, components = argument.partition(":")
            try:
                mkcalendar(connect(), user, password, name, components)
                print("made", flush=True)
            except Exception as error:
                print("failed %s" % error, flush=True)
    if server is not None:
        stop_server(server)
    return 0


if __name__ == "__main__":
    sys.exit(main())
