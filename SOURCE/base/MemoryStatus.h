// The one-line memory and disk status of banners and error reports, the
// memory accounting table written after a network is read, and the memory
// figures other parts ask for.
#pragma once

// "%ldMB RAM | PhysAvailHeap: %ldKB (%ld%% Free) | %s Disk Free | ZOLVEX
// uses %ldKB (workSet %s)", at most 254 characters, into a buffer of at
// least 255 bytes; gives the buffer.
char* GetMemoryStatusStr(char* buffer);
// The table of the open network's element managers, framed by lines of 80
// "=", to the trace file at level 1; gives 0.
int LogMemoryAccounting();
// Free virtual address space of the process in KB, plus 1 (at most INT_MAX).
int GetAvailVirtualKB();
// Installed physical memory in MB, plus 1.
int GetTotalPhysMB();
// "\n%s: %s %s:\n" with the computer name, today's short date and the time.
char* GetComputerDateHeader(char* buffer, int size);
