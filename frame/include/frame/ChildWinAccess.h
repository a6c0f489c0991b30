// Typed accessors of the child-window registry: each binds one screen class
// to its registry id so that callers never write the id themselves.
//
// Several screens share one id (S020/S025, R020/R025): the entry is one, but
// a getter only hands out a window of its own class, and a resetter only
// clears the entry when it holds its own class (or a window of no class we
// know), so one screen of a pair never unregisters the other.
//
// The screen classes are only declared here; an accessor's body is a
// template instantiated where it is called, where the caller has the
// screen's header.
#pragma once

#include <type_traits>

#include <CChildWinInfo.h>

#define WM_CHILDWIN_CLASSES(X)                                                                            \
  X(ClCMenuChildWnd) X(ClDMenuChildWnd) X(ClF020Wnd) X(ClF030Dlg) X(ClF140Wnd) X(ClF150Wnd) X(ClI010P1)     \
  X(ClI020P1) X(ClI030Wnd) X(ClI040Wnd) X(ClI050Wnd) X(ClI060Wnd) X(ClI070Wnd) X(ClI080Wnd) X(ClI090Wnd)    \
  X(ClI100Wnd) X(ClI110Wnd) X(ClI120ChildFrame) X(ClI130Wnd) X(ClS020Wnd) X(ClS025Wnd) X(ClS030Wnd)          \
  X(ClS040Wnd) X(ClS050Wnd) X(ClS060Wnd) X(ClS070Wnd) X(ClS080Wnd) X(ClS090Wnd) X(ClR020Wnd) X(ClR025Wnd)    \
  X(ClR030Wnd) X(ClR040Wnd) X(ClR050Wnd) X(ClR060Wnd) X(ClA020Wnd) X(ClA040Wnd) X(ClA050Wnd) X(ClA060Wnd)    \
  X(ClA070Wnd) X(ClA080Wnd) X(ClA090Wnd) X(ClA100Wnd) X(ClA110Wnd) X(ClM010Wnd) X(ClM020Wnd) X(ClM030Wnd)    \
  X(ClM040Wnd) X(ClM050Wnd) X(ClM060Wnd) X(ClM070Wnd) X(ClM080Wnd) X(ClL010Wnd) X(ClL020Wnd) X(ClL030Wnd)    \
  X(ClK010Wnd) X(ClK020Wnd) X(ClK030Wnd) X(ClK050Wnd) X(ClK060Wnd) X(ClK070Wnd) X(ClT040MainD) X(ClT050Wnd)  \
  X(ClT060Wnd) X(ClT070Wnd) X(ClT100Wnd) X(ClJ010Wnd) X(ClJ040Wnd) X(ClJ080Wnd) X(ClJ090Wnd) X(ClJ100Wnd)    \
  X(ClJ110Wnd) X(ClD010Wnd) X(ClD030Wnd) X(ClD040Wnd) X(ClD070Wnd)

#define WM_CHILDWIN_DECLARE(cls) class cls;
WM_CHILDWIN_CLASSES(WM_CHILDWIN_DECLARE)
#undef WM_CHILDWIN_DECLARE

class CChildWinAccess : public CChildWinInfo {
 public:
  // The registry id of each screen, for callers that need the number.
  enum : short {
    kCMenuWnd = 1110, kDMenuWnd = 1100,
    kF020Wnd = 1020, kF030Dlg = 1050, kF140Wnd = 1140, kF150Wnd = 1150,
    kI010 = 2010, kI020 = 2020, kI030Wnd = 2030, kI040Wnd = 2040, kI050Wnd = 2050, kI060Wnd = 2060,
    kI070Wnd = 2070, kI080Wnd = 2080, kI090Wnd = 2090, kI100Wnd = 2100, kI110Wnd = 2110, kI120Wnd = 2120,
    kI130Wnd = 2130,
    kS020Wnd = 3020, kS025Wnd = 3020, kS030Wnd = 3030, kS040Wnd = 3040, kS050Wnd = 3050, kS060Wnd = 3060,
    kS070Wnd = 3070, kS080Wnd = 3080, kS090Wnd = 3090,
    kR020Wnd = 4020, kR025Wnd = 4020, kR030Wnd = 4030, kR040Wnd = 4040, kR050Wnd = 4050, kR060Wnd = 4060,
    kA020Wnd = 5020, kA040Wnd = 5040, kA050Wnd = 5050, kA060Wnd = 5030, kA070Wnd = 5070, kA080Wnd = 5080,
    kA090Wnd = 5090, kA100Wnd = 5100, kA110Wnd = 5110,
    kM010Wnd = 6010, kM020Wnd = 6020, kM030Wnd = 6060, kM040Wnd = 6030, kM050Wnd = 6040, kM060Wnd = 6050,
    kM070Wnd = 6070, kM080Wnd = 6080,
    kL010Wnd = 7010, kL020Wnd = 7020, kL030Wnd = 7030,
    kK010Wnd = 8010, kK020Wnd = 8020, kK030Wnd = 8030, kK050Wnd = 8050, kK060Wnd = 8060, kK070Wnd = 8070,
    kT040MainD = 9040, kT050Wnd = 9050, kT060Wnd = 9060, kT070Wnd = 9080, kT100Wnd = 9030,
    kJ010Wnd = 13010, kJ040Wnd = 13040, kJ080Wnd = 13080, kJ090Wnd = 13090, kJ100Wnd = 13100,
    kJ110Wnd = 13110,
    kD010Wnd = 14010, kD030Wnd = 14030, kD040Wnd = 14040, kD070Wnd = 14070,
  };

