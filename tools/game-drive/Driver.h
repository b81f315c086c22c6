// A scripted player: carries out one command at a time on the running game, through real input events.
#pragma once

#include <span>
#include <stdexcept>
#include <string_view>

#include "Hand.h"
#include "Monkey.h"
#include "platform/window/HeadlessHost.h"

namespace Kelvane::Fenwar2 {

/// Says why a command failed.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  explicit Driver(HeadlessHost& host) : _host(host) {}

  /// One line for each command, for the help.
  static std::string DescribeCommands();

  /// Does nothing for an empty line or a comment. Throws CommandError.
  void Execute(std::string_view line);

 private:
  using Arguments = std::span<const std::string_view>;

  struct Command {
    std::string_view name;
    /// Names the arguments. A single one is the whole rest of the line.
    std::string_view parameters;
    std::string_view purpose;
    void (Driver::*run)(Arguments);
  };
  static const Command kCommands[];

  void Wait(Arguments arguments);
  void WaitLayout(Arguments arguments);
  void Tap(Arguments arguments);
  void TapAt(Arguments arguments);
  void Drag(Arguments arguments);
  void PressKey(Arguments arguments);
  void Shot(Arguments arguments);
  void Labels(Arguments arguments);
  void Layout(Arguments arguments);
  void Find(Arguments arguments);
  void Buildings(Arguments arguments);
  void Print(Arguments arguments);
  void Echo(Arguments arguments);
  void Skills(Arguments arguments);
  void RunMonkey(Arguments arguments);
  void Visits(Arguments arguments);
  void GoHome(Arguments arguments);

  HeadlessHost& _host;
  Hand _hand{_host};
  Monkey _monkey{_hand};
};

}  // namespace Kelvane::Fenwar2
