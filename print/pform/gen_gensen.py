#!/usr/bin/env python3
"""Writes GENSEN.crf, the employment-income withholding slip.

Laid out after the public form of the tax office (the 2024 and the 2025
editions) on the upper half of an A4 sheet. Parts: Data (every field of
the slip with the 3 group code and the fields common to both editions),
Frame (the captions and rules of the 2024 edition), Data2 (the 4 group
fields of the 2025 edition, at the places of their 3 twins) and Frame2 (the
2025 edition's captions). Run from this folder; the output is committed:
python3 gen_gensen.py
"""

from gen_payslips import Form, G, M

X0, X1 = 12, 198  # the slip's outer frame
W = X1 - X0

# Places shared by the two editions' data: (x, y, w, h, align).
FIELDS = {}


def place(name, x, y, w, h, align=None, size=7):
    FIELDS[name] = (x, y, w, h, align, size)


# Head: the payee's address, number, position and name.
place('D310101', 34, 22, 90, 5)
place('D310102', 34, 27, 90, 5)
place('D310201', 140, 18, 56, 4.5)
place('D310401', 140, 23, 56, 4.5)
place('D310501', 140, 28, 56, 4, size=6)
place('D310601', 140, 32, 56, 6, size=9)
# The four amounts and the kind.
AM_Y = 46
place('D310701', X0 + 1, AM_Y, 28, 6)
place('D310702', X0 + 1, AM_Y, 28, 6, size=5.5)
for i, f in enumerate(('D310801', 'D310901', 'D311001', 'D311101')):
    place(f, 42 + i * 39, AM_Y, 37, 6, 'right', 8)
# Spouse, dependants, disabled and non-resident counts.
SP_Y = 64
for g in (3, 4):
    place('D%d11201' % g, X0 + 2, SP_Y, 6, 5, 'center')
    place('D%d11202' % g, X0 + 9, SP_Y, 6, 5, 'center')
    place('D%d11203' % g, X0 + 16, SP_Y, 6, 5, 'center')
    place('D%d11301' % g, 36, SP_Y, 22, 5, 'right')
    for j, f in enumerate(('11401', '11402', '11403', '11404', '11405', '11406', '11407')):
        place('D%d%s' % (g, f), 60 + j * 9, SP_Y, 8, 5, 'right')
    place('D%d11501' % g, 124, SP_Y, 10, 5, 'right')
    place('D%d11601' % g, 136, SP_Y, 9, 5, 'right')
    place('D%d11603' % g, 146, SP_Y, 9, 5, 'right')
    place('D%d11602' % g, 156, SP_Y, 9, 5, 'right')
    place('D%d11701' % g, 170, SP_Y, 26, 5, 'right')
place('D411408', 60, SP_Y + 6, 8, 4.5, 'right')
place('D411409', 69, SP_Y + 6, 8, 4.5, 'right')
# Insurance and loan deductions.
IN_Y = 82
for g in (3, 4):
    place('D%d11802' % g, X0 + 2, IN_Y - 4, 44, 4, 'right', 6)
    place('D%d11801' % g, X0 + 2, IN_Y, 44, 6, 'right', 8)
    place('D%d11901' % g, 60, IN_Y, 44, 6, 'right', 8)
    place('D%d12001' % g, 106, IN_Y, 44, 6, 'right', 8)
place('D312101', 152, IN_Y, 44, 6, 'right', 8)
place('D418201', 142, 70.5, 54, 5, 'right')
# Remarks.
place('D312201', X0 + 8, 92, W - 10, 10, size=6.5)
# Life-insurance premiums.
LI_Y = 108
for i, f in enumerate(('D312301', 'D312401', 'D312501', 'D312601', 'D312701')):
    place(f, 46 + i * 30, LI_Y, 28, 4.5, 'right', 6.5)
# Housing-loan entries (two rows), count and deductible amount.
HL_Y = 120
place('D312801', 44, HL_Y, 10, 4.5, 'right')
place('D312901', 44, HL_Y + 5, 26, 4.5, 'right')
for n in (0, 1):
    y = HL_Y + n * 5
    place('D313%d01' % n, 96, y, 8, 4.5, 'right')
    place('D313%d02' % n, 106, y, 7, 4.5, 'right')
    place('D313%d03' % n, 115, y, 7, 4.5, 'right')
    place('D313%d04' % n, 126, y, 22, 4.5)
    place('D313%d05' % n, 150, y, 46, 4.5, 'right')
