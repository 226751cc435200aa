"""Reads the 8-bit RGB/RGBA PNGs the browser's screenshots are, for pixel checks."""

import struct
import zlib


def decode(data):
    """(width, height, rows) with rows a list of bytes, 4 bytes (RGBA) a pixel."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise ValueError(f"unsupported PNG: depth={depth} color={color} interlace={interlace}")
    channels = 4 if color == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        prev = line
        if channels == 3:
            out = bytearray()
            for i in range(0, stride, 3):
                out += line[i:i + 3] + b"\xff"
            rows.append(bytes(out))
        else:
            rows.append(bytes(line))
    return width, height, rows


def region_stats(image, left, top, right, bottom, step=4):
    """Distinct colours (5 bits a channel) and the mean RGB over a sampled region."""
    width, height, rows = image
    left, top = max(0, int(left)), max(0, int(top))
    right, bottom = min(width, int(right)), min(height, int(bottom))
    colours, total, n = set(), [0, 0, 0], 0
    for y in range(top, bottom, step):
        row = rows[y]
        for x in range(left, right, step):
            r, g, b = row[4 * x], row[4 * x + 1], row[4 * x + 2]
            colours.add((r >> 3, g >> 3, b >> 3))
            total[0] += r
            total[1] += g
            total[2] += b
            n += 1
    mean = tuple(t / n for t in total) if n else (0, 0, 0)
    return len(colours), mean
