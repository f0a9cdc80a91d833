/*
 * Builds the switching tab. Two groups of four dials hold the petrol and LPG switching settings,
 * and a tank level row holds a voltage field, a sensor list, LEDs, threshold boxes and a vertical
 * slider that floats over one of those boxes. Dials send their setting command on release. The
 * sensor list, the threshold boxes and the slider report focus changes through eventFilter, and
 * the slider also reports each edit and its committed value. refresh() copies all states from
 * tool_.model(), then places the slider over the threshold box nearest the model's left position.
 */
#include "ui/tabs/switch_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdlib>

#include "core/controller/setting_table.h"
#include "ui/instruments/dial.h"
#include "ui/instruments/led.h"
#include "ui/instruments/vertical_slider.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

// Focus that comes and goes with a list's own popup or with another
// application is no entering or leaving of the control.
bool IsUserFocusChange(const QEvent* event) {
  // Popup focus comes from the list's own drop-down and ActiveWindow focus from switching
  // applications; neither counts as the user moving between controls.
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

SwitchTab::SwitchTab(Tool& tool, QWidget* parent) : TabPage(tool, parent) {
  auto& m = tool_.model();
  auto* page = new QGridLayout(this);
  page->setContentsMargins(2, 2, 2, 2);
  page->setSpacing(4);

  groupBox17_ = Named(new QGroupBox(this), QStringLiteral("GroupBox17"));
  // addDial and the row below fetch this layout back with static_cast, so it must be a QGridLayout
  // installed before them.
  Compact(new QGridLayout(groupBox17_));
  dials_[0] = addDial(groupBox17_, 0, QStringLiteral("RPM_Max_To_Petrol"), m.RPM_Max_To_Petrol,
                      &SettingCommands::RPM_Max_To_PetrolRelease);
  dials_[1] = addDial(groupBox17_, 1, QStringLiteral("T_zwloki_changer"), m.T_zwloki_changer,
                      &SettingCommands::T_zwloki_changerRelease);
  dials_[2] = addDial(groupBox17_, 2, QStringLiteral("Min_Temp_Petrol_changer"), m.Min_Temp_Petrol_changer,
                      &SettingCommands::Min_Temp_Petrol_changerRelease);
  dials_[3] = addDial(groupBox17_, 3, QStringLiteral("RPM_Min_To_Petrol"), m.RPM_Min_To_Petrol,
                      &SettingCommands::RPM_Min_To_PetrolRelease);
  auto* firstDrop = new QHBoxLayout;
  label24_ = Named(new QLabel(groupBox17_), QStringLiteral("Label24"));
  checkByFirst_ = Named(new QCheckBox(groupBox17_), QStringLiteral("Check_by_first"));
  label24_->setBuddy(checkByFirst_);
  firstDrop->addWidget(checkByFirst_);
  firstDrop->addWidget(label24_, 1);
  // Row 2 spans all four dial columns, below the dial names in row 0 and the dials in row 1.
  static_cast<QGridLayout*>(groupBox17_->layout())->addLayout(firstDrop, 2, 0, 1, 4);
  OnClicked(checkByFirst_, m.Check_by_first, command(&SettingCommands::Check_by_firstClick));

  groupBox13_ = Named(new QGroupBox(this), QStringLiteral("GroupBox13"));
  Compact(new QGridLayout(groupBox13_));
  dials_[4] = addDial(groupBox13_, 0, QStringLiteral("Temp_LPG_changer"), m.Temp_LPG_changer,
                      &SettingCommands::Temp_LPG_changerRelease);
  dials_[5] = addDial(groupBox13_, 1, QStringLiteral("RPM_Prog_przel"), m.RPM_Prog_przel,
                      &SettingCommands::RPM_Prog_przelRelease);
  dials_[6] = addDial(groupBox13_, 2, QStringLiteral("T_przel_to_LPG"), m.T_przel_to_LPG,
                      &SettingCommands::T_przel_to_LPGRelease);
  dials_[7] = addDial(groupBox13_, 3, QStringLiteral("T_CYL_seqence"), m.T_CYL_seqence,
                      &SettingCommands::T_CYL_seqenceRelease);

  page->addWidget(groupBox17_, 0, 0, Qt::AlignTop);
  page->addWidget(groupBox13_, 0, 1, Qt::AlignTop);
  page->addWidget(buildLevelIndicator(), 1, 0, 1, 2);
  page->setRowStretch(0, 1);
}

// Puts a dial's name label in row 0 and the dial in row 1 of the given column, takes the dial's
// step from the setting-table entry with the same name, and binds a release to the handler. The
// lookup result is dereferenced, so the name must exist in the setting table. The step is
// truncated to an int, so 2.5 becomes 2.
SwitchTab::NamedDial SwitchTab::addDial(QGroupBox* group, int column, const QString& name, window::Dial& model,
                                        void (SettingCommands::*handler)()) {
  auto* grid = static_cast<QGridLayout*>(group->layout());
  NamedDial view;
  view.name = Named(new QLabel(group), name + QStringLiteral("_name"));
  view.name->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  view.dial = Named(new Dial(group), name);
  view.dial->setSingleStep(static_cast<int>(FindSetting(name.toStdString())->step));
  // The model pointer is kept so refresh() can show the dial and its name without looking the
  // field up again.
  view.model = &model;
  grid->addWidget(view.name, 0, column);
  grid->addWidget(view.dial, 1, column);
  OnReleased(view.dial, model, command(handler));
  return view;
}

QGroupBox* SwitchTab::buildLevelIndicator() {
  groupBox18_ = Named(new QGroupBox(this), QStringLiteral("GroupBox18"));
  auto* row = Compact(new QHBoxLayout(groupBox18_));
  label16_ = Named(new QLabel(groupBox18_), QStringLiteral("Label16"));
  uZbiornika_ = Named(new QLineEdit(groupBox18_), QStringLiteral("U_zbiornika"));
  label16_->setBuddy(uZbiornika_);
  label17_ = Named(new QLabel(groupBox18_), QStringLiteral("Label17"));
  rodzCzujLpg_ = Named(new QComboBox(groupBox18_), QStringLiteral("Rodz_czuj_LPG"));
  label17_->setBuddy(rodzCzujLpg_);
  // One width for the voltage field and each threshold box: a sample reading with a comma, plus 12
  // pixels of room.
  const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("00,000")) + 12;
  uZbiornika_->setFixedWidth(boxWidth);
  row->addWidget(label16_);
  row->addWidget(uZbiornika_);
  row->addSpacing(8);
  row->addWidget(label17_);
  row->addWidget(rodzCzujLpg_);
  row->addSpacing(8);
  rezerwaLedPanel_ = Named(new Led(groupBox18_), QStringLiteral("Rezerwa_led_panel"));
  row->addWidget(rezerwaLedPanel_);
  for (std::size_t i = 0; i < gazLeds_.size(); ++i) {
    // LED names count from 1, so index 0 is named Gaz_led_1p; the thresholds below are numbered
    // the same way.
    gazLeds_[i] = Named(new Led(groupBox18_), QStringLiteral("Gaz_led_%1p").arg(i + 1));
    row->addWidget(gazLeds_[i]);
  }
  row->addSpacing(8);
  for (std::size_t i = 0; i < thresholds_.size(); ++i) {
    thresholds_[i] = Named(new QLineEdit(groupBox18_), QStringLiteral("Ch_U_LPG_%1").arg(i + 1));
    thresholds_[i]->setFixedWidth(boxWidth);
    // The filter reports focus entering a box with that box's index.
    thresholds_[i]->installEventFilter(this);
    row->addWidget(thresholds_[i]);
  }
  row->addStretch(1);

  auto& m = tool_.model();
  OnChosen(rodzCzujLpg_, m.Rodz_czuj_LPG,
           [this] { handle([this] { tool_.commands().Ch_U_LPG_X_Change(SettingCommands::kSensorList); }); });
  rodzCzujLpg_->installEventFilter(this);

  // The slider stands over the box it edits, above the other groups, while it
  // is shown; it is laid out by placeThresholdSlider(), not by the layout.
  thresholdSlider_ = Named(new VerticalSlider(this), QStringLiteral("Ch_U_LPG_changer"));
  // The filter reports focus leaving the slider.
  thresholdSlider_->installEventFilter(this);
  // Both signals convert the slider position with SliderValue and write it into the model before
  // the command runs. An edit calls the value-change command, while a commit applies the value as
  // coming from the slider.
  connect(thresholdSlider_, &VerticalSlider::valueEdited, this, [this](int position) {
    handle([this, position] {
      auto& slider = tool_.model().Ch_U_LPG_changer;
      slider.value = SliderValue(slider, position);
      tool_.commands().Ch_U_LPG_changerValueChange();
    });
  });
  connect(thresholdSlider_, &VerticalSlider::valueCommitted, this, [this](int position) {
    handle([this, position] {
      auto& slider = tool_.model().Ch_U_LPG_changer;
      slider.value = SliderValue(slider, position);
      tool_.commands().Ch_U_LPG_X_Change(SettingCommands::kSlider);
    });
  });
  return groupBox18_;
}

