// Documents and document templates: CDocument with its views, the multiple-
// document template that makes a document, its MDI child frame and view, and
// the application's template list.
#include <algorithm>

#include "win/afxview.h"
#include "win/wndres.h"

// ---- CDocument ------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
CDocument::CDocument() = default;
// Views can outlive the document, so their back pointers are cleared here rather than the views
// deleted. The template, if one still holds the document, then drops it from its list.
CDocument::~CDocument() {
  for (CView* v : m_viewList) v->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}
void CDocument::SetTitle(LPCTSTR title) {
  m_strTitle = title ? title : "";
  // Frames that show the document's title follow it.
  for (CView* v : m_viewList) {
    CFrameWnd* f = v->GetParentFrame();
    if (f && (f->GetStyle() & FWS_ADDTOTITLE)) f->SetWindowText(m_strTitle);
  }
}
void CDocument::SetPathName(LPCTSTR path, BOOL) {
  m_strPathName = path ? path : "";
  // ReverseFind gives -1 when a separator is absent, so a bare name is kept whole by Mid(0). For
  // "C:\a\b.txt" the last separator is at 4 and the title becomes "b.txt".
  int slash = std::max(m_strPathName.ReverseFind('\\'), m_strPathName.ReverseFind('/'));
  SetTitle(m_strPathName.Mid(slash + 1));
}
// A view belongs to at most one document. Null and already listed views are ignored, and a view
// that moves is taken off its old document first, which can close that document if it was its last
// view.
void CDocument::AddView(CView* view) {
  if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
  if (view->m_pDocument && view->m_pDocument != this) view->m_pDocument->RemoveView(view);
  m_viewList.push_back(view);
  view->m_pDocument = this;
  OnChangedViewList();
}
// When this takes away the last view of an auto-delete document, OnChangedViewList ends in "delete
// this", so no member may be touched after that call.
void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  view->m_pDocument = nullptr;
  OnChangedViewList();
}
// The last view gone closes an auto-delete document.
void CDocument::OnChangedViewList() {
  // m_closing keeps the document from being closed a second time while OnCloseDocument is
  // destroying the frames and the list runs empty.
  if (m_viewList.empty() && m_bAutoDelete && !m_closing) OnCloseDocument();
}
// A POSITION here is an index plus one, not a pointer, so that null can mean the end of the list.
POSITION CDocument::GetFirstViewPosition() const {
  return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(1));
}
// Returns the view at pos and moves pos on. With two views, pos goes 1, 2, null; a null or
// out-of-range pos yields null. As positions are indices, removing a view during a walk shifts the
// ones behind it.
CView* CDocument::GetNextView(POSITION& pos) const {
  auto i = static_cast<size_t>(reinterpret_cast<intptr_t>(pos));
  if (!i || i > m_viewList.size()) {
    pos = nullptr;
    return nullptr;
  }
  CView* v = m_viewList[i - 1];
  pos = i < m_viewList.size() ? reinterpret_cast<POSITION>(static_cast<intptr_t>(i + 1)) : nullptr;
  return v;
}
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  // The walk runs over a copy, because an OnUpdate handler may add or remove views and so
  // invalidate iterators into m_viewList.
  std::vector<CView*> views = m_viewList;
  for (CView* v : views)
    if (v != sender) v->OnUpdate(sender, hint, hintObject);
}
BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}
BOOL CDocument::OnOpenDocument(LPCTSTR) {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}
// Destroys the frames, empties the document, then deletes it if it is auto-delete. Callers must
// treat the pointer as gone afterwards unless they know m_bAutoDelete is off.
void CDocument::OnCloseDocument() {
  if (m_closing) return;
  m_closing = true;
  // Close every frame that shows this document; their views leave the list.
  std::vector<CFrameWnd*> frames;
  // The frames are gathered before any is destroyed, because destroying one changes m_viewList. A
  // frame that holds several views of the document, as with a splitter, is listed once.
  for (CView* v : m_viewList) {
    CFrameWnd* f = v->GetParentFrame();
    if (f && std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
  }
  for (CFrameWnd* f : frames)
    if (::IsWindow(f->m_hWnd)) f->DestroyWindow();
  DeleteContents();
  bool del = m_bAutoDelete;
  // Reset so that a document that is not auto-delete can be used and closed again.
  m_closing = false;
  if (del) delete this;
}
// Commands try the document's own handlers first and go on to its template only when nothing there
// took them.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, info)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, info);
}

