#!/usr/bin/env python3
"""Writes the certificate screen's forms: J040.crf (transfer notice),
J041.crf (employment certificate), J042.crf (retirement certificate and its
dismissal-reason sheet) and J043.crf (worker register), all A4 portrait.
Run from this folder; same input, same bytes."""

M = '"ＭＳ 明朝"'
G = '"ＭＳ ゴシック"'


def t(name, x, y, w, h, size=11, face=M, align=None, value=None, bold=False):
    s = f'  text {name} {x} {y} {w} {h} face {face} size {size}'
    if bold:
        s += ' bold'
    if align:
        s += f' align {align}'
    if value is not None:
        s += f' value "{value}"'
    return s


def j040():
    o = ['crf 1', '# Transfer notice: the department lines (Data2) or the position lines (Data1), the number (Data3).',
         'paper A4 portrait', '']
    o += ['part Frame',
          t('Title', 20, 30, 170, 16, 24, align='center', bold=True, value='辞　　令'),
          t('Name', 40, 70, 100, 10, 16),
          t('Dono', 140, 70, 20, 10, 16, value='殿'),
          '  line NameRule 40 81 160 81 width 0.3',
          t('PrintDate', 100, 200, 90, 8, 12, align='right'),
          t('Employer', 70, 215, 120, 8, 12),
          t('Yakushoku', 70, 225, 50, 8, 12),
          t('Zigyonusi', 120, 225, 70, 8, 12),
          '  box Border 10 10 190 277 border 0.5',
          'end', '']
    o += ['part Data2',
          t('Zirei5', 40, 105, 150, 9, 14),
          t('Zirei1', 40, 115, 150, 9, 14),
          t('Zirei2', 40, 125, 150, 9, 14),
          t('Order2', 40, 145, 150, 9, 14, value='勤務を命ずる'),
          'end', '']
    o += ['part Data1',
          t('Zirei3', 40, 115, 150, 9, 14),
          t('Zirei4', 40, 125, 150, 9, 14),
          t('Order1', 40, 145, 150, 9, 14, value='を命ずる'),
          'end', '']
    o += ['part Data3',
          t('No', 130, 15, 60, 8, 11, align='right'),
          'end']
    return o


def company_rows(y):
    o = []
    for n in range(1, 7):
        o.append(t(f'CompanyInfo{n}0', 80, y + (n - 1) * 8, 18, 7, 11))
        o.append(t(f'CompanyInfo{n}1', 100, y + (n - 1) * 8, 95, 7, 11))
    return o


def j041():
    o = ['crf 1', '# Employment certificate: the employee (Data) above the company block (six caption and value rows).',
         'paper A4 portrait', '']
    labels = [('LAddress', 60, '住　　所'), ('LName', 90, '氏　　名'), ('LBirth', 102, '生年月日'),
              ('LHire', 114, '入社年月日'), ('LTime', 126, '勤務時間'), ('LType', 138, '業務の種類')]
    o += ['part Frame',
          t('Title', 20, 25, 170, 16, 24, align='center', bold=True, value='在職証明書'),
          '  box Table 20 55 170 95 border 0.4']
    for name, y, text in labels:
        o.append(t(name, 24, y, 34, 10, 12, value=text))
    for n, y in enumerate((88, 100, 112, 124, 136), 1):
        o.append(f'  line Rule{n} 20 {y} 190 {y} width 0.2')
    o += ['  line Col1 60 55 60 150 width 0.2',
          t('Statement', 20, 160, 170, 10, 12, value='上記の者は、当社に在職していることを証明します。'),
          'end', '']
    o += ['part Data',
          t('AddressNo', 64, 57, 60, 7, 11),
          t('Address1', 64, 65, 124, 9, 12),
          t('Address2', 64, 75, 124, 9, 12),
          t('Name', 64, 90, 124, 10, 13),
          t('BirthDay', 64, 102, 124, 10, 12),
          t('Ymd', 64, 114, 124, 10, 12),
          t('Time', 64, 126, 124, 10, 12),
          t('Type', 64, 138, 124, 10, 12),
          t('PrintDate', 100, 180, 90, 8, 12, align='right')]
    o += company_rows(200)
    o += ['end']
    return o


KINDS = ['ア　天災その他やむを得ない理由', 'イ　事業縮小等当社の都合', 'ウ　職務命令に対する重大な違反行為',
         'エ　業務について不正な行為', 'オ　無断欠勤等勤務不良であること', 'カ　その他']


