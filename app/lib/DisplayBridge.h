// Joins the control layer to the X display: the edits' input-method model
// takes the display's input method, and the process clipboard's text is
// the display's clipboard. Called once, after the display is open.
#pragma once

void InstallDisplayBridge();
