// The cash denomination table's processor: the department table, the
// break-down of each cash amount into notes and coins, the department
// subtotals and company total, the two display orders, the printed pages
// (15 lines, optionally a new page per large department) and the text
// export (header TR050OH, column titles TR051OH, body TR050OB).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ClR050Access.h"
#include "ClTextAccessor.h"
#include "wlib/conv.h"

inline constexpr long kR050Face[kR050Kinds] = {10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1};
inline constexpr const char* kR050KindNames[kR050Kinds] = {"10,000円", "5,000円", "2,000円", "1,000円", "500円",
                                                          "100円",    "50円",    "10円",    "5円",    "1円"};
inline constexpr int kR050Lines = 15;  // printed lines a page

#pragma pack(push, 1)
struct __attribute__((packed)) StR050ROW {
  char ShainCode[9];  // "%06d", "＜小計＞" in a subtotal row
  char BumonName[31];
  int32_t BumonID;
  char Name[31];  // a subtotal's "n名"
  CY GenkinKin;
  CY Count[kR050Kinds];
};
#pragma pack(pop)

struct StR050SUBTOTAL {
  long Count = 0;
  std::vector<int32_t> Rows;  // cash rows in the order met
  StR050ROW Row{};
};


// One page's fields in the order they are made (names and values, CP932).
using R050Fields = std::vector<std::pair<std::string, std::string>>;


// The pieces of each denomination in use (ten flags) for one amount.
void R050Break(CY amount, const int32_t* kinds, CY* counts);

namespace r050text {

#pragma pack(push, 1)
struct __attribute__((packed)) HeadRecord {
  char bonusName[51], group[49], order[22], payDate[28];
};
struct __attribute__((packed)) TitleRecord {
  char bumon[31], code[11], name[31], col[11][12];
};
struct __attribute__((packed)) BodyRecord {
  char bumon[31], code[11], name[31];
  CY kin;
  CY count[kR050Kinds];
};
#pragma pack(pop)
static_assert(sizeof(HeadRecord) == 150 && sizeof(TitleRecord) == 205 && sizeof(BodyRecord) == 161);

struct Layouts {
  HeadRecord head{};
  TitleRecord title{};
  BodyRecord body{};
  std::unique_ptr<ClTextAccessor> headAcr, titleAcr, bodyAcr;
};
// The three accessors; false when memory is short.
bool Make(Layouts* out);
// Drops the columns of unused denominations (and 所属 in code order)
// behind the active ones, in both column layouts; returns how many.
long DropColumns(Layouts* l, const int32_t* kinds, long order);

}  // namespace r050text

class ClR050Proc {
 public:
  ClR050Proc();
  ~ClR050Proc();
  ClR050Proc(const ClR050Proc&) = delete;
  ClR050Proc& operator=(const ClR050Proc&) = delete;

  long ResetAccess();
  void SetDenominations(const int32_t* kinds);
  long LoadData(StR050COND cond, long order, long* rows);
  long CountAll(long yearCount, StR050TOTAL* total, long order, long rows);
  // Display position `pos`; `subtotal` (optional) 1 for a subtotal row.
  long GetRow(StR050ROW* row, long pos, long order, int* subtotal = nullptr);
  long GetSubtotalCount() const { return m_subtotals; }
  long GetBonusInfo(long yearCount, long* payDate, char* name, size_t nameSize);

  long GetPageCount(long order, long rows, const StR050PRN& prn);
  long MakePageLayout(long rows);
  const std::vector<std::array<int32_t, 16>>& GetPageLayout() const { return m_layout; }
  // The fields of printed page `page` (from 1); 0 or the row's error.
  long MakeFormFields(long page, const StR050PAGEINFO& info, R050Fields* out);
  // Hands page `page` to the print manager; errors go to SetErrCode.
  void SetFormData(long page, const StR050PAGEINFO& info);
  long WriteText(ClTextAccessor* header, ClTextAccessor* titles, ClTextAccessor* body, long kind, const char* path,
                 const StR050PAGEINFO& info);

  const std::vector<StR050BUMON>& Bumon() const { return m_bumon; }
  ClR050Access* GetAccess() const { return m_access.get(); }

 private:
  long CountRow(long k, StR050ROW* row);
  long FindBumon(long section) const;
  void FreeBumonData();
  // The layout of department order with a page per large department.
  long Walk(long rows, std::vector<std::array<int32_t, 16>>* pages);

  int32_t m_kinds[kR050Kinds] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::unique_ptr<ClR050Access> m_access;
  std::vector<int32_t> m_list;  // display list of department order
  bool m_listBuilt = false;
  std::vector<std::array<int32_t, 16>> m_layout;
  CConv m_conv;
  long m_subtotals = 0;
  std::vector<StR050BUMON> m_bumon;
  std::vector<std::unique_ptr<StR050SUBTOTAL>> m_subtotalStore;
};