bool SwitchTab::eventFilter(QObject* watched, QEvent* event) {
  const bool in = event->type() == QEvent::FocusIn;
  // Only focus changes made by the user are reported; list popups and window switches are ignored.
  if ((in || event->type() == QEvent::FocusOut) && IsUserFocusChange(event)) {
    if (watched == rodzCzujLpg_) {
      handle([this, in] {
        if (in)
          tool_.commands().Ch_U_LPG_X_Enter(SettingCommands::kSensorList);
        else
          tool_.commands().Ch_U_LPG_X_Exit();
      });
    } else if (watched == thresholdSlider_ && !in) {
      handle([this] { tool_.commands().Ch_U_LPG_X_Exit(); });
    } else if (in) {
      // A threshold box reports only focus entering, passing its index; leaving one is not
      // reported here.
      for (std::size_t i = 0; i < thresholds_.size(); ++i)
        if (watched == thresholds_[i]) handle([this, i] { tool_.commands().Ch_U_LPG_X_Enter(static_cast<int>(i)); });
    }
  }
  // The event always goes on to the base filter, so these focus changes are observed here but not
  // consumed.
  return TabPage::eventFilter(watched, event);
}

void SwitchTab::resizeEvent(QResizeEvent* event) {
  TabPage::resizeEvent(event);
  // A resize moves the threshold boxes, so the floating slider has to be placed again.
  placeThresholdSlider();
}