 protected:
  // The registered window when it is of class C, else null.
  template <class C>
  C* Typed(short id) const {
    return dynamic_cast<C*>(GetWindowClassPnt(id));
  }
  template <class C>
  int Register(short id, C* wnd, short flag) {
    return SetWindowClassPnt(id, wnd, flag);
  }
  template <class C>
  void Unregister(short id, short flag) {
    CMDIChildWnd* cur = GetWindowClassPnt(id);
    if (cur && !dynamic_cast<C*>(cur)) return;  // the other screen of a shared id
    SetWindowClassPnt(id, nullptr, flag);
  }

 public:
#define WM_CHILDWIN_ACCESS3(get, set, reset, cls, id)                                                    \
  template <class C = cls>                                                                              \
  C* get() const {                                                                                      \
    return Typed<C>(id);                                                                                \
  }                                                                                                     \
  template <class C = cls>                                                                              \
  int set(std::type_identity_t<C>* wnd, short flag) {                                                   \
    return Register<C>(id, wnd, flag);                                                                  \
  }                                                                                                     \
  template <class C = cls>                                                                              \
  void reset(short flag) {                                                                              \
    Unregister<C>(id, flag);                                                                            \
  }
#define WM_CHILDWIN_ACCESS(stem, cls, id) WM_CHILDWIN_ACCESS3(Get##stem, Set##stem, Reset##stem, cls, id)

