#pragma once
// The wheel over a control that writes a setting to the controller.
//
// A control without the focus does not take the wheel: the event goes on to
// its parents (the page scrolls, or nothing happens), and the wheel does not
// give it the focus either. On the control with the focus every notch changes
// what the control shows at once, and the turn ends kSettleMs after the last
// notch, or at once when the focus leaves or the control is disabled or
// hidden; settled() then tells the owner to write the value it ended on, once.
#include <QObject>

class QTimer;
class QWidget;

namespace tavu::ui {

class WheelGuard : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSettleMs = 300;

  // Watches `control`, as its child.
  explicit WheelGuard(QWidget* control);

  // A turn of the wheel is under way: its changes wait for settled().
  bool turning() const;
  // Ends the turn under way now; nothing without one.
  void settle();

 signals:
  void settled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* control_;
  QTimer* timer_;
};

}  // namespace tavu::ui
