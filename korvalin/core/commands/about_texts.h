#pragma once
// The texts of the about box: the program's version information, which CMake generates from
// the project version, and the version the serial command library reports.

#include <string>

namespace korvalin {

struct AboutTexts {
    std::string productName;
    std::string version;  // "Ver " and the file version
    std::string comments;
    std::string legalCopyright;
    std::string webAddress;
    std::string dllVersion;  // "Using DLL Version: " and the library's number in hexadecimal

    bool operator==(const AboutTexts&) const = default;
};

// With the library version as DLLVersion reports it.
AboutTexts ProgramAboutTexts(int dllVersion);

}  // namespace korvalin
