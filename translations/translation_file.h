#pragma once
// Where the programs carry their translations: the .qm files lrelease makes of translations/quorrin_*.ts,
// embedded as resources.

#include <QString>

namespace quorrin {

// ":/i18n/quorrin_de.qm" for "de".
QString TranslationFile(const QString& code);

} // namespace quorrin
