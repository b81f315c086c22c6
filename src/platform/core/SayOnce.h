// Tells when a line about a lasting state is due, so that a fault that lasts is said once and not at every turn.
#pragma once

#include <concepts>
#include <utility>

namespace Kelvane {

/// A line is due when its subject is not the one said last. Without a subject it is due once, and again after
/// `Reset`. The subject's default value counts as said already.
template <class Subject = bool>
class SayOnce {
 public:
  /// Whether a line about `subject` is due now; once it has been, it isn't again until the subject changes.
  [[nodiscard]] bool IsDue(const Subject& subject) { return std::exchange(_said, subject) != subject; }
  [[nodiscard]] bool IsDue() requires std::same_as<Subject, bool> { return IsDue(true); }
  /// The next line is due, whatever it is about.
  void Reset() { _said = Subject(); }

 private:
  Subject _said{};
};

}  // namespace Kelvane
