// Which implementation stands behind each facade in this build. Each has a do-nothing twin in fake/.
#include "platform/core/Immortal.h"
#include "services/Service_Analytics.h"
#include "services/Service_Facebook.h"
#include "services/Service_GooglePlayGames.h"
#include "services/Service_GoogleSignIn.h"
#include "services/Service_IronSource.h"
#include "services/Service_Localization.h"
#include "services/cloud/Service_Firebase.h"
#include "services/fake/Fakes.h"
#include "services/fake/Service_FirebaseFake.h"

namespace Kelvane::Vesk {

// Defined here so that code using a facade needs its header only. To put another implementation
// behind one, change the type here and include its header: the type must be complete to convert to
// the facade's reference.
IService_Firebase& IService_Firebase::Instance() { return Immortal<Service_Firebase>(); }
IService_Facebook& IService_Facebook::Instance() { return Immortal<Service_Facebook>(); }
IService_GoogleSignIn& IService_GoogleSignIn::Instance() { return Immortal<Service_GoogleSignIn>(); }
IService_GooglePlayGames& IService_GooglePlayGames::Instance() { return Immortal<Service_GooglePlayGames>(); }
// Bound to the twin from fake/, so callers can use the facade without asking whether the service
// exists.
IService_AppleGameCenter& IService_AppleGameCenter::Instance() { return Immortal<Service_AppleGameCenterFake>(); }
// This type lives in the nested namespace Internal, unlike those above, hence the qualified name.
IService_IronSource& IService_IronSource::Instance() { return Immortal<Internal::Service_IronSource>(); }
IService_Fyber& IService_Fyber::Instance() { return Immortal<Internal::Service_FyberFake>(); }
IService_Kongregate& IService_Kongregate::Instance() { return Immortal<Service_KongregateFake>(); }
IService_Localization& IService_Localization::Instance() { return Immortal<Service_Localization>(); }
IService_Analytics& IService_Analytics::Instance() { return Immortal<Service_Analytics>(); }

}  // namespace Kelvane::Vesk
