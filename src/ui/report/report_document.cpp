/*
 * Turns a ServiceReport into an A4 rich-text document, then prints or previews it. DrawReportChart
 * paints the map chart into an image with QPainter. ReportDocument registers that image under
 * kChartUrl and builds the HTML from small helpers for headings, label and value tables, and the
 * map table, escaping all report text. SetUpPrinter sets the paper and margins. PrintReport and
 * ShowReportPreview each build a fresh document and print it; the preview reprints it whenever the
 * dialog asks.
 */
#include "ui/report/report_document.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

// The img tag and addResource both use this URL, which is how the document finds the chart's
// image.
const QUrl kChartUrl(QStringLiteral("report:chart"));
// Fonts that carry Latin, Polish, Cyrillic and Greek; Thai comes from the
// system's fallback (fonts-thai-tlwg, fonts-noto-core).
const QString kFontFamily = QStringLiteral("DejaVu Sans");
// The chart is drawn at 1800 by 600 pixels but shown 560 wide, so it carries about 3.2 times more
// pixels than its width on the page.
constexpr int kChartWidth = 1800;
constexpr int kChartHeight = 600;

// Escaping makes report text with < or & show literally instead of being read as markup.
QString Html(const std::string& text) { return ToQString(text).toHtmlEscaped(); }

// Rows of a label and its value; the label takes `labelPercent` of the width.
QString RowsTable(const std::vector<report::Row>& rows, int labelPercent = 40) {
  // The label cell takes labelPercent and the value the rest; with 40 that is 40% and 60%. A row
  // with an empty label has only a value cell, with no width set.
  QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"0\">");
  for (const auto& row : rows) {
    html += QStringLiteral("<tr>");
    if (!row.label.empty()) html += QStringLiteral("<td width=\"%1%\">%2</td>").arg(labelPercent).arg(Html(row.label));
    html += QStringLiteral("<td%1><b>%2</b></td></tr>")
                .arg(row.label.empty() ? QString() : QStringLiteral(" width=\"%1%\"").arg(100 - labelPercent),
                     Html(row.value));
  }
  return html + QStringLiteral("</table>");
}

// For example, level 2 gives h2. newPage adds page-break-before so the heading starts a new
// printed page.
QString Heading(const std::string& text, int level = 2, bool newPage = false) {
  return QStringLiteral("<h%1%2>%3</h%1>")
      .arg(level)
      .arg(newPage ? QStringLiteral(" style=\"page-break-before: always;\"") : QString())
      .arg(Html(text));
}

