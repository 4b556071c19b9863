// Date and time texts for users.
#pragma once

// Today's local date in the user's short date format (at most 255
// characters); gives the buffer.
char* GetLocalDateStr(char* buffer);
