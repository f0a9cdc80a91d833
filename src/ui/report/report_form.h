#pragma once
// The short form before a service report: what the controller does not know.
#include <QDialog>

#include "core/lang/language_table.h"
#include "core/report/service_report.h"

class QLineEdit;
class QPlainTextEdit;

namespace tavu::ui {

class ReportFormDialog : public QDialog {
  Q_OBJECT
 public:
  // The texts are the window's language (column 0 of the language table).
  ReportFormDialog(const report::ReportForm& form, const LanguageTable& texts, QWidget* parent = nullptr);
  report::ReportForm form() const;

 private:
  QLineEdit* customer_;
  QLineEdit* registration_;
  QLineEdit* vin_;
  QLineEdit* odometer_;
  QLineEdit* fitter_;
  QLineEdit* workshop_;
  QPlainTextEdit* note_;
};

}  // namespace tavu::ui
