#pragma once
// Helpers of the service tests: a temporary SQLite list, and requests in the client's exact shape.

#include "query/answer_format.h"
#include "query/request_body.h"
#include "service/sqlite_store.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace quorrin::service::test {

inline constexpr const char* kKey = "MAPLEHOUNDBRISKET";

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-service-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The client's body for a statement (Windows-1252 bytes) in the given field.
inline std::string ClientBody(const std::string& sql, std::string_view field, const char* key = kKey) {
    return BuildRequestBody(field, SealMessage(sql, key));
}

} // namespace quorrin::service::test
