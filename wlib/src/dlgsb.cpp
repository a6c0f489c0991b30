// CDlgSb: template reading, the control tables and the key loop of the
// dialog keyboard model. Calls the subclass family, the window system and
// the cloud bridge of the common library.
#include <wlib/dlgsb.h>

#include <new>

#include <ClCSBridgeMgr.h>
#include <wlib/ctlsub.h>
#include <wlib/editsub.h>
#include <wlib/spin.h>
#include <win/clock.h>
#include <win/wndres.h>

namespace {

const char kRadioError[] = "内部エラー\nオートラジオボタンにON項目が設定されていません。";

// Bounds-checked reader over one template resource.
struct Reader {
  // A read that does not fit clears ok, and it stays cleared: later reads return 0 and do not
  // advance. Callers can therefore read a whole record and test ok once at the end.
  const BYTE* base;
  const BYTE* end;
  const BYTE* p;
  bool ok = true;
  bool Need(size_t n) {
    // Comparing with the bytes left avoids forming a pointer beyond the end when n is large.
    if (!ok || static_cast<size_t>(end - p) < n) ok = false;
    return ok;
  }
  WORD Word() {
    if (!Need(2)) return 0;
    WORD w = static_cast<WORD>(p[0] | (p[1] << 8));
    p += 2;
    return w;
  }
  DWORD Dword() {
    WORD lo = Word();
    WORD hi = Word();
    return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
  }
  void Skip(size_t n) {
    if (Need(n)) p += n;
  }
  void SkipString() {
    // Stops at the zero word, or when the data run out, as Word then clears ok.
    while (ok && Word() != 0) {
    }
  }
  // A sz_Or_Ord field: 0 none, 0xFFFF and an ordinal, or a string.
  // Returns the ordinal, or -1 for a string or none.
  int SzOrOrd() {
    // The first word decides. For a string it is already the first character, so only the
    // remainder is skipped.
    WORD w = Word();
    if (w == 0) return -1;
    if (w == 0xFFFF) return Word();
    SkipString();
    return -1;
  }
  void Align() {
    // Padding is counted from the start of the data, not from the memory address: offset 22 gets 2
    // bytes. At the end of the data it is cut short without an error, since nothing needs to
    // follow the last item.
    size_t off = static_cast<size_t>(p - base);
    size_t pad = (4 - off % 4) % 4;
    if (static_cast<size_t>(end - p) < pad)
      p = end;
    else
      p += pad;
  }
};

struct ItemInfo {
  DWORD style;
  DWORD id;
  int classCode;  // atom & 0x0F, -1 for a named class
};

// The type code of an item, or -1 when it is no position.
int TypeOf(const ItemInfo& it) {
  switch (it.classCode) {
    case 0: {  // button
      // The low four bits are the button kind: 0 and 1 push buttons, 2, 3, 5 and 6 check boxes of
      // two or three states, 4 and 9 radio buttons. Group boxes and owner-drawn buttons take no
      // part in the key model.
      switch (it.style & 0x0F) {
        case 0: case 1: return 0;
        case 2: case 3: case 5: case 6: return 1;
        case 4: case 9: return 2;
        default: return -1;
      }
    }
    case 1:  // edit
      // For edits the id range comes before the style: 24000 to 24999 gives 101, which
      // SubclassCtrl makes a CSpinSub, and from 25000 on gives 102. Below that, an edit that wants
      // Enter for new lines is 103, others 3.
      if (it.id >= 25000) return 102;
      if (it.id >= 24000) return 101;
      return (it.style & ES_WANTRETURN) ? 103 : 3;
    // The mask 0x30 covers both owner-drawn styles, fixed and variable, for list boxes and for
    // combos.
    case 3: return (it.style & 0x30) ? 6 : 5;    // list box
    case 5: return (it.style & 0x30) ? 100 : 4;  // combo box
    default: return -1;
  }
}

// Walks the header and returns the item count, leaving the reader at the
// first item; false when the header does not fit.
bool ReadHeader(Reader& r, bool extended, WORD* items) {
  DWORD style;
  if (extended) {
    WORD ver = r.Word();
    WORD sig = r.Word();
    if (!r.ok || ver != 1 || sig != 0xFFFF) return false;
    r.Dword();  // help id
    r.Dword();  // extended style
    style = r.Dword();
  } else {
    style = r.Dword();
    r.Dword();
  }
  *items = r.Word();
  // Position and size, four words.
  r.Skip(8);
  r.SzOrOrd();  // menu
  r.SzOrOrd();  // class
  r.SkipString();
  // The font fields exist only with this style bit. The extended form has weight, italic and
  // character set between the point size and the face name.
  if (style & DS_SETFONT) {
    r.Word();
    if (extended) {
      r.Word();
      r.Skip(2);
    }
    r.SkipString();
  }
  r.Align();
  return r.ok;
}

bool ReadItem(Reader& r, bool extended, ItemInfo* it) {
  // Items begin on a four-byte boundary, which the end of the previous item need not be. The id
  // has 16 bits in the plain form and 32 in the extended one.
  r.Align();
  if (extended) {
    r.Dword();  // help id
    r.Dword();  // extended style
    it->style = r.Dword();
    r.Skip(8);
    it->id = r.Dword();
  } else {
    it->style = r.Dword();
    r.Dword();
    r.Skip(8);
    it->id = r.Word();
  }
  WORD w = r.Word();
  if (w == 0xFFFF) {
    // The predefined classes have atoms from 0x80, so the low bits give the codes used by TypeOf:
    // 0x81 becomes 1, an edit.
    it->classCode = r.Word() & 0x0F;
  } else {
    it->classCode = -1;
    if (w != 0) r.SkipString();
  }
  r.SzOrOrd();  // title
  WORD extra = r.Word();
  r.Skip(extra);
  return r.ok;
}

}  // namespace

