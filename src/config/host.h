// The host directory ($XP), the marker line of the message and the mail type.
#pragma once

#include <string>
#include <string_view>

#include "config/mail_type.h"
#include "config/settings.h"

namespace kvn {

// The host state of one interactive run.
struct HostState {
  std::string HostDir;     // $XP exactly as set
  std::string MarkerLine;  // first line of the message as CP437, at most 80 characters
  MailType mail_type = MailType::NoMarker;
  std::string message_path;  // parameter 1
  int message_error = 0;     // MessageUnreadable: errno of the failed open
};

// What the start-up found; the entry decides what to tell the user.
enum class HostOutcome {
  NoHostDir,          // $XP unset, empty or no directory
  MessageUnreadable,  // the message named cannot be opened (message_error says why)
  NoMarker,           // no message named, or one without a marker
  Ok,
};

// The mail type that a marker line names: netmail for "$KVN-NM", else echomail for
// "$KVN-EM", else no marker (any case, anywhere in the line).
MailType MailTypeOfMarker(std::string_view marker_line);

// The first line of `text` as CP437, at most 80 characters: decoded from UTF-8 when the
// line is UTF-8 (text_encoding.h detects it), so that a board name with umlauts matches
// its KELVAN.MAK line in either encoding.
std::string MarkerLineOf(std::string_view text);

// Sets HostDir from $XP, then, when it names a directory, MarkerLine and the mail type
// from the first line of the message `message_path`. Writes nothing and never ends the
// program: the outcome says what was found.
HostOutcome ReadHostAndMarker(HostState& host, const std::string& message_path);

// The two -OFF markers of the marker line for this run: "$KVN-NM-OFF" switches
// FastRunNM off; otherwise "$KVN-EM-OFF" switches FastRunEM off and makes the mail an
// echomail.
void ApplyFastRunOff(HostState& host, Settings& settings);

}  // namespace kvn
