/*
 * Builds a campaign's texts by putting its name into formats shared by all campaigns, and loads
 * its progress state.
 */
#include "model/ModelHead_Campaign.h"

#include "framework/util/VeskTools.h"

namespace Kelvane::Vesk {

std::string ModelHead_Campaign::HeadetText() const { return VeskTools::TryFormat(Format_Campaign_Header, Name()); }

std::string ModelHead_Campaign::DescriptionText() const {
  return VeskTools::TryFormat(Format_Campaign_Description, Name());
}

void ModelHead_Campaign::OnLoad(IModelHost* parent, const Json& node) {
  ScoredHead::OnLoad(parent, node);
  // The constructor hands this same field to Progress.
  OpenField(state, "State", kHidden, node, StateRange());
}

}  // namespace Kelvane::Vesk
