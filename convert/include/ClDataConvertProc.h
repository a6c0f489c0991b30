// ClDataConvertProc: the worker of a data conversion. It holds the
// connections to the older installation's databases (opened read only),
// the older servers' names, the company lists, the table reader and the
// record transformer; this part reaches the older servers through the
// login chain, tests that databases exist and opens the source
// management databases, and finds the older installation (convert/detect).
// Results: 0 or a negative message id unless said otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "win/collections.h"
#include "win/cstring.h"
#include "win/types.h"

struct IZAMDatabase;
class ClScaleDlg;
struct StKMNKINFO;
struct StSHEDINFO;
struct StCONVCOMPINFO;
class _CSrvDBImpExp;
struct StMergeShain;
class ClConvTblReader;
class ClConvRecTrans;
class CWnd;

class ClDataConvertProc {
 public:
  ClDataConvertProc();
  ~ClDataConvertProc();
  ClDataConvertProc(const ClDataConvertProc&) = delete;
  ClDataConvertProc& operator=(const ClDataConvertProc&) = delete;

  long Init();
  // 1 the test ran (`exists` set), 0 the server could not be reached or
  // the test failed.
  int CheckDBExists(const char* server, const char* name, int* exists);
  long QueryDBExists(IZAMDatabase** db, const char* name, int* exists);
  HRESULT ConnectMaster(IZAMDatabase** db, const char* server);
  HRESULT OpenWithLogins(IZAMDatabase** db, const char* server, const char* catalog);
  HRESULT OpenDatabase(IZAMDatabase** db, const char* connection);
  int StartServerByDmo(void* dmo, const char* server);
  long OpenSourceMngDBs(int payrollFound, int personnelFound, int mode, long code);
  long OpenSrvConnection(IZAMDatabase** db, const char* server, const char* catalog);
  void CloseSrvConnection(IZAMDatabase** db, int toMaster);
  void CloseMngConnections();

  void SetSrcSchemaVer(long payroll, long personnel);
  long GetZamSchemaVer() const { return m_zamSchemaVer; }
  long GetQelSchemaVer() const { return m_qelSchemaVer; }

  // Older installation search (convert/detect).
  int FindRegServer(int index);
  int FindUpgradeIniServer();
  int FindEditionVersion(long major) const;
  int CheckMngDBExists(int payrollRegistered, int personnelRegistered, int* payrollFound, int* personnelFound,
                       long code);
  // The source management database of a version code.
  static void SourceMngDBName(long code, char* out, size_t size);

  // Table copy (convert/copy): every row of one older table (database
  // kind 0 management, 1 company) in the current layout; a source version
  // outside the product line's is -32004, a table the version has and the
  // source lacks -10100, each with its detail text.
  long CopyTable(long dbKind, const char* table, long version, long company, long companies, ClScaleDlg* dlg);
  // The ten values of a 629-byte log row as the log procedure takes them.
  static CString MakeLgdtParam(const void* row);

  // Upgrade steps of the new management database (convert/mngstep), each
  // for sources below the version in its name; ConvMngSteps runs those a
  // source of schema version s needs (payroll path 1, personnel path 0).
  long ConvMngSteps(long s, int payrollPath);
  long ConvMngMenuV50000();
  long ConvMngMenuV60000();
  long ConvMngKkanV60000();
  long ConvMngPrintIndexV60000();
  long ConvMngMenuV70000();
  long ConvMngMenuV80000();
  long ConvMngMenuV90000();
  long ConvMngMenuV100000();
  long ConvMngMenuV110000();
  long ConvMngMenuV110100();
  long ConvMngKrysV110100();
  long ConvMngMenuV130000();
  long ConvMngMenuV140000();
  long ConvMngCalendarMenuV140000();
  long ConvMngMenuV140200();
  long ConvMngMenuV140300();
  long ConvMngKgenV150000();
  long SearchKmnkInfo(StKMNKINFO* rec);
  long UpdateKmnkInfo(StKMNKINFO* rec);
  long DeleteKmnkInfo(StKMNKINFO* rec);
  long SetMenuMaskFilter(long filter);
  // The print-form rows PC08 and A024 and the cloud data selection, each
  // added when missing (convert/upgrade).
  long AddMenuPC08();
  long AddMenuA024();

