// The direct-menu view: the component's binding, the tables it is handed,
// its button presses as menu commands, the takeover of older settings, the
// AI recommendation and the DX usage report.
#include "ClDMenuView.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "CCorvelConfigManager.h"
#include "ClBarMgr.h"
#include "ClCSBridgeMgr.h"
#include "ClEnvMgr.h"
#include "ClF21Mgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"
#include "dmenu/DMenuTables.h"
#include "res/CMenu_res.h"
#include "win/clock.h"
#include "win/dataroot.h"
#include "win/library.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "win/privatefile.h"

struct ClDMenuView::Tables {
  DM_ITEMINFO product[3], groups[27], buttons[jumpdeck::kButtons], texts[jumpdeck::kTexts], support[5],
      edition[3], help[20], logo, banner, close;
  DM_DX_ITEMINFO dx[jumpdeck::kDx];
  char environment[64];
};

ClDMenuView* ClDMenuView::pInstance = nullptr;

namespace {
constexpr UINT kDMenuCommand = 32971;
constexpr const char* kCurrentSymbol = "KVR25";

template <class F>
F DMenuEntry(HINSTANCE module, const char* name) {
  return module ? reinterpret_cast<F>(::GetProcAddress(module, name)) : nullptr;
}

long DMenuMask(long command) { return ClMenuMgr::Instance()->GetMenuMask(command, 1) == 1 ? 1 : 0; }

std::string DMenuIdentifier() {
  char version[64] = {};
  ClEnvMgr::Instance()->GetVersion(version);
  return dmenu::ProductIdentifier(version);
}

std::string DMenuSymbol() {
  char symbol[64] = {};
  ClEnvMgr::Instance()->GetProductSymbol(symbol);
  return symbol;
}

// Whether `command` is one of the items handed to the component.
bool DMenuHanded(const DM_ITEMINFO* items, int count, int32_t command) {
  for (int i = 0; i < count; ++i)
    if (items[i].command == command) return true;
  return false;
}

// Wipes a secret where the compiler cannot drop the stores.
void DMenuWipe(char* p, size_t n) {
  volatile char* v = p;
  while (n--) *v++ = 0;
}

std::string DMenuReadFile(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

IMPLEMENT_DYNCREATE(ClDMenuView, CFormView)

ClDMenuView::ClDMenuView() : CFormView(IDD_DMENU_VIEW) {}

ClDMenuView::~ClDMenuView() {
  if (m_hModule) ::FreeLibrary(m_hModule);
  delete m_tables;
}

ClDMenuView* ClDMenuView::Instance() {
  if (!pInstance) pInstance = new ClDMenuView;
  return pInstance;
}

void ClDMenuView::Release() {
  delete pInstance;
  pInstance = nullptr;
}

CString ClDMenuView::ComponentPath() { return CString((wp::ProgramFolderWin() + "Jumpdeck.dll").c_str()); }

HINSTANCE ClDMenuView::LoadComponent() { return ::LoadLibraryA(ComponentPath().GetString()); }

bool ClDMenuView::InstallComponent(const char* hostSource) {
  const std::string bytes = DMenuReadFile(hostSource ? hostSource : "");
  if (bytes.empty()) return false;
  const std::string target = wp::ToHostPath(ComponentPath().GetString());
  if (target.empty() || !wp::MakePrivateFolders(target.substr(0, target.rfind('/')))) return false;
  if (DMenuReadFile(target) == bytes) return true;
  // A new file put in place by a rename: a process that has the old one
  // loaded keeps it.
  wp::PrivateFile out;
  if (!out.Open(target)) return false;
  ::fchmod(out.Fd(), 0700);  // a module to load, still the owner's alone
  return out.Write(bytes.data(), bytes.size()) && out.Commit();
}

bool ClDMenuView::EnsureLoaded() {
  if (!m_hModule) m_hModule = LoadComponent();
  return m_hModule != nullptr;
}

void ClDMenuView::FreeComponent() {
  if (m_hModule) ::FreeLibrary(m_hModule);
  m_hModule = nullptr;
}

void ClDMenuView::DoDataExchange(CDataExchange* dx) { CFormView::DoDataExchange(dx); }

void ClDMenuView::BuildMenuTables(Tables* t) {
  const CString folder = CCorvelConfigManager::GetFolder();
  std::memset(t, 0, sizeof *t);
  dmenu::CreateBtnInfo(t->buttons, folder.GetString());
  dmenu::CreateTxtInfo(t->texts, folder.GetString());
  dmenu::MarkForbidden(t->buttons, jumpdeck::kButtons, DMenuMask);
  dmenu::MarkForbidden(t->texts, jumpdeck::kTexts, DMenuMask);
  dmenu::EditionBlock(t->edition, folder.GetString());
  dmenu::GroupBlock(t->groups);
  dmenu::ProductBlock(t->product);
  dmenu::SupportBlock(t->support);
  t->logo = dmenu::LogoItem();
  t->banner = dmenu::BannerItem();
  t->close = dmenu::CloseItem();
  dmenu::HelpBlock(t->help, folder.GetString());
  std::snprintf(t->environment, sizeof t->environment, "%s", DMenuSymbol().c_str());
  dmenu::CreateDxMenuInfo(t->dx, ClF21Mgr::Instance()->GetStartingMode() == 2, DMenuMask);
}

void ClDMenuView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  if (CDocument* doc = GetDocument()) {
    doc->SetTitle("ダイレクトメニュー");
    // The frame shows its document's title.
    if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText(doc->GetTitle());
  }
  FreeComponent();
  m_hModule = LoadComponent();
  ConvertEnv();
  auto initiate = DMenuEntry<jumpdeck::InitiateFn>(m_hModule, "Initiate");
  if (initiate) {
    if (!m_tables) m_tables = new Tables;
    Tables* t = m_tables;
    BuildMenuTables(t);
    ClCSBridgeMgr::Instance()->Init();
    if (ClVARNELMgr::Instance()->Init(this)) {
      char key[20] = {}, password[99] = {}, text[sizeof key + 1 + sizeof password] = {};
      ClVARNELMgr::Instance()->GetSerialKey(key);
      ClVARNELMgr::Instance()->GetPassword(password);
      // Texts of their buffers with room for the NUL: a manager that filled
      // a buffer to its end is cut there.
      std::snprintf(text, sizeof text, "%.*s#%.*s", static_cast<int>(strnlen(key, sizeof key - 1)), key,
                    static_cast<int>(strnlen(password, sizeof password - 1)), password);
      SetSerialDataBank(text);
      DMenuWipe(key, sizeof key);
      DMenuWipe(password, sizeof password);
      DMenuWipe(text, sizeof text);
    }
    RECT client{};
    GetClientRect(&client);
    static const int16_t kValues[5] = {-1, -1, 0, 0, 0};
    initiate(m_hWnd, &client, t->product, t->groups, t->buttons, t->texts, t->support, 0, t->environment, &t->logo,
             &t->banner, t->edition, t->help, &t->close, t->dx, "", m_area, kValues, 1000);
    if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) ::PostMessage(child, jumpdeck::kStarted, 0, 0);
    RecommendAiMenu(m_hModule, 1);
  }
  ClToolBarMgr::Instance()->SetToolbarBtnState(kDMenuCommand, 2);
}

