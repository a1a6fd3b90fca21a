/*
 * Step 4 for the gravity option takes a location in one of two ways. The user either picks a
 * country and city from lists filled by the gravity list, or types a country, location and gravity
 * value, which may come from the Compute dialog. cmdNext_Click takes one of two roads, ListRoad or
 * TypedRoad, and either may stop with a message. Only when the road returns true does Finish build
 * the gravity run and open the calibrate page. The GravityList is either supplied through
 * useGravityList or built on first use in list(), and the page owns what it builds. Calls that
 * show a message or query the list are followed by a hasEnded check.
 */
#include "wizard/gravity_factor_page.h"

#include "common/qt_bytes.h"
#include "common/rule_text.h"
#include "query/codepage.h"
#include "query/gravity_list.h"
#include "query/qt_http_poster.h"
#include "query/query_transport.h"
#include "journal/journal.h"
#include "wizard/calibration_option_page.h"
#include "wizard/gravity_compute_dialog.h"
#include "wizard/leading_number.h"
#include "wizard/look.h"
#include "wizard/read_scale_page.h"
#include "wizard/scale_data_page.h"
#include "wizard/wizard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace quorrin {
namespace {

// The gravity list appends straight into the page's drop-down lists.
class ComboSink final : public ListSink {
public:
    explicit ComboSink(QComboBox& combo) : combo_(combo) {}
    void addItem(const QString& text) override { combo_.addItem(text); }

private:
    QComboBox& combo_;
};

// A linear scan that returns the first match, so "abc" finds "ABC". It returns -1 for an empty
// combo or when nothing matches.
int FindIgnoringCase(const QComboBox& combo, const QString& text) {
    for (int i = 0; i < combo.count(); ++i) {
        if (QString::compare(combo.itemText(i), text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// Unlike ReadWeight there is no rounding: the leading number is only narrowed to float. "9.80665"
// gives 9.80665f, while "1e40" exceeds the float maximum and gives an empty result.
std::optional<float> ReadTypedGravity(QStringView text) {
    const LeadingNumber read = ReadLeadingNumber(text);
    if (read.kind == LeadingNumber::Kind::TooLarge)
        return std::nullopt;
    if (read.kind == LeadingNumber::Kind::TooSmall)
        return 0.0f;
    // A double beyond the float range has no single-precision value (and converting it is undefined).
    if (!std::isfinite(read.value) || std::fabs(read.value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(read.value);
}

// Builds the widgets and lays both options out in one grid. The typed-entry boxes and Compute
// start disabled through Form_Load, matching Option1 being checked.
GravityFactorPage::GravityFactorPage(Wizard& wizard)
    : StepPage(wizard, kName, QStringLiteral("Select A Gravity Zone")) {
    lblStep = makeLabel("lblStep", false);
    lblStep->setText(QStringLiteral("Step 4 of 5:  Select your current geographical location"));
    lblSerial = makeLabel("lblSerial", false);
    lblChoose = makeLabel("lblChoose", false);
    lblChoose->setText(QStringLiteral("Please choose:"));
    Option1 = new QRadioButton(QStringLiteral("Select your country and location. If not available, select the city "
                                              "or location closest to yours."),
                               this);
    Option1->setObjectName(QStringLiteral("Option1"));
    lblList = makeLabel("lblList", false);
    lblList->setText(QStringLiteral("Country:"));
    cboGCountryList = new QComboBox(this);
    cboGCountryList->setObjectName(QStringLiteral("cboGCountryList"));
    lblCity = makeLabel("lblCity", false);
    lblCity->setText(QStringLiteral("City/Location:"));
    cboGCityList = new QComboBox(this);
    cboGCityList->setObjectName(QStringLiteral("cboGCityList"));
    for (QComboBox* combo : {cboGCountryList, cboGCityList}) {
        combo->setEditable(false);
        combo->setMinimumWidth(240);
        combo->setMaxVisibleItems(20);
    }
    Option2 = new QRadioButton(QStringLiteral("Input the gravity value of your country or location.  Please do this "
                                              "only if you are sure of the value."),
                               this);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    lblCountry = makeLabel("lblCountry", false);
    lblCountry->setText(QStringLiteral("Country:"));
    txtCountry = new QLineEdit(this);
    txtCountry->setObjectName(QStringLiteral("txtCountry"));
    lblLocation = makeLabel("lblLocation", false);
    lblLocation->setText(QStringLiteral("Location:"));
    txtLocation = new QLineEdit(this);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    lblValue = makeLabel("lblValue", false);
    lblValue->setText(QStringLiteral("Gravity Value:"));
    txtGravity = new QLineEdit(this);
    txtGravity->setObjectName(QStringLiteral("txtGravity"));
    txtGravity->setToolTip(QStringLiteral("Enter your local gravity factor in m/s2."));
    txtGravity->setMaximumWidth(120);
    lblUnit = makeLabel("lblUnit", false);
    lblUnit->setText(QStringLiteral("m/s2"));
    for (QLineEdit* box : {txtCountry, txtLocation})
        box->setMinimumWidth(240);
    cmdCompute = makeButton("cmdCompute", QStringLiteral("C&ompute..."));
    makeStepButtons([this] { cmdBack_Click(); }, [this] { cmdNext_Click(); });

    QWidget* text = nullptr;
    QVBoxLayout* column = makeTextColumn(10, &text);
    column->addWidget(lblSerial);
    column->addSpacing(6);
    column->addWidget(lblChoose);
    // One grid for both options, so that the lists and the text boxes line up.
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 24);
    grid->addWidget(Option1, 0, 0, 1, 5);
    grid->addWidget(lblList, 1, 1);
    grid->addWidget(cboGCountryList, 1, 2, 1, 2);
    grid->addWidget(lblCity, 2, 1);
    grid->addWidget(cboGCityList, 2, 2, 1, 2);
    // An empty row of at least 6 pixels separates the list option from the typed option.
    grid->setRowMinimumHeight(3, 6);
    grid->addWidget(Option2, 4, 0, 1, 5);
    grid->addWidget(lblCountry, 5, 1);
    grid->addWidget(txtCountry, 5, 2, 1, 2);
    grid->addWidget(lblLocation, 6, 1);
    grid->addWidget(txtLocation, 6, 2, 1, 2);
    grid->addWidget(lblValue, 7, 1);
    grid->addWidget(txtGravity, 7, 2);
    grid->addWidget(lblUnit, 7, 3);
    grid->addWidget(cmdCompute, 7, 4, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(4, 1);
    column->addLayout(grid);
    column->addStretch();
    layOutStepPage(lblStep, text);

    // The keyboard order of the page, whatever the layout's order.
    QWidget* order[] = {Option1,    cboGCountryList, cboGCityList, Option2, txtCountry, txtLocation,
                        txtGravity, cmdBack,         cmdNext,      cmdHelp, cmdExit};
    // Each widget is chained to the next, from Option1 to cmdExit.
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
    setTabOrder(cmdExit, cmdCompute); // added after the others, so their order stays as it was

    // activated: the user's choice only, not the selection Qt makes when the first entry is appended.
    connect(cboGCountryList, &QComboBox::activated, this, &GravityFactorPage::cboGCountryList_Click);
    // toggled fires for both buttons on each switch; acting only on the one turned on runs exactly
    // one handler. Form_Load's setChecked triggers it too when Option2 was on.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(cmdCompute, &QPushButton::clicked, this, &GravityFactorPage::cmdCompute_Click);
}

GravityFactorPage::~GravityFactorPage() = default;

void GravityFactorPage::useGravityList(GravityList& list) {
    list_ = &list;
}

// Built on first use, in dependency order: the poster first, then the transport over the poster,
// then the list over the transport, using the wizard's timeout, key and server address. A list
// given earlier through useGravityList is used instead.
GravityList& GravityFactorPage::list() {
    if (!list_) {
        const Settings& s = wizard().settings();
        poster_ = std::make_unique<QtHttpPoster>(wizard().clock(), s.httpTimeoutMs);
        transport_ = std::make_unique<QueryTransport>(*poster_, wizard().dialogs(), s.queryKey);
        ownList_ = std::make_unique<GravityList>(*transport_, wizard().dialogs(), s.serverUrl);
        list_ = ownList_.get();
    }
    return *list_;
}

// Every load starts empty and refills the country list from the gravity list. City lists are
// fetched only when a country is chosen.
void GravityFactorPage::Form_Load() {
    setBusy(false);
    lblSerial->setText(QStringLiteral("Orvane Scale's Serial Number:  ") + wizard().page<ReadScalePage>().SerialNum);
    AskExit = true;
    // The widgets outlive a close: a new load starts from the empty page.
    cboGCountryList->clear();
    cboGCityList->clear();
    txtCountry->clear();
    txtLocation->clear();
    txtGravity->clear();
    computedText_.clear();
    Option1->setChecked(true);
    cboGCountryList->setEnabled(true);
    cboGCityList->setEnabled(true);
    txtCountry->setEnabled(false);
    txtLocation->setEnabled(false);
    txtGravity->setEnabled(false);
    cmdCompute->setEnabled(false);
    ComboSink sink(*cboGCountryList);
    list().PopulateCountryList(sink);
    // Without this the first country would appear chosen, and Next could take it unseen.
    cboGCountryList->setCurrentIndex(-1); // nothing chosen until the user chooses
    Option1->setFocus();
}

// index comes from activated, so this runs only for a user's choice. The city list is cleared
// before the fetch, so a failed fetch leaves it empty. If the wizard ended during the fetch, the
// page is left busy.
void GravityFactorPage::cboGCountryList_Click(int index) {
    cboGCityList->clear();
    country = cboGCountryList->itemText(index);
    setBusy(true);
    ComboSink sink(*cboGCityList);
    list().PopulateCityList(sink, country);
    if (wizard().hasEnded())
        return;
    cboGCityList->setCurrentIndex(-1);
    setBusy(false);
}

// The city list is cleared, so returning to the list option needs a country picked again before
// its cities show.
void GravityFactorPage::Option1_Click() {
    cboGCityList->clear();
    cboGCountryList->setEnabled(true);
    cboGCityList->setEnabled(true);
    txtCountry->setEnabled(false);
    txtLocation->setEnabled(false);
    txtGravity->setEnabled(false);
    cmdCompute->setEnabled(false);
}

void GravityFactorPage::Option2_Click() {
    cboGCityList->clear();
    txtCountry->setEnabled(true);
    txtLocation->setEnabled(true);
    txtGravity->setEnabled(true);
    cmdCompute->setEnabled(true);
    cboGCountryList->setEnabled(false);
    cboGCityList->setEnabled(false);
}

// gravity starts at 0 on every Next, so a road that stops leaves no value from an earlier try. The
// busy state is cleared by the roads before they show their messages.
void GravityFactorPage::cmdNext_Click() {
    gravity = 0;
    AskExit = false;
    setBusy(true);
    const bool onward = Option1->isChecked() ? ListRoad() : TypedRoad();
    if (wizard().hasEnded() || !onward)
        return;
    Finish();
}

// Takes the combo texts as they stand. An empty location refuses at once, and any value the list
// gives must pass UsableLookup before it is kept.
bool GravityFactorPage::ListRoad() {
    country = cboGCountryList->currentText();
    location = cboGCityList->currentText();
    if (location.isEmpty()) {
        setBusy(false);
        wizard().dialogs().showMessage({QStringLiteral("No Location Selected"),
                                        QStringLiteral("Please select your location."), MessageIcon::Warning});
        return false;
    }
    const float looked = list().GetGravity(location, country);
    if (wizard().hasEnded() || !UsableLookup(looked))
        return false;
    gravity = looked;
    place_ = journal::place::kList;
    return true;
}

// Checks run in order: a missing country or location, characters the gravity list cannot take, a
// place the list already knows, and finally the typed value's range. Only a value that passes all
// of them is inserted into the list, with the place marked as typed or computed.
bool GravityFactorPage::TypedRoad() {
    cboGCityList->clear();
    setBusy(false);
    const QString text = txtGravity->text().trimmed();
    const std::optional<float> typed = ReadTypedGravity(text);
    // Still the text Compute put there: the value came from latitude and height, not from the keyboard.
    const bool computed = !computedText_.isEmpty() && text == computedText_;
    gravity = typed.value_or(0.0f);
    location = txtLocation->text().trimmed();
    country = txtCountry->text().trimmed();

    // MissingPlace returns the notice for whichever is missing, or null. The focus goes to the
    // country box for kNoCountry and to the location box otherwise.
    if (const rules::Notice* missing = rules::MissingPlace(country.isEmpty(), location.isEmpty())) {
        wizard().dialogs().showMessage({RuleText(missing->title), RuleText(missing->text), MessageIcon::Warning});
        if (!wizard().hasEnded())
            (missing == &rules::kNoCountry ? txtCountry : txtLocation)->setFocus();
        return false;
    }
    if (!Sendable(country, txtCountry) || !Sendable(location, txtLocation))
        return false;

    // A typed country the list knows, in any case, pulls its cities into cboGCityList. A typed
    // location found among them is looked up rather than trusted.
    if (FindIgnoringCase(*cboGCountryList, country) >= 0) {
        ComboSink sink(*cboGCityList);
        list().PopulateCityList(sink, country);
        if (wizard().hasEnded())
            return false;
        cboGCityList->setCurrentIndex(-1);
        if (FindIgnoringCase(*cboGCityList, location) >= 0) {
            // A known location: the list's value wins over the typed one, and nothing is added.
            const float looked = list().GetGravity(location, country);
            if (wizard().hasEnded() || !UsableLookup(looked))
                return false;
            // For example, typing 9.81 where the list holds another value replaces gravity with
            // the list's value and shows a notice. An equal value goes on silently.
            if (!typed || looked != *typed) {
                gravity = looked;
                wizard().dialogs().showMessage({QStringLiteral("Data Available"),
                                                QStringLiteral("We have available data for your location.\r\n"
                                                               "It is recommended you use this data."),
                                                MessageIcon::Information});
                if (wizard().hasEnded())
                    return false;
            }
            place_ = journal::place::kList;
            return true;
        }
    }

    // A number too large for single precision is outside the range as well.
    if (!typed || !rules::GravityInRange(*typed)) {
        wizard().dialogs().showMessage(
            {RuleText(rules::kInvalidGravity.title), RuleText(rules::kInvalidGravity.text), MessageIcon::Information});
        if (!wizard().hasEnded()) {
            txtGravity->clear();
            txtGravity->setFocus();
        }
        return false;
    }
    list().InsertToDatabase(location, gravity, country); // a refusal has been shown; the calibration goes on
    // computed is true only while the box still holds Compute's exact text, so an edited value is
    // journalled as typed.
    place_ = computed ? journal::place::kComputed : journal::place::kTyped;
    return !wizard().hasEnded();
}

// Both roads pass every looked-up value through here, so a value out of rules::GravityInRange
// never reaches Finish.
bool GravityFactorPage::UsableLookup(float value) {
    if (rules::GravityInRange(value))
        return true;
    // No row, no server, not a number (all read as 0) or a stored value no scale takes: never calibrate with it.
    setBusy(false);
    wizard().dialogs().showMessage(
        {QStringLiteral("No Gravity Value"),
         QStringLiteral("The gravity list gave no valid gravity value for %1 (values range from 9.7000 to 9.9100 "
                        "m/s2), so the scale cannot be calibrated with it. Please try again, or choose another "
                        "location.")
             .arg(location),
         MessageIcon::Warning});
    return false;
}

// FirstUnmappable returns 0 when every character maps to the gravity list's character set.
// Otherwise the first character that does not map is named in the message, and the focus goes to
// the box that holds it.
bool GravityFactorPage::Sendable(const QString& text, QLineEdit* box) {
    const char32_t c = FirstUnmappable(View(text));
    if (c == 0)
        return true;
    wizard().dialogs().showMessage(
        {QStringLiteral("Invalid Character"),
         QStringLiteral("\"%1\" cannot be used with the gravity list: the character \"%2\" is not in its character "
                        "set (Windows-1252). Please write it without that character.")
             .arg(text, DescribeCharacter(c)),
         MessageIcon::Warning});
    if (!wizard().hasEnded())
        box->setFocus();
    return false;
}

void GravityFactorPage::Finish() {
    // Handed over only here, whole: a Next that stopped halfway never reaches the scale.
    session::RunRequest request;
    // Choice 2 marks a gravity run, and the place records which road supplied the value.
    request.input.Choice = 2;
    request.input.gravity = gravity;
    request.modelRow = wizard().page<ReadScalePage>().Model;
    request.country = country;
    request.location = location;
    request.place = place_;
    ScaleDataPage& calibrate = wizard().page<ScaleDataPage>();
    FillLabel();
    calibrate.prepareRun(request, *this);
    moveTo(calibrate);
}

// The lines are joined by CRLF, with the place written as "location, country".
QString GravityFactorPage::Summary(const QString& location, const QString& country) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("You have chosen gravity factor adjustment for remote calibration.") + crlf + crlf +
           QStringLiteral("Location & Country:  ") + location + QStringLiteral(", ") + country + crlf +
           QStringLiteral("Please make sure that these values are correct.") + crlf + crlf +
           QStringLiteral("Click Next to proceed with remote calibration or Back to change the above value.");
}

void GravityFactorPage::FillLabel() {
    wizard().page<ScaleDataPage>().FillLabels(lblSerial->text(), Summary(location, country));
}

// computedText_ keeps the exact four-decimal text, so 9.80616 becomes "9.8062". TypedRoad can then
// tell an untouched computed value from one edited afterwards. A cancelled dialog keeps the box as
// it was.
void GravityFactorPage::cmdCompute_Click() {
    GravityComputeDialog dialog(wizard().dialogs(), this);
    if (dialog.exec() != QDialog::Accepted || wizard().hasEnded())
        return;
    computedText_ = QString::number(dialog.value(), 'f', 4);
    txtGravity->setText(computedText_);
    txtGravity->setFocus();
}

void GravityFactorPage::cmdBack_Click() {
    moveTo(wizard().page<CalibrationOptionPage>());
}

} // namespace quorrin
