// What the journal export's dialogs share: the module of their templates,
// the key messages, the storage file kinds and the storage sign-in.
#pragma once

#include "win/types.h"
#include "win/wndres.h"

class CWnd;

inline constexpr UINT kT020KeyMsg = 1204;
inline constexpr UINT kT020SelectMsg = 1294;
inline constexpr long kT020DlgKino = 9020;
inline constexpr long kT020JournalKind = 5;
inline constexpr long kT020MasterKind = 6;
// Step 2's question for the payments whose employees' class is not journaled.
inline constexpr long kT020LeftOutMsg = 27122;
inline HINSTANCE T020Module() { return WmFindModule("ZAMBTOOL"); }

// Init, the mode unless signed in already, optionally SetShowAddUser(0),
// and Authenticate(mode): 1 signed in (the flag set), 0 failed.
int T020StorageSignIn(CWnd* parent, int* signedIn, long authMode, bool hideAddUser);
// The storage's capacity and use in MB and the use in percent (0 when
// either is unknown); false when the sizes cannot be read.
bool T020StorageUsage(long* capacityMb, double* usedMb, double* percent);
