// What the portal application dialogs share: a text cut at a whole CP932
// character within a byte limit, the portal's error lines as a message
// detail, and the report lists of the detail and notice dialogs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "StPSRecords.h"

class CDialog;
class ClListCtrlSub;

std::string K100CutText(const char* text, long bytes);
// Each error as its code, a line end and its message; errors apart by a line end.
std::string K100ErrorLines(const StPSList<StPSErrorInfo>& errors, long count);
// Subclasses the list `id` of the dialog with the look's font and
// colours, its columns centred, each of `chars` double-width characters.
void K100SetUpList(CDialog* dialog, ClListCtrlSub& list, int id, const std::vector<std::pair<const char*, int>>& columns);
