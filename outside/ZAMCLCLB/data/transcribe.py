#!/usr/bin/env python3
# Writes the calculation library's table files from the YAML copies of the
# published tables (run by hand when a new version is published; the build
# reads only the .tsv files beside this script). Rates stay as the decimal
# text of the source so that the loader reads them exactly.
import sys, os, yaml
from decimal import Decimal

src = sys.argv[1] if len(sys.argv) > 1 else '/work/shared/statutory'
out = os.path.dirname(os.path.abspath(__file__))

def rate(v):
    # YAML turns 0.10210 into a float; its shortest repr is the published
    # text, written without an exponent (the loader reads plain decimals).
    return format(Decimal(repr(float(v))), 'f') if v is not None else '-'

def monthly():
    lines = ['# Monthly withholding table: kou = lower limit, tax for 0-7 dependants, rate over the lower limit,',
             '# otsu = lower limit, tax, rate over the lower limit, step = deduction per dependant beyond 7.']
    d = os.path.join(src, 'withholding-tax/monthly-tables')
    for f in sorted(os.listdir(d)):
        y = yaml.safe_load(open(os.path.join(d, f)))
        lines.append('version\t' + f[:10])
        lines.append('step\t%d' % y['metadata']['dependentsOverMaxAdjustment']['perExtraDependentDeduction'])
        for r in y['general']:
            a = [str(x['amount']) for x in sorted(r['dependents'], key=lambda x: x['count'])]
            lines.append('\t'.join(['kou', str(r['lowerLimit'])] + a + [rate(r.get('overLowerLimitRate'))]))
        for r in y['default']:
            lines.append('\t'.join(['otsu', str(r['lowerLimit']), str(r['amount']), rate(r.get('overLowerLimitRate'))]))
    open(os.path.join(out, 'withholding_monthly.tsv'), 'w').write('\n'.join(lines) + '\n')

def bonus():
    lines = ['# Bonus rate table: kou = dependants, lower limit of the previous month\'s pay, rate. otsu = lower limit, rate.']
    d = os.path.join(src, 'withholding-tax/bonus-tables')
    for f in sorted(os.listdir(d)):
        y = yaml.safe_load(open(os.path.join(d, f)))
        lines.append('version\t' + f[:10])
        for n in range(8):
            for r in y['dependents%d' % n]:
                lines.append('\t'.join(['kou', str(n), str(r['lowerLimit'] or 0), rate(r['rate'])]))
        for r in y['unknown']:
            lines.append('\t'.join(['otsu', str(r['lowerLimit'] or 0), rate(r['rate'])]))
    open(os.path.join(out, 'withholding_bonus.tsv'), 'w').write('\n'.join(lines) + '\n')

def insurance():
    lines = ['# Insurance rates by valid-from date.',
             '# employment = business kind, from, employee rate, employer rate (1 general, 2 agriculture/forestry/fisheries/sake, 3 construction)',
             '# pension = from, rate, employee share, child-care contribution rate (company only)',
             '# health = association, from, rate, long-term-care rate, child-support rate, employee share',
             '# general = from, general contribution rate (employer only, on the labour-insurance wage base)']
    kinds = {'general': 1, 'agriculture-forestry-and-fisheries': 2, 'construction-related': 3}
    for name, k in kinds.items():
        y = yaml.safe_load(open(os.path.join(src, 'employment-insurance/types', name + '.yaml')))
        for r in y['revisions']:
            lines.append('\t'.join(['employment', str(k), str(r['start']), rate(r['employeeRate']), rate(r['employerRate'])]))
    y = yaml.safe_load(open(os.path.join(src, 'pension/types/general.yaml')))
    for r in y['revisions']:
        lines.append('\t'.join(['pension', str(r['start']), rate(r['rate']), rate(r['employeeShareRate']), rate(r['childcareContributionRate'])]))
    orgs = {'kyoukaikenpo-tokyo': 'kyokai-tokyo', 'its': 'its'}
    for name, key in orgs.items():
        y = yaml.safe_load(open(os.path.join(src, 'health-insurance/organizations', name + '.yaml')))
        for r in y['revisions']:
            lines.append('\t'.join(['health', key, str(r['start']), rate(r['rate']), rate(r.get('careRate', 0)),
                                    rate(r.get('childcareSupportRate', 0)), rate(r['employeeShareRate'])]))
    # The association's branch of each prefecture (JIS code 01-47), one row
    # per revision and from the child-support contribution's start.
    y = yaml.safe_load(open(os.path.join(src, 'health-insurance/organizations/kyoukaikenpo-prefectures.yaml')))
    revs = sorted(y['revisions'], key=lambda r: str(r['start']))
    child = sorted(y.get('childSupport', []), key=lambda r: str(r['start']))
    dates = sorted({str(r['start']) for r in revs} | {str(c['start']) for c in child})
    for code in range(1, 48):
        for d in dates:
            rev = [r for r in revs if str(r['start']) <= d][-1]
            cs = [c for c in child if str(c['start']) <= d]
            pref = [p for p in rev['prefectures'] if int(str(p['code'])) == code][0]
            lines.append('\t'.join(['health', 'kyokai-%02d' % code, d, rate(pref['rate']), rate(rev['careRate']),
                                    rate(cs[-1]['rate'] if cs else 0), rate(0.5)]))
    y = yaml.safe_load(open(os.path.join(src, 'labour-insurance/general-contribution.yaml')))
    for r in y['revisions']:
        lines.append('\t'.join(['general', str(r['start']), rate(r['rate'])]))
    open(os.path.join(out, 'insurance_rates.tsv'), 'w').write('\n'.join(lines) + '\n')

def grades():
    lines = ['# Standard monthly remuneration grades: table, from, grade, amount, lower limit of pay (0 = none)']
    for kind in ('health-insurance', 'pension'):
        d = os.path.join(src, kind, 'standard-monthly-remuneration-tables')
        for f in sorted(os.listdir(d)):
            y = yaml.safe_load(open(os.path.join(d, f)))
            for r in y:
                lines.append('\t'.join([kind.split('-')[0], f[:10], str(r['grade']), str(r['amount']), str(r.get('lowerLimit') or 0)]))
    open(os.path.join(out, 'grades.tsv'), 'w').write('\n'.join(lines) + '\n')

monthly(); bonus(); insurance(); grades()
