/*
 * Calls a handler at once when it joins or leaves too late for the event itself, and releases the
 * fields a node has opened.
 */
#include "framework/model/IModel.h"

namespace Kelvane::Vesk {

void ModelEvent::operator+=(const Delegate<>& handler) {
  _handlers += handler;
  if (_replay == Replay::OnAdd && _isLoaded) handler();
}

void ModelEvent::operator-=(const Delegate<>& handler) {
  _handlers -= handler;
  if (_replay == Replay::OnRemove && _isLoaded) handler();
}

void IModel::FreeFields() {
  for (VeskField* field : _fields) field->Free();
  _fields.clear();
}

}  // namespace Kelvane::Vesk
