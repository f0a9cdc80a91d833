/*
 * Builds the service tab: petrol and gas running times and distances, a gas-share bar, a
 * conversion factor spinner, the service-due spinners, fields and buttons, and the first and last
 * adaptation dates. Spinners and buttons are bound to the service commands through OnStepped and
 * connect, each wrapped in handle(). refresh() copies every widget's state from tool_.model(),
 * using helpers for the share bar and the date pickers. DateOf turns the model's day counts into
 * QDate values. Bringing the tab to the front hands the factor's change handler to Later.
 */
#include "ui/tabs/service_tab.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/bindings.h"
#include "ui/instruments/instrument_accessibility.h"
#include "ui/instruments/instrument_style.h"
#include "ui/instruments/numeric_spin.h"
#include "ui/qt_convert.h"
#include "ui/tabs/tab_events.h"

namespace tavu::ui {
namespace {

constexpr int kShareScale = 10;  // the gas share bar counts tenths of a per cent

// The gas share: a progress bar that counts tenths of a per cent, and tells
// assistive technology the share itself, in per cent, as its text shows it.
class ShareBar : public QProgressBar, public AccessibleInstrument {
 public:
  using QProgressBar::QProgressBar;
  // The bar's position is clamped into the range, but the text shows the unclamped value. Example:
  // minimum 0, maximum 100 and value 37.46 give a range of 0 to 1000 and position 375. The text is
  // 37.46 formatted to the gauge's decimals, then a space and the unit.
  void showShare(const window::Gauge& share) {
    share_ = std::clamp(share.value, share.minimum, share.maximum);
    minimum_ = share.minimum;
    maximum_ = share.maximum;
    // Scaling by kShareScale and rounding keeps tenths of a per cent that an integer bar would
    // otherwise drop.
    setRange(static_cast<int>(std::lround(minimum_ * kShareScale)), static_cast<int>(std::lround(maximum_ * kShareScale)));
    setValue(static_cast<int>(std::lround(share_ * kShareScale)));
    setFormat(instrument::FormatNumber(share.value, share.decimals) + QLatin1Char(' ') + ToQString(share.unit));
  }

  QAccessible::Role accessibleRole() const override { return QAccessible::ProgressBar; }
  QString accessibleCaption() const override { return {}; }
  // text() returns the formatted text set by showShare, so assistive technology gets the same
  // words the bar shows.
  QString accessibleValueText() const override { return text(); }
  double accessibleValue() const override { return share_; }
  double accessibleMinimum() const override { return minimum_; }
  double accessibleMaximum() const override { return maximum_; }

 private:
  // Until the first showShare the accessible range is 0 to 100 with a share of 0.
  double share_ = 0, minimum_ = 0, maximum_ = 100;
};

// Builds a read-out text field whose font asks for a monospaced family, so digits of successive
// values line up.
QLineEdit* Field(QWidget* parent, const char* name) {
  auto* field = Named(new QLineEdit(parent), QString::fromLatin1(name));
  field->setAlignment(Qt::AlignLeft);
  QFont mono = field->font();
  mono.setStyleHint(QFont::Monospace);
  mono.setFamily(QStringLiteral("Monospace"));
  field->setFont(mono);
  return field;
}

// Room for the longest date of the picker's format: every month's name with
// every weekday's (a long format names both), so no year is cut.
int WidestDate(const QDateEdit* picker) {
  const QFontMetrics metrics(picker->font());
  int widest = 0;
  // Days 22 to 28 of a month cover all seven weekdays with two-digit day numbers; the year only
  // supplies four sample digits.
  for (int month = 1; month <= 12; ++month)
    for (int day = 22; day <= 28; ++day)
      widest = std::max(widest, metrics.horizontalAdvance(
                                    picker->locale().toString(QDate(2028, month, day), picker->displayFormat())));
  // The frame and the text's margins inside it.
  return widest + 2 * picker->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 10;
}

// Date pickers get their enabled and visible state from the model and the date converted by
// DateOf.
void Show(QDateEdit* picker, const window::DatePicker& model) {
  ShowState(picker, model);
  // Setting the same date still redraws the picker and what lies under it.
  const QDate date = ServiceTab::DateOf(model.value);
  if (picker->date() != date) picker->setDate(date);
}

}  // namespace

// Day 0 is 30 December 1899, and fractions of a day are floored away: 1.75 gives 31 December 1899
// and -0.5 gives 29 December 1899.
QDate ServiceTab::DateOf(double dayCount) {
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(dayCount)));
}

