// What all list screens share: rows copied from a template, one a frame, and the scroll bar.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2 {

/// One item of a list: binds a fresh copy of the template to it.
using ListEntry = std::function<void(Object& row)>;
using ListEntries = std::vector<ListEntry>;

/// An entry for each record, whose row is the template's `Row` component. `prepare` runs after the row's Load.
template <class Row, class Record>
ListEntries EntriesOf(const std::vector<std::shared_ptr<Record>>& records, std::function<void(Row&)> prepare = {}) {
  ListEntries entries;
  for (const auto& record : records) {
    entries.push_back([record, prepare](Object& object) {
      Row* row = object.Get<Row>();
      if (row) row->Load(record);
      if (row && prepare) prepare(*row);
    });
  }
  return entries;
}

/// Destroys the grid's rows, waits a frame, adds one row a frame, and has the grid arrange them in the frame after.
Routine BuildRows(ui::Grid& grid, Template rowTemplate, ListEntries entries);

/// A subclass gives its entries and calls Rebuild whenever they may have changed. Its rows live and listen also while
/// the screen is hidden.
class ListScreen : public MenuScreen {
 public:
  Template goItemTemplate;
  /// The parent of the rows, with a grid, a centring and a wrap-content component, inside a scroll view.
  Handle<Object> goItemList;
  Handle<ui::ScrollBar> scrollBarItemList;

  void SetScrollViewDragEffect(ui::ScrollView::DragEffect effect);
  /// The number of items at the last build.
  int ItemListCount() const { return _itemListCount; }

 protected:
  explicit ListScreen(Layout_Name layout) : MenuScreen(layout) { worksWhileHidden = true; }

  void OnLoad() override;
  void OnFrame() override;

  virtual ListEntries Entries() = 0;
  /// The name of the row to centre on after a build; empty for none.
  virtual std::string CurrentName() { return {}; }
  /// The scroll bar's value for the view's vertical position.
  virtual float ScrollBarReading(float y, int itemSize) const;

  /// Stops a running build and starts a new one.
  void Rebuild();

  Handle<ui::ScrollView> _scrollViewItemList;
  Handle<ui::CenterOnChild> _centerOnChildItemList;
  Handle<ui::Grid> _gridItemList;
  Handle<ui::WrapContent> _wrapContentItemList;

 private:
  Routine UpdateRows();
  /// How far the player has scrolled the list.
  Vec2 ScrolledFromStart() const;

  int _itemListCount = 0;
  Vec2 _scrolledFromStart{};
  std::optional<Rect> _areaBeforeRebuild;
  /// Counts the builds begun, so that a build knows whether another has replaced it.
  std::uint64_t _builds = 0;
  RoutineHandle _updateRows;
};

}  // namespace Kelvane::Fenwar2
