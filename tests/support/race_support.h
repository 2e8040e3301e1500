// Helpers of the tests that race the editor's file operations against links
// swapped in under its feet.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zl::test {

// A folder outside the device root, removed afterwards.
class Outside {
 public:
  Outside() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zl-outside-XXXXXX").string();
    path_ = std::filesystem::path(::mkdtemp(pattern.data()));
  }
  ~Outside() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  // Every name below the folder, with the content of each file.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_)) {
      names.push_back(e.path().lexically_relative(path_).string());
    }
    return names;
  }
  std::vector<std::pair<std::string, std::string>> Contents() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_)) {
      std::string content;
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
      }
      all.emplace_back(e.path().lexically_relative(path_).string(), content);
    }
    std::sort(all.begin(), all.end());
    return all;
  }

 private:
  std::filesystem::path path_;
};

// Swaps two names back and forth (an atomic exchange) until stopped.
class Flipper {
 public:
  Flipper(std::filesystem::path a, std::filesystem::path b) : a_(std::move(a)), b_(std::move(b)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        ::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE);
        ++flips_;
      }
    });
  }
  ~Flipper() {
    stop_ = true;
    thread_.join();
  }
  int Flips() const { return flips_; }

 private:
  std::filesystem::path a_, b_;
  std::atomic<bool> stop_{false};
  std::atomic<int> flips_{0};
  std::thread thread_;
};

}  // namespace zl::test
