// Resource downloads: a one-time address from the server, the file into a temporary file,
// then a zip unpacked on a worker thread (entries kept inside "resource/", "version.json"
// moved into place last) or a single file copied to its place. Every retry is counted and
// spaced; the last one ends in the communication-error popup, as does a host that stays silent.
#include <memory>
#include <nlohmann/json.hpp>

#include "core/AppData.h"
#include "core/GameConfig.h"
#include "core/Manager.h"
#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/WorkerThread.h"
#include "engine/ZipReader.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"

namespace {

// Each retry counter is compared with this after being raised, so five retries run and the sixth
// failure moves on.
constexpr int kMaxRetries = 5;
constexpr float kRetrySpacing = 1.0f;
constexpr const char* kResourceFolder = "resource/";
constexpr const char* kPlusInAddress = "%2B";
// The development host's one archive.
constexpr const char* kDebugZip = "debug";
// Scenes that show the download indicator with the character introduction.
constexpr int kIntroductionScenes[] = {1, 3, 999};
// Written last, so that a broken unpack never claims the new version.
const std::vector<std::string> kVersionFiles = {"version.json", "tutorial.json"};

std::string resourceDir() { return engine::FileUtils::getInstance().getWritablePath() + kResourceFolder; }

std::string text(const FieldMap& map, const char* key) { return fieldOf(map, key).asString(); }

// logLine is used as the format and must hold exactly one %s, for the path.
void removeIfPresent(const std::string& path, const char* logLine) {
  auto& files = engine::FileUtils::getInstance();
  if (!files.isFileExist(path)) return;
  engine::log(logLine, path.c_str());
  files.removeFile(path);
}

}  // namespace

// Replaces the whole map, so no "url" or "cachePath" of an earlier download survives. isZipFile
// chooses between unpacking and moving the file. For archives isOneFileDl chooses the ending: 1
// reports completion to the screen, 0 asks for the next step of the resource chain.
void DataServer::resetDownload(int isOneFileDl, int isZipFile, const std::string& uri, const std::string& fileName,
                               const std::string& file, const std::string& saveDir) {
  downloadParams_ = {{"isOneFileDl", isOneFileDl}, {"isZipFile", isZipFile}, {"uri", uri},
                     {"file_name", fileName},      {"file", file},           {"save_dir", saveDir}};
  setOneTimeUrlData();
}

// The number is the folder and the name the archive: ("58", 60) gives "60/58.zip". The caches are
// cleared because the package may replace tables that are already loaded.
void DataServer::requestZip(const std::string& name, int number) {
  userLink_->clearMasterCaches();
  resetDownload(0, 1, std::to_string(number) + "/" + name + ".zip", name + ".zip", name, resourceDir());
}

void DataServer::requestTutorialZip() {
  userLink_->clearMasterCaches();
  resetDownload(0, 1, "tutorial/tutorial_2/1/1.zip", "tutorial_2.zip", "tutorial_2", resourceDir());
}

// Unlike the chain's packages this leaves the master caches alone and ends with isOneFileDl 1, so
// the chain does not advance.
void DataServer::requestMusic(const std::string& musicId) {
  resetDownload(1, 1, "music/" + musicId + "/1/1.zip", musicId + ".zip", musicId, resourceDir());
}

void DataServer::requestStory(const std::string& storyId) {
  resetDownload(1, 1, "story/" + storyId + "/1/1.zip", storyId + ".zip", storyId, resourceDir());
}

// The address is fixed by the name, while subDir only chooses the local folder below "resource/".
void DataServer::requestImage(const std::string& name, const std::string& subDir) {
  resetDownload(1, 0, "image/chara/large/" + name + ".png", name + ".png", name, resourceDir() + subDir);
}

void DataServer::requestFile(const std::string& name, const std::string& extension, const std::string& path,
                             const std::string& subDir) {
  resetDownload(1, 0, path, name + "." + extension, name, resourceDir() + subDir);
}

