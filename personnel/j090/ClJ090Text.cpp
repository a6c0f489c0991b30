// The employee analysis tables' text layouts and records: header, column
// titles, one record per analysis row, the grand total.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClJ090Proc.h"
#include "ClMsgMgr.h"
#include "ClTextFile.h"
#include "J090Layouts.h"
#include "wlib/conv.h"

namespace {

// Builds fixed-width records for the header, the column titles, each analysis row and the grand
// total, and writes them to a file or the clipboard. J090Table describes the fields of a layout,
// J090Cached keeps the tables, and TJ090Layout pairs a table with a byte buffer of matching size.
// OutText attaches the three layouts to the target, opens it, then fills the same data buffer
// through J090Set for each row it gets from GetRows. The totals must have been made before the
// export starts.
struct J090Field {
  const char* name;
  int length;
};

// The static table of a layout (fixed fields, then 23 value fields).
std::vector<StTAFormat> J090Table(const char* id) {
  std::vector<J090Field> f;
  const std::string which(id);
  if (which == "TJ090OH") f = {{"分析表名", 43}, {"情報取得元", 67}, {"集計期間", 37}, {"部門", 27}, {"役職", 27}};
  // Title and data layouts share their lengths (the larger of each pair).
  else if (which == "TJ091OH" || which == "TJ091OB") f = {{"付箋", 25}, {"社員コード", 11}, {"氏名", 41}};
  else f = {{"見出し", 41}, {"付箋", 25}, {"社員コード", 11}, {"氏名", 41}};
  const bool values = which != "TJ090OH";
  // The list grows with each call and may move its strings, so f holds a null name for numbered
  // fields instead of a pointer. The names are looked up once the list is complete.
  static std::vector<std::string> names;  // the numbered names live here
  if (values)
    for (int i = 1; i <= 23; ++i) {
      names.push_back((which.back() == 'H' ? "項目" : "数値") + std::to_string(i));
      f.push_back({nullptr, 15});
    }
  std::vector<StTAFormat> t(f.size());
  // This call's 23 names are the last ones in the list, so reading starts that far from its end.
  size_t named = names.size() - (values ? 23 : 0);
  for (size_t i = 0; i < f.size(); ++i) {
    const char* n = f[i].name ? f[i].name : names[named++].c_str();
    std::snprintf(t[i].name, sizeof t[i].name, "%s", n);
    t[i].length = f[i].length;
    t[i].selected = 1;
  }
  return t;
}

// Each field takes its length plus one byte. The three fixed fields of TJ091OH and one value field
// need 26 + 12 + 42 + 16 = 96, and the layout adds one more byte for the record.
long J090SizeOf(const std::vector<StTAFormat>& t, long fields) {
  long n = 0;
  for (long i = 0; i < fields && i < static_cast<long>(t.size()); ++i) n += t[i].length + 1;
  return n;
}

// The tables are built at the first call and shared afterwards. An unknown id gets the table of
// TJ090OH.
const std::vector<StTAFormat>& J090Cached(const char* id) {
  static const std::vector<StTAFormat> tables[5] = {J090Table("TJ090OH"), J090Table("TJ091OH"), J090Table("TJ091OB"),
                                                    J090Table("TJ092OH"), J090Table("TJ092OB")};
  static const char* const ids[5] = {"TJ090OH", "TJ091OH", "TJ091OB", "TJ092OH", "TJ092OB"};
  for (int i = 0; i < 5; ++i)
    if (!std::strcmp(ids[i], id)) return tables[i];
  return tables[0];
}

// The header layout keeps all its fields whatever is asked. The others are cut to the table, so a
// grouped layout has 4 + 23 = 27 fields at most.
long J090Fields(const char* id, long fields) {
  const long all = static_cast<long>(J090Cached(id).size());
  return !std::strcmp(id, "TJ090OH") ? all : std::max(0L, std::min(fields, all));
}

// An index outside the layout is ignored, which lets the loops over n columns run past the 23
// value fields.
void J090Set(TJ080Layout* l, long i, const std::string& text) {
  if (i < 0 || i >= l->FieldCount()) return;
  StTAFormat& f = l->GetFormat()[i];
  J080Put(l->Record() + f.offset, static_cast<size_t>(f.size), text.c_str());
}



}  // namespace

// The J090Record base owns the bytes that TJ080Layout is given, so it has to be constructed first;
// the order of the bases in the class decides that.
TJ090Layout::TJ090Layout(const char* id, long fields)
    : J090Record(J090SizeOf(J090Cached(id), J090Fields(id, fields)) + 1),
      TJ080Layout(id, J090Cached(id).data(), J090Fields(id, fields), bytes.data(),
                  J090SizeOf(J090Cached(id), J090Fields(id, fields)) + 1) {}

long ClJ090Proc::OutTextShain(ClTextAccessor* head, ClTextAccessor* title, ClTextAccessor* data, long dest,
                              const char* path, long rows, long n, const StJ090COND& c, char* const* titles,
                              const std::string* texts, long timeMode) {
  return OutText(false, head, title, data, dest, path, rows, n, c, titles, texts, timeMode);
}

