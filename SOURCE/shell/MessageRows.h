// The message list of the status window: owner-drawn rows of variable
// height, one per message (item data kind 28, value = message index), with
// a severity icon, the wrapped text and buttons for the message's log and
// the network object it names.
#pragma once

#include "platform/kit/NativeFont.h"

#include <string>

// Appends a row for message `index`, high enough for its wrapped text (at
// least 35 pixels when it names a network object), and scrolls it into
// view when its bottom lies below the list. The row, or -1.
int AddMessageRow(WINDOW list, const char* text, int index);
// The height of a message row of that width and text.
int MessageRowHeight(HDC dc, int width, const std::string& text);
// A click into the list (its last click point): in the right-hand 90
// pixels of the selected row, line 0 opens the message's log (type 99: the
// table editor of type 68), the lines below show the object the text
// names. With test set nothing is opened. 1 while the program is busy
// (nothing happens), else 0.
int MessageListClick(WINDOW list, int test);
// Writes "ERROR", "WARNING" or "OK" by the message's class, the row text
// and an empty line for each row; through a temporary file renamed over
// the old one. 1, or 0 after the assertion "file".
int SaveMessageList(WINDOW list, const char* path);
