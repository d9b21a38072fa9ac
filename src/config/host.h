// The host directory ($XP), the marker line of the message and the mail type.
#pragma once

#include <string>
#include <string_view>

#include "config/mail_type.h"
#include "config/settings.h"

namespace kvn {

class Console;

// The mail type that a marker line names: netmail for "$KVN-NM", else echomail for
// "$KVN-EM", else no marker (any case, anywhere in the line).
MailType MailTypeOfMarker(std::string_view marker_line);

// The first line of `text`, at most 80 bytes.
std::string MarkerLineOf(std::string_view text);

// Sets HostDir from $XP, then MarkerLine and the mail type from the first line of the
// message `message_path`. When $XP is unset, empty or no directory, writes "Umgebungs-
// variable XP nicht gesetzt - Enter zum Beenden", waits for Enter and ends the program
// (ProgramExit with code 0). Returns false when the message is unnamed, unreadable or
// carries no marker.
bool ReadHostAndMarker(HostState& host, const std::string& message_path, Console& console);

// The two -OFF markers of the marker line for this run: "$KVN-NM-OFF" switches
// FastRunNM off; otherwise "$KVN-EM-OFF" switches FastRunEM off and makes the mail an
// echomail.
void ApplyFastRunOff(HostState& host, Settings& settings);

}  // namespace kvn
