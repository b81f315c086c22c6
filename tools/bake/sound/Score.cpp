/*
 * Turns the lines of one clip into voices with timed notes. ParseScore hands the lines in file
 * order to a ScoreReader, which remembers the voices, the phrases and the current section; a line
 * that starts with a voice's name plays a phrase over that section's chords. So voice, phrase and
 * section must stand above the line that uses them. Phrases are stored as written and get their
 * keys only when played, so one phrase can follow different chords. Time counts in eighths until
 * Perform and Finish turn it into seconds.
 */
#include "bake/sound/Score.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace Kelvane::Bake {
namespace {

using Table = std::map<std::string_view, int>;

constexpr int kOctave = 12;
constexpr int kPercussionBank = 128;
constexpr int kOrchestraKit = 48;
// In eighths: the rounding that written lengths may carry, as when three notes of 0.67 fill 2
// eighths with 2.01.
constexpr double kSlack = 0.02;

// Programs count from 0, where printed General MIDI lists count from 1: the violin is 41 there and
// 40 here.
const Table kPrograms = {{"harpsichord", 6},  {"celesta", 8},      {"glockenspiel", 9}, {"marimba", 12},
                         {"xylophone", 13},   {"bells", 14},       {"dulcimer", 15},    {"organ", 19},
                         {"lute", 24},        {"fiddle", 40},      {"cello", 42},       {"basses", 43},
                         {"tremolo", 44},     {"pizzicato", 45},   {"harp", 46},        {"timpani", 47},
                         {"strings", 48},     {"slowStrings", 49}, {"choir", 52},       {"trumpet", 56},
                         {"trombone", 57},    {"horn", 60},        {"brass", 61},       {"oboe", 68},
                         {"englishHorn", 69}, {"bassoon", 70},     {"flute", 73},       {"recorder", 74},
                         {"panFlute", 75},    {"sitar", 104},      {"taiko", 116}};
const Table kDrums = {{"boom", 36}, {"snare", 38}, {"jingle", 54}, {"crash", 57}, {"tek", 60},
                      {"ka", 62},   {"dum", 64},   {"shake", 70},  {"clack", 76}, {"triangle", 81}};
const Table kLetters = {{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5}, {"G", 7}, {"A", 9}, {"B", 11}};
/// Semitones above the root of a major chord.
const Table kChordTones = {{"1", 0}, {"3", 4}, {"5", 7}, {"8", 12}, {"10", 16}, {"12", 19}, {"15", 24}};
constexpr int kMajorThird = 4;

int LookUp(const Table& table, std::string_view name, std::string_view what, const ScriptLine& line) {
  const auto found = table.find(name);
  if (found == table.end()) line.Refuse(fmt::format("\"{}\" is no {}", name, what));
  return found->second;
}

/// Takes "C", "F#" or "Bb" off the front of the text.
int TakePitchClass(std::string_view& text, const ScriptLine& line) {
  const int natural = LookUp(kLetters, text.substr(0, 1), "note", line);
  text.remove_prefix(1);
  const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
  if (accidental != 0) text.remove_prefix(1);
  // Runs from -1 for Cb to 12 for B#, so callers must cope with values outside 0 to 11.
  return natural + accidental;
}

int ParseKey(std::string_view text, const ScriptLine& line) {
  const int pitchClass = TakePitchClass(text, line);
  // F#3 gives 6 + 12 * (3 + 1) = 54, and C4 gives 60.
  return pitchClass + kOctave * (static_cast<int>(line.ToNumber(text)) + 1);
}

struct Chord {
  int root;
  bool isMinor;
};

Chord ParseChord(std::string_view text, const ScriptLine& line) {
  const int root = TakePitchClass(text, line);
  if (!text.empty() && text != "m") line.Refuse("a chord is major, like Bb, or minor, like F#m");
  return {root, text == "m"};
}

/// What is struck at one moment of a phrase. Times are in eighths.
struct Stroke {
  double start, length;
  std::vector<std::string> pitches;
  bool isAccented;
};

struct Phrase {
  // Points into the clip given to ParseScore, which outlives the reader. Pitches are looked up
  // only in Play, and this lets a wrong one be reported on the line where it is written.
  const ScriptLine* line;
  double length = 0;
  std::vector<Stroke> strokes;
};

class ScoreReader {
 public:
  explicit ScoreReader(const ScriptLine& heading)
      : _secondsPerEighth(30.0 / heading.Number("tempo", 120)),
        _bar(heading.Number("bar", 8)),
        _dice(heading.Word(0)) {}

