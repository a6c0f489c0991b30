// The folder tree. What the shell gives on Windows (the logical drives, the
// documents folder, display names and small icons) comes here from the
// drive map and from small icons drawn on the spot; every icon an item
// adds to the image list is removed again when the item goes, so opening
// and closing folders never grows the list.
#include <wlib/dirtree.h>

#include <cstring>
#include <string>

#include <gdi/window.h>
#include <win/ctl.h>
#include <win/files.h>
#include <win/mbcs.h>
#include <win/paths.h>
#include <win/shell.h>

namespace {

const char kComputer[] = "マイ コンピューター";
const char kDocuments[] = "マイ ドキュメント";

enum class Icon { Computer, Documents, Drive, Folder, FolderOpen };

constexpr COLORREF kClear = RGB(0xFF, 0x00, 0xFF);  // the key colour of the drawn icons

// A 16 x 16 small icon in the classic shapes on the key colour; null when
// it cannot be made. Icons go into the list as masked bitmaps.
HBITMAP MakeIcon(Icon kind) {
  const int n = 16;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP color = CreateBitmap(n, n, 1, 32, nullptr);
  // Either of the two may have been made without the other, so each is released on its own.
  if (!dc || !color) {
    if (dc) DeleteDC(dc);
    if (color) DeleteObject(color);
    return nullptr;
  }
  // Right and bottom are exclusive, as in FillRect: 1 to 15 paints columns 1 to 14. Later calls
  // paint over earlier ones, so each shape is built from the back to the front.
  auto fill = [dc](int l, int t, int r, int b, COLORREF c) {
    RECT rc{l, t, r, b};
    HBRUSH br = CreateSolidBrush(c);
    FillRect(dc, &rc, br);
    DeleteObject(br);
  };
  HGDIOBJ old = SelectObject(dc, color);
  fill(0, 0, n, n, kClear);
  switch (kind) {
    case Icon::Computer:
      fill(1, 2, 15, 11, RGB(0x40, 0x40, 0x40));
      fill(2, 3, 14, 10, RGB(0x00, 0x80, 0x80));
      fill(4, 11, 12, 14, RGB(0xA0, 0xA0, 0xA0));
      break;
    case Icon::Drive:
      fill(1, 6, 15, 12, RGB(0x80, 0x80, 0x80));
      fill(2, 7, 14, 11, RGB(0xC0, 0xC0, 0xC0));
      fill(11, 8, 13, 10, RGB(0x00, 0xC0, 0x00));
      break;
    case Icon::Documents:
      fill(1, 4, 15, 14, RGB(0xE0, 0xB0, 0x30));
      fill(4, 2, 12, 12, RGB(0xFF, 0xFF, 0xFF));
      fill(5, 4, 11, 5, RGB(0x40, 0x40, 0x80));
      fill(5, 7, 11, 8, RGB(0x40, 0x40, 0x80));
      break;
    case Icon::Folder:
      fill(1, 3, 7, 5, RGB(0xD0, 0xA0, 0x20));
      fill(1, 5, 15, 14, RGB(0xF0, 0xC8, 0x40));
      break;
    case Icon::FolderOpen:
      fill(1, 3, 7, 5, RGB(0xD0, 0xA0, 0x20));
      fill(1, 5, 15, 14, RGB(0xD0, 0xA0, 0x20));
      fill(3, 8, 15, 14, RGB(0xFF, 0xE0, 0x80));
      break;
  }
  // The bitmap must be out of the device context before the context is deleted and before the
  // image list can take it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return color;
}

// Adds the icon to the list; -1 when there is none.
int AddIcon(CImageList& list, Icon kind) {
  HBITMAP icon = MakeIcon(kind);
  if (!icon) return -1;
  // The image list copies the pixels and turns those of the key colour transparent, so the bitmap
  // can be deleted at once.
  int i = ImageList_AddMasked(list.GetSafeHandle(), icon, kClear);
  DeleteObject(icon);
  return i;
}

bool IsFolder(const char* path) {
  DWORD a = GetFileAttributes(path);
  // The failure value has all bits set and would pass the directory test, so it is excluded first.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Removes one final single-byte backslash (never a double-byte trail byte).
void DropFinalBackslash(CString& s) {
  // The text is walked from its start, because a backslash byte at the end may be the second half
  // of a character, as in 表 (95 5C in Shift_JIS). After the loop last points to the start of the
  // final character, and p - last is its length.
  const char* p = s.GetString();
  const char* last = nullptr;
  while (*p) {
    last = p;
    p += wp::CharBytes(p) == 2 && p[1] ? 2 : 1;
  }
  if (last && *last == '\\' && p - last == 1) s = s.Left(s.GetLength() - 1);
}

// The display name the shell would give: a drive's label or a folder's name.
CString DisplayName(const CString& path) {
  CString p = path;
  // Two or three characters with a colon second mean a drive: "C:\" on a fixed disk becomes "ローカル
  // ディスク (C:)".
  if (p.GetLength() <= 3 && p.GetLength() >= 2 && p[1] == ':') {
    CString root = p.Left(2) + "\\";
    CString label = GetDriveType(root.GetString()) == DRIVE_REMOVABLE ? "リムーバブル ディスク" : "ローカル ディスク";
    return label + " (" + p.Left(2) + ")";
  }
  DropFinalBackslash(p);
  const char* s = p.GetString();
  const char* name = s;
  // The name start moves behind each real backslash, so "C:\A\B" ends with "B". The test of q[1]
  // keeps a lone lead byte at the end from carrying the walk over the terminator.
  for (const char* q = s; *q; q += wp::CharBytes(q) == 2 && q[1] ? 2 : 1)
    if (*q == '\\') name = q + 1;
  return CString(name);
}

bool IsDriveRoot(const CString& path) { return path.GetLength() <= 3 && path.GetLength() >= 2 && path[1] == ':'; }

}  // namespace

BEGIN_MESSAGE_MAP(ClDirTreeCtrl, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, OnItemExpanded)
  ON_WM_CREATE()
  ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

ClDirTreeCtrl::ClDirTreeCtrl() = default;

ClDirTreeCtrl::~ClDirTreeCtrl() = default;

int ClDirTreeCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CTreeCtrl::OnCreate(cs) == -1) return -1;
  Initialize(true);
  return 0;
}

