/*
 * Keeps persistent values in three tables, one for each kind, filled from the save when the store
 * is first used. A write goes through FindOrCreate, which wants a declaration of the same kind for
 * a new entry, and then waits in its table's queue. ApplyChanges works the queues off, marks the
 * store as changed and has the tables announce the results; Flush writes the file only while that
 * mark is up. Declarations live apart from the store and should come before its first use, since
 * loading judges each saved entry by the declarations known by then.
 */
#include "framework/prefs/VeskPrefs.h"

#include <array>
#include <set>
#include <type_traits>
#include <variant>

#include "framework/prefs/StoreFile.h"
#include "framework/prefs/StoreTable.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Immortal.h"
#include "platform/core/Log.h"

namespace Kelvane {

namespace {

// Looked up by what GetAttributeNameFromKey yields, so "Faction<Druids>:Level" and
// "Faction<Elves>:Level" share one declaration.
struct Declarations : TextMap<VeskPrefs::Declaration> {};

void TraceDeclaredTypes() {
  std::set<std::string> types;
  // "Faction:Level" and "Faction:Coins" count as one type, "Faction". A name without a colon
  // counts whole.
  for (const auto& [name, attribute] : Immortal<Declarations>()) types.insert(name.substr(0, name.find(':')));
  Log::Write(Log::Level::Trace, fmt::format("VeskPrefs::GetFields types = {}", types.size()));
}

template <class T>
constexpr VeskValueKind KindOf() {
  if constexpr (std::is_same_v<T, std::int64_t>) return VeskValueKind::Whole;
  if constexpr (std::is_same_v<T, double>) return VeskValueKind::Real;
  if constexpr (std::is_same_v<T, std::string>) return VeskValueKind::Text;
}

/// The kind of each of a save line's types, in the order of the store's tables.
constexpr std::array kKinds = {VeskValueKind::Whole, VeskValueKind::Real, VeskValueKind::Text};
// FitsItsField indexes kKinds by the variant's index, so both must keep the same order. Reordering
// or extending just one of them stops the build here.
static_assert(std::variant_size_v<StoreLine::Value> == kKinds.size());
static_assert(KindOf<std::variant_alternative_t<0, StoreLine::Value>>() == kKinds[0] &&
              KindOf<std::variant_alternative_t<1, StoreLine::Value>>() == kKinds[1] &&
              KindOf<std::variant_alternative_t<2, StoreLine::Value>>() == kKinds[2]);

/// Whether the store has been read, so that asking after it needn't read it.
bool isStoreMade = false;

// The members are ready before the constructor's body runs, which reads the file straight into the
// tables. TheStore() builds the one instance on its first call.
struct Store {
  Store() {
    isStoreMade = true;
    TraceDeclaredTypes();
    StoreFile::Contents contents = file.Read();
    std::size_t misfits = 0;
    for (StoreLine& line : contents.lines) {
      if (!FitsItsField(line)) {
        ++misfits;
        continue;
      }
      // The alternative that the line holds picks the table: a std::int64_t goes to the integers,
      // a text to the texts. The value is moved out, as the line isn't read again.
      std::visit([&]<class T>(T& value) { Table<T>().Restore(line.key, line.attribute, std::move(value)); },
                 line.value);
    }
    if (misfits > 0) {
      Log::Warning("The save held {} entries of a kind that their fields don't hold; they are dropped", misfits);
    }
    // Once what could be read is saved, the next start finds nothing to complain of.
    isChanged = contents.wasDamaged || misfits > 0;
  }

  // A declared field has one kind of value. An entry of another kind beside it, such as a text that an earlier
  // version took from the cloud at a field of coins, is no value of the field's and would only be carried from save
  // to save. What no declaration names is kept as it is.
  static bool FitsItsField(const StoreLine& line) {
    // A text has index 2, so kKinds[2] is Text; at a field declared as Whole it is a misfit.
    const VeskPrefs::Declaration* declaration = VeskPrefs::DeclarationOf(line.key);
    return !declaration || declaration->kind == kKinds[line.value.index()];
  }

  template <class T>
  StoreTable<T>& Table() {
    // Getting a table by its type needs each type just once in the tuple.
    return std::get<StoreTable<T>>(tables);
  }

  // Visits integers, doubles and texts in that order. The visitor must be generic, since each
  // table has a type of its own.
  template <class Visit>
  void ForEachTable(const Visit& visit) {
    std::apply([&](auto&... table) { (visit(table), ...); }, tables);
  }

