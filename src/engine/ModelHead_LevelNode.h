// One vertex of a level's road graph, with the building that may stand on it.
#pragma once

#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "engine/ModelHead_LevelBuilding.h"

namespace Kelvane {
class Json;
}

namespace Kelvane::Zelt {

class ModelHead_LevelNode final : public ModelHead_LevelObject {
 public:
  /// How a squad stands on the open road, leaving home, entering its goal and passing a building of its own side.
  enum class FormationSet { GoEven, GoOdd, OutEven, OutOdd, InEven, InOdd, RoundEven, RoundOdd, Count };
  /// The places of a squad's units, as offsets in a frame whose +y is the walking direction.
  using Formation = std::vector<Vec2>;

  using ModelHead_LevelObject::ModelHead_LevelObject;

  /// Reads one "Node" of a level file. Throws LevelError when it breaks the format.
  void Parse(const Json& json);

  static Formation GetFormation(FormationSet type, float width);
  const Formation& FormationOf(FormationSet set) const { return formations[static_cast<size_t>(set)]; }

  std::array<Formation, static_cast<size_t>(FormationSet::Count)> formations;
  int ID = 0;  ///< Its index in the level's nodes.
  bool safe = false;
  bool hidden = false;
  std::vector<int> edgeList;  ///< The linked nodes; the next two lists run parallel to it.
  std::vector<float> edgeLengthList;
  std::vector<float> edgeAngleList;
  std::unique_ptr<ModelHead_LevelBuilding> building;

  // Scratch state of the running path search.
  float distance = std::numeric_limits<float>::infinity();
  bool visited = false;
  ModelHead_LevelNode* prevNode = nullptr;

 private:
  void ParseBuilding(const Json& json);
};

}  // namespace Kelvane::Zelt
