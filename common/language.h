#pragma once
// The language of the wizard's and quorrin-cli's texts: English, the language they are written in, or one
// of the translations built into the programs (translations/). The choice, highest first: --language
// CODE, the settings files' `language` key, the system's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG;
// where none of them is set, the user's language as the system reports it, which is how Windows says it),
// then English. Data (places from the gravity list, serial numbers, frames) is never translated.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace quorrin {

// The codes there are, English first: "en", "de", "fr", "es".
const QStringList& Languages();
// The codes with each language's own name, for help and error texts: "en (English), de (Deutsch), ...".
QString LanguageList();
// The code in Languages() that `code` names, ignoring case; empty when there is none.
QString KnownLanguage(const QString& code);
// The message refusing an unknown code.
QString UnknownLanguageText(const QString& code);

// The system's language among Languages(); "en" for any other.
QString SystemLanguage(const QProcessEnvironment& env);

// Takes every "--language CODE" / "--language=CODE" out of args and returns the last code (empty when there
// is none; "--language" at the end without a code stays in args, for the option reader to refuse).
QString TakeLanguageOption(QStringList& args);

// The translators of one language: the programs' own texts (embedded) and Qt's (the dialogs' buttons, from
// Qt's translations folder where the system has them). Install them after each QCoreApplication is made.
class Translations {
public:
    Translations();
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Loads `code` (one of Languages()); English loads nothing. False when the programs' own texts for it
    // cannot be loaded.
    bool load(const QString& code);
    // Installs what load() loaded into the running application (a QCoreApplication must exist).
    void install();
    QString language() const { return language_; }
    // True when Qt's own texts for the language were found.
    bool hasQtTexts() const;

private:
    QString language_ = QStringLiteral("en");
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

} // namespace quorrin
