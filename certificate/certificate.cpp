#include "certificate/certificate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace quorrin::certificate {

using journal::JournalFrame;
using journal::JournalRecord;
using journal::JournalRun;
using journal::LocalText;
using journal::PlaceText;
using journal::ValueText;
namespace outcome = journal::outcome;

namespace {

constexpr int kDpi = 720; // ten device units per point
constexpr int kMarginMm = 20;

int Pt(double points) {
    return static_cast<int>(points * kDpi / 72.0);
}

QString MethodText(const JournalRun& run) {
    return run.method == QLatin1String("gravity") ? QCoreApplication::translate("Certificate", "Gravity factor")
                                                  : QCoreApplication::translate("Certificate", "Weights");
}

QString ProgramText(const JournalRun& run) {
    return run.program == QLatin1String("terminal")
               ? QCoreApplication::translate("Certificate", "quorrin-cli (terminal), version %1").arg(run.version)
               : QCoreApplication::translate("Certificate", "Quorrin wizard, version %1").arg(run.version);
}

QString OutcomeText(const JournalRecord& r) {
    if (r.outcome == outcome::kFailed && !r.cause.isEmpty())
        return QCoreApplication::translate("Certificate", "failed: %1").arg(r.cause);
    // The journal's own words, as the reader's language says them.
    if (r.outcome == outcome::kSuccess)
        return QCoreApplication::translate("Certificate", "success");
    if (r.outcome == outcome::kFailed)
        return QCoreApplication::translate("Certificate", "failed");
    if (r.outcome == outcome::kAbandoned)
        return QCoreApplication::translate("Certificate", "abandoned");
    if (r.outcome == outcome::kInterrupted)
        return QCoreApplication::translate("Certificate", "interrupted");
    if (r.outcome == outcome::kRunning)
        return QCoreApplication::translate("Certificate", "running");
    return r.outcome;
}

QString FrameTime(const JournalFrame& f, const QString& offset) {
    // The frame's moment in the offset the run started in, as on the rest of the page.
    const QString local = LocalText(f.sent.toUTC().toString(Qt::ISODateWithMs), offset);
    return local.isEmpty() ? QString() : local.mid(11, 8) + f.sent.toString(QStringLiteral(".zzz"));
}

class Page {
public:
    Page(QPainter& painter, int width) : p_(painter), width_(width) {}

    int y = 0;

    void text(const QString& s, double points, bool bold = false, int x = 0, int w = -1) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(points);
        f.setBold(bold);
        p_.setFont(f);
        const QRect box(x, y, w < 0 ? width_ - x : w, Pt(points * 4));
        const QRect used = p_.boundingRect(box, Qt::TextWordWrap, s);
        p_.drawText(box, Qt::TextWordWrap, s);
        lineEnd_ = std::max(lineEnd_, y + used.height());
    }
    void nextLine(double gapPoints = 0) {
        y = lineEnd_ + Pt(gapPoints);
        lineEnd_ = y;
    }
    void rule(int thickness = Pt(0.6)) {
        p_.fillRect(QRect(0, y, width_, thickness), Qt::black);
        y += thickness;
        lineEnd_ = y;
    }
    int width() const { return width_; }

private:
    QPainter& p_;
    int width_;
    int lineEnd_ = 0;
};

} // namespace

CertificatePage PageForLocale(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? CertificatePage::Letter : CertificatePage::A4;
}

