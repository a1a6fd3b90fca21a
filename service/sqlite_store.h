#pragma once

#include "service/list_admin.h"
#include "service/store.h"

#include <memory>
#include <mutex>
#include <string>

namespace quorrin::service {

class SqliteOwnChanges;    // sqlite_store.cpp
class SqliteCheckpointer; // sqlite_store.cpp

// The gravity list in one SQLite file: WAL journal with synchronous=FULL, a busy time-out so that
// writers queue instead of failing, BEGIN IMMEDIATE for every write.
class SqliteStore final : public GravityStore {
public:
    static constexpr int kBusyTimeoutMs = 5000;

    explicit SqliteStore(std::string path);
    bool prepare(const std::vector<GravityEntry>& seed, std::string* error) override;
    std::unique_ptr<GravityStoreConnection> connect(std::string* error) override;
    // SQLite's data version, read from the journal's shared index without waiting for any lock.
    std::unique_ptr<ChangeProbe> probe(std::string* error) override;
    // A connection of its own to the file, which must exist.
    std::unique_ptr<ListAdmin> administer(std::string* error) override;

private:
    std::string path_;
    std::shared_ptr<SqliteOwnChanges> own_; // the changes this process's connections made
    std::mutex checkpointerMutex_;
    std::shared_ptr<SqliteCheckpointer> checkpointer_; // started by the first connect()
};

} // namespace quorrin::service
