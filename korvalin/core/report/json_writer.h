#pragma once
// A JSON document written value by value, indented two spaces a level so that people can read it
// too. The writer puts the commas and line breaks; the caller opens and closes what it opens and
// gives each member of an object its key first.
//
//   JsonWriter json;
//   json.BeginObject().Key("verdict").String("Pass").Key("error_ppm").Real(12.5).EndObject();
//   json.Text();   // "{\n  \"verdict\": \"Pass\",\n  \"error_ppm\": 12.5\n}\n"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view text);
    // Not finite: null.
    JsonWriter& Real(double value);
    // With the digits of a float: 312.4f is 312.4.
    JsonWriter& Float32(float value);
    JsonWriter& Integer(std::int64_t value);
    // A number already written as text; null when JSON would not read it the same.
    JsonWriter& Number(std::string_view text);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // The document so far, with a line feed after the outermost value.
    std::string Text() const;

  private:
    void BeforeItem();
    JsonWriter& Value(std::string_view json);
    JsonWriter& Begin(char opening);
    JsonWriter& End(char closing);

    std::string text_;
    std::vector<bool> containerHasItems_;  // one per open object or array
    bool afterKey_ = false;
};

}  // namespace korvalin
