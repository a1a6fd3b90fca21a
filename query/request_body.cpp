#include "query/request_body.h"

namespace quorrin {
namespace {

// ASCII letters only: the names compared here are ASCII, and the program's locale plays no part.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i]))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The value of name="..." (or name=token) among the parameters of a Content-Disposition line.
std::optional<std::string> NameParameter(std::string_view params) {
    while (!params.empty()) {
        const auto semi = params.find(';');
        std::string_view param = Trim(params.substr(0, semi));
        params = semi == std::string_view::npos ? std::string_view{} : params.substr(semi + 1);
        if (!StartsWithNoCase(param, "name="))
            continue;
        param.remove_prefix(5);
        if (!param.empty() && param.front() == '"') {
            const auto close = param.find('"', 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            return std::string(param.substr(1, close - 1));
        }
        return std::string(param);
    }
    return std::nullopt;
}

} // namespace

std::string BuildRequestBody(std::string_view field, std::string_view value) {
    std::string body;
    body.reserve(64 + field.size() + value.size());
    body += "--";
    body += kRequestBoundary;
    body += "\r\ncontent-disposition: form-data; name=\"";
    body += field;
    body += "\"\r\n\r\n";
    body += value;
    body += "\r\n--";
    body += kRequestBoundary;
    return body;
}

std::optional<std::string> BoundaryOf(std::string_view contentType) {
    const auto sep = contentType.find_first_of(";,");
    if (sep == std::string_view::npos)
        return std::nullopt;
    const std::string_view type = Trim(contentType.substr(0, sep));
    if (type.size() != 19 || !StartsWithNoCase(type, "multipart/form-data"))
        return std::nullopt;
    std::string_view params = contentType.substr(sep + 1);
    while (!params.empty()) {
        const auto next = params.find_first_of(";,");
        std::string_view param = Trim(params.substr(0, next));
        params = next == std::string_view::npos ? std::string_view{} : params.substr(next + 1);
        if (!StartsWithNoCase(param, "boundary="))
            continue;
        param.remove_prefix(9);
        if (param.size() >= 2 && param.front() == '"' && param.back() == '"')
            param = param.substr(1, param.size() - 2);
        // RFC 2046: 1 to 70 characters.
        if (param.empty() || param.size() > 70)
            return std::nullopt;
        return std::string(param);
    }
    return std::nullopt;
}

std::optional<FormField> ParseRequestBody(std::string_view body, std::string_view boundary) {
    if (boundary.empty())
        return std::nullopt;
    const std::string dash = "--" + std::string(boundary);
    const std::string delimiter = "\r\n" + dash;
    // The first delimiter may start the body without a CR LF before it.
    std::size_t pos;
    if (body.substr(0, dash.size()) == dash) {
        pos = dash.size();
    } else {
        const auto at = body.find(delimiter);
        if (at == std::string_view::npos)
            return std::nullopt;
        pos = at + delimiter.size();
    }
    for (;;) {
        // After a delimiter: "--" closes the body, else optional white space and CR LF begin a part.
        if (body.substr(pos, 2) == "--")
            return std::nullopt;
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.substr(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
        const auto partEnd = body.find(delimiter, pos);
        if (partEnd == std::string_view::npos)
            return std::nullopt;
        // Headers end within the part (searching only there keeps many small parts linear).
        const auto blank = body.substr(pos, partEnd - pos + 2).find("\r\n\r\n");
        const auto headersEnd = blank == std::string_view::npos ? blank : pos + blank;
        std::optional<std::string> name;
        if (headersEnd != std::string_view::npos && headersEnd + 4 <= partEnd) {
            std::string_view headers = body.substr(pos, headersEnd - pos);
            while (!headers.empty()) {
                const auto eol = headers.find("\r\n");
                const std::string_view line = headers.substr(0, eol);
                headers = eol == std::string_view::npos ? std::string_view{} : headers.substr(eol + 2);
                static constexpr std::string_view kDisposition = "content-disposition:";
                if (!StartsWithNoCase(line, kDisposition))
                    continue;
                std::string_view value = Trim(line.substr(kDisposition.size()));
                if (!StartsWithNoCase(value, "form-data"))
                    continue;
                name = NameParameter(value.substr(9));
            }
            if (name) {
                const auto valueStart = headersEnd + 4;
                return FormField{std::move(*name), std::string(body.substr(valueStart, partEnd - valueStart))};
            }
        }
        pos = partEnd + delimiter.size();
    }
}

} // namespace quorrin
