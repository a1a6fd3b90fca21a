// Step 4 with the gravity factor (frmGravityFactor) against a real quorrin-gravityd on 127.0.0.1 with a
// temporary database: the page at load, the two options, Next on the list road and on the typed road with
// every message, what reaches the shared list, a lookup without a usable value, the server going away, and
// the calibrate page's one-command gravity run on the simulated scale.
#include "query/answer_format.h"
#include "query/gravity_list.h"
#include "query/qt_http_poster.h"
#include "scale/frames.h"
#include "journal/journal.h"
#include "tests/support/query_test_servers.h"
#include "tests/support/service_process.h"
#include "tests/wizard/steps_fixture.h"
#include "wizard/calibration_option_page.h"
#include "wizard/gravity_compute_dialog.h"
#include "wizard/gravity_factor_page.h"
#include "wizard/scale_data_page.h"

#include <QComboBox>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <limits>

namespace quorrin::test {
namespace {

// Object name of the page under test; the helpers find its controls by this name and the control's
// own name.
constexpr const char* kPage = "frmGravityFactor";
// The key that seals and opens each query exchange. The page's transport, the checking transport
// and the canned answers built with SealMessage all use it, so all of them must agree.
const QByteArray kKey = QByteArrayLiteral("MAPLEHOUNDBRISKET");

// Collects, in order, the entries that PopulateCityList adds, so tests can count how often a
// location appears.
struct VectorSink final : ListSink {
    QStringList items;
    void addItem(const QString& text) override { items << text; }
};

// Passes the first `passes` exchanges to the real poster, then sends the rest where nothing listens.
class FailingAfter final : public HttpPoster {
public:
    // The unused-port URL is picked once, when the object is built, and every exchange after the
    // allowed passes goes there.
    FailingAfter(HttpPoster& real, int passes) : real_(real), passes_(passes), nowhere_(UnusedPortUrl()) {}
    HttpResult post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) override {
        // The decrement comes after the comparison. With passes 1, the first call sees 1 > 0 and
        // goes to the real URL, leaving 0; the second call sees 0 and goes nowhere.
        return real_.post(passes_-- > 0 ? url : nowhere_, contentType, body);
    }

private:
    HttpPoster& real_;
    int passes_;
    QUrl nowhere_;
};

// Turns int values into bytes. Each value is narrowed to char, so values above 127 keep their bit
// pattern.
QByteArray Frame(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

TEST(ReadTypedGravity, ReadsTheLeadingNumberInSinglePrecision) {
    // Only the leading number counts. "9,78" stops at the comma (9); "9 . 7 8" reads 9.78, so
    // blanks inside are dropped; "9..8" reads 9. Text with no number, full-width digits and "0x9"
    // all give 0 rather than no value. "1e-400" underflows to 0 and still counts as read.
    const std::pair<const char*, float> cases[] = {
        {"9.8", 9.8f},      {"9.8 m/s2", 9.8f}, {"9,78", 9.0f},    {"abc", 0.0f},      {"", 0.0f},
        {"9 . 7 8", 9.78f}, {"9.81e0", 9.81f},  {"981e-2", 9.81f}, {"9.8e", 9.8f},     {"+9.8", 9.8f},
        {"-9.8", -9.8f},    {".5", 0.5f},       {"5.", 5.0f},      {".", 0.0f},        {"9..8", 9.0f},
        {"1e-400", 0.0f},   {"９.８", 0.0f},    {"0x9", 0.0f},     {"\t9.80\n", 9.8f}, {"9.91", 9.91f},
    };
    for (const auto& [text, value] : cases) {
        const std::optional<float> read = ReadTypedGravity(QString::fromUtf8(text));
        ASSERT_TRUE(read.has_value()) << text;
        // Exact float equality is the point: the text must be rounded to single precision the same
        // way the float literal is.
        EXPECT_EQ(*read, value) << text;
    }
    // Magnitudes beyond float's largest finite value (about 3.4e38) give no value at all rather
    // than an infinity; 1e39 is just past that limit.
    for (const char* text : {"1e39", "-1e39", "1e400", "99999999999999999999999999999999999999999"})
        EXPECT_FALSE(ReadTypedGravity(QString::fromLatin1(text)).has_value()) << text;
}

// One quorrin-gravityd on a temporary database for all the tests of a suite.
template <class Fixture> class WithGravityService : public Fixture {
protected:
    using Fixture::Fixture;
    // One service per suite. SetUpTestSuite runs before any fixture of the suite is built, so the
    // member initialisers below can already use service_->url().
    static void SetUpTestSuite() {
        service_ = new GravityServiceProcess;
        ASSERT_TRUE(service_->start()) << service_->failure().toStdString();
    }
    // stop() must report success. The pointer is reset after the delete so nothing keeps the freed
    // object.
    static void TearDownTestSuite() {
        EXPECT_TRUE(service_->stop());
        delete service_;
        service_ = nullptr;
    }

    // As a static inline member of a template, it exists once per instantiation, so
    // GravityPageTest and GravityPageSettingsTest each have their own service.
    static inline GravityServiceProcess* service_ = nullptr;
};

class GravityPageTest : public WithGravityService<StepsFixture> {
protected:
    // Members are built before the constructor body runs, so pageList_ already exists when the
    // page is given it, before any test opens the page.
    GravityPageTest() { wizard->page<GravityFactorPage>().useGravityList(pageList_); }
    // The body runs before the members are destroyed, so the wizard and its page are gone while
    // pageList_ and its transport still exist.
    ~GravityPageTest() override { wizard.reset(); } // the page lets go of the list before it goes

    GravityFactorPage& gravityPage() { return wizard->page<GravityFactorPage>(); }

    void toGravityPage() {
        // Picks the second calibration option; that choice leads from the method page to the
        // gravity page, and Choice 2 records it.
        toMethodPage();
        control<QRadioButton>("frmCalibrationOption", "Option2")->setChecked(true);
        click("frmCalibrationOption", "cmdNext");
        ASSERT_TRUE(isOpen(kPage));
        ASSERT_EQ(wizard->page<CalibrationOptionPage>().Choice, 2);
    }

    // The user picks an entry of a drop-down list.
    void choose(const char* list, const QString& text) {
        auto* combo = control<QComboBox>(kPage, list);
        const int row = combo->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        combo->setCurrentIndex(row);
        // setCurrentIndex alone does not send activated, which QComboBox only emits on user
        // action. The page reacts to activated, so the signal is emitted by hand with the same
        // row.
        emit combo->activated(row);
    }

    void typeIn(const QString& countryText, const QString& locationText, const QString& value) {
        // click() runs the same handlers as a user click, so the page enables the text boxes
        // before they are filled.
        control<QRadioButton>(kPage, "Option2")->click();
        control<QLineEdit>(kPage, "txtCountry")->setText(countryText);
        control<QLineEdit>(kPage, "txtLocation")->setText(locationText);
        control<QLineEdit>(kPage, "txtGravity")->setText(value);
    }

    // Compute with this latitude and height, answered with OK.
    void compute(const QString& latitude, const QString& height) {
        // The compute dialog is modal, so clicking cmdCompute does not return until the dialog
        // closes. The zero-delay timer therefore fires inside the dialog's own event loop. `ran`
        // proves it did so while the click was still running.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = page(kPage)->findChild<GravityComputeDialog*>();
            ASSERT_NE(dialog, nullptr);
            ran = true;
            dialog->txtLatitude->setText(latitude);
            dialog->txtHeight->setText(height);
            dialog->cmdOK->click();
            if (dialog->isVisible())
                dialog->reject(); // never leave the test waiting on the dialog
        });
        control<QPushButton>(kPage, "cmdCompute")->click();
        ASSERT_TRUE(ran);
    }

