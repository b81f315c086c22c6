#include "screens/Dialogs.h"

#include "framework/util/VeskPalette.h"
#include "screens/Manager_Layouts.h"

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

bool IsQuestionOpen() {
  const Manager_Layouts& layouts = Manager_Layouts::Instance();
  return layouts.CurrLayout() == Layout_Name::Common_DialogBox || layouts.NextLayout() == Layout_Name::Common_DialogBox;
}

}  // namespace Kelvane::Fenwar2
