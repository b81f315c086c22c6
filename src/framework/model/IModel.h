// What all nodes of the model tree share: a path, persistent fields below it, and load and unload events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/prefs/VeskField.h"
#include "platform/core/Delegate.h"
#include "platform/core/Json.h"
#include "platform/core/Names.h"

namespace Kelvane::Vesk {

/// A class's name without its kind prefix: "Campaign" for ModelBody_Campaign.
template <class Model>
constexpr std::string_view ModelTypeOf() {
  constexpr std::size_t kPrefixLength = std::string_view("ModelBody_").size();
  static_assert(TypeName<Model>().size() > kPrefixLength, "A model class is named like ModelFoot_Note.");
  return TypeName<Model>().substr(kPrefixLength);
}

/// A load or unload event that makes up for a late arrival or an early leave, so that every subscriber hears
/// balanced pairs.
class ModelEvent {
 public:
  enum class Replay { OnAdd, OnRemove };

  /// The replay happens only while `isLoaded` holds.
  ModelEvent(Replay replay, const bool& isLoaded) : _replay(replay), _isLoaded(isLoaded) {}

  void operator+=(const Delegate<>& handler);
  void operator-=(const Delegate<>& handler);

 private:
  friend class IModelHost;
  friend class IModelItem;

  Replay _replay;
  const bool& _isLoaded;
  Multicast<> _handlers;
};

class IModel : public Trackable {
 public:
  IModel() = default;
  IModel(const IModel&) = delete;
  IModel& operator=(const IModel&) = delete;
  virtual ~IModel() = default;

 protected:
  /// Ties one of this node's own fields to the key path + `name`, until the node unloads.
  template <class T>
  void OpenField(VeskFieldOf<T>& field, std::string_view name, const std::type_identity_t<T>& defaultValue,
                 FieldRange range = {}) {
    field.Open(*this, FieldPath().append(name), defaultValue, range);
    _fields.push_back(&field);
  }

  /// The same, with a default that the JSON key `name` may replace.
  template <class T>
  void OpenField(VeskFieldOf<T>& field, std::string_view name, std::type_identity_t<T> defaultValue, const Json& node,
                 FieldRange range = {}) {
    node.Read(name, defaultValue);
    OpenField(field, name, defaultValue, range);
  }

  void FreeFields();

 private:
  [[nodiscard]] virtual std::string FieldPath() const = 0;

  std::vector<VeskField*> _fields;
};

}  // namespace Kelvane::Vesk
