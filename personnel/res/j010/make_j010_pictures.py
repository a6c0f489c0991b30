# Draws the personnel record screen's pictures: the list's row-height strips
# (five 23x18 and 26x22 cells), the grey head-and-shoulders placeholder of the
# photo (100x125), the tag dialog's eight tag images (34x15 each: none,
# tag 1, tag 2, both; then the same picked, on yellow; black is their mask)
# and the window icon (a card with a person). Our own plain
# pictures. Run here: python3 make_j010_pictures.py
import struct

def bmp(path, w, h, px):
    stride = (w * 3 + 3) // 4 * 4
    data = b''
    for y in range(h - 1, -1, -1):
        row = b''.join(struct.pack('BBB', *px(x, y)[::-1]) for x in range(w))
        data += row + b'\0' * (stride - w * 3)
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(path, 'wb').write(head + info + data)

def strip(path, cw, h):
    bmp(path, cw * 5, h, lambda x, y: (255, 255, 255))

def placeholder(x, y):
    bg = (236, 236, 236); fg = (168, 168, 168)
    hx, hy, hr = 50, 46, 20
    if (x - hx) ** 2 + (y - hy) ** 2 <= hr * hr: return fg
    # shoulders: the upper half of an ellipse below the head
    sx, sy, rx, ry = 50, 125, 44, 48
    if y >= 74 and ((x - sx) / rx) ** 2 + ((y - sy) / ry) ** 2 <= 1: return fg
    return bg

def icon(path):
    imgs = []
    for n in (32, 16):
        k = n / 32.0
        px = [[None] * n for _ in range(n)]
        for y in range(n):
            for x in range(n):
                X, Y = x / k, y / k
                if 3 <= X < 29 and 6 <= Y < 26:
                    px[y][x] = (60, 60, 60) if X < 4 or X >= 28 or Y < 7 or Y >= 25 else (255, 255, 255)
                    if (X - 11) ** 2 + (Y - 13) ** 2 <= 9: px[y][x] = (30, 80, 160)
                    if 6 <= X < 16 and 17 <= Y < 23 and ((X - 11) / 5) ** 2 + ((Y - 23) / 6) ** 2 <= 1:
                        px[y][x] = (30, 80, 160)
                    if 18 <= X < 26 and Y in (11, 15, 19) or (18 <= X < 26 and int(Y) in (11, 15, 19)):
                        px[y][x] = (128, 128, 128)
        xor = b''
        for y in range(n - 1, -1, -1):
            for x in range(n):
                c = px[y][x]
                xor += struct.pack('BBBB', c[2], c[1], c[0], 255) if c else b'\0\0\0\0'
        mstride = (n + 31) // 32 * 4
        mask = b''
        for y in range(n - 1, -1, -1):
            bits = 0; row = b''
            for x in range(n):
                bits = (bits << 1) | (0 if px[y][x] else 1)
                if x % 8 == 7: row += bytes([bits]); bits = 0
            mask += row + b'\0' * (mstride - len(row))
        hdr = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        imgs.append((n, hdr + xor + mask))
    out = struct.pack('<HHH', 0, 1, len(imgs))
    off = 6 + 16 * len(imgs)
    for n, d in imgs:
        out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(d), off); off += len(d)
    open(path, 'wb').write(out + b''.join(d for _, d in imgs))

def tags(x, y):
    i, x = x // 34, x % 34
    state, picked = i % 4, i >= 4
    bg = (255, 240, 120) if picked else (0, 0, 0)
    for k in range(2):
        on = (state == 1 and k == 0) or (state == 2 and k == 1) or state == 3
        x0 = 4 + k * 13
        if 2 <= y <= 12:
            shift = 3 - (y - 2) * 3 // 10
            dx = x - x0 - shift
            if 0 <= dx <= 8:
                edge = y in (2, 12) or dx in (0, 8)
                if edge:
                    return (176, 176, 176) if not on else ((0, 0, 96) if k == 0 else (96, 0, 0))
                if on:
                    return (0, 0, 255) if k == 0 else (255, 0, 0)
    return bg

bmp('tags.bmp', 272, 15, tags)
strip('rows12.bmp', 23, 18)
strip('rows16.bmp', 26, 22)
bmp('nophoto.bmp', 100, 125, placeholder)
icon('j010.ico')
