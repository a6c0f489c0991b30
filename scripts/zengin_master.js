#!/usr/bin/env node
// Turns the bank and branch codes of the npm package zengin-code (MIT) into
// core/data/bankmaster.tsv, the bank master every new company starts with.
// Run by hand when the data is refreshed, on an unpacked package:
//   npm pack zengin-code && tar xzf zengin-code-*.tgz   (in a scratch folder)
//   node scripts/zengin_master.js <scratch>/package core/data/bankmaster.tsv
// The same package gives the same bytes. Names must fit 30 bytes of CP932
// (cut at a character boundary); kana become half-width katakana. Anything
// that cannot be converted stops the run with its bank and branch.
'use strict';
const fs = require('fs');
const path = require('path');

const [pkgDir, outFile] = process.argv.slice(2);
if (!pkgDir || !outFile) {
  console.error('usage: zengin_master.js <unpacked package folder> <output file>');
  process.exit(2);
}
const pkg = JSON.parse(fs.readFileSync(path.join(pkgDir, 'package.json'), 'utf8'));
const licence = fs.readFileSync(path.join(pkgDir, 'LICENSE.txt'), 'utf8').trim();
const data = require(path.resolve(pkgDir, 'lib', 'zengin-data.js'));

// CP932 byte length of every character the code page holds, found by
// decoding each single- and double-byte code.
const cp932 = new Map();
{
  const dec = new TextDecoder('shift_jis', { fatal: true });
  const add = (bytes) => {
    let s;
    try { s = dec.decode(Uint8Array.from(bytes)); } catch (e) { return; }
    if ([...s].length === 1 && s !== '\ufffd' && !cp932.has(s)) cp932.set(s, bytes.length);
  };
  for (let b = 0x20; b < 0x7f; b++) add([b]);
  for (let b = 0xa1; b <= 0xdf; b++) add([b]);
  for (let l = 0x81; l <= 0xfc; l++) {
    if (l >= 0xa0 && l <= 0xdf) continue;
    for (let t = 0x40; t <= 0xfc; t++) if (t !== 0x7f) add([l, t]);
  }
}

// Full-width katakana and the characters the kana use, to half-width.
const HALF = {};
{
  const base = 'アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン';
  const half = 'ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ';
  [...base].forEach((c, i) => { HALF[c] = half[i]; });
  const voiced = 'ガギグゲゴザジズゼゾダヂヅデドバビブベボ';
  const plain = 'カキクケコサシスセソタチツテトハヒフヘホ';
  [...voiced].forEach((c, i) => { HALF[c] = HALF[plain[i]] + 'ﾞ'; });
  'パピプペポ'.split('').forEach((c, i) => { HALF[c] = HALF['ハヒフヘホ'[i]] + 'ﾟ'; });
  HALF['ヴ'] = 'ｳﾞ';
  Object.assign(HALF, { 'ァ': 'ｧ', 'ィ': 'ｨ', 'ゥ': 'ｩ', 'ェ': 'ｪ', 'ォ': 'ｫ', 'ャ': 'ｬ', 'ュ': 'ｭ', 'ョ': 'ｮ', 'ッ': 'ｯ' });
  Object.assign(HALF, { '　': ' ', '－': '-', '．': '.', '（': '(', '）': ')', '／': '/', 'ー': '-' });
  for (let i = 0; i < 26; i++) HALF[String.fromCharCode(0xff21 + i)] = String.fromCharCode(0x41 + i);
  for (let i = 0; i < 10; i++) HALF[String.fromCharCode(0xff10 + i)] = String.fromCharCode(0x30 + i);
  for (const c of ' -.()/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789') HALF[c] = c;
}

function fail(where, what) {
  console.error(`zengin_master: ${where}: ${what}`);
  process.exit(1);
}

// A name cut to 30 bytes of CP932 at a character boundary.
function name(text, where) {
  let out = '', bytes = 0;
  for (const c of text) {
    const n = cp932.get(c);
    if (!n) fail(where, `"${c}" (U+${c.codePointAt(0).toString(16)}) is not in CP932`);
    if (bytes + n > 30) break;
    out += c;
    bytes += n;
  }
  if (/[\t\r\n]/.test(out)) fail(where, 'control character in the name');
  return out;
}

function kana(text, where) {
  let out = '';
  for (const c of text) {
    const h = HALF[c];
    if (h === undefined) fail(where, `kana "${c}" (U+${c.codePointAt(0).toString(16)}) has no half-width form`);
    out += h;
  }
  return out.slice(0, 30);
}

const lines = [];
lines.push(`# Banks and branches of Japan, from the npm package ${pkg.name} ${pkg.version}`);
lines.push('# (https://github.com/zengin-code/zengin-js), used under its MIT licence:');
for (const l of licence.split(/\r?\n/)) lines.push(('# ' + l).trimEnd());
lines.push('# Made by scripts/zengin_master.js. Columns: bank code, branch code (empty on the');
lines.push('# bank\'s own line), name, kana in half-width katakana.');
const banks = Object.keys(data).sort();
for (const code of banks) {
  const b = data[code];
  if (!/^\d{4}$/.test(code) || b.code !== code) fail(code, 'bank code is not four digits');
  lines.push([code, '', name(b.name, code), kana(b.kana, code)].join('\t'));
  for (const sc of Object.keys(b.branches || {}).sort()) {
    const s = b.branches[sc];
    const where = `${code}/${sc}`;
    if (!/^\d{3}$/.test(sc) || s.code !== sc) fail(where, 'branch code is not three digits');
    lines.push([code, sc, name(s.name, where), kana(s.kana, where)].join('\t'));
  }
}
fs.writeFileSync(outFile, lines.join('\n') + '\n');
console.error(`zengin_master: ${banks.length} banks written to ${outFile}`);