// Does nothing while the model hides the slider. The model's left value picks the nearest entry of
// kThresholdSliderLefts, and the slider is centred over the threshold box with that index, ending
// 2 pixels above it. Example: lefts 100, 160 and 220 with left 170 pick index 1. On a tie the
// lower index stays, since only a strictly smaller distance replaces it.
void SwitchTab::placeThresholdSlider() {
  const auto& model = tool_.model().Ch_U_LPG_changer;
  if (!model.visible) return;
  std::size_t nearest = 0;
  for (std::size_t k = 1; k < kThresholdSliderLefts.size(); ++k)
    if (std::abs(model.left - kThresholdSliderLefts[k]) < std::abs(model.left - kThresholdSliderLefts[nearest]))
      nearest = k;
  const QWidget* box = thresholds_[nearest];
  const QPoint boxTop = box->mapTo(this, QPoint(box->width() / 2, 0));
  const QSize hint = thresholdSlider_->sizeHint();
  // The height is capped by the room above the box, so the slider does not reach past the tab's
  // top edge.
  const int height = std::min(hint.height(), boxTop.y() - 2);
  const QRect place(boxTop.x() - hint.width() / 2, boxTop.y() - 2 - height, hint.width(), height);
  // The geometry is set only on a change, because each call relayouts and repaints the slider.
  if (thresholdSlider_->geometry() != place) thresholdSlider_->setGeometry(place);
  // Raising keeps the slider above the group boxes it overlaps.
  thresholdSlider_->raise();
}

void SwitchTab::refresh() {
  const auto& m = tool_.model();
  Show(groupBox17_, m.GroupBox17);
  Show(groupBox13_, m.GroupBox13);
  for (const NamedDial& view : dials_) {
    Show(view.dial, *view.model);
    ShowState(view.name, *view.model);
    ShowText(view.name, ToQString(view.model->secondCaption));
  }
  Show(label24_, m.Label24);
  Show(checkByFirst_, m.Check_by_first);

  Show(groupBox18_, m.GroupBox18);
  Show(label16_, m.Label16);
  Show(uZbiornika_, m.U_zbiornika);
  Show(label17_, m.Label17);
  Show(rodzCzujLpg_, m.Rodz_czuj_LPG);
  Show(rezerwaLedPanel_, m.Rezerwa_led_panel);
  for (std::size_t i = 0; i < gazLeds_.size(); ++i) Show(gazLeds_[i], m.Gaz_led_p[i]);
  for (std::size_t i = 0; i < thresholds_.size(); ++i) Show(thresholds_[i], m.Ch_U_LPG[i]);
  // The slider is placed before Show, so a slider that becomes visible appears at its new place.
  placeThresholdSlider();
  Show(thresholdSlider_, m.Ch_U_LPG_changer);
}

}  // namespace tavu::ui
