#pragma once
// The one reader of "--name value" / "--name=value" command lines (the wizard and quorrin-cli's
// commands). It knows only the shapes; what a value means is the caller's to check.
//
//   const OptionsRead read = ReadOptions(args, {{"server"}, {"port", OptionSpec::Value, true},
//                                               {"yes", OptionSpec::Flag}}, OptionWords::Refused);
//   if (!read.ok()) refuse(read.error);   // "unknown option --colour", "--server needs a value", ...

#include <QList>
#include <QString>
#include <QStringList>

namespace quorrin {

struct OptionSpec {
    enum Kind { Value, Flag };
    QString name; // the long name without its dashes
    Kind kind = Value;
    bool repeatable = false; // otherwise a second one is refused as "given twice"
    QString shortName = {};  // a one-letter "-x" spelling, if any
};

enum class OptionWords {
    Refused, // every argument must be an option
    Allowed, // an argument that does not start with "--" (or is "--" alone) is a word, kept in order
};

struct OptionsRead {
    struct Option {
        QString name;
        QString value; // empty for a flag
    };
    QList<Option> options; // in command-line order
    QStringList words;
    QString error; // the first fault, one line; empty when all was read

    bool ok() const { return error.isEmpty(); }
    bool has(const QString& name) const;
    // The last value given for name, or an empty text.
    QString value(const QString& name) const;
};

OptionsRead ReadOptions(const QStringList& args, const QList<OptionSpec>& specs, OptionWords words);

} // namespace quorrin
