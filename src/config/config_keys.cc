/*
 * Ties each key name of the INI file to the Settings member it fills, and hands the table out as a
 * read-only span. Because a row stores a pointer to a member, one loop in the loader can serve
 * texts, switches and numbers without code for each key.
 */
#include "config/config_keys.h"

namespace kvn {

namespace {

constexpr std::size_t kFileNameWidth = 12;
constexpr std::size_t kHighCharWidth = 1;
constexpr std::size_t kExcludeSignWidth = 20;
// The longest charset name, "WINDOWS-1252", fills these 12 characters exactly; a smaller width
// would cut it.
constexpr std::size_t kCharsetWidth = 12;
constexpr std::size_t kExitStatusWidth = 12;

// A text row must give its width: the field defaults to 0, and the loader cuts the value to it,
// defaults included. Names may be in mixed case since LookupKey upper-cases them, but must stay
// within its 32 bytes.
const ConfigKey kKeys[] = {
    {"EMSignatur", &Settings::EMSignatur, kFileNameWidth},
    {"NMSignatur", &Settings::NMSignatur, kFileNameWidth},
    {"TagFile", &Settings::TagFile, kFileNameWidth},
    {"OriginFile", &Settings::OriginFile, kFileNameWidth},
    {"MakroFile", &Settings::MakroFile, kFileNameWidth},
    {"Tearline", &Settings::Tearline, kFileNameWidth},
    {"ShuffleNMSig", &Settings::ShuffleNMSig},
    {"ShuffleEMSig", &Settings::ShuffleEMSig},
    {"ShuffleTag", &Settings::ShuffleTag},
    {"ShuffleOrg", &Settings::ShuffleOrg},
    {"MaxNMShuffle", &Settings::MaxNMShuffle},
    {"MaxEMShuffle", &Settings::MaxEMShuffle},
    {"FastRunNM", &Settings::FastRunNM},
    {"FastRunEM", &Settings::FastRunEM},
    {"UseTagLine", &Settings::UseTagLine},
    {"TagHighLight", &Settings::TagHighLight},
    {"HighChar", &Settings::HighChar, kHighCharWidth},
    {"ExcludeSign", &Settings::ExcludeSign, kExcludeSignWidth},
    {"InsertLine", &Settings::InsertLine},
    {"FreeLine", &Settings::FreeLine},
    {"SortEntries", &Settings::SortEntries},
    {"SetNMOrigin", &Settings::SetNMOrigin},
    {"Color", &Settings::Color},
    {"ChangeMailer", &Settings::ChangeMailer},
    {"Charset", &Settings::Charset, kCharsetWidth},
    {"MessageCharset", &Settings::MessageCharset, kCharsetWidth},
    {"NoRepeat", &Settings::NoRepeat},
    {"ExitStatus", &Settings::ExitStatus, kExitStatusWidth},
};

}  // namespace

std::span<const ConfigKey> ConfigKeys() {
  return kKeys;
}

}  // namespace kvn