long ClJ090Proc::OutTextGroup(ClTextAccessor* head, ClTextAccessor* title, ClTextAccessor* data, long dest,
                              const char* path, long rows, long n, const StJ090COND& c, char* const* titles,
                              const std::string* texts, long timeMode) {
  return OutText(true, head, title, data, dest, path, rows, n, c, titles, texts, timeMode);
}

// Needs five texts and titles for the fixed columns plus n. A nonzero dest means the clipboard, 0
// the file at path. Accessors of another type than TJ090Layout fail the casts and give -10007
// before anything is opened.
long ClJ090Proc::OutText(bool group, ClTextAccessor* headA, ClTextAccessor* titleA, ClTextAccessor* dataA,
                         long dest, const char* path, long rows, long n, const StJ090COND& c, char* const* titles,
                         const std::string* texts, long timeMode) {
  auto* head = dynamic_cast<TJ090Layout*>(headA);
  auto* title = dynamic_cast<TJ090Layout*>(titleA);
  auto* data = dynamic_cast<TJ090Layout*>(dataA);
  if (!head || !title || !data || !path || !titles || !texts) return -10007;
  auto clear = [](TJ090Layout* l) { std::memset(l->Record(), 0, static_cast<size_t>(l->Size())); };
  for (TJ090Layout* l : {head, title, data}) clear(l);
  ClTextFile file;
  ClTextClipboard clip;
  ClTextTarget* target = dest ? static_cast<ClTextTarget*>(&clip) : &file;
  // Nothing is open yet, so a failure here returns directly; once the target is open, errors go
  // through fail, which aborts it.
  for (ClTextAccessor* a : {headA, titleA, dataA})
    if (target->Attach(a) < 0) return -10500;
  if ((dest ? clip.Open(ClTextClipboard::modeWrite) : file.Open(path, ClTextFile::modeNew)) < 0) return -10500;
  auto fail = [&](long r) {
    target->Abort();
    return r;
  };
  const long fixed = group ? 4 : 3;
  // Values of one row or the total into the data record.
  auto values = [&](const CY* amount, const uint32_t* hours, const std::vector<StJ090TOTAL>* cells) {
    for (long j = 0; j < n; ++j) {
      char t[48] = {};
      if (c.info == 1) {
        TimeText(t, cells ? (*cells)[j].hours : hours[j]);
        // Time mode 0 writes the hours with a point in place of the colon, so 12:30 becomes 12.30.
        if (timeMode == 0)
          if (char* colon = std::strchr(t, ':')) *colon = '.';
      } else {
        ConvAmountText(t, cells ? (*cells)[j].amount : amount[j]);
      }
      J090Set(data, fixed + j, t);
    }
  };
  for (int i = 0; i < 5; ++i) J090Set(head, i, texts[i]);
  if (head->Write() < 0) return fail(-10500);
  long at = 0;
  if (group) J090Set(title, at++, c.order == 1 ? "部門" : "役職");
  J090Set(title, at++, "付箋");
  J090Set(title, at++, "社員コード");
  J090Set(title, at++, "氏名");
  for (long j = 0; j < n; ++j) J090Set(title, fixed + j, Trim(titles[fixed + j]));
  if (title->Write() < 0) return fail(-10500);
  std::vector<StJ090ROW> row(1);
  for (long i = 0; i < rows; ++i) {
    // Print 0 takes the totals over everybody, so a print selection does not affect the export.
    if (long r = GetRows(row.data(), i, 1, n, c, 0); r < 0) return fail(r);
    const StJ090ROW& w = row[0];
    // The buffer is reused, and a heading row sets fewer fields than an employee row; without
    // clearing, the previous row's code would remain.
    clear(data);
    const bool employee = !group || IsEmployeeKind(w.kind);
    if (!group) {
      J090Set(data, 0, GetFusenText(w.fusen));
      J090Set(data, 1, w.code);
      J090Set(data, 2, w.name);
    } else if (employee) {
      J090Set(data, 0, c.order == 2 ? w.postText : "");
      J090Set(data, 1, c.order == 2 ? std::to_string(w.fusen) : std::string(GetFusenText(w.fusen)));
      J090Set(data, 2, w.code);
      J090Set(data, 3, w.name);
    } else {
      J090Set(data, 0, c.order == 1 ? Trim(w.bumonText) : std::string(w.postText));
      J090Set(data, 3, ClJ090Proc::PeopleText(w.people));
    }
    values(w.amount, w.hours, nullptr);
    if (data->Write() < 0) return fail(-10500);
  }
  clear(data);
  J090Set(data, group ? 0 : 1, "＜総計＞");
  J090Set(data, group ? 3 : 2, ClJ090Proc::PeopleText(GetShainCount(c.order)));
  // With fewer total cells than columns the value fields stay empty, but the record is still
  // written.
  if (static_cast<long>(m_grand.size()) >= n) values(nullptr, nullptr, &m_grand);
  if (data->Write() < 0) return fail(-10500);
  if (target->Close() < 0) return -10500;
  return 0;
}
