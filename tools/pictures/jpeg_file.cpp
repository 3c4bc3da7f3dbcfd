/*
 * Runs a command-line picture generator: the arguments are checked and turned into a folder, the
 * caller's function writes its pictures there, and the outcome becomes the exit code, with errors
 * going to stderr.
 */
#include "jpeg_file.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

namespace {

constexpr int kJpegQuality = 95;

}  // namespace

std::optional<QDir> OutputFolder(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return std::nullopt;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return std::nullopt;
    }
    return folder;
}

bool WriteJpeg(const QImage& image, const QDir& folder, const char* file) {
    const QString path = folder.filePath(QString::fromLatin1(file));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

int RunPictureGenerator(int argc, char** argv, const std::function<bool(const QDir&)>& write) {
    // Comes before the argument check because Qt removes its own options from argc and argv:
    // "-platform offscreen out" drops argc from 4 to 2. It must also outlive the write call, as
    // drawing text needs it.
    QGuiApplication application(argc, argv);
    const std::optional<QDir> output = OutputFolder(argc, argv);
    if (!output) {
        return 2;
    }
    return write(*output) ? 0 : 1;
}
