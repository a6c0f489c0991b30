// Binding one page of the owner's data into the report form: parts, the
// objects in order up to the first empty name, the four objects the
// format block governs (Title, Page, CompanyName, Date), cells of type-9
// objects and fill patterns. A fault of the engine stops the page with
// -10450 and its description as the detail.
#include <cstdio>
#include <cstring>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "FormEng.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "print/FormPage.h"
#include "print/PrnMgr.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"

namespace {

using wpcom::Invoke;
using wpcom::VarBool;
using wpcom::VarBstr;
using wpcom::VarI4;

// The collection's item of that name, as a new reference.
IDispatch* Item(IDispatch* coll, const char* name) {
  // The call goes out as method and property read at once, since a collection may offer its item
  // as either. A result that is no object, or a null one, is cleared and raised as a _com_error,
  // so callers get a usable pointer or an exception.
  VARIANT r;
  VariantInit(&r);
  Invoke(coll, formeng::kItem, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &r, {VarBstr(name)});
  if (r.vt != VT_DISPATCH || !r.pdispVal) {
    VariantClear(&r);
    _com_issue_error(DISP_E_TYPEMISMATCH);
  }
  return r.pdispVal;
}

// Same contract as Item, for a property that holds an object: the caller owns the returned
// reference and must release it.
IDispatch* Property(IDispatch* obj, DISPID id) {
  VARIANT r;
  VariantInit(&r);
  Invoke(obj, id, DISPATCH_PROPERTYGET, &r, {});
  if (r.vt != VT_DISPATCH || !r.pdispVal) {
    VariantClear(&r);
    _com_issue_error(DISP_E_TYPEMISMATCH);
  }
  return r.pdispVal;
}

LONG PrnFormLong(IDispatch* obj, DISPID id) {
  VARIANT r;
  VariantInit(&r);
  Invoke(obj, id, DISPATCH_PROPERTYGET, &r, {});
  long v = 0;
  wpcom::VariantToLong(r, &v);
  VariantClear(&r);
  return static_cast<LONG>(v);
}

// Releases its pointer when the scope ends, also when a later Invoke throws. Copying adds no
// reference, so a copied Ref would release the same object twice.
struct Ref {
  IDispatch* p;
  ~Ref() {
    if (p) p->Release();
  }
};

void Put(IDispatch* obj, DISPID id, VARIANT v) { Invoke(obj, id, DISPATCH_PROPERTYPUT, nullptr, {v}); }

}  // namespace