void DataServer::debugRequestZip() {
  userLink_->clearMasterCaches();
  downloadParams_ = {{"isOneFileDl", 0}, {"isZipFile", 1}, {"uri", std::string(kDebugZip) + ".zip"},
                     {"file_name", std::string(kDebugZip) + ".zip"}, {"file", kDebugZip}, {"save_dir", resourceDir()}};
  startDevelopmentDownload();
}

void DataServer::debugRequestImage(const std::string& name, const std::string& subDir) {
  downloadParams_ = {{"isOneFileDl", 1}, {"isZipFile", 0}, {"uri", "image/chara/large/" + name + ".png"},
                     {"file_name", name + ".png"}, {"file", name}, {"save_dir", resourceDir() + subDir}};
  startDevelopmentDownload();
}

// The development host serves its files at fixed addresses: no one-time address is asked for.
void DataServer::startDevelopmentDownload() {
  prepareDownload();
  downloadParams_["url"] = GameConfig::get().developmentResources.origin() + "/" + text(downloadParams_, "uri");
  downloadParams_["cachePath"] = temporaryFile();
  if (!sceneLink_) return;
  sceneLink_->showDownloading(false);
  // Deferred to the next frame, as after a one-time address, so both ways enter startDownloadTask
  // from the main loop.
  sceneLink_->runLater(0, [this] { startDownloadTask(); });
}

void DataServer::setOneTimeUrlData() {
  prepareDownload();
  getOneTimeUrl();
}

// Needs downloadParams_ filled in, since it reads "save_dir". The retry counters are reset here
// and not in getOneTimeUrl: retries pass through that method, and a reset there would let them go
// on without end.
void DataServer::prepareDownload() {
  downloadParams_["os"] = AppData::getInt("systemMode") == 0 ? "ios" : "android";
  oneTimeUrlEndpoint_ = Manager::getEnvOneTimeUrl();
  progress_ = 0;
  retryCount1_ = retryCount2_ = emptyFileRetries_ = plusRetries_ = 0;
  auto& files = engine::FileUtils::getInstance();
  files.createDirectory(text(downloadParams_, "save_dir"));
  files.createDirectory(resourceDir());
}

// The "tmp_" prefix keeps an unfinished transfer apart from the finished file: package "1_bg" is
// fetched to "resource/tmp_1_bg.zip", and an image "a" to "resource/tmp_a.png".
std::string DataServer::temporaryFile() const {
  const bool zip = fieldOf(downloadParams_, "isZipFile").asInt() == 1;
  return resourceDir() + "tmp_" + (zip ? text(downloadParams_, "file") + ".zip" : text(downloadParams_, "file_name"));
}

// Entry point for a first attempt, for retries that need a fresh address and for the buttons of
// the popups. It works from the stored parameters, so a repeat asks for the same resource.
void DataServer::getOneTimeUrl() {
  Request request;
  request.url = oneTimeUrlEndpoint_;
  request.withAuthorization = false;
  // The download indicator shown below takes the place of the general loading one.
  request.showLoading = false;
  request.body = net::bodyText({{"os", text(downloadParams_, "os")}, {"zip", text(downloadParams_, "uri")}});
  send(request, &DataServer::onGetOneTimeUrlComplete);
  const int scene = userLink_->currentSceneId();
  const bool introduction = std::find(std::begin(kIntroductionScenes), std::end(kIntroductionScenes), scene) !=
                            std::end(kIntroductionScenes);
  if (sceneLink_) sceneLink_->showDownloading(introduction);
}

// Closes the indicator before the alert opens. downloadParams_ stays as it is, which lets the
// alert's retry ask for the same resource again.
void DataServer::giveUpDownload() {
  if (!sceneLink_) return;
  sceneLink_->closeLoading(true);
  showAlert(SceneLink::kAlertTransport, "", &DataServer::getOneTimeUrl);
}

