// A tiny application on the real terminal, driven by the tmux test: a title row, a
// dialog with a list box, an input line, labels and two buttons, and a status line.
// When the dialog has closed it writes its result to the file named by argv[1] (and
// its process id to argv[1] + ".pid" at start), then quits. F10 ends the program
// at once through an exception with exit code 3.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "common/cp437.h"
#include "tv/terminal_screen.h"
#include "tv/tv.h"

namespace kvn::tv {
namespace {

// Ends the demo early; unwinding through the screen restores the terminal.
struct DemoExit : std::exception {
  DemoExit(int code, std::string text) : exit_code(code), message(std::move(text)) {}
  const char* what() const noexcept override { return message.c_str(); }
  int exit_code;
  std::string message;
};

constexpr std::uint16_t cmSave = 200;
constexpr std::uint16_t cmFirst = 201;
constexpr std::uint16_t cmLast = 202;

class Title : public TMenuBar {
 public:
  explicit Title(const TRect& r) : TMenuBar(r, nullptr) {}
  void Draw() override {
    TMenuBar::Draw();
    const std::string title = "Kelvane-Demo";
    WriteStr((size.x - static_cast<int>(title.size())) / 2, 0, title, 3);
  }
};

class DemoDialog : public TDialog {
 public:
  explicit DemoDialog(const std::vector<std::string>& items)
      : TDialog(TRect(0, 0, 60, 16), "Demo") {
    options |= ofCentered;
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(30, 2, 31, 10)));
    list = Insert(std::make_unique<TListBox>(TRect(3, 2, 30, 10), bar));
    list->NewList(&items);
    Insert(std::make_unique<TLabel>(TRect(2, 1, 12, 2), "~L~iste", list));
    auto* input = Insert(std::make_unique<TInputLine>(TRect(3, 12, 40, 13), 30));
    Insert(std::make_unique<TLabel>(TRect(2, 11, 12, 12), "~N~ame", input));
    Insert(std::make_unique<TButton>(TRect(44, 2, 56, 4), "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(44, 5, 56, 7), "Abbruch", cmCancel, bfNormal));
  }
  void HandleEvent(TEvent& ev) override {
    TDialog::HandleEvent(ev);
    if (ev.what != evCommand) return;
    if (ev.message.command == cmSave) {
      // An early end of the program unwinds through the screen, which restores the
      // terminal on its way.
      throw DemoExit(3, "Ende mit F10");
    }
    if (ev.message.command == cmFirst) {
      list->FocusItem(0);
      ClearEvent(ev);
    } else if (ev.message.command == cmLast) {
      list->FocusItem(list->range - 1);
      ClearEvent(ev);
    }
  }
  TListBox* list;
};

class DemoApp : public TApplication {
 public:
  DemoApp(TScreenBackend& screen, const std::string& out_path) : TApplication(screen) {
    Init();
    for (int i = 1; i <= 20; ++i) items_.push_back("Eintrag " + std::to_string(i));
    TDataRecord data{0, std::string("Vorgabe")};
    const std::uint16_t result = ExecuteDialog(std::make_unique<DemoDialog>(items_), &data);
    std::ofstream out(out_path, std::ios::binary);
    out << "result=" << result << "\nlist=" << std::get<int>(data[0])
        << "\ntext=" << Cp437ToUtf8(std::get<std::string>(data[1])) << "\n";
    PutEvent(TEvent::Command(cmQuit));
  }
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& extent) override {
    TRect r = extent;
    r.a.y = r.b.y - 1;
    return std::make_unique<TStatusLine>(
        r, std::vector<TStatusItem>{{"~Alt-X~ Ende", kbAltX, cmQuit},
                                    {"\xB3 ~F10~ Sichern", kbF10, cmSave},
                                    {"", kbHome, cmFirst},
                                    {"", kbEnd, cmLast}});
  }
  std::unique_ptr<TMenuBar> InitMenuBar(const TRect& extent) override {
    TRect r = extent;
    r.b.y = r.a.y + 1;
    return std::make_unique<Title>(r);
  }

 private:
  std::vector<std::string> items_;
};

int Main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "Aufruf: terminal_demo ERGEBNISDATEI\n";
    return 2;
  }
  const std::string out_path = argv[1];
  std::ofstream(out_path + ".pid") << getpid() << "\n";
  const auto size = QueryTerminalSize();
  if (!size || size->x < 80 || size->y < 25) {
    std::cout << "Das Terminal ist zu klein: mindestens 80 x 25 Zeichen.\n";
    return 0;
  }
  TTerminalScreen screen;
  DemoApp app(screen, out_path);
  app.Run();
  return 0;
}

}  // namespace
}  // namespace kvn::tv

int main(int argc, char** argv) {
  try {
    return kvn::tv::Main(argc, argv);
  } catch (const kvn::tv::DemoExit& e) {
    if (!e.message.empty()) std::cerr << e.message << "\n";
    return e.exit_code;
  } catch (const kvn::tv::TTerminalGone&) {
    return 0;
  }
}