def j042():
    o = ['crf 1', '# Retirement certificate (Frame, closed by Data1 without a sheet) and the dismissal-reason sheet',
         '# (Data2, the page after each certificate); Common carries the employee and the employer on both.',
         'paper A4 portrait', '']
    o += ['part Common',
          t('Name', 25, 45, 100, 10, 15),
          t('Dono', 125, 45, 15, 10, 15, value='殿'),
          '  line NameRule 25 56 140 56 width 0.3',
          t('PrintDate', 100, 225, 90, 8, 12, align='right'),
          t('Company', 80, 240, 110, 8, 12),
          t('Yakushoku', 80, 250, 40, 8, 12),
          t('Zigyonusi', 120, 250, 70, 8, 12),
          'end', '']
    o += ['part Frame',
          t('Title', 20, 20, 170, 16, 24, align='center', bold=True, value='退職証明書'),
          t('Lead', 25, 65, 165, 9, 12, value='以下の事由により、'),
          t('RetireDate', 25, 76, 165, 9, 12),
          t('Proof', 25, 87, 165, 9, 12, value='証明します。')]
    for i in range(1, 5):
        o.append(t(f'Item{i}', 30, 100 + (i - 1) * 12, 160, 9, 11, face=G))
    o += [t('LReason', 25, 155, 50, 8, 11, value='退職の事由'),
          t('Reason', 30, 165, 160, 9, 11),
          '  box ReasonBox 25 163 165 14 border 0.2',
          'end', '']
    o += ['part Data1',
          t('End', 160, 185, 30, 8, 12, align='right', value='以上'),
          'end', '']
    o += ['part Data2',
          t('SheetTitle', 20, 20, 170, 14, 20, align='center', bold=True, value='別紙（解雇の理由）'),
          t('SheetLead', 25, 70, 165, 9, 12, value='解雇の理由は、次のとおりです。')]
    for k, text in enumerate(KINDS, 1):
        y = 85 + (k - 1) * 22
        o.append(t(f'K{k:02d}', 25, y, 160, 8, 11, value=text))
        o.append(t(f'D{k:02d}01', 35, y + 8, 155, 6, 10))
        o.append(t(f'D{k:02d}02', 35, y + 14, 155, 6, 10))
    o += ['end']
    return o


def j043():
    o = ['crf 1', '# Worker register: personal data, address, work, hire and retirement, 10 education and 15 career',
         '# entries.', 'paper A4 portrait', '']
    o += ['part Frame',
          t('Title', 20, 12, 170, 12, 20, align='center', bold=True, value='労働者名簿'),
          '  box Table 15 32 180 250 border 0.4']
    rows = [('LKana', 'フリガナ'), ('LName', '氏名'), ('LBirth', '生年月日'), ('LSex', '性別'),
            ('LWork', '従事する業務の種類'), ('LAddress', '住所'), ('LTel', '電話番号'), ('LHire', '雇入年月日'),
            ('LRetire', '退職年月日'), ('LReason', '退職の事由')]
    for n, (name, text) in enumerate(rows):
        y = 32 + n * 9 if n < 6 else 32 + 5 * 9 + 18 + (n - 6) * 9
        o.append(t(name, 17, y + 1, 40, 7, 9, face=G, value=text))
    for n, y in enumerate((41, 50, 59, 68, 77, 95, 104, 113, 122, 131), 1):
        o.append(f'  line Rule{n:02d} 15 {y} 195 {y} width 0.2')
    o += ['  line Col1 58 32 58 131 width 0.2',
          t('LEdu', 17, 132, 60, 7, 9, face=G, value='学歴'),
          '  line EduRule 15 140 195 140 width 0.2',
          t('LCareer', 17, 190, 60, 7, 9, face=G, value='職歴'),
          '  line CareerRule 15 189 195 189 width 0.2',
          'end', '']
    o += ['part Data',
          t('PrintDate', 120, 25, 75, 6, 9, face=G, align='right'),
          t('KanaName', 60, 33, 130, 7, 9),
          t('Name', 60, 42, 130, 7, 12),
          t('BirthDay', 60, 51, 130, 7, 11),
          t('Sex', 60, 60, 130, 7, 11),
          t('WorkType', 60, 69, 130, 7, 11),
          t('AddressNo', 60, 78, 40, 5, 9),
          t('Address1', 60, 83, 130, 6, 11),
          t('Address2', 60, 89, 130, 6, 11),
          t('Tel', 60, 96, 130, 7, 11),
          t('KoyouDate', 60, 105, 130, 7, 11),
          t('RetireDate', 60, 114, 130, 7, 11),
          t('Retire', 60, 123, 130, 7, 11)]
    for i in range(1, 11):
        y = 140 + (i - 1) * 4.8
        o.append(t(f'GakurekiYM{i:02d}', 17, f'{y:.1f}', 40, 4.6, 9))
        o.append(t(f'Gakureki{i:02d}', 60, f'{y:.1f}', 130, 4.6, 9))
    for i in range(1, 16):
        y = 198 + (i - 1) * 5.2
        o.append(t(f'ShokurekiYM{i:02d}', 17, f'{y:.1f}', 40, 5, 9))
        o.append(t(f'Shokureki{i:02d}', 60, f'{y:.1f}', 130, 5, 9))
    o += ['end']
    return o


for name, lines in (('J040', j040()), ('J041', j041()), ('J042', j042()), ('J043', j043())):
    with open(f'{name}.crf', 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
