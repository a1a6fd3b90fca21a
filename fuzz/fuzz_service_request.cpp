// The service's reading of a request: the Content-Type, the multipart body, the statement inside.
// The first input byte picks a Content-Type; the rest is the body. A well-formed body whose value is
// raw input is tried too, so the statement parser sees arbitrary deciphered text.
#include "query/answer_format.h"
#include "query/request_body.h"
#include "service/request_handler.h"
#include "service/statement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static constexpr std::string_view kTypes[] = {"multipart/form-data, boundary=AaB03x",
                                                  "multipart/form-data; boundary=\"AaB03x\"",
                                                  "multipart/form-data",
                                                  "text/plain",
                                                  "multipart/form-data; boundary=x",
                                                  "multipart/form-data,boundary=AaB03x;charset=x"};
    const std::string_view type = kTypes[data[0] % std::size(kTypes)];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);

    using namespace quorrin;
    if (const auto boundary = BoundaryOf(type)) {
        if (const auto field = ParseRequestBody(body, *boundary)) {
            if (field->value.size() > body.size() || field->name.size() > body.size())
                std::abort();
        }
    }

    // The statement parser on raw text: whatever it accepts must be a shape it can write back.
    if (const auto s = service::ParseStatement(body)) {
        if (s->location.size() > body.size() || s->country.size() > body.size())
            std::abort();
        if (s->kind == service::StatementKind::Insert && s->value.empty())
            std::abort();
    }

    // The whole handler without a store: parsing, deciphering, refusing. Never throws, always answers.
    const service::Answer a = service::HandleRequest(type, body, "MAPLEHOUNDBRISKET", nullptr);
    if (a.body.empty() || a.kind.empty())
        std::abort();
    const std::string sealedBody = BuildRequestBody("rquery", std::string(body));
    const service::Answer b = service::HandleRequest(kRequestContentType, sealedBody, "MAPLEHOUNDBRISKET", nullptr);
    if (b.body.empty())
        std::abort();
    return 0;
}