ServiceTab::ServiceTab(Tool& tool, QWidget* parent) : TabPage(tool, parent) {
  Named(this, QStringLiteral("TabSheet10"));

  petrolBox_ = Named(new QGroupBox(this), QStringLiteral("Praca_na_benzynie_Box"));
  petrolTime_ = Field(petrolBox_, "Czas_benzyny_Edit");
  petrolKm_ = Field(petrolBox_, "km_benzyna_Edit");
  auto* petrolRow = new QHBoxLayout(petrolBox_);
  petrolRow->setContentsMargins(6, 2, 6, 4);
  // Stretch 5 to 2 gives the time field more of the row than the distance field; the gas row below
  // uses the same split.
  petrolRow->addWidget(petrolTime_, 5);
  petrolRow->addWidget(petrolKm_, 2);

  gasBox_ = Named(new QGroupBox(this), QStringLiteral("Praca_na_gazie_Box"));
  gasTime_ = Field(gasBox_, "Czas_gazu_Edit");
  gasKm_ = Field(gasBox_, "km_gaz_Edit");
  auto* gasRow = new QHBoxLayout(gasBox_);
  gasRow->setContentsMargins(6, 2, 6, 4);
  gasRow->addWidget(gasTime_, 5);
  gasRow->addWidget(gasKm_, 2);

  // gasShare_ is created as a ShareBar here, and refresh() relies on that when it casts it back.
  gasShare_ = Named(new ShareBar(this), QStringLiteral("gaz_na_benzyna"));
  gasShare_->setAlignment(Qt::AlignCenter);

  factorBox_ = Named(new QGroupBox(this), QStringLiteral("Korekcja_box"));
  hourLabel_ = Named(new QLabel(factorBox_), QStringLiteral("godz_Label"));
  factor_ = Named(new NumericSpin(factorBox_), QStringLiteral("przelicznik"));
  kmLabel_ = Named(new QLabel(factorBox_), QStringLiteral("km_Label"));
  auto* factorRow = new QHBoxLayout(factorBox_);
  factorRow->setContentsMargins(6, 2, 6, 4);
  factorRow->addWidget(hourLabel_);
  factorRow->addWidget(factor_);
  factorRow->addWidget(kmLabel_);
  factorRow->addStretch(1);

  serviceBox_ = Named(new QGroupBox(this), QStringLiteral("Do_przegladu_Box"));
  hoursLabel_ = Named(new QLabel(serviceBox_), QStringLiteral("Za_godz_Label"));
  hours_ = Named(new NumericSpin(serviceBox_), QStringLiteral("za_godz"));
  kmsLabel_ = Named(new QLabel(serviceBox_), QStringLiteral("Za_km_Label"));
  kms_ = Named(new NumericSpin(serviceBox_), QStringLiteral("za_km"));
  dueTime_ = Field(serviceBox_, "Do_Przeglad_Edit");
  dueKm_ = Field(serviceBox_, "km_Do_Przeglad_Edit");
  setService_ = Named(new QPushButton(serviceBox_), QStringLiteral("Ustaw_przeglad_Button"));
  resetAlarm_ = Named(new QPushButton(serviceBox_), QStringLiteral("Kasuj_alarm_BitBtn"));
  auto* serviceGrid = new QGridLayout(serviceBox_);
  serviceGrid->setContentsMargins(6, 2, 6, 4);
  // The due-time and due-distance fields fill row 0 across all six columns, above the spinners and
  // the two buttons.
  serviceGrid->addWidget(dueTime_, 0, 0, 1, 4);
  serviceGrid->addWidget(dueKm_, 0, 4, 1, 2);
  serviceGrid->addWidget(hoursLabel_, 1, 0);
  serviceGrid->addWidget(hours_, 1, 1);
  serviceGrid->addWidget(kmsLabel_, 1, 2);
  serviceGrid->addWidget(kms_, 1, 3);
  serviceGrid->addWidget(setService_, 1, 4);
  serviceGrid->addWidget(resetAlarm_, 1, 5);
  serviceGrid->setVerticalSpacing(3);
  serviceGrid->setColumnStretch(1, 1);
  serviceGrid->setColumnStretch(3, 1);

  auto* dates = new QGridLayout;
  firstLabel_ = Named(new QLabel(this), QStringLiteral("Data_pierwsza_adapt_Label"));
  firstDate_ = Named(new QDateEdit(this), QStringLiteral("Data_Pierwsza_Pick"));
  firstTime_ = Named(new QLineEdit(this), QStringLiteral("Data_Pierwsza_time"));
  lastLabel_ = Named(new QLabel(this), QStringLiteral("Data_ostatnia_adapt_Label"));
  lastDate_ = Named(new QDateEdit(this), QStringLiteral("Data_Ostatnia_Pick"));
  lastTime_ = Named(new QLineEdit(this), QStringLiteral("Data_Ostatnia_time"));
  for (QLineEdit* time : {firstTime_, lastTime_}) time->setFixedWidth(76);
  for (QDateEdit* picker : {firstDate_, lastDate_}) {
    // The display format must be set before WidestDate, which measures dates in the picker's
    // displayFormat().
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    // Without spin buttons the picker only shows the date, and the width estimate needs no room
    // for arrows.
    picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    picker->setMinimumWidth(WidestDate(picker));
  }
  dates->addWidget(firstLabel_, 0, 0, 1, 2);
  dates->addWidget(firstDate_, 1, 0);
  dates->addWidget(firstTime_, 1, 1);
  dates->addWidget(lastLabel_, 2, 0, 1, 2);
  dates->addWidget(lastDate_, 3, 0);
  dates->addWidget(lastTime_, 3, 1);
  dates->setColumnStretch(0, 1);
  dates->setVerticalSpacing(1);

  auto& m = tool_.model();
  // Each spinner writes its model field and then runs its own service handler.
  OnStepped(factor_, m.przelicznik, [this] { handle([&] { tool_.service().przelicznikChange(); }); });
  OnStepped(hours_, m.za_godz, [this] { handle([&] { tool_.service().za_godzValueChanged(); }); });
  OnStepped(kms_, m.za_km, [this] { handle([&] { tool_.service().za_kmValueChanged(); }); });
  // Both buttons call the same Ustaw_Click and are told apart by the object name passed to it.
  connect(setService_, &QPushButton::clicked, this,
          [this] { handle([&] { tool_.service().Ustaw_Click("Ustaw_przeglad_Button"); }); });
  connect(resetAlarm_, &QPushButton::clicked, this,
          [this] { handle([&] { tool_.service().Ustaw_Click("Kasuj_alarm_BitBtn"); }); });

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 0, 4, 2);
  grid->setVerticalSpacing(0);
  grid->addWidget(petrolBox_, 0, 0);
  grid->addWidget(factorBox_, 0, 1);
  grid->addWidget(gasBox_, 1, 0);
  // Vertical centring keeps the bar at its own height in the row instead of stretching it to the
  // gas box's height.
  grid->addWidget(gasShare_, 1, 1, Qt::AlignVCenter);
  grid->addWidget(serviceBox_, 2, 0);
  grid->addLayout(dates, 2, 1);
  // The left column of boxes gets three times the spare width of the right column.
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
}