# Spouse income, pensions, old non-life, basic and income adjustment.
OT_Y = 134
place('D313201', 30, OT_Y, 30, 4.5, 'right')
place('D313301', 62, OT_Y, 28, 4.5, 'right')
place('D313302', 62, OT_Y, 28, 4.5, 'right')
place('D313401', 92, OT_Y, 28, 4.5, 'right')
place('D313402', 92, OT_Y, 28, 4.5, 'right')
place('D313303', 124, OT_Y, 34, 4.5, 'right')
place('D313403', 162, OT_Y, 34, 4.5, 'right')
# Spouse, dependants and dependants under 16.
PE_Y = 142


def person(prefix, x, y):
    place(prefix + '01', x + 12, y, 38, 3.5, size=5.5)
    place(prefix + '02', x + 12, y + 3.5, 38, 4.5)
    place(prefix + '03', x + 50, y + 1, 8, 6, 'center')


person('D3140', X0, PE_Y)
for k in range(4):
    person('D314%d' % (k + 1), X0, PE_Y + 8 * (k + 1))
    person('D315%d' % (k + 1), 106, PE_Y + 8 * (k + 1))
# Personal marks.
MK_Y = 188
MARKS = [('D316101', '未成年者'), ('D316201', '外国人'), ('D316301', '死亡退職'), ('D316401', '災害者'),
         ('D316501', '乙欄'), ('D316601', '特別'), ('D316602', 'その他'), ('D316701', '寡婦'),
         ('D316702', 'ひとり親'), ('D316801', '勤労学生'), ('D316901', '')]
for i, (f, _) in enumerate(MARKS):
    place(f, X0 + i * 9 + 1, MK_Y, 7, 5, 'center')
# Hire or retirement, birth date.
place('D317001', 113, MK_Y, 7, 5, 'center')
place('D317002', 120, MK_Y, 7, 5, 'center')
for i, f in enumerate(('D317003', 'D317004', 'D317005')):
    place(f, 128 + i * 7, MK_Y, 6, 5, 'right')
for i, f in enumerate(('D317101', 'D317102', 'D317103', 'D317104')):
    place(f, 150 + i * 4, MK_Y - 4, 4, 4, 'center', 5.5)
place('D317108', 150, MK_Y + 1, 12, 4, size=6)
for i, f in enumerate(('D317105', 'D317106', 'D317107')):
    place(f, 164 + i * 11, MK_Y, 10, 5, 'right')
# The payer.
PY_Y = 202
place('D317301', 48, PY_Y, 148, 5)
place('D317302', 48, PY_Y + 5, 148, 5)
place('D317401', 48, PY_Y + 11, 100, 5)
place('D317402', 150, PY_Y + 11, 46, 5)
place('HED31', 50, 10, 8, 7, 'center', 10)


def caption(f, key, x, y, w, h, text, size=5.5, align='center'):
    f.text(key, x, y, w, h, size, G, align, value=text)


