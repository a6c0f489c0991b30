// Named file mappings and mutexes, as the single-instance mark uses them.
// A named object lives as long as some process holds a handle to it: each
// holder keeps a shared file lock on the object's file, so the objects of a
// process that died vanish with it. Objects are visible to the same user
// only (a private folder, files readable by the owner alone); security
// attributes are accepted and not applied. "Global\" and "Local\" prefixes
// name the same per-user objects.
#pragma once

#include <string>

#include "win/kernel.h"
#include "win/types.h"

#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define SEC_COMMIT 0x08000000u
#define FILE_MAP_COPY 0x0001u
#define FILE_MAP_WRITE 0x0002u
#define FILE_MAP_READ 0x0004u
#define FILE_MAP_ALL_ACCESS 0x000F001Fu
#define SYNCHRONIZE 0x00100000u
#define MUTEX_MODIFY_STATE 0x0001u
#define MUTEX_ALL_ACCESS 0x001F0001u
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u

// Only page-file mappings (hFile INVALID_HANDLE_VALUE). GetLastError() is
// ERROR_ALREADY_EXISTS when the named mapping existed; the handle then
// refers to it, at its existing size.
HANDLE CreateFileMapping(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect, DWORD dwMaximumSizeHigh,
                         DWORD dwMaximumSizeLow, LPCSTR lpName);
// Null with ERROR_FILE_NOT_FOUND when no live process holds the mapping.
HANDLE OpenFileMapping(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap);
BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);

// A mutex is owned by a thread and may be taken again by its owner. When
// the owner's process ends while owning it, the next wait gets
// WAIT_ABANDONED and the ownership. With bInitialOwner, a caller that
// finds the mutex existing does not own it (ERROR_ALREADY_EXISTS).
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
HANDLE OpenMutex(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
BOOL ReleaseMutex(HANDLE hMutex);
#define CreateFileMappingA CreateFileMapping
#define OpenFileMappingA OpenFileMapping
#define CreateMutexA CreateMutex
#define OpenMutexA OpenMutex

namespace wp {
// The private folder of the named objects: $XDG_RUNTIME_DIR/wagemont, else
// /tmp/wagemont-<uid>; empty (and refused) when it is not ours alone.
std::string NamedObjectFolder();
// The file name an object name becomes inside that folder.
std::string NamedObjectFileName(const char* kind, const char* name);
}  // namespace wp
