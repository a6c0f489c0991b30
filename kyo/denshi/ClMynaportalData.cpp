// The field rules of the electronic application data and their checks.
#include "ClMynaportalData.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "win/cstring.h"
#include "wlib/conv.h"

namespace {

// One rule table for a procedure and target. Check takes the first row whose name matches, so a
// repeated name further down has no effect.
struct MynaTable {
  int procedure, target;  // target -1: both
  std::vector<StMynaportalDataFormat> rows;
};

// The tables are built on the first call and live until the program ends, so references to their
// rows stay valid.
const std::vector<MynaTable>& MynaTables() {
  static const std::vector<MynaTable> tables = [] {
    std::vector<MynaTable> t;
// Rows are added to the table opened last, so in the included list each table line must come
// before its rows.
#define WM_MYNA_TABLE(p, tg) t.push_back(MynaTable{p, tg, {}});
#define WM_MYNA_ROW(name, omit, type, minB, maxB, minC, maxC) \
  t.back().rows.push_back(StMynaportalDataFormat{name, omit, type, minB, maxB, minC, maxC});
#define WM_MYNA_END()
#include "MynaportalRules.inc"
#undef WM_MYNA_TABLE
#undef WM_MYNA_ROW
#undef WM_MYNA_END
    return t;
  }();
  return tables;
}

// CP932 lead bytes lie on both sides of the half-width kana range 0xA1 to 0xDF, which is why a
// kana byte is never taken for the start of a pair.
bool MynaLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool MynaHalfKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

// Characters of a CP932 text (a double-byte character counts one).
long MynaChars(const char* s) {
  long n = 0;
  // A lead byte right before the terminator counts as one character, which keeps the index from
  // stepping past the end.
  for (size_t i = 0; s[i]; ++n) i += MynaLead(static_cast<unsigned char>(s[i])) && s[i + 1] ? 2 : 1;
  return n;
}

// Whether the text holds the double-byte character `c` twice in a row, or
// holds it at all.
bool MynaHasWide(const char* s, unsigned c, bool twice) {
  bool last = false;
  for (size_t i = 0; s[i];) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (MynaLead(b) && s[i + 1]) {
      // The two bytes are joined high byte first: 0x81 followed by 0x40 gives 0x8140.
      const bool hit = (b * 256u + static_cast<unsigned char>(s[i + 1])) == c;
      if (hit && (!twice || last)) return true;
      last = hit;
      i += 2;
    } else {
      // A single-byte character between two hits breaks the run, so they do not count as twice in
      // a row.
      last = false;
      i += 1;
    }
  }
  return false;
}

const char* MynaOmit(int omit) { return omit == 1 ? "可能" : "不可"; }

// The text is appended, so a length fault can stand in one message with other faults. Equal bounds
// are shown as one number instead of a range.
void MynaLengthMessage(std::string& msg, long lo, long hi, int omit) {
  CString s;
  if (lo == hi) s.Format("文字数が正しくありません(%ld文字, 省略%s)。", hi, MynaOmit(omit));
  else s.Format("文字数が正しくありません(%ld～%ld文字, 省略%s)。", lo, hi, MynaOmit(omit));
  msg += s.GetString();
}

}  // namespace

// Picks the checker by procedure. A procedure outside the list returns 0, the same as a value that
// passed, whereas an unknown field ends in -10007.
long ClMynaportalData::CheckData(EnTeishutuTaishoTyp target, EnProcedureTyp procedure, const char* field,
                                 const void* value, CString* error) {
  const char* v = static_cast<const char*>(value);
  const int t = static_cast<int>(target);
  switch (procedure) {
    case Procedure_ShikakuShutoku: return CheckData_ShikakuShutoku(t, field, v, error);
    case Procedure_ShikakuSoshitsu: return CheckData_ShikakuSoshitsu(t, field, v, error);
    case Procedure_SanteiKiso: return CheckData_SanteiKiso(t, field, v, error);
    case Procedure_GetsugakuHenko: return CheckData_GetsugakuHenko(t, field, v, error);
    case Procedure_ShoyoShiharai: return CheckData_ShoyoShiharai(t, field, v, error);
    case Procedure_HifuyoshaIdo: return CheckData_HifuyoshaIdo(t, field, v, error);
    case Procedure_Dai3goKankei: return CheckData_Dai3goKankei(t, field, v, error);
    case Procedure_BaitaiKanri: return CheckData_BaitaiKanri(t, field, v, error);
    case Procedure_JigyoshoSu: return CheckData_JigyoshoSu(t, field, v, error);
    case Procedure_JigyoshoJoho: return CheckData_JigyoshoJoho(t, field, v, error);
    default: return 0;
  }
}

