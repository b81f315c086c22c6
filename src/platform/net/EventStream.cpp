/*
 * Joins the pieces of a stream into lines and the lines into events. Feed cuts at newlines, Append
 * gathers a line that may span pieces, and TakeLine adds its field to the pending event or, on a
 * blank line, emits that event. Line and event carry over between calls: "data: a\nda" and then
 * "ta: b\n\n" give one event with the data "a\nb".
 */
#include "platform/net/EventStream.h"

#include <algorithm>
#include <utility>

namespace Kelvane {
namespace {

// Enough of a line to tell a blank one, which may end in a carriage return.
constexpr std::size_t kLineStartBytes = 2;

}  // namespace

std::vector<StreamEvent> EventStreamReader::Feed(std::string_view piece) {
  std::vector<StreamEvent> events;
  for (size_t end = 0; (end = piece.find('\n')) != std::string_view::npos; piece.remove_prefix(end + 1)) {
    Append(piece.substr(0, end));
    std::string line = std::exchange(_line, {});
    if (line.ends_with('\r')) line.pop_back();
    TakeLine(line, events);
  }
  Append(piece);
  return events;
}

void EventStreamReader::Append(std::string_view part) {
  if (_skipped == 0) {
    _line += part;
    if (_line.size() + _event.data.size() <= kLargestEventBytes) return;
    // From here on _skipped is above zero, which makes TakeLine ignore fields until the blank line
    // that ends the event.
    _skipped = _line.size() + _event.data.size();
    _line.resize(std::min(_line.size(), kLineStartBytes));
    _event.data = {};
    return;
  }
  _skipped += part.size();
  if (_line.size() < kLineStartBytes) _line += part.substr(0, kLineStartBytes - _line.size());
}

void EventStreamReader::TakeLine(std::string_view line, std::vector<StreamEvent>& events) {
  if (line.empty()) {
    if (_skipped > 0) _event.droppedBytes = std::exchange(_skipped, 0);
    if (!_event.name.empty() || !_event.data.empty() || _event.droppedBytes > 0) {
      events.push_back(std::exchange(_event, {}));
    }
    return;
  }
  if (_skipped > 0) return;
  // A line that starts with a colon has an empty field name, so it changes nothing.
  const size_t colon = line.find(':');
  const std::string_view field = line.substr(0, colon);
  std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
  if (value.starts_with(' ')) value.remove_prefix(1);
  if (field == "event") _event.name = value;
  if (field == "data") _event.data.append(_event.data.empty() ? "" : "\n").append(value);
}

}  // namespace Kelvane
