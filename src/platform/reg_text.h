// The registry store's file format: the .reg text that regedit exports.
//
//   Windows Registry Editor Version 5.00      (or REGEDIT4)
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Color]
//   "8"=hex:00,24,9c,00
//   @="default value"
//   "Flags"=dword:00000009
//
// Read: UTF-16LE with byte order mark, UTF-8 (with or without mark), or
// 8-bit Windows-1252 when the bytes are not UTF-8. Written: UTF-8 with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "platform/reg_tree.h"

namespace zl::reg {

// Header lines the reader accepts; the writer uses the first.
inline constexpr TextView kHeader5 = u"Windows Registry Editor Version 5.00";
inline constexpr TextView kHeader4 = u"REGEDIT4";

// Reads .reg text into `tree`. On a fault the line (1-based) and a message;
// the tree then holds whatever came before the fault and must not be saved.
// Entries of the import form ("[-KEY]", "\"name\"=-") delete what they name.
std::optional<RegParseError> ParseRegText(std::string_view bytes, Tree& tree);

// The whole tree as .reg text. A key gets its own section when it holds
// values or has no sub-keys; keys with sub-keys only are implied by them.
std::string WriteRegText(const Tree& tree);

// One key (its section always written) and everything below it, with the
// header line; `path` is the key's full name with its root.
std::string WriteRegKey(const Key& key, TextView path);

}  // namespace zl::reg
