// One family member added or changed (template 10092): the spouse or
// another member, the classes, the dates, pick-list relation and
// occupation, and from 2018 the spouse-deduction class of the spouse.
// Opened by the dependants dialog and the family composition dialog,
// which hand it a copy of the member and take the copy only on IDOK.
#pragma once

#include <cstdint>

#include "Statictip.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"

struct StSHUYINFOEX;
struct StSHEDINFO;

class ClBkyoSetKzkDlg : public CDialog {
 public:
  // mode 0 add, 1 change; source 0 composition dialog, 1 spouse list,
  // 2 dependants list; kojo: the five spouse-deduction values (may be
  // null), written back only on IDOK with the spouse from rule year 2018.
  ClBkyoSetKzkDlg(int mode, StSHUYINFOEX* member, StSHEDINFO* shain, int source, int spousePresent, int era,
                  int32_t* kojo, int ruleYear, CWnd* parent = nullptr);
  void SetCheckMode(long mode) { m_checkMode = mode; }
  void SetCheckYear(long year) { m_checkYear = year; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  long FillPickList(UINT list, UINT text, long item, long code, const char* value);
  void ShowHaiguushaCtrl(bool spouse);
  void SetArea(bool expand);
  void ApplyHikyoju();
  void OnChangeHaiguusha(bool spouse);
  void PickChosen(UINT list, UINT text);
  void LeaveDate(UINT id);
  void OnKojoDlg();
  void Settle();
  bool Spouse() const;

  int m_mode;
  StSHUYINFOEX* m_member;
  StSHEDINFO* m_shain;
  int m_source, m_spousePresent, m_era;
  int32_t* m_kojo;
  int32_t m_kojoCopy[5] = {};
  int m_ruleYear;
  long m_checkMode = 0, m_checkYear = 0;
  bool m_spouse = false, m_expanded = true;
  int m_area = 0;
  long m_dateBefore = 0;
  int m_pickSel = -1;
  bool m_pickEscaped = false;
  CCheckListBox m_marks;
  ClStatictip m_tips[3];
};
