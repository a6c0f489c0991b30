/*
 * Gives both registration functions empty bodies, so calling either does nothing.
 */
#include "ctlint.h"
namespace ctl {
void RegisterListBox() {}
void RegisterComboBox() {}
}
