// Starting other programs: always as a process with an argument vector,
// never through a shell, so no text handed over can change what runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zl {

// Starts `program` with `arguments` (argv[1] onwards) and does not wait for
// it: the program runs on its own (it is not a child that needs reaping).
// True when the program was started, false when it could not be executed.
bool StartProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Where companion programs (the menu program and the like) are looked for:
// the folder of the running executable unless set otherwise (an empty
// folder sets it back).
std::filesystem::path CompanionFolder();
void SetCompanionFolder(std::filesystem::path folder);

// The executable file `name` in the companion folder; nothing when it is
// missing or cannot be executed.
std::optional<std::filesystem::path> FindCompanionProgram(std::string_view name);

// The executable `name` in one of the folders of $PATH; nothing when none
// has it. A name with a "/" is taken as a path.
std::optional<std::filesystem::path> FindProgramOnPath(std::string_view name);

}  // namespace zl
