#include "app/qt_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tavu::app {
namespace {

QString Title() { return QCoreApplication::applicationName(); }

std::optional<std::string> Chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

void QtDialogs::showMessage(const std::string& text, platform::Severity severity) {
  static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical};
  // open(), not exec(): the caller runs on to its end while the box is shown.
  auto* box = new QMessageBox(kIcons[static_cast<int>(severity)], Title(), QString::fromStdString(text), QMessageBox::Ok,
                              window_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(window_ ? Qt::WindowModal : Qt::ApplicationModal);
  box->open();
}

bool QtDialogs::ask(const std::string& text) {
  if (!texts_)
    return QMessageBox::question(window_, Title(), QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  // The answers are the tool's own words: Qt has none in Thai or Greek, and
  // would put its own back over a standard button's at a language change.
  QMessageBox box(QMessageBox::Question, Title(), QString::fromStdString(text), QMessageBox::NoButton, window_);
  QPushButton* yes =
      box.addButton(QString::fromStdString(texts_->Text(lang_row::kCompareChecked)), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QString::fromStdString(texts_->Text(lang_row::kCompareUnchecked)), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

std::optional<std::string> QtDialogs::chooseFileToOpen(const std::string& filter) {
  return Chosen(QFileDialog::getOpenFileName(window_, Title(), QString(), QString::fromStdString(filter)));
}

std::optional<std::string> QtDialogs::chooseFileToSave(const std::string& filter) {
  return Chosen(QFileDialog::getSaveFileName(window_, Title(), QString(), QString::fromStdString(filter)));
}

}  // namespace tavu::app
