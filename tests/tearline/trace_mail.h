// The one mail that the tests follow through the rewrite, before and after, with the
// tearline file yielding "--- Hello".
#pragma once

#include <string>

namespace kvn::test {

inline const std::string kTraceMail =
    "EMP: /BOARD/TEST\r\nLEN: 39\r\nMAILER: Host 1.0\r\n\r\nHi all\r\n--- Host 1.0\r\n"
    " * Origin: Home\r\n";
inline const std::string kTraceMailOut =
    "EMP: /BOARD/TEST\r\nMAILER: Host 1.0 KVN 1.52 Pro\r\nLEN: 36\r\n\r\nHi all\r\n"
    "--- Hello\r\n * Origin: Home\r\n";

}  // namespace kvn::test
