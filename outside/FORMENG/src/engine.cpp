// The engine's objects as the callers see them: engine, output settings,
// form, the two collections, part and object, each answering its members
// by dispatch id. A fault raises DISP_E_EXCEPTION with a description that
// names what was wrong (CP932), never a silent success.
#include <atomic>
#include <memory>

#include "com/comdef.h"
#include "com/dispatch.h"
#include "crf.h"
#include "gdi/gdi.h"
#include "gdi/printers.h"
#include "win/codepage.h"

namespace formeng {

namespace {

// Answers Invoke for a small tree of COM objects: the engine hands out forms and its settings, a
// form hands out its collections, and a collection hands out single parts and elements. They hold
// shared pointers to one Form or Doc, so a change made through one object shows in the others, and
// the data outlives the object that led to it. Disp::Invoke passes a call to the object's Call and
// turns a thrown Fault into a result code. A PDF takes BeginPdf, one or more OutputForm calls and
// EndPdf, in that order; DrawPage needs a form opened and then activated.
const char kSource[] = "FormEngine";

// Why a call failed; turned into the exception record at the boundary.
struct Fault {
  HRESULT hr;
  std::string text;  // UTF-8
};
[[noreturn]] void Throw(const std::string& utf8, HRESULT hr = DISP_E_EXCEPTION) { throw Fault{hr, utf8}; }

// The arguments of one call in their natural order.
class Args {
 public:
  explicit Args(const DISPPARAMS* p) : p_(p) {}
  UINT Count() const { return p_ ? p_->cArgs : 0; }
  void Expect(UINT n) const {
    if (Count() != n) Throw("wrong number of arguments", DISP_E_BADPARAMCOUNT);
  }
  // Automation passes arguments last first: with three of them, At(0) reads rgvarg[2]. The index
  // is not checked here, so Expect has to run before it.
  const VARIANT& At(UINT i) const { return p_->rgvarg[Count() - 1 - i]; }
  LONG Long(UINT i) const {
    long v;
    // A string is turned away before the conversion, so the text "5" does not pass as the number
    // 5.
    if (At(i).vt == VT_BSTR || !wpcom::VariantToLong(At(i), &v)) Throw("a number was expected", DISP_E_TYPEMISMATCH);
    return static_cast<LONG>(v);
  }
  std::string Text(UINT i) const {
    std::string s;
    if (At(i).vt != VT_BSTR || !wpcom::VariantToText(At(i), &s)) Throw("a text was expected", DISP_E_TYPEMISMATCH);
    return s;
  }
  // The pointer is borrowed from the caller's arguments; no reference is added, so it must not be
  // released or kept after the call.
  IDispatch* Object(UINT i) const {
    const VARIANT& v = At(i);
    if ((v.vt != VT_DISPATCH && v.vt != VT_UNKNOWN) || !v.pdispVal) Throw("an object was expected", DISP_E_TYPEMISMATCH);
    return v.pdispVal;
  }
  // The handle travels as an integer. A 32-bit one is sign-extended to pointer size, as Windows
  // expects of handles.
  HDC Dc(UINT i) const {
    const VARIANT& v = At(i);
    if (v.vt == VT_I8) return reinterpret_cast<HDC>(static_cast<intptr_t>(v.llVal));
    if (v.vt == VT_I4) return reinterpret_cast<HDC>(static_cast<intptr_t>(v.lVal));
    Throw("a device context was expected", DISP_E_TYPEMISMATCH);
  }

