// Out-of-range access to a collection: a programming fault. Stopping here
// keeps a wrong index from overwriting the record next to the array.
#include "win/collections.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace wp {

void CollectionIndexFault(const char* where, INT_PTR index, INT_PTR size) {
  std::fprintf(stderr, "%s: index %" PRIdPTR " outside 0..%" PRIdPTR "\n", where, index, size);
  std::fflush(stderr);
  std::abort();
}

}  // namespace wp
