// A call that runs when the scope holding it ends, however it ends: by return, by exception, or with a stopped routine.
#pragma once

#include <utility>

namespace Kelvane {

template <class Call>
class ScopeExit {
 public:
  explicit ScopeExit(Call call) : _call(std::move(call)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { _call(); }

 private:
  Call _call;
};

}  // namespace Kelvane
