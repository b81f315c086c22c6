#include "platform/net/EventStream.h"

#include <utility>

namespace Kelvane {

std::vector<StreamEvent> EventStreamReader::Feed(std::string_view piece) {
  std::vector<StreamEvent> events;
  for (size_t end = 0; (end = piece.find('\n')) != std::string_view::npos; piece.remove_prefix(end + 1)) {
    _line += piece.substr(0, end);
    if (_line.ends_with('\r')) _line.pop_back();
    TakeLine(std::exchange(_line, {}), events);
  }
  _line += piece;
  return events;
}

bool EventStreamReader::IsOverfull() const {
  constexpr size_t kMaxEventBytes = 16 << 20;
  return _line.size() + _event.data.size() > kMaxEventBytes;
}

void EventStreamReader::TakeLine(std::string_view line, std::vector<StreamEvent>& events) {
  if (line.empty()) {
    if (!_event.name.empty() || !_event.data.empty()) events.push_back(std::exchange(_event, {}));
    return;
  }
  const size_t colon = line.find(':');
  const std::string_view field = line.substr(0, colon);
  std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
  if (value.starts_with(' ')) value.remove_prefix(1);
  if (field == "event") _event.name = value;
  if (field == "data") _event.data.append(_event.data.empty() ? "" : "\n").append(value);
}

}  // namespace Kelvane
