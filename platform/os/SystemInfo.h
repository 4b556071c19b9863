// Facts about the user, the machine and this process, as the log header,
// the internal-error report and the user administration show them.
#pragma once

#include <string>

namespace os {

// Login name of the effective user; "?" when the password database has none.
std::string UserName();
std::string HostName();
// One line naming the system, for example "Linux 6.1.0-18-amd64 #1 SMP ... x86_64".
std::string OsVersionLine();
// True for the super-user, the counterpart of an administrator.
bool IsAdministrator();
// The processor's model name from /proc/cpuinfo, or the machine type.
std::string ProcessorDescription();
// Processors this process may run on (at least 1).
int ProcessorCount();
// Lets this process run only on the processors whose bits are set in
// `mask` (bit 0 = processor 0): 0, or the errno value (EINVAL for a mask
// of no usable processor).
int SetProcessAffinity(unsigned long mask);
int ThreadId();
int ProcessId();
// The system's text for an errno value.
std::string LastErrorText(int err);

} // namespace os
