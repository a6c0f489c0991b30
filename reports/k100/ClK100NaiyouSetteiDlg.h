// Dialog 9283 "申請-申請内容設定・確認": the first step of an application.
// It finds the output the social-insurance CSV output left for the
// procedure, offers the receiving offices that have data, shows the
// employee lines in the content grid, starts the pension service's
// self-check program and leads on to page 1. The work record and the
// processing object are its opener's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ClTGrid.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class ClK100Proc;
struct StK100CSVROW;
struct StK100SHINSEIINFO;

// The content grid's lines: one for each row, and in procedures 5 and 6
// one more for each dependant below it. Texts are made when a line is
// written into the grid, and a line is written when it comes near the view.
class ClK100ContentLines {
 public:
  void Set(long procedure, const std::vector<StK100CSVROW>* rows, ClK100Proc* proc);
  long Count() const { return static_cast<long>(m_index.size()); }
  std::vector<std::string> Line(long line) const;
  // Lays the grid out, sets its line count and writes the first lines: the count.
  long Load(ClTGrid& grid);
  // Writes the lines near a first visible line that are not written yet.
  void Show(ClTGrid& grid, long top);

 private:
  long m_procedure = 0;
  size_t m_cols = 0;
  const std::vector<StK100CSVROW>* m_rows = nullptr;
  ClK100Proc* m_proc = nullptr;
  std::vector<std::pair<int32_t, int32_t>> m_index;  // row, dependant (-1 the row's own line)
  std::vector<char> m_filled;
};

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

  // The content grid's parts: the titles of a procedure, its columns laid
  // out for `lines` lines, and the texts of all its lines.
  static std::vector<std::string> ColumnTitles(long procedure);
  static void LayoutGrid(ClTGrid& grid, long procedure, long lines);
  static std::vector<std::vector<std::string>> ContentLines(long procedure, const std::vector<StK100CSVROW>& rows,
                                                            ClK100Proc* proc);

  // What the scan found (for the tests).
  const std::vector<std::string>& PensionFolders() const { return m_pension; }
  const std::vector<std::string>& UnionFolders() const { return m_union; }
  const std::vector<StK100CSVROW>& Rows() const { return m_rows; }
  const std::string& CsvFolder() const { return m_csvFolder; }
  std::string CellText(long line, long col) { return m_grid.GetCellText(line, col); }

  // The install paths of the self-check program.
  static const char* const kCheckProgram86;
  static const char* const kCheckProgram;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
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
  ClK100ContentLines m_content;
  long m_procedure = 0, m_target = 0, m_choice = 0, m_dependantLines = 0, m_lines = 0;
  Waiter m_wait;
};