namespace prn {

// Both out pointers are cleared first and filled as soon as their object exists, so when a later
// step throws the caller still holds what was opened and can release it.
void ApplyFormPage(IDispatch* engine, const char* path, const StSHOSHIKIINFO& settings, long pageNumber,
                   int pdfOutput, const StFORMINFO& page, IDispatch** formOut, IDispatch** objectsOut) {
  *formOut = *objectsOut = nullptr;
  if (!pdfOutput) Invoke(engine, formeng::kResetDocument, DISPATCH_METHOD, nullptr, {});
  VARIANT opened;
  VariantInit(&opened);
  Invoke(engine, formeng::kOpenForm, DISPATCH_METHOD, &opened, {VarBstr(path)});
  if (opened.vt != VT_DISPATCH || !opened.pdispVal) {
    VariantClear(&opened);
    _com_issue_error(DISP_E_TYPEMISMATCH);
  }
  IDispatch* form = *formOut = opened.pdispVal;
  Put(engine, formeng::kActivateForm, VarI4(1));
  if (page.pFlag) {
    Ref parts{Property(form, formeng::kFormParts)};
    for (int32_t i = 0; i < page.nFlagCount; ++i) {
      Ref part{Item(parts.p, page.pFlag[i].strName)};
      Put(part.p, formeng::kPartEnabled, VarBool(static_cast<int16_t>(page.pFlag[i].nFlag) != 0));
    }
  }
  IDispatch* objects = *objectsOut = Property(form, formeng::kFormObjects);
  for (int32_t i = 0; page.pObj && i < page.nObjCount; ++i) {
    const StOBJINFO& o = page.pObj[i];
    if (o.strName.IsEmpty()) break;
    Ref obj{Item(objects, o.strName)};
    CString value = o.strValue;
    if (o.strProperty == "Visible") {
      // Values 0 and 1 only hide or show the object and leave its text alone. Value 2 shows it and
      // goes on to bind the text below.
      if (o.nPropValue == 0 || o.nPropValue == 1) {
        Put(obj.p, formeng::kObjectVisible, VarBool(o.nPropValue == 1));
        continue;
      }
      if (o.nPropValue == 2) Put(obj.p, formeng::kObjectVisible, VarBool(true));
    }
    if (o.strName == "Title") {
      value = settings.szTitle;
    } else if (o.strName == "Page") {
      CString n;
      CConv().CommaStr(n, static_cast<LONG>(pageNumber));
      value = n + "頁";
      // A hidden page number still gets its text further down, unlike a Date in mode 0, which is
      // left at once.
      if (!settings.bPageNo) Put(obj.p, formeng::kObjectVisible, VarBool(false));
    } else if (o.strName == "CompanyName") {
      if (!settings.bCompanyName) Put(obj.p, formeng::kObjectVisible, VarBool(false));
    } else if (o.strName == "Date") {
      if (settings.nDateMode == 0) {
        Put(obj.p, formeng::kObjectVisible, VarBool(false));
        continue;
      }
      CConvYmd ymd;
      LONG today = 0;
      ymd.GetNowDate(&today);
      CString date;
      // The owner's value is not printed here but picks the calendar: atol gives 0 for "0" and
      // also for text without a leading number, which selects ConvWareki; another number selects
      // ConvSeireki.
      if (std::atol(o.strValue) == 0) ymd.ConvWareki(date, today, 8);
      else ymd.ConvSeireki(date, today, 3);
      if (settings.nDateMode == 2) {
        CString time;
        CConvTime().GetHHMMTime(time);
        date += " " + time;
      }
      value = date;
    }
    // The type decides how the value goes in: cells need their two indexes with the text, and
    // boxes and lines get none.
    const LONG type = PrnFormLong(obj.p, formeng::kObjectType);
    if (type == formeng::kCells)
      Invoke(obj.p, formeng::kIndexedText, DISPATCH_PROPERTYPUT, nullptr,
             {VarI4(o.nIndex1), VarI4(o.nIndex2), VarBstr(value)});
    else if (type != formeng::kBox && type != formeng::kLine)  // a shape takes its fill, no text
      Put(obj.p, formeng::kObjectText, VarBstr(value));
    if (o.strProperty == "FillPattern" && o.nPropValue >= 0 && o.nPropValue <= 13)
      Put(obj.p, formeng::kObjectFillPattern, VarI4(o.nPropValue));
    if (pdfOutput) {
      // The dot textures print as tints in a PDF: one step, never two.
      const LONG fill = PrnFormLong(obj.p, formeng::kObjectFillPattern);
      // The pattern is read back after the assignment above, so one the owner has just set is
      // shifted too: 8 becomes 10 and 11 becomes 13, while 7 or 12 stays.
      if (fill >= 8 && fill <= 11) Put(obj.p, formeng::kObjectFillPattern, VarI4(fill + 2));
    }
  }
}

void OutputFormPage(IDispatch* engine, IDispatch* form, const StSHOSHIKIINFO& b) {
  if (!engine || !form) _com_issue_error(E_POINTER);
  // The block's margins go out times ten, so 50 in the block reaches the form as 500.
  Put(form, formeng::kLeftMargin, VarI4(b.lLeftMargin * 10));
  Put(form, formeng::kTopMargin, VarI4(b.lTopMargin * 10));
  Ref out{Property(engine, formeng::kOutputSettings)};
  // nScale counts only in scale mode 1; otherwise the page goes out at 100.
  Put(out.p, formeng::kZoom, wpcom::VarI2(static_cast<SHORT>(b.nScaleMode == 1 ? b.nScale : 100)));
  Invoke(out.p, formeng::kOutputForm, DISPATCH_METHOD, nullptr, {wpcom::VarDispatch(form)});
  Put(out.p, formeng::kOutputOrientation, VarI4(PrnFormLong(form, formeng::kOrientation) == 2 ? 2 : 1));
  Invoke(form, formeng::kEndPage, DISPATCH_METHOD, nullptr, {});
}

}  // namespace prn

