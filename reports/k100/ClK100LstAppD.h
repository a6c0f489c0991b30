// Dialog 9401 "申請-申請状況詳細": one application of the main list with
// its numbers, status, notices and histories. An application the portal
// has not accepted yet is shown from its saved rows, the portal not asked;
// from here the clerk withdraws (9437), re-applies (9283) or reads a notice.
#pragma once

#include <memory>
#include <string>

#include "win/afxwnd.h"
#include "wlib/listctrlsub.h"

class ClK100Proc;
struct StPSListAppInfo;
struct StK100SHINSEIINFO;

// What the main list hands over.
struct StK100DetailInput {
  long calendar = 0;     // 0 era dates, else western
  long targetKind = 0;   // 0 pension office, 1 union
  long procedure = -1;   // 0 to 6
  long status = 0;       // -999, -998 or the portal's code
  std::string number, procedureName;
  std::string sendDate;  // as the main list shows it: the set's send time
};

class ClK100LstAppD : public CDialog {
 public:
  explicit ClK100LstAppD(CWnd* parent, const StK100DetailInput& in);
  ~ClK100LstAppD() override;
  INT_PTR DoModal() override;
  // The rows the notices list shows (for the tests).
  long NoticeRows() const { return m_noticeRows; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnWithdraw();
  void OnReapply();
  void OnNotice();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  bool Enabled(UINT id);

  StK100DetailInput m_in;
  ClK100Proc* m_proc = nullptr;
  std::unique_ptr<StPSListAppInfo> m_result;
  std::unique_ptr<StK100SHINSEIINFO> m_reapply;
  ClListCtrlSub m_list;
  long m_noticeRows = 0;
};
