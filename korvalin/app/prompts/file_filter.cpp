#include "prompts/file_filter.h"

#include <QRegularExpression>

namespace korvalin {
namespace {

QString QtPatterns(const QString& patterns) {
    QStringList out;
    for (QString pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        out << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
    }
    return out.join(u' ');
}

// Qt reads the patterns from the parentheses, so a description that already names them in
// parentheses loses that part and gets the real ones.
QString PlainDescription(const QString& description) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString plain = description;
    plain.remove(trailingPatterns);
    return plain.trimmed();
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QtPatterns(parts[i + 1]);
        if (patterns.isEmpty()) {
            continue;
        }
        out << QStringLiteral("%1 (%2)").arg(PlainDescription(parts[i]), patterns);
    }
    return out;
}

}  // namespace korvalin
