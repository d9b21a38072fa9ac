// The settings of KELVAN.INI, with their defaults. Texts are upper case once loaded.
#pragma once

#include <cstdint>
#include <string>

#include "common/text_encoding.h"

namespace kvn {

struct Settings {
  std::string EMSignatur = "KELVAN.SIG";
  std::string NMSignatur = "KELVAN.NMS";
  std::string TagFile = "KELVAN.TAG";
  std::string OriginFile = "KELVAN.ORG";
  std::string MakroFile = "KELVAN.MAK";
  std::string Tearline = "KELVAN.TEA";
  bool ShuffleNMSig = false;
  bool ShuffleEMSig = false;
  bool ShuffleTag = false;
  bool ShuffleOrg = false;
  std::int16_t MaxNMShuffle = 0;
  std::int16_t MaxEMShuffle = 0;
  bool FastRunNM = false;
  bool FastRunEM = false;
  bool UseTagLine = true;
  bool TagHighLight = false;
  std::string HighChar = "*";
  std::string ExcludeSign = "()[]/\\<>;*-";
  bool InsertLine = false;
  bool FreeLine = false;
  bool SortEntries = false;
  bool SetNMOrigin = false;
  std::int16_t Color = 0;  // 0 blue, 1 cyan, 2 black dialog group
  bool ChangeMailer = false;
  // AUTO, CP437, UTF-8, LATIN-1, LATIN-9 or WINDOWS-1252: how the user's files are read
  std::string Charset = "AUTO";
  // The encoding of the lines appended to a message and of ORIGIN.KVN: AUTO (UTF-8 for a
  // UTF-8 message, else CP437) or one of the Charset values, whatever the message is.
  std::string MessageCharset = "AUTO";
  // Random picks leave out the entries chosen in the last NoRepeat messages (and the
  // last NoRepeat tearlines); 0: picks as drawn, no KELVAN.HIS.
  std::int16_t NoRepeat = 0;
  // DETAILED: exit codes a script can tell apart (cli/exit_status.h); otherwise the
  // classic ones the host always saw.
  std::string ExitStatus = "CLASSIC";
};

// The reading that Charset forces on every file but KELVAN.INI (kAuto: detected per file).
inline kvn::Charset FileCharset(const Settings& settings) {
  return ParseCharset(settings.Charset);
}

// The encoding MessageCharset forces on what is written for the host (kAuto: the
// message's own).
inline kvn::Charset ForcedMessageCharset(const Settings& settings) {
  return ParseCharset(settings.MessageCharset);
}

}  // namespace kvn
