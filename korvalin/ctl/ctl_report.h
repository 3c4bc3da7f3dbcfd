#pragma once
// What a one-shot subcommand found: named fields printed as "Label: value" lines for people,
// or as one JSON object (--json) for scripts.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace korvalin::ctl {

using ReportValue = std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>>;

struct ReportField {
    std::string key;    // JSON key, snake_case
    std::string label;  // for the text lines
    ReportValue value;
};

class Report {
  public:
    void Add(std::string key, std::string label, ReportValue value);
    const std::vector<ReportField>& Fields() const { return fields_; }

    std::string Text() const;
    // One line, ended by a line feed.
    std::string Json() const;

  private:
    std::vector<ReportField> fields_;
};

// A JSON string literal, quotes included.
std::string JsonString(const std::string& text);

}  // namespace korvalin::ctl
