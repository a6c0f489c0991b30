#!/usr/bin/env python3
"""Writes the employee list's forms J080.crf (one employee a line, 11 lines,
19 fields) and J081.crf / J082.crf (31 lines, 12 fields, grouped by
department or post). Run from this folder; same input, same bytes."""

G = '"ＭＳ ゴシック"'


def head(out, title, heads, left, widths, top, row_h, lines):
    out.append('part Head')
    out.append(f'  text Title 10 8 277 10 face "ＭＳ 明朝" size 14 align center bold value "{title}"')
    out.append(f'  text CompanyName 10 20 150 6 face {G} size 9')
    out.append(f'  text Date 200 20 87 6 face {G} size 9 align right')
    out.append(f'  text Page 200 26 87 6 face {G} size 9 align right')
    x = left
    for i, (h, w) in enumerate(zip(heads, widths), 1):
        out.append(f'  text H{i:02d} {x:.1f} {top} {w:.1f} 6 face {G} size 7 align center value "{h}"')
        x += w
    out.append('end')
    out.append('')
    out.append('part Frame')
    total = sum(widths)
    out.append(f'  box Table {left} {top} {total:.1f} {6 + row_h * lines:.1f} border 0.3')
    out.append(f'  line HeadRule {left} {top + 6} {left + total:.1f} {top + 6} width 0.3')
    for n in range(1, lines):
        y = top + 6 + row_h * n
        out.append(f'  line Row{n:02d} {left} {y:.1f} {left + total:.1f} {y:.1f} width 0.1')
    x = left
    for i, w in enumerate(widths[:-1], 1):
        x += w
        out.append(f'  line Col{i:02d} {x:.1f} {top} {x:.1f} {top + 6 + row_h * lines:.1f} width 0.1')
    out.append('end')
    out.append('')


def data(out, widths, left, top, row_h, lines, size, sublines=1, fit=False):
    out.append('part Data')
    for line in range(1, lines + 1):
        x = left
        y = top + 6 + row_h * (line - 1)
        for k, w in enumerate(widths, 1):
            align = ' align right' if k in (1, 7, 9) else ''
            fitted = ' fit' if fit else ''
            out.append(f'  text D{k}{line:03d} {x + 0.5:.1f} {y + 0.3:.1f} {w - 1:.1f} {row_h - 0.6:.1f} face {G} size {size}{fitted}{align}')
            x += w
    out.append('end')


def form0():
    heads = ['社員コード', '氏名', '所属', '役職', '性別', '入社年月日', '勤続年数', '生年月日', '年齢', '退職年月日',
             '社員区分', '郵便番号', '住所１', '住所２', '電話番号', 'ＦＡＸ番号', '携帯番号', '社内メール', '携帯メール']
    widths = [13, 20, 16, 12, 6, 13, 14, 13, 7, 13, 12, 11, 22, 20, 15, 15, 15, 21, 21]
    out = ['crf 1', '# Employee list, one employee a line: 11 lines of 19 fields.', 'paper A4 landscape', '']
    head(out, '社員一覧表', heads, 9, widths, 34, 14, 11)
    # Addresses, three numbers and two mail addresses outgrow their cells:
    # each cell's text is fitted into it.
    data(out, widths, 9, 34, 14, 11, 7, fit=True)
    return out


def grouped(title, kind):
    heads = ['社員コード', '氏名', '所属', '役職', '性別', '入社年月日', '勤続年数', '生年月日', '年齢', '退職年月日', '', '']
    widths = [18, 32, 30, 22, 10, 22, 24, 22, 12, 22, 30, 33]
    out = ['crf 1', f'# Employee list grouped by {kind}: 31 lines of 12 fields, group totals in D11 or D12.',
           'paper A4 landscape', '']
    head(out, title, heads, 5, widths, 34, 5.2, 31)
    data(out, widths, 5, 34, 5.2, 31, 7)
    return out


for name, lines in (('J080', form0()), ('J081', grouped('社員一覧表（部門別）', 'department')),
                    ('J082', grouped('社員一覧表（役職別）', 'post'))):
    with open(f'{name}.crf', 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
