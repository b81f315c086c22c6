/*
 * Fills the rows of the friend lists and keeps each list in step with its service. A row takes its
 * texts from the model at load, then a routine downloads the picture, resizes it and puts it on
 * the icon. The screen rebuilds its rows on the service's change signal, subscribed in OnBind and
 * dropped in OnUnbind.
 */
#include "screens/FriendLists.h"

#include "platform/core/Log.h"
#include "platform/graphics/Texture.h"
#include "platform/net/Http.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {
namespace {

constexpr int kPicturePixels = 128;

}  // namespace

void Item_Friend::OnLoad() {
  ItemFoot::OnLoad();
  SetDelegate(buttonInvite, {this, &Item_Friend::OnClickButtonInvite});
  SetDelegate(buttonRemove, {this, &Item_Friend::OnClickButtonRemove});
  SetText(labelHeader, _model->name);
  SetText(labelDescription, _model->id);
  StartRoutine(LoadUserPicture());
}

void Item_Friend::OnUnload() {
  // Stopped first, so that a download still under way can't set a picture on a row that is being
  // unloaded.
  StopAllRoutines();
  // The icon is cleared only if a download had filled it; otherwise it keeps what it shows.
  if (std::exchange(_picture, nullptr) && spriteIcon) spriteIcon->SetTexture(nullptr);
  DelDelegate(buttonInvite);
  DelDelegate(buttonRemove);
  ItemFoot::OnUnload();
}

void Item_Friend::SetIconTexture(const std::shared_ptr<Texture>& texture) {
  if (spriteIcon && texture) spriteIcon->SetTexture(texture);
}

Routine Item_Friend::LoadUserPicture() {
  co_await Until{[this] { return _model != nullptr; }};
  const std::string url = PictureUrl();
  if (url.empty()) co_return;
  const WebRequest request({.url = url + "?width=200&height=200"});
  co_await Until{[&request] { return request.IsDone(); }};

  const HttpResponse& response = request.Response();
  const std::optional<Image> image = response.IsSuccess() ? Image::Decode(response.body) : std::nullopt;
  if (!image) {
    Log::Info("{}", response.IsSuccess() ? "A friend's picture can't be read" : response.ErrorText());
    co_return;
  }
  _picture = Texture::FromImage(image->Resized(kPicturePixels, kPicturePixels));
  SetIconTexture(_picture);
  Log::Info("Service_Facebook::GetUserPicture => {}x{}", _picture->Width(), _picture->Height());
}

std::string Item_FacebookFriend::PictureUrl() const {
  return Vesk::IService_Facebook::Instance().PictureUrlOf(_model->id);
}

void FriendsScreen::OnBind() {
  ListScreen::OnBind();
  _service._onChangedFriendList += {this, &FriendsScreen::OnChangeFriendList};
}

void FriendsScreen::OnUnbind() {
  _service._onChangedFriendList -= {this, &FriendsScreen::OnChangeFriendList};
  ListScreen::OnUnbind();
}

// The bar starts again after every whole length of the list.
float FriendsScreen::ScrollBarReading(float y, int itemSize) const {
  const int length = ItemListCount() * itemSize;
  if (length == 0) return 0;
  // With 10 rows of 100, y = 250 gives -0.25 rounds; fmod keeps the sign, so 1 is added and the
  // bar reads 0.75. At y = -1250 it reads 0.25.
  const float rounds = -y / static_cast<float>(length);
  return std::fmod(rounds, 1.0f) + (rounds < 0 ? 1.0f : 0.0f);
}

}  // namespace Kelvane::Fenwar2
