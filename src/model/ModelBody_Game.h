// Everything that the current game contains.
#pragma once

#include "framework/model/ModelBody.h"
#include "model/Contests.h"
#include "model/ModelFoot_Achievement.h"
#include "model/ModelFoot_Color.h"
#include "model/ModelFoot_Message.h"
#include "model/ModelHead_Faction.h"
#include "model/ModelHead_Game.h"
#include "model/Teaching.h"

namespace Kelvane::Vesk {

class ModelBody_Game final : public ModelBody<ModelBody_Game, ModelHead_Game> {
 public:
  // A record is found as a shared pointer, which is empty when there is none of that name.
  [[nodiscard]] const Records<ModelHead_Faction>& Factions() const { return _factions.All(); }
  [[nodiscard]] auto GetFactionByName(std::string_view name) const { return _factions.Find(name); }
  /// Else the faction that the data names for a new save, if any.
  [[nodiscard]] auto CurrentFaction() const {
    return _factions.FindCurrent(currentFactionName, DefaultName("CurrentFactionName"));
  }

  [[nodiscard]] const Records<ModelFoot_Achievement>& Achievements() const { return _achievements.All(); }
  [[nodiscard]] auto GetAchievementByName(std::string_view name) const { return _achievements.Find(name); }
  [[nodiscard]] auto CurrentAchievement() const { return _achievements.Find(currentAchievementName.Value()); }

  [[nodiscard]] const Records<ModelFoot_Challenge>& Challenges() const { return _challenges.All(); }
  [[nodiscard]] auto GetChallengeByName(std::string_view name) const { return _challenges.Find(name); }
  [[nodiscard]] auto CurrentChallenge() const { return _challenges.Find(currentChallengeName.Value()); }

  [[nodiscard]] const Records<ModelFoot_Message>& Messages() const { return _messages.All(); }
  [[nodiscard]] auto GetMessageByName(std::string_view name) const { return _messages.Find(name); }
  [[nodiscard]] auto CurrentMessage() const { return _messages.Find(currentMessageName.Value()); }

  [[nodiscard]] const Records<ModelFoot_Tournament>& Tournaments() const { return _tournaments.All(); }
  [[nodiscard]] auto GetTournamentByName(std::string_view name) const { return _tournaments.Find(name); }
  [[nodiscard]] auto CurrentTournament() const { return _tournaments.Find(currentTournamentName.Value()); }

  [[nodiscard]] const Records<ModelFoot_Color>& Colors() const { return _colors.All(); }
  [[nodiscard]] auto GetColorByName(std::string_view name) const { return _colors.Find(name); }
  [[nodiscard]] auto CurrentColor() const { return _colors.Find(currentColorName.Value()); }
  /// The colour that a faction is shown in: the one that it names or, where the game has no colour of that name, its
  /// default from the data, else "Gray". Empty only when the game has none of them.
  [[nodiscard]] std::shared_ptr<ModelFoot_Color> ColorOf(const ModelHead_Faction& faction) const;

  [[nodiscard]] const Records<ModelFoot_Leaderboard>& Leaderboards() const { return _leaderboards.All(); }
  [[nodiscard]] auto GetLeaderboardByName(std::string_view name) const { return _leaderboards.Find(name); }

  [[nodiscard]] const Records<ModelFoot_Tutorial>& Tutorials() const { return _tutorials.All(); }
  [[nodiscard]] auto GetTutorialByName(std::string_view name) const { return _tutorials.Find(name); }

  [[nodiscard]] const Records<ModelFoot_Note>& Notes() const { return _notes.All(); }
  [[nodiscard]] auto GetNoteByName(std::string_view name) const { return _notes.Find(name); }

  /// Adds to an achievement's counter. `gc` and `gy` pass the progress on to Game Center and Google Play Games.
  void ReportProgress(std::string_view name, int value, bool gc, bool gy);
  void ReportProgressAll(bool gc, bool gy);
  void ReportScore(std::string_view name, int value, bool gc, bool gy);
  void ReportScoreAll(bool gc, bool gy);

  /// Has the message of that name, if there is one, queued for the message box at the end of the frame.
  void RequestMessage(std::string_view name);

  VeskFieldString currentFactionName;
  VeskFieldString currentAchievementName;
  VeskFieldString currentChallengeName;
  VeskFieldString currentMessageName;
  VeskFieldString currentTournamentName;
  VeskFieldString currentColorName;

 protected:
  void Parse(const Json& node) override;
  void OnLoad() override;
  void OnUnload() override;

 private:
  auto Tables() {
    return std::tie(_factions, _achievements, _challenges, _messages, _tournaments, _colors, _leaderboards, _tutorials,
                    _notes);
  }

  RecordTable<ModelHead_Faction> _factions;
  RecordTable<ModelFoot_Achievement> _achievements;
  RecordTable<ModelFoot_Challenge> _challenges;
  RecordTable<ModelFoot_Message> _messages;
  RecordTable<ModelFoot_Tournament> _tournaments;
  RecordTable<ModelFoot_Color> _colors;
  RecordTable<ModelFoot_Leaderboard> _leaderboards;
  RecordTable<ModelFoot_Tutorial> _tutorials;
  RecordTable<ModelFoot_Note> _notes;
};

}  // namespace Kelvane::Vesk
