#include "config/host.h"

#include <algorithm>
#include <string_view>

#include "common/text.h"
#include "common/text_encoding.h"
#include "common/text_reader.h"
#include "platform/environment.h"
#include "platform/file_io.h"
#include "platform/files.h"

namespace kvn {

namespace {

constexpr std::size_t kMarkerWidth = 80;

// Enough of the file's start to hold its first line: the message body is not needed.
// 0, or the errno of an open that failed (EISDIR for a directory).
int ReadFirstLineBytes(const std::string& path, std::string& out) {
  const RegularFile file = OpenRegularFile(path);
  if (!file) return file.error;
  char buf[4096];
  for (;;) {
    const ssize_t n = ReadAll(file.fd.get(), buf, sizeof buf);
    if (n <= 0) break;  // a read error keeps what was read so far
    // Only the new bytes are searched: a first line of many megabytes costs one pass.
    const std::string_view fresh(buf, static_cast<std::size_t>(n));
    out.append(fresh);
    if (fresh.find_first_of("\r\n\x1a") != std::string_view::npos) break;
  }
  return 0;
}

}  // namespace

MailType MailTypeOfMarker(std::string_view marker_line) {
  // Netmail is tested first, so a line with both markers counts as netmail.
  if (ContainsNoCase("$KVN-NM", marker_line)) return MailType::Netmail;
  if (ContainsNoCase("$KVN-EM", marker_line)) return MailType::Echomail;
  return MailType::NoMarker;
}

std::string MarkerLineOf(std::string_view text) {
  TextReader reader(text);
  const std::string_view line = reader.ReadLineView();
  if (DetectEncoding(line) == TextEncoding::kCp437) return CutToWidth(line, kMarkerWidth);
  // 80 characters take at most 4 bytes each, behind a byte-order mark: only that much
  // of a long line is decoded, cut where a character starts.
  std::size_t size = std::min(line.size(), kUtf8Bom.size() + 4 * kMarkerWidth);
  while (size < line.size() && (static_cast<unsigned char>(line[size]) & 0xC0) == 0x80) --size;
  return CutToWidth(DecodeText(std::string(line.substr(0, size)), Charset::kUtf8).text,
                    kMarkerWidth);
}

HostOutcome ReadHostAndMarker(HostState& host, const std::string& message_path) {
  host.HostDir = GetEnv("XP").value_or("");
  if (host.HostDir.empty() || !DirExists(host.HostDir)) return HostOutcome::NoHostDir;
  host.message_path = message_path;
  if (message_path.empty()) return HostOutcome::NoMarker;
  std::string head;
  host.message_error = ReadFirstLineBytes(message_path, head);
  if (host.message_error != 0) return HostOutcome::MessageUnreadable;
  host.MarkerLine = MarkerLineOf(head);
  host.mail_type = MailTypeOfMarker(host.MarkerLine);
  return host.mail_type == MailType::NoMarker ? HostOutcome::NoMarker : HostOutcome::Ok;
}

void ApplyFastRunOff(HostState& host, Settings& settings) {
  if (ContainsNoCase("$KVN-NM-OFF", host.MarkerLine)) {
    settings.FastRunNM = false;
  } else if (ContainsNoCase("$KVN-EM-OFF", host.MarkerLine)) {
    settings.FastRunEM = false;
    // "$KVN-NM $KVN-EM-OFF" was taken for netmail by MailTypeOfMarker; here it becomes echomail.
    host.mail_type = MailType::Echomail;
  }
}

}  // namespace kvn
