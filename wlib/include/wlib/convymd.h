// Dates: long values yyyymmdd, shown and typed in Japanese era form or in
// western form. The era list (table KGENT) is cached once per process and
// shared by every object; conversions read the cache, they never hit the
// database themselves except for the one lazy first load.
//
// CYmdBase   leap years, splitting a date value
// CGetYmd    month lengths, end of a one-year period
// CCheckYmd  checks of year, month and day texts and of a date value
// CConvYmd   the era cache, era and western texts, the typed-date parser
// CYmd       every date service in one object
#pragma once

#include <string>

#include <win/types.h>

class CString;
struct StKGENINFO;  // one era row, TblRecords.h

class CYmdBase {
 public:
  virtual ~CYmdBase() {}
  short UruuCheck(short year);
  void SeparateSeirekiYMD(LONG date, short* year, short* month, short* day);
};

class CGetYmd : public virtual CYmdBase {
 public:
  // 0 for a month outside 1 to 12. The one-argument form gives February 29.
  short GetMaxDay(short month);
  short GetMaxDay(short year, short month);
  int GetEndDate(const char* year, const char* month, const char* day, short* endYear, short* endMonth,
                 short* endDay);
  int GetEndDate(const CString& year, const CString& month, const CString& day, short* endYear,
                 short* endMonth, short* endDay);
};

class CCheckYmd : public virtual CYmdBase {
 public:
  int YearCheck(const char* text);
  int MonthCheck(const char* text);
  int DayCheck(const char* text);
  int YearCheck(const CString& text);
  int MonthCheck(const CString& text);
  int DayCheck(const CString& text);
  // Month 1 to 12 and a day within the month; February 29 only in a leap
  // year, or when the year text is not a number.
  int DayCheck(short year, short month, short day);
  int DayCheck(short year, const char* month, const char* day);
  int DayCheck(const char* year, const char* month, const char* day);
  int DayCheck(short year, const CString& month, const CString& day);
  int DayCheck(const CString& year, const CString& month, const CString& day);
  // 0 valid, 1 year outside 1868 to 2100, 2 month, 3 day.
  short CheckDate(LONG date);
};

class CConvYmd : public CGetYmd, public CCheckYmd {
 public:
  // Where the era table lives: the database core's reads and writes of
  // KGENT. read allocates the array with new[]; the cache frees it.
  struct GengoTable {
    long (*read)(StKGENINFO** list, long* count);
    long (*add)(StKGENINFO* era);
    long (*update)(StKGENINFO* era);
    long (*remove)(long eraNumber);
  };
  // Installed once at start-up; the first conversion then loads the cache.
  static void SetGengoTable(const GengoTable& table);
  // The table above over the database core's era rows (ClGeneric); the
  // initiator installs it once at start, after the table accessor's Initiate.
  static void InstallGenericEraTable();
  // Puts an era list into the cache as it stands (no database).
  static void InstallGengoList(const StKGENINFO* list, long count);

  static long LoadGengoList();
  static void ReleaseGengoList();
  // The cached array (valid until the next load or release).
  static StKGENINFO* GetGengoList(long* count);
  static long AddGengoData(StKGENINFO* era);
  static long UpdateGengoData(StKGENINFO* era);
  static long DeleteGengoData(long eraNumber);

  short GetWareki(LONG date, LONG* index);
  short GetGengoNo(const char* name);
  int GetGengoName(short number, char* out);
  // The era year of a date: "令和 6" (the year right-aligned in `width`
  // columns), " 0" for a date no era covers. Screens add "年" and more.
  std::string EraYear(LONG date, int width = 2);

  // Era text, format codes 0 to 8.
  int ConvWareki(char* out, LONG date, short code);
  int ConvWareki(CString& out, LONG date, short code);
  int ConvWareki(char* out, const char* text, short code);
  int ConvWareki(CString& out, const CString& text, short code);
  int ConvWareki(LONG date, short* year, short* month, short* day, short* eraNumber);
  int ConvWareki(short* year, short* month, short* day, short* eraNumber, const char* text);
  int ConvWareki(short* year, short* month, short* day, short* eraNumber, const CString& text);
  int ConvWareki(LONG date, CString& yearText, short* month, short* day, short* eraNumber);
  int ConvWareki(short year, short month, short day, short eraNumber, LONG* date);

  // Western text, format codes 0 to 7.
  int ConvSeireki(char* out, LONG date, short code);
  int ConvSeireki(CString& out, LONG date, short code);
  int ConvSeireki(char* out, const char* text, short code);
  int ConvSeireki(CString& out, const CString& text, short code);
  int ConvSeireki(LONG* date, const char* text);
  int ConvSeireki(LONG* date, const CString& text);
  int ConvSeireki(LONG date, short* year, short* month, short* day);

  int ConvSpDate(char* out, LONG date, short code, short western);
  int ConvSpDate(CString& out, LONG date, short code, short western);
  int ConvSpDate(char* out, const char* text, short code, short western);
  int ConvSpDate(CString& out, const CString& text, short code, short western);
  int ConvSpYear(char* out, LONG date, short code, short western);
  int ConvSpYear(CString& out, LONG date, short code, short western);
  int ConvYMFromSeirekiYM(LONG yearMonth, LONG western, LONG code, char* out);
  int ConvYMFromSeirekiYM(LONG yearMonth, LONG western, LONG code, CString& out);

  int GetNowDate(LONG* date);
  int GetNowDate(short* year, short* month, short* day, short* eraNumber);
  int GetFutureDate(LONG date, LONG days, LONG* out);

 private:
  // The typed-date parser: the value, or 0 when the text is no date.
  LONG ParseDate(const char* text);
};

class CYmd : public CConvYmd {};
