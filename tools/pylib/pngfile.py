"""The generators' one PNG writer: 8-bit RGBA, no filtering, the same bytes for the same pixels."""

import struct
import zlib


def encode(width, height, rows):
    """rows: `height` bytes-like rows of width * 4 RGBA bytes, top row first."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(path, width, height, rows):
    with open(path, "wb") as f:
        f.write(encode(width, height, rows))