  // Spouse and dependant category steps of a converted company database
  // (convert/layout), for sources below the version in each name.
  long ConvSjimV140000();
  long ConvImdtV140000();
  long ConvHtdtV140000();
  long ConvSsimV140000();
  long ResetNhuyHaiguV140000();
  long ResetShedHaiguV140000();
  long ResetNdatHaiguV140000();
  long ResetKfuyV140100();
  long ResetSkdaV140200();
  long ResetGhdaV140200();
  long ResetNdatGenV140300();

  // The source versions of the last conversion in DLGIT 26000 and 26001
  // (branch 1 the payroll source, 2 the personnel one; 0 writes none).
  long SaveConvSrcVersion(long first, long second);

  // Layout steps of the company chain (convert/upgrade), each for sources
  // below the version in its name; `merge` 1 from the merged conversion.
  long ConvSmd2tV50000();
  long ConvNdatV50000();
  // The premium-split rates of the old dialog settings into the company
  // row; *outFlag 1 when they were carried (never in a merge); -10007
  // without outFlag.
  long ChkDlgiV50000(long* outFlag, int merge);
  long ConvPhedV50000();
  long ConvBhedV50000();
  long ConvHtdtV50000();
  long ConvShedV50000();
  long DeleteDlgiV50000();
  long ConvPrifV50000(long flag);
  long ConvPrifMergeV50000();
  long ConvBskjV50000();
  // Marks employees whose stored dependant counts differ from a recount.
  long ChkFuyoTenyuryoku(long sourceVersion);
  long ConvLayoutV60000();
  static long PaidLeaveStandardV60000(long dayTime);
  long ConvCompV60000();
  long ConvNdatV60000();
  long ConvAreaV60000();
  long ConvItemV60000();
  long ConvShedTimeV60000();
  long ConvPhedTimeV60000();
  long ConvTimeTimeV60000();
  long ConvSkinTimeV60000();
  long ConvSkntTimeV60000();
  long ConvLayoutV60100();
  long ConvLayoutV70000();
  long ConvLayoutV70100();
  long ConvHtdtV70100();
  long ConvLayoutAt70000();
  long ConvLayoutV80000();
  long ConvNenshoV80000();
  long DeleteSdetV80000();
  long ConvLgdtV80000();
  long ConvLayoutV80100();
  long ConvLgdtV80100();
  long AddDlgiV80100();
  long ConvLayoutV90000(int selector);
  long ConvBhedV90000();
  long ConvPrifV90000();
  long ConvMlayV90000();
  long ConvNdatV90000();
  // Moves the first n bytes of text into dst, or n-1 so that no
  // double-byte character is cut.
  static void SplitTextHead(char* dst, char* text, int n);
  long ConvNhkkV90000();
  long AddSjimV90000();
  long AddImdtV90000();
  long ConvLayoutV100000(long sourceVersion);
  long ConvShedNenshoV100000();
  long ConvNdatNenshoV100000();
  long ChkFuyoTenyuryokuV100000(long sourceVersion);
  long ConvNhkkV100000();
  long ConvLayoutV110000();
  long ConvCompV110000();
  long ConvLayoutV110100(int merge);
  long ConvCompV110100();
  long AddMnhtV110100();
  long ConvNhkkV110100();
  long AddSjimV110100();
  long AddImdtV110100();
  long ConvLayoutV120000();
  long ConvNtlkV120000();
  long ConvLayoutV130000(int merge);
  long AddImdtV130000();
  long AddHtdtV130000();
  long AddSsimV130000();
  long ConvLayoutV140000(int merge);
  long ConvLayoutV140100();
  long ConvLayoutV140200();
  long ConvLayoutV140300();
  long ConvLayoutV150000(int merge);
  long ConvLayoutV160000(long sourceVersion, int merge);
  long ConvKfuyV160000();
  long ConvNdatV160000(long sourceVersion);
  long ConvNhkkV160000(long sourceVersion);
  long ConvLayoutV160100();
  long ConvNt11V160100();
  long ConvNt51V160100();
  long ConvLayoutV170000(int merge);
  long AddImdtV170000();
  long AddHtdtV170000();
  long AddSsimV170000();
  long ConvNdatV170000();
  long ConvNhuyV170000();
  long ConvNt11V170000();
  long ConvNt12V170000();
  long ConvNt22V170000();
  long ConvNt36V170000();
  long ConvLayoutV180000(int merge);
  long ConvNdatV180000();
  long ConvNt31V180000();
  long ConvNt51V180000();
  long ConvLayoutV180100(int merge);
  long ConvShedV180100();
  long ConvLayoutV190000(int merge);
  long ConvNdatV190000();
  long ConvNt41V190000();
  long ConvNt61V190000();
  long ConvLayoutV200000(int merge);
  long ConvNdatV200000();
  long ConvShedV200000();
  long ConvNhuyV200000();
  long ConvImdtV200000();
  long ConvNt41V200000();
  long ConvNt51V200000();
  long ConvNt61V200000();
  long ConvLayoutV200100(int merge);
  long ConvBhedV200100();
  long ConvCompV200100();
  long ConvHrhsV200100();
  long ConvPhedV200100();
  long ConvShedV200100();

