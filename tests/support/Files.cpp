/*
 * Gives tests a hand on the files the game keeps: reads and lists them, damages them on purpose,
 * finds the ones set aside and unpacks archives to compare with.
 */
#include "support/Files.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/ZipReader.h"

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> listTree(const std::string& dir) {
  namespace fs = std::filesystem;
  std::set<std::string> names;
  // The error code makes a missing dir an empty set instead of an exception from the iterator's
  // constructor.
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
    names.insert(fs::relative(entry.path(), dir).string());
  }
  return names;
}

const char* nameOf(Spoiling how) {
  switch (how) {
    case Spoiling::randomBytes: return "random bytes";
    case Spoiling::cutInHalf: return "cut in half";
    case Spoiling::anotherProgramsDatabase: return "another program's database";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

void spoilFile(const std::string& path, Spoiling how) {
  namespace fs = std::filesystem;
  if (how == Spoiling::cutInHalf) {
    // An odd size rounds down: 5 bytes leave 2.
    fs::resize_file(path, fs::file_size(path) / 2);
    return;
  }
  // Both remaining ways start from no file; otherwise SQLite would open the old database and add
  // its table there.
  fs::remove(path);
  if (how == Spoiling::randomBytes) {
    // The fixed seed writes the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20261227);
    std::string bytes(64 * 1024, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('shopping list')", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
}

std::vector<std::string> keptBroken(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  // For "dir/save.db" the prefix is "save.db.broken-".
  const std::string prefix = file.filename().string() + ".broken-";
  std::vector<std::string> kept;
  std::error_code error;
  // A parent that cannot be opened gives an empty list; the order of entries is unspecified.
  for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    // The side files of a kept file go with it.
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) {
      kept.push_back(entry.path().string());
    }
  }
  return kept;
}

bool unpackArchive(const std::string& zipPath, const std::string& dir) {
  const auto zip = engine::ZipReader::openFile(zipPath);
  // The null check comes first, so an archive that does not open gives false.
  return zip && zip->extractAll(dir).complete;
}
