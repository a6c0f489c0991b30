// Dialog 9111: the parts that reach outside the system, direct transfer
// through the bridge and the storage service (see ClT020Dlg.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "ClT020Dlg.h"
#include "ClVARNELMgr.h"
#include "plib/dialogsub.h"
#include "t020/ClT020Proc.h"
#include "t020/T020Dlg.h"
#include "t020/T020Formats.h"
#include "t020/res/T020_res.h"
#include "win/afxctl.h"
#include "win/files.h"
#include "win/paths.h"
#include "wlib/check.h"
#include "wlib/hyperlink.h"

namespace {

// All five are deleted and fetched together, but OnStorage and Validate insist only on
// m_kaisha.csv and m_kamoku.csv.
const char* const kT020LinkMasters[] = {"m_bumon.csv", "m_hojo.csv", "m_kaisha.csv", "m_kamoku.csv", "m_zei.csv"};
// Shown in the folder box in place of a path. Validate must not read it as a folder and uses
// m_temp instead.
const char kT020LinkStorageText[] = "** Vaultmere上の交換データを指定しています **";

void T020LinkShow(CWnd* owner, const T020BridgeMessage& m) {
  // An id of 0 means that the failure needs no message.
  if (m.id) ClMsgMgr::Instance()->DispErrMsg(owner, m.id, 0, nullptr, m.a1.c_str(), m.a2.c_str(), m.a3.c_str());
}

}  // namespace

// The logout comes before the link is ended. The function is also called when nothing is
// connected, and it does nothing without m_proc.
void ClT020Dlg::CloseBridge() {
  if (!m_proc) return;
  m_proc->Logout(&m_bridgeSigned);
  m_proc->EndLink();
}

// Drops what is left of an earlier link before testing the product, so that each attempt starts
// afresh. It shows its own message on failure, so callers must not report again; atStart only
// selects the wording.
bool ClT020Dlg::CheckLink(bool atStart) {
  m_proc->Logout(&m_bridgeSigned);
  m_proc->EndLink();
  if (int r = m_proc->CheckLinkProduct()) {
    T020LinkShow(this, T020BridgeFailure(T020Step::Link, atStart, r, m_format, m_ledvio));
    return false;
  }
  return true;
}

void ClT020Dlg::ShowMarker() {
  CString path;
  ClFileMgr::GetAppDataPath(path);
  ClFileMgr::AddBackSlash(path);
  path += "Tevarin\\T020Support.dat";
  // The file's presence alone brings up the notice. Nothing is returned, so the connection goes on
  // either way.
  if (PathFileExistsA(path)) ClMsgMgr::Instance()->DispNmlMsg(this, 27107, nullptr);
}

// Runs link check, preparation, login, opening, master export and reading the company line in that
// order. The first failure sets failed, which skips the rest and leads to AfterBridgeFailure at
// the end. An existing sign-in skips straight to opening the data.
void ClT020Dlg::ConnectAtStart() {
  SetDirectMode();
  bool failed = false;
  const bool noLedvio = m_format == kT020Ledvio && !m_ledvio;
  // Reports a non-zero result and records it in failed, so later steps need only test that flag.
  auto step = [&](T020Step s, int r) {
    if (r == 0) return true;
    failed = true;
    T020LinkShow(this, T020BridgeFailure(s, true, r, m_format, m_ledvio));
    return false;
  };
  bool linked = true;
  // CheckLink has already shown its message, so its failure is noted without going through step.
  if (!m_bridgeSigned) linked = CheckLink(true), failed = !linked;
  if (!m_bridgeSigned) {
    m_product = T020ProductName(m_format, m_ledvio);
    m_msgName = T020MessageName(m_format, m_ledvio);
    if (linked) {
      int r = m_proc->PrepareLink1(m_product.c_str());
      if (r == 0) r = m_proc->PrepareLink2(m_product.c_str());
      if (noLedvio) r = -4;
      step(T020Step::Prepare, r);
    }
  }
  if (!failed && !m_bridgeSigned) step(T020Step::Login, m_proc->Login(&m_bridgeSigned, m_product.c_str()));
  if (!failed) ShowMarker();
  if (!failed) step(T020Step::Open, noLedvio ? -6 : m_proc->OpenData(m_bridgeSigned, m_dataId, m_product.c_str()));
  if (!failed) step(T020Step::Master, m_proc->MakeMasterData(m_bridgeSigned, m_product.c_str(), m_docs.GetString()));
  if (!failed) {
    char line[261] = {};
    // Reads from the masters that MakeMasterData has just written to m_docs. A failure here shows
    // no message of its own.
    if (m_proc->ReadKaishaLine(m_docs.GetString(), line) == 0) SetText(IDC_T020_FOLDER, line);
    else failed = true;
  }
  if (failed) AfterBridgeFailure();
}

