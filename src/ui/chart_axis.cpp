/*
 * Builds an axis owned by the chart, sets 7.5-point labels and an 8-point title that is not bold,
 * and adds the axis on the given side.
 */
#include "ui/chart_axis.h"

#include <QChart>
#include <QValueAxis>

namespace tavu::ui {

QValueAxis* MakeChartAxis(QChart* chart, Qt::Alignment side) {
  auto* axis = new QValueAxis(chart);
  QFont font = axis->labelsFont();
  font.setPointSizeF(7.5);
  axis->setLabelsFont(font);
  QFont title = axis->titleFont();
  title.setPointSizeF(8);
  title.setBold(false);
  axis->setTitleFont(title);
  chart->addAxis(axis, side);
  return axis;
}

}  // namespace tavu::ui
