// DbTune: sets a database's compatibility level after a restore. The
// embedded engine has one level only, so the call checks its arguments and
// changes nothing. 0 done, -1 bad arguments.
#pragma once

extern "C" int UpdateDBCmpLv(const char* instance, const char* database, int level);
