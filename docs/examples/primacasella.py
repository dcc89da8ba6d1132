#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A three-in-a-row engine for the filetto over the engine link, written from
docs/engine-link.md alone: it always takes the first empty cell.

Run it by hand (python3 primacasella.py) and choose the service
"primacasella" in the filetto, or put it, executable and named
"primacasella", beside the programs or on PATH so that they start it.
"""

import os
import socket
import sys
import tempfile

SERVICE = "primacasella"
MAX_PAYLOAD = 1048576
MAX_HEADER = 64
IDLE_SECONDS = 60  # end after a minute without conversations
PEER_SECONDS = 10  # drop a peer that stays silent in the middle of a frame


def service_folder():
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    if runtime:
        folder = os.path.join(runtime, "dde")
    else:
        folder = os.path.join(tempfile.gettempdir(), "dde-%d" % os.getuid())
    os.makedirs(folder, mode=0o700, exist_ok=True)
    info = os.stat(folder)
    if info.st_uid != os.getuid() or info.st_mode & 0o077:
        sys.exit("%s: the service folder %s must be the user's own, closed to others" % (SERVICE, folder))
    return folder


def read_frame(stream):
    """The next frame as (verb, payload text), or None at the end or on a bad frame."""
    header = stream.readline(MAX_HEADER)
    if not header.endswith(b"\n"):
        return None
    parts = header[:-1].split(b" ")
    if len(parts) != 2 or not parts[1].isdigit() or int(parts[1]) > MAX_PAYLOAD:
        return None
    payload = stream.read(int(parts[1]))
    if len(payload) != int(parts[1]):
        return None
    return parts[0].decode("ascii"), payload.decode("utf-8")


def send(conn, verb, payload=""):
    data = payload.encode("utf-8")
    conn.sendall(("%s %d\n" % (verb, len(data))).encode("ascii") + data)


def answer(position):
    """Cell, value for the side to move (0: not searched), no time."""
    return "%d,0" % (position.index(" ") + 1)


def serve(conn):
    with conn, conn.makefile("rb") as stream:
        first = read_frame(stream)
        if first is None or first[0] != "CONNECT":
            return
        send(conn, "ACK")  # any topic ("alfabeta,9,T") is accepted
        while True:
            frame = read_frame(stream)
            if frame is None:
                return  # the filetto closed: the conversation is over
            verb, payload = frame
            if verb == "REQUEST" and len(payload) == 9 and " " in payload:
                send(conn, "DATA", answer(payload))
            elif verb in ("EXECUTE", "ADVISE", "REQUEST"):
                send(conn, "NACK")  # no commands, no hot links
            else:
                return  # a verb only a server sends: a broken client


def main():
    path = os.path.join(service_folder(), SERVICE + ".dde")
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(path)
        sys.exit("%s: the service is already registered by another program" % SERVICE)
    except OSError:
        pass  # nothing answers there: any file left is stale
    finally:
        probe.close()
    if os.path.lexists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(16)
    server.settimeout(IDLE_SECONDS)
    try:
        while True:
            try:
                conn, _ = server.accept()
            except socket.timeout:
                return
            conn.settimeout(PEER_SECONDS)
            try:
                serve(conn)
            except OSError:
                pass  # a peer that went away before its answer (a broken pipe) or stayed silent
    finally:
        os.unlink(path)


if __name__ == "__main__":
    main()