std::optional<CertificatePage> PageFromName(const QString& name) {
    if (name.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        return CertificatePage::A4;
    if (name.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        return CertificatePage::Letter;
    return std::nullopt;
}

QString CertificateFileName(const journal::JournalRecord& record) {
    const QString local = LocalText(record.startedUtc, record.startedOffset);
    return QStringLiteral("Quorrin-%1-%2.pdf").arg(record.run.serial, local.left(10));
}

bool WriteCertificate(const journal::JournalRecord& record, const QString& path, CertificatePage page, QString* error) {
    {
        // QPdfWriter reports nothing when it cannot write; find out first, with the system's reason.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            *error = path + QStringLiteral(": ") + probe.errorString();
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(page == CertificatePage::Letter ? QPageSize::Letter : QPageSize::A4));
    writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    writer.setResolution(kDpi);
    writer.setTitle(QCoreApplication::translate("Certificate", "Calibration Record %1").arg(record.run.serial));
    writer.setCreator(QStringLiteral("Quorrin"));

    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QCoreApplication::translate("Certificate", "%1: cannot write the PDF").arg(path);
        return false;
    }
    const QRect area = painter.viewport();
    Page pg(painter, area.width());

    pg.text(QCoreApplication::translate("Certificate", "Calibration Record"), 22, true);
    pg.nextLine(2);
    pg.text(QCoreApplication::translate("Certificate", "Electronic postal scale calibrated with Quorrin"), 10);
    pg.nextLine(8);
    pg.rule();
    pg.nextLine(10);

    const JournalRun& run = record.run;
    std::vector<std::pair<QString, QString>> fields = {
        {QCoreApplication::translate("Certificate", "Record"),
         record.id > 0 ? QCoreApplication::translate("Certificate", "No. %1").arg(record.id)
                       : QCoreApplication::translate("Certificate", "not kept in a calibration journal")},
        {QCoreApplication::translate("Certificate", "Serial number"), run.serial},
        {QCoreApplication::translate("Certificate", "Model row"), run.model},
        {QCoreApplication::translate("Certificate", "Method"), MethodText(run)},
        {run.method == QLatin1String("gravity") ? QCoreApplication::translate("Certificate", "Gravity")
                                                : QCoreApplication::translate("Certificate", "Weight"),
         ValueText(run)},
    };
    if (run.method == QLatin1String("gravity"))
        fields.emplace_back(QCoreApplication::translate("Certificate", "Place"), PlaceText(run));
    fields.emplace_back(QCoreApplication::translate("Certificate", "Started"),
                        LocalText(record.startedUtc, record.startedOffset));
    if (!record.endedUtc.isEmpty())
        fields.emplace_back(QCoreApplication::translate("Certificate", "Ended"),
                            LocalText(record.endedUtc, record.endedOffset));
    fields.emplace_back(QCoreApplication::translate("Certificate", "Device"), run.device);
    fields.emplace_back(QCoreApplication::translate("Certificate", "Outcome"), OutcomeText(record));
    fields.emplace_back(QCoreApplication::translate("Certificate", "Program"), ProgramText(run));

    const int labelWidth = Pt(120);
    for (const auto& [label, value] : fields) {
        pg.text(label, 11, true, 0, labelWidth);
        pg.text(value, 11, false, labelWidth);
        pg.nextLine(4);
    }

    pg.nextLine(10);
    pg.text(QCoreApplication::translate("Certificate", "Frames exchanged with the scale"), 12, true);
    pg.nextLine(4);
    const int cols[] = {0, Pt(28), Pt(110), Pt(300)}; // No., time, frame, reply
    auto row = [&](const QString& a, const QString& b, const QString& c, const QString& d, bool bold) {
        pg.text(a, 8, bold, cols[0], cols[1] - cols[0]);
        pg.text(b, 8, bold, cols[1], cols[2] - cols[1]);
        pg.text(c, 8, bold, cols[2], cols[3] - cols[2]);
        pg.text(d, 8, bold, cols[3]);
        pg.nextLine(1.5);
    };
    row(QCoreApplication::translate("Certificate", "No."), QCoreApplication::translate("Certificate", "Time"),
        QCoreApplication::translate("Certificate", "Frame sent (hex)"),
        QCoreApplication::translate("Certificate", "Reply"), true);
    pg.rule(Pt(0.3));
    pg.nextLine(1.5);

    // The signature block takes the page's last lines; the frames get what is left above it.
    const int signatureTop = area.height() - Pt(70);
    const int rowHeight = Pt(8 * 1.6);
    const int n = static_cast<int>(record.frames.size());
    int shown = n;
    if (pg.y + n * rowHeight > signatureTop - Pt(20))
        shown = std::max(0, (signatureTop - Pt(20) - pg.y) / rowHeight - 1);
    for (int i = 0; i < shown; ++i) {
        const JournalFrame& f = record.frames[static_cast<std::size_t>(i)];
        row(QString::number(i + 1), FrameTime(f, record.startedOffset), f.hex, f.reply, false);
    }
    if (n == 0)
        row(QString(), QString(), QCoreApplication::translate("Certificate", "none"), QString(), false);
    if (shown < n) {
        pg.text(QCoreApplication::translate("Certificate", "... and %1 more frames, listed in the calibration journal.")
                    .arg(n - shown),
                8);
        pg.nextLine();
    }

    pg.y = signatureTop;
    pg.text(QCoreApplication::translate("Certificate", "Technician's signature"), 10, false, 0, Pt(150));
    pg.text(QCoreApplication::translate("Certificate", "Date"), 10, false, Pt(330));
    pg.nextLine(18);
    painter.fillRect(QRect(0, pg.y, Pt(300), Pt(0.6)), Qt::black);
    painter.fillRect(QRect(Pt(330), pg.y, pg.width() - Pt(330), Pt(0.6)), Qt::black);

    if (!painter.end()) {
        *error = QCoreApplication::translate("Certificate", "%1: cannot write the PDF").arg(path);
        return false;
    }
    return true;
}

} // namespace quorrin::certificate