CDlgSb::CDlgSb() = default;

CDlgSb::~CDlgSb() {
  if (m_nCount) {
    // Only the types for which SubclassCtrl makes objects are deleted. An empty slot among them is
    // where a failed set-up stopped, so nothing follows it. Positions that share an object through
    // a repeated id delete it once.
    for (UINT i = 0; i < m_nCount && m_ppObj; ++i) {
      BYTE t = m_pType[i];
      bool ours = t <= 6 || t == 101 || t == 103;
      if (!ours) continue;
      if (!m_ppObj[i]) break;
      if (!SharedEarlier(m_ppObj, i)) delete m_ppObj[i];
    }
  }
  delete[] m_phWnd;
  delete[] m_pType;
  delete[] m_pGroup;
  delete[] m_ppObj;
  delete[] m_pID;
  m_phWnd = nullptr;
  m_pType = nullptr;
  m_pGroup = nullptr;
  m_ppObj = nullptr;
  m_pID = nullptr;
  m_nCount = 0;
}

// ---- template -----------------------------------------------------------------

int CDlgSb::ReadTemplate(short templateId, HINSTANCE module, bool extended, UINT* count, UINT** ids, BYTE** types,
                         short** groups) {
  HINSTANCE saved = AfxGetResourceHandle();
  // The given module is the current resource source only for this call; each way out puts the
  // former handle back.
  AfxSetResourceHandle(module);
  HRSRC res = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(templateId)), RT_DIALOG);
  HGLOBAL data = res ? LoadResource(module, res) : nullptr;
  const BYTE* p = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
  if (!p) {
    if (data) FreeResource(data);
    AfxSetResourceHandle(saved);
    return FALSE;
  }
  DWORD size = SizeofResource(module, res);
  int result = FALSE;
  Reader r{p, p + size, p};
  WORD items = 0;
  if (ReadHeader(r, extended, &items)) {
    const BYTE* first = r.p;
    // First pass: count the positions; a template that does not hold its
    // items is refused.
    UINT n = 0;
    // The first pass only counts and checks, so the arrays get their exact size and the second
    // pass cannot run short.
    bool ok = true;
    for (WORD k = 0; k < items && ok; ++k) {
      ItemInfo it{};
      ok = ReadItem(r, extended, &it);
      if (ok && TypeOf(it) >= 0) ++n;
    }
    if (ok && n <= 0xFFFF) {
      // At least one element is allocated, so a dialog without positions still yields arrays and
      // counts as read. On success the three arrays belong to the caller.
      UINT* pid = new (std::nothrow) UINT[n ? n : 1];
      BYTE* pty = new (std::nothrow) BYTE[n ? n : 1];
      short* pgr = new (std::nothrow) short[n ? n : 1];
      if (pid && pty && pgr) {
        r.p = first;
        UINT pos = 0;
        short group = -1;
        for (WORD k = 0; k < items; ++k) {
          ItemInfo it{};
          ReadItem(r, extended, &it);
          // A group is numbered by the position its first member takes, or would take. This runs
          // before items without a position are skipped, so a static text with WS_GROUP also ends
          // the group before it.
          if (it.style & WS_GROUP) group = static_cast<short>(pos);
          int t = TypeOf(it);
          if (t < 0) continue;
          pid[pos] = it.id;
          pty[pos] = static_cast<BYTE>(t);
          // Only check boxes and radio buttons carry a group; -1 means none. Radios at positions 3
          // to 5 after one WS_GROUP all get 3.
          pgr[pos] = (t == 1 || t == 2) ? group : -1;
          ++pos;
        }
        *count = n;
        *ids = pid;
        *types = pty;
        *groups = pgr;
        result = TRUE;
      } else {
        delete[] pid;
        delete[] pty;
        delete[] pgr;
      }
    }
  }
  FreeResource(data);
  AfxSetResourceHandle(saved);
  return result;
}

