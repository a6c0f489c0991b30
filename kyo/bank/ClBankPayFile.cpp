// The bank-association transfer file of one paying account: header, data,
// trailer and end records of 120 characters (or the comma variant). Every
// value is checked before anything is written, the file is written under a
// temporary name beside the target and renamed, so a refused or failed run
// leaves no file behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "ClBankPay.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "StKYOBANKDATA.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"
#include "win/paths.h"
#include "win/privatefile.h"

namespace {

constexpr long kRefused = -15305;
constexpr long kWriteFailed = -15306;

// Characters a text field may hold: the standard's single-byte set, with
// ｦ, the comma and the backslash (the yen sign of the set); small kana are
// accepted because the kana step enlarges them. The comma variant takes no
// comma inside a field, where it would end the field.
bool FileChar(unsigned char c, bool commaFile) {
  if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return true;
  if (c == '(' || c == ')' || c == '-' || c == '.' || c == '/' || c == '\\') return true;
  if (c == ',') return !commaFile;
  return c >= 0xA6 && c <= 0xDF;
}

// Text left-aligned and space-filled, cut to the width.
void Text(std::string& out, const char* s, size_t width) {
  size_t n = s ? strnlen(s, width) : 0;
  out.append(s ? s : "", n);
  out.append(width - n, ' ');
}
// A number's text right-aligned and zero-filled, its leading characters
// kept when longer.
void Zero(std::string& out, const char* s, size_t width) {
  size_t n = strnlen(s, width);
  out.append(width - n, '0');
  out.append(s, n);
}
void Num(std::string& out, int64_t v, int width) {
  char b[24];
  std::snprintf(b, sizeof b, "%0*" PRId64, width, v);
  out.append(b, static_cast<size_t>(width));
}
int64_t Yen(CY v) { return v.int64 / 10000; }

class Refusal {
 public:
  // The first refusal wins; its detail names the employee and the field.
  bool Check(bool ok, long shain, const char* field) {
    if (ok || m_refused) return ok;
    char d[160];
    if (shain >= 0)
      std::snprintf(d, sizeof d, "社員コード%06ld：%sが銀行FDの形式に合いません。", shain, field);
    else
      std::snprintf(d, sizeof d, "振込元口座：%sが銀行FDの形式に合いません。", field);
    ClMsgMgr::Instance()->SetDtlMsg(d);
    m_refused = true;
    return false;
  }
  bool Text(const char* s, size_t width, long shain, const char* field) {
    for (size_t i = 0; s && i < width && s[i]; ++i)
      if (!FileChar(static_cast<unsigned char>(s[i]), m_comma)) return Check(false, shain, field);
    return true;
  }
  bool refused() const { return m_refused; }
  void SetCommaFile(bool comma) { m_comma = comma; }