    // The list's item texts, in list order.
    QStringList items(const char* list) const {
        QStringList out;
        auto* combo = control<QComboBox>(kPage, list);
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // What the shared list holds, asked by a client of its own.
    float lookUp(const QString& location) { return checkList_.GetGravity(location); }
    QStringList locationsOf(const QString& countryName) {
        VectorSink sink;
        checkList_.PopulateCityList(sink, countryName);
        return sink.items;
    }

    // Exactly one message is allowed. On a mismatch, the last title is printed to show what
    // appeared instead.
    void expectOnlyMessage(const QString& title, const QString& text, MessageIcon icon) {
        ASSERT_EQ(dialogs.shown().size(), 1u)
            << (dialogs.shown().empty() ? std::string("no message") : dialogs.shown().back().title.toStdString());
        EXPECT_EQ(dialogs.shown()[0].title, title);
        EXPECT_EQ(dialogs.shown()[0].text, text);
        EXPECT_EQ(dialogs.shown()[0].icon, icon);
    }

    void expectDataAvailable() {
        expectOnlyMessage(
            QStringLiteral("Data Available"),
            QStringLiteral("We have available data for your location.\r\nIt is recommended you use this data."),
            MessageIcon::Information);
    }

    // The calibrate page's Next, to the success page; the gravity frames the scale got.
    QList<QByteArray> calibrate() {
        // The number of writes before the click is recorded, so only the frames sent by this
        // calibration are returned.
        const std::size_t before = link.writes().size();
        click("frmScaleData", "cmdNext");
        // Frames are collected only once the success page is open, so every command of the run has
        // been written.
        EXPECT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }));
        QList<QByteArray> frames;
        for (std::size_t i = before; i < link.writes().size(); ++i)
            frames << link.writes()[i].bytes;
        return frames;
    }

    // Members are initialised in declaration order: poster, then transports, then lists. Both
    // lists share one poster but report to different dialogs, so the page's checks and the test's
    // own lookups never mix messages.
    QtHttpPoster pagePoster_{clock, 20000};
    QueryTransport pageTransport_{pagePoster_, dialogs, kKey};
    GravityList pageList_{pageTransport_, dialogs, service_->url()};
    ScriptedDialogs checkDialogs_;
    QueryTransport checkTransport_{pagePoster_, checkDialogs_, kKey};
    GravityList checkList_{checkTransport_, checkDialogs_, service_->url()};
};

TEST_F(GravityPageTest, LoadShowsTheTextsAndFillsTheCountryList) {
    toGravityPage();
    Page* p = page(kPage);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Select A Gravity Zone"));
    const std::pair<const char*, const char*> labels[] = {
        {"lblStep", "Step 4 of 5:  Select your current geographical location"},
        {"lblSerial", "Orvane Scale's Serial Number:  12345678"},
        {"lblChoose", "Please choose:"},
        {"lblList", "Country:"},
        {"lblCity", "City/Location:"},
        {"lblCountry", "Country:"},
        {"lblLocation", "Location:"},
        {"lblValue", "Gravity Value:"},
        {"lblUnit", "m/s2"},
    };
    for (const auto& [name, text] : labels)
        EXPECT_EQ(labelText(kPage, name), QString::fromUtf8(text)) << name;
    const std::pair<const char*, const char*> buttons[] = {
        {"Option1", "Select your country and location. If not available, select the city or location closest to "
                    "yours."},
        {"Option2", "Input the gravity value of your country or location.  Please do this only if you are sure of "
                    "the value."},
        {"cmdBack", "&Back"},
        {"cmdNext", "&Next"},
        {"cmdHelp", "&Help"},
        {"cmdExit", "E&xit"},
    };
    for (const auto& [name, text] : buttons)
        EXPECT_EQ(control<QAbstractButton>(kPage, name)->text(), QString::fromUtf8(text)) << name;
    EXPECT_EQ(control<QLineEdit>(kPage, "txtGravity")->toolTip(),
              QStringLiteral("Enter your local gravity factor in m/s2."));

    // The keyboard order, from the first control round to the last.
    const char* expectedOrder[] = {"Option1",    "cboGCountryList", "cboGCityList", "Option2",
                                   "txtCountry", "txtLocation",     "txtGravity",   "cmdBack",
                                   "cmdNext",    "cmdHelp",         "cmdExit"};
    // Walks the focus chain from a widget to the next one a user can reach with Tab. Widgets
    // without Tab focus or without an object name, such as labels and inner parts of controls, are
    // skipped.
    auto nextTabStop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty());
        return w;
    };
    // Each named control must be followed directly by the next one in the array.
    for (std::size_t k = 1; k < std::size(expectedOrder); ++k)
        EXPECT_EQ(nextTabStop(control<QWidget>(kPage, expectedOrder[k - 1]))->objectName(),
                  QLatin1String(expectedOrder[k]));

    EXPECT_TRUE(control<QRadioButton>(kPage, "Option1")->isChecked());
    for (const char* name : {"cboGCountryList", "cboGCityList"})
        EXPECT_TRUE(control<QWidget>(kPage, name)->isEnabled()) << name;
    for (const char* name : {"txtCountry", "txtLocation", "txtGravity"})
        EXPECT_FALSE(control<QWidget>(kPage, name)->isEnabled()) << name;

    const QStringList countries = items("cboGCountryList");
    EXPECT_GE(countries.size(), 60);
    EXPECT_TRUE(countries.contains(QStringLiteral("Canada")));
    EXPECT_TRUE(countries.contains(QStringLiteral("Côte d'Ivoire")));
    // -1 means no current item, so no country's locations have been loaded yet.
    EXPECT_EQ(control<QComboBox>(kPage, "cboGCountryList")->currentIndex(), -1); // nothing chosen yet
    EXPECT_TRUE(items("cboGCityList").isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
    // Set at load: closing the page at this point asks before quitting.
    EXPECT_TRUE(gravityPage().AskExit);
}