int CDlgSb::GetDlgData(short templateId, HINSTANCE module, UINT* count, UINT** ids, BYTE** types, short** groups) {
  return ReadTemplate(templateId, module, false, count, ids, types, groups);
}
int CDlgSb::GetDlgDataEx(short templateId, HINSTANCE module, UINT* count, UINT** ids, BYTE** types,
                         short** groups) {
  return ReadTemplate(templateId, module, true, count, ids, types, groups);
}

const CDlgSb::ITEM* CDlgSb::GetItem(const ITEM* item, wchar_t* classCode, const BYTE* end) {
  // Returns the address of the item after this one. Alignment is counted from the given item,
  // which must itself lie on a four-byte boundary. Without an end, reading is limited to 64 KB
  // from the item.
  const BYTE* start = reinterpret_cast<const BYTE*>(item);
  Reader r{start, end ? end : start + 0x10000, start};
  ItemInfo it{};
  if (!ReadItem(r, false, &it)) return nullptr;
  if (classCode) *classCode = static_cast<wchar_t>(it.classCode);
  r.Align();
  return reinterpret_cast<const ITEM*>(r.p);
}
const CDlgSb::tagDLGITEMTEMPLATEEX* CDlgSb::GetItemEx(const tagDLGITEMTEMPLATEEX* item, wchar_t* classCode,
                                                      const BYTE* end) {
  const BYTE* start = reinterpret_cast<const BYTE*>(item);
  Reader r{start, end ? end : start + 0x10000, start};
  ItemInfo it{};
  if (!ReadItem(r, true, &it)) return nullptr;
  if (classCode) *classCode = static_cast<wchar_t>(it.classCode);
  r.Align();
  return reinterpret_cast<const tagDLGITEMTEMPLATEEX*>(r.p);
}

// ---- set-up ----------------------------------------------------------------------

int CDlgSb::Init(CWnd* dialog, UINT templateId, UINT funcKeyMsg, UINT pullCloseMsg, UINT checkMsg, short notifySelf,
                 short notifyOwner, int extended) {
  // Takes the template from the module that is the current resource source; InitDll is for a
  // template in a named module.
  return InitSub(dialog, AfxGetResourceHandle(), templateId, funcKeyMsg, pullCloseMsg, checkMsg, notifySelf,
                 notifyOwner, extended);
}

int CDlgSb::InitDll(CWnd* dialog, HINSTANCE module, UINT templateId, UINT funcKeyMsg, UINT pullCloseMsg,
                    UINT checkMsg, short notifySelf, short notifyOwner, int extended) {
  return InitSub(dialog, module, templateId, funcKeyMsg, pullCloseMsg, checkMsg, notifySelf, notifyOwner, extended);
}

