/*
 * Walks the host folder behind a device folder depth first. Each folder's files and subfolders are
 * sorted together by name and taken in that order, so files and subfolders interleave. Walk
 * collects the device paths and remembers each folder it has searched, so a link looping back is
 * searched only once. Files whose names begin with "." are skipped, as are paths over the limit.
 * ShortcutListText and ShortcutListOrder then give the chooser's text for each path and the order
 * to show them in.
 */
#include "menus/shortcut_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>
#include <utility>

#include "platform/device.h"
#include "platform/entry_ops.h"
#include "platform/text_ops.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

struct Walk {
  const Device& device;
  std::set<std::pair<dev_t, ino_t>> seen;  // folders searched, by identity
  std::vector<Text> found;

  void Search(const Text& deviceFolder, const fs::path& hostFolder, int depth) {
    struct stat st {};
    if (StatEntry(hostFolder, st) != 0 || !S_ISDIR(st.st_mode)) return;
    // Keyed by device and inode rather than by path, so a second path to the same folder ends
    // here.
    if (!seen.insert({st.st_dev, st.st_ino}).second) return;

    struct Entry {
      Text name;
      fs::path host;
      bool folder;
    };
    std::vector<Entry> entries;
    // Links are followed beneath the device root; those that lead off it are
    // not listed.
    ListFolder(hostFolder, [&](std::string_view name, const struct stat& status) {
      const bool folder = S_ISDIR(status.st_mode);
      // Entries that are neither folders nor regular files are dropped.
      if (!folder && !S_ISREG(status.st_mode)) return;
      entries.push_back({FromUtf8(name), hostFolder / name, folder});
    });
    // This uses Text's own ordering, not the case-blind comparison the chooser list sorts by.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& entry : entries) {
      const Text path = JoinDevicePath(deviceFolder, entry.name);
      if (entry.folder) {
        // The start folder is depth 0, so a folder 32 levels down is still searched, but its
        // subfolders are not.
        if (depth < kShortcutFolderDepth) Search(path, entry.host, depth + 1);
      } else if (!entry.name.starts_with(u'.') && path.size() <= kShortcutPathLimit) {
        // The only pattern is "*.*", which every name matches.
        found.push_back(path);
      }
    }
  }
};

}  // namespace

std::vector<Text> FindShortcuts(TextView folder) {
  const Device& device = CurrentDevice();
  // A folder with no host path gives an empty list.
  const auto host = device.HostPath(folder);
  if (!host) return {};
  Walk walk{device, {}, {}};
  // Trailing "\" are trimmed so joined paths get a single separator; a lone "\" is kept.
  Text start(folder);
  while (start.size() > 1 && start.back() == u'\\') start.pop_back();
  walk.Search(start, *host, 0);
  return std::move(walk.found);
}

Text ShortcutListText(TextView path, bool hideFileTypes) {
  TextView text = path;
  if (const auto slash = text.rfind(u'\\'); slash != TextView::npos) text = text.substr(slash + 1);
  // Only a dot of the file name ends it: one in a folder name does not.
  if (hideFileTypes) {
    // A name with no dot is unchanged, and ".profile" becomes empty.
    if (const auto dot = text.rfind(u'.'); dot != TextView::npos) text = text.substr(0, dot);
  }
  return Text(text);
}

std::vector<std::size_t> ShortcutListOrder(const std::vector<Text>& texts) {
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts positions rather than the texts, so {"b","A","a"} gives {1,2,0}.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return CompareNoCase(texts[a], texts[b]) < 0;
  });
  return order;
}

}  // namespace zl
