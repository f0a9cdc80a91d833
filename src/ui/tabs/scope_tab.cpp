/*
 * Builds the oscilloscope tab: a trend recorder on the left and a radio group on the right, whose
 * five buttons each call their own oscilloscope command. kChoices ties each button's object name
 * to its model check box and its command, so the constructor and refresh() walk the same table.
 * refresh() copies the buttons' states and each channel's name, unit, range, decimals and colour
 * to the recorder. It then feeds the recorder only the samples added since the last refresh,
 * counted by drawn_.
 */
#include "ui/tabs/scope_tab.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/bindings.h"
#include "ui/instruments/trend_recorder.h"
#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

using Click = void (Oscilloscope::*)();

// One radio button: its object name, a member pointer to its check box in the model's
// ScopeTabControls, and the oscilloscope method its click calls.
struct Choice {
  const char* name;
  window::CheckBox window::ScopeTabControls::*button;
  Click click;
};

const std::array<Choice, 5> kChoices{{
    {"OSC_PETROL_LPG", &window::ScopeTabControls::OSC_PETROL_LPG, &Oscilloscope::OSC_PETROL_LPGClick},
    {"OSC_MAP_P1", &window::ScopeTabControls::OSC_MAP_P1, &Oscilloscope::OSC_MAP_P1Click},
    {"TEMP_LPG_RED", &window::ScopeTabControls::TEMP_LPG_RED, &Oscilloscope::TEMP_LPG_REDClick},
    {"RPM_LAMBDA1", &window::ScopeTabControls::RPM_LAMBDA1, &Oscilloscope::RPM_LAMBDA1Click},
    {"RPM_LAMBDA2", &window::ScopeTabControls::RPM_LAMBDA2, &Oscilloscope::RPM_LAMBDA2Click},
}};

}  // namespace

ScopeTab::ScopeTab(Tool& tool, QWidget* parent) : TabPage(tool, parent) {
  Named(this, QStringLiteral("TabSheet7"));
  recorder_ = new TrendRecorder(this);
  Named(recorder_, QStringLiteral("Oscyloskop"));

  group_ = new QGroupBox(this);
  Named(group_, QStringLiteral("RadioGroup1"));
  // The button group makes the five radio buttons mutually exclusive, although they sit in the
  // group box.
  choice_ = new QButtonGroup(this);
  auto* list = new QVBoxLayout(group_);
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    buttons_[i] = new QRadioButton(group_);
    Named(buttons_[i], QString::fromLatin1(kChoices[i].name));
    choice_->addButton(buttons_[i]);
    list->addWidget(buttons_[i]);
    connect(buttons_[i], &QRadioButton::clicked, this,
            [this, click = kChoices[i].click] { handle([&] { (tool_.oscilloscope().*click)(); }); });
  }
  list->addStretch(1);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  row->addWidget(recorder_, 1);
  row->addWidget(group_);
}

void ScopeTab::refresh() {
  const auto& m = tool_.model();
  // Viewing the model as its ScopeTabControls base lets the member pointers in kChoices apply to
  // it.
  const window::ScopeTabControls& scope = m;
  Show(group_, m.RadioGroup1);
  for (std::size_t i = 0; i < kChoices.size(); ++i) Show(buttons_[i], scope.*kChoices[i].button);

  const auto& model = m.Oscyloskop;
  ShowState(recorder_, model);
  const bool chosen =
      std::any_of(kChoices.begin(), kChoices.end(), [&](const auto& choice) { return (scope.*choice.button).checked; });
  // The placeholder text is shown only while none of the choices is checked.
  recorder_->setPlaceholder(chosen ? QString() : ToQString(model.placeholder));
  for (int c = 0; c < TrendRecorder::kChannels; ++c) {
    const auto& channel = model.channels[static_cast<std::size_t>(c)];
    recorder_->setChannelName(c, ToQString(channel.name));
    recorder_->setChannelUnit(c, ToQString(channel.unit));
    recorder_->setChannelRange(c, 0, channel.fullScale);
    recorder_->setChannelDecimals(c, channel.decimals);
    recorder_->setChannelColor(c, ToQColor(channel.color));
  }
  // model.added counts every sample ever appended and drawn_ those already drawn, so their
  // difference is the number of new ones, capped by what samples still holds. Example: added 1050,
  // drawn_ 1000 and 40 samples held give 40, all of them. If added is below drawn_, the unsigned
  // difference wraps to a huge number and the cap replays every held sample.
  const std::uint64_t fresh = std::min<std::uint64_t>(model.added - drawn_, model.samples.size());
  // Only the first two values of each sample reach the recorder.
  for (auto it = model.samples.end() - static_cast<std::ptrdiff_t>(fresh); it != model.samples.end(); ++it)
    recorder_->addSample((*it)[0], (*it)[1]);
  // Remembering added, not the count drawn, keeps samples that dropped out of the buffer from
  // being counted again.
  drawn_ = model.added;
}

}  // namespace tavu::ui