long ClMynaportalData::Check(int procedure, int target, const char* field, const char* value, CString* error) {
  if (!value || !field) return -10007;
  // For these two procedures the target is ignored: any value is accepted and the first table of
  // the procedure is used.
  const bool one = procedure == Procedure_Dai3goKankei || procedure == Procedure_JigyoshoSu;
  if (!one && target != 0 && target != 1) return -10007;
  for (const MynaTable& t : MynaTables()) {
    if (t.procedure != procedure || (!one && t.target != target)) continue;
    for (const StMynaportalDataFormat& r : t.rows)
      if (std::strcmp(r.name, field) == 0) return _CheckCmn(r, value, error);
    // The search ends with the first matching table; a field it does not list is an error, not a
    // pass.
    return -10007;
  }
  return -10007;
}

#define WM_MYNA_OP(Name, p) \
  long ClMynaportalData::Name(int target, const char* field, const char* value, CString* error) { \
    return Check(p, target, field, value, error);                                                \
  }
// These numbers must agree with the Procedure_ enumerators and the tables' procedure numbers,
// because Check compares them with both.
WM_MYNA_OP(CheckData_ShikakuShutoku, 0)
WM_MYNA_OP(CheckData_ShikakuSoshitsu, 1)
WM_MYNA_OP(CheckData_SanteiKiso, 2)
WM_MYNA_OP(CheckData_GetsugakuHenko, 3)
WM_MYNA_OP(CheckData_ShoyoShiharai, 4)
WM_MYNA_OP(CheckData_HifuyoshaIdo, 5)
WM_MYNA_OP(CheckData_Dai3goKankei, 6)
WM_MYNA_OP(CheckData_BaitaiKanri, 7)
WM_MYNA_OP(CheckData_JigyoshoSu, 8)
WM_MYNA_OP(CheckData_JigyoshoJoho, 9)
#undef WM_MYNA_OP

int ClMynaportalData::_CheckStrCnt(long count, long minimum, long maximum, int omit) {
  // The omission test comes first so that an empty optional value passes despite a minimum. A
  // bound of 0 sets no limit. With bounds 3 to 5, a count of 0 passes if omission is allowed and
  // fails if not.
  if (omit != 0 && count == 0) return 1;
  if (minimum > 0 && count < minimum) return 0;
  if (maximum > 0 && count > maximum) return 0;
  return 1;
}