TEST_F(GravityPageTest, ACountryFillsTheLocationsAndTheOptionsSwitchTheControls) {
    toGravityPage();
    choose("cboGCountryList", QStringLiteral("Switzerland"));
    EXPECT_EQ(gravityPage().country, QStringLiteral("Switzerland"));
    EXPECT_EQ(items("cboGCityList"), (QStringList{"Basel", "Bern", "Geneva", QStringLiteral("Zürich")}));
    EXPECT_EQ(control<QComboBox>(kPage, "cboGCityList")->currentIndex(), -1);
    // Choosing the same country again empties the location list before refilling it, so it still
    // holds four entries.
    choose("cboGCountryList", QStringLiteral("Switzerland")); // again: the list is refilled, not doubled
    EXPECT_EQ(items("cboGCityList").size(), 4);
    choose("cboGCityList", QStringLiteral("Bern"));

    // Switching to typed entry empties the location list and swaps which controls are enabled.
    control<QRadioButton>(kPage, "Option2")->click();
    EXPECT_TRUE(items("cboGCityList").isEmpty());
    for (const char* name : {"txtCountry", "txtLocation", "txtGravity"})
        EXPECT_TRUE(control<QWidget>(kPage, name)->isEnabled()) << name;
    for (const char* name : {"cboGCountryList", "cboGCityList"})
        EXPECT_FALSE(control<QWidget>(kPage, name)->isEnabled()) << name;
    control<QLineEdit>(kPage, "txtCountry")->setText(QStringLiteral("Utopia"));

    // Going back to the list road does not refill the locations. The country combo keeps its text,
    // and the typed country is kept but disabled.
    control<QRadioButton>(kPage, "Option1")->click();
    EXPECT_TRUE(items("cboGCityList").isEmpty());
    EXPECT_EQ(control<QComboBox>(kPage, "cboGCountryList")->currentText(), QStringLiteral("Switzerland"));
    EXPECT_EQ(control<QLineEdit>(kPage, "txtCountry")->text(), QStringLiteral("Utopia"));
    EXPECT_FALSE(control<QWidget>(kPage, "txtCountry")->isEnabled());
    EXPECT_TRUE(control<QWidget>(kPage, "cboGCityList")->isEnabled());

    // The location list is empty again: a country must be chosen before a location can be.
    click(kPage, "cmdNext");
    expectOnlyMessage(QStringLiteral("No Location Selected"), QStringLiteral("Please select your location."),
                      MessageIcon::Warning);
    EXPECT_TRUE(isOpen(kPage));
    EXPECT_NE(gravityPage().cursor().shape(), Qt::WaitCursor); // the normal pointer
    EXPECT_EQ(gravityPage().gravity, 0.0f);
    EXPECT_FALSE(gravityPage().AskExit);
    closeBox(kPage); // a Next that stopped leaves AskExit clear: the window closes without asking
    EXPECT_EQ(quitAsked, 0);
    EXPECT_FALSE(isOpen(kPage));
}

TEST_F(GravityPageTest, ListRoadLooksTheValueUpAndCalibratesWithIt) {
    toGravityPage();
    // The expected value comes from the service through the test's own client, so the test does
    // not depend on the database contents.
    const float ottawa = lookUp(QStringLiteral("Ottawa"));
    ASSERT_TRUE(rules::GravityInRange(ottawa)) << ottawa;
    choose("cboGCountryList", QStringLiteral("Canada"));
    choose("cboGCityList", QStringLiteral("Ottawa"));
    click(kPage, "cmdNext");
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(isOpen("frmScaleData"));
    EXPECT_FALSE(isOpen(kPage));
    EXPECT_EQ(quitAsked, 0);
    EXPECT_EQ(gravityPage().gravity, ottawa);
    EXPECT_EQ(gravityPage().country, QStringLiteral("Canada"));
    EXPECT_EQ(gravityPage().location, QStringLiteral("Ottawa"));
    EXPECT_EQ(labelText("frmScaleData", "lblSN2"), QStringLiteral("Orvane Scale's Serial Number:  12345678"));
    EXPECT_EQ(labelText("frmScaleData", "lblValues"),
              QStringLiteral("You have chosen gravity factor adjustment for remote calibration.\r\n\r\n"
                             "Location & Country:  Ottawa, Canada\r\n"
                             "Please make sure that these values are correct.\r\n\r\n"
                             "Click Next to proceed with remote calibration or Back to change the above value."));

    const QList<QByteArray> frames = calibrate();
    ASSERT_EQ(frames.size(), 1); // one accepted command, no status poll
    const auto expected = scale::BuildFrame(scale::GravityBlock(ottawa));
    // BuildFrame gives an 8-byte frame. Comparing all eight bytes pins the whole command, not just
    // its value.
    EXPECT_EQ(frames[0], QByteArray(reinterpret_cast<const char*>(expected.data()), 8));
    // The first two bytes are also checked as literals, so a change inside BuildFrame itself would
    // be caught here too.
    EXPECT_EQ(frames[0].left(2), Frame({0x69, 0x02}));
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Successful Calibration"));
    // The run as the journal has it: the value the scale got, picked from the list at Ottawa, Canada.
    ASSERT_TRUE(wizard->lastRun());
    const journal::JournalRun& run = wizard->lastRun()->run;
    EXPECT_EQ(run.method, QStringLiteral("gravity"));
    // The journal keeps the value the scale received: the gravity converted to scale units and
    // divided by 10000. A typed 9.81 is recorded as 9.81, as the Lugano test shows.
    EXPECT_EQ(run.gravity, scale::GravityToUnits(ottawa) / 10000.0);
    EXPECT_EQ(run.place, journal::place::kList);
    EXPECT_EQ(run.country, QStringLiteral("Canada"));
    EXPECT_EQ(run.location, QStringLiteral("Ottawa"));
}

