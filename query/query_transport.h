#pragma once
// modQuery: one SQL statement to the gravity list service and its answer back. The statement is turned
// into Windows-1252 bytes, enciphered with RC4 under the query key, percent-encoded and posted as the
// "query" (ExecQuery) or "rquery" (ExecReturnQuery) field; the answer is decoded the same way back.
// The server's own messages are shown here (no title of their own, no icon); a failure of the exchange is
// not shown but returned, for the caller to show as "Error: " and its description.

#include "common/dialog_service.h"
#include "query/http_poster.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorrin {

enum class QueryStatus {
    Ok,          // ExecQuery: "Query Executed!"; ExecReturnQuery: the rows (none for a row count of 0)
    NoResponse,  // the answer was empty; "No response from server" was shown
    ServerError, // ExecQuery: the answer was not the confirmation; ExecReturnQuery: "#ERR#". Shown.
    Failed,      // the exchange failed (no connection, time-out, a statement the code page cannot hold);
                 // nothing was shown, error describes it
    Overflow,    // a row or column count out of bounds; nothing was shown, error is "Overflow"
};

struct QueryResult {
    QueryStatus status = QueryStatus::Failed;
    QList<QStringList> rows; // [row][column]; every row has the same number of cells
    QString error;           // for Failed and Overflow

    bool failed() const { return status == QueryStatus::Failed || status == QueryStatus::Overflow; }
};

class QueryTransport {
public:
    // poster and dialogs must outlive the transport. key: the query key (Settings::queryKey).
    QueryTransport(HttpPoster& poster, DialogService& dialogs, QByteArray key);

    QueryResult ExecQuery(const QString& sql, const QString& url);
    QueryResult ExecReturnQuery(const QString& sql, const QString& url);

private:
    enum class Kind { Confirm, Rows };
    QueryResult exchange(Kind kind, const QString& sql, const QString& url);
    void show(const QString& text);

    HttpPoster& poster_;
    DialogService& dialogs_;
    QByteArray key_;
};

// The text of a character that Windows-1252 cannot hold, for messages: "Ł", "U+1F600".
QString DescribeCharacter(char32_t c);

} // namespace quorrin
