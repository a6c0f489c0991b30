// The database core's own stored procedures (users, pick lists, rate-table
// patches, the bank master of a new company), registered once with the database component.
#pragma once

namespace core {
void RegisterProcedures();
}  // namespace core