// Rebuilds the tree from nothing. The control lets go of the image list before the list is
// deleted, and both root handles are cleared because RemoveImage and GetFullPath compare against
// them.
void ClDirTreeCtrl::Initialize(bool clear) {
  if (clear) DeleteAllItems();
  SetImageList(static_cast<CImageList*>(nullptr), TVSIL_NORMAL);
  m_hDocuments = nullptr;
  m_hComputer = nullptr;

  m_strDocuments = wp::DocumentsFolderWin().c_str();
  DropFinalBackslash(m_strDocuments);
  // An empty m_strDocuments stands for no documents folder; no root item is then made for it, and
  // SetPath does not compare with it.
  if (!m_strDocuments.IsEmpty() && !IsFolder(m_strDocuments.GetString())) m_strDocuments.Empty();

  m_ImageList.DeleteImageList();
  int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
  if (cx <= 0) cx = 16;
  if (cy <= 0) cy = 16;
  m_ImageList.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 50, 50);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  m_ImageList.SetBkColor(window);
  {
    CBitmap blank;
    CClientDC dc(this);
    // The blank picture goes in first, so that index 0 is neutral. Items whose icon could not be
    // made fall back to 0, and DeleteChildren does not remove it.
    if (blank.CreateCompatibleBitmap(&dc, 32, 32)) {
      CDC mem;
      mem.CreateCompatibleDC(&dc);
      CBitmap* old = mem.SelectObject(&blank);
      mem.FillSolidRect(0, 0, 32, 32, window);
      mem.SelectObject(old);
      m_ImageList.Add(&blank, RGB(0, 0, 0));
    }
  }
  int computer = AddIcon(m_ImageList, Icon::Computer);
  if (computer < 0) computer = 0;
  SetImageList(&m_ImageList, TVSIL_NORMAL);
  m_hComputer = InsertItem(kComputer, computer, computer, TVI_ROOT, TVI_LAST);
  // An empty child makes the control show an expand button before the drives have been read.
  // Folders get the same kind of placeholder from AddFolder.
  InsertItem("", m_hComputer);
  if (!m_strDocuments.IsEmpty()) {
    int docs = AddIcon(m_ImageList, Icon::Documents);
    m_hDocuments = AddFolder(m_strDocuments, TVI_ROOT, true, docs, docs);
  }
}

// An image of -1 asks for an icon of the item's own. Folders do not share icons, which is what
// lets DeleteChildren remove an item's images without touching another item's.
HTREEITEM ClDirTreeCtrl::AddFolder(const CString& path, HTREEITEM parent, bool placeholder, int image, int selImage) {
  const bool drive = IsDriveRoot(path);
  if (image == -1) image = AddIcon(m_ImageList, drive ? Icon::Drive : Icon::Folder);
  if (selImage == -1) selImage = AddIcon(m_ImageList, drive ? Icon::Drive : Icon::FolderOpen);
  if (image < 0) image = 0;
  if (selImage < 0) selImage = 0;
  SetImageList(&m_ImageList, TVSIL_NORMAL);
  // Only the root item is labelled as the documents folder; the same folder met below a drive
  // shows its real name.
  CString label = (path == m_strDocuments && parent == TVI_ROOT) ? CString(kDocuments) : DisplayName(path);
  HTREEITEM item = InsertItem(label, image, selImage, parent, TVI_LAST);
  if (item && placeholder) InsertItem("", item);
  return item;
}

