# Draws the certificate list's note marks (16x12 each): a yellow tag for
# note 1, a pink one for note 2, both side by side. Our own plain
# pictures. Run here: python3 make_j040_pictures.py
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

YELLOW, PINK, EDGE, WHITE = (255, 230, 60), (255, 140, 180), (90, 90, 90), (255, 255, 255)

def tag(x, y, x0, colour):
    if x < x0 or x > x0 + 6 or y < 1 or y > 10: return None
    if x in (x0, x0 + 6) or y in (1, 10): return EDGE
    return colour

def marks(tags):
    def px(x, y):
        for x0, c in tags:
            p = tag(x, y, x0, c)
            if p: return p
        return WHITE
    return px

bmp('fusen1.bmp', 16, 12, marks([(1, YELLOW)]))
bmp('fusen2.bmp', 16, 12, marks([(8, PINK)]))
bmp('fusen12.bmp', 16, 12, marks([(1, YELLOW), (8, PINK)]))
