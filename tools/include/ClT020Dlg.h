// The journal export, step 1 (function 9020, template 9111): the output
// format, numbering, exchange data (a folder here, the storage service or
// direct transfer through the bridge), output file, period and journal
// conditions; "次へ" checks and stores them and opens step 2, "仕訳設定"
// the journal settings sheet. The dialog owns the processing object.
#pragma once

#include <memory>
#include <string>

#include "Statictip.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"
#include "wlib/hyperlink.h"

class CDialogSub;
class ClT020Proc;

class ClT020Dlg : public CDialog, public CDlgSub {
 public:
  explicit ClT020Dlg(CWnd* parent);
  ~ClT020Dlg() override;
  INT_PTR DoModal() override;

  // What the tests read of the state.
  ClT020Proc* Proc() const { return m_proc.get(); }
  int Format() const { return m_format; }
  int Direct() const { return m_direct; }
  int StorageExchange() const { return m_storageExchange; }
  double Usage() const { return m_usage; }
  const CString& TempFolder() const { return m_temp; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnRadioKey(WPARAM id, LPARAM);
  afx_msg void OnFormatClose();
  afx_msg void OnDirectBox();
  afx_msg void OnNumbering();
  afx_msg void OnRate();
  afx_msg void OnBrowse();
  afx_msg void OnOutBrowse();
  afx_msg void OnSettings();
  afx_msg void OnNext();
  afx_msg void OnLocal();
  afx_msg void OnStorage();
  afx_msg void OnSaveCloud();
  afx_msg void OnLogo();
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnHelpBtn();
  afx_msg void OnEditFocus(UINT id);
  afx_msg void OnYearKill(UINT id);
  afx_msg void OnMonthKill(UINT id);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  void End(long message, INT_PTR result);
  void LoadControls();
  void ApplyFormatRules(bool change);
  void ShowRates(int rate);
  int DefaultRate() const;
  void SetFileMode();
  void SetDirectMode();
  void ConnectAtStart();
  void SelectAccountData();
  void AfterBridgeFailure();
  void CloseBridge();
  bool CheckLink(bool atStart);
  void ExchangeOptions();
  void ShowUsage();
  int StorageSignIn();
  void FetchFromStorage();
  void UseLocal();
  void DeleteTempMasters();
  void ShowMarker();
  bool Validate(bool fileChecks);
  bool CheckRatePeriod(int rate);
  int Checked(UINT id) const;
  void Check(UINT id, bool on);
  void Enable(UINT id, bool on);
  CString Text(UINT id) const;
  void SetText(UINT id, const char* text);
  int NumberingFromRadios() const;
  int RateFromRadios() const;

  std::unique_ptr<ClT020Proc> m_proc;
  CDialogSub* m_pSub = nullptr;
  ClStatictip m_tip76, m_tip77, m_tip78, m_tip225;
  CHyperLink m_login;
  int m_direct = 0;
  int m_format = 63;
  int m_storageExchange = 0;
  int m_saveCloudSaved = 0;
  int m_storageSigned = 0;
  int m_bridgeSigned = 0;
  int m_storageResult = 0;
  int m_ledvio = 0;
  std::string m_product;
  std::string m_msgName;
  char m_dataId[264] = {};
  char m_unused[261] = {};
  HINSTANCE m_unusedModule = nullptr;
  CString m_docs, m_directOut, m_fileOut, m_handOut, m_temp;
  double m_usage = -1.0;
  bool m_unreachable = false;
};
