// The tallies' print-detail dialogs. ClSyukeiPrnBase holds the print-range
// block every one of them has (employees or departments: all, a code
// range, or those checked in the list); ClSyukeiPrnD2 is the dialog of the
// item pages (items printed per section, the arrangement, the salary
// tally's subtitle), one class for both tallies (ClK020PrnD2, ClK030PrnD2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClSyukeiProc.h"
#include "win/afxdlgs.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CCheckListBox;
class CListBox;
class ClStatictip;

class ClSyukeiPrnBase : public CDialog, public CDlgSub {
 public:
  enum : UINT { kFuncKeyMsg = 1204, kPullMsg = 1214, kCheckMsg = 1294 };
  struct HaniIds {
    UINT group, hint, all, range, from, sep, to, sel, list;
    long badRange, noShain, noBumon;
  };
  // The subtitle controls (0: the dialog has none) and the help topic.
  struct Common {
    UINT subtitle, subtext, zengetsu;
    const char* topic;
  };
  ~ClSyukeiPrnBase() override;
  INT_PTR DoModal() override;
  // 0 off, 1 employees, 2 departments: by display order and print kind.
  static int HaniMode(long jun, long kind);
  // Headless tests: the lists read back from the boxes fail as when
  // memory runs out.
  static void FailReadBackForTest(bool on);

 protected:
  static bool ReadBackFails();
  ClSyukeiPrnBase(UINT tmpl, CWnd* parent, const HaniIds& ids, const Common& common, StSYUKEIPRNSHAIN* shain,
                  StSYUKEIPRNBUMON* bumon, StSYUKEISUBTITLE* sub, long jun, long from, long to, long kind);
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // What both dialogs do with a command: the subtitle's checks, the range
  // fields' focus; true when it was handled.
  bool CommonCommand(UINT id, UINT code);
  virtual void OnSettei() = 0;
  virtual void OnCheckChange() { SetPrnHaniState(); }
  void DispSubTitle();
  void SaveSubTitle();
  void EnableSubTitle();
  void Enable(UINT id, bool on);
  // The move buttons of a not-printed / printed pair: each only while its box has rows.
  void SetPairState(UINT out, UINT in, UINT toIn, UINT toOut, bool allowed);
  // Makes the dialog base on the template; false when the dialog ended.
  bool InitBase();
  void DispPrnHani();
  void SetPrnHaniState();
  long GetEditCode(UINT id);
  bool CheckPrnHani();
  void SavePrnHani();
  CCheckListBox* CheckList() const;
  int Checked(UINT id) const;
  void Show(long id);
  // 0 when `code` may join the printed box: a summary item none of whose
  // sources is printed there, or an item no printed summary item sums;
  // else its message was shown, a read failed or the master lacks the
  // item. Row keys start at column keyAt; the pay groups are the listed
  // employees' (group 0 alone when groupZero).
  long CheckSummaryPair(const std::string& code, CListBox* printed, size_t keyAt, bool groupZero, long shukeiMsg,
                        long motoMsg);

  UINT m_nTmpl;
  const HaniIds& m_hani;
  const Common& m_common;
  StSYUKEISUBTITLE* m_pSubTitle;
  long m_nFrom, m_nTo;
  StSYUKEIPRNSHAIN* m_pShain;
  StSYUKEIPRNBUMON* m_pBumon;
  long m_nJun, m_nKind;
  int m_nMode;
  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip[5] = {};

 private:
  int Choice(long* from, long* to);
  long CheckShukeiItem(const std::string& code, CListBox* printed, size_t keyAt, bool groupZero, long msg);
  long CheckMotoItem(const std::string& code, CListBox* printed, size_t keyAt, bool groupZero, long msg);
  long GroupsInUse(bool groupZero, std::vector<long>* groups) const;
};

class ClSyukeiPrnD2 : public ClSyukeiPrnBase {
 public:
  struct Ids;
  // Row of an item list box: name, key, value kind, order.
  static void ItemRow(char* out, size_t size, const StSYUKEIPRNITEM& rec, const char* name);
  static bool ParseRow(const char* row, StSYUKEIPRNITEM* rec);

