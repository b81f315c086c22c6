// The base of the lists that show records of one host.
#pragma once

#include "framework/model/IModelHost.h"
#include "screens/ListScreen.h"

namespace Kelvane::Fenwar2 {

/// Built anew at every load of the host.
class HostListScreen : public ListScreen {
 protected:
  HostListScreen(Layout_Name layout, Vesk::IModelHost& host) : ListScreen(layout), _host(host) {}

  void OnBind() override {
    ListScreen::OnBind();
    _host.LoadEvent += {this, &HostListScreen::Rebuild};
  }

  void OnUnbind() override {
    _host.LoadEvent -= {this, &HostListScreen::Rebuild};
    ListScreen::OnUnbind();
  }

 private:
  Vesk::IModelHost& _host;
};

}  // namespace Kelvane::Fenwar2
