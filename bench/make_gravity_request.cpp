// make_gravity_request FIELD STATEMENT: writes the body the client would post for STATEMENT (in the
// "query" or "rquery" field) to stdout, enciphered under QUORRIN_QUERY_KEY or the default key. For the
// service benchmark's wrk script.
#include "query/answer_format.h"
#include "query/request_body.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_gravity_request query|rquery STATEMENT\n");
        return 2;
    }
    const char* key = std::getenv("QUORRIN_QUERY_KEY");
    const std::string body =
        quorrin::BuildRequestBody(argv[1], quorrin::SealMessage(argv[2], key && *key ? key : "MAPLEHOUNDBRISKET"));
    std::fwrite(body.data(), 1, body.size(), stdout);
    return 0;
}
