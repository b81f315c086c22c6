// Content by path, such as "Hosts/Game", from a list of folders.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace Kelvane {

/// A text resource. Like every resource type it names its extensions and has a FromFile that any thread may call,
/// and that logs why and gives null when the file is unusable. A text file that is there but can't be read, too
/// large a one above all, gives a resource with no text that says why, so that its reader can refuse it by name.
struct TextResource {
  static constexpr const char* kExtensions[] = {".json", ".txt"};
  static std::shared_ptr<TextResource> FromFile(const std::filesystem::path& file, std::string_view path);

  std::string text;
  /// Why the file wasn't read; empty when it was.
  std::string fault;
};

/// A resource that is being loaded in the background.
class PendingResource {
 public:
  [[nodiscard]] bool IsDone() const;

 protected:
  /// Waits if need be.
  [[nodiscard]] std::shared_ptr<void> Result() const;

 private:
  friend class Resources;
  struct Job;
  std::shared_ptr<Job> _job;
};

template <class T>
class ResourceRequest : public PendingResource {
 public:
  ResourceRequest() = default;
  explicit ResourceRequest(PendingResource pending) : PendingResource(std::move(pending)) {}

  /// The resource, or null when there is none. Waits if it isn't done.
  [[nodiscard]] std::shared_ptr<T> Get() const { return std::static_pointer_cast<T>(Result()); }
};

class Resources {
 public:
  /// The folders searched, first to last. At the start: the sources in data/, then the baked content.
  static std::vector<std::filesystem::path> Roots();
  static void SetRoots(std::vector<std::filesystem::path> roots);
  /// Lays a folder over the others.
  static void Overlay(const std::filesystem::path& folder);

  /// The file of a resource path. A path that would leave the folders has none.
  static std::optional<std::filesystem::path> Locate(std::string_view path, std::span<const char* const> extensions);

  /// The resource, or null when it is missing or unusable. Everybody gets the same one until it is unloaded.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(KindOf<T>(), path));
  }

  template <class T>
  static ResourceRequest<T> LoadAsync(std::string_view path) {
    return ResourceRequest<T>(LoadAsync(KindOf<T>(), path));
  }

  /// Forgets one resource; it is freed when its last user lets go.
  template <class T>
  static void Unload(std::string_view path) {
    Unload(typeid(T), path);
  }

  /// Frees every resource that nobody holds. Runs after each scene change.
  static void UnloadUnused();

  /// Makes every background load count as done when first asked, so that a scripted run is repeatable.
  static void SetRepeatable(bool repeatable);

 private:
  struct Kind {
    std::type_index type;
    std::span<const char* const> extensions;
    std::shared_ptr<void> (*fromFile)(const std::filesystem::path&, std::string_view);
  };

  template <class T>
  static Kind KindOf() {
    return {typeid(T), T::kExtensions, [](const std::filesystem::path& file, std::string_view path) {
              return std::shared_ptr<void>(T::FromFile(file, path));
            }};
  }

  static std::shared_ptr<void> Load(const Kind& kind, std::string_view path);
  static PendingResource LoadAsync(const Kind& kind, std::string_view path);
  static void Unload(std::type_index type, std::string_view path);
};

}  // namespace Kelvane
