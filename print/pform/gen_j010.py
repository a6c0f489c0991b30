#!/usr/bin/env python3
"""Writes the personnel record screen's forms: J010C.crf, the personnel card
(personal data beside the photo, eleven history tables, three free
sections) and J010H.crf, the history list (45 lines of item and value; the
address layout with its map picture below). Run from this folder; same
input, same bytes."""

G = '"ＭＳ ゴシック"'
M = '"ＭＳ 明朝"'

PERSONAL = [
    ('社員コード', 1005005), ('氏名', 1005010), ('フリガナ', 1005015), ('性別', 1005020), ('生年月日', 1005025),
    ('年齢', 1005030), ('所属', 1045025), ('役職', 1045030), ('職種', 1005080), ('就業グループ', 1005040),
    ('社員区分', 1005045), ('採用区分', 1005085), ('入社日', 1005050), ('本採用日', 1005055), ('勤続年数', 1005060),
    ('除外期間', 1005070), ('退職日', 1005065), ('退職理由', 1005075), ('会社携帯番号', 1005095),
    ('社内メール', 1005100), ('携帯メール', 1005105), ('婚姻区分', 1005115), ('世帯主区分', 1005120),
    ('国籍区分', 1005125), ('出身地', 1005130), ('派遣管理者', 1005135),
]

# (caption, section, [(heading, detail, width)], rows, split detail)
TABLES = [
    ('住所', [('電話番号', 1010035, 20), ('携帯番号', 1010040, 20), ('FAX番号', 1010045, 20), ('郵便番号', 1010010, 14),
              ('通勤交通手段', 1010050, 18), ('住所１', 1010015, 34), ('住所２', 1010020, 30), ('備考', 1010070, 34)], 1, 1010070),
    ('緊急連絡先', [('電話番号１', 1040045, 19), ('電話番号２', 1040050, 19), ('FAX番号', 1040055, 19),
                    ('郵便番号', 1040020, 13), ('氏名', 1040010, 20), ('続柄', 1040015, 12), ('住所１', 1040025, 30),
                    ('住所２', 1040030, 26), ('備考', 1040060, 32)], 1, 1040060),
    ('異動・配属', [('発令日', 1045015, 17), ('異動事由', 1045020, 20), ('発令区分', 1045010, 16), ('部門', 1045025, 22),
                    ('役職', 1045030, 19)], 6, 0),
    ('職歴', [('入社日', 1020010, 17), ('退職日', 1020015, 17), ('業種', 1020025, 24), ('会社名', 1020030, 36)], 6, 0),
    ('学歴', [('入卒年月', 1015005, 17), ('入卒区分', 1015010, 16), ('学歴区分', 1015015, 20), ('学校名等', 1015025, 41)], 4, 0),
    ('資格・免許', [('資格区分', 1065010, 36), ('取得日', 1065015, 20), ('備考', 1065020, 38)], 4, 0),
    ('家族', [('氏名', 1030015, 26), ('続柄', 1030040, 14), ('性別', 1030025, 10), ('生年月日', 1030030, 19),
              ('職業', 1030045, 20), ('同居区分', 1030050, 16), ('配偶者・扶養区分', 1030055, 30),
              ('障害者区分', 1030065, 20), ('年齢', 1030035, 10), ('非居住者', 1030052, 25)], 7, 0),
    ('教育・研修', [('教育・研修名称', 1060010, 40), ('終了日', 1060015, 18), ('備考', 1060020, 36)], 3, 0),
    ('賞罰', [('日付', 1025010, 20), ('賞罰内容', 1025015, 74)], 3, 0),
    ('プロジェクト', [('処理日', 1050005, 20), ('プロジェクト名', 1050010, 74)], 3, 0),
    ('趣味・特技', [('内容', 1035010, 94)], 4, 0),
]

# Placement: rows of tables, each (table index, left, width); a row's top follows the one above.
LAYOUT = [[(0, 10, 190)], [(1, 10, 190)], [(2, 10, 94), (3, 106, 94)], [(4, 10, 94), (5, 106, 94)], [(6, 10, 190)],
          [(7, 10, 94), (8, 106, 94)], [(9, 10, 94), (10, 106, 94)]]

H = 3.8


def f(v):
    return f'{v:.2f}'.rstrip('0').rstrip('.')


