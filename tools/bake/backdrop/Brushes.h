// What the lines of a backdrop can paint. docs/interface-art.md explains their settings.
#pragma once

#include "bake/backdrop/Panorama.h"
#include "bake/figures/ModelLibrary.h"

namespace Kelvane::Bake {

/// One line of a backdrop, with all that painting it takes.
struct Brushwork {
  const ScriptLine& line;
  Panorama& panorama;
  const Figures::ModelLibrary& models;
  Dice dice;
};

void PaintSky(Brushwork& work);
void PaintStars(Brushwork& work);
void PaintGlow(Brushwork& work);
void PaintClouds(Brushwork& work);
void PaintMist(Brushwork& work);
void PaintSunbeams(Brushwork& work);

void PaintTerrain(Brushwork& work);
void PaintGrass(Brushwork& work);
void PaintProps(Brushwork& work);

}  // namespace Kelvane::Bake
