#!/usr/bin/env python3
"""Writes the employee analysis tables' forms: J090S.crf (one row a line,
38 lines of code, name, count and 13 value cells; line 38 carries the
total) and J090W.crf (19 rows of two lines: months, then bonus rounds).
Run from this folder; same input, same bytes."""

G = '"ＭＳ ゴシック"'
LEFT, TOP = 5, 40
WIDTHS = [13, 27, 13] + [17] * 13  # I01, I02, I03, then D01..D13


def header(out, title):
    out.append('part Head')
    out.append(f'  text Title 10 6 277 9 face "ＭＳ 明朝" size 14 align center bold value "{title}"')
    out.append(f'  text CompanyName 10 17 150 5 face {G} size 8')
    out.append(f'  text Date 200 17 87 5 face {G} size 8 align right')
    out.append(f'  text Page 200 22 87 5 face {G} size 8 align right')
    out.append(f'  text MotoData 10 22 90 5 face {G} size 8')
    out.append(f'  text Kikan 10 27 120 5 face {G} size 8')
    out.append(f'  text Bumon 10 32 90 5 face {G} size 8')
    out.append(f'  text Yakusyoku 100 32 90 5 face {G} size 8')


def frame(out, heads, rows_h, lines, two):
    x = LEFT
    for key, name, w in zip(['Code', 'Name', 'Count'], ['社員コード', '氏名', '人数'], WIDTHS[:3]):
        out.append(f'  text Fix{key} {x:.1f} {TOP} {w:.1f} {heads} face {G} size 6 align center value "{name}"')
        x += w
    for k in range(1, 13):
        if two:
            out.append(f'  text H01{k:02d} {x:.1f} {TOP} {WIDTHS[3]:.1f} {heads / 2:.1f} face {G} size 6 align center')
            out.append(f'  text H02{k:02d} {x:.1f} {TOP + heads / 2:.1f} {WIDTHS[3]:.1f} {heads / 2:.1f} face {G} size 6 align center')
        else:
            out.append(f'  text H01{k:02d} {x:.1f} {TOP} {WIDTHS[3]:.1f} {heads} face {G} size 6 align center')
        x += WIDTHS[3]
    out.append(f'  text FixTotal {x:.1f} {TOP} {WIDTHS[-1]:.1f} {heads} face {G} size 6 align center value "合計"')
    out.append('end')
    out.append('')
    out.append('part Frame')
    total = sum(WIDTHS)
    height = heads + rows_h * lines
    out.append(f'  box Table {LEFT} {TOP} {total:.1f} {height:.1f} border 0.3')
    out.append(f'  line HeadRule {LEFT} {TOP + heads} {LEFT + total:.1f} {TOP + heads} width 0.3')
    for n in range(1, lines):
        y = TOP + heads + rows_h * n
        thin = two and n % 2 == 1
        x1 = LEFT + sum(WIDTHS[:3]) if thin else LEFT
        out.append(f'  line Row{n:02d} {x1:.1f} {y:.1f} {LEFT + total:.1f} {y:.1f} width {0.05 if thin else 0.1}')
    x = LEFT
    for i, w in enumerate(WIDTHS[:-1], 1):
        x += w
        out.append(f'  line Col{i:02d} {x:.1f} {TOP} {x:.1f} {TOP + height:.1f} width 0.1')
    out.append('end')
    out.append('')


def data(out, rows_h, lines, two):
    out.append('part Data')
    rows = lines // 2 if two else lines
    item_h = rows_h * (2 if two else 1)
    for r in range(1, rows + 1):
        y = TOP + 8 + item_h * (r - 1)
        x = LEFT
        names = ['01', '02', '03'] + (['04', '05'] if two else [])
        for k, w in zip(names[:3], WIDTHS[:3]):
            align = ' align right' if k in ('01', '03') else ''
            out.append(f'  text I{r:02d}{k} {x + 0.4:.1f} {y + 0.2:.2f} {w - 0.8:.1f} {item_h - 0.4:.2f} face {G} size 6{align}')
            x += w
        if two:
            # The shaded marks of a group row's two lines.
            out.append(f'  text I{r:02d}04 {LEFT:.1f} {y:.2f} {sum(WIDTHS[:3]):.1f} {rows_h:.2f} face {G} size 6')
            out.append(f'  text I{r:02d}05 {LEFT:.1f} {y + rows_h:.2f} {sum(WIDTHS[:3]):.1f} {rows_h:.2f} face {G} size 6')
    for line in range(1, lines + 1):
        y = TOP + 8 + rows_h * (line - 1)
        x = LEFT + sum(WIDTHS[:3])
        for k in range(1, 14):
            w = WIDTHS[2 + k]
            out.append(f'  text D{line:02d}{k:02d} {x + 0.4:.1f} {y + 0.2:.2f} {w - 0.8:.1f} {rows_h - 0.4:.2f} face {G} size 6 align right')
            x += w
    out.append('end')


def form(title, two):
    lines = 38
    rows_h = 4.1
    kind = 'two lines a row: months, then bonus rounds' if two else 'one row a line'
    out = ['crf 1', f'# Employee analysis tables, {kind}; the last line carries the total.', 'paper A4 landscape', '']
    header(out, title)
    frame(out, 8, rows_h, lines, two)
    data(out, rows_h, lines, two)
    return out


for name, two in (('J090S', False), ('J090W', True)):
    with open(f'{name}.crf', 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(form('社員分析表', two)) + '\n')
