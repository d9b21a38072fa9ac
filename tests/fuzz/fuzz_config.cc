// Whatever KELVAN.INI holds, every setting stays within its type and width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/config_file.h"
#include "config/host.h"
#include "fuzz_check.h"

namespace {

bool IsUpperCased(const std::string& s) {
  for (char c : s)
    if (c >= 'a' && c <= 'z') return false;
  return true;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // KELVAN.INI is always read by detection, CP437 or UTF-8.
  const std::string decoded = kvn::fuzz::ReadAsUserFile(kvn::fuzz::AsText(data, size));
  const std::string_view text = decoded;
  kvn::Settings s;
  kvn::ApplyConfigEntries(kvn::ParseConfigText(text), s);
  for (const std::string* name :
       {&s.EMSignatur, &s.NMSignatur, &s.TagFile, &s.OriginFile, &s.MakroFile, &s.Tearline}) {
    Check(!name->empty() && name->size() <= 12 && IsUpperCased(*name));
  }
  Check(!s.HighChar.empty() && s.HighChar.size() <= 1 && IsUpperCased(s.HighChar));
  Check(!s.ExcludeSign.empty() && s.ExcludeSign.size() <= 20 && IsUpperCased(s.ExcludeSign));
  Check(s.MaxNMShuffle >= 0 && s.MaxEMShuffle >= 0);
  Check(s.Color >= 0 && s.Color <= 2);
  Check(!s.Charset.empty() && s.Charset.size() <= 12 && IsUpperCased(s.Charset));
  // The marker line of any first line is at most 80 bytes and names a type.
  const std::string marker = kvn::MarkerLineOf(text);
  Check(marker.size() <= 80);
  (void)kvn::MailTypeOfMarker(marker);
  return 0;
}