def card():
    head = ['part Head',
            f'  text Title 10 8 190 10 face {M} size 14 align center bold value "人事カード"',
            f'  text CompanyName 10 19 120 5 face {G} size 8',
            f'  text Date 140 19 60 5 face {G} size 8 align right']
    frame = ['part Frame', '  box PhotoFrame 17 26 32 38 border 0.2']
    data = ['part Data']
    # Personal data: two columns of label and value.
    top, rh = 26.0, 4.5
    for i, (label, detail) in enumerate(PERSONAL):
        col, line = i % 2, i // 2
        x = 52 if col == 0 else 126
        y = top + line * rh
        vw = 52 if col == 0 else 52
        head.append(f'  text L{detail} {f(x)} {f(y)} 20 {f(rh)} face {G} size 6.5 value "{label}"')
        frame.append(f'  box B{detail} {f(x)} {f(y)} {f(20 + vw)} {f(rh)} border 0.1')
        data.append(f'  text D{detail} {f(x + 21)} {f(y)} {f(vw - 1.5)} {f(rh)} face {G} size 7')
    y = top + ((len(PERSONAL) + 1) // 2) * rh + 3
    for row in LAYOUT:
        bottom = y
        for (t, left, width) in row:
            caption, cols, rows, split = TABLES[t]
            total = sum(w for _, _, w in cols)
            scale = width / total
            head.append(f'  text C{cols[0][1] // 1000} {f(left)} {f(y)} {f(width)} {f(H)} face {G} size 7 bold value "{caption}"')
            yy = y + H
            line_h = H * 2 if split else H
            frame.append(f'  box T{cols[0][1] // 1000} {f(left)} {f(yy)} {f(width)} {f(H + rows * line_h)} border 0.2')
            frame.append(f'  line R{cols[0][1] // 1000}H {f(left)} {f(yy + H)} {f(left + width)} {f(yy + H)} width 0.2')
            for r in range(1, rows):
                ly = yy + H + r * line_h
                frame.append(f'  line R{cols[0][1] // 1000}{r:02d} {f(left)} {f(ly)} {f(left + width)} {f(ly)} width 0.1')
            x = left
            for k, (heading, detail, w) in enumerate(cols):
                cw = w * scale
                head.append(f'  text H{detail} {f(x)} {f(yy)} {f(cw)} {f(H)} face {G} size 6 align center value "{heading}"')
                if k:
                    frame.append(f'  line V{detail} {f(x)} {f(yy)} {f(x)} {f(yy + H + rows * line_h)} width 0.1')
                for r in range(rows):
                    ry = yy + H + r * line_h
                    if detail == split:
                        data.append(f'  text D{detail}{r + 1:02d}01 {f(x + 0.6)} {f(ry)} {f(cw - 1.2)} {f(H)} face {G} size 5.5')
                        data.append(f'  text D{detail}{r + 1:02d}02 {f(x + 0.6)} {f(ry + H)} {f(cw - 1.2)} {f(H)} face {G} size 5.5')
                    else:
                        data.append(f'  text D{detail}{r + 1:02d} {f(x + 0.6)} {f(ry)} {f(cw - 1.2)} {f(line_h)} face {G} size 6')
                x += cw
            bottom = max(bottom, yy + H + rows * line_h)
        y = bottom + 1.5
    # Free sections: three blocks side by side, a name and five lines.
    for b in range(3):
        left = 10 + b * 64
        block = 2001 + b
        data.append(f'  text D{block} {f(left)} {f(y)} 62 {f(H)} face {G} size 7 bold')
        frame.append(f'  box F{block} {f(left)} {f(y + H)} 62 {f(5 * 3.4)} border 0.2')
        for line in range(5):
            data.append(f'  text D{block}{line + 1:02d} {f(left + 0.6)} {f(y + H + line * 3.4)} 60.8 3.4 face {G} size 5')
    out = ['crf 1', '# Personnel card: personal data beside the photo, eleven history tables, three free sections.',
           'paper A4 portrait', ''] + head + ['end', ''] + frame + ['end', ''] + data + ['end']
    return out


def hist():
    out = ['crf 1', '# History list: 45 lines of item and value a page; the address layout keeps its map below.',
           'paper A4 portrait', '', 'part Head',
           f'  text Title 10 8 190 10 face {M} size 14 align center bold value "履歴一覧表"',
           f'  text CompanyName 10 19 120 5 face {G} size 8',
           f'  text Date 140 19 60 5 face {G} size 8 align right',
           f'  text Page 140 24 60 5 face {G} size 8 align right',
           f'  text LHistory 10 26 18 6 face {G} size 8 value "履歴項目"',
           f'  text History 28 26 50 6 face {G} size 9 bold',
           f'  text LEmployee 80 26 12 6 face {G} size 8 value "氏名"',
           f'  text EmployeeName 92 26 48 6 face {G} size 9',
           f'  text LDepartment 142 26 12 6 face {G} size 8 value "所属"',
           f'  text Department 154 26 46 6 face {G} size 9',
           'end', '', 'part Frame', '  line HeadRule 10 33 200 33 width 0.3', 'end', '', 'part Data', 'end', '']
    top, rh = 36, 5.6
    out += ['part Frame1', f'  box Table1 10 {top} 190 {f(45 * rh)} border 0.2',
            f'  line Split1 60 {top} 60 {f(top + 45 * rh)} width 0.1']
    for r in range(1, 45):
        out.append(f'  line Row1{r:02d} 10 {f(top + r * rh)} 200 {f(top + r * rh)} width 0.05')
    out += ['end', '', 'part Data1',
            f'  cells ItemName1 11 {top} 48 {f(45 * rh)} cols 1 rows 45 face {G} size 8',
            f'  cells ItemValue1 61 {top} 138 {f(45 * rh)} cols 1 rows 45 face {G} size 8', 'end', '']
    rh2, rows2 = 3.1, 30
    out += ['part Frame2 off', f'  box Table2 10 {top} 190 {f(rows2 * rh2)} border 0.2',
            f'  line Split2 60 {top} 60 {f(top + rows2 * rh2)} width 0.1',
            '  text LMap 22 128 60 4 face ' + G + ' size 8 value "地図"',
            '  box MapFrame 22 133 170 145 border 0.2', 'end', '', 'part Data2 off',
            f'  cells ItemName2 11 {top} 48 {f(rows2 * rh2)} cols 1 rows {rows2} face {G} size 7',
            f'  cells ItemValue2 61 {top} 138 {f(rows2 * rh2)} cols 1 rows {rows2} face {G} size 7', 'end']
    return out


for name, lines in (('J010C', card()), ('J010H', hist())):
    with open(f'{name}.crf', 'w', encoding='utf-8', newline='\n') as fh:
        fh.write('\n'.join(lines) + '\n')
