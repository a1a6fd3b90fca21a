#include "common/option_reader.h"

#include <QCoreApplication>

namespace quorrin {

bool OptionsRead::has(const QString& name) const {
    for (const Option& o : options)
        if (o.name == name)
            return true;
    return false;
}

QString OptionsRead::value(const QString& name) const {
    QString last;
    for (const Option& o : options)
        if (o.name == name)
            last = o.value;
    return last;
}

OptionsRead ReadOptions(const QStringList& args, const QList<OptionSpec>& specs, OptionWords words) {
    OptionsRead read;
    auto find = [&](const QString& name, bool shortForm) -> const OptionSpec* {
        for (const OptionSpec& s : specs)
            if ((shortForm ? s.shortName : s.name) == name && !name.isEmpty())
                return &s;
        return nullptr;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool isLong = arg.startsWith(QLatin1String("--")) && arg.size() > 2;
        if (!isLong) {
            if (arg.size() == 2 && arg[0] == QLatin1Char('-') && arg[1] != QLatin1Char('-')) {
                if (const OptionSpec* spec = find(arg.mid(1), true); spec && spec->kind == OptionSpec::Flag) {
                    read.options.append({spec->name, QString()});
                    continue;
                }
            }
            if (words == OptionWords::Allowed) {
                read.words << arg;
                continue;
            }
            read.error = arg.startsWith(QLatin1Char('-'))
                             ? QCoreApplication::translate("Options", "unknown option %1").arg(arg)
                             : QCoreApplication::translate("Options", "unexpected argument '%1'").arg(arg);
            return read;
        }
        QString name = arg.mid(2);
        QString value;
        bool attached = false;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
            attached = true;
        }
        const OptionSpec* spec = find(name, false);
        if (!spec) {
            read.error = QCoreApplication::translate("Options", "unknown option --%1").arg(name);
            return read;
        }
        if (spec->kind == OptionSpec::Flag) {
            if (attached) {
                read.error = QCoreApplication::translate("Options", "--%1 takes no value").arg(name);
                return read;
            }
        } else if (!attached) {
            if (i + 1 >= args.size()) {
                read.error = QCoreApplication::translate("Options", "--%1 needs a value").arg(name);
                return read;
            }
            value = args[++i];
        }
        if (!spec->repeatable && read.has(name)) {
            read.error = QCoreApplication::translate("Options", "--%1 given twice").arg(name);
            return read;
        }
        read.options.append({name, value});
    }
    return read;
}

} // namespace quorrin
