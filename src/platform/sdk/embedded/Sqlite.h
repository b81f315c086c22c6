// As much of SQLite as the embedded cloud needs: statements with bound text parameters, and transactions.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Kelvane::sdk {

/// Every operation throws Sqlite::Error when the database fails.
class Sqlite {
 public:
  struct Error : std::runtime_error {
    Error(const std::string& what, int code) : std::runtime_error(what), code(code) {}

    /// Whether the file can never be a database: it is none, it is damaged, or it isn't a plain file.
    [[nodiscard]] bool IsUnusableFile() const;

    /// SQLite's result code.
    int code;
  };
  using Row = std::vector<std::string>;
  using Parameters = std::initializer_list<std::string_view>;

  /// A new file is readable by the user alone. The database is never opened through a link at its own name, nor from
  /// anything but a plain file.
  explicit Sqlite(const std::filesystem::path& file);

  void RunScript(const char* statements);
  std::vector<Row> Run(const char* statement, Parameters parameters = {});
  /// The first column of the first row; empty when there is no row.
  std::string Value(const char* statement, Parameters parameters = {});
  /// Keeps all of the work, or none of it if it throws.
  void Atomically(const std::function<void()>& work);

 private:
  void Check(bool isFine) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> _database;
};

}  // namespace Kelvane::sdk
