// The calendar menu's stored procedures (schedules in the company
// database, colours in the management database), registered once.
#pragma once

void CMenuRegisterProcedures();
