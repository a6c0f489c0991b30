// The dependants dialog (template 10157): the employee's own statuses,
// the spouse and the other family members in two lists, edited one at a
// time in the member dialog, and the dependant counts the withholding
// reads, derived from the list or typed by hand. It changes the caller's
// employee record in place and puts it back unless settled; OK stores the
// family list and the year-end dependant rows in one transaction, with the
// record when the caller hands its store, else the caller stores it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Statictip.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/listctrlsub.h"

struct StSHEDINFO;
struct StSHUYINFOEX;
struct MyNumDrop;

struct StFuyoDlgV15COLMINFO {
  int column;
  const char* heading;
  int width;
  char align;
};

// The caller's store of the employee record. Given to the dialog, it runs
// in the settle's one transaction after the family rows and the year-end
// rows: when any of the three fails none is stored. 0, or a negative
// message id with its detail handed to ClMsgMgr.
class ClFuyoShainStore {
 public:
  virtual long StoreShain(const StSHEDINFO& shain) = 0;

 protected:
  ~ClFuyoShainStore() = default;
};

class ClBKyoFuyoDlgV15 : public CDialog {
 public:
  // code: the calling screen (2100, 2130 the employee screens, 5020 the
  // year-end adjustment data); nav: set to 1 (previous employee) or 2
  // (next) when F5 or F6 settled the dialog.
  ClBKyoFuyoDlgV15(StSHEDINFO* shain, long code, long* nav, int beforeOn, int nextOn, CWnd* parent = nullptr);
  ~ClBKyoFuyoDlgV15() override;
  INT_PTR DoModal() override;
  // Without a store the caller stores the record after IDOK.
  void SetShainStore(ClFuyoShainStore* store) { m_store = store; }

  static const char* const l_sDokyoItem[2];
  static const char* const l_sHaiguushaItem[5];
  static const char* const l_sFuyoItem[7];
  static const char* const l_sShogaishaItem[3];
  static const char* const l_sKafuItem1[2];
  static const char* const l_sKafuItem2[3];
  static const char* const l_sKafuItem3[2];
  static const char* const l_sKafuItem4[3];
  static const char* const l_sKojoItem[5];
  static const char* const l_sKojoListItem[3];
  static const StFuyoDlgV15COLMINFO l_stFuyoColmInfo[10];
  static const StFuyoDlgV15COLMINFO l_stHaiguColmInfo[10];
  static const StFuyoDlgV15COLMINFO l_stHaiguColmInfo2[11];

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  long SaveBeforeFuyoData();
  long DataToView();
  void ViewToData();
  void FuyoCntViewToData(int manual);
  long DispList();
  long CalcFuyo();
  long CalcFuyoInfo(int skipDead);
  long SetDataFuyoCtrl(int manual);
  void DispFuyoCtrl(int manual);
  void SetFocusEdit(UINT id);
  void KillFocusEdit(UINT id);
  int CheckCtrl();
  void SetCtrlMask();
  long GetCheckKojoType();
  void SetCheckKojoType(long type);
  void UpdateUI();
  long RefDate(long payDay) const;
  bool Manual() const;
  bool Is2025() const { return m_payYM / 100 >= 2025; }
  StSHUYINFOEX* Rows();
  void Unlock();
  int TakeActive();
  long FuyoRowIndex(long listRow);
  void FollowUp(int list, long row);
  void OnAdd();
  void OnUpdate();
  void OnDelete();
  void OnSettle();
  long StoreSettled(std::vector<MyNumDrop>* numbersToDrop);
  void OnTenyuryoku();
  void OnHaiguushaKojoDlg();
  void OnStatus(UINT id);
  void OnHaiguCombo();
  void OnHaiguYN();
  void ActivateList(int list);
  void DeactivateList(int list);

  StSHEDINFO* m_shain;
  ClFuyoShainStore* m_store = nullptr;
  std::string m_given;  // the caller's record as handed in
  long m_code;
  long* m_nav;
  int m_beforeOn, m_nextOn;
  HGLOBAL m_work = nullptr;
  long m_cap = 0;
  HGLOBAL m_init = nullptr;
  long m_initRows = 0;
  int m_fuyoRows = 0, m_haiguYN = 0;
  long m_haiguIdx = -1;
  int m_dead = 0;
  int m_active = 0;  // the list last marked: 1 spouse, 2 dependants
  bool m_mark[3] = {};
  long m_era = 0, m_nenchoYear = 0, m_refYear = 0, m_payYM = 0;
  int32_t m_focusValue = 0;
  int32_t m_kojo[5] = {};
  int m_delAuth = 0;
  ClListCtrlSub m_haiguList, m_fuyoList;
  CCheckListBox m_kojoList;
  ClStatictip m_tips[7];
};