// The Ledvio format has no file mode, so it stays in direct mode with an empty folder box. Other
// formats return to file mode with the record's output file, since the box still holds the fixed
// name.
void ClT020Dlg::AfterBridgeFailure() {
  CloseBridge();
  SetText(IDC_T020_FOLDER, "");
  if (m_format == kT020Ledvio && m_ledvio) return;
  SetFileMode();
  SetText(IDC_T020_OUTFILE, m_proc->m_rec.OutFile);
}

// Signs in if necessary, lets the user choose the data, exports its masters and shows the company
// line. Controls that depend on the company are refilled only if that line has changed.
void ClT020Dlg::SelectAccountData() {
  auto fail = [this](T020Step s, int r, bool signOut) {
    // The sign-out is optional, because some failures leave a usable session. It comes before the
    // message, so no link stays open while the user reads it.
    if (signOut) CloseBridge();
    T020LinkShow(this, T020BridgeFailure(s, false, r, m_format, m_ledvio));
    GetDlgItem(IDC_T020_BROWSE)->SetFocus();
  };
  if (!m_bridgeSigned && !CheckLink(false)) {
    CloseBridge();
    GetDlgItem(IDC_T020_BROWSE)->SetFocus();
    return;
  }
  const bool noLedvio = m_format == kT020Ledvio && !m_ledvio;
  if (!m_bridgeSigned) {
    m_product = T020ProductName(m_format, m_ledvio);
    m_msgName = T020MessageName(m_format, m_ledvio);
    int r = m_proc->PrepareLink1(m_product.c_str());
    if (r == 0) r = m_proc->PrepareLink2(m_product.c_str());
    if (noLedvio) r = -4;
    if (r) return fail(T020Step::Prepare, r, true);
    if (int l = m_proc->Login(&m_bridgeSigned, m_product.c_str())) return fail(T020Step::Login, l, true);
  }
  ShowMarker();
  if (noLedvio) return fail(T020Step::Prepare, -4, false);
  const CString before = Text(IDC_T020_FOLDER);
  char id[264] = {};
  T020Copy(id, before.GetString());
  const int r = m_proc->SelectData(m_bridgeSigned, id, m_product.c_str());
  // This result leaves the former selection and the session as they were, without a message.
  if (r == -2) return;
  // Results -6, -9 and -10 keep the sign-in, so the user can choose again without another login; a
  // -3, for instance, closes the bridge first.
  if (r != 0) return fail(T020Step::Select, r, r != -6 && r != -9 && r != -10);
  T020Copy(m_dataId, id);
  char line[261] = {};
  // The line is read only if the export succeeded, since it comes from the exported files.
  if (m_proc->MakeMasterData(m_bridgeSigned, m_product.c_str(), m_docs.GetString()) != 0 ||
      m_proc->ReadKaishaLine(m_docs.GetString(), line) != 0) {
    CloseBridge();
    ClMsgMgr::Instance()->DispErrMsg(this, -27115, 0, nullptr, "");
    GetDlgItem(IDC_T020_BROWSE)->SetFocus();
    return;
  }
  // Choosing the same company again keeps what the user has set on the screen. A different line
  // resets the settings and shows the new record.
  if (before != line) {
    if (int rr = m_proc->ResetSettings()) {
      ClMsgMgr::Instance()->DispErrMsg(this, rr, 0, "");
      return;
    }
    if (m_format > 3) ApplyFormatRules(true);
    ShowRates(DefaultRate());
    const StT0200001& rec = m_proc->m_rec;
    char t[16];
    std::snprintf(t, sizeof t, "%d", rec.FromYear);
    SetText(IDC_T020_FROMYEAR, t);
    std::snprintf(t, sizeof t, "%d", rec.FromMonth);
    SetText(IDC_T020_FROMMONTH, t);
    std::snprintf(t, sizeof t, "%d", rec.ToYear);
    SetText(IDC_T020_TOYEAR, t);
    std::snprintf(t, sizeof t, "%d", rec.ToMonth);
    SetText(IDC_T020_TOMONTH, t);
    Enable(IDC_T020_STARTLABEL, Checked(IDC_T020_NUM_FROM));
    Enable(IDC_T020_START, Checked(IDC_T020_NUM_FROM));
    Check(IDC_T020_HUSEN1, rec.Husen1);
    Check(IDC_T020_HUSEN2, rec.Husen2);
    // Same order as the TaxMethod values, 0 to 3.
    const UINT taxIds[] = {IDC_T020_TAX_OUT, IDC_T020_TAX_IN, IDC_T020_TAX_NONE, IDC_T020_TAX_AS};
    for (int i = 0; i < 4; ++i) Check(taxIds[i], rec.TaxMethod == i);
    Check(IDC_T020_BUMON_ON, rec.BumonMap == 0);
    Check(IDC_T020_BUMON_OFF, rec.BumonMap != 0);
    Check(IDC_T020_TEKIYO_IN, rec.TekiyoMode == 0);
    Check(IDC_T020_TEKIYO_OUT, rec.TekiyoMode != 0);
  }
  SetText(IDC_T020_FOLDER, line);
  SetText(IDC_T020_OUTFILE, m_directOut);
}

