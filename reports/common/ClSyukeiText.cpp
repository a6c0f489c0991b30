// The tallies' text export (F9): the layouts made from one column list,
// the processing's writer of the three display orders and the window's
// flow around the text-output dialog. A failed export leaves the previous
// file as it was: the target is aborted, never closed half-written.
#include "ClSyukeiText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClSyukeiProc.h"
#include "ClSyukeiWnd.h"
#include "ClTextFile.h"
#include "wlib/ClTxtOutDlg.h"
#include "common/ClSyukeiWndKind.h"
#include "frame/TextOutSettings.h"
#include "win/cstring.h"
#include "win/mbcs.h"
#include "wlib/converttime.h"

namespace syukeitext {

namespace {

// In the tables below size is width plus one, the extra byte holding the terminating zero.
struct Fixed {
  const char* name;
  int32_t width, size;
};
// The fixed columns of each order; the bonus tally names the first column
// of its department order's layout "部門名".
const Fixed kFixed[3][3] = {{{"社員コード", 10, 11}, {"氏名", 30, 31}, {nullptr, 0, 0}},
                            {{"所属", 34, 35}, {"社員コード", 10, 11}, {"氏名", 30, 31}},
                            {{"部門名", 34, 35}, {"集計区分", 10, 11}, {"人数", 10, 11}}};
// The sizes put the three texts at offsets 0, 45 and 86. OutText writes them at these literal
// offsets, so a changed size must be changed there too.
constexpr Fixed kTitle[3] = {{"集計期間", 44, 45}, {"部門", 40, 41}, {"支給グループ", 45, 46}};

StTAFormat Column(const char* name, int32_t width, int32_t offset, int32_t size, int32_t kind) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = width, f.offset = offset, f.size = size, f.kind = kind, f.selected = 1;
  return f;
}

// Order 0 has two fixed columns, which keeps loops off the null third entry of its row in kFixed.
int FixedCount(long jun) { return jun == 0 ? 2 : 3; }

}  // namespace

// Gives 42 bytes for order 0, 77 for order 1 and 57 for order 2. An order out of range falls back
// to row 0, whose empty third entry adds nothing, so it also gives 42.
long FixedBytes(long jun) {
  long n = 0;
  for (int i = 0; i < FixedCount(jun); ++i) n += kFixed[jun < 0 || jun > 2 ? 0 : jun][i].size;
  return n;
}

Layout TitleLayout(bool bonus) {
  Layout l{};
  std::snprintf(l.id, sizeof l.id, "TK0%c0OH", bonus ? '3' : '2');
  int32_t at = 0;
  // The offset is passed before it is advanced, so each column starts where the previous one ends
  // and the final value is the record length, 132.
  for (const Fixed& f : kTitle) l.cols.push_back(Column(f.name, f.width, at, f.size, 0)), at += f.size;
  l.fixed = 3;
  l.recordBytes = at;
  return l;
}

Layout OrderLayout(bool bonus, long jun, Which which) {
  // Must come before the order is used as an index into kFixed and as the digit in the layout's
  // id; order 0 of the salary tally gives TK021OH and TK021OB.
  if (jun < 0 || jun > 2) jun = 0;
  Layout l{};
  std::snprintf(l.id, sizeof l.id, "TK0%c%c%s", bonus ? '3' : '2', static_cast<char>('1' + jun),
                which == kHead ? "OH" : "OB");
  l.fixed = FixedCount(jun);
  int32_t at = 0;
  for (int i = 0; i < l.fixed; ++i) {
    const Fixed& f = kFixed[jun][i];
    const char* name = jun == 1 && i == 0 && bonus ? "部門名" : f.name;
    l.cols.push_back(Column(name, f.width, at, f.size, 0));
    at += f.size;
  }
  char name[32];
  for (int n = 1; n <= kItems; ++n) {
    std::snprintf(name, sizeof name, which == kHead ? "項目名%d" : "項目%d", n);
    // A heading is a text slot, while a data item is an 8-byte integer of column kind 1. The item
    // offsets of the two records therefore differ, though their fixed columns agree.
    const int32_t size = which == kHead ? kSlot : 8;
    l.cols.push_back(Column(name, 13, at, size, which == kHead ? 0 : 1));
    at += size;
  }
  // The time slots are extra room behind the last amount and have no column of their own. OnF9Key
  // points a time column there when times are to be written as text.
  if (which == kBody) {
    l.timeArea = at;
    l.timeSlots = bonus ? 10 : 40;
    at += kSlot * l.timeSlots;
  }
  l.recordBytes = at;
  return l;
}

