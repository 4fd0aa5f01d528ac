#!/usr/bin/python3
"""A CalDAV server for the sync tests: Radicale on a free loopback port in a
folder of its own, with a throwaway user and task lists made beforehand.

    caldav_server.py FOLDER [--tls] [--list NAME:COMPONENTS]...

COMPONENTS is a comma-separated list (VTODO,VEVENT). Without --list: "Tasks" (VTODO),
"Groceries" (VTODO,VEVENT) and "Meetings" (VEVENT). With --tls the server
speaks HTTPS under the name "localhost" with a certificate from FOLDER/ca.pem,
a test authority made for this run.

Prints "ready URL USER PASSWORD" once the server answers (URL is the server's
root, ending in "/"), or "failed REASON"; each list lives at URL USER/SLUG/
(the slug is the lower-case name). A line "stop" on standard input stops the
server, as if the machine were offline ("stopped"); "start" starts it again on
the same port with the same data ("started"). Stops the server when its
standard input closes.
"""

import base64
import http.client
import os
import re
import secrets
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
    folder, tls, lists = None, False, []
    iterator = iter(arguments)
    for argument in iterator:
        if argument == "--tls":
            tls = True
        elif argument == "--list":
            name, _, components = next(iterator).partition(":")
            lists.append((name, components))
        else:
            folder = argument
    if not lists:
        lists = [("Tasks", "VTODO"), ("Groceries", "VTODO,VEVENT"), ("Meetings", "VEVENT")]
    return folder, tls, lists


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


def stop_radicale(server):
    server.terminate()
    try:
        server.wait(10)
    except subprocess.TimeoutExpired:
        server.kill()


def main():
    folder, tls, lists = parse_arguments(sys.argv[1:])
    user, password = "tester", secrets.token_urlsafe(12)
    try:
        if tls:
            make_certificates(folder)
        config = write_config(folder, tls, user, password)
        server, port = start_radicale(folder, config)
        # Started again, it listens on the same port.
        with open(config) as text:
            settings = text.read()
        with open(config, "w") as text:
            text.write(settings.replace("127.0.0.1:0", "127.0.0.1:%d" % port))
        if tls:
            context = ssl.create_default_context(cafile=os.path.join(folder, "ca.pem"))
            connection = http.client.HTTPSConnection("localhost", port, context=context, timeout=30)
        else:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        for name, components in lists:
            mkcalendar(connection, user, password, name, components)
    except Exception as error:
        print("failed %s" % error, flush=True)
        return 1
    base = "https://localhost:%d/" % port if tls else "http://127.0.0.1:%d/" % port
    print("ready %s %s %s" % (base, user, password), flush=True)
    for line in sys.stdin:
        if line.strip() == "stop" and server is not None:
            stop_radicale(server)
            server = None
            print("stopped", flush=True)
        elif line.strip() == "start" and server is None:
            server, _ = start_radicale(folder, config)
            print("started", flush=True)
    if server is not None:
        stop_radicale(server)
    return 0


if __name__ == "__main__":
    sys.exit(main())
