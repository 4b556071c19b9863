// The one-line memory and disk status of banners and error reports.
#pragma once

// "%ldMB RAM | PhysAvailHeap: %ldKB (%ld%% Free) | %s Disk Free", at most
// 254 characters, into a buffer of at least 255 bytes; gives the buffer.
char* GetMemoryStatusStr(char* buffer);
