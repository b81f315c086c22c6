/*
 * Keeps one component of each type: the first registers itself and carries its object across
 * scenes, and another that comes while it is registered destroys its own object.
 */
#include "platform/core/Object.h"
#include "services/IService_IronSource.h"
#include "services/Util_IronSource.h"
#include "services/Util_Kongregate.h"

namespace Kelvane::Vesk {
namespace {

template <class T>
void KeepOnlyTheFirst(T& component, const char* name) {
  Object& owner = component.Owner();
  if (T::instance) return owner.Destroy();
  T::instance = component;
  owner.name = name;
  owner.SetParent(nullptr);
  owner.KeepAcrossScenes();
}

}  // namespace

void Util_Kongregate::OnCreate() { KeepOnlyTheFirst(*this, "KongregateEvents"); }

void Util_IronSource::OnCreate() { KeepOnlyTheFirst(*this, "Util_IronSource"); }

void Util_IronSource::OnFirstFrame() {
  // Without this test a second component could start a second endless loader.
  if (instance == this) StartRoutine(IService_IronSource::Instance().LoaderInterstitialAd());
}

}  // namespace Kelvane::Vesk
