// Reads server-sent events from the pieces in which a stream arrives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kelvane {

struct StreamEvent {
  std::string name;
  std::string data;
};

class EventStreamReader {
 public:
  /// The events that this piece completes.
  std::vector<StreamEvent> Feed(std::string_view piece);
  /// Whether the unfinished event has outgrown anything that a sane server sends.
  bool IsOverfull() const;

 private:
  void TakeLine(std::string_view line, std::vector<StreamEvent>& events);

  std::string _line;
  StreamEvent _event;
};

}  // namespace Kelvane
