#include "ctlint.h"
namespace ctl {
void RegisterEdit() {}
void RegisterListBox() {}
void RegisterComboBox() {}
}
