// The bonus bank-transfer processor (see ClR040Proc.h).
#include "ClR040Proc.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClR040Access.h"
#include "ClTextFile.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace r040text {
namespace {

StTAFormat R040Text(const char* name, int32_t length, size_t offset) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = length, f.offset = static_cast<int32_t>(offset), f.size = length + 1, f.kind = 0, f.selected = 1;
  return f;
}

const char* const kR040Titles[] = {"銀行名", "支店名", "科目", "口座番号", "社員コード", "受取人", "振込金額"};
const int32_t kR040Widths[] = {30, 30, 4, 8, 10, 30, 11};

}  // namespace

bool Make(Layouts* l) {
  const StTAFormat head[] = {R040Text("賞与名称", 50, offsetof(HeadRecord, bonusName)),
                             R040Text("支給グループ", 48, offsetof(HeadRecord, group)),
                             R040Text("明細表示", 17, offsetof(HeadRecord, detail)),
                             R040Text("振込金額がゼロを表示", 29, offsetof(HeadRecord, zero)),
                             R040Text("支給日", 27, offsetof(HeadRecord, payDate))};
  StTAFormat title[7], body[7];
  size_t at = 0;
  for (int i = 0; i < 7; ++i) {
    title[i] = R040Text(kR040Titles[i], kR040Widths[i], at);
    body[i] = title[i];
    at += static_cast<size_t>(kR040Widths[i]) + 1;
  }
  body[6].size = 8, body[6].kind = 1;
  l->headAcr.reset(new (std::nothrow) ClTextAccessor("TR040OH", head, 5, &l->head, sizeof l->head));
  l->titleAcr.reset(new (std::nothrow) ClTextAccessor("TR041OH", title, 7, &l->title, sizeof l->title));
  l->bodyAcr.reset(new (std::nothrow) ClTextAccessor("TR040OB", body, 7, &l->body, sizeof l->body));
  return l->headAcr && l->titleAcr && l->bodyAcr;
}

}  // namespace r040text

void R040CallText(char* out, size_t size, int kind, int showZero, const StR040COND& cond,
                  const StBPAYMOTOBANKCOMBODATA* moto) {
  if (!out || !size) return;
  const char* v = showZero ? "3" : "4";
  int n = 0;
  auto add = [&](int w) { n = w < 0 ? n : n + w > static_cast<int>(size) ? static_cast<int>(size) : n + w; };
  const long yc = cond.YearCount, count = cond.GroupCount;
  if (kind == 0)
    add(std::snprintf(out, size, "{call kwen_sp_R040_GetFurikomiData%s(%ld,%ld", v, yc, count));
  else if (kind == 1 || !moto)
    add(std::snprintf(out, size, "{call kwen_sp_R040_GetFurikomiDataSaki%s(%ld,%ld", v, yc, count));
  else
    add(std::snprintf(out, size, showZero ? "{call kwen_sp_R040_GetFurikomiDataSaki3( %ld,%ld"
                                          : "{call kwen_sp_R040_GetFurikomiDataSaki4( %ld, %ld",
                      yc, count));
  for (int i = 0; i < 99; ++i) add(std::snprintf(out + n, size - n, ", %ld", static_cast<long>(cond.GroupID[i])));
  if (kind == 2 && moto) {
    add(std::snprintf(out + n, size - n, ", %ld, %ld, %ld, %ld", static_cast<long>(moto->BankCode),
                      static_cast<long>(moto->ShitenCode), static_cast<long>(moto->Kamoku),
                      static_cast<long>(moto->KozaNo)));
    std::snprintf(out + n, size - n, " )}");
  } else {
    std::snprintf(out + n, size - n, ")}");
  }
}

ClR040Proc::ClR040Proc() = default;

ClR040Proc::~ClR040Proc() { delete m_r040; }

long ClR040Proc::CreateAccess() {
  delete m_r040;
  m_r040 = new (std::nothrow) ClR040Access;
  return m_r040 ? 0 : -10000;
}

long ClR040Proc::GetGroup(long* count, long* ids) { return m_r040 ? m_r040->GetGroup(count, ids) : -10007; }

namespace {

void R040Put(char* dst, size_t size, const char* src) { std::snprintf(dst, size, "%s", src ? src : ""); }

}  // namespace

