#pragma once
// The texts a widget draws, as its paint code hands them to the painter: each
// with the rectangle it takes in the widget. The widget is rendered onto a
// device whose paint engine keeps the texts and draws nothing else, so what is
// found is what a sighted user reads, wherever the widget's code put it.
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QWidget>

namespace tavu::testing {

struct DrawnText {
  QString text;
  QRectF rect;  // the ink of its glyphs, in the widget's coordinates
};

class TextRecorder final : public QPaintDevice {
 public:
  explicit TextRecorder(QWidget* widget) : widget_(widget), engine_(this) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const QList<DrawnText>& texts() const { return texts_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return widget_->width();
      case PdmHeight: return widget_->height();
      case PdmDpiX:
      case PdmPhysicalDpiX: return widget_->logicalDpiX();
      case PdmDpiY:
      case PdmPhysicalDpiY: return widget_->logicalDpiY();
      case PdmWidthMM: return widget_->widthMM();
      case PdmHeightMM: return widget_->heightMM();
      case PdmNumColors: return 256;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Engine final : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* owner) : QPaintEngine(QPaintEngine::AllFeatures), owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
      // The ink of the glyphs, at the widget's resolution: a text is cut when
      // its ink is, not when the empty room above an accent is.
      const QFontMetricsF metrics(item.font(), owner_);
      const QRectF local = metrics.tightBoundingRect(item.text()).translated(baseline);
      owner_->texts_.append({item.text(), painter()->transform().mapRect(local)});
    }
    Type type() const override { return QPaintEngine::User; }

   private:
    TextRecorder* owner_;
  };

  QWidget* widget_;
  mutable Engine engine_;
  QList<DrawnText> texts_;
};

// Every text the widget itself draws, its children apart. The painter may hand
// one drawText call over in pieces (runs of one script); each is a text here.
inline QList<DrawnText> DrawnTexts(QWidget* widget) {
  TextRecorder recorder(widget);
  widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
  return recorder.texts();
}

}  // namespace tavu::testing
