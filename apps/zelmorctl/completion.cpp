// The bash completion of zelmorctl, made from the usage lines of the
// command table: the commands, their sub-commands, their options (and which
// of them take a file) and their operands, where FILE, IN, OUT and DEFS
// complete as files of the working folder written with "./" (a bare name
// would be read as a device path) and "a|b" offers its words.
#include <map>
#include <set>
#include <sstream>

#include "ctl.h"

namespace zl::ctl {
namespace {

// One usage line taken apart: the group, the sub-command (empty when there is none), the operands
// in order and the options. fileOptions and valueOptions hold only the options that take a value,
// so an option with no value appears in options alone.
struct Form {
  std::string group;
  std::string sub;
  std::vector<std::string> operands;
  std::vector<std::string> options;
  std::vector<std::string> fileOptions;   // options whose value is a file
  std::vector<std::string> valueOptions;  // options with any other value
};

// These are the placeholders that complete as files; the bash case "FILE|IN|OUT|DEFS" in
// kScriptEnd lists the same four words.
bool IsFileWord(const std::string& word) {
  static const std::set<std::string> kFileWords = {"FILE", "IN", "OUT", "DEFS"};
  return kFileWords.contains(word);
}

// Only all-lower-case ASCII words count: "dump" does, while "FILE", "[KEY]" and "menu|button|row"
// do not, because of upper case, brackets or '|'.
bool IsSubCommand(const std::string& word) {
  return !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
}

// Drops every leading '[' and trailing ']': "[--json]" gives "--json", "[-o" gives "-o" and "OUT]"
// gives "OUT". A token made only of brackets gives "".
std::string Stripped(const std::string& token) {
  std::size_t first = token.find_first_not_of('[');
  std::size_t last = token.find_last_not_of(']');
  return first == std::string::npos ? std::string() : token.substr(first, last - first + 1);
}

// Usage lines must not be empty: at(0) throws std::out_of_range on a line with no words.
Form ParseForm(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  Form form;
  form.group = tokens.at(0);
  std::size_t i = 1;
  // Only the word right after the group name can be a sub-command, so "config dump FILE..." gives
  // sub "dump" and operands {"FILE..."}.
  if (i < tokens.size() && IsSubCommand(tokens[i])) form.sub = tokens[i++];
  for (; i < tokens.size(); ++i) {
    const std::string core = Stripped(tokens[i]);
    if (core.starts_with("-")) {
      form.options.push_back(core);
      // "-o OUT", "[--module FILE]": the option's value follows within the
      // same brackets; "[--json]" closes at once.
      if (!tokens[i].ends_with("]") && i + 1 < tokens.size() && !Stripped(tokens[i + 1]).starts_with("-")) {
        // The value word is consumed here so it is never counted as an operand: "[-o OUT]" files
        // "-o" under fileOptions, and a value such as "N" would put the option under valueOptions.
        const std::string value = Stripped(tokens[++i]);
        (IsFileWord(value) ? form.fileOptions : form.valueOptions).push_back(core);
      }
    } else {
      // Operands stay as written, with "..." and "a|b". The script strips a trailing "..." and
      // splits the words on "|".
      form.operands.push_back(core);
    }
  }
  return form;
}

// Words joined with single spaces. An empty list gives "", which the script reads as "none".
std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// _zelmorctl_files prefixes "./" to each match unless a second argument (such as -d for folders)
// is given, or the typed word already starts with /, ./, ../ or ~.
constexpr const char* kScriptStart = R"(# bash completion for zelmorctl                              -*- shell-script -*-
# Made by `zelmorctl --completion` from its command table.

_zelmorctl_files() {  # CURRENT [-d]: files (or folders) of the working folder
    local IFS=$'\n' word prefix=""
    compopt -o filenames 2>/dev/null
    # A bare name would be a device path: host files are written "./NAME".
    [[ -n ${2:-} || $1 == /* || $1 == ./* || $1 == ../* || $1 == "~"* ]] || prefix=./
    for word in $(compgen ${2:--f} -- "$1"); do
        COMPREPLY+=("$prefix$word")
    done
}

)";

// The script skips global options (--root and --program-folder with their value), takes the
// command and then the sub-command when _zelmorctl_subs lists any. It then completes an option
// value, an option or the n-th operand. Once more operands are typed than listed, the last one is
// reused only if it ends in "...".
constexpr const char* kScriptEnd = R"(
_zelmorctl() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    COMPREPLY=()

    case $prev in
        --root) _zelmorctl_files "$cur" -d; return ;;
        --program-folder) return ;;
    esac

    # The command is the first word after the global options.
    local i=1 command=""
    while ((i < COMP_CWORD)); do
        case ${COMP_WORDS[i]} in
            --root|--program-folder) ((i += 2)); continue ;;
            -*) ((i++)); continue ;;
        esac
        command=${COMP_WORDS[i]}
        ((i++))
        break
    done
    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$_zelmorctl_global_options" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$_zelmorctl_commands" -- "$cur"))
        fi
        return
    fi

    local subs="" sub="" options="" files="" values=""
    local -a operands=()
    _zelmorctl_subs "$command"
    if [[ -n $subs ]]; then
        if ((i >= COMP_CWORD)); then
            COMPREPLY=($(compgen -W "$subs" -- "$cur"))
            return
        fi
        sub=${COMP_WORDS[i]}
        ((i++))
    fi
    _zelmorctl_form "$command" "$sub"
    if [[ " $files " == *" $prev "* ]]; then
        _zelmorctl_files "$cur"
        return
    fi
    [[ " $values " != *" $prev "* ]] || return
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    # Which operand is being typed: count those before it.
    local n=0 word
    while ((i < COMP_CWORD)); do
        word=${COMP_WORDS[i]}
        if [[ " $files $values " == *" $word "* ]]; then
            ((i += 2))
            continue
        fi
        [[ $word == -* ]] || ((n++))
        ((i++))
    done
    ((${#operands[@]})) || return
    if ((n >= ${#operands[@]})); then
        n=$((${#operands[@]} - 1))
        [[ ${operands[n]} == *... ]] || return
    fi
    local operand=${operands[n]%...}
    case $operand in
        FILE|IN|OUT|DEFS) _zelmorctl_files "$cur" ;;
        *"|"*) COMPREPLY=($(compgen -W "${operand//|/ }" -- "$cur")) ;;
    esac
} &&
    complete -F _zelmorctl zelmorctl
)";

}  // namespace

// Each usage line of Groups() becomes one Form and one case arm. Sub-commands are collected per
// group in line order.
std::string CompletionScript() {
  std::vector<std::string> commands;
  std::map<std::string, std::vector<std::string>> subs;
  std::vector<Form> forms;
  for (const Group& group : Groups()) {
    commands.push_back(group.name);
    std::istringstream lines(group.usage);
    for (std::string line; std::getline(lines, line);) {
      forms.push_back(ParseForm(line));
      // Groups with no sub-commands get no arm in _zelmorctl_subs, so subs stays empty and the
      // script goes straight to the form.
      if (!forms.back().sub.empty()) subs[group.name].push_back(forms.back().sub);
    }
  }
  std::ostringstream out;
  out << kScriptStart;
  // This list is written here, not taken from the command table. It names the options main's loop
  // accepts.
  out << "_zelmorctl_global_options=\"--root --program-folder --host --help --version --completion\"\n";
  out << "_zelmorctl_commands=\"" << Joined(commands) << "\"\n\n";
  out << "_zelmorctl_subs() {  # COMMAND: sets subs\n    case $1 in\n";
  for (const auto& [group, words] : subs) out << "        " << group << ") subs=\"" << Joined(words) << "\" ;;\n";
  out << "    esac\n}\n\n";
  out << "_zelmorctl_form() {  # COMMAND SUB: sets options, files, values, operands\n    case \"$1 $2\" in\n";
  for (const Form& form : forms) {
    // The case pattern is "group sub". For a group with no sub-command it is "text " with a
    // trailing space, which matches the script calling _zelmorctl_form "$command" "".
    out << "        \"" << form.group << " " << form.sub << "\")\n";
    out << "            options=\"" << Joined(form.options) << "\" files=\"" << Joined(form.fileOptions)
        << "\" values=\"" << Joined(form.valueOptions) << "\"\n";
    out << "            operands=(";
    // Single quotes keep "|" and "..." literal inside the bash array, e.g. operands=('KEY' 'NAME'
    // 'sz|dword|binary' 'VALUE').
    for (std::size_t i = 0; i < form.operands.size(); ++i) out << (i ? " " : "") << "'" << form.operands[i] << "'";
    out << ") ;;\n";
  }
  out << "    esac\n}\n";
  out << kScriptEnd;
  return out.str();
}

}  // namespace zl::ctl
