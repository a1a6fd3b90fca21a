#pragma once
// The shared rules' texts (rules/rules.h, plain C++) as the Qt front ends show them.

#include "rules/rules.h"
#include "rules/version.h"

#include <QString>

#include <string_view>

namespace quorrin {

inline QString RuleText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The project's version, "2.0".
inline QString VersionNumber() {
    return RuleText(kVersion);
}

} // namespace quorrin
