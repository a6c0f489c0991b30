// The OLE font and picture objects that controls take as property values:
// an IFont hands out its font handle, an IPicture its bitmap or icon.
// OleCreatePictureIndirect makes a picture of a bitmap or an icon.
#pragma once

#include "com/com.h"

using OLE_HANDLE = UINT_PTR;

inline constexpr IID IID_IFont = wpcom::MakeGuid("{BEF6E002-A874-101A-8BBA-00AA00300CAB}");
inline constexpr IID IID_IPicture = wpcom::MakeGuid("{7BF80980-BF32-101A-8BBB-00AA00300CAB}");

struct IFont : IUnknown {
  static constexpr IID iid = IID_IFont;
  // The font's handle; it stays the font object's own.
  virtual HRESULT get_hFont(HFONT* font) = 0;
};

#define PICTYPE_UNINITIALIZED (-1)
#define PICTYPE_NONE 0
#define PICTYPE_BITMAP 1
#define PICTYPE_ICON 3

struct IPicture : IUnknown {
  static constexpr IID iid = IID_IPicture;
  // The bitmap or icon handle; it stays the picture's own.
  virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
  virtual HRESULT get_Type(SHORT* type) = 0;
};

struct PICTDESC {
  UINT cbSizeofstruct;
  UINT picType;
  union {
    struct {
      HBITMAP hbitmap;
      HPALETTE hpal;
    } bmp;
    struct {
      HICON hicon;
    } icon;
  };
};
using LPPICTDESC = PICTDESC*;

// A picture of the bitmap or icon in desc (PICTYPE_NONE: an empty one).
// With own set, the picture deletes the handle when its last reference
// goes; otherwise the caller keeps it alive as long as the picture.
HRESULT OleCreatePictureIndirect(LPPICTDESC desc, REFIID riid, BOOL own, void** ppv);
