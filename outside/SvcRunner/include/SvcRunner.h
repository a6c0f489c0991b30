// SvcRunner: starts or restarts the service of an instance. The embedded
// instance runs with the program, so "sql start" and "sql restart" succeed
// at once; anything else is refused. Returns the program's exit code:
// 0 done, 1 bad arguments.
#pragma once

int SvcRunnerMain(int argc, const char* const* argv);
