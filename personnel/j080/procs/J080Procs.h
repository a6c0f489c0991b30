// Registers the employee list's stored procedures once per process.
#pragma once

#include <string>

void J080RegisterProcedures();
// Registers them again (after a test replaced one).
void J080RegisterProceduresAgain();

// The history detail of export row n (0..382) of CreateRirekiInfo2, as
// "<section>-<detail>" (UTF-8, full-width digits as ASCII) and its
// occurrence among equal names (0 the first); empty for the rows the export
// does not use. Names resolve against the definitions in the same form.
const char* J080ExportRowName(int row, int* occurrence);
std::string J080PlainName(const std::string& utf8);