// Removing an image moves all later ones down by one, so each item beyond it has to follow: after
// the removal of 5, index 7 becomes 6 and 4 stays. The walk covers the siblings of the given item
// and everything below them.
void ClDirTreeCtrl::LowerImages(HTREEITEM first, int removed) {
  for (HTREEITEM it = first; it; it = GetNextSiblingItem(it)) {
    int image = 0, sel = 0;
    GetItemImage(it, image, sel);
    if (image > removed || sel > removed) SetItemImage(it, image > removed ? image - 1 : image, sel > removed ? sel - 1 : sel);
    LowerImages(GetChildItem(it), removed);
  }
}

void ClDirTreeCtrl::RemoveImage(int index) {
  m_ImageList.Remove(index);
  // Only the items below the two roots are corrected. The roots got their icons in Initialize,
  // before any folder, so their indexes lie below those removed here.
  if (m_hComputer) LowerImages(GetChildItem(m_hComputer), index);
  if (m_hDocuments) LowerImages(GetChildItem(m_hDocuments), index);
}

void ClDirTreeCtrl::DeleteChildren(HTREEITEM item, bool placeholder) {
  while (HTREEITEM child = GetChildItem(item)) {
    // Grandchildren go first, since each item's images must be released while the item can still
    // be asked for them.
    DeleteChildren(child, false);
    int image = 0, sel = 0;
    GetItemImage(child, image, sel);
    // Equal indexes mean a single image, which must be removed only once. The child is still in
    // the tree, so RemoveImage corrects its other index too: with image 8 and sel 7, removing 7
    // turns image into 7.
    if (sel != 0 && sel != image) {
      RemoveImage(sel);
      GetItemImage(child, image, sel);  // the removal may have lowered it
    }
    if (image != 0) RemoveImage(image);
    DeleteItem(child);
    SetImageList(&m_ImageList, TVSIL_NORMAL);
  }
  // The new placeholder keeps the expand button, so the folder can be opened and read again.
  if (placeholder) InsertItem("", item);
}

const char* ClDirTreeCtrl::DriveString(int n) const {
  const char* p = m_szDrives;
  const char* end = m_szDrives + sizeof m_szDrives;
  for (int i = 0; p < end && *p; ++i) {
    if (i == n) return p;
    p += std::strlen(p) + 1;
  }
  return nullptr;
}

void ClDirTreeCtrl::Expanded(HTREEITEM item) {
  if (item == m_hComputer) {
    // The drive table and the child items are rebuilt together and in the same order. GetFullPath
    // and FindPart find a drive's root by the position of its item, so these children must not be
    // sorted.
    DeleteChildren(item, false);
    // The logical drives are the mapped letters, in letter order.
    std::memset(m_szDrives, 0, sizeof m_szDrives);
    size_t at = 0;
    for (char d = 'A'; d <= 'Z'; ++d) {
      if (wp::DriveFolder(d).empty()) continue;
      char root[4] = {d, ':', '\\', 0};
      // Stops while at least one zero byte is left behind the last root, as DriveString needs the
      // empty string there.
      if (at + sizeof root >= sizeof m_szDrives) break;
      std::memcpy(m_szDrives + at, root, sizeof root);
      at += sizeof root;
    }
    for (int i = 0; const char* d = DriveString(i); ++i) AddFolder(d, item, true, -1, -1);
    return;
  }
  // The horizontal position is kept because the EnsureVisible calls below may scroll sideways; it
  // is put back at the end.
  const int hpos = ::GetScrollPos(m_hWnd, SB_HORZ);
  CString base = GetFullPath(item);
  DeleteChildren(item, false);
  int added = 0;
  WIN32_FIND_DATA fd{};
  // GetFullPath returns the folder with its final backslash, so the pattern can be appended
  // directly.
  HANDLE h = FindFirstFile((base + "*.*").GetString(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      if (!std::strcmp(fd.cFileName, ".") || !std::strcmp(fd.cFileName, "..")) continue;
      // Folders with the system attribute are left out of the tree.
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) continue;
      if (AddFolder(base + fd.cFileName, item, true, -1, -1)) ++added;
    } while (FindNextFile(h, &fd));
    FindClose(h);
  }
  SortChildren(item);
  if (added) {
    // Showing the last child first and then the folder brings as many children into view as fit,
    // while the folder itself remains visible.
    HTREEITEM last = nullptr;
    for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) last = c;
    if (last) EnsureVisible(last);
    EnsureVisible(item);
    SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, hpos), 0);
  }
}