  IZAMDatabase** PayrollMngDB() { return &m_zamMngDB; }
  IZAMDatabase** PayrollSrvDB() { return &m_zamSrvDB; }
  IZAMDatabase** PersonnelMngDB() { return &m_qelMngDB; }
  const char* PayrollServer() const { return m_zamServer; }
  const char* PersonnelServer() const { return m_qelServer; }
  ClConvTblReader* Reader() const { return m_reader; }
  // The source company databases of the company being merged: its payroll one is PayrollSrvDB.
  IZAMDatabase** PersonnelSrvDB() { return &m_qelSrvDB; }

  // The merged conversion of company `index` (from 1) of the company list,
  // one of `count` (merge/MergeDriver.cpp): mode 0 the older databases,
  // 1 the payroll one's backup copy, other modes the sources already open
  // (an import: no log record, the catalogue left alone). The sources are
  // closed on every way out; 0 or the first failure.
  long MergeConvertCompany(long index, long count, ClScaleDlg* progress, long mode);
  // An import of export files: the two temporary databases emptied (the
  // version is not used; -10100 with the table as the detail text when a
  // statement fails), the outer header of a payroll export file taken off
  // the file at `path` (1 taken off, 0 none; the file stays whole on a
  // failure), and the import's one company entry by file kind (0
  // payroll, 1 personnel, 2 both), named from its source's company row.
  // The import of an older product's export files (kind 0 payroll, 1
  // personnel, 2 both) into the new company the data manager holds, in
  // the caller's transaction: the files loaded into the program's
  // temporary databases, the company built from them by the merged
  // conversion (mode 2); the temporary databases are emptied again
  // whichever way it ends. The outer header of the payroll file is taken
  // off the file itself: pass a working copy. The company number and the
  // two versions are not used. 0; 1 the backup-password step cancelled;
  // -1 that step refused the file; -10100 a file that cannot be loaded;
  // else the failing step's code.
  long ImportConvert(long fileKind, const char* payrollFile, const char* personnelFile, long companyNo,
                     ClScaleDlg* progress, long payrollVersion, long personnelVersion);
  long TruncateZamTempTables(long version, IZAMDatabase* db);
  long DeleteQelTempTables(long version, IZAMDatabase* db);
  static long StripExpHeader(_CSrvDBImpExp engine, const char* path);
  long MakeImportCompany(long fileKind);
  // The company list (convert/company): for version codes 1 to 16 the
  // payroll catalogue as it is; for code 0 the oldest payroll generation
  // and the personnel product paired (below), with the closing-day dialog
  // when a company is of the personnel side only. The source versions
  // are recorded; 1000 entries or more are -32000.
  long MakeCompanyList(int payrollFound, int personnelFound, long code, CWnd* parent);
  // Payroll rows (167 bytes), their link rows (131) and personnel rows
  // (335) into entries; link rows pair only sources d of 20000 to 39999.
  long PairCompanies(const void* zamRows, const void* linkRows, const void* qelRows, long zamCount, long linkCount,
                     long qelCount, long d);
  // The personnel product's sample company (its company row's name and
  // telephone), opened on the personnel server.
  long IsSampleCompany(int* flag, const char* qelPhysName);
  static int FindQelCompany(long id, const void* rows, long count, char* phys, char* logical);
  static int IsLinkedQelCompany(long id, const void* rows, long count);
  static int FindZamCompany(long id, const void* rows, long count, char* phys, char* logical);
  long CompanyCount() const;
  // The company databases this conversion made itself, 1 to this number:
  // the only ones a failure may drop.
  long MadeCompanyCount() const { return m_madeCompanies; }
  void FreeCompanyList();
  void FreeMergeList();

