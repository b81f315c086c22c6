// The records of the model tree, and the tables in which hosts keep them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/model/IModel.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/SayOnce.h"

namespace Kelvane::Vesk {

class IModelHost;

/// A record parsed from a JSON object. Records are shared, because a row, a dialog or a child host may hold one
/// after its host has let go of it.
class IModelItem : public IModel {
 public:
  [[nodiscard]] virtual std::string Name() const { return _name; }
  [[nodiscard]] std::string_view Type() const { return _type; }
  /// The host that loaded the record; null after its unload.
  [[nodiscard]] IModelHost* Parent() const { return _parent; }
  /// The parent's path followed by "Type<Name>:".
  [[nodiscard]] std::string ItemPath() const;
  /// False for a record whose data was broken. Its host drops it.
  [[nodiscard]] virtual bool IsSound() const { return true; }

  /// `parent` may be null for a record that stands alone.
  void Load(IModelHost* parent, const Json& node);
  /// Loads a record that stands alone from a JSON text. A malformed text is logged and changes nothing.
  void FromJSON(std::string_view jsonString);
  void Unload();

  /// A handler is always called when it is added.
  ModelEvent LoadEvent{ModelEvent::Replay::OnAdd, kAlways};
  /// A handler is always called when it is removed.
  ModelEvent UnloadEvent{ModelEvent::Replay::OnRemove, kAlways};

 protected:
  explicit IModelItem(std::string_view type) : _type(type) {}

  /// Reads "Name". Overrides call it first.
  virtual void OnLoad(IModelHost* parent, const Json& node);
  /// Frees the record's fields. Overrides call it last.
  virtual void OnUnload();

 private:
  static constexpr bool kAlways = true;

  [[nodiscard]] std::string FieldPath() const override { return ItemPath(); }

  IModelHost* _parent = nullptr;
  std::string _name;
  std::string_view _type;
};

/// A record for which a body can be loaded.
template <class TMODELHEAD>
class ModelHead : public IModelItem {
 protected:
  ModelHead() : IModelItem(ModelTypeOf<TMODELHEAD>()) {}
};

/// A record that is a leaf of the tree.
template <class TMODELFOOT>
class ModelFoot : public IModelItem {
 protected:
  ModelFoot() : IModelItem(ModelTypeOf<TMODELFOOT>()) {}
};

template <class Record>
using Records = std::vector<std::shared_ptr<Record>>;

/// Logs that a host's data names two records alike.
void ReportRepeatedName(const IModelItem& record, const Json& node);
/// Logs that `record` stands in for the one that `current` names, which the data lacks or, when `isNamed`, which
/// isn't open.
void ReportStandIn(const VeskFieldString& current, const IModelItem& record, bool isNamed);

/// Takes every record.
struct AnyRecord {
  bool operator()(const IModelItem& /*record*/) const { return true; }
};

/// A host's records of one class, by name and in the order of the data.
template <class Record>
class RecordTable {
 public:
  /// Loads a record from every member of `node` whose key is the record's class name. Of two with one name the first
  /// stays.
  void Parse(IModelHost& host, const Json& node) {
    for (const Json& member : node.Items()) {
      if (member.Key() != TypeName<Record>()) continue;
      auto record = std::make_shared<Record>();
      record->Load(&host, member);
      if (record->IsSound() && _byName.try_emplace(record->Name(), record).second) {
        _records.push_back(std::move(record));
        continue;
      }
      if (record->IsSound()) ReportRepeatedName(*record, member);
      record->Unload();
    }
  }

  void Unload() {
    for (const auto& record : _records) record->Unload();
    _records.clear();
    _byName.clear();
  }

  [[nodiscard]] const Records<Record>& All() const { return _records; }

  /// Empty when no record has that name.
  [[nodiscard]] std::shared_ptr<Record> Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
  }

  /// The record that `current` names or, when the data has none of that name or `isOpen` turns it down, the one named
  /// `fallback`, which a new save would have chosen, if `isOpen` takes that. So a record that isn't open yet is never
  /// current, and one that is turned down stands aside exactly as a missing one does. The stored name stays as it is,
  /// so that a record of that name found or opened later is chosen again. Each name turned down is logged once.
  template <class IsOpen = AnyRecord>
  [[nodiscard]] std::shared_ptr<Record> FindCurrent(const VeskFieldString& current, std::string_view fallback,
                                                    IsOpen isOpen = {}) const {
    const auto named = Find(current.Value());
    if (named && std::invoke(isOpen, *named)) return named;
    auto standIn = Find(fallback);
    if (standIn && !std::invoke(isOpen, *standIn)) standIn = nullptr;
    if (standIn && _standInReport.IsDue(current.Value())) {
      ReportStandIn(current, *standIn, /*isNamed=*/named != nullptr);
    }
    return standIn;
  }

 private:
  Records<Record> _records;
  TextMap<std::shared_ptr<Record>> _byName;
  mutable SayOnce<std::string> _standInReport;
};

}  // namespace Kelvane::Vesk
