// The deletion of a round's bonus data held by employees the entry window
// will not show: the unlocked ones in the upper list are deleted on 開始,
// one transaction each, the locked ones in the lower list are kept. The
// dialog ends with 0 before it is shown when nobody is listed; a failed
// deletion ends it with that deletion's code, the earlier ones kept. Each
// window names its template, controls and processor.
#pragma once

#include <cstdint>

#include "win/afxwnd.h"
#include "win/types.h"
#include "wlib/dlgsub.h"
#include "wlib/listctrlsub.h"

class CDialogSub;

#pragma pack(push, 1)
// One employee of the list, as the delete-target procedures return it.
struct __attribute__((packed)) StBonusDELROW {
  int32_t ShainID;
  char Name[31];
  double NyushaYMD;
  int32_t Lock;
};
#pragma pack(pop)
static_assert(sizeof(StBonusDELROW) == 47);

class ClBonusDelD : public CDialog, public CDlgSub {
 public:
  struct Ids {
    UINT dialog, upper, lower, label1, label2, group1, group2, start, cancel, help;
    long funcCode;  // of the log record of each deletion
    long confirm;   // question asked before deleting (default No); 0 for none
    const char* topic;
  };
  ClBonusDelD(CWnd* parent, const Ids& ids);
  ~ClBonusDelD() override;
  INT_PTR DoModal() override;

 protected:
  // The window's processor: whether there is one, its round (year * 100 +
  // round) and pay date, the rows to list and one employee's deletion.
  virtual bool HasProc() const = 0;
  virtual long YearCount() const = 0;
  virtual DATE PayDate() const = 0;
  virtual long ReadRows(HGLOBAL* rows, long* count) = 0;
  virtual long DeleteOne(long shainID) = 0;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  void OnKaishi();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  long SetMessage();
  long SetListData();
  void InitList(ClListCtrlSub& list, UINT id, UINT group);
  void FocusTo(UINT id);

  Ids m_ids;
  CDialogSub* m_pSub = nullptr;
  ClListCtrlSub m_listDel, m_listKept;
  HGLOBAL m_hList = nullptr;
  long m_lCount = 0;
  long m_lYearCount = 0;
  long m_lSeireki = 0;
  long m_lPayYmd = 0;
  bool m_bShift = false;
};