// ---- the storage service

void ClT020Dlg::ExchangeOptions() {
  // Direct transfer rules out both uses of the storage, so the radios go back to local and the
  // save box is cleared and locked.
  if (m_direct) {
    Check(IDC_T020_LOCAL, true);
    Check(IDC_T020_STORAGE, false);
    Enable(IDC_T020_LOCAL, false);
    Enable(IDC_T020_STORAGE, false);
    // UseLocal enables the browse button that OnStorage had disabled. With m_direct set it leaves
    // the folder box alone.
    if (m_storageExchange) UseLocal();
    m_storageExchange = 0;
    Check(IDC_T020_SAVECLOUD, false);
    for (UINT id : {IDC_T020_SAVECLOUD, IDC_T020_USELABEL, IDC_T020_USE, IDC_T020_LOGIN}) Enable(id, false);
  } else {
    // The login link is missing from this list because ShowUsage switches it according to the save
    // box.
    for (UINT id : {IDC_T020_LOCAL, IDC_T020_STORAGE, IDC_T020_SAVECLOUD, IDC_T020_USELABEL, IDC_T020_USE})
      Enable(id, true);
  }
  ShowUsage();
}

int ClT020Dlg::StorageSignIn() { return T020StorageSignIn(this, &m_storageSigned, 1, false); }

void ClT020Dlg::ShowUsage() {
  // The usage field may be absent from the dialog, and there is then nothing to show.
  if (!GetDlgItem(IDC_T020_USE)) return;
  if (!Checked(IDC_T020_SAVECLOUD)) {
    SetText(IDC_T020_USE, "-MB / -MB");
    Enable(IDC_T020_LOGIN, false);
  } else {
    Enable(IDC_T020_LOGIN, true);
    char url[512] = {};
    ClVARNELMgr::Inst()->GetLoginPage(url, sizeof url);
    m_login.SetURL(url);
    // This runs on loading and on format changes too, so it uses mode 0 rather than the mode 1 of
    // a sign-in the user asked for.
    if (T020StorageSignIn(this, &m_storageSigned, 0, true)) {
      long capacity = 0;
      double used = 0, percent = 0;
      T020StorageUsage(&capacity, &used, &percent);
      m_usage = percent;
      char t[128];
      // With 768 MB used of 1536 the text begins "768.0MB / 1536MB [ 50.0%".
      std::snprintf(t, sizeof t, "%0.1fMB / %ldMB [ %0.1f%sを使用中 ]", used, capacity, percent, "%");
      SetText(IDC_T020_USE, t);
    } else {
      SetText(IDC_T020_USE, "-MB / -MB");
      // Not cleared by a later success, which is why OnSaveCloud also looks at m_storageSigned
      // before it complains.
      m_unreachable = true;
    }
  }
  // Repainting makes OnCtlColor choose the text colour again from the new m_usage.
  for (UINT id : {IDC_T020_USELABEL, IDC_T020_USE})
    if (CWnd* w = GetDlgItem(id)) w->Invalidate();
}