  // The conversion into this program's instance (convert/company). The
  // management database the data manager holds, from payroll source
  // version s: its tables copied, the users' current companies
  // renumbered by list position, the management steps; one transaction.
  long ConvertMngDB(long s);
  // The management database the data manager holds, from the oldest
  // payroll generation (`payroll` 1) and/or the personnel product
  // (`personnel` 1): users and their window state of the menu, the
  // environment rows, the screens' access codes, then every management
  // step but the payroll path's own; one transaction.
  long ConvMngDBFromQel(long payroll, long personnel);
  long ConvKrysFromQel(long payroll, long personnel);
  long ConvKkanFromQel(long payroll);
  long ConvKsykFromQel(long payroll);
  long ConvKeyCodeFromQel(long payroll, long personnel);
  // Company `n` of such an installation merged into the open company
  // database, the business state on it while it runs.
  long MergeInstalledCompany(long n, long count, ClScaleDlg* dlg, long mode);
  // Every company of the list into a new database of its number (each
  // name in the journal before it is made), one transaction over both
  // databases each; a failure drops every new company database.
  long ConvertCompanies(ClScaleDlg* dlg, long code, long mode);
  // Company `n` of `count` from its payroll source (mode 1 the restored
  // twin KWENSRVDBBKUPnnn), with its log record and layout steps.
  long ConvertCompany(long n, long count, ClScaleDlg* dlg, long mode);
  long RegisterCompanyDB(long n);
  long UpdateNumbering(long n);
  long InsertCatalogEntry(long n);
  long InsertCatalogFiles(long n);
  // Drops: one database (0 when it is not there), or 1 to n, each tried,
  // the first failure returned.
  long DropNewCompanyDB(long n);
  long DropNewCompanyDBs(long n);
  // 32002 when a company is of the personnel side only, else 32001,
  // followed by what the clerk must check in the companies converted.
  void ShowDoneMessage(CWnd* parent);
  // Company `index` (open): a pay counter where the source had none, the
  // standard group's at the processing month, and each pay group's
  // calendars from the introduction year to its current pay month's,
  // where missing; each made counter noted for the clerk.
  long FillPayPeriod(long index);
  // A tax office without a name noted for the clerk, with its number.
  long NoteTaxOffice(long index);
  void AddConvNote(const char* company, const char* text);
  // The notes as the completion message's further lines ("" for none).
  CString ConvNotesText() const;
  // The source of mode 1 for a catalogue name: the restored twin
  // "KWENSRVDBBKUP" with positions 12 to 14 of the name (KKVR24SRVDB007:
  // KWENSRVDBBKUP007); a shorter name is -10007.
  static long RestoredTwinName(const char* name, char* out, size_t size);
  // This build's data version in SDBKT of the open company.
  long StampCompanyVersion();
  // Appends a copy of a company entry to the company list; entry `index`
  // (from 1), null past the end.
  long AppendCompanyEntry(const StCONVCOMPINFO& entry);
  const StCONVCOMPINFO* CompanyEntry(long index) const;
  // The backup twin of a payroll company database's name (KWENSRVDB012:
  // KWENSRVDBBKUP012); another name is -10007 with a detail text.
  static long BackupCatalogName(const char* name, char* out, size_t size);
  // "V%d.%02d.%02d" of a version number, 150110 as V15.01.10.
  static void VersionText(long v, char* out, size_t size);
  static long ProductVersionOf(long schema, bool personnel = false);

