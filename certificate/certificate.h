#pragma once
// The calibration certificate: one printable PDF page for the scale's owner, made from a journal record
// with Qt's own PDF writer. Needs a QGuiApplication (fonts); quorrin-cli makes one on the offscreen platform.

#include "journal/journal.h"

#include <QLocale>
#include <QString>

namespace quorrin::certificate {

enum class CertificatePage { A4, Letter };

// Letter where the locale measures in US units, A4 everywhere else.
CertificatePage PageForLocale(const QLocale& locale);
// "A4" or "Letter", either case; nullopt for anything else.
std::optional<CertificatePage> PageFromName(const QString& name);

// Quorrin-<serial>-<yyyy-MM-dd>.pdf, the date of the run's start in its own offset.
QString CertificateFileName(const journal::JournalRecord& record);

// Writes the page; false with the reason when the file cannot be written. A record that is not in a
// journal (id 0: the journal was off or failing) says so where its number would be.
bool WriteCertificate(const journal::JournalRecord& record, const QString& path, CertificatePage page, QString* error);

} // namespace quorrin::certificate
