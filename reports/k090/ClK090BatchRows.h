// The rows the filing writers take of each employee of a list (the master,
// the year-end row and the pay headers), read a batch of employees at a
// time: one statement each for the ids of the next batch of the list.
// Private to the filing writers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ClK090Proc.h"
#include "TblRecords.h"

class K090BatchRows {
 public:
  // The rows of the employees whose ids lie in from..to, each list in id
  // order (the headers by id and month); 0 or the read's code.
  using Reader = std::function<long(long from, long to, std::vector<StSHEDINFO>* sheds,
                                    std::vector<StNDATINFO>* ndats, std::vector<ClK090Proc::IdPayHead>* heads)>;
  // The same of the employees at ids[first] to ids[first + count - 1], for
  // a list whose order the reader knows how to bound.
  using SpanReader =
      std::function<long(const std::vector<int32_t>& ids, size_t first, size_t count, std::vector<StSHEDINFO>* sheds,
                         std::vector<StNDATINFO>* ndats, std::vector<ClK090Proc::IdPayHead>* heads)>;
  explicit K090BatchRows(Reader read)
      : read_([read = std::move(read)](const std::vector<int32_t>& ids, size_t first, size_t count, auto* sheds,
                                       auto* ndats, auto* heads) {
          const auto [lo, hi] = std::minmax_element(ids.begin() + static_cast<long>(first),
                                                    ids.begin() + static_cast<long>(first + count));
          return read(*lo, *hi, sheds, ndats, heads);
        }) {}
  explicit K090BatchRows(SpanReader read) : read_(std::move(read)) {}

  // The master and year-end row of ids[k] (each left as given when none
  // was read; shedFound says whether the master was) and its pay headers.
  long Of(const std::vector<int32_t>& ids, size_t k, StSHEDINFO* shed, StNDATINFO* ndat,
          std::vector<ClK090Proc::PayHead>* heads, bool* shedFound = nullptr) {
    if (k < first_ || k >= first_ + count_) {
      first_ = k;
      count_ = std::min(kBatch, ids.size() - k);
      if (long r = read_(ids, k, count_, &sheds_, &ndats_, &heads_); r < 0) {
        count_ = 0;
        return r;
      }
    }
    const int32_t id = ids[k];
    auto byId = [](const auto& row, int32_t want) { return row.ShainID < want; };
    bool found = false;
    if (auto it = std::lower_bound(sheds_.begin(), sheds_.end(), id, byId); it != sheds_.end() && it->ShainID == id)
      *shed = *it, found = true;
    if (shedFound) *shedFound = found;
    if (auto it = std::lower_bound(ndats_.begin(), ndats_.end(), id, byId); it != ndats_.end() && it->ShainID == id)
      *ndat = *it;
    heads->clear();
    for (auto it = std::lower_bound(heads_.begin(), heads_.end(), id, byId); it != heads_.end() && it->ShainID == id;
         ++it)
      heads->push_back(it->head);
    return 0;
  }

 private:
  static constexpr size_t kBatch = 256;
  SpanReader read_;
  size_t first_ = 0, count_ = 0;
  std::vector<StSHEDINFO> sheds_;
  std::vector<StNDATINFO> ndats_;
  std::vector<ClK090Proc::IdPayHead> heads_;
};
