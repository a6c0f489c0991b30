#!/usr/bin/env python3
"""Writes the duty schedule's report forms D040A to D040D.

Our own design, A4 landscape: the daily chart of one date (36 employees a
page), the personal chart of one employee's period (31 days), the
headcount table per quarter hour (12 hours a page) and the work-standard
table (37 employees, 31 days). An hour of the charts is four quarters; the
shapes D<row><hour><shape> are boxes over quarters that a page fills with
pattern 13. Every field name the page builders emit exists here. Run from
this folder; the output is committed:  python3 gen_d040.py
"""

from gen_d070 import Form, grid, head

# Quarters (first, past-last) of the shapes 1 to 10.
SHAPES = [(0, 1), (1, 2), (2, 3), (3, 4), (0, 2), (1, 3), (2, 4), (0, 3), (1, 4), (0, 4)]


def page_head(f, title, sub=False):
    head(f, title)
    if not sub:
        f.out = [l for l in f.out if 'SubTitle' not in l]
    f.text('CompanyName', 10, 23, 120, 6, 9)
    f.text('Date', 200, 23, 50, 6, 9, align='right')
    f.text('Page', 250, 23, 37, 6, 9, align='right')


def hours(f, x0, y0, hw, hh):
    """The 24 hour heads with their quarter rules."""
    for h in range(24):
        f.text('Time%02d' % (h + 1), x0 + h * hw, y0, hw, hh, 5.5, align='center')


def shapes(f, row, x0, y, hw, rh):
    qw = hw / 4
    for h in range(24):
        for s, (a, b) in enumerate(SHAPES, 1):
            f.box('D%03d%02d%02d' % (row, h + 1, s), x0 + h * hw + a * qw, y + 0.5, (b - a) * qw, rh - 1, border=0)


def chart(name, comment, title, rows, lead, tail, rh, sub, total_fmt):
    """Daily and personal charts: lead columns, 24 hours, three time columns."""
    f = Form(comment, 'A4 landscape')
    hw, x0, y0, hh = 8.4, 8, 30, 6
    widths = [w for _, w in lead] + [hw] * 24 + [10, 10, 11]
    f.part('Head')
    page_head(f, title, sub)
    for name_, x, w in tail:
        f.text(name_, x, 23, w, 6, 9)
    x = x0
    for i, (cap, w) in enumerate(lead):
        f.text('H%02d' % (i + 1), x, y0, w, hh, 6, align='center', value=cap)
        x += w
    hours(f, x, y0, hw, hh)
    hx = x
    x += 24 * hw
    for i, cap in enumerate(['開始', '終了', '時間']):
        f.text('H%02d' % (len(lead) + 1 + i), x, y0, widths[len(lead) + 24 + i], hh, 6, align='center', value=cap)
        x += widths[len(lead) + 24 + i]
    f.end()
    for part in ('Frame', 'Frame2'):
        f.part(part)
        grid(f, part, x0, y0, widths, rh, rows, hh)
        if part == 'Frame2' or name == 'D040B':
            ty = y0 + hh + rows * rh
            f.box(part + 'TotalBox', x - 32, ty, 32, 6, border=0.3)
            f.text(part + 'TotalLabel', x - 48, ty, 15, 6, 7, align='right', value='合計')
        f.end()
    f.part('Data')
    for r in range(1, rows + 1):
        y = y0 + hh + (r - 1) * rh
        xl = x0
        for c, (cap, w) in enumerate(lead):
            nm = ('Name%02d' % r, 'Standard%02d' % r)[c] if name == 'D040A' else 'D%02d%02d' % (r, c + 1)
            f.text(nm, xl + 0.4, y, w - 0.8, rh, 5.5)
            xl += w
        shapes(f, r, hx, y, hw, rh)
        xt = hx + 24 * hw
        for k in range(3):
            nm = 'D%02d%02d' % (r, k + (1 if name == 'D040A' else 3))
            f.text(nm, xt + 0.3, y, widths[len(lead) + 24 + k] - 0.6, rh, 5.5, align='right')
            xt += widths[len(lead) + 24 + k]
    f.text('TotalTime', x - 32, y0 + hh + rows * rh, 31, 6, 7, align='right')
    f.end()
    f.write(name + '.crf')


