#!/usr/bin/env python3
"""Writes the calculation-condition tables' report form T100.

Our own design, A4 portrait: one table a page, its number, name and kind
above, its rows (at most 99) in two blocks side by side, rows 1 to 50 on
the left and 51 to 99 on the right. Run from this folder; the output is
committed:  python3 gen_t100.py
"""

from gen_d070 import Form, G, M


def t100():
    f = Form('Calculation-condition table, one table a page (report T100).', 'A4 portrait')
    f.out[1] = f.out[1].replace('gen_d070.py', 'gen_t100.py')
    x0, y0, head_h, line_h, rows = 10, 38, 6, 4.9, 50
    widths = [8, 29, 29, 26]
    gap = 6
    block = sum(widths)
    f.part('Head')
    f.text('Title', x0, 8, 2 * block + gap, 9, 14, M, 'center', True, '計算条件テーブル')
    f.text('CompanyName', x0, 20, 110, 5, 9)
    f.text('Date', 2 * block + gap + x0 - 60, 20, 60, 5, 8, align='right')
    f.text('Page', 2 * block + gap + x0 - 40, 26, 40, 5, 9, align='right')
    f.text('HTableNo', x0, 30, 20, 5, 9, value='テーブルID')
    f.text('TableNo', x0 + 20, 30, 12, 5, 9)
    f.text('HTableName', x0 + 36, 30, 20, 5, 9, value='テーブル名')
    f.text('TableName', x0 + 56, 30, 80, 5, 9)
    f.text('HTableKind', x0 + 140, 30, 10, 5, 9, value='種別')
    f.text('TableKind', x0 + 150, 30, 30, 5, 9)
    heads = ['No.', '開始値(以上)', '終了値(未満)', '金額']
    for b in range(2):
        bx = x0 + b * (block + gap)
        xs = [bx]
        for w in widths:
            xs.append(xs[-1] + w)
        for i, h in enumerate(heads):
            f.text('H%d%d' % (b + 1, i + 1), xs[i], y0, widths[i], head_h, 7, align='center', value=h)
    f.end()
    f.part('Frame')
    for b in range(2):
        bx = x0 + b * (block + gap)
        p = 'B%d' % (b + 1)
        n = rows if b == 0 else rows - 1
        bottom = y0 + head_h + n * line_h
        f.box(p + 'Table', bx, y0, block, bottom - y0, 0.3)
        f.line(p + 'HeadRule', bx, y0 + head_h, bx + block, y0 + head_h, 0.3)
        x = bx
        for i, w in enumerate(widths[:-1]):
            x += w
            f.line('%sCol%02d' % (p, i + 1), x, y0, x, bottom, 0.1)
        for r in range(1, n):
            y = y0 + head_h + r * line_h
            f.line('%sRow%02d' % (p, r), bx, y, bx + block, y, 0.1)
    f.end()
    f.part('Data')
    for n in range(1, 100):
        b, r = (0, n - 1) if n <= rows else (1, n - 1 - rows)
        bx = x0 + b * (block + gap)
        y = y0 + head_h + r * line_h
        xs = [bx]
        for w in widths:
            xs.append(xs[-1] + w)
        f.text('D%02d01' % n, xs[0] + 0.5, y, widths[0] - 1, line_h, 7, align='right')
        for c in range(1, 4):
            f.text('D%02d%02d' % (n, c + 1), xs[c] + 0.5, y, widths[c] - 1.5, line_h, 7, align='right')
    f.end()
    f.write('T100.crf')


if __name__ == '__main__':
    t100()