TEST_F(GravityPageTest, TypedValuesAreRangeCheckedInSinglePrecisionAndANewPlaceIsAdded) {
    struct Case {
        const char* typed;
        float accepted; // 0: refused
    };
    // 9.7 and 9.91 are the inclusive bounds; 9.69 and 9.92 lie just outside them. "9,78" reads as
    // 9 and "" as 0, both out of range. "1e39" gives no value. Blanks and a trailing unit are
    // accepted.
    const Case cases[] = {{"9.7", 9.7f}, {"9.91", 9.91f}, {"9.69", 0}, {"9.92", 0}, {"9.8 m/s2", 9.8f},
                          {"abc", 0},    {"9,78", 0},     {"", 0},     {"1e39", 0}, {" 9.81 ", 9.81f}};
    toGravityPage();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(isOpen(kPage));
        dialogs.clear();
        // Each case gets a new place, so an insert from an earlier case cannot turn a later one
        // into a known place.
        const QString place = QStringLiteral("Typed Place %1").arg(++n);
        // The location is padded with blanks to show it is trimmed before use and before storing.
        typeIn(QStringLiteral("Utopia"), QStringLiteral("  %1 ").arg(place), QString::fromUtf8(c.typed));
        click(kPage, "cmdNext");
        if (c.accepted == 0) {
            expectOnlyMessage(QStringLiteral("Invalid Gravity Value"),
                              QStringLiteral("Gravity values range only from 9.7000 to 9.9100. Please input again."),
                              MessageIcon::Information);
            EXPECT_TRUE(isOpen(kPage));
            // A refusal clears the gravity box and moves focus to it. The country text is kept.
            EXPECT_TRUE(control<QLineEdit>(kPage, "txtGravity")->text().isEmpty());
            EXPECT_EQ(page(kPage)->focusWidget(), control<QWidget>(kPage, "txtGravity"));
            EXPECT_EQ(control<QLineEdit>(kPage, "txtCountry")->text(), QStringLiteral("Utopia"));
            EXPECT_EQ(lookUp(place), 0.0f); // nothing added
            continue;
        }
        EXPECT_TRUE(dialogs.shown().empty());
        ASSERT_TRUE(isOpen("frmScaleData"));
        EXPECT_EQ(gravityPage().gravity, c.accepted);
        EXPECT_EQ(gravityPage().location, place); // trimmed
        EXPECT_EQ(lookUp(place), c.accepted);     // stored, and found by the next user
        EXPECT_TRUE(labelText("frmScaleData", "lblValues")
                        .contains(QStringLiteral("Location & Country:  %1, Utopia").arg(place)));
        click("frmScaleData", "cmdBack"); // Back from step 5 reloads this page
        ASSERT_TRUE(isOpen(kPage));
        EXPECT_TRUE(control<QLineEdit>(kPage, "txtGravity")->text().isEmpty());
    }
    // The test's own client never showed a message, so every lookUp reached the service.
    EXPECT_TRUE(checkDialogs_.shown().empty());
    EXPECT_EQ(quitAsked, 0);
    // The new country is in the list for the next user.
    EXPECT_TRUE(items("cboGCountryList").contains(QStringLiteral("Utopia")));
}

