#pragma once
// Any text (a user's, a file's) as the text of an HTML element or attribute: it can open no tag,
// close no attribute and start no entity, and the page stays well-formed UTF-8.

#include <string>
#include <string_view>

namespace korvalin {

// & < > " ' as character references; ill-formed UTF-8 and the control characters HTML forbids
// (all but tab, line feed and carriage return, and DEL and U+0080 ... U+009F) as U+FFFD.
std::string HtmlEscaped(std::string_view text);

}  // namespace korvalin