  // For tests: the current section (-1 none).
  int Category() const { return m_nCategory; }

 protected:
  ClSyukeiPrnD2(CWnd* parent, const Ids& ids, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain,
                StSYUKEIPRNBUMON* bumon, long* arrange, StSYUKEISUBTITLE* sub, long jun, long kbn, long allItem,
                long zeroItem, long from, long to, ClSyukeiProc* proc, long kind);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSettei() override;
  void OnCheckChange() override;

 private:
  void DispSettei();
  bool SaveSettei();
  void DispKindItem();
  bool SaveKindItem();
  void DispItemList(const std::vector<StSYUKEIPRNITEM>& list, UINT box);
  bool GetItemList(std::vector<StSYUKEIPRNITEM>* list, UINT box);
  void MoveItem(UINT to, UINT from);
  void SetMoveBtnState();
  void SetCtrlState();
  CListBox* Box(UINT id) const;

  const Ids& m_ids;
  StSYUKEIPRNITEMLIST* m_pItems;
  long* m_pArrange;
  long m_nKbn, m_nAllItem, m_nZeroItem;
  ClSyukeiProc* m_pProc;
  int m_nCategory = -1;
};

class ClK020PrnD2 : public ClSyukeiPrnD2 {
 public:
  ClK020PrnD2(CWnd* parent, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon,
              long* arrange, StSYUKEISUBTITLE* sub, const StK020JOKEN* joken, ClSyukeiProc* proc, long kind);
};

class ClK030PrnD2 : public ClSyukeiPrnD2 {
 public:
  ClK030PrnD2(CWnd* parent, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon,
              long* arrange, const StK030JOKEN* joken, ClSyukeiProc* proc, long kind);
};

// The print-detail dialog of the lists: at most 7 payment and 8 deduction
// items for the first list (an aggregate item and the items it sums are
// never printed together), the print range and the salary tally's
// subtitle; one class for both tallies (ClK020PrnD, ClK030PrnD).
class ClSyukeiPrnD : public ClSyukeiPrnBase {
 public:
  struct Ids;
  static void ItemRow(char* out, size_t size, const StSYUKEIITEMNAME& rec);

 protected:
  ClSyukeiPrnD(CWnd* parent, const Ids& ids, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain,
               StSYUKEIPRNBUMON* bumon, StSYUKEISUBTITLE* sub, long jun, long from, long to, long kind);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSettei() override;

 private:
  void DispSettei();
  bool SaveSettei();
  void MoveItem(UINT to, UINT from, bool intoPrinted);
  void SetBtnState(UINT out, UINT in, UINT toIn, UINT toOut);
  void SetCtrlState();
  CListBox* Box(UINT id) const;

  const Ids& m_ids;
  StSYUKEIPRNITEMLIST* m_pItems;
};

class ClK020PrnD : public ClSyukeiPrnD {
 public:
  ClK020PrnD(CWnd* parent, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon,
             StSYUKEISUBTITLE* sub, const StK020JOKEN* joken, long kind);
};

class ClK030PrnD : public ClSyukeiPrnD {
 public:
  ClK030PrnD(CWnd* parent, StSYUKEIPRNITEMLIST* items, StSYUKEIPRNSHAIN* shain, StSYUKEIPRNBUMON* bumon, long jun,
             long kind);
};

// The print-detail dialog of the tax-reduction record: the employees
// printed (all shown, a code range or those checked) and whether only
// those targeted by the reduction are; one class for both tallies
// (ClK020PrnD3 is the salary tally's, ClK030PrnD3 the bonus tally's).
class ClSyukeiPrnD3 : public ClSyukeiPrnBase {
 public:
  struct Ids;
  enum Report { kSalary, kBonus, kLedger };
  ClSyukeiPrnD3(CWnd* parent, int report, StSYUKEIPRNSHAIN* shain);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSettei() override;

 private:
  const Ids& m_ids;
};

class ClK030PrnD3 : public ClSyukeiPrnD3 {
 public:
  ClK030PrnD3(CWnd* parent, StSYUKEIPRNSHAIN* shain) : ClSyukeiPrnD3(parent, kBonus, shain) {}
};
