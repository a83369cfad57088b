# Writes the showcase pictures of this folder (RGBA PNGs, no dependencies beyond Python 3):
#     cd content/textures && python3 generate.py
import zlib, struct, math
def png(path, w, h, fn):
    raw = b''
    for y in range(h):
        raw += b'\x00'
        for x in range(w):
            r, g, b, a = fn(x, y)
            raw += bytes([max(0, min(255, int(round(v * 255)))) for v in (r, g, b, a)])
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + \
        chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
def radial(x, y, n):
    dx = (x + 0.5) / n * 2 - 1; dy = (y + 0.5) / n * 2 - 1
    return math.sqrt(dx * dx + dy * dy)
def smooth(e0, e1, v):
    t = max(0.0, min(1.0, (v - e0) / (e1 - e0))); return t * t * (3 - 2 * t)
png('blob_shadow.png', 64, 64, lambda x, y: (0, 0, 0, 1 - smooth(0.35, 1.0, radial(x, y, 64))))
png('glow.png', 64, 64, lambda x, y: (1, 1, 1, (1 - smooth(0.0, 1.0, radial(x, y, 64))) ** 1.5))
def panel(x, y):
    n = 32; r = 8.0
    cx = min(max(x + 0.5, r), n - r); cy = min(max(y + 0.5, r), n - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    a = 1 - smooth(r - 1.0, r, d)
    edge = 1 - smooth(r - 3.0, r - 2.0, d)
    v = 0.75 + 0.25 * edge
    return (v, v, v, a)
png('ui_panel.png', 32, 32, panel)
png('ui_knob.png', 32, 32, lambda x, y: (1, 1, 1, 1 - smooth(0.85, 1.0, radial(x, y, 32))))
def checker(x, y):
    c = ((x // 8) + (y // 8)) % 2
    return (0.95, 0.75, 0.2, 1) if c else (0.15, 0.35, 0.75, 1)
png('checker.png', 64, 64, checker)
def asphalt(x, y):
    h = ((x * 73856093) ^ (y * 19349663)) & 0xff
    v = 0.55 + (h / 255.0 - 0.5) * 0.12
    return (v, v, v * 1.02, 1)
png('asphalt.png', 64, 64, asphalt)
