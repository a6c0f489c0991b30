#!/usr/bin/env python3
"""Writes the cash denomination table's report form R050.

Our own design, A4 landscape: 15 lines a page, each line two rows: the
pieces of every denomination in use above, their amounts below. The page
builder packs the denominations in use from column 05 (pieces) and 15
(amounts) on, so every column exists here. Run from this folder; the
output is committed:  python3 gen_r050.py
"""

from gen_d070 import Form, G, M


def r050():
    f = Form('Cash denomination table, 15 lines a page (report R050).', 'A4 landscape')
    f.out[1] = f.out[1].replace('gen_d070.py', 'gen_r050.py')
    x0, y0, head_h, line_h = 8, 32, 10, 10.4
    fixed = [28, 15, 40, 20]
    kind_w = (297 - 2 * x0 - sum(fixed)) / 10
    xs = [x0]
    for w in fixed + [kind_w] * 10:
        xs.append(xs[-1] + w)
    bottom = y0 + head_h + 15 * line_h
    f.part('Head')
    f.text('Title', x0, 8, 281, 9, 14, M, 'center', True, '賞 与 金 種 表')
    f.text('SumYM', x0, 17, 281, 6, 10, M, 'center')
    f.text('CompanyName', x0, 23, 110, 5, 9)
    f.text('Conditions', 120, 23, 60, 5, 8)
    f.text('ProvisionDay', 185, 23, 60, 5, 8)
    f.text('Date', 235, 17, 54, 5, 8, align='right')
    f.text('Page', 245, 23, 44, 5, 9, align='right')
    f.text('Conditions2', x0, 27.5, 160, 4.5, 8)
    f.text('BumonName', xs[0], y0, fixed[0], head_h, 8, align='center')
    f.text('H02', xs[1], y0, fixed[1], head_h, 8, align='center', value='社員コード')
    f.text('H03', xs[2], y0, fixed[2], head_h, 8, align='center', value='氏　　名')
    f.text('H04', xs[3], y0, fixed[3], head_h, 8, align='center', value='支払金額')
    for c in range(10):
        f.text('T01%02d' % (c + 1), xs[4 + c], y0, kind_w, head_h / 2, 7, align='center')
        f.text('T01%02d' % (c + 11), xs[4 + c], y0 + head_h / 2, kind_w, head_h / 2, 7, align='center')
    f.end()
    f.part('Frame')
    f.box('Table', x0, y0, xs[-1] - x0, bottom - y0, 0.3)
    f.line('HeadRule', x0, y0 + head_h, xs[-1], y0 + head_h, 0.3)
    for i, x in enumerate(xs[1:-1]):
        f.line('Col%02d' % (i + 1), x, y0, x, bottom, 0.1)
    for r in range(1, 15):
        y = y0 + head_h + r * line_h
        f.line('Row%02d' % r, x0, y, xs[-1], y, 0.1)
    for r in range(15):
        y = y0 + head_h + r * line_h + line_h / 2
        f.line('Half%02d' % (r + 1), xs[4], y, xs[-1], y, 0.05)
    f.end()
    f.part('Data')
    for r in range(15):
        y = y0 + head_h + r * line_h
        n = r + 1
        f.text('D%02d01' % n, xs[0] + 0.8, y, fixed[0] - 1.6, line_h, 7)
        f.text('D%02d02' % n, xs[1] + 0.5, y, fixed[1] - 1, line_h, 7, align='center')
        f.text('D%02d03' % n, xs[2] + 0.8, y, fixed[2] - 1.6, line_h, 7)
        f.text('D%02d04' % n, xs[3] + 0.5, y, fixed[3] - 1.5, line_h, 7, align='right')
        for c in range(10):
            f.text('D%02d%02d' % (n, c + 5), xs[4 + c] + 0.5, y, kind_w - 1.2, line_h / 2, 6.5, align='right')
            f.text('D%02d%02d' % (n, c + 15), xs[4 + c] + 0.5, y + line_h / 2, kind_w - 1.2, line_h / 2, 6.5,
                   align='right')
    f.end()
    f.write('R050.crf')


if __name__ == '__main__':
    r050()
