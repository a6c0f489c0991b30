// The direct-menu view: hosts the outside component "Jumpdeck.dll" of the
// program folder, which draws the menu in a child of the view, hands it the
// menu's tables and turns its button presses into the main frame's menu
// commands. One process-wide object of the class (Instance) reaches the
// component without a window; every call answers -1 when the component or
// the entry it needs is missing.
#pragma once

#include "win/afxview.h"
#include "win/cstring.h"

class ClDMenuView : public CFormView {
  DECLARE_DYNCREATE(ClDMenuView)
 public:
  ClDMenuView();
  ~ClDMenuView() override;

  static ClDMenuView* Instance();
  static void Release();
  long RecommendAiMenu(HINSTANCE module, long onceADay);
  long GetUseAiMenu(HINSTANCE module, short* inUse);
  long SetDxToolState(long kind);
  long OutputDxToolStatesLog();
  long GetNaviMsgId();
  void CallOnDestroy();

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The component's absolute path in the program folder.
  static CString ComponentPath();
  // Loads the component at its path; null when it is not there.
  static HINSTANCE LoadComponent();
  // Puts the component built at `hostSource` into the program folder
  // unless the same file is there; false when it cannot.
  static bool InstallComponent(const char* hostSource);
  HINSTANCE Module() const { return m_hModule; }

 protected:
  long ConvertEnv();
  long IsExistEnvFile(const char* symbol);
  long GetConvertApp(char* name, char* symbol);
  void SetSerialDataBank(char* text);

 private:
  struct Tables;
  bool EnsureLoaded();
  void FreeComponent();
  void BuildMenuTables(Tables* t);
  void OnDestroyComponent();
  HINSTANCE m_hModule = nullptr;
  char m_area[1024] = {};
  Tables* m_tables = nullptr;
  static ClDMenuView* pInstance;
};
