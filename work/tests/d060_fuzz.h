// One input of the line-parser fuzzing: the bytes as a recorder file, read
// by each family's parser, gathered into a code list, and recognised.
// Shared by the libFuzzer target (tests/fuzz/) and the replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "D060Types.h"
#include "d060/ClD060Proc.h"
#include "d060/ClD060ProcSub.h"
#include "win/paths.h"

namespace d060fuzz {

// Parses `data` as every family; the count of work records made.
inline long One(const uint8_t* data, size_t size) {
  const std::string src = "C:\\fuzz.csv", work = "C:\\fuzz.dat", err = "C:\\fuzz_err.txt";
  {
    std::ofstream f(wp::ToHostPath(src), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  long records = 0;
  for (int format : {0, 2, 4, 7}) {
    auto parser = ClD060ProcSub::Make(format);
    int flag = 0;
    parser->ReadFile(src.c_str(), work.c_str(), err.c_str(), d060::kFormatName[format], format, &flag);
    d060::CodeList codes, unmatched;
    d060::PairList matched;
    if (parser->GetCodeList(work.c_str(), &codes) == 0) parser->MakeShougouList(codes, &unmatched, &matched);
    records += static_cast<long>(codes.size());
  }
  ClD060Proc proc;
  long kind = 0;
  for (int variant : {0, 1}) proc.CheckFileFormat(src.c_str(), &kind, variant);
  std::string line(reinterpret_cast<const char*>(data), size);
  line = line.substr(0, line.find('\n'));
  char out[261];
  for (long i = -1; i < 12; ++i) ClD060Proc::GetCsvItem(line.c_str(), i, out);
  return records;
}

}  // namespace d060fuzz
