// The namespaces, prefixes and form versions of the filing files: the one
// place that spells them. Each entry names where it was copied from.
#pragma once

namespace efiling {

struct Namespace {
  const char* prefix;  // empty for the default namespace of the element
  const char* uri;
  const char* source;
};

// e-Tax, procedure PHS0051 (statutory reports with their summary).
// The default namespace of DATA: the target namespace of the agency's
// statutory-report schemas (法定資料, folder hoteishiryo) for PHS0051
// VR 25.0.0.
inline constexpr Namespace kEtaxHotei{"", "http://xml.e-tax.nta.go.jp/XSD/hoteishiryo",
                                      "e-Tax XSD hoteishiryo, PHS0051 VR 25.0.0"};
// e-Tax, the withholding-tax computation (GEA050/GEA060): the default
// namespace of DATA, the target namespace of the agency's withholding
// schemas (源泉所得税, folder gensen).
inline constexpr Namespace kEtaxGensen{"", "http://xml.e-tax.nta.go.jp/XSD/gensen", "e-Tax XSD gensen"};
// General and common items: the targets of the agency's general.xsd and
// kyotsu.xsd, declared under these prefixes by its published style sheets
// (TEG800 VR 1.1).
inline constexpr Namespace kEtaxGeneral{"gen", "http://xml.e-tax.nta.go.jp/XSD/general",
                                        "e-Tax XSD general, with style sheet TEG800 VR 1.1"};
inline constexpr Namespace kEtaxKyotsu{"kyo", "http://xml.e-tax.nta.go.jp/XSD/kyotsu",
                                       "e-Tax XSD kyotsu, with style sheet TEG800 VR 1.1"};
// W3C: XML Schema Part 1 (second edition) and the RDF/XML syntax.
inline constexpr Namespace kXsi{"xsi", "http://www.w3.org/2001/XMLSchema-instance",
                                "W3C XML Schema Part 1: Structures, 2nd edition"};
inline constexpr Namespace kRdf{"rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#",
                                "W3C RDF 1.1 XML Syntax"};

// eLTAX, procedure R0502800 (salary-payment reports). The prefix gen of
// SHINKOKU_UNIT: the eLTAX general items' namespace, as a published
// mapping of eLTAX XML gives it beside the forms' default
// "http://eltax.jp/HOJIN_DOFUKEN" (freee tax_return API v3 帳票項目マッピング,
// README, 名前空間).
inline constexpr Namespace kEltaxGeneral{"gen", "http://eltax.jp/general",
                                         "freee tax_return API v3 帳票項目マッピング: 名前空間"};
// The default namespace of the KOJIN_TOKUCYO forms (R0502AA, R0502AB),
// by the pattern of the same published mapping: the corporate forms'
// default is "http://eltax.jp/" and the name of their tax business
// element (HOJIN_DOFUKEN), and KOJIN_TOKUCYO is the tax business element
// of ours (GYOMU_TAX). The operator discloses its schemas to software
// makers on application only, so the value is the default of a setting
// ([ELTAX] NAMESPACE of DenshiShinseiInfo.ini, beside the portal's
// address) that an office whose disclosed schema names another sets.
inline constexpr Namespace kEltaxKojinTokucyo{
    "", "http://eltax.jp/KOJIN_TOKUCYO",
    "freee tax_return API v3 帳票項目マッピング: 名前空間 (http://eltax.jp/HOJIN_DOFUKEN), by its pattern"};

inline constexpr const char* kEtaxProcedure = "PHS0051";
inline constexpr const char* kEltaxProcedure = "R0502800";

// A version that holds from `fromYear` on, until the next entry's year.
struct YearVersion {
  int fromYear;
  const char* vr;
};

// The first entry whose year the given year reaches, the tables being
// ordered newest first; the last entry covers every earlier year.
template <int N>
constexpr const char* VersionOf(const YearVersion (&table)[N], int year) {
  for (int i = 0; i < N; ++i)
    if (year >= table[i].fromYear) return table[i].vr;
  return table[N - 1].vr;
}

// PHS0051 by year-end year.
inline constexpr YearVersion kPhs0051Vr[] = {{2025, "25.0.0"}, {2024, "23.1.0"}, {2023, "23.0.0"}, {2022, "22.0.0"},
                                             {2021, "21.0.0"}, {2020, "20.0.0"}, {0, "18.0.1"}};
// The IT section: the earlier years carry the higher number.
inline constexpr YearVersion kItVr[] = {{2020, "1.4"}, {0, "1.5"}};
// The withholding slip HSZ062 and the summary HSZ600.
inline constexpr YearVersion kHsz062Vr[] = {{2025, "6.0"}, {2023, "5.0"}, {2022, "4.0"}, {2020, "3.0"}, {0, "2.0"}};
inline constexpr YearVersion kHsz600Vr[] = {{2021, "3.0"}, {0, "2.0"}};

// eLTAX forms: the form id (also its element name) and its vr.
struct EltaxForm {
  int fromYear;
  const char* id;
  const char* vr;
};
inline constexpr EltaxForm kEltaxSummaryForms[] = {
    {2023, "R0502AA230", "230"}, {2020, "R0502AA200", "200"}, {2015, "R0502AA160", "160"}, {0, "R0502AA070", "070"}};
inline constexpr EltaxForm kEltaxDetailForms[] = {{2025, "R0502AB250", "250"}, {2024, "R0502AB240", "240"},
                                                  {2023, "R0502AB230", "230"}, {2022, "R0502AB220", "220"},
                                                  {2020, "R0502AB200", "200"}, {2018, "R0502AB180", "180"},
                                                  {0, "R0502AB160", "160"}};

template <int N>
constexpr const EltaxForm& FormOf(const EltaxForm (&table)[N], int year) {
  for (int i = 0; i < N; ++i)
    if (year >= table[i].fromYear) return table[i];
  return table[N - 1];
}

}  // namespace efiling
