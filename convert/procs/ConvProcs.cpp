// The conversion's procedures: the log row of an older company database
// written into the new one. Arguments are bound parameters.
#include "procs/ConvProcs.h"

#include <mutex>
#include <string>
#include <vector>

#include "ExpCatalogue.h"
#include "db/procs.h"

void ConvRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The log table's columns are those of the catalogue's layout (MNLGT's).
    const expcat::Layout* l = expcat::Find(expcat::MakeTag("LGDT"));
    std::vector<std::string> params;
    std::string names, values;
    for (uint32_t i = 0; i < l->columnCount; ++i) {
      params.push_back(l->columns[i].name);
      names += std::string(i ? ", " : "") + "LGDT_" + l->columns[i].name;
      values += std::string(i ? ", " : "") + "@" + l->columns[i].name;
    }
    wpdb::RegisterSqlProcedure("kwen_sp_CMN_WriteRecordDataLGDT", params,
                               "INSERT INTO LGDT (" + names + ") VALUES (" + values + ")");
  });
}
