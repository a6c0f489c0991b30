// Pay month and pay groups of a salary list or transfer run (dialog 10138
// "給与年月／支給グループ選択"). A base class: a derived dialog may replace
// any of its ten virtual operations; the message map calls them through
// the virtual table.
#pragma once

#include <vector>

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CCheckListBox;

#pragma pack(push, 1)
struct __attribute__((packed)) StYMGRPFINDST {
  int32_t PayYM;      // yyyymm, 0 for none
  int32_t GroupCnt;   // chosen groups, at most 99
  int32_t OtherCnt;   // groups not chosen that pay in the month
  int32_t GroupID[99];
};
#pragma pack(pop)
static_assert(sizeof(StYMGRPFINDST) == 408);

class ClYmGrpFndD : public CDialog, public CDlgSub {
 public:
  ClYmGrpFndD(CWnd* parent, const char* title);
  ~ClYmGrpFndD() override;
  void SetFindSt(StYMGRPFINDST st) { m_st = st; }
  StYMGRPFINDST GetFindSt() const { return m_st; }
  // "pay month, count" and the 99 id slots, for a procedure call.
  static CString CreateArgStr(StYMGRPFINDST st);

 protected:
  struct Group {
    int32_t id;
    char name[31];
    int32_t payDay;  // yyyymmdd in the chosen month, 0 for none
    int32_t chosen;
  };
  virtual void OnKaisi();
  virtual void OnHelp();
  virtual void OnAll();
  virtual void OnNone();
  virtual void OnDropDownPayYm();
  virtual void OnCloseUpPayYm();
  virtual LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  virtual long SetPayYmCmb(long ym);
  virtual long SetGroupList(long ym);
  virtual long DataToView();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  DECLARE_MESSAGE_MAP()

  void ReadTicks();
  void SetTicks();
  long SelectedYM() const;

  StYMGRPFINDST m_st{};
  std::vector<Group> m_groups;
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_list = nullptr;  // the dialog base's check list
  long m_dropYM = 0;
  CString m_title;
};