int CDlgSb::InitSub(CWnd* dialog, HINSTANCE module, UINT templateId, UINT funcKeyMsg, UINT pullCloseMsg,
                    UINT checkMsg, short notifySelf, short notifyOwner, int extended) {
  if (!dialog || m_nCount || m_pID) return FALSE;  // one initialisation per object
  m_pDlg = dialog;
  m_nFuncMsg = funcKeyMsg;
  m_nPullMsg = pullCloseMsg;
  m_nCheckMsg = checkMsg;
  m_nNotifySelf = notifySelf;
  m_nNotifyOwner = notifyOwner;

  UINT count = 0;
  UINT* ids = nullptr;
  BYTE* types = nullptr;
  short* groups = nullptr;
  int ok = extended == 1 ? GetDlgDataEx(static_cast<short>(templateId), module, &count, &ids, &types, &groups)
                         : GetDlgData(static_cast<short>(templateId), module, &count, &ids, &types, &groups);
  if (!ok) return FALSE;
  // The tables are stored at once, because SubclassCtrl reads them and because the destructor then
  // frees them if a later step fails.
  m_pID = ids;
  m_pType = types;
  m_pGroup = groups;
  m_nCount = count;

  // Both arrays start zeroed, so the destructor can tell a position that was never set up.
  m_phWnd = new (std::nothrow) HWND[count ? count : 1]();
  m_ppObj = new (std::nothrow) CWnd*[count ? count : 1]();
  if (!m_phWnd || !m_ppObj) return FALSE;

  for (UINT i = 0; i < count; ++i) {
    // An id met again names the control met first (as GetDlgItem finds
    // it): the position shares that control's window, type and object.
    UINT first = i;
    for (UINT j = 0; j < i && first == i; ++j)
      if (m_pID[j] == m_pID[i]) first = j;
    if (first != i) {
      // The group is not copied; each position keeps the one read from the template.
      m_phWnd[i] = m_phWnd[first];
      m_ppObj[i] = m_ppObj[first];
      m_pType[i] = m_pType[first];
      continue;
    }
    if (!SubclassCtrl(m_pID[i], static_cast<short>(i))) return FALSE;
  }
  if (!count) return TRUE;

  m_nPos = 0;
  // When the dialog opens on a radio group, the focus starts at its checked button, not at its
  // first.
  if (m_pType[0] == 2 && m_pGroup[0] != -1) {
    for (UINT i = 0; i < count && m_pGroup[i] == m_pGroup[0]; ++i) {
      if (Checked(i)) {
        m_nPos = static_cast<int>(i);
        break;
      }
    }
  }
  // A disabled start moves on to the next enabled position. Visibility is not asked for, because
  // every control counts as invisible while the dialog itself is still hidden.
  if (!Enabled(static_cast<UINT>(m_nPos))) {
    for (UINT i = static_cast<UINT>(m_nPos) + 1; i < count; ++i) {
      if (Enabled(i)) {
        m_nPos = static_cast<int>(i);
        break;
      }
    }
  }
  for (UINT i = 0; i < count; ++i)
    if ((m_pType[i] == 3 || m_pType[i] == 103) && m_ppObj[i]) static_cast<CEditSub*>(m_ppObj[i])->FepAbsOff();
  ::SetFocus(m_phWnd[m_nPos]);
  return TRUE;
}

// Tells the destructor whether an earlier position already held this object.
bool CDlgSb::SharedEarlier(CWnd* const* objects, UINT position) {
  for (UINT j = 0; j < position; ++j)
    if (objects[j] == objects[position]) return true;
  return false;
}

