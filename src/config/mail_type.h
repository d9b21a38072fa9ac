// What the marker line of the message says, and the host state of one interactive run.
#pragma once

#include <string>

namespace kvn {

enum class MailType { Netmail = 0, NoMarker = 1, Echomail = 2 };

struct HostState {
  std::string HostDir;     // $XP exactly as set
  std::string MarkerLine;  // first line of the message, at most 80 bytes
  MailType mail_type = MailType::NoMarker;
  std::string message_path;  // parameter 1
};

}  // namespace kvn
