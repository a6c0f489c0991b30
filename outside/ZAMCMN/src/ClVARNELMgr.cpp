// The cloud storage client without a service: every call that would need
// it refuses and leaves the reason as the detail text. Questions (sizes, a
// file's presence, the terms agreed) answer "none" and set no detail: their
// caller goes on, and a detail left behind would show under a later,
// unrelated message.
#include "ClVARNELMgr.h"

#include <cstring>

#include "ClMsgMgr.h"

// Holds the one manager object and answers its calls without reaching any service. Inst creates
// the object on first use, Install puts another in its place, and Release drops it, after which
// Inst would build a new one. Every method here that returns long returns 0, so the outcome shows
// in the cleared outputs and in the detail text left with ClMsgMgr, not in the return value.
ClVARNELMgr* ClVARNELMgr::pInstance = nullptr;

namespace {
void Say() { ClMsgMgr::Instance()->SetDtlMsg(ClVARNELMgr::NotAvailableText()); }
// Writes just the terminator, so a size of 1 is enough; a null buffer or a size of 0 or less is
// left alone.
void Empty(char* out, int size) {
  if (out && size > 0) out[0] = 0;
}
}  // namespace

const char* ClVARNELMgr::NotAvailableText() {
  return "クラウドストレージサービスはこの環境では利用できません。";
}

ClVARNELMgr* ClVARNELMgr::Inst() {
  // The nothrow form gives null when memory runs out, and the next call tries again.
  if (!pInstance) pInstance = new (std::nothrow) ClVARNELMgr;
  return pInstance;
}

// Takes ownership of the manager, which must come from new because a later Install or Release
// deletes it. Passing null drops the current one and lets Inst make the default again.
void ClVARNELMgr::Install(ClVARNELMgr* manager) {
  // Installing the object already in place must not delete it, or pInstance would point at freed
  // memory.
  if (pInstance != manager) delete pInstance;
  pInstance = manager;
}

void ClVARNELMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

// The buffer must not be null. Only its first byte is written, so the other 19 keep what the
// caller had there.
long ClVARNELMgr::GetSerialKey(char key[20]) {
  key[0] = '\0';
  return 0;
}

long ClVARNELMgr::GetPassword(char password[99]) {
  password[0] = '\0';
  return 0;
}

long ClVARNELMgr::Init(CWnd* parent) {
  // The parent is kept even though the call refuses.
  m_pParent = parent;
  Say();
  return 0;
}

long ClVARNELMgr::GetCompanyDataByID(int, std::string* name, std::string* remark) {
  // Either output may be null. Clearing them keeps text from an earlier lookup from passing as
  // this company's.
  if (name) name->clear();
  if (remark) remark->clear();
  return 0;
}

long ClVARNELMgr::Authenticate(long) {
  Say();
  return 0;
}

long ClVARNELMgr::GetStorageMaxVol(char* out, int size) {
  Empty(out, size);
  return 0;
}

long ClVARNELMgr::GetStorageUseVol(char* out, int size) {
  Empty(out, size);
  return 0;
}

long ClVARNELMgr::CheckSameFile(const char*, long, int* exists) {
  if (exists) *exists = 0;
  return 0;
}

long ClVARNELMgr::SetFileInfo(const char*, long) {
  Say();
  return 0;
}

long ClVARNELMgr::SendTFile(const char*, long) {
  Say();
  return 0;
}

void ClVARNELMgr::SetProgress(long, long, long) {}
void ClVARNELMgr::EndProgress() {}

long ClVARNELMgr::ChkVMDBAgreeInfo() {
  return 0;
}

long ClVARNELMgr::ShowVMDBPage(CWnd*, long) {
  Say();
  return 0;
}

long ClVARNELMgr::GetLoginPage(char* out, int size) {
  Empty(out, size);
  return 0;
}

// Count and list are reset together, so a caller that loops over the count does nothing and has no
// array to free. Either pointer may be null.
long ClVARNELMgr::GetFileList(long* count, StVARNELFILEINFO** list, long, int, long) {
  if (count) *count = 0;
  if (list) *list = nullptr;
  Say();
  return 0;
}

long ClVARNELMgr::GetFileListEx_paynumber(long* count, StVARNELFILEINFO** list, long) {
  if (count) *count = 0;
  if (list) *list = nullptr;
  Say();
  return 0;
}

void ClVARNELMgr::SortFileList(StVARNELFILEINFO*, long) {}
void ClVARNELMgr::SortFileList_paynumber(StVARNELFILEINFO*, long) {}
void ClVARNELMgr::ClearFileList() {}

long ClVARNELMgr::DeleteFile(CStringArray*, long, long) {
  Say();
  return 0;
}

long ClVARNELMgr::SetBkHeaderInfo(const StVARNELFILEINFO*, long) {
  Say();
  return 0;
}

long ClVARNELMgr::GetFile(const char*) {
  Say();
  return 0;
}

const char* ClVARNELMgr::AttendanceNotAvailableText() {
  return "「Vaultmere de 勤怠」はこの環境では利用できません。";
}

namespace {
// Attendance calls leave their own text, so the user reads which of the two services is
// unavailable.
void SayAttendance() { ClMsgMgr::Instance()->SetDtlMsg(ClVARNELMgr::AttendanceNotAvailableText()); }
}  // namespace

long ClVARNELMgr::CreateInputUserDataList(int) {
  SayAttendance();
  return 0;
}

long ClVARNELMgr::CreateDakokuDataList(int, long, long) {
  SayAttendance();
  return 0;
}

// Gives the same empty result as GetFileList, a null array with a count of 0, but with the
// attendance text as its reason.
long ClVARNELMgr::GetDakokuDataList(int, long, const char*, long, long, StVARNELDAKOKUINFO** days, long* count) {
  if (days) *days = nullptr;
  if (count) *count = 0;
  SayAttendance();
  return 0;
}
