// The list that owns a battle's short-lived objects.
#pragma once

#include <iterator>
#include <memory>
#include <vector>

namespace Kelvane::Zelt {

/// Keeps insertion order and may be changed while it is walked: a walk skips what has been removed and reaches what
/// has been added. A removed object stays alive until Sweep, so it can remove itself and still finish its update.
template <typename T>
class ObjectList {
 public:
  class Iterator {
   public:
    explicit Iterator(const ObjectList& list) : _list(&list) { SkipRemoved(); }

    T& operator*() const { return *_list->_objects[_index]; }
    T* operator->() const { return &**this; }
    bool operator==(std::default_sentinel_t) const { return _index >= _list->_objects.size(); }
    Iterator& operator++() {
      ++_index;
      SkipRemoved();
      return *this;
    }

   private:
    void SkipRemoved() {
      while (*this != std::default_sentinel && (*this)->_removed) ++_index;
    }

    const ObjectList* _list;
    size_t _index = 0;
  };

  Iterator begin() const { return Iterator(*this); }
  std::default_sentinel_t end() const { return {}; }
  size_t size() const { return _objects.size() - _removedCount; }
  bool empty() const { return size() == 0; }

  T& Add(std::unique_ptr<T> object) { return *_objects.emplace_back(std::move(object)); }

  /// `object` must have been added to this list.
  void Remove(T& object) {
    if (object._removed) return;
    object._removed = true;
    ++_removedCount;
  }

  /// Destroys the removed objects. Not to be called during a walk.
  void Sweep() {
    if (_removedCount == 0) return;
    std::erase_if(_objects, [](const auto& object) { return object->_removed; });
    _removedCount = 0;
  }

 private:
  std::vector<std::unique_ptr<T>> _objects;
  size_t _removedCount = 0;
};

}  // namespace Kelvane::Zelt
