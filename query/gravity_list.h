#pragma once
// The gravity page's four operations on the shared table GravityList, over the query transport.
//
//   GravityList list(transport, dialogs, settings.serverUrl);
//   list.PopulateCountryList(countrySink);        // appends every country, in the answer's order
//   list.PopulateCityList(citySink, QStringLiteral("Canada"));
//   float g = list.GetGravity(QStringLiteral("Ottawa"), QStringLiteral("Canada")); // 0 when there is no value
//   list.InsertToDatabase(QStringLiteral("Springfield"), 9.78f, QStringLiteral("Utopia"));
//
// Each call is one blocking exchange (see QtHttpPoster). Messages go to the DialogService: the server's
// own through the transport; a failed exchange, a count overflow or a value that is not a number as
// "Error: " and the description (no title of their own, no icon). A country or location text that
// Windows-1252 cannot hold is refused the same way before anything is sent. lastOutcome() tells callers
// that need it (quorrin-cli's exit code) how the last call ended.

#include "common/dialog_service.h"
#include "query/list_sink.h"
#include "query/query_transport.h"

#include <QString>

#include <optional>

namespace quorrin {

enum class GravityOutcome {
    Done,          // the answer was used (a list may still have got no entries: the table was empty)
    ServerMessage, // the server answered with its own message (shown), or with nothing (shown)
    Failed,        // "Error: ..." was shown
};

class GravityList {
public:
    GravityList(QueryTransport& transport, DialogService& dialogs, QString url);

    void PopulateCountryList(ListSink& cboGCountryList);
    void PopulateCityList(ListSink& cboGCityList, const QString& country);
    // The value of the location in that country; 0 for no rows or any failure.
    float GetGravity(const QString& location, const QString& country);
    // The location looked up by its name alone: the last row wins when several countries list it.
    float GetGravity(const QString& location);
    // How many rows the last GetGravity's answer had (0 after a failure).
    qsizetype lastRowCount() const { return lastRowCount_; }
    void InsertToDatabase(const QString& l, float g, const QString& c);

    GravityOutcome lastOutcome() const { return lastOutcome_; }

private:
    bool refuseUnsendable(const QString& text);
    void fail(const QString& description);
    void noteServer(const QueryResult& result);
    void appendRows(const QueryResult& result, ListSink& sink);
    float readGravity(const std::string& sql);

    QueryTransport& transport_;
    DialogService& dialogs_;
    QString url_;
    GravityOutcome lastOutcome_ = GravityOutcome::Done;
    qsizetype lastRowCount_ = 0;
};

// A row's cells joined in column order with nothing between them.
QString RowText(const QStringList& row);

// The decimal number a gravity answer holds ("9.7803", " 9.8 "); nullopt when it is not one.
std::optional<float> ReadGravityValue(const QString& text);

} // namespace quorrin
