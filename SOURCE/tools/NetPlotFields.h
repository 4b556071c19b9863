// netinfo's set-up of value texts: the plot-field list of an element type
// given by field names, option variables given by name, and the
// configuration file that carries them to the program.
#pragma once

#include <filesystem>
#include <string_view>

class CNetzManager;

// Sets the plot-field list of one type from "<ID tag>:<field>,<field>..."
// (the tag and the names in any case; an empty name list empties the
// list). 0, or -1 with a message on stderr for a malformed option, an
// unknown type, a type without table or a field the table lacks; the list
// is then unchanged.
int SetPlotFields(CNetzManager& netz, std::string_view request);

// Sets the option variable of "<name>=<integer>" (a 16- or 32-bit
// variable of the option table, by its name as the table gives it) for
// the configuration file to carry. 0, or -1 with a message on stderr.
int SetOptionVariable(std::string_view request);

// Writes the whole configuration file, the field selections of the open
// network included. 0, or -1 with a message on stderr.
int WritePlotFieldKonfig(const std::filesystem::path& path);
