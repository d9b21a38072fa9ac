// What the marker line of the message says.
#pragma once

namespace kvn {

enum class MailType { Netmail = 0, NoMarker = 1, Echomail = 2 };

}  // namespace kvn
