#pragma once
// What the picture generators share: their one argument, the output folder, and writing a
// picture of the forms as a JPEG file.

#include <QDir>
#include <QImage>
#include <functional>
#include <optional>

// The existing folder named by the only argument; nothing (with the usage told) otherwise.
std::optional<QDir> OutputFolder(int argc, char** argv);

// Writes the picture and reports what it wrote.
bool WriteJpeg(const QImage& image, const QDir& folder, const char* file);

// A generator's whole run: the application, the folder from the arguments, then `write` into
// it. 0 when `write` succeeded, 1 when it failed, 2 for a wrong call.
int RunPictureGenerator(int argc, char** argv, const std::function<bool(const QDir&)>& write);
