#!/usr/bin/env python3
# Draws the menus' pictures: one 88 x 88 tile per function of the calendar
# catalogue and of the direct menu's buttons (its caption on the colour of
# its group), the direct menu's group headings (150 x 34) and the calendar's
# 450 x 45 header, as 24-bit BMP files in bmp/, listed in CMenuBitmaps.rc.
# Run by hand after the catalogue changes (needs pango-view and IPA
# fonts); the build only reads what it wrote.
import os, re, struct, subprocess, tempfile, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.join(HERE, '..', 'cmenu', 'CMenuCatalogue.cpp')
DIRECT = os.path.join(HERE, '..', 'dmenu', 'DMenuTables.cpp')
GROUP_COLOURS = [(0x3A, 0x6E, 0xA5), (0x2E, 0x7D, 0x32), (0xB2, 0x6A, 0x00), (0x8E, 0x24, 0xAA), (0x00, 0x79, 0x6B),
                 (0xC6, 0x28, 0x28), (0x45, 0x5A, 0x64), (0x6D, 0x4C, 0x41), (0x15, 0x65, 0xC0), (0x55, 0x8B, 0x2F),
                 (0x5D, 0x40, 0x37)]


def read_png(path):
    data = open(path, 'rb').read()
    pos, idat, w, h, ctype = 8, b'', 0, 0, 2
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype in (2, 6)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    bpp = 3 if ctype == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def caption(text, colour, size, width):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, 'c.png')
        wrap = ['--width=%d' % width, '--wrap=char'] if width else []
        subprocess.run(['pango-view', '-q', '--font=IPAPGothic %d' % size, '--foreground=white',
                        '--background=#%02X%02X%02X' % colour, '--align=center', '--margin=0', '--dpi=96'] + wrap +
                       ['--output=' + out, '--text=' + text], check=True)
        return read_png(out)


def tile(w, h, colour, text, size):
    px = [[colour] * w for _ in range(h)]
    for y in range(h):  # a darker border
        for x in range(w):
            if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
                px[y][x] = tuple(v * 2 // 3 for v in colour)
    # Each line of the caption whole, a smaller size where a line is wider
    # than the tile: breaking by width alone splits words ("デー" / "タ").
    tw, th, rows = caption(text, colour, size, 0)
    for smaller in range(size - 1, 5, -1):
        if tw <= w - 10 and th <= h - 6:
            break
        tw, th, rows = caption(text, colour, smaller, 0)
    if tw > w - 10 or th > h - 6:
        tw, th, rows = caption(text, colour, size, (w - 10) * 72 // 96)
    ox, oy = max(0, (w - tw) // 2), max(0, (h - th) // 2)
    for y in range(min(th, h - oy)):
        for x in range(min(tw, w - ox)):
            px[oy + y][ox + x] = rows[y][x]
    return px


def write_bmp(path, px):
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    body = b''
    for row in reversed(px):
        line = b''.join(bytes((b, g, r)) for r, g, b in row)
        body += line + b'\0' * (stride - len(line))
    head = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    open(path, 'wb').write(head + info + body)


def main():
    src = open(CATALOGUE, encoding='utf-8').read()
    entries = re.findall(r'\{(\d+), "([^"]*)", (\d+), (\d+)\}', src)
    os.makedirs(os.path.join(HERE, 'bmp'), exist_ok=True)
    lines = ['// The calendar menu\'s pictures, written by make_bitmaps.py.', 'LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT',
             '#pragma code_page(932)', '']
    write_bmp(os.path.join(HERE, 'bmp', '12630.bmp'), tile(450, 45, (0x3A, 0x6E, 0xA5), 'カレンダーメニュー', 16))
    lines.append('12630 BITMAP "bmp/12630.bmp"')
    group = -1
    for number, name, _cmd, bitmap in entries:
        if number == '0':
            group += 1
            continue
        text = name.replace('\\r\\n', '\n')
        write_bmp(os.path.join(HERE, 'bmp', bitmap + '.bmp'),
                  tile(88, 88, GROUP_COLOURS[group % len(GROUP_COLOURS)], text, 8))
        lines.append('%s BITMAP "bmp/%s.bmp"' % (bitmap, bitmap))
    # The direct menu: the buttons the calendar has no picture for, and the
    # group headings.
    written = set(re.findall(r'^(\d+) BITMAP', '\n'.join(lines), re.M))
    direct = open(DIRECT, encoding='utf-8').read()
    for group, _place, _cmd, name, picture, _p2, kind in re.findall(
            r'\{(\d), (\d+), (\d+), "([^"]*)", (\d+), (\d+), (\d)\}', direct):
        if kind != '0' or picture in written:
            continue
        write_bmp(os.path.join(HERE, 'bmp', picture + '.bmp'),
                  tile(88, 88, GROUP_COLOURS[(int(group) - 1) % len(GROUP_COLOURS)], name, 8))
        lines.append('%s BITMAP "bmp/%s.bmp"' % (picture, picture))
        written.add(picture)
    headings = re.search(r'groups\[9\] = \{(.*?)\};', direct, re.S).group(1)
    for i, (name, picture) in enumerate(re.findall(r'\{"([^"]*)", (\d+), \d+\}', headings)):
        write_bmp(os.path.join(HERE, 'bmp', picture + '.bmp'), tile(150, 34, GROUP_COLOURS[i % len(GROUP_COLOURS)], name, 10))
        lines.append('%s BITMAP "bmp/%s.bmp"' % (picture, picture))
    lines[0] = '// The menus\' pictures, written by make_bitmaps.py.'
    open(os.path.join(HERE, 'CMenuBitmaps.rc'), 'w', encoding='utf-8').write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