void ClDMenuView::OnDestroyComponent() {
  if (m_hModule) {
    if (auto terminate = DMenuEntry<jumpdeck::TerminateFn>(m_hModule, "Terminate")) terminate();
    FreeComponent();
  }
  ClToolBarMgr::Instance()->SetToolbarBtnState(kDMenuCommand, 4);
}

void ClDMenuView::CallOnDestroy() { OnDestroyComponent(); }

LRESULT ClDMenuView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      OnDestroyComponent();
      return r;
    }
    case WM_SIZE: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) {
        ::MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), FALSE);
        ::InvalidateRect(child, nullptr, TRUE);
      }
      return r;
    }
    case jumpdeck::kButtonPressed: {
      // Only a command of the items handed over reaches the main frame.
      const auto command = static_cast<int32_t>(LOWORD(wParam));
      const Tables* t = m_tables;
      bool handed = t && command != 0 &&
                    (DMenuHanded(t->buttons, jumpdeck::kButtons, command) ||
                     DMenuHanded(t->texts, jumpdeck::kTexts, command) || DMenuHanded(t->support, 5, command) ||
                     DMenuHanded(t->edition, 3, command) || DMenuHanded(t->help, 20, command) ||
                     DMenuHanded(&t->logo, 1, command) || DMenuHanded(&t->close, 1, command));
      for (int i = 0; t && !handed && i < jumpdeck::kDx; ++i) handed = command != 0 && t->dx[i].command == command;
      CWnd* main = AfxGetMainWnd();
      if (handed && main) {
        main->EnableWindow(FALSE);
        main->PostMessage(WM_COMMAND, wParam, 0);
        main->EnableWindow(TRUE);
      }
      return 0;
    }
    case 8025: {
      auto setDataInfo = DMenuEntry<jumpdeck::SetDataInfoFn>(m_hModule, "SetDataInfo");
      if (setDataInfo && AfxGetMainWnd()) setDataInfo(static_cast<uintptr_t>(wParam), 0);
      return 0;
    }
    case jumpdeck::kMinimumSize:
      if (CWnd* parent = GetParent()) parent->SendMessage(jumpdeck::kMinimumSize, wParam, lParam);
      return 0;
    case jumpdeck::kLogRequest:
      if (wParam == 1215) ClLogMgr::Instance()->InsertLogData(210, 10100, 1, 0, 0);
      return 0;
    default: break;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}

