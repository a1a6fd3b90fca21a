#pragma once
// The POST body of one exchange and its Content-Type, built by the client and read by the service.

#include <optional>
#include <string>
#include <string_view>

namespace quorrin {

// A comma, not a semicolon, before the boundary: this is what the service has always been sent.
inline constexpr std::string_view kRequestContentType = "multipart/form-data, boundary=AaB03x";
inline constexpr std::string_view kRequestBoundary = "AaB03x";
inline constexpr std::string_view kQueryField = "query";     // statements without rows
inline constexpr std::string_view kRowQueryField = "rquery"; // statements with rows

// "--AaB03x" CR LF, the content-disposition line naming the field, CR LF CR LF, the value, CR LF,
// "--AaB03x"; no closing "--", no final CR LF.
std::string BuildRequestBody(std::string_view field, std::string_view value);

// The boundary parameter of a multipart/form-data Content-Type, separated by ";" or ",", quoted or not.
// nullopt for another media type or a missing or empty boundary.
std::optional<std::string> BoundaryOf(std::string_view contentType);

struct FormField {
    std::string name;
    std::string value;
};

// The first part of a multipart body that carries a form-data name, in the client's shape (no closing
// "--") or the standard one (closing "--", trailing CR LF). nullopt when the body is not such a form.
std::optional<FormField> ParseRequestBody(std::string_view body, std::string_view boundary);

} // namespace quorrin
