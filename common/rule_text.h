#pragma once
// The shared rules' texts (rules/rules.h, plain C++) as the Qt front ends show them: the texts a person reads
// through TrRule, translated; names and numbers through RuleText, as they are.

#include "rules/rules.h"
#include "rules/version.h"

#include <QCoreApplication>
#include <QString>

#include <string>

#include <string_view>

namespace quorrin {

inline QString RuleText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text the rules mark for translation (QUORRIN_TRANSLATE_NOOP), in the language of the program's texts.
inline QString TrRule(std::string_view text) {
    return QCoreApplication::translate("rules", std::string(text).c_str());
}

// "Please enter a valid weight from 1250-5000 grams." in the language of the program's texts.
inline QString InvalidWeightMessage(int min, int max) {
    return TrRule(rules::kInvalidWeightTemplate).arg(min).arg(max);
}

// The project's version, "2.0".
inline QString VersionNumber() {
    return RuleText(kVersion);
}

} // namespace quorrin
