// The wage ledger's text export: the three layouts (header, column names,
// one record per employee and column with 421 value places and 50 time
// texts after them), the writer, and the flow a window's F9 runs around
// the text-output dialog. A failed export leaves the target as it was.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ClK050Access.h"
#include "ClK050Proc.h"
#include "ClK050Text.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "wlib/ClTxtOutDlg.h"
#include "frame/TextOutSettings.h"
#include "win/cstring.h"
#include "win/mbcs.h"
#include "wlib/converttime.h"

namespace {

// Exports the ledger through three fixed-size byte records: header, column names and body.
// ClK050TextJob::Run calls Make to build the buffers, the layouts and their accessors, lets the
// user choose the target, and has Write pass everything to ClK050Proc::OutputText, which fills the
// records and writes them to the clipboard or a file. The layouts and the code that fills the
// records share their byte offsets without any check between them, so both sides must change
// together. UseTimeTexts redirects body columns and must run between Make and Write.
constexpr int32_t kK050TxtFixed[4][2] = {{11, 12}, {31, 32}, {30, 31}, {12, 13}};
const char* const kK050TxtFixedNames[4] = {"社員コード", "氏名", "所属名", "月／回"};
// Each pair above is a column width and its stored bytes, one more for the closing zero. The sum,
// 88, is where the item places start in the names and body records.
constexpr int32_t kK050TxtFixedBytes = 12 + 32 + 31 + 13;

StTAFormat K050TxtColumn(const char* name, int32_t width, int32_t offset, int32_t size, int32_t kind) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = width, f.offset = offset, f.size = size, f.kind = kind, f.selected = 1;
  return f;
}

// Copies as much text as fits with a closing zero and never splits a double-byte character: a
// 12-byte place holds 11 bytes, so six double-byte characters are cut to five. The rest of the
// place is cleared, and a null text clears it all.
void K050TxtPut(unsigned char* rec, long offset, long size, const char* text) {
  char* out = reinterpret_cast<char*>(rec) + offset;
  size_t n = 0;
  const size_t len = text ? std::strlen(text) : 0;
  while (n < len) {
    // A lead byte at the very end of the text has no partner and counts as a single byte.
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < len ? 2 : 1;
    if (n + step > size_t(size) - 1) break;
    n += step;
  }
  std::memset(out, 0, size_t(size));
  if (n) std::memcpy(out, text, n);
}

// Strips spaces and tabs at both ends; null or blank text gives an empty string.
std::string K050TxtTrim(const char* s) {
  std::string t = s ? s : "";
  const size_t a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return t.substr(a, t.find_last_not_of(" \t") - a + 1);
}

// Puts the place of the failure into the message details and hands back the code to return.
long K050TxtProgramError(int line) {
  char detail[64];
  std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", line, "K050Proc");
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return -10070;
}

}  // namespace

namespace k050text {

// The offsets 0, 45 and 86 are the ones OutputText writes to; each is the sum of the sizes before
// it.
std::vector<StTAFormat> HeadLayout() {
  return {K050TxtColumn("集計期間", 44, 0, 45, 0), K050TxtColumn("部門", 40, 45, 41, 0),
          K050TxtColumn("支給グループ", 45, 86, 46, 0)};
}

// Builds both item layouts, so that names and body have the same columns in the same order. An
// item place is a text of kText bytes in the names record and an 8-byte value in the body, where
// items 1 and 2 start at 88 and 96.
static std::vector<StTAFormat> K050TxtItems(bool names) {
  std::vector<StTAFormat> l;
  int32_t at = 0;
  for (int i = 0; i < 4; ++i) l.push_back(K050TxtColumn(kK050TxtFixedNames[i], kK050TxtFixed[i][0], at, kK050TxtFixed[i][1], 0)), at += kK050TxtFixed[i][1];
  char name[32];
  for (int n = 1; n <= kItems; ++n) {
    std::snprintf(name, sizeof name, names ? "項目名%d" : "項目%d", n);
    l.push_back(K050TxtColumn(name, 13, at, names ? kText : 8, names ? 0 : 1));
    at += names ? kText : 8;
  }
  return l;
}

std::vector<StTAFormat> NamesLayout() { return K050TxtItems(true); }
std::vector<StTAFormat> BodyLayout() { return K050TxtItems(false); }

}  // namespace k050text

using namespace k050text;

