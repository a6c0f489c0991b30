// The zip component ("Tevarin.Zip.dll"): one method after IDispatch's that
// packs a folder's contents into an archive. Reached by class id, as the
// application submission creates it.
#pragma once

#include "com/dispatch.h"

inline constexpr CLSID CLSID_TevarinZip = wpcom::MakeGuid("{7648AA0B-C03C-368E-91AF-8374EAFC19DF}");
inline constexpr IID IID_ITevarinZip = wpcom::MakeGuid("{797116CE-C0B2-33D2-9166-6B26E1E66798}");

struct ITevarinZip : IDispatch {
  static constexpr IID iid = IID_ITevarinZip;
  // Packs every file below the folder (a Windows path), names relative to
  // it with "/" between folders, deflated, into `target`, or with an empty
  // target into "<folder>.zip" beside the folder. The archive is readable
  // by its owner only. *done is VARIANT_FALSE when the folder cannot be
  // read or the archive written (no archive is left then); a failing
  // HRESULT with a description for a missing argument.
  virtual HRESULT Zip(BSTR folder, BSTR target, VARIANT_BOOL* done) = 0;

 protected:
  ~ITevarinZip() = default;
};

namespace tzip {
// Registers the component under CLSID_TevarinZip (again, after a test put
// a fake there); every unit including this header runs it.
bool RegisterClasses();
inline const bool kClassesRegistered = RegisterClasses();
}  // namespace tzip
