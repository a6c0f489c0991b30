// The work-group dialogs: new group (22395), change group (22510) and one
// standard's texts and colour (22542). They edit the window's group record
// in place.
#pragma once

#include "J100Records.h"
#include "Statictip.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"

class ClJ100Proc;
class CDlgSb;

// What the two group dialogs share: the closing-day list, the day-change
// field, the standards list and the keys.
class ClJ100GroupD : public CDialog {
 public:
  ClJ100GroupD(UINT id, CWnd* parent, ClJ100Proc* proc, StJ100GRPDATA* data);
  ~ClJ100GroupD() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnSetting(); }
  virtual long InitData() = 0;
  virtual void OnSetting() = 0;
  virtual int Mode() const = 0;
  void FillCloseDays(int closeDay);
  int CloseDay() const;
  void FillStandards(int select);
  void EditStandard();
  void LeaveChange();
  bool ChangeValue(long* value) const;

  ClJ100Proc* m_proc;
  StJ100GRPDATA* m_data;
  CDlgSb* m_sb = nullptr;
  UINT m_template;
  int m_close, m_change, m_list, m_kijun, m_ok;
  CString m_changeText;  // as last confirmed
  ClStatictip m_tips[2];

 public:
  bool m_written = false;
};

class ClJ100AddD : public ClJ100GroupD {
 public:
  ClJ100AddD(CWnd* parent, ClJ100Proc* proc, StJ100GRPDATA* data, HGLOBAL groups, long count);
  // The default fifteen standards into a record.
  static void SetDefaultKijun(StJ100GRPDATA* data);

 protected:
  long InitData() override;
  void OnSetting() override;
  int Mode() const override { return 0; }
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;

 private:
  long CheckInput(long* no, long* change);
  HGLOBAL m_groups;
  long m_count;
  CString m_noText;
};

class ClJ100EditD : public ClJ100GroupD {
 public:
  ClJ100EditD(CWnd* parent, ClJ100Proc* proc, StJ100GRPDATA* data);
  bool StandardWritten() const { return m_written; }

 protected:
  long InitData() override;
  void OnSetting() override;
  int Mode() const override { return 1; }

 private:
  long CheckInput(long* change);
};

class ClJ100KijunEditD : public CDialog {
 public:
  // mode 0 from the new-group dialog, 1 from the change dialog (writes at once).
  ClJ100KijunEditD(CWnd* parent, ClJ100Proc* proc, int mode, int std, StJ100GRPDATA* data);
  ~ClJ100KijunEditD() override;
  bool Written() const { return m_written; }
  // The short name a name gives: its first 4 bytes, never half a character.
  static CString ShortNameOf(const char* name);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnSetting(); }

 private:
  void OnSetting();
  void ChooseColour();
  ClJ100Proc* m_proc;
  int m_mode, m_std;
  StJ100GRPDATA* m_data;
  StJ100GRPDATA m_copy;
  COLORREF m_color = 0;
  HBRUSH m_brush = nullptr;
  CDlgSb* m_sb = nullptr;
  bool m_written = false;
  ClStatictip m_tip;
};
