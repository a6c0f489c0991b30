// The processing object of the portal applications (screen K100): display
// formats, the application data an output folder holds (employee list,
// application CSV header, the union's per-employee CSVs), the rewrite of
// the application CSV before it is sent, the destination tables, and the
// saved applications (DLGIT functions 6700 accepted, 6701 authentication,
// 6702 applicant data, 6703 provisional). Texts are CP932 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ClK100Access;
struct StK100SHINSEIINFO;
struct StK100CSVROW;
struct StK100TEISHUTSUAREA;
struct StK100TEISHUTSUSAKI;

// One employee of an application as the saved rows name it.
struct StK100SaveEmp {
  long code = 0;
  std::string name;
};

// What the saved rows of one application carry besides the employee.
struct StK100SaveApp {
  long targetKind = 0;  // 0 pension office, 1 health-insurance union
  long procedure = 0;   // 0 to 6
  std::string destination;
};

class ClK100Proc {
 public:
  enum : long { kAccepted = 6700, kAuth = 6701, kProvisional = 6703 };

  ClK100Proc();
  ~ClK100Proc();
  ClK100Proc(const ClK100Proc&) = delete;
  ClK100Proc& operator=(const ClK100Proc&) = delete;

  // 0, or -10000 when the access object cannot be made.
  long Init();

  // Display formats. The calendar kind (0 era, else western) is the one
  // the last DateToText loaded.
  long LoadCalendarKind();
  long CalendarKind() const { return m_calendar; }
  void SetCalendarKind(long kind) { m_calendar = kind; }
  // The date (yyyymmdd) as the company's calendar shows it; `out` is left
  // as it was when the calendar kind cannot be read.
  long DateToText(long date, std::string* out);
  // The same with the calendar kind already loaded (a list formats many
  // dates after one LoadCalendarKind).
  std::string FormatDate(long date) const;
  std::string YearMonthToText(long yearMonth);
  // Currency (yen x 10000) in thousands of yen, "%s千円" (or "%5s千円");
  // 0 gives an empty text.
  static std::string AmountToText(int64_t amount, bool width);
  // "YYYY-MM-DDThh:mm:ss" as a date, and unless dateOnly " hh:mm".
  static std::string TimestampToText(const char* stamp, bool western, bool dateOnly);
  // 1 and the date when the text (western or era) is a real date, else 0.
  static long TextToDate(const char* text, long* date);
  // "date hh:mm" as the number yyyymmddhhmm.
  static double TextToSortKey(const char* text);
  static const char* GetTargetName(long targetKind);
  void SetReferenceNumber(const char* number) { m_reference = number ? number : ""; }
  const std::string& GetReferenceNumber() const { return m_reference; }
  // Procedure 5 sums the dependants of the rows, procedure 6 too when the
  // stored application is of it; otherwise the employee rows last read.
  long CountNotifications(const std::vector<StK100CSVROW>& rows, const StK100SHINSEIINFO& rec) const;
  static const char* GetProcedureName(long procedure);
  // The name of a notice kind code ("1" to "6", "8"); empty for any other.
  static const char* GetNoticeKindName(const char* code);

  // Files. Records end at a line end outside quotes, so a quoted field may
  // hold CR LF; empty lines are skipped. Code page 0 is CP932 and 65001
  // UTF-8 (given back as CP932); a byte-order mark overrides either. A
  // missing file has no lines.
  static long ReadTextLines(const char* path, std::vector<std::string>* lines, unsigned codePage);
  // The entries of a folder (ending in "\") but "." and "..": their number.
  static long ListFolder(const char* folder, std::vector<std::string>* names);
  // The application folder of a procedure: the data folder, the file-safe
  // company name and the procedure name, ending in "\". -10017 naming it
  // for a company name of dots alone.
  static long GetAppFolder(long procedure, std::string* folder);
  static std::string FileSafeName(const std::string& name);
  // Mode 0 reads the output folder's employee list into `rows`; mode 1
  // copies the application CSV's header into the record. Both set the CSV
  // folder and the record's data line count. 1, or the error of the
  // company record.
  long ReadApplicationCsv(const char* outputName, std::vector<StK100CSVROW>* rows, StK100SHINSEIINFO* rec,
                          long procedure, long* dependantTotal, std::vector<long>* dependantCounts,
                          std::string* csvFolder, long mode);
  static long ReadEmployeeCodes(const char* folder, std::vector<std::string>* codes);
  // 1 when a numbered union CSV KPFD0006_<code>_<nnn>.csv exists in the
  // KENPO folder (the first code of the employee list that has one).
  static long FindUnionCsv(const char* kenpoFolder, long* sequence, std::string* code);
  static long GetDependantNames(const char* path, std::vector<std::string>* names);
  static long DescribeDependantCsv(const char* path, std::string* text);

