#include "ui/replay_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/bindings.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

// Rows a page step moves the position: about six seconds of polling.
constexpr int kRowsPerPage = 25;

}  // namespace

ReplayWindow::ReplayWindow(Tool& tool, QWidget* parent) : QWidget(parent, Qt::Window), tool_(tool) {
  Named(this, QStringLiteral("Odtwarzanie_form"));
  resize(560, 150);
  fileLabel_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_plik_label"));
  file_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_plik"));
  file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileLabel_->setBuddy(file_);
  play_ = Named(new QPushButton(this), QStringLiteral("Odtwarzanie_graj"));
  positionLabel_ = Named(new QLabel(this), QStringLiteral("Odtwarzanie_pozycja_label"));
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
  close_ = Named(new QPushButton(this), QStringLiteral("Odtwarzanie_zamknij"));

  connect(play_, &QPushButton::clicked, this, [this] { act(&LiveReplay::Odtwarzanie_grajClick); });
  connect(close_, &QPushButton::clicked, this, [this] { act(&LiveReplay::Odtwarzanie_zamknijClick); });
  // Every change that is not the model's own (refresh blocks those): a drag, a
  // click on the groove, the keys, or a value set through assistive technology.
  connect(position_, &QSlider::valueChanged, this, [this](int value) {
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
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(play_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(buttons);
  refresh();
}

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
  if (file_->toolTip() != path) file_->setToolTip(path);
  Show(play_, m.Odtwarzanie_graj);
  Show(positionLabel_, m.Odtwarzanie_pozycja_label);
  {
    const QSignalBlocker quiet(position_);  // the model's own position is no user's move
    const auto& p = m.Odtwarzanie_pozycja;
    if (position_->minimum() != p.minimum || position_->maximum() != p.maximum) position_->setRange(p.minimum, p.maximum);
    if (position_->value() != p.value) position_->setValue(p.value);
  }
  ShowText(row_, ToQString(m.Odtwarzanie_wiersz));
  Show(timeLabel_, m.Odtwarzanie_czas_label);
  ShowText(time_, ToQString(m.Odtwarzanie_czas));
  Show(close_, m.Odtwarzanie_zamknij);

  if (m.Odtwarzanie_form.visible && !isVisible()) {
    show();
    raise();
  } else if (!m.Odtwarzanie_form.visible && isVisible()) {
    hide();
  }
}

void ReplayWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Closed by the user (the title bar's button, Alt+F4): the replay ends.
  if (tool_.replay().active()) act(&LiveReplay::Odtwarzanie_zamknijClick);
}

}  // namespace tavu::ui
