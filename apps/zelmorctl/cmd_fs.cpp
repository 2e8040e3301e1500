// zelmorctl fs: the file dialog's operations on device paths, for scripts:
// list a folder, remove a file or an empty folder, move without replacing,
// make a folder. Each goes through exactly what the dialog calls; a failure
// prints one line saying why and exits with 1.
#include <algorithm>
#include <iostream>

#include "ctl.h"
#include "dialogs/device_entry_ops.h"
#include "dialogs/file_dialog_model.h"
#include "platform/entry_ops.h"
#include "platform/text_ops.h"

namespace zl::ctl {

namespace {

Text LastName(TextView path) {
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.remove_suffix(1);
  const auto slash = path.find_last_of(u"\\/");
  return Text(slash == TextView::npos ? path : path.substr(slash + 1));
}

int Failed(const char* what, const std::string& path, int error) {
  return Fail("cannot " + std::string(what) + " " + path + ": " + FileErrorText(error));
}

// Kind, size, read-only mark and name of each entry, tab-separated, in the
// order of their names (without regard to case).
int List(const std::string& arg) {
  const Text path = FromUtf8(arg);
  Device& device = CurrentDevice();
  const auto host = device.HostPath(path);
  if (!host) return Failed("list", arg, kLeadsOutside);
  struct stat st {};
  if (int error = StatEntry(*host, st)) return Failed("list", arg, error);
  if (!S_ISDIR(st.st_mode)) return Failed("list", arg, ENOTDIR);
  auto entries = device.List(path);
  std::sort(entries.begin(), entries.end(),
            [](const DeviceEntry& a, const DeviceEntry& b) { return LowerText(a.name) < LowerText(b.name); });
  for (const DeviceEntry& e : entries) {
    const char* kind = e.storageCard ? "card" : e.folder ? "folder" : "file";
    std::cout << kind << '\t' << e.size << '\t' << (e.readOnly ? "r" : "-") << '\t' << ToUtf8(e.name) << '\n';
  }
  return kOk;
}

int Remove(const std::string& arg) {
  if (EntryResult done = DeleteDeviceEntry(FromUtf8(arg)); !done) return Failed("remove", arg, done.error);
  return kOk;
}

int Move(const std::string& from, const std::string& to) {
  // The names the dialog would refuse to give.
  if (!FileDialogModel::IsHoldableName(LastName(FromUtf8(to)))) {
    return Fail("cannot move " + from + " to " + to + ": the device cannot hold that name");
  }
  if (EntryResult done = MoveDeviceEntry(FromUtf8(from), FromUtf8(to)); !done) {
    return Fail("cannot move " + from + " to " + to + ": " + FileErrorText(done.error));
  }
  return kOk;
}

int MakeFolder(const std::string& arg) {
  if (EntryResult done = CreateDeviceFolder(FromUtf8(arg)); !done) return Failed("make folder", arg, done.error);
  return kOk;
}

}  // namespace

int RunFs(const Args& args) {
  if (args.size() == 2 && args[0] == "ls") return List(args[1]);
  if (args.size() == 2 && args[0] == "rm") return Remove(args[1]);
  if (args.size() == 3 && args[0] == "mv") return Move(args[1], args[2]);
  if (args.size() == 2 && args[0] == "mkdir") return MakeFolder(args[1]);
  return Usage("fs: expected ls DEVPATH, rm DEVPATH, mv FROM TO or mkdir DEVPATH");
}

}  // namespace zl::ctl
