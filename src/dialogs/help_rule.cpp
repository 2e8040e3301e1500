/*
 * Works out which help document and anchor Help opens, falling back to the code-0 document, and
 * parses the viewer's "file:NAME#TOPIC" command line back into a device path and an anchor.
 */
#include "dialogs/help_rule.h"

#include <cstdio>

#include "dialogs/editor_state.h"
#include "locale/language_modules.h"
#include "platform/device.h"
#include "platform/text_ops.h"

namespace zl {

namespace {

constexpr char16_t kWindowsFolder[] = u"\\windows";
constexpr char16_t kFileScheme[] = u"file:";

Text DocumentName(std::uint32_t code) {
  char name[32];
  // Four lower-case hexadecimal digits, zero-padded: code 0x1a gives "zelmor.001a.htm".
  std::snprintf(name, sizeof name, "zelmor.%04x.htm", static_cast<unsigned>(code));
  return FromUtf8(name);
}

}  // namespace

Text HelpDocumentPath(std::uint32_t code) { return JoinDevicePath(kWindowsFolder, DocumentName(code)); }

std::optional<HelpRequest> FindHelp(unsigned topic) {
  if (topic == 0) topic = Editor().helpTopic;
  std::uint32_t code = EditorLanguageCode();
  // Only a regular file counts, so anything else with that name falls through to the code-0
  // document.
  if (FileKind(HelpDocumentPath(code)) != kFile) {
    code = 0;
    if (FileKind(HelpDocumentPath(code)) != kFile) return std::nullopt;
  }
  HelpRequest request;
  request.code = code;
  request.topic = topic;
  request.document = HelpDocumentPath(code);
  // Topic 7 with code 0x1a gives "file:zelmor.001a.htm#7".
  request.commandLine = kFileScheme + DocumentName(code) + u'#' + FromUtf8(std::to_string(topic));
  return request;
}

std::optional<HelpPlace> ReadHelpCommandLine(TextView commandLine) {
  const TextView scheme = kFileScheme;
  // The scheme is matched in any case, so "FILE:" is accepted too.
  if (commandLine.size() < scheme.size() || CompareNoCase(commandLine.substr(0, scheme.size()), scheme) != 0) {
    return std::nullopt;
  }
  TextView rest = commandLine.substr(scheme.size());
  HelpPlace place;
  if (const auto hash = rest.find(u'#'); hash != TextView::npos) {
    place.anchor = Text(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  // "file:#3" names no document and gives nothing.
  if (rest.empty()) return std::nullopt;
  place.document = JoinDevicePath(kWindowsFolder, rest);
  return place;
}

}  // namespace zl
