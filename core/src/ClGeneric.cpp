// ClGeneric construction: the class-wide database objects.
#include "ClGeneric.h"

_CSysMngDB* ClGeneric::sl_pSysMngDB = nullptr;
_CSysSrvDB* ClGeneric::sl_pSysSrvDB = nullptr;

ClGeneric::ClGeneric(_CSysMngDB* sysMngDb, _CSysSrvDB* sysSrvDb) {
  sl_pSysMngDB = sysMngDb;
  sl_pSysSrvDB = sysSrvDb;
}

// Leaves the class-wide pointers in place: other objects still read them.
ClGeneric::~ClGeneric() = default;