TEST_F(GravityPageTest, TypedRoadAsksForCountryThenLocation) {
    toGravityPage();
    struct Case {
        const char* country;
        const char* location;
        const char* title;
        const char* text;
        const char* focus;
    };
    // A country of blanks counts as empty. The country is checked before the location, and each
    // refusal focuses the box at fault.
    const Case cases[] = {
        {"", "", "No Country", "Please enter a country.", "txtCountry"},
        {"   ", "Somewhere", "No Country", "Please enter a country.", "txtCountry"},
        {"Utopia", " ", "No Location", "Please enter a location.", "txtLocation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        dialogs.clear();
        typeIn(QLatin1String(c.country), QLatin1String(c.location), QStringLiteral("9.8"));
        click(kPage, "cmdNext");
        expectOnlyMessage(QLatin1String(c.title), QLatin1String(c.text), MessageIcon::Warning);
        EXPECT_TRUE(isOpen(kPage));
        EXPECT_EQ(page(kPage)->focusWidget(), control<QWidget>(kPage, c.focus));
        EXPECT_EQ(control<QLineEdit>(kPage, "txtGravity")->text(), QStringLiteral("9.8"));
        EXPECT_EQ(gravityPage().gravity, 9.8f); // as far as the Next got
        EXPECT_NE(gravityPage().cursor().shape(), Qt::WaitCursor);
    }
    // None of the refused cases stored anything.
    EXPECT_EQ(lookUp(QStringLiteral("Somewhere")), 0.0f);
}

TEST_F(GravityPageTest, AKnownPlaceInAnotherCaseTakesTheListValueAndAddsNothing) {
    toGravityPage();
    const float ottawa = lookUp(QStringLiteral("Ottawa"));
    // Exactly one Ottawa exists before the Next, so the same count afterwards shows no duplicate
    // was added.
    ASSERT_EQ(locationsOf(QStringLiteral("Canada")).count(QStringLiteral("Ottawa")), 1);
    // Out of range, but the list knows the place: its value replaces the typed one, with the message.
    typeIn(QStringLiteral(" CANADA "), QStringLiteral("ottawa"), QStringLiteral("12.5"));
    click(kPage, "cmdNext");
    expectDataAvailable();
    ASSERT_TRUE(isOpen("frmScaleData"));
    EXPECT_EQ(gravityPage().gravity, ottawa);
    EXPECT_EQ(gravityPage().location, QStringLiteral("ottawa"));
    EXPECT_TRUE(labelText("frmScaleData", "lblValues").contains(QStringLiteral("Location & Country:  ottawa, CANADA")));
    EXPECT_EQ(locationsOf(QStringLiteral("Canada")).count(QStringLiteral("Ottawa")), 1);
    EXPECT_EQ(lookUp(QStringLiteral("Ottawa")), ottawa);

    // The same value typed: no message, and still nothing added.
    click("frmScaleData", "cmdBack");
    dialogs.clear();
    // Nine significant digits print a float so it reads back exactly. The typed value then equals
    // the list's value, and no message is shown.
    typeIn(QStringLiteral("Canada"), QStringLiteral("OTTAWA"), QString::number(static_cast<double>(ottawa), 'g', 9));
    click(kPage, "cmdNext");
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(isOpen("frmScaleData"));
    EXPECT_EQ(gravityPage().gravity, ottawa);
    // Canada still has its eight locations: neither Next added one.
    EXPECT_EQ(locationsOf(QStringLiteral("Canada")).size(), 8);

    const QList<QByteArray> frames = calibrate();
    ASSERT_EQ(frames.size(), 1);
    const auto expected = scale::BuildFrame(scale::GravityBlock(ottawa));
    EXPECT_EQ(frames[0], QByteArray(reinterpret_cast<const char*>(expected.data()), 8));
    // Typed, but the list's value went to the scale: recorded as from the list.
    ASSERT_TRUE(wizard->lastRun());
    EXPECT_EQ(wizard->lastRun()->run.place, journal::place::kList);
}

// Someone adds Perth, United Kingdom after Perth, Australia: the location alone now answers with it.
// Gives the Australian value.
float AddScottishPerth(GravityList& list) {
    // Location-only lookups answer with the most recently stored Perth, so after the insert they
    // give 9.816. Both values are checked with EXPECT, so failures are reported in the calling
    // test.
    const float australian = list.GetGravity(QStringLiteral("Perth"), QStringLiteral("Australia"));
    EXPECT_TRUE(rules::GravityInRange(australian)) << australian;
    list.InsertToDatabase(QStringLiteral("Perth"), 9.816f, QStringLiteral("United Kingdom")); // or there already
    EXPECT_EQ(list.GetGravity(QStringLiteral("Perth")), 9.816f);
    return australian;
}

TEST_F(GravityPageTest, ANamesakeInAnotherCountryNeverReachesTheScaleOnTheListRoad) {
    toGravityPage();
    // The list road looks up by country and location. The Australian value is used even though the
    // location alone now answers 9.816.
    const float australian = AddScottishPerth(checkList_);
    choose("cboGCountryList", QStringLiteral("Australia"));
    choose("cboGCityList", QStringLiteral("Perth"));
    click(kPage, "cmdNext");
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(isOpen("frmScaleData"));
    EXPECT_EQ(gravityPage().gravity, australian);
    EXPECT_TRUE(
        labelText("frmScaleData", "lblValues").contains(QStringLiteral("Location & Country:  Perth, Australia")));
    const auto expected = scale::BuildFrame(scale::GravityBlock(australian));
    const QByteArray frame(reinterpret_cast<const char*>(expected.data()), 8);
    const QList<QByteArray> frames = calibrate();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], frame);
}

TEST_F(GravityPageTest, ANamesakeInAnotherCountryNeverReachesTheScaleOnTheTypedRoad) {
    toGravityPage();
    const float australian = AddScottishPerth(checkList_);
    // The known place in another case: the list's value for the typed country replaces the typed one.
    typeIn(QStringLiteral("australia"), QStringLiteral("PERTH"), QStringLiteral("9.816"));
    click(kPage, "cmdNext");
    expectDataAvailable();
    ASSERT_TRUE(isOpen("frmScaleData"));
    EXPECT_EQ(gravityPage().gravity, australian);
    const auto expected = scale::BuildFrame(scale::GravityBlock(australian));
    const QList<QByteArray> frames = calibrate();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], QByteArray(reinterpret_cast<const char*>(expected.data()), 8));
}

TEST_F(GravityPageTest, ComputeIsOneMoreControlOnTheTypedRoadAndMovesNothing) {
    toGravityPage();
    // The button starts disabled on the list road and is enabled only while typed entry is chosen.
    auto* compute = control<QPushButton>(kPage, "cmdCompute");
    EXPECT_EQ(compute->text(), QStringLiteral("C&ompute..."));
    EXPECT_FALSE(compute->isEnabled());
    control<QRadioButton>(kPage, "Option2")->click();
    EXPECT_TRUE(compute->isEnabled());
    // Last in the keyboard order: after Exit, and from it back round to the first control.
    QWidget* next = control<QWidget>(kPage, "cmdExit");
    // The same Tab-order walk as in the load test: cmdCompute must follow cmdExit.
    do
        next = next->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus) || next->objectName().isEmpty());
    EXPECT_EQ(next, compute);

    // Without the button every other control keeps its place and size.
    QHash<QString, QRect> with;
    // The pattern ".+" keeps only widgets with a non-empty object name.
    const QList<QWidget*> named = page(kPage)->findChildren<QWidget*>(QRegularExpression(QStringLiteral(".+")));
    for (QWidget* w : named)
        with[w->objectName()] = w->geometry();
    compute->hide();
    // activate() redoes the layout at once, so the geometry reflects the hidden button before it
    // is compared.
    page(kPage)->layout()->activate();
    for (QWidget* w : named)
        if (w != compute && w->parentWidget() != compute) {
            EXPECT_EQ(w->geometry(), with[w->objectName()]) << w->objectName().toStdString();
        }
    compute->show();
    control<QRadioButton>(kPage, "Option1")->click();
    EXPECT_FALSE(compute->isEnabled());
}

