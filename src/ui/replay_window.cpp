/*
 * A top-level window that drives the tool's live replay. Each user action first writes its
 * widget's value into the model where one is needed, then runs one LiveReplay handler through act,
 * which emits acted so the main window redraws. refresh goes the other way: it copies the model
 * into every widget and shows or hides the window as Odtwarzanie_form.visible says. The slider is
 * updated under a signal blocker, so the model's own position never comes back as a user move.
 */
#include "ui/replay_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ui/bindings.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

// Rows a page step moves the position: about six seconds of polling.
constexpr int kRowsPerPage = 25;

}  // namespace

// Qt::Window makes this a separate top-level window even with a parent. The constructor ends with
// refresh, so the widgets start with the model's texts.
ReplayWindow::ReplayWindow(Tool& tool, QWidget* parent) : QWidget(parent, Qt::Window), tool_(tool) {
  Named(this, QStringLiteral("Odtwarzanie_form"));
  resize(560, 190);
  fileLabel_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_plik_label"));
  file_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_plik"));
  file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileLabel_->setBuddy(file_);
  play_ = Named(new QPushButton(this), QStringLiteral("Odtwarzanie_graj"));
  positionLabel_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_pozycja_label"));
  // With tracking on, valueChanged fires at every step of a drag, not only at the release, so the
  // replay follows the drag.
  position_ = Named(new QSlider(Qt::Horizontal, this), QStringLiteral("Odtwarzanie_pozycja"));
  position_->setTracking(true);
  position_->setSingleStep(1);
  position_->setPageStep(kRowsPerPage);
  positionLabel_->setBuddy(position_);
  row_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_wiersz"));
  row_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  timeLabel_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_czas_label"));
  time_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_czas"));
  time_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  timeLabel_->setBuddy(time_);
  speedLabel_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_predkosc_label"));
  speed_ = Named(new QComboBox(this), QStringLiteral("Odtwarzanie_predkosc"));
  speedLabel_->setBuddy(speed_);
  jumpLabel_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_skok_label"));
  jumpTime_ = Named(new QTimeEdit(this), QStringLiteral("Odtwarzanie_skok"));
  jumpTime_->setDisplayFormat(QStringLiteral("HH:mm:ss.zzz"));
  jumpTime_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  jumpLabel_->setBuddy(jumpTime_);
  jump_ = Named(new QPushButton(this), QStringLiteral("Odtwarzanie_skocz"));
  close_ = Named(new QPushButton(this), QStringLiteral("Odtwarzanie_zamknij"));

  connect(play_, &QPushButton::clicked, this, [this] { act(&LiveReplay::Odtwarzanie_grajClick); });
  connect(close_, &QPushButton::clicked, this, [this] { act(&LiveReplay::Odtwarzanie_zamknijClick); });
  // activated fires only for a user's choice, not when an index is set in code. The index is
  // stored in the model before the handler reads it.
  connect(speed_, &QComboBox::activated, this, [this](int index) {
    tool_.model().Odtwarzanie_predkosc.index = index;
    act(&LiveReplay::Odtwarzanie_predkoscChange);
  });
  // The time is stored in the same format as the field shows, so 14:03:07.250 becomes
  // "14:03:07.250", and it is written before the handler runs.
  const auto jump = [this] {
    tool_.model().Odtwarzanie_skok.text = jumpTime_->time().toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
    act(&LiveReplay::Odtwarzanie_skoczClick);
  };
  connect(jump_, &QPushButton::clicked, this, jump);
  connect(jumpTime_, &QAbstractSpinBox::editingFinished, this, [this, jump] {
    if (jumpTime_->hasFocus()) jump();  // Enter in the field; leaving it jumps nowhere
  });
  // Every change that is not the model's own (refresh blocks those): a drag, a
  // click on the groove, the keys, or a value set through assistive technology.
  connect(position_, &QSlider::valueChanged, this, [this](int value) {
    // The value is stored before the handler, which reads it from the model.
    tool_.model().Odtwarzanie_pozycja.value = value;
    act(&LiveReplay::Odtwarzanie_pozycjaChange);
  });

  auto* grid = new QGridLayout;
  grid->addWidget(fileLabel_, 0, 0);
  grid->addWidget(file_, 0, 1, 1, 2);
  grid->addWidget(positionLabel_, 1, 0);
  grid->addWidget(position_, 1, 1);
  grid->addWidget(row_, 1, 2);
  grid->addWidget(timeLabel_, 2, 0);
  grid->addWidget(time_, 2, 1, 1, 2);
  grid->addWidget(jumpLabel_, 3, 0);
  auto* jumpRow = new QHBoxLayout;
  jumpRow->addWidget(jumpTime_);
  jumpRow->addWidget(jump_);
  jumpRow->addStretch(1);
  grid->addLayout(jumpRow, 3, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(play_);
  buttons->addWidget(speedLabel_);
  buttons->addWidget(speed_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(buttons);
  refresh();
}

// Every user action funnels through here, so each handler run is followed by acted.
void ReplayWindow::act(void (LiveReplay::*handler)()) {
  (tool_.replay().*handler)();
  emit acted();
}

void ReplayWindow::refresh() {
  const auto& m = tool_.model();
  const QString title = ToQString(m.Odtwarzanie_form.caption);
  if (windowTitle() != title) setWindowTitle(title);
  Show(fileLabel_, m.Odtwarzanie_plik_label);
  const QString path = ToQString(m.Odtwarzanie_plik);
  ShowText(file_, QFileInfo(path).fileName());
  ShowToolTip(file_, path);
  Show(play_, m.Odtwarzanie_graj);
  Show(positionLabel_, m.Odtwarzanie_pozycja_label);
  {
    const QSignalBlocker quiet(position_);  // the model's own position is no user's move
    const auto& p = m.Odtwarzanie_pozycja;
    // The range is set before the value, so a value beyond the old range is not clamped. With an
    // old maximum of 100, setting 500 first would leave 100.
    if (position_->minimum() != p.minimum || position_->maximum() != p.maximum) position_->setRange(p.minimum, p.maximum);
    if (position_->value() != p.value) position_->setValue(p.value);
  }
  ShowText(row_, ToQString(m.Odtwarzanie_wiersz));
  Show(timeLabel_, m.Odtwarzanie_czas_label);
  ShowText(time_, ToQString(m.Odtwarzanie_czas));
  ShowText(speedLabel_, ToQString(m.Odtwarzanie_predkosc.caption));
  ShowAccessibleName(speed_, ToQString(m.Odtwarzanie_predkosc.caption));
  Show(speed_, m.Odtwarzanie_predkosc);
  ShowText(jumpLabel_, ToQString(m.Odtwarzanie_skok.caption));
  ShowAccessibleName(jumpTime_, ToQString(m.Odtwarzanie_skok.caption));
  Show(jump_, m.Odtwarzanie_skocz);
  // The field offers the time shown, until the fitter types in it.
  if (!jumpTime_->hasFocus() && m.Odtwarzanie_czas.size() > 11) {
    // Only text longer than 11 characters is parsed, from index 11 on. A tail that does not parse
    // as HH:mm:ss.zzz leaves the field as it was.
    const QTime shown = QTime::fromString(ToQString(m.Odtwarzanie_czas.substr(11)), QStringLiteral("HH:mm:ss.zzz"));
    if (shown.isValid() && jumpTime_->time() != shown) jumpTime_->setTime(shown);
  }
  Show(close_, m.Odtwarzanie_zamknij);

  // The window is shown and raised only when it becomes visible, so later refreshes do not keep
  // bringing it to the front.
  if (m.Odtwarzanie_form.visible && !isVisible()) {
    show();
    raise();
  } else if (!m.Odtwarzanie_form.visible && isVisible()) {
    hide();
  }
}

void ReplayWindow::closeEvent(QCloseEvent* event) {
  // The active() check keeps the close handler from running when no replay is on.
  QWidget::closeEvent(event);
  // Closed by the user (the title bar's button, Alt+F4): the replay ends.
  if (tool_.replay().active()) act(&LiveReplay::Odtwarzanie_zamknijClick);
}

}  // namespace tavu::ui