int CDlgSb::SubclassCtrl(UINT id, short position) {
  UINT pos = static_cast<UINT>(position);
  // The object made below is put in its slot before its Init runs, so the destructor frees it even
  // when subclassing fails.
  HWND h = ::GetDlgItem(m_pDlg->GetSafeHwnd(), static_cast<int>(id));
  m_phWnd[pos] = h;
  if (!h) return FALSE;
  BYTE t = m_pType[pos];
  switch (t) {
    case 0:
    case 1:
    case 2: {
      auto* o = new (std::nothrow) CButtonSub;
      if (!o) return FALSE;
      m_ppObj[pos] = o;
      return o->Init(this, h, pos, t);
    }
    case 3:
    case 103: {
      auto* o = new (std::nothrow) CEditSub(0);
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
      auto* o = new (std::nothrow) CCheckListSub;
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
    // Types 100 and 102 have no subclass here, so a template with such a position makes the set-up
    // return FALSE.
    default:
      return FALSE;
  }
}

// ---- helpers --------------------------------------------------------------------------

bool CDlgSb::Usable(UINT p) const {
  // Used for moving with the keys: a position on a hidden part of the dialog is passed over like a
  // disabled one.
  HWND h = m_phWnd[p];
  return ::IsWindowEnabled(h) && ::IsWindowVisible(h);
}
bool CDlgSb::Enabled(UINT p) const { return ::IsWindowEnabled(m_phWnd[p]) != FALSE; }
// Above 0 takes in the undetermined third state of a check box as well as checked.
bool CDlgSb::Checked(UINT p) const { return ::SendMessage(m_phWnd[p], BM_GETCHECK, 0, 0) > 0; }
void CDlgSb::SetCheck(UINT p, bool on) {
  ::SendMessage(m_phWnd[p], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CDlgSb::InternalError() {
  ::MessageBox(m_pDlg ? m_pDlg->GetSafeHwnd() : nullptr, kRadioError, nullptr, MB_OK);
  if (ClCSBridgeMgr* b = ClCSBridgeMgr::Instance()) b->SendExceptionToCloud(0, CString(kRadioError));
}

// ---- keys and focus ------------------------------------------------------------------

int CDlgSb::DialogKeyDown(UINT key) {
  // Entry point for keys from all subclassed controls. DialogKeyDownSub is repeated until it
  // reports a final position, and the focus is set only then, so the controls passed on the way
  // never receive it. The result is 0 when Esc closed a drop-down list, otherwise 1.
  if (!m_nCount || !m_phWnd) return 1;
  // A push button gives up its default frame here, and the one reached gets it at the end. Esc
  // moves nothing, so it leaves the frames alone.
  if (key != 27 && m_pType[m_nPos] == 0) ::SendMessage(m_phWnd[m_nPos], BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (!m_pDlg->IsWindowVisible()) {
    OutputDebugString("ダイアログ非表示\n");
    return 1;
  }
  const UINT first = key;
  UINT last = key;
  int steps = 0;
  int done = 0;
  int result = 1;
  for (;;) {
    result = DialogKeyDownSub(&key, &done);
    if (done) break;
    // Counts steps in a row with the same key. If no position is usable, Up or Down would circle
    // for ever, and after 100 steps the loop gives up. A changed key, as when Enter turns into
    // Down, starts the count again at 1.
    if (key == last) {
      if (++steps >= 100) {
        char trace[96];
        snprintf(trace, sizeof trace, "CDlgSb::DialogKeyDown(nChar : 0x%X → 0x%X)\n", first, key);
        OutputDebugString(trace);
        result = 1;  // gave up: not an Esc that closed a list
        break;
      }
    } else {
      last = key;
      steps = 1;
    }
  }
  // SetFocus calls the control's focus handler before it returns, and that calls DialogFocus. The
  // flag keeps this from checking a radio button that the keys merely pass to.
  m_nMoving = 1;
  if (key != 27 && m_pType[m_nPos] == 0) ::SendMessage(m_phWnd[m_nPos], BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  ::SetFocus(m_phWnd[m_nPos]);
  m_nMoving = 0;
  return result;
}

int CDlgSb::DialogKeyDownSub(UINT* key, int* done) {
  // Carries out one step. With done at 0 the caller runs it again with the key left in *key, now
  // from the new m_nPos; with done at 1 the return value is final.
  const UINT p = static_cast<UINT>(m_nPos);
  const BYTE t = m_pType[p];
  const UINT last = m_nCount - 1;
  *done = 1;
  auto goOn = [&](UINT k) {
    *key = k;
    *done = 0;
    return 0;
  };
  switch (*key) {
    case 13:
      switch (t) {
        case 1: case 3: case 5: case 6: case 101: case 103:
          // Enter moves on like Down, but with this flag set the Down step passes over unchecked
          // radio buttons and enters a group at its checked one.
          m_nEnterMove = 1;
          return goOn(40);
        case 2: {
          // Enter on a radio button chooses it and clears the other members. The check message is
          // sent for each member touched, so the dialog has handled them all before the focus
          // moves.
          SetCheck(p, true);
          if (m_nCheckMsg) m_pDlg->SendMessage(m_nCheckMsg, m_pID[p], 0);
          short g = m_pGroup[p];
          if (g == -1) return 1;
          for (UINT i = 0; i < m_nCount; ++i) {
            if (i == p || m_pGroup[i] != g) continue;
            SetCheck(i, false);
            if (m_nCheckMsg) m_pDlg->SendMessage(m_nCheckMsg, m_pID[i], 0);
          }
          // Leaves the whole group, wrapping to 0 behind the last position. If another group
          // follows, its checked button is taken: with groups at 2 to 4 and 5 to 7 and 6 checked,
          // Enter on 3 goes to 6.
          UINT q = p + 1;
          while (q < m_nCount && m_pGroup[q] == g) ++q;
          if (q >= m_nCount) q = 0;
          if (m_pGroup[q] != -1) {
            for (UINT i = q; i < m_nCount; ++i) {
              if (m_pGroup[i] == m_pGroup[q] && Checked(i)) {
                q = i;
                break;
              }
            }
          }
          m_nPos = static_cast<int>(q);
          // The target becomes the current position first, so the search for a usable one goes on
          // from there.
          if (!Usable(q)) {
            m_nEnterMove = 1;
            return goOn(40);
          }
          return 1;
        }
        case 4:
        case 100: {
          // The first Enter opens the list and stays; the second closes it and moves on.
          if (!Usable(p)) return 1;
          if (!::SendMessage(m_phWnd[p], CB_GETDROPPEDSTATE, 0, 0)) {
            ::SendMessage(m_phWnd[p], CB_SHOWDROPDOWN, TRUE, 0);
            return 1;
          }
          ::SendMessage(m_phWnd[p], CB_SHOWDROPDOWN, FALSE, 0);
          m_nEnterMove = 1;
          return goOn(40);
        }
        default:
          return 1;
      }
    case 27:
      // Esc is used up only if it closed an open list; the 0 lets the caller keep the dialog open
      // in that case.
      if ((t == 4 || t == 100) && ::SendMessage(m_phWnd[p], CB_GETDROPPEDSTATE, 0, 0)) {
        ::SendMessage(m_phWnd[p], CB_SHOWDROPDOWN, FALSE, 0);
        return 0;
      }
      return 1;
    case 37:
      // A list box needs Up and Down for its own selection, so Left and Right are what leaves it
      // by key.
      if (t == 5 || t == 6) return goOn(38);
      return 1;
    case 39:
      if (t == 5 || t == 6) return goOn(40);
      return 1;
    case 38: {
      // Moving up from the first position wraps to the last and can tell the owner and the dialog,
      // for example to change pages. The messages are posted, so they are handled after this move
      // is complete. Down from the last position mirrors this.
      if (p == 0) {
        if (m_nNotifyOwner) {
          // The window that counts as owner is the one set in MFC, then the Windows owner, then
          // the parent, which serves child dialogs.
          HWND owner = m_pDlg->m_hWndOwner ? m_pDlg->m_hWndOwner : ::GetWindow(m_pDlg->GetSafeHwnd(), GW_OWNER);
          if (!owner) owner = ::GetParent(m_pDlg->GetSafeHwnd());
          if (owner) ::PostMessage(owner, WM_DLGSB_OWNER_WRAPUP, 0, 0);
        }
        if (m_nNotifySelf) m_pDlg->PostMessage(WM_DLGSB_SELF_WRAPUP, 0, 0);
        m_nPos = static_cast<int>(last);
      } else {
        m_nPos = static_cast<int>(p - 1);
      }
      if (!Usable(static_cast<UINT>(m_nPos))) return goOn(38);
      return 1;
    }
    case 40: {
      if (p == last) {
        if (m_nNotifyOwner) {
          HWND owner = m_pDlg->m_hWndOwner ? m_pDlg->m_hWndOwner : ::GetWindow(m_pDlg->GetSafeHwnd(), GW_OWNER);
          if (!owner) owner = ::GetParent(m_pDlg->GetSafeHwnd());
          if (owner) ::PostMessage(owner, WM_DLGSB_OWNER_WRAPDOWN, 0, 0);
        }
        if (m_nNotifySelf) m_pDlg->PostMessage(WM_DLGSB_SELF_WRAPDOWN, 0, 0);
        m_nPos = 0;
      } else {
        m_nPos = static_cast<int>(p + 1);
        // This test applies only to a plain step, not to the wrap to 0. The flag is dropped once
        // the checked button is found.
        if (m_nEnterMove && m_pType[m_nPos] == 2) {
          if (Checked(static_cast<UINT>(m_nPos)))
            m_nEnterMove = 0;
          else
            return goOn(40);
        }
      }
      if (!Usable(static_cast<UINT>(m_nPos))) return goOn(40);
      return 1;
    }
    default:
      // The range 112 to 135 is F1 to F24. The position does not change.
      if (*key >= 112 && *key <= 135) {
        if (m_nFuncMsg) m_pDlg->PostMessage(m_nFuncMsg, *key, 0);
      }
      return 1;
  }
}

void CDlgSb::DialogFocus(UINT position, short positionOnly) {
  // Called when a control gains the focus by mouse or by code, to bring m_nPos in line with the
  // screen. Unless only the position is wanted, a radio button is also checked and its group
  // cleared.
  if (position >= m_nCount) return;
  m_nPos = static_cast<int>(position);
  if (positionOnly) return;
  BYTE t = m_pType[position];
  if (t == 2 && !m_nMoving) {
    SetCheck(position, true);
    // Posted here, while the Enter path sends it: this runs inside a focus change, and the
    // dialog's handler must not run in the middle of one.
    if (m_nCheckMsg) m_pDlg->PostMessage(m_nCheckMsg, m_pID[position], 0);
    short g = m_pGroup[position];
    if (g != -1) {
      for (UINT i = 0; i < m_nCount; ++i) {
        if (i == position || m_pGroup[i] != g) continue;
        SetCheck(i, false);
        if (m_nCheckMsg) m_pDlg->PostMessage(m_nCheckMsg, m_pID[i], 0);
      }
    }
  } else if (t == 1 && !m_nMoving) {
    SetCheck(position, true);
    if (m_nCheckMsg) m_pDlg->PostMessage(m_nCheckMsg, m_pID[position], 0);
  }
}

void CDlgSb::DialogSetFocus(UINT position, short positionOnly) { DialogFocus(position, positionOnly); }

int CDlgSb::CheckPullDown() {
  // Closes the first open list found, makes that combo the current position and returns TRUE; with
  // none open the result is FALSE.
  for (UINT i = 0; i < m_nCount; ++i) {
    if (m_pType[i] != 4 && m_pType[i] != 100) continue;
    if (!::SendMessage(m_phWnd[i], CB_GETDROPPEDSTATE, 0, 0)) continue;
    ::SendMessage(m_phWnd[i], CB_SHOWDROPDOWN, FALSE, 0);
    DialogFocus(i, 0);
    return TRUE;
  }
  return FALSE;
}

void CDlgSb::ClosePull(UINT position) {
  if (m_nPullMsg && position < m_nCount) m_pDlg->SendMessage(m_nPullMsg, m_pID[position], 0);
}

void CDlgSb::SetFocusID(short id) {
  for (UINT i = 0; i < m_nCount; ++i) {
    // Going through WORD undoes the sign of the short: id 40000 arrives as -25536 and becomes
    // 40000 again. Only the position is noted; ResetFocusPos moves the focus there.
    if (m_pID[i] == static_cast<UINT>(static_cast<WORD>(id))) {
      m_nPos = static_cast<int>(i);
      return;
    }
  }
}

int CDlgSb::CheckNextEnableItem(short* id) {
  // The search does not wrap, so FALSE with id 0 means that nothing enabled follows the current
  // position.
  for (UINT i = static_cast<UINT>(m_nPos) + 1; i < m_nCount; ++i) {
    if (Enabled(i)) {
      if (id) *id = static_cast<short>(m_pID[i]);
      return TRUE;
    }
  }
  if (id) *id = 0;
  return FALSE;
}

int CDlgSb::CheckPageEnableItem(short* id) {
  // Finds where the focus should start on a page: the first enabled position or, if that is in a
  // radio group, the checked button of the group.
  UINT first = m_nCount;
  for (UINT i = 0; i < m_nCount; ++i) {
    if (Enabled(i)) {
      first = i;
      break;
    }
  }
  if (first == m_nCount) {
    if (id) *id = 0;
    return FALSE;
  }
  if (m_pType[first] == 2 && m_pGroup[first] != -1) {
    short g = m_pGroup[first];
    for (UINT i = first; i < m_nCount; ++i) {
      // The group has ended without a checked button, which counts as an error in the dialog and
      // is reported. A group that runs to the end of the table gives the first enabled id instead.
      if (m_pGroup[i] != g) {
        InternalError();
        return FALSE;
      }
      if (Checked(i)) {
        if (id) *id = static_cast<short>(m_pID[i]);
        return TRUE;
      }
    }
  }
  if (id) *id = static_cast<short>(m_pID[first]);
  return TRUE;
}

int CDlgSb::ResetFocusPos() {
  if (!m_nCount) return FALSE;
  // Puts the focus back on the current position. In a radio group it goes to the checked button,
  // searched from the first member, which the backward loop finds.
  UINT p = static_cast<UINT>(m_nPos);
  if (m_pType[p] == 2 && m_pGroup[p] != -1) {
    short g = m_pGroup[p];
    UINT start = p;
    while (start > 0 && m_pGroup[start - 1] == g) --start;
    UINT i = start;
    for (; i < m_nCount; ++i) {
      if (m_pGroup[i] != g) {
        InternalError();
        return FALSE;
      }
      if (Checked(i)) break;
    }
    // Reaching the end of the table without a checked button falls back to position 0.
    p = i < m_nCount ? i : 0;
  }
  // A disabled target gives way to the next enabled position; if there is none, the target is
  // kept.
  if (!Enabled(p)) {
    for (UINT i = p + 1; i < m_nCount; ++i) {
      if (Enabled(i)) {
        p = i;
        break;
      }
    }
  }
  m_nPos = static_cast<int>(p);
  ::SetFocus(m_phWnd[p]);
  return TRUE;
}

// ---- input method ----------------------------------------------------------------------

int CDlgSb::GetKanaWnd(UINT id, CWnd** edit) {
  *edit = nullptr;
  // Id 0 means that no companion edit is wanted and is a success with a null window. Any other id
  // must belong to an enabled plain edit.
  if (id == 0) return TRUE;
  for (UINT i = 0; i < m_nCount; ++i) {
    if (m_pID[i] == id && m_pType[i] == 3 && Enabled(i)) {
      *edit = m_ppObj[i];
      return *edit != nullptr;
    }
  }
  return FALSE;
}

int CDlgSb::SetFep(UINT id, UINT kanaId, short reservedA, short reservedB, short kanaMode, short sheet) {
  CWnd* kana = nullptr;
  if (!GetKanaWnd(kanaId, &kana)) return FALSE;
  int firstEnabled = -1;
  UINT found = m_nCount;
  for (UINT i = 0; i < m_nCount; ++i) {
    // Runs before the id test, so that the wanted edit can itself be the first enabled position.
    if (firstEnabled < 0 && Enabled(i)) firstEnabled = static_cast<int>(i);
    if (m_pID[i] == id) {
      found = i;
      break;
    }
  }
  if (found == m_nCount) return FALSE;
  // Only an edit carries an input-method mode.
  if ((m_pType[found] != 3 && m_pType[found] != 103) || !m_ppObj[found]) return FALSE;
  // Set to 1 only on sheet 0 and only if this edit is the first enabled position, which is where
  // the focus starts.
  short onNow = (sheet == 0 && firstEnabled == static_cast<int>(found)) ? 1 : 0;
  return static_cast<CEditSub*>(m_ppObj[found])->SetFep(onNow, reservedA, reservedB, kanaMode, kana);
}

// The short form without a companion edit, with mode 1 and sheet 0.
void CDlgSb::SetKana(UINT id, short reservedA, short reservedB) { SetFep(id, 0, reservedA, reservedB, 1, 0); }

void CDlgSb::SetFepSheet(short sheet, UINT id, UINT kanaId, short reservedA, short reservedB, short kanaMode) {
  SetFep(id, kanaId, reservedA, reservedB, kanaMode, sheet);
}

void CDlgSb::SetKanaSheet(short sheet, UINT id, short reservedA, short reservedB) {
  SetFepSheet(sheet, id, 0, reservedA, reservedB, 1);
}

void CDlgSb::SendMessageToCloud(CString text, int a, int b) {
  // The bridge takes the two numbers before the text. Without a bridge the message is dropped
  // silently.
  if (ClCSBridgeMgr* m = ClCSBridgeMgr::Instance()) m->SendMessageToCloud(a, b, text, CString(""));
}