long ClDMenuView::GetUseAiMenu(HINSTANCE module, short* inUse) {
  auto use = DMenuEntry<jumpdeck::GetUseAiMenuFn>(module, "GetUseAiMenu");
  if (!use) return -1;
  const short flag = use();
  if (inUse) *inUse = flag;
  return 0;
}

long ClDMenuView::RecommendAiMenu(HINSTANCE module, long onceADay) {
  const std::string identifier = DMenuIdentifier();
  if (onceADay == 1) {
    auto lastDate = DMenuEntry<jumpdeck::GetRecommendDateFn>(module, "GetRecommendDate");
    if (!lastDate) return -1;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const auto today = static_cast<int32_t>(wp::PartsToYmd(now.wYear, now.wMonth, now.wDay));
    if (lastDate(identifier.c_str()) == today) return 0;
  }
  auto recommend = DMenuEntry<jumpdeck::RecommendAiMenuFn>(module, "RecommendAiMenu");
  if (!recommend) return -1;
  auto* t = new Tables;
  BuildMenuTables(t);
  if (auto update = DMenuEntry<jumpdeck::UpdateMenuInfoFn>(module, "UpdateMenuInfo"))
    update(t->buttons, t->texts, t->edition, t->dx, 0, 0, 0, 0);
  StLGDTINFO* rows = nullptr;
  long count = 0;
  if (long r = ClGyomuMgr::Instance()->GetLgdtInfo(&rows, &count); r < 0) {
    delete t;
    return r;
  }
  auto* records = new DM_LOGRECORD[count > 0 ? count : 1]();
  for (long i = 0; i < count; ++i) {
    records[i].day = rows[i].RecordDay;
    std::snprintf(records[i].function, sizeof records[i].function, "%.*s",
                  static_cast<int>(strnlen(rows[i].FunctionName, sizeof rows[i].FunctionName)),
                  rows[i].FunctionName);
  }
  const long r = recommend(t->buttons, t->texts, records, static_cast<int32_t>(count), identifier.c_str());
  ClGyomuMgr::FreeLgdtInfo(rows);
  delete[] records;
  delete t;
  return r;
}

long ClDMenuView::SetDxToolState(long kind) {
  if (!EnsureLoaded()) return -1;
  auto set = DMenuEntry<jumpdeck::SetDxToolStateFn>(m_hModule, "SetDxToolState");
  if (!set) return -1;
  return set(DMenuSymbol().c_str(), static_cast<int32_t>(kind), 1);
}

long ClDMenuView::OutputDxToolStatesLog() {
  if (!EnsureLoaded()) return -1;
  auto states = DMenuEntry<jumpdeck::GetDxToolStatesFn>(m_hModule, "GetDxToolStates");
  if (!states) return -1;
  DM_DX_ITEMINFO dx[jumpdeck::kDx] = {};
  dx[0].kind = 301;
  dx[1].kind = 103;
  dx[2].kind = 101;
  if (states(DMenuSymbol().c_str(), dx) != 0) return -1;
  ClLogMgr::Instance()->SendSousaLogToCloud(dmenu::DxUsageRecord(dx));
  return 0;
}

long ClDMenuView::GetNaviMsgId() {
  if (!EnsureLoaded()) return -1;
  auto navi = DMenuEntry<jumpdeck::GetNaviMsgIdFn>(m_hModule, "GetNaviMsgId");
  const long r = navi ? navi() : -1;
  FreeComponent();
  return r;
}

long ClDMenuView::IsExistEnvFile(const char* symbol) {
  auto check = DMenuEntry<jumpdeck::CheckEnvMakeFn>(m_hModule, "CheckEnvMake");
  return check ? check(symbol) : -1;
}

long ClDMenuView::GetConvertApp(char* name, char* symbol) {
  std::string s, n;
  if (!dmenu::FindOlderSettings([this](const char* sym) { return IsExistEnvFile(sym); }, &s, &n)) return 0;
  std::snprintf(symbol, 16, "%s", s.c_str());
  std::snprintf(name, 64, "%s", n.c_str());
  return 1;
}

long ClDMenuView::ConvertEnv() {
  auto convert = DMenuEntry<jumpdeck::ConvertEnvFn>(m_hModule, "ConvertEnv");
  if (!convert) return -1;
  const long current = IsExistEnvFile(kCurrentSymbol);
  if (current == 1) return 0;
  if (current == -1) return -1;
  char name[64] = {}, symbol[16] = {};
  if (!GetConvertApp(name, symbol)) return 0;
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 33000, nullptr, name) != IDOK) return -1;
  return convert(symbol, kCurrentSymbol);
}

void ClDMenuView::SetSerialDataBank(char* text) {
  if (auto bank = DMenuEntry<jumpdeck::SetSerialDataBankFn>(m_hModule, "SetSerialDataBank")) bank(text);
}
