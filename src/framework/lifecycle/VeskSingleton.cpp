/*
 * Makes the scene-surviving object behind a lasting singleton, with each "::" of the type name
 * turned into a dot: "A::B" becomes "A.B".
 */
#include "framework/lifecycle/VeskSingleton.h"

namespace Kelvane::Vesk {

Object& IVeskSingleton::CreateLastingObject(std::string_view qualifiedTypeName) {
  std::string name(qualifiedTypeName);
  for (auto place = name.find("::"); place != std::string::npos; place = name.find("::")) name.replace(place, 2, ".");
  Object& object = Object::Create(std::move(name));
  object.KeepAcrossScenes();
  return object;
}

}  // namespace Kelvane::Vesk
