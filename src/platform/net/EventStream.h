// Reads server-sent events from the pieces in which a stream arrives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kelvane {

struct StreamEvent {
  std::string name;
  std::string data;
  /// How much data an event had that outgrew anything a sane server sends. Its data is dropped then, and is empty.
  std::size_t droppedBytes = 0;
};

/// Keeps at most `kLargestEventBytes` of an event; the stream goes on after one that is larger.
class EventStreamReader {
 public:
  static constexpr std::size_t kLargestEventBytes = 16 << 20;

  /// The events that this piece completes.
  std::vector<StreamEvent> Feed(std::string_view piece);

 private:
  void Append(std::string_view part);
  void TakeLine(std::string_view line, std::vector<StreamEvent>& events);

  std::string _line;
  StreamEvent _event;
  /// While an event is too large: what it has had so far, of which `_line` keeps only the start of the line.
  std::size_t _skipped = 0;
};

}  // namespace Kelvane
