// Saved-settings manager of the common library: per-user values kept by
// kind and eight-character key (for example kind 1 "ZAM00000", the main
// window's placement). Values persist in the user's registry hive.
#pragma once

#include "win/types.h"

class ClSaveMgr {
 public:
  static ClSaveMgr* Instance();
  static ClSaveMgr* Inst() { return Instance(); }
  static void Release();

  // 0 read; -5 nothing saved (or saved with another size); -10007 bad
  // arguments. The buffer is left untouched unless 0 is returned.
  long GetSaveData(long kind, const char* key, void* data, long size);
  // 0 stored; -10007 bad arguments; -10032 the store could not be written.
  long SetSaveData(long kind, const char* key, const void* data, long size);

 protected:
  ClSaveMgr() = default;
  virtual ~ClSaveMgr() = default;

 private:
  static ClSaveMgr* pInstance;
};
