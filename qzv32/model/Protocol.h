// The protocol file: one line per message, CR LF ended. After every 100
// lines the file is begun anew, but nothing is lost: its lines first go to
// the companion file "<protocol>.1", which keeps the last full round of
// lines and every warning and error line of the run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The companion file that takes the lines of a finished round.
std::filesystem::path ProtokollVorgaenger(const std::filesystem::path& protokoll);

// Writes `line` with the date and time when `mitZeit`; does nothing when no
// protocol is active, its file is gone or cannot be opened.
void ProtokollZeile(std::string_view line, bool mitZeit);

// The current date (the user's short format) and time (hh:mm:ss), and
// both with a blank between them as a protocol line ends.
std::string Systemdatum();
std::string Systemzeit();
std::string ProtokollZeitstempel();

// The protocol of the run for the batch's protocol copy: the warning and
// error lines kept in the companion file, then every line of the protocol
// file, each cut to 255 characters, CR LF ended. With `nurFehler` only the
// warning and error lines of both.
std::string ProtokollKopie(bool nurFehler = false);
