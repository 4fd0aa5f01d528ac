#!/usr/bin/python3
"""Three small WebDAV servers on loopback for the tests of where the sync
credentials go: the one the user gives, and two others that a reply of the
first may lead to.

    elsewhere_server.py FOLDER

  given  plain HTTP on 127.0.0.1, the address typed at set-up;
  plain  plain HTTP on 127.0.0.2, another loopback address;
  tls    HTTPS under the name "localhost" (a test authority, FOLDER/ca.pem).

Prints "ready GIVEN PLAIN TLS" (the three roots, ending in "/") once they
listen. Every request is appended to FOLDER/requests as a line
"NAME METHOD PATH AUTHORIZATION", the last word "yes" when an Authorization
header came, else "no". Credentials are never asked for: a server that asks
would only hide whether the client sends them unasked. Stops when its
standard input closes.

Paths, on every server (PLAIN and TLS stand for those servers' roots):
  /to-plain/REST, /to-tls/REST   307 to REST on that server
  /home-on-plain/, /home-on-tls/ a collection whose calendar-home-set is /cal/ there
  /principal-on-tls/             a collection whose principal is /principal/ on TLS
  /principal/                    a principal whose home is /cal/ on the same server
  /list-on-plain/                a calendar that names itself PLAIN/cal/tasks/
  /cal/                          a home with one task list, /cal/tasks/ ("Tasks"),
                                 and one that names itself on PLAIN
  /cal/tasks/                    the task list: empty, sync token "token-1"
  /stall                         accepts the request and never answers
"""

import http.server
import os
import ssl
import sys
import threading
import time
from xml.sax.saxutils import escape

from caldav_server import make_certificates

FOLDER = sys.argv[1]
ROOTS = {}
LOG_LOCK = threading.Lock()


def response(href, props):
    return ("<D:response><D:href>%s</D:href><D:propstat><D:prop>%s</D:prop>"
            "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
            % (escape(href), props))


def multistatus(*responses, token=""):
    sync = "<D:sync-token>%s</D:sync-token>" % token if token else ""
    return ('<?xml version="1.0" encoding="utf-8"?><D:multistatus xmlns:D="DAV:" '
            'xmlns:C="urn:ietf:params:xml:ns:caldav" xmlns:CS="http://calendarserver.org/ns/">'
            + "".join(responses) + sync + "</D:multistatus>").encode()


COLLECTION = "<D:resourcetype><D:collection/></D:resourcetype>"
CALENDAR = ("<D:resourcetype><D:collection/><C:calendar/></D:resourcetype>"
            '<C:supported-calendar-component-set><C:comp name="VTODO"/>'
            "</C:supported-calendar-component-set>")


def task_list(href):
    return response(href, CALENDAR + "<D:displayname>Tasks</D:displayname>"
                    "<D:sync-token>token-1</D:sync-token><CS:getctag>ctag-1</CS:getctag>")


def home_set(href):
    return "<C:calendar-home-set><D:href>%s</D:href></C:calendar-home-set>" % escape(href)


def properties(path):
    """The multistatus that a PROPFIND of path answers, or None (404)."""
    if path in ("/home-on-plain/", "/home-on-tls/"):
        other = ROOTS["plain" if "plain" in path else "tls"]
        return multistatus(response(path, COLLECTION + home_set(other + "cal/")))
    if path == "/principal-on-tls/":
        return multistatus(response(path, COLLECTION + "<D:current-user-principal><D:href>%s"
                                    "</D:href></D:current-user-principal>"
                                    % escape(ROOTS["tls"] + "principal/")))
    if path == "/principal/":
        return multistatus(response(path, COLLECTION + home_set("/cal/")))
    if path == "/list-on-plain/":
        return multistatus(task_list(ROOTS["plain"] + "cal/tasks/"))
    if path == "/cal/":
        return multistatus(response(path, COLLECTION), task_list("/cal/tasks/"),
                           task_list(ROOTS["plain"] + "cal/stray/"))
    if path == "/cal/tasks/":
        return multistatus(task_list(path))
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def handle_any(self):
        with LOG_LOCK, open(os.path.join(FOLDER, "requests"), "a") as log:
            log.write("%s %s %s %s\n" % (self.server.name, self.command, self.path,
                                         "yes" if "Authorization" in self.headers else "no"))
        length = int(self.headers.get("Content-Length") or 0)
        self.rfile.read(length)
        for name in ("plain", "tls"):
            prefix = "/to-%s/" % name
            if self.path.startswith(prefix):
                self.send_response(307)
                self.send_header("Location", ROOTS[name] + self.path[len(prefix):])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        if self.path == "/stall":
            time.sleep(120)
            return
        if self.command == "PROPFIND":
            body = properties(self.path)
        elif self.command == "REPORT" and self.path == "/cal/tasks/":
            body = multistatus(token="token-1")
        elif self.command == "PUT":
            self.send_response(201)
            self.send_header("ETag", '"1"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        else:
            body = None
        self.send_response(207 if body is not None else 404)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body or b"")))
        self.end_headers()
        self.wfile.write(body or b"")

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = handle_any


class Server(http.server.ThreadingHTTPServer):
    """One of the three; with a TLS context, each connection is wrapped as it
    is accepted (the handshake then happens in the connection's own thread)."""
    daemon_threads = True

    def __init__(self, name, address, context=None):
        super().__init__((address, 0), Handler)
        self.name = name
        self.context = context

    def get_request(self):
        connection, client = super().get_request()
        if self.context is not None:
            connection = self.context.wrap_socket(connection, server_side=True,
                                                  do_handshake_on_connect=False)
        return connection, client

    def handle_error(self, request, client_address):
        # Handshakes refused by clients that do not know the test authority
        # are part of the tests.
        pass


def main():
    make_certificates(FOLDER)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(FOLDER, "server.pem"), os.path.join(FOLDER, "server.key"))
    servers = [Server("given", "127.0.0.1"), Server("plain", "127.0.0.2"),
               Server("tls", "127.0.0.1", context)]
    ROOTS["given"] = "http://127.0.0.1:%d/" % servers[0].server_address[1]
    ROOTS["plain"] = "http://127.0.0.2:%d/" % servers[1].server_address[1]
    ROOTS["tls"] = "https://localhost:%d/" % servers[2].server_address[1]
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print("ready %s %s %s" % (ROOTS["given"], ROOTS["plain"], ROOTS["tls"]), flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
