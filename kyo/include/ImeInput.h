// Completion of a pending input-method composition in an edit, before a
// screen reads the edit's text (the ledger windows' message and cell edits).
#pragma once

class CWnd;

// Completes the composition pending in `edit`, drops the character
// messages it left queued (the edit already holds the text) and puts
// back the mouse cursor that was shown.
void CompleteImeInput(CWnd* edit);