// Copies as many whole characters as fit and always terminates. With size 11 and 9 bytes taken, a
// two-byte character is left out since 9 + 2 exceeds 10. A lead byte at the very end of the text
// counts as one byte. A null text gives an empty string, and bytes behind the terminator are left
// as they were.
void CopyCut(char* out, size_t size, const char* text) {
  if (!out || size == 0) return;
  size_t n = 0;
  const size_t len = text ? std::strlen(text) : 0;
  while (n < len) {
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < len ? 2 : 1;
    if (n + step > size - 1) break;
    n += step;
  }
  if (n) std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace syukeitext

namespace {

using namespace syukeitext;

// Strips ASCII blanks at both ends; a full-width space stays. Null or all-blank input gives an
// empty string.
std::string Trimmed(const char* s) {
  std::string t = s ? s : "";
  const char* ws = " \t\r\n";
  const size_t a = t.find_first_not_of(ws);
  if (a == std::string::npos) return "";
  return t.substr(a, t.find_last_not_of(ws) - a + 1);
}

void Put(ClTextAccessor* acc, long offset, long size, const char* text) {
  CopyCut(reinterpret_cast<char*>(acc->GetRecord()) + offset, size_t(size), text);
}

}  // namespace

// Writes the title, the headings, one record per row and the grand total, in that order. Returns 0
// or a negative message id. The order must already be 0, 1 or 2, because it indexes kHeads
// unchecked; OnF9Key sees to that.
long ClSyukeiProc::OutText(ClTextAccessor* title, ClTextAccessor* head, ClTextAccessor* body, long kind,
                           const char* path, long rows, long items, long jun, long hyojiKbn, char* const* titles,
                           const std::string* kikan, const std::string* bumon, const std::string* group) {
  if (!title || !head || !body || !titles) return -10007;
  const StTAFormat* live = body->GetFormat();
  const int f = jun == 0 ? 2 : 3;
  // The records have room for kItems amounts, so further columns are dropped.
  if (items > kItems) items = kItems;
  const long fixedBytes = FixedBytes(jun);
  std::memset(title->GetRecord(), 0, size_t(kTitleBytes));
  std::memset(head->GetRecord(), 0, size_t(fixedBytes + kSlot * kItems));
  // The data record: its fixed columns, the amounts, then the time texts
  // wherever the live layout points a time column.
  long bodyBytes = fixedBytes + 8L * kItems;
  // A column of kind 0 among the items is one that OnF9Key moved to a time slot. With two of them
  // the record is cleared up to the end of the second slot; with none it ends after the amounts.
  for (long j = 0; j < items; ++j)
    if (live[f + j].kind == 0) bodyBytes = std::max<long>(bodyBytes, live[f + j].offset + kSlot);
  unsigned char* rec = body->GetRecord();

  std::unique_ptr<ClTextTarget> target;
  if (kind == 0) {
    auto* file = new (std::nothrow) ClTextFile;
    if (!file) return -10000;
    target.reset(file);
    // All three layouts are attached before the target is opened, and a failure at either step
    // aborts it. The raw pointer is kept beside the owning one because the file and the clipboard
    // class are opened with different arguments.
    for (ClTextAccessor* a : {title, head, body})
      if (target->Attach(a) < 0) return target->Abort(), -10500;
    if (file->Open(path, 10) < 0) return target->Abort(), -10500;
  } else {
    auto* clip = new (std::nothrow) ClTextClipboard;
    if (!clip) return -10000;
    target.reset(clip);
    for (ClTextAccessor* a : {title, head, body})
      if (target->Attach(a) < 0) return target->Abort(), -10500;
    if (clip->Open(2) < 0) return target->Abort(), -10500;
  }
  // Every failure once the target is open goes through here, so the abort cannot be forgotten; the
  // id is handed back unchanged.
  const auto fail = [&](long id) {
    target->Abort();
    return id;
  };

  Put(title, 0, 45, kikan ? kikan->c_str() : "");
  Put(title, 45, 41, bumon ? bumon->c_str() : "");
  Put(title, 86, 46, group ? group->c_str() : "");
  if (title->Write() != 0) return fail(-10500);

  // The department totals order heads its first column "所属", as the grid does.
  static const char* const kHeads[3][3] = {
      {"社員コード", "氏名", nullptr}, {"所属", "社員コード", "氏名"}, {"所属", "集計区分", "人数"}};
  for (int i = 0, at = 0; i < f; at += int(head->GetFormat()[i].size), ++i)
    Put(head, at, head->GetFormat()[i].size, kHeads[jun][i]);
  // The titles array starts with the fixed columns, so item j is found at f + j, the same index as
  // in the live layout.
  for (long j = 0; j < items; ++j)
    Put(head, fixedBytes + kSlot * j, kSlot, Trimmed(titles[f + j]).c_str());
  if (head->Write() != 0) return fail(-10500);

  const bool times = (hyojiKbn & kKintai) != 0;
  // Each amount goes into its 8-byte field, time columns included; a moved time column also gets
  // its text in the slot. The copy is bytewise because the fields are not aligned: they start at
  // byte 42, 77 or 57.
  const auto amounts = [&](const int64_t* values) {
    for (long j = 0; j < items; ++j) {
      std::memcpy(rec + fixedBytes + 8 * j, &values[j], 8);
      const StTAFormat& c = live[f + j];
      if (times && c.kind == 0 && GetKintaiKind(j) == 6) {
        CY v;
        v.int64 = values[j];
        char text[32] = {};
        CConvertTime::ConvertTime(text, v, 10, false, 0);
        CopyCut(reinterpret_cast<char*>(rec) + c.offset, kSlot, text);
      }
    }
  };
  char ninzu[24];
  // Rows are read a block at a time: the department orders find a block's
  // first row by a walk from the start.
  constexpr long kBlock = 50;
  std::unique_ptr<StSYUKEIROW[]> block(new (std::nothrow) StSYUKEIROW[kBlock]);
  if (!block) return fail(-10000);
  for (long r = 0; r < rows; ++r) {
    // Refills the block at each multiple of 50: 120 rows are read as 50, 50 and 20. A negative
    // result ends the export with that id.
    if (r % kBlock == 0)
      if (long got = GetMtrxData(block.get(), r, std::min(kBlock, rows - r), jun, hyojiKbn); got < 0) return fail(got);
    // Clearing per row is needed because Put writes no further than the terminator; otherwise the
    // tail of a longer text or the code of an earlier row would remain.
    std::memset(rec, 0, size_t(bodyBytes));
    const StSYUKEIROW& m = block[r % kBlock];
    std::snprintf(ninzu, sizeof ninzu, "%d人", static_cast<int>(m.Ninzu));
    const bool kei = IsBumonKeiRow(m.Level), choku = IsChokuzokuKeiRow(m.Level);
    if (jun == 0) {
      Put(body, 0, 11, m.Code), Put(body, 11, 31, m.Name);
    } else {
      Put(body, 0, 35, m.Caption);
      if (!choku) Put(body, 35, 11, m.Code);
      // The third column starts at 46, after 35 and 11 bytes. In order 1 it holds the employee's
      // name, but the headcount on both kinds of subtotal row; in order 2 it is always the
      // headcount.
      Put(body, 46, jun == 1 ? 31 : 11, jun == 2 || kei || choku ? ninzu : m.Name);
    }
    amounts(m.Value);
    if (body->Write() != 0) return fail(-10500);
  }

  std::memset(rec, 0, size_t(bodyBytes));
  std::snprintf(ninzu, sizeof ninzu, "%d人", static_cast<int>(GetShainCount(jun)));
  if (jun == 0) Put(body, 0, 11, "＜総計＞"), Put(body, 11, 31, ninzu);
  else Put(body, 35, 11, "＜総計＞"), Put(body, 46, jun == 1 ? 31 : 11, ninzu);
  // The size is at least 1, so a zero or negative item count does not turn into an empty or a huge
  // vector.
  std::vector<int64_t> totals(size_t(items > 0 ? items : 1));
  for (long j = 0; j < items; ++j) GetSoukeiValue(&totals[size_t(j)], j, hyojiKbn);
  amounts(totals.data());
  if (body->Write() != 0) return fail(-10500);
  return target->Close() < 0 ? -10500 : 0;
}

void ClSyukeiWnd::OnF9Key() {
  // Returns the focus to the grid on every way out, including the early returns, where the
  // destructor runs after Show has finished.
  struct Back {
    ClSyukeiWnd* w;
    ~Back() {
      if (w->m_pMtrx && ::IsWindow(w->m_pMtrx->GetSafeHwnd())) w->m_pMtrx->SetFocus();
    }
  } back{this};
  if (m_nRowCnt < 1 || !m_pProc) return Show(-10502);
  const bool bonus = m_kind.bonus;
  const char* saveKey = bonus ? "K0300003" : "K0200003";
  const StSyukeiJoken j = Joken();
  // Any other order becomes 0, so the layouts, the column count f and OutText all work with the
  // same one.
  const long jun = j.jun == 1 || j.jun == 2 ? j.jun : 0;
  const int f = jun == 0 ? 2 : 3;
  const long items = m_nDispItemCnt > kItems ? kItems : m_nDispItemCnt;

  std::unique_ptr<ClTxtOutDlg> dlg(new (std::nothrow) ClTxtOutDlg(this));
  if (!dlg) return Show(-10000);
  const StTXTOUTSAVE saved = textout::Load(saveKey);
  textout::Preset(*dlg, saved,
                  saved.Path[0] ? CString(saved.Path) : textout::InDocuments(bonus ? "賞与集計表.txt" : "給与集計表.txt"));

  const Layout tl = TitleLayout(bonus), hl = OrderLayout(bonus, jun, kHead), bl = OrderLayout(bonus, jun, kBody);
  // The layouts and buffers are declared before the accessors that receive pointers to them, so
  // they are destroyed after them. The buffers have the full record length, even though the
  // accessors are told of just f + items columns.
  std::vector<unsigned char> trec(size_t(tl.recordBytes)), hrec(size_t(hl.recordBytes)), brec(size_t(bl.recordBytes));
  std::unique_ptr<ClTextAccessor> title(new (std::nothrow) ClTextAccessor(tl.id, tl.cols.data(), 3, trec.data(),
                                                                          tl.recordBytes));
  std::unique_ptr<ClTextAccessor> head(new (std::nothrow) ClTextAccessor(hl.id, hl.cols.data(), f + items,
                                                                         hrec.data(), hl.recordBytes));
  std::unique_ptr<ClTextAccessor> body(new (std::nothrow) ClTextAccessor(bl.id, bl.cols.data(), f + items,
                                                                         brec.data(), bl.recordBytes));
  if (!title || !head || !body) return Show(-10000);
  for (long c = 0; c < items; ++c) {
    body->SetName(f + c, Trimmed(m_pAll[f + c]).c_str());
    body->SetFraction(f + c, m_pProc->GetItemDecimalType(c, j.kbn));
  }
  dlg->SetShowTimePause(1);
  std::vector<StTAOrder> order;
  long kind = 0;
  char path[261] = {};
  if (!textout::Ask(*dlg, body.get(), &order, bonus ? "K0300004" : "K0200004", m_kind.code, &kind, path,
                    sizeof path))
    return;

  const int timeMode = dlg->GetModeTimePause();
  // Time columns become text slots behind the amounts; a data record has
  // room for so many only, whatever the dialog was given.
  if (timeMode == 1 && (j.kbn & ClSyukeiProc::kKintai)) {
    StTAFormat* live = body->GetFormat();
    long slot = 0;
    for (long c = 0; c < items; ++c) {
      // Columns that are not times keep kind 1 and their amount field, and do not use up a slot.
      if (m_pProc->GetKintaiKind(c) != 6) continue;
      // With the bonus tally's 10 slots, the eleventh time column makes 11 > 10 and ends the
      // export before any output is opened.
      if (slot + 1 > bl.timeSlots) {
        ClMsgMgr::Instance()->SetDtlMsg("項目数が多すぎます。");
        return Show(-10031);
      }
      // Kind 0 is also the sign by which OutText knows that it has to write a text here. The third
      // time column lands at timeArea + 2 * kSlot.
      live[f + c].kind = 0;
      live[f + c].offset = static_cast<int32_t>(bl.timeArea + kSlot * slot++);
    }
  }
  textout::Follow(*dlg, body.get(), head.get(), {title.get()});

  std::string kikan, bumon, group;
  GetJokenStr(&kikan, &bumon, &group, 0);
  long r = 0;
  // Strings and vectors in OutText can still throw although its explicit allocations do not. Such
  // an exception becomes message -10070, and unwinding destroys the target.
  try {
    r = m_pProc->OutText(title.get(), head.get(), body.get(), kind, path, m_nRowCnt, items, jun, j.kbn, m_pAll,
                         &kikan, &bumon, &group);
  } catch (...) {
    char detail[96];
    std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", __LINE__, bonus ? "K030Proc" : "K020Proc");
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    r = -10070;
  }
  // The dialog's settings are stored before the result is looked at, so they are kept after a
  // failed export too.
  body->SaveOrder(0);
  dlg->SendFileAndSaveData(this);
  dlg->SetSelect(0);  // the column choice is not remembered
  textout::Store(*dlg, saveKey, kind, path);
  if (r < 0) return Show(r);
  // Reached by successful exports alone; the row count is added before the output's name.
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_nRowCnt);
  log->SetArray(dlg->OutputLogName(kind, path, sizeof path));
  log->InsertLogData(m_kind.code, 10500, 5, 0, 0);
}