// ---- templates --------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
CDocTemplate::CDocTemplate(UINT id, CRuntimeClass* doc, CRuntimeClass* frame, CRuntimeClass* view)
    : m_nIDResource(id), m_pDocClass(doc), m_pFrameClass(frame), m_pViewClass(view), m_hModule(AfxGetResourceHandle()) {
  LoadTemplate();
}
CDocTemplate::~CDocTemplate() = default;
void CDocTemplate::LoadTemplate() {
  // Strings already loaded are kept, so the second call, from AddDocTemplate, does work only if
  // the constructor's call found nothing.
  if (!m_nIDResource || !m_strDocStrings.IsEmpty()) return;
  char buf[1024];
  int n = ::LoadString(m_hModule, m_nIDResource, buf, sizeof buf);
  if (n > 0)
    m_strDocStrings = CString(buf, n);
  else
    m_strDocStrings.LoadString(m_nIDResource);  // the resource chain
}
// Picks one field out of the newline-separated template string; the end of the string closes the
// last field. For "A\nB\nC" and index 1, the newline at 1 sets start to 2 and the one at 3 yields
// Mid(2, 1), "B". An empty field still returns TRUE; only an index past the last field returns
// FALSE.
BOOL CDocTemplate::GetDocString(CString& out, DocStringIndex index) const {
  out.Empty();
  int field = 0, start = 0;
  const int len = m_strDocStrings.GetLength();
  for (int i = 0; i <= len; ++i) {
    if (i == len || m_strDocStrings[i] == '\n') {
      if (field == static_cast<int>(index)) {
        out = m_strDocStrings.Mid(start, i - start);
        return TRUE;
      }
      ++field;
      start = i + 1;
    }
  }
  return FALSE;
}
// The runtime class may make any CObject, so the result is checked; an object that is not a
// CDocument is deleted and null returned. A good document is registered with the template before
// the caller sees it.
CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  CObject* o = m_pDocClass->CreateObject();
  auto* doc = dynamic_cast<CDocument*>(o);
  if (!doc) {
    delete o;
    return nullptr;
  }
  AddDocument(doc);
  return doc;
}
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
  if (!m_pFrameClass) return nullptr;
  // The context travels through LoadFrame to the code that creates the view, telling it which view
  // class to make and which document to attach it to.
  CCreateContext ctx;
  ctx.m_pCurrentFrame = other;
  ctx.m_pCurrentDoc = doc;
  ctx.m_pNewViewClass = m_pViewClass;
  ctx.m_pNewDocTemplate = this;
  CObject* o = m_pFrameClass->CreateObject();
  auto* frame = dynamic_cast<CFrameWnd*>(o);
  if (!frame) {
    delete o;
    return nullptr;
  }
  // The frame's menu, accelerators and strings are in the template's module.
  AFX_MANAGE_RESOURCES use(m_hModule);
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &ctx)) {
    // A frame that failed in creation has deleted itself (PostNcDestroy).
    return nullptr;
  }
  return frame;
}
void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL visible) {
  if (!frame) return;
  CWnd* view = frame->GetActiveView();
  // A frame without an active view gets the document's first view that lies inside it. A document
  // may have views in other frames, hence the parent check.
  if (!view && doc) {
    POSITION pos = doc->GetFirstViewPosition();
    while (pos) {
      CView* v = doc->GetNextView(pos);
      if (v->GetParentFrame() == frame) {
        frame->SetActiveView(v);
        break;
      }
    }
  }
  // The views get their first update after the active view is set and before the frame is shown
  // active.
  frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  if (doc && (frame->GetStyle() & FWS_ADDTOTITLE) && !doc->GetTitle().IsEmpty()) frame->SetWindowText(doc->GetTitle());
  if (visible) frame->ActivateFrame();
}
void CDocTemplate::AddDocument(CDocument* doc) { doc->m_pDocTemplate = this; }
void CDocTemplate::RemoveDocument(CDocument* doc) {
  if (doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}
void CDocTemplate::CloseAllDocuments(BOOL) {
  for (POSITION pos = GetFirstDocPosition(); pos;) {
    CDocument* d = GetNextDoc(pos);
    d->OnCloseDocument();
    pos = GetFirstDocPosition();
  }
}

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
CMultiDocTemplate::CMultiDocTemplate(UINT id, CRuntimeClass* doc, CRuntimeClass* frame, CRuntimeClass* view)
    : CDocTemplate(id, doc, frame, view) {}
CMultiDocTemplate::~CMultiDocTemplate() {
  // RemoveDocument erases from m_docList, so the loop needs a copy. Each document is detached
  // before it is closed, so that its destructor does not call back into this template. One that is
  // not auto-delete is only detached.
  std::vector<CDocument*> docs = m_docList;
  for (CDocument* d : docs) {
    RemoveDocument(d);
    if (d->m_bAutoDelete) d->OnCloseDocument();
  }
}
void CMultiDocTemplate::AddDocument(CDocument* doc) {
  CDocTemplate::AddDocument(doc);
  m_docList.push_back(doc);
}
void CMultiDocTemplate::RemoveDocument(CDocument* doc) {
  CDocTemplate::RemoveDocument(doc);
  m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), doc), m_docList.end());
}
POSITION CMultiDocTemplate::GetFirstDocPosition() const {
  return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(1));
}
// Same one-based positions as CDocument::GetNextView.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& pos) const {
  auto i = static_cast<size_t>(reinterpret_cast<intptr_t>(pos));
  if (!i || i > m_docList.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = i < m_docList.size() ? reinterpret_cast<POSITION>(static_cast<intptr_t>(i + 1)) : nullptr;
  return m_docList[i - 1];
}
// Builds the title from the template's new-file name and a counter that only goes up: with the
// count at 0 and no name in the template, the title is "Untitled1".
void CMultiDocTemplate::SetDefaultTitle(CDocument* doc) {
  CString name;
  if (!GetDocString(name, fileNewName) || name.IsEmpty()) name = "Untitled";
  CString t;
  t.Format("%s%u", name.GetString(), ++m_nUntitledCount);
  doc->SetTitle(t);
}
// A null path makes a new document, any other path opens one. The frame and its views exist before
// the document is filled, and the views' initial update comes last, so it sees the loaded data and
// the title.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL visible) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  BOOL autoDelete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = FALSE;  // the frame's failure must not take the document with it
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = autoDelete;
  // With auto-delete held off, the document survived the failed frame and must be deleted here.
  if (!frame) {
    RemoveDocument(doc);
    delete doc;
    return nullptr;
  }
  BOOL ok = path ? doc->OnOpenDocument(path) : doc->OnNewDocument();
  if (!ok) {
    frame->DestroyWindow();  // takes the auto-delete document with its views
    if (!autoDelete) {
      RemoveDocument(doc);
      delete doc;
    }
    return nullptr;
  }
  if (path)
    doc->SetPathName(path);
  else
    SetDefaultTitle(doc);
  InitialUpdateFrame(frame, doc, visible);
  return doc;
}

