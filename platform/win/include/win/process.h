// Starting programs, documents and web addresses. A Windows command line is
// split into arguments by the Windows rules and the program is started
// from that argument vector (posix_spawn), never through a shell. A
// program named by a Windows path runs from the drive map, found also
// without its ".exe"; a bare name is looked for in the program folder and
// then on PATH. Documents and http(s) addresses open with xdg-open.
// The show states (SW_*) are in win/wnd.h; they are accepted and ignored.
#pragma once

#include <string>
#include <vector>

#include "win/kernel.h"
#include "win/types.h"

#define CREATE_NEW_CONSOLE 0x00000010u
#define CREATE_NO_WINDOW 0x08000000u
#define NORMAL_PRIORITY_CLASS 0x00000020u
#define STILL_ACTIVE 259u
#define STARTF_USESHOWWINDOW 0x00000001u

struct STARTUPINFO {
  DWORD cb;
  LPSTR lpReserved, lpDesktop, lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
  WORD wShowWindow, cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput, hStdOutput, hStdError;
};
using LPSTARTUPINFO = STARTUPINFO*;
using STARTUPINFOA = STARTUPINFO;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

#define SEE_MASK_DEFAULT 0x00000000u
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define SEE_MASK_NOASYNC 0x00000100u
#define SEE_MASK_FLAG_DDEWAIT SEE_MASK_NOASYNC
#define SEE_MASK_FLAG_NO_UI 0x00000400u

struct SHELLEXECUTEINFO {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  LPVOID lpIDList;
  LPCSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;
};
using LPSHELLEXECUTEINFO = SHELLEXECUTEINFO*;
using SHELLEXECUTEINFOA = SHELLEXECUTEINFO;

// ShellExecute results of 32 or less are errors.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// lpApplicationName null: the program is the command line's first argument.
BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                   LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                   LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFO lpStartupInfo,
                   LPPROCESS_INFORMATION lpProcessInformation);
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
// No input queue to wait for here: returns 0 at once for a live process.
DWORD WaitForInputIdle(HANDLE hProcess, DWORD dwMilliseconds);
// Above 31 on success; 2 file not found, 3 path not found, 11 bad format.
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);
// Verb null or "open" (the only verb): a program starts with lpParameters
// split into arguments; a document or an http(s) address opens with
// xdg-open. Returns a value above 32 on success.
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd);
BOOL ShellExecuteEx(SHELLEXECUTEINFO* pExecInfo);
#define CreateProcessA CreateProcess
#define WinExecA WinExec
#define ShellExecuteA ShellExecute
#define ShellExecuteExA ShellExecuteEx

namespace wp {
// The arguments of a Windows command line, by the C runtime's rules
// (quotes, backslashes before quotes, "" inside quotes); the first one,
// the program, takes no backslash escapes. CP932 aware.
std::vector<std::string> SplitCommandLine(const char* cmdLine);
// Host path of the program a Windows name starts, or empty.
std::string FindProgram(const std::string& winName);
// Starts args[0] (a name found as FindProgram finds it) with the host-form
// arguments as they are, not waited for; false with the last error set.
bool StartProgram(const std::vector<std::string>& args);
}  // namespace wp