  // The importers of the merged conversion's master tables (convert/merge),
  // into the company database the data manager holds, in the caller's
  // transaction. 0, or the first failure with the table and the phase as
  // the detail text.
  long MergeSdbk(int withPayroll, int withPersonnel, int entryKind, long* payrollVersion, long* personnelVersion);
  long MergeBumn(int withPayroll);
  long MergeBank(int withPayroll);
  long MergeSitn(int withPayroll);
  long MergeArea(int withPayroll);
  long MergeItem(int withPayroll);
  long MergeNowd(int withPayroll, int withPersonnel, const long* personnelVersion, long* nowYM, long* startYM);
  long MergeSjim(int withPersonnel, long personnelVersion);
  long MergeImdt(int withPayroll, int withPersonnel, long personnelVersion);
  long MergeHist(int withPersonnel);
  long MergeHtdt(int withPersonnel, long personnelVersion);
  long MergeWkcl(int withPersonnel);
  long MergeWkdt(int withPersonnel);
  long MergeResn(int withPersonnel);
  // The pay side (merge/MergeCalendar.cpp): without a payroll source the
  // calendars and counters of pay group 1 for every year from startYm's to
  // payYm's, from the clerk's settings. MergeNcnt hands back the year-end
  // adjustment year it stores.
  long MergePcld(int withPayroll, long payYm, long startYm, long closeDay, long payDay, long payDayMonth,
                 long payBasis);
  long MergePcnt(int withPayroll, long payYm, long closeDay, long payDay, long payDayMonth, long payBasis);
  long MergeBcld(int withPayroll, long payYm, long startYm);
  long MergeBcnt(int withPayroll);
  long MergeNcnt(int withPayroll, long payYm, long* nenchoYear);
  long MergeGitm(int withPayroll);
  // The attendance settings (merge/MergeWork.cpp), from the personnel
  // source of `personnelVersion`; without one a default work group and
  // its calendar from 1 November of the year before startYm's to the end
  // of payYm's year.
  long MergeSgrp(int withPersonnel, long payYm);
  long MergeSstd(int withPersonnel, long personnelVersion);
  long MergeStdt(int withPersonnel, long personnelVersion);
  long MergeStdf(int withPersonnel, long personnelVersion);
  long MergeStds(int withPersonnel, long personnelVersion);
  long MergeGcal(int withPersonnel, long payYm, long startYm);
  long MergeSgsw(int withPersonnel);
  long MergeSgsd(int withPersonnel);
  // Payslip layouts and print settings (merge/MergeLayout.cpp), payroll only.
  long MergeMlay(int withPayroll);
  long MergeSmdg(int withPayroll);
  long MergeSset(int withPayroll);
  long MergeBset(int withPayroll);
  long MergePrif(int withPayroll, long payrollVersion);
  // Pay, bonus and year-end results from the payroll source, attendance
  // and work records from the personnel one (merge/MergePay.cpp), none
  // cleared first. MergeNdat also makes the year-end rows of the
  // personnel-only employees of `list`, a year each from startYm's to
  // payYm's in which they were employed.
  long MergePhed(int withPayroll, long payrollVersion, long company, long companies, ClScaleDlg* dlg);
  long MergePskj(int withPayroll, long company, long companies, ClScaleDlg* dlg);
  long MergePkin(int withPayroll, long company, long companies, ClScaleDlg* dlg);
  long MergePbnk(int withPayroll, long company, long companies, ClScaleDlg* dlg);
  long MergeBhed(int withPayroll, long payrollVersion);
  long MergeBskj(int withPayroll);
  long MergeBkin(int withPayroll);
  long MergeBbnk(int withPayroll);
  long MergeNdat(int withPayroll, const std::vector<StMergeShain*>* list, long payYm, long startYm,
                 long payrollVersion, long payBasis);
  long MergeNbnk(int withPayroll);
  long MergeSkin(int withPersonnel, long company, long companies, ClScaleDlg* dlg);
  long MergeSknt(int withPersonnel, long company, long companies, ClScaleDlg* dlg);
  long MergeSreg(int withPersonnel, long company, long companies, ClScaleDlg* dlg);
  long MergeSwcl(int withPersonnel, long company, long companies, ClScaleDlg* dlg);
  long MergeSwod(int withPersonnel, long company, long companies, ClScaleDlg* dlg);
  long MergeSdut(int withPersonnel, long personnelVersion, long company, long companies, ClScaleDlg* dlg);
  long MergeTran(int withPersonnel, long company, long companies, ClScaleDlg* dlg);
  long MergeCmpr(int withPersonnel, long company, long companies, ClScaleDlg* dlg);
  // Saved formats, dialog inputs, conditions, notifications, schedules and
  // time totals (merge/MergeOther.cpp).
  long MergeSinf(int withPayroll, int withPersonnel, long payrollVersion);
  long MergeSdet(int withPayroll, int withPersonnel, long payrollVersion);
  long MergeDlgi(int withPayroll, int withPersonnel, long payrollVersion);
  long MergeKais(int withPayroll);
  long MergeSkda(int withPayroll);
  long MergeGhda(int withPayroll);
  long MergeKfuy(int withPayroll);
  long MergeScdl(int withPayroll);
  long MergeTime(int withPayroll, long payrollVersion);
  // The company row (COMPT cleared first); hands back its
  // social-insurance collection method and its name (260 bytes).
  long MergeComp(int withPayroll, int withPersonnel, long companyNo, long nenchoYear, long payDayMonth,
                 long payBasis, long payYm, long* shahoChoshuHoho, long closingDay, long payDay,
                 long payrollVersion, char* companyName);
  // The employees: the payroll ones, matched by id with the personnel
  // ones, then the personnel-only ones; each is appended to `list`.
  long MergeShed(int withPayroll, int withPersonnel, long payrollVersion, std::vector<StMergeShain*>* list,
                 long company, long companies, ClScaleDlg* dlg);
  // The payroll employees' items as they are; then, for each
  // personnel-only employee of `list`, the company's own items of pay
  // group 1. Nothing without a payroll source.
  long MergeSskj(int withPayroll, const std::vector<StMergeShain*>* list, long company, long companies,
                 ClScaleDlg* dlg);
  // The personnel pictures with their images, then an empty picture row
  // for each payroll-only employee of `list`.
  long MergeSpic(int withPersonnel, const std::vector<StMergeShain*>* list, long company, long companies,
                 ClScaleDlg* dlg);
  // The finishing pass over `list` once every employee is written (see
  // merge/MergeShainFinish.cpp), then the company's name into the
  // management catalogue's row of `companyNo`, unless `mode` is 2 (an
  // import). Its steps, one employee each, on the record read for it.
  long MergeShainFinish(int withPayroll, int withPersonnel, const std::vector<StMergeShain*>* list, long payYm,
                        long collectionMethod, const char* companyName, long companyNo, int mode);
  long MergeShainAddress(long shainId, long origin, StSHEDINFO* shed);
  long MergeShainFuyo(long shainId, long origin, StSHEDINFO* shed);
  long MergeShainBumonHistory(int withPayroll, int withPersonnel, long shainId, long origin, StSHEDINFO* shed);
  long MergeShainShahoHistory(long shainId, long origin, StSHEDINFO* shed, long payYm, long collectionMethod);
  // The personnel history of each employee of `list` and its family: the
  // personnel rows, the payroll dependants, a dependant both products
  // describe written once (merge/MergeSsim.cpp).
  long MergeSsim(int withPayroll, int withPersonnel, const std::vector<StMergeShain*>* list, long personnelVersion,
                 long company, long companies, ClScaleDlg* dlg);
  // The standard monthly amount (1/10000 yen) of `grade` in the grade
  // table of `kind` (1 health, 2 nursing care, 3 pension, 4 pension fund)
  // in force on the first of the processing month, or of the month before
  // when the collection method is 0; a grade above the table's last
  // becomes the last. Another kind changes nothing.
  long GetClassHHG(int32_t* grade, int64_t* amount, long kind, long payYm, long collectionMethod);
  // Takes every half-width and full-width space out of `text` (CP932).
  static long RemoveSpaces(char* text);

