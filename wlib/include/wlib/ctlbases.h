// The MFC control classes the subclasses of this library derive from
// (CButton, CEdit, CStatic, CListBox, CCheckListBox, CComboBox, CTabCtrl,
// CSpinButtonCtrl, ...), from the control layer.
#pragma once

#include <win/afxctl.h>
