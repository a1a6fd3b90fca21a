#include "common/language.h"

#include "translations/translation_file.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorrin {

namespace {

// "de_DE.UTF-8", "de-AT", "fr_CH@euro", "es" -> the language part, in lower case.
QString LanguagePart(const QString& name) {
    qsizetype end = 0;
    while (end < name.size() && name[end].isLetter())
        ++end;
    return name.left(end).toLower();
}

bool IsPlainLocale(const QString& name) {
    return name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) || name == QLatin1String("POSIX");
}

} // namespace

const QStringList& Languages() {
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"),
                                   QStringLiteral("es")};
    return codes;
}

QString LanguageList() {
    // Each language by its own name, so a reader finds theirs whatever language the text is in.
    return QStringLiteral("en (English), de (Deutsch), fr (fran\u00e7ais), es (espa\u00f1ol)");
}

QString KnownLanguage(const QString& code) {
    const QString lower = code.trimmed().toLower();
    return Languages().contains(lower) ? lower : QString();
}

QString UnknownLanguageText(const QString& code) {
    return QCoreApplication::translate("Language", "unknown language '%1'; the languages are %2")
        .arg(code, LanguageList());
}

QString SystemLanguage(const QProcessEnvironment& env) {
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env.value(QLatin1String(name));
        if (!locale.isEmpty())
            break;
    }
    // LANGUAGE is a list of preferences that the C library honours unless the locale is the plain one.
    const QString preferences = env.value(QStringLiteral("LANGUAGE"));
    if (!preferences.isEmpty() && !IsPlainLocale(locale)) {
        for (const QString& entry : preferences.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            const QString code = KnownLanguage(LanguagePart(entry));
            if (!code.isEmpty())
                return code;
        }
    }
    if (!locale.isEmpty()) {
        const QString code = KnownLanguage(LanguagePart(locale));
        return code.isEmpty() ? QStringLiteral("en") : code;
    }
    // No variable says it: ask the system (on Windows, the user's display language).
    const QStringList ui = QLocale::system().uiLanguages();
    const QString code = ui.isEmpty() ? QString() : KnownLanguage(LanguagePart(ui.first()));
    return code.isEmpty() ? QStringLiteral("en") : code;
}

QString TakeLanguageOption(QStringList& args) {
    QString code;
    const QString option = QStringLiteral("--language");
    for (qsizetype i = 0; i < args.size();) {
        if (args[i].startsWith(option + QLatin1Char('='))) {
            code = args[i].mid(option.size() + 1);
            args.removeAt(i);
        } else if (args[i] == option && i + 1 < args.size()) {
            code = args[i + 1];
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    return code;
}

Translations::Translations() = default;
Translations::~Translations() = default;

bool Translations::load(const QString& code) {
    own_.reset();
    qt_.reset();
    language_ = QStringLiteral("en");
    if (KnownLanguage(code).isEmpty() || code == QLatin1String("en"))
        return KnownLanguage(code) == QLatin1String("en");
    auto own = std::make_unique<QTranslator>();
    if (!own->load(TranslationFile(code)))
        return false;
    own_ = std::move(own);
    language_ = code;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qt->load(QStringLiteral("qtbase_") + code,
                 QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        qt_ = std::move(qt);
    return true;
}

void Translations::install() {
    if (qt_)
        QCoreApplication::installTranslator(qt_.get());
    if (own_)
        QCoreApplication::installTranslator(own_.get());
}

bool Translations::hasQtTexts() const {
    return qt_ != nullptr;
}

} // namespace quorrin