void ClDirTreeCtrl::OnItemExpanded(NMHDR* nm, LRESULT* result) {
  auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
  HTREEITEM item = tv->itemNew.hItem;
  *result = 0;
  if (!item) return;
  // The notification comes after the change, so the state tells which way it went. Opening reads
  // the folder afresh; closing drops all its items and their icons and leaves a placeholder.
  if (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED)
    Expanded(item);
  else
    DeleteChildren(item, true);
}

void ClDirTreeCtrl::OnSelChanged(NMHDR* nm, LRESULT* result) {
  auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
  // Posted, not sent, so that the parent acts after the tree has finished changing its selection.
  if (CWnd* p = GetParent()) p->PostMessage(kMsgSelChanged, reinterpret_cast<WPARAM>(tv->itemNew.hItem), 0);
  *result = 0;
}

void ClDirTreeCtrl::OnKeyDown(UINT ch, UINT rep, UINT flags) {
  if (CWnd* p = GetParent()) p->PostMessage(kMsgKeyDown, ch, MAKELPARAM(rep, flags));
  CTreeCtrl::OnKeyDown(ch, rep, flags);
}

// Climbs from the item to its root and puts each name in front. For B in A on drive C the tail
// grows from "B\" to "A\B\" and then "C:\A\B\". The computer item and placeholders give an empty
// string.
CString ClDirTreeCtrl::GetFullPath(HTREEITEM item) {
  CString tail;
  for (HTREEITEM it = item; it; it = GetParentItem(it)) {
    if (it == m_hComputer) return tail;
    HTREEITEM parent = GetParentItem(it);
    if (parent && parent == m_hComputer) {
      int n = 0;
      // A drive's label is no path, so its place among its siblings picks the root from the drive
      // table.
      for (HTREEITEM c = GetChildItem(m_hComputer); c; c = GetNextSiblingItem(c), ++n)
        if (c == it) {
          const char* d = DriveString(n);
          return d ? CString(d) + tail : tail;
        }
      return tail;
    }
    if (it == m_hDocuments) return m_strDocuments + "\\" + tail;
    CString text = GetItemText(it);
    if (it == item && text.IsEmpty()) return CString();  // a placeholder
    if (!text.IsEmpty()) tail = text + "\\" + tail;
  }
  return tail;
}

// Names are compared in upper case. For drives the part is "C:", since SetPath splits at
// backslashes, so one is added before comparing with the root "C:\".
HTREEITEM ClDirTreeCtrl::FindPart(HTREEITEM parent, const CString& part) {
  CString want = part;
  want.MakeUpper();
  int n = 0;
  for (HTREEITEM c = GetChildItem(parent); c; c = GetNextSiblingItem(c), ++n) {
    CString have;
    if (parent == m_hComputer) {
      const char* d = DriveString(n);
      if (!d) break;
      have = d;
      CString w = want + "\\";
      have.MakeUpper();
      if (have == w) return c;
      continue;
    }
    have = GetItemText(c);
    have.MakeUpper();
    if (have == want) return c;
  }
  return nullptr;
}

// Expanding by message need not notify: a folder still holding only its
// placeholder is read here.
void ClDirTreeCtrl::Open(HTREEITEM item) {
  Expand(item, TVE_EXPAND);
  HTREEITEM child = GetChildItem(item);
  // An only child without text is the placeholder. Expanded is then called directly, so that
  // SetPath can rely on the children being there when Open returns.
  if (child && !GetNextSiblingItem(child) && GetItemText(child).IsEmpty()) Expanded(item);
}

// Opens the tree one path part at a time and selects the last folder. When a part is not found the
// result is FALSE; the folders opened so far stay open and the selection is not set.
BOOL ClDirTreeCtrl::SetPath(CString path) {
  HTREEITEM at = m_hComputer;
  CString rest = path;
  const int dl = m_strDocuments.GetLength();
  // Such a path is walked from the documents item, with only the rest behind that folder still to
  // be found; other paths start at the computer item.
  if (dl && path.GetLength() >= dl && std::memcmp(path.GetString(), m_strDocuments.GetString(), static_cast<size_t>(dl)) == 0) {
    at = m_hDocuments;
    rest = path.Mid(dl);
  }
  if (!at) return FALSE;
  Open(at);
  const char* p = rest.GetString();
  while (*p) {
    const char* start = p;
    while (*p && *p != '\\') p += wp::CharBytes(p) == 2 && p[1] ? 2 : 1;
    CString part(start, static_cast<int>(p - start));
    if (*p) ++p;
    // A leading, doubled or final backslash yields an empty part, which is skipped: "\A\" walks
    // only to A.
    if (part.IsEmpty()) continue;
    HTREEITEM next = FindPart(at, part);
    if (!next) return FALSE;
    // Each folder is opened before the next round, because FindPart sees only children already
    // read.
    Open(next);
    at = next;
  }
  SelectItem(at);
  return TRUE;
}