  void Read(const ScriptLine& line) {
    if (line.verb == "voice") return AddVoice(line);
    if (line.verb == "phrase") return AddPhrase(line);
    if (line.verb == "section") return BeginSection(line);
    const auto voice = std::ranges::find(_voices, line.verb, &Voice::name);
    if (voice == _voices.end()) line.Refuse(fmt::format("\"{}\" is no voice", line.verb));
    Play(*voice, line);
  }

  // Adds the last section, which no later one has pushed into _sectionStart. It empties the
  // reader, so it must be the last call.
  Score Finish() { return {(_sectionStart + SectionLength()) * _secondsPerEighth, std::move(_voices)}; }

 private:
  double SectionLength() const { return static_cast<double>(_chordsByBar.size()) * _bar; }

  void AddVoice(const ScriptLine& line) {
    line.Allow("level pan from");
    const bool isPercussion = line.Word(0) == "percussion";
    _voices.push_back({.name = line.Word(0),
                       .bank = isPercussion ? kPercussionBank : 0,
                       .program = isPercussion ? kOrchestraKit : LookUp(kPrograms, line.Word(0), "instrument", line),
                       .level = line.Number("level", 0),
                       .pan = line.Number("pan", 0),
                       .lowestRoot = ParseKey(line.Text("from", "C3"), line)});
  }

  void AddPhrase(const ScriptLine& line) {
    Phrase phrase{&line};
    int bars = 0;
    // Runs at each "|" and at the end of the line. Snapping the length to the exact multiple keeps
    // small errors from adding up over the bars. A phrase with nothing after its name is refused
    // too, since 0 is not 8.
    const auto closeBar = [&] {
      const double due = ++bars * _bar;
      if (std::abs(phrase.length - due) > kSlack) line.Refuse(fmt::format("bar {} is not {} eighths long", bars, _bar));
      phrase.length = due;
    };
    for (size_t i = 1; i < line.words.size(); ++i) {
      if (line.words[i] == "|") {
        closeBar();
      } else {
        AddStroke(line.words[i], phrase);
      }
    }
    closeBar();
    _phrases[line.Word(0)] = std::move(phrase);
  }

  // ">C4+E4:2" is an accented pair that lasts 2 eighths. Without a length a stroke lasts 1, and
  // "r" is a rest that only moves the time on.
  static void AddStroke(std::string_view word, Phrase& phrase) {
    const bool isAccented = word.starts_with('>');
    const std::vector<std::string> parts = Split(word.substr(isAccented ? 1 : 0), ':');
    const double length = parts.size() > 1 ? phrase.line->ToNumber(parts[1]) : 1;
    if (parts[0] != "r") phrase.strokes.push_back({phrase.length, length, Split(parts[0], '+'), isAccented});
    phrase.length += length;
  }

  void BeginSection(const ScriptLine& line) {
    // Must come before the clearing, because the old section's length is counted from its bars.
    _sectionStart += SectionLength();
    _chordsByBar.clear();
    for (const std::string& bar : line.words) {
      std::vector<Chord>& chords = _chordsByBar.emplace_back();
      for (const std::string& name : Split(bar, ',')) chords.push_back(ParseChord(name, line));
    }
  }

  Chord ChordAt(double time) const {
    // The slack keeps a time that rounding left just short of a change from getting the old chord.
    // With bars of 8 and the section "C F,G", time 12 gives 12.02 / 8 = 1.5025: the second bar,
    // where 0.5025 * 2 picks the second chord, G. The time with its slack must lie inside the
    // section, which Play sees to.
    const double bars = (time + kSlack) / _bar;
    const std::vector<Chord>& chords = _chordsByBar[static_cast<size_t>(bars)];
    return chords[static_cast<size_t>((bars - std::floor(bars)) * static_cast<double>(chords.size()))];
  }

