// The tally-conditions dialog of the salary and bonus tallies, one class:
// the salary tally's period is a range of pay months, the bonus tally's a
// range of bonus rounds. The record is edited through pointers to its
// fields, so both records' orders are served by one body.
#pragma once

#include <cstdint>

#include "SyukeiRecords.h"
#include "win/afxdlgs.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CComboSub;
class ClStatictip;
class ClK030Proc;

class ClSyukeiFndD : public CDialog, public CDlgSub {
 public:
  enum : UINT { kFuncKeyMsg = 1204, kChangeMsg = 1214 };
  enum { kHints = 6, kRounds = 160 };
  ~ClSyukeiFndD() override;
  INT_PTR DoModal() override;

  // For tests: the period bounds the lists are made from.
  long FirstYM() const { return m_nFirstYM; }

 public:
  struct Ids;  // the control ids and texts of one tally's dialog

 protected:
  ClSyukeiFndD(CWnd* parent, const Ids& ids, long gengou, long firstYM, long lastYM);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The record's fields (the bonus tally's two payment months, else null).
  int32_t *m_pJun = nullptr, *m_pFrom = nullptr, *m_pTo = nullptr, *m_pGroup = nullptr, *m_pBumon = nullptr,
          *m_pKbn = nullptr, *m_pZeroShain = nullptr, *m_pShainKbn = nullptr, *m_pAllItem = nullptr,
          *m_pZeroItem = nullptr, *m_pFromMonth = nullptr, *m_pToMonth = nullptr;
  ClK030Proc* m_pProc = nullptr;

 private:
  void OnKaishi();
  void OnHelp();
  void OnShikyuKojo();
  void OnGroupChange();
  long SetCtrlData();
  long FillPeriod();
  long FillRounds();
  long CheckKikan(long* from, long* to, long* fromMonth, long* toMonth);
  void GetCtrlData(long from, long to, long fromMonth, long toMonth);
  CComboSub* Combo(UINT id) const;
  int Checked(UINT id) const;
  void Show(long id);

  const Ids& m_ids;
  long m_nGengou;
  long m_nFirstYM, m_nLastYM;
  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip[kHints] = {};
  int32_t m_Rounds[1 + 2 * kRounds] = {};  // count, codes, payment months
};

class ClK020FndD : public ClSyukeiFndD {
 public:
  // firstYM, lastYM: the first selectable and the current pay month.
  ClK020FndD(CWnd* parent, StK020JOKEN* joken, long gengou, long firstYM, long lastYM);
};

class ClK030FndD : public ClSyukeiFndD {
 public:
  // The rounds listed are those up to the year of firstYM.
  ClK030FndD(CWnd* parent, StK030JOKEN* joken, long gengou, long firstYM, long lastYM);
  void SetProc(ClK030Proc* proc) { m_pProc = proc; }
};
