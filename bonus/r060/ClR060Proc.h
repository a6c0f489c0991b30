// The bonus simulation's processor: for every employee of the last query
// the base amount (basic pay made monthly plus the standing amounts of the
// added items) and the simulated amount (base times the multiplier), the
// multiplier reached, the totals, the rows the window shows, the
// write-back into the employee master, and the printed list (23 employees
// a page, the totals on line 23).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ClR060Access.h"
#include "StR060.h"
#include "wlib/conv.h"

struct StCOMPINFO;
struct StITEMINFO;

inline constexpr int kR060Lines = 23;  // printed employees a page
inline constexpr int64_t kR060MaxYen = 999999999;

// One page's fields in the order they are made (names and values, CP932).
using R060Fields = std::vector<std::pair<std::string, std::string>>;

// The multiplier text as typed: 0 and the value (1/10,000) when it reads
// as 0.0001 to 9.9999, -17502 when empty, -17503 otherwise.
long R060CheckRate(const char* text, CY* rate);

class ClR060Proc {
 public:
  // The pay group's items offer no basic pay (12001) to simulate from.
  static constexpr long kNoBasePay = -17504;
  ClR060Proc();
  virtual ~ClR060Proc();
  ClR060Proc(const ClR060Proc&) = delete;
  ClR060Proc& operator=(const ClR060Proc&) = delete;

  long Init();
  long GetCurrentGroup(long* group);
  long ReadTarget(long group, long bumon, long payForms, long* count);
  long ReadGroupItems(long group, long* count1, long* count2);
  long FindBasePayItem(StR060GITMDATA* row);
  long GetGroupItem(StR060GITMDATA* row, long index);
  // Basic pay added, then every kind-2 item excluded, into `items` with
  // room for `room` entries: the items past the room are left out.
  long MakeItemList(const StR060CAL* cal, long* count, StR060CALITEM* items, long room);

  long Calculate(const StR060CAL* cal, long* overflow);
  long CalcTotal();
  const StR060TOTAL& GetTotal() const { return m_total; }
  long GetEntry(StR060SIMDATA* out, long index) const;
  long GetRowData(StR060MTRXDATA* out, long index);
  long DeleteEntry(long index);
  long SetSimAmount(CY amount, long index);
  long GetTotalText(char texts[4][16]);
  long UpdateShain();
  long GetMaxPage() const { return GetCount() / kR060Lines + 1; }
  long GetCount() const { return static_cast<long>(m_order.size()); }

  // Typed amounts and dropped employees of this run, by employee number:
  // a reload of the same conditions puts them back (ReapplyEdits); a run
  // with new conditions starts without them (ForgetEdits).
  void ForgetEdits();
  long ReapplyEdits();

  long SetPrintHeader(const StR060CAL* cal);
  // The fields of printed page `page` (from 1); 0 or the row's error.
  long MakeFormFields(long page, const StR060CALITEM* items, R060Fields* out);
  void SetFormData(long page, const StR060CALITEM* items);

  // The rules, for the window and tests.
  long CalcBaseAmount(const StR060SHEDDATA& row, const StR060CAL& cal, const StCOMPINFO& comp,
                      const StITEMINFO& item, CY* base);
  static CY CalcSimAmount(CY base, CY rate, CY master, long* overflow);
  static int64_t CalcRate(CY base, CY sim);

  ClR060Access* GetAccess() const { return m_access.get(); }

 private:
  std::unique_ptr<ClR060Access> m_access;
  bool m_ready = false;
  std::vector<StR060SIMDATA> m_entries;  // one zero-filled block per run
  std::vector<StR060SIMDATA*> m_order;   // display order; dropped ones left out
  StR060TOTAL m_total{};
  long m_count1 = 0, m_count2 = 0;
  std::map<int32_t, CY> m_typed;
  std::set<int32_t> m_dropped;
  CConv m_conv;
  char m_company[41] = {};
  long m_era = 0;
  char m_group[31] = {};
  char m_bumon[35] = {};
};