 private:
  IZAMDatabase* m_zamMngDB = nullptr;
  IZAMDatabase* m_zamSrvDB = nullptr;
  IZAMDatabase* m_qelMngDB = nullptr;
  IZAMDatabase* m_qelSrvDB = nullptr;
  char m_zamServer[257] = {};
  char m_qelServer[257] = {};
  char m_login[257] = {};
  char m_password[257] = {};
  CPtrArray m_compList;   // heap blocks (malloc), freed with the worker
  CPtrArray m_mergeList;  // heap blocks (malloc), freed with the worker
  long m_madeCompanies = 0;
  long m_zamSchemaVer = 0;
  long m_qelSchemaVer = 0;
  bool m_copyWriteFailed = false;  // the last CopyTable failed writing
  CStringArray m_notes;            // what the clerk must check, a line each
  ClConvTblReader* m_reader = nullptr;
  ClConvRecTrans* m_trans = nullptr;
};

// Seams for headless tests: the waits of the login chain and the service.
namespace convhook {
extern void (*Sleep)(unsigned int ms);
// Called after each row the table copy wrote (null: nothing).
extern void (*CopyRow)();
// Told each step of the merged conversion's layout chain before it runs,
// with its two arguments (null: nothing).
extern void (*MergeChainStep)(const char* step, long first, long second);
// Called after each row an importer of the merged conversion wrote, with
// the kind it came from (null: nothing).
extern void (*MergeRow)(const char* kind);
}  // namespace convhook
