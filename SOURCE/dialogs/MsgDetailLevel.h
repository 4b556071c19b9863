// The message detail level that the user chose in the message dialogs (0,
// 1, 2, ...): how much the long operations write into their logs.
#pragma once

// 1 until the user chooses another level.
inline int gMsgDetailLevel = 1;
