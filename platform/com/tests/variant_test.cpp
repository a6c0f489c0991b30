/*
 * Checks VARIANT conversion, by-reference variants and picture objects. Conversions run from a
 * table through VariantChangeType; the later tests use the _variant_t wrapper and the wpcom
 * helpers on the same data. The picture test follows one bitmap through a picture that does not
 * own it.
 */
#include <gtest/gtest.h>

#include "com/comdef.h"
#include "com/olectl.h"
#include "com/variant.h"
#include "gdi/gdi.h"

TEST(Variant, ChangesTypeAmongNumbersAndText) {
  // One conversion: text is compared for VT_BSTR targets, number for the others, and neither when
  // hr is a failure.
  struct Case {
    _variant_t in;
    VARTYPE to;
    HRESULT hr;
    long number;
    const char* text;
  };
  const Case cases[] = {
      {_variant_t(42), VT_BSTR, S_OK, 0, "42"},
      {_variant_t(-7L), VT_BSTR, S_OK, 0, "-7"},
      {_variant_t(2.5), VT_BSTR, S_OK, 0, "2.5"},
      {_variant_t(" 123 "), VT_I4, S_OK, 123, nullptr},
      {_variant_t("-12.5"), VT_I4, S_OK, -12, nullptr},  // half to even
      {_variant_t("13.5"), VT_I4, S_OK, 14, nullptr},
      {_variant_t("1,000"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {_variant_t("abc"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {_variant_t(""), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {_variant_t("99999999999"), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {_variant_t(70000), VT_I2, DISP_E_OVERFLOW, 0, nullptr},
      {_variant_t(true), VT_I4, S_OK, -1, nullptr},
      {_variant_t(), VT_I4, S_OK, 0, nullptr},
      {_variant_t(), VT_BSTR, S_OK, 0, ""},
      {_variant_t("日本"), VT_BSTR, S_OK, 0, "日本"},
  };
  for (const Case& c : cases) {
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(&out, &c.in, 0, c.to), c.hr) << (c.text ? c.text : "");
    if (c.hr != S_OK) {
      // A failed conversion must leave the destination as VariantInit made it, so there is nothing
      // to clear.
      EXPECT_EQ(out.vt, VT_EMPTY);
      continue;
    }
    EXPECT_EQ(out.vt, c.to);
    if (c.to == VT_BSTR) EXPECT_EQ(_variant_t(out).Text(), c.text);
    else EXPECT_EQ(out.lVal, c.number);
    VariantClear(&out);
  }
}

TEST(Variant, ConvertsInPlaceAndReadsThroughReferences) {
  _variant_t v("55");
  v.ChangeType(VT_I4);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(static_cast<long>(v), 55);
  EXPECT_THROW(_variant_t("x").ChangeType(VT_I4), _com_error);

  LONG n = 9;
  VARIANT ref;
  // The variant holds only the address of n: reading fetches through it, and PutVariantOutput
  // changes n itself.
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &n;
  long got = 0;
  ASSERT_TRUE(wpcom::VariantToLong(ref, &got));
  EXPECT_EQ(got, 9);
  ASSERT_TRUE(wpcom::PutVariantOutput(ref, 31));
  EXPECT_EQ(n, 31);
  VariantClear(&ref);  // a reference frees nothing
  EXPECT_EQ(n, 31);

  long wide = 0;
  // The target is 64 bits wide, so the sign must be extended; storing only the low 32 bits of -4
  // over the zero would read as 4294967292.
  VARIANT w;
  w.vt = VT_BYREF | VT_I8;
  w.pllVal = &wide;
  EXPECT_TRUE(wpcom::PutVariantOutput(w, -4));
  EXPECT_EQ(wide, -4);
  EXPECT_FALSE(wpcom::PutVariantOutput(_variant_t(3), 1));  // not an output

  // Colours arrive unsigned and keep their bits.
  ASSERT_TRUE(wpcom::VariantToLong(_variant_t(0xFFFFFFFFu), &got));
  EXPECT_EQ(got, -1);
  std::string text;
  ASSERT_TRUE(wpcom::VariantToText(_variant_t(12), &text));
  EXPECT_EQ(text, "12");
}

TEST(Variant, PicturesHoldTheirBitmap) {
  HBITMAP bmp = CreateBitmap(4, 4, 1, 32, nullptr);
  ASSERT_TRUE(bmp);
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_BITMAP;
  d.bmp.hbitmap = bmp;
  IPicture* pic = nullptr;
  // FALSE leaves the bitmap with the caller, which is why the test deletes it after the picture is
  // gone.
  ASSERT_EQ(OleCreatePictureIndirect(&d, IID_IPicture, FALSE, reinterpret_cast<void**>(&pic)), S_OK);
  OLE_HANDLE h = 0;
  SHORT type = 0;
  EXPECT_EQ(pic->get_Handle(&h), S_OK);
  EXPECT_EQ(pic->get_Type(&type), S_OK);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(h), bmp);
  EXPECT_EQ(type, PICTYPE_BITMAP);
  {
    _variant_t v(static_cast<IUnknown*>(pic));  // a reference of its own
    EXPECT_EQ(v.vt, VT_UNKNOWN);
  }
  pic->Release();
  BITMAP info{};
  EXPECT_NE(GetObject(bmp, sizeof info, &info), 0);  // not owned: still there
  DeleteObject(bmp);
  d.picType = 99;
  // pic still holds the released address here, so the null check proves that the failing call
  // clears it.
  EXPECT_EQ(OleCreatePictureIndirect(&d, IID_IPicture, TRUE, reinterpret_cast<void**>(&pic)), E_INVALIDARG);
  EXPECT_EQ(pic, nullptr);
}