// Types without bit 0x10 are measured in bytes and must be half-width; those with it are measured
// in characters after widening. Faults are gathered in msg, so one call can report several. The
// result is 0 for a pass, -10829 with the text in *error, -10007 for a null pointer or -10000 when
// memory runs out.
long ClMynaportalData::_CheckCmn(StMynaportalDataFormat rule, const char* value, CString* error) {
  if (!value || !error) return -10007;
  std::string msg, note;
  *error = "";
  const int type = rule.type;
  // Bit 0x1 switches off every check for the field; *error has already been cleared by then.
  if (type & 0x1) return 0;
  const size_t len = std::strlen(value);
  const bool empty = len == 0;
  // char may be signed, and bytes from 0x80 up would then be negative and fail the range tests.
  auto u = [&](size_t i) { return static_cast<unsigned char>(value[i]); };
  if (!(type & 0x10)) {
    if (!_CheckStrCnt(static_cast<long>(len), rule.minByte, rule.maxByte, rule.omit))
      MynaLengthMessage(msg, rule.minByte, rule.maxByte, rule.omit);
    for (size_t i = 0; i < len; ++i)
      if (MynaLead(u(i))) {
        msg += "全角文字が含まれています。";
        break;
      }
    auto kana = [&] {
      for (size_t i = 0; i < len; ++i)
        if (!MynaHalfKana(u(i)) && value[i] != ' ') {
          msg += "カナ以外の文字が含まれています。";
          break;
        }
      if (std::strstr(value, "  ")) msg += "連続した半角スペースが含まれています。";
    };
    // The single kinds are compared exactly, so 0x2 combined with 0x10000 skips this branch and
    // reaches the name check at the end of the chain.
    if (type == 0x2) {
      if (empty && rule.omit == 1) return 0;
      kana();
    } else if (type == 0x4) {
      if (empty && rule.omit == 1) return 0;
      // Digits are every byte '0' to '9': a personal number has twelve.
      bool digits = !empty;
      for (size_t i = 0; i < len; ++i) digits = digits && value[i] >= '0' && value[i] <= '9';
      if (!digits) msg += "数字以外の文字が含まれています。";
    } else if (type == 0x8) {
      if (empty && rule.omit == 1) return 0;
      for (size_t i = 0; i < len; ++i) {
        const unsigned char b = u(i);
        // Besides A to Z in both cases, half-width kana from 0xA6 and the hyphen are accepted; the
        // kana punctuation 0xA1 to 0xA5 is not.
        const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0xA6 && b <= 0xDF);
        if (!letter && b != '-') {
          msg += "英字以外の文字が含まれています。";
          break;
        }
      }
    } else if ((type & 0x8) && (type & 0x4) && !(type & 0x2)) {
      // With letters and digits combined, half-width kana is the one thing refused here, so ASCII
      // symbols and spaces pass.
      if (empty && rule.omit == 1) return 0;
      for (size_t i = 0; i < len; ++i)
        if (MynaHalfKana(u(i))) {
          msg += "英数字以外の文字が含まれています。";
          break;
        }
    } else if ((type & 0x2) && (type & 0x10000)) {
      if (empty && rule.omit == 1) return 0;
      kana();
      if (!std::strchr(value, ' ')) msg += "氏と名の間に半角スペースが必要です。";
    }
  } else {
    long count = MynaChars(value);
    if (count == 0 && rule.omit == 1) return 0;
    // Leaves two bytes for each character plus the terminator: 3 characters need 7 bytes.
    const size_t size = static_cast<size_t>(count) * 2 + 1;
    char* buf = new (std::nothrow) char[size];
    if (!buf) return -10000;
    const char* text = value;
    // If the conversion yields nothing, the original text and its count are checked instead. After
    // a conversion the count is taken again, since the length rule applies to the widened text.
    if (CConv().ConvToFullWidth(value, buf, static_cast<int>(size)) > 0) {
      text = buf;
      count = MynaChars(buf);
    }
    if (!_CheckStrCnt(count, rule.minChar, rule.maxChar, rule.omit)) {
      MynaLengthMessage(msg, rule.minChar, rule.maxChar, rule.omit);
      // The advice on shortening the text is added for values that are too long, not for those
      // that are too short.
      if (rule.maxChar > 0 && count > rule.maxChar) {
        CString n;
        n.Format("　電子申請データの作成中に、出力文字数を超過しました。\r\n　全角%ld文字以内になるよう、登録文字を修正してください。\r\n"
                 "　文字が溢れる場合は、正式な情報を書いたPDFを作成し、電子申請時に添付資料として提出してください。\r\n",
                 static_cast<long>(rule.maxChar));
        note = n.GetString();
      }
    }
    // 0x8140 is the full-width space in CP932.
    if (MynaHasWide(text, 0x8140, true)) msg += "連続したスペースが含まれています。";
    if ((type & 0x10000) && !MynaHasWide(text, 0x8140, false)) msg += "氏と名の間に全角スペースが必要です。";
    // text may point into buf, so the buffer can be freed only after the last check that reads
    // text.
    delete[] buf;
  }
  if (msg.empty()) return 0;
  *error = (std::string(rule.name) + "：" + msg + "\r\n" + note).c_str();
  return -10829;
}
