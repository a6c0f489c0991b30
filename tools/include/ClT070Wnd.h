// The electronic distribution screen 9349 電子配信 (menu 33035-33037 with
// the kind 0 pay slips, 1 bonus slips, 2 withholding slips), run modally.
// The clerk picks the period and the pay group, checks employees in the
// grid, previews their slips as one local PDF and distributes them with
// F12 through the distribution manager. Without the service (its log-in
// fails) the screen stays open for everything that is local.
#pragma once

#include <cstdint>
#include <vector>

#include "ClNencho.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "print/PrnInfo.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClStatictip;
class ClT070Proc;
class ClTGrid;
struct StVARNELEDUSERINFO;

struct StVARNELEDFILECABINET;
class ClT070Wnd : public CDialog, public CDlgSub {
 public:
  ClT070Wnd(CWnd* parent, int kind);
  ~ClT070Wnd() override;
  INT_PTR DoModal() override;

  // The statuses of the grid's column 2; kStatusUnknown when the service
  // could not be asked.
  static const char* const kStatusUnauth;
  static const char* const kStatusNotSent;
  static const char* const kStatusSent;
  static const char* const kStatusReserved;
  static const char* const kStatusNoAddress;
  static const char* const kStatusUnknown;

  // Characters a file name cannot hold become their full-width forms.
  static CString FileNameText(const CString& text);
  // Every full-width and half-width space removed.
  static void DeleteStrSpace(CString& text);
  // The reservation's list number: reserved hour, registration second, kind.
  static CString ReservationKey(const COleDateTime& reserved, const COleDateTime& registered, int kind);

  // Read by the tests.
  ClTGrid& Grid() { return *m_pGrid; }
  int GetKind() const { return m_nKind; }
  int GetLayout() const { return m_nLayout; }
  const CString& GetDocFileName() const { return m_strFileName; }
  const CString& GetPeriodKey() const { return m_strPeriodKey; }
  int GetSelectableCount() const { return m_nSelectable; }
  const CString& GetPreviewPath() const { return m_strPreviewPath; }
  int IsLoggedIn() const { return m_nLoggedIn; }
  const StPBPRNSTATE& GetSlipOutput() const { return m_slip; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg void OnKindChange();
  afx_msg void OnPeriodChange();
  afx_msg void OnGroupChange();
  afx_msg void OnLayoutChoice();
  afx_msg void OnPreview();
  afx_msg void OnDetail();
  afx_msg void OnSelectAll();
  afx_msg void OnClearAll();
  afx_msg void OnManage();
  afx_msg void OnReservations();
  afx_msg void OnDenshiHaishin();
  afx_msg void OnClose2();
  afx_msg void OnHelpBtn();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnOpenLayout(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // Selection, settings, target list and grid.
  void FullRefresh();
  long FillPeriods();
  void LoadKindSettings();
  void MakeDocNames();
  long MakeTargetList(int notice);
  long MakeYearEndTargets(int notice);
  void SetGridColumns();
  void FillGridRows();
  void ToggleCheck(long row);
  int SetCheck(long row, bool on);
  void SelectAll(bool clear);
  void CopyChecks();
  void SetButtons();
  int LoadPrintSettings();
  // The title and payment date a detail setting stored for the chosen
  // period are cleared when the period is left (the title kept on request).
  void ResetPrintSettings(bool keepTitle);
  void ResetPrintSettingsOnLeaving();
  long PeriodYm() const;
  int SelectedPeriod() const;
  bool GridKey(UINT vk, long mods);
  // Distribution, lock release and preview.
  void ReleaseHaishinExclusion();
  int SelectHaishinMethod();
  int HasYoyakuShain();
  int MakePreviewPdf();
  int MakeHaishinPdf(long progressKind);
  int SendHaishinFiles(long companyId, std::vector<size_t>* uploaded);
  int SendNoticeMail(long companyId, const std::vector<size_t>& uploaded);
  // The reservation mails still registered for the employees about to be
  // distributed go (from the cabinet list the upload read): a reservation
  // left with no one goes with its last.
  void CleanYoyakuMail(const StVARNELEDFILECABINET* files, long fileCount);
  void RemoveSendFiles();
  int ClearSendList();
  int AddSendList(const StPDFSPLITINFO& entry);
  long LinkedCompany();
  int LinkCompany(int flag);
  void AddCompany(long* id);
  void ShowLinkedName(long companyId);
  void EnableId(UINT id, bool on);

  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTips[3] = {};
  ClT070Proc* m_pProc = nullptr;
  ClTGrid* m_pGrid = nullptr;
  HBITMAP m_hCheck[2] = {};  // unchecked, checked
  CString m_strWorkFolder, m_strFileName, m_strPeriodKey, m_strBaseName, m_strPreviewPath;
  CString m_strLinkedName;
  long m_lEra = 0;
  StPBPRNSTATE m_slip;
  HGLOBAL m_hList[2] = {};
  std::vector<BYTE> m_flags[2];
  int m_nLayout = 0;
  int m_nKind = 0, m_nGivenKind = 0;
  long m_lYm = 0, m_lYear = 0, m_lBonusDate = 0;
  int m_nFirstStart = 1;
  int m_nLoggedIn = 0;
  int m_nSelectable = 0;
  int m_nPassword = 0;
  // Employees whose file goes out without a password though one was asked.
  std::vector<long> m_unprotected;
  int m_nReserved = 0;
  CString m_strReserveKey;
  std::vector<StPDFSPLITINFO> m_sendList;
  int m_nRunKind = 0;
  int m_nUploaded = 1;
  COleDateTime m_dtReserved, m_dtRegistered;
  // Year-end targets: the list's row index and the employee per target.
  std::vector<long> m_yearEndRows;
  CString m_strNotice;
  ClNencho m_nencho;
  StCOMPINFO m_comp{};
};
