/*
 * Carries a program from its first call to its exit status. `Main` wraps the whole body and turns
 * an exception into one line and a failure status. `Play` locks the data folder, opens the stage,
 * starts either the game or the folder notice, runs the frames, shuts down and only then decides
 * on the status. Both scene paths prepare the language and the skin first, since the views they
 * build need them.
 */
#include "app/Game.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include <fmt/format.h>

#include "app/theme/Theme.h"
#include "app/views/BattlefieldView.h"
#include "app/views/LevelScene.h"
#include "app/views/MenuScenes.h"
#include "app/views/StandInView.h"
#include "framework/prefs/VeskPrefs.h"
#include "platform/core/Device.h"
#include "platform/core/Scenes.h"
#include "screens/Contexts.h"
#include "screens/Scene_Name.h"
#include "services/IService_Localization.h"

namespace Kelvane::Fenwar2::Game {

std::string Version() { return Context_Common::ReadVersion(); }

std::string DescribeProblem(const Files::WriteError& problem) {
  return fmt::format("progress can't be saved in {}: {}", problem.file.string(), problem.code.message());
}

void Say(std::string_view program, std::string_view line) {
  std::string text = fmt::format("{}: {}\n", program, line);
  // The format ends in a line break, so the text is never empty and `end() - 1` is valid. That
  // last break is spared and the others become spaces: "a\nb" is printed as "a b" on one line.
  std::replace(text.begin(), text.end() - 1, '\n', ' ');
  // Pushes out what was printed earlier, so that it comes before this line when both streams go to
  // the same place.
  std::fflush(stdout);
  std::fputs(text.c_str(), stderr);
}

bool Print(std::string_view program, std::string_view text) {
  // Cleared so that an old error isn't given as the reason. If it is still 0 after a failure, the
  // message names no reason.
  errno = 0;
  // What was printed before, and lost then, counts too.
  const bool isWritten = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 &&
                         !std::ferror(stdout);
  if (!isWritten) {
    Say(program, errno == 0 ? "the standard output can't be written"
                            : fmt::format("the standard output can't be written: {}", std::strerror(errno)));
  }
  return isWritten;
}

int Main(std::string_view program, const std::function<int()>& body) {
  Application::TakeSurroundings();
  try {
    return body();
  } catch (const std::bad_alloc&) {
    Say(program, "can't go on: out of memory");
  } catch (const std::exception& error) {
    Say(program, fmt::format("can't go on: {}", error.what()));
  } catch (...) {
    Say(program, "can't go on: a failure of an unknown kind");
  }
  return EXIT_FAILURE;
}

int Play(std::string_view program, const Stage& stage) {
  const std::filesystem::path folder = Device::DataFolder();
  // Lives until the function returns, so the folder stays held through the shutdown and the check
  // for unsaved progress.
  std::optional<FolderLock> lock;
  // This first value stands only if there is no data folder at all; otherwise the lock's own
  // result replaces it.
  Files::WriteError problem{Device::NoHome(), "$XDG_DATA_HOME/fenwar2"};
  if (!folder.empty()) {
    lock.emplace(folder);
    if (lock->IsHeldElsewhere()) {
      Say(program, "the game is already running on this data folder");
      return EXIT_FAILURE;
    }
    problem = lock->Problem();
  }
  // A folder that can keep nothing doesn't end the run here: the stage still opens, to show the
  // notice, and the status becomes a failure at the end.
  if (problem) Say(program, DescribeProblem(problem));

  std::string error;
  const std::unique_ptr<FrameHost> host = stage.open(error);
  if (!host) {
    Say(program, error);
    return EXIT_FAILURE;
  }
  problem ? RefuseDataFolder(problem) : Start();
  const int status = stage.run(*host);
  Application::Shutdown();
  if (problem) return EXIT_FAILURE;
  // Asked after the shutdown, so that it judges the final state. The stage's own status counts
  // only if nothing was left unsaved.
  if (VeskPrefs::IsUnsaved()) {
    Say(program, "the progress of this run can't be saved");
    return EXIT_FAILURE;
  }
  return status;
}

namespace {

void PrepareInterface() {
  // Chooses the language before any view looks up a text.
  Vesk::IService_Localization::Instantiate();
  theme::Install();
}

}  // namespace

void Start() {
  PrepareInterface();
  sdk::StandIn::presenter = ShowStandInSheet;
  Scenes::Register({kScenePlayer, BuildSplashScene});
  Scenes::Register({kSceneGame, BuildFactionsScene});
  Scenes::Register({kSceneCampaign, BuildCampaignScene});
  Scenes::Register({kSceneLevel, BuildLevelScene, PreloadBattlefield});
  Scenes::Open(kScenePlayer);
}

void RefuseDataFolder(const Files::WriteError& problem) {
  PrepareInterface();
  constexpr const char* kNotice = "Folder.Notice";
  // The builder holds its own copy of the problem, so it doesn't depend on how long the caller's
  // lasts.
  Scenes::Register({kNotice, [problem](Object& scene) { BuildFolderNoticeScene(scene, problem); }});
  Scenes::Open(kNotice);
}

}  // namespace Kelvane::Fenwar2::Game