void ServiceTab::refresh() {
  const auto& m = tool_.model();
  Show(petrolBox_, m.Praca_na_benzynie_Box);
  Show(petrolTime_, m.Czas_benzyny_Edit);
  Show(petrolKm_, m.km_benzyna_Edit);
  Show(gasBox_, m.Praca_na_gazie_Box);
  Show(gasTime_, m.Czas_gazu_Edit);
  Show(gasKm_, m.km_gaz_Edit);

  const auto& share = m.gaz_na_benzyna;
  ShowState(gasShare_, share);
  // The range, position and text come from the gauge after its enabled and visible state.
  static_cast<ShareBar*>(gasShare_)->showShare(share);
  ShowColor(gasShare_, QPalette::Highlight, share.onColor);
  ShowColor(gasShare_, QPalette::Base, share.backColor);
  // Both text roles use the window colour, so the text reads the same over the filled and the
  // empty part of the bar.
  ShowColor(gasShare_, QPalette::HighlightedText, colors::kWindow);
  ShowColor(gasShare_, QPalette::Text, colors::kWindow);

  Show(factorBox_, m.Korekcja_box);
  Show(hourLabel_, m.godz_Label);
  Show(factor_, m.przelicznik);
  Show(kmLabel_, m.km_Label);

  Show(serviceBox_, m.Do_przegladu_Box);
  Show(hoursLabel_, m.Za_godz_Label);
  Show(hours_, m.za_godz);
  Show(kmsLabel_, m.Za_km_Label);
  Show(kms_, m.za_km);
  Show(dueTime_, m.Do_Przeglad_Edit);
  Show(dueKm_, m.km_Do_Przeglad_Edit);
  Show(setService_, m.Ustaw_przeglad_Button);
  Show(resetAlarm_, m.Kasuj_alarm_BitBtn);

  Show(firstLabel_, m.Data_pierwsza_adapt_Label);
  Show(firstDate_, m.Data_Pierwsza_Pick);
  Show(firstTime_, m.Data_Pierwsza_time);
  Show(lastLabel_, m.Data_ostatnia_adapt_Label);
  Show(lastDate_, m.Data_Ostatnia_Pick);
  Show(lastTime_, m.Data_Ostatnia_time);
}

void ServiceTab::showEvent(QShowEvent* event) {
  TabPage::showEvent(event);
  if (BroughtToFront(*this, *event)) Later(this, [this] { handle([&] { tool_.service().przelicznikChange(); }); });
}

}  // namespace tavu::ui
