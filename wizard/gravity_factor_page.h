#pragma once
// frmGravityFactor, step 4 with the gravity factor: a country and location picked from the shared gravity
// list, or country, location and value typed in (a new location in range is added to the list). Next
// settles `gravity`, writes the calibrate page's summary (FillLabel), hands it the gravity run with the value,
// its place and where the value came from, and opens it.
//
// The list exchanges go to Settings::serverUrl with Settings::queryKey through a QtHttpPoster on the
// wizard's clock, made on first use; useGravityList() runs the page on another list (tests).

#include "wizard/step_page.h"

#include <QStringView>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorrin {

class GravityList;
class HttpPoster;
class QueryTransport;

// The gravity box read as a number by ReadLeadingNumber (blanks skipped, the leading number only, 0 when
// there is none), in single precision; nullopt when it does not fit one.
std::optional<float> ReadTypedGravity(QStringView text);

class GravityFactorPage : public StepPage {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmGravityFactor";
    explicit GravityFactorPage(Wizard& wizard);
    ~GravityFactorPage() override;

    // m/s2; 0 at the start of every Next, then as far as that Next got.
    float gravity = 0;
    QString country;
    QString location;

    QLabel* lblStep;
    QLabel* lblSerial;
    QLabel* lblChoose;
    QRadioButton* Option1;
    QLabel* lblList;
    QComboBox* cboGCountryList;
    QLabel* lblCity;
    QComboBox* cboGCityList;
    QRadioButton* Option2;
    QLabel* lblCountry;
    QLineEdit* txtCountry;
    QLabel* lblLocation;
    QLineEdit* txtLocation;
    QLabel* lblValue;
    QLineEdit* txtGravity;
    QLabel* lblUnit;
    // "C&ompute...": normal gravity from latitude and height into txtGravity (the typed road only).
    QPushButton* cmdCompute;

    // The gravity list the page uses from now on instead of its own; it must outlive the page's use of it.
    void useGravityList(GravityList& list);

    // Writes lblSN2 and lblValues of the calibrate page (loading it, hidden, if it is closed).
    void FillLabel();
    // The summary lines for a location and country.
    static QString Summary(const QString& location, const QString& country);

protected:
    void Form_Load() override;

private:
    GravityList& list();
    void cboGCountryList_Click(int index);
    void Option1_Click();
    void Option2_Click();
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdCompute_Click();
    // Next's list road and typed road; true when the page may move on.
    bool ListRoad();
    bool TypedRoad();
    // A looked-up value the scale may be given; otherwise tells the user and gives false.
    bool UsableLookup(float value);
    // Refuses (with a message, focus on the box) a typed text the gravity list cannot hold.
    bool Sendable(const QString& text, QLineEdit* box);
    // The way on: the summary and the finished run request to the calibrate page, which opens.
    void Finish();

    std::unique_ptr<HttpPoster> poster_;
    std::unique_ptr<QueryTransport> transport_;
    std::unique_ptr<GravityList> ownList_;
    GravityList* list_ = nullptr;
    // The road's answer to "where did the value come from", for the calibration journal: "list" (picked, or
    // typed and found in the list, whose value then wins), "typed", or computed from latitude and height.
    QString place_;
    QString computedText_; // what Compute last put into txtGravity (empty: nothing since the load)
};

} // namespace quorrin