def frame(f, k, edition):
    """The captions and rules of one edition; k keys its object names."""
    f.box(k + 'Out', X0, 16, W, 204, 0.5)
    f.text(k + 'Title', 20, 10, 30, 7, 10, M, 'right', True, value='令和')
    f.text(k + 'Title2', 58, 10, 110, 7, 10, M, None, True, value='年分　給与所得の源泉徴収票')
    # Head.
    f.box(k + 'HeadBox', X0, 16, W, 24)
    caption(f, k + 'CapPay', X0, 16, 20, 24, '支払を受ける者')
    f.line(k + 'HeadCol', X0 + 20, 16, X0 + 20, 40)
    caption(f, k + 'CapAddr', X0 + 20, 17, 14, 4, '住所又は居所', 4.5, None)
    f.line(k + 'HeadMid', 126, 16, 126, 40)
    caption(f, k + 'CapNo', 126, 18, 14, 4.5, '受給者番号', 5, None)
    caption(f, k + 'CapPos', 126, 23, 14, 4.5, '役職名', 5, None)
    caption(f, k + 'CapKana', 126, 28, 14, 4, '(フリガナ)', 5, None)
    caption(f, k + 'CapName', 126, 32, 14, 6, '氏名', 5, None)
    # Amounts.
    f.box(k + 'AmBox', X0, 40, W, 14)
    for i, t in enumerate(('種別', '支払金額', '給与所得控除後の金額', '所得控除の額の合計額', '源泉徴収税額')):
        x = X0 if i == 0 else 42 + (i - 1) * 39 - 1
        w = 30 - 1 if i == 0 else 39
        if i:
            f.line('%sAmCol%d' % (k, i), x, 40, x, 54)
        caption(f, '%sCapAm%d' % (k, i), x, 40, w, 4.5, t, 6)
    f.line(k + 'AmRule', X0, 44.5, X1, 44.5)
    # Spouse and dependants.
    f.box(k + 'SpBox', X0, 54, W, 22)
    f.line(k + 'SpRule', X0, 63, X1, 63)
    caption(f, k + 'CapSp', X0, 54, 24, 4.5, '(源泉)控除対象配偶者', 5)
    caption(f, k + 'CapSp2', X0, 58.5, 24, 4.5, '有　従有　老人', 5)
    caption(f, k + 'CapSpKojo', 36, 54, 22, 9, '配偶者(特別)控除の額', 5)
    caption(f, k + 'CapFuyo', 60, 54, 63, 4.5, '控除対象扶養親族の数(配偶者を除く)', 5)
    for j, t in enumerate(('特定', '従', '老人内', '老人', '従', 'その他', '従')):
        caption(f, '%sCapF%d' % (k, j), 60 + j * 9, 58.5, 8, 4.5, t, 4.5)
    caption(f, k + 'CapNen', 124, 54, 11, 9, '16歳未満扶養親族の数', 4)
    caption(f, k + 'CapSho', 136, 54, 30, 4.5, '障害者の数(本人を除く)', 4.5)
    for j, t in enumerate(('特別', '内', 'その他')):
        caption(f, '%sCapS%d' % (k, j), 136 + j * 10, 58.5, 9, 4.5, t, 4.5)
    caption(f, k + 'CapHik', 168, 54, 28, 9, '非居住者である親族の数', 5)
    for j, x in enumerate((36, 60, 124, 136, 168)):
        f.line('%sSpCol%d' % (k, j), x - 1, 54, x - 1, 70)
    if edition == 2025:
        caption(f, k + 'CapToku', X0, 70, 46, 6, '特定親族(19歳以上23歳未満)の数', 5)
        caption(f, k + 'CapTokuKojo', 100, 70, 40, 6, '特定親族特別控除の額', 5)
    # Insurance.
    f.box(k + 'InBox', X0, 76, W, 14)
    for i, t in enumerate(('社会保険料等の金額', '生命保険料の控除額', '地震保険料の控除額',
                           '住宅借入金等特別控除の額')):
        x = X0 + i * 46.5
        if i:
            f.line('%sInCol%d' % (k, i), x, 76, x, 90)
        caption(f, '%sCapIn%d' % (k, i), x, 76, 46.5, 4, t, 5.5)
    caption(f, k + 'CapInUchi', X0, 78, 10, 4, '内', 5, None)
    f.box(k + 'TekBox', X0, 90, W, 14)
    caption(f, k + 'CapTek', X0, 90, 8, 14, '(摘要)', 5)
    # Life-insurance premiums.
    f.box(k + 'LiBox', X0, 104, W, 9)
    caption(f, k + 'CapLi', X0, 104, 32, 9, '生命保険料の金額の内訳', 5)
    for i, t in enumerate(('新生命保険料の金額', '旧生命保険料の金額', '介護医療保険料の金額',
                           '新個人年金保険料の金額', '旧個人年金保険料の金額')):
        caption(f, '%sCapLi%d' % (k, i), 46 + i * 30, 104, 28, 4, t, 4.5)
    # Housing loans.
    f.box(k + 'HlBox', X0, 113, W, 17)
    caption(f, k + 'CapHl', X0, 113, 18, 17, '住宅借入金等特別控除の額の内訳', 3.5)
    caption(f, k + 'CapHlN', 31, HL_Y, 14, 4.5, '適用数', 4.5)
    caption(f, k + 'CapHlK', 31, HL_Y + 5, 14, 4.5, '可能額', 4.5)
    caption(f, k + 'CapHlD', 80, 116, 44, 4, '居住開始年月日(年・月・日)', 4.5)
    caption(f, k + 'CapHlT', 126, 116, 22, 4, '控除区分', 4.5)
    caption(f, k + 'CapHlZ', 150, 116, 46, 4, '年末残高', 4.5)
    f.box(k + 'OtBox', X0, 130, W, 10)
    for i, (x, t) in enumerate(((30, '配偶者の合計所得'), (62, '国民年金保険料等の金額'),
                                (92, '旧長期損害保険料の金額'), (124, '基礎控除の額'),
                                (162, '所得金額調整控除額'))):
        caption(f, '%sCapOt%d' % (k, i), x, 130, 30, 4, t, 4.5)
    # Persons.
    f.box(k + 'PeBox', X0, PE_Y, W, 40)
    caption(f, k + 'CapPeSp', X0, PE_Y, 12, 8, '控除対象配偶者', 4)
    for i in range(4):
        caption(f, '%sCapPeF%d' % (k, i), X0, PE_Y + 8 * (i + 1), 12, 8, '控除対象扶養親族%d' % (i + 1), 3.5)
        caption(f, '%sCapPeN%d' % (k, i), 94, PE_Y + 8 * (i + 1), 12, 8, '16歳未満%d' % (i + 1), 4)
        f.line('%sPeRow%d' % (k, i), X0, PE_Y + 8 * (i + 1), X1, PE_Y + 8 * (i + 1))
    caption(f, k + 'CapPeK', X0 + 50, PE_Y, 8, 2.5, '区分', 4)
    f.line(k + 'PeMid', 94, PE_Y + 8, 94, PE_Y + 40)
    # Marks, hire or retirement, birth date.
    f.box(k + 'MkBox', X0, 182, W, 18)
    for i, (_, t) in enumerate(MARKS):
        if t:
            caption(f, '%sCapMk%d' % (k, i), X0 + i * 9, 182, 9, 5, t, 4)
    # Each mark and date column under its own caption.
    caption(f, k + 'CapShu', 113, 182, 35, 2.5, '中途就・退職', 4)
    for i, (x, w, t) in enumerate(((113, 7, '就職'), (120, 7, '退職'), (128, 6, '年'), (135, 6, '月'), (142, 6, '日'))):
        caption(f, '%sCapShu%d' % (k, i), x, 184.5, w, 2.5, t, 4)
    caption(f, k + 'CapBirth', 150, 182, 46, 2, '受給者生年月日', 4)
    caption(f, k + 'CapEra', 150, 184, 16, 2, '明 大 昭 平', 3.5)
    # The payer.
    f.box(k + 'PyBox', X0, 200, W, 20)
    caption(f, k + 'CapPy', X0, 200, 14, 20, '支払者', 6)
    caption(f, k + 'CapPyAddr', 26, 201, 22, 8, '住所(居所)又は所在地', 4.5)
    caption(f, k + 'CapPyName', 26, 212, 22, 5, '氏名又は名称', 4.5)
    caption(f, k + 'CapPyTel', 138, 213, 12, 4, '(電話)', 4.5)


def data(f, group):
    for name, (x, y, w, h, align, size) in FIELDS.items():
        if (name.startswith('D4')) == (group == 4):
            f.text(name, x, y, w, h, size, G, align)


def gensen():
    f = Form('GENSEN: the employment-income withholding slip, 2024 and 2025 editions.')
    f.out[2] = 'paper A4 portrait'
    f.part('Data')
    data(f, 3)
    f.end()
    f.part('Frame')
    frame(f, 'F1', 2024)
    f.end()
    f.part('Data2')
    data(f, 4)
    f.end()
    f.part('Frame2')
    frame(f, 'F2', 2025)
    f.end()
    return f


if __name__ == '__main__':
    gensen().write('GENSEN.crf')