  StoreFile file{Device::DataFolder(), StoreFile::DeviceKey()};
  std::tuple<StoreTable<std::int64_t>, StoreTable<double>, StoreTable<std::string>> tables;
  VeskPrefs::Cloud cloud;
  // After loading, ApplyQueue and EraseValuesUnder raise it, and a write that succeeds lowers it.
  bool isChanged = false;
};

Store& TheStore() { return Immortal<Store>(); }

// Looks in the table of T alone and neither creates nor logs, so a key held as another kind gives
// null.
template <class T>
VeskPrefs::Field<T>* Find(std::string_view key) {
  return TheStore().Table<T>().Find(key);
}

template <class T>
VeskPrefs::Field<T>* FindOrCreate(std::string_view key) {
  // The declaration matters only for a new entry. One restored from the save without a declaration
  // is found here and goes on working.
  if (auto* entry = Find<T>(key)) return entry;
  const VeskPrefs::Declaration* declaration = VeskPrefs::DeclarationOf(key);
  if (!declaration) {
    Log::Error("NOT FOUND ATTR {}", key);
    return nullptr;
  }
  // A second entry of another kind would be no value of the field's, only a stowaway in every save.
  if (declaration->kind != KindOf<T>()) {
    Log::Error("VeskPrefs::Create {} holds no value of that kind", key);
    return nullptr;
  }
  return &TheStore().Table<T>().Create(key, declaration->attribute);
}

template <class T>
void Queue(std::string_view key, StoreAct act, T value, bool synced) {
  // The entry is made now, but its value changes only when the queue is applied. Without an entry
  // the change is dropped, and FindOrCreate has logged why.
  if (FindOrCreate<T>(key)) TheStore().Table<T>().Queue(key, act, std::move(value), synced);
}

template <class T>
void QueueStep(std::string_view key, StoreAct act, T amount, bool synced) {
  // A zero step stops before FindOrCreate. Queued, it would give an entry without a value its
  // first one and cause a save for nothing.
  if (amount != 0) Queue(key, act, amount, synced);
}

// Turns the entry's merge rule into an act: with "+", an entry at 7 stays 7 after a 5 and becomes
// 9 after a 9. The comparison waits for ApplyChanges, and a rule other than these three queues
// nothing.
template <class T>
void QueueMerge(std::string_view key, T value, bool synced) {
  const auto* entry = FindOrCreate<T>(key);
  if (!entry) return;
  if (entry->Type == "=") Queue(key, StoreAct::Set, value, synced);
  if (entry->Type == "+") Queue(key, StoreAct::Max, value, synced);
  if (entry->Type == "-") Queue(key, StoreAct::Min, value, synced);
}

template <class T>
void ApplyQueue(std::string_view traceName) {
  StoreTable<T>& table = TheStore().Table<T>();
  // Returning here keeps isChanged down, so a frame without writes leads to no save.
  if (table.QueueLength() == 0) return;
  Log::Write(Log::Level::Trace, fmt::format("{} {}", traceName, table.QueueLength()));
  table.ApplyQueue();
  TheStore().isChanged = true;
}

template <class T>
void AddListener(std::string_view key, const VeskPrefs::Listener<T>& listener) {
  // Makes a missing entry, so one can subscribe before the first value exists.
  auto* entry = FindOrCreate<T>(key);
  if (!entry) return;
  entry->onChange += listener;
  // The listener gets a copy, which stays valid even if it deletes this entry while it runs.
  if (entry->wasInited) listener(T(entry->Value));
}

template <class T>
void RemoveListener(std::string_view key, const VeskPrefs::Listener<T>& listener) {
  // Uses Find, so that unsubscribing from a missing key neither creates an entry nor logs an
  // error.
  if (auto* entry = Find<T>(key)) entry->onChange -= listener;
}

// True says that the entry exists, even if wasInited is still false. For a missing one `value`
// stays untouched. Queued writes don't show here until ApplyChanges.
template <class T>
bool Get(std::string_view key, T& value) {
  const auto* entry = Find<T>(key);
  if (entry) value = entry->Value;
  return entry != nullptr;
}

}  // namespace

// Builds the store, and so reads the save, if nothing has done so before.
void VeskPrefs::SetCloud(Cloud cloud) { TheStore().cloud = std::move(cloud); }

// A second declaration of a name replaces the first, but entries already made keep their own copy
// of the attribute.
void VeskPrefs::Declare(std::string_view attributeName, VeskFieldAttribute attribute, VeskValueKind kind) {
  Immortal<Declarations>().insert_or_assign(std::string(attributeName), Declaration{std::move(attribute), kind});
}

bool VeskPrefs::IsDeclared(std::string_view key) { return DeclarationOf(key) != nullptr; }

const VeskPrefs::Declaration* VeskPrefs::DeclarationOf(std::string_view key) {
  const auto& declarations = Immortal<Declarations>();
  const auto found = declarations.find(GetAttributeNameFromKey(key));
  return found == declarations.end() ? nullptr : &found->second;
}

std::string VeskPrefs::GetAttributeNameFromKey(std::string_view key) {
  const std::size_t lastColon = key.rfind(':');
  if (lastColon == std::string_view::npos) return std::string(key);
  const std::string_view path = key.substr(0, lastColon);
  // For "Game:Faction<Druids>:Level" the path is "Game:Faction<Druids>" and the owner
  // "Faction<Druids>", which is then cut at "<". Without a further colon rfind gives npos, and
  // npos + 1 wraps to 0, so the whole path is the owner. The part in brackets must hold no colon.
  const std::string_view owner = path.substr(path.rfind(':') + 1);
  return std::string(owner.substr(0, owner.find('<'))).append(key.substr(lastColon));
}

// Whether the entry already has a value is decided when the queue is applied, not here.
void VeskPrefs::DefValue(std::string_view key, std::int64_t value, bool synced) {
  Queue(key, StoreAct::Def, value, synced);
}
void VeskPrefs::DefValue(std::string_view key, double value, bool synced) { Queue(key, StoreAct::Def, value, synced); }
void VeskPrefs::DefValue(std::string_view key, std::string value, bool synced) {
  Queue(key, StoreAct::Def, std::move(value), synced);
}

void VeskPrefs::SetValue(std::string_view key, std::int64_t value, bool synced) {
  Queue(key, StoreAct::Set, value, synced);
}
void VeskPrefs::SetValue(std::string_view key, double value, bool synced) { Queue(key, StoreAct::Set, value, synced); }
void VeskPrefs::SetValue(std::string_view key, std::string value, bool synced) {
  Queue(key, StoreAct::Set, std::move(value), synced);
}

void VeskPrefs::MaxValue(std::string_view key, std::int64_t value, bool synced) {
  Queue(key, StoreAct::Max, value, synced);
}
void VeskPrefs::MaxValue(std::string_view key, double value, bool synced) { Queue(key, StoreAct::Max, value, synced); }

void VeskPrefs::MinValue(std::string_view key, std::int64_t value, bool synced) {
  Queue(key, StoreAct::Min, value, synced);
}
void VeskPrefs::MinValue(std::string_view key, double value, bool synced) { Queue(key, StoreAct::Min, value, synced); }

void VeskPrefs::IncValue(std::string_view key, std::int64_t value, bool synced) {
  QueueStep(key, StoreAct::Inc, value, synced);
}
void VeskPrefs::IncValue(std::string_view key, double value, bool synced) {
  QueueStep(key, StoreAct::Inc, value, synced);
}

void VeskPrefs::DecValue(std::string_view key, std::int64_t value, bool synced) {
  QueueStep(key, StoreAct::Dec, value, synced);
}
void VeskPrefs::DecValue(std::string_view key, double value, bool synced) {
  QueueStep(key, StoreAct::Dec, value, synced);
}

void VeskPrefs::MixValue(std::string_view key, std::int64_t value, bool synced) { QueueMerge(key, value, synced); }
void VeskPrefs::MixValue(std::string_view key, double value, bool synced) { QueueMerge(key, value, synced); }
// A text is set whatever the entry's rule, as Max and Min exist for numbers only.
void VeskPrefs::MixValue(std::string_view key, std::string value, bool synced) {
  Queue(key, StoreAct::Set, std::move(value), synced);
}

void VeskPrefs::AddListenerLong(std::string_view key, const Listener<std::int64_t>& listener) {
  AddListener(key, listener);
}
void VeskPrefs::AddListenerDouble(std::string_view key, const Listener<double>& listener) {
  AddListener(key, listener);
}
void VeskPrefs::AddListenerString(std::string_view key, const Listener<std::string>& listener) {
  AddListener(key, listener);
}

void VeskPrefs::RemoveListenerLong(std::string_view key, const Listener<std::int64_t>& listener) {
  RemoveListener(key, listener);
}
void VeskPrefs::RemoveListenerDouble(std::string_view key, const Listener<double>& listener) {
  RemoveListener(key, listener);
}
void VeskPrefs::RemoveListenerString(std::string_view key, const Listener<std::string>& listener) {
  RemoveListener(key, listener);
}

// All three queues are applied before the first Announce, so a listener to an integer already sees
// the new doubles and texts of the same call.
void VeskPrefs::ApplyChanges(bool clientSync) {
  ApplyQueue<std::int64_t>("ApplyChangeLongList");
  ApplyQueue<double>("ApplyChangeDoubleList");
  ApplyQueue<std::string>("ApplyChangeStringList");

  Store& store = TheStore();
  // Runs even if the queues were empty: what an earlier call without `clientSync` left unpushed
  // still has to go out.
  store.Table<std::int64_t>().Announce(clientSync ? &store.cloud.pushLong : nullptr);
  store.Table<double>().Announce(clientSync ? &store.cloud.pushDouble : nullptr);
  store.Table<std::string>().Announce(clientSync ? &store.cloud.pushString : nullptr);
}

bool VeskPrefs::HasQueuedChanges() {
  bool any = false;
  TheStore().ForEachTable([&](const auto& table) { any |= table.QueueLength() > 0; });
  return any;
}

// Saves the tables as they stand. Changes still queued aren't in them, so ApplyChanges has to come
// first.
void VeskPrefs::Flush() {
  Store& store = TheStore();
  if (!store.isChanged) return;
  const Application::Unbroken write;
  std::vector<StoreLine> lines;
  store.ForEachTable([&](const auto& table) {
    for (const auto& [key, entry] : table.Entries()) {
      // An entry without a value is left out; saved, its empty 0 would pass for a real value at
      // the next start.
      if (entry->wasInited) lines.push_back({key, entry->Value, *entry});
    }
  });
  store.isChanged = !store.file.Write(lines);
}

// The order of the operands matters, because TheStore() would build the store and read the save.
bool VeskPrefs::IsUnsaved() { return isStoreMade && TheStore().isChanged; }

// Doesn't raise isChanged, so the choice takes effect with the next write that something else
// causes.
void VeskPrefs::EnableEncryption(bool enabled) { TheStore().file.securityModeEnabled = enabled; }

const VeskPrefs::FieldLong* VeskPrefs::AddDummyLong(std::string_view key) { return FindOrCreate<std::int64_t>(key); }
const VeskPrefs::FieldDouble* VeskPrefs::AddDummyDouble(std::string_view key) { return FindOrCreate<double>(key); }
const VeskPrefs::FieldString* VeskPrefs::AddDummyString(std::string_view key) { return FindOrCreate<std::string>(key); }

bool VeskPrefs::LongHasKey(std::string_view key) { return Find<std::int64_t>(key) != nullptr; }
bool VeskPrefs::DoubleHasKey(std::string_view key) { return Find<double>(key) != nullptr; }
bool VeskPrefs::StringHasKey(std::string_view key) { return Find<std::string>(key) != nullptr; }
bool VeskPrefs::GetLong(std::string_view key, std::int64_t& value) { return Get(key, value); }
bool VeskPrefs::GetDouble(std::string_view key, double& value) { return Get(key, value); }
bool VeskPrefs::GetString(std::string_view key, std::string& value) { return Get(key, value); }

// The file keeps the entry until another change leads to a write.
void VeskPrefs::DeleteKey(std::string_view key) {
  TheStore().ForEachTable([key](auto& table) { table.Delete(key); });
}

void VeskPrefs::DeleteAll() {
  TheStore().ForEachTable([](auto& table) { table.DeleteAll(); });
}

// Compares plain beginnings: "Slot1" also takes in "Slot10:Level", so a path should end at a
// separator. isChanged is raised directly, as nothing passes through ApplyQueue.
void VeskPrefs::EraseValuesUnder(std::string_view path) {
  TheStore().ForEachTable([path](auto& table) { table.EraseValuesUnder(path); });
  TheStore().isChanged = true;
}

}  // namespace Kelvane
