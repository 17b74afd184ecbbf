#!/usr/bin/env python3
"""Moves the pointer of a wlroots compositor as a pointer device would.

A headless compositor has no input devices, so its seat has no pointer and
its clients (XWayland among them) never hear of one. This client makes a
virtual pointer (the compositor's zwlr_virtual_pointer_manager_v1), which
gives the seat its pointer, and sends relative moves through it:

    virtual_pointer.py MOVES DX DY PAUSE_SECONDS

It speaks the Wayland wire format itself (a few requests over the
compositor's socket), so it needs nothing but Python. The compositor is the
one of $WAYLAND_DISPLAY in $XDG_RUNTIME_DIR.
"""
import os
import socket
import struct
import sys
import time

DISPLAY_ID = 1


class Connection:
    def __init__(self):
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, object_id, opcode, payload=b""):
        size = 8 + len(payload)
        self.sock.sendall(struct.pack("<II", object_id, (size << 16) | opcode) + payload)

    def events(self):
        """Yields (object id, opcode, payload) for each event as it comes."""
        while True:
            while len(self.buffer) >= 8:
                object_id, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) < size:
                    break
                payload = self.buffer[8:size]
                self.buffer = self.buffer[size:]
                yield object_id, word & 0xFFFF, payload
            chunk = self.sock.recv(65536)
            if not chunk:
                raise SystemExit("the compositor closed the connection")
            self.buffer += chunk

    def roundtrip(self, on_event=None):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(DISPLAY_ID, 0, struct.pack("<I", callback))  # wl_display.sync
        for object_id, opcode, payload in self.events():
            if object_id == callback and opcode == 0:
                return
            if object_id == DISPLAY_ID and opcode == 0:  # wl_display.error
                raise SystemExit("protocol error: " + read_string(payload, 8)[0])
            if on_event:
                on_event(object_id, opcode, payload)


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def read_string(payload, offset):
    (length,) = struct.unpack_from("<I", payload, offset)
    text = payload[offset + 4 : offset + 4 + length - 1].decode()
    return text, offset + 4 + length + (-length % 4)


def fixed(value):
    return int(round(value * 256))


def main():
    moves, dx, dy, pause = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
    wayland = Connection()
    registry = wayland.new_id()
    wayland.send(DISPLAY_ID, 1, struct.pack("<I", registry))  # wl_display.get_registry
    globals_seen = {}

    def note_global(object_id, opcode, payload):
        if object_id == registry and opcode == 0:
            (name,) = struct.unpack_from("<I", payload)
            interface, offset = read_string(payload, 4)
            (version,) = struct.unpack_from("<I", payload, offset)
            globals_seen.setdefault(interface, (name, version))

    wayland.roundtrip(note_global)
    for needed in ("wl_seat", "zwlr_virtual_pointer_manager_v1"):
        if needed not in globals_seen:
            raise SystemExit("the compositor offers no " + needed)

    def bind(interface, version):
        object_id = wayland.new_id()
        name = globals_seen[interface][0]
        wayland.send(registry, 0, struct.pack("<I", name) + string(interface) + struct.pack("<II", version, object_id))
        return object_id

    seat = bind("wl_seat", 1)
    manager = bind("zwlr_virtual_pointer_manager_v1", 1)
    pointer = wayland.new_id()
    wayland.send(manager, 0, struct.pack("<II", seat, pointer))  # create_virtual_pointer
    wayland.roundtrip()
    # The seat has its pointer now; its clients take a moment to bind it.
    time.sleep(pause)
    for _ in range(moves):
        stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
        wayland.send(pointer, 0, struct.pack("<Iii", stamp, fixed(dx), fixed(dy)))  # motion
        wayland.send(pointer, 4)  # frame
        wayland.roundtrip()
        time.sleep(pause)
    wayland.send(pointer, 8)  # destroy
    wayland.roundtrip()


if __name__ == "__main__":
    main()
