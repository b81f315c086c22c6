// Components of which there is one, found or made on first use.
#pragma once

#include "framework/lifecycle/Lifecycle.h"
#include "platform/core/Immortal.h"
#include "platform/core/Names.h"
#include "platform/core/World.h"

namespace Kelvane::Vesk {

class IVeskSingleton : public ImmediateLifecycle {
 public:
  /// Singletons act on what the scene's objects have asked for, so they come last in a frame.
  [[nodiscard]] ScriptOrder Order() const override { return ScriptOrder(1000); }

 protected:
  /// An object that outlives scenes, named like "Kelvane.Vesk.Manager_Scenes".
  static Object& CreateLastingObject(std::string_view qualifiedTypeName);
};

template <class T>
class VeskSingleton : public IVeskSingleton {
 public:
  /// The living instance, else an active one of the scene (which ends with that scene), else a new one that lasts.
  static T& Instance() {
    auto& instance = Immortal<Handle<T>>();
    if (!instance) instance = World::FindActive<T>();
    if (!instance) instance = CreateLastingObject(QualifiedTypeName<T>()).template Add<T>();
    return *instance;
  }
};

}  // namespace Kelvane::Vesk
