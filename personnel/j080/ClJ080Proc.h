// The employee list's data object: the access object, the choice lists
// that turn codes into names, the list row every output starts from, the
// print pages (J080-J082) and the text export.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ClJ080Access.h"
#include "J080Records.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

class CWnd;
class ClTextAccessor;
class TJ080Layout;
struct StSHEDINFO;

// The window library's two converters and the date-display setting.
class ClJ080Conv {
 public:
  long Create();
  // An OLE date as display text ("" within 0.05 of 0).
  std::string Date(double ole) const;
  std::string YearMonth(long yyyymm) const;
  static long Ymd(double ole);  // yyyymmdd, 0 for none
  short Gengou() const { return m_gengou; }
  mutable CConvYmd m_ymd;
  mutable CConv m_conv;

 private:
  short m_gengou = 0;
};

class ClJ080Proc {
 public:
  enum { kForm0Lines = 11, kGroupLines = 31 };
  using Page = std::vector<std::pair<std::string, std::string>>;  // object name, text

  ClJ080Proc();
  virtual ~ClJ080Proc();
  ClJ080Proc(const ClJ080Proc&) = delete;
  ClJ080Proc& operator=(const ClJ080Proc&) = delete;

  long Create(CWnd* wnd);
  ClJ080Access* Access() { return m_access; }
  const ClJ080Conv& Conv() const { return m_conv; }

  long ReadShainList(long order, long form, const StJ080COND* cond, long* count);
  long CountShainList(const StJ080COND* cond, long* count);
  long GetListRow(StJ080LISTDATA* row, long n);
  long GetShainCode(long n, long* code, char* name);
  long OpenRirekiInfo(long code, long* count);
  long FindRirekiInfo(StJ080RIREKI* rec, long count, long item);
  long OpenSinfInfo(long* count);
  long GetSinfInfo(StSINFINFO* rec, long row);
  long OpenSdetInfo(long form, long* count);
  long GetSdetInfo(StJ080SDET* rec, long row);

  // Print: the page count of a selection, and one page's objects.
  long SetMaxPage(long form, long rows, const StJ080PRNINFO* prn, long* pages);
  long MakePage(long page, long rows, const StJ080PRNINFO* prn, long pages, long form, Page* out);
  // MakePage handed to the print manager (errors as -10450 with a detail).
  void SetFormData(long page, long rows, const StJ080PRNINFO* prn, long pages, long form);

  // Text export.
  long WriteText(TJ080Layout* head, TJ080Layout* body, TJ080Layout* total, long kind, const char* path, long count,
                 CWnd* owner, const char* title);
  long WriteTextHeading(TJ080Layout* head);
  long WriteTextBody(TJ080Layout* body, long count);
  // The body record of list row n.
  long FillBody(TJ080Layout* body, long n);

 private:
  struct Choice {
    int32_t code;
    std::string name;
  };
  long LoadWorkGroups();
  long LoadChoiceLists();
  static void Pick(const std::vector<Choice>& list, long code, char* out, size_t size);
  long Line(Page* out, long line, long n, long form, const StJ080PRNINFO* prn);
  long GroupKey(long n, long form, int32_t* key);
  void DropGroupKeys();
  // Where the group pages stopped: the next page continues from here.
  struct Cursor {
    long page = 0;     // the page this state starts
    long pos = 0;      // next selected position
    long inGroup = 0;  // employees of the open group so far
    int phase = 0;     // 0 employees, 1 group total due, 2 blank line, 3 last line, 4 done
  };
  long Step(Cursor* c, long form, const StJ080PRNINFO* prn, long* kind, long* n, long* groupCount);

  ClJ080Conv m_conv;
  ClJ080Access* m_access = nullptr;
  CWnd* m_wnd = nullptr;
  short m_gengou = 0;
  long m_lines = 0;
  Cursor m_cursor;
  // Both group keys of list row n once read: a page asked for alone replays
  // every line before it, and the page count has read them all already.
  struct Keys {
    bool known = false;
    int32_t dept = 0, post = 0;
  };
  std::vector<Keys> m_keys;
  std::vector<Choice> m_groups, m_sex, m_type, m_reason, m_saiyou, m_marry, m_setai, m_kokuseki;
};
