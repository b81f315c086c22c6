#include "screens/Dialogs.h"

#include <utility>

#include <fmt/format.h>

#include "framework/util/VeskPalette.h"
#include "framework/util/VeskTools.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Markup.h"
#include "platform/ui/TextTable.h"
#include "screens/Manager_Layouts.h"
#include "screens/PanelController_DialogBox.h"

namespace Kelvane::Fenwar2 {

void AskPlayer(Question question) {
  auto& request = Vesk::ModelBody_Dialogs::Instance();
  request.Header = std::move(question.header);
  request.Message = std::move(question.message);
  request.IconName = std::move(question.iconName);
  request.MainColor = Color32::From(VeskPalette::White);
  request.nextLayout = static_cast<int>(question.nextLayout);
  request.onButton = std::move(question.onButton);
  Signal_ShowDialog::Instance().Dispatch(true, !question.isNotice);
}

namespace {

void Leave(DialogButton /*button*/) { Application::Quit(); }

// A name too long to read at the size the box would shrink it to keeps its start and its end; the standard error has
// all of it.
std::string Shortened(std::string_view name) {
  constexpr std::size_t kHead = 40;
  constexpr std::size_t kTail = 100;
  if (name.size() <= kHead + kTail) return std::string(name);
  const auto isInside = [name](std::size_t at) { return (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80; };
  std::size_t head = kHead;
  while (head > 0 && isInside(head)) --head;
  std::size_t tail = name.size() - kTail;
  while (tail < name.size() && isInside(tail)) ++tail;
  return fmt::format("{}\u2026{}", name.substr(0, head), name.substr(tail));
}

// The label would take a part of the name such as "[ff0000]" for markup. A zero-width space after each bracket keeps
// the name as it reads.
std::string Verbatim(std::string_view text) {
  std::string shown;
  for (const char letter : text) {
    shown += letter;
    if (letter == '[') shown += "\u200B";
  }
  return shown;
}

}  // namespace

void FolderNotice::OnFrame() {
  if (_asked) {
    // The back key answers the notice as its one button does.
    if (Input::WasPressed(Key::Escape) && IsQuestionOpen()) {
      if (auto* box = World::FindActive<PanelController_DialogBox>()) box->OnClickButtonAccept();
    }
    return;
  }
  _asked = true;
  AskPlayer({ui::Localize("String_Dialogs_Header_FolderUnusable"),
             VeskTools::TryFormat(ui::Localize("Format_Dialogs_Message_FolderUnusable"),
                                  Verbatim(ui::PathInReadingOrder(Shortened(_problem.file.string()))),
                                  Verbatim(_problem.code.message())),
             "Icon_Common_Warning", Layout_Name::Undefine, &Leave, /*isNotice=*/true});
}

bool IsQuestionOpen() {
  const Manager_Layouts& layouts = Manager_Layouts::Instance();
  return layouts.CurrLayout() == Layout_Name::Common_DialogBox || layouts.NextLayout() == Layout_Name::Common_DialogBox;
}

}  // namespace Kelvane::Fenwar2