  static int KeyOf(const std::string& pitch, const Voice& voice, Chord chord, const ScriptLine& line) {
    if (voice.bank == kPercussionBank) return LookUp(kDrums, pitch, "drum", line);
    const auto tone = kChordTones.find(pitch);
    if (tone == kChordTones.end()) return ParseKey(pitch, line);
    // The second remainder is needed because % keeps the sign. With lowestRoot 48 and a chord on
    // A, 9 - 48 = -39 leaves -3, which becomes 9, so the root is 57, the first A at or above 48.
    const int root = voice.lowestRoot + ((chord.root - voice.lowestRoot) % kOctave + kOctave) % kOctave;
    // A minor chord lowers its third by a semitone, and "10" as well, the third an octave up,
    // since 16 % 12 is 4.
    return root + tone->second - (chord.isMinor && tone->second % kOctave == kMajorThird ? 1 : 0);
  }

  /// Repeats the phrase until the section ends.
  void Play(Voice& voice, const ScriptLine& line) {
    line.Allow("octave force");
    const auto found = _phrases.find(line.Word(0));
    if (found == _phrases.end()) line.Refuse(fmt::format("\"{}\" is no phrase", line.Word(0)));
    const Phrase& phrase = found->second;
    const int shift = kOctave * static_cast<int>(line.Number("octave", 0));
    // Before the first section the length is 0 and nothing is played. A phrase of 4 bars in a
    // section of 6 is played one and a half times.
    for (double pass = 0; pass < SectionLength(); pass += phrase.length) {
      for (const Stroke& stroke : phrase.strokes) {
        const double time = pass + stroke.start;
        if (time + kSlack >= SectionLength()) break;
        for (const std::string& pitch : stroke.pitches) {
          const int key = KeyOf(pitch, voice, ChordAt(time), *phrase.line) + shift;
          voice.notes.push_back(Perform(stroke, time, key, line.Number("force", 1)));
        }
      }
    }
  }

  /// As a player would: a little late, a little uneven, leaning on the first beat, and letting go before the next note.
  Note Perform(const Stroke& stroke, double time, int key, float force) {
    constexpr float kLatest = 0.012f;
    constexpr double kBreath = 0.02;
    const bool isDownbeat = std::fmod(time + kSlack, _bar) < 2 * kSlack;
    // The dice are rolled twice for a note, here and then for its start, so a note added early
    // changes the rolls of those played after it.
    const float velocity = 82 + (stroke.isAccented ? 22.0f : 0) + (isDownbeat ? 6.0f : 0) + _dice.Range(-5, 5);
    // The start is at most 0.012 seconds late and the length is cut by 0.02, so a note of ordinary
    // length ends at least 0.008 seconds before the next one is due. The velocity stays at 1 or
    // more because Orchestra takes 0 for a release.
    return {.start = (_sectionStart + time) * _secondsPerEighth + _dice.Range(0, kLatest),
            .length = std::max(stroke.length * _secondsPerEighth - kBreath, kBreath),
            .key = key,
            .velocity = std::clamp(static_cast<int>(velocity * force), 1, 127)};
  }

  // At tempo 120, in quarters a minute, an eighth lasts 30 / 120 = 0.25 seconds.
  const double _secondsPerEighth;
  const double _bar;
  Dice _dice;
  std::vector<Voice> _voices;
  std::map<std::string, Phrase> _phrases;
  double _sectionStart = 0;
  std::vector<std::vector<Chord>> _chordsByBar;
};

}  // namespace

Score ParseScore(const ScriptBlock& clip) {
  ScoreReader reader(clip.heading);
  for (const ScriptLine& line : clip.lines) reader.Read(line);
  return reader.Finish();
}

}  // namespace Kelvane::Bake
