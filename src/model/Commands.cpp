/*
 * Credits earned coins or stars to the current game and passes messages from the cloud to the
 * message queue. A credit also counts as progress on an earning achievement, whose reward comes
 * back through Command_AddCash::Execute, so that method can be running more than once on the
 * stack.
 */
#include "model/Commands.h"

#include "model/ModelBody_Game.h"
#include "platform/core/Log.h"
#include "services/IService_Firebase.h"

namespace Kelvane::Fenwar2 {

void Command_AddCash::Execute(int currencyID, int cash) {
  // An achievement pays both currencies even when one sum is 0, and that empty payout ends here.
  if ((currencyID != kCoins && currencyID != kStars) || cash <= 0) return;
  const auto& game = Vesk::ModelBody_Game::Head();
  if (!game) return Log::Error("Command_AddCash::Execute has no game to credit with {}", cash);

  const bool isCoins = currencyID == kCoins;
  (isCoins ? game->creditCoins : game->creditStars).IncValue(cash);
  const Achievement_Name earning = isCoins ? Achievement_Name::EarnCoins : Achievement_Name::EarnStars;
  Vesk::ModelBody_Game::Body().ReportProgress(EnumName(earning), cash, true, true);
}

void Command_ReceivedMessage::OnInstantiate() {
  Command::OnInstantiate();
  Vesk::IService_Firebase::Instance().onReceivedMessage += {this, &Command_ReceivedMessage::Execute};
}

void Command_ReceivedMessage::Execute(const std::shared_ptr<Vesk::ModelFoot_Message>& message) {
  if (message) Vesk::ModelBody_Messages::Instance().EnqueueMessage(message);
}

}  // namespace Kelvane::Fenwar2