// Transport failure, a status other than 200 and a blank body end the attempt at once, as does an
// answer without "OK" and an address; none of these uses up a counted retry.
void DataServer::onGetOneTimeUrlComplete(const engine::HttpResponse& response) {
  if (!response.succeed || response.responseCode != 200 || Manager::trim(response.data).empty()) {
    engine::log(response.succeed ? "network error code %ld" : "network error!!!", response.responseCode);
    return giveUpDownload();
  }
  const nlohmann::json answer = net::parseAnswer(response.data);
  const std::string message = net::textMember(answer, "message").value_or("");
  // The answer holds the one-time address: only its message goes to the log.
  engine::log("one-time address answer: %s", message.c_str());
  const auto address = net::textMember(answer, "uri");
  if (message != "OK" || !address || address->empty()) return giveUpDownload();

  downloadParams_["url"] = *address;
  downloadParams_["cachePath"] = temporaryFile();
  // An address containing "%2B" is not used: another is asked for a second later, up to five
  // times, and the sixth such address gives up.
  if (const size_t position = address->find(kPlusInAddress); position != std::string::npos) {
    if (++plusRetries_ > kMaxRetries) return giveUpDownload();
    engine::log("#2-1 ％2bが存在してるのでリトライする---[%zu]-----------------", position);
    if (sceneLink_) sceneLink_->runLater(kRetrySpacing, [this] { getOneTimeUrl(); });
    return;
  }
  // Leaves the HTTP callback before the transfer starts.
  if (sceneLink_) sceneLink_->runLater(0, [this] { startDownloadTask(); });
}

// A file left at the temporary path, for example by an unpack that did not complete, is removed
// before the new transfer writes there.
void DataServer::startDownloadTask() {
  const std::string cachePath = text(downloadParams_, "cachePath");
  removeIfPresent(cachePath, "#1-3 先に存在してるので削除する-----[%s]-----------------");
  downloader_->createDownloadFileTask(text(downloadParams_, "url"), cachePath, text(downloadParams_, "file"));
}

void DataServer::onProgress(double totalBytesExpected, double totalBytesReceived, const std::string&,
                            const std::string&) {
  if (totalBytesExpected <= 0) return;  // size unknown: keep the last percent
  // Multiplying before dividing keeps the fraction until the cast: 1500 of 6000 bytes gives 25.
  // The clamp holds the percentage at 100 if more arrives than was announced.
  progress_ = std::clamp(static_cast<int>(totalBytesReceived * 100 / totalBytesExpected), 0, 100);
}

// Other errors go through two stages: five retries of the same address, then five with a fresh
// one. If all fail, the first attempt included, the eleventh error reaches giveUpDownload.
void DataServer::onError(const engine::DownloadTask&, int errorCode, int errorCodeInternal, const std::string&) {
  // A host that says nothing would say nothing to the retries either: the player is told now.
  if (errorCode == engine::Downloader::kErrorStalled) {
    engine::logWarning("download heard nothing for %ld s", engine::Downloader::kStallSeconds);
    return giveUpDownload();
  }
  // The device could not keep the file: no network retry mends a full disk.
  if (errorCode == engine::Downloader::kErrorFile) {
    engine::logWarning("download could not be stored");
    if (!sceneLink_) return;
    sceneLink_->closeLoading(true);
    // The popup's retry begins with a new address and does not touch the retry counters.
    sceneLink_->showStorageFullPopup([this] { getOneTimeUrl(); });
    return;
  }
  if (++retryCount1_ <= kMaxRetries) {
    if (sceneLink_) {
      sceneLink_->runLater(kRetrySpacing, [this] {
        removeIfPresent(text(downloadParams_, "cachePath"), "#1-5 先に存在してるので削除する-----[%s]-----------------");
        downloader_->createDownloadFileTask(text(downloadParams_, "url"), text(downloadParams_, "cachePath"),
                                            text(downloadParams_, "file"));
      });
    }
    return;
  }
  // retryCount1_ stays above its limit from here on, so each later error comes straight to this
  // stage and the old address is not tried again.
  if (++retryCount2_ <= kMaxRetries) {
    engine::log("##################RETRY ONETIME###########################");
    if (sceneLink_) sceneLink_->runLater(kRetrySpacing, [this] { getOneTimeUrl(); });
    return;
  }
  engine::log("network error errorCode %d data errorCodeInternal %d", errorCode, errorCodeInternal);
  giveUpDownload();
}