// Writes the header, the names line, and then the records of n employees with m items each.
// Returns 0 or a negative code; the error exits inside the loops abort the target first.
long ClK050Proc::OutputText(ClTextAccessor* head, ClTextAccessor* names, ClTextAccessor* body, long clipboard,
                            const char* path, long n, long m, long, const std::vector<std::string>& itemNames,
                            const std::string& kikan, const std::string& bumon, const std::string& group) {
  if (!head || !names || !body || !m_acc) return -10007;
  // The records have places for kItems items, so a larger count would write past them.
  if (m > kItems) m = kItems;
  std::unique_ptr<ClTextTarget> target;
  try {
    std::memset(head->GetRecord(), 0, kHeadBytes);
    std::memset(names->GetRecord(), 0, kNamesBytes);
    std::memset(body->GetRecord(), 0, kBodyBytes);
    if (clipboard) {
      auto* clip = new (std::nothrow) ClTextClipboard;
      if (!clip) return -10000;
      target.reset(clip);
      // All three accessors are attached before the target is opened, for the clipboard and the
      // file alike.
      for (ClTextAccessor* a : {head, names, body})
        if (target->Attach(a) < 0) return target->Abort(), -10500;
      if (clip->Open(ClTextClipboard::modeWrite) < 0) return target->Abort(), -10500;
    } else {
      auto* file = new (std::nothrow) ClTextFile;
      if (!file) return -10000;
      target.reset(file);
      for (ClTextAccessor* a : {head, names, body})
        if (target->Attach(a) < 0) return target->Abort(), -10500;
      if (file->Open(path, ClTextFile::modeNew) < 0) return target->Abort(), -10500;
    }
    // Shared exit once the target is open: abort first, then pass the code on.
    const auto fail = [&](long id) {
      target->Abort();
      return id;
    };
    unsigned char* hr = head->GetRecord();
    K050TxtPut(hr, 0, 45, kikan.c_str());
    K050TxtPut(hr, 45, 41, bumon.c_str());
    K050TxtPut(hr, 86, 46, group.c_str());
    if (head->Write() != 0) return fail(-10500);
    unsigned char* nr = names->GetRecord();
    // The step adds the size of place i before i moves on, so at is the offset of the next place.
    for (int i = 0, at = 0; i < 4; at += kK050TxtFixed[i][1], ++i) K050TxtPut(nr, at, kK050TxtFixed[i][1], kK050TxtFixedNames[i]);
    for (long j = 0; j < m && j < long(itemNames.size()); ++j)
      K050TxtPut(nr, kK050TxtFixedBytes + kText * j, kText, K050TxtTrim(itemNames[size_t(j)].c_str()).c_str());
    names->Write();  // as the ledger always did: a failed name line is found at the next write
    std::unique_ptr<StK050TABLE> table(new (std::nothrow) StK050TABLE);
    std::unique_ptr<StK050COLUMN> col(new (std::nothrow) StK050COLUMN);
    if (!table || !col) return fail(-10000);
    // The time items in item order: their texts follow the 421 values.
    std::vector<long> times;
    // Collects the items of Kind 6 in item order. UseTimeTexts numbers its slots by the same rule,
    // and the two must agree or a column would show another item's time.
    for (long i = 0; i < long(m_items.size()) && times.size() < size_t(kTimes); ++i)
      if (m_items[size_t(i)].Kind == 6) times.push_back(i);
    unsigned char* br = body->GetRecord();
    for (long e = 0; e < n; ++e) {
      StK050SYAINLINE line{};
      StK050SYAININFO info{};
      long used = 0;
      if (long r = GetSyainInfo(&line, e); r < 0) return fail(r);
      if (long r = m_acc->GetSyainData(&info, e); r < 0) return fail(r);
      if (long r = GetSyainData(table.get(), info.ShainCode, &used); r < 0) return fail(r);
      std::string dept = "所属なし";
      if (info.BumonId != 0) GetBumonName(1, info.BumonId, &dept);
      // Runs one pass beyond the used columns for the total: with three columns, k = 3 writes it.
      // An employee without columns still gets a total record.
      for (long k = 0; k <= used; ++k) {
        const bool total = k == used;
        if (long r = GetColumnData(table.get(), nullptr, col.get(), total ? kK050Total : k, 3); r < 0) return fail(r);
        // The record is reused, so it is cleared to keep the previous column's values out.
        std::memset(br, 0, kBodyBytes);
        K050TxtPut(br, 0, 12, line.Code);
        K050TxtPut(br, 12, 32, line.Name);
        K050TxtPut(br, 44, 31, dept.c_str());
        K050TxtPut(br, 75, 13, total ? "合計" : col->Heading + 4);
        // Copied as raw 8-byte values, the form BodyLayout declares for the item places.
        for (long j = 0; j < m; ++j) std::memcpy(br + kK050TxtFixedBytes + 8 * j, &col->Values[j], 8);
        for (size_t t = 0; t < times.size(); ++t) {
          CY v;
          // The stored integer is passed as the raw content of the CY, without any scaling.
          v.int64 = col->Values[times[t]];
          char text[32] = {};
          CConvertTime::ConvertTime(text, v, 10, false, 0);
          // The time texts are filled in every record, whether or not they were asked for; the
          // column formats decide if the value or the text is used.
          K050TxtPut(br, kTimeArea + kText * long(t), kText, text);
        }
        if (body->Write() != 0) return fail(-10500);
      }
    }
    if (target->Close() != 0) return -10500;
    return 0;
  } catch (...) {
    // The exception may come before a target exists, hence the test.
    if (target) target->Abort();
    return K050TxtProgramError(__LINE__);
  }
}

// ---- the export a window runs ---------------------------------------------------------------------

