// Writes poll buffers and a tearline file for the tearline benchmark.
//
//   make_poll_buffer buffer OUT MAILS [SEED]   MAILS realistic mails, half to "@" addresses,
//                                              bodies of 3 to 30 lines
//   make_poll_buffer single OUT BYTES          one stamped mail with a body of BYTES bytes
//   make_poll_buffer tearlines OUT LINES       a tearline file of LINES distinct lines
//
// The files are CP437 with CR LF, as the host writes them; the same seed gives the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The whole state is one 64-bit number that grows by a fixed step per draw, so the seed alone
// fixes the sequence. The unsigned sums and products wrap by the rules of the language.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // From `lo` to `hi`, both included.
  int Between(int lo, int hi) {
    // `hi` must not be below `lo`: a difference of -1 would make the divisor zero. Between(3, 30)
    // takes the draw modulo 28, so 0 to 27, and returns 3 to 30.
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }

 private:
  std::uint64_t state_;
};

// A hex escape swallows every hex digit after it, so "n\x84" "chste" has to stay split: the c
// would join the escape. Adding or moving a word changes the output for a given seed.
constexpr std::string_view kWords[] = {
    "Hallo",
    "zusammen",
    "die",
    "neue",
    "Version",
    "ist",
    "da",
    "und",
    "l\x84"
    "uft",
    "prima",
    "mit",
    "dem",
    "Point",
    "Box",
    "Netz",
    "Nachricht",
    "Gru\xe1",
    "wer",
    "hat",
    "noch",
    "eine",
    "Idee",
    "f\x81"
    "r",
    "das",
    "Treffen",
    "am",
    "Samstag",
    "bei",
    "mir",
    "geht",
    "es",
    "leider",
    "nicht",
    "aber",
    "gern",
    "n\x84"
    "chste",
    "Woche",
    "Modem",
    "Update",
    "Brett",
};

void Put(std::FILE* out, std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
    std::perror("make_poll_buffer");
    std::exit(1);
  }
}

// Whole words are added until the width is reached, so it is a lower bound: for width 8, "Hallo"
// has 5 bytes and " die" makes it 9.
std::string TextLine(Draws& d, int width) {
  std::string line;
  while (static_cast<int>(line.size()) < width) {
    if (!line.empty()) line += ' ';
    line += kWords[d.Next() % std::size(kWords)];
  }
  return line;
}

void WriteBuffer(std::FILE* out, long mails, std::uint64_t seed) {
  Draws d(seed);
  std::string body;
  for (long i = 0; i < mails; ++i) {
    const bool internet = i % 2 == 1;
    body.clear();
    const int lines = d.Between(3, 30);
    // Two of the drawn lines are the fixed closing lines below, which leaves 1 to 28 lines of
    // text.
    for (int l = 0; l < lines - 2; ++l) body += TextLine(d, d.Between(8, 70)) + "\r\n";
    body += "--- CrossPoint 3.11\r\n";
    body += internet ? "Hans\r\n" : " * Origin: Hans' Point in K\x94ln (2:2457/400.12)\r\n";
    std::string head;
    head += internet ? "EMP: user" + std::to_string(i) + "@example.org\r\n"
                     : "EMP: /ECHO/BRETT" + std::to_string(i % 40) + "\r\n";
    head += "ABS: Hans Mueller <hans@point.example.de>\r\n";
    head += "BET: " + TextLine(d, d.Between(6, 40)) + "\r\n";
    head += "EDA: 19970305090407\r\n";
    head += "MID: " + std::to_string(seed) + "." + std::to_string(i) + "@point.example.de\r\n";
    // LEN counts the body's bytes with their CR LF, so the body has to be complete before this
    // line.
    head += "LEN: " + std::to_string(body.size()) + "\r\n";
    head += "MAILER: CrossPoint 3.11\r\n\r\n";
    Put(out, head);
    Put(out, body);
  }
}

void WriteSingle(std::FILE* out, long long bytes) {
  const std::string tail = "--- CrossPoint 3.11\r\n * Origin: Hans' Point (2:2457/400.12)\r\n";
  const std::string line = std::string(70, 'x') + "\r\n";
  // A full line has 72 bytes and the division drops the rest. With the tail's 61 bytes, a request
  // of 1000 gives 939 / 72 = 13 lines and a length of 997; a request no larger than the tail gives
  // the tail alone.
  const long long lines = bytes > static_cast<long long>(tail.size())
                              ? (bytes - static_cast<long long>(tail.size())) / 72
                              : 0;
  const long long length = lines * 72 + static_cast<long long>(tail.size());
  Put(out,
      "EMP: /BIG/MAIL\r\nLEN: " + std::to_string(length) + "\r\nMAILER: CrossPoint 3.11\r\n\r\n");
  std::string block;
  for (int i = 0; i < 1024; ++i) block += line;
  long long left = lines;
  for (; left >= 1024; left -= 1024) Put(out, block);
  for (; left > 0; --left) Put(out, line);
  Put(out, tail);
}

void WriteTearlines(std::FILE* out, long count) {
  Draws d(1);
  // The running number keeps the lines distinct even when the drawn words repeat.
  for (long i = 0; i < count; ++i)
    Put(out, TextLine(d, d.Between(10, 40)) + " #" + std::to_string(i) + "\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "Aufruf: %s buffer|single|tearlines DATEI ANZAHL [SEED]\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  if (kind == "buffer")
    WriteBuffer(out, std::atol(argv[3]), argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1997);
  else if (kind == "single")
    WriteSingle(out, std::atoll(argv[3]));
  else if (kind == "tearlines")
    WriteTearlines(out, std::atol(argv[3]));
  else
    return 2;
  // Put fills a buffer, so a full disk may show up only when fclose writes out the rest.
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
