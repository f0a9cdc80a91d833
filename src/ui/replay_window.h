#pragma once
// The replay window: plays a recording of live data back through the tool with
// no controller connected. It shows the file, a play/pause button, the position
// (one step a row; the keys, the mouse and assistive technology move it alike),
// the row's number and its recorded time, the pace (1x to 8x), a jump to a
// time of day, and a close button. The window is
// shown while the model says a recording is open; closing it ends the replay.
#include <QWidget>

#include "core/tool.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimeEdit;

namespace tavu::ui {

class ReplayWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ReplayWindow(Tool& tool, QWidget* parent = nullptr);
  // Copies the model into the widgets, and shows or hides the window as it says.
  void refresh();

 signals:
  // A user action ran a handler; the main window redraws.
  void acted();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void act(void (LiveReplay::*handler)());

  Tool& tool_;
  QLabel* fileLabel_;
  QLabel* file_;
  QPushButton* play_;
  QLabel* positionLabel_;
  QSlider* position_;
  QLabel* row_;
  QLabel* timeLabel_;
  QLabel* time_;
  QLabel* speedLabel_;
  QComboBox* speed_;
  QLabel* jumpLabel_;
  QTimeEdit* jumpTime_;
  QPushButton* jump_;
  QPushButton* close_;
};

}  // namespace tavu::ui
