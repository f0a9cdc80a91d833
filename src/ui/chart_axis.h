#pragma once
// A value axis in the charts' small type, added to the chart on one side.
#include <Qt>

class QChart;
class QValueAxis;

namespace tavu::ui {

QValueAxis* MakeChartAxis(QChart* chart, Qt::Alignment side);

}  // namespace tavu::ui
