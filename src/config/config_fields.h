// The fields of the configuration object by name, in declaration order, with
// their value forms, directives, defaults and comments, as declared once in
// config/field_declarations.h: one table that shows a field as text and sets
// it from text (zelmorctl's dump and set, test diagnostics), and that tells
// a row which field it edits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/configuration.h"
#include "config/field_declarations.h"

namespace zl {

struct ConfigField {
  std::string name;  // the member's name; tray slots as "trayCommand[1]".."trayIcon[8]"
  FieldForm form;
  FieldRef ref;
  TextView keyword;  // the directive that carries it ("#FontSize", "#Battery")
  unsigned comment;  // string-table id of the comment above its line; 0: none
  bool kept;         // keeps its value when the defaults are set
};

// Every field in declaration order, the tray slots expanded in place.
const std::vector<ConfigField>& ConfigFields();
const ConfigField* FindConfigField(std::string_view name);

// The field whose value lives at `address` inside `config` (a row's bound
// variable, say); nothing when no field of `config` lives there.
const ConfigField* FindConfigFieldAt(const Configuration& config, const void* address);

// The value as UTF-8 text in the field's form.
std::string FieldValueText(const Configuration& config, const ConfigField& field);

// The field's default as UTF-8 text in the field's form, as FieldValueText
// shows it in DefaultConfiguration(); nothing for a field that keeps its
// value when the defaults are set (menuFile, iconsPanelFromRight,
// iconsPanelFromBottom). The changed-from-default marks compare with this.
std::optional<std::string> FieldDefaultText(const ConfigField& field);

// Sets the field from UTF-8 text in the field's form. Returns a message when
// the text is malformed or too long; the field is then unchanged.
std::optional<std::string> SetFieldFromText(Configuration& config, const ConfigField& field,
                                            std::string_view value);

// "name=value" lines of the fields that differ between a and b (both values
// shown), for diagnostics; empty when they are equal.
std::string DescribeDifferences(const Configuration& a, const Configuration& b);

}  // namespace zl
