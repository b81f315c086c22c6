#include "screens/ListScreen.h"

#include "framework/util/VeskTools.h"
#include "platform/core/ScopeExit.h"

namespace Kelvane::Fenwar2 {

namespace {

/// Where SetDragAmount({0, 0}) puts the content: its top left in the window.
Vec2 StartOf(const ui::ScrollView& view) {
  const Rect limits = view.Limits();
  return {limits.Max().x, limits.Min().y};
}

}  // namespace

Routine BuildRows(ui::Grid& grid, Template rowTemplate, ListEntries entries) {
  VeskTools::DestroyAllChildren(grid.Owner());
  co_await NextFrame{};

  const auto count = static_cast<float>(entries.size());
  float index = 0;
  for (const ListEntry& entry : entries) {
    Object& row = rowTemplate.Instantiate(&grid.Owner());
    entry(row);
    row.SetLocalPosition(Vec3((index++ - count * 0.5f + 0.5f) * grid.cellWidth, 0, 0));
    co_await NextFrame{};
  }
  grid.Reposition();
}

void ListScreen::OnLoad() {
  MenuScreen::OnLoad();
  if (!goItemList) return;
  _scrollViewItemList = goItemList->GetInParents<ui::ScrollView>();
  _centerOnChildItemList = goItemList->Get<ui::CenterOnChild>();
  _gridItemList = goItemList->Get<ui::Grid>();
  _wrapContentItemList = goItemList->Get<ui::WrapContent>();
  SetScrollViewDragEffect(ui::ScrollView::DragEffect::MomentumAndSpring);
}

void ListScreen::SetScrollViewDragEffect(ui::ScrollView::DragEffect effect) {
  if (_scrollViewItemList) _scrollViewItemList->dragEffect = effect;
}

void ListScreen::OnFrame() {
  if (!scrollBarItemList || !_scrollViewItemList || !_wrapContentItemList) return;
  scrollBarItemList->SetValue(ScrollBarReading(_scrollViewItemList->Position().y, _wrapContentItemList->itemSize));
}

float ListScreen::ScrollBarReading(float y, int itemSize) const {
  const int span = (_itemListCount - 1) * itemSize;
  return span == 0 ? 0 : Clamp01(0.5f - y / static_cast<float>(span));
}

void ListScreen::Rebuild() {
  // The half-built rows of an unfinished build would say nothing of where the player had scrolled, nor of the area.
  if (!_updateRows.IsRunning()) {
    _scrolledFromStart = ScrolledFromStart();
    _areaBeforeRebuild = _scrollViewItemList ? _scrollViewItemList->Area() : std::nullopt;
  }
  _updateRows.Stop();
  _updateRows = StartRoutine(UpdateRows());
}

Vec2 ListScreen::ScrolledFromStart() const {
  return _scrollViewItemList ? _scrollViewItemList->Position() - StartOf(*_scrollViewItemList) : Vec2{};
}

Routine ListScreen::UpdateRows() {
  if (!goItemTemplate || !_scrollViewItemList || !_centerOnChildItemList || !_gridItemList || !_wrapContentItemList) {
    co_return;
  }
  ListEntries entries = Entries();
  _itemListCount = static_cast<int>(entries.size());
  {
    // While the rows come back, one a frame, the list keeps the area it had, so that it doesn't drift to its start.
    // A stopped build's locals go only after the build that replaced it has begun, so the latest one lets go.
    _scrollViewItemList->bounds = _areaBeforeRebuild;
    const ScopeExit thaw([this, build = ++_builds] {
      if (build == _builds && _scrollViewItemList) _scrollViewItemList->bounds.reset();
    });
    co_await BuildRows(*_gridItemList, goItemTemplate, std::move(entries));
  }

  const std::string currentName = CurrentName();
  if (Object* current = currentName.empty() ? nullptr : VeskTools::Find(*goItemList, currentName)) {
    _centerOnChildItemList->CenterOn(*current);
  } else if (!_scrollViewItemList->IsDragging()) {
    // As far as its new length allows; a list that had no rows yet starts at its first.
    _scrollViewItemList->SetPosition(StartOf(*_scrollViewItemList) + _scrolledFromStart);
    _scrollViewItemList->RestrictWithinBounds();
  }
}

}  // namespace Kelvane::Fenwar2
