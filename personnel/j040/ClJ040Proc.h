// The certificate screen's converter and data object: the list rows, the
// data of the four documents and their pages (J040-J043).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "J040Records.h"

class ClJ040Access;
class CConv;
class CConvYmd;

// Numbers, codes and dates of the screen, with the date-display setting.
class ClJ040Conv {
 public:
  ClJ040Conv();
  ~ClJ040Conv();
  ClJ040Conv(const ClJ040Conv&) = delete;
  ClJ040Conv& operator=(const ClJ040Conv&) = delete;

  long Init();
  static void ClearCond(StJ040COND* cond);
  static int FormatCode(char* out, long code, int emptyFlag);
  int ConvCode(long* out, const char* text);
  int ConvSpDate(char* out, long ymd, short format);
  int ConvYMFromSeirekiYM(char* out, long ym, short format);
  int ConvSeireki(long* out, const char* text);
  int ConvYM(long* out, const char* text);
  void GetNowDate(long* out);
  static long GetChohyoCount() { return 4; }
  static long GetChohyoName(long kind, char* out);
  // ConvSpDate as a string ("" for 0 or an invalid date).
  std::string Date(long ymd, short format = 8);

 private:
  CConvYmd* m_ymd = nullptr;
  CConv* m_conv = nullptr;
  short m_gengou = 0;
};

// One page as the print manager gets it: frames with their print flags,
// then the objects in order.
struct J040Page {
  std::vector<std::pair<std::string, int>> frames;
  std::vector<std::pair<std::string, std::string>> objects;
};

class ClJ040Proc {
 public:
  ClJ040Proc();
  virtual ~ClJ040Proc();
  ClJ040Proc(const ClJ040Proc&) = delete;
  ClJ040Proc& operator=(const ClJ040Proc&) = delete;

  // Access, company record (a failed read stops the screen), converter
  // and date setting; 0 or the first failure.
  long Create();
  ClJ040Access* Access() { return m_access; }
  ClJ040Conv* Conv() { return m_conv; }
  const StJ040KAISYA& Kaisya() const { return m_kaisya; }

  long ReadShainList(const StJ040COND* cond, long* count);
  long CountShainList(const StJ040COND* cond, long* count);
  long GetListRow(long row, StJ040LISTDATA* out);
  long GetShainCode(long row, long* code, char* name);
  static long ConvDateToYmd(double ole);

  long MakeJireiData(StJ040JIREI* out, long row, long item);
  long MakeZaishokuData(StJ040ZAISHOKU* out, long row);
  long MakeTaishokuData(StJ040TAISHOKU* out, long row);
  long MakeMeiboData(StJ040MEIBO* out, long row, long eduFrom, long careerFrom);

  // Pages: the count of a document, one page built (0, or -10450 with the
  // detail text set), and the page handed to the print manager.
  static long PageCount(long kind, const StJ040PRNINFO* prn);
  long BuildPage(long page, long kind, const StJ040PRNINFO* prn, J040Page* out);
  void SetFormData(long page, long kind, const StJ040PRNINFO* prn);
  void SetJireiForm(long page, const StJ040PRNINFO* prn) { Send(page, 0, prn); }
  void SetZaishokuForm(long page, const StJ040PRNINFO* prn) { Send(page, 1, prn); }
  void SetTaishokuForm(long page, const StJ040PRNINFO* prn) { Send(page, 2, prn); }
  void SetMeiboForm(long page, const StJ040PRNINFO* prn) { Send(page, 3, prn); }

  // The notice lines of department names t0-t2 (and position p for item 1).
  static void JireiLines(const char* t0, const char* t1, const char* t2, const char* p, long item, StJ040JIREI* out);
  static std::string WorkTimeText(const StJ040WORKTIME& t);
  static std::string WagesText(int64_t cy);
  // Sequential numbering of the number text: the prefix and the first
  // number minus one; 0, -30210 (empty) or -30211 (no digit at the end).
  static long ParseNumber(const char* text, long numbering, char* prefix, size_t size, int64_t* start);
  // The number text of notice page p.
  static std::string NumberText(const StJ040PRNINFO& prn, long page);

 private:
  void Send(long page, long kind, const StJ040PRNINFO* prn);
  long Jirei(long page, const StJ040PRNINFO& prn, J040Page* out);
  long Zaishoku(long page, const StJ040PRNINFO& prn, J040Page* out);
  long Taishoku(long page, const StJ040PRNINFO& prn, J040Page* out);
  long Meibo(long page, const StJ040PRNINFO& prn, J040Page* out);
  long RowOf(const StJ040PRNINFO& prn, long position) const;

  ClJ040Conv* m_conv = nullptr;
  ClJ040Access* m_access = nullptr;
  StJ040KAISYA m_kaisya{};
  short m_gengou = 0;
};
