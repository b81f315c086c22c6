// Reads the notation of a piece of music (docs/sound.md) into timed notes.
#pragma once

#include <string>
#include <vector>

#include "bake/core/Script.h"

namespace Kelvane::Bake {

struct Note {
  /// In seconds.
  double start = 0, length = 0;
  /// As MIDI counts: 60 is middle C.
  int key = 0;
  int velocity = 0;
};

struct Voice {
  std::string name;
  /// The General MIDI sound.
  int bank = 0, program = 0;
  /// In decibels, against the other voices.
  float level = 0;
  float pan = 0;
  /// A chord's root is played at or above this key.
  int lowestRoot = 0;
  std::vector<Note> notes;
};

struct Score {
  double seconds = 0;
  std::vector<Voice> voices;
};

/// Throws, with the line, on anything unknown and on a bar of the wrong length.
Score ParseScore(const ScriptBlock& clip);

}  // namespace Kelvane::Bake
