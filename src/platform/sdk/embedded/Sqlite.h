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

#include "platform/core/Files.h"

struct sqlite3;

namespace Kelvane::sdk {

/// Every operation throws Sqlite::Error when the database fails.
class Sqlite {
 public:
  struct Error : std::runtime_error {
    Error(const std::string& what, int code, int systemError = 0)
        : std::runtime_error(what), code(code), systemError(systemError) {}

    /// Whether the failure lies with the moment or the place rather than with the files: the database is busy or
    /// locked, memory or the disk is full, the disk takes no writes, or the name is longer than the system takes. Any
    /// other failure at the start means that the files can't serve as this database.
    [[nodiscard]] bool IsPassing() const;

    /// SQLite's result code.
    int code;
    /// What the system said of the last call that failed, or 0. A full disk often reaches SQLite as an input or output
    /// error, when it is its companions that can't grow.
    int systemError;
  };
  using Row = std::vector<std::string>;

  /// What SQLite keeps beside a database, under the database's name followed by these. They belong to it, and would be
  /// taken up by a new one of the same name.
  static constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

  using Parameters = std::initializer_list<std::string_view>;

  /// A new file is readable by the user alone. The database is opened only when its file and each of its companions
  /// that exists is a plain file with no other name: never through a link, a second name, a folder or a pipe. It
  /// opens at any name that the system takes, however deep its folder.
  explicit Sqlite(const std::filesystem::path& file);

  void RunScript(const char* statements);
  std::vector<Row> Run(const char* statement, Parameters parameters = {});
  /// The first column of the first row; empty when there is no row.
  std::string Value(const char* statement, Parameters parameters = {});
  /// Keeps all of the work, or none of it if it throws.
  void Atomically(const std::function<void()>& work);

 private:
  void Check(bool isFine) const;
  /// The file's own name, or one through its folder when SQLite can't take that.
  std::string NameForSqlite(const std::filesystem::path& file);

  /// The folder of a database whose name is too long for SQLite, which is given a shorter one through it.
  FileDescriptor _folder;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> _database;
};

}  // namespace Kelvane::sdk
