// The distribution manager's users: the company's employees of every pay
// group sent to the service as its distribution users, registered or kept
// in step with the employee master, and the change report a clerk confirms
// first. Calls the outside business library and the service interface.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClVARNELEDMgr.h"
#include "IDistributionService.h"
#include "TblRecords.h"
#include "com/comdef.h"
#include "win/afxwnd.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace {
using Prop = IDistributionService::Prop;

const char* const kUsersStatus[] = {"（配信対象に追加）", "（配信対象から削除）", "（社員名変更/メールアドレス変更）"};

// The rows of a movable block, the block freed.
template <class Rec>
std::vector<Rec> UsersTakeBlock(HGLOBAL h, long count) {
  std::vector<Rec> out;
  if (!h) return out;
  if (const void* p = GlobalLock(h)) {
    out.resize(static_cast<size_t>(std::max(0L, count)));
    std::memcpy(out.data(), p, out.size() * sizeof(Rec));
    GlobalUnlock(h);
  }
  GlobalFree(h);
  return out;
}

long UsersGroups(std::vector<StPCNTINFO>* out) {
  HGLOBAL h = nullptr;
  long n = 0;
  if (long r = ClGyomuMgr::Inst()->GetPayGroupList(&h, &n)) return r;
  *out = UsersTakeBlock<StPCNTINFO>(h, n);
  return 0;
}

// Every employee of the group who has been in office up to now.
long UsersStaff(long group, std::vector<StSTAFFINDEX>* out) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char to[32];
  std::strftime(to, sizeof to, "%Y-%m-%d %H:%M:%S", &t);
  HGLOBAL h = nullptr;
  long n = 0;
  if (long r = ClGyomuMgr::Inst()->GetStaffIndexList(group, "1900-01-01 00:00:00", to, &h, &n)) return r;
  *out = UsersTakeBlock<StSTAFFINDEX>(h, n);
  return 0;
}

std::string UsersField(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

// The master address of a mail number.
std::string UsersMasterMail(const StSHEDINFO& e, long no) {
  return no == 0 ? UsersField(e.MailAddress1, sizeof e.MailAddress1)
         : no == 1 ? UsersField(e.MailAddress2, sizeof e.MailAddress2)
                   : UsersField(e.MailAddress, sizeof e.MailAddress);
}
std::string UsersRegisteredMail(const StVARNELEDUSERINFO& u, long no) {
  return no == 0 ? u.szMailAddress1 : no == 1 ? u.szMailAddress2 : u.szMailAddress;
}

// The first master address that is set: 0, 1, 2, or -1 for none.
long UsersMailNo(const StSHEDINFO& e) {
  for (long no = 0; no < 3; ++no)
    if (!UsersMasterMail(e, no).empty()) return no;
  return -1;
}

// A user with number 0 and no registered address takes the master's.
long UsersEffectiveMailNo(const StVARNELEDUSERINFO& u, const StSHEDINFO& e) {
  if (u.lMailNo == 0 && !*u.szMailAddress1 && !*u.szMailAddress2 && !*u.szMailAddress) {
    const long no = UsersMailNo(e);
    return no < 0 ? 0 : no;
  }
  return u.lMailNo;
}

StSHEDINFO UsersMaster(long shainId) {
  auto e = std::make_unique<StSHEDINFO>();
  std::memset(e.get(), 0, sizeof *e);
  long n = 0;
  ClGyomuMgr::Inst()->GetShedInfo(e.get(), shainId, &n);
  return *e;
}

const StVARNELEDUSERINFO* UsersFind(const StVARNELEDUSERINFO* users, long count, long shainId) {
  for (long i = 0; i < count; ++i)
    if (users[i].lShainId == shainId) return &users[i];
  return nullptr;
}
}  // namespace

CString ClVARNELEDMgr::GetListShainStatus(long companyId) {
  struct Entry {
    long id;
    std::string name;
    int kind;
  };
  std::vector<StPCNTINFO> groups;
  if (UsersGroups(&groups)) return CString();
  StVARNELEDUSERINFO* raw = nullptr;
  long users = 0;
  if (!GetInputUserHaishinDataList(static_cast<int>(companyId), &raw, &users) || users < 0) return CString();
  std::unique_ptr<StVARNELEDUSERINFO[]> own(raw);
  long employees = 0;
  if (ClGyomuMgr::Inst()->CheckShainInfo(&employees)) return CString();
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(employees + users));
  for (const StPCNTINFO& g : groups) {
    std::vector<StSTAFFINDEX> staff;
    if (UsersStaff(g.GroupId, &staff)) return CString();
    for (const StSTAFFINDEX& s : staff) entries.push_back({s.ShainID, UsersField(s.Name, sizeof s.Name), 3});
  }
  for (Entry& e : entries) {
    const StVARNELEDUSERINFO* u = UsersFind(raw, users, e.id);
    if (!u) {
      e.kind = 0;
      continue;
    }
    CString a = u->szName, b = e.name.c_str();
    DeleteStrSpace(&a);
    DeleteStrSpace(&b);
    const StSHEDINFO m = UsersMaster(e.id);
    const long no = UsersEffectiveMailNo(*u, m);
    if (a != b || UsersRegisteredMail(*u, no) != UsersMasterMail(m, no)) e.kind = 2;
  }
  for (long i = 0; i < users; ++i)
    if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == raw[i].lShainId; }))
      entries.push_back({raw[i].lShainId, raw[i].szName, 1});
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.id < y.id; });
  CString report;
  for (const Entry& e : entries) {
    if (e.kind > 2) continue;
    CString line;
    line.Format("　%06ld　%s%s\r\n", e.id, e.name.c_str(), kUsersStatus[e.kind]);
    report += line;
  }
  return report;
}

