// The search add-on's life: loaded once from the program folder, started
// at the end of the start-up when the user wants it, toggled by the menu.
#include "SearchAddon.h"

#include "ClEnvMgr.h"
#include "ClSaveMgr.h"
#include "win/afxwnd.h"

namespace {
constexpr char kProduct[] = "Kvr25";
constexpr char kKey[] = "ZAM00001";
CFWLforKvr::Loader& LoaderHook() {
  static CFWLforKvr::Loader loader;
  return loader;
}
}  // namespace

CFWLforKvr* CFWLforKvr::Instance() {
  static CFWLforKvr one;
  return &one;
}

CFWLforKvr::~CFWLforKvr() {
  if (m_loaded) Free();
}

void CFWLforKvr::SetLoader(Loader loader) { LoaderHook() = std::move(loader); }

int CFWLforKvr::Setting() {
  int32_t v = 1;
  if (ClSaveMgr::Instance()->GetSaveData(1, kKey, &v, sizeof v) != 0) return 1;
  return v;
}

void CFWLforKvr::StoreSetting(int value) {
  int32_t v = value;
  ClSaveMgr::Instance()->SetSaveData(1, kKey, &v, sizeof v);
}

int CFWLforKvr::Load() {
  if (m_loaded) return 0;
  char folder[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetExePath(folder);
  StFindwellApi api{};
  if (!LoaderHook() || !LoaderHook()(std::string(folder) + "Findwell.dll", &api)) return -1;
  m_api = api;
  m_loaded = true;
  return 0;
}

int CFWLforKvr::Free() {
  if (!m_loaded) return -1;
  m_loaded = false;
  m_api = StFindwellApi{};
  return 0;
}

int CFWLforKvr::Start() {
  if (Setting() == 0) return 0;
  if (Load() != 0) return -1;
  if (!m_api.start) return -1;
  char system[128] = {}, folder[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetSystemName(system);
  ClEnvMgr::Instance()->GetExePath(folder);
  CWnd* main = AfxGetMainWnd();
  return m_api.start(kProduct, system, kProduct, main ? main->GetSafeHwnd() : nullptr, folder) != 0 ? -1 : 0;
}

int CFWLforKvr::End() {
  if (!m_loaded) return -1;
  bool called = m_api.end != nullptr;
  if (called) m_api.end(kProduct);
  Free();
  return called ? 0 : -1;
}

int CFWLforKvr::Show(bool remember) {
  if (m_loaded) {
    if (!m_api.show) return -1;
    m_api.show(kProduct);
    if (remember) StoreSetting(1);
    return 0;
  }
  StoreSetting(1);
  if (Start() == 0) return 0;
  if (remember) StoreSetting(0);
  return -1;
}

int CFWLforKvr::Hide(bool remember) {
  if (m_loaded) {
    if (!m_api.hide) return -1;
    m_api.hide(kProduct);
  }
  if (remember) StoreSetting(0);
  if (CWnd* main = AfxGetMainWnd()) main->SetFocus();
  return 0;
}

bool CFWLforKvr::Installed() {
  if (m_loaded) return true;
  if (Load() != 0) return false;
  Free();
  return true;
}

int CFWLforKvr::Toggle() {
  if (!Installed()) {
    StoreSetting(0);  // nor tried again at the next start
    return -1;
  }
  return Setting() == 1 ? Hide(true) : Show(true);
}

int CFWLforKvr::IsShown() const { return m_loaded ? Setting() : 0; }
