// User-environment manager of the common library: the switches of the
// user's environment that screens read. Kept as saved settings of the user.
#pragma once

class ClKankyoMgr {
 public:
  static ClKankyoMgr* Instance();
  static ClKankyoMgr* Inst() { return Instance(); }
  static void Release();

  // Non-zero when report screens show their title bar (the default).
  int IsDispTitleBar() const;
  void SetDispTitleBar(int show);

 protected:
  ClKankyoMgr() = default;
  virtual ~ClKankyoMgr() = default;

 private:
  static ClKankyoMgr* pInstance;
};
