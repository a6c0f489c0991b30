// Picture objects over a bitmap or icon handle (OleCreatePictureIndirect).
// An owning picture hands the handle back to the drawing layer on release.
#include "com/object.h"
#include "com/olectl.h"
#include "gdi/gdi.h"

namespace {

// Wraps a bitmap or icon handle in a reference-counted picture object. OleCreatePictureIndirect
// checks the description, builds the object and hands out the requested interface; the type
// recorded there later decides which call deletes an owned handle.
class Picture final : public wpcom::Object<Picture, IPicture> {
 public:
  Picture(SHORT type, OLE_HANDLE handle, bool own) : type_(type), handle_(handle), own_(own) {}
  ~Picture() {
    if (!own_ || !handle_) return;
    if (type_ == PICTYPE_BITMAP) DeleteObject(reinterpret_cast<HGDIOBJ>(handle_));
    else if (type_ == PICTYPE_ICON) DestroyIcon(reinterpret_cast<HICON>(handle_));
  }
  // Lends the handle without giving it away: an owning picture still deletes it, so the caller
  // must keep the picture alive while using it.
  HRESULT get_Handle(OLE_HANDLE* handle) override {
    if (!handle) return E_POINTER;
    *handle = handle_;
    return S_OK;
  }
  HRESULT get_Type(SHORT* type) override {
    if (!type) return E_POINTER;
    *type = type_;
    return S_OK;
  }

 private:
  SHORT type_;
  OLE_HANDLE handle_;
  bool own_;
};

}  // namespace

HRESULT OleCreatePictureIndirect(LPPICTDESC desc, REFIID riid, BOOL own, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  SHORT type = PICTYPE_NONE;
  OLE_HANDLE handle = 0;
  if (desc) {
    // The size must cover at least the size field and picType before picType is read.
    if (desc->cbSizeofstruct < sizeof(UINT) * 2) return E_INVALIDARG;
    switch (desc->picType) {
      case PICTYPE_BITMAP:
        type = PICTYPE_BITMAP;
        handle = reinterpret_cast<OLE_HANDLE>(desc->bmp.hbitmap);
        break;
      case PICTYPE_ICON:
        type = PICTYPE_ICON;
        handle = reinterpret_cast<OLE_HANDLE>(desc->icon.hicon);
        break;
      case PICTYPE_NONE: break;
      // No picture exists yet, so the handle still belongs to the caller.
      default: return E_INVALIDARG;
    }
  }
  Picture* p = new (std::nothrow) Picture(type, handle, own != FALSE);
  if (!p) return E_OUTOFMEMORY;
  HRESULT hr = p->QueryInterface(riid, ppv);
  // Gives up the creator's reference. After a successful query the caller's reference keeps the
  // picture; after a failed one nothing does.
  p->Release();
  return hr;
}