def headcount():
    f = Form('Headcount per quarter hour of the printed period, 12 hours a page (report D040, kind 2).',
             'A4 landscape')
    qw, x0, y0, hh, rh = 4.9, 8, 32, 10, 4.9
    widths = [18] + [qw] * 48 + [18]
    f.part('Head')
    page_head(f, '勤 務 人 数 表', True)
    f.text('GroupName', 10, 17, 60, 6, 8)
    f.text('BumonName', 72, 17, 60, 6, 8)
    f.text('H01', x0, y0, 18, hh, 6, align='center', value='日付')
    for h in range(12):
        f.text('Time%02d' % (h + 1), x0 + 18 + h * 4 * qw, y0, 4 * qw, hh / 2, 6, align='center')
    f.end()
    for part in ('Frame', 'Frame2'):
        f.part(part)
        grid(f, part, x0, y0, widths if part == 'Frame2' else widths[:-1], rh, 31, hh)
        if part == 'Frame2':
            f.text('Frame2Head', x0 + 18 + 48 * qw, y0, 18, hh, 6, align='center', value='延時間')
            f.box('Frame2TotalBox', x0 + 18 + 48 * qw, y0 + hh + 31 * rh, 18, 6, border=0.3)
        f.end()
    f.part('Data')
    for r in range(1, 32):
        y = y0 + hh + (r - 1) * rh
        f.text('Date%02d' % r, x0 + 0.4, y, 17.2, rh, 5.5)
        for c in range(1, 49):
            f.text('D%02d%02d' % (r, c), x0 + 18 + (c - 1) * qw, y, qw, rh, 4.5, align='center')
        f.text('D%02d49' % r, x0 + 18 + 48 * qw + 0.3, y, 17.4, rh, 5.5, align='right')
    f.text('TotalTime', x0 + 18 + 48 * qw + 0.3, y0 + hh + 31 * rh, 17.4, 6, 6, align='right')
    f.end()
    f.write('D040C.crf')


def standards():
    f = Form('Work standard of each day, 37 employees a page (report D040, kind 3).', 'A4 landscape')
    dw, x0, y0, hh, rh = 7.5, 8, 30, 8, 4.3
    widths = [14, 28] + [dw] * 31
    f.part('Head')
    page_head(f, '就 業 基 準 表', True)
    f.text('GroupName', 10, 17, 60, 6, 8)
    f.text('BumonName', 72, 17, 60, 6, 8)
    f.text('H01', x0, y0, 14, hh, 6, align='center', value='コード')
    f.text('H02', x0 + 14, y0, 28, hh, 6, align='center', value='氏名')
    for k in range(1, 32):
        f.text('Date%02d' % k, x0 + 42 + (k - 1) * dw, y0, dw, hh / 2, 5, align='center')
        f.text('Day%02d' % k, x0 + 42 + (k - 1) * dw, y0 + hh / 2, dw, hh / 2, 5, align='center')
    f.end()
    f.part('Frame')
    grid(f, '', x0, y0, widths, rh, 37, hh)
    f.end()
    f.part('Data')
    for r in range(1, 38):
        y = y0 + hh + (r - 1) * rh
        f.text('Code%02d' % r, x0 + 0.3, y, 13.4, rh, 5.5, align='center')
        f.text('Name%02d' % r, x0 + 14.4, y, 27.2, rh, 5.5)
        for k in range(1, 32):
            f.text('D%02d%02d' % (r, k), x0 + 42 + (k - 1) * dw, y, dw, rh, 5, align='center')
    f.end()
    f.write('D040D.crf')


if __name__ == '__main__':
    chart('D040A', 'Daily duty chart of one date, 36 employees a page (report D040, kind 0).', '勤 務 日 報',
          36, [('氏名', 30), ('就業基準', 20)], [('Ymd', 130, 60)], 4.5, False, '%6d:%02d')
    chart('D040B', 'Personal duty chart of one employee\'s period (report D040, kind 1).', '個 人 別 勤 務 表',
          31, [('日付', 16), ('就業基準', 20)], [('ShainCode', 130, 20), ('Name', 152, 50)], 5.0, True, '%3d:%02d')
    headcount()
    standards()
