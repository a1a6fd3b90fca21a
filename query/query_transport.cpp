#include "query/query_transport.h"

#include "common/qt_bytes.h"
#include "query/answer_format.h"
#include "query/answer_parser.h"
#include "query/codepage.h"
#include "query/request_body.h"

#include <QCoreApplication>

#include <utility>

namespace quorrin {
namespace {

QString FromBytes(std::string_view bytes) {
    const std::u16string text = FromCp1252(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString DescribeCharacter(char32_t c) {
    if (c >= 0x20 && c != 0x7F && !(c >= 0xD800 && c < 0xE000))
        return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

QueryTransport::QueryTransport(HttpPoster& poster, DialogService& dialogs, QByteArray key)
    : poster_(poster), dialogs_(dialogs), key_(std::move(key)) {}

QueryResult QueryTransport::ExecQuery(const QString& sql, const QString& url) {
    return exchange(Kind::Confirm, sql, url);
}

QueryResult QueryTransport::ExecReturnQuery(const QString& sql, const QString& url) {
    return exchange(Kind::Rows, sql, url);
}

void QueryTransport::show(const QString& text) {
    dialogs_.showMessage(Message{QString(), text, MessageIcon::None});
}

QueryResult QueryTransport::exchange(Kind kind, const QString& sql, const QString& url) {
    QueryResult result;
    const auto statement = ToCp1252(View(sql));
    if (!statement) {
        result.error = QCoreApplication::translate(
                           "Query", "The statement contains the character \"%1\", which cannot be sent to the server.")
                           .arg(DescribeCharacter(FirstUnmappable(View(sql))));
        return result;
    }
    if (key_.isEmpty()) {
        result.error = QCoreApplication::translate("Query", "No query key is set.");
        return result;
    }
    const std::string_view key(key_.constData(), static_cast<std::size_t>(key_.size()));
    const std::string value = SealMessage(*statement, key);
    const std::string body = BuildRequestBody(kind == Kind::Confirm ? kQueryField : kRowQueryField, value);

    const HttpResult http = poster_.post(
        QUrl(url), QByteArray(kRequestContentType.data(), static_cast<qsizetype>(kRequestContentType.size())),
        QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    if (http.status != HttpResult::Status::Ok) {
        result.error = http.error;
        return result;
    }
    if (http.body.isEmpty()) {
        show(QCoreApplication::translate("Query", "No response from server"));
        result.status = QueryStatus::NoResponse;
        return result;
    }
    const std::string answer =
        OpenMessage(std::string_view(http.body.constData(), static_cast<std::size_t>(http.body.size())), key)
            .value_or(std::string());

    if (kind == Kind::Confirm) {
        if (answer == kQueryExecuted) {
            result.status = QueryStatus::Ok;
        } else {
            show(FromBytes(answer));
            result.status = QueryStatus::ServerError;
        }
        return result;
    }
    if (answer.compare(0, kErrorMark.size(), kErrorMark) == 0) {
        show(FromBytes(std::string_view(answer).substr(kErrorMark.size())));
        result.status = QueryStatus::ServerError;
        return result;
    }
    ParsedRows parsed = ParseRows(answer);
    if (parsed.status == ParseStatus::Overflow) {
        result.status = QueryStatus::Overflow;
        result.error = QCoreApplication::translate("Query", "Overflow");
        return result;
    }
    result.status = QueryStatus::Ok;
    result.rows.reserve(static_cast<qsizetype>(parsed.table.size()));
    for (const auto& row : parsed.table) {
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(row.size()));
        for (const auto& cell : row)
            cells.append(FromBytes(cell));
        result.rows.append(std::move(cells));
    }
    return result;
}

} // namespace quorrin
