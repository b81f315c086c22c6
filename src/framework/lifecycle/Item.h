// The bases of list rows, each bound to one record of the model through its load and unload events.
#pragma once

#include <memory>

#include "platform/core/Object.h"

namespace Kelvane::Vesk {

class IItem : public Component {
 public:
  bool IsBinded = false;

 protected:
  virtual void OnLoad() = 0;
  virtual void OnUnload() = 0;
};

/// What head and foot rows share. An override of OnLoad calls the base first; one of OnUnload calls it last.
template <class TMODEL>
class BoundItem : public IItem {
 public:
  /// Empty before Load and after the record has unloaded.
  [[nodiscard]] const std::shared_ptr<TMODEL>& Model() const { return _model; }

 protected:
  void OnLoad() override {
    if (_model) Owner().name = _model->Name();
  }

  void OnUnload() override {
    _model.reset();
    Owner().name = "Undefine";
  }

  void OnFirstFrame() override {
    if (!_model) return;
    _model->LoadEvent += {this, &BoundItem::OnLoad};
    _model->UnloadEvent += {this, &BoundItem::OnUnload};
    IsBinded = true;
  }

  void OnDestroy() override {
    // The record calls OnUnload as it is removed, and that lets go of _model.
    const std::shared_ptr<TMODEL> model = _model;
    if (!model || !IsBinded) return;
    model->LoadEvent -= {this, &BoundItem::OnLoad};
    model->UnloadEvent -= {this, &BoundItem::OnUnload};
    _model.reset();
    IsBinded = false;
  }

  std::shared_ptr<TMODEL> _model;
};

template <class TMODELHEAD>
class ItemHead : public BoundItem<TMODELHEAD> {
 public:
  /// Before the row's first frame. The row takes the record's name when it binds.
  void Load(std::shared_ptr<TMODELHEAD> model) { this->_model = std::move(model); }
};

template <class TMODELFOOT>
class ItemFoot : public BoundItem<TMODELFOOT> {
 public:
  /// Before the row's first frame. The row takes the record's name at once.
  void Load(std::shared_ptr<TMODELFOOT> model) {
    this->_model = std::move(model);
    BoundItem<TMODELFOOT>::OnLoad();
  }
};

}  // namespace Kelvane::Vesk