 private:
  bool m_refused = false;
  bool m_comma = false;
};

bool Digits(const char* s, size_t lo, size_t hi) {
  size_t n = std::strlen(s);
  if (n < lo || n > hi) return false;
  for (size_t i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

bool In(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

}  // namespace

long ClBankPayProc::CheckFBData(long group, const StBPAYFDDATA& fd) const {
  Refusal ref;
  ref.SetCommaFile(fd.Comma != 0);
  const StBPAYMOTOBANKCOMBODATA& m = fd.Moto;
  const StBPAYSUBTOTALDATA& g = m_sub[group];
  CConvYmd ymd;
  long y = fd.FurikomiYMD / 10000, mo = fd.FurikomiYMD / 100 % 100, d = fd.FurikomiYMD % 100;
  ref.Check(y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 &&
                d <= ymd.GetMaxDay(static_cast<short>(y), static_cast<short>(mo)),
            -1, "振込指定日");
  ref.Check(Digits(m.ClientCode, 1, 10), -1, "委託者コード");
  ref.Check(In(m.BankCode, 0, 9999), -1, "銀行コード");
  ref.Check(In(m.ShitenCode, 0, 999), -1, "支店コード");
  ref.Check(In(m.Kamoku, 0, 9), -1, "預金種目");
  ref.Check(In(m.KozaNo, 0, 9999999), -1, "口座番号");
  ref.Text(m.BankKana, sizeof m.BankKana, -1, "銀行名（カナ）");
  ref.Text(m.ShitenKana, sizeof m.ShitenKana, -1, "支店名（カナ）");
  ref.Check(g.Count <= 999999, -1, "件数");
  ref.Check(In(Yen(g.Total), 0, 999999999999LL), -1, "合計金額");
  long first = g.HeadIndex + 1;
  for (long i = 0; i < g.Count && !ref.refused(); ++i) {
    const StBPAYDISPINDEX& di = m_disp[first + i];
    const StBPAYRSDATA& r = m_rows[di.Row];
    if (Yen(BankPayAmount(r)) == 0 && i != 0) continue;  // written as no record
    long s = r.ShainCode;
    if (i == 0) ref.Text(r.ClientKana, sizeof r.ClientKana, s, "振込依頼人名（カナ）");
    ref.Check(In(r.ShainCode, 0, 999999999), s, "社員コード");
    ref.Check(In(r.BumonCode, 0, 999999999), s, "部門コード");
    ref.Check(In(r.SakiBankCode, 0, 9999), s, "振込先銀行コード");
    ref.Check(In(r.SakiShitenCode, 0, 999), s, "振込先支店コード");
    ref.Check(In(r.SakiKamoku, 0, 9), s, "振込先預金種目");
    ref.Check(In(r.SakiKozaNo, 0, 9999999), s, "振込先口座番号");
    ref.Check(In(r.KinSelect, 1, 3), s, "振込口座の指定");
    ref.Check(In(Yen(BankPayAmount(r)), 0, 9999999999LL), s, "振込金額");
    ref.Text(r.Kana, sizeof r.Kana, s, "受取人名（カナ）");
    if (di.Bank) ref.Text(m_bank[di.Bank].BankKana, sizeof m_bank[di.Bank].BankKana, s, "振込先銀行名（カナ）");
    if (di.Shiten)
      ref.Text(m_bank[di.Shiten].ShitenKana, sizeof m_bank[di.Shiten].ShitenKana, s, "振込先支店名（カナ）");
  }
  return ref.refused() ? kRefused : 0;
}

long ClBankPayProc::WriteFBData(const StBPAYFDDATA* fd, ClScaleDlg* scale, long* missing, long kind) {
  if (!fd) return -10007;
  long group = FindGroup(fd->Moto);
  if (group < 0) return -1;
  if (long r = CheckFBData(group, *fd)) return r;
  const StBPAYMOTOBANKCOMBODATA& m = fd->Moto;
  const StBPAYSUBTOTALDATA& g = m_sub[group];
  const bool comma = fd->Comma != 0;
  std::string file;
  // One record: the fixed fields, separated by commas in the variant.
  auto end = [&](std::string& rec, bool last) {
    if (fd->CrLf) rec += "\r\n";
    if (last && fd->Eof) rec += '\x1a';
    CConv().SmallKanaToBigKana(rec.data(), static_cast<long>(rec.size()));
    file += rec;
  };
  auto sep = [&](std::string& rec) {
    if (comma) rec += ',';
  };
  if (scale) scale->DispScaleMsg("ヘッダーレコード出力中..."), scale->DispScale(5);
  {
    const StBPAYRSDATA& r0 = m_rows[m_disp[g.HeadIndex + 1].Row];
    std::string rec = "1";
    sep(rec);
    rec += comma ? "21" : kind == 1 ? "12" : "11";
    sep(rec), rec += '0';
    sep(rec), Zero(rec, m.ClientCode, 10);
    sep(rec), Text(rec, r0.ClientKana, 40);
    sep(rec), Num(rec, fd->FurikomiYMD / 100 % 100, 2), Num(rec, fd->FurikomiYMD % 100, 2);
    sep(rec), Num(rec, m.BankCode, 4);
    sep(rec), Text(rec, m.BankKana, 15);
    sep(rec), Num(rec, m.ShitenCode, 3);
    sep(rec), Text(rec, m.ShitenKana, 15);
    sep(rec), Num(rec, m.Kamoku, 1);
    sep(rec), Num(rec, m.KozaNo, 7);
    sep(rec), rec.append(17, ' ');
    sep(rec);
    end(rec, false);
  }
  if (scale) scale->DispScaleMsg("データレコード出力中..."), scale->DispScale(10);
  m_unconverted.clear();
  long records = 0, unnamed = 0;
  for (long i = 0; i < g.Count; ++i) {
    const StBPAYDISPINDEX& di = m_disp[g.HeadIndex + 1 + i];
    const StBPAYRSDATA& r = m_rows[di.Row];
    // Nothing is transferred: the bank gets no record, whatever the screen shows.
    if (Yen(BankPayAmount(r)) == 0) continue;
    ++records;
    if (di.Bank == 0 || di.Shiten == 0) {
      if (missing) *missing = 1;
      // Ten named at most: the rest counted.
      if (++unnamed <= 10) {
        char line[160];
        std::snprintf(line, sizeof line, "社員コード %d %.30s：%s（銀行コード %04d 支店コード %03d）\r\n", r.ShainCode,
                      r.Name, di.Bank == 0 ? "振込先銀行名" : "振込先支店名", r.SakiBankCode, r.SakiShitenCode);
        m_unconverted += line;
      }
    }
    std::string rec = "2";
    sep(rec), Num(rec, r.SakiBankCode, 4);
    sep(rec), Text(rec, di.Bank ? m_bank[di.Bank].BankKana : "", 15);
    sep(rec), Num(rec, r.SakiShitenCode, 3);
    sep(rec), Text(rec, di.Shiten ? m_bank[di.Shiten].ShitenKana : "", 15);
    sep(rec), rec.append(4, ' ');
    sep(rec), Num(rec, r.SakiKamoku, 1);
    sep(rec), Num(rec, r.SakiKozaNo, 7);
    sep(rec), Text(rec, r.Kana, 30);
    sep(rec), Num(rec, Yen(BankPayAmount(r)), 10);
    sep(rec), rec += '0';
    sep(rec), Num(rec, r.ShainCode, 10);
    sep(rec), Num(rec, r.BumonCode, 10);
    if (comma) rec += ",0";
    else rec.append(9, ' ');
    end(rec, false);
  }
  if (unnamed > 10) {
    char more[64];
    std::snprintf(more, sizeof more, "ほか%ld件", unnamed - 10);
    m_unconverted += more;
  }
  if (scale) scale->DispScaleMsg("トレーラーレコード出力中..."), scale->DispScale(80);
  {
    std::string rec = "8";
    sep(rec), Num(rec, records, 6);
    sep(rec), Num(rec, Yen(g.Total), 12);
    sep(rec), rec.append(101, ' ');
    if (comma) rec.append(10, ',');
    end(rec, false);
  }
  if (scale) scale->DispScaleMsg("エンドレコード出力中..."), scale->DispScale(90);
  {
    std::string rec = "9";
    sep(rec), rec.append(119, ' ');
    if (comma) rec.append(12, ',');
    end(rec, true);
  }

  // Accounts and amounts of the whole staff: the private writer's, owner-
  // only, renamed over the target so a reader never sees half a file.
  const std::string target = wp::ToHostPath(fd->FileName);
  if (target.empty() || !fd->FileName[0]) return -10015;
  wp::PrivateFile out;
  int err = 0;
  if (!out.Open(target, wp::PrivateFile::kBeside, &err)) return -10015;
  if (!out.Write(file.data(), file.size()) ? (err = errno, true) : !out.Commit(&err)) {
    char d[96];
    std::snprintf(d, sizeof d, "書き込みに失敗しました（%s）。", std::strerror(err ? err : EIO));
    ClMsgMgr::Instance()->SetDtlMsg(d);
    return kWriteFailed;
  }
  if (scale) scale->DispScale(100), scale->EndScale();
  return 0;
}
