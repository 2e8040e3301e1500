// Which help document and place Help shows, and how the help viewer reads
// the command line it is given.
//
// There is one help document per editor language in the Windows folder,
// "\windows\zelmor.%04x.htm" (four lower-case hexadecimal digits of the
// editor language code); the document for code 0 stands in for a language
// without one. The viewer is started with "file:zelmor.%04x.htm#%d": the
// document's name in the Windows folder and the topic, which is the name of
// an anchor in the document.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace zl {

inline constexpr char16_t kHelpViewerProgram[] = u"peghelp.exe";

// What Help hands to the viewer.
struct HelpRequest {
  std::uint32_t code = 0;  // the language code of the document found
  unsigned topic = 0;
  Text document;     // device path of the document
  Text commandLine;  // "file:zelmor.%04x.htm#%d"
};

// The device path of the help document for a language code.
Text HelpDocumentPath(std::uint32_t code);

// Help's rule: topic 0 stands for the editor's current help topic; the
// document of the editor language when it exists as a file, else the one
// for code 0; nothing when neither exists (or a path leads out of the
// device root).
std::optional<HelpRequest> FindHelp(unsigned topic);

// The viewer's reading of its command line "file:NAME#TOPIC": the device
// path of NAME in the Windows folder and the anchor TOPIC (empty when the
// line has no "#"). Nothing for a line that does not begin with "file:" or
// names no document.
struct HelpPlace {
  Text document;
  Text anchor;
};
std::optional<HelpPlace> ReadHelpCommandLine(TextView commandLine);

}  // namespace zl
