#!/usr/bin/env python3
"""The eight pictures of the distribution's choice buttons (24-bit BMP):
each a face with a border, a caption and, on the large buttons, a line
of explanation; the pressed picture darker, its texts two pixels lower.
Texts are drawn with pango-view (IPA fonts). Run from this folder."""
import struct
import subprocess
import tempfile
import zlib

def read_png(path):
    data = open(path, 'rb').read()
    pos, idat, w, h = 8, b'', 0, 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour == 6, 'RGBA 8-bit expected'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw, rows, stride, prev = zlib.decompress(idat), [], w * 4, bytearray(w * 4)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows

def text(font, words, colour):
    with tempfile.NamedTemporaryFile(suffix='.png') as f:
        subprocess.run(['pango-view', '--font=' + font, '--text=' + words, '--output=' + f.name,
                        '--background=transparent', '--foreground=' + colour, '--margin=0', '-q'], check=True)
        return read_png(f.name)

def rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))

def picture(path, w, h, face, border, lines):
    px = [[rgb(face)] * w for _ in range(h)]
    b = rgb(border)
    for x in range(w):
        for y in (0, 1, h - 2, h - 1): px[y][x] = b
    for y in range(h):
        for x in (0, 1, w - 2, w - 1): px[y][x] = b
    for font, words, colour, left, top in lines:
        tw, th, rows = text(font, words, colour)
        c = rgb(colour)
        for y in range(th):
            for x in range(tw):
                a = rows[y][x * 4 + 3]
                if a and 0 <= top + y < h and 0 <= left + x < w:
                    o = px[top + y][left + x]
                    px[top + y][left + x] = tuple((c[k] * a + o[k] * (255 - a)) // 255 for k in range(3))
    stride = (w * 3 + 3) & ~3
    body = b''.join(bytes(v for p in row for v in reversed(p)) + b'\0' * (stride - w * 3) for row in reversed(px))
    head = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    open(path, 'wb').write(head + info + body)

BIG = [('denshi', '電子配信', '給与・賞与明細と源泉徴収票を社員お一人ずつに配信します'),
       ('junbi', '配信準備・認証メール再送', '配信先の社員を登録し、認証メールを送り直します'),
       ('saiso', '明細の再送・配信取消', '配信した明細を送り直し、または配信を取り消します')]
for name, caption, line in BIG:
    for pressed in (0, 1):
        d = 2 * pressed
        picture('%s%s.bmp' % (name, '_on' if pressed else ''), 405, 96, '#d9e3f2' if pressed else '#f4f7fc',
                '#3d5f99' if pressed else '#7f9cc9',
                [('IPAPGothic Bold 17', caption, '#1f3b6e', 20 + d, 18 + d),
                 ('IPAPGothic 10', line, '#404040', 22 + d, 58 + d)])
for pressed in (0, 1):
    d = 2 * pressed
    picture('hajimete%s.bmp' % ('_on' if pressed else ''), 140, 40, '#f0e0b8' if pressed else '#fff8e8',
            '#9c7a2e' if pressed else '#c9a24f', [('IPAPGothic Bold 11', '初めての方へ', '#6b4e12', 24 + d, 10 + d)])
# The banner of the destination company dialog, drawn with SRCAND over its
# static: a light face so the dialog's own colour shows through its edges.
picture('banner.bmp', 579, 45, '#ffffff', '#7f9cc9',
        [('IPAPGothic Bold 13', '電子配信サービス', '#1f3b6e', 14, 5),
         ('IPAPGothic 9', '会社と社員の登録、配信の状況はサービスの画面で確認できます（クリックで開きます）',
          '#404040', 16, 26)])
