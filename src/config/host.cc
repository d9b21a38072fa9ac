#include "config/host.h"

#include <string_view>

#include "common/text.h"
#include "common/text_reader.h"
#include "platform/environment.h"
#include "platform/file_io.h"
#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::size_t kMarkerWidth = 80;

// Enough of the file's start to hold its first line: the message body is not needed.
bool ReadFirstLineBytes(const std::string& path, std::string& out) {
  const RegularFile file = OpenRegularFile(path);
  if (!file) return false;
  char buf[4096];
  for (;;) {
    const ssize_t n = ReadAll(file.fd.get(), buf, sizeof buf);
    if (n <= 0) break;  // a read error keeps what was read so far
    // Only the new bytes are searched: a first line of many megabytes costs one pass.
    const std::string_view fresh(buf, static_cast<std::size_t>(n));
    out.append(fresh);
    if (fresh.find_first_of("\r\n\x1a") != std::string_view::npos) break;
  }
  return true;
}

}  // namespace

MailType MailTypeOfMarker(std::string_view marker_line) {
  if (ContainsNoCase("$KVN-NM", marker_line)) return MailType::Netmail;
  if (ContainsNoCase("$KVN-EM", marker_line)) return MailType::Echomail;
  return MailType::NoMarker;
}

std::string MarkerLineOf(std::string_view text) {
  TextReader reader(text);
  return reader.ReadLine(kMarkerWidth);
}

HostOutcome ReadHostAndMarker(HostState& host, const std::string& message_path) {
  host.HostDir = GetEnv("XP").value_or("");
  if (host.HostDir.empty() || !DirExists(host.HostDir)) return HostOutcome::NoHostDir;
  host.message_path = message_path;
  if (message_path.empty()) return HostOutcome::NoMarker;
  std::string head;
  if (DirExists(message_path) || !ReadFirstLineBytes(message_path, head))
    return HostOutcome::NoMarker;
  host.MarkerLine = MarkerLineOf(head);
  host.mail_type = MailTypeOfMarker(host.MarkerLine);
  return host.mail_type == MailType::NoMarker ? HostOutcome::NoMarker : HostOutcome::Ok;
}

void ApplyFastRunOff(HostState& host, Settings& settings) {
  if (ContainsNoCase("$KVN-NM-OFF", host.MarkerLine)) {
    settings.FastRunNM = false;
  } else if (ContainsNoCase("$KVN-EM-OFF", host.MarkerLine)) {
    settings.FastRunEM = false;
    host.mail_type = MailType::Echomail;
  }
}

}  // namespace kvn
