#pragma once

#include <QString>

namespace quorrin {

// Where the gravity list operations put their entries: the page's drop-down lists (cboGCountryList,
// cboGCityList), a printed list in quorrin-cli, a vector in tests. The operations only append; clearing a
// list before it is filled again is the caller's task.
class ListSink {
public:
    virtual ~ListSink() = default;
    virtual void addItem(const QString& text) = 0;
};

} // namespace quorrin
