#pragma once
// The service report on paper: the report's rows laid out as a rich-text
// document on A4, with the map chart drawn as a picture, for the print
// preview, a printer or a PDF file.
#include <QImage>
#include <QSize>
#include <memory>

#include "core/report/service_report.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace tavu::ui {

// The chart at this size in pixels.
QImage DrawReportChart(const report::Chart& chart, QSize size);
// The whole report, ready to print.
std::unique_ptr<QTextDocument> ReportDocument(const report::ServiceReport& report);
// Sets the printer up for the report (A4, the report's title as the document name).
void SetUpPrinter(QPrinter& printer, const report::ServiceReport& report);
void PrintReport(const report::ServiceReport& report, QPrinter& printer);
// The print preview, from which the fitter prints or saves a PDF file.
void ShowReportPreview(const report::ServiceReport& report, QWidget* parent);

}  // namespace tavu::ui