  // The application the submission packs: the record and destination row
  // that the form fill and the CSV rewrite read. Not owned.
  void SetApplication(StK100SHINSEIINFO* rec, StK100TEISHUTSUSAKI* dest) { m_record = rec, m_dest = dest; }
  // Rewrites the copy of the application CSV in the working folder: the
  // attorney's data, the media serial and the personal numbers (only with
  // permission 1; every number field is emptied otherwise). Lines not
  // changed stay byte for byte. 0, the personal-number manager's or the
  // form's error, or -10015.
  long RewriteApplicationCsv(const char* folder, long permission, long attorney, long targetKind, long offset);
  static long SetCsvField(std::vector<std::string>* fields, size_t index, const std::string& text);
  long SetPersonalNumberField(long code, long member, std::vector<std::string>* fields, size_t index,
                              long available);
  // The unified input forms of the working folder (the copies of the
  // templates): each *.xml whose root is UAIF or UNIF is filled from the
  // record and the destination and saved in place; the record and row are
  // kept for the CSV rewrite. 0; -10026 naming the folder when it holds no
  // form; the first fill's error.
  long PrepareForms(const char* folder, StK100SHINSEIINFO* rec, StK100TEISHUTSUSAKI* dest);
  long FillFormFile(const char* path);
  // Files of the folder whose names end in one of the extensions (".xml|.zip").
  static long CountFiles(const char* folder, const char* extensions, long* count);
  // The serial of the input form UnityInputForm.xml in the folder.
  long UpdateFormMediaSerial(const char* folder, long serial);
  // The label the templates give a form item (kind 1 attachment form, 2
  // input form); the identifier itself when none matches.
  long GetFormLabel(long kind, const char* id, std::string* label);

  // Destination tables of the program folder's RTF folder: rows valid
  // today. -10026 naming the file when it is missing.
  long ReadAreaTable(std::vector<StK100TEISHUTSUAREA>* rows);
  long ReadDestinationTable(std::vector<StK100TEISHUTSUSAKI>* rows, long kind);
  static long CountValidRows(const std::vector<std::string>& lines);

  // Applicant data (6702 items 1 to 9), written in one transaction.
  long SaveApplicantInputs(const StK100SHINSEIINFO& rec);
  long GetSavedInput(std::string* text, long item);

  // Splits at the commas outside double quotes; each field loses its
  // enclosing quotes (a doubled quote inside is one) and then its outer
  // blanks. The result ends with one extra empty field. `quoted` (when
  // given) says which fields were quoted, for JoinCsvLine. Non-zero with
  // the array untouched for an empty line.
  static long SplitCsvLine(const std::string& line, std::vector<std::string>* fields,
                           std::vector<char>* quoted = nullptr);
  // Joins all fields but the split's last empty one with ","; a field that
  // was quoted, or holds a comma, a quote or a line end, is quoted again.
  static std::string JoinCsvLine(const std::vector<std::string>& fields, const std::vector<char>* quoted = nullptr);
  // A saved application line with the employee name (field 2) and the
  // dependant names (field 9) masked, as the API log shows it.
  static long MaskSavedLine(const std::string& line, std::string* out);

  // Saved applications. A number longer than 17 characters is a temporary
  // reference number (6703), any other an arrival number (6700).
  long GetLastAppBranch(long* branch);
  long GetProvisionalNumbers(std::string* numbers);
  long GetSavedApp(const char* number, std::string* line, std::string* sent);
  long CountSavedApps(const char* number);
  long FindProvisionalBranches(const char* number, std::string* branches);
  // 6701: branch 1 the method, branch 2 the corporate number; -25758 when
  // the method was never set (method -1).
  long GetSavedAuth(long* method, std::string* corporate);
  long GetAuthKind(long* kind, std::string* corporate);
  // One 6700 row per employee on new branches, and with a temporary number
  // the 6703 row at the same branch; all or nothing. `dependants` (the
  // dependant names of each employee, field 9) may be empty.
  long SaveSubmittedApps(const StK100SaveApp& app, const std::vector<StK100SaveEmp>& emps, const char* tempNumber,
                         const std::vector<std::string>& dependants = {});
  // The rows of a submission: one per content row, then the applicant
  // data (each in one transaction).
  long SaveSubmittedApps(const StK100SHINSEIINFO& rec, const std::vector<StK100CSVROW>& rows, const char* destination,
                         const char* tempNumber);
  // A dependant-change file of a union: the employee whose name the file
  // gives, with its dependant names.
  long SaveSubmittedFile(const StK100SHINSEIINFO& rec, const std::vector<StK100CSVROW>& rows, const char* destination,
                         const char* tempNumber, const std::string& employee, const std::string& dependants);
  // Mode 1 promotes the provisional rows of the temporary number (the 6700
  // rows begin with the arrival number, the 6703 rows go); mode 0 abandons
  // them (both rows go). All or nothing.
  long SettleProvisionalApps(const char* tempNumber, long mode, const char* arrival);
  // The log text of the saved rows of 6700 and 6703, names masked.
  long DumpSavedRows(std::string* text);
  // The API log of the saved rows, "Logs\mynaportal_api_DBState.log" of
  // the common data folder (made when missing): its path, one line added,
  // and the dump of the saved rows under the time it was made.
  long GetDbStateLogPath(std::string* path);
  long AppendDbStateLog(const char* text);
  long WriteDbStateLog();

 private:
  long NumberFunc(const char* number) const;
  long Settle(const std::string& branches, long mode, const char* arrival);
  ClK100Access* m_access = nullptr;
  long m_calendar = 0;
  long m_employeeRows = 0;
  StK100SHINSEIINFO* m_record = nullptr;
  StK100TEISHUTSUSAKI* m_dest = nullptr;
  std::string m_reference;
  std::string m_logPath;
};
