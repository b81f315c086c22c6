#include "platform/sdk/embedded/Sqlite.h"

#include <cerrno>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Files.h"

namespace Kelvane::sdk {
namespace {

// A second copy of the game may be using the file.
constexpr int kBusyMilliseconds = 500;

// SQLite opens what lies at the database's name and at its companions' names, and writes into each. It would wait for
// a pipe's writer, read a device for ever, fail on a folder, and through a second name write into a file outside the
// data folder.
void CheckIsPlainWithOneName(const std::filesystem::path& file) {
  if (const auto problem = Files::NotPlain(file)) throw Sqlite::Error(file.string() + " " + *problem, SQLITE_CANTOPEN);
}

// SQLite refuses a link anywhere along the way, so the folder's own links, such as a home folder that is one, are
// resolved first: only the file's own name must not be one.
std::filesystem::path PrivateFile(const std::filesystem::path& file) {
  Files::MakeFolder(file.parent_path());  // Opening the database reports a failure.
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::canonical(file.parent_path().empty() ? "." : file.parent_path(), error);
  const std::filesystem::path resolved = error ? file : folder / file.filename();
  const FileDescriptor created(open(resolved.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (created) fchmod(created.Get(), S_IRUSR | S_IWUSR);  // whatever the umask
  CheckIsPlainWithOneName(resolved);
  for (const std::string_view suffix : Sqlite::kCompanionSuffixes) {
    CheckIsPlainWithOneName(resolved.string() + std::string(suffix));
  }
  return resolved;
}

Sqlite::Row ReadRow(sqlite3_stmt* statement) {
  Sqlite::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    row.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
  }
  return row;
}

}  // namespace

bool Sqlite::Error::IsPassing() const {
  const int primary = code & 0xff;
  // A file-size limit is a full disk too.
  const bool isDiskUnwritable =
      systemError == ENOSPC || systemError == EDQUOT || systemError == EROFS || systemError == EFBIG;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || primary == SQLITE_FULL ||
         primary == SQLITE_INTERRUPT || isDiskUnwritable || Files::IsNotTheFiles(systemError);
}

Sqlite::Sqlite(const std::filesystem::path& file) : _database(nullptr, sqlite3_close) {
  const std::filesystem::path resolved = PrivateFile(file);
  sqlite3* database = nullptr;
  const int result = sqlite3_open_v2(resolved.c_str(), &database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  _database.reset(database);
  Check(result == SQLITE_OK);
  sqlite3_busy_timeout(database, kBusyMilliseconds);
  RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
}

void Sqlite::RunScript(const char* statements) {
  Check(sqlite3_exec(_database.get(), statements, nullptr, nullptr, nullptr) == SQLITE_OK);
}

std::vector<Sqlite::Row> Sqlite::Run(const char* statement, Parameters parameters) {
  sqlite3_stmt* prepared = nullptr;
  Check(sqlite3_prepare_v2(_database.get(), statement, -1, &prepared, nullptr) == SQLITE_OK);
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(prepared, sqlite3_finalize);
  int index = 0;
  for (const std::string_view text : parameters) {
    const char* bytes = text.empty() ? "" : text.data();
    Check(sqlite3_bind_text(prepared, ++index, bytes, static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK);
  }
  std::vector<Row> rows;
  int result = 0;
  while ((result = sqlite3_step(prepared)) == SQLITE_ROW) rows.push_back(ReadRow(prepared));
  Check(result == SQLITE_DONE);
  return rows;
}

std::string Sqlite::Value(const char* statement, Parameters parameters) {
  const auto rows = Run(statement, parameters);
  return rows.empty() ? std::string() : rows.front().front();
}

void Sqlite::Atomically(const std::function<void()>& work) {
  RunScript("BEGIN IMMEDIATE");
  try {
    work();
    RunScript("COMMIT");
  } catch (...) {
    sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void Sqlite::Check(bool isFine) const {
  if (!isFine) {
    throw Error(sqlite3_errmsg(_database.get()), sqlite3_extended_errcode(_database.get()),
                sqlite3_system_errno(_database.get()));
  }
}

}  // namespace Kelvane::sdk
