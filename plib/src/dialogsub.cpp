// CDialogSub: the subclass objects of a module dialog by type code, the
// pull-downs and the employee list fed by the dialog's reader, and the
// by-id operations on them.
#include <plib/dialogsub.h>

#include <new>

#include <plib/listboxsub.h>
#include <plib/pulldown.h>
#include <win/afxwnd.h>
#include <wlib/ctlsub.h>
#include <wlib/editsub.h>
#include <wlib/spin.h>

CDialogSub::CDialogSub(int selectMode) : m_nSelMode(selectMode) {}
CDialogSub::CDialogSub(void* reader) : m_pGeneric(reader) {}

CDialogSub::~CDialogSub() {
  if (m_nCount && m_ppObj) {
    for (UINT i = 0; i < m_nCount; ++i) {
      if (!m_ppObj[i]) break;
      BYTE t = m_pType[i];
      if ((t <= 6 || t == 100 || t == 101 || t == 103) && !SharedEarlier(m_ppObj, i)) delete m_ppObj[i];
    }
  }
  // The CDlgSb part, destroyed next, must find nothing left to free.
  m_nCount = 0;
  delete[] m_phWnd;
  delete[] m_pID;
  delete[] m_pType;
  delete[] m_pGroup;
  delete[] m_ppObj;
  m_phWnd = nullptr;
  m_pID = nullptr;
  m_pType = nullptr;
  m_pGroup = nullptr;
  m_ppObj = nullptr;
}

int CDialogSub::SubclassCtrl(UINT id, short position) {
  UINT pos = static_cast<UINT>(position);
  HWND h = ::GetDlgItem(m_pDlg ? m_pDlg->GetSafeHwnd() : nullptr, static_cast<int>(id));
  m_phWnd[pos] = h;
  if (!h) return FALSE;
  BYTE t = m_pType[pos];
  switch (t) {
    case 0: case 1: case 2: {
      auto* o = new (std::nothrow) CButtonSub;
      if (!o) return FALSE;
      m_ppObj[pos] = o;
      return o->Init(this, h, pos, t);
    }
    case 3: case 103: {
      auto* o = new (std::nothrow) CEditSub(m_nSelMode);
      if (!o) return FALSE;
      m_ppObj[pos] = o;
      return o->Init(this, h, pos, t != 3 ? 1 : 0);
    }
    case 4: {
      auto* o = new (std::nothrow) CComboSub;
      if (!o) return FALSE;
      m_ppObj[pos] = o;
      return o->Init(this, h, pos);
    }
    case 5: {
      auto* o = new (std::nothrow) CListSub;
      if (!o) return FALSE;
      m_ppObj[pos] = o;
      return o->Init(this, h, pos);
    }
    case 6: {
      auto* o = new (std::nothrow) CListBoxsub(m_pGeneric);
      if (!o) return FALSE;
      m_ppObj[pos] = o;
      return o->Init(this, h, pos);
    }
    case 100: {
      auto* o = new (std::nothrow) CPullComboSub(m_pGeneric);
      if (!o) return FALSE;
      m_ppObj[pos] = o;
      return o->Init(this, h, pos);
    }
    case 101: {
      auto* o = new (std::nothrow) CSpinSub;
      if (!o) return FALSE;
      m_ppObj[pos] = o;
      return o->Init(this, h, position);
    }
    default:
      return FALSE;
  }
}

int CDialogSub::Find(UINT id) const {
  for (UINT i = 0; i < m_nCount && m_pID; ++i)
    if (m_pID[i] == id) return static_cast<int>(i);
  return -1;
}

namespace {
template <class T>
T* ObjectOf(const CDlgSb& sb, int pos, BYTE type) {
  if (pos < 0 || sb.GetType(static_cast<UINT>(pos)) != type) return nullptr;
  return static_cast<T*>(sb.GetSubObject(static_cast<UINT>(pos)));
}
}  // namespace

long CDialogSub::PullMakeList(UINT id, short kind, unsigned long code1, unsigned long code2, unsigned short flags) {
  auto* p = ObjectOf<CPullComboSub>(*this, Find(id), 100);
  return p ? p->PullMakeList(kind, code1, code2, flags) : 0;
}

long CDialogSub::ListBoxMakeList(UINT id, short kind, long a, long b, CString& from, CString& to, long c, long d,
                                 long e, long f) {
  auto* l = ObjectOf<CListBoxsub>(*this, Find(id), 6);
  return l ? l->PullMakeList(kind, a, b, from, to, c, d, e, f) : 0;
}

int CDialogSub::SetCurCode(UINT id, int code) {
  auto* p = ObjectOf<CPullComboSub>(*this, Find(id), 100);
  if (!p) return 0;
  p->SetCurCode(static_cast<unsigned long>(static_cast<long>(code)));
  return 1;
}

int CDialogSub::GetCurCode(UINT id) {
  auto* p = ObjectOf<CPullComboSub>(*this, Find(id), 100);
  return p ? static_cast<int>(p->GetCurCode()) : 0;
}

long CDialogSub::GetCurData(UINT id, char* buffer, int length, int option) {
  auto* p = ObjectOf<CPullComboSub>(*this, Find(id), 100);
  return p ? p->GetCurData(buffer, length, option) : 0;
}

void* CDialogSub::GetListBoxObject(UINT id) { return ObjectOf<CListBoxsub>(*this, Find(id), 6); }

CSpinSub* CDialogSub::GetSpin(UINT id) { return ObjectOf<CSpinSub>(*this, Find(id), 101); }

int CDialogSub::MakeSpin(UINT id, short kind, short b) {
  CSpinSub* s = GetSpin(id);
  return s ? s->MakeSpinEdit(kind, b) : 0;
}

void CDialogSub::SpinSetText(UINT id, short* value, short minimum, short maximum) {
  if (CSpinSub* s = GetSpin(id)) s->SetText(value, minimum, maximum);
}
void CDialogSub::SpinSetText(UINT id, LONG* value, LONG minimum, LONG maximum) {
  if (CSpinSub* s = GetSpin(id)) s->SetText(value, minimum, maximum);
}
void CDialogSub::SpinSetText(UINT id, DWORD* value, DWORD minimum, DWORD maximum) {
  if (CSpinSub* s = GetSpin(id))
    s->SetText(reinterpret_cast<LONG*>(value), static_cast<LONG>(minimum), static_cast<LONG>(maximum));
}

void CDialogSub::SpinSetKind(UINT id, short kind) {
  if (CSpinSub* s = GetSpin(id)) s->SetKindType(kind);
}

void CDialogSub::SetEditSelMode(int mode, UINT id) {
  m_nSelMode = mode;
  if (!m_ppObj) return;
  for (UINT i = 0; i < m_nCount; ++i) {
    if (!m_ppObj[i]) break;
    if ((m_pType[i] == 3 || m_pType[i] == 103) && m_pID[i] == id)
      static_cast<CEditSub*>(m_ppObj[i])->SetSelectMode(mode);
  }
}

void CDialogSub::ClosePull(UINT position) {
  if (m_nPullMsg && m_pDlg && position < m_nCount)
    m_pDlg->SendMessage(m_nPullMsg, m_pID[position], 0);
}

void CDialogSub::Escape(UINT position) {
  if (m_pDlg && position < m_nCount) m_pDlg->SendMessage(WM_PULL_ESCAPE, m_pID[position], 0);
}

void CDialogSub::DialogSetFocus(UINT position, short positionOnly) { CDlgSb::DialogSetFocus(position, positionOnly); }
