#!/usr/bin/env python3
"""Writes the plan-and-result report forms D030A to D030E.

Our own design, A4 landscape: the weekly sheet of one employee (24 rows,
each day a planned and an actual column), the monthly sheet of one
employee (20 rows of two lines, planned over actual, 31 days and a total),
the business and work totals and the totals by employee in the monthly
layout, and the month matrix of 16 employees a block (40 rows, each
employee a planned and an actual column). Every field name the page
builders emit exists here. Run from this folder; the output is committed:
python3 gen_d030.py
"""

from gen_d070 import Form, grid, head

WEEKDAYS = ['月', '火', '水', '木', '金', '土', '日']


def paired_grid(f, x0, y0, lw, cw, pairs, row_h, rows, head_h, sub_y):
    """Frame lines of a table whose columns go in planned-and-actual pairs
    under one heading each: the line inside a pair starts at its sub-heading
    (sub_y), so it does not cross the pair's heading."""
    total = lw + 2 * pairs * cw
    bottom = y0 + head_h + rows * row_h
    f.box('Table', x0, y0, total, head_h + rows * row_h)
    f.line('HeadRule', x0, y0 + head_h, x0 + total, y0 + head_h, 0.3)
    f.line('HeadMid', x0 + lw, sub_y, x0 + total, sub_y, 0.1)
    for i in range(2 * pairs):
        x = x0 + lw + i * cw
        f.line('Col%02d' % (i + 1), x, y0 if i % 2 == 0 else sub_y, x, bottom, 0.1)
    for r in range(1, rows):
        y = y0 + head_h + r * row_h
        f.line('Row%02d' % r, x0, y, x0 + total, y, 0.1)


def page_head(f, title, staff):
    head(f, title)
    f.text('CompanyName', 10, 23, 120, 6, 9)
    f.text('Date', 200, 23, 50, 6, 9, align='right')
    f.text('Page', 250, 23, 37, 6, 9, align='right')
    if staff:
        f.text('StaffCode', 10, 17, 20, 6, 9)
        f.text('StaffName', 31, 17, 60, 6, 9)
        f.text('BumonName', 200, 17, 87, 6, 9, align='right')


def weekly():
    f = Form('Weekly plan-and-result sheet of one employee, 24 rows (report D030, kind 0).', 'A4 landscape')
    x0, y0, hh, rh, lw, cw = 10, 31, 10, 6.6, 45, 13.9
    f.part('Head')
    page_head(f, '予 定 実 績 表 （週）', True)
    f.text('H01', x0, y0, lw, hh, 7, align='center', value='業務／作業')
    for c in range(1, 8):
        f.text('T%02d' % c, x0 + lw + (c - 1) * 2 * cw, y0, 2 * cw, hh / 2, 7, align='center')
    f.text('H02', x0 + lw + 14 * cw, y0, 2 * cw, hh / 2, 7, align='center', value='合計')
    for c in range(8):
        for k, cap in enumerate(['予定', '実績']):
            f.text('H%02d' % (3 + 2 * c + k), x0 + lw + (2 * c + k) * cw, y0 + hh / 2, cw, hh / 2, 6,
                   align='center', value=cap)
    f.end()
    f.part('Frame')
    paired_grid(f, x0, y0, lw, cw, 8, rh, 24, hh, y0 + hh / 2)
    f.end()
    f.part('Data')
    for r in range(1, 25):
        y = y0 + hh + (r - 1) * rh
        f.text('D%02d01' % r, x0 + 0.5, y, lw - 1, rh, 7)
        for c in range(8):
            f.text('D%02d%02d' % (r, c + 2), x0 + lw + 2 * c * cw + 0.3, y, cw - 0.6, rh, 6.5, align='right')
            f.text('D%02d%02d' % (r, c + 10), x0 + lw + (2 * c + 1) * cw + 0.3, y, cw - 0.6, rh, 6.5, align='right')
    f.end()
    return f