 private:
  const DISPPARAMS* p_;
};

// The result pointer is null when the caller does not want the value, so the setters test it
// first.
void SetLong(VARIANT* r, LONG v) {
  if (r) *r = wpcom::VarI4(v);
}
void SetBool(VARIANT* r, bool v) {
  if (r) *r = wpcom::VarBool(v);
}

// Known only inside this file: it lets OutputForm tell a form object of this engine from any other
// IDispatch.
inline constexpr IID IID_FormObject = wpcom::MakeGuid("{5E0A1C1B-6F77-4E4B-9A53-1D3C2B7A9F10}");

// IUnknown and IDispatch for every object; `Call` does the member.
class Disp : public IDispatch {
 public:
  virtual ~Disp() = default;
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || (extra_ && riid == *extra_)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is copied first because refs_ is gone once the object has deleted itself.
    const ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
  }
  HRESULT GetTypeInfoCount(UINT* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID* ids) override {
    if (ids) *ids = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;  // late binding here is by id only
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* ex,
                 UINT*) override {
    // Initialised rather than cleared, since the caller may pass a VARIANT whose old content means
    // nothing.
    if (result) VariantInit(result);
    try {
      Call(id, flags, Args(params), result);
      return S_OK;
    } catch (const Fault& f) {
      // Drops whatever Call had already stored, so a failed call hands back no value.
      if (result) VariantClear(result);
      // Codes such as a wrong argument count go back bare; the description travels only with
      // DISP_E_EXCEPTION.
      if (f.hr != DISP_E_EXCEPTION) return f.hr;
      return wpcom::RaiseException(ex, kSource, wp::Utf8ToCp932(f.text).c_str());
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

 protected:
  explicit Disp(const IID* extra = nullptr) : extra_(extra) {}
  // Does the member named by id and reports failure by throwing; a normal return becomes S_OK.
  virtual void Call(DISPID id, WORD flags, const Args& a, VARIANT* result) = 0;
  [[noreturn]] void NoMember(DISPID id) { Throw("no member " + std::to_string(id), DISP_E_MEMBERNOTFOUND); }
  static bool Get(WORD f) { return f & (DISPATCH_PROPERTYGET | DISPATCH_METHOD); }
  // Members that can be written test only this flag, so a call flagged as a method reads the
  // value.
  static bool Put(WORD f) { return f & DISPATCH_PROPERTYPUT; }

 private:
  // Only the address is kept, so the IID must outlive the object; the ones passed in this file are
  // namespace constants.
  const IID* extra_;
  // Starts at 1 for the creator, who must either hand that reference on or release it.
  std::atomic<ULONG> refs_{1};
};

// Hands out a new object as the call's result.
void SetObject(VARIANT* r, Disp* o) {
  // The object's first reference passes to the caller. With no result wanted it is released at
  // once, which deletes the object.
  if (r) {
    r->vt = VT_DISPATCH;
    r->pdispVal = o;
  } else {
    o->Release();
  }
}

using FormPtr = std::shared_ptr<Form>;

std::string U8(const std::string& cp932) { return wp::Cp932ToUtf8(cp932); }

// Refers to its part by index into the shared Form; the list of parts does not change after
// parsing, so the index stays valid.
class PartObj final : public Disp {
 public:
  PartObj(FormPtr f, int i) : f_(std::move(f)), i_(i) {}
  void Call(DISPID id, WORD flags, const Args& a, VARIANT* r) override {
    if (id != kPartEnabled) NoMember(id);
    Part& p = f_->parts[i_];
    if (Put(flags)) {
      a.Expect(1);
      // Any number but zero enables the part, so an Automation True of -1 works as well as 1.
      p.enabled = a.Long(0) != 0;
    } else {
      SetBool(r, p.enabled);
    }
  }

 private:
  FormPtr f_;
  int i_;
};

// One element of the shared Form, by index. Writes are checked against the element's type, and
// they change page state only, which ClearPage undoes.
class ElemObj final : public Disp {
 public:
  ElemObj(FormPtr f, int i) : f_(std::move(f)), i_(i) {}
  void Call(DISPID id, WORD flags, const Args& a, VARIANT* r) override {
    Element& e = f_->elements[i_];
    switch (id) {
      case kObjectType: SetLong(r, e.type); return;
      case kObjectText:
        // Reading is allowed for every type; only writing is checked against the type below.
        if (!Put(flags)) {
          if (r) *r = wpcom::VarBstr(e.value.c_str());
          return;
        }
        a.Expect(1);
        if (e.type == kCells) Throw("object \"" + U8(e.name) + "\" takes its texts by cell");
        if (e.type == kLine || e.type == kBox) Throw("object \"" + U8(e.name) + "\" has no text");
        // For an image element this text is the picture file that DrawForm loads.
        e.value = a.Text(0);
        return;
      case kIndexedText: {
        // Writing takes row, column and text; reading takes row and column.
        a.Expect(Put(flags) ? 3 : 2);
        if (e.type != kCells) Throw("object \"" + U8(e.name) + "\" has no cells");
        const LONG row = a.Long(0), col = a.Long(1);
        // Rows and columns count from 1, and DrawForm subtracts 1 to place them. With 3 rows, row
        // 3 is accepted and rows 0 and 4 are refused.
        if (row < 1 || row > e.rows || col < 1 || col > e.cols)
          Throw("object \"" + U8(e.name) + "\" has no cell (" + std::to_string(row) + ", " + std::to_string(col) + ")");
        if (Put(flags)) {
          e.cells[{row, col}] = a.Text(2);
        } else if (r) {
          // Looked up with find so that reading a cell never filled gives an empty text without
          // adding an entry.
          auto it = e.cells.find({row, col});
          *r = wpcom::VarBstr(it == e.cells.end() ? "" : it->second.c_str());
        }
        return;
      }
      case kObjectVisible:
        if (Put(flags)) {
          a.Expect(1);
          e.visible = a.Long(0) != 0;
        } else {
          SetBool(r, e.visible);
        }
        return;
      case kObjectFillPattern:
        if (!Put(flags)) {
          SetLong(r, e.curFill);
          return;
        }
        a.Expect(1);
        if (e.type != kBox) Throw("object \"" + U8(e.name) + "\" has no fill");
        if (const LONG v = a.Long(0); v >= 0 && v <= 13) e.curFill = static_cast<int>(v);
        else Throw("fill pattern " + std::to_string(v) + " is not 0 to 13");
        return;
      default: NoMember(id);
    }
  }

 private:
  FormPtr f_;
  int i_;
};

// FormParts and FormObjects: the item by name at id 0.
class Collection final : public Disp {
 public:
  Collection(FormPtr f, bool parts) : f_(std::move(f)), parts_(parts) {}
  // The flags are ignored: any call at id 0 with one text is a lookup, and each one makes a new
  // object for the index found.
  void Call(DISPID id, WORD, const Args& a, VARIANT* r) override {
    if (id != kItem) NoMember(id);
    a.Expect(1);
    const std::string name = a.Text(0);
    const int i = parts_ ? f_->FindPart(name) : f_->FindElement(name);
    if (i < 0)
      Throw(std::string(parts_ ? "part" : "object") + " \"" + U8(name) + "\" is not in " + f_->file);
    if (parts_) SetObject(r, new PartObj(f_, i));
    else SetObject(r, new ElemObj(f_, i));
  }

 private:
  FormPtr f_;
  bool parts_;
};

class FormObj final : public Disp {
 public:
  explicit FormObj(FormPtr f) : Disp(&IID_FormObject), f_(std::move(f)) {}
  const FormPtr& form() const { return f_; }
  void Call(DISPID id, WORD flags, const Args& a, VARIANT* r) override {
    switch (id) {
      case kOrientation: SetLong(r, f_->orientation); return;
      // Length and width are those of the upright sheet and are not swapped for landscape.
      case kPaperLength: SetLong(r, f_->length); return;
      case kPaperWidth: SetLong(r, f_->width); return;
      case kLeftMargin:
      case kTopMargin: {
        // The reference lets both margins share the code below. They are hundredths of a
        // millimetre and shift everything DrawForm draws.
        long& m = id == kLeftMargin ? f_->left : f_->top;
        if (Put(flags)) {
          a.Expect(1);
          m = a.Long(0);
        } else {
          SetLong(r, m);
        }
        return;
      }
      case kFormParts: SetObject(r, new Collection(f_, true)); return;
      case kFormObjects: SetObject(r, new Collection(f_, false)); return;
      case kSetImage: {
        a.Expect(5);
        // Braces evaluate their items from left to right, so the first wrong argument in the order
        // x, y, width, height, file is the one that raises the fault.
        PlacedImage i{a.Long(0), a.Long(1), a.Long(2), a.Long(3), a.Text(4)};
        if (i.w <= 0 || i.h <= 0) Throw("an image needs a width and a height");
        // Placed images are drawn after all elements, in the order added, so they lie on top. They
        // stay until ClearPage.
        f_->images.push_back(std::move(i));
        return;
      }
      case kEndPage: return;  // the page stays filled until ClearPage
      case kClearPage: f_->ClearPage(); return;
      default: NoMember(id);
    }
  }

 private:
  FormPtr f_;
};

// What the engine and its output settings share.
struct Doc {
  // The form that DrawPage draws; OutputForm is given its form as an argument instead.
  FormPtr active;
  int zoom = 100;
  int orientation = 0;  // 0: the form's own
  std::string pdfPath;  // set between BeginPdf and EndPdf
  bool pdfOpen = false;
  HDC pdf = nullptr;
  int pdfPaper = 0, pdfOrient = 0;

  // Runs when the engine and every settings object are gone, as they share the Doc; a PDF still
  // unfinished is aborted then.
  ~Doc() { DropPdf(); }
  void DropPdf() {
    if (pdf) {
      AbortDoc(pdf);
      DeleteDC(pdf);
    }
    pdf = nullptr;
    pdfOpen = false;
    pdfPath.clear();
  }

  void OutputPage(const FormPtr& f) {
    if (!pdfOpen) Throw("OutputForm without BeginPdf");
    const int orient = orientation ? orientation : f->orientation;
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY;
    dm.dmPaperSize = static_cast<SHORT>(f->paper);
    dm.dmOrientation = static_cast<SHORT>(orient);
    dm.dmPrintQuality = 300;
    // The printer is opened with the first page, not in BeginPdf, because its settings need the
    // paper of a form.
    if (!pdf) {
      pdf = CreateDCA(nullptr, wp::kVirtualPrinter, nullptr, &dm);
      if (!pdf) Throw("the PDF printer cannot be opened");
      DOCINFOA di{sizeof(DOCINFOA), "report", pdfPath.c_str(), nullptr, 0};
      // On failure the device is dropped but the PDF stays open in pdfOpen, so a later OutputForm
      // tries again with the same path.
      if (StartDocA(pdf, &di) <= 0) {
        DeleteDC(pdf);
        pdf = nullptr;
        Throw("the PDF file cannot be written: " + U8(pdfPath));
      }
    } else if (pdfPaper != f->paper || pdfOrient != orient) {
      // A change of page size has to happen between pages, so it comes before StartPage, and only
      // when paper or orientation differ from the previous page.
      if (!ResetDCA(pdf, &dm)) Throw("the PDF page size cannot be changed");
    }
    pdfPaper = f->paper;
    pdfOrient = orient;
    if (StartPage(pdf) <= 0) Throw("a PDF page cannot be started");
    DrawForm(*f, pdf, zoom);
    if (EndPage(pdf) <= 0) Throw("a PDF page cannot be finished");
  }

  void EndPdf() {
    if (!pdfOpen) Throw("EndPdf without BeginPdf");
    // Copied because pdfPath is cleared before the error texts below need it.
    const std::string path = pdfPath;
    // BeginPdf opens no device, so a null pdf here means that no page got through.
    if (!pdf) {
      DropPdf();
      Throw("no page was output to " + U8(path));
    }
    const int rc = EndDoc(pdf);
    DeleteDC(pdf);
    // All PDF state is cleared before rc is tested, so BeginPdf can be called again even after a
    // failed EndDoc.
    pdf = nullptr;
    pdfOpen = false;
    pdfPath.clear();
    if (rc <= 0) Throw("the PDF file cannot be written: " + U8(path));
  }
};

class SettingsObj final : public Disp {
 public:
  explicit SettingsObj(std::shared_ptr<Doc> d) : d_(std::move(d)) {}
  void Call(DISPID id, WORD flags, const Args& a, VARIANT* r) override {
    switch (id) {
      case kZoom:
        if (Put(flags)) {
          a.Expect(1);
          const LONG z = a.Long(0);
          // The limits also keep the percentage within the 16-bit value handed back on reading. It
          // applies to DrawPage and to PDF pages alike.
          if (z < 10 || z > 400) Throw("zoom " + std::to_string(z) + " is not 10 to 400");
          d_->zoom = static_cast<int>(z);
        } else if (r) {
          *r = wpcom::VarI2(static_cast<SHORT>(d_->zoom));
        }
        return;
      case kOutputOrientation:
        if (Put(flags)) {
          a.Expect(1);
          const LONG o = a.Long(0);
          if (o != 1 && o != 2) Throw("orientation " + std::to_string(o) + " is not 1 or 2");
          d_->orientation = static_cast<int>(o);
        } else {
          SetLong(r, d_->orientation);
        }
        return;
      case kOutputForm: {
        a.Expect(1);
        IDispatch* o = a.Object(0);
        void* p = nullptr;
        if (FAILED(o->QueryInterface(IID_FormObject, &p)) || !p) Throw("OutputForm needs a form of this engine");
        // The casts retrace QueryInterface, which stored an IDispatch pointer: the void pointer
        // must first become that again. The step down to FormObj holds because only FormObj
        // answers this IID.
        auto* f = static_cast<FormObj*>(static_cast<Disp*>(static_cast<IDispatch*>(p)));
        FormPtr form = f->form();
        // The shared pointer was copied first, so the Form stays alive while the page is drawn
        // even if this was the last reference to the object.
        f->Release();
        d_->OutputPage(form);
        SetLong(r, 1);
        return;
      }
      default: NoMember(id);
    }
  }

 private:
  std::shared_ptr<Doc> d_;
};

struct IFormEngine : IDispatch {
  static constexpr IID iid = IID_IFormEngine;
};

class Engine final : public Disp {
 public:
  Engine() : Disp(&IID_IFormEngine), d_(std::make_shared<Doc>()) {}
  void Call(DISPID id, WORD flags, const Args& a, VARIANT* r) override {
    switch (id) {
      case kOpenForm: {
        a.Expect(1);
        // Each opening gets a Form of its own, so form objects handed out earlier keep their data.
        auto f = std::make_shared<Form>();
        std::string err;
        if (!LoadForm(a.Text(0), f.get(), &err)) Throw(err);
        // Reached only when the file was read whole; after a failure the previous form remains the
        // last one.
        last_ = f;
        SetObject(r, new FormObj(f));
        return;
      }
      case kActivateForm:
        if (Put(flags)) {
          a.Expect(1);
          // Zero is accepted and changes nothing; it does not deactivate the form.
          if (a.Long(0) != 0) {
            if (!last_) Throw("ActivateForm before OpenForm");
            // The Form is shared, not copied, so data written through its form object after this
            // still shows in DrawPage.
            d_->active = last_;
          }
        } else {
          SetLong(r, d_->active ? 1 : 0);
        }
        return;
      case kResetDocument:
        // Only zoom and orientation go back; the active form and an open PDF are left as they are.
        d_->zoom = 100;
        d_->orientation = 0;
        SetLong(r, 1);
        return;
      case kDrawPage: {
        a.Expect(1);
        HDC dc = a.Dc(0);
        if (!d_->active) Throw("DrawPage without an active form");
        // The resolution is tested because DrawForm derives its scale from it: at 96 dots per inch
        // and zoom 100, 2540 hundredths of a millimetre become 96 device units.
        if (!dc || GetDeviceCaps(dc, LOGPIXELSX) <= 0) Throw("DrawPage needs a device context");
        DrawForm(*d_->active, dc, d_->zoom);
        SetLong(r, 1);
        return;
      }
      case kOutputSettings: SetObject(r, new SettingsObj(d_)); return;
      case kBeginPdf: {
        a.Expect(2);
        if (d_->pdfOpen) Throw("BeginPdf while a PDF is open");
        // The path is the second argument; the first is counted but not read.
        const std::string path = a.Text(1);
        if (path.empty()) Throw("BeginPdf needs a file");
        d_->pdfPath = path;
        d_->pdfOpen = true;
        SetLong(r, 1);
        return;
      }
      case kEndPdf:
        d_->EndPdf();
        SetLong(r, 1);
        return;
      default: NoMember(id);
    }
  }

 private:
  std::shared_ptr<Doc> d_;
  FormPtr last_;
};

HRESULT MakeEngine(REFIID riid, void** ppv) {
  auto* e = new (std::nothrow) Engine;
  if (!e) {
    if (ppv) *ppv = nullptr;
    return E_OUTOFMEMORY;
  }
  // QueryInterface adds the caller's reference and Release then gives up the creator's. If the
  // interface is refused, that Release deletes the engine.
  const HRESULT hr = e->QueryInterface(riid, ppv);
  e->Release();
  return hr;
}

}  // namespace

void Register() {
  // A local static is initialised once, on the first call, even if threads arrive together.
  static const bool once = wpcom::RegisterFactory(CLSID_FormEngine, MakeEngine);
  (void)once;
}

// Built on ListObjects, so order and error texts agree with it; on failure *names is left
// untouched.
bool ListObjectNames(const std::string& file, std::vector<std::string>* names, std::string* error) {
  std::vector<FormObject> objects;
  if (!ListObjects(file, &objects, error)) return false;
  if (names) {
    names->clear();
    for (const FormObject& o : objects) names->push_back(o.name);
  }
  return true;
}

bool ListObjects(const std::string& file, std::vector<FormObject>* objects, std::string* error) {
  Form f;
  // LoadForm writes through its error pointer unconditionally, while this caller may pass null, so
  // a local string stands between.
  std::string err;
  if (!LoadForm(file, &f, &err)) {
    if (error) *error = err;
    return false;
  }
  if (objects) {
    objects->clear();
    for (const Element& e : f.elements) {
      FormObject o;
      o.name = e.name;
      if (e.part >= 0 && e.part < static_cast<int>(f.parts.size())) o.part = f.parts[e.part].name;
      o.type = e.type;
      o.x = e.x, o.y = e.y, o.w = e.w, o.h = e.h;
      o.rows = e.rows, o.cols = e.cols;
      objects->push_back(o);
    }
  }
  return true;
}

}  // namespace formeng