TEST_F(GravityPageTest, ComputeFillsTheGravityBoxAndRefusesWhatIsOutOfRange) {
    toGravityPage();
    typeIn(QStringLiteral("Utopia"), QStringLiteral("Computed Place"), QStringLiteral("9.8"));
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = page(kPage)->findChild<GravityComputeDialog*>();
        ASSERT_NE(dialog, nullptr);
        ran = true;
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->lblLatitude->text(), QStringLiteral("&Latitude in degrees, north positive:"));
        EXPECT_EQ(dialog->lblHeight->text(), QStringLiteral("&Height above sea level in metres:"));
        // Latitude must lie within -90 to 90 and height within -500 to 9000. Text after the
        // number, as in "45 m", is refused here, unlike the gravity box.
        const struct {
            const char* latitude;
            const char* height;
            const char* title;
            QLineEdit* box;
        } refused[] = {
            {"", "45", "Invalid Latitude", dialog->txtLatitude},
            {"north", "45", "Invalid Latitude", dialog->txtLatitude},
            {"90.01", "45", "Invalid Latitude", dialog->txtLatitude},
            {"-91", "45", "Invalid Latitude", dialog->txtLatitude},
            {"51.48", "9000.5", "Invalid Height", dialog->txtHeight},
            {"51.48", "-501", "Invalid Height", dialog->txtHeight},
            {"51.48", "45 m", "Invalid Height", dialog->txtHeight},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(std::string(c.latitude) + " / " + c.height);
            dialogs.clear();
            dialog->txtLatitude->setText(QString::fromUtf8(c.latitude));
            dialog->txtHeight->setText(QString::fromUtf8(c.height));
            dialog->cmdOK->click();
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].title, QString::fromUtf8(c.title));
            EXPECT_EQ(dialogs.shown()[0].text,
                      c.box == dialog->txtLatitude
                          ? QStringLiteral("The latitude must lie from -90 to 90 degrees (north positive, south "
                                           "negative).")
                          : QStringLiteral("The height must lie from -500 to 9000 metres above sea level."));
            EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::Warning);
            EXPECT_TRUE(dialog->isVisible());
            // Each refusal keeps the dialog open and moves focus to the box at fault.
            EXPECT_EQ(dialog->focusWidget(), c.box);
        }
        dialogs.clear();
        // Blanks around the latitude are accepted.
        dialog->txtLatitude->setText(QStringLiteral(" 51.48 "));
        dialog->txtHeight->setText(QStringLiteral("45"));
        dialog->cmdOK->click();
        if (dialog->isVisible())
            dialog->reject(); // never leave the test waiting on the dialog
    });
    dialogs.clear();
    control<QPushButton>(kPage, "cmdCompute")->click();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(dialogs.shown().empty());
    // Latitude 51.48 and height 45 m give 9.8119, written with four decimals. Focus returns to the
    // gravity box.
    EXPECT_EQ(control<QLineEdit>(kPage, "txtGravity")->text(), QStringLiteral("9.8119"));
    EXPECT_EQ(page(kPage)->focusWidget(), control<QWidget>(kPage, "txtGravity"));

    // Cancel leaves the box as it was.
    QTimer::singleShot(0, [&] {
        auto* dialog = page(kPage)->findChild<GravityComputeDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->txtLatitude->setText(QStringLiteral("0"));
        dialog->txtHeight->setText(QStringLiteral("0"));
        dialog->cmdCancel->click();
    });
    control<QPushButton>(kPage, "cmdCompute")->click();
    // Cancel leaves the previous 9.8119 in place, even though the dialog held other inputs.
    EXPECT_EQ(control<QLineEdit>(kPage, "txtGravity")->text(), QStringLiteral("9.8119"));

    // Next goes on with the filled value as with a typed one: range check, insert, summary.
    click(kPage, "cmdNext");
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(isOpen("frmScaleData"));
    // The computed value goes through the same Next as a typed one: it is range-checked, stored
    // for the place, and shown in the summary.
    EXPECT_EQ(gravityPage().gravity, 9.8119f);
    EXPECT_EQ(lookUp(QStringLiteral("Computed Place")), 9.8119f);
    EXPECT_TRUE(labelText("frmScaleData", "lblValues").contains(QStringLiteral("Computed Place, Utopia")));

    // The scale gets it, and the journal says where it came from.
    const QList<QByteArray> frames = calibrate();
    ASSERT_EQ(frames.size(), 1);
    const auto expected = scale::BuildFrame(scale::GravityBlock(9.8119f));
    EXPECT_EQ(frames[0], QByteArray(reinterpret_cast<const char*>(expected.data()), 8));
    ASSERT_TRUE(wizard->lastRun());
    const journal::JournalRun& run = wizard->lastRun()->run;
    // The journal marks the value as computed, and PlaceText adds that to the place.
    EXPECT_EQ(run.place, journal::place::kComputed);
    EXPECT_EQ(run.country, QStringLiteral("Utopia"));
    EXPECT_EQ(run.location, QStringLiteral("Computed Place"));
    EXPECT_EQ(journal::PlaceText(run), QStringLiteral("Computed Place, Utopia (computed from latitude and height)"));
}

TEST_F(GravityPageTest, TheRunHandedOverSaysWhetherTheValueWasComputedTypedOrFromTheList) {
    toGravityPage();
    struct Case {
        const char* name;
        const char* country;
        const char* location;
        bool compute;           // Compute at 51.48 degrees, 45 m (9.8119) before Next
        const char* afterwards; // then this text in the gravity box (nullptr: left as Compute filled it)
        // Refers to the journal's place constants, so it is compared with those exact strings.
        const QString& place;
    };
    // In this order: each Back reloads the page, so the case after a Compute starts from a page without one.
    const Case cases[] = {
        {"computed", "Computania", "Computed A", true, nullptr, journal::place::kComputed},
        {"computed, blanks added", "Computania", "Computed B", true, "  9.8119 ", journal::place::kComputed},
        {"computed, then changed", "Computania", "Computed C", true, "9.8120", journal::place::kTyped},
        {"typed as Compute would, after a reload", "Computania", "Computed D", false, "9.8119",
         journal::place::kTyped},
        {"computed, but the list knows the place", "Canada", "Ottawa", true, nullptr, journal::place::kList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(isOpen(kPage));
        dialogs.clear();
        // The gravity box starts empty; when a case runs Compute, it fills the box.
        typeIn(QString::fromUtf8(c.country), QString::fromUtf8(c.location), QString());
        if (c.compute)
            compute(QStringLiteral("51.48"), QStringLiteral("45"));
        if (c.afterwards)
            control<QLineEdit>(kPage, "txtGravity")->setText(QString::fromUtf8(c.afterwards));
        click(kPage, "cmdNext");
        ASSERT_TRUE(isOpen("frmScaleData"));
        // The run the data page will hand on for calibration. Its place field says where the value
        // came from.
        const session::RunRequest* run = wizard->page<ScaleDataPage>().preparedRun();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->input.Choice, 2);
        EXPECT_EQ(run->input.gravity, gravityPage().gravity);
        EXPECT_EQ(run->place, c.place);
        EXPECT_EQ(run->country, QString::fromUtf8(c.country));
        EXPECT_EQ(run->location, QString::fromUtf8(c.location));
        // Back reloads the gravity page, which drops any earlier Compute, so each case starts
        // fresh.
        click("frmScaleData", "cmdBack");
    }
}

