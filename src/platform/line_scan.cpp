/*
 * Scans a line byte by byte, recording each "#" position, the first and last "(" and any carriage
 * return, and stores every byte lowered through the table; the SSE2 scan must give the same
 * results.
 */
#include "platform/line_scan.h"

namespace zl {

LineMarks ScanLinePlain(std::string_view line, const LowerTable& lower, char* lowered, std::uint32_t* hashes) {
  LineMarks marks;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char byte = line[i];
    if (byte == '#') hashes[marks.hashCount++] = static_cast<std::uint32_t>(i);
    if (byte == '(') {
      if (marks.firstOpen == std::string_view::npos) marks.firstOpen = i;
      marks.lastOpen = i;
    }
    marks.carriageReturn = marks.carriageReturn || byte == '\r';
    lowered[i] = lower[static_cast<unsigned char>(byte)];
  }
  return marks;
}

}  // namespace zl