long ClR040Proc::WriteText(ClTextAccessor* header, ClTextAccessor* titles, ClTextAccessor* body, long target,
                           const char* path, const char* bonusName, long payDate, const char* groupCaption, int detail,
                           int showZero, long era) {
  if (!header || !titles || !body) return -10007;
  auto* h = reinterpret_cast<r040text::HeadRecord*>(header->GetRecord());
  auto* t = reinterpret_cast<r040text::TitleRecord*>(titles->GetRecord());
  auto* b = reinterpret_cast<r040text::BodyRecord*>(body->GetRecord());
  std::memset(h, 0, sizeof *h);
  std::memset(t, 0, sizeof *t);
  std::memset(b, 0, sizeof *b);
  ClTextFile* file = nullptr;
  ClTextClipboard* clip = nullptr;
  ClTextTarget* out = nullptr;
  if (target == 0) out = file = new (std::nothrow) ClTextFile;
  else out = clip = new (std::nothrow) ClTextClipboard;
  if (!out) return -10000;
  struct Done {
    ClTextTarget* t;
    ~Done() { delete t; }  // an unclosed target is aborted
  } done{out};
  if (out->Attach(header) || out->Attach(titles) || out->Attach(body)) return -10500;
  if ((file ? file->Open(path ? path : "", ClTextFile::modeNew) : clip->Open(ClTextClipboard::modeWrite)) != 0)
    return -10500;

  char text[128];
  std::snprintf(h->bonusName, sizeof h->bonusName, "賞与名称：%s", bonusName ? bonusName : "");
  std::snprintf(h->group, sizeof h->group, "支給グループ：%s", groupCaption ? groupCaption : "");
  R040Put(h->detail, sizeof h->detail, detail ? "明細表示：する" : "明細表示：しない");
  R040Put(h->zero, sizeof h->zero, showZero ? "振込金額がゼロを表示：する" : "振込金額がゼロを表示：しない");
  CConvYmd ymd;
  *text = 0;
  if (era == 0) ymd.ConvWareki(text, payDate, 3);
  else if (era == 1) ymd.ConvSeireki(text, payDate, 3);
  std::snprintf(h->payDate, sizeof h->payDate, "支給日：%s", text);
  if (header->Write()) return -10500;
  for (int i = 0; i < 7; ++i) {
    static const size_t at[] = {offsetof(r040text::TitleRecord, bank),   offsetof(r040text::TitleRecord, shiten),
                                offsetof(r040text::TitleRecord, kamoku), offsetof(r040text::TitleRecord, koza),
                                offsetof(r040text::TitleRecord, shain),  offsetof(r040text::TitleRecord, name),
                                offsetof(r040text::TitleRecord, kin)};
    static const size_t size[] = {31, 31, 5, 9, 11, 31, 12};
    R040Put(reinterpret_cast<char*>(t) + at[i], size[i], titles->GetFormat()[i].name);
  }
  if (titles->Write()) return -10500;

  const long rows = GetDataCnt(detail);
  long count = 0;
  CY total{};
  GetTotalData(&count, &total);
  // Each paying account adds a heading and a subtotal row to the details.
  const long transfers = detail ? rows - 2 * GetDataCnt(0) : count;
  for (long i = 0; i < rows; ++i) {
    StBPAYMTRXDATA row{};
    if (long r = GetData(&row, i, detail, 0, 1); r < 0) return r;
    std::memset(b, 0, sizeof *b);
    R040Put(b->bank, sizeof b->bank, row.BankName);
    R040Put(b->shiten, sizeof b->shiten, row.ShitenName);
    R040Put(b->kamoku, sizeof b->kamoku, row.Kamoku);
    R040Put(b->koza, sizeof b->koza, row.KozaNo);
    R040Put(b->shain, sizeof b->shain, row.ShainCode);
    R040Put(b->name, sizeof b->name, row.Name);
    b->kin.int64 = row.Kin.int64;  // packed both sides: by value
    const bool heading = !std::strcmp(row.Name, "＜振込元＞");
    const bool subtotal = !std::strcmp(row.BankName, "＜小計＞");
    for (int c : {1, 2, 3}) body->SetMask(c, subtotal ? 1 : 0);
    body->SetMask(4, heading || subtotal ? 1 : 0);
    body->SetMask(6, heading ? 1 : 0);
    if (body->Write()) return -10500;
  }
  std::memset(b, 0, sizeof *b);
  R040Put(b->bank, sizeof b->bank, "＜合計＞");
  char grouped[32];
  CConv().CommaStr(grouped, static_cast<LONG>(transfers));
  std::snprintf(b->name, sizeof b->name, "%s件", grouped);
  b->kin = total;
  if (body->Write()) return -10500;
  if (out->Close()) return -10500;
  return 0;
}
