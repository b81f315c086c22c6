#include "platform/sdk/embedded/Sqlite.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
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

// SQLite makes a database's name whole in a buffer of its own, which takes names of at most 512 bytes, and a data
// folder may lie deeper than that. This access to files is SQLite's own, but takes a name as it is given, so that a
// deep database is opened through a short name: the one of its folder's open descriptor.
int TakeNameAsGiven(sqlite3_vfs* /*vfs*/, const char* name, int size, char* whole) {
  if (std::strlen(name) >= static_cast<size_t>(size)) return SQLITE_CANTOPEN;
  std::strcpy(whole, name);
  return SQLITE_OK;
}

const char* NamesAsGivenVfs() {
  static const char* const name = [] {
    static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
    vfs.zName = "fenwar2-names-as-given";
    vfs.xFullPathname = &TakeNameAsGiven;
    sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
  }();
  return name;
}

size_t LongestSuffix() {
  size_t longest = 0;
  for (const std::string_view suffix : Sqlite::kCompanionSuffixes) longest = std::max(longest, suffix.size());
  return longest;
}

// The system takes no longer name than this, and a companion's is the longest of the database's.
void CheckNameFits(const std::filesystem::path& file) {
  std::error_code ignored;
  if (std::filesystem::absolute(file, ignored).string().size() + LongestSuffix() >= PATH_MAX) {
    throw Sqlite::Error("its name is longer than the system takes", SQLITE_CANTOPEN, ENAMETOOLONG);
  }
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
  // A name too long lies with the folder, and a new database of the same name would fail alike.
  const bool isNameTooLong = systemError == ENAMETOOLONG;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || primary == SQLITE_FULL ||
         primary == SQLITE_INTERRUPT || isDiskUnwritable || isNameTooLong || Files::IsNotTheFiles(systemError);
}

Sqlite::Sqlite(const std::filesystem::path& file) : _database(nullptr, sqlite3_close) {
  CheckNameFits(file);
  const std::string name = NameForSqlite(PrivateFile(file));
  sqlite3* database = nullptr;
  const int result =
      sqlite3_open_v2(name.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                      _folder ? NamesAsGivenVfs() : nullptr);
  _database.reset(database);
  Check(result == SQLITE_OK);
  sqlite3_busy_timeout(database, kBusyMilliseconds);
  RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
}

std::string Sqlite::NameForSqlite(const std::filesystem::path& file) {
  if (file.string().size() + LongestSuffix() < static_cast<size_t>(sqlite3_vfs_find(nullptr)->mxPathname)) {
    return file.string();
  }
  _folder = FileDescriptor(open(file.parent_path().c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!_folder) throw Error(file.parent_path().string() + " can't be opened", SQLITE_CANTOPEN, errno);
  const std::string throughFolder = fmt::format("/proc/self/fd/{}", _folder.Get());
  // Without it the name is too long all the same, and the files are none the worse.
  if (struct stat status{}; stat(throughFolder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    throw Error("its name is longer than SQLite takes, and /proc can't shorten it", SQLITE_CANTOPEN, ENAMETOOLONG);
  }
  return throughFolder + "/" + file.filename().string();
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
