#pragma once
// A line of korvalinctl's stream read back: CSV fields under the header's columns, or one JSON
// object with the columns as keys in their order and numbers as values.

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/number_parse.h"

namespace korvalin::testing_support {

inline std::vector<std::string> CsvColumns(const std::string& header) {
    std::vector<std::string> columns;
    std::istringstream in(header);
    for (std::string column; std::getline(in, column, ',');) {
        columns.push_back(column);
    }
    return columns;
}

// A JSON number as korvalinctl writes one: no blanks, no leading or trailing point, not null.
inline std::optional<double> JsonNumberValue(std::string_view text) {
    if (text.empty() || text.find_first_not_of("-+.0123456789eE") != std::string_view::npos ||
        text.front() == '.' || text.back() == '.' || text.starts_with("-.")) {
        return std::nullopt;
    }
    return ParseReal(text);
}

// The numbers of the sample, or nothing when the line is not one.
inline std::optional<std::vector<double>> StreamSample(std::string_view line,
                                                       const std::vector<std::string>& columns,
                                                       bool json) {
    std::vector<double> numbers;
    if (!json) {
        std::istringstream fields{std::string(line)};
        for (std::string field; std::getline(fields, field, ',');) {
            const std::optional<double> number = ParseReal(field);
            if (!number) {
                return std::nullopt;
            }
            numbers.push_back(*number);
        }
        return numbers.size() == columns.size() && !line.ends_with(",") ? std::optional(numbers)
                                                                        : std::nullopt;
    }
    if (!line.starts_with("{") || !line.ends_with("}")) {
        return std::nullopt;
    }
    line.remove_prefix(1);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string key = (i == 0 ? "\"" : ",\"") + columns[i] + "\":";
        if (!line.starts_with(key)) {
            return std::nullopt;
        }
        line.remove_prefix(key.size());
        const std::size_t end = line.find_first_of(",}");
        const std::optional<double> number = JsonNumberValue(line.substr(0, end));
        if (!number || end == std::string_view::npos) {
            return std::nullopt;
        }
        numbers.push_back(*number);
        line.remove_prefix(end);
    }
    return line == "}" ? std::optional(numbers) : std::nullopt;
}

}  // namespace korvalin::testing_support
