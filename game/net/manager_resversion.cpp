// The versions of the downloaded resources, read from the files the packages bring.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The first row of a downloaded JSON file; nullopt when the file is missing.
std::optional<FieldMap> firstRow(const char* name) {
  auto& files = engine::FileUtils::getInstance();
  const std::string path = files.getWritablePath() + "resource/" + name;
  if (!files.isFileExist(path)) return std::nullopt;
  const auto text = files.getStringFromFile(path);
  const FieldMapList rows = text ? DataMaster::parseJsonString(*text, false) : FieldMapList();
  return rows.empty() ? FieldMap() : rows.front();
}

}  // namespace

int Manager::getLocalDownloadedResVersion() {
  const auto row = firstRow("version.json");
  if (!row) {
    engine::log("no resources downloaded yet (no resource/version.json): resource version 0");
    return 0;
  }
  return fieldOf(*row, "version").asInt();
}

int Manager::getLocalDownloadedTutorialVersion() {
  const auto row = firstRow("tutorial.json");
  if (!row) return 0;
  const auto pieces = split(fieldOf(*row, "tutorial").asString(), "_");
  const int version = pieces.size() > 1 ? leadingInt(pieces[1]) : 0;
  engine::log("local tutorial.json  is [%d]", version);
  return version;
}
