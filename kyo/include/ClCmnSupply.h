// The payslip printers: one class per statement layout (the five form
// stocks KF210, KF211, KF230, KF231, KF232 and the plain A4 list). Each
// turns the common fields and its layout's record, already formatted by the
// caller, into the named objects and part flags of one page and hands them
// to the print manager. The page is built by MakePage, which PrintOut uses.
#pragma once

#include <cstdint>
#include <vector>

#include "print/PrnInfo.h"
#include "win/cstring.h"

// The common part of every payslip.
struct StCMNPRINTFIELD {
  CString strTitle;
  int32_t nTitleSize;
  CString strCompany;
  CString strBumon;  // department short name
  CString strCode;
  CString strYaku;  // position
  CString strName;
  int32_t nNameSize;
  CString strMsg1, strMsg2, strMsg3, strMsg4, strMsg5;
  CString strNengo, strYear, strMonth, strDay;
  int32_t nBumonKind;  // which of two department objects (KF230, KF231)
  int32_t nYakuKind;   // which of two position objects
  CString strTaxReduction;
  // Child-rearing support levy: 0 always, 1 never, 2 label always and the
  // amount when nonzero, 3 both only when nonzero.
  int32_t nKodomoMode;
  CString strKodomoKin;
};

// An item title and its value.
struct StPRNPAIR {
  CString strTitle;
  CString strValue;
};

struct StKF230PRINTFIELD {
  int32_t nRowCount;
  StPRNPAIR Kintai[20];
  StPRNPAIR KintaiEx[3];
  StPRNPAIR Shikyu[22];
  CString strShikyuTotal;
  StPRNPAIR Kojo[22];
  CString strKojoTotal;
  StPRNPAIR Sonota1[3];
  CString strSonota1Total;
  CString strSashihiki;
  StPRNPAIR Sonota2[3];
  CString strSonota2Total;
  CString strGenkin;
  CString strGenbutsu;
  StPRNPAIR GroupA[3];
  StPRNPAIR GroupB[2];
};

struct StKF232PRINTFIELD : StKF230PRINTFIELD {
  StPRNPAIR Fuuto[20];
};

struct StKF210PRINTFIELD {
  CString strRuikeiShikyu, strRuikeiShaho, strRuikeiTax;
  CString strKenpo;
  StPRNPAIR Kintai[16];
  StPRNPAIR Shikyu[15];
  CString strShikyuTotal;
  StPRNPAIR Kojo[15];
  CString strKojoTotal;
  StPRNPAIR Sonota1[3];
  CString strSonota1Total;
  CString strSashihiki;
  StPRNPAIR Sonota2[3];
  CString strSonota2Total;
  CString strGenkin;
  CString strGenbutsu;
};

struct StKF211PRINTFIELD {
  CString strRuikeiShikyu, strRuikeiShaho, strRuikeiTax;
  CString strKenpo1, strKenpo2;
  StPRNPAIR Kintai[16];
  StPRNPAIR Shikyu[15];
  CString strShikyuTotal;
  StPRNPAIR Kojo[15];
  CString strKojoTotal;
  StPRNPAIR Sonota1[3];
  CString strSonota1Total;
  CString strSashihiki;
  StPRNPAIR Sonota2[3];
  CString strSonota2Total;
  CString strGenkin;
  CString strGenbutsu;
  StPRNPAIR Fuuto[32];
};

struct StKF231PRINTFIELD {
  StPRNPAIR Kintai[14];
  StPRNPAIR Shikyu[20];
  CString strShikyuTotal;
  StPRNPAIR Kojo[20];
  CString strKojoTotal;
  StPRNPAIR Sonota[3];
  CString strSingle[4];  // other total, net pay, transfers, cash
  StPRNPAIR Last[4];
};

struct StA4YOKOPRINTFIELD {
  int32_t nSize;    // 0 standard, 1 large
  int32_t nGroup6;  // 1: print group 6
  StPRNPAIR G1[44];
  StPRNPAIR G2[60];
  StPRNPAIR G3[48];
  StPRNPAIR G4[12];
  CString strG5Head;
  StPRNPAIR G5[3];
  StPRNPAIR G6[4];
};

// One built page: the part flags and the objects in order.
struct ClSupplyPage {
  std::vector<StFLAGINFO> flags;
  std::vector<StOBJINFO> objs;
  void Flag(const char* part, int on);
  void Obj(const CString& name, const CString& text);
  // Hands the page to the print manager with `capacity` object entries;
  // 0, or -10450 when the lists cannot be allocated.
  long Send(size_t capacity);
};

// How a page is laid out: the printed sheet carries the statement twice;
// a distributed slip is one copy, on KF230 and KF232 in the part of the
// longest rows.
struct ClSupplyStyle {
  int copies = 2;
  int part = 0;       // KF230, KF232: 1-3, or 0 by the rows in use
  int breakdown = 1;  // KF232: 0 leaves the envelope's breakdown rows out
};

#define WM_SUPPLY_CLASS(Cls, Rec)                                               \
  class Cls {                                                                  \
   public:                                                                     \
    Cls() {}                                                                   \
    Cls(const Cls&) {}                                                         \
    virtual ~Cls() {}                                                          \
    long PrintOut(StCMNPRINTFIELD* cmn, Rec* rec);                             \
    static void MakePage(const StCMNPRINTFIELD& cmn, const Rec& rec, ClSupplyPage& page,   \
                         const ClSupplyStyle& style = ClSupplyStyle());                \
    static const size_t kMaxObjects;                                           \
  };
WM_SUPPLY_CLASS(ClCmnKF210Supply, StKF210PRINTFIELD)
WM_SUPPLY_CLASS(ClCmnKF211Supply, StKF211PRINTFIELD)
WM_SUPPLY_CLASS(ClCmnKF230Supply, StKF230PRINTFIELD)
WM_SUPPLY_CLASS(ClCmnKF231Supply, StKF231PRINTFIELD)
WM_SUPPLY_CLASS(ClCmnKF232Supply, StKF232PRINTFIELD)
WM_SUPPLY_CLASS(ClCmnA4YOKOSupply, StA4YOKOPRINTFIELD)
#undef WM_SUPPLY_CLASS