// The method returns nothing: a failure is left in m_lErrCode, with a detail text on the path and
// engine-call failures. Success does not reset the code, so whoever reads it has to clear it, as
// SaveImage does.
void ClPrnMgr::SetFormData(StFORMINFO* page) {
  if (!page) return;
  CString path;
  ClFileMgr::Instance()->GetExePath(path);
  ClFileMgr::AddBackSlash(path);
  path += "pform\\" + m_stChohyo.strForm + ".crf";
  // 260 is the Windows MAX_PATH, which counts the closing NUL, so the longest path let through has
  // 259 characters.
  if (path.GetLength() >= 260) {
    ClMsgMgr::Instance()->SetDtlMsg("対象となるフォームファイルのパスがファイル名として長すぎます。");
    m_lErrCode = -10015;
    return;
  }
  if (!m_pEngine && CreateEngine() != 0) {
    m_lErrCode = -10000;
    return;
  }
  // The previous page's references must go before the call below, because ApplyFormPage overwrites
  // both pointers with null and the old objects could no longer be released.
  if (m_pObjects) m_pObjects->Release();
  m_pObjects = nullptr;
  if (m_pForm) m_pForm->Release();
  m_pForm = nullptr;
  try {
    // The printed number is offset by the first page number: current page 3 with nFirstPage 5
    // gives 3 + 5 - 1 = 7.
    prn::ApplyFormPage(m_pEngine, path, m_stShoshiki, static_cast<long>(m_lCurPage + m_stShoshiki.nFirstPage - 1),
                       m_nPdfOutput, *page, &m_pForm, &m_pObjects);
    const LONG orient = PrnFormLong(m_pForm, formeng::kOrientation);
    const LONG length = PrnFormLong(m_pForm, formeng::kPaperLength), width = PrnFormLong(m_pForm, formeng::kPaperWidth);
    // Orientation 2 swaps the sides: a width of 2100 and a length of 2970 give a frame 2970 wide
    // and 2100 high. Another value than 1 or 2 keeps the previous frame.
    if (orient == 1) m_rcFrame = RECT{0, 0, width, length};
    else if (orient == 2) m_rcFrame = RECT{0, 0, length, width};
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    m_lErrCode = -10450;
  }
}

void ClPrnMgr::SetImageData(StIMGLIST* list, int reportErrors) {
  // The pictures go onto the form that SetFormData opened, so without one there is nothing to do
  // and no error is set.
  if (!list || !list->pImg || !m_pForm) return;
  for (int32_t i = 0; i < list->nCount; ++i) {
    const StIMGINFO& g = list->pImg[i];
    try {
      Invoke(m_pForm, formeng::kSetImage, DISPATCH_METHOD, nullptr,
             {VarI4(g.nLeft), VarI4(g.nTop), VarI4(g.nWidth), VarI4(g.nHeight), VarBstr(g.strFile)});
    } catch (const _com_error& e) {
      // Without reportErrors a picture that fails is left out and the next one is tried; with it,
      // the first failure ends the loop.
      if (!reportErrors) continue;
      ClMsgMgr::Instance()->SetDtlMsg(e);
      m_lErrCode = -10450;
      return;
    }
  }
}