// ---- the application's templates ------------------------------------------------------------------
CDocManager::~CDocManager() {
  // The manager owns the templates, so a template handed to AddDocTemplate must be on the heap and
  // must not be deleted by the caller.
  for (CDocTemplate* t : m_templates) delete t;
}
void CWinApp::AddDocTemplate(CDocTemplate* tmpl) {
  if (!tmpl) return;
  if (!m_pDocManager) m_pDocManager = new CDocManager;
  tmpl->LoadTemplate();
  m_pDocManager->m_templates.push_back(tmpl);
}
POSITION CWinApp::GetFirstDocTemplatePosition() const {
  return (m_pDocManager && !m_pDocManager->m_templates.empty()) ? reinterpret_cast<POSITION>(static_cast<intptr_t>(1)) : nullptr;
}
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  auto i = static_cast<size_t>(reinterpret_cast<intptr_t>(pos));
  if (!m_pDocManager || !i || i > m_pDocManager->m_templates.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = i < m_pDocManager->m_templates.size() ? reinterpret_cast<POSITION>(static_cast<intptr_t>(i + 1)) : nullptr;
  return m_pDocManager->m_templates[i - 1];
}
// The first registered template opens every path, whatever its extension. With no template
// registered the result is null.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR path) {
  POSITION pos = GetFirstDocTemplatePosition();
  CDocTemplate* t = pos ? GetNextDocTemplate(pos) : nullptr;
  return t ? t->OpenDocumentFile(path) : nullptr;
}