void ClT020Dlg::OnSaveCloud() {
  if (Checked(IDC_T020_SAVECLOUD)) {
    ShowUsage();
    // Said at once, with the client's reason, while the box stays as chosen.
    if (m_unreachable && !m_storageSigned) ClMsgMgr::Instance()->DispErrMsg(this, -10017, 0, nullptr);
  } else {
    ShowUsage();
  }
}

void ClT020Dlg::OnLogo() { ClVARNELMgr::Inst()->ShowVMDBPage(this, 0); }

// The hand over the service's logo, which opens its page.
BOOL ClT020Dlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // TRUE stops further handling, which would set the normal cursor again. If the hand cannot be
  // set, the base class takes over.
  if (wnd && wnd->GetDlgCtrlID() == IDC_T020_LOGO && SetHandCursor()) return TRUE;
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

// Puts the record's folder back in place of the storage notice. In direct mode the box belongs to
// the bridge and is not touched.
void ClT020Dlg::UseLocal() {
  m_storageExchange = 0;
  Enable(IDC_T020_BROWSE, true);
  if (!m_direct) SetText(IDC_T020_FOLDER, m_proc->m_rec.Folder);
}

void ClT020Dlg::OnLocal() {
  // A click on the radio already in force must not overwrite the folder box with the record's
  // value.
  if (!m_storageExchange) return;
  if (Checked(IDC_T020_LOCAL)) UseLocal();
}

void ClT020Dlg::DeleteTempMasters() {
  // m_temp is joined without a separator and so has to end in a backslash. A file that does not
  // exist is simply not deleted.
  for (const char* name : kT020LinkMasters) ::DeleteFile(m_temp + name);
}

void ClT020Dlg::OnStorage() {
  if (m_storageExchange || m_temp.IsEmpty()) return;
  if (!Checked(IDC_T020_STORAGE)) return;
  // Set before any message appears, so a repeated notice from the radio is turned away by the
  // first test. The paths through back() clear it again in UseLocal.
  m_storageExchange = 1;
  SetText(IDC_T020_FOLDER, "");
  Enable(IDC_T020_BROWSE, false);
  auto back = [this] {
    Check(IDC_T020_LOCAL, true);
    Check(IDC_T020_STORAGE, false);
    GetDlgItem(IDC_T020_LOCAL)->SetFocus();
    UseLocal();
  };
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27106, nullptr) != IDYES) return back();
  if (!StorageSignIn()) {
    // The client's reason, and the data from this computer again.
    ClMsgMgr::Instance()->DispErrMsg(this, -10017, 0, nullptr);
    return back();
  }
  // The fetch reports nothing itself, so the two required files are looked for afterwards; the
  // other three may be missing.
  FetchFromStorage();
  CCheck check;
  for (const char* name : {"m_kaisha.csv", "m_kamoku.csv"}) {
    int exists = 0;
    if (int r = check.CheckFileName(m_temp + name, &exists, nullptr, nullptr); r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return;
    }
    if (!exists) {
      ClMsgMgr::Instance()->DispErrMsg(this, -27120, 0, "");
      return back();
    }
  }
  SetText(IDC_T020_FOLDER, kT020LinkStorageText);
}

// Each file is fetched under a name of its own and takes its real name
// only when complete: a failed download leaves nothing.
void ClT020Dlg::FetchFromStorage() {
  // Old copies go first, so that a master no longer in the storage cannot pass for a current one.
  DeleteTempMasters();
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  for (const char* name : kT020LinkMasters) {
    StVARNELFILEINFO info{};
    T020Copy(info.FileName, name);
    // Without an entry in the storage the file is skipped, and the remaining names are still
    // tried.
    if (!v->SetBkHeaderInfo(&info, kT020MasterKind)) continue;
    const CString part = m_temp + name + ".part";
    if (v->GetFile(part)) {
      std::error_code ec;
      // Both names lie in the same folder, so this only renames. The error goes to ec instead of
      // being thrown, and a failed rename falls through to the deletions below.
      std::filesystem::rename(wp::ToHostPath(part.GetString()), wp::ToHostPath((m_temp + name).GetString()), ec);
      if (!ec) continue;
    }
    ::DeleteFile(part);
    ::DeleteFile(m_temp + name);
  }
}
