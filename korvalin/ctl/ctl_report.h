#pragma once
// What a one-shot subcommand found: named fields printed as "Label: value" lines for people,
// or as JSON (--json) for scripts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/text/json_text.h"

namespace korvalin::ctl {

class Report;

// A list of reports is a JSON list of objects (the settings of `frequencies`).
using ReportValue = std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>,
                                 std::vector<Report>>;

struct ReportField {
    std::string key;    // JSON key, snake_case
    std::string label;  // for the text lines
    ReportValue value;
};

class Report {
  public:
    void Add(std::string key, std::string label, ReportValue value);
    const std::vector<ReportField>& Fields() const { return fields_; }

    // Text of the report's own in place of the "Label: value" lines, where a table reads better.
    void SetText(std::string text) { text_ = std::move(text); }
    // The JSON is a list holding the object: a list of what was found, so that finding nothing
    // can be the empty list.
    void ListInJson() { listInJson_ = true; }

    std::string Text() const;
    // One line, ended by a line feed.
    std::string Json() const;
    // The object alone, without the list or the line feed.
    std::string JsonObject() const;

  private:
    std::vector<ReportField> fields_;
    std::optional<std::string> text_;
    bool listInJson_ = false;
};

}  // namespace korvalin::ctl
