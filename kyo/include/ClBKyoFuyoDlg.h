// The older dependants dialogs: ClBKyoFuyoDlg (template 10048, before the
// 2011 reform) and ClBKyoFuyoDlgH23 (10155, the 2011 form). The counts are
// typed, the own statuses chosen, and the family kept in the family
// composition dialog, which stores it at once. They change the caller's
// employee record in place; the caller stores it.
#pragma once

#include "Statictip.h"
#include "win/afxwnd.h"

struct StSHEDINFO;

// What both forms share; h23 tells them apart.
class ClBKyoFuyoDlgOld : public CDialog {
 public:
  static const char* const l_sHaiguushaItem[5];
  static const char* const l_sShogaishaItem[3];
  static const char* const l_sKafuItem1[2];
  static const char* const l_sKafuItem2[3];
  static const char* const l_sKinrouItem[2];

 protected:
  // checkMode 0: from a pay or employee screen (ages against the pay
  // group's latest pay day); 1: for the year-end adjustment of checkYear.
  ClBKyoFuyoDlgOld(UINT templateId, bool h23, StSHEDINFO* shain, long checkMode, long checkYear, CWnd* parent);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  virtual void OnI100fuyoOk();
  long DataToView();
  void ViewToData();
  long CalcFuyo();
  void OnI100fuyoKazoku();

  StSHEDINFO* m_shain;
  long m_checkMode, m_checkYear;
  bool m_h23;

 private:
  void OnStatus(UINT id);
  int32_t m_focusValue = 0;
  ClStatictip m_tips[4];
};

class ClBKyoFuyoDlg : public ClBKyoFuyoDlgOld {
 public:
  ClBKyoFuyoDlg(StSHEDINFO* shain, long checkMode, long checkYear, CWnd* parent = nullptr);
  static const char* const l_sRounenshaItem[2];

 protected:
  void OnI100fuyoOk() override;
};

class ClBKyoFuyoDlgH23 : public ClBKyoFuyoDlgOld {
 public:
  ClBKyoFuyoDlgH23(StSHEDINFO* shain, long checkMode, long checkYear, CWnd* parent = nullptr);
};
