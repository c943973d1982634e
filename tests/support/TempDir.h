// A fresh directory under the system's temporary folder, removed with everything in it.
#pragma once

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Ends with '/'.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Points the engine's writable directory at a fresh temporary folder for one test, and the
// credential key at a file of the test program's own.
class WritableDirFixture {
 public:
  WritableDirFixture();
  ~WritableDirFixture();
  const std::string& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::string previous_;
};
