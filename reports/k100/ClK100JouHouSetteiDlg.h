// Dialog 9294 "申請-情報入力(１／２)", page 1 of the applicant data: the
// submitting office, the submission date, the attorney and his
// certificate, and the attachment list. 次へ checks the page, copies it
// into the work record and goes on; 前へ copies it and goes back to the
// content check. The record, rows and processing object are the chain's.
#pragma once

#include <string>
#include <vector>

#include "ClTGrid.h"
#include "Statictip.h"
#include "win/afxwnd.h"
#include "win/cstring.h"
#include "wlib/dlgsub.h"
#include "wlib/editsub.h"

class ClK100Proc;
struct StK100CSVROW;
struct StK100SHINSEIINFO;
struct StK100TEISHUTSUAREA;

class ClK100JouHouSetteiDlg : public CDialog, public CDlgSub {
 public:
  enum : INT_PTR { kForward = 4 };
  ClK100JouHouSetteiDlg(CWnd* parent, StK100SHINSEIINFO* rec, std::vector<StK100CSVROW>* rows,
                        const std::string& csvFolder, ClK100Proc* proc);
  ~ClK100JouHouSetteiDlg() override;
  INT_PTR DoModal() override;

  // The controls into the record (always 0) and the page's check over it
  // (0, or the id of the message shown); page 2's submission calls them too.
  long SaveInputs();
  long CheckInputs();
  // The company's record into the office fields when they are all empty.
  long FillFromCompany();
  std::string CellText(long line, long col) { return m_grid.GetCellText(line, col); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override;
  void OnNext();
  void OnPrev();
  void OnHelp();
  void OnAgentCheck();
  void OnAddAttachment();
  void OnDeleteAttachment();
  void OnRenameAttachment();
  void OnShowAttachment();
  void OnAttachCertificate();
  void OnSetFocusEdit(UINT id);
  void OnKillFocusEdit(UINT id);
  void OnKillFocusNumber(UINT id);
  void OnKillFocusYear();
  void OnKillFocusMonth();
  void OnKillFocusDay();
  DECLARE_MESSAGE_MAP()

 private:
  void LoadSavedInputs();
  void FillPrefectures();
  long LoadInputs();
  void LayoutAttachGrid();
  void EnableAttachButtons();
  bool ChooseFile(const char* key, std::string* path);
  std::string Text(UINT id);
  bool GridKey(UINT vk);

  CWnd* m_parent;
  StK100SHINSEIINFO* m_rec;
  std::vector<StK100CSVROW>* m_rows;
  std::string m_csvFolder;
  ClK100Proc* m_proc;
  ClTGrid m_grid;
  ClStatictip m_tips[3];
  CFep m_fep;
  std::vector<StK100TEISHUTSUAREA> m_areas;
  // The texts the field checks put back when a typed value is refused.
  std::string m_kept[64];
};
