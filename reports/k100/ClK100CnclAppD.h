// Dialog 9437 "申請-取下申請": the withdrawal of one application. An
// accepted one is withdrawn at the portal; one that needs re-application
// (still provisional) is abandoned locally, the portal not asked.
#pragma once

#include <string>

#include "win/afxwnd.h"

class ClK100Proc;

struct StK100CancelApp {
  std::string destination, procedureName, procedureCode;
  std::string number, arrival;
  long status = 0;          // -999, -998 or the portal's code
  long reasonAllowed = 0;   // 1 when the portal takes a reason
};

class ClK100CnclAppD : public CDialog {
 public:
  ClK100CnclAppD(CWnd* parent, ClK100Proc* proc, const StK100CancelApp& app);
  INT_PTR DoModal() override;
  // The withdrawal with this reason: 0 done (25613 shown), otherwise the
  // message shown, or 1 when the clerk said no.
  long Withdraw(const std::string& reason);
  // 1 when every character of the text is a double-byte one (or it is empty).
  static int AllDoubleByte(const std::string& text);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnSend();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  ClK100Proc* m_proc;
  StK100CancelApp m_app;
};
