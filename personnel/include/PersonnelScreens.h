// The personnel module's screens as the main program opens them: one
// maker per function code (13010 personnel records, 13040 notices and
// certificates, 13080 employee list,
// 13090 analysis tables, 13100 work groups, 13110 history items);
// partTimer 1 from the part-timer menu.
#pragma once

class CMDIChildWnd;
class CMDIFrameWnd;

// The screen of `code` made and created under the frame; null when it
// could not be (it has then shown why) or when the code is not this
// module's.
CMDIChildWnd* PersonnelMakeScreen(long code, CMDIFrameWnd* frame, const char* title, long style, int partTimer = 0);
