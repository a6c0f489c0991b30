// libFuzzer target of the time-recorder line parsers: no input may crash,
// hang or overrun a field. Built with -fsanitize=fuzzer by a clang
// configuration of the attendance library (see README); the same entry is
// replayed over mutated fixtures by D060Fuzz in the ordinary suite.
#include "../d060_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  d060fuzz::One(data, size);
  return 0;
}