TEST_F(GravityPageTest, AKnownCountryWithANewPlaceIsCheckedAndAdded) {
    toGravityPage();
    typeIn(QStringLiteral("switzerland"), QStringLiteral("Lugano"), QStringLiteral("9.69"));
    click(kPage, "cmdNext");
    // 9.69 is refused, but the known country (matched ignoring case) has already filled the
    // location list, and Lugano is not stored.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Invalid Gravity Value"));
    // The location list now holds the country's locations.
    EXPECT_EQ(items("cboGCityList"), (QStringList{"Basel", "Bern", "Geneva", QStringLiteral("Zürich")}));
    EXPECT_EQ(lookUp(QStringLiteral("Lugano")), 0.0f);

    dialogs.clear();
    control<QLineEdit>(kPage, "txtGravity")->setText(QStringLiteral("9.81"));
    click(kPage, "cmdNext");
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(isOpen("frmScaleData"));
    EXPECT_EQ(lookUp(QStringLiteral("Lugano")), 9.81f);
    EXPECT_TRUE(locationsOf(QStringLiteral("Switzerland")).contains(QStringLiteral("Lugano")));

    const QList<QByteArray> frames = calibrate();
    ASSERT_EQ(frames.size(), 1);
    // Checked against literal bytes rather than BuildFrame, so the frame for 9.81 is pinned
    // independently.
    EXPECT_EQ(frames[0], Frame({0x69, 0x02, 0x00, 0x01, 0x7F, 0x34, 0x0A, 0xF9}));
    ASSERT_TRUE(wizard->lastRun());
    const journal::JournalRun& run = wizard->lastRun()->run;
    EXPECT_EQ(run.place, journal::place::kTyped);
    EXPECT_EQ(run.gravity, 9.81);
    // The country is recorded exactly as typed, in lower case.
    EXPECT_EQ(run.country, QStringLiteral("switzerland"));
    EXPECT_EQ(run.location, QStringLiteral("Lugano"));
}

TEST_F(GravityPageTest, QuotesReachTheListAsTextAndForeignLettersAreRefused) {
    toGravityPage();
    typeIn(QStringLiteral("Côte d'Ivoire"), QStringLiteral("Grand-Bassam's Beach"), QStringLiteral("9.78"));
    click(kPage, "cmdNext");
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(isOpen("frmScaleData"));
    // The apostrophes reach the service intact and come back in lookups and location lists.
    EXPECT_EQ(lookUp(QStringLiteral("Grand-Bassam's Beach")), 9.78f);
    EXPECT_TRUE(locationsOf(QStringLiteral("Côte d'Ivoire")).contains(QStringLiteral("Grand-Bassam's Beach")));
    EXPECT_EQ(locationsOf(QStringLiteral("Côte d'Ivoire")).size(), 3); // the table is otherwise untouched

    click("frmScaleData", "cmdBack");
    // The service's log is saved so the test can later prove the refused entries sent nothing.
    const QByteArray logBefore = service_->log();
    for (const auto& [countryText, locationText, box] :
         {std::tuple{"Poland", "Łódź", "txtLocation"}, std::tuple{"Ελλάδα", "Athens", "txtCountry"}}) {
        dialogs.clear();
        typeIn(QString::fromUtf8(countryText), QString::fromUtf8(locationText), QStringLiteral("9.81"));
        click(kPage, "cmdNext");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Invalid Character"));
        EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Windows-1252")));
        EXPECT_TRUE(isOpen(kPage));
        EXPECT_EQ(page(kPage)->focusWidget(), control<QWidget>(kPage, box));
    }
    EXPECT_EQ(service_->log(), logBefore); // refused before anything was sent
}

TEST_F(GravityPageTest, ALookupWithoutAUsableValueNeverReachesTheScale) {
    toGravityPage();
    choose("cboGCountryList", QStringLiteral("Canada"));
    choose("cboGCityList", QStringLiteral("Toronto"));

    struct Case {
        const char* name;
        std::string answer;       // the sealed answer of the lookup
        const char* firstMessage; // before the page's own, or nullptr
    };
    // No row, an out-of-range value and zero all stop with the page's own message alone. A value
    // that is not a number first shows a type error, then the page's message.
    const Case cases[] = {
        {"no row", FormatRows({}, 1), nullptr},
        {"out of range", FormatRows({{"12.5"}}, 1), nullptr},
        {"zero", FormatRows({{"0"}}, 1), nullptr},
        {"not a number", FormatRows({{"heavy"}}, 1), "Error: Type mismatch"},
    };
    std::vector<Qt::CursorShape> pointers; // over the page while each message is open
    // Records the pointer shape over the page while each message is open.
    dialogs.setWhileOpen([&](const Message&) { pointers.push_back(gravityPage().cursor().shape()); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        pointers.clear();
        // The canned server returns the same sealed answer to every request. Sealing it with kKey
        // lets the page's transport open it.
        CannedHttpServer server(QByteArray::fromStdString(SealMessage(c.answer, kKey.toStdString())));
        GravityList canned(pageTransport_, dialogs, server.url());
        // The list is swapped in only for this click and restored at once, so the page never keeps
        // a list that goes out of scope at the end of the loop body.
        gravityPage().useGravityList(canned);
        click(kPage, "cmdNext");
        gravityPage().useGravityList(pageList_);
        ASSERT_EQ(dialogs.shown().size(), c.firstMessage ? 2u : 1u);
        if (c.firstMessage) {
            EXPECT_EQ(dialogs.shown()[0].text, QLatin1String(c.firstMessage));
            EXPECT_EQ(pointers.front(), Qt::WaitCursor); // the list road is busy until it stops or moves on
        }
        // The page's own message appears only after the busy pointer has been restored.
        EXPECT_NE(pointers.back(), Qt::WaitCursor);
        const Message& m = dialogs.shown().back();
        EXPECT_EQ(m.title, QStringLiteral("No Gravity Value"));
        EXPECT_TRUE(m.text.contains(QStringLiteral("Toronto"))) << m.text.toStdString();
        EXPECT_EQ(m.icon, MessageIcon::Warning);
        EXPECT_TRUE(isOpen(kPage));
        EXPECT_FALSE(isOpen("frmScaleData"));
        EXPECT_NE(gravityPage().cursor().shape(), Qt::WaitCursor);
        // The gravity stays 0, so nothing could reach the scale.
        EXPECT_EQ(gravityPage().gravity, 0.0f);
    }

    // On the typed road a known place whose lookup fails stops too, without "Data Available": the location
    // list comes from the service, then the server goes away before the lookup.
    dialogs.clear();
    typeIn(QStringLiteral("Canada"), QStringLiteral("Toronto"), QStringLiteral("9.8"));
    // One pass allowed: the location list for Canada comes from the service, and the lookup that
    // follows goes to the unused port.
    FailingAfter poster(pagePoster_, 1);
    QueryTransport transport(poster, dialogs, kKey);
    GravityList failing(transport, dialogs, service_->url());
    gravityPage().useGravityList(failing);
    click(kPage, "cmdNext");
    // Restored before the failing list, transport and poster are destroyed, which happens at the
    // end of the test and before the fixture's destructor.
    gravityPage().useGravityList(pageList_);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("No Gravity Value"));
    // Toronto in the location list shows the first exchange did pass.
    EXPECT_TRUE(items("cboGCityList").contains(QStringLiteral("Toronto")));
    EXPECT_TRUE(isOpen(kPage));
    EXPECT_FALSE(isOpen("frmScaleData"));
    // The failed lookup added no second Toronto.
    EXPECT_EQ(locationsOf(QStringLiteral("Canada")).count(QStringLiteral("Toronto")), 1);
}

