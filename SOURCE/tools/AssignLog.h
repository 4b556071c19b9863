// The lines of the assignment protocol: an object tied to another, an
// object tied to a pipe with the distance, a new object, an object that
// found no pipe, and the summary, which is shown as well. Each goes to the
// current protocol; nothing without one.
#pragma once

#include <cstddef>
#include <string>

class CCoreGraficObj;

// Type and number of Obj and of Target, then an empty line.
void LogAssignPair(CCoreGraficObj* Obj, CCoreGraficObj* Target);
// Type and number of Obj and of Pipe, then the distance in metres (Dist in
// coordinate units, times 1000 in kilometre networks), then an empty line.
void LogAssignDist(CCoreGraficObj* Obj, CCoreGraficObj* Pipe, double Dist);
// Type and number of a new object.
void LogAssignObj(CCoreGraficObj* Obj);
// Type and number of an object that found no pipe (an error line).
void LogAssignNoPipe(CCoreGraficObj* Obj);
// The summary: outside an assignment run written to the protocol and shown
// as a status message; during a run only written to the protocol as an
// error-kind line framed by empty lines. Either way it is added, with a
// line break, to the collected text of the run.
void AssignMessage(const char* Format, ...) __attribute__((format(printf, 1, 2)));

// The collected text holds at most this many characters; more is cut.
inline constexpr size_t ASSIGN_COLLECTED_MAX = 4095;
// Starts a run's collection: the text emptied and summaries kept out of
// the status messages.
void BeginAssignMessages();
// Ends it: summaries are shown again; the text stays until the next run.
void EndAssignMessages();
// The summaries collected since the last reset.
const std::string& AssignCollectedText();