int ClVARNELEDMgr::InputUserHaishinData(long companyId, long mode) { return SendUsers(companyId, mode, nullptr); }

int ClVARNELEDMgr::UpdateUserHaishinData(long companyId, std::vector<long> ids) { return SendUsers(companyId, 1, &ids); }

int ClVARNELEDMgr::SendUsers(long companyId, long mode, const std::vector<long>* ids) {
  if (!m_pService) return 0;
  if (mode == 1) {
    StHAISHINEXCLUSIONSTATE* states = nullptr;
    if (!GetHaishinExclusionState(companyId, 1, &states)) return 0;
    const bool busy = states[0].freeFlag == 0;
    delete[] states;
    if (busy) {
      ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -34002, 0, "");
      return 0;
    }
  }
  std::vector<StPCNTINFO> groups;
  if (long r = UsersGroups(&groups)) {
    ClMsgMgr::Instance()->DispErrMsg(m_pWnd, r, 0, "");
    return 0;
  }
  StVARNELEDUSERINFO* raw = nullptr;
  long users = 0;
  if (mode == 1 && (!GetInputUserHaishinDataList(static_cast<int>(companyId), &raw, &users) || users < 0)) return 0;
  std::unique_ptr<StVARNELEDUSERINFO[]> own(raw);
  auto listed = [&](long id) { return !ids || std::find(ids->begin(), ids->end(), id) != ids->end(); };
  try {
    for (const StPCNTINFO& g : groups) {
      std::vector<StSTAFFINDEX> staff;
      if (long r = UsersStaff(g.GroupId, &staff)) {
        ClMsgMgr::Instance()->DispErrMsg(m_pWnd, r, 0, "");
        return 0;
      }
      for (const StSTAFFINDEX& s : staff) {
        const std::string name = UsersField(s.Name, sizeof s.Name);
        m_pService->Put(Prop::EmployeeId, std::to_string(s.ShainID));
        m_pService->Put(Prop::UserName, name);
        m_pService->Put(Prop::UserGroupId, std::to_string(g.GroupId));
        m_pService->Put(Prop::UserGroupName, UsersField(g.GroupName, sizeof g.GroupName));
        const StSHEDINFO m = UsersMaster(s.ShainID);
        m_pService->Put(Prop::UserMailAddress1, UsersMasterMail(m, 0));
        m_pService->Put(Prop::UserMailAddress2, UsersMasterMail(m, 1));
        m_pService->Put(Prop::UserMailAddress, UsersMasterMail(m, 2));
        m_pService->Put(Prop::UserEnabled, "1");
        m_pService->Put(Prop::UserState, "0");
        m_pService->Put(Prop::UserStaffValue, std::to_string(s.Status));
        const DATE left = m.TaishokuYMD;
        m_pService->Put(Prop::UserRetireDate, left != 0 ? COleDateTime(left).Format("%Y%m%d").GetString() : "");
        m_pService->Put(Prop::UserSex, std::to_string(m.Sex));
        m_pService->Put(Prop::UserBasepayType, std::to_string(m.BasepayType));
        m_pService->Put(Prop::UserZeihyoType, std::to_string(m.ZeihyoType));
        m_pService->Put(Prop::UserShainType, std::to_string(m.ShainType));
        const long masterNo = UsersMailNo(m);
        m_pService->Put(Prop::UserMailNo, std::to_string(masterNo < 0 ? 0 : masterNo));
        if (masterNo < 0) m_pService->Put(Prop::UserEnabled, "0");
        const StVARNELEDUSERINFO* u = mode == 1 ? UsersFind(raw, users, s.ShainID) : nullptr;
        if (u) {
          CString a = u->szName, b = name.c_str();
          DeleteStrSpace(&a);
          DeleteStrSpace(&b);
          const bool nameChanged = a != b && listed(s.ShainID);
          if (!nameChanged) m_pService->Put(Prop::UserName, a != b ? std::string(u->szName) : name);
          m_pService->Put(Prop::UserEnabled, u->nHaishinFlg == 1 ? "1" : "0");
          long no = u->lMailNo;
          if (!ids) {
            no = UsersEffectiveMailNo(*u, m);
            m_pService->Put(Prop::UserMailNo, std::to_string(no));
          } else {
            m_pService->Put(Prop::UserMailNo, std::to_string(no));
          }
          m_pService->Put(Prop::UserState, std::to_string(u->lState));
          if (UsersRegisteredMail(*u, no) != UsersMasterMail(m, no)) {
            if (listed(s.ShainID)) {
              if (nameChanged) m_pService->MarkUserChanged();
              m_pService->Put(Prop::UserState, "0");
              m_pService->Put(Prop::UserEnabled, "1");
            } else {
              m_pService->Put(Prop::UserMailAddress1, u->szMailAddress1);
              m_pService->Put(Prop::UserMailAddress2, u->szMailAddress2);
              m_pService->Put(Prop::UserMailAddress, u->szMailAddress);
            }
          }
          if (masterNo < 0) m_pService->Put(Prop::UserEnabled, "0");
        }
        m_pService->AppendUser();
      }
    }
    if (mode == 0) return Evaluate(m_pService->RegisterUsers(true), 1);
    if (!ids) {
      const CString report = GetListShainStatus(companyId);
      if (!report.IsEmpty()) {
        // The question's box has no detail button here: the report follows
        // the question on lines of its own.
        const CString detail = CString("電子配信は以下のように変更されます。\r\n") + report;
        if (ClMsgMgr::Instance()->DispNmlMsg(m_pWnd, 27625, detail.GetString()) != IDYES) return 0;
      }
    }
    return Evaluate(m_pService->UpdateUsers(), 1);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::AddData(long* newId) {
  if (!m_pService) return 0;
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(m_pWnd, "データ登録", "データ登録準備中...", 0, "中断");
  scale.DispScaleMsg("会社情報登録中...");
  scale.DispScale(0);
  long id = 0;
  int ok = AddCompanyData(&id);
  if (ok) {
    try {
      m_pService->BeginUserBatch();
    } catch (const _com_error& e) {
      ok = CallFailed(e);
    }
  }
  if (ok) {
    scale.DispScaleMsg("電子配信の利用者情報登録中...");
    scale.DispScale(60);
    ok = InputUserHaishinData(id, 0);
  }
  if (ok) {
    scale.DispScaleMsg("データ登録完了");
    scale.DispScale(100);
    if (newId) *newId = id;
  }
  scale.EndScale();
  return ok;
}

namespace {
// Messages of the user step show above the progress dialog.
class UsersPopupOwner {
 public:
  explicit UsersPopupOwner(CWnd** wnd) : m_wnd(wnd), m_saved(*wnd) {
    if (*wnd && ::IsWindow(wnd[0]->GetSafeHwnd()))
      if (HWND popup = ::GetWindow(wnd[0]->GetSafeHwnd(), GW_ENABLEDPOPUP)) *wnd = CWnd::FromHandle(popup);
  }
  ~UsersPopupOwner() { *m_wnd = m_saved; }

 private:
  CWnd** m_wnd;
  CWnd* m_saved;
};
}  // namespace

int ClVARNELEDMgr::DoukiHaishinData(long companyId) {
  if (!m_pService) return 0;
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(m_pWnd, "データ更新", "データ更新準備中...", 0, "中断");
  scale.DispScaleMsg("会社情報更新中...");
  scale.DispScale(0);
  int ok = DoukiCompanyData(companyId);
  try {
    if (ok) {
      m_pService->BeginUserBatch();
      scale.DispScaleMsg("電子配信の利用者情報更新中...");
      scale.DispScale(50);
      UsersPopupOwner owner(&m_pWnd);
      ok = InputUserHaishinData(companyId, 1);
    }
    if (ok) {
      scale.DispScaleMsg("予約配信情報更新中...");
      m_pService->RefreshReservations(companyId);
      scale.DispScaleMsg("データ更新完了");
      scale.DispScale(100);
    }
  } catch (const _com_error& e) {
    ok = CallFailed(e);
  }
  scale.EndScale();
  return ok;
}

int ClVARNELEDMgr::UpdateHaishinData(long companyId, std::vector<long> ids) {
  if (!m_pService) return 0;
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(m_pWnd, "データ更新", "データ更新準備中...", 0, "中断");
  scale.DispScaleMsg("電子配信の利用者情報更新中...");
  scale.DispScale(50);
  int ok = 0;
  try {
    m_pService->Put(Prop::CompanyId, std::to_string(companyId));
    UsersPopupOwner owner(&m_pWnd);
    ok = UpdateUserHaishinData(companyId, std::move(ids));
  } catch (const _com_error& e) {
    ok = CallFailed(e);
  }
  if (ok) {
    scale.DispScaleMsg("データ更新完了");
    scale.DispScale(100);
  }
  scale.EndScale();
  return ok;
}
