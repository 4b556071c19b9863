// The help buttons of the dialogs. The program has no help file that this
// system can open, so a help request says so in a message and a protocol
// line naming the dialog's help context.
#pragma once

#include <cstdint>

void HilfeZeigen(int32_t Kontext);
