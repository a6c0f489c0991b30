// The journal export, step 2 (template 9208): the settings of step 1 in
// summary, the payments of the period with a check each, and "作成(F12)",
// which writes the journal file of the ticked payments, optionally saves
// it to the storage service, hands it to the accounting product in direct
// transfer and stores the settings for the company. Only step 1 makes it.
#pragma once

#include <string>

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CCheckListBox;
class CDialogSub;
class ClT020Proc;
struct StT020TAISHOUINFO;

class ClT020_2_Dlg : public CDialog, public CDlgSub {
 public:
  ClT020_2_Dlg(int direct, const char* outFile, char* spare, const char* masterFolder, HINSTANCE* spareModule,
               int* bridgeSigned, const char* dataId, CWnd* parent);
  ~ClT020_2_Dlg() override;
  INT_PTR DoModal() override;

  // Set by step 1 before DoModal.
  std::string m_product;
  int m_storageResult = 0;
  int m_saveCloud = 0;
  int m_saveCloudSaved = 0;
  int m_storageExchange = 0;
  ClT020Proc* m_proc = nullptr;
  HWND m_hStep1 = nullptr;
  double m_usage = -1.0;

  // 1 saved, or the first failing write's id.
  long SaveSettings();
  // The next voucher number, stored on its own.
  long StoreStartNo(int32_t next);
  // Whether the bridge's file may be shown: an existing regular text,
  // log or CSV file.
  static bool OpenableFile(const char* path);
  // How a file is shown (the shell by default); tests look instead.
  using Opener = bool (*)(const char* path);
  static void SetOpener(Opener opener);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSakusei();
  afx_msg void OnPrev();
  afx_msg void OnHelpBtn();
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  bool SetDispData();
  int MakeSiwakeData();
  int SaveToStorage(const char* path);
  int SendSiwake();
  void OpenFileAndWait(const char* path);
  void CloseLink();

  int m_direct;
  std::string m_outFile;
  char* m_spare;
  const char* m_masterFolder;
  HINSTANCE* m_spareModule;
  int m_bridgeSigned;
  const char* m_dataId;
  CDialogSub* m_pSub = nullptr;
  CFont* m_font = nullptr;
  CCheckListBox* m_list = nullptr;
  StT020TAISHOUINFO* m_pays = nullptr;
  long m_payCount = 0;
  bool m_opening = false;
};
