/*
 * Asks the gravity list service, through the transport at url_, for countries, for the cities of a
 * country and for a location's gravity, and sends new gravity values. Every text is first checked
 * against Windows-1252; a text it cannot hold is reported and nothing is sent. Statements are
 * built as Windows-1252 bytes and turned back into a QString for the transport. Each call sets
 * lastOutcome_ to Failed, Done or ServerMessage, and every failure is shown through dialogs_.
 */
#include "query/gravity_list.h"

#include "common/qt_bytes.h"
#include "query/codepage.h"
#include "query/statements.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <utility>

namespace quorrin {
namespace {

// Every byte has a character, so bytes made by ToCp1252 come back as exactly the text they came
// from.
QString FromBytes(const std::string& bytes) {
    const std::u16string text = FromCp1252(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString RowText(const QStringList& row) {
    // The cells are joined with nothing between them: {"9.8", "1"} gives "9.81".
    return row.join(QString());
}

std::optional<float> ReadGravityValue(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    // Only a minus, a point or a digit may start the value, and the whole trimmed text must read
    // as a finite fixed-notation number, so "9.81 m" and "1e3" both give nullopt.
    if (bytes.isEmpty() ||
        !(bytes.front() == '-' || bytes.front() == '.' || (bytes.front() >= '0' && bytes.front() <= '9')))
        return std::nullopt;
    float value = 0;
    const auto r =
        std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != bytes.constData() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

GravityList::GravityList(QueryTransport& transport, DialogService& dialogs, QString url)
    : transport_(transport), dialogs_(dialogs), url_(std::move(url)) {}

void GravityList::fail(const QString& description) {
    lastOutcome_ = GravityOutcome::Failed;
    dialogs_.showMessage(Message{QString(), QCoreApplication::translate("GravityList", "Error: %1").arg(description),
                                 MessageIcon::None});
}

bool GravityList::refuseUnsendable(const QString& text) {
    // Returns true when the text was refused. ToCp1252 fails for exactly the texts in which this
    // finds a character, so callers dereference its result only after this returns false.
    const char32_t c = FirstUnmappable(View(text));
    if (c == 0)
        return false;
    fail(QCoreApplication::translate("GravityList",
                                     "\"%1\" cannot be sent to the gravity list: the character \"%2\" is not in its "
                                     "character set (Windows-1252). Please write it without that character.")
             .arg(text, DescribeCharacter(c)));
    return true;
}

void GravityList::noteServer(const QueryResult& result) {
    // Called only after a transport failure has been ruled out; any status other than Ok counts as
    // a message from the server.
    lastOutcome_ = result.status == QueryStatus::Ok ? GravityOutcome::Done : GravityOutcome::ServerMessage;
}

void GravityList::appendRows(const QueryResult& result, ListSink& sink) {
    if (result.failed()) {
        fail(result.error);
        return;
    }
    noteServer(result);
    for (const QStringList& row : result.rows)
        sink.addItem(RowText(row));
}

void GravityList::PopulateCountryList(ListSink& cboGCountryList) {
    appendRows(transport_.ExecReturnQuery(QString::fromLatin1(CountryListSql()), url_), cboGCountryList);
}

void GravityList::PopulateCityList(ListSink& cboGCityList, const QString& country) {
    if (refuseUnsendable(country))
        return;
    const std::string sql = CityListSql(*ToCp1252(View(country)));
    appendRows(transport_.ExecReturnQuery(FromBytes(sql), url_), cboGCityList);
}

float GravityList::GetGravity(const QString& location, const QString& country) {
    // The count is reset first, so that a refused text does not leave behind the count of an
    // earlier query.
    lastRowCount_ = 0;
    if (refuseUnsendable(location) || refuseUnsendable(country))
        return 0;
    return readGravity(GravityValueSql(*ToCp1252(View(location)), *ToCp1252(View(country))));
}

float GravityList::GetGravity(const QString& location) {
    lastRowCount_ = 0;
    if (refuseUnsendable(location))
        return 0;
    return readGravity(GravityValueSql(*ToCp1252(View(location))));
}

float GravityList::readGravity(const std::string& sql) {
    const QueryResult result = transport_.ExecReturnQuery(FromBytes(sql), url_);
    if (result.failed()) {
        fail(result.error);
        return 0;
    }
    noteServer(result);
    lastRowCount_ = result.rows.size();
    // 0 is returned both for no rows and for each failure; lastRowCount_ and lastOutcome_ tell
    // these cases apart.
    if (result.rows.isEmpty())
        return 0;
    const auto value = ReadGravityValue(RowText(result.rows.last()));
    if (!value) {
        fail(QCoreApplication::translate("GravityList", "Type mismatch"));
        return 0;
    }
    return *value;
}

void GravityList::InsertToDatabase(const QString& l, float g, const QString& c) {
    if (refuseUnsendable(l) || refuseUnsendable(c))
        return;
    const std::string sql = InsertGravitySql(*ToCp1252(View(l)), g, *ToCp1252(View(c)));
    // Sent with ExecQuery, since no rows are read from this answer.
    const QueryResult result = transport_.ExecQuery(FromBytes(sql), url_);
    if (result.failed()) {
        fail(result.error);
        return;
    }
    noteServer(result);
}

} // namespace quorrin