TEST_F(GravityPageTest, WithTheServerGoneTheTypedRoadStillChecksTheRange) {
    toGravityPage();
    const QString down = UnusedPortUrl();
    GravityList gone(pageTransport_, dialogs, down);
    gravityPage().useGravityList(gone);
    // The page loads its countries only when entered, so leaving and re-entering makes it load
    // through the list with no server behind it.
    click(kPage, "cmdBack");
    control<QRadioButton>("frmCalibrationOption", "Option2")->setChecked(true);
    click("frmCalibrationOption", "cmdNext"); // the page loads again, now without a server
    ASSERT_TRUE(isOpen(kPage));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Error: "))) << dialogs.shown()[0].text.toStdString();
    // The load failure is shown without an icon, and the country list stays empty.
    EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::None);
    EXPECT_TRUE(items("cboGCountryList").isEmpty());

    dialogs.clear();
    // With nothing to choose on the list road, Next refuses just as it does with no location
    // chosen.
    click(kPage, "cmdNext");
    expectOnlyMessage(QStringLiteral("No Location Selected"), QStringLiteral("Please select your location."),
                      MessageIcon::Warning);

    dialogs.clear();
    // The range check does not depend on the service: 9.92 is refused before anything is sent.
    typeIn(QStringLiteral("Canada"), QStringLiteral("Ottawa"), QStringLiteral("9.92"));
    click(kPage, "cmdNext");
    expectOnlyMessage(QStringLiteral("Invalid Gravity Value"),
                      QStringLiteral("Gravity values range only from 9.7000 to 9.9100. Please input again."),
                      MessageIcon::Information);
    EXPECT_FALSE(isOpen("frmScaleData"));

    dialogs.clear();
    control<QLineEdit>(kPage, "txtGravity")->setText(QStringLiteral("9.81"));
    Qt::CursorShape pointer = Qt::WaitCursor;
    dialogs.setWhileOpen([&](const Message&) { pointer = gravityPage().cursor().shape(); });
    click(kPage, "cmdNext");
    EXPECT_NE(pointer, Qt::WaitCursor);    // the typed road waits for the server with the normal pointer
    ASSERT_EQ(dialogs.shown().size(), 1u); // the insert's failure
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Error: ")));
    // The failed insert does not stop the step: the value still goes to the scale.
    ASSERT_TRUE(isOpen("frmScaleData"));
    EXPECT_EQ(gravityPage().gravity, 9.81f);
    const QList<QByteArray> frames = calibrate();
    ASSERT_EQ(frames.size(), 1);
    // The same literal bytes as in the Lugano test, since both send 9.81.
    EXPECT_EQ(frames[0], Frame({0x69, 0x02, 0x00, 0x01, 0x7F, 0x34, 0x0A, 0xF9}));
}

TEST_F(GravityPageTest, BackAndExitFollowTheShellRules) {
    toGravityPage();
    // Exit asks the quit handler once but leaves the page open with AskExit still set. Back then
    // closes the page without asking and clears AskExit.
    click(kPage, "cmdExit");
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(isOpen(kPage));
    EXPECT_TRUE(gravityPage().AskExit);
    click(kPage, "cmdBack");
    EXPECT_EQ(quitAsked, 1);
    EXPECT_FALSE(isOpen(kPage));
    EXPECT_TRUE(isOpen("frmCalibrationOption"));
    EXPECT_FALSE(gravityPage().AskExit);
}

// The page's own client: the server named in the settings, under the settings' key.
class GravityPageSettingsTest : public WithGravityService<WizardFixture> {
protected:
    static Settings withServer(const QString& url) {
        Settings s;
        s.serverUrl = url;
        return s;
    }
    // The service was started in SetUpTestSuite before this fixture is built, so its URL can be
    // put into the settings the wizard starts with.
    GravityPageSettingsTest() : WithGravityService(withServer(service_->url())) {}
};

TEST_F(GravityPageSettingsTest, TheCountryListComesFromTheConfiguredServer) {
    // Opened directly, without the earlier steps. The page uses its own list client, built from
    // the settings' server and key.
    wizard->page<GravityFactorPage>().open();
    auto* countries = control<QComboBox>(kPage, "cboGCountryList");
    EXPECT_GE(countries->count(), 60);
    // No message means the exchange with the configured server worked, under the key the settings
    // hold.
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
} // namespace quorrin::test
