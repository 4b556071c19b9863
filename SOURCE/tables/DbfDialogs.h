// The engine's messages and questions. The engine runs on worker threads
// too, while the dialogs belong to the interface thread: a message from a
// worker is logged at once and shown by the interface thread through the
// kit's hand-over; a question is asked only on the interface thread.
#pragma once

#include <string>

// Shows a finished text as a message (BaseMessage), on the interface thread.
void DbfShowMessage(const std::string& text);
// The same with the last system error appended (MessageDlogLastError).
void DbfShowMessageLastError(const std::string& text);
// A formatted text into a std::string.
std::string DbfFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