def monthly(comment, title, staff):
    f = Form(comment, 'A4 landscape')
    x0, y0, hh, rh, lw, kw, dw, tw = 8, 31, 6, 8, 34, 5, 7.0, 13
    widths = [lw, kw] + [dw] * 31 + [tw]
    f.part('Head')
    page_head(f, title, staff)
    f.text('H01', x0, y0, lw, hh, 7, align='center', value='業務／作業')
    for d in range(1, 32):
        f.text('T%02d' % d, x0 + lw + kw + (d - 1) * dw, y0, dw, hh, 4.5, align='center')
    f.text('H02', x0 + lw + kw + 31 * dw, y0, tw, hh, 6, align='center', value='合計')
    f.end()
    f.part('Frame')
    grid(f, '', x0, y0, widths, rh, 20, hh)
    for r in range(20):
        y = y0 + hh + r * rh + rh / 2
        f.line('Half%02d' % (r + 1), x0 + lw, y, x0 + sum(widths), y, 0.05)
    f.end()
    f.part('Data')
    for r in range(1, 21):
        y = y0 + hh + (r - 1) * rh
        f.text('T%02d01' % r, x0 + 0.5, y, lw - 1, rh, 6.5)
        for line, cap in ((1, '予'), (2, '実')):
            yy = y + (line - 1) * rh / 2
            f.text('K%02d%d' % (r, line), x0 + lw, yy, kw, rh / 2, 5, align='center', value=cap)
            for d in range(1, 32):
                f.text('D%02d%d%02d' % (r, line, d), x0 + lw + kw + (d - 1) * dw, yy, dw, rh / 2, 4.3,
                       align='right')
            f.text('D%02d%d32' % (r, line), x0 + lw + kw + 31 * dw, yy, tw - 0.4, rh / 2, 5, align='right')
    f.end()
    return f


def matrix():
    f = Form('Month totals of each business and work, 16 employees a block, 40 rows (report D030, kind 4).',
             'A4 landscape')
    x0, y0, hh, rh, lw, cw = 8, 31, 12, 3.9, 33, 7.6
    f.part('Head')
    page_head(f, '予 定 実 績 集 計 表 （社員別）', False)
    f.text('H01', x0, y0, lw, hh, 7, align='center', value='業務／作業')
    for c in range(1, 17):
        x = x0 + lw + (c - 1) * 2 * cw
        f.text('T%02dCD' % c, x, y0, 2 * cw, hh / 3, 5.5, align='center')
        f.text('T%02dNM' % c, x, y0 + hh / 3, 2 * cw, hh / 3, 5.5, align='center')
        f.text('H%02dP' % c, x, y0 + 2 * hh / 3, cw, hh / 3, 5, align='center', value='予定')
        f.text('H%02dR' % c, x + cw, y0 + 2 * hh / 3, cw, hh / 3, 5, align='center', value='実績')
    f.end()
    f.part('Frame')
    paired_grid(f, x0, y0, lw, cw, 16, rh, 40, hh, y0 + 2 * hh / 3)
    f.end()
    f.part('Data')
    letters = [a + b for a in 'AB' for b in 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'][:32]
    for r in range(1, 41):
        y = y0 + hh + (r - 1) * rh
        f.text('T%02d' % r, x0 + 0.5, y, lw - 1, rh, 5.5)
        for k, l in enumerate(letters):
            f.text('%s%02d' % (l, r), x0 + lw + k * cw + 0.2, y, cw - 0.4, rh, 4.5, align='right')
    f.end()
    return f


if __name__ == '__main__':
    weekly().write('D030A.crf')
    monthly('Monthly plan-and-result sheet of one employee, 20 rows (report D030, kind 1).',
            '予 定 実 績 表 （月）', True).write('D030B.crf')
    monthly('Monthly business and work totals of the chosen employees, 20 rows (report D030, kind 2).',
            '業 務 ・ 作 業 集 計 表', False).write('D030C.crf')
    monthly('Monthly totals by business and work broken down by employee, 20 rows (report D030, kind 3).',
            '業 務 ・ 作 業 別 社 員 集 計 表', False).write('D030D.crf')
    matrix().write('D030E.crf')
