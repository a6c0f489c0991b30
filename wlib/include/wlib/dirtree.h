// ClDirTreeCtrl: a tree of folders only, under "マイ コンピューター" (the
// logical drives) and "マイ ドキュメント" (the documents folder). Folders
// are read when opened and dropped when closed; an unread folder carries an
// empty placeholder child so that it shows its expand button. Selection
// changes (3524) and keys (3525) are posted to the parent.
#pragma once

#include <wlib/ctlbases.h>

#include <gdi/afxgdi.h>
#include <win/cstring.h>

class ClDirTreeCtrl : public CTreeCtrl {
 public:
  enum : UINT { kMsgSelChanged = 3524, kMsgKeyDown = 3525 };

  ClDirTreeCtrl();
  ~ClDirTreeCtrl() override;

  void Initialize(bool clear);
  // Opens the tree along the path and selects its last folder; FALSE when
  // a part is not found (what was opened stays open).
  BOOL SetPath(CString path);
  // With a final backslash; empty for My Computer and placeholders.
  CString GetFullPath(HTREEITEM item);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnItemExpanded(NMHDR* nm, LRESULT* result);
  afx_msg void OnSelChanged(NMHDR* nm, LRESULT* result);

 private:
  HTREEITEM AddFolder(const CString& path, HTREEITEM parent, bool placeholder, int image, int selImage);
  void DeleteChildren(HTREEITEM item, bool placeholder);
  void RemoveImage(int index);
  void LowerImages(HTREEITEM first, int removed);
  void Expanded(HTREEITEM item);
  void Open(HTREEITEM item);
  HTREEITEM FindPart(HTREEITEM parent, const CString& part);
  const char* DriveString(int n) const;

  HTREEITEM m_hDocuments = nullptr;
  CString m_strDocuments;
  HTREEITEM m_hComputer = nullptr;
  char m_szDrives[500] = {};
  CImageList m_ImageList;
};