// The transfer went through, so its one-time address is spent: a fresh one fetches again.
void DataServer::restartDownloadOrGiveUp() {
  // One counter covers empty files, failed moves and incomplete unpacks, apart from the transfer
  // errors counted in onError.
  if (++emptyFileRetries_ > kMaxRetries) return giveUpDownload();
  if (sceneLink_) sceneLink_->runLater(kRetrySpacing, [this] { getOneTimeUrl(); });
}

// Archives go to the worker and finish in unzipFinished; a plain file is put in place here and
// now.
void DataServer::onSuccess(const std::string&, const std::string& storagePath, const std::string&) {
  if (fieldOf(downloadParams_, "isZipFile").asInt() == 1) return unzip(storagePath);
  auto& files = engine::FileUtils::getInstance();
  // The file name must resolve to a path inside the save folder. A refusal gives up without a
  // counted retry, since the same parameters would be refused again.
  const auto target = engine::FileUtils::containedPath(text(downloadParams_, "save_dir"),
                                                       text(downloadParams_, "file_name"));
  if (!target) {
    files.removeFile(storagePath);
    engine::logWarning("download target refused");
    return giveUpDownload();
  }
  // Moved, not copied: a file of any size takes no memory.
  if (files.getFileSize(storagePath) <= 0 || !files.moveFile(storagePath, *target)) {
    files.removeFile(storagePath);
    return restartDownloadOrGiveUp();
  }
  if (!sceneLink_) return;
  // The indicator is closed before the screen hears of the file, and the follow-up check comes
  // last, once the event has been handed over.
  sceneLink_->closeLoading(false);
  sceneLink_->eventFromView("onRequestResourceComplete");
  sceneLink_->checkAfterDownloadTask();
}

// On the unzip worker, which reads only what it was handed; the outcome goes back to the main thread.
void DataServer::unzip(const std::string& zipPath) {
  // Both values are copied out of downloadParams_ on the main thread, so the worker does not read
  // the member map.
  const std::string saveDir = text(downloadParams_, "save_dir");
  const int isOneFileDl = fieldOf(downloadParams_, "isOneFileDl").asInt();
  // Shared by the two callbacks: the worker writes it and the finishing step reads it. It starts
  // as unopenable, which is what remains when the worker returns early because the archive did not
  // open.
  auto outcome = std::make_shared<UnzipOutcome>(UnzipOutcome::unopenable);
  unzipWorker_->run(
      [zipPath, saveDir, outcome] {
        const auto zip = engine::ZipReader::openFile(zipPath);
        if (!zip) return;
        // The names in kVersionFiles are held back to the end, so an unpack that breaks off leaves
        // the old version standing and the package is asked for again.
        const auto result = zip->extractAll(saveDir, kVersionFiles);
        *outcome = result.complete ? UnzipOutcome::complete
                   : result.tooLarge ? UnzipOutcome::tooLarge
                                     : UnzipOutcome::incomplete;
        // After the other outcomes the archive stays on disk until startDownloadTask removes it
        // ahead of the next transfer.
        if (result.complete || result.tooLarge) engine::FileUtils::getInstance().removeFile(zipPath);
      },
      [this, outcome, isOneFileDl] { unzipFinished(*outcome, isOneFileDl); });
}

void DataServer::unzipFinished(UnzipOutcome outcome, int isOneFileDl) {
  // Fetching an archive again does not make it open or shrink it.
  if (outcome == UnzipOutcome::unopenable || outcome == UnzipOutcome::tooLarge) return giveUpDownload();
  if (outcome == UnzipOutcome::incomplete) return restartDownloadOrGiveUp();
  if (!sceneLink_) return;
  if (isOneFileDl == 1) {
    sceneLink_->closeLoading(false);
    sceneLink_->eventFromView("onRequestResourceComplete");
    return;
  }
  // The indicator stays open, because another package may follow; the chain closes it when it
  // finishes or stops.
  sceneLink_->advanceResourceChain();
}
