/*
 * A modal dialog that edits the service report's form. Each field is built by AddField from a
 * language-table row, an object name and the form's current value, and form() reads every field
 * back trimmed. The preview button accepts the dialog and is its default, and the cancel button
 * rejects it.
 */
#include "ui/report/report_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt_convert.h"

namespace tavu::ui {
namespace {

template <typename Field>
Field* AddField(QFormLayout* layout, const LanguageTable& texts, std::size_t row, const char* name,
                const std::string& value) {
  // The same text serves as the caption, whose buddy is the field, and as the field's accessible
  // name.
  const QString label = ToQString(texts.Text(row));
  auto* field = new Field;
  field->setObjectName(QLatin1String(name));
  field->setAccessibleName(label);
  if constexpr (std::is_same_v<Field, QLineEdit>) {
    field->setText(ToQString(value));
  } else {
    field->setPlainText(ToQString(value));
    // In the multi-line note, Tab moves the focus on instead of typing a tab.
    field->setTabChangesFocus(true);
  }
  auto* caption = new QLabel(label);
  caption->setBuddy(field);
  layout->addRow(caption, field);
  return field;
}

// Surrounding whitespace is dropped: "  ABC " gives "ABC".
std::string Text(const QLineEdit* field) { return field->text().trimmed().toStdString(); }

}  // namespace

ReportFormDialog::ReportFormDialog(const report::ReportForm& form, const LanguageTable& texts, QWidget* parent)
    : QDialog(parent) {
  using namespace lang_row;
  setObjectName(QStringLiteral("Raport_form"));
  setWindowTitle(ToQString(texts.Text(kReportTitle)));
  auto* fields = new QFormLayout;
  workshop_ = AddField<QLineEdit>(fields, texts, kReportWorkshop, "Raport_warsztat", form.workshop);
  fitter_ = AddField<QLineEdit>(fields, texts, kReportFitter, "Raport_monter", form.fitter);
  customer_ = AddField<QLineEdit>(fields, texts, kReportCustomer, "Raport_klient", form.customer);
  registration_ = AddField<QLineEdit>(fields, texts, kReportRegistration, "Raport_rejestracja", form.registration);
  vin_ = AddField<QLineEdit>(fields, texts, kReportVin, "Raport_vin", form.vin);
  // A VIN has 17 characters, letters and digits; a longer one is cut as it is typed.
  vin_->setMaxLength(17);
  odometer_ = AddField<QLineEdit>(fields, texts, kReportOdometer, "Raport_przebieg", form.odometer);
  // The validator keeps the value between 0 and 9,999,999. Intermediate input, such as an empty
  // field, still stays in the field and is read back as typed.
  odometer_->setValidator(new QIntValidator(0, 9'999'999, odometer_));
  note_ = AddField<QPlainTextEdit>(fields, texts, kReportNote, "Raport_uwagi", form.note);
  // The note is at most five lines tall.
  note_->setMaximumHeight(note_->fontMetrics().lineSpacing() * 5);

  auto* buttons = new QDialogButtonBox;
  auto* preview = buttons->addButton(ToQString(texts.Text(kReportPreview)), QDialogButtonBox::AcceptRole);
  preview->setObjectName(QStringLiteral("Raport_podglad_button"));
  // As the default button, preview is pressed by Enter in a single-line field.
  preview->setDefault(true);
  auto* cancel = buttons->addButton(ToQString(texts.Text(kReportCancel)), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Raport_anuluj_button"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* column = new QVBoxLayout(this);
  column->addLayout(fields);
  column->addWidget(buttons);
  setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}

report::ReportForm ReportFormDialog::form() const {
  report::ReportForm form;
  form.customer = Text(customer_);
  form.registration = Text(registration_);
  // The VIN is upper-cased as well as trimmed, so " wvw1 " gives "WVW1".
  form.vin = vin_->text().trimmed().toUpper().toStdString();
  form.odometer = Text(odometer_);
  form.fitter = Text(fitter_);
  form.workshop = Text(workshop_);
  form.note = note_->toPlainText().trimmed().toStdString();
  return form;
}

}  // namespace tavu::ui
