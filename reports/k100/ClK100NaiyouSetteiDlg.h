// Dialog 9283 "申請-申請内容設定・確認": the first step of an application.
// It finds the output the social-insurance CSV output left for the
// procedure, offers the receiving offices that have data, shows the
// employee lines in the content grid, starts the pension service's
// self-check program and leads on to page 1. The work record and the
// processing object are its opener's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ClTGrid.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class ClK100Proc;
struct StK100CSVROW;
struct StK100SHINSEIINFO;

class ClK100NaiyouSetteiDlg : public CDialog, public CDlgSub {
 public:
  enum : INT_PTR { kForward = 4 };
  // Every wait goes through it (milliseconds); the default keeps the
  // windows painting.
  using Waiter = std::function<void(unsigned)>;

  ClK100NaiyouSetteiDlg(CWnd* parent, StK100SHINSEIINFO* rec, ClK100Proc* proc);
  ~ClK100NaiyouSetteiDlg() override;
  INT_PTR DoModal() override;
  void SetReferenceNumber(const std::string& number) { m_reference = number; }
  void SetWaiter(Waiter waiter) { m_wait = std::move(waiter); }

  // The content grid's parts, for the dialog and the bench: the titles of
  // a procedure, its columns laid out for `lines` lines, and the texts of
  // the rows' lines (a row's line, then one per dependant in procedures 5
  // and 6), written into the grid; the lines written.
  static std::vector<std::string> ColumnTitles(long procedure);
  static void LayoutGrid(ClTGrid& grid, long procedure, long lines);
  static std::vector<std::vector<std::string>> ContentLines(long procedure, const std::vector<StK100CSVROW>& rows,
                                                            ClK100Proc* proc);
  static long FillGrid(ClTGrid& grid, const std::vector<std::vector<std::string>>& lines);

  // What the scan found (for the tests).
  const std::vector<std::string>& PensionFolders() const { return m_pension; }
  const std::vector<std::string>& UnionFolders() const { return m_union; }
  const std::vector<StK100CSVROW>& Rows() const { return m_rows; }
  const std::string& CsvFolder() const { return m_csvFolder; }

  // The install paths of the self-check program.
  static const char* const kCheckProgram86;
  static const char* const kCheckProgram;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override;
  void OnNext();
  void OnNenkin();
  void OnKenpo();
  void OnCheckData();
  void OnHelp();
  void OnCancelButton();
  DECLARE_MESSAGE_MAP()

 private:
  long ScanOutputFolders();
  void LoadContent(long choice, long header);
  void RefreshGrid();
  void ShowCheckGuide();
  void ShowProcedureName();
  void SetTarget(long kind);
  bool GridKey(UINT vk);
  bool CanGoOn() const;

  CWnd* m_parent;
  StK100SHINSEIINFO* m_rec;
  ClK100Proc* m_proc;
  ClTGrid m_grid;
  std::string m_reference, m_chosen, m_csvFolder;
  std::vector<std::string> m_folders, m_pension, m_union;
  std::vector<StK100CSVROW> m_rows;
  std::vector<long> m_dependantCounts;
  long m_procedure = 0, m_target = 0, m_choice = 0, m_dependantLines = 0, m_lines = 0;
  Waiter m_wait;
};