  // The two menu windows hide CChildWinInfo's untyped accessors of the same name.
  WM_CHILDWIN_ACCESS(CMenuWnd, ClCMenuChildWnd, kCMenuWnd)
  WM_CHILDWIN_ACCESS(DMenuWnd, ClDMenuChildWnd, kDMenuWnd)
  WM_CHILDWIN_ACCESS(F020Wnd, ClF020Wnd, kF020Wnd)
  WM_CHILDWIN_ACCESS(F030Dlg, ClF030Dlg, kF030Dlg)
  WM_CHILDWIN_ACCESS(F140Wnd, ClF140Wnd, kF140Wnd)
  WM_CHILDWIN_ACCESS(F150Wnd, ClF150Wnd, kF150Wnd)
  WM_CHILDWIN_ACCESS3(GetI010Sht, SetI010P1, ResetI010P1, ClI010P1, kI010)
  WM_CHILDWIN_ACCESS3(GetI020Sht, SetI020P1, ResetI020P1, ClI020P1, kI020)
  WM_CHILDWIN_ACCESS(I030Wnd, ClI030Wnd, kI030Wnd)
  WM_CHILDWIN_ACCESS(I040Wnd, ClI040Wnd, kI040Wnd)
  WM_CHILDWIN_ACCESS(I050Wnd, ClI050Wnd, kI050Wnd)
  WM_CHILDWIN_ACCESS(I060Wnd, ClI060Wnd, kI060Wnd)
  WM_CHILDWIN_ACCESS(I070Wnd, ClI070Wnd, kI070Wnd)
  WM_CHILDWIN_ACCESS(I080Wnd, ClI080Wnd, kI080Wnd)
  WM_CHILDWIN_ACCESS(I090Wnd, ClI090Wnd, kI090Wnd)
  WM_CHILDWIN_ACCESS(I100Wnd, ClI100Wnd, kI100Wnd)
  WM_CHILDWIN_ACCESS(I110Wnd, ClI110Wnd, kI110Wnd)
  WM_CHILDWIN_ACCESS(I120Wnd, ClI120ChildFrame, kI120Wnd)
  WM_CHILDWIN_ACCESS(I130Wnd, ClI130Wnd, kI130Wnd)
  WM_CHILDWIN_ACCESS(S020Wnd, ClS020Wnd, kS020Wnd)
  WM_CHILDWIN_ACCESS(S025Wnd, ClS025Wnd, kS025Wnd)
  WM_CHILDWIN_ACCESS(S030Wnd, ClS030Wnd, kS030Wnd)
  WM_CHILDWIN_ACCESS(S040Wnd, ClS040Wnd, kS040Wnd)
  WM_CHILDWIN_ACCESS(S050Wnd, ClS050Wnd, kS050Wnd)
  WM_CHILDWIN_ACCESS(S060Wnd, ClS060Wnd, kS060Wnd)
  WM_CHILDWIN_ACCESS(S070Wnd, ClS070Wnd, kS070Wnd)
  WM_CHILDWIN_ACCESS(S080Wnd, ClS080Wnd, kS080Wnd)
  WM_CHILDWIN_ACCESS(S090Wnd, ClS090Wnd, kS090Wnd)
  WM_CHILDWIN_ACCESS(R020Wnd, ClR020Wnd, kR020Wnd)
  WM_CHILDWIN_ACCESS(R025Wnd, ClR025Wnd, kR025Wnd)
  WM_CHILDWIN_ACCESS(R030Wnd, ClR030Wnd, kR030Wnd)
  WM_CHILDWIN_ACCESS(R040Wnd, ClR040Wnd, kR040Wnd)
  WM_CHILDWIN_ACCESS(R050Wnd, ClR050Wnd, kR050Wnd)
  WM_CHILDWIN_ACCESS(R060Wnd, ClR060Wnd, kR060Wnd)
  WM_CHILDWIN_ACCESS(A020Wnd, ClA020Wnd, kA020Wnd)
  WM_CHILDWIN_ACCESS(A040Wnd, ClA040Wnd, kA040Wnd)
  WM_CHILDWIN_ACCESS(A050Wnd, ClA050Wnd, kA050Wnd)
  WM_CHILDWIN_ACCESS(A060Wnd, ClA060Wnd, kA060Wnd)
  WM_CHILDWIN_ACCESS(A070Wnd, ClA070Wnd, kA070Wnd)
  WM_CHILDWIN_ACCESS(A080Wnd, ClA080Wnd, kA080Wnd)
  WM_CHILDWIN_ACCESS(A090Wnd, ClA090Wnd, kA090Wnd)
  WM_CHILDWIN_ACCESS(A100Wnd, ClA100Wnd, kA100Wnd)
  WM_CHILDWIN_ACCESS(A110Wnd, ClA110Wnd, kA110Wnd)
  WM_CHILDWIN_ACCESS(M010Wnd, ClM010Wnd, kM010Wnd)
  WM_CHILDWIN_ACCESS(M020Wnd, ClM020Wnd, kM020Wnd)
  WM_CHILDWIN_ACCESS(M030Wnd, ClM030Wnd, kM030Wnd)
  WM_CHILDWIN_ACCESS(M040Wnd, ClM040Wnd, kM040Wnd)
  WM_CHILDWIN_ACCESS(M050Wnd, ClM050Wnd, kM050Wnd)
  WM_CHILDWIN_ACCESS(M060Wnd, ClM060Wnd, kM060Wnd)
  WM_CHILDWIN_ACCESS(M070Wnd, ClM070Wnd, kM070Wnd)
  WM_CHILDWIN_ACCESS(M080Wnd, ClM080Wnd, kM080Wnd)
  WM_CHILDWIN_ACCESS(L010Wnd, ClL010Wnd, kL010Wnd)
  WM_CHILDWIN_ACCESS(L020Wnd, ClL020Wnd, kL020Wnd)
  WM_CHILDWIN_ACCESS(L030Wnd, ClL030Wnd, kL030Wnd)
  WM_CHILDWIN_ACCESS(K010Wnd, ClK010Wnd, kK010Wnd)
  WM_CHILDWIN_ACCESS(K020Wnd, ClK020Wnd, kK020Wnd)
  WM_CHILDWIN_ACCESS(K030Wnd, ClK030Wnd, kK030Wnd)
  WM_CHILDWIN_ACCESS(K050Wnd, ClK050Wnd, kK050Wnd)
  WM_CHILDWIN_ACCESS(K060Wnd, ClK060Wnd, kK060Wnd)
  WM_CHILDWIN_ACCESS(K070Wnd, ClK070Wnd, kK070Wnd)
  WM_CHILDWIN_ACCESS(T040MainD, ClT040MainD, kT040MainD)
  WM_CHILDWIN_ACCESS(T050Wnd, ClT050Wnd, kT050Wnd)
  WM_CHILDWIN_ACCESS(T060Wnd, ClT060Wnd, kT060Wnd)
  WM_CHILDWIN_ACCESS(T070Wnd, ClT070Wnd, kT070Wnd)
  WM_CHILDWIN_ACCESS(T100Wnd, ClT100Wnd, kT100Wnd)
  WM_CHILDWIN_ACCESS(J010Wnd, ClJ010Wnd, kJ010Wnd)
  WM_CHILDWIN_ACCESS(J040Wnd, ClJ040Wnd, kJ040Wnd)
  WM_CHILDWIN_ACCESS(J080Wnd, ClJ080Wnd, kJ080Wnd)
  WM_CHILDWIN_ACCESS(J090Wnd, ClJ090Wnd, kJ090Wnd)
  WM_CHILDWIN_ACCESS(J100Wnd, ClJ100Wnd, kJ100Wnd)
  WM_CHILDWIN_ACCESS(J110Wnd, ClJ110Wnd, kJ110Wnd)
  WM_CHILDWIN_ACCESS(D010Wnd, ClD010Wnd, kD010Wnd)
  WM_CHILDWIN_ACCESS(D030Wnd, ClD030Wnd, kD030Wnd)
  WM_CHILDWIN_ACCESS(D040Wnd, ClD040Wnd, kD040Wnd)
  WM_CHILDWIN_ACCESS(D070Wnd, ClD070Wnd, kD070Wnd)
#undef WM_CHILDWIN_ACCESS
#undef WM_CHILDWIN_ACCESS3
};