QString MapTable(const report::MapTable& map) {
  // The corner text fills the top-left header cell, and each column head is shown with a "+" in
  // front, so "5" reads "+5". Each row starts with its own header cell, followed by right-aligned
  // values in a 6.5pt font.
  QString html = QStringLiteral(
      "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"1\" style=\"border-collapse: collapse; "
      "font-size: 6.5pt;\"><tr><th>%1</th>")
                     .arg(Html(map.corner));
  for (const auto& head : map.columnHeads) html += QStringLiteral("<th>+%1</th>").arg(Html(head));
  html += QStringLiteral("</tr>");
  for (const auto& [whole, cells] : map.rows) {
    html += QStringLiteral("<tr><th>%1</th>").arg(Html(whole));
    for (const auto& cell : cells) html += QStringLiteral("<td align=\"right\">%1</td>").arg(Html(cell));
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

}  // namespace

QImage DrawReportChart(const report::Chart& chart, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(kFontFamily);
  // The font scales with the image: 600 / 26 gives 23-pixel text.
  font.setPixelSize(size.height() / 26);
  p.setFont(font);
  const QFontMetrics metrics(font);
  const bool right = !chart.rightTitle.empty();
  // The plot starts four line heights in from the left and two down from the top. It leaves one
  // margin on the right, or two when there is a right axis, plus one line. Six line heights at the
  // bottom hold the scale, the axis title and the legend.
  const int margin = metrics.height() * 4;
  const QRect plot(margin, metrics.height() * 2, size.width() - margin * (right ? 2 : 1) - metrics.height(),
                   size.height() - metrics.height() * 6);
  // Milliseconds map linearly onto the plot's width. With a range of 0 to 20, ms 5 lands a quarter
  // of the way across.
  const auto x = [&](double ms) {
    return plot.left() + (ms - chart.bottomMinimum) / (chart.bottomMaximum - chart.bottomMinimum) * plot.width();
  };
  // Zero sits at the plot's bottom and the given axis maximum at its top, so each line scales to
  // its own axis.
  const auto y = [&](double value, double maximum) { return plot.bottom() - value / maximum * plot.height(); };

  // Grid and scales: every millisecond along the bottom, tenths on the left.
  p.setPen(QPen(QColor(220, 220, 220), 1));
  // Vertical grid lines start from the truncated minimum. The 1e-9 slack below keeps the last
  // horizontal line at the maximum when it is reached by repeated additions.
  for (int ms = static_cast<int>(chart.bottomMinimum); ms <= chart.bottomMaximum; ++ms)
    p.drawLine(QPointF(x(ms), plot.top()), QPointF(x(ms), plot.bottom()));
  for (double v = 0; v <= chart.leftMaximum + 1e-9; v += 0.25)
    p.drawLine(QPointF(plot.left(), y(v, chart.leftMaximum)), QPointF(plot.right(), y(v, chart.leftMaximum)));
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(plot);
  // Bottom labels go every 2 ms, and left labels every 0.5, in the locale's format with one
  // decimal.
  for (int ms = static_cast<int>(chart.bottomMinimum); ms <= chart.bottomMaximum; ms += 2)
    p.drawText(QRectF(x(ms) - 50, plot.bottom() + 4, 100, metrics.height()), Qt::AlignHCenter, QString::number(ms));
  for (double v = 0; v <= chart.leftMaximum + 1e-9; v += 0.5)
    p.drawText(QRectF(0, y(v, chart.leftMaximum) - metrics.height() / 2.0, plot.left() - 8, metrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(v, 'f', 1));
  // The right scale steps by 50 when its maximum is over 150, or by 20 otherwise; a maximum of 200
  // gives 0, 50, 100, 150 and 200.
  if (right)
    for (int v = 0; v <= chart.rightMaximum; v += chart.rightMaximum > 150 ? 50 : 20)
      p.drawText(QRectF(plot.right() + 8, y(v, chart.rightMaximum) - metrics.height() / 2.0, margin, metrics.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, QString::number(v));
  p.drawText(QRectF(plot.left(), plot.bottom() + metrics.height() + 6, plot.width(), metrics.height()),
             Qt::AlignHCenter, ToQString(chart.bottomTitle));
  p.drawText(QRectF(plot.left(), 0, plot.width(), metrics.height() * 1.5), Qt::AlignLeft | Qt::AlignVCenter,
             ToQString(chart.leftTitle));
  if (right)
    p.drawText(QRectF(plot.left(), 0, plot.width() + margin, metrics.height() * 1.5), Qt::AlignRight | Qt::AlignVCenter,
               ToQString(chart.rightTitle));

  // The lines, and their legend under the bottom scale.
  double legendX = plot.left();
  const double legendY = plot.bottom() + metrics.height() * 2.8;
  // The lines are clipped to the plot plus 2 pixels, so points out of range are cut while the
  // thick pens still show at the edges. Clipping is turned off again before the legend.
  p.setClipRect(plot.adjusted(-2, -2, 2, 2));
  for (const auto& line : chart.lines) {
    QPainterPath path;
    // Each line is scaled by the maximum of the axis it belongs to.
    const double maximum = line.rightAxis ? chart.rightMaximum : chart.leftMaximum;
    for (std::size_t i = 0; i < line.points.size(); ++i) {
      const QPointF at(x(line.points[i].first), y(line.points[i].second, maximum));
      if (i == 0) path.moveTo(at); else path.lineTo(at);
    }
    p.setPen(QPen(ToQColor(line.color), 4));
    p.drawPath(path);
  }
  p.setClipping(false);
  for (const auto& line : chart.lines) {
    p.setPen(QPen(ToQColor(line.color), 6));
    p.drawLine(QPointF(legendX, legendY + metrics.height() / 2.0), QPointF(legendX + 60, legendY + metrics.height() / 2.0));
    p.setPen(Qt::black);
    const QString title = ToQString(line.title);
    p.drawText(QPointF(legendX + 70, legendY + metrics.ascent()), title);
    // Each entry is a 60-pixel swatch with its title 70 pixels in. The next entry starts 110 plus
    // the title's width further on, leaving a 40-pixel gap after each title.
    legendX += 110 + metrics.horizontalAdvance(title);
  }
  return image;
}

std::unique_ptr<QTextDocument> ReportDocument(const report::ServiceReport& r) {
  auto doc = std::make_unique<QTextDocument>();
  QFont font(kFontFamily, 9);
  doc->setDefaultFont(font);
  // No document margin is used; the page margins come from the printer's setup.
  doc->setDocumentMargin(0);
  doc->setDefaultStyleSheet(QStringLiteral("h1 { font-size: 16pt; } h2 { font-size: 11pt; margin-top: 4px; margin-bottom: 2px; } "
                                           "h3 { font-size: 10pt; margin-top: 4px; margin-bottom: 2px; } td, th { padding: 1px; }"));
  // The chart image is registered under kChartUrl before the HTML that refers to it is set.
  doc->addResource(QTextDocument::ImageResource, kChartUrl, DrawReportChart(r.chart, {kChartWidth, kChartHeight}));

  QString html = Heading(r.title, 1) + RowsTable(r.header);
  // Line breaks are turned into br after escaping, so the note's own lines survive HTML's folding
  // of whitespace.
  if (!r.note.empty())
    html += Heading(r.noteTitle, 3) + QStringLiteral("<p>%1</p>").arg(Html(r.note).replace('\n', QStringLiteral("<br>")));

  html += Heading(r.settingsTitle);
  // The tabs' sections two by two, side by side, so the settings fill one page.
  html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\">");
  // Sections go two to a row, and an odd count leaves the last row's right cell empty; five
  // sections make three rows. Labels take 62% of each half.
  for (std::size_t i = 0; i < r.settings.size(); i += 2) {
    html += QStringLiteral("<tr>");
    for (std::size_t j = i; j < i + 2; ++j) {
      html += QStringLiteral("<td width=\"50%\" valign=\"top\">");
      if (j < r.settings.size()) html += Heading(r.settings[j].title, 3) + RowsTable(r.settings[j].rows, 62);
      html += QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table>");

  // The map, its chart and its table on a page of their own.
  html += Heading(r.chart.title, 2, true);
  html += QStringLiteral("<p><img src=\"%1\" width=\"560\"></p>").arg(kChartUrl.toString());
  if (!r.curvesNote.empty()) html += QStringLiteral("<p><i>%1</i></p>").arg(Html(r.curvesNote));
  html += MapTable(r.map);

  // Current errors come before recorded ones, and the service section is added only when the
  // report has one.
  for (const auto* errors : {&r.currentErrors, &r.recordedErrors})
    html += Heading(errors->title) + RowsTable(errors->rows);
  if (r.service) html += Heading(r.service->title) + RowsTable(r.service->rows);

  html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
  // Each signature sits in a half-width cell under a dotted line.
  for (const auto& signature : r.signatures)
    html += QStringLiteral("<td width=\"50%\"><br><br>..................................................<br>%1</td>")
                .arg(Html(signature));
  html += QStringLiteral("</tr></table>");
  doc->setHtml(html);
  return doc;
}

void SetUpPrinter(QPrinter& printer, const report::ServiceReport& report) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // Margins are 15 mm on the left and right and 12 mm at the top and bottom.
  printer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
  printer.setDocName(ToQString(report.title));
  printer.setCreator(QStringLiteral("TAVU"));
}

// A new document is built for each print.
void PrintReport(const report::ServiceReport& report, QPrinter& printer) {
  const auto doc = ReportDocument(report);
  doc->print(&printer);
}

void ShowReportPreview(const report::ServiceReport& report, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, report);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("Raport_podglad"));
  preview.setWindowTitle(ToQString(report.title));
  const auto doc = ReportDocument(report);
  // The document is captured by reference. Both it and the dialog are locals that live until exec
  // returns, and the dialog reprints the same document on each paintRequested.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&doc](QPrinter* target) { doc->print(target); });
  preview.exec();
}

}  // namespace tavu::ui
