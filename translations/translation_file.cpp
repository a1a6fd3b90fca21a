#include "translations/translation_file.h"

namespace quorrin {

QString TranslationFile(const QString& code) {
    return QStringLiteral(":/i18n/quorrin_%1.qm").arg(code);
}

} // namespace quorrin
