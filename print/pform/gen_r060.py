#!/usr/bin/env python3
"""Writes the bonus simulation's report form R060.

Our own design, A4 portrait: 23 employees a page, each on two rows (code,
name, base amount, simulated amount and multiplier reached above; pay
form, department, basic pay and master bonus below), the totals on the
fields of line 23. Run from this folder; the output is committed:
python3 gen_r060.py
"""

from gen_d070 import Form, G, M


def r060():
    f = Form('Bonus simulation, 23 employees a page (report R060).', 'A4 portrait')
    f.out[1] = f.out[1].replace('gen_d070.py', 'gen_r060.py')
    x0, y0, head_h, line_h = 12, 36, 10, 10.4
    widths = [20, 58, 34, 38, 36]
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    bottom = y0 + head_h + 23 * line_h
    half = head_h / 2
    f.part('Head')
    f.text('Title', x0, 8, xs[-1] - x0, 9, 14, M, 'center', True, '賞与シミュレーション')
    f.text('CompanyName', x0, 20, 100, 5, 9)
    f.text('Date', xs[-1] - 60, 20, 60, 5, 8, align='right')
    f.text('GroupName', x0, 27, 80, 5, 8)
    f.text('BumonName', x0 + 82, 27, 60, 5, 8)
    f.text('Page', xs[-1] - 40, 27, 40, 5, 9, align='right')
    f.text('H01', xs[0], y0, widths[0], half, 7, align='center', value='社員コード')
    f.text('H11', xs[0], y0 + half, widths[0], half, 7, align='center', value='基本給区分')
    f.text('H02', xs[1], y0, widths[1], half, 7, align='center', value='氏　　名')
    f.text('H12', xs[1], y0 + half, widths[1], half, 7, align='center', value='所　　属')
    f.text('H03', xs[2], y0, widths[2], half, 7, align='center', value='基本額')
    f.text('BasePay', xs[2], y0 + half, widths[2], half, 7, align='center')
    f.text('H04', xs[3], y0, widths[3], half, 7, align='center', value='シミュレーション賞与額')
    f.text('H14', xs[3], y0 + half, widths[3], half, 7, align='center', value='マスター賞与額')
    f.text('H05', xs[4], y0, widths[4], half, 7, align='center', value='支給倍率')
    f.end()
    f.part('Frame')
    f.box('Table', x0, y0, xs[-1] - x0, bottom - y0, 0.3)
    f.line('HeadRule', x0, y0 + head_h, xs[-1], y0 + head_h, 0.3)
    f.line('HeadHalf', x0, y0 + half, xs[-1], y0 + half, 0.05)
    for i, x in enumerate(xs[1:-1]):
        f.line('Col%02d' % (i + 1), x, y0, x, bottom, 0.1)
    for r in range(1, 23):
        y = y0 + head_h + r * line_h
        f.line('Row%02d' % r, x0, y, xs[-1], y, 0.1)
    for r in range(23):
        y = y0 + head_h + r * line_h + line_h / 2
        f.line('Half%02d' % (r + 1), x0, y, xs[-1], y, 0.05)
    f.end()
    f.part('Data')
    for r in range(23):
        y = y0 + head_h + r * line_h
        n = r + 1
        top, low = y, y + line_h / 2
        h = line_h / 2
        f.text('D%02d01' % n, xs[0] + 0.5, top, widths[0] - 1, h, 7, align='center')
        f.text('D%02d03' % n, xs[0] + 0.5, low, widths[0] - 1, h, 7, align='center')
        f.text('D%02d02' % n, xs[1] + 0.8, top, widths[1] - 1.6, h, 7)
        f.text('D%02d04' % n, xs[1] + 0.8, low, widths[1] - 1.6, h, 7)
        f.text('D%02d05' % n, xs[2] + 0.5, top, widths[2] - 1.5, h, 7, align='right')
        f.text('D%02d08' % n, xs[2] + 0.5, low, widths[2] - 1.5, h, 7, align='right')
        f.text('D%02d06' % n, xs[3] + 0.5, top, widths[3] - 1.5, h, 7, align='right')
        f.text('D%02d09' % n, xs[3] + 0.5, low, widths[3] - 1.5, h, 7, align='right')
        f.text('D%02d07' % n, xs[4] + 0.5, top, widths[4] - 1.5, h, 7, align='right')
    f.end()
    f.write('R060.crf')


if __name__ == '__main__':
    r060()
