#include "app/tool_app.h"

#include <QScreen>
#include <QTimer>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavu::app {
namespace {

// glibc keeps the heap's freed pages until it is told to give them back:
// building the window and Qt Charts' layouts of their axes leave about two
// megabytes of them, closed windows and reports more. Giving them back takes
// about two milliseconds; once a minute that is nothing.
void TrimHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

constexpr int kFirstTrimMs = 3000;  // start-up and a connection's greeting done
constexpr int kTrimMs = 60000;

}  // namespace

ToolApp::ToolApp(const ToolOptions& options) : options_(options) {
  if (options_.demo) {
    sim::Options demo = options_.demoOptions;
    demo.keepFramesSeen = false;  // a demo may run for days
    demoController_ = std::make_unique<sim::Controller>(demo);
    demoPort_ = std::make_unique<sim::SimulatedPort>(scheduler_, *demoController_);
    demoPort_->keepWrites(false);
  }
  port_ = std::make_unique<adapters::PortRouter>(serial_, demoPort_.get(), sim::kDemoPortName);
  tool_ = std::make_unique<Tool>(
      platform::Platform{*port_, scheduler_, dialogs_, settings_, clock_, locale_, links_, screen_, files_});
  tool_->session().FormCreate(options_.port.toStdString());
  if (!options_.compareFile.isEmpty()) tool_->fileCompare().CompareOnConnect(options_.compareFile.toStdString());
  window_ = std::make_unique<ui::MainWindow>(*tool_);
  dialogs_.setWindow(window_.get());
  dialogs_.setTexts(&tool_->texts());
}

void ToolApp::show() {
  if (tool_->model().fullScreen) {
    window_->showFullScreen();
  } else {
    if (const QScreen* s = window_->screen()) window_->move(s->availableGeometry().center() - window_->rect().center());
    window_->show();
  }
  QTimer::singleShot(kFirstTrimMs, window_.get(), [this] {
    TrimHeap();
    auto* trim = new QTimer(window_.get());
    QObject::connect(trim, &QTimer::timeout, trim, TrimHeap);
    trim->start(kTrimMs);
  });
  if (!options_.viewFile.isEmpty()) {
    // The recording in the log viewer, over the main window.
    QTimer::singleShot(0, window_.get(), [this] { window_->openViewer(options_.viewFile.toStdString()); });
  }
  if (!options_.port.isEmpty()) {
    // As if the port's item had been clicked, once the window is up.
    QTimer::singleShot(0, window_.get(), [this] {
      tool_->session().zmien_port_COM(options_.port.toStdString());
      window_->refresh();
    });
  }
}

}  // namespace tavu::app
