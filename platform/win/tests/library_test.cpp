// Run-time modules: absolute Windows paths only, entries by name, handles
// of their own that nothing else is taken for.
#include <gtest/gtest.h>

#include "win/errors.h"
#include "win/library.h"
#include "win/wndres.h"

extern "C" HINSTANCE WmModule_WMRCTEST();

TEST(Library, LoadsByAbsolutePathOnlyAndFindsEntriesByName) {
  // Z: is the host's root: the system's maths library.
  HMODULE m = LoadLibraryA("Z:\\usr\\lib\\x86_64-linux-gnu\\libm.so.6");
  ASSERT_NE(m, nullptr);
  auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(m, "cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(GetProcAddress(m, "NoSuchEntry"), nullptr);
  EXPECT_TRUE(FreeLibrary(m));
  // A freed handle is no module any more.
  EXPECT_FALSE(FreeLibrary(m));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  struct {
    const char* path;
    DWORD error;
  } const refused[] = {
      {"libm.so.6", ERROR_INVALID_PARAMETER},  // a bare name would search folders
      {"usr\\lib\\libm.so.6", ERROR_INVALID_PARAMETER},
      {"\\\\server\\share\\x.dll", ERROR_INVALID_PARAMETER},
      {"C:\\no\\such\\module.dll", ERROR_MOD_NOT_FOUND},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(LoadLibraryA(r.path), nullptr) << r.path;
    EXPECT_EQ(GetLastError(), r.error) << r.path;
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  // A resource module's handle is not a loaded library.
  HINSTANCE resources = WmModule_WMRCTEST();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(GetProcAddress(resources, "cos"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "cos"), nullptr);
}