ClK050TextJob::ClK050TextJob(ClK050Proc* proc, const StK050SYUKEIINFO* cond, long shainCount, long gengou)
    : m_proc(proc), m_cond(cond), m_shain(shainCount), m_gengou(gengou) {}
ClK050TextJob::~ClK050TextJob() = default;

long ClK050TextJob::Make() {
  if (!m_proc || !m_cond) return -10007;
  m_items = std::min<long>(m_proc->GetItemCount(), kItems);
  // The buffers get their full size before the accessors receive their addresses.
  m_headRec.assign(kHeadBytes, 0), m_namesRec.assign(kNamesBytes, 0), m_bodyRec.assign(kBodyBytes, 0);
  const std::vector<StTAFormat> hl = HeadLayout(), nl = NamesLayout(), bl = BodyLayout();
  m_head.reset(new (std::nothrow) ClTextAccessor("TK050OH", hl.data(), 3, m_headRec.data(), kHeadBytes));
  m_names.reset(new (std::nothrow) ClTextAccessor("TK051OH", nl.data(), m_items + 4, m_namesRec.data(), kNamesBytes));
  // The layouts always describe kItems items; the count passed limits the accessor to the four
  // fixed columns and the items in use.
  m_body.reset(new (std::nothrow) ClTextAccessor("TK050OB", bl.data(), m_items + 4, m_bodyRec.data(), kBodyBytes));
  if (!m_head || !m_names || !m_body) return -10000;
  m_itemNames.clear();
  for (long j = 0; j < m_items; ++j) {
    const StK050ITEM* it = m_proc->GetItem(j);
    m_itemNames.push_back(K050TxtTrim(it ? it->Name : ""));
    // Replaces the numbered placeholder with the item's own name. Items start at column 4, after
    // the fixed ones; a missing item gets an empty name and no fraction digits.
    m_body->SetName(j + 4, m_itemNames.back().c_str());
    m_body->SetFraction(j + 4, it && it->Kind >= 4 && it->Kind <= 6 ? 2 : 0);
  }
  return 0;
}

// Points the body columns of Kind 6 items at their texts behind the values. If items 10 and 25 are
// of that kind, columns 14 and 29 move to kTimeArea and kTimeArea + kText.
long ClK050TextJob::UseTimeTexts() {
  StTAFormat* live = m_body->GetFormat();
  long slot = 0;
  for (long j = 0; j < m_items; ++j) {
    const StK050ITEM* it = m_proc->GetItem(j);
    if (!it || it->Kind != 6) continue;
    // Stops the export before anything is written, as there is no text place left for this item.
    if (slot >= kTimes) {
      ClMsgMgr::Instance()->SetDtlMsg("項目数が多すぎます。");
      return -10031;
    }
    live[j + 4].kind = 0;
    live[j + 4].size = kText;
    live[j + 4].offset = int32_t(kTimeArea + kText * slot++);
  }
  return 0;
}

long ClK050TextJob::Write(long clipboard, const char* path) {
  std::string kikan, bumon, group;
  m_proc->GetJokenText(1, m_cond, &kikan);
  m_proc->GetJokenText(2, m_cond, &bumon);
  m_proc->GetJokenText(3, m_cond, &group);
  return m_proc->OutputText(m_head.get(), m_names.get(), m_body.get(), clipboard, path, m_shain, m_items, m_gengou,
                            m_itemNames, kikan, bumon, group);
}

long ClK050TextJob::Run(CWnd* owner) {
  // With no employees there is nothing to export, and no dialog appears.
  if (m_shain < 1) return 0;
  if (long r = Make(); r != 0) return r;
  std::unique_ptr<ClTxtOutDlg> dlg(new (std::nothrow) ClTxtOutDlg(owner));
  if (!dlg) return -10000;
  const StTXTOUTSAVE saved = textout::Load("K0500003");
  textout::Preset(*dlg, saved, saved.Path[0] ? CString(saved.Path) : textout::InDocuments("年間賃金台帳.txt"));
  dlg->SetShowTimePause(1);
  std::vector<StTAOrder> order;
  long kind = 0;
  char path[261] = {};
  // A false answer ends the run with 0, the same result as a finished export.
  if (!textout::Ask(*dlg, m_body.get(), &order, "K0500005", 8050, &kind, path, sizeof path)) return 0;
  if (dlg->GetModeTimePause() == 1)
    if (long r = UseTimeTexts(); r != 0) return r;
  textout::Follow(*dlg, m_body.get(), m_names.get(), {m_head.get()});
  // The result is tested only after the column order and the dialog's settings are stored, so a
  // failed write does not lose them. The log entry is made on success only.
  const long r = Write(kind, path);
  m_body->SaveOrder(0);
  dlg->SendFileAndSaveData(owner);
  textout::Store(*dlg, "K0500003", kind, path);
  if (r < 0) return r;
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_shain);
  log->SetArray(dlg->OutputLogName(kind, path, sizeof path));
  log->InsertLogData(8050, 10500, 5, 0, 0);
  return 0;
}
