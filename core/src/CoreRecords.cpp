// Bindings of the table records come from the table definitions.
#include "CoreRecords.h"

#include "TblDef.h"

template <class Row>
CoreTableRecord<Row>::CoreTableRecord(IZAMDatabase* db, IZAMRecordset* rs)
    : CoreBoundRecord(db, rs, &row, dacr::TableOf<Row>().bind, static_cast<long>(dacr::TableOf<Row>().columnCount)) {}

template class CoreTableRecord<StKDBKINFO>;
template class CoreTableRecord<StKDBXINFO>;
template class CoreTableRecord<StKKDKINFO>;
template class CoreTableRecord<StKRYSINFO>;
template class CoreTableRecord<StKKANINFO>;
template class CoreTableRecord<StKSYKINFO>;
template class CoreTableRecord<StAREAINFO>;
template class CoreTableRecord<StBANKINFO>;
template class CoreTableRecord<StSITNINFO>;
template class CoreTableRecord<StBUMNINFO>;
template class CoreTableRecord<StIMDTINFO>;
template class CoreTableRecord<StPCNTINFO>;
template class CoreTableRecord<StSGRPINFO>;
template class CoreTableRecord<StSSTDINFO>;
template class CoreTableRecord<StHISTINFO>;
